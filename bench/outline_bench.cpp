// An outline of 100,000 keys (titles, summaries, key words, RTF notes of about 500 bytes,
// nested up to depth 12), opened and saved through the outline's families, each beside a
// baseline over the same bytes in the same run: zlib and pugixml alone inflating and
// parsing the files, or building the same element tree and deflating it. "x_baseline" is
// the ratio of the two; "heap_B_per_key" the heap an opened outline holds per key and
// "beyond_texts_B_per_key" the same less the UTF-16 texts it holds; "peak_rss_MB" the
// process's peak so far. A committed title change in a 100,000-key outline is measured
// against the same change in a 1,000-key one, and a 1,000,000-key outline with notes of
// about 100 bytes is opened against inflating and parsing its files.

#include "bench/bench_main.h"
#include "framework/objects/manager.h"
#include "bench/baselines.h"
#include "bench/measure.h"
#include "bench/outline_generator.h"
#include "outline/outline_files.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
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
using bench::HeapBytes;
using bench::PeakRssMB;

namespace {

using bench::kKeys;
using bench::Generate;

// Every key of the outline, in pre-order.
std::vector<TKey*> AllKeys(TKTRoot* yRoot) {
    std::vector<TKey*> keys, stack{yRoot->pKey()};
    while (!stack.empty()) {
        TKey* k = stack.back();
        stack.pop_back();
        keys.push_back(k);
        for (int i = k->Count(); i-- > 0;) stack.push_back(k->GetpItem(i));
    }
    return keys;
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

// Opens the pair on every round against inflating and parsing its bytes; reports the
// ratio, the heap the opened outline holds per key (all of it and beyond its texts) and
// the peak memory.
void OpenAgainstBaseline(benchmark::State& yState, const QString& yPrimary, const QString& ySecondary,
                         int yKeys) {
    const QByteArray primary = ReadFile(yPrimary), secondary = ReadFile(ySecondary);
    double mine = 0, baseline = 0, perKey = 0, beyond = 0;
    int runs = 0;
    for (auto _ : yState) {
        baseline += Ms([&] {
            InflateParse(primary);
            InflateParse(secondary);
        });
        const double before = HeapBytes();
        std::unique_ptr<TKTRoot> root;
        const double ms = Ms([&] { root = TKTRoot_Load::mXMLQuickLoad(yPrimary, ySecondary, true); });
        yState.SetIterationTime(ms / 1000);
        mine += ms;
        ++runs;
        if (!root) {
            yState.SkipWithError("not opened");
            return;
        }
        double texts = 0;
        for (TKey* k : AllKeys(root.get()))
            for (TEP_string* p : {static_cast<TEP_string*>(k->pTitle()), k->pExternalReference(), k->pKeyWords(),
                                  static_cast<TEP_string*>(k->pSummary()), static_cast<TEP_string*>(k->pNotes())})
                texts += 2.0 * p->pValue().size();
        perKey = (HeapBytes() - before) / yKeys;
        beyond = perKey - texts / yKeys;
    }
    Report(yState, mine, baseline, runs);
    yState.counters["heap_B_per_key"] = perKey;
    yState.counters["beyond_texts_B_per_key"] = beyond;
    yState.counters["peak_rss_MB"] = PeakRssMB();
}

void BM_Open(benchmark::State& yState) {
    TFixture& f = Fixture();
    OpenAgainstBaseline(yState, f.fPrimary, f.fSecondary, kKeys);
}

// 500 committed title changes spread over the outline, one transaction each. The
// 1,000-key outline runs first and is the baseline of the 100,000-key one.
void BM_CommittedEdit(benchmark::State& yState) {
    static double sSmallUsPerEdit = 0;
    const int keys = int(yState.range(0));
    TFixture& f = Fixture();
    std::unique_ptr<TKTRoot> small = keys == kKeys ? nullptr : Generate(keys);
    TKTRoot* root = small ? small.get() : f.fRoot.get();
    const std::vector<TKey*> all = AllKeys(root);
    constexpr int kEdits = 500;
    double ms = 0;
    int runs = 0;
    for (auto _ : yState) {
        const double one = Ms([&] {
            for (int i = 0; i < kEdits; ++i)
                all[std::size_t(i) * all.size() / kEdits]->pTitle->set_pValue(
                    QStringLiteral("edit %1 %2").arg(runs).arg(i));
        });
        yState.SetIterationTime(one / 1000);
        ms += one;
        ++runs;
    }
    const double usPerEdit = ms * 1000 / kEdits / runs;
    if (small) sSmallUsPerEdit = usPerEdit;
    yState.counters["us_per_edit"] = usPerEdit;
    if (!small && sSmallUsPerEdit > 0) yState.counters["x_1000_keys"] = usPerEdit / sSmallUsPerEdit;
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

// A 1,000,000-key outline with short notes, saved once, then opened.
void BM_OpenMillion(benchmark::State& yState) {
    TVRNManager manager;
    TVRNManager* const previous = gVRNManager;
    gVRNManager = &manager;
    QTemporaryDir folder;
    const QString primary = folder.filePath("million.tqOutline"), secondary = folder.filePath("million.tqOutlineEx");
    {
        std::unique_ptr<TKTRoot> made = Generate(bench::kMillionKeys, bench::kShortNoteWords);
        if (!TKTRoot_Save::mXMLQuickSave(made.get(), true, true, false, primary, secondary, true).isEmpty())
            yState.SkipWithError("not saved");
    }
    OpenAgainstBaseline(yState, primary, secondary, bench::kMillionKeys);
    gVRNManager = previous;
}

} // namespace

BENCHMARK(BM_Open)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveAfterOneTitleChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ViewOnlySave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CommittedEdit)->Arg(1000)->Arg(kKeys)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenMillion)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
quill::bench::TBenchMain quill::bench::BenchMain() {
    return {.fApplication = TApplication::kNone};
}
