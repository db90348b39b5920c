// The file commands: New, Open, the saves, Rename, Delete from Disk, the recent outlines,
// the command-line parameters and Emergency Exit.

#include "framework/objects/manager.h"
#include "outline/outline_files.h"
#include "platform/shell/shell_open.h"
#include "tests/mainwindow/main_window_fixture.h"
#include "tests/support/files.h"
#include "tests/support/trash.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace quill::testing {
namespace {

using vcl::IDNO;
using vcl::IDYES;

// Runs the main window's file commands through their actions and checks what they leave behind:
// files in the test folder, tabs, the recent list, the changed and "ask for a name" flags, and the
// boxes shown. A test first queues the names a file dialog is to return in dialogs->mFiles and the
// buttons to press in dialogs->mAnswers, then runs the command and reads the boxes from
// dialogs->mAsked. Boxes pile up there, so a test that counts those of one step among several
// clears the list before it. An outline is a pair of files, a primary .tqOutline and a secondary
// .tqOutlineEx, and many tests give one name and check that the other follows from it.
class FileCommandsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // Has to come after the base SetUp, which provides the form. New builds its generated
        // names in this folder, which is why the tests can look for Outline1 and Outline2 under
        // mPath.
        form->set_pLastUsedSavePath(folder.path() + "/");
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
    // checks still run after a command that did not execute.
    void mRun(const char* yAction) { ASSERT_TRUE(mAction(yAction)->Execute()) << yAction; }
    // The primary names of the recent list, newest first.
    std::vector<QString> mHistory() const {
        std::vector<QString> names;
        // The names are copied out one by one, so a result kept by a test does not change when a
        // later command alters the form's list.
        const TKTreeIni::TOutlineHistoryList& list = *form->mOutlineHistory();
        for (int i = 0; i < list.Count(); ++i) names.push_back(list.GetpItem(i)->pOHIPrimaryFile()->pValue());
        return names;
    }
    // A saved outline pair on disk with one key titled yTitle.
    QString mWritePair(const QString& yName, const QString& yTitle) {
        TKTRoot root;
        // The titled key is a child of the top key, so after loading it is found at
        // pKey()->GetpItem(0), while pKey() itself is the top node.
        root.pKey()->mAddItem()->pTitle->set_pValue(yTitle);
        const QString primary = mPath(yName + ".tqOutline");
        // The save returns its error text, so empty means success. EXPECT is used because ASSERT
        // needs a function that returns void.
        EXPECT_TRUE(TKTRoot_Save::mXMLQuickSave(&root, true, true, false, primary, mPath(yName + ".tqOutlineEx"),
                                                false)
                        .isEmpty());
        return primary;
    }
    // Asks the form again at each call, so it follows a change of tab; a test that needs the same
    // outline throughout keeps the pointer instead.
    TKTreeOneTree* mActive() const { return form->pTabList()->pActiveTab(); }
};

TEST_F(FileCommandsTest, NewNumbersItsOutlinesAndTheirFirstSaveAsksForAName) {
    mRun("qFileNewAction");
    mRun("qFileNewAction");
    ASSERT_EQ(form->pTabList()->Count(), 2);
    // The numbers run on from one New to the next, before either outline has been saved under its
    // name.
    EXPECT_EQ(form->pTabList()->Items(0)->pPrimaryFullFileName(), mPath("Outline1.tqOutline"));
    EXPECT_EQ(form->pTabList()->Items(1)->pSecondaryFullFileName(), mPath("Outline2.tqOutlineEx"));
    TKTreeOneTree* tab = mActive();
    EXPECT_EQ(tab->pTabSheet()->Caption(), "Outline2");
    EXPECT_EQ(tab->pRoot()->pKey()->pTitle->pValue(), "Top Outline Node");
    // This flag is what turns the plain Save below into one that asks for a name; once a name has
    // been accepted it is off, and later saves go straight to the files.
    EXPECT_TRUE(tab->pForceSaveAs());
    EXPECT_TRUE(tab->pReadyToBeSaved());
    const QString chosen = mPath("Mine.tqOutline");
    dialogs->mFiles = {chosen};
    mRun("qFileSave_Action");
    EXPECT_TRUE(QFileInfo::exists(chosen));
    // The dialog returned only the primary name. The secondary is made from it by exchanging the
    // extension: Mine.tqOutline gives Mine.tqOutlineEx.
    EXPECT_TRUE(QFileInfo::exists(mPath("Mine.tqOutlineEx")));
    EXPECT_EQ(tab->pTabSheet()->Caption(), "Mine");
    EXPECT_FALSE(tab->pForceSaveAs());
    EXPECT_FALSE(tab->pReadyToBeSaved());
    // Stops here on an empty list, since front() of an empty vector is undefined.
    ASSERT_FALSE(mHistory().empty());
    EXPECT_EQ(mHistory().front(), mPath("Outline2.tqOutline")); // the generated name
    EXPECT_EQ(mSaves(), 2); // by Save As's own save, and once more by the Save that asked for a name
}

