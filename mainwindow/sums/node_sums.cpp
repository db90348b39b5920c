// Sum tokens, values and their display texts (see node_sums.h).

#include "mainwindow/sums/node_sums.h"

#include "platform/core/format.h"
#include "platform/core/trim.h"
#include "platform/regex/regex.h"

#include <cmath>
#include <limits>

namespace quill {

namespace {

// Marks a text without a value. It cannot be confused with a real one, since mNodeValueFromText
// refuses fields that are not finite, and it differs from 0, which is a value.
constexpr double kNoValue = -std::numeric_limits<double>::infinity();

// Compiled once, at the first use. The group numbers are a contract with mParseTheFormat: 1 sign,
// 2 quoted prefix, 6 width, 8 decimals, 9 format letter, 10 quoted suffix. A new pair of capturing
// parentheses shifts them and the back references \3 and \11.
const TRegex& TokenPattern() {
    static const TRegex kPattern(
        QStringLiteral(R"re(\[sum([+-]?):((")(\\?.)*?\3)?%((\d{0,2})(\.(\d{0,2}))?)?(e|f|g|n|c|h|m|s)((")(\\?.)*?\11)?])re"),
        {roCaseless});
    return kPattern;
}

// Characters trimmed off the start of a text.
qsizetype LeadingBlanks(const QString& yText) {
    qsizetype lead = 0;
    while (lead < yText.size() && yText[lead].unicode() <= 32) ++lead;
    return lead;
}

// The value is in hours. It is turned into whole seconds or minutes plus a decimal fraction, and
// the whole part is then split by 60: 1.5 gives 5400 seconds and "1:30:00", and 1.255 as hours and
// minutes with one decimal gives 75.3 and "1:15.3".
QString TimeText(TNodeSumFormat yFormat, double yValue, int yDecimals, const QLocale& yLocale) {
    const double units = std::fabs(yValue) * (yFormat == nsHoursMinutesSeconds ? 3600 : 60);
    // Rounding comes before the split, so a carry reaches the hours: 1.9999 hours is 119.994
    // minutes, rounds to 120 and shows as 2:00, not 1:60.
    const QString text = Format(yLocale, Format(QStringLiteral("%%.%df"), {yDecimals}), {units});
    const qsizetype point = text.indexOf(yLocale.decimalPoint());
    const QString fraction = point < 0 ? QString() : text.mid(point);
    bool ok = false;
    long long count = (point < 0 ? text : text.left(point)).toLongLong(&ok);
    if (!ok) count = 0;
    long long hours = 0, minutes = 0, seconds = 0;
    QString out;
    if (yFormat == nsHoursMinutesSeconds) {
        // The helper just divides by 60, so it serves for seconds to minutes as well. In the next
        // call minutes is both input and output, which works because the input is passed by value.
        TFG::mMinutesToHoursAndMinutes(count, minutes, seconds);
        TFG::mMinutesToHoursAndMinutes(minutes, hours, minutes);
        out = Format(yLocale, QStringLiteral("%.0n:%.2d:%.2d%s"), {double(hours), minutes, seconds, fraction});
    } else {
        TFG::mMinutesToHoursAndMinutes(count, hours, minutes);
        out = Format(yLocale, QStringLiteral("%.0n:%.2d%s"), {double(hours), minutes, fraction});
    }
    // The sign leads the whole text, unless it shows nothing but zeros.
    const bool zero = std::all_of(out.begin(), out.end(), [](QChar c) { return !c.isDigit() || c == u'0'; });
    return yValue < 0 && !zero ? u'-' + out : out;
}

// Indexed by the enum's value, so the string must follow the order of TNodeSumFormat, with the
// blank standing for nsUnknown.
QChar Letter(TNodeSumFormat yFormat) {
    static const char kLetters[] = " fgnechms";
    return QLatin1Char(kLetters[yFormat]);
}

// The precision a number format is written with. At 0 decimals the general and scientific
// forms show the value (24.56, 2.456E+01), not one significant digit (2e+01): general with
// up to 15 significant digits, scientific with the digits its mantissa needs.
int ShownDigits(TNodeSumFormat yFormat, int yDecimals, double yValue) {
    if (yDecimals > 0) return yDecimals;
    if (yFormat == nsGeneral) return 15;
    if (yFormat != nsScientific || !std::isfinite(yValue)) return yDecimals;
    // 24.56 gives the mantissa 2.45600000000000; dropping the zeros leaves 2.456, thus 3 digits.
    // For 20 the zeros go right back to the point and the result is 0.
    const QString mantissa = QString::number(yValue, 'e', 14).section(u'e', 0, 0);
    const qsizetype point = mantissa.indexOf(u'.');
    qsizetype last = mantissa.size() - 1;
    while (last > point && mantissa[last] == u'0') --last;
    return int(last - point);
}

} // namespace

std::optional<TSumFormatMatch> TFG::mGetFormatMatch(const QString& yText) {
    // Match positions refer to the trimmed text, so that text travels with the match, and the
    // number of blanks cut off in front is kept beside it.
    TSumFormatMatch found{Trim(yText), TRegexMatch({}), LeadingBlanks(yText)};
    try {
        std::optional<TRegexMatch> match = TokenPattern().mMatch(found.fSubject);
        if (!match) return std::nullopt;
        found.fMatch = *match;
    } catch (const ERegexError&) {
        return std::nullopt; // a token too costly to find is no token
    }
    return found;
}

QString TFG::mGetFormatMatchString(const QString& yText) {
    const std::optional<TSumFormatMatch> match = mGetFormatMatch(yText);
    return match ? mGetMatchPositionS(*match, 0) : QString();
}

// A token without a sign counts like one with a minus.
bool TFG::mGetFormatMatchSumIsPlus(const QString& yText) {
    const std::optional<TSumFormatMatch> match = mGetFormatMatch(yText);
    return match && mGetMatchPositionS(*match, 1) == QLatin1String("+");
}

QString TFG::mGetMatchPositionS(const TSumFormatMatch& yMatch, int yGroup) {
    if (yGroup < 0 || yGroup >= yMatch.fMatch.GroupCount()) return QString();
    return yMatch.fMatch.Captured(yMatch.fSubject, yGroup);
}

// The pattern allows width and decimals to be left out, and an empty group falls back to the
// default: "[sum:%f]" gives 0 for both.
int TFG::mGetMatchPositionI(const TSumFormatMatch& yMatch, int yGroup, int yDefault) {
    bool ok = false;
    const int value = mGetMatchPositionS(yMatch, yGroup).toInt(&ok);
    return ok ? value : yDefault;
}

QChar TFG::mGetMatchPositionC(const TSumFormatMatch& yMatch, int yGroup) {
    const QString text = mGetMatchPositionS(yMatch, yGroup);
    return text.isEmpty() ? QChar() : text[0];
}

// The length test keeps a single quote character from being taken as both opening and closing
// quote.
QString TFG::mStripOffEndQuotes(const QString& yText) {
    if (yText.size() > 1 && yText.startsWith(u'"') && yText.endsWith(u'"')) return yText.mid(1, yText.size() - 2);
    return yText;
}

// Capitals are accepted because the token pattern ignores case. A null character, as from an empty
// group, ends as nsUnknown.
TNodeSumFormat TFG::mCharToNodeSumFormat(QChar yLetter) {
    switch (yLetter.toLower().unicode()) {
    case 'f': return nsFixed;
    case 'g': return nsGeneral;
    case 'n': return nsNumber;
    case 'e': return nsScientific;
    case 'c': return nsCurrency;
    case 'h': return nsHours;
    case 'm': return nsHoursAndMinutes;
    case 's': return nsHoursMinutesSeconds;
    default: return nsUnknown;
    }
}

// For [sum+:"= "%8.2f" h"] this gives parent values included, prefix "= ", width 8, 2 decimals,
// nsFixed and suffix " h".
TSumFormatRecord TFG::mParseTheFormat(const TSumFormatMatch& yMatch) {
    TSumFormatRecord record;
    record.rIncludeParentValues = mGetMatchPositionS(yMatch, 1) == QLatin1String("+");
    record.rPrefix = mStripOffEndQuotes(mGetMatchPositionS(yMatch, 2));
    record.rMinimumWidth = mGetMatchPositionI(yMatch, 6, 0);
    record.rDecimalPlaces = mGetMatchPositionI(yMatch, 8, 0);
    record.rNodeSumFormat = mCharToNodeSumFormat(mGetMatchPositionC(yMatch, 9));
    record.rSuffix = mStripOffEndQuotes(mGetMatchPositionS(yMatch, 10));
    return record;
}

// The nearest format wins, starting with the key's own, so a key overrides its ancestors for
// itself and the keys below that set none.
QString TFG::mGetActiveFormat(const TKTRoot::TKey* yKey) {
    for (const TKTRoot::TKey* key = yKey; key; key = key->pRecursiveParent())
        if (!key->pNodeSumFormat().isEmpty()) return key->pNodeSumFormat();
    return QString();
}

// The sign goes to the hours and the minutes stay within 0 to 59: -90 gives -1 and 30. Below one
// hour there is no hour to carry it, so TimeText passes magnitudes and adds the sign itself.
void TFG::mMinutesToHoursAndMinutes(long long yMinutes, long long& wHours, long long& wMinutes) {
    const long long count = yMinutes < 0 ? -yMinutes : yMinutes;
    wMinutes = count % 60;
    wHours = yMinutes < 0 ? -(count / 60) : count / 60;
}

QString TFG::mBuildTheSumString(const TSumFormatRecord& yRecord, double yValue, const QLocale& yLocale) {
    const int decimals = yRecord.rDecimalPlaces;
    QString text;
    switch (yRecord.rNodeSumFormat) {
    case nsUnknown: return QString();
    // The inner Format writes the format for the outer one: 2 decimals make "%.2n".
    case nsHours: text = Format(yLocale, Format(QStringLiteral("%%.%dn"), {decimals}), {yValue}); break;
    case nsHoursAndMinutes:
    case nsHoursMinutesSeconds: text = TimeText(yRecord.rNodeSumFormat, yValue, decimals, yLocale); break;
    default: {
        // Format writes currency with the letter m, which in a token stands for hours and minutes;
        // the token's own letter for currency is c.
        const QChar conversion = yRecord.rNodeSumFormat == nsCurrency ? u'm' : Letter(yRecord.rNodeSumFormat);
        const QString width = yRecord.rMinimumWidth > 1 ? QString::number(yRecord.rMinimumWidth) : QString();
        const int digits = ShownDigits(yRecord.rNodeSumFormat, decimals, yValue);
        text = Format(yLocale, QStringLiteral("%") + width + u'.' + QString::number(digits) + conversion, {yValue});
    }
    }
    if (!text.isEmpty()) {
        // The time forms were built without the width, so they are filled up here: "1:30" at width
        // 8 gets four no-break spaces in front.
        if (text.size() < yRecord.rMinimumWidth) text.prepend(QString(yRecord.rMinimumWidth - text.size(), QChar(0xA0)));
        if (text[0] == u' ') text[0] = QChar(0xA0);
    }
    return yRecord.rPrefix + text + yRecord.rSuffix;
}

// Writes a token that TokenPattern can find again, provided the format is known: the blank that
// stands for nsUnknown is not among its letters. The sign is written out even where the token read
// had none.
QString TFG::mBuildTheFormatString(const TSumFormatRecord& yRecord) {
    return Format(QStringLiteral("[sum%s:\"%s\"%%%d.%d%s\"%s\"]"),
                  {yRecord.rIncludeParentValues ? "+" : "-", yRecord.rPrefix, yRecord.rMinimumWidth,
                   yRecord.rDecimalPlaces, Letter(yRecord.rNodeSumFormat), yRecord.rSuffix});
}

// Reads hours, hours:minutes or hours:minutes:seconds from the start of a node's text and returns
// decimal hours: "1:30:36 | note" gives 1 + 0.5 + 0.01 = 1.51. Whatever does not fit gives
// kNoValue.
double mNodeValueFromText(const QString& yText, const QLocale& yLocale) {
    QString text = Trim(yText);
    // Starts at 1, so a text that begins with a bar or a bracket is not cut down to nothing there;
    // it fails as a number further on.
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text[i] == u'|' || text[i] == u'[') {
            text.truncate(i);
            break;
        }
    text = Trim(text);
    if (text.isEmpty()) return kNoValue;
    const qsizetype colon1 = text.indexOf(u':');
    const qsizetype colon2 = colon1 < 0 ? -1 : text.indexOf(u':', colon1 + 1);
    const QString fields[3] = {
        Trim(colon1 < 0 ? text : text.left(colon1)),
        colon1 < 0 ? QString() : Trim(text.mid(colon1 + 1, colon2 < 0 ? -1 : colon2 - colon1 - 1)),
        colon2 < 0 ? QString() : Trim(text.mid(colon2 + 1))};
    QLocale locale = yLocale;
    // With group separators refused, "1,234" in an English locale is no value instead of 1234.
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    double values[3] = {0, 0, 0};
    bool negative[3] = {false, false, false};
    for (int i = 0; i < 3; ++i) {
        if (fields[i].isEmpty()) continue;
        bool ok = false;
        const double value = locale.toDouble(fields[i], &ok);
        if (!ok || !std::isfinite(value)) return kNoValue;
        // Magnitudes are added and the sign is applied to the total at the end, so "-1:30" is -1.5
        // and not -0.5, and "-0:30" keeps its sign.
        values[i] = std::fabs(value);
        negative[i] = fields[i].contains(u'-') || fields[i].contains(locale.negativeSign());
    }
    const QString point = locale.decimalPoint();
    // A fraction may stand in the last filled field alone: "1:30.5" is read, "1.5:30" is refused,
    // and "1.5:" passes because nothing follows the colon.
    const auto fractionFollowedBy = [&](int yField, qsizetype yColon) {
        return yColon >= 0 && fields[yField].contains(point) && !Trim(text.mid(yColon + 1)).isEmpty();
    };
    if (fractionFollowedBy(0, colon1)) return kNoValue;
    if (colon1 >= 0) {
        if (fractionFollowedBy(1, colon2)) return kNoValue;
        // Minutes may reach 60 when there are no hours to carry them: "0:90" is 1.5, but "1:90" is
        // no value.
        if (values[0] != 0 && values[1] >= 60) return kNoValue;
        // A minus on the minutes needs an empty hours field: ":-30" is -0.5, while "1:-30" is
        // refused.
        if (!fields[0].isEmpty() && negative[1]) return kNoValue;
    }
    if (colon2 >= 0) {
        if (fields[2].contains(u':')) return kNoValue;
        // The same rule for seconds, which may reach 60 when hours and minutes are both 0:
        // "0:0:90" is 0.025.
        if ((values[0] != 0 || values[1] != 0) && values[2] >= 60) return kNoValue;
        if ((!fields[0].isEmpty() || !fields[1].isEmpty()) && negative[2]) return kNoValue;
    }
    // Colons alone pass the checks above with three zeros, and would otherwise count as the value
    // 0.
    if (fields[0].isEmpty() && fields[1].isEmpty() && fields[2].isEmpty()) return kNoValue;
    const double value = values[0] + values[1] / 60 + values[2] / 3600;
    return negative[0] || negative[1] || negative[2] ? -value : value;
}

} // namespace quill
