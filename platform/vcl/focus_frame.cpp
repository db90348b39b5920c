#include "platform/vcl/focus_frame.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace quill::vcl {

namespace {

// The application's style, with a focus frame that is drawn for the mouse's focus too.
class TFocusFrameStyle : public QProxyStyle {
public:
    TFocusFrameStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawPrimitive(PrimitiveElement yElement, const QStyleOption* yOption, QPainter* yPainter,
                       const QWidget* yWidget) const override {
        if (yElement == PE_FrameFocusRect) Frame(yOption->rect, *yOption, yPainter);
        else QProxyStyle::drawPrimitive(yElement, yOption, yPainter, yWidget);
    }
    // A push button's own style may draw its focus as its default look; the frame tells them apart.
    void drawControl(ControlElement yElement, const QStyleOption* yOption, QPainter* yPainter,
                     const QWidget* yWidget) const override {
        QProxyStyle::drawControl(yElement, yOption, yPainter, yWidget);
        if (yElement == CE_PushButton && (yOption->state & State_HasFocus))
            Frame(subElementRect(SE_PushButtonFocusRect, yOption, yWidget), *yOption, yPainter);
    }

private:
    static void Frame(const QRect& yRect, const QStyleOption& yOption, QPainter* yPainter) {
        const QRect frame = yRect.adjusted(0, 0, -1, -1);
        if (frame.width() < 2 || frame.height() < 2) return;
        yPainter->save();
        yPainter->setPen(QPen(yOption.palette.color(QPalette::WindowText), 1, Qt::DotLine));
        yPainter->setBrush(Qt::NoBrush);
        yPainter->drawRect(frame);
        yPainter->restore();
    }
};

QPointer<QStyle> gStyle;

} // namespace

void DrawFocusFrame(QWidget* yControl) {
    if (!gStyle) {
        gStyle = new TFocusFrameStyle;
        gStyle->setParent(qApp);
    }
    if (yControl->style() != gStyle) yControl->setStyle(gStyle);
}

} // namespace quill::vcl
