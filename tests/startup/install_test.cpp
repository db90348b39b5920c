/*
 * Runs the install step against a temporary folder tree and checks which settings file it binds
 * to, which folders and built-in files it makes and what it says when it stops. A test lays out
 * files below the root, builds a TQoInstall for a program folder there and calls
 * mInstall2AsNecessary. When the first-run dialog is expected to be answered, its answer is queued
 * in the modal script before that call, because the dialog runs inside it. Boxes shown to the user
 * are read back from the scripted dialog service. The last test drives the first-run form
 * directly, without an install object.
 */
#include "tests/startup/startup_fixture.h"

#include "settings/settings_files.h"
#include "startup/built_in_files.h"
#include "startup/first_run_form.h"
#include "startup/install.h"
#include "startup/startup_texts.h"
#include "tests/support/files.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace quill;
using namespace quill::testing;
using namespace quill::vcl;

namespace {

// The first-run dialog answered by choosing one row (and remembering what it showed).
struct TDialogSeen {
    // Starts false, so a dialog that was never shown can be told from one that was.
    bool fShown = false;
    bool fExeRowVisible = false;
    QString fPreselected;
    QString fSituation;
};

// Builds a step for the modal script. The form is cast without a check, so the step may only meet
// a first-run form. wSeen is kept as a pointer and must outlive the run. A null yRow only records
// and leaves the modal result alone.
std::function<void(TForm&)> Choose(TRadioButton* TQoInstallForm_1::*yRow, TDialogSeen* wSeen = nullptr) {
    return [yRow, wSeen](TForm& yForm) {
        auto& form = static_cast<TQoInstallForm_1&>(yForm);
        // Noted before a row is chosen, so fPreselected holds the form's own suggestion and not
        // the test's choice.
        if (wSeen) {
            wSeen->fShown = true;
            wSeen->fExeRowVisible = form.qExeDefaultSpaceRadioButton->Visible();
            wSeen->fPreselected = form.pSelectedLocationForUserFiles();
            wSeen->fSituation = form.qSituationLabel->Caption();
        }
        if (yRow) {
            (form.*yRow)->set_Checked(true);
            // The click handler is called by hand with the row as its sender, so the form has
            // taken in the new row before mrOk ends it.
            form.qGeneralRadioButtonClick(form.*yRow);
            form.set_ModalResult(mrOk);
        }
    };
}

struct InstallTest : StartupFixture {
    // A program in yExeFolder (below the root) called "quillmar", with these parameters.
    std::unique_ptr<TQoInstall> mInstall(const QString& yExeFolder, const QStringList& yParameters = {}) {
        // The folder is made but left empty: no program file is put there, so whatever a test
        // finds in it later came from the test or the install.
        mMakeFolder(yExeFolder);
        return std::make_unique<TQoInstall>(mPath(yExeFolder), "quillmar", yParameters);
    }
    // The private default place: the fixture's documents folder followed by the program's own two
    // levels.
    QString mDocuments() const { return mPath("home/Documents/Tolvek/Quillmar"); }
    // Where the settings are bound when they don't go beside the program. The name "My Notes"
    // gives home/.config/Tolvek/Quillmar/My Notes.tqInit.
    QString mLocalFile(const QString& yName = "quillmar") const {
        return mPath("home/.config/Tolvek/Quillmar/" + yName + ".tqInit");
    }
    // Saves a default settings tree in which only the base path differs. That path works as a
    // label: reading it back after an install tells which of several files was used. A failed
    // assertion here leaves this helper only, and the calling test goes on.
    void mWriteSettings(const QString& yFile, const QString& yBase) {
        TKTreeIni ini;
        ini.pCustomPaths->pCustomBasePath->set_pValue(yBase);
        QDir().mkpath(QFileInfo(yFile).absolutePath());
        ASSERT_EQ(TKTreeIni_Save::mXMLQuickSave(&ini, true, true, false, yFile, QString(), false), "");
    }
};

} // namespace

