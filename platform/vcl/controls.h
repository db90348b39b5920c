#pragma once
// Components and controls: ownership by an owner, placement on a parent, position and
// size with the class library's alignment and anchors, and the common events. Each
// control wraps one Qt widget; the controls are the truth for positions, so a container
// lays its children out itself instead of through Qt layouts.

#include "platform/vcl/application.h"
#include "platform/vcl/vcl_types.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <memory>
#include <vector>

class QEvent;
class QKeyEvent;

namespace quill::vcl {

class TWinControl;
class TPopupMenu;
class TMenuItem;
class TEventBridge;

// A component belongs to its owner, which frees it; it has a name and a tag.
class TComponent : public TObject {
    QUILL_OBJECT(TComponent, TObject)
public:
    TComponent() = default;
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return int(FComponents.size()); }
    TComponent* Components(int yIndex) const { return FComponents[size_t(yIndex)].get(); }
    // Takes a component over; the owner frees it.
    TComponent* InsertComponent(std::unique_ptr<TComponent> yComponent);
    // Hands an owned component back to the caller.
    std::unique_ptr<TComponent> RemoveComponent(TComponent* yComponent);

    const QString& Name() const { return FName; }
    virtual void set_Name(const QString& yName) { FName = yName; }
    std::intptr_t Tag() const { return FTag; }
    void set_Tag(std::intptr_t yTag) { FTag = yTag; }

private:
    TComponent* FOwner = nullptr;
    std::vector<std::unique_ptr<TComponent>> FComponents;
    QString FName;
    std::intptr_t FTag = 0;
};

// A new component of class T given to yOwner (which must be set): Create<TEdit>(form).
template <class T, class... A> T* Create(TComponent* yOwner, A&&... yArgs) {
    return static_cast<T*>(yOwner->InsertComponent(std::make_unique<T>(std::forward<A>(yArgs)...)));
}

// Frees a component: through its owner when it has one.
void Free(TComponent* yComponent);

class TControl : public TComponent {
    QUILL_OBJECT(TControl, TComponent)
public:
    // Takes the widget over; nullptr gives a hidden placeholder (a non-visual control).
    explicit TControl(QWidget* yWidget = nullptr);
    ~TControl() override;

    QWidget* Widget() const { return FWidget; }
    static TControl* FromWidget(const QWidget* yWidget);
    // The control as a windowed one; nullptr for a control that holds no others. Cheaper
    // than a cast where whole forms are searched.
    virtual TWinControl* mAsWinControl() { return nullptr; }

    TWinControl* Parent() const { return FParent; }
    void set_Parent(TWinControl* yParent);
    void set_Name(const QString& yName) override;

    int Left() const { return FBounds.x(); }
    int Top() const { return FBounds.y(); }
    int Width() const { return FBounds.width(); }
    int Height() const { return FBounds.height(); }
    void set_Left(int v) { SetBounds(v, Top(), Width(), Height()); }
    void set_Top(int v) { SetBounds(Left(), v, Width(), Height()); }
    void set_Width(int v) { SetBounds(Left(), Top(), v, Height()); }
    void set_Height(int v) { SetBounds(Left(), Top(), Width(), v); }
    void SetBounds(int yLeft, int yTop, int yWidth, int yHeight);
    QRect BoundsRect() const { return FBounds; }
    virtual int ClientWidth() const { return Width(); }
    virtual int ClientHeight() const { return Height(); }
    // Between the coordinates of the control's events and the screen's.
    QPoint ClientToScreen(QPoint yPoint) const;
    QPoint ScreenToClient(QPoint yPoint) const;

    TAlign Align() const { return FAlign; }
    void set_Align(TAlign yAlign);
    TAnchors Anchors() const { return FAnchors; }
    void set_Anchors(TAnchors yAnchors);

    bool Visible() const { return FVisible; }
    void set_Visible(bool yVisible);
    void Show() { set_Visible(true); }
    void Hide() { set_Visible(false); }
    bool Showing() const { return FWidget && FWidget->isVisible(); }
    bool Enabled() const { return FWidget ? FWidget->isEnabled() : FEnabled; }
    virtual void set_Enabled(bool yEnabled);

    const QString& Hint() const { return FHint; }
    void set_Hint(const QString& yHint);
    bool ShowHint() const { return FShowHint; }
    void set_ShowHint(bool yShow);

    // Background colour; ParentColor takes the parent's instead.
    QColor Color() const;
    void set_Color(const QColor& yColor);
    bool ParentColor() const { return FParentColor; }
    void set_ParentColor(bool yParentColor);
    QFont Font() const { return FWidget ? FWidget->font() : QFont(); }
    void set_Font(const QFont& yFont);
    QColor FontColor() const;
    virtual void set_FontColor(const QColor& yColor);

    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void set_PopupMenu(TPopupMenu* yMenu) { FPopupMenu = yMenu; }

    virtual bool CanFocus() const;
    void SetFocus();
    bool Focused() const;
    void Invalidate();

