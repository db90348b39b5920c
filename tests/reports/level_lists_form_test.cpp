/*
 * Drives the form that edits the level lists of a report, in one of five kinds: prefixes, colours,
 * styles, sizes and font names. A test opens the form on one kind, picks a set in the upper list
 * box and a level in the lower one, then edits through mouse, keys or actions. It compares three
 * things that must stay in step: the report's lists, the entries shown and the selected indexes.
 * Dialog answers are scripted ahead of the action that asks. Transactions are counted where
 * opening or selecting must write nothing.
 */
#include "reports/ui/level_lists_form.h"

#include "platform/vcl/containers.h"
#include "platform/vcl/dialog_controls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/list_box.h"
#include "platform/vcl/std_controls.h"
#include "reports/report_display_list.h"
#include "tests/reports/report_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QRadioButton>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace quill::testing {
namespace {

using namespace vcl;
using TListsForm = TqQOReportEditListsForm;

// Owns the report, the scripted dialogs and at most one open form. The form works on the report's
// own lists, not on copies, so a test can read an edit straight from the report.
class LevelListsFormTest : public ReportFixture {
protected:
    std::unique_ptr<TQOReport> report;
    TScriptedDialogService dialogs;
    std::unique_ptr<TListsForm> editor;

    void SetUp() override {
        ReportFixture::SetUp();
        report = std::make_unique<TQOReport>();
        TQORReportDisplayListCore::mBuildTheLevelListsAsNecessary(report.get());
        // Building the default lists writes to the report. Taking those transactions here lets a
        // test expect none after merely opening the form.
        window.mTake();
    }
    void TearDown() override {
        // The form points into the report's lists, so it must go before the report.
        editor.reset();
        report.reset();
        ReportFixture::TearDown();
    }
    // Replaces the form opened before, which makes a reference from an earlier call invalid. The
    // lists and the item index are set before the edit mode, so everything is in place when the
    // kind is chosen. An index of -1 opens with no set selected.
    TListsForm& mOpen(int yKind, int yItemIndex = -1) {
        editor = std::make_unique<TListsForm>();
        editor->pPrefixList = report->pLevelPrefixList();
        editor->pColorList = report->pLevelColorList();
        editor->pStyleList = report->pLevelStylesList();
        editor->pSizesList = report->pLevelPercentSizeList();
        editor->pNamesList = report->pLevelFontNameList();
        editor->set_pItemIndex(yItemIndex);
        editor->set_pMasterListEditMode(yKind);
        return *editor;
    }
    // The user clicks an entry of a list box, at its rectangle.
    static void mPick(TListsForm& e, TListBox* yBox, int yIndex) {
        // Mouse events and entry rectangles need a form that is laid out on screen, so a hidden
        // one is shown first.
        if (!e.Showing()) e.Show();
        QListWidget* list = yBox->List();
        // Entry rectangles are relative to the visible area. Without scrolling, a click on an
        // entry further down would miss the list.
        list->scrollToItem(list->item(yIndex));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, yBox->ItemRect(yIndex).center());
    }
    // The user clicks a radio button or check box.
    static void mClick(QAbstractButton* yButton) {
        // Clicks 8 pixels from the left edge, on the mark itself. The middle of a wide button can
        // lie past its text, where Qt does not count the click.
        QTest::mouseClick(yButton, Qt::LeftButton, {}, QPoint(8, yButton->height() / 2));
    }
    static void mChoose(TRadioGroup* yGroup, int yIndex) { mClick(yGroup->Buttons(yIndex)->Button()); }
    // The user steps a drop-down list to an entry with the keys.
    static void mChoose(TComboBox* yBox, int yIndex) {
        // Home gives a known start, then each Down moves one entry, so index 2 passes through 0
        // and 1. The form sees those steps as well, and the last one counts.
        QTest::keyClick(yBox->Editor(), Qt::Key_Home);
        for (int i = 0; i < yIndex; ++i) QTest::keyClick(yBox->Editor(), Qt::Key_Down);
    }
    static QStringList mEntries(TListBox* yBox) {
        QStringList entries;
        for (int i = 0; i < yBox->Items().Count(); ++i) entries << yBox->Items().Strings(i);
        return entries;
    }
    // The point is relative to the list's visible area, as the drag handlers expect it.
    static QPoint mCentre(TListBox* yBox, int yIndex) { return yBox->ItemRect(yIndex).center(); }
};

