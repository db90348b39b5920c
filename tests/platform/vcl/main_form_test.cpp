// The main form's key dispatcher: lookup order, enabled matches only, shifted keys.

#include "platform/vcl/actions.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/main_form.h"
#include "platform/vcl/std_controls.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QKeyEvent>
#include <QScreen>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace quill::vcl {
namespace {

// A main form with one edit, a popup menu, a main menu and an action list, whose actions log
// themselves in ran when executed. Tests read from that log which action a key reached and how
// often.
class TCountingForm : public TMainForm {
public:
    TCountingForm() {
        edit = Create<TEdit>(this);
        edit->set_Parent(this);
        popup = Create<TPopupMenu>(this);
        menu = Create<TMainMenu>(this);
        list = Create<TActionList>(this);
        // Makes the list known to the form's key lookup, so its actions answer keys without being
        // in a menu.
        mAddActionList(list);
        set_Menu(menu);
        File = menu->mAddMenu("File");
    }
    // The action belongs to the list, so it can be found there even when a menu item is linked to
    // it as well.
    TAction* mAction(const char* yKeys, bool yEnabled = true) {
        auto* a = Create<TAction>(list);
        a->set_ShortCut(QKeySequence(QString::fromUtf8(yKeys)));
        a->set_Enabled(yEnabled);
        a->set_OnExecute(Method<&TCountingForm::mRan>(this));
        return a;
    }
    // Add takes over the item, and the pointer returned here does not own it.
    TMenuItem* mItem(TMenuItem* yParent, TAction* yAction) {
        TMenuItem* item = yParent->Add(std::make_unique<TMenuItem>());
        yAction->mLink(item);
        return item;
    }
    void mRan(TObject* Sender) { ran.push_back(static_cast<TAction*>(Sender)); }
    // Hands the event straight to the dispatcher as if the edit had the focus, so no window has to
    // be shown. The return value tells whether the key was used.
    bool mPress(int yKey, Qt::KeyboardModifiers yMods) {
        QKeyEvent e(QEvent::KeyPress, yKey, yMods);
        return mDispatchKey(&e, edit->Widget(), true);
    }
    TEdit* edit;
    TPopupMenu* popup;
    TMainMenu* menu;
    TActionList* list;
    TMenuItem* File;
    std::vector<TAction*> ran;
};

// All three actions share one key and one list, and two of them also sit in menus. Disabling the
// current winner each time uncovers the next place in the lookup: popup, main menu, then list.
TEST(MainFormKeys, PopupThenMainMenuThenActionListFirstEnabledMatchOnce) {
    TCountingForm form;
    TAction* inList = form.mAction("Ctrl+K");
    TAction* inMenu = form.mAction("Ctrl+K");
    TAction* inPopup = form.mAction("Ctrl+K");
    form.mItem(form.File, inMenu);
    form.mItem(form.popup->Items(), inPopup);
    // The popup takes part in the lookup through the control that has the focus, so it must be
    // attached to the edit.
    form.edit->set_PopupMenu(form.popup);
    EXPECT_TRUE(form.mPress(Qt::Key_K, Qt::ControlModifier));
    // The size shows that the search stops at the first match, although others are enabled.
    ASSERT_EQ(form.ran.size(), 1u);
    EXPECT_EQ(form.ran[0], inPopup);
    inPopup->set_Enabled(false);
    form.ran.clear();
    form.mPress(Qt::Key_K, Qt::ControlModifier);
    ASSERT_EQ(form.ran.size(), 1u);
    EXPECT_EQ(form.ran[0], inMenu);
    inMenu->set_Enabled(false);
    form.ran.clear();
    form.mPress(Qt::Key_K, Qt::ControlModifier);
    ASSERT_EQ(form.ran.size(), 1u);
    EXPECT_EQ(form.ran[0], inList);
    inList->set_Enabled(false);
    form.ran.clear();
    // With no enabled match the key is reported as unused.
    EXPECT_FALSE(form.mPress(Qt::Key_K, Qt::ControlModifier));
    EXPECT_TRUE(form.ran.empty());
}

// With Shift held the event carries the shifted character, such as Key_Plus, while the shortcut is
// written with the unshifted key. Key_Plus with Shift and Ctrl must therefore give Shift+Ctrl+=,
// and a digit that arrives unshifted stays as it is.
TEST(MainFormKeys, ShiftedDigitsEqualsAndMinusMatchTheirUnshiftedKey) {
    struct TCase {
        int fKey;
        const char* fShortCut;
    };
    for (const TCase c : {TCase{Qt::Key_Plus, "Shift+Ctrl+="}, TCase{Qt::Key_Underscore, "Shift+Ctrl+-"},
                          TCase{Qt::Key_Exclam, "Shift+Ctrl+1"}, TCase{Qt::Key_ParenLeft, "Shift+Ctrl+9"},
                          TCase{Qt::Key_1, "Shift+Ctrl+1"}}) {
        QKeyEvent e(QEvent::KeyPress, c.fKey, Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_EQ(TMainForm::mShortCutOfKey(&e), QKeySequence(QString::fromUtf8(c.fShortCut))) << c.fShortCut;
    }
    // Enter on the keypad counts as Return, and the keypad modifier is dropped.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(TMainForm::mShortCutOfKey(&enter), QKeySequence("Ctrl+Return"));
}

TEST(MainFormKeys, ATwinInNoMenuStaysLiveAndOneRealKeyPressRunsOnce) {
    TCountingForm form;
    TAction* twin = form.mAction("Shift+Ctrl+S");
    // Unlike the direct dispatch above, this test needs a real window, so that the key takes the
    // whole way through Qt.
    form.set_ClientSize(300, 200);
    form.edit->SetBounds(0, 0, 100, 24);
    form.Show();
    form.Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window()));
    form.edit->SetFocus();
    QTest::keyClick(form.edit->Widget(), Qt::Key_S, Qt::ShiftModifier | Qt::ControlModifier);
    // More than one entry would mean that the dispatcher and a second route both ran the action
    // for one press.
    ASSERT_EQ(form.ran.size(), 1u);
    EXPECT_EQ(form.ran[0], twin);
    EXPECT_TRUE(form.edit->Text().isEmpty()); // the key never reached the edit
}

