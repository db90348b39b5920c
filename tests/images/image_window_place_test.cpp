// Where the image window goes: clear of the main window's bars and tree, the picture as
// large as the clear room lets it, at the wanted place moved the least.

#include "images/image_window_place.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

const QRect kArea(0, 0, 1000, 700);
const QMargins kFrame(1, 20, 1, 5);
const QRect kBars(0, 0, 1000, 50);  // a maximised main window's title and menu bars
const QRect kTree(0, 50, 300, 650); // its tree, at the left

TEST(ImageWindowPlace, ClearPartsLieBesideEachRectangle) {
    const QList<QRect> parts = ClearParts(kArea, {kBars, kTree});
    EXPECT_TRUE(parts.contains(QRect(300, 50, 700, 650))) << "right of the tree, below the bars";
    for (const QRect& part : parts) {
        EXPECT_TRUE(kArea.contains(part));
        EXPECT_FALSE(part.intersects(kBars));
        EXPECT_FALSE(part.intersects(kTree));
    }
    EXPECT_EQ(ClearParts(kArea, {QRect(2000, 0, 10, 10)}), QList<QRect>{kArea}) << "off the area: nothing to keep clear";
}

TEST(ImageWindowPlace, ThePictureIsAsLargeAsTheClearRoomLetsItWhereItIsWanted) {
    const struct {
        const char* what;
        QSize picture;
        QList<QRect> keepClear;
        std::optional<QPoint> wanted;
        QRect frame;
    } cases[] = {
        {"small, in the corner", {200, 100}, {kBars, kTree}, std::nullopt, QRect(798, 575, 202, 125)},
        {"large, beside the tree", {3000, 2000}, {kBars, kTree}, std::nullopt, QRect(300, 210, 700, 490)},
        {"small, at the user's place", {200, 100}, {kBars, kTree}, QPoint(500, 300), QRect(500, 300, 202, 125)},
        {"wanted over the bars: moved below them", {200, 100}, {kBars, kTree}, QPoint(500, 0),
         QRect(500, 50, 202, 125)},
        {"wanted over the tree: moved beside it", {200, 100}, {kBars, kTree}, QPoint(100, 300),
         QRect(300, 300, 202, 125)},
        {"a tree that leaves no room is given up", {200, 100}, {kBars, QRect(0, 50, 990, 650)}, std::nullopt,
         QRect(798, 575, 202, 125)},
        {"nothing to keep clear", {3000, 2000}, {}, std::nullopt, QRect(0, 10, 1000, 690)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TImageWindowPlace place = PlaceImageWindow(c.picture, {}, kFrame, kArea, c.keepClear, c.wanted);
        EXPECT_EQ(place.Frame, c.frame) << place.Frame.x() << "," << place.Frame.y() << " " << place.Frame.width()
                                        << "x" << place.Frame.height();
        EXPECT_EQ(place.Frame.size(), place.Client.grownBy(kFrame));
        EXPECT_TRUE(kArea.contains(place.Frame));
        EXPECT_NEAR(double(place.Client.width()) / place.Client.height(),
                    double(c.picture.width()) / c.picture.height(), 0.01);
    }
}

} // namespace
} // namespace quill
