/*
 * Carries out the disk operations of document saving with POSIX calls and turns their failures
 * into return values. Callers reach them through DocumentFiles(), which hands out one static
 * object unless a TDocumentFilesScope has put another into gDocumentFilesInUse. WriteFile reports
 * a failure as text with the system's reason, Rename and Remove give only success or failure, and
 * SyncFolder reports nothing.
 */
#include "framework/document_files.h"

#include "framework/framework_texts.h"
#include "platform/core/format.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quill {

namespace {

TDocumentFiles* gDocumentFilesInUse = nullptr;

QByteArray Path(const QString& yFileName) { return QFile::encodeName(yFileName); }

QString ErrorText(const char* yFormat, const QString& yFileName, int yErrno) {
    return Format(QString::fromUtf8(yFormat),
                  {yFileName, QString::fromLocal8Bit(std::strerror(yErrno))});
}

bool WriteAll(int yHandle, QByteArrayView yData) {
    qsizetype done = 0;
    while (done < yData.size()) {
        // A write may take fewer bytes than asked: of 10 bytes with 4 taken, the next call starts
        // at offset 4 and asks for 6.
        const ssize_t n = ::write(yHandle, yData.data() + done, size_t(yData.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes nothing sets no error number, so one is supplied for the caller's
            // error text.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace

bool TDocumentFiles::Exists(const QString& yFileName) const {
    struct stat st;
    return ::stat(Path(yFileName).constData(), &st) == 0;
}

bool TDocumentFiles::IsReadOnly(const QString& yFileName) const {
    struct stat st;
    return ::stat(Path(yFileName).constData(), &st) == 0 &&
           (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

QString TDocumentFiles::WriteFile(const QString& yFileName, QByteArrayView yData, bool ySync,
                                 bool yFresh) {
    const QByteArray path = Path(yFileName);
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
    if (yFresh) {
        ::unlink(path.constData()); // removes a link itself, never what it points at
        flags |= O_EXCL | O_NOFOLLOW;
    } else {
        flags |= O_TRUNC;
    }
    const int handle = ::open(path.constData(), flags, 0666);
    if (handle < 0) return ErrorText(texts::kCannotCreateFile, yFileName, errno);
    int error = 0;
    if (!WriteAll(handle, yData) || (ySync && ::fsync(handle) != 0)) error = errno;
    // Closing can report a late write error; an earlier error is kept, being the cause.
    if (::close(handle) != 0 && !error) error = errno;
    return error ? ErrorText(texts::kCannotWriteFile, yFileName, error) : QString();
}

bool TDocumentFiles::Rename(const QString& yFrom, const QString& yTo) {
    struct stat st;
    // The permission bits go onto yFrom before the rename, so the new file never stands under yTo
    // with others.
    if (::stat(Path(yTo).constData(), &st) == 0)
        ::chmod(Path(yFrom).constData(), st.st_mode & 07777);
    return ::rename(Path(yFrom).constData(), Path(yTo).constData()) == 0;
}

bool TDocumentFiles::Remove(const QString& yFileName) {
    return ::unlink(Path(yFileName).constData()) == 0;
}

void TDocumentFiles::SyncFolder(const QString& yFolder) {
    const int handle = ::open(Path(yFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return;
    ::fsync(handle);
    ::close(handle);
}

TDocumentFiles& DocumentFiles() {
    static TDocumentFiles sRealFiles;
    return gDocumentFilesInUse ? *gDocumentFilesInUse : sRealFiles;
}

TDocumentFilesScope::TDocumentFilesScope(TDocumentFiles& yFiles)
    : FPrevious(gDocumentFilesInUse) {
    // Scopes nest: each remembers the one before it, so they must end in reverse order.
    gDocumentFilesInUse = &yFiles;
}

TDocumentFilesScope::~TDocumentFilesScope() { gDocumentFilesInUse = FPrevious; }

} // namespace quill
