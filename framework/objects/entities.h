#pragma once
// Entities, collections and pointer properties: the trees every model is built of.
// Every structural change of a collection is applied at once, recorded for the running
// transaction and mirrored to the harnesses registered on the collection.
//
// A model entity owns its properties and child entities through TOwned members:
//   class TVersion : public TEC_Base {
//       TOwned<TEP_Int32> pMajor{this, TSetOfTEOSocket{nmPersistA}, 0};
//   };
// A model collection sets pClassOfTEC_Base to its item class (created through the
// metaclass); Add, mInsert, Delete, Remove and mClone work from there. A pointer
// property is TEP_Pointer over an entity class derived from TEC_EPBaseWithPointer or
// TEC_EPBaseListWithPointer.

#include "framework/objects/class_handlers.h"
#include "framework/objects/framework_texts.h"
#include "framework/objects/properties.h"

#include <QUuid>
#include <memory>
#include <vector>

namespace quill {

class TEC_Base;
class TEC_BaseWithList;

// The node the tree's replicate command holds, and the node grabbed for pointing;
// cleared by the destructors of what they hold.
extern TObject* gNodeSelectedForReplication;
extern TObject* gGrabbedNodePointer;

class TEC_OnAfterAndBefore {
public:
    // Fires when the object has been inserted into a collection (sender: the collection).
    TEE_EventHolder* pOnAfterCreateEventHolder() { return &FpOnAfterCreateEventHolder; }
    // Fires just before a removed object is freed (sender: the collection).
    TEE_EventHolder* pOnBeforeDestroyEventHolder() { return &FpOnBeforeDestroyEventHolder; }

private:
    TEE_EventHolder FpOnAfterCreateEventHolder;
    TEE_EventHolder FpOnBeforeDestroyEventHolder;
};

class TEC_Base : public TEX_Foundation {
    QUILL_OBJECT(TEC_Base, TEX_Foundation)
public:
    explicit TEC_Base(TSetOfTEOSocket ySocket);
    ~TEC_Base() override;

    // The after-create and before-destroy holders, made on first use.
    TEC_OnAfterAndBefore* pACBD();
    // Runs the class's after-create handlers, then the holder's (sender: the collection).
    void mCallAfterCreate(TObject* ySender);
    void mCallBeforeDestroy(TObject* ySender);
    // The handlers the object's class gives it (framework/objects/class_handlers.h), nil: none.
    const TClassHandlers* pClassHandlers() const { return FpClassHandlers; }
    // The document's GUID (roots only keep one); null until set.
    const QUuid& pGuid() const;
    void set_pGuid(const QUuid& y);
    bool pIsActive() const { return FpIsActive; }
    void set_pIsActive(bool y) { FpIsActive = y; }

    TElementType mElementType() const override { return etSimpleObject; }
    // Copies the values of the other object's properties, pairing them in order.
    void mClone(TObject* yObject, bool yIncludeChildren) override;
    bool mIsContainedByThisObject(const TEC_Base* yTestAncestor) const;
    bool mAllAncestorsAreActive() const;
    // A GUID in registry form ("{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"); the null GUID
    // for any other text.
    static QUuid mGUIDFromText(const QString& yText);
    // The element's "GUID" attribute; the null GUID when missing or malformed.
    static QUuid mRetrieveGUID(const xml::TXMLNode& yXMLNode);

protected:
    // Marks the plugs the table names; called by the constructor where it would have
    // registered the handlers.
    void mUseClassHandlers(const TClassHandlers* yHandlers);

private:
    // What few objects have (the holders and a GUID), made on first use.
    struct TRarelyUsed {
        TEC_OnAfterAndBefore fACBD;
        QUuid fGuid;
    };
    TRarelyUsed& mRarelyUsed();
    std::unique_ptr<TRarelyUsed> FpRarelyUsed;
    const TClassHandlers* FpClassHandlers = nullptr;
    bool FpIsActive = true;
};

// The pointer properties that refer to one entity (their value, or their value at the
// start of the running transaction).
class TEC_EPPointer {
public:
    explicit TEC_EPPointer(TObject* yOwner) : FOwner(yOwner) {}
    // The pointers still registered forget the dying owner (without events).
    ~TEC_EPPointer();
    TEC_EPPointer(const TEC_EPPointer&) = delete;
    TEC_EPPointer& operator=(const TEC_EPPointer&) = delete;

