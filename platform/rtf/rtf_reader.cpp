/*
 * Turns RTF, or text that is not RTF, into the rich document model, a fragment or a plain string.
 * The public functions first look for the mark "{\rtf" behind leading blanks; input without it
 * takes a plain-text path. With it, one parser template runs over UTF-16 units or bytes and
 * reports to a sink type chosen at compile time, which offers a string for the characters and
 * hooks for format changes, paragraph ends, objects and the finish. The sink thus decides what is
 * kept: bare text, the notes control's text or the whole model.
 */
#include "platform/rtf/rtf_reader.h"

#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_parser.h"
#include "platform/rtf/rtf_writer.h"

namespace quill::rtf {

namespace detail {

// A number without a case of its own counts as decimal, so an unknown format still gives a
// numbered list; 255 is the one value that gives none.
TListKind ListKindOfLevelFormat(int yFormat) {
    switch (yFormat) {
    case 1: return TListKind::UpperRoman;
    case 2: return TListKind::LowerRoman;
    case 3: return TListKind::UpperAlpha;
    case 4: return TListKind::LowerAlpha;
    case 23: return TListKind::Bullet;
    case 255: return TListKind::None;
    default: return TListKind::Decimal;
    }
}

} // namespace detail

namespace {

struct TPlainSink {
    static constexpr bool kFormats = false;
    QString fText;
    int fObjects = 0;

    QString& mOut() { return fText; }
    template <class P> void mFormatChanged(P&) {}
    template <class P> void mParagraphEnd(P&) { fText.append(u"\r\n"); }
    template <class P> void mObject(QByteArray&&, P&) { ++fObjects; }
    // The mark is added after each ended paragraph, so the last one is one too many unless text
    // follows it: "a" and "b", both ended, give "a\r\nb\r\n" and then "a\r\nb". Without the second
    // test a text with no ended paragraph would lose characters of its own.
    template <class P> void mFinish(P&, bool yTrailingHasContent, bool yAnyParagraphEnded) {
        if (!yTrailingHasContent && yAnyParagraphEnded)
            fText.chop(2);
    }
};

// The plain text up to its first character that is not blank, or up to the first object.
struct TBlankSink : TPlainSink {
    // Where the last look stopped. The text is taken to grow at its end, so repeated calls of
    // mDone look at each character once.
    qsizetype fLooked = 0;
    bool mDone() {
        for (; fLooked < fText.size(); ++fLooked)
            if (fText[fLooked].unicode() > 32)
                return true;
        return fObjects > 0;
    }
};

// The notes control's text: paragraphs joined by LF, one object character per object.
struct TControlTextSink {
    static constexpr bool kFormats = false;
    QString fText;
    // The text's length just after the last LF. While the size still equals it, the current
    // paragraph is empty; an object's character counts as content.
    qsizetype fParagraphStart = 0;
    bool fLastParagraphEmpty = false;
    bool fAnyParagraph = false;
    int fObjects = 0;

    QString& mOut() { return fText; }
    template <class P> void mFormatChanged(P&) {}
    template <class P> void mParagraphEnd(P&) {
        fLastParagraphEmpty = fText.size() == fParagraphStart;
        fAnyParagraph = true;
        fText.append(u'\n');
        fParagraphStart = fText.size();
    }
    template <class P> void mObject(QByteArray&&, P&) {
        ++fObjects;
        fText.append(QChar(kObjectChar));
    }
    // The document's paragraphs are those ended and a trailing one with content; the
    // control shows an empty last paragraph with one more empty line after it.
    template <class P> void mFinish(P&, bool yTrailingHasContent, bool) {
        // With "a" and an empty paragraph, both ended, the text is "a\n\n"; the chop leaves "a\n"
        // and the last step makes it "a\n\n" again for the extra empty line. With "a" and "b" the
        // result is "a\nb". Trailing content has no LF to take away, but its emptiness must be
        // worked out here, since mParagraphEnd did not see it.
        if (yTrailingHasContent) {
            fLastParagraphEmpty = fText.size() == fParagraphStart;
            fAnyParagraph = true;
        } else if (fAnyParagraph) {
            fText.chop(1);
        }
        if (fAnyParagraph && fLastParagraphEmpty)
            fText.append(u'\n');
    }
};

struct TModelSink {
    static constexpr bool kFormats = true;
    TRichDocument fDocument;
    TParagraph fParagraph;
    bool fOpenEnd = false; // the last paragraph has no mark

    QString& mOut() { return fParagraph.fText; }

    // A text span is opened with length 0 and gets its real length here, from the text added since
    // its start. Closing twice does no harm, as the length is worked out anew from the start. An
    // object's span is left as it was appended.
    void mCloseSpan() {
        if (fParagraph.fSpans.empty())
            return;
        TSpan& last = fParagraph.fSpans.back();
        if (!last.fObject)
            last.fLength = static_cast<int32_t>(fParagraph.fText.size()) - last.fStart;
    }

