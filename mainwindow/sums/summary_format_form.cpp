/*
 * Runs the dialog that builds or edits a sum token inside a key's key words. The caller fills in
 * the title, the sum and the key words; the token found there is taken apart into fields, which
 * the controls show. A change in a control goes through mControlChanged to a field setter, and a
 * setter that sees a new value redraws the controls and the example texts. The examples also build
 * the record from which mNewKey writes the token back between the untouched parts of the key
 * words. The caller reads mNewKey once the dialog has closed with OK.
 */
#include "mainwindow/sums/summary_format_form.h"

#include "mainwindow/sums/summary_format_texts.h"
#include "platform/core/format.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/dialog_controls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/std_controls.h"
#include "settings/ui/dialog_layout.h"

#include <cmath>

namespace quill {

using namespace vcl;

namespace {


// Entry i belongs to radio button i: mShowFields and mControlChanged both pair these tables with
// the button arrays by index. A reordering must also reorder the control names and the caption
// texts in mBuildControls.
constexpr TNodeSumFormat kNumberFormats[] = {nsFixed, nsGeneral, nsNumber, nsScientific, nsCurrency};
constexpr TNodeSumFormat kTimeFormats[] = {nsHours, nsHoursAndMinutes, nsHoursMinutesSeconds};

// A quote, or a final backslash, would end the quoted text of the token early.
bool TokenCanCarry(const QString& yText) { return !yText.contains(u'"') && !yText.endsWith(u'\\'); }

TRadioButton* PlaceRadio(TForm* yForm, TWinControl* yParent, const char* yName, QRect yBounds, const char* yCaption) {
    auto* button = Place<TRadioButton>(yForm, yParent, yName, yBounds);
    button->set_Caption(Text(yCaption));
    return button;
}

// The caption may be left out for labels whose text mShowFields or mRefreshTheExamples fills in
// later.
TLabel* PlaceLabel(TForm* yForm, TWinControl* yParent, const char* yName, QRect yBounds, const QString& yCaption = {}) {
    TLabel* label = PlaceFixedLabel(yForm, yParent, yName, yBounds);
    label->set_Caption(yCaption);
    return label;
}

} // namespace

TqSummaryFormatForm::TqSummaryFormatForm() {
    set_Name(QStringLiteral("qSummaryFormatForm"));
    set_Caption(Text(texts::kSummaryFormatCaption));
    set_BorderStyle(TFormBorderStyle::bsDialog);
    // The controls must exist before the first setter below, because a setter that changes its
    // field writes to them at once through mShowFields.
    mBuildControls();
    set_OnCloseQuery(Method<&TqSummaryFormatForm::FormCloseQuery>(this));
    set_CloseOnEscape(true);
    // These starting values stay in force when the key words hold no token, so a token built from
    // nothing begins with braces around the value.
    set_pPrefix(QStringLiteral("{"));
    set_pSuffix(QStringLiteral("}"));
    // Both styles get a format up front, so a switch between numbers and time finds a radio button
    // to check and a format for the examples.
    set_pNumberNSF(nsFixed);
    set_pTimeNSF(nsHoursAndMinutes);
    set_pSumFormatType(sfNone);
}

// The children go in the destructor's body, while the fields and control pointers of this class
// still exist; by the time a base destructor runs they are gone.
TqSummaryFormatForm::~TqSummaryFormatForm() { mDestroyChildren(); }

void TqSummaryFormatForm::mBuildControls() {
    SetBounds(0, 0, 560, 470);
    // One handler serves all the input controls and tells them apart by its Sender.
    const TNotifyEvent changed = Method<&TqSummaryFormatForm::mControlChanged>(this);
    auto* style = Place<TGroupBox>(this, this, "qSumStyleGroupBox", QRect(8, 8, 544, 52));
    style->set_Caption(Text(texts::kSummaryValueFormat));
    qSumStyleNumberRadioButton = PlaceRadio(this, style, "qSumStyleNumberRadioButton", QRect(12, 22, 150, 22), texts::kStyleNumbers);
    qSumStyleTimeRadioButton = PlaceRadio(this, style, "qSumStyleTimeRadioButton", QRect(180, 22, 150, 22), texts::kStyleTime);
    qSumStyleNoneRadioButton = PlaceRadio(this, style, "qSumStyleNoneRadioButton", QRect(348, 22, 180, 22), texts::kStyleNone);

    qDetailsPanel = Place<TPanel>(this, this, "qDetailsPanel", QRect(8, 66, 544, 350));
    PlaceLabel(this, qDetailsPanel, "qPrefixLabel", QRect(4, 4, 60, 22), Text(texts::kPrefixLabel));
    qPrefixEdit = Place<TEdit>(this, qDetailsPanel, "qPrefixEdit", QRect(68, 4, 180, 22));
    PlaceLabel(this, qDetailsPanel, "qSuffixLabel", QRect(276, 4, 60, 22), Text(texts::kSuffix));
    qSuffixEdit = Place<TEdit>(this, qDetailsPanel, "qSuffixEdit", QRect(340, 4, 180, 22));
    PlaceLabel(this, qDetailsPanel, "qMinimumWidthLabel", QRect(4, 34, 170, 22), Text(texts::kMinimumWidth));
    qSFBMinimumWidthTrackBar = Place<TTrackBar>(this, qDetailsPanel, "qSFBMinimumWidthTrackBar", QRect(180, 34, 300, 24));
    qSFBMinimumWidthTrackBar->set_Max(30);
    qMinimumWidthValueLabel = PlaceLabel(this, qDetailsPanel, "qMinimumWidthValueLabel", QRect(488, 34, 40, 22));
    PlaceLabel(this, qDetailsPanel, "qDecimalsLabel", QRect(4, 64, 170, 22), Text(texts::kDecimalPlaces));
    qDecimalsTrackBar = Place<TTrackBar>(this, qDetailsPanel, "qDecimalsTrackBar", QRect(180, 64, 300, 24));
    qDecimalsTrackBar->set_Max(12);
    qDecimalsValueLabel = PlaceLabel(this, qDetailsPanel, "qDecimalsValueLabel", QRect(488, 64, 40, 22));
    qIncludeParentValuesInSumCheckBox =
        Place<TCheckBox>(this, qDetailsPanel, "qIncludeParentValuesInSumCheckBox", QRect(4, 94, 300, 22));
    qIncludeParentValuesInSumCheckBox->set_Caption(Text(texts::kIncludeParentValues));

    // This box and the time box below share one rectangle. mShowFields makes at most one of them
    // visible, according to the style.
    qNumbersGroupBox = Place<TGroupBox>(this, qDetailsPanel, "qNumbersGroupBox", QRect(4, 122, 536, 52));
    qNumbersGroupBox->set_Caption(Text(texts::kForNumbers));
    const char* numberNames[] = {"qNFixedRadioButton", "qNGeneralRadioButton", "qNNumberRadioButton",
                                 "qNScientificRadioButton", "qNCurrencyRadioButton"};
    // The last button starts at 8 + 4 * 104 = 424 and ends at 524, inside the box's width of 536.
    for (int i = 0; i < 5; ++i)
        qNumberRadioButtons[i] =
            PlaceRadio(this, qNumbersGroupBox, numberNames[i], QRect(8 + i * 104, 22, 100, 22), texts::kNumberStyles[i]);
    qTimeGroupBox = Place<TGroupBox>(this, qDetailsPanel, "qTimeGroupBox", QRect(4, 122, 536, 52));
    qTimeGroupBox->set_Caption(Text(texts::kForTime));
    const char* timeNames[] = {"qTHoursRadioButton", "qTMinutesRadioButton", "qTSecondsRadioButton"};
    const int timeLefts[] = {8, 140, 320}, timeWidths[] = {120, 170, 210}; // the longest caption last
    for (int i = 0; i < 3; ++i)
        qTimeRadioButtons[i] = PlaceRadio(this, qTimeGroupBox, timeNames[i], QRect(timeLefts[i], 22, timeWidths[i], 22),
                                          texts::kTimeStyles[i]);

    PlaceLabel(this, qDetailsPanel, "qInternalValueLabel", QRect(4, 184, 150, 22), Text(texts::kInternalValue));
    PlaceLabel(this, qDetailsPanel, "qDisplayedValueLabel", QRect(160, 184, 370, 22), Text(texts::kDisplayedValue));
    qCurrentNodeValueLabel = PlaceLabel(this, qDetailsPanel, "qCurrentNodeValueLabel", QRect(4, 210, 150, 22));
    qExampleALabel = PlaceLabel(this, qDetailsPanel, "qExampleALabel", QRect(160, 210, 370, 22));
    const char* valueNames[] = {"qValueALabel", "qValueBLabel", "qValueCLabel", "qValueDLabel"};
    const char* formatNames[] = {"qValueAFormatLabel", "qValueBFormatLabel", "qValueCFormatLabel", "qValueDFormatLabel"};
    // Rows are 26 apart: the fourth starts at 236 + 3 * 26 = 314 and ends at 336, within the
    // panel's height of 350.
    for (int i = 0; i < 4; ++i) {
        qValueLabels[i] = PlaceLabel(this, qDetailsPanel, valueNames[i], QRect(4, 236 + i * 26, 150, 22));
        qValueFormatLabels[i] = PlaceLabel(this, qDetailsPanel, formatNames[i], QRect(160, 236 + i * 26, 370, 22));
    }
    qSummaryFormatBuilderOKButton =
        PlaceButton(this, "qSummaryFormatBuilderOKButton", QRect(235, 428, 90, 30), "OK", mrOk);
    qSummaryFormatBuilderOKButton->set_Default(true);

    // The handlers are attached last, so nothing set on the controls while they are being built
    // can reach mControlChanged.
    for (TRadioButton* button : {qSumStyleNumberRadioButton, qSumStyleTimeRadioButton, qSumStyleNoneRadioButton})
        button->set_OnClick(changed);
    for (TRadioButton* button : qNumberRadioButtons) button->set_OnClick(changed);
    for (TRadioButton* button : qTimeRadioButtons) button->set_OnClick(changed);
    qIncludeParentValuesInSumCheckBox->set_OnClick(changed);
    qPrefixEdit->set_OnChange(changed);
    qSuffixEdit->set_OnChange(changed);
    qSFBMinimumWidthTrackBar->set_OnChange(changed);
    qDecimalsTrackBar->set_OnChange(changed);
}

// Common path of the plain setters. The early return for an equal value saves a redraw, and the
// refresh keeps FpSumFormatRecord in step with the fields, which mNewKey relies on. A field
// changed without this path must be followed by the same two calls.
template <class T, class V> void TqSummaryFormatForm::mSet(T& vField, const V& yValue) {
    if (vField == yValue) return;
    vField = yValue;
    mShowFields();
    mRefreshTheExamples();
}

void TqSummaryFormatForm::set_pSumValue(double y) { mSet(FpSumValue, y); }
void TqSummaryFormatForm::set_pNodeTitle(const QString& y) { mSet(FpNodeTitle, y); }
void TqSummaryFormatForm::set_pSumFormatType(TSumFormatType y) { mSet(FpSumFormatType, y); }
void TqSummaryFormatForm::set_pNumberNSF(TNodeSumFormat y) { mSet(FpNumberNSF, y); }
void TqSummaryFormatForm::set_pTimeNSF(TNodeSumFormat y) { mSet(FpTimeNSF, y); }
void TqSummaryFormatForm::set_pPrefix(const QString& y) { mSet(FpPrefix, y); }
void TqSummaryFormatForm::set_pSuffix(const QString& y) { mSet(FpSuffix, y); }
void TqSummaryFormatForm::set_pMinimumWidth(int y) { mSet(FpMinimumWidth, y); }
void TqSummaryFormatForm::set_pDecimalPlaces(int y) { mSet(FpDecimalPlaces, y); }
void TqSummaryFormatForm::set_pSumPlus(bool y) { mSet(FpSumPlus, y); }

// Splits the key words into the token's place and its settings. Without a token the settings keep
// their present values and only the place is cleared.
void TqSummaryFormatForm::set_pKeyValue(const QString& y) {
    if (FpKeyValue == y) return;
    FpKeyValue = y;
    FpMatchIndex = -1;
    FpMatchLength = 0;
    if (const std::optional<TSumFormatMatch> match = TFG::mGetFormatMatch(y)) {
        // The position is counted from 1 in the untrimmed text, so the characters trimmed off the
        // start are added back. In "12 [sum:%.2f]" the match starts at offset 3, which gives index
        // 4 and length 10.
        FpMatchIndex = int(match->fLead + match->fMatch.Start() + 1);
        FpMatchLength = int(match->fMatch.Length());
        const TSumFormatRecord record = TFG::mParseTheFormat(*match);
        // The style is set after the other fields: on a form still at sfNone the examples are then
        // first built from a complete set of values, not from a mix of old and new.
        set_pPrefix(record.rPrefix);
        set_pSuffix(record.rSuffix);
        set_pMinimumWidth(record.rMinimumWidth);
        set_pDecimalPlaces(record.rDecimalPlaces);
        set_pSumPlus(record.rIncludeParentValues);
        const TNodeSumFormat format = record.rNodeSumFormat;
        // A token whose format is unknown counts as no sum, so mNewKey leaves it out unless a
        // style is chosen.
        if (format == nsUnknown) {
            set_pSumFormatType(sfNone);
        } else if (format >= nsHours) {
            // The comparison with nsHours relies on the order of TNodeSumFormat, where the time
            // formats come last. A new number format must be placed before nsHours.
            set_pTimeNSF(format);
            set_pSumFormatType(sfTime);
        } else {
            set_pNumberNSF(format);
            set_pSumFormatType(sfNumber);
        }
    }
    // Needed even after the setters: when none of them saw a new value, or no token was found,
    // nothing has been redrawn yet.
    mShowFields();
    mRefreshTheExamples();
}

// Copies the fields to the controls, never the other way. While FShowing is above zero,
// mControlChanged ignores the events these assignments may raise, so a half-updated control cannot
// write back into a field.
void TqSummaryFormatForm::mShowFields() {
    ++FShowing;
    const bool details = FpSumFormatType == sfNumber || FpSumFormatType == sfTime;
    qSumStyleNumberRadioButton->set_Checked(FpSumFormatType == sfNumber);
    qSumStyleTimeRadioButton->set_Checked(FpSumFormatType == sfTime);
    qSumStyleNoneRadioButton->set_Checked(FpSumFormatType == sfNone);
    qDetailsPanel->set_Visible(details);
    qNumbersGroupBox->set_Visible(FpSumFormatType == sfNumber);
    qTimeGroupBox->set_Visible(FpSumFormatType == sfTime);
    for (int i = 0; i < 5; ++i) qNumberRadioButtons[i]->set_Checked(FpNumberNSF == kNumberFormats[i]);
    for (int i = 0; i < 3; ++i) qTimeRadioButtons[i]->set_Checked(FpTimeNSF == kTimeFormats[i]);
    // The text is written only when it differs. After a keystroke the field already equals the
    // edit's text, so the edit being typed in is left alone.
    if (qPrefixEdit->Text() != FpPrefix) qPrefixEdit->set_Text(FpPrefix);
    if (qSuffixEdit->Text() != FpSuffix) qSuffixEdit->set_Text(FpSuffix);
    // A token may ask for more than the bar's maximum, say a width of 40 against 30. The field and
    // the label keep 40 whatever position the bar takes, since its event is ignored here.
    qSFBMinimumWidthTrackBar->set_Position(FpMinimumWidth);
    qMinimumWidthValueLabel->set_Caption(Format(QStringLiteral("%d"), {FpMinimumWidth}));
    qDecimalsTrackBar->set_Position(FpDecimalPlaces);
    qDecimalsValueLabel->set_Caption(Format(QStringLiteral("%d"), {FpDecimalPlaces}));
    qIncludeParentValuesInSumCheckBox->set_Checked(FpSumPlus);
    --FShowing;
}

// Turns a user's action into a setter call. A radio button is recognized by identity alone,
// without a look at its checked state; the redraw that follows a changed field then sets the whole
// group from that field.
void TqSummaryFormatForm::mControlChanged(TObject* Sender) {
    if (FShowing) return;
    if (Sender == qSumStyleNumberRadioButton) return set_pSumFormatType(sfNumber);
    if (Sender == qSumStyleTimeRadioButton) return set_pSumFormatType(sfTime);
    if (Sender == qSumStyleNoneRadioButton) return set_pSumFormatType(sfNone);
    for (int i = 0; i < 5; ++i)
        if (Sender == qNumberRadioButtons[i]) return set_pNumberNSF(kNumberFormats[i]);
    for (int i = 0; i < 3; ++i)
        if (Sender == qTimeRadioButtons[i]) return set_pTimeNSF(kTimeFormats[i]);
    if (Sender == qIncludeParentValuesInSumCheckBox) return set_pSumPlus(qIncludeParentValuesInSumCheckBox->Checked());
    if (Sender == qPrefixEdit) return set_pPrefix(qPrefixEdit->Text());
    if (Sender == qSuffixEdit) return set_pSuffix(qSuffixEdit->Text());
    if (Sender == qSFBMinimumWidthTrackBar) return set_pMinimumWidth(qSFBMinimumWidthTrackBar->Position());
    if (Sender == qDecimalsTrackBar) return set_pDecimalPlaces(qDecimalsTrackBar->Position());
}

void TqSummaryFormatForm::mRefreshTheExamples() {
    // Without a style the panel is hidden and mNewKey does not read the record, so both may stay
    // as they were; choosing a style comes back here and rebuilds them.
    if (FpSumFormatType != sfNumber && FpSumFormatType != sfTime) return;
    // The values are matched to the record's members by position, so their order must follow
    // TSumFormatRecord. Swapping the width and the decimals would still compile.
    TSumFormatRecord record{FpPrefix, FpSuffix, FpMinimumWidth, FpDecimalPlaces, FpSumPlus,
                            FpSumFormatType == sfNumber ? FpNumberNSF : FpTimeNSF};
    // Adds only the opening quote, so that the text after the sum stands inside the quotes; the
    // closing one has to come with yAfter.
    const auto quoted = [&](double yValue, const QString& yAfter) {
        return u'"' + TFG::mBuildTheSumString(record, yValue) + yAfter;
    };
    // The cached sum of a key is plus infinity when not computed and minus infinity when it has no
    // value. Either one hides the row for the current key.
    const bool hasSum = std::isfinite(FpSumValue);
    qCurrentNodeValueLabel->set_Visible(hasSum);
    qExampleALabel->set_Visible(hasSum);
    if (hasSum) {
        qCurrentNodeValueLabel->set_Caption(Format(QLocale(), QStringLiteral("%g"), {FpSumValue}));
        qExampleALabel->set_Caption(quoted(FpSumValue, FpNodeTitle + u'"'));
    }
    for (int i = 0; i < 4; ++i) {
        qValueLabels[i]->set_Caption(Format(QLocale(), QStringLiteral("%g"), {texts::kExampleValues[i]}));
        qValueFormatLabels[i]->set_Caption(quoted(texts::kExampleValues[i], Text(texts::kExampleNames[i])));
    }
    // Kept for mNewKey, so the token written is the one the examples have just shown.
    FpSumFormatRecord = record;
}

// Replaces the token in place, or appends one after the whole key words when there was none. For
// "12 [sum:%.2f]" the part before is left(3), "12 ", and the part after starts at 3 + 10 = 13 and
// is empty. With no style chosen the token is dropped and "12 " remains.
QString TqSummaryFormatForm::mNewKey() const {
    const bool found = FpMatchIndex > 0;
    const QString before = found ? FpKeyValue.left(FpMatchIndex - 1) : FpKeyValue;
    const QString after = found ? FpKeyValue.mid(FpMatchIndex - 1 + FpMatchLength) : QString();
    if (FpSumFormatType == sfNone) return before + after;
    return before + TFG::mBuildTheFormatString(FpSumFormatRecord) + after;
}

// Decides whether the form may close. OK is refused while the prefix or suffix holds text that the
// token's quotes cannot enclose; with no style there is no token, so the check is skipped.
void TqSummaryFormatForm::FormCloseQuery(TObject*, bool& CanClose) {
    if (ModalResult() == mrOk) {
        if (FpSumFormatType != sfNone && !(TokenCanCarry(FpPrefix) && TokenCanCarry(FpSuffix))) {
            Dialogs().MessageDlg(Text(texts::kTokenCannotCarry), mtWarning, {mbOK});
            CanClose = false;
        }
        return;
    }
    // Closing without OK asks first only if the key words would have come out different. No is the
    // default button, so pressing Enter at the question keeps the dialog open.
    if (mNewKey() == FpKeyValue) return;
    CanClose = Dialogs().MessageBox(Text(texts::kDiscardSumChanges), QString(),
                                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

} // namespace quill
