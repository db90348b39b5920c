/*
 * Keeps trees of owned entities and carries every transactional change of their structure along
 * one path. The list methods end in mAlter, which has mApply change the vector, files a record
 * with the running transaction, mirrors the change to the harnesses, then validates and announces
 * it. Each record calls back into mFinishMethod when the transaction ends, and mRollBack undoes
 * there what mApply did. A collection's vector owns its items and a record owns a deleted one,
 * while parent links, plugs and pointer registrations are plain pointers that must be cleared in
 * step. Insert and Extract touch the vector alone, with no record, link or event.
 */
#include "framework/objects/entities.h"

#include "framework/objects/framework_texts.h"

#include <algorithm>
#include <cctype>

namespace quill {

TObject* gNodeSelectedForReplication = nullptr;
TObject* gGrabbedNodePointer = nullptr;

namespace {

// Being noreturn, it lets callers go on using a pointer they have just tested without a return
// after the call.
[[noreturn]] void RaiseIndex(int yIndex) {
    throw Exception(texts::kListIndexError, {yIndex});
}

// Gives null for a null object as well as for one that is no list, so a missing parent can be
// passed straight in.
TEC_BaseWithList* AsList(TEX_Foundation* yObject) {
    return dynamic_cast<TEC_BaseWithList*>(yObject);
}

// A relocation remembers where the moved item came from.
class TRelocationChange : public TOnePartialChange {
public:
    // The source and destination handed to the base count the tree as it was before the move. They
    // no longer fit once the item has moved, so rollback works from the three fields below.
    TRelocationChange(TEP_FinishChange yFinish, TObject* yRoot, int ySource, int yDestination,
                      int yNewIndex, TEC_Base* yItem, TEC_BaseWithList* yOldParent, int yOldIndex)
        : TOnePartialChange(nullptr, yFinish, pcRelocate, yRoot, ySource, yDestination, yNewIndex),
          fItem(yItem), fOldParent(yOldParent), fOldIndex(yOldIndex) {}
    // Not owned: the item stays in the vector of whichever collection holds it.
    TEC_Base* fItem;
    TEC_BaseWithList* fOldParent;
    // A position in the old parent's own list, unlike ySource, which is a pre-order position in
    // the whole tree.
    int fOldIndex;
};

// Only raises flags, never lowers them, so calls with different arguments add up on the same plug.
void SetReady(TEE_Plug* yPlug, bool yPersist, bool yPublish) {
    if (yPersist) {
        yPlug->mSetReady(nmPersistA, true);
        yPlug->mSetReady(nmPersistB, true);
    }
    if (yPublish) yPlug->mSetReady(nmPublish, true);
}

} // namespace

// ---- TEC_Base --------------------------------------------------------------------------

TEC_Base::TEC_Base(TSetOfTEOSocket ySocket) {
    // The plug has to exist before a derived constructor runs, as TEC_BaseWithList hangs its own
    // plugs below it.
    mCreateOwnPlug(plMainObject, ySocket);
}

TEC_Base::~TEC_Base() {
    if (gNodeSelectedForReplication == this) gNodeSelectedForReplication = nullptr;
}

// Calling this allocates the block, so code that merely reads tests FpRarelyUsed first.
TEC_Base::TRarelyUsed& TEC_Base::mRarelyUsed() {
    if (!FpRarelyUsed) FpRarelyUsed = std::make_unique<TRarelyUsed>();
    return *FpRarelyUsed;
}

TEC_OnAfterAndBefore* TEC_Base::pACBD() { return &mRarelyUsed().fACBD; }

const QUuid& TEC_Base::pGuid() const {
    // The result is a reference, so an object without the block needs a lasting null GUID to refer
    // to.
    static const QUuid sNone;
    return FpRarelyUsed ? FpRarelyUsed->fGuid : sNone;
}

void TEC_Base::set_pGuid(const QUuid& y) {
    // A null GUID does not allocate the block, since pGuid already reports null without one; an
    // existing block is overwritten either way.
    if (FpRarelyUsed || !y.isNull()) mRarelyUsed().fGuid = y;
}

void TEC_Base::mCallAfterCreate(TObject* ySender) {
    // The class table holds unbound handlers, so those for this place are bound to this object in
    // a stack array. The array takes at most kMaxClassHandlers of them.
    TEE_NotifyEvent first[kMaxClassHandlers];
    int count = 0;
    if (FpClassHandlers)
        for (const TClassHandler& handler : FpClassHandlers->fItems)
            if (handler.fPlug.fPlace == chAfterCreate && count < kMaxClassHandlers)
                first[count++] = handler.fNotify(this);
    const std::span<const TEE_NotifyEvent> classWide(first, std::size_t(count));
    // The class handlers are passed along so that one call covers both kinds in order. An object
    // without the block passes null for its own handlers instead of allocating a holder just to
    // find it empty.
    if (FpRarelyUsed) FpRarelyUsed->fACBD.pOnAfterCreateEventHolder()->mCallAllAfter(classWide, ySender);
    else CallFirstThenAll<TEE_NotifyEvent>(classWide, nullptr, ySender);
}

void TEC_Base::mCallBeforeDestroy(TObject* ySender) {
    if (FpRarelyUsed) FpRarelyUsed->fACBD.pOnBeforeDestroyEventHolder()->mCallAll(ySender);
}

void TEC_Base::mUseClassHandlers(const TClassHandlers* yHandlers) {
    // The table is kept by address, not copied, so it must outlive the object.
    FpClassHandlers = yHandlers;
    if (!yHandlers) return;
    for (const TClassHandler& handler : yHandlers->fItems) {
        switch (handler.fPlug.fPlace) {
        case chOwnPlug:
            pPlug()->mUseClassHandlers(handler.fKind, false);
            break;
        case chStructurePlug:
            // While a constructor runs, the cast sees only the class built so far. The table must
            // therefore be applied from the constructor of TEC_BaseWithList or a class below it;
            // from an earlier one the cast gives null and the entry is passed over.
            if (auto* list = dynamic_cast<TEC_BaseWithList*>(this))
                list->pPlugListStructure()->mUseClassHandlers(handler.fKind, false);
            break;
        case chPropertyPlug:
            // The property is reached through the object, so it must already be constructed when
            // the table is applied.
            handler.fPlug.fProperty(this)->mUseClassHandlersOfOwner(handler.fKind);
            break;
        // Nothing to mark: mCallAfterCreate reads these entries from the table when it runs.
        case chAfterCreate:
            break;
        }
    }
}

void TEC_Base::mClone(TObject* yObject, bool yIncludeChildren) {
    auto* other = dynamic_cast<TEC_Base*>(yObject);
    // An object of another kind, or this object itself, is ignored without an error.
    if (!other || other == this) return;
    auto properties = [](const TEX_Foundation* yOwner) {
        std::vector<TEP_Base*> list;
        for (TEX_Foundation* child : yOwner->pGenericChildList())
            if (auto* p = dynamic_cast<TEP_Base*>(child)) list.push_back(p);
        return list;
    };
    const auto mine = properties(this), theirs = properties(other);
    mInTransaction([&] {
        // Properties are paired by position, not by name, so both objects must list them in the
        // same order. With three here and two there, the first two are copied and the third keeps
        // its value.
        for (std::size_t i = 0; i < mine.size() && i < theirs.size(); ++i)
            mine[i]->mPropertyClone(theirs[i]);
    });
}

bool TEC_Base::mIsContainedByThisObject(const TEC_Base* yTestAncestor) const {
    return yTestAncestor && pPlug()->mIsContainedByXInPrimaryPath(yTestAncestor->pPlug());
}

bool TEC_Base::mAllAncestorsAreActive() const {
    // The object's own flag is not looked at. The walk ends at the first parent that is no
    // TEC_Base, so an object without a parent gives true.
    for (auto* p = dynamic_cast<const TEC_Base*>(pGenericParent()); p;
         p = dynamic_cast<const TEC_Base*>(p->pGenericParent()))
        if (!p->pIsActive()) return false;
    return true;
}

// QUuid::fromString also takes text without braces, so the exact form is checked here first: 38
// characters, with braces and dashes in place and a hex digit of either case for each X.
QUuid TEC_Base::mGUIDFromText(const QString& yText) {
    static const QString kPattern = QStringLiteral("{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}");
    if (yText.size() != kPattern.size()) return QUuid();
    for (int i = 0; i < kPattern.size(); ++i) {
        const QChar c = yText[i];
        if (kPattern[i] == QLatin1Char('X') ? !isxdigit(c.unicode()) || c.unicode() > 127
                                            : c != kPattern[i])
            return QUuid();
    }
    return QUuid::fromString(yText);
}

// ---- pointers ----------------------------------------------------------------------------

TEC_EPPointer::~TEC_EPPointer() {
    // The list is moved out and reset before any pointer is told, so a detach that arrives during
    // the loop finds no list and cannot disturb the iteration.
    if (!FpEPPointerList) return;
    const std::vector<TEP_Base*> pointers = std::move(*FpEPPointerList);
    FpEPPointerList.reset();
    for (auto it = pointers.rbegin(); it != pointers.rend(); ++it)
        (*it)->mForgetTarget(FOwner);
}

void TEC_EPPointer::mAttachEPPointer(TEP_Base* yEPPointer) {
    if (!yEPPointer) return;
    // Duplicates are not looked for, so each attach needs a detach of its own.
    if (!FpEPPointerList) FpEPPointerList = std::make_unique<std::vector<TEP_Base*>>();
    FpEPPointerList->push_back(yEPPointer);
}

void TEC_EPPointer::mDetachEPPointer(TEP_Base* yEPPointer) {
    if (!yEPPointer || !FpEPPointerList) return;
    auto& list = *FpEPPointerList;
    // Drops one registration, the latest. A reverse iterator's base lies one past its element,
    // hence the step: for the last of three, base is 3 while the base of the next is 2, the
    // element's own index.
    auto it = std::find(list.rbegin(), list.rend(), yEPPointer);
    if (it != list.rend()) list.erase(std::next(it).base());
    // Back to null when empty, the state in which the other methods return at once.
    if (list.empty()) FpEPPointerList.reset();
}

void TEC_EPPointer::mClearAllConnections() {
    if (!FpEPPointerList) return;
    // A copy is walked because a pointer that lets go may unregister itself and so change the
    // list.
    const std::vector<TEP_Base*> pointers = *FpEPPointerList;
    mInTransaction([&] {
        // A pointer may be registered only because it aimed here when the transaction began. If it
        // now points elsewhere it is left alone.
        for (auto it = pointers.rbegin(); it != pointers.rend(); ++it)
            if ((*it)->mPointerTarget() == FOwner) (*it)->mDetach();
    });
}

TPointerTarget::~TPointerTarget() {
    // FOwner is compared because this base is a separate part of the object and is no TObject
    // itself.
    if (gGrabbedNodePointer == FOwner) gGrabbedNodePointer = nullptr;
}

// ---- harness alterations -------------------------------------------------------------

void THarnessAlterationList::mPublishAlterationsToHarnesses(TTypeOfPartialChange yKind,
                                                            TObject* yChildObject, int ySource,
                                                            int yDestination, int yNewIndex) const {
    switch (yKind) {
    case pcDeletion:
    case pcMove:
    case pcRelocate:
    case pcExchange:
    case pcNewObjectInsertion:
        FList.mCallAll(yKind, yChildObject, ySource, yDestination, yNewIndex);
        break;
    default:
        break;
    }
}

// ---- TEC_BaseWithList -------------------------------------------------------------------

TEC_BaseWithList::TEC_BaseWithList(TSetOfTEOSocket ySocket, TSetOfTEOSocket yLinksTop,
                                   TSetOfTEOSocket yLinksStructure, TSetOfTEOSocket)
    : TEC_Base(ySocket),
      FpPlugListTop(this, plCollectionTop, yLinksTop),
      FpPlugListStructure(this, plCollectionStructure, yLinksStructure) {
    // The chain runs from the structure plug through the top plug to the object's own plug.
    // mLinkItem hangs the items' plugs under the top plug too, beside the structure plug.
    FpPlugListTop.set_pPrimaryParentPlug(pPlug());
    FpPlugListStructure.set_pPrimaryParentPlug(&FpPlugListTop);
}

TEC_BaseWithList::~TEC_BaseWithList() {
    if (gNodeSelectedForReplication == this) gNodeSelectedForReplication = nullptr;
    // Records made here carry a finish method bound to this object, so the change list is told
    // before the object goes.
    if (gVRNManager && gVRNManager->pPartialChangeList())
        gVRNManager->pPartialChangeList()->mForget(this);
    // Cut off from the parent first, so the subtree is taken apart while no longer attached to the
    // tree above.
    pPlug()->set_pPrimaryParentPlug(nullptr);
    mFreeItems();
    FpPlugListStructure.set_pPrimaryParentPlug(nullptr);
    FpPlugListTop.set_pPrimaryParentPlug(nullptr);
}

// Frees the whole subtree without recursion: every collection met hands its items over
// before it is freed, newest first, so each unlink is immediate.
void TEC_BaseWithList::mFreeItems() {
    std::vector<std::unique_ptr<TEC_Base>> pending;
    auto takeItems = [&pending](TEC_BaseWithList* yList) {
        yList->mDropGenericChildren();
        // Items leave from the back, so none of the remaining ones has to shift.
        while (!yList->FpTheList.empty()) {
            std::unique_ptr<TEC_Base> item = std::move(yList->FpTheList.back());
            yList->FpTheList.pop_back();
            item->pPlug()->set_pPrimaryParentPlug(nullptr);
            pending.push_back(std::move(item));
        }
    };
    takeItems(this);
    while (!pending.empty()) {
        // Moved out and popped before its children are collected, because takeItems appends to the
        // same vector.
        std::unique_ptr<TEC_Base> item = std::move(pending.back());
        pending.pop_back();
        if (auto* list = AsList(item.get())) takeItems(list);
        // Its items are already in pending, so the item's destructor finds an empty list and the
        // calls do not nest with the depth of the tree.
        item.reset();
    }
}

void TEC_BaseWithList::mSnapShot(QString& ySB, int yIndent) const {
    TEC_Base::mSnapShot(ySB, yIndent);
    FpPlugListTop.mSnapShot(ySB, yIndent + 3);
    FpPlugListStructure.mSnapShot(ySB, yIndent + 3);
}

// Compares addresses only and never looks into yItem.
int TEC_BaseWithList::IndexOf(const TObject* yItem) const {
    for (int i = 0; i < Count(); ++i)
        if (FpTheList[i].get() == yItem) return i;
    return -1;
}

// The lenient counterpart of mItemAt: null instead of an exception when the position is out of
// range.
TEC_Base* TEC_BaseWithList::mObjectAtPosition(int yPosition) const {
    return yPosition >= 0 && yPosition < Count() ? FpTheList[yPosition].get() : nullptr;
}

TEC_Base* TEC_BaseWithList::mItemAt(int yPosition) const {
    if (yPosition < 0 || yPosition >= Count()) RaiseIndex(yPosition);
    return FpTheList[yPosition].get();
}

std::unique_ptr<TEC_Base> TEC_BaseWithList::mTakeAt(int yPosition) {
    // Called only for its range check, before anything is moved out.
    mItemAt(yPosition);
    std::unique_ptr<TEC_Base> item = std::move(FpTheList[yPosition]);
    FpTheList.erase(FpTheList.begin() + yPosition);
    return item;
}

void TEC_BaseWithList::mPutAt(int yPosition, std::unique_ptr<TEC_Base> yItem) {
    // The count itself is allowed and appends: a list of three takes positions 0 to 3.
    if (yPosition < 0 || yPosition > Count()) RaiseIndex(yPosition);
    FpTheList.insert(FpTheList.begin() + yPosition, std::move(yItem));
}

void TEC_BaseWithList::Insert(int yIndex, std::unique_ptr<TEC_Base> yItem) {
    mPutAt(yIndex, std::move(yItem));
}

// The caller becomes the owner; the item's parent and plug links stay as they were. An object that
// is not here gives null.
std::unique_ptr<TEC_Base> TEC_BaseWithList::Extract(TEC_Base* yItem) {
    const int index = IndexOf(yItem);
    return index < 0 ? nullptr : mTakeAt(index);
}

void TEC_BaseWithList::mLinkItem(TEC_Base* yItem) {
    // The generic parent, the typed parent and the plug's parent must always agree, so they are
    // set together here and cleared together in mUnlinkItem.
    yItem->set_pGenericParent(this);
    mSetTypedParent(yItem, this);
    yItem->pPlug()->set_pPrimaryParentPlug(&FpPlugListTop);
}

// May run twice for one deletion, once from Delete and again from mApply.
void TEC_BaseWithList::mUnlinkItem(TEC_Base* yItem) {
    yItem->set_pGenericParent(nullptr);
    mSetTypedParent(yItem, nullptr);
    yItem->pPlug()->set_pPrimaryParentPlug(nullptr);
}

void TEC_BaseWithList::Move(int yCurrentIndex, int yNewIndex) {
    // The new index is the position once the item has been taken out: in A B C D, moving 0 to 2
    // gives B C A D.
    mInTransaction(
        [&] { mCollectionAltered(pcMove, mItemAt(yCurrentIndex), yCurrentIndex, yNewIndex, -1); });
}

void TEC_BaseWithList::Exchange(int yFirstPos, int ySecondPos) {
    mInTransaction(
        [&] { mCollectionAltered(pcExchange, mItemAt(yFirstPos), yFirstPos, ySecondPos, -1); });
}

void TEC_BaseWithList::mClear() {
    mInTransaction([&] {
        // Going backwards keeps the remaining positions valid, and Delete is virtual, so an
        // override sees each item go.
        for (int i = Count() - 1; i >= 0; --i)
            Delete(i);
    });
}

int TEC_BaseWithList::Add() {
    const int index = Count();
    mInsertItem(index);
    return index;
}

void TEC_BaseWithList::mInsert(int yIndex) {
    mInsertItem(yIndex);
}

void TEC_BaseWithList::Delete(int yI) {
    mInTransaction([&] {
        TEC_Base* item = mItemAt(yI);
        // Done before the item leaves the list, so pointers let go by transactional sets. Left to
        // the item's destructor, they would be cleared without events.
        mDisconnectAllPointers(item);
        mUnlinkItem(item);
        // Unlinking did not touch the vector, so yI is still the item's position.
        mCollectionAltered(pcDeletion, item, yI, -1, -1);
    });
}

int TEC_BaseWithList::Remove(TEC_Base* yItem) {
    const int index = IndexOf(yItem);
    if (index >= 0) Delete(index);
    return index;
}

TEC_Base* TEC_BaseWithList::mInsertItem(int yIndex, std::unique_ptr<TEC_Base> yItem) {
    TEC_Base* item = nullptr;
    mInTransaction([&] {
        if (yIndex < 0 || yIndex > Count()) RaiseIndex(yIndex);
        if (!yItem && FpClassOfTEC_Base) {
            std::unique_ptr<TObject> created = FpClassOfTEC_Base->Create();
            // A created object of the wrong type stays in its unique_ptr and is freed, and the
            // insertion ends in the exception below.
            if (dynamic_cast<TEC_Base*>(created.get()))
                yItem.reset(static_cast<TEC_Base*>(created.release()));
        }
        if (!yItem) throw Exception(texts::kNoItemClass, {ClassName()});
        // Noted before ownership moves on. The caller gets a plain pointer; the collection owns
        // the item.
        item = yItem.get();
        // Linked before insertion, so after-create handlers and harnesses find the item with its
        // parent set.
        mLinkItem(item);
        mAlter(pcNewObjectInsertion, item, -1, yIndex, -1, std::move(yItem));
    });
    return item;
}

void TEC_BaseWithList::mClone(TObject* yObject, bool yIncludeChildren) {
    auto* other = dynamic_cast<TEC_BaseWithList*>(yObject);
    if (!other || other == this) return;
    mInTransaction([&] {
        TEC_Base::mClone(other, yIncludeChildren);
        if (yIncludeChildren) mCloneItems(other, [](TEC_BaseWithList* yList) { return yList->mAddItem(); });
    });
}

// Level by level from a list of pairs still to copy, so deep trees need no stack.
void TEC_BaseWithList::mCloneItems(const TEC_BaseWithList* yOther,
                                   TEC_Base* (*yAddItem)(TEC_BaseWithList* yList)) {
    // Each pair is a list here and the list to copy from. New pairs are taken up only after the
    // current list is finished, so siblings keep their order.
    std::vector<std::pair<TEC_BaseWithList*, const TEC_BaseWithList*>> pending{{this, yOther}};
    mInTransaction([&] {
        while (!pending.empty()) {
            const auto [mine, theirs] = pending.back();
            pending.pop_back();
            for (int i = 0; i < theirs->Count(); ++i) {
                TEC_Base* source = theirs->mObjectAtPosition(i);
                TEC_Base* copy = yAddItem(mine);
                // By returning null, yAddItem leaves out a source item together with everything
                // below it.
                if (!copy) continue;
                // Copies the item's own values only; the items below it wait in pending.
                copy->mClone(source, false);
                auto* copyList = AsList(copy);
                auto* sourceList = AsList(source);
                if (copyList && sourceList) pending.emplace_back(copyList, sourceList);
            }
        }
    });
}

// Walks all generic children, properties included. Pointers from inside the subtree to targets
// inside it are cleared as well.
void TEC_BaseWithList::mDisconnectAllPointers(TEC_Base* yItem) {
    std::vector<TEX_Foundation*> stack{yItem};
    while (!stack.empty()) {
        TEX_Foundation* f = stack.back();
        stack.pop_back();
        if (auto* target = dynamic_cast<TPointerTarget*>(f))
            target->pEPPointer()->mClearAllConnections();
        for (TEX_Foundation* child : f->pGenericChildList())
            stack.push_back(child);
    }
}

void TEC_BaseWithList::mCollectionAltered(TTypeOfPartialChange yTypeOfPartialChange,
                                          TObject* yChildObject, int ySourcePosition,
                                          int yDestinationPosition, int yNewIndex) {
    // No item is handed over, so an insertion asked for this way raises in mApply; insertions have
    // to come through mInsertItem.
    mAlter(yTypeOfPartialChange, yChildObject, ySourcePosition, yDestinationPosition, yNewIndex,
           nullptr);
}

void TEC_BaseWithList::mAlter(TTypeOfPartialChange yKind, TObject* yChildObject, int ySource,
                              int yDestination, int yNewIndex,
                              std::unique_ptr<TEC_Base> yInserted) {
    mInTransaction([&] {
        // The change comes first and the record after it, so a change that raises leaves no record
        // behind.
        std::unique_ptr<TOnePartialChange> record =
            mApply(yKind, yChildObject, ySource, yDestination, yNewIndex, std::move(yInserted));
        TPartialChangeList* changes = gVRNManager->pPartialChangeList();
        auto publish = [&] {
            if (const THarnessAlterationList* alterations = pHarnessAlterationList())
                alterations->mPublishAlterationsToHarnesses(
                    yKind, yChildObject, ySource, yDestination, yNewIndex);
        };
        // A deleted item's record goes after its harnesses' records, so that rollback
        // brings the item back before its harness; in every other case before them.
        if (yKind == pcDeletion) {
            // The record owns the deleted item by now. Were it lost when a harness throws, the
            // item would be freed and rollback could not bring it back.
            try {
                publish();
            } catch (...) {
                changes->Add(std::move(record));
                throw;
            }
            changes->Add(std::move(record));
        } else {
            changes->Add(std::move(record));
            // Changes made by after-create handlers are recorded after the insertion.
            if (yKind == pcNewObjectInsertion)
                static_cast<TEC_Base*>(yChildObject)->mCallAfterCreate(this);
            publish();
        }
        // Validators see the list already changed, so a refusal has to abort and let the records
        // undo it. Change handlers run only after all have agreed.
        if (!mCallValidate(yChildObject, ySource, yDestination)) Abort();
        mCallChange(yChildObject, ySource, yDestination);
    });
}

std::unique_ptr<TOnePartialChange> TEC_BaseWithList::mApply(TTypeOfPartialChange yKind,
                                                            TObject* yChildObject, int ySource,
                                                            int yDestination, int yNewIndex,
                                                            std::unique_ptr<TEC_Base> yInserted) {
    // Bound to the collection that applies the change; for a relocation that is the root, not the
    // old or the new parent.
    const auto finish = Method<&TEC_BaseWithList::mFinishMethod>(this);
    auto record = [&] {
        return std::make_unique<TOnePartialChange>(nullptr, finish, yKind, yChildObject, ySource,
                                                   yDestination, yNewIndex);
    };
    switch (yKind) {
    case pcDeletion: {
        // Position and object must match, or the wrong item would be removed.
        if (mItemAt(ySource) != yChildObject) RaiseIndex(ySource);
        std::unique_ptr<TEC_Base> item = mTakeAt(ySource);
        // Also covers callers of mCollectionAltered that have not unlinked the item.
        mUnlinkItem(item.get());
        auto r = record();
        // Keeps the item alive until the transaction ends: rollback takes it back, otherwise it is
        // freed with the record.
        r->mTakeOwnership(std::move(item));
        return r;
    }
    case pcMove: {
        // Both positions are checked before the item is taken. If mPutAt raised afterwards, the
        // item would be destroyed on the way out.
        mItemAt(ySource);
        mItemAt(yDestination);
        mPutAt(yDestination, mTakeAt(ySource));
        return record();
    }
    case pcExchange:
        mItemAt(ySource);
        mItemAt(yDestination);
        std::swap(FpTheList[ySource], FpTheList[yDestination]);
        return record();
    case pcNewObjectInsertion:
        if (!yInserted || yInserted.get() != yChildObject) RaiseIndex(yDestination);
        mPutAt(yDestination, std::move(yInserted));
        return record();
    case pcRelocate: {
        // Here yChildObject is the root the pre-order positions count from, not the item that
        // moves.
        auto* root = dynamic_cast<TEC_BaseWithRecursiveList*>(yChildObject);
        if (!root) RaiseIndex(ySource);
        TEC_BaseWithRecursiveList* item = root->mByIndex(ySource);
        TEC_BaseWithRecursiveList* destination = root->mByIndex(yDestination);
        TEC_BaseWithList* oldParent = item ? AsList(item->pGenericParent()) : nullptr;
        if (!item || !destination || !oldParent) RaiseIndex(item ? yDestination : ySource);
        // The vectors own their items, so a node placed below itself would be cut off from the
        // root in a ring that owns itself.
        if (destination->mIsContainedByThisObject(item))
            throw Exception(texts::kRelocationIntoOwnSubtree);
        const int oldIndex = oldParent->IndexOf(item);
        std::unique_ptr<TEC_Base> owned = oldParent->mTakeAt(oldIndex);
        oldParent->mUnlinkItem(item);
        // Worked out after the item has left, which matters within one parent: in A B C, moving A
        // to index 2 gives B C A, and index 3 is out of range and also means the end.
        const int at =
            yNewIndex >= 0 && yNewIndex <= destination->Count() ? yNewIndex : destination->Count();
        destination->mPutAt(at, std::move(owned));
        destination->mLinkItem(item);
        return std::make_unique<TRelocationChange>(finish, yChildObject, ySource, yDestination,
                                                   yNewIndex, item, oldParent, oldIndex);
    }
    // Other kinds leave the list as it is but still get a record, so they are prepared and
    // published like the rest.
    default:
        return record();
    }
}

void TEC_BaseWithList::mFinishMethod(TEP_FinishTransactionMode yMode,
                                     TTypeOfPartialChange yAlterationType, TObject* yObject,
                                     int ySource, int yDestination) {
    // Gives access to what the parameters leave out, such as the owned item of a deletion.
    TOnePartialChange* record = TOnePartialChange::pFinishing();
    switch (yMode) {
    case ftRollBack:
        if (record) mRollBack(*record, yObject, ySource, yDestination);
        break;
    case ftPrepare:
        SetReady(&FpPlugListStructure, true, true);
        break;
    case ftPublish:
        FpPlugListStructure.mStartPublication(this);
        break;
    // Handlers of a deleted item wait until here because until now the deletion could still be
    // rolled back.
    case ftCommit:
        // The record keeps the deleted item; it is freed with the record.
        if (yAlterationType == pcDeletion && record && record->pOwnedObject())
            static_cast<TEC_Base*>(record->pOwnedObject())->mCallBeforeDestroy(this);
        break;
    }
}

void TEC_BaseWithList::mRollBack(TOnePartialChange& yRecord, TObject* yObject, int ySource,
                                 int yDestination) {
    switch (yRecord.pTypeOfAlteration()) {
    case pcDeletion: {
        std::unique_ptr<TObject> owned = yRecord.mReleaseOwnership();
        if (!owned) return;
        auto* item = static_cast<TEC_Base*>(owned.release());
        // mPutAt raises outside 0 to the count, so the old position is clamped into that range.
        mPutAt(std::clamp(ySource, 0, Count()), std::unique_ptr<TEC_Base>(item));
        mLinkItem(item);
        break;
    }
    case pcMove:
        // The two positions swap roles: a move from 0 to 2 is undone by taking 2 and putting it
        // back at 0.
        mPutAt(ySource, mTakeAt(yDestination));
        break;
    case pcExchange:
        std::swap(FpTheList[ySource], FpTheList[yDestination]);
        break;
    case pcNewObjectInsertion: {
        // The recorded position is tried first, and the list is searched only if the item is no
        // longer there.
        const int index =
            mObjectAtPosition(yDestination) == yObject ? yDestination : IndexOf(yObject);
        if (index < 0) return;
        std::unique_ptr<TEC_Base> item = mTakeAt(index);
        mUnlinkItem(item.get());
        // The item will be freed although its insertion never took effect, so its before-destroy
        // handlers run here and not at commit.
        item->mCallBeforeDestroy(this);
        // Freed with the record, after every record has been rolled back.
        yRecord.mTakeOwnership(std::move(item));
        break;
    }
    case pcRelocate: {
        // The cast relies on mApply, which makes a TRelocationChange for every pcRelocate record.
        auto& relocation = static_cast<TRelocationChange&>(yRecord);
        // The present parent is found through the item, since the recorded destination counts the
        // tree before the move.
        auto* current = AsList(relocation.fItem->pGenericParent());
        if (!current) return;
        std::unique_ptr<TEC_Base> item = current->mTakeAt(current->IndexOf(relocation.fItem));
        current->mUnlinkItem(relocation.fItem);
        TEC_BaseWithList* old = relocation.fOldParent;
        old->mPutAt(std::clamp(relocation.fOldIndex, 0, old->Count()), std::move(item));
        old->mLinkItem(relocation.fItem);
        break;
    }
    default:
        break;
    }
}

bool TEC_BaseWithList::mCallValidate(TObject* yChildObject, int ySourcePosition,
                                     int yDestinationPosition) {
    return FpPlugListStructure.mCallValidate(this, yChildObject, ySourcePosition,
                                              yDestinationPosition);
}

void TEC_BaseWithList::mCallChange(TObject* yChildObject, int ySourcePosition,
                                   int yDestinationPosition) {
    FpPlugListStructure.mCallChange(this, yChildObject, ySourcePosition, yDestinationPosition);
}

void TEC_BaseWithList::mAddHarnessAlterationMethod(const TEE_HarnessAlteration& yMethod) {
    mHarnessAlterationSlot().mAdd(yMethod);
}

void TEC_BaseWithList::mRemoveHarnessAlterationMethod(const TEE_HarnessAlteration& yMethod) {
    THarnessAlterationList* alterations = pHarnessAlterationList();
    if (!alterations) return;
    alterations->mRemove(yMethod);
    // An empty list is given up, so mAlter has nothing to publish to.
    if (alterations->IsEmpty()) mFreeHarnessAlterationSlot();
}

// ---- TEC_BaseWithRecursiveList ----------------------------------------------------------

TEC_BaseWithRecursiveList* TEC_BaseWithRecursiveList::mByIndex(int yIndex) const {
    if (yIndex < 0) return nullptr;
    // An explicit stack replaces recursion, so depth is no limit. For a root with children A and
    // B, and A1 below A, the positions are root 0, A 1, A1 2, B 3. Items that are not recursive
    // lists get no number.
    std::vector<const TEC_BaseWithRecursiveList*> stack{this};
    int position = 0;
    while (!stack.empty()) {
        const TEC_BaseWithRecursiveList* node = stack.back();
        stack.pop_back();
        if (position++ == yIndex) return const_cast<TEC_BaseWithRecursiveList*>(node);
        // Pushed last to first, so the first child is popped next and pre-order is kept.
        for (int i = node->Count() - 1; i >= 0; --i)
            if (auto* child =
                    dynamic_cast<const TEC_BaseWithRecursiveList*>(node->mObjectAtPosition(i)))
                stack.push_back(child);
    }
    return nullptr;
}

// The inverse of mByIndex. Both walks must visit nodes in the same order, or positions found here
// would name other nodes there.
int TEC_BaseWithRecursiveList::mFindIndex(const TEC_BaseWithRecursiveList* yRecursiveItem) const {
    if (!yRecursiveItem) return -1;
    std::vector<const TEC_BaseWithRecursiveList*> stack{this};
    int position = 0;
    while (!stack.empty()) {
        const TEC_BaseWithRecursiveList* node = stack.back();
        stack.pop_back();
        if (node == yRecursiveItem) return position;
        ++position;
        for (int i = node->Count() - 1; i >= 0; --i)
            if (auto* child =
                    dynamic_cast<const TEC_BaseWithRecursiveList*>(node->mObjectAtPosition(i)))
                stack.push_back(child);
    }
    return -1;
}

TEC_BaseWithRecursiveList* TEC_BaseWithRecursiveList::mFindRoot() {
    TEC_BaseWithRecursiveList* root = this;
    // Stops below a parent of any other kind, so a tree held by an ordinary collection has its
    // root inside it.
    while (auto* parent = dynamic_cast<TEC_BaseWithRecursiveList*>(root->pGenericParent()))
        root = parent;
    return root;
}

void TEC_BaseWithRecursiveList::mRearrange(TEC_BaseWithRecursiveList* ySourceToBeMoved,
                                           TEC_BaseWithRecursiveList* yDestinationObject,
                                           int ySourceIndex, int yDestinationIndex, int yNewIndex) {
    mInTransaction([&] {
        // Each object must be found at the position given for it, so a position gone stale raises
        // before anything changes.
        if (!ySourceToBeMoved || !yDestinationObject ||
            mByIndex(ySourceIndex) != ySourceToBeMoved ||
            mByIndex(yDestinationIndex) != yDestinationObject)
            RaiseIndex(ySourceIndex);
        // Marked before the move because mLinkItem replaces the item's parent plug. The finish
        // method marks only the root's structure plug, so the old and the new place are marked for
        // persistence here.
        if (TEE_Plug* oldTop = ySourceToBeMoved->pPlug()->pPrimaryParentPlug())
            SetReady(oldTop, true, false);
        SetReady(yDestinationObject->pPlugListStructure(), true, false);
        // Passes this as the child object because mApply resolves both positions from it.
        mCollectionAltered(pcRelocate, this, ySourceIndex, yDestinationIndex, yNewIndex);
    });
}

} // namespace quill
