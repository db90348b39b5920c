// The scheme dialog over 1,000 schemes, offscreen. Each figure has its baseline in the same
// run: opening the dialog against building its list widget alone plus mAssignFrom; OK after
// one rename against mAssignFrom; a keystroke in the name box against one plain refill of
// the list widget. The figures are the ratios of the pairs' times.

#include "bench/bench_main.h"
#include "colorschemes/ui/color_scheme_dialog.h"

#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>

using namespace quill;

namespace {

constexpr int kSchemes = 1000;

void FillGlobalList() {
    gColorSchemeList->mRetrieveTheColorSchemeByIndex(0);
    for (int i = gColorSchemeList->Count(); i < kSchemes; ++i) {
        auto scheme = std::make_unique<TOneColorScheme>(gColorSchemeList, gColorSchemeList->Items(i % 3));
        scheme->set_pShadow(nullptr);
        scheme->set_pColorSchemeName(QStringLiteral("Scheme %1").arg(i));
        gColorSchemeList->Add(std::move(scheme));
    }
}

void FillListWidget(QListWidget& vList) {
    vList.clear();
    for (int i = 0; i < gColorSchemeList->Count(); ++i)
        vList.addItem(gColorSchemeList->Items(i)->pColorSchemeName());
}

std::unique_ptr<TqColorSchemeDialog> OpenDialog() {
    auto dialog = std::make_unique<TqColorSchemeDialog>();
    dialog->pSchemeList()->mAssignFrom(gColorSchemeList);
    dialog->set_pOriginalActiveScheme(gColorSchemeList->Items(1));
    dialog->mInitialize();
    dialog->qAvailableSchemesListBox->setCurrentRow(1);
    dialog->qAvailableSchemesListBoxClick();
    return dialog;
}

void BM_Baseline_ListWidgetAndAssign(benchmark::State& state) {
    for (auto _ : state) {
        QListWidget list;
        FillListWidget(list);
        TColorSchemeList copy;
        copy.mAssignFrom(gColorSchemeList);
        benchmark::DoNotOptimize(copy.Count());
    }
}

void BM_OpenSchemeDialog(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(OpenDialog().get());
}

void BM_Reference_ConstructOnly(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(std::make_unique<TqColorSchemeDialog>().get());
}
BENCHMARK(BM_Reference_ConstructOnly)->Unit(benchmark::kMillisecond);

void BM_Baseline_AssignFrom(benchmark::State& state) {
    for (auto _ : state) {
        TColorSchemeList copy;
        copy.mAssignFrom(gColorSchemeList);
        benchmark::DoNotOptimize(copy.Count());
    }
}

// The opener's OK: compare, copy back. Each round renames the same scheme anew.
void BM_OkAfterOneRename(benchmark::State& state) {
    std::unique_ptr<TqColorSchemeDialog> dialog = OpenDialog();
    TColorSchemeList* copy = dialog->pSchemeList();
    int round = 0;
    for (auto _ : state) {
        copy->Items(500)->set_pColorSchemeName(QStringLiteral("renamed %1").arg(++round));
        if (!gColorSchemeList->mIsTheSameAs(copy)) gColorSchemeList->mReturnInformationFrom(copy);
    }
}

void BM_Baseline_RefillListWidget(benchmark::State& state) {
    QListWidget list;
    for (auto _ : state) FillListWidget(list);
}

void BM_KeystrokeInNameBox(benchmark::State& state) {
    std::unique_ptr<TqColorSchemeDialog> dialog = OpenDialog();
    for (auto _ : state) QTest::keyClick(dialog->qNameEdit, Qt::Key_A);
}

BENCHMARK(BM_Baseline_ListWidgetAndAssign)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSchemeDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_AssignFrom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkAfterOneRename)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_RefillListWidget)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeInNameBox)->Unit(benchmark::kMillisecond);

} // namespace

quill::bench::TBenchMain quill::bench::BenchMain() {
    return {.fFrameworkGlobals = true, .fBeforeRun = FillGlobalList};
}
