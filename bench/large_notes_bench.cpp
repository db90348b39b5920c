// A note of 1 MB of ordinary words with the cursor in its middle, offscreen: a character
// typed by a key event and laid out, then one idle turn of the event loop (what runs when it
// is about to wait), per iteration. The note is shown in the main window's notes field
// ("BM_Notes") and, as the baseline in the same run, in a plain QTextEdit of the same size
// holding the same text in the same format, laid out whole as the notes are
// ("BM_Baseline_PlainEdit"); "x_plain" is the note's time over the baseline's. The text comes
// in paragraphs of about 600 characters (Arg 0) or as one paragraph (Arg 1).
// "BM_Notes_IdleTurn" is an idle turn alone, the cursor left in the note, against the same
// turn beside the plain edit.
// What reads the value: a save of the outline ("Save"), a switch to the other node and back
// ("NodeSwitch", the way back untimed) and the RTF report export of the outline into its file
// ("Export"), each after one typed character (untimed; "..AfterAnEdit") and with no edit
// ("..Unedited"). The baseline, in the same iterations, is a whole RTF write of the same
// shown document just before each step ("write_ms"): "x_write" is the step's time over the
// write's. What a step does besides the write (the save serialises and compresses the note,
// the export reads and writes it again) is its time with no edit: "x_write_and_unedited" is
// the time after an edit over the write's and the unedited step's together.

#include "bench/bench_main.h"
#include "mainwindow/ktree_form.h"
#include "platform/rtf/rtf.h"
#include "platform/vcl/std_controls.h"
#include "reports/report_display_list.h"
#include "reports/report_model.h"
#include "reports/ui/report_form.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMainWindow>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <benchmark/benchmark.h>
#include <map>

using namespace quill;

namespace {

constexpr int kNoteSize = 1 << 20;

// ySize characters of words, in lines of yWordsPerLine words or in one paragraph.
QString OrdinaryWords(bool yOneParagraph, qsizetype ySize = kNoteSize, int yWordsPerLine = 100) {
    static const char* const words[] = {"outline", "a", "node", "of", "notes", "with", "the", "summary", "keys"};
    QString text;
    text.reserve(ySize + 16);
    for (int i = 0; text.size() < ySize; ++i) {
        text += QLatin1String(words[(i * 7) % 9]);
        text += !yOneParagraph && i % yWordsPerLine == yWordsPerLine - 1 ? QLatin1Char('\n') : QLatin1Char(' ');
    }
    text.truncate(ySize);
    return text;
}

QString AsRtf(const QString& yText) {
    QString rtf = QStringLiteral("{\\rtf1\\ansi ");
    rtf += QString(yText).replace(QLatin1Char('\n'), QLatin1String("\\par\n"));
    return rtf + QLatin1Char('}');
}

// What the event loop runs before it waits: action updates and the idle handlers.
void IdleTurn() {
    QApplication::processEvents();
    emit QAbstractEventDispatcher::instance()->aboutToBlock();
}

void TypeAndWait(QTextEdit* yEditor) {
    QTest::keyClick(yEditor, Qt::Key_X);
    benchmark::DoNotOptimize(yEditor->document()->documentLayout()->documentSize());
    IdleTurn();
}

void PlaceCursorInTheMiddle(QTextEdit* yEditor) {
    QTextCursor cursor = yEditor->textCursor();
    cursor.setPosition(yEditor->document()->characterCount() / 2);
    yEditor->setTextCursor(cursor);
    yEditor->setFocus();
    QApplication::processEvents();
}

// The main window showing one node whose notes hold the text, the cursor in them.
struct TNoteWindow {
    std::unique_ptr<TqKTreeForm> fForm = std::make_unique<TqKTreeForm>();

