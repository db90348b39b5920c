#pragma once
// The image window: the picture of a node, centred and stretched proportionally in the
// client area (a smooth scaled copy kept for the current size), the window fitted to the
// picture between the image size limits, and the popup menu that steps the main window's
// tree and stores the window's size as limits. Created once at start-up and hidden; shown
// and hidden by pImageFileName. Reached through qImageForm.
//
// It never ends the program: closing the main window does (the image window does not
// count for quitting). Kept on top, it is a tool window of the main window: above that
// window only, under the program's dialogs and message boxes; the toggle leaves its frame
// where it was. Each picture's window stands at the place the user last gave it, else where
// PlaceImageWindow puts it (clear of the main window, or of its parts in reach), not where a
// larger picture was pushed to. Escape closes it as its close button does.

#include "images/image_size_limits.h"
#include "images/image_window_place.h"
#include "platform/vcl/main_form.h"
#include "platform/vcl/menus.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <optional>

namespace quill {

class TKQInitializeForm;
class TPictureControl;

// Callback (yIsMaxSize, yWidth, yHeight) that stores new limits in the outline.
using TProcedureType_UpdateImageSizeBounds = TDelegate<void(bool yIsMaxSize, int yWidth, int yHeight)>;

// What the image window asks of the main window; the main window installs itself.
class TImageWindowHooks {
public:
    virtual ~TImageWindowHooks() = default;
    // Up (38) or Down (40) for the main window's tree.
    virtual void mImageWindowStep(int yKey) {}
    // Opens a help page by its title.
    virtual void mImageWindowHelp(const QString& yPageTitle) {}
    // What the image window keeps clear of at a place of its own choosing.
    virtual TImageWindowClearOf mImageWindowClearOf() const { return {}; }
};

class TqImageForm : public vcl::TMainForm {
    QUILL_OBJECT(TqImageForm, vcl::TMainForm)
public:
    TqImageForm();
    ~TqImageForm() override;

    // ---- fields
    const QString& pImageFileName() const { return FpImageFileName; }
    // An existing file is stored, loaded, fitted and shown; anything else hides the window
    // and forgets the file. The same file again changes nothing.
    void set_pImageFileName(const QString& y);
    const QString& pLastLoadedImage() const { return FpLastLoadedImage; }
    int pMaxImageWidth() const { return FpMaxImageWidth; }
    void set_pMaxImageWidth(int y) { FpMaxImageWidth = y; }
    int pMaxImageHeight() const { return FpMaxImageHeight; }
    void set_pMaxImageHeight(int y) { FpMaxImageHeight = y; }
    int pMinImageWidth() const { return FpMinImageWidth; }
    void set_pMinImageWidth(int y) { FpMinImageWidth = y; }
    int pMinImageHeight() const { return FpMinImageHeight; }
    void set_pMinImageHeight(int y) { FpMinImageHeight = y; }
    TImageSizeLimits mLimits() const { return {FpMaxImageWidth, FpMaxImageHeight, FpMinImageWidth, FpMinImageHeight}; }
    void mSetLimits(const TImageSizeLimits& yLimits);
    TProcedureType_UpdateImageSizeBounds pUpdateFunction() const { return FpUpdateFunction; }
    void set_pUpdateFunction(TProcedureType_UpdateImageSizeBounds y) { FpUpdateFunction = y; }
    vcl::TMainForm* pMainForm() const { return FpMainForm; }
    // The window kept on top stays above this one.
    void set_pMainForm(vcl::TMainForm* y);
    TImageWindowHooks* pHooks() const { return FpHooks; }
    void set_pHooks(TImageWindowHooks* y) { FpHooks = y; }
    // The place keeper of the main window's persistence object; nil while there is none.
    TKQInitializeForm* pPlaceKeeper() const { return FpPlaceKeeper; }
    void set_pPlaceKeeper(TKQInitializeForm* y) { FpPlaceKeeper = y; }
    // The picture shown (null while none was loaded).
    const QImage& mPicture() const;

