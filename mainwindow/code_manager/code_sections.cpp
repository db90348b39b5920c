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
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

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
void WriteGuidDigitsPlain(const std::array<unsigned char, 16>& yRaw, char16_t* wText) {
    static constexpr int kAt[16] = {1, 3, 5, 7, 10, 12, 15, 17, 20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 16; ++i) {
        wText[kAt[i]] = u"0123456789ABCDEF"[yRaw[size_t(i)] >> 4];
        wText[kAt[i] + 1] = u"0123456789ABCDEF"[yRaw[size_t(i)] & 15];
    }
}

// The same sixteen digits at a time where SSE2 is there.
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
    WriteGuidDigitsPlain(yRaw, wText);
#endif
}

// The braces and dashes around the digits.
void WriteGuidFrame(char16_t* wText) {
    wText[0] = u'{';
    wText[9] = wText[14] = wText[19] = wText[24] = u'-';
    wText[37] = u'}';
}

} // namespace

void mWriteCodeGuidText(const QUuid& yGuid, char16_t* wText) {
    WriteGuidDigits(GuidBytes(yGuid), wText);
    WriteGuidFrame(wText);
}

void mWriteCodeGuidTextPlain(const QUuid& yGuid, char16_t* wText) {
    WriteGuidDigitsPlain(GuidBytes(yGuid), wText);
    WriteGuidFrame(wText);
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

// Calls yAt, in order, with each place of yChar (a character taken with the bits of yFold
// set) until it returns true; whether one did. Eight at a time where SSE2 is there, the
// last eight read again from the end.
template <class TAt>
bool ForEachOf(QStringView yLine, char16_t yChar, char16_t yFold, TAt yAt) {
    qsizetype at = 0;
#if defined(__SSE2__)
    if (yLine.size() >= 8) {
        const auto* chars = reinterpret_cast<const char16_t*>(yLine.data());
        const __m128i wanted = _mm_set1_epi16(short(yChar)), fold = _mm_set1_epi16(short(yFold));
        // Two bits a place.
        const auto visit = [&](qsizetype yBlock, unsigned yMask) {
            for (; yMask != 0; yMask &= yMask - 1, yMask &= yMask - 1)
                if (yAt(yBlock + std::countr_zero(yMask) / 2)) return true;
            return false;
        };
        const auto places = [&](qsizetype yBlock) {
            const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + yBlock));
            return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_or_si128(eight, fold), wanted)));
        };
        for (; at + 8 <= yLine.size(); at += 8)
            if (visit(at, places(at))) return true;
        const qsizetype last = yLine.size() - 8;
        return at < yLine.size() && visit(last, places(last) & (~0u << (2 * (at - last))));
    }
#endif
    for (; at < yLine.size(); ++at)
        if ((yLine[at].unicode() | yFold) == yChar && yAt(at)) return true;
    return false;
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

// The GUID of the sixteen bytes, data1 first, each field's high byte first.
QUuid GuidOfBytes(const unsigned char* yRaw) {
    const auto byte = [yRaw](int yIndex) { return uint(yRaw[yIndex]); };
    return QUuid(byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3), ushort(byte(4) << 8 | byte(5)),
                 ushort(byte(6) << 8 | byte(7)), yRaw[8], yRaw[9], yRaw[10], yRaw[11], yRaw[12], yRaw[13], yRaw[14],
                 yRaw[15]);
}

// The braces and dashes of the registry form "{8-4-4-4-12}" of 38 characters.
bool HasRegistryFrame(QStringView yText) {
    return yText.size() == kGuidTextLength && yText[0] == u'{' && yText[9] == u'-' && yText[14] == u'-' &&
           yText[19] == u'-' && yText[24] == u'-' && yText[37] == u'}';
}

#if defined(__SSE2__)
// The 32 digits of a registry form as 16 bytes, each pair of them one byte: false for any
// character that is no digit.
bool ReadDigitsWide(const char16_t* yText, unsigned char* wRaw) {
    const auto eight = [yText](int yAt) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(yText + yAt)); };
    const auto four = [yText](int yAt) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(yText + yAt)); };
    // Narrowed with saturation, no character past ASCII becomes a digit.
    const __m128i digits[2] = {_mm_packus_epi16(eight(1), _mm_unpacklo_epi64(four(10), four(15))),
                               _mm_packus_epi16(_mm_unpacklo_epi64(four(20), four(25)), eight(29))};
    const auto within = [](__m128i y, char yFirst, char yLast) {
        return _mm_and_si128(_mm_cmpgt_epi8(y, _mm_set1_epi8(char(yFirst - 1))), _mm_cmplt_epi8(y, _mm_set1_epi8(char(yLast + 1))));
    };
    __m128i wrong = _mm_setzero_si128(), pairs[2];
    for (int i = 0; i < 2; ++i) {
        const __m128i letter = within(_mm_or_si128(digits[i], _mm_set1_epi8(0x20)), 'a', 'f');
        wrong = _mm_or_si128(wrong, _mm_andnot_si128(_mm_or_si128(letter, within(digits[i], '0', '9')), _mm_set1_epi8(-1)));
        const __m128i values = _mm_add_epi8(_mm_and_si128(digits[i], _mm_set1_epi8(0x0F)), _mm_and_si128(letter, _mm_set1_epi8(9)));
        // Each 16-bit lane holds a pair, its first digit in the low byte.
        pairs[i] = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(values, _mm_set1_epi16(0xFF)), 4), _mm_srli_epi16(values, 8));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(wRaw), _mm_packus_epi16(pairs[0], pairs[1]));
    return _mm_movemask_epi8(wrong) == 0;
}
#endif

} // namespace

