// The model built by hand: writer and text-document round trips of every format, the
// entry points, fragment insertion and the reader's bounds.

#include "platform/rtf/rich_document.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/rtf/text_document_bridge.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

#include <limits>

using namespace quill::rtf;

namespace {

// Sizes are in half-points, as \fs gives them, so 20 is 10 pt and 19 is 9.5 pt. A colour is
// 0xRRGGBB unless it is left at kAutoColor. Charset, background and styles keep the defaults of
// TCharFormat until a test sets them.
TCharFormat Format(const char* yFont, int ySize, uint32_t yColor = kAutoColor) {
    TCharFormat format;
    format.fFontName = QString::fromLatin1(yFont);
    format.fSize = ySize;
    format.fColor = yColor;
    return format;
}

// mAppendText adds the text together with the span that formats it, so a test that needs a second
// run appends to the result through the same method and the span positions stay in step with the
// text.
TParagraph Paragraph(const QString& yText, const TCharFormat& yFormat = TCharFormat(),
                     TParagraphFormat yParagraphFormat = TParagraphFormat()) {
    TParagraph paragraph;
    paragraph.fFormat = std::move(yParagraphFormat);
    paragraph.mAppendText(yText, yFormat);
    return paragraph;
}

// Takes the object from the bridge instead of writing its RTF by hand: a small image goes into a
// text document and comes back as the object of the first span. The shared pointer keeps that
// object alive after the local model is gone.
std::shared_ptr<const TEmbeddedObject> Picture() {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QTextDocument source;
    // The name is what ties the pixels to the image inserted below, which refers to its data by
    // name.
    source.addResource(QTextDocument::ImageResource, QUrl("img"), image);
    QTextCursor(&source).insertImage("img");
    const TRichDocument read = FromTextDocument(source);
    return read.fParagraphs.at(0).fSpans.at(0).fObject;
}

// The indents, the spacings and the bytes of the colour 0x123456 all differ among themselves, so a
// round trip that swaps left with right or red with blue compares unequal.
TRichDocument EveryFormat() {
    TRichDocument document;
    TCharFormat fancy = Format("Courier New", 19, 0x123456);
    // 204 is the Cyrillic charset, whose code page has no ü, ï or ö. The text given this format
    // survives only if the writer does not depend on the font's code page to hold it.
    fancy.fCharset = 204;
    fancy.fBackground = 0xFFFF00;
    fancy.fBold = fancy.fItalic = fancy.fUnderline = fancy.fStrikeOut = true;

    TParagraphFormat indented;
    indented.fLeftIndent = 720;
    // A negative first indent makes a hanging paragraph: the first line starts at 720 - 360 = 360
    // twips, the others at 720.
    indented.fFirstIndent = -360;
    indented.fRightIndent = 144;
    indented.fSpaceBefore = 60;
    indented.fSpaceAfter = 120;
    // With fLineMultiple set the value counts 240ths of a line, so 360 is one and a half lines.
    indented.fLineSpacing = 360;
    indented.fLineMultiple = true;
    indented.fAlignment = TAlignment::Justify;
    indented.fTabs = {{1440, TTabKind::Left}, {2880, TTabKind::Center}, {4320, TTabKind::Right},
                      {5760, TTabKind::Decimal}};
    TParagraph first = Paragraph(u"Plain {braces} \\ and\ttab"_qs, Format("Arial", 20), indented);
    // The emoji takes two UTF-16 units, and the \n is a line break inside the paragraph, so it
    // must not come back as a second paragraph.
    first.mAppendText(u" ünïcödé € \U0001F600 line\nbreak"_qs, fancy);
    // The object stands between two runs of text, so an error in how much room it takes in the
    // paragraph would shift the span after it.
    first.mAppendObject(Picture(), fancy);
    first.mAppendText(u"after"_qs, Format("Arial", 20, 0x00FF00));
    document.fParagraphs.push_back(std::move(first));

    TParagraphFormat exact;
    // A negative spacing is an exact height, here 300 twips or 15 pt, in contrast to the multiple
    // above.
    exact.fLineSpacing = -300;
    exact.fAlignment = TAlignment::Right;
    document.fParagraphs.push_back(Paragraph(u"exact"_qs, Format("Arial", 20), exact));

    const TListKind kinds[] = {TListKind::Bullet, TListKind::Decimal, TListKind::LowerAlpha,
                               TListKind::UpperAlpha, TListKind::LowerRoman, TListKind::UpperRoman};
    uint8_t level = 0;
    for (TListKind kind : kinds) {
        TParagraphFormat list;
        // The last member is the start number. It is 4 for the bullet too, so it has to survive
        // even where no number is shown.
        list.fList = {kind, level, 4};
        list.fLeftIndent = 360 * (level + 1);
        document.fParagraphs.push_back(Paragraph(u"item"_qs, Format("Arial", 20), list));
        // Levels run 0, 1, 2, 0, 1, 2 over the six kinds, which gives left indents of 360, 720 and
        // 1080 twice.
        level = static_cast<uint8_t>((level + 1) % 3);
    }
    // An empty paragraph at the very end has no character to carry its format, so its alignment
    // must survive on the paragraph alone.
    TParagraphFormat centred;
    centred.fAlignment = TAlignment::Center;
    document.fParagraphs.push_back(Paragraph(u""_qs, Format("Arial", 20), centred));
    return document;
}

TEST(RichDocumentTest, EveryFormatSurvivesWriterAndTextDocument) {
    const TRichDocument document = EveryFormat();
    const QByteArray written = WriteRtf(document);
    const TRichDocument read = ReadRtf(QByteArrayView(written));
    // Both sides are printed as RTF on a mismatch, because the writer's output shows which format
    // was lost.
    EXPECT_EQ(read, document) << written.toStdString() << "\n" << WriteRtf(read).toStdString();
    EXPECT_EQ(WriteRtf(document), written);
    for (char c : written)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80u) << "the writer writes 7-bit RTF";

