// The persistence object's share of the saved searches: loaded once at start-up, written
// after each successful write of the settings.

#include "mainwindow/tree_persist.h"

#include "framework/class_methods.h"
#include "platform/core/format.h"
#include "platform/vcl/dialogs.h"
#include "search/saved_search_files.h"
#include "search/search_texts.h"
#include "settings/settings_files.h"

#include <QDir>
#include <QFileInfo>

namespace quill {

// Takes ownership and destroys the previous list, so pointers into that one must not be kept
// across the call.
void TKTreePersist::set_pSavedSearches(std::unique_ptr<TgSavedSearches> y) { FpSavedSearches = std::move(y); }

// Leaves FpSavedSearches holding a normalized list whatever happens to the file, so later code
// need not tell a first start from a failed read. An empty path leaves the location empty too, and
// mSaveTheSavedSearches then writes nothing.
void TKTreePersist::mInitializeSavedSearches(const QString& yPath, const QString& ySavedSearchesExtension) {
    std::unique_ptr<TgSavedSearches> list;
    FpLocationOfGlobalSavedSearches.clear();
    if (!yPath.isEmpty()) {
        const QFileInfo info(yPath);
        // Just the last suffix is exchanged: "/cfg/my.app.ini" with the extension ".xyz" gives
        // "/cfg/my.app.xyz", beside the settings.
        FpLocationOfGlobalSavedSearches = info.dir().filePath(info.completeBaseName() + ySavedSearchesExtension);
        TSavedSearchReadOutcome outcome = ssrRead;
        list = TgSavedSearches_Load::mReadSavedSearches(FpLocationOfGlobalSavedSearches, outcome);
        // A file that is there but gives nothing is kept aside before the new list replaces it.
        if (outcome == ssrUnusable) {
            const QString aside = mSetAsideUnreadable(FpLocationOfGlobalSavedSearches);
            if (!aside.isEmpty())
                vcl::Dialogs().MessageDlg(Format(QString::fromUtf8(texts::search::kSavedSearchesSetAside),
                                                 {FpLocationOfGlobalSavedSearches, aside}),
                                          vcl::mtWarning, {vcl::mbOK});
        }
    }
    // Covers an empty path as well as a read that returned no list.
    if (!list) list = std::make_unique<TgSavedSearches>();
    if (FpVersionInformationController) {
        list->mNormalize(*FpVersionInformationController);
    } else {
        // Normalizing needs version information; when the member is not set, a local controller
        // loads it and lives just for this call.
        TVersionInformationController first(false, 0, 0, 0, 0);
        first.mLoadVersionInformation();
        list->mNormalize(first);
    }
    FpSavedSearches = std::move(list);
}

// True also covers having nothing to save or nowhere to save it. False comes after the user has
// been shown the error, so a caller need not report it again.
bool TKTreePersist::mSaveTheSavedSearches() {
    if (!FpSavedSearches || FpLocationOfGlobalSavedSearches.isEmpty()) return true;
    // An empty text means success. The list is lent for the call and stays owned by this object.
    const QString error = TgSavedSearches_Save::mXMLQuickSave(FpSavedSearches.get(), !TKQClassMethods::mIsRunningWineB(),
                                                              true, false, FpLocationOfGlobalSavedSearches, QString(), true);
    if (error.isEmpty()) return true;
    vcl::Dialogs().MessageDlg(Format(QString::fromUtf8(texts::search::kCouldNotBeSaved),
                                     {FpLocationOfGlobalSavedSearches, error}),
                              vcl::mtError, {vcl::mbOK});
    return false;
}

} // namespace quill
