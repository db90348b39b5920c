/*
 * Decides whether two file names lead to the same file, by device and inode when both can be read
 * and otherwise by comparing canonical paths.
 */
#include "mainwindow/path_identity.h"

#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>

namespace quill {

QString mFileIdentity(const QString& yFileName) {
    if (yFileName.isEmpty()) return {};
    const QFileInfo info(yFileName);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty()) return canonical;
    // canonicalFilePath is empty for a missing file, so only the folder's links are resolved: if
    // /a links to /b, /a/new becomes /b/new.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return QDir::cleanPath((folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName());
}

bool mIsSameFile(const QString& yFileA, const QString& yFileB) {
    // Two empty names would otherwise have equal identities and match.
    if (yFileA.isEmpty() || yFileB.isEmpty()) return false;
    struct stat a {}, b {};
    if (::stat(QFile::encodeName(yFileA).constData(), &a) == 0 &&
        ::stat(QFile::encodeName(yFileB).constData(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    return mFileIdentity(yFileA) == mFileIdentity(yFileB);
}

} // namespace quill
