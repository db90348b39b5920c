/*
 * Keeps a paragraph's text and its spans in step, and compares, cuts and flattens documents built
 * from them. Text and objects are appended through two methods that extend the string and the
 * spans together, and ParagraphPart reuses them to build its piece. Equality and plain text then
 * read the spans back against the string.
 */
#include "platform/rtf/rich_document.h"

#include <algorithm>

namespace quill::rtf {

bool TSpan::operator==(const TSpan& y) const {
    if (fStart != y.fStart || fLength != y.fLength || !(fFormat == y.fFormat))
        return false;
    // Objects compare by content, not by pointer; a span with an object never equals one without.
    if (!fObject || !y.fObject)
        return !fObject && !y.fObject;
    return *fObject == *y.fObject;
}

void TParagraph::mAppendText(QStringView yText, const TCharFormat& yFormat) {
    if (yText.isEmpty())
        return;
    const auto start = static_cast<int32_t>(fText.size());
    fText.append(yText);
    // Text in the format of the last span lengthens that span. An object span is never extended,
    // as it must cover its one character only.
    if (!fSpans.empty() && !fSpans.back().fObject && fSpans.back().fFormat == yFormat) {
        fSpans.back().fLength += static_cast<int32_t>(yText.size());
        return;
    }
    fSpans.push_back({start, static_cast<int32_t>(yText.size()), yFormat, nullptr});
}

void TParagraph::mAppendObject(std::shared_ptr<const TEmbeddedObject> yObject,
                               const TCharFormat& yFormat) {
    const auto start = static_cast<int32_t>(fText.size());
    fText.append(QChar(kObjectChar));
    fSpans.push_back({start, 1, yFormat, std::move(yObject)});
}

TParagraph ParagraphPart(const TParagraph& yParagraph, int32_t yFrom, int32_t yTo) {
    TParagraph part;
    part.fFormat = yParagraph.fFormat;
    for (const TSpan& span : yParagraph.fSpans) {
        // Clip the span to the range: a span over [3, 8) and a range [5, 10) leave [5, 8), three
        // characters. Starts are counted anew from 0 as the part grows, and an object is shared
        // with the source, not copied.
        const int32_t from = std::max(yFrom, span.fStart);
        const int32_t to = std::min(yTo, span.fStart + span.fLength);
        if (from >= to)
            continue;
        if (span.fObject)
            part.mAppendObject(span.fObject, span.fFormat);
        else
            part.mAppendText(QStringView(yParagraph.fText).mid(from, to - from), span.fFormat);
    }
    return part;
}

namespace {

// Walks a paragraph's spans, giving the span that covers each position.
struct TSpanWalk {
    const std::vector<TSpan>& fSpans;
    size_t fIndex = 0;
    const TSpan* mAt(int32_t yPosition) {
        while (fIndex < fSpans.size() && fSpans[fIndex].fStart + fSpans[fIndex].fLength <= yPosition)
            ++fIndex;
        return fIndex < fSpans.size() && fSpans[fIndex].fStart <= yPosition ? &fSpans[fIndex] : nullptr;
    }
};

bool SameCharacter(const TSpan* a, const TSpan* b) {
    if (!a || !b)
        return a == b;
    if (!(a->fFormat == b->fFormat) || bool(a->fObject) != bool(b->fObject))
        return false;
    return !a->fObject || *a->fObject == *b->fObject;
}

} // namespace

bool TParagraph::operator==(const TParagraph& y) const {
    if (fText != y.fText || !(fFormat == y.fFormat))
        return false;
    // Walking by character makes "ab" in one span equal to "ab" in two spans of the same format.
    TSpanWalk a{fSpans}, b{y.fSpans};
    for (int32_t i = 0; i < fText.size(); ++i)
        if (!SameCharacter(a.mAt(i), b.mAt(i)))
            return false;
    return true;
}

namespace {

bool HasObjects(const TParagraph& yParagraph) {
    for (const TSpan& span : yParagraph.fSpans)
        if (span.fObject)
            return true;
    return false;
}

} // namespace

QString PlainText(const TRichDocument& yDocument) {
    QString text;
    for (const TParagraph& paragraph : yDocument.fParagraphs) {
        if (&paragraph != &yDocument.fParagraphs.front())
            text.append(u"\r\n");
        if (!HasObjects(paragraph)) {
            text.append(paragraph.fText);
            continue;
        }
        // Going span by span leaves out the placeholder character of each object.
        for (const TSpan& span : paragraph.fSpans)
            if (!span.fObject)
                text.append(QStringView(paragraph.fText).mid(span.fStart, span.fLength));
    }
    return text;
}

bool IsBlank(const TRichDocument& yDocument) {
    for (const TParagraph& paragraph : yDocument.fParagraphs) {
        if (HasObjects(paragraph) || !IsBlankText(paragraph.fText))
            return false;
    }
    return true;
}

bool IsBlankText(QStringView yText) {
    // An empty text is blank, while a no-break space (160) counts as text.
    return std::all_of(yText.begin(), yText.end(), [](QChar c) { return c.unicode() <= 32; });
}

} // namespace quill::rtf
