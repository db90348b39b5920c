/*
 * Runs the single-instance guard between real processes and checks exit codes, printed output and
 * the file to which the first start appends what it receives. A typical test calls StartFirst,
 * which returns once the probe has printed "ready", then RunSecond, then Received, which polls
 * that file. Other tests speak the socket protocol themselves, as a raw client sending
 * length-prefixed frames or as a server standing in for the first start. The last two stay inside
 * this process and check the frame codec and the queue that holds hand-overs back. Environment
 * entries must be set before the start they are meant for, because a process gets its copy when it
 * is spawned.
 */
#include "platform/shell/single_instance.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QtEndian>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quill::shell;

namespace {

// Must equal the identifier in the probe. It is the socket's file name and, with ".lock" added,
// the lock's, so with another value the tests that open either one directly would miss the probe.
constexpr const char* kProbeIdentifier = "{5C0F27A1-93D4-4E1B-8A66-0D2B7E41C9F3}";

// A text travels as its UTF-8 byte count in four big-endian bytes, then the bytes: "ab" becomes 00
// 00 00 02 61 62. The count is of bytes, not characters, so "ü" counts as 2.
QByteArray Text(const QByteArray& yUtf8) {
    const quint32 length = qToBigEndian(quint32(yUtf8.size()));
    return QByteArray(reinterpret_cast<const char*>(&length), 4) + yUtf8;
}
QByteArray Number(quint32 y) {
    const quint32 value = qToBigEndian(y);
    return QByteArray(reinterpret_cast<const char*>(&value), 4);
}
// The leading number counts the body alone, without its own four bytes: a body of 6 bytes makes a
// frame of 10.
QByteArray Frame(const QByteArray& yBody) { return Number(quint32(yBody.size())) + yBody; }

// A private runtime folder for the guard, its probe program and what the probe received.
class GuardTest : public ::testing::Test {
protected:
    // The folder and FOutPath already exist as members here, since their initialisers run before
    // this body.
    GuardTest() {
        // chmod ignores the umask, so the mode ends up as exactly 0700.
        chmod(QFile::encodeName(FRuntime.path()).constData(), 0700);
        FEnvironment = QProcessEnvironment::systemEnvironment();
        FEnvironment.insert("XDG_RUNTIME_DIR", FRuntime.path());
        FEnvironment.insert("PROBE_OUT", FOutPath);
        FEnvironment.insert("PROBE_DELAY", "10");
    }
    // A first instance runs its event loop until it is killed. This body runs before the members
    // are destroyed, so the processes are gone before FRuntime deletes the folder they use.
    ~GuardTest() override {
        for (auto& process : FProcesses) {
            process->kill();
            process->waitForFinished(2000);
        }
    }

