#pragma once
// Class-method helpers: command-line options, limits, the compatibility layer, folders
// relative to a base folder, folder creation and time stamps. Paths use "/"; a path is
// rooted when it starts with "/" or carries a drive ("C:\").

#include "framework/objects/date_time.h"

#include <QString>
#include <QStringList>

namespace quill {

class TKQClassMethods {
public:
    TKQClassMethods() = delete;

    // The rest of the first parameter (of the program's command line, or of yParameters)
    // that starts with any of the prefixes; yDefault when none does.
    static QString mCommandLineParmDefault(const QStringList& yPrefixes, const QString& yDefault);
    static QString mCommandLineParmDefault(const QStringList& yPrefixes, const QString& yDefault,
                                           const QStringList& yParameters);

    static QString mAddSuffix(const QString& yInput, bool yAddSuffix);
    static bool mIsWithinLimits(int yValue, int yLowLimit, int yHighLimit);
    static int mKeepWithinLimits(int yValue, int yLowLimit, int yHighLimit);
    static int mKeepWithinLimitsDefault(int yValue, int yLowLimit, int yHighLimit, int yDefault);

    static bool mIsRunningWineA(QString& wWineVersion);
    static bool mIsRunningWineB();

    static bool mIsRootedPath(const QString& yPath);
    static QString mFullPath(const QString& yBase, const QString& yCustomPath);
    static QString mCustomPath(const QString& yCustomDefault, const QString& yCustomSuffix);
    // "<base>/rest" for a folder inside yBase; yFullPath otherwise.
    static QString mCustomPathWithBasePrefix(const QString& yBase, const QString& yFullPath);
    // Creates the folder with every missing level; raises when yRaiseException and it fails.
    static bool mTryToCreatePath(const QString& yFullPath, bool yRaiseException);
    static bool mTryToCreatePathOfFileName(const QString& yFullPathName, bool yRaiseException);

    // yDateTime formatted with yFormatString; exactly 0 means now.
    static QString mBuildTimeStamp(const QString& yFormatString, TDateTime yDateTime = 0);
};

} // namespace quill
