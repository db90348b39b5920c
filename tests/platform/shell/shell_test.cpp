#include "platform/shell/process_state.h"
#include "platform/shell/program_version.h"
#include "platform/shell/recycle_bin.h"
#include "platform/shell/shell_open.h"
#include "platform/shell/special_folders.h"
#include "tests/support/trash.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace quill::shell;

TEST(ShellTest, TracerPidDecidesDebuggerAttached) {
    const struct {
        const char* status;
        bool attached;
    } cases[] = {
        {"Name:\tquill\nTracerPid:\t0\nUid:\t0\n", false},
        {"Name:\tquill\nTracerPid:\t4242\nUid:\t0\n", true},
        {"TracerPid:\t1", true},
        {"Name:\tquill\nUid:\t0\n", false},
        {"TracerPid:\tgarbage\n", false},
        {"", false},
        {"XTracerPid:\t12\n", false},
    };
    for (const auto& c : cases) EXPECT_EQ(TracerPidIsSet(QByteArray(c.status)), c.attached) << c.status;
}

TEST(ShellTest, CompatibilityLayerIsAbsentOnLinuxUnlessTestsSayOtherwise) {
    QString version;
    EXPECT_FALSE(IsRunningUnderCompatibilityLayer(&version));
    EXPECT_EQ(version, "Unknown");

    SetCompatibilityLayerForTesting(QStringLiteral("8.0.1"));
    EXPECT_TRUE(IsRunningUnderCompatibilityLayer(&version));
    EXPECT_EQ(version, "8.0.1");
    SetCompatibilityLayerForTesting(QString());
    EXPECT_TRUE(IsRunningUnderCompatibilityLayer(&version));
    EXPECT_EQ(version, "Unknown");

    SetCompatibilityLayerForTesting(std::nullopt);
    EXPECT_FALSE(IsRunningUnderCompatibilityLayer());
}

TEST(ShellTest, TickCountAdvancesAcrossASleep) {
    const auto before = TickCount();
    SleepMilliseconds(15);
    EXPECT_GE(TickCount() - before, 15);
}

TEST(ShellTest, ProgramFilesRootHoldsTheProgramOnlyWhenInstalled) {
    const struct {
        const char* folder;
        const char* root;
        bool inside;
    } cases[] = {
        {"/usr/bin", "/usr", true},         {"/usr", "/usr", true},
        {"/opt/quillmar/bin", "/opt", true}, {"/snap/quillmar/12/bin", "/snap", true},
        {"/usrlocal/bin", "/usr", false},   {"/home/u/build/startup", "/usr", false},
    };
    for (const auto& c : cases) {
        const QString root = ProgramFilesRootFor(QString::fromLatin1(c.folder));
        EXPECT_EQ(root, c.root) << c.folder;
        EXPECT_EQ(QString::fromLatin1(c.folder).startsWith(root + '/') || root == c.folder, c.inside)
            << c.folder;
    }
}

TEST(ShellTest, SpecialFoldersFollowTheStandardLocations) {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    EXPECT_EQ(ShellFolderPath(TShellFolder::LocalAppData), config);
    EXPECT_EQ(ShellFolderPath(TShellFolder::UserDocuments),
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_EQ(ShellFolderPath(TShellFolder::Desktop),
              QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    const QString common = ShellFolderPath(TShellFolder::CommonAppData);
    EXPECT_FALSE(common.isEmpty());
    EXPECT_NE(common, config);
    EXPECT_TRUE(ShellFolderPath(TShellFolder::ProgramFiles).startsWith('/'));

    SetShellFolderLookup([](TShellFolder) { return QStringLiteral("/x/y//"); });
    EXPECT_EQ(ShellFolderPath(TShellFolder::Desktop), "/x/y");
    SetShellFolderLookup(nullptr);
    EXPECT_EQ(ShellFolderPath(TShellFolder::LocalAppData), config);
}

TEST(ShellTest, OnlyTheRunningProgramCarriesTheVersion) {
    TFileVersion version;
    ASSERT_TRUE(FileVersion(QString(), version));
    EXPECT_GT(version.Build, 0);
    ASSERT_TRUE(FileVersion(QStringLiteral("  %1  ").arg(QCoreApplication::applicationFilePath()), version));
    EXPECT_EQ(version.Major, ProgramFileVersion().Major);
    EXPECT_FALSE(FileVersion(QStringLiteral("/bin/sh"), version));
    EXPECT_EQ(version.Major, -1);
    EXPECT_EQ(version.Build, -1);
}

TEST(ShellTest, TrashedFileLandsInTheUsersTrash) {
    QTemporaryDir work(QDir::homePath() + QStringLiteral("/quill-trash-test-XXXXXX"));
    ASSERT_TRUE(work.isValid());
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".tqOutline");
    const QString path = work.filePath(name);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("outline");
    }
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    const bool moved = MoveToTrash(path);
    QDir::setCurrent(previous);
    ASSERT_TRUE(moved);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QDir(work.path()).exists(QStringLiteral("files"))) << "trash made in the current folder";
    EXPECT_TRUE(quill::testing::EmptyFromTrash(name));
}

