/*
 * Stateless helpers that pick a command-line option, limit integers, join and shorten folder
 * paths, create folders and format time stamps. The path functions share WithTrailingDelimiter,
 * which adds a "/" only where none ends the path, so that joins and prefix tests work on whole
 * folder names. Folder creation reports failure by its return value or by an exception, as the
 * caller chooses.
 */
#include "framework/helpers/class_methods.h"

#include "framework/objects/framework_texts.h"
#include "framework/objects/manager.h"
#include "platform/core/exceptions.h"
#include "platform/shell/process_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace quill {

namespace {

const QChar kDelimiter = QLatin1Char('/');

QString WithTrailingDelimiter(const QString& yPath) {
    return yPath.endsWith(kDelimiter) ? yPath : yPath + kDelimiter;
}

} // namespace

QString TKQClassMethods::mCommandLineParmDefault(const QStringList& yPrefixes, const QString& yDefault) {
    // The first argument is the program itself, so mid(1) keeps it from being matched against the
    // prefixes.
    return mCommandLineParmDefault(yPrefixes, yDefault, QCoreApplication::arguments().mid(1));
}

QString TKQClassMethods::mCommandLineParmDefault(const QStringList& yPrefixes, const QString& yDefault,
                                                 const QStringList& yParameters) {
    QString rest;
    // Parameters form the outer loop, so the earliest matching parameter wins whatever the order
    // of the prefixes. That order matters only within one parameter: for "-d=5", the prefix "-d="
    // must come before "-d", or the result is "=5".
    for (const QString& parameter : yParameters)
        for (const QString& prefix : yPrefixes)
            if (TVRNManager::mStripPrefix(prefix, parameter, rest)) return rest;
    return yDefault;
}

QString TKQClassMethods::mAddSuffix(const QString& yInput, bool yAddSuffix) {
    return yAddSuffix ? yInput + QLatin1String(texts::kTempSuffix) : yInput;
}

bool TKQClassMethods::mIsWithinLimits(int yValue, int yLowLimit, int yHighLimit) {
    return yLowLimit <= yValue && yValue <= yHighLimit;
}

int TKQClassMethods::mKeepWithinLimits(int yValue, int yLowLimit, int yHighLimit) {
    if (yValue < yLowLimit) return yLowLimit;
    if (yValue > yHighLimit) return yHighLimit;
    return yValue;
}

int TKQClassMethods::mKeepWithinLimitsDefault(int yValue, int yLowLimit, int yHighLimit, int yDefault) {
    // An outside value becomes yDefault, not the nearest limit: with limits 1 and 10 and default
    // 5, 12 gives 5. yDefault itself is not checked against the limits.
    return mIsWithinLimits(yValue, yLowLimit, yHighLimit) ? yValue : yDefault;
}

bool TKQClassMethods::mIsRunningWineA(QString& wWineVersion) {
    return shell::IsRunningUnderCompatibilityLayer(&wWineVersion);
}

bool TKQClassMethods::mIsRunningWineB() { return shell::IsRunningUnderCompatibilityLayer(); }

bool TKQClassMethods::mIsRootedPath(const QString& yPath) {
    if (yPath.startsWith(kDelimiter)) return true;
    // The size test must come first, since it guarantees that positions 1 and 2 exist.
    return yPath.size() > 2 && yPath[1] == QLatin1Char(':') && yPath[2] == QLatin1Char('\\');
}

QString TKQClassMethods::mFullPath(const QString& yBase, const QString& yCustomPath) {
    if (yCustomPath.isEmpty()) return yBase;
    // A rooted custom path replaces the base instead of being appended to it; "/data" with "logs"
    // gives "/data/logs", with "/logs" just "/logs".
    if (yBase.isEmpty() || mIsRootedPath(yCustomPath)) return yCustomPath;
    return WithTrailingDelimiter(yBase) + yCustomPath;
}

QString TKQClassMethods::mCustomPath(const QString& yCustomDefault, const QString& yCustomSuffix) {
    return yCustomSuffix.isEmpty() ? yCustomDefault : yCustomSuffix;
}

QString TKQClassMethods::mCustomPathWithBasePrefix(const QString& yBase, const QString& yFullPath) {
    const QString base = WithTrailingDelimiter(yBase);
    // Comparing with the delimiter included keeps "/data/app2" from counting as inside
    // "/data/app". The size test leaves the base folder itself unchanged, as nothing would follow
    // the prefix.
    if (yBase.isEmpty() || yFullPath.size() <= base.size() || !yFullPath.startsWith(base))
        return yFullPath;
    return QLatin1String(texts::kBasePrefix) + kDelimiter + yFullPath.mid(base.size());
}

bool TKQClassMethods::mTryToCreatePath(const QString& yFullPath, bool yRaiseException) {
    const QString path = WithTrailingDelimiter(yFullPath);
    if (QFileInfo(path).isDir()) return true;
    if (QDir().mkpath(path)) return true;
    if (yRaiseException) throw Exception(QString::fromLatin1(texts::kUnableToCreateDirectory), {path});
    return false;
}

bool TKQClassMethods::mTryToCreatePathOfFileName(const QString& yFullPathName, bool yRaiseException) {
    const qsizetype slash = yFullPathName.lastIndexOf(kDelimiter);
    if (slash < 0) return true; // a bare name lies in the current folder
    // Keeping the slash makes "/a.txt" yield the root "/" instead of an empty path.
    return mTryToCreatePath(yFullPathName.left(slash + 1), yRaiseException);
}

QString TKQClassMethods::mBuildTimeStamp(const QString& yFormatString, TDateTime yDateTime) {
    return FormatDateTime(yFormatString, yDateTime == 0 ? Now() : yDateTime);
}

} // namespace quill
