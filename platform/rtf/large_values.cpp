#include "platform/rtf/large_values.h"

#include "platform/rtf/rtf.h"

#include <QStringView>

namespace quill::rtf {

namespace {

bool IsLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The end of the group that the control word at yWord stands in: after its closing brace,
// or the end of the text.
qsizetype GroupEnd(QStringView yText, qsizetype yWord) {
    int depth = 1;
    qsizetype at = yWord + 1;
    for (; at < yText.size() && depth > 0; ++at) {
        const QChar c = yText[at];
        if (c == u'\\') ++at; // an escaped brace or backslash
        else if (c == u'{') ++depth;
        else if (c == u'}') --depth;
    }
    return std::min(at, yText.size());
}

} // namespace

qsizetype TextExtent(const QString& yValue) {
    if (!IsRtf(yValue)) return yValue.size();
    const QStringView text(yValue);
    qsizetype extent = text.size();
    for (const QStringView word : {QStringView(u"\\pict"), QStringView(u"\\objdata")}) {
        for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at)) {
            const qsizetype after = at + word.size();
            if (after < text.size() && IsLetter(text[after])) {
                at = after;
                continue;
            }
            const qsizetype end = GroupEnd(text, at);
            extent -= end - at;
            at = end;
        }
    }
    return extent;
}

QString FirstPlainText(const QString& yValue, qsizetype yLength) {
    // RTF that keeps most of its text in control words still gives its first characters.
    constexpr qsizetype kSourcePerCharacter = 8;
    QString text = IsRtf(yValue) ? PlainText(yValue.left(yLength * kSourcePerCharacter)) : yValue.left(yLength * 2);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.truncate(yLength);
    if (!text.isEmpty() && text.back().isHighSurrogate()) text.chop(1);
    return text;
}

} // namespace quill::rtf
