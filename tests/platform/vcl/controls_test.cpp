/*
 * Runs the control wrappers against live Qt widgets, sending key events and clicks or calling
 * setters, then reading back text, geometry, focus and event counts. TCounter is the usual probe:
 * its methods are bound as handlers, and a test compares the calls and senders it recorded with
 * what should have fired. Tests of a single control mostly work without showing it, while those
 * about focus and shortcuts build a panel, show it and wait until its window is active, because Qt
 * delivers neither without that. The application's exception handler and the keyboard focus are
 * shared by the whole process, so a test that replaces the handler puts an empty one back.
 * Expected rectangles and positions are exact numbers that follow from the sizes set a few lines
 * earlier.
 */
#include "platform/core/exceptions.h"
#include "platform/rtf/rich_document.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/category_panels.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/custom_hint.h"
#include "platform/vcl/dialog_controls.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/std_controls.h"
#include "platform/vcl/tool_bars.h"
#include "tests/support/reported_errors.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

#include <functional>

using namespace quill;
using quill::testing::TReportedErrors;
using namespace quill::vcl;

namespace {

// Handler target that records calls. Senders are kept in order of arrival and compared by address,
// so a test can tell which control fired as well as how often.
struct TCounter {
    int fCalls = 0;
    std::vector<TObject*> fSenders;
    void mNotify(TObject* s) {
        ++fCalls;
        fSenders.push_back(s);
    }
    void mOther(TObject*) {}
    // Fails on purpose, to see how the caller of an event deals with an exception leaving its
    // handler.
    void mThrow(TObject*) { throw Exception("handler failed"); }
    // The event holds this object's address, so the counter must stay where it is for as long as a
    // control can still fire. Two events made from the same counter compare equal.
    TNotifyEvent Event() { return Method<&TCounter::mNotify>(this); }
};


// One control kind: how the program writes it and how a user changes it.
struct TControlKind {
    const char* fName;
    std::function<std::unique_ptr<TControl>(TCounter&)> fMake;
    // Must leave the counter at zero.
    std::function<void(TControl*)> fProgramWrites;
    // Has to go through the Qt widget, as a real key or click does; a call to the wrapper's setter
    // would count as the program writing.
    std::function<void(TControl*)> fUserChanges;
};

// Builds the table of control kinds. The static_casts in an entry are valid because the same
// entry's fMake created the control, so a new kind must keep its four parts matched. The handler
// is attached as the last step of fMake, which keeps the set-up itself, such as filling the combo
// box, out of the count.
std::vector<TControlKind> Kinds() {
    return {
        {"edit",
         [](TCounter& c) {
             auto e = std::make_unique<TEdit>();
             e->set_OnChange(c.Event());
             return e;
         },
         [](TControl* c) { static_cast<TEdit*>(c)->set_Text("written"); },
         [](TControl* c) { QTest::keyClicks(static_cast<TEdit*>(c)->Editor(), "x"); }},
        {"memo",
         [](TCounter& c) {
             auto e = std::make_unique<TMemo>();
             e->set_OnChange(c.Event());
             return e;
         },
         [](TControl* c) { static_cast<TMemo*>(c)->set_Text("a\r\nb"); },
         [](TControl* c) { QTest::keyClicks(static_cast<TMemo*>(c)->Editor(), "x"); }},
        {"rich edit",
         [](TCounter& c) {
             auto e = std::make_unique<TRichEdit>();
             e->set_OnChange(c.Event());
             return e;
         },
         [](TControl* c) {
             // Two program writes in a row, loading and then clearing, and both have to stay
             // silent. The text has no RTF header, so this also passes plain text through the RTF
             // setter.
             static_cast<TRichEdit*>(c)->set_Rtf("loaded");
             static_cast<TRichEdit*>(c)->Clear();
         },
         [](TControl* c) { QTest::keyClicks(static_cast<TRichEdit*>(c)->Editor(), "x"); }},
        {"check box",
         [](TCounter& c) {
             auto e = std::make_unique<TCheckBox>();
             e->set_OnClick(c.Event());
             return e;
         },
         [](TControl* c) { static_cast<TCheckBox*>(c)->set_Checked(true); },
         [](TControl* c) { static_cast<QAbstractButton*>(c->Widget())->click(); }},
        {"combo box",
         [](TCounter& c) {
             auto e = std::make_unique<TComboBox>();
             e->set_Style(csDropDownList);
             // Two items are needed: the program selects index 1, so that the user's Home key then
             // moves to index 0 and is a real change. With one item the key would change nothing.
             e->Items().Add("one");
             e->Items().Add("two");
             e->set_OnChange(c.Event());
             return e;
         },
         [](TControl* c) { static_cast<TComboBox*>(c)->set_ItemIndex(1); },
         [](TControl* c) { QTest::keyClick(static_cast<TComboBox*>(c)->Editor(), Qt::Key_Home); }},
    };
}

} // namespace

TEST(ControlsTest, OnlyTheUsersEditFiresTheChangeEvent) {
    for (const TControlKind& k : Kinds()) {
        SCOPED_TRACE(k.fName);
        // Declared before the control, so it is destroyed after it and the control's handler never
        // points at a dead counter.
        TCounter counter;
        std::unique_ptr<TControl> c = k.fMake(counter);
        k.fProgramWrites(c.get());
        // Checked before the user's change; afterwards a wrongly fired event could no longer be
        // told from a right one.
        EXPECT_EQ(counter.fCalls, 0);
        k.fUserChanges(c.get());
        // At least one rather than exactly one, as the number of events for a single user action
        // is left open here. What is fixed is that the control itself is the sender.
        EXPECT_GE(counter.fCalls, 1);
        EXPECT_EQ(counter.fSenders.front(), c.get());
    }
}

