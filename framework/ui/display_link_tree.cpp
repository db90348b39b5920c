// The tree-view side of the display links: hooking a view, one node per object link,
// selection bringing the field page forward, expansion flags and hover hints.

#include "framework/ui/display_links.h"

#include "framework/objects/entities.h"
#include "framework/objects/manager.h"
#include "platform/core/trim.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/custom_hint.h"
#include "platform/vcl/menus.h"

#include <QObject>
#include <QStringList>
#include <vector>

namespace quill {

using namespace vcl;

// Keeps a tree view in step with a tree of links. The top link holds the hooked view and its saved
// event handlers, and the other links reach the view through mTopDLink. Each node's Data points at
// its link and the link's FpTreeNodeDL points back, so whichever goes first must clear the other's
// pointer. View events arrive at the top link, find the link concerned through Data, and can go on
// to the view's former handler. gLastExpandedTreeNode carries the node last expanded or collapsed
// to the mouse press, until idle time clears it.
TTreeNode* gLastExpandedTreeNode = nullptr;

namespace {
// The hooked view's own handler of an event, when it had one.
template <class E, class... A> void CallOriginal(const TTreeViewHook* yHook, E TTreeViewHook::*yEvent, A&&... yArgs) {
    if (yHook && yHook->*yEvent) (yHook->*yEvent)(std::forward<A>(yArgs)...);
}
} // namespace

// ---- lookups ---------------------------------------------------------------------------

// The climb stops at the first link with a valid cache; the links passed keep the top, so
// a new link below a deep one finds it in a step or two.
TEC_DLink* TEC_DLink::mTopDLink() const {
    // A cached top counts only while its FTopFor equals this value, so a new value makes all
    // caches stale at once without visiting the links.
    const unsigned now = mParentChanges();
    const TEC_Link* link = this;
    TEC_DLink* top = nullptr;
    for (;; link = link->pHLinkParent()) {
        auto* d = dynamic_cast<const TEC_DLink*>(link);
        if (d && d->FTopFor == now) {
            top = d->FTop;
            break;
        }
        if (!link->pHLinkParent()) {
            top = dynamic_cast<TEC_DLink*>(const_cast<TEC_Link*>(link));
            break;
        }
    }
    // Fills the links below the stopping point. In a chain A > B > C > D where only C's cache is
    // valid, a call on D stops at C, takes A from it and writes A into D. A root reached by
    // climbing is not written; having no parent, it answers in one step anyway.
    for (const TEC_Link* l = this; l != link; l = l->pHLinkParent())
        if (auto* d = dynamic_cast<const TEC_DLink*>(l)) {
            d->FTop = top;
            d->FTopFor = now;
        }
    return top;
}

TEC_DLink* TEC_DLink::mFindRootDLink() const { return mTopDLink(); }

TTreeView* TEC_DLink::mTreeView() const {
    const TEC_DLink* top = mTopDLink();
    return top ? top->FpTreeView : nullptr;
}

TPageControl* TEC_DLink::mPageControl() const {
    const TEC_DLink* top = mTopDLink();
    return top ? top->FpPageControl : nullptr;
}

TTreeNode* TEC_DLink::mGetAssocatiatedTreeNode() const {
    TTreeView* view = mTreeView();
    if (!view) return nullptr;
    // A linear search over all nodes by their Data; FpTreeNodeDL gives the same node directly
    // while it is set.
    for (TTreeNode* n = view->Items().GetFirstNode(); n; n = n->GetNext())
        if (n->Data() == this) return n;
    return nullptr;
}

bool TEC_DLink::mIsVisible() const {
    // Starts at the parent, because a collapsed link hides only what lies below it, not itself.
    for (const TEC_Link* l = pHLinkParent(); l; l = l->pHLinkParent()) {
        auto* d = dynamic_cast<const TEC_DLink*>(l);
        if (d && !d->FpTreeNodeIsExpanded) return false;
    }
    return true;
}

bool TEC_DLink::mIsShownInTree(bool yIncludeHidden) const {
    return FpTreeNodeDL && (yIncludeHidden || FpTreeNodeDL->IsVisible());
}

TEC_DLink* TEC_DLink::mGetTheLinkThatHoldsTheCollectionObjects() {
    // The first list node among the children holds the items; without one they hang directly under
    // this link.
    for (int i = 0; i < mChildCount(); ++i)
        if (mChild(i)->mIsListNode())
            if (auto* d = dynamic_cast<TEC_DLink*>(mChild(i))) return d;
    return this;
}

QString TEC_DLink::mDisplayName() const {
    // Trimmed of blanks only: the non-breaking spaces that pad a sum to its width stay.
    const QString name = Trim(pNodeDisplayName());
    return name.isEmpty() ? QStringLiteral("<blank>") : name;
}

TEC_Base* TEC_DLink::mRetrieveTheBaseObject() const { return dynamic_cast<TEC_Base*>(mFindPrimaryObject()); }

bool TEC_DLink::mBaseObjectIsActive(bool yCheckAncestors) const {
    TEC_Base* base = mRetrieveTheBaseObject();
    return base && base->pIsActive() && (!yCheckAncestors || base->mAllAncestorsAreActive());
}

TEC_DLink* TEC_DLink::mRetrieveDLinkFromTreeNode(const TTreeNode* yTreeNode) {
    return mGetDLinkFromTreeNodeC(yTreeNode);
}

TEC_DLink* TEC_DLink::mGetDLinkFromTreeNodeC(const TTreeNode* yTreeNode) {
    return yTreeNode ? dynamic_cast<TEC_DLink*>(yTreeNode->Data()) : nullptr;
}

TEC_Base* TEC_DLink::mRetrieveTEC_BaseFromTEC_DLink(const TEC_DLink* yDLink) {
    return yDLink ? yDLink->mRetrieveTheBaseObject() : nullptr;
}

TEC_BaseWithList* TEC_DLink::mRetrieve_TEC_BaseWithList_from_TEC_Base(TEC_Base* yBase) {
    return dynamic_cast<TEC_BaseWithList*>(yBase);
}

// ---- hooking ---------------------------------------------------------------------------

void TEC_DLink::set_pTreeView(TTreeView* yTreeView) {
    if (yTreeView == FpTreeView) return;
    // The old view gets its handlers back before FHook is filled again, since one hook serves one
    // view.
    mReleaseTreeView();
    if (yTreeView) mHookTreeView(yTreeView);
}

void TEC_DLink::mReleaseTreeView() {
    TTreeView* view = FpTreeView;
    if (!view) return;
    TTreeViewHook& hook = *FHook;
    // The handler captures this link without a context object, so it must be disconnected before
    // the link lets go of the view; otherwise it would run on a freed link.
    QObject::disconnect(hook.fViewGone);
    // Cleared while this link's OnDeletion handler is still installed, so that the links drop
    // their FpTreeNodeDL pointers. Restoring the old handlers first would leave those pointers
    // dangling.
    view->Items().Clear();
    if (gPendingPopupTreeView == view) gPendingPopupTreeView = nullptr;
    // Only the menu made in mHookTreeView is taken off, and before it is freed; a menu set by
    // someone else stays on the view.
    if (hook.fOwnPopupMenu && view->PopupMenu() == hook.fOwnPopupMenu.get()) view->set_PopupMenu(nullptr);
    hook.fOwnPopupMenu.reset();
    view->set_OnChange(hook.fOnChange);
    view->set_OnExpanded(hook.fOnExpanded);
    view->set_OnCollapsed(hook.fOnCollapsed);
    view->set_OnMouseLeave(hook.fOnMouseLeave);
    view->set_OnMouseMove(hook.fOnMouseMove);
    view->set_OnMouseDown(hook.fOnMouseDown);
    view->set_OnDragOver(hook.fOnDragOver);
    view->set_OnDragDrop(hook.fOnDragDrop);
    view->set_OnDeletion(hook.fOnDeletion);
    view->set_OnAdvancedCustomDrawItem({});
    FHook.reset();
    FpTreeNodeUnderMouse = nullptr;
    FpTreeView = nullptr;
}

void TEC_DLink::mHookTreeView(TTreeView* yTreeView) {
    // Set before anything is built, because mBuildTreeNode finds the view through the top link's
    // FpTreeView.
    FpTreeView = yTreeView;
    yTreeView->set_HideSelection(false);
    yTreeView->set_ReadOnly(true);
    yTreeView->set_RowSelect(true);
    yTreeView->set_ShowLines(false);
    // The former handlers must be copied before the setters below replace them, or CallOriginal
    // would call this link's own methods again without end. The values go by position, so their
    // order must match the members of TTreeViewHook.
    FHook = std::make_unique<TTreeViewHook>(TTreeViewHook{
        yTreeView->OnChange(), yTreeView->OnExpanded(), yTreeView->OnCollapsed(),
        yTreeView->OnMouseLeave(), yTreeView->OnMouseMove(), yTreeView->OnMouseDown(),
        yTreeView->OnDragOver(), yTreeView->OnDragDrop(), yTreeView->OnDeletion(), {}, {}, {}});
    yTreeView->set_OnChange(Method<&TEC_DLink::mTreeViewOnChange>(this));
    yTreeView->set_OnExpanded(Method<&TEC_DLink::mTreeViewOnExpanded>(this));
    yTreeView->set_OnCollapsed(Method<&TEC_DLink::mTreeViewOnCollapsed>(this));
    yTreeView->set_OnMouseLeave(Method<&TEC_DLink::mTreeViewOnMouseLeave>(this));
    yTreeView->set_OnMouseMove(Method<&TEC_DLink::mTreeViewOnMouseMove>(this));
    yTreeView->set_OnMouseDown(Method<&TEC_DLink::mTreeViewOnMouseDown>(this));
    yTreeView->set_OnDragOver(Method<&TEC_DLink::mTreeViewOnDragOver>(this));
    yTreeView->set_OnDragDrop(Method<&TEC_DLink::mTreeViewOnDragDrop>(this));
    // The nodes' links forget them as they go.
    yTreeView->set_OnDeletion(Method<&TEC_DLink::mTreeViewOnDeletion>(this));
    yTreeView->set_OnAdvancedCustomDrawItem(mNodeDrawingHandler());
    if (yTreeView->BevelKind() == bkNone) yTreeView->set_BevelKind(bkTile);
    if (!yTreeView->PopupMenu()) {
        FHook->fOwnPopupMenu = std::make_unique<TPopupMenu>();
        yTreeView->set_PopupMenu(FHook->fOwnPopupMenu.get());
    }
    // A view that goes first leaves no node behind in the links.
    FHook->fViewGone = QObject::connect(yTreeView->Widget(), &QObject::destroyed, [this] {
        // With this nil, a later mReleaseTreeView, such as the destructor's, returns at once and
        // does not touch the destroyed view.
        FpTreeView = nullptr;
        mForgetTreeNodes();
    });
    mBuildTreeNode(nullptr, -1);
    yTreeView->Invalidate();
}

// The nodes are already gone with their view, so the pointers are only set to nil; mDropTreeNode
// is the way to remove a live node.
void TEC_DLink::mForgetTreeNodes() {
    mFindDepthFirst([](TEC_Link* yLink, int) {
        if (TEC_DLink* d = AsDLink(yLink)) d->FpTreeNodeDL = nullptr;
        return false;
    });
    gLastExpandedTreeNode = nullptr;
    gPendingPopupTreeView = nullptr;
    gPendingPopupTreeNode = nullptr;
    FpTreeNodeUnderMouse = nullptr;
}

// The layout refers to this link and goes first, while view and page control are still set.
// mReleaseTreeView acts only on a link with a hooked view of its own; any other link loses its
// node in mDropTreeNode.
TEC_DLink::~TEC_DLink() {
    if (gPendingPopupDLink == this) gPendingPopupDLink = nullptr;
    FLayout.reset();
    mReleaseTreeView();
    FpPageControl = nullptr;
    mDropTreeNode();
}

void TEC_DLink::mDropTreeNode() {
    TTreeNode* node = FpTreeNodeDL;
    if (!node) return;
    // Both directions are cut before Delete, so mTreeViewOnDeletion finds no link for this node
    // and does not reach into one that is being destroyed.
    FpTreeNodeDL = nullptr;
    node->set_Data(nullptr);
    node->Delete();
}

// ---- building nodes --------------------------------------------------------------------

void TEC_DLink::mBuildTreeNode(TTreeNode* yParentTreeNode, int yDestinationPosition) {
    // The same test guards the children below: a link that is no object or pointer node gets no
    // node, and neither does anything under it.
    if (!mIsObjectOrPointerNode()) return;
    TTreeView* view = mTreeView();
    if (!view) return;
    TTreeNodes& nodes = view->Items();
    nodes.BeginUpdate();
    // Without recursion; expansion and selection once every node of the branch is there.
    std::vector<TEC_DLink*> built;
    std::vector<std::tuple<TEC_DLink*, TTreeNode*, int>> stack{{this, yParentTreeNode, yDestinationPosition}};
    while (!stack.empty()) {
        auto [link, parent, position] = stack.back();
        stack.pop_back();
        link->FpIsAssociatedWithTreeNode = true;
        // Position -1 appends. Under a parent with 3 nodes, position 2 inserts before the third,
        // while 3 or more appends; without a parent node the new one goes to the end of the top
        // level.
        if (!parent || position >= parent->Count()) position = -1;
        link->FpTreeNodeDL = position < 0 ? nodes.AddChildObject(parent, QString(), link)
                                          : nodes.InsertObject(parent->Item(position), QString(), link);
        built.push_back(link);
        // Pushed from last to first so that they are popped first to last: A, B, C go on as C, B,
        // A, and A is appended first. The nodes thus keep the order of the links.
        for (int i = link->mChildCount() - 1; i >= 0; --i) {
            auto* child = AsDLink(link->mChild(i));
            if (child && child->mIsObjectOrPointerNode()) stack.emplace_back(child, link->FpTreeNodeDL, -1);
        }
    }
    nodes.EndUpdate();
    // The reverse of the building order, so each link is expanded after all its descendants. A
    // node needs its children in place before it can be opened.
    for (auto it = built.rbegin(); it != built.rend(); ++it)
        if ((*it)->FpTreeNodeIsExpanded && (*it)->FpTreeNodeDL) (*it)->FpTreeNodeDL->set_Expanded(true);
    // Comes last, when the branch is complete; if several links carry the flag, the last one in
    // tree order is set last.
    for (TEC_DLink* link : built)
        if (link->FpTreeNodeIsSelected && link->FpTreeNodeDL) view->set_Selected(link->FpTreeNodeDL);
}

void TEC_DLink::mShowAsNewChild(int yTreeNodePosition) {
    auto* parent = dynamic_cast<TEC_DLink*>(pHLinkParent());
    // A parent that is no display link, or has no node yet, leads to a node at the top level.
    mBuildTreeNode(parent ? parent->FpTreeNodeDL : nullptr, yTreeNodePosition);
    mBuildTabSheet(nullptr);
}

void TEC_DLink::mAddTreeNodesForPointerItems(TClassOfTEC_Link yClassOfHLink, const QString& yFamilyName) {
    // Walks the links in pre-order with a stack of its own: outlines can be very deep.
    std::vector<TEC_DLink*> pending{this};
    while (!pending.empty()) {
        TEC_DLink* link = pending.back();
        pending.pop_back();
        // Only a pointer without child links is filled, so a second call adds nothing twice. The
        // links just made are not put on the stack, so one call follows each pointer one step;
        // pointers that lead back to each other therefore cannot keep the walk going.
        if (link->mIsPointerNode() && link->FpEP_Primary && link->mChildCount() == 0) {
            auto* harness = dynamic_cast<ILinkHarness*>(link->pParent());
            if (!harness) continue;
            harness->mAddChildHLinks(link, yClassOfHLink, yFamilyName);
            // A view already hooked shows the new links at once.
            for (int i = 0; i < link->mChildCount(); ++i) link->mChild(i)->mShowAsNewChild(-1);
            continue;
        }
        for (int i = link->mChildCount() - 1; i >= 0; --i)
            if (TEC_DLink* child = AsDLink(link->mChild(i))) pending.push_back(child);
    }
}

void TEC_DLink::mMoveChildTreeNode(TEC_Link* yMoved, TEC_Link* yTarget, bool yForward) {
    auto* moved = dynamic_cast<TEC_DLink*>(yMoved);
    auto* target = dynamic_cast<TEC_DLink*>(yTarget);
    TTreeView* view = mTreeView();
    if (!view || !moved || !target || !moved->FpTreeNodeDL || !target->FpTreeNodeDL) return;
    view->Items().BeginUpdate();
    TTreeNode* targetNode = target->FpTreeNodeDL;
    // naInsert places a node before the given one, so moving forward means inserting before the
    // target's next sibling, or adding at the end when there is none. With A, B, C: A forward to B
    // gives B, A, C; A forward to C gives B, C, A; C back to A gives C, A, B.
    if (!yForward) moved->FpTreeNodeDL->MoveTo(targetNode, naInsert);
    else if (TTreeNode* next = targetNode->getNextSibling()) moved->FpTreeNodeDL->MoveTo(next, naInsert);
    else moved->FpTreeNodeDL->MoveTo(targetNode, naAdd);
    view->Items().EndUpdate();
}

void TEC_DLink::mRelocateChildTreeNode(TEC_Link* yMoved, TEC_Link* yBefore) {
    auto* moved = dynamic_cast<TEC_DLink*>(yMoved);
    auto* before = dynamic_cast<TEC_DLink*>(yBefore);
    TTreeView* view = mTreeView();
    if (!view || !moved || !moved->FpTreeNodeDL || !FpTreeNodeDL) return;
    view->Items().BeginUpdate();
    // This link is the new parent. Without a usable yBefore the node becomes its last child.
    if (before && before->FpTreeNodeDL) moved->FpTreeNodeDL->MoveTo(before->FpTreeNodeDL, naInsert);
    else moved->FpTreeNodeDL->MoveTo(FpTreeNodeDL, naAddChild);
    view->Items().EndUpdate();
}

// ---- selecting -------------------------------------------------------------------------

void TEC_DLink::mSelectThisNode(TTreeView* yTreeView, TTreeNode* yTreeNode, bool yCanActivate) {
    // The link comes from the node; the link this is called on plays no part in the selection.
    TEC_DLink* link = mGetDLinkFromTreeNodeC(yTreeNode);
    if (!link) return;
    mInTransaction([&] {
        // Field links may not exist until they are needed, so they are made before the selection
        // shows them, in the same transaction.
        link->mMakeFieldLinks();
        link->mSelectThisObject(yCanActivate);
    });
    TPageControl* pages = link->mPageControl();
    if (!yCanActivate || !link->FpContainingWinControl || !pages) return;
    // Climbs from the control that holds the fields to the tab sheet that belongs to this tree's
    // page control. Sheets of page controls nested in between are passed over.
    for (TWinControl* c = link->FpContainingWinControl; c; c = c->Parent()) {
        auto* sheet = dynamic_cast<TTabSheet*>(c);
        if (sheet && sheet->PageControl() == pages) {
            pages->Show();
            pages->set_ActivePage(sheet);
            return;
        }
    }
}

// ---- the view's events -----------------------------------------------------------------

void TEC_DLink::mTreeViewOnChange(TObject* Sender, TTreeNode* Node) {
    if (Node && mGetDLinkFromTreeNodeC(Node)) {
        mSelectThisNode(FpTreeView, Node, true);
        // Only a request: the menu itself is built at idle time by mOnIdleBuildPopup.
        mRequestPopupRebuild(FpTreeView, Node);
    }
    CallOriginal(FHook.get(), &TTreeViewHook::fOnChange, Sender, Node);
}

void TEC_DLink::mTreeViewOnExpanded(TObject* Sender, TTreeNode* Node) {
    if (TEC_DLink* link = mGetDLinkFromTreeNodeC(Node)) {
        gLastExpandedTreeNode = Node;
        link->set_pTreeNodeIsExpanded(true);
    }
    CallOriginal(FHook.get(), &TTreeViewHook::fOnExpanded, Sender, Node);
}

void TEC_DLink::mTreeViewOnCollapsed(TObject* Sender, TTreeNode* Node) {
    if (TEC_DLink* link = mGetDLinkFromTreeNodeC(Node)) {
        gLastExpandedTreeNode = Node;
        link->set_pTreeNodeIsExpanded(false);
    }
    CallOriginal(FHook.get(), &TTreeViewHook::fOnCollapsed, Sender, Node);
}

void TEC_DLink::mTreeViewOnDeletion(TObject* Sender, TTreeNode* Node) {
    // A link may already have another node, so its pointer is cleared only if it still names the
    // one being deleted.
    if (TEC_DLink* link = mGetDLinkFromTreeNodeC(Node))
        if (link->FpTreeNodeDL == Node) link->FpTreeNodeDL = nullptr;
    if (gLastExpandedTreeNode == Node) gLastExpandedTreeNode = nullptr;
    if (gPendingPopupTreeNode == Node) gPendingPopupTreeNode = nullptr;
    if (FpTreeNodeUnderMouse == Node) {
        if (FpTreeView && FpTreeView->CustomHint()) FpTreeView->CustomHint()->HideHint();
        FpTreeNodeUnderMouse = nullptr;
    }
    CallOriginal(FHook.get(), &TTreeViewHook::fOnDeletion, Sender, Node);
}

void TEC_DLink::mTreeViewOnMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
    // Kept for set_pTreeNodeUnderMouse, which gets no coordinates but places the hint by them.
    if (FHook) FHook->fMousePos = QPoint(X, Y);
    TTreeNode* node = FpTreeView ? FpTreeView->GetNodeAt(X, Y) : nullptr;
    TEC_DLink* link = mGetDLinkFromTreeNodeC(node);
    if (FpTreeView) {
        QString hint = link ? link->FpNodeHint : QString();
        hint.replace(QLatin1Char('\t'), QLatin1Char(' '));
        // Must be set before set_pTreeNodeUnderMouse below, which reads the view's hint and shows
        // nothing when it is empty.
        FpTreeView->set_Hint(hint.left(500));
    }
    set_pTreeNodeUnderMouse(node);
    CallOriginal(FHook.get(), &TTreeViewHook::fOnMouseMove, Sender, Shift, X, Y);
}

