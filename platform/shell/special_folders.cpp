/*
 * Turns a folder kind into a path: a replacement lookup answers when one is set, else Qt's
 * standard paths do, and trailing slashes are cut from either answer. The program folder kind
 * depends on where the running executable lies. Paths are only computed here, never created.
 */
#include "platform/shell/special_folders.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QStringList>

namespace quill::shell {

namespace {

TShellFolderLookup gLookup = nullptr;

// Stops at one character, so the root "/" survives while "/home/a//" becomes "/home/a".
QString WithoutTrailingDelimiter(QString yPath) {
    while (yPath.size() > 1 && yPath.endsWith(QLatin1Char('/'))) yPath.chop(1);
    return yPath;
}

QString SystemConfigFolder() {
    const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QStringList all = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    // The list can include the user's own folder, so the first different entry is taken as the
    // system's.
    for (const QString& folder : all)
        if (folder != user) return folder;
    return QStringLiteral("/etc/xdg");
}

QString StandardLookup(TShellFolder yFolder) {
    switch (yFolder) {
    case TShellFolder::UserDocuments:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case TShellFolder::PublicDocuments:
        return QStandardPaths::writableLocation(QStandardPaths::PublicShareLocation);
    case TShellFolder::LocalAppData:
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    case TShellFolder::CommonAppData:
        return SystemConfigFolder();
    case TShellFolder::ProgramFiles:
        return ProgramFilesRootFor(QCoreApplication::applicationDirPath());
    case TShellFolder::Desktop:
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    }
    return QString();
}

} // namespace

QString ProgramFilesRootFor(const QString& yProgramFolder) {
    for (const char* root : {"/usr", "/opt", "/snap"}) {
        const QString r = QString::fromLatin1(root);
        // The added slash makes the match end at a folder name: "/opt/app/bin" gives "/opt", but
        // "/optional/bin" falls through to "/usr".
        if (yProgramFolder == r || yProgramFolder.startsWith(r + QLatin1Char('/'))) return r;
    }
    return QStringLiteral("/usr");
}

QString ShellFolderPath(TShellFolder yFolder) {
    return WithoutTrailingDelimiter(gLookup ? gLookup(yFolder) : StandardLookup(yFolder));
}

void SetShellFolderLookup(TShellFolderLookup yLookup) { gLookup = yLookup; }

} // namespace quill::shell
