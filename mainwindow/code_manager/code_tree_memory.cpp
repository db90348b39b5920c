/*
 * Serves allocations by moving a pointer forward through 256 KB blocks, under a lock; scopes set
 * the thread's current memory, which CodeTreeMemory hands to new lists.
 */
#include "mainwindow/code_manager/code_tree_memory.h"

#include "mainwindow/code_manager/kept_blocks.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace quill {

namespace {

// The blocks of the trees that went (up to 32 MB).
using TTreeBlocks = TKeptBlocks<256 * 1024, 128>;
constexpr std::size_t kBlock = TTreeBlocks::kBlockBytes;

thread_local std::pmr::memory_resource* tCurrent = nullptr;

} // namespace

// Only the uniform blocks go to the pool; the FLarge pieces, of varying sizes, are freed with the
// member.
TCodeTreeMemory::~TCodeTreeMemory() { TTreeBlocks::Instance().mKeep(FBlocks); }

TCodeTreeMemory::TScope::TScope(TCodeTreeMemory& yMemory) : FOuter(std::exchange(tCurrent, &yMemory)) {}
TCodeTreeMemory::TScope::~TScope() { tCurrent = FOuter; }

void* TCodeTreeMemory::do_allocate(std::size_t yBytes, std::size_t yAlignment) {
    // Rounds up, for powers of two only: with alignment 8, 0x1003 becomes 0x1008.
    const auto aligned = [yAlignment](char* y) {
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(y);
        return reinterpret_cast<char*>((at + yAlignment - 1) & ~std::uintptr_t(yAlignment - 1));
    };
    const std::lock_guard lock(FMutex);
    // Above 64 KB with alignment, so a big request leaves the current block in use.
    if (yBytes + yAlignment > kBlock / 4) { // a room of its own
        FLarge.push_back(std::make_unique_for_overwrite<char[]>(yBytes + yAlignment));
        return aligned(FLarge.back().get());
    }
    char* at = FEnd ? aligned(FEnd) : nullptr;
    // Aligning may carry at past FLimit, hence the signed comparison; the old block's rest stays
    // unused.
    if (!at || FLimit - at < std::ptrdiff_t(yBytes)) {
        FBlocks.push_back(TTreeBlocks::Instance().mTake());
        FLimit = FBlocks.back().get() + kBlock;
        at = aligned(FBlocks.back().get());
    }
    FEnd = at + yBytes;
    return at;
}

std::pmr::memory_resource* CodeTreeMemory() { return tCurrent ? tCurrent : std::pmr::new_delete_resource(); }

} // namespace quill
