#pragma once
// zlib streams (RFC 1950) for the document files, and the test that tells a plain XML
// text from a compressed one.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <optional>

struct z_stream_s;

namespace quill::xml {

// No document inflates to more than this.
inline constexpr qsizetype kMaxInflatedSize = qsizetype(1) << 30;

// A zlib stream at the given level (9: the header bytes are 120 and 218), built from a
// text given in pieces. Raises std::bad_alloc when zlib runs out of memory.
class TDeflater {
public:
    explicit TDeflater(int yLevel = 9);
    ~TDeflater();
    TDeflater(const TDeflater&) = delete;
    TDeflater& operator=(const TDeflater&) = delete;

    void Write(QByteArrayView yData);
    QByteArray Finish();

private:
    void Run(QByteArrayView yData, int yFlush);
    std::unique_ptr<z_stream_s> FStream;
    QByteArray FOut;
};

QByteArray Deflate(QByteArrayView yData, int yLevel = 9);
// The content of one zlib stream; nothing when the stream is damaged, truncated or would
// inflate to more than yMaxSize bytes (then wBeyondCap, when given, is set).
std::optional<QByteArray> Inflate(QByteArrayView yData, qsizetype yMaxSize = kMaxInflatedSize,
                                  bool* wBeyondCap = nullptr);
// True when the first five bytes are "<?xml", compared without regard to case, after a
// UTF-8 byte-order mark if there is one.
bool IsPlainXMLText(QByteArrayView yData);
// The XML text of a document file's content: itself when it is plain, else inflated; a
// UTF-8 byte-order mark is dropped. Nothing when the content is no document, its stream
// is damaged, its text is larger than yMaxSize or written in UTF-16 or UTF-32; wError
// then receives the reason.
std::optional<QByteArray> XMLTextOf(QByteArray yContent, qsizetype yMaxSize = kMaxInflatedSize,
                                    QString* wError = nullptr);

} // namespace quill::xml
