// The help window: its buttons at the ends and in between, Left and Right in the text,
// the buttons' widths and places, showing again after a close, Keep on Top, and leaving
// with the main window.

#include "mainwindow/help/help_windows.h"
#include "mainwindow/help/ui/help_dialog.h"

#include "tests/support/qt_printers.h"

#include <QAction>
#include <QFontMetrics>
#include <QMainWindow>
#include <QTest>
#include <QTextEdit>
#include <QWindow>
#include <gtest/gtest.h>

namespace quill::testing {
namespace {

class HelpDialogTest : public ::testing::Test {
protected:
    void TearDown() override {
        dialog.reset();
        list.reset();
    }
    TOneHelpWindow* mPage(int yIndex) const { return list->Items(yIndex); }
    void mShow(int yIndex) const { gHelpWindowList->mDisplayThisHelpDialog(mPage(yIndex)->pTitle()); }
    bool mActive() const { return QTest::qWaitForWindowActive(dialog->Window()); }
    void mKey(Qt::Key yKey) const { QTest::keyClick(dialog->qHelp_RichEdit->Editor(), yKey); }
    QString mPrevious() const {
        return dialog->qShowPreviousWindow_Action->Visible() ? dialog->qPreviousHelpWindow_Button->Caption() : "-";
    }
    QString mNext() const {
        return dialog->qShowNextWindow_Action->Visible() ? dialog->qNextHelpWindow_Button->Caption() : "-";
    }