TEST(ControlsTest, HandlerExceptionsStayInsideTheEvent) {
    TReportedErrors errors;
    // The handler belongs to the application object, which outlives this test, while the error
    // list is a local. Hence the reset at the end.
    Application().set_OnException(Method<&TReportedErrors::mOnException>(&errors));
    TCounter counter;
    TEdit edit;
    edit.set_OnChange(Method<&TCounter::mThrow>(&counter));
    QTest::keyClicks(edit.Editor(), "ab");
    // Two typed letters are two changes, so the handler throws twice. The second message shows
    // that the first exception neither ended the typing nor unhooked the handler.
    EXPECT_EQ(errors.fMessages, (std::vector<std::string>{"handler failed", "handler failed"}));
    // The silent abort is not reported.
    errors.fMessages.clear();
    // Fired without any control: the event wraps a captureless lambda and the sender is null, so
    // only the treatment of the abort is tested.
    Fire(TNotifyEvent::OfFunction<[](TObject*) { Abort(); }>(), nullptr);
    EXPECT_TRUE(errors.fMessages.empty());
    Application().set_OnException({});
}

TEST(ControlsTest, HandlersCanBeTakenOverAndHandedBack) {
    TCounter form, framework;
    TEdit edit;
    edit.set_OnChange(form.Event());
    // A copy of the event, not a reference to the property: it still calls the form's handler
    // after the next line has replaced it.
    const TNotifyEvent kept = edit.OnChange();
    edit.set_OnChange(Method<&TCounter::mNotify>(&framework));
    EXPECT_NE(edit.OnChange(), kept);
    QTest::keyClicks(edit.Editor(), "a");
    kept(&edit); // the framework calls the kept handler through
    edit.set_OnChange(kept);
    // Compares with a newly made event, so equality must rest on the target object and method, not
    // on being the same event object.
    EXPECT_EQ(edit.OnChange(), form.Event());
    // The typed letter reached the framework's handler alone, and the form's single call is the
    // direct one through the kept event. A control that called both would give the form two.
    EXPECT_EQ(framework.fCalls, 1);
    EXPECT_EQ(form.fCalls, 1);
}

TEST(ControlsTest, MemoAndRichEditTextUseCrLfAndPositionsCountIt) {
    TMemo memo;
    memo.set_Text("one\ntwo\r\nthree");
    EXPECT_EQ(memo.Text(), "one\r\ntwo\r\nthree");
    // The first line and its break take five characters, o n e CR LF, so 5 is the start of the
    // second line. If the break counted as one character, 5 would be the w and the selection would
    // be wrong.
    memo.set_SelStart(5);
    memo.set_SelLength(3);
    EXPECT_EQ(memo.SelText(), "two");
    EXPECT_EQ(memo.SelStart(), 5);
    TRichEdit rich;
    // Text without an RTF header is taken as plain text, and its line break comes back as CR LF.
    rich.set_Rtf("first\r\nsecond");
    EXPECT_EQ(rich.Text(), "first\r\nsecond");
    rich.set_Rtf("");
    EXPECT_EQ(rich.Text(), "");
}

TEST(ControlsTest, EditStatesAndBorders) {
    TEdit edit;
    edit.set_ReadOnly(true);
    edit.set_BorderStyle(bsNone);
    EXPECT_TRUE(edit.Editor()->isReadOnly());
    EXPECT_FALSE(edit.Editor()->hasFrame());
    TMemo memo;
    memo.set_BorderStyle(bsNone);
    EXPECT_EQ(memo.Editor()->frameShape(), QFrame::NoFrame);
    memo.set_WantTabs(true);
    EXPECT_FALSE(memo.Editor()->tabChangesFocus());
    // Parent's colour and own colour.
    TPanel panel;
    panel.set_Color(QColor(10, 20, 30));
    edit.set_Parent(&panel);
    // From here the edit takes its colour from the panel, and the widget's palette has to follow,
    // not just the property.
    edit.set_ParentColor(true);
    EXPECT_EQ(edit.Color(), QColor(10, 20, 30));
    EXPECT_EQ(edit.Widget()->palette().color(QPalette::Base), QColor(10, 20, 30));
    // Setting an own colour also ends the link to the parent's colour; otherwise the panel's
    // colour would win again.
    edit.set_Color(Qt::white);
    EXPECT_FALSE(edit.ParentColor());
    EXPECT_EQ(edit.Widget()->palette().color(QPalette::Base), QColor(Qt::white));
    // The panel is declared later and so destroyed first, and a parent frees the controls it
    // holds. Left in place, this edit on the stack would be deleted by the panel and then
    // destroyed again.
    edit.set_Parent(nullptr);
}

TEST(ControlsTest, LabelShowsPlainTextAndTakesItsSize) {
    TLabel label;
    // The tags must appear as typed. QLabel by default guesses the format from the text and would
    // show this caption in bold.
    label.set_Caption("<b>not bold</b>");
    EXPECT_EQ(static_cast<QLabel*>(label.Widget())->textFormat(), Qt::PlainText);
    EXPECT_EQ(label.Width(), label.Widget()->sizeHint().width());
    label.set_Hint("<i>x</i>");
    // Tooltips guess their format in the same way, so the hint is escaped and wrapped in markup of
    // its own, which also keeps its blanks and line breaks.
    EXPECT_EQ(label.Widget()->toolTip(), "<p style='white-space:pre'>&lt;i&gt;x&lt;/i&gt;</p>");
}

TEST(ControlsTest, OwnersAndParentsFreeWhatTheyHold) {
    auto form = std::make_unique<TPanel>();
    TPanel* page = Create<TPanel>(form.get());
    page->set_Parent(form.get());
    TEdit* edit = Create<TEdit>(form.get());
    edit->set_Parent(page);
    edit->set_Name("qTitleEdit");
    TLabel* loose = new TLabel; // no owner: its parent frees it
    loose->set_Parent(page);
    // Owning and parenting are separate: the form owns the page and the edit, which makes two,
    // while the label has a parent but no owner and is not counted.
    EXPECT_EQ(form->ComponentCount(), 2);
    EXPECT_EQ(TControl::FromWidget(edit->Editor()), edit);
    EXPECT_EQ(edit->Widget()->objectName(), "qTitleEdit");
    // The page takes the edit and the label with it, although the edit is owned by the form. The
    // edit has to remove itself from the form's list, or the form would free it a second time
    // later.
    Free(page); // frees its children, which leave their owner
    EXPECT_EQ(form->ComponentCount(), 0);
    EXPECT_EQ(form->ControlCount(), 0);
}

