/*
 * Reads the documents and help pages compiled into the program, through one helper that answers a
 * bad name and a failed open alike, with no value.
 */
#include "resources/built_in_resources.h"

#include <QFile>

namespace quill {

namespace {
std::optional<QByteArray> Read(const QString& yFolder, const QString& yName) {
    // A slash could lead out of the given folder, so only plain file names pass.
    if (yName.isEmpty() || yName.contains(QLatin1Char('/'))) return std::nullopt;
    QFile file(yFolder + yName);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}
} // namespace

std::optional<QByteArray> BuiltInResource(const QString& yResourceName) {
    return Read(QStringLiteral(":/builtin/"), yResourceName);
}

std::optional<QString> BuiltInHelpPage(const QString& yFileName) {
    const std::optional<QByteArray> bytes = Read(QStringLiteral(":/help/"), yFileName);
    if (!bytes) return std::nullopt;
    return QString::fromUtf8(*bytes);
}

} // namespace quill
