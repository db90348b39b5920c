/*
 * Implements the container controls: a panel, a scrolling box, a page control with its tab sheets,
 * and a splitter. Each wraps Qt widgets and reacts to their events in mHandleEvent and to changes
 * of its children in mChildChanged. The page control keeps the shown page in FCurrent and derives
 * the tab row from its child sheets in mRebuildTabs, so code that changes a page calls that method
 * rather than touching the tabs. The splitter holds no link to its neighbour but looks it up at
 * each move.
 */
#include "platform/vcl/containers.h"

#include <QApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <unordered_set>

namespace quill::vcl {

// ---- TPanel

TPanel::TPanel() : TWinControl(new QFrame) {}

// ---- TScrollBox

TScrollBox::TScrollBox() : TWinControl(new QScrollArea, new QWidget), FArea(static_cast<QScrollArea*>(Widget())) {
    // The client widget keeps the size mUpdateRange gives it; a resizable one would be sized by
    // the scroll area instead.
    FArea->setWidgetResizable(false);
    FArea->setWidget(ClientWidget());
    FArea->setFrameShape(QFrame::NoFrame);
    // A click inside takes no focus, so one on a control that takes none (a tool button)
    // leaves the focus where it was.
    FArea->setFocusPolicy(Qt::NoFocus);
    // The viewport, not the area itself, changes size when a scroll bar comes or goes, so its
    // Resize events drive the range.
    mWatch(FArea->viewport());
}

// The children go while this class's overrides and FArea are still in place; once this body ends,
// virtual calls reach only the base class.
TScrollBox::~TScrollBox() { mDestroyChildren(); }

int TScrollBox::ClientWidth() const { return FArea->viewport()->width(); }
// The minimum can exceed what is visible: a viewport 100 high with a minimum of 300 gives 300, and
// the rest is reached by scrolling.
int TScrollBox::ClientHeight() const { return std::max(FArea->viewport()->height(), FMinClientHeight); }

void TScrollBox::set_MinClientHeight(int yHeight) {
    if (yHeight == FMinClientHeight) return;
    FMinClientHeight = yHeight;
    mClientResized();
    mUpdateRange();
}

bool TScrollBox::mHandleEvent(QObject* yWatched, QEvent* yEvent) {
    if (yEvent->type() == QEvent::Resize && yWatched == FArea->viewport()) {
        mClientResized();
        // The range is measured last, from the bounds the children have after mClientResized.
        mUpdateRange();
    }
    return TWinControl::mHandleEvent(yWatched, yEvent);
}

void TScrollBox::mChildChanged(TControl* yChild) {
    TWinControl::mChildChanged(yChild);
    mUpdateRange();
}

// Sizes the client widget to the larger of the client size and the far edges of the visible
// children. In a viewport 200 wide, a child at left 150 with width 100 makes it 250 wide, leaving
// 50 to scroll. Hidden children do not count.
void TScrollBox::mUpdateRange() {
    int w = ClientWidth(), h = ClientHeight();
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* c = Controls(i);
        if (!c->Visible()) continue;
        w = std::max(w, c->Left() + c->Width());
        h = std::max(h, c->Top() + c->Height());
    }
    ClientWidget()->resize(w, h);
}

// ---- TTabSheet

TTabSheet::TTabSheet() {}

// Null when the sheet has no parent or its parent is another kind of control, so callers test it.
TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(Parent()); }

void TTabSheet::set_PageControl(TPageControl* yPageControl) { set_Parent(yPageControl); }

void TTabSheet::set_Caption(const QString& yCaption) {
    if (yCaption == FCaption) return;
    FCaption = yCaption;
    if (TPageControl* pc = PageControl()) pc->mRebuildTabs();
}

void TTabSheet::set_TabVisible(bool yVisible) {
    if (yVisible == FTabVisible) return;
    FTabVisible = yVisible;
    if (TPageControl* pc = PageControl()) pc->mRebuildTabs();
}

