/*
 * Makes the main window and carries it from first start to closing. The constructor builds
 * actions, menus, layout and tool bars, connects the handlers and then lets FormCreate register
 * the form with the parts of the program that need it. The first FormShow loads the settings and,
 * on its way out, runs the first layout; FormCloseQuery saves before it lets the window go, and
 * FormDestroy undoes the registrations. One set of field controls serves the outline tabs: it is
 * built on a hidden panel and handed to the tab list.
 */
#include "mainwindow/ktree_form.h"

#include <QFontInfo>
#include "search/ui/find_commands.h"

#include "framework/helpers/class_methods.h"
#include "framework/colors/color_schemes.h"
#include "framework/objects/manager.h"
#include "framework/ui/display_links.h"
#include "framework/links/win_containers.h"
#include "mainwindow/help/help_windows.h"
#include "mainwindow/main_form_texts.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/dialogs.h"
#include "platform/shell/process_state.h"

#include <QApplication>
#include <QFontInfo>
#include <QMainWindow>

namespace quill {

TqKTreeForm* qKTreeForm = nullptr;

namespace {
constexpr int kDesignClientWidth = 680;
constexpr int kDesignClientHeight = 478;
// The notes fields keep this height at least: a smaller page scrolls instead.
constexpr int kMinNotesHeight = 80;

// Tahoma, or the family drawn in its place where it is not installed: the name the window
// gives as its own font is the one used.
QFont FormFont(int yPoints) {
    // QFontInfo tells which family is really used for the font asked for, and that name replaces
    // the wished one. mDisplayFontName later gives this family to the tabs and trees when no
    // custom font is set.
    QFont font(QString::fromUtf8(texts::kMainFormFont), yPoints);
    font.setFamily(QFontInfo(font).family());
    return font;
}

// Runs a step of the window's set-up or tear-down: with a debugger attached the failure
// is announced and passes on, otherwise it is swallowed.
template <class F> void Protected(bool yDebugger, const char* yMessage, F&& yStep) {
    try {
        yStep();
    } catch (const std::exception&) {
        // Only failures derived from std::exception come here; anything else thrown passes on,
        // debugger or not.
        if (!yDebugger) return;
        vcl::ShowMessage(QString::fromUtf8(yMessage));
        throw;
    }
}
} // namespace

TqKTreeForm::TqKTreeForm() {
    set_Name(QStringLiteral("qKTreeForm"));
    set_Caption(QString::fromUtf8(texts::kMainFormCaption));
    set_Font(FormFont(10));
    set_MinSize(300, 400);
    Window()->resize(kDesignClientWidth, kDesignClientHeight);
    // The order of the building steps matters. mBuildLayout uses popup menus and looks up an
    // action, so those are made before it, and mConnectHandlers needs the controls, the menu items
    // and the actions. mDoCreate follows the connecting, so that OnCreate has its handler by then.
    mBuildActions();
    mBuildMenus();
    mBuildPopupMenus();
    mBuildLayout();
    mBuildToolBars();
    mConnectHandlers();
    // The size given at the start was set before the menus and bars stood; the client area is set
    // again now that they are in place.
    set_ClientSize(kDesignClientWidth, kDesignClientHeight);
    mCentreOnScreen(); // where a first start shows it
    mDoCreate();
    // Set last, and withdrawn first in the destructor, so nothing reaches the form this way while
    // it is half built or being taken down.
    shell::TOnlyOnceInstance::mSetReceiver(this);
}

TqKTreeForm::~TqKTreeForm() {
    shell::TOnlyOnceInstance::mSetReceiver(nullptr);
    // Run from this destructor because FormDestroy uses members of this class, which are gone once
    // this body and the members' own destructors have ended.
    mDoDestroy();
    if (qKTreeForm == this) qKTreeForm = nullptr;
}

void TqKTreeForm::mConnectHandlers() {
    set_OnCreate(Method<&TqKTreeForm::FormCreate>(this));
    set_OnShow(Method<&TqKTreeForm::FormShow>(this));
    set_OnPaint(Method<&TqKTreeForm::FormPaint>(this));
    set_OnCanResize(Method<&TqKTreeForm::FormCanResize>(this));
    set_OnCloseQuery(Method<&TqKTreeForm::FormCloseQuery>(this));
    set_OnDestroy(Method<&TqKTreeForm::FormDestroy>(this));
    qActionList->set_OnUpdate(Method<&TqKTreeForm::qActionListUpdate>(this));
    // Opening a top menu fires its click, so these handlers bring the entries up to date just
    // before the user sees them.
    mMenuItem(QStringLiteral("Edit1"))->set_OnClick(Method<&TqKTreeForm::Edit1Click>(this));
    mMenuItem(QStringLiteral("Navigation1"))->set_OnClick(Method<&TqKTreeForm::Navigation1Click>(this));
    qWindowOnMainMenu->set_OnClick(Method<&TqKTreeForm::qWindowOnMainMenuClick>(this));
    qPageControl->set_OnChange(Method<&TqKTreeForm::qPageControlChange>(this));
    qPageControl->set_OnDrawTab(Method<&TqKTreeForm::qPageControlDrawTab>(this));
    qPageControl->set_OnMouseDown(Method<&TqKTreeForm::qPageControlMouseDown>(this));
    qPageControl->set_OnDragOver(Method<&TqKTreeForm::qPageControlDragOver>(this));
    qPageControl->set_OnDragDrop(Method<&TqKTreeForm::qPageControlDragDrop>(this));
    qPageControl->set_OnMouseMove(Method<&TqKTreeForm::qPageControlMouseMove>(this));
    qPageControl->set_OnMouseLeave(Method<&TqKTreeForm::qPageControlMouseLeave>(this));
    // These commands are connected by the name of their action, which must match the name it was
    // built with. The groups below connect their own commands.
    mOn<&TqKTreeForm::qSelectNextOutlineTabActionExecute>("qSelectNextOutlineTabAction");
    mOn<&TqKTreeForm::qSelectPreviousOutlineTabActionExecute>("qSelectPreviousOutlineTabAction");
    mOn<&TqKTreeForm::qFileExitActionExecute>("qFileExitAction");
    mOn<&TqKTreeForm::qHelpAboutActionExecute>("qHelpAboutAction");
    mConnectFileCommands();
    mConnectNodeEditing();
    mConnectSearchCommands();
    mConnectViewCommands();
    mConnectNotesCommands();
    mConnectColorCommands();
    mConnectTabTextCommands();
    mConnectCodeManagerCommands();
    mConnectReferenceCommands();
    mConnectSumCommands();
    mConnectReportCommands();
    mConnectImageCommands();
    mConnectCaptureCommands();
    mConnectHelpCommands();
}

// ---- layout

void TqKTreeForm::mBuildLayout() {
    const auto named = [](auto* yControl, const char* yName) {
        yControl->set_Name(QString::fromUtf8(yName));
        return yControl;
    };
    ToolBar1 = named(vcl::Create<vcl::TToolBar>(this), "ToolBar1");
    ToolBar1->set_Parent(this);
    ToolBar1->set_Align(vcl::alTop);
    qStatusBar = named(vcl::Create<vcl::TStatusBar>(this), "qStatusBar");
    qStatusBar->set_Font(FormFont(8));
    qStatusBar->set_Parent(this);
    qStatusBar->set_Align(vcl::alBottom);
    qStatusBar->mAddPanel(200);
    qStatusBar->mAddPanel(200);
    // The third panel, index 2, is the one qStatusBarHint writes the hints to.
    qStatusBar->mAddPanel(0);
    qPageControl = named(vcl::Create<vcl::TPageControl>(this), "qPageControl");
    qPageControl->set_Parent(this);
    // The tabs are painted by qPageControlDrawTab, connected in mConnectHandlers.
    qPageControl->set_OwnerDraw(true);
    qPageControl->set_ShowHint(true);
    qPageControl->set_PopupMenu(qMainPageControlPopupMenu);
    qPageControl->set_Visible(false);
    // A hidden parent for controls that must exist without being seen: the two comparison and
    // export rich edits, and the field panel until the tab list takes it over in FormCreate.
    qInvisibleHoldingPanel = named(vcl::Create<vcl::TPanel>(this), "qInvisibleHoldingPanel");
    qInvisibleHoldingPanel->set_Parent(this);
    qInvisibleHoldingPanel->SetBounds(0, 0, kDesignClientWidth, kDesignClientHeight);
    qInvisibleHoldingPanel->set_Visible(false);
    qHiddenRichEditForComparison = named(vcl::Create<vcl::TRichEdit>(this), "qHiddenRichEditForComparison");
    qHiddenRichEditForExport = named(vcl::Create<vcl::TRichEdit>(this), "qHiddenRichEditForExport");
    for (vcl::TRichEdit* hidden : {qHiddenRichEditForComparison, qHiddenRichEditForExport}) {
        hidden->set_Font(FormFont(8));
        hidden->set_Parent(qInvisibleHoldingPanel);
        hidden->set_Visible(false);
    }
    qBalloonHint = named(vcl::Create<vcl::TCustomHint>(this), "qBalloonHint");
    qBalloonHint->set_Delay(332);
    mBuildFieldPanel();
}

void TqKTreeForm::mBuildFieldPanel() {
    // Names the control and puts it on its parent in one go. The form owns them all through
    // Create, whatever parent they sit on or are moved to.
    const auto make = [&](auto* yControl, const char* yName, vcl::TWinControl* yParent) {
        yControl->set_Name(QString::fromUtf8(yName));
        yControl->set_Parent(yParent);
        return yControl;
    };
    // Labels without a name of their own are fixed captions; those kept in a field are given a
    // name by the caller afterwards.
    const auto label = [&](vcl::TWinControl* yParent, const char* yCaption, int yLeft, int yTop) {
        auto* l = vcl::Create<vcl::TLabel>(this);
        l->set_Caption(QString::fromUtf8(yCaption));
        l->set_Parent(yParent);
        l->set_Left(yLeft);
        l->set_Top(yTop);
        return l;
    };
    // Positions are given for the starting size, and the anchors hold the distances to the edges
    // from there on. So a parent gets its bounds before its children are placed.
    const vcl::TAnchors stretch{vcl::akLeft, vcl::akTop, vcl::akRight};
    const vcl::TAnchors all{vcl::akLeft, vcl::akTop, vcl::akRight, vcl::akBottom};
    const int width = kDesignClientWidth - 220;

    qMovingPanel = make(vcl::Create<vcl::TPanel>(this), "qMovingPanel", qInvisibleHoldingPanel);
    qMovingPanel->SetBounds(0, 0, width, kDesignClientHeight - 60);
    qMovingPanel->set_Align(vcl::alClient);
    // A font of its own: the fields look the same in every outline tab and before the first.
    qMovingPanel->set_Font(FormFont(8));
    qEditToolBar = make(vcl::Create<vcl::TToolBar>(this), "qEditToolBar", qMovingPanel);
    qEditToolBar->set_Font(FormFont(8));
    qEditToolBar->set_Align(vcl::alTop);
    qMovingPageControl = make(vcl::Create<vcl::TPageControl>(this), "qMovingPageControl", qMovingPanel);
    qMovingPageControl->set_Align(vcl::alClient);
    qMovingPageControl->set_PopupMenu(qPageControlPopupMenu);
    qMovingPageControl->Widget()->setMinimumWidth(260);

    // The outline's own fields.
    qRootTabSheet = make(vcl::Create<vcl::TTabSheet>(this), "qRootTabSheet", qMovingPageControl);
    // Neither page shows a tab of its own; which of the two is in front is not left to a click on
    // a tab.
    qRootTabSheet->set_TabVisible(false);
    auto* rootBox = make(vcl::Create<vcl::TScrollBox>(this), "qRootScrollBox", qRootTabSheet);
    rootBox->set_Align(vcl::alClient);
    // The floor of 300 keeps the widths taken from w positive: the narrowest, w - 180, is then
    // still 120. With w = 452 the title field is 452 - 108 = 344 wide and runs from 100 to 444,
    // which leaves 8 at the right.
    const int w = std::max(300, qMovingPanel->Width() - 8);
    rootBox->SetBounds(0, 0, w, 380);
    label(rootBox, "Outline Title:", 8, 10);
    qRootTitleEdit = make(vcl::Create<vcl::TEdit>(this), "qRootTitleEdit", rootBox);
    qRootTitleEdit->SetBounds(100, 8, w - 108, 22);
    qRootTitleEdit->set_Anchors(stretch);
    label(rootBox, "Created:", 8, 38);
    qRootCreatedOnValueLabel = make(vcl::Create<vcl::TLabel>(this), "qRootCreatedOnValueLabel", rootBox);
    qRootCreatedOnValueLabel->SetBounds(100, 38, 200, 16);
    label(rootBox, "Last Saved:", 8, 58);
    qRootModifiedOnValueLabel = make(vcl::Create<vcl::TLabel>(this), "qRootModifiedOnValueLabel", rootBox);
    qRootModifiedOnValueLabel->SetBounds(100, 58, 200, 16);
    label(rootBox, "Notes:", 8, 80);
    qOutlineNotesRichEdit = make(vcl::Create<vcl::TRichEdit>(this), "qOutlineNotesRichEdit", rootBox);
    // 380 - 106 = 274 high from 98 down, so the notes end at 372, 8 above the bottom of the box.
    // All four anchors let them take up what the page gains.
    qOutlineNotesRichEdit->SetBounds(8, 98, w - 16, 380 - 106);
    qOutlineNotesRichEdit->set_Anchors(all);
    // 98 + 80 + 8 = 186: the top of the notes, their least height and the margin below.
    rootBox->set_MinClientHeight(98 + kMinNotesHeight + 8); // lower, the page scrolls to the notes

    // The selected node's fields.
    qOutlineNodeTabSheet = make(vcl::Create<vcl::TTabSheet>(this), "qOutlineNodeTabSheet", qMovingPageControl);
    qOutlineNodeTabSheet->set_TabVisible(false);
    auto* nodeBox = make(vcl::Create<vcl::TScrollBox>(this), "qOutlineNodeScrollBox", qOutlineNodeTabSheet);
    nodeBox->set_Align(vcl::alClient);
    nodeBox->SetBounds(0, 0, w, 380);
    qFieldsTopPanel = make(vcl::Create<vcl::TPanel>(this), "qFieldsTopPanel", nodeBox);
    qFieldsTopPanel->SetBounds(0, 0, w, 170);
    qFieldsTopPanel->set_Align(vcl::alTop);
    qOutlineNodeTitleLabel = label(qFieldsTopPanel, "Node Title:", 8, 10);
    qOutlineNodeTitleLabel->set_Name(QStringLiteral("qOutlineNodeTitleLabel"));
    qOutlineNodeTitleEdit = make(vcl::Create<vcl::TEdit>(this), "qOutlineNodeTitleEdit", qFieldsTopPanel);
    // Ends at w - 80, which leaves a gap of 8 before the check box at w - 72. That box is anchored
    // to the right only, so both move together when the page is widened.
    qOutlineNodeTitleEdit->SetBounds(100, 8, w - 180, 22);
    qOutlineNodeTitleEdit->set_Anchors(stretch);
    qNodeActiveCheckBox = make(vcl::Create<vcl::TCheckBox>(this), "qNodeActiveCheckBox", qFieldsTopPanel);
    qNodeActiveCheckBox->set_Caption(QStringLiteral("Active:"));
    qNodeActiveCheckBox->SetBounds(w - 72, 8, 68, 22);
    qNodeActiveCheckBox->set_Anchors(vcl::TAnchors{vcl::akTop, vcl::akRight});
    qOutlineNodeExternalReferenceSpeedButton =
        make(vcl::Create<vcl::TToolButton>(this), "qOutlineNodeExternalReferenceSpeedButton", qFieldsTopPanel);
    qOutlineNodeExternalReferenceSpeedButton->set_Caption(QStringLiteral("Reference"));
    qOutlineNodeExternalReferenceSpeedButton->SetBounds(8, 36, 86, 22);
    // The action is looked up by name here, so mBuildActions must have run.
    qOutlineNodeExternalReferenceSpeedButton->set_Action(
        mAction(QStringLiteral("qOffFocusExternalReferenceButtonPushAction")));
    qOutlineNodeExternalReferenceEdit =
        make(vcl::Create<vcl::TEdit>(this), "qOutlineNodeExternalReferenceEdit", qFieldsTopPanel);
    qOutlineNodeExternalReferenceEdit->SetBounds(100, 36, w - 108, 22);
    qOutlineNodeExternalReferenceEdit->set_Anchors(stretch);
    qOutlineNodeKeyWordsLabel = label(qFieldsTopPanel, "Key Words:", 8, 66);
    qOutlineNodeKeyWordsLabel->set_Name(QStringLiteral("qOutlineNodeKeyWordsLabel"));
    qOutlineNodeKeyWordsEdit = make(vcl::Create<vcl::TEdit>(this), "qOutlineNodeKeyWordsEdit", qFieldsTopPanel);
    qOutlineNodeKeyWordsEdit->SetBounds(100, 64, w - 108, 22);
    qOutlineNodeKeyWordsEdit->set_Anchors(stretch);
    qOutlineNodeSummaryLabel = label(qFieldsTopPanel, "Summary:", 8, 94);
    qOutlineNodeSummaryLabel->set_Name(QStringLiteral("qOutlineNodeSummaryLabel"));
    qOutlineNodeSummaryMemo = make(vcl::Create<vcl::TMemo>(this), "qOutlineNodeSummaryMemo", qFieldsTopPanel);
    qOutlineNodeSummaryMemo->SetBounds(100, 92, w - 108, 72);
    qOutlineNodeSummaryMemo->set_Anchors(stretch);
    Splitter1 = make(vcl::Create<vcl::TSplitter>(this), "Splitter1", nodeBox);
    // The tops 0, 171 and 176 put the splitter right under the fields' panel and the notes below
    // it. Dragging it shares the height between the two.
    Splitter1->SetBounds(0, 171, w, 4);
    Splitter1->set_Align(vcl::alTop);
    qNotesPanel = make(vcl::Create<vcl::TPanel>(this), "qNotesPanel", nodeBox);
    qNotesPanel->SetBounds(0, 176, w, 200);
    qNotesPanel->set_Align(vcl::alClient);
    qOutlineNodeNotesLabelLabel = label(qNotesPanel, "Notes:", 8, 4);
    qOutlineNodeNotesLabelLabel->set_Name(QStringLiteral("qOutlineNodeNotesLabelLabel"));
    qOutlineNodeNotesRichEdit = make(vcl::Create<vcl::TRichEdit>(this), "qOutlineNodeNotesRichEdit", qNotesPanel);
    // Taken from the panel's client area: at 200 high the notes get 200 - 30 = 170, from 22 to
    // 192, with 8 left below.
    qOutlineNodeNotesRichEdit->SetBounds(8, 22, qNotesPanel->ClientWidth() - 16, qNotesPanel->ClientHeight() - 30);
    qOutlineNodeNotesRichEdit->set_Anchors(all);
    // 176 + 22 + 80 + 8 = 286: the top of the notes panel, the notes' place in it, their least
    // height and the margin. A lower page scrolls.
    nodeBox->set_MinClientHeight(176 + 22 + kMinNotesHeight + 8);
}

// ---- fields with setters

void TqKTreeForm::set_pPersist(std::unique_ptr<TKTreePersist> y) { FpPersist = std::move(y); }

void TqKTreeForm::set_pTabList(std::unique_ptr<TKTreeListOfDisplayedTrees> y) {
    // The active tab is let go while FpTabList still holds the old list. In the assignment below
    // the pointer already has its new value, null in FormDestroy, when the old list is destroyed.
    if (FpTabList && FpTabList->pActiveTab()) FpTabList->set_pActiveTab(nullptr);
    FpTabList = std::move(y);
}

void TqKTreeForm::set_pLastUsedSavePath(const QString& y) {
    if (y != FpLastUsedSavePath) FpLastUsedSavePath = y;
}

void TqKTreeForm::set_pCustomBasePathForm(const QString& y) {
    if (y == FpCustomBasePath) return;
    FpCustomBasePath = y;
    // The folder is made of the base path and the scheme path, so both setters work it out anew.
    // Before the scheme list exists only the path is stored.
    if (gColorSchemeList) gColorSchemeList->set_pListColorSchemePath(mColorSchemeFolder());
}

void TqKTreeForm::set_pCustomColorSchemeFilesPath(const QString& y) {
    if (y == FpCustomColorSchemeFilesPath) return;
    FpCustomColorSchemeFilesPath = y;
    if (gColorSchemeList) gColorSchemeList->set_pListColorSchemePath(mColorSchemeFolder());
}

QString TqKTreeForm::mColorSchemeFolder() const {
    return TKQClassMethods::mFullPath(FpCustomBasePath, FpCustomColorSchemeFilesPath);
}

QString TqKTreeForm::mDisplayFontName() const {
    return FpOutlinePlusFontNameIsCustom ? FpOutlinePlusFontName : Font().family();
}

void TqKTreeForm::set_pActiveTreeNode(vcl::TTreeNode* yNode) {
    // Set without a test for the same node, so that mActiveTreeNodeChanged runs even when the node
    // is selected again.
    FpActiveTreeNode = yNode;
    mActiveTreeNodeChanged();
}

void TqKTreeForm::set_pEditPasteAsTextIsEnabled(bool y) {
    // Shift+Ctrl+V moves between two twin actions: the visible one has it when y is true, the
    // hidden one when it is false. An unchanged value returns at once, which is why FormCreate
    // sets the field to the opposite first.
    if (y == FpEditPasteAsTextIsEnabled) return;
    FpEditPasteAsTextIsEnabled = y;
    vcl::TAction* visible = mAction(QStringLiteral("qEditPasteAsTextAction"));
    vcl::TAction* hidden = mAction(QStringLiteral("qEditPasteAsTextHiddenAction"));
    const QKeySequence key(QStringLiteral("Shift+Ctrl+V"));
    visible->set_Enabled(y);
    visible->set_ShortCut(y ? key : QKeySequence());
    hidden->set_Enabled(!y);
    hidden->set_ShortCut(y ? QKeySequence() : key);
}

// ---- form events

void TqKTreeForm::FormCreate(TObject* Sender) {
    // The globals are set first, so that code called by the steps below can already find the
    // window.
    qKTreeForm = this;
    SetOutlineWindow(this);
    SetReportMainWindow(this);
    Window()->setAcceptDrops(true);
    // The rich edits hold texts of any length: no limit to raise.
    FpIsRunningWithDebugHook = shell::IsDebuggerAttached();
    if (FpIsRunningWithDebugHook)
        vcl::Dialogs().MessageDlg(QString::fromUtf8(texts::kReleaseModeMessage), vcl::mtCustom, {vcl::mbOK});
    FpWrapRichEdit = true;
    FpHasBeenUnlocked = false;
    FpFontSizeFields = 8;
    FpTreeViewFontSize = 8;
    FpOutlineTabFontSize = 8;
    vcl::Application().set_OnIdle(vcl::TIdleEvent::OfFunction<&TEC_DLink::mOnIdleBuildPopup>());
    // No tab is under the mouse yet; 0 would mean the first one.
    FpMousePositionTabIndex = -1;
    mAssignFormCreateShortCuts();
    // The manager only borrows these controls. The form keeps them, and FormDestroy takes the
    // pointers back before the controls go.
    gVRNManager->set_pHiddenTRichEdit(qHiddenRichEditForComparison);
    gVRNManager->set_pHiddenTRichEditForExport(qHiddenRichEditForExport);
    gVRNManager->set_pRichEditPopupMenu(qRichEditscNotesPopupMenu);
    gVRNManager->set_pGroupingPageControl(qPageControl);
    // The field is made true so that the next line is a change. With false already in it the
    // setter would return early and neither twin would get its state and shortcut.
    FpEditPasteAsTextIsEnabled = true;
    set_pEditPasteAsTextIsEnabled(false);
    qPageControl->set_Align(vcl::alClient);
    set_pTabList(std::make_unique<TKTreeListOfDisplayedTrees>(this, qPageControl, qMovingPanel, qMovingPageControl));
    mRegisterNewNodeCallbacks(true);
    // No outline is open yet, so there is nothing to save.
    for (const char* name : {"qFileSave_Action", "qFileSaveAll_Action", "qFileSaveAllHidden_Action"})
        mAction(QString::fromUtf8(name))->set_Enabled(false);
    vcl::SetApplicationOnHint(Method<&TqKTreeForm::qStatusBarHint>(this));
    // The bridge is the connection's context: Qt drops the connection when that object is
    // destroyed, so the lambda does not run on with a dead form.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, mBridge(), [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive) vcl::Fire(Method<&TqKTreeForm::qApplicationEventsActivate>(this), this);
    });
    qActionList->set_AutoUpdate(true);
}

