#include "mainwindow/code_manager/code_text.h"

#include "platform/core/char_search.h"

#include <QStringEncoder>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace quill {

// A run of one block's characters; spans of one text are linked in order.
struct TCodeText::TSpan {
    const QChar* fData = nullptr;
    qsizetype fSize = 0;
    int fPrev = -1;
    int fNext = -1;
};

// The blocks of exports that ended, kept for the next one (up to 32 MB): a fresh page costs
// far more than writing it. Shared by the threads that write texts.
class TBlockPool {
public:
    using TBlock = std::unique_ptr<char16_t[]>;
    static TBlockPool& Instance() {
        static TBlockPool pool;
        return pool;
    }
    TBlock mTake() {
        const std::lock_guard lock(FMutex);
        if (FBlocks.empty()) return nullptr;
        TBlock block = std::move(FBlocks.back());
        FBlocks.pop_back();
        return block;
    }
    void mKeep(std::vector<TBlock>& vBlocks) {
        const std::lock_guard lock(FMutex);
        for (TBlock& block : vBlocks)
            if (FBlocks.size() < kPoolBlocks) FBlocks.push_back(std::move(block));
    }

private:
    static constexpr size_t kPoolBlocks = 1024;
    std::mutex FMutex;
    std::vector<TBlock> FBlocks;
};

// Characters are only ever added at the end of the last block and never move; a span no
// text holds is simply left behind.
struct TCodeText::TArena {
    static constexpr qsizetype kBlock = 16 * 1024;
    std::vector<std::unique_ptr<char16_t[]>> fBlocks; // of kBlock characters
    std::vector<std::unique_ptr<char16_t[]>> fLarge;  // of more
    QChar* fEnd = nullptr;
    QChar* fLimit = nullptr;
    std::vector<TSpan> fSpans;

    TArena() = default;
    TArena(const TArena&) = delete;
    TArena& operator=(const TArena&) = delete;
    ~TArena() { TBlockPool::Instance().mKeep(fBlocks); }

    // Room for yCount characters at fEnd, in a new block when the last one is full.
    void mMakeRoom(qsizetype yCount) {
        if (fLimit - fEnd >= yCount) return;
        std::unique_ptr<char16_t[]> block;
        qsizetype capacity = kBlock;
        if (yCount > kBlock) capacity = yCount;
        else block = TBlockPool::Instance().mTake();
        if (!block) block = std::make_unique_for_overwrite<char16_t[]>(size_t(capacity));
        fEnd = reinterpret_cast<QChar*>(block.get());
        fLimit = fEnd + capacity;
        (capacity == kBlock ? fBlocks : fLarge).push_back(std::move(block));
    }
};

namespace {
thread_local std::shared_ptr<TCodeText::TArena> tCurrentArena;
} // namespace

TCodeText::TStore::TStore() : FArena(std::make_shared<TArena>()), FOuter(std::exchange(tCurrentArena, FArena)) {}
TCodeText::TStore::~TStore() { tCurrentArena = std::move(FOuter); }

TCodeText::TCodeText() : FArena(tCurrentArena) {}
TCodeText::TCodeText(QStringView yText) : TCodeText() { mAppend(yText); }
TCodeText::~TCodeText() = default;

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

QStringView TCodeText::mView(const TSpan& ySpan) const { return QStringView(ySpan.fData, ySpan.fSize); }

QChar* TCodeText::mWrite(qsizetype yCount, bool yAtEnd) {
    if (!FArena) FArena = std::make_shared<TArena>();
    TArena& arena = *FArena;
    FSize += yCount;
    if (yAtEnd && FTail >= 0) {
        TSpan& tail = arena.fSpans[size_t(FTail)];
        if (tail.fData + tail.fSize == arena.fEnd && arena.fLimit - arena.fEnd >= yCount) {
            tail.fSize += yCount;
            return std::exchange(arena.fEnd, arena.fEnd + yCount);
        }
    }
    arena.mMakeRoom(yCount);
    QChar* const room = std::exchange(arena.fEnd, arena.fEnd + yCount);
    const int span = int(arena.fSpans.size());
    arena.fSpans.push_back({room, yCount, -1, -1});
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
    return room;
}

void TCodeText::mAppend(QStringView yText) {
    if (yText.isEmpty()) return;
    std::memcpy(mWrite(yText.size(), true), yText.data(), size_t(yText.size()) * sizeof(QChar));
}

void TCodeText::mAppend(QLatin1String yText) {
    if (yText.isEmpty()) return;
    std::copy(yText.begin(), yText.end(), mWrite(yText.size(), true));
}

void TCodeText::mAppend(TCodeText&& yText) {
    if (yText.FSize == 0) return;
    if (FSize == 0) {
        *this = std::move(yText);
        return;
    }
    if (FArena != yText.FArena) {
        yText.mForEach([this](QStringView yView) {
            mAppend(yView);
            return true;
        });
    } else {
        FArena->fSpans[size_t(FTail)].fNext = yText.FHead;
        FArena->fSpans[size_t(yText.FHead)].fPrev = FTail;
        FTail = yText.FTail;
        FSize += yText.FSize;
    }
    yText.FHead = yText.FTail = -1;
    yText.FSize = 0;
}

void TCodeText::mPrepend(QStringView yText) {
    if (yText.isEmpty()) return;
    std::memcpy(mWrite(yText.size(), false), yText.data(), size_t(yText.size()) * sizeof(QChar));
}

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

// Calls yVisit with each span's text in order until it returns false.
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

QString TCodeText::mLeft(qsizetype yCount) const {
    QString text;
    mForEach([&](QStringView yView) {
        text += yView.left(yCount - text.size());
        return text.size() < yCount;
    });
    return text;
}

