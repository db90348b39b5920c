// An outline of 100,000 keys (titles, summaries, key words, RTF notes of about 500 bytes,
// nested up to depth 12), opened and saved through the outline's families, each beside a
// baseline over the same bytes in the same run: zlib and pugixml alone inflating and
// parsing the files, or building the same element tree and deflating it. "x_baseline" is
// the ratio of the two; "heap_B_per_key" the heap an opened outline holds per key and
// "beyond_texts_B_per_key" the same less the UTF-16 texts it holds.

#include "framework/manager.h"
#include "bench/baselines.h"
#include "bench/outline_generator.h"
#include "outline/outline_files.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <pugixml.hpp>
#include <zlib.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <vector>

using namespace quill;
using TKey = TKTRoot::TKey;
using bench::InflateParse;
using bench::TBuildBaseline;
using bench::Ms;
using bench::Report;

namespace {

using bench::kKeys;
using bench::Generate;

double HeapBytes() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
}

QByteArray ReadFile(const QString& yName) {
    QFile file(yName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct TFixture {
    QTemporaryDir fFolder;
    QString fPrimary = fFolder.filePath("big.tqOutline");
    QString fSecondary = fFolder.filePath("big.tqOutlineEx");
    TVRNManager fManager;
    std::unique_ptr<TKTRoot> fRoot;
    TFixture() {
        gVRNManager = &fManager;
        fRoot = Generate();
        // Every fourth key expanded: view state for the secondary file.
        std::vector<TKey*> stack{fRoot->pKey()};
        for (int n = 0; !stack.empty(); ++n) {
            TKey* k = stack.back();
            stack.pop_back();
            if (n % 4 == 0) k->mHarnessExportList().Add({"DE-MainDisplay-", "true", pmSecondary});
            for (int i = 0; i < k->Count(); ++i) stack.push_back(k->GetpItem(i));
        }
        const QString error =
            TKTRoot_Save::mXMLQuickSave(fRoot.get(), true, true, false, fPrimary, fSecondary, true);
        if (!error.isEmpty()) qFatal("%s", qPrintable(error));
    }
};

TFixture& Fixture() {
    static TFixture sFixture;
    gVRNManager = &sFixture.fManager;
    return sFixture;
}

void BM_Open(benchmark::State& yState) {
    TFixture& f = Fixture();
    const QByteArray primary = ReadFile(f.fPrimary), secondary = ReadFile(f.fSecondary);
    double mine = 0, baseline = 0, perKey = 0, beyond = 0;
    int runs = 0;
    for (auto _ : yState) {
        baseline += Ms([&] {
            InflateParse(primary);
            InflateParse(secondary);
        });
        const double before = HeapBytes();
        std::unique_ptr<TKTRoot> root;
        const double ms = Ms([&] { root = TKTRoot_Load::mXMLQuickLoad(f.fPrimary, f.fSecondary, true); });
        yState.SetIterationTime(ms / 1000);
        mine += ms;
        ++runs;
        if (!root) yState.SkipWithError("not opened");
        double texts = 0;
        std::vector<TKey*> stack{root->pKey()};
        while (!stack.empty()) {
            TKey* k = stack.back();
            stack.pop_back();
            for (TEP_string* p : {static_cast<TEP_string*>(k->pTitle()), k->pExternalReference(), k->pKeyWords(),
                                  static_cast<TEP_string*>(k->pSummary()), static_cast<TEP_string*>(k->pNotes())})
                texts += 2.0 * p->pValue().size();
            for (int i = 0; i < k->Count(); ++i) stack.push_back(k->GetpItem(i));
        }
        perKey = (HeapBytes() - before) / kKeys;
        beyond = perKey - texts / kKeys;
    }
    Report(yState, mine, baseline, runs);
    yState.counters["heap_B_per_key"] = perKey;
    yState.counters["beyond_texts_B_per_key"] = beyond;
}

void BM_SaveAfterOneTitleChange(benchmark::State& yState) {
    TFixture& f = Fixture();
    const TBuildBaseline primary(f.fPrimary), secondary(f.fSecondary);
    TKey* key = f.fRoot->pKey()->GetpItem(0);
    double mine = 0, baseline = 0;
    int runs = 0;
    for (auto _ : yState) {
        baseline += Ms([&] {
            primary.Run();
            secondary.Run();
        });
        key->pTitle->set_pValue("changed " + QString::number(runs));
        const double ms = Ms([&] {
            if (!TKTRoot_Save::mXMLQuickSave(f.fRoot.get(), true, true, false, f.fPrimary, f.fSecondary, true)
                     .isEmpty())
                yState.SkipWithError("save failed");
        });
        yState.SetIterationTime(ms / 1000);
        mine += ms;
        ++runs;
    }
    Report(yState, mine, baseline, runs);
}

void BM_ViewOnlySave(benchmark::State& yState) {
    TFixture& f = Fixture();
    const TBuildBaseline secondary(f.fSecondary);
    double mine = 0, baseline = 0;
    int runs = 0;
    bool primaryWritten = false;
    for (auto _ : yState) {
        baseline += Ms([&] { secondary.Run(); });
        const QDateTime primaryTime = QFileInfo(f.fPrimary).lastModified();
        f.fRoot->pPlug()->mSetReady(nmPersistB, true);
        const double ms = Ms([&] {
            TKTRoot_Save::mXMLQuickSave(f.fRoot.get(), true, true, false, f.fPrimary, f.fSecondary, true);
        });
        primaryWritten = primaryWritten || QFileInfo(f.fPrimary).lastModified() != primaryTime;
        yState.SetIterationTime(ms / 1000);
        mine += ms;
        ++runs;
    }
    Report(yState, mine, baseline, runs);
    yState.counters["primary_written"] = primaryWritten ? 1 : 0;
}

} // namespace

BENCHMARK(BM_Open)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveAfterOneTitleChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ViewOnlySave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