    // A first instance that is listening.
    QProcess& StartFirst(const QString& yWorkingFolder = {}) {
        QProcess& first = Spawn({}, yWorkingFolder);
        // The probe prints "ready" after the guard has made it the first instance and its receiver
        // is set. A later start launched before that line could win the lock itself.
        EXPECT_TRUE(first.waitForReadyRead(5000));
        EXPECT_EQ(first.readLine().trimmed(), "ready");
        return first;
    }
    // A later start with yArguments; its exit code.
    int RunSecond(const QStringList& yArguments, QByteArray* wOutput = nullptr, const QString& yWorkingFolder = {}) {
        QProcess& second = Spawn(yArguments, yWorkingFolder);
        EXPECT_TRUE(second.waitForFinished(15000));
        // Both streams are joined, so a test can look for the attempt count and for the message
        // without knowing which stream carried them. The exit code is 1 when parameters were lost
        // or the guard threw.
        if (wOutput) *wOutput = second.readAllStandardOutput() + second.readAllStandardError();
        return second.exitCode();
    }
    // The lines the first instance has written once there are yCount of them.
    QStringList Received(int yCount) {
        // Polls because the first instance writes in its own time. After 3 s it returns whatever
        // is there, and it may also return more than yCount lines, so comparing the whole list
        // catches missing and surplus lines alike. Received(0) reads once and does not wait. Empty
        // lines are skipped, so an empty parameter would not show up here.
        QElapsedTimer clock;
        clock.start();
        QStringList lines;
        do {
            QFile file(FOutPath);
            lines.clear();
            if (file.open(QIODevice::ReadOnly))
                for (const QByteArray& line : file.readAll().split('\n'))
                    if (!line.isEmpty()) lines << QUrl::fromPercentEncoding(line);
            if (lines.size() >= yCount) break;
            QThread::msleep(10);
        } while (clock.elapsed() < 3000);
        return lines;
    }
    // What yProcess has written on its error output once it ends with yEnd (or 3 s passed).
    static QString ErrorOutput(QProcess& yProcess, const char* yEnd) {
        QElapsedTimer clock;
        clock.start();
        QByteArray said = yProcess.readAllStandardError();
        // The message can arrive in pieces, so reading goes on until its known ending. It is
        // trimmed first because the probe adds a line break.
        while (!said.trimmed().endsWith(yEnd) && clock.elapsed() < 3000) {
            // This waits on the current read channel, which is standard output by default. The
            // short timeout keeps the loop collecting error output even when standard output stays
            // silent.
            yProcess.waitForReadyRead(10);
            said += yProcess.readAllStandardError();
        }
        return QString::fromLocal8Bit(said);
    }
    // A later start that runs on its own: what it says first on its output.
    QString RunSecondAlone(const QStringList& yArguments) {
        // Does not wait for an exit, because a start that runs alone stays in its event loop until
        // the fixture kills it. A first line of "ready" instead of "attempts=..." shows that it
        // did not hand over.
        QProcess& second = Spawn(yArguments);
        EXPECT_TRUE(second.waitForReadyRead(5000));
        return QString::fromLatin1(second.readLine().trimmed());
    }
    QString SocketPath() const { return QDir(FRuntime.path()).filePath(kProbeIdentifier); }

    // Must stay declared above FOutPath, whose initialiser reads its path.
    QTemporaryDir FRuntime;
    QString FOutPath = QDir(FRuntime.path()).filePath("received.txt");
    QProcessEnvironment FEnvironment;

    QProcess& Spawn(const QStringList& yArguments, const QString& yWorkingFolder = {}) {
        // The vector owns pointers, not the processes themselves, so a reference returned earlier
        // stays valid when a later Spawn makes the vector grow.
        auto& process = FProcesses.emplace_back(std::make_unique<QProcess>());
        process->setProcessEnvironment(FEnvironment);
        if (!yWorkingFolder.isEmpty()) process->setWorkingDirectory(yWorkingFolder);
        process->start(QUILL_GUARD_PROBE, yArguments);
        EXPECT_TRUE(process->waitForStarted(5000));
        return *process;
    }

private:
    std::vector<std::unique_ptr<QProcess>> FProcesses;
};

} // namespace

// The lines add up over three later starts: three parameters and an activation, one parameter and
// an activation, then an activation alone, 4 + 2 + 1 = 7. The probe percent-encodes each
// parameter, so a line break inside one does not split its line in the output file.
TEST_F(GuardTest, ParametersArriveOneCallEachInOrderAndALineBreakStaysInside) {
    StartFirst();
    EXPECT_EQ(RunSecond({"/a/one.tqOutline", "/a/two words.tqOutline", "-p:/some/folder"}), 0);
    EXPECT_EQ(RunSecond({"/first line\nsecond line\r\nthird"}), 0);
    EXPECT_EQ(RunSecond({}), 0);
    EXPECT_EQ(Received(7), (QStringList{"/a/one.tqOutline", "/a/two words.tqOutline", "-p:/some/folder", "<front>",
                                        "/first line\nsecond line\r\nthird", "<front>", "<front>"}));
}

