/*
 * Lets gtest show Qt strings, sizes and rectangles as text; it finds PrintTo by argument-dependent
 * lookup, so the overloads stay global, beside Qt's types.
 */
#pragma once
// Readable gtest output for Qt values.

#include <QRect>
#include <QSize>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& yText, std::ostream* yOut) {
    *yOut << '"' << yText.toStdString() << '"';
}
inline void PrintTo(QStringView yText, std::ostream* yOut) { PrintTo(yText.toString(), yOut); }
inline void PrintTo(const QSize& ySize, std::ostream* yOut) { *yOut << ySize.width() << 'x' << ySize.height(); }
// QRect(1, 2, 30, 40) prints as (1,2 30x40).
inline void PrintTo(const QRect& yRect, std::ostream* yOut) {
    *yOut << '(' << yRect.x() << ',' << yRect.y() << ' ';
    PrintTo(yRect.size(), yOut);
    *yOut << ')';
}
