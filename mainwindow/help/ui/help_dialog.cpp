/*
 * Builds the help window in code and shows one page at a time in it. The constructor makes the
 * actions, the menu, the buttons and the text field, then installs the window as the help display,
 * so requests for a page arrive in set_pOneHelpWindow. That method loads the page, sets up the
 * buttons for its neighbours and ends in mShowAndFocus; the buttons' actions call it again with
 * the neighbour. The buttons are tied to their actions, so captions, visibility and enabling are
 * set on the actions.
 */
#include "mainwindow/help/ui/help_dialog.h"

#include "framework/ui/display_links.h"
#include "mainwindow/help/help_texts.h"
#include "platform/core/format.h"
#include "platform/vcl/window_frames.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTextEdit>

namespace quill {

THelpDialog* HelpDialog = nullptr;

namespace {
namespace ht = texts::help;
constexpr int kClientWidth = 560;
constexpr int kClientHeight = 520;
constexpr int kPanelHeight = 33;
constexpr int kButtonHeight = 25;
constexpr int kMargin = 6;
} // namespace

THelpDialog::THelpDialog(QWidget* yMainWindow) : FMainWindow(yMainWindow) {
    set_Name(QStringLiteral("HelpDialog"));
    // Qt quits when the last visible window with this attribute closes; without it, a help window
    // still open does not hold the program back.
    Window()->setAttribute(Qt::WA_QuitOnClose, false);
    const auto named = [](auto* yControl, const char* yName) {
        yControl->set_Name(QString::fromUtf8(yName));
        return yControl;
    };
    qHelpActionList = named(vcl::Create<vcl::TActionList>(this), "qHelpActionList");
    qShowPreviousWindow_Action = named(vcl::Create<vcl::TAction>(qHelpActionList), "qShowPreviousWindow_Action");
    qShowNextWindow_Action = named(vcl::Create<vcl::TAction>(qHelpActionList), "qShowNextWindow_Action");
    qKeepOnTop_Action = named(vcl::Create<vcl::TAction>(qHelpActionList), "qKeepOnTop_Action");
    for (vcl::TAction* a : {qShowPreviousWindow_Action, qShowNextWindow_Action}) {
        // Hidden until a page with a neighbour is set; mSetButton then brings the action up.
        a->set_Visible(false);
        a->set_Enabled(false);
    }
    qShowPreviousWindow_Action->set_OnExecute(Method<&THelpDialog::qShowPreviousWindow_ActionExecute>(this));
    qShowNextWindow_Action->set_OnExecute(Method<&THelpDialog::qShowNextWindow_ActionExecute>(this));
    qKeepOnTop_Action->set_Caption(QString::fromUtf8(ht::kKeepOnTop));
    qKeepOnTop_Action->set_AutoCheck(true);
    // Only the tick is set here. mShowAndFocus applies it while the window is still hidden.
    qKeepOnTop_Action->set_Checked(true);
    qKeepOnTop_Action->set_OnExecute(Method<&THelpDialog::qKeepOnTop_ActionExecute>(this));
    // The window's keys, given as it is made.
    qShowPreviousWindow_Action->set_ShortCut(vcl::ShortCut(Qt::Key_Left));
    qShowNextWindow_Action->set_ShortCut(vcl::ShortCut(Qt::Key_Right));
    mAddActionList(qHelpActionList);

    qHelpPopupMenu = named(vcl::Create<vcl::TPopupMenu>(this), "qHelpPopupMenu");
    qKeepOnTop_Action->mLink(qHelpPopupMenu->Items()->Add(std::make_unique<vcl::TMenuItem>()));

    qPreviousNext_Panel = named(vcl::Create<vcl::TPanel>(this), "qPreviousNext_Panel");
    qPreviousNext_Panel->set_Parent(this);
    qPreviousNext_Panel->SetBounds(0, 0, kClientWidth, kPanelHeight);
    qPreviousNext_Panel->set_Align(vcl::alTop);
    qPreviousHelpWindow_Button = named(vcl::Create<vcl::TButton>(this), "qPreviousHelpWindow_Button");
    qNextHelpWindow_Button = named(vcl::Create<vcl::TButton>(this), "qNextHelpWindow_Button");
    for (vcl::TButton* b : {qPreviousHelpWindow_Button, qNextHelpWindow_Button}) {
        b->set_Parent(qPreviousNext_Panel);
        // (33 - 25) / 2 leaves 4 pixels above the button. The width of 100 holds only until
        // mSetButton fits it to a caption.
        b->SetBounds(kMargin, (kPanelHeight - kButtonHeight) / 2, 100, kButtonHeight);
    }
    // Without the left anchor the button keeps its distance from the right edge as the window is
    // made wider.
    qNextHelpWindow_Button->set_Anchors(vcl::TAnchors{vcl::akTop, vcl::akRight});
    qPreviousHelpWindow_Button->set_Action(qShowPreviousWindow_Action);
    qNextHelpWindow_Button->set_Action(qShowNextWindow_Action);

    qHelp_RichEdit = named(vcl::Create<vcl::TRichEdit>(this), "qHelp_RichEdit");
    qHelp_RichEdit->set_Parent(this);
    qHelp_RichEdit->SetBounds(0, kPanelHeight, kClientWidth, kClientHeight - kPanelHeight);
    qHelp_RichEdit->set_Align(vcl::alClient);
    qHelp_RichEdit->set_ReadOnly(true);
    qHelp_RichEdit->set_ScrollBars(vcl::ssVertical);
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{this, qPreviousNext_Panel, qHelp_RichEdit})
        c->set_PopupMenu(qHelpPopupMenu);

