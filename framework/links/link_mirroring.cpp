// Brackets keep the link tree (and, through the display links, the tree view) in step
// with the changes of collections.

#include "framework/links/links.h"
#include "framework/objects/framework_texts.h"

#include <algorithm>

namespace quill {

namespace {
// The child link built by yHarness. A relocated item no longer hangs under its old
// parent's collection when its links follow, so it is found by its harness alone.
TEC_Link* ChildBuiltBy(const TEC_Link* yParentLink, const TObject* yHarness) {
    for (int i = 0; i < yParentLink->mChildCount(); ++i)
        if (yParentLink->mChild(i)->pParent() == yHarness) return yParentLink->mChild(i);
    return nullptr;
}
} // namespace

// The result is a separate list, so links that join or leave this bracket while new ones are being
// built don't shift the caller's loop.
TEC_Link_List TEC_Bracket::mDisplayLinks() const {
    TEC_Link_List links;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->mIsDisplayLink()) links.push_back(Items(i));
    return links;
}

// Tells whether a link of the list bracket hangs directly under yLink. Callers skip such a link,
// since their pass over the list bracket comes first. A null list bracket gives false, so that
// pass itself skips nothing.
bool TEC_Bracket::mExistsInListBracket(const TEC_Bracket* yListBracket, const TEC_Link* yLink) {
    if (!yListBracket) return false;
    for (int i = 0; i < yListBracket->Count(); ++i)
        if (yListBracket->Items(i)->pHLinkParent() == yLink) return true;
    return false;
}

// yPosition counts collection items only. With children F, A, B, where F is a field link, position
// 1 passes F without counting, lowers the counter to 0 at A and returns B. A negative position or
// one past the last item gives nullptr.
TEC_Link* TEC_Bracket::mGetLinkByPosition(const TEC_Link* yParentLink, int yPosition) {
    if (!yParentLink || yPosition < 0) return nullptr;
    for (int i = 0; i < yParentLink->mChildCount(); ++i) {
        TEC_Link* child = yParentLink->mChild(i);
        if (child->mIsContainedInTheCollectionSetOfACollectionObject() && yPosition-- == 0)
            return child;
    }
    return nullptr;
}

// Unlike ChildBuiltBy, this also asks that the child be a collection item, so a field link to the
// same object is passed over.
TEC_Link* TEC_Bracket::mGetLinkByObject(const TEC_Link* yParentLink, const TObject* yObject) {
    if (!yParentLink || !yObject) return nullptr;
    for (int i = 0; i < yParentLink->mChildCount(); ++i) {
        TEC_Link* child = yParentLink->mChild(i);
        if (child->pParent() == yObject && child->mIsContainedInTheCollectionSetOfACollectionObject())
            return child;
    }
    return nullptr;
}

void TEC_Bracket::mAddLinks(ILinkHarness* yEDC_Harness, int yDestinationPosition) {
    for (TEC_Link* link : mDisplayLinks())
        if (TEC_Link* built = yEDC_Harness->mBuildTheHLinks(link, &link->ClassType(),
                                                            link->pFamilyName(), yDestinationPosition))
            built->mShowAsNewChild(yDestinationPosition);
}

void TEC_Bracket::mAddLinksWithAndWithoutListNode(TEC_Bracket* yListBracket,
                                                  ILinkHarness* yEDC_Harness,
                                                  int yDestinationPositionForBaseCollection) {
    // The list bracket goes first, with nullptr as its own list bracket, which ends the recursion
    // after one level.
    if (yListBracket)
        yListBracket->mAddLinksWithAndWithoutListNode(nullptr, yEDC_Harness,
                                                      yDestinationPositionForBaseCollection);
    const int position = yDestinationPositionForBaseCollection;
    for (TEC_Link* link : mDisplayLinks()) {
        if (mExistsInListBracket(yListBracket, link)) continue;
        const int linkOffset = link->mOffsetOfFirstCollectionInstanceForDLink();
        const int nodeOffset = link->mOffsetOfFirstCollectionObjectForTreeNode();
        // A position within the collection becomes one among all children: position 2 with offset
        // 3 gives 5. A negative position is passed on unchanged. The tree node has its own offset.
        const int linkPosition = position >= 0 && linkOffset > 0 ? position + linkOffset : position;
        const int nodePosition = position >= 0 && nodeOffset >= 1 ? position + nodeOffset : position;
        if (TEC_Link* built = yEDC_Harness->mBuildTheHLinks(link, &link->ClassType(),
                                                            link->pFamilyName(), linkPosition))
            built->mShowAsNewChild(nodePosition);
    }
}

