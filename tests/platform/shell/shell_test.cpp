/*
 * Exercises the shell layer in two groups: small queries (tracer, version, folders, clock, trash)
 * and the opening of paths, programs and addresses. An open has two steps: PlanOpen classifies a
 * text into a TOpenPlan, then Open carries the plan out and reports a failure through a callback.
 * While a TRecordedOpens is in scope, starts and URLs are collected in it; the last test does
 * without one and runs real processes. PATH, the current folder and the overrides belong to the
 * whole process, so a test that changes them puts them back for those that follow.
 */
#include "platform/shell/process_state.h"
#include "platform/shell/program_version.h"
#include "platform/shell/recycle_bin.h"
#include "platform/shell/shell_open.h"
#include "platform/shell/special_folders.h"
#include "tests/support/trash.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace quill::shell;

// The text has the form of /proc/<pid>/status on Linux, where TracerPid is the tracer's process
// id, or 0 for none. The name must begin a line: "XTracerPid:\t12" gives false although it
// contains both the name and a non-zero number. An absent field or a value that is no number
// counts as not traced, and the last line needs no newline.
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
    // The version is written even when the answer is false, so a caller never reads a stale
    // string.
    EXPECT_EQ(version, "Unknown");

    // The override has three states: a string is a layer with that version, a null string is a
    // layer of unknown version, and nullopt is no override at all. The null string must therefore
    // not be mistaken for nullopt.
    SetCompatibilityLayerForTesting(QStringLiteral("8.0.1"));
    EXPECT_TRUE(IsRunningUnderCompatibilityLayer(&version));
    EXPECT_EQ(version, "8.0.1");
    SetCompatibilityLayerForTesting(QString());
    EXPECT_TRUE(IsRunningUnderCompatibilityLayer(&version));
    EXPECT_EQ(version, "Unknown");

    // Removing the override matters beyond this test, since it would otherwise go on answering for
    // the whole process. The call below also shows that the version pointer may be left out.
    SetCompatibilityLayerForTesting(std::nullopt);
    EXPECT_FALSE(IsRunningUnderCompatibilityLayer());
}

TEST(ShellTest, TickCountAdvancesAcrossASleep) {
    const auto before = TickCount();
    SleepMilliseconds(15);
    // Only a lower bound is checked: a busy machine may sleep much longer than 15 ms, but the
    // counter must not show less.
    EXPECT_GE(TickCount() - before, 15);
}

// A folder outside the known roots still gets "/usr" as its answer, so the root alone does not say
// whether the program is installed. That takes the second comparison, which the last two rows
// fail.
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
        // The added slash makes the match end at a whole path component: "/usrlocal/bin" starts
        // with "/usr" but not with "/usr/". The equality covers a program lying in the root
        // itself, as in the second row.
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

    // The lookup replaces the platform's answer for whatever folder is asked. Trailing slashes are
    // stripped from its result, both of them here, so callers can append "/name" without doubling
    // the separator.
    SetShellFolderLookup([](TShellFolder) { return QStringLiteral("/x/y//"); });
    EXPECT_EQ(ShellFolderPath(TShellFolder::Desktop), "/x/y");
    // Null brings the standard locations back, which the next check confirms; the lambda would
    // otherwise answer in later tests too.
    SetShellFolderLookup(nullptr);
    EXPECT_EQ(ShellFolderPath(TShellFolder::LocalAppData), config);
}

TEST(ShellTest, OnlyTheRunningProgramCarriesTheVersion) {
    TFileVersion version;
    // An empty path stands for the running program.
    ASSERT_TRUE(FileVersion(QString(), version));
    EXPECT_GT(version.Build, 0);
    // The spaces around the path must be trimmed before it is compared with the running program's
    // own, or this call would fail.
    ASSERT_TRUE(FileVersion(QStringLiteral("  %1  ").arg(QCoreApplication::applicationFilePath()), version));
    EXPECT_EQ(version.Major, ProgramFileVersion().Major);
    // The struct still holds the numbers of the successful call above, so the -1 values show that
    // a failure overwrites them rather than leaving the old version in place.
    EXPECT_FALSE(FileVersion(QStringLiteral("/bin/sh"), version));
    EXPECT_EQ(version.Major, -1);
    EXPECT_EQ(version.Build, -1);
}