// The outline's folder goes to the desktop; an opener that fails is told, naming the folder.
TEST_F(FileCommandsTest, OpenContainingFolderHandsTheFolderOnAndTellsAFailure) {
    dialogs->mFiles = {mWritePair("kept", "k")};
    mRun("qFileOpenAction");
    // From here on, requests to open something are recorded instead of reaching the desktop, and
    // mAnswer is the result the command gets back.
    shell::TRecordedOpens opens;
    mRun("qOpenDirectoryThatContainsThisOutlineAction");
    // A successful hand-over shows no box; only the second run, with mAnswer false, may ask for
    // one.
    EXPECT_TRUE(dialogs->mAsked.empty());
    opens.mAnswer = false;
    mRun("qOpenDirectoryThatContainsThisOutlineAction");
    // Two equal entries: the failing run made its request too, and was told of the failure
    // afterwards.
    EXPECT_EQ(opens.mUrls, std::vector<QUrl>(2, QUrl::fromLocalFile(folder.path())));
    EXPECT_EQ(mQuestions(), std::vector<QString>{shell::OpenFailedText(QUrl::fromLocalFile(folder.path()))});
}

TEST_F(FileCommandsTest, OpenTakesTheSecondaryForItsPairAndActivatesAnOpenOutline) {
    const QString primary = mWritePair("pair", "from the file");
    // The secondary file is picked on purpose. The tab must still carry the primary name, and the
    // title read below shows that the content was loaded.
    dialogs->mFiles = {mPath("pair.tqOutlineEx")};
    mRun("qFileOpenAction");
    ASSERT_EQ(form->pTabList()->Count(), 1);
    EXPECT_EQ(mActive()->pPrimaryFullFileName(), primary);
    EXPECT_EQ(mActive()->pRoot()->pKey()->GetpItem(0)->pTitle->pValue(), "from the file");
    EXPECT_FALSE(mActive()->pReadyToBeSaved());
    // Puts another tab in front, so that the last check can tell activating the open outline from
    // simply staying on it. The count of 2 shows that no third tab was made for the same file.
    mRun("qFileNewAction");
    dialogs->mFiles = {primary};
    mRun("qFileOpenAction");
    EXPECT_EQ(form->pTabList()->Count(), 2);
    EXPECT_EQ(mActive()->pPrimaryFullFileName(), primary);
    // A damaged file, another kind of document or a named pipe opens nothing and says why.
    WriteFile(mPath("bad.tqOutline"), "not an outline");
    // Well-formed XML, so it passes the test for text or compressed data and is refused only for
    // the element it holds.
    WriteFile(mPath("report.tqOutline"), "<?xml version=\"1.0\"?><DocNode><QOReport SN=\"1\"/></DocNode>");
    // A plain blocking open of a named pipe for reading waits until someone writes to it, so the
    // command has to look at the kind of file first, or this test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(mPath("pipe.tqOutline")).constData(), 0600), 0);
    const struct {
        const char* fName;
        QString fReason;
    } cases[] = {
        {"bad", "It is neither an XML text nor a compressed document."},
        {"report", "It is not a document of this kind: it holds \"QOReport\" where \"KTRoot\" was expected."},
        {"pipe", "\"" + mPath("pipe.tqOutline") + "\" is not a regular file but a named pipe."},
    };
    for (const auto& c : cases) {
        const QString name = mPath(QString(c.fName) + ".tqOutline");
        dialogs->mFiles = {name};
        // Emptied in each round, so that the size of 1 below counts the box of this file alone.
        dialogs->mAsked.clear();
        mRun("qFileOpenAction");
        EXPECT_EQ(form->pTabList()->Count(), 2);
        ASSERT_EQ(dialogs->mAsked.size(), 1u);
        EXPECT_EQ(dialogs->mAsked.back().Text,
                  "The following Quillmar outline file\r\n" + name + "\r\ncould not be opened.\r\n\r\n" + c.fReason);
    }
}

