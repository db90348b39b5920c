// Node editing by keyboard in the shown main window: the field keys, Tab in the tree, the
// node commands from a field, Esc between tree and fields, the active flag and its locks,
// the time stamps, the date reset and the items added to the tree's popup menu.

#include "tests/mainwindow/main_window_fixture.h"

#include "framework/objects/manager.h"
#include "framework/ui/display_links.h"
#include "mainwindow/node_editing_texts.h"
#include "platform/rtf/rtf.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include <functional>

namespace quill::testing {
namespace {

// 15 December 2026, 9:05:30 in the morning, and the same day's 8:00.
TDateTime DayAt(int yHour, int yMinute, int ySecond = 0) {
    // The day is fixed and the seconds default to 0, so DayAt(8, 0) is 8:00:00 and falls on the
    // same date as the frozen time. That is why the expected texts can say "today".
    return QDateTimeToDateTime(QDateTime(QDate(2026, 12, 15), QTime(yHour, yMinute, ySecond)));
}
TDateTime FrozenEditNow() { return DayAt(9, 5, 30); }

// The tests share one open outline: SetUp opens it, shows it and unfolds its tree, and the helpers
// reach it through tab and tree. The expected shapes rely on a top key whose two children are
// titled "first" and "second". The tests drive the form with key events and then check the tree,
// the fields and the model behind them.
class NodeEditingTest : public MainWindowFixture {
protected:
    // The base class must be set up first, because the form and mOpen are used right after it. A
    // failed ASSERT here makes GoogleTest skip the test body, so no test runs with tree still
    // null.
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The default locale is shared by the whole process. Setting it to C keeps text formatted
        // through a default QLocale the same on every machine, and TearDown puts the system locale
        // back.
        QLocale::setDefault(QLocale::c());
        // The form reads its time through this pointer, which makes stamps and "today" texts
        // predictable. The model does not use it when it stamps an edited key.
        form->FpClock = &FrozenEditNow;
        tab = mOpen("a");
        ASSERT_TRUE(mShowActive());
        tree = tab->pTreeView();
        // Unfolding the whole tree makes the top key's children visible, which the tests that walk
        // up and down the visible nodes depend on.
        tree->Items().GetFirstNode()->Expand(true);
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::system());
        MainWindowFixture::TearDown();
    }
    TKTRoot* mRoot() const { return tab->pRoot(); }
    TKTRoot::TKey* mTop() const { return mRoot()->pKey(); }
    // The first tree node stands for the root, its child 0 for the top key, and the top key's
    // children hang below that. These helpers look the nodes up afresh at each call, so they give
    // the node now at that position even after moves and insertions.
    vcl::TTreeNode* mRootNode() const { return tree->Items().GetFirstNode(); }
    vcl::TTreeNode* mTopNode() const { return mRootNode()->Item(0); }
    // The tree node of the top key's child i.
    vcl::TTreeNode* mNode(int i) const { return mTopNode()->Item(i); }
    void mSelect(vcl::TTreeNode* yNode) {
        tree->set_Selected(yNode);
        // Queued events are handled before returning, so a check that follows sees what the
        // selection change set off.
        QApplication::processEvents();
    }
    void mFocus(vcl::TControl* yControl) {
        yControl->SetFocus();
        QApplication::processEvents();
        // A failed ASSERT in a helper ends just the helper. The calling test carries on, and the
        // control's name in the message tells which focus change failed.
        ASSERT_EQ(QApplication::focusWidget(), yControl->Widget()) << yControl->Name().toStdString();
    }
    // A real key press on whatever has the focus.
    static void mKey(int yKey, Qt::KeyboardModifiers yMods = Qt::NoModifier) {
        // The target is looked up at each press. After a key that moves the focus, the next one
        // goes to the new control, as it would for a user.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(yKey), yMods);
        QApplication::processEvents();
    }
    // The titles of the top key's children, children in brackets: "first[child] second".
    QString mShape() const {
        QStringList parts;
        for (int i = 0; i < mTop()->Count(); ++i) {
            TKTRoot::TKey* key = mTop()->GetpItem(i);
            QString part = key->pTitle->pValue();
            QStringList children;
            for (int c = 0; c < key->Count(); ++c) children << key->GetpItem(c)->pTitle->pValue();
            if (!children.isEmpty()) part += "[" + children.join(' ') + "]";
            parts << part;
        }
        return parts.join(' ');
    }
    // Messages pile up during a test, so this may be an old one unless mAsked was cleared. An
    // empty string means that nothing was asked.
    QString mLastMessage() const { return dialogs->mAsked.empty() ? QString() : dialogs->mAsked.back().Text; }

