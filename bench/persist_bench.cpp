// Saving and loading a generated test model of 100,000 nodes (about 50 MB of XML) through
// its harness families, each against its baseline in the same run: for the save, building
// the same XML text with pugixml and deflating it with zlib; for the load, inflating and
// parsing the same files with zlib and pugixml. "peak_MB" is the peak of the resident
// memory during one iteration above what it was when the iteration started.

#include "bench/bench_main.h"
#include "bench/baselines.h"
#include "framework/objects/manager.h"
#include "tests/support/test_model_families.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>


using namespace quill;
using namespace quill::testing;

namespace {

// Resident memory from /proc/self/status ("VmRSS", "VmHWM"), in MB.
double StatusMB(const char* yField) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(yField)) return line.mid(int(qstrlen(yField)) + 1).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// The peak of the resident memory while it lives, above what it started with.
class TPeakMemory {
public:
    TPeakMemory() : FStart(StatusMB("VmRSS:")) {
        QFile reset("/proc/self/clear_refs");
        if (reset.open(QIODevice::WriteOnly)) reset.write("5");
    }
    double Peak() const { return StatusMB("VmHWM:") - FStart; }

private:
    double FStart;
};

QString Phrase(quint32& vSeed, int yWords) {
    static const char* const kWords[] = {"alpha", "budget", "customer", "draft", "estimate",
                                         "follow-up", "garden", "holiday", "invoice", "journal",
                                         "kitchen", "letter", "meeting", "notes", "order"};
    QStringList words;
    for (int i = 0; i < yWords; ++i) {
        vSeed = vSeed * 1103515245u + 12345u;
        words << QString::fromLatin1(kWords[(vSeed >> 16) % 15]);
    }
    return words.join(' ');
}

// 1,000 items; 1,000 top nodes with 99 children each, every node pointing at an item.
std::unique_ptr<TTestRoot> BuildModel() {
    auto root = std::make_unique<TTestRoot>();
    quint32 seed = 12345;
    mInTransaction([&] {
        for (int i = 0; i < 1000; ++i) root->pItems()->mAddTestItem(Phrase(seed, 3));
        int n = 0;
        auto fill = [&](TTestNode* yNode) {
            yNode->pPayload()->pName()->set_pValue(Phrase(seed, 30) + "\r\n& \"more\"");
            yNode->pPayload()->pCount()->set_pValue(n);
            yNode->pLink()->set_pValue(root->pItems()->GetpItem(n++ % 1000));
        };
        for (int b = 0; b < 1000; ++b) {
            TTestNode* branch = root->pTop()->mAddNode(Phrase(seed, 25));
            fill(branch);
            for (int l = 0; l < 99; ++l) fill(branch->mAddNode(Phrase(seed, 25)));
        }
    });
    return root;
}

struct TFiles {
    QTemporaryDir fDir{QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/quill-bench-XXXXXX")
                                                 : QDir::tempPath() + "/quill-bench-XXXXXX"};
    QString Primary() const { return fDir.filePath("model.qo"); }
    QString Secondary() const { return fDir.filePath("model.qos"); }
};

TTestRoot& Model() {
    static const std::unique_ptr<TTestRoot> sModel = BuildModel();
    return *sModel;
}

TFiles& Files() {
    static TFiles sFiles;
    static const bool sSaved = [] {
        return TTestRoot_Save::mXMLQuickSave(&Model(), true, true, false, sFiles.Primary(),
                                             sFiles.Secondary(), false)
            .isEmpty();
    }();
    if (!sSaved) std::abort();
    return sFiles;
}

// ---- the baselines --------------------------------------------------------------------

void Set(pugi::xml_node yElement, const char* yName, const QString& yValue) {
    yElement.append_attribute(yName).set_value(yValue.toUtf8().constData());
}

pugi::xml_node Element(pugi::xml_node yParent, const char* yName, const TEX_Foundation* yObject) {
    pugi::xml_node e = yParent.append_child(yName);
    e.append_attribute("SN").set_value(yObject->pPlug()->pSequenceNumber());
    return e;
}

void BuildItem(pugi::xml_node yParent, const char* yName, const TTestItem* yItem) {
    pugi::xml_node e = Element(yParent, yName, yItem);
    Set(e, "Name", yItem->pName()->pValue());
    e.append_attribute("Count").set_value(yItem->pCount()->pValue());
}

