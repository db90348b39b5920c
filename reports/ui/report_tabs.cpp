/*
 * Manages the open reports as a list of tabs, where each tab owns a report, the harness that
 * displays it in a tree view, and the tab sheet holding the controls. One shared settings panel
 * travels between them: activating a tab moves the panel into its scroll box, and with no active
 * tab it waits on the form's hidden panel. When a report publishes a change, its tab updates a
 * ready-to-be-saved flag, from which the list enables the save commands. Closing one tab, all tabs
 * or all but the active one saves first. A No there can empty a tab, but emptied tabs stay in the
 * list until the loop over them has ended, so indexes and pointers hold.
 */
#include "reports/ui/report_tabs.h"

#include "framework/helpers/class_methods.h"
#include "framework/colors/color_schemes.h"
#include "framework/objects/manager.h"
#include "framework/helpers/version.h"
#include "framework/persistence/document_files.h"
#include "framework/ui/display_family.h"
#include "platform/core/format.h"
#include "platform/core/trim.h"
#include "platform/vcl/dialogs.h"
#include "reports/report_files.h"
#include "reports/ui/report_display.h"
#include "reports/ui/report_form.h"
#include "reports/ui/report_main_window_hooks.h"
#include "reports/ui/report_window_texts.h"

#include <QFileInfo>
#include <QFontMetrics>

