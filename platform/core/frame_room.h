#pragma once
// The room of a window's frame (title bar and borders included) on a screen.

#include <QRect>

namespace quill {

// yFrame moved, and made smaller where it is larger, so that it lies inside yAvailable;
// the top-left corner (the title bar) stays inside first. An empty yAvailable changes
// nothing.
QRect FrameInside(const QRect& yFrame, const QRect& yAvailable);

} // namespace quill
