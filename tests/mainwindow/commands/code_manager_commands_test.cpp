// The code manager in the shown main window: the editing keys on a notes selection, the
// clipboard and the summary, the code-manager command with its messages and questions,
// and none of it outside developer mode.

#include "tests/mainwindow/main_window_fixture.h"

#include "mainwindow/code_manager/code_sections.h"
#include "platform/core/exceptions.h"
#include "platform/rtf/rtf.h"
#include "platform/vcl/clipboard.h"
#include "tests/mainwindow/code_manager/code_manager_fixture.h"
#include "tests/support/files.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>

namespace quill::testing {
namespace {

// A global, because the form takes a plain function as its beep; SetUp sets it back to zero for
// each test.
int gBeeps = 0;
void CountBeep() { ++gBeeps; }

// The tests act in three ways: by real key presses sent to the focused widget, by calling an
// action's handler, or by passing a command text to the form. They then read the result from the
// outline's keys, the exported files, the beep count and the recorded dialogs. Developer mode is
// on unless a test turns it off.
class CodeManagerCommandsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        tab = mOpen("a");
        form->Show();
        form->Window()->activateWindow();
        // Key presses go to the application's focus widget, and there is none until the window is
        // active, so the set-up stops here if activation fails.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
        form->set_pIsShowing(true);
        tree = tab->pTreeView();
        tree->Items().GetFirstNode()->Expand(true);
        form->FpHasBeenUnlocked = true;
        form->FpBeep = &CountBeep;
        gBeeps = 0;
    }
    TKTRoot::TKey* mTop() const { return tab->pRoot()->pKey(); }
    TKTRoot::TKey* mFirst() const { return mTop()->GetpItem(0); }
    vcl::TTreeNode* mFirstNode() const { return tree->Items().GetFirstNode()->Item(0)->Item(0); }
    void mSelectFirst() {
        tree->set_Selected(mFirstNode());
        tree->SetFocus();
        QApplication::processEvents();
    }
    // The first node's notes hold yNotes; the notes control has the focus and the selection.
    void mSelectInNotes(const QString& yNotes, int yStart, int yLength) {
        // The notes are stored in the key before its node is selected. Start and length count a
        // line break as two characters, CR and LF. The start is set before the length because in
        // the VCL setting the start collapses the selection.
        mFirst()->pNotes->set_pValue(yNotes);
        mSelectFirst();
        vcl::TRichEdit* notes = form->qOutlineNodeNotesRichEdit;
        notes->SetFocus();
        QApplication::processEvents();
        notes->set_SelStart(yStart);
        notes->set_SelLength(yLength);
    }
    // The caller has to give a control the focus first, as mSelectFirst and mSelectInNotes do.
    static void mKey(int yKey, Qt::KeyboardModifiers yMods) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(yKey), yMods);
        QApplication::processEvents();
    }
    // Compares the text alone, whatever RTF formatting the stored value carries.
    QString mNotesText() const { return rtf::PlainText(mFirst()->pNotes->pValue()); }

    TKTreeOneTree* tab = nullptr;
    vcl::TTreeView* tree = nullptr;
};

// Leading comments, then code, then a blank line, to show how a selection is divided: the comments
// go to the summary, the rest to the notes, and the first line of code becomes the title.
const QString kSelected = "  // first comment\r\n  /* second */\r\n  int a = 1;\r\n  b();\r\n\r\n";

TEST_F(CodeManagerCommandsTest, ShiftF9MakesAChildOfTheSelectionAndLeavesADividerInItsPlace) {
    const QString notes = "before\r\n" + kSelected + "after";
    // The selection starts at 8, which is "before" with its CR and LF.
    mSelectInNotes(notes, 8, int(kSelected.size()));
    ASSERT_EQ(form->qOutlineNodeNotesRichEdit->SelText(), kSelected);
    mKey(Qt::Key_F9, Qt::ShiftModifier);
    ASSERT_EQ(mFirst()->Count(), 1);
    TKTRoot::TKey* child = mFirst()->GetpItem(0);
    EXPECT_EQ(child->pTitle->pValue(), "int a = 1;");
    // The line comment is kept as written, indent included; the block comment loses its marks and
    // its indent.
    EXPECT_EQ(child->pSummary->pValue(), "===\r\n  // first comment\r\nsecond\r\n");
    EXPECT_EQ(rtf::PlainText(child->pNotes->pValue()), "===\r\n  int a = 1;\r\n  b();\r\n\r\n");
    EXPECT_EQ(mNotesText(), "before\r\n  [  ] ........................................\r\nafter");
    EXPECT_EQ(tree->Selected(), mFirstNode());
}

