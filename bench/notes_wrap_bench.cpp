// A note of one long line without blanks, or of words joined by no-break spaces (100 KB and
// 1 MB), in the notes control, offscreen:
// the text set and laid out ("show_ms", the first view painted included) and ten
// characters typed into its middle, each laid out ("edit_ms"). The baseline is a note of
// the same size made of ordinary words, measured first in the same run; the others report
// their times over the baseline's ("show_ratio", "edit_ratio").

#include "bench/bench_main.h"
#include "platform/vcl/std_controls.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <benchmark/benchmark.h>
#include <map>

using namespace quill::vcl;

namespace {

QString OrdinaryWords(int ySize) {
    static const char* const words[] = {"outline", "a", "node", "of", "notes", "with", "the", "summary", "keys"};
    QString text;
    text.reserve(ySize + 16);
    for (int i = 0; text.size() < ySize; ++i) text += QLatin1String(words[(i * 7) % 9]) + QLatin1Char(' ');
    text.truncate(ySize);
    return text;
}

QString JoinedByNoBreakSpaces(int ySize) {
    QString text = OrdinaryWords(ySize);
    return text.replace(QLatin1Char(' '), QChar(0x00A0));
}

QString LongLine(int ySize) {
    QString text;
    text.reserve(ySize);
    for (int i = 0; i < ySize; ++i) text += QChar(u'a' + i % 26);
    return text;
}

struct TTimes {
    double fShowMs = 0;
    double fEditMs = 0;
};

void LayOut(TRichEdit& yEdit) {
    QApplication::processEvents();
    benchmark::DoNotOptimize(yEdit.Document()->documentLayout()->documentSize());
}

TTimes ShowAndEdit(const QString& yText) {
    TRichEdit edit;
    edit.Widget()->resize(600, 400);
    edit.Widget()->show();
    QElapsedTimer clock;
    clock.start();
    edit.set_Text(yText);
    LayOut(edit);
    benchmark::DoNotOptimize(edit.Widget()->grab());
    TTimes times;
    times.fShowMs = double(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    QTextCursor cursor(edit.Document());
    cursor.setPosition(int(yText.size() / 2));
    for (int i = 0; i < 10; ++i) {
        cursor.insertText(QStringLiteral("x"));
        LayOut(edit);
    }
    times.fEditMs = double(clock.nsecsElapsed()) / 1e6;
    return times;
}

// The baseline of each size.
std::map<int, TTimes> gBaselines;

void Run(benchmark::State& state, const QString& yText, bool yIsBaseline) {
    const int size = int(yText.size());
    TTimes sum;
    for (auto _ : state) {
        const TTimes times = ShowAndEdit(yText);
        sum.fShowMs += times.fShowMs;
        sum.fEditMs += times.fEditMs;
    }
    const TTimes mean{sum.fShowMs / double(state.iterations()), sum.fEditMs / double(state.iterations())};
    state.counters["show_ms"] = mean.fShowMs;
    state.counters["edit_ms"] = mean.fEditMs;
    if (yIsBaseline) {
        gBaselines[size] = mean;
    } else if (const auto baseline = gBaselines.find(size); baseline != gBaselines.end()) {
        state.counters["show_ratio"] = mean.fShowMs / baseline->second.fShowMs;
        state.counters["edit_ratio"] = mean.fEditMs / baseline->second.fEditMs;
    }
}

void BM_Baseline_OrdinaryWords(benchmark::State& state) { Run(state, OrdinaryWords(int(state.range(0))), true); }
void BM_Notes_LongLineWithoutBlanks(benchmark::State& state) { Run(state, LongLine(int(state.range(0))), false); }
void BM_Notes_WordsJoinedByNoBreakSpaces(benchmark::State& state) {
    Run(state, JoinedByNoBreakSpaces(int(state.range(0))), false);
}

} // namespace

BENCHMARK(BM_Baseline_OrdinaryWords)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(100 << 10)->Arg(1 << 20);
BENCHMARK(BM_Notes_LongLineWithoutBlanks)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(100 << 10)->Arg(1 << 20);
BENCHMARK(BM_Notes_WordsJoinedByNoBreakSpaces)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(100 << 10)->Arg(1 << 20);

quill::bench::TBenchMain quill::bench::BenchMain() {
    return {};
}
