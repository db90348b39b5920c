#pragma once
// Timing a piece of work with Google Benchmark: one untimed round first pays for the
// process's first touch of the memory the work needs ("first_ms"); the timed rounds reuse
// that memory. yPrepare gives the untimed input, yWork the timed result; both are freed
// untimed. HeapBytes and PeakRssMB give the heap in use and the process's peak so far.

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

namespace quill::bench {

inline double HeapBytes() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
}

inline double PeakRssMB() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

template <class Prepare, class Work> void Measure(benchmark::State& state, Prepare&& yPrepare, Work&& yWork) {
    {
        auto input = yPrepare();
        QElapsedTimer first;
        first.start();
        [[maybe_unused]] auto result = yWork(input);
        state.counters["first_ms"] = double(first.elapsed());
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto input = yPrepare();
        state.ResumeTiming();
        [[maybe_unused]] auto result = yWork(input);
        state.PauseTiming();
        result = {};
        input = {};
        state.ResumeTiming();
    }
}

struct TNoInput {};

} // namespace quill::bench
