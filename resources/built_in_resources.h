#pragma once
// The program's built-in documents, by resource name ("CS000", "RPNotes", "OutlineHelp").

#include <QByteArray>
#include <QString>
#include <optional>

namespace quill {

// The resource's bytes as stored (already compressed documents); nothing when the
// program has no resource of that name.
std::optional<QByteArray> BuiltInResource(const QString& yResourceName);

// The text of a help page ("page1.txt" ...), UTF-8; nothing for a name the program lacks.
std::optional<QString> BuiltInHelpPage(const QString& yFileName);

} // namespace quill
