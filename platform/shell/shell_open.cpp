#include "platform/shell/shell_open.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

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

bool IsDocumentName(const QString& yPath) {
    static const QLatin1String kOwnKinds[] = {
        QLatin1String(".tqOutline"), QLatin1String(".tqOutlineEx"), QLatin1String(".tqReport"),
        QLatin1String(".tqReportEx"), QLatin1String(".tqSearch"), QLatin1String(".tqInit")};
    const QString name = QFileInfo(yPath).fileName();
    for (const QLatin1String& kind : kOwnKinds)
        if (name.endsWith(kind, Qt::CaseInsensitive)) return true;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    return !type.isDefault() && !type.inherits(QStringLiteral("application/x-executable")) &&
           type.name() != QLatin1String("application/x-executable");
}

TOpenPlan PlanOpen(const QString& yTarget, const QString& yParameters, const QString& yDirectory) {
    TOpenPlan plan;
    if (yTarget.isEmpty()) return plan;
    if (IsUrl(yTarget)) {
        plan.fUrl = yTarget.startsWith(QLatin1String("www."), Qt::CaseInsensitive)
                        ? QUrl(QStringLiteral("http://") + yTarget)
                        : QUrl(yTarget);
        if (plan.fUrl.isValid()) plan.fKind = TOpenPlan::kUrl;
        return plan;
    }
    const QDir base = yDirectory.isEmpty() ? QDir::current() : QDir(yDirectory);
    QString path = QDir::cleanPath(base.absoluteFilePath(yTarget));
    if (!QFileInfo::exists(path) && !yTarget.contains(u'/')) {
        plan.fSearchedPath = true;
        path = QStandardPaths::findExecutable(yTarget);
    }
    if (path.isEmpty() || !QFileInfo::exists(path)) return plan;
    if (IsProgramFile(path) && !IsDocumentName(path)) {
        plan.fKind = TOpenPlan::kProgram;
        plan.fProgram = path;
        plan.fArguments = QProcess::splitCommand(yParameters);
        plan.fDirectory = yDirectory.isEmpty() ? QFileInfo(path).absolutePath() : base.absolutePath();
    } else {
        plan.fKind = TOpenPlan::kDocument;
        plan.fUrl = QUrl::fromLocalFile(path);
    }
    return plan;
}

bool Open(const TOpenPlan& yPlan) {
    switch (yPlan.fKind) {
    case TOpenPlan::kUrl:
    case TOpenPlan::kDocument: return OpenUrl(yPlan.fUrl);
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
