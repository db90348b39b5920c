/*
 * Builds text as UTF-8 bytes in arenas of large blocks, each text being a doubly linked chain of
 * spans into them. Writing goes in two steps: mRoom hands out free bytes at the arena's end, the
 * caller fills them, and mCommit makes them part of the text by lengthening its last span or
 * linking a new one. While a TStore lives, the texts its thread creates share its arena, so
 * joining two of them only relinks spans. Reading walks the chain and decodes back to UTF-16.
 * Surrogate halves written apart are kept as three bytes each, and are paired when they meet or
 * replaced when UTF-8 is given out.
 */
#include "mainwindow/code_manager/code_text.h"

#include "mainwindow/code_manager/kept_blocks.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace quill {

// A run of one block's bytes; spans of one text are linked in order.
struct TCodeText::TSpan {
    const char* fData = nullptr;
    qsizetype fSize = 0;
    // Indices into the arena's fSpans, -1 at either end of the chain. Pointers would not do, as
    // fSpans moves its elements when it grows.
    int fPrev = -1;
    int fNext = -1;
};

// The blocks of the texts of exports that ended (up to 32 MB).
using TTextBlocks = TKeptBlocks<32 * 1024, 1024>;

// The largest rooms for spans of the texts of exports that ended, as a fresh page costs far
// more than writing it. Shared by the threads that write texts.
class TSpanPool {
public:
    static TSpanPool& Instance() {
        static TSpanPool pool;
        return pool;
    }
    // The largest room kept.
    std::vector<TCodeText::TSpan> mTakeSpans() {
        // The room comes back empty but with its capacity, so an arena can add spans up to that
        // number without allocating. With nothing kept, an ordinary empty vector is returned.
        const std::lock_guard lock(FMutex);
        if (FSpans.empty()) return {};
        const auto largest = std::max_element(FSpans.begin(), FSpans.end(), ByCapacity);
        std::vector<TCodeText::TSpan> spans = std::move(*largest);
        FSpans.erase(largest);
        return spans;
    }
    // Kept in place of the smallest when all places are taken.
    void mKeepSpans(std::vector<TCodeText::TSpan>& vSpans) {
        vSpans.clear();
        // A room without capacity is worth nothing, and one above kPoolSpans is left to its owner
        // to free, which bounds what the pool can hold on to.
        if (vSpans.capacity() == 0 || vSpans.capacity() > kPoolSpans) return;
        const std::lock_guard lock(FMutex);
        if (FSpans.size() < kPoolSpanRooms) return FSpans.push_back(std::move(vSpans));
        const auto smallest = std::min_element(FSpans.begin(), FSpans.end(), ByCapacity);
        // After the swap vSpans holds the smaller room, which is freed with its owner.
        if (smallest->capacity() < vSpans.capacity()) std::swap(*smallest, vSpans);
    }

private:
    static bool ByCapacity(const std::vector<TCodeText::TSpan>& y1, const std::vector<TCodeText::TSpan>& y2) {
        // Capacity is what counts here, since the rooms kept are all cleared and of size 0.
        return y1.capacity() < y2.capacity();
    }
    static constexpr size_t kPoolSpans = size_t(1) << 20;
    static constexpr size_t kPoolSpanRooms = 16; // an export's threads each write into one
    std::mutex FMutex;
    std::vector<std::vector<TCodeText::TSpan>> FSpans;
};

// Bytes are only ever added at the end of the last block and never move; a span no text
// holds is simply left behind.
struct TCodeText::TArena {
    static constexpr qsizetype kBlock = TTextBlocks::kBlockBytes;
    std::vector<std::unique_ptr<char[]>> fBlocks; // of kBlock bytes
    std::vector<std::unique_ptr<char[]>> fLarge;  // of more
    // The free bytes of the newest block run from fEnd up to fLimit. Both are null at first, so
    // the first request for bytes takes a block.
    char* fEnd = nullptr;
    char* fLimit = nullptr;
    std::vector<TSpan> fSpans;
    // Set for the arena as a whole and not reset, so it only says that a search for surrogates may
    // be needed. While it is false, the appending and prepending methods skip that search.
    bool fSurrogates = false; // a surrogate alone has been written
    // The arenas whose spans texts of this one link to. Only an arena that links to none is
    // linked to, so no two keep each other.
    std::vector<std::shared_ptr<TArena>> fLinked;

