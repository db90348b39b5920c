/*
 * Gives the startup tests a file system of their own by answering the lookups of shell folders
 * with paths below a temporary directory. The lookup is in force from SetUp to TearDown, and the
 * path helpers use the same root, so files a test lays out are where the code under test looks for
 * them.
 */
#pragma once
// A temporary root in place of the user's and the system's folders, a scripted dialog
// service and a modal script, a framework manager.

#include "platform/shell/special_folders.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"
#include "tests/support/manager_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace quill::testing {

struct StartupFixture : ManagerFixture {
    // Static because Lookup is handed over as a plain function and has no fixture object to ask.
    // One root is in force at a time.
    static inline QString sRoot;
    // Deletes the whole tree when the fixture is destroyed, which is after TearDown.
    QTemporaryDir dir;
    vcl::TScriptedDialogService dialogs;
    vcl::TModalScript script;

    static QString Lookup(shell::TShellFolder yFolder) {
        switch (yFolder) {
        case shell::TShellFolder::UserDocuments: return sRoot + "/home/Documents";
        case shell::TShellFolder::PublicDocuments: return sRoot + "/public";
        case shell::TShellFolder::LocalAppData: return sRoot + "/home/.config";
        case shell::TShellFolder::CommonAppData: return sRoot + "/etc/xdg";
        // usr/bin is therefore inside the program files, while opt2/q or stick/quillmar is not.
        case shell::TShellFolder::ProgramFiles: return sRoot + "/usr";
        case shell::TShellFolder::Desktop: return sRoot + "/home/Desktop";
        }
        return QString();
    }
    void SetUp() override {
        ManagerFixture::SetUp();
        // Set before the lookup is installed, so no lookup can be answered with an earlier test's
        // root.
        sRoot = dir.path();
        shell::SetShellFolderLookup(&Lookup);
    }
    void TearDown() override {
        shell::SetShellFolderLookup(nullptr);
        ManagerFixture::TearDown();
    }
    QString mPath(const QString& yRelative) const { return sRoot + "/" + yRelative; }
    void mMakeFolder(const QString& yRelative) const { QDir().mkpath(mPath(yRelative)); }
    // Makes the folders above the file and replaces any content it had. The file is closed when f
    // goes out of scope, so the bytes can be read once this returns.
    void mTouch(const QString& yRelative, const QByteArray& yBytes = "x") const {
        QDir().mkpath(QFileInfo(mPath(yRelative)).absolutePath());
        QFile f(mPath(yRelative));
        f.open(QIODevice::WriteOnly);
        f.write(yBytes);
    }
};

} // namespace quill::testing
