#include "mainwindow/code_manager/code_export.h"

#include "framework/objects/manager.h"
#include "framework/persistence/document_files.h"
#include "mainwindow/code_manager/code_manager_texts.h"
#include "mainwindow/code_manager/guid_code_list.h"
#include "mainwindow/code_manager/notes_write_back.h"
#include "platform/core/char_search.h"
#include "platform/core/exceptions.h"
#include "platform/core/format.h"
#include "platform/core/trim.h"
#include "platform/rtf/rtf.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quill {

namespace {

constexpr int kMarkerColumn = 122;
constexpr int kMaxCommentWidth = 120;

// yCount blanks; up to 256 without a copy of their own.
QString Blanks(qsizetype yCount) {
    static const QString kBlanks(256, u' ');
    if (yCount <= 0) return {};
    return yCount <= kBlanks.size() ? QString::fromRawData(kBlanks.constData(), yCount) : QString(yCount, u' ');
}

// What differs between the two languages.
struct TLanguageTexts {
    const char* fShadow;
    const char* fHeader;
    const char* fMarker;
    const char* fBox;
    const char* fRegionStart;
    const char* fRegionEnd;
    int fBoxOpening; // the characters that open a boxed comment line
};
constexpr TLanguageTexts kPascalTexts{texts::kShadowPascal, texts::kHeaderPascal, texts::kMarkerPascal,
                                      texts::kBoxPascal,    texts::kRegionStartPascal, texts::kRegionEndPascal, 1};
constexpr TLanguageTexts kCSharpTexts{texts::kShadowCSharp, texts::kHeaderCSharp, texts::kMarkerCSharp,
                                      texts::kBoxCSharp,    texts::kRegionStartCSharp, texts::kRegionEndCSharp, 2};
const TLanguageTexts& LanguageTexts(TExportLanguage y) { return y == elPascal ? kPascalTexts : kCSharpTexts; }

// A format of two "%s", cut into the three texts around them.
using TCutFormat = std::array<QString, 3>;
TCutFormat CutFormat(const char* yFormat) {
    TCutFormat parts;
    const QString format = QString::fromLatin1(yFormat);
    const qsizetype first = format.indexOf(QLatin1String("%s")), second = format.indexOf(QLatin1String("%s"), first + 2);
    parts[0] = format.left(first);
    parts[1] = format.mid(first + 2, second - first - 2);
    parts[2] = format.mid(second + 2);
    return parts;
}

// The marker and the comment box of a language, cut.
struct TCutTexts {
    TCutFormat fMarker;
    TCutFormat fBox;
};
const TCutTexts& CutTexts(TExportLanguage y) {
    static const TCutTexts kPascal{CutFormat(kPascalTexts.fMarker), CutFormat(kPascalTexts.fBox)};
    static const TCutTexts kCSharp{CutFormat(kCSharpTexts.fMarker), CutFormat(kCSharpTexts.fBox)};
    return y == elPascal ? kPascal : kCSharp;
}

// What an export of the notes as they stand records for the read-back: each code section
// in the order it is cut, a tag for each line of its contents, and the section whose marker
// of a GUID is written first.
class TWrittenRecorder {
public:
    explicit TWrittenRecorder(TWrittenText& vWritten) : FWritten(vWritten) {}
    // The minor sections of a node's notes, numbered on.
    void mCut(const TMainSectionList& yCode) {
        for (int m = 0; m < yCode.mCount(); ++m) {
            const TOneMainSection& main = *yCode.mItem(m);
            for (int i = 0; i < main.mCount(); ++i) {
                const TOneMinorSection& minor = *main.mItem(i);
                const int serial = int(FWritten.fSections.size());
                FSerials.insert(&minor, serial);
                FFirstTags.push_back(quint32(FWritten.fLines.size() + 1));
                FWritten.fSections.push_back({minor.pGuid(), std::max(0, main.mOffset())});
                int line = 0;
                mForEachSourceLine(minor.pContents(), [&](QStringView) { FWritten.fLines.push_back({serial, line++}); });
            }
        }
    }
    quint32 mTag(const TOneMinorSection& yMinor, int yLine) const {
        return FFirstTags[size_t(FSerials.value(&yMinor))] + quint32(yLine);
    }
    void mMarker(const TOneMinorSection& yMinor) {
        if (!FWritten.fFirstMarker.contains(yMinor.pGuid())) FWritten.fFirstMarker.insert(yMinor.pGuid(), FSerials.value(&yMinor));
    }

private:
    TWrittenText& FWritten;
    // A section is numbered when it is cut, before it is written; a freed section's place
    // taken by a new one is numbered anew.
    QHash<const TOneMinorSection*, int> FSerials;
    std::vector<quint32> FFirstTags;
};

struct TPass {
    TCodeManagerPSet fSet;
    const TLanguageTexts& fTexts;
    const TCutTexts& fCut;
    TWrittenRecorder* fRecorder = nullptr; // an export that records, and changes no note
    bool Has(TCodeManagerFlags y) const { return fSet.Contains(y); }
};

constexpr QStringView kLineEnd = u"\r\n";

const QLatin1String kClassNameUse(" <class name>.");

// The one text a shadow is written into, held as the UTF-8 it is written out as, its room
// made once beforehand (it grows when that was too little). A node's block (B) and its
// parent's text (P) are each its end from their start on. Tagged, every byte carries the
// tag that was current when it was written (the line of a note it was written from); the
// tags follow the bytes through every change.
class TShadowText {
public:
    explicit TShadowText(qsizetype yRoom = 0, bool yTagged = false) : FTagged(yTagged) { mGrow(yRoom); }

    qsizetype mSize() const { return FSize; }
    QByteArrayView mFrom(qsizetype yStart) const { return {FData.get() + yStart, FSize - yStart}; }
    QByteArrayView mPart(qsizetype yStart, qsizetype yEnd) const { return {FData.get() + yStart, yEnd - yStart}; }
    bool mEndsWith(QByteArrayView yEnd) const { return mFrom(0).endsWith(yEnd); }
    // The bytes as they stand, not copied: valid while the text is not changed.
    QByteArray mBytes() const { return QByteArray::fromRawData(FData.get(), FSize); }
    bool pTagged() const { return FTagged; }
    const std::vector<quint32>& pTags() const { return FTags; }
    std::vector<quint32> mTakeTags() { return std::move(FTags); }
    // The tag of the bytes written from now on.
    void set_pTag(quint32 y) { FTag = y; }