    TArena() : fSpans(TSpanPool::Instance().mTakeSpans()) {}
    TArena(const TArena&) = delete;
    TArena& operator=(const TArena&) = delete;
    // Runs when the last text or store holding the arena lets go of it, so no span of its own
    // texts can still be in use. The blocks and the span room go to the pools, while larger blocks
    // are simply freed.
    ~TArena() {
        TTextBlocks::Instance().mKeep(fBlocks);
        TSpanPool::Instance().mKeepSpans(fSpans);
    }

    // Room for yCount bytes at fEnd, in a new block when the last one is full.
    void mMakeRoom(qsizetype yCount) {
        // What is left of the old block is abandoned when it is too small. Example: with 100 bytes
        // free, a request for 300 starts a new block, and the 100 stay unused.
        if (fLimit - fEnd >= yCount) return;
        const bool large = yCount > kBlock;
        std::unique_ptr<char[]> block =
            large ? std::make_unique_for_overwrite<char[]>(size_t(yCount)) : TTextBlocks::Instance().mTake();
        // The addresses are taken before the block is moved into its list. Moving the unique_ptr
        // leaves the bytes where they are, so earlier spans and fEnd stay valid.
        fEnd = block.get();
        fLimit = fEnd + (large ? yCount : kBlock);
        (large ? fLarge : fBlocks).push_back(std::move(block));
    }
};

namespace {

// The arena that new texts of this thread start with, null outside a TStore. Being per thread, it
// lets threads write at the same time without locking each other.
thread_local std::shared_ptr<TCodeText::TArena> tCurrentArena;

bool IsHigh(char32_t y) { return y >= 0xD800 && y < 0xDC00; }
bool IsLow(char32_t y) { return y >= 0xDC00 && y < 0xE000; }

// Writes the ASCII that yUnits start with at wOut, one byte a unit; returns how many units.
qsizetype NarrowAscii(const char16_t* yUnits, qsizetype yCount, char* wOut) {
    // The result is the exact length of the ASCII prefix; a smaller number than yCount means that
    // the unit at that index is 0x80 or more. The wide loops only step over whole groups of ASCII
    // and leave the exact stop to the last loop.
    qsizetype i = 0;
#if defined(__SSE2__)
    const auto load = [yUnits](qsizetype yAt) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(yUnits + yAt)); };
    const auto ascii = [](__m128i yEight) {
        // A unit is ASCII when none of its bits from 0x80 up is set, so all eight masked lanes
        // must be zero.
        return _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(yEight, _mm_set1_epi16(short(0xFF80))),
                                                 _mm_setzero_si128())) == 0xFFFF;
    };
    for (; yCount - i >= 16; i += 16) {
        const __m128i first = load(i), second = load(i + 8);
        // Joining both halves with OR lets one test cover sixteen units, as a high bit in either
        // half survives.
        if (!ascii(_mm_or_si128(first, second))) break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(wOut + i), _mm_packus_epi16(first, second));
    }
    for (; yCount - i >= 8; i += 8) {
        const __m128i eight = load(i);
        if (!ascii(eight)) break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(wOut + i), _mm_packus_epi16(eight, eight));
    }
    // Example: of 13 units the loop above wrote 8, so units 5 to 12 are loaded and 5 to 7 written
    // again with the same bytes. If the eight are not all ASCII, the loops below find the exact
    // stop. The test fails when a wide loop stopped early with eight or more units left.
    if (yCount - i < 8 && i < yCount && yCount >= 8) { // the last eight, again over some written
        const __m128i eight = load(yCount - 8);
        if (ascii(eight)) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(wOut + yCount - 8), _mm_packus_epi16(eight, eight));
            return yCount;
        }
    }
#endif
    for (; yCount - i >= 4; i += 4) {
        quint64 four;
        std::memcpy(&four, yUnits + i, sizeof four);
        if (four & 0xFF80FF80FF80FF80ull) break;
        for (int k = 0; k < 4; ++k) wOut[i + k] = char(yUnits[i + k]);
    }
    for (; i < yCount && yUnits[i] < 0x80; ++i) wOut[i] = char(yUnits[i]);
    return i;
}

