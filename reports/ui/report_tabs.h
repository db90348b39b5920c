#pragma once
// The report window's open report formats: one tab each with its hidden tree view, the
// report and its display harness, and the ordered list of them with the active one. The
// list moves the shared settings panel into the active tab, keeps the save commands in
// step, runs the saving and closing of reports with their questions and builds the two
// Reports menus.

#include "framework/links/harnesses.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/custom_hint.h"
#include "platform/vcl/tree_view.h"
#include "reports/report_display_list.h"
#include "reports/report_model.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace quill {

class TqQOReportForm;
class TQORReportDisplayList;
class TColorSchemeList;
class TEC_DLink;

class TQOROneReportTree : public TObject {
    QUILL_OBJECT(TQOROneReportTree, TObject)
public:
    TQOROneReportTree(TQORReportDisplayList* yTabList, vcl::TPageControl* yHoldingPageControl,
                      const QString& yPrimary, const QString& ySecondary, vcl::TCustomHint* yCustomHint,
                      TColorSchemeList* yColorSchemeList);
    // Frees the display harness, the report and the tab sheet, in this order.
    ~TQOROneReportTree() override;

    vcl::TTabSheet* pTabSheet() const { return FpTabSheet; }
    // Frees the sheet held before; a new sheet goes on the holding page control and gets a
    // scroll box with the tree view and the splitter.
    void set_pTabSheet(vcl::TTabSheet* yTabSheet);
    vcl::TSplitter* pSplitter() const { return FpSplitter; }
    vcl::TTreeView* pTreeView() const { return FpTreeView; }
    vcl::TScrollBox* pScrollBox() const { return FpScrollBox; }
    vcl::TPageControl* pHoldingPageControl() const { return FpHoldingPageControl; }
    TQORReportDisplayList* pParentTabList() const { return FpParentTabList; }

    TQOReport* pRoot() const { return FpRoot.get(); }
    // Frees the old display and report, attaches the new report to the tree ("MainView").
    void set_pRoot(std::unique_ptr<TQOReport> yRoot);
    TEC_Harness* pRoot_Display() const { return FpRoot_Display.get(); }

    const QString& pPrimaryFullFileName() const { return FpPrimaryFullFileName; }
    void set_pPrimaryFullFileName(const QString& y) { FpPrimaryFullFileName = y; }
    const QString& pSecondaryFullFileName() const { return FpSecondaryFullFileName; }
    void set_pSecondaryFullFileName(const QString& y) { FpSecondaryFullFileName = y; }
    bool pFirstDisplay() const { return FpFirstDisplay; }
    void set_pFirstDisplay(bool y) { FpFirstDisplay = y; }
    bool pReadyToBeSaved() const { return FpReadyToBeSaved; }
    // A change updates the enabling of Save and Save All.
    void set_pReadyToBeSaved(bool y);
    bool pForceSaveAs() const { return FpForceSaveAs; }
    void set_pForceSaveAs(bool y) { FpForceSaveAs = y; }
    TColorSchemeList* pColorSchemeList() const { return FpColorSchemeList; }

    // Saves the report when it needs it; false means the user cancelled or the save failed.
    bool mSaveTheKTree(bool yAskToSave);
    // The tab's caption: the primary file name without folder and extension.
    static QString mTabCaption(const QString& yPrimary);

private:
    void mRootPublished(TObject* ySender);
    void mTreeViewOnChange(TObject* Sender, vcl::TTreeNode* Node);
    void set_pScrollBox(vcl::TScrollBox* yScrollBox);
    // The answer No: a new report is dropped, another read again from its files.
    bool mRevert();
    TqQOReportForm* mForm() const;

    vcl::TTabSheet* FpTabSheet = nullptr;
    vcl::TSplitter* FpSplitter = nullptr;
    vcl::TTreeView* FpTreeView = nullptr;
    vcl::TPageControl* FpHoldingPageControl;
    TQORReportDisplayList* FpParentTabList;
    vcl::TScrollBox* FpScrollBox = nullptr;
    std::unique_ptr<TQOReport> FpRoot;
    std::unique_ptr<TEC_Harness> FpRoot_Display;
    QString FpSecondaryFullFileName;
    QString FpPrimaryFullFileName;
    bool FpFirstDisplay = true;
    bool FpReadyToBeSaved = false;
    bool FpForceSaveAs = false;
    TColorSchemeList* FpColorSchemeList;
};