TEST_F(InstallTest, FirstRunUnderProgramFilesOffersNoProgramRowAndInstallsPrivately) {
    auto install = mInstall("usr/bin");
    TDialogSeen seen;
    script.mSteps.push_back(Choose(&TQoInstallForm_1::qPrivateDefaultSpaceRadioButton, &seen));
    ASSERT_TRUE(install->mInstall2AsNecessary());
    EXPECT_TRUE(seen.fShown);
    // The fixture names usr as the program files folder, so a program in usr/bin counts as
    // installed there and its own folder isn't offered.
    EXPECT_FALSE(seen.fExeRowVisible);
    EXPECT_EQ(seen.fSituation, "The initialization file, \"quillmar.tqInit,\" does not exist or could not be "
                               "located.  A new one will be built.");
    EXPECT_EQ(install->pFullInitPathName(), mLocalFile());
    EXPECT_FALSE(QFileInfo::exists(mLocalFile())); // written by the first save
    EXPECT_TRUE(QFileInfo(mPath("home/.config/Tolvek/Quillmar")).isDir());
    ASSERT_TRUE(install->pInitObject());
    EXPECT_TRUE(install->pInitObject()->pIsANewlyCreatedIniObject->pValue());
    EXPECT_EQ(install->pInitObject()->pCustomPaths->pCustomBasePath->pValue(), mDocuments());
    // The built-in files are already on disk at this point, although the settings file itself
    // isn't.
    EXPECT_EQ(QDir(mDocuments() + "/ColorSchemes").entryList(QDir::Files).size(), 17);
    EXPECT_TRUE(QFileInfo::exists(mDocuments() + "/Outlines/Quillmar Help 3.3.1.tqOutlineEx"));
    EXPECT_TRUE(QFileInfo(mDocuments() + "/Exports").isDir());
}

// The files written here stay in place from block to block, so each later block shows its file
// winning over those before it. The base paths beside, common, local and notes tell which one was
// read.
TEST_F(InstallTest, SearchOrderOfTheSettingsFile) {
    // Beside a program under the program files: ignored; the common one is read, bound locally.
    mWriteSettings(mPath("usr/bin/quillmar.tqInit"), mPath("beside"));
    mWriteSettings(mPath("etc/xdg/Tolvek/Quillmar/quillmar.tqInit"), mPath("common"));
    {
        auto install = mInstall("usr/bin");
        ASSERT_TRUE(install->mInstall2AsNecessary());
        EXPECT_EQ(script.mShown, 0);
        // Read from the common file but bound to the local one, so a later save goes to the user's
        // own file and leaves the common one as it was.
        EXPECT_EQ(install->pFullInitPathName(), mLocalFile());
        EXPECT_EQ(install->pInitObject()->pCustomPaths->pCustomBasePath->pValue(), mPath("common"));
        EXPECT_EQ(QDir(mPath("common/ColorSchemes")).entryList(QDir::Files).size(), 17);
        // Saved where it is bound.
        EXPECT_EQ(TKTreeIni_Save::mXMLQuickSave(install->pInitObject(), true, true, false, mLocalFile(), QString(),
                                                false),
                  "");
        // Takes away the file the save has just made, so that the next block finds only the local
        // file it writes itself.
        QFile::remove(mLocalFile());
    }
    // The local one comes before the common one.
    mWriteSettings(mLocalFile(), mPath("local"));
    {
        auto install = mInstall("usr/bin");
        ASSERT_TRUE(install->mInstall2AsNecessary());
        EXPECT_EQ(install->pInitObject()->pCustomPaths->pCustomBasePath->pValue(), mPath("local"));
    }
    // Beside a program elsewhere: that one first.
    mWriteSettings(mPath("opt2/q/quillmar.tqInit"), mPath("beside"));
    {
        // opt2/q lies outside usr, so the file beside the program counts. The local file of the
        // block above still exists and loses to it.
        auto install = mInstall("opt2/q");
        ASSERT_TRUE(install->mInstall2AsNecessary());
        EXPECT_EQ(install->pFullInitPathName(), mPath("opt2/q/quillmar.tqInit"));
    }
    // The name option; an empty one keeps the program's name.
    mWriteSettings(mLocalFile("My Notes"), mPath("notes"));
    {
        auto install = mInstall("usr/bin", {"-Name:My Notes"});
        ASSERT_TRUE(install->mInstall2AsNecessary());
        EXPECT_EQ(install->pFullInitPathName(), mLocalFile("My Notes"));
        // This object is only constructed and never installed, as the name is settled from the
        // parameters by then. The short form -n: sets the same name as -Name: does.
        EXPECT_EQ(mInstall("usr/bin", {"-n:"})->pInitFileName(), "quillmar");
    }
}

