/*
 * Keeps a window's normal bounds and maximised flag, puts them back on the window, and hands out
 * free file names and shell folders. Values enter through mInitializeValues, and
 * mApplyValuesToForm pushes them to the form. Only after that does mRecordChanges copy bounds
 * back, and only while the tracked state is normal. FpWithinApply separates the two directions, so
 * changes made while applying are not recorded as the user's. Both applying and state changes end
 * by pulling the window onto a monitor.
 */
#include "framework/helpers/form_places.h"

#include "framework/objects/framework_texts.h"
#include "platform/core/exceptions.h"
#include "platform/core/format.h"
#include "platform/core/frame_room.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace quill {

namespace {

// Widening the first factor makes the product 64-bit, and an empty intersection counts as 0
// instead of a product of negative sides.
qint64 Area(const QRect& yRect) { return yRect.isEmpty() ? 0 : qint64(yRect.width()) * yRect.height(); }

// The squared gap between two rectangles (0 when they touch or overlap).
qint64 Gap(const QRect& yA, const QRect& yB) {
    // The far edge is left plus width, because QRect::right() lies one less. With A spanning 0 to
    // 100 and B starting at 130 in the same rows, dx is 30 and the result 900. The square is
    // enough, since gaps are only compared with each other.
    const qint64 dx = std::max({qint64(yB.left()) - (yA.left() + yA.width()),
                                qint64(yA.left()) - (yB.left() + yB.width()), qint64(0)});
    const qint64 dy = std::max({qint64(yB.top()) - (yA.top() + yA.height()),
                                qint64(yA.top()) - (yB.top() + yB.height()), qint64(0)});
    return dx * dx + dy * dy;
}

QString RequiredFolder(shell::TShellFolder yFolder, const char* yError) {
    const QString path = shell::ShellFolderPath(yFolder);
    if (path.isEmpty()) throw Exception(QString::fromLatin1(yError));
    return path;
}

} // namespace

QList<QRect> TFormPlace::MonitorRects() const {
    QList<QRect> result;
    for (const QScreen* screen : QGuiApplication::screens()) result.append(screen->availableGeometry());
    return result;
}

TKQInitializeForm::TKQInitializeForm(TFormPlace* yForm, const QString& yFormName)
    : FpForm(yForm), FpFormName(yFormName) {}

void TKQInitializeForm::set_pWindowState(TWindowState yState) {
    if (yState == FpWindowState) return;
    // The normal bounds must be saved before FpWindowState changes, because mRecordChanges does
    // nothing in any other state.
    if (FpWindowState == wsNormal) mRecordChanges();
    FpWindowState = yState;
    FpIsMaximized = yState == wsMaximized;
    mMakeFullyVisible(true);
}

void TKQInitializeForm::mInitializeValues(int yLeft, int yTop, int yWidth, int yHeight, bool yIsMaximized) {
    FpLeft = yLeft;
    FpTop = yTop;
    FpWidth = yWidth;
    FpHeight = yHeight;
    FpIsMaximized = yIsMaximized;
}

void TKQInitializeForm::mInitializeValues(const QRect& yRect, bool yIsMaximized) {
    mInitializeValues(yRect.left(), yRect.top(), yRect.width(), yRect.height(), yIsMaximized);
}

void TKQInitializeForm::mApplyValuesToForm() {
    if (!FpForm) return;
    // Raised for the whole call and lowered by the destructor, so an exception from the form
    // cannot leave recording switched off.
    struct TWithinApply {
        bool& f;
        explicit TWithinApply(bool& y) : f(y) { f = true; }
        ~TWithinApply() { f = false; }
    } within(FpWithinApply);
    // Resetting the tracked state first matters for the maximised case below: set_pWindowState
    // returns at once when the state is already the requested one.
    FpWindowState = wsNormal;
    FpForm->set_WindowState(wsNormal);
    // The four fields start at -1, so a form without stored values skips this step.
    if (FpLeft >= 0 && FpTop >= 0 && FpWidth >= 0 && FpHeight >= 0)
        FpForm->SetBounds(FpLeft, FpTop, FpWidth, FpHeight);
    if (FpIsMaximized) {
        set_pWindowState(wsMaximized);
        FpForm->set_WindowState(wsMaximized);
    }
    FpHasBeenAppliedToAVisibleForm = true;
    mMakeFullyVisible(false);
}

void TKQInitializeForm::mFormCanResizeWasCalled() {
    // Resize notices that arrive during mApplyValuesToForm are ignored, as they stem from the
    // stored values being applied.
    if (FpForm && !FpWithinApply) set_pWindowState(FpForm->WindowState());
}

