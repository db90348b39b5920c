/*
 * Checks the splash screen and the about box with their time sources replaced by two numbers the
 * tests set. The splash tests move a tick count to see how long the form still has to stay. The
 * about box tests move a clock between the hidden actions and read the captions of the labels. A
 * box shown modally is worked by a queued script step, since the call that opens it doesn't return
 * before it closes.
 */
#include "tests/startup/startup_fixture.h"

#include "startup/about_box.h"
#include "startup/install.h"
#include "startup/splash_form.h"
#include "tests/support/qt_printers.h"

#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::testing;
using namespace quill::vcl;

namespace {

struct WindowsTest : StartupFixture {
    // Milliseconds, and as wide as a counter that wraps at 32 bits.
    std::uint32_t ticks = 1000;
    // Noon of day 45000; the half day matters where ages in days are worked out.
    TDateTime now = 45000.5;
    void SetUp() override {
        StartupFixture::SetUp();
        TqGeneralSplashScreenForm::mSetTickCount([this] { return ticks; });
        TqAboutBoxForm::mSetClock([this] { return now; });
    }
    void TearDown() override {
        // Both sources point to this object, so they are taken out before it is destroyed.
        TqAboutBoxForm::mSetClock(nullptr);
        TqGeneralSplashScreenForm::mSetTickCount(nullptr);
        StartupFixture::TearDown();
    }
    // The clock counts days, so seconds are divided by the 86400 in a day.
    void mWait(double ySeconds) { now += ySeconds / 86400; }
};

} // namespace