// Each caption takes its first letter that no earlier caption and no Alt shortcut of the
// window holds; Alt with the letter opens the menu from an edit and types nothing there.
TEST(MainFormMenus, CaptionsTakeTheirFirstFreeLetterAndAltWithItOpensTheMenu) {
    TCountingForm form;
    // Holds the letter I, so "Items" has to move on to its second letter.
    TAction* altI = form.mAction("Alt+I");
    form.mAction("Alt+=");
    TMenuItem* bar = form.menu->Items();
    // "File" already has F. "Colors" loses C to "Commands" and takes o, "Outlines" then finds o
    // used and takes u, "O&ptions" keeps the letter it marks itself, and "==" has no letter to
    // take.
    for (const char* caption : {"Edit", "Commands", "Colors", "Items", "O&ptions", "Outlines", "==", "Help"})
        form.menu->mAddMenu(QString::fromUtf8(caption));
    form.set_ClientSize(400, 200);
    form.edit->SetBounds(0, 0, 100, 24);
    form.Show();
    form.Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window()));
    const char* const titles[] = {"&File", "&Edit", "&Commands", "C&olors", "I&tems", "O&ptions", "O&utlines", "==", "&Help"};
    ASSERT_EQ(bar->Count(), int(std::size(titles)));
    for (int i = 0; i < bar->Count(); ++i) EXPECT_EQ(bar->Items(i)->SubMenu()->title(), titles[i]);
    EXPECT_EQ(bar->Items(2)->Caption(), "Commands"); // the item's own caption is unchanged

    int opened = 0;
    // Each key with the index of the menu it must open, counted as in titles.
    const std::pair<Qt::Key, int> letters[] = {{Qt::Key_F, 0}, {Qt::Key_O, 3}, {Qt::Key_U, 6}, {Qt::Key_H, 8}};
    for (const auto& [key, index] : letters) {
        form.edit->SetFocus();
        QTest::keyClick(form.edit->Widget(), key, Qt::AltModifier);
        // The menu may open only after events have been processed, so wait for it; the lines below
        // use the popup pointer.
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        EXPECT_EQ(QApplication::activePopupWidget(), bar->Items(index)->SubMenu()) << index;
        opened += QApplication::activePopupWidget() == bar->Items(index)->SubMenu();
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        // The second Escape goes to whatever has the focus once the popup is closed, so the menu
        // bar does not keep the keyboard before the next round.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
    }
    EXPECT_EQ(opened, 4);
    QTest::keyClick(form.edit->Widget(), Qt::Key_I, Qt::AltModifier); // the command's, not the menu's
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_EQ(form.ran, std::vector<TAction*>{altI});
    EXPECT_TRUE(form.edit->Text().isEmpty());
}

