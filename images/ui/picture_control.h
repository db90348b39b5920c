#pragma once
// The picture of the image window: drawn centred and stretched proportionally to the
// control's size, smoothly. The scaled copy is made once per size (in device pixels) and
// kept, so repaints of an unchanged size cost one copy to the screen.

#include "platform/vcl/controls.h"

#include <QImage>

namespace quill {

class TPictureControl : public vcl::TWinControl {
    QUILL_OBJECT(TPictureControl, vcl::TWinControl)
public:
    TPictureControl();
    const QImage& Picture() const { return FPicture; }
    void set_Picture(QImage yPicture);
    // Where the picture lands in a client area of ySize.
    static QRect mTargetRect(QSize yPicture, QSize ySize);
    // The scaled copy for yDeviceSize pixels (made when the size changed).
    const QImage& mScaledCopy(QSize yDeviceSize);

private:
    friend class TPictureWidget;
    QImage FPicture;
    QImage FScaled;
};

} // namespace quill
