#pragma once
// A top-level window's frame as the window manager made it, and the screen room it has.

#include <QRect>

class QWidget;

namespace quill::vcl {

// The window has its frame, or is on screen without one: its frame geometry is the real
// one. A frame that does not hold the window is the window manager's, still being made.
bool IsFramed(const QWidget* yWindow);
// The frame and the client as the window system tells them now. QWidget keeps the frame
// margins it saw at its last move or resize, which may be those of a frame still being made.
QRect FrameOf(const QWidget* yWindow);
QRect ClientOf(const QWidget* yWindow);
// Moves the frame's top left corner to yTopLeft by the margins the window system tells now.
void MoveFrameTo(QWidget* yWindow, QPoint yTopLeft);
// The available area of the screen that holds the frame's centre, else the window's own.
QRect AvailableAreaOf(const QWidget* yWindow, const QRect& yFrame);

} // namespace quill::vcl
