/*
 * Drives the folder settings dialog through its setters, actions and buttons, and checks the
 * labels, the stored paths, the messages it raises and the value ShowModal returns. fDialogs takes
 * the place of pickers and message boxes: a test queues picks in mTexts and replies in mAnswers
 * before the action that uses them, then reads what was asked from mAsked. fOpens records the
 * folders handed to the shell. Tests that need the dialog modal queue a step in a TModalScript
 * first, because the step has to run while ShowModal is still waiting.
 */
#include "platform/shell/shell_open.h"
#include "platform/vcl/dialog_controls.h"
#include "platform/vcl/std_controls.h"
#include "settings/ui/default_paths_dialog.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::vcl;

namespace {

using TRow = TqDefaultPathsForm::TPathRow;

// A dialog filled as the main window fills it: a base folder with the four folders inside.
class DefaultPathsTest : public ::testing::Test {
protected:
    // Also called by hand between the rows of CancelAsksOnlyAfterAChange, so it must stay
    // repeatable: mkpath accepts a folder that already exists, and the setters put all five paths
    // back.
    void SetUp() override {
        fBase = fTmp.filePath("My Quill");
        for (const char* sub : {"Exports", "Outlines", "ColorSchemes"}) QDir().mkpath(fBase + "/" + sub);
        // The base has to be set before the others. A label is shortened against the base when its
        // own path is set and is not redone when the base changes later.
        fForm.set_pBasePath(fBase);
        fForm.set_pExportPath(fBase + "/Exports");
        fForm.set_pOutlinePath(fBase + "/Outlines");
        fForm.set_pColorSchemePath(fBase + "/ColorSchemes");
        // Lies outside the base and is not created on disk, which gives one row that shows its
        // full path.
        fForm.set_pReportFormatPath(fTmp.filePath("elsewhere/Reports"));
    }
    QString Shown(TRow yRow) const { return fForm.qValueLabel(yRow)->Caption(); }
    // Shows the dialog, runs the step, then presses Cancel; the result of ShowModal.
    TModalResult ShowAndCancel(std::function<void(TqDefaultPathsForm&)> yStep) {
        TModalScript script;
        // The captured references stay valid because ShowModal runs the step before this function
        // returns.
        script.mSteps.push_back([&](TForm&) {
            if (yStep) yStep(fForm);
            fForm.qCancelButton()->Click();
            // Read straight after the click: true means the close query held the dialog back. The
            // mrOk set next then ends the modal loop, so mrOk from this helper means that Cancel
            // was refused, not that OK was pressed.
            fStillOpen = fForm.Modal();
            if (fStillOpen) fForm.set_ModalResult(mrOk); // leave
        });
        return fForm.ShowModal();
    }

    // Declared first and so destroyed last: the folder and its contents are deleted only after the
    // form is gone.
    QTemporaryDir fTmp;
    QString fBase;
    TqDefaultPathsForm fForm;
    // Errors are logged in mAsked beside the questions, so a test that meets both must count both.
    // No answer is queued for an error.
    TScriptedDialogService fDialogs;
    shell::TRecordedOpens fOpens;
    bool fStillOpen = false;
};

} // namespace

TEST_F(DefaultPathsTest, FoldersInsideTheBaseAreShownRelativeToIt) {
    EXPECT_EQ(Shown(TqDefaultPathsForm::prBase), fBase);
    EXPECT_EQ(Shown(TqDefaultPathsForm::prExport), "<base>/Exports");
    EXPECT_EQ(Shown(TqDefaultPathsForm::prColorScheme), "<base>/ColorSchemes");
    EXPECT_EQ(Shown(TqDefaultPathsForm::prReportFormat), fTmp.filePath("elsewhere/Reports"));
    // A new base leaves the four labels as they were.
    fForm.set_pBasePath(fTmp.filePath("other"));
    EXPECT_EQ(Shown(TqDefaultPathsForm::prExport), "<base>/Exports");
    // Only the label is shortened; the property keeps the full path, still under the old base.
    EXPECT_EQ(fForm.pExportPath(), fBase + "/Exports");
    // A name with blanks, non-Latin letters and a line break is shown whole.
    const QString odd = fTmp.filePath(QStringLiteral("d\u00e9j\u00e0 vu\nzwei"));
    fForm.set_pOutlinePath(odd);
    EXPECT_EQ(Shown(TqDefaultPathsForm::prOutline), odd);
}

