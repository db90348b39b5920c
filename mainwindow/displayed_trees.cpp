/*
 * Runs the open outlines as tabs: the list owns the tree objects, and a tree object owns its
 * model, its display and the chain of sheet, scroll box, tree view and splitter. A model change is
 * published to its tab, which updates its ready flag and through the list the save commands. The
 * main form has one field panel for all tabs, and activating a tab moves it into that tab's scroll
 * box. A tab must therefore be deactivated before it is deleted, or the panel would go with the
 * sheet. Closing first saves with a question, and a cancelled or failed save stops it before the
 * outline is removed.
 */
#include "mainwindow/displayed_trees.h"

#include "framework/colors/color_schemes.h"
#include "framework/objects/manager.h"
#include "framework/persistence/document_files.h"
#include "framework/ui/display_family.h"
#include "framework/ui/display_links.h"
#include "mainwindow/ktree_form.h"
#include "mainwindow/main_form_texts.h"
#include "mainwindow/path_identity.h"
#include "outline/outline_attachment.h"
#include "outline/outline_files.h"
#include "platform/core/format.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/main_form.h"

#include <QFileInfo>
#include <QFontMetrics>

namespace quill {

namespace {
constexpr int kTreeMinHeight = 100;
constexpr int kTreeMinWidth = 200;
constexpr int kTabRowHeight = 70; // tool bar, tab row and status bar

// Takes a held control off its parent and frees it (with every control inside it).
template <class T> void FreeHeld(T*& vHeld) {
    // The member is null before the control goes, so code that runs during the freeing cannot
    // reach it through the member.
    T* old = std::exchange(vHeld, nullptr);
    if (!old) return;
    old->set_Parent(nullptr);
    vcl::Free(old);
}
} // namespace

// ---- TKTreeOneTree

TKTreeOneTree::TKTreeOneTree(TKTreeListOfDisplayedTrees* yTabList, vcl::TPageControl* yHoldingPageControl,
                             const QString& yPrimary, const QString& ySecondary, vcl::TCustomHint* yCustomHint)
    : FpHoldingPageControl(yHoldingPageControl), FpTabList(yTabList), FCustomHint(yCustomHint) {
    FpPrimaryFullFileName = yPrimary;
    FpSecondaryFullFileName = ySecondary;
    FpFirstDisplay = true;
    auto* sheet = vcl::Create<vcl::TTabSheet>(mForm());
    sheet->set_Caption(mTabCaption(yPrimary)); // named before its tab is made
    // Builds the whole chain of sheet, scroll box, tree view and splitter, so FpTreeView is set
    // from here on.
    set_pTabSheet(sheet);
    FpTreeView->set_CustomHint(yCustomHint);
    FpRECustomFontSize = mForm()->Font().pointSize();
    FpREUseCustomFontName = false;
    FpREDefaultFontName = mForm()->Font().family();
}

// The display goes before the model it was built on, and the controls go last. Clearing the model
// through its setter also takes this object off the model's publish list.
TKTreeOneTree::~TKTreeOneTree() {
    set_pRoot_Display(nullptr);
    set_pRoot(nullptr);
    set_pTabSheet(nullptr);
}

TqKTreeForm* TKTreeOneTree::mForm() const { return FpTabList->pParentForm(); }

// Only the last suffix is dropped: "plan.v2.xml" gives "plan.v2".
QString TKTreeOneTree::mTabCaption(const QString& yPrimary) { return QFileInfo(yPrimary).completeBaseName(); }

void TKTreeOneTree::set_pTabSheet(vcl::TTabSheet* yTabSheet) {
    if (yTabSheet == FpTabSheet) return;
    // Forgotten, not freed: the sheet frees them as its children. If the pointers stayed,
    // set_pScrollBox below would free the old box a second time.
    if (FpTabSheet) FpScrollBox = nullptr, FpTreeView = nullptr, FpSplitter = nullptr; // go with the sheet
    FreeHeld(FpTabSheet);
    FpTabSheet = yTabSheet;
    if (!yTabSheet) return;
    yTabSheet->set_PageControl(FpHoldingPageControl);
    // A sheet that is not the current page has no size of its own yet: it gets the size it
    // will have, so that the tree's layout starts from the real extent.
    const TqKTreeForm* form = mForm();
    // With a page control of 300 x 200 and a form of 1000 x 700, the sheet gets 1000 x 630.
    yTabSheet->SetBounds(0, 0, std::max(FpHoldingPageControl->ClientWidth(), form->ClientWidth()),
                         std::max(FpHoldingPageControl->ClientHeight(), form->ClientHeight() - kTabRowHeight));
    // Comes after FpTabSheet is set, because the new box takes that member as its parent.
    set_pScrollBox(vcl::Create<vcl::TScrollBox>(mForm()));
}

void TKTreeOneTree::set_pScrollBox(vcl::TScrollBox* yScrollBox) {
    if (yScrollBox == FpScrollBox) return;
    // Same rule as for the sheet: the children are freed with the box, so only the pointers are
    // cleared here.
    if (FpScrollBox) FpTreeView = nullptr, FpSplitter = nullptr; // go with the box
    FreeHeld(FpScrollBox);
    FpScrollBox = yScrollBox;
    if (!yScrollBox) return;
    yScrollBox->set_Parent(FpTabSheet);
    yScrollBox->set_Align(vcl::alClient);
    set_pTreeView(vcl::Create<vcl::TTreeView>(mForm()));
    set_pSplitter(vcl::Create<vcl::TSplitter>(mForm()));
}

void TKTreeOneTree::set_pTreeView(vcl::TTreeView* yTreeView) {
    if (yTreeView == FpTreeView) return;
    FreeHeld(FpTreeView);
    FpTreeView = yTreeView;
    if (!yTreeView) return;
    TqKTreeForm* form = mForm();
    yTreeView->set_Parent(FpScrollBox);
    yTreeView->Widget()->setMinimumSize(kTreeMinWidth, kTreeMinHeight);
    // A client height of 600 gives 260. At 240 the result is 80, which is not above the limit, so
    // the height becomes 40.
    const int half = form->ClientHeight() / 2 - 40;
    yTreeView->SetBounds(0, 0, kTreeMinWidth, half > 80 ? half : 40);
    yTreeView->set_Align(vcl::alLeft);
    yTreeView->set_PopupMenu(form->qTreeViewPopupMenu);
    yTreeView->set_CustomHint(FCustomHint);
    yTreeView->set_OnChange(Method<&TKTreeOneTree::mTreeViewOnChange>(this));
}

void TKTreeOneTree::set_pSplitter(vcl::TSplitter* ySplitter) {
    if (ySplitter == FpSplitter) return;
    FreeHeld(FpSplitter);
    FpSplitter = ySplitter;
    if (!ySplitter) return;
    ySplitter->set_Parent(FpScrollBox);
    // Left-aligned controls line up by their Left value, so starting at the far right puts the
    // splitter to the right of the tree view.
    ySplitter->set_Left(mForm()->ClientWidth());
    ySplitter->set_Align(vcl::alLeft);
}

void TKTreeOneTree::mTreeViewOnChange(TObject* Sender, vcl::TTreeNode* Node) {
    mForm()->set_pActiveTreeNode(Node);
}

void TKTreeOneTree::set_pRoot_Display(std::unique_ptr<TEC_Harness> yDisplay) { FpRoot_Display = std::move(yDisplay); }

TEC_DLink* TKTreeOneTree::mRootDLink() const {
    if (!FpTreeView || FpTreeView->Items().Count() == 0) return nullptr;
    return TEC_DLink::mGetDLinkFromTreeNodeC(FpTreeView->Items().GetFirstNode());
}

// Takes ownership of the model. The old one is detached completely first; the new one gets its
// sums, its display and its notes font, fills the tree, and is subscribed to only at the end.
void TKTreeOneTree::set_pRoot(std::unique_ptr<TKTRoot> yRoot) {
    if (yRoot && yRoot.get() == FpRoot.get()) {
        // The caller passed the model already held here. Without the release, the parameter would
        // free it on return and leave FpRoot dangling.
        yRoot.release();
        return;
    }
    if (!yRoot && !FpRoot) return;
    if (FpRoot) {
        // Unsubscribing and freeing the display both need the old model alive, so they come before
        // the reset.
        FpRoot->pPlug()->mRemoveFromPublish(Method<&TKTreeOneTree::mRootPublished>(this));
        set_pRoot_Display(nullptr);
        FpRoot.reset();
    }
    FpRoot = std::move(yRoot);
    if (!FpRoot) return;
    TKTRoot* root = FpRoot.get();
    // Attaching and showing change nothing of the outline's files.
    const bool primary = root->pPlug()->mSavePrimary(), secondary = root->pPlug()->mSaveSecondary();
    // The sums are worked out before the display is built and the tree is filled.
    mResetAllSumFormatStrings();
    mRebuildAllTheNodeDoubleValues();
    set_pRoot_Display(mNewOutlineDisplay(root));
    // The fields are set directly. The setters would write the values back into the model and
    // restyle its notes, although nothing has changed.
    FpRECustomFontSize = mOutlineNotesFontSize(*root);
    FpRECustomFontName = root->poReFont()->pReCustomFontName->pValue();
    FpREUseCustomFontName = root->poReFont()->pReUseCustomFontName->pValue();
    // Reads the custom name and the use flag, so both must have been taken from the model by now.
    FpREFontName = mBuildCurrentREFontName();
    TOneColorScheme* scheme = gColorSchemeList ? mOutlineColorScheme(*root, *gColorSchemeList) : nullptr;
    TqKTreeForm* form = mForm();
    if (FpRoot_Display)
        mAddTreeView(*FpRoot_Display, QStringLiteral("MainDisplay"), FpTreeView, FpTabList->pMovingPageControl(),
                     FpSplitter, FpTabSheet, scheme);
    // The marks were read before the display was built. They are reset only if neither file had a
    // change waiting; with one of the two set, both stay as they are.
    if (!primary && !secondary) root->pPlug()->mResetPersistReady(false);
    form->set_pActiveTreeNode(nullptr);
    if (vcl::TTreeNode* selected = FpTreeView->Selected()) TEC_DLink::mSelectThisNode(FpTreeView, selected, false);
    // Subscribed last, so that the changes made while attaching do not reach mRootPublished and
    // turn the save commands on.
    root->pPlug()->mAddToPublish(Method<&TKTreeOneTree::mRootPublished>(this));
}

void TKTreeOneTree::mRootPublished(TObject* ySender) {
    // Only the primary file's changes count here. An outline with nothing but secondary changes
    // does not enable Save, yet mSaveTheKTree still writes it.
    if (FpRoot) set_pReadyToBeSaved(FpRoot->pPlug()->mSavePrimary());
}

void TKTreeOneTree::set_pReadyToBeSaved(bool y) {
    // The model may publish often; without a change of the flag, the actions are not set again and
    // the tabs are not repainted.
    if (y == FpReadyToBeSaved) return;
    FpReadyToBeSaved = y;
    FpTabList->mFileSave_SaveAll_EnableOrDisable();
}

void TKTreeOneTree::set_pRECustomFontSize(int ySize) {
    if (ySize == FpRECustomFontSize) return;
    // Read before the member is overwritten, because the outline's notes are updated from the old
    // and the new size together.
    const int previous = FpRECustomFontSize;
    FpRECustomFontSize = ySize;
    if (FpRoot) FpRoot->poReFont()->pReCustomFontSize->set_pValue(ySize);
    TqKTreeForm* form = mForm();
    if (FpRoot) TqKTreeForm::mApplyNotesFontSizeToOutline(FpRoot.get(), previous, ySize, FpREFontName);
    // Both fields belong to the form and serve all tabs; set_pActiveTab sets their font again from
    // the tab it activates.
    for (vcl::TRichEdit* notes : {form->qOutlineNodeNotesRichEdit, form->qOutlineNotesRichEdit}) {
        QFont f = notes->Font();
        f.setPointSize(ySize);
        notes->set_Font(f);
    }
}

void TKTreeOneTree::set_pREFontName(const QString& yName) {
    if (yName == FpREFontName) return;
    const QString previous = FpREFontName;
    FpREFontName = yName;
    if (FpRoot) {
        // The model stores the custom name and the use flag, not the name in effect. Both fields
        // must hold their new values before this setter is called.
        FpRoot->poReFont()->pReCustomFontName->set_pValue(FpRECustomFontName);
        FpRoot->poReFont()->pReUseCustomFontName->set_pValue(FpREUseCustomFontName);
    }
    TqKTreeForm* form = mForm();
    if (FpRoot) TqKTreeForm::mApplyNotesFontNameToOutline(FpRoot.get(), previous, yName, FpRECustomFontSize);
    for (vcl::TRichEdit* notes : {form->qOutlineNodeNotesRichEdit, form->qOutlineNotesRichEdit}) {
        QFont f = notes->Font();
        f.setFamily(yName);
        notes->set_Font(f);
    }
}

QString TKTreeOneTree::mBuildCurrentREFontName() const {
    return FpREUseCustomFontName ? FpRECustomFontName : FpREDefaultFontName;
}

bool TKTreeOneTree::mSaveTheKTree(bool yAskToSave, bool yTryToSaveInitData) {
    // R tells the caller whether to go on, S whether to write. Answering No gives R true and S
    // false; Cancel makes both false.
    bool R = true;
    if (!FpRoot) return R;
    TqKTreeForm* form = mForm();
    if (FpTabList->pActiveTab() == this && FpRoot_Display) FpRoot_Display->mScrollBarPositionsProcess(false);
    const bool P = FpRoot->pPlug()->mSavePrimary();
    // Either file's changes are enough to write. With only secondary changes the question below is
    // skipped and the save runs silently.
    bool S = P || FpRoot->pPlug()->mSaveSecondary();
    if ((yAskToSave || FpForceSaveAs) && P) {
        if (yAskToSave) {
            QString question;
            if (FpForceSaveAs) {
                question = Format(QString::fromUtf8(texts::kSaveNewFile), {QFileInfo(FpPrimaryFullFileName).completeBaseName()});
            } else {
                // A long path is cut in the middle to 200 pixels in the form's font, so that its
                // start and the file name's end stay readable.
                const QString shortened =
                    QFontMetrics(form->Font()).elidedText(FpPrimaryFullFileName, Qt::ElideMiddle, 200);
                question = Format(QString::fromUtf8(texts::kSaveFile), {shortened});
            }
            // The third button, Cancel, is the default, so a hasty Enter neither saves nor
            // discards anything.
            const int answer =
                vcl::Dialogs().MessageBox(question, QString::fromUtf8(texts::kConfirmSave),
                                          vcl::MB_YESNOCANCEL | vcl::MB_ICONQUESTION | vcl::MB_DEFBUTTON3);
            if (answer == vcl::IDNO) {
                S = false;
            } else if (answer != vcl::IDYES) {
                // Any answer other than Yes or No counts as Cancel and also stops a running close
                // or save pass.
                S = false;
                R = false;
            }
        }
        // A new outline has to go through the Save As dialog first. After No this is skipped, and
        // the forced flag stays set, which is how mDropNewTabs finds the tab later.
        if (S && FpForceSaveAs) {
            // Cleared before the dialog, so that an acceptance left from an earlier Save As is not
            // taken for this one.
            form->set_pSaveAsWasAccepted(false);
            FpTabList->set_pTabToSaveAs(this);
            // Clears the target however the block is left, even by an exception. Otherwise
            // mTabToSaveAs would keep returning this tab instead of the active one.
            struct TReset {
                TKTreeListOfDisplayedTrees* fList;
                ~TReset() { fList->set_pTabToSaveAs(nullptr); }
            } reset{FpTabList};
            form->qFileSaveAs()->Execute();
            // Its accept step has written the outline (or shown why not) and cleared the
            // forced flag: the dialog's outcome decides.
            if (form->pSaveAsWasAccepted()) {
                FpForceSaveAs = false;
            } else {
                S = false;
                R = false;
            }
        }
    }
    // Checked only when the primary file has changes of its own. A read-only primary ends the save
    // and returns false, so a close stops too.
    if (S && P && TVRNManager::mCheckForReadOnlyB(FpPrimaryFullFileName)) {
        S = false;
        R = false;
        vcl::Dialogs().MessageDlg(Format(QString::fromUtf8(texts::kReadOnlyPrimary), {FpPrimaryFullFileName}),
                                  vcl::mtError, {vcl::mbOK});
    }
    if (!S) return R;
    QString secondary = FpSecondaryFullFileName;
    if (TVRNManager::mCheckForReadOnlyB(FpSecondaryFullFileName)) {
        vcl::Dialogs().MessageDlg(Format(QString::fromUtf8(texts::kReadOnlySecondary), {FpSecondaryFullFileName}),
                                  vcl::mtWarning, {vcl::mbOK});
        // A read-only secondary file does not stop the save. Only the local copy of the name is
        // emptied; the member keeps it, so the next save tries that file again.
        secondary.clear();
    }
    vcl::THourglass hourglass;
    if (FpRoot_Display) {
        FpRoot->mPrepareForHarnessExport();
        FpRoot_Display->mStartFillHarnessExport();
    }
    // Needs the ready flag as it was before the save, so it must run before the flag is cleared
    // below.
    mStampOutlineBeforeSave(*FpRoot, FpReadyToBeSaved);
    QString viewStateError;
    const QUuid guid = FpRoot->pGuid(); // every write of the primary file gives it a new one
    const QString error = TKTRoot_Save::mXMLQuickSave(FpRoot.get(), true, true, false, FpPrimaryFullFileName,
                                                      secondary, true, &viewStateError);
    if (!error.isEmpty()) {
        vcl::Dialogs().MessageDlg(Format(QString::fromUtf8(texts::kErrorWhileSaving), {error}), vcl::mtError,
                                  {vcl::mbOK});
        // The ready flag stays set, so the Save command remains available, and false keeps a
        // caller from closing the tab.
        return false;
    }
    // The data is on the disk (or had no changes); only the view state is not, and the next
    // save tries again.
    if (!viewStateError.isEmpty())
        vcl::Dialogs().MessageDlg(mViewStateNotSavedText(Text(texts::kOutlineKind), FpPrimaryFullFileName,
                                                         FpRoot->pGuid() != guid, secondary, viewStateError),
                                  vcl::mtWarning, {vcl::mbOK});
    set_pReadyToBeSaved(false);
    form->mRemoveFromHistoryListAsIsNecessary(FpPrimaryFullFileName);
    // mSaveAll passes false here and writes these files once at the end of its pass instead of
    // once per outline.
    if (yTryToSaveInitData && form->pPersist()) form->pPersist()->mSaveTheFiles();
    return R;
}

// ---- TKTreeListOfDisplayedTrees

TKTreeListOfDisplayedTrees::TPass::~TPass() {
    // Passes nest: mCloseAllTabs opens one and mSaveAll a second, so the depth goes 1, 2, 1, 0 and
    // the queue runs once, at 0. The run goes through CallSafely because an exception leaving a
    // destructor would end the program.
    if (--fList.FPassDepth == 0) vcl::CallSafely([] { shell::TOnlyOnceInstance::mRunQueue(); });
}

TKTreeListOfDisplayedTrees::TKTreeListOfDisplayedTrees(TqKTreeForm* yParentForm,
                                                       vcl::TPageControl* yHoldingPageControl,
                                                       vcl::TPanel* yMovingPanel,
                                                       vcl::TPageControl* yMovingPageControl)
    : FpHoldingPageControl(yHoldingPageControl), FpParentForm(yParentForm), FpMovingPanel(yMovingPanel),
      FpMovingPageControl(yMovingPageControl) {}

TKTreeListOfDisplayedTrees::~TKTreeListOfDisplayedTrees() {
    set_pActiveClipboardImageCaptureKey(nullptr);
    // The panel belongs to the form. It is moved out before the sheets are freed, or it would be
    // freed with the active one.
    if (FpActiveTab) FpMovingPanel->set_Parent(FpParentForm->qInvisibleHoldingPanel);
    FpActiveTab = nullptr;
    while (!FItems.empty()) FItems.pop_back();
}

int TKTreeListOfDisplayedTrees::IndexOf(const TKTreeOneTree* yTree) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == yTree) return int(i);
    return -1;
}