QString TCodeText::mRight(qsizetype yCount) const {
    QString text;
    mForEachBackwards([&](QStringView yView) {
        text.prepend(yView.right(yCount - text.size()));
        return text.size() < yCount;
    });
    return text;
}

bool TCodeText::mEndsWith(QLatin1String yEnding) const {
    qsizetype left = yEnding.size();
    if (left > FSize) return false;
    for (int at = FTail; left > 0;) {
        const TSpan& span = FArena->fSpans[size_t(at)];
        for (qsizetype i = span.fSize; i > 0 && left > 0; --i, --left)
            if (span.fData[i - 1] != QLatin1Char(yEnding[left - 1])) return false;
        at = span.fPrev;
    }
    return true;
}

qsizetype TCodeText::mLengthOfLines(int yCount) const {
    if (yCount <= 0) return 0;
    qsizetype length = 0, result = -1;
    int found = 0;
    mForEach([&](QStringView yView) {
        const QChar* const end = yView.data() + yView.size();
        for (const QChar* at = FindChar(yView.data(), end, u'\n'); at != end; at = FindChar(at + 1, end, u'\n')) {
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
    QString text;
    mForEach([&](QStringView yView) {
        const QChar* const end = yView.data() + yView.size();
        const QChar* const cr = FindChar(yView.data(), end, u'\r');
        if (text.isEmpty() && cr != end) text = QString(yView.data(), cr - yView.data()); // the common case
        else text += QStringView(yView.data(), cr);
        return cr == end;
    });
    return text;
}

qsizetype TCodeText::mLastLineLength() const {
    qsizetype length = 0;
    for (int at = FTail; at >= 0;) {
        const TSpan& span = FArena->fSpans[size_t(at)];
        const QChar* const end = span.fData + span.fSize;
        if (const QChar* feed = FindLastChar(span.fData, end, u'\n')) return length + (end - feed - 1);
        length += span.fSize;
        at = span.fPrev;
    }
    return length;
}

QString TCodeText::mToString() const {
    QString text;
    text.reserve(FSize);
    mForEach([&](QStringView yView) {
        text += yView;
        return true;
    });
    return text;
}

QByteArray TCodeText::mToUtf8() const {
    QByteArray bytes;
    const auto next = mUtf8Pieces();
    for (QByteArrayView piece = next(); !piece.isEmpty(); piece = next()) bytes += piece;
    return bytes;
}

namespace {

// The UTF-8 of yText after what yEncoder has had before: runs of ASCII copied sixteen,
// eight or four characters at a time, everything else (and the character after a
// surrogate, which the encoder may hold back) left to the encoder.
char* EncodeUtf8(QStringEncoder& vEncoder, bool& vHeldBack, QStringView yText, char* wOut) {
    const char16_t* at = yText.utf16();
    const char16_t* const end = at + yText.size();
    while (at != end) {
        if (vHeldBack || *at >= 0x80) {
            const char16_t* run = at;
            while (run != end && (*run >= 0x80 || run == at)) ++run;
            wOut = vEncoder.appendToBuffer(wOut, QStringView(at, run));
            vHeldBack = QChar::isSurrogate(run[-1]);
            at = run;
            continue;
        }
#if defined(__SSE2__)
        const auto load = [](const char16_t* yAt) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(yAt)); };
        const auto ascii = [](__m128i yUnits) {
            return _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(yUnits, _mm_set1_epi16(short(0xFF80))),
                                                     _mm_setzero_si128())) == 0xFFFF;
        };
        for (; end - at >= 16; at += 16, wOut += 16) {
            const __m128i first = load(at), second = load(at + 8);
            if (!ascii(_mm_or_si128(first, second))) break;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(wOut), _mm_packus_epi16(first, second));
        }
        for (; end - at >= 8; at += 8, wOut += 8) {
            const __m128i eight = load(at);
            if (!ascii(eight)) break;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(wOut), _mm_packus_epi16(eight, eight));
        }
#endif
        for (; end - at >= 4; at += 4, wOut += 4) {
            quint64 four;
            std::memcpy(&four, at, sizeof four);
            if (four & 0xFF80FF80FF80FF80ull) break;
            for (int i = 0; i < 4; ++i) wOut[i] = char(at[i]);
        }
        for (; at != end && *at < 0x80; ++at) *wOut++ = char(*at);
    }
    return wOut;
}

} // namespace

std::function<QByteArrayView()> TCodeText::mUtf8Pieces(qsizetype yPieceSize) const {
    // At most three bytes a UTF-16 unit, and three for a high surrogate the span before
    // left open.
    struct TState {
        const TCodeText* fText;
        int fSpan;
        qsizetype fFrom = 0; // in the span
        QStringEncoder fEncoder{QStringEncoder::Utf8};
        bool fHeldBack = false;
        QByteArray fBytes;
    };
    auto state = std::make_shared<TState>(TState{this, FHead, 0, QStringEncoder(QStringEncoder::Utf8), false, QByteArray()});
    state->fBytes.resize(std::max<qsizetype>(yPieceSize, 16));
    return [state]() {
        TState& s = *state;
        char* const start = s.fBytes.data();
        char* out = start;
        while (s.fSpan >= 0) {
            const TSpan& span = s.fText->FArena->fSpans[size_t(s.fSpan)];
            const qsizetype room = (s.fBytes.size() - (out - start)) / 3 - 1;
            if (room <= 0) break;
            const qsizetype take = std::min(room, span.fSize - s.fFrom);
            out = EncodeUtf8(s.fEncoder, s.fHeldBack, s.fText->mView(span).mid(s.fFrom, take), out);
            s.fFrom += take;
            if (s.fFrom == span.fSize) s.fSpan = span.fNext, s.fFrom = 0;
        }
        return QByteArrayView(start, out - start);
    };
}

} // namespace quill