    TKTreeOneTree* tab = nullptr;
    vcl::TTreeView* tree = nullptr;
};

TEST_F(NodeEditingTest, EnterAddsASiblingOnlyFromTheTitleAndOnlyWithTheOption) {
    struct TCase {
        const char* fField;
        bool fOption;
        int fChildren;
    };
    // The key count carries over from row to row, so the one row that adds a key comes last: the
    // first three must leave 2 children and the fourth makes 3.
    for (const TCase c : {TCase{"qOutlineNodeTitleEdit", false, 2}, TCase{"qOutlineNodeKeyWordsEdit", true, 2},
                          TCase{"qOutlineNodeExternalReferenceEdit", true, 2}, TCase{"qOutlineNodeTitleEdit", true, 3}}) {
        form->set_pEnableTheEnterKeyForAddingSiblings(c.fOption);
        mSelect(mNode(0));
        form->mFocusFieldByName(c.fField);
        mKey(Qt::Key_Return);
        EXPECT_EQ(mTop()->Count(), c.fChildren) << c.fField << c.fOption;
    }
    // The new sibling follows the node and takes the cursor into its title.
    EXPECT_EQ(tree->Selected(), mNode(1));
    EXPECT_EQ(QApplication::focusWidget(), form->qOutlineNodeTitleEdit->Widget());
    // Setting the option through the form's property must also tick the matching action.
    EXPECT_TRUE(mAction("qEnableEnterKeyToAddSiblingAction")->Checked());
}

TEST_F(NodeEditingTest, TabInTheTreeMovesOnlyWithTheOptionAndKeepsTheFocus) {
    struct TCase {
        bool fOption;
        int fNode;
        Qt::KeyboardModifiers fMods;
        const char* fShape;
    };
    // Each row starts from the shape the row before it left. The fourth puts "second" under
    // "first", and the last brings it out again with Shift+Tab, giving "first second".
    for (const TCase c : {TCase{false, 1, Qt::NoModifier, "first second"},
                          TCase{true, 0, Qt::NoModifier, "first second"}, // no previous sibling
                          TCase{true, 0, Qt::ShiftModifier, "first second"}, // no grandparent key
                          TCase{true, 1, Qt::NoModifier, "first[second]"},
                          TCase{true, -1, Qt::ShiftModifier, "first second"}}) {
        form->set_pEnableTabToMoveNodes(c.fOption);
        // A negative index picks the first child of "first", which exists once the fourth row has
        // moved "second" there.
        mSelect(c.fNode < 0 ? mNode(0)->Item(0) : mNode(c.fNode));
        mFocus(tree);
        mKey(Qt::Key_Tab, c.fMods);
        EXPECT_EQ(mShape(), c.fShape) << c.fOption << c.fNode;
        // Tab would normally pass the focus to the next control. The tree must keep it even when
        // the option is off or the move is impossible.
        EXPECT_EQ(QApplication::focusWidget(), tree->Widget());
    }
    EXPECT_TRUE(mAction("qEnableTabToMoveNodesAction")->Checked());
}

