#include "platform/shell/shell_open.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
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
    "application/vnd.android.package-archive", "application/x-makeself", "application/x-mswinurl"};
// Suffixes of such files, for a MIME database that does not know them all.
constexpr const char* kExecutableSuffixes[] = {
    "exe", "msi", "msp", "bat", "cmd", "com", "scr", "pif", "cpl", "vbs", "vbe", "jse", "wsf", "wsh", "ps1", "hta",
    "lnk", "reg", "jar", "jnlp", "desktop", "kdelnk", "flatpak", "flatpakref", "flatpakrepo", "deb", "udeb", "rpm",
    "snap", "appimage", "apk", "run", "so", "sh", "bash", "zsh", "ksh", "csh", "fish", "command", "py", "pl", "rb",
    "lua", "tcl", "awk", "url"};
constexpr qint64 kHeadSize = 4096;
// Where a zip keeps its list of entries: the end, at most this far from it.
constexpr qint64 kZipTailSize = 65536 + 22;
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

// The first bytes of a regular file, or its last ones; nothing for anything else, which
// might not answer.
QByteArray FileBytes(const QString& yPath, qint64 yBytes, bool yTail = false) {
    if (!QFileInfo(yPath).isFile()) return {};
    QFile file(yPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
    if (yTail && !file.seek(std::max<qint64>(0, file.size() - yBytes))) return {};
    return file.read(yBytes);
}

bool IsProgramHeader(const QByteArray& yHead) {
    return yHead.startsWith(QByteArray("\x7f" "ELF", 4)) || yHead.startsWith("#!");
}

// A Java archive: a zip whose first entry lies under META-INF/ (as the jar tool writes it),
// or that lists the manifest a runnable jar needs.
bool IsJavaArchive(const QString& yPath, const QByteArray& yHead) {
    if (!yHead.startsWith("PK\x03\x04")) return false;
    static const QByteArray manifest("META-INF/MANIFEST.MF");
    if (yHead.mid(30, 9) == "META-INF/" || yHead.contains(manifest)) return true;
    return FileBytes(yPath, kZipTailSize, true).contains(manifest);
}

// Content that runs code whatever the file is called: a program's or a Windows program's
// header, a Java archive, or a type of such files that the database reads in it.
bool IsExecutableData(const QString& yPath, const QByteArray& yHead) {
    return IsProgramHeader(yHead) || yHead.startsWith("MZ") || IsJavaArchive(yPath, yHead) ||
           (!yHead.isEmpty() && IsExecutableType(QMimeDatabase().mimeTypeForData(yHead)));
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
    // A runnable file goes to the desktop as the file the question named.
    plan.fUrl = QUrl::fromLocalFile(plan.fKind == TOpenPlan::kRunnable && !plan.fRealPath.isEmpty() ? plan.fRealPath
                                                                                                    : path);
    return plan;
}

// The openers still running. A QProcess ends its program when it is destroyed, so one still
// running when the program ends is left alone (a word processor that xdg-open waits for
// stays open).
QSet<QProcess*>& RunningOpeners() {
    static auto* running = new QSet<QProcess*>;
    return *running;
}

// xdg-open on the search path, run without holding the window; its failure (it cannot
// start, crashes or exits non-zero) is told once. Without it, Qt's own choice of opener,
// which tells only whether it could start one.
void RunOpener(const QUrl& yUrl, const std::function<void()>& yFailed) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(yUrl)) yFailed();
        return;
    }
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({QString::fromLatin1(yUrl.toEncoded())});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    RunningOpeners().insert(process);
    const auto ended = [process, yFailed](bool yFailure) {
        if (!RunningOpeners().remove(process)) return;
        process->deleteLater();
        if (!yFailure) return;
        try {
            yFailed(); // from a Qt signal: nothing may pass
        } catch (...) {
        }
    };
    QObject::connect(process, &QProcess::finished, process, [ended](int yCode, QProcess::ExitStatus yStatus) {
        ended(yStatus != QProcess::NormalExit || yCode != 0);
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [ended](QProcess::ProcessError yError) {
        if (yError == QProcess::FailedToStart) ended(true);
    });
    process->start();
}

} // namespace

IShellOpener* SetShellOpener(IShellOpener* yOpener) {
    IShellOpener* old = gOpener;
    gOpener = yOpener;
    return old;
}

QString OpenFailedText(const QUrl& yUrl) {
    return QStringLiteral("The desktop could not open \"%1\": no program for it could be started, or the "
                          "program reported a failure.")
        .arg(yUrl.isLocalFile() ? yUrl.toLocalFile() : yUrl.toString());
}

void OpenUrl(const QUrl& yUrl, const TOpenFailed& yFailed) {
    const std::function<void()> failed = [yUrl, yFailed] {
        if (yFailed) yFailed(OpenFailedText(yUrl));
    };
    if (!yUrl.isValid()) return failed();
    if (gOpener) return gOpener->Open(yUrl, failed);
    RunOpener(yUrl, failed);
}

void OpenPath(const QString& yPath, const TOpenFailed& yFailed) {
    OpenUrl(yPath.isEmpty() ? QUrl() : QUrl::fromLocalFile(yPath), yFailed);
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
    return QFileInfo(yPath).isExecutable() && IsProgramHeader(FileBytes(yPath, 4));
}

bool IsExecutableContent(const QString& yPath) {
    const QFileInfo info(yPath);
    if (!info.exists() || info.isDir()) return false;
    bool known = false;
    const QString real = info.canonicalFilePath();
    if (IsExecutableName(info.fileName(), known)) return true;
    if (!real.isEmpty() && IsExecutableName(QFileInfo(real).fileName(), known)) return true;
    const QByteArray head = FileBytes(yPath, kHeadSize);
    if (IsExecutableData(yPath, head)) return true;
    // A file the database knows neither by name nor by content: the desktop may guess.
    return !known && QMimeDatabase().mimeTypeForData(head).isDefault();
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

void Open(const TOpenPlan& yPlan, const TOpenFailed& yFailed) {
    switch (yPlan.fKind) {
    case TOpenPlan::kUrl:
    case TOpenPlan::kDocument:
    case TOpenPlan::kRunnable:
    case TOpenPlan::kAddress: return OpenUrl(yPlan.fUrl, yFailed);
    case TOpenPlan::kProgram: {
        const QString program = yPlan.fRealPath.isEmpty() ? yPlan.fProgram : yPlan.fRealPath;
        if (!StartProgram(program, yPlan.fArguments, yPlan.fDirectory) && yFailed)
            yFailed(QStringLiteral("The program \"%1\" could not be started.").arg(program));
        return;
    }
    case TOpenPlan::kNothing: break;
    }
}

TRecordedOpens::TRecordedOpens() : FPrevious(SetShellOpener(this)) {}
TRecordedOpens::~TRecordedOpens() { SetShellOpener(FPrevious); }

void TRecordedOpens::Open(const QUrl& yUrl, const std::function<void()>& yFailed) {
    mUrls.push_back(yUrl);
    if (!mAnswer) yFailed();
}

bool TRecordedOpens::Start(const QString& yProgram, const QStringList& yArguments, const QString& yDirectory) {
    mStarts.push_back({yProgram, yArguments, yDirectory});
    return mAnswer;
}

} // namespace quill::shell
