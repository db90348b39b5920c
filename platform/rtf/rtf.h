#pragma once
// The rich-text layer's entry points used by the rest of the program.

#include <QString>

class QTextDocument;

namespace quill::rtf {

struct TRichDocument;

// True when the value is an RTF document (begins with "{\rtf", leading blanks allowed).
bool IsRtf(const QString& yValue);

// The document's text: paragraphs separated by CR LF (a last paragraph mark ends the text
// without an empty line after it), \line as LF, \tab as a tab, fields as their result;
// bullets' numbering text and objects leave no text. A value that is not RTF is its own
// plain text.
QString PlainText(const QString& yRtf);

// The text a notes control shows for the value, with LF line ends, as it reads once the
// value is loaded (QTextEdit::toPlainText): paragraphs joined by LF, an empty last paragraph
// followed by one more empty line, one U+FFFC per object, line and paragraph separators as
// LF, non-breaking spaces as blanks. A blank value (IsBlank) shows nothing: the control is
// cleared for it. Offsets into this text are the control's own positions.
QString ControlText(const QString& yValue);

// The value that stores a plain text for the notes control: the text itself, or, when it
// would read as RTF (it begins with "{\rtf"), RTF written from it, so that it shows as given.
QString PlainValue(const QString& yText);

// True when the document holds neither text (characters above 32) nor embedded objects.
bool IsBlank(const QString& yRtf);

// Bridge to the editors and previews (see text_document_bridge.h).
void ReadIntoTextDocument(const QString& yRtf, QTextDocument& wDocument);
// Loads a rich document as loading its RTF (WriteRtf) would, without the RTF where reading
// it back changes nothing.
void ReadIntoTextDocument(const TRichDocument& yDocument, QTextDocument& wDocument);
// The document as RTF; text without a font or size of its own is written in the font it is
// shown in (the document's default font).
QString WriteFromTextDocument(const QTextDocument& yDocument);

} // namespace quill::rtf
