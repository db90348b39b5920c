// The outline shown through "MainDisplay", offscreen, on the outline benchmark's outline:
// - showing its 100,000 keys against loading the same outline from its file pair (the
//   baseline, saved once before timing);
// - "Expand All" on the top key of the shown 100,000 keys against showing them;
// - duplicating a branch of 10,000 keys with the node command against the same insertion
//   and mClone without a display (the reference);
// - a 1,000,000-key outline with notes of about 100 bytes, loaded and shown once each (the
//   first time in the process for both), to show how the cost grows.
// "heap_B_per_key" is the heap the shown display holds per key, "peak_rss_MB" the process's
// peak so far.

#include "bench/bench_main.h"
#include "bench/measure.h"
#include "bench/outline_generator.h"
#include "framework/colors/color_schemes.h"
#include "outline/ui/outline_display.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/tree_view.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quill;
using namespace quill::bench;
using TKey = TKTRoot::TKey;

namespace {

constexpr int kBranchKeys = 10000;

struct TFiles {
    QTemporaryDir fDir{QDir::tempPath() + "/quill-outline-display-bench-XXXXXX"};
    QString Primary() const { return fDir.filePath("bench.tqOutline"); }
    QString Secondary() const { return fDir.filePath("bench.tqOutlineEx"); }
    // Saves a generated outline of yKeys keys.
    void mSave(int yKeys, int yNoteWords) const {
        std::unique_ptr<TKTRoot> root = Generate(yKeys, yNoteWords);
        if (!TKTRoot_Save::mXMLQuickSave(root.get(), true, true, false, Primary(), Secondary(), false).isEmpty())
            std::abort();
    }
};

const TFiles& Files() {
    static const TFiles sFiles;
    [[maybe_unused]] static const bool sSaved = (sFiles.mSave(kKeys, 30), true);
    return sFiles;
}

std::unique_ptr<TKTRoot> LoadPair(const TFiles& yFiles = Files()) {
    std::unique_ptr<TKTRoot> root = TKTRoot_Load::mXMLQuickLoad(yFiles.Primary(), yFiles.Secondary(), false);
    if (!root) std::abort();
    return root;
}

// A form with a tree view, splitter and page control, and the outline to show in it.
struct TShown {
    std::unique_ptr<TKTRoot> fRoot;
    std::unique_ptr<vcl::TPanel> fForm = std::make_unique<vcl::TPanel>();
    vcl::TTreeView* fTree = nullptr;
    vcl::TSplitter* fSplitter = nullptr;
    vcl::TPageControl* fPages = nullptr;
    std::unique_ptr<TEC_Harness> fHarness;

