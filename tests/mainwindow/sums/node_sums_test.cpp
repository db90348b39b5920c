// Node sums: values of key words, sum tokens and their display texts in two number formats,
// and the sums of an outline kept up to date through the model's hooks.

#include "tests/mainwindow/main_window_fixture.h"

#include "framework/ui/node_drawing.h"
#include "mainwindow/sums/node_sums.h"
#include "outline/outline_files.h"
#include "platform/core/trim.h"

#include <cmath>

namespace quill::testing {
namespace {

// Checks how key words become numbers, how sum tokens are parsed, built and turned into text, and
// how an open outline keeps its totals right while key words, active flags and structure change.
// The first three tests call the functions directly with one locale that uses a decimal point and
// one that uses a decimal comma. The NodeSumsTest cases change keys and read the result through
// mNodeTextOut or pNodeSumValue, so they depend on the default locale set in SetUp. A sum token
// applies to the keys below it until one has its own.
const QLocale kPeriod(QLocale::English, QLocale::UnitedStates);
const QLocale kComma(QLocale::German, QLocale::Germany);
// Stands for "no value". Minus infinity equals itself, so the comparisons below work; NaN would
// fail them.
constexpr double kNone = -std::numeric_limits<double>::infinity();
const QString kNbsp(QChar(0xA0));

// The number ends at "[" or "|", and a colon makes it hours. Minutes above 59 are taken only when
// the hours are zero or left out: "0:75" is 1.25, "1:75" is nothing. A leading minus covers the
// whole time, so "-0:30" is -0.5. Only the last part may have decimals: "1:30.5" is 1 + 30.5 / 60.
TEST(NodeValueTest, KeyWordsGiveHoursOrNumbers) {
    const struct {
        const char* text;
        double period, comma;
    } cases[] = {
        {"12.5", 12.5, kNone},
        {"12,5", kNone, 12.5},
        {" 12 [sum:%.2f] and more", 12, 12},
        {"7 | rest", 7, 7},
        {"1:30", 1.5, 1.5},
        {":90", 1.5, 1.5},
        {"1:75", kNone, kNone},
        {"0:75", 1.25, 1.25},
        {"1:30:30", 1 + 30 / 60.0 + 30 / 3600.0, 1 + 30 / 60.0 + 30 / 3600.0},
        {"-1:30", -1.5, -1.5},
        {"-0:30", -0.5, -0.5},
        {"1:-30", kNone, kNone},
        {":-30", -0.5, -0.5},
        {"1.5:30", kNone, kNone},
        {"1:30.5", 1 + 30.5 / 60, kNone},
        {"1:30:30:1", kNone, kNone},
        {"1:2:75", kNone, kNone},
        {"", kNone, kNone},
        {":", kNone, kNone},
        {"[sum:%f]", kNone, kNone},
        {"|7", kNone, kNone},
        {"1,000", kNone, 1},
        {"inf", kNone, kNone},
        {"nan", kNone, kNone},
        {"1e999", kNone, kNone},
        {"abc", kNone, kNone},
    };
    for (const auto& c : cases) {
        // Compares within a few rounding steps, as sixtieths have no exact binary form.
        EXPECT_DOUBLE_EQ(mNodeValueFromText(c.text, kPeriod), c.period) << c.text;
        EXPECT_DOUBLE_EQ(mNodeValueFromText(c.text, kComma), c.comma) << c.text;
    }
}

TEST(SumTokenTest, TokensParseAndTheBuiltTokenReadsBackTheSame) {
    // Matching and parsing are separate steps; text without a valid token stops at the first and
    // gives nullopt.
    const auto parse = [](const QString& yText) {
        const std::optional<TSumFormatMatch> match = TFG::mGetFormatMatch(yText);
        return match ? std::optional(TFG::mParseTheFormat(*match)) : std::nullopt;
    };
    // The record holds prefix, suffix, width, decimals, the "+" flag and the number format. A
    // plain "sum" reads as "sum-".
    EXPECT_EQ(parse("12 [sum:%.2f]"), (TSumFormatRecord{"", "", 0, 2, false, nsFixed}));
    EXPECT_EQ(parse(R"([SUM+:"$ "%10.3N" h"])"), (TSumFormatRecord{"$ ", " h", 10, 3, true, nsNumber}));
    // The backslash before an inner quote stays in the prefix, so the token can be built again
    // from the record.
    EXPECT_EQ(parse(R"([sum-:"a\"b"%m])"), (TSumFormatRecord{R"(a\"b)", "", 0, 0, false, nsHoursAndMinutes}));
    EXPECT_EQ(parse("[sum:%5c]"), (TSumFormatRecord{"", "", 5, 0, false, nsCurrency}));
    // In turn: an unknown letter, a width of three digits, no colon, no opening bracket, no
    // closing bracket.
    for (const char* none : {"[sum:%x]", "[sum:%123f]", "[sum %f]", "sum:%f", "[sum:%f"}) EXPECT_FALSE(parse(none)) << none;
    EXPECT_EQ(TFG::mGetFormatMatchString("  x [Sum+:%h] y"), "[Sum+:%h]");
    EXPECT_TRUE(TFG::mGetFormatMatchSumIsPlus("[sum+:%h]"));
    EXPECT_FALSE(TFG::mGetFormatMatchSumIsPlus("[sum:%h]"));

