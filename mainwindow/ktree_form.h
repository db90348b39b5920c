#pragma once
// The main outline window: the outline tabs beside the shared field panel, the main menu,
// tool bars, popup menus, status bar and the action list with every command of the
// window. Reached everywhere through qKTreeForm.
//
// The commands of later parts of the window are present with their captions and keys and
// do nothing until those parts fill them in: their handlers live in the files named for
// those parts (node_editing.cpp, view_commands.cpp, ...), so each part edits its own file.

#include "framework/date_time.h"
#include "mainwindow/displayed_trees.h"
#include "mainwindow/tree_persist.h"
#include "outline/outline_window_hooks.h"
#include "platform/graphics/colors.h"
#include "platform/shell/single_instance.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/custom_hint.h"
#include "platform/vcl/dialog_controls.h"
#include "platform/vcl/main_form.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/std_controls.h"
#include "platform/vcl/tool_bars.h"
#include "platform/vcl/tree_view.h"

#include <QHash>
#include <QRect>
#include <QString>
#include <memory>

class QPainter;

namespace quill {

class TEC_DLink;
class TFindCommands;
class TMultiSearchPattern;
class TSearchWindowHooks;

class TqKTreeForm : public vcl::TMainForm, public TOutlineWindowHooks, public shell::THandOverReceiver {
    QUILL_OBJECT(TqKTreeForm, vcl::TMainForm)
public:
    // Builds the window and runs FormCreate.
    TqKTreeForm();
    // Runs FormDestroy first.
    ~TqKTreeForm() override;