void TEC_DLink::mTreeViewOnMouseLeave(TObject* Sender) {
    set_pTreeNodeUnderMouse(nullptr);
    CallOriginal(FHook.get(), &TTreeViewHook::fOnMouseLeave, Sender);
}

void TEC_DLink::mTreeViewOnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A node just expanded or collapsed goes before the one at the mouse, because the rows may
    // have moved since and the position could now name a different node.
    TTreeNode* node = gLastExpandedTreeNode;
    if (!node && FpTreeView) node = FpTreeView->GetNodeAt(X, Y);
    if (node && FpTreeView) {
        FpTreeView->set_Selected(node);
        TEC_DLink* link = mGetDLinkFromTreeNodeC(node);
        if (Button == mbLeft && link && link->mIsContainedInTheCollectionSetOfACollectionObject()) {
            // The Ctrl state at the press is kept in Tag and read by both drag handlers, so
            // pressing or releasing Ctrl during the drag changes nothing.
            FpTreeView->set_Tag(Shift.Contains(ssCtrl) ? 1 : 0);
            FpTreeView->BeginDrag(false);
        }
    }
    CallOriginal(FHook.get(), &TTreeViewHook::fOnMouseDown, Sender, Button, Shift, X, Y);
}

void TEC_DLink::mTreeViewOnDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State,
                                    bool& Accept) {
    Accept = FpTreeView && mAcceptDrop(Sender, Source, X, Y, FpTreeView->Tag() == 1);
    // The former handler is asked only about drops accepted here, and as Accept goes on by
    // reference it can still refuse.
    if (Accept) CallOriginal(FHook.get(), &TTreeViewHook::fOnDragOver, Sender, Source, X, Y, State, Accept);
}

