#pragma once
// The report settings of the report window beside its eight bound controls: name and
// notes, the default font, the bullet sequence, the node indents, the colour and style
// sources, the level font mode with its four level-set combos, the level-set list editor,
// the visibility rules, the preview's zoom and word wrap, and the field options. Every
// control writes the active report through the model's transactional setters; filling a
// control from the report writes nothing (signals blocked, labels and visibility set
// explicitly). The window gives the places the controls go and the controls it binds.

#include "platform/vcl/actions.h"
#include "platform/vcl/category_panels.h"
#include "platform/vcl/controls.h"
#include "reports/report_model.h"

#include <QString>
#include <QObject>
#include <array>
#include <memory>

class QTabBar;

namespace quill {

class TQORReportDisplayListCore;
class TQORPreviewRefresh;
class TQORFieldOptionsEditor;

namespace vcl {
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TMemo;
class TRadioButton;
class TRichEdit;
class TTrackBar;
} // namespace vcl

class TQORReportSettings : public vcl::TComponent {
    QUILL_OBJECT(TQORReportSettings, vcl::TComponent)
public:
    enum TCategory { cNameAndNotes, cGlobal, cBullets, cLayout, cLevels, cFields, cCount };
    // The level rows, top to bottom.
    enum TLevelRow { lrSizes, lrStyles, lrColors, lrFonts, lrCount };

    // What the window gives: its category panels, the place below the preview, the bound
    // controls the rules look at, and the preview.
    struct TPlaces {
        std::array<vcl::TCategoryPanel*, cCount> fCategories{};
        vcl::TWinControl* fBelowPreview = nullptr;
        vcl::TComboBox* fScopeCombo = nullptr;
        vcl::TComboBox* fNodeFieldCombo = nullptr;
        vcl::TComboBox* fPrefixModeCombo = nullptr;
        vcl::TControl* fDividerEdit = nullptr;
        vcl::TControl* fDividerLabel = nullptr;
        vcl::TRichEdit* fPreview = nullptr;
    };

    TQORReportSettings(TQORReportDisplayListCore& yDisplayList, TQORPreviewRefresh& yRefresh, const TPlaces& yPlaces);
    ~TQORReportSettings() override;

    // Step 4 of activating a tab: the controls take the active report's values.
    void mShowTheActiveReport();
    // The field list (step 6 and the window's show).
    void mBuildFieldListView();

    void mFillTheLevelComboBoxes();
    // The level-set list editor for a kind (0 prefixes, 1 colours, 2 styles, 3 sizes,
    // 4 font names) with a set preselected; the set chosen when it closes, or yIndex
    // unchanged without an active report.
    int mEditTheMasterList(int yMode, int yIndex);
    void mAdjustVisibility();

    // Zoom: 1.2 to the power (position - 3).
    static double mZoomFactorOf(int yPosition);
    int pZoomPosition() const;
    // Puts the slider somewhere as the user would (the change handler runs).
    void mMoveZoom(int yPosition);
    // Set while the export commands put the slider back: the preview is not restarted.
    bool FpIsCopyingToClipboard = false;
    bool pExampleWordWrap() const { return FpExampleWordWrap; }
    void set_pExampleWordWrap(bool yWrap);

    // The stored view at start-up: "Wrap Lines" always takes the stored value, the zoom a
    // stored position of 0 or more.
    void mApplyStoredView(bool yWrapLines, int yZoomPosition);

    // The commands of the Levels, Fonts and Export menus.
    vcl::TActionList* qSettingsActionList() const { return FActionList; }
    vcl::TAction* mLevelsAction(int yItem) const { return FLevelsActions[yItem]; }
    vcl::TAction* qChooseDefaultFontAction() const { return FDefaultFontAction; }
    // The export commands (F5, Shift+Ctrl+F5, Shift+F5) and the Save As warning option;
    // the window gives them their work. The zoomed export shows only off 100 %.
    vcl::TAction* qOpenInWordProcessorAction() const { return FExportActions[0]; }
    vcl::TAction* qOpenInWordProcessorUsingZoomAction() const { return FExportActions[1]; }
    vcl::TAction* qCopyToClipboardAction() const { return FExportActions[2]; }
    vcl::TAction* qShowSaveAsWarningOnExportAction() const { return FSaveAsWarningAction; }

