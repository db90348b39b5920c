#pragma once
// Harness links: one link per shown model object or property and display family. The
// links of a shown document form a tree that mirrors the displayed part of the model;
// each harness keeps the links it built in a bracket, and looks up in the bracket's
// recipes which links to build. Selecting a link activates exactly one link per class
// of object along the selected path.
//
// The tree-node side belongs to the display link, which overrides the hooks marked
// "display links" below; a plain link has no tree node.

#include "framework/links/search_scope.h"
#include "framework/objects/foundation.h"
#include "framework/objects/harness_export.h"
#include "framework/objects/owning_list.h"
#include "framework/objects/transactions.h"

#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace quill {

class TEC_Link;
class TEC_Bracket;
using TClassOfTEC_Link = const TClass*;
using TClassOfTEC_Base = const TClass*;
using TEC_Link_List = std::vector<TEC_Link*>;

// The recipe of one kind of link a harness contributes.
class THLinkDNA : public TObject {
    QUILL_OBJECT(THLinkDNA, TObject)
public:
    THLinkDNA(TClassOfTEC_Link yObjectClass, const QString& yFamilyName)
        : FpObjectClass(yObjectClass), FpFamilyName(yFamilyName) {}

    TClassOfTEC_Link pObjectClass() const { return FpObjectClass; }
    const QString& pFamilyName() const { return FpFamilyName; }

private:
    TClassOfTEC_Link FpObjectClass;
    QString FpFamilyName;
};

// What a display recipe adds to a link recipe: it makes the link it stands for, held by
// yBracket, under yParentHLink at yDestinationPosition (-1 or beyond: the end); nil
// when the recipe builds no link of its own.
class ILinkMaker {
public:
    virtual ~ILinkMaker() = default;
    virtual TEC_Link* mMakeLink(TEX_Foundation* yParent, TEC_Bracket* yBracket, bool yIsObjectNode,
                                bool yIsListNode, bool yIsPointerNode, TEC_Link* yParentHLink,
                                int yDestinationPosition) const = 0;
};

class THLinkListDNAList : public TOwningList<THLinkDNA> {
public:
    // The first recipe of exactly that link class whose family equals the given one
    // without regard to case; nil when none.
    THLinkDNA* mFindDNA(TClassOfTEC_Link yObjectClass, const QString& yFamilyName) const;
};

// What the links need of the harness that builds them; the entity and pointer harnesses
// implement it (the names are those of the harness classes, so theirs override these).
class ILinkHarness {
public:
    virtual ~ILinkHarness() = default;
    // Builds the harness's links under yParentHLink at yDestinationPosition (-1: the end);
    // the new link, or nil when none was built.
    virtual TEC_Link* mBuildTheHLinks(TEC_Link* yParentHLink, TClassOfTEC_Link yClassOfHLink,
                                      const QString& yFamilyName, int yDestinationPosition) = 0;
    // The bracket of the harness's own links.
    virtual TEC_Bracket* poBracket() const = 0;
    // The bracket of the link of its collection's own node; nil without a collection.
    virtual TEC_Bracket* pBracketForList() const { return nullptr; }
    // Builds the links of the harness's children under yParentHLink (a pointer harness:
    // those of its target); nothing by default.
    virtual void mAddChildHLinks(TEC_Link* yParentHLink, TClassOfTEC_Link yClassOfHLink,
                                 const QString& yFamilyName) {}
};

// The links one harness contributes; it owns them.
class TEC_Bracket : public TObject {
    QUILL_OBJECT(TEC_Bracket, TObject)
public:
    explicit TEC_Bracket(TEE_Plug* yPlug);
    // Frees the recipes, then the links.
    ~TEC_Bracket() override;

    // The bracket's own recipe list (never nil).
    THLinkListDNAList* pDNAList() const { return &FDNAList; }
    // Frees the recipes held before and takes over those of yList.
    void set_pDNAList(std::unique_ptr<THLinkListDNAList> yList);
    TEE_Plug* pPlug() const { return FpPlug; }
    void set_pPlug(TEE_Plug* yPlug) { FpPlug = yPlug; }

    int Count() const { return FLinks.Count(); }
    TEC_Link* Items(int yIndex) const { return FLinks.Items(yIndex); }
    int IndexOf(const TEC_Link* yLink) const { return FLinks.IndexOf(yLink); }
    // Takes the link over and makes this bracket its holding bracket.
    TEC_Link* Add(std::unique_ptr<TEC_Link> yLink);
    // Takes the link out without freeing it (nil when it is not held here).
    std::unique_ptr<TEC_Link> Extract(TEC_Link* yLink);
    // Frees the link held here.
    void Remove(TEC_Link* yLink) { Extract(yLink); }
    // Frees every link.
    void Clear();

