#pragma once
// The file operations behind the writing of document files. Tests put a version in
// place that fails where they want it to.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace quill {

class TDocumentFiles {
public:
    virtual ~TDocumentFiles() = default;

    virtual bool Exists(const QString& yFileName) const;
    // Nothing stands under the name, or a link under it leads nowhere.
    virtual bool IsMissing(const QString& yFileName) const;
    // The whole content of a regular file of at most yMaxSize bytes, read without waiting:
    // a named pipe, device, socket or folder is refused unopened. The empty text on
    // success, else the error text.
    virtual QString ReadFile(const QString& yFileName, QByteArray& wContent, qsizetype yMaxSize) const;
    // The file exists and has none of the write permission bits: the read-only attribute.
    virtual bool IsReadOnly(const QString& yFileName) const;
    // Creates or truncates the file and writes yData; with ySync the data is on the disk
    // when it returns. With yFresh (a temporary name others may reach) whatever stands
    // under the name goes first and the file is created exclusively. Never through a
    // link, and only into a regular file, opened without waiting. The empty text on
    // success, else the error text.
    virtual QString WriteFile(const QString& yFileName, QByteArrayView yData, bool ySync,
                              bool yFresh);
    // Hands out the bytes to write, piece by piece; an empty piece ends them. Each piece
    // stays as it is until the write has ended.
    using TBytePieces = std::function<QByteArrayView()>;
    // WriteFile of the pieces joined. The system's files write the pieces as they come,
    // many in one call, so a large file needs no copy of its own in memory; others join
    // them and call WriteFile.
    virtual QString WriteFilePieces(const QString& yFileName, const TBytePieces& yNext, bool ySync,
                                    bool yFresh);
    // Replaces yTo by yFrom in one step; the new file takes over the permission bits of
    // yTo when that is a regular file.
    virtual bool Rename(const QString& yFrom, const QString& yTo);
    virtual bool Remove(const QString& yFileName);
    // Puts the folder's entries on the disk: the empty text on success, else the error
    // text. A file system that cannot sync folders counts as success.
    virtual QString SyncFolder(const QString& yFolder);
};

// Where a save of yFileName goes: the end of the chain of links when the name is a symbolic
// link to a regular file or to a name where nothing stands (a file to be made there, which
// fails when its folder is missing), else the name itself (a link to anything else is
// replaced, never written through).
QString mLinkTarget(const QString& yFileName);
// Why no document can be read under the name, known before anything is opened: nothing
// stands there, or what stands there (links followed) is no regular file. Else the empty
// text. The reading of document files gives the same reasons.
QString mReadError(const QString& yFileName);
// True when the name itself (not followed) is a symbolic link.
bool mIsLink(const QString& yFileName);
// The error text when what stands under the name, not followed, is a named pipe, a device
// or a socket, which no save replaces; else the empty text.
QString mSpecialFileError(const QString& yFileName);

// The warning of a save whose view-state file ySecondary could not be written (yError): the
// yKind ("outline", "report") in yPrimary was saved or, without changes, not written; and
// what to do when what stands at ySecondary is no regular file.
QString mViewStateNotSavedText(const QString& yKind, const QString& yPrimary, bool yPrimaryWritten,
                               const QString& ySecondary, const QString& yError);

// The file operations in use: the real ones unless a scope has put others in place.
TDocumentFiles& DocumentFiles();

class TDocumentFilesScope {
public:
    explicit TDocumentFilesScope(TDocumentFiles& yFiles);
    ~TDocumentFilesScope();
    TDocumentFilesScope(const TDocumentFilesScope&) = delete;
    TDocumentFilesScope& operator=(const TDocumentFilesScope&) = delete;

private:
    TDocumentFiles* FPrevious;
};

} // namespace quill