TEST_F(CodeManagerCommandsTest, CommentsAloneMakeANodeWithASummaryOnly) {
    // The length of 20 covers both lines: 7 + 2 for the first with its line break, 9 + 2 for the
    // second.
    mSelectInNotes("// only\r\n/* two */\r\n", 0, 20);
    form->qCodeCreateFromSelectedTextActionExecute(nullptr);
    ASSERT_EQ(mFirst()->Count(), 1);
    // With no code to name the node, the first comment line serves as the title, marks included,
    // and the notes stay empty, without even a "===" line.
    EXPECT_EQ(mFirst()->GetpItem(0)->pTitle->pValue(), "// only");
    EXPECT_EQ(mFirst()->GetpItem(0)->pSummary->pValue(), "===\r\n// only\r\ntwo\r\n");
    EXPECT_EQ(mFirst()->GetpItem(0)->pNotes->pValue(), "");
}

TEST_F(CodeManagerCommandsTest, ShiftF12FilesAMethodUnderItsDeclaration) {
    // first: "TFoo = class(TObject)" > "procedure Run; override;"
    TKTRoot::TKey* cls = mFirst()->mAddItem();
    // The method is filed by matching titles: TFoo in "procedure TFoo.Run;" leads to this class
    // node, and Run to the declaration below it, although the declaration also says "override".
    cls->pTitle->set_pValue("TFoo = class(TObject)");
    TKTRoot::TKey* declaration = cls->mAddItem();
    declaration->pTitle->set_pValue("procedure Run; override;");
    const QString method = "// runs\r\nprocedure TFoo.Run;\r\nbegin\r\nend;\r\n";
    mSelectInNotes("x\r\n" + method, 3, int(method.size()));
    mKey(Qt::Key_F12, Qt::ShiftModifier);
    ASSERT_EQ(declaration->Count(), 1);
    TKTRoot::TKey* child = declaration->GetpItem(0);
    EXPECT_EQ(child->pTitle->pValue(), "procedure Run;");
    EXPECT_EQ(child->pSummary->pValue(), "===\r\n// runs\r\n");
    // Two sections come from one method: the declaration without the class name, and the full code
    // with a token in place of TFoo.
    EXPECT_EQ(child->pNotes->pValue(), "    ===\r\nprocedure Run;\r\n===\r\nprocedure <Class Name>.Run;\r\nbegin\r\nend;\r\n");
    // The selected method is removed and no divider takes its place, unlike after Shift+F9.
    EXPECT_EQ(mNotesText(), "x\r\n");
    EXPECT_EQ(gBeeps, 0);
    // Without a declaration: a beep, and the child goes under the selected node.
    const QString other = "procedure TBar.Stop(x: Integer);";
    mSelectInNotes(other + "\r\n", 0, int(other.size()));
    form->qCodeCreatePascalMethodFromSelectedTextActionExecute(nullptr);
    EXPECT_EQ(gBeeps, 1);
    // The class node from the first half is child 0, so the new one is child 1. Its title has lost
    // "TBar." although no declaration was found.
    ASSERT_EQ(mFirst()->Count(), 2);
    EXPECT_EQ(mFirst()->GetpItem(1)->pTitle->pValue(), "procedure Stop(x: Integer);");
}

TEST_F(CodeManagerCommandsTest, ShiftF12OnAPlainProcedureShowsTheErrorBox) {
    // The 16 characters are the 14 of the line and its CR and LF. No class name stands before Run,
    // so this is not taken for a method, and the notes must stay as they are.
    mSelectInNotes("procedure Run;\r\n", 0, 16);
    mKey(Qt::Key_F12, Qt::ShiftModifier);
    ASSERT_EQ(dialogs->mAsked.size(), 1u);
    EXPECT_EQ(dialogs->mAsked[0].Text, "No Pascal method was recognized in the selected code.");
    EXPECT_EQ(mFirst()->Count(), 0);
    EXPECT_EQ(mNotesText(), "procedure Run;\r\n");
}