bool mReadRegistryGuidPlain(QStringView yText, QUuid& wGuid) {
    if (!HasRegistryFrame(yText)) return false;
    // data1, data2 and data3; then data4
    static constexpr std::array<std::uint8_t, 16> kHigh{1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 15, 16, 17, 18};
    static constexpr std::array<std::uint8_t, 16> kLow{20, 21, 22, 23, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};
    quint64 high, low;
    if (!ReadHex(yText.data(), kHigh, high) || !ReadHex(yText.data(), kLow, low)) return false;
    unsigned char raw[16];
    for (int i = 0; i < 8; ++i) raw[i] = uchar(high >> (8 * (7 - i))), raw[8 + i] = uchar(low >> (8 * (7 - i)));
    wGuid = GuidOfBytes(raw);
    return true;
}

bool mReadRegistryGuid(QStringView yText, QUuid& wGuid) {
#if defined(__SSE2__)
    if (!HasRegistryFrame(yText)) return false;
    unsigned char raw[16];
    if (!ReadDigitsWide(reinterpret_cast<const char16_t*>(yText.data()), raw)) return false;
    wGuid = GuidOfBytes(raw);
    return true;
#else
    return mReadRegistryGuidPlain(yText, wGuid);
#endif
}

QUuid mGuidFromText(QStringView yText) {
    if (QUuid read; mReadRegistryGuid(yText, read)) return read; // the all-zero one reads as null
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

// Finds the divider lines of a text in one pass: each line feed after a CR and a marker
// that starts at or after the end of the divider before (the first marker tried first),
// its line's start taken from the line feed seen last. A line feed in a marker itself is
// not its line's start; with two markers neither may hold one.
class TDividerScan {
public:
    TDividerScan(QStringView yText, QStringView yFirst, QStringView ySecond = {})
        : FText(yText), FMarkers{yFirst, ySecond}, FCount(ySecond.isNull() ? 1 : 2),
          FShortest(FCount == 1 ? yFirst.size() : std::min(yFirst.size(), ySecond.size())) {}

    // Calls yFound(line start, marker start, marker index) for each divider in order until
    // it returns false. The line feeds are found sixteen characters at a time where SSE2 is
    // there, the last sixteen read again from the end.
    template <class TFound>
    void mRun(TFound yFound) {
        qsizetype feed = 0;
#if defined(__SSE2__)
        if (FText.size() >= 16) {
            const auto* chars = reinterpret_cast<const char16_t*>(FText.data());
            const auto load = [chars](qsizetype yAt) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + yAt)); };
            const __m128i lf = _mm_set1_epi16('\n');
            const auto feeds = [&](qsizetype yAt) {
                const __m128i low = _mm_cmpeq_epi16(load(yAt), lf), high = _mm_cmpeq_epi16(load(yAt + 8), lf);
                return unsigned(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
            };
            const auto visit = [&](qsizetype yAt, unsigned yMask) {
                for (; yMask != 0; yMask &= yMask - 1)
                    if (!mAtFeed(yAt + std::countr_zero(yMask), yFound)) return false;
                return true;
            };
            for (; feed + 16 <= FText.size(); feed += 16)
                if (!visit(feed, feeds(feed))) return;
            // The last sixteen read again, those seen dropped.
            if (const qsizetype last = FText.size() - 16; feed < FText.size()) visit(last, feeds(last) & (~0u << (feed - last)));
            return;
        }
#endif
        for (; feed < FText.size(); ++feed)
            if (FText[feed] == u'\n' && !mAtFeed(feed, yFound)) return;
    }