void TKTreeListOfDisplayedTrees::Delete(int yIndex) {
    // Also catches the -1 that IndexOf returns for an unknown tree, so Remove does nothing for a
    // tree outside the list.
    if (yIndex < 0 || yIndex >= Count()) return;
    // Taken out of the vector first: the tree is destroyed only at the end of this method, when
    // the list no longer contains it.
    std::unique_ptr<TKTreeOneTree> gone = std::move(FItems[size_t(yIndex)]);
    FItems.erase(FItems.begin() + yIndex);
    if (FpTabToSaveAs == gone.get()) FpTabToSaveAs = nullptr;
}

void TKTreeListOfDisplayedTrees::Move(int yFrom, int yTo) {
    if (yFrom == yTo || yFrom < 0 || yTo < 0 || yFrom >= Count() || yTo >= Count()) return;
    std::unique_ptr<TKTreeOneTree> moving = std::move(FItems[size_t(yFrom)]);
    FItems.erase(FItems.begin() + yFrom);
    // yTo is the place in the finished list. Moving 0 to 2 in A, B, C leaves B, C after the erase,
    // and the insert gives B, C, A.
    FItems.insert(FItems.begin() + yTo, std::move(moving));
    // The tab sheets follow: re-placed in list order.
    vcl::TTabSheet* active = FpHoldingPageControl->ActivePage();
    // All sheets are detached before the first one returns; re-attaching them one at a time would
    // mix them with sheets still in the old order.
    for (auto& tree : FItems) tree->pTabSheet()->set_PageControl(nullptr);
    for (auto& tree : FItems) tree->pTabSheet()->set_PageControl(FpHoldingPageControl);
    if (active) FpHoldingPageControl->set_ActivePage(active);
}

