/*
 * Implements the life, placement and events of components and controls. Ownership and parenthood
 * are separate links: the owner frees a component, while the parent carries the control's widget
 * and lays it out. Changes made by the program, such as SetBounds or set_Align, report upward to
 * the parent's mChildChanged, which may start AlignControls. Changes of the parent's size travel
 * downward through mClientResized and mSetBoundsFromParent, which does not report back, so the two
 * directions do not chase each other. Qt events enter through TEventBridge and reach mHandleEvent,
 * where true stops the event and false leaves it to the widget.
 */
#include "platform/vcl/controls.h"

#include "platform/vcl/menus.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QResizeEvent>
#include <algorithm>

namespace quill::vcl {

namespace {
// Key of the dynamic property that holds the control's address on its widget. The constructor
// writes it, FromWidget reads it and mReleaseWidget clears it.
const char* const kControlProperty = "quillControl";
}

// ---- TComponent

TComponent::~TComponent() {
    // The component inserted last dies first. It leaves the list and loses its owner before its
    // destructor runs, so that destructor does not call back into RemoveComponent while this loop
    // works on the list.
    while (!FComponents.empty()) {
        std::unique_ptr<TComponent> last = std::move(FComponents.back());
        FComponents.pop_back();
        last->FOwner = nullptr;
    }
    // A component deleted directly still sits in its owner's list. The pointer taken out there
    // refers to this very object, so release() drops it; letting it free the object would delete
    // it twice.
    if (FOwner) FOwner->RemoveComponent(this).release();
}

// The component must not be null. One that already has an owner is moved: the old owner's pointer
// is released without freeing, because yComponent now holds the object.
TComponent* TComponent::InsertComponent(std::unique_ptr<TComponent> yComponent) {
    TComponent* c = yComponent.get();
    if (c->FOwner) c->FOwner->RemoveComponent(c).release();
    c->FOwner = this;
    FComponents.push_back(std::move(yComponent));
    return c;
}

// Gives nullptr when the component is not directly owned here. Dropping the result frees the
// component, which is what Free relies on.
std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent* yComponent) {
    auto it = std::find_if(FComponents.begin(), FComponents.end(),
                           [&](const auto& p) { return p.get() == yComponent; });
    if (it == FComponents.end()) return nullptr;
    std::unique_ptr<TComponent> out = std::move(*it);
    FComponents.erase(it);
    out->FOwner = nullptr;
    return out;
}

void Free(TComponent* yComponent) {
    if (!yComponent) return;
    if (TComponent* owner = yComponent->Owner())
        owner->RemoveComponent(yComponent); // the returned pointer frees it
    else
        delete yComponent;
}

// ---- TEventBridge

bool TEventBridge::eventFilter(QObject* yWatched, QEvent* yEvent) {
    // FControl is null once mReleaseWidget has run; events that the widget still sends while it is
    // deleted then pass through unhandled.
    return FControl && FControl->mHandleEvent(yWatched, yEvent);
}

