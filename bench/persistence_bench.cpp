// The main window's saving and start-up on the outline benchmark's outline (100,000 keys),
// offscreen, each against a baseline measured in the same run:
// - Ctrl+S after one title change (the save road of the active tab with the settings
//   write) against the outline writer alone on the same outline after the same change;
// - the start-up reopening three such outlines from the settings against opening the
//   same three files into tabs one by one.
// "x_baseline" is the ratio of the two.

#include "bench/bench_main.h"
#include "bench/baselines.h"
#include "bench/outline_generator.h"
#include "mainwindow/ktree_form.h"
#include "outline/outline_files.h"
#include "startup/install.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quill;
using bench::Ms;
using bench::Report;

namespace {

struct TFolder {
    QTemporaryDir fDir{QDir::tempPath() + "/quill-persistence-bench-XXXXXX"};
    QString Path(const QString& yName) const { return fDir.filePath(yName); }
    QString Primary(int yIndex) const { return Path(QString("Outlines/big%1.tqOutline").arg(yIndex)); }
    QString Secondary(int yIndex) const { return Path(QString("Outlines/big%1.tqOutlineEx").arg(yIndex)); }
    QString Ini() const { return Path("settings/quillmar.tqInit"); }
};

const TFolder& Folder() {
    static TFolder sFolder;
    static const bool sSaved = [] {
        QDir().mkpath(sFolder.Path("Outlines"));
        std::unique_ptr<TKTRoot> root = bench::Generate();
        for (int i = 1; i <= 3; ++i)
            if (!TKTRoot_Save::mXMLQuickSave(root.get(), true, true, false, sFolder.Primary(i), sFolder.Secondary(i),
                                             false)
                     .isEmpty())
                return false;
        return true;
    }();
    if (!sSaved) std::abort();
    return sFolder;
}

// An install object over the settings file as it is (new settings based in the folder).
struct TStart {
    std::unique_ptr<TQoInstall> fInstall;
    std::unique_ptr<TqKTreeForm> fForm;
    TStart() {
        fInstall = std::make_unique<TQoInstall>(Folder().Path(""), "quillmar", QStringList{});
        fInstall->set_pFullInitPathName(Folder().Ini());
        fInstall->pInitObject()->pCustomPaths->pCustomBasePath->set_pValue(Folder().Path(""));
        gQoInstall = fInstall.get();
        fForm = std::make_unique<TqKTreeForm>();
        fForm->set_pPersist(std::make_unique<TKTreePersist>(fForm.get()));
    }
    ~TStart() {
        fForm.reset();
        gQoInstall = nullptr;
    }
    void mInitialize() { fForm->pPersist()->mInitializeIni(); }
    void mOpen(int yIndex) { fForm->mOpenTheOutlineFiles(Folder().Primary(yIndex), Folder().Secondary(yIndex)); }
};

void ChangeTitle(TKTRoot& yRoot, int yRun) {
    yRoot.pKey()->GetpItem(0)->pTitle->set_pValue(QString("changed %1").arg(yRun));
}

void BM_CtrlSAfterOneTitleChange(benchmark::State& state) {
    TStart start;
    start.mInitialize();
    start.mOpen(1);
    TKTreeOneTree* tab = start.fForm->pTabList()->pActiveTab();
    std::unique_ptr<TKTRoot> alone = TKTRoot_Load::mXMLQuickLoad(Folder().Primary(2), Folder().Secondary(2), true);
    if (!tab || !alone) std::abort();
    double mine = 0, baseline = 0;
    int runs = 0, n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ChangeTitle(*tab->pRoot(), ++n);
        ChangeTitle(*alone, n);
        state.ResumeTiming();
        mine += Ms([&] {
            if (!tab->mSaveTheKTree(false, true)) std::abort();
        });
        state.PauseTiming();
        baseline += Ms([&] {
            if (!TKTRoot_Save::mXMLQuickSave(alone.get(), true, true, false, Folder().Primary(2), Folder().Secondary(2),
                                             true)
                     .isEmpty())
                std::abort();
        });
        ++runs;
        state.ResumeTiming();
    }
    Report(state, mine, baseline, runs);
}

void BM_StartUpReopeningThreeOutlines(benchmark::State& state) {
    {
        // The settings of a run that ended with the three outlines open.
        TStart start;
        start.mInitialize();
        for (int i = 1; i <= 3; ++i) start.mOpen(i);
        start.fForm->pTabList()->mSaveAll(false);
    }
    double mine = 0, baseline = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto start = std::make_unique<TStart>();
            state.ResumeTiming();
            mine += Ms([&] { start->mInitialize(); });
            state.PauseTiming();
            if (start->fForm->pTabList()->Count() != 3) std::abort();
            start->fForm->pPersist()->mSaveTheFiles();
        }
        {
            // The same files opened one by one into a window whose start-up opened none.
            auto start = std::make_unique<TStart>();
            gQoInstall->pInitObject()->pOpenFileList->mClear();
            start->mInitialize();
            baseline += Ms([&] {
                for (int i = 1; i <= 3; ++i) start->mOpen(i);
            });
            if (start->fForm->pTabList()->Count() != 3) std::abort();
            // The settings file keeps the three open for the next round.
            start->fForm->pPersist()->mSaveTheFiles();
        }
        ++runs;
        state.ResumeTiming();
    }
    Report(state, mine, baseline, runs);
}

BENCHMARK(BM_CtrlSAfterOneTitleChange)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartUpReopeningThreeOutlines)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

quill::bench::TBenchMain quill::bench::BenchMain() {
    return {.fFrameworkGlobals = true, .fScriptedDialogs = true};
}
