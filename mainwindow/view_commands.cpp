// The view side of the main window: fonts, word wrap and the colours of the field panel.
// Filled in by the view and colour commands.

#include "mainwindow/ktree_form.h"

namespace quill {

void TqKTreeForm::mResetOutlinePlusFontName() {}

void TqKTreeForm::mApplyWordWrap() {}

void TqKTreeForm::mSetBackgroundColor(TEC_DLink* yDLink) {}

void TqKTreeForm::mReFontAllNotes(TKTreeOneTree* yTab) {}

void TqKTreeForm::set_pWrapRichEdit(bool y) { FpWrapRichEdit = y; }

void TqKTreeForm::set_pShowSummaryAsPopupHint(bool y) { FpShowSummaryAsPopupHint = y; }

} // namespace quill
