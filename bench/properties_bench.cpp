// Costs of the model framework: a committed property set and a committed insert (with
// the delete that keeps the model's size) in models of 1,000 and 100,000 items, shaped
// as outlines (ten children per node) and as one flat list; the 1,000-item model is the
// baseline, and the ratio of the two sizes is printed. Also the memory of one item with
// ten properties.

#include "bench/bench_main.h"
#include "framework/objects/entities.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

using namespace quill;

namespace {

const TSetOfTEOSocket kNodeSocket{nmChanged, nmPublish, nmPersistA, nmPersistB};
const TSetOfTEOSocket kTopSocket{nmPublish, nmPersistA, nmPersistB};
const TSetOfTEOSocket kValueSocket{nmChanged, nmPublish, nmPersistA};
const TSetOfTEOSocket kStampSocket{nmPublish, nmPersistA};

// An outline node: ten properties, as a key has.
class TBenchNode : public TEC_BaseWithRecursiveList {
    QUILL_CREATABLE_OBJECT(TBenchNode, TEC_BaseWithRecursiveList)
public:
    TBenchNode() : TEC_BaseWithRecursiveList(kNodeSocket, kTopSocket, kNodeSocket, kTopSocket) {
        set_pClassOfTEC_Base(&TBenchNode::StaticClass());
    }
    TOwned<TEP_TDateTime> pCreationDate{this, kStampSocket, 45000.5};
    TOwned<TEP_TDateTime> pModifiedDate{this, kStampSocket, 45000.5};
    TOwned<TEP_string> pTitle{this, kValueSocket, QString()};
    TOwned<TEP_string> pExternalReference{this, kValueSocket, QString()};
    TOwned<TEP_string> pKeyWords{this, kValueSocket, QString()};
    TOwned<TEP_memo> pSummary{this, kValueSocket, QString()};
    TOwned<TEP_richedit> pNotes{this, kValueSocket, QString()};
    TOwned<TEP_boolean> pNodeIsActive{this, kValueSocket, true};
    TOwned<TEP_Int32> pOverride{this, kValueSocket, 0};
    TOwned<TEP_Int32> pCustom{this, kValueSocket, 0};
};

struct TModel {
    std::unique_ptr<TVRNManager> fManager = std::make_unique<TVRNManager>();
    std::unique_ptr<TBenchNode> fTop;
    TBenchNode* fLeafParent = nullptr;
    TBenchNode* fLeaf = nullptr;

    // yFanOut children per node until yItems nodes exist; yFanOut 0: one flat list.
    TModel(int yItems, int yFanOut) {
        gVRNManager = fManager.get();
        fTop = std::make_unique<TBenchNode>();
        std::vector<TBenchNode*> level{fTop.get()};
        int made = 0;
        mInTransaction([&] {
            while (made < yItems) {
                std::vector<TBenchNode*> next;
                for (TBenchNode* parent : level) {
                    const int children = yFanOut > 0 ? yFanOut : yItems;
                    for (int i = 0; i < children && made < yItems; ++i, ++made)
                        next.push_back(static_cast<TBenchNode*>(parent->mAddItem()));
                }
                level.swap(next);
            }
        });
        fLeaf = level[level.size() / 2];
        fLeafParent = static_cast<TBenchNode*>(fLeaf->pGenericParent());
        fTop->pPlug()->mPublishAll();
        fTop->pPlug()->mResetPersistReady(false);
    }
    ~TModel() {
        fTop.reset();
        gVRNManager = nullptr;
    }
};

std::map<std::string, double> gTimes, gMedians;

void BM_CommittedPropertySet(benchmark::State& state) {
    TModel model(int(state.range(0)), int(state.range(1)));
    TEP_string* title = model.fLeaf->pTitle();
    const QString values[] = {QStringLiteral("first"), QStringLiteral("second")};
    int i = 0;
    for (auto _ : state)
        title->set_pValue(values[++i & 1]);
}

void BM_CommittedInsertAndDelete(benchmark::State& state) {
    TModel model(int(state.range(0)), int(state.range(1)));
    TBenchNode* parent = model.fLeafParent;
    for (auto _ : state) {
        parent->Add();
        parent->Delete(parent->Count() - 1);
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int fanOut : {10, 0})
        for (int items : {1000, 100000})
            b->Args({items, fanOut});
}

BENCHMARK(BM_CommittedPropertySet)->Apply(Sizes);
BENCHMARK(BM_CommittedInsertAndDelete)->Apply(Sizes);

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

// Bytes of one outline node with ten properties, and of one string property with its
// plug, averaged over many.
void BM_MemoryPerItem(benchmark::State& state) {
    TVRNManager manager;
    gVRNManager = &manager;
    constexpr int kCount = 10000;
    double perItem = 0, perProperty = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        {
            TBenchNode top;
            mInTransaction([&] {
                for (int i = 0; i < kCount; ++i)
                    top.Add();
            });
            perItem = double(HeapInUse() - before) / kCount;
        }
        const std::size_t beforeProperties = HeapInUse();
        std::vector<std::unique_ptr<TEP_string>> properties;
        properties.reserve(kCount);
        const std::size_t reserved = HeapInUse();
        for (int i = 0; i < kCount; ++i)
            properties.push_back(std::make_unique<TEP_string>(kValueSocket, QString()));
        perProperty = double(HeapInUse() - reserved) / kCount;
        (void)beforeProperties;
    }
    state.counters["bytes_per_item"] = perItem;
    state.counters["bytes_per_string_property"] = perProperty;
    gVRNManager = nullptr;
}
BENCHMARK(BM_MemoryPerItem)->Iterations(1);

// Keeps the time per iteration of every run for the ratios printed at the end.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& yRuns) override {
        // With repetitions the median stands for the run.
        for (const Run& run : yRuns) {
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") gMedians[name] = run.GetAdjustedRealTime();
            } else if (run.iterations > 0) {
                gTimes[name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(yRuns);
    }
};

// The cost of 100,000 items against the 1,000-item baseline, from the reporter's times.
void PrintRatios() {
    for (const auto& [name, time] : gMedians)
        gTimes[name] = time;
    std::printf(
        "\nCost of 100,000 items against the 1,000-item baseline (must stay within 1.5):\n");
    for (const char* name : {"BM_CommittedPropertySet", "BM_CommittedInsertAndDelete"})
        for (const char* shape : {"10", "0"}) {
            const std::string small = std::string(name) + "/1000/" + shape;
            const std::string large = std::string(name) + "/100000/" + shape;
            if (!gTimes.count(small) || !gTimes.count(large)) continue;
            std::printf("  %-30s %-14s %.2f\n", name, *shape == '0' ? "flat list" : "outline (10)",
                        gTimes[large] / gTimes[small]);
        }
}

} // namespace

quill::bench::TBenchMain quill::bench::BenchMain() {
    static TRatioReporter sReporter;
    return {.fApplication = TApplication::kNone, .fAfterRun = PrintRatios, .fReporter = &sReporter};
}