private:
    template <class TFound>
    bool mAtFeed(qsizetype yFeed, TFound& yFound) {
        const int which = mMarkerBefore(yFeed);
        if (which < 0) {
            FLastFeed = yFeed;
            return true;
        }
        const qsizetype marker = yFeed - 1 - FMarkers[which].size();
        const qsizetype line = FLastFeed < marker ? FLastFeed + 1 : LineStart(FText, FFrom, marker);
        FFrom = yFeed + 1;
        FLastFeed = yFeed;
        return yFound(line, marker, which);
    }
    // The marker that ends at the CR before yFeed, -1 for none.
    int mMarkerBefore(qsizetype yFeed) const {
        if (yFeed - 1 - FShortest < FFrom || FText[yFeed - 1] != u'\r') return -1;
        // Most lines end in a character that ends no marker.
        if (FShortest > 0 && FText[yFeed - 2] != FMarkers[0].back() && FText[yFeed - 2] != FMarkers[FCount - 1].back())
            return -1;
        for (int i = 0; i < FCount; ++i)
            if (mEndsAt(yFeed - 1, FMarkers[i])) return i;
        return -1;
    }
    bool mEndsAt(qsizetype yEnd, QStringView yMarker) const {
        const qsizetype at = yEnd - yMarker.size();
        if (at < FFrom) return false;
        for (qsizetype i = yMarker.size(); i-- > 0;)
            if (FText[at + i] != yMarker[i]) return false;
        return true;
    }

    QStringView FText;
    QStringView FMarkers[2];
    int FCount;
    qsizetype FShortest;
    qsizetype FFrom = 0;
    qsizetype FLastFeed = -1;
};

// Up to kInPlace items held in place, any more in a vector.
template <class T, size_t kInPlace>
class TInPlaceVector {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    TInPlaceVector() {}
    TInPlaceVector(const TInPlaceVector&) = delete;
    TInPlaceVector& operator=(const TInPlaceVector&) = delete;

    void push_back(const T& y) {
        if (FSize < kInPlace) {
            std::construct_at(&FPlace.fItems[FSize], y);
        } else {
            if (FSize == kInPlace) FMore.assign(FPlace.fItems, FPlace.fItems + kInPlace);
            FMore.push_back(y);
        }
        ++FSize;
    }
    const T* data() const { return FSize <= kInPlace ? FPlace.fItems : FMore.data(); }
    size_t size() const { return FSize; }
    const T& operator[](size_t yIndex) const { return data()[yIndex]; }

private:
    union TPlace {
        TPlace() {}
        T fItems[kInPlace];
    } FPlace;
    std::vector<T> FMore;
    size_t FSize = 0;
};

// A text cut at its main and minor dividers: the pieces in order, the first without a
// divider, and where each main section's pieces begin.
class TSectionPieces {
public:
    TSectionPieces(QStringView yText, QStringView yMain, QStringView yMinor) {
        QStringView divider;
        qsizetype from = 0;
        FMainStarts.push_back(0);
        TDividerScan(yText, yMain, yMinor).mRun([&](qsizetype yLine, qsizetype yMarker, int yWhich) {
            FPieces.push_back({divider, yText.sliced(from, yLine - from)});
            if (yWhich == 0) FMainStarts.push_back(FPieces.size());
            const qsizetype end = yMarker + (yWhich == 0 ? yMain : yMinor).size();
            divider = yText.sliced(yLine, end - yLine);
            from = end + 2;
            return true;
        });
        FPieces.push_back({divider, yText.sliced(from)});
    }
    size_t mMainCount() const { return FMainStarts.size(); }
    // The pieces of a main section: the first opened by its main divider (none in section
    // 0), the others by minor ones.
    std::span<const TDividedPiece> mMain(size_t yIndex) const {
        const size_t end = yIndex + 1 < FMainStarts.size() ? FMainStarts[yIndex + 1] : FPieces.size();
        return {FPieces.data() + FMainStarts[yIndex], end - FMainStarts[yIndex]};
    }

private:
    TInPlaceVector<TDividedPiece, 16> FPieces;
    TInPlaceVector<size_t, 8> FMainStarts;
};

} // namespace

std::vector<TDividedPiece> mCutAtDividers(QStringView yText, QStringView yMarker, int yMaxDividers) {
    std::vector<TDividedPiece> pieces;
    QStringView divider;
    qsizetype from = 0;
    if (yMaxDividers != 0) {
        TDividerScan(yText, yMarker).mRun([&](qsizetype yLine, qsizetype yMarker2, int) {
            pieces.push_back({divider, yText.sliced(from, yLine - from)});
            divider = yText.sliced(yLine, yMarker2 + yMarker.size() - yLine);
            from = yMarker2 + yMarker.size() + 2;
            return int(pieces.size()) != yMaxDividers;
        });
    }
    pieces.push_back({divider, yText.sliced(from)});
    return pieces;
}

