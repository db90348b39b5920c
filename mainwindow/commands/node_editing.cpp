// The node-editing side of the main window: the field keys, the node commands that act
// while the cursor is in a field, the focus between tree and fields, and the two options.

#include "framework/objects/manager.h"
#include "framework/ui/display_links.h"
#include "mainwindow/ktree_form.h"

#include <QMainWindow>

namespace quill {

namespace {

// The next or previous node in the order the tree shows them (inside expanded parents).
vcl::TTreeNode* NextVisible(vcl::TTreeNode* yNode) {
    // An expanded node is followed by its first child. Otherwise the loop climbs until some level
    // has a next sibling. With A expanded over B and C, and D after A, the order is A, B, C, D: C
    // has no next sibling, so the climb reaches A and finds D. Past the last node the result is
    // null.
    if (yNode->Expanded() && yNode->HasChildren()) return yNode->getFirstChild();
    for (vcl::TTreeNode* n = yNode; n; n = n->Parent())
        if (vcl::TTreeNode* next = n->getNextSibling()) return next;
    return nullptr;
}

vcl::TTreeNode* PrevVisible(vcl::TTreeNode* yNode) {
    // The reverse of NextVisible: a first child leads back to its parent, any other node to the
    // last visible descendant of its previous sibling. In the tree A (B, C), D, going back from D
    // lands on C if A is expanded and on A if it is collapsed. The first node gives null.
    vcl::TTreeNode* prev = yNode->getPrevSibling();
    if (!prev) return yNode->Parent();
    while (prev->Expanded() && prev->HasChildren()) prev = prev->GetLastChild();
    return prev;
}

// Accepts a null link, so callers can pass on a lookup that failed. A parent of another type also
// gives null.
TEC_DLink* ParentDLink(const TEC_DLink* yLink) {
    return yLink ? dynamic_cast<TEC_DLink*>(yLink->pHLinkParent()) : nullptr;
}

bool IsNamed(const TObject* yControl, const char* yName) {
    const auto* c = dynamic_cast<const vcl::TComponent*>(yControl);
    return c && c->Name() == QLatin1String(yName);
}

} // namespace

void TqKTreeForm::mConnectNodeEditing() {
    mOn<&TqKTreeForm::qOffFocusAddChildActionExecute>("qOffFocusAddChildAction");
    mOn<&TqKTreeForm::qOffFocusInsertSiblingAfterActionExecute>("qOffFocusInsertSiblingAfterAction");
    mOn<&TqKTreeForm::qOffFocusInsertSiblingBeforeActionExecute>("qOffFocusInsertSiblingBeforeAction");
    mOn<&TqKTreeForm::qOffFocusDuplicateActionExecute>("qOffFocusDuplicateAction");
    mOn<&TqKTreeForm::qToggleTheKeyNodeBetweenActiveAndInactiveActionExecute>(
        "qToggleTheKeyNodeBetweenActiveAndInactiveAction");
    mOn<&TqKTreeForm::qToggleBetweenTreeAndFieldsActionExecute>("qToggleBetweenTreeAndFieldsAction");
    mOn<&TqKTreeForm::qReturnToNodeTitleFieldActionExecute>("qReturnToNodeTitleFieldAction");
    mOn<&TqKTreeForm::qInsertDateTimeStampActionExecute>("qInsertDateTimeStampAction");
    mOn<&TqKTreeForm::qEnableEnterKeyToAddSiblingActionExecute>("qEnableEnterKeyToAddSiblingAction");
    mOn<&TqKTreeForm::qEnableTabToMoveNodesActionExecute>("qEnableTabToMoveNodesAction");
    mOn<&TqKTreeForm::qShowSaveAsWarningOnExportMainActionExecute>("qShowSaveAsWarningOnExportMainAction");
    mOn<&TqKTreeForm::qResetDatesActionExecute>("qResetDatesAction");
    qTreeViewPopupMenu->set_OnPopup(Method<&TqKTreeForm::qTreeViewPopupMenuPopup>(this));
    // Entering any of these fields by any route runs the same handler, which drops the remembered
    // field and selection. qToggleBetweenTreeAndFieldsActionExecute has to allow for that when it
    // sets the focus itself.
    for (vcl::TControl* field : std::initializer_list<vcl::TControl*>{
             qOutlineNodeTitleEdit, qOutlineNodeExternalReferenceEdit, qOutlineNodeKeyWordsEdit,
             qOutlineNodeSummaryMemo, qOutlineNodeNotesRichEdit, qNodeActiveCheckBox, qRootTitleEdit,
             qOutlineNotesRichEdit})
        field->set_OnEnter(Method<&TqKTreeForm::qOutlineNodeTitleEditEnter>(this));
}

vcl::TControl* TqKTreeForm::mActiveControl() const {
    // For a window, Qt's focusWidget is the child that has the focus or will get it on activation,
    // so this can give a control while another window is active.
    return vcl::TControl::FromWidget(Window()->focusWidget());
}

vcl::TTreeView* TqKTreeForm::mActiveTreeView() const {
    // Looked up on each call, since the active tab can change. Null means no tab list, no active
    // tab or no tree, and callers have to test for it.
    TKTreeOneTree* tab = FpTabList ? FpTabList->pActiveTab() : nullptr;
    return tab ? tab->pTreeView() : nullptr;
}

vcl::TTreeNode* TqKTreeForm::mSelectedTreeNode() const {
    vcl::TTreeView* tree = mActiveTreeView();
    return tree ? tree->Selected() : nullptr;
}

TKTRoot::TKey* TqKTreeForm::mKeyOfTreeNode(const vcl::TTreeNode* yTreeNode) {
    const TEC_DLink* link = TEC_DLink::mGetDLinkFromTreeNodeC(yTreeNode);
    // Null covers both a tree node without a link and a link whose base object is not a key.
    return link ? dynamic_cast<TKTRoot::TKey*>(link->mRetrieveTheBaseObject()) : nullptr;
}

// ---- the selected node

void TqKTreeForm::mActiveTreeNodeChanged() {
    // The remembered field and selection belong to the node just left; its text positions mean
    // nothing in the new node's text. In the two numbers -1 stands for no selection to restore.
    FpLastActiveField = nullptr;
    FpLastActiveFieldSelStart = -1;
    FpLastActiveFieldSelLength = -1;
    mPublishCreatedAndModifiedTimeStamp();
    mPublishOutlineCreationAndLastSavedTimeStamp();
    mEnableOrDisableTheFields();
}

void TqKTreeForm::mShowFieldsForNewNode(vcl::TTreeNode* yTreeNode) {
    if (!yTreeNode) return;
    // The action is a toggle, so it may run only while the panel is hidden; otherwise it would
    // hide the fields. It comes before the focus call because a field that cannot take the focus
    // is passed over there.
    if (!qMovingPanel->Visible()) mAction(QStringLiteral("qToggleFieldNodesVisibleHiddenAction"))->Execute();
    mFocusFieldByName(QStringLiteral("qOutlineNodeTitleEdit"));
}

void TqKTreeForm::mFocusFieldByName(const QString& yName) {
    if (!FpTabList || !FpTabList->pActiveTab()) return;
    // The search covers just the active page, so a field on another page is not found and the
    // focus stays where it was.
    vcl::TTabSheet* page = qMovingPageControl->ActivePage();
    if (!page) return;
    auto* widget = qobject_cast<QWidget*>(TVRNManager::mFindChildWinControl(page->Widget(), yName));
    vcl::TControl* control = vcl::TControl::FromWidget(widget);
    if (control && control->CanFocus()) control->SetFocus();
}

vcl::TKeyCode TqKTreeForm::mOnKeyDownHelper(vcl::TKeyCode yKey) {
    // Up and Down are answered with 0, meaning used up, even when there is no tree or the
    // selection is already at the end. Any other key comes back unchanged for the caller to
    // handle.
    if (yKey != vcl::VK_UP && yKey != vcl::VK_DOWN) return yKey;
    vcl::TTreeView* tree = mActiveTreeView();
    vcl::TTreeNode* selected = tree ? tree->Selected() : nullptr;
    vcl::TTreeNode* target = !selected ? nullptr : yKey == vcl::VK_UP ? PrevVisible(selected) : NextVisible(selected);
    // Without a target, as with Up on the first node, the selection stays as it is.
    if (target && target != selected) tree->set_Selected(target);
    return 0;
}

// ---- field keys

void TqKTreeForm::mNodeTitleEditOnKeyDown(TObject* Sender, vcl::TKeyCode& Key, vcl::TShiftState Shift) {
    vcl::TTreeNode* selected = mSelectedTreeNode();
    if (!selected) return;
    // The comparison is exact. Ctrl with Shift matches neither this branch nor the one for no
    // modifiers, so that key stays with the field.
    if (Shift == vcl::TShiftState{vcl::ssCtrl}) {
        switch (Key) {
        case vcl::VK_PRIOR:
        case vcl::VK_NEXT:
            // Ctrl+Page Down expands and Ctrl+Page Up collapses, but only from the two title
            // fields and while the form is showing. From other fields the key is still used up
            // without any effect.
            if ((IsNamed(Sender, "qOutlineNodeTitleEdit") || IsNamed(Sender, "qRootTitleEdit")) && FpIsShowing)
                if (TEC_DLink* link = TEC_DLink::mGetDLinkFromTreeNodeC(selected)) {
                    if (Key == vcl::VK_NEXT) {
                        link->mExpandAll(this);
                    } else {
                        link->mCollapseAll(this);
                        // Collapsing can hide the selected node, so it is brought back into view.
                        selected->MakeVisible();
                    }
                }
            Key = 0;
            break;
        case vcl::VK_LEFT:
        case vcl::VK_UP:
        case vcl::VK_RIGHT:
        case vcl::VK_DOWN:
            if (TEC_DLink* link = TEC_DLink::mGetDLinkFromTreeNodeC(selected))
                link->mAttemptToMoveANodeWithAnArrowKey(Key, selected);
            // Cleared after the move, which needs the original key for its direction. The field
            // does not get the key even when the node could not move.
            Key = 0;
            break;
        default: break;
        }
    } else if (Shift.IsEmpty()) {
        // Only a bare Up or Down is used up here; typing and all other keys without modifiers pass
        // through.
        Key = mOnKeyDownHelper(Key);
    }
}

void TqKTreeForm::mNodeTitleEditOnKeyPress(TObject* Sender, vcl::TKeyCode& Key, vcl::TShiftState Shift) {
    if (Key != vcl::VK_RETURN) return;
    // Return is used up before the option is looked at, so with the option off it does nothing
    // instead of reaching the field.
    Key = 0;
    if (!FpEnableTheEnterKeyForAddingSiblings || mActiveControl() != qOutlineNodeTitleEdit) return;
    TEC_DLink* link = TEC_DLink::mGetDLinkFromTreeNodeC(mSelectedTreeNode());
    // Only an item of a collection can have a sibling added. The new item is requested from the
    // parent's link, as in mOffFocusNodeCommand with yOwnLink false.
    if (!link || !link->mIsContainedInTheCollectionSetOfACollectionObject()) return;
    if (TEC_DLink* parent = ParentDLink(link)) parent->mAddANewSiblingItemAndSelectIt(this);
}

void TqKTreeForm::qOutlineNodeTitleEditEnter(TObject* Sender) {
    // Forgets the place saved by the toggle command. It is the OnEnter handler of all the fields
    // and is also called directly from mHandleDialogKey.
    FpLastActiveField = nullptr;
    FpLastActiveFieldSelStart = -1;
    FpLastActiveFieldSelLength = -1;
}

void TqKTreeForm::mHandleDialogKey(vcl::TControl* yFocused, vcl::TKeyCode& vKey, vcl::TShiftState yShift) {
    vcl::TTreeView* tree = mActiveTreeView();
    // Takes Tab only while the tree itself has the focus; between fields the key keeps its normal
    // use.
    if (vKey != vcl::VK_TAB || !tree || yFocused != tree) return;
    vcl::TTreeNode* selected = tree->Selected();
    // Tab acts as Right and Shift+Tab as Left, so both follow the same move rules as the
    // Ctrl+arrow keys in the fields.
    if (FpEnableTabToMoveNodes)
        if (TEC_DLink* link = TEC_DLink::mGetDLinkFromTreeNodeC(selected))
            link->mAttemptToMoveANodeWithAnArrowKey(yShift.Contains(vcl::ssShift) ? vcl::VK_LEFT : vcl::VK_RIGHT,
                                                    selected);
    // The focus would pass through the next control and come back to the tree.
    qOutlineNodeTitleEditEnter(this);
    // The key is used up with the option off as well, so Tab leaves the focus in the tree either
    // way.
    vKey = 0;
}

// ---- node commands from a field

void TqKTreeForm::mOffFocusNodeCommand(bool yOwnLink, void (TEC_DLink::*yCommand)(TObject*)) {
    vcl::TControl* focused = mActiveControl();
    // These commands work from three fields only. From the summary, the notes or the root title
    // nothing happens.
    if (focused != qOutlineNodeTitleEdit && focused != qOutlineNodeExternalReferenceEdit &&
        focused != qOutlineNodeKeyWordsEdit)
        return;
    TEC_DLink* link = TEC_DLink::mGetDLinkFromTreeNodeC(mSelectedTreeNode());
    // A child is added through the selected node's own link; siblings and duplicates go through
    // the parent's. A node without a parent link therefore gets neither.
    TEC_DLink* target = yOwnLink ? link : ParentDLink(link);
    if (!target) return;
    (target->*yCommand)(this);
    // The tree is fetched again after the command rather than kept from before it, and then
    // repainted.
    if (vcl::TTreeView* tree = mActiveTreeView()) tree->Invalidate();
}

void TqKTreeForm::qOffFocusAddChildActionExecute(TObject*) {
    mOffFocusNodeCommand(true, &TEC_DLink::mAddANewChildItemAndSelectIt);
}

void TqKTreeForm::qOffFocusInsertSiblingAfterActionExecute(TObject*) {
    mOffFocusNodeCommand(false, &TEC_DLink::mAddANewSiblingItemAndSelectIt);
}

void TqKTreeForm::qOffFocusInsertSiblingBeforeActionExecute(TObject*) {
    mOffFocusNodeCommand(false, &TEC_DLink::mInsertANewItemAndSelectIt);
}

void TqKTreeForm::qOffFocusDuplicateActionExecute(TObject*) {
    mOffFocusNodeCommand(false, &TEC_DLink::mReplicateSelectedNode);
}

void TqKTreeForm::qReturnToNodeTitleFieldActionExecute(TObject*) {
    if (qOutlineNodeTitleEdit->CanFocus()) qOutlineNodeTitleEdit->SetFocus();
}

// ---- between tree and fields

namespace {
// The remembered field of the focused control; nil for the check box and anything else.
vcl::TCustomEdit* FieldToRemember(TqKTreeForm& yForm, vcl::TControl* yFocused) {
    // Returns the list's own pointer instead of a cast of yFocused, which gives the caller access
    // to the selection members of TCustomEdit.
    for (vcl::TCustomEdit* field : std::initializer_list<vcl::TCustomEdit*>{
             yForm.qOutlineNodeTitleEdit, yForm.qOutlineNodeSummaryMemo, yForm.qOutlineNodeKeyWordsEdit,
             yForm.qOutlineNodeExternalReferenceEdit, yForm.qOutlineNodeNotesRichEdit, yForm.qRootTitleEdit,
             yForm.qOutlineNotesRichEdit})
        if (field == yFocused) return field;
    return nullptr;
}
} // namespace

void TqKTreeForm::qToggleBetweenTreeAndFieldsActionExecute(TObject*) {
    vcl::TTreeView* tree = mActiveTreeView();
    if (!tree) return;
    if (mActiveControl() == tree) {
        // The panel must be visible before the CanFocus test below, or a hidden field would end
        // the command there.
        if (!qMovingPanel->Visible()) mAction(QStringLiteral("qToggleFieldNodesVisibleHiddenAction"))->Execute();
        if (!FpLastActiveField) {
            // With nothing remembered, the first node of the tree leads to the outline's title
            // field and any other node to the node title field.
            const bool root = tree->Selected() && tree->Selected() == tree->Items().GetFirstNode();
            FpLastActiveField = root ? static_cast<vcl::TCustomEdit*>(qRootTitleEdit) : qOutlineNodeTitleEdit;
            FpLastActiveFieldSelStart = -1;
            FpLastActiveFieldSelLength = -1;
        }
        // Copies are needed because SetFocus runs qOutlineNodeTitleEditEnter, which resets all
        // three members before the selection is restored.
        vcl::TCustomEdit* field = FpLastActiveField;
        const int start = FpLastActiveFieldSelStart, length = FpLastActiveFieldSelLength;
        if (!field->CanFocus()) return;
        field->SetFocus(); // entering the field forgets it
        // With -1 the field keeps the caret it chose on entry. A saved start of 4 and length of 3
        // select the three characters after the fourth again.
        if (start >= 0 && length >= 0) {
            field->set_SelStart(start);
            field->set_SelLength(length);
        }
        return;
    }
    vcl::TControl* focused = mActiveControl();
    vcl::TCustomEdit* field = FieldToRemember(*this, focused);
    // When the focus is on a control outside the list, field is null and the old memory is dropped
    // here, so the next switch from the tree starts with a default field.
    if (field != FpLastActiveField) {
        FpLastActiveField = field;
        FpLastActiveFieldSelStart = -1;
        FpLastActiveFieldSelLength = -1;
    }
    if (FpLastActiveField) {
        // The selection is read before the focus moves to the tree; a later switch back restores
        // it, provided the selected node has not changed in between.
        FpLastActiveFieldSelStart = FpLastActiveField->SelStart();
        FpLastActiveFieldSelLength = FpLastActiveField->SelLength();
        if (tree->CanFocus()) tree->SetFocus();
    } else if (focused == qNodeActiveCheckBox && tree->CanFocus()) {
        // The check box has no text selection to keep, so only the focus moves. From any other
        // control outside the list the focus stays put.
        tree->SetFocus();
    }
}

// ---- options

void TqKTreeForm::set_pEnableTheEnterKeyForAddingSiblings(bool y) {
    // The flag and the action's check mark change together, so code should go through this setter
    // rather than write the member. An equal value leaves both untouched.
    if (y == FpEnableTheEnterKeyForAddingSiblings) return;
    FpEnableTheEnterKeyForAddingSiblings = y;
    mAction(QStringLiteral("qEnableEnterKeyToAddSiblingAction"))->set_Checked(y);
}

void TqKTreeForm::set_pEnableTabToMoveNodes(bool y) {
    if (y == FpEnableTabToMoveNodes) return;
    FpEnableTabToMoveNodes = y;
    mAction(QStringLiteral("qEnableTabToMoveNodesAction"))->set_Checked(y);
}

void TqKTreeForm::set_pShowTheSaveAsWarningOnExport(bool y) {
    if (y == FpShowTheSaveAsWarningOnExport) return;
    FpShowTheSaveAsWarningOnExport = y;
    mAction(QStringLiteral("qShowSaveAsWarningOnExportMainAction"))->set_Checked(y);
}

void TqKTreeForm::qShowSaveAsWarningOnExportMainActionExecute(TObject*) {
    // The new state is taken from the member, not from the action's check mark; the setter then
    // brings the mark into line.
    set_pShowTheSaveAsWarningOnExport(!FpShowTheSaveAsWarningOnExport);
}

void TqKTreeForm::qEnableEnterKeyToAddSiblingActionExecute(TObject*) {
    set_pEnableTheEnterKeyForAddingSiblings(!FpEnableTheEnterKeyForAddingSiblings);
}

void TqKTreeForm::qEnableTabToMoveNodesActionExecute(TObject*) { set_pEnableTabToMoveNodes(!FpEnableTabToMoveNodes); }

// Both new-node method pointers of the framework run mShowFieldsForNewNode; the scheme
// editor's follow-up runs mAfterColorSchemesEdited.
void TqKTreeForm::mRegisterNewNodeCallbacks(bool yOn) {
    // The three callbacks are globals, so they serve one form at a time and the last one
    // registered wins. They hold a pointer to this form and must be switched off before it is
    // destroyed. Switching off empties them whichever form had set them.
    const TNewNodeSelectedEvent callback = yOn ? Method<&TqKTreeForm::mShowFieldsForNewNode>(this) : TNewNodeSelectedEvent{};
    gOnNewChildNodeSelected = callback;
    gOnNewSiblingNodeSelected = callback;
    gOnColorSchemesEdited = yOn ? Method<&TqKTreeForm::mAfterColorSchemesEdited>(this) : TDLinkEvent{};
}

} // namespace quill