// A click (or a double click) on the empty space under the levels keeps the level chosen
// and its editing panel.
TEST_F(LevelListsFormTest, AClickUnderTheEntriesKeepsTheSelection) {
    TListsForm& e = mOpen(TListsForm::kStyle);
    e.Show();
    mPick(e, e.qMasterListBox(), 1);
    mPick(e, e.qLevelsListBox(), 0);
    ASSERT_TRUE(e.mEditingPanel(TListsForm::kStyle)->Showing());
    QWidget* viewport = e.qLevelsListBox()->List()->viewport();
    // Three pixels above the lower edge, as far from the entries as the list allows.
    const QPoint under(viewport->width() / 2, viewport->height() - 3);
    // Guards the premise: if the levels filled the box, the click would land on an entry and prove
    // nothing.
    ASSERT_EQ(e.qLevelsListBox()->ItemAtPos(under), -1) << "the list has empty space under its entries";
    QTest::mouseClick(viewport, Qt::LeftButton, {}, under);
    // A double click is tried too, since it reaches the list as a different event.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, under);
    EXPECT_EQ(e.pSelectedIndex(), 1);
    EXPECT_EQ(e.pSelectedElementIndex(), 0);
    EXPECT_EQ(e.qLevelsListBox()->ItemIndex(), 0);
    EXPECT_TRUE(e.mEditingPanel(TListsForm::kStyle)->Showing());
}

// Compares the two ways of opening: index 2 selects that set and shows the lower half, while 99
// selects nothing and hides both the lower half and the delete action.
TEST_F(LevelListsFormTest, KindSetsTheTextsAndPreselects) {
    TListsForm& e = mOpen(TListsForm::kColor, 2);
    EXPECT_EQ(e.Caption(), "Quillmar Reports:  Edit Font Color Level Set List");
    EXPECT_EQ(e.qListsOfLevelsLabel()->Caption(), "Master List of Font Color Level Sets");
    EXPECT_EQ(e.qAddNewMasterSetAction()->Caption(), "Add a new set of Font Color levels");
    EXPECT_EQ(e.qAddOnePrefixButton()->Caption(), "Add a new Font Color level");
    // One entry for each set, so an index in the box is also an index in the report's list.
    EXPECT_EQ(e.qMasterListBox()->Items().Count(), report->pLevelColorList->Count());
    EXPECT_EQ(e.qMasterListBox()->ItemIndex(), 2);
    EXPECT_EQ(e.pSelectedIndex(), 2);
    EXPECT_TRUE(e.qSelectedSetPanel()->Visible());
    EXPECT_EQ(e.qSetNameEdit()->Text(), report->pLevelColorList->GetpItem(2)->pName->pValue());
    EXPECT_TRUE(e.qDeleteMasterSetAction()->Visible());

    TListsForm& p = mOpen(TListsForm::kPrefix, 99); // out of range: none
    EXPECT_EQ(p.Caption(), "Quillmar Reports:  Edit Bullet and Number Level Set List");
    EXPECT_EQ(p.pSelectedIndex(), -1);
    EXPECT_EQ(p.qMasterListBox()->ItemIndex(), -1);
    EXPECT_FALSE(p.qSelectedSetPanel()->Visible());
    EXPECT_FALSE(p.qDeleteMasterSetAction()->Visible());
    // Covers both forms opened above, since nothing was taken in between.
    EXPECT_TRUE(window.mTake().empty()) << "opening writes nothing";
}

