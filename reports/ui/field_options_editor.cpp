/*
 * Edits display options of report outline fields through a list and a set of controls driven by
 * tables. mBuildFieldListView ties each row to a field of the active report; a change of selection
 * or focus then fills the controls from the focused field and compares the selected ones. Edits
 * travel the other way: a handler reads its control's Tag, finds the property in the table row of
 * that index and writes it to the selected fields in one transaction. Two flags keep filling and
 * editing apart. Visibility is worked out afterwards from the control states just set.
 */
#include "reports/ui/field_options_editor.h"

#include "framework/objects/manager.h"
#include "platform/core/format.h"
#include "platform/graphics/colors.h"
#include "platform/vcl/dialog_controls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/std_controls.h"
#include "reports/export_parameters.h"
#include "reports/report_display_list.h"
#include "reports/ui/report_settings_texts.h"
#include "settings/ui/dialog_layout.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTreeWidget>

namespace quill {

using namespace vcl;
using namespace quill::texts;
using TOneField = TQORFieldOptionsEditor::TOneField;

namespace {

constexpr int kWidth = 380;
constexpr int kListHeight = 172;
// Item data role under which a row keeps its TOneField pointer as an integer; zero means the row
// has no field.
constexpr int kFieldRole = Qt::UserRole + 1;


// Describes one check box. The member pointer names the property without naming a field, so the
// same row serves for reading the focused field and for writing to the selected ones.
struct TBoxRow {
    const char* fName;
    const char* fCaption;
    const char* fHint;
    TOwned<TEP_boolean> TOneField::*fProperty;
    QRect fBounds;
};
// The order must follow TFieldBox: the index is also the box's Tag and its place in FBoxes. A
// swapped row would still compile but write another property.
const TBoxRow kBoxRows[TQORFieldOptionsEditor::fbCount] = {
    {"qFieldShowLabelCheckBox", kShowLabelCaption, "", &TOneField::pShowLabel, {8, 178, 170, 20}},
    {"qFieldPlaceValueBelowLabelCheckBox", kPlaceBelowCaption, "", &TOneField::pPlaceValueOnLineBelowLabel,
     {186, 178, 190, 20}},
    {"qHideFieldIfEmptyCheckBox", kHideIfEmptyCaption, "", &TOneField::pHideIfFieldIsEmpty, {8, 230, 200, 20}},
    {"qBlankLineAboveFieldCheckBox", kBlankAboveCaption, kBlankAboveHint, &TOneField::pBlankLineAboveField,
     {8, 252, 180, 20}},
    {"qBlankLineBelowFieldCheckBox", kBlankBelowCaption, kBlankBelowHint, &TOneField::pBlankLineBelowField,
     {190, 252, 180, 20}},
};

// Describes one indent line: caption, track bar, value label, the property behind them and the
// range of the bar.
struct TIndentRow {
    const char* fCaptionName;
    const char* fCaption;
    const char* fBarName;
    const char* fValueName;
    TOwned<TEP_Int32> TOneField::*fProperty;
    TControlRange fRange;
};
// The order must follow TFieldIndent, because the row index becomes the bar's Tag and
// mAdjustFieldOptionVisibility picks the secondary and paragraph lines by enum value.
const TIndentRow kIndentRows[TQORFieldOptionsEditor::fiCount] = {
    {"qFieldPrimaryIndentLabel", kPrimaryCaption, "qFieldPrimaryIndentTrackBar", "qFieldPrimaryIndentValueLabel",
     &TOneField::pPrimaryIndent, kFieldIndentRange},
    {"qFieldSecondaryIndentLabel", kSecondaryCaption, "qFieldSecondaryIndentTrackBar",
     "qFieldSecondaryIndentValueLabel", &TOneField::pSecondaryIndent, kFieldIndentRange},
    {"qFieldParagraphIndentLabel", kParagraphCaption, "qFieldParagraphIndentTrackBar",
     "qFieldParagraphIndentValueLabel", &TOneField::pParagraphIndent, kFieldParagraphRange},
};

// Describes one font part of a field. fCustom decides whether the field's own attributes count at
// all; the other four are the attributes, and each can still fall back to the report's font.
struct TFontRow {
    const char* fGroupName;
    const char* fGroupCaption;
    const char* fExampleName;
    const char* fActionName;
    const char* fCommand;
    TOwned<TEP_boolean> TOneField::*fCustom;
    TOwned<TEP_Int32> TOneField::*fColor;
    TOwned<TEP_string> TOneField::*fName;
    TOwned<TEP_Int32> TOneField::*fSize;
    TOwned<TQOFontStyles::TEP_TSetOf> TOneField::*fStyles;
};
// The order must follow TFieldFont, since TFieldFont(p) is cast straight from the row index.
const TFontRow kFontRows[TQORFieldOptionsEditor::ffCount] = {
    {"qLabelFontsRadioGroup", kLabelFontCaption, "qFieldEditLabelFontLabel", "qEditFieldLabelFontAction",
     kLabelFontCommand, &TOneField::pLabelFontAttributesIsCustom, &TOneField::pLabelColor,
     &TOneField::pLabelFontName, &TOneField::pLabelSize, &TOneField::pLabelFontStyles},
    {"qValueFontsRadioGroup", kValueFontCaption, "qFieldEditValueFontLabel", "qEditFieldValueFontAction",
     kValueFontCommand, &TOneField::pValueFontAttributesIsCustom, &TOneField::pValueColor,
     &TOneField::pValueFontName, &TOneField::pValueSize, &TOneField::pValueFontStyles},
};

// Reaches the Qt box behind the wrapper for its third, partly checked state. The cast is unchecked
// and relies on the wrapper's widget being a QCheckBox.
QCheckBox* BoxWidget(const TCheckBox* yBox) { return static_cast<QCheckBox*>(yBox->Widget()); }

// Whether a property differs among the fields.
template <class P> bool Differs(const std::vector<TOneField*>& yFields, P TOneField::*yProperty) {
    // Compares each field with the first one, which is enough to find a difference. For an empty
    // list the loop never runs, so front() is not reached and the answer is false.
    for (TOneField* f : yFields)
        if ((f->*yProperty)->pValue() != (yFields.front()->*yProperty)->pValue()) return true;
    return false;
}

// Writes one value into the property of every field, as one transaction.
template <class P, class V> void WriteAll(const std::vector<TOneField*>& yFields, P TOneField::*yProperty, const V& y) {
    // With nothing selected, no transaction is opened.
    if (yFields.empty()) return;
    mInTransaction([&] {
        for (TOneField* f : yFields) (f->*yProperty)->set_pValue(y);
    });
}

} // namespace

// The order matters: the action list must exist before mBuildControls creates actions on it, and
// the controls must exist before mSetOptionsVisible goes through them. The rows have no fields
// yet; mBuildFieldListView supplies them.
TQORFieldOptionsEditor::TQORFieldOptionsEditor(TQORReportDisplayListCore& yDisplayList) : FDisplayList(yDisplayList) {
    set_Name(QStringLiteral("qFieldOptionsPanel"));
    SetBounds(0, 0, kWidth, 560);
    FActionList = Create<TActionList>(this);
    mBuildList();
    mBuildControls();
    mSetOptionsVisible(false);
}

// The children are destroyed in the destructor's body, while the members used by handlers bound to
// this object still exist.
TQORFieldOptionsEditor::~TQORFieldOptionsEditor() { mDestroyChildren(); }

// Builds two group headings with seven rows below them. The rows are kept in FRowItems in the
// order of kFieldRows, and later fills reuse these items instead of creating new ones.
void TQORFieldOptionsEditor::mBuildList() {
    FListView = new QTreeWidget;
    auto* control = Create<TControl>(this, FListView);
    control->set_Name(QStringLiteral("qFieldNamesListView"));
    control->set_Parent(this);
    control->SetBounds(4, 2, kWidth - 8, kListHeight);
    FListView->setHeaderHidden(true);
    FListView->setRootIsDecorated(false);
    FListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QTreeWidgetItem* groups[2];
    for (int g = 0; g < 2; ++g) {
        groups[g] = new QTreeWidgetItem(FListView, QStringList{Text(kFieldGroups[g])});
        // Without the selectable flag a heading can't enter the selection, but it can still become
        // the current item, which is why mFocusedFieldItem tests for a parent.
        groups[g]->setFlags(Qt::ItemIsEnabled);
        QFont bold = FListView->font();
        bold.setBold(true);
        groups[g]->setFont(0, bold);
    }
    for (int r = 0; r < 7; ++r) {
        auto* item = new QTreeWidgetItem(groups[kFieldRows[r].fGroup], QStringList{Text(kFieldRows[r].fCaption)});
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Qt draws a check box only for an item that has a check state, so one is set even before
        // a field is known.
        item->setCheckState(0, Qt::Unchecked);
        FRowItems[r] = item;
    }
    FListView->expandAll();
    // Connected once the items are complete, so building them calls no handler. Selection and
    // current item can change separately, for example when the focus moves with the selection
    // unchanged, so both signals lead to the same refresh.
    QObject::connect(FListView, &QTreeWidget::itemSelectionChanged, FListView, [this] { qFieldNamesListViewClick(); });
    QObject::connect(FListView, &QTreeWidget::currentItemChanged, FListView, [this] { qFieldNamesListViewClick(); });
    QObject::connect(FListView, &QTreeWidget::itemChanged, FListView,
                     [this](QTreeWidgetItem* yItem) { qFieldNamesListViewItemChecked(yItem); });
}

// Creates the controls from the tables and gives each its table index as Tag, from which the
// shared handlers tell which property is meant.
void TQORFieldOptionsEditor::mBuildControls() {
    for (int b = 0; b < fbCount; ++b) {
        const TBoxRow& row = kBoxRows[b];
        FBoxes[b] = Place<TCheckBox>(this, this, row.fName, row.fBounds, row.fHint);
        FBoxes[b]->set_Caption(Text(row.fCaption));
        FBoxes[b]->set_Tag(b);
        FBoxes[b]->set_OnClick(Method<&TQORFieldOptionsEditor::qFieldBoxClick>(this));
    }
    FLabelCaption = PlaceFixedLabel(this, this, "qFieldLabelLabel", QRect(8, 204, 80, 22));
    FLabelCaption->set_Caption(Text(kFieldLabelCaption));
    FLabelEdit = Place<TEdit>(this, this, "qFieldLabelEdit", QRect(90, 204, kWidth - 98, 22));
    FLabelEdit->set_OnChange(Method<&TQORFieldOptionsEditor::qFieldLabelEditChange>(this));

    FIndentGroup = Place<TPanel>(this, this, "qFieldIndentPanel", QRect(0, 276, kWidth, 96));
    for (int i = 0; i < fiCount; ++i) {
        const TIndentRow& row = kIndentRows[i];
        // Lines are 31 apart inside the indent panel: tops 2, 33 and 64, so the last one ends at
        // 92 of the panel's 96.
        const int top = 2 + 31 * i;
        FIndentCaptions[i] = PlaceFixedLabel(this, FIndentGroup, row.fCaptionName, QRect(8, top, 74, 28));
        FIndentCaptions[i]->set_Caption(Text(row.fCaption));
        FIndentBars[i] = Place<TTrackBar>(this, FIndentGroup, row.fBarName, QRect(84, top, 230, 28));
        FIndentBars[i]->set_Min(row.fRange.fMin);
        FIndentBars[i]->set_Max(row.fRange.fMax);
        FIndentBars[i]->set_PageSize(10);
        FIndentBars[i]->set_Tag(i);
        // Attached after the range is set, so that setting it can't call the handler while
        // FIndentValues[i] is still null.
        FIndentBars[i]->set_OnChange(Method<&TQORFieldOptionsEditor::qFieldIndentTrackBarChange>(this));
        FIndentValues[i] = PlaceFixedLabel(this, FIndentGroup, row.fValueName, QRect(320, top, 54, 28));
    }
    for (int p = 0; p < ffCount; ++p) {
        const TFontRow& row = kFontRows[p];
        // The two font blocks start at 376 and 460; the second group ends at 530, within the
        // panel's height of 560.
        const int top = 376 + 84 * p;
        FFontGroups[p] = Place<TRadioGroup>(this, this, row.fGroupName, QRect(8, top, 120, 70));
        FFontGroups[p]->set_Caption(Text(row.fGroupCaption));
        FFontGroups[p]->mSetItems({Text(kChoiceItems[0]), Text(kChoiceItems[1])});
        FFontGroups[p]->set_Tag(p);
        FFontGroups[p]->set_OnClick(Method<&TQORFieldOptionsEditor::qFieldFontsRadioGroupClick>(this));
        FFontExamples[p] = PlaceFixedLabel(this, this, row.fExampleName, QRect(136, top + 4, kWidth - 140, 30));
        // Caption, Tag and handler sit on the action; the button below is only linked to it. Later
        // code therefore shows or hides the action, not the button.
        auto* action = Create<TAction>(FActionList);
        action->set_Name(Text(row.fActionName));
        action->set_Caption(Text(row.fCommand));
        action->set_Tag(p);
        action->set_OnExecute(Method<&TQORFieldOptionsEditor::qEditFieldFontActionExecute>(this));
        FFontActions[p] = action;
        FFontButtons[p] = Place<TButton>(this, this, "", QRect(136, top + 38, 200, 26));
        FFontButtons[p]->set_Action(action);
    }
}

// ---- the list

TOneField* TQORFieldOptionsEditor::mFieldOfItem(const QTreeWidgetItem* yItem) const {
    // A heading has no data under this role, so the conversion yields zero and the result is null,
    // as it is for a row whose field was not found.
    return yItem ? reinterpret_cast<TOneField*>(yItem->data(0, kFieldRole).value<quintptr>()) : nullptr;
}

QTreeWidgetItem* TQORFieldOptionsEditor::mFocusedFieldItem() const {
    QTreeWidgetItem* item = FListView->currentItem();
    // Headings are top-level items without a parent and so don't count as a focused field.
    return item && item->parent() ? item : nullptr;
}

// Counts selected rows, including those without a field, so it can exceed the size of
// mSelectedFields.
int TQORFieldOptionsEditor::mSelectedFieldCount() const { return int(FListView->selectedItems().size()); }

std::vector<TOneField*> TQORFieldOptionsEditor::mSelectedFields() const {
    std::vector<TOneField*> fields;
    for (QTreeWidgetItem* item : FListView->selectedItems())
        if (TOneField* f = mFieldOfItem(item)) fields.push_back(f);
    return fields;
}

TOneField* TQORFieldOptionsEditor::mFocusedField() const {
    // The rows keep their pointers from the last fill even when no report is active, hence the
    // check of the report first. The focused field supplies the values shown, while edits go to
    // mSelectedFields; with extended selection the focused row need not be among the selected
    // ones.
    return FDisplayList.pActiveReport() ? mFieldOfItem(mFocusedFieldItem()) : nullptr;
}

// Binds the seven rows to the active report's fields again. Without a report it returns early and
// leaves rows and controls as they were.
void TQORFieldOptionsEditor::mBuildFieldListView() {
    TQOReport* report = FDisplayList.pActiveReport();
    if (!report) return;
    pBuildingFieldListView = true;
    {
        // setData and setCheckState would each emit itemChanged, and clearing the selection would
        // emit too; blocking keeps half-filled rows away from the handlers.
        const QSignalBlocker quiet(FListView);
        FListView->clearSelection();
        FListView->setCurrentItem(nullptr);
        for (int r = 0; r < 7; ++r) {
            // The lookup can give null. The row then stores zero and stays unchecked, and ticking
            // it later writes nothing.
            TOneField* field = TQORReportDisplayListCore::mFindOneField(report->pFieldList(), Text(kFieldRows[r].fFieldName));
            QTreeWidgetItem* item = FRowItems[r];
            item->setData(0, kFieldRole, QVariant::fromValue<quintptr>(quintptr(field)));
            item->setSelected(false);
            item->setCheckState(0, field && field->pActive->pValue() ? Qt::Checked : Qt::Unchecked);
        }
    }
    // Must be reset before the next call, which returns at once while the flag is set. As no row
    // is focused now, that call ends with the options hidden.
    pBuildingFieldListView = false;
    mShowTheSelectedFieldOptions();
}

void TQORFieldOptionsEditor::qFieldNamesListViewClick() {
    if (!pBuildingFieldListView) mShowTheSelectedFieldOptions();
}

// Ticking writes pActive of the ticked field only, not of the whole selection, and then makes that
// row the focused one so its options appear.
void TQORFieldOptionsEditor::qFieldNamesListViewItemChecked(QTreeWidgetItem* yItem) {
    TOneField* field = mFieldOfItem(yItem);
    if (pBuildingFieldListView || !field) return;
    const bool checked = yItem->checkState(0) == Qt::Checked;
    // Qt emits itemChanged for any change of an item's data, so only a real difference in the
    // check state is written.
    if (field->pActive->pValue() == checked) return; // another change of the item
    field->pActive->set_pValue(checked);
    pBuildingFieldListView = true; // the selection moves without filling twice
    {
        const QSignalBlocker quiet(FListView);
        // A row outside the selection becomes the only selected one; a row inside it leaves the
        // selection alone. With rows 1 and 2 selected, ticking 5 selects just 5, while ticking 2
        // keeps both.
        if (!yItem->isSelected()) {
            FListView->clearSelection();
            yItem->setSelected(true);
        }
        // NoUpdate moves the focus without touching the selection settled above; the plain call
        // would select again and drop a multiple selection.
        if (FListView->currentItem() != yItem) FListView->setCurrentItem(yItem, 0, QItemSelectionModel::NoUpdate);
    }
    pBuildingFieldListView = false;
    mShowTheSelectedFieldOptions();
}

// ---- the controls

bool TQORFieldOptionsEditor::mIsGrey(const TCheckBox* yBox) {
    return BoxWidget(yBox)->checkState() == Qt::PartiallyChecked;
}

// Grey counts as checked: at least one selected field has the option on, so the controls depending
// on it must stay reachable.
bool TQORFieldOptionsEditor::mChecked(const TCheckBox* yBox) const { return yBox->Checked() || mIsGrey(yBox); }

void TQORFieldOptionsEditor::mSetGrey(TCheckBox* yBox, bool yGrey, bool yChecked) {
    QCheckBox* box = BoxWidget(yBox);
    // Setting the state from code must not look like a click, which would write to the fields.
    const QSignalBlocker quiet(box);
    // The third state is allowed only while the box is grey. yChecked is ignored in that case.
    box->setTristate(yGrey);
    box->setCheckState(yGrey ? Qt::PartiallyChecked : yChecked ? Qt::Checked : Qt::Unchecked);
}

// Fills the controls from the focused field and marks those on which the selected fields disagree.
// Without a focused field the old contents remain, but the last step hides them.
void TQORFieldOptionsEditor::mShowTheSelectedFieldOptions() {
    if (pBuildingFieldListView) return;
    pFieldListViewChangedIsChanging = true;
    // Resets the flag on every way out, exceptions included. It stays set through the visibility
    // step at the end.
    struct TClear {
        bool& f;
        ~TClear() { f = false; }
    } clear{pFieldListViewChangedIsChanging};
    if (TOneField* focused = mFocusedField()) {
        const std::vector<TOneField*> selected = mSelectedFields();
        const bool several = selected.size() > 1;
        for (int b = 0; b < fbCount; ++b) {
            const auto property = kBoxRows[b].fProperty;
            mSetGrey(FBoxes[b], several && Differs(selected, property), (focused->*property)->pValue());
        }
        FLabelEdit->set_Text(focused->pLabelString->pValue());
        for (int i = 0; i < fiCount; ++i) {
            const int value = (focused->*kIndentRows[i].fProperty)->pValue();
            // If this fires OnChange, the flag makes qFieldIndentTrackBarChange return before it
            // writes the bar's position over the stored value.
            FIndentBars[i]->set_Position(value); // a value beyond the bar stays as stored
            const bool differ = several && Differs(selected, kIndentRows[i].fProperty);
            FIndentValues[i]->set_Caption(differ ? Text(kDiffering) : Format(Text(kIndentValue), {value}));
        }
        for (int p = 0; p < ffCount; ++p) {
            const auto custom = kFontRows[p].fCustom;
            const bool differ = several && Differs(selected, custom);
            // Index -1 leaves both choices empty for a mixed selection, 1 means the field's own
            // font and 0 the report's font.
            FFontGroups[p]->set_ItemIndex(differ ? -1 : (focused->*custom)->pValue() ? 1 : 0);
            mShowFieldFontExample(FFontExamples[p], focused, TFieldFont(p));
        }
    }
    mAdjustFieldOptionVisibility();
}

// Switches all options together, overriding any finer choice, so mAdjustFieldOptionVisibility
// calls it first and hides single controls afterwards.
void TQORFieldOptionsEditor::mSetOptionsVisible(bool yVisible) {
    for (TCheckBox* box : FBoxes) box->set_Visible(yVisible);
    FLabelCaption->set_Visible(yVisible);
    FLabelEdit->set_Visible(yVisible);
    FIndentGroup->set_Visible(yVisible);
    for (int p = 0; p < ffCount; ++p) {
        FFontGroups[p]->set_Visible(yVisible);
        FFontExamples[p]->set_Visible(yVisible);
        FFontActions[p]->set_Visible(yVisible);
    }
}

void TQORFieldOptionsEditor::mAdjustFieldOptionVisibility() {
    TOneField* focused = mFocusedField();
    // A field that is switched off has no options to show, whatever else is selected.
    if (!focused || !focused->pActive->pValue()) {
        mSetOptionsVisible(false);
        return;
    }
    mSetOptionsVisible(true);
    // Reads the box, not the fields, so the box must be filled or clicked before this method runs.
    const bool showLabel = mChecked(FBoxes[fbShowLabel]);
    FBoxes[fbPlaceBelow]->set_Visible(showLabel);
    FFontGroups[ffLabel]->set_Visible(showLabel);
    FFontExamples[ffLabel]->set_Visible(showLabel);
    // The secondary indent needs both boxes. Place-below is asked through Checked() itself,
    // without the grey case that mChecked adds for the label box.
    const bool secondary = FBoxes[fbPlaceBelow]->Checked() && showLabel;
    FIndentCaptions[fiSecondary]->set_Visible(secondary);
    FIndentBars[fiSecondary]->set_Visible(secondary);
    FIndentValues[fiSecondary]->set_Visible(secondary);
    // One selected field that is not rich text is enough to show the paragraph indent: a rich and
    // a plain field together show it, rich fields alone hide it.
    bool plain = false;
    for (TOneField* f : mSelectedFields()) plain = plain || !f->pIsARichEditField->pValue();
    FIndentCaptions[fiParagraph]->set_Visible(plain);
    FIndentBars[fiParagraph]->set_Visible(plain);
    FIndentValues[fiParagraph]->set_Visible(plain);
    const bool oneLabel = mSelectedFieldCount() == 1 && showLabel;
    FLabelCaption->set_Visible(oneLabel);
    FLabelEdit->set_Visible(oneLabel);
    // Comparing with 0 instead of 1 lets -1 through, so a mixed selection can be given a common
    // font.
    FFontActions[ffLabel]->set_Visible(showLabel && FFontGroups[ffLabel]->ItemIndex() != 0);
    FFontActions[ffValue]->set_Visible(FFontGroups[ffValue]->ItemIndex() != 0);
}

void TQORFieldOptionsEditor::mShowFieldFontExample(TLabel* yLabel, TOneField* yField, TFieldFont yPart) {
    TQOReport* report = FDisplayList.pActiveReport();
    if (!report || !yField) return;
    // Starts from the report's font and replaces single attributes, so a partly filled custom font
    // still gives a complete example.
    QString name = report->pReportFontName->pValue();
    int size = report->pReportFontSize->pValue();
    TColor color = report->pReportFontColor->pValue();
    auto styles = report->pReportFontStyles->pValue();
    const TFontRow& row = kFontRows[yPart];
    if ((yField->*row.fCustom)->pValue()) {
        // Each attribute has its own value for "not set": a size of 4 or less, an empty name,
        // clDefault and kAll. With a report font of 12 points, a stored size of 0 shows 12 and a
        // stored 9 shows 9.
        if ((yField->*row.fSize)->pValue() > 4) size = (yField->*row.fSize)->pValue();
        if (!(yField->*row.fName)->pValue().isEmpty()) name = (yField->*row.fName)->pValue();
        if ((yField->*row.fColor)->pValue() != clDefault) color = (yField->*row.fColor)->pValue();
        if ((yField->*row.fStyles)->pValue() != TQOFontStyles::kAll) styles = (yField->*row.fStyles)->pValue();
    }
    QFont font = yLabel->Font();
    font.setFamily(name);
    // Qt accepts only point sizes above zero; otherwise the label keeps its present size.
    if (size > 0) font.setPointSize(size);
    ApplyFontStyles(font, TQORReportDisplayListCore::mReportStylesToFontStyles(styles));
    yLabel->set_Font(font);
    const QColor shown = ColorToQColor(color);
    yLabel->set_FontColor(shown.isValid() ? shown : QColor(Qt::black));
    yLabel->set_Caption(Format(Text(kFontExample), {name, size}));
}

// ---- writing

void TQORFieldOptionsEditor::qFieldBoxClick(TObject* Sender) {
    auto* box = static_cast<TCheckBox*>(Sender);
    if (pFieldListViewChangedIsChanging) return;
    // Has to come before Checked() is read below, so that true is written. It also ends the
    // tristate mode, in which further clicks would lead back to grey.
    if (BoxWidget(box)->isTristate()) mSetGrey(box, false, true); // a grey box, once clicked, is checked
    WriteAll(mSelectedFields(), kBoxRows[box->Tag()].fProperty, box->Checked());
    // Only these two boxes decide whether other controls are visible.
    if (box == FBoxes[fbShowLabel] || box == FBoxes[fbPlaceBelow]) mAdjustFieldOptionVisibility();
}

void TQORFieldOptionsEditor::qFieldLabelEditChange(TObject*) {
    WriteAll(mSelectedFields(), &TOneField::pLabelString, FLabelEdit->Text());
}

void TQORFieldOptionsEditor::qFieldIndentTrackBarChange(TObject* Sender) {
    if (pFieldListViewChangedIsChanging) return;
    auto* bar = static_cast<TTrackBar*>(Sender);
    const int i = int(bar->Tag());
    WriteAll(mSelectedFields(), kIndentRows[i].fProperty, bar->Position());
    // The selected fields now share this value, so the number replaces the mark for differing
    // values.
    FIndentValues[i]->set_Caption(Format(Text(kIndentValue), {bar->Position()}));
    FIndentValues[i]->set_Visible(true);
}

void TQORFieldOptionsEditor::qFieldFontsRadioGroupClick(TObject* Sender) {
    TOneField* focused = mFocusedField();
    if (pFieldListViewChangedIsChanging || !focused) return;
    const int p = int(static_cast<TRadioGroup*>(Sender)->Tag());
    const bool custom = FFontGroups[p]->ItemIndex() == 1;
    WriteAll(mSelectedFields(), kFontRows[p].fCustom, custom);
    // Comes after the write because the example reads the custom flag back from the field.
    mShowFieldFontExample(FFontExamples[p], focused, TFieldFont(p));
    FFontActions[p]->set_Visible(custom);
}

// Opens the font dialog with the focused field's font and writes the result to the selected
// fields. Attributes not set start from the report's font, by the same limits as in
// mShowFieldFontExample.
void TQORFieldOptionsEditor::qEditFieldFontActionExecute(TObject* Sender) {
    TQOReport* report = FDisplayList.pActiveReport();
    TOneField* focused = mFocusedField();
    if (!report || !focused) return;
    const TFontRow& row = kFontRows[static_cast<TAction*>(Sender)->Tag()];
    const TColor storedColor = (focused->*row.fColor)->pValue();
    const QString storedName = (focused->*row.fName)->pValue();
    const int storedSize = (focused->*row.fSize)->pValue();
    const auto storedStyles = (focused->*row.fStyles)->pValue();
    QFont font(storedName.isEmpty() ? report->pReportFontName->pValue() : storedName);
    // A stored size below 5 gives way to the report's; max keeps the result at 1 or more, as Qt
    // needs a positive size.
    font.setPointSize(std::max(1, storedSize < 5 ? report->pReportFontSize->pValue() : storedSize));
    ApplyFontStyles(font, TQORReportDisplayListCore::mReportStylesToFontStyles(
                              storedStyles == TQOFontStyles::kAll ? report->pReportFontStyles->pValue() : storedStyles));
    QColor color = ColorToQColor(storedColor == clDefault ? report->pReportFontColor->pValue() : storedColor);
    // Cancelling leaves the fields untouched, since nothing has been written yet.
    if (!Dialogs().ChooseFont(font, color)) return;
    const std::vector<TOneField*> fields = mSelectedFields();
    const auto styles = TQORReportDisplayListCore::mFontStylesToReportStyles(FontStylesOf(font));
    // All four attributes are written as explicit values. A field with size 0 under a 12-point
    // report stores 12 once the dialog is accepted unchanged, and from then on no longer follows
    // the report's size.
    mInTransaction([&] {
        for (TOneField* f : fields) {
            (f->*row.fColor)->set_pValue(QColorToColor(color));
            (f->*row.fName)->set_pValue(font.family());
            (f->*row.fSize)->set_pValue(font.pointSize());
            (f->*row.fStyles)->set_pValue(styles);
        }
    });
    // The row's distance from the start of the table gives the part again: 0 for the label, 1 for
    // the value.
    mShowFieldFontExample(FFontExamples[&row - kFontRows], focused, TFieldFont(&row - kFontRows));
}

} // namespace quill
