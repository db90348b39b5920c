/*
 * Reads, writes, renames and syncs document files through POSIX calls. Reading, writing and folder
 * syncing return an empty string on success and an error text otherwise. Both ways of writing to
 * the system's files go through WriteWith, which opens the file, lets a callback fill it, then
 * syncs if asked and closes. Reading and writing refuse what is not a regular file, looking at the
 * name first and again at the open handle. DocumentFiles() hands out the real files unless a
 * TDocumentFilesScope has put another object in their place.
 */
#include "framework/persistence/document_files.h"

#include "framework/objects/framework_texts.h"
#include "platform/core/format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <limits.h>
#include <sys/uio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quill {

namespace {

// Null means that the real files are in use. The pointer does not own its object.
TDocumentFiles* gDocumentFilesInUse = nullptr;

QByteArray Path(const QString& yFileName) { return QFile::encodeName(yFileName); }

// The error number comes in as an argument, so it is read before the conversions here can change
// errno.
QString ErrorText(const char* yFormat, const QString& yFileName, int yErrno) {
    return Format(QString::fromUtf8(yFormat),
                  {yFileName, QString::fromLocal8Bit(std::strerror(yErrno))});
}

// Writes every byte of the pieces in vBatch, going on after a call that wrote only part.
bool WriteBatch(int yHandle, std::vector<iovec>& vBatch) {
    // Pieces before first are completely written. The batch is changed along the way and cannot be
    // used again afterwards.
    for (size_t first = 0; first < vBatch.size();) {
        const ssize_t n = ::writev(yHandle, vBatch.data() + first, int(vBatch.size() - first));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A call that writes nothing sets no errno, yet WriteWith takes the reason for a
            // failure from there.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        // With pieces of 100 and 50 bytes and 120 written, the first piece is passed, and the
        // second moves on by 20 bytes with 30 left.
        size_t written = size_t(n);
        while (first < vBatch.size() && written >= vBatch[first].iov_len) written -= vBatch[first++].iov_len;
        if (written > 0) {
            vBatch[first].iov_base = static_cast<char*>(vBatch[first].iov_base) + written;
            vBatch[first].iov_len -= written;
        }
    }
    return true;
}

bool WriteAll(int yHandle, QByteArrayView yData) {
    std::vector<iovec> one{{const_cast<char*>(yData.data()), size_t(yData.size())}};
    // Empty data must not reach WriteBatch, which would take the zero bytes written for a full
    // disk.
    return yData.isEmpty() || WriteBatch(yHandle, one);
}

// Writes the pieces yNext hands out, up to IOV_MAX of them in one call.
bool WriteAllPieces(int yHandle, const std::function<QByteArrayView()>& yNext) {
    std::vector<iovec> batch;
    batch.reserve(IOV_MAX);
    // An empty piece marks the end, so yNext must not return one earlier.
    for (QByteArrayView piece = yNext(); !piece.isEmpty();) {
        batch.clear();
        // Only addresses are collected, so the pieces must stay valid until the batch is written.
        // When the batch is full, the piece just fetched stays in the variable and opens the next
        // batch.
        for (; !piece.isEmpty() && batch.size() < size_t(IOV_MAX); piece = yNext())
            batch.push_back({const_cast<char*>(piece.data()), size_t(piece.size())});
        if (!WriteBatch(yHandle, batch)) return false;
    }
    return true;
}

// The kind of what is not a regular file, for the error text.
QString KindOf(mode_t yMode) {
    // A link can show up here only with a mode from lstat, since stat and fstat report what the
    // link leads to.
    const char* kind = S_ISLNK(yMode)    ? texts::kLinkKind
                       : S_ISDIR(yMode)  ? texts::kFolderKind
                       : S_ISFIFO(yMode) ? texts::kNamedPipeKind
                       : S_ISCHR(yMode) || S_ISBLK(yMode) ? texts::kDeviceKind
                       : S_ISSOCK(yMode) ? texts::kSocketKind
                                         : texts::kSpecialFileKind;
    return QString::fromUtf8(kind);
}

QString NotARegularFile(const QString& yFileName, mode_t yMode) {
    return Format(QString::fromUtf8(texts::kNotARegularFile), {yFileName, KindOf(yMode)});
}

// Owns one descriptor and closes it on every way out. The destructor drops the result of close, so
// a caller that needs it takes the descriptor out with release().
class THandle {
public:
    explicit THandle(int yHandle) : FHandle(yHandle) {}
    ~THandle() {
        if (FHandle >= 0) ::close(FHandle);
    }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    int get() const { return FHandle; }
    int release() { return std::exchange(FHandle, -1); }

private:
    int FHandle;
};

} // namespace