TEST_F(LevelListsFormTest, AClickSelectsASetAndALevelAndKeysStillDo) {
    TListsForm& e = mOpen(TListsForm::kStyle);
    e.Show();
    // The test picks set 2 below, so three sets are needed.
    ASSERT_GE(report->pLevelStylesList->Count(), 3);
    mPick(e, e.qMasterListBox(), 1);
    EXPECT_EQ(e.qMasterListBox()->ItemIndex(), 1);
    EXPECT_EQ(e.pSelectedIndex(), 1);
    EXPECT_TRUE(e.qSelectedSetPanel()->Showing());
    EXPECT_EQ(e.qSetNameEdit()->Text(), report->pLevelStylesList->GetpItem(1)->pName->pValue());
    // A second set keeps the lower half, showing that set.
    mPick(e, e.qMasterListBox(), 2);
    EXPECT_EQ(e.pSelectedIndex(), 2);
    EXPECT_TRUE(e.qSelectedSetPanel()->Showing());
    EXPECT_EQ(e.qSetNameEdit()->Text(), report->pLevelStylesList->GetpItem(2)->pName->pValue());
    ASSERT_GE(e.qLevelsListBox()->Items().Count(), 2);
    mPick(e, e.qLevelsListBox(), 1);
    EXPECT_EQ(e.pSelectedElementIndex(), 1);
    EXPECT_TRUE(e.mEditingPanel(TListsForm::kStyle)->Showing());
    // The arrow key moves from level 1 to level 0 and must select as a click does.
    QTest::keyClick(e.qLevelsListBox()->List(), Qt::Key_Up);
    EXPECT_EQ(e.pSelectedElementIndex(), 0);
    QTest::keyClick(e.qMasterListBox()->List(), Qt::Key_Up);
    EXPECT_EQ(e.pSelectedIndex(), 1);
    // Choosing another set drops the level, because its index belonged to the set before.
    EXPECT_EQ(e.pSelectedElementIndex(), -1);
    EXPECT_TRUE(window.mTake().empty()) << "selecting writes nothing";
}

// Runs the same steps for each kind, since the kinds share one form but differ in their lists,
// names and first entry.
TEST_F(LevelListsFormTest, ANewSetOfEachKindHasItsNameAndOneLevel) {
    const struct {
        int fKind;
        const char* fName;
        const char* fEntry;
    } cases[] = {{TListsForm::kPrefix, "<New Prefix Set> ...", "1."},
                 {TListsForm::kColor, "<New Color Set> ...", "default"},
                 {TListsForm::kStyle, "<New Styles Set> ...", "default"},
                 {TListsForm::kSize, "<New Sizes Set> ...", "100 % (default)"},
                 {TListsForm::kFontName, "<New Font Names Set> ...", "default"}};
    for (const auto& c : cases) {
        TListsForm& e = mOpen(c.fKind);
        TEC_BaseWithList* list = e.mKindList();
        // The new set goes to the end, so the old count is its index.
        const int before = list->Count();
        e.qAddNewMasterSetAction()->Execute();
        ASSERT_EQ(list->Count(), before + 1) << c.fName;
        // A set is itself a list, of levels. The common base class lets one loop handle every
        // kind.
        auto* set = static_cast<TEC_BaseWithList*>(list->mObjectAtPosition(before));
        EXPECT_EQ(set->Count(), 1) << c.fName;
        EXPECT_EQ(e.qMasterListBox()->Items().Strings(before), c.fName);
        EXPECT_EQ(e.qMasterListBox()->ItemIndex(), before);
        // The new set is selected at once, ready to be edited.
        EXPECT_EQ(e.pSelectedIndex(), before);
        EXPECT_EQ(mEntries(e.qLevelsListBox()), QStringList{c.fEntry}) << c.fName;
    }
    // The last case added a font name set, so it is the last one in the report.
    auto* fonts = report->pLevelFontNameList->GetpItem(report->pLevelFontNameList->Count() - 1);
    EXPECT_EQ(fonts->pName->pValue(), "<New Font Names Set> ...");
    // The level is not marked as default but has no name yet. The entry still reads "default", as
    // the table above expects.
    EXPECT_FALSE(fonts->GetpItem(0)->pUseDefault->pValue());
    EXPECT_TRUE(fonts->GetpItem(0)->pTheFontName->pValue().isEmpty());
}