TEST_F(DefaultPathsTest, ControlsActionsAndTexts) {
    EXPECT_EQ(fForm.Caption(), "Default Directories");
    // The five rows named in these tests, times an edit and an open action, make 10.
    EXPECT_EQ(fForm.qDefaultDirectoriesActionList()->ActionCount(), 10);
    // Found by Qt object name, then mapped back from the widget to its wrapper. The cast is
    // unchecked, so the name has to belong to a TButton.
    auto* edit = fForm.Dialog()->findChild<QWidget*>("qColorSchemeFilesPathEditButton");
    ASSERT_NE(edit, nullptr);
    auto* button = static_cast<TButton*>(TControl::FromWidget(edit));
    EXPECT_EQ(button->Caption(), "Edit the Color Schemes Path");
    // The button carries the same action that other tests execute directly, so those tests cover a
    // press of the button too.
    EXPECT_EQ(button->Action(), fForm.qEditAction(TqDefaultPathsForm::prColorScheme));
    auto* open = static_cast<TButton*>(TControl::FromWidget(
        fForm.Dialog()->findChild<QWidget*>("qReportFormatFilesPathOpenButton")));
    EXPECT_EQ(open->Caption(), "Open the Reports Path");
    EXPECT_EQ(open->Hint(), "Press this to OPEN the default directory for new report format files.");
    EXPECT_TRUE(fForm.qCancelButton()->Cancel());
    EXPECT_EQ(fForm.qDefaultDirectoriesOKButton()->Hint(),
              "Press this to close the dialog and save your changes.");
}