TEST_F(FileCommandsTest, AFailedFirstSaveAsWritesOnceAndSaysSoOnce) {
    mRun("qFileNewAction");
    // An ordinary file stands where the chosen path needs a folder, so nothing can be created
    // below it. Unlike a folder without write permission, this fails for every user.
    WriteFile(mPath("plain"), "a file, no folder");
    const QString chosen = mPath("plain/Mine.tqOutline");
    dialogs->mFiles = {chosen};
    dialogs->mAsked.clear();
    mRun("qFileSave_Action");
    EXPECT_FALSE(form->pSaveAsWasAccepted());
    // A successful first Save writes twice, as the count of 2 in the test of New shows. After a
    // failure the second write must not be tried, because it would fail as well and put up a
    // second box.
    ASSERT_EQ(dialogs->mAsked.size(), 1u);
    EXPECT_EQ(dialogs->mAsked[0].Type, vcl::mtError);
    EXPECT_EQ(mActive()->pPrimaryFullFileName(), chosen); // keeps the new names
    // Nothing reached the disk, so the outline has to go on counting as changed; otherwise it
    // could be closed without a question and lost.
    EXPECT_TRUE(mActive()->pReadyToBeSaved());
    EXPECT_EQ(mSaves(), 0);
}

TEST_F(FileCommandsTest, SaveAsOntoAnotherOpenOutlineIsRefused) {
    const QString a = mWritePair("a", "A");
    // Opened directly through the form, without a file dialog, so no queued name is used up.
    form->mOpenTheOutlineFiles(a, mPath("a.tqOutlineEx"));
    mRun("qFileNewAction");
    // The new outline is offered the file that the first tab holds. Were it accepted, two tabs
    // would write to the same pair and each save would undo the other's.
    dialogs->mFiles = {a};
    mRun("qFileSaveAs");
    EXPECT_EQ(dialogs->mAsked.back().Text, "\"" + a + "\" is open in another tab.");
    // The refusal leaves the outline without a chosen name, so its next plain Save must ask again.
    EXPECT_TRUE(mActive()->pForceSaveAs());
    EXPECT_FALSE(form->pSaveAsWasAccepted());
}

// Save As onto a link that leads to nowhere keeps the link and makes its target, as a link
// to an existing outline keeps the link and writes its target; where the target's folder is
// missing, the save says why and the link stays.
TEST_F(FileCommandsTest, SaveAsOntoADanglingLinkMakesItsTargetAndKeepsTheLink) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("real"));
    const QString link = mPath("linked.tqOutline"), target = mPath("real/target.tqOutline");
    // QFile::link takes the target first and the link second. The target does not exist yet, which
    // makes the link a dangling one.
    ASSERT_TRUE(QFile::link(target, link));
    // Each call makes a fresh outline in its own tab, so the second save does not start from names
    // or flags left by the first.
    const auto saveANewOutlineAs = [&](const QString& yName) {
        mRun("qFileNewAction");
        dialogs->mFiles = {yName};
        mRun("qFileSaveAs");
    };
    saveANewOutlineAs(link);
    EXPECT_TRUE(form->pSaveAsWasAccepted());
    // No question about replacing a file either: a link that leads nowhere is not an existing
    // outline.
    EXPECT_TRUE(dialogs->mAsked.empty());
    // A save that put a new file in the place of the link, for example by renaming a finished file
    // onto it, would leave an ordinary file here and an empty link target.
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    // Loaded by the target's own name and not through the link, to show where the content really
    // lies.
    auto saved = TKTRoot_Load::mXMLQuickLoad(target, QString(), true);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->pKey()->pTitle->pValue(), "Top Outline Node");

    const QString lost = mPath("gone/target.tqOutline"), lostLink = mPath("lost.tqOutline");
    ASSERT_TRUE(QFile::link(lost, lostLink));
    saveANewOutlineAs(lostLink);
    EXPECT_FALSE(form->pSaveAsWasAccepted());
    ASSERT_EQ(dialogs->mAsked.size(), 1u);
    EXPECT_TRUE(dialogs->mAsked[0].Text.startsWith("Error while attempting to save: ")) << dialogs->mAsked[0].Text.toStdString();
    EXPECT_TRUE(dialogs->mAsked[0].Text.contains(lost)) << dialogs->mAsked[0].Text.toStdString();
    EXPECT_EQ(QFileInfo(lostLink).symLinkTarget(), lost);
    // The save must not create the missing folder in order to succeed.
    EXPECT_FALSE(QFileInfo::exists(mPath("gone")));
}

