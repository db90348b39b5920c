#pragma once
// The usage statistics of the running program and the carried state of the donation
// appeal. The main window's persistence object creates the centre from the settings'
// usage section when the window is first shown and copies it back before each settings
// write; the About box shows it. The appeal is switched off at every start.

#include "framework/objects/date_time.h"
#include "platform/core/object.h"

#include <QString>
#include <array>

namespace quill {

enum TMilePost { mpStart, mpAppeal, mpDonation };
// The milepost as the About box names it: "start", "request", "donation".
QString MilePostText(TMilePost yMilePost);

// The appeal's thresholds (eight integers); they count only while appeals are active.
using TUsageParameters = std::array<int, 8>;
inline constexpr TUsageParameters kUsageParameters{1, 1, 2, 2, 4, 4, 2, 2};

class TUsageAndDonationCenter : public TObject {
    QUILL_OBJECT(TUsageAndDonationCenter, TObject)
public:
    // All numbers 0, no dates, appeal off, milepost mpStart dated today.
    TUsageAndDonationCenter();

    TDateTime p_DateFirstUsed() const { return Fp_DateFirstUsed; }
    void set_p_DateFirstUsed(TDateTime y) { Fp_DateFirstUsed = y; }
    TDateTime p_DateOfLastActivity() const { return Fp_DateOfLastActivity; }
    // Records an activity at yMoment: a later moment adds the time since the open or the
    // previous activity and counts the activity, a later calendar day counts the day.
    void set_p_DateOfLastActivity(TDateTime yMoment);
    int p_NumberOfDaysUsed() const { return Fp_NumberOfDaysUsed; }
    void set_p_NumberOfDaysUsed(int y) { Fp_NumberOfDaysUsed = y; }
    int p_NumberOfActivities() const { return Fp_NumberOfActivities; }
    void set_p_NumberOfActivities(int y) { Fp_NumberOfActivities = y; }
    int p_NumberOfTimesStarted() const { return Fp_NumberOfTimesStarted; }
    void set_p_NumberOfTimesStarted(int y) { Fp_NumberOfTimesStarted = y; }
    TDateTime p_TotalAmountOfTimeUsed() const { return Fp_TotalAmountOfTimeUsed; }
    void set_p_TotalAmountOfTimeUsed(TDateTime y) { Fp_TotalAmountOfTimeUsed = y; }
    int p_DonationCounter() const { return Fp_DonationCounter; }
    void set_p_DonationCounter(int y) { Fp_DonationCounter = y; }
    TDateTime p_DateOfLastDonation() const { return Fp_DateOfLastDonation; }
    void set_p_DateOfLastDonation(TDateTime y) { Fp_DateOfLastDonation = y; }
    TDateTime p_DateOfFirstDonation() const { return Fp_DateOfFirstDonation; }
    void set_p_DateOfFirstDonation(TDateTime y) { Fp_DateOfFirstDonation = y; }
    TDateTime p_TimeOfOpenOrOfLastSave() const { return Fp_TimeOfOpenOrOfLastSave; }
    bool pJustWentToDonateWebsite() const { return FpJustWentToDonateWebsite; }
    // Stores the flag; with the appeal off nothing is asked.
    void set_pJustWentToDonateWebsite(bool y) { FpJustWentToDonateWebsite = y; }
    bool p_AppealsAreActive() const { return Fp_AppealsAreActive; }
    // Switching the appeal on sets the current milepost again, dated today.
    void set_p_AppealsAreActive(bool y);
    TMilePost p_MilePost() const { return Fp_MilePost; }
    void set_p_MilePost(TMilePost y) { Fp_MilePost = y; }
    TDateTime p_DateOfLastMilePost() const { return Fp_DateOfLastMilePost; }
    void set_p_DateOfLastMilePost(TDateTime y) { Fp_DateOfLastMilePost = y; }
    int p_DaysUsedAtLastMilePost() const { return Fp_DaysUsedAtLastMilePost; }
    void set_p_DaysUsedAtLastMilePost(int y) { Fp_DaysUsedAtLastMilePost = y; }

    // The start of a run, right after the stored values were loaded: the appeal flag, the
    // time of open, one activity now and one more start.
    void mDoInitialProcessingAfterLoad(bool yAppealsAreActive, const TUsageParameters& yUsageParameters);
    // Clears the appeal-due flag; no appeal is ever made, so the answer is false.
    bool mMakeAnAppeal();
    bool pAppealIsDue() const { return FpAppealIsDue; }

private:
    // The milepost yMilePost, dated today, at the current days used.
    void mSetMilePost(TMilePost yMilePost);

    TDateTime Fp_DateFirstUsed = 0;
    TDateTime Fp_DateOfLastActivity = 0;
    int Fp_NumberOfDaysUsed = 0;
    int Fp_NumberOfActivities = 0;
    int Fp_NumberOfTimesStarted = 0;
    TDateTime Fp_TotalAmountOfTimeUsed = 0;
    int Fp_DonationCounter = 0;
    TDateTime Fp_DateOfLastDonation = 0;
    TDateTime Fp_DateOfFirstDonation = 0;
    TDateTime Fp_TimeOfOpenOrOfLastSave = 0;
    bool FpJustWentToDonateWebsite = false;
    bool Fp_AppealsAreActive = false;
    TMilePost Fp_MilePost = mpStart;
    TDateTime Fp_DateOfLastMilePost = 0;
    int Fp_DaysUsedAtLastMilePost = 0;
    bool FpAppealIsDue = false;
};

} // namespace quill