    TNotifyEvent OnClick() const { return FOnClick; }
    void set_OnClick(TNotifyEvent e) { FOnClick = e; }
    TNotifyEvent OnDblClick() const { return FOnDblClick; }
    void set_OnDblClick(TNotifyEvent e) { FOnDblClick = e; }
    TNotifyEvent OnEnter() const { return FOnEnter; }
    void set_OnEnter(TNotifyEvent e) { FOnEnter = e; }
    TNotifyEvent OnExit() const { return FOnExit; }
    void set_OnExit(TNotifyEvent e) { FOnExit = e; }
    TKeyEvent OnKeyDown() const { return FOnKeyDown; }
    void set_OnKeyDown(TKeyEvent e) { FOnKeyDown = e; }
    // A key that types a character (Enter is 13), after OnKeyDown let it pass; the key is
    // the character's code, and a handler that clears it eats it.
    TKeyEvent OnKeyPress() const { return FOnKeyPress; }
    void set_OnKeyPress(TKeyEvent e) { FOnKeyPress = e; }
    TMouseEvent OnMouseDown() const { return FOnMouseDown; }
    void set_OnMouseDown(TMouseEvent e) { FOnMouseDown = e; }
    TMouseEvent OnMouseUp() const { return FOnMouseUp; }
    void set_OnMouseUp(TMouseEvent e) { FOnMouseUp = e; }
    TMouseMoveEvent OnMouseMove() const { return FOnMouseMove; }
    void set_OnMouseMove(TMouseMoveEvent e) { FOnMouseMove = e; }
    TNotifyEvent OnMouseLeave() const { return FOnMouseLeave; }
    void set_OnMouseLeave(TNotifyEvent e) { FOnMouseLeave = e; }

    // The class library's key code of a Qt key (0 for keys it has none for).
    static TKeyCode KeyCode(int yQtKey);
    static TShiftState ShiftState(Qt::KeyboardModifiers yModifiers, Qt::MouseButtons yButtons = {});

protected:
    // The filter of the widget's events (and of the objects given to mWatch); true eats it.
    virtual bool mHandleEvent(QObject* yWatched, QEvent* yEvent);
    void mWatch(QObject* yObject);
    // Connects a widget signal to a handler that lives no longer than the widget.
    template <class S, class F> void mConnect(const S* ySender, auto ySignal, F&& yHandler);
    // Deletes the widget before a derived class's members go (idempotent).
    void mReleaseWidget();
    // The palette role the background colour sets.
    virtual QPalette::ColorRole mBackgroundRole() const { return QPalette::Window; }
    virtual QPalette::ColorRole mTextRole() const { return QPalette::WindowText; }
    // The widget whose coordinates the mouse events use.
    virtual QWidget* mClientArea() const { return FWidget; }
    // The parent sets the bounds of an aligned or anchored control.
    void mSetBoundsFromParent(const QRect& yBounds);
    void mRecordAnchorRule();
    void mApplyAnchors(QSize yClientSize);
    void mApplyToolTip();
    virtual void mBoundsChanged() {}
    // A check box and a menu item fire OnClick themselves; the others on a mouse click.
    virtual bool mClickFromMouse() const { return true; }

private:
    friend class TWinControl;
    friend class TEventBridge;
    void mApplyColor();
    TMenuItem* mFindShortCut(const QKeyEvent* yEvent) const;

    QPointer<QWidget> FWidget;
    TEventBridge* FBridge = nullptr;
    TWinControl* FParent = nullptr;
    QRect FBounds;
    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    int FAnchorRight = 0;
    int FAnchorBottom = 0;
    bool FVisible = true;
    bool FEnabled = true;
    bool FShowHint = true;
    bool FParentColor = false;
    bool FPressed = false;
    QColor FColor;
    QString FHint;
    TPopupMenu* FPopupMenu = nullptr;
    TNotifyEvent FOnClick, FOnDblClick, FOnEnter, FOnExit, FOnMouseLeave;
    TKeyEvent FOnKeyDown, FOnKeyPress;
    TMouseEvent FOnMouseDown, FOnMouseUp;
    TMouseMoveEvent FOnMouseMove;

protected:
    TEventBridge* mBridge() const { return FBridge; }
};

// A control that holds other controls.
class TWinControl : public TControl {
    QUILL_OBJECT(TWinControl, TControl)
public:
    // yClient is the widget the children go on (the widget itself when nullptr).
    explicit TWinControl(QWidget* yWidget = nullptr, QWidget* yClient = nullptr);
    ~TWinControl() override;

    TWinControl* mAsWinControl() override { return this; }
    int ControlCount() const { return int(FControls.size()); }
    TControl* Controls(int yIndex) const { return FControls[size_t(yIndex)]; }
    QWidget* ClientWidget() const { return FClient; }
    int ClientWidth() const override;
    int ClientHeight() const override;

    // Lays the aligned children out in the class library's order: top, bottom, left,
    // right, client.
    void AlignControls();

protected:
    bool mHandleEvent(QObject* yWatched, QEvent* yEvent) override;
    void mBoundsChanged() override;
    // Puts a new child's widget on this control.
    virtual void mInsertWidget(TControl* yChild);
    virtual void mChildChanged(TControl* yChild);
    void mClientResized();
    // Frees the children now (for derived classes whose members the children use).
    void mDestroyChildren();

private:
    friend class TControl;
    QPointer<QWidget> FClient;
    std::vector<TControl*> FControls;
    QSize FLastClientSize{-1, -1};
    bool FAligning = false;
};

// The bridge that routes a widget's events to its control.
class TEventBridge : public QObject {
public:
    explicit TEventBridge(TControl* yControl) : FControl(yControl) {}
    bool eventFilter(QObject* yWatched, QEvent* yEvent) override;
    TControl* FControl;
};

template <class S, class F> void TControl::mConnect(const S* ySender, auto ySignal, F&& yHandler) {
    QObject::connect(ySender, ySignal, FBridge, std::forward<F>(yHandler));
}

// The two parts of a hint "short|long": the tooltip shows the short one, a status bar the
// long one; a hint without "|" is both.
QString GetShortHint(const QString& yHint);
QString GetLongHint(const QString& yHint);

// Text as markup that shows it literally, line breaks kept.
QString EscapedLines(const QString& yText);
// The text of a tooltip shown as plain text (no markup of the text is rendered).
QString PlainToolTip(const QString& yText);

} // namespace quill::vcl