    explicit TNoteWindow(const QString& yText) {
        fForm->set_pPersist(std::make_unique<TKTreePersist>(fForm.get()));
        fForm->Window()->resize(1024, 768);
        fForm->Show();
        fForm->set_pIsShowing(true);
        auto root = std::make_unique<TKTRoot>();
        root->pKey()->mAddItem()->pTitle->set_pValue(QStringLiteral("big notes"));
        root->pKey()->GetpItem(0)->pNotes->set_pValue(AsRtf(yText));
        root->pKey()->mAddItem()->pTitle->set_pValue(QStringLiteral("small notes"));
        root->pPlug()->mResetPersistReady(false);
        const QString file = QDir(fFolder.path()).filePath(QStringLiteral("notes.tqOutline"));
        fTab = fForm->pTabList()->mAddOneTab(file, file + QStringLiteral("Ex"), fForm->qBalloonHint);
        fTab->set_pRoot(std::move(root));
        fForm->pTabList()->set_pActiveTab(fTab);
        mSelect(0);
        PlaceCursorInTheMiddle(Editor());
    }
    ~TNoteWindow() { fForm->pTabList()->set_pActiveTab(nullptr); }
    QTextEdit* Editor() const { return fForm->qOutlineNodeNotesRichEdit->Editor(); }
    void mSelect(int yIndex) {
        vcl::TTreeNode* top = fTab->pTreeView()->Items().GetFirstNode()->Item(0);
        top->Expand(false);
        fTab->pTreeView()->set_Selected(top->Item(yIndex));
        QApplication::processEvents();
    }
    QTemporaryDir fFolder;
    TKTreeOneTree* fTab = nullptr;
};

// The notes field's size and the format its text is shown in.
struct TLook {
    QSize fSize;
    QTextCharFormat fFormat;
};

const TLook& NotesLook() {
    static const TLook look = [] {
        TNoteWindow window(QStringLiteral("x"));
        QTextCursor cursor(window.Editor()->document());
        cursor.setPosition(1);
        return TLook{window.Editor()->size(), cursor.charFormat()};
    }();
    return look;
}

// A plain edit of the notes field's size, its text in the same format and laid out whole,
// as the notes are once their end has been shown.
struct TPlainWindow {
    QTextEdit fEdit;
    explicit TPlainWindow(const QString& yText) {
        fEdit.resize(NotesLook().fSize);
        fEdit.setPlainText(yText);
        QTextCursor all(fEdit.document());
        all.select(QTextCursor::Document);
        all.setCharFormat(NotesLook().fFormat);
        fEdit.show();
        fEdit.moveCursor(QTextCursor::End);
        fEdit.ensureCursorVisible();
        PlaceCursorInTheMiddle(&fEdit);
    }
    QTextEdit* Editor() { return &fEdit; }
};

// The mean time per iteration of the benchmarks run so far, by name and shape.
std::map<std::pair<QString, int64_t>, double> gMeans;

// A counter: the benchmark's time over the sum of those of fOver, run before it.
struct TRatio {
    const char* fCounter;
    QStringList fOver;
};

template <class W, class F>
double Run(benchmark::State& state, const QString& yName, F&& yStep, const std::vector<TRatio>& yRatios = {}) {
    W window(OrdinaryWords(state.range(0) != 0));
    QElapsedTimer clock;
    qint64 paused = 0;
    const auto pause = [&](auto&& yUntimed) {
        state.PauseTiming();
        QElapsedTimer untimed;
        untimed.start();
        yUntimed();
        paused += untimed.nsecsElapsed();
        state.ResumeTiming();
    };
    // What is done once in a process (the first RTF write takes twice a later one's time) is
    // not in any figure: one step, untimed, first.
    yStep(window, [](auto&& yUntimed) { yUntimed(); });
    clock.start();
    for (auto _ : state) yStep(window, pause);
    const double meanMs = double(clock.nsecsElapsed() - paused) / 1e6 / double(state.iterations());
    state.counters["ms"] = meanMs;
    gMeans[{yName, state.range(0)}] = meanMs;
    for (const TRatio& ratio : yRatios) {
        double over = 0;
        for (const QString& name : ratio.fOver)
            if (const auto mean = gMeans.find({name, state.range(0)}); mean != gMeans.end()) over += mean->second;
            else over = qQNaN();
        state.counters[ratio.fCounter] = meanMs / over;
    }
    return meanMs;
}

const auto kType = [](auto& yWindow, auto&&) { TypeAndWait(yWindow.Editor()); };
const auto kIdle = [](auto&, auto&&) { IdleTurn(); };
const std::vector<TRatio> kOverPlain{{"x_plain", {"plain"}}}, kOverPlainIdle{{"x_plain", {"plain idle"}}};

void BM_Baseline_PlainEdit(benchmark::State& state) { Run<TPlainWindow>(state, "plain", kType); }
void BM_Notes(benchmark::State& state) { Run<TNoteWindow>(state, "notes", kType, kOverPlain); }
void BM_Baseline_PlainEdit_IdleTurn(benchmark::State& state) { Run<TPlainWindow>(state, "plain idle", kIdle); }
void BM_Notes_IdleTurn(benchmark::State& state) { Run<TNoteWindow>(state, "notes idle", kIdle, kOverPlainIdle); }

// A whole RTF write of the shown document, in ms.
double WriteMs(const TNoteWindow& w) {
    QElapsedTimer timer;
    timer.start();
    benchmark::DoNotOptimize(rtf::WriteFromTextDocument(*w.Editor()->document()));
    return double(timer.nsecsElapsed()) / 1e6;
}

// The other node's title changes, untimed, so that a save with no edit has the same file to
// write.
const auto kSave = [](TNoteWindow& w, auto&& yUntimed) {
    yUntimed([&] {
        auto& title = w.fTab->pRoot()->pKey()->GetpItem(1)->pTitle;
        title->set_pValue(title->pValue() == u"small notes" ? QStringLiteral("small notes.")
                                                            : QStringLiteral("small notes"));
    });
    if (!w.fTab->mSaveTheKTree(false, false)) std::abort();
};
const auto kSwitch = [](TNoteWindow& w, auto&& yUntimed) {
    w.mSelect(1);
    yUntimed([&] {
        w.mSelect(0);
        PlaceCursorInTheMiddle(w.Editor());
    });
};

// The report window's part of an export, the standard report active.
struct TReportExport {
    TQOReport fReport;
    TqQOReportForm fForm;
    TReportExport() {
        TQORReportDisplayList::mBuildTheLevelListsAsNecessary(&fReport);
        TQORReportDisplayList::mInitializeTheFieldsAsNecessary(&fReport);
        fForm.pQORTabList()->set_pActiveReport(&fReport);
    }
    ~TReportExport() { fForm.pQORTabList()->set_pActiveReport(nullptr); }
};
// The RTF report export of the whole outline into its file, as Send to File writes it (the
// file is not opened); the report window is made and closed untimed.
const auto kExport = [](TNoteWindow& w, auto&& yUntimed) {
    std::unique_ptr<TReportExport> report;
    yUntimed([&] { report = std::make_unique<TReportExport>(); });
    report->fForm.set_pActiveDLink(w.fTab->mRootDLink());
    if (!report->fForm.mUpdateRichEditExamples(false, true)) std::abort();
    const QByteArray rtf = report->fForm.pOutput().Rtf();
    QFile file(QDir(w.fFolder.path()).filePath(QStringLiteral("export.rtf")));
    if (rtf.size() < kNoteSize || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(rtf) != rtf.size())
        std::abort();
    yUntimed([&] { report.reset(); });
};

// What reads the value, after one character typed or with no edit; before each step, untimed
// by the step, a whole RTF write of the shown document is timed as the baseline.
template <class F> void ReadTheValue(benchmark::State& state, const QString& yUnedited, bool yEdit, F&& yStep) {
    double writeMs = 0;
    int writes = 0;
    const double ms = Run<TNoteWindow>(state, yUnedited + (yEdit ? " after an edit" : ""), [&](TNoteWindow& w, auto&& yUntimed) {
        yUntimed([&] {
            if (yEdit) TypeAndWait(w.Editor());
            writeMs += WriteMs(w);
            ++writes;
        });
        yStep(w, yUntimed);
    });
    writeMs /= writes;
    state.counters["write_ms"] = writeMs;
    state.counters["x_write"] = ms / writeMs;
    if (yEdit) state.counters["x_write_and_unedited"] = ms / (writeMs + gMeans.at({yUnedited, state.range(0)}));
}

void BM_Notes_SaveUnedited(benchmark::State& state) { ReadTheValue(state, "save", false, kSave); }
void BM_Notes_SaveAfterAnEdit(benchmark::State& state) { ReadTheValue(state, "save", true, kSave); }
void BM_Notes_NodeSwitchUnedited(benchmark::State& state) { ReadTheValue(state, "switch", false, kSwitch); }
void BM_Notes_NodeSwitchAfterAnEdit(benchmark::State& state) { ReadTheValue(state, "switch", true, kSwitch); }
void BM_Notes_ExportUnedited(benchmark::State& state) { ReadTheValue(state, "export", false, kExport); }
void BM_Notes_ExportAfterAnEdit(benchmark::State& state) { ReadTheValue(state, "export", true, kExport); }

} // namespace

