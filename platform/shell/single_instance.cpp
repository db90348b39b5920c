#include "platform/shell/single_instance.h"

#include "platform/core/exceptions.h"
#include "platform/core/format.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <deque>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quill::shell {

QString gProcessName;
std::unique_ptr<TSharedMem> gSharedMem;
int gMaxRetries = 10;
int gRetryDelay = 1000;
int gReadTimeout = 5000;
int gAnswerTimeout = 10000;

namespace {

namespace texts {
constexpr const char* kGuardFolderNotMade =
    "The folder \"%s\", where Quillmar Outline keeps the lock that lets it run only once, could not be made "
    "private: %s. Make the folder above it writable, or set XDG_RUNTIME_DIR to a private folder of your own.";
constexpr const char* kGuardCacheNotMade = "the folder above it is missing and cannot be made";
constexpr const char* kGuardFolderNoFolder =
    "\"%s\", where Quillmar Outline keeps the lock that lets it run only once, is a link or a file, not a "
    "folder. Remove it, and Quillmar Outline makes its own folder there at its next start.";
constexpr const char* kGuardFolderNotOurs =
    "The folder \"%s\", where Quillmar Outline keeps the lock that lets it run only once, belongs to another "
    "user. Remove it (or give it to your own user), and Quillmar Outline makes its own folder there at its next "
    "start.";
constexpr const char* kGuardCacheNotOurs =
    "The folder \"%s\", where Quillmar Outline keeps the lock that lets it run only once, cannot be made: the "
    "folder above it, %s, belongs to another user. Make \"%s\" a folder of your own (or a link to one), or set "
    "XDG_RUNTIME_DIR to a private folder of your own.";
constexpr const char* kGuardQuoted = "\"%s\"";
constexpr const char* kGuardLinkTo = "\"%s\" (a link to \"%s\")";
constexpr const char* kHandOverRefused = "The files could not be handed to the running Quillmar Outline: %s\n";
constexpr const char* kFrameTooLong = "a file name is longer than the %d MiB it takes at once.";
constexpr const char* kHandedUnanswered =
    "Quillmar Outline is already running, but busy. These files were handed to it and open when it answers:\n";
constexpr const char* kGuardRunsAlone =
    "\n\nUntil then Quillmar Outline runs without that lock: a second start does not hand its files over to "
    "this window but opens a window of its own.";
} // namespace texts

constexpr char kReceipt = 1;
// The answer to a frame longer than kMaxFrame.
constexpr char kRefused = 2;
constexpr int kQueueRecheck = 50;
constexpr int kRelistenInterval = 500;

// fHanded: the whole frame lies in the first instance's socket, unanswered: it is read
// when that instance's window answers again.
enum class THandOver { fReceived, fRefused, fDropped, fHanded, fNotWritten };

// Sends the frame and waits for the answer, at most gAnswerTimeout. A connection that the
// first instance closed unanswered (too many waiting) may be tried again; one it keeps
// unanswered may not, as the frame may still arrive.
THandOver HandOver(QLocalSocket& ySocket, const QByteArray& yFrame) {
    QElapsedTimer waited;
    waited.start();
    const auto left = [&] { return int(std::max<qint64>(1, gAnswerTimeout - waited.elapsed())); };
    const auto unanswered = [&] {
        if (ySocket.state() == QLocalSocket::UnconnectedState) return THandOver::fDropped;
        return ySocket.bytesToWrite() == 0 ? THandOver::fHanded : THandOver::fNotWritten;
    };
    ySocket.write(yFrame);
    while (ySocket.bytesToWrite() > 0 && ySocket.bytesAvailable() < 1 && waited.elapsed() < gAnswerTimeout)
        if (!ySocket.waitForBytesWritten(left())) break;
    while (ySocket.bytesAvailable() < 1)
        if (waited.elapsed() >= gAnswerTimeout || !ySocket.waitForReadyRead(left())) return unanswered();
    char answer = 0;
    if (ySocket.read(&answer, 1) != 1) return THandOver::fDropped;
    return answer == kReceipt ? THandOver::fReceived : answer == kRefused ? THandOver::fRefused : THandOver::fDropped;
}

// The parameters in frames of at most kMaxFrame bytes, in order; a parameter too long for
// any frame goes alone (and is refused).
std::vector<QStringList> Frames(const QStringList& yParameters) {
    const qint64 empty = TOnlyOnceInstance::mCommandLineText({}).size() - 4;
    std::vector<QStringList> frames(1);
    qint64 size = empty;
    for (const QString& parameter : yParameters) {
        const qint64 more = 4 + parameter.toUtf8().size();
        if (!frames.back().isEmpty() && size + more > kMaxFrame) {
            frames.emplace_back();
            size = empty;
        }
        frames.back() << parameter;
        size += more;
    }
    return frames;
}

[[noreturn]] void RaiseGuardError(const QString& yName, int yCode) {
    throw Exception("Error creating shared memory %s (%d)", {yName, yCode});
}

// Ours, a directory, no link, nobody else may enter.
bool IsPrivateFolder(const QString& yFolder) {
    struct stat info {};
    if (lstat(QFile::encodeName(yFolder).constData(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 0777) == 0700;
}

QString SystemError(int yCode) { return QString::fromLocal8Bit(std::strerror(yCode)); }

// The folder (its links followed) belongs to another user: the warning for yFolder below
// it, naming where a link leads. Else the empty text.
QString OtherUsersFolder(const QString& yAbove, const QString& yFolder) {
    struct stat info {};
    if (stat(QFile::encodeName(yAbove).constData(), &info) != 0 || info.st_uid == geteuid()) return QString();
    const QString real = QFileInfo(yAbove).canonicalFilePath();
    const QString above = real.isEmpty() || real == QDir::cleanPath(yAbove)
                              ? Format(Text(texts::kGuardQuoted), {yAbove})
                              : Format(Text(texts::kGuardLinkTo), {yAbove, real});
    return Format(Text(texts::kGuardCacheNotOurs), {yFolder, above, yAbove});
}

// Makes yFolder the user's private folder: created 0700, or one of the user's own tightened
// to 0700. Why it cannot be, else the empty text.
QString MakePrivateFolder(const QString& yFolder) {
    const QByteArray path = QFile::encodeName(yFolder);
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return Format(Text(texts::kGuardFolderNotMade), {yFolder, SystemError(errno)});
    // Opened without following a link, so that what is checked is what is tightened.
    const int folder = open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0 && (errno == ELOOP || errno == ENOTDIR)) return Format(Text(texts::kGuardFolderNoFolder), {yFolder});
    if (folder < 0) return Format(Text(texts::kGuardFolderNotMade), {yFolder, SystemError(errno)});
    struct stat info {};
    QString problem;
    if (fstat(folder, &info) != 0)
        problem = Format(Text(texts::kGuardFolderNotMade), {yFolder, SystemError(errno)});
    else if (info.st_uid != geteuid())
        problem = Format(Text(texts::kGuardFolderNotOurs), {yFolder});
    else if ((info.st_mode & 07777) != 0700 && fchmod(folder, 0700) != 0)
        problem = Format(Text(texts::kGuardFolderNotMade), {yFolder, SystemError(errno)});
    close(folder);
    return problem;
}

// A name relative to this start's working folder means nothing to the first instance;
// options and empty parameters stay as they are.
QStringList AbsoluteNames(const QStringList& yParameters) {
    const QDir here = QDir::current();
    QStringList names;
    for (const QString& parameter : yParameters)
        names << (parameter.isEmpty() || parameter.startsWith(QLatin1Char('-')) || QDir::isAbsolutePath(parameter)
                      ? parameter
                      : here.absoluteFilePath(parameter));
    return names;
}

void AppendText(QByteArray& yOut, const QString& yText) {
    const QByteArray bytes = yText.toUtf8();
    const quint32 length = qToBigEndian(quint32(bytes.size()));
    yOut.append(reinterpret_cast<const char*>(&length), 4).append(bytes);
}

// Reads the frame's numbers and texts front to back; any fault stops it for good.
class TFrameReader {
public:
    explicit TFrameReader(const QByteArray& y) : FData(y) {}
    std::optional<quint32> mNumber() {
        if (FData.size() - FAt < 4) return std::nullopt;
        const quint32 value = qFromBigEndian<quint32>(FData.constData() + FAt);
        FAt += 4;
        return value;
    }
    std::optional<QString> mText() {
        const auto length = mNumber();
        if (!length || qint64(*length) > FData.size() - FAt) return std::nullopt;
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder(QByteArrayView(FData.constData() + FAt, *length));
        if (decoder.hasError()) return std::nullopt;
        FAt += *length;
        return text;
    }
    bool mAtEnd() const { return FAt == FData.size(); }

private:
    const QByteArray& FData;
    qsizetype FAt = 0;
};

// The first instance's queue: hand-overs wait here until the receiver may take them.
struct THandOverQueue {
    std::deque<TCopyDataStruct> fItems;
    THandOverReceiver* fReceiver = nullptr;
    bool fDelivering = false;
    bool fRecheckPending = false;
    QStringList fLost;
    QStringList fRefused;
    QStringList fPending;
    int fAttempts = 0;
    QString fSoleInstance;
};

THandOverQueue& Queue() {
    static THandOverQueue sQueue;
    return sQueue;
}

bool QueueIsHeld() {
    auto& queue = Queue();
    return !queue.fReceiver || queue.fReceiver->mHoldsHandOvers() ||
           (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && QGuiApplication::modalWindow());
}

void ScheduleRecheck() {
    auto& queue = Queue();
    if (queue.fRecheckPending || !QCoreApplication::instance()) return;
    queue.fRecheckPending = true;
    QTimer::singleShot(kQueueRecheck, QCoreApplication::instance(), [] {
        Queue().fRecheckPending = false;
        TOnlyOnceInstance::mRunQueue();
    });
}

// The connections whose frame has not come yet, oldest first. When kMaxWaiting wait, a
// new one drops the oldest: silent clients cannot use up the descriptors, and a later
// start that sends at once is served.
class TWaitingClients {
public:
    void mAdd(QLocalSocket* ySocket) {
        if (FItems.size() >= std::size_t(kMaxWaiting)) mDrop(FItems.front());
        FItems.push_back(ySocket);
        QObject::connect(ySocket, &QObject::destroyed, [ySocket] { Waiting().mForget(ySocket); });
    }
    void mForget(QLocalSocket* ySocket) { std::erase(FItems, ySocket); }
    void mDrop(QLocalSocket* ySocket) {
        mForget(ySocket);
        ySocket->abort();
        ySocket->deleteLater();
    }
    static TWaitingClients& Waiting() {
        static TWaitingClients sWaiting;
        return sWaiting;
    }

private:
    std::deque<QLocalSocket*> FItems;
};

// One client connection: reads its frame without blocking, checks it, queues it, answers.
void Serve(QLocalSocket* ySocket) {
    auto& waiting = TWaitingClients::Waiting();
    if (!PeerIsThisUser(ySocket->socketDescriptor())) return waiting.mDrop(ySocket);
    waiting.mAdd(ySocket);
    auto* timer = new QTimer(ySocket);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, ySocket, [ySocket, &waiting] { waiting.mDrop(ySocket); });
    QObject::connect(ySocket, &QLocalSocket::disconnected, ySocket, &QObject::deleteLater);
    timer->start(gReadTimeout);
    auto buffer = std::make_shared<QByteArray>();
    auto refused = std::make_shared<bool>(false);
    QObject::connect(ySocket, &QLocalSocket::readyRead, ySocket, [ySocket, buffer, refused, timer, &waiting] {
        // A refused frame is read to its end (or until the read timeout drops it), so that
        // the sender is not cut off before it has read the answer.
        if (*refused) return void(ySocket->readAll());
        buffer->append(ySocket->readAll());
        if (buffer->size() < 4) return;
        const qint64 length = qFromBigEndian<quint32>(buffer->constData());
        if (length > kMaxFrame) {
            *refused = true;
            buffer->clear();
            ySocket->write(&kRefused, 1);
            return;
        }
        if (buffer->size() > 4 + length) return waiting.mDrop(ySocket);
        if (buffer->size() < 4 + length) return;
        timer->stop();
        auto record = DecodeHandOver(buffer->mid(4));
        if (!record || record->fIdentifier != gProcessName) return waiting.mDrop(ySocket);
        waiting.mForget(ySocket);
        Queue().fItems.push_back(std::move(*record));
        ySocket->write(&kReceipt, 1);
        ySocket->disconnectFromServer();
        ScheduleRecheck();
    });
}

} // namespace

