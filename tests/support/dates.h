#pragma once
// A moment as the tests write it: year, month, day, then the time of day.

#include "framework/objects/date_time.h"

#include <QDateTime>

namespace quill::testing {

inline TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return QDateTimeToDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms)));
}

} // namespace quill::testing
