#pragma once
// Where the image window goes on its screen: inside the available area, clear of the parts
// of the main window that must stay in reach (its title and menu bars, its tree), the picture
// as large as the clear room lets it between its limits.
//
//   const TImageWindowPlace place =
//       PlaceImageWindow(picture.size(), limits, frameMargins, available, {menuBars, tree}, wanted);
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

// The parts of yArea clear of every rectangle of yKeepClear: a rectangle that meets the area
// leaves the parts left of, right of, above and below it; every choice of one part for each
// rectangle that leaves room.
QList<QRect> ClearParts(const QRect& yArea, const QList<QRect>& yKeepClear);

// The client size is the picture's between its limits, bounded by the clear part that shows
// it largest; the frame stands at yWanted (its top-left corner; none: the area's bottom right
// corner), moved the least into a clear part that holds it. Rectangles of yKeepClear, most
// needed first, are given up from the last while they leave no clear part of at least
// kLimitIsSet pixels a side for the client.
TImageWindowPlace PlaceImageWindow(QSize yPicture, const TImageSizeLimits& yLimits, QMargins yFrame,
                                   const QRect& yArea, QList<QRect> yKeepClear, std::optional<QPoint> yWanted);

} // namespace quill
