/*
 * Creates labels, buttons and a status bar for dialogs, adding to Place the settings that a kind
 * of control needs.
 */
#include "settings/ui/dialog_layout.h"

#include "platform/vcl/status_hints.h"

#include <QLabel>

namespace quill {

using namespace vcl;

TLabel* PlaceFixedLabel(TComponent* yForm, TWinControl* yParent, const char* yName, QRect yBounds,
                        const char* yHint) {
    auto* label = Place<TLabel>(yForm, yParent, yName, yBounds, yHint);
    label->set_AutoSize(false);
    // Place has set these bounds already; they are set again now that AutoSize is off, so that a
    // size the label took for itself does not stay.
    label->SetBounds(yBounds.x(), yBounds.y(), yBounds.width(), yBounds.height());
    static_cast<QLabel*>(label->Widget())->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

TButton* PlaceButton(TForm* yForm, const char* yName, QRect yBounds, const char* yCaption,
                     TModalResult yResult, const char* yHint) {
    auto* button = Place<TButton>(yForm, yForm, yName, yBounds, yHint);
    button->set_Caption(QString::fromLatin1(yCaption));
    button->set_ModalResult(yResult);
    return button;
}

TStatusBar* PlaceHintStatusBar(TForm* yForm, const char* yName) {
    // Read before the bar exists, so the form grows by exactly the bar's height.
    const int height = yForm->Height();
    auto* bar = Create<TStatusBar>(yForm);
    bar->set_Name(QString::fromLatin1(yName));
    Create<TStatusBarHints>(yForm, yForm, bar);
    yForm->SetBounds(yForm->Left(), yForm->Top(), yForm->Width(), height + bar->Height());
    bar->set_Parent(yForm);
    return bar;
}

} // namespace quill
