/*
 * Builds a document by working only on its last paragraph: text, indents and alignment go there,
 * and a line break adds another paragraph after it. The document therefore holds at least one
 * paragraph at all times, which the constructor and TakeDocument see to.
 */
#include "platform/rtf/rich_builder.h"

#include "platform/rtf/rtf_writer.h"

namespace quill::rtf {

TRichBuilder::TRichBuilder() { FDocument.fParagraphs.emplace_back(); }

TRichDocument TRichBuilder::TakeDocument() {
    TRichDocument document = std::move(FDocument);
    FDocument = {};
    FDocument.fParagraphs.emplace_back();
    return document;
}

void TRichBuilder::set_DefAttributes(const TCharFormat& yFormat) {
    FDefault = yFormat;
    FInsertion = yFormat;
}

// With First 36 and Left 18, fLeftIndent is 54 x 20 = 1080 twips and fFirstIndent -360, so the
// first line starts at 720 twips, which is 36 points.
void TRichBuilder::mApplyIndents() {
    mParagraph().fFormat.fLeftIndent = (FFirstIndent + FLeftIndent) * 20;
    mParagraph().fFormat.fFirstIndent = -FLeftIndent * 20;
}

void TRichBuilder::set_FirstIndent(int yPoints) {
    FFirstIndent = yPoints;
    mApplyIndents();
}

void TRichBuilder::set_LeftIndent(int yPoints) {
    FLeftIndent = yPoints;
    mApplyIndents();
}

void TRichBuilder::set_Alignment(TAlignment yAlignment) { mParagraph().fFormat.fAlignment = yAlignment; }

void TRichBuilder::mNewParagraph() {
    TParagraph next;
    // Copied before the push, while the last paragraph is still the old one.
    next.fFormat = mParagraph().fFormat;
    FDocument.fParagraphs.push_back(std::move(next));
}

void TRichBuilder::Add(QStringView yText) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < yText.size(); ++i) {
        const QChar c = yText[i];
        if (c != u'\r' && c != u'\n') continue;
        if (i > start) mParagraph().mAppendText(yText.mid(start, i - start), FInsertion);
        // CR LF counts as one break only within a single call; the LF is stepped over here so that
        // it opens no second paragraph.
        if (c == u'\r' && i + 1 < yText.size() && yText[i + 1] == u'\n') ++i;
        mNewParagraph();
        start = i + 1;
    }
    if (start < yText.size()) mParagraph().mAppendText(yText.mid(start), FInsertion);
}

void TRichBuilder::Append(const TRichDocument& yDocument) {
    const TParagraphFormat format = mParagraph().fFormat;
    AppendDocument(FDocument, yDocument);
    mParagraph().fFormat = format;
}

QString TRichBuilder::Text() const { return PlainText(FDocument); }

QByteArray TRichBuilder::Rtf() const { return WriteRtf(FDocument); }

} // namespace quill::rtf
