// Saving one outline, saving all, and the close passes with their questions.

#include "framework/objects/manager.h"
#include "outline/outline_files.h"
#include "tests/mainwindow/main_window_fixture.h"
#include "tests/support/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace quill::testing {
namespace {

using vcl::IDCANCEL;
using vcl::IDNO;
using vcl::IDYES;

// Runs saves and closes through the tab, the tab list and the form, then checks which files
// reached the disk, which messages were shown and whether the outline still counts as unsaved. A
// test queues button answers in mAnswers and file names in mFiles before the call, and reads what
// was shown from mAsked afterwards. Tests that index or count mAsked after earlier calls clear it
// first. SetUp connects the accept step of Save As, so a forced save comes back into mAcceptSaveAs
// and reports its result through pSaveAsWasAccepted. mSaves() counts the settings writes.
class SavingTest : public MainWindowFixture {
protected:
    // The Save As dialog's accept step for a never-saved outline: the chosen names, then
    // the save itself (as the file commands do).
    void mAcceptSaveAs(TObject*) {
        // The handler gets no outline from its caller; the tab list holds the one that waits for a
        // name.
        TKTreeOneTree* tab = form->pTabList()->mTabToSaveAs();
        const QString primary = form->qFileSaveAs()->Dialog().FileName;
        // Both names must be in place before the save, which writes to them: "chosen.tqOutline"
        // gives "chosen.tqOutlineEx" for the view state.
        tab->set_pPrimaryFullFileName(primary);
        tab->set_pSecondaryFullFileName(primary + "Ex");
        // With the flag still set, the inner save would ask for Save As again instead of writing.
        tab->set_pForceSaveAs(false);
        const bool saved = tab->mSaveTheKTree(false, false);
        // Put back whatever the result, so a failed write leaves the outline forced. After a
        // success the outer save clears it, as ANeverSavedOutlineGoesThroughSaveAs checks.
        tab->set_pForceSaveAs(true);
        form->set_pSaveAsWasAccepted(saved);
    }
    void SetUp() override {
        MainWindowFixture::SetUp();
        // Needs the form, so the base SetUp has to run first.
        form->qFileSaveAs()->set_OnAccept(Method<&SavingTest::mAcceptSaveAs>(this));
    }
    static bool Exists(const QString& y) { return QFileInfo::exists(y); }
};

TEST_F(SavingTest, OneOutlineAsATable) {
    struct TCase {
        const char* fName;
        bool fEdit;         // data changed (primary flag)
        bool fViewOnly;     // only the view state changed (secondary flag)
        bool fAsk;
        // Used up in the order the questions come; empty where no question is expected.
        std::deque<int> fAnswers;
        bool fResult;
        bool fPrimaryWritten;
        bool fSecondaryWritten;
        int fQuestions;
    };
    // "No" gives true without writing, because the caller may go on; only "Cancel" gives false and
    // stops a close or exit.
    const TCase cases[] = {
        {"nothing to save", false, false, true, {}, true, false, false, 0},
        {"asked, Yes", true, false, true, {IDYES}, true, true, true, 1},
        {"asked, No", true, false, true, {IDNO}, true, false, false, 1},
        {"asked, Cancel", true, false, true, {IDCANCEL}, false, false, false, 1},
        {"not asked", true, false, false, {}, true, true, true, 0},
        {"view state only, never asked", false, true, true, {}, true, false, true, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.fName);
        // The case name doubles as the file name, so each case has its own pair: "asked, Yes"
        // becomes "asked_Yes".
        TKTreeOneTree* tab = mOpen(QString::fromUtf8(c.fName).replace(' ', '_').remove(','));
        // A first save gives the pair its GUID; the case starts from there.
        tab->pRoot()->pPlug()->mResetPersistReady(true);
        ASSERT_TRUE(tab->mSaveTheKTree(false, false));
        // With both files gone, a file found after the tested save can only have been written by
        // it.
        QFile::remove(tab->pPrimaryFullFileName());
        QFile::remove(tab->pSecondaryFullFileName());
        if (c.fEdit) mEdit(tab);
        // Sets the secondary flag alone, as if just the view had changed.
        if (c.fViewOnly) tab->pRoot()->pPlug()->pEE_PersistSecondary()->set_pReady(true);
        // Follows the data flag only: false in the view-only case, although that save still writes
        // the secondary file.
        EXPECT_EQ(tab->pReadyToBeSaved(), c.fEdit);
        dialogs->mAsked.clear();
        dialogs->mAnswers = c.fAnswers;
        EXPECT_EQ(tab->mSaveTheKTree(c.fAsk, false), c.fResult);
        EXPECT_EQ(Exists(tab->pPrimaryFullFileName()), c.fPrimaryWritten);
        EXPECT_EQ(Exists(tab->pSecondaryFullFileName()), c.fSecondaryWritten);
        EXPECT_EQ(int(dialogs->mAsked.size()), c.fQuestions);
        // Without this guard the cases with no question would read past the end of mAsked.
        if (c.fQuestions) {
            EXPECT_EQ(dialogs->mAsked[0].Caption, "Confirm -abc");
            EXPECT_TRUE(dialogs->mAsked[0].Text.startsWith("Save \"")) << dialogs->mAsked[0].Text.toStdString();
        }
        // After "Yes" this is true && !true, so saved; after "No" it is true && !false, so the
        // edit is still pending although the save returned true.
        EXPECT_EQ(tab->pReadyToBeSaved(), c.fEdit && !c.fPrimaryWritten);
    }
}

TEST_F(SavingTest, TheSettingsAreWrittenAfterASuccessfulSaveThatAsksForIt) {
    TKTreeOneTree* tab = mOpen("a");
    mEdit(tab);
    // The second argument asks for the settings to be written once the outline is saved.
    EXPECT_TRUE(tab->mSaveTheKTree(false, true));
    EXPECT_EQ(mSaves(), 1);
    // A fresh edit gives the second save something to write, so the unchanged count comes from the
    // argument and not from a skipped save.
    mEdit(tab, "again");
    EXPECT_TRUE(tab->mSaveTheKTree(false, false));
    EXPECT_EQ(mSaves(), 1);
}

TEST_F(SavingTest, ANeverSavedOutlineGoesThroughSaveAs) {
    TKTreeOneTree* tab = mOpen("Outline1");
    tab->set_pForceSaveAs(true);
    mEdit(tab);
    // Cancelled dialog, even with a stale accepted flag: nothing saved, the pass stops.
    form->set_pSaveAsWasAccepted(true);
    // Yes answers the question about the new file; the empty name then stands for a dialog closed
    // without a choice.
    dialogs->mAnswers = {IDYES};
    dialogs->mFiles = {""};
    EXPECT_FALSE(tab->mSaveTheKTree(true, false));
    // The waiting tab is released after a cancel too, so a later Save As cannot pick it up by
    // mistake.
    EXPECT_EQ(form->pTabList()->pTabToSaveAs(), nullptr);
    EXPECT_TRUE(tab->pForceSaveAs());
    EXPECT_EQ(mQuestions().front(), "Save new file \"Outline1\" ?");
    // Accepted: saved under the chosen name, no longer forced.
    const QString chosen = mPath("chosen.tqOutline");
    dialogs->mAnswers = {IDYES};
    dialogs->mFiles = {chosen};
    EXPECT_TRUE(tab->mSaveTheKTree(true, false));
    EXPECT_FALSE(tab->pForceSaveAs());
    EXPECT_TRUE(Exists(chosen));
    EXPECT_FALSE(tab->pReadyToBeSaved());
}

TEST_F(SavingTest, ReadOnlyFilesAndWriterErrors) {
    TKTreeOneTree* tab = mOpen("ro");
    // Marks the new outline so that the save writes both files, which must exist before they can
    // be made read-only.
    tab->pRoot()->pPlug()->mResetPersistReady(true);
    ASSERT_TRUE(tab->mSaveTheKTree(false, false));
    // A read-only secondary file: the data is saved, the view state skipped with a warning.
    QFile(tab->pSecondaryFullFileName()).setPermissions(QFileDevice::ReadOwner);
    // Kept to prove later that the skipped file was left byte for byte as it was.
    const QByteArray secondary = ReadFile(tab->pSecondaryFullFileName());
    mEdit(tab);
    dialogs->mAsked.clear();
    EXPECT_TRUE(tab->mSaveTheKTree(false, false));
    ASSERT_EQ(dialogs->mAsked.size(), 1u);
    EXPECT_EQ(dialogs->mAsked[0].Type, vcl::mtWarning);
    EXPECT_EQ(dialogs->mAsked[0].Text, "Display information cannot be saved as file is read-only.\n\n" +
                                           tab->pSecondaryFullFileName());
    EXPECT_EQ(ReadFile(tab->pSecondaryFullFileName()), secondary);
    // A read-only primary file refuses the save; the outline stays unsaved.
    QFile(tab->pPrimaryFullFileName()).setPermissions(QFileDevice::ReadOwner);
    mEdit(tab, "refused");
    dialogs->mAsked.clear();
    EXPECT_FALSE(tab->mSaveTheKTree(false, false));
    // Both files are read-only by now, yet one message comes: the refusal of the primary ends the
    // save before the secondary is looked at.
    ASSERT_EQ(dialogs->mAsked.size(), 1u);
    EXPECT_EQ(dialogs->mAsked[0].Text, "\"" + tab->pPrimaryFullFileName() +
                                           "\" is read-only.\n\nTo save it, use the \"Save as ...\" command.");
    EXPECT_TRUE(tab->pReadyToBeSaved());
    // A writer error: the message, the outline stays unsaved.
    tab->set_pPrimaryFullFileName(mPath("missing/folder/x.tqOutline"));
    // The folder does not exist, so the writer itself fails, past the read-only checks.
    tab->set_pSecondaryFullFileName(mPath("missing/folder/x.tqOutlineEx"));
    dialogs->mAsked.clear();
    EXPECT_FALSE(tab->mSaveTheKTree(false, true));
    ASSERT_EQ(dialogs->mAsked.size(), 1u);
    EXPECT_TRUE(dialogs->mAsked[0].Text.startsWith("Error while attempting to save: "));
    EXPECT_TRUE(tab->pReadyToBeSaved());
    // The last save asked for the settings, but a failed save does not write them.
    EXPECT_EQ(mSaves(), 0);
}

// The outline is on the disk, only its view state could not be written: the save says
// so, succeeds, and leaves the outline marked as saved.
TEST_F(SavingTest, AViewStateThatCannotBeWrittenFailsOnlyItself) {
    TKTreeOneTree* tab = mOpen("vs");
    // A folder under the secondary name lets the temporary file be written but makes the rename
    // onto it fail.
    ASSERT_TRUE(QDir().mkdir(tab->pSecondaryFullFileName()));
    mEdit(tab, "kept");
    dialogs->mAsked.clear();
    EXPECT_TRUE(tab->mSaveTheKTree(false, true));
    ASSERT_EQ(dialogs->mAsked.size(), 1u);
    EXPECT_EQ(dialogs->mAsked[0].Type, vcl::mtWarning);
    const QString secondary = tab->pSecondaryFullFileName();
    EXPECT_EQ(dialogs->mAsked[0].Text,
              "The outline was saved in\n" + tab->pPrimaryFullFileName() +
                  "\nbut its display information (expanded and selected nodes, scroll positions) could not be "
                  "saved in\n" + secondary + "\n\n\"" + secondary + "Temp\" could not be renamed to \"" + secondary + "\".");
    EXPECT_FALSE(tab->pReadyToBeSaved());
    // A lost view state does not count as a failed save, so the requested settings are still
    // written.
    EXPECT_EQ(mSaves(), 1);
    // Reads the file back from the disk, because the outline in memory would show the edit even if
    // nothing had been written.
    auto root = TKTRoot_Load::mXMLQuickLoad(tab->pPrimaryFullFileName(), QString(), true);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->pKey()->GetpItem(0)->pTitle->pValue(), "kept");
}

