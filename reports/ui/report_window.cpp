// The report window's creation, layout, menus and commands table, its showing and closing,
// the tab commands and the two Reports menus.

#include "framework/helpers/class_methods.h"
#include "framework/helpers/form_places.h"
#include "framework/links/win_containers.h"
#include "platform/core/trim.h"
#include "platform/shell/single_instance.h"
#include "reports/report_window_hooks.h"
#include "reports/ui/report_form.h"
#include "reports/ui/report_main_window_hooks.h"
#include "reports/ui/report_window_texts.h"
#include "platform/core/format.h"

#include <QKeySequence>
#include <QMainWindow>

namespace quill {

// The installed report window, or null. InstallReportForm changes it together with the
// ReportWindow and ReportWindowView hooks, so a direct assignment would let the three drift apart.
TqQOReportForm* qQOReportForm = nullptr;

// Installs a window, or takes the installed one out when yForm is null. On removal each hook is
// cleared only if it still points at the installed window, so a hook that has since been given
// another window keeps it. The comparison needs the old pointer, so qQOReportForm is overwritten
// after it.
void InstallReportForm(TqQOReportForm* yForm) {
    if (!yForm && qQOReportForm) {
        if (&ReportWindow() == qQOReportForm) SetReportWindow(nullptr);
        if (&ReportWindowView() == qQOReportForm) SetReportWindowView(nullptr);
    }
    qQOReportForm = yForm;
    if (yForm) {
        SetReportWindow(yForm);
        SetReportWindowView(yForm);
    }
}

namespace {

constexpr int kDesignClientWidth = 900;
constexpr int kDesignClientHeight = 600;
constexpr int kEntryPanelWidth = 464; // the node panels' longest captions whole beside a scroll bar


// The kind picks the action class in NewAction. kOpen and kSaveAs give a TFileDialogAction, and
// only commands of these two kinds may be asked for through mDialogAction, whose cast is
// unchecked.
enum TKind { kPlain, kOpen, kSaveAs };

// One row for each command. The name is the key by which the menus, the tool bar and the handler
// connections find the action, so a renamed command has to be changed there as well.
struct TCommand {
    const char* fName;
    const char* fCaption;
    const char* fShortCut; // portable text; empty for none
    TKind fKind;
    const char* fHint;
    bool fEnabled;
};

const TCommand kCommands[] = {
    {"qQORFileNewAction", "&New", "Ctrl+N", kPlain, "New Report | Creates a new report.", true},
    {"qQORFileOpen", "&Open...", "Ctrl+O", kOpen, "Open|Opens an existing report.", true},
    {"qQORFileSaveAction", "&Save", "Ctrl+S", kPlain, "Save | Saves the current report.", false},
    {"qQORFileSaveAs", "Save &As...", "Ctrl+A", kSaveAs, "Save As|Saves the active report with a new name.", false},
    {"qQORFileSaveCopyAs", "Save a Copy As...", "", kSaveAs, "Save Copy As|Saves a copy of the active report with a new name.",
     false},
    {"qQORFileSaveAllAction", "Save All", "", kPlain, "Save All | Saves all the reports.", false},
    {"qQORFileRename", "Rename...", "", kSaveAs, "Rename ...|Renames the active report with a new name.", false},
    {"qQORFileDeleteFromDiskAction", "Delete from Disk", "", kPlain,
     "Closes and Deletes | Closes the report and deletes it from the disk.", false},
    {"qQORFileCloseAction", "Close", "Ctrl+W", kPlain, "Close | Closes the current report.", false},
    {"qQORFileCloseAllAction", "Close All", "", kPlain, "Close All | Closes all the reports.", false},
    {"qQORFileCloseAllButActiveDocumentAction", "Close All but Active Report", "", kPlain,
     "Close All but One | Closes all EXCEPT the current report.", false},
    {"qSelectNextReportAction", "Select Next Report", "Ctrl+M", kPlain, "", true},
    {"qSelectPreviousReportAction", "Select Previous Report", "Shift+Ctrl+M", kPlain, "", true},
};

std::unique_ptr<vcl::TAction> NewAction(TKind yKind) {
    switch (yKind) {
    case kOpen: return std::make_unique<vcl::TFileDialogAction>(vcl::TFileDialogAction::fdOpen);
    case kSaveAs: return std::make_unique<vcl::TFileDialogAction>(vcl::TFileDialogAction::fdSaveAs);
    default: return std::make_unique<vcl::TAction>();
    }
}

// Names a component and returns it, so creation, naming and parenting fit in one assignment. The
// parent is compiled in only for controls, because action lists and menus take none. A null parent
// is skipped: qMainReportTabSheet is placed by set_PageControl instead.
template <class T> T* Named(T* yComponent, const char* yName, vcl::TWinControl* yParent) {
    yComponent->set_Name(QString::fromUtf8(yName));
    if constexpr (std::is_base_of_v<vcl::TControl, T>)
        if (yParent) yComponent->set_Parent(yParent);
    return yComponent;
}

} // namespace

// The build steps depend on each other. Actions come first, since the menus and the tool bar look
// them up by name. Menus come before the layout, which gives qTabPopupMenu to the page control.
// Handlers follow once their actions and controls exist, and the tab list is made from the page
// controls and the panel of the layout.
TqQOReportForm::TqQOReportForm() {
    set_Name(QStringLiteral("qQOReportForm"));
    set_Caption(Text(texts::kReportFormCaption));
    set_MinSize(500, 400);
    Window()->resize(kDesignClientWidth, kDesignClientHeight);
    mBuildActions();
    mBuildMenus();
    mBuildLayout();
    mBuildSettingsPanel();
    mConnectHandlers();
    set_ClientSize(kDesignClientWidth, kDesignClientHeight);
    // Creation: the holding page control fills its panel, the tab list is made.
    qQOReportsMainPageControl->set_Align(vcl::alClient);
    FpQORTabList = std::make_unique<TQORReportDisplayList>(this, qQOReportsMainPageControl, qQOReportsOneReportPanel,
                                                           qMovingQORPageControl);
    mBuildSettingsControls();
    FpQORTabList->set_pActiveTab(nullptr);
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{qQOReportsMainPageControl, qExampleSplitter, qExamplePanel})
        c->set_Visible(false);
    AddLinkDestroyWatcher(this);
    mDoCreate();
}