    // With five characters in one span, a change to bold sets that span to start 0, length 5 and
    // opens one at start 5, length 0. If the format turns out to be the same, the old span stays
    // last and a later close lengthens it; after an object a new span is needed even for an equal
    // format.
    template <class P> void mFormatChanged(P& yParser) {
        mCloseSpan();
        TCharFormat format = yParser.mCharFormat();
        std::vector<TSpan>& spans = fParagraph.fSpans;
        if (!spans.empty() && !spans.back().fObject && spans.back().fFormat == format)
            return; // the last span goes on
        spans.push_back({static_cast<int32_t>(fParagraph.fText.size()), 0, std::move(format), nullptr});
    }

    template <class P> void mParagraphEnd(P& yParser) {
        mCloseSpan();
        // Asked for at the mark, because RTF paragraph properties hold for the whole paragraph
        // that the mark ends.
        fParagraph.fFormat = yParser.mParagraphFormat();
        fDocument.fParagraphs.push_back(std::move(fParagraph));
        // A moved-from paragraph has no promised contents, so a fresh one is assigned before more
        // text arrives.
        fParagraph = TParagraph();
    }

    template <class P> void mObject(QByteArray&& yBytes, P& yParser) {
        // The text span must end before the object joins the paragraph's text, or its length would
        // take in the object too.
        mCloseSpan();
        auto object = std::make_shared<TEmbeddedObject>();
        object->fRtf = std::move(yBytes);
        fParagraph.mAppendObject(std::move(object), yParser.mCharFormat());
    }

