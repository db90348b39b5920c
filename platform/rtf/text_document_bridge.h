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
class QTextCursor;
class QTextDocument;
class QImage;

namespace quill::rtf {

void ToTextDocument(const TRichDocument& yDocument, QTextDocument& wTextDocument);
// Text without a font or size of its own takes yShown's when it is given.
TRichDocument FromTextDocument(const QTextDocument& yTextDocument, const QFont* yShown = nullptr);
TParagraph FromTextBlock(const QTextBlock& yBlock, const QFont* yShown = nullptr);

// Copy and paste as a word processor does them (TRichFragment). The selection's fragment:
// each paragraph whose mark the selection holds, then the characters of the one it ends in.
TRichFragment FragmentOfSelection(const QTextCursor& ySelection, const QFont* yShown = nullptr);
// Removes the selection with the paragraph marks inside it: the paragraph it ends in keeps
// its format and list, and takes in the text before the selection.
void RemoveSelection(QTextCursor& wCursor);
// In place of the selection (RemoveSelection): each whole paragraph of the fragment ends where
// it is inserted, in its own format; the open characters join the paragraph at the insertion
// point, which keeps its format for the text after them.
void InsertFragment(QTextCursor& wCursor, const TRichFragment& yFragment);
// Replaces the selection by one paragraph break: the text before it keeps its paragraph's
// format and list, the text after it its own. Without a selection the paragraph is split,
// both parts in its format.
void BreakParagraph(QTextCursor& wCursor);

// The picture an object shows (PNG or JPEG pictures; a null image for other kinds).
QImage ObjectImage(const TEmbeddedObject& yObject);

} // namespace quill::rtf