// Counts all sheets of the page control, also those whose tab is hidden, so it can differ from the
// tab's index: with A, B and C where B has no tab, C has page index 2 but tab 1.
int TTabSheet::PageIndex() const {
    TPageControl* pc = PageControl();
    if (!pc) return -1;
    const auto pages = pc->mPages();
    return int(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

// ---- TPageControl

// The tab row; an owner-drawn page control paints each tab through its handler.
// Each tab's size is kept per caption: the bar lays every tab out again whenever one is
// added, and measuring a caption costs far more than looking it up.
class TOwnerDrawnTabBar : public QTabBar {
public:
    explicit TOwnerDrawnTabBar(TPageControl* yOwner) : FOwner(yOwner) {}
    TPageControl* FOwner;

protected:
    QSize tabSizeHint(int yIndex) const override {
        const QString text = tabText(yIndex);
        // Tabs with equal captions share one entry, as the caption is the whole key.
        if (auto known = FSizes.constFind(text); known != FSizes.cend()) return *known;
        return *FSizes.insert(text, QTabBar::tabSizeHint(yIndex));
    }
    void changeEvent(QEvent* e) override {
        // Cleared before the base class handles the change, since it may ask for the sizes again
        // while doing so.
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) FSizes.clear();
        QTabBar::changeEvent(e);
    }
    void paintEvent(QPaintEvent* e) override {
        // FOwner is null once the page control's destructor has begun; the bar then paints itself
        // in the standard way.
        if (!FOwner || !FOwner->FOwnerDraw || !FOwner->FOnDrawTab) return QTabBar::paintEvent(e);
        QPainter painter(this);
        for (int i = 0; i < count(); ++i) {
            const QRect r = tabRect(i);
            const bool active = i == currentIndex();
            const QColor back = palette().color(active ? QPalette::Base : QPalette::Button);
            painter.fillRect(r, back);
            painter.setPen(palette().color(QPalette::Mid));
            // A one-pixel outline covers one column and row more than the rectangle's size, so it
            // is drawn one smaller to stay inside the tab.
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            TCanvas& canvas = FOwner->FCanvas;
            // Begun anew for each tab, so font and colours a handler changed do not reach the next
            // one. Fire lets no exception out, so mEnd is reached and the canvas never keeps a
            // pointer to the local painter.
            canvas.mBegin(&painter, font(), palette().color(QPalette::ButtonText), back);
            Fire(FOwner->FOnDrawTab, FOwner, i, r, active);
            canvas.mEnd();
        }
    }

private:
    mutable QHash<QString, QSize> FSizes;
};

TPageControl::TPageControl() : TWinControl(new QWidget, new QWidget) {
    FStack = ClientWidget();
    FTabs = new TOwnerDrawnTabBar(this);
    FTabs->setMouseTracking(true); // the tab under the mouse sets the hint
    mWatch(FTabs);
    auto* layout = new QVBoxLayout(Widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FTabs);
    layout->addWidget(FStack);
    // The row stays hidden until mRebuildTabs finds a page with a visible tab.
    FTabs->hide();
    mConnect(FTabs, &QTabBar::currentChanged, [this](int yTab) {
        // Changes made by mRebuildTabs are not the user's and must not fire OnChange; this also
        // keeps set_ActivePage silent. Qt reports -1 when the last tab goes.
        if (FRebuilding || yTab < 0) return;
        TTabSheet* page = mTabPage(yTab);
        if (!page || page == ActivePage()) return;
        // The page is switched first, so the handler already finds the new one in ActivePage.
        mShowPage(page->Widget());
        Fire(FOnChange, this);
    });
}

TPageControl::~TPageControl() {
    // The bar is a child widget and can outlive this body, so its pointer back is cleared before
    // anything is torn down.
    static_cast<TOwnerDrawnTabBar*>(FTabs)->FOwner = nullptr;
    mDestroyChildren();
}

void TPageControl::set_OwnerDraw(bool yOwnerDraw) {
    FOwnerDraw = yOwnerDraw;
    mRepaintTabs();
}

void TPageControl::mRepaintTabs() { FTabs->update(); }

QRect TPageControl::TabRect(int yIndex) const {
    if (yIndex < 0 || yIndex >= FTabs->count()) return {};
    // Tab positions are relative to the bar; adding its place gives coordinates of the whole
    // control, which IndexOfTabAt and the drag events use too.
    return FTabs->tabRect(yIndex).translated(FTabs->pos());
}

int TPageControl::IndexOfTabAt(int X, int Y) const { return FTabs->tabAt(QPoint(X, Y) - FTabs->pos()); }

// Starts from the last mouse position seen over the tabs. An immediate drag is on at once;
// otherwise it is armed and begins when the mouse has moved far enough.
void TPageControl::BeginDrag(bool yImmediate) {
    FDragStart = FMousePos;
    FDragState = yImmediate ? kDragging : kArmed;
    FDragAccepted = false;
}

bool TPageControl::mHandleEvent(QObject* yWatched, QEvent* yEvent) {
    if (yWatched == FTabs) {
        switch (yEvent->type()) {
        case QEvent::MouseButtonPress:
            // Recorded before the base class gets the event, so that BeginDrag called during its
            // handling starts from this press.
            FMousePos = static_cast<QMouseEvent*>(yEvent)->position().toPoint() + FTabs->pos();
            break;
        case QEvent::MouseMove: {
            FMousePos = static_cast<QMouseEvent*>(yEvent)->position().toPoint() + FTabs->pos();
            // The distance is the sum of both axes: with a start distance of 10, a move by 6 and 4
            // begins the drag.
            if (FDragState == kArmed &&
                (FMousePos - FDragStart).manhattanLength() >= QApplication::startDragDistance())
                FDragState = kDragging;
            if (FDragState == kDragging) {
                bool accept = false;
                Fire(FOnDragOver, this, this, FMousePos.x(), FMousePos.y(), dsDragMove, accept);
                // The last answer decides whether the release drops.
                FDragAccepted = accept;
                FTabs->setCursor(accept ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
                return true; // the tab row does not move tabs itself
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            // Both flags are taken before the state is reset, and the reset comes before the drop
            // handler, so a drag begun in that handler is not wiped out.
            const bool drop = FDragState == kDragging && FDragAccepted;
            const bool dragged = FDragState == kDragging;
            FDragState = kNoDrag;
            FTabs->unsetCursor();
            if (drop) {
                FMousePos = static_cast<QMouseEvent*>(yEvent)->position().toPoint() + FTabs->pos();
                Fire(FOnDragDrop, this, this, FMousePos.x(), FMousePos.y());
            }
            if (dragged) return true;
            break;
        }
        default: break;
        }
    }
    const bool resized = yWatched == FStack && yEvent->type() == QEvent::Resize;
    const bool handled = TWinControl::mHandleEvent(yWatched, yEvent);
    // The pages are fitted after the base class has dealt with the new size.
    if (resized) mFitPages();
    return handled;
}

void TPageControl::mFitPages() {
    for (TTabSheet* p : mPages()) mFitPage(p);
}

void TPageControl::mFitPage(TTabSheet* yPage) { yPage->mSetBoundsFromParent(QRect(0, 0, ClientWidth(), ClientHeight())); }

std::vector<TTabSheet*> TPageControl::mPages() const {
    std::vector<TTabSheet*> pages;
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* p = dynamic_cast<TTabSheet*>(Controls(i))) pages.push_back(p);
    return pages;
}

int TPageControl::PageCount() const {
    int count = 0;
    for (int i = 0; i < ControlCount(); ++i)
        if (dynamic_cast<TTabSheet*>(Controls(i))) ++count;
    return count;
}

TTabSheet* TPageControl::Pages(int yIndex) const {
    // Counts down over the sheets only: for index 1 the first sheet lowers it to 0 and the second
    // is returned. A negative or too large index gives null, which set_ActivePage ignores.
    for (int i = 0; i < ControlCount() && yIndex >= 0; ++i)
        if (auto* p = dynamic_cast<TTabSheet*>(Controls(i)))
            if (yIndex-- == 0) return p;
    return nullptr;
}

TTabSheet* TPageControl::ActivePage() const {
    return FCurrent ? dynamic_cast<TTabSheet*>(TControl::FromWidget(FCurrent)) : nullptr;
}

// Only the active page shows. (A stacked layout would pass over the widgets of every page
// at each change of the page, which costs in proportion to all that the pages hold.)
void TPageControl::mShowPage(QWidget* yPage) {
    if (yPage == FCurrent) return;
    QWidget* old = FCurrent;
    FCurrent = yPage;
    // The new page shows before the old one hides, so the stack is not left empty in between.
    if (yPage) yPage->show();
    if (old) old->hide();
}

void TPageControl::set_ActivePage(TTabSheet* yPage) {
    // A sheet of another page control is ignored like a null one.
    if (!yPage || yPage->PageControl() != this) return;
    mShowPage(yPage->Widget());
    mFitPage(yPage);
    // Comes after mShowPage because it selects the tab of whatever ActivePage returns.
    mRebuildTabs();
}

int TPageControl::ActivePageIndex() const {
    TTabSheet* p = ActivePage();
    return p ? p->PageIndex() : -1;
}

void TPageControl::set_ActivePageIndex(int yIndex) { set_ActivePage(Pages(yIndex)); }

// The first page becomes the active one; a later one waits hidden.
void TPageControl::mInsertWidget(TControl* yChild) {
    QWidget* widget = yChild->Widget();
    // Qt hides a widget when its parent changes, so the first page has to be shown explicitly
    // below.
    widget->setParent(FStack);
    FStackOrder.push_back(widget);
    if (auto* page = dynamic_cast<TTabSheet*>(yChild)) mFitPage(page);
    if (FCurrent)
        widget->hide();
    else
        mShowPage(widget);
}

// A page taken out leaves its place to the page after it, else the one before it.
void TPageControl::mChildChanged(TControl* yChild) {
    TWinControl::mChildChanged(yChild);
    if (yChild->Parent() != this) {
        const auto gone = std::find(FStackOrder.begin(), FStackOrder.end(), yChild->Widget());
        if (gone != FStackOrder.end()) {
            const size_t index = size_t(gone - FStackOrder.begin());
            FStackOrder.erase(gone);
            if (FCurrent == yChild->Widget()) {
                // Cleared first, so that mShowPage does not hide the widget that has already left.
                FCurrent = nullptr;
                // The list has closed up, so the old index now names the following page. From A,
                // B, C, taking out B (index 1) shows C; taking out C (index 2) is capped to 1 and
                // shows B.
                if (!FStackOrder.empty()) mShowPage(FStackOrder[std::min(index, FStackOrder.size() - 1)]);
            }
        }
    }
    mRebuildTabs();
}

TTabSheet* TPageControl::mTabPage(int yTab) const {
    // A tab without data gives null. The stored address is that of the sheet itself, and
    // mRebuildTabs only compares it, so a tab whose page is gone does no harm there.
    return reinterpret_cast<TTabSheet*>(FTabs->tabData(yTab).value<quintptr>());
}

// The tab row follows the pages with as few changes as there are: a page added, taken out
// or renamed changes its own tab only.
void TPageControl::mRebuildTabs() {
    // Inserting and removing tabs makes the bar emit currentChanged, at times before the new tab
    // has its data; the flag makes the handler pass over these.
    FRebuilding = true;
    std::vector<TTabSheet*> shown;
    for (TTabSheet* p : mPages())
        if (p->TabVisible()) shown.push_back(p);
    const std::unordered_set<TTabSheet*> wanted(shown.begin(), shown.end());
    // Position t is brought in line before the next. Tabs A, B, C with A no longer wanted: A is
    // removed, t is tried again, and B and C match. For a new order B, A over tabs A, B, B is
    // inserted to give B, A, B, and the surplus last tab is cut off after the loop.
    for (int t = 0; t < int(shown.size()); ++t) {
        TTabSheet* p = shown[size_t(t)];
        if (t < FTabs->count() && mTabPage(t) == p) {
            if (FTabs->tabText(t) != p->Caption()) FTabs->setTabText(t, p->Caption());
            continue;
        }
        // A tab whose page is gone goes; otherwise the page's tab comes here.
        if (t < FTabs->count() && !wanted.count(mTabPage(t))) {
            FTabs->removeTab(t--);
            continue;
        }
        FTabs->insertTab(t, p->Caption());
        FTabs->setTabData(t, QVariant::fromValue<quintptr>(quintptr(p)));
    }
    while (FTabs->count() > int(shown.size())) FTabs->removeTab(FTabs->count() - 1);
    const auto active = std::find(shown.begin(), shown.end(), ActivePage());
    if (active != shown.end() && FTabs->currentIndex() != int(active - shown.begin()))
        FTabs->setCurrentIndex(int(active - shown.begin()));
    // isHidden tells the bar's own setting, whereas isVisible would also be false while the window
    // is not shown.
    if (FTabs->isHidden() != shown.empty()) FTabs->setVisible(!shown.empty());
    FRebuilding = false;
}

// ---- TSplitter

TSplitter::TSplitter() : TControl(new QWidget) {
    Widget()->setCursor(Qt::SplitHCursor);
    SetBounds(0, 0, 3, 3);
}

// Finds the nearest visible sibling with the splitter's own alignment, on the side towards the
// aligned edge. For alLeft, a control at left 0 with width 100 and a splitter at 100 have a gap of
// 0. A negative gap means overlap or the wrong side and is passed over; alignments without an edge
// give null.
TControl* TSplitter::ResizeControl() const {
    TWinControl* p = Parent();
    if (!p) return nullptr;
    TControl* best = nullptr;
    int bestGap = 0;
    for (int i = 0; i < p->ControlCount(); ++i) {
        TControl* c = p->Controls(i);
        if (c == this || c->Align() != Align() || !c->Visible()) continue;
        int gap = -1;
        switch (Align()) {
        case alLeft: gap = Left() - (c->Left() + c->Width()); break;
        case alRight: gap = c->Left() - (Left() + Width()); break;
        case alTop: gap = Top() - (c->Top() + c->Height()); break;
        case alBottom: gap = c->Top() - (Top() + Height()); break;
        default: break;
        }
        if (gap >= 0 && (!best || gap < bestGap)) {
            best = c;
            bestGap = gap;
        }
    }
    return best;
}

void TSplitter::mResize(int yDelta) {
    TControl* c = ResizeControl();
    if (!c || !Parent()) return;
    const bool horizontal = Align() == alLeft || Align() == alRight;
    // A right- or bottom-aligned control lies beyond the splitter, so moving towards it makes it
    // smaller.
    const int sign = (Align() == alLeft || Align() == alTop) ? 1 : -1;
    const int extent = horizontal ? Parent()->ClientWidth() - Width() : Parent()->ClientHeight() - Height();
    // Leaves at least FMinSize on both sides: a parent 500 wide, a splitter of 3 and a minimum of
    // 30 allow 30 to 467. The inner max keeps the upper bound from falling below the lower one in
    // a small parent, which std::clamp does not allow.
    const int size = std::clamp((horizontal ? c->Width() : c->Height()) + sign * yDelta, FMinSize,
                                std::max(FMinSize, extent - FMinSize));
    if (horizontal)
        c->set_Width(size);
    else
        c->set_Height(size);
}

void TSplitter::MoveBy(int yDelta) {
    mResize(yDelta);
    Fire(FOnMoved, this);
}

bool TSplitter::mHandleEvent(QObject* yWatched, QEvent* yEvent) {
    const bool horizontal = Align() == alLeft || Align() == alRight;
    auto coordinate = [&](QEvent* e) {
        // Global coordinates, because the splitter itself moves as its neighbour is resized and
        // local ones would shift with it.
        const QPointF p = static_cast<QMouseEvent*>(e)->globalPosition();
        return int(horizontal ? p.x() : p.y());
    };
    switch (yEvent->type()) {
    // The cursor is set on entry since the alignment may have changed after construction.
    case QEvent::Enter: Widget()->setCursor(horizontal ? Qt::SplitHCursor : Qt::SplitVCursor); break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(yEvent)->button() == Qt::LeftButton) FDragStart = coordinate(yEvent);
        break;
    case QEvent::MouseMove:
        if (FDragStart >= 0) {
            const int now = coordinate(yEvent);
            mResize(now - FDragStart);
            // Each move passes on only the distance since the one before, as mResize adds it to
            // the current size.
            FDragStart = now;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (FDragStart >= 0) {
            FDragStart = -1;
            // The neighbour follows the mouse throughout, but OnMoved comes once, at the release.
            Fire(FOnMoved, this);
        }
        break;
    default: break;
    }
    return TControl::mHandleEvent(yWatched, yEvent);
}

} // namespace quill::vcl
