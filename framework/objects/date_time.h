#pragma once
// TDateTime: days since 30 December 1899, local time; the fraction is the time of day
// (for negative values the integer part is the date and the absolute fraction the time).

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <functional>

namespace quill {

using TDateTime = double;

QDateTime DateTimeToQDateTime(TDateTime yValue);
TDateTime QDateTimeToDateTime(const QDateTime& yValue);
// The moment from the clock behind Now(): the system clock unless a test set its own.
TDateTime Now();
// Tests put a clock of their own behind Now(); an empty function restores the system clock.
void SetNowSource(std::function<TDateTime()> ySource);
// The moment yLocalMs milliseconds after 1970-01-01 00:00 local time.
TDateTime LocalMsToDateTime(qint64 yLocalMs);

// While one is open (they nest), Now() reads the system clock with the local time's offset
// from UTC taken once, when the outermost opened: one time-zone read for the many stamps of
// a load in place of one per stamp.
class TLocalOffsetBracket {
public:
    TLocalOffsetBracket();
    ~TLocalOffsetBracket();
    TLocalOffsetBracket(const TLocalOffsetBracket&) = delete;
    TLocalOffsetBracket& operator=(const TLocalOffsetBracket&) = delete;
};

// Formats with the class library's date-time patterns: d dd ddd dddd ddddd dddddd, m mm mmm
// mmmm (minutes right after an hour), yy yyyy, h hh, n nn, s ss, z zzz, t tt, c, am/pm, a/p,
// ampm, "/" and ":" (the locale's separators) and quoted literals; names and the short and
// long forms come from yLocale.
QString FormatDateTime(const QString& yFormat, TDateTime yValue, const QLocale& yLocale = QLocale());

} // namespace quill
