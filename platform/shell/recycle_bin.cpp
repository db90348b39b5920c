#include "platform/shell/recycle_bin.h"

#include <QFile>

namespace quill::shell {

bool MoveToTrash(const QString& yFullPath) { return QFile::moveToTrash(yFullPath); }

} // namespace quill::shell
