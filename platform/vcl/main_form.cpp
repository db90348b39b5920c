/*
 * Runs a top-level window over QMainWindow: its menu bar, its closing and modal loop, the placing
 * of its frame and a single path for keyboard commands. An event filter on the application sees
 * keys before the widgets do and passes them to mDispatchKey. The nested window class turns Qt's
 * window events into form events and calls mFrameKnown, which finishes placements asked for before
 * the window manager had added its frame; until then they wait in the FPending fields and
 * FKeptPlace. The window holds a plain pointer to the form, which the form's destructor clears.
 */
#include "platform/vcl/main_form.h"

#include "platform/core/frame_room.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/window_frames.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <QStatusTipEvent>
#include <algorithm>

namespace quill::vcl {

namespace {

// One hint and one handler serve the whole program, whichever form's filter reports the status
// tip.
QString gApplicationHint;
TNotifyEvent gApplicationOnHint;

// The first enabled visible item below yItem with the shortcut, depth-first.
TMenuItem* FindEnabledShortCut(TMenuItem* yItem, const TShortCut& yShortCut, bool yOnlyEnabled) {
    // An invisible item takes its whole submenu out of the search. A disabled item does not, so
    // its children can still match. With yOnlyEnabled false the answer only tells whether the
    // shortcut is known.
    for (int i = 0; i < yItem->Count(); ++i) {
        TMenuItem* child = yItem->Items(i);
        if (!child->Visible()) continue;
        if (!child->ShortCut().isEmpty() && child->ShortCut() == yShortCut &&
            (!yOnlyEnabled || child->Enabled()))
            return child;
        if (TMenuItem* found = FindEnabledShortCut(child, yShortCut, yOnlyEnabled)) return found;
    }
    return nullptr;
}

// The unshifted key of a shifted digit, "=" or "-".
int UnshiftedKey(int yKey) {
    // With Shift held, Qt reports the character and not the digit, so Shift+1 arrives as
    // Key_Exclam on a US keyboard, whose layout the table follows. Keys outside the table come
    // back unchanged.
    static const std::pair<int, int> kTable[] = {
        {Qt::Key_Exclam, Qt::Key_1},      {Qt::Key_At, Qt::Key_2},         {Qt::Key_NumberSign, Qt::Key_3},
        {Qt::Key_Dollar, Qt::Key_4},      {Qt::Key_Percent, Qt::Key_5},    {Qt::Key_AsciiCircum, Qt::Key_6},
        {Qt::Key_Ampersand, Qt::Key_7},   {Qt::Key_Asterisk, Qt::Key_8},   {Qt::Key_ParenLeft, Qt::Key_9},
        {Qt::Key_ParenRight, Qt::Key_0},  {Qt::Key_Plus, Qt::Key_Equal},   {Qt::Key_Underscore, Qt::Key_Minus}};
    for (const auto& [shifted, plain] : kTable)
        if (yKey == shifted) return plain;
    return yKey;
}

// The letter of an Alt shortcut (Alt+I gives "I"); nothing for any other shortcut.
QChar AltLetter(const TShortCut& yShortCut) {
    if (yShortCut.count() != 1 || yShortCut[0].keyboardModifiers() != Qt::AltModifier) return {};
    const int key = yShortCut[0].key();
    const bool letter = (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
    // Qt's key codes for A to Z and 0 to 9 equal the character codes of the upper case letters and
    // digits, so the cast is enough.
    return letter ? QChar(char16_t(key)) : QChar();
}

// Invisible and disabled items count too, so a letter stays reserved while its command cannot run.
void TakeAltLetters(const TMenuItem* yItem, QString& vTaken) {
    for (int i = 0; i < yItem->Count(); ++i) {
        if (const QChar c = AltLetter(yItem->Items(i)->ShortCut()); !c.isNull()) vTaken += c;
        TakeAltLetters(yItem->Items(i), vTaken);
    }
}

// The caption with its access letter marked ("Colors" with "C" taken: "C&olors").
QString WithAccessLetter(const QString& yCaption, QString& vTaken) {
    // Only the first "&" is looked at, and "&&" is a literal ampersand, not a mark. A caption's
    // own letter is added to vTaken even if an earlier caption holds it, so later captions avoid
    // it.
    const int own = yCaption.indexOf(QLatin1Char('&'));
    if (own >= 0 && own + 1 < yCaption.size() && yCaption[own + 1] != QLatin1Char('&')) {
        vTaken += yCaption[own + 1].toUpper();
        return yCaption;
    }
    // With "F" and "I" taken, "File" passes over both and becomes "Fi&le". If no character is
    // free, the caption comes back unmarked.
    for (int i = 0; i < yCaption.size(); ++i) {
        const QChar c = yCaption[i];
        if (!c.isLetterOrNumber() || vTaken.contains(c.toUpper())) continue;
        vTaken += c.toUpper();
        return yCaption.left(i) + QLatin1Char('&') + yCaption.mid(i);
    }
    return yCaption;
}

} // namespace

QString ApplicationHint() { return gApplicationHint; }

// The hint is stored before the handler runs, so the handler can read the new text with
// ApplicationHint. The sender it gets is null.
void SetApplicationHint(const QString& yHint) {
    if (yHint == gApplicationHint) return;
    gApplicationHint = yHint;
    Fire(gApplicationOnHint, nullptr);
}

TNotifyEvent ApplicationOnHint() { return gApplicationOnHint; }
void SetApplicationOnHint(TNotifyEvent yEvent) { gApplicationOnHint = yEvent; }

// Qt stacks override cursors, so hourglasses may nest: each destructor takes off one, and the old
// cursor returns with the last.
THourglass::THourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
THourglass::~THourglass() { QApplication::restoreOverrideCursor(); }

// ---- TMainMenu

TMainMenu::TMainMenu() : FItems(std::make_unique<TMenuItem>()), FBar(new QMenuBar), FBarAlive(FBar) {}

TMainMenu::~TMainMenu() {
    FItems.reset();
    // FBarAlive turns null when the window has already deleted the bar, and then FBar must not be
    // touched. A bar without a parent was never handed to a window and is deleted here.
    if (FBarAlive && !FBar->parent()) delete FBar;
}

TMenuItem* TMainMenu::mAddMenu(const QString& yCaption) {
    auto owned = std::make_unique<TMenuItem>();
    owned->set_Caption(yCaption);
    TMenuItem* item = FItems->Add(std::move(owned));
    QMenu* menu = item->SubMenu();
    menu->setTitle(yCaption);
    FBar->addMenu(menu);
    // The menu is the connection's context object, so the connection ends with the menu.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [item] { Fire(item->OnClick(), item); });
    return item;
}

TMenuItem* TMainMenu::FindShortCut(const TShortCut& yShortCut) const {
    return FindEnabledShortCut(FItems.get(), yShortCut, true);
}

// yTaken is a copy that grows as the captions are handled. Alt letters of the menu's own items are
// added first, then each caption's letter: "File" and "Format" with nothing taken become "&File"
// and "F&ormat".
void TMainMenu::mGiveAccessLetters(QString yTaken) {
    TakeAltLetters(FItems.get(), yTaken);
    for (int i = 0; i < FItems->Count(); ++i) {
        TMenuItem* item = FItems->Items(i);
        // The mark is worked out from Caption and not from the last title, so repeating this at
        // each Show does not build on an earlier mark.
        if (!item->IsLine()) item->SubMenu()->setTitle(WithAccessLetter(item->Caption(), yTaken));
    }
}

// ---- the window

class TMainForm::TWindow : public QMainWindow {
public:
    explicit TWindow(TMainForm* yForm) : FForm(yForm) {
        // The form's constructor hands the central widget to its base class, so it must exist by
        // the time this constructor ends.
        setCentralWidget(new QWidget);
        // Closing only hides the window, so the form can show it again.
        setAttribute(Qt::WA_DeleteOnClose, false);
    }
    // Null until the form's constructor sets it and again once the form is being destroyed; the
    // handlers test it because Qt can send events at both times.
    TMainForm* FForm;

protected:
    void showEvent(QShowEvent* e) override {
        QMainWindow::showEvent(e);
        // Spontaneous show events come from the window system, for instance when a minimised
        // window is restored; they are not a Show by the program and do not run OnShow.
        if (e->spontaneous() || !FForm) return;
        FForm->FPendingFit = true;
        Fire(FForm->FOnShow, FForm);
    }
    void closeEvent(QCloseEvent* e) override {
        if (FForm && FForm->Modal()) {
            e->ignore(); // the modal loop hides the window
            // This asks the close query and, if it agrees, ends the loop. A result that is already
            // set is left as it is.
            if (FForm->FModalResult == mrNone) FForm->set_ModalResult(mrCancel);
            return;
        }
        if (!FForm || FForm->mCloseQuery())
            e->accept();
        else
            e->ignore();
    }
    void paintEvent(QPaintEvent* e) override {
        QMainWindow::paintEvent(e);
        if (!FForm) return;
        // On screen at last: a place set while the frame was unknown is made exact, after
        // the paint.
        if (FForm->FPendingFrame.isValid() || FForm->FPendingCentre || FForm->FPendingFit || FForm->FKeptPlace)
            QMetaObject::invokeMethod(this, [this] { if (FForm) FForm->mFrameKnown(); }, Qt::QueuedConnection);
        Fire(FForm->FOnPaint, FForm);
    }
    void resizeEvent(QResizeEvent* e) override {
        QMainWindow::resizeEvent(e);
        // A resize or a move may be the first event after the frame appears, so both give
        // mFrameKnown a chance to finish a waiting placement.
        if (FForm) FForm->mFrameKnown();
        mCanResize();
    }
    void moveEvent(QMoveEvent* e) override {
        QMainWindow::moveEvent(e);
        if (FForm) FForm->mFrameKnown();
    }

