// Rendering a 10,000-key outline (notes of about 500 bytes each) shown offscreen through
// "MainDisplay" into an RTF export file, beside a baseline over the same notes in the same
// run: reading them through the rich-text reader and writing them as one document to a
// file. "x_baseline" is the ratio of the two; the rendered file is read back and every
// node line checked.

#include "framework/color_schemes.h"
#include "framework/framework_globals.h"
#include "framework/manager.h"
#include "framework/ui/field_pages.h"
#include "outline/ui/outline_display.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/std_controls.h"
#include "reports/ui/report_form.h"

#include <QApplication>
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
    vcl::TPanel fForm;
    vcl::TTreeView* fTree = vcl::Create<vcl::TTreeView>(&fForm);
    vcl::TSplitter* fSplitter = vcl::Create<vcl::TSplitter>(&fForm);
    vcl::TPageControl* fPages = vcl::Create<vcl::TPageControl>(&fForm);
    std::unique_ptr<TEC_Harness> fHarness;
    TEC_DLink* fTop = nullptr;
    TShown() {
        for (vcl::TControl* c : {static_cast<vcl::TControl*>(fTree), static_cast<vcl::TControl*>(fSplitter),
                                 static_cast<vcl::TControl*>(fPages)})
            c->set_Parent(&fForm);
        fHarness = TKTRoot_Display::Create(fRoot.get());
        fTop = mAddTreeView(*fHarness, texts::kMainDisplay, fTree, fPages, fSplitter, &fForm,
                            gColorSchemeList->mRetrieveTheColorSchemeByIndex(-1));
    }
    ~TShown() { fHarness.reset(); }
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
    form.pReportDisplayList().set_pActiveReport(&report);
    form.set_pActiveDLink(Shown().fTop);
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

} // namespace

BENCHMARK(BM_RenderToExportFile)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TFrameworkGlobals globals;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gShown.reset();
    return 0;
}
