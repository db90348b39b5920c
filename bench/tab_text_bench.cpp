// Tab-indented text in the main window, offscreen, on a generated branch of 100,000 nodes
// (depth up to 12, field blocks on one node in ten), imported under the top key of a new
// outline shown in the active tab:
// - Ctrl+E's import of the branch's text against building the same keys and values through
//   mAddItem and the setters, one transaction each, in the same kind of shown outline (the
//   baseline); "model_ms" builds them in an outline that is not shown;
// - both exports of the imported branch against producing the same text straight from the
//   model (notes through rtf::PlainText) and setting the clipboard;
// - N lines each one TAB deeper than the one before against N lines without TAB, both
//   imported ("flat_ms"): every key's transaction walks the path to the top.
// An import and its baseline are one round each in a fresh window, after an untimed round of
// the baseline; the exports run three rounds in one window. "x_baseline" is the ratio.

#include "bench/bench_main.h"
#include "bench/outline_window.h"
#include "bench/outline_generator.h"
#include "mainwindow/ktree_form.h"
#include "mainwindow/tab_text/tab_text.h"
#include "platform/rtf/rtf.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <functional>

using namespace quill;
using namespace quill::bench;
using TKey = TKTRoot::TKey;

namespace {

// The branch as the import reads it: pre-order, levels below the parent of the import,
// the notes as plain text.
const std::vector<TTabTextNode>& Branch() {
    static const std::vector<TTabTextNode> sNodes = [] {
        std::vector<TTabTextNode> nodes(kKeys);
        int level = 0;
        for (int i = 0; i < kKeys; ++i) {
            const quint32 r = Next() % 10;
            if (r < 4 && i > 0 && level < kMaxDepth - 1) ++level;
            else if (r > 7 && level > 0) --level;
            TTabTextNode& node = nodes[size_t(i)];
            node.fLevel = level;
            node.fText = Phrase(3);
            if (i % 10 != 0) continue;
            node.fFields[tfExternalReference] = Phrase(1);
            node.fFields[tfKeyWords] = Phrase(3);
            node.fFields[tfSummary] = Phrase(10) + "\r\n" + Phrase(10) + "\r\n";
            node.fFields[tfNotes] = Phrase(30) + "\r\n" + Phrase(30) + "\r\n";
        }
        return nodes;
    }();
    return sNodes;
}

// The keys and values of yNodes below yParent, one transaction each, as a caller of the
// model would make them.
void Build(TKey* yParent, const std::vector<TTabTextNode>& yNodes) {
    std::vector<TKey*> levels;
    for (const TTabTextNode& node : yNodes) {
        levels.resize(size_t(node.fLevel));
        TKey* key = (levels.empty() ? yParent : levels.back())->mAddItem();
        levels.push_back(key);
        key->pTitle->set_pValue(node.fText);
        if (!node.fFields[tfNotes]) continue;
        key->pExternalReference->set_pValue(*node.fFields[tfExternalReference]);
        key->pKeyWords->set_pValue(*node.fFields[tfKeyWords]);
        key->pSummary->set_pValue(*node.fFields[tfSummary]);
        key->pNotes->set_pValue(rtf::PlainValue(*node.fFields[tfNotes]));
    }
}

// The text of the branch below yTop straight from the model, without its display.
QString TextFromModel(TKey* yTop, TTabTextForm yForm) {
    std::vector<TTabTextNode> nodes;
    std::vector<std::pair<TKey*, int>> stack{{yTop, 0}};
    while (!stack.empty()) {
        const auto [key, level] = stack.back();
        stack.pop_back();
        TTabTextNode& node = nodes.emplace_back();
        node.fText = key->mNodeTextOut();
        node.fLevel = level;
        node.fFields = {key->pExternalReference->pValue(), key->pKeyWords->pValue(), key->pSummary->pValue(),
                        key->pNotes->pValue()};
        for (int i = key->Count() - 1; i >= 0; --i) stack.emplace_back(key->GetpItem(i), level + 1);
    }
    return mWriteTabText(nodes, yForm);
}

// The main window with a new outline of one key shown in the active tab, that key selected.
struct TWindow : bench::TOutlineWindow {
    TWindow() : TOutlineWindow(std::make_unique<TKTRoot>(), QStringLiteral("t")) {
        fTab->pTreeView()->set_Selected(mTopNode());
        QApplication::processEvents();
    }
    vcl::TTreeNode* mTopNode() const { return fTab->pTreeView()->Items().GetFirstNode()->getFirstChild(); }
    TKey* mTop() const { return fTab->pRoot()->pKey(); }
    void mImport(const QString& yText) {
        vcl::TClipboard().set_AsText(yText);
        fForm->qImportActionExecute(nullptr);
        QApplication::processEvents();
    }
};

double Ms(const std::function<void()>& yWork) {
    QElapsedTimer t;
    t.start();
    yWork();
    return double(t.nsecsElapsed()) / 1e6;
}

// One round of yWork against one of yBaseline, each in a fresh window, after an untimed
// round of the baseline that pays for the process's first touch of the memory.
void Versus(benchmark::State& state, const std::function<void(TWindow&)>& yWork,
            const std::function<void(TWindow&)>& yBaseline, const char* yBaselineName) {
    {
        TWindow w;
        yBaseline(w);
    }
    double mine = 0, baseline = 0;
    for (auto _ : state) {
        {
            TWindow w;
            mine = Ms([&] { yWork(w); });
        }
        {
            TWindow w;
            baseline = Ms([&] { yBaseline(w); });
        }
        state.SetIterationTime(mine / 1000);
    }
    state.counters[yBaselineName] = baseline;
    state.counters["x_baseline"] = mine / baseline;
}

void BM_Import(benchmark::State& state) {
    const QString text = mWriteTabText(Branch(), ttFull);
    Versus(state, [&](TWindow& w) { w.mImport(text); },
           [](TWindow& w) {
               Build(w.mTop(), Branch());
               QApplication::processEvents();
           },
           "baseline_ms");
    TKTRoot model;
    state.counters["model_ms"] = Ms([&] { Build(model.pKey(), Branch()); });
    state.counters["text_MB"] = double(text.size()) * 2 / 1e6;
}

// The branch imported once, the top key selected, for the exports; freed before the
// framework's globals.
std::unique_ptr<TWindow> gImported;

TWindow& Imported() {
    if (!gImported) {
        gImported = std::make_unique<TWindow>();
        gImported->mImport(mWriteTabText(Branch(), ttFull));
    }
    return *gImported;
}

void BM_Export(benchmark::State& state) {
    const auto form = TTabTextForm(state.range(0));
    TWindow& w = Imported();
    double mine = 0, baseline = 0;
    bool same = true;
    for (auto _ : state) {
        const double round = Ms([&] {
            if (form == ttFull) w.fForm->qFullTabExportActionExecute(nullptr);
            else w.fForm->qSimpleTabExportActionExecute(nullptr);
        });
        mine += round;
        const QString exported = vcl::TClipboard().AsText();
        baseline += Ms([&] { vcl::TClipboard().set_AsText(TextFromModel(w.mTop(), form)); });
        same = same && exported == vcl::TClipboard().AsText();
        state.SetIterationTime(round / 1000);
    }
    state.counters["baseline_ms"] = baseline / double(state.iterations());
    state.counters["x_baseline"] = mine / baseline;
    state.counters["same_text"] = same;
}

void BM_DeepImport(benchmark::State& state) {
    const int lines = int(state.range(0));
    QString deep, flat;
    deep.reserve(qsizetype(lines) * (lines + 15) / 2);
    for (int i = 0; i < lines; ++i) {
        deep += QString(i, '\t') + QString::number(i) + "\r\n";
        flat += QString::number(i) + "\r\n";
    }
    Versus(state, [&](TWindow& w) { w.mImport(deep); }, [&](TWindow& w) { w.mImport(flat); }, "flat_ms");
}

BENCHMARK(BM_Import)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export)->Arg(ttSimple)->Arg(ttFull)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeepImport)->Arg(2000)->Arg(5000)->Arg(20000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

quill::bench::TBenchMain quill::bench::BenchMain() {
    return {.fFrameworkGlobals = true, .fAfterRun = [] { gImported.reset(); }};
}
