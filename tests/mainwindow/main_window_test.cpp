// The main window: its commands, the key dispatcher on the real form, the twins, the
// field panel following activation, the tab row and the Outlines menu.

#include "tests/mainwindow/main_window_fixture.h"

#include "framework/colors/color_schemes.h"
#include "mainwindow/tree_persist.h"
#include "platform/graphics/colors.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/forms.h"
#include "startup/about_box.h"

#include <QFontInfo>
#include <QKeyEvent>
#include <QApplication>
#include <QMainWindow>
#include <QTabBar>
#include <QTest>
#include <QToolTip>

namespace quill::testing {
namespace {

// Drives a real main form, new for each test, through its actions, key dispatcher, mouse events
// and handlers, and then checks the form, the tab list and the tabs against each other. Keys reach
// the form by two routes: mPress hands an event straight to the dispatcher and needs no shown
// window, while QTest::keyClick goes to the widget with the focus, so the test shows and activates
// the window first. Where a command's effect doesn't matter, a TCounter takes over the action's
// OnExecute. The menu is read through mMenuCaptions, which has it refreshed first.
class MainWindowTest : public MainWindowFixture {
protected:
    // Counts the runs of an action.
    struct TCounter {
        int fRuns = 0;
        // Has the signature an action's OnExecute takes, so that Method can bind it to one
        // counter. The action then refers to a counter on the test's stack, which is gone when
        // TearDown destroys the form, so the action must not run after the test's body.
        void mRun(TObject*) { ++fRuns; }
    };
    // Passes yFocus to the dispatcher as the place the key was pressed, without moving the real
    // focus. Returns what the dispatcher returns, which is true when a command took the key.
    bool mPress(vcl::TControl* yFocus, int yKey, Qt::KeyboardModifiers yMods) {
        QKeyEvent e(QEvent::KeyPress, yKey, yMods);
        return form->mDispatchKey(&e, yFocus->Widget(), true);
    }
    // The Outlines menu's captions as it shows them when it opens.
    QStringList mMenuCaptions() const {
        // Sends by hand the signal Qt sends before a menu opens, so the captions are brought up to
        // date without a popup appearing.
        Q_EMIT form->qWindowOnMainMenu->SubMenu()->aboutToShow();
        QStringList captions;
        // The outlines' items start at index 3, after the menu's fixed entries; the caption at 0
        // in the result therefore belongs to Items(3).
        for (int i = 3; i < form->qWindowOnMainMenu->Count(); ++i)
            captions << form->qWindowOnMainMenu->Items(i)->Caption();
        return captions;
    }
};

TEST_F(MainWindowTest, TheWindowHasItsCaptionSizesCommandsAndStartState) {
    EXPECT_EQ(form->Caption(), "Quillmar Outline");
    EXPECT_EQ(form->Window()->minimumSize(), QSize(300, 400));
    // The window's font names the family it is drawn in, whether Tahoma is installed or not:
    // the font dialogs offer it as the default.
    EXPECT_EQ(form->Font().family(), QFontInfo(form->Font()).family());
    // A row that leaves out fHint still checks something: the action's hint must then be empty. In
    // the same way an empty fKey demands an action without a shortcut.
    struct TCase {
        const char* fAction;
        const char* fCaption;
        const char* fKey;
        const char* fHint = "";
    };
    // Save As and Select All both carry Ctrl+A here; the test of Ctrl+A below settles which of
    // them the key runs.
    for (const TCase c : {TCase{"qFileNewAction", "&New", "Ctrl+N"},
                          TCase{"qFindDialogAction", "Find ...", "Ctrl+F", "Opens the find dialog"},
                          TCase{"qFindNextAction", "Find Next", "F3", "finds the next occurance"},
                          TCase{"qEditQOReportsAction", "Edit the reports", "F4", "Opens the reports dialog"},
                          TCase{"qImportAction", "Expand Clipboard Text as Nodes", "Ctrl+E",
                                "All the strings in the clipboard will be added as nodes."},
                          TCase{"qFindPrevAction", "Find Previous", "Shift+F3"},
                          TCase{"qFileSaveAs", "Save &As...", "Ctrl+A"},
                          TCase{"qEditSelectAll", "Select &All", "Ctrl+A"},
                          TCase{"qFileExitAction", "Normal Exit", "Alt+F4"},
                          TCase{"qFontSizeFieldIncreaseAction", "Increase", "Shift+Ctrl+="},
                          TCase{"qOffFocusAddChildAction", "", "Shift+Ctrl+Return"},
                          TCase{"qOffFocusInsertSiblingBeforeAction", "", "Ins"},
                          TCase{"qQuickFind9Action", "Quick Find 9", "Shift+Ctrl+9"},
                          TCase{"qEditPasteAsTextHiddenAction", "", "Shift+Ctrl+V"},
                          TCase{"qEditPasteAsTextAction", "Paste as Text", ""},
                          TCase{"qFileSaveAll_Action", "Save All", ""},
                          TCase{"qFileSaveAllHidden_Action", "", ""}}) {
        vcl::TAction* a = mAction(c.fAction);
        // Stops the test at an unknown name, since the lines below use the pointer.
        ASSERT_NE(a, nullptr) << c.fAction;
        EXPECT_EQ(a->Caption(), c.fCaption) << c.fAction;
        EXPECT_EQ(a->ShortCut(), QKeySequence(QString::fromUtf8(c.fKey))) << c.fAction;
        EXPECT_EQ(a->Hint(), c.fHint) << c.fAction;
    }
    // No outline is open yet, so there is nothing to save, close or paste into.
    for (const char* off : {"qFileSave_Action", "qFileSaveAll_Action", "qFileSaveAllHidden_Action", "qFileSaveAs",
                            "qFileClose_Action", "qEditPasteAsTextAction", "qGoToHelpAction"})
        EXPECT_FALSE(mAction(off)->Enabled()) << off;
    EXPECT_FALSE(mAction("qGoToHelpAction")->Visible());
    EXPECT_TRUE(mAction("qViewRichEditWordWrapAction")->Checked());
    // Building the form also publishes it: the manager's hidden editor and page control, and the
    // global form pointer, must be this form's own.
    EXPECT_EQ(gVRNManager->pHiddenTRichEdit(), form->qHiddenRichEditForComparison);
    EXPECT_EQ(gVRNManager->pGroupingPageControl(), form->qPageControl);
    EXPECT_EQ(qKTreeForm, form.get());
    EXPECT_FALSE(form->mIsDeveloperMode());
}

TEST_F(MainWindowTest, OneKeyRunsOneCommandWhereverTheFocusIs) {
    TKTreeOneTree* tab = mOpen("a");
    TCounter counter;
    mAction("qSelectNextOutlineTabAction")->set_OnExecute(Method<&TCounter::mRun>(&counter));
    // The list's type is spelled out because the controls are of different classes, from which no
    // common element type can be deduced.
    for (vcl::TControl* focus : std::initializer_list<vcl::TControl*>{
             tab->pTreeView(), form->qOutlineNodeTitleEdit, form->qOutlineNodeNotesRichEdit, form->qPageControl}) {
        EXPECT_TRUE(mPress(focus, Qt::Key_M, Qt::ControlModifier));
    }
    // One run for each of the four places. The count catches a key that is handled twice, which
    // the true result alone would not show.
    EXPECT_EQ(counter.fRuns, 4);
}

TEST_F(MainWindowTest, CtrlAIsSaveAsInEveryControlTheNotesToo) {
    mOpen("a");
    TCounter saveAs;
    mAction("qFileSaveAs")->set_OnExecute(Method<&TCounter::mRun>(&saveAs));
    // With this popup attached, Select All and its Ctrl+A belong to the notes as well, so the key
    // has a rival to Save As there.
    form->qOutlineNodeNotesRichEdit->set_PopupMenu(form->qRichEditscNotesPopupMenu);
    form->Show();
    form->Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
    form->qOutlineNodeNotesRichEdit->set_Text("some notes");
    form->qOutlineNodeTitleEdit->set_Text("a title");
    for (vcl::TCustomEdit* edit : std::initializer_list<vcl::TCustomEdit*>{form->qOutlineNodeNotesRichEdit,
                                                                          form->qOutlineNodeTitleEdit}) {
        edit->SetFocus();
        // Without this the title's SelLength would be above 0 before the key is pressed, and the
        // check below would fail for the wrong reason.
        edit->set_SelStart(0); // entering the title selected it
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    }
    // An empty selection in both fields shows that neither edit took Ctrl+A for its own
    // select-all.
    EXPECT_EQ(form->qOutlineNodeNotesRichEdit->SelLength(), 0);
    EXPECT_EQ(form->qOutlineNodeTitleEdit->SelLength(), 0);
    EXPECT_EQ(saveAs.fRuns, 2);
    // Select All stays a command of the notes' popup and the Edit menu.
    form->qOutlineNodeNotesRichEdit->SetFocus();
    mAction("qEditSelectAll")->Execute();
    // 10 is the length of "some notes", so the whole text is selected.
    EXPECT_EQ(form->qOutlineNodeNotesRichEdit->SelLength(), 10);
}

TEST_F(MainWindowTest, TheAboutBoxShowsThisRunsUsageAndItsUnlockReachesTheWindow) {
    // Needed first: the about box reads its startup count from the usage center.
    ASSERT_TRUE(form->pPersist()->pUsageAndDonationCenter());
    vcl::TModalScript script;
    QString starts;
    // Runs as a script step while the box is open: it reads the count, runs the five lock actions
    // from 1 to 5, and then closes the box. It writes to starts by reference.
    const auto unlock = [&](vcl::TForm& yForm) {
        auto& box = static_cast<TqAboutBoxForm&>(yForm);
        starts = box.qNumberOfTimesStartedLabel->Caption();
        for (vcl::TAction* a : {box.qLock1Action, box.qLock2Action, box.qLock3Action, box.qLock4Action, box.qLock5Action})
            a->Execute();
        box.set_ModalResult(vcl::mrOk);
    };
    // The first opening closes the box at once, so the check below shows that opening it and
    // pressing OK unlocks nothing.
    script.mSteps.push_back([](vcl::TForm& yForm) { yForm.set_ModalResult(vcl::mrOk); });
    EXPECT_TRUE(mAction("qHelpAboutAction")->Execute());
    EXPECT_EQ(script.mShown, 1);
    EXPECT_FALSE(form->FpHasBeenUnlocked);
    script.mSteps.push_back(unlock);
    mAction("qHelpAboutAction")->Execute();
    // Still 1 at the second opening, as the count is of starts and not of how often the box was
    // shown.
    EXPECT_EQ(starts, "Startup count:\t1");
    EXPECT_TRUE(form->FpHasBeenUnlocked);
    EXPECT_TRUE(form->mIsDeveloperMode());
}

TEST_F(MainWindowTest, ShiftCtrlSGoesToWhicheverTwinCanAct) {
    TKTreeOneTree* a = mOpen("a");
    TKTreeOneTree* b = mOpen("b");
    vcl::TAction* all = mAction("qFileSaveAll_Action");
    vcl::TAction* hidden = mAction("qFileSaveAllHidden_Action");
    const QKeySequence key("Shift+Ctrl+S");
    EXPECT_FALSE(all->Enabled());
    EXPECT_FALSE(hidden->Enabled());
    mEdit(b); // the active one
    // With a change in the active outline alone, the hidden twin is enabled and holds the key.
    EXPECT_TRUE(hidden->Enabled());
    EXPECT_EQ(hidden->ShortCut(), key);
    EXPECT_TRUE(all->ShortCut().isEmpty());
    EXPECT_TRUE(mAction("qFileSave_Action")->Enabled());
    mEdit(a); // another one
    // A change in an outline that isn't active hands the key to the visible twin. The shortcut
    // moves and is never on both at these points; in Qt, two enabled actions with one shortcut
    // make it ambiguous and neither runs.
    EXPECT_TRUE(all->Enabled());
    EXPECT_EQ(all->ShortCut(), key);
    EXPECT_TRUE(hidden->ShortCut().isEmpty());
    EXPECT_FALSE(hidden->Enabled());
}

TEST_F(MainWindowTest, AnInactiveTabsCaptionIsReadableOnADarkScheme) {
    TColorSchemeList& schemes = *gColorSchemeList;
    schemes.mRetrieveTheColorSchemeByIndex(0);
    ASSERT_GE(schemes.Count(), 2);
    TOneColorScheme* dark = schemes.Items(1); // made white on navy
    dark->set_pBackgroundColor(clNavy);
    dark->set_pActiveTabColor(clGray);
    dark->pSchemeDefaultColorSet()->set_pNodeColor1st(clWhite);
    TKTreeOneTree* garden = mOpen("Garden Plans");
    garden->mRootDLink()->set_pActiveColorScheme(dark);
    // Opening a second outline makes the first one's tab, at index 0, the inactive one.
    mOpen("b");
    ASSERT_TRUE(mShowActive());
    // Makes sure the scheme reached the outline, since the contrast below is measured against
    // white.
    ASSERT_EQ(garden->mRootDLink()->m1stNodeColor(), clWhite);
    QTabBar* tabs = form->qPageControl->TabBar();
    const QImage shot = tabs->grab().toImage();
    const QRect inactive = tabs->tabRect(0);
    // Sampled two pixels in from the tab's lower left corner, to read the fill and not the
    // caption.
    const QColor fill = shot.pixelColor(inactive.left() + 2, inactive.bottom() - 2);
    EXPECT_GE(ContrastRatio(Qt::white, fill), 3.0) << fill.name().toStdString();
    int caption = 0; // the caption's pixels stand out from the fill
    // Each comparison adds 1 or 0, which gives the number of pixels that contrast with the fill by
    // at least 3.0. A caption drawn in a color near the fill would add nothing.
    for (int y = inactive.top(); y <= inactive.bottom(); ++y)
        for (int x = inactive.left(); x <= inactive.right(); ++x)
            caption += ContrastRatio(shot.pixelColor(x, y), fill) >= 3.0;
    EXPECT_GT(caption, 20);
}

TEST_F(MainWindowTest, TheFieldPanelFollowsTheActiveOutline) {
    EXPECT_FALSE(form->qPageControl->Visible());
    TKTreeOneTree* a = mOpen("a");
    TKTreeOneTree* b = mOpen("b");
    EXPECT_TRUE(form->qPageControl->Visible());
    // There is one field panel for all outlines; activation moves it into the active tab's scroll
    // box.
    EXPECT_EQ(form->qMovingPanel->Parent(), b->pScrollBox());
    EXPECT_EQ(form->qPageControl->ActivePage(), b->pTabSheet());
    form->pTabList()->set_pActiveTab(a);
    EXPECT_EQ(form->qMovingPanel->Parent(), a->pScrollBox());
    EXPECT_TRUE(mAction("qFileCloseAllButActiveDocumentAction")->Enabled());
    ASSERT_TRUE(mShowActive());
    QTabBar* tabs = form->qPageControl->TabBar();
    // The tabs stand in the order of opening, so index 1 is b. The click needs the window shown,
    // as the tab bar has to be laid out.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center()); // a click on b's tab
    EXPECT_EQ(form->pTabList()->pActiveTab(), b);
    // Both steps wrap round: b is the last tab, so next leads to a, and previous from a, the
    // first, leads back to b.
    form->qSelectNextOutlineTabActionExecute(nullptr);
    EXPECT_EQ(form->pTabList()->pActiveTab(), a);
    form->qSelectPreviousOutlineTabActionExecute(nullptr);
    EXPECT_EQ(form->pTabList()->pActiveTab(), b);
}

TEST_F(MainWindowTest, TheFirstLayoutRunsOnce) {
    TKTreeOneTree* tab = mOpen("a");
    // Set after the tab was opened and still applied, because the size is read when the window is
    // first shown.
    form->FpTreeViewFontSize = 13;
    form->set_pIsShowing(true);
    EXPECT_FALSE(tab->pFirstDisplay());
    EXPECT_EQ(tab->pTreeView()->Font().pointSize(), 13);
    form->FpTreeViewFontSize = 20;
    // The tab has had its first layout, so the new size of 20 is not applied and 13 stays.
    form->set_pIsShowing(true);
    EXPECT_EQ(tab->pTreeView()->Font().pointSize(), 13);
}

// Started with an outline open, or with none and then Ctrl+N, under a larger tab font: the
// same fields, each label whole in the field panel's font, the notes with their scroll bar.
class FieldPanelAtTheStart : public MainWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FieldPanelAtTheStart, IsTheSameWhateverWasOpen) {
    // Larger than the panel's own size, so a label that took over the tab's font would report 12
    // and not 8.
    form->FpOutlineTabFontSize = 12;
    if (GetParam()) mOpen("a");
    ASSERT_TRUE(mShowActive());
    if (!GetParam()) {
        QWidget* focused = QApplication::focusWidget();
        // With no outline open nothing may have the focus; the key then goes to the window itself.
        QTest::keyClick(focused ? focused : form->Window(), Qt::Key_N, Qt::ControlModifier);
    }
    TKTreeOneTree* tab = form->pTabList()->pActiveTab();
    ASSERT_TRUE(tab);
    tab->pTreeView()->Items().GetFirstNode()->Expand(true);
    tab->pTreeView()->set_Selected(tab->pTreeView()->Items().GetFirstNode()->Item(0));
    QApplication::processEvents();
    QStringList look;
    for (vcl::TLabel* label : {form->qOutlineNodeTitleLabel, form->qOutlineNodeKeyWordsLabel,
                               form->qOutlineNodeSummaryLabel, form->qOutlineNodeNotesLabelLabel}) {
        const QWidget* l = label->Widget();
        EXPECT_TRUE(l->isVisible()) << label->Caption().toStdString();
        // A label is whole if it is at least as wide as its caption in its own font. A cut one
        // gets " cut" after its size, as in "Notes: 8 cut", so a failure names the label.
        const bool whole = l->width() >= l->fontMetrics().horizontalAdvance(label->Caption());
        look << QString("%1 %2%3").arg(label->Caption()).arg(l->font().pointSize()).arg(whole ? "" : " cut");
    }
    EXPECT_EQ(look.join(", ").toStdString(), "Node Title: 8, Key Words: 8, Summary: 8, Notes: 8");
    EXPECT_EQ(form->qOutlineNodeNotesRichEdit->ScrollBars(), vcl::ssVertical);
}

// Runs the test once with false and once with true. The returned text ends the test's name, so it
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Starts, FieldPanelAtTheStart, ::testing::Bool(),
                         [](const auto& yInfo) { return yInfo.param ? "WithAnOutline" : "WithNone"; });