TEST_F(NodeEditingTest, CtrlArrowsInAFieldMoveTheNode) {
    mSelect(mNode(1));
    form->mFocusFieldByName("qOutlineNodeTitleEdit");
    mKey(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(mShape(), "second first");
    // This step has no check of its own, but the next one needs it. From "second first" the node
    // would have no previous sibling to move under, so "first[second]" could not come out.
    mKey(Qt::Key_Down, Qt::ControlModifier);
    mKey(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(mShape(), "first[second]");
    mKey(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(mShape(), "first second");
    EXPECT_EQ(QApplication::focusWidget(), form->qOutlineNodeTitleEdit->Widget());
    // The cursor stayed where it was: the keys never reached the edit.
    EXPECT_EQ(form->qOutlineNodeTitleEdit->Text(), "second");
}

TEST_F(NodeEditingTest, UpAndDownInAFieldWalkTheVisibleNodes) {
    mSelect(mRootNode());
    mFocus(form->qRootTitleEdit);
    mKey(Qt::Key_Up); // the first visible node: nothing above
    EXPECT_EQ(tree->Selected(), mRootNode());
    mKey(Qt::Key_Down);
    EXPECT_EQ(tree->Selected(), mTopNode());
    // The selection has left the root, so the test goes on from a field of the node itself. Two
    // presses then lead from the top node over "first" to "second".
    form->mFocusFieldByName("qOutlineNodeKeyWordsEdit");
    mKey(Qt::Key_Down);
    mKey(Qt::Key_Down);
    EXPECT_EQ(tree->Selected(), mNode(1));
    mKey(Qt::Key_Down); // the last one
    EXPECT_EQ(tree->Selected(), mNode(1));
    // Called directly, the helper returns 0 for a key it has used up and the key code itself for
    // one it leaves to the control. Here Up is used and moves the selection, while Return comes
    // back unchanged.
    EXPECT_EQ(form->mOnKeyDownHelper(vcl::VK_UP), 0);
    EXPECT_EQ(tree->Selected(), mNode(0));
    EXPECT_EQ(form->mOnKeyDownHelper(vcl::VK_RETURN), vcl::VK_RETURN);
}

TEST_F(NodeEditingTest, CtrlPageDownExpandsTheBranchFromTheTitleOnly) {
    // Two more levels are added under "first", so that opening the whole branch can be told apart
    // from opening the top node alone.
    mTop()->GetpItem(0)->mAddItem()->pTitle->set_pValue("child");
    mTop()->GetpItem(0)->GetpItem(0)->mAddItem()->pTitle->set_pValue("grandchild");
    // The whole branch is closed, not just its top, so nodes found open later were opened by the
    // key.
    mTopNode()->Collapse(true);
    mSelect(mTopNode());
    form->mFocusFieldByName("qOutlineNodeKeyWordsEdit");
    form->qOutlineNodeKeyWordsEdit->set_Text("words");
    mKey(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_FALSE(mTopNode()->Expanded());
    form->mFocusFieldByName("qOutlineNodeTitleEdit");
    mKey(Qt::Key_PageDown, Qt::ControlModifier);
    // The child lies two levels below the selected top node. Finding it open, with the grandchild
    // visible, shows that the key works down through the branch.
    EXPECT_TRUE(mNode(0)->Item(0)->Expanded());
    EXPECT_TRUE(mNode(0)->Item(0)->Item(0)->IsVisible());
    mKey(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_FALSE(mTopNode()->Expanded());
    // "first" must be closed as well, so Ctrl+PageUp folds the inner nodes and not just the
    // selected one.
    EXPECT_FALSE(mNode(0)->Expanded());
}

TEST_F(NodeEditingTest, NodeKeysActOnlyWhileASingleLineFieldHasTheCursor) {
    struct TCase {
        int fNode;
        const char* fField;
        int fKey;
        Qt::KeyboardModifiers fMods;
        const char* fShape;
    };
    const auto ctrl = Qt::ControlModifier;
    // The rows build on each other. Insert puts an untitled key before "first", which moves
    // "first" to index 1, where Ctrl+D copies it. Ctrl+Return then adds an untitled key after
    // index 2, and Shift+Ctrl+Return gives the untitled key at index 0 a child, shown as "[]".
    // Changing one row shifts the indices of the rows after it.
    for (const TCase c : {TCase{0, "qOutlineNodeNotesRichEdit", Qt::Key_Insert, Qt::NoModifier, "first second"},
                          TCase{0, "qOutlineNodeSummaryMemo", Qt::Key_D, ctrl, "first second"},
                          TCase{0, "qOutlineNodeTitleEdit", Qt::Key_Insert, Qt::NoModifier, " first second"},
                          TCase{1, "qOutlineNodeKeyWordsEdit", Qt::Key_D, ctrl, " first first second"},
                          TCase{2, "qOutlineNodeExternalReferenceEdit", Qt::Key_Return, ctrl, " first first  second"},
                          TCase{0, "qOutlineNodeTitleEdit", Qt::Key_Return, Qt::ShiftModifier | ctrl,
                                "[] first first  second"}}) {
        mSelect(mNode(c.fNode));
        form->mFocusFieldByName(c.fField);
        mKey(c.fKey, c.fMods);
        EXPECT_EQ(mShape(), c.fShape) << c.fField;
    }
    // The last new node is selected and has the cursor in its title.
    EXPECT_EQ(tree->Selected(), mNode(0)->Item(0));
    EXPECT_EQ(QApplication::focusWidget(), form->qOutlineNodeTitleEdit->Widget());
}

TEST_F(NodeEditingTest, EscapeGoesToTheFieldAndBackWithTheSameSelection) {
    mSelect(mNode(0));
    form->mFocusFieldByName("qOutlineNodeSummaryMemo");
    form->qOutlineNodeSummaryMemo->set_Text("one two\r\nthree four");
    // The selection crosses the line break: from offset 4, "two" is 3 characters, the break 2 and
    // "three" 5, which makes 10. Both numbers must survive the trip to the tree and back.
    form->qOutlineNodeSummaryMemo->set_SelStart(4);
    form->qOutlineNodeSummaryMemo->set_SelLength(10);
    mKey(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), tree->Widget());
    mKey(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), form->qOutlineNodeSummaryMemo->Widget());
    EXPECT_EQ(form->qOutlineNodeSummaryMemo->SelStart(), 4);
    EXPECT_EQ(form->qOutlineNodeSummaryMemo->SelLength(), 10);
    // Nothing remembered after a new selection: the root goes to the outline title.
    mKey(Qt::Key_Escape);
    mSelect(mRootNode());
    mKey(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), form->qRootTitleEdit->Widget());
    mKey(Qt::Key_Escape);
    mSelect(mNode(1));
    mKey(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), form->qOutlineNodeTitleEdit->Widget());
    // With the cursor already in the title, running the action directly must leave it there.
    form->qReturnToNodeTitleFieldActionExecute(nullptr);
    EXPECT_EQ(QApplication::focusWidget(), form->qOutlineNodeTitleEdit->Widget());
}

// Ctrl+N from a field of another outline: the new outline's tree takes the keys with its
// top node selected, so F2 reaches that node's title without a click.
TEST_F(NodeEditingTest, ANewOutlineTakesTheKeysOnItsTopNode) {
    mSelect(mNode(0));
    form->mFocusFieldByName("qOutlineNodeNotesRichEdit");
    mKey(Qt::Key_N, Qt::ControlModifier);
    TKTreeOneTree* fresh = form->pTabList()->pActiveTab();
    // If the old outline were still active, the checks below would look at the wrong tree, so the
    // test stops here. The members tab and tree keep pointing to outline "a".
    ASSERT_NE(fresh, tab);
    vcl::TTreeView* freshTree = fresh->pTreeView();
    EXPECT_EQ(QApplication::focusWidget(), freshTree->Widget());
    EXPECT_EQ(freshTree->Selected(), freshTree->Items().GetFirstNode()->Item(0));
    // The form's own idea of the active node must agree with the selection in the new tree, since
    // the node commands start from there.
    EXPECT_EQ(form->pActiveTreeNode(), freshTree->Selected());
    mKey(Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), form->qOutlineNodeTitleEdit->Widget());
    // The old outline's selected node was titled "first", so this text proves that the field now
    // shows the new outline's node.
    EXPECT_EQ(form->qOutlineNodeTitleEdit->Text(), "Top Outline Node");
}

