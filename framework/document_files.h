#pragma once
// The file operations behind the writing of document files. Tests put a version in
// place that fails where they want it to.

#include <QByteArrayView>
#include <QString>

namespace quill {

class TDocumentFiles {
public:
    virtual ~TDocumentFiles() = default;

    virtual bool Exists(const QString& yFileName) const;
    // The file exists and has none of the write permission bits: the read-only attribute.
    virtual bool IsReadOnly(const QString& yFileName) const;
    // Creates or truncates the file and writes yData; with ySync the data is on the disk
    // when it returns. With yFresh (a temporary name others may reach) whatever stands
    // under the name goes first and the file is created exclusively, never through a
    // link. The empty text on success, else the error text.
    virtual QString WriteFile(const QString& yFileName, QByteArrayView yData, bool ySync,
                              bool yFresh);
    // Replaces yTo by yFrom in one step; the new file takes over yTo's permission bits.
    virtual bool Rename(const QString& yFrom, const QString& yTo);
    virtual bool Remove(const QString& yFileName);
    virtual void SyncFolder(const QString& yFolder);
};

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
