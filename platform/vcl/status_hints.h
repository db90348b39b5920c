#pragma once
// Shows in a status bar the hint of the control under the mouse, for one form: a QDialog
// routes no status tips, so this watches the mouse entering and leaving the form's
// widgets. The hint is the long part of "short|long"; a control without a hint shows its
// parent's; none clears the bar.
//
//   auto* bar = Create<TStatusBar>(form);  bar->set_Parent(form);
//   Create<TStatusBarHints>(form, form, bar);  // owned by the form, watching it

#include "platform/vcl/controls.h"

#include <memory>

namespace quill::vcl {

class TForm;
class TStatusBar;

class TStatusBarHints : public TComponent {
    QUILL_OBJECT(TStatusBarHints, TComponent)
public:
    TStatusBarHints(TForm* yForm, TStatusBar* yStatusBar);
    ~TStatusBarHints() override;

    // The text the bar shows for the widget under the mouse.
    static QString HintAt(const QWidget* yWidget);

private:
    class TWatcher;
    std::unique_ptr<TWatcher> FWatcher;
};

} // namespace quill::vcl