    const TSumFormatRecord record{"{", "}", 7, 2, true, nsHoursMinutesSeconds};
    EXPECT_EQ(TFG::mBuildTheFormatString(record), R"([sum+:"{"%7.2s"}"])");
    EXPECT_EQ(parse(TFG::mBuildTheFormatString(record)), record);
    // The builder writes out what a typed token may omit: the sign, empty quotes and zero sizes.
    // The unknown format gets a space for its letter.
    EXPECT_EQ(TFG::mBuildTheFormatString({"", "", 0, 0, false, nsUnknown}), R"([sum-:""%0.0 ""])");
}

TEST(SumTokenTest, SumTextsFollowTheNumberFormat) {
    // One and a half hours and 30 seconds, about 1.5083: 1:30.50 in minutes with decimals, 1:30:30
    // with seconds.
    const double hms = 1 + 30 / 60.0 + 30 / 3600.0;
    // The width covers the number without prefix and suffix. "1,234.50" has 8 characters, so width
    // 10 adds two: a non-breaking space, then a plain one. Times are padded with non-breaking
    // spaces only.
    const struct {
        TSumFormatRecord record;
        double value;
        QString period, comma;
    } cases[] = {
        {{"", "", 0, 2, false, nsFixed}, 12, "12.00", "12,00"},
        {{"<", ">", 0, 1, false, nsFixed}, -3.26, "<-3.3>", "<-3,3>"},
        {{"", "", 10, 2, false, nsNumber}, 1234.5, kNbsp + " 1,234.50", kNbsp + " 1.234,50"},
        {{"", "", 0, 1, false, nsHours}, 1234.5, "1,234.5", "1.234,5"},
        {{"", "", 0, 0, false, nsHoursAndMinutes}, 1.25, "1:15", "1:15"},
        {{"", "", 0, 0, false, nsHoursAndMinutes}, -0.5, "-0:30", "-0:30"},
        {{"", "", 0, 2, false, nsHoursAndMinutes}, hms, "1:30.50", "1:30,50"},
        {{"", "", 0, 0, false, nsHoursMinutesSeconds}, hms, "1:30:30", "1:30:30"},
        {{"", "", 8, 0, false, nsHoursAndMinutes}, 1.5, kNbsp.repeated(4) + "1:30", kNbsp.repeated(4) + "1:30"},
        {{"", "", 0, 0, false, nsHoursAndMinutes}, 1500.0, "1,500:00", "1.500:00"},
        {{"", "", 0, 2, false, nsCurrency}, 12, kPeriod.toCurrencyString(12.0, QString(), 2),
         kComma.toCurrencyString(12.0, QString(), 2)},
        {{"a", "b", 0, 2, false, nsUnknown}, 12, "", ""},
        // At 0 decimals general and scientific show the value, not one significant digit.
        {{"", "", 0, 0, false, nsGeneral}, 24.56, "24.56", "24,56"},
        {{"", "", 0, 0, false, nsScientific}, 24.56, "2.456E+01", "2,456E+01"},
        {{"", "", 0, 0, false, nsScientific}, -8.5, "-8.5E+00", "-8,5E+00"},
        {{"", "", 0, 0, false, nsScientific}, 0.4, "4E-01", "4E-01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TFG::mBuildTheSumString(c.record, c.value, kPeriod), c.period) << c.period.toStdString();
        EXPECT_EQ(TFG::mBuildTheSumString(c.record, c.value, kComma), c.comma) << c.comma.toStdString();
    }
    // For the general format the decimals count significant digits: three of them turn 1234.5 into
    // 1.23e+03.
    const QString general = TFG::mBuildTheSumString({"", "", 0, 3, false, nsGeneral}, 1234.5, kComma);
    EXPECT_EQ(general, "1,23e+03");
}

// ---- sums of an open outline

class NodeSumsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // mNodeTextOut takes no locale, so the expected texts hold only with a fixed default.
        QLocale::setDefault(kPeriod);
        tab = mOpen("a");
    }
    void TearDown() override {
        // The default locale belongs to the whole process and would otherwise leak into later
        // tests.
        QLocale::setDefault(QLocale::system());
        MainWindowFixture::TearDown();
    }
    TKTRoot::TKey* mTop() const { return tab->pRoot()->pKey(); }
    TKTRoot::TKey* mKey(int i) const { return mTop()->GetpItem(i); }
    // Adds the key at the end and sets its values through the model, so the hooks that update the
    // sums run as they do for a user's edit.
    static TKTRoot::TKey* mChild(TKTRoot::TKey* yParent, const QString& yKeyWords, const QString& yTitle = "t") {
        TKTRoot::TKey* key = yParent->mAddItem();
        key->pTitle->set_pValue(yTitle);
        key->pKeyWords->set_pValue(yKeyWords);
        return key;
    }
    // The sum stands directly before the title, with no space: "12.00first".
    static QString Text(const TKTRoot::TKey* yKey) { return yKey->mNodeTextOut(); }

    TKTreeOneTree* tab = nullptr;
};

