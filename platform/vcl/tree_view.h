#pragma once
// The tree view: nodes of our own (TTreeNode) shown through an item model in a Qt tree
// view, so moves keep a branch's nodes, their expansion and the selection. Each node
// knows its index among its siblings; appending is constant time. Between BeginUpdate
// and EndUpdate the view does not repaint, from the first change that is not a move
// among siblings on; such a move repaints only the rows it changed.

#include "platform/vcl/canvas.h"
#include "platform/vcl/controls.h"

#include <QModelIndex>
#include <array>
#include <exception>
#include <memory>
#include <vector>

class QMouseEvent;
class QPainter;

namespace quill::vcl {

class TTreeNodes;
class TTreeView;
class TCustomHint;
class TTreeModel;
class TTreeWidget;

enum TNodeAttachMode { naAdd, naAddFirst, naAddChild, naAddChildFirst, naInsert };
enum TCustomDrawStateKind { cdsSelected, cdsFocused, cdsHot };
using TCustomDrawState = TSetOf<TCustomDrawStateKind>;
enum TCustomDrawStage { cdPrePaint, cdPostPaint };
enum TBevelKind { bkNone, bkTile, bkSoft, bkFlat };

using TCustomTreeView = TTreeView;
using TTVCustomDrawItemEvent = TDelegate<void(TCustomTreeView* Sender, TTreeNode* Node,
                                              TCustomDrawState State, bool& DefaultDraw)>;
using TTVAdvancedCustomDrawItemEvent =
    TDelegate<void(TCustomTreeView* Sender, TTreeNode* Node, TCustomDrawState State,
                   TCustomDrawStage Stage, bool& PaintImages, bool& DefaultDraw)>;

class TTreeNode {
public:
    TTreeNode(const TTreeNode&) = delete;
    TTreeNode& operator=(const TTreeNode&) = delete;
    ~TTreeNode();

    TTreeNodes* Owner() const { return FOwner; }
    TTreeView* TreeView() const;
    const QString& Text() const { return FText; }
    void set_Text(const QString& yText);
    TObject* Data() const { return FData; }
    void set_Data(TObject* yData) { FData = yData; }

    // nullptr for a top-level node.
    TTreeNode* Parent() const;
    int Index() const { return FIndex; }
    int Count() const { return int(FChildren.size()); }
    TTreeNode* Item(int yIndex) const { return FChildren[size_t(yIndex)].get(); }
    bool HasChildren() const { return !FChildren.empty(); }
    int Level() const;
    TTreeNode* getFirstChild() const { return FChildren.empty() ? nullptr : Item(0); }
    TTreeNode* GetLastChild() const { return FChildren.empty() ? nullptr : Item(Count() - 1); }
    TTreeNode* getNextSibling() const;
    TTreeNode* getPrevSibling() const;
    // The next node in the order the tree lists them (children before siblings).
    TTreeNode* GetNext() const;
    // True when yNode is this node's parent, grandparent, ...
    bool HasAsParent(const TTreeNode* yNode) const;

    bool Expanded() const { return FExpanded; }
    // Opening a node without children does nothing.
    void set_Expanded(bool yExpanded);
    void Expand(bool yRecurse);
    void Collapse(bool yRecurse);
    bool Selected() const;
    void set_Selected(bool ySelected);
    // Every node above is expanded.
    bool IsVisible() const;
    // Expands the nodes above and scrolls the node into view.
    void MakeVisible();

    // Moves the node with its branch: naAdd last sibling of yDestination, naAddFirst first
    // sibling, naAddChild last child, naAddChildFirst first child, naInsert just before it.
    // A destination inside the node's own branch moves nothing.
    void MoveTo(TTreeNode* yDestination, TNodeAttachMode yMode);
    void Delete();
    void DeleteChildren();
    // The node's row, or with yTextOnly the rectangle of its text, in view coordinates.
    QRect DisplayRect(bool yTextOnly) const;

private:
    friend class TTreeNodes;
    friend class TTreeView;
    friend class TTreeModel;
    explicit TTreeNode(TTreeNodes* yOwner) : FOwner(yOwner) {}
    void mRenumberFrom(int yIndex);
    void mExpandParents();

    TTreeNodes* FOwner;
    TTreeNode* FParent = nullptr; // the invisible root for top-level nodes
    int FIndex = 0;
    std::vector<std::unique_ptr<TTreeNode>> FChildren;
    QString FText;
    TObject* FData = nullptr;
    bool FExpanded = false;
};

class TTreeNodes {
public:
    explicit TTreeNodes(TTreeView* yOwner);
    ~TTreeNodes();

    TTreeView* Owner() const { return FView; }
    // The total number of nodes.
    int Count() const { return FCount; }
    TTreeNode* GetFirstNode() const { return FRoot.getFirstChild(); }
    int TopLevelCount() const { return FRoot.Count(); }
    TTreeNode* TopLevelItem(int yIndex) const { return FRoot.Item(yIndex); }

