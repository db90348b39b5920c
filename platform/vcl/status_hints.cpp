/*
 * Keeps a form's status bar showing the hint for the widget under the mouse. A watcher on the
 * application picks out the enter and leave events of the form's widgets and writes what HintAt
 * finds on the way up from the widget's control.
 */
#include "platform/vcl/status_hints.h"

#include "platform/vcl/dialog_controls.h"
#include "platform/vcl/forms.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

namespace quill::vcl {

class TStatusBarHints::TWatcher : public QObject {
public:
    TWatcher(TForm* yForm, TStatusBar* yBar) : FForm(yForm->Widget()), FBar(yBar->Widget()), FStatusBar(yBar) {
        // Filtering at the application also covers widgets added to the form later.
        qApp->installEventFilter(this);
    }
    ~TWatcher() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* yWatched, QEvent* yEvent) override {
        const QEvent::Type t = yEvent->type();
        if ((t != QEvent::Enter && t != QEvent::Leave) || !yWatched->isWidgetType() || !FForm || !FBar)
            return false;
        auto* w = static_cast<QWidget*>(yWatched);
        if (w->window() != FForm) return false;
        // Leaving a widget puts the mouse over its parent, or outside the form.
        const QWidget* under = t == QEvent::Enter ? w : (w == FForm ? nullptr : w->parentWidget());
        FStatusBar->set_SimpleText(under ? HintAt(under) : QString());
        return false;
    }

private:
    // These turn null when their widgets are destroyed; eventFilter then returns before it uses
    // FStatusBar.
    QPointer<QWidget> FForm, FBar;
    TStatusBar* FStatusBar;
};

TStatusBarHints::TStatusBarHints(TForm* yForm, TStatusBar* yStatusBar)
    : FWatcher(std::make_unique<TWatcher>(yForm, yStatusBar)) {}

TStatusBarHints::~TStatusBarHints() = default;

QString TStatusBarHints::HintAt(const QWidget* yWidget) {
    // A widget without a control skips the loop and gives an empty text.
    for (TControl* c = TControl::FromWidget(yWidget); c; c = c->Parent())
        if (!c->Hint().isEmpty()) return GetLongHint(c->Hint());
    return {};
}

} // namespace quill::vcl
