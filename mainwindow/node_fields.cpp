// The selected node's fields: the active flag and the locking it causes, the time stamps
// in the status bar and on the root page, the inserted time stamp, the date reset and the
// main window's items of the tree's popup menu.

#include "framework/helpers/class_methods.h"
#include "framework/objects/manager.h"
#include "framework/ui/display_links.h"
#include "mainwindow/ktree_form.h"
#include "mainwindow/node_editing_texts.h"
#include "platform/core/format.h"
#include "platform/vcl/dialogs.h"

namespace quill {

namespace {

void Inform(const char* yText) {
    vcl::Dialogs().MessageDlg(QString::fromUtf8(yText), vcl::mtInformation, {vcl::mbOK});
}

// The fields of a node are locked while it or one of its ancestors is inactive.
bool FieldsAreLocked(const TKTRoot::TKey* yKey) {
    // A null key counts as unlocked, so callers must deal with a missing node themselves. With a
    // key, both conditions must hold: an active node under an inactive grandparent is still
    // locked.
    return yKey && !(yKey->pNodeIsActive->pValue() && yKey->mAllAncestorsAreActive());
}

// Gives null both when the tree node has no link and when the linked base object is not a TKTRoot.
TKTRoot* RootOfTreeNode(const vcl::TTreeNode* yTreeNode) {
    const TEC_DLink* link = TEC_DLink::mGetDLinkFromTreeNodeC(yTreeNode);
    return link ? dynamic_cast<TKTRoot*>(link->mRetrieveTheBaseObject()) : nullptr;
}

bool HasItemTagged(vcl::TPopupMenu* yMenu, int yTag) {
    for (int i = 0; i < yMenu->Items()->Count(); ++i)
        if (yMenu->Items()->Items(i)->Tag() == yTag) return true;
    return false;
}

// Finds an item by its click handler, for the summary item, which is inserted with tag 0 and so
// has no tag of its own to search for.
bool HasItemRunning(vcl::TPopupMenu* yMenu, const vcl::TNotifyEvent& yEvent) {
    for (int i = 0; i < yMenu->Items()->Count(); ++i)
        if (yMenu->Items()->Items(i)->OnClick() == yEvent) return true;
    return false;
}

} // namespace

// ---- active flag

void TqKTreeForm::qToggleTheKeyNodeBetweenActiveAndInactiveActionExecute(TObject*) {
    TKTRoot::TKey* key = mKeyOfTreeNode(mSelectedTreeNode());
    if (!key) return;
    // Only the ancestors are checked, not the node's own flag, because an inactive node must
    // remain switchable back to active. Under an inactive ancestor the flag stays as it is and the
    // user is told why.
    if (key->mAllAncestorsAreActive())
        key->pNodeIsActive->set_pValue(!key->pNodeIsActive->pValue());
    else
        Inform(texts::kParentNodeIsInactive);
    if (vcl::TTreeView* tree = mActiveTreeView()) tree->Invalidate();
}

void TqKTreeForm::mNodeIsActiveWasChanged() { mEnableOrDisableTheFields(); }

void TqKTreeForm::mEnableOrDisableTheFields() {
    TKTRoot::TKey* key = mKeyOfTreeNode(FpActiveTreeNode);
    // Without a key the controls keep the state they had for the previous node.
    if (!key) return;
    // The two conditions are passed separately because the check box depends on the ancestors
    // alone, while the fields depend on both.
    mEnableOrDisableFields(key->pNodeIsActive->pValue(), key->mAllAncestorsAreActive());
    if (vcl::TTreeView* tree = mActiveTreeView()) tree->Invalidate();
    mShowTheNodeImage(nullptr);
}

void TqKTreeForm::mEnableOrDisableFields(bool yNodeIsActive, bool yAllAncestorsAreActive) {
    // Example: for an inactive node whose ancestors are all active, E is false, so the labels are
    // disabled and the edits read-only, yet the check box stays enabled and the node can be
    // activated again. If an ancestor is inactive, the check box is disabled too.
    const bool E = yNodeIsActive && yAllAncestorsAreActive;
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             qOutlineNodeTitleLabel, qOutlineNodeSummaryLabel, qOutlineNodeKeyWordsLabel,
             qOutlineNodeNotesLabelLabel, qOutlineNodeExternalReferenceSpeedButton})
        c->set_Enabled(E);
    // The edits are made read-only instead of disabled, so they can still hold the cursor. That is
    // why inserting a time stamp has to test for a locked field.
    for (vcl::TCustomEdit* field : std::initializer_list<vcl::TCustomEdit*>{
             qOutlineNodeTitleEdit, qOutlineNodeSummaryMemo, qOutlineNodeKeyWordsEdit,
             qOutlineNodeExternalReferenceEdit, qOutlineNodeNotesRichEdit})
        field->set_ReadOnly(!E);
    qNodeActiveCheckBox->set_Enabled(yAllAncestorsAreActive);
}

