#pragma once
// Reading RTF into the rich document model. A value that is not RTF is read as plain text,
// one paragraph per line.

#include "platform/rtf/rich_document.h"

#include <QByteArrayView>
#include <QStringView>

namespace quill::rtf {

TRichDocument ReadRtf(QStringView yValue);
TRichDocument ReadRtf(QByteArrayView yBytes);

// A fragment: a last paragraph that no \par ends is its open part. A value that is not RTF
// is read as plain text, its last line the open part.
TRichFragment ReadRtfFragment(QByteArrayView yBytes);

// The document's plain text (PlainText of the read document) without building it.
QString PlainTextOfRtf(QByteArrayView yBytes);

} // namespace quill::rtf
