#pragma once
// A number field with up-down buttons: whole numbers between MinValue and MaxValue in steps
// of Increment; only digits can be typed. OnChange runs on every change by the user, not on
// a value the program sets.

#include "platform/vcl/controls.h"

class QSpinBox;

namespace quill::vcl {

class TSpinEdit : public TWinControl {
    QUILL_OBJECT(TSpinEdit, TWinControl)
public:
    TSpinEdit();
    int Value() const;
    // Kept within MinValue and MaxValue.
    void set_Value(int yValue);
    void set_Range(int yMinValue, int yMaxValue);
    void set_Increment(int yIncrement);
    TNotifyEvent OnChange() const { return FOnChange; }
    void set_OnChange(TNotifyEvent yEvent) { FOnChange = yEvent; }
    QSpinBox* SpinBox() const { return FSpinBox; }

private:
    QSpinBox* FSpinBox;
    int FWriting = 0;
    TNotifyEvent FOnChange;
};

} // namespace quill::vcl