// One paragraph of 1 MB is laid out again at every character, by the plain edit too: a few
// characters tell.
BENCHMARK(BM_Baseline_PlainEdit)->Unit(benchmark::kMillisecond)->Iterations(200)->Arg(0);
BENCHMARK(BM_Baseline_PlainEdit)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(1);
BENCHMARK(BM_Notes)->Unit(benchmark::kMillisecond)->Iterations(200)->Arg(0);
BENCHMARK(BM_Notes)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(1);
BENCHMARK(BM_Baseline_PlainEdit_IdleTurn)->Unit(benchmark::kMicrosecond)->Iterations(200)->Arg(0)->Arg(1);
BENCHMARK(BM_Notes_IdleTurn)->Unit(benchmark::kMicrosecond)->Iterations(200)->Arg(0)->Arg(1);
BENCHMARK(BM_Notes_SaveUnedited)->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(0);
BENCHMARK(BM_Notes_SaveAfterAnEdit)->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(0);
BENCHMARK(BM_Notes_NodeSwitchUnedited)->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(0);
BENCHMARK(BM_Notes_NodeSwitchAfterAnEdit)->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(0);
BENCHMARK(BM_Notes_ExportUnedited)->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(0);
BENCHMARK(BM_Notes_ExportAfterAnEdit)->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(0);