    QTextDocument textDocument;
    ToTextDocument(document, textDocument);
    EXPECT_EQ(FromTextDocument(textDocument), document);
    // The bridge reads an empty last block as no paragraph, as the empty document in
    // EditedContentBecomesRtf shows. The nine paragraphs here therefore need ten blocks, or the
    // centred one would vanish on the way back.
    EXPECT_EQ(textDocument.blockCount(), int(document.fParagraphs.size()) + 1)
        << "an empty last paragraph gets one more block";

    QTextDocument viaEntryPoints;
    // Goes from string to text document and back to string, and expects the very same characters,
    // so loading and saving an untouched value does not change it.
    ReadIntoTextDocument(QString::fromLatin1(written), viaEntryPoints);
    EXPECT_EQ(WriteFromTextDocument(viaEntryPoints), QString::fromLatin1(written));
}

// Block by block: formats, list formats, and each fragment's text and format.
void ExpectSameTextDocument(const QTextDocument& yActual, const QTextDocument& yExpected, const char* yName) {
    // The loop below tests only the validity of a while it advances both blocks, so equal counts
    // must be certain before it starts. ASSERT leaves this helper only; the calling test goes on
    // with its next case.
    ASSERT_EQ(yActual.blockCount(), yExpected.blockCount()) << yName;
    EXPECT_EQ(yActual.toHtml(), yExpected.toHtml()) << yName;
    for (QTextBlock a = yActual.begin(), e = yExpected.begin(); a.isValid(); a = a.next(), e = e.next()) {
        EXPECT_EQ(a.text(), e.text()) << yName;
        EXPECT_EQ(a.blockFormat(), e.blockFormat()) << yName << ": " << a.text().toStdString();
        // The block's own character format is compared as well, because an empty block has no
        // fragment that could show a difference.
        EXPECT_EQ(a.charFormat(), e.charFormat()) << yName << ": " << a.text().toStdString();
        // Must stop here on a mismatch, since the comparison below dereferences both lists once a
        // has one.
        ASSERT_EQ(bool(a.textList()), bool(e.textList())) << yName;
        if (a.textList()) {
            EXPECT_EQ(a.textList()->format(), e.textList()->format()) << yName;
        }
        QTextBlock::iterator f = a.begin(), g = e.begin();
        // Stops at the end of the shorter block; the check after the loop then reports fragments
        // left over on either side.
        for (; !f.atEnd() && !g.atEnd(); ++f, ++g) {
            EXPECT_EQ(f.fragment().text(), g.fragment().text()) << yName;
            EXPECT_EQ(f.fragment().charFormat(), g.fragment().charFormat()) << yName << ": " << f.fragment().text().toStdString();
        }
        EXPECT_TRUE(f.atEnd() && g.atEnd()) << yName << ": " << a.text().toStdString();
    }
}

// Puts the paragraph under test at index 1, between a plain one and an empty one with default
// formats, so a format that leaks into a neighbour shows up. The cases change the document through
// fParagraphs[1].
TRichDocument OneParagraph(const QString& yText, const TCharFormat& yFormat,
                           const TParagraphFormat& yParagraphFormat = TParagraphFormat()) {
    TRichDocument document;
    document.fParagraphs.push_back(Paragraph(u"before"_qs, Format("Arial", 20)));
    document.fParagraphs.push_back(Paragraph(yText, yFormat, yParagraphFormat));
    document.fParagraphs.emplace_back();
    return document;
}