// The same element tree as the saving family writes, without recursion.
void BuildNodes(pugi::xml_node yTop, const TTestNode* yNode, bool yPrimary) {
    std::vector<std::pair<pugi::xml_node, const TTestNode*>> stack{{yTop, yNode}};
    while (!stack.empty()) {
        auto [element, node] = stack.back();
        stack.pop_back();
        if (yPrimary) {
            Set(element, "Title", node->pTitle()->pValue());
            const TTestItem* link = node->pLink()->pValue();
            element.append_attribute("Link").set_value(link ? link->pPlug()->pSequenceNumber() : 0);
            BuildItem(element, "Payload", node->pPayload());
        }
        pugi::xml_node list = element.append_child("TheList");
        for (int i = node->Count() - 1; i >= 0; --i) {
            const TTestNode* child = node->GetpItem(i);
            stack.push_back({Element(list, "Node", child), child});
        }
    }
}

QByteArray BaselineText(bool yPrimary) {
    const TTestRoot& model = Model();
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("standalone") = "yes";
    pugi::xml_node docNode = doc.append_child("DocNode");
    docNode.append_attribute("PersistMode") = yPrimary ? "Primary" : "Secondary";
    docNode.append_attribute("TimeStamp") = "Monday, May 07, 2012 9:18:48.405 PM";
    docNode.append_attribute("GUID") = "{01234567-89AB-CDEF-0123-456789ABCDEF}";
    pugi::xml_node root = Element(docNode, "TestRoot", &model);
    if (yPrimary) {
        Set(root, "Title", model.pTitle()->pValue());
        root.append_attribute("Favourite").set_value(0);
    }
    pugi::xml_node items = Element(root, "Items", model.pItems());
    if (yPrimary) {
        pugi::xml_node list = items.append_child("TheList");
        for (int i = 0; i < model.pItems()->Count(); ++i)
            BuildItem(list, "Item", model.pItems()->GetpItem(i));
    }
    BuildNodes(Element(root, "Top", model.pTop()), model.pTop(), yPrimary);
    return bench::PugiText(doc);
}


std::size_t InflateAndParse(const QString& yFileName) {
    QFile file(yFileName);
    if (!file.open(QIODevice::ReadOnly)) std::abort();
    const QByteArray packed = file.readAll();
    z_stream z{};
    inflateInit(&z);
    QByteArray text(packed.size() * 8, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    z.avail_in = uInt(packed.size());
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        if (z.total_out == uLong(text.size())) text.resize(text.size() * 2);
        z.next_out = reinterpret_cast<Bytef*>(text.data() + z.total_out);
        z.avail_out = uInt(text.size() - qsizetype(z.total_out));
        result = inflate(&z, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) std::abort();
    }
    const std::size_t size = z.total_out;
    inflateEnd(&z);
    pugi::xml_document doc;
    if (!doc.load_buffer_inplace(text.data(), size, pugi::parse_minimal, pugi::encoding_utf8)) std::abort();
    return size;
}

// ---- the benchmarks ---------------------------------------------------------------------

template <class F> void Measure(benchmark::State& yState, F&& yWork) {
    double peak = 0;
    for (auto _ : yState) {
        TPeakMemory memory;
        benchmark::DoNotOptimize(yWork());
        peak = std::max(peak, memory.Peak());
    }
    yState.counters["peak_MB"] = peak;
}

void BM_Save_Baseline_BuildTextDeflate(benchmark::State& yState) {
    Files();
    Measure(yState, [] { return bench::Deflate9(BaselineText(true)).size() + bench::Deflate9(BaselineText(false)).size(); });
    yState.counters["xml_MB"] = double(BaselineText(true).size()) / (1 << 20);
}

void BM_Save_Families(benchmark::State& yState) {
    TFiles& files = Files();
    Measure(yState, [&] {
        return TTestRoot_Save::mXMLQuickSave(&Model(), true, true, false, files.Primary(),
                                             files.Secondary(), false)
            .size();
    });
}

void BM_Load_Baseline_InflateParse(benchmark::State& yState) {
    TFiles& files = Files();
    Measure(yState, [&] { return InflateAndParse(files.Primary()) + InflateAndParse(files.Secondary()); });
}

void BM_Load_Families(benchmark::State& yState) {
    TFiles& files = Files();
    Measure(yState, [&] {
        auto loaded = TTestRoot_Load::mXMLQuickLoad(files.Primary(), files.Secondary(), true);
        if (!loaded || loaded->pTop()->Count() != 1000) std::abort();
        return loaded.get() != nullptr;
    });
}

} // namespace

BENCHMARK(BM_Save_Baseline_BuildTextDeflate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Save_Families)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Load_Baseline_InflateParse)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Load_Families)->Unit(benchmark::kMillisecond)->Iterations(3);

quill::bench::TBenchMain quill::bench::BenchMain() {
    return {.fApplication = TApplication::kNone, .fFrameworkGlobals = true};
}
