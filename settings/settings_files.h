#pragma once
// The settings file ".tqInit": one primary document of the persistence scheme (no
// secondary file is ever written or read), declared as one layout per settings class.

#include "framework/harnesses.h"
#include "settings/settings_model.h"

#include <QString>
#include <memory>

namespace quill {

// Element and attribute layouts of the settings classes.
const TFamilyLayout& KTreeIniLayout();

// The writer: mXMLQuickSave(settings, compress, two-step, indent, primary, secondary,
// use ready flag) gives the error text, empty on success.
using TKTreeIni_Save = TSaveFamily<TKTreeIni, KTreeIniLayout>;

// What a read of the settings file met.
enum TSettingsReadOutcome {
    sroRead,     // the file was read
    sroNoFile,   // there is no file of that name
    sroUnusable, // a file is there, but it is no settings document or holds a bad value
};

class TKTreeIni_Load : public TLoadFamily<TKTreeIni, KTreeIniLayout> {
public:
    // The settings read from the file, or nothing with the reason.
    static std::unique_ptr<TKTreeIni> mReadSettings(const QString& yFileName,
                                                    TSettingsReadOutcome& wOutcome);
};

// Moves an unusable settings file aside as "<name>.unreadable" (".unreadable.2" and so on
// when that name is taken; never over an earlier one), bytes unchanged. The new name, or
// empty when the file could not be moved.
QString mSetAsideUnreadable(const QString& yFileName);

} // namespace quill