// The warning says what was written and what was not: at close, an outline whose data had
// not changed was not written at all; a named pipe in the view state's place is said to be
// one, once, with what to do about it.
TEST_F(SavingTest, AViewStateThatCannotBeWrittenSaysWhatWasWritten) {
    const QString kept = "but its display information (expanded and selected nodes, scroll positions) could not be saved";
    const struct {
        const char* name;
        bool edit;
        bool pipe; // else a folder in the view state's place
    } cases[] = {{"view_only", false, false}, {"piped", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TKTreeOneTree* tab = mOpen(c.name);
        tab->pRoot()->pPlug()->mResetPersistReady(true);
        ASSERT_TRUE(tab->mSaveTheKTree(false, false));
        const QString primary = tab->pPrimaryFullFileName(), secondary = tab->pSecondaryFullFileName();
        // Compared after the close: the bytes must differ in the edited case and be the same in
        // the other.
        const QByteArray before = ReadFile(primary);
        ASSERT_TRUE(QFile::remove(secondary));
        if (c.pipe) {
            // Renaming onto a pipe would succeed and replace it, unlike a folder, so this refusal
            // has to come from a look at the file's type.
            ASSERT_EQ(::mkfifo(QFile::encodeName(secondary).constData(), 0600), 0);
        } else {
            ASSERT_TRUE(QDir().mkdir(secondary));
        }
        if (c.edit) mEdit(tab, "kept");
        // Makes the close try the view state even where no data changed.
        tab->pRoot()->pPlug()->pEE_PersistSecondary()->set_pReady(true);
        dialogs->mAsked.clear();
        // Used only by the edited case; the other one closes without a save question.
        dialogs->mAnswers = {IDYES};
        mAction("qFileClose_Action")->Execute();
        // The outline closes although its view state was lost; the warning does not hold it open.
        EXPECT_EQ(form->pTabList()->Count(), 0);
        ASSERT_EQ(dialogs->mAsked.size(), c.edit ? 2u : 1u); // the save question first
        const auto& warning = dialogs->mAsked.back();
        EXPECT_EQ(warning.Type, vcl::mtWarning);
        if (c.pipe) {
            EXPECT_EQ(warning.Text, "The outline was saved in\n" + primary + "\n" + kept + ":\n\"" + secondary +
                                        "\" is not a regular file but a named pipe.\n\nRemove or rename it, and the "
                                        "next save writes the display information in its place.");
            EXPECT_NE(ReadFile(primary), before);
        } else {
            EXPECT_EQ(warning.Text, "The outline in\n" + primary +
                                        "\nhad no changes and was not written, and its display information (expanded "
                                        "and selected nodes, scroll positions) could not be saved in\n" + secondary +
                                        "\n\n\"" + secondary + "Temp\" could not be renamed to \"" + secondary + "\".");
            EXPECT_EQ(ReadFile(primary), before);
        }
    }
}

TEST_F(SavingTest, SaveAllStopsAtCancelDropsNeverSavedOutlinesAndAlwaysWritesTheSettings) {
    TKTreeOneTree* a = mOpen("a");
    TKTreeOneTree* b = mOpen("b");
    mEdit(a);
    mEdit(b);
    dialogs->mAnswers = {IDCANCEL};
    EXPECT_FALSE(form->pTabList()->mSaveAll(true));
    EXPECT_EQ(dialogs->mAsked.size(), 1u); // b was not asked
    // The settings are written even though the pass was cancelled.
    EXPECT_EQ(mSaves(), 1);
    TKTreeOneTree* fresh = mOpen("Outline1");
    fresh->set_pForceSaveAs(true);
    mEdit(fresh);
    // One answer for each tab in order: a is saved, b is declined but stays open, and fresh is
    // declined and dropped because it has no file. Three tabs become two.
    dialogs->mAnswers = {IDYES, IDNO, IDNO};
    EXPECT_TRUE(form->pTabList()->mSaveAll(true));
    EXPECT_EQ(form->pTabList()->Count(), 2);
    EXPECT_EQ(form->pTabList()->IndexOf(fresh), -1);
    EXPECT_EQ(mSaves(), 2);
}

TEST_F(SavingTest, ClosingActivatesTheNeighbourAndCloseAllAsksItsQuestion) {
    TKTreeOneTree* a = mOpen("a");
    TKTreeOneTree* b = mOpen("b");
    TKTreeOneTree* c = mOpen("c");
    form->pTabList()->set_pActiveTab(b);
    form->pTabList()->mCloseActiveTab();
    // The right-hand neighbour takes over; when c, the last one, closes next, the left-hand one
    // does.
    EXPECT_EQ(form->pTabList()->pActiveTab(), c);
    form->pTabList()->mCloseActiveTab();
    EXPECT_EQ(form->pTabList()->pActiveTab(), a);
    form->pTabList()->mCloseActiveTab();
    EXPECT_EQ(form->pTabList()->pActiveTab(), nullptr);
    EXPECT_FALSE(form->qPageControl->Visible());
    // With no tab left to hold it, the panel is moved under the holding panel.
    EXPECT_EQ(form->qMovingPanel->Parent(), form->qInvisibleHoldingPanel);
    EXPECT_FALSE(mAction("qFileClose_Action")->Enabled());

    struct TCase {
        int fOpen;
        const char* fQuestion;
    };
    // The count appears in the question from three outlines on; with two it is left out.
    for (const TCase t : {TCase{2, "Are you sure you want to ALL the outlines?"},
                          TCase{3, "Are you sure you want to ALL 3 outlines?"}}) {
        for (int i = 0; i < t.fOpen; ++i) mOpen(QString("t%1").arg(i));
        dialogs->mAsked.clear();
        dialogs->mAnswers = {IDNO};
        form->pTabList()->mCloseAllTabs();
        ASSERT_EQ(mQuestions(), std::vector<QString>{t.fQuestion});
        // Masked, so that other flags do not matter: Enter must land on the second button, not on
        // the one that closes everything.
        EXPECT_EQ(dialogs->mAsked[0].Flags & vcl::MB_DEFBUTTON2, vcl::MB_DEFBUTTON2);
        EXPECT_EQ(form->pTabList()->Count(), t.fOpen);
        // The outlines have no edits, so this one answer is enough and no save questions follow.
        dialogs->mAnswers = {IDYES};
        form->pTabList()->mCloseAllTabs();
        EXPECT_EQ(form->pTabList()->Count(), 0);
    }
}

TEST_F(SavingTest, CloseAllButActiveKeepsTheActiveOne) {
    mOpen("a");
    TKTreeOneTree* b = mOpen("b");
    mOpen("c");
    // b sits in the middle, so tabs on both sides of it have to go.
    form->pTabList()->set_pActiveTab(b);
    dialogs->mAnswers = {IDYES};
    form->pTabList()->mCloseAllButActiveTab();
    EXPECT_EQ(mQuestions(), std::vector<QString>{"Are you sure you want to close ALL BUT the displayed outline?"});
    ASSERT_EQ(form->pTabList()->Count(), 1);
    EXPECT_EQ(form->pTabList()->pActiveTab(), b);
    // A single tab leaves nothing for this command to close.
    EXPECT_FALSE(mAction("qFileCloseAllButActiveDocumentAction")->Enabled());
}

TEST_F(SavingTest, CancelAtExitKeepsTheWindowAndStillWritesTheSettings) {
    mEdit(mOpen("a"));
    dialogs->mAnswers = {IDCANCEL};
    // Starts as true, so the false below must come from the handler.
    bool canClose = true;
    form->FormCloseQuery(form.get(), canClose);
    EXPECT_FALSE(canClose);
    EXPECT_EQ(mSaves(), 1);
    EXPECT_EQ(form->pTabList()->Count(), 1);
}

} // namespace
} // namespace quill::testing
