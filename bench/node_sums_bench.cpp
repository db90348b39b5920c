// Node sums on an outline of fan-out 10 (every key has ten children until the keys run out),
// each key's key words a value, a bar and a few words ("3.5 | budget invoice"), the top
// key's a sum token:
// - a full recompute of 100,000 keys against the baseline of a plain walk over the same
//   keys that reads each key's key words and converts the part before the bar; the figure is
//   recompute / baseline;
// - one leaf's key-word change through the model's hooks in the shown main window
//   (offscreen, tree texts refreshed), on 1,000 and on 100,000 keys; the figure is the
//   100,000-key time over the 1,000-key time.

#include "bench/bench_main.h"
#include "bench/outline_window.h"
#include "framework/objects/manager.h"
#include "framework/ui/display_links.h"
#include "mainwindow/ktree_form.h"
#include "mainwindow/sums/node_sums.h"
#include "platform/core/trim.h"
#include "platform/vcl/dialogs.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace quill;
using TKey = TKTRoot::TKey;

namespace {

constexpr int kFanOut = 10;
constexpr int kKeys = 100000;

// yKeys keys below the top key, filled level by level, kFanOut children each.
std::unique_ptr<TKTRoot> Generate(int yKeys) {
    auto root = std::make_unique<TKTRoot>();
    std::vector<TKey*> keys{root->pKey()};
    root->pKey()->pKeyWords->set_pValue(QStringLiteral("[sum:%.2f]"));
    {
        TLoadingBracket loading;
        mInTransaction([&] {
            for (int i = 0; i < yKeys; ++i) {
                TKey* key = keys[size_t(i / kFanOut)]->mAddItem();
                key->pTitle->set_pValue(QStringLiteral("key %1").arg(i));
                key->pKeyWords->set_pValue(QStringLiteral("%1.5 | budget invoice").arg(i % 7));
                keys.push_back(key);
            }
        });
    }
    return root;
}

template <class F> void ForEachKey(TKey* yTop, F&& yVisit) {
    std::vector<TKey*> pending{yTop};
    while (!pending.empty()) {
        TKey* key = pending.back();
        pending.pop_back();
        yVisit(key);
        for (int i = key->Count() - 1; i >= 0; --i) pending.push_back(key->GetpItem(i));
    }
}

TKTRoot& Outline() {
    static std::unique_ptr<TKTRoot> sRoot = Generate(kKeys);
    return *sRoot;
}

void BM_Baseline_WalkReadingTheFirstField(benchmark::State& state) {
    const QLocale locale;
    TKey* top = Outline().pKey();
    for (auto _ : state) {
        double total = 0;
        ForEachKey(top, [&](TKey* yKey) {
            const QString words = Trim(yKey->pKeyWords->pValue());
            const qsizetype end = words.indexOf(u'|');
            total += locale.toDouble(QStringView(words).left(end < 0 ? words.size() : end).trimmed());
        });
        benchmark::DoNotOptimize(total);
    }
}

void BM_FullRecompute(benchmark::State& state) {
    TKey* top = Outline().pKey();
    for (auto _ : state) {
        state.PauseTiming();
        mResetNodeSums(top);
        state.ResumeTiming();
        mComputeNodeSums(top);
    }
    if (top->pNodeSumValue() <= 0) std::abort();
}

// The main window with one outline of yKeys keys shown in the active tab; its last leaf is
// the one changed.
struct TWindow : bench::TOutlineWindow {
    TKey* fLeaf = nullptr;
    explicit TWindow(int yKeys) : TOutlineWindow(Generate(yKeys), QStringLiteral("s")) {
        for (fLeaf = fTab->pRoot()->pKey(); fLeaf->Count() > 0;) fLeaf = fLeaf->GetpItem(fLeaf->Count() - 1);
        QApplication::processEvents();
    }
};

// Made on first use, freed before the framework's globals.
bench::TWindowsBySize<TWindow> gWindows;

void BM_LeafKeyWordChange(benchmark::State& state) {
    TWindow& w = gWindows(int(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        w.fLeaf->pKeyWords->set_pValue(QStringLiteral("%1:30 changed").arg(++i % 5));
        QApplication::processEvents();
    }
    // The changes were counted: the top key's sum is what a fresh count gives, and its shown
    // text carries it.
    TKey* top = w.fTab->pRoot()->pKey();
    const double counted = top->pNodeSumValue();
    mResetNodeSums(top);
    mComputeNodeSums(top);
    const QString shown =
        TEC_DLink::mRetrieveDLinkFromTreeNode(w.fTab->pTreeView()->Items().GetFirstNode()->Item(0))->pNodeDisplayName();
    if (counted != top->pNodeSumValue() || shown != top->mNodeTextOut() || shown == Trim(top->pTitle->pValue()))
        std::abort();
}

BENCHMARK(BM_Baseline_WalkReadingTheFirstField)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FullRecompute)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LeafKeyWordChange)->Arg(1000)->Arg(kKeys)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace

quill::bench::TBenchMain quill::bench::BenchMain() {
    return {.fFrameworkGlobals = true, .fAfterRun = [] { gWindows.Clear(); }};
}