    void mAttachEPPointer(TEP_Base* yEPPointer);
    void mDetachEPPointer(TEP_Base* yEPPointer);
    // Every pointer aimed at the owner lets go (transactional sets), last first.
    void mClearAllConnections();
    int Count() const { return FpEPPointerList ? int(FpEPPointerList->size()) : 0; }

private:
    TObject* FOwner;
    std::unique_ptr<std::vector<TEP_Base*>> FpEPPointerList;
};

// What pointer properties can point at.
class TPointerTarget {
public:
    explicit TPointerTarget(TObject* yOwner) : FpEPPointer(yOwner), FOwner(yOwner) {}
    virtual ~TPointerTarget();
    TEC_EPPointer* pEPPointer() { return &FpEPPointer; }

private:
    TEC_EPPointer FpEPPointer;
    TObject* FOwner;
};

class TEC_EPBaseWithPointer : public TEC_Base, public TPointerTarget {
    QUILL_OBJECT(TEC_EPBaseWithPointer, TEC_Base)
public:
    explicit TEC_EPBaseWithPointer(TSetOfTEOSocket ySocket)
        : TEC_Base(ySocket), TPointerTarget(this) {}
};

// The handlers that mirror a collection's changes into its harnesses.
class THarnessAlterationList {
public:
    bool mAdd(const TEE_HarnessAlteration& yMethod) { return FList.mAddActionMethod(yMethod); }
    void mRemove(const TEE_HarnessAlteration& yMethod) { FList.mRemoveActionMethod(yMethod); }
    bool IsEmpty() const { return !FList.mHasMethods(); }
    int Count() const { return FList.mCount(); }
    // Every handler in registration order, for the structural kinds only.
    void mPublishAlterationsToHarnesses(TTypeOfPartialChange yTypeOfPartialChange,
                                        TObject* yChildObject, int ySourcePosition,
                                        int yDestinationPosition, int yNewIndex) const;

private:
    TEE_ActionMethodList<TEE_HarnessAlteration> FList;
};

class TEC_BaseWithList : public TEC_Base {
    QUILL_OBJECT(TEC_BaseWithList, TEC_Base)
public:
    TEC_BaseWithList(TSetOfTEOSocket ySocket, TSetOfTEOSocket yLinksTop,
                     TSetOfTEOSocket yLinksStructure, TSetOfTEOSocket yLinksData);
    ~TEC_BaseWithList() override;

    TEE_Plug* pPlugListTop() const { return &FpPlugListTop; }
    TEE_Plug* pPlugListStructure() const { return &FpPlugListStructure; }
    THarnessAlterationList* pHarnessAlterationList() const { return pHarnessAlterationSlot(); }
    const TClass* pClassOfTEC_Base() const { return FpClassOfTEC_Base; }
    void set_pClassOfTEC_Base(const TClass* y) { FpClassOfTEC_Base = y; }

    TElementType mElementType() const override { return etCollectionHead; }
    void mSnapShot(QString& ySB, int yIndent) const override;

    // Plain list access, without records or events.
    int Count() const { return int(FpTheList.size()); }
    int IndexOf(const TObject* yItem) const;
    TEC_Base* mObjectAtPosition(int yPosition) const;
    void Insert(int yIndex, std::unique_ptr<TEC_Base> yItem);
    std::unique_ptr<TEC_Base> Extract(TEC_Base* yItem);

    // Transactional list changes. Positions out of range raise.
    void Move(int yCurrentIndex, int yNewIndex);
    void Exchange(int yFirstPos, int ySecondPos);
    void mClear();
    // Appends a new default item; returns its index.
    virtual int Add();
    virtual void mInsert(int yIndex);
    virtual void Delete(int yI);
    // Deletes the item; its former index, or -1 when it is not an item here.
    int Remove(TEC_Base* yItem);
    // Creates an item through pClassOfTEC_Base (or takes the one given), links it and
    // inserts it; returns it.
    TEC_Base* mInsertItem(int yIndex, std::unique_ptr<TEC_Base> yItem = nullptr);
    TEC_Base* mAddItem() { return mInsertItem(Count()); }
    // Copies the properties and, with yIncludeChildren, appends a copy of every item.
    void mClone(TObject* yObject, bool yIncludeChildren) override;
    // Copies yOther's items below this list, their items below them and so on, each
    // new item made by yAddItem and given its values by its mClone without children.
    void mCloneItems(const TEC_BaseWithList* yOther, TEC_Base* (*yAddItem)(TEC_BaseWithList* yList));

