// The recently used outlines: the list the settings keep, newest first, and the
// "Recently outlines" submenu of the File menu.

#include "mainwindow/file_texts.h"
#include "mainwindow/ktree_form.h"
#include "mainwindow/path_identity.h"
#include "framework/manager.h"

#include <QFileInfo>

namespace quill {

namespace {
// A menu caption that shows the text literally.
QString Literal(const QString& yText) { return QString(yText).replace(QLatin1Char('&'), QLatin1String("&&")); }

QString Primary(const TKTreeIni::TOutlineHistoryItem& yItem) { return yItem.pOHIPrimaryFile()->pValue(); }

// Deletes the items whose primary file matches; whether any went.
template <class F> bool mDeleteHistoryItems(TKTreeIni::TOutlineHistoryList& vList, F&& yMatches) {
    bool any = false;
    mInTransaction([&] {
        // Counts down because a deletion moves the later items forward; counting up would skip the
        // item after each one deleted. All deletions share one transaction.
        for (int i = vList.Count() - 1; i >= 0; --i)
            if (yMatches(Primary(*vList.GetpItem(i)))) {
                vList.Delete(i);
                any = true;
            }
    });
    return any;
}
} // namespace

// Null while there is no persistence object or it has no settings yet; the callers test for this
// and leave the list alone.
TKTreeIni::TOutlineHistoryList* TqKTreeForm::mOutlineHistory() const {
    TKTreeIni* ini = FpPersist ? FpPersist->pIni() : nullptr;
    return ini ? ini->pOutlineHistoryList() : nullptr;
}

void TqKTreeForm::mAddToHistoryListAsNecessary(const QString& yOutlineName, const QString& ySecondaryName) {
    TKTreeIni::TOutlineHistoryList* list = mOutlineHistory();
    if (!list) return;
    mAddToOutlineHistory(*list, yOutlineName, ySecondaryName);
    // The submenu is only marked as out of date; File1Click rebuilds it when the File menu is
    // opened. The item itself is enabled at once, since a disabled one could not be opened.
    FpRecentlyUsedMenuNeedsRebuilding = true;
    qRecentOutlineFilesMenuItem->set_Enabled(true);
}

void TqKTreeForm::mRemoveFromHistoryListAsIsNecessary(const QString& yOutlineName) {
    TKTreeIni::TOutlineHistoryList* list = mOutlineHistory();
    if (!list) return;
    // The rebuild is asked for only when something was deleted, whereas the enabled state below is
    // set either way.
    if (mDeleteHistoryItems(*list, [&](const QString& yPrimary) { return mIsSameFile(yPrimary, yOutlineName); }))
        FpRecentlyUsedMenuNeedsRebuilding = true;
    qRecentOutlineFilesMenuItem->set_Enabled(list->Count() > 0);
}

void TqKTreeForm::mRebuildRecentOutlineFilesMenuItems() {
    vcl::TMenuItem* menu = qRecentOutlineFilesMenuItem;
    menu->Clear();
    const TKTreeIni::TOutlineHistoryList* list = mOutlineHistory();
    const bool any = list && list->Count() > 0;
    menu->set_Enabled(any);
    bool missing = false;
    // The entries come first and in list order, so an item's menu index equals its list index;
    // mOpenThisRecentlyClosedOutlineFile depends on this. The separator and the commands must stay
    // behind them.
    for (int i = 0; list && i < list->Count(); ++i) {
        const QString primary = Primary(*list->GetpItem(i));
        vcl::TMenuItem* item = mAddItem(menu, Literal(primary));
        const bool exists = QFileInfo(primary).isFile();
        // Stays true once one file is missing, which enables the command to remove missing files.
        missing = missing || !exists;
        item->set_Enabled(exists);
        item->set_Hint(primary);
        item->set_OnClick(Method<&TqKTreeForm::mOpenThisRecentlyClosedOutlineFile>(this));
    }
    mAddItem(menu, QStringLiteral("-"));
    vcl::TMenuItem* removeMissing = mAddItem(menu, QString::fromUtf8(texts::kRemoveMissing));
    removeMissing->set_Enabled(missing);
    removeMissing->set_OnClick(Method<&TqKTreeForm::qOutlineHistoryListRemoveMissingFilesActionExecute>(this));
    vcl::TMenuItem* clear = mAddItem(menu, QString::fromUtf8(texts::kEmptyTheList));
    clear->set_Enabled(any);
    clear->set_OnClick(Method<&TqKTreeForm::qOutlineHistoryListClearActionExecute>(this));
    FpRecentlyUsedMenuNeedsRebuilding = false;
}

void TqKTreeForm::mOpenThisRecentlyClosedOutlineFile(TObject* Sender) {
    auto* item = dynamic_cast<vcl::TMenuItem*>(Sender);
    const TKTreeIni::TOutlineHistoryList* list = mOutlineHistory();
    if (!item || !list) return;
    // The caption was stored with its ampersands doubled ("R&D" as "R&&D"), so the list's name
    // goes through Literal before the comparison. A click on an outdated item does nothing.
    const int index = item->MenuIndex();
    // The menu may be older than the list: the entry must still be the one shown.
    if (index < 0 || index >= list->Count() || Literal(Primary(*list->GetpItem(index))) != item->Caption()) return;
    const TKTreeIni::TOutlineHistoryItem& entry = *list->GetpItem(index);
    // Both names are copied out of the entry first, so they stay valid even if the list changes
    // while the outline opens.
    const QString primary = Primary(entry), secondary = entry.pOHISecondaryFile()->pValue();
    mOpenTheOutlineFiles(primary, secondary, true);
}

void TqKTreeForm::File1Click(TObject* Sender) {
    // The files are looked up on disk only in a rebuild, not at each opening of the menu.
    if (FpRecentlyUsedMenuNeedsRebuilding) mRebuildRecentOutlineFilesMenuItems();
}

void TqKTreeForm::qOutlineHistoryListClearActionExecute(TObject* Sender) {
    if (TKTreeIni::TOutlineHistoryList* list = mOutlineHistory()) list->mClear();
    FpRecentlyUsedMenuNeedsRebuilding = true;
    qRecentOutlineFilesMenuItem->set_Enabled(false);
}

void TqKTreeForm::qOutlineHistoryListRemoveMissingFilesActionExecute(TObject* Sender) {
    TKTreeIni::TOutlineHistoryList* list = mOutlineHistory();
    if (!list) return;
    // Checks the disk again at the click instead of relying on the menu's state. A folder that
    // bears the stored name counts as missing.
    mDeleteHistoryItems(*list, [](const QString& yPrimary) { return !QFileInfo(yPrimary).isFile(); });
    FpRecentlyUsedMenuNeedsRebuilding = true;
    qRecentOutlineFilesMenuItem->set_Enabled(list->Count() > 0);
}

} // namespace quill
