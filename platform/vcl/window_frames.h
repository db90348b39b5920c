#pragma once
// A top-level window's frame as the window manager made it, and the screen room it has.

#include <QRect>

class QWidget;

namespace quill::vcl {

// The window has its frame, or is on screen without one: its frame geometry is the real
// one. A frame that does not hold the window is the window manager's, still being made.
bool IsFramed(const QWidget* yWindow);
// The available area of the screen that holds the frame's centre, else the window's own.
QRect AvailableAreaOf(const QWidget* yWindow, const QRect& yFrame);

} // namespace quill::vcl
