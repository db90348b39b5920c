/*
 * Splits a node text at its first single bar, with doubled bars parked as a control character so
 * that none is taken for the divider.
 */
#include "framework/links/node_text.h"

namespace quill {

QString mCutNodeTextB(const QString& yInputStr, QString& wSecondString) {
    const QChar placeholder(0x0001);
    const QChar bar(u'|');
    QString text = yInputStr;
    const bool escaped = text.contains(QLatin1String("||"));
    if (escaped) text.replace(QLatin1String("||"), QString(placeholder));
    QString first;
    const qsizetype at = text.indexOf(bar);
    if (at < 0) {
        first = text;
        wSecondString.clear();
    } else {
        first = text.left(at);
        wSecondString = text.mid(at + 1);
        // Further bars go before the placeholders turn back, so "a||b|c|d||e" gives "a|b" and
        // "cd|e".
        wSecondString.remove(bar);
    }
    if (escaped) {
        first.replace(placeholder, bar);
        wSecondString.replace(placeholder, bar);
    }
    return first;
}

} // namespace quill
