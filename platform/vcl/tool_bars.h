#pragma once
// Tool bar with its buttons.

#include "platform/vcl/controls.h"

#include <QString>
#include <vector>

class QIcon;
class QToolButton;

namespace quill::vcl {

class TAction;
class TPopupMenu;

enum TToolButtonStyle { tbsButton, tbsCheck, tbsSeparator, tbsDropDown };

// One button of a tool bar; a separator is a gap. A drop-down button runs its click on
// the button and shows its drop-down menu from the arrow.
class TToolButton : public TControl {
    QUILL_OBJECT(TToolButton, TControl)
public:
    explicit TToolButton(TToolButtonStyle yStyle = tbsButton);
    TToolButtonStyle Style() const { return FStyle; }
    QString Caption() const;
    void set_Caption(const QString& yCaption);
    bool Down() const;
    void set_Down(bool yDown);
    void set_Enabled(bool yEnabled) override;
    TPopupMenu* DropdownMenu() const { return FDropdownMenu; }
    void set_DropdownMenu(TPopupMenu* yMenu);
    QToolButton* Button() const { return FButton; }
    // The button shows the picture in place of its caption; the hint still names it.
    void set_Picture(const QIcon& yPicture);
    // Shows the action and runs it when clicked.
    void set_Action(TAction* yAction);
    TAction* Action() const { return FAction; }

protected:
    bool mClickFromMouse() const override { return false; }

private:
    TToolButtonStyle FStyle;
    QToolButton* FButton = nullptr;
    TPopupMenu* FDropdownMenu = nullptr;
    TAction* FAction = nullptr;
};

// Buttons in rows from the left, in the order they were placed on it; a button that
// does not fit starts the next row, and the bar is as high as its rows.
class TToolBar : public TWinControl {
    QUILL_OBJECT(TToolBar, TWinControl)
public:
    TToolBar();
    int ButtonCount() const;
    TToolButton* Buttons(int yIndex) const;
    // A new button at the end of the row.
    TToolButton* mAddButton(TToolButtonStyle yStyle, TAction* yAction = nullptr);

protected:
    void mChildChanged(TControl* yChild) override;
    void mBoundsChanged() override;

private:
    void mArrange();
    bool FArranging = false;
};

} // namespace quill::vcl
