// The shadow of a large branch, cut and written by several threads. The nodes whose
// branches are large are cut here, from the top; each smaller branch below them is a piece
// of work that one thread cuts and makes the blocks of, every pass, its nodes in a room of
// the thread's and its text in a store of the thread's.
// Nothing in the outline changes while the threads run: the notes to write back are kept
// and written here afterwards, in the order a cut from the top writes them, and the blocks
// are placed into the top's text by linking their bytes where they lie.

#include "mainwindow/code_manager/shadow_build.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace quill {

namespace {

using TKey = TKTRoot::TKey;

// Below this many active keys one thread cuts and writes alone.
constexpr int kLeastKeysOnThreads = 256;
constexpr unsigned kMostThreads = 8;
// Pieces of work per thread: enough for the threads to end together.
constexpr int kBranchesPerThread = 4;

std::atomic<unsigned> gThreads = 0;

unsigned ThreadsToUse() {
    const unsigned set = gThreads;
    return set ? set : std::min(std::thread::hardware_concurrency(), kMostThreads);
}

// The keys that are cut (the root and its active descendants), in the order of a cut from
// the top, with the number of keys of the branch each begins.
struct TPreorder {
    std::vector<TKey*> fKeys;
    std::vector<int> fSizes;
};

TPreorder Preorder(TKey* yRoot) {
    TPreorder order;
    std::vector<int> parents;
    std::vector<std::pair<TKey*, int>> stack{{yRoot, -1}};
    while (!stack.empty()) {
        const auto [key, parent] = stack.back();
        stack.pop_back();
        const int at = int(order.fKeys.size());
        order.fKeys.push_back(key);
        parents.push_back(parent);
        for (int i = key->Count(); i-- > 0;)
            if (TKey* child = key->GetpItem(i); TOneCodeNode::mIsCut(child)) stack.push_back({child, at});
    }
    order.fSizes.assign(order.fKeys.size(), 1);
    for (size_t i = order.fKeys.size(); i-- > 1;) order.fSizes[size_t(parents[i])] += order.fSizes[i];
    return order;
}

// One step of the cut from the top: a node cut here, or a branch that a thread cuts.
struct TCutStep {
    TCodeNodePlace fPlace;
    bool fBranch = false;
    int fKeys = 1;
    std::vector<TNotesWriteBack> fLater;
    std::vector<TShadowBlock> fBlocks; // a branch's, one a pass
};

// The steps in order; each node whose branch has more than yMost keys is cut at once.
std::vector<TCutStep> PlanSteps(const TPreorder& yOrder, TOneCodeNode& vTree, int yMost, TCodeManagerPSet yCMPSet) {
    const size_t count = yOrder.fKeys.size();
    std::vector<TCodeNodePlace> places(count); // of the root and the cut nodes' children
    places[0] = {yOrder.fKeys[0], &vTree, QString()};
    std::vector<TCutStep> steps;
    std::vector<TCodeNodePlace> children;
    for (size_t i = 0; i < count;) {
        TCutStep& step = steps.emplace_back();
        step.fPlace = std::move(places[i]);
        step.fKeys = yOrder.fSizes[i];
        if (i > 0 && yOrder.fSizes[i] <= yMost) {
            step.fBranch = true;
            i += size_t(yOrder.fSizes[i]);
            continue;
        }
        children.clear();
        TOneCodeNode::mCutInto(step.fPlace, yCMPSet, nullptr, &step.fLater, children);
        size_t at = i + 1; // the children's branches follow each other
        for (TCodeNodePlace& child : children) {
            places[at] = std::move(child);
            at += size_t(yOrder.fSizes[at]);
        }
        ++i;
    }
    return steps;
}

// The branches, each taken by the next thread that is free, until all are done or one fails.
class TBranchWork {
public:
    TBranchWork(std::vector<TCutStep*> yBranches, const TCodeManagerCommand& yCommand)
        : FBranches(std::move(yBranches)), FCommand(yCommand) {}

