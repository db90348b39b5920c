#include "platform/vcl/containers.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace quill::vcl {

// ---- TPanel

TPanel::TPanel() : TWinControl(new QFrame) {}

// ---- TScrollBox

TScrollBox::TScrollBox() : TWinControl(new QScrollArea, new QWidget), FArea(static_cast<QScrollArea*>(Widget())) {
    FArea->setWidgetResizable(false);
    FArea->setWidget(ClientWidget());
    FArea->setFrameShape(QFrame::NoFrame);
    // A click inside takes no focus, so one on a control that takes none (a tool button)
    // leaves the focus where it was.
    FArea->setFocusPolicy(Qt::NoFocus);
    mWatch(FArea->viewport());
}

TScrollBox::~TScrollBox() { mDestroyChildren(); }

int TScrollBox::ClientWidth() const { return FArea->viewport()->width(); }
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
        mUpdateRange();
    }
    return TWinControl::mHandleEvent(yWatched, yEvent);
}

void TScrollBox::mChildChanged(TControl* yChild) {
    TWinControl::mChildChanged(yChild);
    mUpdateRange();
}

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

int TTabSheet::PageIndex() const {
    TPageControl* pc = PageControl();
    if (!pc) return -1;
    const auto pages = pc->mPages();
    return int(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

// ---- TPageControl

// The tab row; an owner-drawn page control paints each tab through its handler.
class TOwnerDrawnTabBar : public QTabBar {
public:
    explicit TOwnerDrawnTabBar(TPageControl* yOwner) : FOwner(yOwner) {}
    TPageControl* FOwner;

protected:
    void paintEvent(QPaintEvent* e) override {
        if (!FOwner || !FOwner->FOwnerDraw || !FOwner->FOnDrawTab) return QTabBar::paintEvent(e);
        QPainter painter(this);
        for (int i = 0; i < count(); ++i) {
            const QRect r = tabRect(i);
            const bool active = i == currentIndex();
            const QColor back = palette().color(active ? QPalette::Base : QPalette::Button);
            painter.fillRect(r, back);
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            TCanvas& canvas = FOwner->FCanvas;
            canvas.mBegin(&painter, font(), palette().color(QPalette::ButtonText), back);
            Fire(FOwner->FOnDrawTab, FOwner, i, r, active);
            canvas.mEnd();
        }
    }
};

TPageControl::TPageControl() : TWinControl(new QWidget, new QStackedWidget) {
    FStack = static_cast<QStackedWidget*>(ClientWidget());
    FTabs = new TOwnerDrawnTabBar(this);
    FTabs->setMouseTracking(true); // the tab under the mouse sets the hint
    mWatch(FTabs);
    auto* layout = new QVBoxLayout(Widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FTabs);
    layout->addWidget(FStack);
    FTabs->hide();
    mConnect(FTabs, &QTabBar::currentChanged, [this](int yTab) {
        if (FRebuilding || yTab < 0) return;
        auto* page = reinterpret_cast<TTabSheet*>(FTabs->tabData(yTab).value<quintptr>());
        if (!page || page == ActivePage()) return;
        FStack->setCurrentWidget(page->Widget());
        Fire(FOnChange, this);
    });
}

TPageControl::~TPageControl() {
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
    return FTabs->tabRect(yIndex).translated(FTabs->pos());
}

int TPageControl::IndexOfTabAt(int X, int Y) const { return FTabs->tabAt(QPoint(X, Y) - FTabs->pos()); }

void TPageControl::BeginDrag(bool yImmediate) {
    FDragStart = FMousePos;
    FDragState = yImmediate ? kDragging : kArmed;
    FDragAccepted = false;
}

bool TPageControl::mHandleEvent(QObject* yWatched, QEvent* yEvent) {
    if (yWatched == FTabs) {
        switch (yEvent->type()) {
        case QEvent::MouseButtonPress:
            FMousePos = static_cast<QMouseEvent*>(yEvent)->position().toPoint() + FTabs->pos();
            break;
        case QEvent::MouseMove: {
            FMousePos = static_cast<QMouseEvent*>(yEvent)->position().toPoint() + FTabs->pos();
            if (FDragState == kArmed &&
                (FMousePos - FDragStart).manhattanLength() >= QApplication::startDragDistance())
                FDragState = kDragging;
            if (FDragState == kDragging) {
                bool accept = false;
                Fire(FOnDragOver, this, this, FMousePos.x(), FMousePos.y(), dsDragMove, accept);
                FDragAccepted = accept;
                FTabs->setCursor(accept ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
                return true; // the tab row does not move tabs itself
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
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
    if (resized) mFitPages();
    return handled;
}

void TPageControl::mFitPages() {
    const QRect client(0, 0, ClientWidth(), ClientHeight());
    for (TTabSheet* p : mPages()) p->mSetBoundsFromParent(client);
}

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
    for (int i = 0; i < ControlCount() && yIndex >= 0; ++i)
        if (auto* p = dynamic_cast<TTabSheet*>(Controls(i)))
            if (yIndex-- == 0) return p;
    return nullptr;
}

TTabSheet* TPageControl::ActivePage() const {
    return dynamic_cast<TTabSheet*>(TControl::FromWidget(FStack->currentWidget()));
}

void TPageControl::set_ActivePage(TTabSheet* yPage) {
    if (!yPage || yPage->PageControl() != this) return;
    FStack->setCurrentWidget(yPage->Widget());
    mFitPages();
    mRebuildTabs();
}

int TPageControl::ActivePageIndex() const {
    TTabSheet* p = ActivePage();
    return p ? p->PageIndex() : -1;
}

void TPageControl::set_ActivePageIndex(int yIndex) { set_ActivePage(Pages(yIndex)); }

void TPageControl::mInsertWidget(TControl* yChild) {
    FStack->addWidget(yChild->Widget());
    mFitPages();
}

void TPageControl::mChildChanged(TControl* yChild) {
    TWinControl::mChildChanged(yChild);
    mRebuildTabs();
}

void TPageControl::mRebuildTabs() {
    FRebuilding = true;
    while (FTabs->count() > 0) FTabs->removeTab(0);
    TTabSheet* active = ActivePage();
    for (TTabSheet* p : mPages()) {
        if (!p->TabVisible()) continue;
        const int t = FTabs->addTab(p->Caption());
        FTabs->setTabData(t, QVariant::fromValue<quintptr>(quintptr(p)));
        if (p == active) FTabs->setCurrentIndex(t);
    }
    FTabs->setVisible(FTabs->count() > 0);
    FRebuilding = false;
}

// ---- TSplitter

TSplitter::TSplitter() : TControl(new QWidget) {
    Widget()->setCursor(Qt::SplitHCursor);
    SetBounds(0, 0, 3, 3);
}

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
    const int sign = (Align() == alLeft || Align() == alTop) ? 1 : -1;
    const int extent = horizontal ? Parent()->ClientWidth() - Width() : Parent()->ClientHeight() - Height();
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
        const QPointF p = static_cast<QMouseEvent*>(e)->globalPosition();
        return int(horizontal ? p.x() : p.y());
    };
    switch (yEvent->type()) {
    case QEvent::Enter: Widget()->setCursor(horizontal ? Qt::SplitHCursor : Qt::SplitVCursor); break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(yEvent)->button() == Qt::LeftButton) FDragStart = coordinate(yEvent);
        break;
    case QEvent::MouseMove:
        if (FDragStart >= 0) {
            const int now = coordinate(yEvent);
            mResize(now - FDragStart);
            FDragStart = now;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (FDragStart >= 0) {
            FDragStart = -1;
            Fire(FOnMoved, this);
        }
        break;
    default: break;
    }
    return TControl::mHandleEvent(yWatched, yEvent);
}

} // namespace quill::vcl
