#include "mainwindow/code_manager/code_sections.h"

#include "mainwindow/code_manager/code_manager_texts.h"
#include "mainwindow/code_manager/guid_code_list.h"
#include "platform/core/exceptions.h"
#include "platform/core/trim.h"
#include "platform/core/format.h"

#include <algorithm>
#include <bit>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory_resource>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quill {

namespace {


QUuid SystemGuid() { return QUuid::createUuid(); }
TGuidMaker gGuidMaker = &SystemGuid;

bool IsClosingPair(QStringView yLine, qsizetype yAt) {
    if (yAt + 2 > yLine.size() || yLine[yAt] != u'}') return false;
    return yLine[yAt + 1] == u']' || yLine[yAt + 1] == u'~';
}

int LeadingBlanks(QStringView yText, bool yControlToo) {
    int n = 0;
    while (n < yText.size() && (yText[n] == u' ' || (yControlToo && yText[n].unicode() < 32))) ++n;
    return n;
}

} // namespace

TGuidMaker SetCodeGuidMaker(TGuidMaker yMaker) {
    TGuidMaker previous = gGuidMaker;
    gGuidMaker = yMaker ? yMaker : &SystemGuid;
    return previous;
}

QUuid mNewCodeGuid() {
    const QUuid guid = gGuidMaker();
    if (guid.isNull()) throw Exception(Text(texts::kCouldNotCreateGuid));
    return guid;
}

namespace {

// The GUID's sixteen bytes in the order of its text.
std::array<unsigned char, 16> GuidBytes(const QUuid& yGuid) {
    std::array<unsigned char, 16> raw;
    for (int i = 0; i < 4; ++i) raw[size_t(i)] = (yGuid.data1 >> (24 - 8 * i)) & 0xFF;
    raw[4] = yGuid.data2 >> 8, raw[5] = yGuid.data2 & 0xFF, raw[6] = yGuid.data3 >> 8, raw[7] = yGuid.data3 & 0xFF;
    std::memcpy(raw.data() + 8, yGuid.data4, 8);
    return raw;
}

// The 32 upper-case hexadecimal digits of the bytes, in their groups of 8-4-4-4-12 after wText.
void WriteGuidDigits(const std::array<unsigned char, 16>& yRaw, char16_t* wText) {
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(yRaw.data()));
    const __m128i low = _mm_set1_epi8(0x0F);
    const __m128i high = _mm_and_si128(_mm_srli_epi16(bytes, 4), low), lowNibbles = _mm_and_si128(bytes, low);
    // A nibble n as its digit: '0' + n, 7 more from 10 on.
    const auto digits = [](__m128i yNibbles) {
        const __m128i letters = _mm_and_si128(_mm_cmpgt_epi8(yNibbles, _mm_set1_epi8(9)), _mm_set1_epi8(7));
        return _mm_add_epi8(_mm_add_epi8(yNibbles, _mm_set1_epi8('0')), letters);
    };
    const __m128i first = digits(_mm_unpacklo_epi8(high, lowNibbles)), second = digits(_mm_unpackhi_epi8(high, lowNibbles));
    const __m128i zero = _mm_setzero_si128();
    const __m128i d[4] = {_mm_unpacklo_epi8(first, zero), _mm_unpackhi_epi8(first, zero), _mm_unpacklo_epi8(second, zero),
                          _mm_unpackhi_epi8(second, zero)};
    const auto at = [wText](int yIndex) { return reinterpret_cast<__m128i*>(wText + yIndex); };
    _mm_storeu_si128(at(1), d[0]);
    _mm_storel_epi64(at(10), d[1]);
    _mm_storel_epi64(at(15), _mm_srli_si128(d[1], 8));
    _mm_storel_epi64(at(20), d[2]);
    _mm_storel_epi64(at(25), _mm_srli_si128(d[2], 8));
    _mm_storeu_si128(at(29), d[3]);
#else
    static constexpr int kAt[16] = {1, 3, 5, 7, 10, 12, 15, 17, 20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 16; ++i) {
        wText[kAt[i]] = u"0123456789ABCDEF"[yRaw[size_t(i)] >> 4];
        wText[kAt[i] + 1] = u"0123456789ABCDEF"[yRaw[size_t(i)] & 15];
    }
#endif
}

} // namespace