// Takes back the link watcher and the installed pointers first, so nothing reaches a half
// destroyed window through them, and then drops the tabs. The main window's Reports menu is cut
// back from its end to its first three items: of five items the fifth goes, then the fourth.
TqQOReportForm::~TqQOReportForm() {
    RemoveLinkDestroyWatcher(this);
    if (qQOReportForm == this) InstallReportForm(nullptr);
    mDoDestroy();
    FpQORTabList.reset();
    // The main window's Reports menu keeps no item of a tab that is gone.
    if (vcl::TMenuItem* menu = ReportMainWindow().mReportsMenu())
        while (menu->Count() > 3) menu->Delete(menu->Count() - 1);
    FpExportParameters.reset();
}

// Forgets the active link when that very link is destroyed. The pointers are only compared and the
// field is cleared directly, so nothing here touches the dying link.
void TqQOReportForm::mLinkDestroyed(TEC_Link* yLink) {
    if (yLink == FpActiveDLink) FpActiveDLink = nullptr;
}

vcl::TFileDialogAction* TqQOReportForm::mDialogAction(const char* yName) const {
    return static_cast<vcl::TFileDialogAction*>(mAction(Text(yName)));
}

// ---- commands, menus, layout

void TqQOReportForm::mBuildActions() {
    qActionList = Named(vcl::Create<vcl::TActionList>(this), "qActionList", nullptr);
    for (const TCommand& c : kCommands) {
        // InsertComponent takes over the new action and gives back a plain pointer for the
        // settings below.
        auto* action = static_cast<vcl::TAction*>(qActionList->InsertComponent(NewAction(c.fKind)));
        action->set_Name(Text(c.fName));
        action->set_Caption(Text(c.fCaption));
        action->set_Hint(Text(c.fHint));
        action->set_ShortCut(QKeySequence::fromString(Text(c.fShortCut), QKeySequence::PortableText));
        action->set_Enabled(c.fEnabled);
        FActions.insert(action->Name(), action);
    }
    mAddActionList(qActionList);
    // Save As wherever the focus is, in edits too.
    mAddFormWideShortCut(mAction(QStringLiteral("qQORFileSaveAs"))->ShortCut());
}