// The shortcuts given in FormCreate are in the command table already; the run-time twins
// (Save All, Paste as Text) get theirs from their setters. Ctrl+A is Save As in every
// control, the notes (whose popup holds Select All) too.
void TqKTreeForm::mAssignFormCreateShortCuts() { mAddFormWideShortCut(qFileSaveAs()->ShortCut()); }

void TqKTreeForm::FormShow(TObject* Sender) {
    if (FpPersist) return; // shown once: the settings are applied at the first show only
    // The splash release and the first layout run on every way out.
    struct TFinally {
        // Declared after the early return, so it acts for the first show only, but then also when
        // a step below throws. The two calls are guarded one by one: an exception that left a
        // destructor would end the program, and a failed layout must not keep the queue from being
        // run.
        TqKTreeForm* fForm;
        ~TFinally() {
            vcl::CallSafely([&] { fForm->set_pIsShowing(true); });
            vcl::CallSafely([] { shell::TOnlyOnceInstance::mRunQueue(); });
        }
    } finally{this};
    // This also sets the mark tested at the top: from here on a further show returns at once.
    set_pPersist(std::make_unique<TKTreePersist>(this));
    FpPersist->mInitializeIni();
    // The searches are given the place of the global ini, so the ini is initialised before them.
    FpPersist->mInitializeSavedSearches(FpPersist->pLocationOfGlobalIni(),
                                        QString::fromUtf8(texts::kSavedSearchExtension));
    if (TKQInitializeForm* place = FpPersist->pKQInitializeForm()) place->mApplyValuesToForm();
}

