// Hooks of the main window that the node sums, the image window and the recent outlines
// fill in; each does nothing until its part is built.

#include "framework/ui/display_links.h"
#include "mainwindow/ktree_form.h"
#include "outline/ui/outline_display.h"

namespace quill {

void TqKTreeForm::mSumValuePotentiallyChanged(bool yUpdateChildren) {}

void TqKTreeForm::mResetAllSums() {}

void TqKTreeForm::mResetImageSize() {}

void TqKTreeForm::mShowTheNodeImage(TKTRoot::TKey* yKey) {}

bool TqKTreeForm::mImageWindowIsVisible() const { return false; }

void TqKTreeForm::mOpenAReportFile(const QString& yPrimary, const QString& ySecondary) {}

void TKTreeOneTree::mResetAllSumFormatStrings() {}

void TKTreeOneTree::mRebuildAllTheNodeDoubleValues() {}

void TKTreeOneTree::mResetAllSumsInRoot() {}

// The outline's display harness ("MainDisplay").
std::unique_ptr<TEC_Harness> mNewOutlineDisplay(TKTRoot* yRoot) { return TKTRoot_Display::Create(yRoot); }

} // namespace quill

namespace quill {
void TqKTreeForm::mBuildTreePopupMenu(TEC_DLink* yDLink, vcl::TTreeView* yTreeView, vcl::TTreeNode* yTreeNode) {
    yDLink->mBuildThePopupMenu(yTreeView, yTreeNode);
}
} // namespace quill