    void mAppend(QByteArrayView yAscii) {
        if (!yAscii.isEmpty()) std::memcpy(mRoom(yAscii.size()), yAscii.data(), size_t(yAscii.size()));
        mTagToSize();
    }
    void mAppendBlanks(qsizetype yCount) {
        if (yCount > 0) std::memset(mRoom(yCount), ' ', size_t(yCount));
        mTagToSize();
    }
    // ASCII narrowed in place, anything else encoded.
    void mAppend(QStringView yText) {
        const qsizetype ascii = Narrow(yText, mRoom(yText.size()));
        if (ascii < yText.size()) {
            FSize -= yText.size() - ascii;
            mAppend(QByteArrayView(yText.sliced(ascii).toUtf8()));
        }
        mTagToSize();
    }
    // yBlanks blanks, the line and a line break, in one piece of room while it is ASCII.
    void mAppendLine(qsizetype yBlanks, QStringView yLine) {
        yBlanks = std::max<qsizetype>(0, yBlanks);
        char* const out = mRoom(yBlanks + yLine.size() + 2);
        std::memset(out, ' ', size_t(yBlanks));
        const qsizetype ascii = Narrow(yLine, out + yBlanks);
        if (ascii == yLine.size()) {
            std::memcpy(out + yBlanks + ascii, "\r\n", 2);
        } else {
            FSize -= yLine.size() - ascii + 2;
            mAppend(QByteArrayView(yLine.sliced(ascii).toUtf8()));
            mAppend(QByteArrayView("\r\n", 2));
        }
        mTagToSize();
    }
    // yCount bytes of another text at the end, with their tags.
    void mAppendFrom(const TShadowText& yText, qsizetype yAt, qsizetype yCount) {
        if (yCount <= 0) return;
        std::memcpy(mRoom(yCount), yText.FData.get() + yAt, size_t(yCount));
        if (FTagged) FTags.insert(FTags.end(), yText.FTags.begin() + yAt, yText.FTags.begin() + yAt + yCount);
    }
    void mChop(qsizetype yCount) { mTruncate(FSize - yCount); }
    void mTruncate(qsizetype ySize) {
        FSize = ySize;
        mTagToSize();
    }
    QString mMid(qsizetype yAt, qsizetype yCount) const { return QString::fromUtf8(FData.get() + yAt, yCount); }
    // The yCount bytes at yAt replaced by the text, or by yBlanks blanks.
    void mReplace(qsizetype yAt, qsizetype yCount, QByteArrayView yText) {
        mMove(yAt, yCount, yText.size());
        if (!yText.isEmpty()) std::memcpy(FData.get() + yAt, yText.data(), size_t(yText.size()));
    }
    void mReplace(qsizetype yAt, qsizetype yCount, const QString& yText) { mReplace(yAt, yCount, QByteArrayView(yText.toUtf8())); }
    void mReplaceByBlanks(qsizetype yAt, qsizetype yCount, qsizetype yBlanks) {
        mMove(yAt, yCount, yBlanks);
        std::memset(FData.get() + yAt, ' ', size_t(yBlanks));
    }
    // Each text inserted at its place (the places ascending), the bytes behind them moved once.
    void mInsert(const std::vector<std::pair<qsizetype, QByteArray>>& yInserts) {
        qsizetype shift = 0;
        for (const auto& insert : yInserts) shift += insert.second.size();
        const qsizetype end0 = FSize;
        mRoom(shift);
        if (FTagged) FTags.resize(size_t(FSize));
        for (qsizetype i = qsizetype(yInserts.size()) - 1, end = end0; i >= 0; --i) {
            const auto& [at, text] = yInserts[size_t(i)];
            std::memmove(FData.get() + at + shift, FData.get() + at, size_t(end - at));
            if (FTagged) std::copy_backward(FTags.begin() + at, FTags.begin() + end, FTags.begin() + end + shift);
            shift -= text.size();
            std::memcpy(FData.get() + at + shift, text.data(), size_t(text.size()));
            if (FTagged) std::fill_n(FTags.begin() + at + shift, text.size(), FTag);
            end = at;
        }
    }

private:
    // Writes the ASCII that the text starts with at wOut, a byte a character; how many.
    static qsizetype Narrow(QStringView yText, char* wOut) {
        const char16_t* const in = yText.utf16();
        qsizetype i = 0;
#if defined(__SSE2__)
        for (; i + 8 <= yText.size(); i += 8) { // eight at a time while they are ASCII
            const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            const __m128i high = _mm_and_si128(eight, _mm_set1_epi16(short(0xFF80)));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF) break;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(wOut + i), _mm_packus_epi16(eight, eight));
        }
#endif
        for (quint64 four; i + 4 <= yText.size(); i += 4) { // four at a time while they are ASCII
            std::memcpy(&four, in + i, sizeof four);
            if (four & 0xFF80FF80FF80FF80ull) break;
            for (int k = 0; k < 4; ++k) wOut[i + k] = char(in[i + k]);
        }
        for (; i < yText.size() && in[i] < 0x80; ++i) wOut[i] = char(in[i]);
        return i;
    }
    char* mRoom(qsizetype yCount) {
        if (FSize + yCount > FCapacity) mGrow(std::max(FSize + yCount, FCapacity * 2));
        return FData.get() + std::exchange(FSize, FSize + yCount);
    }
    void mGrow(qsizetype yCapacity) {
        if (yCapacity <= FCapacity) return;
        std::unique_ptr<char[]> data = std::make_unique_for_overwrite<char[]>(size_t(yCapacity));
        if (FSize > 0) std::memcpy(data.get(), FData.get(), size_t(FSize));
        FData = std::move(data);
        FCapacity = yCapacity;
        if (FTagged) FTags.reserve(size_t(yCapacity));
    }
    // The bytes written since the tags were last brought up take the current tag.
    void mTagToSize() {
        if (FTagged) FTags.resize(size_t(FSize), FTag);
    }
    // Makes room for yNew bytes in place of the yOld at yAt; the new bytes take the current tag.
    void mMove(qsizetype yAt, qsizetype yOld, qsizetype yNew) {
        if (FTagged) {
            FTags.erase(FTags.begin() + yAt, FTags.begin() + yAt + yOld);
            FTags.insert(FTags.begin() + yAt, size_t(yNew), FTag);
        }
        if (yNew > yOld) mRoom(yNew - yOld);
        else FSize -= yOld - yNew;
        const qsizetype tail = FSize - yAt - yNew;
        std::memmove(FData.get() + yAt + yNew, FData.get() + yAt + yOld, size_t(tail));
    }

    std::unique_ptr<char[]> FData;
    qsizetype FSize = 0;
    qsizetype FCapacity = 0;
    bool FTagged = false;
    quint32 FTag = 0;
    std::vector<quint32> FTags;
};

const QByteArrayView kCrLfBytes("\r\n");