namespace quill {

namespace {
constexpr int kTreeMinHeight = 40;
constexpr int kTreeMinWidth = 100;


// Takes a held control off its parent and frees it (with every control inside it).
template <class T> void FreeHeld(T*& vHeld) {
    // The caller's pointer is cleared before the control is freed, so code that runs during the
    // free finds null and not a dying control.
    T* old = std::exchange(vHeld, nullptr);
    if (!old) return;
    old->set_Parent(nullptr);
    vcl::Free(old);
}

// A menu caption that shows the text literally.
QString Literal(const QString& yText) { return QString(yText).replace(QLatin1Char('&'), QLatin1String("&&")); }

// The scheme the report's tree is drawn with.
TOneColorScheme* SchemeOf(TColorSchemeList* yList) {
    // A missing or empty list gives null, which set_pRoot hands on to mAddTreeView as it is.
    return yList && yList->Count() > 0 ? yList->mRetrieveTheColorSchemeByIndex(0) : nullptr;
}
} // namespace

QString ReportMenuCaption(const QString& yPrimary, const QString& yReportName, int yCut) {
    const QString file = TQOROneReportTree::mTabCaption(yPrimary);
    QString caption = yReportName.isEmpty() ? file : Format(Text(texts::kReportMenuCaption), {file, yReportName});
    if (caption.size() > yCut) {
        // The cut counts UTF-16 units, and the ending comes on top of it. With yCut 10 and a
        // caption of 14 units, the first 10 are kept and the result is longer than 10. If unit 9
        // is the first half of a surrogate pair, its other half would be lost, so 9 are kept. yCut
        // must be at least 1, because at(cut - 1) reads the last kept unit.
        int cut = yCut;
        if (caption.at(cut - 1).isHighSurrogate()) --cut; // never half a character
        caption = caption.left(cut) + Text(texts::kMenuCut);
    }
    return caption;
}

// ---- TQOROneReportTree

TQOROneReportTree::TQOROneReportTree(TQORReportDisplayList* yTabList, vcl::TPageControl* yHoldingPageControl,
                                     const QString& yPrimary, const QString& ySecondary,
                                     vcl::TCustomHint* yCustomHint, TColorSchemeList* yColorSchemeList)
    : FpHoldingPageControl(yHoldingPageControl), FpParentTabList(yTabList), FpColorSchemeList(yColorSchemeList) {
    FpPrimaryFullFileName = yPrimary;
    FpSecondaryFullFileName = ySecondary;
    // The setter also builds the scroll box, tree view and splitter, so FpTreeView exists for the
    // hint below. It reaches the form through FpParentTabList, which the initializer list has
    // already set.
    set_pTabSheet(vcl::Create<vcl::TTabSheet>(mForm()));
    FpTabSheet->set_Caption(mTabCaption(yPrimary));
    if (yCustomHint) FpTreeView->set_CustomHint(yCustomHint);
}

TQOROneReportTree::~TQOROneReportTree() {
    // The links go before the tree view they drew their nodes in.
    FpRoot_Display.reset();
    // Also takes mRootPublished off the report's plug, so nothing is published to a tab that is
    // going.
    set_pRoot(nullptr);
    // Last, because this frees the tree view, and it still needs the list and its form to rescue
    // the shared panel.
    set_pTabSheet(nullptr);
}

TqQOReportForm* TQOROneReportTree::mForm() const { return FpParentTabList->pParentForm(); }

// Only the last extension is dropped: "sales.north.xml" gives "sales.north".
QString TQOROneReportTree::mTabCaption(const QString& yPrimary) { return QFileInfo(yPrimary).completeBaseName(); }

void TQOROneReportTree::set_pTabSheet(vcl::TTabSheet* yTabSheet) {
    // Without this test the sheet would be freed below and then held again.
    if (yTabSheet == FpTabSheet) return;
    if (FpTabSheet) {
        // The shared panel never goes with a sheet.
        if (FpScrollBox && mForm()->qQOReportsOneReportPanel->Parent() == FpScrollBox)
            mForm()->qQOReportsOneReportPanel->set_Parent(mForm()->qInvisibleHoldingPanel);
        FpScrollBox = nullptr, FpTreeView = nullptr, FpSplitter = nullptr; // go with the sheet
    }
    FreeHeld(FpTabSheet);
    // Must be held before the scroll box is made, since set_pScrollBox uses FpTabSheet as the
    // parent.
    FpTabSheet = yTabSheet;
    if (!yTabSheet) return;
    yTabSheet->set_PageControl(FpHoldingPageControl);
    set_pScrollBox(vcl::Create<vcl::TScrollBox>(mForm()));
}

void TQOROneReportTree::set_pScrollBox(vcl::TScrollBox* yScrollBox) {
    FpScrollBox = yScrollBox;
    TqQOReportForm* form = mForm();
    yScrollBox->set_Parent(FpTabSheet);
    yScrollBox->set_Align(vcl::alClient);
    FpTreeView = vcl::Create<vcl::TTreeView>(form);
    FpTreeView->set_Parent(yScrollBox);
    FpTreeView->Widget()->setMinimumSize(kTreeMinWidth, kTreeMinHeight);
    // A client height of 600 gives 300 - 40 = 260 for the tree view. At 240 the result is 80,
    // which is not above 80, so the height falls back to 40.
    const int half = form->ClientHeight() / 2 - 40;
    FpTreeView->SetBounds(0, 0, kTreeMinWidth, half > 80 ? half : 40);
    FpTreeView->set_Align(vcl::alTop);
    FpTreeView->set_Visible(false);
    FpTreeView->set_PopupMenu(form->qTreeViewPopupMenu);
    FpTreeView->set_OnChange(Method<&TQOROneReportTree::mTreeViewOnChange>(this));
    FpSplitter = vcl::Create<vcl::TSplitter>(form);
    FpSplitter->set_Parent(yScrollBox);
    // Controls aligned to the top stack in the order of their Top, so a value below the tree view
    // puts the splitter under it.
    FpSplitter->set_Top(form->ClientHeight());
    FpSplitter->set_Align(vcl::alTop);
}

void TQOROneReportTree::mTreeViewOnChange(TObject* Sender, vcl::TTreeNode* Node) { mForm()->set_pActiveTreeNode(Node); }

// Takes over the report. The old one is detached in a fixed order: the subscription first, then
// the harness, then the report the harness was created on.
void TQOROneReportTree::set_pRoot(std::unique_ptr<TQOReport> yRoot) {
    if (yRoot && yRoot.get() == FpRoot.get()) {
        // The caller has wrapped the report already held here in a second owner. Letting go of it
        // keeps the argument's destructor from freeing a report that FpRoot still owns.
        yRoot.release();
        return;
    }
    if (FpRoot) {
        FpRoot->pPlug()->mRemoveFromPublish(Method<&TQOROneReportTree::mRootPublished>(this));
        FpRoot_Display.reset();
        FpRoot.reset();
    }
    FpRoot = std::move(yRoot);
    if (!FpRoot) return;
    FpRoot_Display = TQOReport_Display::Create(FpRoot.get());
    if (FpTreeView) {
        mAddTreeView(*FpRoot_Display, Text(texts::kMainView), FpTreeView, FpParentTabList->pMovingPageControl(),
                     FpSplitter, FpTabSheet, SchemeOf(FpColorSchemeList));
        // The form's active node may belong to the old tree, so it is cleared. A node selected in
        // the new tree is passed on with false; set_pActiveTab passes true when it shows the tab.
        mForm()->set_pActiveTreeNode(nullptr);
        if (vcl::TTreeNode* selected = FpTreeView->Selected()) TEC_DLink::mSelectThisNode(FpTreeView, selected, false);
    }
    // Subscribed last, so that anything published while the tree is being attached does not reach
    // mRootPublished.
    FpRoot->pPlug()->mAddToPublish(Method<&TQOROneReportTree::mRootPublished>(this));
}

void TQOROneReportTree::mRootPublished(TObject* ySender) {
    // The flag follows the primary file alone. A change that concerns just the secondary file
    // leaves Save disabled, yet mSaveTheKTree still writes it.
    if (FpRoot) set_pReadyToBeSaved(FpRoot->pPlug()->mSavePrimary());
}

void TQOROneReportTree::set_pReadyToBeSaved(bool y) {
    if (y == FpReadyToBeSaved) return;
    FpReadyToBeSaved = y;
    FpParentTabList->mFileSave_SaveAll_EnableOrDisable();
}

// True lets the caller go on, with the tab now either empty or freshly read; false stops a save or
// close that is under way.
bool TQOROneReportTree::mRevert() {
    if (FpForceSaveAs) {
        // Never saved: nothing to go back to. The pass that asked removes the tab; its
        // neighbour takes the active place.
        if (FpParentTabList->pActiveTab() == this)
            FpParentTabList->set_pActiveTab(FpParentTabList->mNeighbourOf(this));
        // The active place was given up first, because set_pActiveTab still works with the old
        // tab's tree and the list's active report. The tab itself stays in the list without a
        // report, so callers looping by index are not disturbed.
        set_pRoot(nullptr);
        set_pReadyToBeSaved(false);
        return true;
    }
    // Read before anything is dropped: when this fails, the old report and its changes are still
    // in the tab.
    std::unique_ptr<TQOReport> again = TQOReport_Load::mXMLQuickLoad(FpPrimaryFullFileName, FpSecondaryFullFileName, true);
    if (!again) {
        vcl::Dialogs().MessageDlg(Format(Text(texts::kReportNotReadAgain), {FpPrimaryFullFileName}), vcl::mtError,
                                  {vcl::mbOK});
        set_pReadyToBeSaved(true);
        return false;
    }
    const bool active = FpParentTabList->pActiveTab() == this;
    // set_pActiveTab does nothing for a tab that is already active. Going through null makes the
    // form let go of the old report before it is freed, and fill itself from the new one
    // afterwards.
    if (active) FpParentTabList->set_pActiveTab(nullptr);
    set_pRoot(std::move(again));
    FpRoot->pPlug()->mResetPersistReady(false);
    set_pReadyToBeSaved(false);
    if (active) FpParentTabList->set_pActiveTab(this);
    return true;
}

// Returns true when the caller may go on: nothing to save, saved, or successfully reverted after a
// No. Cancel, a refused Save As, a read-only primary file and a failed write return false.
bool TQOROneReportTree::mSaveTheKTree(bool yAskToSave) {
    if (!FpRoot) return true;
    TqQOReportForm* form = mForm();
    // Runs before the two tests below, so that a change it makes to the report is counted by them.
    if (FpParentTabList->pActiveTab() == this && FpRoot_Display) FpRoot_Display->mScrollBarPositionsProcess(false);
    const bool primaryDirty = FpRoot->pPlug()->mSavePrimary();
    bool save = primaryDirty || FpRoot->pPlug()->mSaveSecondary();
    // The question depends on the primary file. When just the secondary one has changes, it is
    // written without asking.
    if (primaryDirty && (yAskToSave || FpForceSaveAs)) {
        if (yAskToSave) {
            const QString question =
                FpForceSaveAs ? Format(Text(texts::kSaveNewReport), {mTabCaption(FpPrimaryFullFileName)})
                              : Format(Text(texts::kSaveReport), {QFontMetrics(form->Font()).elidedText(
                                                                      FpPrimaryFullFileName, Qt::ElideMiddle, 200)});
            // The third button, Cancel, is the default, so pressing Enter neither saves nor drops
            // anything.
            const int answer = vcl::Dialogs().MessageBox(question, Text(texts::kConfirmCaption),
                                                         vcl::MB_YESNOCANCEL | vcl::MB_ICONQUESTION | vcl::MB_DEFBUTTON3);
            if (answer == vcl::IDNO) return mRevert();
            if (answer != vcl::IDYES) return false;
        }
        if (FpForceSaveAs) {
            // Cleared first, so that an acceptance left from an earlier dialog is not taken for
            // this one.
            form->set_pSaveAsWasAccepted(false);
            // The tab being saved need not be the active one. While this is set, mTabToSaveAs
            // returns it instead of the active tab.
            FpParentTabList->set_pTabToSaveAs(this);
            // Clears the target again on both returns below, and also when the dialog throws.
            struct TReset {
                TQORReportDisplayList* fList;
                ~TReset() { fList->set_pTabToSaveAs(nullptr); }
            } reset{FpParentTabList};
            // Its accept step saves the report under the chosen name (or shows why not). The
            // command may be disabled while no tab is active (a new report dropped before).
            form->mDialogAction("qQORFileSaveAs")->mRunTheDialog();
            if (!form->pSaveAsWasAccepted()) return false;
            // From now on the report has a file of its own, and later saves write to it without
            // the dialog.
            FpForceSaveAs = false;
            return true;
        }
    }
    if (!save) return true;
    // A read-only primary file ends the save, but it matters only when that file would be written.
    if (primaryDirty && TVRNManager::mCheckForReadOnlyB(FpPrimaryFullFileName)) {
        vcl::Dialogs().MessageDlg(Format(Text(texts::kReportReadOnly), {FpPrimaryFullFileName}), vcl::mtError,
                                  {vcl::mbOK});
        return false;
    }
    // A read-only secondary file does not stop the save. Only this copy of the name is cleared, so
    // the tab keeps its own and a later save tries that file again.
    QString secondary = FpSecondaryFullFileName;
    if (TVRNManager::mCheckForReadOnlyB(FpSecondaryFullFileName)) {
        vcl::Dialogs().MessageDlg(Format(Text(texts::kReportDisplayReadOnly), {FpSecondaryFullFileName}),
                                  vcl::mtError, {vcl::mbOK});
        secondary.clear();
    }
    vcl::THourglass hourglass;
    // The harness adds its part to the report before the writing below, and the report has to be
    // prepared for it first.
    if (FpRoot_Display) {
        FpRoot->mPrepareForHarnessExport();
        FpRoot_Display->mStartFillHarnessExport();
    }
    // The version numbers are renewed only when the report itself has changed; saving view state
    // alone leaves them as they were.
    if (FpReadyToBeSaved) {
        int major = 0, minor = 0, release = 0, build = 0;
        TVersionInformationController::mGetVersionInfoB(major, minor, release, build);
        TQOReport::TRVersion& version = *FpRoot->pRVersion();
        mInTransaction([&] {
            version.pRMajorVersion->set_pValue(major);
            version.pRMinorVersion->set_pValue(minor);
            version.pRReleaseNumber->set_pValue(release);
            version.pRBuildNumber->set_pValue(build);
        });
    }
    QString viewStateError;
    // Compared after the save: a different value tells the warning text that the primary file was
    // written although the view state was not.
    const QUuid guid = FpRoot->pGuid(); // every write of the primary file gives it a new one
    const QString error = TQOReport_Save::mXMLQuickSave(FpRoot.get(), !TKQClassMethods::mIsRunningWineB(), true, false,
                                                        FpPrimaryFullFileName, secondary, true, &viewStateError);
    // This error means the save failed, and the flag stays as it is. A view state error further
    // down is only a warning, and the save still counts as done.
    if (!error.isEmpty()) {
        vcl::Dialogs().MessageDlg(Format(Text(texts::kReportSaveError), {error}), vcl::mtError, {vcl::mbOK});
        return false;
    }
    if (!viewStateError.isEmpty())
        vcl::Dialogs().MessageDlg(mViewStateNotSavedText(Text(texts::kReportKind), FpPrimaryFullFileName,
                                                         FpRoot->pGuid() != guid, secondary, viewStateError),
                                  vcl::mtWarning, {vcl::mbOK});
    set_pReadyToBeSaved(false);
    // The counterpart of the mAddReportToHistoryListAsNecessary calls made when reports are
    // closed.
    form->mRemoveReportFromHistoryListAsIsNecessary(FpPrimaryFullFileName);
    return true;
}

// ---- TQORReportDisplayList

TQORReportDisplayList::TQORReportDisplayList(TqQOReportForm* yParentForm, vcl::TPageControl* yHoldingPageControl,
                                             vcl::TPanel* yMovingPanel, vcl::TPageControl* yMovingPageControl)
    : FpHoldingPageControl(yHoldingPageControl), FpParentForm(yParentForm), FpMovingPanel(yMovingPanel),
      FpMovingPageControl(yMovingPageControl) {}

TQORReportDisplayList::~TQORReportDisplayList() {
    // Moved out before the tabs go, since freeing a sheet frees the controls inside it.
    if (FpActiveTab) FpMovingPanel->set_Parent(FpParentForm->qInvisibleHoldingPanel);
    // Set directly and not through set_pActiveTab, which would rebuild menus and form contents
    // during teardown. The tabs are then freed in this body, while the list's members are alive,
    // because their destructors reach the form through the list.
    FpActiveTab = nullptr;
    set_pActiveReport(nullptr);
    while (!FItems.empty()) FItems.pop_back();
}

int TQORReportDisplayList::IndexOf(const TQOROneReportTree* yTab) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == yTab) return int(i);
    return -1;
}

