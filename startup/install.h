#pragma once
// The start-up object: finds the settings file (or asks, on the first run, where the user
// files go), reads or makes the settings object, makes the user folders and installs the
// missing built-in files, and holds the splash window. One instance, gQoInstall, made by
// the program entry; it owns the settings object for the whole run.

#include "settings/settings_model.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace quill {

class TqGeneralSplashScreenForm;

class TQoInstall : public TObject {
    QUILL_OBJECT(TQoInstall, TObject)
public:
    // The running program's folder, name and parameters.
    TQoInstall();
    // Another program folder, base name and parameters (tests).
    TQoInstall(const QString& yExeFilePath, const QString& yExeBaseName, const QStringList& yParameters);
    ~TQoInstall() override;

    const QString& pFullInitPathName() const { return FpFullInitPathName; }
    // Reads the settings file of that path, or makes a new settings object (see .cpp).
    void set_pFullInitPathName(const QString& yValue);
    TKTreeIni* pInitObject() const { return FpInitObject.get(); }
    void set_pInitObject(std::unique_ptr<TKTreeIni> yValue) { FpInitObject = std::move(yValue); }
    TqGeneralSplashScreenForm* pSplashForm() const { return FpSplashForm.get(); }
    // A window held before first waits out its minimum time, then goes.
    void set_pSplashForm(std::unique_ptr<TqGeneralSplashScreenForm> yValue);
    const QString& pErrorMessage() const { return FpErrorMessage; }

    // The start-up driver: false (after the terminating box) when start-up must stop.
    // A folder or built-in file that cannot be made raises.
    bool mInstall2AsNecessary();
    // The first-run dialog: the folder chosen, or empty (and pErrorMessage set).
    QString mAskForTheLocationOfTheUserFiles(const QString& yTopCaption, const QString& ySecondCaption,
                                             bool yIncludeExe);
    // The settings read from the file, or new ones. A file that cannot be used is moved
    // aside first, with a warning naming both files; wFileWasThere tells whether a file
    // stood under the name.
    static std::unique_ptr<TKTreeIni> mLoadAnExistingInitFile2OrCreateANewOne(const QString& yInitPathName,
                                                                             bool* wFileWasThere = nullptr);
    // Empty when yInput can be a file name, else the reason.
    static QString mFilename2IsValid(const QString& yInput, int yMaxLength);
    void mBuildSpashForm();

    // The values start-up works with, each computed once.
    const QString& pExeFilePath();
    bool pExeInProgramFiles();
    const QString& pInitFileName();
    const QString& pParmInitFilePath();
    const QString& pInitFilePathNameFromCommandLine();
    const QString& pInitFilePathNameFromExePath();
    const QString& pInitFilePathNameFromLocal();
    const QString& pInitFilePathNameFromCommon();
    const QString& pBasePathLocalQuillmar();
    const QString& pBasePathCommonQuillmar();
    // User files are kept there already: its "ColorSchemes" folder exists.
    bool pUserFilesPathFromLocalExists();
    bool pUserFilesPathFromCommonExists();
    bool pUserFilesPathFromExePathExists();

private:
    void mUseTheCommandLineInitFile();
    void mFindOrBuildTheInitFile(bool yIncludeExe);
    // Reads yReadFrom (or makes new settings) and binds them to yBoundTo.
    void mOpenInitFile(const QString& yReadFrom, const QString& yBoundTo);
    void mMakeUserFiles(const QString& yBase, const QString& yColorSchemes, const QString& yReports,
                        const QString& yOutlines, const QString& yExports);
    QString mParameter(const char* const (&yPrefixes)[3]) const;

    QString FExeFilePathGiven;
    QString FExeBaseName;
    QStringList FParameters;
    QString FpFullInitPathName;
    std::unique_ptr<TKTreeIni> FpInitObject;
    std::unique_ptr<TqGeneralSplashScreenForm> FpSplashForm;
    QString FpErrorMessage;

    std::optional<QString> FpExeFilePath, FpInitFileName, FpParmInitFilePath,
        FpInitFilePathNameFromCommandLine, FpInitFilePathNameFromExePath, FpInitFilePathNameFromLocal,
        FpInitFilePathNameFromCommon, FpBasePathLocalQuillmar, FpBasePathCommonQuillmar;
    std::optional<bool> FpExeInProgramFiles, FpUserFilesPathFromLocalExists,
        FpUserFilesPathFromCommonExists, FpUserFilesPathFromExePathExists;
};

// Made by the program entry, freed after the message loop.
extern TQoInstall* gQoInstall;

// True for a folder value that names a drive ("D:\..."), which is no folder here.
bool mHasDriveLetter(const QString& yPath);
// The program lies on a removable medium: under /media/, /run/media/ or /mnt/.
bool mIsOnRemovableMedium(const QString& yFolder);

} // namespace quill
