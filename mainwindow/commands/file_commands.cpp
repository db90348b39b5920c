// The File menu and the tab popup's commands: New, Open, the saves, Rename, Delete from
// Disk, the close commands, the two path commands, Emergency Exit, and the open core
// that every outline goes through.

#include "colorschemes/scheme_transfer.h"
#include "framework/colors/color_schemes.h"
#include "framework/objects/manager.h"
#include "framework/persistence/document_files.h"
#include "framework/persistence/save_copy_guard.h"
#include "mainwindow/file_texts.h"
#include "mainwindow/ktree_form.h"
#include "mainwindow/main_form_texts.h"
#include "mainwindow/path_identity.h"
#include "outline/outline_files.h"
#include "platform/core/format.h"
#include "platform/shell/shell_open.h"
#include "platform/vcl/application.h"
#include "platform/vcl/clipboard.h"
#include "reports/ui/report_form.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMainWindow>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cstdlib>

namespace quill {

namespace {

// Carries out the File commands and opens the files named on a command line or handed over by
// another instance. An outline is a pair of files, so chosen names first go through mOutlinePair,
// and every load ends in mOpenTheOutlineFiles, which reuses a tab that is already open. The save
// dialogs share mPrepareSaveDialog, mChosenSavePair and, except for the copy, mSaveUnderNewNames,
// and they report their outcome in FpSaveAsWasAccepted. Parameter files are queued in FOpening and
// opened in short slices driven by a timer; failures are collected on the way and told together
// when the queue is empty.
QString Folder(const QString& yFile) { return QFileInfo(yFile).absolutePath() + QLatin1Char('/'); }

// Ignores case, so a name typed with an extension in capitals is recognised as well.
bool HasExtension(const QString& yName, const char* yExtension) {
    return yName.endsWith(QString::fromUtf8(yExtension), Qt::CaseInsensitive);
}

// The name with its extension replaced (the class library's ChangeFileExt).
QString ChangeFileExt(const QString& yName, const char* yExtension) {
    // The suffix is what follows the last dot of the file name, without the dot; a dot in a folder
    // name does not count. For "notes.v2.tqOutline" it is "tqOutline", and the stem is the first
    // 18 - 9 - 1 = 8 characters, "notes.v2". The dot is cut off too, so yExtension has to bring
    // its own.
    const QFileInfo info(yName);
    const QString suffix = info.suffix();
    const QString stem = suffix.isEmpty() ? yName : yName.left(yName.size() - suffix.size() - 1);
    return stem + QString::fromUtf8(yExtension);
}

} // namespace

// Either file of a pair may be chosen and leads to the same two names. Any name without the
// secondary extension is taken as the primary just as it is. Both results are filled in even when
// the answer is false, so callers have to look at the return value first.
bool TqKTreeForm::mOutlinePair(const QString& yChosen, QString& wPrimary, QString& wSecondary) {
    wPrimary = HasExtension(yChosen, texts::kSecondaryExtension) ? ChangeFileExt(yChosen, texts::kPrimaryExtension)
                                                                 : yChosen;
    wSecondary = ChangeFileExt(wPrimary, texts::kSecondaryExtension);
    // The two halves must not be one and the same file, or writing one would overwrite the other.
    // The paths and the identities of the files both have to differ.
    return !mIsSameFile(wPrimary, wSecondary) && mFileIdentity(wPrimary) != mFileIdentity(wSecondary);
}

// Adds a tab only after the load has succeeded, so a failed load leaves no empty tab behind. With
// yReportFailure false a failure is silent.
void TqKTreeForm::mOpenTheOutlineFiles(const QString& yPrimary, const QString& ySecondary, bool yReportFailure) {
    // Returns without a message. A caller that wants a missing file reported has to check
    // beforehand, as mOpenTheParameterFile does.
    if (DocumentFiles().IsMissing(yPrimary)) return;
    vcl::THourglass hourglass;
    // An outline that is already open is only brought up again; a second load would give two tabs
    // for one file.
    TKTreeOneTree* tab = FpTabList->mFindUsingPrimaryFileName(yPrimary);
    if (!tab) {
        QString reason;
        if (std::unique_ptr<TKTRoot> root = TKTRoot_Load::mXMLQuickLoad(yPrimary, ySecondary, true, &reason)) {
            tab = FpTabList->mAddOneTab(yPrimary, ySecondary, qBalloonHint);
            // The tab owns the tree from here on and root is empty, which is why the next line
            // goes through the tab.
            tab->set_pRoot(std::move(root));
            tab->pRoot()->pPlug()->mResetPersistReady(false);
        } else if (yReportFailure) {
            // The sentence with the name is put inside the one that adds the reason. The bare
            // reason is passed along too, because a batch lists names and reasons without the full
            // sentence.
            const QString text = Format(QString::fromUtf8(texts::kCouldNotBeOpened), {yPrimary});
            mTellCannotOpen(yPrimary, Format(QString::fromUtf8(texts::kBecause), {text, reason}), reason);
        }
    }
    if (tab) {
        // Only when there is a tab, so a file that could not be loaded does not change the folder
        // the dialogs start in.
        set_pLastUsedSavePath(Folder(yPrimary));
        // In a slice of a batch the window shows nothing between two files: the last one
        // becomes active at the slice's end.
        if (FOpeningInSlice)
            FActivateAfterSlice = tab;
        else
            FpTabList->set_pActiveTab(tab);
    }
    mRemoveFromHistoryListAsIsNecessary(yPrimary);
}

// Nothing is written to disk here. The outline gets a provisional free name and is marked so that
// its first save asks for a real one.
void TqKTreeForm::qFileNewActionExecute(TObject* Sender) {
    QString primary, secondary;
    QString prefix = FpLastUsedSavePath;
    // With the last folder "/home/docs" the base of the name becomes "/home/docs/Outline"; without
    // the slash the folder name would run into the file name. An empty folder stays empty.
    if (!prefix.isEmpty() && !prefix.endsWith(QLatin1Char('/'))) prefix += QLatin1Char('/');
    if (TKQInitializeForm* keeper = FpPersist ? FpPersist->pKQInitializeForm() : nullptr)
        keeper->mFindOpenName(primary, secondary, prefix + QStringLiteral("Outline"),
                              QString::fromUtf8(texts::kPrimaryExtension), QString::fromUtf8(texts::kSecondaryExtension),
                              1, 1000);
    // Still empty when there is no keeper to ask or when it found no free name. Either way no tab
    // has been made yet.
    if (primary.isEmpty()) {
        vcl::Dialogs().MessageDlg(QString::fromUtf8(texts::kNoFreeName), vcl::mtError, {vcl::mbOK});
        return;
    }
    TKTreeOneTree* tab = FpTabList->mAddOneTab(primary, secondary, qBalloonHint);
    // The default fonts are set on the tree before the tab receives it, so the tab never shows it
    // with other ones.
    auto root = std::make_unique<TKTRoot>();
    root->poReFont()->pReCustomFontSize->set_pValue(FpDefaultREFieldsFontSize);
    root->poReFont()->pReCustomFontName->set_pValue(FpDefaultREFieldsCustomFontName);
    root->poReFont()->pReUseCustomFontName->set_pValue(FpDefaultREFieldsUserCustomFontName);
    tab->set_pRoot(std::move(root));
    tab->pRoot()->pKey()->pTitle->set_pValue(QString::fromUtf8(texts::kTopOutlineNode));
    tab->pTabSheet()->set_Caption(TKTreeOneTree::mTabCaption(primary));
    tab->set_pReadyToBeSaved(true);
    // Cleared again by mSaveUnderNewNames, once a name has been chosen.
    tab->set_pForceSaveAs(true);
    FpTabList->set_pActiveTab(tab);
    // Read after the new tab has become the active one. false opens this one level and not the
    // whole branch.
    if (FpActiveTreeNode) FpActiveTreeNode->Expand(false);
    // The new tree takes the keys on its top node.
    vcl::TTreeView* tree = tab->pTreeView();
    // Selects the first child of the root node. A tree without one keeps its selection.
    if (vcl::TTreeNode* first = tree->Items().GetFirstNode(); first && first->Count() > 0) tree->set_Selected(first->Item(0));
    // In the VCL, SetFocus raises an exception on a control that cannot take the focus, for
    // instance while its window is not visible.
    if (tree->CanFocus()) tree->SetFocus();
}

void TqKTreeForm::qFileOpenActionBeforeExecute(TObject* Sender) {
    vcl::TFileDialogRequest& dialog = qFileOpenAction()->Dialog();
    dialog.InitialDir = FpLastUsedSavePath;
    // The dialog settings live as long as the action, so the name chosen last time would otherwise
    // show up again.
    dialog.FileName.clear();
}

void TqKTreeForm::qFileOpenActionAccept(TObject* Sender) {
    QString primary, secondary;
    if (mOutlinePair(qFileOpenAction()->Dialog().FileName, primary, secondary))
        mOpenTheOutlineFiles(primary, secondary, true);
}

void TqKTreeForm::qFileSave_ActionExecute(TObject* Sender) {
    if (TKTreeOneTree* tab = FpTabList->pActiveTab()) tab->mSaveTheKTree(false, true);
}

void TqKTreeForm::qFileSaveAll_ActionExecute(TObject* Sender) { FpTabList->mSaveAll(false); }

// Goes through the visible action instead of calling the handler, so both ways of saving take the
// same path.
void TqKTreeForm::qFileSaveAllHidden_ActionExecute(TObject* Sender) {
    mAction(QStringLiteral("qFileSave_Action"))->Execute();
}

// Before a save-as dialog: the folder and name of the outline.
void TqKTreeForm::mPrepareSaveDialog(vcl::TFileDialogAction* yAction, const TKTreeOneTree* yTab) {
    vcl::TFileDialogRequest& dialog = yAction->Dialog();
    // Without an outline the dialog keeps the folder and name it had.
    if (!yTab) return;
    dialog.InitialDir = QFileInfo(yTab->pPrimaryFullFileName()).absolutePath();
    dialog.FileName = TKTreeOneTree::mTabCaption(yTab->pPrimaryFullFileName());
}

// The pair of a chosen save name; false (with the message) when it cannot be used.
bool TqKTreeForm::mChosenSavePair(vcl::TFileDialogAction* yAction, const TKTreeOneTree* yTab, QString& wPrimary,
                                  QString& wSecondary) {
    if (!mOutlinePair(yAction->Dialog().FileName, wPrimary, wSecondary)) return false;
    const TKTreeOneTree* other = FpTabList->mFindUsingPrimaryFileName(wPrimary);
    // Choosing the outline's own name is allowed. Another tab with that name is refused, since two
    // tabs would then save to the same file.
    if (other && other != yTab) {
        vcl::Dialogs().MessageDlg(Format(QString::fromUtf8(texts::kOpenInAnotherTab), {wPrimary}), vcl::mtError,
                                  {vcl::mbOK});
        return false;
    }
    return true;
}

// The outline under the chosen names, written whole; a failed save keeps the new names.
bool TqKTreeForm::mSaveUnderNewNames(TKTreeOneTree* yTab, const QString& yPrimary, const QString& ySecondary) {
    // mSaveTheKTree is given no names, so the new ones have to be on the tab before it is called.
    yTab->set_pPrimaryFullFileName(yPrimary);
    yTab->set_pSecondaryFullFileName(ySecondary);
    yTab->pRoot()->pPlug()->pEE_PersistPrimary()->set_pReady(true);
    yTab->set_pForceSaveAs(false);
    yTab->pTabSheet()->set_Caption(TKTreeOneTree::mTabCaption(yPrimary));
    const bool saved = yTab->mSaveTheKTree(false, true);
    // The folder is remembered only for a save that worked.
    if (saved) set_pLastUsedSavePath(Folder(yPrimary));
    return saved;
}

void TqKTreeForm::qFileSaveAsBeforeExecute(TObject* Sender) { mPrepareSaveDialog(qFileSaveAs(), FpTabList->mTabToSaveAs()); }

// The flag is cleared first, so that every early return counts as not accepted. It turns true only
// if the file was really written.
void TqKTreeForm::qFileSaveAsAccept(TObject* Sender) {
    FpSaveAsWasAccepted = false;
    TKTreeOneTree* tab = FpTabList->mTabToSaveAs();
    QString primary, secondary;
    if (!tab || !mChosenSavePair(qFileSaveAs(), tab, primary, secondary)) return;
    // The outline is about to leave its old files, so these go into the history. This has to come
    // before mSaveUnderNewNames, which overwrites the names on the tab.
    mAddToHistoryListAsNecessary(tab->pPrimaryFullFileName(), tab->pSecondaryFullFileName());
    FpSaveAsWasAccepted = mSaveUnderNewNames(tab, primary, secondary);
}

// The accept handler does not run after Cancel, so an old true would otherwise remain.
void TqKTreeForm::qFileSaveAsCancel(TObject* Sender) { FpSaveAsWasAccepted = false; }

void TqKTreeForm::qFileSaveCopyAsBeforeExecute(TObject* Sender) {
    mPrepareSaveDialog(static_cast<vcl::TFileDialogAction*>(mAction(QStringLiteral("qFileSaveCopyAs"))),
                       FpTabList->pActiveTab());
}

void TqKTreeForm::qFileSaveCopyAsAccept(TObject* Sender) {
    FpSaveAsWasAccepted = false;
    TKTreeOneTree* tab = FpTabList->pActiveTab();
    QString primary, secondary;
    auto* action = static_cast<vcl::TFileDialogAction*>(mAction(QStringLiteral("qFileSaveCopyAs")));
    if (!tab || !mChosenSavePair(action, tab, primary, secondary)) return;
    {
        // Whatever happens, the open outline goes on under its own names, flags and GUID,
        // back before the settings are written.
        TSaveCopyGuard restore(tab, primary, secondary);
        // Runs while the guard is alive. The closing brace ends it and puts the tab back, whatever
        // the save returned, before any of the lines below look at the outline.
        FpSaveAsWasAccepted = tab->mSaveTheKTree(false, false);
    }
    if (!FpSaveAsWasAccepted) return;
    set_pLastUsedSavePath(Folder(primary));
    // The copy's names go into the history here, whereas Save As files the old ones: in both cases
    // it is the pair that is not open in the tab.
    mAddToHistoryListAsNecessary(primary, secondary);
    if (FpPersist) FpPersist->mSaveTheFiles();
}

void TqKTreeForm::qFileRenameBeforeExecute(TObject* Sender) {
    mPrepareSaveDialog(static_cast<vcl::TFileDialogAction*>(mAction(QStringLiteral("qFileRename"))),
                       FpTabList->pActiveTab());
}

// A save under the new names followed by the removal of the old files. A failed save returns
// before anything is removed.
void TqKTreeForm::qFileRenameAccept(TObject* Sender) {
    FpSaveAsWasAccepted = false;
    TKTreeOneTree* tab = FpTabList->mTabToSaveAs();
    QString primary, secondary;
    auto* action = static_cast<vcl::TFileDialogAction*>(mAction(QStringLiteral("qFileRename")));
    if (!tab || !mChosenSavePair(action, tab, primary, secondary)) return;
    // Copied now, because mSaveUnderNewNames replaces the names on the tab and the old ones are
    // needed afterwards.
    const QString oldPrimary = tab->pPrimaryFullFileName(), oldSecondary = tab->pSecondaryFullFileName();
    FpSaveAsWasAccepted = mSaveUnderNewNames(tab, primary, secondary);
    if (!FpSaveAsWasAccepted) return;
    // The old files go only now that the new pair is written, and never the new file.
    if (!mIsSameFile(oldSecondary, secondary) && !mIsSameFile(oldSecondary, primary)) QFile::remove(oldSecondary);
    // Each old file is compared with both new names. If the name was not changed at all, all of
    // them match and nothing is deleted. QFile::remove deletes for good; the trash is used only by
    // Delete from Disk.
    if (!mIsSameFile(oldPrimary, primary) && !mIsSameFile(oldPrimary, secondary)) QFile::remove(oldPrimary);
    mRemoveFromHistoryListAsIsNecessary(oldPrimary);
}

void TqKTreeForm::qFileDeleteFromDiskActionExecute(TObject* Sender) {
    TKTreeOneTree* tab = FpTabList->pActiveTab();
    if (!tab) return;
    // Taken as copies, since they are used inside the closing of the tab they come from. The
    // question shown next has No as its default button.
    const QString primary = tab->pPrimaryFullFileName(), secondary = tab->pSecondaryFullFileName();
    if (vcl::Dialogs().MessageBox(Format(QString::fromUtf8(texts::kDeleteQuestion), {TKTreeOneTree::mTabCaption(primary)}),
                                  QString::fromUtf8(texts::kConfirm),
                                  vcl::MB_YESNO | vcl::MB_ICONQUESTION | vcl::MB_DEFBUTTON2) != vcl::IDYES)
        return;
    // After the save question (Cancel keeps outline and files), the outline closes only
    // once its files are in the trash.
    FpTabList->mCloseActiveTab([&] {
        for (const QString& file : {primary, secondary}) {
            // A file that does not exist counts as done, so an outline that was never saved can be
            // removed as well. The first file that cannot be moved ends the loop with false, and
            // the outline stays open.
            if (!QFileInfo::exists(file) || TVRNManager::mFileDeleteToRecycleBin(file)) continue;
            vcl::Dialogs().MessageDlg(Format(QString::fromUtf8(texts::kNotMovedToTrash), {file}), vcl::mtError,
                                      {vcl::mbOK});
            return false;
        }
        return true;
    });
}

void TqKTreeForm::qFileClose_ActionExecute(TObject* Sender) { FpTabList->mCloseActiveTab(); }
void TqKTreeForm::qFileCloseAll_ActionExecute(TObject* Sender) { FpTabList->mCloseAllTabs(); }
void TqKTreeForm::qFileCloseAllButActiveDocumentActionExecute(TObject* Sender) {
    FpTabList->mCloseAllButActiveTab();
}

void TqKTreeForm::qFileCopyFullPathNameToClipboardActionExecute(TObject* Sender) {
    if (TKTreeOneTree* tab = FpTabList->pActiveTab()) vcl::TClipboard().set_AsText(tab->pPrimaryFullFileName());
}

void TqKTreeForm::qOpenDirectoryThatContainsThisOutlineActionExecute(TObject* Sender) {
    if (TKTreeOneTree* tab = FpTabList->pActiveTab())
        shell::OpenPath(QFileInfo(tab->pPrimaryFullFileName()).absolutePath(), vcl::ShowError);
}

// _Exit ends the process on the spot: no destructors, no exit handlers, no save and no question
// about changed outlines. That is why No is the default button.
void TqKTreeForm::qFileExitKillActionExecute(TObject* Sender) {
    if (vcl::Dialogs().MessageBox(QString::fromUtf8(texts::kEmergencyExitQuestion), QString::fromUtf8(texts::kConfirm),
                                  vcl::MB_YESNO | vcl::MB_ICONQUESTION | vcl::MB_DEFBUTTON2) == vcl::IDYES)
        std::_Exit(8);
}

namespace {

QString Heading(const char* yHeading, const QString& yName) { return Format(QString::fromUtf8(yHeading), {yName}); }

// A batch opens files for this long before the window answers again.
constexpr int kOpeningSlice = 50;
// A batch held by a modal window or a save pass looks again after this long.
constexpr int kOpeningRecheck = 50;

} // namespace

// While a batch runs, failures are stored and shown at its end, so that a row of message boxes
// does not hold up the remaining files. Outside a batch the message appears at once. yType matters
// only for a message shown alone; a list of several is shown as information.
void TqKTreeForm::mTellCannotOpen(const QString& yName, const QString& yText, const QString& yReason,
                                  vcl::TMsgDlgType yType) {
    if (FOpeningRuns)
        FCannotOpen.push_back({yName, yText, yReason, yType});
    else
        vcl::Dialogs().MessageDlg(yText, yType, {vcl::mbOK});
}

// The extension decides, in this order: outline, report, and anything else is tried as a colour
// scheme. For the first two, the secondary file stands for its primary.
void TqKTreeForm::mOpenTheParameterFile(const QString& yParameter) {
    // Parameters with a leading "-" are switches and not files.
    if (yParameter.startsWith(QLatin1Char('-'))) return;
    // A parameter that names nothing readable is told why, in the words of File > Open.
    const auto cannotOpen = [&](const char* yHeading, const QString& yName) {
        const QString reason = mReadError(yName);
        mTellCannotOpen(yName, Format(QString::fromUtf8(texts::kBecause), {Heading(yHeading, yName), reason}), reason);
    };
    QString name = yParameter;
    if (HasExtension(name, texts::kSecondaryExtension)) name = ChangeFileExt(yParameter, texts::kPrimaryExtension);
    if (HasExtension(name, texts::kPrimaryExtension)) {
        // What stands there but is no regular file the open core refuses, and says why.
        if (DocumentFiles().IsMissing(name)) return cannotOpen(texts::kCouldNotBeOpened, name);
        QString primary, secondary;
        if (mOutlinePair(name, primary, secondary)) mOpenTheOutlineFiles(primary, secondary, true);
        return;
    }
    name = yParameter;
    if (HasExtension(name, texts::kReportSecondaryExtension)) name = ChangeFileExt(yParameter, texts::kReportExtension);
    if (HasExtension(name, texts::kReportExtension)) {
        if (DocumentFiles().IsMissing(name)) {
            const QString reason = mReadError(name);
            return mTellCannotOpen(name, TqQOReportForm::mCouldNotBeOpened(name, reason), reason);
        }
        mOpenAReportFile(name, ChangeFileExt(name, texts::kReportSecondaryExtension));
        return;
    }
    // An empty answer from mReadError means the file can be read. A wrong or mistyped name thus
    // ends here, before the import.
    if (!mReadError(name).isEmpty()) return cannotOpen(texts::kFileCouldNotBeOpened, name);
    if (!gColorSchemeList) return;
    const TColorSchemeImportResult result = TColorSchemeTransfer::mImportOneColorScheme(gColorSchemeList, name, true);
    const QString text = TColorSchemeTransfer::mImportMessage(result, QFileInfo(name).completeBaseName());
    // Results above 1 are treated as failures and join the batch's list. The others are told at
    // once in a dialog, even in the middle of a slice, which is one way for the timer to come back
    // while a slice is still running.
    if (int(result) > 1) return mTellCannotOpen(name, text, text, vcl::mtError);
    vcl::Dialogs().MessageDlg(text, vcl::mtCustom, {vcl::mbOK});
}

// Only adds to the queue. A second hand-over during a batch simply makes that batch longer, in the
// order of arrival.
void TqKTreeForm::mOpenTheParameterFiles(const QStringList& yParameters) {
    if (yParameters.isEmpty()) return;
    FOpening.insert(FOpening.end(), yParameters.begin(), yParameters.end());
    mScheduleOpening(0);
}

void TqKTreeForm::mScheduleOpening(int yDelay) {
    // One timer at a time is enough, because each slice arranges the next. A request made while
    // one is pending is dropped together with its delay.
    if (FOpeningScheduled) return;
    FOpeningScheduled = true;
    // Qt drops the call when its context object is gone, so the bridge limits how long the
    // captured form can be called.
    QTimer::singleShot(yDelay, mBridge(), [this] {
        // Cleared before the slice runs; otherwise the slice could not schedule its successor.
        FOpeningScheduled = false;
        vcl::CallSafely([&] { mOpenSomeParameterFiles(); });
    });
}

// One slice of the batch; the next one after the window has answered. The end of the batch
// tells what could not be opened and lets the next hand-over in.
void TqKTreeForm::mOpenSomeParameterFiles() {
    // A recheck asked for during a slice may fire after that batch has already finished. It then
    // finds no files and no running batch and has nothing to do.
    if (FOpening.empty() && !FOpeningRuns) return;
    const auto held = [&] { return QGuiApplication::modalWindow() || FpTabList->mIsInPass(); };
    // A dialog shown by a file runs its own event loop, in which this timer can fire again. The
    // inner call must not open files in the middle of the outer one, so it only asks to be called
    // later.
    if (FOpeningInSlice || held()) return mScheduleOpening(kOpeningRecheck);
    FOpeningRuns = true;
    {
        FOpeningInSlice = true;
        // Resets the flag on every way out of the block, an exception included. A flag left set
        // would put off every later slice for good.
        struct TEnd {
            bool& fFlag;
            ~TEnd() { fFlag = false; }
        } end{FOpeningInSlice};
        QElapsedTimer slice;
        slice.start();
        // The time is checked between files and never interrupts one. Files of 20 ms each start at
        // 0, 20 and 40, so three are opened and the slice ends at 60; a single file of 300 ms
        // simply takes its 300. held() is asked again because opening a file may have brought up a
        // modal window.
        while (!FOpening.empty() && slice.elapsed() < kOpeningSlice && !held()) {
            const QString parameter = FOpening.front();
            // Taken off the queue before it is opened, so a file that fails is not tried again and
            // the queue may grow meanwhile.
            FOpening.pop_front();
            vcl::CallSafely([&] { mOpenTheParameterFile(parameter); });
        }
    }
    // The tab may have been closed since it was remembered, so the pointer is only compared with
    // the list before it is used. exchange clears it for the next slice.
    if (TKTreeOneTree* last = std::exchange(FActivateAfterSlice, nullptr); last && FpTabList->IndexOf(last) >= 0)
        vcl::CallSafely([&] { FpTabList->set_pActiveTab(last); });
    // Even a delay of 0 goes through the event loop, which lets the window handle its waiting
    // input and painting first.
    if (!FOpening.empty()) return mScheduleOpening(0);
    FOpeningRuns = false;
    // Moved to a local list and the batch marked as ended before any message is shown, because a
    // message box lets other events in. A moved-from vector has no guaranteed content, hence the
    // clear.
    std::vector<TCannotOpen> failed = std::move(FCannotOpen);
    FCannotOpen.clear();
    // A single failure keeps its full sentence and its own icon. Several are put into one box that
    // gives their number and, per file, the name and the reason.
    if (failed.size() == 1) {
        vcl::Dialogs().MessageDlg(failed.front().fText, failed.front().fType, {vcl::mbOK});
    } else if (!failed.empty()) {
        QStringList entries;
        for (const TCannotOpen& one : failed)
            entries << Format(QString::fromUtf8(texts::kBatchEntry), {one.fName, one.fReason});
        vcl::Dialogs().MessageDlg(Format(QString::fromUtf8(texts::kBatchCouldNotBeOpened), {int(failed.size())}) +
                                      ListedNames(entries, texts::kBatchShown),
                                  vcl::mtInformation, {vcl::mbOK});
    }
    // After the messages, and only if mBringToFront was called during the batch. exchange resets
    // the wish, so the next batch does not inherit it.
    if (std::exchange(FBringToFrontAfterBatch, false)) vcl::BringToFront(Window());
    shell::TOnlyOnceInstance::mRunQueue();
}

// Parameters from another instance join the same queue as those of the command line.
void TqKTreeForm::WMCopyData(const shell::TCopyDataStruct& yData) {
    QStringList parameters;
    shell::TOnlyOnceInstance::mHandleTheCommandline(yData, [&](const QString& aParam) { parameters << aParam; });
    mOpenTheParameterFiles(parameters);
}

// A hand-over's window comes forward once its files are open and what could not be opened
// has been told.
void TqKTreeForm::mBringToFront() {
    if (mIsOpeningFiles())
        FBringToFrontAfterBatch = true;
    else
        vcl::BringToFront(Window());
}

// One reason is enough to make a hand-over wait. The report window is tested for null first, as it
// may not have been created.
bool TqKTreeForm::mHoldsHandOvers() const {
    return !pIsShowing() || FpCommandLinePending || mIsOpeningFiles() || FpTabList->mIsInPass() ||
           (qQOReportForm && qQOReportForm->pIsShowing());
}

void TqKTreeForm::mHandleCommandline() {
    // Once the window is up, so that what a parameter says shows over it.
    FpCommandLinePending = true;
    // The pending flag keeps mHoldsHandOvers true until this runs, so a hand-over cannot get ahead
    // of the window's own command line. The queue is also run here because, without any
    // parameters, no batch starts whose end would do it.
    QTimer::singleShot(0, mBridge(), [this] {
        FpCommandLinePending = false;
        QStringList parameters;
        shell::TOnlyOnceInstance::mHandleCommandline([&](const QString& aParam) { parameters << aParam; });
        mOpenTheParameterFiles(parameters);
        shell::TOnlyOnceInstance::mRunQueue();
    });
}

// Attaches the handlers by name, so the actions and the main menu have to be built already.
void TqKTreeForm::mConnectFileCommands() {
    mOn<&TqKTreeForm::qFileNewActionExecute>("qFileNewAction");
    mOn<&TqKTreeForm::qFileSave_ActionExecute>("qFileSave_Action");
    mOn<&TqKTreeForm::qFileSaveAll_ActionExecute>("qFileSaveAll_Action");
    mOn<&TqKTreeForm::qFileSaveAllHidden_ActionExecute>("qFileSaveAllHidden_Action");
    mOn<&TqKTreeForm::qFileDeleteFromDiskActionExecute>("qFileDeleteFromDiskAction");
    mOn<&TqKTreeForm::qFileClose_ActionExecute>("qFileClose_Action");
    mOn<&TqKTreeForm::qFileCloseAll_ActionExecute>("qFileCloseAll_Action");
    mOn<&TqKTreeForm::qFileCloseAllButActiveDocumentActionExecute>("qFileCloseAllButActiveDocumentAction");
    mOn<&TqKTreeForm::qFileCopyFullPathNameToClipboardActionExecute>("qFileCopyFullPathNameToClipboardAction");
    mOn<&TqKTreeForm::qOpenDirectoryThatContainsThisOutlineActionExecute>("qOpenDirectoryThatContainsThisOutlineAction");
    mOn<&TqKTreeForm::qFileExitKillActionExecute>("qFileExitKillAction");
    mOn<&TqKTreeForm::qOutlineHistoryListClearActionExecute>("qOutlineHistoryListClearAction");
    mOn<&TqKTreeForm::qOutlineHistoryListRemoveMissingFilesActionExecute>("qOutlineHistoryListRemoveMissingFilesAction");
    // Only for rows of the kinds kOpen and kSaveAs, because of the cast. What is set here stays
    // the same for each dialog; folder and file name are filled in by yBefore every time. The
    // action is returned so that Save As can add its cancel handler.
    const auto dialog = [&](const char* yName, auto yBefore, auto yAccept, bool yOpen) {
        auto* action = static_cast<vcl::TFileDialogAction*>(mAction(QString::fromUtf8(yName)));
        action->Dialog().DefaultExt = QString::fromUtf8(texts::kOutlineDefaultExt);
        action->Dialog().SecondaryExt = QString::fromUtf8(texts::kSecondaryExtension);
        action->Dialog().Filter = QString::fromUtf8(yOpen ? "Quillmar Outline (*.tqOutline) | *.tqOutline"
                                                          : texts::kOutlineFilter);
        action->set_BeforeExecute(yBefore);
        action->set_OnAccept(yAccept);
        return action;
    };
    dialog("qFileOpenAction", Method<&TqKTreeForm::qFileOpenActionBeforeExecute>(this),
           Method<&TqKTreeForm::qFileOpenActionAccept>(this), true);
    dialog("qFileSaveAs", Method<&TqKTreeForm::qFileSaveAsBeforeExecute>(this),
           Method<&TqKTreeForm::qFileSaveAsAccept>(this), false)
        ->set_OnCancel(Method<&TqKTreeForm::qFileSaveAsCancel>(this));
    dialog("qFileSaveCopyAs", Method<&TqKTreeForm::qFileSaveCopyAsBeforeExecute>(this),
           Method<&TqKTreeForm::qFileSaveCopyAsAccept>(this), false);
    dialog("qFileRename", Method<&TqKTreeForm::qFileRenameBeforeExecute>(this),
           Method<&TqKTreeForm::qFileRenameAccept>(this), false);
    // Found under the name that mBuildMenus gave the File menu, not under its caption.
    mMenuItem(QStringLiteral("File1"))->set_OnClick(Method<&TqKTreeForm::File1Click>(this));
}

} // namespace quill