void TEC_Bracket::mMoveTreeNodesAsNecessaryB(TEC_Bracket* yListBracket, int yCurrentIndex,
                                             int yNewIndex) {
    if (yListBracket) yListBracket->mMoveTreeNodesAsNecessaryB(nullptr, yCurrentIndex, yNewIndex);
    if (yCurrentIndex == yNewIndex) return;
    for (int i = 0; i < Count(); ++i) {
        TEC_Link* link = Items(i);
        if (mExistsInListBracket(yListBracket, link)) continue;
        TEC_Link* moved = mGetLinkByPosition(link, yCurrentIndex);
        TEC_Link* target = mGetLinkByPosition(link, yNewIndex);
        // A link that lacks an item at either position is left alone.
        if (!moved || !target) continue;
        // Child indexes include the field links: with children F, A, B, C a move from 0 to 2 gives
        // from 1 and to 3. Both are read before mMoveChild changes the order.
        const int from = link->mIndexOfChild(moved);
        const int to = link->mIndexOfChild(target);
        link->mMoveChild(from, to);
        if (link->mIsDisplayLink()) link->mMoveChildTreeNode(moved, target, from < to);
    }
}

void TEC_Bracket::mRearrangeTreeNodesAsNecessary(TEC_Bracket* yListBracket,
                                                 const TObject* ySourceHarness,
                                                 ILinkHarness* yDestinationHarness,
                                                 const TObject* yInsideDestination) {
    if (yListBracket)
        yListBracket->mRearrangeTreeNodesAsNecessary(nullptr, ySourceHarness, yDestinationHarness,
                                                     yInsideDestination);
    // With a list bracket the targets come from the destination's poBracket, without one from its
    // pBracketForList, which is what the recursive call above relies on.
    TEC_Bracket* destination =
        yListBracket ? yDestinationHarness->poBracket() : yDestinationHarness->pBracketForList();
    bool haveReference = false;
    int reference = 0;
    // Over a copy: the links here stay, only their children move.
    TEC_Link_List links;
    for (int i = 0; i < Count(); ++i) links.push_back(Items(i));
    for (int i = 0; i < int(links.size()); ++i) {
        TEC_Link* link = links[i];
        if (mExistsInListBracket(yListBracket, link)) continue;
        // Links are paired by index, and a skipped link still uses up its index, so both brackets
        // must list their links in the same order.
        TEC_Link* target = destination && i < destination->Count() ? destination->Items(i) : nullptr;
        // Both sides hold their field links, so that their items start at the same place.
        link->mMakeFieldLinks();
        if (target) target->mMakeFieldLinks();
        TEC_Link* moved = ySourceHarness ? ChildBuiltBy(link, ySourceHarness) : nullptr;
        // The first link handled sets the reference; each target must have its items start at that
        // same offset.
        if (!haveReference) {
            // The moved link still counts as an item here, though the model has taken it
            // out of this collection already (it may have been the first or only one).
            reference = link->mOffsetOfFirstCollectionInstanceForDLink();
            if (moved) reference = std::min(reference, link->mIndexOfChild(moved));
            haveReference = true;
        }
        if (!target || target->mOffsetOfFirstCollectionInstanceForDLink() != reference)
            throw Exception(QString::fromLatin1(texts::kWrongOffsetPosition));
        // Extracting before inserting keeps the moved link from being a child of two links at
        // once.
        if (!moved || !link->mExtractChild(moved))
            throw Exception(QString::fromLatin1(texts::kWrongObjectExtracted));
        // Without a match for yInsideDestination, before is null and the index passed is -1.
        TEC_Link* before = mGetLinkByObject(target, yInsideDestination);
        target->mInsertChild(moved, before ? target->mIndexOfChild(before) : -1);
        moved->set_pHLinkParent(target);
        target->mRelocateChildTreeNode(moved, before);
    }
}

void TEC_Bracket::mRemoveChildLinks() {
    for (int i = 0; i < Count(); ++i) Items(i)->mRemoveChildren();
}

} // namespace quill
