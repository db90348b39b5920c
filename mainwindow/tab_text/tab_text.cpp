/*
 * Turns a branch of nodes into tab-indented text and back. Writing goes through the nodes in the
 * order given and puts a marked block after a node line for each field with text. Reading moves
 * one TLineCursor through the text: mReadTabText takes a node line and finds its level from a
 * stack of TAB counts, then ReadBlocks takes the field blocks that follow and leaves the cursor at
 * the next node. Both directions share the marker lines of BlockLines.
 */
#include "mainwindow/tab_text/tab_text.h"

#include "framework/links/node_text.h"
#include "platform/core/trim.h"
#include "platform/rtf/rtf.h"

namespace quill {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kBlank = QStringLiteral("<blank>");

// Covers the control characters too, so TABs and line ends are trimmed like spaces; a no-break
// space (160) is not.
bool IsBlank(QChar c) { return c.unicode() <= 32; }

QStringView TrimmedRight(QStringView yText) {
    qsizetype n = yText.size();
    while (n > 0 && IsBlank(yText[n - 1])) --n;
    return yText.first(n);
}

QStringView Trimmed(QStringView yText) {
    qsizetype start = 0;
    while (start < yText.size() && IsBlank(yText[start])) ++start;
    return TrimmedRight(yText.sliced(start));
}

// The marker lines are kept in the order of kTabTextFields, so the index Find returns is also the
// index into fFields.
struct TBlockLines {
    QString fStart[kTabTextFieldCount];
    QString fEnd[kTabTextFieldCount];
    TBlockLines() {
        for (int f = 0; f < kTabTextFieldCount; ++f) {
            const QString name = QString::fromLatin1(kTabTextFields[f].fName);
            fStart[f] = QStringLiteral("{+") + name + QStringLiteral("+}");
            fEnd[f] = QStringLiteral("{-") + name + QStringLiteral("-}");
        }
    }
    // The field whose start (or end) line this is, compared right-trimmed without regard to
    // case; -1 for none.
    static int Find(const QString (&yLines)[kTabTextFieldCount], QStringView yLine) {
        const QStringView line = TrimmedRight(yLine);
        for (int f = 0; f < kTabTextFieldCount; ++f)
            if (line.compare(yLines[f], Qt::CaseInsensitive) == 0) return f;
        return -1;
    }
};

const TBlockLines& BlockLines() {
    static const TBlockLines lines;
    return lines;
}

// The lines of a text, split at CR LF, CR or LF.
class TLineCursor {
public:
    explicit TLineCursor(QStringView yText) : FText(yText) {}
    // A position equal to the size still counts as a line, the empty one after a final line end:
    // "a" followed by CR LF gives "a" and "". mNext on the last line moves to size + 1, which ends
    // the loop.
    bool mAtEnd() const { return FPos > FText.size(); }
    QStringView mPeek() const {
        qsizetype end = FPos;
        while (end < FText.size() && FText[end] != u'\r' && FText[end] != u'\n') ++end;
        return FText.sliced(FPos, end - FPos);
    }
    // yLine must be the line mPeek just returned, since its length is what moves the position. In
    // "ab", CR, LF, "cd" p goes from 2 to 3 and the next line starts at 4.
    void mNext(QStringView yLine) {
        qsizetype p = FPos + yLine.size();
        if (p < FText.size() && FText[p] == u'\r' && p + 1 < FText.size() && FText[p + 1] == u'\n') ++p;
        FPos = p + 1;
    }

private:
    QStringView FText;
    qsizetype FPos = 0;
};

QString StoredValue(int yField, const QString& yText) {
    return kTabTextFields[yField].fRich ? rtf::PlainValue(yText) : yText;
}

// The field blocks that follow a node line.
void ReadBlocks(TLineCursor& yCursor, TTabTextNode& wNode) {
    const TBlockLines& lines = BlockLines();
    while (!yCursor.mAtEnd()) {
        const QStringView start = yCursor.mPeek();
        const int field = TBlockLines::Find(lines.fStart, start);
        // A block has to follow its node line or another block directly. A different line, even a
        // blank one, is left unread for mReadTabText.
        if (field < 0) return;
        yCursor.mNext(start);
        QString text;
        bool any = false;
        while (!yCursor.mAtEnd()) {
            const QStringView line = yCursor.mPeek();
            yCursor.mNext(line);
            // The end line of any field closes the block, not just that of the field being read.
            // Without one the block runs to the end of the text.
            if (TBlockLines::Find(lines.fEnd, line) >= 0) break;
            if (kTabTextFields[field].fMultiLine) {
                // The last line end closes the block: it is no part of the value.
                if (any) text += kCrLf;
                text += line;
            } else if (!any) {
                // Further lines of a single-line field are consumed but dropped.
                text = line.toString();
            }
            any = true;
        }
        // A block without lines sets a multi-line field to empty but leaves a single-line field
        // absent. A second block for the same field replaces the first.
        if (any || kTabTextFields[field].fMultiLine) wNode.fFields[field] = StoredValue(field, text);
    }
}

qsizetype LeadingTabs(QStringView yLine) {
    qsizetype c = 0;
    while (c < yLine.size() && yLine[c] == u'\t') ++c;
    return c;
}

void WriteField(QString& wOut, int yField, const QString& yValue) {
    const TTabTextFieldKind& kind = kTabTextFields[yField];
    const QString text = kind.fRich       ? rtf::PlainText(yValue)
                         : kind.fMultiLine ? yValue
                                           : TrimmedRight(yValue).toString();
    // Tested after the conversion, so notes whose RTF holds no plain text get no block either.
    if (text.isEmpty()) return;
    wOut += BlockLines().fStart[yField];
    wOut += kCrLf;
    wOut += text;
    wOut += kCrLf;
    wOut += BlockLines().fEnd[yField];
    wOut += kCrLf;
}

} // namespace

