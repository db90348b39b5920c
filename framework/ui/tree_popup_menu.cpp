// The tree view's popup menu: rebuilt for every selected node, with the node commands
// that apply to it; deferred to idle time while a menu command runs, so no item is freed
// while its own handler runs.

#include "framework/ui/display_links.h"

#include "framework/colors/color_schemes.h"
#include "framework/objects/entities.h"
#include "platform/vcl/menus.h"

#include <QAction>
#include <array>
#include <utility>

namespace quill {

using namespace vcl;

namespace {

// One command per function key from F1 to F11; Ctrl+F12 is taken by the reset to the default
// colour.
constexpr int kOverrideSets = 11;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShiftCtrl = Qt::ShiftModifier | Qt::ControlModifier;

// One of the four moves: its key, caption, shortcut key and hint.
struct TMoveItem {
    TKeyCode fKey;
    const char* fCaption;
    Qt::Key fShortCut;
    // Makes the click handler for a given link. The table is shared by all links, so it can hold
    // only a function that binds the command later, when the menu is built.
    TNotifyEvent (*fCommand)(TEC_DLink* yLink);
    const char* fHint;
};

const std::array<TMoveItem, 4> kMoveItems{{
    {VK_UP, "Move Up", Qt::Key_Up, [](TEC_DLink* l) { return Method<&TEC_DLink::mMoveNodeUp>(l); }, "Moves the selected outline node up one position"},
    {VK_DOWN, "Move Down", Qt::Key_Down, [](TEC_DLink* l) { return Method<&TEC_DLink::mMoveNodeDown>(l); },
     "Moves the selected outline node down one position"},
    {VK_LEFT, "Move Left", Qt::Key_Left, [](TEC_DLink* l) { return Method<&TEC_DLink::mMoveNodeLeft>(l); },
     "Decreases the level of the selected outline node making it nearer the level of the root outline node"},
    {VK_RIGHT, "Move Right", Qt::Key_Right, [](TEC_DLink* l) { return Method<&TEC_DLink::mMoveNodeRight>(l); },
     "Increases the level of the selected outline node making it deeper inside the outline"},
}};

// The override commands Ctrl+F1 to Ctrl+F11 of a link.
template <std::size_t... N> std::array<TNotifyEvent, kOverrideSets> OverrideCommands(TEC_DLink* yLink, std::index_sequence<N...>) {
    // N runs from 0 to 10, which binds mNodeColorStyleOverride_<1> to
    // mNodeColorStyleOverride_<11>; element n - 1 therefore belongs to mode n.
    return {Method<&TEC_DLink::mNodeColorStyleOverride_<int(N) + 1>>(yLink)...};
}

bool IsPointerTarget(const TObject* yObject) {
    return dynamic_cast<const TEC_EPBaseWithPointer*>(yObject) || dynamic_cast<const TEC_EPBaseListWithPointer*>(yObject);
}

// Appends the items of one menu level.
class TMenuFiller {
public:
    // A nil yParent stands for the top level of the menu; otherwise the items go into the submenu
    // of that item.
    TMenuFiller(TPopupMenu* yMenu, TMenuItem* yParent) : FMenu(yMenu), FParent(yParent) {}

