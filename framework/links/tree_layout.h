#pragma once
// Where a document's tree view sits relative to its field pages, the divider size of each
// side, and the "TPOI--" view-state text that keeps them. The rules only; the controls are
// laid out by framework/ui/tree_view_layout.h.

#include <QString>
#include <array>
#include <cstdint>

namespace quill {

// The four sides with the fields shown, then the same four with the tree filling the area
// (the side to return to is remembered).
enum TTreeViewToPageControlOrientation : std::uint8_t {
    tpoTop, tpoLeft, tpoBottom, tpoRight, tpoAllT, tpoAllL, tpoAllB, tpoAllR
};
enum TLayoutSide { lsTop, lsLeft, lsBottom, lsRight };

// "top", "left", "bottom", "right", "alltop", "allleft", "allbottom", "allright".
QString mOrientationName(TTreeViewToPageControlOrientation yOrientation);
// Compared case-sensitively; any other name gives tpoTop.
TTreeViewToPageControlOrientation mOrientationFromName(const QString& yName);

constexpr bool mIsSideOrientation(TTreeViewToPageControlOrientation y) { return y <= tpoRight; }
// The side the tree takes (or returns to, from a full orientation).
constexpr TLayoutSide mSideOf(TTreeViewToPageControlOrientation y) { return TLayoutSide(y % 4); }
constexpr bool mIsVerticalSide(TLayoutSide y) { return y == lsTop || y == lsBottom; }
// Left gives top, anything else left.
constexpr TTreeViewToPageControlOrientation mChangeOrientationCounterClockwise(
    TTreeViewToPageControlOrientation y) {
    return y == tpoLeft ? tpoTop : tpoLeft;
}
// A side orientation and its full orientation swap.
constexpr TTreeViewToPageControlOrientation mToggledFullsize(TTreeViewToPageControlOrientation y) {
    return TTreeViewToPageControlOrientation(mIsSideOrientation(y) ? y + 4 : y - 4);
}

// The room the fields keep beside the tree: 180 below a tree on top, 100 on the other sides.
constexpr int mDividerMargin(TLayoutSide y) { return y == lsTop ? 180 : 100; }
// The divider size to use for a side whose stored size is ySize in a client extent
// yExtent: the stored size when it is set and leaves the margin, else half the extent
// plus yOffset. Any stored values are safe (no overflow).
int mDividerSize(int yExtent, int ySize, int yOffset, int yMargin);

// The layout as the document keeps it.
struct TTreeLayoutSettings {
    TTreeViewToPageControlOrientation fOrientation = tpoLeft;
    std::array<int, 4> fSizes{-1, -1, -1, -1}; // by TLayoutSide: top, left, bottom, right

    bool mIsDefault() const;
    // "%s %d %d %d %d": the orientation name, then top, left, bottom and right.
    QString mViewStateText() const;
    // Missing fields and fields that are no integer give -1.
    static TTreeLayoutSettings mFromViewStateText(const QString& yValue);
    friend bool operator==(const TTreeLayoutSettings&, const TTreeLayoutSettings&) = default;
};

} // namespace quill
