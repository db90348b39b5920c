/*
 * Pins down the rules that turn a layout's orientation, divider sizes and view-state text into one
 * another. Orientations are run through by number, so the enumerators must stay 0 to 7 in the
 * order of the name table. Tables of input and expected result drive the divider and text checks,
 * damaged input included.
 */
#include "framework/links/tree_layout.h"

#include <climits>
#include <gtest/gtest.h>

using namespace quill;

namespace {

TEST(TreeLayoutRules, OrientationNamesBothWays) {
    const char* names[] = {"top", "left", "bottom", "right", "alltop", "allleft", "allbottom", "allright"};
    for (int i = 0; i < 8; ++i) {
        const auto o = TTreeViewToPageControlOrientation(i);
        EXPECT_EQ(mOrientationName(o), names[i]);
        EXPECT_EQ(mOrientationFromName(names[i]), o);
    }
    // Names are matched exactly, without folding case or trimming, and an unknown one reads as
    // top.
    for (const char* other : {"Left", "ALLTOP", "", "middle", " left"})
        EXPECT_EQ(mOrientationFromName(other), tpoTop) << other;
}

TEST(TreeLayoutRules, CounterClockwiseAndFullsizeToggles) {
    for (int i = 0; i < 8; ++i) {
        const auto o = TTreeViewToPageControlOrientation(i);
        // No four-step rotation: left goes to top, and the other seven, full-size ones included,
        // go to left.
        EXPECT_EQ(mChangeOrientationCounterClockwise(o), o == tpoLeft ? tpoTop : tpoLeft) << i;
        EXPECT_EQ(mToggledFullsize(mToggledFullsize(o)), o);
        EXPECT_NE(mIsSideOrientation(o), mIsSideOrientation(mToggledFullsize(o)));
        EXPECT_EQ(mSideOf(mToggledFullsize(o)), mSideOf(o));
    }
    EXPECT_EQ(mToggledFullsize(tpoBottom), tpoAllB);
    EXPECT_EQ(mToggledFullsize(tpoAllR), tpoRight);
}

struct TDividerCase {
    int fExtent, fSize, fOffset, fMargin, fExpected;
};

TEST(TreeLayoutRules, DividerSize) {
    // A negative size, or one that together with the margin exceeds the extent, gives way to half
    // the extent plus the offset: 400 / 2 - 11 = 189. 220 + 180 is just 400, so 220 stays.
    const TDividerCase cases[] = {
        {400, -1, -11, 180, 189},       // top, unset
        {400, 250, -11, 180, 189},      // top: 400 < 430
        {400, 220, -11, 180, 220},      // top: exactly the margin left
        {350, 300, 0, 100, 175},        // left: too wide
        {400, 250, 0, 100, 250},        // left: 400 is not below 350
        {401, -5, 3, 100, 203},         // odd extent halves down
        {0, -1, -11, 180, -11},         // nothing to share
        {400, INT_MAX, 0, 100, 200},    // damaged sizes and offsets never overflow
        {INT_MAX, INT_MAX - 50, 0, 100, INT_MAX / 2},
        {INT_MAX, -1, INT_MAX, 100, INT_MAX},
        {-400, -1, INT_MIN, 100, INT_MIN},
        {INT_MIN, 5, 0, 100, INT_MIN / 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mDividerSize(c.fExtent, c.fSize, c.fOffset, c.fMargin), c.fExpected)
            << c.fExtent << " " << c.fSize << " " << c.fOffset;
    EXPECT_EQ(mDividerMargin(lsTop), 180);
    for (TLayoutSide s : {lsLeft, lsBottom, lsRight}) EXPECT_EQ(mDividerMargin(s), 100);
}

TEST(TreeLayoutRules, ViewStateText) {
    TTreeLayoutSettings s;
    EXPECT_TRUE(s.mIsDefault());
    EXPECT_EQ(s.mViewStateText(), "left -1 -1 -1 -1");
    s.fOrientation = tpoAllB;
    s.fSizes = {189, 300, -1, 42};
    EXPECT_FALSE(s.mIsDefault());
    EXPECT_EQ(s.mViewStateText(), "allbottom 189 300 -1 42");
    EXPECT_EQ(TTreeLayoutSettings::mFromViewStateText(s.mViewStateText()), s);

    // One space ends a field, so a double space yields an empty field that reads as -1 and shifts
    // the rest. $10 is hexadecimal 16, a number too big for int reads as -1, and a fifth number is
    // dropped.
    const std::pair<const char*, TTreeLayoutSettings> read[] = {
        {"right 1 2", {tpoRight, {1, 2, -1, -1}}},
        {"Right 1 2 3 4", {tpoTop, {1, 2, 3, 4}}}, // an unknown name gives top, sizes taken
        {"left x 5 $10 -7", {tpoLeft, {-1, 5, 16, -7}}},
        {"", {tpoTop, {-1, -1, -1, -1}}},
        {"alltop  1 2 3", {tpoAllT, {-1, 1, 2, 3}}},
        {"top 99999999999 1 2 3 4", {tpoTop, {-1, 1, 2, 3}}},
    };
    for (const auto& [text, expected] : read)
        EXPECT_EQ(TTreeLayoutSettings::mFromViewStateText(text), expected) << text;
}

} // namespace