vcl::TMenuItem* TqQOReportForm::mAddItem(vcl::TMenuItem* yParent, const QString& yCaption, const QString& yName) {
    auto owned = std::make_unique<vcl::TMenuItem>();
    owned->set_Caption(yCaption);
    owned->set_Name(yName);
    return yParent->Add(std::move(owned));
}

// Entries: "-" a separator; "qAction" an item of that action; ">Caption#Name" opens a
// submenu, "<" closes it.
void TqQOReportForm::mFillMenu(vcl::TMenuItem* yParent, std::initializer_list<const char*> yEntries) {
    // The last element is the menu that receives the next entry, and yParent lies at the bottom.
    // Each "<" must match an earlier ">", since one too many would remove yParent and leave
    // nowhere to add to.
    std::vector<vcl::TMenuItem*> stack{yParent};
    for (const char* raw : yEntries) {
        const QString entry = Text(raw);
        if (entry == QLatin1String("<")) {
            stack.pop_back();
        } else if (entry.startsWith(QLatin1Char('>'))) {
            // The caption stands before the "#" and the name after it. Without a "#", value(1)
            // gives an empty name where a plain index would be out of range.
            const QStringList parts = entry.mid(1).split(QLatin1Char('#'));
            stack.push_back(mAddItem(stack.back(), parts[0], parts.value(1)));
            stack.back()->SubMenu();
        } else if (entry == QLatin1String("-")) {
            mAddItem(stack.back(), entry);
        } else {
            // The entry must name a command from kCommands, as the result is used without a check.
            vcl::TAction* action = mAction(entry);
            action->mLink(mAddItem(stack.back(), action->Caption()));
        }
    }
}

void TqQOReportForm::mBuildMenus() {
    qMainMenu = Named(vcl::Create<vcl::TMainMenu>(this), "qMainMenu", nullptr);
    qFileMenu = qMainMenu->mAddMenu(QStringLiteral("File"));
    mFillMenu(qFileMenu, {"qQORFileNewAction", "qQORFileOpen", "-", "qQORFileSaveAction", "qQORFileSaveAllAction",
                          "qQORFileSaveAs", "qQORFileSaveCopyAs", "qQORFileRename", "qQORFileDeleteFromDiskAction", "-",
                          "qQORFileCloseAction", "qQORFileCloseAllAction", "qQORFileCloseAllButActiveDocumentAction",
                          "-", ">Recent Reports#qHistoryListRecentReportsMenuItem", "<"});
    // Recent Reports is the last entry above, and its closing "<" adds no item. An entry put after
    // it would make this line pick up the wrong one.
    qHistoryListRecentReportsMenuItem = qFileMenu->Items(qFileMenu->Count() - 1);
    qHistoryListRecentReportsMenuItem->set_Hint(
        QStringLiteral("Recently closed reports | A list of all the reports that have been recently closed."));
    qHistoryListRecentReportsMenuItem->set_Enabled(false);
    qReportsMenu = qMainMenu->mAddMenu(QStringLiteral("Reports"));
    // These two items are the fixed head of the menu. mRefreshReportMainMenuSubMenuItems keeps the
    // first two items and rebuilds the rest, so a further fixed entry here must raise its limit.
    mFillMenu(qReportsMenu, {"qSelectNextReportAction", "qSelectPreviousReportAction"});
    set_Menu(qMainMenu);

    qTabPopupMenu = Named(vcl::Create<vcl::TPopupMenu>(this), "qTabPopupMenu", nullptr);
    // The mouse-down handler opens this menu itself, after making the clicked tab the active one.
    qTabPopupMenu->set_AutoPopup(false);
    mFillMenu(qTabPopupMenu->Items(), {"qQORFileSaveAction", "qQORFileSaveAs", "qQORFileRename", "qQORFileCloseAction",
                                       "qQORFileCloseAllButActiveDocumentAction"});
    qTreeViewPopupMenu = Named(vcl::Create<vcl::TPopupMenu>(this), "qTreeViewPopupMenu", nullptr);
}

