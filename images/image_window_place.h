#pragma once
// Where the image window goes on its screen: inside the available area, the picture as large
// as the room lets it between its limits. At a place of its own choosing it lies clear of the
// main window where the screen leaves room for the picture at half its fitted size or more,
// else clear of the parts of the main window that must stay in reach (its bars, its tree, the
// focused field); at a place the user gave it, it stays there, shrunk to the room from there
// down to half its fitted size, and moves only as far as it must to stay on the screen.
//
//   const TImageWindowPlace place = PlaceImageWindow(picture.size(), limits, frameMargins,
//                                                    available, {mainFrame, {bars, tree, field}}, usersPlace);
//   // place.Client: the client size; place.Frame: the frame, title bar included

#include "images/image_size_limits.h"

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>

#include <optional>

namespace quill {

struct TImageWindowPlace {
    QSize Client; // the window's client size
    QRect Frame;  // its frame, title bar and borders included
};

// What the window keeps clear of at a place of its own choosing.
struct TImageWindowClearOf {
    QRect MainWindow;        // the main window's frame; empty: none on the screen
    QList<QRect> InReach;    // its parts in reach, most needed first
};

// The parts of yArea clear of every rectangle of yKeepClear: a rectangle that meets the area
// leaves the parts left of, right of, above and below it; every choice of one part for each
// rectangle that leaves room.
QList<QRect> ClearParts(const QRect& yArea, const QList<QRect>& yKeepClear);

// The picture's client size and the frame (title bar included). Without yUsersPlace the frame
// goes to the area's bottom right corner, moved the least into the clear part that shows the
// picture largest: a part clear of the main window when one shows it at half its fitted size
// or more, else one clear of the parts in reach (given up from the last while they leave no
// clear part of kLimitIsSet pixels a side).
TImageWindowPlace PlaceImageWindow(QSize yPicture, const TImageSizeLimits& yLimits, QMargins yFrame,
                                   const QRect& yArea, const TImageWindowClearOf& yClearOf,
                                   std::optional<QPoint> yUsersPlace);

} // namespace quill
