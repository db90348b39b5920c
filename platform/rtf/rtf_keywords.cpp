/*
 * Maps an RTF control word to its TKeyword through a hash table filled at compile time from the
 * QUILL_RTF_KEYWORDS list. The table stores indexes into the spellings, and an index is cast
 * straight to the enum, so both must keep the same order.
 */
#include "platform/rtf/rtf_keywords.h"

#include <array>

namespace quill::rtf {

namespace {

constexpr std::string_view kSpellings[] = {
    "",
#define QUILL_RTF_TEXT(name, text) text,
    QUILL_RTF_KEYWORDS(QUILL_RTF_TEXT)
#undef QUILL_RTF_TEXT
};
constexpr size_t kCount = std::size(kSpellings);

constexpr uint32_t Hash(std::string_view y) {
    uint32_t h = 2166136261u;
    // FNV-1a; the unsigned product wraps at 32 bits.
    for (char c : y)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// Open addressing, built once; 0 marks an empty slot.
class TKeywordTable {
public:
    static constexpr uint32_t kSize = 512;
    // Free slots guarantee that a search for an unknown word ends. The bound also keeps indexes
    // below 256, so they fit uint8_t.
    static_assert(kSize > 2 * kCount);

    constexpr TKeywordTable() {
        for (size_t k = 1; k < kCount; ++k) {
            uint32_t slot = Hash(kSpellings[k]) % kSize;
            while (fSlots[slot] != 0)
                slot = (slot + 1) % kSize;
            fSlots[slot] = static_cast<uint8_t>(k);
        }
    }

    TKeyword mFind(std::string_view yWord) const {
        for (uint32_t slot = Hash(yWord) % kSize;; slot = (slot + 1) % kSize) {
            const uint8_t k = fSlots[slot];
            if (k == 0)
                return TKeyword::unknown;
            if (kSpellings[k] == yWord)
                return static_cast<TKeyword>(k);
        }
    }

private:
    std::array<uint8_t, kSize> fSlots{};
};

constexpr TKeywordTable kTable;

} // namespace

TKeyword LookupKeyword(std::string_view yWord) { return kTable.mFind(yWord); }

bool IsSkippedDestination(TKeyword yKeyword) {
    // Relies on enum order: a keyword placed at or after stylesheet is treated as skipped.
    return yKeyword >= TKeyword::stylesheet;
}

} // namespace quill::rtf
