#pragma once
// The class library's Trim: removes characters up to blank (code <= 32) at both ends.

#include <QString>

namespace quill {

QString Trim(const QString& yText);
QStringView Trim(QStringView yText);
// The same at the end only.
QString TrimRight(const QString& yText);
QStringView TrimRight(QStringView yText);

} // namespace quill