    // As last sibling of ySibling (top level when nullptr).
    TTreeNode* Add(TTreeNode* ySibling, const QString& yText) { return AddObject(ySibling, yText, nullptr); }
    TTreeNode* AddObject(TTreeNode* ySibling, const QString& yText, TObject* yData);
    TTreeNode* AddFirst(TTreeNode* ySibling, const QString& yText);
    // As last (first) child of yParent (top level when nullptr).
    TTreeNode* AddChild(TTreeNode* yParent, const QString& yText) { return AddChildObject(yParent, yText, nullptr); }
    TTreeNode* AddChildObject(TTreeNode* yParent, const QString& yText, TObject* yData);
    TTreeNode* AddChildFirst(TTreeNode* yParent, const QString& yText);
    // Just before ySibling (last top-level node when nullptr).
    TTreeNode* Insert(TTreeNode* ySibling, const QString& yText) { return InsertObject(ySibling, yText, nullptr); }
    TTreeNode* InsertObject(TTreeNode* ySibling, const QString& yText, TObject* yData);
    void Delete(TTreeNode* yNode) { yNode->Delete(); }
    void Clear();

    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return FUpdateCount > 0; }

private:
    friend class TTreeNode;
    friend class TTreeView;
    friend class TTreeModel;
    TTreeNode* mInsert(TTreeNode* yParent, int yPosition, const QString& yText, TObject* yData);
    TTreeNode* mInternal(TTreeNode* yNode) { return yNode ? yNode : &FRoot; }
    void mRemove(TTreeNode* yNode);
    void mMove(TTreeNode* yNode, TTreeNode* yParent, int yPosition);
    // Inside BeginUpdate and EndUpdate, the view stops repainting until EndUpdate.
    void mStopPainting();

    TTreeView* FView;
    TTreeNode FRoot;
    int FCount = 0;
    int FUpdateCount = 0;
    bool FPaintingStopped = false;
};

class TTreeView : public TWinControl {
    QUILL_OBJECT(TTreeView, TWinControl)
public:
    TTreeView();
    ~TTreeView() override;

    TTreeNodes& Items() { return FItems; }
    TTreeNode* Selected() const { return FSelected; }
    void set_Selected(TTreeNode* yNode);
    TTreeNode* TopItem() const;
    void set_TopItem(TTreeNode* yNode);
    TTreeNode* GetNodeAt(int X, int Y) const;
    int HorzScrollPos() const;
    void set_HorzScrollPos(int yPos);
    int VertScrollPos() const;
    void set_VertScrollPos(int yPos);

    bool HideSelection() const { return FHideSelection; }
    void set_HideSelection(bool v);
    bool RowSelect() const { return FRowSelect; }
    void set_RowSelect(bool v);
    bool ReadOnly() const { return FReadOnly; }
    void set_ReadOnly(bool v) { FReadOnly = v; }
    bool ShowLines() const { return FShowLines; }
    void set_ShowLines(bool v) { FShowLines = v; }
    TBevelKind BevelKind() const { return FBevelKind; }
    void set_BevelKind(TBevelKind v) { FBevelKind = v; }
    // Drawing with the system's visual styles (the selection is then the style's).
    bool Themed() const { return FThemed; }
    void set_Themed(bool v) { FThemed = v; }
    TCustomHint* CustomHint() const { return FCustomHint; }
    void set_CustomHint(TCustomHint* yHint);
    TCanvas* Canvas() { return &FCanvas; }

    // A drag of the selected node starts at once or once the mouse moved far enough.
    void BeginDrag(bool yImmediate);
    bool Dragging() const { return FDragState == kDragging; }
    void EndDrag(bool yDrop);

    TTVChangedEvent OnChange() const { return FOnChange; }
    void set_OnChange(TTVChangedEvent e) { FOnChange = e; }
    TTVChangingEvent OnChanging() const { return FOnChanging; }
    void set_OnChanging(TTVChangingEvent e) { FOnChanging = e; }
    TTVExpandedEvent OnExpanded() const { return FOnExpanded; }
    void set_OnExpanded(TTVExpandedEvent e) { FOnExpanded = e; }
    TTVExpandedEvent OnCollapsed() const { return FOnCollapsed; }
    void set_OnCollapsed(TTVExpandedEvent e) { FOnCollapsed = e; }
    TTVExpandedEvent OnDeletion() const { return FOnDeletion; }
    void set_OnDeletion(TTVExpandedEvent e) { FOnDeletion = e; }
    TTVCustomDrawItemEvent OnCustomDrawItem() const { return FOnCustomDrawItem; }
    void set_OnCustomDrawItem(TTVCustomDrawItemEvent e);
    TTVAdvancedCustomDrawItemEvent OnAdvancedCustomDrawItem() const { return FOnAdvancedCustomDrawItem; }
    void set_OnAdvancedCustomDrawItem(TTVAdvancedCustomDrawItemEvent e);
    TDragOverEvent OnDragOver() const { return FOnDragOver; }
    void set_OnDragOver(TDragOverEvent e) { FOnDragOver = e; }
    TDragDropEvent OnDragDrop() const { return FOnDragDrop; }
    void set_OnDragDrop(TDragDropEvent e) { FOnDragDrop = e; }

