#pragma once
// The rich-text layer's entry points used by the rest of the program.

#include <QString>

class QTextDocument;

namespace quill::rtf {

// True when the value is an RTF document (begins with "{\rtf", leading blanks allowed).
bool IsRtf(const QString& yValue);

// The text exactly as the notes control shows it: paragraphs separated by CR LF (a last
// paragraph mark ends the text without an empty line after it), \line as LF, \tab as a tab,
// fields as their result; bullets' numbering text and objects leave no text. A value that is
// not RTF is its own plain text.
QString PlainText(const QString& yRtf);

// True when the document holds neither text (characters above 32) nor embedded objects.
bool IsBlank(const QString& yRtf);

// Bridge to the editors and previews (see text_document_bridge.h).
void ReadIntoTextDocument(const QString& yRtf, QTextDocument& wDocument);
QString WriteFromTextDocument(const QTextDocument& yDocument);

} // namespace quill::rtf
