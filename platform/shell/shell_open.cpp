#include "platform/shell/shell_open.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace quill::shell {

namespace {
IShellOpener* gOpener = nullptr;

bool IsSchemeCharacter(QChar c) {
    return (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('+') || c == QLatin1Char('-') ||
           c == QLatin1Char('.');
}

// Kinds whose files run code when opened; what the MIME database says inherits from them
// counts too (scripts of every language that inherit application/x-executable, say).
constexpr const char* kExecutableTypes[] = {
    "application/x-executable", "application/x-sharedlib", "application/x-pie-executable",
    "application/x-shellscript", "application/x-ms-dos-executable", "application/x-msdownload",
    "application/vnd.microsoft.portable-executable", "application/x-msi", "application/x-bat",
    "application/x-ms-shortcut", "text/vbscript", "text/x-ms-regedit", "application/x-java-archive",
    "application/x-java-jnlp-file", "application/x-desktop", "application/vnd.flatpak",
    "application/vnd.flatpak.ref", "application/vnd.flatpak.repo", "application/vnd.debian.binary-package",
    "application/x-rpm", "application/vnd.snap", "application/vnd.appimage", "application/x-iso9660-appimage",
    "application/vnd.android.package-archive", "application/x-makeself"};
// Suffixes of such files, for a MIME database that does not know them all.
constexpr const char* kExecutableSuffixes[] = {
    "exe", "msi", "msp", "bat", "cmd", "com", "scr", "pif", "cpl", "vbs", "vbe", "jse", "wsf", "wsh", "ps1", "hta",
    "lnk", "reg", "jar", "jnlp", "desktop", "kdelnk", "flatpak", "flatpakref", "flatpakrepo", "deb", "udeb", "rpm",
    "snap", "appimage", "apk", "run", "so", "sh", "bash", "zsh", "ksh", "csh", "fish", "command", "py", "pl", "rb",
    "lua", "tcl", "awk"};
constexpr qint64 kHeadSize = 4096;
constexpr const char* kScriptTypePrefix = "text/x-script.";

bool IsExecutableType(const QMimeType& yType) {
    if (!yType.isValid() || yType.isDefault()) return false;
    for (const char* name : kExecutableTypes)
        if (yType.inherits(QLatin1String(name))) return true;
    QStringList names = yType.allAncestors();
    names << yType.name();
    return std::any_of(names.begin(), names.end(),
                       [](const QString& yName) { return yName.startsWith(QLatin1String(kScriptTypePrefix)); });
}

// The name of a file that runs code: by its suffix ("libx.so.1" too) or by any type its
// name gives. wKnown: some type of the database matches the name.
bool IsExecutableName(const QString& yName, bool& wKnown) {
    static const QRegularExpression sharedLibrary(QStringLiteral("\\.so(\\.[0-9]+)*$"));
    const QString suffix = QFileInfo(yName).suffix();
    for (const char* known : kExecutableSuffixes)
        if (suffix.compare(QLatin1String(known), Qt::CaseInsensitive) == 0) return true;
    if (sharedLibrary.match(yName).hasMatch()) return true;
    const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(yName);
    wKnown = wKnown || !types.isEmpty();
    return std::any_of(types.begin(), types.end(), IsExecutableType);
}

// The first bytes of a regular file; nothing for anything else, which might not answer.
QByteArray FileHead(const QString& yPath, qint64 yBytes) {
    if (!QFileInfo(yPath).isFile()) return {};
    QFile file(yPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
    return file.read(yBytes);
}

bool IsProgramHeader(const QByteArray& yHead) {
    return yHead.startsWith(QByteArray("\x7f" "ELF", 4)) || yHead.startsWith("#!");
}

bool IsWebScheme(const QString& yScheme) {
    for (const char* scheme : {"http", "https", "mailto", "ftp"})
        if (yScheme.compare(QLatin1String(scheme), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The plan for a path; with ySearchPath a name without a folder that is not a file in
// yDirectory is looked up on PATH.
TOpenPlan PlanPath(const QString& yTarget, const QString& yParameters, const QString& yDirectory, bool ySearchPath) {
    TOpenPlan plan;
    if (yTarget.isEmpty()) return plan;
    const QDir base = yDirectory.isEmpty() ? QDir::current() : QDir(yDirectory);
    QString path = QDir::cleanPath(base.absoluteFilePath(yTarget));
    if (ySearchPath && !QFileInfo::exists(path) && !yTarget.contains(u'/')) {
        plan.fSearchedPath = true;
        path = QStandardPaths::findExecutable(yTarget);
    }
    if (path.isEmpty() || !QFileInfo::exists(path)) return plan;
    if (const QString real = QFileInfo(path).canonicalFilePath(); !real.isEmpty() && real != path) plan.fRealPath = real;
    if (IsProgramFile(path)) {
        plan.fKind = TOpenPlan::kProgram;
        plan.fProgram = path;
        plan.fArguments = QProcess::splitCommand(yParameters);
        plan.fDirectory = yDirectory.isEmpty() ? QFileInfo(path).absolutePath() : base.absolutePath();
        return plan;
    }
    plan.fKind = IsExecutableContent(path) ? TOpenPlan::kRunnable : TOpenPlan::kDocument;
    if (plan.fKind == TOpenPlan::kRunnable) plan.fProgram = path;
    plan.fUrl = QUrl::fromLocalFile(path);
    return plan;
}

} // namespace

IShellOpener* SetShellOpener(IShellOpener* yOpener) {
    IShellOpener* old = gOpener;
    gOpener = yOpener;
    return old;
}

bool OpenUrl(const QUrl& yUrl) {
    if (!yUrl.isValid()) return false;
    return gOpener ? gOpener->Open(yUrl) : QDesktopServices::openUrl(yUrl);
}

bool OpenPath(const QString& yPath) {
    if (yPath.isEmpty()) return false;
    return OpenUrl(QUrl::fromLocalFile(yPath));
}

bool StartProgram(const QString& yProgram, const QStringList& yArguments, const QString& yDirectory) {
    if (yProgram.isEmpty()) return false;
    return gOpener ? gOpener->Start(yProgram, yArguments, yDirectory)
                   : QProcess::startDetached(yProgram, yArguments, yDirectory);
}

bool IsUrl(const QString& yText) {
    if (yText.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) return true;
    const qsizetype colon = yText.indexOf(QLatin1Char(':'));
    if (colon < 2 || !(yText[0].unicode() < 128 && yText[0].isLetter())) return false;
    for (qsizetype i = 1; i < colon; ++i)
        if (!IsSchemeCharacter(yText[i])) return false;
    return true;
}

bool IsProgramFile(const QString& yPath) {
    return QFileInfo(yPath).isExecutable() && IsProgramHeader(FileHead(yPath, 4));
}

bool IsExecutableContent(const QString& yPath) {
    const QFileInfo info(yPath);
    if (!info.exists() || info.isDir()) return false;
    bool known = false;
    const QString real = info.canonicalFilePath();
    if (IsExecutableName(info.fileName(), known)) return true;
    if (!real.isEmpty() && IsExecutableName(QFileInfo(real).fileName(), known)) return true;
    // The content: a program's header whatever the name says; where the name says nothing,
    // also what the database reads in it, as the desktop would.
    const QByteArray head = FileHead(yPath, kHeadSize);
    if (IsProgramHeader(head)) return true;
    return !known && !head.isEmpty() && IsExecutableType(QMimeDatabase().mimeTypeForData(head));
}

TOpenPlan PlanOpen(const QString& yTarget, const QString& yParameters, const QString& yDirectory) {
    if (!IsUrl(yTarget)) return PlanPath(yTarget, yParameters, yDirectory, true);
    TOpenPlan plan;
    const QUrl url = yTarget.startsWith(QLatin1String("www."), Qt::CaseInsensitive)
                         ? QUrl(QStringLiteral("http://") + yTarget)
                         : QUrl(yTarget);
    if (!url.isValid()) return plan;
    // A file address names a path on this machine, which the rules of paths decide.
    if (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0) {
        if (!url.host().isEmpty() && url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
            return plan;
        return PlanPath(url.path(QUrl::FullyDecoded), yParameters, yDirectory, false);
    }
    plan.fKind = IsWebScheme(url.scheme()) ? TOpenPlan::kUrl : TOpenPlan::kAddress;
    plan.fUrl = url;
    return plan;
}

bool IsAsked(const TOpenPlan& yPlan) {
    return yPlan.fKind == TOpenPlan::kProgram || yPlan.fKind == TOpenPlan::kRunnable ||
           yPlan.fKind == TOpenPlan::kAddress;
}

bool Open(const TOpenPlan& yPlan) {
    switch (yPlan.fKind) {
    case TOpenPlan::kUrl:
    case TOpenPlan::kDocument:
    case TOpenPlan::kRunnable:
    case TOpenPlan::kAddress: return OpenUrl(yPlan.fUrl);
    case TOpenPlan::kProgram: return StartProgram(yPlan.fProgram, yPlan.fArguments, yPlan.fDirectory);
    case TOpenPlan::kNothing: break;
    }
    return false;
}

TRecordedOpens::TRecordedOpens() : FPrevious(SetShellOpener(this)) {}
TRecordedOpens::~TRecordedOpens() { SetShellOpener(FPrevious); }

bool TRecordedOpens::Open(const QUrl& yUrl) {
    mUrls.push_back(yUrl);
    return mAnswer;
}

bool TRecordedOpens::Start(const QString& yProgram, const QStringList& yArguments, const QString& yDirectory) {
    mStarts.push_back({yProgram, yArguments, yDirectory});
    return mAnswer;
}

} // namespace quill::shell
