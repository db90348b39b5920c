/*
 * Reports exceptions that escape user handlers, runs the idle handler and brings windows to the
 * front. What CallSafely catches enters HandleException, which drops an EAbort and passes the rest
 * to the assigned handler or a message box. The idle handler hangs on the event dispatcher's
 * signal and runs through Fire, so what it throws takes the same route.
 */
#include "platform/vcl/application.h"

#include "platform/core/exceptions.h"
#include "platform/vcl/dialogs.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>
#if defined(QUILL_HAVE_XCB)
#include <xcb/xcb.h>
#endif
#include <QDebug>
#include <stdexcept>

namespace quill::vcl {

TApplication& Application() {
    static TApplication sApplication;
    return sApplication;
}

namespace {

// Under X11 the window's own activation carries the time of the program's last event,
// which the server ignores once another window took the focus later; the focus is then
// set at the server's current time.
void TakeX11Focus(QWidget* yWindow) {
#if defined(QUILL_HAVE_XCB) && QT_CONFIG(xcb)
    // The interface is null when Qt runs on a platform other than X11. The X server refuses the
    // focus to a window that is not viewable, hence the visibility test.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !yWindow->isVisible()) return;
    xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT, xcb_window_t(yWindow->winId()),
                        XCB_CURRENT_TIME);
    xcb_flush(x11->connection());
#endif
}

} // namespace

void BringToFront(QWidget* yWindow) {
    if (yWindow->isMinimized()) yWindow->showNormal();
    yWindow->raise();
    yWindow->activateWindow();
    TakeX11Focus(yWindow);
}

TApplication::~TApplication() { QObject::disconnect(FIdleConnection); }

QString TApplication::Title() const { return FTitle.isEmpty() ? QCoreApplication::applicationName() : FTitle; }

void TApplication::HandleException(const std::exception& E) noexcept {
    if (dynamic_cast<const EAbort*>(&E)) return;
    // The method is noexcept, so an exception leaving the handler or the message box would end the
    // process.
    try {
        if (FOnException)
            FOnException(this, E);
        else
            ShowException(E);
    } catch (...) {
        qWarning() << "Exception while reporting an exception:" << E.what();
    }
}

void TApplication::ShowException(const std::exception& E) {
    const auto* own = dynamic_cast<const Exception*>(&E);
    const QString text = own ? own->Message() : QString::fromUtf8(E.what());
    Dialogs().MessageDlg(text, mtError, {mbOK});
}

void TApplication::set_OnIdle(TIdleEvent yValue) {
    FOnIdle = yValue;
    // The connection is made once and reads FOnIdle at each firing, so a later handler needs no
    // new one. Before the QCoreApplication exists the handler is only stored.
    if (FIdleConnection || !QCoreApplication::instance()) return;
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        FIdleConnection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                           [this] { DoIdle(); });
}

void TApplication::DoIdle() {
    bool done = true;
    Fire(FOnIdle, this, done);
}

} // namespace quill::vcl
