#pragma once
// Deleting a file so that the user can still get it back.

#include <QString>

namespace quill::shell {

// Moves the file into the user's trash; true when it went there.
bool MoveToTrash(const QString& yFullPath);

// Tests put a trash of their own in place (nullptr: the user's); returns the one replaced.
using TTrashMover = bool (*)(const QString& yFullPath);
TTrashMover SetTrashMover(TTrashMover yMover);

} // namespace quill::shell
