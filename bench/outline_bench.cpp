// An outline of 100,000 keys (titles, summaries, key words, RTF notes of about 500 bytes,
// nested up to depth 12), opened and saved through the outline's families, each beside a
// baseline over the same bytes in the same run: zlib and pugixml alone inflating and
// parsing the files, or building the same element tree and deflating it. "x_baseline" is
// the ratio of the two; "heap_B_per_key" the heap an opened outline holds per key and
// "beyond_texts_B_per_key" the same less the UTF-16 texts it holds.

#include "framework/manager.h"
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

double Ms(const std::function<void()>& yWork) {
    QElapsedTimer t;
    t.start();
    yWork();
    return double(t.nsecsElapsed()) / 1e6;
}

// Baseline of opening: inflate each file and parse it with pugixml.
void InflateParse(const QByteArray& yPacked) {
    std::vector<char> out(std::size_t(yPacked.size()) * 8);
    z_stream z{};
    inflateInit(&z);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(yPacked.data()));
    z.avail_in = uInt(yPacked.size());
    std::size_t used = 0;
    for (;;) {
        if (used == out.size()) out.resize(out.size() * 2);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        z.avail_out = uInt(out.size() - used);
        const int rc = inflate(&z, Z_NO_FLUSH);
        used = out.size() - z.avail_out;
        if (rc != Z_OK) break;
    }
    inflateEnd(&z);
    pugi::xml_document doc;
    doc.load_buffer_inplace(out.data(), used);
    benchmark::DoNotOptimize(doc.first_child());
}

// Baseline of saving: the same element tree built with pugixml from a parsed copy, then
// written as text and deflated at level 9.
struct TBuildBaseline {
    pugi::xml_document fSource;
    explicit TBuildBaseline(const QString& yFile) {
        QByteArray packed = ReadFile(yFile);
        uLongf size = uLongf(packed.size()) * 12;
        std::vector<char> text(size);
        uncompress(reinterpret_cast<Bytef*>(text.data()), &size,
                   reinterpret_cast<const Bytef*>(packed.data()), uLong(packed.size()));
        fSource.load_buffer(text.data(), size);
    }
    void Run() const {
        pugi::xml_document doc;
        std::vector<std::pair<pugi::xml_node, pugi::xml_node>> stack{{fSource.document_element(), doc}};
        while (!stack.empty()) {
            auto [from, into] = stack.back();
            stack.pop_back();
            pugi::xml_node made = into.append_child(from.name());
            for (pugi::xml_attribute a : from.attributes()) made.append_attribute(a.name()).set_value(a.value());
            for (pugi::xml_node c = from.last_child(); c; c = c.previous_sibling()) stack.push_back({c, made});
        }
        struct TWriter : pugi::xml_writer {
            std::string fText;
            void write(const void* d, size_t n) override { fText.append(static_cast<const char*>(d), n); }
        } writer;
        doc.save(writer, "", pugi::format_raw);
        uLongf size = compressBound(uLong(writer.fText.size()));
        std::vector<Bytef> packed(size);
        compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(writer.fText.data()),
                  uLong(writer.fText.size()), 9);
        benchmark::DoNotOptimize(packed.data());
    }
};

void Report(benchmark::State& yState, double yMine, double yBaseline, int yRuns) {
    yState.counters["baseline_ms"] = yBaseline / yRuns;
    yState.counters["x_baseline"] = yMine / yBaseline;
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
