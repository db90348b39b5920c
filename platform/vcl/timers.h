#pragma once
// A one-shot timer: enabling it starts the interval (again, when it runs), disabling it
// stops it; when the interval ends the timer disables itself and then fires OnTimer.
// Tests do not wait: mElapse ends a running interval at once.
//
//   auto* timer = Create<TTimer>(form);
//   timer->set_Interval(400);  timer->set_OnTimer(Method<&TqForm::mRefresh>(form));
//   timer->set_Enabled(false);  timer->set_Enabled(true);   // 400 ms from now

#include "platform/vcl/controls.h"

#include <memory>

class QTimer;

namespace quill::vcl {

class TTimer : public TComponent {
    QUILL_OBJECT(TTimer, TComponent)
public:
    TTimer();
    ~TTimer() override;

    int Interval() const { return FInterval; }
    void set_Interval(int yMilliseconds);
    bool Enabled() const { return FEnabled; }
    void set_Enabled(bool yEnabled);
    TNotifyEvent OnTimer() const { return FOnTimer; }
    void set_OnTimer(TNotifyEvent yEvent) { FOnTimer = yEvent; }

    // Ends a running interval now, as if it had passed; false when the timer is disabled.
    bool mElapse();
    // How many times the timer has fired.
    int mFiredCount() const { return FFired; }

private:
    void mFire();
    std::unique_ptr<QTimer> FTimer;
    int FInterval = 1000;
    bool FEnabled = false;
    int FFired = 0;
    TNotifyEvent FOnTimer;
};

} // namespace quill::vcl