TEST_F(FileCommandsTest, SaveACopyAsKeepsTheOutlineItsFlagsAndItsGuid) {
    const QString a = mWritePair("a", "A");
    form->mOpenTheOutlineFiles(a, mPath("a.tqOutlineEx"));
    TKTreeOneTree* tab = mActive();
    // Kept by value before the copy is made, to be compared with the outline's identity
    // afterwards.
    const QUuid guid = tab->pRoot()->pGuid();
    mEdit(tab);
    dialogs->mFiles = {mPath("copy.tqOutline")};
    mRun("qFileSaveCopyAs");
    EXPECT_TRUE(form->pSaveAsWasAccepted());
    EXPECT_TRUE(QFileInfo::exists(mPath("copy.tqOutline")));
    EXPECT_EQ(tab->pPrimaryFullFileName(), a);
    // Writing a copy does not save the original, so the edit made above is still waiting for its
    // own save.
    EXPECT_TRUE(tab->pReadyToBeSaved());
    EXPECT_EQ(tab->pRoot()->pGuid(), guid);
    // The recent list gets the copy, although the tab keeps the original's name.
    EXPECT_EQ(mHistory().front(), mPath("copy.tqOutline"));
    EXPECT_EQ(mSaves(), 1);
    // The settings written after the copy name the original as the open outline.
    const TKTreeIni::TOpenFileList& open = *form->pPersist()->pIni()->pOpenFileList();
    ASSERT_EQ(open.Count(), 1);
    EXPECT_EQ(open.GetpItem(0)->pPrimaryFile()->pValue(), a);
    // The original's next save still pairs with its own file.
    mRun("qFileSave_Action");
    auto reopened = TKTRoot_Load::mXMLQuickLoad(a, mPath("a.tqOutlineEx"), true);
    ASSERT_TRUE(reopened);
    // "changed" is the title mEdit gave the key, so the edit made before the copy has reached the
    // original's files.
    EXPECT_EQ(reopened->pKey()->GetpItem(0)->pTitle->pValue(), "changed");
}

TEST_F(FileCommandsTest, RenameMovesThePairAndKeepsAFileRenamedToItself) {
    const QString a = mWritePair("a", "A");
    form->mOpenTheOutlineFiles(a, mPath("a.tqOutlineEx"));
    // The name of a secondary file is given here; the rename must still move both files and name
    // the tab after the pair.
    dialogs->mFiles = {mPath("b.tqOutlineEx")};
    mRun("qFileRename");
    EXPECT_TRUE(form->pSaveAsWasAccepted());
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_FALSE(QFileInfo::exists(mPath("a.tqOutlineEx")));
    EXPECT_TRUE(QFileInfo::exists(mPath("b.tqOutline")));
    EXPECT_EQ(mActive()->pTabSheet()->Caption(), "b");
    // Source and destination are now the same. A rename that writes the new pair and then removes
    // the old one would delete what it has just written, so both files are checked.
    dialogs->mFiles = {mPath("b.tqOutline")};
    mRun("qFileRename");
    EXPECT_TRUE(QFileInfo::exists(mPath("b.tqOutline")));
    EXPECT_TRUE(QFileInfo::exists(mPath("b.tqOutlineEx")));
}