TEST_F(GuardTest, RelativeNamesAreResolvedInTheWorkingFolderOfTheSecondStart) {
    const QDir runtime(FRuntime.path());
    ASSERT_TRUE(runtime.mkdir("first") && runtime.mkdir("second"));
    // The first instance works in a different folder, so names resolved on the receiving side
    // would come out under "first" and fail the comparison.
    StartFirst(runtime.filePath("first"));
    // A process that asks for its working folder gets it with links resolved, so the expected
    // names are built from the canonical path.
    const QString second = QDir(runtime.filePath("second")).canonicalPath();
    // The two relative names gain the folder. The absolute name and the "-p:" switch must pass
    // unchanged.
    EXPECT_EQ(RunSecond({"notes.tqOutline", "sub/more notes.tqOutline", "/elsewhere/x.tqOutline", "-p:settings"},
                        nullptr, second),
              0);
    EXPECT_EQ(Received(5), (QStringList{second + "/notes.tqOutline", second + "/sub/more notes.tqOutline",
                                        "/elsewhere/x.tqOutline", "-p:settings", "<front>"}));
}

TEST_F(GuardTest, WithoutAnAnsweringFirstInstanceElevenAttemptsThenTheFilesAreNamed) {
    // Holding the lock without opening a socket imitates a first instance that exists but cannot
    // be reached: the later start may not become first and finds nobody to hand over to.
    QLockFile heldByUs(SocketPath() + ".lock");
    ASSERT_TRUE(heldByUs.tryLock(0));
    QByteArray output;
    // Exit code 1 means mLostParameters was not empty. The same failure without arguments exits
    // with 0 below.
    EXPECT_EQ(RunSecond({"lost.tqOutline"}, &output), 1);
    EXPECT_TRUE(output.contains("attempts=11")) << output.constData();
    EXPECT_TRUE(output.contains("lost.tqOutline")) << output.constData();
    EXPECT_EQ(RunSecond({}, &output), 0) << "nothing to lose without files";
}

TEST_F(GuardTest, AKilledFirstInstanceLeavesItsLockToTheNextStart) {
    QProcess& first = StartFirst();
    // A kill gives the process no chance to clean up, so the next start has to cope with whatever
    // it left in the folder. Waiting for the end matters, since the lock still belongs to a live
    // process until then.
    first.kill();
    ASSERT_TRUE(first.waitForFinished(2000));
    StartFirst();
    EXPECT_EQ(RunSecond({"/a/after.tqOutline"}), 0);
    // Received(1) may return before the activation is written, so the first line alone is
    // compared.
    EXPECT_EQ(Received(1).value(0), "/a/after.tqOutline");
}

TEST_F(GuardTest, MalformedFramesAreDroppedWithoutAnswerAndTheInstanceCarriesOn) {
    StartFirst();
    const QByteArray id(kProbeIdentifier);
    // The outer length is right in each of these, so what gets a frame refused is its content. The
    // second differs from the real identifier in letter case alone, and the last announces a text
    // of 500 bytes but carries five.
    const QByteArray frames[] = {
        Frame(Text("{00000000-0000-0000-0000-000000000000}") + Number(1) + Text("foreign.tqOutline")),
        Frame(Text(id.toLower()) + Number(1) + Text("lower.tqOutline")),
        Frame(Text(id) + Number(2) + Text("only one.tqOutline")),           // count too high
        Frame(Text(id) + Number(1) + Text("a.tqOutline") + Text("extra")),  // count too low
        Frame(Text(id) + Number(1) + Text("bad \xff\xfe utf8")),
        Frame(Text(id) + Number(1) + Number(500) + "short"),                // text beyond the frame
    };
    for (const QByteArray& frame : frames) {
        QLocalSocket socket;
        socket.connectToServer(SocketPath());
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write(frame);
        socket.waitForBytesWritten(2000);
        // The instance must close the connection itself and send nothing first, unlike an
        // oversized frame, which gets an answer byte.
        EXPECT_TRUE(socket.waitForDisconnected(3000));
        EXPECT_EQ(socket.readAll(), QByteArray()) << frame.toHex().left(80).constData();
    }
    EXPECT_EQ(RunSecond({"/a/good.tqOutline"}), 0);
    // An exact list also proves that no name from the dropped frames was opened.
    EXPECT_EQ(Received(2), (QStringList{"/a/good.tqOutline", "<front>"}));
}

