// A small program over the single-instance guard for the two-process tests. The first
// start appends every parameter it is handed (percent-encoded, one a line) and every
// activation ("<front>") to $PROBE_OUT; a later start hands over its own arguments.
// A start without a private folder says so on its error output ("sole: " and the message)
// and runs alone. $PROBE_DELAY shortens the pause between attempts, $PROBE_READ_TIMEOUT the wait for a
// silent client, $PROBE_ANSWER_TIMEOUT a later start's wait for the answer; $PROBE_NOFILE lowers the
// number of descriptors the process may hold; $PROBE_BUSY keeps a first instance from answering
// for that many milliseconds once it is ready.

#include "platform/shell/single_instance.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <sys/resource.h>

namespace {

using namespace quill::shell;

constexpr const char* kProbeIdentifier = "{5C0F27A1-93D4-4E1B-8A66-0D2B7E41C9F3}";

class TProbeReceiver : public THandOverReceiver {
public:
    explicit TProbeReceiver(const QString& yPath) : FOut(yPath) { FOut.open(QIODevice::Append); }
    void WMCopyData(const TCopyDataStruct& yData) override {
        TOnlyOnceInstance::mHandleTheCommandline(yData, [this](const QString& aParam) {
            mWrite(QUrl::toPercentEncoding(aParam));
        });
    }
    void mBringToFront() override { mWrite("<front>"); }

private:
    void mWrite(const QByteArray& yLine) {
        FOut.write(yLine + '\n');
        FOut.flush();
    }
    QFile FOut;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("PROBE_DELAY")) gRetryDelay = qEnvironmentVariableIntValue("PROBE_DELAY");
    if (qEnvironmentVariableIsSet("PROBE_READ_TIMEOUT")) gReadTimeout = qEnvironmentVariableIntValue("PROBE_READ_TIMEOUT");
    if (qEnvironmentVariableIsSet("PROBE_ANSWER_TIMEOUT"))
        gAnswerTimeout = qEnvironmentVariableIntValue("PROBE_ANSWER_TIMEOUT");
    if (qEnvironmentVariableIsSet("PROBE_NOFILE")) {
        struct rlimit limit {};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = rlim_t(qEnvironmentVariableIntValue("PROBE_NOFILE"));
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    try {
        if (TOnlyOnceInstance::mIsAlreadyRunning(kProbeIdentifier, "TqKTreeForm", true, true)) {
            std::printf("attempts=%d\n", TOnlyOnceInstance::mAttempts());
            const QString told = HandOverMessage();
            if (!told.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(told));
            return TOnlyOnceInstance::mLostParameters().isEmpty() ? 0 : 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    if (!TOnlyOnceInstance::mSoleInstanceMessage().isEmpty())
        std::fprintf(stderr, "sole: %s\n", qPrintable(TOnlyOnceInstance::mSoleInstanceMessage()));
    TProbeReceiver receiver(qEnvironmentVariable("PROBE_OUT"));
    TOnlyOnceInstance::mSetReceiver(&receiver);
    std::printf("ready\n");
    std::fflush(stdout);
    // A first instance whose window is busy: it answers nothing for that long.
    if (qEnvironmentVariableIsSet("PROBE_BUSY"))
        QTimer::singleShot(0, [] { QThread::msleep(qEnvironmentVariableIntValue("PROBE_BUSY")); });
    const int result = app.exec();
    TOnlyOnceInstance::mRelease();
    return result;
}