    template <class P> void mFinish(P& yParser, bool yTrailingHasContent, bool) {
        if (yTrailingHasContent)
            mParagraphEnd(yParser);
        // ReadRtfFragment needs this: in the document itself a trailing paragraph looks the same
        // as an ended one.
        fOpenEnd = yTrailingHasContent;
    }
};

template <class TChar>
const TChar* SkipBlanks(const TChar* p, const TChar* yEnd) {
    while (p < yEnd && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n'))
        ++p;
    return p;
}

template <class TChar>
bool StartsRtf(const TChar* p, const TChar* yEnd) {
    p = SkipBlanks(p, yEnd);
    constexpr char kMark[] = "{\\rtf";
    // Checked before the loop reads five characters. The comparison is case-sensitive and does not
    // look at the version digit behind the mark.
    if (yEnd - p < 5)
        return false;
    for (int i = 0; i < 5; ++i)
        if (p[i] != static_cast<TChar>(kMark[i]))
            return false;
    return true;
}

// The sink comes in by value and goes back out, so a caller can hand over a prepared one, as
// ControlText does with its reserved string.
template <class TSink, class TChar>
TSink Parse(const TChar* yBegin, const TChar* yEnd, TSink ySink = TSink()) {
    detail::TParser<TChar, TSink> parser(SkipBlanks(yBegin, yEnd), yEnd, ySink);
    parser.mRun();
    return ySink;
}

// One paragraph per line; control characters other than tabs are no text.
TRichDocument PlainDocument(QStringView yText) {
    TRichDocument document;
    const TCharFormat format;
    qsizetype start = 0;
    // The bound is inclusive so that a closing line break gives an empty last paragraph and empty
    // text gives one empty paragraph. The document therefore has at least one paragraph, which
    // ControlText relies on when it calls front() and back().
    while (start <= yText.size()) {
        qsizetype end = start;
        while (end < yText.size() && yText[end] != u'\r' && yText[end] != u'\n')
            ++end;
        QString line = yText.mid(start, end - start).toString();
        line.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
        document.fParagraphs.emplace_back().mAppendText(line, format);
        if (end == yText.size())
            break;
        // CR LF is one break, a lone CR or LF is one too: "a\r\n\nb" gives "a", an empty paragraph
        // and "b".
        start = end + (yText[end] == u'\r' && end + 1 < yText.size() && yText[end + 1] == u'\n' ? 2 : 1);
    }
    return document;
}

template <class TSink>
TSink ParseValue(QStringView yValue) {
    return Parse<TSink>(yValue.utf16(), yValue.utf16() + yValue.size());
}

} // namespace

TRichDocument ReadRtf(QStringView yValue) {
    if (!StartsRtf(yValue.utf16(), yValue.utf16() + yValue.size()))
        return PlainDocument(yValue);
    return ParseValue<TModelSink>(yValue).fDocument;
}

TRichDocument ReadRtf(QByteArrayView yBytes) {
    // Unsigned, so that bytes from 0x80 up reach the parser as 128 to 255 and not as negative
    // numbers.
    const auto* begin = reinterpret_cast<const unsigned char*>(yBytes.data());
    const auto* end = begin + yBytes.size();
    if (!StartsRtf(begin, end))
        return PlainDocument(QString::fromLatin1(yBytes));
    return Parse<TModelSink>(begin, end).fDocument;
}

TRichFragment ReadRtfFragment(QByteArrayView yBytes) {
    const auto* begin = reinterpret_cast<const unsigned char*>(yBytes.data());
    const auto* end = begin + yBytes.size();
    TRichFragment fragment;
    // Plain text has an open last line in any case; for RTF the sink tells.
    bool open = true;
    if (StartsRtf(begin, end)) {
        TModelSink sink = Parse<TModelSink>(begin, end);
        fragment.fParagraphs = std::move(sink.fDocument.fParagraphs);
        open = sink.fOpenEnd;
    } else {
        fragment.fParagraphs = PlainDocument(QString::fromLatin1(yBytes)).fParagraphs;
    }
    if (open && !fragment.fParagraphs.empty()) {
        fragment.fOpen = std::move(fragment.fParagraphs.back());
        // A paragraph's format belongs to its mark, and the open part has none. Plain "a\nb" gives
        // the paragraph "a" and the open part "b".
        fragment.fOpen.fFormat = {};
        fragment.fParagraphs.pop_back();
    }
    return fragment;
}

// Input that is not RTF comes back with its line breaks and control characters as they are, unlike
// in ReadRtf, which splits and filters it.
QString PlainTextOfRtf(QByteArrayView yBytes) {
    const auto* begin = reinterpret_cast<const unsigned char*>(yBytes.data());
    const auto* end = begin + yBytes.size();
    if (!StartsRtf(begin, end))
        return QString::fromLatin1(yBytes);
    return Parse<TPlainSink>(begin, end).fText;
}

bool IsRtf(const QString& yValue) {
    return StartsRtf(yValue.utf16(), yValue.utf16() + yValue.size());
}

QString PlainText(const QString& yRtf) {
    return IsRtf(yRtf) ? ParseValue<TPlainSink>(yRtf).fText : yRtf;
}

namespace {

// What the control's plain text makes of the characters that end lines or blocks, and of
// non-breaking spaces.
void AsTheControlReads(QString& vText) {
    // Characters are exchanged one for one, so the length and the positions in the text stay the
    // same.
    for (QChar& c : vText) {
        switch (c.unicode()) {
        case u'\r':
        case 0x2028:
        case 0x2029:
        case 0xFDD0:
        case 0xFDD1: c = u'\n'; break;
        case 0xA0: c = u' '; break;
        default: break;
        }
    }
}

} // namespace

QString ControlText(const QString& yValue) {
    QString text;
    if (IsRtf(yValue)) {
        // Room for the whole value up front: the text is shorter, and giving back the rest
        // at the end copies nothing.
        TControlTextSink sink;
        sink.fText.reserve(yValue.size());
        // Moving the sink in and out keeps the reserved buffer; a default sink would start with an
        // empty string and grow it step by step.
        sink = Parse(yValue.utf16(), yValue.utf16() + yValue.size(), std::move(sink));
        // An object counts as content even among blanks. A blank value gives a null string, not
        // one of empty lines.
        if (sink.fObjects == 0 && IsBlankText(sink.fText))
            return QString();
        text = std::move(sink.fText);
    } else {
        if (IsBlankText(yValue))
            return QString();
        const TRichDocument document = PlainDocument(yValue);
        for (const TParagraph& paragraph : document.fParagraphs) {
            if (&paragraph != &document.fParagraphs.front())
                text.append(u'\n');
            text.append(paragraph.fText);
        }
        // Matches what TControlTextSink does for RTF: "a\n" is read as "a" and an empty paragraph,
        // joined to "a\n", and becomes "a\n\n".
        if (document.fParagraphs.back().fText.isEmpty())
            text.append(u'\n');
    }
    AsTheControlReads(text);
    text.squeeze();
    return text;
}

// Text that itself begins with the RTF mark would later be taken for RTF, so it is wrapped in a
// document that shows those characters. Other text needs no wrapping.
QString PlainValue(const QString& yText) {
    return IsRtf(yText) ? QString::fromLatin1(WriteRtf(PlainDocument(yText))) : yText;
}

bool IsBlank(const QString& yRtf) {
    if (!IsRtf(yRtf))
        return IsBlankText(yRtf);
    // The sink's mDone lets the parse end at the first visible character or object, which is
    // enough to settle the answer.
    const TBlankSink sink = ParseValue<TBlankSink>(yRtf);
    return sink.fObjects == 0 && IsBlankText(sink.fText);
}

} // namespace quill::rtf
