#pragma once
// "Summary Format Builder": builds the sum token of a node's key words. The caller sets the
// node's title, its sum and its key words (in this order), shows the dialog modally and, on
// OK, writes mNewKey back as the key words: the token found there replaced by the one built,
// appended when there was none, removed for "empty (no format)". The previews show the
// node's sum and four example values in the format chosen.

#include "mainwindow/sums/node_sums.h"
#include "platform/vcl/forms.h"

#include <array>

namespace quill {

namespace vcl {
class TButton;
class TCheckBox;
class TEdit;
class TGroupBox;
class TLabel;
class TPanel;
class TRadioButton;
class TTrackBar;
} // namespace vcl

enum TSumFormatType { sfNull, sfNone, sfNumber, sfTime };

class TqSummaryFormatForm : public vcl::TForm {
    QUILL_OBJECT(TqSummaryFormatForm, vcl::TForm)
public:
    TqSummaryFormatForm();
    ~TqSummaryFormatForm() override;

    // Each setter does nothing for an unchanged value; otherwise it stores the value, shows it
    // in its control and refreshes the previews.
    const QString& pKeyValue() const { return FpKeyValue; }
    // Also reads the token found in the key words into the fields.
    void set_pKeyValue(const QString& y);
    double pSumValue() const { return FpSumValue; }
    void set_pSumValue(double y);
    const QString& pNodeTitle() const { return FpNodeTitle; }
    void set_pNodeTitle(const QString& y);
    TSumFormatType pSumFormatType() const { return FpSumFormatType; }
    void set_pSumFormatType(TSumFormatType y);
    TNodeSumFormat pNumberNSF() const { return FpNumberNSF; }
    void set_pNumberNSF(TNodeSumFormat y);
    TNodeSumFormat pTimeNSF() const { return FpTimeNSF; }
    void set_pTimeNSF(TNodeSumFormat y);
    const QString& pPrefix() const { return FpPrefix; }
    void set_pPrefix(const QString& y);
    const QString& pSuffix() const { return FpSuffix; }
    void set_pSuffix(const QString& y);
    int pMinimumWidth() const { return FpMinimumWidth; }
    // A width beyond the slider's range is kept until the slider is moved.
    void set_pMinimumWidth(int y);
    int pDecimalPlaces() const { return FpDecimalPlaces; }
    void set_pDecimalPlaces(int y);
    bool pSumPlus() const { return FpSumPlus; }
    void set_pSumPlus(bool y);
    int pMatchIndex() const { return FpMatchIndex; }
    int pMatchLength() const { return FpMatchLength; }
    const TSumFormatRecord& pSumFormatRecord() const { return FpSumFormatRecord; }

    // The key words with the token built (see the header's opening comment).
    QString mNewKey() const;
    void mRefreshTheExamples();

    // ---- controls
    vcl::TRadioButton* qSumStyleNumberRadioButton = nullptr;
    vcl::TRadioButton* qSumStyleTimeRadioButton = nullptr;
    vcl::TRadioButton* qSumStyleNoneRadioButton = nullptr;
    vcl::TPanel* qDetailsPanel = nullptr;
    vcl::TGroupBox* qNumbersGroupBox = nullptr;
    vcl::TGroupBox* qTimeGroupBox = nullptr;
    // fixed, general, number, scientific, currency
    std::array<vcl::TRadioButton*, 5> qNumberRadioButtons{};
    // hours, hours : minutes, hours : minutes : seconds
    std::array<vcl::TRadioButton*, 3> qTimeRadioButtons{};
    vcl::TEdit* qPrefixEdit = nullptr;
    vcl::TEdit* qSuffixEdit = nullptr;
    vcl::TTrackBar* qSFBMinimumWidthTrackBar = nullptr;
    vcl::TLabel* qMinimumWidthValueLabel = nullptr;
    vcl::TTrackBar* qDecimalsTrackBar = nullptr;
    vcl::TLabel* qDecimalsValueLabel = nullptr;
    vcl::TCheckBox* qIncludeParentValuesInSumCheckBox = nullptr;
    vcl::TLabel* qCurrentNodeValueLabel = nullptr;
    vcl::TLabel* qExampleALabel = nullptr;
    // Example rows A to D: internal and displayed value.
    std::array<vcl::TLabel*, 4> qValueLabels{};
    std::array<vcl::TLabel*, 4> qValueFormatLabels{};
    vcl::TButton* qSummaryFormatBuilderOKButton = nullptr;

private:
    void mBuildControls();
    template <class T, class V> void mSet(T& vField, const V& yValue);
    void mShowFields();
    void mControlChanged(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);

    QString FpKeyValue;
    double FpSumValue = std::numeric_limits<double>::infinity();
    QString FpNodeTitle;
    TSumFormatType FpSumFormatType = sfNull;
    TNodeSumFormat FpNumberNSF = nsUnknown;
    TNodeSumFormat FpTimeNSF = nsUnknown;
    QString FpPrefix;
    QString FpSuffix;
    int FpMinimumWidth = 0;
    int FpDecimalPlaces = 0;
    bool FpSumPlus = false;
    int FpMatchIndex = -1;
    int FpMatchLength = 0;
    TSumFormatRecord FpSumFormatRecord;
    int FShowing = 0; // fields being shown in the controls: their events change nothing
};

} // namespace quill