TEST_F(NodeSumsTest, ALeafShowsItsValueAndAParentTheTotalOfItsActiveChildren) {
    mKey(0)->pKeyWords->set_pValue("12 [sum:%.2f]");
    EXPECT_EQ(Text(mKey(0)), "12.00first");

    TKTRoot::TKey* parent = mKey(1);
    parent->pKeyWords->set_pValue("[sum-:%n]");
    mChild(parent, "1");
    mChild(parent, "2");
    TKTRoot::TKey* off = mChild(parent, "5");
    off->pNodeIsActive->set_pValue(false);
    // 1 + 2; the inactive 5 is left out and shows no sum of its own, while the active children
    // show theirs in the parent's format.
    EXPECT_EQ(Text(parent), "3second");
    EXPECT_EQ(Text(parent->GetpItem(0)), "1t");
    EXPECT_EQ(Text(off), "t");
    off->pNodeIsActive->set_pValue(true);
    EXPECT_EQ(Text(parent), "8second");

    // With "+" the parent needs a value of its own.
    parent->pKeyWords->set_pValue("[sum+:%n]");
    // The children still add up to 8, but without an own value "+" shows nothing; with 10 it gives
    // 18.
    EXPECT_EQ(Text(parent), "second");
    parent->pKeyWords->set_pValue("10 [sum+:%n]");
    EXPECT_EQ(Text(parent), "18second");
    // A child with no token of its own counts by its parent's "+": its own value and its child's.
    mChild(parent->GetpItem(0), "4");
    EXPECT_EQ(Text(parent->GetpItem(0)), "5t");
    // 10 + (1 + 4) + 2 + 5.
    EXPECT_EQ(Text(parent), "22second");
    // Deactivating a branch hides it and its descendants and leaves the totals above.
    mTop()->pKeyWords->set_pValue("[sum:%n]");
    // 12 from the first key and 22 from the second. The title is trimmed here because the node
    // text shows it trimmed.
    EXPECT_EQ(Text(mTop()), "34" + Trim(mTop()->pTitle->pValue()));
    parent->pNodeIsActive->set_pValue(false);
    EXPECT_EQ(Text(parent->GetpItem(0)), "t");
    EXPECT_EQ(Text(mTop()), "12" + Trim(mTop()->pTitle->pValue()));
}

