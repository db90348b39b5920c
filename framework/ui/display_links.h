#pragma once
// Display links: the links a display family builds for every shown object and property.
// An object (or pointer) link gets a tree node and a page of fields; a property link
// binds one property to one labelled edit control on that page. The link takes over the
// tree view of its document when it is the top link.

#include "framework/links/color_override.h"
#include "framework/links/custom_colors.h"
#include "framework/links/links.h"
#include "framework/links/tree_layout.h"
#include "framework/links/view_state.h"
#include "framework/ui/field_pages.h"
#include "framework/ui/node_drawing.h"
#include "framework/ui/tree_view_hook.h"
#include "framework/ui/tree_view_layout.h"
#include "platform/graphics/colors.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/tree_view.h"

#include <QMetaObject>
#include <QPoint>
#include <QString>
#include <memory>

namespace quill {

namespace vcl {
class TPageControl;
class TSplitter;
class TPopupMenu;
} // namespace vcl
class TOneColorScheme;
class TEC_DLink;
class TEP_Base;
class TEC_Base;
class TEC_BaseWithList;

// What a display harness's node display method gives for a link, in this order.
struct TNodeDisplay {
    QString wNodeText, wNodeHint, wNodeTabsheetName, wTabLabel, wEditControlName,
        wEditLabelCaption, wEditControlHint;
    TColor w1stColor = clWindowText;
    TColor w2ndColor = clWindowText;
    TFontStyles w1stStyle, w2ndStyle;
    // The colour or style given here is to be used for the node.
    bool w1Cc = false, w2Cc = false, w1Sc = false, w2Sc = false;
};
using TNodeDisplayMethod = TDelegate<void(TNodeDisplay& wDisplay)>;

// The arguments of a display link's creation.
struct TDLinkArgs {
    TEX_Foundation* yParent = nullptr;
    TEC_Bracket* yHoldingBracket = nullptr;
    TEE_Plug* yPlug = nullptr;
    bool yIsObjectNode = false, yIsListNode = false, yIsPointerNode = false;
    QString yFamilyName;
    TEP_Base* yEP_Primary = nullptr;
    TEC_Link* yParentHLink = nullptr;
};

// A display link class that can be created from a recipe.
struct TDisplayClassInfo {
    const TClass& fClass;
    std::unique_ptr<TEC_DLink> (*fCreate)(const TDLinkArgs& yArgs);
};
using TDisplayClass = const TDisplayClassInfo*;
template <class T> TDisplayClass DisplayClassOf();

enum TEditControlDisplayState { esEnabled, esDisabled, esReadOnly };

// The recipe of a display link; a recipe with pDNAUseListNode makes its link in the
// harness's link step, one without lets the harness's children hang under the parent.
class THLinkDNAForDisplay : public THLinkDNA, public ILinkMaker {
    QUILL_OBJECT(THLinkDNAForDisplay, THLinkDNA)
public:
    THLinkDNAForDisplay(TClassOfTEC_Link yObjectClass, TNodeDisplayMethod yNodeDisplayChangedMethod,
                        const QString& yFamilyName, bool yDNACanEdit, bool yDNACanLock,
                        bool yDNACanAddInsertDeleteViaTreeView, bool yDNACanBeMoved,
                        bool yDNAUseListNode, int yDNAEditWidth, int yDNAEditHeight,
                        TDisplayClass yDisplayClass, TEP_Base* yEP_Base);

    TEP_Base* pEP_Base() const { return FpEP_Base; }
    TDisplayClass pDisplayClass() const { return FpDisplayClass; }
    bool pDNACanEdit() const { return FpDNACanEdit; }
    bool pDNACanLock() const { return FpDNACanLock; }
    const TNodeDisplayMethod& pNodeDisplayChangedMethod() const { return FpNodeDisplayChangedMethod; }
    bool pDNAUseListNode() const { return FpUseListNode; }
    int pDNAEditWidth() const { return FpDNAEditWidth; }
    int pDNAEditHeight() const { return FpDNAEditHeight; }
    bool pDNACanAddInsertDeleteViaTreeView() const { return FpDNACanAddInsertDeleteViaTreeView; }
    bool pDNACanBeMoved() const { return FpDNACanBeMoved; }
    // The link's field links are made when its fields are needed (TEC_DLink::mMakeFieldLinks).
    bool pDNAFieldLinksWhenShown() const { return FpDNAFieldLinksWhenShown; }
    void set_pDNAFieldLinksWhenShown(bool y) { FpDNAFieldLinksWhenShown = y; }