TEST_F(WindowsTest, SplashWaitsOutItsMinimum) {
    TqGeneralSplashScreenForm splash;
    splash.mShowAtOnce();
    EXPECT_EQ(splash.Widget()->size(), QSize(279, 97));
    EXPECT_TRUE(splash.Widget()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(splash.qSplashScreenNameLabel->text(), "Quillmar Outline");
    EXPECT_TRUE(splash.qSplashScreenVersionLabel->text().startsWith("version 3.3.1.4072   "));
    ticks = 1300;
    // The form was shown at 1000, so 300 ms have passed and 1200 of its 1500 are left. At 2600 the
    // minimum is over and the answer is 0.
    EXPECT_EQ(splash.mStopWait(), 1200);
    ticks = 2600;
    EXPECT_EQ(splash.mStopWait(), 0);
    ticks = 10; // the counter wrapped
    // Taken unsigned, 10 - 1000 is 4294966306, far beyond the minimum. The wait must come out
    // neither negative nor very long.
    EXPECT_EQ(splash.mStopWait(), 0);

    TQoInstall install(mPath("usr/bin"), "quillmar", {});
    ticks = 5000;
    install.mBuildSpashForm();
    ASSERT_TRUE(install.pSplashForm());
    QWidget* window = install.pSplashForm()->Widget();
    EXPECT_TRUE(window->isVisible());
    ticks = 7000; // past the minimum: it goes at once
    install.set_pSplashForm(nullptr);
    EXPECT_FALSE(install.pSplashForm());
}

TEST_F(WindowsTest, TheHiddenSequenceShowsThePanelAndUnlocks) {
    TqAboutBoxForm box;
    EXPECT_EQ(box.Height(), 162);
    EXPECT_FALSE(box.qUsageStatisticsPanel->Visible());
    // Steps count from 1. The half second passes after the action, so it is the gap before the
    // next one.
    const auto fire = [&](int yStep) {
        TAction* actions[] = {box.qLock1Action, box.qLock2Action, box.qLock3Action, box.qLock4Action,
                              box.qLock5Action};
        actions[yStep - 1]->Execute();
        mWait(0.5);
    };
    for (int step : {1, 2, 3, 4}) fire(step);
    EXPECT_EQ(box.pLock(), 4);
    mWait(1.0); // too long before the fifth
    // The half second from the fourth step and the full one above make a gap of 1.5 seconds, and
    // the lock falls back to 0 where half a second was accepted.
    fire(5);
    EXPECT_EQ(box.pLock(), 0);
    EXPECT_FALSE(box.pHasBeenUnlocked());

    // The lock goes 1, 1, 2, 3 and then 0.
    for (int step : {1, 1, 2, 3, 3}) fire(step); // the same action twice: 1 keeps, 3 resets
    EXPECT_EQ(box.pLock(), 0);
    for (int step : {1, 2, 4}) fire(step); // out of order
    EXPECT_EQ(box.pLock(), 0);

    for (int step : {1, 2, 3, 4, 5}) fire(step);
    EXPECT_EQ(box.pLock(), 5);
    EXPECT_EQ(box.Height(), 327);
    EXPECT_TRUE(box.qUsageStatisticsPanel->Visible());
    EXPECT_TRUE(box.pHasBeenUnlocked());
    // One more action after the full sequence hides the panel and restores the height, but doesn't
    // take back the unlocking.
    fire(1);
    EXPECT_EQ(box.Height(), 162);
    EXPECT_TRUE(box.pHasBeenUnlocked()); // stays for the box's life
}

TEST_F(WindowsTest, StatisticsTextsKeepTheirTabs) {
    TKTreeIni ini;
    auto& u = *ini.pUsageInformation();
    u.pDateFirstUsed->set_pValue(45000.0);
    u.pDateOfLastActivity->set_pValue(45000.5);
    u.pTotalAmountOfTimeUsed->set_pValue(1.5 / 24);            // 1 h 30 min
    u.pNumberOfTimesStarted->set_pValue(7);
    u.pNumberOfActivities->set_pValue(12);
    u.pNumberOfDaysUsed->set_pValue(5);
    u.pdaMP->set_pValue(9); // read as 0
    u.pdaMD->set_pValue(44990.0);
    // Declared before the box that gets a pointer to it, so it is destroyed after the box.
    TUsageFiguresFromSettings figures(u);
    TqAboutBoxForm box;
    box.set_pUsageAndDonationCenter(&figures);
    box.mFillUsageStats();
    EXPECT_EQ(box.qUsageStatisticsLabel->Caption(), "Usage Statistics");
    EXPECT_EQ(box.qNumberOfTimesStartedLabel->Caption(), "Startup count:\t7");
    EXPECT_EQ(box.qNumberOfDaysUsesLabel->Caption(), "Days used:\t5");
    EXPECT_EQ(box.qTimeUsedLabel->Caption(), "Time used:  \t1 hours,  30 minutes,  0 seconds");
    EXPECT_TRUE(box.qFirstTimeUsedLabel->Caption().startsWith("First used:  \t"));

    // The action switches the same labels between two sets of texts, so a label's name no longer
    // fits what it shows; running it again returns to the first set.
    box.qDonationStatusAction->Execute();
    EXPECT_EQ(box.qUsageStatisticsLabel->Caption(), "Donation Statistics");
    EXPECT_EQ(box.qFirstTimeUsedLabel->Caption(), "Donation Count:  \t0");
    // No first donation date was stored, so nothing follows the tabs.
    EXPECT_EQ(box.qLastSavedLabel->Caption(), "First Donation:\t\t");
    EXPECT_EQ(box.qActivityCountLabel->Caption(), "Mile Post Status:\t0  start  (inactive)");
    // The clock is at 45000.5 and the milepost at 44990.0: 10.5 days, shown as 10.
    EXPECT_TRUE(box.qNumberOfDaysUsesLabel->Caption().endsWith("  (10 days ago)"));
    // No day count was stored for the milepost, so the current 5 is shown and the difference is 0.
    EXPECT_EQ(box.qTimeUsedLabel->Caption(), "Days Used at Mile Post:  \t5  (0 days of use)");
    box.qDonationStatusAction->Execute();
    EXPECT_EQ(box.qUsageStatisticsLabel->Caption(), "Usage Statistics");
}

TEST_F(WindowsTest, TheOpenerReportsTheUnlockAndEscapeCloses) {
    TKTreeIni ini;
    TUsageFiguresFromSettings figures(*ini.pUsageInformation());
    script.mSteps.push_back([&](TForm& yForm) {
        auto& box = static_cast<TqAboutBoxForm&>(yForm);
        EXPECT_EQ(box.Caption(), "About Quillmar Outline");
        EXPECT_EQ(box.qAboutBoxNameLabel->Caption(), "Quillmar Outline");
        // The clock stands still here, so the five actions follow each other with no gap at all,
        // which the sequence accepts.
        for (TAction* a : {box.qLock1Action, box.qLock2Action, box.qLock3Action, box.qLock4Action, box.qLock5Action})
            a->Execute();
        box.set_ModalResult(mrOk);
    });
    EXPECT_TRUE(mShowAboutBox(figures));
    script.mSteps.push_back([](TForm& yForm) { QTest::keyClick(yForm.Dialog(), Qt::Key_Escape); });
    // The second call opens a box that is locked again: the unlocking belongs to one box and isn't
    // carried to the next.
    EXPECT_FALSE(mShowAboutBox(figures));
}
