// The node-editing side of the main window: what follows a new active node, the new-node
// callback and the field keys. Filled in by the node-editing commands.

#include "framework/ui/display_links.h"
#include "mainwindow/ktree_form.h"

namespace quill {

void TqKTreeForm::mShowFieldsForNewNode(vcl::TTreeNode* yTreeNode) {}

void TqKTreeForm::mActiveTreeNodeChanged() {}

void TqKTreeForm::mNodeTitleEditOnKeyDown(TObject* Sender, vcl::TKeyCode& Key, vcl::TShiftState Shift) {}

void TqKTreeForm::mNodeTitleEditOnKeyPress(TObject* Sender, vcl::TKeyCode& Key, vcl::TShiftState Shift) {}

void TqKTreeForm::qOutlineNodeTitleEditEnter(TObject* Sender) {}

void TqKTreeForm::mPublishCreatedAndModifiedTimeStamp() {}

void TqKTreeForm::mPublishOutlineCreationAndLastSavedTimeStamp() {}

void TqKTreeForm::mNodeIsActiveWasChanged() {}

} // namespace quill

namespace quill {
// Both new-node method pointers of the framework run mShowFieldsForNewNode.
void TqKTreeForm::mRegisterNewNodeCallbacks(bool yOn) {
    const TNewNodeSelectedEvent callback = yOn ? Method<&TqKTreeForm::mShowFieldsForNewNode>(this) : TNewNodeSelectedEvent{};
    gOnNewChildNodeSelected = callback;
    gOnNewSiblingNodeSelected = callback;
}
} // namespace quill
