#pragma once
// A node text has two parts, drawn in two colours and styles: the text before the first
// "|" and the text after it. "||" stands for a literal bar.

#include <QString>

namespace quill {

// The first part; wSecondString gets the second (every further bar removed).
QString mCutNodeTextB(const QString& yInputStr, QString& wSecondString);

} // namespace quill