    void changeEvent(QEvent* e) override {
        QMainWindow::changeEvent(e);
        if (e->type() == QEvent::WindowStateChange) mCanResize();
    }

private:
    // Called after the window has taken its new size or state, so the handler is given the size as
    // it now stands.
    void mCanResize() {
        if (!FForm || !FForm->FOnCanResize) return;
        int w = width(), h = height();
        bool resize = true;
        Fire(FForm->FOnCanResize, FForm, w, h, resize);
    }
};

// Takes the keys and status tips of the window's widgets before they do.
class TMainForm::TKeyFilter : public QObject {
public:
    // Installed on the application, the filter is offered the events of other windows as well, so
    // eventFilter has to check which window a widget belongs to.
    explicit TKeyFilter(TMainForm* yForm) : FForm(yForm) { qApp->installEventFilter(this); }
    ~TKeyFilter() override {
        // qApp is null once the application object has gone.
        if (qApp) qApp->removeEventFilter(this);
    }
    bool eventFilter(QObject* yWatched, QEvent* yEvent) override {
        const QEvent::Type type = yEvent->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::StatusTip)
            return false;
        auto* widget = qobject_cast<QWidget*>(yWatched);
        if (!widget) return false;
        if (type == QEvent::StatusTip) {
            // An open menu is a window of its own, so the window test alone would miss the tips of
            // its entries. Returning false lets the tip go on to its usual receiver.
            if (widget->window() == FForm->Window() || qobject_cast<QMenu*>(widget))
                SetApplicationHint(static_cast<QStatusTipEvent*>(yEvent)->tip());
            return false;
        }
        // The menu bar, once it has the keyboard, takes its keys itself (Escape leaves it).
        if (widget->window() != FForm->Window() || qobject_cast<QMenuBar*>(widget)) return false;
        auto* key = static_cast<QKeyEvent*>(yEvent);
        // Qt sends ShortcutOverride before it tries its own shortcuts. Accepting it makes Qt
        // deliver the key as a plain KeyPress, so the command is only looked up here and runs when
        // that press arrives below.
        if (type == QEvent::ShortcutOverride) {
            if (!FForm->mDispatchKey(key, widget, false)) return false;
            key->accept();
            return true;
        }
        if (FForm->mDispatchKey(key, widget, true)) return true;
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && FForm->FCloseOnEscape) {
            CallSafely([&] { FForm->Close(); });
            return true;
        }
        return mDialogKey(key, widget);
    }

private:
    bool mDialogKey(const QKeyEvent* yKey, QWidget* yWidget) {
        const bool tab = yKey->key() == Qt::Key_Tab || yKey->key() == Qt::Key_Backtab;
        if (!tab || (yKey->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
        // Tab and Shift+Tab both reach the handler as VK_TAB; the shift state tells them apart. A
        // handler that sets the code to 0 has taken the key, and the focus then stays.
        TKeyCode code = VK_TAB;
        CallSafely([&] { FForm->mHandleDialogKey(TControl::FromWidget(yWidget), code, TControl::ShiftState(yKey->modifiers())); });
        return code == 0;
    }
    TMainForm* FForm;
};

// ---- TMainForm

TMainForm::TMainForm() : TMainForm(new TWindow(nullptr)) {}

// The window is built first because the base class needs both it and its central widget. The
// filter comes last, when the window already knows its form.
TMainForm::TMainForm(TWindow* yWindow) : TWinControl(yWindow, yWindow->centralWidget()) {
    yWindow->FForm = this;
    FFilter = std::make_unique<TKeyFilter>(this);
}

TMainForm::~TMainForm() {
    // OnDestroy runs first, while the controls, the action lists and the window are still there
    // for the handler.
    mDoDestroy();
    // No update pass while the controls go.
    for (TActionList* list : FActionLists) list->set_AutoUpdate(false);
    FActionLists.clear();
    // The filter goes before the controls, so no key is dispatched into a form that is half gone.
    // Clearing the window's pointer does the same for its paint, move and close events.
    FFilter.reset();
    if (auto* w = static_cast<TWindow*>(Window())) w->FForm = nullptr;
    mDestroyChildren();
}

QMainWindow* TMainForm::Window() const { return static_cast<QMainWindow*>(Widget()); }

QString TMainForm::Caption() const { return Window()->windowTitle(); }
void TMainForm::set_Caption(const QString& yCaption) { Window()->setWindowTitle(yCaption); }

// The height asked for leaves out the menu bar, which is added here: 300 with a bar 20 high gives
// a window of 320. A menu set later is not counted, so set_Menu comes first.
void TMainForm::set_ClientSize(int yWidth, int yHeight) {
    const int menuHeight = FMenu ? FMenu->Bar()->sizeHint().height() : 0;
    Window()->resize(yWidth, yHeight + menuHeight);
}

void TMainForm::set_MinSize(int yWidth, int yHeight) { Window()->setMinimumSize(yWidth, yHeight); }

void TMainForm::set_Menu(TMainMenu* yMenu) {
    FMenu = yMenu;
    // QMainWindow takes ownership of the bar, which is why the menu's destructor looks at the
    // bar's parent.
    if (yMenu) Window()->setMenuBar(yMenu->Bar());
}

void TMainForm::Show() {
    if (FMenu) {
        // Letters used by Alt shortcuts of the actions are reserved before the captions get
        // theirs, so an access letter does not compete with such a shortcut. This is done at each
        // Show, which picks up lists added since the last one.
        QString taken;
        for (TActionList* list : FActionLists)
            for (int a = 0; a < list->ActionCount(); ++a)
                if (const QChar c = AltLetter(list->Actions(a)->ShortCut()); !c.isNull()) taken += c;
        FMenu->mGiveAccessLetters(taken);
    }
    set_Visible(true);
    Window()->show();
}

void TMainForm::Close() {
    if (Modal())
        set_ModalResult(mrCancel);
    else
        Window()->close();
}

TModalResult TMainForm::ShowModal() {
    // A second call while the window is already modal returns at once and leaves the running loop
    // alone.
    if (FModalLoop) return mrCancel;
    QEventLoop loop;
    FModalLoop = &loop;
    FModalResult = mrNone;
    QMainWindow* window = Window();
    // Qt applies a change of modality when the window is next shown, so this has to come before
    // Show.
    window->setWindowModality(Qt::ApplicationModal);
    if (TModalScript* script = TModalScript::Current()) {
        ++script->mShown;
        // The timer fires once events are processed, so the script's step normally meets a window
        // that is already shown and waiting in its loop.
        QTimer::singleShot(0, window, [this] { mRunScriptStep(); });
    }
    Show();
    // An OnShow handler may set ModalResult during Show, which ends the modal state before the
    // loop has started. Quitting a loop that is not running has no effect, so exec would then wait
    // for a quit that has already been spent.
    if (FModalLoop) loop.exec();
    FModalLoop = nullptr;
    window->hide();
    window->setWindowModality(Qt::NonModal);
    return FModalResult;
}

// Outside a modal loop, or with mrNone, only the value is stored. Otherwise it is stored before
// the close query, so the handler can read it, and a refusal sets it back to mrNone and lets the
// loop go on.
void TMainForm::set_ModalResult(TModalResult yResult) {
    FModalResult = yResult;
    if (!FModalLoop || yResult == mrNone) return;
    if (mCloseQuery())
        mFinishModal(yResult);
    else
        FModalResult = mrNone;
}

void TMainForm::mFinishModal(TModalResult yResult) {
    FModalResult = yResult;
    // The pointer is emptied before the loop quits, so Modal is false from here on and a second
    // call finds nothing to quit. The loop itself is a local of ShowModal.
    if (QEventLoop* loop = std::exchange(FModalLoop, nullptr)) loop->quit();
}

void TMainForm::mRunScriptStep() {
    TModalScript* script = TModalScript::Current();
    if (script && !script->mWindowSteps.empty()) {
        // The step leaves the queue before it runs, so a modal window opened by the step takes the
        // next one.
        auto step = std::move(script->mWindowSteps.front());
        script->mWindowSteps.pop_front();
        CallSafely([&] { step(*this); });
    }
    // With no step left, or a step that kept the window open, the window is cancelled without
    // asking the close query, so a scripted run does not wait for a user.
    if (FModalLoop) mFinishModal(mrCancel);
}

bool TMainForm::mIsShown() const { return Window()->isVisible(); }

namespace {

// Right and bottom are subtracted the other way round, so all four margins are positive for an
// inner rectangle inside the outer. An outer corner at 10, 10 and an inner one at 14, 40 give a
// left margin of 4 and a top margin of 30.
QMargins MarginsBetween(const QRect& yOuter, const QRect& yInner) {
    return {yInner.left() - yOuter.left(), yInner.top() - yOuter.top(), yOuter.right() - yInner.right(),
            yOuter.bottom() - yInner.bottom()};
}

} // namespace

QMargins TMainForm::mFrameMargins() const {
    const QMainWindow* w = Window();
    return IsFramed(w) ? MarginsBetween(FrameOf(w), ClientOf(w)) : FFrameMargins;
}

// Returns at once while there is no frame, leaving the requests to wait for a later event. Margins
// are noted only in the normal state, because mNormalBounds adds them to the normal geometry of a
// maximised window.
void TMainForm::mFrameKnown() {
    QMainWindow* w = Window();
    if (!IsFramed(w)) return;
    const bool normal = !(w->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    const QMargins margins = MarginsBetween(FrameOf(w), ClientOf(w));
    const bool changed = normal && margins != FFrameMargins;
    if (normal) FFrameMargins = margins;
    // The requests are copied and cleared before the window is touched: moving or resizing it
    // sends events that call this method again, and a request still set would be carried out over
    // and over.
    const bool centre = FPendingCentre, moveOnly = FPendingMoveOnly;
    const QRect frame = FPendingFrame;
    FPendingCentre = FPendingMoveOnly = false;
    FPendingFrame = QRect();
    if (!normal) return;
    // Shown again after a change of type: the window manager may have placed it anew.
    if (FKeptPlace && w->testAttribute(Qt::WA_Mapped)) {
        // Emptied before the move for the same reason.
        const QPoint place = *std::exchange(FKeptPlace, std::nullopt);
        if (FrameOf(w).topLeft() != place) MoveFrameTo(w, place);
    }
    // A place just set is checked once the window stands there; once it stands, the frame
    // is held inside the screen.
    if (centre) {
        // The window is framed by now, so this centres it with the real margins and leaves no
        // request behind.
        mCentreOnScreen();
    } else if (moveOnly && FrameOf(w).topLeft() != frame.topLeft()) {
        // Only the corner counts: the size in this rectangle was worked out with margins that may
        // have been out of date.
        MoveFrameTo(w, frame.topLeft());
    } else if (!moveOnly && frame.isValid() && FrameOf(w) != frame) {
        mSetNormalBounds(frame);
    } else if (FPendingFit) {
        // Shown and framed: the frame, title bar and all, inside the screen's available area.
        FPendingFit = false;
        const QRect shown = FrameOf(w);
        const QRect fitted = FrameInside(shown, AvailableAreaOf(w, shown));
        if (fitted != shown) mSetNormalBounds(fitted);
    }
    // By now FFrameMargins holds the new margins and any correction above has been asked for, so
    // an override can rely on both.
    if (changed) CallSafely([this] { mFrameMarginsChanged(); });
}

QRect TMainForm::mNormalBounds() const {
    // Bounds still waiting for the frame are returned as they were set, not as the unframed window
    // happens to stand.
    if (FPendingFrame.isValid()) return FPendingFrame;
    const QMainWindow* w = Window();
    const bool normal = !(w->isMaximized() || w->isMinimized() || w->isFullScreen());
    if (normal) return IsFramed(w) ? FrameOf(w) : w->geometry().marginsAdded(FFrameMargins);
    // normalGeometry is the client's rectangle, so the margins last seen in the normal state are
    // added to get the frame.
    const QRect client = w->normalGeometry().isValid() ? w->normalGeometry() : w->geometry();
    return client.marginsAdded(FFrameMargins);
}

void TMainForm::mSetNormalBounds(const QRect& yBounds) {
    QMainWindow* w = Window();
    // Bounds of 800 by 600 with margins of 4 left, right and below and 30 above give a client of
    // 792 by 566. Before any frame was seen the margins are zero and the client gets the full 800
    // by 600, which mFrameKnown corrects later from FPendingFrame.
    const QMargins frame = mFrameMargins();
    FPendingCentre = FPendingMoveOnly = false;
    FPendingFrame = IsFramed(w) ? QRect() : yBounds;
    // The size is the client's, the position the frame's. Between its creation and its
    // frame only the window handle places the frame: a move would place the client there.
    w->resize(yBounds.size().shrunkBy(frame).expandedTo(QSize(1, 1)));
    QWindow* handle = w->windowHandle();
    if (handle && !IsFramed(w))
        handle->setFramePosition(yBounds.topLeft());
    else
        MoveFrameTo(w, yBounds.topLeft());
}

void TMainForm::mMoveFrameTo(QPoint yTopLeft) { mMoveFrameTo(yTopLeft, IsFramed(Window())); }

// The caller says whether the frame counts as known, because mKeepAbove must pass false just after
// a change of type, when the window still tells of its old frame.
void TMainForm::mMoveFrameTo(QPoint yTopLeft, bool yFramed) {
    QMainWindow* w = Window();
    FPendingCentre = false;
    FPendingMoveOnly = !yFramed;
    // The size is recorded so that mNormalBounds has a full rectangle to return; mFrameKnown uses
    // only its corner.
    FPendingFrame = yFramed ? QRect() : QRect(yTopLeft, w->size().grownBy(mFrameMargins()));
    QWindow* handle = w->windowHandle();
    if (handle && !yFramed)
        handle->setFramePosition(yTopLeft);
    else
        MoveFrameTo(w, yTopLeft);
}

void TMainForm::mCentreOnScreen() {
    const QScreen* screen = Window()->screen();
    if (!screen) return;
    // The rectangle starts at the origin because only its size matters; moveCenter then gives it
    // its place.
    QRect frame = QRect(QPoint(), Window()->size()).marginsAdded(mFrameMargins());
    frame.moveCenter(screen->availableGeometry().center());
    mSetNormalBounds(frame);
    // Set after mSetNormalBounds, which clears this flag. mFrameKnown tries it before the bounds
    // left pending by that same call.
    FPendingCentre = !IsFramed(Window()); // again with the real frame
}

void TMainForm::mKeepAbove(QWidget* yOwner) {
    QMainWindow* w = Window();
    const Qt::WindowType type = yOwner ? Qt::Tool : Qt::Window;
    if (yOwner) yOwner->winId(); // its window handle made
    QWindow* owner = yOwner ? yOwner->windowHandle() : nullptr;
    const QWindow* handle = w->windowHandle();
    // Type and owner already fit, so a shown window is spared being hidden and shown again.
    if (w->windowType() == type && (handle ? handle->transientParent() : nullptr) == owner) return;
    // The window system learns of the owner as the window shows. A change of type hides the
    // window and makes it forget where its frame stood, though it still tells of the old
    // frame: the place goes to the new window handle, as before a first show.
    const bool shown = w->isVisible();
    // Read before the window is hidden and changed, while it still stands in its old place.
    const QPoint place = mNormalBounds().topLeft();
    if (shown) w->hide();
    // Only the type bits are replaced; the other window flags stay.
    w->setWindowFlags((w->windowFlags() & ~Qt::WindowType_Mask) | type);
    // A new window handle is needed after the change of flags, and the owner has to be set on that
    // one, before the window shows.
    w->winId();
    w->windowHandle()->setTransientParent(owner);
    if (!shown) return;
    mMoveFrameTo(place, false);
    FKeptPlace = place; // checked again once the window is on the screen
    // This counts as a show by the program, so OnShow runs again and the frame is checked against
    // the screen once more.
    w->show();
}

TFormWindowState TMainForm::WindowState() const {
    const Qt::WindowStates s = Window()->windowState();
    // Maximised is tested first, so a window minimised from the maximised state, which carries
    // both flags, reports wsMaximizedForm.
    return s & Qt::WindowMaximized ? wsMaximizedForm : s & Qt::WindowMinimized ? wsMinimizedForm : wsNormalForm;
}

void TMainForm::set_WindowState(TFormWindowState yState) {
    // Only the two flags that this method sets are cleared; full screen, for one, is kept.
    Qt::WindowStates s = Window()->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized);
    if (yState == wsMaximizedForm) s |= Qt::WindowMaximized;
    if (yState == wsMinimizedForm) s |= Qt::WindowMinimized;
    Window()->setWindowState(s);
}

void TMainForm::mDoCreate() {
    // The client area: the window's central widget.
    Fire(FOnCreate, this);
}

void TMainForm::mDoDestroy() {
    if (FDestroyed) return;
    // Set before the handler runs, so a derived destructor may call this early and the later call
    // from the base destructor does nothing.
    FDestroyed = true;
    Fire(FOnDestroy, this);
}

// Without a handler the answer is yes. completed turns true only when the handler returns
// normally, so one that ends in an exception counts as a refusal and the window stays open.
bool TMainForm::mCloseQuery() {
    bool canClose = true;
    bool completed = false;
    CallSafely([&] {
        if (FOnCloseQuery) FOnCloseQuery(this, canClose);
        completed = true;
    });
    return canClose && completed;
}

TShortCut TMainForm::mShortCutOfKey(const QKeyEvent* yEvent) {
    int key = yEvent->key();
    // A modifier pressed alone gives an empty shortcut, which mDispatchKey turns away at once. The
    // keypad's Enter counts as Return, and Backtab, Qt's key for Shift+Tab, becomes Tab with Shift
    // still among the modifiers.
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_unknown:
    case 0: return {};
    case Qt::Key_Enter: key = Qt::Key_Return; break;
    case Qt::Key_Backtab: key = Qt::Key_Tab; break;
    default: break;
    }
    // The keypad flag is left out, so a digit from the number pad matches the same shortcut as one
    // from the main row.
    const Qt::KeyboardModifiers mods =
        yEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Shift+Ctrl+! becomes Shift+Ctrl+1. Without Shift the key stays, so a plus typed on the
    // number pad remains a plus.
    if (mods & Qt::ShiftModifier) key = UnshiftedKey(key);
    return QKeySequence(QKeyCombination(mods, Qt::Key(key)));
}

bool TMainForm::mDispatchKey(const QKeyEvent* yEvent, QWidget* yReceiver, bool yRun) {
    const TShortCut shortCut = mShortCutOfKey(yEvent);
    if (shortCut.isEmpty()) return false;
    const bool formWide = std::find(FFormWideShortCuts.begin(), FFormWideShortCuts.end(), shortCut) !=
                          FFormWideShortCuts.end();
    // With no focused control both popup menu searches below are skipped, which is how a form-wide
    // shortcut gets past them.
    TControl* focused = formWide ? nullptr : TControl::FromWidget(yReceiver);
    // Anything known by this shortcut at all? Only then are the actions brought up to date.
    bool known = false;
    for (TControl* c = focused; c && !known; c = c->Parent())
        if (c->PopupMenu()) known = FindEnabledShortCut(c->PopupMenu()->Items(), shortCut, false);
    if (!known && FMenu) known = FindEnabledShortCut(FMenu->Items(), shortCut, false);
    for (size_t i = 0; !known && i < FActionLists.size(); ++i)
        for (int a = 0; a < FActionLists[i]->ActionCount() && !known; ++a)
            known = FActionLists[i]->Actions(a)->ShortCut() == shortCut;
    if (!known) return false;
    for (TActionList* list : FActionLists) list->UpdateActions();

    TMenuItem* item = nullptr;
    for (TControl* c = focused; c && !item; c = c->Parent())
        if (c->PopupMenu()) item = FindEnabledShortCut(c->PopupMenu()->Items(), shortCut, true);
    if (!item && FMenu) item = FMenu->FindShortCut(shortCut);
    if (item) {
        if (yRun) CallSafely([&] { item->Click(); });
        // True is returned without yRun as well: that is how the override event claims the key for
        // the press that follows.
        return true;
    }
    for (TActionList* list : FActionLists)
        if (TAction* action = list->FindShortCut(shortCut)) {
            if (yRun) CallSafely([&] { action->Execute(); });
            return true;
        }
    // The shortcut is known, but nothing enabled answers to it, so the key goes on to the control
    // as ordinary input.
    return false;
}

} // namespace quill::vcl
