// The recently used outlines: the list the settings keep, newest first, and the
// "Recently outlines" submenu of the File menu.

#include "mainwindow/file_texts.h"
#include "mainwindow/ktree_form.h"
#include "mainwindow/path_identity.h"
#include "framework/objects/manager.h"
#include "settings/ui/recent_files_menu.h"

#include <QFileInfo>

namespace quill {

// Null while there is no persistence object or it holds no settings, so each caller tests the
// result before using the list.
TKTreeIni::TOutlineHistoryList* TqKTreeForm::mOutlineHistory() const {
    TKTreeIni* ini = FpPersist ? FpPersist->pIni() : nullptr;
    return ini ? ini->pOutlineHistoryList() : nullptr;
}

TKTreeIni::TReportHistoryList* TqKTreeForm::mReportHistory() const {
    TKTreeIni* ini = FpPersist ? FpPersist->pIni() : nullptr;
    return ini ? ini->pReportHistoryList() : nullptr;
}

TKQInitializeForm* TqKTreeForm::mReportPlaceKeeper() const {
    return FpPersist ? FpPersist->pQORInitializeForm() : nullptr;
}

void TqKTreeForm::mAddToHistoryListAsNecessary(const QString& yOutlineName, const QString& ySecondaryName) {
    TKTreeIni::TOutlineHistoryList* list = mOutlineHistory();
    if (!list) return;
    mAddToOutlineHistory(*list, yOutlineName, ySecondaryName);
    // The menu is only marked as out of date here; File1Click rebuilds it when the File menu is
    // next opened, so several changes in a row cost one rebuild.
    FpRecentlyUsedMenuNeedsRebuilding = true;
    qRecentOutlineFilesMenuItem->set_Enabled(true);
}

void TqKTreeForm::mRemoveFromHistoryListAsIsNecessary(const QString& yOutlineName) {
    TKTreeIni::TOutlineHistoryList* list = mOutlineHistory();
    if (!list) return;
    // Names are compared by file identity, so an entry that reaches the file through a link is
    // removed too. The menu is marked only if something was deleted.
    if (mDeleteHistoryItems(*list, [&](const QString& yPrimary) { return mIsSameFile(yPrimary, yOutlineName); }))
        FpRecentlyUsedMenuNeedsRebuilding = true;
    qRecentOutlineFilesMenuItem->set_Enabled(list->Count() > 0);
}

void TqKTreeForm::mRebuildRecentOutlineFilesMenuItems() {
    const TKTreeIni::TOutlineHistoryList* list = mOutlineHistory();
    // Without settings the menu is built from an empty list. The items come from
    // mHistoryPrimaryFiles, and the click handler looks the clicked item up in a list made the
    // same way.
    mRebuildRecentFilesMenu(
        *qRecentOutlineFilesMenuItem, list ? mHistoryPrimaryFiles(*list) : QStringList(),
        {.fOpen = Method<&TqKTreeForm::mOpenThisRecentlyClosedOutlineFile>(this),
         .fRemoveMissing = Method<&TqKTreeForm::qOutlineHistoryListRemoveMissingFilesActionExecute>(this),
         .fClear = Method<&TqKTreeForm::qOutlineHistoryListClearActionExecute>(this),
         .fRemoveMissingCaption = QString::fromUtf8(texts::kRemoveMissing),
         .fClearCaption = QString::fromUtf8(texts::kEmptyTheList),
         .fItemHint = [](const QString& yPrimary, bool) { return yPrimary; }});
    FpRecentlyUsedMenuNeedsRebuilding = false;
}

void TqKTreeForm::mOpenThisRecentlyClosedOutlineFile(TObject* Sender) {
    const TKTreeIni::TOutlineHistoryList* list = mOutlineHistory();
    // The index found among the primary files is used directly in the history, so both must have
    // the same order. It is -1 without settings or when the click matches no entry.
    const int index = list ? mClickedRecentFile(Sender, mHistoryPrimaryFiles(*list)) : -1;
    if (index < 0) return;
    const TKTreeIni::TOutlineHistoryItem& entry = *list->GetpItem(index);
    mOpenTheOutlineFiles(entry.pOHIPrimaryFile()->pValue(), entry.pOHISecondaryFile()->pValue(), true);
}

void TqKTreeForm::File1Click(TObject* Sender) {
    if (FpRecentlyUsedMenuNeedsRebuilding) mRebuildRecentOutlineFilesMenuItems();
}

void TqKTreeForm::qOutlineHistoryListClearActionExecute(TObject* Sender) {
    // Without settings there is nothing to clear, but the submenu is still disabled and marked for
    // rebuilding.
    if (TKTreeIni::TOutlineHistoryList* list = mOutlineHistory()) list->mClear();
    FpRecentlyUsedMenuNeedsRebuilding = true;
    qRecentOutlineFilesMenuItem->set_Enabled(false);
}

void TqKTreeForm::qOutlineHistoryListRemoveMissingFilesActionExecute(TObject* Sender) {
    TKTreeIni::TOutlineHistoryList* list = mOutlineHistory();
    if (!list) return;
    // isFile is also false for a folder, so an entry whose name now leads to one is dropped as
    // well. Only the primary file is looked at; a missing secondary file does not remove the
    // entry.
    mDeleteHistoryItems(*list, [](const QString& yPrimary) { return !QFileInfo(yPrimary).isFile(); });
    FpRecentlyUsedMenuNeedsRebuilding = true;
    // Counted after the deletion, so the submenu is disabled when no entry is left.
    qRecentOutlineFilesMenuItem->set_Enabled(list->Count() > 0);
}

} // namespace quill
