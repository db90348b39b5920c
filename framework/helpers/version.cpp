/*
 * Reads a file's four-part version and compares it with the numbers of a previous version. The
 * constructor stores the previous numbers and loads the current ones, and the change tests then
 * work on these two sets. The static functions need no controller: they read or format a file's
 * version and order two full versions.
 */
#include "framework/helpers/version.h"

#include "framework/objects/framework_texts.h"
#include "platform/core/exceptions.h"
#include "platform/core/format.h"
#include "platform/shell/program_version.h"

#include <tuple>

namespace quill {

TVersionInformationController::TVersionInformationController(bool yPreviousVersionExists, int yMajorP,
                                                             int yMinorP, int yReleaseP, int yBuildP)
    : FpPreviousVersionExists(yPreviousVersionExists), FpMajorPrevious(yMajorP), FpMinorPrevious(yMinorP),
      FpReleasePrevious(yReleaseP), FpBuildPrevious(yBuildP) {
    // Throws when no version can be read, so a constructed controller has its current numbers
    // loaded.
    mLoadVersionInformation();
}

void TVersionInformationController::mLoadVersionInformation() {
    if (!mGetVersionInfoB(FpMajor, FpMinor, FpRelease, FpBuild))
        throw Exception(QString::fromLatin1(texts::kNoVersionInformation));
}

bool TVersionInformationController::mGetVersionInfoB(int& wMajorVersion, int& wMinorVersion,
                                                     int& wReleaseNumber, int& wBuildNumber,
                                                     const QString& yFileName) {
    shell::TFileVersion version;
    const bool found = shell::FileVersion(yFileName, version);
    // The outputs are assigned even when nothing was found, so the caller must look at the return
    // value to tell the cases apart.
    wMajorVersion = version.Major;
    wMinorVersion = version.Minor;
    wReleaseNumber = version.Release;
    wBuildNumber = version.Build;
    return found;
}

QString TVersionInformationController::mBuildFileVersionStringB(int yLength, const QString& yFileName) {
    int parts[4];
    // The result is ignored, so a file without version information gives a string here instead of
    // an exception.
    mGetVersionInfoB(parts[0], parts[1], parts[2], parts[3], yFileName);
    QString result = Format(QStringLiteral("%d"), {parts[0]});
    for (int i = 1; i < 4 && i < yLength; ++i) result += Format(QStringLiteral(".%d"), {parts[i]});
    return result;
}

bool TVersionInformationController::mMajorChange() const {
    return mInitialVersionValues() || FpMajorPrevious != FpMajor;
}

bool TVersionInformationController::mMinorChange() const {
    return mMajorChange() || FpMinorPrevious != FpMinor;
}

bool TVersionInformationController::mReleaseChange() const {
    return mMinorChange() || FpReleasePrevious != FpRelease;
}

bool TVersionInformationController::mBuildChange() const {
    return mReleaseChange() || FpBuildPrevious != FpBuild;
}

TFullVersion TVersionInformationController::mFullVersion() const {
    // Packs the previous numbers, not those loaded from the file.
    return mBuildFullVersion(FpMajorPrevious, FpMinorPrevious, FpReleasePrevious, FpBuildPrevious);
}

TFullVersion TVersionInformationController::mBuildFullVersion(int yMajor, int yMinor, int yRelease, int yBuild) {
    return TFullVersion{yMajor, yMinor, yRelease, yBuild};
}

bool TVersionInformationController::mIsPreviousTo(const TFullVersion& yValue, const TFullVersion& yMarker) {
    // A value without a positive build number is never earlier than a marker, whatever its other
    // parts are.
    if (yValue.rBuild <= 0) return false;
    return std::tie(yValue.rMajor, yValue.rMinor, yValue.rRelease, yValue.rBuild) <
           std::tie(yMarker.rMajor, yMarker.rMinor, yMarker.rRelease, yMarker.rBuild);
}

bool TVersionInformationController::mIsPreviousTo(int yMajor, int yMinor, int yRelease, int yBuild,
                                                  int yMarkerMajor, int yMarkerMinor, int yMarkerRelease,
                                                  int yMarkerBuild) {
    return mIsPreviousTo(mBuildFullVersion(yMajor, yMinor, yRelease, yBuild),
                         mBuildFullVersion(yMarkerMajor, yMarkerMinor, yMarkerRelease, yMarkerBuild));
}

} // namespace quill
