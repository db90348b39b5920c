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
    const QStringView words[] = {u"\\pict", u"\\objdata"};
    // The next place of each word at or after the read position, -1 for none left.
    qsizetype next[] = {text.indexOf(words[0]), text.indexOf(words[1])};
    qsizetype extent = text.size();
    qsizetype read = 0;
    for (;;) {
        const int w = next[1] >= 0 && (next[0] < 0 || next[1] < next[0]) ? 1 : 0;
        const qsizetype at = next[w];
        if (at < 0) return extent;
        const qsizetype after = at + words[w].size();
        if (after < text.size() && IsLetter(text[after])) {
            read = after;
        } else {
            read = GroupEnd(text, at);
            extent -= read - at;
        }
        for (int i = 0; i < 2; ++i)
            if (next[i] >= 0 && next[i] < read) next[i] = text.indexOf(words[i], read);
    }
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
