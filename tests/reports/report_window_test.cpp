// The report window: the display family, the open reports and their saving and closing,
// the Reports menus, the file commands and the recent reports.

#include "framework/ui/display_links.h"
#include "platform/vcl/category_panels.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/list_box.h"
#include "platform/vcl/dialog_controls.h"
#include "reports/report_files.h"
#include "reports/ui/level_lists_form.h"
#include "reports/ui/report_display.h"
#include "reports/ui/report_settings_panel.h"
#include "reports/ui/report_window_texts.h"
#include "tests/reports/report_window_fixture.h"
#include "tests/support/trash.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QDialog>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <sys/stat.h>
#include <QTest>
#include <algorithm>
#include <functional>

namespace quill::testing {
namespace {

using ReportWindowTest = ReportWindowFixture;

// The item of the menu with that caption (the accelerator's "&" not counted).
vcl::TMenuItem* mMenuItem(vcl::TMenuItem* yMenu, const char* yCaption) {
    // Only the item's caption loses its "&", so callers pass the plain text, such as "Close All"
    // or "Open...".
    for (int i = 0; i < yMenu->Count(); ++i)
        if (QString(yMenu->Items(i)->Caption()).remove(QLatin1Char('&')) == QLatin1String(yCaption)) return yMenu->Items(i);
    // The failure is recorded without leaving the function, and the menu itself is returned so
    // that a caller's chained call still has an item to work on.
    ADD_FAILURE() << "no item " << yCaption;
    return yMenu;
}

// Gives the display link of the first tree node, or null for an empty tree. Callers take that node
// to be the report.
TEC_DLink* RootLink(TQOROneReportTree* yTab) {
    vcl::TTreeView* tree = yTab->pTreeView();
    return tree->Items().Count() ? TEC_DLink::mGetDLinkFromTreeNodeC(tree->Items().GetFirstNode()) : nullptr;
}

// ---- the display family

TEST_F(ReportWindowTest, TheTreeIsTheReportNodeWithTheEightBoundProperties) {
    TQOROneReportTree* tab = mOpen(mWriteReport("A", "My Report"));
    ASSERT_TRUE(tab);
    vcl::TTreeView* tree = tab->pTreeView();
    ASSERT_EQ(tree->Items().Count(), 1) << "the report is the single node";
    TEC_DLink* root = RootLink(tab);
    ASSERT_TRUE(root);
    // The node shows the report's own name, "My Report", and not the name of its file, "A".
    EXPECT_EQ(root->mDisplayName(), "My Report");
    // An ASSERT, because the loop below indexes the children up to 7. Their order matters too:
    // child i must belong to entry i of kReportBoundControls.
    ASSERT_EQ(root->mChildCount(), 8);
    for (int i = 0; i < 8; ++i) {
        auto* link = dynamic_cast<TEC_DLink*>(root->mChild(i));
        ASSERT_TRUE(link);
        EXPECT_EQ(link->pdEditControlName(), QString::fromUtf8(kReportBoundControls[i].fControlName));
    }
    // The adopted controls: the form's own, given no property name as their hint.
    EXPECT_EQ(fForm->qMAR_ExcludeInactiveNodesCheckBox->Hint(), "");
    // From here on the values are set on the report and read from the controls, which shows that a
    // change of the data reaches the window without a refresh call.
    tab->pRoot()->pNodeActiveInactiveFilter->set_pValue(true);
    EXPECT_TRUE(fForm->qMAR_ExcludeInactiveNodesCheckBox->Checked());
    tab->pRoot()->pPrefixTextDivider->set_pValue(QStringLiteral(" - "));
    EXPECT_EQ(fForm->qMAR_NumberTextDividerEdit->Text(), " - ");
    tab->pRoot()->pQOReportName->set_pValue(QStringLiteral("Renamed"));
    EXPECT_EQ(root->mDisplayName(), "Renamed");
}

TEST_F(ReportWindowTest, ListChangesAndRollbacksAddNoVisibleNode) {
    TQOROneReportTree* tab = mOpen(mWriteReport("A"));
    ASSERT_TRUE(tab);
    TQOReport::TLevelColorList& colors = *tab->pRoot()->pLevelColorList();
    const int before = colors.Count();
    ASSERT_TRUE(colors.mAddItem());
    EXPECT_EQ(colors.Count(), before + 1);
    EXPECT_EQ(tab->pTreeView()->Items().Count(), 1);
    // A deletion rolled back puts the set back; the tree still shows the report alone.
    try {
        // The exception leaving the lambda is what rolls the transaction back, and the empty catch
        // keeps it from ending the test. The count goes from before + 1 down to before with the
        // deletion, and back to before + 1 with the rollback.
        mInTransaction([&] {
            colors.Delete(0);
            throw Exception(QStringLiteral("undo"));
        });
    } catch (const Exception&) {
    }
    EXPECT_EQ(colors.Count(), before + 1);
    EXPECT_EQ(tab->pTreeView()->Items().Count(), 1);
    EXPECT_EQ(RootLink(tab)->mChildCount(), 8);
}

// ---- saving one report

TEST_F(ReportWindowTest, SavingAsksAndAnswersAsTheTableSays) {
    // One row is one call of mSaveTheKTree. fResult is its return value, which tells the caller
    // whether it may go on; fWritten says whether the file's bytes differ afterwards, and
    // fStillChanged whether the report still counts as changed.
    struct TCase {
        const char* fName;
        bool fChange, fAsk;
        int fAnswer; // 0: no question expected
        bool fResult, fWritten, fStillChanged;
    };
    // The result and the writing are separate matters: No returns true although nothing is
    // written, because the changes are given up. Among these rows only Cancel returns false, and
    // it alone leaves the report changed.
    const TCase cases[] = {
        {"unchanged", false, true, 0, true, false, false},
        {"changed, not asked", true, false, 0, true, true, false},
        {"changed, Yes", true, true, vcl::IDYES, true, true, false},
        {"changed, No reverts", true, true, vcl::IDNO, true, false, false},
        {"changed, Cancel", true, true, vcl::IDCANCEL, false, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.fName);
        // Every case gets a file of its own, named after the case without commas and spaces:
        // "changed, not asked" becomes "changednotasked". The tabs of earlier cases stay open
        // meanwhile.
        const QString primary = mWriteReport(QString::fromUtf8(c.fName).remove(QLatin1Char(',')).remove(' '));
        TQOROneReportTree* tab = mOpen(primary);
        ASSERT_TRUE(tab);
        // The bytes are read before the change and again after the save, so a write is recognised
        // by its content and not by a time stamp.
        const QByteArray before = [&] { QFile f(primary); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        const QString divider = tab->pRoot()->pPrefixTextDivider->pValue();
        if (c.fChange) mChange(tab, QStringLiteral("~"));
        // The log grows over the rounds; without clearing it the size check below would count the
        // questions of earlier cases as well.
        fDialogs->mAsked.clear();
        if (c.fAnswer) fDialogs->mAnswers.push_back(c.fAnswer);
        EXPECT_EQ(tab->mSaveTheKTree(c.fAsk), c.fResult);
        EXPECT_EQ(fDialogs->mAsked.size(), c.fAnswer ? 1u : 0u);
        const QByteArray after = [&] { QFile f(primary); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        EXPECT_EQ(after != before, c.fWritten);
        EXPECT_EQ(tab->pReadyToBeSaved(), c.fStillChanged);
        // Besides not writing, No must bring back the value that was read before the change, while
        // Cancel must leave the "~" in place.
        if (c.fAnswer == vcl::IDNO) {
            EXPECT_EQ(tab->pRoot()->pPrefixTextDivider->pValue(), divider) << "reverted";
        }
        if (c.fAnswer == vcl::IDCANCEL) {
            EXPECT_EQ(tab->pRoot()->pPrefixTextDivider->pValue(), "~");
        }
    }
}

// The report is on the disk when only its view-state file cannot be written (a full disk,
// something else in its place): the save says so and counts as done.
TEST_F(ReportWindowTest, AViewStateThatCannotBeWrittenFailsOnlyItself) {
    const QString primary = mWriteReport("A");
    TQOROneReportTree* tab = mOpen(primary);
    ASSERT_TRUE(tab);
    const QString secondary = tab->pSecondaryFullFileName();
    ASSERT_TRUE(QFile::remove(secondary));
    // A directory now has the name of the view-state file. The new content goes to a file with
    // "Temp" added to the name, and renaming that file onto a directory fails, whatever user runs
    // the test.
    ASSERT_TRUE(QDir().mkdir(secondary));
    mChange(tab, QStringLiteral("~"));
    fDialogs->mAsked.clear();
    mAction("qQORFileSaveAction")->Execute();
    ASSERT_EQ(fDialogs->mAsked.size(), 1u);
    // A warning and not an error, since the report itself was saved; the text names both files and
    // gives the reason for the second one.
    EXPECT_EQ(fDialogs->mAsked[0].Type, vcl::mtWarning);
    EXPECT_EQ(fDialogs->mAsked[0].Text,
              "The report was saved in\n" + primary +
                  "\nbut its display information (expanded and selected nodes, scroll positions) could not be saved in\n" +
                  secondary + "\n\n\"" + secondary + "Temp\" could not be renamed to \"" + secondary + "\".");
    // The changed mark is cleared even though half of the pair failed, because the user's edits
    // are on the disk. The reload below proves that from the file itself.
    EXPECT_FALSE(tab->pReadyToBeSaved());
    auto saved = TQOReport_Load::mXMLQuickLoad(primary, QString(), true);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->pPrefixTextDivider->pValue(), "~");
}

TEST_F(ReportWindowTest, AReadOnlyReportOrAFailedRevertKeepsTheChanges) {
    const QString primary = mWriteReport("A");
    TQOROneReportTree* tab = mOpen(primary);
    ASSERT_TRUE(tab);
    mChange(tab, QStringLiteral("~"));
    // Leaves the owner only the right to read, so the save has to refuse the file.
    QFile::setPermissions(primary, QFile::ReadOwner);
    EXPECT_FALSE(tab->mSaveTheKTree(false));
    // The save was told not to ask, so the single logged entry is the message about the failure.
    // Such a message is shown regardless of the argument.
    ASSERT_EQ(fDialogs->mAsked.size(), 1u);
    EXPECT_TRUE(fDialogs->mAsked[0].Text.endsWith("To save it, use the \"Save as ...\" command."));
    EXPECT_TRUE(tab->pReadyToBeSaved());
    // Gives the right to write back, so that what fails next is the missing file and not the
    // permission.
    QFile::setPermissions(primary, QFile::ReadOwner | QFile::WriteOwner);
    // The files gone: No cannot read them again; the edited report stays, changed.
    QFile::remove(primary);
    fDialogs->mAsked.clear();
    fDialogs->mAnswers = {vcl::IDNO};
    // False although the answer was No: the changes could not be given up, so a caller that wants
    // to close must stop here as well.
    EXPECT_FALSE(tab->mSaveTheKTree(true));
    // The first entry is the question that took the No, the second the message that reading the
    // file failed.
    ASSERT_EQ(fDialogs->mAsked.size(), 2u);
    EXPECT_TRUE(fDialogs->mAsked[1].Text.endsWith("could not be read again; your changes are kept."));
    EXPECT_EQ(tab->pRoot()->pPrefixTextDivider->pValue(), "~");
    EXPECT_TRUE(tab->pReadyToBeSaved());
}

TEST_F(ReportWindowTest, ANewReportIsSavedThroughSaveAs) {
    mAction("qQORFileNewAction")->Execute();
    TQOROneReportTree* tab = mTabs().pActiveTab();
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->pTabSheet()->Caption(), "Report1");
    // A new report takes its number both as its tab caption and as its report name.
    EXPECT_EQ(tab->pRoot()->pQOReportName->pValue(), "Report1");
    EXPECT_TRUE(tab->pForceSaveAs());
    // Save is available for a new report although the test has not edited it, as it has no file of
    // its own yet.
    EXPECT_TRUE(mAction("qQORFileSaveAction")->Enabled());
    // Save runs Save As; the dialog cancelled saves nothing.
    fDialogs->mFiles = {QString()};
    mAction("qQORFileSaveAction")->Execute();
    EXPECT_FALSE(QFileInfo::exists(mPath("Report1.tqReport")));
    // A cancelled dialog leaves the report as it was, so the next Save offers Save As again.
    EXPECT_TRUE(tab->pForceSaveAs());
    const QString chosen = mPath("Mine.tqReportEx"); // the twin stands for its primary
    fDialogs->mFiles = {chosen};
    mAction("qQORFileSaveAction")->Execute();
    // The chosen "Mine.tqReportEx" is turned into the pair "Mine.tqReport" and "Mine.tqReportEx";
    // no file with a doubled extension is expected.
    EXPECT_TRUE(QFileInfo::exists(mPath("Mine.tqReport")));
    EXPECT_TRUE(QFileInfo::exists(mPath("Mine.tqReportEx")));
    EXPECT_FALSE(tab->pForceSaveAs());
    EXPECT_FALSE(tab->pReadyToBeSaved());
    EXPECT_EQ(tab->pTabSheet()->Caption(), "Mine");
    // With an empty name mPath gives the folder with its trailing slash, which is the form in
    // which the window remembers the last save folder.
    EXPECT_EQ(fForm->pLastUsedReportSavePath(), mPath(QString()));
}

// ---- closing

TEST_F(ReportWindowTest, TheCloseQueryAsksOnceAndNoRevertsTheReport) {
    TQOROneReportTree* a = mOpen(mWriteReport("A"));
    TQOROneReportTree* b = mOpen(mWriteReport("B"));
    ASSERT_TRUE(a && b);
    const QString divider = a->pRoot()->pPrefixTextDivider->pValue();
    mChange(a, QStringLiteral("~"));
    fDialogs->mAnswers = {vcl::IDNO};
    // Starts with the value opposite to the expected one, so the check below fails if the query
    // leaves it untouched. The Cancel test starts it as true for the same reason.
    bool canClose = false;
    fForm->FormCloseQuery(nullptr, canClose);
    EXPECT_TRUE(canClose);
    // Two reports are open but only A was changed, so B brings no question.
    EXPECT_EQ(fDialogs->mAsked.size(), 1u);
    ASSERT_EQ(mTabs().Count(), 2);
    // Read through the list and not through the pointer a, so the check does not depend on the
    // revert keeping the same tab object.
    EXPECT_EQ(mTabs().Items(0)->pRoot()->pPrefixTextDivider->pValue(), divider);
}

TEST_F(ReportWindowTest, CancelOnTheSecondOfThreeStopsTheClose) {
    TQOROneReportTree* tabs[3];
    for (int i = 0; i < 3; ++i) {
        tabs[i] = mOpen(mWriteReport(QStringLiteral("R%1").arg(i)));
        ASSERT_TRUE(tabs[i]);
        mChange(tabs[i], QStringLiteral("~"));
    }
    // The answers are used in the order of the tabs: R0 takes the Yes and is saved, R1 takes the
    // Cancel and ends the query, and R2 is not reached.
    fDialogs->mAnswers = {vcl::IDYES, vcl::IDCANCEL};
    bool canClose = true;
    fForm->FormCloseQuery(nullptr, canClose);
    EXPECT_FALSE(canClose);
    EXPECT_EQ(fDialogs->mAsked.size(), 2u) << "the third is not asked";
    // The save made before the Cancel is not undone; stopping the close affects only the reports
    // that come after it.
    EXPECT_FALSE(tabs[0]->pReadyToBeSaved());
    EXPECT_TRUE(tabs[1]->pReadyToBeSaved());
    EXPECT_TRUE(tabs[2]->pReadyToBeSaved());
}

// Two reports never saved, the first active, answered No then Yes: the first is dropped,
// the second saved through Save As, also though the drop left no tab active.
TEST_F(ReportWindowTest, TwoNewReportsAnsweredNoThenYesDropOneAndSaveTheOther) {
    // Both ways of closing share the same questions but differ in what they leave: closing the
    // window keeps the saved report's tab open, so one tab remains, while Close All removes it
    // too, so none does.
    const struct {
        const char* fHow;
        std::function<void()> fClose;
        int fTabsAfter;
    } cases[] = {
        {"the window closed by Escape",
         [&] {
             // The script has to exist before the window is shown, because mEditTheReports returns
             // only once the window has closed. The step runs in between, while the window is
             // open, and sends it the Escape.
             vcl::TModalScript script;
             script.mWindowSteps.push_back([](vcl::TMainForm& yForm) { QTest::keyClick(static_cast<QWidget*>(yForm.Window()), Qt::Key_Escape); });
             fForm->mEditTheReports(nullptr);
             EXPECT_FALSE(fForm->pIsShowing());
         },
         1},
        {"File > Close All", [&] { mMenuItem(fForm->qFileMenu, "Close All")->Action()->trigger(); }, 0},
    };
    // Only two new reports open, the first active; the second returned.
    const auto twoNewReports = [&] {
        // The active tab is cleared before the tabs are deleted, so that none is deleted while it
        // is the active one. This also removes what the earlier round left open.
        mTabs().set_pActiveTab(nullptr);
        while (mTabs().Count() > 0) mTabs().Delete(0);
        mAction("qQORFileNewAction")->Execute();
        TQOROneReportTree* first = mTabs().pActiveTab();
        mAction("qQORFileNewAction")->Execute();
        TQOROneReportTree* second = mTabs().pActiveTab();
        // Creating a report activates it, so the second would be active here. Going back to the
        // first makes the No drop the very tab that is active, which is the case this test is
        // about.
        mTabs().set_pActiveTab(first);
        return second;
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fHow);
        twoNewReports();
        // The number makes the name new in each round; with the same name the second round would
        // meet the file that the first one saved.
        const QString kept = mPath(QStringLiteral("Kept%1.tqReport").arg(++round));
        fDialogs->mAsked.clear();
        fDialogs->mAnswers = {vcl::IDNO, vcl::IDYES};
        fDialogs->mFiles = {kept};
        c.fClose();
        EXPECT_EQ(fDialogs->mAsked.size(), 2u);
        // The dialog service hands out the queued file names, so an empty queue means that the one
        // for Save As was taken.
        EXPECT_TRUE(fDialogs->mFiles.empty()) << "Save As was offered";
        EXPECT_TRUE(QFileInfo::exists(kept));
        EXPECT_EQ(mTabs().Count(), c.fTabsAfter);
        // After the window's close this looks at the one tab that is left, which must be bound to
        // the chosen file. After Close All the list is empty and the loop does nothing.
        for (int i = 0; i < mTabs().Count(); ++i) EXPECT_EQ(mTabs().Items(i)->pPrimaryFullFileName(), kept);
    }
    // Save As cancelled: the close stops, and the report left unsaved is the one shown.
    TQOROneReportTree* second = twoNewReports();
    fDialogs->mAnswers = {vcl::IDNO, vcl::IDYES};
    fDialogs->mFiles = {QString()};
    // No drops the first report before the cancelled dialog stops the rest, so one tab remains. It
    // has to become the active one, or the window would show no report although one is open.
    mMenuItem(fForm->qFileMenu, "Close All")->Action()->trigger();
    ASSERT_EQ(mTabs().Count(), 1);
    EXPECT_EQ(mTabs().pActiveTab(), second);
    EXPECT_TRUE(fForm->qQOReportsMainPageControl->Visible());
}

TEST_F(ReportWindowTest, ANewReportAnsweredNoLeavesNoTab) {
    TQOROneReportTree* a = mOpen(mWriteReport("A"));
    ASSERT_TRUE(a);
    mAction("qQORFileNewAction")->Execute();
    ASSERT_EQ(mTabs().Count(), 2);
    // Close All asks for the new one; No drops it and its tab.
    fDialogs->mAnswers = {vcl::IDNO};
    bool canClose = false;
    fForm->FormCloseQuery(nullptr, canClose);
    EXPECT_TRUE(canClose);
    ASSERT_EQ(mTabs().Count(), 1);
    // Compared by pointer: the tab left over is the one opened from the file, and not a newly made
    // one.
    EXPECT_EQ(mTabs().Items(0), a);
    // The same through Close on the active new tab.
    mAction("qQORFileNewAction")->Execute();
    fDialogs->mAnswers = {vcl::IDNO};
    // Here the new tab is dropped while it is active, so the window has to choose another active
    // tab, and A is the only one left.
    mAction("qQORFileCloseAction")->Execute();
    ASSERT_EQ(mTabs().Count(), 1);
    EXPECT_EQ(mTabs().pActiveTab(), a);
}

TEST_F(ReportWindowTest, ClosingTheLastTabDisablesTheCommands) {
    mOpen(mWriteReport("A"));
    EXPECT_TRUE(mAction("qQORFileCloseAction")->Enabled());
    mAction("qQORFileCloseAction")->Execute();
    EXPECT_EQ(mTabs().Count(), 0);
    EXPECT_EQ(mTabs().pActiveTab(), nullptr);
    // These commands work on an open report, so with no tab each of them must be disabled.
    for (const char* name : {"qQORFileSaveAction", "qQORFileSaveAs", "qQORFileSaveCopyAs", "qQORFileSaveAllAction",
                             "qQORFileRename", "qQORFileDeleteFromDiskAction", "qQORFileCloseAction",
                             "qQORFileCloseAllAction", "qQORFileCloseAllButActiveDocumentAction"})
        EXPECT_FALSE(mAction(name)->Enabled()) << name;
    // The page control is hidden as well, so that no empty frame is shown in place of the reports.
    EXPECT_FALSE(fForm->qQOReportsMainPageControl->Visible());
    EXPECT_EQ(fMain->fIni.pReportHistoryList->Count(), 1) << "a closed report is a recent one";
}

TEST_F(ReportWindowTest, SaveAllIsForTheOtherReports) {
    TQOROneReportTree* a = mOpen(mWriteReport("A"));
    TQOROneReportTree* b = mOpen(mWriteReport("B"));
    mChange(b, QStringLiteral("~"));
    EXPECT_TRUE(mAction("qQORFileSaveAction")->Enabled());
    // B was opened last and is the active tab, and it alone is changed. Save is therefore enabled,
    // while Save All finds no other changed report and stays disabled.
    EXPECT_FALSE(mAction("qQORFileSaveAllAction")->Enabled());
    // Only the active tab differs now, yet both states swap: A has nothing to save, and the
    // changed B has become one of the others.
    mTabs().set_pActiveTab(a);
    EXPECT_FALSE(mAction("qQORFileSaveAction")->Enabled());
    EXPECT_TRUE(mAction("qQORFileSaveAllAction")->Enabled());
}

// An open category panel shows every control it holds whole, with the settings of a
// report filled in.
TEST_F(ReportWindowTest, EveryControlOfAnOpenPanelFitsInIt) {
    mOpen(mWriteReport("A"));
    for (vcl::TCategoryPanel* panel :
         {fForm->qGeneralReportInformationCategoryPanel, fForm->qGeneralParametersCategoryPanel,
          fForm->qReportNodeParametersCategoryPanel, fForm->qNodeLayoutAndColorStyleModeCategoryPanel,
          fForm->qOutlineNodeLevelFormattingCategoryPanel, fForm->qFieldOptionsCategoryPanel}) {
        SCOPED_TRACE(panel->Caption().toStdString());
        // The panel must be open before it is measured, since a collapsed one does not have its
        // full height.
        panel->set_Collapsed(false);
        // The header belongs to the panel's height but not to the area where the controls stand,
        // so it is taken off before their lower edges are compared with it.
        const int client = panel->Height() - panel->CaptionHeight();
        // Without this an empty panel would pass, because the loop would have nothing to check.
        ASSERT_GT(panel->ControlCount(), 0);
        for (int i = 0; i < panel->ControlCount(); ++i) {
            const vcl::TControl* c = panel->Controls(i);
            EXPECT_LE(c->Top() + c->Height(), client) << c->Name().toStdString();
        }
    }
}

// ---- the Reports menus

TEST_F(ReportWindowTest, MenuCaptionsAreCutWithoutSplittingACharacter) {
    // Without a report name the caption is the file name alone, with neither the folder nor the
    // extension, and the colon is left out too.
    EXPECT_EQ(ReportMenuCaption("/x/A.tqReport", "", 50), "A");
    EXPECT_EQ(ReportMenuCaption("/x/A.tqReport", "Name", 50), "A:  Name");
    const QString name(60, QLatin1Char('n'));
    // The limit counts the report name and the " ..." but not the "A:  " in front. Of 60
    // characters with a limit of 50, 46 are kept and the four of " ..." fill it up. With a limit
    // of 70 nothing is cut.
    EXPECT_EQ(ReportMenuCaption("/x/A.tqReport", name, 50), "A:  " + name.left(46) + " ...");
    EXPECT_EQ(ReportMenuCaption("/x/A.tqReport", name, 70), "A:  " + name.left(60));
    // The emoji takes two UTF-16 units, at 45 and 46, so the text has 45 + 2 + 4 = 51 units and is
    // over the limit of 50. A cut after 46 units would keep half of the emoji; the cut therefore
    // moves back to 45.
    const QString emoji = QString(45, QLatin1Char('e')) + QString::fromUtf8("\U0001F600") + "tail";
    EXPECT_EQ(ReportMenuCaption("/x/A.tqReport", emoji, 50), "A:  " + emoji.left(45) + " ...");
}

TEST_F(ReportWindowTest, BothMenusFollowTheTabsAndTheirOrder) {
    for (const char* name : {"A", "B", "C"}) mOpen(mWriteReport(QString::fromUtf8(name), QStringLiteral("R & D")));
    vcl::TMenuItem* main = fMain->fMenu.Items();
    // The three commands of the main window, one separator and the three reports, which puts A, B
    // and C at indexes 4, 5 and 6.
    ASSERT_EQ(main->Count(), 3 + 1 + 3);
    EXPECT_TRUE(main->Items(3)->IsLine());
    // A single "&" in a menu caption marks the accelerator letter and is not drawn, so the one in
    // "R & D" has to be doubled.
    EXPECT_EQ(main->Items(4)->Caption(), "A:  R && D") << "an ampersand shows as it is";
    // C was opened last and is the active report, hence the check mark on its item.
    EXPECT_TRUE(main->Items(6)->Checked());
    vcl::TMenuItem* own = fForm->qReportsMenu;
    // The window's own menu has two items and a separator before the reports, so there they start
    // at index 3 and C is at 5. The hint carries the full path, which the caption leaves out.
    ASSERT_EQ(own->Count(), 2 + 1 + 3);
    EXPECT_EQ(own->Items(5)->Hint(), mPath("C.tqReport"));
    // Dragging the third tab onto the first makes it the first item of both menus.
    mTabs().Move(2, 0);
    mTabs().mUpdateTheMainMenuReports();
    fForm->mRefreshReportMainMenuSubMenuItems();
    EXPECT_TRUE(main->Items(4)->Caption().startsWith("C"));
    EXPECT_TRUE(own->Items(3)->Caption().startsWith("C"));
    EXPECT_EQ(fForm->qQOReportsMainPageControl->Pages(0), mTabs().Items(0)->pTabSheet());
    // An item holds its tab: choosing it activates that tab.
    main->Items(5)->Action()->trigger();
    EXPECT_EQ(mTabs().pActiveTab(), mTabs().Items(1));
    own->Items(3)->Action()->trigger();
    EXPECT_EQ(mTabs().pActiveTab(), mTabs().Items(0));
    // Going back from the first tab wraps round to the last one, index 2, and going forward from
    // there wraps to index 0 again.
    mAction("qSelectPreviousReportAction")->Execute();
    EXPECT_EQ(mTabs().pActiveTab(), mTabs().Items(2));
    mAction("qSelectNextReportAction")->Execute();
    EXPECT_EQ(mTabs().pActiveTab(), mTabs().Items(0));
}

// ---- file commands

TEST_F(ReportWindowTest, NewNumbersPastFilesAndUnsavedNewReports) {
    // An empty file is enough to take the number 1, as only its name counts. The first new report
    // becomes Report2; that one is not on the disk but is open in a tab, so the next becomes
    // Report3.
    QFile(mPath("Report1.tqReport")).open(QIODevice::WriteOnly);
    mAction("qQORFileNewAction")->Execute();
    mAction("qQORFileNewAction")->Execute();
    ASSERT_EQ(mTabs().Count(), 2);
    EXPECT_EQ(mTabs().Items(0)->pPrimaryFullFileName(), mPath("Report2.tqReport"));
    EXPECT_EQ(mTabs().Items(1)->pPrimaryFullFileName(), mPath("Report3.tqReport"));
    EXPECT_EQ(mTabs().Items(1)->pSecondaryFullFileName(), mPath("Report3.tqReportEx"));
}

TEST_F(ReportWindowTest, OpeningOpensOnceAndDamagedPairsOpenNothing) {
    const QString primary = mWriteReport("A");
    TQOROneReportTree* tab = mOpen(primary);
    // Puts the open report into the history by hand, so that the next opening has an entry to
    // remove.
    fForm->mAddReportToHistoryListAsNecessary(primary, mSecondary(primary));
    // The path goes through "Reports/.." and is spelled differently, but it leads to the same
    // file. The paths have to be compared in a normalised form, or the report would get a second
    // tab.
    EXPECT_EQ(mOpen(QDir(fDir.path()).filePath("Reports/../Reports/A.tqReport")), tab);
    EXPECT_EQ(mTabs().Count(), 1);
    EXPECT_EQ(fMain->fIni.pReportHistoryList->Count(), 0) << "an opened report leaves the history";
    const QString damaged = mPath("Damaged.tqReport");
    {
        QFile f(damaged);
        f.open(QIODevice::WriteOnly);
        f.write("not a report");
    }
    fForm->mAddReportToHistoryListAsNecessary(damaged, mSecondary(damaged));
    fDialogs->mAsked.clear();
    fDialogs->mFiles = {damaged};
    mMenuItem(fForm->qFileMenu, "Open...")->Action()->trigger();
    EXPECT_EQ(mTabs().Count(), 1);
    ASSERT_EQ(fDialogs->mAsked.size(), 1u);
    // The message names the report by its path without the extension and then gives the reason the
    // loader found.
    EXPECT_EQ(fDialogs->mAsked[0].Text, "The following report\r\n" + mPath("Damaged") +
                                            "\r\ncould not be opened.\r\n\r\nIt is neither an XML text nor a "
                                            "compressed document.");
    // The damaged report was put into the history before; a failed opening takes it out too, so
    // the menu does not go on offering it.
    EXPECT_EQ(fMain->fIni.pReportHistoryList->Count(), 0);
    fForm->mOpenAReportFile(mPath("Missing.tqReport"), mPath("Missing.tqReportEx"));
    EXPECT_EQ(fDialogs->mAsked.size(), 1u) << "a missing file does nothing";
    // A named pipe under a report's name is said to be one, at once: nothing waits for a writer.
    const QString pipe = mPath("Pipe.tqReport");
    // Opening a pipe for reading normally blocks until somebody opens it for writing, so the
    // loader has to look at the kind of file before it opens it. Otherwise this test would hang
    // instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    fDialogs->mFiles = {pipe};
    mMenuItem(fForm->qFileMenu, "Open...")->Action()->trigger();
    EXPECT_EQ(mTabs().Count(), 1);
    ASSERT_EQ(fDialogs->mAsked.size(), 2u);
    EXPECT_EQ(fDialogs->mAsked[1].Text, "The following report\r\n" + mPath("Pipe") + "\r\ncould not be opened.\r\n\r\n\"" +
                                            pipe + "\" is not a regular file but a named pipe.");
}

TEST_F(ReportWindowTest, SaveAsCopyAndRenameMoveTheRightFiles) {
    TQOROneReportTree* tab = mOpen(mWriteReport("A"));
    TQOROneReportTree* other = mOpen(mWriteReport("Other"));
    // Opening "Other" made it the active tab, and the file commands act on the active one.
    mTabs().set_pActiveTab(tab);
    // Onto another tab's file: refused.
    fDialogs->mFiles = {mPath("Other.tqReport")};
    mAction("qQORFileSaveAs")->Execute();
    EXPECT_FALSE(fForm->pSaveAsWasAccepted());
    EXPECT_TRUE(fDialogs->mAsked.back().Text.endsWith("is open in another tab."));
    // A refused Save As must not change the tab's binding, so the report still belongs to its old
    // file.
    EXPECT_EQ(tab->pPrimaryFullFileName(), mPath("A.tqReport"));
    // A copy: the tab stays bound to its pair, still changed, with its GUID.
    mChange(tab, QStringLiteral("~"));
    const QUuid guid = tab->pRoot()->pGuid();
    fDialogs->mFiles = {mPath("C.tqReport")};
    mAction("qQORFileSaveCopyAs")->Execute();
    EXPECT_TRUE(fForm->pSaveAsWasAccepted());
    EXPECT_TRUE(QFileInfo::exists(mPath("C.tqReport")));
    EXPECT_EQ(tab->pPrimaryFullFileName(), mPath("A.tqReport"));
    // The edits went into the copy only. The tab's own file lacks them, so the report has to stay
    // marked as changed.
    EXPECT_TRUE(tab->pReadyToBeSaved());
    EXPECT_EQ(tab->pRoot()->pGuid(), guid);
    // The copy is not opened in a tab; it goes to the top of the recent reports, where the user
    // can find it.
    EXPECT_EQ(fMain->fIni.pReportHistoryList->GetpItem(0)->pRHIPrimaryFile()->pValue(), mPath("C.tqReport"));
    // Rename onto itself keeps the files; onto B leaves only B.
    fDialogs->mFiles = {mPath("A.tqReport")};
    // A rename saves under the new name and then deletes the old files. When both names are the
    // same, that deletion would remove the files just saved, so it has to be left out.
    mAction("qQORFileRename")->Execute();
    EXPECT_TRUE(fForm->pSaveAsWasAccepted());
    EXPECT_TRUE(QFileInfo::exists(mPath("A.tqReport")));
    EXPECT_TRUE(QFileInfo::exists(mPath("A.tqReportEx")));
    fDialogs->mFiles = {mPath("B.tqReport")};
    mAction("qQORFileRename")->Execute();
    // Both files of the old pair must go; a view-state file left behind would belong to no report.
    EXPECT_FALSE(QFileInfo::exists(mPath("A.tqReport")));
    EXPECT_FALSE(QFileInfo::exists(mPath("A.tqReportEx")));
    EXPECT_TRUE(QFileInfo::exists(mPath("B.tqReport")));
    EXPECT_EQ(tab->pTabSheet()->Caption(), "B");
    EXPECT_NE(other, tab);
    // An old file that cannot be deleted (here a folder has taken its name) is said so.
    ASSERT_TRUE(QFile::remove(mPath("B.tqReportEx")));
    // The folder is given a content, "kept", because even a call that removes empty directories
    // cannot delete it then.
    ASSERT_TRUE(QDir(fDir.path()).mkpath(QStringLiteral("Reports/B.tqReportEx/kept")));
    fDialogs->mAsked.clear();
    fDialogs->mFiles = {mPath("D.tqReport")};
    mAction("qQORFileRename")->Execute();
    // The rename counts as accepted, since the report is saved under its new name. The old primary
    // file is deleted all the same, and only the one that stayed is named in the message.
    EXPECT_TRUE(fForm->pSaveAsWasAccepted());
    EXPECT_FALSE(QFileInfo::exists(mPath("B.tqReport")));
    ASSERT_EQ(fDialogs->mAsked.size(), 1u);
    EXPECT_EQ(fDialogs->mAsked[0].Type, vcl::mtError);
    EXPECT_TRUE(fDialogs->mAsked[0].Text.startsWith("The report was renamed, but \"" + mPath("B.tqReportEx") +
                                                    "\" could not be deleted.\n\n"));
}


// A name with a dot gets the extension and its own secondary file; typing an existing
// report's name without it asks about that report's file, and No writes nothing.
TEST_F(ReportWindowTest, ASaveNameWithADotGetsTheExtensionAndAnExistingOneIsAskedAbout) {
    TQOROneReportTree* tab = mOpen(mWriteReport("A"));
    fDialogs->mFiles = {mPath("Report v1.5")};
    mAction("qQORFileSaveAs")->Execute();
    EXPECT_TRUE(fForm->pSaveAsWasAccepted());
    // The ".5" is part of the name and not an extension, so ".tqReport" is added behind it.
    // Replacing the text after the last dot would give "Report v1.tqReport".
    EXPECT_EQ(tab->pPrimaryFullFileName(), mPath("Report v1.5.tqReport"));
    EXPECT_EQ(tab->pSecondaryFullFileName(), mPath("Report v1.5.tqReportEx"));
    EXPECT_EQ(tab->pTabSheet()->Caption(), "Report v1.5");
    EXPECT_TRUE(QFileInfo::exists(mPath("Report v1.5.tqReport")));
    EXPECT_TRUE(QFileInfo::exists(mPath("Report v1.5.tqReportEx")));

    // The file on the disk is "MLA 8.1.tqReport", while the name given to the dialog below is "MLA
    // 8.1". The check for an existing file must therefore come after the extension has been added.
    const QString existing = mWriteReport("MLA 8.1");
    const QByteArray before = [&] {
        QFile f(existing);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Makes the open report differ from the existing file, so that a replacement in spite of the
    // No would show in the bytes.
    mChange(tab, QStringLiteral("~"));
    fDialogs->mAsked.clear();
    fDialogs->mFiles = {mPath("MLA 8.1")};
    fDialogs->mAnswers = {vcl::IDNO};
    mAction("qQORFileSaveCopyAs")->Execute();
    EXPECT_FALSE(fForm->pSaveAsWasAccepted());
    ASSERT_EQ(fDialogs->mAsked.size(), 1u);
    EXPECT_EQ(fDialogs->mAsked[0].Text, existing + " already exists.\nDo you want to replace it?");
    QFile after(existing);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

TEST_F(ReportWindowTest, DeleteFromDiskKeepsTheReportWhenCancelledOrWhenTheTrashRefuses) {
    // Takes the place of the system's trash for the duration of the test: sTaken lists what was
    // handed over, and sFull makes it refuse.
    TTestTrash trash;
    const QString primary = mWriteReport("A");
    TQOROneReportTree* tab = mOpen(primary);
    mChange(tab, QStringLiteral("~"));
    // The Yes confirms the deletion, and the Cancel answers the second question, which comes
    // because the report is changed. Nothing may have been moved by then, so the questions must
    // come before the first file is touched.
    fDialogs->mAnswers = {vcl::IDYES, vcl::IDCANCEL};
    mAction("qQORFileDeleteFromDiskAction")->Execute();
    EXPECT_EQ(mTabs().Count(), 1);
    EXPECT_TRUE(tab->pReadyToBeSaved());
    EXPECT_TRUE(QFileInfo::exists(primary));
    EXPECT_TRUE(QFileInfo::exists(mSecondary(primary)));
    EXPECT_TRUE(trash.sTaken.empty());
    // The trash refuses: said so, the report and its files stay.
    trash.sFull = true;
    fDialogs->mAsked.clear();
    fDialogs->mAnswers = {vcl::IDYES, vcl::IDNO};
    mAction("qQORFileDeleteFromDiskAction")->Execute();
    ASSERT_EQ(mTabs().Count(), 1);
    // Two questions as before, and then the error as the third entry.
    ASSERT_EQ(fDialogs->mAsked.size(), 3u);
    EXPECT_EQ(fDialogs->mAsked[2].Type, vcl::mtError);
    // The secondary file is named because it is the first to be moved. When it is refused, the
    // primary is not tried and stays where it is.
    EXPECT_EQ(fDialogs->mAsked[2].Text,
              "\"" + mSecondary(primary) + "\" could not be moved to the trash.  The report stays open.");
    EXPECT_TRUE(QFileInfo::exists(primary));
    // It takes them: the report closes without asking again, both files gone.
    trash.sFull = false;
    fDialogs->mAsked.clear();
    fDialogs->mAnswers = {vcl::IDYES};
    mAction("qQORFileDeleteFromDiskAction")->Execute();
    EXPECT_EQ(mTabs().Count(), 0);
    EXPECT_EQ(fDialogs->mAsked.size(), 1u);
    // The order of the moves is part of the check: the view state first and the report last, so a
    // failure in between leaves the report itself on the disk.
    EXPECT_EQ(trash.sTaken, (std::vector<QString>{mSecondary(primary), primary}));
}

TEST_F(ReportWindowTest, TheHistoryKeepsThirtyAndItsMenuTellsMissingFiles) {
    for (int i = 0; i < 31; ++i)
        fForm->mAddReportToHistoryListAsNecessary(mPath(QStringLiteral("H%1.tqReport").arg(i)), QString());
    TKTreeIni::TReportHistoryList& history = *fMain->fIni.pReportHistoryList();
    // H0 to H30 are 31 reports. The newest stands at index 0, so H30 is the first entry and the
    // oldest, H0, has dropped out.
    ASSERT_EQ(history.Count(), 30);
    EXPECT_EQ(history.GetpItem(0)->pRHIPrimaryFile()->pValue(), mPath("H30.tqReport"));
    history.mClear();
    const QString present = mWriteReport("Present");
    fForm->mAddReportToHistoryListAsNecessary(present, mSecondary(present));
    // Added last, so the missing file is item 0 of the menu and the present one item 1.
    fForm->mAddReportToHistoryListAsNecessary(mPath("Gone.tqReport"), QString());
    fForm->mRebuildRecentReportFilesMenuItems();
    vcl::TMenuItem* menu = fForm->qHistoryListRecentReportsMenuItem;
    // The two recent reports and three further items. An entry whose file is gone is shown but
    // disabled.
    ASSERT_EQ(menu->Count(), 5);
    EXPECT_FALSE(menu->Items(0)->Enabled());
    EXPECT_TRUE(menu->Items(1)->Enabled());
    EXPECT_TRUE(menu->Items(3)->Enabled()) << "one entry is missing";
    // Removes the entries whose files are missing, which leaves only "Present" in the list. The
    // menu is not rebuilt by this and still has its old items.
    menu->Items(3)->Action()->trigger();
    EXPECT_EQ(history.Count(), 1);
    // Item 1 still points at the second entry of a list that now has one, so the handler has to
    // check its index against the list before using it.
    menu->Items(1)->Action()->trigger(); // the menu is older than the list: nothing opens
    fForm->mRebuildRecentReportFilesMenuItems();
    // After the rebuild "Present" is item 0, and now it opens.
    menu->Items(0)->Action()->trigger();
    EXPECT_EQ(mTabs().Count(), 1);
}

// ---- showing

// The hints the status bars show as the mouse moves: none of a property name over the
// bound controls, and none of the report window left for the main window once it closed.
TEST_F(ReportWindowTest, StatusBarHintsOfTheBoundControlsAndAfterTheWindowCloses) {
    // Plays the main window's status bar. Its text starts as "before", so the empty text expected
    // at the end can only come from a call of mHint.
    struct TMainBar {
        QString fText = QStringLiteral("before");
        void mHint(TObject*) { fText = vcl::ApplicationHint(); }
    } main;
    vcl::SetApplicationOnHint(Method<&TMainBar::mHint>(&main));
    mOpen(mWriteReport("A"));
    vcl::TControl* const bound[] = {fForm->qMAR_NodeScopeComboBox,           fForm->qMAR_ExcludeInactiveNodesCheckBox,
                                    fForm->qMAR_NodeAndOrFieldExportComboBox, fForm->qMAR_TitleModeComboBox,
                                    fForm->qBulletsAndNumberingComboBox,     fForm->qMAR_NumberTextDividerEdit,
                                    fForm->qMAR_NodeBlankLineAboveCheckBox,  fForm->qMAR_NodeBlankLineBelowCheckBox};
    QWidget* under = nullptr;
    const auto hover = [&](QWidget* yWidget) { // what Qt sends as the mouse moves onto a widget
        // The widget left behind gets its leave event before the next one is entered, in the order
        // in which Qt sends them. The pointer under remembers it from one call to the next.
        if (under) {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(under, &leave);
        }
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), yWidget->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(under = yWidget, &enter);
    };
    vcl::TModalScript script;
    script.mWindowSteps.push_back([&](vcl::TMainForm& yForm) {
        for (vcl::TControl* control : bound) {
            hover(control->Widget());
            EXPECT_EQ(fForm->qStatusBar->SimpleText(), "") << control->Name().toStdString();
        }
        // Shows that the simulated mouse does bring hints to the status bar; without it the empty
        // texts above would prove nothing.
        hover(fForm->qReportSettings->qExampleZoomTrackBar()->Widget());
        EXPECT_FALSE(fForm->qStatusBar->SimpleText().isEmpty()) << "the slider has a hint";
        QTest::keyClick(static_cast<QWidget*>(yForm.Window()), Qt::Key_Escape);
    });
    fForm->mEditTheReports(nullptr);
    EXPECT_FALSE(fForm->pIsShowing());
    EXPECT_EQ(main.fText, "") << "the main window's bar keeps no report hint";
    // The report window uses the application's hint handler while it is open, and has to give back
    // the one it found.
    EXPECT_EQ(vcl::ApplicationOnHint(), Method<&TMainBar::mHint>(&main));
    // The handler points to a local object, so it must be removed before that object goes out of
    // scope.
    vcl::SetApplicationOnHint({});
}

TEST_F(ReportWindowTest, ShownModallyEscapeClosesAfterTheCloseQuery) {
    mOpen(mWriteReport("A"));
    vcl::TModalScript script;
    bool shown = false;
    script.mWindowSteps.push_back([&](vcl::TMainForm& yForm) {
        // Recorded inside the step, because the window is no longer shown when mEditTheReports
        // returns.
        shown = yForm.mIsShown() && fForm->pIsShowing();
        yForm.Close();
    });
    fForm->mEditTheReports(nullptr);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(fForm->pIsShowing());
    // A window that is closed without a choice ends with the cancel result.
    EXPECT_EQ(fForm->ModalResult(), vcl::mrCancel);
}

// By keyboard alone: Alt and each menu's letter open it, and Tab reaches the six section
// headers, which Return opens and closes.
TEST_F(ReportWindowTest, MenusOpenByTheirLettersAndTabReachesEverySectionHeader) {
    mOpen(mWriteReport("A"));
    vcl::TModalScript script;
    script.mWindowSteps.push_back([&](vcl::TMainForm& yForm) {
        yForm.Window()->activateWindow();
        // Key presses and focus changes work reliably only in the active window, and activation
        // may take a moment on some platforms.
        ASSERT_TRUE(QTest::qWaitForWindowActive(yForm.Window()));
        // Keys go to the widget that has the focus, as from a real keyboard, or to the window when
        // no widget has it.
        const auto focused = [&] { return QApplication::focusWidget() ? QApplication::focusWidget() : yForm.Window(); };
        const std::pair<Qt::Key, const char*> menus[] = {{Qt::Key_F, "&File"},   {Qt::Key_R, "&Reports"},
                                                         {Qt::Key_L, "&Levels"}, {Qt::Key_O, "F&onts"},
                                                         {Qt::Key_E, "&Export"}, {Qt::Key_P, "O&ptions"}};
        for (const auto& [key, title] : menus) {
            QTest::keyClick(focused(), key, Qt::AltModifier);
            // The popup may appear only after some events have been handled, so the test waits for
            // it. The title check then shows that the letter opened its own menu and not another
            // one.
            ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            EXPECT_EQ(menu ? menu->title() : QString(), title);
            // The first Escape closes only the popup and leaves the focus on the menu bar; the
            // second leaves the bar. Neither may reach the window, where Escape means closing it.
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            EXPECT_TRUE(qobject_cast<QMenuBar*>(focused())) << title;
            QTest::keyClick(focused(), Qt::Key_Escape); // the bar gives the keys back, the window stays
            ASSERT_TRUE(yForm.Window()->isVisible());
            ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
        }
        const vcl::TCategoryPanel* panels[] = {
            fForm->qGeneralReportInformationCategoryPanel,   fForm->qGeneralParametersCategoryPanel,
            fForm->qReportNodeParametersCategoryPanel,       fForm->qNodeLayoutAndColorStyleModeCategoryPanel,
            fForm->qOutlineNodeLevelFormattingCategoryPanel, fForm->qFieldOptionsCategoryPanel};
        std::vector<const vcl::TCategoryPanel*> reached;
        // The limit of 40 steps ends the loop when a header cannot be reached, so the test fails
        // on the count below instead of running for ever.
        for (int i = 0; i < 40 && reached.size() < std::size(panels); ++i) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            // A header is recognised by its parent, the widget of its panel. The search in reached
            // keeps a panel from being counted twice when the focus comes round again.
            for (const vcl::TCategoryPanel* panel : panels)
                if (QApplication::focusWidget()->parentWidget() == panel->Widget() &&
                    std::find(reached.begin(), reached.end(), panel) == reached.end())
                    reached.push_back(panel);
        }
        EXPECT_EQ(reached.size(), std::size(panels));
        // Moving through the headers with Tab must not open them; only Return does.
        for (const vcl::TCategoryPanel* panel : panels) EXPECT_TRUE(panel->Collapsed()) << panel->Caption().toStdString();
        // The loop ends right after the last panel is found, so the focus is still on the header
        // of reached.back().
        QWidget* header = QApplication::focusWidget();
        QTest::keyClick(header, Qt::Key_Return);
        EXPECT_FALSE(reached.back()->Collapsed());
        QTest::keyClick(header, Qt::Key_Return);
        EXPECT_TRUE(reached.back()->Collapsed());
        yForm.Close();
    });
    fForm->mEditTheReports(nullptr);
    EXPECT_EQ(script.mShown, 1);
}

// Escape closes the level-set editor of each item of the Levels menu; from an "Edit List"
// button the set chosen before Escape is the combo's, as after Close.
TEST_F(ReportWindowTest, EscapeClosesEachLevelSetEditorKeepingItsChoice) {
    mOpen(mWriteReport("A"));
    vcl::TModalScript script;
    QStringList closedByEscape;
    const auto escapeStep = [&](vcl::TForm& yForm) {
        // The cast is unchecked and holds because the steps queued here meet only the level-set
        // editors.
        auto& editor = static_cast<TqQOReportEditListsForm&>(yForm);
        vcl::TListBox* sets = editor.qMasterListBox();
        // Selects the second set, index 1, so that the choice can be told from the first entry
        // when the combo is checked at the end.
        QTest::mouseClick(sets->List()->viewport(), Qt::LeftButton, {}, sets->ItemRect(1).center());
        QWidget* dialog = yForm.Dialog();
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
        // The dialog is no longer modal once Escape has closed it. One that ignored the key adds
        // no caption, and the list below comes out too short.
        if (!yForm.Modal()) closedByEscape << yForm.Caption();
    };
    script.mWindowSteps.push_back([&](vcl::TMainForm& yForm) {
        vcl::TMenuItem* levels = nullptr;
        for (int i = 0; i < fForm->qMainMenu->Items()->Count(); ++i)
            if (fForm->qMainMenu->Items()->Items(i)->Caption() == "Levels") levels = fForm->qMainMenu->Items()->Items(i);
        ASSERT_TRUE(levels);
        for (int i = 0; i < levels->Count(); ++i) {
            // A step is queued before each trigger, because the trigger shows the editor modally
            // and does not return until the step has closed it.
            script.mSteps.push_back(escapeStep);
            levels->Items(i)->Action()->trigger();
        }
        // The sixth editor is opened by a button of the settings panel instead of the menu. For
        // this one the chosen set also has to reach the combo and the report.
        script.mSteps.push_back(escapeStep);
        QTest::mouseClick(fForm->qReportSettings->mEditListButton(0)->Button(), Qt::LeftButton);
        yForm.Close();
    });
    fForm->mEditTheReports(nullptr);
    // Five captions in the order of the Levels menu, then the one from the button, which opens the
    // same kind of editor as the first item.
    EXPECT_EQ(closedByEscape, (QStringList{"Quillmar Reports:  Edit Bullet and Number Level Set List",
                                           "Quillmar Reports:  Edit Font Sizes Level Set List",
                                           "Quillmar Reports:  Edit Font Names Level Set List",
                                           "Quillmar Reports:  Edit Font Color Level Set List",
                                           "Quillmar Reports:  Edit Font Styles Level Set List",
                                           "Quillmar Reports:  Edit Bullet and Number Level Set List"}));
    // Index 1 is the row clicked in the editor. The next check makes sure that the report holds
    // that set too, and that the choice did not stop at the combo.
    EXPECT_EQ(fForm->qReportSettings->qPrefixLevelComboBox()->ItemIndex(), 1);
    EXPECT_EQ(mTabs().pActiveTab()->pRoot()->pLevelPrefix->pValue(),
              mTabs().pActiveTab()->pRoot()->pLevelPrefixList->GetpItem(1));
}

// A report in the multiple-fonts mode shows the level-font tab it stored: at the window's
// first show, and when a click on its tab activates it after a report with one tab.
TEST_F(ReportWindowTest, AMultipleFontsReportOpensOnItsStoredTab) {
    TQOROneReportTree* simple = mOpen(mWriteReport("Simple"));
    simple->pRoot()->pNodeLevelMode->set_pValue(fmSimple);
    // Opened last, so it is the active report when the window is first shown.
    TQOROneReportTree* advanced = mOpen(mWriteReport("Advanced"));
    advanced->pRoot()->pNodeLevelMode->set_pValue(fmAdvanced);
    advanced->pRoot()->pIndexOfTabControl->set_pValue(2);
    QTabBar* levelTabs = fForm->qReportSettings->mTabBar();
    std::vector<int> shown;
    vcl::TModalScript script;
    script.mWindowSteps.push_back([&](vcl::TMainForm& yForm) {
        // The first value is taken before any click, so it comes from the showing of the window
        // alone.
        shown.push_back(levelTabs->currentIndex());
        vcl::TPageControl* reports = fForm->qQOReportsMainPageControl;
        // The simple report is clicked first, so that the click on the other one really changes
        // the active tab and has to restore the stored index after a report that shows fewer level
        // tabs.
        for (TQOROneReportTree* tab : {simple, advanced}) {
            const int index = mTabs().IndexOf(tab);
            // TabRect is measured from the page control while the click is measured from the tab
            // bar, so the bar's position is subtracted.
            QTest::mouseClick(reports->TabBar(), Qt::LeftButton, {},
                              reports->TabRect(index).center() - reports->TabBar()->pos());
            // Lets work that was queued by the click run before the active tab is checked.
            QApplication::processEvents();
            ASSERT_EQ(mTabs().pActiveTab(), tab);
        }
        shown.push_back(levelTabs->currentIndex());
        yForm.Close();
    });
    fForm->mEditTheReports(nullptr);
    EXPECT_EQ(shown, (std::vector<int>{2, 2}));
    EXPECT_EQ(levelTabs->count(), 3);
}

// Below the preview a button for each export command, shown with its command; a click on
// one runs its command.
TEST_F(ReportWindowTest, TheExportCommandsHaveTheirButtonsBelowThePreview) {
    mOpen(mWriteReport("A"));
    struct TRuns {
        int fCount = 0;
        void mRun(TObject*) { ++fCount; }
    } copies;
    // Takes the place of the command's own handler, so the click is only counted and the system's
    // clipboard is left alone.
    fForm->qReportSettings->qCopyToClipboardAction()->set_OnExecute(Method<&TRuns::mRun>(&copies));
    vcl::TModalScript script;
    QStringList captions;
    script.mWindowSteps.push_back([&](vcl::TMainForm& yForm) {
        for (QPushButton* button : yForm.Window()->findChildren<QPushButton*>()) {
            // The prefix matches every button whose name starts that way, so the check for
            // visibility decides which of them are listed.
            const QString name = button->objectName();
            if (button->isVisible() && (name.startsWith("qOpenInWordProcessor") || name == "qCopyToClipboardButton"))
                captions << button->text();
            if (name == "qCopyToClipboardButton") QTest::mouseClick(button, Qt::LeftButton);
        }
        yForm.Close();
    });
    fForm->mEditTheReports(nullptr);
    // The order in which the child widgets are found does not matter here, so the captions are
    // sorted before they are compared.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"Copy to clipboard", "Open in word processor"})); // the zoomed one at 100 %
    // One click gives exactly one run; a button connected twice to its command would give two.
    EXPECT_EQ(copies.fCount, 1);
}

// The sequence combo has a line of its own below its caption, above the divider, out to the
// right edge of the bullet options' other combos.
TEST_F(ReportWindowTest, TheSequenceComboStandsWithTheOtherCombos) {
    const vcl::TComboBox* sequence = fForm->qReportSettings->qPrefixLevelComboBox();
    const vcl::TLabel* caption = fForm->qReportSettings->qPrefixLevelLabel();
    // The combo must start at or below the lower edge of its caption, so the two do not share a
    // line. The next check keeps its lower edge from reaching into the divider's field.
    EXPECT_GE(sequence->Top(), caption->Top() + caption->Height());
    EXPECT_LE(sequence->Top() + sequence->Height(), fForm->qMAR_NumberTextDividerEdit->Top());
    for (const vcl::TComboBox* combo : {fForm->qBulletsAndNumberingComboBox, fForm->qMAR_TitleModeComboBox}) {
        // A left edge further out together with the same right edge means that this combo is wider
        // than the two others while still ending in line with them.
        EXPECT_LT(sequence->Left(), combo->Left());
        EXPECT_EQ(sequence->Left() + sequence->Width(), combo->Left() + combo->Width());
    }
}

} // namespace
} // namespace quill::testing