    TMenuItem* mItem(const char* yCaption, TNotifyEvent yEvent, const TShortCut& yShortCut, const char* yHint,
                     bool yEnabled = true, int yTag = 0) {
        return TEC_DLink::mInsertOneMenuItemB(FMenu, QString::fromUtf8(yHint), FParent, QString::fromUtf8(yCaption),
                                              yEvent, yShortCut, yEnabled, true, -1, yTag);
    }
    TMenuItem* mItem(const QString& yCaption, TNotifyEvent yEvent, const TShortCut& yShortCut, const QString& yHint) {
        return TEC_DLink::mInsertOneMenuItemB(FMenu, yHint, FParent, yCaption, yEvent, yShortCut, true, true, -1, 0);
    }
    // A caption of a single dash makes the menu item a separator line.
    void mSeparator() { mItem("-", {}, {}, ""); }

private:
    TPopupMenu* FMenu;
    TMenuItem* FParent;
};

} // namespace

TMenuItem* TEC_DLink::mInsertOneMenuItemB(TPopupMenu* yPopUpMenu, const QString& yHint, TMenuItem* yParentMenuItem,
                                          const QString& yCaption, TNotifyEvent yEvent, const TShortCut& yShortCut,
                                          bool yEnabled, bool yVisible, int yIndex, int yTag) {
    // Without a parent item the new one goes to the menu's root, so yPopUpMenu may be nil only
    // when a parent is given.
    TMenuItem* parent = yParentMenuItem ? yParentMenuItem : yPopUpMenu->Items();
    auto item = std::make_unique<TMenuItem>();
    item->set_Caption(yCaption);
    item->set_Tag(yTag);
    item->Action()->setData(yTag);
    item->set_OnClick(yEvent);
    item->set_Enabled(yEnabled);
    item->set_Visible(yVisible);
    item->set_ShortCut(yShortCut);
    item->set_Hint(yHint);
    // Ownership passes to the parent item; the returned pointer is for use only and dies when the
    // menu is cleared. A negative index appends, any other inserts at that position.
    return yIndex < 0 ? parent->Add(std::move(item)) : parent->Insert(yIndex, std::move(item));
}

// Goes through the top link, so the menu is built or queued with the top link as this. While a
// menu command runs, the request is only stored; otherwise the menu is rebuilt at once.
void TEC_DLink::mRequestPopupRebuild(TTreeView* yTreeView, TTreeNode* yTreeNode) {
    TEC_DLink* top = mTopDLink();
    if (!top) return;
    if (!gIsInsideMenuEvent) {
        top->mBuildThePopupMenu(yTreeView, yTreeNode);
        return;
    }
    top->mSetPendingPopup(yTreeView, yTreeNode);
}

// There is one pending slot: a later request replaces an earlier one, so only the last node asked
// for gets its menu. The three values belong together and are set together.
void TEC_DLink::mSetPendingPopup(TTreeView* yTreeView, TTreeNode* yTreeNode) {
    gPendingPopupDLink = this;
    gPendingPopupTreeView = yTreeView;
    gPendingPopupTreeNode = yTreeNode;
}

// Rebuilds at once, without the test for a running menu command that mRequestPopupRebuild makes.
void TEC_DLink::mRebuildPopupMenu(TTreeNode* yNode) { mBuildThePopupMenu(mTreeView(), yNode); }

// Three links take part: L belongs to the node the menu is for, P is L's parent link, and this is
// the link that builds the menu. Which of them a command is bound to decides whose collection or
// object it works on.
void TEC_DLink::mBuildThePopupMenu(TTreeView* yTreeView, TTreeNode* yTreeNode) {
    TPopupMenu* menu = yTreeView ? yTreeView->PopupMenu() : nullptr;
    if (!menu) return;
    // Cleared before the node is looked at, so a node without a link leaves an empty menu and not
    // the commands of the node before it.
    menu->Items()->Clear();
    TEC_DLink* L = mGetDLinkFromTreeNodeC(yTreeNode);
    if (!L) return;
    TEC_DLink* P = AsDLink(L->pHLinkParent());
    TObject* object = L->mFindPrimaryObject();
    auto* property = dynamic_cast<TEP_Base*>(object);
    const bool isItem = L->mIsContainedInTheCollectionSetOfACollectionObject();
    // Adding and deleting siblings changes the parent's collection, so P has to exist and to
    // permit it, and the commands below are bound to P. Their handlers read the item's place from
    // the tree selection.
    const bool itemCommands = isItem && P && P->pCanAddInsertDeleteViaTreeView();
    TMenuFiller top(menu, nullptr);

    if ((L->mIsListNode() || L->mIsListHead()) && L->pCanAddInsertDeleteViaTreeView())
        top.mItem("Add Child Node", Method<&TEC_DLink::mAddANewChildItemAndSelectIt>(L),
                  ShortCut(Qt::Key_Return, kShiftCtrl), "Adds a new child node after the last child node");
    if (itemCommands) {
        top.mItem("Insert Sibling After", Method<&TEC_DLink::mAddANewSiblingItemAndSelectIt>(P),
                  ShortCut(Qt::Key_Return, kCtrl), "Inserts a new node just after the current node");
        top.mItem("Insert Sibling", Method<&TEC_DLink::mInsertANewItemAndSelectIt>(P), ShortCut(Qt::Key_Insert),
                  "Inserts a new node just before the current node");
        top.mItem("Delete Node", Method<&TEC_DLink::mDeleteNode>(P), ShortCut(Qt::Key_Delete, kCtrl),
                  "Requests that the current node be deleted");
    }
    // Offered only while there are children to delete, which is why the menu has to be rebuilt
    // after they are gone.
    if (L->mIsListHead() && yTreeNode->HasChildren() && L->pCanAddInsertDeleteViaTreeView())
        top.mItem("Delete Child Nodes", Method<&TEC_DLink::mDeleteChildNodes>(L), ShortCut(Qt::Key_Delete, kShiftCtrl),
                  "Deletes all the child nodes of the current node");
    if (isItem) {
        top.mSeparator();
        for (const TMoveItem& move : kMoveItems) {
            const bool relocate = move.fKey == VK_LEFT || move.fKey == VK_RIGHT;
            // The same test the command makes when it runs. A move that is not possible stays in
            // the menu but is disabled: on a first child both Up and Right find no previous
            // sibling.
            const bool can = mCanMoveNode(yTreeNode, mGetDestinationTreeNode(yTreeNode, move.fKey), relocate);
            top.mItem(move.fCaption, move.fCommand(L), ShortCut(move.fShortCut, kCtrl), move.fHint, can);
        }
    }
    if (IsPointerTarget(object)) {
        top.mSeparator();
        top.mItem("Grab Node Pointer", Method<&TEC_DLink::mGrabNodePointer>(L), {},
                  "Sets the current node as the node to be used as the target node");
    }
    // Kept for the next block, which starts with a separator of its own only when this one has
    // added none.
    const bool graft = property && mCanGraft(L);
    if (graft) {
        top.mSeparator();
        top.mItem("Graft Node Pointer", Method<&TEC_DLink::mGraftNodePointer>(L), {},
                  "Attaches the currently active node pointer to the current position");
    }
    // Clear Node appears only when the pointer leads to something that shows at least one child.
    if (property && property->pPlugForPointerData() && property->pPlugForPointerData()->mHasAtLeastOneChild()) {
        if (!graft) top.mSeparator();
        top.mItem("Clear Node", Method<&TEC_DLink::mClearNodePointer>(L), {}, "Sets the target to nil");
    }
    if (yTreeNode->HasChildren()) {
        top.mSeparator();
        // Bound to this and not to L: the handlers take the branch from the tree selection and
        // need the link only for its view and transaction.
        top.mItem("Collapse All", Method<&TEC_DLink::mCollapseAll>(this), ShortCut(Qt::Key_PageUp, kCtrl),
                  "Collapses all the nodes that are attached to the current node");
        top.mItem("Expand All", Method<&TEC_DLink::mExpandAll>(this), ShortCut(Qt::Key_PageDown, kCtrl),
                  "Expands all the nodes that are attached to the current node");
    }
    if (itemCommands) {
        top.mSeparator();
        top.mItem("Duplicate the Selected Node", Method<&TEC_DLink::mReplicateSelectedNode>(P),
                  ShortCut(Qt::Key_D, kCtrl), "Makes a duplicate of current outline node");
    }
    top.mSeparator();
    top.mItem("Select Node for Replication", Method<&TEC_DLink::mSelectNodeForReplication>(L),
              ShortCut(Qt::Key_R, kCtrl),
              "Marks the selected outline node so that later it can be copied to another position (by overwriting or "
              "appending)");
    // The tag lets mSelectNodeForReplication find this item and the next one and disable them
    // without a rebuild. The enabled state reflects the node marked when the menu is built.
    if (L->mIsListHead())
        top.mItem("Append Selected Node", Method<&TEC_DLink::mAppendSelectedNode>(L), ShortCut(Qt::Key_Q, kCtrl),
                  "Appends the node that was selected for replication to the current outline node",
                  mCanAppend(yTreeView, L), cReplicationMenuTag);
    top.mItem("Overwrite with Selected Node", Method<&TEC_DLink::mOverwriteWithSelectedNode>(L), {},
              "Overwrites the current outline node with the node that was selected for replication", mCanOverwrite(L),
              cReplicationMenuTag);
    top.mSeparator();

    // Has no handler of its own; the returned item serves as the parent of the submenu filled
    // below.
    TMenuItem* colors = top.mItem("Colors and Styles", {}, {}, "Contains menu items that edit outline colors and styles");
    TMenuFiller sub(menu, colors);
    const TEC_DLink* topLink = mTopDLink();
    const TOneColorScheme* scheme = topLink ? topLink->pActiveColorScheme() : nullptr;
    const std::array<TNotifyEvent, kOverrideSets> overrides = OverrideCommands(L, std::make_index_sequence<kOverrideSets>());
    for (int n = 1; n <= kOverrideSets; ++n) {
        // The sets for the override modes start at index 3 of the scheme: n = 1 reads set 3, n =
        // 11 would read set 13. The first missing set ends the list, and without a scheme there
        // are no colour items at all.
        const TOneColorSet* set = scheme ? scheme->mColorSetAt(2 + n) : nullptr;
        if (!set) break;
        // Qt numbers the function keys in sequence, so n = 1 gives Ctrl+F1 and n = 11 gives
        // Ctrl+F11, next to overrides[0] and overrides[10].
        sub.mItem(set->pName(), overrides[size_t(n - 1)], ShortCut(Qt::Key_F1 + n - 1, kCtrl),
                  QStringLiteral("Sets the node color to ") + set->pName());
    }
    sub.mSeparator();
    sub.mItem("default", Method<&TEC_DLink::mClearTheNodeColorStyleOverrideMode>(L), ShortCut(Qt::Key_F12, kCtrl),
              "Resets the node color to whatever is the default color");
    sub.mSeparator();
    sub.mItem("custom colors and styles ...", Method<&TEC_DLink::mChangeColorsAndStyles>(L),
              ShortCut(Qt::Key_F12, kShiftCtrl), "Allows the choosing of custom color and styles for the outline nodes");
    sub.mItem("edit color schemes ...", Method<&TEC_DLink::mSelectAndEditColorSchemes>(L), {},
              "For selecting and editing the color schemes");

    // The layout commands do not depend on the kind of node and close the menu of each node that
    // has a link.
    top.mSeparator();
    top.mItem("Show or hide the node fields", Method<&TEC_DLink::mToggleTreeviewFullsize>(L), ShortCut(Qt::Key_F8),
              "Toggles the node fields visible or hidden.");
    top.mItem("Center the divider between the outline nodes and the edit fields",
              Method<&TEC_DLink::mCenterTheDivider>(L), ShortCut(Qt::Key_F9),
              "Equalizes the space given to the outline nodes and to the edit fields.");
    top.mItem("Move the outline nodes above or to the left of the edit fields",
              Method<&TEC_DLink::mTopBottomToLeftRightOrReverse>(L), ShortCut(Qt::Key_L, kCtrl),
              "Changes the location of the outline to be above or to the left of the edit fields");
}

} // namespace quill