void TQORReportDisplayList::Delete(int yIndex) {
    if (yIndex < 0 || yIndex >= Count()) return;
    // Taken out of the list first and freed when this method ends, so code run by its destructor
    // sees a list without it. FpActiveTab is not looked at here: callers must have made another
    // tab, or none, active before.
    std::unique_ptr<TQOROneReportTree> gone = std::move(FItems[size_t(yIndex)]);
    FItems.erase(FItems.begin() + yIndex);
    if (FpTabToSaveAs == gone.get()) FpTabToSaveAs = nullptr;
}

// yTo is the place in the finished list: with A B C D, Move(0, 2) erases A, inserts it at 2 in B C
// D and gives B C A D.
void TQORReportDisplayList::Move(int yFrom, int yTo) {
    if (yFrom == yTo || yFrom < 0 || yTo < 0 || yFrom >= Count() || yTo >= Count()) return;
    std::unique_ptr<TQOROneReportTree> moving = std::move(FItems[size_t(yFrom)]);
    FItems.erase(FItems.begin() + yFrom);
    FItems.insert(FItems.begin() + yTo, std::move(moving));
    vcl::TTabSheet* active = FpHoldingPageControl->ActivePage();
    // Detaching all sheets and attaching them again in list order makes the page order match the
    // list. The active page is noted before, as it cannot survive the detaching.
    for (auto& tab : FItems) tab->pTabSheet()->set_PageControl(nullptr);
    for (auto& tab : FItems) tab->pTabSheet()->set_PageControl(FpHoldingPageControl);
    if (active) FpHoldingPageControl->set_ActivePage(active);
}

