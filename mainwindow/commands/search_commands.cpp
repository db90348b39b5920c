// The Search menu of the main window: the find commands run over the open outlines through
// the search's main-window interface, which this file implements.

#include "mainwindow/ktree_form.h"

#include "framework/objects/manager.h"
#include "framework/ui/display_links.h"
#include "mainwindow/displayed_trees.h"
#include "mainwindow/tree_persist.h"
#include "platform/vcl/containers.h"
#include "search/ui/find_commands.h"

namespace quill {

namespace {

// Answers the search from the form's live state: each call goes back to the tab list, page control
// or active node, so nothing kept here goes stale when a tab is opened or closed. Outlines cross
// the interface as bare TObject pointers and are turned back into tabs by looking their address up
// in the tab list, which is why an outline closed in the meantime yields null or no action.
// mConnectSearchCommands makes this object and lends it to the find commands by raw pointer. It
// holds the form by reference, so the form must outlive it.
class TMainWindowSearch : public TSearchWindowHooks {
public:
    explicit TMainWindowSearch(TqKTreeForm& yForm) : FForm(yForm) {}

    int mOutlineCount() const override { return FForm.pTabList() ? FForm.pTabList()->Count() : 0; }
    TObject* mOutline(int yIndex) const override {
        // Without a tab list the count is 0, so every index is out of range and the list is not
        // touched.
        return yIndex >= 0 && yIndex < mOutlineCount() ? FForm.pTabList()->Items(yIndex) : nullptr;
    }
    // Compared by address only: the outline may be closed.
    int mIndexOfOutline(const TObject* yOutline) const override {
        for (int i = 0; i < mOutlineCount(); ++i)
            if (static_cast<const TObject*>(FForm.pTabList()->Items(i)) == yOutline) return i;
        return -1;
    }
    TObject* mActiveOutline() const override { return FForm.pTabList() ? FForm.pTabList()->pActiveTab() : nullptr; }
    void mActivateOutline(TObject* yOutline) override {
        const int index = mIndexOfOutline(yOutline);
        // An outline that has been closed since the search noted it leaves the current tab as it
        // is.
        if (index < 0) return;
        TKTreeOneTree* tab = FForm.pTabList()->Items(index);
        // The page control and the tab list each have an active entry of their own, so both are
        // moved to the same outline.
        FForm.qPageControl->set_ActivePage(tab->pTabSheet());
        FForm.pTabList()->set_pActiveTab(tab);
    }
    vcl::TTreeView* mOutlineTreeView(const TObject* yOutline) const override {
        // yOutline is never dereferenced: the tree view is read from the list's own entry at the
        // index found.
        const int index = mIndexOfOutline(yOutline);
        return index < 0 ? nullptr : FForm.pTabList()->Items(index)->pTreeView();
    }
    vcl::TPageControl* mFieldPageControl() const override { return FForm.qMovingPageControl; }
    bool mFocusFieldByName(const QString& yName) override {
        // Only the page now showing is searched, so a field on another page counts as not found.
        vcl::TTabSheet* page = FForm.qMovingPageControl ? FForm.qMovingPageControl->ActivePage() : nullptr;
        QObject* found = page ? TVRNManager::mFindWinControlByName(page->Widget(), yName) : nullptr;
        vcl::TControl* control = vcl::TControl::FromWidget(qobject_cast<QWidget*>(found));
        // False covers both an unknown name and a control that cannot take the focus at present.
        if (!control || !control->CanFocus()) return false;
        control->SetFocus();
        return true;
    }
    TgSavedSearches* mSavedSearches() const override {
        return FForm.pPersist() ? FForm.pPersist()->pSavedSearches() : nullptr;
    }
    vcl::TRichEdit* mHiddenRichEditForComparison() const override { return FForm.qHiddenRichEditForComparison; }
    TEP_string* mActiveNodeExternalReference() const override {
        vcl::TTreeNode* node = FForm.pActiveTreeNode();
        if (!node || !TqKTreeForm::mIsOutlineNode(node)) return nullptr;
        TEC_DLink* link = TEC_DLink::mGetDLinkFromTreeNodeC(node);
        // The link may stand for something other than a key, and the cast then gives null, as does
        // a node without a link.
        auto* key = link ? dynamic_cast<TKTRoot::TKey*>(link->mRetrieveTheBaseObject()) : nullptr;
        return key ? key->pExternalReference() : nullptr;
    }

private:
    TqKTreeForm& FForm;
};

} // namespace

TMultiSearchPattern* TqKTreeForm::pMultiSearchPattern() const {
    // Null until mConnectSearchCommands has run, and again after mReleaseSearchCommands.
    return FpFindCommands ? FpFindCommands->pMultiSearchPattern() : nullptr;
}

void TqKTreeForm::mConnectSearchCommands() {
    // Made before the find commands, which are handed its raw pointer.
    FpSearchHooks = std::make_unique<TMainWindowSearch>(*this);
    std::array<vcl::TAction*, 9> quick;
    // qQuickFind1Action goes to slot 0 and qQuickFind9Action to slot 8.
    for (int n = 1; n <= 9; ++n) quick[size_t(n - 1)] = mAction(QStringLiteral("qQuickFind%1Action").arg(n));
    FpFindCommands = std::make_unique<TFindCommands>(FpSearchHooks.get(), qSearchMenu, mAction(QStringLiteral("qFindNextAction")),
                                                     mAction(QStringLiteral("qFindPrevAction")), quick);
    TFindCommands* c = FpFindCommands.get();
    mAction(QStringLiteral("qFindDialogAction"))->set_OnExecute(Method<&TFindCommands::qFindDialogActionExecute>(c));
    mAction(QStringLiteral("qFindNextAction"))->set_OnExecute(Method<&TFindCommands::qFindNextActionExecute>(c));
    mAction(QStringLiteral("qFindPrevAction"))->set_OnExecute(Method<&TFindCommands::qFindPrevActionExecute>(c));
    // The quick find number is a template argument, so each of the nine actions needs a handler
    // instantiated for it at compile time.
    const auto quickFinds =
        Numbered<9>([c](auto n) { return Method<&TFindCommands::qQuickFindActionExecute<n()>>(c); });
    for (int n = 0; n < 9; ++n) quick[size_t(n)]->set_OnExecute(quickFinds[n]);
    qSearchMenu->set_OnClick(Method<&TFindCommands::Search1Click>(c));
}

void TqKTreeForm::mReleaseSearchCommands() {
    // The commands go first because they hold a raw pointer to the hooks.
    FpFindCommands.reset();
    FpSearchHooks.reset();
}

} // namespace quill
