/*
 * Pins down the rules of the color scheme model: how a set finds its effective colors and styles,
 * what copying and comparing cover, and what the built-in schemes contain. Sets point to a default
 * set for values they do not define, a scheme holds that set with two more and eleven override
 * modes, and a list owns schemes, a default index and a bin for deleted ones. Later tests follow
 * the working copy path, in which a list is copied, edited and handed back, with shadow pointers
 * linking each copy to its original. Cloned names and default file names are checked with tables.
 */
#include "framework/colors/color_schemes.h"

#include <gtest/gtest.h>
#include <vector>

using namespace quill;

namespace {

// A set built from its flags: colour1 0x10, colour2 0x20, style1 italic, style2 underline.
struct TSetFlags {
    // The table rows fill these by position: the rule flags for colors and for styles, then the
    // custom flags of color 1, color 2, style 1 and style 2.
    bool fCSC, fCSS, fNC1c, fNC2c, fNS1c, fNS2c;
};

// yBase marks where a value came from: a set made with 0 has colors 0x10 and 0x20, a fallback made
// with 0x100 has 0x110 and 0x120. The set only points to yDefault, which has to outlive it.
std::unique_ptr<TOneColorSet> MakeSet(const TSetFlags& f, TOneColorSet* yDefault,
                                      TColor yBase = 0) {
    return std::make_unique<TOneColorSet>(QStringLiteral("s"), yDefault, yBase + 0x10, yBase + 0x20,
                                          f.fCSC, f.fCSS, f.fNC1c, f.fNC2c, f.fNS1c, f.fNS2c,
                                          TFontStyles{fsItalic}, TFontStyles{fsUnderline});
}

struct TEffectiveCase {
    const char* fWhat;
    TSetFlags fSet;
    // No value means there is no fallback set at all, which is different from kNone, a fallback
    // with each flag off.
    std::optional<TSetFlags> fDefault; // the fallback; its values are the set's + 0x100
    TColor fColor1, fColor2;
    TFontStyles fStyle1, fStyle2;
};

// GoogleTest finds this by the argument's type and prints the description of a failing row. It has
// to be in the same namespace as the type.
void PrintTo(const TEffectiveCase& c, std::ostream* os) {
    *os << c.fWhat;
}

class EffectiveValues : public ::testing::TestWithParam<TEffectiveCase> {};

TEST_P(EffectiveValues, FollowTheFallbackRules) {
    const auto& c = GetParam();
    // Declared before the set that points to it, so it is destroyed after that set.
    std::unique_ptr<TOneColorSet> d;
    if (c.fDefault) {
        d = MakeSet(*c.fDefault, nullptr, 0x100);
        // MakeSet gives each set the same two styles, so the fallback gets others; a style in a
        // result then also tells which set it came from.
        d->set_pNodeStyle1st({fsStrikeOut});
        d->set_pNodeStyle2nd({fsBold, fsItalic});
    }
    const auto s = MakeSet(c.fSet, d.get());
    EXPECT_EQ(s->mNodeColor1st(), c.fColor1);
    EXPECT_EQ(s->mNodeColor2nd(), c.fColor2);
    EXPECT_EQ(s->mNodeStyle1st(), c.fStyle1);
    EXPECT_EQ(s->mNodeStyle2nd(), c.fStyle2);
}

constexpr TSetFlags kNone{false, false, false, false, false, false};
constexpr TSetFlags kAll{true, true, true, true, true, true};
// Italic and underline are the set's own styles, strikeout and bold italic the fallback's. Plain
// and bold are what remains for the first and second style when nothing else applies.
const TFontStyles kPlain{}, kBold{fsBold}, kItalic{fsItalic}, kUnder{fsUnderline},
    kStrike{fsStrikeOut}, kBoldItalic{fsBold, fsItalic};

// Part one is the set's own value if custom, else the fallback's if custom, else black or plain.
// Without rules, part two repeats part one, except that the style is bold when no custom first
// style is found. With rules it takes its own second value, then that of a fallback with rules,
// then that fallback's first. If the fallback has no rules, color and style part ways: the color
// still takes the custom first value, 0x110, while the style goes straight to bold.
INSTANTIATE_TEST_SUITE_P(
    Table, EffectiveValues,
    ::testing::Values(
        TEffectiveCase{"nothing anywhere", kNone, kNone, 0, 0, kPlain, kBold},
        TEffectiveCase{"nothing, no fallback", kNone, std::nullopt, 0, 0, kPlain, kBold},
        TEffectiveCase{"all own", kAll, kNone, 0x10, 0x20, kItalic, kUnder},
        TEffectiveCase{"own values ignored for part two without the rules",
                       {false, false, true, true, true, true},
                       kNone,
                       0x10,
                       0x10,
                       kItalic,
                       kItalic},
        TEffectiveCase{"inherits part one", kNone, kAll, 0x110, 0x110, kStrike, kStrike},
        TEffectiveCase{"rules on, fallback with rules: its second values",
                       {true, true, false, false, false, false},
                       kAll,
                       0x110,
                       0x120,
                       kStrike,
                       kBoldItalic},
        TEffectiveCase{"rules on, fallback with rules but no second values: its first",
                       {true, true, false, false, false, false},
                       TSetFlags{true, true, true, false, true, false},
                       0x110,
                       0x110,
                       kStrike,
                       kStrike},
        TEffectiveCase{"rules on, fallback without rules: its first colour if custom",
                       {true, true, false, false, false, false},
                       TSetFlags{false, false, true, true, true, true},
                       0x110,
                       0x110,
                       kStrike,
                       kBold},
        TEffectiveCase{"rules on, fallback without rules and no custom first: black",
                       {true, false, false, false, false, false},
                       TSetFlags{false, false, false, true, false, true},
                       0,
                       0,
                       kPlain,
                       kBold},
        TEffectiveCase{"rules on, no fallback",
                       {true, true, false, false, false, false},
                       std::nullopt,
                       0,
                       0,
                       kPlain,
                       kBold}));

TEST(ColorSet, CompareAndAssignTheSameValues) {
    TOneColorSet d;
    const auto a = MakeSet(kAll, &d);
    TOneColorSet b;
    // A set that still has its initial values differs from one with values; comparing with null
    // below gives false and does not fail.
    EXPECT_FALSE(b.mIsTheSameAsAnother(a.get()));
    EXPECT_FALSE(b.mIsTheSameAsAnother(nullptr));
    b.mAssignFromAnother(a.get());
    // The prefix takes no part in the comparison, so the two sets still count as the same.
    b.set_pPrefix(QStringLiteral("other prefix"));
    EXPECT_TRUE(b.mIsTheSameAsAnother(a.get()));
    EXPECT_EQ(b.pDefaultColorSet(), nullptr); // the fallback is not a value
    b.set_pName(QStringLiteral("S"));
    EXPECT_FALSE(b.mIsTheSameAsAnother(a.get())); // names compare with case

    // This constructor copies the values, remembers the source as the shadow and takes its
    // fallback from the second argument, not from the source.
    TOneColorSet copy(a.get(), &d);
    EXPECT_EQ(copy.pCShadow(), a.get());
    EXPECT_EQ(copy.pDefaultColorSet(), &d);
    EXPECT_TRUE(copy.mCompareToShadow());
    copy.set_pNodeColor1st(1);
    EXPECT_FALSE(copy.mCompareToShadow());
    // The shadow is only referred to; editing the copy leaves the source's stored values alone.
    EXPECT_EQ(a->pNodeColor1st(), 0x10);
}

// Checks what the built-in schemes have in common and, for each position, the name and color
// given. yExpected is indexed without a check and needs 14 entries.
void ExpectSets(const TOneColorScheme& s, std::vector<std::pair<const char*, TColor>> yExpected) {
    // Inside a helper a failed ASSERT leaves only the helper; the test that called it goes on.
    ASSERT_EQ(s.mColorSetCount(), 14);
    // Indexes outside 0 to 13 give null instead of throwing.
    EXPECT_EQ(s.mColorSetAt(14), nullptr);
    EXPECT_EQ(s.mColorSetAt(-1), nullptr);
    for (int i = 0; i < 14; ++i) {
        const TOneColorSet* set = s.mColorSetAt(i);
        ASSERT_TRUE(set) << i;
        EXPECT_EQ(set->pName(), QString::fromLatin1(yExpected[i].first)) << i;
        // Each built-in set stores the same color for both parts, so switching on the rules for
        // secondary colors changes nothing until someone edits the second one.
        EXPECT_EQ(set->pNodeColor1st(), yExpected[i].second) << i;
        EXPECT_EQ(set->pNodeColor2nd(), yExpected[i].second) << i;
        EXPECT_TRUE(set->pNodeColor1stCustom() && set->pNodeColor2ndCustom()) << i;
        EXPECT_FALSE(set->pNodeStyle1stCustom() || set->pNodeStyle2ndCustom()) << i;
        EXPECT_FALSE(set->pNodeUseCustomColor() || set->pNodeUseCustomStyles()) << i;
        EXPECT_EQ(set->pNodeStyle1st(), TFontStyles{}) << i;
        EXPECT_EQ(set->pNodeStyle2nd(), TFontStyles{fsBold}) << i;
        // The default set ends the fallback chain; the other 13 point straight to it, so a lookup
        // goes one step at most.
        EXPECT_EQ(set->pDefaultColorSet(), i == 0 ? nullptr : s.pSchemeDefaultColorSet()) << i;
    }
}

TEST(BuiltInSchemes, ThreeSchemesInTheirOrder) {
    TColorSchemeList list;
    // Asking an empty list for a scheme first fills it with the three built-in ones. Index 7 is
    // still out of range then and gives the first scheme.
    EXPECT_EQ(list.mRetrieveTheColorSchemeByIndex(7)->pColorSchemeName(),
              QStringLiteral("The Original Color Scheme"));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.pDefaultIndex(), 1);
    const TOneColorScheme& o = *list.Items(0);
    EXPECT_EQ(o.pBackgroundColor(), clWhite);
    EXPECT_EQ(o.pActiveTabColor(), clMoneyGreen);
    EXPECT_EQ(o.pColorSchemeNotes(), QStringLiteral("This was the only color scheme that came with "
                                                    "the original version of Quillmar Outline."));
    // Colors are written with blue in the high byte and red in the low one: red is 0x0000FF and
    // navy 0x800000. The first three entries are the default set and the two "clSilver" sets;
    // modes 1 to 11 follow.
    ExpectSets(o, {{"Default black", 0},
                   {"clSilver", 0xC0C0C0},
                   {"clSilver", 0xC0C0C0},
                   {"black", 0},
                   {"green", 0x006400},
                   {"navy", 0x800000},
                   {"fuchsia", 0xFF00FF},
                   {"red", 0x0000FF},
                   {"purple", 0x800080},
                   {"olive", 0x008080},
                   {"maroon", 0x000080},
                   {"teal", 0x808000},
                   {"orange", 0x008CFF},
                   {"gray", 0x8C8C8C}});
    // A negative index gives the scheme at the default index, here 1, while one that is too large
    // gives scheme 0, as the call with 3 further down shows.
    const TOneColorScheme& b = *list.mRetrieveTheColorSchemeByIndex(-1);
    EXPECT_EQ(b.pColorSchemeName(), QStringLiteral("Black on White"));
    EXPECT_EQ(b.pActiveTabColor(), clSkyBlue);
    EXPECT_EQ(b.pColorSchemeNotes(),
              QStringLiteral("This is the basic black on white color scheme.  "
                             "It also contains other colors on white."));
    ExpectSets(b, {{"Default black", 0},
                   {"clSilver", 0xC0C0C0},
                   {"clSilver", 0xC0C0C0},
                   {"black", 0},
                   {"navy", 0x800000},
                   {"light blue", 0xFF5555},
                   {"maroon", 0x000080},
                   {"red", 0x0000FF},
                   {"purple", 0x800080},
                   {"dark green", 0x004000},
                   {"light green", 0x009F00},
                   {"orange", 0x008CFF},
                   {"olive", 0x008080},
                   {"gray", 0x808080}});
    const TOneColorScheme& w = *list.Items(2);
    EXPECT_EQ(w.pColorSchemeName(), QStringLiteral("White on Black"));
    EXPECT_EQ(w.pBackgroundColor(), clBlack);
    EXPECT_EQ(w.pActiveTabColor(), clBlack);
    ExpectSets(w, {{"default white", 0xFFFFFF},
                   {"clGray", 0x4E4E4E},
                   {"clGray", 0x4E4E4E},
                   {"white", 0xFFFFFF},
                   {"blue", 0xFF3535},
                   {"aqua", 0xFFFF00},
                   {"red", 0x0000FF},
                   {"pink", 0x5959FF},
                   {"yellow", 0x00FFFF},
                   {"green", 0x008000},
                   {"lime", 0x00FF00},
                   {"orange", 0x008CFF},
                   {"olive", 0x008080},
                   {"gray", 0x808080}});
    EXPECT_EQ(list.mRetrieveTheColorSchemeByIndex(3), list.Items(0));
    // The search by name ignores case but not blanks: the leading blank in the next call is enough
    // to find nothing.
    EXPECT_EQ(list.mRetrieveTheColorSchemeByName(QStringLiteral("white ON black")), &w);
    EXPECT_EQ(list.mRetrieveTheColorSchemeByName(QStringLiteral(" White on Black")), nullptr);
}

