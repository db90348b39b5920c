// Node editing by keyboard on the main window, offscreen, with the cursor in the node's
// title field:
// - Ctrl+Down then Ctrl+Up, Ctrl+Enter, Ctrl+D and F12 on a leaf, per command, on outlines
//   of 1,000 and 100,000 keys (the 1,000-key figure is the baseline of the larger one);
// - Ctrl+PgDn on the top key of 100,000 keys against showing those keys in a tab (baseline);
// - resetting every date, per key, at both sizes.

#include "bench/bench_main.h"
#include "bench/measure.h"
#include "bench/outline_generator.h"
#include "framework/ui/display_links.h"
#include "mainwindow/ktree_form.h"
#include "platform/vcl/dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <benchmark/benchmark.h>

using namespace quill;
using namespace quill::bench;

namespace {

// The window, made on first use and freed before the application ends.
std::unique_ptr<TqKTreeForm> gForm;

TqKTreeForm& Form() {
    if (!gForm) {
        gForm = std::make_unique<TqKTreeForm>();
        gForm->set_pPersist(std::make_unique<TKTreePersist>(gForm.get()));
        gForm->Show();
        gForm->set_pIsShowing(true);
        QApplication::processEvents();
    }
    return *gForm;
}

// An outline of yKeys keys in the window's only tab, made active.
TKTreeOneTree* ShowInTab(std::unique_ptr<TKTRoot> yRoot) {
    TqKTreeForm& form = Form();
    TKTreeListOfDisplayedTrees* tabs = form.pTabList();
    tabs->set_pActiveTab(nullptr);
    while (tabs->Count() > 0) tabs->Delete(0);
    TKTreeOneTree* tab = tabs->mAddOneTab("/nonexistent/bench.tqOutline", "/nonexistent/bench.tqOutlineEx",
                                          form.qBalloonHint);
    tab->set_pRoot(std::move(yRoot));
    tabs->set_pActiveTab(tab);
    QApplication::processEvents();
    return tab;
}

// The first leaf in tree order that has a next sibling.
vcl::TTreeNode* ALeaf(vcl::TTreeView* yTree) {
    for (vcl::TTreeNode* n = yTree->Items().GetFirstNode()->getFirstChild(); n; n = n->GetNext())
        if (!n->HasChildren() && n->getNextSibling() && TqKTreeForm::mKeyOfTreeNode(n)) return n;
    std::abort();
}

// A key pressed in the node's title field: the window's shortcuts first, then the field's
// own key handler, as a typed key goes.
void Press(int yKey, Qt::KeyboardModifiers yMods) {
    QKeyEvent e(QEvent::KeyPress, yKey, yMods);
    QCoreApplication::sendEvent(Form().qOutlineNodeTitleEdit->Widget(), &e);
}

// The window shows an outline of state.range(0) keys with a leaf selected and the cursor
// in its title; each iteration runs yCommand.
template <class F> void OnALeaf(benchmark::State& state, F&& yCommand) {
    TKTreeOneTree* tab = ShowInTab(Generate(int(state.range(0))));
    vcl::TTreeNode* leaf = ALeaf(tab->pTreeView());
    leaf->MakeVisible();
    tab->pTreeView()->set_Selected(leaf);
    Form().qOutlineNodeTitleEdit->SetFocus();
    QApplication::processEvents();
    for (auto _ : state) {
        yCommand();
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_CtrlDownThenCtrlUp(benchmark::State& state) {
    OnALeaf(state, [] {
        Press(Qt::Key_Down, Qt::ControlModifier);
        Press(Qt::Key_Up, Qt::ControlModifier);
    });
}

void BM_CtrlEnter(benchmark::State& state) {
    OnALeaf(state, [] { Press(Qt::Key_Return, Qt::ControlModifier); });
}

void BM_CtrlD(benchmark::State& state) {
    OnALeaf(state, [] { Press(Qt::Key_D, Qt::ControlModifier); });
}

void BM_F12(benchmark::State& state) {
    OnALeaf(state, [] { Press(Qt::Key_F12, Qt::NoModifier); });
}

void BM_Baseline_ShowInTab(benchmark::State& state) {
    Measure(state, [] { return Generate(); },
            [](std::unique_ptr<TKTRoot>& yRoot) { return ShowInTab(std::move(yRoot)) != nullptr; });
}

void BM_CtrlPageDownOnTheTopKey(benchmark::State& state) {
    Measure(
        state,
        [] {
            TKTreeOneTree* tab = ShowInTab(Generate());
            vcl::TTreeNode* top = tab->pTreeView()->Items().GetFirstNode()->getFirstChild();
            tab->pTreeView()->set_Selected(top);
            Form().qOutlineNodeTitleEdit->SetFocus();
            return tab;
        },
        [](TKTreeOneTree*) {
            TqKTreeForm& form = Form();
            vcl::TKeyCode key = vcl::VK_NEXT;
            form.mNodeTitleEditOnKeyDown(form.qOutlineNodeTitleEdit, key, vcl::TShiftState{vcl::ssCtrl});
            QApplication::processEvents();
            return key == 0;
        });
}

void BM_ResetAllDates(benchmark::State& state) {
    ShowInTab(Generate(int(state.range(0))));
    for (auto _ : state) Form().qResetDatesActionExecute(nullptr);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_CtrlDownThenCtrlUp)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_CtrlEnter)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_CtrlD)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_F12)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_Baseline_ShowInTab)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CtrlPageDownOnTheTopKey)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ResetAllDates)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

quill::bench::TBenchMain quill::bench::BenchMain() {
    return {.fFrameworkGlobals = true, .fScriptedDialogs = true, .fAfterRun = [] {
        if (gForm) gForm->pTabList()->set_pActiveTab(nullptr);
        gForm.reset();
    }};
}