TEST(ControlsTest, AlignmentStacksControlsAndFollowsResizes) {
    TPanel holder;
    holder.SetBounds(0, 0, 400, 300);
    TPanel tree, fields, top;
    TSplitter splitter;
    for (TControl* c : std::initializer_list<TControl*>{&tree, &splitter, &fields, &top}) c->set_Parent(&holder);
    top.set_Height(20);
    top.set_Align(alTop);
    tree.set_Width(150);
    tree.set_Align(alLeft);
    // Controls with the same alignment are stacked by their position, so the splitter's left edge
    // must lie beyond the tree's 150 pixels before it is aligned; at 0 it would compete with the
    // tree for the outer place.
    splitter.set_Left(160); // just beyond the tree
    splitter.set_Align(alLeft);
    fields.set_Align(alClient);
    // The top panel takes the full width first, leaving 280 of the 300 pixels in height. The
    // left-aligned controls then use 150 and 3 pixels, and the client panel gets the rest: 400 -
    // 153 = 247.
    EXPECT_EQ(top.BoundsRect(), QRect(0, 0, 400, 20));
    EXPECT_EQ(tree.BoundsRect(), QRect(0, 20, 150, 280));
    EXPECT_EQ(splitter.BoundsRect(), QRect(150, 20, 3, 280));
    EXPECT_EQ(fields.BoundsRect(), QRect(153, 20, 247, 280));

    holder.set_Width(500);
    // Only the client panel absorbs the extra width: 500 - 153 = 347.
    EXPECT_EQ(fields.Width(), 347);
    // The splitter finds its target from the layout: the control it lies against on its aligned
    // side.
    EXPECT_EQ(splitter.ResizeControl(), &tree);
    TCounter moved;
    splitter.set_OnMoved(moved.Event());
    splitter.MoveBy(40);
    // Moving by 40 widens the tree from 150 to 190, and the client panel starts after the 3-pixel
    // splitter at 193.
    EXPECT_EQ(tree.Width(), 190);
    EXPECT_EQ(fields.Left(), 193);
    EXPECT_EQ(moved.fCalls, 1);
    splitter.MoveBy(-1000); // never below the minimum size
    EXPECT_EQ(tree.Width(), splitter.MinSize());
    // Hidden controls give up their space. With the panel and the splitter gone, the tree as
    // client fills the full 500 pixels under the top panel.
    fields.Hide();
    tree.set_Align(alClient);
    splitter.Hide();
    EXPECT_EQ(tree.BoundsRect(), QRect(0, 20, 500, 280));
    for (TControl* c : std::initializer_list<TControl*>{&tree, &splitter, &fields, &top}) c->set_Parent(nullptr);
}

TEST(ControlsTest, AnchorsKeepTheDistanceToTheRightAndBottom) {
    TPanel holder;
    holder.SetBounds(0, 0, 300, 200);
    TEdit stretch, follow;
    stretch.set_Parent(&holder);
    follow.set_Parent(&holder);
    stretch.SetBounds(10, 10, 250, 20); // 40 from the right edge
    stretch.set_Anchors({akLeft, akTop, akRight});
    follow.SetBounds(200, 150, 50, 20); // 50 from the right, 30 from the bottom
    follow.set_Anchors({akRight, akBottom});
    holder.SetBounds(0, 0, 400, 260);
    // Anchored left and right, so the width gives way: 400 - 10 - 40 = 350.
    EXPECT_EQ(stretch.BoundsRect(), QRect(10, 10, 350, 20));
    // Anchored only right and bottom, so it keeps its size and moves: left is 400 - 50 - 50 = 300
    // and top is 260 - 30 - 20 = 210.
    EXPECT_EQ(follow.BoundsRect(), QRect(300, 210, 50, 20));
    stretch.set_Parent(nullptr);
    follow.set_Parent(nullptr);
}

TEST(ControlsTest, PageControlWithHiddenTabsAndScrollingPages) {
    TPanel form;
    form.SetBounds(0, 0, 300, 200);
    TPageControl* pages = Create<TPageControl>(&form);
    pages->set_Parent(&form);
    pages->set_Align(alClient);
    TTabSheet* first = Create<TTabSheet>(&form);
    first->set_PageControl(pages);
    first->set_Caption("First");
    TTabSheet* second = Create<TTabSheet>(&form);
    second->set_PageControl(pages);
    second->set_Caption("Second");
    EXPECT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(second->PageIndex(), 1);
    EXPECT_EQ(pages->TabBar()->count(), 2);
    first->set_TabVisible(false);
    second->set_TabVisible(false);
    // The form is not shown yet, so isVisible would be false in any case. isVisibleTo asks whether
    // the bar would show if the page control did, which is the real question.
    EXPECT_FALSE(pages->TabBar()->isVisibleTo(pages->Widget()));
    pages->set_ActivePage(second); // a page without its tab can be active
    EXPECT_EQ(pages->ActivePage(), second);
    EXPECT_EQ(pages->ActivePageIndex(), 1);

    form.Widget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
    TScrollBox* box = Create<TScrollBox>(&form);
    box->set_Parent(second);
    box->set_Align(alClient);
    box->set_Name("qNodeFields");
    EXPECT_EQ(box->Width(), second->ClientWidth());
    TEdit* low = Create<TEdit>(&form);
    low->set_Parent(box);
    low->SetBounds(4, 900, 100, 20);
    // The field's top 900 plus its height 20 gives 920: the scrolled area must reach that far,
    // while the visible part of the box stays smaller.
    EXPECT_GE(box->ClientWidget()->height(), 920); // the page scrolls down to the lowest field
    EXPECT_LT(box->ClientHeight(), 920);

    // Every page fills the page area, the hidden one too, through resizes and page changes.
    const auto fills = [&](TTabSheet* yPage) {
        // Lets pending resize and layout events run first, then compares the real widget's size
        // with the page control's client area, and the sheet's own idea of its width with the
        // same.
        QCoreApplication::processEvents();
        return yPage->Widget()->size() == QSize(pages->ClientWidth(), pages->ClientHeight()) &&
               yPage->ClientWidth() == pages->ClientWidth();
    };
    EXPECT_TRUE(fills(second));
    form.SetBounds(0, 0, 420, 260);
    EXPECT_TRUE(fills(second));
    // This page was hidden while the form grew to 420 by 260, so it shows whether a page catches
    // up with a resize it did not see.
    pages->set_ActivePage(first);
    EXPECT_TRUE(fills(first));
    // The same the other way round: the second page is hidden during this resize and only then
    // activated.
    form.SetBounds(0, 0, 380, 240);
    pages->set_ActivePage(second);
    EXPECT_TRUE(fills(second));
    // The contents of the page follow as well: the scroll box is a client-aligned child and ends
    // at the form's new width.
    EXPECT_EQ(box->Width(), 380);
}

