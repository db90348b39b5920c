#pragma once
// The controls of dialogs: push button, radio button, group box, status bar and track
// bar. As elsewhere, writing a value (Checked, Position) fires no event; only the user's
// own clicks, drags and keys do.

#include "platform/vcl/actions.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/dialogs.h"

#include <QStringList>
#include <vector>

class QGroupBox;
class QPushButton;
class QRadioButton;
class QSlider;
class QLabel;
class QStatusBar;

namespace quill::vcl {

class TForm;

// A button; its ModalResult, when not mrNone, becomes its form's once the click has run.
// Default: Enter clicks it; Cancel: Escape clicks it. With an action, the button shows the
// action's caption (until it is given one of its own), hint (unless the action has none: then its own), enabled and visible
// state, and a click executes it.
class TButton : public TWinControl, private IActionClient {
    QUILL_OBJECT(TButton, TWinControl)
public:
    TButton();
    ~TButton() override;

    QString Caption() const;
    void set_Caption(const QString& yCaption);
    bool Default() const;
    void set_Default(bool yDefault);
    bool Cancel() const { return FCancel; }
    void set_Cancel(bool yCancel) { FCancel = yCancel; }
    TModalResult ModalResult() const { return FModalResult; }
    void set_ModalResult(TModalResult yResult) { FModalResult = yResult; }
    TAction* Action() const { return FAction; }
    void set_Action(TAction* yAction);
    // Clicks the button as the user would (nothing when disabled).
    void Click();
    QPushButton* Button() const { return FButton; }

protected:
    bool mClickFromMouse() const override { return false; }

private:
    void mActionChanged() override;
    void mActionFreed() override;
    void mClicked();
    QPushButton* FButton;
    TAction* FAction = nullptr;
    // The action's caption as the button last took it.
    QString FActionCaption;
    TModalResult FModalResult = mrNone;
    bool FCancel = false;
};

// Radio buttons with the same parent exclude each other.
class TRadioButton : public TWinControl {
    QUILL_OBJECT(TRadioButton, TWinControl)
public:
    TRadioButton();
    QString Caption() const;
    void set_Caption(const QString& yCaption);
    bool Checked() const;
    void set_Checked(bool yChecked);
    QRadioButton* Button() const { return FButton; }

protected:
    bool mClickFromMouse() const override { return false; }

private:
    QRadioButton* FButton;
};

// A frame with a caption; its children sit inside it.
class TGroupBox : public TWinControl {
    QUILL_OBJECT(TGroupBox, TWinControl)
public:
    TGroupBox();
    QString Caption() const;
    void set_Caption(const QString& yCaption);

private:
    QGroupBox* FBox;
};

// A group box of radio buttons, one row each. ItemIndex is the checked button (-1: none);
// OnClick follows the user's choice only, never set_ItemIndex.
class TRadioGroup : public TGroupBox {
    QUILL_OBJECT(TRadioGroup, TGroupBox)
public:
    TRadioGroup() = default;
    // One button per text, in rows from the top.
    void mSetItems(const QStringList& yItems);
    int Count() const { return int(FButtons.size()); }
    TRadioButton* Buttons(int yIndex) const { return FButtons[size_t(yIndex)]; }
    int ItemIndex() const;
    void set_ItemIndex(int yIndex);

private:
    void mButtonClick(TObject* Sender);
    std::vector<TRadioButton*> FButtons;
};

// A status bar aligned to the bottom of its parent: one simple panel, or panels from the
// left; a panel of width 0 takes the rest of the width.
class TStatusBar : public TWinControl {
    QUILL_OBJECT(TStatusBar, TWinControl)
public:
    TStatusBar();
    QString SimpleText() const { return FSimpleText; }
    void set_SimpleText(const QString& yText);
    QStatusBar* Bar() const { return FBar; }
    int PanelCount() const { return int(FPanels.size()); }
    void mAddPanel(int yWidth);
    QString PanelText(int yIndex) const;
    void set_PanelText(int yIndex, const QString& yText);

private:
    QStatusBar* FBar;
    QString FSimpleText;
    std::vector<QLabel*> FPanels;
};

// A horizontal slider from Min to Max; the arrow keys move it by one, Page Up and Page
// Down by PageSize. OnChange follows the user's moves.
class TTrackBar : public TWinControl {
    QUILL_OBJECT(TTrackBar, TWinControl)
public:
    TTrackBar();
    int Min() const;
    int Max() const;
    void set_Min(int yMin);
    void set_Max(int yMax);
    int Position() const;
    // Kept within Min and Max.
    void set_Position(int yPosition);
    int PageSize() const;
    void set_PageSize(int yPageSize);
    // The distance between tick marks (0: none).
    void set_Frequency(int yFrequency);
    TNotifyEvent OnChange() const { return FOnChange; }
    void set_OnChange(TNotifyEvent yEvent) { FOnChange = yEvent; }
    QSlider* Slider() const { return FSlider; }

private:
    // A change of the slider made by the program: no OnChange.
    template <class F> void mWrite(F&& yChange) {
        ++FWriting;
        yChange();
        --FWriting;
    }
    QSlider* FSlider;
    TNotifyEvent FOnChange;
    int FWriting = 0;
};

} // namespace quill::vcl