// The tree draws a sum at its minimum width: the non-breaking spaces that pad it stay in
// front of the title.
TEST_F(NodeSumsTest, TheTreeDrawsTheSumAtItsMinimumWidth) {
    const struct {
        const char* fKeyWords;
        QString fDrawn;
    } cases[] = {
        {"12 [sum:%10.2n]", kNbsp + "    12.00first"},
        {"1:30 [sum:%8m]", kNbsp.repeated(4) + "1:30first"},
        {"12 [sum:\"<\"%6.0f]", "<" + kNbsp + "   12first"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fKeyWords);
        mKey(0)->pKeyWords->set_pValue(c.fKeyWords);
        // The row of mKey(0) lies two levels below the first tree node.
        vcl::TTreeNode* node = tab->pTreeView()->Items().GetFirstNode()->Item(0)->Item(0);
        EXPECT_EQ(mNodeLook(node->Data()).f1stPart, c.fDrawn);
    }
}

// A branch that is inactive while an ancestor's sign changes counts by the new sign once it
// is active again, down to its last key.
TEST_F(NodeSumsTest, ABranchActivatedAgainCountsByItsAncestorsSignAsItIsNow) {
    TKTRoot::TKey* a = mKey(1);
    a->pKeyWords->set_pValue("10 [sum+:%n]");
    TKTRoot::TKey* b = mChild(a, "1");
    TKTRoot::TKey* c = mChild(b, "2");
    mChild(c, "4");
    // With "+" inherited from a, c is 2 + 4, b is 1 + 6 and a is 10 + 7.
    EXPECT_EQ(Text(c), "6t");
    EXPECT_EQ(Text(a), "17second");
    b->pNodeIsActive->set_pValue(false);
    // Changed while b is inactive, so b and the keys below it must pick up the new sign when b
    // comes back.
    a->pKeyWords->set_pValue("10 [sum-:%n]");
    // Without an active child a counts as a leaf and shows its own 10, even under "-".
    EXPECT_EQ(Text(a), "10second");
    b->pNodeIsActive->set_pValue(true);
    EXPECT_EQ(Text(c), "4t");
    EXPECT_EQ(Text(b), "4t");
    // Under "-" a key with active children drops its own value, so only the 4 of the deepest key
    // is left at each level.
    EXPECT_EQ(Text(a), "4second");
}