// The option and the chosen row decide different things: the settings file goes to the folder from
// the option, while the base path of the user's files follows the program row.
TEST_F(InstallTest, AFolderOptionToAMissingFileAsksWithTheProgramRowAndTakesItsPath) {
    auto install = mInstall("usr/bin", {"-PersistPath:" + mPath("portable")});
    TDialogSeen seen;
    script.mSteps.push_back(Choose(&TQoInstallForm_1::qExeDefaultSpaceRadioButton, &seen));
    ASSERT_TRUE(install->mInstall2AsNecessary());
    // The program is in usr/bin as in the first test, where this row was hidden; the folder option
    // is what brings it back.
    EXPECT_TRUE(seen.fExeRowVisible);
    EXPECT_EQ(seen.fSituation, "The init file specified in the command line was not found.");
    EXPECT_EQ(install->pFullInitPathName(), mPath("portable/quillmar.tqInit"));
    EXPECT_EQ(install->pInitObject()->pCustomPaths->pCustomBasePath->pValue(), mPath("usr/bin"));
}

// No option is needed for the program row here, because stick/quillmar is outside the program
// files folder. Settings and built-in files then share that folder.
TEST_F(InstallTest, ChoosingTheProgramFolderPutsTheSettingsBesideIt) {
    auto install = mInstall("stick/quillmar");
    script.mSteps.push_back(Choose(&TQoInstallForm_1::qExeDefaultSpaceRadioButton));
    ASSERT_TRUE(install->mInstall2AsNecessary());
    EXPECT_EQ(install->pFullInitPathName(), mPath("stick/quillmar/quillmar.tqInit"));
    EXPECT_TRUE(QFileInfo(mPath("stick/quillmar/Reports/MLA.tqReport")).isFile());
}

TEST_F(InstallTest, StopsWithTheReasonInTheTerminatingBox) {
    const struct {
        QStringList fParameters;
        // An empty message marks the case whose parameters are accepted, so that the run gets as
        // far as the dialog and ends with the text for a cancelled one.
        QString fMessage;
    } kCases[] = {
        {{"-n:   "}, ""}, // blank keeps the program's name: no error, dialog cancelled below
        {{"-n:a|b"}, "Contains invalid file name character(s) in ...\r\n\r\n\"a|b\""},
        {{"-n:" + QString(201, 'x')}, "Too Long: Must be less than 200 characters."},
        {{"-p:/tmp/a<b"}, "Bad Path Characters in:  /tmp/a<b"},
    };
    for (const auto& c : kCases) {
        // The dialog service is shared by all the cases. Without this the box of the case before
        // would still be listed and the count of one below would fail.
        dialogs.mAsked.clear();
        auto install = mInstall("usr/bin", c.fParameters);
        EXPECT_FALSE(install->mInstall2AsNecessary()); // the dialog, when shown, is cancelled
        const QString expected = c.fMessage.isEmpty() ? QString::fromLatin1(texts::start::kCancelledByUser) : c.fMessage;
        EXPECT_EQ(install->pErrorMessage(), expected);
        ASSERT_EQ(dialogs.mAsked.size(), 1u);
        EXPECT_EQ(dialogs.mAsked[0].Caption, "Program is terminating ...");
        EXPECT_EQ(dialogs.mAsked[0].Text, expected);
    }
    // Asked directly, the check refuses a blank name, whereas the equally blank option in the
    // first case falls back to the program's name.
    EXPECT_EQ(TQoInstall::mFilename2IsValid("  ", 200), "File name is empty.");
}

TEST_F(InstallTest, AnUnreadableSettingsFileIsSetAsideAndTheFoldersAreMade) {
    mTouch("home/.config/Tolvek/Quillmar/quillmar.tqInit", "garbage");
    auto install = mInstall("usr/bin");
    ASSERT_TRUE(install->mInstall2AsNecessary());
    // A file that exists but can't be read doesn't count as a first run, so no place is asked for
    // and the default folders are used.
    EXPECT_EQ(script.mShown, 0);
    EXPECT_EQ(install->pFullInitPathName(), mLocalFile());
    // The old bytes must survive under the new name, since the next save writes to the original
    // one.
    EXPECT_EQ(ReadFile(mLocalFile() + ".unreadable"), "garbage");
    ASSERT_EQ(dialogs.mAsked.size(), 1u);
    EXPECT_EQ(dialogs.mAsked[0].Type, mtWarning);
    EXPECT_TRUE(dialogs.mAsked[0].Text.contains(mLocalFile() + "\" could not be read"));
    EXPECT_TRUE(dialogs.mAsked[0].Text.contains(mLocalFile() + ".unreadable"));
    EXPECT_EQ(QDir(mDocuments() + "/ColorSchemes").entryList(QDir::Files).size(), 17);
}