TEST_F(GuardTest, AFrameOverTheLimitIsRefusedAndALongListIsSentInSeveralFrames) {
    StartFirst();
    {
        QLocalSocket socket;
        socket.connectToServer(SocketPath());
        ASSERT_TRUE(socket.waitForConnected(2000));
        // Announces 2 << 20 = 2,097,152 bytes but sends 65,536 of them, so the refusal has to
        // follow from the announced length and not from the data received.
        socket.write(Number(2 << 20) + QByteArray(64 * 1024, 'x'));
        ASSERT_TRUE(socket.waitForReadyRead(3000));
        EXPECT_EQ(socket.read(1), QByteArray(1, '\2'));
    }
    // 1,000 names of 1,100 characters: over a megabyte in all.
    QStringList names;
    // The prefix, such as "/long/0007-", has 11 characters, and 11 + 1089 = 1100. A thousand names
    // make 1,100,000 bytes, more than 1,048,576, and the running number makes a lost or swapped
    // name visible.
    for (int i = 0; i < 1000; ++i) names << QString("/long/%1-").arg(i, 4, 10, QChar('0')) + QString(1089, 'n');
    QByteArray output;
    EXPECT_EQ(RunSecond(names, &output), 0) << output.constData();
    // 1000 names and one activation for each of the two frames give 1002 lines. removeAll returns
    // how many it took out and leaves the names in order for the comparison below.
    QStringList received = Received(1002);
    EXPECT_EQ(received.removeAll("<front>"), 2) << "two frames";
    EXPECT_TRUE(received == names) << received.size() << " names arrived";
    EXPECT_EQ(RunSecond({"/a/after.tqOutline"}), 0) << "the instance carries on";
}

TEST_F(GuardTest, ABusyFirstInstanceIsHandedTheFilesWhichOpenWhenItAnswers) {
    // The first instance sleeps for 2500 ms from its first turn of the event loop, while the later
    // start waits 300 for an answer. Returning within 2000 ms therefore shows that it left before
    // the first one woke.
    FEnvironment.insert("PROBE_BUSY", "2500");
    StartFirst();
    FEnvironment.remove("PROBE_BUSY");
    FEnvironment.insert("PROBE_ANSWER_TIMEOUT", "300");
    QByteArray output;
    QElapsedTimer clock;
    clock.start();
    // The exit code is 0 although no answer came: files already sent count as handed over, not
    // lost.
    EXPECT_EQ(RunSecond({"/a/busy.tqOutline"}, &output), 0);
    EXPECT_LT(clock.elapsed(), 2000) << "the second start waits only for its answer";
    EXPECT_TRUE(output.contains("handed to it and open when it answers")) << output.constData();
    EXPECT_TRUE(output.contains("/a/busy.tqOutline")) << output.constData();
    // The 3 s for which Received polls outlast the rest of the sleep, so the files must arrive
    // without another start.
    EXPECT_EQ(Received(2), (QStringList{"/a/busy.tqOutline", "<front>"}));
}

