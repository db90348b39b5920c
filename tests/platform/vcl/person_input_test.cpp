// Each control kind once, through the events a person makes: a mouse click at the entry's
// or tab's rectangle, a key, QAction::trigger() on a menu item. The handler must see the
// control as the person left it (Qt's own steps before the signal done), and a check mark
// must change only where the program or an automatic check changes it.

#include "platform/vcl/actions.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/dialog_controls.h"
#include "platform/vcl/list_box.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/std_controls.h"
#include "platform/vcl/tool_bars.h"
#include "tests/support/qt_printers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::vcl;

namespace {

// What the handler saw, each time it ran.
struct TSeen {
    // Must be set before the event arrives: mNotify calls it without a check, and an empty
    // std::function throws.
    std::function<QString()> fProbe;
    // Optional work of the handler. It runs after the probe, so the log holds the state before the
    // handler changed it.
    std::function<void()> fAlso;
    QStringList fLog;
    void mNotify(TObject*) {
        fLog << fProbe();
        if (fAlso) fAlso();
    }
    // Binds the address of this object, so it has to stay where it is while a control uses the
    // event.
    TNotifyEvent Event() { return Method<&TSeen::mNotify>(this); }
};

// A shown window to put the controls on.
struct TWindow {
    // A panel without a parent, which makes its widget a window of its own.
    TPanel fForm;
    TWindow() {
        fForm.SetBounds(0, 0, 320, 240);
        fForm.Widget()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fForm.Widget()));
    }
    // The panel is both owner and parent, and the bounds are relative to its top left corner.
    template <class T> T* mAdd(int yLeft, int yTop, int yWidth, int yHeight) {
        T* c = Create<T>(&fForm);
        c->set_Parent(&fForm);
        c->SetBounds(yLeft, yTop, yWidth, yHeight);
        return c;
    }
};

// An item of a popup menu of the window, ticked by the program.
TMenuItem* TickedPopupItem(TWindow& yWindow, const char* yCaption, TSeen& ySeen) {
    TPopupMenu* menu = Create<TPopupMenu>(&yWindow.fForm);
    TMenuItem* item = menu->Items()->Add(std::make_unique<TMenuItem>());
    item->set_Caption(yCaption);
    // Ticked before the handler is attached, so the setup cannot add to the log.
    item->set_Checked(true);
    item->set_OnClick(ySeen.Event());
    return item;
}

// A command of the window; one that checks itself toggles its tick before it runs.
TAction* Command(TWindow& yWindow, const char* yCaption, bool yAutoCheck, TSeen& ySeen) {
    TAction* action = Create<TAction>(&yWindow.fForm);
    action->set_Caption(yCaption);
    action->set_AutoCheck(yAutoCheck);
    action->set_OnExecute(ySeen.Event());
    return action;
}

QString Tick(bool yChecked) { return yChecked ? QStringLiteral("ticked") : QStringLiteral("clear"); }

// One control kind with its way of being used and the log that must result.
struct TPersonCase {
    const char* fName;
    // Builds the control, acts as a person and returns what the handler saw, then the state
    // the control is left in.
    std::function<QStringList(TWindow&, TSeen&)> fRun;
    // One entry for each run of the handler, followed by the final state where the case adds it.
    // An event that fires twice makes the list too long and fails.
    QStringList fExpected;
};

