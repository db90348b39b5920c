#pragma once
// The node colours and styles dialog: one tree node's custom colours and styles for the
// two parts of its text, each for the node and for its descendants, as twenty plain
// values that the opener loads and reads back.

#include "colorschemes/ui/dialog_parts.h"

#include <QSignalBlocker>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace quill {

// The ten values of one part of the node text.
struct TPortionColorsStyles {
    bool fUseCustomNodeColor = false;
    TColor fNodeColor = 0;
    bool fUseNodeColorForDesc = false;
    bool fUseCustomDescColor = false;
    TColor fDescColor = 0;
    bool fUseCustomNodeStyle = false;
    TFontStyles fNodeStyle;
    bool fUseNodeStyleForDesc = false;
    bool fUseCustomDescStyle = false;
    TFontStyles fDescStyle;
    friend bool operator==(const TPortionColorsStyles&, const TPortionColorsStyles&) = default;
};

// The controls of one part.
struct TPortionControls {
    QGroupBox* fPortionGroupBox;
    QGroupBox* fColorGroupBox;
    QGroupBox* fStyleGroupBox;
    QWidget* fNodeColorPanel;
    QRadioButton* fNodeColorDefault;
    QRadioButton* fNodeColorCustom;
    QCheckBox* fUseNodeColorForDescendantsCheckBox;
    QPushButton* fNodeColorButton;
    QLabel* fSelectedColorLabel;
    QWidget* fDescColorPanel;
    QRadioButton* fDescColorDefault;
    QRadioButton* fDescColorCustom;
    QPushButton* fDescColorButton;
    QLabel* fDescendantsColorLabel;
    QWidget* fNodeStylePanel;
    QRadioButton* fNodeStyleDefault;
    QRadioButton* fNodeStyleCustom;
    QCheckBox* fUseNodeStyleForDescendantsCheckBox;
    TStyleCheckList* fNodeStyleCheckListBox;
    QWidget* fDescStylePanel;
    QRadioButton* fDescStyleDefault;
    QRadioButton* fDescStyleCustom;
    TStyleCheckList* fDescStyleCheckListBox;
};

enum TNodeTextPortion { ntp1st, ntp2nd };

class TqVRNColorStylesDialog : public TqDialogForm {
public:
    TqVRNColorStylesDialog();

    // The ten values of a part; set them through the setters below.
    const TPortionColorsStyles& pPortion(TNodeTextPortion yPortion) const { return FpPortions[yPortion]; }
    // Sets one value: nothing when equal; a flag refreshes the display, a colour paints its
    // sample, a style ticks its check list.
    template <auto Member, class V> void mSetValue(TNodeTextPortion yPortion, V yValue);

    // The twenty properties.
#define QUILL_PORTION_PROPERTY(Name, Member)                                                       \
    auto p1st##Name() const { return FpPortions[ntp1st].Member; }                                  \
    void set_p1st##Name(decltype(TPortionColorsStyles::Member) y) {                                \
        mSetValue<&TPortionColorsStyles::Member>(ntp1st, y);                                       \
    }                                                                                              \
    auto p2nd##Name() const { return FpPortions[ntp2nd].Member; }                                  \
    void set_p2nd##Name(decltype(TPortionColorsStyles::Member) y) {                                \
        mSetValue<&TPortionColorsStyles::Member>(ntp2nd, y);                                       \
    }
    QUILL_PORTION_PROPERTY(UseCustomNodeColor, fUseCustomNodeColor)
    QUILL_PORTION_PROPERTY(NodeColor, fNodeColor)
    QUILL_PORTION_PROPERTY(UseNodeColorForDesc, fUseNodeColorForDesc)
    QUILL_PORTION_PROPERTY(UseCustomDescColor, fUseCustomDescColor)
    QUILL_PORTION_PROPERTY(DescColor, fDescColor)
    QUILL_PORTION_PROPERTY(UseCustomNodeStyle, fUseCustomNodeStyle)
    QUILL_PORTION_PROPERTY(NodeStyle, fNodeStyle)
    QUILL_PORTION_PROPERTY(UseNodeStyleForDesc, fUseNodeStyleForDesc)
    QUILL_PORTION_PROPERTY(UseCustomDescStyle, fUseCustomDescStyle)
    QUILL_PORTION_PROPERTY(DescStyle, fDescStyle)
#undef QUILL_PORTION_PROPERTY

    // Brings every radio button, check box and visibility into line with the flags.
    void mRefreshDisplay();

    std::array<TPortionControls, 2> qPortions;
    QPushButton* qColorsAndStylesOKButton;

private:
    void mBuildPortion(TNodeTextPortion yPortion, const QString& yCaption);
    void mBindPortion(TNodeTextPortion yPortion);
    void mSelectColor(TNodeTextPortion yPortion, TColor TPortionColorsStyles::*yMember, bool yNode);
    void mPaintSamples(TNodeTextPortion yPortion);

    std::array<TPortionColorsStyles, 2> FpPortions;
};

template <auto Member, class V> void TqVRNColorStylesDialog::mSetValue(TNodeTextPortion yPortion, V yValue) {
    auto& field = FpPortions[yPortion].*Member;
    if (field == yValue) return;
    field = yValue;
    using T = std::decay_t<decltype(field)>;
    if constexpr (std::is_same_v<T, bool>) mRefreshDisplay();
    else if constexpr (std::is_same_v<T, TColor>) mPaintSamples(yPortion);
    else {
        const TPortionControls& c = qPortions[yPortion];
        TStyleCheckList* list = Member == &TPortionColorsStyles::fNodeStyle ? c.fNodeStyleCheckListBox
                                                                            : c.fDescStyleCheckListBox;
        const QSignalBlocker quiet(list);
        TKQCheckListMethods::mFillCheckListBoxAsNecessary(list, yValue);
    }
}

} // namespace quill