TEST_F(GuardTest, WithoutARuntimeFolderThePrivateFolderLiesInTheUsersCacheWhereNobodyElseCanTakeIt) {
    const QDir root(FRuntime.path());
    ASSERT_TRUE(root.mkdir("shared") && root.mkdir("cache") && root.mkdir("theirs"));
    // World-writable with the sticky bit, as a system's shared temporary folder usually is.
    chmod(QFile::encodeName(root.filePath("shared")).constData(), 01777);
    // Another user's folder at each name a shared temporary folder would predict for us.
    if (geteuid() == 0) {
        // Giving a folder away needs root. Without root it stays the user's own, and the test
        // still checks that nothing is put into it.
        ASSERT_EQ(chown(QFile::encodeName(root.filePath("theirs")).constData(), 65534, 65534), 0);
    }
    const QString user = QString::fromLocal8Bit(getpwuid(geteuid())->pw_name);
    // Both names can be worked out from the user's name or number, so someone else could create
    // them first. They link to "theirs", and a guard that used either would leave files there,
    // which the last check would find.
    for (const QString& name : {"runtime-" + user, QStringLiteral("quillmar-%1").arg(geteuid())})
        ASSERT_TRUE(QFile::link(root.filePath("theirs"), root.filePath("shared/" + name)));
    FEnvironment.remove("XDG_RUNTIME_DIR");
    FEnvironment.insert("TMPDIR", root.filePath("shared"));
    FEnvironment.insert("XDG_CACHE_HOME", root.filePath("cache"));

    StartFirst();
    EXPECT_EQ(RunSecond({"/x/handed.tqOutline"}), 0);
    EXPECT_EQ(Received(2), (QStringList{"/x/handed.tqOutline", "<front>"}));
    const QString folder = root.filePath("cache/quillmar-runtime");
    struct stat info {};
    // lstat does not follow links, so a link in the folder's place would fail the S_ISDIR check.
    // The mask 07777 also covers the set-id and sticky bits, so the mode must be 0700 and nothing
    // more.
    ASSERT_EQ(lstat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(info.st_uid, geteuid());
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(kProbeIdentifier)));
    EXPECT_TRUE(QDir(root.filePath("theirs")).isEmpty());
}

