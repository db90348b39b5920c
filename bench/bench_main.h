#pragma once
// The shared main of every benchmark program, as tests/ has one test main. It creates what
// the program asks for, in this order: the Qt application (offscreen unless a platform is
// set), the framework's globals, the scripted dialog service; then it runs the benchmarks
// and calls fAfterRun while all of these still exist, so the program frees what it kept.
// Each program says what it needs by defining BenchMain():
//
//   quill::bench::TBenchMain quill::bench::BenchMain() {
//       return {.fFrameworkGlobals = true, .fAfterRun = [] { gShown.reset(); }};
//   }

#include <benchmark/benchmark.h>
#include <functional>

namespace quill::bench {

enum class TApplication { kNone, kCore, kWidgets };

struct TBenchMain {
    TApplication fApplication = TApplication::kWidgets;
    bool fFrameworkGlobals = false;
    bool fScriptedDialogs = false;
    // Untimed set-up once the flags are read, before the first benchmark.
    std::function<void()> fBeforeRun{};
    // Runs after the last benchmark (print a summary, free what the benchmarks kept).
    std::function<void()> fAfterRun{};
    // Replaces the console reporter when set.
    benchmark::BenchmarkReporter* fReporter = nullptr;
};

TBenchMain BenchMain();

} // namespace quill::bench