// ReadsBackUnchanged decides whether a model may be loaded without going through RTF. Each case
// checks that answer, and then that loading the model and loading its RTF give the same text
// document whichever way was taken.
TEST(RtfEntryPointsTest, ADocumentLoadsAsItsRtfLoads) {
    TCharFormat fancy = Format("Courier New", 19, 0x123456);
    fancy.fBackground = 0xFFFF00;
    fancy.fBold = fancy.fItalic = fancy.fUnderline = fancy.fStrikeOut = true;
    fancy.fCharset = 204;
    TParagraphFormat indented;
    indented.fLeftIndent = -720;
    indented.fFirstIndent = 360;
    indented.fLineSpacing = -300;
    indented.fAlignment = TAlignment::Center;
    indented.fTabs = {{1440, TTabKind::Decimal}};
    // Joins what RTF has to escape: braces, backslash, non-ASCII letters, a surrogate pair, the
    // special blanks and hyphens, tab and line break. U+2029 is a paragraph separator in Unicode,
    // yet here it has to stay a character inside this one paragraph.
    TRichDocument mixed = OneParagraph(u"plain {\\} \u00e9\u20ac\U0001F600\u00a0\u00ad\u2011 a\tb\nc\u2029d"_qs, fancy, indented);
    mixed.fParagraphs[1].mAppendText(u"more"_qs, Format("", 2000));
    // Has the font name of the first span but not its charset 204. RTF keeps the charset in the
    // font table, so the two spans need an entry each.
    mixed.fParagraphs[1].mAppendText(u"same font"_qs, Format("Courier New", 19));
    TRichDocument emptySpan = OneParagraph(u"x"_qs, Format("Arial", 20));
    // A span of length 0 covers no character, so there is no text in the RTF that could carry its
    // format.
    emptySpan.fParagraphs[1].fSpans.insert(emptySpan.fParagraphs[1].fSpans.begin(), {0, 0, fancy, nullptr});
    TRichDocument manyTabs = OneParagraph(u"x"_qs, Format("Arial", 20));
    for (int i = 0; i < 70; ++i)
        manyTabs.fParagraphs[1].fFormat.fTabs.push_back({100 * (i + 1), TTabKind::Left});
    TParagraphFormat smallest;
    // The smallest int32_t has no positive counterpart, so code that negates an indent cannot
    // handle it like other negative values.
    smallest.fLeftIndent = std::numeric_limits<int32_t>::min();
    TCharFormat doubleByte = Format("MS Gothic", 20);
    doubleByte.fCharset = 128;
    // An entry of the RTF colour table has just red, green and blue, so the top byte 01 has no
    // place there and the colour cannot come back as it was.
    TCharFormat highColor = Format("Arial", 20, 0x01FF0000);
    TRichDocument picture = OneParagraph(u"x"_qs, Format("Arial", 20));
    picture.fParagraphs[1].mAppendObject(Picture(), Format("Arial", 20));

    const struct {
        const char* fName;
        TRichDocument fDocument;
        bool fDirect; // loaded without the RTF
    } cases[] = {
        {"mixed formats", mixed, true},
        {"no paragraph", TRichDocument(), true},
        {"every format", EveryFormat(), false},
        {"control characters", OneParagraph(u"a\u0001b\rc\u001fd"_qs, Format("Arial", 20)), false},
        {"font name with a semicolon", OneParagraph(u"x"_qs, Format("A;B", 20)), false},
        {"font name with blanks around", OneParagraph(u"x"_qs, Format(" Arial ", 20)), false},
        {"font name with a tab", OneParagraph(u"x"_qs, Format("Ari\tal", 20)), false},
        {"long font name", OneParagraph(u"x"_qs, Format(QByteArray(300, 'F').constData(), 20)), false},
        {"size zero", OneParagraph(u"x"_qs, Format("Arial", 0)), false},
        {"size too large", OneParagraph(u"x"_qs, Format("Arial", 5000)), false},
        {"double-byte charset", OneParagraph(u"a~\\b"_qs, doubleByte), false},
        {"colour beyond RGB", OneParagraph(u"x"_qs, highColor), false},
        {"empty span first", emptySpan, false},
        {"seventy tab stops", manyTabs, false},
        {"smallest indent", OneParagraph(u"x"_qs, Format("Arial", 20), smallest), false},
        {"picture", picture, false},
    };
    for (const auto& c : cases) {
        // The expected answer is pinned in both directions, so a change that merely sends more
        // documents through RTF fails here too.
        EXPECT_EQ(ReadsBackUnchanged(c.fDocument), c.fDirect) << c.fName;
        const QByteArray written = WriteRtf(c.fDocument);
        // Proves a positive answer: such a model must equal what the reader makes of its RTF.
        // After a negative answer only the two text documents below have to agree.
        if (ReadsBackUnchanged(c.fDocument)) {
            EXPECT_EQ(ReadRtf(QByteArrayView(written)), c.fDocument) << c.fName;
        }
        QTextDocument direct, viaRtf;
        // The first overload takes the model and chooses its own way; the second is given the RTF
        // and has to parse it.
        ReadIntoTextDocument(c.fDocument, direct);
        ReadIntoTextDocument(QString::fromLatin1(written), viaRtf);
        ExpectSameTextDocument(direct, viaRtf, c.fName);
    }
}