TEST(OverrideModes, ValidityAndPositions) {
    TOverrideModeList list;
    TOneColorSet d;
    list.mBuildOriginalColorScheme(&d);
    ASSERT_EQ(list.Count(), 11);
    // Modes 1 to 11 are valid with either sign, and the position is the absolute value less one,
    // so -3 is at 2. INT_MIN is in the list because its absolute value does not fit in an int.
    for (int mode : {0, 12, -12, INT_MIN, INT_MAX}) {
        EXPECT_FALSE(list.mIsValid(mode)) << mode;
        EXPECT_EQ(list.mGetPosition(mode), -1) << mode;
    }
    EXPECT_EQ(list.mGetPosition(1), 0);
    EXPECT_EQ(list.mGetPosition(-11), 10);
    EXPECT_EQ(list.mGetPosition(-3), 2);
    list.mBuildWhiteOnBlackColorScheme(&d); // rebuilding empties first
    EXPECT_EQ(list.Count(), 11);

    TOverrideModeList shorter;
    shorter.Add(std::make_unique<TOneColorSet>());
    // Assigning needs lists of equal length; with 1 item against 11 it throws, whereas the
    // comparison below simply answers false.
    EXPECT_THROW(list.mAssignFromOML(&shorter, &d), Exception);
    EXPECT_FALSE(list.mIsAllTheSame(&shorter));
}

