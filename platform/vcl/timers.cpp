/*
 * Wraps a single-shot QTimer; its timeout and mElapse both end in mFire, so a forced expiry runs
 * the same steps as a real one.
 */
#include "platform/vcl/timers.h"

#include <QTimer>

namespace quill::vcl {

TTimer::TTimer() : FTimer(std::make_unique<QTimer>()) {
    FTimer->setSingleShot(true);
    FTimer->setInterval(FInterval);
    QObject::connect(FTimer.get(), &QTimer::timeout, [this] { mFire(); });
}

TTimer::~TTimer() = default;

void TTimer::set_Interval(int yMilliseconds) {
    FInterval = yMilliseconds < 0 ? 0 : yMilliseconds;
    FTimer->setInterval(FInterval);
    if (FEnabled) FTimer->start();
}

void TTimer::set_Enabled(bool yEnabled) {
    FEnabled = yEnabled;
    if (yEnabled) FTimer->start();
    else FTimer->stop();
}

bool TTimer::mElapse() {
    if (!FEnabled) return false;
    mFire();
    return true;
}

void TTimer::mFire() {
    // Disabling comes before the event, so a handler that enables the timer again leaves it
    // running.
    set_Enabled(false);
    ++FFired;
    Fire(FOnTimer, this);
}

} // namespace quill::vcl