// A name with a dot gets the extension, and its secondary name is made from the name written:
// "Notes v2.0" and "Notes v2.1" are two pairs, each in its tab, whichever command saves them.
TEST_F(FileCommandsTest, ASaveNameWithADotGetsTheExtensionAndItsOwnSecondaryFile) {
    // One row for each command that asks for a name. Save a Copy is the one that leaves the tab as
    // it was, hence the false in the last column.
    const struct {
        const char* fAction;
        const char* fName;
        bool fRenamesTheTab;
    } cases[] = {
        {"qFileSaveAs", "Notes v2.0", true},
        {"qFileSaveCopyAs", "Notes v2.1", false},
        {"qFileRename", "Notes v2.2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fAction);
        // Each command gets a source pair of its own, named after the action, so that a rename in
        // one round cannot take away the files of another.
        const QString source = mWritePair(QString("from ") + c.fAction, "A");
        form->mOpenTheOutlineFiles(source, mPath(QString("from ") + c.fAction + ".tqOutlineEx"));
        // The title is set to the chosen name, so the loaded file proves which outline was written
        // to it.
        mEdit(mActive(), c.fName);
        dialogs->mFiles = {mPath(c.fName)};
        mRun(c.fAction);
        EXPECT_TRUE(form->pSaveAsWasAccepted());
        const QString primary = mPath(QString(c.fName) + ".tqOutline");
        std::unique_ptr<TKTRoot> saved = TKTRoot_Load::mXMLQuickLoad(primary, mPath(QString(c.fName) + ".tqOutlineEx"), true);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->pKey()->GetpItem(0)->pTitle->pValue(), c.fName);
        // The name as typed, without an extension, must not appear as a file.
        EXPECT_FALSE(QFileInfo::exists(mPath(c.fName)));
        if (c.fRenamesTheTab) {
            EXPECT_EQ(mActive()->pPrimaryFullFileName(), primary);
            EXPECT_EQ(mActive()->pTabSheet()->Caption(), c.fName);
        }
    }
    // This is the name that cutting at the last dot would give: "Notes v2.0", "Notes v2.1" and
    // "Notes v2.2" would all become "Notes v2" and share one secondary file, each save overwriting
    // the one before.
    EXPECT_FALSE(QFileInfo::exists(mPath("Notes v2.tqOutlineEx")));
}

// Typing the name of an existing outline without its extension asks before replacing that
// outline: No writes nothing (the dialog comes back; cancelled here), Yes replaces it.
TEST_F(FileCommandsTest, TypingAnExistingOutlinesNameAsksAboutTheFileThatIsWritten) {
    const QString existing = mWritePair("Quillmar Help 3.3.1", "help");
    // Reads the title from disk at each call. A pair that no longer loads gives an empty string,
    // which matches neither "help" nor "mine".
    const auto title = [&] {
        std::unique_ptr<TKTRoot> root = TKTRoot_Load::mXMLQuickLoad(existing, mPath("Quillmar Help 3.3.1.tqOutlineEx"), true);
        return root ? root->pKey()->GetpItem(0)->pTitle->pValue() : QString();
    };
    form->mOpenTheOutlineFiles(mWritePair("mine", "mine"), mPath("mine.tqOutlineEx"));
    const QString question = existing + " already exists.\nDo you want to replace it?";
    // No comes first because Yes replaces the content; after it there would be no "help" left to
    // show that No wrote nothing.
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        dialogs->mAsked.clear();
        // Only one name is queued, so the dialog that comes back after No has nothing to return
        // and ends as cancelled.
        dialogs->mFiles = {mPath("Quillmar Help 3.3.1")};
        dialogs->mAnswers = {answer};
        mRun("qFileSaveAs");
        ASSERT_EQ(mQuestions(), std::vector<QString>{question});
        EXPECT_EQ(dialogs->mAsked[0].Caption, "Save As");
        EXPECT_EQ(form->pSaveAsWasAccepted(), answer == IDYES);
        EXPECT_EQ(title(), answer == IDYES ? "mine" : "help");
    }
    // The pair and nothing else. The pattern would also find a file under the bare typed name, or
    // a secondary whose name was cut at the last dot.
    EXPECT_EQ(QDir(folder.path()).entryList({"Quillmar Help*"}, QDir::Files).size(), 2);
}

