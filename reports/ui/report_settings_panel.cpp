/*
 * Fills the settings categories and the row below the preview with controls and keeps them in step
 * with the active report. The constructor builds the actions first, then the controls in the
 * places it was given. Showing a report reads its properties into the controls, rebuilds the level
 * tabs and fills the combo boxes; the change handlers write back to the report active at that
 * moment. The level rows reach their properties through a type-erased choice, made afresh from the
 * current mode and tab. Tabs and lists are rebuilt with Qt signals blocked, as the handlers would
 * otherwise react to the rebuilding itself.
 */
#include "reports/ui/report_settings_panel.h"

#include "framework/objects/manager.h"
#include "platform/core/format.h"
#include "platform/graphics/colors.h"
#include "platform/vcl/dialog_controls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/std_controls.h"
#include "reports/report_display_list.h"
#include "reports/ui/field_options_editor.h"
#include "reports/ui/level_lists_form.h"
#include "reports/ui/preview_refresh.h"
#include "reports/ui/report_settings_texts.h"
#include "reports/ui/report_window_texts.h"
#include "settings/ui/dialog_layout.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTextEdit>
#include <cmath>
#include <functional>

namespace quill {

using namespace vcl;
using namespace quill::texts;

namespace {

// The position at which the zoom factor is exactly 1; the form uses the same number as a literal.
constexpr int kZoomStart = 3;
// With 1.2 per step the bar runs from about 58% at position 0 to about 358% at position 10.
constexpr int kZoomMax = 10;
constexpr int kLevelTabsWidth = 392; // at least; wider where its tabs need it


template <class T> T* PlaceIn(TComponent* yOwner, TWinControl* yParent, const char* yName, QRect yBounds) {
    return Place<T>(yOwner, yParent, yName, yBounds);
}

// A list of sets under its caption and "Edit List" button, on a line of its own out to the
// right edge of the panels' other combo boxes: room for the longest names of the built-in
// sets. Returns the combo box.
constexpr int kListRowHeight = 54;
// The form's combo boxes start at 160 and are 220 wide, which gives this 380.
constexpr int kListRight = 380;
TComboBox* PlaceListRow(TComponent* yOwner, TWinControl* yPanel, const char* yName, int yTop, TLabel* yLabel,
                        TButton* yEditList) {
    // The caption ends at 292 and the button starts at 308, so a long caption cannot run under the
    // button.
    yLabel->SetBounds(8, yTop + 4, kListRight - 96, 18);
    yEditList->SetBounds(kListRight - 72, yTop, 72, 24);
    yEditList->set_Caption(Text(kEditListCaption));
    // The list goes from 28 to 52 below yTop, which leaves 2 of the 54 in kListRowHeight before
    // the next row.
    auto* combo = PlaceIn<TComboBox>(yOwner, yPanel, yName, QRect(8, yTop + 28, kListRight - 8, 24));
    combo->set_Style(csDropDownList);
    return combo;
}

} // namespace

// A chosen-set property with its list of sets, type-erased.
struct TQORReportSettings::TChoice {
    // The list is borrowed and the functions below hold a plain pointer to the property, so a
    // choice is made for one use and must not outlive the report it was made from.
    TEC_BaseWithList* fList = nullptr;
    std::function<TObject*()> fGet;
    std::function<void(TObject*)> fSet;
    std::function<QString(TObject*)> fName;
};

namespace {

// Derives the class of the sets from the property's own value type, so one pair of list and
// property is enough to fill in all four members. The list must hold sets of that same class, as
// the casts back are unchecked.
template <class List, class Pointer> void MakeChoice(List* yList, Pointer* yPointer, auto& wChoice) {
    using Set = std::remove_pointer_t<std::remove_cvref_t<decltype(yPointer->pValue())>>;
    wChoice.fList = yList;
    wChoice.fGet = [yPointer] { return static_cast<TObject*>(yPointer->pValue()); };
    // A null object stays null in the cast and clears the choice; mChoose uses this when nothing
    // is selected.
    wChoice.fSet = [yPointer](TObject* y) { yPointer->set_pValue(static_cast<Set*>(y)); };
    // The name is read through the set, so unlike fSet this must not be given null.
    wChoice.fName = [](TObject* y) { return static_cast<Set*>(y)->pName->pValue(); };
}

// A radio button in a group box of its own, so that each group excludes within itself.
TRadioButton* PlaceRadio(TComponent* yOwner, TWinControl* yParent, const char* yCaption, QRect yBounds,
                         TNotifyEvent yClick) {
    auto* button = PlaceIn<TRadioButton>(yOwner, yParent, "", yBounds);
    button->set_Caption(Text(yCaption));
    button->set_OnClick(yClick);
    return button;
}

} // namespace

// mBuildActions has to run first, because the buttons of the global category and of the row below
// the preview are attached to its actions. No report is read here; the controls get their values
// from mShowTheActiveReport. A place that is null makes its builder return early, and the methods
// that use those controls test for that.
TQORReportSettings::TQORReportSettings(TQORReportDisplayListCore& yDisplayList, TQORPreviewRefresh& yRefresh,
                                       const TPlaces& yPlaces)
    : FDisplayList(yDisplayList), FRefresh(yRefresh), FPlaces(yPlaces), FSignals(std::make_unique<QObject>()) {
    set_Name(QStringLiteral("qReportSettings"));
    mBuildActions();
    mBuildNameAndNotes();
    mBuildGlobal();
    mBuildBullets();
    mBuildLayout();
    mBuildLevels();
    mBuildBelowPreview();
    if (vcl::TCategoryPanel* fields = FPlaces.fCategories[cFields]) {
        FFieldOptions = Create<TQORFieldOptionsEditor>(this, FDisplayList);
        FFieldOptions->set_Parent(fields);
    }
    // Listening to the Qt editor catches an index set by code as well as one picked by the user.
    // FSignals is the context of the connections, so they end with this object even though the
    // combo boxes belong to the form.
    for (TComboBox* combo : {FPlaces.fScopeCombo, FPlaces.fNodeFieldCombo, FPlaces.fPrefixModeCombo})
        if (combo)
            QObject::connect(combo->Editor(), &QComboBox::currentIndexChanged, FSignals.get(),
                             [this] { mAdjustVisibility(); });
}

TQORReportSettings::~TQORReportSettings() = default;

void TQORReportSettings::mBuildActions() {
    FActionList = Create<TActionList>(this);
    FActionList->set_Name(QStringLiteral("qReportSettingsActionList"));
    for (int i = 0; i < 5; ++i) {
        auto* action = Create<TAction>(FActionList);
        action->set_Caption(Text(kLevelsMenuItems[i]));
        // The tag carries the edit mode that qLevelsMenuItemExecute hands to the list editor.
        action->set_Tag(kLevelsMenuModes[i]);
        action->set_OnExecute(Method<&TQORReportSettings::qLevelsMenuItemExecute>(this));
        FLevelsActions[size_t(i)] = action;
    }
    FDefaultFontAction = Create<TAction>(FActionList);
    FDefaultFontAction->set_Name(QStringLiteral("qChooseDefaultFontAction"));
    FDefaultFontAction->set_Caption(Text(kChooseDefaultFont));
    FDefaultFontAction->set_OnExecute(Method<&TQORReportSettings::qChooseDefaultFontExecute>(this));
    static const char* const kExportNames[] = {"qOpenInWordProcessorAction", "qOpenInWordProcessorUsingZoomAction",
                                               "qCopyToClipboardAction"};
    static const char* const kExportCaptions[] = {kOpenInWordProcessor, kOpenUsingZoom, kCopyToClipboard};
    const TShortCut kExportKeys[] = {ShortCut(Qt::Key_F5, Qt::NoModifier),
                                     ShortCut(Qt::Key_F5, Qt::ShiftModifier | Qt::ControlModifier),
                                     ShortCut(Qt::Key_F5, Qt::ShiftModifier)};
    // Names, captions and keys run in parallel: 0 opens in the word processor, 1 does so with
    // zoom, 2 copies to the clipboard. Other methods use these positions as literals, so the order
    // has to stay.
    for (int i = 0; i < 3; ++i) {
        auto* action = Create<TAction>(FActionList);
        action->set_Name(Text(kExportNames[i]));
        action->set_Caption(Text(kExportCaptions[i]));
        action->set_ShortCut(kExportKeys[i]);
        FExportActions[size_t(i)] = action;
    }
    // The zoom command starts hidden and disabled because the bar starts unzoomed; mShowZoom
    // brings it up once the position differs from kZoomStart.
    FExportActions[1]->set_Visible(false);
    FExportActions[1]->set_Enabled(false);
    FSaveAsWarningAction = Create<TAction>(FActionList);
    FSaveAsWarningAction->set_Name(QStringLiteral("qShowSaveAsWarningOnExportAction"));
    FSaveAsWarningAction->set_Caption(Text(kSaveAsWarningOption));
    FSaveAsWarningAction->set_AutoCheck(true);
}

// Both fields write to the active report on each change, so there is no separate step that saves
// them.
void TQORReportSettings::mBuildNameAndNotes() {
    vcl::TCategoryPanel* panel = FPlaces.fCategories[cNameAndNotes];
    if (!panel) return;
    TWinControl* p = panel;
    FNameEdit = PlaceIn<TEdit>(this, p, "qReportNameEdit", QRect(8, 4, 340, 22));
    FNameEdit->set_Hint(Text(kForInformationOnly));
    FNameEdit->set_OnChange(Method<&TQORReportSettings::qReportNameEditChange>(this));
    FNotesMemo = PlaceIn<TMemo>(this, p, "qReportNotesMemo", QRect(8, 30, 340, 80));
    FNotesMemo->set_Hint(Text(kForInformationOnly));
    FNotesMemo->set_ScrollBars(ssVertical);
    FNotesMemo->set_OnChange(Method<&TQORReportSettings::qReportNotesMemoChange>(this));
}

void TQORReportSettings::mBuildGlobal() {
    vcl::TCategoryPanel* panel = FPlaces.fCategories[cGlobal];
    if (!panel) return;
    TWinControl* p = panel;
    FFontExampleLabel = PlaceFixedLabel(this, p, "qReportFontExampleLabel", QRect(8, 4, 250, 28));
    FSelectFontButton = PlaceIn<TButton>(this, p, "qSelectReportFontButton", QRect(266, 4, 80, 26));
    // The action comes before the caption, so that the short text of the button is the last one
    // written and the action's longer menu text does not replace it.
    FSelectFontButton->set_Action(FDefaultFontAction);
    FSelectFontButton->set_Caption(Text(kSelectCaption));
}

void TQORReportSettings::mBuildBullets() {
    vcl::TCategoryPanel* panel = FPlaces.fCategories[cBullets];
    if (!panel) return;
    TWinControl* p = panel;
    // Below the number or bullet mode, above the divider.
    FPrefixLevelLabel = PlaceFixedLabel(this, p, "qPrefixLevelLabel", QRect());
    FPrefixLevelLabel->set_Caption(Text(kSequenceCaption));
    auto* edit = PlaceIn<TButton>(this, p, "qEditPrefixListButton", QRect());
    // The label and the button were created with empty bounds because PlaceListRow sets them. The
    // row takes 32 to 84, exactly the gap the form leaves between its mode row and its divider
    // row.
    FPrefixLevelComboBox = PlaceListRow(this, p, "qPrefixLevelComboBox", 32, FPrefixLevelLabel, edit);
    FPrefixLevelComboBox->set_DropDownCount(16);
    FPrefixLevelComboBox->set_OnChange(Method<&TQORReportSettings::qPrefixLevelComboBoxChange>(this));
    // 0 is the edit mode of the sequence list and also this button's place in FEditListButtons.
    edit->set_Tag(0);
    edit->set_OnClick(Method<&TQORReportSettings::qEditListButtonClick>(this));
    FEditListButtons[0] = edit;
}

void TQORReportSettings::mBuildLayout() {
    vcl::TCategoryPanel* panel = FPlaces.fCategories[cLayout];
    if (!panel) return;
    TWinControl* p = panel;
    static const char* const kCaptions[] = {kNodePrimaryCaption, kNodeParagraphCaption};
    static const char* const kBars[] = {"qPrimaryNodeIndentTrackBar", "qWrapNodeIndentTrackBar"};
    static const char* const kValues[] = {"qPrimaryIndentValueLabel", "qWrapNodeIndentValueLabel"};
    // Entry 0 is the primary indent and entry 1 the indent of wrapped lines. The bar's tag keeps
    // that number, from which the shared change handler finds the value label and the property.
    for (int i = 0; i < 2; ++i) {
        FIndentCaptions[size_t(i)] = PlaceFixedLabel(this, p, "", QRect(8, 4 + 26 * i, 70, 24));
        FIndentCaptions[size_t(i)]->set_Caption(Text(kCaptions[i]));
        auto* bar = PlaceIn<TTrackBar>(this, p, kBars[i], QRect(80, 4 + 26 * i, 210, 24));
        bar->set_Min(kNodeIndentRange.fMin);
        bar->set_Max(kNodeIndentRange.fMax);
        bar->set_PageSize(10);
        bar->set_Tag(i);
        bar->set_OnChange(Method<&TQORReportSettings::qNodeIndentTrackBarChange>(this));
        FIndentBars[size_t(i)] = bar;
        FIndentValues[size_t(i)] = PlaceFixedLabel(this, p, kValues[i], QRect(296, 4 + 26 * i, 52, 24));
    }
}

void TQORReportSettings::mBuildLevels() {
    vcl::TCategoryPanel* panel = FPlaces.fCategories[cLevels];
    if (!panel) return;
    TWinControl* p = panel;
    const auto group = [&](const char* yName, const char* yCaption, QRect yBounds) {
        auto* box = PlaceIn<TGroupBox>(this, p, yName, yBounds);
        box->set_Caption(Text(yCaption));
        return box;
    };
    TGroupBox* colors = group("qUseColorsGroupBox", kUseColorsCaption, QRect(8, 2, 168, 64));
    TGroupBox* styles = group("qUseStylesGroupBox", kUseStylesCaption, QRect(180, 2, 168, 64));
    // In both pairs button 0 means "from the outline" and button 1 "from the report"; the click
    // handlers and mShowLevelMode depend on these positions.
    for (int i = 0; i < 2; ++i) {
        const char* caption = i == 0 ? kFromOutline : kFromReport;
        FColorSource[size_t(i)] = PlaceRadio(this, colors, caption, QRect(8, 18 + 20 * i, 150, 20),
                                             Method<&TQORReportSettings::qColorSourceClick>(this));
        FStyleSource[size_t(i)] = PlaceRadio(this, styles, caption, QRect(8, 18 + 20 * i, 150, 20),
                                             Method<&TQORReportSettings::qStyleSourceClick>(this));
    }
    TGroupBox* modes = group("qNodeLevelModeGroupBox", kLevelModeCaption, QRect(8, 70, 340, 84));
    for (int m = 0; m < 3; ++m) {
        FLevelModeButtons[size_t(m)] = PlaceRadio(this, modes, kLevelModeItems[m], QRect(8, 18 + 20 * m, 320, 20),
                                                  Method<&TQORReportSettings::qLevelModeClick>(this));
        // The tag is cast straight to TQONodeLevelFormattingMode on a click, so the items have to
        // stay in the order of that enumeration's values.
        FLevelModeButtons[size_t(m)]->set_Tag(m);
    }
    FTabBar = new QTabBar;
    FTabBar->setExpanding(false);
    FTabControl = Create<TControl>(this, FTabBar);
    FTabControl->set_Name(QStringLiteral("qFontLevelTabControl"));
    FTabControl->set_Parent(p);
    FTabControl->SetBounds(8, 158, kLevelTabsWidth, 26);
    // Qt sends this signal for changes made by code too, including tabs being added or removed.
    // Methods that touch the bar therefore block its signals first.
    QObject::connect(FTabBar, &QTabBar::currentChanged, FTabBar, [this](int yIndex) { qFontLevelTabChange(yIndex); });
    static const char* const kComboNames[] = {"qLevelSizesComboBox", "qLevelStylesComboBox", "qLevelColorsComboBox",
                                              "qLevelFontsComboBox"};
    // One row for each kind of list, 54 apart: row 0 starts at 188 and row 3 at 350, whose combo
    // box ends at 402, inside the 440 of the open panel.
    for (int r = 0; r < lrCount; ++r) {
        FLevelLabels[size_t(r)] = PlaceFixedLabel(this, p, "", QRect());
        FLevelLabels[size_t(r)]->set_Caption(Text(kLevelRows[r].fCaption));
        auto* edit = PlaceIn<TButton>(this, p, "", QRect());
        auto* combo = PlaceListRow(this, p, kComboNames[r], 188 + kListRowHeight * r, FLevelLabels[size_t(r)], edit);
        combo->set_DropDownCount(kLevelRows[r].fDropDownCount);
        combo->set_Tag(r);
        combo->set_OnChange(Method<&TQORReportSettings::qLevelComboBoxChange>(this));
        FLevelCombos[size_t(r)] = combo;
        // Two numberings meet here: the combo box is tagged with its row, the button with its edit
        // mode. FEditListButtons is indexed by mode, so a row number must go through kLevelRows
        // before it is used there.
        edit->set_Tag(kLevelRows[r].fMode);
        edit->set_OnClick(Method<&TQORReportSettings::qEditListButtonClick>(this));
        FEditListButtons[size_t(kLevelRows[r].fMode)] = edit;
    }
}

void TQORReportSettings::mBuildBelowPreview() {
    TWinControl* p = FPlaces.fBelowPreview;
    if (!p) return;
    FZoomBar = PlaceIn<TTrackBar>(this, p, "qExampleZoomTrackBar", QRect(8, 20, 140, 26));
    FZoomBar->set_Min(0);
    FZoomBar->set_Max(kZoomMax);
    // The position is set before the change handler is attached, since that handler writes to
    // FZoomLabel, which is created only afterwards.
    FZoomBar->set_Position(kZoomStart);
    FZoomBar->set_Hint(Text(kZoomHint));
    FZoomBar->set_OnChange(Method<&TQORReportSettings::qExampleZoomTrackBarChange>(this));
    // The label stands above the slider's thumb, 12 for each step: 8 + 36 + 6 = 50 at the start.
    // mShowZoom uses the same formula when the bar moves.
    FZoomLabel = PlaceFixedLabel(this, p, "qZoomLabel", QRect(8 + 12 * kZoomStart + 6, 2, 60, 18));
    FZoomLabel->set_Caption(Format(Text(kZoomText), {100}));
    FWrapLines = PlaceIn<TCheckBox>(this, p, "qWrapLinesCheckBox", QRect(160, 20, 100, 24));
    FWrapLines->set_Caption(Text(kWrapLinesCaption));
    FWrapLines->set_Checked(true);
    FWrapLines->set_OnClick(Method<&TQORReportSettings::qWrapLinesCheckBoxClick>(this));
    // The export commands: "Copy to clipboard" beside "Wrap Lines", the two word-processor
    // commands one below the other, each button as wide as its caption; the panel holds them.
    const QFontMetrics metrics(p->Widget()->font());
    // Places a button for one export action and returns its bottom edge, so that the next one can
    // be stacked below it.
    const auto button = [&](int yAction, const char* yName, QPoint yAt) {
        TAction* action = FExportActions[size_t(yAction)];
        const int width = metrics.horizontalAdvance(action->Caption()) + 28;
        PlaceIn<TButton>(this, p, yName, QRect(yAt, QSize(width, 26)))->set_Action(action);
        return yAt.y() + 26;
    };
    button(2, "qCopyToClipboardButton", {270, 20});
    const int below = button(0, "qOpenInWordProcessorButton", {8, 52});
    // The last button decides the height of the panel: the first ends at 78, this one goes from 82
    // to 108, and 6 more make 114.
    p->set_Height(button(1, "qOpenInWordProcessorUsingZoomButton", {8, below + 4}) + 6);
}

// ---- filling from the report

void TQORReportSettings::mShowTheActiveReport() {
    // Without an active report the controls keep what they show.
    TQOReport* r = FDisplayList.pActiveReport();
    if (!r) return;
    for (int i = 0; i < 2; ++i) {
        const int value = (i == 0 ? r->pNodeIndent : r->pNodeLeftIndent)->pValue();
        if (FIndentBars[size_t(i)]) {
            FIndentBars[size_t(i)]->set_Position(value); // a value beyond the bar stays as stored
            // The label gets the stored value and not the bar's position, so that a value outside
            // the bar's range is still shown as it is.
            FIndentValues[size_t(i)]->set_Caption(Format(QStringLiteral("%d"), {value}));
        }
    }
    if (FNameEdit) FNameEdit->set_Text(r->pQOReportName->pValue());
    if (FNotesMemo) FNotesMemo->set_Text(r->pQORNotes->pValue());
    if (FColorSource[0]) {
        // Both flags are read before any button is ticked, because the click handlers of these
        // buttons write the same two properties.
        const bool colorsFromOutline = r->pUseTreeViewColors->pValue();
        const bool stylesFromOutline = r->pUseTreeViewStyles->pValue();
        FColorSource[colorsFromOutline ? 0 : 1]->set_Checked(true);
        FStyleSource[stylesFromOutline ? 0 : 1]->set_Checked(true);
        // The clamp keeps the index within the three buttons; a stored mode above 2 ticks the last
        // one.
        FLevelModeButtons[size_t(std::clamp(int(r->pNodeLevelMode->pValue()), 0, 2))]->set_Checked(true);
        // This comes after the ticks above, since mShowLevelMode reads the color and style buttons
        // to decide which rows are visible.
        mShowLevelMode(r->pNodeLevelMode->pValue());
    }
    mFillTheLevelComboBoxes(); // once the report's tabs are there, on its stored tab
    // The window's default font follows the report.
    TReportFont font = FDisplayList.pReportFont();
    // A size of 0 or an empty name means that the report has none of its own, and the window's
    // current value stays. The styles are left alone in the same way when they equal kAll, while
    // the color is taken over in each case.
    if (r->pReportFontSize->pValue() > 0) font.fSize = r->pReportFontSize->pValue();
    if (!r->pReportFontName->pValue().isEmpty()) font.fName = r->pReportFontName->pValue();
    font.fColor = r->pReportFontColor->pValue();
    if (r->pReportFontStyles->pValue() != TQOFontStyles::kAll)
        font.fStyles = TQORReportDisplayListCore::mReportStylesToFontStyles(r->pReportFontStyles->pValue());
    // The merged font has to be stored before mShowReportFont, which reads it back from the
    // display list.
    FDisplayList.set_pReportFont(font);
    mShowReportFont();
    mAdjustVisibility();
}

void TQORReportSettings::mBuildFieldListView() {
    if (FFieldOptions) FFieldOptions->mBuildFieldListView();
}

void TQORReportSettings::mShowReportFont() {
    if (!FFontExampleLabel) return;
    const TReportFont font = FDisplayList.pReportFont();
    // Starting from the label's present font keeps its size when the report font has none.
    QFont shown = FFontExampleLabel->Font();
    shown.setFamily(font.fName);
    if (font.fSize > 0) shown.setPointSize(font.fSize);
    ApplyFontStyles(shown, font.fStyles);
    FFontExampleLabel->set_Font(shown);
    const QColor color = ColorToQColor(font.fColor);
    // A color that does not convert to a valid one is shown as black.
    FFontExampleLabel->set_FontColor(color.isValid() ? color : QColor(Qt::black));
    FFontExampleLabel->set_Caption(Format(Text(kReportFontExample), {font.fName, font.fSize}));
}

// Rebuilds the tab bar for a mode and shows or hides the style and color rows. It does not fill
// the combo boxes; callers follow it with mFillTheLevelComboBoxes.
void TQORReportSettings::mShowLevelMode(TQONodeLevelFormattingMode yMode) {
    if (!FTabBar) return;
    // Removing and adding tabs changes the current index. Unblocked, that would reach
    // qFontLevelTabChange and overwrite the tab stored in the report.
    const QSignalBlocker quiet(FTabBar);
    FTabControl->set_Visible(yMode != fmNone);
    while (FTabBar->count() > 0) FTabBar->removeTab(0);
    if (yMode == fmSimple) FTabBar->addTab(Text(kSimpleTab));
    if (yMode == fmAdvanced)
        for (const char* tab : kAdvancedTabs) FTabBar->addTab(Text(tab));
    FTabControl->set_Width(std::max(kLevelTabsWidth, FTabBar->sizeHint().width())); // no tab cut
    // Entry 0 is for styles and entry 1 for colors. A row whose values come from the outline is
    // hidden with its label and its edit button; those buttons sit at edit mode 2 for styles and 1
    // for colors.
    const bool fromReport[] = {FStyleSource[1]->Checked(), FColorSource[1]->Checked()};
    FLevelLabels[lrStyles]->set_Visible(fromReport[0]);
    FLevelCombos[lrStyles]->set_Visible(fromReport[0]);
    FEditListButtons[2]->set_Visible(fromReport[0]);
    FLevelLabels[lrColors]->set_Visible(fromReport[1]);
    FLevelCombos[lrColors]->set_Visible(fromReport[1]);
    FEditListButtons[1]->set_Visible(fromReport[1]);
}

// Finds the list and the property that a row's combo box stands for at this moment. It returns
// false and leaves wChoice untouched when no report is active or the mode is fmNone, so callers
// must test the result before using the choice.
bool TQORReportSettings::mRowChoice(TLevelRow yRow, TChoice& wChoice) const {
    TQOReport* r = FDisplayList.pActiveReport();
    if (!r || r->pNodeLevelMode->pValue() == fmNone) return false;
    // Simple mode uses slot 0. In advanced mode the tabs 0, 1 and 2 give the slots 1, 2 and 3, for
    // prefix, first and second; a bar without a current tab reports -1, which the clamp turns into
    // slot 1.
    const int slot = r->pNodeLevelMode->pValue() == fmSimple ? 0 : 1 + std::clamp(FTabBar->currentIndex(), 0, 2);
    switch (yRow) {
    case lrSizes: {
        // The four properties share one list and differ only in where the choice is stored. Their
        // order has to match the slots, here and in the cases below.
        decltype(r->pLevelPercentSize.get()) p[] = {r->pLevelPercentSize(), r->pLevelPercentSizePrefix(),
                                                   r->pLevelPercentSizeFirst(), r->pLevelPercentSizeSecond()};
        MakeChoice(r->pLevelPercentSizeList(), p[slot], wChoice);
        break;
    }
    case lrStyles: {
        decltype(r->pLevelFontStyles.get()) p[] = {r->pLevelFontStyles(), r->pLevelFontStylesPrefix(),
                                                  r->pLevelFontStylesFirst(), r->pLevelFontStylesSecond()};
        MakeChoice(r->pLevelStylesList(), p[slot], wChoice);
        break;
    }
    case lrColors: {
        decltype(r->pLevelColor.get()) p[] = {r->pLevelColor(), r->pLevelColorPrefix(), r->pLevelColorFirst(),
                                             r->pLevelColorSecond()};
        MakeChoice(r->pLevelColorList(), p[slot], wChoice);
        break;
    }
    default: {
        decltype(r->pLevelFontName.get()) p[] = {r->pLevelFontName(), r->pLevelFontNamePrefix(),
                                                r->pLevelFontNameFirst(), r->pLevelFontNameSecond()};
        MakeChoice(r->pLevelFontNameList(), p[slot], wChoice);
    }
    }
    return true;
}

void TQORReportSettings::mFillOne(TComboBox* yCombo, const TChoice& yChoice) {
    // Clearing and adding items moves the editor's current index; blocking keeps these passing
    // states from being taken for a choice.
    const QSignalBlocker quiet(yCombo->Editor());
    yCombo->Items().Clear();
    for (int i = 0; i < yChoice.fList->Count(); ++i) {
        TObject* set = yChoice.fList->mObjectAtPosition(i);
        // The set travels with its name, so mChoose gets it back from the item and does not need
        // the name, which may occur twice.
        yCombo->Items().AddObject(yChoice.fName(set), set);
    }
    // IndexOf gives -1 for a set that is not in the list. With sets left, the first one is then
    // written to the report as well, so filling can change the report; with an empty list the
    // index stays -1 and nothing is selected.
    int index = yChoice.fList->IndexOf(yChoice.fGet());
    if (index < 0 && yChoice.fList->Count() > 0) {
        yChoice.fSet(yChoice.fList->mObjectAtPosition(0)); // a chosen set that is gone gives the first
        index = 0;
    }
    yCombo->set_ItemIndex(index);
}

// The counterpart of mFillOne: it stores the selected item's set, or null when nothing is
// selected.
void TQORReportSettings::mChoose(TComboBox* yCombo, const TChoice& yChoice) {
    const int index = yCombo->ItemIndex();
    yChoice.fSet(index >= 0 ? yCombo->Items().Objects(index) : nullptr);
}

void TQORReportSettings::mFillTheLevelComboBoxes() {
    TQOReport* r = FDisplayList.pActiveReport();
    if (!r) return;
    // The report's lists are prepared before anything else, as the choices made below point into
    // them.
    TQORReportDisplayListCore::mBuildTheLevelListsAsNecessary(r);
    if (FPrefixLevelComboBox) {
        TChoice sequence;
        MakeChoice(r->pLevelPrefixList(), r->pLevelPrefix(), sequence);
        mFillOne(FPrefixLevelComboBox, sequence);
    }
    if (FTabBar) {
        // Selecting the stored tab would otherwise call qFontLevelTabChange, which calls this
        // method again.
        const QSignalBlocker quiet(FTabBar);
        const int tab = r->pIndexOfTabControl->pValue();
        // A stored tab that the current mode lacks is passed over and stays stored: with 2 stored
        // and only the single simple tab present, the bar remains on tab 0.
        if (tab >= 0 && tab < FTabBar->count()) FTabBar->setCurrentIndex(tab);
        for (int row = 0; row < lrCount; ++row) {
            TChoice choice;
            // In mode fmNone there is no choice for a row, and its combo box keeps its earlier
            // items.
            if (mRowChoice(TLevelRow(row), choice)) mFillOne(FLevelCombos[size_t(row)], choice);
        }
    }
    mAdjustVisibility();
}

// ---- the rules

void TQORReportSettings::mAdjustVisibility() {
    // A missing combo box and one without a selection both give -1. That value keeps the primary
    // indent visible, hides the numbering controls and leaves the category panels as they are.
    const auto shown = [](const TComboBox* yCombo) { return yCombo ? yCombo->ItemIndex() : -1; };
    // Only the scope at index 2 hides the slider, caption and value of the primary indent; the
    // wrap indent stays visible for each scope.
    const bool primary = shown(FPlaces.fScopeCombo) != 2;
    if (FIndentBars[0]) {
        FIndentCaptions[0]->set_Visible(primary);
        FIndentBars[0]->set_Visible(primary);
        FIndentValues[0]->set_Visible(primary);
    }
    const int prefixMode = shown(FPlaces.fPrefixModeCombo);
    const bool numbered = prefixMode > 0;
    for (TControl* c : std::initializer_list<TControl*>{FPrefixLevelLabel, FPrefixLevelComboBox, FEditListButtons[0],
                                                         FPlaces.fDividerEdit, FPlaces.fDividerLabel})
        if (c) c->set_Visible(numbered);

    // Index 1 switches the field options off and index 2 the three node categories, each time
    // restoring the other side; index 0 restores both.
    const int filter = shown(FPlaces.fNodeFieldCombo);
    const auto disable = [](TCategoryPanel* yPanel, const char* yCaption) {
        if (!yPanel || !yPanel->Enabled()) return;
        yPanel->set_Enabled(false);
        yPanel->set_Collapsed(true);
        yPanel->set_Caption(Text(yCaption));
    };
    // Acts only on a panel that is disabled at present. This method runs after many kinds of
    // change, and without the test each run would collapse a panel the user has opened.
    const auto restore = [](TCategoryPanel* yPanel, const char* yCaption) {
        if (!yPanel || yPanel->Enabled()) return;
        yPanel->set_Collapsed(true);
        yPanel->set_Enabled(true);
        yPanel->set_Caption(Text(yCaption));
    };
    const TCategory nodePanels[] = {cBullets, cLayout, cLevels};
    if (filter == 1) disable(FPlaces.fCategories[cFields], kFieldOptionsDisabled);
    else if (filter == 0 || filter == 2) restore(FPlaces.fCategories[cFields], kFieldOptionsCaption);
    for (int i = 0; i < 3; ++i) {
        if (filter == 2) disable(FPlaces.fCategories[nodePanels[i]], kNodePanelDisabled[i]);
        else if (filter == 0 || filter == 1) restore(FPlaces.fCategories[nodePanels[i]], kNodePanelCaptions[i]);
    }

    TQOReport* r = FDisplayList.pActiveReport();
    // On the first advanced tab the rows choose the sets for the prefix, and with prefix mode 0
    // there is none to format. The rows are then greyed but keep their choices.
    const bool greyed = r && prefixMode == 0 && r->pNodeLevelMode->pValue() == fmAdvanced && FTabBar &&
                        FTabBar->currentIndex() == 0;
    // The rows are built together, so the first combo box tells whether there are any.
    for (int row = 0; row < lrCount && FLevelCombos[0]; ++row) {
        FLevelLabels[size_t(row)]->set_Enabled(!greyed);
        FLevelCombos[size_t(row)]->set_Enabled(!greyed);
        FEditListButtons[size_t(kLevelRows[row].fMode)]->set_Enabled(!greyed);
    }
}

// ---- the user's changes

void TQORReportSettings::qReportNameEditChange(TObject*) {
    if (TQOReport* r = FDisplayList.pActiveReport()) r->pQOReportName->set_pValue(FNameEdit->Text());
}

void TQORReportSettings::qReportNotesMemoChange(TObject*) {
    if (TQOReport* r = FDisplayList.pActiveReport()) r->pQORNotes->set_pValue(FNotesMemo->Text());
}

void TQORReportSettings::qNodeIndentTrackBarChange(TObject* Sender) {
    TQOReport* r = FDisplayList.pActiveReport();
    auto* bar = static_cast<TTrackBar*>(Sender);
    const int i = int(bar->Tag());
    // The value label follows the bar even without an active report; only the property needs one.
    FIndentValues[size_t(i)]->set_Caption(Format(QStringLiteral("%d"), {bar->Position()}));
    if (r) (i == 0 ? r->pNodeIndent : r->pNodeLeftIndent)->set_pValue(bar->Position());
}

// Both buttons of the pair come here. The visibility of the color row follows from the sender, but
// the stored flag is read from the outline button, so its tick has to be up to date when this
// runs.
void TQORReportSettings::qColorSourceClick(TObject* Sender) {
    const bool fromReport = Sender == FColorSource[1];
    if (TQOReport* r = FDisplayList.pActiveReport()) r->pUseTreeViewColors->set_pValue(FColorSource[0]->Checked());
    FLevelLabels[lrColors]->set_Visible(fromReport);
    FLevelCombos[lrColors]->set_Visible(fromReport);
    FEditListButtons[1]->set_Visible(fromReport);
}

// The same as qColorSourceClick for the style row, whose edit button sits at mode 2.
void TQORReportSettings::qStyleSourceClick(TObject* Sender) {
    const bool fromReport = Sender == FStyleSource[1];
    if (TQOReport* r = FDisplayList.pActiveReport()) r->pUseTreeViewStyles->set_pValue(FStyleSource[0]->Checked());
    FLevelLabels[lrStyles]->set_Visible(fromReport);
    FLevelCombos[lrStyles]->set_Visible(fromReport);
    FEditListButtons[2]->set_Visible(fromReport);
}

void TQORReportSettings::qLevelModeClick(TObject* Sender) {
    TQOReport* r = FDisplayList.pActiveReport();
    if (!r) return;
    const auto mode = TQONodeLevelFormattingMode(static_cast<TRadioButton*>(Sender)->Tag());
    // The order counts: filling the combo boxes reads the mode from the report and the tab from
    // the bar, so both have to be current by then.
    r->pNodeLevelMode->set_pValue(mode);
    mShowLevelMode(mode);
    mFillTheLevelComboBoxes();
}

void TQORReportSettings::qFontLevelTabChange(int yIndex) {
    TQOReport* r = FDisplayList.pActiveReport();
    // Qt reports -1 when the bar has no tab left, which is no choice of the user's.
    if (!r || yIndex < 0) return;
    // Stored before the filling, because mFillTheLevelComboBoxes selects the stored tab and would
    // otherwise jump back to the previous one.
    r->pIndexOfTabControl->set_pValue(yIndex);
    mFillTheLevelComboBoxes();
}

void TQORReportSettings::qPrefixLevelComboBoxChange(TObject*) {
    TQOReport* r = FDisplayList.pActiveReport();
    if (!r) return;
    TChoice sequence;
    // The choice is made anew on each change, so it goes to the report that is active now and not
    // to the one the list was first shown for.
    MakeChoice(r->pLevelPrefixList(), r->pLevelPrefix(), sequence);
    mChoose(FPrefixLevelComboBox, sequence);
}

void TQORReportSettings::qLevelComboBoxChange(TObject* Sender) {
    auto* combo = static_cast<TComboBox*>(Sender);
    TChoice choice;
    // The same combo box writes to different properties: the color row sets pLevelColor in simple
    // mode, but pLevelColorFirst on the second advanced tab.
    if (mRowChoice(TLevelRow(combo->Tag()), choice)) mChoose(combo, choice);
}

// Runs the list editor modally on the active report's lists and returns the index selected in it
// at the end. Without a report no editor opens and yIndex comes back unchanged.
int TQORReportSettings::mEditTheMasterList(int yMode, int yIndex) {
    TQOReport* r = FDisplayList.pActiveReport();
    if (!r) return yIndex;
    int result = yIndex;
    {
        // The inner block ends the editor's life before the combo boxes are refilled; only the
        // selected index is carried out of it.
        TqQOReportEditListsForm editor;
        editor.pPrefixList = r->pLevelPrefixList();
        editor.pColorList = r->pLevelColorList();
        editor.pStyleList = r->pLevelStylesList();
        editor.pSizesList = r->pLevelPercentSizeList();
        editor.pNamesList = r->pLevelFontNameList();
        editor.set_pItemIndex(yIndex);
        editor.set_pMasterListEditMode(yMode);
        FRefresh.set_pListEditorIsOpen(true);
        editor.ShowModal();
        result = editor.qMasterListBox()->ItemIndex();
    }
    // The combos first, then the one rendering, so that what the filling chooses shows.
    mFillTheLevelComboBoxes();
    FRefresh.set_pListEditorIsOpen(false);
    return result;
}

void TQORReportSettings::qEditListButtonClick(TObject* Sender) {
    const int mode = int(static_cast<TButton*>(Sender)->Tag());
    // The sequence combo box is the fallback, because mode 0 belongs to none of the level rows.
    TComboBox* combo = FPrefixLevelComboBox;
    for (int row = 0; row < lrCount; ++row)
        if (kLevelRows[row].fMode == mode) combo = FLevelCombos[size_t(row)];
    const int chosen = mEditTheMasterList(mode, combo->ItemIndex());
    // The combo box has been refilled in the meantime, so the index is checked against its present
    // items; an empty list gives -1 and leaves the report's choice alone.
    if (chosen < 0 || chosen >= combo->Items().Count()) return;
    combo->set_ItemIndex(chosen);
    // The handler is called by hand so that the selection reaches the report without relying on
    // the combo box to announce an index set by code.
    if (mode == 0) qPrefixLevelComboBoxChange(combo);
    else qLevelComboBoxChange(combo);
}

void TQORReportSettings::qLevelsMenuItemExecute(TObject* Sender) {
    // From the menu no entry is preselected, and the returned index is dropped: editing a list
    // this way does not choose one of its sets for the report.
    mEditTheMasterList(int(static_cast<TAction*>(Sender)->Tag()), -1);
}

void TQORReportSettings::qChooseDefaultFontExecute(TObject*) {
    TReportFont font = FDisplayList.pReportFont();
    QFont chosen(font.fName);
    // Qt accepts only point sizes above 0, so a font without a size enters the dialog with 1.
    chosen.setPointSize(std::max(1, font.fSize));
    ApplyFontStyles(chosen, font.fStyles);
    QColor color = ColorToQColor(font.fColor);
    // The dialog works on these two local values, so cancelling leaves the display list and the
    // report unchanged.
    if (!Dialogs().ChooseFont(chosen, color)) return;
    font = {chosen.family(), QColorToColor(color), chosen.pointSize(), FontStylesOf(chosen)};
    // The window's font changes even without an active report; the report's own properties are
    // written only if there is one.
    FDisplayList.set_pReportFont(font);
    if (TQOReport* r = FDisplayList.pActiveReport()) {
        // The four properties belong to one font, so they are written within a single transaction.
        mInTransaction([&] {
            r->pReportFontName->set_pValue(font.fName);
            r->pReportFontColor->set_pValue(font.fColor);
            r->pReportFontSize->set_pValue(font.fSize);
            r->pReportFontStyles->set_pValue(TQORReportDisplayListCore::mFontStylesToReportStyles(font.fStyles));
        });
    }
    mShowReportFont();
    FRefresh.mStartTheRefresh();
}

// ---- zoom and word wrap

double TQORReportSettings::mZoomFactorOf(int yPosition) { return std::pow(1.2, yPosition - kZoomStart); }

int TQORReportSettings::pZoomPosition() const { return FZoomBar ? FZoomBar->Position() : kZoomStart; }

void TQORReportSettings::mMoveZoom(int yPosition) {
    if (!FZoomBar) return;
    FZoomBar->set_Position(yPosition);
    // Called directly as well, so that the factor, label and command are set even if the bar was
    // already at this position. A second run for the same position yields the same values.
    qExampleZoomTrackBarChange(FZoomBar);
}

// At position 5 the factor is 1.44, so the label reads 144 and moves to 74 with the bar at 8. The
// zoom export command is available only away from the start position.
void TQORReportSettings::mShowZoom(int yPosition) {
    FZoomLabel->set_Caption(Format(Text(kZoomText), {int(std::lround(mZoomFactorOf(yPosition) * 100))}));
    FZoomLabel->set_Left(FZoomBar->Left() + 12 * yPosition + 6);
    FExportActions[1]->set_Visible(yPosition != kZoomStart);
    FExportActions[1]->set_Enabled(yPosition != kZoomStart);
}

void TQORReportSettings::qExampleZoomTrackBarChange(TObject*) {
    const int position = FZoomBar->Position();
    FDisplayList.set_pZoomFactor(mZoomFactorOf(position));
    mShowZoom(position);
    // The factor and the label change in each case; only the refresh is held back while the flag
    // is up, as in the form's mResetTheZoom.
    if (!FpIsCopyingToClipboard) FRefresh.mStartTheRefresh();
}

void TQORReportSettings::set_pExampleWordWrap(bool yWrap) {
    if (FWrapLines) FWrapLines->set_Checked(yWrap);
    // Ticking the box can lead back here through its click handler. The comparison ends the second
    // pass, so the preview is switched once for each change.
    if (yWrap == FpExampleWordWrap) return;
    FpExampleWordWrap = yWrap;
    if (TRichEdit* preview = FPlaces.fPreview) {
        preview->set_WordWrap(yWrap);
        // Unwrapped lines can be wider than the preview, so they need the horizontal scroll bar
        // too.
        preview->set_ScrollBars(yWrap ? ssVertical : ssBoth);
    }
}

void TQORReportSettings::mApplyStoredView(bool yWrapLines, int yZoomPosition) {
    set_pExampleWordWrap(yWrapLines);
    // A negative position means that none is given and the zoom stays as it is; one beyond the bar
    // is cut, so 12 becomes 10.
    if (yZoomPosition >= 0) mMoveZoom(std::min(yZoomPosition, kZoomMax));
}

void TQORReportSettings::qWrapLinesCheckBoxClick(TObject*) { set_pExampleWordWrap(FWrapLines->Checked()); }

void TQORReportSettings::qFilterComboChange(TObject*) { mAdjustVisibility(); }

} // namespace quill
