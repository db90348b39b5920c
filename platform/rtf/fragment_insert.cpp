// Inserting one rich document at the end of another, as a paste into a rich edit does.

#include "platform/rtf/rich_document.h"

namespace quill::rtf {

void AppendDocument(TRichDocument& wTarget, const TRichDocument& ySource) {
    if (ySource.fParagraphs.empty())
        return;
    std::vector<TParagraph>& paragraphs = wTarget.fParagraphs;
    if (paragraphs.empty())
        paragraphs.emplace_back();
    TParagraphFormat insertionFormat = paragraphs.back().fFormat;

    const TParagraph& first = ySource.fParagraphs.front();
    TParagraph& joined = paragraphs.back();
    const auto offset = static_cast<int32_t>(joined.fText.size());
    joined.fText.append(first.fText);
    for (TSpan span : first.fSpans) {
        span.fStart += offset;
        joined.fSpans.push_back(std::move(span));
    }
    joined.fFormat = first.fFormat;

    paragraphs.insert(paragraphs.end(), ySource.fParagraphs.begin() + 1, ySource.fParagraphs.end());
    paragraphs.emplace_back().fFormat = std::move(insertionFormat);
}

} // namespace quill::rtf