class TQORReportDisplayList : public TObject, public TQORReportDisplayListCore {
    QUILL_OBJECT(TQORReportDisplayList, TObject)
public:
    TQORReportDisplayList(TqQOReportForm* yParentForm, vcl::TPageControl* yHoldingPageControl,
                          vcl::TPanel* yMovingPanel, vcl::TPageControl* yMovingPageControl);
    ~TQORReportDisplayList() override;

    int Count() const { return int(FItems.size()); }
    TQOROneReportTree* Items(int yIndex) const { return FItems[size_t(yIndex)].get(); }
    int IndexOf(const TQOROneReportTree* yTab) const;
    // Removes the report from the list and frees it (never while it is the active one).
    void Delete(int yIndex);
    // Moves a report to another place in the list; its tab follows.
    void Move(int yFrom, int yTo);

    vcl::TPageControl* pHoldingPageControl() const { return FpHoldingPageControl; }
    TqQOReportForm* pParentForm() const { return FpParentForm; }
    vcl::TPanel* pMovingPanel() const { return FpMovingPanel; }
    vcl::TPageControl* pMovingPageControl() const { return FpMovingPageControl; }
    TQOROneReportTree* pActiveTab() const { return FpActiveTab; }
    // Activates a tab (nil: none); see the source for the steps.
    void set_pActiveTab(TQOROneReportTree* yTab);
    TQOROneReportTree* pTabToSaveAs() const { return FpTabToSaveAs; }
    void set_pTabToSaveAs(TQOROneReportTree* y) { FpTabToSaveAs = y; }
    bool pBuildingFieldListView() const { return FpBuildingFieldListView; }
    void set_pBuildingFieldListView(bool y) { FpBuildingFieldListView = y; }
    bool pFieldListViewChangedIsChanging() const { return FpFieldListViewChangedIsChanging; }
    void set_pFieldListViewChangedIsChanging(bool y) { FpFieldListViewChangedIsChanging = y; }

    TQOROneReportTree* mAddOneTab(const QString& yPrimary, const QString& ySecondary, vcl::TCustomHint* yCustomHint,
                                  TColorSchemeList* yColorSchemeList);
    // The open report of that primary file (the same file, not the same spelling).
    TQOROneReportTree* mFindUsingPrimaryFileName(const QString& yPrimaryFullFileName) const;
    TQOROneReportTree* mFindUsingTabsheet(const vcl::TTabSheet* yTabsheet) const;
    TQOROneReportTree* mTabToSaveAs() const { return FpTabToSaveAs ? FpTabToSaveAs : FpActiveTab; }
    // Some tab other than the active one has unsaved changes.
    bool mAtLeastOneFileNeedsToBeSaved() const;
    void mFileSave_SaveAll_EnableOrDisable();

    bool mSaveAll(bool yAskToSave);
    // After the save question, yBeforeRemoval (when given) may still keep the report open.
    void mCloseActiveTab(const std::function<bool()>& yBeforeRemoval = {});
    void mCloseAllTabs();
    void mCloseAllButActiveTab();
    void mCloseAllNewTabs();
    // A tab that lost its report (a new one answered No) is closed, as mCloseAllNewTabs
    // would.
    void mCloseReportlessTabs();
    // The tab nearest to yTab's right, else to its left, that holds a report and that
    // yGoes (when given) does not take.
    TQOROneReportTree* mNeighbourOf(const TQOROneReportTree* yTab,
                                    const std::function<bool(const TQOROneReportTree*)>& yGoes = {}) const;

    // The main window's Reports menu: its first three items, then the open reports.
    void mUpdateTheMainMenuReports();

private:
    // Deletes the tabs yGoes takes, from the last to the first; when the active one goes,
    // its neighbour (mNeighbourOf) becomes the active one.
    void mDeleteTabs(const std::function<bool(const TQOROneReportTree*)>& yGoes);

    std::vector<std::unique_ptr<TQOROneReportTree>> FItems;
    vcl::TPageControl* FpHoldingPageControl;
    TqQOReportForm* FpParentForm;
    vcl::TPanel* FpMovingPanel;
    vcl::TPageControl* FpMovingPageControl;
    TQOROneReportTree* FpActiveTab = nullptr;
    TQOROneReportTree* FpTabToSaveAs = nullptr;
    bool FpBuildingFieldListView = false;
    bool FpFieldListViewChangedIsChanging = false;
};

// The caption of a report's menu item: the file name, or "file:  name"; longer than
// yCut characters it is cut there (never inside a character) and " ..." follows.
QString ReportMenuCaption(const QString& yPrimary, const QString& yReportName, int yCut);

} // namespace quill
