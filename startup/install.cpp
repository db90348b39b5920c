/*
 * Settles which settings file the program uses, loads or makes the settings object and has the
 * user folders filled. mInstall2AsNecessary checks the names, tries the command line's file, then
 * looks beside the program, in local and in common application data, and at last asks the user. A
 * step reports failure through FpErrorMessage, which is tested before the next step runs, while a
 * non-null FpInitObject means that a file has been settled. The paths come from getters that keep
 * their first result.
 */
#include "startup/install.h"

#include "framework/helpers/class_methods.h"
#include "framework/helpers/form_places.h"
#include "platform/core/format.h"
#include "platform/core/trim.h"
#include "platform/vcl/dialogs.h"
#include "settings/settings_files.h"
#include "settings/settings_texts.h"
#include "startup/built_in_files.h"
#include "startup/first_run_form.h"
#include "startup/splash_form.h"
#include "startup/startup_texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace quill {

TQoInstall* gQoInstall = nullptr;

namespace {

namespace st = texts::start;


// The optional tells "not computed yet" from a computed empty string or false, so those are kept
// as well. A kept value does not follow later changes on disk: a folder found missing stays
// missing for this object, even after it has been made.
template <class T, class F> const T& Once(std::optional<T>& vValue, F&& yCompute) {
    if (!vValue) vValue = yCompute();
    return *vValue;
}

// Joined with one delimiter; a rooted second part replaces the first.
QString Join(const QString& yFirst, const QString& ySecond) {
    return TKQClassMethods::mFullPath(yFirst, ySecond);
}

QString MakerFolder(shell::TShellFolder yFolder) {
    return Join(TKQInitializeForm::mGetShellPath(yFolder), Text(st::kMakerFolder));
}

// Control characters below 32 count whatever yCharacters holds, so a tab or a line break is found
// too.
bool HasAnyOf(const QString& yText, const QString& yCharacters) {
    for (const QChar c : yText)
        if (c.unicode() < 32 || yCharacters.contains(c)) return true;
    return false;
}

// The added slash keeps the match to whole folder names: "/opt/app2" starts with "/opt/app" but
// does not lie in it. yPrefix must come without a slash at its end.
bool IsPrefixFolder(const QString& yFolder, const QString& yPrefix) {
    return yFolder == yPrefix || yFolder.startsWith(yPrefix + QLatin1Char('/'));
}

} // namespace

bool mHasDriveLetter(const QString& yPath) {
    // The separator is required: "D:\Data" and "d:/Data" match, "D:Data" does not.
    static const QRegularExpression kDrive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    return kDrive.match(yPath).hasMatch();
}

bool mIsOnRemovableMedium(const QString& yFolder) {
    for (const char* root : {"/media/", "/run/media/", "/mnt/"})
        if (yFolder.startsWith(QLatin1String(root))) return true;
    return false;
}

// The application object must exist before this runs, as Qt takes the path and arguments from it.
// completeBaseName drops only the last suffix, and mid(1) drops the program's own name from the
// arguments.
TQoInstall::TQoInstall()
    : TQoInstall(QCoreApplication::applicationDirPath(),
                 QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(),
                 QCoreApplication::arguments().mid(1)) {}

TQoInstall::TQoInstall(const QString& yExeFilePath, const QString& yExeBaseName, const QStringList& yParameters)
    : FExeFilePathGiven(yExeFilePath), FExeBaseName(yExeBaseName), FParameters(yParameters) {}

// Defined here, where the splash form's type is complete, as the unique_ptr needs it to delete the
// window. A window still held goes at once, without its minimum time.
TQoInstall::~TQoInstall() {
    FpSplashForm.reset();
    FpInitObject.reset();
}

// ---- values computed once -----------------------------------------------------------------

QString TQoInstall::mParameter(const char* const (&yPrefixes)[3]) const {
    QStringList prefixes;
    for (const char* p : yPrefixes) prefixes << Text(p);
    // After trimming, a value of blanks alone is empty, which the getters treat as not given.
    return Trim(TKQClassMethods::mCommandLineParmDefault(prefixes, QString(), FParameters));
}

const QString& TQoInstall::pExeFilePath() {
    // Cleaning removes a final slash and any ".." steps, which the prefix comparison in
    // pExeInProgramFiles relies on: "/opt/app/../quill/" becomes "/opt/quill".
    return Once(FpExeFilePath, [&] { return QDir::cleanPath(FExeFilePathGiven); });
}

