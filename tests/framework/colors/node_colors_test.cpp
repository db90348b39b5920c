/*
 * Checks how a node's two colours and two font styles are worked out from its own settings, its
 * ancestors and the colour scheme. A fake node with plain public fields answers the queries of the
 * colour source interface, and a four-level chain of such nodes gives the lookup something to
 * climb. The table cases change that chain through a set-up function, then compare the four aspect
 * values of one node with expected integers. Separate tests cover a scheme's default set, the
 * position of an inherited override and the cycling of override modes.
 */
#include "framework/colors/color_schemes.h"
#include "framework/colors/node_colors.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>

using namespace quill;

namespace {

struct TFakeNode : TNodeColorSource {
    // Null marks the top of the chain; the pointer is not owned.
    TFakeNode* fParent = nullptr;
    bool fActive = true;
    // 0 means no override, n > 0 picks entry n for this node alone, and n < 0 picks entry -n and
    // passes it to the descendants as well.
    int fOverride = 0;
    // Indexed directly by aspect. The four aspects run from 1 to 4, so five slots are needed and
    // slot 0 stays unused.
    std::array<TNodeCustomValue, 5> fCustom{};
    // An empty optional means that the display method supplies nothing; a stored 0 is a real
    // value, such as black or plain.
    std::array<std::optional<std::int32_t>, 5> fDisplay{};

