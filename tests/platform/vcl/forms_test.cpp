/*
 * Exercises modal forms, controls tied to actions, a track bar, status bar hints and folder
 * selection by sending them clicks, keys and property changes. A test that shows a modal form
 * queues a step in a TModalScript before calling ShowModal; the step runs while the dialog is
 * open, acts on it and usually closes it, and the checks after the call read what the step left in
 * captured locals. Where a message box or folder dialog would appear, a TScriptedDialogService
 * supplies the answers and keeps what was asked. Both helpers must exist before the call they
 * serve.
 */
#include "platform/core/exceptions.h"
#include "platform/vcl/dialog_controls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/status_hints.h"
#include "platform/vcl/std_controls.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::vcl;

namespace {

// A form with OK and Cancel buttons and a close query that can refuse.
struct TTestForm : TForm {
    TButton* fOk;
    TButton* fCancel;
    // Copied into CanClose at each close query, so a step can switch from refusing to allowing
    // while the dialog is open.
    bool fAllowClose = true;
    std::vector<TModalResult> fQueried; // ModalResult seen by each close query
    int fShown = 0;

    // Enter reaches the Default button and Escape the Cancel button, so the outcome of both keys
    // follows from the ModalResult given to these two buttons.
    TTestForm() {
        SetBounds(0, 0, 300, 200);
        fOk = mButton("OK", mrOk, 10);
        fOk->set_Default(true);
        fCancel = mButton("Cancel", mrCancel, 100);
        fCancel->set_Cancel(true);
        set_OnCloseQuery(Method<&TTestForm::mCloseQuery>(this));
        set_OnShow(Method<&TTestForm::mShow>(this));
    }
    // With a width of 80 the two buttons span 10 to 90 and 100 to 180, side by side in a form 300
    // wide.
    TButton* mButton(const QString& yCaption, TModalResult yResult, int yLeft) {
        auto* b = Create<TButton>(this);
        b->set_Parent(this);
        b->SetBounds(yLeft, 150, 80, 25);
        b->set_Caption(yCaption);
        b->set_ModalResult(yResult);
        return b;
    }
    // The result is logged before the answer is given, so a refused attempt leaves an entry too:
    // OK refused and then accepted logs mrOk twice.
    void mCloseQuery(TObject*, bool& CanClose) {
        fQueried.push_back(ModalResult());
        CanClose = fAllowClose;
    }
    void mShow(TObject*) { ++fShown; }
};

// The key goes to the dialog itself and not to a button, so the form has to find the button that
// answers it.
void PressKey(TForm& f, Qt::Key yKey) { QTest::keyClick(f.Dialog(), yKey); }

} // namespace