    // ---- fields
    TKTreePersist* pPersist() const { return FpPersist.get(); }
    void set_pPersist(std::unique_ptr<TKTreePersist> y);
    TKTreeListOfDisplayedTrees* pTabList() const { return FpTabList.get(); }
    void set_pTabList(std::unique_ptr<TKTreeListOfDisplayedTrees> y);
    const QString& pLastUsedSavePath() const { return FpLastUsedSavePath; }
    void set_pLastUsedSavePath(const QString& y);
    bool pSaveAsWasAccepted() const { return FpSaveAsWasAccepted; }
    void set_pSaveAsWasAccepted(bool y) { FpSaveAsWasAccepted = y; }
    TColor pFontColor() const { return FpFontColor; }
    // Stores the colour, repaints the font-colour button and applies it to the selection.
    void set_pFontColor(TColor y);
    bool pIsShowing() const { return FpIsShowing; }
    // Switching it on runs the first layout.
    void set_pIsShowing(bool y);
    vcl::TTreeNode* pActiveTreeNode() const { return FpActiveTreeNode; }
    // Stores the node, then lets node editing follow it.
    void set_pActiveTreeNode(vcl::TTreeNode* yNode);
    // ---- the Search menu (search_commands.cpp): the find commands keep the current request.
    TFindCommands* pFindCommands() const { return FpFindCommands.get(); }
    TMultiSearchPattern* pMultiSearchPattern() const;
    int pMousePositionTabIndex() const { return FpMousePositionTabIndex; }
    // A different index cancels the hint and gives the tabs the hint of that outline.
    void SetpMousePositionTabIndex(int yIndex);
    bool pEnteringOrExitingClipboardChain() const { return FpEnteringOrExitingClipboardChain; }
    void set_pEnteringOrExitingClipboardChain(bool y) { FpEnteringOrExitingClipboardChain = y; }
    bool pRecentlyUsedMenuNeedsRebuilding() const { return FpRecentlyUsedMenuNeedsRebuilding; }
    void set_pRecentlyUsedMenuNeedsRebuilding(bool y) { FpRecentlyUsedMenuNeedsRebuilding = y; }
    bool pWrapRichEdit() const { return FpWrapRichEdit; }
    void set_pWrapRichEdit(bool y);
    bool pShowSummaryAsPopupHint() const { return FpShowSummaryAsPopupHint; }
    void set_pShowSummaryAsPopupHint(bool y);
    bool FpHasBeenUnlocked = false;
    vcl::TCustomEdit* FpLastActiveField = nullptr;
    int FpLastActiveFieldSelStart = -1;
    int FpLastActiveFieldSelLength = -1;
    int FpFontSizeFields = 8;
    int FpTreeViewFontSize = 8;
    int FpOutlineTabFontSize = 8;
    QString FpOutlinePlusFontName;
    bool FpOutlinePlusFontNameIsCustom = false;
    int FpDefaultREFieldsFontSize = 8;
    QString FpDefaultREFieldsCustomFontName;
    bool FpDefaultREFieldsUserCustomFontName = false;
    const QString& pCustomBasePathForm() const { return FpCustomBasePath; }
    void set_pCustomBasePathForm(const QString& y);
    const QString& pCustomExportFilesPath() const { return FpCustomExportFilesPath; }
    void set_pCustomExportFilesPath(const QString& y) { FpCustomExportFilesPath = y; }
    const QString& pCustomOutlineFilesPath() const { return FpCustomOutlineFilesPath; }
    void set_pCustomOutlineFilesPath(const QString& y) { FpCustomOutlineFilesPath = y; }
    const QString& pCustomColorSchemeFilesPath() const { return FpCustomColorSchemeFilesPath; }
    void set_pCustomColorSchemeFilesPath(const QString& y);
    const QString& pCustomReportFormatFilesPath() const { return FpCustomReportFormatFilesPath; }
    void set_pCustomReportFormatFilesPath(const QString& y) { FpCustomReportFormatFilesPath = y; }
    bool pShowTheSaveAsWarningOnExport() const { return FpShowTheSaveAsWarningOnExport; }
    void set_pShowTheSaveAsWarningOnExport(bool y) { FpShowTheSaveAsWarningOnExport = y; }
    bool pEditPasteAsTextIsEnabled() const { return FpEditPasteAsTextIsEnabled; }
    // Enables "Paste as Text" and gives it Shift+Ctrl+V, or hands the key to the twin.
    void set_pEditPasteAsTextIsEnabled(bool y);
    QString FpLastReferenceSearchString;
    bool FpIsRunningWithDebugHook = false;
    bool pEnableTheEnterKeyForAddingSiblings() const { return FpEnableTheEnterKeyForAddingSiblings; }
    // The two options store the value and tick their Options menu items (node_editing.cpp).
    void set_pEnableTheEnterKeyForAddingSiblings(bool y);
    bool pEnableTabToMoveNodes() const { return FpEnableTabToMoveNodes; }
    void set_pEnableTabToMoveNodes(bool y);
    TKTRoot::TKey* FpImageKey = nullptr;

    // A debugger is attached, or the About box's hidden unlock was completed in this run.
    bool mIsDeveloperMode() const { return FpIsRunningWithDebugHook || FpHasBeenUnlocked; }
    // The display font name: the user's when chosen, else the window's own.
    QString mDisplayFontName() const;
    // The full path of the colour-scheme folder.
    QString mColorSchemeFolder() const;

