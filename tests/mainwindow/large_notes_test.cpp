// A note too large for the notes field to lay out: shown in part, read-only, under a line
// that says why, and saved byte for byte after other edits.

#include "outline/outline_files.h"
#include "platform/rtf/rtf.h"
#include "tests/mainwindow/main_window_fixture.h"

#include "platform/core/format.h"
#include "platform/rtf/large_values.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/vcl_texts.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTextEdit>
#include <functional>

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
    EXPECT_TRUE(shown.startsWith("This note is too large to be shown and edited here (2.8 MB). Its first 65536 "
                                 "characters are shown as plain text, read-only;"))
        << shown.left(200).toStdString();
    EXPECT_TRUE(shown.contains("\r\n\r\nLarge caf\u00e9 outline a node of notes outline")) << shown.left(300).toStdString();
    EXPECT_LT(shown.size(), 66000 + 200);
    // Typing, a paste and the format commands change nothing, and the commands are disabled.
    mType(notes, "typed");
    vcl::TClipboard().set_AsText("pasted");
    dialogs->mFonts.push_back({QFont("Courier New", 30), Qt::red});
    emit QAbstractEventDispatcher::instance()->aboutToBlock(); // the program goes idle
    for (const char* action :
         {"qEditPaste", "qEditPasteAsTextAction", "qRichEditBold", "qRichEditBullets", "qRichEditFontDialogAction",
          "qRichEditFirstIndentIncreaseAction", "qRichEditLeftIndentIncreaseAction",
          "qRichEditRightIndentIncreaseAction", "qRichEditMarginsResetAllAction", "qRichEditApplyColorAction"}) {
        EXPECT_FALSE(mAction(action)->Enabled()) << action;
        mAction(action)->Execute();
    }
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

// A paste or drop that would take a note past the largest text the notes lay out is refused,
// with a message that gives the note's length with it and the bound; the note is unchanged.
TEST_F(LargeNotesTest, APasteOrDropPastTheBoundIsRefusedWithItsSize) {
    const qsizetype bound = vcl::TRichEdit::kLargestLaidOutText;
    vcl::TRichEdit* notes = form->qOutlineNodeNotesRichEdit;
    const QString before = QStringLiteral("{\\rtf1\\ansi some words\\par\r\n}");
    const struct {
        const char* fName;
        std::function<void(QMimeData&)> fFill;
        bool fDrop;
        qsizetype fLength; // the note's with the text
    } cases[] = {
        {"plain text", [&](QMimeData& w) { w.setText(QString(bound, u'a')); }, false, bound + 10},
        {"rich text", [&](QMimeData& w) {
             w.setData(vcl::kRtfMimeType, "{\\rtf1 " + QByteArray(bound, 'b') + "}");
             w.setText("b");
         },
         false, 10 + rtf::TextExtent("{\\rtf1 " + QString(bound, u'b') + "}")},
        {"a drop", [&](QMimeData& w) { w.setText(QString(bound, u'c')); }, true, bound + 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fName);
        mKey(0)->pNotes->set_pValue(before);
        mTreeKey(Qt::Key_Down);
        mTreeKey(Qt::Key_Up);
        notes->SetFocus();
        dialogs->mAsked.clear();
        auto* data = new QMimeData;
        c.fFill(*data);
        if (c.fDrop) {
            QWidget* viewport = notes->Editor()->viewport();
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &enter);
            QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &drop);
            EXPECT_TRUE(viewport->acceptDrops());
            delete data;
        } else {
            QGuiApplication::clipboard()->setMimeData(data);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        }
        ASSERT_EQ(dialogs->mAsked.size(), 1u);
        EXPECT_EQ(dialogs->mAsked[0].Text,
                  Format(Text(texts::kTextTooLargeForTheNote), {QString::number(c.fLength), QString::number(bound)}));
        EXPECT_EQ(notes->Text(), "some words");
        EXPECT_EQ(mKey(0)->pNotes->pValue(), before);
    }
}

} // namespace
} // namespace quill::testing
