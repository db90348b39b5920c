#pragma once
// The main outline window: the outline tabs beside the shared field panel, the main menu,
// tool bars, popup menus, status bar and the action list with every command of the
// window. Reached everywhere through qKTreeForm.
//
// The commands of later parts of the window are present with their captions and keys and
// do nothing until those parts fill them in: their handlers live in the files named for
// those parts (node_editing.cpp, view_commands.cpp, ...), so each part edits its own file.

#include "framework/objects/date_time.h"
#include "images/image_size_limits.h"
#include "images/ui/image_form.h"
#include "mainwindow/displayed_trees.h"
#include "mainwindow/tab_text/tab_text.h"
#include "mainwindow/tree_persist.h"
#include "outline/outline_window_hooks.h"
#include "platform/graphics/colors.h"
#include "platform/shell/process_state.h"
#include "platform/shell/single_instance.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/custom_hint.h"
#include "platform/vcl/dialog_controls.h"
#include "platform/vcl/main_form.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/std_controls.h"
#include "platform/vcl/tool_bars.h"
#include "platform/vcl/tree_view.h"
#include "reports/ui/report_main_window_hooks.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <QUrl>
#include <QRect>
#include <QString>
#include <deque>
#include <memory>

class QPainter;

namespace quill {

class TEC_DLink;
class TFindCommands;
class TMultiSearchPattern;
class TSearchWindowHooks;
class TqQOReportForm;

class TqKTreeForm : public vcl::TMainForm,
                    public TOutlineWindowHooks,
                    public TReportMainWindowHooks,
                    public TImageWindowHooks,
                    public shell::THandOverReceiver {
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
    // The folders the report window exports into.
    QString mReportBasePath() const override { return FpCustomBasePath; }
    QString mReportExportFilesPath() const override { return FpCustomExportFilesPath; }
    QString mReportFormatFilesPath() const override { return FpCustomReportFormatFilesPath; }
    TKTreeIni::TReportHistoryList* mReportHistory() const override;
    TKQInitializeForm* mReportPlaceKeeper() const override;
    vcl::TMenuItem* mReportsMenu() const override { return qReportsMenu; }
    vcl::TNotifyEvent mReportItemClick() override { return Method<&TqKTreeForm::mSelectThisReport>(this); }
    // A report item of the Reports menu: the report window shows the tab the item stands for.
    void mSelectThisReport(TObject* Sender);
    bool mShowTheSaveAsWarningOnExport() const override { return pShowTheSaveAsWarningOnExport(); }
    void mSetShowTheSaveAsWarningOnExport(bool yShow) override { set_pShowTheSaveAsWarningOnExport(yShow); }
    const QString& pCustomOutlineFilesPath() const { return FpCustomOutlineFilesPath; }
    void set_pCustomOutlineFilesPath(const QString& y) { FpCustomOutlineFilesPath = y; }
    const QString& pCustomColorSchemeFilesPath() const { return FpCustomColorSchemeFilesPath; }
    void set_pCustomColorSchemeFilesPath(const QString& y);
    const QString& pCustomReportFormatFilesPath() const { return FpCustomReportFormatFilesPath; }
    void set_pCustomReportFormatFilesPath(const QString& y) { FpCustomReportFormatFilesPath = y; }
    bool pShowTheSaveAsWarningOnExport() const { return FpShowTheSaveAsWarningOnExport; }
    // Ticks its menu command too.
    void set_pShowTheSaveAsWarningOnExport(bool y);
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
    // The node that named the picture shown last; cleared when it is freed.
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
    void mRebuildWindowMenuItems();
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
    void qShowSaveAsWarningOnExportMainActionExecute(TObject* Sender);
    // ---- the Help menu (help_commands.cpp)
    // The help page of the command that sent it (an action or the menu item).
    void mShowHelpPage(TObject* Sender);
    void qGoToWebsiteAActionExecute(TObject* Sender);
    // Donate: the usage centre told, the donation page opened, then a wait of five seconds.
    void qDonateToTolvekSoftwareActionExecute(TObject* Sender);
    // The two web pages, settings of the build.
    static QString mHomePageAddress();
    static QString mDonatePageAddress();
    // How Donate waits (milliseconds); tests put their own in place.
    using TSleep = void (*)(int);
    TSleep FpSleep = &shell::SleepMilliseconds;
    // ---- the Reports menu (report_commands.cpp)
    // F4: the report window, modally, on the selected node's branch.
    void mEditTheReports();
    void qEditQOReportsActionExecute(TObject* Sender);
    // F5 and Shift+F5: the active report of the selected node's branch into an export file
    // opened in the word processor, or onto the clipboard.
    void qReportSendToFileAndOpenInWordProcessorActionExecute(TObject* Sender);
    void qReportBuildFromMainFormActionExecute(TObject* Sender);
    // ---- the code manager (code_manager_commands.cpp); each acts in developer mode only
    // A main reference "[CodeManager:oooo:file]" from the Reference field: exports the
    // selected branch into the shadow file beside the file named; raises the file errors.
    void mCodeManagerCommand(const QString& yMainReference);
    // A code child of the selected node (method mode: of the declaration node) made from
    // the text; false when none was made.
    bool mCreateCodeNodeFromText(const QString& yText, bool yMethodMode);
    // The notes' selection made into a code child, the placeholder divider in its place
    // (method mode: the selection deleted, or the error box).
    void mCodeFromSelectedText(bool yMethodMode);
    void mMoveIndentIntoDivider();
    void qCodeCreateFromSelectedTextActionExecute(TObject* Sender);
    void qCodeCreatePascalMethodFromSelectedTextActionExecute(TObject* Sender);
    void qInsertClipboardAsCodeChildActionExecute(TObject* Sender);
    void qModifyCodeIndentActionExecute(TObject* Sender);
    // The beep of a method whose declaration was not found; nil: the system's.
    using TBeep = void (*)();
    TBeep FpBeep = nullptr;
    // Help > About with the live usage statistics; its hidden unlock sets FpHasBeenUnlocked.
    void qHelpAboutActionExecute(TObject* Sender);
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
    // size) and runs without one take the new one; a blank or unreadable note is kept; a
    // plain-text note becomes rich text in the outline's notes font (name and size).
    static void mApplyNotesFontNameToOutline(TKTRoot* yRoot, const QString& yPreviousName, const QString& yFontName,
                                             int yFontSize);
    static void mApplyNotesFontSizeToOutline(TKTRoot* yRoot, int yPreviousSize, int yFontSize,
                                             const QString& yFontName);
    // A plain-text note as rich text in that font (a size of 0 leaves the reader's).
    static QString mPlainNoteAsRtf(const QString& yText, const QString& yFontName, int yFontSize);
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
    void mAfterColorSchemesEdited(TEC_DLink* Sender);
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
    // ---- the Reference field's commands (reference_syntax.cpp, reference_commands.cpp)
    // The key's trimmed reference with every path token replaced. In path mode: the folder
    // an above token of the key's children stands for (the nearest of the key and its
    // ancestors whose main reference names an existing folder; empty for none). Empty for
    // no key.
    static QString mReferenceWithTokensReplaced(const TKTRoot::TKey* yKey, const QString& yOutlineFolder,
                                                const QString& yBaseFolder, const QString& yIniFolder,
                                                bool yPathMode);
    // The command-mode text cut into the main reference, the parameters and the directory.
    static void mSplitTheNodeReference(const TKTRoot::TKey* yKey, const QString& yOutlineFolder,
                                       const QString& yBaseFolder, const QString& yIniFolder,
                                       QString& wMainReference, QString& wParameters, QString& wDirectory);
    // The same for the key behind a tree node (returned; nil for none); all three texts stay
    // empty unless the main reference is not.
    static TKTRoot::TKey* mSplitTheTreeNodeReference(const vcl::TTreeNode* yTreeNode, const QString& yOutlineFolder,
                                                     const QString& yBaseFolder, const QString& yIniFolder,
                                                     QString& wMainReference, QString& wParameters,
                                                     QString& wDirectory);
    // The TReferenceCommandKind of a main reference (mainwindow/references/reference_kinds.h); the
    // parameters are not examined.
    static int mReferenceCommandKind(const QString& yMainReference, const QString& yParameters);
    // A reference used as a path: the double quotes that keep bars and blanks in a part go,
    // and "\" reads as "/".
    static QString mReferenceAsPath(const QString& yReference);
    // The folders of the active outline's primary file and of the settings file; empty for none.
    QString mActiveOutlineFolder() const;
    QString mSettingsFileFolder() const;
    // The Reference button: runs the selected node's reference.
    void mNodeReferenceCallShellExecute();
    void qOffFocusExternalReferenceButtonPushActionExecute(TObject* Sender);
    void qInsertAbovePointerInReferenceFieldActionExecute(TObject* Sender);
    void qInsertClipboardTextContentsAsCCActionExecute(TObject* Sender);
    // Files or folders dropped on the window at a point of the screen.
    void WMDropFiles(const QList<QUrl>& yUrls, const QPoint& yGlobalPoint);
    // The main reference of the key and of each ancestor up to the top key, in that order,
    // as mSplitTheNodeReference gives them; every folder is resolved once.
    static QStringList mMainReferencesUpward(const TKTRoot::TKey* yKey, const QString& yOutlineFolder,
                                             const QString& yBaseFolder, const QString& yIniFolder);
    // ---- the image window (image_commands.cpp)
    // The image window shows the picture of the key (nil: the selected node's key) or of its
    // nearest ancestor that names one; hidden for an inactive key or without a picture.
    void mShowTheNodeImage(TKTRoot::TKey* yKey);
    bool mImageWindowIsVisible() const;
    // The picture file of the key or of its nearest ancestor whose main reference names an
    // existing image file, and the key that names it; nil and empty for none.
    static TKTRoot::TKey* mFindTheNodeImage(const TKTRoot::TKey* yKey, const QString& yOutlineFolder,
                                            const QString& yBaseFolder, const QString& yIniFolder,
                                            QString& wImageFileName);
    // The limits of the first token in the first three parts of the key's Reference, else of
    // its parent's, and so on; all 0 without one.
    static TImageSizeLimits mFindTheImageSizeLimits(const TKTRoot::TKey* yKey);
    static std::optional<TImageSizeLimits> mParseTheImageSizeLimits(const QString& yText) {
        return ParseImageSizeLimits(yText);
    }
    // The image window's callback: new limits into the selected node's Reference.
    void mUpdateImageSizeBounds(bool yIsMaxSize, int yWidth, int yHeight);
    void qSetFocusToImageWindows_ActionExecute(TObject* Sender);
    void qSetFocusToImageWindows_ActionUpdate(TObject* Sender);
    void mImageWindowStep(int yKey) override;
    void mImageWindowHelp(const QString& yPageTitle) override;
    // The window's title and menu bars, then the active tree, while the window shows.
    TImageWindowClearOf mImageWindowClearOf() const override;
    void mKeyIsGoing(const TKTRoot::TKey* yKey) override;
    // Before the window closes: the image window hidden and left alone.
    void mReleaseTheImageWindow();
    // ---- clipboard picture capture (clipboard_capture.cpp)
    // Arms the selected node, or disarms (developer mode only).
    void qAcceptClipboardImagesActionExecute(TObject* Sender);
    // Starts (yOn) or stops watching the clipboard, with pEnteringOrExitingClipboardChain set
    // meanwhile; the About command reads "about" while it watches.
    void mSetClipboardViewer(bool yOn);
    bool mIsClipboardViewer() const { return FClipboardViewer != nullptr; }
    // The clipboard changed: a picture goes to the armed node.
    void WMDrawClipboard(TObject* Sender);
    // The armed key let go when it is freed.
    void mReleaseTheCaptureKey(const TKTRoot::TKey* yKey);
    // ---- seams filled by the file commands
    // The main window's report-format opener (the report window builds it).
    void mOpenAReportFile(const QString& yPrimary, const QString& ySecondary);

    // ---- tab-indented text (tab_text_commands.cpp)
    // An outline is shown, its selected node is an outline node and the clipboard holds text.
    bool mImportIsPossible() const;
    void qImportActionUpdate(TObject* Sender);
    void qImportActionExecute(TObject* Sender);
    void qSimpleTabExportActionExecute(TObject* Sender);
    void qFullTabExportActionExecute(TObject* Sender);
    // The branch from a node link, in pre-order: every link that shows an active object in a
    // tree node, its four named fields (the full form only), then its child links one level
    // deeper.
    static std::vector<TTabTextNode> mTabTextBranch(const TEC_DLink* yStart, TTabTextForm yForm);
    // The nodes appended under yParent: every key and every field value a transaction of
    // its own. Stops when a key cannot be appended.
    static void mAddTabTextNodes(TKTRoot::TKey* yParent, const std::vector<TTabTextNode>& yNodes);
    // The selected node's branch onto the clipboard as plain text.
    void mTabExport(TTabTextForm yForm);

    // ---- file commands
    // The pair of a chosen or named outline file: a ".tqOutlineEx" stands for its
    // ".tqOutline" twin; false when the two names are one file.
    static bool mOutlinePair(const QString& yChosen, QString& wPrimary, QString& wSecondary);
    // The open core: activates the open outline of that file, else loads the pair into a
    // new tab. With yReportFailure a pair that does not load is reported.
    void mOpenTheOutlineFiles(const QString& yPrimary, const QString& ySecondary, bool yReportFailure = false);
    void mOpenTheParameterFile(const QString& yParameter);
    // A batch of parameters, opened one after another after those that wait already; the
    // window answers between files, and what could not be opened is told at the end of the
    // batch in one box.
    void mOpenTheParameterFiles(const QStringList& yParameters);
    bool mIsOpeningFiles() const { return !FOpening.empty() || FOpeningRuns; }
    // ---- hand-over from a second start (they wait until the settings are applied and
    // while a save or close pass runs)
    void WMCopyData(const shell::TCopyDataStruct& yData) override;
    void mBringToFront() override;
    bool mHoldsHandOvers() const override;
    // The parameters of this process's own command line, at the end of the start-up: handled
    // once the window is up, before any hand-over.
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
    // ---- node sums (sum_walks.cpp): each change counts again along its path to the top key.
    void mSumValuePotentiallyChanged(TKTRoot::TKey* yKey, bool yUpdateChildren) override;
    void mNodeSumStructureChanged(TKTRoot::TKey* yParent, TKTRoot::TKey* yArrived) override;
    void mResetAllSums() override;
    // The trimmed title, after the key's sum in its active format when it shows one.
    QString mTheNodeTitleValue(const TKTRoot::TKey* yKey) override;
    // Ctrl+K: the "Summary Format Builder" on the selected key's key words.
    void qSummaryFormatActionExecute(TObject* Sender);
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
    void mConnectTabTextCommands();
    void mConnectCodeManagerCommands();
    void mConnectReferenceCommands();
    void mConnectSumCommands();
    void mConnectReportCommands();
    void mConnectImageCommands();
    void mConnectCaptureCommands();
    void mConnectHelpCommands();
    // The export of the active report on the selected node's branch, or the message why not.
    void mRunActiveReport(void (*yExport)(TqQOReportForm&));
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
    bool FpCommandLinePending = false;
    // The parameters of the batch still to open, and what of it could not be opened.
    struct TCannotOpen {
        QString fName;
        QString fText;   // the box of this file alone
        QString fReason; // its line in the box of a batch
        vcl::TMsgDlgType fType;
    };
    std::deque<QString> FOpening;
    std::vector<TCannotOpen> FCannotOpen;
    bool FOpeningRuns = false;
    bool FOpeningScheduled = false;
    bool FOpeningInSlice = false;
    bool FBringToFrontAfterBatch = false;
    TKTreeOneTree* FActivateAfterSlice = nullptr;
    void mScheduleOpening(int yDelay);
    void mOpenSomeParameterFiles();
    // A file of the batch that cannot be opened (its box at once outside a batch).
    void mTellCannotOpen(const QString& yName, const QString& yText, const QString& yReason,
                         vcl::TMsgDlgType yType = vcl::mtInformation);
    vcl::TTreeNode* FpActiveTreeNode = nullptr;
    std::unique_ptr<TSearchWindowHooks> FpSearchHooks;
    std::unique_ptr<TFindCommands> FpFindCommands;
    int FpMousePositionTabIndex = -1;
    bool FpEnteringOrExitingClipboardChain = false;
    std::unique_ptr<vcl::TClipboard> FClipboardViewer;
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