void mWriteCodeGuidText(const QUuid& yGuid, char16_t* wText) {
    WriteGuidDigits(GuidBytes(yGuid), wText);
    wText[0] = u'{';
    wText[9] = wText[14] = wText[19] = wText[24] = u'-';
    wText[37] = u'}';
}

QString mCodeGuidText(const QUuid& yGuid) {
    QString text(kGuidTextLength, Qt::Uninitialized);
    mWriteCodeGuidText(yGuid, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

namespace {

// The first yChar at or after yFrom, -1 for none: a plain search, as a divider is short.
qsizetype FindInDivider(QStringView yLine, char16_t yChar, qsizetype yFrom) {
    for (qsizetype at = yFrom; at < yLine.size(); ++at)
        if (yLine[at] == yChar) return at;
    return -1;
}

// Calls yVisit with each token's position ("[{" tokens first) until it returns true.
template <class TVisit>
bool VisitGuidTokens(QStringView yLine, TVisit yVisit) {
    for (const char16_t opening : {u'[', u'~'})
        for (qsizetype brace = FindInDivider(yLine, u'{', 1); brace >= 0; brace = FindInDivider(yLine, u'{', brace + 1))
            if (yLine[brace - 1] == opening && IsClosingPair(yLine, brace - 1 + kGuidTextLength) && yVisit(brace - 1))
                return true;
    return false;
}

} // namespace

std::vector<qsizetype> mGuidTokens(QStringView yLine) {
    std::vector<qsizetype> tokens;
    VisitGuidTokens(yLine, [&tokens](qsizetype yAt) {
        tokens.push_back(yAt);
        return false;
    });
    return tokens;
}

qsizetype mFindGuidToken(QStringView yLine) {
    qsizetype first = -1;
    VisitGuidTokens(yLine, [&first](qsizetype yAt) {
        first = yAt;
        return true;
    });
    return first;
}

QUuid mGuidOfLine(QStringView yLine) {
    QUuid guid;
    VisitGuidTokens(yLine, [&](qsizetype yAt) {
        guid = mGuidFromText(yLine.mid(yAt + 1, kGuidTextLength));
        return !guid.isNull();
    });
    return guid;
}

QString mRemoveGuidToken(QString yLine) {
    for (bool removed = true; removed;) {
        removed = false;
        for (const qsizetype p : mGuidTokens(yLine)) {
            QUuid guid;
            try {
                guid = mGuidFromText(yLine.mid(p + 1, kGuidTextLength));
            } catch (const Exception&) {
                continue; // text of a token's length that holds no GUID stays
            }
            yLine.remove(p, kGuidTokenLength);
            if (!guid.isNull()) return yLine;
            removed = true;
            break;
        }
    }
    return yLine;
}

namespace {

// The value of each ASCII character as a hexadecimal digit, -1 for none.
constexpr std::array<std::int8_t, 128> kHexDigits = [] {
    std::array<std::int8_t, 128> digits{};
    for (int c = 0; c < 128; ++c)
        digits[size_t(c)] = std::int8_t(c >= '0' && c <= '9'   ? c - '0'
                                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                               : -1);
    return digits;
}();

// The hexadecimal digits at yPositions, sixteen of them; false for any other character.
bool ReadHex(const QChar* yText, const std::array<std::uint8_t, 16>& yPositions, quint64& wValue) {
    quint64 value = 0;
    int wrong = 0; // negative after any character that is no digit
    for (const std::uint8_t at : yPositions) {
        const char16_t c = yText[at].unicode();
        const int digit = c < 128 ? kHexDigits[c] : -1;
        wrong |= digit;
        value = value << 4 | quint64(digit & 0xF);
    }
    wValue = value;
    return wrong >= 0;
}

// The GUID of the registry form "{8-4-4-4-12}" in digits of either case; false for any
// other text.
bool ReadRegistryGuid(QStringView yText, QUuid& wGuid) {
    if (yText.size() != kGuidTextLength || yText.front() != u'{' || yText.back() != u'}') return false;
    for (const qsizetype dash : {9, 14, 19, 24})
        if (yText[dash] != u'-') return false;
    // data1, data2 and data3; then data4
    static constexpr std::array<std::uint8_t, 16> kHigh{1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 15, 16, 17, 18};
    static constexpr std::array<std::uint8_t, 16> kLow{20, 21, 22, 23, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};
    quint64 high, low;
    if (!ReadHex(yText.data(), kHigh, high) || !ReadHex(yText.data(), kLow, low)) return false;
    const auto byte = [low](int yIndex) { return uchar(low >> (8 * (7 - yIndex))); };
    wGuid = QUuid(uint(high >> 32), ushort(high >> 16), ushort(high), byte(0), byte(1), byte(2), byte(3), byte(4),
                  byte(5), byte(6), byte(7));
    return true;
}

} // namespace

QUuid mGuidFromText(QStringView yText) {
    if (QUuid read; ReadRegistryGuid(yText, read)) return read; // the all-zero one reads as null
    if (yText == QLatin1String(texts::kZeroGuid)) return {};
    const QUuid guid = QUuid::fromString(yText);
    if (guid.isNull() || yText.size() != kGuidTextLength || yText.front() != u'{')
        throw Exception(Format(Text(texts::kNotAValidGuid), {yText.toString()}));
    return guid;
}

namespace {

// The start of the line that holds yAt, not before yFrom.
qsizetype LineStart(QStringView yText, qsizetype yFrom, qsizetype yAt) {
    while (yAt > yFrom && yText[yAt - 1] != u'\n') --yAt;
    return yAt;
}

// A divider line found: where its marker and its line begin.
struct TDividerAt {
    qsizetype fMarker = -1;
    qsizetype fLine = -1;
};

// Finds the first "yMarker CR LF" at or after yFrom and the start of its line (not before
// yFrom), taken from the line feed seen last where the search saw one.
class TDividerSearch {
public:
    TDividerSearch(QStringView yText, QStringView yMarker) : FText(yText), FMarker(yMarker) {}

    // The line feeds found sixteen characters at a time where SSE2 is there.
    TDividerAt mFind(qsizetype yFrom) {
        FFrom = yFrom;
        FLastFeed = -1;
        qsizetype feed = yFrom + FMarker.size() + 1;
#if defined(__SSE2__)
        const auto* chars = reinterpret_cast<const char16_t*>(FText.data());
        const auto load = [chars](qsizetype yAt) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + yAt)); };
        const __m128i lf = _mm_set1_epi16('\n');
        for (; feed + 16 <= FText.size(); feed += 16) {
            const __m128i low = _mm_cmpeq_epi16(load(feed), lf), high = _mm_cmpeq_epi16(load(feed + 8), lf);
            for (unsigned mask = unsigned(_mm_movemask_epi8(_mm_packs_epi16(low, high))); mask != 0; mask &= mask - 1)
                if (const qsizetype f = feed + std::countr_zero(mask); mEndsDivider(f)) return mFound(f);
        }
#endif
        for (; feed < FText.size(); ++feed)
            if (FText[feed] == u'\n' && mEndsDivider(feed)) return mFound(feed);
        return {};
    }

private:
    // Whether the line feed at yFeed ends a divider; notes it as seen when not.
    bool mEndsDivider(qsizetype yFeed) {
        if (FText[yFeed - 1] == u'\r' &&
            (FMarker.isEmpty() || (FText[yFeed - 2] == FMarker.back() &&
                                   FText.sliced(yFeed - 1 - FMarker.size(), FMarker.size()) == FMarker)))
            return true;
        FLastFeed = yFeed;
        return false;
    }
    TDividerAt mFound(qsizetype yFeed) const {
        const qsizetype marker = yFeed - 1 - FMarker.size();
        // A line feed in the marker itself is not its line's start.
        const bool seen = FLastFeed >= 0 && FLastFeed < marker;
        return {marker, seen ? FLastFeed + 1 : LineStart(FText, FFrom, marker)};
    }

    QStringView FText;
    QStringView FMarker;
    qsizetype FFrom = 0;
    qsizetype FLastFeed = -1;
};