TEST(ShellOpenTest, PathsTravelWholeAsFileUrls) {
    TRecordedOpens opens;
    const QString odd = QStringLiteral("/tmp/a b/-rf \u00e9t\u00e9\nline");
    EXPECT_TRUE(OpenPath(odd));
    EXPECT_FALSE(OpenPath(QString()));
    opens.mAnswer = false;
    EXPECT_FALSE(OpenUrl(QUrl("https://example.org/")));
    ASSERT_EQ(opens.mUrls.size(), 2u);
    EXPECT_TRUE(opens.mUrls[0].isLocalFile());
    EXPECT_EQ(opens.mUrls[0].toLocalFile(), odd);
    EXPECT_EQ(opens.mUrls[1].host(), "example.org");
}

namespace {

QString WriteFile(const QDir& yDir, const QString& yName, const QByteArray& yBytes, bool yExecutable) {
    const QString path = yDir.filePath(yName);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(yBytes);
    file.close();
    if (yExecutable) file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

} // namespace

TEST(ShellOpenTest, UrlsAreSchemesOfTwoOrMoreCharactersOrWww) {
    const struct {
        const char* text;
        bool url;
    } cases[] = {
        {"https://example.org/a", true}, {"mailto:a@b.c", true}, {"WWW.example.org", true},
        {"svn+ssh://host/x", true},      {"C:/x/y", false},      {"/tmp/a:b", false},
        {"1a:b", false},                 {"www", false},         {"", false},
        {"-x", false},                   {"a b:c", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsUrl(QString::fromUtf8(c.text)), c.url) << c.text;
}

TEST(ShellOpenTest, AProgramStartsWithLiteralArgumentsAndAnyOtherFileOpensAbsolute) {
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString script = WriteFile(folder, "run.sh", "#!/bin/sh\necho\n", true);
    WriteFile(folder, "-x", "text", false);
    WriteFile(folder, "plain", "no header", true);
    TRecordedOpens opens;

    const TOpenPlan plan = PlanOpen("run.sh", R"("a b" $(id) ;x *)", folder.path());
    EXPECT_EQ(plan.fKind, TOpenPlan::kProgram);
    EXPECT_TRUE(Open(plan));
    ASSERT_EQ(opens.mStarts.size(), 1u);
    EXPECT_EQ(opens.mStarts[0].Program, script);
    EXPECT_EQ(opens.mStarts[0].Arguments, (QStringList{"a b", "$(id)", ";x", "*"}));
    EXPECT_EQ(opens.mStarts[0].Directory, folder.path());

    // Its own folder when no directory is given.
    EXPECT_TRUE(Open(PlanOpen(script, "", "")));
    EXPECT_EQ(opens.mStarts.back().Directory, folder.path());

    // Executable without an ELF header or "#!", and a name like an option: the desktop opens them.
    EXPECT_TRUE(Open(PlanOpen("plain", "p", folder.path())));
    EXPECT_TRUE(Open(PlanOpen("-x", "", folder.path())));
    EXPECT_EQ(opens.mStarts.size(), 2u);
    EXPECT_EQ(opens.mUrls, (std::vector<QUrl>{QUrl::fromLocalFile(folder.filePath("plain")),
                                              QUrl::fromLocalFile(folder.filePath("-x"))}));

    EXPECT_TRUE(Open(PlanOpen(folder.path(), "", "")));
    EXPECT_EQ(opens.mUrls.back(), QUrl::fromLocalFile(folder.path()));
}

// A script named like a document is a document; scripts and programs without one start.
TEST(ShellOpenTest, AFileWithADocumentsExtensionIsNeverAProgram) {
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const struct {
        const char* name;
        bool program;
    } cases[] = {
        {"readme.txt", false}, {"notes.RTF", false}, {"picture.png", false}, {"page.html", false},
        {"letter.odt", false}, {"a.tqOutline", false}, {"a.tqReport", false}, {"run.sh", true},
        {"tool.py", true},     {"tool", true},         {"tool.unknownkind", true},
    };
    for (const auto& c : cases) {
        const QString path = WriteFile(folder, c.name, "#!/bin/sh\necho\n", true);
        EXPECT_EQ(IsDocumentName(path), !c.program) << c.name;
        const TOpenPlan plan = PlanOpen(path, "-p", "");
        EXPECT_EQ(plan.fKind, c.program ? TOpenPlan::kProgram : TOpenPlan::kDocument) << c.name;
        if (!c.program) {
            EXPECT_EQ(plan.fUrl, QUrl::fromLocalFile(path)) << c.name;
        }
    }
}

// A name without a folder is a file in the directory, or else a program on PATH; a name
// found nowhere says it was looked for there.
TEST(ShellOpenTest, ANameWithoutAFolderIsLookedUpOnThePath) {
    QTemporaryDir dir, bin;
    const QString tool = WriteFile(QDir(bin.path()), "quill-test-tool", "#!/bin/sh\necho\n", true);
    WriteFile(QDir(dir.path()), "here.txt", "text", false);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ':' + path);
    const TOpenPlan found = PlanOpen("quill-test-tool", "file", dir.path());
    const TOpenPlan local = PlanOpen("here.txt", "", dir.path());
    const TOpenPlan missing = PlanOpen("quill-no-such-tool", "", dir.path());
    const TOpenPlan missingInFolder = PlanOpen("sub/quill-no-such-tool", "", dir.path());
    qputenv("PATH", path);
    EXPECT_EQ(found.fKind, TOpenPlan::kProgram);
    EXPECT_EQ(found.fProgram, tool);
    EXPECT_EQ(found.fArguments, QStringList{"file"});
    EXPECT_EQ(found.fDirectory, dir.path());
    EXPECT_EQ(local.fKind, TOpenPlan::kDocument);
    EXPECT_EQ(missing.fKind, TOpenPlan::kNothing);
    EXPECT_TRUE(missing.fSearchedPath);
    EXPECT_EQ(missingInFolder.fKind, TOpenPlan::kNothing);
    EXPECT_FALSE(missingInFolder.fSearchedPath);
}

TEST(ShellOpenTest, WebAddressesGoToTheDesktopAndFailuresAreTold) {
    TRecordedOpens opens;
    EXPECT_TRUE(Open(PlanOpen("www.example.org/a b", "ignored", "")));
    EXPECT_TRUE(Open(PlanOpen("https://example.org", "", "")));
    EXPECT_EQ(opens.mUrls, (std::vector<QUrl>{QUrl("http://www.example.org/a b"), QUrl("https://example.org")}));

    EXPECT_EQ(PlanOpen("", "", "").fKind, TOpenPlan::kNothing);
    EXPECT_EQ(PlanOpen("/no/such/file/here", "", "").fKind, TOpenPlan::kNothing);
    opens.mAnswer = false;
    EXPECT_FALSE(Open(PlanOpen("https://example.org", "", "")));
    EXPECT_TRUE(opens.mStarts.empty());
}