TQOROneReportTree* TQORReportDisplayList::mAddOneTab(const QString& yPrimary, const QString& ySecondary,
                                                     vcl::TCustomHint* yCustomHint,
                                                     TColorSchemeList* yColorSchemeList) {
    // The list owns the tab, and the returned pointer is good until Delete. The tab has no report
    // yet, so set_pActiveTab will not show it before set_pRoot has given it one.
    FItems.push_back(std::make_unique<TQOROneReportTree>(this, FpHoldingPageControl, yPrimary, ySecondary,
                                                         yCustomHint, yColorSchemeList));
    return FItems.back().get();
}

TQOROneReportTree* TQORReportDisplayList::mFindUsingPrimaryFileName(const QString& yPrimaryFullFileName) const {
    for (const auto& tab : FItems)
        if (mIsTheSameFile(tab->pPrimaryFullFileName(), yPrimaryFullFileName)) return tab.get();
    return nullptr;
}

TQOROneReportTree* TQORReportDisplayList::mFindUsingTabsheet(const vcl::TTabSheet* yTabsheet) const {
    for (const auto& tab : FItems)
        if (tab->pTabSheet() == yTabsheet) return tab.get();
    return nullptr;
}

bool TQORReportDisplayList::mAtLeastOneFileNeedsToBeSaved() const {
    for (const auto& tab : FItems)
        if (tab.get() != FpActiveTab && tab->pReadyToBeSaved()) return true;
    return false;
}