    explicit TShown(std::unique_ptr<TKTRoot> yRoot) : fRoot(std::move(yRoot)) {
        fTree = vcl::Create<vcl::TTreeView>(fForm.get());
        fTree->set_Parent(fForm.get());
        fSplitter = vcl::Create<vcl::TSplitter>(fForm.get());
        fSplitter->set_Parent(fForm.get());
        fPages = vcl::Create<vcl::TPageControl>(fForm.get());
        fPages->set_Parent(fForm.get());
    }
    ~TShown() {
        fHarness.reset();
        fRoot.reset();
    }
    // Shows the outline; the heap the display holds per key, for yKeys keys.
    double mShow(int yKeys = kKeys) {
        const double before = HeapBytes();
        fHarness = TKTRoot_Display::Create(fRoot.get());
        mAddTreeView(*fHarness, QString::fromUtf8(texts::kMainDisplay), fTree, fPages, fSplitter, fForm.get(),
                     gColorSchemeList->mRetrieveTheColorSchemeByIndex(-1));
        QApplication::processEvents();
        if (fTree->Items().Count() != yKeys + 1) std::abort();
        return (HeapBytes() - before) / yKeys;
    }
    vcl::TTreeNode* mTopKeyNode() const { return fTree->Items().GetFirstNode()->getFirstChild(); }
};

void BM_Baseline_LoadPair(benchmark::State& state) {
    Files();
    Measure(state, [] { return TNoInput{}; }, [](TNoInput&) { return LoadPair(); });
}

void BM_ShowThroughMainDisplay(benchmark::State& state) {
    double heapPerKey = 0;
    Measure(
        state, [] { return std::make_unique<TShown>(LoadPair()); },
        [&](std::unique_ptr<TShown>& yShown) {
            heapPerKey = yShown->mShow();
            return true;
        });
    state.counters["heap_B_per_key"] = heapPerKey;
    state.counters["peak_rss_MB"] = PeakRssMB();
}

// Once each, the first time in the process: loading the million-key outline (load_ms) and
// showing it (the time of the round, show_ms); x_load is their ratio.
void BM_ShowMillion(benchmark::State& state) {
    const TFiles files;
    files.mSave(kMillionKeys, kShortNoteWords);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto shown = std::make_unique<TShown>(LoadPair(files));
        const double loadMs = double(timer.restart());
        const double heapPerKey = shown->mShow(kMillionKeys);
        const double showMs = double(timer.elapsed());
        state.SetIterationTime(showMs / 1000);
        state.counters["load_ms"] = loadMs;
        state.counters["show_ms"] = showMs;
        state.counters["x_load"] = showMs / loadMs;
        state.counters["heap_B_per_key"] = heapPerKey;
        state.counters["peak_rss_MB"] = PeakRssMB();
        state.PauseTiming();
        shown.reset();
        state.ResumeTiming();
    }
}

void BM_ExpandAllOnTheTopKey(benchmark::State& state) {
    Measure(
        state,
        [] {
            auto shown = std::make_unique<TShown>(LoadPair());
            shown->mShow();
            shown->fTree->set_Selected(shown->mTopKeyNode());
            return shown;
        },
        [](std::unique_ptr<TShown>& yShown) {
            TEC_DLink::mGetDLinkFromTreeNodeC(yShown->mTopKeyNode())->mExpandAll(nullptr);
            QApplication::processEvents();
            return true;
        });
}

// An outline whose top key holds one branch of kBranchKeys keys.
std::unique_ptr<TKTRoot> BranchOutline() {
    auto root = std::make_unique<TKTRoot>();
    TLoadingBracket loading;
    mInTransaction([&] {
        TKey* branch = root->pKey()->mAddItem();
        FillKey(branch);
        GenerateBranch(branch, kBranchKeys);
    });
    return root;
}

void BM_Reference_CloneBranchWithoutDisplay(benchmark::State& state) {
    Measure(state, [] { return BranchOutline(); },
            [](std::unique_ptr<TKTRoot>& yRoot) {
                TKey* top = yRoot->pKey();
                mInTransaction([&] {
                    top->mInsert(1);
                    top->GetpItem(1)->mClone(top->GetpItem(0), true);
                });
                return true;
            });
}

void BM_DuplicateShownBranch(benchmark::State& state) {
    Measure(
        state,
        [] {
            auto shown = std::make_unique<TShown>(BranchOutline());
            shown->mShow(kBranchKeys + 1);
            shown->fTree->set_Selected(shown->mTopKeyNode()->getFirstChild());
            return shown;
        },
        [](std::unique_ptr<TShown>& yShown) {
            TEC_DLink::mGetDLinkFromTreeNodeC(yShown->mTopKeyNode())->mReplicateSelectedNode(nullptr);
            QApplication::processEvents();
            if (yShown->fRoot->pKey()->Count() != 2) std::abort();
            return true;
        });
}

BENCHMARK(BM_Baseline_LoadPair)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ShowThroughMainDisplay)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExpandAllOnTheTopKey)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Reference_CloneBranchWithoutDisplay)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DuplicateShownBranch)->Unit(benchmark::kMillisecond)->Iterations(3);
// About 4.5 GB at its peak; leave it out with --benchmark_filter=-BM_ShowMillion.
BENCHMARK(BM_ShowMillion)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

quill::bench::TBenchMain quill::bench::BenchMain() {
    return {.fFrameworkGlobals = true};
}
