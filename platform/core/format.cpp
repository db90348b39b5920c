/*
 * Fills percent markers in a text in one pass from left to right. FormatIn copies plain
 * characters, parses each marker into a TConversion, has Convert turn the next argument into text
 * and Pad widen it, then goes on behind the marker. With a locale, Convert first makes the plain
 * form and then exchanges its separators. A marker that cannot be filled stays in the output, so a
 * wrong format text shows up there instead of raising an error.
 */
#include "platform/core/format.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <vector>

namespace quill {

// A double loses its fraction, so 2.9 gives 2; a text that is not a whole number gives 0.
std::int64_t TFormatArg::AsInteger() const {
    if (auto p = std::get_if<std::int64_t>(&FValue)) return *p;
    if (auto p = std::get_if<double>(&FValue)) return std::int64_t(*p);
    return std::get<QString>(FValue).toLongLong();
}

// Texts are not parsed here: "3.5" passed to %f comes out as 0.00.
double TFormatArg::AsFloat() const {
    if (auto p = std::get_if<double>(&FValue)) return *p;
    if (auto p = std::get_if<std::int64_t>(&FValue)) return double(*p);
    return 0.0;
}

QString TFormatArg::AsString() const {
    if (auto p = std::get_if<QString>(&FValue)) return *p;
    if (auto p = std::get_if<std::int64_t>(&FValue)) return QString::number(*p);
    // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 reads 0.3.
    return QString::number(std::get<double>(FValue), 'g', 15);
}

namespace {

struct TConversion {
    bool fLeft = false;
    // -1 means not given, which differs from 0: %.0f shows no decimals, while %f shows two.
    int fWidth = -1;
    int fPrecision = -1;
    QChar fConv;
};

// Only ever widens: 42 at width 5 gets three spaces in front, or behind with "-", and a longer
// text is left whole.
QString Pad(QString yText, const TConversion& yConversion) {
    if (yConversion.fWidth > yText.size()) {
        QString fill(yConversion.fWidth - yText.size(), QLatin1Char(' '));
        yText = yConversion.fLeft ? yText + fill : fill + yText;
    }
    return yText;
}

// The sign is set aside so that it does not count as a digit: -7 with precision 3 becomes -007. A
// precision of -1 adds nothing.
QString WithMinDigits(QString yDigits, int yPrecision) {
    bool neg = yDigits.startsWith(QLatin1Char('-'));
    if (neg) yDigits.remove(0, 1);
    if (yPrecision > yDigits.size())
        yDigits.prepend(QString(yPrecision - yDigits.size(), QLatin1Char('0')));
    return neg ? QLatin1Char('-') + yDigits : yDigits;
}

QString GroupThousands(const QString& yFixed) {
    int dot = yFixed.indexOf(QLatin1Char('.'));
    QString intPart = dot < 0 ? yFixed : yFixed.left(dot);
    QString rest = dot < 0 ? QString() : yFixed.mid(dot);
    bool neg = intPart.startsWith(QLatin1Char('-'));
    if (neg) intPart.remove(0, 1);
    // Working from the right keeps the positions still to come valid: 1234567 gets a comma at 4,
    // then at 1, giving 1,234,567. Stopping above 0 keeps 123 from starting with a comma.
    for (int i = intPart.size() - 3; i > 0; i -= 3) intPart.insert(i, QLatin1Char(','));
    return (neg ? QStringLiteral("-") : QString()) + intPart + rest;
}

// A number written in the C locale's separators, in those of yLocale.
QString Localized(const QString& yNumber, const QLocale& yLocale) {
    const QString point = yLocale.decimalPoint(), group = yLocale.groupSeparator();
    QString out;
    out.reserve(yNumber.size());
    // Both separators are exchanged in one pass; two replacements in a row would mix them up where
    // a locale swaps them, as when 1,234.50 becomes 1.234,50 in German.
    for (QChar c : yNumber) out += c == QLatin1Char('.') ? point : c == QLatin1Char(',') ? group : QString(c);
    return out;
}

QString Convert(const TConversion& yConversion, const TFormatArg& yArg, const QLocale* yLocale) {
    const char conversion = yConversion.fConv.toLatin1();
    if (yLocale && conversion == 'm')
        return yLocale->toCurrencyString(yArg.AsFloat(), QString(), yConversion.fPrecision < 0 ? 2 : yConversion.fPrecision);
    // The inner call has no locale, so it skips this branch and the recursion ends after one step.
    if (yLocale && QStringLiteral("fgne").contains(yConversion.fConv))
        return Localized(Convert(yConversion, yArg, nullptr), *yLocale);
    switch (conversion) {
    case 'd':
        return WithMinDigits(QString::number(yArg.AsInteger()), yConversion.fPrecision);
    case 'u':
        // Keeps the low 32 bits, so -1 prints as 4294967295.
        return WithMinDigits(QString::number(std::uint32_t(yArg.AsInteger())), yConversion.fPrecision);
    case 'x':
    case 'X': {
        // A negative value is cut to 32 bits, so -1 gives FFFFFFFF and not sixteen digits; other
        // values keep all 64 bits. Both %x and %X give capitals.
        QString hex = QString::number(std::uint64_t(yArg.AsInteger()) &
                                          (yArg.AsInteger() < 0 ? 0xFFFFFFFFull : ~0ull),
                                      16)
                          .toUpper();
        return WithMinDigits(hex, yConversion.fPrecision);
    }
    case 'f':
        return QString::number(yArg.AsFloat(), 'f', yConversion.fPrecision < 0 ? 2 : yConversion.fPrecision);
    case 'n':
        return GroupThousands(
            QString::number(yArg.AsFloat(), 'f', yConversion.fPrecision < 0 ? 2 : yConversion.fPrecision));
    case 'e':
        return QString::number(yArg.AsFloat(), 'E', yConversion.fPrecision < 0 ? 14 : yConversion.fPrecision);
    case 'g':
        return QString::number(yArg.AsFloat(), 'g', yConversion.fPrecision < 0 ? 15 : yConversion.fPrecision);
    default: { // 's'
        QString s = yArg.AsString();
        // For texts the precision is a maximum length: %.3s of "outline" gives "out".
        return yConversion.fPrecision >= 0 ? s.left(yConversion.fPrecision) : s;
    }
    }
}

QString FormatIn(const QLocale* yLocale, const QString& yFormat, std::initializer_list<TFormatArg> yArgs) {
    const QString kConversions = yLocale ? QStringLiteral("sduxXfgenm") : QStringLiteral("sduxXfgen");
    // Pointers avoid copying the arguments; they stay valid because the list outlives this call.
    std::vector<const TFormatArg*> args;
    for (const auto& a : yArgs) args.push_back(&a);
    QString out;
    out.reserve(yFormat.size() + 16);
    std::size_t next = 0;
    const int n = yFormat.size();
    for (int i = 0; i < n; ++i) {
        QChar c = yFormat[i];
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        if (i + 1 < n && yFormat[i + 1] == QLatin1Char('%')) {
            out += c;
            ++i;
            continue;
        }
        TConversion conversion;
        int j = i + 1;
        if (j < n && yFormat[j] == QLatin1Char('-')) conversion.fLeft = true, ++j;
        // Without digits wValue keeps what it had. Reading stops once the value reaches 10000, so
        // it cannot overflow; a digit left over then makes the marker literal.
        auto readNumber = [&](int& wValue) {
            int start = j;
            int v = 0;
            while (j < n && yFormat[j].isDigit() && v < 10000) v = v * 10 + yFormat[j++].digitValue();
            if (j > start) wValue = v;
        };
        readNumber(conversion.fWidth);
        if (j < n && yFormat[j] == QLatin1Char('.')) {
            ++j;
            // A point with no digits after it means precision 0, so this is set before the digits
            // are read.
            conversion.fPrecision = 0;
            readNumber(conversion.fPrecision);
        }
        // The end test comes first, since yFormat[j] would otherwise be read past the text.
        if (j >= n || !kConversions.contains(yFormat[j]) || next >= args.size()) {
            // Only the percent sign is written and i stays put, so the rest of the marker follows
            // as plain text and no argument is used up.
            out += c; // not a marker we can fill: keep it literally
            continue;
        }
        conversion.fConv = yFormat[j];
        out += Pad(Convert(conversion, *args[next++], yLocale), conversion);
        // Leaves i on the conversion letter, which the loop's own step then passes.
        i = j;
    }
    return out;
}

} // namespace

QString Format(const QString& yFormat, std::initializer_list<TFormatArg> yArgs) {
    return FormatIn(nullptr, yFormat, yArgs);
}

QString Format(const QLocale& yLocale, const QString& yFormat, std::initializer_list<TFormatArg> yArgs) {
    return FormatIn(&yLocale, yFormat, yArgs);
}

// With 25 names and yShown 20, twenty lines are followed by "... and 5 more."; exactly 20 names
// are listed without that line.
QString ListedNames(const QStringList& yNames, int yShown) {
    if (yNames.size() <= yShown) return yNames.join(QLatin1Char('\n'));
    return yNames.mid(0, yShown).join(QLatin1Char('\n')) + QLatin1Char('\n') +
           Format(QStringLiteral("... and %d more."), {int(yNames.size() - yShown)});
}

} // namespace quill
