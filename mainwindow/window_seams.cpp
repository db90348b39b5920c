// Hooks of the main window that the node sums, the image window and the recent outlines
// fill in; each does nothing until its part is built.

#include "mainwindow/ktree_form.h"

namespace quill {

void TqKTreeForm::mSumValuePotentiallyChanged(bool yUpdateChildren) {}

void TqKTreeForm::mResetAllSums() {}

void TqKTreeForm::mResetImageSize() {}

void TqKTreeForm::mShowTheNodeImage(TKTRoot::TKey* yKey) {}

bool TqKTreeForm::mImageWindowIsVisible() const { return false; }

void TqKTreeForm::mAddToHistoryListAsNecessary(const QString& yPrimary, const QString& ySecondary) {}

void TqKTreeForm::mRemoveFromHistoryList(const QString& yPrimary) {}

void TKTreeOneTree::mResetAllSumFormatStrings() {}

void TKTreeOneTree::mRebuildAllTheNodeDoubleValues() {}

void TKTreeOneTree::mResetAllSumsInRoot() {}

// The outline's display harness ("MainDisplay").
std::unique_ptr<TEC_Harness> mNewOutlineDisplay(TKTRoot* yRoot) { return nullptr; }

} // namespace quill

namespace quill {
void TqKTreeForm::mBuildTreePopupMenu(TEC_DLink* yDLink, vcl::TTreeView* yTreeView, vcl::TTreeNode* yTreeNode) {}
} // namespace quill
