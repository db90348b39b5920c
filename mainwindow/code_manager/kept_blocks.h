#pragma once
// Blocks of kBytes bytes that the texts and trees of an export hand back when they go, kept
// (up to kMost of them) for the next export to take: a fresh page costs far more than
// writing it. Shared by the threads of an export.
//
//   using TPool = TKeptBlocks<32 * 1024, 1024>;
//   std::unique_ptr<char[]> block = TPool::Instance().mTake();   // kept, else new
//   TPool::Instance().mKeep(blocks);                            // those over kMost are freed

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace quill {

template <std::size_t kBytes, std::size_t kMost>
class TKeptBlocks {
public:
    using TBlock = std::unique_ptr<char[]>;
    static constexpr std::size_t kBlockBytes = kBytes;

    static TKeptBlocks& Instance() {
        static TKeptBlocks pool;
        return pool;
    }
    // A block kept, else a new one.
    TBlock mTake() {
        {
            const std::lock_guard lock(FMutex);
            if (!FBlocks.empty()) {
                TBlock block = std::move(FBlocks.back());
                FBlocks.pop_back();
                return block;
            }
        }
        return std::make_unique_for_overwrite<char[]>(kBytes);
    }
    // Takes the blocks of vBlocks, all of kBytes bytes.
    void mKeep(std::vector<TBlock>& vBlocks) {
        const std::lock_guard lock(FMutex);
        for (TBlock& block : vBlocks)
            if (FBlocks.size() < kMost) FBlocks.push_back(std::move(block));
    }

private:
    std::mutex FMutex;
    std::vector<TBlock> FBlocks;
};

} // namespace quill
