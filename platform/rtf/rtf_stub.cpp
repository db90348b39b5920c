// Placeholder until the RTF reader and writer land: handles plain text only.

#include "platform/rtf/rtf.h"

#include <QTextDocument>

namespace quill::rtf {

bool IsRtf(const QString& yValue) { return yValue.trimmed().startsWith(QLatin1String("{\\rtf")); }

QString PlainText(const QString& yRtf) { return IsRtf(yRtf) ? QString() : yRtf; }

bool IsBlank(const QString& yRtf) { return PlainText(yRtf).trimmed().isEmpty(); }

void ReadIntoTextDocument(const QString& yRtf, QTextDocument& wDocument) {
    wDocument.setPlainText(PlainText(yRtf));
}

QString WriteFromTextDocument(const QTextDocument& yDocument) {
    return yDocument.toPlainText();
}

} // namespace quill::rtf
