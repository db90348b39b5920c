/*
 * Paints the tool bar's small pictures with QPainter instead of loading them from image files.
 * EditToolPicture finds the action in kPictures, sets up a transparent pixmap and a pen in the ink
 * colour, and calls the entry's paint function. Those functions draw in pixel coordinates of the
 * 16 by 16 square and take the colour for filled shapes from the pen, so lines and fills match.
 */
#include "mainwindow/tool_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace quill {

namespace {

constexpr int kSize = 16;

using TPaint = void (*)(QPainter&);

// Draws one horizontal line per pair, 3 pixels apart: four pairs from the default top lie at y 3,
// 6, 9 and 12.
void Lines(QPainter& p, std::initializer_list<std::pair<int, int>> yFromTo, int yTop = 3) {
    int y = yTop;
    for (auto [from, to] : yFromTo) {
        p.drawLine(from, y, to, y);
        y += 3;
    }
}

// The size is set in pixels, so it does not depend on the screen's resolution. The box ends at y
// 12, which leaves room for the line Underline draws at 14.
void Letter(QPainter& p, const char* yText, bool yBold, bool yItalic) {
    QFont font(QStringLiteral("Serif"));
    font.setPixelSize(13);
    font.setBold(yBold);
    font.setItalic(yItalic);
    p.setFont(font);
    p.drawText(QRect(0, -1, kSize, 14), Qt::AlignCenter, QString::fromLatin1(yText));
}

// yDirection is 1 for right and -1 for left; the base lies 4 pixels behind the tip. IndentMore
// (tip 6) and IndentLess (tip 2) both fill x 2 to 6, clear of their lines, which start at 8.
void Arrow(QPainter& p, int yTipX, int yDirection) {
    QPainterPath head;
    head.moveTo(yTipX, 7.5);
    head.lineTo(yTipX - 4 * yDirection, 4.5);
    head.lineTo(yTipX - 4 * yDirection, 10.5);
    head.closeSubpath();
    p.fillPath(head, p.pen().color());
}

void Cut(QPainter& p) {
    p.drawEllipse(QRectF(2, 10, 4, 4));
    p.drawEllipse(QRectF(10, 10, 4, 4));
    p.drawLine(QPointF(5.5, 10.5), QPointF(11, 1));
    p.drawLine(QPointF(10.5, 10.5), QPointF(5, 1));
}

void Copy(QPainter& p) {
    p.drawRect(2, 1, 8, 10);
    // The white fill hides the part of the rear sheet under the front one, so it must come between
    // the two outlines. Paste does the same with its sheet.
    p.fillRect(6, 5, 8, 10, Qt::white);
    p.drawRect(6, 5, 8, 10);
}

void Paste(QPainter& p) {
    p.drawRect(2, 2, 10, 12);
    p.fillRect(5, 1, 4, 3, p.pen().color());
    p.fillRect(7, 6, 7, 9, Qt::white);
    p.drawRect(7, 6, 7, 9);
}

void Undo(QPainter& p) {
    QPainterPath curve;
    // The curve starts inside the arrow head, whose base is at x 5 and whose axis is at y 7.5, so
    // the two join without a gap.
    curve.moveTo(4, 7.5);
    curve.cubicTo(9, 3, 15, 6, 12, 13);
    p.drawPath(curve);
    Arrow(p, 1, -1);
}

void Bold(QPainter& p) {
    Letter(p, "B", true, false);
}
void Italic(QPainter& p) {
    Letter(p, "I", false, true);
}

void Underline(QPainter& p) {
    Letter(p, "U", false, false);
    p.drawLine(3, 14, 12, 14);
}

void Strikeout(QPainter& p) {
    Letter(p, "S", false, false);
    p.drawLine(2, 7, 13, 7);
}

void AlignLeft(QPainter& p) {
    Lines(p, {{2, 13}, {2, 9}, {2, 13}, {2, 9}});
}
void AlignCenter(QPainter& p) {
    Lines(p, {{2, 13}, {4, 11}, {2, 13}, {4, 11}});
}
void AlignRight(QPainter& p) {
    Lines(p, {{2, 13}, {6, 13}, {2, 13}, {6, 13}});
}

void Bullets(QPainter& p) {
    for (int y : {3, 8, 13})
        p.fillRect(2, y - 1, 2, 2, p.pen().color());
    Lines(p, {{6, 14}, {6, 14}, {6, 14}}, 3);
}

void IndentMore(QPainter& p) {
    Lines(p, {{8, 14}, {8, 14}, {8, 14}, {8, 14}});
    Arrow(p, 6, 1);
}

void IndentLess(QPainter& p) {
    Lines(p, {{8, 14}, {8, 14}, {8, 14}, {8, 14}});
    Arrow(p, 2, -1);
}

void Font(QPainter& p) {
    Letter(p, "Aa", false, false);
}

void WordWrap(QPainter& p) {
    p.drawLine(2, 3, 14, 3);
    QPainterPath turn;
    turn.moveTo(2, 7);
    turn.lineTo(11, 7);
    turn.cubicTo(15, 7, 15, 12, 11, 12);
    turn.lineTo(8, 12);
    p.drawPath(turn);
    // Drawn by hand because Arrow is fixed to y 7.5. The base at x 8 meets the end of the turn.
    QPainterPath head;
    head.moveTo(5, 12);
    head.lineTo(8, 9.5);
    head.lineTo(8, 14.5);
    head.closeSubpath();
    p.fillPath(head, p.pen().color());
}

struct TEntry {
    const char* fAction;
    const char* fName;
    TPaint fPaint;
};

// Matched by action name with exact letter case; the first match wins. A new picture needs a paint
// function and a row here.
const TEntry kPictures[] = {
    {"qEditCutAction", "Cut", Cut},
    {"qEditCopy", "Copy", Copy},
    {"qEditPaste", "Paste", Paste},
    {"qEditUndo", "Undo", Undo},
    {"qRichEditBold", "Bold", Bold},
    {"qRichEditItalic", "Italic", Italic},
    {"qRichEditUnderline", "Underline", Underline},
    {"qRichEditStrikeOut", "Strikeout", Strikeout},
    {"qRichEditAlignLeft", "Align Left", AlignLeft},
    {"qRichEditAlignCenter", "Center", AlignCenter},
    {"qRichEditAlignRight", "Align Right", AlignRight},
    {"qRichEditBullets", "Bullets", Bullets},
    {"qRichEditFirstIndentIncreaseAction", "Increase Indent", IndentMore},
    {"qRichEditFirstIndentDecreaseAction", "Decrease Indent", IndentLess},
    {"qRichEditFontDialogAction", "Font Dialog", Font},
    {"qRichEditWordWrapAction", "Word Wrap for Notes field", WordWrap},
};

} // namespace

TToolPicture EditToolPicture(const QString& yActionName, const QColor& yInk) {
    for (const TEntry& e : kPictures) {
        if (yActionName != QLatin1String(e.fAction)) continue;
        QPixmap pixmap(kSize, kSize);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Must be set before fPaint, because the paint functions read their fill colour from this
        // pen.
        painter.setPen(QPen(yInk, 1.2));
        e.fPaint(painter);
        // Ends the painting before the pixmap is copied into the icon.
        painter.end();
        return {QIcon(pixmap), QString::fromLatin1(e.fName)};
    }
    // An unknown action gets a null icon and an empty name.
    return {};
}

} // namespace quill
