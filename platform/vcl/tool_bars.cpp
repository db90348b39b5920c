/*
 * Builds a tool bar whose buttons run an action or fire their own click event. mAddButton creates
 * a button, parents it to the bar and ties it to its action. Child and bounds changes both lead to
 * mArrange, which lays the visible controls out in rows and fits the bar's height to them. A
 * separator has a bare widget and a null FButton, which the methods that use the button check for.
 */
#include "platform/vcl/tool_bars.h"

#include "platform/vcl/actions.h"
#include "platform/vcl/menus.h"

#include <QIcon>
#include <QMenu>
#include <QToolButton>

namespace quill::vcl {

namespace {
constexpr int kButtonSize = 24;
constexpr int kSeparatorWidth = 8;
} // namespace

// ---- TToolButton

TToolButton::TToolButton(TToolButtonStyle yStyle)
    : TControl(yStyle == tbsSeparator ? new QWidget : new QToolButton), FStyle(yStyle) {
    if (yStyle == tbsSeparator) {
        SetBounds(0, 0, kSeparatorWidth, kButtonSize);
        return;
    }
    FButton = static_cast<QToolButton*>(Widget());
    FButton->setAutoRaise(true);
    FButton->setFocusPolicy(Qt::NoFocus);
    FButton->setCheckable(yStyle == tbsCheck);
    if (yStyle == tbsDropDown) FButton->setPopupMode(QToolButton::MenuButtonPopup);
    mConnect(FButton, &QToolButton::clicked, [this] {
        if (FAction)
            CallSafely([&] { FAction->Execute(); });
        else
            Fire(OnClick(), this);
        // The click has already toggled the button by itself; this puts it back in step with the
        // action's state.
        if (FAction && FStyle == tbsCheck) set_Down(FAction->Checked());
    });
    SetBounds(0, 0, yStyle == tbsDropDown ? kButtonSize + 12 : kButtonSize, kButtonSize);
}

QString TToolButton::Caption() const { return FButton ? FButton->text() : QString(); }

void TToolButton::set_Caption(const QString& yCaption) {
    if (!FButton) return;
    FButton->setText(yCaption);
    // Must follow setText, which sets a shortcut from the caption's & mark.
    FButton->setShortcut({}); // a tool button's letter is no key: Alt and it are the menus'
    const int width = std::max(kButtonSize, FButton->sizeHint().width());
    set_Width(FStyle == tbsDropDown ? width + 12 : width);
}

void TToolButton::set_Picture(const QIcon& yPicture) {
    if (!FButton) return;
    FButton->setIcon(yPicture);
    FButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // "Save && &Close" becomes "Save & Close": the doubled mark is parked as \x01 while single
    // ones are removed. A hint already set is kept.
    if (Hint().isEmpty()) { // the caption without its accelerator marks
        QString name = Caption();
        name.replace(QLatin1String("&&"), QLatin1String("\x01"))
            .remove(QLatin1Char('&'))
            .replace(QLatin1Char('\x01'), QLatin1Char('&'));
        set_Hint(name);
    }
    set_Width(FStyle == tbsDropDown ? kButtonSize + 12 : kButtonSize);
}

bool TToolButton::Down() const { return FButton && FButton->isChecked(); }

void TToolButton::set_Down(bool yDown) {
    // setChecked does not emit clicked, so this never executes the action.
    if (FButton && FButton->isCheckable()) FButton->setChecked(yDown);
}

void TToolButton::set_Enabled(bool yEnabled) { TControl::set_Enabled(yEnabled); }

void TToolButton::set_DropdownMenu(TPopupMenu* yMenu) {
    FDropdownMenu = yMenu;
    if (FButton) FButton->setMenu(yMenu ? yMenu->Menu() : nullptr);
}

void TToolButton::set_Action(TAction* yAction) {
    FAction = yAction;
    if (yAction) yAction->mLink(this);
}

// ---- TToolBar

TToolBar::TToolBar() { SetBounds(0, 0, 200, kButtonSize + 4); }

int TToolBar::ButtonCount() const {
    int n = 0;
    for (int i = 0; i < ControlCount(); ++i)
        if (dynamic_cast<TToolButton*>(Controls(i))) ++n;
    return n;
}

TToolButton* TToolBar::Buttons(int yIndex) const {
    // yIndex counts down on tool buttons alone, separators included; a negative or too large index
    // ends in null.
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* b = dynamic_cast<TToolButton*>(Controls(i)))
            if (yIndex-- == 0) return b;
    return nullptr;
}

TToolButton* TToolBar::mAddButton(TToolButtonStyle yStyle, TAction* yAction) {
    auto* button = Create<TToolButton>(Owner() ? Owner() : this, yStyle);
    button->set_Parent(this);
    if (yAction) {
        button->set_Caption(yAction->Caption().isEmpty() ? yAction->Hint() : yAction->Caption());
        button->set_Action(yAction);
    }
    return button;
}

void TToolBar::mChildChanged(TControl* yChild) {
    TWinControl::mChildChanged(yChild);
    mArrange();
}

void TToolBar::mBoundsChanged() {
    TWinControl::mBoundsChanged();
    mArrange();
}

void TToolBar::mArrange() {
    // Turns away nested calls that the bounds set below may cause.
    if (FArranging) return;
    FArranging = true;
    int x = 2, y = 2;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (!c->Visible()) continue;
        auto* button = dynamic_cast<TToolButton*>(c);
        const bool gap = button && button->Style() == tbsSeparator;
        // With a width of 60, buttons 24 wide go at 2 and 26; a third would end at 74, so it wraps
        // to y = 26 and the height becomes 52. The x > 2 test keeps a control wider than the bar
        // from wrapping off an empty row.
        if (x > 2 && x + c->Width() > Width()) {
            x = 2;
            y += kButtonSize;
            if (gap) continue; // no row starts with a gap
        }
        c->SetBounds(x, y, c->Width(), kButtonSize);
        x += c->Width();
    }
    if (Width() > 0) set_Height(y + kButtonSize + 2);
    FArranging = false;
}

} // namespace quill::vcl