TKTreeOneTree* TKTreeListOfDisplayedTrees::mAddOneTab(const QString& yPrimary, const QString& ySecondary,
                                                      vcl::TCustomHint* yCustomHint) {
    FItems.push_back(std::make_unique<TKTreeOneTree>(this, FpHoldingPageControl, yPrimary, ySecondary, yCustomHint));
    // The pointer stays valid when the list grows, since the vector holds pointers to the trees.
    // The new tab has no model yet and is not activated here.
    return FItems.back().get();
}

TKTreeOneTree* TKTreeListOfDisplayedTrees::mFindUsingPrimaryFileName(const QString& yPrimaryFullFileName) const {
    for (const auto& tree : FItems)
        if (mIsSameFile(tree->pPrimaryFullFileName(), yPrimaryFullFileName)) return tree.get();
    return nullptr;
}

TKTreeOneTree* TKTreeListOfDisplayedTrees::mFindUsingTabsheet(const vcl::TTabSheet* yTabsheet) const {
    for (const auto& tree : FItems)
        if (tree->pTabSheet() == yTabsheet) return tree.get();
    return nullptr;
}

bool TKTreeListOfDisplayedTrees::mAtLeastOneNonSelectedFileNeedsToBeSaved() const {
    for (const auto& tree : FItems)
        if (tree.get() != FpActiveTab && tree->pReadyToBeSaved()) return true;
    return false;
}