quill::bench::TBenchMain quill::bench::BenchMain() {
    return {.fFrameworkGlobals = true, .fScriptedDialogs = true};
}

// ---- selecting a node whose note is large
//
// "BM_SelectLargeNote/<MB>/<shape>": a tab with two nodes, the first one's note holding
// <MB> MB of words as RTF, in lines of about 60 characters (shape 0) or in one paragraph
// (shape 1). Per iteration the second node is selected (untimed), then Up in the tree
// selects the large one, and the time runs until a key posted behind it has been answered:
// the note loaded, the window laid out and painted. The baseline,
// "BM_Baseline_LargeNotePlainEdit", loads the same text into a plain QPlainTextEdit of the
// notes field's size and shows it, until a key posted behind it is answered; "x_plain" is
// the note's time over the baseline's. A plain edit lays out only what it shows, but a
// paragraph whole.

namespace {

QString LargeText(int64_t yMegabytes, bool yOneParagraph) {
    return OrdinaryWords(yOneParagraph, qsizetype(yMegabytes) << 20, 10);
}

// Time until a key posted to yTarget now is answered, the events before it handled first.
class TAnswer : public QObject {
public:
    explicit TAnswer(QObject* yTarget) : FTarget(yTarget) { yTarget->installEventFilter(this); }
    void mWait() {
        FAnswered = false;
        QApplication::postEvent(FTarget, new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier));
        while (!FAnswered) QApplication::processEvents(QEventLoop::AllEvents);
    }

protected:
    bool eventFilter(QObject* yWatched, QEvent* yEvent) override {
        if (yWatched == FTarget && yEvent->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(yEvent)->key() == Qt::Key_Shift)
            FAnswered = true;
        return false;
    }

private:
    QObject* FTarget;
    bool FAnswered = false;
};

