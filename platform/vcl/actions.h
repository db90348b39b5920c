#pragma once
// Actions and action lists: a command with a caption, a hint, an enabled and a visible
// state, and an OnExecute handler. Controls that follow an action (TButton::set_Action)
// take its caption, hint, enabled and visible state whenever they change, and run it
// when clicked.
//
//   auto* list = Create<TActionList>(form);
//   auto* edit = Create<TAction>(list);          // the list owns its actions
//   edit->set_Caption("Edit");  edit->set_OnExecute(Method<&TqForm::mEdit>(form));
//   button->set_Action(edit);

#include "platform/vcl/controls.h"

#include <vector>

namespace quill::vcl {

class TAction;

// What follows an action: told of every change, and when the action goes.
class IActionClient {
public:
    virtual void mActionChanged() = 0;
    virtual void mActionFreed() = 0;

protected:
    ~IActionClient() = default;
};

class TActionList : public TComponent {
    QUILL_OBJECT(TActionList, TComponent)
public:
    int ActionCount() const { return ComponentCount(); }
    TAction* Actions(int yIndex) const;
};

class TAction : public TComponent {
    QUILL_OBJECT(TAction, TComponent)
public:
    ~TAction() override;

    QString Caption() const { return FCaption; }
    void set_Caption(const QString& yCaption);
    QString Hint() const { return FHint; }
    void set_Hint(const QString& yHint);
    bool Enabled() const { return FEnabled; }
    void set_Enabled(bool yEnabled);
    bool Visible() const { return FVisible; }
    void set_Visible(bool yVisible);

    TNotifyEvent OnExecute() const { return FOnExecute; }
    void set_OnExecute(TNotifyEvent yEvent) { FOnExecute = yEvent; }
    // Runs OnExecute (through CallSafely) when enabled; true when a handler ran.
    bool Execute();

    void mAddClient(IActionClient* yClient);
    void mRemoveClient(IActionClient* yClient);

private:
    void mChanged();
    QString FCaption, FHint;
    bool FEnabled = true;
    bool FVisible = true;
    TNotifyEvent FOnExecute;
    std::vector<IActionClient*> FClients;
};

} // namespace quill::vcl
