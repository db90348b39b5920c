/*
 * Wraps a QSpinBox. The setters raise FWriting around their calls, and the valueChanged handler
 * fires OnChange only while it is zero.
 */
#include "platform/vcl/spin_edit.h"

#include <QSpinBox>

namespace quill::vcl {

TSpinEdit::TSpinEdit() : TWinControl(new QSpinBox), FSpinBox(static_cast<QSpinBox*>(Widget())) {
    FSpinBox->setFocusPolicy(Qt::StrongFocus);
    FSpinBox->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    mConnect(FSpinBox, &QSpinBox::valueChanged, [this] {
        if (FWriting == 0) Fire(FOnChange, this);
    });
}

int TSpinEdit::Value() const { return FSpinBox->value(); }

void TSpinEdit::set_Value(int yValue) {
    ++FWriting;
    FSpinBox->setValue(yValue);
    --FWriting;
}

void TSpinEdit::set_Range(int yMinValue, int yMaxValue) {
    // A new range can move the value: 50 becomes 10 under 0 to 10, without OnChange.
    ++FWriting;
    FSpinBox->setRange(yMinValue, yMaxValue);
    --FWriting;
}

void TSpinEdit::set_Increment(int yIncrement) { FSpinBox->setSingleStep(yIncrement); }

} // namespace quill::vcl