// Shift+Ctrl+S belongs to one of two actions at a time. If a tab other than the active one has
// changes, it is Save All; if only the active one has, it is the hidden action; with no changes,
// neither has the key.
void TKTreeListOfDisplayedTrees::mFileSave_SaveAll_EnableOrDisable() {
    TqKTreeForm* form = FpParentForm;
    const bool A = FpActiveTab && FpActiveTab->pReadyToBeSaved();
    vcl::TAction* all = form->mAction(QStringLiteral("qFileSaveAll_Action"));
    vcl::TAction* hidden = form->mAction(QStringLiteral("qFileSaveAllHidden_Action"));
    const QKeySequence key(QStringLiteral("Shift+Ctrl+S"));
    if (mAtLeastOneNonSelectedFileNeedsToBeSaved()) {
        // The key is taken from one action before the other gets it, because Qt treats a shortcut
        // held by two enabled actions as ambiguous and triggers neither.
        hidden->set_ShortCut({});
        hidden->set_Enabled(false);
        all->set_Enabled(true);
        all->set_ShortCut(key);
    } else {
        all->set_Enabled(false);
        all->set_ShortCut({});
        hidden->set_Enabled(A);
        hidden->set_ShortCut(A ? key : QKeySequence());
    }
    form->mAction(QStringLiteral("qFileSave_Action"))->set_Enabled(A);
    FpHoldingPageControl->mRepaintTabs();
}

