#pragma once
// The "Edit One Color Set" dialog: one colour set of a scheme on a private working copy,
// written back on its opener's request and only when something differs.

#include "colorschemes/ui/dialog_parts.h"
#include "framework/colors/color_schemes.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace quill {

class TqEditOneColorSetDialog : public TqDialogForm {
public:
    TqEditOneColorSetDialog();
    ~TqEditOneColorSetDialog() override;

    // The values shown and stored into the working copy; each setter does nothing for
    // an equal value, else stores it into the copy and brings the controls into line.
    TColor pPrimaryColor() const { return FpPrimaryColor; }
    void set_pPrimaryColor(TColor y);
    TColor pSecondaryColor() const { return FpSecondaryColor; }
    void set_pSecondaryColor(TColor y);
    bool pUseCustomSecondaryColorInfo() const { return FpUseCustomSecondaryColorInfo; }
    void set_pUseCustomSecondaryColorInfo(bool y);
    TFontStyles pPrimaryStyles() const { return FpPrimaryStyles; }
    void set_pPrimaryStyles(TFontStyles y);
    TFontStyles pSecondaryStyles() const { return FpSecondaryStyles; }
    void set_pSecondaryStyles(TFontStyles y);
    bool pPrimaryCustomColor() const { return FpPrimaryCustomColor; }
    void set_pPrimaryCustomColor(bool y);
    bool pSecondaryCustomColor() const { return FpSecondaryCustomColor; }
    void set_pSecondaryCustomColor(bool y);
    bool pPrimaryCustomStyles() const { return FpPrimaryCustomStyles; }
    void set_pPrimaryCustomStyles(bool y);
    bool pSecondaryCustomStyles() const { return FpSecondaryCustomStyles; }
    void set_pSecondaryCustomStyles(bool y);
    bool pUseCustomSecondaryStyleInfo() const { return FpUseCustomSecondaryStyleInfo; }
    void set_pUseCustomSecondaryStyleInfo(bool y);
    // The set edited: receiving one builds the working copy and fills every control.
    TOneColorSet* pReceivedColorSet() const { return FpReceivedColorSet; }
    void set_pReceivedColorSet(TOneColorSet* y);
    TOneColorSet* pWorkingSet() const { return FpWorkingSet.get(); }
    void set_pWorkingSet(std::unique_ptr<TOneColorSet> y) { FpWorkingSet = std::move(y); }

    void mInitializeColorSetDialog(TOneColorSet* yColorSet, TOneColorSet* yTheDefault, TColor yBackground);
    // Copies the working copy into the received set when they differ; true then.
    bool mUpdateReceivedColorSetAsNecessary();

    void qEditPrimaryTextColorAction();
    void qEditSecondaryTextColorAction();

    // Controls, for the opener and tests.
    QWidget* qExamplePanel;
    QLabel* qPrimaryTextExampleLabel;
    QLabel* qSecondaryTextExampleLabel;
    QLineEdit* qColorSetNameEdit;
    QRadioButton* qDefaultPrimaryColorRadioButton;
    QRadioButton* qCustomPrimaryColorRadioButton;
    QAction* qEditPrimaryTextColor;
    QRadioButton* qDefaultPrimaryStylesRadioButton;
    QRadioButton* qCustomPrimaryStylesRadioButton;
    TStyleCheckList* qPrimaryStylesCheckListBox;
    QCheckBox* qUseCustomSecondaryColorInformationCheckBox;
    QCheckBox* qUseCustomSecondaryStyleInformationCheckBox;
    QGroupBox* qSecondaryColorGroupBox;
    QRadioButton* qDefaultSecondaryColorRadioButton;
    QRadioButton* qCustomSecondaryColorRadioButton;
    QAction* qEditSecondaryTextColor;
    QGroupBox* qSecondaryStylesGroupBox;
    QRadioButton* qDefaultSecondaryStylesRadioButton;
    QRadioButton* qCustomSecondaryStylesRadioButton;
    TStyleCheckList* qSecondaryStylesCheckListBox;
    QPushButton* qOKButton;
    QPushButton* qCancelButton;

private:
    void mBuildControls();
    // Stores y into the field and, when it changed or while a set is received, applies it.
    template <class T, class A> void mSet(T& vField, const T& y, A&& yApply);
    void mRefreshExample();
    void mStylesChanged(TStyleCheckList* yList, void (TqEditOneColorSetDialog::*ySetter)(TFontStyles));

    TColor FpPrimaryColor = -1;
    TColor FpSecondaryColor = -1;
    bool FpUseCustomSecondaryColorInfo = false;
    TFontStyles FpPrimaryStyles;
    TFontStyles FpSecondaryStyles;
    bool FpPrimaryCustomColor = false;
    bool FpSecondaryCustomColor = false;
    bool FpPrimaryCustomStyles = false;
    bool FpSecondaryCustomStyles = false;
    TOneColorSet* FpReceivedColorSet = nullptr;
    std::unique_ptr<TOneColorSet> FpWorkingSet;
    bool FpUseCustomSecondaryStyleInfo = false;
    bool FReceiving = false;
};

} // namespace quill
