/*
 * Supplies the program's icon, drawn in code at whatever size is asked for, and its version
 * caption. mApplicationIcon collects pixmaps from mApplicationIconPixmap, so both show the same
 * picture.
 */
#include "startup/program_look.h"

#include "framework/helpers/version.h"
#include "framework/objects/date_time.h"
#include "platform/core/format.h"
#include "startup/startup_texts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>

namespace quill {

// A page with three outline rows, the middle one indented, in the program's maroon.
QPixmap mApplicationIconPixmap(int ySize) {
    QPixmap pixmap(ySize, ySize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // All coordinates below are on a grid of 32 units; at size 64 each unit, pen width included,
    // covers two pixels.
    p.scale(ySize / 32.0, ySize / 32.0);
    p.setPen(QPen(QColor(128, 0, 0), 1.5));
    p.setBrush(QColor(255, 250, 240));
    p.drawRoundedRect(QRectF(4, 2, 24, 28), 3, 3);
    p.setPen(Qt::NoPen);
    const QColor maroon(128, 0, 0), navy(0, 0, 128);
    const struct {
        qreal fIndent, fTop;
        QColor fColor;
    } rows[] = {{8, 7, maroon}, {12, 13, navy}, {12, 19, navy}, {8, 25, maroon}};
    for (const auto& row : rows) {
        p.setBrush(row.fColor);
        p.drawEllipse(QPointF(row.fIndent, row.fTop), 1.6, 1.6);
        // The width shrinks with the indent so that the bars end together: 8 + 3 + 14 and 12 + 3 +
        // 10 both give 25.
        p.drawRect(QRectF(row.fIndent + 3, row.fTop - 1, 22 - row.fIndent, 2));
    }
    return pixmap;
}

QIcon mApplicationIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64}) icon.addPixmap(mApplicationIconPixmap(size));
    return icon;
}

QString mProgramVersionCaption() {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    // The date shown is the program file's modification time, so copying or touching the file can
    // change it.
    const QString date = FormatDateTime(QStringLiteral("ddddd"), QDateTimeToDateTime(program.lastModified()));
    return Format(QString::fromLatin1(texts::start::kVersionCaption),
                  {TVersionInformationController::mBuildFileVersionStringB(4), date});
}

} // namespace quill
