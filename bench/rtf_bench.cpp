// Throughput of the rich-text layer on a generated corpus of notes written the way a
// rich-edit control writes them, beside copying the same bytes.

#include "bench/bench_main.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <cstring>
#include <random>
#include <vector>

using namespace quill::rtf;

namespace {

// Builds one fixed set of generated RTF notes and times three passes over it: extracting plain
// text, reading into the document model and writing the model back. A memcpy of the same bytes
// gives the ceiling to compare with. The corpus is made on first use and shared read-only, and
// each benchmark does its preparation ahead of its timed loop.
constexpr int kNotes = 5000;
constexpr int kNoteBytes = 10000;

const char* const kWords[] = {"outline", "node", "summary", "the", "of", "reference", "colour",
                              "scheme", "search", "report", "and", "with", "notes", "export",
                              "caf\\'e9", "\\u8364?", "na\\'efve", "tree", "window", "a"};

QByteArray Note(std::mt19937& wRandom) {
    std::uniform_int_distribution<int> word(0, std::size(kWords) - 1), roll(0, 99);
    // The fonts and colours used below must be declared here: `\f1` for the bullets, `\cf1` for
    // red, and the empty first colour entry for `\cf0`.
    QByteArray note =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 "
        "Calibri;}{\\f1\\fnil\\fcharset2 Symbol;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green77"
        "\\blue187;}\r\n{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n";
    // Size is tested between paragraphs only, so a note ends with a whole paragraph and runs
    // somewhat past kNoteBytes.
    while (note.size() < kNoteBytes) {
        const bool bullet = roll(wRandom) < 20;
        note += bullet ? "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
                         "\\fi-360\\li720\\sa200\\sl276\\slmult1\\f0\\fs22\\lang9 "
                       : "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang9 ";
        // Gives 8 to 67 words; remainders 0 to 39 come up twice as often as 40 to 59, so shorter
        // paragraphs are favoured.
        const int words = 8 + roll(wRandom) % 60;
        for (int i = 0; i < words; ++i) {
            // One roll picks at most one control word: 0-3 turns bold on, 4-6 off, 11 is a tab,
            // and 12-99 (88%) adds none. Bold and colour are not paired, so a run can cross
            // paragraphs.
            const int r = roll(wRandom);
            if (r < 4)
                note += "\\b ";
            else if (r < 7)
                note += "\\b0 ";
            else if (r < 9)
                note += "\\cf1 ";
            else if (r < 11)
                note += "\\cf0 ";
            else if (r < 12)
                note += "\\tab ";
            note += kWords[word(wRandom)];
            note += ' ';
        }
        note += "\\par\r\n";
    }
    note += "}\r\n";
    return note;
}

struct TCorpus {
    std::vector<QString> fNotes;
    QByteArray fBytes; // all notes, back to back
    TCorpus() {
        // The fixed seed repeats the same corpus on each run with the same standard library; the
        // distributions may differ between libraries.
        std::mt19937 random(7);
        for (int i = 0; i < kNotes; ++i) {
            const QByteArray note = Note(random);
            fBytes += note;
            // The notes are pure ASCII, so each byte becomes one QChar and fBytes.size() also
            // counts the characters parsed.
            fNotes.push_back(QString::fromLatin1(note));
        }
    }
};

const TCorpus& Corpus() {
    static const TCorpus corpus;
    return corpus;
}

void BM_MemcpyBaseline(benchmark::State& state) {
    const QByteArray& bytes = Corpus().fBytes;
    // Zero-filling touches the target's memory before timing starts, keeping first-use page costs
    // out of the copy.
    std::vector<char> target(bytes.size());
    for (auto _ : state) {
        std::memcpy(target.data(), bytes.constData(), bytes.size());
        // Without these two calls the compiler could drop the copy, as nothing reads the target.
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_PlainText(benchmark::State& state) {
    const TCorpus& corpus = Corpus();
    for (auto _ : state)
        for (const QString& note : corpus.fNotes)
            benchmark::DoNotOptimize(PlainText(note));
    state.SetBytesProcessed(state.iterations() * corpus.fBytes.size());
    state.counters["corpus_MB"] = corpus.fBytes.size() / 1e6;
    state.counters["notes"] = corpus.fNotes.size();
}

void BM_ReadIntoModel(benchmark::State& state) {
    const TCorpus& corpus = Corpus();
    for (auto _ : state)
        for (const QString& note : corpus.fNotes)
            benchmark::DoNotOptimize(ReadRtf(QStringView(note)));
    state.SetBytesProcessed(state.iterations() * corpus.fBytes.size());
}

void BM_Write(benchmark::State& state) {
    std::vector<TRichDocument> documents;
    for (const QString& note : Corpus().fNotes)
        documents.push_back(ReadRtf(QStringView(note)));
    // Throughput here counts the writer's output, not the corpus, since the two can differ in
    // length.
    int64_t written = 0;
    for (auto _ : state)
        for (const TRichDocument& document : documents)
            written += WriteRtf(document).size();
    state.SetBytesProcessed(written);
}

} // namespace

BENCHMARK(BM_MemcpyBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadIntoModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond);

quill::bench::TBenchMain quill::bench::BenchMain() {
    return {.fApplication = TApplication::kNone};
}