TEST_F(DefaultPathsTest, CancelAsksOnlyAfterAChange) {
    const QString chosen = fTmp.filePath("chosen");
    QDir().mkpath(chosen);
    // fPicks and fAnswers feed the scripted service; fQuestions and fStillOpen are what must come
    // of it. In the No row the picker returns the new folder, Cancel asks once, IDNO keeps the
    // dialog open and the helper has to end it. The row with the trailing slash shows that the
    // slash alone is no change.
    const struct {
        const char* fName;
        std::deque<QString> fPicks;
        std::deque<int> fAnswers;
        size_t fQuestions;
        bool fStillOpen;
    } cases[] = {
        {"right after opening", {}, {}, 0, false},
        {"after choosing another folder, No", {chosen}, {IDNO}, 1, true},
        {"after choosing another folder, Yes", {chosen}, {IDYES}, 1, false},
        {"the same folder again", {fBase + "/Exports/"}, {}, 0, false},
        {"a cancelled picker", {""}, {}, 0, false},
    };
    for (const auto& c : cases) {
        // All rows share one form. Without the reset the Yes row would pick the folder the No row
        // had left behind, which is no change, and no question would come. These setter calls do
        // not count as changes themselves, because the row that picks the same folder again asks
        // nothing.
        SetUp();
        // The log only grows, so mAsked[0] below would otherwise be an earlier row's question.
        fDialogs.mAsked.clear();
        fDialogs.mTexts = c.fPicks;
        fDialogs.mAnswers = c.fAnswers;
        const TModalResult result = ShowAndCancel([&](TqDefaultPathsForm& f) {
            if (!c.fPicks.empty()) f.qEditAction(TqDefaultPathsForm::prExport)->Execute();
        });
        EXPECT_EQ(fStillOpen, c.fStillOpen) << c.fName;
        EXPECT_EQ(result, c.fStillOpen ? mrOk : mrCancel) << c.fName;
        // An ASSERT, because the checks below index the first entry.
        ASSERT_EQ(fDialogs.mAsked.size(), c.fQuestions) << c.fName;
        if (c.fQuestions) {
            EXPECT_EQ(fDialogs.mAsked[0].Text, "Discard changes?");
            EXPECT_EQ(fDialogs.mAsked[0].Caption, "");
            // MB_DEFBUTTON2 presets No, so a hasty Return keeps the dialog and its changes.
            EXPECT_EQ(fDialogs.mAsked[0].Flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
            // Holds for the Yes row as well: discarding does not put the old path back into the
            // form. A caller must go by the result of ShowModal, not by the property.
            EXPECT_EQ(fForm.pExportPath(), chosen);
            EXPECT_EQ(Shown(TqDefaultPathsForm::prExport), chosen);
        }
    }
}

TEST_F(DefaultPathsTest, EscapeIsCancelAndPassesTheCloseQuery) {
    fDialogs.mTexts = {fTmp.path()};
    // Used up in order: the first Escape is refused and leaves the dialog modal, the second closes
    // it.
    fDialogs.mAnswers = {IDNO, IDYES};
    TModalScript script;
    script.mSteps.push_back([&](TForm& f) {
        fForm.qEditAction(TqDefaultPathsForm::prOutline)->Execute();
        QTest::keyClick(f.Dialog(), Qt::Key_Escape);
        EXPECT_TRUE(f.Modal());
        QTest::keyClick(f.Dialog(), Qt::Key_Escape);
        EXPECT_FALSE(f.Modal());
    });
    EXPECT_EQ(fForm.ShowModal(), mrCancel);
    EXPECT_EQ(fDialogs.mAsked.size(), 2u);
}

// OK is the default button and has the focus first: Return at once is OK.
TEST_F(DefaultPathsTest, OkIsTheDefaultAndReturnAtOnceTakesIt) {
    TModalScript script;
    bool okDrawnAsDefault = false;
    script.mSteps.push_back([&](TForm& f) {
        // Read while the dialog is up and checked after ShowModal has returned.
        okDrawnAsDefault = fForm.qDefaultDirectoriesOKButton()->Button()->isDefault();
        EXPECT_EQ(f.Dialog()->focusWidget(), fForm.qDefaultDirectoriesOKButton()->Widget());
        // Sent to the focused widget, as a real key press would be, so the test relies on the
        // focus checked just above.
        QTest::keyClick(f.Dialog()->focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(fForm.ShowModal(), mrOk);
    EXPECT_TRUE(okDrawnAsDefault);
    EXPECT_TRUE(fDialogs.mAsked.empty());
}

TEST_F(DefaultPathsTest, OkKeepsTheChangesWithoutAsking) {
    // This folder does not exist yet, so picking it raises the question whether to create it.
    const QString chosen = fTmp.filePath("new base");
    fDialogs.mTexts = {chosen};
    fDialogs.mAnswers = {mrYes}; // create it
    TModalScript script;
    script.mSteps.push_back([&](TForm&) {
        fForm.qEditAction(TqDefaultPathsForm::prBase)->Execute();
        fForm.qDefaultDirectoriesOKButton()->Click();
    });
    EXPECT_EQ(fForm.ShowModal(), mrOk);
    EXPECT_EQ(fForm.pBasePath(), chosen);
    EXPECT_TRUE(QFileInfo(chosen).isDir());
    EXPECT_TRUE(QFileInfo(fBase).isDir()); // the old base was made before the picker opened
    ASSERT_EQ(fDialogs.mAsked.size(), 1u); // only "create it?"
}

TEST_F(DefaultPathsTest, ABaseThatCannotBeCreatedShowsTheErrorAndStays) {
    // A plain file stands where a folder would be needed, so nothing can be created below it,
    // whatever the user's rights.
    QFile(fTmp.filePath("file")).open(QIODevice::WriteOnly);
    const QString blocked = fTmp.filePath("file/base");
    // The setter takes the path without checking it; the failure comes when the edit action tries
    // to create the current folder before opening the picker.
    fForm.set_pBasePath(blocked);
    fDialogs.mTexts = {fTmp.path()};
    fForm.qEditAction(TqDefaultPathsForm::prBase)->Execute();
    EXPECT_EQ(fForm.pBasePath(), blocked);
    ASSERT_EQ(fDialogs.mAsked.size(), 1u);
    EXPECT_EQ(fDialogs.mAsked[0].Text, "Error: Unable to create the needed directory - \"" + blocked + "/\"");
    EXPECT_EQ(fDialogs.mAsked[0].Type, mtError);
    EXPECT_EQ(fDialogs.mTexts.size(), 1u); // the picker never opened

    // A typed folder that cannot be created: the same message, the value unchanged.
    fDialogs.mAsked.clear();
    // Replaces the pick left over from above, which the picker would otherwise return first. The
    // export folder exists since SetUp, so this time the picker does open.
    fDialogs.mTexts = {fTmp.filePath("file/sub")};
    fDialogs.mAnswers = {mrYes};
    fForm.qEditAction(TqDefaultPathsForm::prExport)->Execute();
    EXPECT_EQ(fForm.pExportPath(), fBase + "/Exports");
    // Entry 0 is the question whether to create the folder, entry 1 the error after the attempt
    // failed.
    ASSERT_EQ(fDialogs.mAsked.size(), 2u);
    EXPECT_EQ(fDialogs.mAsked[1].Text,
              "Error: Unable to create the needed directory - \"" + fTmp.filePath("file/sub") + "\"");
}

TEST_F(DefaultPathsTest, OpenHandsTheFolderToTheShellOrShowsTheError) {
    // Two missing levels with a blank, an umlaut and a line break: the whole chain must be created
    // and the name must reach the URL unharmed.
    const QString odd = fTmp.filePath(QStringLiteral("a b/\u00fcber\nzwei"));
    fForm.set_pExportPath(odd);
    fForm.qOpenAction(TqDefaultPathsForm::prExport)->Execute();
    ASSERT_EQ(fOpens.mUrls.size(), 1u);
    EXPECT_EQ(fOpens.mUrls[0], QUrl::fromLocalFile(odd));
    EXPECT_TRUE(QFileInfo(odd).isDir()); // made before it was opened

    QFile(fTmp.filePath("file")).open(QIODevice::WriteOnly);
    fForm.set_pOutlinePath(fTmp.filePath("file/sub"));
    fForm.qOpenAction(TqDefaultPathsForm::prOutline)->Execute();
    // Still the one URL from before: a folder that cannot be created is not handed to the shell.
    EXPECT_EQ(fOpens.mUrls.size(), 1u);
    ASSERT_EQ(fDialogs.mAsked.size(), 1u);
    EXPECT_EQ(fDialogs.mAsked[0].Text,
              "The path does not exist and could not be created.\r\n\r\n" + fTmp.filePath("file/sub"));
    EXPECT_EQ(fDialogs.mAsked[0].Type, mtError);

    // An opener that fails is told, naming the folder.
    fOpens.mAnswer = false;
    // The export folder was created above, so this run gets past the folder check and fails in the
    // opener itself.
    fForm.qOpenAction(TqDefaultPathsForm::prExport)->Execute();
    ASSERT_EQ(fDialogs.mAsked.size(), 2u);
    EXPECT_EQ(fDialogs.mAsked[1].Text, shell::OpenFailedText(QUrl::fromLocalFile(odd)));
    EXPECT_EQ(fDialogs.mAsked[1].Type, mtError);
}

TEST_F(DefaultPathsTest, TheStatusBarShowsTheHintOfTheButtonUnderTheMouse) {
    fForm.Dialog()->show();
    // The hint follows real mouse events, so the window must be on screen before the pointer is
    // moved.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fForm.Dialog()));
    auto* edit = fForm.Dialog()->findChild<QWidget*>("qBasePathEditButton");
    QTest::mouseMove(edit, edit->rect().center());
    // Delivers the queued mouse events; without it the status bar could be read too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(fForm.qDefaultDirectoriesStatusBar()->SimpleText(),
              "Press this to EDIT the base path location.");
}
