#pragma once
// The rich document model to and from QTextDocument, for the editors and previews.
// Paragraphs become blocks, spans character formats, lists QTextLists, objects images whose
// format keeps the object's RTF so that it comes back unchanged. A document whose last
// paragraph is empty gets one more empty block: the last block of a text document is where
// the insertion point rests, and an empty last block reads back as no paragraph.

#include "platform/rtf/rich_document.h"

class QTextDocument;
class QImage;

namespace quill::rtf {

void ToTextDocument(const TRichDocument& yDocument, QTextDocument& wTextDocument);
TRichDocument FromTextDocument(const QTextDocument& yTextDocument);

// The picture an object shows (PNG or JPEG pictures; a null image for other kinds).
QImage ObjectImage(const TEmbeddedObject& yObject);

} // namespace quill::rtf
