// The main window by keyboard alone: the menus by their letters from every field, the
// notes reached from the summary, and the tree's selection telling whether it has the keys.

#include "tests/mainwindow/main_window_fixture.h"

#include "platform/rtf/rtf.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMenu>
#include <QTest>

namespace quill::testing {
namespace {

class KeyboardReachTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        tab = mOpen("a");
        ASSERT_TRUE(mShowActive());
        tree = tab->pTreeView();
        tree->Items().GetFirstNode()->Expand(true);
        tree->set_Selected(mNode());
        QApplication::processEvents();
    }
    TKTRoot::TKey* mKey() const { return tab->pRoot()->pKey()->GetpItem(0); }
    vcl::TTreeNode* mNode() const { return tree->Items().GetFirstNode()->Item(0)->Item(0); }
    // A real key press on whatever has the focus.
    static void mPress(int yKey, Qt::KeyboardModifiers yMods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(yKey), yMods);
        QApplication::processEvents();
    }
    QWidget* mFocus() const { return QApplication::focusWidget(); }

    TKTreeOneTree* tab = nullptr;
    vcl::TTreeView* tree = nullptr;
};

// Alt and a letter open that menu wherever the focus is, typing nothing into the field and
// moving nothing in the tree; Alt+I stays the image window's command.
TEST_F(KeyboardReachTest, EveryMenuOpensByItsLetterFromTheTreeAndEveryField) {
    const std::pair<Qt::Key, const char*> menus[] = {
        {Qt::Key_F, "&File"},       {Qt::Key_E, "&Edit"}, {Qt::Key_S, "&Search"},  {Qt::Key_C, "&Commands"},
        {Qt::Key_N, "&Navigation"}, {Qt::Key_V, "&View"}, {Qt::Key_O, "C&olors"},  {Qt::Key_P, "O&ptions"},
        {Qt::Key_U, "O&utlines"},   {Qt::Key_H, "&Help"}};
    const vcl::TWinControl* places[] = {tree, form->qOutlineNodeTitleEdit, form->qOutlineNodeSummaryMemo,
                                        form->qOutlineNodeNotesRichEdit, form->qOutlineNodeKeyWordsEdit};
    for (const vcl::TWinControl* place : places) {
        SCOPED_TRACE(place->Name().toStdString());
        const_cast<vcl::TWinControl*>(place)->SetFocus();
        for (const auto& [key, title] : menus) {
            mPress(key, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            EXPECT_EQ(menu ? menu->title() : QString(), title);
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            mPress(Qt::Key_Escape); // the bar gives the keys back
            ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
            EXPECT_TRUE(QTest::qWaitFor([&] { return mFocus() == place->Widget(); }));
        }
    }
    EXPECT_EQ(tree->Selected(), mNode());
    EXPECT_EQ(mKey()->pTitle->pValue(), "first");
    EXPECT_TRUE(mKey()->pSummary->pValue().isEmpty());
    EXPECT_TRUE(mKey()->pKeyWords->pValue().isEmpty());
    EXPECT_TRUE(rtf::PlainText(mKey()->pNotes->pValue()).trimmed().isEmpty());
}

// F2, then Tab up to the summary, which takes Tab as a character; Ctrl+Tab goes on to the
// notes, where typing lands, and Shift+Ctrl+Tab comes back.
TEST_F(KeyboardReachTest, TheNotesAreReachedFromTheSummaryByControlTab) {
    QWidget* summary = form->qOutlineNodeSummaryMemo->Widget();
    QWidget* notes = form->qOutlineNodeNotesRichEdit->Widget();
    mPress(Qt::Key_F2);
    ASSERT_EQ(mFocus(), form->qOutlineNodeTitleEdit->Widget());
    for (int i = 0; i < 10 && mFocus() != summary; ++i) mPress(Qt::Key_Tab);
    ASSERT_EQ(mFocus(), summary);
    mPress(Qt::Key_Tab);
    EXPECT_EQ(mFocus(), summary);
    mPress(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(mFocus(), notes);
    QTest::keyClicks(notes, "x");
    mPress(Qt::Key_Backtab, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(mFocus(), summary);
    tree->set_Selected(tree->Items().GetFirstNode()->Item(0)->Item(1)); // the values handed on
    QApplication::processEvents();
    EXPECT_EQ(mKey()->pSummary->pValue(), "\t");
    EXPECT_EQ(rtf::PlainText(mKey()->pNotes->pValue()).trimmed(), "x");
}

// The selected node is drawn in the highlight while the tree has the keys and on silver
// while a field has them: F2 and Escape change what the tree shows.
TEST_F(KeyboardReachTest, TheTreeShowsWhetherItHasTheKeys) {
    QWidget* viewport = static_cast<QAbstractScrollArea*>(tree->Widget())->viewport();
    const QColor highlight = viewport->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor silver(192, 192, 192);
    // How many pixels of the selected node's text rectangle are in yColor.
    const auto pixelsOf = [&](const QColor& yColor) {
        const QImage shot = viewport->grab().toImage();
        const QRect text = mNode()->DisplayRect(true).intersected(shot.rect());
        int count = 0;
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x) count += shot.pixelColor(x, y) == yColor;
        return count;
    };
    tree->SetFocus();
    QApplication::processEvents();
    EXPECT_GT(pixelsOf(highlight), 0);
    EXPECT_EQ(pixelsOf(silver), 0);
    mPress(Qt::Key_F2);
    ASSERT_EQ(mFocus(), form->qOutlineNodeTitleEdit->Widget());
    EXPECT_EQ(pixelsOf(highlight), 0);
    EXPECT_GT(pixelsOf(silver), 0);
    mPress(Qt::Key_Escape);
    ASSERT_EQ(mFocus(), tree->Widget());
    EXPECT_GT(pixelsOf(highlight), 0);
}

} // namespace
} // namespace quill::testing