TEST(SchemeList, DefaultIndexIsClamped) {
    TColorSchemeList list;
    EXPECT_EQ(list.pDefaultIndex(), -1); // empty: -1, and -1 is stored
    list.mAddTheOriginalColorScheme();
    list.mAddThePrimaryBlackOnWhiteColorScheme();
    // Clamping happens against the current count: the -1 from the empty list now reads as 0.
    EXPECT_EQ(list.pDefaultIndex(), 0);
    // With two schemes the valid range is 0 to 1, so 5 becomes 1 and -4 becomes 0.
    list.set_pDefaultIndex(5);
    EXPECT_EQ(list.pDefaultIndex(), 1);
    list.set_pDefaultIndex(-4);
    EXPECT_EQ(list.pDefaultIndex(), 0);
    list.set_pDefaultIndex(1);
    // The scheme that was the default goes, and the index has to come back into the range of the
    // single one left.
    list.mDeleteOneColorSchemeByIndex(1);
    EXPECT_EQ(list.pDefaultIndex(), 0);
}

TEST(SchemeList, DeletedSchemesWaitInTheBin) {
    TColorSchemeList list;
    list.mRetrieveTheColorSchemeByIndex(0);
    TOneColorScheme* first = list.Items(0);
    TOneColorScheme stranger(nullptr);
    // A scheme that is not in the list is ignored: the count stays at 3 and nothing is thrown.
    list.mDeleteOneColorScheme(&stranger);
    EXPECT_EQ(list.Count(), 3);
    // Deleting moves the scheme to the bin and marks it inactive but does not destroy it, so
    // pointers held elsewhere stay usable.
    list.mDeleteOneColorScheme(first);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_FALSE(first->mIsActive());
    EXPECT_EQ(list.pGarbageBinForDeletedSchemes()->Items(0), first);
    EXPECT_EQ(first->pColorSchemeName(),
              QStringLiteral("The Original Color Scheme")); // still readable
    // Two schemes are left at 0 and 1, so 2 is the first index past the end. Unlike retrieval,
    // deletion by a bad index throws.
    EXPECT_THROW(list.mDeleteOneColorSchemeByIndex(2), Exception);
    EXPECT_THROW(list.mDeleteOneColorSchemeByIndex(-1), Exception);
}

