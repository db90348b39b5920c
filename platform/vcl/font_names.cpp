/*
 * Strips the bracketed suffix from font family names and compares installed families by what
 * remains, ignoring case.
 */
#include "platform/vcl/font_names.h"

#include <QFontDatabase>

namespace quill::vcl {

QString FamilyName(const QString& yFamily) {
    const QString name = yFamily.trimmed();
    if (!name.endsWith(QLatin1Char(']'))) return name;
    // In "Nimbus Roman [urw]" the last " [" is at 12, so the first 12 characters stay; without one
    // the name is returned whole.
    const qsizetype open = name.lastIndexOf(QLatin1String(" ["));
    return open > 0 ? name.left(open).trimmed() : name;
}

QStringList InstalledFontNames() {
    QStringList names;
    for (const QString& family : QFontDatabase::families()) {
        const QString name = FamilyName(family);
        if (!names.contains(name, Qt::CaseInsensitive)) names << name;
    }
    return names;
}

bool IsInstalledFont(const QString& yName) {
    return !yName.isEmpty() && InstalledFontNames().contains(FamilyName(yName), Qt::CaseInsensitive);
}

} // namespace quill::vcl