    // Applies, records, mirrors, validates and announces one structural change. For a
    // deletion the child is the item at ySourcePosition (already unlinked or not).
    void mCollectionAltered(TTypeOfPartialChange yTypeOfPartialChange, TObject* yChildObject,
                            int ySourcePosition, int yDestinationPosition, int yNewIndex);
    bool mCallValidate(TObject* yChildObject, int ySourcePosition, int yDestinationPosition);
    void mCallChange(TObject* yChildObject, int ySourcePosition, int yDestinationPosition);

    void mAddHarnessAlterationMethod(const TEE_HarnessAlteration& yMethod);
    void mRemoveHarnessAlterationMethod(const TEE_HarnessAlteration& yMethod);

protected:
    // Models that keep a typed parent reference in their items set it here (nil: clear).
    virtual void mSetTypedParent(TEC_Base* yItem, TEC_BaseWithList* yParent) {}
    // Links an item under this collection (nil: unlinks it from wherever it is).
    void mLinkItem(TEC_Base* yItem);
    void mUnlinkItem(TEC_Base* yItem);
    // The item at a checked position.
    TEC_Base* mItemAt(int yPosition) const;
    std::unique_ptr<TEC_Base> mTakeAt(int yPosition);
    void mPutAt(int yPosition, std::unique_ptr<TEC_Base> yItem);

private:
    friend class TEC_BaseWithRecursiveList;
    void mAlter(TTypeOfPartialChange yKind, TObject* yChildObject, int ySourcePosition,
                int yDestinationPosition, int yNewIndex, std::unique_ptr<TEC_Base> yInserted);
    std::unique_ptr<TOnePartialChange> mApply(TTypeOfPartialChange yKind, TObject* yChildObject,
                                              int ySourcePosition, int yDestinationPosition,
                                              int yNewIndex, std::unique_ptr<TEC_Base> yInserted);
    void mFinishMethod(TEP_FinishTransactionMode yMode, TTypeOfPartialChange yAlterationType,
                       TObject* yObject, int ySource, int yDestination);
    void mRollBack(TOnePartialChange& yRecord, TObject* yObject, int ySource, int yDestination);
    // Every pointer aimed at the item or anything below it lets go.
    static void mDisconnectAllPointers(TEC_Base* yItem);
    void mFreeItems();

    mutable TEE_Plug FpPlugListTop;
    mutable TEE_Plug FpPlugListStructure;
    std::vector<std::unique_ptr<TEC_Base>> FpTheList;
    const TClass* FpClassOfTEC_Base = nullptr;
};

class TEC_EPBaseListWithPointer : public TEC_BaseWithList, public TPointerTarget {
    QUILL_OBJECT(TEC_EPBaseListWithPointer, TEC_BaseWithList)
public:
    TEC_EPBaseListWithPointer(TSetOfTEOSocket ySocket, TSetOfTEOSocket yLinksTop,
                              TSetOfTEOSocket yLinksStructure, TSetOfTEOSocket yLinksData)
        : TEC_BaseWithList(ySocket, yLinksTop, yLinksStructure, yLinksData), TPointerTarget(this) {}
};

// A collection whose items are collections of the same kind (the outline's nodes).
class TEC_BaseWithRecursiveList : public TEC_BaseWithList {
    QUILL_OBJECT(TEC_BaseWithRecursiveList, TEC_BaseWithList)
public:
    using TEC_BaseWithList::TEC_BaseWithList;