TEST_F(NodeSumsTest, InsertionsDeletionsAndMovesCountAgainOnBothSides) {
    mTop()->pKeyWords->set_pValue("[sum:%n]");
    TKTRoot::TKey* a = mKey(0);
    TKTRoot::TKey* b = mKey(1);
    TKTRoot::TKey* moved = mChild(a, "4");
    mChild(a, "1");
    mChild(b, "2");
    EXPECT_EQ(a->pNodeSumValue(), 5);
    EXPECT_EQ(mTop()->pNodeSumValue(), 7);

    // Moved into b, as a drag in the tree moves it.
    mInTransaction([&] { tab->pRoot()->pKey()->mRearrange(moved, b, 2, 4, 1); });
    EXPECT_EQ(moved->pRecursiveParent(), b);
    // The 4 leaves a (5 to 1) and joins b (2 to 6), so the total above stays at 7.
    EXPECT_EQ(a->pNodeSumValue(), 1);
    EXPECT_EQ(b->pNodeSumValue(), 6);
    EXPECT_EQ(mTop()->pNodeSumValue(), 7);

    // Looked up by index after the move; moved is not used again once it is deleted.
    b->Delete(b->IndexOf(moved));
    EXPECT_EQ(b->pNodeSumValue(), 2);
    EXPECT_EQ(mTop()->pNodeSumValue(), 3);

    // A key of another branch's token changes only there; an unselected key's change counts.
    a->GetpItem(0)->pKeyWords->set_pValue("1:30 [sum:%m]");
    // The key's own token sets only its own text; a still uses the format of the top key.
    EXPECT_EQ(Text(a->GetpItem(0)), "1:30t");
    EXPECT_EQ(Text(a), "2first"); // 1.5 in the inherited format
}

TEST_F(NodeSumsTest, OverflowIsNoValueAndOpeningReadsTheTokens) {
    mTop()->pKeyWords->set_pValue("[sum:%.0f]");
    mChild(mKey(0), "1e308");
    mChild(mKey(0), "1e308");
    // Each value fits a double, but 2e308 does not. The infinite sum is turned into "no value", so
    // the title stands alone.
    EXPECT_EQ(mKey(0)->pNodeSumValue(), kNone);
    EXPECT_EQ(Text(mKey(0)), "first");

    // A separate outline, saved and opened again, so the tokens have to come from the loader and
    // not from edits in the window.
    TKTRoot root;
    root.pKey()->pKeyWords->set_pValue("[sum:\"=\"%.1f]");
    root.pKey()->mAddItem()->pKeyWords->set_pValue("2");
    root.pKey()->mAddItem()->pKeyWords->set_pValue("0:30");
    ASSERT_TRUE(TKTRoot_Save::mXMLQuickSave(&root, true, true, false, mPath("s.tqOutline"), mPath("s.tqOutlineEx"), false)
                    .isEmpty());
    form->mOpenTheOutlineFiles(mPath("s.tqOutline"), mPath("s.tqOutlineEx"));
    // The opened outline is the active tab now; the fixture's tab still points to the first one.
    TKTRoot::TKey* top = form->pTabList()->pActiveTab()->pRoot()->pKey();
    EXPECT_EQ(top->pNodeSumFormat(), "[sum:\"=\"%.1f]");
    EXPECT_EQ(Text(top), "=2.5" + Trim(top->pTitle->pValue()));
    // 0:30 is half an hour, shown with the prefix and the one decimal taken from the top key.
    EXPECT_EQ(Text(top->GetpItem(1)), "=0.5");
}

TEST_F(NodeSumsTest, AChangeAtTheEndOfAVeryDeepChainCountsWithoutRecursion) {
    auto root = std::make_unique<TKTRoot>();
    TKTRoot::TKey* key = root->pKey();
    {
        // Ends with this block, so the two key word changes below run as normal edits.
        TLoadingBracket loading; // built as a file loads it
        mInTransaction([&] {
            for (int i = 0; i < 100000; ++i) key = key->mAddItem();
        });
    }
    root->pKey()->pKeyWords->set_pValue("[sum:%n]");
    // The 7 has to climb 100,000 levels; one nested call for each could use up the stack.
    key->pKeyWords->set_pValue("7");
    EXPECT_EQ(root->pKey()->pNodeSumValue(), 7);
    // The deepest key finds the top key's token through the whole chain, and its title is empty.
    EXPECT_EQ(Text(key), "7");
}

} // namespace
} // namespace quill::testing