// The text given to a new level can differ from the one built when its set is listed again. A
// colour reads "default color" at first and "default" later, and a font goes from "default" to
// "Times New Roman". The other kinds read the same both times.
TEST_F(LevelListsFormTest, NewLevelsReadAsAddedAndAsShownAgain) {
    const struct {
        int fKind;
        const char* fAdded;
        const char* fShownAgain;
    } cases[] = {{TListsForm::kPrefix, "1.", "1."},
                 {TListsForm::kColor, "default color", "default"},
                 {TListsForm::kStyle, "normal", "normal"},
                 {TListsForm::kSize, "100 % (default)", "100 % (default)"},
                 {TListsForm::kFontName, "default", "Times New Roman"}};
    for (const auto& c : cases) {
        TListsForm& e = mOpen(c.fKind, 0);
        const int count = e.qLevelsListBox()->Items().Count();
        e.qAddNewPrefixLevelAction()->Execute();
        ASSERT_EQ(e.qLevelsListBox()->Items().Count(), count + 1);
        EXPECT_EQ(e.qLevelsListBox()->Items().Strings(count), c.fAdded);
        // The new level stands at the old count and is selected, which brings up its editing
        // panel.
        EXPECT_EQ(e.pSelectedElementIndex(), count);
        EXPECT_TRUE(e.mEditingPanel(c.fKind)->Visible());
        auto* set = static_cast<TEC_BaseWithList*>(e.mKindList()->mObjectAtPosition(0));
        EXPECT_EQ(set->Count(), count + 1);
        // Going to another set and back fills the level list again from the report. This needs at
        // least two sets of each kind.
        mPick(e, e.qMasterListBox(), 1);
        mPick(e, e.qMasterListBox(), 0);
        EXPECT_EQ(e.qLevelsListBox()->Items().Strings(count), c.fShownAgain) << c.fAdded;
    }
    // The loop added one level to set 0, so the last level there is the new one.
    auto* style = report->pLevelStylesList->GetpItem(0)->GetpItem(report->pLevelStylesList->GetpItem(0)->Count() - 1);
    EXPECT_FALSE(style->pUseDefault->pValue()) << "a new style level is custom with no style";
}

TEST_F(LevelListsFormTest, DeletingAsksAndKeepsTheLastSetAndLevel) {
    TListsForm& e = mOpen(TListsForm::kSize, 0);
    const int sets = report->pLevelPercentSizeList->Count();
    // The answer must be in place before Execute, which asks during the call.
    dialogs.mAnswers = {IDNO};
    e.qDeleteMasterSetAction()->Execute();
    EXPECT_EQ(report->pLevelPercentSizeList->Count(), sets) << "No leaves everything";
    ASSERT_EQ(dialogs.mAsked.size(), 1u);
    EXPECT_EQ(dialogs.mAsked[0].Text, "Are you sure?");
    EXPECT_EQ(dialogs.mAsked[0].Caption, "Confirm");
    // The second button is the default, so pressing Enter in the box means No and deletes nothing.
    EXPECT_EQ(dialogs.mAsked[0].Flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);

    // Deleting the first set leaves none selected and hides the lower half.
    auto* second = report->pLevelPercentSizeList->GetpItem(1);
    dialogs.mAnswers = {IDYES};
    e.qDeleteMasterSetAction()->Execute();
    EXPECT_EQ(report->pLevelPercentSizeList->Count(), sets - 1);
    // The object that was second is now first, so the right set was removed and the others moved
    // up.
    EXPECT_EQ(report->pLevelPercentSizeList->GetpItem(0), second);
    EXPECT_EQ(e.pSelectedIndex(), -1);
    EXPECT_FALSE(e.qSelectedSetPanel()->Visible());

    // Down to one set: the delete-set action hides and the handler refuses.
    for (int n = 0; n < 50 && report->pLevelPercentSizeList->Count() > 1; ++n) { // bounded: a lost click ends it
        // Index 1 goes each time, so set 0 is the one left at the end.
        mPick(e, e.qMasterListBox(), 1);
        dialogs.mAnswers = {IDYES};
        e.qDeleteMasterSetAction()->Execute();
    }
    mPick(e, e.qMasterListBox(), 0);
    EXPECT_FALSE(e.qDeleteMasterSetAction()->Visible());
    dialogs.mAnswers = {IDYES};
    // Calls the handler past the hidden action. The answer is Yes, so the set can only survive
    // because the handler itself refuses.
    e.qDeleteMasterSetActionExecute(nullptr);
    EXPECT_EQ(report->pLevelPercentSizeList->Count(), 1);
    EXPECT_EQ(e.qMasterListBox()->Items().Count(), 1);

    // Levels: the one before is selected; the last cannot go.
    auto* set = report->pLevelPercentSizeList->GetpItem(0);
    while (set->Count() < 2) e.qAddNewPrefixLevelAction()->Execute();
    // Deleting level 1 must select level 0, the one before it.
    mPick(e, e.qLevelsListBox(), 1);
    dialogs.mAnswers = {IDYES};
    e.qDeleteSelectedElementAction()->Execute();
    EXPECT_EQ(e.pSelectedElementIndex(), 0);
    for (int n = 0; n < 50 && set->Count() > 1; ++n) {
        // Level 0 is picked and deleted until one level is left. The count of 50 ends the loop if
        // a click is lost.
        mPick(e, e.qLevelsListBox(), 0);
        dialogs.mAnswers = {IDYES};
        e.qDeleteSelectedElementActionExecute(nullptr);
    }
    mPick(e, e.qLevelsListBox(), 0);
    // For the last level the action is disabled, whereas for the last set it is hidden.
    EXPECT_FALSE(e.qDeleteSelectedElementAction()->Enabled());
    dialogs.mAnswers = {IDYES};
    // As with the sets, the direct call and the Yes show that the handler refuses on its own.
    e.qDeleteSelectedElementActionExecute(nullptr);
    EXPECT_EQ(set->Count(), 1);
    EXPECT_EQ(e.qLevelsListBox()->Items().Count(), 1);
}

