#include "platform/shell/shell_open.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace quill::shell {

namespace {
IShellOpener* gOpener = nullptr;

bool IsSchemeCharacter(QChar c) {
    return (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('+') || c == QLatin1Char('-') ||
           c == QLatin1Char('.');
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
    const QFileInfo info(yPath);
    if (!info.isFile() || !info.isExecutable()) return false;
    QFile file(yPath);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(4);
    return head == QByteArray("\x7f" "ELF", 4) || head.startsWith("#!");
}

TOpenOutcome OpenTarget(const QString& yTarget, const QString& yParameters, const QString& yDirectory) {
    if (yTarget.isEmpty()) return TOpenOutcome::NothingToOpen;
    if (IsUrl(yTarget)) {
        const QUrl url = yTarget.startsWith(QLatin1String("www."), Qt::CaseInsensitive)
                             ? QUrl(QStringLiteral("http://") + yTarget)
                             : QUrl(yTarget);
        if (!url.isValid()) return TOpenOutcome::NothingToOpen;
        return OpenUrl(url) ? TOpenOutcome::Opened : TOpenOutcome::NotStarted;
    }
    const QDir base = yDirectory.isEmpty() ? QDir::current() : QDir(yDirectory);
    const QString path = QDir::cleanPath(base.absoluteFilePath(yTarget));
    const QFileInfo info(path);
    if (!info.exists()) return TOpenOutcome::NothingToOpen;
    bool done;
    if (IsProgramFile(path))
        done = StartProgram(path, QProcess::splitCommand(yParameters),
                            yDirectory.isEmpty() ? info.absolutePath() : base.absolutePath());
    else
        done = OpenPath(path);
    return done ? TOpenOutcome::Opened : TOpenOutcome::NotStarted;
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