    // ---- controls (the display harness adopts the field controls by these names)
    vcl::TMainMenu* qMainMenu = nullptr;
    vcl::TActionList* qActionList = nullptr;
    vcl::TToolBar* ToolBar1 = nullptr;
    vcl::TStatusBar* qStatusBar = nullptr;
    vcl::TPageControl* qPageControl = nullptr;
    vcl::TPanel* qInvisibleHoldingPanel = nullptr;
    vcl::TPanel* qMovingPanel = nullptr;
    vcl::TToolBar* qEditToolBar = nullptr;
    vcl::TToolButton* qRichEditFontColorToolButton = nullptr;
    vcl::TPageControl* qMovingPageControl = nullptr;
    vcl::TTabSheet* qRootTabSheet = nullptr;
    vcl::TEdit* qRootTitleEdit = nullptr;
    vcl::TLabel* qRootCreatedOnValueLabel = nullptr;
    vcl::TLabel* qRootModifiedOnValueLabel = nullptr;
    vcl::TRichEdit* qOutlineNotesRichEdit = nullptr;
    vcl::TTabSheet* qOutlineNodeTabSheet = nullptr;
    vcl::TPanel* qFieldsTopPanel = nullptr;
    vcl::TEdit* qOutlineNodeTitleEdit = nullptr;
    vcl::TCheckBox* qNodeActiveCheckBox = nullptr;
    vcl::TToolButton* qOutlineNodeExternalReferenceSpeedButton = nullptr;
    vcl::TEdit* qOutlineNodeExternalReferenceEdit = nullptr;
    vcl::TEdit* qOutlineNodeKeyWordsEdit = nullptr;
    vcl::TMemo* qOutlineNodeSummaryMemo = nullptr;
    vcl::TSplitter* Splitter1 = nullptr;
    vcl::TPanel* qNotesPanel = nullptr;
    vcl::TRichEdit* qOutlineNodeNotesRichEdit = nullptr;
    vcl::TRichEdit* qHiddenRichEditForComparison = nullptr;
    vcl::TRichEdit* qHiddenRichEditForExport = nullptr;
    vcl::TCustomHint* qBalloonHint = nullptr;
    vcl::TPopupMenu* qMainPageControlPopupMenu = nullptr;
    vcl::TPopupMenu* qPageControlPopupMenu = nullptr;
    vcl::TPopupMenu* qRichEditscNotesPopupMenu = nullptr;
    vcl::TPopupMenu* qTreeViewPopupMenu = nullptr;
    vcl::TPopupMenu* qHoldingPopupMenu = nullptr;
    vcl::TMenuItem* qRichEditSelectFontColorMenuItem = nullptr;
    vcl::TMenuItem* qRecentOutlineFilesMenuItem = nullptr;
    vcl::TMenuItem* qWindowOnMainMenu = nullptr;
    vcl::TMenuItem* qSearchMenu = nullptr;
    vcl::TMenuItem* qReportsMenu = nullptr;

    // The action of that name (every command of the window has one); nil for none.
    vcl::TAction* mAction(const QString& yName) const { return FActions.value(yName); }
    // The menu item of that name ("File1", "Edit1", ...), nil for none.
    vcl::TMenuItem* mMenuItem(const QString& yName) const { return FMenuItems.value(yName); }
    vcl::TFileDialogAction* qFileOpenAction() const;
    vcl::TFileDialogAction* qFileSaveAs() const;