TEST_F(MainWindowTest, DraggingATabKeepsListTabsAndMenuInStep) {
    TKTreeOneTree* a = mOpen("a");
    TKTreeOneTree* b = mOpen("b");
    TKTreeOneTree* c = mOpen("c");
    form->Show();
    QCoreApplication::processEvents();
    form->pTabList()->set_pActiveTab(c);
    const QPoint first = form->qPageControl->TabRect(0).center();
    // Starts as true so that the handler has to clear it for a tab dragged onto itself; the next
    // call starts from false and has to set it.
    bool accept = true;
    form->qPageControlDragOver(form->qPageControl, form->qPageControl, form->qPageControl->TabRect(2).center().x(),
                               form->qPageControl->TabRect(2).center().y(), vcl::dsDragMove, accept);
    EXPECT_FALSE(accept); // onto itself
    form->qPageControlDragOver(form->qPageControl, form->qPageControl, first.x(), first.y(), vcl::dsDragMove, accept);
    EXPECT_TRUE(accept);
    // Calls the drop handler directly with a point in the first tab. The active c goes from index
    // 2 to 0 and the others move up one: a, b, c becomes c, a, b.
    form->qPageControlDragDrop(form->qPageControl, form->qPageControl, first.x(), first.y());
    EXPECT_EQ(form->pTabList()->Items(0), c);
    EXPECT_EQ(form->pTabList()->Items(1), a);
    EXPECT_EQ(form->pTabList()->Items(2), b);
    // The pages must have moved along with the list, as the two are matched by index.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(form->qPageControl->Pages(i), form->pTabList()->Items(i)->pTabSheet());
    EXPECT_EQ(mMenuCaptions(), (QStringList{"c:  c title", "a:  a title", "b:  b title"}));
    EXPECT_TRUE(form->qWindowOnMainMenu->Items(3)->Checked());
    EXPECT_EQ(form->pTabList()->pActiveTab(), c);
}