TEST(ShellTest, TrashedFileLandsInTheUsersTrash) {
    // Made under the home folder because trash is kept per file system: a file on another mount,
    // as /tmp often is, may go to a trash folder on that mount instead of the user's own.
    QTemporaryDir work(QDir::homePath() + QStringLiteral("/quill-trash-test-XXXXXX"));
    ASSERT_TRUE(work.isValid());
    // The random name tells this file apart from whatever else the user's trash already holds when
    // it is looked up at the end.
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".tqOutline");
    const QString path = work.filePath(name);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("outline");
    }
    // Working inside the temporary folder makes a trash created relative to the current folder
    // show up there as "files". The old folder is restored before the result is asserted, because
    // a failed ASSERT leaves the test at once.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    const bool moved = MoveToTrash(path);
    QDir::setCurrent(previous);
    ASSERT_TRUE(moved);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QDir(work.path()).exists(QStringLiteral("files"))) << "trash made in the current folder";
    EXPECT_TRUE(quill::testing::EmptyFromTrash(name));
}

namespace {

// The failures an open tells.
struct TFailures {
    QStringList fMessages;
    // The callback captures this, so the object must outlive every open that was given it,
    // including one whose failure arrives later from the event loop. Callbacks from several calls
    // append to the same list, in the order the failures are told.
    TOpenFailed Told() {
        return [this](const QString& yMessage) { fMessages << yMessage; };
    }
};

} // namespace

TEST(ShellOpenTest, PathsTravelWholeAsFileUrls) {
    TRecordedOpens opens;
    TFailures failures;
    // A space, a component that begins with a dash, accented letters and a newline: each would be
    // split, misread or lost if the path went through a command line or a careless conversion.
    const QString odd = QStringLiteral("/tmp/a b/-rf \u00e9t\u00e9\nline");
    OpenPath(odd, failures.Told());
    EXPECT_TRUE(failures.fMessages.isEmpty());
    // An empty path is not handed on: it fails at once, with the text for an empty URL. The three
    // opens therefore leave two URLs (the first and the last) and two messages (the second and the
    // last).
    OpenPath(QString(), failures.Told());
    // From here the recorder still notes what it is given but answers that the open failed.
    opens.mAnswer = false;
    OpenUrl(QUrl("https://example.org/"), failures.Told());
    ASSERT_EQ(opens.mUrls.size(), 2u);
    EXPECT_TRUE(opens.mUrls[0].isLocalFile());
    EXPECT_EQ(opens.mUrls[0].toLocalFile(), odd);
    EXPECT_EQ(opens.mUrls[1].host(), "example.org");
    EXPECT_EQ(failures.fMessages, (QStringList{OpenFailedText(QUrl()), OpenFailedText(QUrl("https://example.org/"))}));
    EXPECT_TRUE(OpenFailedText(QUrl::fromLocalFile(odd)).contains("\"" + odd + "\""));
}