TEST(RichDocumentTest, SpansAreComparedByCharacter) {
    TParagraph whole = Paragraph(u"abcd"_qs, Format("Arial", 20));
    TParagraph cut = whole;
    // Cuts "abcd" into "ab" and "cd" with equal formats, which must still equal the single span.
    // Once "cd" is made bold the same cut counts as a difference.
    cut.fSpans = {{0, 2, Format("Arial", 20), nullptr}, {2, 2, Format("Arial", 20), nullptr}};
    EXPECT_EQ(whole, cut);
    cut.fSpans[1].fFormat.fBold = true;
    EXPECT_NE(whole, cut);
}

// Levels run 0, 0, 1, 1, 0, then a plain paragraph, then 0 again. The sub-items leave the outer
// count running, so the fifth paragraph is 3, while the plain paragraph ends the list and the last
// one starts again at 1.
TEST(RichDocumentTest, WriterNumbersListParagraphs) {
    TRichDocument document;
    TParagraphFormat numbered;
    numbered.fList = {TListKind::Decimal, 0, 1};
    TParagraphFormat sub;
    sub.fList = {TListKind::LowerRoman, 1, 1};
    for (const TParagraphFormat* format : {&numbered, &numbered, &sub, &sub, &numbered})
        document.fParagraphs.push_back(Paragraph(u"x"_qs, TCharFormat(), *format));
    document.fParagraphs.push_back(Paragraph(u"plain"_qs));
    document.fParagraphs.push_back(Paragraph(u"x"_qs, TCharFormat(), numbered));
    const QByteArray rtf = WriteRtf(document);
    QList<QByteArray> numbers;
    // The opening "{\pntext " is 9 characters long, so the number starts at at + 9 and runs up to
    // the next \tab.
    for (qsizetype at = rtf.indexOf("{\\pntext "); at >= 0; at = rtf.indexOf("{\\pntext ", at + 1))
        numbers.append(rtf.mid(at + 9, rtf.indexOf("\\tab", at) - at - 9));
    EXPECT_EQ(numbers, (QList<QByteArray>{"1.", "2.", "i.", "ii.", "3.", "1."}));

    // Letters carry on after z with two places: 27 is aa and 28 is ab. 1994 is m, cm, xc, iv. The
    // dot seen in the list above is not part of this text, and a bullet has none.
    const std::tuple<TListKind, int, const char*> cases[] = {
        {TListKind::Decimal, 12, "12"},     {TListKind::LowerAlpha, 1, "a"},
        {TListKind::LowerAlpha, 28, "ab"},  {TListKind::UpperAlpha, 26, "Z"},
        {TListKind::LowerRoman, 1994, "mcmxciv"}, {TListKind::UpperRoman, 4, "IV"},
        {TListKind::Bullet, 3, ""}};
    for (const auto& [kind, number, text] : cases)
        EXPECT_EQ(ListNumberText(kind, number), QString::fromLatin1(text)) << number;
}