    // The rows' text colour; the expand arrows are drawn in it too.
    void set_FontColor(const QColor& yColor) override;

    // The node painted now (its text rectangle is the one just drawn).
    void mPaintNode(QPainter* yPainter, const QRect& yRow, TTreeNode* yNode, bool yHot);
    QSize mNodeSize(const TTreeNode* yNode) const;

protected:
    bool mHandleEvent(QObject* yWatched, QEvent* yEvent) override;
    QWidget* mClientArea() const override;
    // Color and font colour are those of the rows' area.
    QPalette::ColorRole mBackgroundRole() const override { return QPalette::Base; }
    QPalette::ColorRole mTextRole() const override { return QPalette::Text; }

private:
    friend class TTreeNode;
    friend class TTreeNodes;
    friend class TTreeWidget;
    enum TDragState { kNoDrag, kArmed, kDragging };
    // What changed since the view last laid out its rows.
    enum TLayoutState { kLaidOut, kSiblingsMoved, kChanged };
    // Children yLow to yHigh of yParent have been reordered among themselves.
    struct TSiblingMove {
        TTreeNode* fParent;
        int fLow, fHigh;
    };

    QModelIndex mIndex(const TTreeNode* yNode) const;
    TTreeNode* mNode(const QModelIndex& yIndex) const;
    // The selection moves to yNode; OnChanging may refuse it.
    bool mChangeSelection(TTreeNode* yNode);
    void mSyncSelection();
    void mSyncExpanded(TTreeNode* yNode);
    void mExpandedByView(const QModelIndex& yIndex, bool yExpanded);
    void mExpandedChanged(TTreeNode* yNode);
    void mNodeGoes(TTreeNode* yNode);
    // A change the next layout repaints the whole view for; yRowsOnly: one that leaves
    // the rows where they are.
    void mChanged(bool yRowsOnly);
    void mBeforeSiblingMove();
    void mSiblingsMoved(TTreeNode* yParent, int yLow, int yHigh);
    // The view lays out its rows; after moves among siblings only, it repaints their rows.
    void mLayOut();
    void mLayOutRowsOnly();
    void mRepaintSiblings(const TSiblingMove& yMove);
    // Both scroll bars' place, range and page, and whether they are shown.
    std::array<int, 8> mScrollState() const;
    void mMouse(QMouseEvent* yEvent);
    void mPopupAtSelectedNode();
    void mGrowWidth(int yRight, bool yNow);
    void mApplyWidth();
    template <class F> void mSyncing(F&& yCall);
    // Runs a drawing handler; a failure is reported once painting is over.
    template <class D, class... A> void mFireWhilePainting(const D& yHandler, A&&... yArgs);

    std::unique_ptr<TTreeModel> FModel;
    TTreeWidget* FView;
    TTreeNodes FItems;
    TTreeNode* FSelected = nullptr;
    TCanvas FCanvas;
    TCustomHint* FCustomHint = nullptr;
    const TTreeNode* FPaintingNode = nullptr;
    QRect FPaintTextRect;
    int FSyncing = 0;
    TLayoutState FLayoutState = kLaidOut;
    std::vector<TSiblingMove> FSiblingMoves;
    bool FDestroying = false;
    bool FHideSelection = true;
    bool FRowSelect = false;
    bool FReadOnly = false;
    bool FShowLines = true;
    bool FThemed = true;
    TBevelKind FBevelKind = bkNone;
    TDragState FDragState = kNoDrag;
    QPoint FDragStart;
    bool FDragAccepted = false;
    int FWidest = 0;
    bool FWidthPending = false;
    bool FSelectionCheckPending = false;
    int FPendingHorzScroll = -1;
    QPoint FMousePos;
    bool FPaintErrorPending = false;
    TTVChangedEvent FOnChange;
    TTVChangingEvent FOnChanging;
    TTVExpandedEvent FOnExpanded, FOnCollapsed, FOnDeletion;
    TTVCustomDrawItemEvent FOnCustomDrawItem;
    TTVAdvancedCustomDrawItemEvent FOnAdvancedCustomDrawItem;
    TDragOverEvent FOnDragOver;
    TDragDropEvent FOnDragDrop;
};

} // namespace quill::vcl
