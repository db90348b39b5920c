/*
 * Writes an export to the first numbered file in a folder that may be overwritten: a name not yet
 * taken, or a file still matching the mark stored after its last export. The mark holds size and
 * modification time, so a file changed since then normally stops matching and the search moves to
 * the next number. It is kept in an extended attribute or, where that cannot be set, in a record
 * file beside the exports.
 */
#include "reports/export_files.h"

#include "platform/core/exceptions.h"
#include "reports/report_texts.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <map>

#include <sys/stat.h>
#include <sys/xattr.h>

namespace quill {

namespace {

// Linux lets ordinary processes keep attributes of their own under the "user." prefix.
constexpr char kMarkAttribute[] = "user.quillmar.export";
bool gUserAttributesMissing = false;

// "<size> <modification time in nanoseconds>", empty when the file cannot be read. For the
// record the time is in the two seconds that FAT keeps, so it reads the same after the
// stick was unplugged.
QByteArray CurrentMark(const QString& yFileName, bool yForRecord = false) {
    struct stat info {};
    if (::stat(QFile::encodeName(yFileName).constData(), &info) != 0) return {};
    // The integer division drops an odd second: 1001 / 2 * 2 gives 1000. The two forms are not
    // interchangeable, so a stored mark must be compared with the form it was written in.
    const qlonglong time = yForRecord ? qlonglong(info.st_mtim.tv_sec) / 2 * 2
                                      : qlonglong(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return QByteArray::number(qlonglong(info.st_size)) + ' ' + QByteArray::number(time);
}

QByteArray AttributeMark(const QString& yFileName) {
    if (gUserAttributesMissing) return {};
    // Two 64-bit numbers and a blank take at most 41 characters. A longer value makes getxattr
    // fail, which reads as no mark.
    char value[64];
    const ssize_t size = ::getxattr(QFile::encodeName(yFileName).constData(), kMarkAttribute, value, sizeof value);
    return size > 0 ? QByteArray(value, qsizetype(size)) : QByteArray();
}

bool SetAttributeMark(const QString& yFileName, const QByteArray& yMark) {
    if (gUserAttributesMissing) {
        errno = ENOTSUP;
        return false;
    }
    return ::setxattr(QFile::encodeName(yFileName).constData(), kMarkAttribute, yMark.constData(),
                      size_t(yMark.size()), 0) == 0;
}

// The marks of a folder whose file system keeps no user attributes: one line per export
// file, "<file name>\t<mark>", in a hidden file beside them.
QString RecordOf(const QString& yFileName) {
    return QFileInfo(yFileName).absolutePath() + '/' + QLatin1String(texts::kExportMarksFileName);
}

std::map<QString, QByteArray> ReadRecord(const QString& yRecord) {
    std::map<QString, QByteArray> marks;
    QFile file(yRecord);
    if (!file.open(QIODevice::ReadOnly)) return marks;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Skips the empty piece after the final line feed and lines without a name.
        const qsizetype tab = line.indexOf('\t');
        if (tab > 0) marks[QString::fromUtf8(line.left(tab))] = line.mid(tab + 1);
    }
    return marks;
}

QByteArray RecordMark(const QString& yFileName) {
    const auto marks = ReadRecord(RecordOf(yFileName));
    const auto found = marks.find(QFileInfo(yFileName).fileName());
    return found == marks.end() ? QByteArray() : found->second;
}

// Records the mark, and drops those of files that are gone.
void SetRecordMark(const QString& yFileName, const QByteArray& yMark) {
    const QString record = RecordOf(yFileName);
    std::map<QString, QByteArray> marks = ReadRecord(record);
    marks[QFileInfo(yFileName).fileName()] = yMark;
    QByteArray text;
    const QString folder = QFileInfo(yFileName).absolutePath() + '/';
    for (const auto& [name, mark] : marks)
        if (QFileInfo::exists(folder + name)) text += name.toUtf8() + '\t' + mark + '\n';
    // The old record is replaced only on commit, so a failed write leaves it as it was.
    QSaveFile file(record);
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size()) file.commit();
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
    // exists() follows links and is false for a dangling one; without the second test, writing
    // would create the link's target.
    if (!QFileInfo::exists(yFileName) && !QFileInfo(yFileName).isSymLink()) return true;
    if (!QFileInfo(yFileName).isFile() || IsLocked(yFileName)) return false;
    const QByteArray stored = AttributeMark(yFileName);
    // An attribute mark decides alone; the record is asked only when there is none.
    if (!stored.isEmpty()) return stored == CurrentMark(yFileName);
    const QByteArray recorded = RecordMark(yFileName);
    // An unreadable file gives an empty mark, which must not match a missing record.
    return !recorded.isEmpty() && recorded == CurrentMark(yFileName, true);
}

void mMarkExportFile(const QString& yFileName) {
    const QByteArray mark = CurrentMark(yFileName);
    if (!mark.isEmpty() && !SetAttributeMark(yFileName, mark)) SetRecordMark(yFileName, CurrentMark(yFileName, true));
}

int mWriteExportFile(const QString& yFolder, const QByteArray& yRtf, QString* wFileName) {
    for (int n = 1; n <= kMaxExportFiles; ++n) {
        const QString name = mExportFileName(yFolder, n);
        if (!mExportFileIsReusable(name)) continue;
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) continue;
        // Opening has already emptied the file, so a failure here throws instead of trying the
        // next number. Flushing brings out buffered write errors before the file is marked.
        if (file.write(yRtf) != yRtf.size() || !file.flush())
            throw Exception(QStringLiteral("%1: %2").arg(name, file.errorString()));
        // Closed before marking, so that the mark describes the finished file.
        file.close();
        mMarkExportFile(name);
        if (wFileName) *wFileName = name;
        return n;
    }
    return 0;
}

void SetUserAttributesMissingForTesting(bool yMissing) { gUserAttributesMissing = yMissing; }

} // namespace quill