std::optional<TCopyDataStruct> DecodeHandOver(const QByteArray& yBody) {
    TFrameReader reader(yBody);
    TCopyDataStruct record;
    const auto identifier = reader.mText();
    const auto count = reader.mNumber();
    if (!identifier || !count || qint64(*count) > yBody.size() / 4) return std::nullopt;
    record.fIdentifier = *identifier;
    for (quint32 i = 0; i < *count; ++i) {
        auto parameter = reader.mText();
        if (!parameter) return std::nullopt;
        record.fParameters.append(*parameter);
    }
    if (!reader.mAtEnd()) return std::nullopt;
    return record;
}

bool PeerIsThisUser(qintptr ySocketDescriptor) {
#if defined(SO_PEERCRED)
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    if (getsockopt(int(ySocketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
    return credentials.uid == geteuid();
#else
    uid_t uid = 0;
    gid_t gid = 0;
    return getpeereid(int(ySocketDescriptor), &uid, &gid) == 0 && uid == geteuid();
#endif
}

QString HandOverFailedMessage(const QStringList& yParameters) {
    return QStringLiteral("Quillmar Outline is already running, but did not answer. "
                          "These files were not opened:\n") +
           ListedNames(yParameters);
}

QString HandOverMessage() {
    const auto& queue = Queue();
    QStringList parts;
    if (!queue.fLost.isEmpty()) parts << HandOverFailedMessage(queue.fLost);
    if (!queue.fRefused.isEmpty())
        parts << Format(Text(texts::kHandOverRefused), {Format(Text(texts::kFrameTooLong), {int(kMaxFrame >> 20)})}) +
                     ListedNames(queue.fRefused);
    if (!queue.fPending.isEmpty()) parts << Text(texts::kHandedUnanswered) + ListedNames(queue.fPending);
    return parts.join(QStringLiteral("\n\n"));
}

// ---- the lock and the socket ----

TSharedMem::TSharedMem(const QString& yFolder, const QString& yName)
    : FName(QDir(yFolder).filePath(yName)), FLock(std::make_unique<QLockFile>(FName + ".lock")) {
    FLock->setStaleLockTime(0); // only a dead holder's lock is stale
    FCreated = FLock->tryLock(0);
    if (!FCreated && FLock->error() != QLockFile::LockFailedError) RaiseGuardError(FName, errno);
}

TSharedMem::~TSharedMem() {
    if (FServer) FServer->close();
    FServer.reset();
    if (FCreated) FLock->unlock();
}

void TSharedMem::mListen() {
    FServer = std::make_unique<QLocalServer>();
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(FName);
    if (!FServer->listen(FName)) RaiseGuardError(FName, int(FServer->serverError()));
    QLocalServer* server = FServer.get();
    QObject::connect(server, &QLocalServer::newConnection, server, [server] {
        while (QLocalSocket* socket = server->nextPendingConnection()) Serve(socket);
    });
    // A failed accept (no descriptor left) makes the server close and remove its socket;
    // it listens again as soon as it can.
    auto* watch = new QTimer(server);
    QObject::connect(watch, &QTimer::timeout, server, [server, name = FName] {
        if (server->isListening()) return;
        QLocalServer::removeServer(name);
        server->listen(name);
    });
    watch->start(kRelistenInterval);
}

// ---- the guard ----

QString TOnlyOnceInstance::mPrivateFolder(QString* wProblem) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && IsPrivateFolder(runtime)) return runtime;
    // Without one, a folder in the user's own cache: a name in a shared folder could be
    // taken by anybody first.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString folder = QDir(cache).filePath(QStringLiteral("quillmar-runtime"));
    QString problem;
    if (cache.isEmpty() || !QDir().mkpath(cache))
        problem = Format(Text(texts::kGuardFolderNotMade), {folder, Text(texts::kGuardCacheNotMade)});
    else if (problem = OtherUsersFolder(cache, folder); problem.isEmpty())
        problem = MakePrivateFolder(folder);
    if (wProblem) *wProblem = problem;
    return problem.isEmpty() ? folder : QString();
}

QString TOnlyOnceInstance::mMappingName(const QString& yProcessName, bool yAllowMultiUserInstances) {
    // The folder is the user's own, so the bare name already keeps users apart.
    return yProcessName;
}

bool TOnlyOnceInstance::mIsAlreadyRunning(const QString& yProcessName, const QString& yMainformClass,
                                          bool yPassCommandline, bool yAllowMultiUserInstances) {
    gProcessName = yProcessName;
    Queue().fLost.clear();
    Queue().fRefused.clear();
    Queue().fPending.clear();
    Queue().fAttempts = 0;
    Queue().fSoleInstance.clear();
    QString problem;
    const QString folder = mPrivateFolder(&problem);
    if (folder.isEmpty()) {
        // No folder of the user's own to meet in: this start runs alone, and says so.
        Queue().fSoleInstance = problem + Text(texts::kGuardRunsAlone);
        return false;
    }
    gSharedMem = std::make_unique<TSharedMem>(folder, mMappingName(yProcessName, yAllowMultiUserInstances));
    if (gSharedMem->pCreated()) {
        mStoreThisThreadId();
        return false;
    }
    QStringList parameters;
    if (yPassCommandline && !yMainformClass.isEmpty())
        parameters = AbsoluteNames(QCoreApplication::arguments().mid(1));
    mPassTheCommandLine(parameters);
    gSharedMem.reset();
    return true;
}

void TOnlyOnceInstance::mStoreThisThreadId() { gSharedMem->mListen(); }

bool TOnlyOnceInstance::mFindFirstInstanceWindow(QLocalSocket& ySocket) {
    ySocket.connectToServer(gSharedMem->pName());
    return ySocket.waitForConnected(1000);
}

// Frame after frame; the attempts to find the first instance are counted over all of them.
// Once a frame goes unanswered the rest stay here: waiting again would keep this start
// beyond its time.
void TOnlyOnceInstance::mPassTheCommandLine(const QStringList& yParameters) {
    auto& queue = Queue();
    int attempts = 0;
    bool stopped = false;
    for (const QStringList& parameters : Frames(yParameters)) {
        if (stopped) {
            queue.fLost << parameters;
            continue;
        }
        const QByteArray frame = mCommandLineText(parameters);
        THandOver result = THandOver::fDropped;
        while (attempts <= gMaxRetries) {
            ++queue.fAttempts;
            QLocalSocket socket;
            if (mFindFirstInstanceWindow(socket)) result = HandOver(socket, frame);
            if (result != THandOver::fDropped) break;
            ++attempts;
            socket.abort();
            QThread::msleep(gRetryDelay);
        }
        switch (result) {
        case THandOver::fReceived: break;
        case THandOver::fRefused: queue.fRefused << parameters; break;
        case THandOver::fHanded: queue.fPending << parameters; stopped = true; break;
        case THandOver::fDropped:
        case THandOver::fNotWritten: queue.fLost << parameters; stopped = true; break;
        }
    }
}

QByteArray TOnlyOnceInstance::mCommandLineText(const QStringList& yParameters) {
    QByteArray body;
    AppendText(body, gProcessName);
    const quint32 count = qToBigEndian(quint32(yParameters.size()));
    body.append(reinterpret_cast<const char*>(&count), 4);
    for (const QString& parameter : yParameters) AppendText(body, parameter);
    const quint32 length = qToBigEndian(quint32(body.size()));
    return QByteArray(reinterpret_cast<const char*>(&length), 4) + body;
}

void TOnlyOnceInstance::mHandleCommandline(const TParameterEvent& yOnParameter) {
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) yOnParameter(arguments[i]);
}

