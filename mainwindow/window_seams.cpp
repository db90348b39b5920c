// Hooks of the main window that the code manager and the recent outlines fill in; each does
// nothing until its part is built. Report files go to the report window.

#include "framework/ui/display_links.h"
#include "mainwindow/ktree_form.h"
#include "outline/ui/outline_display.h"
#include "reports/ui/report_form.h"

namespace quill {

void TqKTreeForm::mOpenAReportFile(const QString& yPrimary, const QString& ySecondary) {
    if (qQOReportForm) qQOReportForm->mOpenAReportFile(yPrimary, ySecondary);
}

// The outline's display harness ("MainDisplay").
std::unique_ptr<TEC_Harness> mNewOutlineDisplay(TKTRoot* yRoot) { return TKTRoot_Display::Create(yRoot); }

} // namespace quill

namespace quill {
void TqKTreeForm::mBuildTreePopupMenu(TEC_DLink* yDLink, vcl::TTreeView* yTreeView, vcl::TTreeNode* yTreeNode) {
    yDLink->mBuildThePopupMenu(yTreeView, yTreeNode);
}
} // namespace quill