void TKTreeListOfDisplayedTrees::set_pActiveTab(TKTreeOneTree* yTab) {
    if (yTab == FpActiveTab) return;
    TqKTreeForm* form = FpParentForm;
    if (TKTreeOneTree* old = FpActiveTab) {
        // The items were built for a node of the tab being left.
        form->qTreeViewPopupMenu->Items()->Clear();
        vcl::TTreeNode* selected = old->pTreeView()->Selected();
        form->set_pActiveTreeNode(nullptr);
        if (selected) TEC_DLink::mSelectThisNode(old->pTreeView(), selected, false);
    }
    // Set before the steps below, since mFileSave_SaveAll_EnableOrDisable reads the active tab
    // from this member.
    FpActiveTab = yTab;
    FpHoldingPageControl->set_Visible(yTab != nullptr);
    for (const char* name : {"qFileSaveAs", "qFileSaveCopyAs", "qFileRename", "qFileDeleteFromDiskAction",
                             "qFileClose_Action", "qFileCloseAll_Action"})
        form->mAction(QString::fromUtf8(name))->set_Enabled(yTab != nullptr);
    form->mAction(QStringLiteral("qFileCloseAllButActiveDocumentAction"))->set_Enabled(yTab && Count() > 1);
    if (yTab) {
        vcl::TTreeView* tree = yTab->pTreeView();
        QFont treeFont = tree->Font();
        // Size and font name are settings of the form, so a tree takes over the current ones each
        // time it is activated.
        treeFont.setPointSize(form->FpTreeViewFontSize);
        treeFont.setFamily(form->mDisplayFontName());
        tree->set_Font(treeFont);
        for (vcl::TRichEdit* notes : {form->qOutlineNodeNotesRichEdit, form->qOutlineNotesRichEdit}) {
            QFont f = notes->Font();
            f.setPointSize(yTab->pRECustomFontSize());
            // The name is empty until a model has been attached; the notes fields then keep the
            // family they have.
            if (!yTab->pREFontName().isEmpty()) f.setFamily(yTab->pREFontName());
            notes->set_Font(f);
        }
        vcl::TTreeNode* selected = tree->Selected();
        if (tree->Items().Count() > 0 && selected) {
            TEC_DLink* link = TEC_DLink::mGetDLinkFromTreeNodeC(selected);
            form->mSetBackgroundColor(link);
            // During a menu event the popup menu is not built here; the link, the tree and the
            // node are left in the globals instead.
            if (gIsInsideMenuEvent) {
                gPendingPopupDLink = link;
                gPendingPopupTreeView = tree;
                gPendingPopupTreeNode = selected;
            } else if (link) {
                form->mBuildTreePopupMenu(link, tree, selected);
            }
            TEC_DLink::mSelectThisNode(tree, selected, true);
            form->set_pActiveTreeNode(selected);
        }
        mFileSave_SaveAll_EnableOrDisable();
        // Moved before the page is shown. The controls looked up under this sheet further down
        // depend on this order as well.
        FpMovingPanel->set_Parent(yTab->pScrollBox());
        FpHoldingPageControl->set_ActivePage(yTab->pTabSheet());
        if (TEC_DLink* root = yTab->mRootDLink()) {
            FpMovingPanel->set_Visible(mIsSideOrientation(root->pTreeViewToPageControlOrientation()));
            // The first layout needs a visible window. A tab activated earlier keeps its flag and
            // is laid out by a later call. The flag is cleared before the layout, so a nested
            // activation does not start it again.
            if (yTab->pFirstDisplay() && form->pIsShowing()) {
                yTab->set_pFirstDisplay(false);
                TqKTreeForm::mFirstDisplayOfTree(yTab);
            }
        }
        for (const char* name : {"qOutlineNodeTitleEdit", "qOutlineNodeExternalReferenceEdit", "qOutlineNodeKeyWordsEdit"})
            if (auto* edit = dynamic_cast<vcl::TEdit*>(vcl::TControl::FromWidget(qobject_cast<QWidget*>(
                    TVRNManager::mFindChildWinControl(yTab->pTabSheet()->Widget(), QString::fromUtf8(name)))))) {
                // Set only where no handler exists, so activating a tab again does not replace
                // one.
                if (!edit->OnKeyDown()) edit->set_OnKeyDown(Method<&TqKTreeForm::mNodeTitleEditOnKeyDown>(form));
                if (!edit->OnKeyPress()) edit->set_OnKeyPress(Method<&TqKTreeForm::mNodeTitleEditOnKeyPress>(form));
            }
        if (!form->qRootTitleEdit->OnKeyDown())
            form->qRootTitleEdit->set_OnKeyDown(Method<&TqKTreeForm::mNodeTitleEditOnKeyDown>(form));
    } else {
        // Takes the panel out of the old tab's sheet, which makes it possible to delete that tab
        // afterwards.
        FpMovingPanel->set_Parent(form->qInvisibleHoldingPanel);
        mFileSave_SaveAll_EnableOrDisable();
        for (const char* name : {"qFileSaveAs", "qFileSaveCopyAs", "qFileRename", "qFileDeleteFromDiskAction"})
            form->mAction(QString::fromUtf8(name))->set_Enabled(false);
    }
    form->mRefreshWindowMenuItems();
}