void TOnlyOnceInstance::mHandleTheCommandline(const TCopyDataStruct& yData, const TParameterEvent& yOnParameter) {
    if (yData.fIdentifier != gProcessName) return;
    for (const QString& parameter : yData.fParameters) yOnParameter(parameter);
}

void TOnlyOnceInstance::mSetReceiver(THandOverReceiver* yReceiver) {
    Queue().fReceiver = yReceiver;
    if (yReceiver && !Queue().fItems.empty()) ScheduleRecheck();
}

void TOnlyOnceInstance::mRunQueue() {
    auto& queue = Queue();
    if (queue.fDelivering || queue.fItems.empty()) return;
    if (QueueIsHeld()) return ScheduleRecheck();
    queue.fDelivering = true;
    struct TReset {
        ~TReset() { Queue().fDelivering = false; }
    } reset;
    while (!queue.fItems.empty() && !QueueIsHeld()) {
        const TCopyDataStruct record = std::move(queue.fItems.front());
        queue.fItems.pop_front();
        queue.fReceiver->WMCopyData(record);
        queue.fReceiver->mBringToFront();
    }
    if (!queue.fItems.empty()) ScheduleRecheck();
}

QStringList TOnlyOnceInstance::mLostParameters() { return Queue().fLost + Queue().fRefused; }

const QStringList& TOnlyOnceInstance::mPendingParameters() { return Queue().fPending; }

const QString& TOnlyOnceInstance::mSoleInstanceMessage() { return Queue().fSoleInstance; }

int TOnlyOnceInstance::mAttempts() { return Queue().fAttempts; }

void TOnlyOnceInstance::mRelease() {
    gSharedMem.reset();
    gProcessName.clear();
    auto& queue = Queue();
    queue.fItems.clear();
    queue.fReceiver = nullptr;
}

} // namespace quill::shell
