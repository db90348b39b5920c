/*
 * Tests a set of static helpers for command line options, number limits, folder paths, time stamps
 * and the detection of a compatibility layer. Most tests run a table of inputs and expected
 * results and print the input when a row fails. The folder test works in a temporary directory on
 * the real file system. The detection test changes a process-wide setting and has to put it back.
 */
#include "framework/helpers/class_methods.h"
#include "platform/core/exceptions.h"
#include "platform/shell/process_state.h"
#include "tests/support/english_locale.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quill;

TEST(ClassMethodsTest, CommandLineOptionFirstMatchingParameterWins) {
    // The colon belongs to the prefix. It keeps "-p:" from matching "-Path:" or "-PersistPath:",
    // which also begin with "-p".
    const QStringList path = {"-p:", "-Path:", "-PersistPath:"};
    // Parameters form the outer search and prefixes the inner one: "-PATH:C:\a" wins over a later
    // "-p:D:\b", although "-p:" is the first prefix. Matching ignores case and trims the parameter
    // first. In the last row the short "-p" matches before "-path:" is tried, which leaves
    // "ath:/q".
    const struct {
        QStringList prefixes;
        QStringList parameters;
        const char* answer;
    } cases[] = {
        {path, {"-PATH:C:\\a", "-p:D:\\b"}, "C:\\a"},
        {path, {"notes.tqOutline", "-p:/home/u"}, "/home/u"},
        {path, {"-PersistPath:/z"}, "/z"},
        {path, {"  -persistpath:/z  "}, "/z"},
        {path, {"-p:  /x"}, "  /x"}, // the rest after the prefix is not trimmed again
        {path, {"-p:"}, ""},          // an empty value still matches
        {path, {"-n:abc", "other"}, "default"},
        {path, {}, "default"},
        {{"-p", "-path:"}, {"-path:/q"}, "ath:/q"}, // prefixes are tried in the order given
    };
    for (const auto& c : cases)
        EXPECT_EQ(TKQClassMethods::mCommandLineParmDefault(c.prefixes, QStringLiteral("default"), c.parameters),
                  c.answer)
            << c.parameters.join(' ').toStdString();
}