void TQORReportDisplayList::mFileSave_SaveAll_EnableOrDisable() {
    // With changes in the active tab alone, Save is enabled and Save All disabled; with changes in
    // another tab alone, it is the other way round.
    FpParentForm->mAction(QStringLiteral("qQORFileSaveAction"))->set_Enabled(FpActiveTab && FpActiveTab->pReadyToBeSaved());
    FpParentForm->mAction(QStringLiteral("qQORFileSaveAllAction"))->set_Enabled(mAtLeastOneFileNeedsToBeSaved());
}

void TQORReportDisplayList::set_pActiveTab(TQOROneReportTree* yTab) {
    if (yTab == FpActiveTab) return;
    if (yTab && !yTab->pRoot()) yTab = nullptr; // a tab without a report is never shown
    TqQOReportForm* form = FpParentForm;
    if (TQOROneReportTree* old = FpActiveTab) {
        form->qTreeViewPopupMenu->Items()->Clear();
        // Read before the form's active node is cleared, then deselected in the tab being left.
        vcl::TTreeNode* selected = old->pTreeView()->Selected();
        form->set_pActiveTreeNode(nullptr);
        if (selected) TEC_DLink::mSelectThisNode(old->pTreeView(), selected, false);
    }
    // Set before the menu is rebuilt, because the menu's check mark is decided by comparing each
    // tab with it.
    FpActiveTab = yTab;
    set_pActiveReport(yTab ? yTab->pRoot() : nullptr);
    mUpdateTheMainMenuReports();
    const bool any = yTab != nullptr;
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{FpHoldingPageControl, form->qExampleSplitter,
                                                                   form->qExamplePanel})
        c->set_Visible(any);
    for (const char* name : {"qQORFileSaveAs", "qQORFileSaveCopyAs", "qQORFileRename", "qQORFileDeleteFromDiskAction",
                             "qQORFileCloseAction", "qQORFileCloseAllAction"})
        form->mAction(Text(name))->set_Enabled(any);
    form->mAction(QStringLiteral("qQORFileCloseAllButActiveDocumentAction"))->set_Enabled(any && Count() > 1);
    if (yTab) {
        FpMovingPanel->set_Parent(yTab->pScrollBox());
        FpMovingPanel->set_Align(vcl::alClient);
        FpHoldingPageControl->set_ActivePage(yTab->pTabSheet());
        vcl::TTreeView* tree = yTab->pTreeView();
        if (vcl::TTreeNode* selected = tree->Selected()) {
            if (TEC_DLink* link = TEC_DLink::mGetDLinkFromTreeNodeC(selected)) {
                // During a menu event the popup menu is not built at once. The link, tree and node
                // are noted in the pending globals instead, and elsewhere the menu is built
                // directly.
                if (gIsInsideMenuEvent) {
                    gPendingPopupDLink = link;
                    gPendingPopupTreeView = tree;
                    gPendingPopupTreeNode = selected;
                } else {
                    link->mBuildThePopupMenu(tree, selected);
                }
            }
            TEC_DLink::mSelectThisNode(tree, selected, true);
            form->set_pActiveTreeNode(selected);
        }
        form->mShowTheReportValues(yTab);
        mFileSave_SaveAll_EnableOrDisable();
        form->mAdjustVisibility();
    } else {
        // Off the sheet before the caller can delete the tab, so the shared panel is not freed
        // with it.
        FpMovingPanel->set_Parent(form->qInvisibleHoldingPanel);
        mFileSave_SaveAll_EnableOrDisable();
        for (const char* name : {"qQORFileSaveAs", "qQORFileSaveCopyAs", "qQORFileRename", "qQORFileDeleteFromDiskAction"})
            form->mAction(Text(name))->set_Enabled(false);
    }
    form->mBuildFieldListView();
    form->mUpdateRichEditExamples(true, false);
    form->mRefreshReportMainMenuSubMenuItems();
}