bool TKTreeListOfDisplayedTrees::mSaveAll(bool yAskToSave) {
    TPass pass(*this);
    vcl::THourglass hourglass;
    bool result = true;
    for (int i = 0; i < Count(); ++i) {
        result = Items(i)->mSaveTheKTree(yAskToSave, false);
        // The first Cancel or error ends the pass; outlines saved before it stay saved.
        if (!result) break;
    }
    // Outlines still marked for a forced Save As were answered with No or had no changes to the
    // primary file. Their tabs are removed, but only after a complete pass.
    if (result) mDropNewTabs();
    if (TKTreePersist* persist = FpParentForm->pPersist()) persist->mSaveTheFiles();
    return result;
}

void TKTreeListOfDisplayedTrees::mDropNewTabs() {
    // Runs backwards, so a deletion shifts only places already visited. The index is checked again
    // because deactivating a tab runs form code that could shorten the list.
    for (int i = Count() - 1; i >= 0; --i) {
        if (i >= Count() || !Items(i)->pForceSaveAs()) continue;
        if (Items(i) == FpActiveTab) set_pActiveTab(nullptr);
        Delete(i);
    }
}

void TKTreeListOfDisplayedTrees::mCloseAllNewTabs() { mDropNewTabs(); }

void TKTreeListOfDisplayedTrees::mCloseActiveTab(const std::function<bool()>& yBeforeRemoval) {
    TKTreeOneTree* active = FpActiveTab;
    if (!active) return;
    TPass pass(*this);
    if (!active->mSaveTheKTree(true, true)) return;
    // Asked after the save, so if it declines, the outline stays open with its changes already
    // dealt with.
    if (yBeforeRemoval && !yBeforeRemoval()) return;
    FpParentForm->mAddToHistoryListAsNecessary(active->pPrimaryFullFileName(), active->pSecondaryFullFileName());
    const int index = IndexOf(active);
    // Prefers the right neighbour, then the left. With three tabs, closing index 2 picks index 1;
    // closing the only tab gives null. It is chosen as a pointer because the indexes shift on
    // deletion.
    TKTreeOneTree* next = index + 1 < Count() ? Items(index + 1) : index > 0 ? Items(index - 1) : nullptr;
    set_pActiveTab(nullptr);
    // The index is looked up again, since the deactivation just before runs code of the form.
    Delete(IndexOf(active));
    set_pActiveTab(next);
}

