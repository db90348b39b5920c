/*
 * Carries state between the settings object and the running program, in both directions. At
 * start-up mInitializeIni creates the place keepers, borrows the settings object and applies
 * version, folders, color schemes, window places, options, outlines and reports, in an order where
 * later steps use what earlier ones set. On save mSaveTheFiles copies the current state back into
 * the same object within one transaction, writes it to disk and then writes the saved searches.
 * The two halves are tied by FpIniIsInitialized: until start-up has run to its end nothing is
 * saved, so a half-applied state cannot replace the stored settings.
 */
#include "mainwindow/tree_persist.h"
#include "reports/ui/report_form.h"

#include "colorschemes/color_scheme_texts.h"
#include "colorschemes/scheme_transfer.h"
#include "framework/helpers/class_methods.h"
#include "framework/colors/color_schemes.h"
#include "framework/persistence/document_files.h"
#include "framework/objects/manager.h"
#include "images/ui/image_form.h"
#include "mainwindow/file_texts.h"
#include "mainwindow/ktree_form.h"
#include "search/saved_searches.h"
#include "mainwindow/main_form_texts.h"
#include "mainwindow/persistence/persist_texts.h"
#include "outline/outline_files.h"
#include "platform/core/exceptions.h"
#include "platform/core/format.h"
#include "platform/vcl/dialogs.h"
#include "settings/settings_files.h"
#include "settings/settings_schemes.h"
#include "startup/built_in_files.h"
#include "startup/install.h"
#include "startup/startup_texts.h"
#include "startup/usage_settings.h"
#include "startup/usage_statistics.h"

#include <QDir>
#include <QMainWindow>
#include <QFileInfo>

