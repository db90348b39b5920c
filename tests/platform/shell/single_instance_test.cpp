#include "platform/shell/single_instance.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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
#include <sys/stat.h>

using namespace quill::shell;

namespace {

constexpr const char* kProbeIdentifier = "{5C0F27A1-93D4-4E1B-8A66-0D2B7E41C9F3}";

QByteArray Text(const QByteArray& yUtf8) {
    const quint32 length = qToBigEndian(quint32(yUtf8.size()));
    return QByteArray(reinterpret_cast<const char*>(&length), 4) + yUtf8;
}
QByteArray Number(quint32 y) {
    const quint32 value = qToBigEndian(y);
    return QByteArray(reinterpret_cast<const char*>(&value), 4);
}
QByteArray Frame(const QByteArray& yBody) { return Number(quint32(yBody.size())) + yBody; }

// A private runtime folder for the guard, its probe program and what the probe received.
class GuardTest : public ::testing::Test {
protected:
    GuardTest() {
        chmod(QFile::encodeName(FRuntime.path()).constData(), 0700);
        FEnvironment = QProcessEnvironment::systemEnvironment();
        FEnvironment.insert("XDG_RUNTIME_DIR", FRuntime.path());
        FEnvironment.insert("PROBE_OUT", FOutPath);
        FEnvironment.insert("PROBE_DELAY", "10");
    }
    ~GuardTest() override {
        for (auto& process : FProcesses) {
            process->kill();
            process->waitForFinished(2000);
        }
    }

    // A first instance that is listening.
    QProcess& StartFirst() {
        QProcess& first = Spawn({});
        EXPECT_TRUE(first.waitForReadyRead(5000));
        EXPECT_EQ(first.readLine().trimmed(), "ready");
        return first;
    }
    // A later start with yArguments; its exit code.
    int RunSecond(const QStringList& yArguments, QByteArray* wOutput = nullptr) {
        QProcess& second = Spawn(yArguments);
        EXPECT_TRUE(second.waitForFinished(5000));
        if (wOutput) *wOutput = second.readAllStandardOutput() + second.readAllStandardError();
        return second.exitCode();
    }
    // The lines the first instance has written once there are yCount of them.
    QStringList Received(int yCount) {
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
    QString SocketPath() const { return QDir(FRuntime.path()).filePath(kProbeIdentifier); }

    QTemporaryDir FRuntime;
    QString FOutPath = QDir(FRuntime.path()).filePath("received.txt");
    QProcessEnvironment FEnvironment;

private:
    QProcess& Spawn(const QStringList& yArguments) {
        auto& process = FProcesses.emplace_back(std::make_unique<QProcess>());
        process->setProcessEnvironment(FEnvironment);
        process->start(QUILL_GUARD_PROBE, yArguments);
        EXPECT_TRUE(process->waitForStarted(5000));
        return *process;
    }
    std::vector<std::unique_ptr<QProcess>> FProcesses;
};

} // namespace

TEST_F(GuardTest, ParametersArriveOneCallEachInOrderAndALineBreakStaysInside) {
    StartFirst();
    EXPECT_EQ(RunSecond({"one.tqOutline", "two words.tqOutline", "-p:/some/folder"}), 0);
    EXPECT_EQ(RunSecond({"first line\nsecond line\r\nthird"}), 0);
    EXPECT_EQ(RunSecond({}), 0);
    EXPECT_EQ(Received(7), (QStringList{"one.tqOutline", "two words.tqOutline", "-p:/some/folder", "<front>",
                                        "first line\nsecond line\r\nthird", "<front>", "<front>"}));
}

TEST_F(GuardTest, WithoutAnAnsweringFirstInstanceElevenAttemptsThenTheFilesAreNamed) {
    QLockFile heldByUs(SocketPath() + ".lock");
    ASSERT_TRUE(heldByUs.tryLock(0));
    QByteArray output;
    EXPECT_EQ(RunSecond({"lost.tqOutline"}, &output), 1);
    EXPECT_TRUE(output.contains("attempts=11")) << output.constData();
    EXPECT_TRUE(output.contains("lost.tqOutline")) << output.constData();
    EXPECT_EQ(RunSecond({}, &output), 0) << "nothing to lose without files";
}

TEST_F(GuardTest, AKilledFirstInstanceLeavesItsLockToTheNextStart) {
    QProcess& first = StartFirst();
    first.kill();
    ASSERT_TRUE(first.waitForFinished(2000));
    StartFirst();
    EXPECT_EQ(RunSecond({"after.tqOutline"}), 0);
    EXPECT_EQ(Received(1).value(0), "after.tqOutline");
}

TEST_F(GuardTest, MalformedFramesAreDroppedWithoutAnswerAndTheInstanceCarriesOn) {
    StartFirst();
    const QByteArray id(kProbeIdentifier);
    const QByteArray frames[] = {
        Frame(Text("{00000000-0000-0000-0000-000000000000}") + Number(1) + Text("foreign.tqOutline")),
        Frame(Text(id.toLower()) + Number(1) + Text("lower.tqOutline")),
        Number(2 << 20) + QByteArray(1000, 'x'),                            // oversized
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
        EXPECT_TRUE(socket.waitForDisconnected(3000));
        EXPECT_EQ(socket.readAll(), QByteArray()) << frame.toHex().left(80).constData();
    }
    EXPECT_EQ(RunSecond({"good.tqOutline"}), 0);
    EXPECT_EQ(Received(2), (QStringList{"good.tqOutline", "<front>"}));
}

TEST(HandOverTest, FrameRoundTripAndTheReceiversExactIdentifier) {
    gProcessName = kProbeIdentifier;
    const QStringList parameters{"a", "", "line\nbreak", QString::fromUtf8("Ünïcødé")};
    const QByteArray frame = TOnlyOnceInstance::mCommandLineText(parameters);
    const auto record = DecodeHandOver(frame.mid(4));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->dwData(), 4);