// Matches the exact letter case, unlike the marker lines in TBlockLines::Find.
int mTabTextFieldOfName(QStringView yName) {
    for (int f = 0; f < kTabTextFieldCount; ++f)
        if (yName == QLatin1String(kTabTextFields[f].fName)) return f;
    return -1;
}

QString mTabTextNodeText(const QString& yDisplayName) {
    QString second;
    // The call fills second; operator+ takes it by reference and so reads it afterwards.
    const QString text = mCutNodeTextB(yDisplayName, second) + second;
    // A title of blanks alone would read back as no node at all.
    return Trimmed(text).isEmpty() ? kBlank : text;
}

QString mWriteTabText(const std::vector<TTabTextNode>& yNodes, TTabTextForm yForm) {
    QString out;
    for (const TTabTextNode& node : yNodes) {
        // In the simple form levels 0 and 1 both get no TAB, and level 2 gets one.
        const int tabs = yForm == ttFull ? node.fLevel : std::max(node.fLevel - 1, 0);
        out += QString(tabs, u'\t');
        out += mTabTextNodeText(node.fText);
        out += kCrLf;
        if (yForm != ttFull) continue;
        for (int f = 0; f < kTabTextFieldCount; ++f)
            if (node.fFields[f]) WriteField(out, f, *node.fFields[f]);
    }
    return out;
}

std::vector<TTabTextNode> mReadTabText(const QString& yText) {
    std::vector<TTabTextNode> nodes;
    // The TABs of the open nodes' lines, rising.
    std::vector<qsizetype> open;
    // The trim also takes the TABs before the first title, so the first node counts 0 TABs and has
    // level 0. The cursor holds views into yText, which must stay unchanged during the loop.
    TLineCursor cursor(Trimmed(yText));
    while (!cursor.mAtEnd()) {
        const QStringView line = cursor.mPeek();
        cursor.mNext(line);
        const QStringView title = Trimmed(line);
        if (title.isEmpty()) continue;
        // The level is the number of open nodes with fewer TABs, not the TAB count itself. Lines
        // with 0, 3 and 1 TABs get levels 0, 1 and 1: the third closes the second and becomes its
        // sibling.
        const qsizetype tabs = LeadingTabs(line);
        while (!open.empty() && open.back() >= tabs) open.pop_back();
        // The reference stays valid through ReadBlocks because nodes grows only here.
        TTabTextNode& node = nodes.emplace_back();
        node.fText = title.toString();
        node.fLevel = int(open.size());
        open.push_back(tabs);
        ReadBlocks(cursor, node);
    }
    return nodes;
}

} // namespace quill
