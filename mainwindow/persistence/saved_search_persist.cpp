// The persistence object's share of the saved searches: loaded once at start-up, written
// after each successful write of the settings.

#include "mainwindow/tree_persist.h"

#include "framework/helpers/class_methods.h"
#include "platform/core/format.h"
#include "platform/vcl/dialogs.h"
#include "search/saved_search_files.h"
#include "search/search_texts.h"

#include <QDir>
#include <QFileInfo>

namespace quill {

void TKTreePersist::set_pSavedSearches(std::unique_ptr<TgSavedSearches> y) { FpSavedSearches = std::move(y); }

void TKTreePersist::mLoadTheSavedSearches() {
    std::unique_ptr<TgSavedSearches> list;
    const QString& file = FpLocationOfGlobalSavedSearches;
    // Without a settings path there is no file (only the extension).
    if (!QFileInfo(file).completeBaseName().isEmpty()) {
        TDocumentReadOutcome outcome = droRead;
        list = TgSavedSearches_Load::mReadDocument(file, outcome);
        // A file that is there but gives nothing is kept aside before the new list replaces it.
        if (outcome == droUnusable) {
            const QString aside = mSetAsideUnreadable(file);
            if (!aside.isEmpty())
                vcl::Dialogs().MessageDlg(Format(QString::fromUtf8(texts::search::kSavedSearchesSetAside), {file, aside}),
                                          vcl::mtWarning, {vcl::mbOK});
        }
    } else {
        FpLocationOfGlobalSavedSearches.clear();
    }
    if (!list) list = std::make_unique<TgSavedSearches>();
    if (FpVersionInformationController) {
        list->mNormalize(*FpVersionInformationController);
    } else {
        TVersionInformationController first(false, 0, 0, 0, 0);
        first.mLoadVersionInformation();
        list->mNormalize(first);
    }
    FpSavedSearches = std::move(list);
}

QString TKTreePersist::mWriteTheSavedSearches() {
    if (!FpSavedSearches || FpLocationOfGlobalSavedSearches.isEmpty()) return QString();
    return TgSavedSearches_Save::mXMLQuickSave(FpSavedSearches.get(), !TKQClassMethods::mIsRunningWineB(), true, false,
                                               FpLocationOfGlobalSavedSearches, QString(), true);
}

bool TKTreePersist::mSaveTheSavedSearches() {
    const QString error = mWriteTheSavedSearches();
    if (error.isEmpty()) return true;
    mShowSaveError(FpLocationOfGlobalSavedSearches, error);
    return false;
}

} // namespace quill
