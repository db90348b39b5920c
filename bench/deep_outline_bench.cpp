// Deep and huge outlines. "Chain": N keys added one below the other, each in its own
// transaction as a user adds them; its baseline is the same N keys added side by side
// below the top key in the same run ("x_baseline" is the ratio, "us_per_key" the cost of
// one key). "TooLarge": opening a compressed file of one element more than the limit
// (refused), its baseline inflating the same bytes; "peak_MB" is the growth of the peak
// resident size while it runs. "AtTheLimit": opening a file of N empty keys; "peak_MB_per_M_elements"
// scales the peak to a million elements (the limit is four).

#include "bench/bench_main.h"
#include "framework/objects/manager.h"
#include "outline/outline_files.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/zlib_streams.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <string>

using namespace quill;
using TKey = TKTRoot::TKey;

namespace {

double Ms(const std::function<void()>& yWork) {
    QElapsedTimer t;
    t.start();
    yWork();
    return double(t.nsecsElapsed()) / 1e6;
}

// Resets the peak resident size to the current one and reads it back later, in MB.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
double PeakMB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}
double CurrentMB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

void BM_Chain(benchmark::State& yState) {
    const int keys = int(yState.range(0));
    TVRNManager manager;
    gVRNManager = &manager;
    double chain = 0, flat = 0;
    for (auto _ : yState) {
        auto deep = std::make_unique<TKTRoot>();
        chain += Ms([&] {
            TKey* key = deep->pKey();
            for (int i = 0; i < keys; ++i) key = key->mAddItem();
        });
        auto wide = std::make_unique<TKTRoot>();
        flat += Ms([&] {
            for (int i = 0; i < keys; ++i) wide->pKey()->mAddItem();
        });
        yState.SetIterationTime(chain / 1000);
    }
    yState.counters["chain_ms"] = chain / double(yState.iterations());
    yState.counters["baseline_ms"] = flat / double(yState.iterations());
    yState.counters["x_baseline"] = chain / flat;
    yState.counters["us_per_key"] = chain * 1000 / keys / double(yState.iterations());
    gVRNManager = nullptr;
}
BENCHMARK(BM_Chain)->Arg(2000)->Arg(20000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void WriteOutline(const QString& yFile, qsizetype yKeys) {
    QByteArray text = "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<DocNode GUID=\"{00000000-0000-0000-0000-000000000001}\">"
                      "<KTRoot SN=\"1\"><Key SN=\"2\"><TheList>";
    text += QByteArray("<Key SN=\"0\"><TheList/></Key>").repeated(yKeys);
    text += "</TheList></Key></KTRoot></DocNode>\r\n";
    QFile file(yFile);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(yFile));
    file.write(xml::Deflate(text));
}

void BM_TooLarge(benchmark::State& yState) {
    QTemporaryDir dir;
    const QString file = dir.filePath("big.tqOutline");
    WriteOutline(file, xml::kMaxElements / 2); // two elements per key and four more
    QFile in(file);
    in.open(QIODevice::ReadOnly);
    const QByteArray packed = in.readAll();
    TVRNManager manager;
    gVRNManager = &manager;
    double mine = 0, baseline = 0, peak = 0;
    for (auto _ : yState) {
        baseline += Ms([&] { benchmark::DoNotOptimize(xml::Inflate(packed)); });
        const double before = CurrentMB();
        ResetPeak();
        QString error;
        mine += Ms([&] {
            if (TKTRoot_Load::mXMLQuickLoad(file, QString(), true, &error)) yState.SkipWithError("opened");
        });
        peak = PeakMB() - before;
        yState.SetIterationTime(mine / 1000);
        if (error.isEmpty()) yState.SkipWithError("no reason given");
    }
    yState.counters["baseline_ms"] = baseline / double(yState.iterations());
    yState.counters["x_baseline"] = mine / baseline;
    yState.counters["peak_MB"] = peak;
    yState.counters["file_MB"] = double(packed.size()) / 1e6;
    gVRNManager = nullptr;
}
BENCHMARK(BM_TooLarge)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AtTheLimit(benchmark::State& yState) {
    const qsizetype keys = yState.range(0);
    QTemporaryDir dir;
    const QString file = dir.filePath("many.tqOutline");
    WriteOutline(file, keys);
    TVRNManager manager;
    gVRNManager = &manager;
    double mine = 0, peak = 0;
    for (auto _ : yState) {
        const double before = CurrentMB();
        ResetPeak();
        std::unique_ptr<TKTRoot> root;
        mine += Ms([&] { root = TKTRoot_Load::mXMLQuickLoad(file, QString(), true); });
        peak = PeakMB() - before;
        if (!root) yState.SkipWithError("not opened");
        yState.SetIterationTime(mine / 1000);
    }
    yState.counters["peak_MB"] = peak;
    yState.counters["peak_MB_per_M_elements"] = peak / (double(2 * keys + 4) / 1e6);
    gVRNManager = nullptr;
}
BENCHMARK(BM_AtTheLimit)->Arg(250000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

quill::bench::TBenchMain quill::bench::BenchMain() {
    return {.fApplication = TApplication::kNone};
}
