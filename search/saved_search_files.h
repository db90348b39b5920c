#pragma once
// The saved-search file ".tqSearch": one primary document of the persistence scheme (no
// secondary file is ever named), declared as one layout per class of the saved searches.

#include "framework/persistence/single_file_documents.h"
#include "search/saved_searches.h"

#include <QString>
#include <memory>

namespace quill {

const TFamilyLayout& gSavedSearchesLayout();

// mXMLQuickSave(list, compress, two-step, indent, primary, secondary, use ready flag): the
// error text, empty on success.
using TgSavedSearches_Save = TSaveFamily<TgSavedSearches, gSavedSearchesLayout>;

// mReadDocument(file, outcome): the list, or nothing with the reason.
using TgSavedSearches_Load = TSingleFileLoadFamily<TgSavedSearches, gSavedSearchesLayout>;

// The saved-search file that lies beside the settings file yIniFileName.
QString mSavedSearchFileName(const QString& yIniFileName);

} // namespace quill