// ---- time stamps

void TqKTreeForm::mPublishCreatedAndModifiedTimeStamp() {
    // Both texts stay empty when the active tree node has no key, which clears the two panels
    // instead of leaving another node's stamps there.
    QString created, modified;
    if (TKTRoot::TKey* key = mKeyOfTreeNode(FpActiveTreeNode)) {
        // One clock reading serves both stamps, so they are formatted against the same moment.
        const TDateTime now = FpClock();
        created = Format(QString::fromUtf8(texts::kCreatedStamp),
                         {TVRNManager::mMyDateTimeFormat(key->pCreationDate->pValue(), now)});
        modified = Format(QString::fromUtf8(texts::kModifiedStamp),
                          {TVRNManager::mMyDateTimeFormat(key->pModifiedDate->pValue(), now)});
    }
    qStatusBar->set_PanelText(0, created);
    qStatusBar->set_PanelText(1, modified);
}

void TqKTreeForm::mPublishOutlineCreationAndLastSavedTimeStamp() {
    TKTRoot* root = RootOfTreeNode(FpActiveTreeNode);
    // Unlike the status bar panels, the root page labels keep their last captions when no root is
    // found.
    if (!root) return;
    const TDateTime now = FpClock();
    qRootCreatedOnValueLabel->set_Caption(TVRNManager::mMyDateTimeFormat(root->pOutlineCreationTimeStamp->pValue(), now));
    qRootModifiedOnValueLabel->set_Caption(TVRNManager::mMyDateTimeFormat(root->pOutlineLastSavedTimestamp->pValue(), now));
}

// A locked field takes no stamp: an edit's insertion ignores its read-only state.
void TqKTreeForm::qInsertDateTimeStampActionExecute(TObject*) {
    const char* message = nullptr;
    vcl::TControl* focused = mActiveControl();
    // The cast gives null when no control has the focus as well as when the focused one is not an
    // edit; both cases end in the message about the cursor.
    auto* field = dynamic_cast<vcl::TCustomEdit*>(focused);
    // The order of the tests decides which message appears: a missing outline comes first, then a
    // locked node, then a cursor outside the fields. At most one message is shown, after the
    // chain.
    if (!FpTabList || !FpTabList->pActiveTab()) {
        message = texts::kNoOutlineSelected;
    } else if (FieldsAreLocked(mKeyOfTreeNode(mSelectedTreeNode()))) {
        message = texts::kNodeIsNotActive;
    } else if (!field) {
        message = texts::kCursorMustBeInAField;
    } else if (field->ReadOnly()) {
        // Catches a read-only edit that the node test let through, for example when the selected
        // tree node has no key and therefore counts as unlocked.
        message = texts::kNodeIsNotActive;
    } else {
        // Setting the selected text replaces a selection, or inserts at the cursor if nothing is
        // selected.
        field->set_SelText(TKQClassMethods::mBuildTimeStamp(QString::fromUtf8(texts::kTimeStampFormat), FpClock()));
    }
    if (message) Inform(message);
}