void TqKTreeForm::FormPaint(TObject* Sender) {
    // With appeals off the usage centre never asks for a donation.
}

void TqKTreeForm::FormCanResize(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize) {
    // Resizes come while the window is being built too, before FormShow has made FpPersist; they
    // are passed over. The proposed size is left as it is.
    if (FpPersist && FpPersist->pKQInitializeForm()) FpPersist->pKQInitializeForm()->mFormCanResizeWasCalled();
}

void TqKTreeForm::FormCloseQuery(TObject* Sender, bool& CanClose) {
    // Saving comes first and decides: on false the handler leaves at once, with the tabs still
    // open and the help window untouched.
    CanClose = FpTabList->mSaveAll(true);
    if (!CanClose) return;
    // Without a debugger a failure here is swallowed and CanClose stays true, so the window still
    // closes.
    Protected(FpIsRunningWithDebugHook, texts::kProtectedRaiseInFormCloseQuery, [&] { FpTabList->mCloseAllNewTabs(); });
    // The program ends with this window: the help window goes with it.
    THelpWindowList::mHideHelpDialog();
    if (qImageForm) qImageForm->set_pImageFileName(QString());
}

void TqKTreeForm::FormDestroy(TObject* Sender) {
    const bool debugger = FpIsRunningWithDebugHook;
    const char* message = texts::kProtectedRaiseInFormDestroy;
    // Each step has its own guard, so without a debugger one that fails does not keep the later
    // ones from running. With a debugger the failure leaves the handler and the rest is skipped.
    Protected(debugger, message, [&] { mReleaseSearchCommands(); });
    Protected(debugger, message, [&] { mReleaseTheImageWindow(); });
    Protected(debugger, message, [&] { set_pPersist(nullptr); });
    Protected(debugger, message, [&] { set_pTabList(nullptr); });
    // This and the tests below clear a global only if it still points to this form, so a window
    // that has taken over since keeps its place.
    if (vcl::ApplicationOnHint() == Method<&TqKTreeForm::qStatusBarHint>(this)) vcl::SetApplicationOnHint({});
    mRegisterNewNodeCallbacks(false);
    if (&OutlineWindow() == this) SetOutlineWindow(nullptr);
    if (&ReportMainWindow() == this) SetReportMainWindow(nullptr);
    // The page control shows whether the manager still works for this form. If so, all four
    // borrowed pointers are cleared, as their controls are about to go.
    if (gVRNManager && gVRNManager->pGroupingPageControl() == qPageControl) {
        gVRNManager->set_pHiddenTRichEdit(nullptr);
        gVRNManager->set_pHiddenTRichEditForExport(nullptr);
        gVRNManager->set_pRichEditPopupMenu(nullptr);
        gVRNManager->set_pGroupingPageControl(nullptr);
    }
}

