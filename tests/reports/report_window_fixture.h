/*
 * Sets up a report window that can be driven without the real main window and without a user.
 * SetUp first creates the main window's replacement and the folder on disk, then registers the
 * hooks and the scripted dialogs, and builds the form last. TearDown undoes this in the opposite
 * order. Tests write report pairs into the temporary folder, open them through the form and read
 * the resulting tab back. Dialog answers and file names are queued beforehand in fDialogs, which
 * also logs what was asked.
 */
#pragma once
// A report window over a stand-in main window: a settings object for the recent reports,
// a place keeper for the new names, a Reports menu with its three commands, a report
// folder in a temporary directory, and scripted dialogs.

#include "framework/helpers/form_places.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/menus.h"
#include "reports/report_files.h"
#include "reports/ui/report_form.h"
#include "reports/ui/report_main_window_hooks.h"
#include "settings/settings_model.h"
#include "tests/support/manager_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace quill::testing {

class TStandInMainWindow : public TReportMainWindowHooks {
public:
    // These three items take indexes 0 to 2 of the menu, so what the report window adds starts at
    // index 3. Tests that count menu items rely on that.
    TStandInMainWindow() {
        for (const char* caption : {"Edit the reports", "Open in word processor", "Copy to clipboard"}) {
            auto item = std::make_unique<vcl::TMenuItem>();
            item->set_Caption(QString::fromUtf8(caption));
            fMenu.Items()->Add(std::move(item));
        }
    }
    QString mReportBasePath() const override { return fBase; }
    QString mReportFormatFilesPath() const override { return QStringLiteral("Reports"); }
    TKTreeIni::TReportHistoryList* mReportHistory() const override { return fIni.pReportHistoryList(); }
    TKQInitializeForm* mReportPlaceKeeper() const override { return &fKeeper; }
    vcl::TMenuItem* mReportsMenu() const override { return fMenu.Items(); }

    QString fBase;
    // Mutable, as is fKeeper, because the hook methods are const and yet hand out pointers through
    // which the form changes these objects.
    mutable TKTreeIni fIni;
    mutable TKQInitializeForm fKeeper{nullptr, QStringLiteral("Report Form for Quillmar Outline")};
    vcl::TPopupMenu fMenu;
};

class ReportWindowFixture : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        // When this fails, the rest of SetUp and the test body are skipped but TearDown still
        // runs; its resets do nothing on pointers that are still null.
        ASSERT_TRUE(fDir.isValid());
        fMain = std::make_unique<TStandInMainWindow>();
        fMain->fBase = fDir.path();
        QDir(fDir.path()).mkpath(QStringLiteral("Reports"));
        SetReportMainWindow(fMain.get());
        fDialogs = std::make_unique<vcl::TScriptedDialogService>();
        fForm = std::make_unique<TqQOReportForm>();
    }
    void TearDown() override {
        // The form goes first, while the dialogs and the main window still exist. The registered
        // pointer is cleared before its object is destroyed, so it is at no time left dangling.
        fForm.reset();
        fDialogs.reset();
        SetReportMainWindow(nullptr);
        fMain.reset();
        ManagerFixture::TearDown();
    }

    QString mPath(const QString& yName) const { return fDir.filePath(QStringLiteral("Reports/") + yName); }
    // A saved report pair of that name with the standard fields and built-in sets.
    QString mWriteReport(const QString& yName, const QString& yReportName = {}) {
        TQOReport report;
        TQORReportDisplayList::mInitializeTheFieldsAsNecessary(&report);
        TQORReportDisplayList::mBuildTheLevelListsAsNecessary(&report);
        report.pQOReportName->set_pValue(yReportName);
        const QString primary = mPath(yName + QStringLiteral(".tqReport"));
        // The save returns its error text, and an empty one means success. EXPECT is used because
        // ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(TQOReport_Save::mXMLQuickSave(&report, true, true, false, primary,
                                                mPath(yName + QStringLiteral(".tqReportEx")), false),
                  QString());
        return primary;
    }
    QString mSecondary(const QString& yPrimary) const {
        // The 9 is the length of ".tqReport", so the path must end in it: "A.tqReport" is cut to
        // "A" and becomes "A.tqReportEx".
        return yPrimary.left(yPrimary.size() - 9) + QStringLiteral(".tqReportEx");
    }
    TQOROneReportTree* mOpen(const QString& yPrimary) {
        // The tab is looked up by file name after the call, so opening a report that is already
        // open gives the existing tab.
        fForm->mOpenAReportFile(yPrimary, mSecondary(yPrimary));
        return fForm->pQORTabList()->mFindUsingPrimaryFileName(yPrimary);
    }
    TQORReportDisplayList& mTabs() const { return *fForm->pQORTabList(); }
    vcl::TAction* mAction(const char* yName) const { return fForm->mAction(QString::fromUtf8(yName)); }
    // A change of the report's data, committed.
    static void mChange(TQOROneReportTree* yTab, const QString& yDivider) {
        yTab->pRoot()->pPrefixTextDivider->set_pValue(yDivider);
    }

    // Declared before the other members, so it is destroyed after them; its destructor removes the
    // folder with the files in it.
    QTemporaryDir fDir;
    std::unique_ptr<TStandInMainWindow> fMain;
    std::unique_ptr<vcl::TScriptedDialogService> fDialogs;
    std::unique_ptr<TqQOReportForm> fForm;
};

} // namespace quill::testing
