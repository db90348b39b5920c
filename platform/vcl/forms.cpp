/*
 * Runs a form as a modal dialog and routes each way of ending it through the form. TDialogWidget
 * turns the close box and Escape into Close and mEscape; these lead to set_ModalResult, which asks
 * the close query, and mFinish then ends the event loop that ShowModal is waiting in. FModal marks
 * that a loop is running and decides whether a result ends the dialog or is just stored. An
 * installed TModalScript queues its step before the loop starts, so the step runs inside it.
 */
#include "platform/vcl/forms.h"

#include "platform/core/frame_room.h"
#include "platform/vcl/dialog_controls.h"
#include "platform/vcl/focus_frame.h"
#include "platform/vcl/window_frames.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace quill::vcl {

// The dialog that hands its close box and Escape to the form.
class TDialogWidget : public QDialog {
public:
    TForm* FForm = nullptr;
    void mDone(int yResult) { QDialog::done(yResult); }

protected:
    void showEvent(QShowEvent* yEvent) override {
        // Buttons made as Qt's own draw the focus frame as well.
        for (QAbstractButton* button : findChildren<QAbstractButton*>()) DrawFocusFrame(button);
        QDialog::showEvent(yEvent);
        // Spontaneous shows come from the window system, as after minimising, and must not move a
        // window the user has placed.
        if (!yEvent->spontaneous()) FFitPending = true;
    }
    void paintEvent(QPaintEvent* yEvent) override {
        QDialog::paintEvent(yEvent);
        // Queued so that the move happens after painting; once one call has fitted the frame, the
        // flag makes later ones return at once.
        if (FFitPending) QMetaObject::invokeMethod(this, [this] { mFitFrame(); }, Qt::QueuedConnection);
    }
    void moveEvent(QMoveEvent* yEvent) override {
        QDialog::moveEvent(yEvent);
        mFitFrame();
    }
    void closeEvent(QCloseEvent* yEvent) override {
        // Qt must not close the dialog by itself: the form's close query may refuse.
        yEvent->ignore();
        if (FForm) CallSafely([this] { FForm->Close(); });
    }
    void reject() override {
        if (FForm) CallSafely([this] { FForm->mEscape(); });
    }

private:
    // Once framed after a show: the frame, title bar and all, inside the screen's
    // available area (its size is the dialog's own).
    void mFitFrame() {
        if (!FFitPending || !isVisible() || !IsFramed(this)) return;
        // Cleared before the move, because MoveFrameTo can bring a moveEvent that calls mFitFrame
        // again.
        FFitPending = false;
        const QRect shown = FrameOf(this);
        const QRect fitted = FrameInside(shown, AvailableAreaOf(this, shown));
        if (fitted.topLeft() != shown.topLeft()) MoveFrameTo(this, fitted.topLeft());
    }
    bool FFitPending = false;
};

namespace {

constexpr Qt::WindowFlags kDialogFlags = Qt::Dialog | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

TModalScript* gScript = nullptr;

TButton* FindCancelButton(TWinControl* yParent) {
    for (int i = 0; i < yParent->ControlCount(); ++i) {
        TControl* c = yParent->Controls(i);
        if (auto* b = dynamic_cast<TButton*>(c); b && b->Cancel() && b->Showing() && b->Enabled())
            return b;
        if (TWinControl* w = c->mAsWinControl())
            if (TButton* b = FindCancelButton(w)) return b;
    }
    return nullptr;
}

} // namespace

TForm::TForm() : TWinControl(new TDialogWidget) {
    static_cast<TDialogWidget*>(Widget())->FForm = this;
    Widget()->setWindowFlags(kDialogFlags);
    Widget()->setAttribute(Qt::WA_DeleteOnClose, false);
    set_Visible(false);
}

TForm::~TForm() {
    // Unhooked first, so that events arriving during destruction no longer reach the form.
    if (auto* d = static_cast<TDialogWidget*>(Dialog())) d->FForm = nullptr;
    mDestroyChildren();
}

QDialog* TForm::Dialog() const { return static_cast<QDialog*>(Widget()); }

QString TForm::Caption() const { return Widget() ? Widget()->windowTitle() : QString(); }

void TForm::set_Caption(const QString& yCaption) {
    if (Widget()) Widget()->setWindowTitle(yCaption);
}

void TForm::set_BorderStyle(TFormBorderStyle yStyle) { FBorderStyle = yStyle; }

