// The Reports menu of the main window: the report window on the selected node's branch
// (F4), and the active report exported from the main window (F5, Shift+F5). The report
// items of the menu are built by the report window and hold their tab.

#include "mainwindow/ktree_form.h"

#include "framework/ui/display_links.h"
#include "mainwindow/main_form_texts.h"
#include "platform/vcl/dialogs.h"
#include "reports/ui/report_form.h"

namespace quill {

void TqKTreeForm::mConnectReportCommands() {
    mOn<&TqKTreeForm::qEditQOReportsActionExecute>("qEditQOReportsAction");
    mOn<&TqKTreeForm::qReportSendToFileAndOpenInWordProcessorActionExecute>(
        "qReportSendToFileAndOpenInWordProcessorAction");
    mOn<&TqKTreeForm::qReportBuildFromMainFormActionExecute>("qReportBuildFromMainFormAction");
}

void TqKTreeForm::mEditTheReports() {
    TEC_DLink* link = mSelectedDLink();
    if (!link) {
        vcl::ShowMessage(QString::fromUtf8(texts::kNoTreeNodeIsActive));
        return;
    }
    if (qQOReportForm) qQOReportForm->mEditTheReports(link);
}

void TqKTreeForm::qEditQOReportsActionExecute(TObject*) { mEditTheReports(); }

void TqKTreeForm::mSelectThisReport(TObject* Sender) {
    if (qQOReportForm) qQOReportForm->mSelectThisReportTab(Sender);
}

void TqKTreeForm::mRunActiveReport(void (*yExport)(TqQOReportForm&)) {
    TEC_DLink* link = mSelectedDLink();
    if (!link) {
        vcl::ShowMessage(QString::fromUtf8(texts::kNoTreeNodeIsSelected));
        return;
    }
    TqQOReportForm* form = qQOReportForm;
    if (!form || !form->pQORTabList()) return;
    form->set_pActiveDLink(link);
    if (!form->pQORTabList()->pActiveReport()) {
        vcl::ShowMessage(QString::fromUtf8(texts::kNoReportIsActive));
        return;
    }
    form->mShowTheSaveAsWarningOption();
    yExport(*form);
}

void TqKTreeForm::qReportSendToFileAndOpenInWordProcessorActionExecute(TObject*) {
    mRunActiveReport([](TqQOReportForm& yForm) { yForm.mSaveAsFileAndOpenInWordProcessor(false, false); });
}

void TqKTreeForm::qReportBuildFromMainFormActionExecute(TObject*) {
    mRunActiveReport([](TqQOReportForm& yForm) { yForm.mCopyTheCurrentReportToTheWindowsClipboard(); });
}

} // namespace quill
