// The main window's view commands, offscreen, on the outline benchmark's outline:
// - the notes re-font walk over 100,000 keys against reading and writing the same notes
//   through the rich-text layer alone (the baseline); the figure is walk / baseline;
// - Ctrl+= (tree font size) and F11 (next colour scheme) on a shown outline of 1,000 and
//   of 100,000 keys; the figure is the 100,000-key time over the 1,000-key time.

#include "bench/bench_main.h"
#include "bench/measure.h"
#include "bench/outline_window.h"
#include "bench/outline_generator.h"
#include "framework/colors/color_schemes.h"
#include "mainwindow/ktree_form.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/vcl/dialogs.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace quill;
using namespace quill::bench;
using TKey = TKTRoot::TKey;

namespace {

// Every note of the outline, depth first.
template <class F> void ForEachKey(TKTRoot& yRoot, F&& yVisit) {
    std::vector<TKey*> pending{yRoot.pKey()};
    while (!pending.empty()) {
        TKey* key = pending.back();
        pending.pop_back();
        yVisit(*key);
        for (int i = key->Count() - 1; i >= 0; --i) pending.push_back(key->GetpItem(i));
    }
}

void BM_Baseline_ReadAndWriteNotesThroughRtf(benchmark::State& state) {
    Measure(state, [] { return Generate(); },
            [](std::unique_ptr<TKTRoot>& yRoot) {
                qsizetype bytes = 0;
                ForEachKey(*yRoot, [&](TKey& yKey) {
                    bytes += rtf::WriteRtf(rtf::ReadRtf(yKey.pNotes->pValue())).size();
                });
                return bytes;
            });
}

void BM_ReFontWalk(benchmark::State& state) {
    Measure(state, [] { return Generate(); },
            [](std::unique_ptr<TKTRoot>& yRoot) {
                TqKTreeForm::mApplyNotesFontNameToOutline(yRoot.get(), "Arial", "Verdana", 10);
                if (!yRoot->pKey()->GetpItem(0)->pNotes->pValue().contains("Verdana")) std::abort();
                return true;
            });
}

// The main window with one outline of yKeys keys shown in the active tab, its first key
// selected.
struct TWindow : bench::TOutlineWindow {
    explicit TWindow(int yKeys) : TOutlineWindow(Generate(yKeys), QStringLiteral("b")) {
        fTab->pTreeView()->set_Selected(fTab->pTreeView()->Items().GetFirstNode()->getFirstChild());
        QApplication::processEvents();
    }
};

// Made on first use, freed before the framework's globals.
bench::TWindowsBySize<TWindow> gWindows;

void BM_TreeFontSizeKey(benchmark::State& state) {
    TWindow& w = gWindows(int(state.range(0)));
    vcl::TAction* up = w.fForm->mAction("qFontSizeIncreaseAction");
    vcl::TAction* down = w.fForm->mAction("qFontSizeDecreaseAction");
    bool grow = true;
    for (auto _ : state) {
        (grow ? up : down)->Execute();
        QApplication::processEvents();
        grow = !grow;
    }
}

void BM_NextSchemeKey(benchmark::State& state) {
    TWindow& w = gWindows(int(state.range(0)));
    vcl::TAction* next = w.fForm->mAction("qProgressThroughTheColorSchemesForwardAction");
    for (auto _ : state) {
        next->Execute();
        QApplication::processEvents();
    }
}

BENCHMARK(BM_Baseline_ReadAndWriteNotesThroughRtf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReFontWalk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TreeFontSizeKey)->Arg(1000)->Arg(kKeys)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_NextSchemeKey)->Arg(1000)->Arg(kKeys)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

quill::bench::TBenchMain quill::bench::BenchMain() {
    return {.fFrameworkGlobals = true, .fAfterRun = [] { gWindows.Clear(); }};
}
