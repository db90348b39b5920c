/*
 * Fits a rectangle into an area, capping its size first and then shifting each axis on its own.
 */
#include "platform/core/frame_room.h"

#include <algorithm>

namespace quill {

namespace {

int KeepInside(int yStart, int ySize, int yAreaStart, int yAreaSize) {
    // A start of 90 with size 30 in an area from 0 to 100 becomes 70; the lower bound is applied
    // last, so it wins.
    if (yStart + ySize > yAreaStart + yAreaSize) yStart = yAreaStart + yAreaSize - ySize;
    return std::max(yStart, yAreaStart);
}

} // namespace

QRect FrameInside(const QRect& yFrame, const QRect& yAvailable) {
    if (yAvailable.isEmpty()) return yFrame;
    const int width = std::min(yFrame.width(), yAvailable.width());
    const int height = std::min(yFrame.height(), yAvailable.height());
    return {KeepInside(yFrame.left(), width, yAvailable.left(), yAvailable.width()),
            KeepInside(yFrame.top(), height, yAvailable.top(), yAvailable.height()), width, height};
}

} // namespace quill