// mCutAtDividers into a vector of any allocator.
template <class TPieces>
void CutAtDividers(QStringView yText, QStringView yMarker, int yMaxDividers, TPieces& pieces) {
    QStringView divider;
    qsizetype from = 0;
    TDividerSearch search(yText, yMarker);
    for (int found = 0; found != yMaxDividers; ++found) {
        const TDividerAt at = search.mFind(from);
        if (at.fMarker < 0) break;
        const qsizetype lineStart = at.fLine;
        const qsizetype lineEnd = at.fMarker + yMarker.size();
        pieces.push_back({divider, yText.mid(from, lineStart - from)});
        divider = yText.mid(lineStart, lineEnd - lineStart);
        from = lineEnd + 2;
    }
    pieces.push_back({divider, yText.mid(from)});
}

// The pieces of a text, kept on the stack while they are few.
class TPieces {
public:
    TPieces(QStringView yText, QStringView yMarker) { CutAtDividers(yText, yMarker, -1, FPieces); }
    auto begin() const { return FPieces.begin(); }
    auto end() const { return FPieces.end(); }
    size_t size() const { return FPieces.size(); }

private:
    std::array<std::byte, 1024> FBuffer;
    std::pmr::monotonic_buffer_resource FArena{FBuffer.data(), FBuffer.size()};
    std::pmr::vector<TDividedPiece> FPieces{&FArena};
};

} // namespace