// The text is escaped first, since escaping afterwards would turn the inserted break tags into
// visible text. The pair CR LF is replaced before the single LF, so it gives one break and leaves
// no stray CR.
QString EscapedLines(const QString& yText) {
    QString html = yText.toHtmlEscaped();
    html.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    return html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

// "Open|Opens a file" gives "Open", and "|Opens a file" gives an empty short hint.
QString GetShortHint(const QString& yHint) {
    const qsizetype bar = yHint.indexOf(QLatin1Char('|'));
    return bar < 0 ? yHint : yHint.left(bar);
}

// Only the first bar splits: "a|b|c" gives "b|c".
QString GetLongHint(const QString& yHint) {
    const qsizetype bar = yHint.indexOf(QLatin1Char('|'));
    return bar < 0 ? yHint : yHint.mid(bar + 1);
}

// Empty text stays empty, because Qt shows no tooltip for an empty string, whereas an empty
// paragraph would count as text.
QString PlainToolTip(const QString& yText) {
    if (yText.isEmpty()) return {};
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(EscapedLines(yText));
}

// ---- TControl

TControl::TControl(QWidget* yWidget) : FWidget(yWidget ? yWidget : new QWidget) {
    // A placeholder starts invisible and with size 0 x 0. TWinControl passes a real widget in any
    // case, so its controls do not take this branch.
    if (!yWidget) {
        FVisible = false;
        FWidget->hide();
    }
    // The bridge is a child of the widget, so Qt deletes it together with the widget and no code
    // here has to.
    FBridge = new TEventBridge(this);
    FBridge->setParent(FWidget);
    FWidget->setProperty(kControlProperty, QVariant::fromValue<quintptr>(quintptr(this)));
    FWidget->installEventFilter(FBridge);
    // A widget without a usable size hint reports an invalid size, which would make a negative
    // rectangle; it becomes 0 x 0.
    const QSize hint = yWidget ? yWidget->sizeHint() : QSize(0, 0);
    FBounds = QRect(QPoint(0, 0), hint.isValid() ? hint : QSize(0, 0));
    FWidget->setGeometry(FBounds);
}

// Leaving the parent comes first, while the widget still exists, so the parent's list holds no
// dead control and the remaining children are aligned without it.
TControl::~TControl() {
    set_Parent(nullptr);
    mReleaseWidget();
}

// The bridge is cut off before the widget is deleted, so that events sent during the deletion
// cannot reach a half-destroyed control. A second call finds both pointers null and does nothing.
void TControl::mReleaseWidget() {
    if (FBridge) FBridge->FControl = nullptr;
    FBridge = nullptr;
    if (FWidget) {
        FWidget->setProperty(kControlProperty, QVariant());
        delete FWidget.data();
    }
}

// Walks up the widget parents, so an inner widget of a composite control, such as a viewport,
// leads to the nearest enclosing control. A null widget gives nullptr.
TControl* TControl::FromWidget(const QWidget* yWidget) {
    for (const QWidget* w = yWidget; w; w = w->parentWidget()) {
        const QVariant v = w->property(kControlProperty);
        if (v.isValid()) return reinterpret_cast<TControl*>(v.value<quintptr>());
    }
    return nullptr;
}

// Events of the watched object arrive in the same mHandleEvent; yWatched tells them from those of
// the control's own widget.
void TControl::mWatch(QObject* yObject) { yObject->installEventFilter(FBridge); }

void TControl::set_Name(const QString& yName) {
    TComponent::set_Name(yName);
    if (FWidget) FWidget->setObjectName(yName);
}

// Leaves the old parent completely before joining the new one. The widget is inserted before the
// colour and anchor margins are taken, since both depend on the new parent, and mChildChanged
// comes last because it may align the control at once.
void TControl::set_Parent(TWinControl* yParent) {
    if (yParent == FParent) return;
    if (TWinControl* old = FParent) {
        auto& list = old->FControls;
        // The control leaves the list before mChildChanged, so the old parent aligns its remaining
        // children as if it were gone.
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        FParent = nullptr;
        if (FWidget) FWidget->setParent(nullptr);
        old->mChildChanged(this);
    }
    FParent = yParent;
    if (!yParent) return;
    yParent->FControls.push_back(this);
    if (FWidget) yParent->mInsertWidget(this);
    if (FParentColor) mApplyColor();
    mRecordAnchorRule();
    yParent->mChildChanged(this);
}

// The path for bounds set by the program: negative sizes become 0, the anchor margins are measured
// anew, and the parent may then realign an aligned control.
void TControl::SetBounds(int yLeft, int yTop, int yWidth, int yHeight) {
    const QRect bounds(yLeft, yTop, std::max(0, yWidth), std::max(0, yHeight));
    // The same place changes nothing: no new anchor rule, no new alignment of the parent.
    if (bounds == FBounds && (!FWidget || FWidget->geometry() == bounds)) return;
    mSetBoundsFromParent(bounds);
    mRecordAnchorRule();
    if (FParent) FParent->mChildChanged(this);
}

// The path for bounds set by the parent's layout. It keeps the recorded anchor margins and does
// not notify the parent. The widget's geometry is compared too, so a widget that was moved behind
// the control's back is put right.
void TControl::mSetBoundsFromParent(const QRect& yBounds) {
    if (yBounds == FBounds && (!FWidget || FWidget->geometry() == yBounds)) return;
    FBounds = yBounds;
    if (FWidget) FWidget->setGeometry(yBounds);
    mBoundsChanged();
}

// Stores the distances from the control's right and bottom edges to those of the parent's client
// area. With a client width of 200, left 10 and width 50, FAnchorRight is 140.
void TControl::mRecordAnchorRule() {
    if (!FParent) return;
    FAnchorRight = FParent->ClientWidth() - (Left() + Width());
    FAnchorBottom = FParent->ClientHeight() - (Top() + Height());
}

// Continuing with margin 140, left 10 and width 50: when the client width grows to 300, the right
// edge belongs at 160. Anchored left and right, the control becomes 150 wide; anchored right only,
// it keeps width 50 and moves to left 110. Without akRight the horizontal position stays.
void TControl::mApplyAnchors(QSize yClient) {
    QRect r = FBounds;
    if (FAnchors.Contains(akRight)) {
        const int right = yClient.width() - FAnchorRight;
        if (FAnchors.Contains(akLeft))
            r.setWidth(std::max(0, right - r.left()));
        else
            r.moveLeft(right - r.width());
    }
    if (FAnchors.Contains(akBottom)) {
        const int bottom = yClient.height() - FAnchorBottom;
        if (FAnchors.Contains(akTop))
            r.setHeight(std::max(0, bottom - r.top()));
        else
            r.moveTop(bottom - r.height());
    }
    // The margins are not recorded again here, so a control squeezed to width 0 by a small parent
    // regains its width when the parent grows back.
    mSetBoundsFromParent(r);
}

QPoint TControl::ClientToScreen(QPoint yPoint) const {
    return mClientArea() ? mClientArea()->mapToGlobal(yPoint) : yPoint;
}

QPoint TControl::ScreenToClient(QPoint yPoint) const {
    return mClientArea() ? mClientArea()->mapFromGlobal(yPoint) : yPoint;
}

void TControl::set_Align(TAlign yAlign) {
    if (yAlign == FAlign) return;
    FAlign = yAlign;
    if (FParent) FParent->mChildChanged(this);
}

void TControl::set_Anchors(TAnchors yAnchors) {
    FAnchors = yAnchors;
    // The margins are measured at the present position, so new anchors take effect from here and
    // do not make the control jump at the next resize.
    mRecordAnchorRule();
}

void TControl::set_Visible(bool yVisible) {
    const bool changed = yVisible != FVisible;
    FVisible = yVisible;
    if (FWidget && (FParent || FWidget->isWindow())) FWidget->setVisible(yVisible);
    // AlignControls skips hidden controls, so showing or hiding an aligned one gives its space
    // back to the others or takes it from them.
    if (changed && FParent) FParent->mChildChanged(this);
}

void TControl::set_Enabled(bool yEnabled) {
    FEnabled = yEnabled;
    if (FWidget) FWidget->setEnabled(yEnabled);
}

void TControl::set_Hint(const QString& yHint) {
    FHint = yHint;
    mApplyToolTip();
}

void TControl::set_ShowHint(bool yShow) {
    FShowHint = yShow;
    mApplyToolTip();
}

void TControl::mApplyToolTip() {
    if (!FWidget) return;
    FWidget->setToolTip(FShowHint ? PlainToolTip(GetShortHint(FHint)) : QString());
    // The long hint is set even when ShowHint is off; that switch governs the tooltip only.
    FWidget->setStatusTip(GetLongHint(FHint));
}

// With ParentColor set, the question goes up the parents until one has its own colour. Without a
// valid colour the widget's palette answers.
QColor TControl::Color() const {
    if (FParentColor && FParent) return FParent->Color();
    if (FColor.isValid()) return FColor;
    return FWidget ? FWidget->palette().color(mBackgroundRole()) : QColor();
}

void TControl::set_Color(const QColor& yColor) {
    FColor = yColor;
    FParentColor = false;
    mApplyColor();
}

void TControl::set_ParentColor(bool yParentColor) {
    FParentColor = yParentColor;
    mApplyColor();
}

// An invalid colour means "none set": the role then takes the colour of a fresh QWidget, and the
// background fill is switched off for the Window role.
void TControl::mApplyColor() {
    if (!FWidget) return;
    const QColor c = FParentColor ? (FParent ? FParent->Color() : QColor()) : FColor;
    QPalette p = FWidget->palette();
    p.setColor(mBackgroundRole(),
               c.isValid() ? c : QWidget().palette().color(mBackgroundRole()));
    FWidget->setPalette(p);
    if (mBackgroundRole() == QPalette::Window) FWidget->setAutoFillBackground(c.isValid());
}

void TControl::set_Font(const QFont& yFont) {
    if (FWidget) FWidget->setFont(yFont);
}

QColor TControl::FontColor() const {
    return FWidget ? FWidget->palette().color(mTextRole()) : QColor();
}

void TControl::set_FontColor(const QColor& yColor) {
    if (!FWidget) return;
    QPalette p = FWidget->palette();
    p.setColor(mTextRole(), yColor);
    FWidget->setPalette(p);
}

// Keypad keys are matched like the main ones: the keypad modifier is dropped and Enter counts as
// Return. The search starts at this control and goes outward, so the nearest popup menu wins.
TMenuItem* TControl::mFindShortCut(const QKeyEvent* yEvent) const {
    Qt::KeyboardModifiers mods = yEvent->modifiers() & ~Qt::KeypadModifier;
    const int key = yEvent->key() == Qt::Key_Enter ? Qt::Key_Return : yEvent->key();
    const TShortCut pressed(QKeyCombination(mods, Qt::Key(key)));
    for (const TControl* c = this; c; c = c->FParent)
        if (c->FPopupMenu)
            if (TMenuItem* item = c->FPopupMenu->FindShortCut(pressed)) return item;
    return nullptr;
}

bool TControl::CanFocus() const {
    return FWidget && FWidget->isVisible() && FWidget->isEnabled() &&
           FWidget->focusPolicy() != Qt::NoFocus;
}

void TControl::SetFocus() {
    if (FWidget) FWidget->setFocus(Qt::OtherFocusReason);
}

bool TControl::Focused() const { return FWidget && FWidget->hasFocus(); }

// A scroll area shows its content on the viewport, a separate widget that an update of the outer
// one does not repaint.
void TControl::Invalidate() {
    if (!FWidget) return;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(FWidget.data()))
        area->viewport()->update();
    FWidget->update();
}