// The UTF-8 length of yUnits, a surrogate alone taking three bytes.
qsizetype Utf8Length(const char16_t* yUnits, qsizetype yCount) {
    // Has to choose its cases just as WriteUtf8 does, because callers reserve this many bytes and
    // the writer does not check for room.
    qsizetype length = 0;
    for (qsizetype i = 0; i < yCount; ++i) {
        const char16_t u = yUnits[i];
        if (u < 0x80) length += 1;
        else if (u < 0x800) length += 2;
        else if (IsHigh(u) && i + 1 < yCount && IsLow(yUnits[i + 1])) length += 4, ++i;
        else length += 3;
    }
    return length;
}

// Writes yUnits as UTF-8 at wOut, a surrogate alone as the three bytes of its own value
// (read back as it was, written out as U+FFFD); vAlone is set for one. Returns the end.
char* WriteUtf8(const char16_t* yUnits, qsizetype yCount, char* wOut, bool& vAlone) {
    for (qsizetype i = 0; i < yCount; ++i) {
        char32_t c = yUnits[i];
        if (c < 0x80) {
            *wOut++ = char(c);
            continue;
        }
        if (c < 0x800) {
            *wOut++ = char(0xC0 | c >> 6);
        } else if (IsHigh(c) && i + 1 < yCount && IsLow(yUnits[i + 1])) {
            // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as F0 9F
            // 98 80. The increment inside skips the low half, which is used up here.
            c = 0x10000 + ((c - 0xD800) << 10) + (yUnits[++i] - 0xDC00);
            *wOut++ = char(0xF0 | c >> 18);
            *wOut++ = char(0x80 | (c >> 12 & 0x3F));
            *wOut++ = char(0x80 | (c >> 6 & 0x3F));
        } else {
            // Only ever turned on, so one flag can gather the result of several calls.
            vAlone |= IsHigh(c) || IsLow(c);
            *wOut++ = char(0xE0 | c >> 12);
            *wOut++ = char(0x80 | (c >> 6 & 0x3F));
        }
        *wOut++ = char(0x80 | (c & 0x3F));
    }
    return wOut;
}

// The text of bytes written by WriteUtf8; a sequence cut off reads as U+FFFD.
QString Decode(QByteArrayView yBytes) {
    // One unit a byte is always enough: a sequence of two or three bytes gives one unit and one of
    // four gives two. The surplus is cut off at the end.
    QString text(yBytes.size(), Qt::Uninitialized);
    char16_t* const start = reinterpret_cast<char16_t*>(text.data());
    char16_t* out = start;
    const uchar* at = reinterpret_cast<const uchar*>(yBytes.data());
    const uchar* const end = at + yBytes.size();
    while (at != end) {
#if defined(__SSE2__)
        for (; end - at >= 16; at += 16, out += 16) { // ASCII widened sixteen at a time
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            if (_mm_movemask_epi8(bytes) != 0) break;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, _mm_setzero_si128()));
        }
        // The wide loop may have used up the last bytes, and reading a lead byte would then go
        // past the end.
        if (at == end) break;
#endif
        const uchar lead = *at;
        if (lead < 0x80) {
            *out++ = lead, ++at;
            continue;
        }
        // A continuing byte found where a lead is due gets length 1 and so is not whole.
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        bool whole = length > 1 && end - at >= length;
        // Keeps the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07 for four.
        char32_t c = lead & (0x7F >> length);
        for (int k = 1; whole && k < length; ++k) {
            whole = (at[k] & 0xC0) == 0x80;
            c = c << 6 | (at[k] & 0x3F);
        }
        // Only one byte is skipped, so reading can resume at the next good lead. A cut-off E2 82
        // therefore gives two U+FFFD, one for each byte.
        if (!whole || c > 0x10FFFF) {
            *out++ = 0xFFFD, ++at;
            continue;
        }
        at += length;
        if (c >= 0x10000) {
            *out++ = QChar::highSurrogate(c);
            *out++ = QChar::lowSurrogate(c);
        } else {
            *out++ = char16_t(c);
        }
    }
    text.truncate(out - start);
    return text;
}

