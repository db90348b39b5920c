#pragma once
// The notes' value after the code manager changed their plain text (GUIDs given to dividers,
// imported code): a rich-text note keeps its paragraphs and formats where its lines stand
// unchanged; a changed line keeps its paragraph's format and the formats of the characters
// before and after the change, and what is new takes the format of the character before it
// (new lines where none stood: the end of the paragraph before them, the start of the first
// at the top). A plain value stays plain.

#include <QString>

namespace quill {

QString mNotesWithPlainText(const QString& yValue, const QString& yPlain);

} // namespace quill
