#pragma once
// The main window form over QMainWindow: its main menu, the six form events, the
// application hint and the one key dispatcher of the window.
//
// Keys. A key pressed anywhere in the window is looked up in the class library's order:
// the popup menus of the focused control and of its parents, then the main menu in menu
// order, then the action lists; the first enabled match runs once and eats the key, so
// neither Qt's shortcuts nor the control's own key handling see it. Shift with a digit,
// "=" or "-" matches by the unshifted key (Shift+Ctrl+= for Shift+Ctrl++).

#include "platform/vcl/controls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/menus.h"

#include <QPointer>
#include <QRect>
#include <memory>
#include <optional>
#include <vector>

class QMainWindow;
class QEventLoop;
class QMenuBar;
class QKeyEvent;

namespace quill::vcl {

class TActionList;
class TAction;
class TMainForm;

// The menu bar. Choosing a top-level item runs its OnClick before its menu opens.
class TMainMenu : public TComponent {
    QUILL_OBJECT(TMainMenu, TComponent)
public:
    TMainMenu();
    ~TMainMenu() override;
    TMenuItem* Items() const { return FItems.get(); }
    // A new top-level item at the end of the bar.
    TMenuItem* mAddMenu(const QString& yCaption);
    QMenuBar* Bar() const { return FBar; }
    // The first enabled visible item with the shortcut, in menu order.
    TMenuItem* FindShortCut(const TShortCut& yShortCut) const;
    // Gives each caption of the bar an access letter, as the class library does: its first
    // letter that no earlier caption and none of yTaken (upper case) holds. A caption's own
    // "&" letter stays.
    void mGiveAccessLetters(QString yTaken);

private:
    std::unique_ptr<TMenuItem> FItems;
    QMenuBar* FBar;
    QPointer<QObject> FBarAlive; // the window owns the bar once it is the window's menu
};

enum TCloseAction { caNone, caHide, caFree };
enum TFormWindowState { wsNormalForm, wsMinimizedForm, wsMaximizedForm };

using TCloseQueryEvent = TDelegate<void(TObject* Sender, bool& CanClose)>;
using TCanResizeEvent = TDelegate<void(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize)>;

class TMainForm : public TWinControl {
    QUILL_OBJECT(TMainForm, TWinControl)
public:
    TMainForm();
    ~TMainForm() override;

    QMainWindow* Window() const;
    QString Caption() const;
    void set_Caption(const QString& yCaption);
    void set_ClientSize(int yWidth, int yHeight);
    void set_MinSize(int yWidth, int yHeight);

    TMainMenu* Menu() const { return FMenu; }
    void set_Menu(TMainMenu* yMenu);
    // The lists whose shortcuts the window takes, in order.
    void mAddActionList(TActionList* yList) { FActionLists.push_back(yList); }

    void Show();
    // Asks OnCloseQuery; closes when allowed (modal: with mrCancel).
    void Close();
    // Shows the window modally (the other windows take no input) until ModalResult is set
    // to something other than mrNone, or the close box is used, and the close query agrees;
    // returns ModalResult (mrCancel for the close box). Tests script it with the window
    // steps of a TModalScript (forms.h).
    TModalResult ShowModal();
    bool Modal() const { return FModalLoop != nullptr; }
    TModalResult ModalResult() const { return FModalResult; }
    void set_ModalResult(TModalResult yResult);
    // Escape that no command took closes the window (the key is consumed).
    bool CloseOnEscape() const { return FCloseOnEscape; }
    void set_CloseOnEscape(bool y) { FCloseOnEscape = y; }
    bool mIsShown() const;
    // The normal (not maximised) bounds of the window's frame, title bar and borders
    // included, and its state. Bounds set before the window manager framed the window
    // hold for the frame: the client size follows once the frame is known.
    QRect mNormalBounds() const;
    void mSetNormalBounds(const QRect& yBounds);
    // The frame's top left corner placed there, the client keeping its size.
    void mMoveFrameTo(QPoint yTopLeft);
    // The frame centred in the available area of the window's screen.
    void mCentreOnScreen();
    // Kept above yOwner only, as a tool window of it (under its dialogs and message boxes), or,
    // with none, a window of its own. A shown window shows again with its frame where it was.
    void mKeepAbove(QWidget* yOwner);
    // The frame's margins: those seen now, else the last seen in the normal state (none
    // before the window was first framed).
    QMargins mFrameMargins() const;
    TFormWindowState WindowState() const;
    void set_WindowState(TFormWindowState yState);

