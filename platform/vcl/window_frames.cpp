#include "platform/vcl/window_frames.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace quill::vcl {

bool IsFramed(const QWidget* yWindow) {
    const QRect outer = yWindow->frameGeometry(), inner = yWindow->geometry();
    if (!outer.contains(inner)) return false;
    return outer != inner || (yWindow->isVisible() && yWindow->testAttribute(Qt::WA_Mapped));
}

QRect AvailableAreaOf(const QWidget* yWindow, const QRect& yFrame) {
    const QScreen* screen = QGuiApplication::screenAt(yFrame.center());
    if (!screen) screen = yWindow->screen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace quill::vcl