namespace {

char16_t AsciiLower(char16_t y) { return y >= u'A' && y <= u'Z' ? char16_t(y + 32) : y; }

// The tokens of a divider, searched in its trimmed form without regard to case: in the
// line itself, so that every position is the line's own.
class TDividerTokens {
public:
    explicit TDividerTokens(QStringView yDividerLine) : FTrimmed(Trim(yDividerLine)) {}
    // The position of a lower-case token of two or more characters, -1 for none.
    qsizetype mFind(QLatin1String yToken) const {
        // Each place of the token's second character, a lower-case letter taken in either case.
        const char16_t second = yToken[1].unicode();
        qsizetype found = -1;
        ForEachOf(FTrimmed, second, second >= u'a' && second <= u'z' ? 0x20 : 0, [&](qsizetype yAt) {
            if (yAt < 1 || yAt - 1 + yToken.size() > FTrimmed.size() || FTrimmed[yAt - 1] != yToken.front() ||
                !mMatchesAt(yAt - 1, yToken))
                return false;
            found = yAt - 1;
            return true;
        });
        return found;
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
};

// Whether a divider holds a token of two or more characters: each place of its second
// character compared.
bool HoldsToken(QStringView yLine, QStringView yToken) {
    return ForEachOf(yLine, yToken[1].unicode(), 0, [&](qsizetype yAt) {
        return yAt >= 1 && yAt - 1 + yToken.size() <= yLine.size() && yLine.sliced(yAt - 1, yToken.size()) == yToken;
    });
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

void TOneMainSection::mAddContents(std::span<const TDividedPiece> yPieces, TCodeManagerPSet yCMPSet,
                                   TGuidCodeList* yGuidCodeList) {
    const bool imports = yGuidCodeList && yCMPSet.Contains(ExportGuids);
    if (FFirst || yPieces.size() > 1) FMore.reserve(FMore.size() + yPieces.size() - (FFirst ? 0 : 1));
    for (const TDividedPiece& piece : yPieces) {
        TOneMinorSection& section =
            FFirst ? FMore.emplace_back(TOneMinorSection::TViews(), piece.fDivider, piece.fContents, yCMPSet)
                   : FFirst.emplace(TOneMinorSection::TViews(), piece.fDivider, piece.fContents, yCMPSet);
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
    static const QString kMain = Text(texts::kMainDivider), kMinor = Text(texts::kMinorDivider);
    const QString& text = mKeepText(yAllLines);
    const TSectionPieces pieces(text, kMain, kMinor);
    if (const int more = mCount() + int(pieces.mMainCount()) - kInPlace; more > 0) FMoreItems.reserve(size_t(more));
    for (size_t i = 0; i < pieces.mMainCount(); ++i) {
        const std::span<const TDividedPiece> main = pieces.mMain(i);
        const TDividerTokens tokens(main.front().fDivider);
        TOneMainSection& section = FInPlace < kInPlace ? FFirstItems[FInPlace++] : FMoreItems.emplace_back();
        section.set_pFullClassName(ClassPath(yInheritedClassname, TrimRight(tokens.mValue(texts::kClassToken))));
        section.set_pRegion(tokens.mValue(texts::kRegionToken).toString());
        section.set_pIsNotes(tokens.mFind(QLatin1String(texts::kNotesToken)) >= 0);
        section.mAddContents(main, yCMPSet, yGuidCodeList);
        wNewClassName = section.pFullClassName();
    }
}

const QString& TMainSectionList::mKeepText(const QString& yText) {
    // Characters of a raw-data string belong to the caller: they are copied.
    const QString kept = yText.data_ptr().isMutable() ? yText : QString(yText.constData(), yText.size());
    if (mCount() == 0) return FText = kept;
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
    for (int i = 0; i < mCount(); ++i) mItem(i)->mAppendTo(text);
    return text;
}

bool TMainSectionList::mJoinsTo(QStringView yText) const {
    static const QString kLineBreak = Text(texts::kCodeLineBreak);
    const QChar* at = yText.data();
    const QChar* const end = at + yText.size();
    // The next characters are the part's; a view of these very characters needs no comparison.
    const auto joins = [&at, end](QStringView yPart) {
        if (end - at < yPart.size()) return false;
        if (yPart.data() != at && !std::equal(yPart.begin(), yPart.end(), at)) return false;
        at += yPart.size();
        return true;
    };
    for (int m = 0; m < mCount(); ++m) {
        for (int i = 0; i < mItem(m)->mCount(); ++i) {
            const TOneMinorSection& minor = *mItem(m)->mItem(i);
            if (!joins(minor.pDividerLine()) || (!minor.pDividerLine().isEmpty() && !joins(kLineBreak)) ||
                !joins(minor.pContents()))
                return false;
        }
    }
    return at == end;
}

} // namespace quill
