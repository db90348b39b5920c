#pragma once
// Font family names as a person chooses them: the font database tells two foundries' fonts
// of one family apart by the foundry ("Nimbus Roman [urw]"), a name no document or word
// processor knows; the family is "Nimbus Roman".

#include <QString>
#include <QStringList>

namespace quill::vcl {

// The family without the foundry the font database may add.
QString FamilyName(const QString& yFamily);
// The installed families, each once, without foundry, in the font database's order.
QStringList InstalledFontNames();
// True when the family (with or without foundry) is installed; case is ignored.
bool IsInstalledFont(const QString& yName);

} // namespace quill::vcl