// Qt's codes for A to Z and 0 to 9 equal the virtual key codes, so they pass unchanged. Function
// keys are shifted by their offset: F5 gives VK_F1 + 4.
TKeyCode TControl::KeyCode(int yQtKey) {
    if ((yQtKey >= Qt::Key_A && yQtKey <= Qt::Key_Z) || (yQtKey >= Qt::Key_0 && yQtKey <= Qt::Key_9))
        return TKeyCode(yQtKey);
    if (yQtKey >= Qt::Key_F1 && yQtKey <= Qt::Key_F12) return TKeyCode(VK_F1 + (yQtKey - Qt::Key_F1));
    switch (yQtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
    }
}

TShiftState TControl::ShiftState(Qt::KeyboardModifiers yModifiers, Qt::MouseButtons yButtons) {
    TShiftState s;
    if (yModifiers & Qt::ShiftModifier) s.Include(ssShift);
    if (yModifiers & Qt::AltModifier) s.Include(ssAlt);
    if (yModifiers & Qt::ControlModifier) s.Include(ssCtrl);
    if (yButtons & Qt::LeftButton) s.Include(ssLeft);
    if (yButtons & Qt::RightButton) s.Include(ssRight);
    if (yButtons & Qt::MiddleButton) s.Include(ssMiddle);
    return s;
}