// The stored 30 percent is outside the bar's range. Showing it moves the bar to its limit, and
// that move must not be taken for an edit.
TEST_F(LevelListsFormTest, SelectingALevelWritesNothingAndShowsStoredValues) {
    auto* set = report->pLevelPercentSizeList->GetpItem(0);
    auto* level = set->GetpItem(0);
    // While the default flag is set, the entry reads "100 % (default)" whatever number is stored,
    // so the flag is cleared first.
    level->pUseDefault->set_pValue(false);
    level->pPercentSize->set_pValue(30);
    // Drops the two writes above, so the empty take below is about opening and selecting only.
    window.mTake();
    TListsForm& e = mOpen(TListsForm::kSize, 0);
    EXPECT_EQ(e.qLevelsListBox()->Items().Strings(0), "30 %");
    mPick(e, e.qLevelsListBox(), 0);
    EXPECT_EQ(level->pPercentSize->pValue(), 30) << "the bar's limit is not written back";
    EXPECT_TRUE(window.mTake().empty());
    EXPECT_EQ(e.qSizeLabel()->Caption(), "30 %");
    EXPECT_TRUE(e.qSizeElementTrackBar()->Visible());
    // In this group 0 stands for default and 1 for custom.
    EXPECT_EQ(e.mChoiceGroup(TListsForm::kSize)->ItemIndex(), 1);
    // Moving the bar writes the level.
    QTest::keyClick(e.qSizeElementTrackBar()->Slider(), Qt::Key_End);
    EXPECT_EQ(level->pPercentSize->pValue(), 400);
    EXPECT_EQ(e.qLevelsListBox()->Items().Strings(0), "400 %");
    EXPECT_EQ(e.qSizeLabel()->Caption(), "400 %");
    // Default again: the custom controls hide.
    mChoose(e.mChoiceGroup(TListsForm::kSize), 0);
    EXPECT_TRUE(level->pUseDefault->pValue());
    EXPECT_FALSE(e.qSizeElementTrackBar()->Visible());
    EXPECT_EQ(e.qLevelsListBox()->Items().Strings(0), "100 % (default)");
}

