/*
 * Shows the program's name, version and icon, and a panel of usage or donation figures that stays
 * hidden until five shortcuts are pressed in order and quickly enough. The shortcuts run actions
 * that step a counter, and mStepTheLock shows or hides the panel by it. The figures come through
 * an interface as one snapshot for each fill and become six lines of text. The source must be
 * assigned before a fill, which otherwise works from default figures. One replaceable clock serves
 * both the key timing and the elapsed times.
 */
#include "startup/about_box.h"

#include "platform/core/format.h"
#include "startup/program_look.h"
#include "startup/startup_texts.h"

#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <cmath>

namespace quill {

using namespace vcl;

namespace {

namespace st = texts::start;


std::function<TDateTime()> gClock;
TDateTime Clock() { return gClock ? gClock() : Now(); }

constexpr int kLockedHeight = 162;
constexpr int kUnlockedHeight = 327;
constexpr TDateTime kOneSecond = 1.0 / 86400;

QString DateText(TDateTime yValue) { return FormatDateTime(QStringLiteral("c"), yValue); }
QString DateTextWhenSet(TDateTime yValue) { return yValue > 0 ? DateText(yValue) : QString(); }

TLabel* PlaceLabel(TWinControl* yParent, TComponent* yOwner, int yLeft, int yTop, int yWidth = 300) {
    TLabel* label = Create<TLabel>(yOwner);
    label->set_Parent(yParent);
    label->set_AutoSize(false);
    label->SetBounds(yLeft, yTop, yWidth, 18);
    return label;
}

} // namespace

// The clock stays in place for later boxes too; passing an empty function brings Now back.
void TqAboutBoxForm::mSetClock(std::function<TDateTime()> yClock) { gClock = std::move(yClock); }

TUsageFigures TUsageFiguresFromSettings::mUsageFigures() const {
    TUsageFigures f;
    f.fDateFirstUsed = FUsage.pDateFirstUsed->pValue();
    f.fDateOfLastActivity = FUsage.pDateOfLastActivity->pValue();
    f.fTotalAmountOfTimeUsed = FUsage.pTotalAmountOfTimeUsed->pValue();
    f.fNumberOfTimesStarted = FUsage.pNumberOfTimesStarted->pValue();
    f.fNumberOfActivities = FUsage.pNumberOfActivities->pValue();
    f.fNumberOfDaysUsed = FUsage.pNumberOfDaysUsed->pValue();
    f.fDonationCount = FUsage.pdaDCount->pValue();
    f.fFirstDonation = FUsage.pdaID->pValue();
    f.fLastDonation = FUsage.pdaRD->pValue();
    f.fAppealsAreActive = false; // appeals are off in this build
    const int milePost = FUsage.pdaMP->pValue();
    // A stored value outside 0 to 2 counts as 0, because the number later picks a name from a
    // table.
    f.fMilePost = milePost >= 0 && milePost <= 2 ? milePost : 0;
    f.fMilePostDate = FUsage.pdaMD->pValue();
    const int atMilePost = FUsage.pdaDUam->pValue();
    // A negative value is replaced by the current total, so the days since the mile post come out
    // as 0.
    f.fDaysUsedAtMilePost = atMilePost < 0 ? f.fNumberOfDaysUsed : atMilePost;
    return f;
}

TUsageFigures TUsageFiguresFromCenter::mUsageFigures() const {
    TUsageFigures f;
    f.fDateFirstUsed = FCenter.p_DateFirstUsed();
    f.fDateOfLastActivity = FCenter.p_DateOfLastActivity();
    f.fTotalAmountOfTimeUsed = FCenter.p_TotalAmountOfTimeUsed();
    f.fNumberOfTimesStarted = FCenter.p_NumberOfTimesStarted();
    f.fNumberOfActivities = FCenter.p_NumberOfActivities();
    f.fNumberOfDaysUsed = FCenter.p_NumberOfDaysUsed();
    f.fDonationCount = FCenter.p_DonationCounter();
    f.fFirstDonation = FCenter.p_DateOfFirstDonation();
    f.fLastDonation = FCenter.p_DateOfLastDonation();
    f.fAppealsAreActive = FCenter.p_AppealsAreActive();
    f.fMilePost = int(FCenter.p_MilePost());
    f.fMilePostDate = FCenter.p_DateOfLastMilePost();
    f.fDaysUsedAtMilePost = FCenter.p_DaysUsedAtLastMilePost();
    return f;
}

TqAboutBoxForm::TqAboutBoxForm() {
    set_BorderStyle(TFormBorderStyle::bsDialog);
    set_CloseOnEscape(true);
    SetBounds(0, 0, 380, kLockedHeight);
    qAboutIconImage = PlaceLabel(this, this, 16, 16, 32);
    qAboutIconImage->set_Height(32);
    qAboutBoxNameLabel = PlaceLabel(this, this, 64, 16);
    qAboutBoxVersionLabel = PlaceLabel(this, this, 64, 44);
    qAboutBoxCopyrightLabel = PlaceLabel(this, this, 64, 66);
    qUsageStatisticsPanel = Create<TPanel>(this);
    qUsageStatisticsPanel->set_Parent(this);
    qUsageStatisticsPanel->SetBounds(12, 112, 356, 160);
    qUsageStatisticsLabel = PlaceLabel(qUsageStatisticsPanel, this, 12, 8);
    qUsageStatisticsLabel->set_FontColor(QColor(128, 0, 0));
    // Pointers to the members, since the loop assigns them. The order is that of the rows and has
    // to match mFillPanel, which fills by position.
    TLabel** lines[] = {&qFirstTimeUsedLabel,   &qLastSavedLabel,        &qNumberOfTimesStartedLabel,
                        &qActivityCountLabel, &qNumberOfDaysUsesLabel, &qTimeUsedLabel};
    for (int i = 0; i < 6; ++i) *lines[i] = PlaceLabel(qUsageStatisticsPanel, this, 12, 30 + 21 * i, 336);
    qAboutBoxOKButton = Create<TButton>(this);
    qAboutBoxOKButton->set_Parent(this);
    qAboutBoxOKButton->set_Caption(Text(st::kOK));
    qAboutBoxOKButton->set_Default(true);
    qAboutBoxOKButton->set_ModalResult(mrOk);

    qAboutDialogBoxActionList = Create<TActionList>(this);
    const struct {
        TAction** fAction;
        TNotifyEvent fExecute;
        const char* fKeys;
    } actions[] = {
        {&qLock1Action, Method<&TqAboutBoxForm::qLock1ActionExecute>(this), "Ctrl+Alt+Shift+Q"},
        {&qLock2Action, Method<&TqAboutBoxForm::qLock2ActionExecute>(this), "Ctrl+Alt+Shift+U"},
        {&qLock3Action, Method<&TqAboutBoxForm::qLock3ActionExecute>(this), "Ctrl+Alt+Shift+I"},
        {&qLock4Action, Method<&TqAboutBoxForm::qLock4ActionExecute>(this), "Ctrl+Alt+Shift+L"},
        {&qLock5Action, Method<&TqAboutBoxForm::qLock5ActionExecute>(this), "Ctrl+Alt+Shift+M"},
        {&qDonationStatusAction, Method<&TqAboutBoxForm::qDonationStatusActionExecute>(this), "Ctrl+Alt+Shift+D"},
    };
    for (const auto& a : actions) {
        *a.fAction = Create<TAction>(qAboutDialogBoxActionList);
        (*a.fAction)->set_OnExecute(a.fExecute);
        // The box sees these keys before any of its controls.
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(a.fKeys)), Dialog());
        // Copied so that the lambda holds the action itself; a refers to a local array that is
        // gone when the key is pressed.
        TAction* action = *a.fAction;
        QObject::connect(shortcut, &QShortcut::activated, Dialog(), [action] { action->Execute(); });
    }
    // FormCreate.
    FpHasBeenUnlocked = false;
    // Set opposite to the wanted state, so that mStepTheLock(0) gets past the early returns in it
    // and in SetpShowUsage and really sets the height, hides the panel and places the button.
    FpShowUsage = true;
    FpLock = -1;
    mStepTheLock(0);
}

