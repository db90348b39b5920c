#pragma once
// The class library's Trim: removes characters up to blank (code <= 32) at both ends.

#include <QString>

namespace quill {

QString Trim(const QString& yText);

} // namespace quill
