#pragma once
// One instance per user. The first start takes a lock file in the user's private runtime
// folder and listens on a local socket beside it; a later start connects, hands over its
// command line in one frame (relative names made absolute against its own working
// folder), waits for the receipt and ends.
//
//   if (TOnlyOnceInstance::mIsAlreadyRunning(id, "TqKTreeForm", true, true)) return 0;
//   TOnlyOnceInstance::mSetReceiver(&mainWindow);   // hand-overs wait until it is set
//   ...
//   TOnlyOnceInstance::mRelease();                  // at the end: lock and socket go
//
// The frame: a 4-byte length of what follows (at most kMaxFrame), the identifier, the
// number of parameters and each parameter, every text UTF-8 after its 4-byte length;
// numbers big-endian. The first instance answers one byte once the frame is queued (1), or
// at once when the length is over the limit (2, refused). A longer list goes in several
// frames.
// Queued hand-overs reach the receiver in arrival order, never while a modal window is
// open or while the receiver holds them.

#include <QString>
#include <QStringList>
#include <optional>
#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace quill::shell {

// One received hand-over: the sender's identifier and its parameters.
struct TCopyDataStruct {
    QString fIdentifier;
    QStringList fParameters;
    // The number of parameters (the record's data word).
    int dwData() const { return int(fParameters.size()); }
};

// The receiver of single parameters.
using TParameterEvent = std::function<void(const QString& aParam)>;

// The first instance's side of a hand-over; the main window implements it.
class THandOverReceiver {
public:
    virtual ~THandOverReceiver() = default;
    // One hand-over, in arrival order; the usual body is
    // TOnlyOnceInstance::mHandleTheCommandline(yData, open-one-parameter).
    virtual void WMCopyData(const TCopyDataStruct& yData) {}
    // Brings the window forward: restored when minimised, raised, activated.
    virtual void mBringToFront() {}
    // True while hand-overs must wait (settings not applied yet, a save or close pass).
    virtual bool mHoldsHandOvers() const { return false; }
};

// The lock and the listening socket of the first instance.
class TSharedMem {
public:
    // Takes the lock "<yName>.lock" in yFolder; when it is ours, listens on yFolder/yName.
    // Raises "Error creating shared memory %s (%d)" when neither can be set up.
    TSharedMem(const QString& yFolder, const QString& yName);
    ~TSharedMem();
    // The socket's full path.
    const QString& pName() const { return FName; }
    // This process holds the lock: it is the first instance.
    bool pCreated() const { return FCreated; }
    // Listens on pName, a socket file left by a dead holder removed first.
    void mListen();

private:
    QString FName;
    bool FCreated = false;
    std::unique_ptr<QLockFile> FLock;
    std::unique_ptr<QLocalServer> FServer;
};

inline constexpr qint64 kMaxFrame = 1 << 20;
// Connections waiting for their frame at once; a new one beyond drops the oldest.
inline constexpr int kMaxWaiting = 64;

extern QString gProcessName;
extern std::unique_ptr<TSharedMem> gSharedMem;
extern int gMaxRetries;
extern int gRetryDelay;
// A client that has not sent its whole frame after this many milliseconds is dropped.
extern int gReadTimeout;
// A second start waits this many milliseconds for the answer to a frame it has sent.
extern int gAnswerTimeout;

class TOnlyOnceInstance {
public:
    // True when another instance runs; it has then been handed this start's parameters
    // (when yPassCommandline) and brought forward. False for the first instance.
    // yAllowMultiUserInstances: one instance per user (the only kind there is).
    static bool mIsAlreadyRunning(const QString& yProcessName, const QString& yMainformClass,
                                  bool yPassCommandline, bool yAllowMultiUserInstances);
    // Calls yOnParameter with each parameter of this process, first to last.
    static void mHandleCommandline(const TParameterEvent& yOnParameter);
    // One call with the whole parameter when there is one, else one call per parameter;
    // nothing when the identifier is not exactly ours.
    static void mHandleTheCommandline(const TCopyDataStruct& yData, const TParameterEvent& yOnParameter);

    // The receiver of queued hand-overs; nil holds them.
    static void mSetReceiver(THandOverReceiver* yReceiver);
    // Delivers what waits, unless a modal window is open or the receiver holds them.
    static void mRunQueue();
    // The parameters the last mIsAlreadyRunning could not hand over (refused ones too).
    static QStringList mLostParameters();
    // The parameters it handed over without an answer: they open when the first instance
    // answers again.
    static const QStringList& mPendingParameters();
    // How often the last hand-over sought the first instance.
    static int mAttempts();
    // The end of the process: the lock and socket are released, gProcessName cleared.
    static void mRelease();

    // The folder of the lock and socket: the runtime folder when it is private, else
    // "quillmar-runtime" in the user's cache folder: made, or one of the user's own
    // tightened to 0700, and no link. Empty when there is none to be had, and then
    // wProblem says why and what to do.
    static QString mPrivateFolder(QString* wProblem = nullptr);
    // Not empty when the last mIsAlreadyRunning found no private folder: this start runs
    // as the sole instance, without hand-overs, and the text says why, what to do, and so.
    static const QString& mSoleInstanceMessage();
    static QString mMappingName(const QString& yProcessName, bool yAllowMultiUserInstances);
    // The frame of a hand-over.
    static QByteArray mCommandLineText(const QStringList& yParameters);

private:
    static void mStoreThisThreadId();
    static void mPassTheCommandLine(const QStringList& yParameters);
    // Connects to the first instance; nil when none answers.
    static bool mFindFirstInstanceWindow(QLocalSocket& ySocket);
};

// The decoded frame body (after the length); nothing for a malformed one.
std::optional<TCopyDataStruct> DecodeHandOver(const QByteArray& yBody);
// True when the socket's peer runs as this user.
bool PeerIsThisUser(qintptr ySocketDescriptor);
// The message of a second start whose files could not be handed over.
QString HandOverFailedMessage(const QStringList& yParameters);
// What the last hand-over could not finish, for the user: the files that were lost, refused
// (and why) or handed over unanswered; empty when the first instance took them all.
QString HandOverMessage();

} // namespace quill::shell