    QStringList calls;
    const TParameterEvent collect = [&](const QString& aParam) { calls << aParam; };
    TOnlyOnceInstance::mHandleTheCommandline(*record, collect);
    EXPECT_EQ(calls, parameters);

    calls.clear();
    TOnlyOnceInstance::mHandleTheCommandline({QString(kProbeIdentifier).toLower(), {"x"}}, collect);
    EXPECT_TRUE(calls.isEmpty());
    gProcessName.clear();
}

// The receiver in this process: what it was handed, in order.
struct TCollectingReceiver : THandOverReceiver {
    void WMCopyData(const TCopyDataStruct& yData) override { fReceived += yData.fParameters; }
    bool mHoldsHandOvers() const override { return fHold; }
    QStringList fReceived;
    bool fHold = false;
};

TEST(HandOverQueueTest, HandOversWaitForAModalDialogAndForAHoldingReceiver) {
    QTemporaryDir runtime;
    chmod(QFile::encodeName(runtime.path()).constData(), 0700);
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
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
    QTimer::singleShot(0, &dialog, [&] {
        send("first");
        send("second");
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
        if (receipts < 2) return;
        seenDuringTheDialog = receiver.fReceived;
        dialog.accept();
    });
    poll.start(5);
    QTimer::singleShot(3000, &dialog, &QDialog::reject);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted) << "both receipts came while the dialog was open";
    EXPECT_TRUE(seenDuringTheDialog.isEmpty());

    QElapsedTimer clock;
    clock.start();
    const auto spin = [&](auto yDone) {
        while (!yDone() && clock.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    spin([&] { return receiver.fReceived.size() >= 2; });
    EXPECT_EQ(receiver.fReceived, (QStringList{"first", "second"}));

    receiver.fHold = true;
    send("third");
    spin([&] { return receipts >= 3; });
    QTest::qWait(100);
    EXPECT_EQ(receiver.fReceived.size(), 2) << "held while the receiver holds the queue";

    receiver.fHold = false;
    spin([&] { return receiver.fReceived.size() >= 3; });
    EXPECT_EQ(receiver.fReceived, (QStringList{"first", "second", "third"}));

    senders.clear();
    TOnlyOnceInstance::mRelease();
    qputenv("XDG_RUNTIME_DIR", before);
}
