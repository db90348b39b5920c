/*
 * Checks how a link's node text is split in two, how its custom colours and styles are stored, and
 * how override modes pick a colour set. The custom value tests run on a fixture whose fake link
 * receives the recorded changes, so they can count commits as well as compare values. The override
 * tests drive fake targets through the command function and then read back the mode, or the colour
 * that the resolution finds along a chain of parents. The text forms of custom values and modes
 * are read both from good and from damaged input.
 */
#include "framework/colors/color_schemes.h"
#include "framework/links/color_override.h"
#include "framework/links/custom_colors.h"
#include "framework/links/node_text.h"
#include "tests/support/manager_fixture.h"

#include <gtest/gtest.h>

using namespace quill;

namespace {

// ---- text split

struct TSplitCase {
    const char* fText;
    const char* fFirst;
    const char* fSecond;
};

class NodeTextSplit : public ::testing::TestWithParam<TSplitCase> {};

TEST_P(NodeTextSplit, Table) {
    // The stale start value shows that the second part is overwritten even when the text holds no
    // bar.
    QString second = QStringLiteral("stale");
    EXPECT_EQ(mCutNodeTextB(QString::fromUtf8(GetParam().fText), second), QString::fromUtf8(GetParam().fFirst));
    EXPECT_EQ(second, QString::fromUtf8(GetParam().fSecond));
}

// A doubled bar stands for one literal bar, and the first single bar ends the first part. In
// "a||b|c|d" the pair gives "a|b", the next bar splits, and the later single bar is dropped,
// leaving "cd". Pairs are taken from the left, so "|||" is a literal bar followed by a separator
// with nothing behind it.
INSTANTIATE_TEST_SUITE_P(Cases, NodeTextSplit,
                         ::testing::Values(TSplitCase{"Title|detail", "Title", "detail"},
                                           TSplitCase{"a||b|c|d", "a|b", "cd"},
                                           TSplitCase{"|x", "", "x"},
                                           TSplitCase{"no bar", "no bar", ""},
                                           TSplitCase{"A||B", "A|B", ""},
                                           TSplitCase{"end|", "end", ""},
                                           TSplitCase{"x|y||z", "x", "y|z"},
                                           TSplitCase{"|||", "|", ""},
                                           TSplitCase{"", "", ""}));

// ---- custom colours and styles

// A link stand-in whose finish method counts the transactions that changed it.
struct TFakeLink : TObject {
    int fCommits = 0;
    // Counts one for each recorded change that is committed, so a transaction holding two changes
    // adds two.
    void mFinishMethod_Link(TEP_FinishTransactionMode yMode, TTypeOfPartialChange, TObject*, int, int) {
        if (yMode == ftCommit) ++fCommits;
    }
    // The recorder keeps the address of this link, so the link must stay in place while an object
    // built with it records changes.
    TViewSettingRecorder mRecorder() { return {this, Method<&TFakeLink::mFinishMethod_Link>(this)}; }
};

class CustomColorsTest : public quill::testing::ManagerFixture {
protected:
    int Records() const { return gVRNManager->pPartialChangeList()->Count(); }
    // Must stay above fCustom: members are built in declaration order, and fCustom's initialiser
    // takes the address of this link.
    TFakeLink fLink;
    TNodeCustomColorsStyles fCustom{fLink.mRecorder()};
};

TEST_F(CustomColorsTest, EveryChangeIsRecordedAsAChangeOfTheLink) {
    // Outside a transaction, a setter that changes something commits on its own at once.
    fCustom.p1stCustomColors()->set_pNodeColor(clRed);
    EXPECT_EQ(fLink.fCommits, 1);
    fCustom.p1stCustomColors()->set_pNodeColor(clRed); // unchanged: no transaction
    EXPECT_EQ(fLink.fCommits, 1);
    mInTransaction([&] {
        fCustom.p2ndCustomStyles()->set_pNodeStyle({fsItalic});
        fCustom.p2ndCustomStyles()->set_pUseCustomNode(true);
        // Both changes are still pending here; their commits reach the link only when the
        // transaction ends, which takes the count from 1 to 3.
        EXPECT_EQ(Records(), 2);
    });
    EXPECT_EQ(fLink.fCommits, 3);
    EXPECT_EQ(fCustom.p1stCustomColors()->pParent_DLink(), &fLink);
}

TEST_F(CustomColorsTest, AspectsGiveTheirValuesToTheColourResolution) {
    auto* colors = fCustom.p2ndCustomColors();
    colors->set_pNodeColor(clNavy);
    colors->set_pDescColor(clTeal);
    colors->mSetFlags(TColorsStylesBase::kUseCustomNode | TColorsStylesBase::kUseNodeForDesc);
    const TNodeCustomValue v = fCustom.mColorCustom(caSecondColor);
    EXPECT_TRUE(v.fUseCustomNode && v.fUseNodeForDesc && !v.fUseCustomDesc);
    EXPECT_EQ(v.fNodeValue, clNavy);
    EXPECT_EQ(v.fDescValue, clTeal);
    fCustom.p1stCustomStyles()->set_pDescStyle({fsBold, fsStrikeOut});
    // A style set travels as a bit mask: bold is 1 and strike-out is 8, hence 9.
    EXPECT_EQ(fCustom.mColorCustom(caFirstStyle).fDescValue, 9);
    fCustom.set_p1stCustomStyles(nullptr); // a missing object counts as nothing set
    EXPECT_EQ(fCustom.mColorCustom(caFirstStyle).fDescValue, 0);
}

TEST_F(CustomColorsTest, ViewStateTextReadsTheBuiltInExampleAndWritesItBack) {
    // The text holds six values for the first node, then six for the second: node colour,
    // description colour, colour flags, node style, description style, style flags. Here the first
    // node has red, black, flag 1 for a custom node colour, style 1 for bold, no description
    // style, and style flag 1.
    const QString example = QStringLiteral("clRed clBlack 1 1 0 1 clGreen clBlack 1 1 0 1");
    EXPECT_TRUE(fCustom.mIsDefault());
    ASSERT_TRUE(fCustom.mReadViewStateText(example));
    EXPECT_EQ(fCustom.p1stCustomColors()->pNodeColor(), clRed);
    EXPECT_TRUE(fCustom.p1stCustomColors()->pUseCustomNode());
    EXPECT_EQ(fCustom.p1stCustomStyles()->pNodeStyle(), TFontStyles{fsBold});
    EXPECT_EQ(fCustom.p2ndCustomColors()->pNodeColor(), clGreen);
    EXPECT_FALSE(fCustom.mIsDefault());
    EXPECT_EQ(fCustom.mViewStateText(), example);
    EXPECT_GT(fLink.fCommits, 0); // read through the setters
}

TEST_F(CustomColorsTest, ViewStateTextRoundTripsEveryField) {
    fCustom.p1stCustomColors()->set_pDescColor(TColor(0x00808040));
    fCustom.p1stCustomColors()->mSetFlags(2);
    fCustom.p1stCustomStyles()->set_pDescStyle({fsItalic, fsUnderline});
    fCustom.p1stCustomStyles()->mSetFlags(7);
    fCustom.p2ndCustomColors()->set_pNodeColor(clBtnFace);
    fCustom.p2ndCustomStyles()->set_pNodeStyle({fsStrikeOut});
    fCustom.p2ndCustomStyles()->mSetFlags(5);
    const QString text = fCustom.mViewStateText();
    // A colour without a name is written as a dollar sign and eight hex digits. Italic 2 plus
    // underline 4 gives the 6, and strike-out gives the 8.
    EXPECT_EQ(text, "clBlack $00808040 2 0 6 7 clBtnFace clBlack 0 8 0 5");
    TFakeLink other;
    TNodeCustomColorsStyles copy(other.mRecorder());
    ASSERT_TRUE(copy.mReadViewStateText(text));
    EXPECT_EQ(copy.mViewStateText(), text);
}

TEST_F(CustomColorsTest, DamagedValueLeavesTheDefaultsAndOddNumbersReadAsZero) {
    // The damage is an unknown colour name, too few values, no text at all, and a doubled space,
    // which is not skipped as one separator. One bad value rejects the whole text, so even the
    // valid clRed in front of it is not applied.
    for (const char* damaged : {"clRed clNoSuchColour 1 1 0 1 clGreen clBlack 1 1 0 1",
                                "clRed clBlack 1 1 0 1 clGreen", "", "clRed  clBlack 1 1 0 1 clGreen clBlack 1 1 0 1"}) {
        TNodeCustomColorsStyles fresh(fLink.mRecorder());
        EXPECT_FALSE(fresh.mReadViewStateText(QString::fromUtf8(damaged))) << damaged;
        EXPECT_TRUE(fresh.mIsDefault()) << damaged;
    }
    // Flags and styles that are no integers read as 0; style bits above strike-out drop.
    ASSERT_TRUE(fCustom.mReadViewStateText("clRed 255 x 17 y 1 clGreen -1 1 1 0 9"));
    EXPECT_EQ(fCustom.p1stCustomColors()->mFlags(), 0);
    EXPECT_EQ(fCustom.p1stCustomColors()->pDescColor(), clRed);
    EXPECT_EQ(fCustom.p1stCustomStyles()->pNodeStyle(), TFontStyles{fsBold});
    EXPECT_EQ(fCustom.p1stCustomStyles()->pDescStyle(), TFontStyles{});
    EXPECT_EQ(fCustom.p2ndCustomColors()->pDescColor(), TColor(-1));
    EXPECT_EQ(fCustom.p2ndCustomStyles()->mFlags(), 1); // 9: the 8 is no flag
}

// ---- override modes

struct TFakeTarget : TNodeOverrideTarget {
    // A positive number selects that set for the node alone, the same number negated selects it
    // for the branch, and 0 means no override.
    int fMode = 0;
    int fMenuEvents = 0;
    const TOneColorScheme* fScheme = nullptr;
    int pNodeColorStyleOverride() const override { return fMode; }
    void set_pNodeColorStyleOverride(int y) override { fMode = y; }
    const TOneColorScheme* mOverrideScheme() const override { return fScheme; }
    void mMarkMenuEvent() override { ++fMenuEvents; }
};

struct TCycleCase {
    const char* fWhat;
    int fStart;
    std::vector<int> fPresses;
    std::vector<int> fModes; // after each press
};

// Found by GoogleTest through argument lookup, so a failing case is reported by its description
// instead of its raw bytes.
void PrintTo(const TCycleCase& c, std::ostream* os) { *os << c.fWhat; }

class OverrideCycle : public ::testing::TestWithParam<TCycleCase> {
protected:
    // The scheme comes from fList, which is already built when this body runs.
    OverrideCycle() { fTarget.fScheme = fList.mRetrieveTheColorSchemeByIndex(0); }
    TColorSchemeList fList;
    TFakeTarget fTarget;
};

TEST_P(OverrideCycle, Table) {
    const auto& c = GetParam();
    fTarget.fMode = c.fStart;
    std::vector<int> modes;
    for (int press : c.fPresses) {
        mNodeColorStyleOverrideCommand(fTarget, press);
        modes.push_back(fTarget.fMode);
    }
    EXPECT_EQ(modes, c.fModes);
    // A press marks one menu event whatever mode it leads to, including 0.
    EXPECT_EQ(fTarget.fMenuEvents, int(c.fPresses.size()));
}

// Repeating a press steps from the set to its negative and then to 0, while a different valid
// number switches straight to that set for the node alone. This scheme accepts 11 but not 12, and
// a number outside its sets clears the mode. Test names use the index because the descriptions
// contain spaces and commas, which are not allowed there.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverrideCycle,
    ::testing::Values(TCycleCase{"node, branch, none", 0, {3, 3, 3}, {3, -3, 0}},
                      TCycleCase{"another set from a branch", -3, {5}, {5}},
                      TCycleCase{"another set from a node", 3, {11, 11}, {11, -11}},
                      TCycleCase{"beyond the sets", 4, {12}, {0}},
                      TCycleCase{"no set 0", 4, {0}, {0}},
                      TCycleCase{"negative press", 2, {-2}, {0}},
                      TCycleCase{"out-of-range mode starts afresh", -40, {1}, {1}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(OverrideCommands, ClearAndSchemesWithoutSets) {
    TFakeTarget target;
    target.fMode = -7;
    mClearTheNodeColorStyleOverrideMode(target);
    EXPECT_EQ(target.fMode, 0);
    EXPECT_EQ(target.fMenuEvents, 1);
    mNodeColorStyleOverrideCommand(target, 1); // no scheme: no sets to choose from
    EXPECT_EQ(target.fMode, 0);
    TOneColorScheme bare(nullptr);
    target.fScheme = &bare;
    EXPECT_EQ(mOverrideSetCount(&bare), 0);
    // Computes the next mode from the target's current one and the press; a scheme with an empty
    // set list gives 0, just like a missing scheme.
    EXPECT_EQ(mNewNodeColorStyleOverride(target, 1), 0);
}

// A second press turns the node's override into one of its branch: the children take the
// set until one hands down a value of its own.
TEST(OverrideCommands, SecondPressColoursTheBranch) {
    TColorSchemeList list;
    TOneColorScheme* scheme = list.mRetrieveTheColorSchemeByIndex(0);
    // Joins both interfaces on one fMode, so a mode set by the command is what the colour
    // resolution reads.
    struct TNode : TFakeTarget, TNodeColorSource {
        TNode* fParent = nullptr;
        TNodeCustomValue fCustom;
        const TNodeColorSource* mColorParent() const override { return fParent; }
        bool mColorObjectIsActive(bool) const override { return true; }
        int mColorOverrideMode() const override { return fMode; }
        TNodeCustomValue mColorCustom(TColorAspect) const override { return fCustom; }
        std::optional<std::int32_t> mColorDisplayValue(TColorAspect) const override { return {}; }
    } root, child, grandchild, other;
    child.fParent = &root;
    grandchild.fParent = &child;
    other.fParent = &root;
    for (TNode* n : {&root, &child, &grandchild, &other}) n->fScheme = scheme;
    // The list counts from 0, so set 3 is item 2.
    const TColor set3 = scheme->pOverrideModeList()->Items(2)->mNodeColor1st();
    const TColor plain = m1stNodeColor(child, *scheme);
    // If the two colours were equal, the comparisons below could not tell an override from none.
    ASSERT_NE(set3, plain);
    mNodeColorStyleOverrideCommand(root, 3);
    EXPECT_EQ(m1stNodeColor(root, *scheme), set3);
    EXPECT_EQ(m1stNodeColor(child, *scheme), plain);
    mNodeColorStyleOverrideCommand(root, 3);
    // Lime applies only below the child. The child itself still shows the root's set 3, its
    // sibling stays in the branch colour, and the grandchild gets lime.
    child.fCustom = {false, false, true, 0, clLime}; // the child hands down its own colour
    EXPECT_EQ(m1stNodeColor(child, *scheme), set3);
    EXPECT_EQ(m1stNodeColor(other, *scheme), set3);
    EXPECT_EQ(m1stNodeColor(grandchild, *scheme), clLime);
    mNodeColorStyleOverrideCommand(root, 3);
    // The third press clears the root's mode; this node is checked because it has no custom colour
    // above it.
    EXPECT_EQ(m1stNodeColor(other, *scheme), plain);
}

TEST_F(CustomColorsTest, DeletedSchemeFallsBackToTheDefault) {
    TOneColorScheme* stored = nullptr;
    // The pointer is passed by reference, and the fallback is written into it as well as returned.
    TOneColorScheme* fallback = mActiveSchemeOrDefault(stored);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(stored, fallback);
    TOneColorScheme* other = gColorSchemeList->mRetrieveTheColorSchemeByIndex(2);
    ASSERT_NE(other, fallback);
    stored = other;
    EXPECT_EQ(mActiveSchemeOrDefault(stored), other);
    gColorSchemeList->mDeleteOneColorScheme(other); // parked in the bin, no longer active
    // Index -1 retrieves the default scheme. The deleted pointer is replaced in the variable, so
    // later callers do not meet it again.
    EXPECT_EQ(mActiveSchemeOrDefault(stored), gColorSchemeList->mRetrieveTheColorSchemeByIndex(-1));
    EXPECT_NE(stored, other);
}

TEST(OverrideModeText, Table) {
    // Text must be a whole number or it reads as 0, so "4 5" does not give 4. A dollar sign marks
    // hex, making "$10" 16, and a leading space is accepted.
    const std::pair<const char*, int> cases[] = {{"3", 3},     {"-11", -11}, {"x", 0}, {"", 0},
                                                 {"4 5", 0},   {"$10", 16},  {" 7", 7}};
    for (const auto& [text, mode] : cases) EXPECT_EQ(mReadOverrideModeText(text), mode) << text;
    // INT_MIN is the edge case: its magnitude does not fit in an int, so reading the digits as a
    // positive int and negating afterwards would lose it.
    for (int mode : {-11, -1, 0, 5, INT_MIN}) EXPECT_EQ(mReadOverrideModeText(mOverrideModeText(mode)), mode);
    EXPECT_EQ(mOverrideModeText(-3), "-3");
}

} // namespace