TEST(RtfEntryPointsTest, RecognisesRtfAndBlankValues) {
    // Blanks and line ends before the opening brace are skipped, but other text there makes the
    // value plain, and so does a header that breaks off before it is complete.
    EXPECT_TRUE(IsRtf(u" \r\n{\\rtf1 x}"_qs));
    EXPECT_FALSE(IsRtf(u"{\\rt"_qs));
    EXPECT_FALSE(IsRtf(u"plain {\\rtf1}"_qs));
    // A value that is not RTF comes back as it is, with its \n and its trailing blank; line ends
    // are not turned into \r\n here as they are when a model is turned into text.
    EXPECT_EQ(PlainText(u"not rtf\nat all "_qs), u"not rtf\nat all "_qs);

    // Paragraph ends, tabs and the font table count as nothing, but a picture counts as content
    // even without text. The value with "late" shows that the scan may not stop at the first blank
    // paragraphs.
    const std::pair<const char*, bool> blanks[] = {
        {"", true},
        {"  \r\n\t", true},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}} \\par \\tab\\par }", true},
        {"{\\rtf1 {\\pict\\pngblip 00}}", false},
        {"{\\rtf1 {\\*\\shppict{\\pict\\pngblip 00}}}", false},
        {"{\\rtf1 x}", false},
        {"{\\rtf1\\ansi \\par \\tab\\par  late}", false},
        {"{\\rtf1 \\par {\\pict\\pngblip 00} \\par}", false},
        {"x", false},
    };
    for (const auto& [value, blank] : blanks)
        EXPECT_EQ(IsBlank(QString::fromLatin1(value)), blank) << value;
}

// What a text document shows for a value, as the notes control loads it.
QString ShownByTextDocument(const QString& yValue) {
    // A blank value can still hold several paragraph ends, which a text document would show as
    // empty lines, so it is answered before loading.
    if (IsBlank(yValue))
        return QString();
    QTextDocument document;
    ReadIntoTextDocument(yValue, document);
    // toPlainText gives \n for block ends and for line separators, and an ordinary blank for a
    // no-break space, so ControlText has to do the same.
    return document.toPlainText();
}

TEST(RtfEntryPointsTest, ControlTextIsWhatTheTextDocumentShows) {
    const QString values[] = {
        u"{\\rtf1 a\\u0?b\\u13?c\\'0d\\'0ad\\par}"_qs,
        u"{\\rtf1 a\\u8232?b\\u8233?c\\u-560?d\\u-559?e\\~f\\u65532?g}"_qs,
        u"{\\rtf1 {\\pict\\pngblip 00}\\par\\par}"_qs,
        u"{\\rtf1 \\par x\\par\\pard\\par}"_qs,
        u"{\\rtf1\\trowd\\cellx10 \\cell\\cell x\\cell\\row}"_qs,
        u"{\\rtf1 }"_qs,
        u"line\r\n\r\n\u00a0two\rthree\n"_qs,
    };
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        EXPECT_EQ(ControlText(value), ShownByTextDocument(value));
    }
}

TEST(RtfReaderTest, DecodesEveryWindowsCodePage) {
    const std::tuple<int, const char*, QString> cases[] = {
        {1250, "\\'8a", u"Š"_qs},  {1251, "\\'e6", u"ж"_qs},     {1252, "\\'9c", u"œ"_qs},
        {1253, "\\'e1", u"α"_qs},  {1254, "\\'f0", u"ğ"_qs},     {1255, "\\'e0", u"א"_qs},
        {1256, "\\'c7", u"ا"_qs},  {1257, "\\'e0", u"ą"_qs},     {1258, "\\'fe", u"₫"_qs},
        {874, "\\'a1", u"ก"_qs},   {932, "\\'93\\'fa", u"日"_qs}, {936, "\\'c4\\'e3", u"你"_qs},
        {949, "\\'c7\\'d1", u"한"_qs}, {950, "\\'a4\\'a4", u"中"_qs},
    };
    for (const auto& [page, bytes, text] : cases) {
        // There is no font table, so \ansicpg alone chooses the code page. For pages 932, 936, 949
        // and 950 the two escapes are the lead and trail byte of one character and must be joined
        // before decoding.
        const QString rtf = u"{\\rtf1\\ansi\\ansicpg%1 %2}"_qs.arg(page).arg(QLatin1StringView(bytes));
        EXPECT_EQ(PlainText(rtf), text) << page;
    }
}