    // ---- events of the window
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormPaint(TObject* Sender);
    void FormCanResize(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormDestroy(TObject* Sender);
    void qActionListUpdate(TObject* Sender);
    void qStatusBarHint(TObject* Sender);
    void qApplicationEventsActivate(TObject* Sender);
    void Edit1Click(TObject* Sender);
    void Navigation1Click(TObject* Sender);

    // ---- tabs
    void qPageControlChange(TObject* Sender);
    void qPageControlDrawTab(TObject* Control, int TabIndex, const QRect& Rect, bool Active);
    void qPageControlMouseDown(TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void qPageControlDragOver(TObject* Sender, TObject* Source, int X, int Y, vcl::TDragState State, bool& Accept);
    void qPageControlDragDrop(TObject* Sender, TObject* Source, int X, int Y);
    void qPageControlMouseMove(TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void qPageControlMouseLeave(TObject* Sender);
    int mGetTabIndex(int yX, int yY) const;
    // For a hint: trimmed, every "|" deleted; else the two title parts joined.
    static QString mCutOutThePipeCharacter(bool yForHint, const QString& yInput);
    void qWindowOnMainMenuClick(TObject* Sender);
    void mRefreshWindowMenuItems();
    void mSelectThisTab(TObject* Sender);
    void qSelectNextOutlineTabActionExecute(TObject* Sender);
    void qSelectPreviousOutlineTabActionExecute(TObject* Sender);
    void qFileExitActionExecute(TObject* Sender);

    // ---- seams filled by the node-editing commands
    void mShowFieldsForNewNode(vcl::TTreeNode* yTreeNode);
    // Registers (yOn) or drops mShowFieldsForNewNode as the framework's new-node callback.
    void mRegisterNewNodeCallbacks(bool yOn);
    // What follows a new active tree node (time stamps, field states).
    void mActiveTreeNodeChanged();
    // The key handlers the title, reference and key-word fields get on activation.
    void mNodeTitleEditOnKeyDown(TObject* Sender, vcl::TKeyCode& Key, vcl::TShiftState Shift);
    void mNodeTitleEditOnKeyPress(TObject* Sender, vcl::TKeyCode& Key, vcl::TShiftState Shift);
    void qOutlineNodeTitleEditEnter(TObject* Sender);
    // ---- node editing by keyboard (node_editing.cpp, node_fields.cpp)
    vcl::TLabel* qOutlineNodeTitleLabel = nullptr;
    vcl::TLabel* qOutlineNodeSummaryLabel = nullptr;
    vcl::TLabel* qOutlineNodeKeyWordsLabel = nullptr;
    vcl::TLabel* qOutlineNodeNotesLabelLabel = nullptr;
    // The clock of the status-bar texts, the inserted time stamp and the date reset.
    using TClock = TDateTime (*)();
    TClock FpClock = &Now;
    // Up (38) and Down (40) select the previous or next visible tree node and give 0;
    // any other key comes back unchanged.
    vcl::TKeyCode mOnKeyDownHelper(vcl::TKeyCode yKey);
    // The outline node behind a tree node; nil for none, the root and list nodes.
    static TKTRoot::TKey* mKeyOfTreeNode(const vcl::TTreeNode* yTreeNode);
    // Focuses the control of that name on the field panel's active page.
    void mFocusFieldByName(const QString& yName);
    void mEnableOrDisableTheFields();
    void mEnableOrDisableFields(bool yNodeIsActive, bool yAllAncestorsAreActive);
    // Tab and Shift+Tab in the active tree move the node (with the option) and keep the focus.
    void mHandleDialogKey(vcl::TControl* yFocused, vcl::TKeyCode& vKey, vcl::TShiftState yShift) override;
    void qOffFocusAddChildActionExecute(TObject* Sender);
    void qOffFocusInsertSiblingAfterActionExecute(TObject* Sender);
    void qOffFocusInsertSiblingBeforeActionExecute(TObject* Sender);
    void qOffFocusDuplicateActionExecute(TObject* Sender);
    void qToggleTheKeyNodeBetweenActiveAndInactiveActionExecute(TObject* Sender);
    void qToggleBetweenTreeAndFieldsActionExecute(TObject* Sender);
    void qReturnToNodeTitleFieldActionExecute(TObject* Sender);
    void qInsertDateTimeStampActionExecute(TObject* Sender);
    void qEnableEnterKeyToAddSiblingActionExecute(TObject* Sender);
    void qEnableTabToMoveNodesActionExecute(TObject* Sender);
    void qResetDatesActionExecute(TObject* Sender);
    void qTreeViewPopupMenuPopup(TObject* Sender);
    // ---- view, fonts and layout (view_commands.cpp, notes_formatting.cpp)
    // The display settings; each setter does nothing for an unchanged value.
    int pTreeViewFontSize() const { return FpTreeViewFontSize; }
    // 8 to 72; the active tree view follows while the window shows.
    void set_pTreeViewFontSize(int ySize);
    int pFontSizeFields() const { return FpFontSizeFields; }
    // A size above 14 is ignored, one below 8 becomes 8; the field controls follow.
    void set_pFontSizeFields(int ySize);
    int pOutlineTabFontSize() const { return FpOutlineTabFontSize; }
    // 8 to 14; the outline tabs follow while the window shows.
    void set_pOutlineTabFontSize(int ySize);
    const QString& pOutlinePlusFontName() const { return FpOutlinePlusFontName; }
    // An installed font name, else the window's own; applied by mResetOutlinePlusFontName.
    void set_pOutlinePlusFontName(const QString& yName);
    int pDefaultREFieldsFontSize() const { return FpDefaultREFieldsFontSize; }
    // 8 to 36.
    void set_pDefaultREFieldsFontSize(int ySize);
    const QString& pDefaultREFieldsCustomFontName() const { return FpDefaultREFieldsCustomFontName; }
    // An installed font name, else the window's own.
    void set_pDefaultREFieldsCustomFontName(const QString& yName);
    // yName when the screen has that font, else yFallback.
    static QString mInstalledFontName(const QString& yName, const QString& yFallback);
    // The display font name on the tabs, the field pages, the fields and the active tree.
    void mResetOutlinePlusFontName();
    // Applies the word-wrap state to the notes fields and the summary memo.
    void mApplyWordWrap();
    // The notes re-font walk over an outline's notes: runs in the previous font name (or
    // size) and runs without one take the new one; a blank or unreadable note is kept.
    static void mApplyNotesFontNameToOutline(TKTRoot* yRoot, const QString& yPreviousName, const QString& yFontName);
    static void mApplyNotesFontSizeToOutline(TKTRoot* yRoot, int yPreviousSize, int yFontSize);
    // One note's value re-fonted; the value itself when nothing changes.
    static QString mReFontNote(const QString& yRtf, const QString& yPreviousName, const QString& yFontName,
                               int yPreviousSize, int yFontSize);
    // The rich edit that has the focus, nil for none.
    vcl::TRichEdit* mFocusedRichEdit() const;
    // Paints the font-colour button's face: "A" over a bar, in yColor.
    static void mDrawFontColorGlyph(QPainter& yCanvas, const QRect& yRect, const QColor& yColor);
    // The button's face in pFontColor, and in the grey-text colour while it is disabled.
    void mPaintFontColorButton();
    void qRichEditscNotesPopupMenuPopup(TObject* Sender);
    void qSettingsTreeviewFontActionExecute(TObject* Sender);
    void qSettingsRichEditFieldFontDialogActionExecute(TObject* Sender);
    void qSettingsDefaultREFontNameActionExecute(TObject* Sender);
    void qSettingsEditDefaultDirectoriesActionExecute(TObject* Sender);
    void qEditPasteAsTextActionExecute(TObject* Sender);
    void qEditPasteAsTextHiddenActionExecute(TObject* Sender);
    void qRichEditFontDialogActionExecute(TObject* Sender);
    void qRichEditSelectFontColorActionExecute(TObject* Sender);
    void qRichEditApplyColorActionExecute(TObject* Sender);
    void qRichEditMarginsResetAllActionExecute(TObject* Sender);
    // An indent command: the focused notes paragraph's first, left or right indent moved
    // by one step (+1) or back by at most one step (-1).
    template <int Which, int Direction> void mIndentCommand(TObject* Sender);
    // ---- node colours and the colour-scheme menu (color_commands.cpp)
    // The scheme of the link's outline on the tree and the seven field controls.
    void mSetBackgroundColor(TEC_DLink* yDLink);
    // The link of the active outline's selected tree node, nil for none.
    TEC_DLink* mSelectedDLink() const;
    // Steps the active outline to the next (yForward) or previous scheme of the list.
    void mProgressThroughTheColorSchemes(bool yForward);
    void Colors1Click(TObject* Sender);
    void qProgressThroughTheColorSchemesForwardActionExecute(TObject* Sender);
    void qProgressThroughTheColorSchemesInReverseActionExecute(TObject* Sender);
    void qEditColorSchemesActionExecute(TObject* Sender);
    // The tree's popup menu for a node (the node commands build it).
    void mBuildTreePopupMenu(TEC_DLink* yDLink, vcl::TTreeView* yTreeView, vcl::TTreeNode* yTreeNode);
    // ---- seams filled by the image window and the file commands
    void mShowTheNodeImage(TKTRoot::TKey* yKey);
    bool mImageWindowIsVisible() const;
    // The main window's report-format opener (the report window builds it).
    void mOpenAReportFile(const QString& yPrimary, const QString& ySecondary);

    // ---- file commands
    // The pair of a chosen or named outline file: a ".tqOutlineEx" stands for its
    // ".tqOutline" twin; false when the two names are one file.
    static bool mOutlinePair(const QString& yChosen, QString& wPrimary, QString& wSecondary);
    // The open core: activates the open outline of that file, else loads the pair into a
    // new tab. With yReportFailure a pair that does not load is reported.
    void mOpenTheOutlineFiles(const QString& yPrimary, const QString& ySecondary, bool yReportFailure = false);
    void mOpenTheParameterFile(const QString& yParameter);
    // ---- hand-over from a second start (they wait until the settings are applied and
    // while a save or close pass runs)
    void WMCopyData(const shell::TCopyDataStruct& yData) override;
    void mBringToFront() override;
    bool mHoldsHandOvers() const override;
    // The parameters of this process's own command line, at the end of the start-up.
    void mHandleCommandline();
    void qFileNewActionExecute(TObject* Sender);
    void qFileOpenActionBeforeExecute(TObject* Sender);
    void qFileOpenActionAccept(TObject* Sender);
    void qFileSave_ActionExecute(TObject* Sender);
    void qFileSaveAll_ActionExecute(TObject* Sender);
    void qFileSaveAllHidden_ActionExecute(TObject* Sender);
    void qFileSaveAsBeforeExecute(TObject* Sender);
    void qFileSaveAsAccept(TObject* Sender);
    void qFileSaveAsCancel(TObject* Sender);
    void qFileSaveCopyAsBeforeExecute(TObject* Sender);
    void qFileSaveCopyAsAccept(TObject* Sender);
    void qFileRenameBeforeExecute(TObject* Sender);
    void qFileRenameAccept(TObject* Sender);
    void qFileDeleteFromDiskActionExecute(TObject* Sender);
    void qFileClose_ActionExecute(TObject* Sender);
    void qFileCloseAll_ActionExecute(TObject* Sender);
    void qFileCloseAllButActiveDocumentActionExecute(TObject* Sender);
    void qFileCopyFullPathNameToClipboardActionExecute(TObject* Sender);
    void qOpenDirectoryThatContainsThisOutlineActionExecute(TObject* Sender);
    void qFileExitKillActionExecute(TObject* Sender);
    // ---- recently used outlines
    void mAddToHistoryListAsNecessary(const QString& yOutlineName, const QString& ySecondaryName);
    void mRemoveFromHistoryListAsIsNecessary(const QString& yOutlineName);
    void mRebuildRecentOutlineFilesMenuItems();
    void mOpenThisRecentlyClosedOutlineFile(TObject* Sender);
    void File1Click(TObject* Sender);
    void qOutlineHistoryListClearActionExecute(TObject* Sender);
    void qOutlineHistoryListRemoveMissingFilesActionExecute(TObject* Sender);
    // The list the settings keep; nil before the settings are applied.
    TKTreeIni::TOutlineHistoryList* mOutlineHistory() const;


    // ---- model hooks (the node-editing and sum parts fill them)
    void mPublishCreatedAndModifiedTimeStamp() override;
    void mPublishOutlineCreationAndLastSavedTimeStamp() override;
    void mNodeIsActiveWasChanged() override;
    void mSumValuePotentiallyChanged(bool yUpdateChildren) override;
    void mResetAllSums() override;
    void mResetImageSize() override;

    // The first layout (FpIsShowing switched on).
    void mFirstLayout();
    // The first display of an outline: scrolls, offsets and the visible selection.
    static void mFirstDisplayOfTree(TKTreeOneTree* yTab);
    // Whether a tree node is an outline node (its link shows a key, not the root).
    static bool mIsOutlineNode(const vcl::TTreeNode* yNode);

private:
    void mBuildLayout();
    void mBuildFieldPanel();
    void mBuildActions();
    void mBuildMenus();
    void mBuildPopupMenus();
    void mBuildToolBars();
    void mConnectHandlers();
    // Fills a menu from a list of entries (see ktree_form_menus.cpp).
    void mFillMenu(vcl::TMenuItem* yParent, std::initializer_list<const char*> yEntries);
    vcl::TMenuItem* mAddItem(vcl::TMenuItem* yParent, const QString& yCaption, const QString& yName = {});
    void mAssignFormCreateShortCuts();
    void mConnectFileCommands();
    void mConnectNodeEditing();
    // The selected node of the active outline's tree; nil without one.
    vcl::TTreeNode* mSelectedTreeNode() const;
    vcl::TTreeView* mActiveTreeView() const;
    // The control that has the focus in the window (kept while another window is active).
    vcl::TControl* mActiveControl() const;
    // Runs a framework node command on the selected node's link (yOwnLink) or its
    // parent link, only while a single-line node field has the focus.
    void mOffFocusNodeCommand(bool yOwnLink, void (TEC_DLink::*yCommand)(TObject*));
    void mRunSummaryFormat(TObject* Sender);
    void mConnectSearchCommands();
    void mReleaseSearchCommands();
    void mConnectViewCommands();
    void mConnectNotesCommands();
    void mConnectColorCommands();
    void mPrepareSaveDialog(vcl::TFileDialogAction* yAction, const TKTreeOneTree* yTab);
    bool mSaveUnderNewNames(TKTreeOneTree* yTab, const QString& yPrimary, const QString& ySecondary);
    bool mChosenSavePair(vcl::TFileDialogAction* yAction, const TKTreeOneTree* yTab, QString& wPrimary,
                         QString& wSecondary);
    template <auto M> void mOn(const char* yAction);
    // Command bodies shared by several actions (view_commands.cpp).
    template <void (TEC_DLink::*Command)(TObject*)> void mOnSelectedLink(TObject* Sender) {
        mRunOnSelectedLink(Command);
    }
    // Runs the command on the link of the active outline's selected node, if any.
    void mRunOnSelectedLink(void (TEC_DLink::*yCommand)(TObject*));
    template <void (TqKTreeForm::*Set)(bool)> void mSetFromTick(TObject* Sender);
    template <void (TqKTreeForm::*Set)(int), int TqKTreeForm::*Size, int Step> void mStepSize(TObject* Sender);

    std::unique_ptr<TKTreePersist> FpPersist;
    std::unique_ptr<TKTreeListOfDisplayedTrees> FpTabList;
    QString FpLastUsedSavePath;
    bool FpSaveAsWasAccepted = false;
    TColor FpFontColor = clBlack;
    bool FpIsShowing = false;
    vcl::TTreeNode* FpActiveTreeNode = nullptr;
    std::unique_ptr<TSearchWindowHooks> FpSearchHooks;
    std::unique_ptr<TFindCommands> FpFindCommands;
    int FpMousePositionTabIndex = -1;
    bool FpEnteringOrExitingClipboardChain = false;
    bool FpRecentlyUsedMenuNeedsRebuilding = false;
    bool FpWrapRichEdit = true;
    bool FpShowSummaryAsPopupHint = false;
    QString FpCustomBasePath;
    QString FpCustomExportFilesPath;
    QString FpCustomOutlineFilesPath;
    QString FpCustomColorSchemeFilesPath;
    QString FpCustomReportFormatFilesPath;
    bool FpShowTheSaveAsWarningOnExport = true;
    bool FpEditPasteAsTextIsEnabled = false;
    bool FpEnableTheEnterKeyForAddingSiblings = false;
    bool FpEnableTabToMoveNodes = false;

    QHash<QString, vcl::TAction*> FActions;
    QHash<QString, vcl::TMenuItem*> FMenuItems;
};

template <auto M> void TqKTreeForm::mOn(const char* yAction) {
    mAction(QString::fromUtf8(yAction))->set_OnExecute(Method<M>(this));
}

// The main window; nil while none exists.
extern TqKTreeForm* qKTreeForm;

} // namespace quill