// Moves to a step of the hidden sequence, or back to 0. mStepNext has already turned a step out of
// order into 0, so the timing is left to check here. Each gap has its own second: steps at 0.0,
// 0.8, 1.6, 2.4 and 3.2 s reach 5, while a gap of 1.2 s before step 3 drops the lock to 0.
void TqAboutBoxForm::mStepTheLock(int yStep) {
    const TDateTime now = Clock();
    // Comes before the next test, so that repeating step 1 restarts its second though the lock
    // does not change.
    if (yStep == 1) FpStart = now;
    if (yStep == FpLock) return;
    if (yStep >= 2 && yStep <= 5 && now - FpStart > kOneSecond) yStep = 0;
    FpLock = yStep;
    if (yStep >= 2 && yStep <= 4) FpStart = now;
    // After step 5, a further key of the sequence leads to 1 or 0 and so hides the panel again.
    SetpShowUsage(FpLock == 5);
}

void TqAboutBoxForm::SetpShowUsage(bool y) {
    if (y == FpShowUsage) return;
    FpShowUsage = y;
    // Hiding the panel does not clear this, so the box can still report the unlock after it is
    // closed.
    if (y) FpHasBeenUnlocked = true;
    const int height = y ? kUnlockedHeight : kLockedHeight;
    set_Height(height);
    if (Dialog()->isVisible()) Dialog()->setFixedSize(Width(), height); // a shown dialog keeps its size
    qUsageStatisticsPanel->set_Visible(y);
    // Keeps the button's top 42 above the bottom: at 120 when locked, where the hidden panel would
    // lie, and at 285 when unlocked, below the panel's end at 272.
    qAboutBoxOKButton->SetBounds(145, height - 42, 90, 28);
}