std::vector<TDividedPiece> mCutAtDividers(QStringView yText, QStringView yMarker, int yMaxDividers) {
    std::vector<TDividedPiece> pieces;
    CutAtDividers(yText, yMarker, yMaxDividers, pieces);
    return pieces;
}

namespace {

bool IsAscii(QStringView yText) {
    for (const QChar c : yText)
        if (c.unicode() >= 0x80) return false;
    return true;
}

char16_t AsciiLower(char16_t y) { return y >= u'A' && y <= u'Z' ? char16_t(y + 32) : y; }

// The tokens of a divider, searched in its trimmed form lower-cased: an ASCII divider
// case-blind in place, any other in a lower-cased copy whose positions are then taken in
// the trimmed divider (lower-casing may lengthen it).
class TDividerTokens {
public:
    explicit TDividerTokens(QStringView yDividerLine) : FTrimmed(Trim(yDividerLine)) {
        if (!IsAscii(FTrimmed)) FLower = FTrimmed.toString().toLower();
    }
    // The position of a lower-case token, -1 for none.
    qsizetype mFind(QLatin1String yToken) const {
        if (!FLower.isNull()) return FLower.indexOf(yToken);
        const char16_t first = yToken.front().unicode();
        for (qsizetype at = FindInDivider(FTrimmed, first, 0); at >= 0 && at + yToken.size() <= FTrimmed.size();
             at = FindInDivider(FTrimmed, first, at + 1))
            if (mMatchesAt(at, yToken)) return at;
        return -1;
    }
    // The text after the token up to the next "]".
    QStringView mValue(const char* yToken) const {
        const QLatin1String token(yToken);
        const qsizetype at = mFind(token);
        if (at < 0) return {};
        const qsizetype start = at + token.size();
        const qsizetype close = FindInDivider(FTrimmed, u']', start);
        if (close <= start) return {};
        return FTrimmed.mid(start, close - start);
    }

private:
    bool mMatchesAt(qsizetype yAt, QLatin1String yToken) const {
        for (qsizetype i = 1; i < yToken.size(); ++i)
            if (AsciiLower(FTrimmed[yAt + i].unicode()) != char16_t(yToken[i].unicode())) return false;
        return true;
    }
    QStringView FTrimmed;
    QString FLower;
};

// Whether a divider holds a short token: each place of its first character (found eight
// at a time where SSE2 is there) compared.
bool HoldsToken(QStringView yLine, QStringView yToken) {
    const qsizetype last = yLine.size() - yToken.size();
    const auto holdsAt = [&](qsizetype yAt) { return yAt <= last && yLine.sliced(yAt, yToken.size()) == yToken; };
    qsizetype at = 0;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi16(short(yToken.front().unicode()));
    for (; at + 8 <= yLine.size(); at += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(yLine.data() + at));
        for (unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(eight, first))); mask != 0;) {
            const int bit = std::countr_zero(mask); // two bits a character
            mask &= ~(3u << bit);
            if (holdsAt(at + bit / 2)) return true;
        }
    }
#endif
    for (; at <= last; ++at)
        if (yLine[at] == yToken.front() && holdsAt(at)) return true;
    return false;
}