bool TQORReportDisplayList::mSaveAll(bool yAskToSave) {
    vcl::THourglass hourglass;
    // Remembered because a No for a new report makes its neighbour active during the loop. Say A
    // is new and active, B and C follow: No for A activates B, then Cancel for C ends the loop,
    // and C is shown as the report that still needs attention.
    TQOROneReportTree* const active = FpActiveTab;
    TQOROneReportTree* refused = nullptr;
    for (int i = 0; i < Count() && !refused; ++i)
        if (!Items(i)->mSaveTheKTree(yAskToSave)) refused = Items(i);
    // The report still unsaved is shown in place of an active new one that was dropped.
    if (refused && active && !active->pRoot()) set_pActiveTab(refused);
    // Runs after a refusal too, so tabs emptied before the Cancel do not stay behind.
    mCloseReportlessTabs();
    return !refused;
}

TQOROneReportTree* TQORReportDisplayList::mNeighbourOf(const TQOROneReportTree* yTab,
                                                       const std::function<bool(const TQOROneReportTree*)>& yGoes) const {
    const int index = IndexOf(yTab);
    const auto stays = [&](int i) { return Items(i)->pRoot() && !(yGoes && yGoes(Items(i))); };
    // With tabs A B C D and yTab B, the order tried is C, D, A. A tab not in the list has index
    // -1, so the search simply starts at the first tab.
    for (int i = index + 1; i < Count(); ++i)
        if (stays(i)) return Items(i);
    for (int i = index - 1; i >= 0; --i)
        if (stays(i)) return Items(i);
    return nullptr;
}

