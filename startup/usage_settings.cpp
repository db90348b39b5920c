/*
 * Copies the usage figures between the settings' usage section and a TUsageAndDonationCenter.
 * Loading fills a new centre and then counts the start of this run; saving records an activity
 * first, so the stored figures include the time up to that moment. The order of calls matters,
 * because some setters change other fields too.
 */
#include "startup/usage_settings.h"

#include "framework/helpers/class_methods.h"
#include "startup/usage_statistics.h"

namespace quill {

std::unique_ptr<TUsageAndDonationCenter> LoadUsageAndDonationCenter(const TKTreeIni::TUsageInformation& yStored) {
    auto center = std::make_unique<TUsageAndDonationCenter>();
    center->set_p_DateFirstUsed(yStored.pDateFirstUsed->pValue());
    // The new centre has no earlier activity (0), so the setter takes the date without counting a
    // day, an activity or time.
    center->set_p_DateOfLastActivity(yStored.pDateOfLastActivity->pValue());
    center->set_p_TotalAmountOfTimeUsed(yStored.pTotalAmountOfTimeUsed->pValue());
    center->set_p_NumberOfTimesStarted(yStored.pNumberOfTimesStarted->pValue());
    center->set_p_NumberOfActivities(yStored.pNumberOfActivities->pValue());
    center->set_p_NumberOfDaysUsed(yStored.pNumberOfDaysUsed->pValue());
    center->set_p_DonationCounter(yStored.pdaDCount->pValue());
    center->set_p_DateOfFirstDonation(yStored.pdaID->pValue());
    center->set_p_DateOfLastDonation(yStored.pdaRD->pValue());
    // Switching the flag on dates the mile post today, so the stored mile post values have to
    // follow and replace that.
    center->set_p_AppealsAreActive(yStored.pdaActive->pValue());
    // Limited before the cast, since MilePostText uses the value as an array index: a stored 7
    // becomes mpStart.
    center->set_p_MilePost(TMilePost(TKQClassMethods::mKeepWithinLimitsDefault(yStored.pdaMP->pValue(), mpStart,
                                                                              mpDonation, mpStart)));
    center->set_p_DateOfLastMilePost(yStored.pdaMD->pValue());
    const int daysAtMilePost = yStored.pdaDUam->pValue();
    // Needs the days used set above: a stored -1 with 40 days used gives 40.
    center->set_p_DaysUsedAtLastMilePost(daysAtMilePost < 0 ? center->p_NumberOfDaysUsed() : daysAtMilePost);
    // Has to come last, as it counts on top of the loaded figures: with the last activity
    // yesterday, 12 days used become 13.
    center->mDoInitialProcessingAfterLoad(false, kUsageParameters);
    return center;
}

void SaveUsageAndDonationCenter(TUsageAndDonationCenter& yCenter, TKTreeIni::TUsageInformation& wStored) {
    yCenter.set_p_DateOfLastActivity(Now());
    wStored.pDateOfLastActivity->set_pValue(yCenter.p_DateOfLastActivity());
    wStored.pTotalAmountOfTimeUsed->set_pValue(yCenter.p_TotalAmountOfTimeUsed());
    wStored.pNumberOfTimesStarted->set_pValue(yCenter.p_NumberOfTimesStarted());
    wStored.pNumberOfActivities->set_pValue(yCenter.p_NumberOfActivities());
    wStored.pNumberOfDaysUsed->set_pValue(yCenter.p_NumberOfDaysUsed());
    wStored.pdaDCount->set_pValue(yCenter.p_DonationCounter());
    wStored.pdaID->set_pValue(yCenter.p_DateOfFirstDonation());
    wStored.pdaRD->set_pValue(yCenter.p_DateOfLastDonation());
    wStored.pdaActive->set_pValue(yCenter.p_AppealsAreActive());
    wStored.pdaMP->set_pValue(int(yCenter.p_MilePost()));
    wStored.pdaMD->set_pValue(yCenter.p_DateOfLastMilePost());
    wStored.pdaDUam->set_pValue(yCenter.p_DaysUsedAtLastMilePost());
}

} // namespace quill
