/*
 * Measures a top-level window through its QWindow where one exists and through QWidget's own
 * record otherwise, and moves or judges the window by comparing its frame with its client
 * rectangle.
 */
#include "platform/vcl/window_frames.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace quill::vcl {

QRect FrameOf(const QWidget* yWindow) {
    const QWindow* handle = yWindow->windowHandle();
    return handle ? handle->frameGeometry() : yWindow->frameGeometry();
}

QRect ClientOf(const QWidget* yWindow) {
    const QWindow* handle = yWindow->windowHandle();
    return handle ? handle->geometry() : yWindow->geometry();
}

void MoveFrameTo(QWidget* yWindow, QPoint yTopLeft) {
    const QRect outer = FrameOf(yWindow), inner = ClientOf(yWindow);
    // setGeometry takes the client's corner, so the margins are added: with the frame at (100,
    // 100) and the client at (104, 130), a target of (0, 0) puts the client at (4, 30).
    yWindow->setGeometry(QRect(yTopLeft + inner.topLeft() - outer.topLeft(), yWindow->size()));
}

bool IsFramed(const QWidget* yWindow) {
    const QRect outer = FrameOf(yWindow), inner = ClientOf(yWindow);
    if (!outer.contains(inner)) return false;
    return outer != inner || (yWindow->isVisible() && yWindow->testAttribute(Qt::WA_Mapped));
}

QRect AvailableAreaOf(const QWidget* yWindow, const QRect& yFrame) {
    const QScreen* screen = QGuiApplication::screenAt(yFrame.center());
    if (!screen) screen = yWindow->screen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace quill::vcl