struct TCloneCase {
    std::vector<const char*> fNames;
    const char* fInput;
    const char* fExpected;
};

void PrintTo(const TCloneCase& c, std::ostream* os) {
    *os << c.fInput;
}

class CloneNames : public ::testing::TestWithParam<TCloneCase> {};

TEST_P(CloneNames, FirstFreeNumber) {
    TColorSchemeList list;
    for (const char* name : GetParam().fNames) {
        // The list owns the new scheme from here on, so the next line reaches it through Items to
        // name it.
        list.Add(std::make_unique<TOneColorScheme>(&list));
        list.Items(list.Count() - 1)->set_pColorSchemeName(QString::fromUtf8(name));
    }
    // Only builds a name; the input need not be in the list, and nothing is added.
    EXPECT_EQ(list.mBuildNameForClonedScheme(QString::fromUtf8(GetParam().fInput)),
              QString::fromUtf8(GetParam().fExpected));
}

// A number in brackets at the end is cut off, then counting starts at 2 until a name is free:
// "Ocean (12)" gives "Ocean (2)". Taken names are compared without case and outer blanks, so "
// ocean (3)\t" blocks 3. Nothing is cut when the brackets hold no number, when there is no blank
// or a double one before them, or when a single character would remain: "12 (3)" gives "12 (2)",
// but "1 (3)" gives "1 (3) (2)".
INSTANTIATE_TEST_SUITE_P(
    Table, CloneNames,
    ::testing::Values(TCloneCase{{"Ocean", "Ocean (2)"}, "Ocean", "Ocean (3)"},
                      TCloneCase{{"Ocean", "Ocean (2)"}, "Ocean (2)", "Ocean (3)"},
                      TCloneCase{{"Ocean", "Ocean (2)", " ocean (3)\t"}, "Ocean", "Ocean (4)"},
                      TCloneCase{{"Ocean (12)"}, "Ocean (12)", "Ocean (2)"},
                      TCloneCase{{"Sea (x)"}, "Sea (x)", "Sea (x) (2)"},
                      TCloneCase{{}, "x(3)", "x(3) (2)"}, TCloneCase{{}, "A  (3)", "A  (3) (2)"},
                      TCloneCase{{}, "1 (3)", "1 (3) (2)"}, TCloneCase{{}, "12 (3)", "12 (2)"},
                      TCloneCase{{}, "S (5)", "S (5) (2)"}, TCloneCase{{}, "Été (7)", "Été (2)"},
                      TCloneCase{{}, "", " (2)"}));

