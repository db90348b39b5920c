#include "images/ui/image_form.h"

#include "framework/helpers/form_places.h"
#include "images/image_texts.h"
#include "images/ui/image_size_edit_form.h"
#include "images/ui/picture_control.h"
#include "platform/core/exceptions.h"
#include "platform/picture/picture_reader.h"
#include "platform/core/format.h"

#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

namespace quill {

TqImageForm* qImageForm = nullptr;

namespace {

namespace t = texts::image;


} // namespace

TqImageForm::TqImageForm() {
    set_Name(QStringLiteral("qImageForm"));
    Window()->setAttribute(Qt::WA_QuitOnClose, false);
    Window()->setAttribute(Qt::WA_ShowWithoutActivating); // the main window keeps the focus
    qImage = vcl::Create<TPictureControl>(this);
    qImage->set_Name(QStringLiteral("qImage"));
    qImage->set_Parent(this);
    qImage->set_Align(vcl::alClient);
    mBuildPopupMenu();
    qImage->set_PopupMenu(qImageFormMain_PopupMenu);
    set_PopupMenu(qImageFormMain_PopupMenu); // its keys also while the window itself has the focus
    set_OnShow(Method<&TqImageForm::FormShow>(this));
    set_OnCanResize(Method<&TqImageForm::FormCanResize>(this));
    set_OnCloseQuery(Method<&TqImageForm::FormCloseQuery>(this));
    set_CloseOnEscape(true);
    set_pKeepOnTop(true);
    set_ClientSize(320, 240);
    qImageForm = this;
}

TqImageForm::~TqImageForm() {
    if (qImageForm == this) qImageForm = nullptr;
    FpPlaceKeeper = nullptr;
    FpHooks = nullptr;
    FpMainForm = nullptr;
    Window()->hide();
}

void TqImageForm::mBuildPopupMenu() {
    qImageFormMain_PopupMenu = vcl::Create<vcl::TPopupMenu>(this);
    qImageFormMain_PopupMenu->set_Name(QStringLiteral("qImageFormMain_PopupMenu"));
    qImageFormMain_PopupMenu->set_OnPopup(Method<&TqImageForm::qImageFormMain_PopupMenuPopup>(this));
    struct TEntry {
        const char* Name;
        const char* Caption;
        vcl::TShortCut ShortCut;
        vcl::TNotifyEvent OnClick;
    };
    const TEntry entries[] = {
        {t::kHelpAction, t::kHelpCaption, {}, Method<&TqImageForm::qImageSizeBounds_Help_ActionExecute>(this)},
        {"", "-", {}, {}},
        {t::kMainFormFocusAction, t::kMainFormFocusCaption, vcl::ShortCut(Qt::Key_I, Qt::AltModifier),
         Method<&TqImageForm::qGiveTheMainFormFocus_ActionExecute>(this)},
        {t::kOnTopAction, t::kOnTopCaption, {}, Method<&TqImageForm::qKeepImageWindowOnTop_ActionExecute>(this)},
        {"", "-", {}, {}},
        {t::kPreviousAction, t::kPreviousCaption, vcl::ShortCut(Qt::Key_Up),
         Method<&TqImageForm::qMoveToPreviousNode_ActionExecute>(this)},
        {t::kNextAction, t::kNextCaption, vcl::ShortCut(Qt::Key_Down), Method<&TqImageForm::qMoveToNextNode_ActionExecute>(this)},
        {"", "-", {}, {}},
        {t::kSaveMaximumAction, t::kSaveMaximumCaption, {}, Method<&TqImageForm::qSaveAsMaximumSize_ActionExecute>(this)},
        {t::kSaveMinimumAction, t::kSaveMinimumCaption, {}, Method<&TqImageForm::qSaveAsMinimumSize_ActionExecute>(this)},
        {"", "-", {}, {}},
        {t::kLimitsAction, "", {}, Method<&TqImageForm::qCurrentImageSizeLimitsActionExecute>(this)},
    };
    for (const TEntry& entry : entries) {
        auto item = std::make_unique<vcl::TMenuItem>();
        item->set_Name(Text(entry.Name));
        item->set_Caption(Text(entry.Caption));
        if (!entry.ShortCut.isEmpty()) item->set_ShortCut(entry.ShortCut);
        item->set_OnClick(entry.OnClick);
        qImageFormMain_PopupMenu->Items()->Add(std::move(item));
    }
    qImageFormMain_PopupMenuPopup(nullptr);
}

vcl::TMenuItem* TqImageForm::mCommand(const char* yName) const {
    const vcl::TMenuItem* items = qImageFormMain_PopupMenu->Items();
    for (int i = 0; i < items->Count(); ++i)
        if (items->Items(i)->Name() == QLatin1String(yName)) return items->Items(i);
    return nullptr;
}

const QImage& TqImageForm::mPicture() const { return qImage->Picture(); }

void TqImageForm::mSetLimits(const TImageSizeLimits& yLimits) {
    FpMaxImageWidth = yLimits.MaxWidth;
    FpMaxImageHeight = yLimits.MaxHeight;
    FpMinImageWidth = yLimits.MinWidth;
    FpMinImageHeight = yLimits.MinHeight;
}

void TqImageForm::set_pImageFileName(const QString& y) {
    if (y == FpImageFileName) return;
    // A folder is no picture; anything else that stands there (a pipe, a device) is read and
    // refused with the reader's reason.
    if (y.isEmpty() || !QFileInfo::exists(y) || QFileInfo(y).isDir()) return mClearTheImage();
    FpImageFileName = y;
    mLoadAndFitTheImage(y);
    if (FpLastLoadedImage != y) return; // a picture that could not be read shows nothing new
    mApplyTheOwner();
    Show();
}

void TqImageForm::set_pMainForm(vcl::TMainForm* y) {
    if (y == FpMainForm) return;
    FpMainForm = y;
    mApplyTheOwner();
}

void TqImageForm::mApplyTheOwner() { mKeepAbove(pKeepOnTop() && FpMainForm ? FpMainForm->Window() : nullptr); }

void TqImageForm::mClearTheImage() {
    if (FClearing) return;
    FClearing = true;
    Window()->hide();
    FClearing = false;
    FpImageFileName.clear();
    FpLastLoadedImage.clear();
    qImage->set_Picture(QImage());
}

void TqImageForm::mLoadAndFitTheImage(const QString& yFileName) {
    if (yFileName.isEmpty() || yFileName == FpLastLoadedImage) return;
    picture::TPictureResult read = picture::ReadPictureFile(yFileName);
    if (!read.Error.isEmpty()) {
        vcl::Application().HandleException(Exception(Text(t::kUnreadablePicture), {yFileName, read.Error}));
        // The caption already names the new node: its old picture would lie under it.
        mClearTheImage();
        return;
    }
    FpLastLoadedImage = yFileName;
    qImage->set_Picture(std::move(read.Image));
    mPlace(true);
}

QSize TqImageForm::mFittedClientSize(QSize yPicture) const { return mPlaceFor(yPicture).Client; }

TImageWindowPlace TqImageForm::mPlaceFor(QSize yPicture) const {
    return PlaceImageWindow(yPicture, mLimits(), mFrameEstimate(), mAvailableArea(),
                            FpHooks ? FpHooks->mImageWindowClearOf() : TImageWindowClearOf(), FUsersPlace);
}

QSize TqImageForm::mClientRoom() const {
    return mAvailableArea().size().shrunkBy(mFrameEstimate()).expandedTo({1, 1});
}

QRect TqImageForm::mAvailableArea() const {
    const QScreen* screen = mIsShown() || !FpMainForm ? Window()->screen() : FpMainForm->Window()->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins TqImageForm::mFrameEstimate() const {
    const QMargins own = mFrameMargins();
    return own.isNull() && FpMainForm ? FpMainForm->mFrameMargins() : own;
}

void TqImageForm::mPlace(bool yNoteTheUsersPlace) {
    if (mPicture().isNull()) return;
    if (yNoteTheUsersPlace && mIsShown()) mNoteTheUsersPlace(mNormalBounds().topLeft());
    const TImageWindowPlace place = mPlaceFor(mPicture().size());
    set_ClientSize(place.Client.width(), place.Client.height());
    mMoveFrameTo(place.Frame.topLeft());
    FPlacedAt = place.Frame.topLeft();
}

void TqImageForm::mNoteTheUsersPlace(QPoint yTopLeft) {
    if (yTopLeft != FPlacedAt) FUsersPlace = yTopLeft;
}

void TqImageForm::mApplyStoredPlace(QPoint yTopLeft) {
    if (yTopLeft == FHandedOver) return; // where it was hidden: noted then
    FUsersPlace = yTopLeft;
    if (mPicture().isNull())
        mMoveFrameTo(yTopLeft);
    else
        mPlace(false);
}

void TqImageForm::mFrameMarginsChanged() { mPlace(false); }

void TqImageForm::mTakeTheFocus() {
    Window()->raise();
    Window()->activateWindow();
    qImage->SetFocus();
}

bool TqImageForm::pKeepOnTop() const { return mCommand(t::kOnTopAction)->Checked(); }

void TqImageForm::set_pKeepOnTop(bool y) {
    mCommand(t::kOnTopAction)->set_Checked(y);
    mApplyTheOwner();
}

// ---- events

bool TqImageForm::mHandleEvent(QObject* yWatched, QEvent* yEvent) {
    if (yWatched == Window() && yEvent->type() == QEvent::Hide && !yEvent->spontaneous())
        vcl::CallSafely([&] { FormHide(this); });
    return vcl::TMainForm::mHandleEvent(yWatched, yEvent);
}

void TqImageForm::FormShow(TObject* Sender) {
    if (FpPlaceKeeper) FpPlaceKeeper->mApplyValuesToForm();
}

void TqImageForm::FormHide(TObject* Sender) {
    const QRect place = mNormalBounds();
    mNoteTheUsersPlace(place.topLeft());
    FHandedOver = place.topLeft();
    if (!FpPlaceKeeper) return;
    FpPlaceKeeper->mInitializeValues(place.left(), place.top(), place.width(), place.height(),
                                     WindowState() == vcl::wsMaximizedForm);
}

void TqImageForm::FormCanResize(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize) {
    if (FpPlaceKeeper) FpPlaceKeeper->mFormCanResizeWasCalled();
}

void TqImageForm::FormCloseQuery(TObject* Sender, bool& CanClose) {
    CanClose = true;
    FpImageFileName.clear();
    FpLastLoadedImage.clear();
}

void TqImageForm::qImageFormMain_PopupMenuPopup(TObject* Sender) {
    mCommand(t::kLimitsAction)->set_Caption(ImageSizeLimitsCaption(mLimits()));
}

void TqImageForm::qImageSizeBounds_Help_ActionExecute(TObject* Sender) {
    if (FpHooks) FpHooks->mImageWindowHelp(Text(t::kHelpPage));
}

void TqImageForm::qGiveTheMainFormFocus_ActionExecute(TObject* Sender) {
    if (!FpMainForm) return;
    FpMainForm->Window()->raise();
    FpMainForm->Window()->activateWindow();
}

void TqImageForm::qKeepImageWindowOnTop_ActionExecute(TObject* Sender) { set_pKeepOnTop(!pKeepOnTop()); }

void TqImageForm::qMoveToPreviousNode_ActionExecute(TObject* Sender) {
    if (FpHooks) FpHooks->mImageWindowStep(38);
}

void TqImageForm::qMoveToNextNode_ActionExecute(TObject* Sender) {
    if (FpHooks) FpHooks->mImageWindowStep(40);
}

void TqImageForm::mCallUpdate(bool yIsMaxSize, int yWidth, int yHeight) {
    if (FpUpdateFunction) FpUpdateFunction(yIsMaxSize, yWidth, yHeight);
}

void TqImageForm::qSaveAsMaximumSize_ActionExecute(TObject* Sender) {
    mCallUpdate(true, qImage->Width(), qImage->Height());
}

void TqImageForm::qSaveAsMinimumSize_ActionExecute(TObject* Sender) {
    mCallUpdate(false, qImage->Width(), qImage->Height());
}

void TqImageForm::qCurrentImageSizeLimitsActionExecute(TObject* Sender) {
    TImageSizeEditForm dialog;
    dialog.mSetLimits(mLimits());
    if (dialog.ShowModal() != vcl::mrOk) return;
    const TImageSizeLimits limits = dialog.mLimits();
    mSetLimits(limits);
    mCallUpdate(true, limits.MaxWidth, limits.MaxHeight);
    mCallUpdate(false, limits.MinWidth, limits.MinHeight);
}

} // namespace quill
