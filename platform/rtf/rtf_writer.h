#pragma once
// A deterministic RTF writer: the same document always gives the same bytes, and reading
// them gives the document back. Fonts and colours are tabled in order of first use;
// characters beyond ASCII are written as \uN?.

#include "platform/rtf/rich_document.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace quill::rtf {

QByteArray WriteRtf(const TRichDocument& yDocument);
// The same with a colour table that begins with these colours, in this order.
QByteArray WriteRtf(const TRichDocument& yDocument, std::vector<uint32_t> yColorTable);

// A document's RTF kept paragraph by paragraph, for an editor whose value follows every
// change: a write takes again only the paragraphs replaced since the last one and those after
// them whose starting state (character format, list numbers) changed, unless the font or
// colour table changed. The bytes are WriteRtf's for the same paragraphs.
//   TParagraphsRtf kept;
//   kept.mReplace(0, 0, document.fParagraphs);  // all paragraphs
//   kept.mReplace(7, 1, {edited});               // the eighth paragraph changed
//   kept.mRtf(kept.mCount()) == WriteRtf(document with the eighth paragraph edited), as text
class TParagraphsRtf {
public:
    TParagraphsRtf();
    ~TParagraphsRtf();
    TParagraphsRtf(const TParagraphsRtf&) = delete;
    TParagraphsRtf& operator=(const TParagraphsRtf&) = delete;

    size_t mCount() const;
    const TParagraph& mParagraph(size_t yIndex) const;
    // Paragraphs [yFirst, yFirst + yRemoved) give way to yParagraphs.
    void mReplace(size_t yFirst, size_t yRemoved, std::vector<TParagraph> yParagraphs);
    // The RTF of the first yCount paragraphs.
    QString mRtf(size_t yCount);

private:
    struct TPiece;
    struct TKept;
    std::unique_ptr<TKept> FKept;
};

// True when reading WriteRtf's bytes surely gives this document back (text, formats and
// paragraphs equal); false for what the writer or reader would change (controls in text, a
// font name the font table cannot hold, a size or number out of the reader's range, a
// double-byte code page) and, to be safe, for lists, objects and large tables.
bool ReadsBackUnchanged(const TRichDocument& yDocument);

// The number a list paragraph shows: "3", "c", "iv" (no punctuation).
QString ListNumberText(TListKind yKind, int yNumber);

} // namespace quill::rtf