void TKTreeListOfDisplayedTrees::mCloseAllTabs() {
    // Three or more tabs get the question with their number, one or two the plain one.
    const QString question = Count() > 2 ? Format(QString::fromUtf8(texts::kCloseAllCounted), {Count()})
                                         : QString::fromUtf8(texts::kCloseAllPlain);
    if (vcl::Dialogs().MessageBox(question, QString::fromUtf8(texts::kConfirm),
                                  vcl::MB_YESNO | vcl::MB_ICONQUESTION | vcl::MB_DEFBUTTON2) != vcl::IDYES)
        return;
    TPass pass(*this);
    // This may already have removed the new outlines, so the loop below sees only the tabs that
    // are left.
    if (!mSaveAll(true)) return;
    set_pActiveTab(nullptr);
    for (int i = Count() - 1; i >= 0; --i) {
        // The file names belong to the tree, so they go to the history list before Delete frees
        // it.
        FpParentForm->mAddToHistoryListAsNecessary(Items(i)->pPrimaryFullFileName(), Items(i)->pSecondaryFullFileName());
        Delete(i);
    }
    FpParentForm->mRefreshWindowMenuItems();
}

void TKTreeListOfDisplayedTrees::mCloseAllButActiveTab() {
    if (vcl::Dialogs().MessageBox(QString::fromUtf8(texts::kCloseAllButActive), QString::fromUtf8(texts::kConfirm),
                                  vcl::MB_YESNO | vcl::MB_ICONQUESTION | vcl::MB_DEFBUTTON2) != vcl::IDYES)
        return;
    TPass pass(*this);
    // Every outline is saved before the first one is removed, so a Cancel at any of them leaves
    // all tabs open. The active one is not saved here.
    for (int i = 0; i < Count(); ++i)
        if (Items(i) != FpActiveTab && !Items(i)->mSaveTheKTree(true, true)) return;
    for (int i = Count() - 1; i >= 0; --i) {
        if (Items(i) == FpActiveTab) continue;
        FpParentForm->mAddToHistoryListAsNecessary(Items(i)->pPrimaryFullFileName(), Items(i)->pSecondaryFullFileName());
        Delete(i);
    }
    // Set by hand, because the active tab does not change and set_pActiveTab, which normally sets
    // this action, is not called.
    FpParentForm->mAction(QStringLiteral("qFileCloseAllButActiveDocumentAction"))->set_Enabled(false);
    FpParentForm->mRefreshWindowMenuItems();
}

} // namespace quill
