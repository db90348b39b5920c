// The persistence object's steps that belong to the report window: reopening the report
// formats open at the last save, its recent-reports menu and layout at start-up, and the
// open reports written back at every save of the settings.

#include "framework/colors/color_schemes.h"
#include "framework/helpers/class_methods.h"
#include "framework/persistence/document_files.h"
#include "mainwindow/ktree_form.h"
#include "mainwindow/tree_persist.h"
#include "platform/core/format.h"
#include "platform/vcl/dialogs.h"
#include "reports/report_files.h"
#include "reports/ui/report_form.h"
#include "reports/ui/report_settings_panel.h"
#include "reports/ui/report_window_texts.h"

#include <QFileInfo>

namespace quill {

namespace {
using TIni = TKTreeIni;
} // namespace

// fOpenReportList from its last entry to its first, so that the tabs come back in order;
// the active one noted.
void TKTreePersist::mReopenTheReportFormats() {
    TqQOReportForm* form = qQOReportForm;
    if (!form) return;
    form->set_pLastUsedReportSavePath(form->mReportFormatFolder());
    TIni::TOpenReportList& list = *FpIni->pOpenReportList();
    TQORReportDisplayList& tabs = *form->pQORTabList();
    TQOROneReportTree* noted = nullptr;
    for (int i = list.Count() - 1; i >= 0; --i) {
        TIni::TOpenReport* entry = list.GetpItem(i);
        const QString primary = entry->pReportPrimaryFile()->pValue(), secondary = entry->pReportSecondaryFile()->pValue();
        form->mRemoveReportFromHistoryListAsIsNecessary(primary);
        QString failure = Format(QString::fromUtf8(texts::kReportIsMissing), {WithoutExtension(primary)});
        TQOROneReportTree* tab = tabs.mFindUsingPrimaryFileName(primary); // an entry twice opens one tab
        if (!tab && !DocumentFiles().IsMissing(primary)) {
            QString reason;
            if (std::unique_ptr<TQOReport> report = TQOReport_Load::mXMLQuickLoad(primary, secondary, true, &reason)) {
                TQORReportDisplayList::mInitializeTheFieldsAsNecessary(report.get());
                tab = tabs.mAddOneTab(primary, secondary, nullptr, gColorSchemeList);
                tab->set_pRoot(std::move(report));
                tab->pRoot()->pPlug()->mResetPersistReady(false);
            } else {
                failure = TqQOReportForm::mCouldNotBeOpened(primary, reason);
            }
        }
        if (tab) {
            if (entry == list.pActiveReport->pValue()) noted = tab;
            continue;
        }
        vcl::Dialogs().MessageDlg(failure, vcl::mtInformation, {vcl::mbOK});
        list.Delete(i);
    }
    if (!noted && tabs.Count() > 0) noted = tabs.Items(0);
    tabs.set_pActiveTab(noted);
    form->mRebuildRecentReportFilesMenuItems();
}

void TKTreePersist::mRebuildTheRecentReportsMenu() {
    if (qQOReportForm) qQOReportForm->mRebuildRecentReportFilesMenuItems();
}

// The stored section width, word wrap and zoom position applied to the report window.
void TKTreePersist::mApplyTheReportWindowLayout() {
    TqQOReportForm* form = qQOReportForm;
    if (!form) return;
    const TIni::TReportLocationAndSize& stored = *FpIni->pOpenReportList->pReportLocationAndSize();
    if (stored.pReportSectionWidth->pValue() > 0) form->qEntryInformationPanel->set_Width(stored.pReportSectionWidth->pValue());
    form->qReportSettings->mApplyStoredView(stored.pExampleWrapLines->pValue(),
                                            stored.pExampleZoomPosition->pValue());
}

// fOpenReportList refilled from the report window's tabs (last to first, active noted).
void TKTreePersist::mCopyTheOpenReports() {
    const TqQOReportForm* form = qQOReportForm;
    if (!form) return;
    TIni::TOpenReportList& list = *FpIni->pOpenReportList();
    const TQORReportDisplayList& tabs = *form->pQORTabList();
    list.mClear();
    for (int i = tabs.Count() - 1; i >= 0; --i) {
        const TQOROneReportTree* tab = tabs.Items(i);
        if (tab->pForceSaveAs() || !tab->pRoot()) continue; // never saved: no file to reopen
        TIni::TOpenReport* entry = list.mAddItem();
        entry->pReportPrimaryFile()->set_pValue(tab->pPrimaryFullFileName());
        entry->pReportSecondaryFile()->set_pValue(tab->pSecondaryFullFileName());
        if (tab == tabs.pActiveTab()) list.pActiveReport->set_pValue(entry);
    }
}

} // namespace quill
