/*
 * Checks how starts, saves, days and time are counted, using a clock that stands still until a
 * test moves it. A run is played as a start followed by saves, and the next run as a new centre
 * that takes over the stored values. The counting hangs on setting the date of last activity, so
 * the moment must be set before each of these calls. The last test takes the same values through
 * the settings section, both ways.
 */
#include "startup/usage_statistics.h"

#include "settings/settings_model.h"
#include "startup/usage_settings.h"
#include "tests/support/manager_fixture.h"

#include <gtest/gtest.h>

using namespace quill;

namespace {

// Moments are counted in days, so half an hour is 30 / 1440, about 0.0208. Sums of such fractions
// are compared with a tolerance.
constexpr double kMinute = 1.0 / (24 * 60);
constexpr TDateTime kDay = 47000; // some day in 2028, at midnight

// A clock the test moves by hand.
class UsageTest : public quill::testing::ManagerFixture {
protected:
    // The source reads FNow afresh at each call, so moving the clock takes effect at once.
    UsageTest() { SetNowSource([this] { return FNow; }); }
    // The source holds a pointer to this object and must be gone before the object is.
    ~UsageTest() override { SetNowSource({}); }
    void At(TDateTime y) { FNow = y; }
    // Time(1, 9, 0) is 47001 + 540 / 1440 = 47001.375. A negative day lies before kDay: Time(-1,
    // 12, 0) is 46999.5.
    static TDateTime Time(int yDay, int yHour, int yMinute) {
        return kDay + yDay + (yHour * 60 + yMinute) * kMinute;
    }

    // The values a new settings object holds for the section, created at yCreated.
    static void FirstRunDefaults(TUsageAndDonationCenter& y, TDateTime yCreated) {
        y.set_p_DateFirstUsed(yCreated);
        y.set_p_DateOfLastActivity(yCreated);
        y.set_p_NumberOfDaysUsed(1);
    }
    // A run's start: the stored values, then the start's own processing at yStart.
    void Start(TUsageAndDonationCenter& y, TDateTime yStart) {
        At(yStart);
        y.mDoInitialProcessingAfterLoad(false, kUsageParameters);
    }
    // What a settings save records.
    void Save(TUsageAndDonationCenter& y, TDateTime yMoment) {
        At(yMoment);
        // This setter does more than store: it also counts an activity and adds the time since the
        // previous moment.
        y.set_p_DateOfLastActivity(Now());
    }
    // The next run starts from what the previous one would have stored.
    static void CarryOver(const TUsageAndDonationCenter& yFrom, TUsageAndDonationCenter& yTo) {
        yTo.set_p_DateFirstUsed(yFrom.p_DateFirstUsed());
        yTo.set_p_DateOfLastActivity(yFrom.p_DateOfLastActivity());
        yTo.set_p_TotalAmountOfTimeUsed(yFrom.p_TotalAmountOfTimeUsed());
        yTo.set_p_NumberOfTimesStarted(yFrom.p_NumberOfTimesStarted());
        yTo.set_p_NumberOfActivities(yFrom.p_NumberOfActivities());
        yTo.set_p_NumberOfDaysUsed(yFrom.p_NumberOfDaysUsed());
    }

    TDateTime FNow = kDay;
};

} // namespace

TEST_F(UsageTest, ANewCentreHasNothingCountedAndTheStartMilepostDatedToday) {
    // The clock is set before the centre is built, because the constructor dates the milepost from
    // it. The time of day is dropped: 15:45 becomes midnight.
    At(Time(0, 15, 45));
    TUsageAndDonationCenter center;
    EXPECT_EQ(center.p_NumberOfDaysUsed(), 0);
    EXPECT_EQ(center.p_NumberOfActivities(), 0);
    EXPECT_EQ(center.p_NumberOfTimesStarted(), 0);
    EXPECT_EQ(center.p_DateOfLastActivity(), 0);
    EXPECT_FALSE(center.p_AppealsAreActive());
    EXPECT_EQ(center.p_MilePost(), mpStart);
    EXPECT_EQ(center.p_DateOfLastMilePost(), kDay);
    EXPECT_EQ(center.p_DaysUsedAtLastMilePost(), 0);
}