TEST_F(LevelListsFormTest, EditingStylesPrefixesAndFontNames) {
    TListsForm& s = mOpen(TListsForm::kStyle, 0);
    mPick(s, s.qLevelsListBox(), 0);
    // Custom must be chosen first, because the controls for a custom value are hidden while the
    // default applies.
    mChoose(s.mChoiceGroup(TListsForm::kStyle), 1);
    // Each click turns a box over. Boxes 0 and 3 are bold and strikeout, and the exact set below
    // also requires the other boxes to be clear.
    for (int style : {0, 3}) mClick(static_cast<QAbstractButton*>(s.mStyleCheckBox(style)->Widget()));
    auto* styles = report->pLevelStylesList->GetpItem(0)->GetpItem(0);
    EXPECT_EQ(styles->pFontStyles->pValue(), (TQOFontStyles::TSetOf{TQOFontStyles::ofsBold, TQOFontStyles::ofsStrikeOut}));
    EXPECT_EQ(s.qLevelsListBox()->Items().Strings(0), "bold strikeout");

    TListsForm& p = mOpen(TListsForm::kPrefix, 0);
    mPick(p, p.qLevelsListBox(), 0);
    // The enum value is used as the position in the drop-down list, so both must keep the same
    // order. The same goes for the decoration below.
    mChoose(p.qPrefixSelectionComboBox(), int(TQORePrefixes::TEnum::SmallLetters));
    mChoose(p.qPrefixDecorComboBox(), psParentheses);
    // The first level is shown with its first symbol, "a", inside the chosen parentheses.
    EXPECT_EQ(p.qLevelsListBox()->Items().Strings(0), "(a)");

    // An uninstalled font name selects nothing and stays as stored.
    auto* name = report->pLevelFontNameList->GetpItem(0)->GetpItem(0);
    name->pUseDefault->set_pValue(false);
    name->pTheFontName->set_pValue("No Such Font 123");
    TListsForm& f = mOpen(TListsForm::kFontName, 0);
    mPick(f, f.qLevelsListBox(), 0);
    // No entry matches the stored name. The label still shows it, and filling the box must not
    // replace it with a font that is installed.
    EXPECT_EQ(f.qMasterFontListComboBox()->ItemIndex(), -1);
    EXPECT_EQ(f.qFontExampleLabel()->Caption(), "No Such Font 123");
    EXPECT_EQ(name->pTheFontName->pValue(), "No Such Font 123");
}

TEST_F(LevelListsFormTest, ColourLevelsReadTheirNamesAndTheDialogSetsThem) {
    auto* set = report->pLevelColorList->GetpItem(0);
    while (set->Count() < 3) set->mAddItem();
    // One colour for each way of naming: a VCL name, a web colour name, and one with neither,
    // which is shown as hex digits.
    const TColor colours[] = {clRed, RGBColor(0xF0, 0xF8, 0xFF), RGBColor(0x40, 0x80, 0x80)};
    for (int i = 0; i < 3; ++i) {
        // The stored colour only shows in the entry once the level stops using the default.
        set->GetpItem(i)->pUseDefault->set_pValue(false);
        set->GetpItem(i)->pTheColor->set_pValue(colours[i]);
    }
    TListsForm& e = mOpen(TListsForm::kColor, 0);
    // Compares the first three entries, since the set may hold more.
    EXPECT_EQ(mEntries(e.qLevelsListBox()).mid(0, 3),
              (QStringList{"custom: Red", "custom: aliceblue", "custom: #408080"}));
    mPick(e, e.qLevelsListBox(), 0);
    EXPECT_TRUE(e.qEditColorAction()->Visible());
    dialogs.mColors = {QColor(0, 0, 128)};
    e.qEditColorAction()->Execute();
    // The dialog's blue of 128 is the value of clNavy, so the level stores it and the entry takes
    // that name.
    EXPECT_EQ(set->GetpItem(0)->pTheColor->pValue(), clNavy);
    EXPECT_EQ(e.qLevelsListBox()->Items().Strings(0), "custom: Navy");
}