TEST(MainFormEvents, CloseQueryDecidesAndAFailingHandlerKeepsTheWindow) {
    TScriptedDialogService dialogs; // the failure's error box
    struct TAsker : TCountingForm {
        bool fAllow = false;
        bool fThrow = false;
        int fAsked = 0;
        // The throw comes before CanClose is set, so fAllow plays no part in a failing query.
        void mQuery(TObject*, bool& CanClose) {
            ++fAsked;
            if (fThrow) throw std::runtime_error("no");
            CanClose = fAllow;
        }
    } form;
    form.set_OnCloseQuery(Method<&TAsker::mQuery>(&form));
    form.Show();
    form.Close();
    EXPECT_TRUE(form.mIsShown());
    form.fThrow = true;
    // Set to true so that the window can stay open only because of the exception, not because of a
    // refusal.
    form.fAllow = true;
    form.Close();
    EXPECT_TRUE(form.mIsShown());
    form.fThrow = false;
    form.Close();
    EXPECT_FALSE(form.mIsShown());
    // One refused, one failed and one accepted attempt: the failure does not stop the handler from
    // being asked again.
    EXPECT_EQ(form.fAsked, 3);
}

// The offscreen platform gives every window a frame of its own, as a window manager does.
TEST(MainFormPlace, PlacedCentredAndRecordedByItsFrame) {
    // Applies a stored place from its show handler. A default QRect is not valid, so without a
    // stored place nothing is moved.
    struct TPlaced : TCountingForm {
        QRect fStored;
        void mShow(TObject*) {
            if (fStored.isValid()) mSetNormalBounds(fStored); // the stored place, as the show event applies it
        }
    };
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    {
        TPlaced first; // a first start: no stored place
        first.set_ClientSize(400, 300);
        first.mCentreOnScreen();
        first.Show();
        const QRect frame = first.Window()->frameGeometry();
        // If the frame were the same as the inner area, the checks below could not tell which of
        // the two was placed.
        ASSERT_NE(frame, first.Window()->geometry());
        // Centred up to the frame, which is known only once the window shows.
        EXPECT_LE(std::abs(frame.center().x() - available.center().x()), 3);
        EXPECT_LE(std::abs(frame.center().y() - available.center().y()), 3);
        EXPECT_EQ(first.mNormalBounds(), frame);
    }
    TPlaced form;
    form.fStored = QRect(available.topLeft(), QSize(500, 400));
    form.set_OnShow(Method<&TPlaced::mShow>(&form));
    form.Show();
    // The stored rectangle starts at the corner of the available area. Were it applied to the
    // inner area, the title bar would lie above the screen.
    EXPECT_EQ(form.Window()->frameGeometry(), form.fStored); // the title bar on the screen
    EXPECT_EQ(form.mNormalBounds(), form.fStored);
    form.set_WindowState(wsMaximizedForm);
    // While maximized the form still reports the place it will return to, not the size it has now.
    EXPECT_EQ(form.mNormalBounds(), form.fStored);
    form.set_WindowState(wsNormalForm);
    // On a visible window in its normal state the new bounds take effect at once, measured again
    // by the frame.
    form.mSetNormalBounds(QRect(30, 40, 450, 350));
    EXPECT_EQ(form.Window()->frameGeometry(), QRect(30, 40, 450, 350));
}

} // namespace
} // namespace quill::vcl