TEST_F(MainWindowTest, MenuCaptionsAndTabHintsShowNamesLiterallyAndCutAtSeventy) {
    TKTreeOneTree* tab = mOpen("R&D");
    tab->pRoot()->pRootTitle->set_pValue(QString(80, 'x') + "|tail");
    const QString caption = mMenuCaptions().at(0);
    // The menu doubles the ampersand, since a single one would mark a shortcut letter. The cut
    // counts the text before doubling: "R&D:  " is 6 characters and 64 x follow, 70 in all, which
    // is 71 with the second ampersand.
    EXPECT_EQ(caption, ("R&&D:  " + QString(80, 'x')).left(71) + " ...");
    tab->pRoot()->pRootTitle->set_pValue("<b>a|b</b>");
    form->SetpMousePositionTabIndex(0);
    // The tags stay as typed, but the bar is dropped: in a VCL hint it separates the short text
    // from the long one.
    EXPECT_EQ(form->qPageControl->Hint(), "<b>ab</b>:  " + tab->pPrimaryFullFileName());
    // An index of -1 stands for no tab under the mouse and clears the hint.
    form->SetpMousePositionTabIndex(-1);
    EXPECT_TRUE(form->qPageControl->Hint().isEmpty());
}

TEST_F(MainWindowTest, TheMouseOverATabShowsItsHint) {
    mOpen("a");
    TKTreeOneTree* b = mOpen("b");
    form->Show();
    QCoreApplication::processEvents();
    QTabBar* bar = form->qPageControl->TabBar();
    const QPoint over = bar->tabRect(1).center();
    QTest::mouseMove(bar, over); // no button held
    const QString hint = "b title:  " + b->pPrimaryFullFileName();
    EXPECT_EQ(form->qPageControl->Hint(), hint);
    // Sent by hand, so the test doesn't wait for the delay before a tooltip appears.
    QHelpEvent help(QEvent::ToolTip, over, bar->mapToGlobal(over));
    QApplication::sendEvent(bar, &help);
    EXPECT_EQ(QToolTip::text(), form->qPageControl->Widget()->toolTip());
    EXPECT_TRUE(QToolTip::text().contains("b title:"));
    // The tooltip is shared by the whole application and would otherwise still be there for the
    // next test.
    QToolTip::hideText();
}

TEST_F(MainWindowTest, TheEditMenuEnablesByClipboardAndNode) {
    // Text on the clipboard rules out an empty clipboard as the reason for the disabled commands
    // below.
    vcl::TClipboard().set_AsText("some text");
    // Calls the Edit menu's click handler directly, which updates the commands without opening the
    // menu.
    form->Edit1Click(nullptr);
    EXPECT_FALSE(mAction("qImportAction")->Enabled()); // no outline
    EXPECT_FALSE(mAction("qSummaryFormatAction")->Enabled());
    EXPECT_FALSE(mAction("qEditPasteAsTextAction")->Enabled()); // no edit has the focus
}

} // namespace
} // namespace quill::testing
