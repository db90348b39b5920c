#pragma once
// Searches of UTF-16 text for one character or either of two, forwards or backwards, eight
// or sixteen characters at a time where SSE2 is there. Faster than QStringView::indexOf on
// the short texts of notes.
//
//   const QChar* at = FindEither(text.data(), text.data() + text.size(), u'\r', u'\n');

#include <QChar>
#include <QStringView>

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quill {

// The first yA or yB from yFrom on, yEnd for none.
inline const QChar* FindEither(const QChar* yFrom, const QChar* yEnd, char16_t yA, char16_t yB) {
    const QChar* at = yFrom;
#if defined(__SSE2__)
    const __m128i a = _mm_set1_epi16(short(yA)), b = _mm_set1_epi16(short(yB));
    const auto matches = [&](const QChar* yAt) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(yAt));
        return _mm_or_si128(_mm_cmpeq_epi16(eight, a), _mm_cmpeq_epi16(eight, b));
    };
    for (; yEnd - at >= 16; at += 16) {
        const int mask = _mm_movemask_epi8(_mm_packs_epi16(matches(at), matches(at + 8)));
        if (mask != 0) return at + std::countr_zero(unsigned(mask));
    }
    for (; yEnd - at >= 8; at += 8)
        if (const int mask = _mm_movemask_epi8(matches(at)); mask != 0) return at + std::countr_zero(unsigned(mask)) / 2;
#endif
    while (at != yEnd && *at != yA && *at != yB) ++at;
    return at;
}

inline const QChar* FindChar(const QChar* yFrom, const QChar* yEnd, char16_t yChar) {
    return FindEither(yFrom, yEnd, yChar, yChar);
}

// The last yChar before yEnd, nullptr for none.
inline const QChar* FindLastChar(const QChar* yBegin, const QChar* yEnd, char16_t yChar) {
    const QChar* at = yEnd;
#if defined(__SSE2__)
    const __m128i c = _mm_set1_epi16(short(yChar));
    for (; at - yBegin >= 8; at -= 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at - 8));
        if (const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(eight, c)); mask != 0)
            return at - 8 + (31 - std::countl_zero(unsigned(mask))) / 2;
    }
#endif
    while (at != yBegin)
        if (*--at == yChar) return at;
    return nullptr;
}

inline bool ContainsChar(QStringView yText, char16_t yChar) {
    const QChar* const end = yText.data() + yText.size();
    return FindChar(yText.data(), end, yChar) != end;
}

} // namespace quill
