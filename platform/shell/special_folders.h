#pragma once
// The special folders of the user and of the system, without a trailing delimiter.

#include <QString>

namespace quill::shell {

enum class TShellFolder {
    UserDocuments,   // the user's documents
    PublicDocuments, // documents shared by all users
    LocalAppData,    // the user's application settings
    CommonAppData,   // the system's application settings
    ProgramFiles,    // where installed programs lie
    Desktop,
};

// The folder's path, not created; empty when it cannot be found.
QString ShellFolderPath(TShellFolder yFolder);

// Tests answer the lookups themselves; nullptr restores the standard lookup.
using TShellFolderLookup = QString (*)(TShellFolder);
void SetShellFolderLookup(TShellFolderLookup yLookup);

// The root of installed programs for a program that lies in yProgramFolder: the one of
// /usr, /opt and /snap that holds it, else /usr.
QString ProgramFilesRootFor(const QString& yProgramFolder);

} // namespace quill::shell
