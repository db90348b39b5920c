/*
 * Keeps links in two structures at once: a bracket owns them through unique_ptr, while the tree
 * joins them with raw parent and child pointers. Attaching takes two calls, set_pHLinkParent for
 * the upward pointer and mInsertChild for the child list. Freeing runs the other way: a link
 * leaves its parent's list first and its bracket last, because leaving the bracket ends its life.
 * Searches either climb the parent pointers or walk down with mFindDepthFirst, and the dumps at
 * the end use that same walk. Links and brackets share one number counter, a change counter for
 * parents and a list of destroy watchers.
 */
#include "framework/links/links.h"

#include "framework/objects/entities.h"

#include <QFile>
#include <algorithm>
#include <iterator>

namespace quill {

TSelectedFireList* gSelectedFireList = nullptr;

namespace {
// Incremented before use, so the first link or bracket gets 1 and 0 stays free to mean "none" in
// the dumps. Both kinds draw from it, so a link and a bracket do not share a number.
int gNextObjectNumber = 0;

int NumberOf(const TEC_Link* yLink) { return yLink ? yLink->mObjectNumber() : 0; }
} // namespace



// ---- recipes ---------------------------------------------------------------------------

THLinkDNA* THLinkListDNAList::mFindDNA(TClassOfTEC_Link yObjectClass,
                                       const QString& yFamilyName) const {
    for (int i = 0; i < Count(); ++i) {
        THLinkDNA* dna = Items(i);
        if (dna->pObjectClass() == yObjectClass &&
            dna->pFamilyName().compare(yFamilyName, Qt::CaseInsensitive) == 0)
            return dna;
    }
    return nullptr;
}

// ---- links -----------------------------------------------------------------------------

TEC_Link::TEC_Link(TEX_Foundation* yParent, TEC_Bracket* yHoldingBracket, TEE_Plug* yPlug,
                   bool yIsObjectNode, bool yIsListNode, bool yIsPointerNode,
                   const QString& yFamilyName)
    : FpParent(yParent), FpFamilyName(yFamilyName), FpPlug(yPlug), FpHoldingBracket(yHoldingBracket),
      FpObjectNumber(++gNextObjectNumber), FpIsObjectNode(yIsObjectNode), FpIsPointerNode(yIsPointerNode),
      FpIsListNode(yIsListNode) {
    // The destructor removes this same method and object pair, so the two must stay in step. The
    // constructor merely stores yHoldingBracket; ownership begins with TEC_Bracket::Add, and the
    // link has no parent until set_pHLinkParent.
    if (FpPlug) FpPlug->mAddToPublish(Method<&TEC_Link::mRefreshDisplay>(this));
}

namespace {
// A function-local static is built on first use, so a watcher may register during static
// initialisation of another source file.
std::vector<ILinkDestroyWatcher*>& LinkDestroyWatchers() {
    static std::vector<ILinkDestroyWatcher*> sWatchers;
    return sWatchers;
}
} // namespace

void AddLinkDestroyWatcher(ILinkDestroyWatcher* yWatcher) { LinkDestroyWatchers().push_back(yWatcher); }

// Drops every entry equal to yWatcher, so one call also undoes a double registration, which would
// have reported each link twice.
void RemoveLinkDestroyWatcher(ILinkDestroyWatcher* yWatcher) { std::erase(LinkDestroyWatchers(), yWatcher); }

TEC_Link::~TEC_Link() {
    // Walks a copy, so a watcher can add or remove watchers from inside the call without
    // invalidating the loop.
    for (ILinkDestroyWatcher* watcher : std::vector(LinkDestroyWatchers())) watcher->mLinkDestroyed(this);
    mRemoveChildren();
    if (FpPlug) {
        // The plug holds handlers bound to this object; leaving one behind would make a later
        // publish call into freed memory. The active handler is on the plug only while the link is
        // activated.
        FpPlug->mRemoveFromPublish(Method<&TEC_Link::mRefreshDisplay>(this));
        if (FpIsActivated) FpPlug->mRemoveFromPublish(Method<&TEC_Link::mOnActivePublish>(this));
    }
    if (gSelectedFireList) gSelectedFireList->mRemove(Method<&TEC_Link::mOnActivePublish>(this));
    // The restore closures made by mChangeViewSetting refer to fields inside this link, so its
    // records must not outlive it.
    if (FpHasViewRecords && gVRNManager && gVRNManager->pPartialChangeList())
        gVRNManager->pPartialChangeList()->mForget(this);
    TEC_Link::set_pHLinkParent(nullptr);
    mForgetSelection();
}

// Does not add the link to the new parent's child list. Leaving the old list happens while
// FpHLinkParent still names the old parent, so the assignment has to come after it.
void TEC_Link::set_pHLinkParent(TEC_Link* yLink) {
    if (yLink == FpHLinkParent) return;
    // A link without parent or children has nothing below it that could have cached facts about
    // links above, so the first attachment of a leaf leaves those caches valid.
    if (FpHLinkParent || mChildCount() > 0) ++sParentChanges; // a new leaf changes nothing above
    if (FpHLinkParent) FpHLinkParent->mExtractChild(this);
    FpHLinkParent = yLink;
    if (yLink) mForgetSelectionTop();
    mMarkSelectionPending();
}

void TEC_Link::mMarkSelectionPending() {
    FpSelectionPending = true;
    // Stops at the first ancestor already marked. This relies on the rule that everything above a
    // pending link is pending too, so code that clears the flag must keep that rule.
    for (TEC_Link* link = FpHLinkParent; link && !link->FpSelectionPending; link = link->FpHLinkParent)
        link->FpSelectionPending = true;
}

void TEC_Link::mInsertChild(TEC_Link* yLink, int yPosition) {
    if (!FpChildHLList) {
        // An object link holds its property links and its items: room for a few at once.
        FpChildHLList = std::make_unique<TEC_Link_List>();
        FpChildHLList->reserve(8);
    }
    auto& list = *FpChildHLList;
    // With three children, -1 and 5 both become 3, which appends. Position 3 itself is allowed, as
    // it is the end.
    if (yPosition < 0 || yPosition > int(list.size())) yPosition = int(list.size());
    list.insert(list.begin() + yPosition, yLink);
}

bool TEC_Link::mExtractChild(TEC_Link* yLink) {
    if (!FpChildHLList) return false;
    // From the back: children are freed last first.
    auto& list = *FpChildHLList;
    auto it = std::find(list.rbegin(), list.rend(), yLink);
    if (it == list.rend()) return false;
    // A reverse iterator's base() lies one element after the one it refers to, so it is advanced
    // first. For a match on the last of three children, base() is index 3 and next(it).base() is
    // index 2.
    list.erase(std::next(it).base());
    return true;
}

void TEC_Link::mMoveChild(int yCurrentIndex, int yNewIndex) {
    auto& list = *FpChildHLList;
    TEC_Link* link = list.at(yCurrentIndex);
    list.erase(list.begin() + yCurrentIndex);
    // yNewIndex is the final position, counted after the removal: moving index 0 to 2 in A B C D
    // gives B C A D. The child list must exist, and at() throws for a current index out of range.
    list.insert(list.begin() + std::clamp(yNewIndex, 0, int(list.size())), link);
}

int TEC_Link::mIndexOfChild(const TEC_Link* yLink) const {
    for (int i = 0; i < mChildCount(); ++i)
        if (mChild(i) == yLink) return i;
    // mFindNextLink adds 1 to this result, so an unknown or null link makes it begin with the
    // first child.
    return -1;
}

TObject* TEC_Link::mFindPrimaryObject() const { return FpPlug ? FpPlug->pParent() : nullptr; }

bool TEC_Link::mIsListHead() const {
    return dynamic_cast<TEC_BaseWithList*>(mFindPrimaryObject()) != nullptr;
}

bool TEC_Link::mIsContainedInTheCollectionSetOfACollectionObject() const {
    if (!FpHLinkParent || !FpPlug) return false;
    auto* list = dynamic_cast<TEC_BaseWithList*>(FpHLinkParent->mFindPrimaryObject());
    // Membership is decided by the plug: an item's primary parent plug is the collection's top
    // list plug. Property links of the same collection object have another parent plug and fail
    // here.
    return list && FpPlug->pPrimaryParentPlug() == list->pPlugListTop();
}

TEC_Link* TEC_Link::mFindRootLink() {
    TEC_Link* link = this;
    while (link->FpHLinkParent) link = link->FpHLinkParent;
    return link;
}

int TEC_Link::mFindLevel() const {
    int level = 0;
    for (const TEC_Link* link = FpHLinkParent; link; link = link->FpHLinkParent) ++level;
    return level;
}

TEC_Link* TEC_Link::mFindSelectedLink() {
    return mFindDepthFirst(
        [](TEC_Link* yLink, int) { return yLink->FpHarnessLinkSelectedModeB == ssFinalSelected; });
}

TObject* TEC_Link::mFindSelectedPrimaryObject() {
    // mFindSelectedLink searches just the subtree of the link it is called on, so the search
    // starts at the root to cover the whole tree.
    TEC_Link* selected = mFindRootLink()->mFindSelectedLink();
    return selected ? selected->mFindPrimaryObject() : nullptr;
}

namespace {
bool IsOfClass(const TObject* yObject, TClassOfTEC_Base yClass) {
    return yObject && yClass && yObject->InheritsFrom(*yClass);
}
} // namespace

TEC_Link* TEC_Link::mFindTopLink(TClassOfTEC_Base yObjectType, TEC_Link* yLastGoodOne) {
    TEC_Link* result = yLastGoodOne;
    // Starts with this link and lets later matches overwrite earlier ones. If this link and its
    // grandparent match but its parent does not, the grandparent is returned.
    for (TEC_Link* link = this; link; link = link->FpHLinkParent)
        if (IsOfClass(link->mFindPrimaryObject(), yObjectType)) result = link;
    return result;
}

TEC_Link* TEC_Link::mTestLink(TEC_Link* yLink, TClassOfTEC_Base yObjectType, bool yIncludeHidden) {
    if (yLink && IsOfClass(yLink->mFindPrimaryObject(), yObjectType) &&
        yLink->mIsShownInTree(yIncludeHidden))
        return yLink;
    return nullptr;
}

TEC_Link* TEC_Link::mFindNextLink(TEC_Link* yPreviousLink, TClassOfTEC_Base yObjectType,
                                  bool yIncludeHidden) {
    TEC_Link* link = this;
    while (link) {
        // Tests the siblings after yPreviousLink, then climbs and goes on after the link just
        // left. Children of the tested siblings are not entered. A null yPreviousLink starts at
        // this link's first child.
        for (int i = link->mIndexOfChild(yPreviousLink) + 1; i < link->mChildCount(); ++i)
            if (TEC_Link* found = mTestLink(link->mChild(i), yObjectType, yIncludeHidden))
                return found;
        yPreviousLink = link;
        link = link->FpHLinkParent;
    }
    return nullptr;
}

ILinkHarness* TEC_Link::mFindPointerHarnessOfPlug(const TEE_Plug* yPlug) {
    // Pointer nodes are passed over even when they show the same plug. The search ends at the
    // first match, so the result is nil if that link's parent is not a harness.
    TEC_Link* found = mFindRootLink()->mFindDepthFirst([yPlug](TEC_Link* yLink, int) {
        return !yLink->FpIsPointerNode && yLink->FpPlug == yPlug;
    });
    return found ? dynamic_cast<ILinkHarness*>(found->FpParent) : nullptr;
}

void TEC_Link::mDetachAndFree() {
    set_pHLinkParent(nullptr);
    // The returned owner is discarded, so the link may be destroyed within this statement; no
    // member may be touched after it.
    mExtractFromHoldingBracket(); // frees the link when the bracket held it
}

void TEC_Link::mRemoveChildren() {
    // Children last to first, each after its own descendants, without recursion: the
    // pre-order of the descendants, backwards.
    std::vector<TEC_Link*> order;
    // The order is collected before anything is freed, since freeing changes the child lists being
    // walked. For children A (with a1, a2) and B the list is A, a1, a2, B, and the links go in the
    // order B, a2, a1, A.
    mFindDepthFirst([&](TEC_Link* yLink, int) {
        if (yLink != this) order.push_back(yLink);
        return false;
    });
    for (auto it = order.rbegin(); it != order.rend(); ++it) (*it)->mDetachAndFree();
}

std::unique_ptr<TEC_Link> TEC_Link::mExtractFromHoldingBracket() {
    std::unique_ptr<TEC_Link> self;
    if (FpHoldingBracket) self = FpHoldingBracket->Extract(this);
    FpHoldingBracket = nullptr;
    return self;
}

namespace {
// The count the predicate accepts among the children before the first collection item;
// 0 when a list-node child stands before it.
template <class P> int OffsetOfFirstItem(const TEC_Link& yLink, P&& yCounts) {
    int count = 0;
    for (int i = 0; i < yLink.mChildCount(); ++i) {
        const TEC_Link* child = yLink.mChild(i);
        // A list node carries the items beneath itself, so no offset among this link's own
        // children applies.
        if (child->mIsListNode()) return 0;
        if (child->mIsContainedInTheCollectionSetOfACollectionObject()) return count;
        if (yCounts(child)) ++count;
    }
    return count;
}
} // namespace

// For children in the order property, object, first item, the property is not counted and the
// result is 1; mOffsetOfFirstCollectionInstanceForDLink counts both and gives 2. Without items,
// the result is the place where a first one would go.
int TEC_Link::mOffsetOfFirstCollectionObjectForTreeNode() const {
    return OffsetOfFirstItem(*this, [](const TEC_Link* c) { return c->mIsObjectOrPointerNode(); });
}

int TEC_Link::mOffsetOfFirstCollectionInstanceForDLink() const {
    return OffsetOfFirstItem(*this, [](const TEC_Link*) { return true; });
}

TElementType TEC_Link::mElementType() const {
    return FpParent ? FpParent->mElementType() : etUnknown;
}

// ---- brackets --------------------------------------------------------------------------

TEC_Bracket::TEC_Bracket(TEE_Plug* yPlug) : FpPlug(yPlug), FpObjectNumber(++gNextObjectNumber) {}

TEC_Bracket::~TEC_Bracket() {
    FDNAList.Clear();
    // Runs in the destructor body, while FLinks is still alive, because dying links can call back
    // into Extract for their descendants.
    Clear();
}

void TEC_Bracket::set_pDNAList(std::unique_ptr<THLinkListDNAList> yList) {
    // The recipes move into the list held in place, so a pointer obtained from pDNAList stays
    // valid. A null yList leaves the bracket without recipes.
    FDNAList.Clear();
    while (yList && yList->Count() > 0) FDNAList.Add(yList->Extract(0));
}

TEC_Link* TEC_Bracket::Add(std::unique_ptr<TEC_Link> yLink) {
    TEC_Link* link = yLink.get();
    link->set_pHoldingBracket(this);
    FLinks.Add(std::move(yLink));
    return link;
}

// Leaves the link's own holding-bracket pointer unchanged; mExtractFromHoldingBracket and Clear
// reset it. Dropping the returned owner frees the link, which is how Remove works.
std::unique_ptr<TEC_Link> TEC_Bracket::Extract(TEC_Link* yLink) {
    const int index = FLinks.IndexOf(yLink);
    return index < 0 ? nullptr : FLinks.Extract(index);
}

void TEC_Bracket::Clear() {
    // One at a time: a dying link may take descendants out of this bracket too.
    while (Count() > 0) {
        // The link leaves the list before it dies at the end of the pass, so Extract calls during
        // its teardown work on a list that no longer names it.
        std::unique_ptr<TEC_Link> link = FLinks.Extract(Count() - 1);
        link->set_pHoldingBracket(nullptr);
    }
}

TEC_Link* TEC_Bracket::mFind_Link(TClassOfTEC_Link yObjectClass, const QString& yFamilyName) const {
    for (int i = 0; i < Count(); ++i) {
        TEC_Link* link = Items(i);
        // Accepts derived classes, whereas mFindDNA wants the exact class. A null class finds
        // nothing.
        if (yObjectClass && link->InheritsFrom(*yObjectClass) &&
            link->pFamilyName().compare(yFamilyName, Qt::CaseInsensitive) == 0)
            return link;
    }
    return nullptr;
}

int TEC_Bracket::mGetFamilyCount(const QString& yFamilyName) const {
    int count = 0;
    // Case counts here, unlike in mFind_Link: "Tree" and "TREE" are separate families for this
    // count.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->pFamilyName() == yFamilyName) ++count;
    return count;
}

void TEC_Bracket::mSnapShot(QString& ySB, int yIndent) const {
    // Two plain links give, for example, "  (BracketCnt = 2  {Tree:4.9}  {Tree:4.10})".
    ySB += Format("  (BracketCnt = %d", {Count()});
    for (int i = 0; i < Count(); ++i) {
        ySB += QLatin1String("  {");
        Items(i)->mShortSnapShot(ySB, yIndent);
        ySB += QLatin1Char('}');
    }
    ySB += QLatin1Char(')');
}

QString& TEC_Bracket::mSBExpand(QString& ySB, const QString& yHeading) const {
    for (int i = 0; i < Count(); ++i) Items(i)->mSBExpand(ySB, yHeading);
    return ySB;
}

// ---- diagnostics -----------------------------------------------------------------------

void TEC_Link::mSnapShot(QString& ySB, int yIndent) const {
    // The numbers are parent, own and bracket: 4:9:2 is link 9 under link 4, held by bracket 2. A
    // root shows 0 first.
    ySB += Format("%s%d:%d:%d  %s",
                  {mSnapShotIndent(yIndent), NumberOf(FpHLinkParent), FpObjectNumber,
                   FpHoldingBracket ? FpHoldingBracket->mObjectNumber() : 0,
                   FpParent ? FpParent->ClassName() : QString()});
}

void TEC_Link::mShortSnapShot(QString& ySB, int yIndent) const {
    ySB += Format("%s:%d.%d", {FpFamilyName, NumberOf(FpHLinkParent), FpObjectNumber});
}

void TEC_Link::mExportLink(QString& ySB, int yIndent) const {
    // The cast is needed because mFindDepthFirst is not const. The test returns false throughout,
    // so the walk covers the whole subtree, one indent step per level.
    const_cast<TEC_Link*>(this)->mFindDepthFirst([&](TEC_Link* yLink, int yDepth) {
        yLink->mSnapShot(ySB, yIndent + yDepth);
        ySB += QLatin1String("\r\n");
        return false;
    });
}

bool TEC_Link::mExportLinkStart(const QString& yFileName) const {
    QString text;
    mExportLink(text, 0);
    QFile file(yFileName);
    // Truncate discards an existing file's content. A file that cannot be opened or a failed write
    // gives false.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(text.toUtf8()) >= 0;
}

} // namespace quill
