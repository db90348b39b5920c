// Showing a 100,000-node outline of the test model in a tree view, offscreen: the display
// harness, the display links, their tree nodes and field pages. The baseline loads the same
// model from its file pair (compressed, written in two steps, saved once before timing);
// building the same model in memory is a second reference.

#include "bench/bench_main.h"
#include "bench/measure.h"
#include "framework/colors/color_schemes.h"
#include "framework/links/win_containers.h"
#include "framework/objects/manager.h"
#include "platform/vcl/containers.h"
#include "tests/framework/ui/display_harness.h"
#include "tests/support/test_model_families.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quill;
using namespace quill::testing;

namespace {

constexpr int kNodes = 100000;

// A tree of kNodes nodes: every node gets children until the count is reached, ten each,
// breadth first.
std::unique_ptr<TTestRoot> BuildModel() {
    auto root = std::make_unique<TTestRoot>();
    std::vector<TTestNode*> queue{root->pTop()};
    queue.reserve(kNodes);
    int made = 1;
    mInTransaction([&] {
        for (size_t at = 0; made < kNodes; ++at)
            for (int i = 0; i < 10 && made < kNodes; ++i, ++made)
                queue.push_back(queue[at]->mAddNode(QStringLiteral("Node %1").arg(made)));
    });
    return root;
}

// The file pair of the model, saved once.
struct TFiles {
    QTemporaryDir fDir{QDir::tempPath() + "/quill-display-bench-XXXXXX"};
    QString Primary() const { return fDir.filePath("model.qo"); }
    QString Secondary() const { return fDir.filePath("model.qos"); }
};

const TFiles& Files() {
    static TFiles sFiles;
    static const bool sSaved = [] {
        std::unique_ptr<TTestRoot> root = BuildModel();
        return TTestRoot_Save::mXMLQuickSave(root.get(), true, true, false, sFiles.Primary(),
                                             sFiles.Secondary(), true)
            .isEmpty();
    }();
    if (!sSaved) std::abort();
    return sFiles;
}

std::unique_ptr<TTestRoot> LoadModel() {
    std::unique_ptr<TTestRoot> root =
        TTestRoot_Load::mXMLQuickLoad(Files().Primary(), Files().Secondary(), true);
    if (!root || root->pTop()->Count() != 10) std::abort();
    return root;
}

using bench::Measure;
using bench::TNoInput;

void BM_Baseline_LoadModel(benchmark::State& state) {
    Files();
    Measure(state, [] { return TNoInput{}; }, [](TNoInput&) { return LoadModel(); });
}

void BM_Reference_BuildModel(benchmark::State& state) {
    Measure(state, [] { return TNoInput{}; }, [](TNoInput&) { return BuildModel(); });
}

// The loaded model and an empty form with a tree view and a page control.
struct TShowInput {
    std::unique_ptr<TTestRoot> fRoot;
    std::unique_ptr<vcl::TPanel> fForm;
    vcl::TTreeView* fTree = nullptr;
    vcl::TPageControl* fPages = nullptr;
};

TShowInput PrepareShow() {
    TShowInput input{LoadModel(), std::make_unique<vcl::TPanel>()};
    input.fTree = vcl::Create<vcl::TTreeView>(input.fForm.get());
    input.fTree->set_Parent(input.fForm.get());
    input.fPages = vcl::Create<vcl::TPageControl>(input.fForm.get());
    input.fPages->set_Parent(input.fForm.get());
    return input;
}

std::unique_ptr<TTestDisplayHarness> Show(TShowInput& yInput) {
    auto harness = std::make_unique<TTestDisplayHarness>(yInput.fRoot.get());
    mInTransaction([&] {
        auto* top = static_cast<TEC_DLink*>(harness->mBuildTheHLinks(nullptr, nullptr, kFamily, -1));
        top->set_pPageControl(yInput.fPages);
        top->set_pTreeView(yInput.fTree);
    });
    QApplication::processEvents();
    // A node and its payload per outline node, the root and its item list.
    if (yInput.fTree->Items().Count() != 2 * kNodes + 2) std::abort();
    return harness;
}

void BM_ShowInTreeView(benchmark::State& state) {
    Measure(state, PrepareShow, Show);
    state.counters["nodes"] = 2 * kNodes + 2;
}

BENCHMARK(BM_Baseline_LoadModel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Reference_BuildModel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ShowInTreeView)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

quill::bench::TBenchMain quill::bench::BenchMain() {
    return {.fFrameworkGlobals = true};
}
