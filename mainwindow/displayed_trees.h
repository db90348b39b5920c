#pragma once
// The open outlines of the main window: one tab each with its tree view, model root and
// display harness, and the ordered list of them with the active one. The list moves the
// shared field panel into the active tab, keeps the save commands in step and runs the
// saving and closing of outlines with their questions.

#include "framework/links/harnesses.h"
#include "framework/objects/date_time.h"
#include "outline/outline_model.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/custom_hint.h"
#include "platform/vcl/std_controls.h"
#include "platform/vcl/tree_view.h"

#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace quill {

class TqKTreeForm;
class TKTreeListOfDisplayedTrees;
class TEC_DLink;

class TKTreeOneTree : public TObject {
    QUILL_OBJECT(TKTreeOneTree, TObject)
public:
    TKTreeOneTree(TKTreeListOfDisplayedTrees* yTabList, vcl::TPageControl* yHoldingPageControl,
                  const QString& yPrimary, const QString& ySecondary, vcl::TCustomHint* yCustomHint);
    ~TKTreeOneTree() override;

    vcl::TTabSheet* pTabSheet() const { return FpTabSheet; }
    // Frees the sheet held before; a new sheet goes on the holding page control and gets a
    // new scroll box.
    void set_pTabSheet(vcl::TTabSheet* yTabSheet);
    vcl::TSplitter* pSplitter() const { return FpSplitter; }
    void set_pSplitter(vcl::TSplitter* ySplitter);
    vcl::TTreeView* pTreeView() const { return FpTreeView; }
    void set_pTreeView(vcl::TTreeView* yTreeView);
    vcl::TScrollBox* pScrollBox() const { return FpScrollBox; }
    // Frees the box held before; a new box fills the tab sheet and gets a new tree view
    // and splitter.
    void set_pScrollBox(vcl::TScrollBox* yScrollBox);
    vcl::TPageControl* pHoldingPageControl() const { return FpHoldingPageControl; }
    TKTreeListOfDisplayedTrees* pParentTabList() const { return FpTabList; }

    TKTRoot* pRoot() const { return FpRoot.get(); }
    // Frees the old display and model, attaches the new model to the tree (see the
    // source for the steps).
    void set_pRoot(std::unique_ptr<TKTRoot> yRoot);
    TEC_Harness* pRoot_Display() const { return FpRoot_Display.get(); }
    void set_pRoot_Display(std::unique_ptr<TEC_Harness> yDisplay);
    // The top display link of the tree, nil when the tree shows nothing.
    TEC_DLink* mRootDLink() const;

    const QString& pPrimaryFullFileName() const { return FpPrimaryFullFileName; }
    void set_pPrimaryFullFileName(const QString& y) { FpPrimaryFullFileName = y; }
    const QString& pSecondaryFullFileName() const { return FpSecondaryFullFileName; }
    void set_pSecondaryFullFileName(const QString& y) { FpSecondaryFullFileName = y; }
    bool pFirstDisplay() const { return FpFirstDisplay; }
    void set_pFirstDisplay(bool y) { FpFirstDisplay = y; }
    bool pReadyToBeSaved() const { return FpReadyToBeSaved; }
    // A change updates the list's save commands.
    void set_pReadyToBeSaved(bool y);
    bool pForceSaveAs() const { return FpForceSaveAs; }
    void set_pForceSaveAs(bool y) { FpForceSaveAs = y; }

    int pRECustomFontSize() const { return FpRECustomFontSize; }
    // A change goes into the model's notes font, every notes text and both notes fields.
    void set_pRECustomFontSize(int ySize);
    const QString& pRECustomFontName() const { return FpRECustomFontName; }
    void set_pRECustomFontName(const QString& y) { FpRECustomFontName = y; }
    bool pREUseCustomFontName() const { return FpREUseCustomFontName; }
    void set_pREUseCustomFontName(bool y) { FpREUseCustomFontName = y; }
    const QString& pREDefaultFontName() const { return FpREDefaultFontName; }
    void set_pREDefaultFontName(const QString& y) { FpREDefaultFontName = y; }
    const QString& pREFontName() const { return FpREFontName; }
    // A change goes into the model's notes font, every notes text and both notes fields.
    void set_pREFontName(const QString& yName);
    QString mBuildCurrentREFontName() const;

    // The node sums of the outline.
    void mResetAllSumFormatStrings();
    void mRebuildAllTheNodeDoubleValues();
    void mResetAllSumsInRoot();

    // Saves the outline; true means go on (saved, nothing to save, or No).
    bool mSaveTheKTree(bool yAskToSave, bool yTryToSaveInitData);

    // The tab's caption: the primary file name without folder and extension.
    static QString mTabCaption(const QString& yPrimary);

private:
    void mRootPublished(TObject* ySender);
    void mTreeViewOnChange(TObject* Sender, vcl::TTreeNode* Node);
    TqKTreeForm* mForm() const;

    vcl::TTabSheet* FpTabSheet = nullptr;
    vcl::TSplitter* FpSplitter = nullptr;
    vcl::TTreeView* FpTreeView = nullptr;
    vcl::TPageControl* FpHoldingPageControl;
    TKTreeListOfDisplayedTrees* FpTabList;
    vcl::TScrollBox* FpScrollBox = nullptr;
    std::unique_ptr<TKTRoot> FpRoot;
    std::unique_ptr<TEC_Harness> FpRoot_Display;
    QString FpSecondaryFullFileName;
    QString FpPrimaryFullFileName;
    bool FpFirstDisplay = true;
    bool FpReadyToBeSaved = false;
    bool FpForceSaveAs = false;
    int FpRECustomFontSize = 8;
    QString FpRECustomFontName;
    bool FpREUseCustomFontName = false;
    QString FpREDefaultFontName;
    QString FpREFontName;
    vcl::TCustomHint* FCustomHint;
};

