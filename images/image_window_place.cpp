#include "images/image_window_place.h"

#include "platform/core/frame_room.h"

#include <limits>

namespace quill {

namespace {

qint64 Area(QSize ySize) { return qint64(ySize.width()) * ySize.height(); }

bool Holds(const QRect& yPart, QSize ySize) { return yPart.width() >= ySize.width() && yPart.height() >= ySize.height(); }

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
                                   const QRect& yArea, QList<QRect> yKeepClear, std::optional<QPoint> yWanted) {
    const QSize least(kLimitIsSet, kLimitIsSet);
    QList<QRect> parts;
    QSize client(0, 0);
    for (;;) {
        parts = ClearParts(yArea, yKeepClear);
        for (const QRect& part : parts) {
            const QSize room = part.size().shrunkBy(yFrame);
            if (!Holds(QRect(QPoint(), room), least)) continue;
            const QSize shown = FittedImageSize(yPicture, yLimits, room);
            if (Area(shown) > Area(client)) client = shown;
        }
        if (!client.isEmpty() || yKeepClear.isEmpty()) break;
        yKeepClear.removeLast();
    }
    if (client.isEmpty()) { // no part of the screen leaves that room
        client = FittedImageSize(yPicture, yLimits, yArea.size().shrunkBy(yFrame).expandedTo({1, 1}));
        parts = {yArea};
    }
    QRect frame(QPoint(), client.grownBy(yFrame));
    if (yWanted)
        frame.moveTopLeft(*yWanted);
    else
        frame.moveBottomRight(yArea.bottomRight());
    QRect placed = FrameInside(frame, yArea);
    int leastMove = std::numeric_limits<int>::max();
    for (const QRect& part : parts) {
        if (!Holds(part, frame.size())) continue;
        const QRect moved = FrameInside(frame, part);
        const int move = (moved.topLeft() - frame.topLeft()).manhattanLength();
        if (move < leastMove) placed = moved, leastMove = move;
    }
    return {client, placed};
}

} // namespace quill
