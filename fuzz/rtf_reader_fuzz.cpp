// Reads arbitrary bytes as RTF: nothing may crash or hang, the streaming plain-text pass must
// agree with the model, and the writer's output must read back as the same document.

#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"

#include <cstdint>
#include <cstdlib>

using namespace quill::rtf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TRichDocument document = ReadRtf(bytes);
    const QString value = QString::fromLatin1(bytes);
    if (IsRtf(value)) {
        if (PlainTextOfRtf(bytes) != PlainText(document) || PlainText(value) != PlainText(document))
            std::abort();
        IsBlank(value);
    }
    const QByteArray written = WriteRtf(document);
    if (!(ReadRtf(QByteArrayView(written)) == document))
        std::abort();
    return 0;
}
