#pragma once
// The report window: the open report formats as tabs, each with the shared settings panel
// while it is active, the preview of the active report rendered from the outline node the
// main window hands over, the File and Reports menus with their commands, and the
// rendering and export engine (report_form.cpp). Reached everywhere through
// qQOReportForm; shown modally.
//
// Files: report_window.cpp (creation, layout, menus, show and close), report_tabs.cpp (the
// open reports), report_file_commands.cpp (File menu, recent reports), report_settings.cpp
// (the settings panel's controls and their values).

#include "framework/links/links.h"
#include "framework/ui/display_links.h"
#include "platform/rtf/rich_builder.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/category_panels.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/dialog_controls.h"
#include "platform/vcl/main_form.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/std_controls.h"
#include "platform/vcl/tool_bars.h"
#include "reports/report_window_hooks.h"
#include "reports/ui/report_tabs.h"
#include "settings/report_window_view.h"

#include <QHash>
#include <memory>

namespace quill {

class TKQInitializeForm;
class TQORPreviewRefresh;
class TQORReportSettings;

class TqQOReportForm : public vcl::TMainForm,
                       public ILinkDestroyWatcher,
                       public TReportWindowHooks,
                       public TReportWindowView {
    QUILL_OBJECT(TqQOReportForm, vcl::TMainForm)
public:
    // Builds the window (caption "Quillmar Reports") with its tab list.
    TqQOReportForm();
    ~TqQOReportForm() override;

    // ---- fields
    vcl::TTreeNode* pActiveTreeNode() const { return FpActiveTreeNode; }
    void set_pActiveTreeNode(vcl::TTreeNode* y) { FpActiveTreeNode = y; }
    bool pSaveAsWasAccepted() const { return FpSaveAsWasAccepted; }
    void set_pSaveAsWasAccepted(bool y) { FpSaveAsWasAccepted = y; }
    bool pIsShowing() const { return FpIsShowing; }
    // On with an active tab: its first display, then the preview.
    void set_pIsShowing(bool y);
    TQORReportDisplayList* pQORTabList() const { return FpQORTabList.get(); }
    // The link of the outline node to report on; cleared when the link goes.
    TEC_DLink* pActiveDLink() const { return FpActiveDLink; }
    void set_pActiveDLink(TEC_DLink* y) { FpActiveDLink = y; }
    // The folder of the last opened or saved report, with a trailing delimiter; empty
    // stands for the report-format folder.
    const QString& pLastUsedReportSavePath() const { return FpLastUsedReportSavePath; }
    void set_pLastUsedReportSavePath(const QString& y) { FpLastUsedReportSavePath = y; }
    // "Wrap Lines" of the preview (the settings panel keeps it).
    bool pExampleWordWrap() const;
    void set_pExampleWordWrap(bool y);
    // The zoom slider's position (3 is 100 %).
    int mZoomPosition() const;
    bool pRecentlyUsedMenuNeedsRebuilding() const { return FpRecentlyUsedMenuNeedsRebuilding; }
    void set_pRecentlyUsedMenuNeedsRebuilding(bool y) { FpRecentlyUsedMenuNeedsRebuilding = y; }
    TExportParameters* pExportParameters() const { return FpExportParameters.get(); }
    // The main window's export folder made absolute against its base folder, without a
    // trailing delimiter; empty without a main window.
    QString pExportFolder() const;
    // The report-format folder, absolute, with a trailing delimiter.
    QString mReportFormatFolder() const;
    // What the main window's report commands hand over.
    bool pShowTheSaveAsWarningOnExport() const { return FpShowTheSaveAsWarningOnExport; }
    void set_pShowTheSaveAsWarningOnExport(bool y) { FpShowTheSaveAsWarningOnExport = y; }

    // ---- controls (the display harness adopts the bound ones by these names)
    vcl::TMainMenu* qMainMenu = nullptr;
    vcl::TActionList* qActionList = nullptr;
    vcl::TToolBar* qToolBar = nullptr;
    vcl::TStatusBar* qStatusBar = nullptr;
    vcl::TPanel* qEntryInformationPanel = nullptr;
    vcl::TPageControl* qQOReportsMainPageControl = nullptr;
    vcl::TSplitter* qExampleSplitter = nullptr;
    vcl::TPanel* qExamplePanel = nullptr;
    vcl::TRichEdit* qQORGeneralExampleRichEdit = nullptr;
    vcl::TPanel* qInvisibleHoldingPanel = nullptr;
    vcl::TPanel* qQOReportsOneReportPanel = nullptr;
    vcl::TPageControl* qMovingQORPageControl = nullptr;
    vcl::TTabSheet* qMainReportTabSheet = nullptr;
    vcl::TScrollBox* qMainReportScrollBox = nullptr;
    vcl::TCategoryPanel* qGeneralReportInformationCategoryPanel = nullptr;
    vcl::TCategoryPanel* qGeneralParametersCategoryPanel = nullptr;
    vcl::TCategoryPanel* qReportNodeParametersCategoryPanel = nullptr;
    vcl::TCategoryPanel* qNodeLayoutAndColorStyleModeCategoryPanel = nullptr;
    vcl::TCategoryPanel* qOutlineNodeLevelFormattingCategoryPanel = nullptr;
    vcl::TCategoryPanel* qFieldOptionsCategoryPanel = nullptr;
    vcl::TComboBox* qMAR_NodeScopeComboBox = nullptr;
    vcl::TCheckBox* qMAR_ExcludeInactiveNodesCheckBox = nullptr;
    vcl::TComboBox* qMAR_NodeAndOrFieldExportComboBox = nullptr;
    vcl::TComboBox* qMAR_TitleModeComboBox = nullptr;
    vcl::TComboBox* qBulletsAndNumberingComboBox = nullptr;
    vcl::TEdit* qMAR_NumberTextDividerEdit = nullptr;
    vcl::TCheckBox* qMAR_NodeBlankLineAboveCheckBox = nullptr;
    vcl::TCheckBox* qMAR_NodeBlankLineBelowCheckBox = nullptr;
    vcl::TPopupMenu* qTabPopupMenu = nullptr;
    vcl::TPopupMenu* qTreeViewPopupMenu = nullptr;
    vcl::TMenuItem* qFileMenu = nullptr;
    vcl::TMenuItem* qReportsMenu = nullptr;
    vcl::TMenuItem* qHistoryListRecentReportsMenuItem = nullptr;
    // The settings panel's own controls and commands, and the preview's refresh timer.
    TQORReportSettings* qReportSettings = nullptr;
    TQORPreviewRefresh* qPreviewRefresh = nullptr;
    // The preview timer (the report's changes reach it through the window hooks).
    void mStartTheRefresh() override;
    void mStopTheRefresh() override;

    // The action of that name (every command of the window has one); nil for none.
    vcl::TAction* mAction(const QString& yName) const { return FActions.value(yName); }
    vcl::TFileDialogAction* mDialogAction(const char* yName) const;

    // ---- showing
    // The main window's way in: reports on yDLink's branch while the window is shown
    // modally; the main window's Reports menu follows afterwards.
    void mEditTheReports(TEC_DLink* yDLink);
    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormCanResize(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize);
    // The place keeper of the window (the main window's persistence object holds it).
    TKQInitializeForm* mPlaceKeeper() const;

    // ---- tabs and the Reports menus
    void mRefreshReportMainMenuSubMenuItems();
    // A report item of either Reports menu: its tab (the item's Tag) becomes the active one.
    void mSelectThisReportTab(TObject* Sender);
    void qSelectNextReportActionExecute(TObject* Sender);
    void qSelectPreviousReportActionExecute(TObject* Sender);
    void qQOReportsMainPageControlChange(TObject* Sender);
    void qQOReportsMainPageControlMouseDown(TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X,
                                            int Y);
    void qQOReportsMainPageControlDragOver(TObject* Sender, TObject* Source, int X, int Y, vcl::TDragState State,
                                           bool& Accept);
    void qQOReportsMainPageControlDragDrop(TObject* Sender, TObject* Source, int X, int Y);

    // ---- what activation asks of the settings panel (report_settings.cpp)
    // The active report's values into the panel's own controls (activation step 4).
    void mShowTheReportValues(TQOROneReportTree* yTab);
    void mFillTheLevelComboBoxes();
    void mAdjustVisibility();
    void mBuildFieldListView();
    // The Save As warning option shows the main window's (at every show).
    void mShowTheSaveAsWarningOption();
    void qShowSaveAsWarningOnExportActionExecute(TObject* Sender);
    void qOpenInWordProcessorActionExecute(TObject* Sender);
    void qOpenInWordProcessorUsingZoomActionExecute(TObject* Sender);
    void qCopyToClipboardActionExecute(TObject* Sender);
    void qRefreshTimerTimer(TObject* Sender);
    // The zoom slider back to 100 % without restarting the preview.
    void mResetTheZoom();

    // ---- file commands and recent reports (report_file_commands.cpp)
    void mOpenAReportFile(const QString& yPrimaryFileName, const QString& ySecondaryFileName);
    void mAddReportToHistoryListAsNecessary(const QString& yReportName, const QString& ySecondaryName);
    void mRemoveReportFromHistoryListAsIsNecessary(const QString& yReportName);
    void mRebuildRecentReportFilesMenuItems();
    void mOpenThisRecentlyClosedReportFile(TObject* Sender);
    void qFileMenuClick(TObject* Sender);
    void qQORFileNewActionExecute(TObject* Sender);
    void qQORFileOpenBeforeExecute(TObject* Sender);
    void qQORFileOpenAccept(TObject* Sender);
    void qQORFileSaveActionExecute(TObject* Sender);
    void qQORFileSaveAllActionExecute(TObject* Sender);
    void qQORFileSaveAsBeforeExecute(TObject* Sender);
    void qQORFileSaveAsAccept(TObject* Sender);
    void qQORFileSaveAsCancel(TObject* Sender);
    void qQORFileSaveCopyAsBeforeExecute(TObject* Sender);
    void qQORFileSaveCopyAsAccept(TObject* Sender);
    void qQORFileRenameBeforeExecute(TObject* Sender);
    void qQORFileRenameAccept(TObject* Sender);
    void qQORFileDeleteFromDiskActionExecute(TObject* Sender);
    void qQORFileCloseActionExecute(TObject* Sender);
    void qQORFileCloseAllActionExecute(TObject* Sender);
    void qQORFileCloseAllButActiveDocumentActionExecute(TObject* Sender);
    void qRemoveMissingReportsActionExecute(TObject* Sender);
    void qClearReportHistoryActionExecute(TObject* Sender);
    // The pair of a chosen report file: a ".tqReportEx" stands for its ".tqReport" twin;
    // false when the two names are one file.
    static bool mReportPair(const QString& yChosen, QString& wPrimary, QString& wSecondary);
    // "The following report ... could not be opened." with the loader's reason below.
    static QString mCouldNotBeOpened(const QString& yPrimary, const QString& yReason);

    // ---- rendering and export (report_form.cpp)
    // The output of the last rendering.
    const rtf::TRichBuilder& pOutput() const { return FOutput; }
    // Renders yDLink's branch into the output; false without parameters.
    bool mReport_Output_Head(TEC_DLink* yDLink, const TExportParameters* yExportParameters);
    // (yEPFontSize when 5 or more, else yDefault) x yZoomFactor, halves to even.
    static int mComputeFontSize(int yDefault, int yEPFontSize, double yZoomFactor);
    // Builds the parameters and renders into the preview; true when a rendering was made.
    bool mUpdateRichEditExamples(bool yUseZoomFactor, bool yPerformWithoutShowing);
    // Renders and writes the next free "QuillmarExport<n>.rtf" of the export folder, then
    // opens it through the shell.
    void mSaveAsFileAndOpenInWordProcessor(bool yUseZoomFactor, bool yReportFormIsShowing);
    // Renders at 100 % and puts RTF and plain text on the clipboard.
    void mCopyTheCurrentReportToTheWindowsClipboard();

    void mLinkDestroyed(TEC_Link* yLink) override;
    // The window's view values for the settings.
    std::optional<TReportViewValues> mViewValues() const override;

private:
    void mBuildActions();
    void mBuildMenus();
    void mBuildLayout();
    void mBuildSettingsPanel();
    void mBuildSettingsControls();
    void mConnectHandlers();
    void mConnectFileCommands();
    void mFillMenu(vcl::TMenuItem* yParent, std::initializer_list<const char*> yEntries);
    vcl::TMenuItem* mAddItem(vcl::TMenuItem* yParent, const QString& yCaption, const QString& yName = {});
    void mStatusBarHint(TObject* Sender);
    // Before a save dialog: the folder and name of the tab's report.
    void mPrepareSaveDialog(vcl::TFileDialogAction* yAction, const TQOROneReportTree* yTab);
    // The pair of the chosen save name; false (with the message) when it cannot be used.
    bool mChosenSavePair(vcl::TFileDialogAction* yAction, const TQOROneReportTree* yTab, QString& wPrimary,
                         QString& wSecondary);
    void mSelectTab(TQOROneReportTree* yTab);

    vcl::TTreeNode* FpActiveTreeNode = nullptr;
    bool FpSaveAsWasAccepted = false;
    bool FpIsShowing = false;
    std::unique_ptr<TQORReportDisplayList> FpQORTabList;
    TEC_DLink* FpActiveDLink = nullptr;
    QString FpLastUsedReportSavePath;
    bool FpRecentlyUsedMenuNeedsRebuilding = false;
    std::unique_ptr<TExportParameters> FpExportParameters;
    bool FpShowTheSaveAsWarningOnExport = true;
    rtf::TRichBuilder FOutput;
    vcl::TNotifyEvent FMainWindowOnHint;
    vcl::TLabel* FDividerLabel = nullptr;
    QHash<QString, vcl::TAction*> FActions;
};

// The report window; nil while none exists.
extern TqQOReportForm* qQOReportForm;
// Makes yForm the report window the program reaches (nil: none): the global, the report
// model's hooks and the settings' view.
void InstallReportForm(TqQOReportForm* yForm);

} // namespace quill
