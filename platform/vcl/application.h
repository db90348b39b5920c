#pragma once
// The application object's share of the stand-ins: the handler of exceptions that reach
// an event, and the idle event. Every control calls user handlers through CallSafely, so
// no exception leaves a Qt event handler.

#include "platform/vcl/vcl_types.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <exception>

namespace quill::vcl {

using TExceptionEvent = TDelegate<void(TObject* Sender, const std::exception& E)>;

class TApplication : public TObject {
public:
    ~TApplication() override;

    // An exception that reached an event: EAbort is ignored; others go to OnException
    // or, without one, to the standard error box. Never throws.
    void HandleException(const std::exception& E) noexcept;
    // The standard error box: the exception's message, error kind, OK button.
    void ShowException(const std::exception& E);

    TExceptionEvent OnException() const { return FOnException; }
    void set_OnException(TExceptionEvent yValue) { FOnException = yValue; }

    // Runs whenever the event loop has nothing left to do (and on DoIdle).
    TIdleEvent OnIdle() const { return FOnIdle; }
    void set_OnIdle(TIdleEvent yValue);
    void DoIdle();

    // The program's name, the caption of its own message boxes; the application's name
    // until set.
    QString Title() const;
    void set_Title(const QString& yTitle) { FTitle = yTitle; }

    // The program's main window: modal forms are centred on it and stay above it.
    QWidget* MainWindow() const { return FMainWindow; }
    void set_MainWindow(QWidget* yWindow) { FMainWindow = yWindow; }

private:
    QPointer<QWidget> FMainWindow;
    QString FTitle;
    TExceptionEvent FOnException;
    TIdleEvent FOnIdle;
    QMetaObject::Connection FIdleConnection;
};

// The one application object of the process.
TApplication& Application();

// Brings a window forward: restored when minimised, raised and activated.
void BringToFront(QWidget* yWindow);

// Runs yCall; an exception is handed to the application instead of passing on.
template <class F> void CallSafely(F&& yCall) noexcept {
    try {
        yCall();
    } catch (const std::exception& e) {
        Application().HandleException(e);
    } catch (...) {
        Application().HandleException(std::runtime_error("Unknown exception"));
    }
}

// Calls a handler when one is assigned, through CallSafely.
template <class D, class... A> void Fire(const D& yHandler, A&&... yArgs) noexcept {
    if (yHandler) CallSafely([&] { yHandler(std::forward<A>(yArgs)...); });
}

} // namespace quill::vcl
