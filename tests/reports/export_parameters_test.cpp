/*
 * Checks how outline symbols, per-level formatting and field formatting turn into text and
 * character attributes, and how the rich text builder turns those into RTF. The symbol cases
 * compare plain strings. The level and field cases apply a list or field to a builder and read the
 * attributes back at its insertion point, so calls made on one builder build on each other. The
 * last case writes RTF and parses it again, which checks paragraphs through the reader rather than
 * by comparing markup.
 */
#include "reports/export_parameters.h"

#include "platform/rtf/rtf_reader.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

using T = TNodeSymbolType;
using M = TSurroundMode;

// The letter rows fix where the text grows: 27 is 26 + 1 and gives "aa", 53 is 2 x 26 + 1 and
// gives "ba", 676 is 25 x 26 + 26 and gives "yz". One past a power of 26 adds a letter, so 677
// gives "aaa" and 17577 gives "aaaa".
TEST(ExportSymbols, LettersNumeralsBulletsAndSurrounds) {
    const struct {
        // Bullets ignore the counter: 5 still gives a single bullet. A Roman zero has no digits,
        // but its parentheses remain, giving "()".
        int fCounter;
        T fType;
        // In a dot chain the parent's finished symbol comes first. A dot is put between only if
        // the parent does not already end in one: "1." gives "1.1.", while "1)" gives "1).1)" and
        // "II" gives "II.<4>". An empty parent adds no dot.
        const char* fParent;
        // The surround wraps the level's own symbol, not the whole chain, as "II.<4>" shows.
        M fSurround;
        // With pmNoPrefix the result is empty, even when a bullet and a surround are given.
        TKQPrefixMode fMode;
        QString fExpected;
    } cases[] = {
        {677, T::SmallLetters, "", M::Nothing, pmShortPrefix, "aaa"},
        {676, T::SmallLetters, "", M::Nothing, pmShortPrefix, "yz"},
        {27, T::SmallLetters, "", M::Nothing, pmShortPrefix, "aa"},
        {53, T::SmallLetters, "", M::Nothing, pmShortPrefix, "ba"},
        {17577, T::SmallLetters, "", M::Nothing, pmShortPrefix, "aaaa"},
        {28, T::Capitals, "", M::Nothing, pmShortPrefix, "AB"},
        {1999, T::RomanNumeralsUpperCase, "", M::Nothing, pmShortPrefix, "MCMXCIX"},
        {4000, T::RomanNumeralsLowerCase, "", M::Period, pmShortPrefix, "mmmm."},
        {0, T::RomanNumeralsUpperCase, "", M::Parentheses, pmShortPrefix, "()"},
        {3, T::ArabicNumbers, "", M::SquareBrackets, pmShortPrefix, "[3]"},
        {5, T::BulletNormal, "", M::Period, pmShortPrefix, QString(QChar(0x2022)) + "."},
        {5, T::BulletSquareBlack, "", M::Dashes, pmShortPrefix, "-" + QString(QChar(0x25A0)) + "-"},
        {1, T::BulletSquareWhite2, "", M::Nothing, pmShortPrefix, QString(QChar(0x274F))},
        {1, T::ArabicNumbers, "1.", M::Period, pmDotChain, "1.1."},
        {1, T::ArabicNumbers, "1)", M::Parenthesis, pmDotChain, "1).1)"},
        {2, T::Capitals, "", M::Underscore, pmDotChain, "_B_"},
        {4, T::ArabicNumbers, "II", M::Angles, pmDotChain, "II.<4>"},
        {1, T::BulletNormal, "", M::Brackets, pmNoPrefix, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TExportParameters::mNextSymbol(c.fCounter, c.fType, c.fParent, c.fSurround, c.fMode), c.fExpected)
            << c.fCounter << " " << int(c.fType);
    // Numbers below one have no letters, and an empty text gets no suffix, so a missing symbol
    // does not leave a lone period.
    EXPECT_EQ(TExportParameters::mIntegerToAlpha(-3, true), "");
    EXPECT_EQ(TExportParameters::mAddSuffixChar("", '.'), "");
}

TEST(ExportLevels, LookupsClampAndEmptyListsGiveDefaults) {
    TNodePrefixSizeList sizes;
    // An empty list must answer with a neutral value, here 100 percent, since there is no entry to
    // clamp to.
    EXPECT_EQ(sizes.mGetTheSize(3), 100);
    for (int v : {150, 125, 80}) sizes.Add(v);
    // A level deeper than the list uses the last entry and a negative one the first, so three
    // sizes serve an outline of any depth.
    EXPECT_EQ(sizes.mGetTheSize(7), 80);
    EXPECT_EQ(sizes.mGetTheSize(-1), 150);
    EXPECT_EQ(TNodePrefixColorList(false).mGetTheColor(0), clDefault);
    // The full style set is the marker for "use the default styles", not a request for every style
    // at once.
    EXPECT_EQ(TNodePrefixStyleList(false).mGetTheStyles(0), kAllFontStyles);
    EXPECT_EQ(TNodePrefixFontNameList().mGetTheFontName(0), "");

    TPrefixList prefixes;
    EXPECT_EQ(prefixes.mGetTheType(0), nullptr);
    // With no entries there is no next position, hence -1. Otherwise the position moves on by one
    // and stops at the last entry, so position 1 of two stays 1.
    EXPECT_EQ(prefixes.mGetNextNodeSymbolPos(0), -1);
    prefixes.Add(std::make_unique<TNodePrefixData>(T::Capitals, M::Period));
    prefixes.Add(std::make_unique<TNodePrefixData>(T::ArabicNumbers, M::Nothing));
    EXPECT_EQ(prefixes.mGetNextNodeSymbolPos(0), 1);
    EXPECT_EQ(prefixes.mGetNextNodeSymbolPos(1), 1);
    EXPECT_EQ(prefixes.mGetTheType(5)->pNodeSymbolType(), T::ArabicNumbers);
}

TEST(ExportLevels, ApplyingLevelAttributesToTheInsertionPoint) {
    rtf::TRichBuilder b;
    rtf::TCharFormat def;
    def.fFontName = "Serif";
    // Sizes in the builder are half points, so 22 is 11 points.
    def.fSize = 22;
    def.fColor = 0x112233;
    def.fItalic = true;
    b.set_DefAttributes(def);

    TNodePrefixSizeList sizes;
    sizes.Add(150);
    sizes.mApplyAsNecessary(b, 0);
    // 150 percent of 11 is 16.5, which comes down to 16 whole points and is stored as 32.
    EXPECT_EQ(b.SelAttributes().fSize, 32) << "150 % of 11 points is 16";

    TNodePrefixColorList colors(false);
    colors.Add(clDefault);
    colors.Add(0x0000FF); // red
    colors.mApplyAsNecessary(b, 0, 0x00FF00);
    // The clDefault entry takes the builder's default colour, not the tree colour passed in.
    EXPECT_EQ(b.SelAttributes().fColor, 0x112233u);
    colors.mApplyAsNecessary(b, 4, 0x00FF00);
    // Level 4 clamps to the second entry. TColor keeps red in its low byte while the builder keeps
    // it in the high one, so 0x0000FF arrives as 0xFF0000.
    EXPECT_EQ(b.SelAttributes().fColor, 0xFF0000u);
    TNodePrefixColorList(true).mApplyAsNecessary(b, 0, 0x00FF00);
    EXPECT_EQ(b.SelAttributes().fColor, 0x00FF00u) << "the tree's colour";

    TNodePrefixStyleList styles(false);
    styles.mApplyAsNecessary(b, 0, {fsUnderline}, true);
    // With no entries the default italic applies, and the true argument adds bold on top.
    EXPECT_TRUE(b.SelAttributes().fBold && b.SelAttributes().fItalic) << "default plus bold, second part";
    styles.Add({fsUnderline});
    styles.mApplyAsNecessary(b, 0, {}, false);
    EXPECT_TRUE(b.SelAttributes().fUnderline);
    // A level's own styles replace those at the insertion point, so the earlier italic and bold
    // must be gone.
    EXPECT_FALSE(b.SelAttributes().fItalic || b.SelAttributes().fBold);

    TNodePrefixFontNameList names;
    names.Add(QString());
    names.mApplyAsNecessary(b, 0);
    EXPECT_EQ(b.SelAttributes().fFontName, "Serif");
}

TEST(ExportFields, LabelsAndFieldFonts) {
    // The C++ literal holds a backslash and a t, which become one tab. A doubled backslash gives
    // one, and a backslash before another letter or at the end is dropped.
    EXPECT_EQ(TFieldDisplayData::mNormalizeTabsInLabel("Notes:\\t"), "Notes:\t");
    EXPECT_EQ(TFieldDisplayData::mNormalizeTabsInLabel("a\\\\b"), "a\\b");
    EXPECT_EQ(TFieldDisplayData::mNormalizeTabsInLabel("end\\"), "end");
    EXPECT_EQ(TFieldDisplayData::mNormalizeTabsInLabel("\\x"), "x");

    const struct {
        int fSize;
        double fZoom;
        int fExpected;
    } sizes[] = {{3, 1.0, 10}, {5, 1.0, 5}, {10, 1.2, 12}, {11, 1.2, 13}, {5, 0.5, 2}, {-1, 1.5, 15}};
    // Sizes 3 and -1 fall back to the size passed in, 10, while 5 is kept. The fallback comes
    // before the zoom: -1 becomes 10, then 10 x 1.5 = 15. Fractions drop here: 13.2 gives 13 and
    // 2.5 gives 2.
    for (const auto& c : sizes) {
        TFieldDisplayData field("qOutlineNodeNotesRichEdit", true, false, "Notes:\\t", clDefault, 0x0000FF,
                                kAllFontStyles, {fsBold}, c.fSize, c.fSize, "", "Mono", 0, 0, 0, false, false, true);
        rtf::TRichBuilder b;
        // With false the second of each constructor pair is used: red, bold and "Mono".
        field.mAddFontAttributesAsNecessary(b, false, c.fZoom, 0x00FF00, {fsItalic}, 10, "Serif");
        EXPECT_EQ(b.SelAttributes().fSize, c.fExpected * 2) << c.fSize << " x " << c.fZoom;
        EXPECT_EQ(b.SelAttributes().fColor, 0xFF0000u);
        EXPECT_TRUE(b.SelAttributes().fBold);
        EXPECT_EQ(b.SelAttributes().fFontName, "Mono");
        // With true the first of each pair is used. Those are all markers, so the colour, styles
        // and font name passed in apply, and the bold from the call before must not linger.
        field.mAddFontAttributesAsNecessary(b, true, 1.0, 0x00FF00, {fsItalic}, 10, "Serif");
        EXPECT_EQ(b.SelAttributes().fColor, 0x00FF00u);
        EXPECT_TRUE(b.SelAttributes().fItalic && !b.SelAttributes().fBold);
        EXPECT_EQ(b.SelAttributes().fFontName, "Serif");
        EXPECT_EQ(field.mNormalizedLabel(), "Notes:\t");
    }
    TFieldDisplayDataList list;
    list.Add(std::make_unique<TFieldDisplayData>("qOutlineNodeTitleEdit", true, false, "", clDefault, clDefault,
                                                 kAllFontStyles, kAllFontStyles, -1, -1, "", "", 0, 0, 0, false,
                                                 false, true));
    // Field names are matched without regard to case, and an unknown name gives null.
    EXPECT_TRUE(list.mFieldNameExists("QOUTLINENODETITLEEDIT"));
    EXPECT_EQ(list.mFindDisplayData("other"), nullptr);
}

TEST(RichBuilder, IndentsAlignmentBreaksAndPastes) {
    rtf::TRichBuilder b;
    // The first indent counts from the margin and the left indent from the first line. RTF wants
    // the reverse: 36 + 18 = 54 points for the paragraph and -18 for its first line, both times 20
    // for twips.
    b.set_FirstIndent(36);
    b.set_LeftIndent(18);
    b.set_Alignment(rtf::TAlignment::Center);
    b.SelAttributes().fBold = true;
    b.Add(u"Title\r\nSecond");
    b.SelAttributes().fBold = false;
    // These settings reach only the paragraph holding the insertion point, "Second". "Title" was
    // closed by its break and stays centred.
    b.set_FirstIndent(0);
    b.set_LeftIndent(0);
    b.set_Alignment(rtf::TAlignment::Left);
    b.Add(u" plain\n");
    rtf::TRichDocument pasted = rtf::ReadRtf(QStringView(u"{\\rtf1\\ansi {\\i pasted}\\par second\\par}"));
    b.Append(pasted);
    b.Add(u"after");

    const rtf::TRichDocument back = rtf::ReadRtf(QByteArrayView(b.Rtf()));
    // Stops the test here if paragraphs are missing, since the lines below index up to 4.
    ASSERT_GE(back.fParagraphs.size(), 5u);
    const rtf::TParagraph& title = back.fParagraphs[0];
    EXPECT_EQ(title.fText, "Title");
    EXPECT_EQ(title.fFormat.fLeftIndent, 54 * 20);
    EXPECT_EQ(title.fFormat.fFirstIndent, -18 * 20);
    EXPECT_EQ(title.fFormat.fAlignment, rtf::TAlignment::Center);
    EXPECT_TRUE(title.fSpans.front().fFormat.fBold);
    EXPECT_EQ(back.fParagraphs[1].fText, "Second plain") << "the break's paragraph inherits, then changes";
    EXPECT_EQ(back.fParagraphs[1].fFormat.fLeftIndent, 0);
    EXPECT_EQ(back.fParagraphs[2].fText, "pasted");
    EXPECT_TRUE(back.fParagraphs[2].fSpans.front().fFormat.fItalic);
    EXPECT_EQ(back.fParagraphs[3].fText, "second");
    EXPECT_EQ(back.fParagraphs[4].fText, "after") << "what follows a pasted value starts on its own line";
    // Breaks read back as two characters, so 5 + 2 + 6 makes 13.
    EXPECT_EQ(b.Text().left(13), "Title\r\nSecond");
}

} // namespace
} // namespace quill