// A form built hidden, as every form is: the containers' client areas have their sizes at
// once, so the anchors of controls placed in design coordinates hold when it shows.
TEST(ControlsTest, AnchorsInsideContainersBuiltBeforeTheFirstShowing) {
    TPanel form;
    form.SetBounds(0, 0, 400, 300);
    TPageControl* pages = Create<TPageControl>(&form);
    pages->set_Parent(&form);
    pages->set_Align(alClient);
    TTabSheet* page = Create<TTabSheet>(&form);
    page->set_PageControl(pages);
    TScrollBox* box = Create<TScrollBox>(&form);
    box->set_Parent(page);
    box->set_Align(alClient);
    // Checked before the form is shown. If the box still had a default size here, the anchor
    // distances taken below would be measured against the wrong width.
    EXPECT_EQ(box->ClientWidth(), 400);
    TPanel* top = Create<TPanel>(&form);
    top->set_Parent(box);
    top->SetBounds(0, 0, 400, 100);
    top->set_Align(alTop);
    TEdit* edit = Create<TEdit>(&form);
    edit->set_Parent(top);
    edit->SetBounds(100, 8, 280, 22); // 20 from the right edge
    edit->set_Anchors({akLeft, akTop, akRight});

    form.Widget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
    form.SetBounds(0, 0, 500, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(top->Width(), box->ClientWidth());
    // QRect's right() is the last pixel inside, one less than left plus width, hence the extra 1.
    // The gap was 400 - 380 = 20 when the form was built and must still be 20 at the new width.
    EXPECT_EQ(top->ClientWidth() - edit->BoundsRect().right() - 1, 20);
}

TEST(ControlsTest, PopupMenuItemsSubmenusAndShortcuts) {
    TPopupMenu menu;
    TCounter clicks;
    // Makes an item bound to the shared counter. The menu takes over the unique_ptr and gives back
    // a plain pointer, which is good only as long as the menu keeps the item.
    auto item = [&](const QString& caption) {
        auto i = std::make_unique<TMenuItem>();
        i->set_Caption(caption);
        i->set_OnClick(clicks.Event());
        return i;
    };
    TEdit target;
    target.set_PopupMenu(&menu);
    TMenuItem* up = menu.Items()->Add(item("Move Up"));
    up->set_ShortCut(ShortCut(Qt::Key_Up, Qt::ControlModifier));
    // A single dash as caption makes the item a separator line.
    TMenuItem* line = menu.Items()->Add(item("-"));
    TMenuItem* first = menu.Items()->Insert(0, item("First"));
    TMenuItem* sub = menu.Items()->Add(item("Colors and Styles"));
    TMenuItem* red = sub->Add(item("red"));
    red->set_ShortCut(ShortCut(Qt::Key_F1, Qt::ControlModifier));
    // First, Move Up, the line and the submenu's item. The red item belongs to the submenu and
    // counts neither here nor in the Qt menu.
    EXPECT_EQ(menu.Items()->Count(), 4);
    EXPECT_EQ(first->MenuIndex(), 0);
    EXPECT_TRUE(line->IsLine());
    EXPECT_TRUE(line->Action()->isSeparator());
    EXPECT_EQ(menu.Menu()->actions().size(), 4);
    // Adding a child is what gives an item a Qt submenu.
    EXPECT_NE(sub->Action()->menu(), nullptr);
    red->Action()->trigger();
    // Only the chosen item fires; the item that holds the submenu does not fire for its child.
    EXPECT_EQ(clicks.fSenders, (std::vector<TObject*>{red}));
    // An item may free the menu's items from its own click handler.
    struct TRebuild {
        TPopupMenu* fMenu;
        void mClick(TObject*) { fMenu->Items()->Clear(); }
    } rebuild{&menu};
    up->set_OnClick(Method<&TRebuild::mClick>(&rebuild));
    // The item is destroyed while its own click is still being handled, so the code that fired the
    // event may not touch the item afterwards. The pointers up, line, first, sub and red are dead
    // from here on.
    up->Action()->trigger();
    EXPECT_EQ(menu.Items()->Count(), 0);
}

TEST(ControlsTest, PopupShortcutsOfTheFocusedControlComeBeforeTheWindows) {
    TPanel form;
    form.SetBounds(0, 0, 200, 100);
    TPanel* inner = Create<TPanel>(&form);
    inner->set_Parent(&form);
    TEdit* edit = Create<TEdit>(&form);
    edit->set_Parent(inner);
    TPopupMenu menu;
    inner->set_PopupMenu(&menu); // a parent's menu counts for the controls inside
    TCounter ours, windows, keys;
    auto item = std::make_unique<TMenuItem>();
    item->set_Caption("Move Up");
    item->set_ShortCut(ShortCut(Qt::Key_Up, Qt::ControlModifier));
    item->set_OnClick(ours.Event());
    TMenuItem* up = menu.Items()->Add(std::move(item));
    QAction windowAction;
    // The same keys as the menu item, set on the window. Unless the popup menu gets its turn
    // first, Qt would hand the key press to this action or find it ambiguous.
    windowAction.setShortcut(ShortCut(Qt::Key_Up, Qt::ControlModifier));
    QObject::connect(&windowAction, &QAction::triggered, [&] { windows.mNotify(nullptr); });
    form.Widget()->addAction(&windowAction);
    // Counts the key events that reach the control itself, to show that a key used as a shortcut
    // is not delivered a second time.
    struct TKeys {
        int fKeys = 0;
        void mKey(TObject*, TKeyCode&, TShiftState) { ++fKeys; }
    } seen;
    edit->set_OnKeyDown(Method<&TKeys::mKey>(&seen));
    form.Widget()->show();
    form.Widget()->activateWindow();
    // Window shortcuts work only in the active window, so without this wait the last check could
    // fail for reasons outside the controls.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
    edit->SetFocus();
    QTest::keyClick(edit->Editor(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(ours.fCalls, 1);
    EXPECT_EQ(windows.fCalls, 0);
    EXPECT_EQ(seen.fKeys, 0); // the shortcut is not a key for the control
    up->set_Enabled(false); // a disabled item still takes its key, and does nothing
    QTest::keyClick(edit->Editor(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(ours.fCalls, 1);
    EXPECT_EQ(windows.fCalls, 0);
    up->set_Visible(false); // a hidden one does not
    QTest::keyClick(edit->Editor(), Qt::Key_Up, Qt::ControlModifier);
    // The same key press now reaches the window's action, which also proves that this action
    // worked all along and was only held back before.
    EXPECT_EQ(windows.fCalls, 1);
    form.Widget()->removeAction(&windowAction);
}

TEST(ControlsTest, FocusEventsAndCanFocus) {
    TPanel form;
    form.SetBounds(0, 0, 200, 100);
    TEdit* a = Create<TEdit>(&form);
    TEdit* b = Create<TEdit>(&form);
    a->set_Parent(&form);
    b->set_Parent(&form);
    EXPECT_FALSE(a->CanFocus()); // the form is not on screen
    form.Widget()->show();
    form.Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
    // Focus is put on the other edit before the handlers are attached, so that the entry and exit
    // counted below come from the two moves that follow and not from showing the form.
    b->SetFocus();
    TCounter enter, exit;
    a->set_OnEnter(enter.Event());
    a->set_OnExit(exit.Event());
    EXPECT_TRUE(a->CanFocus());
    a->SetFocus();
    EXPECT_TRUE(a->Focused());
    b->SetFocus();
    EXPECT_EQ(enter.fCalls, 1);
    EXPECT_EQ(exit.fCalls, 1);
    // Being on screen is not enough: a disabled control refuses the focus too.
    b->set_Enabled(false);
    EXPECT_FALSE(b->CanFocus());
}

// A shown panel of controls, each placed below the one before.
struct TShownPanel {
    TPanel form;
    // Top of the next control. Each one adds its height and a gap of 2: after a 24-pixel edit the
    // next starts at 26, and after a 60-pixel memo there the one after it at 88.
    int fTop = 0;
    TShownPanel() { form.SetBounds(0, 0, 300, 400); }
    // The panel owns and parents the control, so the pointer returned stays valid as long as the
    // panel does. The order of the calls is also the order in which Tab visits the controls.
    template <class T> T* mAdd(int yHeight = 24) {
        T* c = Create<T>(&form);
        c->set_Parent(&form);
        c->SetBounds(0, fTop, 200, yHeight);
        fTop += yHeight + 2;
        return c;
    }
    // False when the window does not become active in time. Callers assert on it, because keys
    // sent to the focused widget mean nothing without an active window.
    bool mShow() {
        form.Widget()->show();
        form.Widget()->activateWindow();
        return QTest::qWaitForWindowActive(form.Widget());
    }
};

// Looks up the focused widget at each call, so a series of keys follows the focus as a user's
// typing would. Some widget must have the focus already.
void KeyOnFocus(Qt::Key yKey, Qt::KeyboardModifiers yMods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), yKey, yMods);
}

// Tab types a tab in a memo or rich edit that takes tabs; Ctrl+Tab and Shift+Ctrl+Tab leave
// them, and any edit, for the next or previous control Tab reaches (not a hidden or
// disabled one).
TEST(ControlsTest, ControlTabLeavesAnEditThatTakesTabs) {
    TShownPanel p;
    TEdit* first = p.mAdd<TEdit>();
    TMemo* memo = p.mAdd<TMemo>(60);
    TEdit* hidden = p.mAdd<TEdit>();
    TEdit* disabled = p.mAdd<TEdit>();
    TRichEdit* rich = p.mAdd<TRichEdit>(60);
    TEdit* last = p.mAdd<TEdit>();
    memo->set_WantTabs(true);
    rich->set_WantTabs(true);
    hidden->set_Visible(false);
    disabled->set_Enabled(false);
    ASSERT_TRUE(p.mShow());
    memo->SetFocus();
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shiftCtrl = Qt::ShiftModifier | Qt::ControlModifier;
    // Each step gives a key and the control that must have the focus afterwards. Shift with Tab
    // can arrive as Tab or as Backtab, so both forms are tried on the way back. The steps depend
    // on each other, each starting where the last one ended.
    const struct {
        Qt::Key fKey;
        Qt::KeyboardModifiers fMods;
        TWinControl* fThen;
    } steps[] = {{Qt::Key_Tab, {}, memo},          {Qt::Key_Tab, ctrl, rich},          {Qt::Key_Tab, {}, rich},
                 {Qt::Key_Tab, ctrl, last},        {Qt::Key_Backtab, shiftCtrl, rich}, {Qt::Key_Tab, shiftCtrl, memo},
                 {Qt::Key_Backtab, shiftCtrl, first}, {Qt::Key_Tab, ctrl, memo}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        KeyOnFocus(steps[i].fKey, steps[i].fMods);
        EXPECT_EQ(QApplication::focusWidget(), steps[i].fThen->Widget()) << "step " << i;
    }
    // Exactly one tab: the plain Tab steps typed it, and the Ctrl+Tab steps that entered or left
    // the control added nothing.
    EXPECT_EQ(memo->Text(), "\t");
    EXPECT_EQ(rich->Text(), "\t");
    EXPECT_TRUE(first->Text().isEmpty());
    EXPECT_TRUE(last->Text().isEmpty());
}

// Buttons, check boxes, radio buttons and caption bars look different with the focus,
// whether Tab or the program put it there; a caption bar takes the focus by Tab, folds with
// Return, Enter and Space, and, open, hands Tab to the controls inside before the next one.
TEST(ControlsTest, FocusedButtonsBoxesAndCaptionBarsDrawAFocusFrame) {
    TShownPanel p;
    TEdit* start = p.mAdd<TEdit>();
    auto* button = p.mAdd<TButton>(28);
    button->set_Caption("Begin");
    button->set_Default(true);
    auto* box = p.mAdd<TCheckBox>();
    box->set_Caption("Active:");
    auto* radio = p.mAdd<TRadioButton>();
    radio->set_Caption("from outline");
    auto* panel = p.mAdd<TCategoryPanel>(100);
    panel->set_Caption("Report Name and Notes");
    TEdit* after = p.mAdd<TEdit>(); // made before the panel's own control
    TEdit* inside = Create<TEdit>(&p.form);
    inside->set_Parent(panel);
    inside->SetBounds(4, 4, 100, 24);
    ASSERT_TRUE(p.mShow());
    // The caption bar is an inner widget of the category panel without an accessor here, so it is
    // found by type. This works while it is the only tool button on the form.
    QWidget* bar = p.form.Widget()->findChild<QToolButton*>();
    ASSERT_TRUE(bar);
    const std::pair<const char*, QWidget*> stops[] = {
        {"button", button->Widget()}, {"check box", box->Widget()}, {"radio", radio->Widget()}, {"bar", bar}};
    for (const auto& [name, widget] : stops) {
        // Taken before Tab is pressed, while the widget does not have the focus, and compared with
        // a second picture after. The order of the stops must match the order the controls were
        // added in.
        const QImage unfocused = widget->grab().toImage();
        KeyOnFocus(Qt::Key_Tab);
        // Stops the test at once: with the focus elsewhere, the picture comparison would say
        // nothing about this widget.
        ASSERT_EQ(QApplication::focusWidget(), widget) << name;
        EXPECT_NE(widget->grab().toImage(), unfocused) << name;
    }
    start->SetFocus();
    const QImage unfocused = button->Widget()->grab().toImage();
    button->SetFocus(); // the program's focus shows the same
    EXPECT_NE(button->Widget()->grab().toImage(), unfocused);

    bar->setFocus(Qt::BacktabFocusReason);
    bool collapsed = panel->Collapsed();
    // Each key has to flip the state. Four flips bring the panel back to where it started, so it
    // is open again for the Tab checks below.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter, Qt::Key_Return}) {
        KeyOnFocus(key);
        EXPECT_EQ(panel->Collapsed(), !collapsed) << key;
        collapsed = panel->Collapsed();
    }
    EXPECT_EQ(QApplication::focusWidget(), bar);
    // Opened, Tab goes into the panel first.
    ASSERT_FALSE(panel->Collapsed());
    // The inner edit was created after the one below the panel, so plain creation order would
    // visit it last. Its place inside the panel must decide instead.
    KeyOnFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), inside->Widget());
    KeyOnFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after->Widget());
}

