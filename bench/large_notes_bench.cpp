// A note of 1 MB of ordinary words with the cursor in its middle, offscreen: a character
// typed by a key event and laid out, then one idle turn of the event loop (what runs when it
// is about to wait), per iteration. The note is shown in the main window's notes field
// ("BM_Notes") and, as the baseline in the same run, in a plain QTextEdit of the same size
// holding the same text in the same format, laid out whole as the notes are
// ("BM_Baseline_PlainEdit"); "x_plain" is the note's time over the baseline's. The text comes
// in paragraphs of about 600 characters (Arg 0) or as one paragraph (Arg 1).
// "BM_Notes_IdleTurn" is an idle turn alone, the cursor left in the note, against the same
// turn beside the plain edit.
// What reads the value after an edit, each after one typed character (not timed): a save of
// the outline ("BM_Notes_SaveAfterAnEdit") and a switch to the other node
// ("BM_Notes_NodeSwitchAfterAnEdit"), against a whole RTF write of the same shown document
// ("BM_Baseline_WholeWrite"); "x_write" is their time over the write's. The switch without an
// edit ("BM_Notes_NodeSwitchUnedited") is what a switch costs besides the write.

#include "bench/bench_main.h"
#include "mainwindow/ktree_form.h"
#include "platform/rtf/rtf.h"
#include "platform/vcl/std_controls.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMainWindow>
#include <QDir>
#include <QElapsedTimer>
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

QString OrdinaryWords(bool yOneParagraph) {
    static const char* const words[] = {"outline", "a", "node", "of", "notes", "with", "the", "summary", "keys"};
    QString text;
    text.reserve(kNoteSize + 16);
    for (int i = 0; text.size() < kNoteSize; ++i) {
        text += QLatin1String(words[(i * 7) % 9]);
        text += !yOneParagraph && i % 100 == 99 ? QLatin1Char('\n') : QLatin1Char(' ');
    }
    text.truncate(kNoteSize);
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

// The baseline's mean time per iteration, by benchmark and shape.
std::map<std::pair<int, int64_t>, double> gBaselines;

// yWhat: 0 typing, 1 idle turn, 2 what reads the value; the counter is named yRatio.
template <class W, class F>
void Run(benchmark::State& state, int yWhat, bool yIsBaseline, F&& yStep, const char* yRatio = "x_plain") {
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
    clock.start();
    for (auto _ : state) yStep(window, pause);
    const double meanMs = double(clock.nsecsElapsed() - paused) / 1e6 / double(state.iterations());
    state.counters["ms"] = meanMs;
    const auto key = std::pair{yWhat, state.range(0)};
    if (yIsBaseline)
        gBaselines[key] = meanMs;
    else if (const auto baseline = gBaselines.find(key); baseline != gBaselines.end())
        state.counters[yRatio] = meanMs / baseline->second;
}

const auto kType = [](auto& yWindow, auto&&) { TypeAndWait(yWindow.Editor()); };
const auto kIdle = [](auto&, auto&&) { IdleTurn(); };

void BM_Baseline_PlainEdit(benchmark::State& state) { Run<TPlainWindow>(state, 0, true, kType); }
void BM_Notes(benchmark::State& state) { Run<TNoteWindow>(state, 0, false, kType); }
void BM_Baseline_PlainEdit_IdleTurn(benchmark::State& state) { Run<TPlainWindow>(state, 1, true, kIdle); }
void BM_Notes_IdleTurn(benchmark::State& state) { Run<TNoteWindow>(state, 1, false, kIdle); }

// One character typed, untimed, before each of these.
void BM_Baseline_WholeWrite(benchmark::State& state) {
    Run<TNoteWindow>(state, 2, true, [](TNoteWindow& w, auto&& yUntimed) {
        yUntimed([&] { TypeAndWait(w.Editor()); });
        benchmark::DoNotOptimize(rtf::WriteFromTextDocument(*w.Editor()->document()));
    });
}
void BM_Notes_SaveAfterAnEdit(benchmark::State& state) {
    Run<TNoteWindow>(state, 2, false, [&state](TNoteWindow& w, auto&& yUntimed) {
        yUntimed([&] { TypeAndWait(w.Editor()); });
        if (!w.fTab->mSaveTheKTree(false, false)) state.SkipWithError("not saved");
    }, "x_write");
}
void BM_Notes_NodeSwitchAfterAnEdit(benchmark::State& state) {
    Run<TNoteWindow>(state, 2, false, [](TNoteWindow& w, auto&& yUntimed) {
        yUntimed([&] { TypeAndWait(w.Editor()); });
        w.mSelect(1);
        yUntimed([&] {
            w.mSelect(0);
            PlaceCursorInTheMiddle(w.Editor());
        });
    }, "x_write");
}
// The same switch with no edit to write: what a switch costs besides the write.
void BM_Notes_NodeSwitchUnedited(benchmark::State& state) {
    Run<TNoteWindow>(state, 2, false, [](TNoteWindow& w, auto&& yUntimed) {
        w.mSelect(1);
        yUntimed([&] {
            w.mSelect(0);
            PlaceCursorInTheMiddle(w.Editor());
        });
    }, "x_write");
}

} // namespace

// One paragraph of 1 MB is laid out again at every character, by the plain edit too: a few
// characters tell.
BENCHMARK(BM_Baseline_PlainEdit)->Unit(benchmark::kMillisecond)->Iterations(200)->Arg(0);
BENCHMARK(BM_Baseline_PlainEdit)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(1);
BENCHMARK(BM_Notes)->Unit(benchmark::kMillisecond)->Iterations(200)->Arg(0);
BENCHMARK(BM_Notes)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(1);
BENCHMARK(BM_Baseline_PlainEdit_IdleTurn)->Unit(benchmark::kMicrosecond)->Iterations(200)->Arg(0)->Arg(1);
BENCHMARK(BM_Notes_IdleTurn)->Unit(benchmark::kMicrosecond)->Iterations(200)->Arg(0)->Arg(1);
BENCHMARK(BM_Baseline_WholeWrite)->Unit(benchmark::kMillisecond)->Iterations(10)->Arg(0);
BENCHMARK(BM_Notes_SaveAfterAnEdit)->Unit(benchmark::kMillisecond)->Iterations(10)->Arg(0);
BENCHMARK(BM_Notes_NodeSwitchAfterAnEdit)->Unit(benchmark::kMillisecond)->Iterations(10)->Arg(0);
BENCHMARK(BM_Notes_NodeSwitchUnedited)->Unit(benchmark::kMillisecond)->Iterations(10)->Arg(0);

quill::bench::TBenchMain quill::bench::BenchMain() {
    return {.fFrameworkGlobals = true, .fScriptedDialogs = true};
}
