/*
 * Drives the field options editor on a real report without showing a dialog, and checks both what
 * its controls show and what they write to the fields. Each test selects rows in the field list,
 * works a control or calls its handler, then reads the field's properties. The window member
 * inherited from the fixture collects transactions, and mTake empties it. A test therefore takes
 * once after its own preparation, so that the next take counts only what the editor did.
 */
#include "reports/ui/field_options_editor.h"

#include "platform/vcl/dialog_controls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/std_controls.h"
#include "reports/report_display_list.h"
#include "tests/reports/report_fixture.h"

#include <QAbstractButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace quill::testing {
namespace {

using namespace vcl;
using TEditor = TQORFieldOptionsEditor;
using TOneField = TEditor::TOneField;

// The values are row numbers passed to mRowItem, so their order must match the order in which the
// editor lists the fields.
enum TRow { rOutlineTitle, rOutlineNotes, rTitle, rReference, rKeyWords, rSummary, rNotes };

// Holds a report, the list core that points to it and an editor built on that core.
class FieldOptionsEditorTest : public ReportFixture {
protected:
    std::unique_ptr<TQOReport> report;
    TQORReportDisplayListCore list;
    std::unique_ptr<TEditor> editor;

    void SetUp() override {
        ReportFixture::SetUp();
        report = std::make_unique<TQOReport>();
        // The fields must exist before the list view is built from them, and the core must know
        // its report before the editor gets it.
        TQORReportDisplayListCore::mInitializeTheFieldsAsNecessary(report.get());
        list.set_pActiveReport(report.get());
        editor = std::make_unique<TEditor>(list);
        editor->mBuildFieldListView();
        // Drops the transactions of the setup itself.
        window.mTake();
    }
    void TearDown() override {
        // The editor goes first because it works on the report, and both go before the base class
        // tears down.
        editor.reset();
        report.reset();
        ReportFixture::TearDown();
    }
    // Goes through the list item rather than the report, so the tests also depend on each row
    // being tied to the right field.
    TOneField* mField(TRow yRow) const { return editor->mFieldOfItem(editor->mRowItem(yRow)); }
    // The user selects the rows, the first one focused.
    void mSelect(std::initializer_list<TRow> yRows) {
        QTreeWidget* view = editor->qFieldNamesListView();
        view->clearSelection();
        // Focus comes before the selection, because in some selection modes setCurrentItem
        // replaces what is selected. The rows are then added one by one.
        view->setCurrentItem(editor->mRowItem(*yRows.begin()));
        for (TRow r : yRows) editor->mRowItem(r)->setSelected(true);
    }
    // Needs a box whose widget is a Qt button, since the cast is unchecked.
    void mClickBox(TEditor::TFieldBox yBox) {
        TCheckBox* box = editor->mBox(yBox);
        auto* widget = static_cast<QAbstractButton*>(box->Widget());
        widget->click(); // as the user: the box turns, then OnClick
    }
};

TEST_F(FieldOptionsEditorTest, FillingFocusesNothingAndHidesTheOptions) {
    EXPECT_EQ(editor->mFocusedFieldItem(), nullptr);
    EXPECT_EQ(editor->mSelectedFieldCount(), 0);
    EXPECT_FALSE(editor->mBox(TEditor::fbShowLabel)->Visible());
    // The row's check mark mirrors the active flag, whichever way the report was set up.
    EXPECT_EQ(editor->mRowItem(rNotes)->checkState(0),
              mField(rNotes)->pActive->pValue() ? Qt::Checked : Qt::Unchecked);
    // Ties the row number to a known field, so a changed row order shows up here first.
    EXPECT_EQ(mField(rSummary)->pName->pValue(), "qOutlineNodeSummaryMemo");
    EXPECT_TRUE(window.mTake().empty());
}

TEST_F(FieldOptionsEditorTest, AGreyBoxTurnsCheckedForEverySelectedFieldOnAClick) {
    // Both fields must be active, because an inactive one hides the options.
    mField(rSummary)->pActive->set_pValue(true);
    mField(rNotes)->pActive->set_pValue(true);
    mField(rSummary)->pHideIfFieldIsEmpty->set_pValue(true);
    mField(rNotes)->pHideIfFieldIsEmpty->set_pValue(false);
    window.mTake();
    mSelect({rSummary, rNotes});
    TCheckBox* hide = editor->mBox(TEditor::fbHideIfEmpty);
    // One field says true and the other false, so the box can show neither and turns grey.
    EXPECT_TRUE(TEditor::mIsGrey(hide));
    EXPECT_TRUE(window.mTake().empty()) << "filling the controls writes nothing";
    mClickBox(TEditor::fbHideIfEmpty);
    EXPECT_TRUE(hide->Checked());
    EXPECT_FALSE(TEditor::mIsGrey(hide));
    EXPECT_TRUE(mField(rSummary)->pHideIfFieldIsEmpty->pValue());
    EXPECT_TRUE(mField(rNotes)->pHideIfFieldIsEmpty->pValue());
    // Both fields change, but they form a single step.
    EXPECT_EQ(window.mTake().size(), 1u) << "one transaction for both";
    mClickBox(TEditor::fbHideIfEmpty); // no grey state any more
    EXPECT_FALSE(hide->Checked());
    EXPECT_FALSE(mField(rNotes)->pHideIfFieldIsEmpty->pValue());
}

// The two notes fields are rich text, and the summary is a memo. The paragraph indent shows as
// soon as one selected field can use it, so adding the summary brings it back.
TEST_F(FieldOptionsEditorTest, RichOnlySelectionHidesTheParagraphIndent) {
    for (TRow r : {rOutlineNotes, rNotes, rSummary}) mField(r)->pActive->set_pValue(true);
    mSelect({rOutlineNotes, rNotes});
    EXPECT_TRUE(editor->mIndentBar(TEditor::fiPrimary)->Visible());
    EXPECT_FALSE(editor->mIndentBar(TEditor::fiParagraph)->Visible());
    EXPECT_FALSE(editor->qFieldLabelEdit()->Visible()) << "the label edit is for one field";
    editor->mRowItem(rSummary)->setSelected(true);
    EXPECT_TRUE(editor->mIndentBar(TEditor::fiParagraph)->Visible());
}

TEST_F(FieldOptionsEditorTest, DifferingIndentsShowDashesAndAMoveSetsBoth) {
    mField(rTitle)->pActive->set_pValue(true);
    mField(rReference)->pActive->set_pValue(true);
    mField(rTitle)->pPrimaryIndent->set_pValue(0);
    mField(rReference)->pPrimaryIndent->set_pValue(36);
    mSelect({rTitle, rReference});
    // The values 0 and 36 have no common number to show, so dashes stand in their place.
    EXPECT_EQ(editor->mIndentValueLabel(TEditor::fiPrimary)->Caption(), "----");
    TTrackBar* bar = editor->mIndentBar(TEditor::fiPrimary);
    bar->set_Position(50);
    // The handler is called directly with the bar as its sender.
    editor->qFieldIndentTrackBarChange(bar);
    EXPECT_EQ(mField(rTitle)->pPrimaryIndent->pValue(), 50);
    EXPECT_EQ(mField(rReference)->pPrimaryIndent->pValue(), 50);
    EXPECT_EQ(editor->mIndentValueLabel(TEditor::fiPrimary)->Caption(), "50");
    // A stored indent beyond the bar is shown, never written back.
    mField(rTitle)->pPrimaryIndent->set_pValue(250);
    // Drops the transaction of storing 250, so the empty take below speaks for the selection
    // alone.
    window.mTake();
    mSelect({rTitle});
    EXPECT_EQ(editor->mIndentValueLabel(TEditor::fiPrimary)->Caption(), "250");
    EXPECT_EQ(mField(rTitle)->pPrimaryIndent->pValue(), 250);
    EXPECT_TRUE(window.mTake().empty());
}

// Covers a box inside the selection and one outside it. Both write the flag, but only the second
// moves the selection.
TEST_F(FieldOptionsEditorTest, TheCheckBoxOfAFieldAlwaysWritesItsActiveFlag) {
    for (TRow r : {rTitle, rReference, rKeyWords}) mField(r)->pActive->set_pValue(true);
    mSelect({rTitle, rReference});
    window.mTake();
    // A box inside a multiple selection.
    editor->mRowItem(rReference)->setCheckState(0, Qt::Unchecked);
    // Qt reports a check state set in code as it does one set by the user, so no mouse click is
    // needed.
    EXPECT_FALSE(mField(rReference)->pActive->pValue());
    EXPECT_EQ(window.mTake().size(), 1u);
    // Checking an unselected item leaves it the only selected and focused one.
    mSelect({rTitle, rReference});
    editor->mRowItem(rKeyWords)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(mField(rKeyWords)->pActive->pValue());
    // The two rows selected before are dropped, leaving rKeyWords alone.
    EXPECT_EQ(editor->mSelectedFieldCount(), 1);
    EXPECT_EQ(editor->mFocusedFieldItem(), editor->mRowItem(rKeyWords));
    EXPECT_FALSE(editor->mBox(TEditor::fbShowLabel)->Visible()) << "an inactive field hides the options";
}

TEST_F(FieldOptionsEditorTest, LabelsAndFontsOfTheSelectedFields) {
    mField(rNotes)->pActive->set_pValue(true);
    mField(rNotes)->pShowLabel->set_pValue(true);
    mSelect({rNotes});
    // The label edit needs one selected field that is active and shows its label. Without it the
    // handler below would have nothing to work on.
    ASSERT_TRUE(editor->qFieldLabelEdit()->Visible());
    editor->qFieldLabelEdit()->set_Text("Notes\\t");
    editor->qFieldLabelEditChange(nullptr);
    // The backslash and the t are stored as typed. They are not turned into a tab at this point.
    EXPECT_EQ(mField(rNotes)->pLabelString->pValue(), "Notes\\t");

    // The field has no font of its own yet, so the dialog must open with these report values.
    report->pReportFontName->set_pValue("Serif");
    report->pReportFontSize->set_pValue(11);
    TRadioGroup* group = editor->mFontGroup(TEditor::ffValue);
    // Entry 1 means a custom font. Its handler sets the flag and brings up the action that opens
    // the font dialog.
    group->set_ItemIndex(1);
    editor->qFieldFontsRadioGroupClick(group);
    EXPECT_TRUE(mField(rNotes)->pValueFontAttributesIsCustom->pValue());
    EXPECT_TRUE(editor->qEditFieldValueFontAction()->Visible());
    TScriptedDialogService dialogs;
    QFont chosen("Sans", 15);
    chosen.setItalic(true);
    // The answer must be queued before the action runs, since the dialog is asked for during
    // Execute.
    dialogs.mFonts.push_back({chosen, QColor(Qt::red)});
    editor->qEditFieldValueFontAction()->Execute();
    ASSERT_EQ(dialogs.mFontsAsked.size(), 1u);
    EXPECT_EQ(dialogs.mFontsAsked[0].first.family(), "Serif") << "defaults stand for the markers";
    EXPECT_EQ(mField(rNotes)->pValueFontName->pValue(), "Sans");
    EXPECT_EQ(mField(rNotes)->pValueSize->pValue(), 15);
    EXPECT_EQ(mField(rNotes)->pValueColor->pValue(), clRed);
    // Only italic was chosen, so the marker for default styles must be replaced, not added to.
    EXPECT_EQ(mField(rNotes)->pValueFontStyles->pValue(), TQOFontStyles::TSetOf{TQOFontStyles::ofsItalic});
    EXPECT_EQ(editor->mFontExampleLabel(TEditor::ffValue)->Caption(), "Sans  15");

    // Several fields differing in the custom flag: no choice shown.
    mField(rSummary)->pActive->set_pValue(true);
    mSelect({rNotes, rSummary});
    // rNotes is custom by now and rSummary still has its initial flag, so neither entry is right
    // for both.
    EXPECT_EQ(editor->mFontGroup(TEditor::ffValue)->ItemIndex(), -1);
}

} // namespace
} // namespace quill::testing