    vcl::TEdit* qReportNameEdit() const { return FNameEdit; }
    vcl::TMemo* qReportNotesMemo() const { return FNotesMemo; }
    vcl::TLabel* qReportFontExampleLabel() const { return FFontExampleLabel; }
    vcl::TComboBox* qPrefixLevelComboBox() const { return FPrefixLevelComboBox; }
    vcl::TLabel* qPrefixLevelLabel() const { return FPrefixLevelLabel; }
    vcl::TButton* mEditListButton(int yMode) const { return FEditListButtons[yMode]; }
    vcl::TTrackBar* qPrimaryNodeIndentTrackBar() const { return FIndentBars[0]; }
    vcl::TTrackBar* qWrapNodeIndentTrackBar() const { return FIndentBars[1]; }
    vcl::TLabel* qPrimaryIndentValueLabel() const { return FIndentValues[0]; }
    vcl::TLabel* qWrapNodeIndentValueLabel() const { return FIndentValues[1]; }
    vcl::TRadioButton* mColorSource(bool yFromOutline) const { return FColorSource[yFromOutline ? 0 : 1]; }
    vcl::TRadioButton* mStyleSource(bool yFromOutline) const { return FStyleSource[yFromOutline ? 0 : 1]; }
    vcl::TRadioButton* mLevelMode(int yMode) const { return FLevelModeButtons[yMode]; }
    vcl::TControl* qFontLevelTabControl() const { return FTabControl; }
    QTabBar* mTabBar() const { return FTabBar; }
    vcl::TComboBox* mLevelCombo(TLevelRow yRow) const { return FLevelCombos[yRow]; }
    vcl::TLabel* mLevelLabel(TLevelRow yRow) const { return FLevelLabels[yRow]; }
    vcl::TTrackBar* qExampleZoomTrackBar() const { return FZoomBar; }
    vcl::TLabel* qZoomLabel() const { return FZoomLabel; }
    vcl::TCheckBox* qWrapLinesCheckBox() const { return FWrapLines; }
    TQORFieldOptionsEditor* qFieldOptions() const { return FFieldOptions; }

    // Handlers.
    void qReportNameEditChange(TObject* Sender);
    void qReportNotesMemoChange(TObject* Sender);
    void qNodeIndentTrackBarChange(TObject* Sender);
    void qColorSourceClick(TObject* Sender);
    void qStyleSourceClick(TObject* Sender);
    void qLevelModeClick(TObject* Sender);
    void qFontLevelTabChange(int yIndex);
    void qPrefixLevelComboBoxChange(TObject* Sender);
    void qLevelComboBoxChange(TObject* Sender);
    void qEditListButtonClick(TObject* Sender);
    void qLevelsMenuItemExecute(TObject* Sender);
    void qChooseDefaultFontExecute(TObject* Sender);
    void qExampleZoomTrackBarChange(TObject* Sender);
    void qWrapLinesCheckBoxClick(TObject* Sender);
    void qFilterComboChange(TObject* Sender);

private:
    struct TChoice;
    void mBuildNameAndNotes();
    void mBuildGlobal();
    void mBuildBullets();
    void mBuildLayout();
    void mBuildLevels();
    void mBuildBelowPreview();
    void mBuildActions();
    void mShowLevelMode(TQONodeLevelFormattingMode yMode);
    void mShowReportFont();
    // The chosen-set property a level row stands for now; none with fmNone.
    bool mRowChoice(TLevelRow yRow, TChoice& wChoice) const;
    void mFillOne(vcl::TComboBox* yCombo, const TChoice& yChoice);
    void mChoose(vcl::TComboBox* yCombo, const TChoice& yChoice);
    void mShowZoom(int yPosition);

    TQORReportDisplayListCore& FDisplayList;
    TQORPreviewRefresh& FRefresh;
    TPlaces FPlaces;
    bool FpExampleWordWrap = true;
    vcl::TActionList* FActionList = nullptr;
    std::array<vcl::TAction*, 5> FLevelsActions{};
    vcl::TAction* FDefaultFontAction = nullptr;
    std::array<vcl::TAction*, 3> FExportActions{};
    vcl::TAction* FSaveAsWarningAction = nullptr;
    vcl::TEdit* FNameEdit = nullptr;
    vcl::TMemo* FNotesMemo = nullptr;
    vcl::TLabel* FFontExampleLabel = nullptr;
    vcl::TButton* FSelectFontButton = nullptr;
    vcl::TLabel* FPrefixLevelLabel = nullptr;
    vcl::TComboBox* FPrefixLevelComboBox = nullptr;
    std::array<vcl::TButton*, 5> FEditListButtons{}; // by editor mode
    std::array<vcl::TLabel*, 2> FIndentCaptions{};
    std::array<vcl::TTrackBar*, 2> FIndentBars{};
    std::array<vcl::TLabel*, 2> FIndentValues{};
    std::array<vcl::TRadioButton*, 2> FColorSource{};
    std::array<vcl::TRadioButton*, 2> FStyleSource{};
    std::array<vcl::TRadioButton*, 3> FLevelModeButtons{};
    vcl::TControl* FTabControl = nullptr;
    QTabBar* FTabBar = nullptr;
    std::array<vcl::TLabel*, lrCount> FLevelLabels{};
    std::array<vcl::TComboBox*, lrCount> FLevelCombos{};
    vcl::TTrackBar* FZoomBar = nullptr;
    vcl::TLabel* FZoomLabel = nullptr;
    vcl::TCheckBox* FWrapLines = nullptr;
    TQORFieldOptionsEditor* FFieldOptions = nullptr;
    // The context of the connections to the window's controls: they end with the settings.
    std::unique_ptr<QObject> FSignals;
};

} // namespace quill