bool EndsWithEmptyLine(QByteArrayView yPart) {
    return (yPart.size() == 2 && yPart == kCrLfBytes) || yPart.endsWith("\r\n\r\n");
}

// The UTF-16 length of whole UTF-8 sequences: a unit for each byte but the continuing ones,
// two for the lead of four.
qsizetype Utf16Length(QByteArrayView yBytes) {
    qsizetype length = 0, i = 0;
    for (quint64 eight; i + 8 <= yBytes.size(); i += 8, length += 8) { // ASCII eight at a time
        std::memcpy(&eight, yBytes.data() + i, sizeof eight);
        if (eight & 0x8080808080808080ull) break;
    }
    for (; i < yBytes.size(); ++i) length += ((uchar(yBytes[i]) & 0xC0) != 0x80) + (uchar(yBytes[i]) >= 0xF0);
    return length;
}

// The length of the last line in characters, as a column counts them.
qsizetype LastLineLength(QByteArrayView yPart) {
    const void* feed = memrchr(yPart.data(), '\n', size_t(yPart.size()));
    return Utf16Length(feed ? yPart.sliced(static_cast<const char*>(feed) - yPart.data() + 1) : yPart);
}

// The length of the shortest start that holds yCount line feeds, -1 when there are fewer.
qsizetype LengthOfLines(QByteArrayView yPart, int yCount) {
    qsizetype at = -1;
    for (int found = 0; found < yCount; ++found)
        if ((at = yPart.indexOf('\n', at + 1)) < 0) return -1;
    return at + 1;
}

// The marker of the section's GUID at the end of the part's last line, in the fixed column.
void AppendMarker(TShadowText& vText, qsizetype yStart, const TOneMainSection* yC, const TOneMinorSection& yMinor,
                  const TPass& yPass) {
    const QUuid& yGuid = yMinor.pGuid();
    if (!yPass.Has(ExportGuids) || !yC || !yC->mHasContents() || yGuid.isNull()) return;
    if (yPass.fRecorder) yPass.fRecorder->mMarker(yMinor);
    while (vText.mSize() - yStart > 2 && vText.mEndsWith(kCrLfBytes)) vText.mChop(2);
    const qsizetype fill = std::max<qsizetype>(0, kMarkerColumn - LastLineLength(vText.mFrom(yStart)));
    char16_t guid[kGuidTextLength];
    mWriteCodeGuidText(yGuid, guid);
    const TCutFormat& marker = yPass.fCut.fMarker;
    vText.mAppend(marker[0]);
    vText.mAppendBlanks(fill);
    vText.mAppend(marker[1]);
    vText.mAppend(QStringView(guid, kGuidTextLength));
    vText.mAppendLine(0, marker[2]);
}

// Recorded, each line's bytes and line break are tagged with the line they are written from.
void AppendCodeLines(TShadowText& vText, qsizetype yStart, const TOneMainSection& yC, const TOneMinorSection& yMinor,
                     const TPass& yPass) {
    const qsizetype offset = std::max(0, yC.mOffset());
    const QString& classPath = yC.pFullClassName();
    const QStringView contents = yMinor.pContents();
    const bool mayName = !classPath.isEmpty() && ContainsChar(contents, u'<');
    int line = 0;
    mForEachSourceLine(contents, [&](QStringView yLine) {
        if (yPass.fRecorder) vText.set_pTag(yPass.fRecorder->mTag(yMinor, line++));
        const QStringView code = TrimRight(yLine);
        const bool named = mayName && ContainsChar(code, u'<') && code.contains(kClassNameUse, Qt::CaseInsensitive);
        if (code.endsWith(u'}') && Trim(code) == u'}' && EndsWithEmptyLine(vText.mFrom(yStart))) vText.mChop(2);
        const qsizetype indent = code.isEmpty() ? 0 : offset;
        if (named) vText.mAppendLine(indent, code.toString().replace(QLatin1String("<Class Name>"), classPath, Qt::CaseInsensitive));
        else vText.mAppendLine(indent, code);
    });
    vText.set_pTag(0);
}

bool IsBlankOrTab(QChar y) { return y == u' ' || y == u'\t'; }

// A piece may end before position yCut: before a blank or tab, or after a hyphen.
bool CanCut(const QString& yLine, qsizetype yCut) {
    return (yCut < yLine.size() && IsBlankOrTab(yLine[yCut])) || yLine[yCut - 1] == u'-';
}

// Pieces of at most yWidth characters, cut where a blank, tab or hyphen allows; a longer
// word stays whole.
QStringList WrapAt(QString yLine, int yWidth) {
    QStringList pieces;
    while (yLine.size() > yWidth) {
        qsizetype lead = 0;
        while (lead < yLine.size() && IsBlankOrTab(yLine[lead])) ++lead;
        qsizetype cut = -1;
        for (qsizetype c = yWidth; c > lead && cut < 0; --c)
            if (CanCut(yLine, c)) cut = c;
        for (qsizetype c = std::max<qsizetype>(yWidth, lead) + 1; c < yLine.size() && cut < 0; ++c)
            if (CanCut(yLine, c)) cut = c;
        if (cut < 0) break;
        pieces.append(yLine.left(cut));
        while (cut < yLine.size() && IsBlankOrTab(yLine[cut])) ++cut;
        yLine.remove(0, cut);
    }
    if (!yLine.isEmpty() || pieces.isEmpty()) pieces.append(yLine);
    return pieces;
}

bool IsTripleBar(QStringView yLine) { return Trim(yLine).startsWith(QLatin1String("///")); }

// The parts and a line break at the end of the text, made room for at once.
void AppendLine(QString& vText, std::initializer_list<QStringView> yParts) {
    qsizetype size = kLineEnd.size();
    for (const QStringView part : yParts) size += part.size();
    const qsizetype at = vText.size();
    vText.resize(at + size);
    QChar* out = vText.data() + at;
    for (const QStringView part : yParts) {
        if (part.isEmpty()) continue; // may have no characters at all
        std::memcpy(out, part.data(), size_t(part.size()) * sizeof(QChar));
        out += part.size();
    }
    std::memcpy(out, kLineEnd.data(), size_t(kLineEnd.size()) * sizeof(QChar));
}

// The comment lines of a minor section, each with its line break.
struct TCommentBlocks {
    QString fBoxed;
    int fBoxedLines = 0;
    QString fTripleBar;

    // A boxed line: the prefix, then the text filled with blanks to yWidth in the box.
    void mAppendBoxed(QStringView yPrefix, QStringView yText, int yWidth, const TPass& yPass) {
        const TCutFormat& box = yPass.fCut.fBox;
        AppendLine(fBoxed, {box[0], yPrefix, box[1], yText, Blanks(yWidth - yText.size()), box[2]});
        ++fBoxedLines;
    }
};