// Every ASCII code unit, controls and DEL included, written under a font of each charset
// the reader knows and read back: printable ones, tabs and line breaks unchanged, the other
// controls (which the reader never gives) dropped, and no raw control byte or DEL written.
TEST(RtfWriterTest, AsciiSurvivesEveryCharset) {
    QString text;
    // Starts at 1, as NUL is no text, and ends with DEL at 0x7F.
    for (char16_t c = 1; c < 0x80; ++c)
        text += QChar(c);
    // Whatever the charset, some of these three lie outside its code page, so they test the way
    // around it as well.
    text += u"\u00e9\u65e5\U0001F600"_qs;
    QString expected = text;
    // DEL lies above 0x20 and therefore stays in the expected text, although it may not appear as
    // a raw byte in the RTF.
    expected.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n'; });
    // 128, 129, 134 and 136 are the double-byte charsets, where a byte in the ASCII range can also
    // be the second half of a character.
    for (int charset : {0, 1, 2, 77, 128, 129, 134, 136, 161, 162, 163, 177, 178, 186, 204, 222, 238, 255}) {
        TCharFormat format = Format("Font", 20);
        format.fCharset = static_cast<uint8_t>(charset);
        TRichDocument document;
        document.fParagraphs.push_back(Paragraph(text, format));
        const QByteArray written = WriteRtf(document);
        for (char c : written) {
            // char may be signed, so without the cast a byte from 0x80 up would be negative and
            // fail the range check for the wrong reason.
            const auto byte = static_cast<unsigned char>(c);
            EXPECT_TRUE((byte >= 0x20 && byte < 0x7F) || byte == '\n') << charset << ": byte " << int(byte);
        }
        const TRichDocument read = ReadRtf(QByteArrayView(written));
        // One paragraph in must be one paragraph out: the \n in the text may not split it. The
        // next line also needs the paragraph to exist.
        ASSERT_EQ(read.fParagraphs.size(), 1u) << charset;
        EXPECT_EQ(read.fParagraphs[0].fText, expected) << charset << "\n" << written.toStdString();
    }
    // The fuzzer's find: DEL under a double-byte charset.
    const QByteArray del = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset128 X;}}\\f0 a\\u127?b\\par}";
    const TRichDocument once = ReadRtf(QByteArrayView(del));
    EXPECT_EQ(PlainText(once), u"a\u007fb"_qs);
    EXPECT_EQ(ReadRtf(QByteArrayView(WriteRtf(once))), once);
}

TEST(RtfReaderTest, DeepNestingIsBounded) {
    constexpr int kDepth = 200000;
    // The x stands at the innermost level and the y after all the groups have closed. A reader
    // that recursed once per brace would run out of stack, and one that lost count of the braces
    // would miss the y.
    const QString deep = u"{\\rtf1 "_qs + QString(kDepth, u'{') + u"\\b x"_qs + QString(kDepth, u'}') + u"y}"_qs;
    EXPECT_EQ(PlainText(deep), u"xy"_qs);
    // The string above goes through the plain text pass; this one builds the model, which has to
    // bear the same depth.
    const TRichDocument document = ReadRtf(QStringView(deep));
    EXPECT_EQ(PlainText(document), u"xy"_qs);
}

TEST(RtfReaderTest, NonRtfValueIsReadAsLines) {
    // \r\n counts as one line end, and a lone \n or \r as one each, so there are four lines and no
    // empty one between them.
    const TRichDocument document = ReadRtf(QStringView(u"one\r\ntwo\nthree\rfour"_qs));
    ASSERT_EQ(document.fParagraphs.size(), 4u);
    EXPECT_EQ(PlainText(document), u"one\r\ntwo\r\nthree\r\nfour"_qs);
}

TEST(FragmentInsertTest, PastesAtTheEndWithItsOwnFormats) {
    TParagraphFormat labelFormat;
    labelFormat.fLeftIndent = 100;
    TRichDocument target;
    target.fParagraphs.push_back(Paragraph(u"Title"_qs, Format("Arial", 24, 0xFF0000)));
    target.fParagraphs.push_back(Paragraph(u"Notes: "_qs, Format("Arial", 20), labelFormat));

    TParagraphFormat noteFormat;
    noteFormat.fFirstIndent = 240;
    TRichDocument source;
    source.fParagraphs.push_back(Paragraph(u"first"_qs, Format("Georgia", 30, 0x0000FF), noteFormat));
    source.fParagraphs.push_back(Paragraph(u"second"_qs, Format("Georgia", 30)));

    // The first source paragraph joins the last target paragraph and brings its paragraph format,
    // the second follows as it is, and an empty paragraph with the target's old format closes the
    // document: Title, "Notes: first", "second", empty.
    AppendDocument(target, source);
    ASSERT_EQ(target.fParagraphs.size(), 4u);
    EXPECT_EQ(target.fParagraphs[1].fText, u"Notes: first"_qs);
    EXPECT_EQ(target.fParagraphs[1].fFormat, noteFormat);
    EXPECT_EQ(target.fParagraphs[1].fSpans.back().fFormat, Format("Georgia", 30, 0x0000FF));
    EXPECT_EQ(target.fParagraphs[1].fSpans.front().fFormat, Format("Arial", 20));
    EXPECT_EQ(target.fParagraphs[2], source.fParagraphs[1]);
    EXPECT_TRUE(target.fParagraphs[3].fText.isEmpty());
    EXPECT_EQ(target.fParagraphs[3].fFormat, labelFormat);

    const QByteArray rtf = WriteRtf(target);
    EXPECT_TRUE(rtf.contains("Arial;}{\\f1\\fnil\\fcharset0 Georgia;}}")) << rtf.toStdString();
    // The colours stand in order of first use after the empty entry for the automatic colour, so
    // red from the title is 1 and blue from the pasted text is 2.
    EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"));
    EXPECT_EQ(ReadRtf(QByteArrayView(rtf)), target);

    TRichDocument empty;
    AppendDocument(empty, source);
    // The trailing \r\n comes from the empty closing paragraph, which is added to an empty target
    // as well.
    EXPECT_EQ(PlainText(empty), u"first\r\nsecond\r\n"_qs);
    const TRichDocument before = target;
    // An empty source changes nothing; not even the closing paragraph is added.
    AppendDocument(target, TRichDocument());
    EXPECT_EQ(target, before);
}