    // Loads the file when it is not the one last loaded and fits the window to it; a
    // picture that cannot be read shows the error box and hides the window.
    void mLoadAndFitTheImage(const QString& yFileName);
    // The window's client size for the picture under the current limits, within the room
    // its screen leaves clear.
    QSize mFittedClientSize(QSize yPicture) const;
    // A place the place keeper stores: where the user put the window, unless it is the one
    // the window was hidden at.
    void mApplyStoredPlace(QPoint yTopLeft);
    // The client area of the screen's available area, less the window's frame (the main
    // window's before this one was framed).
    QSize mClientRoom() const;
    // The available area of the screen the window shows on (the main window's before it
    // first shows).
    QRect mAvailableArea() const;
    static QSize mFitToSizeLimits(int yWidth, int yHeight, int yLimitWidth, int yLimitHeight, bool yMaximumMode) {
        return quill::mFitToSizeLimits(yWidth, yHeight, yLimitWidth, yLimitHeight, yMaximumMode);
    }
    // Gives the focus to the window (raised and activated).
    void mTakeTheFocus();
    bool pKeepOnTop() const;
    // Ticks the command and keeps the window above the main window, or not.
    void set_pKeepOnTop(bool y);

    // ---- controls
    TPictureControl* qImage = nullptr;
    vcl::TPopupMenu* qImageFormMain_PopupMenu = nullptr;
    // The popup's commands by name (texts::image::k...Action).
    vcl::TMenuItem* mCommand(const char* yName) const;

    // ---- events
    void FormShow(TObject* Sender);
    void FormHide(TObject* Sender);
    void FormCanResize(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void qImageFormMain_PopupMenuPopup(TObject* Sender);
    void qImageSizeBounds_Help_ActionExecute(TObject* Sender);
    void qGiveTheMainFormFocus_ActionExecute(TObject* Sender);
    void qKeepImageWindowOnTop_ActionExecute(TObject* Sender);
    void qMoveToPreviousNode_ActionExecute(TObject* Sender);
    void qMoveToNextNode_ActionExecute(TObject* Sender);
    void qSaveAsMaximumSize_ActionExecute(TObject* Sender);
    void qSaveAsMinimumSize_ActionExecute(TObject* Sender);
    void qCurrentImageSizeLimitsActionExecute(TObject* Sender);

protected:
    bool mHandleEvent(QObject* yWatched, QEvent* yEvent) override;
    // The picture fitted again to the room the real frame leaves.
    void mFrameMarginsChanged() override;

private:
    void mBuildPopupMenu();
    // Hides the window and forgets the file and the picture loaded.
    void mClearTheImage();
    void mCallUpdate(bool yIsMaxSize, int yWidth, int yHeight);
    // The frame's margins; the main window's while this one was never framed.
    QMargins mFrameEstimate() const;
    // Sizes the window to the picture and places it (PlaceImageWindow) at the place the
    // user gave it; with yNoteTheUsersPlace, where it stands now, when the user moved it.
    void mPlace(bool yNoteTheUsersPlace);
    // The window's place is the user's when it is not where the window was placed.
    void mNoteTheUsersPlace(QPoint yTopLeft);
    TImageWindowPlace mPlaceFor(QSize yPicture) const;
    // Kept on top with a main window: a tool window kept above it; else a window of its own.
    void mApplyTheOwner();

    QString FpImageFileName;
    QString FpLastLoadedImage;
    int FpMaxImageWidth = 0;
    int FpMaxImageHeight = 0;
    int FpMinImageWidth = 0;
    int FpMinImageHeight = 0;
    TProcedureType_UpdateImageSizeBounds FpUpdateFunction;
    vcl::TMainForm* FpMainForm = nullptr;
    TImageWindowHooks* FpHooks = nullptr;
    TKQInitializeForm* FpPlaceKeeper = nullptr;
    bool FClearing = false;
    std::optional<QPoint> FUsersPlace;  // where the user put the window; none: the corner
    std::optional<QPoint> FPlacedAt;    // where the window was placed last
    std::optional<QPoint> FHandedOver;  // the place handed to the place keeper at hiding
};

// The image window; nil while none exists.
extern TqImageForm* qImageForm;

} // namespace quill