// The title field entered from a command or a key selects its whole text, so typing
// replaces it; a click puts the cursor where it falls.
TEST_F(NodeEditingTest, AFieldEnteredByKeySelectsItsTextAndAClickPlacesTheCursor) {
    vcl::TEdit* title = form->qOutlineNodeTitleEdit;
    struct TCase {
        const char* fHow;
        std::function<void()> fEnter;
        const char* fTyped;
    };
    // With the whole text selected, the typed X replaces "first" and leaves "X". The click lands 2
    // pixels from the left edge, before the first letter, so X goes in front and gives "Xfirst".
    const TCase cases[] = {
        {"F2", [&] { mKey(Qt::Key_F2); }, "X"},
        {"Esc", [&] { mKey(Qt::Key_Escape); }, "X"},
        {"a click", [&] { QTest::mouseClick(title->Widget(), Qt::LeftButton, {}, QPoint(2, title->Height() / 2)); },
         "Xfirst"},
    };
    mSelect(mNode(0));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.fHow);
        // The title is put back for each row because the X typed in the row before has changed it.
        // The focus also returns to the tree, so each way of entering starts from outside the
        // field.
        mTop()->GetpItem(0)->pTitle->set_pValue("first");
        mFocus(tree);
        c.fEnter();
        ASSERT_EQ(QApplication::focusWidget(), title->Widget());
        QTest::keyClicks(title->Editor(), "X");
        EXPECT_EQ(mTop()->GetpItem(0)->pTitle->pValue(), c.fTyped);
    }
}