bool TQoInstall::pExeInProgramFiles() {
    return Once(FpExeInProgramFiles, [&] {
        return IsPrefixFolder(pExeFilePath(), TKQInitializeForm::mGetShellPath(shell::TShellFolder::ProgramFiles));
    });
}

const QString& TQoInstall::pInitFileName() {
    return Once(FpInitFileName, [&] {
        const QString name = mParameter(st::kNamePrefixes);
        return name.isEmpty() ? FExeBaseName : name;
    });
}

const QString& TQoInstall::pParmInitFilePath() {
    return Once(FpParmInitFilePath, [&] { return mParameter(st::kPathPrefixes); });
}

const QString& TQoInstall::pInitFilePathNameFromCommandLine() {
    return Once(FpInitFilePathNameFromCommandLine, [&] {
        // A name given without a path selects no command-line file; it only changes the name
        // looked for in the other places.
        if (pParmInitFilePath().isEmpty()) return QString();
        return Join(pParmInitFilePath(), pInitFileName()) + Text(texts::ini::kSettingsExtension);
    });
}

const QString& TQoInstall::pInitFilePathNameFromExePath() {
    return Once(FpInitFilePathNameFromExePath, [&] {
        return Join(pExeFilePath(), pInitFileName()) + Text(texts::ini::kSettingsExtension);
    });
}

const QString& TQoInstall::pInitFilePathNameFromLocal() {
    return Once(FpInitFilePathNameFromLocal, [&] {
        return Join(MakerFolder(shell::TShellFolder::LocalAppData), pInitFileName()) +
               Text(texts::ini::kSettingsExtension);
    });
}

const QString& TQoInstall::pInitFilePathNameFromCommon() {
    return Once(FpInitFilePathNameFromCommon, [&] {
        return Join(MakerFolder(shell::TShellFolder::CommonAppData), pInitFileName()) +
               Text(texts::ini::kSettingsExtension);
    });
}

const QString& TQoInstall::pBasePathLocalQuillmar() {
    return Once(FpBasePathLocalQuillmar, [&] { return MakerFolder(shell::TShellFolder::UserDocuments); });
}

const QString& TQoInstall::pBasePathCommonQuillmar() {
    return Once(FpBasePathCommonQuillmar, [&] { return MakerFolder(shell::TShellFolder::PublicDocuments); });
}

bool TQoInstall::pUserFilesPathFromLocalExists() {
    return Once(FpUserFilesPathFromLocalExists,
                [&] { return QFileInfo(Join(pBasePathLocalQuillmar(), Text(st::kColorSchemes))).isDir(); });
}

bool TQoInstall::pUserFilesPathFromCommonExists() {
    return Once(FpUserFilesPathFromCommonExists,
                [&] { return QFileInfo(Join(pBasePathCommonQuillmar(), Text(st::kColorSchemes))).isDir(); });
}

bool TQoInstall::pUserFilesPathFromExePathExists() {
    return Once(FpUserFilesPathFromExePathExists,
                [&] { return QFileInfo(Join(pExeFilePath(), Text(st::kColorSchemes))).isDir(); });
}

// ---- the driver -----------------------------------------------------------------------------

bool TQoInstall::mInstall2AsNecessary() {
    FpErrorMessage = mFilename2IsValid(pInitFileName(), 200);
    // A path may hold separators, so fewer characters are barred here than in the name.
    if (FpErrorMessage.isEmpty() && !pParmInitFilePath().isEmpty() &&
        HasAnyOf(pParmInitFilePath(), QStringLiteral("\"<>|")))
        FpErrorMessage = Format(Text(st::kBadPathCharacters), {pParmInitFilePath()});
    // Without a path parameter this leaves both the message and the settings object empty, and the
    // search below takes over. A cancelled dialog leaves a message, which prevents the search.
    if (FpErrorMessage.isEmpty()) mUseTheCommandLineInitFile();
    // Under the program files folder, a settings file beside the program is neither looked for nor
    // made, and the dialog does not offer that place.
    if (FpErrorMessage.isEmpty() && !FpInitObject) mFindOrBuildTheInitFile(!pExeInProgramFiles());
    if (FpErrorMessage.isEmpty()) return true;
    vcl::Dialogs().MessageBox(FpErrorMessage, Text(st::kProgramIsTerminating), vcl::MB_OK | vcl::MB_ICONWARNING);
    return false;
}

