#pragma once
// Actions and action lists. An action holds a command's caption, shortcut, hint and
// state and pushes them to what follows it: menu items, tool buttons and the controls
// that take it (TButton::set_Action); choosing one of those runs the action. Standard
// actions act on the focused control: the edit commands on an edit, memo or rich edit,
// the rich-text commands on a rich edit, the file dialog commands through the dialog
// service. The list owns its actions.
//
//   auto* list = Create<TActionList>(form);
//   auto* edit = Create<TAction>(list);
//   edit->set_Caption("Edit");  edit->set_OnExecute(Method<&TqForm::mEdit>(form));
//   button->set_Action(edit);

#include "platform/vcl/controls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/menus.h"

#include <QPointer>
#include <vector>

namespace quill::vcl {

class TAction;
class TActionList;
class TToolButton;
class TCustomEdit;
class TRichEdit;

// What follows an action: told of every change, and when the action goes.
class IActionClient {
public:
    virtual void mActionChanged() = 0;
    virtual void mActionFreed() = 0;

protected:
    ~IActionClient() = default;
};

class TAction : public TComponent {
    QUILL_OBJECT(TAction, TComponent)
public:
    TAction();
    ~TAction() override;

    const QString& Caption() const { return FCaption; }
    void set_Caption(const QString& yCaption);
    const TShortCut& ShortCut() const { return FShortCut; }
    void set_ShortCut(const TShortCut& yShortCut);
    const QString& Hint() const { return FHint; }
    void set_Hint(const QString& yHint);
    bool Enabled() const { return FEnabled; }
    void set_Enabled(bool yEnabled);
    bool Checked() const { return FChecked; }
    void set_Checked(bool yChecked);
    bool Visible() const { return FVisible; }
    void set_Visible(bool yVisible);
    // Choosing the action toggles its tick before OnExecute runs.
    bool AutoCheck() const { return FAutoCheck; }
    void set_AutoCheck(bool y) { FAutoCheck = y; }

    TNotifyEvent OnExecute() const { return FOnExecute; }
    void set_OnExecute(TNotifyEvent e) { FOnExecute = e; }
    TNotifyEvent OnUpdate() const { return FOnUpdate; }
    void set_OnUpdate(TNotifyEvent e) { FOnUpdate = e; }

    // The list that owns the action, nil for none.
    TActionList* ActionList() const;

    // Updates, then runs the command (OnExecute through CallSafely, else the standard
    // behaviour) when enabled; true when something ran.
    virtual bool Execute();
    // OnUpdate when assigned, else the standard action's own rule.
    void Update();

    // Links a menu item or tool button: it shows the action and runs it when chosen. An
    // item with a caption of its own keeps it, and keeps the hint it is given after linking.
    void mLink(TMenuItem* yItem, bool yOwnCaption = false);
    void mLink(TToolButton* yButton);
    void mAddClient(IActionClient* yClient);
    void mRemoveClient(IActionClient* yClient);

protected:
    // The standard behaviour on the focused control (nothing for a plain action).
    virtual void mExecuteTarget() {}
    virtual void mUpdateTarget() {}
    virtual bool mIsStandard() const { return false; }
    void mClientClick(TObject* Sender) { Execute(); }

private:
    void mPush();
    struct TItemClient {
        TMenuItem* fItem;
        QPointer<QObject> fAlive;
        bool fOwnCaption;
    };
    std::vector<TItemClient> FItems;
    std::vector<std::pair<TToolButton*, QPointer<QObject>>> FButtons;
    std::vector<IActionClient*> FClients;
    QString FCaption, FHint;
    TShortCut FShortCut;
    bool FEnabled = true, FChecked = false, FVisible = true, FAutoCheck = false;
    TNotifyEvent FOnExecute, FOnUpdate;
};

// A window's commands; updated when the focus moves and when the program goes idle.
class TActionList : public TComponent {
    QUILL_OBJECT(TActionList, TComponent)
public:
    TActionList();
    ~TActionList() override;

    int ActionCount() const { return ComponentCount(); }
    TAction* Actions(int yIndex) const;
    // Runs before the actions update themselves, once per pass.
    TNotifyEvent OnUpdate() const { return FOnUpdate; }
    void set_OnUpdate(TNotifyEvent e) { FOnUpdate = e; }
    void UpdateActions();
    // Update passes run on focus changes and at idle while this is true.
    void set_AutoUpdate(bool yAuto);
    // The first enabled visible action with the shortcut, after an update.
    TAction* FindShortCut(const TShortCut& yShortCut);

private:
    TNotifyEvent FOnUpdate;
    QMetaObject::Connection FIdle, FFocus;
    bool FUpdating = false;
};

// The focused control, when it is one of ours.
TControl* FocusedControl();

// The standard edit commands on the focused edit control.
enum TEditActionKind { eaCut, eaCopy, eaPaste, eaUndo, eaDelete, eaSelectAll };
class TEditAction : public TAction {
    QUILL_OBJECT(TEditAction, TAction)
public:
    explicit TEditAction(TEditActionKind yKind) : FKind(yKind) {}
    TEditActionKind Kind() const { return FKind; }
    static TCustomEdit* mTarget();

protected:
    void mExecuteTarget() override;
    void mUpdateTarget() override;
    bool mIsStandard() const override { return true; }

private:
    TEditActionKind FKind;
};

// The standard rich-text commands on the focused rich edit; ticked while the selection
// has the style.
enum TRichEditActionKind {
    raBold, raItalic, raUnderline, raStrikeOut, raAlignLeft, raAlignCenter, raAlignRight, raBullets
};
class TRichEditAction : public TAction {
    QUILL_OBJECT(TRichEditAction, TAction)
public:
    explicit TRichEditAction(TRichEditActionKind yKind) : FKind(yKind) {}
    static TRichEdit* mTarget();

protected:
    void mExecuteTarget() override;
    void mUpdateTarget() override;
    bool mIsStandard() const override { return true; }

private:
    TRichEditActionKind FKind;
};

// The standard open and save-as commands: BeforeExecute, the dialog, then OnAccept or
// OnCancel. Without its own OnExecute the action runs the dialog.
class TFileDialogAction : public TAction {
    QUILL_OBJECT(TFileDialogAction, TAction)
public:
    enum TKind { fdOpen, fdSaveAs };
    explicit TFileDialogAction(TKind yKind) : FKind(yKind) {}
    TFileDialogRequest& Dialog() { return FDialog; }
    TNotifyEvent BeforeExecute() const { return FBeforeExecute; }
    void set_BeforeExecute(TNotifyEvent e) { FBeforeExecute = e; }
    TNotifyEvent OnAccept() const { return FOnAccept; }
    void set_OnAccept(TNotifyEvent e) { FOnAccept = e; }
    TNotifyEvent OnCancel() const { return FOnCancel; }
    void set_OnCancel(TNotifyEvent e) { FOnCancel = e; }
    bool Execute() override;
    // BeforeExecute, the dialog, then OnAccept or OnCancel, whether the action is enabled
    // or not: for a caller that needs the dialog's steps, not the command.
    void mRunTheDialog();

private:
    TKind FKind;
    TFileDialogRequest FDialog;
    TNotifyEvent FBeforeExecute, FOnAccept, FOnCancel;
};

} // namespace quill::vcl