// Alt, Ctrl or Meta with a letter that no command takes types nothing in the four text fields;
// a character of another keyboard level (AltGr: the group switch, or Ctrl+Alt) still types.
TEST_F(NodeEditingTest, ChordsTypeNothingInTheFieldsAndAltGrCharactersType) {
    struct TCase {
        vcl::TCustomEdit* fField;
        std::function<QString()> fValue;
    };
    TKTRoot::TKey* key = mTop()->GetpItem(0);
    // Each field is paired with the model value it edits. Notes are stored as RTF and are reduced
    // to plain text, so that all four can be compared in the same way.
    const TCase cases[] = {
        {form->qOutlineNodeNotesRichEdit, [&] { return rtf::PlainText(key->pNotes->pValue()); }},
        {form->qOutlineNodeSummaryMemo, [&] { return key->pSummary->pValue(); }},
        {form->qOutlineNodeTitleEdit, [&] { return key->pTitle->pValue(); }},
        {form->qOutlineNodeKeyWordsEdit, [&] { return key->pKeyWords->pValue(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.fField->Name().toStdString());
        mSelect(mNode(0));
        mFocus(c.fField);
        QWidget* widget = c.fField->Widget();
        // The cursor goes behind the existing text, so whatever is typed is appended and the
        // expected value is simply the old one plus the new characters.
        mKey(Qt::Key_End);
        const QString before = c.fValue();
        QTest::keyClicks(widget, "abc");
        using TChord = std::pair<Qt::Key, Qt::KeyboardModifiers>;
        // The chords come between "abc" and "@", so a letter that slipped through would show up at
        // that spot in the final value.
        for (const TChord& chord : {TChord{Qt::Key_Y, Qt::AltModifier}, TChord{Qt::Key_Q, Qt::AltModifier},
                                    TChord{Qt::Key_K, Qt::AltModifier}, TChord{Qt::Key_J, Qt::MetaModifier},
                                    TChord{Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier},
                                    TChord{Qt::Key_Q, Qt::ControlModifier},
                                    TChord{Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier},
                                    TChord{Qt::Key_Y, Qt::ControlModifier | Qt::MetaModifier}})
            QTest::keyClick(widget, chord.first, chord.second);
        // These events carry their text explicitly, as a keyboard layout would deliver it. The
        // modifiers alone must not make the field drop the character.
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_At, QStringLiteral("@"), Qt::GroupSwitchModifier);
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_E, QStringLiteral("\u20ac"),
                            Qt::ControlModifier | Qt::AltModifier);
        QTest::keyClicks(widget, "def");
        mSelect(mNode(1)); // the note's value as a node switch hands it on
        // The value is read through the key pointer taken at the start, so it is still that of
        // "first" although "second" is now selected.
        EXPECT_EQ(c.fValue().toStdString(), (before + QStringLiteral("abc@\u20acdef")).toStdString());
    }
}

