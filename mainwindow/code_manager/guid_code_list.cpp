#include "mainwindow/code_manager/guid_code_list.h"

#include "framework/persistence/document_files.h"
#include "mainwindow/code_manager/code_manager_texts.h"
#include "mainwindow/code_manager/code_sections.h"
#include "mainwindow/code_manager/line_match.h"
#include "platform/core/exceptions.h"
#include "platform/core/trim.h"

#include <QStringDecoder>
#include <QVarLengthArray>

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

// A marker line "code  /*~{GUID}~*/", blanks and tabs after it allowed: its GUID (null for the all-zero one) and the code in
// front of it. A line that ends as a marker does, after "/*~" (or "(*~"), but is none is a
// damaged marker; its code is the text in front of that opening.
TMarkerKind MarkerLine(QStringView yLine, QUuid& wGuid, QStringView& wCode) {
    constexpr qsizetype kMarker = 42;
    const QStringView line = TrimRight(yLine);
    const bool pascal = line.endsWith(QLatin1String("~*)"));
    if (!pascal && !line.endsWith(QLatin1String("~*/"))) return mkNone;
    const qsizetype opening = line.lastIndexOf(pascal ? QLatin1String("(*~") : QLatin1String("/*~"), line.size() - 3);
    if (opening < 0) return mkNone;
    if (line.size() >= kMarker && line[line.size() - 4] == u'}') {
        const qsizetype at = line.size() - kMarker;
        const QStringView before = TrimRight(line.left(at));
        if (line.mid(at).startsWith(QLatin1String("~{")) &&
            (before.endsWith(QLatin1String("/*")) || before.endsWith(QLatin1String("(*")))) {
            try {
                wGuid = mGuidFromText(line.mid(at + 1, kGuidTextLength));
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

// The lines cut at the markers, as the read-back cuts a source: the sink gets each line of
// code (a view into the lines), each marker after the code in front of it, each damaged
// marker, and the end.
template <class TSink>
void CutAtMarkers(const std::vector<QStringView>& yLines, TSink& vSink) {
    for (size_t i = 0; i < yLines.size(); ++i) {
        const QStringView line = WithoutCommentsAfterMarker(yLines[i]);
        QUuid guid;
        QStringView code;
        const TMarkerKind kind = MarkerLine(line, guid, code);
        if (kind == mkNone) {
            vSink.mLine(line);
            continue;
        }
        // The markers at the end of the line, the last first: that of an empty section
        // stands before the next one's.
        QVarLengthArray<QUuid, 4> guids{guid};
        for (QUuid inner; kind == mkMarker;) {
            QStringView before;
            if (MarkerLine(code, inner, before) != mkMarker) break;
            guids.push_back(inner);
            code = before;
        }
        if (!Trim(code).isEmpty()) vSink.mLine(code);
        // none after a damaged marker: what follows it is nobody's code
        for (auto next = guids.rbegin(); next != guids.rend(); ++next) vSink.mMarker(*next, int(i) + 1);
        if (kind == mkDamaged) vSink.mDamaged(int(i) + 1);
    }
    vSink.mEnd();
}

// What the export wrote after the first marker of each GUID, kept for the section it wrote
// that marker for: each line with the note line it came from.
class TWrittenSink {
public:
    using TSections = std::vector<std::optional<TGuidCodeList::TWrittenSection>>;
    TWrittenSink(const TWrittenText& yWritten, TSections& vSections) : FWritten(yWritten), FSections(vSections) {}

    void mLine(QStringView yLine) {
        if (FOwner < 0) return;
        TGuidCodeList::TWrittenLine line{yLine, -1, 0};
        const qsizetype start = yLine.data() - FWritten.fText.constData();
        const qsizetype end = start + yLine.size();
        for (qsizetype i = end - 1; i >= start; --i) // the last character written from a note line
            if (const int from = mFrom(i); from >= 0) {
                line.fNoteLine = from, line.fCodeEnd = i - start + 1;
                break;
            }
        // An empty line is known by its line break.
        if (line.fNoteLine < 0 && end < FWritten.fText.size() &&
            (FWritten.fText[end] == u'\r' || FWritten.fText[end] == u'\n'))
            line.fNoteLine = mFrom(end);
        FLines.push_back(std::move(line));
    }
    void mMarker(const QUuid& yGuid, int) {
        mStore();
        FOwner = -1;
        if (yGuid.isNull() || FSeen.contains(yGuid)) return;
        FSeen.insert(yGuid);
        FGuid = yGuid;
        FOwner = FWritten.fFirstMarker.value(yGuid, -1);
    }
    void mDamaged(int) {}
    void mEnd() { mStore(); }

private:
    // The note line of the owner's that the character was written from, -1 for none.
    int mFrom(qsizetype yAt) const {
        const quint32 from = size_t(yAt) < FWritten.fFrom.size() ? FWritten.fFrom[size_t(yAt)] : 0;
        if (from == 0) return -1;
        const TWrittenText::TLine& line = FWritten.fLines[from - 1];
        return line.fSection == FOwner ? line.fLine : -1;
    }
    void mStore() {
        if (FOwner >= 0 && size_t(FOwner) < FSections.size() && FWritten.fSections[size_t(FOwner)].fGuid == FGuid)
            FSections[size_t(FOwner)] = TGuidCodeList::TWrittenSection{FGuid, FWritten.fSections[size_t(FOwner)].fPrefix,
                                                                       std::move(FLines)};
        FLines.clear();
    }

    const TWrittenText& FWritten;
    TSections& FSections;
    QSet<QUuid> FSeen;
    QUuid FGuid;
    int FOwner = -1;
    std::vector<TGuidCodeList::TWrittenLine> FLines;
};

// The shapes of the export's comments in a language: a box "/*| text |*/" or "{ text }",
// with "-" fill after its opening where it stands beside a line, and triple bars "///".
struct TCommentShape {
    QLatin1String fOpening, fFirst, fClose;
};
TCommentShape ShapeOf(int yBoxOpening) {
    if (yBoxOpening == 1) return {QLatin1String("{"), QLatin1String(" "), QLatin1String("}")};
    return {QLatin1String("/*"), QLatin1String("|"), QLatin1String("|*/")};
}

// The text of a box (a trimmed line), whatever its fill.
std::optional<QStringView> BoxText(QStringView yTrimmed, const TCommentShape& yShape) {
    if (!yTrimmed.startsWith(yShape.fOpening)) return {};
    QStringView rest = yTrimmed.sliced(yShape.fOpening.size());
    while (rest.startsWith(u'-')) rest = rest.sliced(1);
    if (rest.size() < yShape.fFirst.size() + yShape.fClose.size() || !rest.startsWith(yShape.fFirst) ||
        !rest.endsWith(yShape.fClose))
        return {};
    return Trim(rest.sliced(yShape.fFirst.size(), rest.size() - yShape.fFirst.size() - yShape.fClose.size()));
}

// A line with a box beside its code, as the export sets it: the code and the box's text.
struct TBeside {
    QStringView fCode;
    QStringView fBox;
};
std::optional<TBeside> SplitBeside(QStringView yLine, const TCommentShape& yShape) {
    const QString blankOpening = u' ' + QString(yShape.fOpening);
    const QStringView line = TrimRight(yLine);
    for (qsizetype at = line.lastIndexOf(blankOpening); at > 0; at = line.lastIndexOf(blankOpening, at - 1)) {
        if (Trim(line.first(at)).isEmpty()) return {};
        if (const std::optional<QStringView> box = BoxText(line.sliced(at + 1), yShape)) return TBeside{line.first(at), *box};
    }
    return {};
}

// What a line is compared by: a box by its text, whatever its indent and fill, a triple bar
// trimmed, a line with a box beside it by its code, any other line as it stands. The first
// character tells them apart.
QString KeyOf(QStringView yLine, const TCommentShape& yShape) {
    const QStringView trimmed = Trim(yLine);
    if (const std::optional<QStringView> box = BoxText(trimmed, yShape)) return u'\x01' + box->toString();
    if (trimmed.startsWith(QLatin1String("///"))) return u'\x02' + trimmed.toString();
    if (const std::optional<TBeside> beside = SplitBeside(yLine, yShape)) return u'\x03' + beside->fCode.toString();
    return u'\x03' + yLine.toString();
}
bool IsComment(const QString& yKey) { return !yKey.isEmpty() && yKey[0] != u'\x03'; }
QString BoxKey(QStringView yText) { return u'\x01' + yText.toString(); }

// Numbers for the keys: equal keys, equal numbers.
class TKeyNumbers {
public:
    int mNumber(const QString& yKey) {
        const auto it = FNumbers.constFind(yKey);
        return it != FNumbers.cend() ? *it : *FNumbers.insert(yKey, int(FNumbers.size()));
    }

private:
    QHash<QString, int> FNumbers;
};

// A line of a section's contents and its line break as they stand (none after the last).
struct TNoteLine {
    QStringView fText;
    QStringView fBreak;
};
std::vector<TNoteLine> NoteLines(QStringView yContents) {
    std::vector<TNoteLine> lines;
    const QChar* const end = yContents.data() + yContents.size();
    for (const QChar* start = yContents.data(); start != end;) {
        const QChar* at = mFindLineBreak(start, end);
        const QChar* next = at == end ? end : at + (*at == u'\r' && at + 1 != end && at[1] == u'\n' ? 2 : 1);
        lines.push_back({QStringView(start, at), QStringView(at, next)});
        start = next;
    }
    return lines;
}

// A line the export wrote after the section's marker, as the source's lines are matched with
// it; after each note line written, the note lines after it that the export left out (blank,
// written as empty lines): they stay in the notes whether the source has them or not.
struct TExpectedLine {
    QStringView fText;
    int fNoteLine = -1; // -1: the export's own
    bool fLeftOut = false;
    QStringView fCode; // what was written from the note line, without a box set beside it
    bool fBoxBeside = false;
};
std::vector<TExpectedLine> ExpectedLines(const TGuidCodeList::TWrittenSection& yWritten, int yNoteLines) {
    std::vector<bool> written(size_t(std::max(0, yNoteLines)), false);
    for (const auto& line : yWritten.fLines)
        if (line.fNoteLine >= 0 && line.fNoteLine < yNoteLines) written[size_t(line.fNoteLine)] = true;
    std::vector<TExpectedLine> expected;
    const auto leftOutFrom = [&](int yLine) {
        for (; yLine < yNoteLines && !written[size_t(yLine)]; ++yLine) expected.push_back({QStringView(), yLine, true, {}});
    };
    leftOutFrom(0);
    for (const auto& line : yWritten.fLines) {
        const QStringView text = line.fText;
        const QStringView code = line.fNoteLine < 0 ? QStringView() : text.first(std::min(line.fCodeEnd, text.size()));
        expected.push_back({text, line.fNoteLine, false, code, line.fNoteLine >= 0 && code.size() < text.size()});
        if (line.fNoteLine >= 0) leftOutFrom(line.fNoteLine + 1);
    }
    return expected;
}

// The section's code as the source holds it. The source's lines are matched in order with
// what the export wrote, by their keys: a line written from the notes and kept (its box
// beside it edited or not) is the note's line as it stands; a line of the export's own,
// kept or not, is left out; the note lines the export left out stay where they stand. Of the
// other lines of the source, a comment of the export's (one it wrote for the section, beside
// or above the code, or one that stands in place of one it wrote there, edited) is left
// out, the box beside a line's code too; the rest is the user's, without the prefix of the
// section's lines.
QString ImportedCode(const TGuidCodeList::TWrittenSection& yWritten, const std::vector<QStringView>& yRead,
                     QStringView yContents, int yBoxOpening) {
    const TCommentShape shape = ShapeOf(yBoxOpening);
    const std::vector<TNoteLine> notes = NoteLines(yContents);
    const std::vector<TExpectedLine> expected = ExpectedLines(yWritten, int(notes.size()));
    TKeyNumbers numbers;
    QSet<QString> ownComments; // the keys of the comments the export wrote for the section
    std::vector<QString> expectedKeys, readKeys;
    std::vector<int> a, b;
    for (const TExpectedLine& line : expected) {
        expectedKeys.push_back(KeyOf(line.fText, shape));
        a.push_back(numbers.mNumber(expectedKeys.back()));
        if (line.fNoteLine < 0 && IsComment(expectedKeys.back())) ownComments.insert(expectedKeys.back());
        if (line.fBoxBeside)
            if (const std::optional<TBeside> beside = SplitBeside(line.fText, shape)) ownComments.insert(BoxKey(beside->fBox));
    }
    for (const QStringView line : yRead) {
        readKeys.push_back(KeyOf(line, shape));
        b.push_back(numbers.mNumber(readKeys.back()));
    }
    const std::vector<int> match = mMatchLines(a, b);
    QString code;
    bool open = false; // the last line put has no line break
    const auto put = [&](QStringView yText, QStringView yBreak) {
        if (open) code += kCrLf;
        code += yText;
        code += yBreak;
        open = yBreak.isEmpty();
    };
    int next = 0; // the next note line
    const auto passTo = [&](int yLine) { // the note lines before it stay
        for (; next < yLine && next < int(notes.size()); ++next) put(notes[size_t(next)].fText, notes[size_t(next)].fBreak);
    };
    // A written line, kept in the source or not.
    const auto pass = [&](const TExpectedLine& yLine, bool yKept) {
        if (yLine.fNoteLine < 0) return;
        if (yLine.fLeftOut || yKept) return passTo(yLine.fNoteLine + 1);
        passTo(yLine.fNoteLine);
        next = std::max(next, yLine.fNoteLine + 1);
    };
    const QString prefix(yWritten.fPrefix, u' ');
    const auto putRead = [&](QStringView yLine) {
        if (!prefix.isEmpty() && yLine.startsWith(prefix)) yLine = yLine.sliced(prefix.size());
        put(yLine, u"\r\n");
    };
    // The line's code without a box beside it that is the export's comment, or that stands in
    // place of one when yInPlace says there is one to take.
    const auto withoutOwnBox = [&](QStringView yLine, bool yInPlace) {
        const std::optional<TBeside> beside = SplitBeside(yLine, shape);
        return beside && (yInPlace || ownComments.contains(BoxKey(beside->fBox))) ? beside->fCode : yLine;
    };
    for (size_t e = 0, r = 0; e < expected.size() || r < yRead.size();) {
        if (e < expected.size() && match[e] >= 0 && size_t(match[e]) == r) {
            const TExpectedLine& line = expected[e++];
            const QStringView read = yRead[r++];
            if (line.fNoteLine < 0 || line.fLeftOut || read == line.fText) {
                pass(line, true);
                continue;
            }
            const QStringView readCode = withoutOwnBox(read, line.fBoxBeside);
            if (readCode == line.fCode) {
                pass(line, true);
                continue;
            }
            pass(line, false);
            putRead(readCode);
            continue;
        }
        // The written lines up to the next one kept and the source's lines up to that one,
        // taken in pairs: a written line not kept goes, the source's line comes unless it is
        // a comment of the export's.
        size_t eEnd = e;
        while (eEnd < expected.size() && match[eEnd] < 0) ++eEnd;
        const size_t rEnd = eEnd < expected.size() ? size_t(match[eEnd]) : yRead.size();
        QHash<QChar, int> inPlace; // the export's comments of each kind written here, and boxes beside
        for (size_t i = e; i < eEnd; ++i) {
            if (expected[i].fNoteLine < 0 && IsComment(expectedKeys[i])) ++inPlace[expectedKeys[i][0]];
            if (expected[i].fBoxBeside) ++inPlace[u'\x03'];
        }
        const auto take = [&](QChar yKind) {
            const auto it = inPlace.find(yKind);
            if (it == inPlace.end() || *it == 0) return false;
            --*it;
            return true;
        };
        for (size_t t = 0; e + t < eEnd || r + t < rEnd; ++t) {
            if (e + t < eEnd) pass(expected[e + t], false);
            if (r + t >= rEnd) continue;
            const QString& key = readKeys[r + t];
            if (IsComment(key)) {
                if (ownComments.contains(key) || take(key[0])) continue;
                putRead(yRead[r + t]);
                continue;
            }
            const std::optional<TBeside> beside = SplitBeside(yRead[r + t], shape);
            const bool own = beside && (ownComments.contains(BoxKey(beside->fBox)) || take(u'\x03'));
            putRead(own ? beside->fCode : yRead[r + t]);
        }
        e = eEnd, r = rEnd;
    }
    passTo(int(notes.size()));
    // The plain text of a rich-text note has no final line break.
    if (!yContents.isEmpty() && !yContents.endsWith(u'\n') && !yContents.endsWith(u'\r') && code.endsWith(kCrLf)) code.chop(2);
    return code;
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
    return it == FFirst.cend() ? nullptr : &FItems[size_t(*it)];
}

void TGuidCodeList::mAdd(const QUuid& yGuid, QStringView yCode) {
    if (!FFirst.contains(yGuid)) FFirst.insert(yGuid, int(FItems.size()));
    FItems.emplace_back(yGuid, yCode.toString());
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

// The code of each GUID collected from a source's lines, the damaged markers and each
// marker with its line.
class TSourceSink {
public:
    explicit TSourceSink(TGuidCodeList& vList) : FList(vList) {}
    void mLine(QStringView yLine) {
        FCollector += yLine;
        FCollector += kCrLf;
    }
    void mMarker(const QUuid& yGuid, int yLine) {
        mStore();
        FCurrent = yGuid;
        if (!yGuid.isNull()) FList.FMarkers.emplace_back(yLine, yGuid);
    }
    void mDamaged(int yLine) { FList.FDamaged.push_back(yLine); }
    void mEnd() { mStore(); }

private:
    void mStore() {
        if (!FCurrent.isNull()) {
            if (!FCollector.isEmpty()) FList.mAdd(FCurrent, FCollector);
            else if (!FList.FFirst.contains(FCurrent)) FList.FEmptyFirst.insert(FCurrent); // none before: the first is empty
        }
        FCollector.resize(0); // its room kept for the next marker's code
    }
    TGuidCodeList& FList;
    QUuid FCurrent;
    QString FCollector;
};

void TGuidCodeList::mLoadFromLines(const std::vector<QStringView>& yLines) {
    FItems.clear();
    FFirst.clear();
    FEmptyFirst.clear();
    FDamaged.clear();
    FMarkers.clear();
    FPlaced.clear();
    TSourceSink sink(*this);
    CutAtMarkers(yLines, sink);
}

void TGuidCodeList::mSetWritten(TWrittenText yWritten) {
    FWrittenText = yWritten.fText; // the lines kept are views into it
    FWritten.assign(yWritten.fSections.size(), std::nullopt);
    FOffered = 0;
    FBoxOpening = yWritten.fBoxOpening;
    TWrittenSink sink(yWritten, FWritten);
    CutAtMarkers(mSourceLineViews(yWritten.fText), sink);
}

std::optional<QString> TGuidCodeList::mCodeFor(size_t ySerial, const TOneMinorSection& ySection) const {
    if (ySerial >= FWritten.size() || !FWritten[ySerial] || FWritten[ySerial]->fGuid != ySection.pGuid()) return {};
    const bool empty = FEmptyFirst.contains(ySection.pGuid());
    const TOneGuidOfCode* entry = empty ? nullptr : mLocate(ySection.pGuid());
    if (!entry && !empty) return {}; // no marker of the GUID
    const QStringView code = entry ? QStringView(entry->pCodeString()) : QStringView();
    const TWrittenSection& written = *FWritten[ySerial];
    size_t lines = 0;
    bool same = true;
    mForEachSourceLine(code, [&](QStringView yLine) {
        same = same && lines < written.fLines.size() && yLine == written.fLines[lines].fText;
        ++lines;
    });
    if (same && lines == written.fLines.size()) return {};
    return ImportedCode(written, mSourceLineViews(code), ySection.pContents(), FBoxOpening);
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
    const size_t serial = FOffered++;
    if (vSection.pGuid().isNull()) return;
    FPlaced.insert(vSection.pGuid());
    const std::optional<QString> found = mCodeFor(serial, vSection);
    if (!found || *found == vSection.pContents()) return;
    const QString& code = *found;
    // Each text on lines of its own: that of a rich-text note has no final line break.
    const QString rule = QLatin1String(texts::kImportRule);
    QString question;
    for (const QStringView part : {QStringView(code), vSection.pContents()}) {
        question += part;
        if (!part.isEmpty() && !part.endsWith(u'\n') && !part.endsWith(u'\r')) question += kCrLf;
        question += rule;
    }
    question += QLatin1String(texts::kCopyChanges);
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
