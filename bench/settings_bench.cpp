// Settings with 300 colour schemes (4,200 sets) and 100 open and 100 recent outlines,
// each step beside a baseline over the same bytes in the same run. "x_baseline" is the
// ratio: copying the run-time schemes in and saving against pugixml building the same
// element tree and deflating it; reading against inflating and parsing the file.

#include "bench/bench_main.h"
#include "bench/baselines.h"
#include "framework/objects/manager.h"
#include "settings/settings_files.h"
#include "settings/settings_schemes.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace quill;
using bench::Ms;
using bench::Report;

namespace {

// Times saving and reading one large settings file, with a baseline round taken inside the same
// iteration. Both benchmarks draw on a single fixture, built on first use, whose constructor fills
// the settings and writes the file, so either can run alone. Saving rewrites the file that reading
// loads. Report gets the summed times of both sides and the number of rounds.
constexpr int kSchemes = 300;
constexpr int kFiles = 100;

struct TFixture {
    QTemporaryDir fFolder;
    QString fFile = fFolder.filePath("big.tqInit");
    TVRNManager fManager;
    TColorSchemeList fSchemes;
    std::unique_ptr<TKTreeIni> fOwnedIni;
    TKTreeIni& fIni;
    // The comma expression points gVRNManager at fManager before the TKTreeIni is constructed.
    // This rests on the member order: fManager is declared earlier, so it exists by then and is
    // destroyed after the settings.
    TFixture() : fOwnedIni((gVRNManager = &fManager, std::make_unique<TKTreeIni>())), fIni(*fOwnedIni) {
        for (int i = 0; i < kSchemes; ++i) {
            // The three kinds take turns, so 300 schemes hold 100 of each.
            if (i % 3 == 0) fSchemes.mAddTheOriginalColorScheme();
            else if (i % 3 == 1) fSchemes.mAddThePrimaryBlackOnWhiteColorScheme();
            else fSchemes.mAddThePrimaryWhiteOnBlackColorScheme();
        }
        for (int i = 0; i < kFiles; ++i) {
            const QString name = QStringLiteral("/home/ann/Outlines/Outline number %1.tqOutline").arg(i);
            auto* open = fIni.pOpenFileList->mAddItem();
            open->pPrimaryFile()->set_pValue(name);
            open->pSecondaryFile()->set_pValue(name + "Ex");
            mAddToOutlineHistory(*fIni.pOutlineHistoryList(), name + ".old", name + ".oldEx");
        }
        mSave();
    }
    QString mSave() {
        mCopySchemesToSettings(fSchemes, *fIni.pColorSchemeList());
        return TKTreeIni_Save::mXMLQuickSave(fOwnedIni.get(), true, true, false, fFile, QString(), false);
    }
};

TFixture& Fixture() {
    static TFixture sFixture;
    gVRNManager = &sFixture.fManager;
    return sFixture;
}

void BM_CopySchemesAndSave(benchmark::State& yState) {
    TFixture& f = Fixture();
    const bench::TBuildBaseline baseline(f.fFile);
    double mine = 0, base = 0;
    int runs = 0;
    for (auto _ : yState) {
        base += Ms([&] { baseline.Run(); });
        const double ms = Ms([&] {
            if (!f.mSave().isEmpty()) yState.SkipWithError("save failed");
        });
        // Manual time is in seconds, hence the division. Only the quill side is set, which keeps
        // the baseline round out of the reported time.
        yState.SetIterationTime(ms / 1000);
        mine += ms;
        ++runs;
    }
    Report(yState, mine, base, runs);
}

void BM_Read(benchmark::State& yState) {
    TFixture& f = Fixture();
    QFile file(f.fFile);
    file.open(QIODevice::ReadOnly);
    const QByteArray packed = file.readAll();
    double mine = 0, base = 0;
    int runs = 0;
    for (auto _ : yState) {
        base += Ms([&] { bench::InflateParse(packed); });
        TDocumentReadOutcome outcome = droRead;
        // Declared outside the timed lambda so that freeing the settings is not part of ms.
        std::unique_ptr<TKTreeIni> ini;
        const double ms = Ms([&] { ini = TKTreeIni_Load::mReadDocument(f.fFile, outcome); });
        // The count must stay 300 although mSave may have run many times by now, so copying the
        // schemes has to replace the list, not extend it.
        if (!ini || ini->pColorSchemeList->Count() != kSchemes) yState.SkipWithError("not read");
        yState.SetIterationTime(ms / 1000);
        mine += ms;
        ++runs;
    }
    Report(yState, mine, base, runs);
}

} // namespace

BENCHMARK(BM_CopySchemesAndSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Read)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
quill::bench::TBenchMain quill::bench::BenchMain() {
    return {.fApplication = TApplication::kNone};
}