TEST(SchemeList, NameExistsFromAStartIndex) {
    TColorSchemeList list;
    list.mRetrieveTheColorSchemeByIndex(0);
    // Here outer blanks are ignored as well as case, unlike in the retrieval by name. Blanks
    // inside the name still count, as the last check shows.
    EXPECT_TRUE(list.mNameAlreadyExists(QStringLiteral("  black on white "), 0));
    EXPECT_TRUE(list.mNameAlreadyExists(QStringLiteral("Black on White"), 1));
    // The search begins at the given index, and the scheme is at 1. A start equal to the count, 3,
    // is allowed and finds nothing.
    EXPECT_FALSE(list.mNameAlreadyExists(QStringLiteral("Black on White"), 2));
    EXPECT_FALSE(list.mNameAlreadyExists(QStringLiteral("Black on White"), 3));
    EXPECT_FALSE(list.mNameAlreadyExists(QStringLiteral("Black  on White"), 0));
}

struct TFileNameCase {
    // UTF-16 literals keep characters such as U+2028 exact, whatever narrow character set the
    // compiler uses.
    const char16_t* fName;
    const char16_t* fExpected;
};

class DefaultFileNames : public ::testing::TestWithParam<TFileNameCase> {};

TEST_P(DefaultFileNames, SpacesAndReservedCharacters) {
    TOneColorScheme s(nullptr);
    s.set_pColorSchemeName(QString::fromUtf16(GetParam().fName));
    EXPECT_EQ(s.mBuildDefaultName(), QString::fromUtf16(GetParam().fExpected));
}