    TElementType mElementType() const override { return etRecursive; }
    // Pre-order positions in the subtree rooted here (this collection is 0).
    TEC_BaseWithRecursiveList* mByIndex(int yIndex) const;
    int mFindIndex(const TEC_BaseWithRecursiveList* yRecursiveItem) const;
    TEC_BaseWithRecursiveList* mFindRoot();
    // Moves ySourceToBeMoved into yDestinationObject at yNewIndex (at the end when out of
    // range); called on the root with pre-order positions from the root. A move into the
    // moved item's own subtree raises.
    virtual void mRearrange(TEC_BaseWithRecursiveList* ySourceToBeMoved,
                            TEC_BaseWithRecursiveList* yDestinationObject, int ySourceIndex,
                            int yDestinationIndex, int yNewIndex);
};

// ---- pointer properties --------------------------------------------------------------

template <class Target> struct TPointerForm : TEqualForm<Target*> {
    // The target's serial number, "0" for none.
    static QString ToString(Target* yValue) {
        return IntToText(yValue ? yValue->pPlug()->pSequenceNumber() : 0);
    }
    static Target* FromString(const QString&) {
        throw EConvertError(texts::kDefaultConvertFromString);
    }
};

// A property that points at one entity without owning it. The target's plug hangs under
// the pointer-data plug, so the target's flags also climb into the pointer's owner.
template <class Target> class TEP_Pointer : public TEP_generic<Target*, TPointerForm<Target>> {
    using Base = TEP_generic<Target*, TPointerForm<Target>>;
    QUILL_OBJECT(TEP_Pointer, TEP_Base)
public:
    explicit TEP_Pointer(TSetOfTEOSocket ySocket)
        : Base(ySocket, nullptr),
          FpPlugForPointerData(std::make_unique<TEE_Plug>(this, plPointerData, ySocket)),
          FpPlugForPointerStructure(std::make_unique<TEE_Plug>(this, plPointerStructure, ySocket)) {
        this->pPlug()->set_pPlugLocation(plPropertyPointer);
        FpPlugForPointerData->set_pPrimaryParentPlug(this->pPlug());
        FpPlugForPointerStructure->set_pPrimaryParentPlug(this->pPlug());
    }
    ~TEP_Pointer() override {
        mRelease(this->pValue());
        if (this->mOriginalValue() != this->pValue()) mUnregister(this->mOriginalValue());
        FpPlugForPointerData->set_pPrimaryParentPlug(nullptr);
        FpPlugForPointerStructure->set_pPrimaryParentPlug(nullptr);
    }

    TEE_Plug* pPlugForPointerData() const override { return FpPlugForPointerData.get(); }
    TEE_Plug* pPlugForPointerStructure() const override { return FpPlugForPointerStructure.get(); }

    void mStoreValue(Target* const& yValue) override {
        Target* old = this->pValue();
        if (old == yValue) return;
        if (old) {
            mDisconnectPlugFromParent(old->pPlug(), FpPlugForPointerData.get());
            if (old != this->mOriginalValue()) mUnregister(old);
        }
        Base::mStoreValue(yValue);
        if (yValue) {
            if (yValue != this->mOriginalValue()) mTargetList(yValue)->mAttachEPPointer(this);
            mConnectPlugToParent(yValue->pPlug(), FpPlugForPointerData.get());
        }
    }
    TElementType mElementType() const override {
        return this->pValue() ? etPointerPropertyFilled : etPointerPropertyEmpty;
    }
    void mDetach() override { this->set_pValue(nullptr); }
    bool mCanAttachObject(TObject* yObject) const override {
        return dynamic_cast<Target*>(yObject) != nullptr;
    }
    void mAttachObject(TObject* yObject) override {
        if (!yObject)
            this->set_pValue(nullptr);
        else if (auto* target = dynamic_cast<Target*>(yObject))
            this->set_pValue(target);
    }
    TObject* mPointerTarget() const override { return this->pValue(); }
    // The target is dying: no event, no record; rollback cannot bring it back either.
    // Compared by address only, as the target is partly destroyed already.
    void mForgetTarget(TObject* yTarget) override {
        auto isTarget = [yTarget](Target* yValue) {
            return yValue && static_cast<TObject*>(yValue) == yTarget;
        };
        if (isTarget(this->pValue())) {
            mDisconnectPlugFromParent(this->pValue()->pPlug(), FpPlugForPointerData.get());
            Base::mStoreValue(nullptr);
        }
        this->mReplaceKeptValues(isTarget, nullptr);
    }

protected:
    void mAfterFinish(Target* const& yOriginal) override {
        if (yOriginal && yOriginal != this->pValue()) mUnregister(yOriginal);
    }

private:
    static TEC_EPPointer* mTargetList(Target* yTarget) {
        return static_cast<TPointerTarget*>(yTarget)->pEPPointer();
    }
    void mUnregister(Target* yTarget) {
        if (yTarget) mTargetList(yTarget)->mDetachEPPointer(this);
    }
    void mRelease(Target* yTarget) {
        if (!yTarget) return;
        mDisconnectPlugFromParent(yTarget->pPlug(), FpPlugForPointerData.get());
        mUnregister(yTarget);
    }

    std::unique_ptr<TEE_Plug> FpPlugForPointerData;
    std::unique_ptr<TEE_Plug> FpPlugForPointerStructure;
};

} // namespace quill