    TNotifyEvent OnCreate() const { return FOnCreate; }
    void set_OnCreate(TNotifyEvent e) { FOnCreate = e; }
    TNotifyEvent OnShow() const { return FOnShow; }
    void set_OnShow(TNotifyEvent e) { FOnShow = e; }
    TNotifyEvent OnPaint() const { return FOnPaint; }
    void set_OnPaint(TNotifyEvent e) { FOnPaint = e; }
    TCanResizeEvent OnCanResize() const { return FOnCanResize; }
    void set_OnCanResize(TCanResizeEvent e) { FOnCanResize = e; }
    TCloseQueryEvent OnCloseQuery() const { return FOnCloseQuery; }
    void set_OnCloseQuery(TCloseQueryEvent e) { FOnCloseQuery = e; }
    TNotifyEvent OnDestroy() const { return FOnDestroy; }
    void set_OnDestroy(TNotifyEvent e) { FOnDestroy = e; }

    // The key dispatcher: true when a command took the key (and ran, when yRun). The
    // focused control's popup menu is asked first, then the main menu, then the actions.
    bool mDispatchKey(const QKeyEvent* yEvent, QWidget* yReceiver, bool yRun);
    // A shortcut that means the main menu's command in every control: popup menus are
    // not asked for it.
    void mAddFormWideShortCut(const TShortCut& yShortCut) { FFormWideShortCuts.push_back(yShortCut); }
    // The shortcut a key press stands for.
    static TShortCut mShortCutOfKey(const QKeyEvent* yEvent);
    // The dialog key: Tab or Shift+Tab that no command took, before the focus moves on.
    // An override that clears the key keeps the focus where it is.
    virtual void mHandleDialogKey(TControl* yFocused, TKeyCode& vKey, TShiftState yShift) {}

protected:
    // The window manager's frame was first seen, or its margins changed.
    virtual void mFrameMarginsChanged() {}
    // The derived form's creation is complete: OnCreate runs.
    void mDoCreate();
    // The derived form begins to go: OnDestroy runs (once).
    void mDoDestroy();

private:
    class TWindow;
    class TKeyFilter;
    explicit TMainForm(TWindow* yWindow);
    friend class TWindow;
    friend class TKeyFilter;
    bool mCloseQuery();
    void mFinishModal(TModalResult yResult);
    void mRunScriptStep();
    void mHintChanged(const QString& yHint);
    // Once the window is framed: the margins noted, bounds set before it made exact.
    void mFrameKnown();
    // Unframed, the place goes to the window handle and is checked once the frame stands.
    void mMoveFrameTo(QPoint yTopLeft, bool yFramed);

    QMargins FFrameMargins;
    QRect FPendingFrame; // bounds set before the frame was known
    bool FPendingCentre = false;
    bool FPendingFit = false; // shown, its frame not yet held inside the screen
    bool FPendingMoveOnly = false; // of FPendingFrame only the place holds
    std::optional<QPoint> FKeptPlace; // the frame's place kept through a change of type

    TMainMenu* FMenu = nullptr;
    std::vector<TActionList*> FActionLists;
    std::vector<TShortCut> FFormWideShortCuts;
    std::unique_ptr<TKeyFilter> FFilter;
    bool FDestroyed = false;
    QEventLoop* FModalLoop = nullptr;
    TModalResult FModalResult = mrNone;
    bool FCloseOnEscape = false;
    TNotifyEvent FOnCreate, FOnShow, FOnPaint, FOnDestroy;
    TCanResizeEvent FOnCanResize;
    TCloseQueryEvent FOnCloseQuery;
};

// The hint the application shows: the status tip of whatever is under the mouse or
// highlighted in a menu. OnHint runs on every change.
QString ApplicationHint();
void SetApplicationHint(const QString& yHint);
TNotifyEvent ApplicationOnHint();
void SetApplicationOnHint(TNotifyEvent yEvent);

// Shows the hourglass while it lives.
class THourglass {
public:
    THourglass();
    ~THourglass();
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;
};

} // namespace quill::vcl