void TQoInstall::mUseTheCommandLineInitFile() {
    const QString file = pInitFilePathNameFromCommandLine();
    if (file.isEmpty()) return;
    if (QFileInfo::exists(file)) {
        set_pFullInitPathName(file);
        return;
    }
    const QString chosen = mAskForTheLocationOfTheUserFiles(Text(st::kCommandLineFileNotFound), file, true);
    // Empty means cancelled, and the message is already set.
    if (chosen.isEmpty()) return;
    // The folders must be made here, since mOpenInitFile returns before that step when the
    // settings file is new.
    mMakeUserFiles(chosen, Text(st::kColorSchemes), Text(st::kReports), Text(st::kOutlines), Text(st::kExports));
    set_pFullInitPathName(file);
    // Stored last, because the settings object exists only after the call above, which has put the
    // default base folder into it.
    FpInitObject->pCustomPaths->pCustomBasePath->set_pValue(chosen);
}

void TQoInstall::mFindOrBuildTheInitFile(bool yIncludeExe) {
    if (FpInitObject) return;
    // The first file found wins, so one beside the program hides the user's own, and that one
    // hides the common one.
    if (yIncludeExe && QFileInfo::exists(pInitFilePathNameFromExePath())) {
        set_pFullInitPathName(pInitFilePathNameFromExePath());
        return;
    }
    if (QFileInfo::exists(pInitFilePathNameFromLocal())) {
        set_pFullInitPathName(pInitFilePathNameFromLocal());
        return;
    }
    if (QFileInfo::exists(pInitFilePathNameFromCommon())) {
        // Read there, but saved where the user may write.
        mOpenInitFile(pInitFilePathNameFromCommon(), pInitFilePathNameFromLocal());
        return;
    }
    const QString chosen = mAskForTheLocationOfTheUserFiles(
        Format(Text(st::kInitFileNotFound), {pInitFileName()}), Text(st::kChooseLocation), yIncludeExe);
    if (chosen.isEmpty()) return;
    mMakeUserFiles(chosen, Text(st::kColorSchemes), Text(st::kReports), Text(st::kOutlines), Text(st::kExports));
    // The settings file follows the chosen folder: beside the program when the check ties the two
    // together, else in local application data. The common place is never bound for saving.
    set_pFullInitPathName(TUG::mLocationContainsBase(pExeFilePath(), chosen) ? pInitFilePathNameFromExePath()
                                                                           : pInitFilePathNameFromLocal());
    FpInitObject->pCustomPaths->pCustomBasePath->set_pValue(chosen);
}

void TQoInstall::set_pFullInitPathName(const QString& yValue) { mOpenInitFile(yValue, yValue); }

void TQoInstall::mOpenInitFile(const QString& yReadFrom, const QString& yBoundTo) {
    // Binding the same path again keeps the present object and does not read the file anew, so
    // changes held in memory survive.
    if (yBoundTo == FpFullInitPathName) return;
    FpFullInitPathName = yBoundTo;
    if (yBoundTo.isEmpty()) {
        FpInitObject.reset();
        return;
    }
    bool fileWasThere = false;
    FpInitObject = mLoadAnExistingInitFile2OrCreateANewOne(yReadFrom, &fileWasThere);
    auto& paths = *FpInitObject->pCustomPaths();
    // This value is the base of the folders made below, so it needs a usable path: an empty one or
    // "D:\Texts" becomes the user's documents folder.
    if (paths.pCustomBasePath->pValue().isEmpty() || mHasDriveLetter(paths.pCustomBasePath->pValue()))
        paths.pCustomBasePath->set_pValue(pBasePathLocalQuillmar());
    // The folder the next save writes into; a file read elsewhere (the common one) has none yet.
    if (!fileWasThere || yReadFrom != yBoundTo) TUG::mMakeFolder(QFileInfo(yBoundTo).absolutePath());
    // For new settings the callers make the folders under the base the user chose; going on would
    // fill the default base as well.
    if (!fileWasThere) return;
    // A folder value naming a drive is no folder here: its default name instead.
    const auto folder = [](const TOwned<TEP_string>& yValue, const char* yDefault) {
        const QString value = yValue->pValue();
        return mHasDriveLetter(value) ? Text(yDefault) : TKQClassMethods::mCustomPath(Text(yDefault), value);
    };
    mMakeUserFiles(paths.pCustomBasePath->pValue(), folder(paths.pCustomColorSchemePath, st::kColorSchemes),
                   folder(paths.pCustomReportFormatPath, st::kReports),
                   folder(paths.pCustomOutlinePath, st::kOutlines), folder(paths.pCustomExportPath, st::kExports));
}