// The probes are stored in TSeen and run later, so they capture the control's pointer by value and
// not the local variable.
std::vector<TPersonCase> Cases() {
    return {
        {"list box: a click on an entry, then a key",
         [](TWindow& w, TSeen& seen) {
             auto* box = w.mAdd<TListBox>(0, 0, 200, 120);
             for (const char* text : {"one", "two", "three"}) box->Items().AddObject(text, nullptr);
             // Set before OnClick, so the starting selection is not logged.
             box->set_ItemIndex(0);
             box->set_OnClick(seen.Event());
             seen.fProbe = [box] { return QString::number(box->ItemIndex()); };
             // The click goes to the viewport because the entries are drawn there. It selects
             // entry 2, and the Up key then moves to 1, giving "2", "1" and the final "1".
             QTest::mouseClick(box->List()->viewport(), Qt::LeftButton, {}, box->ItemRect(2).center());
             QTest::keyClick(box->List(), Qt::Key_Up);
             return seen.fLog << QString::number(box->ItemIndex());
         },
         {"2", "1", "1"}},
        {"popup item toggled by its handler",
         [](TWindow& w, TSeen& seen) {
             TMenuItem* item = TickedPopupItem(w, "Keep on Top", seen);
             seen.fProbe = [item] { return Tick(item->Checked()); };
             // The handler alone flips the tick. The first trigger logs "ticked" and leaves it
             // clear, the second logs "clear" and leaves it ticked; a toggle by Qt as well would
             // undo each change.
             seen.fAlso = [item] { item->set_Checked(!item->Checked()); };
             item->Action()->trigger();
             seen.fLog << Tick(item->Action()->isChecked());
             item->Action()->trigger();
             return seen.fLog << Tick(item->Action()->isChecked());
         },
         {"ticked", "clear", "clear", "ticked"}},
        {"popup item ticked by the program only",
         [](TWindow& w, TSeen& seen) {
             // Here the handler changes nothing, so the tick set by the program must survive the
             // trigger, although a checkable QAction flips itself when triggered.
             TMenuItem* item = TickedPopupItem(w, "Active Tab", seen);
             seen.fProbe = [item] { return Tick(item->Checked()); };
             item->Action()->trigger();
             return seen.fLog << Tick(item->Action()->isChecked());
         },
         {"ticked", "ticked"}},
        {"menu item of an action that checks itself",
         [](TWindow& w, TSeen& seen) {
             // The action starts ticked and flips before OnExecute, so the handler already sees it
             // clear, and the linked item must agree.
             TAction* action = Command(w, "Word Wrap", true, seen);
             action->set_Checked(true);
             TPopupMenu* menu = Create<TPopupMenu>(&w.fForm);
             TMenuItem* item = menu->Items()->Add(std::make_unique<TMenuItem>());
             action->mLink(item);
             seen.fProbe = [action] { return Tick(action->Checked()); };
             item->Action()->trigger();
             return seen.fLog << Tick(item->Action()->isChecked());
         },
         {"clear", "clear"}},
        {"tool button of a command",
         [](TWindow& w, TSeen& seen) {
             TAction* action = Command(w, "Bold", false, seen);
             auto* bar = w.mAdd<TToolBar>(0, 0, 300, 28);
             TToolButton* button = bar->mAddButton(tbsButton, action);
             // This command has no state to show, so a fixed word records that it ran, and ran
             // once.
             seen.fProbe = [] { return QStringLiteral("ran"); };
             QTest::mouseClick(button->Button(), Qt::LeftButton);
             return seen.fLog;
         },
         {"ran"}},
        {"check tool button of a command that checks itself",
         [](TWindow& w, TSeen& seen) {
             TAction* action = Command(w, "Underline", true, seen);
             auto* bar = w.mAdd<TToolBar>(0, 0, 300, 28);
             // The action starts clear. The click ticks it before the handler runs, and the button
             // must end up down, in step with the action.
             TToolButton* button = bar->mAddButton(tbsCheck, action);
             seen.fProbe = [action] { return Tick(action->Checked()); };
             QTest::mouseClick(button->Button(), Qt::LeftButton);
             return seen.fLog << Tick(button->Down());
         },
         {"ticked", "ticked"}},
        {"tab of a page control",
         [](TWindow& w, TSeen& seen) {
             auto* pages = w.mAdd<TPageControl>(0, 0, 300, 200);
             for (const char* caption : {"Garden", "Plans", "Notes"}) {
                 TTabSheet* page = Create<TTabSheet>(&w.fForm);
                 page->set_Caption(caption);
                 page->set_PageControl(pages);
             }
             // Attached after the pages are added, so a change of the active page during the setup
             // is not logged.
             pages->set_OnChange(seen.Event());
             seen.fProbe = [pages] { return QString::number(pages->ActivePageIndex()); };
             // Clicks the middle of the third tab. The handler must already find page index 2
             // active, not the page being left.
             QTest::mouseClick(pages->TabBar(), Qt::LeftButton, {}, pages->TabBar()->tabRect(2).center());
             return seen.fLog;
         },
         {"2"}},
        {"check box",
         [](TWindow& w, TSeen& seen) {
             auto* box = w.mAdd<TCheckBox>(0, 0, 120, 24);
             box->set_Caption("bold");
             box->set_OnClick(seen.Event());
             seen.fProbe = [box] { return Tick(box->Checked()); };
             auto* widget = static_cast<QCheckBox*>(box->Widget());
             // Clicks near the left edge at half the height, where the box is drawn, not in the
             // middle of a widget that may be wider than its caption.
             QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
             return seen.fLog;
         },
         {"ticked"}},
        {"radio group",
         [](TWindow& w, TSeen& seen) {
             auto* group = w.mAdd<TRadioGroup>(0, 0, 160, 90);
             group->mSetItems({"default", "custom"});
             group->set_ItemIndex(0);
             group->set_OnClick(seen.Event());
             // Choosing the second button also switches the first one off, yet the group must
             // notify once, with the new index 1.
             seen.fProbe = [group] { return QString::number(group->ItemIndex()); };
             QRadioButton* custom = group->Buttons(1)->Button();
             QTest::mouseClick(custom, Qt::LeftButton, {}, QPoint(8, custom->height() / 2));
             return seen.fLog;
         },
         {"1"}},
        {"drop-down list chosen by key",
         [](TWindow& w, TSeen& seen) {
             auto* combo = w.mAdd<TComboBox>(0, 0, 160, 24);
             combo->set_Style(csDropDownList);
             for (const char* text : {"one", "two"}) combo->Items().Add(text);
             combo->set_ItemIndex(0);
             combo->set_OnChange(seen.Event());
             seen.fProbe = [combo] { return QString::number(combo->ItemIndex()); };
             // On a closed drop-down list the Down key selects the next entry without opening it,
             // so the index goes from 0 to 1.
             QTest::keyClick(combo->Editor(), Qt::Key_Down);
             return seen.fLog;
         },
         {"1"}},
    };
}

} // namespace

TEST(PersonInputTest, EachControlKindShowsTheHandlerWhatThePersonDid) {
    for (const TPersonCase& c : Cases()) {
        SCOPED_TRACE(c.fName);
        // Each case gets its own window and log, so neither controls nor entries of an earlier
        // case can affect it.
        TWindow window;
        TSeen seen;
        EXPECT_EQ(c.fRun(window, seen), c.fExpected);
    }
}