TEST_F(NodeEditingTest, TheActiveFlagLocksTheFieldsAndCannotChangeUnderAnInactiveParent) {
    mTop()->GetpItem(0)->mAddItem()->pTitle->set_pValue("child");
    mSelect(mNode(0));
    mFocus(tree);
    // F12 is pressed with the focus in the tree, so the command must work without the cursor being
    // in a field.
    mKey(Qt::Key_F12);
    EXPECT_FALSE(mTop()->GetpItem(0)->pNodeIsActive->pValue());
    for (vcl::TCustomEdit* field : std::initializer_list<vcl::TCustomEdit*>{
             form->qOutlineNodeTitleEdit, form->qOutlineNodeSummaryMemo, form->qOutlineNodeKeyWordsEdit,
             form->qOutlineNodeExternalReferenceEdit, form->qOutlineNodeNotesRichEdit})
        EXPECT_TRUE(field->ReadOnly()) << field->Name().toStdString();
    EXPECT_FALSE(form->qOutlineNodeTitleLabel->Enabled());
    // The check box stays usable on the inactive node itself, otherwise it could not be used to
    // switch the node on again.
    EXPECT_TRUE(form->qNodeActiveCheckBox->Enabled());
    // The child of the inactive node: its own flag is on, but its fields are locked too.
    mSelect(mNode(0)->Item(0));
    EXPECT_TRUE(form->qOutlineNodeTitleEdit->ReadOnly());
    EXPECT_TRUE(form->qOutlineNodeNotesRichEdit->ReadOnly());
    EXPECT_FALSE(form->qOutlineNodeExternalReferenceSpeedButton->Enabled());
    EXPECT_FALSE(form->qNodeActiveCheckBox->Enabled());
    // On the child the key is refused: the flag keeps its value, and an information message names
    // the inactive parent as the reason.
    mKey(Qt::Key_F12);
    EXPECT_TRUE(mTop()->GetpItem(0)->GetpItem(0)->pNodeIsActive->pValue());
    EXPECT_EQ(mLastMessage(), texts::kParentNodeIsInactive);
    EXPECT_EQ(dialogs->mAsked.back().Type, vcl::mtInformation);
    mSelect(mNode(0));
    mKey(Qt::Key_F12);
    EXPECT_TRUE(mTop()->GetpItem(0)->pNodeIsActive->pValue());
    EXPECT_FALSE(form->qOutlineNodeTitleEdit->ReadOnly());
    // The child is open again although its own flag was on all the time. Its lock follows from the
    // parent's state and is not stored in the child.
    mSelect(mNode(0)->Item(0));
    EXPECT_FALSE(form->qOutlineNodeTitleEdit->ReadOnly());
    EXPECT_TRUE(form->qNodeActiveCheckBox->Enabled());
}

