#include "platform/vcl/application.h"

#include "platform/core/exceptions.h"
#include "platform/vcl/dialogs.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDebug>
#include <stdexcept>

namespace quill::vcl {

TApplication& Application() {
    static TApplication sApplication;
    return sApplication;
}

TApplication::~TApplication() { QObject::disconnect(FIdleConnection); }

void TApplication::HandleException(const std::exception& E) noexcept {
    if (dynamic_cast<const EAbort*>(&E)) return;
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