// The inherited path (shared) without a name, else with the name after a point.
QString ClassPath(const QString& yInherited, QStringView yName) {
    if (yName.isEmpty()) return yInherited;
    if (yInherited.isEmpty()) return yName.toString();
    QString path(yInherited.size() + 1 + yName.size(), Qt::Uninitialized);
    QChar* out = std::copy(yInherited.cbegin(), yInherited.cend(), path.data());
    *out++ = u'.';
    std::copy(yName.cbegin(), yName.cend(), out);
    return path;
}

} // namespace

QString mDividerTokenValue(const QString& yDividerLine, const char* yToken) {
    return TDividerTokens(yDividerLine).mValue(yToken).toString();
}

// ---- TOneMinorSection

TOneMinorSection::TOneMinorSection(const QString& yDividerLine, const QString& yContents, TCodeManagerPSet yCMPSet)
    : FOwnDividerLine(yDividerLine), FOwnContents(yContents) {
    mInit(FOwnDividerLine, FOwnContents, yCMPSet);
}

TOneMinorSection::TOneMinorSection(TViews, QStringView yDividerLine, QStringView yContents, TCodeManagerPSet yCMPSet) {
    mInit(yDividerLine, yContents, yCMPSet);
}

void TOneMinorSection::mInit(QStringView yDividerLine, QStringView yContents, TCodeManagerPSet yCMPSet) {
    static const QString kBeside = Text(texts::kBesideToken), kOnTop = Text(texts::kOnTopToken);
    static const QString kMain = Text(texts::kMainDivider), kMinor = Text(texts::kMinorDivider);
    FGuid = mGuidOfLine(yDividerLine);
    FDividerLine = yDividerLine;
    FOffset = LeadingBlanks(yDividerLine, true);
    FContents = yContents;
    if (yCMPSet.Contains(AlwaysTop)) FCommentsOnlyOnTop = true;
    else if (yCMPSet.Contains(AlwaysSide)) FCommentsOnlyOnTop = false;
    else if (yCMPSet.Contains(TopDefaultForGeneralComments))
        FCommentsOnlyOnTop = !HoldsToken(yDividerLine, kBeside);
    else FCommentsOnlyOnTop = HoldsToken(yDividerLine, kOnTop);
    if (yCMPSet.Contains(ExportGuids) && !yDividerLine.isEmpty() && (FGuid.isNull() || yCMPSet.Contains(ForceNewGuids))) {
        const QUuid guid = mNewCodeGuid();
        set_pDividerLine(mInsertNewGuid(yDividerLine.toString(), kMain, kMinor, guid));
        FGuid = guid;
    }
}

void TOneMinorSection::set_pDividerLine(const QString& y) {
    if (y == FDividerLine) return;
    FGuid = mGuidOfLine(y);
    FOwnDividerLine = y;
    FDividerLine = FOwnDividerLine;
    FOffset = LeadingBlanks(y, true);
}

void TOneMinorSection::set_pContents(const QString& y) {
    FOwnContents = y;
    FContents = FOwnContents;
}

QString TOneMinorSection::mInsertNewGuid(const QString& yLine, const QString& yMarkerA, const QString& yMarkerB,
                                         const QUuid& yNewGuid) {
    QString line = mRemoveGuidToken(yLine);
    qsizetype at = line.indexOf(yMarkerA);
    if (at < 0) at = line.indexOf(yMarkerB);
    if (at < 0) at = 0;
    return line.insert(at, Format(Text(texts::kGuidToken), {mCodeGuidText(yNewGuid)}));
}

std::array<QStringView, 3> TOneMinorSection::mParts() const {
    static const QString kLineBreak = Text(texts::kCodeLineBreak);
    return {FDividerLine, FDividerLine.isEmpty() ? QStringView() : QStringView(kLineBreak), FContents};
}

void TOneMinorSection::mAppendTo(QString& wText) const {
    for (const QStringView part : mParts()) wText += part;
}

QString TOneMinorSection::mAsString() const {
    QString text;
    mAppendTo(text);
    return text;
}

// ---- TOneMainSection

int TOneMainSection::mOffset() const { return FFirst ? FFirst->pOffset() : 0; }

int TOneMainSection::mFirstLineIndent() const {
    return FFirst ? LeadingBlanks(FFirst->pContents(), false) : 0;
}

bool TOneMainSection::mHasContents() const {
    for (int i = 0; i < mCount(); ++i)
        if (!mItem(i)->pContents().isEmpty()) return true;
    return false;
}

