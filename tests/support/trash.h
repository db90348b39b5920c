#pragma once
// Where the tests' deleted files land (the user's trash, test-mode data folder), and their
// removal from there.

#include <QFile>
#include <QStandardPaths>
#include <QString>

namespace quill::testing {

inline QString TrashFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
}

// Removes a trashed file and its record; true when the file was in the trash.
inline bool EmptyFromTrash(const QString& yName) {
    QFile::remove(TrashFolder() + QStringLiteral("/info/") + yName + QStringLiteral(".trashinfo"));
    return QFile::remove(TrashFolder() + QStringLiteral("/files/") + yName);
}

} // namespace quill::testing