bool TDocumentFiles::IsMissing(const QString& yFileName) const {
    struct stat st;
    // Other failures, such as a folder that may not be searched, do not count as missing. A link
    // that leads nowhere does, because stat follows it.
    return ::stat(Path(yFileName).constData(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// An empty result means that the name leads to a regular file; whether it may be read shows only
// when it is opened.
QString mReadError(const QString& yFileName) {
    struct stat st;
    if (::stat(Path(yFileName).constData(), &st) != 0) return ErrorText(texts::kCannotOpenFile, yFileName, errno);
    return S_ISREG(st.st_mode) ? QString() : NotARegularFile(yFileName, st.st_mode);
}

QString TDocumentFiles::ReadFile(const QString& yFileName, QByteArray& wContent, qsizetype yMaxSize) const {
    // Looking before opening keeps a device or pipe from being opened at all in the usual case.
    if (QString error = mReadError(yFileName); !error.isEmpty()) return error;
    const QByteArray path = Path(yFileName);
    struct stat st;
    // Without waiting, and checked again once open: the name may have changed hands.
    const THandle handle(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (handle.get() < 0) return ErrorText(texts::kCannotOpenFile, yFileName, errno);
    if (::fstat(handle.get(), &st) != 0) return ErrorText(texts::kCannotReadFile, yFileName, errno);
    if (!S_ISREG(st.st_mode)) return NotARegularFile(yFileName, st.st_mode);
    // The limit is shown in units of 1048576 bytes, so 52428800 appears as 50.
    if (st.st_size > yMaxSize)
        return Format(QString::fromUtf8(texts::kFileTooLarge), {yFileName, yMaxSize >> 20});
    // The size is fixed here: bytes added to the file later are not read, and if it shrinks, the
    // truncate below cuts the array to what arrived.
    wContent.resize(qsizetype(st.st_size));
    qsizetype done = 0;
    while (done < wContent.size()) {
        const ssize_t n = ::read(handle.get(), wContent.data() + done, size_t(wContent.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ErrorText(texts::kCannotReadFile, yFileName, errno);
        if (n == 0) break; // the file became shorter
        done += n;
    }
    wContent.truncate(done);
    return QString();
}

bool TDocumentFiles::Exists(const QString& yFileName) const {
    struct stat st;
    return ::stat(Path(yFileName).constData(), &st) == 0;
}

bool TDocumentFiles::IsReadOnly(const QString& yFileName) const {
    struct stat st;
    // Looks at the permission bits alone: one write bit, whoever it is for, makes the answer
    // false, even if this process may not write. A file that cannot be examined also gives false.
    return ::stat(Path(yFileName).constData(), &st) == 0 &&
           (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

namespace {

// Opens the file as WriteFile describes, lets yWrite fill it, syncs and closes it.
template <class TWrite>
QString WriteWith(const QString& yFileName, bool ySync, bool yFresh, TWrite yWrite) {
    const QByteArray path = Path(yFileName);
    // O_TRUNC is left out on purpose of order: the file is emptied only after fstat has shown it
    // to be regular. O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK keeps it from
    // waiting for a pipe's reader.
    int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (yFresh) {
        ::unlink(path.constData()); // removes a link itself, never what it points at
        // The result of unlink needs no test: if something still stands at the name, or appears
        // there in between, O_EXCL makes the open fail.
        flags |= O_EXCL;
    } else if (struct stat st; ::lstat(path.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        return NotARegularFile(yFileName, st.st_mode);
    }
    THandle handle(::open(path.constData(), flags, 0666));
    if (handle.get() < 0) return ErrorText(texts::kCannotCreateFile, yFileName, errno);
    struct stat st;
    if (::fstat(handle.get(), &st) != 0) return ErrorText(texts::kCannotWriteFile, yFileName, errno);
    if (!S_ISREG(st.st_mode)) return NotARegularFile(yFileName, st.st_mode);
    int error = 0;
    // The steps run in this order and stop at the first failure, so errno still belongs to that
    // step when it is read. A fresh file is empty already and skips the truncation.
    if ((!yFresh && ::ftruncate(handle.get(), 0) != 0) || !yWrite(handle.get()) ||
        (ySync && ::fsync(handle.get()) != 0))
        error = errno;
    // Closing can report a write error that was held back, so its result counts, but an earlier
    // error takes precedence. The handle is released first so that the destructor does not close
    // it again.
    if (::close(handle.release()) != 0 && !error) error = errno;
    return error ? ErrorText(texts::kCannotWriteFile, yFileName, error) : QString();
}

// The files of the system: pieces go to the file as they come.
class TSystemFiles : public TDocumentFiles {
public:
    QString WriteFilePieces(const QString& yFileName, const TBytePieces& yNext, bool ySync, bool yFresh) override {
        return WriteWith(yFileName, ySync, yFresh, [&yNext](int yHandle) { return WriteAllPieces(yHandle, yNext); });
    }
};

} // namespace

QString TDocumentFiles::WriteFile(const QString& yFileName, QByteArrayView yData, bool ySync,
                                 bool yFresh) {
    return WriteWith(yFileName, ySync, yFresh, [yData](int yHandle) { return WriteAll(yHandle, yData); });
}

QString TDocumentFiles::WriteFilePieces(const QString& yFileName, const TBytePieces& yNext, bool ySync,
                                        bool yFresh) {
    // The general form joins the pieces in memory and makes one WriteFile call; TSystemFiles
    // replaces it to avoid holding the whole content.
    QByteArray data;
    for (QByteArrayView piece = yNext(); !piece.isEmpty(); piece = yNext()) data += piece;
    return WriteFile(yFileName, data, ySync, yFresh);
}

bool TDocumentFiles::Rename(const QString& yFrom, const QString& yTo) {
    struct stat st;
    // The replaced file's permission bits go to the new one, so a 0640 document stays 0640. This
    // has to come before the rename, after which the old mode can no longer be read. A failed
    // chmod does not stop the rename.
    if (::stat(Path(yTo).constData(), &st) == 0 && S_ISREG(st.st_mode))
        ::chmod(Path(yFrom).constData(), st.st_mode & 07777);
    return ::rename(Path(yFrom).constData(), Path(yTo).constData()) == 0;
}

bool TDocumentFiles::Remove(const QString& yFileName) {
    return ::unlink(Path(yFileName).constData()) == 0;
}

QString TDocumentFiles::SyncFolder(const QString& yFolder) {
    const int handle = ::open(Path(yFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return ErrorText(texts::kCannotSyncFolder, yFolder, errno);
    // Some file systems cannot sync a folder and answer EINVAL or ENOTSUP; that counts as success.
    int error = ::fsync(handle) == 0 || errno == EINVAL || errno == ENOTSUP ? 0 : errno;
    if (::close(handle) != 0 && !error) error = errno;
    return error ? ErrorText(texts::kCannotSyncFolder, yFolder, error) : QString();
}

// Follows a chain of links to the regular file at its end, or to the name where that file would be
// created. In the remaining cases the name comes back as it was given.
QString mLinkTarget(const QString& yFileName) {
    if (!mIsLink(yFileName)) return yFileName;
    QString at = yFileName;
    for (int hop = 0; hop < 40; ++hop) { // the system's own bound on a chain of links
        struct stat st;
        if (::lstat(Path(at).constData(), &st) != 0)
            return errno == ENOENT || errno == ENOTDIR ? at : yFileName; // the file a link leads to, to be made
        if (!S_ISLNK(st.st_mode)) return S_ISREG(st.st_mode) ? at : yFileName;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(Path(at).constData(), target, sizeof target);
        // readlink adds no terminator and cuts a long target without an error, so a completely
        // filled buffer is treated as a failure.
        if (length <= 0 || size_t(length) >= sizeof target) return yFileName;
        const QString next = QFile::decodeName(QByteArray(target, length));
        // A relative target counts from the folder of the link that holds it: "../b.txt" in
        // /docs/a.txt gives /docs/../b.txt.
        at = QDir::isAbsolutePath(next) ? next : QFileInfo(at).absoluteDir().filePath(next);
    }
    return yFileName; // a loop
}

bool mIsLink(const QString& yFileName) {
    struct stat st;
    return ::lstat(Path(yFileName).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

QString mSpecialFileError(const QString& yFileName) {
    struct stat st;
    // Links and folders give no error here, nor does a name that cannot be examined; the caller
    // then falls back on its own reason.
    if (::lstat(Path(yFileName).constData(), &st) != 0 || S_ISREG(st.st_mode) || S_ISLNK(st.st_mode) ||
        S_ISDIR(st.st_mode))
        return QString();
    return NotARegularFile(yFileName, st.st_mode);
}

QString mViewStateNotSavedText(const QString& yKind, const QString& yPrimary, bool yPrimaryWritten,
                               const QString& ySecondary, const QString& yError) {
    const QString what = Format(Text(yPrimaryWritten ? texts::kDataSavedViewStateNot : texts::kNothingSavedViewStateNot),
                                {yKind, yPrimary});
    // If the view-state file is a pipe, device or the like, that explains the failure better than
    // yError, which is then left out.
    const QString special = mSpecialFileError(ySecondary);
    if (!special.isEmpty()) return what + Format(Text(texts::kViewStateNotARegularFile), {special});
    return what + Format(Text(texts::kViewStateFileReason), {ySecondary, yError});
}

TDocumentFiles& DocumentFiles() {
    static TSystemFiles sRealFiles;
    return gDocumentFilesInUse ? *gDocumentFilesInUse : sRealFiles;
}

// Scopes may be nested: each remembers the object it displaced and puts it back, so they must end
// in reverse order. yFiles is not owned and must outlive the scope.
TDocumentFilesScope::TDocumentFilesScope(TDocumentFiles& yFiles)
    : FPrevious(gDocumentFilesInUse) {
    gDocumentFilesInUse = &yFiles;
}

TDocumentFilesScope::~TDocumentFilesScope() { gDocumentFilesInUse = FPrevious; }

} // namespace quill