namespace quill {

// Cuts only the last suffix and its dot and keeps the folder part: "plan.v2.abc" has 11 characters
// and a suffix of 3, so the left 7 remain, "plan.v2". A name without a suffix comes back
// unchanged.
QString WithoutExtension(const QString& yName) {
    const QFileInfo info(yName);
    return info.suffix().isEmpty() ? yName : yName.left(yName.size() - info.suffix().size() - 1);
}

namespace {

using TIni = TKTreeIni;


// False for a folder as well as for a name that does not exist.
bool IsFile(const QString& yName) { return QFileInfo(yName).isFile(); }

// No dot is added between the two parts, so yExtension has to bring its own: "dir/a.x" with ".y"
// gives "dir/a.y".
QString Twin(const QString& yName, const char* yExtension) { return WithoutExtension(yName) + Text(yExtension); }

// The folder under the base folder, or the folder itself when it is rooted.
QString Joined(const QString& yBase, const QString& yFolder) { return TKQClassMethods::mFullPath(yBase, yFolder); }

// Sets an option first to the opposite of its value, so that its setter runs once.
template <class F> void SetBothWays(F&& ySetter, bool yValue) {
    ySetter(!yValue);
    ySetter(yValue);
}

} // namespace

TWindowState TMainFormPlace::WindowState() const {
    switch (FForm.WindowState()) {
    case vcl::wsMaximizedForm: return wsMaximized;
    case vcl::wsMinimizedForm: return wsMinimized;
    // Any state other than maximized or minimized counts as normal, so the caller gets one of
    // three values.
    default: return wsNormal;
    }
}

void TMainFormPlace::set_WindowState(TWindowState yState) {
    FForm.set_WindowState(yState == wsMaximized   ? vcl::wsMaximizedForm
                          : yState == wsMinimized ? vcl::wsMinimizedForm
                                                  : vcl::wsNormalForm);
}

TImageFormPlace::TImageFormPlace(TqImageForm& yForm) : TMainFormPlace(yForm), FImageForm(yForm) {}

// Only the position is passed on; the stored width and height are ignored here.
void TImageFormPlace::SetBounds(int yLeft, int yTop, int yWidth, int yHeight) {
    FImageForm.mApplyStoredPlace(QPoint(yLeft, yTop));
}

TKTreePersist::TKTreePersist(TqKTreeForm* yParentForm) : FpParentForm(yParentForm) {}

// The keepers were given plain pointers to the places, so each keeper goes before its place: the
// report and image places are reset right after their keepers. FpIni is only set to null, because
// the settings object was borrowed from gQoInstall and is not deleted here.
TKTreePersist::~TKTreePersist() {
    FpUsageAndDonationCenter.reset();
    FpVersionInformationController.reset();
    FpSavedSearches.reset();
    FpIni = nullptr;
    FpQORInitializeForm.reset();
    FReportPlace.reset();
    // The image form holds a plain pointer to its keeper. It is cleared before the keeper is
    // destroyed, or the form would be left with a dangling pointer, and only when it is still this
    // object's keeper, so another one set since stays in place.
    if (qImageForm && qImageForm->pPlaceKeeper() == FpImageInitializeForm.get()) qImageForm->set_pPlaceKeeper(nullptr);
    FpImageInitializeForm.reset();
    FImagePlace.reset();
    FpKQInitializeForm.reset();
}

// ---- start-up ---------------------------------------------------------------------------

void TKTreePersist::mInitializeIni() {
    const TLoadingBracket loading;
    mCreatePlaceKeepers();
    // Without a settings object start-up ends here by exception; FpIniIsInitialized then stays
    // false and mSaveTheFiles refuses to write.
    if (!gQoInstall || !gQoInstall->pInitObject()) throw Exception(Text(texts::kNoSettingsObject));
    FpLocationOfGlobalIni = gQoInstall->pFullInitPathName();
    FpIni = gQoInstall->pInitObject();
    // The base path comes before all the folder work, since the outline, report and built-in file
    // folders below are joined to it.
    FpParentForm->set_pCustomBasePathForm(FpIni->pCustomPaths->pCustomBasePath->pValue());
    mLoadTheUsageStatistics();
    mApplyTheVersion();
    mApplyTheFolders();
    mApplyTheColorSchemes();
    // Needs mApplyTheFolders to have run, as it reads the outline folder set there. A rooted
    // outline folder is used as it is, a relative one is placed under the base path.
    const QString outlines = Joined(FpParentForm->pCustomBasePathForm(), FpParentForm->pCustomOutlineFilesPath());
    FpParentForm->set_pLastUsedSavePath(outlines + QLatin1Char('/'));
    TKQClassMethods::mTryToCreatePath(outlines, true);
    mApplyThePlaces();
    mApplyTheOptionsAndFonts();
    mReopenTheOutlines();
    const TIni::TReportLocationAndSize& report = *FpIni->pOpenReportList->pReportLocationAndSize();
    FpQORInitializeForm->mInitializeValues(report.mPositionRect(), report.pIsMaximized->pValue());
    mLoadTheReports();
    mOpenTheBuiltInFiles();
    mRebuildTheRecentReportsMenu();
    FpParentForm->mRebuildRecentOutlineFilesMenuItems();
    mApplyTheReportWindowLayout();
    FpParentForm->mHandleCommandline();
    // Stays the last step: an exception anywhere above leaves it false, which blocks every later
    // save.
    FpIniIsInitialized = true;
}

// A report or image form that does not exist leaves its place null, but the keeper is created all
// the same. The start-up and save steps can therefore call all three keepers without checking for
// the form.
void TKTreePersist::mCreatePlaceKeepers() {
    FMainPlace = std::make_unique<TMainFormPlace>(*FpParentForm);
    FpKQInitializeForm = std::make_unique<TKQInitializeForm>(FMainPlace.get(), Text(texts::kMainFormName));
    if (qQOReportForm) FReportPlace = std::make_unique<TMainFormPlace>(*qQOReportForm);
    FpQORInitializeForm = std::make_unique<TKQInitializeForm>(FReportPlace.get(), Text(texts::kReportFormName));
    if (qImageForm) FImagePlace = std::make_unique<TImageFormPlace>(*qImageForm);
    FpImageInitializeForm = std::make_unique<TKQInitializeForm>(FImagePlace.get(), Text(texts::kImageFormName));
    if (qImageForm) qImageForm->set_pPlaceKeeper(FpImageInitializeForm.get());
}

void TKTreePersist::mApplyTheVersion() {
    TIni::TVersionInformation& stored = *FpIni->pVersionInformation();
    // Built from the stored numbers before they are overwritten below. The first argument is true
    // when the settings existed before this run and false when the object is newly created.
    FpVersionInformationController = std::make_unique<TVersionInformationController>(
        !FpIni->pIsANewlyCreatedIniObject->pValue(), stored.pMajorVersion->pValue(), stored.pMinorVersion->pValue(),
        stored.pReleaseNumber->pValue(), stored.pBuildNumber->pValue());
    const TVersionInformationController& v = *FpVersionInformationController;
    const QString running = Format(Text(texts::kRunningVersionFormat), {v.pMajor(), v.pMinor(), v.pRelease()});
    // Major, minor and release must give exactly the help version's text; the build number takes
    // no part. A difference ends start-up with an exception, before the stored version is touched.
    if (running != Text(kHelpVersion))
        throw Exception(Format(Text(texts::kHelpVersionMismatch), {running, Text(kHelpVersion)}));
    // With an unchanged build the settings keep their numbers. Otherwise all four are updated in
    // one transaction, in memory only; they reach the disk with the next successful save.
    if (!v.mBuildChange()) return;
    mInTransaction([&] {
        stored.pMajorVersion->set_pValue(v.pMajor());
        stored.pMinorVersion->set_pValue(v.pMinor());
        stored.pReleaseNumber->set_pValue(v.pRelease());
        stored.pBuildNumber->set_pValue(v.pBuild());
    });
}

void TKTreePersist::mApplyTheFolders() {
    namespace st = texts::start;
    const TIni::TCustomPaths& paths = *FpIni->pCustomPaths();
    // Each folder is settled from a default name and the stored value. The form then holds the
    // result, and a save writes the form's value back, not the one read here.
    const auto folder = [](const char* yDefault, const TOwned<TEP_string>& yStored) {
        return TKQClassMethods::mCustomPath(Text(yDefault), yStored->pValue());
    };
    FpParentForm->set_pCustomExportFilesPath(folder(st::kExports, paths.pCustomExportPath));
    FpParentForm->set_pCustomOutlineFilesPath(folder(st::kOutlines, paths.pCustomOutlinePath));
    FpParentForm->set_pCustomColorSchemeFilesPath(folder(st::kColorSchemes, paths.pCustomColorSchemePath));
    FpParentForm->set_pCustomReportFormatFilesPath(folder(st::kReports, paths.pCustomReportFormatPath));
}

void TKTreePersist::mApplyTheColorSchemes() {
    TColorSchemeList& list = *gColorSchemeList;
    // The version as the settings held it (the controller keeps it), not as updated above.
    mCopySchemesFromSettings(*FpIni->pColorSchemeList(), FpVersionInformationController->mFullVersion(), list);
    // Schemes from the settings win: the folder is read only when the settings gave none.
    if (list.Count() > 0) return;
    const QString folder = FpParentForm->mColorSchemeFolder();
    list.set_pListColorSchemePath(folder);
    for (const char* name : texts::kFirstSchemes)
        TColorSchemeTransfer::mImportOneColorScheme(&list, Joined(folder, Text(name)), false);
    // Remembers the last scheme imported by name, before the folder's files are added behind it.
    // With two imported, d is 1 and that scheme becomes the default however many files follow.
    int d = list.Count() - 1;
    QStringList files = QDir(folder).entryList({QLatin1Char('*') + Text(texts::kColorSchemeExtension)}, QDir::Files);
    // Ignores case, so "alpha" comes before "Beta", where a comparison by character code would put
    // the capital first.
    std::sort(files.begin(), files.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& file : files) TColorSchemeTransfer::mImportOneColorScheme(&list, Joined(folder, file), false);
    // None of the named schemes could be imported, but the folder gave at least one, so the first
    // takes the role. Index 0 is not set explicitly below; only a d above 0 is.
    if (d == -1 && list.Count() > 0) d = 0;
    if (d > 0) list.set_pDefaultIndex(d);
    if (list.Count() == 0) list.mRetrieveTheColorSchemeByIndex(0);
}

void TKTreePersist::mApplyThePlaces() {
    const TIni::TImageFormLocation& image = *FpIni->pImageFormLocation();
    FpImageInitializeForm->mInitializeValues(image.mPositionRect(), image.pIsMaximized->pValue());
    const TIni::TVisual_Parameters::TLocation& main = *FpIni->pVisual_Parameters->pLocation();
    FpKQInitializeForm->mInitializeValues(main.mPositionRect(), main.pIsMaximized->pValue());
}

void TKTreePersist::mApplyTheOptionsAndFonts() {
    const TIni::TVisual_Parameters& v = *FpIni->pVisual_Parameters();
    TqKTreeForm& form = *FpParentForm;
    form.set_pShowSummaryAsPopupHint(v.pSubTitleIsVisible->pValue());
    form.set_pWrapRichEdit(v.pWrapRichEditLines->pValue());
    SetBothWays([&](bool y) { form.set_pShowTheSaveAsWarningOnExport(y); }, v.pShowTheSaveAsWarningOnExport->pValue());
    SetBothWays([&](bool y) { form.set_pEnableTheEnterKeyForAddingSiblings(y); },
                v.pBuildNewSiblingNodeOnTitleEnterKeyPress->pValue());
    SetBothWays([&](bool y) { form.set_pEnableTabToMoveNodes(y); }, v.pEnableTreeViewTabToMoveNodes->pValue());
    form.set_pTreeViewFontSize(v.pFontSizeForTreeViewPlus->pValue());
    form.set_pFontSizeFields(v.pFontSizeForFields->pValue());
    form.set_pOutlineTabFontSize(v.pFontSizeForTabs->pValue());
    form.set_pOutlinePlusFontName(v.pCustomFontName->pValue());
    form.FpOutlinePlusFontNameIsCustom = v.pFontNameIsCustom->pValue();
    // Called after both the font name and the custom flag are in place, so that the reset finds
    // the stored values of the two.
    form.mResetOutlinePlusFontName();
    form.set_pDefaultREFieldsFontSize(v.pDefaultREFieldsFontSize->pValue());
    form.set_pDefaultREFieldsCustomFontName(v.pDefaultREFieldsCustomFontName->pValue());
    form.FpDefaultREFieldsUserCustomFontName = v.pDefaultREFieldsUseCustomFontName->pValue();
}

void TKTreePersist::mReopenTheOutlines() {
    TIni::TOpenFileList& list = *FpIni->pOpenFileList();
    TKTreeListOfDisplayedTrees& tabs = *FpParentForm->pTabList();
    TKTreeOneTree* noted = nullptr;
    // Runs from the end so that deleting entry i does not shift the entries still to be visited.
    // The save walks the tabs backwards too: tabs A, B, C are stored as C, B, A and opened again
    // as A, B, C.
    for (int i = list.Count() - 1; i >= 0; --i) {
        TIni::TOpenFile* entry = list.GetpItem(i);
        const QString primary = entry->pPrimaryFile()->pValue(), secondary = entry->pSecondaryFile()->pValue();
        // An outline listed as open leaves the recent list at once, even if opening it fails
        // below.
        FpParentForm->mRemoveFromHistoryListAsIsNecessary(primary);
        // The message is prepared for the missing file, replaced when the file is there but does
        // not load, and shown only if no tab results.
        QString failure = Format(Text(texts::kIsMissing), {WithoutExtension(primary)});
        TKTreeOneTree* tab = tabs.mFindUsingPrimaryFileName(primary); // an entry twice opens one tab
        if (!tab && !DocumentFiles().IsMissing(primary)) {
            QString reason;
            failure = Format(Text(texts::kCouldNotBeOpened), {WithoutExtension(primary)});
            // The root is loaded before a tab is added, so a failed load leaves no empty tab
            // behind.
            if (std::unique_ptr<TKTRoot> root = TKTRoot_Load::mXMLQuickLoad(primary, secondary, true, &reason)) {
                tab = tabs.mAddOneTab(primary, secondary, FpParentForm->qBalloonHint);
                tab->set_pRoot(std::move(root));
                tab->pRoot()->pPlug()->mResetPersistReady(false);
            } else {
                failure = Format(Text(texts::kBecause), {failure, reason});
            }
        }
        if (tab) {
            // The active file is recognised by being the very same entry object, not by its name,
            // so the comparison has to come before any deletion of the entry.
            if (entry == list.pActiveFile->pValue()) noted = tab;
            continue;
        }
        vcl::Dialogs().MessageDlg(failure, vcl::mtInformation, {vcl::mbOK});
        // An entry that could not be opened is removed after the message, so the list is left with
        // the entries that have a tab.
        list.Delete(i);
    }
    // Covers an active outline that failed to open as well as settings that name none: the first
    // tab takes over. With no tabs at all, null is passed as the active tab.
    if (!noted && list.Count() > 0 && tabs.Count() > 0) noted = tabs.Items(0);
    tabs.set_pActiveTab(noted);
    FpParentForm->mRebuildRecentOutlineFilesMenuItems();
}

void TKTreePersist::mLoadTheReports() {
    const QString folder = Joined(FpParentForm->pCustomBasePathForm(), FpParentForm->pCustomReportFormatFilesPath());
    // The folder is created, if need be, before the report formats are reopened.
    TKQClassMethods::mTryToCreatePath(folder, true);
    mReopenTheReportFormats();
}

void TKTreePersist::mOpenTheBuiltInFiles() {
    const TVersionInformationController& v = *FpVersionInformationController;
    QStringList names;
    // The two conditions are independent: the reports are added for initial version values, the
    // help outline for a change of release. Both can hold in one run, and when neither does
    // nothing is opened.
    if (v.mInitialVersionValues())
        for (const char* report : texts::kBuiltInReports) names << Text(report);
    if (v.mReleaseChange()) {
        // The folder may be relative; mOutsideLoadC joins it to the base path. No slash is added
        // between the folder and the prefix, so the texts themselves must supply it.
        const QString outlines = FpParentForm->pCustomOutlineFilesPath();
        names << (outlines.isEmpty() ? Text(texts::start::kOutlines) : outlines) + Text(texts::kHelpOutlinePrefix) +
                     Text(kHelpVersion) + Text(texts::kOutlineExtensionExact);
    }
    if (!names.isEmpty()) mOutsideLoadC(names, FpParentForm->pCustomBasePathForm());
}

// Looks each name up in its folder without regard to case, so "Intro.x" also finds "intro.x" where
// the file system tells them apart, and passes on the spelling found on disk. Of several matches
// the first by name is taken; a name with no match is skipped without a message.
void TKTreePersist::mOutsideLoadC(const QStringList& yFileNameList, const QString& yBasePath) {
    for (const QString& name : yFileNameList) {
        const QFileInfo info(name);
        // QFileInfo::path() gives "." for a bare name. Testing for the slash keeps the part empty
        // then, and the base folder is searched.
        const QString part = name.contains(QLatin1Char('/')) ? info.path() : QString();
        const QString folder = part.isEmpty() ? yBasePath : Joined(yBasePath, part);
        QStringList found;
        for (const QString& file : QDir(folder).entryList(QDir::Files, QDir::Name))
            if (file.compare(info.fileName(), Qt::CaseInsensitive) == 0) found << file;
        if (!found.isEmpty()) mLoadC(QDir(folder).filePath(found.first()));
    }
}

void TKTreePersist::mLoadC(const QString& yFileNameToLoad) {
    if (!IsFile(yFileNameToLoad)) return;
    // The extension alone decides between outline and report, and its case must match exactly. Any
    // other file is ignored silently. The secondary file is expected beside the primary one, under
    // the same name with its own extension.
    const QString extension = QLatin1Char('.') + QFileInfo(yFileNameToLoad).suffix();
    if (extension == Text(texts::kOutlineExtensionExact))
        FpParentForm->mOpenTheOutlineFiles(yFileNameToLoad, Twin(yFileNameToLoad, texts::kSecondaryExtension));
    else if (extension == Text(texts::kReportExtensionExact))
        FpParentForm->mOpenAReportFile(yFileNameToLoad, Twin(yFileNameToLoad, texts::kReportSecondaryExtension));
}

void TKTreePersist::mLoadTheUsageStatistics() {
    FpUsageAndDonationCenter = LoadUsageAndDonationCenter(*FpIni->pUsageInformation());
}

void TKTreePersist::mInitializeSavedSearches(const QString& yPath, const QString& ySavedSearchesExtension) {
    const TLoadingBracket loading;
    // The file takes the name of yPath with the extension exchanged. An empty yPath leaves just
    // the extension, such as ".y"; mLoadTheSavedSearches recognises this by the empty base name
    // and clears the location, after which the saved searches are not written.
    FpLocationOfGlobalSavedSearches = Twin(yPath, ySavedSearchesExtension.toUtf8().constData());
    mLoadTheSavedSearches();
}

// ---- saving -----------------------------------------------------------------------------

bool TKTreePersist::mSaveTheFiles() {
    // Counts every call, including those refused below.
    ++FSaveCount;
    if (!FpIniIsInitialized || !FpIni) {
        // The exchange returns the old value, so the warning appears at the first refused save
        // only; later ones just return false.
        if (!std::exchange(FNotSavedWasSaid, true))
            vcl::Dialogs().MessageDlg(Text(texts::kSettingsNotSavedInThisRun), vcl::mtWarning, {vcl::mbOK});
        return false;
    }
    vcl::THourglass hourglass;
    // The state has to be in the settings object before the write, which takes its content from
    // there.
    mInTransaction([&] { mCopyTheStateIntoTheSettings(); });
    const QString error = TKTreeIni_Save::mXMLQuickSave(FpIni, !TKQClassMethods::mIsRunningWineB(), true, false,
                                                       FpLocationOfGlobalIni, QString(), true);
    // An empty text means success. After a failure the saved searches are not written either.
    if (!error.isEmpty()) {
        mShowSaveError(FpLocationOfGlobalIni, error);
        return false;
    }
    const QString searchError = mWriteTheSavedSearches();
    if (!searchError.isEmpty()) mShowSaveError(FpLocationOfGlobalSavedSearches, searchError);
    // False here means that the saved searches failed although the settings file was already
    // written.
    return searchError.isEmpty();
}

void TKTreePersist::mShowSaveError(const QString& yFileName, const QString& yError) {
    vcl::Dialogs().MessageDlg(Format(Text(texts::kCouldNotBeSaved), {yFileName, yError}), vcl::mtError, {vcl::mbOK});
}

void TKTreePersist::mCopyTheStateIntoTheSettings() {
    const TqKTreeForm& form = *FpParentForm;
    // Each keeper records its window's present place before mSaveLocationsFrom reads it; the other
    // way round, the place of an earlier recording would be stored. The same pair follows for the
    // main and the report window.
    FpImageInitializeForm->mRecordChanges();
    // Stored as not visible whatever the window's state is at the moment.
    FpIni->pImageFormLocation->pIsVisible->set_pValue(false);
    FpIni->pImageFormLocation->mSaveLocationsFrom(*FpImageInitializeForm);
    TIni::TVisual_Parameters& v = *FpIni->pVisual_Parameters();
    v.pFontSizeForTreeViewPlus->set_pValue(form.FpTreeViewFontSize);
    v.pFontSizeForFields->set_pValue(form.FpFontSizeFields);
    v.pFontSizeForTabs->set_pValue(form.FpOutlineTabFontSize);
    v.pCustomFontName->set_pValue(form.FpOutlinePlusFontName);
    v.pFontNameIsCustom->set_pValue(form.FpOutlinePlusFontNameIsCustom);
    v.pDefaultREFieldsFontSize->set_pValue(form.FpDefaultREFieldsFontSize);
    v.pDefaultREFieldsCustomFontName->set_pValue(form.FpDefaultREFieldsCustomFontName);
    v.pDefaultREFieldsUseCustomFontName->set_pValue(form.FpDefaultREFieldsUserCustomFontName);
    v.pSubTitleIsVisible->set_pValue(form.pShowSummaryAsPopupHint());
    v.pWrapRichEditLines->set_pValue(form.pWrapRichEdit());
    v.pShowTheSaveAsWarningOnExport->set_pValue(form.pShowTheSaveAsWarningOnExport());
    v.pBuildNewSiblingNodeOnTitleEnterKeyPress->set_pValue(form.pEnableTheEnterKeyForAddingSiblings());
    v.pEnableTreeViewTabToMoveNodes->set_pValue(form.pEnableTabToMoveNodes());
    FpKQInitializeForm->mRecordChanges();
    v.pLocation->mSaveLocationsFrom(*FpKQInitializeForm);
    TIni::TCustomPaths& paths = *FpIni->pCustomPaths();
    paths.pCustomBasePath->set_pValue(form.pCustomBasePathForm());
    paths.pCustomExportPath->set_pValue(form.pCustomExportFilesPath());
    paths.pCustomOutlinePath->set_pValue(form.pCustomOutlineFilesPath());
    paths.pCustomColorSchemePath->set_pValue(form.pCustomColorSchemeFilesPath());
    paths.pCustomReportFormatPath->set_pValue(form.pCustomReportFormatFilesPath());
    mCopyTheOpenOutlines();
    FpQORInitializeForm->mRecordChanges();
    FpIni->pOpenReportList->pReportLocationAndSize->mSaveLocationsFrom(*FpQORInitializeForm);
    mCopyTheOpenReports();
    // From the next start on the version controller is told that the stored version numbers come
    // from an earlier run.
    FpIni->pIsANewlyCreatedIniObject->set_pValue(false);
    if (FpUsageAndDonationCenter) SaveUsageAndDonationCenter(*FpUsageAndDonationCenter, *FpIni->pUsageInformation());
    // Once schemes are stored here, the next start takes them from the settings and does not
    // import the folder again.
    mCopySchemesToSettings(*gColorSchemeList, *FpIni->pColorSchemeList());
}

void TKTreePersist::mCopyTheOpenOutlines() {
    TIni::TOpenFileList& list = *FpIni->pOpenFileList();
    const TKTreeListOfDisplayedTrees& tabs = *FpParentForm->pTabList();
    // The list is rebuilt from the open tabs, so entries of closed outlines disappear.
    list.mClear();
    for (int i = tabs.Count() - 1; i >= 0; --i) {
        const TKTreeOneTree* tab = tabs.Items(i);
        if (tab->pForceSaveAs()) continue; // never saved: there is no file to reopen
        TIni::TOpenFile* entry = list.mAddItem();
        entry->pPrimaryFile()->set_pValue(tab->pPrimaryFullFileName());
        entry->pSecondaryFile()->set_pValue(tab->pSecondaryFullFileName());
        // If the active tab was skipped above as never saved, no entry is marked here; start-up
        // falls back to the first tab when no entry matches.
        if (tab == tabs.pActiveTab()) list.pActiveFile->set_pValue(entry);
    }
}

} // namespace quill