    void mRun(TCodeTreeMemory& vMemory) noexcept {
        try {
            const TCodeTreeMemory::TScope room(vMemory);
            const TCodeText::TStore store;
            const TNoNewGuids noGuids;
            for (size_t k; !FFailed.load(std::memory_order_relaxed) && (k = FNext.fetch_add(1)) < FBranches.size();)
                mDo(*FBranches[k]);
        } catch (...) {
            FFailed = true;
        }
    }
    bool mFailed() const { return FFailed; }

private:
    // The blocks are made in a store of their own, then copied into the thread's in few
    // spans: the file is written faster, and the store's room is free for the next branch.
    void mDo(TCutStep& vStep) const {
        const TCodeManagerPSet options = FCommand.fOptions;
        TOneCodeNode::mBuildCodeNodesInto(vStep.fPlace, options, nullptr, &vStep.fLater);
        {
            const TCodeText::TStore making;
            for (int index = 1; index <= mShadowPasses(FCommand.fLanguage); ++index)
                vStep.fBlocks.push_back(mFillBlock(*vStep.fPlace.fNode, index, options, FCommand.fLanguage, nullptr));
        }
        for (TShadowBlock& block : vStep.fBlocks) block.fB = block.fB.mCompacted();
    }

    const std::vector<TCutStep*> FBranches;
    const TCodeManagerCommand& FCommand;
    std::atomic<size_t> FNext = 0;
    std::atomic<bool> FFailed = false;
};

// Runs the work on this thread and up to yThreads - 1 others, each thread's tree in a room
// of its own added to vMemory; false when it failed.
bool RunOnThreads(TBranchWork& vWork, unsigned yThreads, std::vector<std::unique_ptr<TCodeTreeMemory>>& vMemory) {
    const size_t first = vMemory.size();
    for (unsigned t = 0; t < yThreads; ++t) vMemory.push_back(std::make_unique<TCodeTreeMemory>());
    std::vector<std::jthread> helpers;
    helpers.reserve(yThreads);
    for (unsigned t = 1; t < yThreads; ++t) {
        try {
            helpers.emplace_back([&vWork, &memory = *vMemory[first + t]] { vWork.mRun(memory); });
        } catch (const std::system_error&) {
            break; // the threads started do it all
        }
    }
    vWork.mRun(*vMemory[first]);
    helpers.clear(); // joined
    return !vWork.mFailed();
}

} // namespace

unsigned SetShadowThreads(unsigned yThreads) { return gThreads.exchange(yThreads); }

std::optional<TShadow> mShadowOnThreads(TKTRoot::TKey* yKey, const TCodeManagerCommand& yCommand) {
    const unsigned threads = ThreadsToUse();
    if (!yKey || threads < 2) return std::nullopt;
    const TPreorder order = Preorder(yKey);
    const int keys = int(order.fKeys.size());
    if (keys < kLeastKeysOnThreads) return std::nullopt;

    TShadow shadow;
    const TCodeText::TStore store;
    std::vector<TCutStep> steps;
    std::vector<TCutStep*> branches;
    try {
        const TNoNewGuids noGuids;
        {
            const TCodeTreeMemory::TScope room(*shadow.fMemory.emplace_back(std::make_unique<TCodeTreeMemory>()));
            shadow.fTree = std::make_unique<TOneCodeNode>();
            steps = PlanSteps(order, *shadow.fTree, std::max(1, keys / int(threads * kBranchesPerThread)), yCommand.fOptions);
        }
        for (TCutStep& step : steps)
            if (step.fBranch) branches.push_back(&step);
        // The largest first, so that the threads end together.
        std::stable_sort(branches.begin(), branches.end(),
                         [](const TCutStep* y1, const TCutStep* y2) { return y1->fKeys > y2->fKeys; });
        TBranchWork work(branches, yCommand);
        if (!RunOnThreads(work, unsigned(std::min<size_t>(threads, branches.size())), shadow.fMemory))
            return std::nullopt;
    } catch (...) {
        return std::nullopt; // the cut in order raises it where it belongs
    }

    for (TCutStep& step : steps)
        for (const TNotesWriteBack& later : step.fLater) later.fKey->pNotes()->set_pValue(later.fValue);
    TReadyBlocks ready;
    ready.reserve(branches.size());
    for (TCutStep* step : branches) ready.emplace(step->fPlace.fNode, &step->fBlocks);
    shadow.fText = mWriteShadowText(*shadow.fTree, yCommand, &ready);
    return shadow;
}

} // namespace quill
