/*
 * Converts between Qt's date and time and a number of days with a fraction, tells the current
 * moment and formats it by a pattern. Day 0 is 30 December 1899; below zero the fraction still
 * counts forward from midnight, and each conversion keeps to that. Now asks a set source first,
 * then uses the offset kept by an open bracket, then Qt's local time. FormatDateTime walks its
 * pattern from left to right, trying quoted text, then am/pm markers, then runs of one letter.
 */
#include "framework/objects/date_time.h"

#include <cmath>

namespace quill {

namespace {

const QDate kDayZero(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;

bool StartsWithCI(const QString& yText, qsizetype yAt, const char* yWhat) {
    return yText.mid(yAt).startsWith(QLatin1String(yWhat), Qt::CaseInsensitive);
}

// The first character that is no letter, space or quote: "dd.MM.yy" gives the full stop.
QChar SeparatorOf(const QString& yPattern, QChar yDefault) {
    for (QChar c : yPattern)
        if (!c.isLetter() && !c.isSpace() && c != QLatin1Char('\'')) return c;
    return yDefault;
}

// The locale's long time pattern without its time-zone part.
QString LongTimePattern(const QLocale& yLocale) {
    QString pattern = yLocale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (QChar c : pattern) {
        if (c == QLatin1Char('\'')) quoted = !quoted;
        // A "t" inside quotes is plain text and stays. "HH:mm:ss t" becomes "HH:mm:ss", the blank
        // left at the end being trimmed.
        if (quoted || c != QLatin1Char('t')) result += c;
    }
    return result.trimmed();
}

// An am/pm marker at yAt: its length, and its text for the given half of the day.
qsizetype AmPmMarker(const QString& yFormat, qsizetype yAt, bool yPm, const QLocale& yLocale,
                     QString* wText) {
    if (StartsWithCI(yFormat, yAt, "am/pm")) {
        // The text is cut from the pattern itself and so keeps its case: "AM/PM" gives "PM" in the
        // afternoon, "am/pm" gives "pm". Only "ampm" takes the locale's words.
        if (wText) *wText = yFormat.mid(yPm ? yAt + 3 : yAt, 2);
        return 5;
    }
    if (StartsWithCI(yFormat, yAt, "a/p")) {
        if (wText) *wText = yFormat.mid(yPm ? yAt + 2 : yAt, 1);
        return 3;
    }
    if (StartsWithCI(yFormat, yAt, "ampm")) {
        if (wText) *wText = yPm ? yLocale.pmText() : yLocale.amText();
        return 4;
    }
    return 0;
}

// Whether the hour ending at yAt is on the 12-hour clock: an am/pm marker follows before the next hour.
bool TwelveHourClock(const QString& yFormat, qsizetype yAt, const QLocale& yLocale) {
    QChar quote;
    // In "h:nn h am/pm" the first hour stays on the 24-hour clock, because another hour comes
    // before the marker. Quoted text is skipped, so a marker or an "h" in it does not count.
    for (qsizetype i = yAt + 1; i < yFormat.size(); ++i) {
        const QChar c = yFormat[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c.toLower() == QLatin1Char('h')) {
            return false;
        } else if (AmPmMarker(yFormat, i, false, yLocale, nullptr) > 0) {
            return true;
        }
    }
    return false;
}

// Pads with zeros but never cuts: 5 in two digits is "05", 12 in one digit is still "12".
QString Number(int yValue, int yDigits) {
    return QStringLiteral("%1").arg(yValue, yDigits, 10, QLatin1Char('0'));
}

} // namespace

QDateTime DateTimeToQDateTime(TDateTime yValue) {
    // Infinities and NaN have no day or millisecond count, so they become day 0.
    if (!std::isfinite(yValue)) yValue = 0;
    const double days = std::trunc(yValue);
    // The distance from the whole day is taken without its sign: -1.25 is day -1 (29 December
    // 1899) at 06:00, not 18:00 of the day before.
    qint64 ms = std::llround(std::fabs(yValue - days) * kMsPerDay);
    qint64 dayCount = static_cast<qint64>(days);
    // Rounding can reach a full 86400000 ms, which is no time of day; 1.9999999999 therefore
    // becomes day 2 at 00:00.
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        dayCount += (yValue < 0 ? -1 : 1);
    }
    return QDateTime(kDayZero.addDays(dayCount), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

TDateTime QDateTimeToDateTime(const QDateTime& yValue) {
    const double days = double(kDayZero.daysTo(yValue.date()));
    const double fraction = double(yValue.time().msecsSinceStartOfDay()) / kMsPerDay;
    // The reverse of the rule above: day -1 at 06:00 gives -1.25, where adding would give -0.75.
    return days < 0 ? days - fraction : days + fraction;
}

static std::function<TDateTime()>& NowSource() {
    // Local to the function, so it is built on first use and is ready even for calls made during
    // static initialization.
    static std::function<TDateTime()> sSource;
    return sSource;
}

TDateTime LocalMsToDateTime(qint64 yLocalMs) {
    constexpr qint64 kDaysBefore1970 = 25569;
    // Rounds down for times before 1970, where plain division would round towards zero: -1 ms
    // falls on day -1 with 86399999 ms gone, not on day 0 with a negative time.
    const qint64 day = yLocalMs >= 0 ? yLocalMs / kMsPerDay : -((-yLocalMs + kMsPerDay - 1) / kMsPerDay);
    const double days = double(day + kDaysBefore1970);
    const double fraction = double(yLocalMs - day * kMsPerDay) / kMsPerDay;
    return days < 0 ? days - fraction : days + fraction;
}

namespace {
struct TLocalOffset {
    int fDepth = 0;
    qint64 fOffsetMs = 0;
};
// Per thread, so a bracket serves only the thread that opened it and must end on that same thread.
thread_local TLocalOffset tLocalOffset;
} // namespace

TLocalOffsetBracket::TLocalOffsetBracket() {
    // Only the outermost bracket reads the offset; nested ones share it. A clock change while it
    // is open is not noticed until the next outermost bracket.
    if (tLocalOffset.fDepth++ == 0)
        tLocalOffset.fOffsetMs = qint64(QDateTime::currentDateTime().offsetFromUtc()) * 1000;
}

TLocalOffsetBracket::~TLocalOffsetBracket() { --tLocalOffset.fDepth; }

TDateTime Now() {
    // A set source wins even inside a bracket; setting an empty function brings the clock back.
    if (const auto& source = NowSource()) return source();
    if (tLocalOffset.fDepth > 0)
        return LocalMsToDateTime(QDateTime::currentMSecsSinceEpoch() + tLocalOffset.fOffsetMs);
    return QDateTimeToDateTime(QDateTime::currentDateTime());
}

void SetNowSource(std::function<TDateTime()> ySource) { NowSource() = std::move(ySource); }

QString FormatDateTime(const QString& yFormat, TDateTime yValue, const QLocale& yLocale) {
    const QDateTime moment = DateTimeToQDateTime(yValue);
    const QDate date = moment.date();
    const QTime time = moment.time();
    const bool pm = time.hour() >= 12;
    QString out;
    QChar lastLetter;
    qsizetype i = 0;
    while (i < yFormat.size()) {
        const QChar c = yFormat[i];
        const QChar lc = c.toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            qsizetype end = yFormat.indexOf(c, i + 1);
            // A quote that is never closed takes in the rest of the pattern.
            if (end < 0) end = yFormat.size();
            out += yFormat.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        QString marker;
        if (const qsizetype length = AmPmMarker(yFormat, i, pm, yLocale, &marker)) {
            out += marker;
            // An "m" after the marker is a month again, since the last letter is no longer "h".
            lastLetter = QLatin1Char('a');
            i += length;
            continue;
        }
        qsizetype count = 1;
        // A run ignores case, so "Mm" counts as two; a character that is no letter stands alone.
        while (i + count < yFormat.size() && yFormat[i + count].toLower() == lc && lc.isLetter())
            ++count;
        QChar token = lc;
        // Separators leave lastLetter alone, so in "hh:mm" the "m" means minutes. It is then
        // remembered as "n", so the last part of "hh:mm mm" is a month.
        if (token == QLatin1Char('m') && lastLetter == QLatin1Char('h')) token = QLatin1Char('n');
        if (lc.isLetter()) lastLetter = token;
        switch (token.unicode()) {
        case 'y':
            out += count <= 2 ? Number(date.year() % 100, 2) : Number(date.year(), 4);
            break;
        case 'm':
            if (count <= 2) out += Number(date.month(), int(count));
            else out += yLocale.monthName(date.month(), count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case 'd':
            // One or two letters give the number, three the short day name, four the long one,
            // five the short date and six or more the long date.
            if (count <= 2) out += Number(date.day(), int(count));
            else if (count <= 4)
                out += yLocale.dayName(date.dayOfWeek(), count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            else out += yLocale.toString(date, count == 5 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case 'h': {
            int hour = time.hour();
            // The search starts after the last letter of this hour run, which would otherwise stop
            // it at once. On the 12-hour clock 0 and 12 both show as 12, and 15 as 3.
            if (TwelveHourClock(yFormat, i + count - 1, yLocale)) hour = hour % 12 == 0 ? 12 : hour % 12;
            out += Number(hour, count >= 2 ? 2 : 1);
            break;
        }
        case 'n': out += Number(time.minute(), count >= 2 ? 2 : 1); break;
        case 's': out += Number(time.second(), count >= 2 ? 2 : 1); break;
        case 'z': out += Number(time.msec(), count >= 3 ? 3 : 1); break;
        case 't':
            out += count == 1 ? yLocale.toString(time, QLocale::ShortFormat)
                              : yLocale.toString(time, LongTimePattern(yLocale));
            break;
        case 'c':
            out += yLocale.toString(date, QLocale::ShortFormat) + QLatin1Char(' ') +
                   yLocale.toString(time, LongTimePattern(yLocale));
            break;
        // Stands for the locale's own separator, as the colon does below: "dd/mm" shows a full
        // stop where the short date uses one.
        case '/': out += SeparatorOf(yLocale.dateFormat(QLocale::ShortFormat), QLatin1Char('/')); break;
        case ':': out += SeparatorOf(yLocale.timeFormat(QLocale::ShortFormat), QLatin1Char(':')); break;
        // Copied from the pattern, not from the lower-cased letter, so its case survives.
        default: out += yFormat.mid(i, count); break;
        }
        i += count;
    }
    return out;
}

} // namespace quill