TEST_F(UsageTest, AFirstRunOfHalfAnHourCountsOneStartTwoActivitiesAndOneDay) {
    TUsageAndDonationCenter center;
    FirstRunDefaults(center, Time(0, 9, 59));
    Start(center, Time(0, 10, 0));
    Save(center, Time(0, 10, 30));
    EXPECT_EQ(center.p_NumberOfTimesStarted(), 1);
    // One activity for the start and one for the save.
    EXPECT_EQ(center.p_NumberOfActivities(), 2);
    EXPECT_EQ(center.p_NumberOfDaysUsed(), 1);
    // Time runs from the start at 10:00; the minute since the settings were created at 9:59 is not
    // included.
    EXPECT_NEAR(center.p_TotalAmountOfTimeUsed(), 30 * kMinute, 1e-9);

    TUsageAndDonationCenter nextDay;
    CarryOver(center, nextDay);
    Start(nextDay, Time(1, 9, 0));
    // The start falls on a later date than the last activity, so it adds a day, along with one
    // start and one activity.
    EXPECT_EQ(nextDay.p_NumberOfDaysUsed(), 2);
    EXPECT_EQ(nextDay.p_NumberOfTimesStarted(), 2);
    EXPECT_EQ(nextDay.p_NumberOfActivities(), 3);
    EXPECT_NEAR(nextDay.p_TotalAmountOfTimeUsed(), 30 * kMinute, 1e-9) << "the night between runs is not time used";
}

TEST_F(UsageTest, SavesDuringARunSplitTheTimeWithoutChangingTheTotal) {
    // Both centres read the same clock. The three saves add 10, 15 and 35 minutes, the single one
    // adds 60, and the two extra saves account for the two extra activities.
    TUsageAndDonationCenter once, thrice;
    for (auto* center : {&once, &thrice}) {
        FirstRunDefaults(*center, Time(0, 7, 0));
        Start(*center, Time(0, 8, 0));
    }
    Save(thrice, Time(0, 8, 10));
    Save(thrice, Time(0, 8, 25));
    Save(thrice, Time(0, 9, 0));
    Save(once, Time(0, 9, 0));
    EXPECT_NEAR(thrice.p_TotalAmountOfTimeUsed(), once.p_TotalAmountOfTimeUsed(), 1e-9);
    EXPECT_NEAR(once.p_TotalAmountOfTimeUsed(), 60 * kMinute, 1e-9);
    EXPECT_EQ(thrice.p_NumberOfActivities(), once.p_NumberOfActivities() + 2);
}

TEST_F(UsageTest, AClockSetBackStoresTheMomentButCountsNothing) {
    TUsageAndDonationCenter center;
    FirstRunDefaults(center, Time(0, 11, 0));
    Start(center, Time(0, 12, 0));
    // Taken after the start, which counts an activity itself, so that only the save with the
    // earlier clock is measured.
    const int activities = center.p_NumberOfActivities();
    const TDateTime used = center.p_TotalAmountOfTimeUsed();
    Save(center, Time(-1, 12, 0));
    // The earlier moment is kept all the same, so it becomes the one the next save is measured
    // against.
    EXPECT_EQ(center.p_DateOfLastActivity(), Time(-1, 12, 0));
    EXPECT_EQ(center.p_NumberOfActivities(), activities);
    EXPECT_EQ(center.p_TotalAmountOfTimeUsed(), used);
    EXPECT_EQ(center.p_NumberOfDaysUsed(), 1);

    Save(center, Time(-1, 12, 0)); // the same moment again: nothing at all
    EXPECT_EQ(center.p_NumberOfActivities(), activities);
}

TEST_F(UsageTest, TheAppealIsSwitchedOffAtTheStartAndNeverMade) {
    TUsageAndDonationCenter center;
    // Set before the appeal is switched on, because switching it on copies the days used to the
    // milepost.
    center.set_p_NumberOfDaysUsed(5);
    At(Time(3, 10, 0));
    center.set_p_AppealsAreActive(true);
    EXPECT_EQ(center.p_DateOfLastMilePost(), kDay + 3) << "switching it on sets the milepost again";
    EXPECT_EQ(center.p_DaysUsedAtLastMilePost(), 5);

    // A day later, so a milepost that was set again here would show as kDay + 4.
    Start(center, Time(4, 10, 0));
    EXPECT_FALSE(center.p_AppealsAreActive());
    EXPECT_EQ(center.p_DateOfLastMilePost(), kDay + 3) << "switching it off leaves the milepost";
    EXPECT_FALSE(center.mMakeAnAppeal());
    EXPECT_FALSE(center.pAppealIsDue());
    // The flag can still be set and read back while no appeal is active.
    center.set_pJustWentToDonateWebsite(true);
    EXPECT_TRUE(center.pJustWentToDonateWebsite());
    EXPECT_EQ(MilePostText(mpAppeal), "request");
}

