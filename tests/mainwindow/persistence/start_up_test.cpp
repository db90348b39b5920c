// The settings applied at start-up and written back: the open tabs in their order with
// the active one, entries that no longer open, the built-in files of a first run and of a
// release change, the colour schemes, options and fonts, and the failures of a write.

#include "framework/colors/color_schemes.h"
#include "framework/objects/manager.h"
#include "outline/outline_files.h"
#include "reports/report_files.h"
#include "reports/ui/report_form.h"
#include "settings/settings_files.h"
#include "startup/built_in_files.h"
#include "tests/mainwindow/main_window_fixture.h"
#include "tests/support/files.h"
#include "tests/support/qt_printers.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quill::testing {
namespace {

// Plays several program runs within one test: mStart begins a run, mExit ends it, and the files in
// the test folder carry the state from one to the next. Whatever a test changes on disk between
// the two is what the next start finds.
class StartUpTest : public MainWindowFixture {
protected:
    void SetUp() override {
        // Set before the base SetUp runs, so that it already holds there; these tests apply the
        // settings themselves through mShowTheWindow.
        FApplyTheSettings = false;
        MainWindowFixture::SetUp();
    }
    // The start of a run over the settings file as it is now.
    void mStart() {
        // The old window is destroyed before mNewInstall is called, so it does not outlive the
        // settings it was started with.
        form.reset();
        mNewInstall();
        mShowTheWindow();
    }
    void TearDown() override {
        reports.reset();
        MainWindowFixture::TearDown();
    }
    // The window's start-up over the install object as it is; with fWithReports the report
    // window is made after the main window, as the program entry does.
    void mShowTheWindow() {
        reports.reset();
        form.reset();
        // Cleared here so that after a start mTexts holds only what that start reported.
        dialogs->mAsked.clear();
        form = std::make_unique<TqKTreeForm>();
        if (fWithReports) {
            reports = std::make_unique<TqQOReportForm>();
            // The report window has to be installed before mInitializeIni, which reopens the
            // stored reports in it.
            InstallReportForm(reports.get());
        }
        form->set_pPersist(std::make_unique<TKTreePersist>(form.get()));
        // Last, because it works on the window and the persister set above. When it throws, form
        // and its persister are already assigned, so a test can still inspect them.
        form->pPersist()->mInitializeIni();
    }
    // A saved report pair in the report folder.
    QString mWriteReport(const QString& yName) {
        TQOReport report;
        QDir().mkpath(mPath("Reports"));
        const QString primary = mPath("Reports/" + yName + ".tqReport");
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one. An empty string from the save means success; otherwise it
        // fails the test here.
        EXPECT_TRUE(TQOReport_Save::mXMLQuickSave(&report, true, true, false, primary,
                                                  mPath("Reports/" + yName + ".tqReportEx"), false)
                        .isEmpty());
        return primary;
    }
    std::vector<QString> mReportTabs() const {
        std::vector<QString> names;
        for (int i = 0; i < reports->pQORTabList()->Count(); ++i)
            names.push_back(reports->pQORTabList()->Items(i)->pTabSheet()->Caption());
        return names;
    }
    // Has to be set before mStart to have an effect on that run; mReportTabs needs it, as reports
    // stays null otherwise.
    bool fWithReports = false;
    std::unique_ptr<TqQOReportForm> reports;
    // The end of a run: the save-all pass of the window's closing.
    void mExit() { ASSERT_TRUE(form->pTabList()->mSaveAll(true)); }
    // Looked up at each call, because mStart renews the install. A reference taken before a start
    // must not be used after it.
    TKTreeIni& mIni() const { return *install->pInitObject(); }
    // A saved outline pair in the outline folder with one key titled yTitle.
    QString mWritePair(const QString& yName, const QString& yTitle = "key") {
        TKTRoot root;
        root.pKey()->mAddItem()->pTitle->set_pValue(yTitle);
        QDir().mkpath(mPath("Outlines"));
        const QString primary = mPath("Outlines/" + yName + ".tqOutline");
        EXPECT_TRUE(TKTRoot_Save::mXMLQuickSave(&root, true, true, false, primary,
                                                mPath("Outlines/" + yName + ".tqOutlineEx"), false)
                        .isEmpty());
        return primary;
    }
    void mOpen(const QString& yPrimary) {
        // The copy is needed because replace changes the string in place: "A.tqOutline" gives
        // "A.tqOutlineEx" while yPrimary keeps its value.
        form->mOpenTheOutlineFiles(yPrimary, QString(yPrimary).replace(".tqOutline", ".tqOutlineEx"));
    }
    std::vector<QString> mTabs() const {
        std::vector<QString> names;
        for (int i = 0; i < form->pTabList()->Count(); ++i)
            names.push_back(form->pTabList()->Items(i)->pTabSheet()->Caption());
        return names;
    }
    QString mActive() const {
        TKTreeOneTree* tab = form->pTabList()->pActiveTab();
        // An empty string stands for no active tab.
        return tab ? tab->pTabSheet()->Caption() : QString();
    }
    std::vector<QString> mTexts() const { return mQuestions(); }
    // Changes the settings in memory only. For the next start to see the version, mWriteSettings
    // must follow.
    void mSetStoredVersion(int yMajor, int yMinor, int yRelease, int yBuild) {
        TKTreeIni::TVersionInformation& v = *mIni().pVersionInformation();
        mInTransaction([&] {
            v.pMajorVersion->set_pValue(yMajor);
            v.pMinorVersion->set_pValue(yMinor);
            v.pReleaseNumber->set_pValue(yRelease);
            v.pBuildNumber->set_pValue(yBuild);
        });
    }
    void mWriteSettings() {
        // Puts the settings object on disk as it stands, without the closing pass of mExit, so
        // that values edited by a test reach the next start as they were set.
        ASSERT_TRUE(TKTreeIni_Save::mXMLQuickSave(&mIni(), true, true, false, mIniPath(), QString(), false).isEmpty());
    }
    static QString Help() { return QString("Quillmar Help ") + kHelpVersion; }
    // The folders and built-in files of a first run.
    void mInstallTheUserFiles() {
        TUG::mMakeDirectoriesAndInstallFilesAsNecessary(folder.path(), "ColorSchemes", "Reports", "Outlines",
                                                        "Exports", kHelpVersion);
    }
};

TEST_F(StartUpTest, TheTabsComeBackInTheirOrderWithTheActiveOne) {
    mStart();
    EXPECT_TRUE(form->pPersist()->pIniIsInitialized());
    form->qFileNewActionExecute(nullptr); // never saved: not listed as open
    for (const char* name : {"A", "B", "C"}) mOpen(mWritePair(name));
    // The new outline sits at index 0 and A, B and C at 1 to 3, so index 2 is B. After the restart
    // the unsaved one is gone and B is at index 1, which shows that the active tab is not restored
    // by its old position.
    form->pTabList()->set_pActiveTab(form->pTabList()->Items(2));
    // Answers the question about the outline that was never saved.
    dialogs->mAnswers = {vcl::IDNO};
    mExit();
    ASSERT_TRUE(QFileInfo::exists(mIniPath()));
    EXPECT_FALSE(mIni().pIsANewlyCreatedIniObject->pValue());
    mStart();
    EXPECT_EQ(mTabs(), (std::vector<QString>{"A", "B", "C"}));
    EXPECT_EQ(mActive(), "B");
    EXPECT_TRUE(mTexts().empty());
    // Reopening must not mark an outline as changed, or the next exit would have something to
    // save.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(form->pTabList()->Items(i)->pRoot()->pPlug()->mSavePrimary());
    // Nothing changed: the next exit writes the same list.
    mExit();
    mStart();
    EXPECT_EQ(mTabs(), (std::vector<QString>{"A", "B", "C"}));
    EXPECT_EQ(mActive(), "B");
}

TEST_F(StartUpTest, TheReportsComeBackInTheirOrderWithTheActiveOne) {
    fWithReports = true;
    mStart();
    for (const char* name : {"A", "B", "C"}) {
        const QString primary = mWriteReport(name);
        reports->mOpenAReportFile(primary, QString(primary).replace(".tqReport", ".tqReportEx"));
    }
    reports->qQORFileNewActionExecute(nullptr); // never saved: not listed as open
    TQORReportDisplayList& tabs = *reports->pQORTabList();
    ASSERT_EQ(tabs.Count(), 4);
    // The new report came last here, so A, B and C are at 0 to 2 and index 1 is B.
    tabs.set_pActiveTab(tabs.Items(1));
    // The main window's Reports menu lists them after its three commands.
    EXPECT_EQ(form->qReportsMenu->Count(), 3 + 1 + 4);
    mExit();
    ASSERT_EQ(mIni().pOpenReportList->Count(), 3);
    // Removed after the exit, so the stored list still names C when the next run starts.
    ASSERT_TRUE(QFile::remove(mPath("Reports/C.tqReport")));
    mStart();
    EXPECT_EQ(mReportTabs(), (std::vector<QString>{"A", "B"}));
    ASSERT_TRUE(reports->pQORTabList()->pActiveTab());
    EXPECT_EQ(reports->pQORTabList()->pActiveTab()->pTabSheet()->Caption(), "B");
    // The message names the path without its extension.
    EXPECT_EQ(mTexts(), std::vector<QString>{"The following report\r\n" + mPath("Reports/C") + "\r\nis missing."});
    EXPECT_EQ(reports->pLastUsedReportSavePath(), mPath("Reports") + "/");
    // The missing report is already off the list after the start, before any exit.
    EXPECT_EQ(mIni().pOpenReportList->Count(), 2);
    // One that no longer loads says why, as an outline does.
    mExit();
    WriteFile(mPath("Reports/A.tqReport"), "damaged");
    dialogs->mAsked.clear();
    mStart();
    EXPECT_EQ(mReportTabs(), std::vector<QString>{"B"});
    EXPECT_EQ(mTexts(), std::vector<QString>{"The following report\r\n" + mPath("Reports/A") +
                                             "\r\ncould not be opened.\r\n\r\nIt is neither an XML text nor a "
                                             "compressed document."});
}

TEST_F(StartUpTest, EntriesThatNoLongerOpenAreReportedAndDropped) {
    mStart();
    for (const char* name : {"A", "B", "C"}) mOpen(mWritePair(name));
    // Index 2 is C, the outline damaged below, so the next start also has to cope with an active
    // entry that fails to load.
    form->pTabList()->set_pActiveTab(form->pTabList()->Items(2));
    mExit();
    ASSERT_TRUE(QFile::remove(mPath("Outlines/B.tqOutline")));
    WriteFile(mPath("Outlines/C.tqOutline"), "damaged");
    mStart();
    // One message for each failed entry, in the order of the list. A missing file is only named,
    // while one that cannot be read also gets the reason.
    EXPECT_EQ(mTexts(), (std::vector<QString>{
                            "The following Quillmar outline file\r\n" + mPath("Outlines/B") + "\r\nis missing.",
                            "The following Quillmar outline file\r\n" + mPath("Outlines/C") +
                                "\r\ncould not be opened.\r\n\r\nIt is neither an XML text nor a compressed document."}));
    EXPECT_EQ(mTabs(), std::vector<QString>{"A"});
    EXPECT_EQ(mActive(), "A"); // the active one of the last run did not load
    ASSERT_EQ(mIni().pOpenFileList->Count(), 1);
    dialogs->mAsked.clear();
    mExit();
    // The dropped entries were not written back, so this start has nothing to report.
    mStart();
    EXPECT_TRUE(mTexts().empty());
    EXPECT_EQ(mTabs(), std::vector<QString>{"A"});
}

TEST_F(StartUpTest, TheHelpOutlineOpensOnTheFirstRunAndAfterAReleaseChangeOnly) {
    mInstallTheUserFiles();
    mStart();
    EXPECT_EQ(mTabs(), std::vector<QString>{Help()});
    // Stops the test before Items(0) is used on an empty list.
    ASSERT_EQ(form->pTabList()->Count(), 1);
    EXPECT_FALSE(form->pTabList()->Items(0)->pRoot()->pPlug()->mSavePrimary());
    form->pTabList()->mCloseActiveTab();
    EXPECT_TRUE(mTexts().empty()); // unchanged: closed without a question
    mExit();
    mStart(); // the same release
    EXPECT_TRUE(mTabs().empty());
    // Any difference from the running version will do here. The same-release start above left no
    // tab open, so the help outline seen next comes from this change alone.
    mSetStoredVersion(3, 3, 0, 4000);
    mWriteSettings();
    mStart();
    EXPECT_EQ(mTabs(), std::vector<QString>{Help()});
    EXPECT_EQ(mIni().pVersionInformation->pReleaseNumber->pValue(), 1); // the running version stored
}

TEST_F(StartUpTest, TheSchemesComeFromTheFolderWhenTheSettingsHoldNoneOrOldOnes) {
    mStart();
    ASSERT_EQ(gColorSchemeList->Count(), 3); // no files: the schemes defined in code
    // Index 2 differs from the default index 1 that the folder's schemes give at the end, so the
    // two sources can be told apart.
    gColorSchemeList->set_pDefaultIndex(2);
    mExit();
    ASSERT_EQ(mIni().pColorSchemeList->Count(), 3);
    mInstallTheUserFiles();
    mStart(); // the stored schemes win over the folder
    EXPECT_EQ(gColorSchemeList->Count(), 3);
    EXPECT_EQ(gColorSchemeList->pDefaultIndex(), 2);
    // A stored version this old makes the start drop the three stored schemes and read the folder.
    mSetStoredVersion(1, 4, 1, 3573);
    mWriteSettings();
    mStart();
    // Counted from the disk, so the test holds for whatever number of scheme files gets installed.
    const int files = int(QDir(mPath("ColorSchemes")).entryList({"*.tqColorScheme"}, QDir::Files).size());
    EXPECT_EQ(gColorSchemeList->Count(), files);
    // Asking for index -1 gives the same scheme as index 1, the default.
    EXPECT_EQ(gColorSchemeList->Items(1)->pColorSchemeName(),
              gColorSchemeList->mRetrieveTheColorSchemeByIndex(-1)->pColorSchemeName());
    EXPECT_EQ(gColorSchemeList->pDefaultIndex(), 1);
}

TEST_F(StartUpTest, OptionsAndFontsAreAppliedWithinTheirRangesAndWrittenBack) {
    mStart();
    TKTreeIni::TVisual_Parameters& v = *mIni().pVisual_Parameters();
    // Most sizes lie outside their ranges on purpose, and they are treated differently. The tree
    // size 100 and the rich edit size 50 come down to the limits 72 and 36, while the field size
    // 20 is not cut to 14 but ignored, leaving 8. The tab size 3 ends at 8.
    mInTransaction([&] {
        v.pFontSizeForTreeViewPlus->set_pValue(100);
        v.pFontSizeForFields->set_pValue(20);
        v.pFontSizeForTabs->set_pValue(3);
        v.pDefaultREFieldsFontSize->set_pValue(50);
        v.pCustomFontName->set_pValue("No Such Font 123");
        v.pFontNameIsCustom->set_pValue(true);
        v.pWrapRichEditLines->set_pValue(false);
        v.pEnableTreeViewTabToMoveNodes->set_pValue(false);
        v.pBuildNewSiblingNodeOnTitleEnterKeyPress->set_pValue(false);
    });
    mWriteSettings();
    mStart();
    EXPECT_EQ(form->FpTreeViewFontSize, 72);
    EXPECT_EQ(form->FpFontSizeFields, 8); // above 14: ignored
    EXPECT_EQ(form->FpOutlineTabFontSize, 8);
    EXPECT_EQ(form->FpDefaultREFieldsFontSize, 36);
    // An unknown font falls back to the window's own family, yet the custom flag stays set.
    EXPECT_EQ(form->FpOutlinePlusFontName, form->Font().family());
    EXPECT_TRUE(form->FpOutlinePlusFontNameIsCustom);
    EXPECT_FALSE(form->pWrapRichEdit());
    EXPECT_FALSE(form->pEnableTabToMoveNodes());
    EXPECT_FALSE(form->pEnableTheEnterKeyForAddingSiblings());
    // Not touched above, so it shows that the other options keep their values.
    EXPECT_TRUE(form->pShowTheSaveAsWarningOnExport());
    mExit();
    // Fetched anew, since v belongs to the run before the restart. The settings now hold the
    // corrected sizes: 72 for the stored 100 and 8 for the stored 20.
    const TKTreeIni::TVisual_Parameters& saved = *mIni().pVisual_Parameters();
    EXPECT_EQ(saved.pFontSizeForTreeViewPlus->pValue(), 72);
    EXPECT_EQ(saved.pFontSizeForFields->pValue(), 8);
    EXPECT_FALSE(saved.pEnableTreeViewTabToMoveNodes->pValue());
}

TEST_F(StartUpTest, ASettingsWriteThatFailsIsReportedAtEverySave) {
    mStart();
    // Made after the start, so that only the saves meet the folder. A file cannot be written where
    // a folder has the same name.
    ASSERT_TRUE(QDir().mkpath(mIniPath())); // a folder stands where the file goes
    // Two rounds show that the first failure does not silence the second, unlike the refusal after
    // a start that stopped.
    for (int i = 0; i < 2; ++i) {
        dialogs->mAsked.clear();
        EXPECT_FALSE(form->pPersist()->mSaveTheFiles());
        ASSERT_EQ(mTexts().size(), 1u);
        EXPECT_TRUE(mTexts()[0].startsWith("\"" + mIniPath() + "\" could not be saved.\n\nError:  ")) << mTexts()[0].toStdString();
        EXPECT_EQ(dialogs->mAsked[0].Type, vcl::mtError);
    }
}

TEST_F(StartUpTest, AStartUpThatStopsWritesNoSettingsAndSaysSoOnce) {
    mStart();
    mExit();
    // A complete run comes first, so there is a settings file whose bytes can be compared at the
    // end.
    const QByteArray before = ReadFile(mIniPath());
    // The steps of mStart are written out because the obstacle has to be placed after mNewInstall
    // and before the window starts.
    form.reset();
    mNewInstall();
    QDir(mPath("Outlines")).removeRecursively();
    // A plain file with the folder's name keeps the outline folder from being created, and the
    // start throws.
    WriteFile(mPath("Outlines"), "a file where the outline folder goes");
    EXPECT_THROW(mShowTheWindow(), std::exception);
    // The loading state must end even when the start is left by an exception.
    EXPECT_FALSE(gVRNManager->mIsCurrentlyLoading());
    EXPECT_FALSE(form->pPersist()->pIniIsInitialized());
    dialogs->mAsked.clear();
    // Both saves are refused, but the message below appears once for the two.
    EXPECT_FALSE(form->pPersist()->mSaveTheFiles());
    EXPECT_FALSE(form->pPersist()->mSaveTheFiles());
    EXPECT_EQ(mTexts(), std::vector<QString>{"The settings are not saved in this run: start-up did not complete."});
    // Settings that were only partly applied must not replace those of the last complete run.
    EXPECT_EQ(ReadFile(mIniPath()), before);
}

TEST_F(StartUpTest, TheRecentListIsKeptInTheSettings) {
    mStart();
    const QString a = mWritePair("A");
    mOpen(a);
    // Closing the tab is what puts the outline on the recent list; the exit then stores it.
    form->pTabList()->mCloseActiveTab();
    mExit();
    mStart();
    ASSERT_EQ(form->mOutlineHistory()->Count(), 1);
    EXPECT_EQ(form->mOutlineHistory()->GetpItem(0)->pOHIPrimaryFile()->pValue(), a);
    EXPECT_TRUE(form->qRecentOutlineFilesMenuItem->Enabled());
    // The hint carries the full path of the primary file, here that of A.
    EXPECT_EQ(form->qRecentOutlineFilesMenuItem->Items(0)->Hint(), a);
    form->qRecentOutlineFilesMenuItem->Items(0)->Action()->trigger();
    EXPECT_EQ(mTabs(), std::vector<QString>{"A"});
    // Opening an outline takes it off the recent list, so it is not both open and listed as
    // recent.
    EXPECT_EQ(form->mOutlineHistory()->Count(), 0);
}

} // namespace
} // namespace quill::testing
