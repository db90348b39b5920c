#pragma once
// The running program's four-part version, the version the previous run recorded, and
// the comparison of versions.

#include "platform/core/object.h"

#include <QString>
#include <cstdint>

namespace quill {

struct TFullVersion {
    std::int32_t rMajor = 0;
    std::int32_t rMinor = 0;
    std::int32_t rRelease = 0;
    std::int32_t rBuild = 0;
};

// Documents and settings written before this version keep colour schemes of an older kind.
inline constexpr TFullVersion cMarkerVersion{1, 4, 1, 3574};

class TVersionInformationController : public TObject {
    QUILL_OBJECT(TVersionInformationController, TObject)
public:
    TVersionInformationController(bool yPreviousVersionExists, int yMajorP, int yMinorP, int yReleaseP,
                                  int yBuildP);

    bool pPreviousVersionExists() const { return FpPreviousVersionExists; }
    int pMajorPrevious() const { return FpMajorPrevious; }
    int pMinorPrevious() const { return FpMinorPrevious; }
    int pReleasePrevious() const { return FpReleasePrevious; }
    int pBuildPrevious() const { return FpBuildPrevious; }
    int pMajor() const { return FpMajor; }
    int pMinor() const { return FpMinor; }
    int pRelease() const { return FpRelease; }
    int pBuild() const { return FpBuild; }

    void mLoadVersionInformation();
    // The version of yFileName (trimmed), or of the running program when it is blank; all
    // four -1 and false when the file has no version.
    static bool mGetVersionInfoB(int& wMajorVersion, int& wMinorVersion, int& wReleaseNumber,
                                 int& wBuildNumber, const QString& yFileName = QString());
    // "major.minor.release.build" cut to yLength parts.
    static QString mBuildFileVersionStringB(int yLength, const QString& yFileName = QString());

    // Each change includes the ones above it: a release change is also a build change.
    bool mInitialVersionValues() const { return !FpPreviousVersionExists; }
    bool mMajorChange() const;
    bool mMinorChange() const;
    bool mReleaseChange() const;
    bool mBuildChange() const;

    // The previous version.
    TFullVersion mFullVersion() const;
    static TFullVersion mBuildFullVersion(int yMajor, int yMinor, int yRelease, int yBuild);
    // True when yValue is earlier than yMarker; a value without a build number (0 or less)
    // is never earlier.
    static bool mIsPreviousTo(const TFullVersion& yValue, const TFullVersion& yMarker);
    static bool mIsPreviousTo(int yMajor, int yMinor, int yRelease, int yBuild, int yMarkerMajor,
                              int yMarkerMinor, int yMarkerRelease, int yMarkerBuild);

private:
    bool FpPreviousVersionExists;
    int FpMajorPrevious;
    int FpMinorPrevious;
    int FpReleasePrevious;
    int FpBuildPrevious;
    int FpMajor = -1;
    int FpMinor = -1;
    int FpRelease = -1;
    int FpBuild = -1;
};

} // namespace quill
