#pragma once
// The level-set list editor: the sets of one kind (prefix, colour, styles, size or font
// name) of a report, and the levels of the selected set with the controls that edit the
// selected level. Every action changes the report at once, each through the model's own
// transactions; the editor keeps no copy and has no cancel. Entry positions always equal
// model positions.
//
//   TqQOReportEditListsForm editor;
//   editor.pPrefixList = report->pLevelPrefixList(); ...            // the five lists
//   editor.set_pItemIndex(-1);  editor.set_pMasterListEditMode(0);  // then the kind
//   editor.ShowModal();  int chosen = editor.qMasterListBox()->ItemIndex();

#include "platform/vcl/actions.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/list_box.h"
#include "reports/report_model.h"

namespace quill {

namespace vcl {
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TPanel;
class TRadioGroup;
class TStatusBar;
class TTrackBar;
} // namespace vcl

class TqQOReportEditListsForm : public vcl::TForm {
    QUILL_OBJECT(TqQOReportEditListsForm, vcl::TForm)
public:
    enum TKind { kPrefix, kColor, kStyle, kSize, kFontName, kKindCount };

    TqQOReportEditListsForm();
    ~TqQOReportEditListsForm() override;

    // The report's five lists, set by the caller, not owned.
    TQOReport::TLevelPrefixList* pPrefixList = nullptr;
    TQOReport::TLevelColorList* pColorList = nullptr;
    TQOReport::TLevelStylesList* pStyleList = nullptr;
    TQOReport::TLevelPercentSizeList* pSizesList = nullptr;
    TQOReport::TLevelFontNameList* pNamesList = nullptr;
    // True while a level is loaded into the editing controls.
    bool FpInitializingOneElement = false;

    int pMasterListEditMode() const { return FpMasterListEditMode; }
    void set_pMasterListEditMode(int yMode);
    int pSelectedIndex() const { return FpSelectedIndex; }
    // A position outside the list selects none.
    void set_pSelectedIndex(int yIndex);
    int pSelectedElementIndex() const { return FpSelectedElementIndex; }
    void set_pSelectedElementIndex(int yIndex);
    int pLabelTextSize() const { return FpLabelTextSize; }
    void set_pLabelTextSize(int ySize);
    int pItemIndex() const { return FpItemIndex; }
    void set_pItemIndex(int yIndex) { FpItemIndex = yIndex; }

    // The list of the kind being edited, nil before the kind is set.
    TEC_BaseWithList* mKindList() const;
    // The entry text of a level of the current kind as a shown set lists it.
    QString mLevelEntryText(TEC_Base* yLevel) const;
    void mUpdateEditingControls();

    vcl::TLabel* qListsOfLevelsLabel() const { return FListsOfLevelsLabel; }
    vcl::TLabel* qLevelValuesForTheSelectedListLabel() const { return FValuesLabel; }
    vcl::TListBox* qMasterListBox() const { return FMasterListBox; }
    vcl::TListBox* qLevelsListBox() const { return FLevelsListBox; }
    vcl::TPanel* qSelectedSetPanel() const { return FSelectedSetPanel; }
    vcl::TEdit* qSetNameEdit() const { return FSetNameEdit; }
    vcl::TButton* qAddOnePrefixButton() const { return FAddOnePrefixButton; }
    vcl::TPanel* mEditingPanel(int yKind) const { return FEditingPanels[yKind]; }
    vcl::TComboBox* qPrefixSelectionComboBox() const { return FPrefixSelectionComboBox; }
    vcl::TComboBox* qPrefixDecorComboBox() const { return FPrefixDecorComboBox; }
    // The default-or-custom group of kinds 1 to 4.
    vcl::TRadioGroup* mChoiceGroup(int yKind) const { return FChoiceGroups[yKind]; }
    vcl::TCheckBox* mStyleCheckBox(int yStyle) const { return FStyleBoxes[yStyle]; }
    vcl::TTrackBar* qSizeElementTrackBar() const { return FSizeTrackBar; }
    vcl::TLabel* qSizeLabel() const { return FSizeLabel; }
    vcl::TComboBox* qMasterFontListComboBox() const { return FFontComboBox; }
    vcl::TLabel* qFontExampleLabel() const { return FFontExampleLabel; }
    vcl::TButton* qCloseEditListsDialogButton() const { return FCloseButton; }
    vcl::TAction* qAddNewPrefixLevelAction() const { return FAddLevelAction; }
    vcl::TAction* qDeleteSelectedElementAction() const { return FDeleteLevelAction; }
    vcl::TAction* qAddNewMasterSetAction() const { return FAddSetAction; }
    vcl::TAction* qDeleteMasterSetAction() const { return FDeleteSetAction; }
    vcl::TAction* qEditColorAction() const { return FEditColorAction; }

