#pragma once
// A deterministic RTF writer: the same document always gives the same bytes, and reading
// them gives the document back. Fonts and colours are tabled in order of first use;
// characters beyond ASCII are written as \uN?.

#include "platform/rtf/rich_document.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace quill::rtf {

QByteArray WriteRtf(const TRichDocument& yDocument);
// The same with a colour table that begins with these colours, in this order.
QByteArray WriteRtf(const TRichDocument& yDocument, std::vector<uint32_t> yColorTable);

// The number a list paragraph shows: "3", "c", "iv" (no punctuation).
QString ListNumberText(TListKind yKind, int yNumber);

} // namespace quill::rtf
