#pragma once
// A deterministic RTF writer: the same document always gives the same bytes, and reading
// them gives the document back. Fonts and colours are tabled in order of first use;
// characters beyond ASCII are written as \uN?.

#include "platform/rtf/rich_document.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace quill::rtf {

QByteArray WriteRtf(const TRichDocument& yDocument);
// The same with a colour table that begins with these colours, in this order.
QByteArray WriteRtf(const TRichDocument& yDocument, std::vector<uint32_t> yColorTable);

// A fragment: its paragraphs each ended by \par, then its open characters with none.
QByteArray WriteRtf(const TRichFragment& yFragment);

// True when reading WriteRtf's bytes surely gives this document back (text, formats and
// paragraphs equal); false for what the writer or reader would change (controls in text, a
// font name the font table cannot hold, a size or number out of the reader's range, a
// double-byte code page) and, to be safe, for lists, objects and large tables.
bool ReadsBackUnchanged(const TRichDocument& yDocument);

// The number a list paragraph shows: "3", "c", "iv" (no punctuation).
QString ListNumberText(TListKind yKind, int yNumber);

} // namespace quill::rtf
