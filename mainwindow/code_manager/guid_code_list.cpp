#include "mainwindow/code_manager/guid_code_list.h"

#include "framework/persistence/document_files.h"
#include "mainwindow/code_manager/code_manager_texts.h"
#include "mainwindow/code_manager/code_sections.h"
#include "platform/core/exceptions.h"
#include "platform/core/trim.h"

#include <QStringDecoder>

#include <algorithm>

namespace quill {

namespace {

// Code page 1252 at 0x80-0x9F; the five unassigned codes stay as in Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString FromCp1252(QByteArrayView yBytes) {
    QString text(yBytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < yBytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(yBytes[i]);
        text[i] = QChar(c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : char16_t(c));
    }
    return text;
}

QString Decode(QByteArrayView yBytes, QStringConverter::Encoding yEncoding) {
    QStringDecoder decoder(yEncoding, QStringConverter::Flag::Stateless);
    return decoder.decode(yBytes);
}

enum TMarkerKind { mkNone, mkMarker, mkDamaged };

// A marker line "code  /*~{GUID}~*/": its GUID (null for the all-zero one) and the code in
// front of it. A line that ends as a marker does, after "/*~" (or "(*~"), but is none is a
// damaged marker; its code is the text in front of that opening.
TMarkerKind MarkerLine(QStringView yLine, QUuid& wGuid, QStringView& wCode) {
    constexpr qsizetype kMarker = 42;
    const QStringView line = TrimRight(yLine);
    const bool pascal = line.endsWith(QLatin1String("~*)"));
    if (!pascal && !line.endsWith(QLatin1String("~*/"))) return mkNone;
    const qsizetype opening = line.lastIndexOf(pascal ? QLatin1String("(*~") : QLatin1String("/*~"), line.size() - 3);
    if (opening < 0) return mkNone;
    if (line.size() == yLine.size() && yLine.size() >= kMarker && yLine[yLine.size() - 4] == u'}') {
        const qsizetype at = yLine.size() - kMarker;
        const QStringView before = TrimRight(yLine.left(at));
        if (yLine.mid(at).startsWith(QLatin1String("~{")) &&
            (before.endsWith(QLatin1String("/*")) || before.endsWith(QLatin1String("(*")))) {
            try {
                wGuid = mGuidFromText(yLine.mid(at + 1, kGuidTextLength));
                wCode = TrimRight(before.chopped(2));
                return mkMarker;
            } catch (const Exception&) {
            }
        }
    }
    wGuid = QUuid();
    wCode = TrimRight(line.left(opening));
    return mkDamaged;
}

// The line without the comments the export set beside it after its marker, when a comment
// beside the code came to a line that a marker had ended.
QStringView WithoutCommentsAfterMarker(QStringView yLine) {
    struct TBeside {
        QLatin1String fMarkerEnd, fOpening, fFirst, fEnd;
    };
    static const TBeside kBeside[] = {{QLatin1String("}~*/"), QLatin1String(" /*"), QLatin1String("|"), QLatin1String(" |*/")},
                                      {QLatin1String("}~*)"), QLatin1String(" {"), QLatin1String(" "), QLatin1String(" }")}};
    for (const TBeside& beside : kBeside) {
        if (!yLine.endsWith(beside.fEnd)) continue;
        for (qsizetype at = yLine.indexOf(beside.fMarkerEnd); at >= 0; at = yLine.indexOf(beside.fMarkerEnd, at + 1)) {
            QStringView rest = yLine.sliced(at + beside.fMarkerEnd.size());
            if (!rest.startsWith(beside.fOpening)) continue;
            rest = rest.sliced(beside.fOpening.size());
            while (rest.startsWith(u'-')) rest = rest.sliced(1);
            if (rest.startsWith(beside.fFirst)) return yLine.first(at + beside.fMarkerEnd.size());
        }
    }
    return yLine;
}

// A line of code without a comment that the export wrote beside it: a blank, the opening,
// "-" fill, then the rest of the boxed line.
QStringView WithoutSideComment(QStringView yLine, const TExportComments& yComments) {
    const qsizetype open = yComments.fBoxOpening;
    for (const QString& box : yComments.fLines) {
        if (box.size() <= open || !yLine.endsWith(QStringView(box).sliced(open))) continue;
        qsizetype at = yLine.size() - (box.size() - open);
        while (at > 0 && yLine[at - 1] == u'-') --at;
        if (at >= open + 1 && yLine.sliced(at - open, open) == QStringView(box).first(open) && yLine[at - open - 1] == u' ')
            return yLine.first(at - open - 1);
    }
    return yLine;
}

} // namespace

