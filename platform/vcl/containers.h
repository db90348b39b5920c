#pragma once
// Panel, scroll box, page control with its tab sheets, and splitter.

#include "platform/vcl/canvas.h"
#include "platform/vcl/controls.h"

class QScrollArea;
class QTabBar;

namespace quill::vcl {

class TPanel : public TWinControl {
    QUILL_OBJECT(TPanel, TWinControl)
public:
    TPanel();
};

// A container whose client area scrolls to show every child.
class TScrollBox : public TWinControl {
    QUILL_OBJECT(TScrollBox, TWinControl)
public:
    TScrollBox();
    ~TScrollBox() override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    QScrollArea* Area() const { return FArea; }
    // The aligned children are laid out in at least this height; below it the box scrolls.
    int MinClientHeight() const { return FMinClientHeight; }
    void set_MinClientHeight(int yHeight);

protected:
    bool mHandleEvent(QObject* yWatched, QEvent* yEvent) override;
    void mChildChanged(TControl* yChild) override;

private:
    void mUpdateRange();
    QScrollArea* FArea;
    int FMinClientHeight = 0;
};

class TPageControl;

class TTabSheet : public TWinControl {
    QUILL_OBJECT(TTabSheet, TWinControl)
public:
    TTabSheet();
    TPageControl* PageControl() const;
    // Places the sheet as the last page of a page control (nullptr takes it out).
    void set_PageControl(TPageControl* yPageControl);
    QString Caption() const { return FCaption; }
    void set_Caption(const QString& yCaption);
    bool TabVisible() const { return FTabVisible; }
    void set_TabVisible(bool yVisible);
    int PageIndex() const;

private:
    friend class TPageControl;
    QString FCaption;
    bool FTabVisible = true;
};

// Draws one tab of an owner-drawn page control on its canvas.
using TDrawTabEvent = TDelegate<void(TObject* Control, int TabIndex, const QRect& Rect, bool Active)>;

// Pages of which one shows at a time, each filling the page area; a page whose tab is
// hidden can still be active.
// The mouse events of the tab row reach the page control's handlers in its coordinates.
class TPageControl : public TWinControl {
    QUILL_OBJECT(TPageControl, TWinControl)
public:
    TPageControl();
    ~TPageControl() override;

    int PageCount() const;
    TTabSheet* Pages(int yIndex) const;
    TTabSheet* ActivePage() const;
    void set_ActivePage(TTabSheet* yPage);
    int ActivePageIndex() const;
    void set_ActivePageIndex(int yIndex);
    TNotifyEvent OnChange() const { return FOnChange; }
    void set_OnChange(TNotifyEvent yEvent) { FOnChange = yEvent; }
    QTabBar* TabBar() const { return FTabs; }

    // The program draws the tabs through OnDrawTab.
    bool OwnerDraw() const { return FOwnerDraw; }
    void set_OwnerDraw(bool yOwnerDraw);
    TDrawTabEvent OnDrawTab() const { return FOnDrawTab; }
    void set_OnDrawTab(TDrawTabEvent e) { FOnDrawTab = e; }
    TCanvas* Canvas() { return &FCanvas; }
    // The rectangle of the tab with that index (visible tabs count), empty when none.
    QRect TabRect(int yIndex) const;
    // The index of the tab at the point, -1 when none.
    int IndexOfTabAt(int X, int Y) const;
    // A drag of the control starts at once or once the mouse moved far enough; the drop
    // goes to OnDragDrop when OnDragOver accepted it.
    void BeginDrag(bool yImmediate);
    bool Dragging() const { return FDragState == kDragging; }
    TDragOverEvent OnDragOver() const { return FOnDragOver; }
    void set_OnDragOver(TDragOverEvent e) { FOnDragOver = e; }
    TDragDropEvent OnDragDrop() const { return FOnDragDrop; }
    void set_OnDragDrop(TDragDropEvent e) { FOnDragDrop = e; }
    // Repaints the tab row.
    void mRepaintTabs();

protected:
    void mInsertWidget(TControl* yChild) override;
    void mChildChanged(TControl* yChild) override;
    bool mHandleEvent(QObject* yWatched, QEvent* yEvent) override;

private:
    friend class TTabSheet;
    friend class TOwnerDrawnTabBar;
    enum TDragState { kNoDrag, kArmed, kDragging };
    void mRebuildTabs();
    TTabSheet* mTabPage(int yTab) const;
    // Every page takes the whole page area, whichever is showing (the stack would size
    // only the current one, and the pages' own bounds would shrink the others).
    void mFitPages();
    void mFitPage(TTabSheet* yPage);
    std::vector<TTabSheet*> mPages() const;
    QTabBar* FTabs;
    void mShowPage(QWidget* yPage);
    QWidget* FStack;
    // The page widgets in the order they came, and the one that shows.
    std::vector<QWidget*> FStackOrder;
    QWidget* FCurrent = nullptr;
    TNotifyEvent FOnChange;
    bool FRebuilding = false;
    bool FOwnerDraw = false;
    TDrawTabEvent FOnDrawTab;
    TCanvas FCanvas;
    TDragState FDragState = kNoDrag;
    QPoint FDragStart, FMousePos;
    bool FDragAccepted = false;
    TDragOverEvent FOnDragOver;
    TDragDropEvent FOnDragDrop;
};

// A bar that resizes the control aligned on its side before it; OnMoved after a drag.
class TSplitter : public TControl {
    QUILL_OBJECT(TSplitter, TControl)
public:
    TSplitter();
    int MinSize() const { return FMinSize; }
    void set_MinSize(int yMinSize) { FMinSize = yMinSize; }
    TNotifyEvent OnMoved() const { return FOnMoved; }
    void set_OnMoved(TNotifyEvent yEvent) { FOnMoved = yEvent; }
    // The control the splitter resizes: the one that touches it on its aligned side.
    TControl* ResizeControl() const;
    // Moves the divider by yDelta pixels as a drag would, then fires OnMoved.
    void MoveBy(int yDelta);

protected:
    bool mHandleEvent(QObject* yWatched, QEvent* yEvent) override;
    bool mClickFromMouse() const override { return false; }

private:
    void mResize(int yDelta);
    int FMinSize = 30;
    int FDragStart = -1;
    TNotifyEvent FOnMoved;
};

} // namespace quill::vcl
