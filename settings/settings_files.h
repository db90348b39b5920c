#pragma once
// The settings file ".tqInit": one primary document of the persistence scheme (no
// secondary file is ever written or read), declared as one layout per settings class.

#include "framework/persistence/single_file_documents.h"
#include "settings/settings_model.h"

#include <QString>
#include <memory>

namespace quill {

// Element and attribute layouts of the settings classes.
const TFamilyLayout& KTreeIniLayout();

// The writer: mXMLQuickSave(settings, compress, two-step, indent, primary, secondary,
// use ready flag) gives the error text, empty on success.
using TKTreeIni_Save = TSaveFamily<TKTreeIni, KTreeIniLayout>;

// The reader: mReadDocument(file, outcome) gives the settings, or nothing with the reason.
using TKTreeIni_Load = TSingleFileLoadFamily<TKTreeIni, KTreeIniLayout>;

} // namespace quill
