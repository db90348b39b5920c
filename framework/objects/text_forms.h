#pragma once
// Text forms of stored values: integers, floating numbers and day numbers, Booleans.
// Our own parsers throughout: file text never goes through the process locale.

#include "framework/objects/date_time.h"
#include "platform/core/trim.h"

#include <QChar>
#include <QString>

namespace quill {

// The user's decimal separator, used when day numbers and floating values are written.
// Taken from the system locale on first use; tests set it.
QChar DecimalSeparator();
void SetDecimalSeparator(QChar ySeparator);

// The class library's integer text: leading blanks, an optional sign, decimal digits or
// "$" (also "0x") and hexadecimal digits; nothing may follow. Hexadecimal values up to
// $FFFFFFFF wrap into the negative range.
bool TryTextToInt(const QString& yText, int& wValue);
QString IntToText(int yValue);

// 15 significant digits, trailing zeros dropped; the exponent form ("1.5E-5", "1E20")
// below 0.0001 and from 1E15 on.
QString FloatToText(double yValue, QChar ySeparator = QLatin1Char('.'));
// Blanks around, an optional sign, digits with "." or "," as separator, an optional
// exponent. Any other text fails.
bool TryTextToFloat(const QString& yText, double& wValue);

// "true" or "false"; from text, true exactly when the text is "true" in any case.
QString BoolToText(bool yValue);
bool TextToBool(const QString& yText);

} // namespace quill