// Rewrites each surrogate alone in yBytes as U+FFFD, of the same length.
void ReplaceAlone(char* vBytes, qsizetype yCount) {
    char* const end = vBytes + yCount;
    for (char* at = vBytes; (at = static_cast<char*>(std::memchr(at, 0xED, size_t(end - at)))); ++at) {
        // ED followed by A0 to BF encodes D800 to DFFF, the surrogates; ED followed by 80 to 9F is
        // an ordinary character and stays. With the loop's own step, at then moves past all three
        // bytes.
        if (end - at >= 3 && (uchar(at[1]) & 0xE0) == 0xA0) {
            std::memcpy(at, "\xEF\xBF\xBD", 3);
            at += 2;
        }
    }
}

// The UTF-16 length of whole UTF-8 sequences: a unit for each byte but the continuing
// ones, two for the lead of four; ASCII eight bytes at a time.
qsizetype Utf16Length(const char* yBytes, qsizetype yCount) {
    qsizetype length = 0, i = 0;
    for (; yCount - i >= 8; i += 8) {
        quint64 eight;
        std::memcpy(&eight, yBytes + i, sizeof eight);
        if (eight & 0x8080808080808080ull) break;
        length += 8;
    }
    for (; i < yCount; ++i) {
        const uchar b = uchar(yBytes[i]);
        // Example: the bytes 61, C3 A9, F0 9F 98 80 count 1 + 1 + 2 = 4. As each byte counts for
        // itself, a sequence split between two spans still adds up correctly.
        length += ((b & 0xC0) != 0x80) + (b >= 0xF0);
    }
    return length;
}

} // namespace

// Makes a fresh arena the thread's current one and remembers the one before, so stores can be
// nested. They have to end in reverse order, on the thread that began them.
TCodeText::TStore::TStore() : FArena(std::make_shared<TArena>()), FOuter(std::exchange(tCurrentArena, FArena)) {}
TCodeText::TStore::~TStore() { tCurrentArena = std::move(FOuter); }

// Outside a store FArena is null here, and the first mRoom gives the text an arena of its own.
TCodeText::TCodeText() : FArena(tCurrentArena) {}
TCodeText::TCodeText(QStringView yText) : TCodeText() { mAppend(yText); }
TCodeText::~TCodeText() = default;

// The arena is shared with the source and not taken from it, so the source is left empty but can
// be written again.
TCodeText::TCodeText(TCodeText&& y) noexcept
    : FArena(y.FArena), FHead(std::exchange(y.FHead, -1)), FTail(std::exchange(y.FTail, -1)),
      FSize(std::exchange(y.FSize, 0)) {}

TCodeText& TCodeText::operator=(TCodeText&& y) noexcept {
    if (this != &y) {
        FArena = y.FArena;
        FHead = std::exchange(y.FHead, -1);
        FTail = std::exchange(y.FTail, -1);
        FSize = std::exchange(y.FSize, 0);
    }
    return *this;
}

QByteArrayView TCodeText::mView(const TSpan& ySpan) const { return QByteArrayView(ySpan.fData, ySpan.fSize); }

// The bytes belong to no text until mCommit. A second call before that may hand out the same
// place, which is how an attempt that failed halfway is overwritten; nothing else may write to the
// arena in between.
char* TCodeText::mRoom(qsizetype yCount) {
    if (!FArena) FArena = std::make_shared<TArena>();
    FArena->mMakeRoom(yCount);
    return FArena->fEnd;
}

// yCount may be less than was asked of mRoom; the rest stays free for the next writer.
void TCodeText::mCommit(qsizetype yCount, bool yAtEnd) {
    if (yCount == 0) return;
    TArena& arena = *FArena;
    const char* const room = std::exchange(arena.fEnd, arena.fEnd + yCount);
    FSize += yCount;
    if (yAtEnd && FTail >= 0) {
        TSpan& tail = arena.fSpans[size_t(FTail)];
        // When the text's last span ends just where the new bytes begin, it only grows: "ab" then
        // "cd" make one span of four bytes. If another text wrote to the arena in between, or the
        // end was chopped, a new span is needed.
        if (tail.fData + tail.fSize == room) {
            tail.fSize += yCount;
            return;
        }
    }
    const int span = int(arena.fSpans.size());
    arena.fSpans.push_back({room, yCount, -1, -1});
    // The first span is both head and tail, whichever end it was meant for.
    if (FHead < 0) {
        FHead = FTail = span;
    } else if (yAtEnd) {
        arena.fSpans[size_t(span)].fPrev = FTail;
        arena.fSpans[size_t(FTail)].fNext = span;
        FTail = span;
    } else {
        arena.fSpans[size_t(span)].fNext = FHead;
        arena.fSpans[size_t(FHead)].fPrev = span;
        FHead = span;
    }
}

