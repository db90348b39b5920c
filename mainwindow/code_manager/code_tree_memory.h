#pragma once
// The room of code trees. While a TCodeTreeMemory is current on a thread, the lists of the
// code nodes and sections made there take their room from it, cut from blocks one after the
// other and never given back one by one; the blocks go back all at once when it goes, to a
// pool that the next export takes them from (a fresh page costs far more than writing it).
// Elsewhere the lists use the heap. A list keeps the room it was made with, wherever it
// grows: a memory serves every thread (a node made on one thread may be filled on another).
//
//   TCodeTreeMemory memory;
//   {
//       const TCodeTreeMemory::TScope scope(memory);
//       tree = TOneCodeNode::mBuildCodeNodes(...);
//   }
//   tree.reset();   // before the memory goes

#include <memory>
#include <memory_resource>
#include <mutex>
#include <vector>

namespace quill {

class TCodeTreeMemory : public std::pmr::memory_resource {
public:
    TCodeTreeMemory() = default;
    ~TCodeTreeMemory() override;
    TCodeTreeMemory(const TCodeTreeMemory&) = delete;
    TCodeTreeMemory& operator=(const TCodeTreeMemory&) = delete;

    // Makes the memory current on this thread while it lives.
    class TScope {
    public:
        explicit TScope(TCodeTreeMemory& yMemory);
        ~TScope();
        TScope(const TScope&) = delete;
        TScope& operator=(const TScope&) = delete;

    private:
        std::pmr::memory_resource* FOuter;
    };

private:
    void* do_allocate(std::size_t yBytes, std::size_t yAlignment) override;
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& y) const noexcept override { return this == &y; }

    std::mutex FMutex;
    std::vector<std::unique_ptr<char[]>> FBlocks; // of the pool's size
    std::vector<std::unique_ptr<char[]>> FLarge;  // of more
    char* FEnd = nullptr;
    char* FLimit = nullptr;
};

// The memory current on this thread, else the heap.
std::pmr::memory_resource* CodeTreeMemory();

} // namespace quill