// The notes' own commands are enabled while a rich edit that can be edited has the focus;
// the other indent commands are disabled only in a read-only one.
void TqKTreeForm::qActionListUpdate(TObject* Sender) {
    // rich tells that a rich edit has the focus, writable that it can be edited. In notes that can
    // be edited both groups are on; in a read-only rich edit both are off; with the focus
    // elsewhere, in the tree for example, the first group is off and the second on.
    const bool rich = dynamic_cast<vcl::TRichEdit*>(vcl::FocusedControl()) != nullptr;
    const bool writable = mFocusedRichEdit() != nullptr;
    qRichEditFontColorToolButton->set_Enabled(writable);
    for (const char* name : {"qRichEditApplyColorAction", "qRichEditSelectFontColorAction",
                             "qRichEditFontDialogAction", "qRichEditFirstIndentIncreaseAction",
                             "qRichEditFirstIndentDecreaseAction"})
        mAction(QString::fromUtf8(name))->set_Enabled(writable);
    for (const char* name : {"qRichEditRightIndentIncreaseAction", "qRichEditRightIndentDecreaseAction",
                             "qRichEditLeftIndentIncreaseAction", "qRichEditLeftIndentDecreaseAction",
                             "qRichEditMarginsResetAllAction"})
        mAction(QString::fromUtf8(name))->set_Enabled(writable || !rich);
}