void TEC_DLink::mTreeViewOnDragDrop(TObject* Sender, TObject* Source, int X, int Y) {
    // Checked again at the drop, since the move must not rely on an earlier drag-over; the former
    // handler is called either way.
    if (FpTreeView && mAcceptDrop(Sender, Source, X, Y, FpTreeView->Tag() == 1))
        mMoveNodeOnDrop(Sender, X, Y, FpTreeView->Tag() == 1);
    CallOriginal(FHook.get(), &TTreeViewHook::fOnDragDrop, Sender, Source, X, Y);
}

// ---- hover hint ------------------------------------------------------------------------

namespace {

// One paragraph wrapped at yWidth columns, as the class library's word wrap does: a line
// ends before a blank or after a hyphen, never inside quotes ('...' or "..."); a word
// longer than the width stays whole on a line of its own; the blanks at a break go, the
// paragraph's leading blanks stay.
void WrapParagraph(QStringView yText, int yWidth, QStringList& vLines) {
    qsizetype start = 0;
    bool cutAny = false;
    // With width 10, "one two three four" has ends at 3 and 7; the scan stops after index 10, "one
    // two" is cut, and the remaining "three four" is exactly 10 long and stays whole.
    while (yText.size() - start > yWidth) {
        qsizetype end = -1;
        QChar quote;
        // Scanning passes the width only while no end has been found, which is how an overlong
        // word stays whole. Index yWidth itself is still looked at, since a blank there ends a
        // piece of exactly yWidth characters.
        for (qsizetype i = start; i < yText.size() && (end < 0 || i - start <= yWidth); ++i) {
            const QChar c = yText[i];
            if (!quote.isNull()) {
                if (c == quote) quote = QChar();
                continue;
            }
            if (c == u'"' || c == u'\'') {
                quote = c;
                continue;
            }
            qsizetype pieceEnd = -1;
            // In a run of blanks only the first ends a piece, so leading blanks cannot produce an
            // empty line.
            if (c == u' ' && i > start && yText[i - 1] != u' ') pieceEnd = i;
            else if (c == u'-' && i > start) pieceEnd = i + 1;
            if (pieceEnd < 0) continue;
            // A hyphen stays on its line, so its piece ends one later: at index yWidth it would be
            // one column too long, and the end found before is used.
            if (end >= 0 && pieceEnd - start > yWidth) break;
            end = pieceEnd;
        }
        if (end < 0) break; // one word to the end
        vLines << yText.mid(start, end - start).toString();
        cutAny = true;
        start = end;
        while (start < yText.size() && yText[start] == u' ') ++start;
    }
    // A paragraph that was never cut gives one line even when empty, which keeps blank lines in
    // the text. When the blanks after a cut used up the rest, no extra line is added.
    if (start < yText.size() || !cutAny) vLines << yText.mid(start).toString();
}

} // namespace