void TqKTreeForm::qResetDatesActionExecute(TObject*) {
    // Works on the whole outline of the active tab, whichever node is selected.
    TKTreeOneTree* tab = FpTabList ? FpTabList->pActiveTab() : nullptr;
    TKTRoot* root = tab ? tab->pRoot() : nullptr;
    if (!root) return;
    // Read once, so the outline and all its nodes receive exactly the same time.
    const TDateTime now = FpClock();
    root->pOutlineCreationTimeStamp->set_pValue(now);
    root->pOutlineLastSavedTimestamp->set_pValue(now);
    // Depth first, without recursion: outlines from files can be very deep.
    std::vector<TKTRoot::TKey*> pending{root->pKey()};
    while (!pending.empty()) {
        TKTRoot::TKey* key = pending.back();
        pending.pop_back();
        key->pCreationDate->set_pValue(now);
        key->pModifiedDate->set_pValue(now);
        // Children are pushed last to first because the stack returns the latest one first. With
        // three children, 2, 1, 0 are pushed and 0 is popped next, so nodes are visited in tree
        // order, each before its own children.
        for (int i = key->Count() - 1; i >= 0; --i) pending.push_back(key->GetpItem(i));
    }
}

// ---- the tree's popup menu

void TqKTreeForm::mRunSummaryFormat(TObject*) { mAction(QStringLiteral("qSummaryFormatAction"))->Execute(); }

// Runs when the menu opens and adds only the items it does not find, so opening the menu
// repeatedly creates no duplicates.
void TqKTreeForm::qTreeViewPopupMenuPopup(TObject* Sender) {
    auto* menu = dynamic_cast<vcl::TPopupMenu*>(Sender);
    vcl::TTreeView* tree = mActiveTreeView();
    if (!menu || !tree) return;
    if (!HasItemTagged(menu, texts::kToggleTreeAndFieldsTag))
        TEC_DLink::mInsertOneMenuItemB(menu, QString::fromUtf8(texts::kToggleTreeAndFieldsHint), nullptr,
                                       QString::fromUtf8(texts::kToggleTreeAndFieldsCaption),
                                       Method<&TqKTreeForm::qToggleBetweenTreeAndFieldsActionExecute>(this),
                                       QKeySequence(Qt::Key_Escape), true, true, -1, texts::kToggleTreeAndFieldsTag);
    TKTRoot::TKey* key = mKeyOfTreeNode(tree->Selected());
    // The item that moves the cursor needs no node and is already in place here; the two items
    // below act on a node and are added only when the selection has a key.
    if (!key) return;
    const bool P = key->mAllAncestorsAreActive();
    if (!HasItemTagged(menu, texts::kToggleActiveTag))
        TEC_DLink::mInsertOneMenuItemB(menu, QString::fromUtf8(texts::kToggleActiveHint), nullptr,
                                       QString::fromUtf8(texts::kToggleActiveCaption),
                                       Method<&TqKTreeForm::qToggleTheKeyNodeBetweenActiveAndInactiveActionExecute>(this),
                                       QKeySequence(Qt::Key_F12), P, true, -1, texts::kToggleActiveTag);
    // The same event value serves for the search and the insertion, so an item added once is
    // recognised at the next opening.
    const vcl::TNotifyEvent summary = Method<&TqKTreeForm::mRunSummaryFormat>(this);
    if (!HasItemRunning(menu, summary))
        TEC_DLink::mInsertOneMenuItemB(menu, QString::fromUtf8(texts::kSummaryFormatItemHint), nullptr,
                                       QString::fromUtf8(texts::kSummaryFormatItemCaption), summary,
                                       QKeySequence(Qt::CTRL | Qt::Key_K), P, true, -1, 0);
}

} // namespace quill
