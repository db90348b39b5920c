#pragma once
// The help window: one help page at a time in a read-only rich edit under a panel with
// the previous and next buttons, which name the neighbouring pages. Left and Right page
// through wherever the focus is in the window; its popup menu's one entry, "Keep on Top",
// keeps it above the main window only, under the program's dialogs and message boxes
// (ticked at first); the toggle leaves its frame where it was. Closing it only hides it, and it
// never keeps the program running. Reached through HelpDialog; it installs itself as the
// pages' display.

#include "mainwindow/help/help_windows.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/dialog_controls.h"
#include "platform/vcl/main_form.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/std_controls.h"

#include <QPointer>

namespace quill {

class THelpDialog : public vcl::TMainForm, public THelpDisplay {
    QUILL_OBJECT(THelpDialog, vcl::TMainForm)
public:
    // Hidden; centred on yMainWindow when it first shows.
    explicit THelpDialog(QWidget* yMainWindow = nullptr);
    ~THelpDialog() override;

    TOneHelpWindow* pOneHelpWindow() const { return FpOneHelpWindow; }
    // A new page: its buttons, its text, its title as the caption. Any page: the window
    // shown (also after the user closed it) and focused. Nil removes both buttons.
    void set_pOneHelpWindow(TOneHelpWindow* y);
    TOneHelpWindow* pPreviousWindow() const { return FpPreviousWindow; }
    TOneHelpWindow* pNextWindow() const { return FpNextWindow; }

    void qShowPreviousWindow_ActionExecute(TObject* Sender);
    void qShowNextWindow_ActionExecute(TObject* Sender);
    void qKeepOnTop_ActionExecute(TObject* Sender);

    void mDisplayHelpPage(TOneHelpWindow* yPage) override { set_pOneHelpWindow(yPage); }
    void mHideHelpPages() override;

    vcl::TPanel* qPreviousNext_Panel = nullptr;
    vcl::TButton* qPreviousHelpWindow_Button = nullptr;
    vcl::TButton* qNextHelpWindow_Button = nullptr;
    vcl::TRichEdit* qHelp_RichEdit = nullptr;
    vcl::TActionList* qHelpActionList = nullptr;
    vcl::TAction* qShowPreviousWindow_Action = nullptr;
    vcl::TAction* qShowNextWindow_Action = nullptr;
    vcl::TAction* qKeepOnTop_Action = nullptr;
    vcl::TPopupMenu* qHelpPopupMenu = nullptr;

private:
    // A neighbour's button: its action shown with the caption, the button as wide as the
    // caption plus 20 pixels; without a neighbour, the action disabled and hidden.
    void mSetButton(vcl::TAction* yAction, vcl::TButton* yButton, TOneHelpWindow* yPage, const char* yCaption);
    void mSetPreviousWindow(TOneHelpWindow* y);
    void mSetNextWindow(TOneHelpWindow* y);
    void mShowAndFocus();
    void mApplyKeepOnTop();

    TOneHelpWindow* FpOneHelpWindow = nullptr;
    TOneHelpWindow* FpPreviousWindow = nullptr;
    TOneHelpWindow* FpNextWindow = nullptr;
    QPointer<QWidget> FMainWindow;
    bool FPlaced = false;
};

// The help window; nil while none exists.
extern THelpDialog* HelpDialog;

} // namespace quill
