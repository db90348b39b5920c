/*
 * Builds and runs a dialog that edits named sets of per-level settings: prefixes, colours, font
 * styles, sizes or font names, one kind at a time. The upper half lists the sets of the current
 * kind, the lower half the levels of the chosen set and a panel for the chosen level. Setting the
 * kind fills the set list and selects a set; that fills the level list and resets the level
 * selection, which refreshes the editing controls. Edits go straight into the model objects and
 * then into the row that shows them. Selected items are looked up by position, so rows and model
 * positions must stay in step.
 */
#include "reports/ui/level_lists_form.h"

#include "platform/core/format.h"
#include "platform/core/trim.h"
#include "platform/graphics/colors.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/font_names.h"
#include "platform/vcl/list_box.h"
#include "platform/vcl/status_hints.h"
#include "reports/export_parameters.h"
#include "reports/report_display_list.h"
#include "reports/ui/report_settings_texts.h"
#include "reports/ui/report_window_texts.h"
#include "settings/ui/dialog_layout.h"

#include <QListWidget>
#include <cmath>

namespace quill {

using namespace vcl;
using namespace quill::texts;
using namespace report_parts;

namespace {

constexpr int kFormWidth = 480; // its longest caption whole in a title bar
constexpr int kFormHeight = 553;
constexpr int kUpperHeight = 200;
constexpr int kPanelTop = 220;
// 553 - 220 - 40 = 293, so the lower panel ends at 513, four pixels above the Close button, whose
// top is 553 - 36 = 517.
constexpr int kLowerHeight = kFormHeight - kPanelTop - 40;
constexpr int kEditHeight = 96;                     // of the editing panels, which share one place
// 293 - 96 = 197. The level list starts at 82 and is 197 - 88 = 109 high, so it ends at 191 and
// leaves six pixels above the editing panels.
constexpr int kEditTop = kLowerHeight - kEditHeight; // inside the lower panel


// The parts every set and level kind shares, reached by kind.
TEP_string* SetNameOf(TEC_Base* ySet, int yKind) {
    // The casts are unchecked: yKind must be the kind of the list that ySet came from. A value
    // outside the four named cases is treated as a font name set.
    switch (yKind) {
    case TqQOReportEditListsForm::kPrefix: return static_cast<TOneLevePrefixOrderedSet*>(ySet)->pName();
    case TqQOReportEditListsForm::kColor: return static_cast<TOneLevelColorOrderSet*>(ySet)->pName();
    case TqQOReportEditListsForm::kStyle: return static_cast<TOneLevelStylesOrderedSet*>(ySet)->pName();
    case TqQOReportEditListsForm::kSize: return static_cast<TOneLevelPercentSizeOrderedSet*>(ySet)->pName();
    default: return static_cast<TLevelFontNameSet*>(ySet)->pName();
    }
}

TEP_boolean* UseDefaultOf(TEC_Base* yLevel, int yKind) {
    // Prefix levels have no default flag here, so they give null. Callers dereference the result
    // at once and therefore have to rule out kPrefix first.
    switch (yKind) {
    case TqQOReportEditListsForm::kColor: return static_cast<TOneLevelColor*>(yLevel)->pUseDefault();
    case TqQOReportEditListsForm::kStyle: return static_cast<TStyles*>(yLevel)->pUseDefault();
    case TqQOReportEditListsForm::kSize: return static_cast<TOneLevelPercentSize*>(yLevel)->pUseDefault();
    case TqQOReportEditListsForm::kFontName: return static_cast<TOneLevelFontName*>(yLevel)->pUseDefault();
    default: return nullptr;
    }
}

// A set is itself the list of its levels. The cast is unchecked, so it fits the items of a kind
// list, not the levels inside a set.
TEC_BaseWithList* AsList(TEC_Base* yItem) { return static_cast<TEC_BaseWithList*>(yItem); }

QString StylesText(TQOFontStyles::TSetOf yStyles) {
    // Walks the four styles by ordinal, so kStyleWords must follow the order of
    // TQOFontStyles::TEnum. With no style set the text stays empty and the entry for normal style
    // is returned instead of a blank row.
    QString text;
    for (int s = 0; s < 4; ++s)
        if (yStyles.Contains(TQOFontStyles::TEnum(s))) text += Text(kStyleWords[s]);
    text = Trim(text);
    return text.isEmpty() ? Text(kNormalStyleEntry) : text;
}

QString FontNameEntry(const TOneLevelFontName* yLevel) {
    // Goes by the flag, not by the stored name: a level that still holds a name shows the default
    // entry while its flag is set.
    return yLevel->pUseDefault()->pValue() ? Text(kDefaultEntry) : yLevel->pTheFontName()->pValue();
}

// The actions that need a selected set or level start hidden; the selection code shows them later.
// The captions of the two add actions given here last until mSetKindTexts replaces them with those
// of the current kind.
TAction* MakeAction(TActionList* yList, const char* yName, const char* yCaption, TNotifyEvent yExecute,
                    bool yVisible) {
    auto* action = Create<TAction>(yList);
    action->set_Name(Text(yName));
    action->set_Caption(Text(yCaption));
    action->set_OnExecute(yExecute);
    action->set_Visible(yVisible);
    return action;
}

} // namespace

TqQOReportEditListsForm::TqQOReportEditListsForm() {
    set_Name(QStringLiteral("qQOReportEditListsForm"));
    set_Caption(Text(kEditListsDesignCaption));
    set_BorderStyle(TFormBorderStyle::bsDialog);
    set_Position(TFormPosition::poScreenCenter);
    set_CloseOnEscape(true); // as its close box
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    set_Font(font);
    SetBounds(0, 0, kFormWidth, kFormHeight);
    // The actions have to exist before the build steps, which hand them to the buttons. The steps
    // have an order as well: mBuildLower creates FSelectedSetPanel, the parent of the panels that
    // mBuildEditingPanels places.
    FActionList = Create<TActionList>(this);
    FActionList->set_Name(QStringLiteral("qQOReportEditListActionList"));
    FAddLevelAction = MakeAction(FActionList, "qAddNewPrefixLevelAction", kAddLevelActionCaption,
                                 Method<&TqQOReportEditListsForm::qAddNewPrefixLevelActionExecute>(this), true);
    FDeleteLevelAction =
        MakeAction(FActionList, "qDeleteSelectedElementAction", kDeleteLevelActionCaption,
                   Method<&TqQOReportEditListsForm::qDeleteSelectedElementActionExecute>(this), false);
    FAddSetAction = MakeAction(FActionList, "qAddNewMasterSetAction", kAddSetActionCaption,
                               Method<&TqQOReportEditListsForm::qAddNewMasterSetActionExecute>(this), true);
    FDeleteSetAction = MakeAction(FActionList, "qDeleteMasterSetAction", kDeleteSetActionCaption,
                                  Method<&TqQOReportEditListsForm::qDeleteMasterSetActionExecute>(this), false);
    FEditColorAction = MakeAction(FActionList, "qEditColorAction", kEditColorActionCaption,
                                  Method<&TqQOReportEditListsForm::qEditColorActionExecute>(this), false);
    mBuildUpper();
    mBuildLower();
    mBuildEditingPanels();
    FCloseButton = PlaceButton(this, "qCloseEditListsDialogButton",
                               QRect(kFormWidth - 98, kFormHeight - 36, 90, 28), kCloseCaption, mrOk, kCloseHint);
    FStatusBar = PlaceHintStatusBar(this, "qQOReportEditsStatusBar");
}

// The call stands in the destructor's body, which runs before the members are destroyed, so
// handlers bound to this form still find its fields while the call works.
TqQOReportEditListsForm::~TqQOReportEditListsForm() { mDestroyChildren(); }

void TqQOReportEditListsForm::mBuildUpper() {
    FListsOfLevelsLabel = PlaceFixedLabel(this, this, "qListsOfLevelsLabel", QRect(8, 4, kFormWidth - 16, 22));
    QFont heading(QStringLiteral("Times New Roman"));
    heading.setPointSize(10);
    heading.setBold(true);
    FListsOfLevelsLabel->set_Font(heading);
    FListsOfLevelsLabel->set_FontColor(ColorToQColor(clMaroon));
    FAddSetButton = Place<TButton>(this, this, "qAddNewMasterSetButton", QRect(8, 28, 272, 26));
    FAddSetButton->set_Action(FAddSetAction);
    FDeleteSetButton = Place<TButton>(this, this, "qDeleteMasterSetButton", QRect(284, 28, 148, 26), kDeleteSetHint);
    FDeleteSetButton->set_Action(FDeleteSetAction);
    FMasterListBox = Place<TListBox>(this, this, "qMasterListBox", QRect(8, 58, kFormWidth - 16, kUpperHeight - 58));
    // Both list boxes share the same drag handlers, which tell them apart by Sender. A change to
    // the handlers therefore affects the order of sets as well as the order of levels.
    FMasterListBox->set_DragAutomatic(true);
    FMasterListBox->set_OnClick(Method<&TqQOReportEditListsForm::qMasterListBoxClick>(this));
    FMasterListBox->set_OnDragOver(Method<&TqQOReportEditListsForm::qLevelsListBoxDragOver>(this));
    FMasterListBox->set_OnDragDrop(Method<&TqQOReportEditListsForm::qLevelsListBoxDragDrop>(this));
}

void TqQOReportEditListsForm::mBuildLower() {
    FSelectedSetPanel = Place<TPanel>(this, this, "qSelectedSetPanel",
                                      QRect(0, kPanelTop, kFormWidth, kLowerHeight));
    // Hidden until set_pSelectedIndex has a set to show. The controls below are placed in the
    // panel, so their coordinates count from its top, not from the form's.
    FSelectedSetPanel->set_Visible(false);
    TPanel* p = FSelectedSetPanel;
    FValuesLabel = PlaceFixedLabel(this, p, "qLevelValuesForTheSelectedListLabel", QRect(8, 0, kFormWidth - 16, 22));
    FSetNameLabel = PlaceFixedLabel(this, p, "qSetNameLabel", QRect(8, 26, 60, 22));
    FSetNameLabel->set_Caption(Text(kSetNameCaption));
    FSetNameEdit = Place<TEdit>(this, p, "qSetNameEdit", QRect(72, 26, kFormWidth - 80, 22));
    FSetNameEdit->set_OnChange(Method<&TqQOReportEditListsForm::qSetNameEditChange>(this));
    FAddOnePrefixButton = Place<TButton>(this, p, "qAddOnePrefixButton", QRect(8, 52, 244, 26));
    FAddOnePrefixButton->set_Action(FAddLevelAction);
    FDeleteLevelButton = Place<TButton>(this, p, "qDeleteSelectedElementButton", QRect(256, 52, 176, 26),
                                        kDeleteLevelHint);
    FDeleteLevelButton->set_Action(FDeleteLevelAction);
    FLevelsListBox = Place<TListBox>(this, p, "qLevelsListBox", QRect(8, 82, kFormWidth - 16, kEditTop - 88));
    FLevelsListBox->set_DragAutomatic(true);
    FLevelsListBox->set_OnClick(Method<&TqQOReportEditListsForm::qLevelsListBoxClick>(this));
    FLevelsListBox->set_OnDragOver(Method<&TqQOReportEditListsForm::qLevelsListBoxDragOver>(this));
    FLevelsListBox->set_OnDragDrop(Method<&TqQOReportEditListsForm::qLevelsListBoxDragDrop>(this));
    // Whether these two handlers are used depends on the style that mSetLevelListStyle gives the
    // box for the current kind: drawing for the owner-drawn styles, measuring for the variable
    // one.
    FLevelsListBox->set_OnDrawItem(Method<&TqQOReportEditListsForm::qLevelsListBoxDrawItem>(this));
    FLevelsListBox->set_OnMeasureItem(Method<&TqQOReportEditListsForm::qLevelsListBoxMeasureItem>(this));
}

void TqQOReportEditListsForm::mBuildEditingPanels() {
    // Both name tables are indexed by kind, so their order must match the kind constants. The
    // first group name is empty because the prefix panel has no radio group.
    static const char* const kPanelNames[] = {"qPrefixEditingPanel", "qColorEditingPanel", "qStylesEditingPanel",
                                              "qSizesEditingPanel", "qMasterListEditFontNamesPanel"};
    static const char* const kGroupNames[] = {"", "qMasterColorDefaultCustomRadioGroup", "qStylesRadioGroup",
                                              "qSizesRadioGroup", "qMasterFontNamesDefaultCustomRadioGroup"};
    // All five share one place.
    for (int k = 0; k < kKindCount; ++k) {
        FEditingPanels[k] = Place<TPanel>(this, FSelectedSetPanel, kPanelNames[k], QRect(0, kEditTop, kFormWidth, kEditHeight));
        FEditingPanels[k]->set_Visible(false);
        // Prefix levels have no choice between default and custom. Skipping them leaves
        // FChoiceGroups[kPrefix] unset here and keeps the k - 1 below from going negative; the
        // choice tables start with the kind after prefix, so k = 1 reads their entry 0.
        if (k == kPrefix) continue;
        auto* group = Place<TRadioGroup>(this, FEditingPanels[k], kGroupNames[k], QRect(8, 0, 130, 70),
                                         kChoiceHints[k - 1]);
        group->set_Caption(Text(kChoiceCaptions[k - 1]));
        // Item 0 stands for the default and item 1 for a custom value. mLoadLevel,
        // mUpdateEditingControls and the click handler compare against these positions, so the
        // order of the items matters.
        group->mSetItems({Text(kChoiceItems[0]), Text(kChoiceItems[1])});
        // The tag carries the kind to the one handler that serves the four groups.
        group->set_Tag(k);
        group->set_OnClick(Method<&TqQOReportEditListsForm::qChoiceRadioGroupClick>(this));
        FChoiceGroups[k] = group;
    }
    TPanel* prefix = FEditingPanels[kPrefix];
    FPrefixSelectionComboBox = Place<TComboBox>(this, prefix, "qPrefixSelectionComboBox", QRect(8, 4, 208, 24),
                                                kPrefixComboHint);
    FPrefixDecorComboBox = Place<TComboBox>(this, prefix, "qPrefixDecorComboBox", QRect(224, 4, 208, 24),
                                            kDecorComboHint);
    for (TComboBox* box : {FPrefixSelectionComboBox, FPrefixDecorComboBox}) {
        // A drop-down list takes no free text, so the index names an item or is -1, and the change
        // handlers can turn it into an enum value.
        box->set_Style(csDropDownList);
        box->set_DropDownCount(16);
    }
    // Item index = ordinal.
    for (const QString& c : PrefixesCaptions()) FPrefixSelectionComboBox->Items().Add(c);
    for (const QString& c : PrefixSurroundModeCaptions()) FPrefixDecorComboBox->Items().Add(c);
    FPrefixSelectionComboBox->set_OnChange(Method<&TqQOReportEditListsForm::qPrefixSelectionComboBoxChange>(this));
    FPrefixDecorComboBox->set_OnChange(Method<&TqQOReportEditListsForm::qPrefixDecorComboBoxChange>(this));

    FEditColorButton = Place<TButton>(this, FEditingPanels[kColor], "qEditColorButton", QRect(150, 20, 160, 26),
                                      kEditColorHint);
    FEditColorButton->set_Action(FEditColorAction);

    for (int s = 0; s < 4; ++s) {
        FStyleBoxes[s] = Place<TCheckBox>(this, FEditingPanels[kStyle], "", QRect(150, 2 + 22 * s, 120, 20),
                                          kStyleBoxHints[s]);
        static const char* const kNames[] = {"qStylesBoldCheckBox", "qStylesItalicCheckBox",
                                             "qStylesUnderlineCheckBox", "qStylesStrikeoutCheckBox"};
        FStyleBoxes[s]->set_Name(Text(kNames[s]));
        FStyleBoxes[s]->set_Caption(Text(kStyleBoxCaptions[s]));
        // The tag is the style's ordinal; qStylesCheckBoxClick turns it back into the enum value
        // to include or exclude.
        FStyleBoxes[s]->set_Tag(s);
        FStyleBoxes[s]->set_Visible(false);
        FStyleBoxes[s]->set_OnClick(Method<&TqQOReportEditListsForm::qStylesCheckBoxClick>(this));
    }

    FSizeTrackBar = Place<TTrackBar>(this, FEditingPanels[kSize], "qSizeElementTrackBar", QRect(150, 10, 200, 30),
                                     kSizeTrackBarHint);
    FSizeTrackBar->set_Min(kLevelPercentRange.fMin);
    FSizeTrackBar->set_Max(kLevelPercentRange.fMax);
    // Set before the change handler is attached, so giving the bar its first position does not
    // reach the handler.
    FSizeTrackBar->set_Position(100);
    FSizeTrackBar->set_Frequency(0);
    FSizeTrackBar->set_Visible(false);
    FSizeTrackBar->set_OnChange(Method<&TqQOReportEditListsForm::qSizeElementTrackBarChange>(this));
    FSizeLabel = PlaceFixedLabel(this, FEditingPanels[kSize], "qSizeLabel", QRect(150, 44, 200, 22));
    QFont sizeFont(QStringLiteral("Tahoma"));
    sizeFont.setPixelSize(13);
    FSizeLabel->set_Font(sizeFont);
    FSizeLabel->set_Visible(false);

    FFontComboBox = Place<TComboBox>(this, FEditingPanels[kFontName], "qMasterFontListComboBox",
                                     QRect(150, 4, 270, 24), kFontComboHint);
    FFontComboBox->set_Style(csDropDownList);
    for (const QString& family : InstalledFontNames()) FFontComboBox->Items().Add(family);
    FFontComboBox->set_Visible(false);
    FFontComboBox->set_OnChange(Method<&TqQOReportEditListsForm::qMasterFontListComboBoxClick>(this));
    FFontExampleLabel = PlaceFixedLabel(this, FEditingPanels[kFontName], "qFontExampleLabel", QRect(150, 34, 270, 30));
    QFont exampleFont(QStringLiteral("Tahoma"));
    exampleFont.setPixelSize(16);
    FFontExampleLabel->set_Font(exampleFont);
    FFontExampleLabel->set_Visible(false);
}

// ---- kind and selection

TEC_BaseWithList* TqQOReportEditListsForm::mKindList() const {
    // Null for a kind outside the five, and also when the caller left the list of that kind unset.
    // Callers test for null before they use the result.
    switch (FpMasterListEditMode) {
    case kPrefix: return pPrefixList;
    case kColor: return pColorList;
    case kStyle: return pStyleList;
    case kSize: return pSizesList;
    case kFontName: return pNamesList;
    default: return nullptr;
    }
}

void TqQOReportEditListsForm::set_pMasterListEditMode(int yMode) {
    // Setting the current kind again does nothing, not even a refill. The list pointer of the new
    // kind and FpItemIndex are read during this call, so both must be in place before it.
    if (yMode == FpMasterListEditMode) return;
    FpMasterListEditMode = yMode;
    TEC_BaseWithList* list = mKindList();
    FMasterListBox->Items().BeginUpdate();
    FMasterListBox->Items().Clear();
    for (int i = 0; list && i < list->Count(); ++i) {
        TEC_Base* set = list->mObjectAtPosition(i);
        // Row i stands for the set at position i, and the set goes along as the row's object.
        // Selection, renaming, moving and deleting rely on this match of positions.
        FMasterListBox->Items().AddObject(SetNameOf(set, yMode)->pValue(), set);
    }
    FMasterListBox->Items().EndUpdate();
    mSetKindTexts();
    // The box gets its row before set_pSelectedIndex runs, because that method fills the name
    // edit, whose change handler writes to whichever row the box has selected.
    FMasterListBox->set_ItemIndex(FpItemIndex);
    set_pSelectedIndex(FpItemIndex);
}

void TqQOReportEditListsForm::mSetKindTexts() {
    const bool prefix = FpMasterListEditMode == kPrefix;
    const TEditListsKindTexts& t = prefix ? kPrefixKindTexts : kOtherKindTexts;
    const QString word = FpMasterListEditMode > 0 && FpMasterListEditMode < kKindCount
                             ? Text(kKindWords[FpMasterListEditMode])
                             : QString();
    // Prefix texts are used as they stand; the texts of the other kinds are shared patterns into
    // which Format puts the word for the kind. A kind out of range puts in an empty word.
    const auto text = [&](const char* yText) { return prefix ? Text(yText) : Format(Text(yText), {word}); };
    set_Caption(text(t.fCaption));
    FListsOfLevelsLabel->set_Caption(text(t.fListsLabel));
    FValuesLabel->set_Caption(text(t.fValuesLabel));
    FAddSetAction->set_Caption(text(t.fAddSetCaption));
    FAddSetAction->set_Hint(text(t.fAddSetHint));
    FMasterListBox->set_Hint(text(t.fSetListHint));
    FSetNameLabel->set_Hint(text(t.fSetNameHint));
    FSetNameEdit->set_Hint(text(t.fSetNameHint));
    FAddLevelAction->set_Caption(text(t.fAddLevelCaption));
    FAddLevelAction->set_Hint(text(t.fAddLevelHint));
    FLevelsListBox->set_Hint(text(t.fLevelListHint));
}

void TqQOReportEditListsForm::mSetLevelListStyle() {
    // Prefix rows are plain text. Size rows need a height of their own, hence the variable style
    // with its measuring handler; colours, styles and font names are drawn by the form at one
    // common height.
    switch (FpMasterListEditMode) {
    case kPrefix: FLevelsListBox->set_Style(lbStandard); break;
    case kSize: FLevelsListBox->set_Style(lbOwnerDrawVariable); break;
    default: FLevelsListBox->set_Style(lbOwnerDrawFixed);
    }
    // The height of the list font plus two pixels is the common row height. In the variable style,
    // the measuring handler leaves the height it is given unchanged for levels set to default.
    FLevelsListBox->set_ItemHeight(QFontMetrics(FLevelsListBox->Font()).height() + 2);
}

void TqQOReportEditListsForm::set_pSelectedIndex(int yIndex) {
    TEC_BaseWithList* list = mKindList();
    // An index out of range, or a missing list, becomes -1, which empties the level list and hides
    // the lower half. The early return below therefore compares a normalised value.
    if (!list || yIndex < 0 || yIndex >= list->Count()) yIndex = -1;
    if (yIndex == FpSelectedIndex) return;
    FpSelectedIndex = yIndex;
    // The level entries are the shown set's before the lower half shows (its layout measures
    // them), and none while no set is shown: a deleted set's levels are gone.
    FLevelsListBox->Items().BeginUpdate();
    FLevelsListBox->Items().Clear();
    if (yIndex >= 0) {
        TEC_BaseWithList* set = AsList(list->mObjectAtPosition(yIndex));
        // The text comes from the row, so the row must already be in the box and selected there.
        // If this change raises qSetNameEditChange, the handler writes the name to the box's
        // selected row; with another row selected, a different set would be renamed.
        FSetNameEdit->set_Text(FMasterListBox->Items().Strings(yIndex));
        // The style is chosen before the rows are added, so that they are measured and drawn by
        // the rules of this kind.
        mSetLevelListStyle();
        for (int j = 0; j < set->Count(); ++j) {
            TEC_Base* level = set->mObjectAtPosition(j);
            FLevelsListBox->Items().AddObject(mLevelEntryText(level), level);
        }
    }
    FLevelsListBox->Items().EndUpdate();
    FSelectedSetPanel->set_Visible(yIndex >= 0);
    // Offered only while more than one set exists, so the last one stays. The count is the
    // model's, which during a deletion still includes the set on its way out;
    // qDeleteMasterSetActionExecute sets the visibility again for that reason.
    FDeleteSetAction->set_Visible(yIndex >= 0 && list && list->Count() > 1);
    // The old value may already be -1, and the setter would then return early and leave the
    // editing controls as they were. -2 differs from the -1 passed next, so the update runs.
    FpSelectedElementIndex = -2; // the level selection is reset below in any case
    set_pSelectedElementIndex(-1);
}

TEC_BaseWithList* TqQOReportEditListsForm::mSelectedSet() const {
    TEC_BaseWithList* list = mKindList();
    // Looked up afresh by index on each call instead of keeping a pointer, so a moved or removed
    // set leaves no stale pointer behind. The -1 for no selection and the temporary -2 both give
    // null.
    if (!list || FpSelectedIndex < 0 || FpSelectedIndex >= list->Count()) return nullptr;
    return AsList(list->mObjectAtPosition(FpSelectedIndex));
}

TEC_Base* TqQOReportEditListsForm::mSelectedLevel() const {
    TEC_BaseWithList* set = mSelectedSet();
    if (!set || FpSelectedElementIndex < 0 || FpSelectedElementIndex >= set->Count()) return nullptr;
    return set->mObjectAtPosition(FpSelectedElementIndex);
}

QString TqQOReportEditListsForm::mLevelEntryText(TEC_Base* yLevel) const {
    // The casts trust the current kind, so yLevel must belong to a set of that kind.
    switch (FpMasterListEditMode) {
    case kPrefix: {
        auto* l = static_cast<TOneLevelPrefix*>(yLevel);
        // Shows the prefix as it looks for the number 1, with its surrounding marks, so the row is
        // a sample of the numbering and not the name of a format.
        return TExportParameters::mNextSymbol(1, l->pPrefix()->pValue(), QString(),
                                              TSurroundMode(l->pPrefixSurroundMode()->pValue()), pmShortPrefix);
    }
    case kColor: {
        auto* l = static_cast<TOneLevelColor*>(yLevel);
        if (l->pUseDefault()->pValue()) return Text(kDefaultEntry);
        return Text(kCustomColorPrefix) + ColorDisplayText(l->pTheColor()->pValue());
    }
    case kStyle: {
        auto* l = static_cast<TStyles*>(yLevel);
        return l->pUseDefault()->pValue() ? Text(kDefaultEntry) : StylesText(l->pFontStyles()->pValue());
    }
    case kSize: {
        auto* l = static_cast<TOneLevelPercentSize*>(yLevel);
        return l->pUseDefault()->pValue() ? Text(kDefaultSizeEntry) : Format(Text(kSizeEntry), {l->pPercentSize()->pValue()});
    }
    case kFontName: {
        // Here an empty name means default, and the flag is not consulted; FontNameEntry, which
        // mRewriteSelectedEntry uses for this kind, goes by the flag instead.
        const QString& name = static_cast<TOneLevelFontName*>(yLevel)->pTheFontName()->pValue();
        return name.isEmpty() ? Text(kDefaultEntry) : name;
    }
    default: return QString();
    }
}

void TqQOReportEditListsForm::set_pSelectedElementIndex(int yIndex) {
    if (yIndex == FpSelectedElementIndex) return;
    FpSelectedElementIndex = yIndex;
    {
        // Filling the controls can raise their own handlers. While this flag is set, the radio
        // group and font handlers leave the model alone and mUpdateEditingControls returns at
        // once.
        FpInitializingOneElement = true;
        // Clears the flag when the block ends, on an exception too. The inner block is needed: the
        // flag must be down before mUpdateEditingControls is called, or that call would do
        // nothing.
        struct TClear {
            bool& f;
            ~TClear() { f = false; }
        } clear{FpInitializingOneElement};
        if (TEC_Base* level = mSelectedLevel()) mLoadLevel(level);
    }
    mUpdateEditingControls();
}

void TqQOReportEditListsForm::mLoadLevel(TEC_Base* yLevel) {
    const int kind = FpMasterListEditMode;
    // Prefix levels are handled first and leave here, because UseDefaultOf gives null for them and
    // they have no radio group.
    if (kind == kPrefix) {
        auto* l = static_cast<TOneLevelPrefix*>(yLevel);
        FPrefixSelectionComboBox->set_ItemIndex(int(l->pPrefix()->pValue()));
        FPrefixDecorComboBox->set_ItemIndex(int(l->pPrefixSurroundMode()->pValue()));
        return;
    }
    const bool custom = !UseDefaultOf(yLevel, kind)->pValue();
    // mUpdateEditingControls reads this choice from the group, not from the model, so the group
    // has to be set before the flag drops and the controls are updated.
    FChoiceGroups[kind]->set_ItemIndex(custom ? 1 : 0);
    if (kind == kStyle) {
        // This is a copy, so the loop goes by one fixed set even if ticking a box runs its
        // handler, which writes the level's styles.
        const auto styles = static_cast<TStyles*>(yLevel)->pFontStyles()->pValue();
        if (custom)
            for (int s = 0; s < 4; ++s) FStyleBoxes[s]->set_Checked(styles.Contains(TQOFontStyles::TEnum(s)));
        // Replaces the text the row was added with. A new style level, for example, gets a fixed
        // entry at first, and this puts in what mLevelEntryText reads from the level.
        mRewriteSelectedEntry();
    } else if (kind == kSize) {
        const int percent = static_cast<TOneLevelPercentSize*>(yLevel)->pPercentSize()->pValue();
        if (custom) {
            FSizeTrackBar->set_Position(percent); // the model keeps a value beyond the bar's range
            set_pLabelTextSize(percent);
        }
        mRewriteSelectedEntry();
    } else if (kind == kFontName && custom) {
        mShowFont(static_cast<TOneLevelFontName*>(yLevel)->pTheFontName()->pValue());
    }
}

void TqQOReportEditListsForm::mShowFont(const QString& yName) {
    int index = -1; // an uninstalled font selects nothing
    // The condition on index ends the search at the first exact match. Without a match the combo
    // box shows no choice, but the example label below still gets the name and the font.
    for (int i = 0; i < FFontComboBox->Items().Count() && index < 0; ++i)
        if (FFontComboBox->Items().Strings(i) == yName) index = i;
    FFontComboBox->set_ItemIndex(index);
    FFontExampleLabel->set_Caption(yName);
    // Works on a copy of the label's font and changes the family alone, so the example keeps its
    // pixel size from one font to the next.
    QFont font = FFontExampleLabel->Font();
    font.setFamily(yName);
    FFontExampleLabel->set_Font(font);
}

void TqQOReportEditListsForm::set_pLabelTextSize(int ySize) {
    FpLabelTextSize = ySize;
    FSizeLabel->set_Caption(Format(Text(kSizeEntry), {ySize}));
}

void TqQOReportEditListsForm::mUpdateEditingControls() {
    // While a level is being loaded the controls are half filled. set_pSelectedElementIndex calls
    // again once loading is over.
    if (FpInitializingOneElement) return;
    const bool selected = FpSelectedElementIndex >= 0;
    // At least two rows are needed, so a set keeps its last level: with one row the button is
    // shown but disabled. The count is the box's, so a row must be added or deleted before this
    // runs.
    FDeleteLevelAction->set_Enabled(selected && FLevelsListBox->Items().Count() >= 2);
    FDeleteLevelAction->set_Visible(selected);
    for (int k = 0; k < kKindCount; ++k) FEditingPanels[k]->set_Visible(selected && k == FpMasterListEditMode);
    const int kind = FpMasterListEditMode;
    // The tests on kind come before the array access, since the prefix entry has no group. With a
    // size level selected, item 1 shows the track bar and its label, while item 0 leaves just the
    // radio group in the panel.
    const bool custom = selected && kind > kPrefix && kind < kKindCount && FChoiceGroups[kind]->ItemIndex() == 1;
    FEditColorAction->set_Visible(custom && kind == kColor);
    for (TCheckBox* box : FStyleBoxes) box->set_Visible(custom && kind == kStyle);
    FSizeTrackBar->set_Visible(custom && kind == kSize);
    FSizeLabel->set_Visible(custom && kind == kSize);
    FFontComboBox->set_Visible(custom && kind == kFontName);
    FFontExampleLabel->set_Visible(custom && kind == kFontName);
}

void TqQOReportEditListsForm::mRewriteSelectedEntry() {
    // The model must already hold the new value, because the text is built from it. The row is
    // found by the level's position, which works while rows and levels have the same order.
    TEC_Base* level = mSelectedLevel();
    if (!level) return;
    const QString text = FpMasterListEditMode == kFontName
                             ? FontNameEntry(static_cast<TOneLevelFontName*>(level))
                             : mLevelEntryText(level);
    FLevelsListBox->Items().set_Strings(FpSelectedElementIndex, text);
}

// ---- handlers

void TqQOReportEditListsForm::qMasterListBoxClick(TObject*) { set_pSelectedIndex(FMasterListBox->ItemIndex()); }

void TqQOReportEditListsForm::qLevelsListBoxClick(TObject*) {
    set_pSelectedElementIndex(FLevelsListBox->ItemIndex());
}

void TqQOReportEditListsForm::qSetNameEditChange(TObject*) {
    // Goes by the box's own selected row, not by FpSelectedIndex. Row and model are both written
    // on each change of the text, so there is no later step that commits the name.
    const int index = FMasterListBox->ItemIndex();
    TEC_BaseWithList* list = mKindList();
    if (index < 0 || !list || index >= list->Count()) return;
    const QString name = FSetNameEdit->Text();
    FMasterListBox->Items().set_Strings(index, name);
    SetNameOf(list->mObjectAtPosition(index), FpMasterListEditMode)->set_pValue(name);
}

void TqQOReportEditListsForm::qAddNewMasterSetActionExecute(TObject*) {
    TEC_BaseWithList* list = mKindList();
    if (!list) return;
    const int kind = FpMasterListEditMode;
    TEC_Base* set = list->mAddItem();
    if (!set) return;
    SetNameOf(set, kind)->set_pValue(Text(kNewSetNames[kind]));
    // A new set starts with one level, in line with the rule that the last level of a set cannot
    // be deleted.
    TEC_Base* level = AsList(set)->mAddItem();
    switch (kind) {
    case kPrefix:
        static_cast<TOneLevelPrefix*>(level)->pPrefix()->set_pValue(TQORePrefixes::TEnum::ArabicNumbers);
        static_cast<TOneLevelPrefix*>(level)->pPrefixSurroundMode()->set_pValue(psPeriod);
        break;
    case kColor:
        static_cast<TOneLevelColor*>(level)->pTheColor()->set_pValue(0);
        UseDefaultOf(level, kind)->set_pValue(true);
        break;
    case kStyle:
        static_cast<TStyles*>(level)->pFontStyles()->set_pValue({});
        UseDefaultOf(level, kind)->set_pValue(true);
        break;
    case kSize:
        static_cast<TOneLevelPercentSize*>(level)->pPercentSize()->set_pValue(100);
        UseDefaultOf(level, kind)->set_pValue(true);
        break;
    default: static_cast<TOneLevelFontName*>(level)->pTheFontName()->set_pValue(QString());
    }
    // The set is complete before its row appears, because selecting it reads its name and levels.
    // The returned row number is then used as a model position, which holds as long as both lists
    // add at the end.
    const int index = FMasterListBox->Items().AddObject(SetNameOf(set, kind)->pValue(), set);
    FMasterListBox->set_ItemIndex(index);
    set_pSelectedIndex(index);
}

bool TqQOReportEditListsForm::mConfirm() {
    // The second button, No, is the preselected one, and an answer other than Yes counts as a
    // refusal.
    return Dialogs().MessageBox(Text(kAreYouSure), Text(kConfirmCaption), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) ==
           IDYES;
}

void TqQOReportEditListsForm::mDeleteEntry(TListBox* yBox, TEC_BaseWithList* yList, int yPosition,
                                           void (TqQOReportEditListsForm::*ySelect)(int)) {
    // The question is the last test, so the user is not asked when nothing is selected or when
    // just one row is left.
    if (!yList || yPosition < 0 || yBox->Items().Count() <= 1 || !mConfirm()) return;
    // The order matters. The row goes first and the one before it is selected while the model
    // still holds the item; positions below yPosition are the same in both lists. Deleting
    // position 2 of three selects 1; deleting 0 passes -1, so nothing is looked up by position
    // while the lists differ. Only then is the item removed, when the form no longer shows it.
    TEC_Base* item = yList->mObjectAtPosition(yPosition);
    yBox->Items().Delete(yPosition);
    yBox->set_ItemIndex(yPosition - 1);
    (this->*ySelect)(yPosition - 1);
    yList->Remove(item); // the model clears every pointer aimed at a set
}

void TqQOReportEditListsForm::qDeleteMasterSetActionExecute(TObject*) {
    mDeleteEntry(FMasterListBox, mKindList(), FpSelectedIndex, &TqQOReportEditListsForm::set_pSelectedIndex);
    const TEC_BaseWithList* list = mKindList();
    // Counts again now that the set is gone. With two sets and the second deleted, the selection
    // of the first still saw a count of 2 and showed the action; here the count is 1 and it is
    // hidden.
    FDeleteSetAction->set_Visible(FpSelectedIndex >= 0 && list && list->Count() > 1);
}

void TqQOReportEditListsForm::qAddNewPrefixLevelActionExecute(TObject*) {
    TEC_BaseWithList* set = mSelectedSet();
    if (!set) return;
    const int kind = FpMasterListEditMode;
    mSetLevelListStyle();
    TEC_Base* level = set->mAddItem();
    if (!level) return;
    QString entry;
    switch (kind) {
    case kPrefix: {
        auto* l = static_cast<TOneLevelPrefix*>(level);
        l->pPrefix()->set_pValue(TQORePrefixes::TEnum::ArabicNumbers);
        l->pPrefixSurroundMode()->set_pValue(psPeriod);
        entry = mLevelEntryText(level);
        break;
    }
    case kColor:
        static_cast<TOneLevelColor*>(level)->pTheColor()->set_pValue(0);
        UseDefaultOf(level, kind)->set_pValue(true);
        entry = Text(kDefaultColorEntry);
        break;
    case kStyle:
        static_cast<TStyles*>(level)->pFontStyles()->set_pValue({});
        entry = Text(kNormalStyleEntry);
        break;
    case kSize:
        UseDefaultOf(level, kind)->set_pValue(true);
        // The value is stored although the level starts as default: switching to custom later
        // reads it, so the bar and the label start at 100.
        static_cast<TOneLevelPercentSize*>(level)->pPercentSize()->set_pValue(100);
        entry = Text(kDefaultSizeEntry);
        break;
    default:
        // The name is kept behind the default flag, so that a switch to the custom choice has a
        // font to show.
        static_cast<TOneLevelFontName*>(level)->pTheFontName()->set_pValue(Text(kNewLevelFontName));
        UseDefaultOf(level, kind)->set_pValue(true);
        entry = Text(kDefaultEntry);
    }
    // The level has its values before its row is added, since drawing and measuring read them
    // through the row's object. The row is added before the selection, so the count behind the
    // delete action includes it.
    const int index = FLevelsListBox->Items().AddObject(entry, level);
    FLevelsListBox->set_ItemIndex(index);
    set_pSelectedElementIndex(index);
    FLevelsListBox->Invalidate();
}

void TqQOReportEditListsForm::qDeleteSelectedElementActionExecute(TObject*) {
    mDeleteEntry(FLevelsListBox, mSelectedSet(), FpSelectedElementIndex,
                 &TqQOReportEditListsForm::set_pSelectedElementIndex);
}

void TqQOReportEditListsForm::qEditColorActionExecute(TObject*) {
    // For another kind the pointer is null, so a level of a different type is not used through
    // this cast.
    auto* level = static_cast<TOneLevelColor*>(FpMasterListEditMode == kColor ? mSelectedLevel() : nullptr);
    if (!level) return;
    QColor color = ColorToQColor(level->pTheColor()->pValue());
    QStringList custom;
    if (!Dialogs().ChooseColor(color, custom)) return;
    const TColor chosen = QColorToColor(color);
    if (chosen == level->pTheColor()->pValue()) return;
    level->pTheColor()->set_pValue(chosen);
    // This action shows only while the radio group stands at custom, so the flag becomes false
    // here and agrees with the choice on screen.
    level->pUseDefault()->set_pValue(FChoiceGroups[kColor]->ItemIndex() == 0);
    mRewriteSelectedEntry();
    // The row is drawn in the colour held by the model, so it needs repainting as well as new
    // text.
    FLevelsListBox->Invalidate();
}

void TqQOReportEditListsForm::qPrefixSelectionComboBoxChange(TObject*) {
    auto* level = static_cast<TOneLevelPrefix*>(FpMasterListEditMode == kPrefix ? mSelectedLevel() : nullptr);
    const int index = FPrefixSelectionComboBox->ItemIndex();
    if (!level || index < 0) return;
    // The items were added in ordinal order, so the index converts directly to the enum value; -1,
    // no choice, has already returned above.
    level->pPrefix()->set_pValue(TQORePrefixes::TEnum(index));
    mRewriteSelectedEntry();
}

void TqQOReportEditListsForm::qPrefixDecorComboBoxChange(TObject*) {
    auto* level = static_cast<TOneLevelPrefix*>(FpMasterListEditMode == kPrefix ? mSelectedLevel() : nullptr);
    const int index = FPrefixDecorComboBox->ItemIndex();
    if (!level || index < 0) return;
    level->pPrefixSurroundMode()->set_pValue(TQORPrefixSurroundMode(index));
    mRewriteSelectedEntry();
}

void TqQOReportEditListsForm::qChoiceRadioGroupClick(TObject* Sender) {
    const int kind = int(static_cast<TRadioGroup*>(Sender)->Tag());
    // A group of another kind can be changed while it is hidden; its clicks must not touch a level
    // of the current kind.
    if (kind != FpMasterListEditMode) return;
    // Colour has no control to fill from the level, so its button can be shown or hidden at once.
    // The other kinds update last, after their controls have been given the level's values.
    if (kind == kColor) mUpdateEditingControls();
    TEC_Base* level = mSelectedLevel();
    if (FpInitializingOneElement || !level) return;
    const bool custom = FChoiceGroups[kind]->ItemIndex() == 1;
    // Only the flag changes; the stored value stays. A level at 120 percent that is switched to
    // default and back to custom reads 120 from the model again and puts it in the label.
    UseDefaultOf(level, kind)->set_pValue(!custom);
    if (custom && kind == kStyle) {
        const auto styles = static_cast<TStyles*>(level)->pFontStyles()->pValue();
        for (int s = 0; s < 4; ++s) FStyleBoxes[s]->set_Checked(styles.Contains(TQOFontStyles::TEnum(s)));
    } else if (custom && kind == kSize) {
        const int percent = static_cast<TOneLevelPercentSize*>(level)->pPercentSize()->pValue();
        FSizeTrackBar->set_Position(percent);
        set_pLabelTextSize(percent);
    } else if (custom && kind == kFontName) {
        mShowFont(static_cast<TOneLevelFontName*>(level)->pTheFontName()->pValue());
    }
    mRewriteSelectedEntry();
    if (kind != kColor) mUpdateEditingControls();
    FLevelsListBox->Invalidate();
}

void TqQOReportEditListsForm::qStylesCheckBoxClick(TObject* Sender) {
    auto* level = static_cast<TStyles*>(FpMasterListEditMode == kStyle ? mSelectedLevel() : nullptr);
    if (!level) return;
    auto* box = static_cast<TCheckBox*>(Sender);
    // Starts from the level's present styles and changes one of them. From bold alone, ticking
    // italic gives bold and italic; clearing bold then leaves italic.
    auto styles = level->pFontStyles()->pValue();
    const auto style = TQOFontStyles::TEnum(box->Tag());
    if (box->Checked()) styles.Include(style);
    else styles.Exclude(style);
    level->pFontStyles()->set_pValue(styles);
    mRewriteSelectedEntry();
    FLevelsListBox->Invalidate();
}

void TqQOReportEditListsForm::qSizeElementTrackBarChange(TObject*) {
    auto* level = static_cast<TOneLevelPercentSize*>(FpMasterListEditMode == kSize ? mSelectedLevel() : nullptr);
    if (!level) return;
    level->pPercentSize()->set_pValue(FSizeTrackBar->Position());
    mRewriteSelectedEntry();
    set_pLabelTextSize(FSizeTrackBar->Position());
    // The row's height depends on the percentage, so the rows have to be laid out again;
    // repainting alone would keep the old height.
    FLevelsListBox->List()->doItemsLayout();
}

void TqQOReportEditListsForm::qMasterFontListComboBoxClick(TObject*) {
    auto* level = static_cast<TOneLevelFontName*>(FpMasterListEditMode == kFontName ? mSelectedLevel() : nullptr);
    if (FpInitializingOneElement || !level) return;
    // The combo box already holds the choice, so just the example label is brought up to date
    // here, without the search in mShowFont.
    const QString name = FFontComboBox->Text();
    QFont font = FFontExampleLabel->Font();
    font.setFamily(name);
    FFontExampleLabel->set_Font(font);
    FFontExampleLabel->set_Caption(name);
    level->pTheFontName()->set_pValue(name);
    mRewriteSelectedEntry();
}

// ---- drag and drop, drawing

void TqQOReportEditListsForm::qLevelsListBoxDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState,
                                                     bool& Accept) {
    auto* box = static_cast<TListBox*>(Sender);
    if (Source != Sender) {
        Accept = false;
        return;
    }
    // Rows can be dragged within one box, not between the two. Empty space gives -1 and is
    // accepted here, but the drop handler ignores a drop there.
    const int over = box->ItemAtPos(QPoint(X, Y));
    Accept = over < 0 || over != box->ItemIndex();
}