TEST(ControlsTest, ReplacingTheSelectionIsAnEditAndRtfGoesInWithoutTheClipboard) {
    TCounter counter;
    TEdit edit;
    TMemo memo;
    for (TCustomEdit* e : std::initializer_list<TCustomEdit*>{&edit, &memo}) {
        e->set_OnChange(counter.Event());
        e->set_Text("ab");
        e->set_SelStart(1);
        e->set_SelText("1\r\n2");
    }
    // One event for each of the two controls, from set_SelText alone; setting the text and the
    // caret stays silent.
    EXPECT_EQ(counter.fCalls, 2);
    EXPECT_EQ(memo.Text(), "a1\r\n2b");
    TRichEdit rich;
    rich.set_OnChange(counter.Event());
    rich.set_Rtf("start end");
    // Behind the blank of "start ", which is six characters long, so the inserted text lands
    // before "end".
    rich.set_SelStart(6);
    rich.InsertRtf("middle ");
    EXPECT_EQ(rich.Text(), "start middle end");
    // Still 2: unlike replacing the selection, loading and inserting RTF raise no change event.
    EXPECT_EQ(counter.fCalls, 2);
}

// Notes wrap between words, and anywhere in a word longer than the line; a run of 100 KB
// without blanks wraps too (and fast), and does not spoil how the next note wraps.
TEST(ControlsTest, NotesWrapBetweenWordsAndAnywhereInAWordLongerThanTheLine) {
    TRichEdit rich;
    rich.Widget()->resize(300, 200);
    rich.Widget()->show();
    // Loads a note and returns its first paragraph fully laid out. Qt lays out long documents bit
    // by bit, and asking for the document size forces the rest, so that the line counts are final.
    // The returned block is good only until the next note is loaded.
    const auto laidOut = [&](const QString& yNote) {
        rich.set_Text(yNote);
        QApplication::processEvents();
        rich.Document()->documentLayout()->documentSize();
        return rich.Document()->firstBlock();
    };
    // True if every line after the first begins right behind a blank. It also wants more than ten
    // lines, since a note that did not wrap at all would pass otherwise.
    const auto breaksBetweenWords = [](const QTextBlock& yBlock) {
        const QTextLayout* layout = yBlock.layout();
        for (int i = 1; i < layout->lineCount(); ++i)
            if (!yBlock.text()[layout->lineAt(i).textStart() - 1].isSpace()) return false;
        return layout->lineCount() > 10;
    };
    QString words;
    while (words.size() < 2000) words += QStringLiteral("alpha beta gamma delta ");

    // Two paragraphs: about 2000 characters of ordinary words, then one word of 300 letters that
    // cannot fit a line of 300 pixels.
    QTextBlock block = laidOut(words + "\r\n" + QString(300, QLatin1Char('x')));
    EXPECT_TRUE(breaksBetweenWords(block));
    EXPECT_GT(block.next().layout()->lineCount(), 3);
    EXPECT_GT(laidOut(QString(100000, QLatin1Char('y'))).layout()->lineCount(), 100);
    // The same words again after the 100,000-letter run, to show that the wrapping chosen for that
    // run does not stay behind.
    EXPECT_TRUE(breaksBetweenWords(laidOut(words)));
}