    // Handlers.
    void qMasterListBoxClick(TObject* Sender);
    void qLevelsListBoxClick(TObject* Sender);
    void qSetNameEditChange(TObject* Sender);
    void qAddNewMasterSetActionExecute(TObject* Sender);
    void qDeleteMasterSetActionExecute(TObject* Sender);
    void qAddNewPrefixLevelActionExecute(TObject* Sender);
    void qDeleteSelectedElementActionExecute(TObject* Sender);
    void qEditColorActionExecute(TObject* Sender);
    void qPrefixSelectionComboBoxChange(TObject* Sender);
    void qPrefixDecorComboBoxChange(TObject* Sender);
    void qChoiceRadioGroupClick(TObject* Sender);
    void qStylesCheckBoxClick(TObject* Sender);
    void qSizeElementTrackBarChange(TObject* Sender);
    void qMasterFontListComboBoxClick(TObject* Sender);
    void qLevelsListBoxDragOver(TObject* Sender, TObject* Source, int X, int Y, vcl::TDragState State,
                                bool& Accept);
    void qLevelsListBoxDragDrop(TObject* Sender, TObject* Source, int X, int Y);
    void qLevelsListBoxDrawItem(TObject* Sender, int Index, const QRect& Rect, vcl::TOwnerDrawState State);
    void qLevelsListBoxMeasureItem(TObject* Sender, int Index, int& Height);

private:
    void mBuildUpper();
    void mBuildLower();
    void mBuildEditingPanels();
    void mSetKindTexts();
    void mSetLevelListStyle();
    TEC_BaseWithList* mSelectedSet() const;
    TEC_Base* mSelectedLevel() const;
    void mLoadLevel(TEC_Base* yLevel);
    void mShowFont(const QString& yName);
    // The entry of the selected level after an edit (font names: "default" or the name).
    void mRewriteSelectedEntry();
    bool mConfirm();
    // After "Are you sure?": the entry and its item go, the entry before becomes the
    // selected one (none for the first); nothing for the last entry.
    void mDeleteEntry(vcl::TListBox* yBox, TEC_BaseWithList* yList, int yPosition,
                      void (TqQOReportEditListsForm::*ySelect)(int));

    int FpMasterListEditMode = -1;
    int FpSelectedIndex = -1;
    int FpSelectedElementIndex = -1;
    int FpLabelTextSize = 0;
    int FpItemIndex = -1;

    vcl::TActionList* FActionList = nullptr;
    vcl::TAction* FAddLevelAction = nullptr;
    vcl::TAction* FDeleteLevelAction = nullptr;
    vcl::TAction* FAddSetAction = nullptr;
    vcl::TAction* FDeleteSetAction = nullptr;
    vcl::TAction* FEditColorAction = nullptr;
    vcl::TLabel* FListsOfLevelsLabel = nullptr;
    vcl::TLabel* FValuesLabel = nullptr;
    vcl::TLabel* FSetNameLabel = nullptr;
    vcl::TListBox* FMasterListBox = nullptr;
    vcl::TListBox* FLevelsListBox = nullptr;
    vcl::TPanel* FSelectedSetPanel = nullptr;
    vcl::TEdit* FSetNameEdit = nullptr;
    vcl::TButton* FAddSetButton = nullptr;
    vcl::TButton* FDeleteSetButton = nullptr;
    vcl::TButton* FAddOnePrefixButton = nullptr;
    vcl::TButton* FDeleteLevelButton = nullptr;
    vcl::TPanel* FEditingPanels[kKindCount] = {};
    vcl::TComboBox* FPrefixSelectionComboBox = nullptr;
    vcl::TComboBox* FPrefixDecorComboBox = nullptr;
    vcl::TRadioGroup* FChoiceGroups[kKindCount] = {};
    vcl::TButton* FEditColorButton = nullptr;
    vcl::TCheckBox* FStyleBoxes[4] = {};
    vcl::TTrackBar* FSizeTrackBar = nullptr;
    vcl::TLabel* FSizeLabel = nullptr;
    vcl::TComboBox* FFontComboBox = nullptr;
    vcl::TLabel* FFontExampleLabel = nullptr;
    vcl::TButton* FCloseButton = nullptr;
    vcl::TStatusBar* FStatusBar = nullptr;
};

} // namespace quill
