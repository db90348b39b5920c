// The outline shown through "MainDisplay", offscreen, on the outline benchmark's outline:
// - showing its 100,000 keys against loading the same outline from its file pair (the
//   baseline, saved once before timing);
// - "Expand All" on the top key of the shown 100,000 keys against showing them;
// - duplicating a branch of 10,000 keys with the node command against the same insertion
//   and mClone without a display (the reference).

#include "bench/measure.h"
#include "bench/outline_generator.h"
#include "framework/framework_globals.h"
#include "framework/color_schemes.h"
#include "outline/ui/outline_display.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/tree_view.h"

#include <QApplication>
#include <QDir>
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
};

const TFiles& Files() {
    static TFiles sFiles;
    static const bool sSaved = [] {
        std::unique_ptr<TKTRoot> root = Generate();
        return TKTRoot_Save::mXMLQuickSave(root.get(), true, true, false, sFiles.Primary(), sFiles.Secondary(), false)
            .isEmpty();
    }();
    if (!sSaved) std::abort();
    return sFiles;
}

std::unique_ptr<TKTRoot> LoadPair() {
    std::unique_ptr<TKTRoot> root = TKTRoot_Load::mXMLQuickLoad(Files().Primary(), Files().Secondary(), false);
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
    void mShow() {
        fHarness = TKTRoot_Display::Create(fRoot.get());
        mAddTreeView(*fHarness, QString::fromUtf8(texts::kMainDisplay), fTree, fPages, fSplitter, fForm.get(),
                     gColorSchemeList->mRetrieveTheColorSchemeByIndex(-1));
        QApplication::processEvents();
    }
    vcl::TTreeNode* mTopKeyNode() const { return fTree->Items().GetFirstNode()->getFirstChild(); }
};

void BM_Baseline_LoadPair(benchmark::State& state) {
    Files();
    Measure(state, [] { return TNoInput{}; }, [](TNoInput&) { return LoadPair(); });
}

void BM_ShowThroughMainDisplay(benchmark::State& state) {
    Measure(
        state, [] { return std::make_unique<TShown>(LoadPair()); },
        [](std::unique_ptr<TShown>& yShown) {
            yShown->mShow();
            if (yShown->fTree->Items().Count() != kKeys + 1) std::abort();
            return true;
        });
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
            shown->mShow();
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

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TFrameworkGlobals globals;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
