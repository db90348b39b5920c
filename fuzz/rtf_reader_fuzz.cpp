// Reads arbitrary bytes as RTF: nothing may crash or hang, the streaming plain-text pass must
// agree with the model, the writer's output and the text-document bridge must give the
// same document back, and the control text must be what the text document shows. Read as a
// pasted fragment, the bytes give the same fragment back through the writer, and the fragment
// pastes into the document and is copied from it. The measures of a value too large to load
// keep within the value.

#include "platform/rtf/large_values.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/rtf/text_document_bridge.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

using namespace quill::rtf;

namespace {
constexpr size_t kBridgeLimit = 8192; // text-document layout is slow on large inputs
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TRichDocument document = ReadRtf(bytes);
    const QString value = QString::fromLatin1(bytes);
    if (IsRtf(value)) {
        if (PlainTextOfRtf(bytes) != PlainText(document) || PlainText(value) != PlainText(document))
            std::abort();
        IsBlank(value);
    }
    const qsizetype extent = TextExtent(value);
    if (extent < 0 || extent > value.size() || FirstPlainText(value, 64).size() > 64)
        std::abort();
    const QByteArray written = WriteRtf(document);
    if (!(ReadRtf(QByteArrayView(written)) == document))
        std::abort();
    const TRichFragment fragment = ReadRtfFragment(bytes);
    if (!(ReadRtfFragment(QByteArrayView(WriteRtf(fragment))) == fragment))
        std::abort();
    if (size <= kBridgeLimit) {
        QTextDocument textDocument;
        ToTextDocument(document, textDocument);
        {
            QTextDocument pasted;
            ToTextDocument(document, pasted);
            QTextCursor cursor(&pasted);
            cursor.setPosition(pasted.characterCount() / 2);
            cursor.setPosition(pasted.characterCount() - 1, QTextCursor::KeepAnchor);
            InsertFragment(cursor, fragment);
            cursor.setPosition(0);
            cursor.setPosition(pasted.characterCount() - 1, QTextCursor::KeepAnchor);
            FragmentOfSelection(cursor);
            BreakParagraph(cursor);
        }
        if (!(FromTextDocument(textDocument) == document))
            std::abort();
        // The notes control is cleared for a blank value, else shows the document.
        if (ControlText(value) != (IsBlank(value) ? QString() : textDocument.toPlainText()))
            std::abort();
    }
    return 0;
}
