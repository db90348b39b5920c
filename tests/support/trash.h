#pragma once
// Where the tests' deleted files land (the user's trash, test-mode data folder), and their
// removal from there.

#include "platform/shell/recycle_bin.h"

#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <vector>

namespace quill::testing {

inline QString TrashFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
}

// Removes a trashed file and its record; true when the file was in the trash.
inline bool EmptyFromTrash(const QString& yName) {
    QFile::remove(TrashFolder() + QStringLiteral("/info/") + yName + QStringLiteral(".trashinfo"));
    return QFile::remove(TrashFolder() + QStringLiteral("/files/") + yName);
}

// While it lives, a trash that takes files (it removes them) or, when full, refuses them.
struct TTestTrash {
    static inline bool sFull = false;
    static inline std::vector<QString> sTaken;
    static bool mMove(const QString& yFile) {
        if (sFull) return false;
        sTaken.push_back(yFile);
        return QFile::remove(yFile);
    }
    TTestTrash() : FPrevious(shell::SetTrashMover(&mMove)) { sFull = false, sTaken.clear(); }
    ~TTestTrash() { shell::SetTrashMover(FPrevious); }
    shell::TTrashMover FPrevious;
};

} // namespace quill::testing