QString mDecodeSourceText(const QByteArray& yBytes) {
    const QByteArrayView bytes(yBytes);
    if (bytes.startsWith("\xEF\xBB\xBF")) return Decode(bytes.sliced(3), QStringConverter::Utf8);
    if (bytes.startsWith("\xFF\xFE")) return Decode(bytes.sliced(2), QStringConverter::Utf16LE);
    if (bytes.startsWith("\xFE\xFF")) return Decode(bytes.sliced(2), QStringConverter::Utf16BE);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? FromCp1252(bytes) : text;
}

std::vector<QStringView> mSourceLineViews(QStringView yText) {
    std::vector<QStringView> lines;
    mForEachSourceLine(yText, [&lines](QStringView yLine) { lines.push_back(yLine); });
    return lines;
}

QStringList mSplitSourceLines(QStringView yText) {
    QStringList lines;
    for (const QStringView line : mSourceLineViews(yText)) lines.append(line.toString());
    return lines;
}

QStringList mSplitSourceLines(const QString& yText) { return mSplitSourceLines(QStringView(yText)); }

const TOneGuidOfCode* TGuidCodeList::mLocate(const QUuid& yGuid) const {
    const auto it = FFirst.constFind(yGuid);
    return it == FFirst.cend() ? nullptr : FItems[size_t(*it)].get();
}

void TGuidCodeList::mAdd(const QUuid& yGuid, const QString& yCode) {
    if (!FFirst.contains(yGuid)) FFirst.insert(yGuid, int(FItems.size()));
    FItems.push_back(std::make_unique<TOneGuidOfCode>(yGuid, yCode));
}

void TGuidCodeList::mLoadFromFile(const QString& yFileName) {
    QByteArray bytes;
    const QString error = DocumentFiles().ReadFile(yFileName, bytes, kMaxSourceFileSize);
    if (!error.isEmpty()) throw Exception(Format(QString::fromLatin1(texts::kCannotReadSource), {yFileName, error}));
    FFileName = yFileName;
    const QString text = mDecodeSourceText(bytes);
    mLoadFromLines(mSourceLineViews(text));
}

void TGuidCodeList::mLoadFromStringList(const QStringList& yInput) {
    mLoadFromLines(std::vector<QStringView>(yInput.begin(), yInput.end()));
}

void TGuidCodeList::mLoadFromLines(const std::vector<QStringView>& yLines) {
    FItems.clear();
    FFirst.clear();
    FDamaged.clear();
    FMarkers.clear();
    FPlaced.clear();
    QUuid current;
    QString collector;
    const auto store = [&] {
        if (!collector.isEmpty() && !current.isNull()) mAdd(current, collector);
        collector.clear();
    };
    for (size_t i = 0; i < yLines.size(); ++i) {
        const QStringView line = WithoutCommentsAfterMarker(yLines[i]);
        QUuid guid;
        QStringView code;
        const TMarkerKind kind = MarkerLine(line, guid, code);
        if (kind == mkNone) {
            collector += line;
            collector += QLatin1String(texts::kCodeLineBreak);
            continue;
        }
        // The markers at the end of the line, the last first: that of an empty section
        // stands before the next one's.
        std::vector<QUuid> guids{guid};
        for (QUuid inner; kind == mkMarker;) {
            QStringView before;
            if (MarkerLine(code, inner, before) != mkMarker) break;
            guids.push_back(inner);
            code = before;
        }
        if (!Trim(code).isEmpty()) {
            collector += code;
            collector += QLatin1String(texts::kCodeLineBreak);
        }
        for (auto next = guids.rbegin(); next != guids.rend(); ++next) {
            store();
            current = *next; // none after a damaged marker: what follows it is nobody's code
            if (!next->isNull()) FMarkers.emplace_back(int(i) + 1, *next);
        }
        if (kind == mkDamaged) FDamaged.push_back(int(i) + 1);
    }
    store();
}