TEST_F(FileCommandsTest, DeleteFromDiskKeepsTheOutlineWhenCancelledOrWhenTheTrashRefuses) {
    TTestTrash trash;
    const QString a = mWritePair("a", "A");
    form->mOpenTheOutlineFiles(a, mPath("a.tqOutlineEx"));
    mEdit(mActive());
    // Two answers for two questions: Yes to the first, Cancel to the one that follows for this
    // edited outline. The next round stops at the first question with No.
    dialogs->mAnswers = {IDYES, vcl::IDCANCEL};
    mRun("qFileDeleteFromDiskAction");
    EXPECT_EQ(form->pTabList()->Count(), 1);
    EXPECT_TRUE(QFileInfo::exists(a));
    dialogs->mAnswers = {IDNO};
    mRun("qFileDeleteFromDiskAction");
    EXPECT_TRUE(QFileInfo::exists(a));
    // Covers both rounds so far: neither may have handed a file to the trash.
    EXPECT_TRUE(trash.sTaken.empty());
    // The trash refuses: said so, the outline and its files stay.
    trash.sFull = true;
    dialogs->mAsked.clear();
    dialogs->mAnswers = {IDYES, IDNO};
    mRun("qFileDeleteFromDiskAction");
    ASSERT_EQ(form->pTabList()->Count(), 1);
    EXPECT_EQ(mActive()->pPrimaryFullFileName(), a);
    // The two questions and then the error; the box at index 2 is the refusal.
    ASSERT_EQ(dialogs->mAsked.size(), 3u);
    EXPECT_EQ(dialogs->mAsked[2].Type, vcl::mtError);
    EXPECT_EQ(dialogs->mAsked[2].Text, "\"" + a + "\" could not be moved to the trash.  The outline stays open.");
    EXPECT_TRUE(QFileInfo::exists(a));
    // It takes them: the outline closes without asking again, both files gone.
    trash.sFull = false;
    dialogs->mAsked.clear();
    dialogs->mAnswers = {IDYES, IDNO};
    mRun("qFileDeleteFromDiskAction");
    EXPECT_EQ(form->pTabList()->Count(), 0);
    // Just the two questions. A third box would mean that closing the tab had asked about the
    // changes once more.
    EXPECT_EQ(dialogs->mAsked.size(), 2u);
    // The primary goes first, then the secondary, each once, so the refused attempt above left no
    // entry.
    EXPECT_EQ(trash.sTaken, (std::vector<QString>{a, mPath("a.tqOutlineEx")}));
    EXPECT_FALSE(QFileInfo::exists(a));
    // A deleted outline still enters the recent list, though its file is gone.
    EXPECT_EQ(mHistory().front(), a);
}

TEST_F(FileCommandsTest, TheRecentListHoldsThirtyAndShowsNamesLiterally) {
    // Thirty-one names, numbered 0 to 30, are added to a list that holds 30, so one has to drop
    // out while the newest stays in front.
    for (int i = 0; i < 31; ++i) form->mAddToHistoryListAsNecessary(mPath(QString("R&D %1.tqOutline").arg(i)), {});
    ASSERT_EQ(mHistory().size(), 30u);
    EXPECT_EQ(mHistory().front(), mPath("R&D 30.tqOutline"));
    // Adding a name the list already holds brings it to the front, as the first menu entry below
    // shows, and the count stays 30.
    form->mAddToHistoryListAsNecessary(mPath("R&D 5.tqOutline"), {});
    EXPECT_EQ(mHistory().size(), 30u);
    form->mRebuildRecentOutlineFilesMenuItems();
    vcl::TMenuItem* menu = form->qRecentOutlineFilesMenuItem;
    // A single "&" in a menu caption marks the access key and is not drawn, so each one is doubled
    // to appear as typed. The copy is needed because replace() changes the string it is called on.
    EXPECT_EQ(menu->Items(0)->Caption(), QString(mPath("R&D 5.tqOutline")).replace("&", "&&"));
    EXPECT_FALSE(menu->Items(0)->Enabled()); // no such file
    // None of the listed files exists, so the whole list is emptied; the menu is disabled by the
    // same command, without a rebuild asked for here.
    form->qOutlineHistoryListRemoveMissingFilesActionExecute(nullptr);
    EXPECT_TRUE(mHistory().empty());
    EXPECT_FALSE(menu->Enabled());
    // A damaged entry opens nothing, says so and leaves the list.
    WriteFile(mPath("bad.tqOutline"), "damaged");
    form->mAddToHistoryListAsNecessary(mPath("bad.tqOutline"), mPath("bad.tqOutlineEx"));
    form->mRebuildRecentOutlineFilesMenuItems();
    // Goes through the entry's action, as a click would, so the link between the menu entry and
    // its file is tested too.
    menu->Items(0)->Action()->trigger();
    EXPECT_EQ(form->pTabList()->Count(), 0);
    ASSERT_FALSE(dialogs->mAsked.empty());
    EXPECT_EQ(dialogs->mAsked.back().Text,
              "The following Quillmar outline file\r\n" + mPath("bad.tqOutline") +
             "\r\ncould not be opened.\r\n\r\nIt is neither an XML text nor a compressed document.");
    EXPECT_TRUE(mHistory().empty());
}

