/*
 * Checks how four-part versions are compared, read and classified. A table of fixed versions is
 * measured against cMarkerVersion. The other two tests build a controller whose getters give the
 * running program's version, while the numbers passed to its constructor stand for a previous one;
 * the change flags come from comparing the two. The running version is written out as 3.3.1 here,
 * so these expectations move with the release number.
 */
#include "framework/helpers/version.h"

#include "platform/core/format.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace quill;

TEST(VersionTest, PreviousToTheMarker) {
    const struct {
        TFullVersion value;
        // Major, minor, release and build decide in that order: 1.4.0.9999 comes before 1.4.1.3574
        // in spite of its larger build. A build of 0 or -1 gives false even for 1.3.9, which is
        // otherwise lower.
        bool previous;
    } cases[] = {
        {{1, 4, 1, 3573}, true},  {{1, 4, 1, 3574}, false}, {{1, 4, 1, 3575}, false},
        {{1, 4, 0, 9999}, true},  {{1, 3, 9, 0}, false},    {{0, 0, 0, 0}, false},
        {{0, 9, 9, 1}, true},     {{1, 3, 9, -1}, false},   {{1, 5, 0, 1}, false},
        {{3, 3, 1, 4072}, false},
    };
    for (const auto& c : cases) {
        const TFullVersion& v = c.value;
        EXPECT_EQ(TVersionInformationController::mIsPreviousTo(v, cMarkerVersion), c.previous)
            << v.rMajor << '.' << v.rMinor << '.' << v.rRelease << '.' << v.rBuild;
        // The overload with eight numbers must give the same answers; its literal has to stay
        // equal to cMarkerVersion.
        EXPECT_EQ(TVersionInformationController::mIsPreviousTo(v.rMajor, v.rMinor, v.rRelease, v.rBuild, 1, 4, 1, 3574),
                  c.previous);
    }
}

TEST(VersionTest, RunningVersionMatchesTheInstalledHelpOutline) {
    TVersionInformationController controller(false, 0, 0, 0, 0);
    EXPECT_EQ(Format(QStringLiteral("%d.%d.%d"), {controller.pMajor(), controller.pMinor(), controller.pRelease()}),
              "3.3.1");
    const TFullVersion running = TVersionInformationController::mBuildFullVersion(
        controller.pMajor(), controller.pMinor(), controller.pRelease(), controller.pBuild());
    EXPECT_FALSE(TVersionInformationController::mIsPreviousTo(running, cMarkerVersion));
    EXPECT_EQ(TVersionInformationController::mBuildFileVersionStringB(4),
              Format(QStringLiteral("3.3.1.%d"), {controller.pBuild()}));
    EXPECT_EQ(TVersionInformationController::mBuildFileVersionStringB(2), "3.3");
    EXPECT_EQ(TVersionInformationController::mBuildFileVersionStringB(1), "3");
    // The argument is the number of parts wanted, and 0 still yields the major number.
    EXPECT_EQ(TVersionInformationController::mBuildFileVersionStringB(0), "3");

    // Zeros to start with, so that the -1 found afterwards proves the failed read wrote all four
    // parts.
    int parts[4] = {0, 0, 0, 0};
    EXPECT_FALSE(TVersionInformationController::mGetVersionInfoB(parts[0], parts[1], parts[2], parts[3],
                                                                 QStringLiteral("/no/such/file")));
    for (int p : parts) EXPECT_EQ(p, -1);
    EXPECT_TRUE(TVersionInformationController::mGetVersionInfoB(parts[0], parts[1], parts[2], parts[3],
                                                                QCoreApplication::applicationFilePath()));
    EXPECT_EQ(parts[3], controller.pBuild());
}

TEST(VersionTest, ChangesAreCumulative) {
    TVersionInformationController running(false, 0, 0, 0, 0);
    const int M = running.pMajor(), m = running.pMinor(), r = running.pRelease(), b = running.pBuild();
    const struct {
        bool exists;
        int major, minor, release, build;
        // A change at one level sets the flags below it too: with release r + 1 the build flag is
        // expected although b is equal.
        bool initial, majorChange, minorChange, releaseChange, buildChange;
    } cases[] = {
        {true, M, m, r, b, false, false, false, false, false},
        {true, M, m, r, b - 1, false, false, false, false, true},
        {true, M, m, r + 1, b, false, false, false, true, true},
        {true, M, m - 1, r, b, false, false, true, true, true},
        {true, M - 1, m, r, b, false, true, true, true, true},
        {false, M, m, r, b, true, true, true, true, true},
    };
    for (const auto& c : cases) {
        TVersionInformationController v(c.exists, c.major, c.minor, c.release, c.build);
        EXPECT_EQ(v.mInitialVersionValues(), c.initial);
        EXPECT_EQ(v.mMajorChange(), c.majorChange);
        EXPECT_EQ(v.mMinorChange(), c.minorChange);
        EXPECT_EQ(v.mReleaseChange(), c.releaseChange);
        EXPECT_EQ(v.mBuildChange(), c.buildChange);
        // The constructor's numbers come back here, not the running version.
        const TFullVersion previous = v.mFullVersion();
        EXPECT_EQ(previous.rMajor, c.major);
        EXPECT_EQ(previous.rBuild, c.build);
    }
    EXPECT_EQ(running.ClassName(), "TVersionInformationController");
}
