#include "reports/export_files.h"

#include "platform/core/exceptions.h"
#include "reports/report_texts.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/xattr.h>

namespace quill {

namespace {

constexpr char kMarkAttribute[] = "user.quillmar.export";

// "<size> <modification time in nanoseconds>", empty when the file cannot be read.
QByteArray CurrentMark(const QString& yFileName) {
    struct stat info {};
    if (::stat(QFile::encodeName(yFileName).constData(), &info) != 0) return {};
    return QByteArray::number(qlonglong(info.st_size)) + ' ' +
           QByteArray::number(qlonglong(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec);
}

QByteArray StoredMark(const QString& yFileName) {
    char value[64];
    const ssize_t size = ::getxattr(QFile::encodeName(yFileName).constData(), kMarkAttribute, value, sizeof value);
    return size > 0 ? QByteArray(value, qsizetype(size)) : QByteArray();
}

// The lock file office programs keep beside a document they have open.
bool IsLocked(const QString& yFileName) {
    const QFileInfo info(yFileName);
    return QFileInfo::exists(info.absolutePath() + "/.~lock." + info.fileName() + '#');
}

} // namespace

QString mExportFileName(const QString& yFolder, int yNumber) {
    return yFolder + '/' + QString::fromLatin1(texts::kExportFileName).arg(yNumber);
}

bool mExportFileIsReusable(const QString& yFileName) {
    if (!QFileInfo::exists(yFileName) && !QFileInfo(yFileName).isSymLink()) return true;
    if (!QFileInfo(yFileName).isFile() || IsLocked(yFileName)) return false;
    const QByteArray stored = StoredMark(yFileName);
    return !stored.isEmpty() && stored == CurrentMark(yFileName);
}

void mMarkExportFile(const QString& yFileName) {
    const QByteArray mark = CurrentMark(yFileName);
    if (!mark.isEmpty())
        ::setxattr(QFile::encodeName(yFileName).constData(), kMarkAttribute, mark.constData(), size_t(mark.size()), 0);
}

int mWriteExportFile(const QString& yFolder, const QByteArray& yRtf, QString* wFileName) {
    for (int n = 1; n <= kMaxExportFiles; ++n) {
        const QString name = mExportFileName(yFolder, n);
        if (!mExportFileIsReusable(name)) continue;
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) continue;
        if (file.write(yRtf) != yRtf.size() || !file.flush())
            throw Exception(QStringLiteral("%1: %2").arg(name, file.errorString()));
        file.close();
        mMarkExportFile(name);
        if (wFileName) *wFileName = name;
        return n;
    }
    return 0;
}

} // namespace quill
