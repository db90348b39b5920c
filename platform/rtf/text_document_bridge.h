#pragma once
// The rich document model to and from QTextDocument, for the editors and previews.
// Paragraphs become blocks, spans character formats, lists QTextLists, objects images whose
// format keeps the object's RTF so that it comes back unchanged. A document whose last
// paragraph is empty gets one more empty block: the last block of a text document is where
// the insertion point rests, and an empty last block reads back as no paragraph.

#include "platform/rtf/rich_document.h"
#include "platform/rtf/rtf_writer.h"

#include <QString>

class QFont;
class QTextBlock;
class QTextDocument;
class QImage;

namespace quill::rtf {

void ToTextDocument(const TRichDocument& yDocument, QTextDocument& wTextDocument);
// Text without a font or size of its own takes yShown's when it is given.
TRichDocument FromTextDocument(const QTextDocument& yTextDocument, const QFont* yShown = nullptr);
TParagraph FromTextBlock(const QTextBlock& yBlock, const QFont* yShown = nullptr);

// The picture an object shows (PNG or JPEG pictures; a null image for other kinds).
QImage ObjectImage(const TEmbeddedObject& yObject);

} // namespace quill::rtf