namespace {
// Buttons other than right and middle, such as the side buttons, are reported as mbLeft.
TMouseButton ButtonOf(Qt::MouseButton yButton) {
    return yButton == Qt::RightButton ? mbRight : yButton == Qt::MiddleButton ? mbMiddle : mbLeft;
}
// Opening a popup or switching windows also moves the focus in Qt, but the user has not left the
// control, so OnEnter and OnExit stay silent.
bool IsUserFocusChange(QEvent* yEvent) {
    const auto reason = static_cast<QFocusEvent*>(yEvent)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}
} // namespace

// Focus and shortcut events count only for the control's own widget, while OnKeyDown and the mouse
// events also fire for objects given to mWatch.
bool TControl::mHandleEvent(QObject* yWatched, QEvent* yEvent) {
    switch (yEvent->type()) {
    case QEvent::FocusIn:
        if (yWatched == FWidget && IsUserFocusChange(yEvent)) Fire(FOnEnter, this);
        return false;
    case QEvent::FocusOut:
        if (yWatched == FWidget && IsUserFocusChange(yEvent)) Fire(FOnExit, this);
        return false;
    case QEvent::ShortcutOverride:
        // A shortcut of the popup menus of this control and its parents comes first.
        if (yWatched == FWidget && mFindShortCut(static_cast<QKeyEvent*>(yEvent))) {
            // Accepting the override tells Qt to deliver the key as a normal KeyPress instead of
            // triggering a window shortcut; the KeyPress case below then clicks the item.
            yEvent->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress: {
        auto* e = static_cast<QKeyEvent*>(yEvent);
        if (yWatched == FWidget)
            if (TMenuItem* item = mFindShortCut(e)) {
                // A disabled item that matches still uses up the key, so it neither types nor
                // reaches OnKeyDown.
                if (item->Enabled()) CallSafely([&] { item->Click(); });
                return true;
            }
        if (FOnKeyDown) {
            TKeyCode key = KeyCode(e->key());
            if (key != 0) {
                Fire(FOnKeyDown, this, key, ShiftState(e->modifiers()));
                if (key == 0) return true; // a handler that clears the key eats it
            }
        }
        if (!FOnKeyPress) return false;
        // Keys without text, such as the arrows, give 0 and fire no OnKeyPress. Otherwise the
        // first UTF-16 unit of the text is passed.
        TKeyCode typed = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter ? VK_RETURN
                         : e->text().isEmpty()                                  ? 0
                                                                                : e->text().at(0).unicode();
        if (typed == 0) return false;
        Fire(FOnKeyPress, this, typed, ShiftState(e->modifiers()));
        // Only clearing the key has an effect on the widget; a handler that changes it to another
        // character does not change what is typed.
        return typed == 0;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(yEvent);
        const QPoint p = e->position().toPoint();
        TShiftState s = ShiftState(e->modifiers(), e->buttons());
        if (yEvent->type() == QEvent::MouseButtonDblClick) s.Include(ssDouble);
        // Arms the click for the left button; pressing another button disarms it. A double click
        // arms it too, so its second release can fire OnClick again after OnDblClick.
        FPressed = e->button() == Qt::LeftButton;
        Fire(FOnMouseDown, this, ButtonOf(e->button()), s, p.x(), p.y());
        if (yEvent->type() == QEvent::MouseButtonDblClick) Fire(FOnDblClick, this);
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(yEvent);
        const QPoint p = e->position().toPoint();
        Fire(FOnMouseUp, this, ButtonOf(e->button()), ShiftState(e->modifiers(), e->buttons()),
             p.x(), p.y());
        // A click needs the release inside the watched widget, so dragging off before letting go
        // cancels it. The cast requires that objects which send mouse events here are widgets.
        const bool click = FPressed && e->button() == Qt::LeftButton &&
                           static_cast<QWidget*>(yWatched)->rect().contains(p);
        // Reset before OnClick runs, so a handler that opens a dialog does not leave the press
        // pending.
        FPressed = false;
        if (click && mClickFromMouse()) Fire(FOnClick, this);
        return false;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(yEvent);
        const QPoint p = e->position().toPoint();
        Fire(FOnMouseMove, this, ShiftState(e->modifiers(), e->buttons()), p.x(), p.y());
        return false;
    }
    case QEvent::Leave: Fire(FOnMouseLeave, this); return false;
    case QEvent::ContextMenu:
        // Only this control's own menu is tried, unlike the shortcut search, which includes the
        // parents' menus.
        if (FPopupMenu && FPopupMenu->AutoPopup()) {
            CallSafely([&] { FPopupMenu->Popup(static_cast<QContextMenuEvent*>(yEvent)->globalPos()); });
            return true;
        }
        return false;
    default: return false;
    }
}

// ---- TWinControl

TWinControl::TWinControl(QWidget* yWidget, QWidget* yClient)
    : TControl(yWidget ? yWidget : new QWidget), FClient(yClient ? yClient : Widget()) {
    // The client area is a widget of its own here, and its Resize events must arrive in
    // mHandleEvent for the children to follow its size.
    if (FClient != Widget()) mWatch(FClient);
}

// The children go while the client widget still exists; the base destructor deletes the widget
// afterwards.
TWinControl::~TWinControl() { mDestroyChildren(); }

// FParent is cleared before the child is freed, so its destructor's set_Parent(nullptr) returns at
// once and neither searches this list nor aligns the remaining children.
void TWinControl::mDestroyChildren() {
    while (!FControls.empty()) {
        TControl* c = FControls.back();
        FControls.pop_back();
        c->FParent = nullptr;
        Free(c);
    }
}

int TWinControl::ClientWidth() const { return FClient ? FClient->width() : 0; }
int TWinControl::ClientHeight() const { return FClient ? FClient->height() : 0; }

void TWinControl::mInsertWidget(TControl* yChild) {
    // Qt hides a widget when its parent changes, so the visibility has to be set again after this
    // call.
    yChild->Widget()->setParent(FClient);
    yChild->Widget()->setGeometry(yChild->FBounds);
    yChild->Widget()->setVisible(yChild->FVisible);
}

void TWinControl::mChildChanged(TControl* yChild) {
    if (yChild->Align() != alNone) AlignControls();
}

// A hidden widget places its client area only when it first shows, but the children
// placed before that need its size now: their anchors are measured against it.
void TWinControl::mBoundsChanged() {
    QWidget* w = Widget();
    if (FClient != w && !w->isVisible()) {
        if (QLayout* layout = w->layout()) layout->activate();
        // Qt holds back resize events of a hidden widget until it is shown. This one is handled
        // before sendEvent returns, so the client area has its size when mClientResized reads it.
        QResizeEvent resize(w->size(), w->size());
        QCoreApplication::sendEvent(w, &resize);
    }
    mClientResized();
}

// Reached both from mBoundsChanged and from the client's Resize event; the remembered size makes
// the second arrival do nothing. It starts at -1 x -1, which no real size equals, so the first
// call goes through.
void TWinControl::mClientResized() {
    const QSize s(ClientWidth(), ClientHeight());
    if (s == FLastClientSize) return;
    FLastClientSize = s;
    for (TControl* c : FControls)
        if (c->Align() == alNone) c->mApplyAnchors(s);
    AlignControls();
}

bool TWinControl::mHandleEvent(QObject* yWatched, QEvent* yEvent) {
    if (yEvent->type() == QEvent::Resize && yWatched == FClient) mClientResized();
    return TControl::mHandleEvent(yWatched, yEvent);
}

// Each placed control cuts its strip from rest, and the next takes what is left. In a client area
// of 300 x 200, a top control 30 high, a bottom one 20 high and a left one 50 wide leave the
// alClient control 250 x 150 at (50, 30).
void TWinControl::AlignControls() {
    // Placing a child can change its size and lead back here through mChildChanged; such a nested
    // call is dropped, and the running pass goes on.
    if (FAligning) return;
    FAligning = true;
    QRect rest(0, 0, ClientWidth(), ClientHeight());
    // Current positions decide the order within one alignment, so a smaller Top puts a control
    // higher in the stack. The stable sort keeps insertion order for equal positions.
    const auto sorted = [&](TAlign yAlign, auto yBefore) {
        std::vector<TControl*> list;
        for (TControl* c : FControls)
            if (c->Align() == yAlign && c->Visible()) list.push_back(c);
        std::stable_sort(list.begin(), list.end(), yBefore);
        return list;
    };
    const auto placeAll = [&](TAlign yAlign, auto yBefore, auto yPlace) {
        for (TControl* c : sorted(yAlign, yBefore))
            c->mSetBoundsFromParent(yPlace(c->FBounds));
    };
    // A control may change its own height when it gets its width (a tool bar's rows).
    for (TControl* c : sorted(alTop, [](TControl*a, TControl*b) { return a->Top() < b->Top(); })) {
        c->mSetBoundsFromParent(QRect(rest.left(), rest.top(), rest.width(), c->Height()));
        rest.setTop(rest.top() + c->Height());
    }
    placeAll(alBottom, [](TControl* a, TControl* b) { return a->FBounds.bottom() > b->FBounds.bottom(); },
             [&](QRect r) {
                 // QRect::bottom() is the last row inside, hence the + 1: with rows 0 to 199 and
                 // height 20 the control starts at 180, and rest then ends at 179.
                 QRect n(rest.left(), rest.bottom() + 1 - r.height(), rest.width(), r.height());
                 rest.setBottom(rest.bottom() - r.height());
                 return n;
             });
    placeAll(alLeft, [](TControl* a, TControl* b) { return a->Left() < b->Left(); },
             [&](QRect r) {
                 QRect n(rest.left(), rest.top(), r.width(), rest.height());
                 rest.setLeft(rest.left() + r.width());
                 return n;
             });
    placeAll(alRight, [](TControl* a, TControl* b) { return a->FBounds.right() > b->FBounds.right(); },
             [&](QRect r) {
                 // The same inclusive edge applies to right(). Controls nearest the right edge are
                 // placed first and later ones go to their left.
                 QRect n(rest.right() + 1 - r.width(), rest.top(), r.width(), rest.height());
                 rest.setRight(rest.right() - r.width());
                 return n;
             });
    // Several alClient controls get the same rectangle and lie over each other. If the edge
    // controls used more than the space, the size is held at 0 instead of turning negative.
    placeAll(alClient, [](TControl*, TControl*) { return false; },
             [&](QRect) { return QRect(rest.topLeft(), QSize(std::max(0, rest.width()), std::max(0, rest.height()))); });
    FAligning = false;
}

} // namespace quill::vcl
