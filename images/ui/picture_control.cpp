/*
 * Paints a picture fitted into a widget. A paint computes the target rectangle, turns its size
 * into device pixels and draws the cached copy of that size; setting a picture empties the cache
 * and asks for a repaint.
 */
#include "images/ui/picture_control.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace quill {

class TPictureWidget : public QWidget {
public:
    TPictureControl* FControl = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!FControl || FControl->FPicture.isNull()) return;
        const QRect target = TPictureControl::mTargetRect(FControl->FPicture.size(), size());
        if (target.isEmpty()) return;
        const qreal ratio = devicePixelRatioF();
        const QImage& scaled = FControl->mScaledCopy((QSizeF(target.size()) * ratio).toSize());
        QPainter painter(this);
        painter.drawImage(target, scaled);
    }
};

TPictureControl::TPictureControl() : TWinControl(new TPictureWidget) {
    auto* widget = static_cast<TPictureWidget*>(Widget());
    widget->FControl = this;
    widget->setFocusPolicy(Qt::StrongFocus);
    widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TPictureControl::set_Picture(QImage yPicture) {
    FPicture = std::move(yPicture);
    // mScaledCopy compares sizes only, so without this a new picture could be drawn from the old
    // one's copy.
    FScaled = QImage();
    Invalidate();
}

QRect TPictureControl::mTargetRect(QSize yPicture, QSize ySize) {
    if (yPicture.isEmpty() || ySize.isEmpty()) return {};
    // A 400 x 200 picture in a 300 x 300 area becomes 300 x 150 at (0, 75).
    const QSize fitted = yPicture.scaled(ySize, Qt::KeepAspectRatio);
    return QRect(QPoint((ySize.width() - fitted.width()) / 2, (ySize.height() - fitted.height()) / 2), fitted);
}

const QImage& TPictureControl::mScaledCopy(QSize yDeviceSize) {
    if (FScaled.size() != yDeviceSize) {
        // The size is already fitted; keeping the ratio again could round to another size and miss
        // the cache at each paint.
        FScaled = yDeviceSize == FPicture.size()
                      ? FPicture
                      : FPicture.scaled(yDeviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return FScaled;
}

} // namespace quill