// Each parameter opens its kind; one that names nothing readable says why, once, in the
// words File > Open uses for the same file.
TEST_F(FileCommandsTest, ParametersAsATable) {
    const QString a = mWritePair("a", "A");
    // This one can be read, so it gets past the file checks and fails later, at the color scheme
    // looked up by its base name "other".
    WriteFile(mPath("other.txt"), "text");
    WriteFile(mPath("bad.tqOutline"), "damaged");
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.tqOutline") && QDir(folder.path()).mkdir("folder"));
    for (const char* pipe : {"pipe.tqOutline", "pipe"})
        ASSERT_EQ(::mkfifo(QFile::encodeName(mPath(pipe)).constData(), 0600), 0);
    // The lambdas build the expected texts from two parts: the box for the kind of file and the
    // reason inside it. The same reason thus appears in the boxes of several kinds.
    const auto outline = [&](const QString& yName, const QString& yReason) {
        return "The following Quillmar outline file\r\n" + mPath(yName) + "\r\ncould not be opened.\r\n\r\n" + yReason;
    };
    const auto file = [&](const QString& yName, const QString& yReason) {
        return "The following file\r\n" + mPath(yName) + "\r\ncould not be opened.\r\n\r\n" + yReason;
    };
    const auto missing = [&](const QString& yName) {
        return "Cannot open file \"" + mPath(yName) + "\". No such file or directory";
    };
    const auto notRegular = [&](const QString& yName, const char* yKind) {
        return "\"" + mPath(yName) + "\" is not a regular file but " + yKind + ".";
    };
    struct TCase {
        QString fParameter;
        // The number of tabs after the row has run, not the number it opens. It turns to 1 at
        // a.tqOutlineEx and stays there, because that outline remains open; the order of the rows
        // therefore matters.
        int fTabs;
        QString fMessage;
        bool fAlsoByOpen; // File > Open of the same file says the same
    };
    const TCase cases[] = {
        {"-p:" + folder.path(), 0, "", false},
        {mPath("missing.tqOutline"), 0, outline("missing.tqOutline", missing("missing.tqOutline")), false},
        {mPath("missing.tqOutlineEx"), 0, outline("missing.tqOutline", missing("missing.tqOutline")), false},
        {mPath("folder.tqOutline"), 0, outline("folder.tqOutline", notRegular("folder.tqOutline", "a folder")), true},
        {mPath("pipe.tqOutline"), 0, outline("pipe.tqOutline", notRegular("pipe.tqOutline", "a named pipe")), true},
        {mPath("missing.tqReport"), 0,
         "The following report\r\n" + mPath("missing") + "\r\ncould not be opened.\r\n\r\n" + missing("missing.tqReport"),
         false},
        {mPath("a.tqOutlineEx"), 1, "", false},
        {mPath("missing.txt"), 1, file("missing.txt", missing("missing.txt")), false},
        {mPath("folder"), 1, file("folder", notRegular("folder", "a folder")), false},
        {mPath("pipe"), 1, file("pipe", notRegular("pipe", "a named pipe")), false},
        {mPath("other.txt"), 1, "The color scheme, \"other\", was not found.", false},
        {mPath("bad.tqOutlineEx"), 1,
         outline("bad.tqOutline", "It is neither an XML text nor a compressed document."), true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.fParameter.toStdString());
        dialogs->mAsked.clear();
        form->mOpenTheParameterFile(c.fParameter);
        EXPECT_EQ(form->pTabList()->Count(), c.fTabs);
        // A row without a message must show no box at all, and a row with one exactly one.
        ASSERT_EQ(dialogs->mAsked.size(), c.fMessage.isEmpty() ? 0u : 1u);
        if (c.fMessage.isEmpty()) continue;
        EXPECT_EQ(dialogs->mAsked[0].Text, c.fMessage);
        if (!c.fAlsoByOpen) continue;
        // The first box is dropped, so the count and text below belong to File > Open alone.
        dialogs->mAsked.clear();
        dialogs->mFiles = {c.fParameter};
        mRun("qFileOpenAction");
        ASSERT_EQ(dialogs->mAsked.size(), 1u);
        EXPECT_EQ(dialogs->mAsked[0].Text, c.fMessage);
    }
    EXPECT_EQ(mActive()->pPrimaryFullFileName(), a);
}

