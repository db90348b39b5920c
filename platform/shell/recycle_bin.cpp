#include "platform/shell/recycle_bin.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace quill::shell {

namespace {
TTrashMover gMover = nullptr;
}

TTrashMover SetTrashMover(TTrashMover yMover) {
    const TTrashMover old = gMover;
    gMover = yMover;
    return old;
}

bool MoveToTrash(const QString& yFullPath) {
    if (gMover) return gMover(yFullPath);
    // The home trash lies in the user's data folder; without that folder the trash would be
    // made relative to the current folder, so make sure it exists first.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty()) QDir().mkpath(data);
    return QFile::moveToTrash(yFullPath);
}

} // namespace quill::shell