void TCodeText::mAppendBytes(QByteArrayView yBytes) {
    if (yBytes.isEmpty()) return;
    std::memcpy(mRoom(yBytes.size()), yBytes.data(), size_t(yBytes.size()));
    mCommit(yBytes.size(), true);
}

void TCodeText::mAppendUnits(const char16_t* yUnits, qsizetype yCount) {
    if (yCount == 0) return;
    // A low half at the start may complete a high half that ended the text. The three bytes of
    // that half are taken back and the pair is written as four; the inner call starts with a high
    // half, so it does not come here again.
    if (IsLow(yUnits[0]) && FArena && FArena->fSurrogates) {
        if (const char16_t high = mTakeSurrogate(true)) {
            const char16_t pair[2] = {high, yUnits[0]};
            mAppendUnits(pair, 2);
            if (--yCount == 0) return;
            ++yUnits;
        }
    }
    char* room = mRoom(yCount);
    const qsizetype ascii = NarrowAscii(yUnits, yCount, room);
    if (ascii == yCount) return mCommit(yCount, true);
    const qsizetype restBytes = Utf8Length(yUnits + ascii, yCount - ascii);
    char* out = room + ascii;
    if (FArena->fLimit - out < restBytes) {
        mCommit(ascii, true);
        room = out = mRoom(restBytes);
    }
    bool alone = false;
    const char* const end = WriteUtf8(yUnits + ascii, yCount - ascii, out, alone);
    FArena->fSurrogates |= alone;
    mCommit(end - room, true);
}

void TCodeText::mAppend(QStringView yText) { mAppendUnits(yText.utf16(), yText.size()); }

void TCodeText::mAppend(QLatin1String yText) {
    // Latin-1 characters from 0x80 up take two bytes in UTF-8, so they cannot be copied as they
    // are.
    if (std::any_of(yText.begin(), yText.end(), [](char y) { return uchar(y) >= 0x80; })) return mAppend(QString(yText));
    mAppendBytes(QByteArrayView(yText.data(), yText.size()));
}

void TCodeText::mAppend(std::initializer_list<QStringView> yParts) {
    qsizetype size = 0;
    for (QStringView part : yParts) size += part.size();
    if (size == 0) return;
    char* const room = mRoom(size);
    char* out = room;
    for (auto part = yParts.begin(); part != yParts.end(); ++part) {
        if (NarrowAscii(part->utf16(), part->size(), out) < part->size()) {
            // Commits the parts finished so far. The ASCII already written of the failing part is
            // not counted, and mAppend writes that part again from its start.
            mCommit(out - room, true);
            for (; part != yParts.end(); ++part) mAppend(*part);
            return;
        }
        out += part->size();
    }
    mCommit(size, true);
}

void TCodeText::mAppendBlanks(qsizetype yCount) {
    if (yCount <= 0) return;
    std::memset(mRoom(yCount), ' ', size_t(yCount));
    mCommit(yCount, true);
}

// Tries the blanks, the line and its CR LF as one piece, and so as one commit. yBlanks must not be
// negative, as it is used as a byte count.
void TCodeText::mAppendLine(qsizetype yBlanks, QStringView yLine) {
    const qsizetype size = yBlanks + yLine.size() + 2;
    char* const room = mRoom(size);
    std::memset(room, ' ', size_t(yBlanks));
    if (NarrowAscii(yLine.utf16(), yLine.size(), room + yBlanks) < yLine.size()) {
        // Keeps the blanks, which are already in place; the line is written anew behind them.
        mCommit(yBlanks, true);
        mAppend(yLine);
        return mAppendBytes("\r\n");
    }
    std::memcpy(room + size - 2, "\r\n", 2);
    mCommit(size, true);
}

