/*
 * Shows a tree of nodes through a Qt tree view and keeps the two in step. Each node owns its
 * children, and the Qt model is a thin layer whose indexes carry node pointers, so structural
 * changes run between the model's begin and end calls and siblings are renumbered before the end
 * call. Selection and expansion belong to the nodes and the tree: changes made in code are pushed
 * to Qt while a counter mutes its signals, and changes made by the user come back through those
 * signals. A layout state records what changed since the last layout, so that a reorder among
 * siblings repaints just the rows it touched. Painting and mouse events are handed from the Qt
 * widget and its delegate to the tree, which fires the handlers.
 */
#include "platform/vcl/tree_view.h"

#include "platform/vcl/custom_hint.h"
#include "platform/vcl/menus.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <tuple>

namespace quill::vcl {

// ---- The item model over the nodes: a node's index is its place among its siblings.

class TTreeModel : public QAbstractItemModel {
public:
    explicit TTreeModel(TTreeNodes* yItems) : FItems(yItems) {}

    // The index carries the node itself as its internal pointer and takes its row from the node's
    // stored place, so that place must be right whenever Qt may ask. The hidden root has no index;
    // callers go through TTreeView::mIndex, which turns it into an invalid one.
    QModelIndex mIndexOf(const TTreeNode* yNode) const {
        return createIndex(yNode->Index(), 0, const_cast<TTreeNode*>(yNode));
    }
    using QAbstractItemModel::beginInsertRows;
    using QAbstractItemModel::beginMoveRows;
    using QAbstractItemModel::beginRemoveRows;
    using QAbstractItemModel::beginResetModel;
    using QAbstractItemModel::endInsertRows;
    using QAbstractItemModel::endMoveRows;
    using QAbstractItemModel::endRemoveRows;
    using QAbstractItemModel::endResetModel;

    // An invalid parent means the hidden root, so its rows are the top-level nodes. A row or
    // column out of range gives an invalid index.
    QModelIndex index(int yRow, int yColumn, const QModelIndex& yParent) const override {
        const TTreeNode* p = mNodeOrRoot(yParent);
        if (yColumn != 0 || yRow < 0 || yRow >= p->Count()) return {};
        return mIndexOf(p->Item(yRow));
    }
    QModelIndex parent(const QModelIndex& yChild) const override {
        if (!yChild.isValid()) return {};
        const TTreeNode* p = static_cast<TTreeNode*>(yChild.internalPointer())->FParent;
        // The root is not shown, so a top-level node reports no parent.
        return p == &FItems->FRoot ? QModelIndex() : mIndexOf(p);
    }
    int rowCount(const QModelIndex& yParent) const override {
        // Children hang on column 0 alone, as Qt expects of tree models.
        return yParent.column() > 0 ? 0 : mNodeOrRoot(yParent)->Count();
    }
    int columnCount(const QModelIndex&) const override { return 1; }
    QVariant data(const QModelIndex& yIndex, int yRole) const override {
        if (yRole != Qt::DisplayRole || !yIndex.isValid()) return {};
        return static_cast<TTreeNode*>(yIndex.internalPointer())->Text();
    }
    Qt::ItemFlags flags(const QModelIndex& yIndex) const override {
        return yIndex.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    void mChanged(const TTreeNode* yNode) {
        const QModelIndex i = mIndexOf(yNode);
        emit dataChanged(i, i);
    }

private:
    const TTreeNode* mNodeOrRoot(const QModelIndex& yIndex) const {
        return yIndex.isValid() ? static_cast<TTreeNode*>(yIndex.internalPointer()) : &FItems->FRoot;
    }
    TTreeNodes* FItems;
};

// The selection of a view without the focus: the system's inactive one where it differs
// from the active one, else silver under the text colour, so that a look tells whether
// the view has the keys.
std::pair<QColor, QColor> UnfocusedSelection(const QPalette& yPalette) {
    const QColor inactive = yPalette.color(QPalette::Inactive, QPalette::Highlight);
    if (inactive != yPalette.color(QPalette::Active, QPalette::Highlight))
        return {inactive, yPalette.color(QPalette::Inactive, QPalette::HighlightedText)};
    return {QColor(192, 192, 192), yPalette.color(QPalette::Inactive, QPalette::Text)};
}

// ---- The Qt view: the owner's mouse events come after the view's own handling, as the
// class library's do; a right click does not select, a pressed mouse does not drag the
// selection along.

class TTreeWidget : public QTreeView {
public:
    // Null until the tree's constructor sets it; the overrides below check it because Qt may call
    // them before that.
    TTreeView* FOwner = nullptr;
    using QTreeView::executeDelayedItemsLayout;
    using QTreeView::scheduleDelayedItemsLayout;
    using QTreeView::updateGeometries;
    using QTreeView::horizontalOffset;