TEST(TextDocumentBridgeTest, EditedContentBecomesRtf) {
    QTextDocument edited;
    QTextCursor cursor(&edited);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(u"Bold"_qs, bold);
    // The default format has to be passed, because insertText without a format would go on in
    // bold.
    cursor.insertText(u" text"_qs, QTextCharFormat());
    cursor.insertBlock();
    QImage image(5, 4, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    edited.addResource(QTextDocument::ImageResource, QUrl("pasted"), image);
    cursor.insertImage("pasted");

    const QString rtf = WriteFromTextDocument(edited);
    // The picture adds no character to the plain text, so the second paragraph shows only as the
    // line end before it. The value is still not blank.
    EXPECT_EQ(PlainText(rtf), u"Bold text\r\n"_qs);
    EXPECT_FALSE(IsBlank(rtf));
    const TRichDocument document = ReadRtf(QStringView(rtf));
    EXPECT_TRUE(document.fParagraphs.at(0).fSpans.at(0).fFormat.fBold);
    EXPECT_FALSE(document.fParagraphs.at(0).fSpans.at(1).fFormat.fBold);
    const TSpan& picture = document.fParagraphs.at(1).fSpans.at(0);
    ASSERT_TRUE(picture.fObject);
    // Size and colour are taken from the decoded picture, so its data has gone through the RTF and
    // back, not just a reference to it.
    EXPECT_EQ(ObjectImage(*picture.fObject).size(), image.size());
    EXPECT_EQ(ObjectImage(*picture.fObject).pixelColor(0, 0), QColor(Qt::blue));

    QTextDocument empty;
    EXPECT_TRUE(IsBlank(WriteFromTextDocument(empty)));
    EXPECT_TRUE(ReadRtf(QStringView(WriteFromTextDocument(empty))).fParagraphs.empty());
}

} // namespace

