// The report window's File menu: New, Open, the saves, Rename, Delete from Disk, the close
// commands, the open core every report goes through, and the recently closed reports.

#include "framework/colors/color_schemes.h"
#include "framework/helpers/class_methods.h"
#include "framework/helpers/form_places.h"
#include "framework/objects/manager.h"
#include "framework/persistence/document_files.h"
#include "framework/persistence/save_copy_guard.h"
#include "platform/core/format.h"
#include "reports/report_files.h"
#include "reports/report_texts.h"
#include "reports/ui/report_form.h"
#include "reports/ui/report_main_window_hooks.h"
#include "reports/ui/report_window_texts.h"
#include "settings/ui/recent_files_menu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quill {

namespace {


// The result is absolute and ends with a slash, so a bare file name can be appended to it.
QString Folder(const QString& yFile) { return QFileInfo(yFile).absolutePath() + QLatin1Char('/'); }

// The name with its extension replaced.
QString ChangeFileExt(const QString& yName, const char* yExtension) {
    // The suffix is what follows the last dot: for "q.1.txt" it is "txt", and 7 - 3 - 1 = 3
    // characters remain, "q.1". The old dot goes too, so yExtension has to bring its own; an empty
    // one just strips the suffix.
    const QFileInfo info(yName);
    const QString suffix = info.suffix();
    const QString stem = suffix.isEmpty() ? yName : yName.left(yName.size() - suffix.size() - 1);
    return stem + Text(yExtension);
}

QString WithoutExtension(const QString& yName) { return ChangeFileExt(yName, ""); }

// The list belongs to the main window and can be null, so callers test it before use.
TKTreeIni::TReportHistoryList* History() { return ReportMainWindow().mReportHistory(); }

} // namespace

bool TqQOReportForm::mReportPair(const QString& yChosen, QString& wPrimary, QString& wSecondary) {
    // A report is a pair of files, and the user may pick either one. A chosen view file is led
    // back to its primary; another name is taken as the primary just as it is, whatever its
    // extension.
    wPrimary = yChosen.endsWith(Text(texts::kReportViewExtension), Qt::CaseInsensitive)
                   ? ChangeFileExt(yChosen, texts::kReportExtension)
                   : yChosen;
    wSecondary = ChangeFileExt(wPrimary, texts::kReportViewExtension);
    // An empty choice fails, and so does a pair whose names lead to one file, because the two
    // halves would then overwrite each other. The out parameters are filled even on failure, so
    // callers must go by the result.
    return !wPrimary.isEmpty() && !mIsTheSameFile(wPrimary, wSecondary);
}

QString TqQOReportForm::mCouldNotBeOpened(const QString& yPrimary, const QString& yReason) {
    const QString text = Format(Text(texts::kReportCouldNotBeOpened), {WithoutExtension(yPrimary)});
    return yReason.isEmpty() ? text : Format(Text(texts::kReportBecause), {text, yReason});
}

