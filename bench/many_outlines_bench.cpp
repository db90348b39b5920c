// N small outlines (N = 100, 200, 1,000; five keys each) handed over at once to a running,
// shown main window, until the last of them is open in its tab, against reading the same N
// file pairs with the outline reader alone, timed in the same run. "ms_per_outline" is the
// window's time per outline (it stays flat while the growth is linear); "x_baseline" the
// ratio of the two.

#include "bench/bench_main.h"
#include "bench/baselines.h"
#include "mainwindow/ktree_form.h"
#include "outline/outline_files.h"
#include "platform/shell/single_instance.h"
#include "startup/install.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quill;
using bench::Ms;
using bench::Report;

namespace {

constexpr int kMostOutlines = 1000;

struct TFolder {
    QTemporaryDir fDir{QDir::tempPath() + "/quill-many-outlines-bench-XXXXXX"};
    QString Path(const QString& yName) const { return fDir.filePath(yName); }
    QString Primary(int yIndex) const { return Path(QString("Outlines/small%1.tqOutline").arg(yIndex)); }
    QString Secondary(int yIndex) const { return Path(QString("Outlines/small%1.tqOutlineEx").arg(yIndex)); }
};

const TFolder& Folder() {
    static TFolder sFolder;
    static const bool sSaved = [] {
        QDir().mkpath(sFolder.Path("Outlines"));
        for (int i = 0; i < kMostOutlines; ++i) {
            TKTRoot root;
            root.pRootTitle->set_pValue(QString("Small outline %1").arg(i));
            for (int k = 0; k < 4; ++k) root.pKey()->mAddItem()->pTitle->set_pValue(QString("node %1|of %2").arg(k).arg(i));
            if (!TKTRoot_Save::mXMLQuickSave(&root, true, true, false, sFolder.Primary(i), sFolder.Secondary(i), false)
                     .isEmpty())
                return false;
        }
        return true;
    }();
    if (!sSaved) std::abort();
    return sFolder;
}

// A shown main window over new settings based in the folder.
struct TRunningWindow {
    std::unique_ptr<TQoInstall> fInstall;
    std::unique_ptr<TqKTreeForm> fForm;
    TRunningWindow() {
        fInstall = std::make_unique<TQoInstall>(Folder().Path(""), "quillmar", QStringList{});
        fInstall->set_pFullInitPathName(Folder().Path("settings/quillmar.tqInit"));
        fInstall->pInitObject()->pCustomPaths->pCustomBasePath->set_pValue(Folder().Path(""));
        gQoInstall = fInstall.get();
        fForm = std::make_unique<TqKTreeForm>();
        fForm->Show();
        QCoreApplication::processEvents();
    }
    ~TRunningWindow() {
        fForm.reset();
        gQoInstall = nullptr;
    }
    // Hands the first yCount outlines over and lets the window run until all are open.
    void mHandOver(int yCount) {
        shell::TCopyDataStruct record{shell::gProcessName, {}};
        for (int i = 0; i < yCount; ++i) record.fParameters << Folder().Primary(i);
        fForm->WMCopyData(record);
        QElapsedTimer limit;
        limit.start();
        while (fForm->pTabList()->Count() < yCount || fForm->mIsOpeningFiles()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (limit.elapsed() > 600000) std::abort();
        }
    }
    void mCloseAll() {
        TKTreeListOfDisplayedTrees* tabs = fForm->pTabList();
        tabs->set_pActiveTab(nullptr);
        while (tabs->Count() > 0) tabs->Delete(tabs->Count() - 1);
        QCoreApplication::processEvents();
    }
};

void BM_HandOverOfSmallOutlines(benchmark::State& state) {
    const int count = int(state.range(0));
    Folder();
    shell::gProcessName = QStringLiteral("{bench}");
    TRunningWindow window;
    double mine = 0, baseline = 0;
    int runs = 0;
    for (auto _ : state) {
        mine += Ms([&] { window.mHandOver(count); });
        state.PauseTiming();
        window.mCloseAll();
        baseline += Ms([&] {
            for (int i = 0; i < count; ++i)
                if (!TKTRoot_Load::mXMLQuickLoad(Folder().Primary(i), Folder().Secondary(i), true)) std::abort();
        });
        ++runs;
        state.ResumeTiming();
    }
    Report(state, mine, baseline, runs);
    state.counters["ms_per_outline"] = mine / runs / count;
}

BENCHMARK(BM_HandOverOfSmallOutlines)->Arg(100)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

quill::bench::TBenchMain quill::bench::BenchMain() {
    return {.fFrameworkGlobals = true, .fScriptedDialogs = true};
}