TCommentBlocks FormatComments(const TOneMainSection& yM, const TOneMinorSection& yMinor, const TPass& yPass) {
    TCommentBlocks blocks;
    const QString prefix = Blanks(yM.mOffset());
    const QStringView contents = yMinor.pContents();
    int width = 0, lines = 0;
    mForEachSourceLine(contents, [&](QStringView yLine) {
        ++lines;
        if (!IsTripleBar(yLine)) width = std::max(width, int(std::min<qsizetype>(TrimRight(yLine).size(), kMaxCommentWidth)));
    });
    if (yPass.Has(GeneralComments)) {
        const TCutFormat& box = yPass.fCut.fBox;
        blocks.fBoxed.reserve(lines * (box[0].size() + prefix.size() + box[1].size() + width + box[2].size() + 2));
    }
    mForEachSourceLine(contents, [&](QStringView yLine) {
        if (IsTripleBar(yLine)) {
            if (yPass.Has(TripleBar)) AppendLine(blocks.fTripleBar, {prefix, yLine});
            return;
        }
        if (!yPass.Has(GeneralComments)) return;
        const QStringView trimmed = TrimRight(yLine);
        if (width >= 1 && trimmed.size() > width) {
            for (const QString& piece : WrapAt(trimmed.toString(), width))
                blocks.mAppendBoxed(prefix, TrimRight(QStringView(piece)), width, yPass);
        } else {
            blocks.mAppendBoxed(prefix, trimmed, width, yPass);
        }
    });
    return blocks;
}

// The boxed block beside B's first lines (or above B), the triple-bar block above. A comment
// beside a line goes before its line break, the widest of those lines setting their column.
void PlaceComments(TShadowText& vText, qsizetype yStart, const TCommentBlocks& yBlocks, bool yOnTop, const TPass& yPass) {
    if (yBlocks.fBoxed.isEmpty() && yBlocks.fTripleBar.isEmpty()) return;
    const int m = yBlocks.fBoxedLines;
    const qsizetype besideLength = m > 0 && !yOnTop ? LengthOfLines(vText.mFrom(yStart), m) : -1;
    std::vector<std::pair<qsizetype, QByteArray>> inserts;
    if (besideLength < 0) {
        inserts.emplace_back(yStart, (yBlocks.fBoxed + yBlocks.fTripleBar).toUtf8());
        return vText.mInsert(inserts);
    }
    inserts.emplace_back(yStart, yBlocks.fTripleBar.toUtf8());
    const QByteArrayView lines = vText.mPart(yStart, yStart + besideLength);
    std::vector<std::pair<qsizetype, qsizetype>> ends; // each line's CR and its length in characters
    qsizetype widest = 0;
    for (qsizetype start = 0, at = lines.indexOf(kCrLfBytes); at >= 0; start = at + 2, at = lines.indexOf(kCrLfBytes, start)) {
        ends.emplace_back(at, Utf16Length(lines.sliced(start, at - start)));
        widest = std::max(widest, ends.back().second);
    }
    const QStringView boxedLines = yBlocks.fBoxed;
    for (qsizetype j = 0, boxed = 0; j < qsizetype(ends.size()) && boxed < boxedLines.size(); ++j) {
        const qsizetype boxedEnd = boxedLines.indexOf(kCrLf, boxed);
        QString comment = Trim(boxedLines.mid(boxed, boxedEnd - boxed)).toString();
        boxed = boxedEnd + 2;
        const auto [at, length] = ends[size_t(j)];
        if (widest > length) comment.insert(yPass.fTexts.fBoxOpening, QString(widest - length, u'-'));
        inserts.emplace_back(yStart + at, (u' ' + comment).toUtf8());
    }
    vText.mInsert(inserts);
}

// Two lines or more.
bool HasSeveralLines(QByteArrayView yPart) {
    const qsizetype first = yPart.indexOf('\n');
    return first >= 0 && (yPart.indexOf('\n', first + 1) >= 0 || first + 1 < yPart.size());
}

// Whether a block of several lines set after the part needs a line break before it: not
// after nothing, an empty line or a line that ends in "{".
bool NeedsSetOff(QByteArrayView yPart) {
    if (yPart.isEmpty() || EndsWithEmptyLine(yPart)) return false;
    const QByteArrayView end = yPart.last(std::min<qsizetype>(3, yPart.size()));
    return !(end.endsWith(kCrLfBytes) ? end.chopped(2) : end).endsWith('{');
}

// One code node being written for a pass: its sections, where it goes on, and where its
// parent's text and its own block begin in the one text.
struct TFillFrame {
    TOneCodeNode* fNode = nullptr;
    const TOneMainSection* fC = nullptr;
    const TOneMainSection* fM = nullptr;
    int fCodeCount = 0;
    int fCount = 0;     // minor sections to walk; 0 when there are none or they are skipped
    int fNext = 0;      // the next minor section
    int fNextChild = 0; // the next child after the minor sections
    qsizetype fParentStart = 0; // P
    qsizetype fOuter = 0;       // B with its region start line
    qsizetype fStart = 0;       // B
    bool fRegion = false;       // the region start line is written
    bool fSetOff = false;       // a line break before B, kept when B has several lines
};

// Starts the node's block at the end of the text: what goes before it in its parent's text
// (the marker of its first GUID, a line break that sets it off) and its region start line
// are known before its lines and written first.
TFillFrame StartFrame(TShadowText& vText, TOneCodeNode* yNode, int yIndex, qsizetype yParentStart, const TPass& yPass) {
    TFillFrame f;
    f.fNode = yNode;
    f.fParentStart = yParentStart;
    f.fC = yNode->pCodeMainSectionList()->mSection(yIndex);
    f.fM = yNode->pCommentsMainSectionList()->mSection(yIndex);
    f.fCodeCount = f.fC ? f.fC->mCount() : 0;
    const bool skipped = f.fC && f.fC->pIsNotes() && !yPass.Has(CodeNotes);
    f.fCount = skipped ? 0 : std::max(f.fCodeCount, f.fM ? f.fM->mCount() : 0);
    f.fNextChild = f.fCodeCount;
    if (f.fCount > 0 && f.fCodeCount > 0) AppendMarker(vText, yParentStart, f.fC, *f.fC->mItem(0), yPass);
    if (!yPass.Has(ExportGuids) && (yPass.Has(GeneralComments) || yPass.Has(TripleBar)) &&
        NeedsSetOff(vText.mFrom(yParentStart))) {
        vText.mAppend(kCrLfBytes);
        f.fSetOff = true;
    }
    f.fOuter = vText.mSize();
    if (yPass.Has(Regions) && f.fC && !f.fC->pRegion().isEmpty()) {
        const QString name = Trim(f.fC->pRegion());
        const QString fill = Blanks(f.fC->mTotalIndent() + f.fC->pRegion().size() - name.size());
        vText.mAppendLine(0, Format(Text(yPass.fTexts.fRegionStart), {fill, name}));
        f.fRegion = true;
    }
    f.fStart = vText.mSize();
    return f;
}