// Each character is replaced on its own and runs are not merged: in "A/B: C?" the slash, colon and
// question mark become hyphens and the blank an underscore, giving "A-B-_C-". Unicode spaces and
// line separators count as blanks. The zero width space and the soft hyphen do not, and stay as
// they are, like accented letters and dots.
INSTANTIATE_TEST_SUITE_P(
    Table, DefaultFileNames,
    ::testing::Values(TFileNameCase{u"Black on White", u"Black_on_White"},
                      TFileNameCase{u"A/B: C?", u"A-B-_C-"}, TFileNameCase{u"\"*<>|\\", u"------"},
                      TFileNameCase{u"a\tb\nc\vd\fe\rf", u"a_b_c_d_e_f"},
                      TFileNameCase{u"no\u00A0break\u0085next", u"no_break_next"},
                      TFileNameCase{u"em\u2003ideo\u3000line\u2028para\u2029",
                                    u"em_ideo_line_para_"},
                      TFileNameCase{u"zero\u200Bwidth\u00ADsoft", u"zero\u200Bwidth\u00ADsoft"},
                      TFileNameCase{u"Ünïcödé-ok.", u"Ünïcödé-ok."}, TFileNameCase{u"", u""}));

// Edits a working copy of the three built-in schemes as the scheme dialog would.
TEST(SchemeList, CopyBackKeepsSurvivorsAndBinsTheDeleted) {
    TColorSchemeList source;
    source.mRetrieveTheColorSchemeByIndex(0);
    source.pBackgroundStrings() = {QStringLiteral("ColorA=FFFFFF")};
    TOneColorScheme* original = source.Items(0);
    TOneColorScheme* black = source.Items(1);
    TOneColorScheme* white = source.Items(2);

    TColorSchemeList copy;
    // The copy remembers the source as its model, and each copied scheme remembers its original as
    // its shadow. The way back depends on these links.
    copy.mAssignFrom(&source);
    EXPECT_EQ(copy.pModel(), &source);
    EXPECT_TRUE(copy.mIsTheSameAs(&source));
    EXPECT_EQ(copy.Items(1)->pShadow(), black);
    // Each copied scheme has sets of its own, and their fallbacks lead to its own default set; a
    // link into the source would let edits there show through.
    EXPECT_NE(copy.Items(1)->pSchemeDefaultColorSet(), black->pSchemeDefaultColorSet());
    EXPECT_EQ(copy.Items(1)->pOverrideModeList()->Items(4)->pDefaultColorSet(),
              copy.Items(1)->pSchemeDefaultColorSet());

    // Reorder (white first), delete the original, edit black, add a new one, move the default.
    copy.Move(2, 0);
    copy.mDeleteOneColorScheme(copy.Items(1)); // the original's copy
    // The move gave white, original, black. With the original gone, black's copy is at 1.
    copy.Items(1)->set_pColorSchemeName(QStringLiteral("Black on White, edited"));
    copy.Items(1)->pOverrideModeList()->Items(2)->set_pNodeColor1st(clRed);
    auto fresh = std::make_unique<TOneColorScheme>(&copy, copy.Items(1));
    // The constructor made the copied scheme the shadow. It has to be cleared so that the scheme
    // comes back as a new one and not as an edit of an existing one.
    fresh->set_pShadow(nullptr);
    fresh->set_pColorSchemeName(copy.mBuildNameForClonedScheme(fresh->pColorSchemeName()));
    copy.Add(std::move(fresh));
    copy.set_pDefaultIndex(2);
    copy.pBackgroundStrings().append(QStringLiteral("ColorB=000000"));
    EXPECT_FALSE(copy.mIsTheSameAs(&source));
    EXPECT_EQ(black->pOverrideModeList()->Items(2)->pNodeColor1st(), 0xFF5555); // source untouched

    // Copies with a shadow write their values into the original objects, which take the order of
    // the copy. The scheme without a shadow is added, and an original that no copy refers to goes
    // to the bin.
    source.mReturnInformationFrom(&copy);
    ASSERT_EQ(source.Count(), 3);
    // Compares addresses, not values: code that holds a pointer to a surviving scheme can keep it
    // across the edit.
    EXPECT_EQ(source.Items(0), white);
    EXPECT_EQ(source.Items(1), black);
    EXPECT_EQ(black->pColorSchemeName(), QStringLiteral("Black on White, edited"));
    EXPECT_EQ(black->pOverrideModeList()->Items(2)->pNodeColor1st(), clRed);
    EXPECT_EQ(source.Items(2)->pColorSchemeName(), QStringLiteral("Black on White, edited (2)"));
    EXPECT_EQ(source.Items(2)->pShadow(), nullptr);
    // The added scheme has to count as part of the source list now, no longer of the copy it was
    // created for.
    EXPECT_TRUE(source.Items(2)->mIsActive());
    EXPECT_FALSE(original->mIsActive());
    EXPECT_EQ(source.pGarbageBinForDeletedSchemes()->IndexOf(original), 0);
    EXPECT_EQ(source.pDefaultIndex(), 2);
    EXPECT_EQ(source.pBackgroundStrings().size(), 2);
    // After handing back, both lists agree again in schemes, order, default index and background
    // strings.
    EXPECT_TRUE(source.mIsTheSameAs(&copy));
}