// Returns an empty string when no folder can be worked out, and otherwise a path ending in a
// slash. Callers have to handle the empty case.
QString TqQOReportForm::mReportFormatFolder() const {
    const TReportMainWindowHooks& window = ReportMainWindow();
    QString folder = TKQClassMethods::mFullPath(window.mReportBasePath(), window.mReportFormatFilesPath());
    if (folder.isEmpty()) return {};
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

void TqQOReportForm::mConnectFileCommands() {
    const auto on = [&](const char* yName, vcl::TNotifyEvent yEvent) { mAction(Text(yName))->set_OnExecute(yEvent); };
    on("qQORFileNewAction", Method<&TqQOReportForm::qQORFileNewActionExecute>(this));
    on("qQORFileSaveAction", Method<&TqQOReportForm::qQORFileSaveActionExecute>(this));
    on("qQORFileSaveAllAction", Method<&TqQOReportForm::qQORFileSaveAllActionExecute>(this));
    on("qQORFileDeleteFromDiskAction", Method<&TqQOReportForm::qQORFileDeleteFromDiskActionExecute>(this));
    on("qQORFileCloseAction", Method<&TqQOReportForm::qQORFileCloseActionExecute>(this));
    on("qQORFileCloseAllAction", Method<&TqQOReportForm::qQORFileCloseAllActionExecute>(this));
    on("qQORFileCloseAllButActiveDocumentAction",
       Method<&TqQOReportForm::qQORFileCloseAllButActiveDocumentActionExecute>(this));
    // The shared setup of the four file dialogs. It returns the action so that a caller can still
    // change what was set, as the Open dialog does with its cancel handler.
    const auto dialog = [&](const char* yName, vcl::TNotifyEvent yBefore, vcl::TNotifyEvent yAccept, bool yOpen) {
        vcl::TFileDialogAction* action = mDialogAction(yName);
        action->Dialog().DefaultExt = Text(texts::kReportDefaultExt);
        action->Dialog().SecondaryExt = Text(texts::kReportViewExtension);
        action->Dialog().Filter = Text(yOpen ? texts::kReportOpenFilter : texts::kReportSaveFilter);
        action->set_BeforeExecute(yBefore);
        action->set_OnAccept(yAccept);
        action->set_OnCancel(Method<&TqQOReportForm::qQORFileSaveAsCancel>(this));
        return action;
    };
    // Open loses the shared cancel handler again: that handler resets FpSaveAsWasAccepted, which
    // records the outcome of a save and has nothing to do with opening.
    dialog("qQORFileOpen", Method<&TqQOReportForm::qQORFileOpenBeforeExecute>(this),
           Method<&TqQOReportForm::qQORFileOpenAccept>(this), true)
        ->set_OnCancel({});
    dialog("qQORFileSaveAs", Method<&TqQOReportForm::qQORFileSaveAsBeforeExecute>(this),
           Method<&TqQOReportForm::qQORFileSaveAsAccept>(this), false);
    dialog("qQORFileSaveCopyAs", Method<&TqQOReportForm::qQORFileSaveCopyAsBeforeExecute>(this),
           Method<&TqQOReportForm::qQORFileSaveCopyAsAccept>(this), false);
    dialog("qQORFileRename", Method<&TqQOReportForm::qQORFileRenameBeforeExecute>(this),
           Method<&TqQOReportForm::qQORFileRenameAccept>(this), false);
    qFileMenu->set_OnClick(Method<&TqQOReportForm::qFileMenuClick>(this));
}

// ---- the open core

void TqQOReportForm::mOpenAReportFile(const QString& yPrimaryFileName, const QString& ySecondaryFileName) {
    // Leaving here also skips the history step at the end, so the recent entry of a missing file
    // stays in the list.
    if (DocumentFiles().IsMissing(yPrimaryFileName)) return;
    vcl::THourglass hourglass;
    // A report that is already open is not loaded a second time; its tab is just brought to the
    // front below. Two tabs on one pair of files would write over each other.
    TQOROneReportTree* tab = FpQORTabList->mFindUsingPrimaryFileName(yPrimaryFileName);
    if (!tab) {
        QString reason;
        if (std::unique_ptr<TQOReport> report =
                TQOReport_Load::mXMLQuickLoad(yPrimaryFileName, ySecondaryFileName, true, &reason)) {
            // The tab is added after the load has succeeded, so a pair that does not load leaves
            // no empty tab behind.
            tab = FpQORTabList->mAddOneTab(yPrimaryFileName, ySecondaryFileName, nullptr, gColorSchemeList);
            tab->set_pRoot(std::move(report));
            tab->pRoot()->pPlug()->mResetPersistReady(false);
        } else {
            // The user asked for it: a pair that does not load is said so, and why.
            vcl::Dialogs().MessageDlg(mCouldNotBeOpened(yPrimaryFileName, reason), vcl::mtInformation, {vcl::mbOK});
        }
    }
    // Set for a tab that was found as well as for a new one; null here means that the load failed,
    // and then the active tab and the last used folder stay as they were.
    if (tab) {
        FpLastUsedReportSavePath = Folder(yPrimaryFileName);
        FpQORTabList->set_pActiveTab(tab);
    }
    // The recent list is for closed reports, so one that is now open leaves it.
    mRemoveReportFromHistoryListAsIsNecessary(yPrimaryFileName);
}

// ---- New, Open, Save

void TqQOReportForm::qQORFileNewActionExecute(TObject* Sender) {
    // The folder used last wins over the report format folder. The slash is needed because the new
    // name is appended directly to this text.
    QString folder = FpLastUsedReportSavePath.isEmpty() ? mReportFormatFolder() : FpLastUsedReportSavePath;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    QString primary, secondary;
    if (TKQInitializeForm* keeper = mPlaceKeeper(); keeper && !folder.isEmpty())
        keeper->mFindOpenName(primary, secondary, folder + Text(texts::kNewReportPrefix), Text(texts::kReportExtension),
                              Text(texts::kReportViewExtension), 1, 1000);
    // No folder, no place keeper and a search that leaves the name empty all end here, before a
    // tab has been made, so there is nothing to undo.
    if (primary.isEmpty()) {
        vcl::Dialogs().MessageDlg(Text(texts::kNoFreeReportName), vcl::mtError, {vcl::mbOK});
        return;
    }
    TQOROneReportTree* tab = FpQORTabList->mAddOneTab(primary, secondary, nullptr, gColorSchemeList);
    auto report = std::make_unique<TQOReport>();
    // The fields and level lists are filled while the local pointer still owns the report. The
    // move into set_pRoot leaves that pointer null, so whatever needs it has to come before.
    TQORReportDisplayList::mInitializeTheFieldsAsNecessary(report.get());
    TQORReportDisplayList::mBuildTheLevelListsAsNecessary(report.get());
    report->pQOReportName->set_pValue(TQOROneReportTree::mTabCaption(primary));
    tab->set_pRoot(std::move(report));
    tab->pTabSheet()->set_Caption(TQOROneReportTree::mTabCaption(primary));
    tab->set_pReadyToBeSaved(true);
    // The name was found by the program and not picked by the user, so the tab is marked to ask
    // for one. SaveUnderNewNames lifts the mark once a name has been chosen.
    tab->set_pForceSaveAs(true);
    FpQORTabList->set_pActiveTab(tab);
}

void TqQOReportForm::qQORFileOpenBeforeExecute(TObject* Sender) {
    vcl::TFileDialogRequest& dialog = mDialogAction("qQORFileOpen")->Dialog();
    dialog.InitialDir = FpLastUsedReportSavePath.isEmpty() ? mReportFormatFolder() : FpLastUsedReportSavePath;
    // The dialog request outlives one run, so the name from the last time is removed.
    dialog.FileName.clear();
}

void TqQOReportForm::qQORFileOpenAccept(TObject* Sender) {
    QString primary, secondary;
    // An unusable choice ends quietly here; messages about missing or unreadable files belong to
    // the opening itself.
    if (mReportPair(mDialogAction("qQORFileOpen")->Dialog().FileName, primary, secondary))
        mOpenAReportFile(primary, secondary);
}

void TqQOReportForm::qQORFileSaveActionExecute(TObject* Sender) {
    if (TQOROneReportTree* tab = FpQORTabList->pActiveTab()) tab->mSaveTheKTree(false);
}

void TqQOReportForm::qQORFileSaveAllActionExecute(TObject* Sender) { FpQORTabList->mSaveAll(false); }

// ---- the save dialogs

void TqQOReportForm::mPrepareSaveDialog(vcl::TFileDialogAction* yAction, const TQOROneReportTree* yTab) {
    // Without a tab the dialog keeps the folder and name it had. The accept handlers look for the
    // tab again, so nothing is saved in that case.
    if (!yTab) return;
    vcl::TFileDialogRequest& dialog = yAction->Dialog();
    dialog.InitialDir = QFileInfo(yTab->pPrimaryFullFileName()).absolutePath();
    dialog.FileName = TQOROneReportTree::mTabCaption(yTab->pPrimaryFullFileName());
}

bool TqQOReportForm::mChosenSavePair(vcl::TFileDialogAction* yAction, const TQOROneReportTree* yTab,
                                     QString& wPrimary, QString& wSecondary) {
    if (!mReportPair(yAction->Dialog().FileName, wPrimary, wSecondary)) return false;
    // Picking the tab's own file is allowed and simply writes it again. A file that another tab
    // holds is refused, since both tabs would then save to the same place.
    const TQOROneReportTree* other = FpQORTabList->mFindUsingPrimaryFileName(wPrimary);
    if (other && other != yTab) {
        vcl::Dialogs().MessageDlg(Format(Text(texts::kReportOpenInAnotherTab), {wPrimary}), vcl::mtError, {vcl::mbOK});
        return false;
    }
    return true;
}

// The tab under the chosen names, written whole.
static bool SaveUnderNewNames(TQOROneReportTree* yTab, const QString& yPrimary, const QString& ySecondary) {
    // Both names must be in place before the save at the end, which writes to the names the tab
    // holds at that moment.
    yTab->set_pPrimaryFullFileName(yPrimary);
    yTab->set_pSecondaryFullFileName(ySecondary);
    yTab->pRoot()->pPlug()->pEE_PersistPrimary()->set_pReady(true);
    yTab->set_pForceSaveAs(false);
    yTab->pTabSheet()->set_Caption(TQOROneReportTree::mTabCaption(yPrimary));
    return yTab->mSaveTheKTree(false);
}

void TqQOReportForm::qQORFileSaveAsBeforeExecute(TObject* Sender) {
    mPrepareSaveDialog(mDialogAction("qQORFileSaveAs"), FpQORTabList->mTabToSaveAs());
}

void TqQOReportForm::qQORFileSaveAsAccept(TObject* Sender) {
    // Cleared first, so that each early return below reads as not accepted, the same as a
    // cancelled dialog.
    FpSaveAsWasAccepted = false;
    TQOROneReportTree* tab = FpQORTabList->mTabToSaveAs();
    QString primary, secondary;
    if (!tab || !tab->pRoot() || !mChosenSavePair(mDialogAction("qQORFileSaveAs"), tab, primary, secondary)) return;
    // Has to come before SaveUnderNewNames, which replaces these names in the tab. The old pair is
    // no longer open afterwards and so belongs among the recently closed reports.
    mAddReportToHistoryListAsNecessary(tab->pPrimaryFullFileName(), tab->pSecondaryFullFileName());
    FpSaveAsWasAccepted = SaveUnderNewNames(tab, primary, secondary);
    if (FpSaveAsWasAccepted) FpLastUsedReportSavePath = Folder(primary);
    // Runs after a failed save too, because the names and the caption of the tab have changed by
    // then.
    FpQORTabList->mUpdateTheMainMenuReports();
    mRefreshReportMainMenuSubMenuItems();
}

void TqQOReportForm::qQORFileSaveAsCancel(TObject* Sender) { FpSaveAsWasAccepted = false; }

void TqQOReportForm::qQORFileSaveCopyAsBeforeExecute(TObject* Sender) {
    // A copy is made of the active tab, while Save As and Rename work on the tab that mTabToSaveAs
    // gives. The accept handler must use the same source as this one.
    mPrepareSaveDialog(mDialogAction("qQORFileSaveCopyAs"), FpQORTabList->pActiveTab());
}

void TqQOReportForm::qQORFileSaveCopyAsAccept(TObject* Sender) {
    FpSaveAsWasAccepted = false;
    TQOROneReportTree* tab = FpQORTabList->pActiveTab();
    QString primary, secondary;
    if (!tab || !tab->pRoot() || !mChosenSavePair(mDialogAction("qQORFileSaveCopyAs"), tab, primary, secondary)) return;
    {
        // Whatever happens, the open report goes on under its own names, flags and GUID.
        TSaveCopyGuard restore(tab, primary, secondary);
        // The guard lives until the closing brace. After it the tab has its own names back, so the
        // lines below take the names of the copy from primary and secondary and not from the tab.
        FpSaveAsWasAccepted = tab->mSaveTheKTree(false);
    }
    if (!FpSaveAsWasAccepted) return;
    FpLastUsedReportSavePath = Folder(primary);
    // The copy is on disk but not open in a tab, so it is listed as a recent report.
    mAddReportToHistoryListAsNecessary(primary, secondary);
}

void TqQOReportForm::qQORFileRenameBeforeExecute(TObject* Sender) {
    mPrepareSaveDialog(mDialogAction("qQORFileRename"), FpQORTabList->mTabToSaveAs());
}

void TqQOReportForm::qQORFileRenameAccept(TObject* Sender) {
    FpSaveAsWasAccepted = false;
    TQOROneReportTree* tab = FpQORTabList->mTabToSaveAs();
    QString primary, secondary;
    if (!tab || !tab->pRoot() || !mChosenSavePair(mDialogAction("qQORFileRename"), tab, primary, secondary)) return;
    // Copied by value before the save puts the new names into the tab; the deletion and the
    // history step below still need the old ones.
    const QString oldPrimary = tab->pPrimaryFullFileName(), oldSecondary = tab->pSecondaryFullFileName();
    FpSaveAsWasAccepted = SaveUnderNewNames(tab, primary, secondary);
    FpQORTabList->mUpdateTheMainMenuReports();
    mRefreshReportMainMenuSubMenuItems();
    // If the new pair was not written, the old files and their recent entry must stay, as they may
    // be the one good copy.
    if (!FpSaveAsWasAccepted) return;
    FpLastUsedReportSavePath = Folder(primary);
    // The old files go only now that the new pair is written, and never the new file; one
    // that stays is said so (a missing one is no error).
    for (const QString& old : {oldSecondary, oldPrimary}) {
        // Each old file is compared with both new names. When a report is renamed to its own name,
        // both old files match and nothing is deleted.
        if (mIsTheSameFile(old, primary) || mIsTheSameFile(old, secondary) || !QFileInfo::exists(old)) continue;
        QFile file(old);
        // A file that cannot be removed is reported and the loop goes on, so the other one still
        // gets its turn.
        if (!file.remove())
            vcl::Dialogs().MessageDlg(Format(Text(texts::kOldReportNotDeleted), {old, file.errorString()}), vcl::mtError,
                                      {vcl::mbOK});
    }
    mRemoveReportFromHistoryListAsIsNecessary(oldPrimary);
}

void TqQOReportForm::qQORFileDeleteFromDiskActionExecute(TObject* Sender) {
    TQOROneReportTree* tab = FpQORTabList->pActiveTab();
    if (!tab) return;
    // The function passed to mCloseActiveTab borrows both names by reference, so it has to run
    // before this handler returns.
    const QString primary = tab->pPrimaryFullFileName(), secondary = tab->pSecondaryFullFileName();
    // The second button, No, is the default, so pressing Enter by habit deletes nothing.
    if (vcl::Dialogs().MessageBox(Format(Text(texts::kDeleteReportQuestion), {TQOROneReportTree::mTabCaption(primary)}),
                                  Text(texts::kConfirmCaption),
                                  vcl::MB_YESNO | vcl::MB_ICONQUESTION | vcl::MB_DEFBUTTON2) != vcl::IDYES)
        return;
    // After the save question (Cancel keeps report and files), the report closes only once
    // its files are in the trash.
    FpQORTabList->mCloseActiveTab([&] {
        // The secondary file goes first: if it cannot be moved, false is returned with the primary
        // untouched and the report still open.
        for (const QString& file : {secondary, primary}) {
            // A missing file counts as done, so a new report that was never written can be closed
            // this way without an error.
            if (!QFileInfo::exists(file) || TVRNManager::mFileDeleteToRecycleBin(file)) continue;
            vcl::Dialogs().MessageDlg(Format(Text(texts::kReportNotMovedToTrash), {file}), vcl::mtError, {vcl::mbOK});
            return false;
        }
        return true;
    });
}

void TqQOReportForm::qQORFileCloseActionExecute(TObject* Sender) { FpQORTabList->mCloseActiveTab(); }
void TqQOReportForm::qQORFileCloseAllActionExecute(TObject* Sender) { FpQORTabList->mCloseAllTabs(); }
void TqQOReportForm::qQORFileCloseAllButActiveDocumentActionExecute(TObject* Sender) {
    FpQORTabList->mCloseAllButActiveTab();
}

// ---- recent reports

void TqQOReportForm::mAddReportToHistoryListAsNecessary(const QString& yReportName, const QString& ySecondaryName) {
    TKTreeIni::TReportHistoryList* list = History();
    if (!list) return;
    mAddToReportHistory(*list, yReportName, ySecondaryName);
    // The menu is not rebuilt at once. The flag lets several changes share one rebuild, which
    // qFileMenuClick makes when the File menu is next opened.
    FpRecentlyUsedMenuNeedsRebuilding = true;
    qHistoryListRecentReportsMenuItem->set_Enabled(true);
}

void TqQOReportForm::mRemoveReportFromHistoryListAsIsNecessary(const QString& yReportName) {
    TKTreeIni::TReportHistoryList* list = History();
    if (!list) return;
    // The flag is raised if an entry was really removed, and it is not lowered otherwise, since an
    // earlier change may still be waiting for its rebuild.
    if (mDeleteHistoryItems(*list, [&](const QString& yPrimary) { return mIsTheSameFile(yPrimary, yReportName); }))
        FpRecentlyUsedMenuNeedsRebuilding = true;
    qHistoryListRecentReportsMenuItem->set_Enabled(list->Count() > 0);
}

void TqQOReportForm::mRebuildRecentReportFilesMenuItems() {
    const TKTreeIni::TReportHistoryList* list = History();
    // A missing history list is treated as an empty one, so the menu is rebuilt in both cases.
    mRebuildRecentFilesMenu(
        *qHistoryListRecentReportsMenuItem, list ? mHistoryPrimaryFiles(*list) : QStringList(),
        {.fOpen = Method<&TqQOReportForm::mOpenThisRecentlyClosedReportFile>(this),
         .fRemoveMissing = Method<&TqQOReportForm::qRemoveMissingReportsActionExecute>(this),
         .fClear = Method<&TqQOReportForm::qClearReportHistoryActionExecute>(this),
         .fRemoveMissingCaption = Text(texts::kRemoveMissingReports),
         .fRemoveMissingHint = Text(texts::kRemoveMissingReportsHint),
         .fClearCaption = Text(texts::kEmptyReportList),
         .fClearHint = Text(texts::kEmptyReportListHint),
         .fItemHint = [](const QString&, bool yExists) {
             return Text(yExists ? texts::kRecentReportHint : texts::kMissingRecentReportHint);
         }});
    FpRecentlyUsedMenuNeedsRebuilding = false;
}

void TqQOReportForm::mOpenThisRecentlyClosedReportFile(TObject* Sender) {
    const TKTreeIni::TReportHistoryList* list = History();
    // The index comes from the list of names but is used on the history itself, so
    // mHistoryPrimaryFiles must give one name per entry in the same order. A missing list or an
    // unmatched item gives -1.
    const int index = list ? mClickedRecentFile(Sender, mHistoryPrimaryFiles(*list)) : -1;
    if (index < 0) return;
    const TKTreeIni::TReportHistoryItem& entry = *list->GetpItem(index);
    mOpenAReportFile(entry.pRHIPrimaryFile()->pValue(), entry.pRHISecondaryFile()->pValue());
}

void TqQOReportForm::qFileMenuClick(TObject* Sender) {
    if (FpRecentlyUsedMenuNeedsRebuilding) mRebuildRecentReportFilesMenuItems();
}

void TqQOReportForm::qRemoveMissingReportsActionExecute(TObject* Sender) {
    TKTreeIni::TReportHistoryList* list = History();
    if (!list) return;
    // The test is isFile and not exists, so an entry whose path now leads to a folder is removed
    // as well. The primary file alone decides; a lost secondary does not remove the entry.
    mDeleteHistoryItems(*list, [](const QString& yPrimary) { return !QFileInfo(yPrimary).isFile(); });
    FpRecentlyUsedMenuNeedsRebuilding = true;
    qHistoryListRecentReportsMenuItem->set_Enabled(list->Count() > 0);
}

void TqQOReportForm::qClearReportHistoryActionExecute(TObject* Sender) {
    if (TKTreeIni::TReportHistoryList* list = History()) list->mClear();
    // Set even without a history list, so that old items do not linger in the menu.
    FpRecentlyUsedMenuNeedsRebuilding = true;
    qHistoryListRecentReportsMenuItem->set_Enabled(false);
}

} // namespace quill
