#pragma once
// The numbered export files "QuillmarExport<n>.rtf" (n 1 to 99) of an export folder. An
// export marks the file it wrote with its size and modification time: in an extended
// attribute, or, where the file system keeps no user attributes (FAT, exFAT), in a hidden
// record beside the files. A later export may overwrite it only while it still matches its
// mark and no word processor's lock file stands beside it. Anything else keeps the file.

#include <QByteArray>
#include <QString>

namespace quill {

inline constexpr int kMaxExportFiles = 99;

// "<folder>/QuillmarExport<n>.rtf".
QString mExportFileName(const QString& yFolder, int yNumber);
// True when no file of that name exists, or when it is an untouched export of ours.
bool mExportFileIsReusable(const QString& yFileName);
// Marks a file just written as an export of ours.
void mMarkExportFile(const QString& yFileName);

// Writes yRtf to the first reusable number; a file that cannot be created passes to the
// next number. The number written, 0 when none of the 99 could be; a failure while
// writing raises.
int mWriteExportFile(const QString& yFolder, const QByteArray& yRtf, QString* wFileName = nullptr);

// Tests stand for a file system without user attributes (FAT, exFAT).
void SetUserAttributesMissingForTesting(bool yMissing);

} // namespace quill
