/*
 * Turns the set-up returned by BenchMain() into live objects and runs the benchmarks among them.
 * They are locals of main, so they are destroyed in reverse order on return, after fAfterRun and
 * the library's shutdown.
 */
#include "bench/bench_main.h"

#include "framework/links/framework_globals.h"
#include "platform/vcl/dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <memory>
#include <optional>

int main(int argc, char** argv) {
    using namespace quill;
    // This runs before any application object exists, so BenchMain() should only describe the
    // set-up and leave Qt work to fBeforeRun.
    const bench::TBenchMain setup = bench::BenchMain();
    std::unique_ptr<QCoreApplication> application;
    if (setup.fApplication != bench::TApplication::kNone &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (setup.fApplication == bench::TApplication::kWidgets)
        application = std::make_unique<QApplication>(argc, argv);
    else if (setup.fApplication == bench::TApplication::kCore)
        application = std::make_unique<QCoreApplication>(argc, argv);
    std::optional<TFrameworkGlobals> globals;
    if (setup.fFrameworkGlobals) globals.emplace();
    std::optional<vcl::TScriptedDialogService> dialogs;
    if (setup.fScriptedDialogs) dialogs.emplace();

    benchmark::Initialize(&argc, argv);
    if (setup.fBeforeRun) setup.fBeforeRun();
    benchmark::RunSpecifiedBenchmarks(setup.fReporter);
    if (setup.fAfterRun) setup.fAfterRun();
    benchmark::Shutdown();
    return 0;
}
