#pragma once
// The built-in documents and their installation into the user folders (TUG), and two
// small text helpers of the main window.

#include <QString>
#include <QStringList>

namespace quill {

// The help outline's version: the program's major, minor and release numbers. It names
// the help file, is passed to the installation and is what the main window compares
// with; the build fails when it does not match the program's version.
inline constexpr const char* kHelpVersion = "3.3.1";

class TUG {
public:
    TUG() = delete;

    // Makes the export folder (base joined with yQuillmarExportFilesPath; failing raises
    // the framework's "Unable to create" error), then installs the missing built-in files
    // into the colour-scheme, report and outline folders. A rooted folder stands for
    // itself.
    static void mMakeDirectoriesAndInstallFilesAsNecessary(const QString& ySelectedUserFileBasePath,
                                                           const QString& yQuillmarColorSchemePath,
                                                           const QString& yQuillmarReportFormatFilesPath,
                                                           const QString& yQuillmarOutlineFilesPath,
                                                           const QString& yQuillmarExportFilesPath,
                                                           const QString& yHelpVersion);
    // The twenty-two files, in table order; an existing name is skipped.
    static void mAddAllTheInstallFiles(const QString& zCS, const QString& zRP, const QString& zOP,
                                       const QString& yHelpVersion);
    // False when the folder is missing (and not to be made) or the name is taken in any
    // form (a file, a folder, a link, a dangling link); a folder that cannot be made and a
    // file that cannot be written raise.
    static bool mForceDirectoriesAndSaveResourceAsFile(const QString& yResourceName,
                                                       const QString& yOutputFileName,
                                                       bool yForceDirectories, bool yOverwrite);
    // Writes the resource's bytes under the name: through an exclusive temporary file in
    // the same folder, synced, then moved in only while the name is free (with yOverwrite,
    // over what stands there). False when there is no such resource or the name is taken;
    // a write that fails raises, leaving nothing under the name.
    static bool mSaveResourceAsFile(const QString& yResourceName, const QString& yOutputFileName,
                                    bool yOverwrite = false);
    // Whether yFullLocation lies in yBasePath: cleaned paths with a trailing delimiter,
    // compared exactly.
    static bool mLocationContainsBase(const QString& yBasePath, const QString& yFullLocation);
    // The trimmed text before the first ySeparator is one of the words (without regard
    // to case); false when the separator is missing or first.
    static bool mMatchStartsWith(const QString& yText, const QString& ySeparator,
                                 const QStringList& yWords);
    static QString mDoubleAnySingleQuotes(const QString& yInput);
    // Creates the folder and every missing level with the user's umask, never writable
    // by others; raises the framework's "Unable to create" error when it cannot.
    static void mMakeFolder(const QString& yFolder);
};

} // namespace quill