    // The display part of building a harness link: a link of the display class over the
    // bracket's plug with the recipe's settings, held by the bracket, placed in the
    // parent link's child list at yDestinationPosition (-1 or beyond: the end). A field
    // link under a parent that makes its field links when they are needed waits for that.
    TEC_DLink* mBuildLink(TEX_Foundation* yParent, TEC_Bracket* yBracket, bool yIsObjectNode,
                          bool yIsListNode, bool yIsPointerNode, TEC_Link* yParentHLink,
                          int yDestinationPosition) const;
    TEC_Link* mMakeLink(TEX_Foundation* yParent, TEC_Bracket* yBracket, bool yIsObjectNode,
                        bool yIsListNode, bool yIsPointerNode, TEC_Link* yParentHLink,
                        int yDestinationPosition) const override;

private:
    TEP_Base* FpEP_Base;
    TDisplayClass FpDisplayClass;
    bool FpDNACanEdit;
    bool FpDNACanLock;
    TNodeDisplayMethod FpNodeDisplayChangedMethod;
    bool FpUseListNode;
    int FpDNAEditWidth;
    int FpDNAEditHeight;
    bool FpDNACanAddInsertDeleteViaTreeView;
    bool FpDNACanBeMoved;
    bool FpDNAFieldLinksWhenShown = false;
};

// The tree node last expanded or collapsed: the next mouse press selects it. Cleared when
// its node goes and when the application goes idle.
extern vcl::TTreeNode* gLastExpandedTreeNode;
// A menu command is running: popup menus are rebuilt at idle time, for the pending link,
// view and node (each cleared when it goes).
extern bool gIsInsideMenuEvent;
extern TEC_DLink* gPendingPopupDLink;
extern vcl::TTreeView* gPendingPopupTreeView;
extern vcl::TTreeNode* gPendingPopupTreeNode;
// Told after a node command selected a new child or sibling node; the sender is that node.
using TNewNodeSelectedEvent = TDelegate<void(vcl::TTreeNode* Sender)>;
extern TNewNodeSelectedEvent gOnNewChildNodeSelected;
extern TNewNodeSelectedEvent gOnNewSiblingNodeSelected;
// Told after the scheme editor ran on a link (from the popup or a window's command); the
// sender is that link.
using TDLinkEvent = TDelegate<void(TEC_DLink* Sender)>;
extern TDLinkEvent gOnColorSchemesEdited;
// The tag of the popup items that need a node selected for replication.
inline constexpr int cReplicationMenuTag = 2345;

// A link draws its own tree node (TNodeDrawSource, TNodeColorSource), takes the colour
// override commands (TNodeOverrideTarget), gives the harnesses its view state
// (IViewStateLink) and, as the top link, holds the layout of tree and fields.
class TEC_DLink : public TEC_Link,
                  public TNodeDrawSource,
                  public TNodeColorSource,
                  public TNodeOverrideTarget,
                  public IViewStateLink,
                  public TTreeLayoutHost {
    QUILL_OBJECT(TEC_DLink, TEC_Link)
public:
    explicit TEC_DLink(const TDLinkArgs& yArgs);
    // Releases the tree view, drops its own tree node and the field page's control links.
    ~TEC_DLink() override;
    // The second step of the creation: the view state of a loaded document.
    virtual void mInit(const TDLinkArgs& yArgs);

    // ---- node texts and field names (refreshed from the node display method)
    const QString& pNodeDisplayName() const { return FpNodeDisplayName; }
    // A change repaints the tree when the link has a tree node.
    void set_pNodeDisplayName(const QString& yName);
    const QString& pNodeHint() const { return FpNodeHint; }
    void set_pNodeHint(const QString& y) { FpNodeHint = y; }
    const QString& pdTabControlName() const { return FpControlName; }
    void set_pdTabControlName(const QString& y) { FpControlName = y; }
    vcl::TWinControl* pContainingWinControl() const { return FpContainingWinControl; }
    void set_pContainingWinControl(vcl::TWinControl* y) { FpContainingWinControl = y; }
    const QString& pTabLabel() const { return FpTabLabel; }
    void set_pTabLabel(const QString& y) { FpTabLabel = y; }
    const QString& pdEditControlName() const { return FpdEditControlName; }
    void set_pdEditControlName(const QString& y) { FpdEditControlName = y; }
    TEP_Base* pEP_Primary() const { return FpEP_Primary; }
    TEP_CustomEdit* pEP_CustomEdit() const { return FpEP_CustomEdit; }
    void set_pEP_CustomEdit(TEP_CustomEdit* y) { FpEP_CustomEdit = y; }
    const QString& pdEditControlLabelCaption() const { return FpdEditControlLabelCaption; }
    void set_pdEditControlLabelCaption(const QString& y) { FpdEditControlLabelCaption = y; }
    const QString& pdEditControlHint() const { return FpdEditControlHint; }
    void set_pdEditControlHint(const QString& y) { FpdEditControlHint = y; }
    const TNodeDisplayMethod& pdNodeDisplayChangedMethod() const { return FpdNodeDisplayChangedMethod; }
    // Stores the method; with one assigned, refreshes at once.
    void set_pdNodeDisplayChangedMethod(const TNodeDisplayMethod& yMethod);

    // ---- recipe settings
    bool pCanEdit() const { return FpCanEdit; }
    void set_pCanEdit(bool y) { FpCanEdit = y; }
    bool pCanLock() const { return FpCanLock; }
    void set_pCanLock(bool y) { FpCanLock = y; }
    int pEditControlWidth() const { return FpEditControlWidth; }
    void set_pEditControlWidth(int y) { FpEditControlWidth = y; }
    int pEditControlHeight() const { return FpEditControlHeight; }
    void set_pEditControlHeight(int y) { FpEditControlHeight = y; }
    bool pCanAddInsertDeleteViaTreeView() const { return FpCanAddInsertDeleteViaTreeView; }
    void set_pCanAddInsertDeleteViaTreeView(bool y) { FpCanAddInsertDeleteViaTreeView = y; }
    bool pCanBeMoved() const { return FpCanBeMoved; }
    void set_pCanBeMoved(bool y) { FpCanBeMoved = y; }
    void set_pFieldLinksWhenShown(bool y) { FpFieldLinksWhenShown = y; }
    TEditControlDisplayState pEditState() const { return FpEditState; }
    // When the state changes: stores it and applies it to the control.
    void SetpEditState(TEditControlDisplayState yState);

    // ---- colours and styles from the node display method
    TColor p1stColor() const { return Fp1stColor; }
    TColor p2ndColor() const { return Fp2ndColor; }
    TFontStyles p1stStyle() const { return Fp1stStyle; }
    TFontStyles p2ndStyle() const { return Fp2ndStyle; }
    bool p1stColorCustom() const { return Fp1stColorCustom; }
    bool p2ndColorCustom() const { return Fp2ndColorCustom; }
    bool p1stStyleCustom() const { return Fp1stStyleCustom; }
    bool p2ndStyleCustom() const { return Fp2ndStyleCustom; }

    // ---- view settings (secondary file)
    bool pTreeNodeIsExpanded() const { return FpTreeNodeIsExpanded; }
    void set_pTreeNodeIsExpanded(bool y) { mChangeViewSetting(FpTreeNodeIsExpanded, y, pmSecondary); }
    bool pTreeNodeIsSelected() const { return FpTreeNodeIsSelected; }
    void set_pTreeNodeIsSelected(bool y) { mChangeViewSetting(FpTreeNodeIsSelected, y, pmSecondary); }
    int pTreeViewHorizontalScrollBarOffset() const { return FpTreeViewHorizontalScrollBarOffset; }
    void set_pTreeViewHorizontalScrollBarOffset(int y) {
        mChangeViewSetting(FpTreeViewHorizontalScrollBarOffset, y, pmSecondary);
    }
    int pTreeViewVerticalScrollBarOffset() const { return FpTreeViewVerticalScrollBarOffset; }
    void set_pTreeViewVerticalScrollBarOffset(int y) {
        mChangeViewSetting(FpTreeViewVerticalScrollBarOffset, y, pmSecondary);
    }
    // ---- node colours and styles (primary file)
    // The custom colours and styles of the two parts, made on first use. Each setter
    // frees the object held before.
    TCustomColors* p1stCustomColors() const { return mCustom().p1stCustomColors(); }
    TCustomStyles* p1stCustomStyles() const { return mCustom().p1stCustomStyles(); }
    TCustomColors* p2ndCustomColors() const { return mCustom().p2ndCustomColors(); }
    TCustomStyles* p2ndCustomStyles() const { return mCustom().p2ndCustomStyles(); }
    void set_p1stCustomColors(std::unique_ptr<TCustomColors> y) { mCustom().set_p1stCustomColors(std::move(y)); }
    void set_p1stCustomStyles(std::unique_ptr<TCustomStyles> y) { mCustom().set_p1stCustomStyles(std::move(y)); }
    void set_p2ndCustomColors(std::unique_ptr<TCustomColors> y) { mCustom().set_p2ndCustomColors(std::move(y)); }
    void set_p2ndCustomStyles(std::unique_ptr<TCustomStyles> y) { mCustom().set_p2ndCustomStyles(std::move(y)); }
    // The recorder of the link's primary-file settings (rolled back with the transaction).
    TViewSettingRecorder mPrimaryRecorder();
    int pNodeColorStyleOverride() const override { return FpNodeColorStyleOverride; }
    // Records the change, repaints the tree and, for the root node, the grouping tabs.
    void set_pNodeColorStyleOverride(int y) override;
    // The set of the next press of Ctrl+F<yMode>: the node, its branch, none.
    int mNewNodeColorStyleOverride(int yMode) const { return quill::mNewNodeColorStyleOverride(*this, yMode); }
    // The commands mNodeColorStyleOverride_1 to _11 (Ctrl+F1 to Ctrl+F11) and Ctrl+F12.
    template <int N> void mNodeColorStyleOverride_(TObject* Sender) { mNodeColorStyleOverrideCommand(*this, N); }
    void mClearTheNodeColorStyleOverrideMode(TObject* Sender) { quill::mClearTheNodeColorStyleOverrideMode(*this); }

    // The scheme of the document: the stored one while it is in its list, else the global
    // default scheme, which is then stored. Only the top link's scheme is drawn with.
    TOneColorScheme* pActiveColorScheme() const { return mActiveSchemeOrDefault(FpActiveColorScheme); }
    void set_pActiveColorScheme(TOneColorScheme* y) { FpActiveColorScheme = y; }
    // The top link's scheme, the one every node is drawn with (a scheme without sets when
    // there is none).
    const TOneColorScheme& mDrawScheme() const;
    TColor mActiveTabColor() const;
    TColor mActiveBackgroundColor() const override;
    TColor m1stNodeColor() const override;
    TFontStyles m1stNodeStyle() const override;
    TColor m2ndNodeColor() const override;
    TFontStyles m2ndNodeStyle() const override;
    TColor m1stDescColor() const;
    TFontStyles m1stDescStyle() const;
    TColor m2ndDescColor() const;
    TFontStyles m2ndDescStyle() const;
    // Aspect 1 first colour, 2 first style, 3 second colour, 4 second style; -1 for none.
    int mGetDescOverridePositionFromAboveA(int yMode) const;

    // ---- layout of tree and fields (primary file; the top link's count)
    TTreeViewToPageControlOrientation pTreeViewToPageControlOrientation() const {
        return FLayout ? FLayout->pTreeViewToPageControlOrientation() : tpoLeft;
    }
    void set_pTreeViewToPageControlOrientation(TTreeViewToPageControlOrientation y) {
        mLayout().set_pTreeViewToPageControlOrientation(y);
    }
    int pTopHeight() const { return mLayoutSize(lsTop); }
    void set_pTopHeight(int y) { mLayout().set_pTopHeight(y); }
    int pLeftWidth() const { return mLayoutSize(lsLeft); }
    void set_pLeftWidth(int y) { mLayout().set_pLeftWidth(y); }
    int pBottomHeight() const { return mLayoutSize(lsBottom); }
    void set_pBottomHeight(int y) { mLayout().set_pBottomHeight(y); }
    int pRightWidth() const { return mLayoutSize(lsRight); }
    void set_pRightWidth(int y) { mLayout().set_pRightWidth(y); }
    int pOffsetTop() const { return FLayout ? FLayout->pOffsetTop() : 0; }
    void set_pOffsetTop(int y) { mLayout().set_pOffsetTop(y); }
    int pOffsetLeft() const { return FLayout ? FLayout->pOffsetLeft() : 0; }
    void set_pOffsetLeft(int y) { mLayout().set_pOffsetLeft(y); }
    int pOffsetBottom() const { return FLayout ? FLayout->pOffsetBottom() : 0; }
    void set_pOffsetBottom(int y) { mLayout().set_pOffsetBottom(y); }
    int pOffsetRight() const { return FLayout ? FLayout->pOffsetRight() : 0; }
    void set_pOffsetRight(int y) { mLayout().set_pOffsetRight(y); }
    vcl::TSplitter* pSplitter() const { return FLayout ? FLayout->pSplitter() : nullptr; }
    // Takes over the splitter's moved event; the splitter held before gets its own back.
    void set_pSplitter(vcl::TSplitter* y) { mLayout().set_pSplitter(y); }
    vcl::TControl* pHoldingControl() const { return FLayout ? FLayout->pHoldingControl() : nullptr; }
    void set_pHoldingControl(vcl::TControl* y) { mLayout().set_pHoldingControl(y); }
    bool pIsShowingDL() const { return FLayout && FLayout->pIsShowingDL(); }
    void set_pIsShowingDL(bool y) { mLayout().set_pIsShowingDL(y); }
    void mResetOrientationOffsets(int yTopOffset, int yLeftOffset, int yBottomOffset, int yRightOffset) {
        mLayout().mResetOrientationOffsets(yTopOffset, yLeftOffset, yBottomOffset, yRightOffset);
    }
    void mResetOrientation() { mLayout().mResetOrientation(); }
    void mResetOrientationDivider() { mLayout().mResetOrientationDivider(); }
    TTreeViewToPageControlOrientation mChangeOrientationCounterClockwise() const {
        return quill::mChangeOrientationCounterClockwise(pTreeViewToPageControlOrientation());
    }
    // Marks a menu event; whether the top link shows the fields (true without a top link).
    bool mNodeFieldsAreVisible() const;
    // The layout commands of any link of the tree (Ctrl+L, F8, F9), on the top link.
    void mTopBottomToLeftRightOrReverse(TObject* Sender);
    void mToggleTreeviewFullsize(TObject* Sender);
    void mCenterTheDivider(TObject* Sender);

    // ---- menu events
    static void mCheckIfInsideMenuEvent() { gIsInsideMenuEvent = true; }
    // The application's idle handler: forgets the last expanded node and the menu event
    // and builds a pending popup menu.
    static void mOnIdleBuildPopup(TObject* Sender, bool& vDone);

    // ---- node commands (node_commands.cpp): the popup items' handlers, on the link the
    // menu binds them to; each acts on the tree view's selected node and marks a menu
    // event, except mSelectAndEditColorSchemes. A command whose precondition fails does
    // nothing.
    void mAddANewChildItemAndSelectIt(TObject* Sender);
    void mAddANewSiblingItemAndSelectIt(TObject* Sender);
    void mInsertANewItemAndSelectIt(TObject* Sender);
    void mDeleteNode(TObject* Sender);
    void mDeleteChildNodes(TObject* Sender);
    void mReplicateSelectedNode(TObject* Sender);
    void mMoveNodeUp(TObject* Sender);
    void mMoveNodeDown(TObject* Sender);
    void mMoveNodeLeft(TObject* Sender);
    void mMoveNodeRight(TObject* Sender);
    void mGrabNodePointer(TObject* Sender);
    void mGraftNodePointer(TObject* Sender);
    void mClearNodePointer(TObject* Sender);
    void mCollapseAll(TObject* Sender);
    void mExpandAll(TObject* Sender);
    void mSelectNodeForReplication(TObject* Sender);
    void mAppendSelectedNode(TObject* Sender);
    void mOverwriteWithSelectedNode(TObject* Sender);
    void mChangeColorsAndStyles(TObject* Sender);
    void mSelectAndEditColorSchemes(TObject* Sender);

    // ---- moves: VK_UP and VK_DOWN reorder among siblings, VK_RIGHT relocates under the
    // previous sibling as its last child, VK_LEFT under the grandparent after the parent.
    void mAttemptToMoveANodeWithAnArrowKey(vcl::TKeyCode yKey, vcl::TTreeNode* ySourceTreeNode);
    static vcl::TTreeNode* mGetDestinationTreeNode(vcl::TTreeNode* ySourceTreeNode, vcl::TKeyCode yKey);
    static bool mCanMoveNode(vcl::TTreeNode* ySource, vcl::TTreeNode* yTarget, bool yRelocate);
    // A relocation makes the source the target's first child (a drop) or its last (the
    // keyboard; after the old parent for a move to the left); a reorder takes the
    // target's index.
    void mMoveNode(vcl::TTreeNode* ySource, vcl::TTreeNode* yTarget, bool yKeyboard, bool yRelocate);

    // ---- the popup menu (tree_popup_menu.cpp)
    // Empties the view's popup menu and fills it for the node (nothing more without one).
    void mBuildThePopupMenu(vcl::TTreeView* yTreeView, vcl::TTreeNode* yTreeNode);
    // A new item of the menu, below yParentMenuItem or at the top level; appended when
    // yIndex is below 0. The tag is also the action's data, the hint its status tip.
    static vcl::TMenuItem* mInsertOneMenuItemB(vcl::TPopupMenu* yPopUpMenu, const QString& yHint,
                                               vcl::TMenuItem* yParentMenuItem, const QString& yCaption,
                                               vcl::TNotifyEvent yEvent, const vcl::TShortCut& yShortCut,
                                               bool yEnabled, bool yVisible, int yIndex, int yTag);
    static bool mCanAppend(vcl::TTreeView* yTreeView, TEC_DLink* yEC_DLink);
    static bool mCanOverwrite(TEC_DLink* yEC_DLink);
    // The grabbed object can be grafted onto the link's pointer property: one of the same
    // document that the pointer accepts.
    static bool mCanGraft(TEC_DLink* yEC_DLink);
    // The menu for the node of the view, at once or, inside a menu event, at idle time.
    void mRequestPopupRebuild(vcl::TTreeView* yTreeView, vcl::TTreeNode* yTreeNode);
    // The menu to build at idle time: this link's, for the node of the view.
    void mSetPendingPopup(vcl::TTreeView* yTreeView, vcl::TTreeNode* yTreeNode);
    // The selected node of the document's tree view; nil without one.
    vcl::TTreeNode* mSelectedTreeNode() const;

    // ---- view state for the harnesses
    bool mIsAssociatedWithTreeNode() const override { return FpIsAssociatedWithTreeNode; }
    QString mViewStateLabel() const override { return mDLinkLabel(QString()); }
    TLinkViewState mLinkViewState() const override;
    TTreeViewState mTreeViewState() const override;
    void mRecordScrollPositions() override;

    // ---- field pages
    vcl::TPageControl* pPageControl() const { return FpPageControl; }
    // When the value changes: stores it and builds the field pages from this link.
    void set_pPageControl(vcl::TPageControl* yPageControl);
    // Containers for object links, edit controls for property links.
    void mBuildTabSheet(vcl::TWinControl* yParentContainer);
    // The link's label in view-state names: a part per pointer link from here to the top.
    QString mDLinkLabel(const QString& yInheritedLabel) const;

    // ---- tree view
    vcl::TTreeView* pTreeView() const { return FpTreeView; }
    // Hooks the view (and releases the one hooked before).
    void set_pTreeView(vcl::TTreeView* yTreeView);
    vcl::TTreeNode* pTreeNodeUnderMouse() const { return FpTreeNodeUnderMouse; }
    // Hides the custom hint and shows the shaped node hint for the new node.
    void set_pTreeNodeUnderMouse(vcl::TTreeNode* yNode);
    bool pIsAssociatedWithTreeNode() const { return FpIsAssociatedWithTreeNode; }
    // The node kept for this link; nil without one.
    vcl::TTreeNode* mTreeNode() const { return FpTreeNodeDL; }

    void mBuildTreeNode(vcl::TTreeNode* yParentTreeNode, int yDestinationPosition);
    void mAddTreeNodesForPointerItems(TClassOfTEC_Link yClassOfHLink, const QString& yFamilyName);
    vcl::TTreeNode* mGetAssocatiatedTreeNode() const;
    bool mIsVisible() const;
    vcl::TTreeView* mTreeView() const;
    vcl::TPageControl* mPageControl() const;
    TEC_DLink* mFindRootDLink() const;
    TEC_DLink* mGetTheLinkThatHoldsTheCollectionObjects();
    QString mDisplayName() const override;
    TEC_Base* mRetrieveTheBaseObject() const;
    bool mBaseObjectIsActive(bool yCheckAncestors) const;

    static TEC_DLink* mRetrieveDLinkFromTreeNode(const vcl::TTreeNode* yTreeNode);
    static TEC_DLink* mGetDLinkFromTreeNodeC(const vcl::TTreeNode* yTreeNode);
    static TEC_Base* mRetrieveTEC_BaseFromTEC_DLink(const TEC_DLink* yDLink);
    static TEC_BaseWithList* mRetrieve_TEC_BaseWithList_from_TEC_Base(TEC_Base* yBase);
    // Selects the node's link (inside one transaction) and, with permission, brings its
    // field page to the front.
    static void mSelectThisNode(vcl::TTreeView* yTreeView, vcl::TTreeNode* yTreeNode, bool yCanActivate);
    // Tabs as blanks, wrapped at yWidth columns, at most yLineLimit lines (the last one
    // then ends with " ..."); wLongest is the length of the longest line.
    static QString mShapeHintText(const QString& yText, int yLineLimit, int yWidth, int& wLongest);

    // ---- rich text
    static QString mConvertToRichEditString(vcl::TRichEdit* yRichEdit);
    // A value too large for the control to lay out is shown read-only, as the plain text of
    // its first part under a line that says so; it stays the control's value, byte for byte.
    static void mLoadRichEdit(vcl::TRichEdit* yRichEdit, const QString& yString);

    // ---- the slots
    void mOnActivePublish(TObject* ySender) override;
    void mActivateControls(bool yActivate) override;
    void mRefreshDisplay(TObject* ySender) override;
    void mSnapShot(QString& ySB, int yIndent) const override;
    void set_pHLinkParent(TEC_Link* yLink) override { TEC_Link::set_pHLinkParent(yLink); }
    virtual void mBuildEditControl(TWinContainerList* yWinContainerList,
                                   vcl::TWinControl* yParentContainer, const QString& yEditControlName,
                                   const QString& yLabelCaption, const QString& yHint, bool yCanEdit,
                                   bool yCanLock, int yEditWidth, int yEditHeight);
    virtual void mControlOnChange(TObject* ySender);
    virtual void mLockBoxOnClick(TObject* ySender);
    virtual void mApplyEditState() {}

    // ---- hooks of the link tree
    bool mIsDisplayLink() const override { return true; }
    bool mIsShownInTree(bool yIncludeHidden) const override;
    void mShowAsNewChild(int yTreeNodePosition) override;
    void mMoveChildTreeNode(TEC_Link* yMoved, TEC_Link* yTarget, bool yForward) override;
    void mRelocateChildTreeNode(TEC_Link* yMoved, TEC_Link* yBefore) override;
    void mMarkSelected(bool yIsSelected) override { set_pTreeNodeIsSelected(yIsSelected); }
    void mSBExpand(QString& ySB, const QString& yHeading) const override;
    // The field links of a link whose recipe makes them when needed: built once, in
    // layout order where the other property links would have put them, each with its
    // edit control on the link's field page.
    void mMakeFieldLinks() const override;
    // The link waits with its field links until they are needed.
    bool mWaitsForFieldLinks() const { return FpFieldLinksWhenShown && !FpFieldLinksMade; }

protected:
    // The node drawing routine the hooked view gets.
    virtual vcl::TTVAdvancedCustomDrawItemEvent mNodeDrawingHandler() const { return quill::mNodeDrawingHandler(); }
    // The popup menu of the hooked view for the node.
    virtual void mRebuildPopupMenu(vcl::TTreeNode* yNode);
    // Dragging: whether a drop of the selected node on the node at (X, Y) is accepted
    // (yRelocate: under it), and the move itself.
    virtual bool mAcceptDrop(TObject* ySender, TObject* ySource, int X, int Y, bool yRelocate);
    virtual void mMoveNodeOnDrop(TObject* ySender, int X, int Y, bool yRelocate);

private:
    // TNodeColorSource
    const TNodeColorSource* mColorParent() const override;
    bool mColorObjectIsActive(bool yCheckAncestors) const override { return mBaseObjectIsActive(yCheckAncestors); }
    int mColorOverrideMode() const override { return FpNodeColorStyleOverride; }
    TNodeCustomValue mColorCustom(TColorAspect yAspect) const override;
    std::optional<std::int32_t> mColorDisplayValue(TColorAspect yAspect) const override;
    // TNodeOverrideTarget
    const TOneColorScheme* mOverrideScheme() const override { return &mDrawScheme(); }
    void mMarkMenuEvent() override { mCheckIfInsideMenuEvent(); }
    // TTreeLayoutHost
    vcl::TTreeView* mLayoutTreeView() const override { return mTreeView(); }
    vcl::TPageControl* mLayoutPageControl() const override { return mPageControl(); }

    TNodeCustomColorsStyles& mCustom() const;
    TTreeViewLayout& mLayout();
    int mLayoutSize(TLayoutSide ySide) const { return FLayout ? FLayout->pSize(ySide) : -1; }
    void mRecordPrimarySetting(std::function<void()> yRestore) { mRecordViewSetting(pmPrimary, std::move(yRestore)); }
    void mLoadViewState(const TDLinkArgs& yArgs);
    void mReleaseTreeView();
    void mHookTreeView(vcl::TTreeView* yTreeView);
    void mForgetTreeNodes();
    void mDropTreeNode();
    TEC_DLink* mTopDLink() const;

    void mTreeViewOnChange(TObject* Sender, vcl::TTreeNode* Node);
    void mTreeViewOnExpanded(TObject* Sender, vcl::TTreeNode* Node);
    void mTreeViewOnCollapsed(TObject* Sender, vcl::TTreeNode* Node);
    void mTreeViewOnDeletion(TObject* Sender, vcl::TTreeNode* Node);
    void mTreeViewOnMouseMove(TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void mTreeViewOnMouseLeave(TObject* Sender);
    void mTreeViewOnMouseDown(TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void mTreeViewOnDragOver(TObject* Sender, TObject* Source, int X, int Y, vcl::TDragState State, bool& Accept);
    void mTreeViewOnDragDrop(TObject* Sender, TObject* Source, int X, int Y);

    // Ordered by size, so that a link (one per shown object and field) has no holes.
    vcl::TTreeView* FpTreeView = nullptr;
    vcl::TTreeNode* FpTreeNodeDL = nullptr;
    vcl::TPageControl* FpPageControl = nullptr;
    vcl::TWinControl* FpContainingWinControl = nullptr;
    TEP_Base* FpEP_Primary;
    TEP_CustomEdit* FpEP_CustomEdit = nullptr;
    vcl::TTreeNode* FpTreeNodeUnderMouse = nullptr;
    mutable TOneColorScheme* FpActiveColorScheme = nullptr;
    QString FpNodeDisplayName;
    QString FpNodeHint;
    QString FpControlName;
    QString FpTabLabel;
    QString FpdEditControlName;
    QString FpdEditControlLabelCaption;
    QString FpdEditControlHint;
    // The label, cached while no link changes its parent.
    mutable QString FLabel;
    TNodeDisplayMethod FpdNodeDisplayChangedMethod;
    TFontStyles Fp1stStyle;
    TFontStyles Fp2ndStyle;
    TColor Fp2ndColor = clWindowText;
    TColor Fp1stColor = clWindowText;
    TEditControlDisplayState FpEditState = esEnabled;
    int FpEditControlWidth = 0;
    int FpEditControlHeight = 0;
    int FpTreeViewVerticalScrollBarOffset = 0;
    int FpTreeViewHorizontalScrollBarOffset = 0;
    int FpNodeColorStyleOverride = 0;
    mutable unsigned FLabelFor = unsigned(-1);
    // The top link, cached like the label (only by links that have a parent).
    mutable TEC_DLink* FTop = nullptr;
    mutable unsigned FTopFor = unsigned(-1);
    bool FpCanEdit = false;
    bool FpCanLock = false;
    bool FpTreeNodeIsExpanded = false;
    bool FpTreeNodeIsSelected = false;
    bool FpCanAddInsertDeleteViaTreeView = false;
    bool FpCanBeMoved = false;
    bool Fp1stStyleCustom = false, Fp2ndColorCustom = false, Fp1stColorCustom = false,
         Fp2ndStyleCustom = false;
    bool FpIsAssociatedWithTreeNode = false;
    bool FpFieldLinksWhenShown = false;
    mutable bool FpFieldLinksMade = false;
    // Made on first use: most links keep no custom colours and only the top link a layout.
    mutable std::unique_ptr<TNodeCustomColorsStyles> FCustom;
    std::unique_ptr<TTreeViewLayout> FLayout;
    // Made when the link hooks a tree view, freed when it releases it.
    std::unique_ptr<TTreeViewHook> FHook;
};

// The link as a display link, nil for another link: cheaper than a cast in walks of the tree.
inline TEC_DLink* AsDLink(TEC_Link* yLink) {
    return yLink && yLink->mIsDisplayLink() ? static_cast<TEC_DLink*>(yLink) : nullptr;
}
inline const TEC_DLink* AsDLink(const TEC_Link* yLink) {
    return yLink && yLink->mIsDisplayLink() ? static_cast<const TEC_DLink*>(yLink) : nullptr;
}

template <class T> TDisplayClass DisplayClassOf() {
    static const TDisplayClassInfo sInfo{T::StaticClass(), [](const TDLinkArgs& yArgs) {
                                             std::unique_ptr<TEC_DLink> link = std::make_unique<T>(yArgs);
                                             link->mInit(yArgs);
                                             return link;
                                         }};
    return &sInfo;
}

} // namespace quill