TEST_F(InstallTest, FoldersNamingADriveAreNeverMadeHere) {
    TKTreeIni ini;
    ini.pCustomPaths->pCustomBasePath->set_pValue("C:\\Users\\ann\\Documents");
    ini.pCustomPaths->pCustomColorSchemePath->set_pValue("D:\\Schemes");
    QDir().mkpath(QFileInfo(mLocalFile()).absolutePath());
    ASSERT_EQ(TKTreeIni_Save::mXMLQuickSave(&ini, true, true, false, mLocalFile(), QString(), false), "");
    auto install = mInstall("usr/bin");
    ASSERT_TRUE(install->mInstall2AsNecessary());
    // Both drive paths are given up: the base returns to the default documents folder, and the
    // colour schemes land below it and not in the folder named for them.
    EXPECT_EQ(install->pInitObject()->pCustomPaths->pCustomBasePath->pValue(), mDocuments());
    EXPECT_EQ(QDir(mDocuments() + "/ColorSchemes").entryList(QDir::Files).size(), 17);
    // Where a backslash is an ordinary character, "C:\Users" is a relative name and could turn up
    // as an oddly named folder. The listing leaves out the dot entries, so it must be empty.
    EXPECT_TRUE(QDir(mPath("usr/bin")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(InstallTest, FirstRunDialogMarksAndPreselects) {
    mMakeFolder("home/Documents/Tolvek/Quillmar/ColorSchemes");
    mMakeFolder("public/Tolvek/Quillmar/ColorSchemes");
    TQoInstallForm_1 form;
    // The flag beside a path marks its row, in bold for the private one and in red for the public
    // one. With both marked the private row is preselected, even though the last argument is true.
    form.mSetLocations({"/priv", true}, {"/pub", true}, {"/exe", false}, true, true);
    EXPECT_EQ(form.pSelectedLocationForUserFiles(), "/priv");
    EXPECT_TRUE(form.qPrivateDefaultSpaceRadioButton->Font().bold());
    EXPECT_EQ(form.qPublicLocationLabel->FontColor(), QColor(Qt::red));
    EXPECT_FALSE(form.qExeDefaultSpaceRadioButton->Font().bold());
    EXPECT_FALSE(form.qSelectADirectoryButton->Visible());

    TQoInstallForm_1 removable;
    // With no row marked, a true last argument makes the program's folder the suggestion.
    removable.mSetLocations({"/priv", false}, {"/pub", false}, {"/media/stick/q", false}, true, true);
    EXPECT_EQ(removable.pSelectedLocationForUserFiles(), "/media/stick/q");
    TQoInstallForm_1 fixed;
    // The last argument is false and only the public row is marked, so that row is preselected.
    fixed.mSetLocations({"/priv", false}, {"/pub", true}, {"/opt/q", false}, true, false);
    EXPECT_EQ(fixed.pSelectedLocationForUserFiles(), "/pub");

    // The custom row: its picker, the folder it returns.
    fixed.qCustomSpaceRadioButton->set_Checked(true);
    fixed.qGeneralRadioButtonClick(fixed.qCustomSpaceRadioButton);
    EXPECT_TRUE(fixed.qSelectADirectoryButton->Visible());
    // Until a folder has been picked, the custom row answers with the private location and not
    // with an empty path.
    EXPECT_EQ(fixed.pSelectedLocationForUserFiles(), "/priv");
    mMakeFolder("chosen");
    // The picker's answer has to be queued before the click that opens it.
    dialogs.mTexts.push_back(mPath("chosen"));
    fixed.qSelectADirectoryButtonClick(nullptr);
    EXPECT_EQ(fixed.pSelectedLocationForUserFiles(), mPath("chosen"));
    EXPECT_EQ(fixed.qCustomPathLabel->Caption(), mPath("chosen"));
    // It matters where the folder called media stands: below /run it counts, inside a home folder
    // it doesn't. The test makes neither path.
    EXPECT_TRUE(mIsOnRemovableMedium("/run/media/ann/stick"));
    EXPECT_FALSE(mIsOnRemovableMedium("/home/ann/media/x"));
}
