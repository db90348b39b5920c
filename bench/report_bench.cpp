// Rendering a 10,000-key outline (notes of about 500 bytes each) shown offscreen through
// "MainDisplay" into an RTF export file, beside a baseline over the same notes in the same
// run: reading them through the rich-text reader and writing them as one document to a
// file. "x_baseline" is the ratio of the two; the rendered file is read back and every
// node line checked.
//
// "SwitchReports": Ctrl+M between two reports while the window shows the preview of a
// 1,000-key outline, against the renderer alone; "x_render" is the ratio (target 1.2).
//
// "ChainAgainstFlat": a chain of N keys, each below the one before, rendered beside N keys
// side by side below the top key, both shown the same way, in the same run; "x_flat" is
// the ratio (the target is 2 or less). The second argument 1 has the report take the
// tree's colours and styles.

#include "bench/bench_main.h"
#include "bench/shown_outline.h"
#include "framework/colors/color_schemes.h"
#include "framework/objects/manager.h"
#include "framework/ui/field_pages.h"
#include "outline/ui/outline_display.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/std_controls.h"
#include "reports/ui/report_form.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quill;
using TKey = TKTRoot::TKey;

namespace {

constexpr int kKeys = 10000;

quint32 gSeed = 4711;
quint32 Next() { return (gSeed = gSeed * 1103515245u + 12345u) >> 16; }
QString Phrase(int yWords) {
    static const char* const words[] = {"alpha", "budget", "customer", "draft", "estimate", "garden",
                                        "holiday", "invoice", "journal", "kitchen", "letter", "meeting"};
    QStringList p;
    for (int i = 0; i < yWords; ++i) p << QString::fromLatin1(words[Next() % 12]);
    return p.join(' ');
}

// Ten keys under the top key, a hundred under each of those, nine under each of those.
std::unique_ptr<TKTRoot> Generate() {
    auto root = std::make_unique<TKTRoot>();
    TLoadingBracket loading;
    int made = 0;
    std::vector<TKey*> level{root->pKey()};
    mInTransaction([&] {
        for (int width : {10, 100, 9}) {
            std::vector<TKey*> next;
            for (TKey* parent : level)
                for (int i = 0; i < width && made < kKeys; ++i, ++made) {
                    TKey* key = parent->mAddItem();
                    key->pTitle->set_pValue(QStringLiteral("Key %1").arg(made));
                    key->pNotes->set_pValue("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\f0\\fs20 " +
                                            Phrase(32) + "\\par\r\n" + Phrase(32) + "\\par\r\n}");
                    next.push_back(key);
                }
            level = std::move(next);
        }
    });
    return root;
}

struct TShown {
    std::unique_ptr<TKTRoot> fRoot = Generate();
    bench::TShownOutline fShown{fRoot.get()};
};

std::unique_ptr<TShown> gShown;
TShown& Shown() {
    if (!gShown) gShown = std::make_unique<TShown>();
    return *gShown;
}

const QTemporaryDir& Folder() {
    static QTemporaryDir sFolder;
    return sFolder;
}

void WriteFile(const QString& yName, const QByteArray& yBytes) {
    QFile file(yName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(yBytes) != yBytes.size()) std::abort();
}

// The keys depth-first, as the report writes them.
std::vector<TKey*> KeysInOrder(TKey* yTop) {
    std::vector<TKey*> keys, stack{yTop};
    while (!stack.empty()) {
        TKey* key = stack.back();
        stack.pop_back();
        keys.push_back(key);
        for (int i = key->Count() - 1; i >= 0; --i) stack.push_back(key->GetpItem(i));
    }
    return keys;
}

// One iteration: the report rendered and written, then the baseline over the same notes.
void BM_RenderToExportFile(benchmark::State& state) {
    const std::vector<TKey*> keys = KeysInOrder(Shown().fRoot->pKey());
    TQOReport report;
    TQORReportDisplayList::mBuildTheLevelListsAsNecessary(&report);
    TQORReportDisplayList::mInitializeTheFieldsAsNecessary(&report);
    TqQOReportForm form;
    form.pQORTabList()->set_pActiveReport(&report);
    form.set_pActiveDLink(Shown().fShown.fTop);
    double renderMs = 0, baselineMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!form.mUpdateRichEditExamples(false, true)) std::abort();
        WriteFile(Folder().filePath("rendered.rtf"), form.pOutput().Rtf());
        renderMs += double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        rtf::TRichDocument document;
        for (TKey* key : keys) rtf::AppendDocument(document, rtf::ReadRtf(QStringView(key->pNotes->pValue())));
        WriteFile(Folder().filePath("baseline.rtf"), rtf::WriteRtf(document));
        baselineMs += double(timer.nsecsElapsed()) / 1e6;
    }
    state.counters["render_ms"] = renderMs / double(state.iterations());
    state.counters["baseline_ms"] = baselineMs / double(state.iterations());
    state.counters["x_baseline"] = renderMs / baselineMs;
    // Every node line is in the file, in order.
    QFile file(Folder().filePath("rendered.rtf"));
    if (!file.open(QIODevice::ReadOnly)) std::abort();
    const QString text = rtf::PlainTextOfRtf(file.readAll());
    qsizetype at = 0;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        at = text.indexOf("\t" + keys[i]->pTitle->pValue() + "\r\n", at);
        if (at < 0) std::abort();
    }
}

