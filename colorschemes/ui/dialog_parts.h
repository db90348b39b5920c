#pragma once
// What the colour dialogs are built of: modal showing with a seam for tests, buttons that
// follow an action, a status bar that shows the long hints, the check list of the four
// font styles, the rounded tab sample and the colour dialog over TColor values.

#include "platform/graphics/colors.h"
#include "platform/graphics/font_styles.h"
#include "platform/vcl/application.h"
#include "platform/vcl/forms.h"

#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <functional>
#include <memory>

class QBoxLayout;
class QPaintEvent;
class QStatusBar;

namespace quill {

// Connects a signal to a handler run through CallSafely: no exception leaves it.
template <class S, class Signal, class F>
void ConnectSafely(S* ySender, Signal ySignal, QObject* yContext, F yHandler) {
    QObject::connect(ySender, ySignal, yContext, [yHandler](auto&&... yArgs) {
        vcl::CallSafely([&] { yHandler(yArgs...); });
    });
}

// An action with a caption and a hint "short|long": the short part is the tool tip, the
// long part the status tip.
QAction* NewAction(QObject* yParent, const QString& yCaption, const QString& yHint = QString());
// A button that follows the action: caption, enabled, visible; a click triggers it.
QPushButton* ActionButton(QAction* yAction, QWidget* yParent);

// A modal form whose content is laid out by Qt layouts on its dialog, optionally with a
// status bar at its foot that shows the long hints of the widget under the mouse.
class TqDialogForm : public vcl::TForm {
public:
    explicit TqDialogForm(const QString& yCaption);
    ~TqDialogForm() override;
    QStatusBar* StatusBar() const { return FStatusBar; }

protected:
    // Puts the status bar under the content.
    void mAddStatusBar(QBoxLayout* yLayout);
    // The form's size: yWidth x yHeight, at least what the layout needs.
    void mSetSize(int yWidth = 0, int yHeight = 0);

private:
    class TStatusTips;
    QStatusBar* FStatusBar = nullptr;
    std::unique_ptr<TStatusTips> FStatusTips;
};

// The check list of the four font styles: item 0 bold ... item 3 strike-out.
class TStyleCheckList : public QListWidget {
public:
    explicit TStyleCheckList(QWidget* yParent = nullptr);
    // As large as its four items, no larger.
    QSize sizeHint() const override;
};

// The check-list helpers of the class methods.
class TKQCheckListMethods {
public:
    // The styles whose item is checked among the first four items.
    static TFontStyles mBuildFontStyles(const QListWidget* yCheckListBox);
    // Checks each of the first four items exactly when its style is in the set.
    static void mFillFontStyles(QListWidget* yCheckListBox, TFontStyles yFontStyles);
    // mFillFontStyles only when the ticks differ, so no check event fires for nothing.
    static void mFillCheckListBoxAsNecessary(QListWidget* yCheckListBox, TFontStyles yFontStyles);
};

// A rounded rectangle with a centred label: the tab sample.
class TRoundedShape : public QWidget {
public:
    explicit TRoundedShape(const QString& yText, QWidget* yParent = nullptr);
    QColor BrushColor() const { return FBrush; }
    void set_BrushColor(const QColor& y);
    QColor TextColor() const { return FText; }
    void set_TextColor(const QColor& y);
    const QString& Text() const { return FCaption; }

protected:
    void paintEvent(QPaintEvent*) override;
    QSize sizeHint() const override { return {140, 28}; }

private:
    QString FCaption;
    QColor FBrush = Qt::white;
    QColor FText = Qt::black;
};

// The platform's colour dialog preset with yColor; on OK yColor is the chosen colour as
// plain RGB. With vCustomColors ("#rrggbb" lines; a line that is no colour is skipped when
// presetting) the dialog's custom colours come back into it.
bool ChooseColor(TColor& vColor, QStringList* vCustomColors = nullptr);

// A label's text colour and font style.
void PaintLabel(QWidget* yLabel, TColor yColor, TFontStyles yStyles = {});

} // namespace quill
