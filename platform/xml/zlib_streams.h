#pragma once
// zlib streams (RFC 1950) for the document files, and the test that tells a plain XML
// text from a compressed one.

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace quill::xml {

// No document inflates to more than this.
inline constexpr qsizetype kMaxInflatedSize = qsizetype(1) << 30;

// A zlib stream at the given level (9: the header bytes are 120 and 218). Raises
// std::bad_alloc when zlib runs out of memory.
QByteArray Deflate(QByteArrayView yData, int yLevel = 9);
// The content of one zlib stream; nothing when the stream is damaged, truncated or would
// inflate to more than yMaxSize bytes.
std::optional<QByteArray> Inflate(QByteArrayView yData, qsizetype yMaxSize = kMaxInflatedSize);
// True when the first five bytes are "<?xml", compared without regard to case.
bool IsPlainXMLText(QByteArrayView yData);
// The XML text of a document file's content: itself when it is plain, else inflated.
std::optional<QByteArray> XMLTextOf(QByteArray yContent, qsizetype yMaxSize = kMaxInflatedSize);

} // namespace quill::xml