// Minor section k of the frame; true when child k is to be written next.
bool WriteMinorSection(TShadowText& vText, const TFillFrame& f, int k, const TPass& yPass) {
    const TOneMinorSection* code = k < f.fCodeCount ? f.fC->mItem(k) : nullptr;
    if (code && k > 0) AppendMarker(vText, f.fStart, f.fC, *code, yPass);
    TCommentBlocks blocks;
    const TOneMinorSection* comment = f.fM && k < f.fM->mCount() ? f.fM->mItem(k) : nullptr;
    if (comment) blocks = FormatComments(*f.fM, *comment, yPass);
    if (!code) return false;
    AppendCodeLines(vText, f.fStart, *f.fC, *code, yPass);
    if (f.fM) PlaceComments(vText, f.fStart, blocks, comment && comment->pCommentsOnlyOnTop(), yPass);
    return k < f.fNode->mCount();
}

// Ends the block: the region closed around it (or its start line taken back when it is
// empty), then it is set into its parent's text. A marker that opens the block moves to the
// end of the parent's last line.
void FinishFrame(TShadowText& vText, const TFillFrame& f, const TPass& yPass) {
    if (f.fRegion && vText.mSize() == f.fStart) vText.mTruncate(f.fOuter);
    else if (f.fRegion) {
        if (!vText.mEndsWith("\r\n\r\n")) vText.mAppend(kCrLfBytes);
        vText.mAppendLine(0, Format(Text(yPass.fTexts.fRegionEnd), {Blanks(f.fC->mTotalIndent() + f.fC->pRegion().size() -
                                                                           Trim(f.fC->pRegion()).size())}));
    }
    const QByteArrayView block = vText.mFrom(f.fOuter);
    if (yPass.Has(ExportGuids)) {
        const qsizetype cr = block.indexOf('\r');
        const QByteArrayView first = cr < 0 ? block : block.first(cr);
        const QByteArrayView trimmed = first.trimmed();
        const bool marker = (first.endsWith("}~*/") || first.endsWith("}~*)")) &&
                            (trimmed.startsWith("/*~") || trimmed.startsWith("(*~"));
        const QByteArrayView parent = vText.mPart(f.fParentStart, f.fOuter);
        if (marker && parent.endsWith(kCrLfBytes)) {
            qsizetype blanks = 0;
            while (blanks < first.size() && first[blanks] == ' ') ++blanks;
            const qsizetype fill = std::max<qsizetype>(0, kMarkerColumn - LastLineLength(parent.chopped(2)));
            vText.mReplaceByBlanks(f.fOuter - 2, 2 + blanks, fill);
        }
    } else if (yPass.Has(GeneralComments) || yPass.Has(TripleBar)) {
        if (HasSeveralLines(block)) {
            if (NeedsSetOff(block)) vText.mAppend(kCrLfBytes);
        } else if (f.fSetOff) {
            vText.mReplace(f.fOuter - 2, 2, QByteArrayView());
        }
    }
}

bool CutNodeTexts(TKTRoot::TKey* yKey, TOneCodeNode& vNode, TGuidCodeList* yGuidCodeList, const QString& yInherited,
                  QString& wClassPath, const TPass& yPass);

} // namespace

// Cuts the nodes of a code tree as they are first needed, each once, in the order of a cut
// from the top: a key's notes (imports offered, written back) and summary, and a node for
// each of its active children, cut in its turn. A node is written while what it was cut
// from is at hand.
class TCodeCutter {
public:
    TCodeCutter(TGuidCodeList* yGuidCodeList, const TPass& yPass) : FGuidCodeList(yGuidCodeList), FPass(yPass) {}

    static std::unique_ptr<TOneCodeNode> mRoot(TKTRoot::TKey* yKey) {
        auto root = std::make_unique<TOneCodeNode>();
        root->FKey = yKey;
        return root;
    }
    // The node cut, when it was not.
    void mCut(TOneCodeNode& vNode) const {
        if (!vNode.FKey) return;
        TKTRoot::TKey* const key = std::exchange(vNode.FKey, nullptr);
        QString classPath;
        FNotesWritten |= CutNodeTexts(key, vNode, FGuidCodeList, std::exchange(vNode.FInherited, QString()), classPath, FPass);
        int active = 0;
        for (int i = 0; i < key->Count(); ++i) active += key->GetpItem(i)->pNodeIsActive()->pValue();
        vNode.FItems.resize(size_t(active));
        for (int i = 0, j = 0; i < key->Count(); ++i) {
            if (TKTRoot::TKey* child = key->GetpItem(i); child->pNodeIsActive()->pValue()) {
                vNode.FItems[size_t(j)].FKey = child;
                vNode.FItems[size_t(j++)].FInherited = classPath;
            }
        }
    }
    // The node and every node below it, in order.
    void mCutBranch(TOneCodeNode& vNode) const {
        std::vector<TOneCodeNode*> stack{&vNode};
        while (!stack.empty()) {
            TOneCodeNode* node = stack.back();
            stack.pop_back();
            mCut(*node);
            for (int i = node->mCount(); i-- > 0;) stack.push_back(&node->FItems[size_t(i)]);
        }
    }
    // In the last pass a node written is not read again: its sections and children are
    // freed at once, while their memory is still at hand, and the next nodes take it.
    void set_pLastPass(bool y) { FLastPass = y; }
    // Some node's notes were written back.
    bool pNotesWritten() const { return FNotesWritten; }
    void mWritten(TOneCodeNode& vNode) const {
        if (!FLastPass) return;
        std::vector<TOneCodeNode>().swap(vNode.FItems);
        vNode.FCode = TMainSectionList();
        vNode.FComments = TMainSectionList();
    }

private:
    TGuidCodeList* FGuidCodeList;
    const TPass& FPass;
    bool FLastPass = false;
    mutable bool FNotesWritten = false;
};