void TQORReportDisplayList::mDeleteTabs(const std::function<bool(const TQOROneReportTree*)>& yGoes) {
    const bool activeGoes = FpActiveTab && yGoes(FpActiveTab);
    // Chosen while the active tab is still in the list, since its index is where the search
    // starts, and with yGoes so that a tab about to be deleted is not picked.
    TQOROneReportTree* next = activeGoes ? mNeighbourOf(FpActiveTab, yGoes) : FpActiveTab;
    if (activeGoes) set_pActiveTab(nullptr);
    bool any = false;
    // From the end, so a deletion does not shift the tabs still to be looked at.
    for (int i = Count() - 1; i >= 0; --i) {
        if (!yGoes(Items(i))) continue;
        Delete(i);
        any = true;
    }
    set_pActiveTab(next);
    // Needed besides set_pActiveTab, which returns early when the active tab has not changed, and
    // whose rebuild at the switch to null still listed the deleted tabs. Menu items carry tab
    // pointers, so stale ones must go.
    if (any) {
        mUpdateTheMainMenuReports();
        FpParentForm->mRefreshReportMainMenuSubMenuItems();
    }
}

void TQORReportDisplayList::mCloseReportlessTabs() {
    mDeleteTabs([](const TQOROneReportTree* yTab) { return !yTab->pRoot(); });
}

void TQORReportDisplayList::mCloseActiveTab(const std::function<bool()>& yBeforeRemoval) {
    // Kept, because a No for a new report moves FpActiveTab to the neighbour while this tab is
    // still to be removed.
    TQOROneReportTree* active = FpActiveTab;
    if (!active) return;
    const bool saved = active->mSaveTheKTree(true);
    // A new report answered No has lost its report: its tab goes, with no file to keep.
    if (active->pRoot()) {
        if (!saved) return;
        // Asked once the save has gone through: false keeps the tab open, but what was written
        // stays written.
        if (yBeforeRemoval && !yBeforeRemoval()) return;
        FpParentForm->mAddReportToHistoryListAsNecessary(active->pPrimaryFullFileName(),
                                                         active->pSecondaryFullFileName());
    }
    mDeleteTabs([active](const TQOROneReportTree* yTab) { return yTab == active; });
}