TEST(ClassMethodsTest, SuffixAndLimits) {
    // The suffix goes behind the extension, not in front of it.
    EXPECT_EQ(TKQClassMethods::mAddSuffix(QStringLiteral("/a/b.tqOutline"), true), "/a/b.tqOutlineTemp");
    EXPECT_EQ(TKQClassMethods::mAddSuffix(QStringLiteral("/a/b.tqOutline"), false), "/a/b.tqOutline");
    const struct {
        // Both limits, 8 and 14, are inside the range. Outside it, kept moves to the nearer limit
        // (7 to 8, 15 to 14), while keptOrDefault becomes the default, -1.
        int value, within, kept, keptOrDefault;
    } cases[] = {{7, false, 8, -1}, {8, true, 8, 8}, {14, true, 14, 14}, {15, false, 14, -1}, {-20, false, 8, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(TKQClassMethods::mIsWithinLimits(c.value, 8, 14), bool(c.within)) << c.value;
        EXPECT_EQ(TKQClassMethods::mKeepWithinLimits(c.value, 8, 14), c.kept) << c.value;
        EXPECT_EQ(TKQClassMethods::mKeepWithinLimitsDefault(c.value, 8, 14, -1), c.keptOrDefault) << c.value;
    }
}

TEST(ClassMethodsTest, WineDetectionFollowsTheCompatibilityLayer) {
    QString version;
    EXPECT_FALSE(TKQClassMethods::mIsRunningWineA(version));
    // The version is an output parameter that is filled even when the answer is false.
    EXPECT_EQ(version, "Unknown");
    EXPECT_FALSE(TKQClassMethods::mIsRunningWineB());
    shell::SetCompatibilityLayerForTesting(QStringLiteral("9.0"));
    EXPECT_TRUE(TKQClassMethods::mIsRunningWineA(version));
    EXPECT_EQ(version, "9.0");
    EXPECT_TRUE(TKQClassMethods::mIsRunningWineB());
    // The layer is global to the process, so it must be cleared for later tests. The checks above
    // do not return early, so this line is reached even if one fails.
    shell::SetCompatibilityLayerForTesting(std::nullopt);
}

TEST(ClassMethodsTest, FullPathJoinsRelativeFolders) {
    // A relative folder is joined with exactly one slash, whether or not the base ends in one. A
    // folder starting with a slash or a drive letter replaces the base. An empty side adds no
    // separator, so an empty base gives "Reports" and not "/Reports".
    const struct {
        const char* base;
        const char* custom;
        const char* full;
    } cases[] = {
        {"/home/u/Base", "Reports", "/home/u/Base/Reports"},
        {"/home/u/Base/", "Reports", "/home/u/Base/Reports"},
        {"/home/u/Base", "sub/Reports", "/home/u/Base/sub/Reports"},
        {"/home/u/Base", "", "/home/u/Base"},
        {"/home/u/Base", "/data/x", "/data/x"},
        {"/home/u/Base", "D:\\x", "D:\\x"},
        {"C:\\Base", "Reports", "C:\\Base/Reports"},
        {"", "Reports", "Reports"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TKQClassMethods::mFullPath(QString::fromLatin1(c.base), QString::fromLatin1(c.custom)), c.full)
            << c.base << " + " << c.custom;
    // The first argument is the default, taken when the custom path is empty.
    EXPECT_EQ(TKQClassMethods::mCustomPath(QStringLiteral("Reports"), QString()), "Reports");
    EXPECT_EQ(TKQClassMethods::mCustomPath(QStringLiteral("Reports"), QStringLiteral("/r")), "/r");
}

TEST(ClassMethodsTest, BaseDisplayFormComparesExactly) {
    // The base is replaced only where a separator and a non-empty rest follow it. So
    // "/home/u/BaseX/Reports" stays whole, as do the base itself and the base with a bare slash.
    // Case matters, and an empty base replaces nothing.
    const struct {
        const char* base;
        const char* full;
        const char* shown;
    } cases[] = {
        {"/home/u/Base", "/home/u/Base/Reports", "<base>/Reports"},
        {"/home/u/Base/", "/home/u/Base/Reports/2024", "<base>/Reports/2024"},
        {"/home/u/Base", "/home/u/base/Reports", "/home/u/base/Reports"},
        {"/home/u/Base", "/home/u/Base/", "/home/u/Base/"},
        {"/home/u/Base", "/home/u/Base", "/home/u/Base"},
        {"/home/u/Base", "/home/u/BaseX/Reports", "/home/u/BaseX/Reports"},
        {"/home/u/Base", "/elsewhere/Reports", "/elsewhere/Reports"},
        {"", "/Reports", "/Reports"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TKQClassMethods::mCustomPathWithBasePrefix(QString::fromLatin1(c.base), QString::fromLatin1(c.full)),
                  c.shown)
            << c.full;
}

TEST(ClassMethodsTest, CreatesMissingFolders) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString deep = dir.filePath(QStringLiteral("a/b/c"));
    // The second argument selects how failure is reported: true throws, false returns false.
    EXPECT_TRUE(TKQClassMethods::mTryToCreatePath(deep, true));
    EXPECT_TRUE(QFileInfo(deep).isDir());
    // The folder exists by now, so this checks that an existing path with a trailing slash counts
    // as success.
    EXPECT_TRUE(TKQClassMethods::mTryToCreatePath(deep + '/', false));

    EXPECT_TRUE(TKQClassMethods::mTryToCreatePathOfFileName(dir.filePath(QStringLiteral("x/y/file.txt")), true));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("x/y"))).isDir());
    // Only the folder part of the file name is created, never the file.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("x/y/file.txt"))));

    const QString plainFile = dir.filePath(QStringLiteral("plain"));
    {
        // The inner block closes the file before its path is used as an obstacle: no folder can be
        // made below a plain file.
        QFile file(plainFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString blocked = plainFile + QStringLiteral("/sub");
    EXPECT_FALSE(TKQClassMethods::mTryToCreatePath(blocked, false));
    try {
        TKQClassMethods::mTryToCreatePath(blocked, true);
        // Reached only when the call above returns instead of throwing.
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        // The message shows the path with a slash added, hence the "/" after the placeholder.
        EXPECT_EQ(e.Message(), QStringLiteral("Error: Unable to create the needed directory - \"%1/\"").arg(blocked));
    }
}

TEST(ClassMethodsTest, TimeStampsUseTheUsersSettings) {
    // The expected text has a 12-hour clock with PM, so the locale object must exist before the
    // stamp is built.
    quill::testing::EnglishLocale english;
    const TDateTime moment = QDateTimeToDateTime(QDateTime(QDate(2011, 11, 1), QTime(14, 49, 31, 713)));
    EXPECT_EQ(TKQClassMethods::mBuildTimeStamp(QStringLiteral("yyyy.mm.dd tt"), moment), "2011.11.01 2:49:31 PM");
    // A moment of 0 stands for the current time.
    EXPECT_EQ(TKQClassMethods::mBuildTimeStamp(QStringLiteral("yyyy"), 0),
              QString::number(QDate::currentDate().year()));
}
