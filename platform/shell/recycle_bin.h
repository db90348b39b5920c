#pragma once
// Deleting a file so that the user can still get it back.

#include <QString>

namespace quill::shell {

// Moves the file into the user's trash; true when it went there.
bool MoveToTrash(const QString& yFullPath);

} // namespace quill::shell
