// The main window's side of the image window: finding a node's picture and limits, showing
// it as the selection moves, storing new limits, and the focus between the two windows.

#include "framework/objects/manager.h"
#include "images/image_texts.h"
#include "mainwindow/ktree_form.h"
#include "mainwindow/references/reference_kinds.h"
#include "platform/core/trim.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/window_frames.h"

#include <QFileInfo>
#include <QMainWindow>

#include <algorithm>

namespace quill {

namespace {

// Raising changes the stacking order and activating asks for the keyboard focus; neither does the
// other's work on every platform.
void Activate(QWidget* yWindow) {
    yWindow->raise();
    yWindow->activateWindow();
}

} // namespace

void TqKTreeForm::mConnectImageCommands() {
    mOn<&TqKTreeForm::qSetFocusToImageWindows_ActionExecute>("qSetFocusToImageWindows_Action");
    // Asked each time the key or the menu reaches the command, not only when the menu opens.
    mAction(QStringLiteral("qSetFocusToImageWindows_Action"))
        ->set_OnUpdate(Method<&TqKTreeForm::qSetFocusToImageWindows_ActionUpdate>(this));
}

void TqKTreeForm::qSetFocusToImageWindows_ActionUpdate(TObject* Sender) {
    mAction(QStringLiteral("qSetFocusToImageWindows_Action"))->set_Enabled(mImageWindowIsVisible());
}

// Walks from the node towards the root and returns the nearest one whose main reference is an
// existing image file, with the path in wImageFileName. On nullptr the path is empty. The result
// is writable although yKey is const, because the caller keeps it as FpImageKey.
TKTRoot::TKey* TqKTreeForm::mFindTheNodeImage(const TKTRoot::TKey* yKey, const QString& yOutlineFolder,
                                               const QString& yBaseFolder, const QString& yIniFolder,
                                               QString& wImageFileName) {
    wImageFileName.clear();
    const QStringList mains = mMainReferencesUpward(yKey, yOutlineFolder, yBaseFolder, yIniFolder);
    const TKTRoot::TKey* key = yKey;
    // The list and the chain of parents advance together: mains[0] belongs to yKey, mains[1] to
    // its parent. The list must therefore not be longer than the chain.
    for (qsizetype i = 0; i < mains.size(); ++i, key = key->pRecursiveParent()) {
        const QString& main = mains[i];
        // A node without a reference, or with one of another kind, does not end the search; an
        // ancestor may still supply the picture.
        if (main.isEmpty() || !IsImageKind(mReferenceCommandKind(main, QString()))) continue;
        const QString path = mReferenceAsPath(main);
        if (!QFileInfo::exists(path) || QFileInfo(path).isDir()) continue; // a pipe is said to be one
        wImageFileName = path;
        return const_cast<TKTRoot::TKey*>(key);
    }
    return nullptr;
}

TImageSizeLimits TqKTreeForm::mFindTheImageSizeLimits(const TKTRoot::TKey* yKey) {
    // This walk is separate from the one for the picture, so the limits may come from a different
    // node. With limits on a child and the picture on its parent, the child's limits apply to the
    // parent's picture. Default limits are returned when no node up to the root has any.
    for (const TKTRoot::TKey* key = yKey; key; key = key->pRecursiveParent())
        if (auto limits = ImageSizeLimitsOfReference(key->pExternalReference->pValue())) return *limits;
    return {};
}

bool TqKTreeForm::mImageWindowIsVisible() const { return qImageForm && qImageForm->mIsShown(); }

void TqKTreeForm::mShowTheNodeImage(TKTRoot::TKey* yKey) {
    if (!FpIsShowing || !qImageForm) return;
    // A null yKey stands for the selected node; mResetImageSize relies on this when FpImageKey is
    // null.
    TKTRoot::TKey* key = yKey ? yKey : mKeyOfTreeNode(mSelectedTreeNode());
    if (!key) return;
    // An empty file name takes the picture away. One inactive ancestor is enough for that, even
    // when the node itself is active.
    if (!key->pNodeIsActive->pValue() || !key->mAllAncestorsAreActive())
        return qImageForm->set_pImageFileName(QString());
    QString file;
    TKTRoot::TKey* named = mFindTheNodeImage(key, mActiveOutlineFolder(), FpCustomBasePath, mSettingsFileFolder(), file);
    if (!named) return qImageForm->set_pImageFileName(QString());
    // The caption comes from the node that names the picture, the limits from a search starting at
    // the node being shown.
    qImageForm->set_Caption(Trim(named->pTitle->pValue()));
    qImageForm->mSetLimits(mFindTheImageSizeLimits(key));
    qImageForm->set_pUpdateFunction(Method<&TqKTreeForm::mUpdateImageSizeBounds>(this));
    qImageForm->set_pMainForm(this);
    qImageForm->set_pHooks(this);
    // Set after the caption, limits and callbacks, so that anything the new file name sets off
    // finds them in place.
    qImageForm->set_pImageFileName(file);
    // If another window is active by now, the main window is brought back to the front, so that
    // the keyboard works there again.
    if (mIsShown() && !Window()->isActiveWindow()) Activate(Window());
    // This is the node that holds the reference, which may be an ancestor of the selected one. The
    // pointer is not owned; mKeyIsGoing has to clear it before the node is destroyed.
    FpImageKey = named;
}

void TqKTreeForm::mResetImageSize() {
    if (mImageWindowIsVisible()) mShowTheNodeImage(FpImageKey);
}

void TqKTreeForm::mUpdateImageSizeBounds(bool yIsMaxSize, int yWidth, int yHeight) {
    // New limits go into the selected node's own reference, even when the picture comes from an
    // ancestor. mFindTheImageSizeLimits then meets them first for this node and for descendants
    // without limits of their own.
    TKTRoot::TKey* key = mKeyOfTreeNode(mSelectedTreeNode());
    if (!key) return;
    const TStoredImageSizeLimits stored =
        StoreImageSizeLimits(key->pExternalReference->pValue(), yIsMaxSize, yWidth, yHeight);
    // Just the changed outcome opens a transaction. The other two leave the node's reference as it
    // was.
    switch (stored.Outcome) {
    case TStoredImageSizeLimits::soUnchanged: return;
    case TStoredImageSizeLimits::soNoFreePart:
        vcl::Dialogs().MessageDlg(QString::fromUtf8(texts::image::kNoFreePart), vcl::mtWarning, {vcl::mbOK});
        return;
    case TStoredImageSizeLimits::soChanged:
        mInTransaction([&] { key->pExternalReference->set_pValue(stored.Reference); });
        return;
    }
}

void TqKTreeForm::qSetFocusToImageWindows_ActionExecute(TObject* Sender) {
    if (mImageWindowIsVisible()) qImageForm->mTakeTheFocus();
}

// Lets the image window move the tree selection with Up and Down. Other key codes have no effect
// here, and the returned key is dropped.
void TqKTreeForm::mImageWindowStep(int yKey) { mOnKeyDownHelper(vcl::TKeyCode(yKey)); }

TImageWindowClearOf TqKTreeForm::mImageWindowClearOf() const {
    // A hidden or minimized window covers nothing on the screen, so the result is empty.
    const QMainWindow* window = Window();
    if (!window->isVisible() || window->isMinimized()) return {};
    const QRect frame = vcl::FrameOf(window);
    // Maps the widget's own top left corner to the screen, which puts all rectangles in the same
    // global coordinates.
    const auto onScreen = [](const QWidget* yWidget) { return QRect(yWidget->mapToGlobal(QPoint()), yWidget->size()); };
    const QWidget* bar = window->menuWidget();
    // Without a visible menu widget the value lies just above the window, and the max below lifts
    // it to the frame's top. With both tops at 100, 99 becomes 100 and the band is one pixel high;
    // a bar ending at 150 gives a band from 100 to 150.
    const int barsBottom = bar && bar->isVisible() ? onScreen(bar).bottom() : window->y() - 1;
    TImageWindowClearOf clearOf{frame, {QRect(frame.topLeft(), QPoint(frame.right(), std::max(barsBottom, frame.top())))}};
    const vcl::TTreeView* tree = mActiveTreeView();
    const QWidget* view = tree ? tree->Widget() : nullptr;
    if (view && view->isVisible()) clearOf.InReach.push_back(onScreen(view));
    // The field that has the keyboard focus, when it is not the tree.
    const QWidget* field = window->focusWidget();
    // A focused widget inside the tree view is already covered by the view's rectangle. The
    // separate comparison with the view is needed because isAncestorOf is false for the widget
    // itself.
    if (field && field->isVisible() && field != view && !(view && view->isAncestorOf(field)))
        clearOf.InReach.push_back(onScreen(field));
    return clearOf;
}

// Has to run while the node still exists, or FpImageKey would be left pointing at freed memory.
void TqKTreeForm::mKeyIsGoing(const TKTRoot::TKey* yKey) {
    if (FpImageKey == yKey) FpImageKey = nullptr;
    mReleaseTheCaptureKey(yKey);
}

void TqKTreeForm::mReleaseTheImageWindow() {
    if (!qImageForm) return;
    qImageForm->set_pImageFileName(QString());
    // The form and hooks are cleared only while they point here, so a registration by another main
    // window survives.
    if (qImageForm->pMainForm() == this) qImageForm->set_pMainForm(nullptr);
    if (qImageForm->pHooks() == this) qImageForm->set_pHooks(nullptr);
    qImageForm->set_pUpdateFunction({});
}

} // namespace quill