void TqKTreeForm::qStatusBarHint(TObject* Sender) { qStatusBar->set_PanelText(2, vcl::ApplicationHint()); }

void TqKTreeForm::qApplicationEventsActivate(TObject* Sender) {
    // With appeals off the usage centre asks nothing when the user comes back.
}

bool TqKTreeForm::mIsOutlineNode(const vcl::TTreeNode* yNode) {
    // A node counts when its link leads to a TKTRoot::TKey. No link, no object behind it or an
    // object of another type gives false.
    const TEC_DLink* link = TEC_DLink::mGetDLinkFromTreeNodeC(yNode);
    return link && dynamic_cast<const TKTRoot::TKey*>(link->mRetrieveTheBaseObject());
}

void TqKTreeForm::Edit1Click(TObject* Sender) {
    const vcl::TClipboard clipboard;
    const bool text = clipboard.HasText();
    vcl::TAction* paste = mAction(QStringLiteral("qEditPaste"));
    // Brought up to date first, because the next line reads its state. Paste as Text needs both:
    // with only a picture on the clipboard it is off, even where Paste is on.
    paste->Update();
    mAction(QStringLiteral("qEditPasteAsTextAction"))->set_Enabled(paste->Enabled() && text);
    // The node is looked at only while a tab is active.
    const bool outlineNode = FpTabList->pActiveTab() && mIsOutlineNode(FpActiveTreeNode);
    mAction(QStringLiteral("qImportAction"))->set_Enabled(mImportIsPossible());
    mAction(QStringLiteral("qSummaryFormatAction"))->set_Enabled(outlineNode);
}