// The fallback folder: one of the user's own with lax permissions is tightened and used;
// where no private folder can be had (another user's folder, a link, a cache folder that
// cannot be made), each start runs alone and says why, naming the folder.
TEST_F(GuardTest, WithoutAPrivateFolderToBeHadEachStartRunsAloneAndSaysWhy) {
    const QDir root(FRuntime.path());
    FEnvironment.remove("XDG_RUNTIME_DIR");
    ASSERT_TRUE(root.mkdir("lax") && root.mkpath("lax-cache/quillmar-runtime"));
    const QString lax = root.filePath("lax-cache/quillmar-runtime");
    // Readable by others on purpose: the guard has to tighten this folder to 0700 before using it.
    ASSERT_EQ(chmod(QFile::encodeName(lax).constData(), 0755), 0);
    FEnvironment.insert("XDG_CACHE_HOME", root.filePath("lax-cache"));
    StartFirst();
    EXPECT_EQ(RunSecond({"/x/handed.tqOutline"}), 0);
    EXPECT_EQ(Received(2), (QStringList{"/x/handed.tqOutline", "<front>"}));
    struct stat info {};
    ASSERT_EQ(lstat(QFile::encodeName(lax).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);

    ASSERT_TRUE(root.mkpath("theirs-cache/quillmar-runtime") && root.mkpath("linked-cache") && root.mkdir("elsewhere"));
    ASSERT_TRUE(QFile::link(root.filePath("elsewhere"), root.filePath("linked-cache/quillmar-runtime")));
    // The target does not exist, so the cache path is taken by a link that leads nowhere and no
    // folder can be made below it.
    ASSERT_TRUE(QFile::link(root.filePath("nowhere"), root.filePath("dangling-cache")));
    // False without root, and the loop then skips the case that depends on it.
    const bool theirs =
        chown(QFile::encodeName(root.filePath("theirs-cache/quillmar-runtime")).constData(), 65534, 65534) == 0;
    // A cache folder that is a link to another user's folder (the root folder's, where no
    // other user can be made).
    ASSERT_TRUE(root.mkdir("their-home"));
    // Without root the chown fails, and "/" serves as the folder of another user. As root the
    // chown succeeds, and "their-home" belongs to user 65534.
    const QString theirHome =
        chown(QFile::encodeName(root.filePath("their-home")).constData(), 65534, 65534) == 0 ? root.filePath("their-home")
                                                                                             : QStringLiteral("/");
    ASSERT_TRUE(QFile::link(theirHome, root.filePath("cache-of-theirs")));
    const QString ofTheirs = "belongs to another user. Make \"" + root.filePath("cache-of-theirs") + "\" a folder";
    const QString linkedTo = "(a link to \"" + QFileInfo(theirHome).canonicalFilePath() + "\")";
    // Each row gives a cache folder, the folder the message must name and a part of the reason.
    // "cache-of-theirs" appears twice to check two parts of one message.
    const struct {
        const char* cache;
        const char* folder; // named in the message
        QString why;
    } cases[] = {
        {"theirs-cache", "theirs-cache/quillmar-runtime", "belongs to another user. Remove it"},
        {"linked-cache", "linked-cache/quillmar-runtime", "is a link or a file, not a folder. Remove it"},
        {"dangling-cache", "dangling-cache/quillmar-runtime", "could not be made private: the folder above it is missing and cannot be made."},
        {"cache-of-theirs", "cache-of-theirs/quillmar-runtime", ofTheirs},
        {"cache-of-theirs", "cache-of-theirs/quillmar-runtime", linkedTo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cache);
        if (!theirs && QByteArray(c.cache) == "theirs-cache") {
            std::printf("skipped: a folder of another user cannot be made without root\n");
            continue;
        }
        FEnvironment.insert("XDG_CACHE_HOME", root.filePath(c.cache));
        // Removes what earlier cases wrote, so the empty result expected below speaks for this
        // case alone.
        QFile::remove(FOutPath);
        const QString said = "sole: \"" + root.filePath(c.folder) + "\", where Quillmar Outline keeps the lock";
        for (int start = 0; start < 2; ++start) { // neither finds the other
            // StartFirst already expects "ready", so the second round shows that a start runs even
            // while the one before it is still alive.
            QProcess& alone = StartFirst();
            const QString error = ErrorOutput(alone, "of its own.");
            EXPECT_TRUE(error.startsWith(said) || error.startsWith("sole: The folder \"" + root.filePath(c.folder)))
                << error.toStdString();
            EXPECT_TRUE(error.contains(c.why)) << error.toStdString();
            EXPECT_TRUE(error.contains("a second start does not hand its files over")) << error.toStdString();
            if (QByteArray(c.cache) == "cache-of-theirs") {
                EXPECT_FALSE(error.contains("writable")) << error.toStdString();
            }
        }
        // Two instances are running by now. If either could be reached, this start would print its
        // attempts and the parameter would land in the output file.
        EXPECT_EQ(RunSecondAlone({"/x/lost.tqOutline"}), "ready");
        EXPECT_TRUE(Received(0).isEmpty());
    }
    // Neither the link's target, the missing folder nor the other user's folder may have gained
    // anything.
    EXPECT_TRUE(QDir(root.filePath("elsewhere")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(root.filePath("nowhere")));
    EXPECT_FALSE(QFileInfo::exists(QDir(theirHome).filePath("quillmar-runtime")));
}

// Many connections that send nothing, to a first instance with few descriptors.
struct TIdleCase {
    // Becomes part of the test's name, for which GoogleTest accepts letters and digits, so it has
    // no spaces.
    const char* fName;
    int fDescriptors;
    const char* fReadTimeout;
    const char* fRetryDelay;
    bool fAtOnce; // the later start hands over at its first attempt
};
class IdleConnectionsTest : public GuardTest, public ::testing::WithParamInterface<TIdleCase> {};

TEST_P(IdleConnectionsTest, NeverLockALaterStartOut) {
    FEnvironment.insert("PROBE_NOFILE", QByteArray::number(GetParam().fDescriptors));
    FEnvironment.insert("PROBE_READ_TIMEOUT", GetParam().fReadTimeout);
    StartFirst();
    // Keeps the idle connections open until the test ends. Destroying a socket would close it and
    // free a descriptor in the first instance.
    std::vector<std::unique_ptr<QLocalSocket>> held;
    for (int i = 0; i < 300; ++i) {
        auto& socket = held.emplace_back(std::make_unique<QLocalSocket>());
        socket->connectToServer(SocketPath());
        // The result is ignored: with 300 connections against a limit of 128 or 32 descriptors,
        // some may fail, and the flood is all that counts.
        socket->waitForConnected(200);
    }
    // Replaces the fixture's short pause for the later start alone, as the first instance is
    // already running.
    FEnvironment.insert("PROBE_DELAY", GetParam().fRetryDelay);
    QByteArray output;
    EXPECT_EQ(RunSecond({"/x/after the flood.tqOutline"}, &output), 0) << output.constData();
    if (GetParam().fAtOnce) {
        EXPECT_TRUE(output.contains("attempts=1")) << output.constData();
    }
    EXPECT_EQ(Received(2), (QStringList{"/x/after the flood.tqOutline", "<front>"}));
}

// The first case has a long read timeout of 5000 and must succeed at attempt 1, so waiting for the
// silent clients to time out cannot be what frees the way. The second has fewer descriptors, and
// its pause of 500 is longer than the timeout of 300, so a retry comes after silent clients have
// run out of time.
INSTANTIATE_TEST_SUITE_P(
    Guard, IdleConnectionsTest,
    ::testing::Values(TIdleCase{"FewWaitAtOnceSoDescriptorsStayFree", 128, "5000", "10", true},
                      TIdleCase{"DescriptorsRunOutAndTheSocketComesBack", 32, "300", "500", false}),
    [](const auto& yInfo) { return std::string(yInfo.param.fName); });

TEST_F(GuardTest, AStartThatTheFirstInstanceDroppedUnansweredTriesAgain) {
    // This process stands in for a first instance that drops its first connection.
    QLockFile heldByUs(SocketPath() + ".lock");
    ASSERT_TRUE(heldByUs.tryLock(0));
    QLocalServer server;
    ASSERT_TRUE(server.listen(SocketPath()));
    int connections = 0;
    QStringList handed;
    QObject::connect(&server, &QLocalServer::newConnection, [&] {
        QLocalSocket* socket = server.nextPendingConnection();
        // Closes the first connection without an answer byte. The second one is served below.
        if (++connections == 1) return socket->abort();
        QObject::connect(socket, &QLocalSocket::readyRead, [&, socket] {
            // peek leaves the bytes in the socket, so each signal sees the frame from its start. A
            // frame announcing 60 bytes is complete at 64, and until then the handler returns and
            // waits for more.
            const QByteArray frame = socket->peek(1 << 16);
            if (frame.size() < 4 || frame.size() < 4 + qint64(qFromBigEndian<quint32>(frame.constData()))) return;
            if (const auto record = DecodeHandOver(frame.mid(4))) handed = record->fParameters;
            socket->write("\x01", 1);
        });
    });
    // Spawn and not RunSecond, which would block this thread while the server living on it has to
    // answer.
    QProcess& second = Spawn({"/x/again.tqOutline"});
    QElapsedTimer clock;
    clock.start();
    while (second.state() != QProcess::NotRunning && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(second.exitCode(), 0) << second.readAll().constData();
    // Exactly two: the start retried after the dropped connection and stopped once it had its
    // receipt.
    EXPECT_EQ(connections, 2);
    EXPECT_EQ(handed, QStringList{"/x/again.tqOutline"});
}

TEST(HandOverTest, FrameRoundTripAndTheReceiversExactIdentifier) {
    // Set by hand because this test starts no instance. The receiver compares the record's
    // identifier with it.
    gProcessName = kProbeIdentifier;
    const QStringList parameters{"a", "", "line\nbreak", QString::fromUtf8("Ünïcødé")};
    const QByteArray frame = TOnlyOnceInstance::mCommandLineText(parameters);
    // DecodeHandOver takes the body alone, so the four length bytes are cut off.
    const auto record = DecodeHandOver(frame.mid(4));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->dwData(), 4);

    QStringList calls;
    const TParameterEvent collect = [&](const QString& aParam) { calls << aParam; };
    TOnlyOnceInstance::mHandleTheCommandline(*record, collect);
    // The empty parameter, the line break and the non-ASCII letters must survive, each as a call
    // of its own.
    EXPECT_EQ(calls, parameters);

    calls.clear();
    TOnlyOnceInstance::mHandleTheCommandline({QString(kProbeIdentifier).toLower(), {"x"}}, collect);
    EXPECT_TRUE(calls.isEmpty());
    // The name is global to the process, so it is cleared for the tests that follow.
    gProcessName.clear();
}

// The receiver in this process: what it was handed, in order.
struct TCollectingReceiver : THandOverReceiver {
    void WMCopyData(const TCopyDataStruct& yData) override { fReceived += yData.fParameters; }
    // While this returns true, hand-overs are receipted but stay in the queue.
    bool mHoldsHandOvers() const override { return fHold; }
    QStringList fReceived;
    bool fHold = false;
};

TEST(HandOverQueueTest, HandOversWaitForAModalDialogAndForAHoldingReceiver) {
    QTemporaryDir runtime;
    chmod(QFile::encodeName(runtime.path()).constData(), 0700);
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    // False makes this process the first instance, so server, receiver and senders share one
    // thread and everything below has to go through the event loop.
    ASSERT_FALSE(TOnlyOnceInstance::mIsAlreadyRunning("{7E0C7B44-1F0A-4C59-B7E8-3C1D7A65E210}", "TqKTreeForm",
                                                      true, true));
    TCollectingReceiver receiver;
    TOnlyOnceInstance::mSetReceiver(&receiver);

    // Sends asynchronously, as a second start would, and notes the receipt.
    int receipts = 0;
    std::vector<std::unique_ptr<QLocalSocket>> senders;
    const auto send = [&](const QString& yParameter) {
        auto& socket = senders.emplace_back(std::make_unique<QLocalSocket>());
        QObject::connect(socket.get(), &QLocalSocket::readyRead, [&receipts] { ++receipts; });
        socket->connectToServer(gSharedMem->pName());
        socket->write(TOnlyOnceInstance::mCommandLineText({yParameter}));
    };
    QDialog dialog;
    QStringList seenDuringTheDialog;
    // Fires once dialog.exec() runs its loop, so both hand-overs arrive while the dialog is open.
    QTimer::singleShot(0, &dialog, [&] {
        send("first");
        send("second");
    });
    QTimer poll;
    // Takes its snapshot when both receipts are in and before the dialog closes, which shows that
    // a receipt does not wait for delivery.
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
        if (receipts < 2) return;
        seenDuringTheDialog = receiver.fReceived;
        dialog.accept();
    });
    poll.start(5);
    // Ends the dialog if the receipts never come, so a failure shows as Rejected and not as a
    // hang.
    QTimer::singleShot(3000, &dialog, &QDialog::reject);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted) << "both receipts came while the dialog was open";
    EXPECT_TRUE(seenDuringTheDialog.isEmpty());

    QElapsedTimer clock;
    clock.start();
    // The calls share one clock, so together they have 3 s.
    const auto spin = [&](auto yDone) {
        while (!yDone() && clock.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    spin([&] { return receiver.fReceived.size() >= 2; });
    EXPECT_EQ(receiver.fReceived, (QStringList{"first", "second"}));

    receiver.fHold = true;
    send("third");
    spin([&] { return receipts >= 3; });
    // The receipt comes before any delivery, so the loop runs on for 100 ms to give a wrong
    // delivery time to show.
    QTest::qWait(100);
    EXPECT_EQ(receiver.fReceived.size(), 2) << "held while the receiver holds the queue";

    receiver.fHold = false;
    // Nothing new is sent here: the queue has to notice by itself that the hold is over.
    spin([&] { return receiver.fReceived.size() >= 3; });
    EXPECT_EQ(receiver.fReceived, (QStringList{"first", "second", "third"}));

    senders.clear();
    // Released while the receiver and the runtime folder still exist, since both are locals that
    // go away at the end of the test.
    TOnlyOnceInstance::mRelease();
    qputenv("XDG_RUNTIME_DIR", before);
}
