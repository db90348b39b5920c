// The report window's settings panel: six category panels, all collapsed at first, with
// the eight controls the display harness binds to the active report, and what activation
// asks of the panel's own controls.

#include "reports/ui/report_form.h"

#include "reports/ui/field_options_editor.h"
#include "reports/ui/preview_refresh.h"
#include "reports/ui/report_main_window_hooks.h"
#include "reports/ui/report_settings_panel.h"
#include "reports/ui/report_settings_texts.h"
#include "reports/ui/report_window_texts.h"

namespace quill {

namespace {

// Heights of the six panels while open.
constexpr int kPanelHeights[6] = {150, 140, 172, 110, 440, 590};
// Distance from row to row; row n starts at 6 + 26 * n, so row 3 starts at 84.
constexpr int kRowHeight = 26;

} // namespace

// Creates the six category panels, then the controls that belong to the form itself, and collapses
// the panels at the end. It has to run before mBuildSettingsControls, which passes these panels
// and controls on in TPlaces.
void TqQOReportForm::mBuildSettingsPanel() {
    // yIndex sets both the place in the stack and the entry of kPanelHeights, so a panel that
    // moves needs its height moved with it.
    const auto panel = [&](const char* yName, const char* yCaption, int yIndex) {
        auto* p = vcl::Create<vcl::TCategoryPanel>(this);
        p->set_Name(QString::fromUtf8(yName));
        p->set_Caption(QString::fromUtf8(yCaption));
        p->set_Parent(qMainReportScrollBox);
        // Aligned to the top in order: each goes below those placed before.
        p->SetBounds(0, 10000 + yIndex, 400, kPanelHeights[yIndex]);
        p->set_Align(vcl::alTop);
        return p;
    };
    qGeneralReportInformationCategoryPanel =
        panel("qGeneralReportInformationCategoryPanel", texts::kReportInformationCaption, 0);
    qGeneralParametersCategoryPanel = panel("qGeneralParametersCategoryPanel", texts::kGlobalOptionsCaption, 1);
    qReportNodeParametersCategoryPanel = panel("qReportNodeParametersCategoryPanel", texts::kNodeBulletCaption, 2);
    qNodeLayoutAndColorStyleModeCategoryPanel =
        panel("qNodeLayoutAndColorStyleModeCategoryPanel", texts::kNodeLayoutCaption, 3);
    qOutlineNodeLevelFormattingCategoryPanel =
        panel("qOutlineNodeLevelFormattingCategoryPanel", texts::kNodeLevelCaption, 4);
    qFieldOptionsCategoryPanel = panel("qFieldOptionsCategoryPanel", texts::kFieldOptionsCaption, 5);

    const auto label = [&](vcl::TWinControl* yParent, const char* yCaption, int yTop) {
        auto* l = vcl::Create<vcl::TLabel>(this);
        l->set_Caption(QString::fromUtf8(yCaption));
        l->set_Parent(yParent);
        l->SetBounds(8, yTop + 4, 150, 18);
        return l;
    };
    // Puts the label at the left and the list from 160 to 380; the panel's own list rows end at
    // the same right edge.
    const auto combo = [&](vcl::TWinControl* yParent, const char* yName, const char* yLabel, int yRow) {
        const int top = 6 + yRow * kRowHeight;
        label(yParent, yLabel, top);
        auto* c = vcl::Create<vcl::TComboBox>(this);
        c->set_Name(QString::fromUtf8(yName));
        c->set_Style(vcl::csDropDownList);
        c->set_Parent(yParent);
        c->SetBounds(160, top, 220, 24);
        return c;
    };
    const auto check = [&](vcl::TWinControl* yParent, const char* yName, const char* yCaption, int yLeft, int yRow) {
        auto* c = vcl::Create<vcl::TCheckBox>(this);
        c->set_Name(QString::fromUtf8(yName));
        c->set_Caption(QString::fromUtf8(yCaption));
        c->set_Parent(yParent);
        c->SetBounds(yLeft, 6 + yRow * kRowHeight, 200, 22);
        return c;
    };

    // Row 0 stays free here: TQORReportSettings puts the font example and its Select button there,
    // from 4 down to 32, where row 1 begins.
    vcl::TCategoryPanel* global = qGeneralParametersCategoryPanel;
    qMAR_NodeScopeComboBox = combo(global, "qMAR_NodeScopeComboBox", "scope:", 1);
    qMAR_NodeAndOrFieldExportComboBox = combo(global, "qMAR_NodeAndOrFieldExportComboBox", "nodes and fields:", 2);
    qMAR_ExcludeInactiveNodesCheckBox =
        check(global, "qMAR_ExcludeInactiveNodesCheckBox", "exclude inactive child nodes:", 8, 3);

    vcl::TCategoryPanel* bullets = qReportNodeParametersCategoryPanel;
    qBulletsAndNumberingComboBox = combo(bullets, "qBulletsAndNumberingComboBox", "number or bullet mode:", 0);
    // Rows 1 and 2: the sequence under its caption (report_settings_panel.cpp).
    FDividerLabel = label(bullets, "divider:", 6 + 3 * kRowHeight);
    qMAR_NumberTextDividerEdit = vcl::Create<vcl::TEdit>(this);
    qMAR_NumberTextDividerEdit->set_Name(QStringLiteral("qMAR_NumberTextDividerEdit"));
    qMAR_NumberTextDividerEdit->set_Parent(bullets);
    qMAR_NumberTextDividerEdit->SetBounds(160, 6 + 3 * kRowHeight, 80, 22);
    qMAR_TitleModeComboBox = combo(bullets, "qMAR_TitleModeComboBox", "title position:", 4);

    vcl::TCategoryPanel* layout = qNodeLayoutAndColorStyleModeCategoryPanel;
    // Row 2 starts at 58, just below the two indent sliders that TQORReportSettings places from 4
    // to 54. The second box starts at 210 because the first one is 200 wide from 8.
    qMAR_NodeBlankLineAboveCheckBox = check(layout, "qMAR_NodeBlankLineAboveCheckBox", "ABOVE the Node", 8, 2);
    qMAR_NodeBlankLineBelowCheckBox = check(layout, "qMAR_NodeBlankLineBelowCheckBox", "BELOW the Node", 210, 2);

    for (vcl::TCategoryPanel* p : {qGeneralReportInformationCategoryPanel, qGeneralParametersCategoryPanel,
                                   qReportNodeParametersCategoryPanel, qNodeLayoutAndColorStyleModeCategoryPanel,
                                   qOutlineNodeLevelFormattingCategoryPanel, qFieldOptionsCategoryPanel})
        p->set_Collapsed(true);
}

// The panel's own controls and commands (report_settings_panel.h), once the tab list is
// there: the Levels, Fonts, Export and Options menus, and the row below the preview.
void TqQOReportForm::mBuildSettingsControls() {
    // The refresh object comes first because the TQORReportSettings constructor below takes a
    // reference to it. Its two callbacks lead back to the form: one answers whether the window is
    // showing, the other redraws the examples.
    qPreviewRefresh = vcl::Create<TQORPreviewRefresh>(this);
    qPreviewRefresh->set_OnIsShowing(TQueryEvent::Of<&TqQOReportForm::pIsShowing>(this));
    qPreviewRefresh->set_OnRefresh(Method<&TqQOReportForm::qRefreshTimerTimer>(this));
    auto* below = vcl::Create<vcl::TPanel>(this);
    below->set_Name(QStringLiteral("qExampleControlsPanel"));
    below->set_Parent(qExamplePanel);
    // The height of 84 is provisional; mBuildBelowPreview sets the final one from the rows of
    // buttons it places.
    below->SetBounds(0, 0, 400, 84);
    below->set_Align(vcl::alBottom);
    TQORReportSettings::TPlaces places;
    // The order counts: TQORReportSettings picks its panels from this list by category index, so a
    // swap would put controls into the wrong panel.
    places.fCategories = {qGeneralReportInformationCategoryPanel, qGeneralParametersCategoryPanel,
                          qReportNodeParametersCategoryPanel,     qNodeLayoutAndColorStyleModeCategoryPanel,
                          qOutlineNodeLevelFormattingCategoryPanel, qFieldOptionsCategoryPanel};
    places.fBelowPreview = below;
    places.fScopeCombo = qMAR_NodeScopeComboBox;
    places.fNodeFieldCombo = qMAR_NodeAndOrFieldExportComboBox;
    places.fPrefixModeCombo = qBulletsAndNumberingComboBox;
    places.fDividerEdit = qMAR_NumberTextDividerEdit;
    places.fDividerLabel = FDividerLabel;
    places.fPreview = qQORGeneralExampleRichEdit;
    // The constructor builds all its controls from places, so the entries have to be filled in
    // before this call. It also dereferences the tab list, which must exist by now.
    qReportSettings = vcl::Create<TQORReportSettings>(this, *FpQORTabList, *qPreviewRefresh, places);
    TQORReportSettings& s = *qReportSettings;
    // The panel creates the export and warning actions without a handler; the form supplies it
    // here, as the handlers call the form's own export methods.
    s.qOpenInWordProcessorAction()->set_OnExecute(Method<&TqQOReportForm::qOpenInWordProcessorActionExecute>(this));
    s.qOpenInWordProcessorUsingZoomAction()->set_OnExecute(
        Method<&TqQOReportForm::qOpenInWordProcessorUsingZoomActionExecute>(this));
    s.qCopyToClipboardAction()->set_OnExecute(Method<&TqQOReportForm::qCopyToClipboardActionExecute>(this));
    s.qShowSaveAsWarningOnExportAction()->set_OnExecute(
        Method<&TqQOReportForm::qShowSaveAsWarningOnExportActionExecute>(this));
    mAddActionList(s.qSettingsActionList());

    // Adds one menu to the main menu. A null action stands for a separator line; any other gets an
    // item that starts with the action's caption and is then linked to it.
    const auto menu = [&](const char* yCaption, std::initializer_list<vcl::TAction*> yActions) {
        vcl::TMenuItem* m = qMainMenu->mAddMenu(QString::fromUtf8(yCaption));
        for (vcl::TAction* a : yActions) {
            if (a) a->mLink(mAddItem(m, a->Caption()));
            else mAddItem(m, QStringLiteral("-"));
        }
        return m;
    };
    menu(texts::kLevelsMenu, {s.mLevelsAction(0), s.mLevelsAction(1), s.mLevelsAction(2), s.mLevelsAction(3),
                              s.mLevelsAction(4)});
    // This relies on the field options editor, which the panel creates only when it was given a
    // field options category panel.
    menu(texts::kFontsMenu, {s.qChooseDefaultFontAction(), nullptr, s.qFieldOptions()->qEditFieldLabelFontAction(),
                             s.qFieldOptions()->qEditFieldValueFontAction()});
    menu(texts::kExportMenu, {s.qOpenInWordProcessorAction(), s.qOpenInWordProcessorUsingZoomAction(),
                              s.qCopyToClipboardAction()});
    menu(texts::kOptionsMenu, {s.qShowSaveAsWarningOnExportAction()});
}

// The values come from the display list's active report, not from yTab, so the right report has to
// be active before this is called. Like the forwarding methods below, it does nothing until the
// panel exists.
void TqQOReportForm::mShowTheReportValues(TQOROneReportTree* yTab) {
    if (qReportSettings) qReportSettings->mShowTheActiveReport();
}

void TqQOReportForm::mFillTheLevelComboBoxes() {
    if (qReportSettings) qReportSettings->mFillTheLevelComboBoxes();
}

void TqQOReportForm::mAdjustVisibility() {
    if (qReportSettings) qReportSettings->mAdjustVisibility();
}

// Besides the panel this needs an active report and a showing window. A call made while the window
// is hidden is dropped, not kept for later, so the list has to be asked for again once the window
// shows.
void TqQOReportForm::mBuildFieldListView() {
    if (qReportSettings && FpQORTabList->pActiveReport() && pIsShowing()) qReportSettings->mBuildFieldListView();
}

void TqQOReportForm::mStartTheRefresh() {
    if (qPreviewRefresh) qPreviewRefresh->mStartTheRefresh();
}

void TqQOReportForm::mStopTheRefresh() {
    if (qPreviewRefresh) qPreviewRefresh->mStopTheRefresh();
}

void TqQOReportForm::qRefreshTimerTimer(TObject* Sender) { mUpdateRichEditExamples(true, false); }

// Without the panel the answer is true, the same state in which the panel creates its "Wrap Lines"
// box.
bool TqQOReportForm::pExampleWordWrap() const { return !qReportSettings || qReportSettings->pExampleWordWrap(); }

void TqQOReportForm::set_pExampleWordWrap(bool y) {
    if (qReportSettings) qReportSettings->set_pExampleWordWrap(y);
}

// Position 3 is the unzoomed one, kZoomStart in report_settings_panel.cpp; the literal here and in
// mResetTheZoom has to change together with that constant.
int TqQOReportForm::mZoomPosition() const { return qReportSettings ? qReportSettings->pZoomPosition() : 3; }

// Returns the preview to 100% without starting a refresh, and leaves at once when it is there
// already.
void TqQOReportForm::mResetTheZoom() {
    if (!qReportSettings || qReportSettings->pZoomPosition() == 3) return;
    // The flag has to be up during the whole move, because the zoom bar's change handler reads it
    // to decide whether to start a refresh. It is lowered again right after, or later zooming
    // would no longer update the preview.
    qReportSettings->FpIsCopyingToClipboard = true;
    qReportSettings->mMoveZoom(3);
    qReportSettings->FpIsCopyingToClipboard = false;
}

// Reads the option from the main window into the form's own copy and the tick of the menu action.
// The opposite way, from the tick to the main window, goes through
// qShowSaveAsWarningOnExportActionExecute.
void TqQOReportForm::mShowTheSaveAsWarningOption() {
    FpShowTheSaveAsWarningOnExport = ReportMainWindow().mShowTheSaveAsWarningOnExport();
    if (qReportSettings) qReportSettings->qShowSaveAsWarningOnExportAction()->set_Checked(FpShowTheSaveAsWarningOnExport);
}

void TqQOReportForm::qShowSaveAsWarningOnExportActionExecute(TObject* Sender) {
    // The action ticks itself first.
    FpShowTheSaveAsWarningOnExport = qReportSettings->qShowSaveAsWarningOnExportAction()->Checked();
    // The main window is told as well, since mShowTheSaveAsWarningOption reads the value back from
    // there and would otherwise undo the user's choice.
    ReportMainWindow().mSetShowTheSaveAsWarningOnExport(FpShowTheSaveAsWarningOnExport);
}

// The first argument is what separates the two word-processor commands: false exports without the
// preview's zoom, true with it.
void TqQOReportForm::qOpenInWordProcessorActionExecute(TObject* Sender) { mSaveAsFileAndOpenInWordProcessor(false, true); }

void TqQOReportForm::qOpenInWordProcessorUsingZoomActionExecute(TObject* Sender) {
    mSaveAsFileAndOpenInWordProcessor(true, true);
}

void TqQOReportForm::qCopyToClipboardActionExecute(TObject* Sender) { mCopyTheCurrentReportToTheWindowsClipboard(); }

} // namespace quill