// The entry panel with the report tabs stands on the left, then the splitter, and the example text
// fills what the bars leave over. Apart from these, one panel for the contents of a report is
// built inside a hidden panel, and the constructor hands it to the tab list.
void TqQOReportForm::mBuildLayout() {
    qToolBar = Named(vcl::Create<vcl::TToolBar>(this), "qToolBar", this);
    qToolBar->set_Align(vcl::alTop);
    for (const char* name : {"qQORFileNewAction", "qQORFileOpen", "-", "qQORFileSaveAction", "qQORFileSaveAllAction"}) {
        if (QLatin1String(name) == QLatin1String("-"))
            qToolBar->mAddButton(vcl::tbsSeparator);
        else
            qToolBar->mAddButton(vcl::tbsButton, mAction(Text(name)));
    }
    qStatusBar = Named(vcl::Create<vcl::TStatusBar>(this), "qStatusBar", this);
    qStatusBar->set_Align(vcl::alBottom);
    qEntryInformationPanel = Named(vcl::Create<vcl::TPanel>(this), "qEntryInformationPanel", this);
    qEntryInformationPanel->SetBounds(0, 0, kEntryPanelWidth, kDesignClientHeight - 60);
    qEntryInformationPanel->set_Align(vcl::alLeft);
    qQOReportsMainPageControl = Named(vcl::Create<vcl::TPageControl>(this), "qQOReportsMainPageControl",
                                      qEntryInformationPanel);
    qQOReportsMainPageControl->set_PopupMenu(qTabPopupMenu);
    qExampleSplitter = Named(vcl::Create<vcl::TSplitter>(this), "qExampleSplitter", this);
    // Controls aligned to the same side are ordered by position. Starting at 464, the right edge
    // of the entry panel, puts the splitter to the right of that panel.
    qExampleSplitter->set_Left(kEntryPanelWidth);
    qExampleSplitter->set_Align(vcl::alLeft);
    qExamplePanel = Named(vcl::Create<vcl::TPanel>(this), "qExamplePanel", this);
    qExamplePanel->set_Align(vcl::alClient);
    qQORGeneralExampleRichEdit = Named(vcl::Create<vcl::TRichEdit>(this), "qQORGeneralExampleRichEdit", qExamplePanel);
    qQORGeneralExampleRichEdit->set_ReadOnly(true);
    qQORGeneralExampleRichEdit->set_ScrollBars(vcl::ssVertical);
    qQORGeneralExampleRichEdit->set_WordWrap(true);
    qQORGeneralExampleRichEdit->set_Align(vcl::alClient);
    // Being invisible, this panel keeps the one-report panel and its contents out of sight until
    // that panel gets another parent.
    qInvisibleHoldingPanel = Named(vcl::Create<vcl::TPanel>(this), "qInvisibleHoldingPanel", this);
    qInvisibleHoldingPanel->SetBounds(0, 0, kEntryPanelWidth, kDesignClientHeight);
    qInvisibleHoldingPanel->set_Visible(false);
    qQOReportsOneReportPanel = Named(vcl::Create<vcl::TPanel>(this), "qQOReportsOneReportPanel", qInvisibleHoldingPanel);
    qQOReportsOneReportPanel->SetBounds(0, 0, kEntryPanelWidth, kDesignClientHeight - 100);
    qQOReportsOneReportPanel->set_Align(vcl::alClient);
    qMovingQORPageControl = Named(vcl::Create<vcl::TPageControl>(this), "qMovingQORPageControl", qQOReportsOneReportPanel);
    qMovingQORPageControl->set_Align(vcl::alClient);
    qMainReportTabSheet = Named(vcl::Create<vcl::TTabSheet>(this), "qMainReportTabSheet", nullptr);
    qMainReportTabSheet->set_PageControl(qMovingQORPageControl);
    qMainReportTabSheet->set_TabVisible(false);
    qMainReportScrollBox = Named(vcl::Create<vcl::TScrollBox>(this), "qMainReportScrollBox", qMainReportTabSheet);
    qMainReportScrollBox->set_Align(vcl::alClient);
}