QString TGuidCodeList::mCodeFor(const TOneGuidOfCode& yEntry, int yOffset) const {
    const QString blanks(std::max(0, yOffset), u' ');
    QString code;
    mForEachSourceLine(yEntry.pCodeString(), [&](QStringView yLine) {
        const auto isComment = [this](QStringView y) { return FExportComments.fLines.contains(Trim(y)); };
        if (isComment(yLine)) return;
        QStringView line = FExportComments.fLines.isEmpty() ? yLine : WithoutSideComment(yLine, FExportComments);
        if (line.size() < yLine.size() && Trim(line).isEmpty()) line = {}; // beside an empty line
        else if (line.size() < yLine.size() && isComment(line)) return;     // beside a comment
        if (yOffset > 0 && line.startsWith(blanks)) line = line.sliced(yOffset);
        code += line;
        code += QLatin1String(texts::kCodeLineBreak);
    });
    return code;
}

QString TGuidCodeList::mUnplacedMarkers() const {
    QString lines;
    std::vector<std::pair<int, QString>> found;
    for (const int line : FDamaged) found.emplace_back(line, Format(Text(texts::kDamagedMarker), {QString::number(line)}));
    QSet<QUuid> named;
    for (const auto& [line, guid] : FMarkers)
        if (!FPlaced.contains(guid) && !named.contains(guid)) {
            named.insert(guid);
            found.emplace_back(line, Format(Text(texts::kUnmatchedMarker), {QString::number(line), mCodeGuidText(guid)}));
        }
    std::sort(found.begin(), found.end(), [](const auto& y1, const auto& y2) { return y1.first < y2.first; });
    for (const auto& item : found) lines += item.second;
    return lines;
}

void TGuidCodeList::mReportUnplacedMarkers() const {
    const QString lines = mUnplacedMarkers();
    if (!lines.isEmpty() && FQuestions) FQuestions->mShowUnplacedMarkers(Format(Text(texts::kUnplacedMarkers), {FFileName, lines}));
}

void TGuidCodeList::mOfferImport(TOneMinorSection& vSection) {
    if (vSection.pGuid().isNull()) return;
    FPlaced.insert(vSection.pGuid());
    const TOneGuidOfCode* entry = mLocate(vSection.pGuid());
    if (!entry) return;
    const QString code = mCodeFor(*entry, vSection.pOffset());
    // Code read back ends with a line break, the plain text of a rich-text note does not.
    const QStringView contents = vSection.pContents();
    if (code == contents || (!contents.endsWith(u'\n') && !contents.endsWith(u'\r') && code.size() == contents.size() + 2 &&
                             code.startsWith(contents) && code.endsWith(QLatin1String(texts::kCodeLineBreak))))
        return;
    const QString rule = QLatin1String(texts::kImportRule);
    QString question = code + rule;
    question += vSection.pContents();
    question += rule + QLatin1String(texts::kCopyChanges);
    const QString copyChanges = QLatin1String(texts::kCopyChanges);
    qsizetype lines = question.count(u'\n');
    if (question.endsWith(u'\n')) --lines;
    TCodeImportQuestions fallback;
    TCodeImportQuestions& questions = FQuestions ? *FQuestions : fallback;
    if (lines > 40) {
        questions.mShowLongQuestion(question);
        question = copyChanges;
    }
    if (questions.mCopyChanges(question)) vSection.set_pContents(code);
}

} // namespace quill