// A run counts up to where a line may break: words joined by no-break spaces are one run
// (and wrap anywhere), ideographs break between each other, whether the note is loaded or
// the run typed into it.
TEST(ControlsTest, NotesWithWordsJoinedByNoBreakSpacesWrapAnywhere) {
    // Joins four-letter words with the given character: 500 words make one string of 500 * 4 + 499
    // = 2499 characters.
    const auto joined = [](QChar yJoiner, int yWords) {
        QStringList words;
        for (int i = 0; i < yWords; ++i) words << QStringLiteral("word");
        return words.join(yJoiner);
    };
    // What counts is the longest unbroken run, not the length of the note. A run of 2499
    // characters switches to wrapping anywhere, but two runs of 1499 with a blank between them do
    // not, though together they are longer.
    const struct {
        const char* name;
        QString text;
        bool anywhere;
    } cases[] = {
        {"no-break spaces", joined(QChar(0x00A0), 500), true},
        {"narrow no-break spaces", joined(QChar(0x202F), 500), true},
        {"figure spaces", joined(QChar(0x2007), 500), true},
        {"blanks", joined(QLatin1Char(' '), 500), false},
        {"short runs of no-break spaces", joined(QChar(0x00A0), 300) + ' ' + joined(QChar(0x00A0), 300), false},
        {"ideographs", QString(3000, QChar(0x6F22)), false},
    };
    TRichEdit rich;
    rich.Widget()->resize(300, 200);
    for (const auto& c : cases) {
        rich.set_Text(c.text);
        EXPECT_EQ(rich.Editor()->wordWrapMode() == QTextOption::WrapAnywhere, c.anywhere) << c.name;
    }
    // Only the blanks between the words are replaced, not the one that ends the RTF header. \~ is
    // RTF's no-break space, so the run is first recognisable after the RTF has been read.
    rich.set_Rtf(QStringLiteral("{\\rtf1 ") + joined(QLatin1Char(' '), 500).replace(' ', "\\~") + '}');
    EXPECT_EQ(rich.Editor()->wordWrapMode(), QTextOption::WrapAnywhere) << "RTF no-break spaces";

    rich.set_Text(joined(QLatin1Char(' '), 2000));
    // A note of 9999 characters with ordinary blanks keeps the normal mode. This must hold first,
    // or the check after typing would prove nothing.
    ASSERT_EQ(rich.Editor()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Position 5000 is the start of a word, as each word with its blank takes five characters. The
    // 2249 characters typed there join up with that word into one long run.
    rich.set_SelStart(5000);
    QTest::keyClicks(rich.Editor(), joined(QChar(0x00A0), 450));
    EXPECT_EQ(rich.Editor()->wordWrapMode(), QTextOption::WrapAnywhere) << "typed";
}

// The rich edit's own viewport is what an edit's viewport is: it takes drops, shows the
// text cursor, follows the mouse and paints the base colour.
TEST(ControlsTest, ARichEditsViewportIsAnEditsViewport) {
    TRichEdit rich;
    QTextEdit plain;
    const QWidget* ours = rich.Editor()->viewport();
    const QWidget* theirs = plain.viewport();
    EXPECT_EQ(ours->acceptDrops(), theirs->acceptDrops());
    EXPECT_EQ(ours->cursor().shape(), theirs->cursor().shape());
    EXPECT_EQ(ours->hasMouseTracking(), theirs->hasMouseTracking());
    EXPECT_EQ(ours->backgroundRole(), theirs->backgroundRole());
    EXPECT_EQ(ours->autoFillBackground(), theirs->autoFillBackground());
    EXPECT_EQ(ours->objectName(), theirs->objectName());
    // Qt measures fonts against the layout's paint device, so it must be this viewport for the
    // line breaks to match what is drawn.
    EXPECT_EQ(rich.Document()->documentLayout()->paintDevice(), ours);
}

// An empty or plain value keeps nothing of the value before it: the text loaded and what is
// typed after it are in the control's font, without style, in a plain paragraph; the RTF
// names that font.
TEST(ControlsTest, AnEmptyOrPlainValueTakesTheControlsFontWithoutStyle) {
    // Ends in bold at 20 points in another font, so the format at the end of the text is what
    // could leak into the next value.
    const QString boldEnd = "{\\rtf1{\\fonttbl{\\f0\\fnil Courier New;}}\\f0\\fs40 plain \\b bold}";
    // Covers the paragraph side: centred, with a bullet, and in italics.
    const QString centredBullet =
        "{\\rtf1{\\fonttbl{\\f0\\fnil Courier New;}}\\pard\\qc{\\pntext\\'B7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'B7}}"
        "\\f0\\i item\\par}";
    const struct {
        const char* fName;
        std::function<void(TRichEdit&)> fLoad;
        QString fText;
    } loads[] = {
        {"empty RTF", [](TRichEdit& e) { e.set_Rtf(QString()); }, ""},
        {"clear", [](TRichEdit& e) { e.Clear(); }, ""},
        {"plain text", [](TRichEdit& e) { e.set_Text("given "); }, "given "},
    };
    for (const QString& before : {boldEnd, centredBullet}) {
        for (const auto& load : loads) {
            SCOPED_TRACE(load.fName);
            TRichEdit rich;
            QFont font("Serif", 11);
            rich.set_Font(font);
            rich.set_Rtf(before);
            // With the caret at the end, the editor's current typing format is that of the old
            // value. This is the state in which a careless load would pass bold or italics on.
            rich.Editor()->moveCursor(QTextCursor::End);
            load.fLoad(rich);
            rich.Editor()->moveCursor(QTextCursor::End);
            QTest::keyClicks(rich.Editor(), "typed");
            EXPECT_EQ(rich.Text(), load.fText + "typed");
            // Reads the control's own RTF back, so the check covers what would be stored and not
            // just what is on screen.
            const rtf::TRichDocument document = rtf::ReadRtf(QStringView(rich.Rtf()));
            ASSERT_EQ(document.fParagraphs.size(), 1u) << rich.Rtf().toStdString();
            const rtf::TParagraph& p = document.fParagraphs[0];
            // A default paragraph format: neither the centring nor the bullet of the earlier value
            // is left.
            EXPECT_EQ(p.fFormat, rtf::TParagraphFormat());
            for (const rtf::TSpan& span : p.fSpans) {
                EXPECT_FALSE(span.fFormat.fBold || span.fFormat.fItalic) << rich.Rtf().toStdString();
                EXPECT_EQ(span.fFormat.fFontName, rich.Editor()->font().family());
                // RTF sizes are in half points, so the 11-point font gives 22.
                EXPECT_EQ(span.fFormat.fSize, 22);
            }
        }
    }

    // Plain text is written in the font it is shown in now, also after the font changes.
    TRichEdit rich;
    rich.set_Font(QFont("Serif", 11));
    rich.set_Text("shown");
    // Reading the RTF before the font changes matters: if that result were kept and handed out
    // again, the checks below would still find the first font.
    const QString inSerif = rich.Rtf();
    rich.set_Font(QFont("Monospace", 9));
    const rtf::TRichDocument document = rtf::ReadRtf(QStringView(rich.Rtf()));
    ASSERT_EQ(document.fParagraphs.size(), 1u) << inSerif.toStdString();
    for (const rtf::TSpan& span : document.fParagraphs[0].fSpans) {
        EXPECT_EQ(span.fFormat.fFontName, rich.Editor()->font().family()) << rich.Rtf().toStdString();
        // 9 points in half points.
        EXPECT_EQ(span.fFormat.fSize, 18);
    }
}

TEST(ControlsTest, UndoCannotTakeALoadedValueAway) {
    TCounter counter;
    TRichEdit rich;
    rich.set_OnChange(counter.Event());
    rich.set_Rtf("loaded");
    // Loading must leave nothing to undo, so this has no effect on the text, and it does not raise
    // a change event either.
    rich.Undo();
    EXPECT_EQ(rich.Text(), "loaded");
    EXPECT_EQ(counter.fCalls, 0);
}

TEST(ControlsTest, CustomHintShowsTitleAndDescriptionAsPlainText) {
    TCustomHint hint;
    hint.set_Title("<b>Title</b>");
    hint.set_Description("line 1\r\nline 2");
    hint.ShowHint(QPoint(30, 40));
    EXPECT_TRUE(hint.Showing());
    EXPECT_EQ(hint.ShownAt(), QPoint(30, 40));
    // The outer bold tag is the hint's own way of marking the title, while the tags in the title
    // are escaped and show as text. The CR LF in the description becomes one line break.
    EXPECT_EQ(QToolTip::text(),
              "<p style='white-space:pre'><b>&lt;b&gt;Title&lt;/b&gt;</b><br>line 1<br>line 2</p>");
    hint.HideHint();
    EXPECT_FALSE(hint.Showing());
}

// Buttons that do not fit start a new row (never with a gap) and the bar grows to hold
// its rows; the control below it follows, and both go back when the bar widens.
TEST(ControlsTest, ToolBarWrapsItsButtonsIntoRows) {
    TPanel form;
    form.SetBounds(0, 0, 100, 200);
    TToolBar* bar = Create<TToolBar>(&form);
    bar->set_Parent(&form);
    bar->set_Align(alTop);
    TPanel* below = Create<TPanel>(&form);
    below->set_Parent(&form);
    below->set_Align(alClient);
    // One action serves all the picture buttons, which take their caption from it.
    TAction* action = Create<TAction>(&form);
    action->set_Caption("&Bold");
    QPixmap picture(16, 16);
    picture.fill(Qt::black);
    for (int i = 0; i < 3; ++i)
        bar->mAddButton(tbsButton, action)->set_Picture(QIcon(picture));
    TToolButton* gap = bar->mAddButton(tbsSeparator);
    TToolButton* last = bar->mAddButton(tbsButton, action);
    last->set_Picture(QIcon(picture));
    action->set_Enabled(false); // the action's empty hint leaves the button's own

    // The third button starts at 2 + 2 * 24 = 50.
    EXPECT_EQ(bar->Buttons(2)->Left(), 50); // three 24-pixel buttons from x = 2
    // The separator comes at 74, still within the 100 pixels, and stays on the first row. The
    // button behind it no longer fits and starts the second row at the left margin, at 2 + 24 = 26
    // from the top.
    EXPECT_EQ(gap->Top(), 2);
    EXPECT_EQ(last->BoundsRect().topLeft(), QPoint(2, 26));
    // Two rows of 24 and a margin of 2 above and below. The client panel has to start exactly
    // there.
    EXPECT_EQ(bar->Height(), 52);
    EXPECT_EQ(below->Top(), 52);
    // The button's own hint comes from the caption without its ampersand.
    EXPECT_EQ(last->Hint(), "Bold");
    form.SetBounds(0, 0, 300, 200);
    EXPECT_EQ(last->Top(), 2);
    // Back to one row: 24 plus the two margins.
    EXPECT_EQ(bar->Height(), 28);
    EXPECT_EQ(below->Top(), 28);
}