TEST_F(NodeEditingTest, TheStatusBarAndTheRootPageShowTheTimes) {
    TKTRoot::TKey* first = mTop()->GetpItem(0);
    // 8:00 lies on the same day as the frozen 9:05:30, so both times are shown as "today at 8:00
    // am".
    first->pCreationDate->set_pValue(DayAt(8, 0));
    mRoot()->pOutlineLastSavedTimestamp->set_pValue(DayAt(8, 0));
    first->pModifiedDate->set_pValue(DayAt(8, 0));
    mSelect(mNode(0));
    EXPECT_EQ(form->qStatusBar->PanelText(0), "created: today at 8:00 am");
    EXPECT_EQ(form->qStatusBar->PanelText(1), "modified: today at 8:00 am");
    first->pTitle->set_pValue("edited"); // the model stamps the key with its own clock
    EXPECT_NE(form->qStatusBar->PanelText(1), "modified: today at 8:00 am");
    // The new stamp comes from the model's clock and cannot be written down beforehand. The
    // expected text is therefore built from the stored value with the same formatter and the
    // frozen time. The node was not selected again, so the panel must follow the model by itself.
    EXPECT_EQ(form->qStatusBar->PanelText(1),
              "modified: " + TVRNManager::mMyDateTimeFormat(first->pModifiedDate->pValue(), FrozenEditNow()));
    mSelect(mRootNode());
    // The root shows its times on its own page, so the panel that held the node's creation time
    // must be emptied.
    EXPECT_EQ(form->qStatusBar->PanelText(0), "");
    EXPECT_EQ(form->qRootModifiedOnValueLabel->Caption(), "today at 8:00 am");
    mRoot()->pOutlineLastSavedTimestamp->set_pValue(FrozenEditNow());
    // The label changes while the root stays selected, and the 30 seconds of the frozen time are
    // not shown.
    EXPECT_EQ(form->qRootModifiedOnValueLabel->Caption(), "today at 9:05 am");
}