    // The first link of the class (or a class derived from it) whose family equals the
    // given one without regard to case; nil when none.
    TEC_Link* mFind_Link(TClassOfTEC_Link yObjectClass, const QString& yFamilyName) const;
    // The number of links of exactly that family name.
    int mGetFamilyCount(const QString& yFamilyName) const;
    // True when some link of the list bracket has yLink as its parent link.
    static bool mExistsInListBracket(const TEC_Bracket* yListBracket, const TEC_Link* yLink);
    // Among yParentLink's children that show collection items, the one at yPosition.
    static TEC_Link* mGetLinkByPosition(const TEC_Link* yParentLink, int yPosition);
    // yParentLink's child that shows a collection item and was built by yObject.
    static TEC_Link* mGetLinkByObject(const TEC_Link* yParentLink, const TObject* yObject);

    // Mirroring, called by collection and pointer harnesses after the model changed.
    // Builds yEDC_Harness's links (and tree nodes) under every display link here.
    void mAddLinks(ILinkHarness* yEDC_Harness, int yDestinationPosition);
    // The same for a new collection item at yDestinationPositionForBaseCollection (-1 the
    // end): first under the list bracket's links, then under the links here that hold
    // their items directly.
    void mAddLinksWithAndWithoutListNode(TEC_Bracket* yListBracket, ILinkHarness* yEDC_Harness,
                                         int yDestinationPositionForBaseCollection);
    // An item moved within its collection (positions among the collection items).
    void mMoveTreeNodesAsNecessaryB(TEC_Bracket* yListBracket, int yCurrentIndex, int yNewIndex);
    // An item of a recursive collection moved to another parent: run on the old parent
    // harness's main bracket with its list bracket, after the model and the harness tree
    // changed. ySourceHarness is the moved item harness (its link is found by harness, as
    // the item no longer hangs under the old collection), yInsideDestination the harness
    // it now stands before (nil: the end). Raises when the link tree and the harness tree
    // disagree.
    void mRearrangeTreeNodesAsNecessary(TEC_Bracket* yListBracket, const TObject* ySourceHarness,
                                        ILinkHarness* yDestinationHarness,
                                        const TObject* yInsideDestination);
    // Frees the child links of every link here (the links themselves stay).
    void mRemoveChildLinks();
    // "<heading>Node Name: <name>" per display link.
    QString& mSBExpand(QString& ySB, const QString& yHeading) const;
    virtual void mSnapShot(QString& ySB, int yIndent) const;
    // A stable number for diagnostic dumps.
    int mObjectNumber() const { return FpObjectNumber; }

private:
    // The display links here, walked over a copy (building may change the bracket).
    TEC_Link_List mDisplayLinks() const;

    TOwningList<TEC_Link> FLinks;
    // Held in place: every bracket has one, most hold a single recipe.
    mutable THLinkListDNAList FDNAList;
    TEE_Plug* FpPlug;
    int FpObjectNumber;
};

enum THLinkSelectedModeB : unsigned char {
    ssNoSelection,
    ssUpSelected,
    ssUpActive,
    ssUpInactive,
    ssDownSelected,
    ssDownActive,
    ssDownInactive,
    ssFinalSelected,
    ssFinalActive,
    ssFinalInactive
};

// Told when a link is destroyed, before it lets go of anything.
class ILinkDestroyWatcher {
public:
    virtual ~ILinkDestroyWatcher() = default;
    virtual void mLinkDestroyed(TEC_Link* yLink) = 0;
};
void AddLinkDestroyWatcher(ILinkDestroyWatcher* yWatcher);
void RemoveLinkDestroyWatcher(ILinkDestroyWatcher* yWatcher);

class TEC_Link : public TObject {
    QUILL_OBJECT(TEC_Link, TObject)
public:
    TEC_Link(TEX_Foundation* yParent, TEC_Bracket* yHoldingBracket, TEE_Plug* yPlug,
             bool yIsObjectNode, bool yIsListNode, bool yIsPointerNode, const QString& yFamilyName);
    // Frees the child links, lets go of the plug's handlers and leaves the parent link.
    ~TEC_Link() override;

