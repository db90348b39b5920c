/*
 * Supplies the pieces from which modal colour dialogs are put together. A button copies caption,
 * hints and state from its action, now and at each change, and sends clicks back to it. Status
 * tips that reach the dialog are diverted to the status bar by an event filter which the form
 * owns. A form fills its layout first, then adds the bar, then asks for a size, because the last
 * two steps build on what the layout holds.
 */
#include "colorschemes/ui/dialog_parts.h"

#include "platform/vcl/dialogs.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>
#include <QStatusBar>
#include <QStatusTipEvent>

namespace quill {

// A hint "Edit|Edit the text colour" gives the tool tip "Edit" and the status tip "Edit the text
// colour"; without a bar the whole hint serves as both.
QAction* NewAction(QObject* yParent, const QString& yCaption, const QString& yHint) {
    auto* action = new QAction(yCaption, yParent);
    if (!yHint.isEmpty()) {
        const int bar = yHint.indexOf(u'|');
        action->setToolTip(bar < 0 ? yHint : yHint.left(bar));
        action->setStatusTip(bar < 0 ? yHint : yHint.mid(bar + 1));
    }
    return action;
}

QPushButton* ActionButton(QAction* yAction, QWidget* yParent) {
    auto* button = new QPushButton(yAction->text(), yParent);
    button->setAutoDefault(false);
    const auto follow = [button, yAction] {
        button->setText(yAction->text());
        button->setEnabled(yAction->isEnabled());
        button->setVisible(yAction->isVisible());
        // QAction derives a tool tip from its text when none was set; one equal to the caption
        // would just repeat the button's face, so it is dropped.
        button->setToolTip(yAction->toolTip() == yAction->text() ? QString() : yAction->toolTip());
        button->setStatusTip(yAction->statusTip());
    };
    // The signal reports later changes only, so the present state is copied once by hand.
    follow();
    QObject::connect(yAction, &QAction::changed, button, follow);
    QObject::connect(button, &QPushButton::clicked, yAction, [yAction] { yAction->trigger(); });
    return button;
}

// Status tips climb from the widget under the mouse to the dialog, which has no bar of
// its own for them.
class TqDialogForm::TStatusTips : public QObject {
public:
    explicit TStatusTips(QStatusBar* yBar) : FBar(yBar) {}

protected:
    bool eventFilter(QObject* yWatched, QEvent* yEvent) override {
        if (yEvent->type() != QEvent::StatusTip) return false;
        // An empty tip, which Qt sends when the mouse leaves a widget with a tip, goes the same
        // way and clears the bar.
        FBar->showMessage(static_cast<QStatusTipEvent*>(yEvent)->tip());
        return true;
    }

private:
    QStatusBar* FBar;
};

TqDialogForm::TqDialogForm(const QString& yCaption) {
    set_Caption(yCaption);
    set_CloseOnEscape(true);
}

TqDialogForm::~TqDialogForm() {
    // Detaches the filter while it still exists: members are destroyed after this body. There is
    // no filter unless mAddStatusBar ran.
    if (FStatusTips && Dialog()) Dialog()->removeEventFilter(FStatusTips.get());
}

void TqDialogForm::mAddStatusBar(QBoxLayout* yLayout) {
    FStatusBar = new QStatusBar(Dialog());
    FStatusBar->setSizeGripEnabled(false);
    yLayout->addWidget(FStatusBar);
    FStatusTips = std::make_unique<TStatusTips>(FStatusBar);
    Dialog()->installEventFilter(FStatusTips.get());
}

void TqDialogForm::mSetSize(int yWidth, int yHeight) {
    // Call this once the layout is filled: with a hint of 300 x 200, mSetSize(400) gives 400 x
    // 200.
    const QSize wanted = Dialog()->sizeHint();
    SetBounds(0, 0, std::max(yWidth, wanted.width()), std::max(yHeight, wanted.height()));
}

TStyleCheckList::TStyleCheckList(QWidget* yParent) : QListWidget(yParent) {
    for (const char* text : {"Bold", "Italic", "Underline", "Strikeout"}) {
        auto* item = new QListWidgetItem(QString::fromLatin1(text), this);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // The row height can be measured only after the items exist, so this stays behind the loop.
    setMaximumHeight(4 * sizeHintForRow(0) + 2 * frameWidth() + 4);
}

QSize TStyleCheckList::sizeHint() const {
    return {sizeHintForColumn(0) + 2 * frameWidth() + 24, maximumHeight()};
}

TFontStyles TKQCheckListMethods::mBuildFontStyles(const QListWidget* yCheckListBox) {
    TFontStyles styles;
    // The index is cast straight to TFontStyle, so the item order must match that enumeration:
    // ticks at 0 and 2 give bold and underline.
    for (int i = 0; i < 4 && i < yCheckListBox->count(); ++i)
        if (yCheckListBox->item(i)->checkState() == Qt::Checked) styles.Include(TFontStyle(i));
    return styles;
}

void TKQCheckListMethods::mFillFontStyles(QListWidget* yCheckListBox, TFontStyles yFontStyles) {
    // Each tick that flips fires itemChanged by itself, so a handler that reads the list midway
    // sees old and new styles mixed.
    for (int i = 0; i < 4 && i < yCheckListBox->count(); ++i)
        yCheckListBox->item(i)->setCheckState(yFontStyles.Contains(TFontStyle(i)) ? Qt::Checked
                                                                                 : Qt::Unchecked);
}

void TKQCheckListMethods::mFillCheckListBoxAsNecessary(QListWidget* yCheckListBox, TFontStyles yFontStyles) {
    if (mBuildFontStyles(yCheckListBox) != yFontStyles) mFillFontStyles(yCheckListBox, yFontStyles);
}

TRoundedShape::TRoundedShape(const QString& yText, QWidget* yParent) : QWidget(yParent), FCaption(yText) {}

void TRoundedShape::set_BrushColor(const QColor& y) {
    FBrush = y;
    update();
}

void TRoundedShape::set_TextColor(const QColor& y) {
    FText = y;
    update();
}

void TRoundedShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(FBrush);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 8, 8);
    painter.setPen(FText);
    painter.drawText(rect(), Qt::AlignCenter, FCaption);
}

bool ChooseColor(TColor& vColor, QStringList* vCustomColors) {
    QStringList custom;
    if (vCustomColors)
        for (const QString& line : *vCustomColors)
            if (QColor::isValidColorName(line)) custom << line;
    QColor color = ColorToQColor(vColor);
    // Cancel leaves both arguments as they were; on OK the custom list is replaced, without the
    // lines skipped above.
    if (!vcl::Dialogs().ChooseColor(color, custom)) return false;
    vColor = RGBColor(color.red(), color.green(), color.blue());
    if (vCustomColors) *vCustomColors = custom;
    return true;
}

void PaintLabel(QWidget* yLabel, TColor yColor, TFontStyles yStyles) {
    QPalette palette = yLabel->palette();
    palette.setColor(QPalette::WindowText, ColorToQColor(yColor));
    yLabel->setPalette(palette);
    QFont font = yLabel->font();
    ApplyFontStyles(font, yStyles);
    yLabel->setFont(font);
}

} // namespace quill