    std::unique_ptr<THelpWindowList> list = THelpWindowList::mCreateTheProgramList();
    std::unique_ptr<THelpDialog> dialog = std::make_unique<THelpDialog>();
};

TEST_F(HelpDialogTest, TheFirstPageHasOnlyANextButtonAndTheLastOnlyAPreviousOne) {
    EXPECT_EQ(HelpDialog, dialog.get());
    EXPECT_FALSE(dialog->Window()->isVisible());
    mShow(0);
    EXPECT_TRUE(dialog->Window()->isVisible());
    EXPECT_EQ(dialog->Caption(), "1:  Using These Help Dialogs");
    EXPECT_EQ(mPrevious(), "-");
    EXPECT_FALSE(dialog->qShowPreviousWindow_Action->Enabled());
    EXPECT_FALSE(dialog->qPreviousHelpWindow_Button->Widget()->isVisible());
    EXPECT_EQ(mNext(), "2:  Displaying Images  -->");
    EXPECT_TRUE(dialog->qNextHelpWindow_Button->Widget()->isVisible());
    EXPECT_TRUE(dialog->qHelp_RichEdit->Text().startsWith("Using These Help Dialogs\r\n"));
    mShow(5);
    EXPECT_EQ(dialog->pOneHelpWindow(), mPage(5));
    EXPECT_EQ(mPrevious(), "<--  2.3:  Image Size Limits");
    EXPECT_EQ(mNext(), "-");
    EXPECT_FALSE(dialog->qNextHelpWindow_Button->Widget()->isVisible());
    EXPECT_TRUE(dialog->qHelp_RichEdit->Text().startsWith("The Image Window Popup Menu\r\n"));
    dialog->set_pOneHelpWindow(nullptr);
    EXPECT_EQ(mPrevious(), "-");
    EXPECT_EQ(mNext(), "-");
}

TEST_F(HelpDialogTest, RightAndLeftInTheTextPageOnAndBackAndStopAtTheEnds) {
    mShow(2);
    ASSERT_TRUE(mActive());
    EXPECT_TRUE(dialog->qHelp_RichEdit->Editor()->hasFocus());
    mKey(Qt::Key_Right);
    EXPECT_EQ(dialog->pOneHelpWindow(), mPage(3));
    EXPECT_EQ(dialog->Caption(), "2.2:  Displaying Many Images");
    EXPECT_EQ(mPrevious(), "<--  2.1:  Displaying One Image");
    EXPECT_EQ(mNext(), "2.3:  Image Size Limits  -->");
    mKey(Qt::Key_Left);
    mKey(Qt::Key_Left);
    EXPECT_EQ(dialog->pOneHelpWindow(), mPage(1));
    // At the first page Left is the text's own key again: the page stays.
    mKey(Qt::Key_Left);
    mKey(Qt::Key_Left);
    EXPECT_EQ(dialog->pOneHelpWindow(), mPage(0));
    // The buttons do the same.
    dialog->qNextHelpWindow_Button->Click();
    EXPECT_EQ(dialog->pOneHelpWindow(), mPage(1));
}

TEST_F(HelpDialogTest, EachButtonIsItsCaptionWidePlusTwentyAndTheNextOneSitsSixFromTheRight) {
    mShow(3);
    const QFontMetrics metrics(dialog->Font());
    for (vcl::TButton* b : {dialog->qPreviousHelpWindow_Button, dialog->qNextHelpWindow_Button})
        EXPECT_EQ(b->Width(), metrics.horizontalAdvance(b->Caption()) + 20) << b->Caption().toStdString();
    const auto rightGap = [&] {
        return dialog->qPreviousNext_Panel->ClientWidth() - dialog->qNextHelpWindow_Button->Left() -
               dialog->qNextHelpWindow_Button->Width();
    };
    EXPECT_EQ(rightGap(), 6);
    EXPECT_EQ(dialog->qPreviousHelpWindow_Button->Left(), 6);
    // It stays there when the window widens, and the widths follow each new page.
    dialog->Window()->resize(dialog->Window()->width() + 120, dialog->Window()->height());
    QCoreApplication::processEvents();
    EXPECT_EQ(rightGap(), 6);
    mShow(0);
    EXPECT_EQ(dialog->qNextHelpWindow_Button->Width(),
              metrics.horizontalAdvance("2:  Displaying Images  -->") + 20);
    EXPECT_EQ(rightGap(), 6);
}

TEST_F(HelpDialogTest, AskingForTheShownPageAfterAClosingBringsTheWindowBackFocused) {
    mShow(1);
    ASSERT_TRUE(mActive());
    dialog->qHelp_RichEdit->Editor()->moveCursor(QTextCursor::End);
    dialog->Close();
    EXPECT_FALSE(dialog->Window()->isVisible());
    mShow(1);
    EXPECT_TRUE(dialog->Window()->isVisible());
    ASSERT_TRUE(mActive());
    EXPECT_TRUE(dialog->qHelp_RichEdit->Editor()->hasFocus());
    // The same page is not loaded again: the reader keeps their place.
    EXPECT_TRUE(dialog->qHelp_RichEdit->Editor()->textCursor().atEnd());
}

// Kept on top, the window is a tool window of the main window: above it only, under the
// program's dialogs and message boxes, which the main window owns; unticked, a window of its
// own. The toggle leaves the frame where it stands.
TEST_F(HelpDialogTest, KeepOnTopIsTheOnlyPopupEntryTickedAtFirstAndKeepsItAboveTheMainWindowOnly) {
    ASSERT_EQ(dialog->qHelpPopupMenu->Items()->Count(), 1);
    EXPECT_EQ(dialog->qHelpPopupMenu->Items()->Items(0)->Caption(), "Keep on Top");
    EXPECT_TRUE(dialog->qHelpPopupMenu->Items()->Items(0)->Checked());
    EXPECT_EQ(dialog->qHelp_RichEdit->PopupMenu(), dialog->qHelpPopupMenu);
    QMainWindow main;
    main.show();
    dialog.reset();
    dialog = std::make_unique<THelpDialog>(&main);
    mShow(0);
    QMainWindow* window = dialog->Window();
    const auto owner = [&] { return window->windowHandle()->transientParent(); };
    EXPECT_EQ(window->windowType(), Qt::Tool);
    EXPECT_EQ(owner(), main.windowHandle());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    window->move(window->pos() + QPoint(37, 23)); // as the window manager moves it for the user
    QCoreApplication::processEvents();
    const QPoint place = window->frameGeometry().topLeft();
    dialog->qHelpPopupMenu->Items()->Items(0)->Action()->trigger();
    EXPECT_FALSE(dialog->qKeepOnTop_Action->Checked());
    EXPECT_EQ(window->windowType(), Qt::Window);
    EXPECT_EQ(owner(), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->frameGeometry().topLeft(), place);
    dialog->qHelpPopupMenu->Items()->Items(0)->Action()->trigger();
    EXPECT_EQ(window->windowType(), Qt::Tool);
    EXPECT_EQ(owner(), main.windowHandle());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->frameGeometry().topLeft(), place);
    dialog.reset();
}

TEST_F(HelpDialogTest, TheWindowNeverKeepsTheProgramRunningAndLeavesWithTheMainWindow) {
    EXPECT_FALSE(dialog->Window()->testAttribute(Qt::WA_QuitOnClose));
    mShow(4);
    THelpWindowList::mHideHelpDialog();
    EXPECT_FALSE(dialog->Window()->isVisible());
    dialog.reset();
    EXPECT_EQ(HelpDialog, nullptr);
    mShow(4); // no window: nothing shows, nothing fails
}

} // namespace
} // namespace quill::testing