void TqQOReportForm::mConnectHandlers() {
    set_OnShow(Method<&TqQOReportForm::FormShow>(this));
    set_OnCloseQuery(Method<&TqQOReportForm::FormCloseQuery>(this));
    set_OnCanResize(Method<&TqQOReportForm::FormCanResize>(this));
    set_CloseOnEscape(true);
    mAction(QStringLiteral("qSelectNextReportAction"))->set_OnExecute(Method<&TqQOReportForm::qSelectNextReportActionExecute>(this));
    mAction(QStringLiteral("qSelectPreviousReportAction"))
        ->set_OnExecute(Method<&TqQOReportForm::qSelectPreviousReportActionExecute>(this));
    qQOReportsMainPageControl->set_OnChange(Method<&TqQOReportForm::qQOReportsMainPageControlChange>(this));
    qQOReportsMainPageControl->set_OnMouseDown(Method<&TqQOReportForm::qQOReportsMainPageControlMouseDown>(this));
    qQOReportsMainPageControl->set_OnDragOver(Method<&TqQOReportForm::qQOReportsMainPageControlDragOver>(this));
    qQOReportsMainPageControl->set_OnDragDrop(Method<&TqQOReportForm::qQOReportsMainPageControlDragDrop>(this));
    mConnectFileCommands();
}

// ---- showing and closing

TKQInitializeForm* TqQOReportForm::mPlaceKeeper() const { return ReportMainWindow().mReportPlaceKeeper(); }

// ShowModal returns only when the window has closed, so the lines after it run then. The active
// link is set before it to be in place when FormShow runs.
void TqQOReportForm::mEditTheReports(TEC_DLink* yDLink) {
    set_pActiveDLink(yDLink);
    ShowModal();
    FpQORTabList->mUpdateTheMainMenuReports();
    // Hand-overs that arrived while the window was open.
    vcl::CallSafely([] { shell::TOnlyOnceInstance::mRunQueue(); });
}

void TqQOReportForm::mStatusBarHint(TObject* Sender) { qStatusBar->set_SimpleText(vcl::GetLongHint(vcl::ApplicationHint())); }

void TqQOReportForm::FormShow(TObject* Sender) {
    if (TKQInitializeForm* keeper = mPlaceKeeper()) keeper->mApplyValuesToForm();
    // Kept so that FormCloseQuery can put the earlier hint handler back.
    FMainWindowOnHint = vcl::ApplicationOnHint();
    vcl::SetApplicationOnHint(Method<&TqQOReportForm::mStatusBarHint>(this));
    mShowTheSaveAsWarningOption();
    set_pIsShowing(true);
    mBuildFieldListView();
    TQOROneReportTree* active = FpQORTabList->pActiveTab();
    // Clearing the active tab first makes the next line a real change even when the same tab comes
    // back. If none was active the first tab is taken, and with an empty list the active tab stays
    // null.
    FpQORTabList->set_pActiveTab(nullptr);
    FpQORTabList->set_pActiveTab(active ? active : FpQORTabList->Count() > 0 ? FpQORTabList->Items(0) : nullptr);
}