// Each case acts twice within one modal run, first with closing refused and then with it allowed,
// so both outcomes are checked for the same way of closing.
TEST(FormTest, EveryWayOfClosingGoesThroughTheCloseQuery) {
    const struct {
        const char* fName;
        std::function<void(TTestForm&)> fAct;
        // Expected both as the return value of ShowModal and as the result seen by the two close
        // queries.
        TModalResult fResult;
    } cases[] = {
        {"OK button", [](TTestForm& f) { f.fOk->Click(); }, mrOk},
        {"Cancel button", [](TTestForm& f) { f.fCancel->Click(); }, mrCancel},
        {"Enter", [](TTestForm& f) { PressKey(f, Qt::Key_Return); }, mrOk},
        {"Escape", [](TTestForm& f) { PressKey(f, Qt::Key_Escape); }, mrCancel},
        {"close box", [](TTestForm& f) { f.Dialog()->close(); }, mrCancel},
        {"ModalResult", [](TTestForm& f) { f.set_ModalResult(mrYes); }, mrYes},
    };
    // A new form and script for each case keep the query log and the show counts from carrying
    // over.
    for (const auto& c : cases) {
        TTestForm form;
        TModalScript script;
        // Runs inside ShowModal, so the captured case and loop locals are still alive.
        script.mSteps.push_back([&](TForm& f) {
            EXPECT_TRUE(f.Dialog()->isModal()) << c.fName;
            EXPECT_TRUE(f.Showing()) << c.fName;
            auto& t = static_cast<TTestForm&>(f);
            t.fAllowClose = false;
            c.fAct(t); // refused: the dialog stays
            EXPECT_TRUE(f.Modal()) << c.fName;
            // A refusal must put the result back to mrNone; a leftover value would look like a
            // close still under way.
            EXPECT_EQ(f.ModalResult(), mrNone) << c.fName;
            t.fAllowClose = true;
            c.fAct(t);
            // The form stops being modal as soon as the close is accepted, before ShowModal has
            // returned to the test.
            EXPECT_FALSE(f.Modal()) << c.fName;
        });
        EXPECT_EQ(form.ShowModal(), c.fResult) << c.fName;
        EXPECT_EQ(form.fQueried, (std::vector<TModalResult>{c.fResult, c.fResult})) << c.fName;
        // The refused attempt must not show the form a second time, so OnShow has run once.
        EXPECT_EQ(form.fShown, 1) << c.fName;
        EXPECT_FALSE(form.Showing()) << c.fName;
        EXPECT_EQ(script.mShown, 1);
    }
}

// A push button made as Qt's own in a dialog draws the focus frame too: its default look no
// longer hides where the focus is.
TEST(FormTest, AQtButtonOfADialogShowsItsFocus) {
    TTestForm form;
    auto* own = new QPushButton(QStringLiteral("Select Color"), form.Dialog());
    own->setGeometry(10, 10, 100, 25);
    // The button is the default one in both pictures, so a difference between them comes from the
    // focus and not from the default look.
    own->setDefault(true);
    auto* edit = new QLineEdit(form.Dialog());
    edit->setGeometry(10, 40, 100, 25);
    TModalScript script;
    bool differs = false;
    script.mSteps.push_back([&](TForm& f) {
        f.Dialog()->activateWindow();
        // A widget has the keyboard focus only in the active window. On failure ASSERT leaves just
        // this step, so differs stays false and the check after ShowModal fails as well.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.Dialog()));
        // Moves the focus off the button first, to get a reference picture without it.
        edit->setFocus();
        const QImage unfocused = own->grab().toImage();
        own->setFocus();
        differs = own->grab().toImage() != unfocused;
        f.set_ModalResult(mrOk);
    });
    form.ShowModal();
    EXPECT_TRUE(differs);
}

// With no Cancel button, CloseOnEscape alone decides: true ends the form with mrCancel, false
// leaves it open and the step then closes it with mrOk.
TEST(FormTest, EscapeWithoutCancelButtonFollowsCloseOnEscape) {
    for (bool closes : {false, true}) {
        TTestForm form;
        form.fCancel->set_Cancel(false);
        form.set_CloseOnEscape(closes);
        TModalScript script;
        bool stillOpen = false;
        script.mSteps.push_back([&](TForm& f) {
            PressKey(f, Qt::Key_Escape);
            stillOpen = f.Modal();
            // Guarded so that a return value of mrOk can only mean that Escape left the form open.
            if (stillOpen) f.set_ModalResult(mrOk);
        });
        EXPECT_EQ(form.ShowModal(), closes ? mrCancel : mrOk);
        EXPECT_EQ(stillOpen, !closes);
    }
}

