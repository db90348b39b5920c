#pragma once
// File identity: two names stand for the same file when they lead to the same file on
// disk (same device and inode, or the same canonical path); a name of a file that does
// not exist yet is compared through its folder's canonical path. Names are never
// compared without regard to case.

#include <QString>

namespace quill {

// The canonical form of a file name (the file need not exist).
QString mFileIdentity(const QString& yFileName);
bool mIsSameFile(const QString& yFileA, const QString& yFileB);

} // namespace quill
