/*
 * Keeps the counts of days, activities, starts and time used. Each new activity is compared with
 * the previous one to decide what it adds, and the time is measured from a base that moves along
 * with every recorded activity.
 */
#include "startup/usage_statistics.h"

#include <algorithm>
#include <cmath>

namespace quill {

QString MilePostText(TMilePost yMilePost) {
    static const char* const kNames[] = {"start", "request", "donation"};
    return QString::fromLatin1(kNames[yMilePost]);
}

TUsageAndDonationCenter::TUsageAndDonationCenter() { mSetMilePost(mpStart); }

void TUsageAndDonationCenter::mSetMilePost(TMilePost yMilePost) {
    Fp_MilePost = yMilePost;
    Fp_DateOfLastMilePost = std::trunc(Now());
    Fp_DaysUsedAtLastMilePost = Fp_NumberOfDaysUsed;
}

void TUsageAndDonationCenter::set_p_DateOfLastActivity(TDateTime yMoment) {
    const TDateTime old = Fp_DateOfLastActivity;
    if (yMoment == old) return;
    // The whole part of a moment is its day, so 100.99 to 101.01 counts a day although under half
    // an hour passed; a gap of a week also adds just one.
    const bool newDay = old != 0 && std::trunc(old) < std::trunc(yMoment);
    const bool later = old != 0 && old < yMoment;
    Fp_DateOfLastActivity = yMoment;
    if (newDay) ++Fp_NumberOfDaysUsed;
    if (later) {
        // The limit at 0 keeps a clock that was set back from reducing the total.
        Fp_TotalAmountOfTimeUsed += std::max(0.0, yMoment - Fp_TimeOfOpenOrOfLastSave);
        ++Fp_NumberOfActivities;
    }
    Fp_TimeOfOpenOrOfLastSave = yMoment;
}

void TUsageAndDonationCenter::set_p_AppealsAreActive(bool y) {
    if (y && !Fp_AppealsAreActive) mSetMilePost(Fp_MilePost);
    Fp_AppealsAreActive = y;
}

void TUsageAndDonationCenter::mDoInitialProcessingAfterLoad(bool yAppealsAreActive,
                                                            const TUsageParameters&) {
    set_p_AppealsAreActive(yAppealsAreActive);
    const TDateTime now = Now();
    // Set before the activity is recorded, or the hours since the last run would be added as time
    // used; this way the difference is 0.
    Fp_TimeOfOpenOrOfLastSave = now;
    set_p_DateOfLastActivity(now);
    ++Fp_NumberOfTimesStarted;
}

bool TUsageAndDonationCenter::mMakeAnAppeal() {
    FpAppealIsDue = false;
    return false;
}

} // namespace quill
