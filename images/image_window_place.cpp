#include "images/image_window_place.h"

#include "platform/core/frame_room.h"

#include <limits>

namespace quill {

namespace {

qint64 Area(QSize ySize) { return qint64(ySize.width()) * ySize.height(); }

bool Holds(const QRect& yPart, QSize ySize) { return yPart.width() >= ySize.width() && yPart.height() >= ySize.height(); }

// The client room of a frame of yFrame's margins in yPart.
QSize RoomIn(const QRect& yPart, QMargins yFrame) { return yPart.size().shrunkBy(yFrame).expandedTo({1, 1}); }

// The picture's size in the clear part that shows it largest; empty when no part leaves a
// client room of yLeast.
QSize LargestIn(const QList<QRect>& yParts, QSize yPicture, const TImageSizeLimits& yLimits, QMargins yFrame,
                QSize yLeast) {
    QSize client(0, 0);
    for (const QRect& part : yParts) {
        const QSize room = part.size().shrunkBy(yFrame);
        if (!Holds(QRect(QPoint(), room), yLeast)) continue;
        const QSize shown = FittedImageSize(yPicture, yLimits, room);
        if (Area(shown) > Area(client)) client = shown;
    }
    return client;
}

// The frame at the area's bottom right corner, moved the least into a part that holds it.
QRect InTheCorner(QSize yFrameSize, const QRect& yArea, const QList<QRect>& yParts) {
    QRect frame(QPoint(), yFrameSize);
    frame.moveBottomRight(yArea.bottomRight());
    QRect placed = FrameInside(frame, yArea);
    int leastMove = std::numeric_limits<int>::max();
    for (const QRect& part : yParts) {
        if (!Holds(part, frame.size())) continue;
        const QRect moved = FrameInside(frame, part);
        const int move = (moved.topLeft() - frame.topLeft()).manhattanLength();
        if (move < leastMove) placed = moved, leastMove = move;
    }
    return placed;
}

} // namespace

QList<QRect> ClearParts(const QRect& yArea, const QList<QRect>& yKeepClear) {
    QList<QRect> parts{yArea};
    for (const QRect& keep : yKeepClear) {
        if (!keep.intersects(yArea)) continue;
        QList<QRect> clear;
        for (const QRect& part : parts) {
            if (!part.intersects(keep)) {
                clear.push_back(part);
                continue;
            }
            const QRect sides[] = {
                QRect(part.topLeft(), QPoint(keep.left() - 1, part.bottom())),
                QRect(QPoint(keep.right() + 1, part.top()), part.bottomRight()),
                QRect(part.topLeft(), QPoint(part.right(), keep.top() - 1)),
                QRect(QPoint(part.left(), keep.bottom() + 1), part.bottomRight()),
            };
            for (const QRect& side : sides)
                if (side.isValid()) clear.push_back(side);
        }
        parts = clear;
    }
    return parts;
}

TImageWindowPlace PlaceImageWindow(QSize yPicture, const TImageSizeLimits& yLimits, QMargins yFrame,
                                   const QRect& yArea, const TImageWindowClearOf& yClearOf,
                                   std::optional<QPoint> yUsersPlace) {
    const QSize fitted = FittedImageSize(yPicture, yLimits, RoomIn(yArea, yFrame));
    const QSize half((fitted.width() + 1) / 2, (fitted.height() + 1) / 2);
    const auto atLeastHalf = [&](QSize yShown) {
        return yShown.width() >= half.width() && yShown.height() >= half.height();
    };
    if (yUsersPlace) {
        QSize client = FittedImageSize(yPicture, yLimits, RoomIn(QRect(*yUsersPlace, yArea.bottomRight()), yFrame));
        if (!atLeastHalf(client)) client = FittedImageSize(yPicture, yLimits, half);
        return {client, FrameInside(QRect(*yUsersPlace, client.grownBy(yFrame)), yArea)};
    }
    QList<QRect> parts;
    QSize client;
    if (!yClearOf.MainWindow.isEmpty()) {
        parts = ClearParts(yArea, {yClearOf.MainWindow});
        client = LargestIn(parts, yPicture, yLimits, yFrame, {1, 1});
    }
    if (client.isEmpty() || !atLeastHalf(client)) {
        QList<QRect> inReach = yClearOf.InReach;
        for (;;) {
            parts = ClearParts(yArea, inReach);
            client = LargestIn(parts, yPicture, yLimits, yFrame, {kLimitIsSet, kLimitIsSet});
            if (!client.isEmpty() || inReach.isEmpty()) break;
            inReach.removeLast();
        }
    }
    if (client.isEmpty()) { // no part of the screen leaves that room
        client = fitted;
        parts = {yArea};
    }
    return {client, InTheCorner(client.grownBy(yFrame), yArea, parts)};
}

} // namespace quill
