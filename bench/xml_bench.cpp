// Document files of about 50 MB (100,000 outline-like items): building the XML text and
// deflating it at level 9, inflating and parsing it. Each through pugixml and zlib alone
// (the baseline) and through quill::xml, so that the document model's cost shows.
// "heap_MB" is the heap in use at the fullest moment of one iteration. The load baseline
// inflates into a buffer of the known size (zlib's uncompress); a reader of a file does
// not know it and grows its buffer.

#include "bench/bench_main.h"
#include "bench/baselines.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/zlib_streams.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <pugixml.hpp>
#include <zlib.h>

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

using namespace quill;

namespace {

// Measures writing and reading one generated document through two libraries, with the heap in use
// beside the time. Items() supplies the data, BuildTree turns it into either library's tree, and
// the save benchmarks go on to text or deflated bytes. The load benchmarks start from Packed(),
// the cached compressed form of the quill-built text, so both sides parse the same bytes. Measure
// runs each body and reports; the body itself must call Sampled while its document and buffers are
// still alive, or the heap figure misses them.
struct TItem {
    int fDepth; // 1 or 2: a thousand branches of 99 leaves each
    QString fSN, fTitle, fSummary, fKeyWords, fReference, fNotes, fCreated;
};

const std::vector<TItem>& Items() {
    static const std::vector<TItem> sItems = [] {
        static const char* const words[] = {"alpha", "budget", "customer", "draft", "estimate",
                                            "follow-up", "garden", "holiday", "invoice", "journal",
                                            "kitchen", "letter", "meeting", "notes", "order"};
        quint32 seed = 12345;
        auto word = [&] {
            seed = seed * 1103515245u + 12345u;
            // Takes the seed from bit 16 up, as the low bits of such a generator repeat after
            // short cycles.
            return QString::fromLatin1(words[(seed >> 16) % 15]);
        };
        auto phrase = [&](int n) {
            QStringList p;
            for (int i = 0; i < n; ++i) p << word();
            return p.join(' ');
        };
        std::vector<TItem> items;
        for (int i = 0; i < 100000; ++i) {
            TItem t;
            t.fDepth = i % 100 == 0 ? 1 : 2;
            // Starts at 2 because BuildTree gives the root SN 1; the numbers run to 100001.
            t.fSN = QString::number(i + 2);
            t.fTitle = phrase(4) + "|" + phrase(2);
            t.fSummary = phrase(10);
            t.fKeyWords = phrase(3);
            // The angle brackets here, and the quotes, ampersand and line breaks in the notes,
            // give the writers characters to escape.
            t.fReference = "<a>C:\\Documents\\" + word() + ".txt";
            t.fNotes = "{\\rtf1\\ansi " + phrase(12) + "\\par\r\n" + phrase(12) + " & \"more\"\\par\r\n}";
            t.fCreated = QString::number(41036 + i % 900) + "." + QString::number(100000 + i);
            items.push_back(std::move(t));
        }
        return items;
    }();
    return sItems;
}

double HeapMB() {
    const struct mallinfo2 m = mallinfo2();
    // uordblks leaves out blocks that malloc maps on their own, as it does with large buffers;
    // hblkhd adds them.
    return double(m.uordblks + m.hblkhd) / (1 << 20);
}

// The same tree written through any element type with AddChild/SetAttribute.
template <class N, class Child, class Set>
void BuildTree(N yDocNode, Child&& yChild, Set&& ySet) {
    N root = yChild(yDocNode, "KTRoot");
    ySet(root, "SN", QStringLiteral("1"));
    N topList = yChild(root, "TheList");
    // Holds the list of the latest branch. Item 0 has depth 1 and so sets it before a leaf needs
    // it; items 1 to 99 go there, then item 100 goes to topList and replaces it. Items in another
    // order would land below the wrong branch, or below an empty handle.
    N branchList{};
    for (const TItem& t : Items()) {
        N key = yChild(t.fDepth == 1 ? topList : branchList, "KTKey");
        ySet(key, "SN", t.fSN);
        ySet(key, "Title", t.fTitle);
        ySet(key, "Summary", t.fSummary);
        ySet(key, "KeyWords", t.fKeyWords);
        ySet(key, "Reference", t.fReference);
        ySet(key, "Notes", t.fNotes);
        ySet(key, "CreateDate", t.fCreated);
        ySet(key, "Active", QStringLiteral("true"));
        if (t.fDepth == 1) branchList = yChild(key, "TheList");
    }
}

std::unique_ptr<pugi::xml_document> BuildPugi() {
    auto doc = std::make_unique<pugi::xml_document>();
    pugi::xml_node decl = doc->append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("standalone") = "yes";
    BuildTree(
        doc->append_child("DocNode"),
        [](pugi::xml_node p, const char* n) { return p.append_child(n); },
        [](pugi::xml_node e, const char* n, const QString& v) {
            e.append_attribute(n).set_value(v.toUtf8().constData());
        });
    return doc;
}

std::unique_ptr<xml::TXMLDocument> BuildQuill() {
    auto doc = std::make_unique<xml::TXMLDocument>();
    doc->set_pVersion("1.0");
    doc->set_pStandalone("yes");
    BuildTree(
        doc->AddChild("DocNode"),
        [](xml::TXMLNode p, const char* n) { return p.AddChild(QString::fromLatin1(n)); },
        [](xml::TXMLNode e, const char* n, const QString& v) {
            e.SetAttribute(QString::fromLatin1(n), v);
        });
    return doc;
}



const QByteArray& Text() {
    static const QByteArray sText = BuildQuill()->SaveToXML();
    return sText;
}

const QByteArray& Packed() {
    static const QByteArray sPacked = xml::Deflate(Text());
    return sPacked;
}

// Heap in use above what the iteration started with.
class THeapPeak {
public:
    // Moves only the starting point; FPeak is kept, so Peak() is the highest sample over all
    // iterations.
    void Start() { FStart = HeapMB(); }
    void Sample() { FPeak = std::max(FPeak, HeapMB() - FStart); }
    double Peak() const { return FPeak; }

private:
    double FStart = 0, FPeak = 0;
};

void Report(benchmark::State& yState, const THeapPeak& yHeap) {
    yState.counters["heap_MB"] = yHeap.Peak();
    yState.counters["xml_MB"] = double(Text().size()) / (1 << 20);
    yState.counters["zlib_MB"] = double(Packed().size()) / (1 << 20);
}

// Runs yWork per iteration; yWork samples the heap while its results live.
template <class F> void Measure(benchmark::State& yState, F&& yWork) {
    THeapPeak heap;
    for (auto _ : yState) {
        heap.Start();
        // DoNotOptimize keeps the compiler from dropping work whose result is otherwise unused.
        // What yWork frees on return is freed inside the timed iteration.
        benchmark::DoNotOptimize(yWork(heap));
    }
    Report(yState, heap);
}

// Samples after the argument has been evaluated. Temporaries of the caller's full expression are
// still alive then: in Sampled(h, PugiText(*BuildPugi())) the tree counts along with the text.
// Passing and returning by value lets a move-only unique_ptr go through.
template <class T> T Sampled(THeapPeak& yHeap, T yResult) {
    yHeap.Sample();
    return yResult;
}

// Pre-order walk without recursion: down to the first child, else up until a node has a next
// sibling. Reaching yRoot on the way up ends it, so siblings of yRoot are not visited; a null
// yRoot visits nothing.
template <class F> void WalkPugi(pugi::xml_node yRoot, F&& yVisit) {
    for (pugi::xml_node n = yRoot; n;) {
        for (pugi::xml_attribute a : n.attributes()) yVisit(a);
        if (pugi::xml_node c = n.first_child()) {
            n = c;
            continue;
        }
        while (n && n != yRoot && !n.next_sibling()) n = n.parent();
        if (!n || n == yRoot) break;
        n = n.next_sibling();
    }
}

void WalkQuill(xml::TXMLNode yNode, qsizetype& wChars) {
    for (xml::TXMLAttribute a : yNode.AttributeNodes()) wChars += a.Value().size();
    for (xml::TXMLNode c : yNode.ChildNodes()) WalkQuill(c, wChars);
}

std::unique_ptr<xml::TXMLDocument> ParseQuill() {
    return xml::TXMLDocument::LoadFromXML(std::move(*xml::XMLTextOf(Packed())));
}

// The document is parsed in place and its strings point into wBuffer, so the caller must keep the
// buffer alive and unchanged for as long as it uses the document.
std::unique_ptr<pugi::xml_document> InflateParsePugi(QByteArray& wBuffer) {
    wBuffer = QByteArray(Text().size(), Qt::Uninitialized);
    uLongf size = uLongf(wBuffer.size());
    const int rc = uncompress(reinterpret_cast<Bytef*>(wBuffer.data()), &size,
                              reinterpret_cast<const Bytef*>(Packed().constData()),
                              uLong(Packed().size()));
    auto doc = std::make_unique<pugi::xml_document>();
    if (rc != Z_OK ||
        !doc->load_buffer_inplace(wBuffer.data(), size, pugi::parse_default, pugi::encoding_utf8))
        std::abort();
    return doc;
}

// --- save: build the XML text (and deflate it)

void BM_Save_Baseline_BuildText(benchmark::State& yState) {
    Measure(yState, [](THeapPeak& h) { return Sampled(h, bench::PugiText(*BuildPugi())).size(); });
}

void BM_Save_Quill_BuildText(benchmark::State& yState) {
    Measure(yState, [](THeapPeak& h) { return Sampled(h, BuildQuill()->SaveToXML()).size(); });
}

void BM_Save_Baseline_BuildTextDeflate(benchmark::State& yState) {
    Measure(yState, [](THeapPeak& h) {
        return Sampled(h, bench::Deflate9(bench::PugiText(*BuildPugi()))).size();
    });
}

void BM_Save_Quill_BuildTextDeflate(benchmark::State& yState) {
    Measure(yState, [](THeapPeak& h) {
        auto doc = BuildQuill();
        xml::TDeflater deflater(9); // as the document files are written
        // The text reaches the deflater piece by piece, so this body holds no full copy of it,
        // whereas the baseline holds tree, full text and deflated bytes together when it samples.
        doc->SaveToXML([&](QByteArrayView yPiece) { deflater.Write(yPiece); });
        return Sampled(h, deflater.Finish()).size();
    });
}

// --- load: inflate and parse (and read every attribute as a QString)

void BM_Load_Baseline_InflateParse(benchmark::State& yState) {
    Measure(yState, [](THeapPeak& h) {
        QByteArray buffer;
        // The document is a temporary that lives to the end of this statement, so the sample
        // includes it; buffer, declared before it, outlives it.
        return Sampled(h, InflateParsePugi(buffer)->first_child().internal_object());
    });
}

void BM_Load_Quill_InflateParse(benchmark::State& yState) {
    Measure(yState, [](THeapPeak& h) { return Sampled(h, ParseQuill()).get() != nullptr; });
}

void BM_Load_Baseline_InflateParseRead(benchmark::State& yState) {
    Measure(yState, [](THeapPeak& h) {
        QByteArray buffer;
        auto doc = InflateParsePugi(buffer);
        qsizetype chars = 0;
        WalkPugi(doc->document_element(),
                 [&](pugi::xml_attribute a) { chars += QString::fromUtf8(a.value()).size(); });
        // Sampled after the walk, with the document still alive, so memory that reading the values
        // leaves in use is counted too.
        return Sampled(h, chars);
    });
}

void BM_Load_Quill_InflateParseRead(benchmark::State& yState) {
    Measure(yState, [](THeapPeak& h) {
        auto doc = ParseQuill();
        qsizetype chars = 0;
        WalkQuill(doc->DocumentElement(), chars);
        return Sampled(h, chars);
    });
}

} // namespace

BENCHMARK(BM_Save_Baseline_BuildText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Save_Quill_BuildText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Save_Baseline_BuildTextDeflate)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Save_Quill_BuildTextDeflate)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Load_Baseline_InflateParse)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Load_Quill_InflateParse)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Load_Baseline_InflateParseRead)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Load_Quill_InflateParseRead)->Unit(benchmark::kMillisecond)->Iterations(4);

quill::bench::TBenchMain quill::bench::BenchMain() {
    // Fills the caches behind Packed(), Text() and Items() up front. Otherwise the first benchmark
    // to need them would build them inside its timed iteration and count them as its own heap.
    return {.fApplication = TApplication::kNone, .fBeforeRun = [] { Packed(); }};
}