QString TEC_DLink::mShapeHintText(const QString& yText, int yLineLimit, int yWidth, int& wLongest) {
    QString text = yText;
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines;
    for (QStringView paragraph : QStringView(text).split(u'\n')) WrapParagraph(paragraph, yWidth, lines);
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    // With a limit of 5, seven lines become five and the fifth ends in " ...". The limit must be
    // at least 1, since last() needs a line.
    if (lines.size() > yLineLimit) {
        lines = lines.mid(0, yLineLimit);
        lines.last() += QLatin1String(" ...");
    }
    wLongest = 0;
    // Measured after the dots were added, so the result can exceed yWidth, as it also can with an
    // overlong word.
    for (const QString& line : lines) wLongest = std::max(wLongest, int(line.size()));
    return lines.join(QLatin1String("\r\n"));
}

void TEC_DLink::set_pTreeNodeUnderMouse(TTreeNode* yNode) {
    // Mouse moves within one node end here, so the hint is not hidden and shown again at each of
    // them.
    if (yNode == FpTreeNodeUnderMouse) return;
    TCustomHint* hint = FpTreeView ? FpTreeView->CustomHint() : nullptr;
    if (hint) hint->HideHint();
    FpTreeNodeUnderMouse = yNode;
    if (!yNode || !hint || !gVRNManager || !gVRNManager->pShowSubTitles() || FpTreeView->Hint().isEmpty())
        return;
    int longest = 0;
    const QString shaped = mShapeHintText(FpTreeView->Hint(), 5, 88, longest);
    // A longest line of up to 66 characters goes into the title, a longer one sends the whole text
    // to the description. The other part is emptied so that no text of the previous node remains.
    hint->set_Title(longest > 66 ? QString() : shaped);
    hint->set_Description(longest > 66 ? shaped : QString());
    FpTreeView->set_Hint(shaped);
    const QRect textRect = yNode->DisplayRect(true);
    QPoint at = FHook ? FHook->fMousePos : QPoint();
    at.setY(textRect.center().y());
    // A balloon moves 20 to the left, but not past the start of the node's text: from x 100 it
    // goes to 80 when the text starts at 40, and to 90 when it starts at 90.
    if (hint->Style() == bhsBalloon && at.x() > 20) at.setX(std::max(at.x() - 20, textRect.left()));
    hint->ShowHint(FpTreeView->ClientToScreen(at));
}

} // namespace quill