// Only the flag changes when the window is hidden or there is no active tab. Otherwise the
// examples are refreshed, after the once-only work for a tab on its first display: adjusting the
// offsets and giving its tree the focus.
void TqQOReportForm::set_pIsShowing(bool y) {
    FpIsShowing = y;
    TQOROneReportTree* tab = FpQORTabList ? FpQORTabList->pActiveTab() : nullptr;
    if (!y || !tab) return;
    if (tab->pFirstDisplay()) {
        tab->set_pFirstDisplay(false);
        if (gWinContainerList) gWinContainerList->mAdjustAllOffsets();
        if (tab->pTreeView()->CanFocus()) tab->pTreeView()->SetFocus();
    }
    mUpdateRichEditExamples(true, false);
}

// Saving comes first and can refuse the close; the steps below are then skipped, and the window
// stays open with its hint handler in place. The new tabs are closed only after saving has
// succeeded.
void TqQOReportForm::FormCloseQuery(TObject* Sender, bool& CanClose) {
    CanClose = FpQORTabList->mSaveAll(true);
    if (!CanClose) return;
    FpQORTabList->mCloseAllNewTabs();
    if (TKQInitializeForm* keeper = mPlaceKeeper()) keeper->mRecordChanges();
    set_pIsShowing(false);
    // If another handler has been installed in the meantime it stays, as restoring the old one
    // would throw it out.
    if (vcl::ApplicationOnHint() == Method<&TqQOReportForm::mStatusBarHint>(this)) {
        vcl::SetApplicationOnHint(FMainWindowOnHint);
        vcl::SetApplicationHint(QString()); // this window's last hint goes with it
    }
}

// Only tells the place keeper about the resize. Width, height and Resize are left as they came, so
// this handler never prevents or corrects a size.
void TqQOReportForm::FormCanResize(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize) {
    if (TKQInitializeForm* keeper = mPlaceKeeper()) keeper->mFormCanResizeWasCalled();
}

std::optional<TReportViewValues> TqQOReportForm::mViewValues() const {
    TReportViewValues values;
    values.fReportSectionWidth = qEntryInformationPanel->Width();
    values.fExampleWrapLines = pExampleWordWrap();
    values.fExampleZoomPosition = mZoomPosition();
    return values;
}

// ---- tabs

void TqQOReportForm::mSelectTab(TQOROneReportTree* yTab) {
    // Looking the pointer up first lets a caller pass a tab that is no longer in the list; such a
    // call does nothing.
    if (FpQORTabList->IndexOf(yTab) >= 0) FpQORTabList->set_pActiveTab(yTab);
}

void TqQOReportForm::qSelectNextReportActionExecute(TObject* Sender) {
    TQORReportDisplayList& list = *FpQORTabList;
    if (list.Count() < 2) return;
    const int index = list.IndexOf(list.pActiveTab());
    // After the last tab comes the first: with three tabs, index 2 gives 3 < 3, which is false,
    // and so 0. If no tab is active, index -1 leads to the first tab as well.
    list.set_pActiveTab(list.Items(index + 1 < list.Count() ? index + 1 : 0));
}

void TqQOReportForm::qSelectPreviousReportActionExecute(TObject* Sender) {
    TQORReportDisplayList& list = *FpQORTabList;
    if (list.Count() < 2) return;
    const int index = list.IndexOf(list.pActiveTab());
    // From index 0 of three tabs this goes to 2, the last one, and so does -1 for no active tab.
    list.set_pActiveTab(list.Items(index > 0 ? index - 1 : list.Count() - 1));
}

void TqQOReportForm::qQOReportsMainPageControlChange(TObject* Sender) {
    if (TQOROneReportTree* tab = FpQORTabList->mFindUsingTabsheet(qQOReportsMainPageControl->ActivePage()))
        FpQORTabList->set_pActiveTab(tab);
}