namespace {

// Spins the event loop until yDone holds, for up to twenty seconds.
template <class F> bool Eventually(F yDone) {
    QElapsedTimer timer;
    timer.start();
    while (!yDone() && timer.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Asked once more because the loop may have ended by the clock, while its last pass brought
    // the awaited event.
    return yDone();
}

// Returns the full path even when the open fails. The failure is noted with EXPECT, because the
// ASSERT macros cannot be used in a function that returns a value.
QString WriteFile(const QDir& yDir, const QString& yName, const QByteArray& yBytes, bool yExecutable) {
    const QString path = yDir.filePath(yName);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(yBytes);
    // Closing writes out the buffer, and Linux refuses to execute a file that is still open for
    // writing.
    file.close();
    if (yExecutable) file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

} // namespace

// A scheme begins with a letter and has at least two characters before the colon, so "C:/x/y"
// stays a path and "1a:b" a name. A plus sign is allowed, as in "svn+ssh", but a space or a slash
// before the colon is not. The "www" prefix is matched in upper case too and needs its dot: "www"
// alone is a file name.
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
    TFailures failures;

    // The argument text is split at spaces, with double quotes holding "a b" together, and no
    // shell interprets it: $(id), ;x and * reach the program as three literal arguments.
    const TOpenPlan plan = PlanOpen("run.sh", R"("a b" $(id) ;x *)", folder.path());
    EXPECT_EQ(plan.fKind, TOpenPlan::kProgram);
    Open(plan, failures.Told());
    ASSERT_EQ(opens.mStarts.size(), 1u);
    EXPECT_EQ(opens.mStarts[0].Program, script);
    EXPECT_EQ(opens.mStarts[0].Arguments, (QStringList{"a b", "$(id)", ";x", "*"}));
    EXPECT_EQ(opens.mStarts[0].Directory, folder.path());

    // Its own folder when no directory is given.
    Open(PlanOpen(script, "", ""), failures.Told());
    EXPECT_EQ(opens.mStarts.back().Directory, folder.path());

    // Executable without an ELF header or "#!", and a name like an option: the desktop opens them.
    Open(PlanOpen("plain", "p", folder.path()), failures.Told());
    Open(PlanOpen("-x", "", folder.path()), failures.Told());
    // Still two, so neither file was started, and the "p" given with the first had no effect. Both
    // go out as absolute file URLs, which keeps the name "-x" from being read as an option.
    EXPECT_EQ(opens.mStarts.size(), 2u);
    EXPECT_EQ(opens.mUrls, (std::vector<QUrl>{QUrl::fromLocalFile(folder.filePath("plain")),
                                              QUrl::fromLocalFile(folder.filePath("-x"))}));

    // A folder takes the same way as a document: its URL goes to the desktop.
    Open(PlanOpen(folder.path(), "", ""), failures.Told());
    EXPECT_EQ(opens.mUrls.back(), QUrl::fromLocalFile(folder.path()));
    EXPECT_TRUE(failures.fMessages.isEmpty());

    // The same plan is opened a second time, which works because Open leaves it unchanged. The
    // message names the full path of the program, not the "run.sh" that was asked for.
    opens.mAnswer = false;
    Open(plan, failures.Told());
    EXPECT_EQ(failures.fMessages, QStringList{"The program \"" + script + "\" could not be started."});
}

// What each name, type and scheme does: opened by the desktop at once, asked about first
// (a program started, anything else handed to the desktop), or refused. Independent of the
// handlers installed: only names, content and the MIME database decide.
TEST(ShellOpenTest, NamesTypesAndSchemesAsATable) {
    QTemporaryDir dir;
    const QDir folder(dir.path());
    // The literal is split after \x7f because a hex escape swallows every hex digit that follows,
    // and E is one. The 7 bytes and 57 zeros make 64 in all.
    const QByteArray script("#!/bin/sh\necho\n"), elf = QByteArray("\x7f" "ELF\x02\x01\x01", 7) + QByteArray(57, '\0');
    QByteArray noise;
    // Bytes that look like no text yet are the same on each run. Each step adds 7919 % 251 = 138,
    // giving 13, 151, 38 and so on; as 251 is prime, the first 251 values all differ, and zero is
    // among them.
    for (int i = 0; i < 512; ++i) noise += char((i * 7919 + 13) % 251);
    // Zip entries: a local header (30 bytes, then the name); a jar whose manifest is listed
    // only in the directory at its end; a document whose META-INF holds no manifest of Java.
    const auto zipEntry = [](const QByteArray& yName) {
        // The name's length sits at offset 26 (4 + 22), followed by its high byte and the two
        // bytes of the extra field's length, which makes 30. Only the low byte is filled in, so
        // names must stay shorter than 256 bytes.
        return QByteArray("PK\x03\x04", 4) + QByteArray(22, '\0') + char(yName.size()) + QByteArray(3, '\0') + yName;
    };
    const QByteArray jar = zipEntry("META-INF/") + zipEntry("META-INF/MANIFEST.MF") + "Main-Class: A\n";
    // The first entry takes 30 + 9 bytes and the filler 6000, so the manifest's name comes only
    // after byte 6039. A check that reads just the start of the file would take this for an
    // ordinary archive.
    const QByteArray tailJar = zipEntry("a/A.class") + QByteArray(6000, 'x') + "PK\x01\x02META-INF/MANIFEST.MF";
    const QByteArray document = zipEntry("mimetype") + "application/vnd.oasis.opendocument.text" +
                                zipEntry("content.xml") + "<x/>" + zipEntry("META-INF/manifest.xml") + "<m/>";
    // The first two differ only in what IsAsked answers: Open itself asks nothing and carries out
    // both. A refused plan has the kind kNothing, and opening it does nothing and tells nothing.
    enum TDoes { kOpened, kAsked, kRefused };
    const struct {
        const char* name;     // made in the folder, with this content, or a link to `link`
        // Null content, written {}, makes a folder, while "" is empty but not null and makes an
        // empty file.
        QByteArray content;
        bool executable;
        const char* link;
        const char* target;   // what the reference names; "%1" is the folder
        TDoes does;
        TOpenPlan::TKind kind;
    } cases[] = {
        {"readme.txt", "text", false, nullptr, "%1/readme.txt", kOpened, TOpenPlan::kDocument},
        {"notes.RTF", "{\\rtf1}", false, nullptr, "%1/notes.RTF", kOpened, TOpenPlan::kDocument},
        {"picture.png", "png", false, nullptr, "%1/picture.png", kOpened, TOpenPlan::kDocument},
        {"page.html", "<html>", true, nullptr, "%1/page.html", kOpened, TOpenPlan::kDocument},
        {"a.tqOutline", "<?xml", false, nullptr, "%1/a.tqOutline", kOpened, TOpenPlan::kDocument},
        {"plain words", "nothing to run", true, nullptr, "%1/plain words", kOpened, TOpenPlan::kDocument},
        {"letter.odt", document, false, nullptr, "%1/letter.odt", kOpened, TOpenPlan::kDocument},
        {"empty", "", false, nullptr, "%1/empty", kOpened, TOpenPlan::kDocument},
        {"x.deb", {}, false, nullptr, "%1/x.deb", kOpened, TOpenPlan::kDocument}, // a folder
        // Programs and scripts, by their content whatever the name says.
        {"run.sh", script, true, nullptr, "%1/run.sh", kAsked, TOpenPlan::kProgram},
        {"tool", elf, true, nullptr, "%1/tool", kAsked, TOpenPlan::kProgram},
        {"script.txt", script, true, nullptr, "%1/script.txt", kAsked, TOpenPlan::kProgram},
        {"binary.txt", elf, false, nullptr, "%1/binary.txt", kAsked, TOpenPlan::kRunnable},
        {"entry", "[Desktop Entry]\nExec=sh\n", false, nullptr, "%1/entry", kAsked, TOpenPlan::kRunnable},
        {"idle.sh", "echo", false, nullptr, "%1/idle.sh", kAsked, TOpenPlan::kRunnable},
        {"tool.py", "print()", false, nullptr, "%1/tool.py", kAsked, TOpenPlan::kRunnable},
        // Content that runs or may run whatever the name says, and files of no known type.
        {"report.pdf", QByteArray("MZ\x90\0\x03\0", 6) + noise, false, nullptr, "%1/report.pdf", kAsked,
         TOpenPlan::kRunnable},
        {"letter2.odt", jar, false, nullptr, "%1/letter2.odt", kAsked, TOpenPlan::kRunnable},
        {"library.zip", tailJar, false, nullptr, "%1/library.zip", kAsked, TOpenPlan::kRunnable},
        {"readme2.txt", "[Desktop Entry]\nExec=sh\n", false, nullptr, "%1/readme2.txt", kAsked, TOpenPlan::kRunnable},
        {"noise.xyz", noise, false, nullptr, "%1/noise.xyz", kAsked, TOpenPlan::kRunnable},
        {"noise", noise, false, nullptr, "%1/noise", kAsked, TOpenPlan::kRunnable},
        {"site.url", "[InternetShortcut]\nURL=file:///bin/sh\n", false, nullptr, "%1/site.url", kAsked,
         TOpenPlan::kRunnable},
        // Code that the desktop hands to a runtime, Wine or its launcher.
        {"app.jar", "PK\x03\x04", false, nullptr, "%1/app.jar", kAsked, TOpenPlan::kRunnable},
        {"start.jnlp", "<jnlp/>", false, nullptr, "%1/start.jnlp", kAsked, TOpenPlan::kRunnable},
        {"setup.EXE", "MZ", false, nullptr, "%1/setup.EXE", kAsked, TOpenPlan::kRunnable},
        {"setup.msi", "x", false, nullptr, "%1/setup.msi", kAsked, TOpenPlan::kRunnable},
        {"run.bat", "echo", false, nullptr, "%1/run.bat", kAsked, TOpenPlan::kRunnable},
        {"run.cmd", "echo", false, nullptr, "%1/run.cmd", kAsked, TOpenPlan::kRunnable},
        {"app.desktop", "[Desktop Entry]", false, nullptr, "%1/app.desktop", kAsked, TOpenPlan::kRunnable},
        {"app.flatpakref", "[Flatpak Ref]", false, nullptr, "%1/app.flatpakref", kAsked, TOpenPlan::kRunnable},
        {"pkg.deb", "!<arch>", false, nullptr, "%1/pkg.deb", kAsked, TOpenPlan::kRunnable},
        {"pkg.rpm", "x", false, nullptr, "%1/pkg.rpm", kAsked, TOpenPlan::kRunnable},
        {"pkg.snap", "x", false, nullptr, "%1/pkg.snap", kAsked, TOpenPlan::kRunnable},
        {"Tool.AppImage", "x", false, nullptr, "%1/Tool.AppImage", kAsked, TOpenPlan::kRunnable},
        {"libx.so.1", "x", false, nullptr, "%1/libx.so.1", kAsked, TOpenPlan::kRunnable},
        // Links: what counts is where they lead.
        {"viewer.pdf", {}, false, "/bin/sh", "%1/viewer.pdf", kAsked, TOpenPlan::kProgram},
        {"manual.txt", {}, false, "app.desktop", "%1/manual.txt", kAsked, TOpenPlan::kRunnable},
        // Addresses: the web's, mail's and ftp's open; a file address is its path; others are asked.
        {nullptr, {}, false, nullptr, "https://example.org/a", kOpened, TOpenPlan::kUrl},
        {nullptr, {}, false, nullptr, "HTTP://example.org", kOpened, TOpenPlan::kUrl},
        {nullptr, {}, false, nullptr, "www.example.org", kOpened, TOpenPlan::kUrl},
        {nullptr, {}, false, nullptr, "mailto:a@b.c", kOpened, TOpenPlan::kUrl},
        {nullptr, {}, false, nullptr, "ftp://host/f", kOpened, TOpenPlan::kUrl},
        {nullptr, {}, false, nullptr, "file://%1/readme.txt", kOpened, TOpenPlan::kDocument},
        {nullptr, {}, false, nullptr, "file:///bin/sh", kAsked, TOpenPlan::kProgram},
        {nullptr, {}, false, nullptr, "file://%1/app.desktop", kAsked, TOpenPlan::kRunnable},
        {nullptr, {}, false, nullptr, "quilltest:run", kAsked, TOpenPlan::kAddress},
        {nullptr, {}, false, nullptr, "smb://host/share", kAsked, TOpenPlan::kAddress},
        {nullptr, {}, false, nullptr, "file:///no/such/file", kRefused, TOpenPlan::kNothing},
        {nullptr, {}, false, nullptr, "file://elsewhere/bin/sh", kRefused, TOpenPlan::kNothing},
        {nullptr, {}, false, nullptr, "file:sh", kRefused, TOpenPlan::kNothing}, // no PATH for an address
        {nullptr, {}, false, nullptr, "/no/such/file", kRefused, TOpenPlan::kNothing},
    };
    // Everything is created before the first plan is made, because rows lean on each other:
    // "manual.txt" links to "app.desktop", which stands in another row, and some file addresses
    // name files made for earlier ones.
    for (const auto& c : cases) {
        if (!c.name) continue;
        if (c.link)
            ASSERT_TRUE(QFile::link(c.link, folder.filePath(c.name))) << c.name;
        else if (c.content.isNull())
            ASSERT_TRUE(folder.mkdir(c.name));
        else
            WriteFile(folder, c.name, c.content, c.executable);
    }
    for (const auto& c : cases) {
        const QString target = QString::fromUtf8(c.target).replace("%1", folder.path());
        SCOPED_TRACE(target.toStdString());
        TRecordedOpens opens;
        TFailures failures;
        const TOpenPlan plan = PlanOpen(target, "-p", "");
        EXPECT_EQ(plan.fKind, c.kind);
        EXPECT_EQ(IsAsked(plan), c.does == kAsked);
        Open(plan, failures.Told());
        EXPECT_TRUE(failures.fMessages.isEmpty());
        const bool started = plan.fKind == TOpenPlan::kProgram;
        ASSERT_EQ(opens.mStarts.size(), started ? 1u : 0u);
        // Each plan has one outcome at most: a program gives one start and no URL, a refusal gives
        // neither, and the rest give one URL. A kRunnable file is thus handed to the desktop,
        // never started directly.
        EXPECT_EQ(opens.mUrls.size(), started || c.does == kRefused ? 0u : 1u);
        if (!opens.mUrls.empty()) {
            EXPECT_EQ(opens.mUrls[0], plan.fUrl);
        }
        // What is asked about opens at the end of its links.
        const QString local = QUrl(target).isLocalFile() ? QUrl(target).toLocalFile() : target;
        if (started) {
            // For "viewer.pdf", a link to /bin/sh, this is the file in which /bin/sh itself ends,
            // not the path of the link.
            EXPECT_EQ(opens.mStarts[0].Program, QFileInfo(local).canonicalFilePath());
        }
        if (plan.fKind == TOpenPlan::kRunnable) {
            EXPECT_EQ(plan.fUrl, QUrl::fromLocalFile(QFileInfo(local).canonicalFilePath()));
        }
        if (plan.fKind == TOpenPlan::kDocument) {
            EXPECT_TRUE(plan.fUrl.isLocalFile());
        }
    }
}

// The question names where a link leads, through the whole chain; a plain path has no
// second name.
TEST(ShellOpenTest, ALinksRealPathIsTheEndOfItsChain) {
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString real = WriteFile(folder, "real tool", "#!/bin/sh\n", true);
    ASSERT_TRUE(QFile::link(real, folder.filePath("middle")));
    ASSERT_TRUE(QFile::link(folder.filePath("middle"), folder.filePath("viewer")));
    const TOpenPlan linked = PlanOpen(folder.filePath("viewer"), "", "");
    EXPECT_EQ(linked.fKind, TOpenPlan::kProgram);
    // The plan keeps both names: fProgram is the path as it was asked for, and fRealPath the end
    // of viewer, middle, "real tool". The table above shows that a start uses the end of the
    // chain.
    EXPECT_EQ(linked.fProgram, folder.filePath("viewer"));
    EXPECT_EQ(linked.fRealPath, QFileInfo(real).canonicalFilePath());
    // The canonical path is passed because the temporary folder may itself be reached through a
    // link, and then even this file would have a second name.
    const TOpenPlan plain = PlanOpen(QFileInfo(real).canonicalFilePath(), "", "");
    EXPECT_EQ(plain.fKind, TOpenPlan::kProgram);
    EXPECT_TRUE(plain.fRealPath.isEmpty());
}

// A name without a folder is a file in the directory, or else a program on PATH; a name
// found nowhere says it was looked for there.
TEST(ShellOpenTest, ANameWithoutAFolderIsLookedUpOnThePath) {
    QTemporaryDir dir, bin;
    const QString tool = WriteFile(QDir(bin.path()), "quill-test-tool", "#!/bin/sh\necho\n", true);
    WriteFile(QDir(dir.path()), "here.txt", "text", false);
    const QByteArray path = qgetenv("PATH");
    // The lookup happens inside PlanOpen, so all four plans are made while the changed PATH is in
    // force, and it is restored straight after them. Putting the new folder first makes its tool
    // win over others of that name.
    qputenv("PATH", bin.path().toUtf8() + ':' + path);
    const TOpenPlan found = PlanOpen("quill-test-tool", "file", dir.path());
    const TOpenPlan local = PlanOpen("here.txt", "", dir.path());
    const TOpenPlan missing = PlanOpen("quill-no-such-tool", "", dir.path());
    const TOpenPlan missingInFolder = PlanOpen("sub/quill-no-such-tool", "", dir.path());
    qputenv("PATH", path);
    EXPECT_EQ(found.fKind, TOpenPlan::kProgram);
    EXPECT_EQ(found.fProgram, tool);
    EXPECT_EQ(found.fArguments, QStringList{"file"});
    // The program runs in the directory that was passed, not in the folder where PATH led to it;
    // its own folder is used only when no directory is given.
    EXPECT_EQ(found.fDirectory, dir.path());
    EXPECT_EQ(local.fKind, TOpenPlan::kDocument);
    EXPECT_EQ(missing.fKind, TOpenPlan::kNothing);
    EXPECT_TRUE(missing.fSearchedPath);
    EXPECT_EQ(missingInFolder.fKind, TOpenPlan::kNothing);
    // A slash in the name makes it a path relative to the directory, so PATH is not consulted and
    // the plan says so.
    EXPECT_FALSE(missingInFolder.fSearchedPath);
}

TEST(ShellOpenTest, WebAddressesGoToTheDesktopAndFailuresAreTold) {
    TRecordedOpens opens;
    TFailures failures;
    Open(PlanOpen("www.example.org/a b", "ignored", ""), failures.Told());
    Open(PlanOpen("https://example.org", "", ""), failures.Told());
    EXPECT_EQ(opens.mUrls, (std::vector<QUrl>{QUrl("http://www.example.org/a b"), QUrl("https://example.org")}));
    EXPECT_TRUE(failures.fMessages.isEmpty());

    // Empty text and a path that does not exist end in the same kind, so a caller need not test
    // for empty input first.
    EXPECT_EQ(PlanOpen("", "", "").fKind, TOpenPlan::kNothing);
    EXPECT_EQ(PlanOpen("/no/such/file/here", "", "").fKind, TOpenPlan::kNothing);
    opens.mAnswer = false;
    Open(PlanOpen("https://example.org", "", ""), failures.Told());
    EXPECT_EQ(failures.fMessages, QStringList{OpenFailedText(QUrl("https://example.org"))});
    EXPECT_TRUE(opens.mStarts.empty());
}

// The desktop's opener as it runs: xdg-open on PATH (here a stand-in) gets the file URL,
// the call returns before it ends, and only an opener that exits non-zero, or none at all,
// is told, naming the file.
TEST(ShellOpenTest, TheOpenerRunsWithoutWaitingAndItsFailureIsTold) {
    QTemporaryDir bin, files, empty;
    const QDir folder(files.path());
    // The script appends the URL it was given to "opened". If that URL contains "fail" it then
    // waits until a file "go" exists and exits with 3, otherwise it exits with 0 at once. The wait
    // lets the test decide when the failure happens, so the check that nothing has been told yet
    // does not depend on timing.
    WriteFile(QDir(bin.path()), "xdg-open",
              "#!/bin/sh\nprintf '%s\\n' \"$1\" >>\"" + folder.filePath("opened").toUtf8() +
                  "\"\ncase \"$1\" in *fail*) while [ ! -e \"" + folder.filePath("go").toUtf8() +
                  "\" ]; do sleep 0.05; done; exit 3;; esac\nexit 0\n",
              true);
    const QString good = WriteFile(folder, "good.txt", "text", false);
    const QString failing = WriteFile(folder, "fail me.txt", "text", false);
    const QByteArray path = qgetenv("PATH");
    // The old PATH stays behind the new folder because the script needs to find sleep.
    qputenv("PATH", bin.path().toUtf8() + ':' + path);
    TFailures failures;
    OpenPath(good, failures.Told());
    OpenPath(failing, failures.Told());
    EXPECT_TRUE(failures.fMessages.isEmpty()) << "the opener is still waiting";
    // Creating this file releases the waiting opener, whose exit code then arrives through the
    // event loop.
    WriteFile(folder, "go", "", false);
    EXPECT_TRUE(Eventually([&] { return !failures.fMessages.isEmpty(); }));
    // Time for the good opener's end to be seen too.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the ended openers
    EXPECT_EQ(failures.fMessages, QStringList{OpenFailedText(QUrl::fromLocalFile(failing))});
    QFile opened(folder.filePath("opened"));
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    QStringList urls = QString::fromUtf8(opened.readAll()).split('\n', Qt::SkipEmptyParts);
    // The two openers run side by side and may write in either order. Sorted, "fail%20me.txt"
    // comes before "good.txt", which is the order expected below.
    urls.sort();
    // The opener receives the encoded form, with the space as %20, so its argument is a single
    // word of plain ASCII.
    EXPECT_EQ(urls, (QStringList{QString::fromLatin1(QUrl::fromLocalFile(failing).toEncoded()),
                                 QString::fromLatin1(QUrl::fromLocalFile(good).toEncoded())}));

    // No opener on PATH: the platform has none either here, which is told too.
    failures.fMessages.clear();
    // PATH is replaced rather than extended, since an xdg-open installed on the machine would
    // otherwise be found and run.
    qputenv("PATH", empty.path().toUtf8());
    OpenPath(good, failures.Told());
    // The wait accepts a failure told during the call as well as one that comes later from the
    // event loop.
    EXPECT_TRUE(Eventually([&] { return !failures.fMessages.isEmpty(); }));
    qputenv("PATH", path);
    EXPECT_EQ(failures.fMessages, QStringList{OpenFailedText(QUrl::fromLocalFile(good))});
}
