#include "resources/built_in_resources.h"

#include <QFile>

namespace quill {

std::optional<QByteArray> BuiltInResource(const QString& yResourceName) {
    if (yResourceName.isEmpty() || yResourceName.contains(QLatin1Char('/'))) return std::nullopt;
    QFile file(QStringLiteral(":/builtin/") + yResourceName);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

} // namespace quill