TEST(Scheme, RepointingAWorkingCopyKeepsItsSetsConsistent) {
    TColorSchemeList list;
    list.mRetrieveTheColorSchemeByIndex(0);
    TOneColorScheme copy(&list, list.Items(0));
    // Changing the shadow also takes over the new one's values, as the next check shows, although
    // the copy was filled from scheme 0.
    copy.set_pShadow(list.Items(2)); // a copy that already holds override sets
    EXPECT_TRUE(copy.mIsExactlyTheSameAs(list.Items(2)));
    // The copied override sets must not keep pointing at the default set of the scheme they came
    // from, or at one that has been replaced.
    for (int i = 1; i < copy.mColorSetCount(); ++i)
        EXPECT_EQ(copy.mColorSetAt(i)->pDefaultColorSet(), copy.pSchemeDefaultColorSet()) << i;
    EXPECT_EQ(copy.pOverrideModeList()->Items(0)->mNodeColor1st(), clWhite);
}

TEST(Scheme, SetSettersTakeOwnershipOnce) {
    TOneColorScheme s(nullptr);
    // The default set and two more places count even while they are empty, so the count is 3 and
    // index 0 gives null.
    EXPECT_EQ(s.mColorSetCount(), 3);
    EXPECT_EQ(s.mColorSetAt(0), nullptr);
    auto set = std::make_unique<TOneColorSet>();
    TOneColorSet* raw = set.get();
    s.set_pSchemeDefaultColorSet(std::move(set));
    // For a moment two unique_ptr objects claim the same set. The setter has to recognise the
    // pointer it already holds and neither delete the set nor let the argument delete it;
    // otherwise the scheme would be left with a dangling pointer.
    s.set_pSchemeDefaultColorSet(std::unique_ptr<TOneColorSet>(raw)); // the one already held
    EXPECT_EQ(s.pSchemeDefaultColorSet(), raw);
    // A scheme without sets takes the values of another and gets sets of its own.
    TColorSchemeList list;
    TOneColorScheme empty(nullptr);
    empty.mAssignFromAnotherScheme(list.mRetrieveTheColorSchemeByIndex(1));
    // The comparison covers the sets too, so the scheme that started without them must have
    // created its own.
    EXPECT_TRUE(empty.mIsExactlyTheSameAs(list.Items(1)));
}

} // namespace