TEST(FormTest, UnscriptedOrUnclosedFormsEndCancelledAndAFormShowsAgain) {
    TTestForm form;
    TModalScript script;
    // Both of the next two runs end with mrCancel although the query would refuse, which shows
    // that the script's own ending does not depend on it.
    form.fAllowClose = false;
    script.mSteps.push_back([](TForm&) {}); // leaves it open: ends past the query
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(form.ShowModal(), mrCancel); // no step left
    form.fAllowClose = true;
    script.mSteps.push_back([](TForm& f) { f.set_ModalResult(mrOk); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    // The run that had no step left counts as a show too, so three calls of ShowModal give three
    // on both counters.
    EXPECT_EQ(form.fShown, 3);
    EXPECT_EQ(script.mShown, 3);
}

TEST(FormTest, AFailingHandlerKeepsTheDialogOpenAndReportsTheError) {
    struct TFailing : TTestForm {
        // Throws without touching CanClose, so the form has no answer to go by, just the
        // exception.
        void mThrow(TObject*, bool&) { throw Exception("cannot decide"); }
    } form;
    // Takes the place of the handler set in the base constructor, so fQueried stays empty here.
    form.set_OnCloseQuery(Method<&TFailing::mThrow>(&form));
    TScriptedDialogService dialogs;
    TModalScript script;
    script.mSteps.push_back([](TForm& f) {
        static_cast<TTestForm&>(f).fOk->Click();
        EXPECT_TRUE(f.Modal());
    });
    // The step leaves the form open after the failed click, so the script ends it as cancelled.
    EXPECT_EQ(form.ShowModal(), mrCancel);
    // Exactly one report: the click asked the handler, and the ending by the script did not ask it
    // again. The size is asserted first because the next line indexes the list.
    ASSERT_EQ(dialogs.mAsked.size(), 1u);
    EXPECT_EQ(dialogs.mAsked[0].Text, "cannot decide");
}

TEST(FormTest, CentredOnTheMainWindowAndFixedInSizeForADialogBorder) {
    QWidget main;
    main.setGeometry(100, 100, 800, 600);
    main.show();
    // This setting outlives the test's locals, so it is put back to nullptr below while main still
    // exists.
    Application().set_MainWindow(&main);
    TTestForm form;
    form.set_BorderStyle(TFormBorderStyle::bsDialog);
    TModalScript script;
    QRect shown;
    const auto record = [&](TForm& f) {
        // Read while the dialog is open, since this is the geometry it was really shown with.
        shown = f.Dialog()->geometry();
        EXPECT_EQ(f.Dialog()->parentWidget(), &main);
        // Equal minimum and maximum sizes are what keeps the user from resizing the dialog.
        EXPECT_EQ(f.Dialog()->minimumSize(), f.Dialog()->maximumSize());
    };
    script.mSteps.push_back(record);
    form.ShowModal();
    EXPECT_EQ(shown.size(), QSize(300, 200));
    // One pixel of slack, because the centre of a rectangle with an even side is rounded to a
    // whole pixel.
    EXPECT_LE(std::abs(shown.center().x() - main.frameGeometry().center().x()), 1);
    EXPECT_LE(std::abs(shown.center().y() - main.frameGeometry().center().y()), 1);

    // A small main window at the top of the screen: the taller form is kept on the screen.
    const QRect available = main.screen()->availableGeometry();
    main.setGeometry(available.left() + 10, available.top(), 300, 200);
    // Centred on a window 200 high at the top edge, a form 400 high would begin about 100 pixels
    // above the screen, so it has to be moved down. The min keeps it no taller than the available
    // area, or the bottom check could not hold.
    form.SetBounds(0, 0, 300, std::min(400, available.height()));
    script.mSteps.push_back(record);
    form.ShowModal();
    Application().set_MainWindow(nullptr);
    EXPECT_GE(shown.top(), available.top());
    EXPECT_LE(shown.bottom(), available.bottom());

    // Before there is a main window (the first-run dialog): centred on the screen, a close
    // button only.
    main.hide();
    script.mSteps.push_back([&](TForm& f) {
        shown = f.Dialog()->geometry();
        EXPECT_FALSE(f.Dialog()->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(f.Dialog()->windowFlags() & Qt::WindowCloseButtonHint);
    });
    // Created after the main window was cleared, so the screen is all it can be centred on.
    TTestForm first;
    first.ShowModal();
    EXPECT_LE(std::abs(shown.center().x() - available.center().x()), 1);
    EXPECT_LE(std::abs(shown.center().y() - available.center().y()), 1);
}

TEST(FormTest, AnEditableComboBoxSelectsItsTextOnFocusAndEnterTakesItsCompletion) {
    TTestForm form;
    TComboBox* box = Create<TComboBox>(&form);
    box->set_Parent(&form);
    box->SetBounds(10, 10, 200, 24);
    box->Items().Add("apple");
    box->Items().Add("kiwi");
    // Puts "apple" into the editor, the text that the focus checks expect to find selected.
    box->set_ItemIndex(0);
    TModalScript script;
    QString completed;
    script.mSteps.push_back([&](TForm& f) {
        QApplication::setActiveWindow(f.Dialog());
        QLineEdit* line = box->Editor()->lineEdit();
        // Focus from the program or the keyboard selects the text, a click does not.
        for (const Qt::FocusReason reason : {Qt::OtherFocusReason, Qt::TabFocusReason, Qt::MouseFocusReason}) {
            SCOPED_TRACE(reason);
            // Focus has to leave the box and the old selection has to go, or the next check could
            // pass on what the previous round left behind.
            form.fOk->SetFocus();
            line->deselect();
            box->Widget()->setFocus(reason);
            EXPECT_EQ(line->selectedText(), reason == Qt::MouseFocusReason ? "" : "apple");
        }
        form.fOk->SetFocus();
        box->SetFocus();
        QTest::keyClicks(box->Editor(), "ap"); // replaces the text, the rest offered inline
        // The typed "ap" stays unselected and the offered rest "ple" is selected, so this records
        // the completion before Enter accepts it.
        completed = line->selectedText();
        QTest::keyClick(box->Editor(), Qt::Key_Return);
    });
    EXPECT_EQ(form.ShowModal(), mrOk); // the first Enter reached the default button
    EXPECT_EQ(completed, "ple");
    EXPECT_EQ(box->Text(), "apple");
}

// Half the size is taken from the centre, then the result is limited so that the frame stays on
// the screen. At the right and bottom edges the limits are 1280 - 4 - 300 = 976 and 800 - 4 - 200
// = 596. For the tallest form 400 - 450 = -50 becomes 30, the caption's height, and the bottom
// edge runs off the screen.
TEST(FormTest, ACentredFormStaysInsideTheScreenWithItsCaption) {
    const QRect screen(0, 0, 1280, 800);
    const QMargins frame(4, 30, 4, 4); // caption above, thin borders
    struct TCase {
        const char* fName;
        QPoint fCentre;
        QSize fSize;
        // The bounds without the frame, so the smallest left is 4 and the smallest top is 30.
        QRect fExpected;
    } const cases[] = {
        {"fits: centred", {640, 400}, {300, 200}, {490, 300, 300, 200}},
        {"main window high up: moved down below the caption", {300, 120}, {400, 500}, {100, 30, 400, 500}},
        {"near the right and bottom edges", {1250, 780}, {300, 200}, {976, 596, 300, 200}},
        {"off the left", {50, 400}, {300, 200}, {4, 300, 300, 200}},
        {"taller than the screen: the caption wins", {640, 400}, {300, 900}, {490, 30, 300, 900}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.fName);
        EXPECT_EQ(CentredFormBounds(c.fCentre, c.fSize, frame, screen), c.fExpected);
    }
    // An empty screen rectangle means no limits: 120 - 250 stays at -130.
    EXPECT_EQ(CentredFormBounds({300, 120}, {400, 500}, frame, QRect()), QRect(100, -130, 400, 500));
}

TEST(ActionTest, ButtonsFollowTheirActionAndRunIt) {
    TTestForm form;
    auto* list = Create<TActionList>(&form);
    auto* action = Create<TAction>(list);
    struct TRuns {
        int fCount = 0;
        void mRun(TObject*) { ++fCount; }
    } runs;
    action->set_Caption("Edit the Base Path");
    action->set_Hint("Press this to EDIT.");
    action->set_OnExecute(Method<&TRuns::mRun>(&runs));
    // Without a modal result of its own, a click on the button does nothing but run the action.
    form.fOk->set_ModalResult(mrNone);
    form.fOk->set_Action(action);
    form.fCancel->set_Hint("Its own hint.");
    // Has neither caption nor hint, to show what a button keeps when its action has nothing to
    // give.
    auto* bare = Create<TAction>(list);
    form.fCancel->set_Action(bare);
    EXPECT_EQ(form.fCancel->Hint(), "Its own hint."); // an action without a hint leaves it
    EXPECT_EQ(form.fOk->Caption(), "Edit the Base Path");
    EXPECT_EQ(form.fOk->Hint(), "Press this to EDIT.");
    form.fOk->Click();
    EXPECT_EQ(runs.fCount, 1);
    action->set_Enabled(false);
    EXPECT_FALSE(form.fOk->Enabled());
    // Clicking the button while its action is disabled must not run it, so the count stays at 1.
    form.fOk->Click();
    EXPECT_EQ(runs.fCount, 1);
    EXPECT_EQ(list->ActionCount(), 2);
    // A caption of the button's own stays through the action's changes; a caption taken
    // from the action follows it.
    form.fCancel->set_Caption("Select");
    // Changing another property also updates the linked button, and that must not overwrite its
    // caption either.
    bare->set_Enabled(false);
    bare->set_Caption("choose default font");
    EXPECT_EQ(form.fCancel->Caption(), "Select");
    action->set_Caption("Edit the Path");
    EXPECT_EQ(form.fOk->Caption(), "Edit the Path");
    Free(action); // the button lets go
    EXPECT_EQ(form.fOk->Action(), nullptr);
}

// Writes from the program are limited to the range 8 to 14 and stay silent, while keys report each
// real change.
TEST(TrackBarTest, UserMovesFireOnChangeProgramWritesDoNot) {
    TForm form;
    auto* bar = Create<TTrackBar>(&form);
    bar->set_Parent(&form);
    bar->SetBounds(0, 0, 200, 30);
    bar->set_Min(8);
    bar->set_Max(14);
    struct TMoves {
        std::vector<int> fSeen;
        TTrackBar* fBar;
        // Reads the position during the event, so the log proves that the new value is already in
        // place when the handler runs.
        void mChange(TObject*) { fSeen.push_back(fBar->Position()); }
    } moves{{}, bar};
    bar->set_OnChange(Method<&TMoves::mChange>(&moves));
    bar->set_Position(20);
    EXPECT_EQ(bar->Position(), 14);
    bar->set_Position(10);
    EXPECT_TRUE(moves.fSeen.empty());
    // From 10 the keys give 11, 10, 9, then 10 by PageUp, which moves one step here, and 14 by
    // End. The last Right finds the bar at its maximum, changes nothing and so adds no entry.
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Left, Qt::Key_PageUp, Qt::Key_End,
                      Qt::Key_Right})
        QTest::keyClick(bar->Slider(), k);
    EXPECT_EQ(moves.fSeen, (std::vector<int>{11, 10, 9, 10, 14}));
}

TEST(StatusBarHintsTest, TheBarShowsTheLongHintOfTheControlUnderTheMouse) {
    TForm form;
    form.SetBounds(0, 0, 400, 300);
    auto* box = Create<TGroupBox>(&form);
    box->set_Parent(&form);
    box->SetBounds(10, 10, 200, 150);
    box->set_Hint("The box.");
    auto* radio = Create<TRadioButton>(&form);
    radio->set_Parent(box);
    radio->SetBounds(10, 30, 150, 25);
    // The bar separates the two halves: the tool tip takes the part before it and the status bar
    // the part after it.
    radio->set_Hint("Short|The long hint of the radio button.");
    auto* plain = Create<TLabel>(&form);
    plain->set_Parent(box);
    plain->SetBounds(10, 80, 150, 25);
    auto* bar = Create<TStatusBar>(&form);
    bar->set_Parent(&form);
    Create<TStatusBarHints>(&form, &form, bar);
    form.Dialog()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Dialog()));

    // The order matters: moving over the bar clears the text, so the last step proves that the box
    // writes its hint again and not that an old one remained.
    const struct {
        QWidget* fOver;
        const char* fShown;
    } steps[] = {
        {radio->Widget(), "The long hint of the radio button."},
        {plain->Widget(), "The box."}, // no hint of its own: the parent's
        {bar->Widget(), ""},
        {box->Widget(), "The box."},
    };
    for (const auto& s : steps) {
        QTest::mouseMove(s.fOver, s.fOver->rect().center());
        QCoreApplication::processEvents();
        EXPECT_EQ(bar->SimpleText(), s.fShown);
    }
    EXPECT_EQ(radio->Widget()->toolTip().contains("Short"), true);
    EXPECT_EQ(radio->Widget()->toolTip().contains("long"), false);
}