void TQoInstall::mMakeUserFiles(const QString& yBase, const QString& yColorSchemes, const QString& yReports,
                                const QString& yOutlines, const QString& yExports) {
    TUG::mMakeFolder(yBase);
    TUG::mMakeDirectoriesAndInstallFilesAsNecessary(yBase, yColorSchemes, yReports, yOutlines, yExports,
                                                    Text(kHelpVersion));
}

// An unusable file does not stop start-up: new settings take its place. It still counts as having
// been there, so mOpenInitFile makes the default folders and the user is not asked for a location.
std::unique_ptr<TKTreeIni> TQoInstall::mLoadAnExistingInitFile2OrCreateANewOne(const QString& yInitPathName,
                                                                               bool* wFileWasThere) {
    TDocumentReadOutcome outcome = droNoFile;
    std::unique_ptr<TKTreeIni> ini = TKTreeIni_Load::mReadDocument(yInitPathName, outcome);
    if (wFileWasThere) *wFileWasThere = outcome != droNoFile;
    if (outcome == droUnusable) {
        const QString aside = mSetAsideUnreadable(yInitPathName);
        vcl::Dialogs().MessageDlg(aside.isEmpty() ? Format(Text(st::kSettingsNotSetAside), {yInitPathName})
                                                  : Format(Text(st::kSettingsSetAside), {yInitPathName, aside}),
                                  vcl::mtWarning, {vcl::mbOK});
    }
    return ini ? std::move(ini) : std::make_unique<TKTreeIni>();
}

// The length is taken from the trimmed text, but the characters are checked in the whole input, so
// a tab at either end is refused. With a limit of 200, a name of 200 characters passes and one of
// 201 does not.
QString TQoInstall::mFilename2IsValid(const QString& yInput, int yMaxLength) {
    const QString trimmed = Trim(yInput);
    if (trimmed.isEmpty()) return Text(st::kFileNameIsEmpty);
    if (trimmed.size() > yMaxLength) return Format(Text(st::kFileNameTooLong), {IntToText(yMaxLength)});
    if (HasAnyOf(yInput, QStringLiteral("\"*/:<>?\\|"))) return Format(Text(st::kInvalidFileNameCharacters), {yInput});
    return QString();
}

// ---- the first-run dialog and the splash window ----------------------------------------------

QString TQoInstall::mAskForTheLocationOfTheUserFiles(const QString& yTopCaption, const QString& ySecondCaption,
                                                     bool yIncludeExe) {
    TQoInstallForm_1 form;
    form.mSetCaptions(yTopCaption, ySecondCaption);
    form.mSetLocations({pBasePathLocalQuillmar(), pUserFilesPathFromLocalExists()},
                       {pBasePathCommonQuillmar(), pUserFilesPathFromCommonExists()},
                       {pExeFilePath(), pUserFilesPathFromExePathExists()}, yIncludeExe,
                       mIsOnRemovableMedium(pExeFilePath()));
    // Any result other than OK counts as cancelling. The message set here makes
    // mInstall2AsNecessary show the terminating box and return false.
    if (form.ShowModal() != vcl::mrOk) {
        FpErrorMessage = Text(st::kCancelledByUser);
        return QString();
    }
    return form.pSelectedLocationForUserFiles();
}

void TQoInstall::mBuildSpashForm() {
    auto splash = std::make_unique<TqGeneralSplashScreenForm>();
    splash->mShowAtOnce();
    set_pSplashForm(std::move(splash));
}

void TQoInstall::set_pSplashForm(std::unique_ptr<TqGeneralSplashScreenForm> yValue) {
    // The same window handed in again would have two owners. Releasing the parameter leaves the
    // field as the only one, and the window stays open.
    if (yValue && yValue.get() == FpSplashForm.get()) {
        (void)yValue.release();
        return;
    }
    // The old window is moved out before the new one is stored. A null yValue thus only closes the
    // window held so far.
    TqGeneralSplashScreenForm::mCloseAfterMinimum(std::move(FpSplashForm));
    FpSplashForm = std::move(yValue);
}

} // namespace quill