class TKTreeListOfDisplayedTrees : public TObject {
    QUILL_OBJECT(TKTreeListOfDisplayedTrees, TObject)
public:
    TKTreeListOfDisplayedTrees(TqKTreeForm* yParentForm, vcl::TPageControl* yHoldingPageControl,
                               vcl::TPanel* yMovingPanel, vcl::TPageControl* yMovingPageControl);
    ~TKTreeListOfDisplayedTrees() override;

    int Count() const { return int(FItems.size()); }
    TKTreeOneTree* Items(int yIndex) const { return FItems[size_t(yIndex)].get(); }
    int IndexOf(const TKTreeOneTree* yTree) const;
    // Removes the outline from the list and frees it (never while it is the active one).
    void Delete(int yIndex);
    void Remove(TKTreeOneTree* yTree) { Delete(IndexOf(yTree)); }
    // Moves an outline to another place in the list (its tab follows).
    void Move(int yFrom, int yTo);

    vcl::TPageControl* pHoldingPageControl() const { return FpHoldingPageControl; }
    TqKTreeForm* pParentForm() const { return FpParentForm; }
    vcl::TPanel* pMovingPanel() const { return FpMovingPanel; }
    vcl::TPageControl* pMovingPageControl() const { return FpMovingPageControl; }
    TKTreeOneTree* pActiveTab() const { return FpActiveTab; }
    // Activates an outline (nil: none); see the source for the steps.
    void set_pActiveTab(TKTreeOneTree* yTab);
    TKTreeOneTree* pTabToSaveAs() const { return FpTabToSaveAs; }
    void set_pTabToSaveAs(TKTreeOneTree* y) { FpTabToSaveAs = y; }
    TKTRoot::TKey* pActiveClipboardImageCaptureKey() const { return FpActiveClipboardImageCaptureKey; }
    // The armed key of picture capture (nil: off). Switching on or off starts or stops the
    // main window's watching of the clipboard; moving to another key changes only the key.
    void set_pActiveClipboardImageCaptureKey(TKTRoot::TKey* yKey);
    // The clipboard's picture as a JPEG file in the armed key's folder and a child of the key
    // pointing at it; capture goes off when the key is in no open outline.
    void mSaveImageFromClipboard();
    // A notice of the clipboard without a picture: the next picture is a new copy.
    void mClipboardChangedWithoutPicture() { FLastCapture = {}; }
    // Writes the picture into a new file of the folder named by the time; returns its full
    // name (empty without a picture).
    static QString mSaveAsJPeg(const QImage& yBitmap, const QString& yFolder, TDateTime yTime);
    // The open outline that holds the key; nil for none.
    TKTreeOneTree* mTabHoldingKey(TKTRoot::TKey* yKey) const;

    TKTreeOneTree* mAddOneTab(const QString& yPrimary, const QString& ySecondary,
                              vcl::TCustomHint* yCustomHint);
    // The open outline of that primary file (the same file, not the same spelling).
    TKTreeOneTree* mFindUsingPrimaryFileName(const QString& yPrimaryFullFileName) const;
    TKTreeOneTree* mFindUsingTabsheet(const vcl::TTabSheet* yTabsheet) const;
    TKTreeOneTree* mTabToSaveAs() const { return FpTabToSaveAs ? FpTabToSaveAs : FpActiveTab; }
    bool mAtLeastOneNonSelectedFileNeedsToBeSaved() const;
    void mFileSave_SaveAll_EnableOrDisable();

    bool mSaveAll(bool yAskToSave);
    // After the save question, yBeforeRemoval (when given) may still keep the outline open.
    void mCloseActiveTab(const std::function<bool()>& yBeforeRemoval = {});
    void mCloseAllTabs();
    void mCloseAllButActiveTab();
    void mCloseAllNewTabs();
    // A save or close pass is running (hand-overs wait for its end).
    bool mIsInPass() const { return FPassDepth > 0; }

private:
    // The first layout of an outline activated after the window showed.
    void mFirstDisplay(TKTreeOneTree* yTab);
    void mDropNewTabs();
    struct TPass {
        explicit TPass(TKTreeListOfDisplayedTrees& y) : fList(y) { ++fList.FPassDepth; }
        ~TPass(); // the hand-overs that waited run after the outermost pass
        TKTreeListOfDisplayedTrees& fList;
    };

    std::vector<std::unique_ptr<TKTreeOneTree>> FItems;
    vcl::TPageControl* FpHoldingPageControl;
    TqKTreeForm* FpParentForm;
    vcl::TPanel* FpMovingPanel;
    vcl::TPageControl* FpMovingPageControl;
    TKTreeOneTree* FpActiveTab = nullptr;
    TKTreeOneTree* FpTabToSaveAs = nullptr;
    TKTRoot::TKey* FpActiveClipboardImageCaptureKey = nullptr;
    // The picture captured at the clipboard's last notice (its size and pixels hashed) and
    // when: one copy that reaches the clipboard watch twice at once is captured once.
    struct TLastCapture {
        size_t Fingerprint = 0;
        TDateTime At = 0;
    };
    TLastCapture FLastCapture;
    int FPassDepth = 0;
};

// The display harness of a model in the "MainDisplay" family.
std::unique_ptr<TEC_Harness> mNewOutlineDisplay(TKTRoot* yRoot);

} // namespace quill
