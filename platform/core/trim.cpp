/*
 * Finds the trimmed range as a view first and builds a new string only when something was cut off.
 */
#include "platform/core/trim.h"

namespace quill {

namespace {

// The string itself when nothing was trimmed.
QString Kept(const QString& yText, QStringView yTrimmed) {
    // The view is a part of yText, so equal sizes mean equal text.
    return yTrimmed.size() == yText.size() ? yText : yTrimmed.toString();
}

} // namespace

QStringView Trim(QStringView yText) {
    qsizetype first = 0;
    // In a text of blanks alone, first climbs to last and the result is empty.
    qsizetype last = yText.size();
    while (first < last && yText[first].unicode() <= 32) ++first;
    while (last > first && yText[last - 1].unicode() <= 32) --last;
    return yText.mid(first, last - first);
}

QStringView TrimRight(QStringView yText) {
    qsizetype last = yText.size();
    while (last > 0 && yText[last - 1].unicode() <= 32) --last;
    return yText.left(last);
}

QString Trim(const QString& yText) { return Kept(yText, Trim(QStringView(yText))); }
QString TrimRight(const QString& yText) { return Kept(yText, TrimRight(QStringView(yText))); }

} // namespace quill