void TQORReportDisplayList::mCloseAllButActiveTab() {
    // Two passes: all the other tabs are saved before any is closed, so a Cancel halfway leaves
    // the reports open.
    bool refused = false;
    for (int i = 0; i < Count() && !refused; ++i)
        if (Items(i) != FpActiveTab && !Items(i)->mSaveTheKTree(true)) refused = true;
    if (!refused)
        for (int i = Count() - 1; i >= 0; --i) {
            // Emptied tabs are passed over here, so they get no history entry, and are removed by
            // mCloseReportlessTabs below.
            if (Items(i) == FpActiveTab || !Items(i)->pRoot()) continue;
            FpParentForm->mAddReportToHistoryListAsNecessary(Items(i)->pPrimaryFullFileName(),
                                                             Items(i)->pSecondaryFullFileName());
            Delete(i);
        }
    mCloseReportlessTabs();
    if (refused) return;
    // set_pActiveTab normally sets this, but the active tab has not changed, so it must be
    // switched off here.
    FpParentForm->mAction(QStringLiteral("qQORFileCloseAllButActiveDocumentAction"))->set_Enabled(false);
    mUpdateTheMainMenuReports();
    FpParentForm->mRefreshReportMainMenuSubMenuItems();
}

void TQORReportDisplayList::mCloseAllTabs() {
    if (!mSaveAll(true)) return;
    // mSaveAll has already removed the emptied tabs, so those left hold reports and go into the
    // history. None may be active while being deleted.
    set_pActiveTab(nullptr);
    for (int i = Count() - 1; i >= 0; --i) {
        FpParentForm->mAddReportToHistoryListAsNecessary(Items(i)->pPrimaryFullFileName(),
                                                         Items(i)->pSecondaryFullFileName());
        Delete(i);
    }
    mUpdateTheMainMenuReports();
    FpParentForm->mRefreshReportMainMenuSubMenuItems();
}

// Nothing is asked or saved: reports without a file of their own are dropped with their changes
// and get no history entry.
void TQORReportDisplayList::mCloseAllNewTabs() {
    mDeleteTabs([](const TQOROneReportTree* yTab) { return yTab->pForceSaveAs() || !yTab->pRoot(); });
}

void TQORReportDisplayList::mUpdateTheMainMenuReports() {
    vcl::TMenuItem* menu = ReportMainWindow().mReportsMenu();
    if (!menu) return;
    while (menu->Count() > 3) menu->Delete(menu->Count() - 1);
    bool separated = false;
    for (const auto& tab : FItems) {
        if (!tab->pRoot()) continue;
        // The exchange gives false just once, so one line comes before the first report and none
        // when no report is open. Two reports after the three fixed items make six entries.
        if (!std::exchange(separated, true)) {
            auto line = std::make_unique<vcl::TMenuItem>();
            line->set_Caption(QStringLiteral("-"));
            menu->Add(std::move(line));
        }
        auto item = std::make_unique<vcl::TMenuItem>();
        // The ampersands are doubled after the cut, so they do not count towards its length and a
        // pair cannot be split.
        item->set_Caption(
            Literal(ReportMenuCaption(tab->pPrimaryFullFileName(), tab->pRoot()->pQOReportName->pValue(), texts::kMainMenuCut)));
        item->set_Checked(tab.get() == FpActiveTab);
        item->set_Hint(tab->pPrimaryFullFileName());
        // A plain pointer that does not keep the tab alive, so this menu has to be rebuilt after
        // tabs are deleted.
        item->set_Tag(std::intptr_t(tab.get()));
        // A click handler supplied by the main window comes first; without one, the report form
        // selects the tab itself.
        const vcl::TNotifyEvent click = ReportMainWindow().mReportItemClick();
        item->set_OnClick(click ? click : Method<&TqQOReportForm::mSelectThisReportTab>(FpParentForm));
        menu->Add(std::move(item));
    }
}

} // namespace quill
