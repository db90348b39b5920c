// The node commands of a shown document: adding, deleting, duplicating, moving and
// replicating nodes, pointers, branch expansion and the colour dialogs. Each works on the
// model through its own operations; the display harness mirrors every change in the link
// tree and the tree view, so a command touches tree nodes only to select them.

#include "framework/ui/display_links.h"

#include "framework/objects/entities.h"
#include "framework/objects/manager.h"
#include "framework/ui/node_dialog_hooks.h"
#include "platform/core/format.h"
#include "platform/vcl/dialogs.h"

namespace quill {

using namespace vcl;

// Called after a child is added or a marked node is appended; the sibling event below follows
// inserting and duplicating. Both get the new node once it is selected.
TNewNodeSelectedEvent gOnNewChildNodeSelected;
TNewNodeSelectedEvent gOnNewSiblingNodeSelected;
// Called with the link whenever the scheme hook returns, whether or not a scheme was changed.
TDLinkEvent gOnColorSchemesEdited;

namespace {

constexpr const char* kConfirmDelete = "Do you want to delete ...\r\n\r\n\"%s\"?";
constexpr const char* kConfirmCaption = "Confirm";
constexpr const char* kConfirmDeleteChildren = "This will delete all the child nodes.  Do you want to continue?";
constexpr const char* kConfirmOverwrite = "This will overwrite the data in the target node.  Do you want to continue?";
constexpr const char* kClearChildren = "Clear existing child collection nodes?";
constexpr const char* kAddChildren = "Add the child collection nodes of the node for replication?";

// The view does not repaint between construction and end, also when a command raises.
class TUpdateBracket {
public:
    explicit TUpdateBracket(TTreeView* yView) : FNodes(yView->Items()) { FNodes.BeginUpdate(); }
    ~TUpdateBracket() { FNodes.EndUpdate(); }
    TUpdateBracket(const TUpdateBracket&) = delete;
    TUpdateBracket& operator=(const TUpdateBracket&) = delete;

private:
    TTreeNodes& FNodes;
};

// Nil for a nil link and for a primary object that is no list, so callers need to test just the
// result.
TEC_BaseWithList* CollectionOf(const TEC_Link* yLink) {
    return yLink ? dynamic_cast<TEC_BaseWithList*>(yLink->mFindPrimaryObject()) : nullptr;
}

TObject* ObjectOf(const TTreeNode* yNode) {
    const TEC_DLink* link = TEC_DLink::mGetDLinkFromTreeNodeC(yNode);
    return link ? link->mFindPrimaryObject() : nullptr;
}

void Notify(const TNewNodeSelectedEvent& yEvent, TTreeNode* yNode) {
    if (yEvent && yNode) yEvent(yNode);
}

// The top of an object's generic parent chain: its document.
const TEX_Foundation* DocumentOf(const TObject* yObject) {
    // Gives nil when the object is no TEX_Foundation; an object without a generic parent is its
    // own document.
    const auto* object = dynamic_cast<const TEX_Foundation*>(yObject);
    while (object && object->pGenericParent()) object = object->pGenericParent();
    return object;
}

bool IsYes(int yAnswer) { return yAnswer == mrYes; }

} // namespace

// Nil without a view as well as without a selection, so a command that got a node from here may
// use mTreeView() without testing it.
TTreeNode* TEC_DLink::mSelectedTreeNode() const {
    TTreeView* view = mTreeView();
    return view ? view->Selected() : nullptr;
}

// ---- adding and deleting ----------------------------------------------------------------

void TEC_DLink::mAddANewChildItemAndSelectIt(TObject*) {
    mCheckIfInsideMenuEvent();
    TEC_BaseWithList* collection = CollectionOf(this);
    TTreeView* view = mTreeView();
    if (!collection || !view) return;
    const int position = collection->Add();
    TEC_DLink* holder = mGetTheLinkThatHoldsTheCollectionObjects();
    const int offset = mOffsetOfFirstCollectionObjectForTreeNode();
    // Turns the collection position into a child index of the holder. When this link is the
    // holder, other nodes may stand before the items: position 4 with offset 2 gives child 6.
    // Under another holder the position is used as it is.
    const int at = position + (holder == this && offset > 0 ? offset : 0);
    TTreeNode* parent = holder->mTreeNode();
    if (!parent || at < 0 || at >= parent->Count()) return;
    TTreeNode* node = parent->Item(at);
    view->set_Selected(node);
    Notify(gOnNewChildNodeSelected, node);
}

namespace {
// The common part of inserting after (yAfter) or before the selected node: the new node,
// selected; nil when nothing was inserted.
TTreeNode* InsertSibling(TEC_DLink& yParentLink, bool yAfter) {
    TEC_BaseWithList* collection = CollectionOf(&yParentLink);
    TTreeView* view = yParentLink.mTreeView();
    TTreeNode* selected = yParentLink.mSelectedTreeNode();
    TTreeNode* parent = selected ? selected->Parent() : nullptr;
    if (!collection || !parent) return nullptr;
    TUpdateBracket bracket(view);
    const int i = selected->Index();
    // The count tells afterwards whether the tree really gained a node; without it a refused
    // insertion would end in selecting an old one.
    const int countBefore = parent->Count();
    // From tree index to collection position: with the selection at child 3 and offset 1, the
    // selected item is number 2, so inserting after it calls mInsert(3) and before it mInsert(2).
    // The new node then stands at child 4 or 3.
    collection->mInsert(i - yParentLink.mOffsetOfFirstCollectionObjectForTreeNode() + (yAfter ? 1 : 0));
    const int at = i + (yAfter ? 1 : 0);
    if (parent->Count() <= countBefore || at >= parent->Count()) return nullptr;
    TTreeNode* node = parent->Item(at);
    view->set_Selected(node);
    return node;
}
} // namespace

void TEC_DLink::mAddANewSiblingItemAndSelectIt(TObject*) {
    mCheckIfInsideMenuEvent();
    TTreeNode* node = InsertSibling(*this, true);
    if (!node) return;
    node->MakeVisible();
    Notify(gOnNewSiblingNodeSelected, node);
}

void TEC_DLink::mInsertANewItemAndSelectIt(TObject*) {
    mCheckIfInsideMenuEvent();
    Notify(gOnNewSiblingNodeSelected, InsertSibling(*this, false));
}

// Runs on the link of the selected node's parent: this supplies the collection, the tree selection
// tells which item. Only the model item is deleted here; its tree node goes with it through the
// harness.
void TEC_DLink::mDeleteNode(TObject*) {
    mCheckIfInsideMenuEvent();
    TEC_BaseWithList* collection = CollectionOf(this);
    TTreeView* view = mTreeView();
    TTreeNode* selected = mSelectedTreeNode();
    TTreeNode* parent = selected ? selected->Parent() : nullptr;
    TEC_DLink* selectedLink = mGetDLinkFromTreeNodeC(selected);
    if (!collection || !parent || !selectedLink) return;
    const QString question = Format(QString::fromUtf8(kConfirmDelete), {selectedLink->mDisplayName().trimmed()});
    // MB_DEFBUTTON2 makes No the default button, so pressing Enter at once deletes nothing.
    if (Dialogs().MessageBox(question, QString::fromUtf8(kConfirmCaption),
                             MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // The node to select next is chosen now; it stands when the deletion is done.
    const int i = selected->Index();
    // The sibling above comes first, then the one below, then the parent: child 2 gives child 1,
    // child 0 of three gives child 1, an only child gives its parent. Holding the node and not its
    // index keeps the choice right when the indices shift.
    TTreeNode* next = i > 0 ? parent->Item(i - 1) : parent->Count() < 2 ? parent : parent->Item(i + 1);
    const int countBefore = collection->Count();
    {
        TUpdateBracket bracket(view);
        collection->Delete(i - mOffsetOfFirstCollectionObjectForTreeNode());
    }
    // A refused or rolled-back deletion leaves the node and its selection.
    if (collection->Count() < countBefore) view->set_Selected(next);
}

// Clears the collection of the selected node, taken from that node's own link and not from this
// one. An empty collection ends the command before the question is asked.
void TEC_DLink::mDeleteChildNodes(TObject*) {
    mCheckIfInsideMenuEvent();
    TTreeView* view = mTreeView();
    TTreeNode* selected = mSelectedTreeNode();
    TEC_BaseWithList* collection = CollectionOf(mGetDLinkFromTreeNodeC(selected));
    if (!collection || collection->Count() == 0) return;
    if (!IsYes(Dialogs().MessageDlg(QString::fromUtf8(kConfirmDeleteChildren), mtConfirmation, {mbYes, mbNo})))
        return;
    {
        TUpdateBracket bracket(view);
        collection->mClear();
    }
    // The menu still offers what applied to a node with children, and this command may be running
    // from one of its items, so the rebuild is only queued.
    mSetPendingPopup(view, selected);
}

void TEC_DLink::mReplicateSelectedNode(TObject*) {
    mCheckIfInsideMenuEvent();
    TTreeView* view = mTreeView();
    TTreeNode* selected = mSelectedTreeNode();
    TTreeNode* parent = selected ? selected->Parent() : nullptr;
    TEC_BaseWithList* collection = CollectionOf(this);
    if (!mGetDLinkFromTreeNodeC(selected) || !parent || !collection) return;
    TTreeNode* node = nullptr;
    {
        TUpdateBracket bracket(view);
        const int i = selected->Index();
        const int item = i - mOffsetOfFirstCollectionObjectForTreeNode();
        // Looked up before the insertion; the copy goes to item + 1, behind the source, which
        // therefore keeps its position.
        TEC_Base* source = collection->mObjectAtPosition(item);
        if (!source) return;
        const int countBefore = collection->Count();
        // The copy and its insertion are one change of the document.
        mInTransaction([&] {
            collection->mInsert(item + 1);
            collection->mObjectAtPosition(item + 1)->mClone(source, true);
        });
        // No growth means the insertion was refused or rolled back; the selection then stays where
        // it was.
        if (collection->Count() <= countBefore || i + 1 >= parent->Count()) return;
        node = parent->Item(i + 1);
        view->set_Selected(node);
    }
    node->MakeVisible();
    Notify(gOnNewSiblingNodeSelected, node);
}

// ---- moves ------------------------------------------------------------------------------

void TEC_DLink::mMoveNodeUp(TObject*) { mAttemptToMoveANodeWithAnArrowKey(VK_UP, mSelectedTreeNode()); }
void TEC_DLink::mMoveNodeDown(TObject*) { mAttemptToMoveANodeWithAnArrowKey(VK_DOWN, mSelectedTreeNode()); }
void TEC_DLink::mMoveNodeLeft(TObject*) { mAttemptToMoveANodeWithAnArrowKey(VK_LEFT, mSelectedTreeNode()); }
void TEC_DLink::mMoveNodeRight(TObject*) { mAttemptToMoveANodeWithAnArrowKey(VK_RIGHT, mSelectedTreeNode()); }

// The four move commands end here. Left and Right give the item another parent (relocate), Up and
// Down change its place among its siblings; a move that is not possible does nothing.
void TEC_DLink::mAttemptToMoveANodeWithAnArrowKey(TKeyCode yKey, TTreeNode* ySourceTreeNode) {
    mCheckIfInsideMenuEvent();
    const bool relocate = yKey == VK_LEFT || yKey == VK_RIGHT;
    TTreeNode* destination = mGetDestinationTreeNode(ySourceTreeNode, yKey);
    if (destination && mCanMoveNode(ySourceTreeNode, destination, relocate))
        mMoveNode(ySourceTreeNode, destination, true, relocate);
}

// Gives the node a move is aimed at: the new parent for Left and Right, the neighbour whose place
// is taken for Up and Down. Nil means no such move, as with Up on a first child.
TTreeNode* TEC_DLink::mGetDestinationTreeNode(TTreeNode* ySourceTreeNode, TKeyCode yKey) {
    if (!ySourceTreeNode) return nullptr;
    switch (yKey) {
    case VK_LEFT: {
        TTreeNode* parent = ySourceTreeNode->Parent();
        const TEC_DLink* parentLink = mGetDLinkFromTreeNodeC(parent);
        // A list node between the item and its owner is stepped over, so the result is the parent
        // of the owning node and not the owning node itself.
        if (parent && parentLink && parentLink->mIsListNode()) parent = parent->Parent();
        return parent ? parent->Parent() : nullptr;
    }
    case VK_UP:
    // Up and Right aim at the same node, the previous sibling: Up takes its place, Right goes
    // below it as its last child.
    case VK_RIGHT: return ySourceTreeNode->getPrevSibling();
    case VK_DOWN: return ySourceTreeNode->getNextSibling();
    default: return nullptr;
    }
}

bool TEC_DLink::mCanMoveNode(TTreeNode* ySource, TTreeNode* yTarget, bool yRelocate) {
    if (!ySource || !yTarget || ySource == yTarget) return false;
    TObject* source = ObjectOf(ySource);
    TObject* target = ObjectOf(yTarget);
    // The two classes must be the very same; a derived class does not match.
    if (!source || !target || &source->ClassType() != &target->ClassType()) return false;
    const TEC_DLink* sourceLink = mGetDLinkFromTreeNodeC(ySource);
    // sourceLink cannot be nil here, because ObjectOf found the source through it. The permission
    // to move is asked of the parent link, not of the moved one.
    const TEC_DLink* sourceParent = AsDLink(sourceLink->pHLinkParent());
    if (!sourceParent || !sourceParent->pCanBeMoved()) return false;
    if (!yRelocate) return ySource->Parent() == yTarget->Parent();
    auto* item = dynamic_cast<TEC_BaseWithRecursiveList*>(source);
    auto* destination = dynamic_cast<TEC_BaseWithRecursiveList*>(target);
    if (!item || !destination || !dynamic_cast<TEC_BaseWithRecursiveList*>(item->pGenericParent())) return false;
    // Keeps a branch from being put under itself or under one of its own descendants.
    if (destination == item || destination->mIsContainedByThisObject(item)) return false;
    // An item that already lies directly under the destination has nothing to relocate.
    return destination != item->pGenericParent();
}

// Does not test whether the move is allowed: mCanMoveNode must have agreed to the same two nodes
// with the same yRelocate.
void TEC_DLink::mMoveNode(TTreeNode* ySource, TTreeNode* yTarget, bool yKeyboard, bool yRelocate) {
    TObject* source = ObjectOf(ySource);
    TObject* target = ObjectOf(yTarget);
    if (yRelocate) {
        auto* item = dynamic_cast<TEC_BaseWithRecursiveList*>(source);
        auto* destination = dynamic_cast<TEC_BaseWithRecursiveList*>(target);
        if (!item || !destination) return;
        auto* oldParent = dynamic_cast<TEC_BaseWithRecursiveList*>(item->pGenericParent());
        int index = 0;
        // Left puts the item right behind its former parent: a parent at index 2 gives index 3.
        // Right appends it to the children of the new parent, so with 5 children there it gets
        // index 5. A drop keeps index 0 and makes it the first child.
        if (yKeyboard)
            index = oldParent && oldParent->pGenericParent() == destination ? destination->IndexOf(oldParent) + 1
                                                                            : destination->Count();
        // The rearrangement runs on the root of the destination's branch, and both indices are
        // found from that root before anything moves.
        TEC_BaseWithRecursiveList* root = destination->mFindRoot();
        root->mRearrange(item, destination, root->mFindIndex(item), root->mFindIndex(destination), index);
    } else {
        const TEC_DLink* sourceLink = mGetDLinkFromTreeNodeC(ySource);
        TEC_BaseWithList* collection = CollectionOf(sourceLink ? sourceLink->pHLinkParent() : nullptr);
        if (!collection) return;
        collection->Move(collection->IndexOf(source), collection->IndexOf(target));
    }
    TTreeView* view = ySource->TreeView();
    // The moved node has new neighbours, and with them the moves the menu may offer change.
    mRequestPopupRebuild(view, ySource);
    if (view->Selected()) view->Selected()->MakeVisible();
}

// Only a drag that starts and ends in the same view counts. A point without a node gives a nil
// target, which mCanMoveNode refuses.
bool TEC_DLink::mAcceptDrop(TObject* ySender, TObject* ySource, int X, int Y, bool yRelocate) {
    auto* view = dynamic_cast<TTreeView*>(ySender);
    return view && ySource == ySender && mCanMoveNode(view->Selected(), view->GetNodeAt(X, Y), yRelocate);
}

// Relies on mAcceptDrop having returned true for the same view, point and yRelocate.
void TEC_DLink::mMoveNodeOnDrop(TObject* ySender, int X, int Y, bool yRelocate) {
    auto* view = dynamic_cast<TTreeView*>(ySender);
    if (view) mMoveNode(view->Selected(), view->GetNodeAt(X, Y), false, yRelocate);
}

// ---- pointers ---------------------------------------------------------------------------

void TEC_DLink::mGrabNodePointer(TObject*) {
    mCheckIfInsideMenuEvent();
    // Only the reference is kept. Grafting does not reset it, so one grab can serve several
    // grafts.
    gGrabbedNodePointer = mFindPrimaryObject();
}

bool TEC_DLink::mCanGraft(TEC_DLink* yEC_DLink) {
    auto* property = yEC_DLink ? dynamic_cast<TEP_Base*>(yEC_DLink->mFindPrimaryObject()) : nullptr;
    // A pointer into another document would be saved as a number of this one.
    return property && gGrabbedNodePointer && property->mCanAttachObject(gGrabbedNodePointer) &&
           DocumentOf(property) == DocumentOf(gGrabbedNodePointer);
}

void TEC_DLink::mGraftNodePointer(TObject*) {
    mCheckIfInsideMenuEvent();
    if (!mCanGraft(this)) return;
    // The static_cast holds because mCanGraft has just cast the same primary object to TEP_Base.
    static_cast<TEP_Base*>(mFindPrimaryObject())->mAttachObject(gGrabbedNodePointer);
    if (FpTreeNodeDL) FpTreeNodeDL->set_Expanded(true);
}

void TEC_DLink::mClearNodePointer(TObject*) {
    mCheckIfInsideMenuEvent();
    if (auto* property = dynamic_cast<TEP_Base*>(mFindPrimaryObject())) property->mAttachObject(nullptr);
}

// ---- branches ---------------------------------------------------------------------------

void TEC_DLink::mCollapseAll(TObject*) {
    mCheckIfInsideMenuEvent();
    // The branch is that of the selected node; this link only lends its view and its transaction,
    // so the menu can bind the command to the link that builds it.
    TTreeNode* selected = mSelectedTreeNode();
    if (!selected) return;
    // One transaction: the expansion flags of the whole branch are one change.
    TUpdateBracket bracket(mTreeView());
    mInTransaction([&] { selected->Collapse(true); });
}

void TEC_DLink::mExpandAll(TObject*) {
    mCheckIfInsideMenuEvent();
    TTreeNode* selected = mSelectedTreeNode();
    if (!selected) return;
    {
        TUpdateBracket bracket(mTreeView());
        mInTransaction([&] { selected->Expand(true); });
    }
    selected->MakeVisible();
}

// ---- replication ------------------------------------------------------------------------

void TEC_DLink::mSelectNodeForReplication(TObject*) {
    mCheckIfInsideMenuEvent();
    // The mark lasts until an append or an overwrite has gone through, or until another node is
    // marked.
    gNodeSelectedForReplication = mFindPrimaryObject();
    // The menu was built for this very node: it can be neither appended to itself nor
    // overwritten with itself.
    TTreeView* view = mTreeView();
    TPopupMenu* menu = view ? view->PopupMenu() : nullptr;
    if (!menu) return;
    for (int i = 0; i < menu->Items()->Count(); ++i) {
        TMenuItem* item = menu->Items()->Items(i);
        // Only the items tagged for replication are switched off. Changing them in place avoids a
        // rebuild, which would free the item whose handler is running.
        if (item->Tag() == cReplicationMenuTag && item->Enabled()) item->set_Enabled(false);
    }
}

// The marked object must have exactly the class the collection holds, and the collection must not
// lie within the marked branch, or the copy would land inside its own source.
bool TEC_DLink::mCanAppend(TTreeView*, TEC_DLink* yEC_DLink) {
    TEC_BaseWithList* collection = CollectionOf(yEC_DLink);
    auto* selected = dynamic_cast<TEC_Base*>(gNodeSelectedForReplication);
    if (!collection || !selected) return false;
    if (&selected->ClassType() != collection->pClassOfTEC_Base()) return false;
    if (collection->mIsContainedByThisObject(selected)) return false;
    return yEC_DLink->pCanAddInsertDeleteViaTreeView();
}

// Source and target must be of one class, and neither may lie within the other, as overwriting
// would then change the source while it is being copied.
bool TEC_DLink::mCanOverwrite(TEC_DLink* yEC_DLink) {
    auto* selected = dynamic_cast<TEC_Base*>(gNodeSelectedForReplication);
    auto* entity = yEC_DLink ? dynamic_cast<TEC_Base*>(yEC_DLink->mFindPrimaryObject()) : nullptr;
    if (!selected || !entity || &selected->ClassType() != &entity->ClassType()) return false;
    return !entity->mIsContainedByThisObject(selected) && !selected->mIsContainedByThisObject(entity);
}

void TEC_DLink::mAppendSelectedNode(TObject*) {
    mCheckIfInsideMenuEvent();
    TTreeView* view = mTreeView();
    TTreeNode* selected = mSelectedTreeNode();
    TEC_BaseWithList* collection = CollectionOf(this);
    // Tests again what the menu was built with, since the mark or the selection may be another one
    // by now.
    if (!selected || !mCanAppend(view, mGetDLinkFromTreeNodeC(selected)) || !collection) return;
    TObject* source = gNodeSelectedForReplication;
    const int countBefore = collection->Count();
    int position = -1;
    mInTransaction([&] {
        position = collection->Add();
        collection->mObjectAtPosition(position)->mClone(source, true);
    });
    // When nothing was added, the mark is kept for another try.
    if (collection->Count() <= countBefore) return;
    gNodeSelectedForReplication = nullptr;
    TEC_DLink* holder = mGetTheLinkThatHoldsTheCollectionObjects();
    const int offset = mOffsetOfFirstCollectionObjectForTreeNode();
    const int at = position + (holder == this && offset > 0 ? offset : 0);
    TTreeNode* parent = holder->mTreeNode();
    if (!parent || at >= parent->Count()) return;
    TTreeNode* node = parent->Item(at);
    view->set_Selected(node);
    Notify(gOnNewChildNodeSelected, node);
}

void TEC_DLink::mOverwriteWithSelectedNode(TObject*) {
    mCheckIfInsideMenuEvent();
    TTreeView* view = mTreeView();
    TTreeNode* selected = mSelectedTreeNode();
    auto* entity = dynamic_cast<TEC_Base*>(mFindPrimaryObject());
    if (!selected || !mCanOverwrite(mGetDLinkFromTreeNodeC(selected)) || !entity) return;
    if (!IsYes(Dialogs().MessageDlg(QString::fromUtf8(kConfirmOverwrite), mtConfirmation, {mbYes, mbNo}))) return;
    TObject* source = gNodeSelectedForReplication;
    // Each question is asked only when it matters: the first when the target has children, the
    // second when the source has some. An entity that is no list skips both and is cloned without
    // children.
    bool children = false, clear = false, go = true;
    if (auto* list = dynamic_cast<TEC_BaseWithList*>(entity)) {
        if (list->Count() > 0) {
            const TModalResult answer = Dialogs().MessageDlg(QString::fromUtf8(kClearChildren), mtConfirmation,
                                                             {mbYes, mbNo, mbCancel});
            clear = answer == mrYes;
            go = answer == mrYes || answer == mrNo;
        }
        auto* sourceList = dynamic_cast<TEC_BaseWithList*>(source);
        if (go && sourceList && sourceList->Count() > 0) {
            const TModalResult answer = Dialogs().MessageDlg(QString::fromUtf8(kAddChildren), mtConfirmation,
                                                             {mbYes, mbNo, mbCancel});
            children = answer == mrYes;
            go = answer == mrYes || answer == mrNo;
        }
        // Clearing waits for both answers, so Cancel at the second question leaves the target as
        // it was.
        if (go && clear) list->mClear();
    }
    if (!go) return;
    entity->mClone(source, children);
    gNodeSelectedForReplication = nullptr;
    mSetPendingPopup(view, selected);
}

// ---- colour dialogs ---------------------------------------------------------------------

void TEC_DLink::mChangeColorsAndStyles(TObject*) {
    mCheckIfInsideMenuEvent();
    const TEC_DLink* top = mTopDLink();
    if (!top || !top->pTreeView()) return;
    NodeDialogHooks().mChangeColorsAndStyles(*this);
}

void TEC_DLink::mSelectAndEditColorSchemes(TObject*) {
    NodeDialogHooks().mSelectAndEditColorSchemes(*this);
    if (gOnColorSchemesEdited) gOnColorSchemesEdited(this);
}

} // namespace quill