void TqQOReportForm::qQOReportsMainPageControlMouseDown(TObject* Sender, vcl::TMouseButton Button,
                                                        vcl::TShiftState Shift, int X, int Y) {
    const int index = qQOReportsMainPageControl->IndexOfTabAt(X, Y);
    if (index < 0) return;
    if (Button == vcl::mbLeft) {
        // False delays the drag until the mouse has moved a little, so a plain click still just
        // selects the tab.
        qQOReportsMainPageControl->BeginDrag(false);
        return;
    }
    if (Button != vcl::mbRight) return;
    // The right-clicked tab is made active before the menu opens, so the menu's commands meet the
    // tab the user pointed at.
    if (TQOROneReportTree* tab = FpQORTabList->mFindUsingTabsheet(qQOReportsMainPageControl->Pages(index)))
        FpQORTabList->set_pActiveTab(tab);
    qTabPopupMenu->Popup(qQOReportsMainPageControl->ClientToScreen(QPoint(X, Y)));
}

void TqQOReportForm::qQOReportsMainPageControlDragOver(TObject* Sender, TObject* Source, int X, int Y,
                                                       vcl::TDragState State, bool& Accept) {
    const int index = qQOReportsMainPageControl->IndexOfTabAt(X, Y);
    Accept = Source == qQOReportsMainPageControl && index >= 0 &&
             index != qQOReportsMainPageControl->ActivePageIndex();
}

void TqQOReportForm::qQOReportsMainPageControlDragDrop(TObject* Sender, TObject* Source, int X, int Y) {
    const int to = qQOReportsMainPageControl->IndexOfTabAt(X, Y);
    // The dragged tab is taken to be the active one, as in the DragOver test.
    const int from = FpQORTabList->IndexOf(FpQORTabList->pActiveTab());
    if (Source != qQOReportsMainPageControl || to < 0 || from < 0 || to == from) return;
    FpQORTabList->Move(from, to);
    FpQORTabList->mUpdateTheMainMenuReports();
    mRefreshReportMainMenuSubMenuItems();
}

// Deletes from the end down to the two fixed items and adds the tabs anew, so it can be called
// again after each change. Three tabs with a root give six items: two commands, a separator and
// the tabs.
void TqQOReportForm::mRefreshReportMainMenuSubMenuItems() {
    while (qReportsMenu->Count() > 2) qReportsMenu->Delete(qReportsMenu->Count() - 1);
    const TQORReportDisplayList& list = *FpQORTabList;
    if (list.Count() == 0) return;
    mAddItem(qReportsMenu, QStringLiteral("-"));
    for (int i = 0; i < list.Count(); ++i) {
        TQOROneReportTree* tab = list.Items(i);
        // A tab without a root has no report name to show. Skipping it lets item positions differ
        // from tab indexes, so an item carries its tab in the Tag.
        if (!tab->pRoot()) continue;
        const QString caption =
            ReportMenuCaption(tab->pPrimaryFullFileName(), Trim(tab->pRoot()->pQOReportName->pValue()), texts::kWindowMenuCut);
        // A single ampersand would mark the next letter as the access key, so "R&D" goes in as
        // "R&&D" and shows as "R&D". The copy is needed because replace changes its string in
        // place.
        vcl::TMenuItem* item = mAddItem(qReportsMenu, QString(caption).replace(QLatin1Char('&'), QLatin1String("&&")));
        item->set_Checked(tab == list.pActiveTab());
        item->set_Hint(tab->pPrimaryFullFileName());
        // The pointer travels as an integer. mSelectThisReportTab turns it back, and mSelectTab
        // looks it up in the list before using it.
        item->set_Tag(std::intptr_t(tab));
        item->set_OnClick(Method<&TqQOReportForm::mSelectThisReportTab>(this));
    }
}

// The items hold their tab: a menu older than the tabs selects nothing that is gone.
void TqQOReportForm::mSelectThisReportTab(TObject* Sender) {
    if (auto* item = dynamic_cast<vcl::TMenuItem*>(Sender)) mSelectTab(reinterpret_cast<TQOROneReportTree*>(item->Tag()));
}

} // namespace quill