namespace quill::rtf {
namespace {

// A document of plain paragraphs; "• " makes one bulleted, "> " centred, "*" bold.
TRichDocument Paragraphs(std::initializer_list<const char*> yTexts) {
    TRichDocument document;
    for (const char* text : yTexts) {
        TParagraph& p = document.fParagraphs.emplace_back();
        QString t = QString::fromUtf8(text);
        if (t.startsWith(u"• ")) p.fFormat.fList.fKind = TListKind::Bullet;
        if (t.startsWith(u"> ")) p.fFormat.fAlignment = TAlignment::Center;
        // Both paragraph marks are two UTF-16 units long and are cut off before the star is looked
        // for, so "> *head" becomes a centred, bold "head". The cut relies on the format having
        // left its default.
        if (p.fFormat != TParagraphFormat()) t = t.mid(2);
        TCharFormat format;
        format.fBold = t.startsWith(u'*');
        p.mAppendText(format.fBold ? t.mid(1) : t, format);
    }
    return document;
}

QString Written(const QTextDocument& yDocument) { return WriteFromTextDocument(yDocument); }

// Every selection of a few documents, copied and pasted back over itself through the
// clipboard's RTF, or cut and pasted where it was, leaves the document as it was.
TEST(RichFragmentTest, EverySelectionPastedBackOverItselfChangesNothing) {
    const TRichDocument documents[] = {
        Paragraphs({"• one", "• two", "red", "", "three"}),
        Paragraphs({"> *head", "", "• a", "> b", "plain"}),
    };
    for (const TRichDocument& document : documents) {
        QTextDocument shown;
        ReadIntoTextDocument(document, shown);
        const QString before = Written(shown);
        // characterCount includes the end of the last block, so one less is the last cursor
        // position. The first document has 14 letters in 5 blocks, so end is 18 and there are 171
        // selections, each tried copied and cut.
        const int end = shown.characterCount() - 1;
        for (int from = 0; from < end; ++from)
            for (int to = from + 1; to <= end; ++to)
                for (const bool cut : {false, true}) {
                    SCOPED_TRACE(testing::Message() << from << ".." << to << (cut ? " cut" : " copied"));
                    QTextDocument edited;
                    // Loads the document anew each time, so one selection's edit cannot hide or
                    // cause a failure in the next.
                    ReadIntoTextDocument(document, edited);
                    QTextCursor selection(&edited);
                    selection.setPosition(from);
                    selection.setPosition(to, QTextCursor::KeepAnchor);
                    // The fragment has to be taken before the cut, which removes what it
                    // describes. Writing and reading it puts it through the same RTF as the
                    // clipboard.
                    const TRichFragment copied = ReadRtfFragment(WriteRtf(FragmentOfSelection(selection)));
                    if (cut) RemoveSelection(selection);
                    // After a copy the cursor still holds the selection, so the paste replaces it;
                    // after a cut it goes in at the place left behind.
                    InsertFragment(selection, copied);
                    ASSERT_EQ(Written(edited).toStdString(), before.toStdString());
                }
    }
}

// A part of one paragraph carries no paragraph of its own; a paragraph's mark carries its
// format to where it is pasted, and what follows the insertion point keeps its own.
TEST(RichFragmentTest, APasteTakesOnlyWhatWasSelected) {
    // Positions count a paragraph end as one: "one" is 0 to 3, "two" 4 to 7, "plain" 8 to 13. So 1
    // to 10 selects "ne", "two" and "pl"; pasted at 13, "plain" gains "ne" and the bullet, while
    // "pl" ends up in a plain paragraph.
    const struct {
        const char* fName;
        int fFrom, fTo, fAt;
        std::vector<const char*> fAfter;
    } cases[] = {
        {"a word of a bullet at the end of another", 1, 3, 7, {"• one", "• twone", "plain"}},
        {"a bullet with its mark at the start of a plain line", 0, 4, 8, {"• one", "• two", "• one", "plain"}},
        {"from inside a bullet into a plain line", 1, 10, 13, {"• one", "• two", "• plainne", "• two", "pl"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fName);
        QTextDocument edited;
        ReadIntoTextDocument(Paragraphs({"• one", "• two", "plain"}), edited);
        QTextCursor at(&edited);
        at.setPosition(c.fFrom);
        at.setPosition(c.fTo, QTextCursor::KeepAnchor);
        const TRichFragment copied = ReadRtfFragment(WriteRtf(FragmentOfSelection(at)));
        // Moves without KeepAnchor, which drops the selection, so the fragment is inserted and
        // replaces nothing.
        at.setPosition(c.fAt);
        InsertFragment(at, copied);
        QTextDocument expected;
        TRichDocument after;
        for (const char* text : c.fAfter) after.fParagraphs.push_back(Paragraphs({text}).fParagraphs[0]);
        ReadIntoTextDocument(after, expected);
        EXPECT_EQ(Written(edited).toStdString(), Written(expected).toStdString());
    }
}

// Return over a selection: one paragraph break, the text before in its paragraph's format,
// the text after in its own; within one paragraph both parts keep its format.
TEST(RichFragmentTest, ABreakReplacesTheSelection) {
    const struct {
        int fFrom, fTo;
        // Positions are counted as in the paste cases above. 3 to 4 selects just a paragraph end,
        // so replacing it by a break changes nothing. 0 to 13 empties the document and expects one
        // bullet, as the empty last paragraph after it is not written.
        std::vector<const char*> fAfter;
    } cases[] = {{1, 10, {"• o", "ain"}}, {0, 8, {"• ", "plain"}}, {1, 2, {"• o", "• e", "• two", "plain"}},
                 {3, 4, {"• one", "• two", "plain"}}, {0, 13, {"• "}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fFrom << ".." << c.fTo);
        QTextDocument edited;
        ReadIntoTextDocument(Paragraphs({"• one", "• two", "plain"}), edited);
        QTextCursor at(&edited);
        // Sets the end first and then extends back to the start, so the cursor's position lies
        // before its anchor. BreakParagraph has to cope with a selection made backwards.
        at.setPosition(c.fTo);
        at.setPosition(c.fFrom, QTextCursor::KeepAnchor);
        BreakParagraph(at);
        TRichDocument after;
        for (const char* text : c.fAfter) after.fParagraphs.push_back(Paragraphs({text}).fParagraphs[0]);
        QTextDocument expected;
        ReadIntoTextDocument(after, expected);
        EXPECT_EQ(Written(edited).toStdString(), Written(expected).toStdString());
    }
}

} // namespace
} // namespace quill::rtf
