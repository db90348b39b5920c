// Clipboard picture capture: in developer mode Shift+Ctrl+Alt+F5 arms the selected node, and
// while a node is armed every picture copied to the clipboard becomes a JPEG file in the
// node's folder and a child node pointing at it. The main window watches the clipboard
// only while a node is armed; the armed key is let go when it is freed (its outline closed).

#include "mainwindow/commands/capture_texts.h"
#include "mainwindow/ktree_form.h"
#include "platform/core/format.h"
#include "platform/picture/jpeg_writer.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/dialogs.h"

#include <QFileInfo>
#include <QHash>

#include <cmath>
#include <utility>

namespace quill {

namespace {

// The time within which a second notice of one copy follows the first: two seconds.
constexpr TDateTime kSameCopyDays = 2.0 / 86400;

// The capture folder of a key: its main reference, as a path.
QString CaptureFolder(const TKTRoot::TKey* yKey, const QString& yOutlineFolder, const QString& yBaseFolder,
                      const QString& yIniFolder) {
    QString main, parameters, directory;
    TqKTreeForm::mSplitTheNodeReference(yKey, yOutlineFolder, yBaseFolder, yIniFolder, main, parameters, directory);
    return TqKTreeForm::mReferenceAsPath(main);
}

} // namespace

// ---- the main window

void TqKTreeForm::mConnectCaptureCommands() {
    mOn<&TqKTreeForm::qAcceptClipboardImagesActionExecute>("qAcceptClipboardImagesAction");
}

void TqKTreeForm::qAcceptClipboardImagesActionExecute(TObject* Sender) {
    if (!mIsDeveloperMode() || !FpTabList) return;
    TKTRoot::TKey* key = mKeyOfTreeNode(mSelectedTreeNode());
    if (!key || key == FpTabList->pActiveClipboardImageCaptureKey()) {
        FpTabList->set_pActiveClipboardImageCaptureKey(nullptr);
        return;
    }
    const QString folder = CaptureFolder(key, mActiveOutlineFolder(), FpCustomBasePath, mSettingsFileFolder());
    if (folder.isEmpty()) {
        vcl::ShowMessage(Text(texts::kCaptureReferenceIsEmpty));
        FpTabList->set_pActiveClipboardImageCaptureKey(nullptr);
    } else if (!QFileInfo(folder).isDir()) {
        vcl::ShowMessage(Format(Text(texts::kCaptureReferencePathMissing), {folder}));
        FpTabList->set_pActiveClipboardImageCaptureKey(nullptr);
    } else {
        FpTabList->set_pActiveClipboardImageCaptureKey(key);
    }
}

void TqKTreeForm::mSetClipboardViewer(bool yOn) {
    FpEnteringOrExitingClipboardChain = true;
    if (!yOn) {
        FClipboardViewer.reset();
    } else if (!FClipboardViewer) {
        FClipboardViewer = std::make_unique<vcl::TClipboard>();
        FClipboardViewer->set_OnChange(Method<&TqKTreeForm::WMDrawClipboard>(this));
    }
    FpEnteringOrExitingClipboardChain = false;
    if (vcl::TAction* about = mAction(QStringLiteral("qHelpAboutAction")))
        about->set_Caption(Text(yOn ? texts::kAboutWhileCapturing : texts::kAboutCaption));
}

void TqKTreeForm::WMDrawClipboard(TObject* Sender) {
    if (FpEnteringOrExitingClipboardChain || !FpTabList || !FClipboardViewer) return;
    if (FClipboardViewer->HasImage())
        FpTabList->mSaveImageFromClipboard();
    else
        FpTabList->mClipboardChangedWithoutPicture();
}

void TqKTreeForm::mReleaseTheCaptureKey(const TKTRoot::TKey* yKey) {
    if (FpTabList && FpTabList->pActiveClipboardImageCaptureKey() == yKey)
        FpTabList->set_pActiveClipboardImageCaptureKey(nullptr);
}

// ---- the list of open outlines

void TKTreeListOfDisplayedTrees::set_pActiveClipboardImageCaptureKey(TKTRoot::TKey* yKey) {
    if (yKey == FpActiveClipboardImageCaptureKey) return;
    const bool wasOn = FpActiveClipboardImageCaptureKey != nullptr;
    FpActiveClipboardImageCaptureKey = yKey;
    FLastCapture = {};
    if (wasOn != (yKey != nullptr)) FpParentForm->mSetClipboardViewer(yKey != nullptr);
}

TKTreeOneTree* TKTreeListOfDisplayedTrees::mTabHoldingKey(TKTRoot::TKey* yKey) const {
    if (!yKey) return nullptr;
    const TKTRoot::TKey* top = yKey->mRecursiveRoot();
    for (const auto& tab : FItems)
        if (tab->pRoot() && tab->pRoot()->pKey() == top) return tab.get();
    return nullptr;
}

void TKTreeListOfDisplayedTrees::mSaveImageFromClipboard() {
    const TLastCapture last = std::exchange(FLastCapture, {});
    TKTRoot::TKey* key = FpActiveClipboardImageCaptureKey;
    const TKTreeOneTree* tab = mTabHoldingKey(key);
    if (!tab) {
        set_pActiveClipboardImageCaptureKey(nullptr);
        return;
    }
    // The folder as the key's own outline gives it, whichever outline is active.
    const QString folder = CaptureFolder(key, QFileInfo(tab->pPrimaryFullFileName()).absolutePath(),
                                         FpParentForm->pCustomBasePathForm(), FpParentForm->mSettingsFileFolder());
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
    const QImage picture = vcl::TClipboard().Picture();
    if (picture.isNull()) return;
    // The clipboard says it changed twice for one copy when its old owner goes as the new one
    // takes over (or a clipboard keeper takes the picture over): the same picture at the
    // next notice, at once, is that copy again. Copied again later, it is captured again.
    const size_t fingerprint =
        qHashBits(picture.constBits(), size_t(picture.sizeInBytes()), qHash(picture.width()) ^ qHash(picture.height()));
    const TDateTime now = FpParentForm->FpClock();
    if (fingerprint == last.Fingerprint && std::abs(now - last.At) < kSameCopyDays) return;
    const QString file = mSaveAsJPeg(picture, folder, now);
    FLastCapture = {fingerprint, now};
    const QString name = QFileInfo(file).fileName();
    TKTRoot::TKey* child = key->mAddItem();
    if (!child) return;
    child->pTitle->set_pValue(name);
    child->pExternalReference->set_pValue(Text(texts::kCaptureReferencePrefix) + name);
}

QString TKTreeListOfDisplayedTrees::mSaveAsJPeg(const QImage& yBitmap, const QString& yFolder, TDateTime yTime) {
    if (yBitmap.isNull()) return QString();
    return picture::SaveAsNewJpegFile(yBitmap, yFolder, FormatDateTime(Text(texts::kCaptureTimeFormat), yTime));
}

} // namespace quill