    const TNodeColorSource* mColorParent() const override { return fParent; }
    // With yCheckAncestors false the node's own flag decides. With true, the call climbs until it
    // meets an inactive node or the null parent. If b is inactive, c answers true to the first
    // question and false to the second, which separates the shadow case from the inactive case.
    bool mColorObjectIsActive(bool yCheckAncestors) const override {
        if (!fActive) return false;
        return !yCheckAncestors || !fParent || fParent->mColorObjectIsActive(true);
    }
    int mColorOverrideMode() const override { return fOverride; }
    TNodeCustomValue mColorCustom(TColorAspect a) const override { return fCustom[a]; }
    std::optional<std::int32_t> mColorDisplayValue(TColorAspect a) const override {
        return fDisplay[a];
    }
};

// root > a > b > c
struct TTree {
    // The parent pointers lead into this same array, so a copied tree would still point at the
    // nodes of the source. Pass the tree by reference, as the set-up functions do.
    std::array<TFakeNode, 4> fNodes;
    TTree() {
        // Starting at 1 leaves the root without a parent.
        for (int i = 1; i < 4; ++i)
            fNodes[i].fParent = &fNodes[i - 1];
    }
    TFakeNode& root() { return fNodes[0]; }
    TFakeNode& a() { return fNodes[1]; }
    TFakeNode& b() { return fNodes[2]; }
    TFakeNode& c() { return fNodes[3]; }
};

constexpr int kBoldBits = 1, kItalicBits = 2, kPlainBits = 0;
// The first three are the colours that override entries 3, 5 and 7 yield in the table. The lowest
// byte holds red, hence 0x0000FF for kRed.
constexpr TColor kLightBlue = 0xFF5555, kRed = 0x0000FF, kDarkGreen = 0x004000, kShadow = 0x123456;

struct TResolutionCase {
    const char* fWhat;
    std::function<void(TTree&)> fSetUp;
    int fNode;                             // which node is looked at, 0 root .. 3 c
    std::array<std::int32_t, 4> fExpected; // first colour, first style, second colour, second style
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TResolutionCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TResolutionCase& c, std::ostream* os) {
    *os << c.fWhat;
}

class NodeColorResolution : public ::testing::TestWithParam<TResolutionCase> {
protected:
    // "Black on White" with a shadow set of its own colour, so shadow and inactive differ.
    NodeColorResolution() {
        // FList is declared before FScheme and is fully built when this body runs. The pointer is
        // borrowed from the list, so it is used while the fixture lives.
        FScheme = FList.mRetrieveTheColorSchemeByIndex(1);
        FScheme->pInactiveParentNodeColorSet()->set_pNodeColor1st(kShadow);
        FScheme->pInactiveParentNodeColorSet()->set_pNodeColor2nd(kShadow);
    }
    TColorSchemeList FList;
    TOneColorScheme* FScheme = nullptr;
};

TEST_P(NodeColorResolution, Table) {
    const auto& c = GetParam();
    TTree tree;
    c.fSetUp(tree);
    const TFakeNode& node = tree.fNodes[c.fNode];
    // Aspects start at 1 and fExpected at 0, hence the minus one. Colours and style bits come back
    // through the same integer result, and EXPECT_EQ lets the remaining aspects run after a
    // mismatch.
    for (TColorAspect aspect : {caFirstColor, caFirstStyle, caSecondColor, caSecondStyle})
        EXPECT_EQ(mNodeAspectValue(node, *FScheme, aspect), c.fExpected[aspect - 1])
            << c.fWhat << ", aspect " << aspect;
}

// Sets the node's own value for one aspect. yForDesc decides whether that value is handed down
// too; the separate descendant value, fUseCustomDesc with fDescValue, is left untouched.
void CustomNode(TFakeNode& n, TColorAspect a, std::int32_t v, bool yForDesc) {
    n.fCustom[a].fUseCustomNode = true;
    n.fCustom[a].fUseNodeForDesc = yForDesc;
    n.fCustom[a].fNodeValue = v;
}

// The first case is the baseline: black in both colours, plain first style, bold second style.
// Overrides replace colours only, so the bold second style survives in the override cases.
INSTANTIATE_TEST_SUITE_P(
    Table, NodeColorResolution,
    ::testing::Values(TResolutionCase{"nothing set", [](TTree&) {}, 3, {0, kPlainBits, 0, kBoldBits}},
                      TResolutionCase{"negative override colours the subtree",
                                      [](TTree& t) { t.root().fOverride = -3; },
                                      3,
                                      {kLightBlue, kPlainBits, kLightBlue, kBoldBits}},
                      TResolutionCase{"positive override is the node's alone",
                                      [](TTree& t) { t.root().fOverride = 3; },
                                      3,
                                      {0, kPlainBits, 0, kBoldBits}},
                      TResolutionCase{"positive override on the node",
                                      [](TTree& t) { t.c().fOverride = 3; },
                                      3,
                                      {kLightBlue, kPlainBits, kLightBlue, kBoldBits}},
                      TResolutionCase{"a nearer negative override wins",
                                      [](TTree& t) {
                                          // The climb from c meets a before the root, so entry 5
                                          // (red) is found and entry 3 is not reached.
                                          t.root().fOverride = -3;
                                          t.a().fOverride = -5;
                                      },
                                      3,
                                      {kRed, kPlainBits, kRed, kBoldBits}},
                      TResolutionCase{"own override beats the inherited one",
                                      [](TTree& t) {
                                          t.root().fOverride = -3;
                                          t.c().fOverride = 7;
                                      },
                                      3,
                                      {kDarkGreen, kPlainBits, kDarkGreen, kBoldBits}},
                      TResolutionCase{"a handed-down value stops the override for its aspect only",
                                      [](TTree& t) {
                                          // Aspects are resolved one by one: the first colour
                                          // stops at b with 0x42, while the second colour climbs
                                          // on to the root and gets light blue.
                                          t.root().fOverride = -3;
                                          CustomNode(t.b(), caFirstColor, 0x42, true);
                                      },
                                      3,
                                      {0x42, kPlainBits, kLightBlue, kBoldBits}},
                      TResolutionCase{"a node value not handed down stops nothing",
                                      [](TTree& t) {
                                          t.root().fOverride = -3;
                                          CustomNode(t.b(), caFirstColor, 0x42, false);
                                      },
                                      3,
                                      {kLightBlue, kPlainBits, kLightBlue, kBoldBits}},
                      TResolutionCase{"descendant value reaches the grandchildren",
                                      [](TTree& t) {
                                          // Set on a and read on c, so the value has to pass
                                          // through b, which has no settings.
                                          t.a().fCustom[caSecondStyle].fUseCustomDesc = true;
                                          t.a().fCustom[caSecondStyle].fDescValue = kItalicBits;
                                      },
                                      3,
                                      {0, kPlainBits, 0, kItalicBits}},
                      TResolutionCase{"the node keeps its own style while handing another down",
                                      [](TTree& t) {
                                          // Looked at on a itself: the node value gives bold, and
                                          // the italic descendant value must not leak into its own
                                          // result.
                                          CustomNode(t.a(), caFirstStyle, kBoldBits, false);
                                          t.a().fCustom[caFirstStyle].fUseCustomDesc = true;
                                          t.a().fCustom[caFirstStyle].fDescValue = kItalicBits;
                                      },
                                      1,
                                      {0, kBoldBits, 0, kBoldBits}},
                      TResolutionCase{"display method value when nothing else",
                                      [](TTree& t) {
                                          t.c().fDisplay[caFirstColor] = 0x77;
                                          // A stored 0 has to beat the scheme's bold; treating 0
                                          // as missing would give bold here.
                                          t.c().fDisplay[caSecondStyle] = 0;
                                      },
                                      3,
                                      {0x77, kPlainBits, 0, kPlainBits}},
                      TResolutionCase{"custom node value beats the display method",
                                      [](TTree& t) {
                                          t.c().fDisplay[caFirstColor] = 0x77;
                                          CustomNode(t.c(), caFirstColor, 0x55, false);
                                      },
                                      3,
                                      {0x55, kPlainBits, 0, kBoldBits}},
                      TResolutionCase{"inactive node uses the inactive set, override or not",
                                      [](TTree& t) {
                                          // Inactivity is decided before the override, so entry 3
                                          // does not show.
                                          t.b().fActive = false;
                                          t.b().fOverride = 3;
                                      },
                                      2,
                                      {0xC0C0C0, kPlainBits, 0xC0C0C0, kBoldBits}},
                      TResolutionCase{"active node below an inactive one uses the shadow set",
                                      [](TTree& t) {
                                          // c is active itself but has an inactive parent. The
                                          // shadow set comes before c's own override.
                                          t.b().fActive = false;
                                          t.c().fOverride = 3;
                                      },
                                      3,
                                      {kShadow, kPlainBits, kShadow, kBoldBits}},
                      TResolutionCase{"inactive below inactive is inactive",
                                      [](TTree& t) {
                                          // The node's own flag is looked at before its ancestors,
                                          // so c gets the inactive grey and not the shadow colour.
                                          t.a().fActive = false;
                                          t.c().fActive = false;
                                      },
                                      3,
                                      {0xC0C0C0, kPlainBits, 0xC0C0C0, kBoldBits}},
                      TResolutionCase{"an override out of range acts as none on the node",
                                      [](TTree& t) { t.c().fOverride = 12; },
                                      3,
                                      {0, kPlainBits, 0, kBoldBits}},
                      TResolutionCase{"an override out of range passes the inherited one on",
                                      [](TTree& t) {
                                          t.root().fOverride = -3;
                                          // An invalid mode on a must not end the climb; the
                                          // lookup goes on to the root and finds -3.
                                          t.a().fOverride = -50;
                                      },
                                      3,
                                      {kLightBlue, kPlainBits, kLightBlue, kBoldBits}},
                      TResolutionCase{"the most negative mode is no override",
                                      [](TTree& t) {
                                          // INT_MIN has no positive counterpart in an int, so a
                                          // plain negation would overflow. Both the inherited path
                                          // (a) and the node's own path (c) are tried.
                                          t.a().fOverride = INT_MIN;
                                          t.c().fOverride = INT_MIN;
                                      },
                                      3,
                                      {0, kPlainBits, 0, kBoldBits}}));

// A lone node without settings falls through to the scheme, so the values here come straight from
// its default set or from the fixed fallback.
TEST(NodeColors, TopValuesComeFromTheDefaultSetOnlyWhenItsOwn) {
    TColorSchemeList list;
    TOneColorScheme* white = list.mRetrieveTheColorSchemeByIndex(2);
    TFakeNode node;
    EXPECT_EQ(m1stNodeColor(node, *white), clWhite);
    EXPECT_EQ(m2ndNodeColor(node, *white), clWhite);
    EXPECT_EQ(m1stNodeStyle(node, *white), TFontStyles{});
    EXPECT_EQ(m2ndNodeStyle(node, *white), TFontStyles{fsBold});
    TOneColorSet* d = white->pSchemeDefaultColorSet();
    // With the custom flag off, the set's white no longer counts and the first colour falls back
    // to black.
    d->set_pNodeColor1stCustom(false);
    d->set_pNodeStyle2ndCustom(true);
    d->set_pNodeUseCustomStyles(true);
    d->set_pNodeStyle2nd({fsUnderline});
    EXPECT_EQ(m1stNodeColor(node, *white), clBlack);
    EXPECT_EQ(m2ndNodeStyle(node, *white), TFontStyles{fsUnderline});
    // A scheme without sets draws black, plain and bold.
    TOneColorScheme bare(nullptr);
    EXPECT_EQ(m1stNodeColor(node, bare), clBlack);
    EXPECT_EQ(m2ndNodeStyle(node, bare), TFontStyles{fsBold});
    // Even with an override and an inactive node, a scheme without sets must still answer black,
    // with no set to read from.
    node.fOverride = 1;
    node.fActive = false;
    EXPECT_EQ(m2ndNodeColor(node, bare), clBlack);
}

TEST(NodeColors, InheritedOverridePosition) {
    TColorSchemeList list;
    const TOneColorScheme& s = *list.mRetrieveTheColorSchemeByIndex(0);
    TTree t;
    t.root().fOverride = -4;
    // The result is a zero-based position: mode -4 means entry 4, so 3. The walk from b passes a,
    // which has no override.
    EXPECT_EQ(mGetDescOverridePositionFromAboveA(t.b(), s, caFirstColor), 3);
    // A descendant value on a takes over its aspect below a, so the override is cut off there and
    // the answer is -1 for none. The first colour still gets 3.
    t.a().fCustom[caSecondColor].fUseCustomDesc = true;
    EXPECT_EQ(mGetDescOverridePositionFromAboveA(t.b(), s, caSecondColor), -1);
    EXPECT_EQ(mGetDescOverridePositionFromAboveA(t.b(), s, caFirstColor), 3);
    // A positive mode belongs to the root alone, so b inherits nothing.
    t.root().fOverride = 4;
    EXPECT_EQ(mGetDescOverridePositionFromAboveA(t.b(), s, caFirstColor), -1);
}

// Choosing the same entry again steps from 0 to 3, then -3, then 0. Choosing another entry starts
// at its positive mode, as in -3 with 5 giving 5. A chosen mode of 0, below 0 or above the limit
// of 11 gives 0, while 11 itself is accepted.
TEST(NodeColors, OverrideCycle) {
    struct {
        int fCurrent, fMode, fExpected;
    } const kCases[] = {{0, 3, 3},  {3, 3, -3}, {-3, 3, 0}, {-3, 5, 5},       {5, 3, 3},
                        {0, 12, 0}, {3, 0, 0},  {3, -3, 0}, {INT_MIN, 11, 11}};
    for (const auto& c : kCases)
        EXPECT_EQ(mNextOverrideMode(c.fCurrent, c.fMode, 11), c.fExpected)
            << c.fCurrent << " " << c.fMode;
}

} // namespace
