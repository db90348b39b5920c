/*
 * Answers questions about tracers and compatibility layers by probing the system, and wraps a
 * clock and a sleep. The tracer check passes the text of /proc/self/status to a parser that works
 * on any such text. The layer check looks at the two override variables first and probes ntdll
 * only when no override is set.
 */
#include "platform/shell/process_state.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#ifdef Q_OS_WIN
#include <QLibrary>
#endif

namespace quill::shell {

namespace {

bool gLayerOverridden = false;
QString gLayerVersion;

bool DetectCompatibilityLayer(QString& wVersion) {
#ifdef Q_OS_WIN
    QLibrary ntdll(QStringLiteral("ntdll"));
    if (!ntdll.load()) return false;
    using TGetVersion = const char* (*)();
    auto getVersion = reinterpret_cast<TGetVersion>(ntdll.resolve("wine_get_version"));
    // Either export is enough to report a layer; with only the second, wVersion keeps the text the
    // caller put in.
    const bool found = getVersion || ntdll.resolve("wine_nt_to_unix_file_name");
    if (getVersion) wVersion = QString::fromLocal8Bit(getVersion());
    return found;
#else
    Q_UNUSED(wVersion);
    return false;
#endif
}

} // namespace

bool TracerPidIsSet(const QByteArray& yStatusText) {
    static const QByteArray key("TracerPid:");
    for (const QByteArray& line : yStatusText.split('\n')) {
        if (!line.startsWith(key)) continue;
        bool ok = false;
        // Trimming drops the tab after the key: "TracerPid:\t4242" gives true, while 0 or
        // unparsable text gives false.
        const long long pid = line.mid(key.size()).trimmed().toLongLong(&ok);
        return ok && pid != 0;
    }
    return false;
}

bool IsDebuggerAttached() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return false;
    return TracerPidIsSet(status.readAll());
}

bool IsRunningUnderCompatibilityLayer(QString* wVersion) {
    QString version = QStringLiteral("Unknown");
    bool result;
    if (gLayerOverridden) {
        result = true;
        // An empty override still reports a layer, as "Unknown".
        if (!gLayerVersion.isEmpty()) version = gLayerVersion;
    } else {
        result = DetectCompatibilityLayer(version);
    }
    if (wVersion) *wVersion = version;
    return result;
}

void SetCompatibilityLayerForTesting(std::optional<QString> yVersion) {
    gLayerOverridden = yVersion.has_value();
    gLayerVersion = yVersion.value_or(QString());
}

std::int64_t TickCount() { return QDeadlineTimer::current(Qt::PreciseTimer).deadline(); }

void SleepMilliseconds(int yMilliseconds) {
    // A negative count would turn into a huge wait in the unsigned cast.
    if (yMilliseconds > 0) QThread::msleep(static_cast<unsigned long>(yMilliseconds));
}

} // namespace quill::shell