void TqAboutBoxForm::set_pShowDonationStats(bool y) {
    if (y == FpShowDonationStats) return;
    FpShowDonationStats = y;
    if (y) mFillDonationStats();
    else mFillUsageStats();
}

void TqAboutBoxForm::mFillPanel(const QString& yTitle, const QStringList& yLines) {
    qUsageStatisticsLabel->set_Caption(yTitle);
    TLabel* lines[] = {qFirstTimeUsedLabel,   qLastSavedLabel,        qNumberOfTimesStartedLabel,
                       qActivityCountLabel, qNumberOfDaysUsesLabel, qTimeUsedLabel};
    // value(i) gives an empty string past the end, so a shorter list clears the remaining rows.
    for (int i = 0; i < 6; ++i) lines[i]->set_Caption(yLines.value(i));
}

void TqAboutBoxForm::mFillUsageStats() {
    const TUsageFigures f = FpUsageAndDonationCenter ? FpUsageAndDonationCenter->mUsageFigures() : TUsageFigures{};
    // The time since the last activity is added to the stored total; a clock set back before that
    // activity counts as 0.
    const TDateTime sinceActivity = std::max(0.0, Clock() - f.fDateOfLastActivity);
    // Days become hours, then the fraction is carried down: 0.06265625 days are 1.50375 hours,
    // giving 1 hour; 0.50375 * 60 = 30.225 gives 30 minutes; 0.225 * 60 = 13.5 gives 13 seconds,
    // cut off and not rounded. Hours may exceed 24, as no days are split off.
    double x = (f.fTotalAmountOfTimeUsed + sinceActivity) * 24;
    const int hours = int(std::trunc(x));
    if (hours > 0) x -= hours;
    x *= 60;
    const int minutes = int(std::trunc(x));
    if (minutes > 0) x -= minutes;
    x *= 60;
    const int seconds = int(std::trunc(x));
    mFillPanel(Text(st::kUsageStatistics),
               {Format(Text(st::kFirstUsed), {DateText(f.fDateFirstUsed)}),
                Format(Text(st::kLastActivity), {DateText(f.fDateOfLastActivity)}),
                Format(Text(st::kStartupCount), {f.fNumberOfTimesStarted}),
                Format(Text(st::kActivityCount), {f.fNumberOfActivities}),
                Format(Text(st::kDaysUsed), {f.fNumberOfDaysUsed}),
                Format(Text(st::kTimeUsed), {hours, minutes, seconds})});
}

void TqAboutBoxForm::mFillDonationStats() {
    const TUsageFigures f = FpUsageAndDonationCenter ? FpUsageAndDonationCenter->mUsageFigures() : TUsageFigures{};
    const int milePost = f.fMilePost >= 0 && f.fMilePost <= 2 ? f.fMilePost : 0;
    // Counts midnights passed, not periods of 24 hours: from 100.9 to 101.1 it is 1, though a
    // fifth of a day went by.
    const int daysAgo = int(std::floor(Clock()) - std::floor(f.fMilePostDate));
    mFillPanel(Text(st::kDonationStatistics),
               {Format(Text(st::kDonationCount), {f.fDonationCount}),
                Format(Text(st::kFirstDonation), {DateTextWhenSet(f.fFirstDonation)}),
                Format(Text(st::kLastDonation), {DateTextWhenSet(f.fLastDonation)}),
                Format(Text(st::kMilePostStatus), {milePost, Text(st::gMilePostNames[milePost]),
                                                   f.fAppealsAreActive ? QString() : Text(st::kInactive)}),
                Format(Text(st::kMilePostDate), {DateTextWhenSet(f.fMilePostDate), daysAgo}),
                Format(Text(st::kDaysUsedAtMilePost),
                       {f.fDaysUsedAtMilePost, f.fNumberOfDaysUsed - f.fDaysUsedAtMilePost})});
}

bool mShowAboutBox(IUsageAndDonationCenter& yUsage) {
    TqAboutBoxForm box;
    box.set_Caption(Text(st::kAboutCaption));
    box.qAboutBoxNameLabel->set_Caption(Text(st::kProgramName));
    QFont bold = box.qAboutBoxNameLabel->Font();
    bold.setBold(true);
    box.qAboutBoxNameLabel->set_Font(bold);
    box.qAboutBoxNameLabel->set_FontColor(QColor(128, 0, 0));
    static_cast<QLabel*>(box.qAboutIconImage->Widget())->setPixmap(mApplicationIcon().pixmap(32, 32));
    box.qAboutBoxVersionLabel->set_Caption(mProgramVersionCaption());
    box.qAboutBoxCopyrightLabel->set_Caption(QStringLiteral(QUILL_MAKER_LINE));
    box.set_pUsageAndDonationCenter(&yUsage);
    // Needed because assigning the source fills nothing, and set_pShowDonationStats(false) would
    // return early, the flag being false from the start.
    box.mFillUsageStats();
    box.ShowModal();
    return box.pHasBeenUnlocked();
}

} // namespace quill
