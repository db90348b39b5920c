// A note too large for the notes field to lay out: shown in part, read-only, under a line
// that says why, and saved byte for byte after other edits.

#include "outline/outline_files.h"
#include "platform/rtf/rtf.h"
#include "tests/mainwindow/main_window_fixture.h"

#include <QApplication>
#include <QTest>

namespace quill::testing {
namespace {

// RTF of a little more than 2 MB: a bold word, then words in one paragraph.
QString LargeNote() {
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}\\f0\\fs20 \\b Large\\b0  caf\\'e9 ");
    while (rtf.size() < (qsizetype(21) << 17)) rtf += QStringLiteral("outline a node of notes ");
    return rtf + QStringLiteral("\\par\r\n}");
}

class LargeNotesTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        tab = mOpen("large");
        ASSERT_TRUE(mShowActive());
        tab->pTreeView()->Items().GetFirstNode()->Expand(true);
        tab->pTreeView()->set_Selected(mNode(0));
        QApplication::processEvents();
    }
    vcl::TTreeNode* mNode(int i) const { return tab->pTreeView()->Items().GetFirstNode()->Item(0)->Item(i); }
    TKTRoot::TKey* mKey(int i) const { return tab->pRoot()->pKey()->GetpItem(i); }
    // A key pressed in the tree, which has the focus first.
    void mTreeKey(Qt::Key yKey) {
        tab->pTreeView()->SetFocus();
        QTest::keyClick(tab->pTreeView()->Widget(), yKey);
        QApplication::processEvents();
    }
    void mType(vcl::TCustomEdit* yField, const char* yText) {
        yField->SetFocus();
        QApplication::processEvents();
        QTest::keyClick(yField->Widget(), Qt::Key_End);
        QTest::keyClicks(yField->Widget(), yText);
    }
    TKTreeOneTree* tab = nullptr;
};

TEST_F(LargeNotesTest, IsShownReadOnlyInPartAndSavedByteForByteAfterOtherEdits) {
    const QString large = LargeNote();
    mKey(1)->pNotes->set_pValue(large);
    vcl::TRichEdit* notes = form->qOutlineNodeNotesRichEdit;
    mTreeKey(Qt::Key_Down);
    ASSERT_EQ(tab->pTreeView()->Selected(), mNode(1));
    EXPECT_TRUE(notes->ReadOnly());
    const QString shown = notes->Text();
    EXPECT_TRUE(shown.startsWith("This note is too large to be shown and edited here (2.6 MB). Its first 65536 "
                                 "characters are shown as plain text, read-only;"))
        << shown.left(200).toStdString();
    EXPECT_TRUE(shown.contains("\r\n\r\nLarge caf\u00e9 outline a node of notes outline")) << shown.left(300).toStdString();
    EXPECT_LT(shown.size(), 66000 + 200);
    // Typing, a paste and the format commands change nothing.
    mType(notes, "typed");
    for (const char* action : {"qEditPaste", "qRichEditBold", "qRichEditBullets"}) mAction(action)->Execute();
    EXPECT_EQ(notes->Text(), shown);
    EXPECT_TRUE(mKey(1)->pNotes->pValue() == large);

    // Other edits: the first node's title and notes, which are editable again.
    mTreeKey(Qt::Key_Up);
    EXPECT_FALSE(notes->ReadOnly());
    mType(notes, "first note");
    mType(form->qOutlineNodeTitleEdit, "X");
    mTreeKey(Qt::Key_Down);
    mTreeKey(Qt::Key_Up);
    ASSERT_TRUE(tab->mSaveTheKTree(false, false));

    const auto saved = TKTRoot_Load::mXMLQuickLoad(tab->pPrimaryFullFileName(), tab->pSecondaryFullFileName(), true);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->pKey()->GetpItem(1)->pNotes->pValue() == large);
    EXPECT_EQ(saved->pKey()->GetpItem(0)->pTitle->pValue(), "firstX");
    EXPECT_EQ(rtf::PlainText(saved->pKey()->GetpItem(0)->pNotes->pValue()), "first note");
}

} // namespace
} // namespace quill::testing