void TKQInitializeForm::mRecordChanges() {
    if (!FpForm || FpWithinApply || !FpHasBeenAppliedToAVisibleForm || FpWindowState != wsNormal) return;
    const QRect bounds = FpForm->BoundsRect();
    FpIsVisible = FpForm->Visible();
    FpLeft = bounds.left();
    FpTop = bounds.top();
    FpWidth = bounds.width();
    FpHeight = bounds.height();
}

void TKQInitializeForm::mMakeFullyVisible(bool yOnlyWhenOffEveryMonitor) {
    if (!FpForm) return;
    const QList<QRect> monitors = FpForm->MonitorRects();
    if (monitors.isEmpty()) return;
    const QRect bounds = FpForm->BoundsRect();
    // The monitor the window lies on most, else the nearest one.
    qsizetype best = 0;
    qint64 bestArea = 0;
    // The strict comparison lets the earlier monitor win a tie, and bestArea stays 0 when the
    // window overlaps none of them.
    for (qsizetype i = 0; i < monitors.size(); ++i) {
        const qint64 area = Area(bounds.intersected(monitors[i]));
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    // After a state change a partly visible window stays where it is; after applying stored values
    // it is fitted in full.
    if (bestArea > 0 && yOnlyWhenOffEveryMonitor) return;
    // Without any overlap best is still 0, so the search for the nearest monitor starts at 1 and
    // compares against monitor 0.
    if (bestArea == 0)
        for (qsizetype i = 1; i < monitors.size(); ++i)
            if (Gap(bounds, monitors[i]) < Gap(bounds, monitors[best])) best = i;
    // Inside the monitor's available area, title bar and all, a larger window made smaller.
    const QRect fitted = FrameInside(bounds, monitors[best]);
    if (fitted != bounds) FpForm->SetBounds(fitted.left(), fitted.top(), fitted.width(), fitted.height());
}

void TKQInitializeForm::mAddUsedName(const QString& yName) {
    if (FpListOfUsedFileNames.contains(yName)) throw Exception(QString::fromLatin1(texts::kDuplicateName));
    FpListOfUsedFileNames.insert(yName);
}

void TKQInitializeForm::mFindOpenName(QString& wPrimaryFileName, QString& wSecondaryFileName,
                                      const QString& yPrefix, const QString& yPrimarySuffix,
                                      const QString& ySecondarySuffix, int yStartingNumber, int yTryCount) {
    wPrimaryFileName.clear();
    wSecondaryFileName.clear();
    const auto isFree = [this](const QString& yName) {
        return !FpListOfUsedFileNames.contains(yName) && !QFileInfo::exists(yName);
    };
    // Zero is a valid start, while a negative one becomes 1. The 64-bit counter can pass the int
    // maximum without overflowing.
    qint64 number = yStartingNumber < 0 ? 1 : yStartingNumber;
    const int tries = yTryCount <= 0 ? 1000 : yTryCount;
    for (int i = 0; i < tries; ++i, ++number) {
        const QString primary = Format(QStringLiteral("%s%d%s"), {yPrefix, number, yPrimarySuffix});
        const QString secondary = Format(QStringLiteral("%s%d%s"), {yPrefix, number, ySecondarySuffix});
        // Both names must be free under the same number. If "log5.txt" is free but "log5.bak"
        // exists, 5 is skipped and the pair becomes "log6.txt" and "log6.bak".
        if (!isFree(primary) || !isFree(secondary)) continue;
        // No file is created here; the names are reserved only in this object's set, so the next
        // call skips them. The two suffixes must differ, because mAddUsedName throws on a name
        // already in the set.
        mAddUsedName(primary);
        mAddUsedName(secondary);
        wPrimaryFileName = primary;
        wSecondaryFileName = secondary;
        return;
    }
}

QString TKQInitializeForm::mGetShellPath(shell::TShellFolder yPathCode) { return shell::ShellFolderPath(yPathCode); }

QString TKQInitializeForm::mLocalAppDataPath() { return mGetShellPath(shell::TShellFolder::LocalAppData); }

QString TKQInitializeForm::mGetMyDocumentsPath() {
    // Unlike mGetShellPath and mLocalAppDataPath, which may return an empty string, this and the
    // two functions below throw when the folder is not found.
    return RequiredFolder(shell::TShellFolder::UserDocuments, texts::kNoMyDocumentsFolder);
}

QString TKQInitializeForm::mGetPublicDocumentsPath() {
    return RequiredFolder(shell::TShellFolder::PublicDocuments, texts::kNoPublicDocumentsFolder);
}

QString TKQInitializeForm::mGetDesktopPath() {
    return RequiredFolder(shell::TShellFolder::Desktop, texts::kNoDesktopFolder);
}

} // namespace quill
