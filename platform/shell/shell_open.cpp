#include "platform/shell/shell_open.h"

#include <QDesktopServices>

namespace quill::shell {

namespace {
IShellOpener* gOpener = nullptr;
}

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

TRecordedOpens::TRecordedOpens() : FPrevious(SetShellOpener(this)) {}
TRecordedOpens::~TRecordedOpens() { SetShellOpener(FPrevious); }

bool TRecordedOpens::Open(const QUrl& yUrl) {
    mUrls.push_back(yUrl);
    return mAnswer;
}

} // namespace quill::shell