// An outline of yKeys keys below the top key: one chain, or side by side.
std::unique_ptr<TKTRoot> Keys(int yKeys, bool yChain) {
    auto root = std::make_unique<TKTRoot>();
    TLoadingBracket loading;
    mInTransaction([&] {
        TKey* parent = root->pKey();
        for (int i = 0; i < yKeys; ++i) {
            TKey* key = parent->mAddItem();
            key->pTitle->set_pValue(QStringLiteral("Key %1").arg(i));
            if (yChain) parent = key;
        }
    });
    return root;
}

// Shows yRoot and renders it once through yForm; the time in ms.
double RenderShown(TKTRoot* yRoot, int yKeys, TqQOReportForm& yForm) {
    const bench::TShownOutline shown(yRoot);
    yForm.set_pActiveDLink(shown.fTop);
    QElapsedTimer timer;
    timer.start();
    if (!yForm.mUpdateRichEditExamples(false, true)) std::abort();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    // Both outlines end with the last key made.
    if (!yForm.pOutput().Text().contains(QStringLiteral("\tKey %1\r\n").arg(yKeys - 1))) std::abort();
    yForm.set_pActiveDLink(nullptr);
    return ms;
}

void BM_ChainAgainstFlat(benchmark::State& state) {
    const int keys = int(state.range(0));
    const std::unique_ptr<TKTRoot> chain = Keys(keys, true), flat = Keys(keys, false);
    TQOReport report;
    TQORReportDisplayList::mBuildTheLevelListsAsNecessary(&report);
    TQORReportDisplayList::mInitializeTheFieldsAsNecessary(&report);
    if (state.range(1)) {
        report.pUseTreeViewColors->set_pValue(true);
        report.pUseTreeViewStyles->set_pValue(true);
    }
    TqQOReportForm form;
    form.pQORTabList()->set_pActiveReport(&report);
    double chainMs = 0, flatMs = 0;
    for (auto _ : state) {
        chainMs += RenderShown(chain.get(), keys, form);
        flatMs += RenderShown(flat.get(), keys, form);
    }
    state.counters["chain_ms"] = chainMs / double(state.iterations());
    state.counters["flat_ms"] = flatMs / double(state.iterations());
    state.counters["x_flat"] = chainMs / flatMs;
    form.pQORTabList()->set_pActiveReport(nullptr);
}


// Ctrl+M between two open reports while the window shows a 1,000-key outline's preview,
// beside the renderer alone over the same outline and report in the same run; "x_render"
// is the ratio (the target is 1.2 or less: a switch renders once, and changes no report).
void BM_SwitchReports(benchmark::State& state) {
    const int keys = int(state.range(0));
    const std::unique_ptr<TKTRoot> outline = Keys(keys, false);
    const bench::TShownOutline shown(outline.get());
    TqQOReportForm form;
    TQORReportDisplayList& tabs = *form.pQORTabList();
    for (const char* name : {"/nowhere/A.tqReport", "/nowhere/B.tqReport"}) {
        auto report = std::make_unique<TQOReport>();
        TQORReportDisplayList::mBuildTheLevelListsAsNecessary(report.get());
        TQORReportDisplayList::mInitializeTheFieldsAsNecessary(report.get());
        TQOROneReportTree* tab = tabs.mAddOneTab(QString::fromLatin1(name), QString(), nullptr, gColorSchemeList);
        tab->set_pRoot(std::move(report));
        tab->pRoot()->pPlug()->mResetPersistReady(false);
    }
    tabs.set_pActiveTab(tabs.Items(0));
    form.set_pActiveDLink(shown.fTop);
    form.set_pIsShowing(true);
    vcl::TAction* next = form.mAction(QStringLiteral("qSelectNextReportAction"));
    double switchMs = 0, renderMs = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        next->Execute();
        switchMs += double(timer.nsecsElapsed()) / 1e6;
        timer.start();
        if (!form.mUpdateRichEditExamples(true, false)) std::abort();
        renderMs += double(timer.nsecsElapsed()) / 1e6;
    }
    for (int i = 0; i < tabs.Count(); ++i)
        if (tabs.Items(i)->pReadyToBeSaved() || tabs.Items(i)->pRoot()->pPlug()->mSavePrimary()) std::abort();
    if (!form.pOutput().Text().contains(QStringLiteral("Key %1").arg(keys - 1))) std::abort();
    state.counters["switch_ms"] = switchMs / double(state.iterations());
    state.counters["render_ms"] = renderMs / double(state.iterations());
    state.counters["x_render"] = switchMs / renderMs;
    form.set_pIsShowing(false);
    form.set_pActiveDLink(nullptr);
}

} // namespace

BENCHMARK(BM_SwitchReports)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ChainAgainstFlat)->Args({20000, 0})->Args({20000, 1})->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RenderToExportFile)->Unit(benchmark::kMillisecond)->Iterations(3);

quill::bench::TBenchMain quill::bench::BenchMain() {
    return {.fFrameworkGlobals = true, .fAfterRun = [] { gShown.reset(); }};
}