    // The tree decides how much to repaint and then calls the base layout by its qualified name,
    // which keeps this override from calling itself.
    void doItemsLayout() override {
        if (FOwner) FOwner->mLayOut();
        else QTreeView::doItemsLayout();
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        // The base class would select the row under a right click, so it does not see the press;
        // the owner still gets it.
        if (e->button() != Qt::RightButton) QTreeView::mousePressEvent(e);
        if (FOwner) FOwner->mMouse(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // The base sees moves without a button, for its hover effects. With a button down it would
        // carry the selection along.
        if (e->buttons() == Qt::NoButton) QTreeView::mouseMoveEvent(e);
        if (FOwner) FOwner->mMouse(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QTreeView::mouseReleaseEvent(e);
        if (FOwner) FOwner->mMouse(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QTreeView::mouseDoubleClickEvent(e);
        if (FOwner) FOwner->mMouse(e);
    }
    // The row's own selection (beside the node's text) in the colour of the node's.
    void drawRow(QPainter* yPainter, const QStyleOptionViewItem& yOption, const QModelIndex& yIndex) const override {
        if (hasFocus()) return QTreeView::drawRow(yPainter, yOption, yIndex);
        QStyleOptionViewItem option = yOption;
        const QColor highlight = UnfocusedSelection(option.palette).first;
        // Both groups get the colour, so it does not matter which one the style picks for this
        // row.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            option.palette.setColor(group, QPalette::Highlight, highlight);
        QTreeView::drawRow(yPainter, option, yIndex);
    }
};

// Passes drawing and measuring of a node to the tree, which holds the font, selection and handlers
// they depend on.
class TTreeDelegate : public QStyledItemDelegate {
public:
    TTreeDelegate(TTreeView* yOwner, QObject* yParent) : QStyledItemDelegate(yParent), FOwner(yOwner) {}
    void paint(QPainter* yPainter, const QStyleOptionViewItem& yOption,
               const QModelIndex& yIndex) const override {
        FOwner->mPaintNode(yPainter, yOption.rect, static_cast<TTreeNode*>(yIndex.internalPointer()),
                           yOption.state & QStyle::State_MouseOver);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& yIndex) const override {
        return FOwner->mNodeSize(static_cast<TTreeNode*>(yIndex.internalPointer()));
    }

private:
    TTreeView* FOwner;
};

// ---- TTreeNode

// The branch below goes without recursion, however deep it is.
TTreeNode::~TTreeNode() {
    std::vector<std::unique_ptr<TTreeNode>> pending = std::move(FChildren);
    while (!pending.empty()) {
        std::unique_ptr<TTreeNode> node = std::move(pending.back());
        pending.pop_back();
        // The children move to the list before their node is destroyed, so its own destructor
        // finds nothing below it. In a chain of 100000 nodes the list holds one node at a time and
        // the stack stays flat.
        for (auto& child : node->FChildren) pending.push_back(std::move(child));
        node->FChildren.clear();
    }
}

TTreeView* TTreeNode::TreeView() const { return FOwner->FView; }

// Top-level nodes have the hidden root as FParent; callers see null instead, which is what ends
// the upward loops in this file.
TTreeNode* TTreeNode::Parent() const { return FParent == &FOwner->FRoot ? nullptr : FParent; }

void TTreeNode::set_Text(const QString& yText) {
    if (yText == FText) return;
    FText = yText;
    TTreeView* view = FOwner->FView;
    // A draw handler may change the text of the node being painted. The painting measures and
    // reads the text again after the handlers, so no new repaint is asked for, which would
    // otherwise repeat with every paint.
    if (view->FPaintingNode == this) return;
    view->mChanged(true);
    view->FModel->mChanged(this);
}

int TTreeNode::Level() const {
    int level = 0;
    for (const TTreeNode* p = Parent(); p; p = p->Parent()) ++level;
    return level;
}

TTreeNode* TTreeNode::getNextSibling() const {
    // The root itself has no FParent and so no siblings.
    return FParent && FIndex + 1 < FParent->Count() ? FParent->Item(FIndex + 1) : nullptr;
}

TTreeNode* TTreeNode::getPrevSibling() const {
    return FParent && FIndex > 0 ? FParent->Item(FIndex - 1) : nullptr;
}

// The next node in pre-order, whether shown or not: the first child, else the next sibling of the
// nearest node upward that has one. With A holding B and C, and D after A, the step from C finds
// no sibling, climbs to A and returns D.
TTreeNode* TTreeNode::GetNext() const {
    if (HasChildren()) return Item(0);
    for (const TTreeNode* n = this; n && n != &FOwner->FRoot; n = n->FParent)
        if (TTreeNode* s = n->getNextSibling()) return s;
    return nullptr;
}

// True for a real ancestor at any depth; a node is not its own parent, and null gives false.
bool TTreeNode::HasAsParent(const TTreeNode* yNode) const {
    if (!yNode) return false;
    for (const TTreeNode* p = Parent(); p; p = p->Parent())
        if (p == yNode) return true;
    return false;
}

// Must follow each insertion into or removal from FChildren, starting at the first place that
// changed; earlier siblings keep their numbers. Model indexes and sibling steps rely on it.
void TTreeNode::mRenumberFrom(int yIndex) {
    for (size_t i = size_t(yIndex); i < FChildren.size(); ++i) FChildren[i]->FIndex = int(i);
}

void TTreeNode::set_Expanded(bool yExpanded) {
    if (yExpanded == FExpanded || (yExpanded && !HasChildren())) return; // a leaf does not open
    // The flag is set before the view is told, since mSyncExpanded reads it. The view's own signal
    // is muted there, so the handler fires once, from the last call.
    FExpanded = yExpanded;
    FOwner->FView->mSyncExpanded(this);
    FOwner->FView->mExpandedChanged(this);
}

namespace {
// The node and, with yRecurse, its whole branch in pre-order, without recursion.
std::vector<TTreeNode*> Branch(TTreeNode* yNode, bool yRecurse) {
    std::vector<TTreeNode*> nodes{yNode};
    for (size_t i = 0; yRecurse && i < nodes.size(); ++i) {
        TTreeNode* n = nodes[i];
        for (int c = n->Count() - 1; c >= 0; --c) nodes.push_back(n->Item(c));
    }
    return nodes;
}
} // namespace

void TTreeNode::Expand(bool yRecurse) {
    // Each node stands before its children in the list, so parents open first. Leaves are in it
    // too and are skipped by set_Expanded.
    for (TTreeNode* n : Branch(this, yRecurse)) n->set_Expanded(true);
}

void TTreeNode::Collapse(bool yRecurse) {
    const std::vector<TTreeNode*> nodes = Branch(this, yRecurse);
    // Children close before their parents. With A over B over C, both open and C selected, the
    // selection goes to B and then to A, with the change events for each step.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) (*it)->set_Expanded(false);
}

bool TTreeNode::Selected() const { return FOwner->FView->FSelected == this; }

void TTreeNode::set_Selected(bool ySelected) {
    TTreeView* view = FOwner->FView;
    if (ySelected) {
        view->set_Selected(this);
    } else if (Selected()) {
        // Deselecting this way fires neither OnChanging nor OnChange, unlike setting the view's
        // selection to null.
        view->FSelected = nullptr;
        view->mSyncSelection();
    }
}

// Tells whether all ancestors are open, not whether the row is scrolled into view.
bool TTreeNode::IsVisible() const {
    for (const TTreeNode* p = Parent(); p; p = p->Parent())
        if (!p->FExpanded) return false;
    return true;
}

// Opens the ancestors from the outermost inward, so each one is already visible when its handler
// runs.
void TTreeNode::mExpandParents() {
    std::vector<TTreeNode*> above;
    for (TTreeNode* p = Parent(); p; p = p->Parent()) above.push_back(p);
    for (auto it = above.rbegin(); it != above.rend(); ++it) (*it)->set_Expanded(true);
}

void TTreeNode::MakeVisible() {
    mExpandParents();
    FOwner->FView->FView->scrollTo(FOwner->FView->mIndex(this));
}

void TTreeNode::MoveTo(TTreeNode* yDestination, TNodeAttachMode yMode) {
    // A node cannot move to another tree: its owner, model and count belong to this one.
    if (yDestination && yDestination->FOwner != FOwner) return;
    TTreeNode* root = &FOwner->FRoot;
    TTreeNode* siblings = yDestination ? yDestination->FParent : root;
    TTreeNode* parent = nullptr;
    int position = 0;
    switch (yMode) {
    case naAdd: parent = siblings, position = parent->Count(); break;
    case naAddFirst: parent = siblings, position = 0; break;
    case naAddChild: parent = FOwner->mInternal(yDestination), position = parent->Count(); break;
    case naAddChildFirst: parent = FOwner->mInternal(yDestination), position = 0; break;
    // Places the node before the destination; without one it goes to the end of the top level.
    case naInsert:
        parent = siblings, position = yDestination ? yDestination->FIndex : parent->Count();
        break;
    }
    // Moving a node under itself or into its own branch would cut that branch off from the root,
    // so nothing happens.
    if (parent == this || parent->HasAsParent(this)) return;
    FOwner->mMove(this, parent, position);
}

void TTreeNode::Delete() { FOwner->mRemove(this); }

// Removes from the end, so no remaining sibling has to be renumbered. Each removal reports its
// whole branch to OnDeletion.
void TTreeNode::DeleteChildren() {
    while (HasChildren()) GetLastChild()->Delete();
}

// The text's rectangle or the full row across the viewport, in viewport coordinates; empty when
// the view has no row for the node.
QRect TTreeNode::DisplayRect(bool yTextOnly) const {
    TTreeView* view = FOwner->FView;
    // During painting the answer is the rectangle being drawn, measured with the canvas, so a draw
    // handler gets the same place as the default drawing.
    if (view->FPaintingNode == this && yTextOnly) return view->FPaintTextRect;
    const QRect row = view->FView->visualRect(view->mIndex(this));
    if (!row.isValid()) return {};
    if (!yTextOnly) return QRect(0, row.top(), view->FView->viewport()->width(), row.height());
    return QRect(row.left(), row.top(), view->FView->fontMetrics().horizontalAdvance(FText) + 4,
                 row.height());
}

// ---- TTreeNodes

TTreeNodes::TTreeNodes(TTreeView* yOwner) : FView(yOwner), FRoot(this) {}
TTreeNodes::~TTreeNodes() = default;

// Appends at the sibling's level, after all nodes there, not right behind the sibling.
// InsertObject below is the one that places a node directly before it.
TTreeNode* TTreeNodes::AddObject(TTreeNode* ySibling, const QString& yText, TObject* yData) {
    TTreeNode* parent = ySibling ? ySibling->FParent : &FRoot;
    return mInsert(parent, parent->Count(), yText, yData);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* ySibling, const QString& yText) {
    return mInsert(ySibling ? ySibling->FParent : &FRoot, 0, yText, nullptr);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* yParent, const QString& yText, TObject* yData) {
    TTreeNode* parent = mInternal(yParent);
    return mInsert(parent, parent->Count(), yText, yData);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* yParent, const QString& yText) {
    return mInsert(mInternal(yParent), 0, yText, nullptr);
}

TTreeNode* TTreeNodes::InsertObject(TTreeNode* ySibling, const QString& yText, TObject* yData) {
    if (!ySibling) return AddObject(nullptr, yText, yData);
    return mInsert(ySibling->FParent, ySibling->FIndex, yText, yData);
}

TTreeNode* TTreeNodes::mInsert(TTreeNode* yParent, int yPosition, const QString& yText, TObject* yData) {
    // Out-of-range positions are pulled in: 9 among three children becomes 3, the end.
    yPosition = std::clamp(yPosition, 0, yParent->Count());
    std::unique_ptr<TTreeNode> node(new TTreeNode(this));
    node->FParent = yParent;
    node->FText = yText;
    node->FData = yData;
    // Ownership passes to the parent's list below, so the pointer to return is taken first.
    TTreeNode* raw = node.get();
    FView->mChanged(false);
    FView->mSyncing([&] {
        // Qt must hear of the rows before the list changes, and endInsertRows may read the model
        // at once, so the numbering has to be done by then.
        FView->FModel->beginInsertRows(FView->mIndex(yParent), yPosition, yPosition);
        yParent->FChildren.insert(yParent->FChildren.begin() + yPosition, std::move(node));
        yParent->mRenumberFrom(yPosition);
        ++FCount;
        FView->FModel->endInsertRows();
    });
    // A node keeps its expanded flag when its last child goes, but the view cannot show a leaf as
    // open. With the first new child the flag is passed to the view again.
    if (yParent != &FRoot && yParent->Count() == 1) FView->mSyncExpanded(yParent);
    return raw;
}

// Removes a node with its branch. OnDeletion runs for the node and all below it while the branch
// is still whole, so handlers can read parents and data.
void TTreeNodes::mRemove(TTreeNode* yNode) {
    int count = 0;
    std::vector<TTreeNode*> pending{yNode};
    while (!pending.empty()) {
        TTreeNode* n = pending.back();
        pending.pop_back();
        ++count;
        FView->mNodeGoes(n);
        // Pushed last to first, so that the first child is popped first and the reports run in
        // pre-order.
        for (auto it = n->FChildren.rbegin(); it != n->FChildren.rend(); ++it) pending.push_back(it->get());
    }
    TTreeView* view = FView;
    const bool selectionGoes = view->FSelected && (view->FSelected == yNode || view->FSelected->HasAsParent(yNode));
    if (selectionGoes) view->FSelected = nullptr;
    TTreeNode* parent = yNode->FParent;
    // Read after the OnDeletion handlers, which may have moved things among the siblings.
    const int position = yNode->FIndex;
    std::unique_ptr<TTreeNode> owned;
    view->mChanged(false);
    view->mSyncing([&] {
        // Cleared before the rows go; otherwise Qt would make a neighbouring row current by
        // itself.
        if (selectionGoes) view->FView->selectionModel()->clear();
        view->FModel->beginRemoveRows(view->mIndex(parent), position, position);
        // Keeps the branch alive until endRemoveRows has returned, since Qt's indexes still point
        // at its nodes up to then.
        owned = std::move(parent->FChildren[size_t(position)]);
        parent->FChildren.erase(parent->FChildren.begin() + position);
        parent->mRenumberFrom(position);
        FCount -= count;
        view->FModel->endRemoveRows();
    });
    owned.reset();
    // Fired last, when tree and view agree again, so the handler may change the tree.
    if (selectionGoes && !view->FDestroying) Fire(view->FOnChange, view, nullptr);
}

// The position counts the siblings as they stand before the move, with the node still among them.
void TTreeNodes::mMove(TTreeNode* yNode, TTreeNode* yParent, int yPosition) {
    TTreeNode* old = yNode->FParent;
    const int from = yNode->FIndex;
    // Both positions, before the node and just behind it, leave it where it is; beginMoveRows
    // would refuse them.
    if (old == yParent && (yPosition == from || yPosition == from + 1)) return;
    // Taking the node out shifts later places down by one. For A, B, C, D, moving B from 1 to
    // position 3 gives place 2, so the order becomes A, C, B, D.
    const int to = (old == yParent && yPosition > from) ? yPosition - 1 : yPosition;
    if (old == yParent) FView->mBeforeSiblingMove();
    else FView->mChanged(false);
    FView->mSyncing([&] {
        // Qt counts the destination before the removal, so it gets yPosition and not the corrected
        // place.
        FView->FModel->beginMoveRows(FView->mIndex(old), from, from, FView->mIndex(yParent), yPosition);
        std::unique_ptr<TTreeNode> owned = std::move(old->FChildren[size_t(from)]);
        old->FChildren.erase(old->FChildren.begin() + from);
        old->mRenumberFrom(from);
        yNode->FParent = yParent;
        yParent->FChildren.insert(yParent->FChildren.begin() + to, std::move(owned));
        yParent->mRenumberFrom(to);
        FView->FModel->endMoveRows();
    });
    // Only rows between the old and new place have changed; in the example above these are 1 to 2.
    if (old == yParent) FView->mSiblingsMoved(old, std::min(from, to), std::max(from, to));
    else if (yParent != &FRoot && yParent->Count() == 1) FView->mSyncExpanded(yParent);
}

void TTreeNodes::Clear() {
    if (!FRoot.HasChildren()) return;
    // All nodes are reported before any is freed, as GetNext needs the tree whole.
    for (TTreeNode* n = GetFirstNode(); n; n = n->GetNext()) FView->mNodeGoes(n);
    const bool hadSelection = FView->FSelected != nullptr;
    FView->FSelected = nullptr;
    FView->mChanged(false);
    FView->mSyncing([&] {
        // One reset in place of a removal per node, so the cost to the view does not grow with
        // separate row changes.
        FView->FModel->beginResetModel();
        FRoot.FChildren.clear();
        FCount = 0;
        FView->FModel->endResetModel();
    });
    if (hadSelection && !FView->FDestroying) Fire(FView->FOnChange, FView, nullptr);
}

// Calls nest. Painting goes on until the first real change calls mStopPainting, so a pair with no
// change between costs no repaint.
void TTreeNodes::BeginUpdate() { ++FUpdateCount; }

void TTreeNodes::EndUpdate() {
    // Painting resumes at the outermost end, and only if it was stopped. At a depth of two the
    // first call goes to 1 and returns; an extra call at 0 is ignored.
    if (FUpdateCount == 0 || --FUpdateCount > 0 || !FPaintingStopped) return;
    FPaintingStopped = false;
    FView->FView->setUpdatesEnabled(true);
}

void TTreeNodes::mStopPainting() {
    if (FUpdateCount == 0 || FPaintingStopped) return;
    FPaintingStopped = true;
    FView->FView->setUpdatesEnabled(false);
}

// ---- TTreeView

TTreeView::TTreeView()
    : TWinControl(new TTreeWidget), FModel(std::make_unique<TTreeModel>(&FItems)),
      FView(static_cast<TTreeWidget*>(Widget())), FItems(this) {
    FView->FOwner = this;
    FView->setModel(FModel.get());
    FView->setItemDelegate(new TTreeDelegate(this, FView));
    FView->setHeaderHidden(true);
    FView->header()->setStretchLastSection(false);
    // The one column gets its width from mApplyWidth alone; Qt neither stretches it nor fits it to
    // the contents.
    FView->header()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height depends on the view's font and not on the node, so Qt may measure one row for
    // all.
    FView->setUniformRowHeights(true);
    FView->setSelectionMode(QAbstractItemView::SingleSelection);
    FView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FView->setDragEnabled(false);
    FView->setMouseTracking(true);
    FView->viewport()->setMouseTracking(true);
    FView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    mWatch(FView->viewport());
    mConnect(FView->selectionModel(), &QItemSelectionModel::currentChanged,
             [this](const QModelIndex& yCurrent) {
                 if (FSyncing) return;
                 // When OnChanging refuses, Qt has already moved its current row, so the tree's
                 // selection is put back.
                 if (!mChangeSelection(mNode(yCurrent))) mSyncSelection();
             });
    // Qt's view also selects on its own where no current change follows (the release over
    // another row after a drag from the selected node): once the event is handled, it shows
    // no selection but the tree's.
    mConnect(FView->selectionModel(), &QItemSelectionModel::selectionChanged, [this] {
        // One check is enough for all the selection signals of an event.
        if (FSyncing || FSelectionCheckPending) return;
        FSelectionCheckPending = true;
        QTimer::singleShot(0, mBridge(), [this] {
            FSelectionCheckPending = false;
            const QModelIndexList shown = FView->selectionModel()->selectedIndexes();
            if (shown.size() != (FSelected ? 1 : 0) || (FSelected && mNode(shown.first()) != FSelected))
                mSyncSelection();
        });
    });
    mConnect(FView, &QTreeView::expanded, [this](const QModelIndex& i) { mExpandedByView(i, true); });
    mConnect(FView, &QTreeView::collapsed, [this](const QModelIndex& i) { mExpandedByView(i, false); });
}

TTreeView::~TTreeView() {
    // Set first: from here on the sync calls, the deletion reports and the change events check it
    // and do nothing while the parts come down.
    FDestroying = true;
    mReleaseWidget();
}

// Runs a call during which the view's signals are ignored as echoes of the tree's own change. A
// counter lets calls nest, and it is also lowered when the call throws; otherwise the view would
// stay deaf to the user.
template <class F> void TTreeView::mSyncing(F&& yCall) {
    ++FSyncing;
    try {
        yCall();
    } catch (...) {
        --FSyncing;
        throw;
    }
    --FSyncing;
}

// Null and the hidden root both give the invalid index, which is how Qt names the top of a model.
QModelIndex TTreeView::mIndex(const TTreeNode* yNode) const {
    if (!yNode || yNode == &FItems.FRoot) return {};
    return FModel->mIndexOf(yNode);
}

TTreeNode* TTreeView::mNode(const QModelIndex& yIndex) const {
    return yIndex.isValid() ? static_cast<TTreeNode*>(yIndex.internalPointer()) : nullptr;
}

void TTreeView::set_Selected(TTreeNode* yNode) {
    if (yNode && yNode->FOwner != &FItems) return;
    // The ancestors open before OnChanging is asked, so they stay open even if the handler refuses
    // the selection.
    if (yNode) yNode->mExpandParents();
    mChangeSelection(yNode);
}

// Returns false only when OnChanging refused. Selecting the node already selected succeeds without
// events; OnChange runs after the view has been brought in line.
bool TTreeView::mChangeSelection(TTreeNode* yNode) {
    if (yNode == FSelected) return true;
    bool allow = true;
    Fire(FOnChanging, this, yNode, allow);
    if (!allow) return false;
    FSelected = yNode;
    mSyncSelection();
    Fire(FOnChange, this, yNode);
    return true;
}

void TTreeView::mSyncSelection() {
    if (FDestroying) return;
    mChanged(true);
    // Muted, because setCurrentIndex raises the same signals as a click and would be taken for a
    // new choice.
    mSyncing([&] {
        QItemSelectionModel* s = FView->selectionModel();
        if (FSelected)
            s->setCurrentIndex(mIndex(FSelected), QItemSelectionModel::ClearAndSelect);
        else
            s->clear();
    });
    Invalidate();
}

void TTreeView::set_FontColor(const QColor& yColor) {
    TWinControl::set_FontColor(yColor);
    QPalette p = Widget()->palette();
    p.setColor(QPalette::WindowText, yColor); // the style's branch arrows
    Widget()->setPalette(p);
}

void TTreeView::mSyncExpanded(TTreeNode* yNode) {
    if (FDestroying) return;
    mChanged(false);
    // With the layout pending, the view only notes the state: many expansions cost one
    // layout, not one each.
    FView->scheduleDelayedItemsLayout();
    mSyncing([&] { FView->setExpanded(mIndex(yNode), yNode->FExpanded); });
}

void TTreeView::mExpandedByView(const QModelIndex& yIndex, bool yExpanded) {
    if (FSyncing) return;
    mChanged(false);
    TTreeNode* node = mNode(yIndex);
    if (!node || node->FExpanded == yExpanded) return;
    // The view is already in this state, so the flag just follows it and no sync is needed.
    node->FExpanded = yExpanded;
    mExpandedChanged(node);
}

void TTreeView::mExpandedChanged(TTreeNode* yNode) {
    Fire(yNode->FExpanded ? FOnExpanded : FOnCollapsed, this, yNode);
    // Collapsing a branch that holds the selection selects the collapsed node.
    if (!yNode->FExpanded && FSelected && FSelected->HasAsParent(yNode)) mChangeSelection(yNode);
}

void TTreeView::mNodeGoes(TTreeNode* yNode) {
    if (FDestroying) return;
    Fire(FOnDeletion, this, yNode);
}

// Notes a change for the next layout. Changes to the looks of single rows keep the state, unless a
// rows-only layout is pending: that one would repaint just the moved siblings, so a text changed
// elsewhere turns it into a full one.
void TTreeView::mChanged(bool yRowsOnly) {
    FItems.mStopPainting();
    if (yRowsOnly && FLayoutState != kSiblingsMoved) return; // repaints its own rows
    FLayoutState = kChanged;
    FSiblingMoves.clear();
}

void TTreeView::mBeforeSiblingMove() {
    // A layout the view holds for a change of its own is done first, with its repaint.
    if (FLayoutState == kLaidOut && !FDestroying) FView->executeDelayedItemsLayout();
}

void TTreeView::mSiblingsMoved(TTreeNode* yParent, int yLow, int yHigh) {
    // A full layout is due already and covers this move.
    if (FLayoutState == kChanged) return;
    FLayoutState = kSiblingsMoved;
    for (TSiblingMove& m : FSiblingMoves) {
        if (m.fParent != yParent) continue;
        // Moves under one parent merge into one range: 1 to 2 and then 5 to 7 become 1 to 7,
        // including the rows between.
        m.fLow = std::min(m.fLow, yLow);
        m.fHigh = std::max(m.fHigh, yHigh);
        return;
    }
    constexpr size_t kMostParents = 8;
    // A ninth parent makes a full repaint the simpler choice; mChanged also empties the list.
    if (FSiblingMoves.size() == kMostParents) mChanged(false);
    else FSiblingMoves.push_back({yParent, yLow, yHigh});
}

void TTreeView::mLayOut() {
    // Inside an update with painting stopped, the whole view is repainted at its end anyway, so
    // the ordinary layout does.
    const bool rowsOnly = FLayoutState == kSiblingsMoved && !FDestroying &&
                          !FView->viewport()->testAttribute(Qt::WA_UpdatesDisabled);
    // Reset before the layout runs, so that a change made during it is noted for the next one. The
    // list of moves is still needed below and is cleared last.
    FLayoutState = kLaidOut;
    if (rowsOnly) mLayOutRowsOnly();
    else FView->QTreeView::doItemsLayout();
    FSiblingMoves.clear();
}

// The layout repaints the whole view and the scroll bars it raises again; that is held
// back by the attribute alone (setUpdatesEnabled(true) would repaint it all).
void TTreeView::mLayOutRowsOnly() {
    const std::array<int, 8> scroll = mScrollState();
    std::vector<QWidget*> held;
    for (QWidget* w : FView->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Widgets held back by someone else are left out, so the loop below does not switch them
        // on again.
        if (w->testAttribute(Qt::WA_UpdatesDisabled)) continue;
        w->setAttribute(Qt::WA_UpdatesDisabled, true);
        held.push_back(w);
    }
    FView->QTreeView::doItemsLayout();
    for (QWidget* w : held) w->setAttribute(Qt::WA_UpdatesDisabled, false);
    // If a scroll bar moved, resized or appeared, rows outside the moved range may have shifted
    // too, so everything is repainted.
    if (scroll != mScrollState()) return FView->update();
    for (const TSiblingMove& m : FSiblingMoves) mRepaintSiblings(m);
}

// The values serve only to be compared before and after a layout.
std::array<int, 8> TTreeView::mScrollState() const {
    const QScrollBar* h = FView->horizontalScrollBar();
    const QScrollBar* v = FView->verticalScrollBar();
    return {h->value(), h->maximum(), h->pageStep(), int(h->isVisible()),
            v->value(), v->maximum(), v->pageStep(), int(v->isVisible())};
}

// The rows from the first reordered sibling to the last row of the last one's branch.
void TTreeView::mRepaintSiblings(const TSiblingMove& yMove) {
    TTreeNode* first = yMove.fParent->Item(yMove.fLow);
    // Siblings inside a closed branch have no rows on screen.
    if (!first->IsVisible()) return;
    TTreeNode* last = yMove.fParent->Item(yMove.fHigh);
    while (last->FExpanded && last->HasChildren()) last = last->GetLastChild();
    const QRect top = FView->visualRect(mIndex(first)), bottom = FView->visualRect(mIndex(last));
    QWidget* port = FView->viewport();
    // Without a valid rectangle at either end the range is unknown, so the whole viewport is
    // repainted.
    if (!top.isValid() || !bottom.isValid()) return port->update();
    port->update(QRect(QPoint(0, top.top()), QPoint(port->width() - 1, bottom.bottom())));
}

TTreeNode* TTreeView::TopItem() const {
    return mNode(FView->indexAt(QPoint(0, 0)));
}

void TTreeView::set_TopItem(TTreeNode* yNode) {
    if (yNode) FView->scrollTo(mIndex(yNode), QAbstractItemView::PositionAtTop);
}

TTreeNode* TTreeView::GetNodeAt(int X, int Y) const {
    return mNode(FView->indexAt(QPoint(X, Y)));
}

int TTreeView::HorzScrollPos() const { return FView->horizontalScrollBar()->value(); }
void TTreeView::set_HorzScrollPos(int yPos) {
    // The row widths are known once the rows have been drawn: a position beyond the present
    // range waits for them.
    FView->horizontalScrollBar()->setValue(yPos);
    // With a present maximum of 100, asking for 250 leaves the bar at 100 and keeps 250 pending;
    // mApplyWidth tries again when the column has grown. -1 means nothing waits.
    FPendingHorzScroll = FView->horizontalScrollBar()->value() < yPos ? yPos : -1;
}
int TTreeView::VertScrollPos() const { return FView->verticalScrollBar()->value(); }
void TTreeView::set_VertScrollPos(int yPos) { FView->verticalScrollBar()->setValue(yPos); }

void TTreeView::set_HideSelection(bool v) {
    FHideSelection = v;
    Invalidate();
}

void TTreeView::set_RowSelect(bool v) {
    FRowSelect = v;
    Invalidate();
}

void TTreeView::set_CustomHint(TCustomHint* yHint) { FCustomHint = yHint; }

void TTreeView::set_OnCustomDrawItem(TTVCustomDrawItemEvent e) {
    FOnCustomDrawItem = e;
    Invalidate();
}

void TTreeView::set_OnAdvancedCustomDrawItem(TTVAdvancedCustomDrawItemEvent e) {
    FOnAdvancedCustomDrawItem = e;
    Invalidate();
}

// The width leaves two pixels on each side of the text and the height one above and two below,
// matching the offsets in mPaintNode.
QSize TTreeView::mNodeSize(const TTreeNode* yNode) const {
    const QFontMetrics m = FView->fontMetrics();
    return QSize(m.horizontalAdvance(yNode->Text()) + 4, m.height() + 3);
}

// An exception must not pass through Qt's paint code, so it is kept and rethrown from the event
// loop inside CallSafely. While one waits, further ones are dropped, as a failing handler would
// fail for every row.
template <class D, class... A> void TTreeView::mFireWhilePainting(const D& yHandler, A&&... yArgs) {
    if (!yHandler) return;
    try {
        yHandler(std::forward<A>(yArgs)...);
    } catch (...) {
        if (FPaintErrorPending) return;
        FPaintErrorPending = true;
        QTimer::singleShot(0, mBridge(), [this, error = std::current_exception()] {
            FPaintErrorPending = false;
            CallSafely([&] { std::rethrow_exception(error); });
        });
    }
}

void TTreeView::mPaintNode(QPainter* yPainter, const QRect& yRow, TTreeNode* yNode, bool yHot) {
    const bool selected = yNode == FSelected;
    const bool focused = FView->hasFocus();
    TCustomDrawState state;
    if (selected) state.Include(cdsSelected);
    if (selected && focused) state.Include(cdsFocused);
    if (yHot) state.Include(cdsHot);
    const QPalette::ColorGroup group = focused ? QPalette::Active : QPalette::Inactive;
    const bool showSelection = selected && (focused || !FHideSelection);
    const QPalette& palette = FView->palette();
    QColor text = palette.color(group, showSelection ? QPalette::HighlightedText : QPalette::Text);
    QColor highlight = palette.color(group, QPalette::Highlight);
    // Without focus the shared pair replaces both colours, so the node's text matches the rest of
    // its row. The next line then restores the plain text colour for nodes that show no selection.
    if (!focused) std::tie(highlight, text) = UnfocusedSelection(palette);
    if (!showSelection) text = palette.color(group, QPalette::Text);
    FCanvas.mBegin(yPainter, FView->font(), text, highlight);
    if (!showSelection) FCanvas.Brush().set_Style(bsClear);
    FCanvas.mResetRightMost();
    // While this is set, set_Text on this node asks for no repaint and DisplayRect returns the
    // rectangle below.
    FPaintingNode = yNode;
    FPaintTextRect = QRect(yRow.left(), yRow.top(), FCanvas.TextWidth(yNode->Text()) + 4, yRow.height());
    bool defaultDraw = true, paintImages = true;
    // The plain handler runs before the advanced one, and both work on the same defaultDraw, so
    // the later one has the last word.
    mFireWhilePainting(FOnCustomDrawItem, this, yNode, state, defaultDraw);
    mFireWhilePainting(FOnAdvancedCustomDrawItem, this, yNode, state, cdPrePaint, paintImages, defaultDraw);
    if (defaultDraw) {
        // Measured again because the handlers may have changed the text or the canvas font.
        FPaintTextRect = QRect(yRow.left(), yRow.top(), FCanvas.TextWidth(yNode->Text()) + 4, yRow.height());
        FCanvas.FillRect(FRowSelect ? yRow : FPaintTextRect);
        FCanvas.TextOut(FPaintTextRect.left() + 2, yRow.top() + 1, yNode->Text());
        // The post-paint stage runs only when the default drawing was done.
        mFireWhilePainting(FOnAdvancedCustomDrawItem, this, yNode, state, cdPostPaint, paintImages,
                           defaultDraw);
    }
    FCanvas.mEnd();
    FPaintingNode = nullptr;
    // The rightmost pixel drawn is in viewport coordinates; adding the scroll offset gives the
    // width of the contents. Drawn up to 180 while scrolled by 50, the row needs 230.
    mGrowWidth(FCanvas.mRightMost() + FView->horizontalOffset(), false);
}

void TTreeView::mGrowWidth(int yRight, bool yNow) {
    // The widest row seen so far, with a small margin; it grows and does not shrink when rows go.
    FWidest = std::max(FWidest, yRight + 4);
    if (FView->header()->sectionSize(0) == std::max(FWidest, FView->viewport()->width())) return;
    if (yNow) {
        mApplyWidth();
    } else if (!FWidthPending) { // not while the view paints
        // Resizing the column during a paint would disturb the view, so it waits for the event
        // loop, once for all rows of that paint.
        FWidthPending = true;
        QTimer::singleShot(0, mBridge(), [this] {
            FWidthPending = false;
            mApplyWidth();
        });
    }
}

void TTreeView::mApplyWidth() {
    FView->header()->resizeSection(0, std::max(FWidest, FView->viewport()->width()));
    // The scroll bar's range must follow the new width before a waiting position is tried again.
    FView->updateGeometries();
    if (FPendingHorzScroll >= 0) set_HorzScrollPos(FPendingHorzScroll);
}

// Starts from the last mouse position seen. An armed drag becomes a real one only once the mouse
// has moved far enough; an immediate one starts at the next move.
void TTreeView::BeginDrag(bool yImmediate) {
    FDragStart = FMousePos;
    FDragState = yImmediate ? kDragging : kArmed;
    FDragAccepted = false;
}

void TTreeView::EndDrag(bool yDrop) {
    // Decided before the state is reset: a drop needs a drag that really began and a last
    // OnDragOver that accepted. The state is cleared before OnDragDrop, so the handler may start a
    // new drag.
    const bool drop = yDrop && FDragState == kDragging && FDragAccepted;
    FDragState = kNoDrag;
    FView->viewport()->unsetCursor();
    if (drop) Fire(FOnDragDrop, this, this, FMousePos.x(), FMousePos.y());
}

void TTreeView::mMouse(QMouseEvent* yEvent) {
    FMousePos = yEvent->position().toPoint();
    const int x = FMousePos.x(), y = FMousePos.y();
    const TShiftState shift = ShiftState(yEvent->modifiers(), yEvent->buttons());
    // Moves carry no button and come out as left, but the move handler is not given it.
    const TMouseButton button = yEvent->button() == Qt::RightButton ? mbRight
                                : yEvent->button() == Qt::MiddleButton ? mbMiddle : mbLeft;
    switch (yEvent->type()) {
    case QEvent::MouseButtonPress: Fire(OnMouseDown(), this, button, shift, x, y); break;
    case QEvent::MouseButtonDblClick:
        Fire(OnMouseDown(), this, button, shift + TShiftState{ssDouble}, x, y);
        Fire(OnDblClick(), this);
        break;
    case QEvent::MouseMove:
        if (FDragState == kArmed && (FMousePos - FDragStart).manhattanLength() >= QApplication::startDragDistance())
            FDragState = kDragging;
        if (FDragState == kDragging) {
            bool accept = false;
            Fire(FOnDragOver, this, this, x, y, dsDragMove, accept);
            // The latest answer counts, so leaving an accepting place withdraws the drop.
            FDragAccepted = accept;
            FView->viewport()->setCursor(accept ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
        }
        Fire(OnMouseMove(), this, shift, x, y);
        break;
    case QEvent::MouseButtonRelease:
        Fire(OnMouseUp(), this, button, shift, x, y);
        // After OnMouseUp, so a handler there can still cancel with EndDrag(false).
        if (FDragState != kNoDrag) EndDrag(true);
        // A click needs the left button released inside the viewport; it does not ask which node
        // was pressed.
        if (button == mbLeft && FView->viewport()->rect().contains(FMousePos)) Fire(OnClick(), this);
        break;
    default: break;
    }
}

QWidget* TTreeView::mClientArea() const { return FView->viewport(); }

void TTreeView::mPopupAtSelectedNode() {
    QPoint at(0, 0);
    // The menu opens just under the node's text, or at the top left corner when nothing is
    // selected.
    if (FSelected) at = FSelected->DisplayRect(true).bottomLeft();
    PopupMenu()->Popup(ClientToScreen(at));
}

bool TTreeView::mHandleEvent(QObject* yWatched, QEvent* yEvent) {
    if (yWatched == Widget() && PopupMenu() && PopupMenu()->AutoPopup()) {
        // The Menu key and Shift+F10 open the popup menu at the selected node.
        bool keyboardMenu = yEvent->type() == QEvent::ContextMenu &&
                            static_cast<QContextMenuEvent*>(yEvent)->reason() == QContextMenuEvent::Keyboard;
        if (yEvent->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(yEvent);
            // The keypad flag says where the key sits and is not a held modifier, so it is left
            // out of the comparison.
            const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
            keyboardMenu = (key->key() == Qt::Key_Menu && mods == Qt::NoModifier) ||
                           (key->key() == Qt::Key_F10 && mods == Qt::ShiftModifier);
        }
        if (keyboardMenu) {
            CallSafely([&] { mPopupAtSelectedNode(); });
            // Taken here, so the view does not handle the same key or request again.
            return true;
        }
    }
    if (yWatched == FView->viewport()) {
        switch (yEvent->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: return false; // reported after the view's own handling
        case QEvent::ToolTip:
            if (!FCustomHint && ShowHint() && !Hint().isEmpty())
                QToolTip::showText(static_cast<QHelpEvent*>(yEvent)->globalPos(), PlainToolTip(Hint()), FView);
            // Taken even when no hint is shown, which keeps Qt from showing a tip of its own.
            return true;
        // The column fills at least the viewport, so a new size is applied at once; the 0 adds no
        // new row width. The event still goes on to the base class.
        case QEvent::Resize: mGrowWidth(0, true); break;
        default: break;
        }
    }
    return TWinControl::mHandleEvent(yWatched, yEvent);
}

} // namespace quill::vcl