void TqQOReportEditListsForm::qLevelsListBoxDragDrop(TObject* Sender, TObject* Source, int X, int Y) {
    auto* box = static_cast<TListBox*>(Sender);
    // The dragged row is taken to be the box's selected one, so the drag has to start on the
    // selection.
    const int from = box->ItemIndex();
    const int to = box->ItemAtPos(QPoint(X, Y));
    if (Source != Sender || from < 0 || to < 0 || to == from) return;
    // The box decides what is reordered: levels within the selected set, or sets within the list
    // of the current kind.
    TEC_BaseWithList* list = box == FLevelsListBox ? mSelectedSet() : mKindList();
    if (!list || from >= list->Count() || to >= list->Count()) return;
    list->Move(from, to); // the model first, then the entries
    box->Items().Move(from, to);
    // Must come before set_pSelectedIndex below, which fills the name edit; its change handler
    // writes to the box's selected row and has to find the moved set there.
    box->set_ItemIndex(to);
    if (box == FLevelsListBox) {
        set_pSelectedElementIndex(to);
    } else {
        FpSelectedIndex = -2; // shows the moved set again at its new place
        set_pSelectedIndex(to);
    }
}

void TqQOReportEditListsForm::qLevelsListBoxDrawItem(TObject*, int Index, const QRect& Rect, TOwnerDrawState) {
    TCanvas& canvas = FLevelsListBox->Canvas();
    auto* level = static_cast<TEC_Base*>(FLevelsListBox->Items().Objects(Index));
    const int kind = FpMasterListEditMode;
    // Levels set to default, rows without an object and prefix levels keep the canvas font as it
    // is. The range test on kind comes before UseDefaultOf, which gives null for prefixes.
    if (level && kind > kPrefix && kind < kKindCount && !UseDefaultOf(level, kind)->pValue()) {
        switch (kind) {
        case kColor:
            canvas.Font().set_Color(ColorToQColor(static_cast<TOneLevelColor*>(level)->pTheColor()->pValue()));
            break;
        case kStyle:
            canvas.Font().set_Style(TQORReportDisplayListCore::mReportStylesToFontStyles(
                static_cast<TStyles*>(level)->pFontStyles()->pValue()));
            break;
        case kSize: {
            const int percent = static_cast<TOneLevelPercentSize*>(level)->pPercentSize()->pValue();
            // The percentage applies to the panel's font: 8 points at 150 percent give 12. A
            // result that rounds to 0, such as 8 points at 5 percent (0.4), is raised to 1 in the
            // next line.
            const int size = int(std::lround(FSelectedSetPanel->Font().pointSizeF() * percent / 100.0));
            canvas.Font().set_Size(std::max(1, size));
            break;
        }
        default: {
            const QString& name = static_cast<TOneLevelFontName*>(level)->pTheFontName()->pValue();
            if (!name.isEmpty()) canvas.Font().set_Name(name);
        }
        }
    }
    canvas.TextOut(Rect.left(), Rect.top(), FLevelsListBox->Items().Strings(Index) + QString(38, u' '));
}

void TqQOReportEditListsForm::qLevelsListBoxMeasureItem(TObject*, int Index, int& Height) {
    // The cast comes before the kind is known, but the pointer is used only after the test for
    // kSize has passed.
    auto* level = static_cast<TOneLevelPercentSize*>(FLevelsListBox->Items().Objects(Index));
    if (FpMasterListEditMode != kSize || !level || level->pUseDefault()->pValue()) return;
    // Works out to 1.6 pixels for each point of the scaled size: 8 points at 100 percent give
    // 12.8, rounded to 13, and at 200 percent 25.6, rounded to 26. It uses the same panel font as
    // the drawing handler, so text and row height grow together.
    Height = int(std::lround(FSelectedSetPanel->Font().pointSizeF() * level->pPercentSize()->pValue() * 160 / 10000.0));
}

} // namespace quill
