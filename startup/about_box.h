#pragma once
// The About box: name, version, copyright and icon, and a statistics panel that a hidden
// sequence of five actions shows; completing the sequence unlocks the main window's
// developer features for the rest of the run.

#include "framework/objects/date_time.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/dialog_controls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/std_controls.h"
#include "settings/settings_model.h"
#include "startup/usage_statistics.h"

#include <functional>

namespace quill {

// The values of the usage centre the box shows.
struct TUsageFigures {
    TDateTime fDateFirstUsed = 0;
    TDateTime fDateOfLastActivity = 0;
    TDateTime fTotalAmountOfTimeUsed = 0;
    int fNumberOfTimesStarted = 0;
    int fNumberOfActivities = 0;
    int fNumberOfDaysUsed = 0;
    int fDonationCount = 0;
    TDateTime fFirstDonation = 0;
    TDateTime fLastDonation = 0;
    bool fAppealsAreActive = false;
    int fMilePost = 0;
    TDateTime fMilePostDate = 0;
    int fDaysUsedAtMilePost = 0;
};

// Where the box takes them from: the usage centre of the running program, or, before it
// exists, the settings' usage section (read as the centre would).
class IUsageAndDonationCenter {
public:
    virtual ~IUsageAndDonationCenter() = default;
    virtual TUsageFigures mUsageFigures() const = 0;
};

class TUsageFiguresFromSettings : public IUsageAndDonationCenter {
public:
    explicit TUsageFiguresFromSettings(const TKTreeIni::TUsageInformation& yUsage) : FUsage(yUsage) {}
    TUsageFigures mUsageFigures() const override;

private:
    const TKTreeIni::TUsageInformation& FUsage;
};

class TUsageFiguresFromCenter : public IUsageAndDonationCenter {
public:
    explicit TUsageFiguresFromCenter(const TUsageAndDonationCenter& yCenter) : FCenter(yCenter) {}
    TUsageFigures mUsageFigures() const override;

private:
    const TUsageAndDonationCenter& FCenter;
};

class TqAboutBoxForm : public vcl::TForm {
    QUILL_OBJECT(TqAboutBoxForm, vcl::TForm)
public:
    // FormCreate: locked, the panel hidden, 162 high.
    TqAboutBoxForm();

    IUsageAndDonationCenter* pUsageAndDonationCenter() const { return FpUsageAndDonationCenter; }
    void set_pUsageAndDonationCenter(IUsageAndDonationCenter* y) { FpUsageAndDonationCenter = y; }
    bool pHasBeenUnlocked() const { return FpHasBeenUnlocked; }
    bool pShowDonationStats() const { return FpShowDonationStats; }
    void set_pShowDonationStats(bool y);
    bool pShowUsage() const { return FpShowUsage; }
    void SetpShowUsage(bool y);
    int pLock() const { return FpLock; }

    void mStepTheLock(int yStep);
    void mFillUsageStats();
    void mFillDonationStats();
    void qLock1ActionExecute(TObject* xSender) { mStepTheLock(1); }
    void qLock2ActionExecute(TObject* xSender) { mStepNext(2); }
    void qLock3ActionExecute(TObject* xSender) { mStepNext(3); }
    void qLock4ActionExecute(TObject* xSender) { mStepNext(4); }
    void qLock5ActionExecute(TObject* xSender) { mStepNext(5); }
    void qDonationStatusActionExecute(TObject* xSender) { set_pShowDonationStats(!FpShowDonationStats); }

    // The clock of the hidden sequence and of the statistics; tests put their own in place.
    static void mSetClock(std::function<TDateTime()> yClock);

    vcl::TLabel* qAboutIconImage;
    vcl::TLabel* qAboutBoxNameLabel;
    vcl::TLabel* qAboutBoxVersionLabel;
    vcl::TLabel* qAboutBoxCopyrightLabel;
    vcl::TButton* qAboutBoxOKButton;
    vcl::TPanel* qUsageStatisticsPanel;
    vcl::TLabel* qUsageStatisticsLabel;
    vcl::TLabel* qFirstTimeUsedLabel;
    vcl::TLabel* qLastSavedLabel;
    vcl::TLabel* qNumberOfTimesStartedLabel;
    vcl::TLabel* qActivityCountLabel;
    vcl::TLabel* qNumberOfDaysUsesLabel;
    vcl::TLabel* qTimeUsedLabel;
    vcl::TActionList* qAboutDialogBoxActionList;
    vcl::TAction* qLock1Action;
    vcl::TAction* qLock2Action;
    vcl::TAction* qLock3Action;
    vcl::TAction* qLock4Action;
    vcl::TAction* qLock5Action;
    vcl::TAction* qDonationStatusAction;

private:
    void mStepNext(int yStep) { mStepTheLock(FpLock == yStep - 1 ? yStep : 0); }
    void mFillPanel(const QString& yTitle, const QStringList& yLines);

    bool FpShowUsage = true;
    int FpLock = -1;
    TDateTime FpStart = 0;
    bool FpShowDonationStats = false;
    bool FpHasBeenUnlocked = false;
    IUsageAndDonationCenter* FpUsageAndDonationCenter = nullptr;
};

// Help > About: the box filled, shown modally and released; true when its hidden
// sequence was completed (the main window then sets its developer flag).
bool mShowAboutBox(IUsageAndDonationCenter& yUsage);

} // namespace quill