// Calls the drag handlers directly with points inside the boxes. The entry being dragged is the
// one picked before, so each drop depends on the selection.
TEST_F(LevelListsFormTest, ADragMovesTheModelAndTheEntriesInStep) {
    TListsForm& e = mOpen(TListsForm::kPrefix, 1);
    e.Show();
    auto* set = report->pLevelPrefixList->GetpItem(1);
    // Keeps the objects themselves, so the checks follow the levels and not their texts, which may
    // be alike.
    std::vector<TEC_Base*> before;
    for (int i = 0; i < set->Count(); ++i) before.push_back(set->GetpItem(i));
    const QStringList entries = mEntries(e.qLevelsListBox());
    TListBox* box = e.qLevelsListBox();
    mPick(e, box, 0);
    // Onto itself, or below the entries: nothing.
    QPoint at = mCentre(box, 0);
    // Starts as true, so the false below must come from the handler.
    bool accept = true;
    e.qLevelsListBoxDragOver(box, box, at.x(), at.y(), dsDragMove, accept);
    EXPECT_FALSE(accept);
    e.qLevelsListBoxDragDrop(box, box, at.x(), at.y());
    // A point 500 pixels under the box hits no entry, so the drop has no target.
    e.qLevelsListBoxDragDrop(box, box, 2, box->Height() + 500);
    EXPECT_EQ(set->GetpItem(0), before[0]);
    // Onto entry 2.
    at = mCentre(box, 2);
    e.qLevelsListBoxDragOver(box, box, at.x(), at.y(), dsDragMove, accept);
    // The flag is still false from the first drag, so the handler must set it to true.
    EXPECT_TRUE(accept);
    e.qLevelsListBoxDragDrop(box, box, at.x(), at.y());
    // The dragged level takes the target's place and those between move up one: 0, 1, 2 becomes 1,
    // 2, 0. The set needs at least three levels for this.
    EXPECT_EQ(set->GetpItem(2), before[0]);
    EXPECT_EQ(set->GetpItem(0), before[1]);
    // Each entry carries a pointer to its level. If only the texts moved, a later edit would reach
    // the wrong level.
    for (int i = 0; i < set->Count(); ++i) EXPECT_EQ(box->Items().Objects(i), set->GetpItem(i)) << i;
    EXPECT_EQ(box->Items().Strings(2), entries[0]);
    // The selection goes along with the dragged level, so the editing panel stays with the same
    // object.
    EXPECT_EQ(e.pSelectedElementIndex(), 2);
    EXPECT_EQ(box->ItemIndex(), 2);
    // Sets move the same way.
    TListBox* sets = e.qMasterListBox();
    auto* first = report->pLevelPrefixList->GetpItem(0);
    mPick(e, sets, 0);
    at = mCentre(sets, 1);
    // The same handler serves both boxes and tells them apart by the box passed in.
    e.qLevelsListBoxDragDrop(sets, sets, at.x(), at.y());
    EXPECT_EQ(report->pLevelPrefixList->GetpItem(1), first);
    EXPECT_EQ(sets->Items().Objects(1), first);
    EXPECT_EQ(e.pSelectedIndex(), 1);
    // Another list is no source.
    e.qLevelsListBoxDragOver(box, sets, at.x(), at.y(), dsDragMove, accept);
    // The flag was true after the accepted drag, so the refusal is written by this call.
    EXPECT_FALSE(accept);
}

TEST_F(LevelListsFormTest, RenamingKeepsTheTextVerbatimAndSizesMeasureTheirHeight) {
    TListsForm& e = mOpen(TListsForm::kSize, 0);
    // The text holds a backslash, a t and a space at the end. It must reach the name and the entry
    // without being trimmed or turned into a tab.
    e.qSetNameEdit()->set_Text("a\\tb ");
    e.qSetNameEditChange(nullptr);
    EXPECT_EQ(report->pLevelPercentSizeList->GetpItem(0)->pName->pValue(), "a\\tb ");
    EXPECT_EQ(e.qMasterListBox()->Items().Strings(0), "a\\tb ");
    e.qSetNameEdit()->set_Text("");
    e.qSetNameEditChange(nullptr);
    // An empty name is accepted as it is and gets no substitute text.
    EXPECT_EQ(report->pLevelPercentSizeList->GetpItem(0)->pName->pValue(), "");

    auto* level = report->pLevelPercentSizeList->GetpItem(0)->GetpItem(0);
    level->pUseDefault->set_pValue(false);
    level->pPercentSize->set_pValue(100);
    // The 17 is only a start value that the handler must overwrite.
    int height = 17;
    e.qLevelsListBoxMeasureItem(e.qLevelsListBox(), 0, height);
    // The sum gives 12.8, which is rounded to 13. It follows the level's current percentage, which
    // was set after the form was opened.
    EXPECT_EQ(height, 13) << "8 points x 100 % x 160 / 10000";
}

} // namespace
} // namespace quill::testing