TEST_F(UsageTest, TheSettingsSectionCarriesTheCentreFromRunToRun) {
    TKTreeIni ini;
    auto& u = *ini.pUsageInformation();
    u.pDateFirstUsed->set_pValue(Time(-10, 9, 0));
    // The last activity was the evening before, so loading at 10:00 on day 0 raises the days from
    // 5 to 6 and the starts from 7 to 8.
    u.pDateOfLastActivity->set_pValue(Time(-1, 18, 0));
    u.pNumberOfTimesStarted->set_pValue(7);
    u.pNumberOfActivities->set_pValue(40);
    u.pNumberOfDaysUsed->set_pValue(5);
    u.pTotalAmountOfTimeUsed->set_pValue(0.5);
    u.pdaDCount->set_pValue(2);
    u.pdaID->set_pValue(Time(-9, 0, 0));
    u.pdaRD->set_pValue(Time(-3, 0, 0));
    u.pdaMD->set_pValue(Time(-4, 0, 0));
    // An unknown milepost such as 3 is read as the start one. A negative day count is replaced by
    // the days used as stored, 5, and not by the 6 that the load arrives at.
    const struct {
        int storedMilePost, storedDaysAtMilePost;
        TMilePost milePost;
        int daysAtMilePost;
    } cases[] = {{2, 3, mpDonation, 3}, {3, 3, mpStart, 3}, {-1, -1, mpStart, 5}};
    for (const auto& c : cases) {
        u.pdaMP->set_pValue(c.storedMilePost);
        u.pdaDUam->set_pValue(c.storedDaysAtMilePost);
        At(Time(0, 10, 0));
        const auto center = LoadUsageAndDonationCenter(u);
        EXPECT_EQ(center->p_MilePost(), c.milePost) << c.storedMilePost;
        EXPECT_EQ(center->p_DaysUsedAtLastMilePost(), c.daysAtMilePost) << c.storedDaysAtMilePost;
        // It is 8 in every case, because loading leaves the settings as they are; only saving
        // writes them.
        EXPECT_EQ(center->p_NumberOfTimesStarted(), 8);
        EXPECT_EQ(center->p_NumberOfDaysUsed(), 6) << "a new day";
        EXPECT_EQ(center->p_DateOfFirstDonation(), Time(-9, 0, 0));
        EXPECT_EQ(center->p_DateOfLastMilePost(), Time(-4, 0, 0));
        EXPECT_FALSE(center->p_AppealsAreActive());
    }

    u.pdaMP->set_pValue(1);
    At(Time(0, 10, 0));
    const auto center = LoadUsageAndDonationCenter(u);
    // Changed on purpose, so that a save which wrote this date back would be noticed at the end.
    center->set_p_DateFirstUsed(Time(0, 0, 0));
    // The clock moves before the save: the half hour since the load is what gets added to the
    // stored 0.5 days.
    At(Time(0, 10, 30));
    SaveUsageAndDonationCenter(*center, u);
    EXPECT_EQ(u.pDateOfLastActivity->pValue(), Time(0, 10, 30));
    EXPECT_NEAR(u.pTotalAmountOfTimeUsed->pValue(), 0.5 + 30 * kMinute, 1e-9);
    EXPECT_EQ(u.pNumberOfTimesStarted->pValue(), 8);
    EXPECT_EQ(u.pdaMP->pValue(), 1);
    EXPECT_EQ(u.pdaDCount->pValue(), 2);
    EXPECT_EQ(u.pdaRD->pValue(), Time(-3, 0, 0));
    EXPECT_EQ(u.pDateFirstUsed->pValue(), Time(-10, 9, 0)) << "never written back";
}
