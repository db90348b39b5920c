#pragma once
// What the notes need of a value too large to load whole: how much text it holds, read
// without parsing it, and the plain text of its first part, read from that part alone.

#include <QString>

namespace quill::rtf {

// The value's length less the data of its pictures and objects: what laying its text out
// costs grows with it, while a picture costs little whatever the size of its data. A value
// that is not RTF is its own text.
qsizetype TextExtent(const QString& yValue);

// The plain text of the value's first part, at most yLength characters, paragraphs ending
// with LF; only the first few times yLength characters of the value are read.
QString FirstPlainText(const QString& yValue, qsizetype yLength);

} // namespace quill::rtf