    TEX_Foundation* pParent() const { return FpParent; }
    TEC_Link* pHLinkParent() const { return FpHLinkParent; }
    // When the value changes: leaves the old parent's child list (the caller adds the
    // link to the new parent's list) and stores the new parent.
    virtual void set_pHLinkParent(TEC_Link* yLink);
    // Counts every change of any link's parent: what a link caches about the links above
    // it holds while the count stands.
    static unsigned mParentChanges() { return sParentChanges; }

private:
    static inline unsigned sParentChanges = 0;

public:
    // The child links in display order; nil until the first child.
    const TEC_Link_List* pChildHLList() const { return FpChildHLList.get(); }
    int mChildCount() const { return FpChildHLList ? int(FpChildHLList->size()) : 0; }
    TEC_Link* mChild(int yIndex) const { return FpChildHLList->at(yIndex); }
    // Puts yLink into the child list at yPosition (the end for -1 or beyond the end).
    void mInsertChild(TEC_Link* yLink, int yPosition = -1);
    // Takes yLink out of the child list; true when it was there.
    bool mExtractChild(TEC_Link* yLink);
    void mMoveChild(int yCurrentIndex, int yNewIndex);
    int mIndexOfChild(const TEC_Link* yLink) const;

    const QString& pFamilyName() const { return FpFamilyName; }
    TEE_Plug* pPlug() const { return FpPlug; }
    TEC_Bracket* pHoldingBracket() const { return FpHoldingBracket; }
    void set_pHoldingBracket(TEC_Bracket* yBracket) { FpHoldingBracket = yBracket; }
    THLinkSelectedModeB pHarnessLinkSelectedModeB() const { return FpHarnessLinkSelectedModeB; }
    bool mIsActivated() const { return FpIsActivated; }

    bool mIsObjectOrPointerNode() const { return FpIsObjectNode || FpIsPointerNode; }
    bool mIsObjectNode() const { return FpIsObjectNode; }
    bool mIsPointerNode() const { return FpIsPointerNode; }
    bool mIsListNode() const { return FpIsListNode; }
    // The link's object is a collection.
    bool mIsListHead() const;
    // The link shows an item of its parent link's collection.
    bool mIsContainedInTheCollectionSetOfACollectionObject() const;

    TEC_Link* mFindRootLink();
    int mFindLevel() const;
    // The owner of the plug; nil without a plug.
    TObject* mFindPrimaryObject() const;
    TEC_Link* mFindSelectedLink();
    TObject* mFindSelectedPrimaryObject();
    // Climbing to the top: the highest link whose object is of the class; else yLastGoodOne.
    TEC_Link* mFindTopLink(TClassOfTEC_Base yObjectType, TEC_Link* yLastGoodOne);
    static TEC_Link* mTestLink(TEC_Link* yLink, TClassOfTEC_Base yObjectType, bool yIncludeHidden);
    TEC_Link* mFindNextLink(TEC_Link* yPreviousLink, TClassOfTEC_Base yObjectType, bool yIncludeHidden);
    // From the top link, depth-first: the harness of the first non-pointer link over yPlug.
    ILinkHarness* mFindPointerHarnessOfPlug(const TEE_Plug* yPlug);

    // Pre-order from this link (a link before its children, children in order), without
    // recursion: the first link for which yTest(link, depth below this link) holds.
    template <class F> TEC_Link* mFindDepthFirst(F&& yTest) {
        std::vector<std::pair<TEC_Link*, int>> stack{{this, 0}};
        while (!stack.empty()) {
            auto [link, depth] = stack.back();
            stack.pop_back();
            if (yTest(link, depth)) return link;
            for (int i = link->mChildCount() - 1; i >= 0; --i)
                stack.emplace_back(link->mChild(i), depth + 1);
        }
        return nullptr;
    }

    // Selection and activation of the whole link tree for this link.
    void mSelectThisObject(bool yCanActivate);

    // Frees every descendant link (each leaves its parent and its bracket first).
    void mRemoveChildren();
    // Takes the link out of its holding bracket without freeing it.
    std::unique_ptr<TEC_Link> mExtractFromHoldingBracket();
    // Tree-node index of collection item 0 below the link's tree node.
    int mOffsetOfFirstCollectionObjectForTreeNode() const;
    // Child-list index of collection item 0.
    int mOffsetOfFirstCollectionInstanceForDLink() const;

    // Finish methods of the link's own view settings, kept in the primary file (custom
    // colours and styles, override mode, layout) or only in the secondary file.
    void mFinishMethod_Link(TEP_FinishTransactionMode yMode, TTypeOfPartialChange yAlterationType,
                            TObject* yObject, int ySource, int yDestination);
    void mFinishMethod_Link_Secondary(TEP_FinishTransactionMode yMode,
                                      TTypeOfPartialChange yAlterationType, TObject* yObject,
                                      int ySource, int yDestination);
    // Records a change of a view setting for the running transaction; yRestore puts the
    // old value back when the transaction rolls back.
    void mRecordViewSetting(TPersistMode yFile, std::function<void()> yRestore);
    // Stores yValue in a view setting of this link and records the change; false when
    // the value was the same.
    template <class T> bool mChangeViewSetting(T& vField, const T& yValue, TPersistMode yFile) {
        if (vField == yValue) return false;
        mRecordViewSetting(yFile, [&vField, old = vField] { vField = old; });
        vField = yValue;
        return true;
    }

