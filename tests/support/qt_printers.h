#pragma once
// Readable gtest output for Qt values.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& yText, std::ostream* yOut) {
    *yOut << '"' << yText.toStdString() << '"';
}
inline void PrintTo(QStringView yText, std::ostream* yOut) { PrintTo(yText.toString(), yOut); }
