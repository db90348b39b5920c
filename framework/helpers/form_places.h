#pragma once
// The remembered place of a window between runs, shell-folder lookups and free numbered
// file names. The window is reached through TFormPlace, so any object with a place will do.

#include "platform/core/object.h"
#include "platform/shell/special_folders.h"

#include <QList>
#include <QRect>
#include <QSet>
#include <QString>

namespace quill {

enum TWindowState { wsNormal, wsMinimized, wsMaximized };

// What a place keeper needs of a window.
class TFormPlace {
public:
    virtual ~TFormPlace() = default;
    // The normal (not maximised) bounds of the window's frame, title bar included.
    virtual QRect BoundsRect() const = 0;
    virtual void SetBounds(int yLeft, int yTop, int yWidth, int yHeight) = 0;
    virtual TWindowState WindowState() const = 0;
    virtual void set_WindowState(TWindowState yState) = 0;
    virtual bool Visible() const = 0;
    // The available areas of the monitors (without task bars); by default those of the
    // application's screens.
    virtual QList<QRect> MonitorRects() const;
};

class TKQInitializeForm : public TObject {
    QUILL_OBJECT(TKQInitializeForm, TObject)
public:
    TKQInitializeForm(TFormPlace* yForm, const QString& yFormName);

    TFormPlace* pForm() const { return FpForm; }
    void set_pForm(TFormPlace* y) { FpForm = y; }
    const QString& pFormName() const { return FpFormName; }
    void set_pFormName(const QString& y) { FpFormName = y; }
    int pLeft() const { return FpLeft; }
    void set_pLeft(int y) { FpLeft = y; }
    int pTop() const { return FpTop; }
    void set_pTop(int y) { FpTop = y; }
    int pWidth() const { return FpWidth; }
    void set_pWidth(int y) { FpWidth = y; }
    int pHeight() const { return FpHeight; }
    void set_pHeight(int y) { FpHeight = y; }
    bool pIsMaximized() const { return FpIsMaximized; }
    void set_pIsMaximized(bool y) { FpIsMaximized = y; }
    bool pIsVisible() const { return FpIsVisible; }
    void set_pIsVisible(bool y) { FpIsVisible = y; }
    bool pHasBeenAppliedToAVisibleForm() const { return FpHasBeenAppliedToAVisibleForm; }
    void set_pHasBeenAppliedToAVisibleForm(bool y) { FpHasBeenAppliedToAVisibleForm = y; }
    TWindowState pWindowState() const { return FpWindowState; }
    // Follows the window: keeps the normal bounds when it leaves the normal state.
    void set_pWindowState(TWindowState yState);

    void mInitializeValues(int yLeft, int yTop, int yWidth, int yHeight, bool yIsMaximized);
    // The rectangle's position and size.
    void mInitializeValues(const QRect& yRect, bool yIsMaximized);
    void mApplyValuesToForm();
    void mFormCanResizeWasCalled();
    void mRecordChanges();
    // A pair of names yPrefix + N + suffix that exist neither as files nor among the names
    // handed out before; both empty when none of the yTryCount numbers is free.
    void mFindOpenName(QString& wPrimaryFileName, QString& wSecondaryFileName, const QString& yPrefix,
                       const QString& yPrimarySuffix, const QString& ySecondarySuffix,
                       int yStartingNumber, int yTryCount);

    // Special folders, without a trailing delimiter.
    static QString mGetShellPath(shell::TShellFolder yPathCode);
    static QString mLocalAppDataPath();
    static QString mGetMyDocumentsPath();
    static QString mGetPublicDocumentsPath();
    static QString mGetDesktopPath();

private:
    void mMakeFullyVisible(bool yOnlyWhenOffEveryMonitor);
    void mAddUsedName(const QString& yName);

    TFormPlace* FpForm;
    QString FpFormName;
    int FpLeft = -1;
    int FpTop = -1;
    int FpWidth = -1;
    int FpHeight = -1;
    bool FpIsMaximized = false;
    TWindowState FpWindowState = wsNormal;
    bool FpWithinApply = false;
    bool FpHasBeenAppliedToAVisibleForm = false;
    bool FpIsVisible = false;
    QSet<QString> FpListOfUsedFileNames;
};

} // namespace quill
