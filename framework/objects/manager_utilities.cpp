// The manager's stateless helpers.

#include "framework/objects/framework_texts.h"
#include "framework/objects/manager.h"
#include "platform/core/format.h"
#include "platform/core/trim.h"
#include "platform/shell/recycle_bin.h"

#include <QFileInfo>
#include <QObject>
#include <QVariant>
#include <cmath>

namespace quill {

QString TVRNManager::mMyDateTimeFormat(TDateTime yInputDateTime) {
    return mMyDateTimeFormat(yInputDateTime, Now());
}

QString TVRNManager::mMyDateTimeFormat(TDateTime yInputDateTime, TDateTime yNow) {
    // Written as a negation so that NaN also gives the empty text.
    if (!(yInputDateTime > 0)) return QString();
    // The whole part of a TDateTime is the day, so days are compared by calendar, not by elapsed
    // hours: 45000.9 seen from 45001.1 is yesterday, though under five hours earlier.
    const double day = std::trunc(yInputDateTime);
    const double today = std::trunc(yNow);
    const QString time = FormatDateTime(QStringLiteral("h:nn am/pm"), yInputDateTime);
    if (day == today) return Format(QString::fromLatin1(texts::kTodayAt), {time});
    if (day == today - 1) return Format(QString::fromLatin1(texts::kYesterdayAt), {time});
    const QString date = FormatDateTime(QStringLiteral("mmmm d"), yInputDateTime);
    // The year is left out when both moments share it; a future date in the same year also gets
    // only month and day.
    if (DateTimeToQDateTime(yInputDateTime).date().year() == DateTimeToQDateTime(yNow).date().year())
        return date;
    return Format(QStringLiteral("%s, %s"), {date, FormatDateTime(QStringLiteral("yyyy"), yInputDateTime)});
}

// Works in one pass, with cut holding the position of a bar whose meaning the next character
// decides. For "a||b|c" the first two bars add one bar, the third is followed by "c" and ends the
// part: the result is "a|b" and vInput becomes "c". Quotes stay in the result, and an unclosed
// quote takes in everything to the end.
QString TVRNManager::mSnipTokenB(QString& vInput) {
    const QString input = Trim(vInput);
    QString result;
    bool quoted = false;
    qsizetype cut = -1;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input[i];
        if (quoted) {
            result += c;
            if (c == QLatin1Char('"')) quoted = false;
        } else if (cut >= 0) {
            if (c != QLatin1Char('|')) break; // a single bar ends the part
            result += c;                      // "||" is one literal bar
            cut = -1;
        } else if (c == QLatin1Char('|')) {
            cut = i;
        } else {
            result += c;
            if (c == QLatin1Char('"')) quoted = true;
        }
    }
    // A cut still set means a separator was found, even as the last character; otherwise the whole
    // input was used up and nothing remains.
    vInput = cut >= 0 ? Trim(input.mid(cut + 1)) : QString();
    return Trim(result);
}

bool TVRNManager::mFileDeleteToRecycleBin(const QString& yFileName) {
    const QFileInfo info(yFileName);
    // Folders are refused as well as missing files.
    if (yFileName.isEmpty() || !info.exists() || info.isDir()) return false;
    return shell::MoveToTrash(info.absoluteFilePath());
}

// Both bounds are included, and a value outside gives the default rather than the nearest bound:
// 12 in 1 to 10 with default 5 gives 5.
int TVRNManager::mInRangeOrDefault(int yTestInt, int yLowerBound, int yUpperBound, int yDefault) {
    return yLowerBound <= yTestInt && yTestInt <= yUpperBound ? yTestInt : yDefault;
}

QString TVRNManager::mChangeEndOfLineMarker(const QString& yInput) {
    QString result = yInput;
    // Only the pair is replaced; a lone carriage return stays.
    return result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

namespace {

bool IsNamed(const QObject* yObject, const QString& yName) {
    return yObject->objectName().compare(yName, Qt::CaseInsensitive) == 0;
}

// The first widget under yParent (depth-first, widgets only) for which yFound answers.
template <class F> QObject* FindInWidgets(QObject* yParent, F&& yFound) {
    for (QObject* child : yParent->children()) {
        // Skips the object together with everything below it.
        if (!child->isWidgetType()) continue;
        if (QObject* hit = yFound(child)) return hit;
    }
    return nullptr;
}

} // namespace

// Looks at all direct children before going deeper, and does not test the starting object itself.
// The first child of that name settles the search at this level: when it is no widget, nothing
// below its siblings is tried.
QObject* TVRNManager::mFindChildWinControl(QObject* yWinControl, const QString& yName) {
    if (!yWinControl) return nullptr;
    for (QObject* child : yWinControl->children())
        if (IsNamed(child, yName)) return child->isWidgetType() ? child : nullptr;
    return FindInWidgets(yWinControl, [&](QObject* c) { return mFindChildWinControl(c, yName); });
}

QObject* TVRNManager::mFindFocusedChildWinControl(QObject* yWinControl) {
    if (!yWinControl) return nullptr;
    // Read as a property by name, so plain QObject suffices here; an object without it counts as
    // not focused.
    if (yWinControl->isWidgetType() && yWinControl->property("focus").toBool()) return yWinControl;
    return FindInWidgets(yWinControl, [](QObject* c) { return mFindFocusedChildWinControl(c); });
}

// Tests the starting object too and goes depth-first, so a match deep in the first child wins over
// a later direct child, unlike mFindChildWinControl.
QObject* TVRNManager::mFindWinControlByName(QObject* yWinControl, const QString& yName) {
    if (!yWinControl) return nullptr;
    if (yWinControl->isWidgetType() && IsNamed(yWinControl, yName)) return yWinControl;
    return FindInWidgets(yWinControl, [&](QObject* c) { return mFindWinControlByName(c, yName); });
}

bool TVRNManager::mStripPrefix(const QString& yPrefix, const QString& yText, QString& wRest) {
    const QString prefix = Trim(yPrefix);
    const QString text = Trim(yText);
    // Cleared only after both inputs are copied, so wRest may be the same string as yText.
    wRest.clear();
    if (!text.startsWith(prefix, Qt::CaseInsensitive)) return false;
    // Not trimmed again: prefix "name:" on "Name: Bob" leaves " Bob". An empty prefix matches and
    // leaves the whole trimmed text.
    wRest = text.mid(prefix.size());
    return true;
}

} // namespace quill
