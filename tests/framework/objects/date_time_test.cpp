/*
 * Checks the conversion between day numbers (days since 30 December 1899, with the time of day as
 * fraction) and Qt's date-time values, the clock that holds its zone offset, and the formatting
 * patterns. Conversions are compared in both directions, down to the millisecond, and for days
 * before day zero too.
 */
#include "framework/objects/date_time.h"
#include "tests/support/dates.h"
#include "tests/support/english_locale.h"

#include <gtest/gtest.h>

using namespace quill;

using quill::testing::At;

TEST(DateTimeTest, DayNumbersAndBack) {
    // -1.25 is day -1, 29 December, and its fraction still counts forward from midnight: 0.25 is
    // 06:00 of that day.
    const struct {
        double value;
        QDateTime moment;
    } cases[] = {
        {0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {1.5, QDateTime(QDate(1899, 12, 31), QTime(12, 0))},
        {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
        {45000.75, QDateTime(QDate(2023, 3, 15), QTime(18, 0))},
        {45000.9999999999, QDateTime(QDate(2023, 3, 16), QTime(0, 0))}, // rounds to the next day
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateTimeToQDateTime(c.value), c.moment) << c.value;
        // This value rounds up to midnight, which converts back to 45001, so the return trip is
        // checked for the others only.
        if (c.value != 45000.9999999999) {
            EXPECT_DOUBLE_EQ(QDateTimeToDateTime(c.moment), c.value);
        }
    }
    const QDateTime withMs(QDate(2012, 5, 7), QTime(21, 18, 48, 405));
    EXPECT_EQ(DateTimeToQDateTime(QDateTimeToDateTime(withMs)), withMs);
}

// The clock with its offset taken once gives the day numbers of the local moment, on
// both sides of 1970 and of day zero.
TEST(DateTimeTest, LocalMillisecondsAndTheHeldOffset) {
    for (const QDateTime& moment :
         {QDateTime(QDate(2026, 12, 16), QTime(11, 30, 5, 123)), QDateTime(QDate(1970, 1, 1), QTime(0, 0)),
          QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 999)), QDateTime(QDate(1899, 12, 30), QTime(0, 0, 0, 1)),
          QDateTime(QDate(1899, 12, 29), QTime(6, 0)), QDateTime(QDate(1850, 3, 1), QTime(18, 45, 0, 250))}) {
        // Reading the local date and time as if they were UTC gives milliseconds that already
        // contain the zone offset, the form LocalMsToDateTime takes.
        const qint64 localMs =
            QDateTime(moment.date(), moment.time(), Qt::UTC).toMSecsSinceEpoch();
        EXPECT_EQ(LocalMsToDateTime(localMs), QDateTimeToDateTime(moment)) << moment.toString().toStdString();
    }
    const TDateTime before = QDateTimeToDateTime(QDateTime::currentDateTime());
    TDateTime held = 0;
    {
        // Brackets may nest. Now() inside them must still fall between two readings of the clock
        // taken without them.
        TLocalOffsetBracket outer;
        TLocalOffsetBracket inner;
        held = Now();
    }
    const TDateTime after = QDateTimeToDateTime(QDateTime::currentDateTime());
    EXPECT_GE(held, before);
    EXPECT_LE(held, after);
}

TEST(DateTimeTest, FormatsTheClassLibraryPatterns) {
    quill::testing::EnglishLocale english;
    // Month, day, minute, second and millisecond are all below ten, so padded and plain forms
    // differ: ss gives 04 and s gives 4.
    const TDateTime evening = At(2012, 5, 7, 21, 8, 4, 5);
    // An am/pm mark puts the hour on the 12-hour clock, where 00:05 is 12:05 am and noon is 12:00
    // PM.
    const struct {
        const char* format;
        TDateTime value;
        const char* text;
    } cases[] = {
        {"h:nn am/pm", At(2020, 1, 1, 23, 59), "11:59 pm"},
        {"h:nn am/pm", At(2020, 1, 1, 0, 5), "12:05 am"},
        {"h:nn AM/PM", At(2020, 1, 1, 12, 0), "12:00 PM"},
        {"hh:mm", At(2020, 1, 1, 9, 7), "09:07"}, // m right after an hour is minutes
        {"h a/p", evening, "9 p"},
        {"hh ampm", evening, "09 PM"},
        {"h:nn", evening, "21:08"}, // no am/pm: 24-hour clock
        {"mm/dd/yyyy", evening, "05/07/2012"},
        {"m/d/yy", evening, "5/7/12"},
        {"d mmm yyyy", evening, "7 May 2012"},
        {"mmmm", evening, "May"},
        {"ddd dddd", evening, "Mon Monday"},
        {"s ss z zzz", evening, "4 04 5 005"},
        {"yyyy.mm.dd", evening, "2012.05.07"},
        {"'at' h \"h\"", evening, "at 21 h"},
        {"dddddd", evening, "Monday, May 7, 2012"},
        {"dddddd h:nn:ss.zzz AM/PM", At(2012, 5, 7, 21, 18, 48, 405), "Monday, May 7, 2012 9:18:48.405 PM"},
        {"yyyy.mm.dd tt", At(2012, 5, 7, 21, 18, 48), "2012.05.07 9:18:48 PM"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDateTime(QString::fromLatin1(c.format), c.value), c.text) << c.format;
}