void TCodeText::mAppend(TCodeText&& yText) {
    if (yText.FSize == 0) return;
    // An empty text takes over the other's chain together with its arena, so FArena may change
    // here.
    if (FSize == 0) {
        *this = std::move(yText);
        return;
    }
    if (FArena->fSurrogates || yText.FArena->fSurrogates) { // halves of a pair on either side join
        // If yText does not start with a low half, the high half taken off is put back alone.
        // Either way this text is not empty afterwards, which the linking below relies on for
        // FTail.
        if (const char16_t high = mTakeSurrogate(true)) {
            const char16_t low = yText.mTakeSurrogate(false);
            const char16_t pair[2] = {high, low};
            mAppendUnits(pair, low ? 2 : 1);
            if (yText.FSize == 0) return;
        }
    }
    if (FArena != yText.FArena) {
        FArena->fSurrogates |= yText.FArena->fSurrogates;
        // Linking keeps the other arena alive instead of copying its bytes. An arena that itself
        // links to others is copied from, since linking to it could make two arenas hold each
        // other for good.
        if (yText.FArena->fLinked.empty()) {
            mLinkSpansOf(yText);
        } else {
            yText.mForEach([this](QByteArrayView yView) {
                mAppendBytes(yView);
                return true;
            });
        }
    } else {
        // Within one arena joining costs the same for any length: only the two spans at the seam
        // change.
        FArena->fSpans[size_t(FTail)].fNext = yText.FHead;
        FArena->fSpans[size_t(yText.FHead)].fPrev = FTail;
        FTail = yText.FTail;
        FSize += yText.FSize;
    }
    // The spans now belong to this text, and a later change through yText would alter them.
    yText.FHead = yText.FTail = -1;
    yText.FSize = 0;
}

TCodeText TCodeText::mCompacted() const {
    TCodeText copy;
    if (FSize == 0) return copy;
    copy.mRoom(1); // the store's arena, else one of its own
    TArena& arena = *copy.FArena;
    // The copied bytes may include surrogates alone, and without the flag they would be neither
    // joined nor replaced.
    arena.fSurrogates |= FArena->fSurrogates;
    mForEach([&](QByteArrayView yView) {
        while (!yView.isEmpty()) {
            // Asks for no more than a normal block, so a long text is spread over blocks the pool
            // can reuse. The cut goes by bytes and may fall inside a UTF-8 sequence.
            if (arena.fLimit == arena.fEnd) arena.mMakeRoom(std::min(yView.size(), TArena::kBlock));
            const qsizetype take = std::min(yView.size(), qsizetype(arena.fLimit - arena.fEnd));
            std::memcpy(arena.fEnd, yView.data(), size_t(take));
            copy.mCommit(take, true);
            yView = yView.sliced(take);
        }
        return true;
    });
    return copy;
}

void TCodeText::mLinkSpansOf(const TCodeText& yText) {
    TArena& arena = *FArena;
    if (std::find(arena.fLinked.begin(), arena.fLinked.end(), yText.FArena) == arena.fLinked.end())
        arena.fLinked.push_back(yText.FArena);
    yText.mForEach([&](QByteArrayView yView) {
        if (yView.isEmpty()) return true;
        const int span = int(arena.fSpans.size());
        // New span entries point at the other arena's bytes, because a span's indices are only
        // good within its own arena's fSpans. This text must not be empty, as FTail is used as an
        // index.
        arena.fSpans.push_back({yView.data(), yView.size(), FTail, -1});
        arena.fSpans[size_t(FTail)].fNext = span;
        FTail = span;
        return true;
    });
    FSize += yText.FSize;
}

void TCodeText::mPrepend(QStringView yText) {
    if (yText.isEmpty()) return;
    const char16_t* const units = yText.utf16();
    const qsizetype count = yText.size();
    if (IsHigh(units[count - 1]) && FArena && FArena->fSurrogates) {
        // A high half at the end of yText meets a low half at the start of this text: the low one
        // is taken off and goes back in front as part of a whole pair.
        if (const char16_t low = mTakeSurrogate(false)) return mPrepend(yText.toString() + QChar(low));
    }
    // After a failed attempt nothing is committed, so the full encoding below starts over. Each
    // prepend adds a span, as bytes cannot be put in front of an existing one.
    if (NarrowAscii(units, count, mRoom(count)) == count) return mCommit(count, false);
    const qsizetype bytes = Utf8Length(units, count);
    bool alone = false;
    WriteUtf8(units, count, mRoom(bytes), alone);
    FArena->fSurrogates |= alone;
    mCommit(bytes, false);
}