void TqKTreeForm::Navigation1Click(TObject* Sender) {
    mAction(QStringLiteral("qSetFocusToImageWindows_Action"))->Update();
}

// Goes the same way as the window's own close button, through FormCloseQuery, so a save that is
// not completed stops the exit as well.
void TqKTreeForm::qFileExitActionExecute(TObject* Sender) { Close(); }

// ---- first layout

void TqKTreeForm::set_pIsShowing(bool y) {
    // Setting true again does nothing, so the first layout runs once for each change from hidden
    // to showing.
    if (y == FpIsShowing) return;
    FpIsShowing = y;
    if (y && FpTabList) mFirstLayout();
}

void TqKTreeForm::mFirstLayout() {
    // The fonts of the shared controls and the word wrap are set whether or not an outline is
    // open. What follows needs an active tab, and its tree is set up once, guarded by
    // pFirstDisplay.
    QFont tabs = qPageControl->Font();
    tabs.setPointSize(FpOutlineTabFontSize);
    tabs.setFamily(mDisplayFontName());
    qPageControl->set_Font(tabs);
    QFont pages = qMovingPageControl->Font();
    pages.setFamily(mDisplayFontName());
    qMovingPageControl->set_Font(pages);
    // The fields are the same controls for every outline: wrapped whatever is open now.
    mApplyWordWrap();
    TKTreeOneTree* active = FpTabList->pActiveTab();
    if (!active) return;
    mResetOutlinePlusFontName();
    if (!active->pFirstDisplay()) return;
    // Cleared before the steps below, so that a call coming back here while they run stops at the
    // test above.
    active->set_pFirstDisplay(false);
    QFont tree = active->pTreeView()->Font();
    tree.setPointSize(FpTreeViewFontSize);
    tree.setFamily(mDisplayFontName());
    active->pTreeView()->set_Font(tree);
    if (gWinContainerList) gWinContainerList->mAdjustAllOffsets();
    if (active->pTreeView()->CanFocus()) active->pTreeView()->SetFocus();
    mFirstDisplayOfTree(active);
    mShowTheNodeImage(nullptr);
}

void TqKTreeForm::mFirstDisplayOfTree(TKTreeOneTree* yTab) {
    // An empty tree, or a first node without a link, leaves the scroll position and the selection
    // alone.
    vcl::TTreeView* tree = yTab->pTreeView();
    if (tree->Items().Count() == 0) return;
    TEC_DLink* link = TEC_DLink::mGetDLinkFromTreeNodeC(tree->Items().GetFirstNode());
    if (!link) return;
    link->set_pIsShowingDL(true);
    link->mResetOrientationOffsets(-11, 0, -11, 0);
    // Only the low 16 bits of the stored offset are used: 0x10005 gives 5.
    tree->set_HorzScrollPos(link->pTreeViewHorizontalScrollBarOffset() & 0xFFFF);
    // Done after the stored scroll position is set, so the selected node is brought into view even
    // if that position would leave it outside.
    if (vcl::TTreeNode* selected = tree->Selected()) selected->MakeVisible();
}

} // namespace quill
