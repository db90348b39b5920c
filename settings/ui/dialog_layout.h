#pragma once
// Placing the controls of dialogs and panels: one call per control gives it to the
// owner (a form or a panel), names it, puts it on its parent at its bounds and sets its hint.
//   auto* ok = Place<TButton>(form, form, "qDOkButton", QRect(235, 526, 90, 30), kOkHint);

#include "platform/vcl/dialog_controls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/std_controls.h"

#include <QRect>

namespace quill {

template <class T>
T* Place(vcl::TComponent* yForm, vcl::TWinControl* yParent, const char* yName, QRect yBounds,
         const char* yHint = "") {
    T* c = vcl::Create<T>(yForm);
    c->set_Name(QString::fromLatin1(yName));
    c->set_Parent(yParent);
    c->SetBounds(yBounds.x(), yBounds.y(), yBounds.width(), yBounds.height());
    c->set_Hint(QString::fromLatin1(yHint));
    return c;
}

// A label of fixed bounds, its text left-aligned and centred vertically.
vcl::TLabel* PlaceFixedLabel(vcl::TComponent* yForm, vcl::TWinControl* yParent, const char* yName,
                             QRect yBounds, const char* yHint = "");
// A button with a caption and a modal result.
vcl::TButton* PlaceButton(vcl::TForm* yForm, const char* yName, QRect yBounds, const char* yCaption,
                          vcl::TModalResult yResult, const char* yHint = "");
// The status bar at the foot of the form, showing the hint under the mouse; the form's
// height grows by the bar's.
vcl::TStatusBar* PlaceHintStatusBar(vcl::TForm* yForm, const char* yName);

} // namespace quill