namespace {

// Writes the branch of yNode for pass ySectionIndex at the end of the text, its parent's
// text beginning at yParentStart; each node cut as it comes. The children that a skipped
// section leaves unwritten are cut where they stand.
void FillBlock(TShadowText& vText, TOneCodeNode* yNode, int ySectionIndex, qsizetype yParentStart, const TPass& yPass,
               const TCodeCutter& yCutter) {
    std::vector<TFillFrame> stack;
    const auto start = [&](TOneCodeNode* yChild, qsizetype yStart) {
        yCutter.mCut(*yChild);
        stack.push_back(StartFrame(vText, yChild, ySectionIndex, yStart, yPass));
        const TFillFrame& f = stack.back();
        if (f.fCount == 0)
            for (int j = 0; j < std::min(f.fCodeCount, yChild->mCount()); ++j) yCutter.mCutBranch(*yChild->mItem(j));
    };
    start(yNode, yParentStart);
    while (!stack.empty()) {
        TFillFrame& f = stack.back();
        TOneCodeNode* child = nullptr;
        if (f.fNext < f.fCount) {
            const int k = f.fNext++;
            if (WriteMinorSection(vText, f, k, yPass)) child = f.fNode->mItem(k);
        } else if (f.fNextChild < f.fNode->mCount()) {
            child = f.fNode->mItem(f.fNextChild++);
        } else {
            FinishFrame(vText, f, yPass);
            yCutter.mWritten(*f.fNode);
            stack.pop_back();
            continue;
        }
        if (child) start(child, f.fStart);
    }
}

// One pass at the end of the text: the header line with ExportGuids and index 1, then the tree.
void WritePass(TShadowText& vText, TOneCodeNode& yTree, int ySectionIndex, const TPass& yPass, const QString& yPath,
               const QString& yFileName, const TCodeCutter& yCutter) {
    const qsizetype start = vText.mSize();
    if (yPass.Has(ExportGuids) && ySectionIndex == 1)
        vText.mAppendLine(0, Format(Text(yPass.fTexts.fHeader), {Format(Text(yPass.fTexts.fShadow), {yPath, yFileName})}));
    FillBlock(vText, &yTree, ySectionIndex, start, yPass, yCutter);
}

bool IsKeyword(const QString& yLine, std::initializer_list<const char*> yWords) {
    const QString trimmed = Trim(yLine);
    for (const char* word : yWords)
        if (trimmed.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The lines of yKept (places in yLines) without each blank line that stands next to a
// keyword line (yAbove: above it).
std::vector<qsizetype> DropBlankBeside(const QStringList& yLines, const std::vector<qsizetype>& yKept,
                                       std::initializer_list<const char*> yWords, bool yAbove) {
    std::vector<bool> drop(yKept.size(), false);
    for (size_t i = 0; i < yKept.size(); ++i) {
        const size_t blank = yAbove ? i - 1 : i + 1; // past the ends when i is at one
        if (blank < yKept.size() && IsKeyword(yLines[yKept[i]], yWords) && Trim(yLines[yKept[blank]]).isEmpty())
            drop[blank] = true;
    }
    std::vector<qsizetype> kept;
    for (size_t i = 0; i < yKept.size(); ++i)
        if (!drop[i]) kept.push_back(yKept[i]);
    return kept;
}

// The lines a Pascal shadow keeps: without the blank lines above a visibility keyword or
// "end;", then without those below a visibility keyword, "type" or "var".
std::vector<qsizetype> PascalKeptLines(const QStringList& yLines) {
    std::vector<qsizetype> all(size_t(yLines.size()));
    for (qsizetype i = 0; i < yLines.size(); ++i) all[size_t(i)] = i;
    const std::vector<qsizetype> kept = DropBlankBeside(
        yLines, all, {"private", "public", "protected", "strict private", "strict protected", "end;"}, true);
    return DropBlankBeside(yLines, kept, {"private", "public", "protected", "strict private", "strict protected", "type", "var"},
                           false);
}

// A recording cut gives every non-empty divider without a GUID one of its own, as the
// export would, so that the markers stand where the export puts them; the notes keep theirs.
void GiveGuidsInPlace(TMainSectionList& vCode) {
    static const QString kMain = Text(texts::kMainDivider), kMinor = Text(texts::kMinorDivider);
    for (int m = 0; m < vCode.mCount(); ++m) {
        for (int i = 0; i < vCode.mItem(m)->mCount(); ++i) {
            TOneMinorSection& minor = *vCode.mItem(m)->mItem(i);
            if (!minor.pDividerLine().isEmpty() && minor.pGuid().isNull())
                minor.set_pDividerLine(TOneMinorSection::mInsertNewGuid(minor.pDividerLine().toString(), kMain, kMinor,
                                                                        QUuid::createUuid()));
        }
    }
}

// The sections of yKey's notes, written back when they join differently (new GUIDs,
// accepted imports), and of its summary; true when they were written back. A failure names
// the node. A recording cut offers no import and writes nothing back.
bool CutNodeTexts(TKTRoot::TKey* yKey, TOneCodeNode& vNode, TGuidCodeList* yGuidCodeList, const QString& yInherited,
                  QString& wClassPath, const TPass& yPass) {
    const TCodeManagerPSet kNoGuids{ExportGuids, ForceNewGuids};
    try {
        bool written = false;
        const QString plain = rtf::PlainText(yKey->pNotes()->pValue());
        TMainSectionList& code = *vNode.pCodeMainSectionList();
        if (yPass.fRecorder) {
            code.mBuildSectionsM(plain, yPass.fSet - kNoGuids, nullptr, yInherited, wClassPath);
            if (yPass.Has(ExportGuids)) GiveGuidsInPlace(code);
            yPass.fRecorder->mCut(code);
        } else {
            code.mBuildSectionsM(plain, yPass.fSet, yGuidCodeList, yInherited, wClassPath);
            written = !code.mJoinsTo(plain);
            if (written) yKey->pNotes()->set_pValue(mNotesWithPlainText(yKey->pNotes()->pValue(), code.mAsString()));
        }
        // The summary's dividers keep what they have: no GUIDs, no imports.
        QString unused;
        vNode.pCommentsMainSectionList()->mBuildSectionsM(yKey->pSummary()->pValue(), yPass.fSet - kNoGuids, nullptr,
                                                          QString(), unused);
        return written;
    } catch (const Exception& e) {
        throw Exception(Format(Text(texts::kInTheNode), {e.Message(), yKey->pTitle()->pValue()}));
    }
}

TPass PassOf(TCodeManagerPSet ySet, TExportLanguage yLanguage, TWrittenRecorder* yRecorder = nullptr) {
    return {ySet, LanguageTexts(yLanguage), CutTexts(yLanguage), yRecorder};
}

} // namespace

// ---- TOneCodeNode

TOneCodeNode::~TOneCodeNode() {
    if (FItems.empty()) return;
    // Each block of children is freed once their own children are taken out of them.
    std::vector<std::vector<TOneCodeNode>> pending;
    pending.push_back(std::move(FItems));
    while (!pending.empty()) {
        std::vector<TOneCodeNode> block = std::move(pending.back());
        pending.pop_back();
        for (TOneCodeNode& node : block)
            if (!node.FItems.empty()) pending.push_back(std::move(node.FItems));
    }
}

std::unique_ptr<TOneCodeNode> TOneCodeNode::mBuildCodeNodes(TKTRoot::TKey* yKey, TCodeManagerPSet yCMPSet,
                                                            TGuidCodeList* yGuidCodeList,
                                                            TExportLanguage yExportLanguage) {
    const TPass pass = PassOf(yCMPSet, yExportLanguage);
    std::unique_ptr<TOneCodeNode> root = TCodeCutter::mRoot(yKey);
    TCodeCutter(yGuidCodeList, pass).mCutBranch(*root);
    return root;
}

void TOneCodeNode::mAllByIndexB(int ySectionIndex, TCodeManagerPSet yCMPSet, TExportLanguage yExportLanguage,
                                const QString& yPath, const QString& yFileName, QString& wSB) const {
    TShadowText text;
    const TPass pass = PassOf(yCMPSet, yExportLanguage);
    WritePass(text, const_cast<TOneCodeNode&>(*this), ySectionIndex, pass, yPath, yFileName, TCodeCutter(nullptr, pass));
    wSB = QString::fromUtf8(text.mBytes());
}

void TOneCodeNode::mFillByIndexC(int ySectionIndex, TCodeManagerPSet yCMPSet, TExportLanguage yExportLanguage,
                                 const TOneCodeNode* yOneCodeNode, QString& vSB) {
    TShadowText text;
    text.mAppend(QStringView(vSB));
    const TPass pass = PassOf(yCMPSet, yExportLanguage);
    FillBlock(text, const_cast<TOneCodeNode*>(yOneCodeNode), ySectionIndex, 0, pass, TCodeCutter(nullptr, pass));
    vSB = QString::fromUtf8(text.mBytes());
}

bool TOneCodeNode::mEnoughLinesInString(QStringView yInput, int yEnough) {
    const qsizetype feeds = yInput.count(u'\n');
    if (feeds >= yEnough) return true;
    return feeds == yEnough - 1 && feeds > 0 && !yInput.endsWith(u'\n');
}

// ---- the command

TCodeManagerCommand mParseCodeManagerCommand(const QString& yMainReference) {
    TCodeManagerCommand command;
    const QString command0 = Text(texts::kCodeManagerCommand);
    if (yMainReference.size() < 20 || !yMainReference.startsWith(command0, Qt::CaseInsensitive)) return command;
    command.fIsCommand = true;
    struct TOption {
        char16_t fChar;
        TCodeManagerPSet fSet;
    };
    static const std::vector<TOption> kPositions[4] = {
        {{u'-', {}}, {u'#', {ExportGuids}}, {u'&', {ExportGuids, ImportChangesUsingGuids}},
         {u'!', {ExportGuids, ForceNewGuids}}, {u'+', {Regions}}},
        {{u'-', {}}, {u'+', {TripleBar}}},
        {{u'-', {}}, {u'+', {GeneralComments}}, {u'^', {GeneralComments, TopDefaultForGeneralComments}},
         {u'u', {GeneralComments, AlwaysTop}}, {u'U', {GeneralComments, AlwaysTop}},
         {u'r', {GeneralComments, AlwaysSide}}, {u'R', {GeneralComments, AlwaysSide}}},
        {{u'-', {}}, {u'+', {CodeNotes}}}};
    static const char* const kErrors[4] = {texts::kFirstPositionError, texts::kSecondPositionError,
                                           texts::kThirdPositionError, texts::kFourthPositionError};
    const qsizetype at = command0.size();
    for (int p = 0; p < 4; ++p) {
        const QChar c = yMainReference[at + p];
        const auto& options = kPositions[p];
        const auto found = std::find_if(options.begin(), options.end(), [c](const TOption& o) { return o.fChar == c; });
        if (found == options.end()) command.fErrors += Text(kErrors[p]);
        else command.fOptions = command.fOptions + found->fSet;
    }
    if (yMainReference[at + 4] != u':') command.fErrors += Text(texts::kColonError);
    command.fFileName = Trim(yMainReference.mid(at + 5, yMainReference.size() - 1 - (at + 5)));
    return command;
}

bool mResolveCodeFile(TCodeManagerCommand& vCommand) {
    const QFileInfo file(vCommand.fFileName);
    const QString extension = u'.' + file.suffix().toLower();
    vCommand.fLanguage = extension == QLatin1String(texts::kPascalExtension) ? elPascal
                         : extension == QLatin1String(texts::kCSharpExtension) ? elCSharp
                                                                                : elUnknown;
    if (vCommand.fLanguage == elUnknown) return false;
    if (!QDir::isAbsolutePath(vCommand.fFileName))
        throw Exception(Format(Text(texts::kNotAnAbsoluteName), {vCommand.fFileName}));
    vCommand.fFolder = QDir::cleanPath(file.path());
    vCommand.fName = file.completeBaseName();
    vCommand.fSourceFile = Format(Text(texts::kSourceFile), {vCommand.fFolder, vCommand.fName, u'.' + file.suffix()});
    return true;
}

QString mShadowFileName(const TCodeManagerCommand& yCommand) {
    return Format(Text(LanguageTexts(yCommand.fLanguage).fShadow), {yCommand.fFolder, yCommand.fName});
}

QString mCleanPascalBlankLines(const QString& yText) {
    const QStringList lines = yText.split(kCrLf);
    QStringList kept;
    for (const qsizetype i : PascalKeptLines(lines)) kept.append(lines[i]);
    return kept.join(kCrLf);
}

namespace {

// Room for the shadow text of yKey's branch, sized before it is cut: each active key's notes
// and summary twice over, and a line with a marker.
qsizetype ShadowRoom(TKTRoot::TKey* yKey) {
    qsizetype room = 0;
    std::vector<TKTRoot::TKey*> stack{yKey};
    while (!stack.empty()) {
        TKTRoot::TKey* key = stack.back();
        stack.pop_back();
        room += 2 * (key->pNotes()->pValue().size() + key->pSummary()->pValue().size()) + kMarkerColumn + 48;
        for (int i = 0; i < key->Count(); ++i)
            if (TKTRoot::TKey* child = key->GetpItem(i); child->pNodeIsActive()->pValue()) stack.push_back(child);
    }
    return room;
}

// The Pascal shadow's lines without the blank lines its cleanup drops; their tags kept.
TShadowText CleanedPascalText(const TShadowText& yText) {
    const QByteArrayView bytes = yText.mFrom(0);
    std::vector<std::pair<qsizetype, qsizetype>> pieces; // start and end of each line, split at CR LF
    QStringList lines;
    for (qsizetype start = 0;;) {
        const qsizetype at = bytes.indexOf(kCrLfBytes, start);
        pieces.emplace_back(start, at < 0 ? bytes.size() : at);
        lines.append(QString::fromUtf8(bytes.sliced(start, pieces.back().second - start)));
        if (at < 0) break;
        start = at + 2;
    }
    TShadowText cleaned(yText.mSize(), yText.pTagged());
    qsizetype previousEnd = -1; // a line kept before: its line break joins it to the next
    for (const qsizetype i : PascalKeptLines(lines)) {
        if (previousEnd >= 0) cleaned.mAppendFrom(yText, previousEnd, 2);
        const auto [start, end] = pieces[size_t(i)];
        cleaned.mAppendFrom(yText, start, end - start);
        previousEnd = end;
    }
    return cleaned;
}

// The shadow file's bytes for the branch of yKey; recorded, without imports or notes written
// back. Given the bytes recorded from the notes as they stood, the branch is cut first (the
// imports offered): when no note was written back, those bytes are the export's.
TShadowText ShadowTextOf(TKTRoot::TKey* yKey, const TCodeManagerCommand& yCommand, TGuidCodeList* yGuidCodeList,
                         TWrittenRecorder* yRecorder = nullptr, TShadowText* yRecorded = nullptr) {
    const TPass pass = PassOf(yCommand.fOptions, yCommand.fLanguage, yRecorder);
    const std::unique_ptr<TOneCodeNode> tree = TCodeCutter::mRoot(yKey);
    TCodeCutter cutter(yGuidCodeList, pass);
    if (yRecorded) {
        cutter.mCutBranch(*tree);
        if (!cutter.pNotesWritten()) return std::move(*yRecorded);
    }
    TShadowText text(ShadowRoom(yKey), yRecorder != nullptr);
    const int passes = yCommand.fLanguage == elPascal ? 3 : 1;
    for (int index = 1; index <= passes; ++index) {
        cutter.set_pLastPass(index == passes);
        WritePass(text, *tree, index, pass, yCommand.fFolder, yCommand.fName, cutter);
    }
    return yCommand.fLanguage == elPascal ? CleanedPascalText(text) : std::move(text);
}

// What the export writes from the notes as they stand, each character with the note line it
// was written from; no note changes.
// wText: the bytes written.
TWrittenText WrittenText(TKTRoot::TKey* yKey, const TCodeManagerCommand& yCommand, TShadowText& wText) {
    TWrittenText written;
    written.fBoxOpening = LanguageTexts(yCommand.fLanguage).fBoxOpening;
    TWrittenRecorder recorder(written);
    wText = ShadowTextOf(yKey, yCommand, nullptr, &recorder);
    const TShadowText& text = wText;
    const QByteArrayView bytes = text.mFrom(0);
    written.fText = QString::fromUtf8(bytes);
    if (written.fText.size() == bytes.size()) { // ASCII: a tag per character already
        written.fFrom = wText.mTakeTags();
        written.fFrom.resize(size_t(written.fText.size()), 0);
        return written;
    }
    written.fFrom.reserve(size_t(written.fText.size()));
    for (qsizetype i = 0; i < bytes.size(); ++i) { // a character's tag is its first byte's; four bytes make two
        const uchar c = uchar(bytes[i]);
        if ((c & 0xC0) != 0x80) written.fFrom.push_back(text.pTags()[size_t(i)]);
        if (c >= 0xF0) written.fFrom.push_back(text.pTags()[size_t(i)]);
    }
    written.fFrom.resize(size_t(written.fText.size()), 0);
    return written;
}

// The GUIDs of the dividers in the branch's inactive nodes: the export leaves those nodes
// out, and the markers that an earlier export wrote for them still have their divider.
QSet<QUuid> InactiveDividerGuids(TKTRoot::TKey* yKey) {
    QSet<QUuid> guids;
    std::vector<std::pair<TKTRoot::TKey*, bool>> stack{{yKey, true}};
    while (!stack.empty()) {
        const auto [key, active] = stack.back();
        stack.pop_back();
        if (!active) {
            TMainSectionList sections;
            QString unused;
            try {
                sections.mBuildSectionsM(rtf::PlainText(key->pNotes()->pValue()), {}, nullptr, QString(), unused);
            } catch (const Exception&) {
                // a token that holds no GUID: the sections before it count
            }
            for (int m = 0; m < sections.mCount(); ++m)
                for (int i = 0; i < sections.mItem(m)->mCount(); ++i)
                    if (const QUuid& guid = sections.mItem(m)->mItem(i)->pGuid(); !guid.isNull()) guids.insert(guid);
        }
        for (int i = 0; i < key->Count(); ++i)
            stack.emplace_back(key->GetpItem(i), active && key->GetpItem(i)->pNodeIsActive()->pValue());
    }
    return guids;
}

} // namespace

QString mShadowText(TKTRoot::TKey* yKey, const TCodeManagerCommand& yCommand, TGuidCodeList* yGuidCodeList) {
    return QString::fromUtf8(ShadowTextOf(yKey, yCommand, yGuidCodeList).mBytes());
}

void mExportTheCodeBranch(TKTRoot::TKey* yKey, const TCodeManagerCommand& yCommand,
                          TCodeImportQuestions* yQuestions) {
    if (!yKey || yCommand.fLanguage == elUnknown) return;
    std::unique_ptr<TGuidCodeList> list;
    TShadowText recorded;
    if (yCommand.fOptions.Contains(ImportChangesUsingGuids)) {
        list = std::make_unique<TGuidCodeList>();
        list->set_pQuestions(yQuestions);
        list->mLoadFromFile(yCommand.fSourceFile);
        list->mSetWritten(WrittenText(yKey, yCommand, recorded));
        list->mCountAsPlaced(InactiveDividerGuids(yKey));
    }
    const QString shadow = mShadowFileName(yCommand);
    const TShadowText text = ShadowTextOf(yKey, yCommand, list.get(), nullptr, list ? &recorded : nullptr);
    if (list) list->mReportUnplacedMarkers();
    const QString error = mReplaceFile(shadow, text.mBytes());
    if (!error.isEmpty()) throw Exception(Format(Text(texts::kCannotWriteShadow), {shadow, error}));
}

QString mReplaceFile(const QString& yFileName, const QByteArray& yData) {
    if (DocumentFiles().IsReadOnly(yFileName)) return Text(texts::kShadowIsReadOnly);
    return TVRNManager::mSaveXMLTextWithOptions(yData, yFileName, true, true);
}

} // namespace quill