void TOneMainSection::mAddContents(QStringView yDividerLine, QStringView yContents, TCodeManagerPSet yCMPSet,
                                   TGuidCodeList* yGuidCodeList) {
    const bool imports = yGuidCodeList && yCMPSet.Contains(ExportGuids) && yGuidCodeList->mCount() > 0;
    static const QString kMinor = Text(texts::kMinorDivider);
    const TPieces pieces(yContents, kMinor);
    if (FFirst || pieces.size() > 1) FMore.reserve(FMore.size() + pieces.size() - (FFirst ? 0 : 1));
    for (const TDividedPiece& piece : pieces) {
        TOneMinorSection& section =
            FFirst ? FMore.emplace_back(TOneMinorSection::TViews(), piece.fDivider, piece.fContents, yCMPSet)
                   : FFirst.emplace(TOneMinorSection::TViews(), yDividerLine, piece.fContents, yCMPSet);
        if (imports) yGuidCodeList->mOfferImport(section);
    }
}

void TOneMainSection::mAppendTo(QString& wText) const {
    for (int i = 0; i < mCount(); ++i) mItem(i)->mAppendTo(wText);
}

QString TOneMainSection::mAsString() const {
    QString text;
    mAppendTo(text);
    return text;
}

// ---- TMainSectionList

TOneMainSection* TMainSectionList::mSection(int yIndex) const {
    return yIndex >= 0 && yIndex < mCount() ? mItem(yIndex) : nullptr;
}

void TMainSectionList::mBuildSectionsM(const QString& yAllLines, TCodeManagerPSet yCMPSet,
                                       TGuidCodeList* yGuidCodeList, const QString& yInheritedClassname,
                                       QString& wNewClassName) {
    wNewClassName = yInheritedClassname;
    static const QString kMain = Text(texts::kMainDivider);
    const QString& text = mKeepText(yAllLines);
    const TPieces pieces(text, kMain);
    FItems.reserve(FItems.size() + pieces.size());
    for (const TDividedPiece& piece : pieces) {
        const TDividerTokens tokens(piece.fDivider);
        TOneMainSection& section = FItems.emplace_back();
        section.set_pFullClassName(ClassPath(yInheritedClassname, TrimRight(tokens.mValue(texts::kClassToken))));
        section.set_pRegion(tokens.mValue(texts::kRegionToken).toString());
        section.set_pIsNotes(tokens.mFind(QLatin1String(texts::kNotesToken)) >= 0);
        section.mAddContents(piece.fDivider, piece.fContents, yCMPSet, yGuidCodeList);
        wNewClassName = section.pFullClassName();
    }
}

const QString& TMainSectionList::mKeepText(const QString& yText) {
    // Characters of a raw-data string belong to the caller: they are copied.
    const QString kept = yText.data_ptr().isMutable() ? yText : QString(yText.constData(), yText.size());
    if (FItems.empty()) return FText = kept;
    return FMoreTexts.emplace_back(kept);
}

QString TMainSectionList::mParse(const QString& yPreviousDivider, const QString& zEndOfLineDivider,
                                 QString& vAllLines, QString& wCurrentContents) {
    const std::vector<TDividedPiece> pieces = mCutAtDividers(vAllLines, zEndOfLineDivider, 1);
    wCurrentContents = pieces.front().fContents.toString();
    if (pieces.size() == 1) {
        vAllLines.clear();
        return {};
    }
    const QString divider = pieces[1].fDivider.toString();
    const qsizetype rest = pieces[1].fDivider.data() - vAllLines.constData() + divider.size() + 2;
    vAllLines.remove(0, rest);
    return divider;
}

qsizetype TMainSectionList::mLastPos(const QString& ySubString, const QString& yMainString) {
    return yMainString.lastIndexOf(ySubString);
}

QString TMainSectionList::mAsString() const {
    QString text;
    for (const auto& item : FItems) item.mAppendTo(text);
    return text;
}

bool TMainSectionList::mJoinsTo(QStringView yText) const {
    qsizetype at = 0;
    for (const auto& main : FItems) {
        for (int i = 0; i < main.mCount(); ++i) {
            for (const QStringView part : main.mItem(i)->mParts()) {
                if (yText.mid(at, part.size()) != part) return false;
                at += part.size();
            }
        }
    }
    return at == yText.size();
}

} // namespace quill
