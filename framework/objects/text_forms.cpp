/*
 * Turns integers, floating-point numbers and Booleans into text and back, scanning the characters
 * itself and leaving the binary floating-point conversion to std::to_chars and std::from_chars.
 * The number parsers return false for text they reject and store their result as the last step, so
 * the caller's variable keeps its value on failure. FloatToText writes the separator its caller
 * passes, while TryTextToFloat reads a point or a comma. The user's separator is one shared value,
 * found on first use unless SetDecimalSeparator has set it before.
 */
#include "framework/objects/text_forms.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace quill {

namespace {

// An empty slot means that the system locale has not been asked yet.
std::optional<QChar>& SeparatorSlot() {
    static std::optional<QChar> sSeparator;
    return sSeparator;
}

bool IsBlank(QChar c) {
    // Control characters count as blanks here, but a no-break space (160) does not. TryTextToInt
    // is narrower and skips just spaces and tabs.
    return c.unicode() <= 32;
}

int DigitValue(QChar c, int yBase) {
    const char16_t u = c.unicode();
    int v = -1;
    if (u >= '0' && u <= '9')
        v = u - '0';
    else if (u >= 'a' && u <= 'f')
        v = u - 'a' + 10;
    else if (u >= 'A' && u <= 'F')
        v = u - 'A' + 10;
    // A digit too large for the base is refused like a non-digit: "A" is 10 in base 16 and -1 in
    // base 10.
    return v < yBase ? v : -1;
}

} // namespace

QChar DecimalSeparator() {
    auto& slot = SeparatorSlot();
    if (!slot) {
        const QString point = QLocale::system().decimalPoint();
        slot = point.isEmpty() ? QLatin1Char('.') : point.at(0);
    }
    return *slot;
}

void SetDecimalSeparator(QChar ySeparator) {
    SeparatorSlot() = ySeparator;
}

bool TryTextToInt(const QString& yText, int& wValue) {
    int i = 0;
    const int n = int(yText.size());
    while (i < n && (yText[i] == QLatin1Char(' ') || yText[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    // The sign comes before the base mark, so "-$10" gives -16 and "$-10" fails.
    if (i < n && (yText[i] == QLatin1Char('-') || yText[i] == QLatin1Char('+')))
        negative = yText[i++] == QLatin1Char('-');
    int base = 10;
    if (i < n && yText[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && yText[i] == QLatin1Char('0') &&
               (yText[i + 1] == QLatin1Char('x') || yText[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // Catches empty text, a lone sign and a base mark with no digits after it.
    if (i >= n) return false;
    // In decimal, 2147483648 is accepted only after a minus sign.
    const std::uint64_t limit =
        base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    std::uint64_t value = 0;
    for (; i < n; ++i) {
        const int d = DigitValue(yText[i], base);
        if (d < 0) return false;
        value = value * base + d;
        // Testing after each digit keeps the value within 32 bits before the next multiplication,
        // so the 64-bit sum cannot overflow however long the text is.
        if (value > limit) return false;
    }
    // Negating as unsigned avoids signed overflow for -2147483648. "$FFFFFFFF" becomes -1.
    const auto bits = std::uint32_t(negative ? 0u - std::uint32_t(value) : std::uint32_t(value));
    wValue = std::int32_t(bits);
    return true;
}

QString IntToText(int yValue) {
    return QString::number(yValue);
}

QString FloatToText(double yValue, QChar ySeparator) {
    // TryTextToFloat does not read these names back, as they hold no digits.
    if (std::isnan(yValue)) return QStringLiteral("NAN");
    if (std::isinf(yValue)) return yValue > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Negative zero also ends here and loses its sign.
    if (yValue == 0) return QStringLiteral("0");
    // d.dddddddddddddde[+-]x: 15 significant digits, rounded.
    char buffer[40];
    auto res = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(yValue),
                             std::chars_format::scientific, 14);
    const std::string text(buffer, res.ptr);
    const auto ePos = text.find('e');
    // Drops the point at index 1. For 1500 the buffer holds "1.50000000000000e+03", which leaves
    // the digits "15" and exponent 3 once the zeros are gone; the middle branch then pads them to
    // four places, "1500".
    std::string digits = text.substr(0, 1) + text.substr(2, ePos - 2);
    const int exponent = std::stoi(text.substr(ePos + 1));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    QString out = yValue < 0 ? QStringLiteral("-") : QString();
    const int nDigits = int(digits.size());
    if (exponent >= 15 || exponent < -4) {
        out += QLatin1Char(digits[0]);
        if (nDigits > 1) out += ySeparator + QString::fromLatin1(digits.c_str() + 1);
        out += QLatin1Char('E') + QString::number(exponent);
    } else if (exponent >= 0) {
        const int intDigits = exponent + 1;
        for (int k = 0; k < intDigits; ++k)
            out += QLatin1Char(k < nDigits ? digits[k] : '0');
        if (nDigits > intDigits)
            out += ySeparator + QString::fromLatin1(digits.c_str() + intDigits);
    } else {
        // The exponent gives the zeros after the separator: 0.0025 has digits "25" and exponent
        // -3, so two zeros come first.
        out += QLatin1Char('0') + QString(ySeparator) + QString(-exponent - 1, QLatin1Char('0')) +
               QString::fromLatin1(digits.c_str());
    }
    return out;
}

bool TryTextToFloat(const QString& yText, double& wValue) {
    int begin = 0, end = int(yText.size());
    while (begin < end && IsBlank(yText[begin]))
        ++begin;
    while (end > begin && IsBlank(yText[end - 1]))
        --end;
    std::string ascii;
    ascii.reserve(end - begin);
    bool negative = false;
    int i = begin;
    // The sign is kept out of the collected text because std::from_chars does not accept a leading
    // plus.
    if (i < end && (yText[i] == QLatin1Char('+') || yText[i] == QLatin1Char('-')))
        negative = yText[i++] == QLatin1Char('-');
    int mantissaDigits = 0;
    bool separatorSeen = false;
    for (; i < end; ++i) {
        const QChar c = yText[i];
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            ascii += char(c.unicode());
            // Digits are counted on both sides of the separator, so ".5" and "5." pass but "."
            // alone does not.
            ++mantissaDigits;
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !separatorSeen) {
            ascii += '.';
            separatorSeen = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0) return false;
    if (i < end && (yText[i] == QLatin1Char('e') || yText[i] == QLatin1Char('E'))) {
        ascii += 'e';
        ++i;
        if (i < end && (yText[i] == QLatin1Char('+') || yText[i] == QLatin1Char('-')))
            ascii += char(yText[i++].unicode());
        int expDigits = 0;
        for (; i < end && yText[i].unicode() >= '0' && yText[i].unicode() <= '9'; ++i, ++expDigits)
            ascii += char(yText[i].unicode());
        // An exponent mark needs digits: "1e" and "1e+" fail.
        if (expDigits == 0) return false;
    }
    // A second separator ends the scan above and is refused here, so "1.234,5" fails.
    if (i != end) return false;
    double value = 0;
    auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // Values out of range, such as "1E400", fail here too.
    if (res.ec != std::errc() || res.ptr != ascii.data() + ascii.size()) return false;
    wValue = negative ? -value : value;
    return true;
}

QString BoolToText(bool yValue) {
    return yValue ? QStringLiteral("true") : QStringLiteral("false");
}

bool TextToBool(const QString& yText) {
    return yText.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace quill
