/*
 * Puts new plain text into a stored notes value without losing its rich formatting. The old value
 * is read into paragraphs and the new text is split into lines; both become lists of numbers in
 * which equal texts share a number, and mMatchLines pairs the two lists. One walk over both then
 * copies each paired paragraph whole, objects included, and builds the lines between pairs from
 * the paragraphs they replace or from a neighbour. The walk relies on the pairs rising in both
 * lists. The finished document is written out as RTF again.
 */
#include "mainwindow/code_manager/notes_write_back.h"

#include "mainwindow/code_manager/line_match.h"
#include "platform/rtf/rich_document.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"

#include <QHash>

#include <algorithm>

namespace quill {

namespace {

using rtf::TParagraph;

// The paragraph's characters from yFrom to yTo, each in its own format.
void AppendRange(TParagraph& vTo, const TParagraph& yFrom, int yStart, int yEnd) {
    // Each span is clipped to the range, and a span outside it gives an empty piece and is
    // skipped. An object goes over as an object, since its character in fText alone would not
    // carry it.
    for (const rtf::TSpan& span : yFrom.fSpans) {
        const int start = std::max(yStart, span.fStart), end = std::min(yEnd, span.fStart + span.fLength);
        if (start >= end) continue;
        if (span.fObject) vTo.mAppendObject(span.fObject, span.fFormat);
        else vTo.mAppendText(QStringView(yFrom.fText).sliced(start, end - start), span.fFormat);
    }
}

// The format of the character at yAt (the last one when past the end).
rtf::TCharFormat FormatAt(const TParagraph& yParagraph, int yAt, const rtf::TCharFormat& yDefault) {
    for (const rtf::TSpan& span : yParagraph.fSpans)
        if (yAt < span.fStart + span.fLength) return span.fFormat;
    return yParagraph.fSpans.empty() ? yDefault : yParagraph.fSpans.back().fFormat;
}

// yText in place of the paragraph's text: the same start and end keep their formats.
TParagraph Rewritten(const TParagraph& yBase, QStringView yText, const rtf::TCharFormat& yDefault) {
    const QStringView old = yBase.fText;
    int prefix = 0;
    while (prefix < old.size() && prefix < yText.size() && old[prefix] == yText[prefix]) ++prefix;
    int suffix = 0;
    // The suffix may use only what the prefix left, or a character would count twice. From "aa" to
    // "aaa" the prefix is 2 and the suffix 0, so one "a" is inserted; unbounded, the length to
    // insert would be 3 - 2 - 2 = -1.
    while (suffix < old.size() - prefix && suffix < yText.size() - prefix &&
           old[old.size() - 1 - suffix] == yText[yText.size() - 1 - suffix])
        ++suffix;
    TParagraph paragraph;
    paragraph.fFormat = yBase.fFormat;
    AppendRange(paragraph, yBase, 0, prefix);
    paragraph.mAppendText(yText.sliced(prefix, yText.size() - prefix - suffix),
                          FormatAt(yBase, std::max(0, prefix - 1), yDefault));
    AppendRange(paragraph, yBase, int(old.size()) - suffix, int(old.size()));
    return paragraph;
}

// Objects have no place in the plain text, so they are left out before comparing; a paragraph with
// a picture can still match its line.
QString PlainOf(const TParagraph& yParagraph) {
    QString text = yParagraph.fText;
    text.remove(QChar(rtf::kObjectChar));
    return text;
}

} // namespace

QString mNotesWithPlainText(const QString& yValue, const QString& yPlain) {
    if (!rtf::IsRtf(yValue)) return rtf::PlainValue(yPlain);
    const rtf::TRichDocument old = rtf::ReadRtf(QStringView(yValue));
    const QStringList lines = yPlain.split(QLatin1String("\r\n"));
    QHash<QString, int> numbers;
    // A known text gets its own number back and a new one the next free number: lines x, y, x
    // become 0, 1, 0.
    const auto number = [&](const QString& y) { return *numbers.insert(y, numbers.value(y, int(numbers.size()))); };
    std::vector<int> a, b;
    for (const TParagraph& paragraph : old.fParagraphs) a.push_back(number(PlainOf(paragraph)));
    for (const QString& line : lines) b.push_back(number(line));
    const std::vector<int> match = mMatchLines(a, b);
    const rtf::TCharFormat fallback =
        old.fParagraphs.empty() ? rtf::TCharFormat() : FormatAt(old.fParagraphs.front(), 0, rtf::TCharFormat());
    rtf::TRichDocument document;
    size_t o = 0, n = 0;
    while (o < a.size() || n < b.size()) {
        if (o < a.size() && match[o] >= 0 && size_t(match[o]) == n) {
            document.fParagraphs.push_back(old.fParagraphs[o++]);
            ++n;
            continue;
        }
        // The paragraphs up to the next one kept give their formats to the new lines, in turn.
        size_t oEnd = o;
        while (oEnd < a.size() && match[oEnd] < 0) ++oEnd;
        // With old A B C D, new A X D and A and D paired, the stretch after A has oEnd 3 and nEnd
        // 2: X is rewritten from B, and C gets no line and is dropped.
        const size_t nEnd = oEnd < a.size() ? size_t(match[oEnd]) : b.size();
        for (size_t t = 0; n + t < nEnd; ++t) {
            const QString& line = lines[qsizetype(n + t)];
            if (o < oEnd) { // a line in place of one that stood there
                // When lines outnumber the paragraphs they replace, the last of those paragraphs
                // serves for the rest.
                document.fParagraphs.push_back(Rewritten(old.fParagraphs[std::min(o + t, oEnd - 1)], line, fallback));
                continue;
            }
            const bool after = !document.fParagraphs.empty();
            const TParagraph* next = oEnd < a.size() ? &old.fParagraphs[oEnd] : nullptr;
            const TParagraph* base = after ? &document.fParagraphs.back() : next;
            // The base may lie inside document.fParagraphs, which push_back can move, so the new
            // paragraph is finished before it is added.
            TParagraph paragraph;
            if (base) paragraph.fFormat = base->fFormat;
            paragraph.mAppendText(line, base ? FormatAt(*base, after ? int(base->fText.size()) : 0, fallback) : fallback);
            document.fParagraphs.push_back(std::move(paragraph));
        }
        o = oEnd, n = nEnd;
    }
    return QString::fromLatin1(rtf::WriteRtf(document));
}

} // namespace quill