TEST_F(FileCommandsTest, EmergencyExitEndsWithCodeEightAndWritesNothing) {
    mRun("qFileNewAction");
    // The statement runs in a child process, because the command ends the program. The answer is
    // queued inside it, so this process keeps its form and its dialogs as they were.
    EXPECT_EXIT(
        {
            dialogs->mAnswers = {IDYES};
            form->qFileExitKillActionExecute(nullptr);
        },
        ::testing::ExitedWithCode(8), "");
    // Parent and child share the disk, so an outline written by the child on its way out would be
    // found here.
    EXPECT_FALSE(QFileInfo::exists(mPath("Outline1.tqOutline")));
    EXPECT_EQ(mSaves(), 0);
}

TEST_F(FileCommandsTest, AHandedOverBatchOpensWhatItCanAndTellsTheRestInOneBox) {
    const QString a = mWritePair("a", "A");
    WriteFile(mPath("bad.tqOutline"), "damaged");
    const auto handOver = [&](const QStringList& yParameters) {
        dialogs->mAsked.clear();
        form->WMCopyData({shell::gProcessName, yParameters});
        // The files are opened after WMCopyData has returned, so the event loop must run
        // meanwhile. The wait ends as soon as opening is done, and after about 500 times 10 ms,
        // five seconds, at the latest.
        for (int i = 0; i < 500 && form->mIsOpeningFiles(); ++i) QTest::qWait(10);
        EXPECT_FALSE(form->mIsOpeningFiles());
    };
    QStringList missing;
    for (int i = 0; i < 12; ++i) missing << mPath(QString("missing%1.tqOutline").arg(i));
    // Fourteen parameters: missing0, the good outline, the damaged one, then missing1 to
    // missing11. The good one stands between failures to show that a failure does not stop the
    // batch.
    handOver(QStringList{missing[0], a, mPath("bad.tqOutline")} + missing.mid(1));
    EXPECT_EQ(form->pTabList()->Count(), 1);
    EXPECT_EQ(mActive()->pPrimaryFullFileName(), a);
    ASSERT_EQ(dialogs->mAsked.size(), 1u);
    // A reference into mAsked, valid only until the next handOver clears that list.
    const QString& box = dialogs->mAsked[0].Text;
    EXPECT_TRUE(box.startsWith("13 files could not be opened:\r\n\r\n" + missing[0] + "\r\n    Cannot open file"))
        << box.toStdString();
    EXPECT_TRUE(box.contains(mPath("bad.tqOutline") + "\r\n    It is neither an XML text")) << box.toStdString();
    // Thirteen failures, ten of them listed: missing0, bad and missing1 to missing8. The remaining
    // three, missing9 to missing11, are only counted, which is why missing10 must not appear
    // below.
    EXPECT_TRUE(box.endsWith("\n... and 3 more.")) << box.toStdString();
    EXPECT_FALSE(box.contains(missing[10])) << "a screenful, then the count";
    // A batch of one keeps the box of that file alone.
    handOver({missing[0]});
    ASSERT_EQ(dialogs->mAsked.size(), 1u);
    EXPECT_TRUE(dialogs->mAsked[0].Text.startsWith("The following Quillmar outline file\r\n" + missing[0]));
}

} // namespace
} // namespace quill::testing