TEST_F(CodeManagerCommandsTest, TheClipboardAndTheIndentKeys) {
    mSelectFirst();
    vcl::TClipboard().set_AsText("first line\r\nsecond");
    mKey(Qt::Key_F11, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(mFirst()->Count(), 1);
    EXPECT_EQ(mFirst()->GetpItem(0)->pTitle->pValue(), "first line");
    // The smallest indent among the code lines is removed from all of them: 6 and 4 blanks become
    // 2 and 0. The empty line does not count towards that minimum, trailing blanks go, and the
    // "===" line gets an indent of its own.
    const QString section = "===  \r\n      a  \r\n\r\n    b\r\n";
    mSelectInNotes(section, 0, int(section.size()));
    mKey(Qt::Key_F9, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(mNotesText(), "    ===\r\n  a\r\n\r\nb\r\n");
    // In the summary too.
    mFirst()->pSummary->set_pValue(section);
    form->qOutlineNodeSummaryMemo->SetFocus();
    QApplication::processEvents();
    form->qOutlineNodeSummaryMemo->SelectAll();
    // The same handler now changes the summary, because the focus is in its memo and no longer in
    // the notes.
    form->qModifyCodeIndentActionExecute(nullptr);
    EXPECT_EQ(mFirst()->pSummary->pValue(), "    ===\r\n  a\r\n\r\nb\r\n");
}

TEST_F(CodeManagerCommandsTest, LockedNoneActs) {
    form->FpHasBeenUnlocked = false;
    // Selection and clipboard are both filled, so every command has something to work on and the
    // lock alone can hold it back.
    mSelectInNotes(kSelected, 0, int(kSelected.size()));
    vcl::TClipboard().set_AsText("text");
    for (int key : {Qt::Key_F9, Qt::Key_F12}) mKey(key, Qt::ShiftModifier);
    for (int key : {Qt::Key_F9, Qt::Key_F11}) mKey(key, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    form->mCodeManagerCommand("[CodeManager:----:" + folder.filePath("Main.cs") + "]");
    EXPECT_EQ(mFirst()->Count(), 0);
    EXPECT_EQ(mNotesText(), kSelected);
    EXPECT_FALSE(QFile::exists(folder.filePath("Main.shadow.cs")));
    EXPECT_TRUE(dialogs->mAsked.empty());
}

TEST_F(CodeManagerCommandsTest, TheCommandExportsTheSelectedBranch) {
    NumberedGuids guids;
    mFirst()->pNotes->set_pValue("===\r\nint x;\r\n");
    mSelectFirst();
    // The first of the four positions selects the action. With "#" the export writes a GUID into
    // the node's divider and the same GUID as a marker into the shadow file beside Main.cs.
    form->mCodeManagerCommand("[CodeManager:#---:" + folder.filePath("Main.cs") + "]");
    const QString shadow = QString::fromUtf8(ReadFile(folder.filePath("Main.shadow.cs")));
    EXPECT_TRUE(shadow.startsWith("/* " + folder.path() + "/Main.shadow.cs */")) << shadow.toStdString();
    EXPECT_TRUE(shadow.endsWith("/*~{00000000-0000-0000-0000-000000000001}~*/\r\nint x;\r\n"));
    EXPECT_EQ(mFirst()->pNotes->pValue(), "[{00000000-0000-0000-0000-000000000001}]===\r\nint x;\r\n");
    // The wrong parameters in one message; a forced export asks first.
    form->mCodeManagerCommand("[CodeManager:x--?:" + folder.filePath("Main.cs") + "]");
    // Positions 1 and 4 are both wrong, and the two complaints share one box.
    ASSERT_EQ(dialogs->mAsked.size(), 1u);
    EXPECT_EQ(dialogs->mAsked[0].Text, "First position must be: -, +, #, &, !\r\nFourth position must be: -, +\r\n");
    form->mCodeManagerCommand("[CodeManager:!---:" + folder.filePath("Main.cs") + "]");
    ASSERT_EQ(dialogs->mAsked.size(), 2u);
    EXPECT_EQ(dialogs->mAsked[1].Text, "This will force new GUIDs.  Is that OK?");
    EXPECT_EQ(dialogs->mAsked[1].Caption, "Confirm");
    // No answer was queued for the question, and that must not pass for a yes: the old GUID stays.
    EXPECT_EQ(mFirst()->pNotes->pValue(), "[{00000000-0000-0000-0000-000000000001}]===\r\nint x;\r\n");
    dialogs->mAnswers.push_back(vcl::IDYES);
    form->mCodeManagerCommand("[CodeManager:!---:" + folder.filePath("Main.cs") + "]");
    EXPECT_EQ(mFirst()->pNotes->pValue(), "[{00000000-0000-0000-0000-000000000002}]===\r\nint x;\r\n");
    // Another extension ends silently; a relative name is refused.
    form->mCodeManagerCommand("[CodeManager:----:" + folder.filePath("Main.txt") + "]");
    // Called directly, the command throws; the reference field turns the same error into a box, as
    // the next test shows.
    EXPECT_THROW(form->mCodeManagerCommand("[CodeManager:----:Main.cs]"), Exception);
    // Still the three from before: one complaint and two questions. Neither the other extension
    // nor the relative name opened a box.
    EXPECT_EQ(dialogs->mAsked.size(), 3u);
}

TEST_F(CodeManagerCommandsTest, TheReferenceFieldRunsTheCommandAndShowsItsErrors) {
    mFirst()->pNotes->set_pValue("===\r\nint x;\r\n");
    mFirst()->pExternalReference->set_pValue("[CodeManager:----:" + folder.filePath("Main.cs") + "]");
    mSelectFirst();
    form->mNodeReferenceCallShellExecute();
    // With a dash in the first position the shadow file holds the bare code, with neither the
    // heading comment nor a marker.
    EXPECT_EQ(ReadFile(folder.filePath("Main.shadow.cs")), "int x;\r\n");
    mFirst()->pExternalReference->set_pValue("[CodeManager:----:Main.cs]");
    form->mNodeReferenceCallShellExecute();
    ASSERT_EQ(dialogs->mAsked.size(), 1u);
    EXPECT_TRUE(dialogs->mAsked[0].Text.startsWith("The code file name \"Main.cs\" is not a full path name."))
        << dialogs->mAsked[0].Text.toStdString();
}

TEST_F(CodeManagerCommandsTest, AnImportQuestionDefaultsToNo) {
    mFirst()->pNotes->set_pValue("[{00000000-0000-0000-0000-000000000001}]===\r\nold\r\n");
    // The marker sits at the far right of its line, and the code it tags starts on the line after
    // it. Its GUID is the one in the node's divider, which is how "new" is offered for "old".
    WriteFile(folder.filePath("Main.cs"), QString(QString(130, u' ') + "/*~{00000000-0000-0000-0000-000000000001}~*/\r\nnew\r\n").toUtf8());
    mSelectFirst();
    form->mCodeManagerCommand("[CodeManager:&---:" + folder.filePath("Main.cs") + "]");
    ASSERT_EQ(dialogs->mAsked.size(), 1u);
    EXPECT_EQ(dialogs->mAsked[0].Caption, "Import Changes");
    EXPECT_EQ(dialogs->mAsked[0].Flags, vcl::MB_YESNO | vcl::MB_ICONQUESTION | vcl::MB_DEFBUTTON2);
    // Again no answer was queued; the second button, No, is the default, so the notes keep the old
    // code.
    EXPECT_EQ(mFirst()->pNotes->pValue(), "[{00000000-0000-0000-0000-000000000001}]===\r\nold\r\n");
    dialogs->mAnswers.push_back(vcl::IDYES);
    form->mCodeManagerCommand("[CodeManager:&---:" + folder.filePath("Main.cs") + "]");
    EXPECT_EQ(mFirst()->pNotes->pValue(), "[{00000000-0000-0000-0000-000000000001}]===\r\nnew\r\n");
    // An override cursor holds for the whole application until it is restored, so none may be left
    // after the command has run.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace quill::testing