// The notes window with a second node after the large one, its note small, selected; the
// focus in the tree.
struct TLargeNoteWindow : TNoteWindow {
    QWidget* fTree = nullptr;

    explicit TLargeNoteWindow(const QString& yText) : TNoteWindow(yText) {
        TKTreeOneTree* tab = fForm->pTabList()->pActiveTab();
        TKTRoot::TKey* small = tab->pRoot()->pKey()->mAddItem();
        small->pTitle->set_pValue(QStringLiteral("small"));
        small->pNotes->set_pValue(AsRtf(QStringLiteral("a small note")));
        fTree = tab->pTreeView()->Widget();
        fTree->setFocus();
        QTest::keyClick(fTree, Qt::Key_Down);
        QApplication::processEvents();
    }
};

std::map<std::pair<int64_t, int64_t>, double> gLargeBaselines;

void ReportLarge(benchmark::State& state, double yTotalMs, bool yIsBaseline) {
    const double meanMs = yTotalMs / double(state.iterations());
    state.counters["ms"] = meanMs;
    const auto key = std::pair{state.range(0), state.range(1)};
    if (yIsBaseline)
        gLargeBaselines[key] = meanMs;
    else if (const auto baseline = gLargeBaselines.find(key); baseline != gLargeBaselines.end())
        state.counters["x_plain"] = meanMs / baseline->second;
}

void BM_Baseline_LargeNotePlainEdit(benchmark::State& state) {
    const QString text = LargeText(state.range(0), state.range(1) != 0);
    QPlainTextEdit edit;
    edit.resize(NotesLook().fSize);
    edit.show();
    TAnswer answer(&edit);
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        edit.setPlainText(text);
        answer.mWait();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1e3);
        total += ms;
        edit.clear();
        QApplication::processEvents();
    }
    ReportLarge(state, total, true);
}

void BM_SelectLargeNote(benchmark::State& state) {
    TLargeNoteWindow window(LargeText(state.range(0), state.range(1) != 0));
    TAnswer answer(window.fTree);
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(window.fTree, Qt::Key_Up);
        answer.mWait();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1e3);
        total += ms;
        QTest::keyClick(window.fTree, Qt::Key_Down);
        answer.mWait();
    }
    ReportLarge(state, total, false);
}

template <int64_t... Megabytes> void LargeNoteSizes(benchmark::internal::Benchmark* yBenchmark) {
    yBenchmark->Unit(benchmark::kMillisecond)->UseManualTime();
    for (const int64_t megabytes : {Megabytes...})
        for (const int64_t oneParagraph : {0, 1}) yBenchmark->Args({megabytes, oneParagraph});
}

} // namespace

// The plain edit takes seconds a run from 10 MB on: a run each.
BENCHMARK(BM_Baseline_LargeNotePlainEdit)->Apply(LargeNoteSizes<1>)->Iterations(3);
BENCHMARK(BM_Baseline_LargeNotePlainEdit)->Apply(LargeNoteSizes<10, 50, 200>)->Iterations(1);
BENCHMARK(BM_SelectLargeNote)->Apply(LargeNoteSizes<1, 10, 50, 200>)->Iterations(3);
