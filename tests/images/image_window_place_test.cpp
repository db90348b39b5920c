// Where the image window goes: beside the main window where the screen leaves room for half
// the picture, else clear of its bars, tree and focused field; at the user's place, shrunk to
// the room from there down to half, moved only as far as the screen needs.

#include "images/image_window_place.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

const QRect kArea(0, 0, 1000, 700);
const QMargins kFrame(1, 20, 1, 5);
const QRect kBars(0, 0, 1000, 50);    // a maximised main window's title and menu bars
const QRect kTree(0, 50, 300, 650);   // its tree, at the left
const QRect kField(300, 400, 700, 30); // the focused field, right of the tree
const QRect kMaximised(0, 0, 1000, 700);
const QRect kLeftHalf(0, 0, 600, 700); // a main window that leaves 400 pixels at the right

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
    const TImageWindowClearOf maximised{kMaximised, {kBars, kTree, kField}};
    const TImageWindowClearOf leftHalf{kLeftHalf, {kBars, QRect(0, 50, 200, 650), QRect(200, 80, 400, 30)}};
    const struct {
        const char* what;
        QSize picture;
        TImageWindowClearOf clearOf;
        std::optional<QPoint> usersPlace;
        QRect frame;
    } cases[] = {
        {"small, beside the main window", {200, 100}, leftHalf, std::nullopt, QRect(798, 575, 202, 125)},
        {"at half its fitted size or more beside the main window", {700, 500}, leftHalf, std::nullopt,
         QRect(600, 391, 400, 309)},
        {"no room beside it for half: clear of the bars, tree and field", {1600, 1200}, leftHalf, std::nullopt,
         QRect(245, 110, 755, 590)},
        {"a maximised main window: clear of its bars, tree and field", {3000, 2000}, maximised, std::nullopt,
         QRect(511, 50, 489, 350)},
        {"a field that leaves no room is given up", {200, 100}, {kMaximised, {kBars, kTree, QRect(300, 50, 700, 650)}},
         std::nullopt, QRect(798, 575, 202, 125)},
        {"nothing to keep clear", {3000, 2000}, {}, std::nullopt, QRect(0, 10, 1000, 690)},
        {"small, at the user's place over the bars", {200, 100}, maximised, QPoint(500, 0), QRect(500, 0, 202, 125)},
        {"large at the user's place: shrunk to the room from there", {3000, 2000}, maximised, QPoint(400, 100),
         QRect(400, 100, 600, 423)},
        {"no room for half from there: moved as far as it must", {3000, 2000}, maximised, QPoint(900, 650),
         QRect(499, 342, 501, 358)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TImageWindowPlace place = PlaceImageWindow(c.picture, {}, kFrame, kArea, c.clearOf, c.usersPlace);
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
