// Building a large outline in the tree view, offscreen: 100,000 nodes nested up to 12
// levels, a third of the parents expanded, inside an update bracket and row by row, and
// expanding all of it; the baseline builds the same outline into Qt's own item model
// shown in a tree view.

#include "bench/bench_main.h"
#include "platform/vcl/tree_view.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTreeView>
#include <benchmark/benchmark.h>

using namespace quill::vcl;

namespace {

constexpr int kNodes = 100000;
constexpr int kDepth = 12;

// Depth of each node in list order: a walk that goes down one level, stays, or climbs.
const std::vector<int>& Shape() {
    static const std::vector<int> shape = [] {
        std::vector<int> depths;
        depths.reserve(kNodes);
        unsigned seed = 12345;
        int depth = 0;
        for (int i = 0; i < kNodes; ++i) {
            depths.push_back(depth);
            seed = seed * 1103515245u + 12345u;
            const unsigned r = (seed >> 16) % 8;
            if (r < 3 && depth + 1 < kDepth) ++depth;
            else if (r >= 6) depth = std::max(0, depth - int(r - 5));
        }
        return depths;
    }();
    return shape;
}

// Adds the outline's nodes in list order, opening a third of the parents on the way.
void Fill(TTreeView& yView, bool yExpand) {
    std::vector<TTreeNode*> last(kDepth, nullptr);
    int i = 0;
    for (int d : Shape()) {
        TTreeNode* n = yView.Items().AddChild(d ? last[size_t(d - 1)] : nullptr, QStringLiteral("Node %1").arg(i));
        last[size_t(d)] = n;
        if (yExpand && d > 0 && i % 3 == 0) last[size_t(d - 1)]->set_Expanded(true);
        ++i;
    }
}

void BuildTreeView(benchmark::State& state, bool yBracketed) {
    for (auto _ : state) {
        TTreeView view;
        view.SetBounds(0, 0, 400, 600);
        view.Widget()->show();
        if (yBracketed) view.Items().BeginUpdate();
        Fill(view, true);
        if (yBracketed) view.Items().EndUpdate();
        QApplication::processEvents();
        int expanded = 0;
        for (TTreeNode* n = view.Items().GetFirstNode(); n; n = n->GetNext()) expanded += n->Expanded();
        state.counters["nodes"] = view.Items().Count();
        state.counters["expanded"] = expanded;
    }
}

void BM_TreeView_Bracketed(benchmark::State& state) { BuildTreeView(state, true); }

// Opening every node of the outline, as "Expand All" on the top nodes does.
void BM_TreeView_ExpandAll(benchmark::State& state) {
    TTreeView view;
    view.SetBounds(0, 0, 400, 600);
    view.Widget()->show();
    Fill(view, false);
    for (auto _ : state) {
        view.Items().BeginUpdate();
        for (int i = 0; i < view.Items().TopLevelCount(); ++i) view.Items().TopLevelItem(i)->Expand(true);
        view.Items().EndUpdate();
        QApplication::processEvents();
        state.PauseTiming();
        for (int i = 0; i < view.Items().TopLevelCount(); ++i) view.Items().TopLevelItem(i)->Collapse(true);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
void BM_TreeView_RowByRow(benchmark::State& state) { BuildTreeView(state, false); }

void BM_Baseline_QtItemModel(benchmark::State& state) {
    for (auto _ : state) {
        QStandardItemModel model;
        QTreeView view;
        view.setModel(&model);
        view.resize(400, 600);
        view.show();
        std::vector<QStandardItem*> last(kDepth, nullptr);
        QStandardItem* root = model.invisibleRootItem();
        std::vector<QStandardItem*> expand;
        int i = 0;
        for (int d : Shape()) {
            auto* item = new QStandardItem(QStringLiteral("Node %1").arg(i));
            (d ? last[size_t(d - 1)] : root)->appendRow(item);
            last[size_t(d)] = item;
            if (d > 0 && i % 3 == 0) expand.push_back(last[size_t(d - 1)]);
            ++i;
        }
        for (QStandardItem* e : expand) view.setExpanded(e->index(), true);
        QApplication::processEvents();
        benchmark::DoNotOptimize(model.rowCount());
    }
}

} // namespace

BENCHMARK(BM_Baseline_QtItemModel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TreeView_Bracketed)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TreeView_RowByRow)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TreeView_ExpandAll)->Unit(benchmark::kMillisecond)->Iterations(3);

quill::bench::TBenchMain quill::bench::BenchMain() {
    return {};
}
