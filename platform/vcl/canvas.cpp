/*
 * Draws text and filled rectangles for owner-draw handlers through a painter lent by the control
 * between mBegin and mEnd. Font and brush keep their state without a painter, so text can be
 * measured at any time, while the drawing calls then put nothing on screen.
 */
#include "platform/vcl/canvas.h"

#include <QFontMetrics>
#include <QPainter>

namespace quill::vcl {

TFontStyles TCanvas::TFont::Style() const {
    TFontStyles s;
    if (FFont.bold()) s.Include(fsBold);
    if (FFont.italic()) s.Include(fsItalic);
    if (FFont.underline()) s.Include(fsUnderline);
    if (FFont.strikeOut()) s.Include(fsStrikeOut);
    return s;
}

void TCanvas::TFont::set_Style(TFontStyles yStyle) {
    FFont.setBold(yStyle.Contains(fsBold));
    FFont.setItalic(yStyle.Contains(fsItalic));
    FFont.setUnderline(yStyle.Contains(fsUnderline));
    FFont.setStrikeOut(yStyle.Contains(fsStrikeOut));
}

void TCanvas::mBegin(QPainter* yPainter, const QFont& yFont, const QColor& yFontColor,
                     const QColor& yBrush) {
    FPainter = yPainter;
    FFont.set_Font(yFont);
    FFont.set_Color(yFontColor);
    // Setting the colour also makes the brush solid again, so a bsClear left by an earlier handler
    // does not carry over.
    FBrush.set_Color(yBrush);
}

int TCanvas::TextWidth(const QString& yText) const {
    return QFontMetrics(FFont.Font()).horizontalAdvance(yText);
}

int TCanvas::TextHeight(const QString& yText) const {
    return QFontMetrics(FFont.Font()).height();
}

void TCanvas::FillRect(const QRect& yRect) {
    if (FPainter && FBrush.Style() == bsSolid && FBrush.Color().isValid())
        FPainter->fillRect(yRect, FBrush.Color());
}

void TCanvas::TextOut(int X, int Y, const QString& yText) {
    const QRect r(X, Y, TextWidth(yText), TextHeight(yText));
    // Noted before the painter test, so a run without a painter still measures. QRect::right() is
    // the last column inside: X 10 and width 30 give 39, noted as 40.
    mNoteRight(r.right() + 1);
    if (!FPainter) return;
    FillRect(r);
    FPainter->save();
    FPainter->setFont(FFont.Font());
    FPainter->setPen(FFont.Color());
    FPainter->drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, yText);
    FPainter->restore();
}

} // namespace quill::vcl
