#pragma once
// Reading and writing whole files in tests.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace quill::testing {

// The file's bytes, or "<missing>" when it cannot be read.
inline QByteArray ReadFile(const QString& yName) {
    QFile f(yName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void WriteFile(const QString& yName, const QByteArray& yData) {
    QFile f(yName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(yData);
}

} // namespace quill::testing