    // Diagnostic dumps.
    bool mExportLinkStart(const QString& yFileName) const;
    void mExportLink(QString& ySB, int yIndent) const;
    int mObjectNumber() const { return FpObjectNumber; }

    // Called when the activated flag changes.
    virtual void mActivate(bool yActivate);
    // Publish handler of an active link (sender nil right after the activation).
    virtual void mOnActivePublish(TObject* ySender) {}
    // Binds or releases the link's controls.
    virtual void mActivateControls(bool yActivate) {}
    // Publish handler every link keeps on its plug.
    virtual void mRefreshDisplay(TObject* ySender) {}
    virtual void mSnapShot(QString& ySB, int yIndent) const;
    virtual void mShortSnapShot(QString& ySB, int yIndent) const;
    // The element type of the link's harness.
    virtual TElementType mElementType() const;

    // Hooks of display links.
    virtual bool mIsDisplayLink() const { return false; }
    // The link has a tree node that is visible (any tree node with yIncludeHidden).
    virtual bool mIsShownInTree(bool yIncludeHidden) const { return true; }
    // Builds the tree node of this new link below its parent link's node at
    // yTreeNodePosition (-1: the end), then its field pages.
    virtual void mShowAsNewChild(int yTreeNodePosition) {}
    // After yMoved moved in the child list onto the place of yTarget: forward (it stood
    // before yTarget) its tree node goes after yTarget's, else before it.
    virtual void mMoveChildTreeNode(TEC_Link* yMoved, TEC_Link* yTarget, bool yForward) {}
    // After yMoved became a child of this link: its tree node goes below this link's
    // node, before yBefore's node (nil: the end).
    virtual void mRelocateChildTreeNode(TEC_Link* yMoved, TEC_Link* yBefore) {}
    // The selected flag of the tree node, set by every selection.
    virtual void mMarkSelected(bool yIsSelected) {}
    // "<heading>Node Name: <name>".
    virtual void mSBExpand(QString& ySB, const QString& yHeading) const {}
    // Makes the property links that a display link builds only once its fields are
    // needed (shown, searched or written out); they are part of the tree from then on.
    virtual void mMakeFieldLinks() const {}

protected:
    // Sets a mode with an activation permission (nothing when both are unchanged).
    void mSetMode(THLinkSelectedModeB yMode, bool yCanActivate);
    void mSetActivated(bool yActivate);

private:
    QString mObjectClassName() const;
    // Marks this link and the links above it as changed for the next selection.
    void mMarkSelectionPending();
    // A destroyed link ends what the selections remember.
    void mForgetSelection();
    // A link that stops being a top drops its tree's last selection.
    void mForgetSelectionTop();
    void mFinishLink(TEP_FinishTransactionMode yMode, TObject* yObject, bool yPrimary);
    void mDetachAndFree();

    // Ordered by size, so that a link has no holes.
    TEX_Foundation* FpParent;
    TEC_Link* FpHLinkParent = nullptr;
    std::unique_ptr<TEC_Link_List> FpChildHLList;
    QString FpFamilyName;
    TEE_Plug* FpPlug;
    TEC_Bracket* FpHoldingBracket;
    int FpObjectNumber;
    bool FpIsObjectNode;
    bool FpIsPointerNode;
    bool FpIsListNode;
    // Selection bookkeeping: the link (or a link below it) is new or moved since the last
    // selection of its tree; the link lay on that selection's path (marked only while a
    // selection runs); the link is the top of a tree whose last selection is remembered.
    bool FpSelectionPending = true;
    bool FpOnSelectionPath = false;
    bool FpIsSelectionTop = false;
    bool FpIsActivated = false;
    THLinkSelectedModeB FpHarnessLinkSelectedModeB = ssNoSelection;
    bool FpCanActivate = false;
    bool FpHasViewRecords = false;
};

// The publish handlers of the links activated by the latest selection.
class TSelectedFireList {
public:
    void Add(const TEE_NotifyEvent& yMethod) { FList.push_back(yMethod); }
    // Drops yMethod, also from a firing in progress.
    void mRemove(const TEE_NotifyEvent& yMethod);
    int Count() const { return int(FList.size()); }
    // Takes the handlers off the list, then calls each in order with a nil sender; a
    // handler may start another selection.
    void mFireAll();

private:
    std::vector<TEE_NotifyEvent> FList;
    std::vector<std::vector<TEE_NotifyEvent>*> FFiring;
};

// Created by the program entry and by test fixtures, after gColorSchemeList.
extern TSelectedFireList* gSelectedFireList;

} // namespace quill
