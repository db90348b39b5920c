#pragma once
// A form shown modally: a QDialog without owner, centred on the application's main window
// (on the screen before there is one, or with Position poScreenCenter) inside the screen's
// available area, its frame held there once the window manager has framed it, and kept
// above it, with a close button only. ShowModal runs until ModalResult is set to something other
// than mrNone and the close query agrees; the close box and Close() set mrCancel.
//
//   class TqMyDialog : public TForm {
//   public:
//       TqMyDialog() {
//           set_Caption("My Dialog");
//           set_OnCloseQuery(Method<&TqMyDialog::FormCloseQuery>(this));
//           auto* ok = Create<TButton>(this);      // a button with ModalResult mrOk
//           ok->set_Parent(this);                  // ends the dialog when clicked
//           ok->set_ModalResult(mrOk);
//       }
//       void FormCloseQuery(TObject*, bool& CanClose) { CanClose = ...; }
//   };
//   TqMyDialog d;  if (d.ShowModal() == mrOk) ...
//
// Keys: Enter clicks the default button (or the focused one); Escape clicks a visible,
// enabled Cancel button, else closes like the close box when CloseOnEscape is set, else
// does nothing.
//
// Tests script the modal loop with a TModalScript: each ShowModal takes the next step
// and runs it inside the dialog's own event loop once the dialog shows; a step acts on the
// form like a user (clicks, keys, ModalResult). A step that leaves the form open ends it
// with mrCancel, past the close query; with no step left the form ends so at once.
//   TModalScript script;
//   script.mSteps.push_back([](TForm& f) { f.set_ModalResult(mrOk); });

#include "platform/vcl/controls.h"
#include "platform/vcl/dialogs.h"

#include <deque>
#include <functional>

namespace quill::vcl {

class TDialogWidget;
class TMainForm;

using TCloseQueryEvent = TDelegate<void(TObject* Sender, bool& CanClose)>;

// Sizeable, or a fixed dialog border (the form keeps the size it has when shown).
enum class TFormBorderStyle { bsSizeable, bsDialog };
// Where ShowModal centres the form: on the main window, or on the screen.
enum class TFormPosition { poMainFormCenter, poScreenCenter };

class TForm : public TWinControl {
    QUILL_OBJECT(TForm, TWinControl)
public:
    TForm();
    ~TForm() override;

    QString Caption() const;
    void set_Caption(const QString& yCaption);
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void set_BorderStyle(TFormBorderStyle yStyle);
    TFormPosition Position() const { return FPosition; }
    void set_Position(TFormPosition yPosition) { FPosition = yPosition; }
    // Escape closes the form as the close box does when there is no Cancel button.
    bool CloseOnEscape() const { return FCloseOnEscape; }
    void set_CloseOnEscape(bool yCloseOnEscape) { FCloseOnEscape = yCloseOnEscape; }

    // Shows the form modally and returns its ModalResult.
    TModalResult ShowModal();
    bool Modal() const { return FModal; }
    TModalResult ModalResult() const { return FModalResult; }
    // While modal, anything but mrNone asks the close query and ends the dialog on yes.
    void set_ModalResult(TModalResult yResult);
    // The close box: mrCancel while modal; otherwise the close query, then hidden.
    void Close();

    TCloseQueryEvent OnCloseQuery() const { return FOnCloseQuery; }
    void set_OnCloseQuery(TCloseQueryEvent yEvent) { FOnCloseQuery = yEvent; }
    // Each time the form is shown, before the user can act.
    TNotifyEvent OnShow() const { return FOnShow; }
    void set_OnShow(TNotifyEvent yEvent) { FOnShow = yEvent; }

    QDialog* Dialog() const;

protected:
    bool mHandleEvent(QObject* yWatched, QEvent* yEvent) override;

private:
    friend class TDialogWidget;
class TMainForm;
    bool mCloseQuery();
    void mEscape();
    void mPlaceOnMainWindow();
    void mRunScriptStep();
    void mFinish(TModalResult yResult);

    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
    TFormPosition FPosition = TFormPosition::poMainFormCenter;
    bool FCloseOnEscape = false;
    bool FModal = false;
    TModalResult FModalResult = mrNone;
    TCloseQueryEvent FOnCloseQuery;
    TNotifyEvent FOnShow;
};

// The client bounds of a form of ySize centred on yCentre and moved, where needed, so that
// it and its frame (yFrame: caption above, borders) lie inside yAvailable, the caption first
// when the screen is too small. An empty yAvailable leaves it centred.
QRect CentredFormBounds(QPoint yCentre, QSize ySize, QMargins yFrame, QRect yAvailable);

// The steps that answer the next ShowModal calls; installed for its lifetime.
class TModalScript {
public:
    TModalScript();
    ~TModalScript();
    TModalScript(const TModalScript&) = delete;
    TModalScript& operator=(const TModalScript&) = delete;

    std::deque<std::function<void(TForm&)>> mSteps;
    // The same for windows with a main menu shown modally (main_form.h).
    std::deque<std::function<void(TMainForm&)>> mWindowSteps;
    int mShown = 0; // ShowModal calls seen

    static TModalScript* Current();

private:
    TModalScript* FPrevious;
};

} // namespace quill::vcl