TEST_F(NodeEditingTest, TheTimestampGoesIntoAnOpenFieldOnly) {
    struct TCase {
        int fNode; // -1 the root
        const char* fFocus;
        bool fInactive;
        bool fReadOnly;
        const char* fMessage;
    };
    // The frozen time as the command writes it: year first, with two digits for the hour and with
    // seconds.
    const QString stamp = "2026.12.15 09:05:30";
    // The index -2 means the child of an inactive node, whose own flag is on. An empty message
    // marks the rows in which the stamp must go in.
    for (const TCase c : {TCase{0, "tree", false, false, texts::kCursorMustBeInAField},
                          TCase{0, "qOutlineNodeTitleEdit", true, false, texts::kNodeIsNotActive},
                          TCase{0, "qOutlineNodeKeyWordsEdit", false, true, texts::kNodeIsNotActive},
                          TCase{-2, "qOutlineNodeTitleEdit", false, false, texts::kNodeIsNotActive},
                          TCase{0, "qOutlineNodeSummaryMemo", false, false, ""},
                          TCase{-1, "qRootTitleEdit", false, false, ""}}) {
        // Without this, a row that expects no message would find the one from the row before.
        dialogs->mAsked.clear();
        TKTRoot::TKey* first = mTop()->GetpItem(0);
        if (c.fNode == -2 && first->Count() == 0) first->mAddItem();
        // The flag is set anew for each row. Row -2 switches off the parent and leaves the child's
        // own flag alone, so the refusal has to come from the parent.
        first->pNodeIsActive->set_pValue(!c.fInactive && c.fNode != -2);
        vcl::TTreeNode* node = c.fNode == -1 ? mRootNode() : c.fNode == -2 ? mNode(0)->Item(0) : mNode(0);
        // The added child may sit under a closed node, so its branch is opened before it is
        // selected.
        node->MakeVisible();
        mSelect(node);
        if (QLatin1String(c.fFocus) == QLatin1String("tree"))
            mFocus(tree);
        else
            form->mFocusFieldByName(c.fFocus);
        // In the tree row the focused control is not an edit, so the cast gives null and the field
        // checks are skipped.
        auto* field = dynamic_cast<vcl::TCustomEdit*>(vcl::FocusedControl());
        if (field) field->set_SelStart(int(field->Text().size())); // the cursor after the text
        // This locks the field of an active node, so the command must heed the field's own state
        // too. It gives the same message as an inactive node.
        if (field && c.fReadOnly) field->set_ReadOnly(true);
        const QString before = field ? field->Text() : QString();
        mKey(Qt::Key_T, Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_EQ(mLastMessage(), c.fMessage) << c.fFocus;
        if (field) {
            EXPECT_EQ(field->Text(), *c.fMessage ? before : before + stamp) << c.fFocus;
            // The field is shared by all nodes, so the lock set for this row must not reach the
            // next one.
            field->set_ReadOnly(false);
        }
    }
    // The last row stamped the outline title. The text must have reached the model and not just
    // the field.
    EXPECT_TRUE(mRoot()->pRootTitle->pValue().endsWith(stamp));
    // With no active outline the action has nothing to write to, and it must answer with a message
    // of its own.
    form->pTabList()->set_pActiveTab(nullptr);
    form->qInsertDateTimeStampActionExecute(nullptr);
    EXPECT_EQ(mLastMessage(), texts::kNoOutlineSelected);
}

TEST_F(NodeEditingTest, ResettingTheDatesGivesEveryNodeTheSameTime) {
    // This adds a child and a grandchild under "second", so the reset has to go deeper than the
    // keys the outline starts with.
    mTop()->GetpItem(1)->mAddItem()->mAddItem();
    form->qResetDatesActionExecute(nullptr);
    EXPECT_EQ(mRoot()->pOutlineCreationTimeStamp->pValue(), FrozenEditNow());
    EXPECT_EQ(mRoot()->pOutlineLastSavedTimestamp->pValue(), FrozenEditNow());
    int keys = 0;
    // The keys still to be visited wait in a list, which covers the tree at any depth without
    // recursion.
    std::vector<TKTRoot::TKey*> pending{mTop()};
    while (!pending.empty()) {
        TKTRoot::TKey* key = pending.back();
        pending.pop_back();
        ++keys;
        EXPECT_EQ(key->pCreationDate->pValue(), FrozenEditNow());
        EXPECT_EQ(key->pModifiedDate->pValue(), FrozenEditNow());
        for (int i = 0; i < key->Count(); ++i) pending.push_back(key->GetpItem(i));
    }
    // The top key, its two children and the two added keys make 5. The count shows that the walk
    // reached them all, so no date went unchecked.
    EXPECT_EQ(keys, 5);
}

TEST_F(NodeEditingTest, ThePopupMenuGetsEachAddedItemOnce) {
    // The selected child has an inactive parent, which is why the items for the active flag and
    // the summary format are expected to be disabled.
    mTop()->GetpItem(0)->pNodeIsActive->set_pValue(false);
    mTop()->GetpItem(0)->mAddItem();
    mSelect(mNode(0)->Item(0));
    vcl::TPopupMenu* menu = tree->PopupMenu();
    // The added items are put in when the menu opens, so opening it three times would show any
    // item that is added again.
    for (int i = 0; i < 3; ++i) vcl::Fire(menu->OnPopup(), menu);
    struct TCase {
        const char* fCaption;
        QKeySequence fKey;
        bool fEnabled;
    };
    for (const TCase& c : {TCase{texts::kToggleTreeAndFieldsCaption, QKeySequence(Qt::Key_Escape), true},
                          TCase{texts::kToggleActiveCaption, QKeySequence(Qt::Key_F12), false},
                          TCase{texts::kSummaryFormatItemCaption, QKeySequence(Qt::CTRL | Qt::Key_K), false}}) {
        int found = 0;
        for (int i = 0; i < menu->Items()->Count(); ++i) {
            vcl::TMenuItem* item = menu->Items()->Items(i);
            if (item->Caption() != c.fCaption) continue;
            ++found;
            EXPECT_EQ(item->ShortCut(), c.fKey);
            EXPECT_EQ(item->Enabled(), c.fEnabled) << c.fCaption;
            // The menu's own items keep their places: the three added ones take the last three
            // positions, in whatever order.
            EXPECT_EQ(i >= menu->Items()->Count() - 3, true) << c.fCaption; // appended
        }
        EXPECT_EQ(found, 1) << c.fCaption;
    }
    // On the root only the first is added.
    mSelect(mRootNode());
    // The menu is built again for the root before it opens, so the items added for the child do
    // not count here. The last item must then be the one that switches between tree and fields,
    // with neither of the others after it.
    TEC_DLink::mGetDLinkFromTreeNodeC(mRootNode())->mBuildThePopupMenu(tree, mRootNode());
    vcl::Fire(menu->OnPopup(), menu);
    EXPECT_EQ(menu->Items()->Items(menu->Items()->Count() - 1)->Tag(), texts::kToggleTreeAndFieldsTag);
}

} // namespace
} // namespace quill::testing