void TForm::mPlaceOnMainWindow() {
    QWidget* dialog = Widget();
    QWidget* main = Application().MainWindow();
    if (!main) main = QApplication::activeWindow();
    // A hidden window, or one belonging to this dialog, cannot serve as parent; the form is then
    // placed on the screen.
    if (main == dialog || (main && (main->window() == dialog || !main->isVisible()))) main = nullptr;
    if (main && dialog->parentWidget() != main) dialog->setParent(main, kDialogFlags);
    // The other branch lifts the limits that an earlier showing as bsDialog may have left.
    if (FBorderStyle == TFormBorderStyle::bsDialog)
        dialog->setFixedSize(Width(), Height());
    else
        dialog->setMinimumSize(0, 0), dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Centred on the main window, or on the screen when there is none. The form's frame is
    // not known before it shows; the main window's is the best guess.
    const QScreen* screen = main ? main->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const QRect outer = main ? FrameOf(main) : available, inner = main ? ClientOf(main) : available;
    // With the frame at (100, 100) and the client area at (108, 131), left is 8 and top 31.
    // Without a main window both rectangles are the same and the margins are zero.
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    const QPoint centre = FPosition == TFormPosition::poScreenCenter ? available.center() : outer.center();
    const QRect bounds = CentredFormBounds(centre, QSize(Width(), Height()), frame, available);
    SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
}

QRect CentredFormBounds(QPoint yCentre, QSize ySize, QMargins yFrame, QRect yAvailable) {
    QRect r(QPoint(yCentre.x() - ySize.width() / 2, yCentre.y() - ySize.height() / 2), ySize);
    if (yAvailable.isEmpty()) return r;
    const QRect room = yAvailable.marginsRemoved(yFrame);
    // Right and bottom are corrected before left and top, so the top left corner wins when the
    // form is larger than the room. A 400 x 300 form centred on (100, 100) starts at (-100, -50);
    // with room from (8, 31) it moves there.
    if (r.right() > room.right()) r.moveRight(room.right());
    if (r.bottom() > room.bottom()) r.moveBottom(room.bottom());
    if (r.left() < room.left()) r.moveLeft(room.left());
    if (r.top() < room.top()) r.moveTop(room.top());
    return r;
}

TModalResult TForm::ShowModal() {
    auto* dialog = static_cast<TDialogWidget*>(Dialog());
    // A form already modal is not entered a second time; the inner call returns mrCancel and
    // leaves the running one alone.
    if (!dialog || FModal) return mrCancel;
    FModalResult = mrNone;
    FModal = true;
    mPlaceOnMainWindow();
    if (TModalScript* script = gScript) {
        ++script->mShown;
        // The timer fires only once exec below processes events; with dialog as its context it is
        // dropped if the dialog is destroyed.
        QTimer::singleShot(0, dialog, [this] { mRunScriptStep(); });
    }
    dialog->exec();
    FModal = false;
    set_Visible(false);
    return FModalResult;
}

void TForm::mRunScriptStep() {
    TModalScript* script = gScript;
    if (script && !script->mSteps.empty()) {
        // Taken off the queue before it runs, so a step that opens another form leaves the next
        // step to that form.
        auto step = std::move(script->mSteps.front());
        script->mSteps.pop_front();
        CallSafely([&] { step(*this); });
    }
    // Calls mFinish directly, so a refusing close query cannot keep a scripted run waiting.
    if (FModal) mFinish(mrCancel);
}

void TForm::set_ModalResult(TModalResult yResult) {
    // Stored before the query, so that its handler can read the ModalResult being asked about; a
    // refusal sets it back to mrNone and the loop goes on.
    FModalResult = yResult;
    if (!FModal || yResult == mrNone) return;
    if (mCloseQuery())
        mFinish(yResult);
    else
        FModalResult = mrNone;
}

void TForm::mFinish(TModalResult yResult) {
    FModalResult = yResult;
    // Cleared before the dialog is hidden, so a result set by an event on the way out is stored
    // without a second close query.
    FModal = false;
    if (auto* d = static_cast<TDialogWidget*>(Dialog())) d->mDone(yResult);
}

bool TForm::mCloseQuery() {
    // Becomes true only after the handler has returned with its consent; with no handler the form
    // may close.
    bool can = false;
    CallSafely([&] {
        bool c = true;
        if (FOnCloseQuery) FOnCloseQuery(this, c);
        can = c;
    });
    return can;
}

void TForm::Close() {
    // set_ModalResult asks the close query itself, so it is not asked here as well.
    if (FModal)
        set_ModalResult(mrCancel);
    else if (mCloseQuery())
        set_Visible(false);
}

void TForm::mEscape() {
    if (TButton* cancel = FindCancelButton(this))
        cancel->Click();
    else if (FCloseOnEscape)
        Close();
}

bool TForm::mHandleEvent(QObject* yWatched, QEvent* yEvent) {
    if (yWatched == Widget() && yEvent->type() == QEvent::Show && !yEvent->spontaneous())
        Fire(FOnShow, this);
    return TWinControl::mHandleEvent(yWatched, yEvent);
}

// Scripts nest: the newest is in use and its destructor brings back the one before, so they must
// be destroyed in reverse order of creation.
TModalScript::TModalScript() : FPrevious(gScript) { gScript = this; }
TModalScript::~TModalScript() { gScript = FPrevious; }
TModalScript* TModalScript::Current() { return gScript; }

} // namespace quill::vcl
