// RTF samples in the styles of rich-edit controls and word processors: plain text, formats,
// and the round trips through the writer and the text document.

#include "platform/rtf/rich_document.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/rtf/text_document_bridge.h"

#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace quill::rtf;

namespace {

using TCheck = std::function<void(const TRichDocument&)>;

// fRtf is the input and fPlain the text expected from both the model and the plain text pass.
// fCheck looks at formats and may be left empty. fName becomes part of the test's name, so it must
// be unique and made of letters, digits or underscores.
struct TSample {
    const char* fName;
    QString fRtf;
    QString fPlain;
    TCheck fCheck;
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it a failure would
// show the bytes of the struct.
void PrintTo(const TSample& y, std::ostream* os) { *os << y.fName; }

// Looks up the first place where the text occurs and returns the span that holds its first
// character, so a check should name a text whose first occurrence is the one meant. Text that is
// not found gives -1, which matches no span and is reported as a failure.
const TSpan& SpanAt(const TRichDocument& yDocument, size_t yParagraph, QStringView yText) {
    const TParagraph& paragraph = yDocument.fParagraphs.at(yParagraph);
    const qsizetype at = paragraph.fText.indexOf(yText);
    for (const TSpan& span : paragraph.fSpans)
        if (at >= span.fStart && at < span.fStart + span.fLength)
            return span;
    ADD_FAILURE() << "no span for " << yText.toString().toStdString();
    // Static, so the reference returned after a failure stays valid and the caller's further
    // checks can run.
    static const TSpan none;
    return none;
}

int ObjectCount(const TRichDocument& yDocument) {
    int count = 0;
    for (const TParagraph& paragraph : yDocument.fParagraphs)
        for (const TSpan& span : paragraph.fSpans)
            count += span.fObject ? 1 : 0;
    return count;
}

const std::vector<TSample>& Samples() {
    // Built at the first call and kept. The suite below calls this while static objects are being
    // set up, which a local static allows whatever their order.
    static const std::vector<TSample> samples{
        {"RichEditBasic",
         uR"({\rtf1\ansi\ansicpg1252\deff0\nouicompat\deflang1033{\fonttbl{\f0\fnil\fcharset0 Calibri;}{\f1\fnil\fcharset2 Symbol;}}
{\colortbl ;\red255\green0\blue0;}
{\*\generator Riched20 10.0.19041}\viewkind4\uc1 
\pard\sa200\sl276\slmult1\f0\fs22\lang9 Hello \b bold\b0  and \cf1 red\cf0\par
}
)"_qs,
         u"Hello bold and red"_qs,
         [](const TRichDocument& d) {
             // The \par at the end closes the paragraph and does not open an empty one. ASSERT
             // leaves only this lambda, which is why it must return void.
             ASSERT_EQ(d.fParagraphs.size(), 1u);
             const TParagraphFormat& p = d.fParagraphs[0].fFormat;
             EXPECT_EQ(p.fSpaceAfter, 200);
             // With \slmult1 the 276 counts 240ths of a line, so this is 1.15 lines.
             EXPECT_EQ(p.fLineSpacing, 276);
             EXPECT_TRUE(p.fLineMultiple);
             const TSpan& bold = SpanAt(d, 0, u"bold");
             EXPECT_TRUE(bold.fFormat.fBold);
             EXPECT_EQ(bold.fFormat.fFontName, "Calibri");
             EXPECT_EQ(bold.fFormat.fSize, 22);
             // \cf1 is the entry after the empty one that opens the colour table, hence red. \cf0
             // goes back to the automatic colour, which text before the first \cf has as well.
             EXPECT_EQ(SpanAt(d, 0, u"red").fFormat.fColor, 0xFF0000u);
             EXPECT_FALSE(SpanAt(d, 0, u"red").fFormat.fBold);
             EXPECT_EQ(SpanAt(d, 0, u"Hello").fFormat.fColor, kAutoColor);
         }},
        {"CodePage1252", uR"({\rtf1\ansi\ansicpg1252 caf\'e9 \'80 \'93q\'94})"_qs, u"café € “q”"_qs, {}},
        {"CodePage1251", uR"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})"_qs, u"Привет"_qs, {}},
        {"FontCharsetOverridesDocumentPage",
         uR"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fnil\fcharset0 Arial;}{\f1\fnil\fcharset238 Arial CE;}}\f0 \'e8\f1 \'e8})"_qs,
         u"èč"_qs,
         [](const TRichDocument& d) { EXPECT_EQ(SpanAt(d, 0, u"č").fFormat.fCharset, 238); }},
        {"ShiftJisDoubleBytes",
         uR"({\rtf1\ansi\ansicpg932{\fonttbl{\f0\fnil\fcharset128 MS Gothic;}}\f0 \'82\'a0\'82\'a2 x\'82\'a0})"_qs,
         u"あい xあ"_qs, {}},
        {"UnicodeWithDoubleByteFallback",
         uR"({\rtf1\ansi{\fonttbl{\f0\fnil\fcharset128 MS Gothic;}}\f0\uc2\u12354\'82\'a0 end})"_qs,
         u"あ end"_qs, {}},
        {"UnicodeSkipCountsScopedPerGroup",
         uR"({\rtf1 a\u8364?b{\uc2\u8364\'80\'80c}\u8364?d{\uc0\u937 e}f\u-3913?})"_qs,
         u"a€b€c€dΩef\uF0B7"_qs, {}},
        {"SurrogatePair", uR"({\rtf1 x\u-10179?\u-8704?y})"_qs, u"x\U0001F600y"_qs, {}},
        {"NestedGroupsAndPlain", uR"({\rtf1{\b bold {\i both} b}{\plain x}})"_qs, u"bold both bx"_qs,
         [](const TRichDocument& d) {
             // The inner group inherits bold and adds italic. When it closes, italic goes with it,
             // but bold stays until the outer group closes.
             EXPECT_TRUE(SpanAt(d, 0, u"both").fFormat.fItalic);
             EXPECT_TRUE(SpanAt(d, 0, u"both").fFormat.fBold);
             EXPECT_FALSE(SpanAt(d, 0, u" b").fFormat.fItalic);
             EXPECT_TRUE(SpanAt(d, 0, u" b").fFormat.fBold);
             EXPECT_FALSE(SpanAt(d, 0, u"x").fFormat.fBold);
         }},
        {"RichEditBullets",
         uR"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil Arial;}{\f1\fnil\fcharset2 Symbol;}}
\pard{\pntext\f1\'B7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'B7}}\fi-360\li720 one\par
{\pntext\f1\'B7\tab}two\par
\pard three\par
})"_qs,
         u"one\r\ntwo\r\nthree"_qs,
         [](const TRichDocument& d) {
             ASSERT_EQ(d.fParagraphs.size(), 3u);
             // The second paragraph has just the \pntext group and no \pn of its own. It is still
             // a bullet with both indents because paragraph formats carry on past \par until the
             // next \pard, which is what makes the third one plain.
             EXPECT_EQ(d.fParagraphs[1].fFormat.fList.fKind, TListKind::Bullet);
             EXPECT_EQ(d.fParagraphs[1].fFormat.fLeftIndent, 720);
             EXPECT_EQ(d.fParagraphs[1].fFormat.fFirstIndent, -360);
             EXPECT_EQ(d.fParagraphs[2].fFormat.fList.fKind, TListKind::None);
         }},
        {"RichEditNumbering",
         uR"({\rtf1\pard{\pntext\f0 1.\tab}{\*\pn\pnlvlbody\pnf0\pnindent0\pnstart3\pnucrm{\pntxta.}}\fi-360\li720 a\par{\pntext\f0 2.\tab}b\par})"_qs,
         u"a\r\nb"_qs,
         [](const TRichDocument& d) {
             // Kind and start come from the \pn group, \pnucrm and \pnstart3. The "1." inside
             // \pntext is there for readers without list support, so it neither decides the format
             // nor shows in the text.
             EXPECT_EQ(d.fParagraphs[0].fFormat.fList, (TListFormat{TListKind::UpperRoman, 0, 3}));
         }},
        {"WordProcessorDocument",
         uR"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\froman\fcharset0\fprq2{\*\panose 02020603050405020304}Times New Roman;}{\f1\fswiss\fcharset0 Arial;}}
{\colortbl;\red0\green0\blue0;\red0\green0\blue255;}
{\stylesheet{\ql \li0\ri0\widctlpar\f0\fs24 \snext0 Normal;}{\*\cs10 \additive Default Paragraph Font;}}
{\*\listtable{\list\listtemplateid1{\listlevel\levelnfc23\levelstartat1{\leveltext\'01\u-3913 ?;}{\levelnumbers;}\f3\fi-360\li720}{\listlevel\levelnfc4\levelstartat2{\leveltext\'02\'01.;}{\levelnumbers\'01;}}\listid100}}
{\*\listoverridetable{\listoverride\listid100\listoverridecount0\ls1}}
{\info{\title My title}{\author Someone}}
\paperw12240\paperh15840\margl1800\margr1800
\pard\plain \s0\qc\f0\fs24 Title line\par
{\listtext\pard\plain\f3 \'b7\tab}\pard\plain \ls1\ilvl0\fi-360\li720 Item one\par
{\listtext\pard\plain b.\tab}\pard\plain \ls1\ilvl1\fi-360\li1440 Sub item\par
\trowd\trgaph108\cellx4320\cellx8640\pard\intbl A1\cell A2\cell\row
\trowd\trgaph108\cellx4320\cellx8640\pard\intbl\cell B2\cell\row
\pard {\field{\*\fldinst HYPERLINK "http://example.com"}{\fldrslt{\ul\cf2 link}}} end\par
})"_qs,
         u"Title line\r\nItem one\r\nSub item\r\nA1\tA2\r\n\tB2\r\nlink end"_qs,
         [](const TRichDocument& d) {
             // Three lines, two table rows and the line with the link. Each row becomes one
             // paragraph with tabs between its cells, so the row with an empty first cell starts
             // with a tab.
             ASSERT_EQ(d.fParagraphs.size(), 6u);
             EXPECT_EQ(d.fParagraphs[0].fFormat.fAlignment, TAlignment::Center);
             EXPECT_EQ(SpanAt(d, 0, u"Title").fFormat.fFontName, "Times New Roman");
             // \ls1 leads through the override table to list 100, and \ilvl picks the level there.
             // Level 0 has number format 23, a bullet starting at 1; level 1 has format 4,
             // lower-case letters starting at 2.
             EXPECT_EQ(d.fParagraphs[1].fFormat.fList, (TListFormat{TListKind::Bullet, 0, 1}));
             EXPECT_EQ(d.fParagraphs[2].fFormat.fList, (TListFormat{TListKind::LowerAlpha, 1, 2}));
             EXPECT_EQ(d.fParagraphs[3].fFormat.fList.fKind, TListKind::None);
             EXPECT_TRUE(SpanAt(d, 5, u"link").fFormat.fUnderline);
             // The table starts with the empty automatic entry, then black, then blue, so \cf2 is
             // blue. Colour and underline end with the field's result group, before " end".
             EXPECT_EQ(SpanAt(d, 5, u"link").fFormat.fColor, 0x0000FFu);
             EXPECT_FALSE(SpanAt(d, 5, u" end").fFormat.fUnderline);
         }},
        {"PictureOnly",
         uR"({\rtf1 {\pict\pngblip\picw1\pich1\picwgoal15\pichgoal15 89504e47}\par})"_qs, u""_qs,
         [](const TRichDocument& d) {
             ASSERT_EQ(ObjectCount(d), 1);
             // The object keeps the picture's whole group as it stood in the source, braces
             // included, and not a decoded image.
             EXPECT_EQ(d.fParagraphs[0].fSpans[0].fObject->fRtf,
                       R"({\pict\pngblip\picw1\pich1\picwgoal15\pichgoal15 89504e47})");
         }},
        {"ShapePictureAndFallback",
         uR"({\rtf1 a{\*\shppict{\pict\pngblip 0102}}{\nonshppict{\pict\wmetafile8 0304}}b})"_qs, u"ab"_qs,
         [](const TRichDocument& d) {
             // Of the two forms of one picture just the one under \shppict is kept, without its
             // wrapper, and the fallback is dropped. The spans are a, the picture and b, so the
             // picture has index 1.
             ASSERT_EQ(ObjectCount(d), 1);
             EXPECT_EQ(d.fParagraphs[0].fSpans[1].fObject->fRtf, R"({\pict\pngblip 0102})");
         }},
        {"EmbeddedObject",
         uR"({\rtf1 x{\object\objemb{\*\objclass Paint}{\*\objdata 0102}{\result{\pict\wmetafile8 0304}}}y})"_qs,
         u"xy"_qs, [](const TRichDocument& d) { EXPECT_EQ(ObjectCount(d), 1); }},
        {"BinaryData", uR"({\rtf1 a{\pict\bin4 }{\}}c\bin3 xyzd})"_qs, u"acd"_qs,
         [](const TRichDocument& d) { EXPECT_EQ(ObjectCount(d), 1); }},
        {"SpecialCharacters",
         uR"({\rtf1 a\tab b\line c\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote\~\_\-d\{\}\\})"_qs,
         u"a\tb\nc—–•‘’“”\u00A0\u2011\u00ADd{}\\"_qs, {}},
        {"ParagraphEnds", uR"({\rtf1 a\par\par})"_qs, u"a\r\n"_qs, {}},
        {"EscapedLineEnd", u"{\\rtf1 a\\\r\nb}"_qs, u"a\r\nb"_qs, {}},
        {"LoneEmptyParagraph", uR"({\rtf1 \pard\par})"_qs, u""_qs,
         [](const TRichDocument& d) { EXPECT_EQ(d.fParagraphs.size(), 1u); }},
        {"EmptyDocument", uR"({\rtf1 })"_qs, u""_qs,
         [](const TRichDocument& d) { EXPECT_TRUE(d.fParagraphs.empty()); }},
        {"FieldWithoutStar", uR"({\rtf1 {\field{\fldinst PAGE}{\fldrslt 3}}})"_qs, u"3"_qs, {}},
        {"HeadersFootnotesSkipped", uR"({\rtf1{\header head}body{\footnote note}})"_qs, u"body"_qs, {}},
        {"LiteralUnicodeInValue", u"{\\rtf1 Ωmega \\'e9}"_qs, u"Ωmega é"_qs, {}},
        {"LiteralHighBytes", u"{\\rtf1 caf\u00E9 \u0080\u00A9}"_qs, u"café €©"_qs, {}},
        {"ControlBytesAreNoText", uR"({\rtf1\ansicpg932 a\'0d\'0a\'09b\u13?\'a0c})"_qs, u"a\tbc"_qs, {}},
        {"MacCharset", uR"({\rtf1\mac caf\'8e})"_qs, u"café"_qs, {}},
        {"UnknownCodePageFallsBack", uR"({\rtf1\ansi\ansicpg9999 \'80})"_qs, u"€"_qs, {}},
        {"TruncatedDocument", uR"({\rtf1 Hello \b wor)"_qs, u"Hello wor"_qs,
         [](const TRichDocument& d) { EXPECT_TRUE(SpanAt(d, 0, u"wor").fFormat.fBold); }},
        {"TruncatedPicture", uR"({\rtf1 a{\pict\pngblip 0102)"_qs, u"a"_qs,
         [](const TRichDocument& d) { EXPECT_EQ(ObjectCount(d), 0); }},
        {"PictureNotOpeningItsGroup", uR"({\rtf1 {a\pict 00}b{\b\object 00}c{{}\pict 00}})"_qs, u"abc"_qs,
         [](const TRichDocument& d) { EXPECT_EQ(ObjectCount(d), 0); }},
        {"PictureWithBinaryPastTheEnd", uR"({\rtf1 a{\pict\bin9 xy}b})"_qs, u"a"_qs,
         [](const TRichDocument& d) { EXPECT_EQ(ObjectCount(d), 0); }},
        {"Garbage", uR"({\rtf1 {{{ a\'zz}}}}}b\ \'4)"_qs, u" azz"_qs, {}},
        {"TextAfterClosingBrace", uR"({\rtf1 a}}}b)"_qs, u"a"_qs, {}},
        {"HugeParameters", uR"({\rtf1\fs99999999999\u99999999999 x\bin-5 y{\uc99999\u65 abc}})"_qs,
         u"\uFFFFyA"_qs, {}},
    };
    return samples;
}

class RtfSampleTest : public ::testing::TestWithParam<TSample> {};

// Sends each sample through two readers, the pass that gives text alone and the one that builds
// the model, and holds them to the same expected text.
TEST_P(RtfSampleTest, PlainTextAndFormats) {
    const TSample& sample = GetParam();
    const TRichDocument document = ReadRtf(QStringView(sample.fRtf));
    EXPECT_EQ(PlainText(sample.fRtf), sample.fPlain);
    EXPECT_EQ(PlainText(document), sample.fPlain) << "model and streaming pass disagree";
    // A sample can be turned into bytes without loss only if no character lies above U+00FF. One
    // with a literal Ω is therefore tested as a string only.
    const bool latin1 = std::all_of(sample.fRtf.begin(), sample.fRtf.end(),
                                    [](QChar c) { return c.unicode() <= 0xFF; });
    if (latin1) { // the same value as 8-bit data
        const QByteArray bytes = sample.fRtf.toLatin1();
        EXPECT_EQ(PlainTextOfRtf(bytes), sample.fPlain);
        // The model has to be the same from bytes and from a string. A literal U+0080 must thus
        // read as the euro sign in both, like the byte 0x80 in code page 1252.
        EXPECT_EQ(ReadRtf(QByteArrayView(bytes)), document);
    }
    // Calling an empty std::function throws, and many samples leave the check out.
    if (sample.fCheck)
        sample.fCheck(document);
}

// The written RTF need not look like the sample, as headers and styles the model does not hold are
// gone. What must hold is that reading it gives the same model, and that writing that model again
// gives the same bytes.
TEST_P(RtfSampleTest, WriterRoundTrip) {
    const TRichDocument document = ReadRtf(QStringView(GetParam().fRtf));
    const QByteArray written = WriteRtf(document);
    const TRichDocument again = ReadRtf(QByteArrayView(written));
    EXPECT_EQ(again, document) << written.toStdString();
    EXPECT_EQ(WriteRtf(again), written);
    // The text pass has to understand the writer's own output too, not just the samples.
    EXPECT_EQ(PlainTextOfRtf(written), PlainText(document));
}

// Goes from the model to Qt's text document and back with no RTF between, so a loss seen here but
// not in the writer's round trip lies in the bridge.
TEST_P(RtfSampleTest, TextDocumentRoundTrip) {
    const TRichDocument document = ReadRtf(QStringView(GetParam().fRtf));
    QTextDocument textDocument;
    ToTextDocument(document, textDocument);
    EXPECT_EQ(FromTextDocument(textDocument), document) << WriteRtf(FromTextDocument(textDocument)).toStdString();
}

// Names each test after its sample, so a failure can be found and run by name instead of by an
// index that shifts when a sample is added.
INSTANTIATE_TEST_SUITE_P(Samples, RtfSampleTest, ::testing::ValuesIn(Samples()),
                         [](const auto& info) { return std::string(info.param.fName); });

// Each special character inside a word: what the reader makes of it, the plain text, and
// the form the writer gives it back in.
TEST(RtfSpecialCharacterTest, ReaderPlainTextAndWriterAgree) {
    // A control word in fRtf ends with a blank that belongs to it and is not text. Without it
    // \emdash and the following "phen" would be read as one unknown word.
    struct TCase {
        const char* fRtf;
        char16_t fChar;
        const char* fWritten;
    };
    static constexpr TCase kCases[] = {
        {"\\-", 0x00AD, "hy\\-phen"},          {"\\~", 0x00A0, "hy\\~phen"},
        {"\\_", 0x2011, "hy\\_phen"},          {"\\emdash ", 0x2014, "hy\\u8212?phen"},
        {"\\endash ", 0x2013, "hy\\u8211?phen"},   {"\\lquote ", 0x2018, "hy\\u8216?phen"},
        {"\\rquote ", 0x2019, "hy\\u8217?phen"},   {"\\ldblquote ", 0x201C, "hy\\u8220?phen"},
        {"\\rdblquote ", 0x201D, "hy\\u8221?phen"}, {"\\bullet ", 0x2022, "hy\\u8226?phen"},
        {"\\tab ", u'\t', "hy\\tab phen"},
    };
    for (const TCase& c : kCases) {
        SCOPED_TRACE(c.fRtf);
        // Letters stand directly on both sides, so a blank too many or a letter swallowed around
        // the special character changes the expected text.
        const QString rtf = u"{\\rtf1\\ansi hy"_qs + QLatin1StringView(c.fRtf) + u"phen}"_qs;
        const QString expected = u"hy"_qs + QChar(c.fChar) + u"phen"_qs;
        const TRichDocument document = ReadRtf(QStringView(rtf));
        ASSERT_EQ(document.fParagraphs.size(), 1u);
        EXPECT_EQ(document.fParagraphs[0].fText, expected);
        EXPECT_EQ(PlainText(rtf), expected);
        EXPECT_FALSE(IsBlank(rtf));
        const QByteArray written = WriteRtf(document);
        // Checks the exact spelling, which the comparisons below cannot do: they would accept any
        // form that reads back as the same character.
        EXPECT_TRUE(written.contains(c.fWritten)) << written.toStdString();
        EXPECT_EQ(PlainTextOfRtf(written), expected);
        EXPECT_EQ(ReadRtf(QByteArrayView(written)), document);
    }
}

} // namespace
