/*
 * Checks that a TTimer fires once per enabling and is already disabled when its handler runs,
 * first on the real clock and then through mElapse, which ends a running interval without waiting
 * for it.
 */
#include "platform/vcl/timers.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::vcl;

namespace {

struct TTicks {
    int fCount = 0;
    // Starts as true, so the false the test expects can come only from a handler that ran.
    bool fEnabledWhenFired = true;
    TTimer* fTimer = nullptr;
    void mTick(TObject*) {
        ++fCount;
        fEnabledWhenFired = fTimer->Enabled();
    }
};

} // namespace

TEST(TimerTest, FiresOnceAndDisablesItselfFirst) {
    TTimer timer;
    TTicks ticks{0, true, &timer};
    timer.set_OnTimer(Method<&TTicks::mTick>(&ticks));
    timer.set_Interval(5);
    EXPECT_FALSE(timer.mElapse()); // disabled at first: nothing to end
    timer.set_Enabled(true);
    QElapsedTimer clock;
    clock.start();
    while (ticks.fCount == 0 && clock.elapsed() < 5000) QTest::qWait(5);
    EXPECT_EQ(ticks.fCount, 1);
    EXPECT_FALSE(ticks.fEnabledWhenFired);
    QTest::qWait(30); // one-shot: no second firing
    EXPECT_EQ(ticks.fCount, 1);
}

TEST(TimerTest, TheSeamEndsARunningIntervalAndDisablingStopsIt) {
    TTimer timer;
    TTicks ticks{0, true, &timer};
    timer.set_OnTimer(Method<&TTicks::mTick>(&ticks));
    // A minute cannot pass within the test, so the single tick counted comes from mElapse.
    timer.set_Interval(60000);
    timer.set_Enabled(true);
    timer.set_Enabled(false);
    EXPECT_FALSE(timer.mElapse());
    timer.set_Enabled(true);
    EXPECT_TRUE(timer.mElapse());
    EXPECT_FALSE(timer.mElapse());
    EXPECT_EQ(ticks.fCount, 1);
    EXPECT_EQ(timer.mFiredCount(), 1);
}
