// Showing a 100,000-node outline of the test model in a tree view, offscreen: the display
// harness, the display links, their tree nodes and field pages. The baseline loads the same
// model from its file pair (compressed, written in two steps, saved once before timing);
// building the same model in memory is a second reference.

#include "framework/color_schemes.h"
#include "framework/manager.h"
#include "framework/win_containers.h"
#include "platform/vcl/containers.h"
#include "tests/framework/ui/display_harness.h"
#include "tests/support/test_model_families.h"

#include <QApplication>
#include <QDir>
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

void BM_Baseline_LoadModel(benchmark::State& state) {
    Files();
    for (auto _ : state) {
        std::unique_ptr<TTestRoot> root = LoadModel();
        state.PauseTiming();
        root.reset();
        state.ResumeTiming();
    }
}

void BM_Reference_BuildModel(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<TTestRoot> root = BuildModel();
        state.PauseTiming();
        root.reset();
        state.ResumeTiming();
    }
}

void BM_ShowInTreeView(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TTestRoot> root = LoadModel();
        auto form = std::make_unique<vcl::TPanel>();
        auto* tree = vcl::Create<vcl::TTreeView>(form.get());
        tree->set_Parent(form.get());
        auto* pages = vcl::Create<vcl::TPageControl>(form.get());
        pages->set_Parent(form.get());
        state.ResumeTiming();
        auto harness = std::make_unique<TTestDisplayHarness>(root.get());
        mInTransaction([&] {
            auto* top = static_cast<TEC_DLink*>(harness->mBuildTheHLinks(nullptr, nullptr, kFamily, -1));
            top->set_pPageControl(pages);
            top->set_pTreeView(tree);
        });
        QApplication::processEvents();
        state.counters["nodes"] = tree->Items().Count();
        state.PauseTiming();
        harness.reset();
        form.reset();
        root.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_Baseline_LoadModel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Reference_BuildModel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ShowInTreeView)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TVRNManager manager;
    gVRNManager = &manager;
    TColorSchemeList schemes;
    gColorSchemeList = &schemes;
    TSelectedFireList fireList;
    gSelectedFireList = &fireList;
    TWinContainerList containers;
    gWinContainerList = &containers;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gWinContainerList = nullptr;
    gSelectedFireList = nullptr;
    gColorSchemeList = nullptr;
    gVRNManager = nullptr;
    return 0;
}
