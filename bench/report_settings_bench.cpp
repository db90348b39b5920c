// The report preview after a settings change, on a 1,000-key outline shown offscreen with
// the report window showing: "refresh" is one committed change of the divider, the
// preview timer fired and the preview loaded; the baseline in the same run is the
// renderer alone (parameters built, the branch rendered). "x_renderer" is their ratio
// (the target is 1.2 or less); "load_ms" is loading the rendered document into the preview
// alone, as the refresh does.
//
// "TypingALabel": 100 characters typed into the field label edit 100 ms apart, the real
// timer running; "renders" counts the previews rendered (one expected: the 400 ms start
// over at each keystroke) and "renders_per_400ms" the most in any 400 ms.

#include "bench/bench_main.h"
#include "bench/shown_outline.h"
#include "framework/colors/color_schemes.h"
#include "framework/objects/manager.h"
#include "outline/ui/outline_display.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/std_controls.h"
#include "platform/vcl/timers.h"
#include "reports/ui/field_options_editor.h"
#include "reports/ui/preview_refresh.h"
#include "reports/ui/report_form.h"
#include "reports/ui/report_settings_panel.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

using namespace quill;
using TKey = TKTRoot::TKey;

namespace {

constexpr int kKeys = 1000;

// Ten keys below the top key, 99 below each, with a note each.
std::unique_ptr<TKTRoot> Generate() {
    auto root = std::make_unique<TKTRoot>();
    TLoadingBracket loading;
    mInTransaction([&] {
        int made = 0;
        for (int i = 0; i < 10; ++i) {
            TKey* top = root->pKey()->mAddItem();
            top->pTitle->set_pValue(QStringLiteral("Key %1").arg(made++));
            for (int j = 0; j < 99 && made < kKeys; ++j) {
                TKey* key = top->mAddItem();
                key->pTitle->set_pValue(QStringLiteral("Key %1").arg(made++));
                key->pNotes->set_pValue(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\f0\\fs20 "
                                                       "the notes of key %1 in a line of their own\\par\r\n}")
                                            .arg(made));
            }
        }
    });
    return root;
}

// The outline shown, the report window showing with a report on its top key.
struct TWindow {
    std::unique_ptr<TKTRoot> fRoot = Generate();
    bench::TShownOutline fShown{fRoot.get()};
    TEC_DLink* fTop = fShown.fTop;
    TQOReport fReport;
    TqQOReportForm fForm;
    TWindow() {
        TQORReportDisplayList::mBuildTheLevelListsAsNecessary(&fReport);
        TQORReportDisplayList::mInitializeTheFieldsAsNecessary(&fReport);
        for (int i = 0; i < fReport.pFieldList->Count(); ++i) fReport.pFieldList->GetpItem(i)->pActive->set_pValue(true);
        fForm.pQORTabList()->set_pActiveReport(&fReport);
        fForm.set_pActiveDLink(fTop);
        fForm.set_pIsShowing(true);
        InstallReportForm(&fForm);
    }
    ~TWindow() {
        InstallReportForm(nullptr);
        fForm.set_pIsShowing(false);
        fForm.pQORTabList()->set_pActiveReport(nullptr);
    }
};

void Pause(int yMilliseconds) {
    QEventLoop loop;
    QTimer::singleShot(yMilliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void BM_RefreshAgainstRenderer(benchmark::State& state) {
    TWindow w;
    vcl::TTimer* timer = w.fForm.qPreviewRefresh->qRefreshTimer();
    double refreshMs = 0, rendererMs = 0, loadMs = 0;
    int step = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        w.fReport.pPrefixTextDivider->set_pValue(++step % 2 ? QStringLiteral(" - ") : QStringLiteral(" "));
        if (!timer->mElapse()) std::abort(); // the change restarted the timer
        refreshMs += double(clock.nsecsElapsed()) / 1e6;
        clock.restart();
        const auto parameters = w.fForm.pQORTabList()->mBuildExportParameters(1.0);
        if (!w.fForm.mReport_Output_Head(w.fTop, parameters.get())) std::abort();
        rendererMs += double(clock.nsecsElapsed()) / 1e6;
        clock.restart();
        w.fForm.qQORGeneralExampleRichEdit->LoadDocument(w.fForm.pOutput().Document());
        loadMs += double(clock.nsecsElapsed()) / 1e6;
    }
    state.counters["load_ms"] = loadMs / double(state.iterations());
    if (!w.fForm.qQORGeneralExampleRichEdit->Text().contains(QStringLiteral("Key %1").arg(kKeys - 1))) std::abort();
    state.counters["refresh_ms"] = refreshMs / double(state.iterations());
    state.counters["renderer_ms"] = rendererMs / double(state.iterations());
    state.counters["x_renderer"] = refreshMs / rendererMs;
}

void BM_TypingALabel(benchmark::State& state) {
    TWindow w;
    TQORFieldOptionsEditor& fields = *w.fForm.qReportSettings->qFieldOptions();
    fields.mBuildFieldListView();
    QTreeWidget* list = fields.qFieldNamesListView();
    list->setCurrentItem(fields.mRowItem(2)); // "Title"
    vcl::TEdit* edit = fields.qFieldLabelEdit();
    const TQORPreviewRefresh& refresh = *w.fForm.qPreviewRefresh;
    int renders = 0, most = 0;
    for (auto _ : state) {
        edit->set_Text(QString());
        const int before = refresh.mRefreshCount();
        std::vector<qint64> at; // when each rendering was seen
        QElapsedTimer clock;
        clock.start();
        int seen = before;
        const auto note = [&] {
            for (; seen < refresh.mRefreshCount(); ++seen) at.push_back(clock.elapsed());
        };
        for (int i = 0; i < 100; ++i) {
            edit->set_SelStart(int(edit->Text().size()));
            edit->set_SelText(QString(QChar(u'a' + i % 26)));
            Pause(100);
            note();
        }
        Pause(600);
        note();
        renders += refresh.mRefreshCount() - before;
        for (std::size_t i = 0; i < at.size(); ++i) {
            int inWindow = 0;
            for (std::size_t j = i; j < at.size() && at[j] - at[i] < 400; ++j) ++inWindow;
            most = std::max(most, inWindow);
        }
    }
    // What was typed is in the field.
    if (fields.mSelectedFields().size() != 1 || fields.mSelectedFields().front()->pLabelString->pValue().size() != 100)
        std::abort();
    state.counters["renders"] = double(renders) / double(state.iterations());
    state.counters["renders_per_400ms"] = most;
}

} // namespace

BENCHMARK(BM_RefreshAgainstRenderer)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_TypingALabel)->Unit(benchmark::kMillisecond)->Iterations(1);

quill::bench::TBenchMain quill::bench::BenchMain() {
    return {.fFrameworkGlobals = true};
}