    set_ClientSize(kClientWidth, kClientHeight);
    HelpDialog = this;
    // Installed at the end, since a request for a page uses the controls made above.
    SetHelpDisplay(this);
}

THelpDialog::~THelpDialog() {
    // Another display may have been installed since, and it must stay. If it is still this one,
    // the default takes over before the window is gone.
    if (&HelpDisplay() == this) SetHelpDisplay(nullptr);
    if (HelpDialog == this) HelpDialog = nullptr;
}

void THelpDialog::set_pOneHelpWindow(TOneHelpWindow* y) {
    // Asking for the page already shown skips the reload, so the reader's place in the text is
    // kept and the window only comes to the front. Nil clears both neighbours but leaves the old
    // text and caption, and does not show the window.
    if (y != FpOneHelpWindow) {
        FpOneHelpWindow = y;
        mSetPreviousWindow(y ? y->pPreviousWindow() : nullptr);
        mSetNextWindow(y ? y->pNextWindow() : nullptr);
        if (y) {
            TEC_DLink::mLoadRichEdit(qHelp_RichEdit, y->pRtfString());
            qHelp_RichEdit->Editor()->moveCursor(QTextCursor::Start);
            set_Caption(y->pTitle());
        }
    }
    if (y) mShowAndFocus();
}

void THelpDialog::mSetButton(vcl::TAction* yAction, vcl::TButton* yButton, TOneHelpWindow* yPage,
                             const char* yCaption) {
    if (!yPage) {
        yAction->set_Enabled(false);
        yAction->set_Visible(false);
        return;
    }
    yAction->set_Caption(Format(QString::fromUtf8(yCaption), {yPage->pTitle()}));
    yAction->set_Visible(true);
    yAction->set_Enabled(true);
    yButton->set_Width(QFontMetrics(Font()).horizontalAdvance(yAction->Caption()) + 20);
}

void THelpDialog::mSetPreviousWindow(TOneHelpWindow* y) {
    FpPreviousWindow = y;
    mSetButton(qShowPreviousWindow_Action, qPreviousHelpWindow_Button, y, ht::kPreviousCaption);
}

void THelpDialog::mSetNextWindow(TOneHelpWindow* y) {
    FpNextWindow = y;
    mSetButton(qShowNextWindow_Action, qNextHelpWindow_Button, y, ht::kNextCaption);
    // The width follows the neighbour's title, so the left edge is worked out after mSetButton has
    // set it. With a panel 560 wide and a button of 200, it is 560 - 200 - 6 = 354.
    if (y)
        qNextHelpWindow_Button->set_Left(qPreviousNext_Panel->ClientWidth() - qNextHelpWindow_Button->Width() -
                                         kMargin);
}

void THelpDialog::qShowPreviousWindow_ActionExecute(TObject* Sender) {
    // The pointer is passed by value, as set_pOneHelpWindow overwrites FpPreviousWindow while it
    // runs.
    if (FpPreviousWindow) set_pOneHelpWindow(FpPreviousWindow);
}

void THelpDialog::qShowNextWindow_ActionExecute(TObject* Sender) {
    if (FpNextWindow) set_pOneHelpWindow(FpNextWindow);
}

// Kept on top: above the main window only, under the program's dialogs and message boxes.
void THelpDialog::mApplyKeepOnTop() { mKeepAbove(qKeepOnTop_Action->Checked() ? FMainWindow.data() : nullptr); }

void THelpDialog::qKeepOnTop_ActionExecute(TObject* Sender) {
    if (!Window()->isVisible()) return; // applied as it shows
    mApplyKeepOnTop();
    Window()->raise();
    Window()->activateWindow();
}

void THelpDialog::mShowAndFocus() {
    QMainWindow* window = Window();
    if (!window->isVisible()) mApplyKeepOnTop(); // before it is placed: a change of type forgets the place
    // Placed at the first show only; after that the window comes back where the user left it.
    if (!FPlaced) {
        FPlaced = true;
        // Without a main window, or with a hidden one, the window is centred on the primary screen
        // instead.
        QWidget* main = FMainWindow && FMainWindow->isVisible() ? FMainWindow.data() : nullptr;
        const QScreen* screen = main ? main->screen() : QGuiApplication::primaryScreen();
        QRect frame(QPoint(), window->size());
        frame.moveCenter(main ? vcl::FrameOf(main).center() : screen ? screen->availableGeometry().center()
                                                                         : frame.center());
        if (screen) {
            const QRect room = screen->availableGeometry();
            // Right and bottom are limited first, left and top last, so a window larger than the
            // screen keeps its top left corner in view. With room from 0 to 799 and a frame 900
            // wide reaching to 849, the right edge moves to 799, which puts the left at -100, and
            // the last step brings it to 0.
            frame.moveRight(std::min(frame.right(), room.right()));
            frame.moveBottom(std::min(frame.bottom(), room.bottom()));
            frame.moveLeft(std::max(frame.left(), room.left()));
            frame.moveTop(std::max(frame.top(), room.top()));
        }
        window->move(frame.topLeft());
    }
    // Qt counts a minimised window as visible, so the test for Show below would pass it by.
    if (window->isMinimized()) window->showNormal();
    if (!window->isVisible()) Show();
    window->raise();
    window->activateWindow();
    if (qHelp_RichEdit->CanFocus()) qHelp_RichEdit->SetFocus();
}

void THelpDialog::mHideHelpPages() {
    if (Window()->isVisible()) Window()->close();
}

} // namespace quill
