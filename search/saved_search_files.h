#pragma once
// The saved-search file ".tqSearch": one primary document of the persistence scheme (no
// secondary file is ever named), declared as one layout per class of the saved searches.

#include "framework/harnesses.h"
#include "search/saved_searches.h"

#include <QString>
#include <memory>

namespace quill {

const TFamilyLayout& gSavedSearchesLayout();

// mXMLQuickSave(list, compress, two-step, indent, primary, secondary, use ready flag): the
// error text, empty on success.
using TgSavedSearches_Save = TSaveFamily<TgSavedSearches, gSavedSearchesLayout>;

// What a read of the saved-search file met.
enum TSavedSearchReadOutcome {
    ssrRead,     // the file was read
    ssrNoFile,   // there is no file of that name
    ssrUnusable, // a file is there, but it is no saved-search document or holds a bad value
};

class TgSavedSearches_Load : public TLoadFamily<TgSavedSearches, gSavedSearchesLayout> {
public:
    // The list read from the file, or nothing with the reason.
    static std::unique_ptr<TgSavedSearches> mReadSavedSearches(const QString& yFileName,
                                                               TSavedSearchReadOutcome& wOutcome);
};

// The saved-search file that lies beside the settings file yIniFileName.
QString mSavedSearchFileName(const QString& yIniFileName);

} // namespace quill