TEST(SelectDirectoryTest, AMissingFolderIsOfferedForCreation) {
    QTemporaryDir tmp;
    const QString existing = tmp.path();
    // Two levels deep and with a line break in the name, so creation has to make the parent as
    // well.
    const QString missing = tmp.filePath("new folder/\nline");
    // Lies below a regular file, so no folder can be made there.
    const QString blocked = tmp.filePath("file/sub");
    // The temporary QFile closes at the end of the statement and leaves an empty file on disk.
    QFile(tmp.filePath("file")).open(QIODevice::WriteOnly);
    const struct {
        const char* fName;
        // Handed out in order, one for each time the folder dialog opens. An empty text is a
        // cancelled dialog, and so is a queue that has run out, as in "no, then cancelled".
        std::deque<QString> fPicks;
        std::deque<int> fAnswers;
        TSelectDirectoryResult fResult;
        QString fFolder;
        size_t fQuestions;
    } cases[] = {
        {"cancelled", {""}, {}, sdCancelled, "/start", 0},
        {"existing", {existing}, {}, sdSelected, existing, 0},
        {"created", {missing}, {mrYes}, sdSelected, missing, 1},
        {"no, then another", {missing, existing}, {mrNo}, sdSelected, existing, 1},
        {"no, then cancelled", {missing}, {mrNo}, sdCancelled, "/start", 1},
        {"cannot be created", {blocked}, {mrYes}, sdNotCreated, "/start", 1},
    };
    for (const auto& c : cases) {
        // The "created" case leaves the folder behind, and with it in place the later cases would
        // not be asked about creating it.
        QDir(missing).removeRecursively();
        TScriptedDialogService dialogs;
        dialogs.mTexts = c.fPicks;
        dialogs.mAnswers = c.fAnswers;
        // The start value must survive all outcomes but sdSelected.
        QString folder = "/start", failed;
        EXPECT_EQ(SelectDirectoryCreating("Pick", folder, &failed), c.fResult) << c.fName;
        EXPECT_EQ(failed, c.fResult == sdNotCreated ? blocked : QString()) << c.fName;
        EXPECT_EQ(folder, c.fFolder) << c.fName;
        ASSERT_EQ(dialogs.mAsked.size(), c.fQuestions) << c.fName;
        if (c.fQuestions) {
            EXPECT_TRUE(dialogs.mAsked[0].Text.startsWith(kConfirmCreateDirectory)) << c.fName;
            EXPECT_EQ(dialogs.mAsked[0].Type, mtConfirmation);
        }
        // The folder may exist afterwards only where the user agreed to create it and it became
        // the selection.
        EXPECT_EQ(QFileInfo(missing).isDir(), c.fFolder == missing) << c.fName;
    }
}
