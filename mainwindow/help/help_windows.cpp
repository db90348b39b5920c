/*
 * Keeps the built-in help pages and passes requests to show one to the installed display.
 * mCreateTheProgramList fills the list, links the neighbours and sets the global pointer, but the
 * caller owns the list, and the pointer is cleared when that list is destroyed. A request goes
 * from a title to its page and on to HelpDisplay(), which has gNoDisplay to fall back on and so
 * needs no test for null.
 */
#include "mainwindow/help/help_windows.h"

#include "mainwindow/help/help_builder.h"

namespace quill {

THelpWindowList* gHelpWindowList = nullptr;

namespace {
THelpDisplay gNoDisplay;
THelpDisplay* gDisplay = &gNoDisplay;
} // namespace

THelpDisplay& HelpDisplay() { return *gDisplay; }
void SetHelpDisplay(THelpDisplay* yDisplay) { gDisplay = yDisplay ? yDisplay : &gNoDisplay; }

TOneHelpWindow::TOneHelpWindow(const QString& yTitle, const QString& yRtfString)
    : FpTitle(yTitle), FpRtfString(yRtfString) {}

void TOneHelpWindow::mDisplayHelpDialog() { HelpDisplay().mDisplayHelpPage(this); }

THelpWindowList::~THelpWindowList() {
    // Another list may have become the global one since; destroying this one must not clear that.
    if (gHelpWindowList == this) gHelpWindowList = nullptr;
}

TOneHelpWindow* THelpWindowList::mAdd(std::unique_ptr<TOneHelpWindow> yPage) {
    FItems.push_back(std::move(yPage));
    return FItems.back().get();
}

void THelpWindowList::mAddPreviousAndNext() {
    for (size_t i = 0; i < FItems.size(); ++i) {
        FItems[i]->set_pPreviousWindow(i > 0 ? FItems[i - 1].get() : nullptr);
        FItems[i]->set_pNextWindow(i + 1 < FItems.size() ? FItems[i + 1].get() : nullptr);
    }
}

TOneHelpWindow* THelpWindowList::mFind(const QString& yTitle) const {
    for (const auto& page : FItems)
        if (page->pTitle() == yTitle) return page.get();
    return nullptr;
}

void THelpWindowList::mDisplayThisHelpDialog(const QString& yTitle) const {
    if (TOneHelpWindow* page = mFind(yTitle)) page->mDisplayHelpDialog();
}

void THelpWindowList::mHideHelpDialog() { HelpDisplay().mHideHelpPages(); }

std::unique_ptr<THelpWindowList> THelpWindowList::mCreateTheProgramList() {
    auto list = std::make_unique<THelpWindowList>();
    THelpBuilder::mFillInAll(*list);
    // Linked after the last page is added: a page added later has no neighbours until this runs
    // again.
    list->mAddPreviousAndNext();
    gHelpWindowList = list.get();
    return list;
}

} // namespace quill