char16_t TCodeText::mTakeSurrogate(bool yAtEnd) {
    if (FSize < 3) return 0;
    // Gathered through mTail or mHead because the three bytes may lie in different spans.
    const QByteArray three = yAtEnd ? mTail(3) : mHead(3);
    const uchar second = uchar(three[1]);
    // The second byte tells the halves apart: A0 to AF for a high one, wanted at the end, and B0
    // to BF for a low one, wanted at the start. 0 means there was none and the text is unchanged.
    if (uchar(three[0]) != 0xED || (second & 0xF0) != (yAtEnd ? 0xA0 : 0xB0)) return 0;
    if (yAtEnd) mChop(3);
    else mRemoveLeft(3);
    // Example: ED A0 BD gives 0xD000 | 0x20 << 6 | 0x3D = 0xD83D.
    return char16_t(0xD000 | (second & 0x3F) << 6 | (uchar(three[2]) & 0x3F));
}

// Counts bytes, not characters. Only the spans shrink, their bytes staying in the arena, and a
// count beyond the size empties the text.
void TCodeText::mChop(qsizetype yCount) {
    while (yCount > 0 && FTail >= 0) {
        TSpan& last = FArena->fSpans[size_t(FTail)];
        const qsizetype cut = std::min(last.fSize, yCount);
        last.fSize -= cut;
        FSize -= cut;
        yCount -= cut;
        if (last.fSize > 0) break;
        FTail = last.fPrev;
        if (FTail >= 0) FArena->fSpans[size_t(FTail)].fNext = -1;
        else FHead = -1;
    }
}

void TCodeText::mRemoveLeft(qsizetype yCount) {
    while (yCount > 0 && FHead >= 0) {
        TSpan& first = FArena->fSpans[size_t(FHead)];
        const qsizetype cut = std::min(first.fSize, yCount);
        // The start moves forward while the end stays, so a text cut on the left can still grow in
        // place at its end.
        first.fData += cut;
        first.fSize -= cut;
        FSize -= cut;
        yCount -= cut;
        if (first.fSize > 0) break;
        FHead = first.fNext;
        if (FHead >= 0) FArena->fSpans[size_t(FHead)].fPrev = -1;
        else FTail = -1;
    }
}

// Calls yVisit with each span's bytes in order until it returns false.
template <class TVisit>
void TCodeText::mForEach(TVisit yVisit) const {
    for (int at = FHead; at >= 0;) {
        const TSpan& span = FArena->fSpans[size_t(at)];
        if (!yVisit(mView(span))) return;
        at = span.fNext;
    }
}

template <class TVisit>
void TCodeText::mForEachBackwards(TVisit yVisit) const {
    for (int at = FTail; at >= 0;) {
        const TSpan& span = FArena->fSpans[size_t(at)];
        if (!yVisit(mView(span))) return;
        at = span.fPrev;
    }
}

QByteArray TCodeText::mHead(qsizetype yCount) const {
    // A negative count gives nothing and one that is too large the whole text.
    QByteArray bytes(std::clamp<qsizetype>(yCount, 0, FSize), Qt::Uninitialized);
    qsizetype done = 0;
    mForEach([&](QByteArrayView yView) {
        const qsizetype take = std::min(yView.size(), bytes.size() - done);
        std::memcpy(bytes.data() + done, yView.data(), size_t(take));
        done += take;
        return done < bytes.size();
    });
    return bytes;
}

QByteArray TCodeText::mTail(qsizetype yCount) const {
    QByteArray bytes(std::clamp<qsizetype>(yCount, 0, FSize), Qt::Uninitialized);
    qsizetype left = bytes.size();
    mForEachBackwards([&](QByteArrayView yView) {
        const qsizetype take = std::min(yView.size(), left);
        // Filled from the back: with spans "abc" and "de", mTail(4) first puts "de" at 2 and then
        // "bc" at 0.
        std::memcpy(bytes.data() + left - take, yView.data() + yView.size() - take, size_t(take));
        left -= take;
        return left > 0;
    });
    return bytes;
}

// The count is in UTF-8 bytes, so a cut inside a sequence shows as U+FFFD.
QString TCodeText::mLeft(qsizetype yCount) const { return Decode(mHead(yCount)); }
QString TCodeText::mRight(qsizetype yCount) const { return Decode(mTail(yCount)); }

bool TCodeText::mEndsWith(QLatin1String yEnding) const {
    qsizetype left = yEnding.size();
    // Also guards the loop: with at least as many bytes as the ending, the chain cannot run out
    // before left is 0.
    if (left > FSize) return false;
    for (int at = FTail; left > 0;) {
        const TSpan& span = FArena->fSpans[size_t(at)];
        for (qsizetype i = span.fSize; i > 0 && left > 0; --i, --left)
            if (span.fData[i - 1] != yEnding[left - 1]) return false;
        at = span.fPrev;
    }
    return true;
}

// The length is in bytes and includes the last line feed: for "a\r\nb\r\n", one line gives 3 and
// two give 6. With fewer line feeds than asked for the result is -1. Looking for the bare byte
// works because all bytes of longer UTF-8 sequences are 0x80 or more.
qsizetype TCodeText::mLengthOfLines(int yCount) const {
    if (yCount <= 0) return 0;
    qsizetype length = 0, result = -1;
    int found = 0;
    mForEach([&](QByteArrayView yView) {
        const char* const end = yView.data() + yView.size();
        for (const char* at = yView.data(); (at = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)))); ++at) {
            if (++found >= yCount) {
                result = length + (at - yView.data()) + 1;
                return false;
            }
        }
        length += yView.size();
        return true;
    });
    return result;
}

QString TCodeText::mFirstLine() const {
    if (FHead < 0) return QString();
    const QByteArrayView first = mView(FArena->fSpans[size_t(FHead)]);
    if (const void* cr = std::memchr(first.data(), '\r', size_t(first.size())))
        return Decode(first.first(static_cast<const char*>(cr) - first.data())); // the common case
    // The bytes are joined before decoding, since a sequence may be split between spans. Without a
    // CR the whole text is the line.
    QByteArray line;
    mForEach([&](QByteArrayView yView) {
        const char* const cr = static_cast<const char*>(std::memchr(yView.data(), '\r', size_t(yView.size())));
        line += cr ? yView.first(cr - yView.data()) : yView;
        return !cr;
    });
    return Decode(line);
}

qsizetype TCodeText::mLastLineLength() const {
    qsizetype length = 0;
    for (int at = FTail; at >= 0;) {
        const TSpan& span = FArena->fSpans[size_t(at)];
        const char* const begin = span.fData;
        const char* end = begin + span.fSize;
#if defined(__SSE2__)
        for (; end - begin >= 16; end -= 16) { // sixteen bytes at a time from the end
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
            const int feeds = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
            // Stops at a block with a line feed or a non-ASCII byte; the search below then handles
            // what is left of this span, and the units counted so far remain valid.
            if (feeds != 0 || _mm_movemask_epi8(bytes) != 0) break;
            length += 16;
        }
#endif
        const char* feed = static_cast<const char*>(memrchr(begin, '\n', size_t(end - begin)));
        const char* const from = feed ? feed + 1 : begin;
        length += Utf16Length(from, end - from);
        if (feed) break;
        at = span.fPrev;
    }
    return length;
}

QString TCodeText::mToString() const { return Decode(mHead(FSize)); }

QByteArray TCodeText::mToUtf8() const {
    QByteArray bytes;
    // Exact even when surrogates are replaced, as U+FFFD takes three bytes as well.
    bytes.reserve(FSize);
    const auto next = mUtf8Pieces();
    for (QByteArrayView piece = next(); !piece.isEmpty(); piece = next()) bytes += piece;
    return bytes;
}

std::function<QByteArrayView()> TCodeText::mUtf8Pieces() const {
    // The flag speaks for the whole arena, so a text without surrogates may be copied here too.
    // The function returned owns the copy and gives it out once, then an empty view.
    if (FHead >= 0 && FArena->fSurrogates) { // a copy, with each surrogate alone as U+FFFD
        auto bytes = std::make_shared<QByteArray>(mHead(FSize));
        ReplaceAlone(bytes->data(), bytes->size());
        return [bytes, done = false]() mutable { return std::exchange(done, true) ? QByteArrayView() : *bytes; };
    }
    // This function reads the text itself, which must stay in place and unchanged while it is
    // used.
    return [this, at = FHead]() mutable {
        while (at >= 0) {
            const TSpan& span = FArena->fSpans[size_t(at)];
            at = span.fNext;
            // Empty spans are skipped because an empty view tells the caller that the text has
            // ended.
            if (span.fSize > 0) return mView(span);
        }
        return QByteArrayView();
    };
}

} // namespace quill
