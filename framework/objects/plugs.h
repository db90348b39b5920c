#pragma once
// Event plugs: the graph of notification points that mirrors every model. A plug holds
// up to five event objects (validate, change, publish, primary and secondary persist),
// each with its handlers and a ready flag that climbs or descends the graph by kind.

#include "framework/objects/handler_list.h"
#include "platform/core/delegate.h"
#include "platform/core/object.h"
#include "platform/core/set_of.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace quill {

namespace xml {
class TXMLNode;
}
class TLoadingSequence;

enum TEOSocket { nmValidate, nmChanged, nmPublish, nmPersistA, nmPersistB };
using TSetOfTEOSocket = TSetOf<TEOSocket>;

enum TPlugLocation {
    plMainObject,
    plCollectionTop,
    plCollectionStructure,
    plPropertyValue,
    plPropertyPointer,
    plPointerStructure,
    plPointerData
};
QString PlugLocationName(TPlugLocation yLocation);

enum TTypeOfPartialChange {
    pcNull,
    pcAssignment,
    pcDeletion,
    pcMove,
    pcRelocate,
    pcExchange,
    pcNewObjectInsertion
};

using TEE_NotifyEvent = TDelegate<void(TObject* ySender)>;
using TEE_NotifyEventForValidate =
    TDelegate<void(TObject* ySender, TObject* yPropertyThatHasChanged, TObject* yCollectionChild,
                   int ySourcePosition, int yDestinationPosition, bool& vIsGood)>;
using TEE_NotifyEventForChange =
    TDelegate<void(TObject* ySender, TObject* yPropertyThatHasChanged, TObject* yCollectionChild,
                   int ySourcePosition, int yDestinationPosition)>;
using TEE_HarnessAlteration =
    TDelegate<void(TTypeOfPartialChange yTypeOfPartialChange, TObject* yChildObject,
                   int ySourcePosition, int yDestinationPosition, int yNewIndex)>;

class TEE_Plug;
using TEE_Plug_List = std::vector<TEE_Plug*>;

// Lists of links grow a little at a time (1, 2, 4, 6, 9, 13, ... places): an owner's few
// children fill their list nearly to its capacity.
constexpr std::size_t GentleGrowth(std::size_t yCapacity) {
    return yCapacity < 4 ? yCapacity + 1 + yCapacity / 2 : yCapacity + yCapacity / 2;
}
template <class T> void PushBackGrowingGently(std::vector<T>& vList, T yItem) {
    if (vList.size() == vList.capacity()) vList.reserve(GentleGrowth(vList.capacity()));
    vList.push_back(yItem);
}

// Where an object keeps its plug. A property makes its plug on first use: until then the
// slot keeps the plug's kinds and flags, and its parent's child list holds the slot's
// address with the lowest bit set, in the place the plug takes when it is made, so the
// order of the children (the order of publication) stays as it was.
struct TEE_PlugSlot {
    TEE_Plug* fPlug = nullptr;
    bool fOwnsPlug = false;
    std::uint8_t fLateSocket = 0; // the kinds of the plug not made yet; 0: none pending
    std::uint8_t fLateReady = 0;
    std::uint8_t fLateLocation = 0; // with the plug's class handler marks
    bool fLateLinked = false; // its entry stands in a parent's child list
    bool mIsLate() const { return fLateSocket != 0; }
};

// Handlers of one method type.
template <class M> class TEE_Connection : public TObject {
public:
    bool mAddActionMethod(const M& yMethod) { return FpEE_ActionMethodList.mAddActionMethod(yMethod); }
    void mRemoveActionMethod(const M& yMethod) { FpEE_ActionMethodList.mRemoveActionMethod(yMethod); }
    const TEE_ActionMethodList<M>& pActionMethodList() const { return FpEE_ActionMethodList; }

protected:
    TEE_ActionMethodList<M> FpEE_ActionMethodList;
};

template <class M> class TEE_EventGroup : public TEE_Connection<M> {
public:
    void mAdd(const M& yActionMethod) { this->mAddActionMethod(yActionMethod); }
    void mRemove(const M& yActionMethod) { this->mRemoveActionMethod(yActionMethod); }
};

// Plain notify handlers without a flag (after-create and before-destroy holders).
class TEE_EventHolder : public TEE_EventGroup<TEE_NotifyEvent> {
    QUILL_OBJECT(TEE_EventHolder, TObject)
public:
    void mCallAll(TObject* ySender) { FpEE_ActionMethodList.mCallAll(ySender); }
    // yFirst, then the handlers held, from one snapshot.
    void mCallAllAfter(std::span<const TEE_NotifyEvent> yFirst, TObject* ySender) {
        CallFirstThenAll(yFirst, &FpEE_ActionMethodList, ySender);
    }
};

// An event object of a plug. Its ready flag is kept by the plug (one bit per kind), so a
// plug makes its event objects only when someone asks for them (handlers, tests).
class TReadyObjectBase : public TObject {
public:
    explicit TReadyObjectBase(TEE_Plug* yParent) : fpParent(yParent) {}
    TEE_Plug* pParent() const { return fpParent; }
    bool pReady() const;
    // Stores the flag and propagates it by the kind's rule.
    virtual void set_pReady(bool yValue);
    // The kind of event this object stands for.
    virtual TEOSocket mKind() const = 0;
    void mSnapShot(QString& ySB, int yIndent) const;

protected:
    TEE_Plug* fpParent;

private:
    friend class TEE_Plug;
    std::unique_ptr<TReadyObjectBase> fNext; // the plug's next event object
};

template <class M> class TReadyObject : public TReadyObjectBase {
public:
    using TReadyObjectBase::TReadyObjectBase;
    bool mAddMethod(const M& yMethod) { return FpEE_ActionMethodList.mAddActionMethod(yMethod); }
    void mRemoveMethod(const M& yMethod) { FpEE_ActionMethodList.mRemoveActionMethod(yMethod); }
    const TEE_ActionMethodList<M>& pActionMethodList() const { return FpEE_ActionMethodList; }

protected:
    TEE_ActionMethodList<M> FpEE_ActionMethodList;
};

class TEE_Validate : public TReadyObject<TEE_NotifyEventForValidate> {
    QUILL_OBJECT(TEE_Validate, TObject)
public:
    using TReadyObject::TReadyObject;
    TEOSocket mKind() const override { return nmValidate; }
    bool mCallAll(TObject* ySender, TObject* yChildObject, int ySourcePosition,
                  int yDestinationPosition);
    bool mReceiveNotification(TObject* ySender, TObject* yChildObject, int ySourcePosition,
                              int yDestinationPosition) {
        return mCallAll(ySender, yChildObject, ySourcePosition, yDestinationPosition);
    }
};

class TEE_Change : public TReadyObject<TEE_NotifyEventForChange> {
    QUILL_OBJECT(TEE_Change, TObject)
public:
    using TReadyObject::TReadyObject;
    TEOSocket mKind() const override { return nmChanged; }
    void mCallAll(TObject* ySender, TObject* yChildObject, int ySourcePosition,
                  int yDestinationPosition);
    void mReceiveNotification(TObject* ySender, TObject* yChildObject, int ySourcePosition,
                              int yDestinationPosition) {
        mCallAll(ySender, yChildObject, ySourcePosition, yDestinationPosition);
    }
};

class TEE_Custom_EE_NotifyEvent : public TReadyObject<TEE_NotifyEvent> {
public:
    using TReadyObject::TReadyObject;
    // Calls every handler with the plug's owner as sender, when ready.
    virtual void mCallAll(TObject* ySender);
    virtual void mReceiveNotification(TObject* ySender) = 0;
};

// The primary-file flag: dirty climbs to the root, clean descends the subtree.
class TEE_Persist : public TEE_Custom_EE_NotifyEvent {
    QUILL_OBJECT(TEE_Persist, TObject)
public:
    using TEE_Custom_EE_NotifyEvent::TEE_Custom_EE_NotifyEvent;
    TEOSocket mKind() const override { return nmPersistA; }
    void mReceiveNotification(TObject*) override { set_pReady(true); }
};

// The secondary-file flag, with the same rule over the secondary objects.
class TEE_PersistSecondary : public TEE_Persist {
    QUILL_OBJECT(TEE_PersistSecondary, TEE_Persist)
public:
    using TEE_Persist::TEE_Persist;
    TEOSocket mKind() const override { return nmPersistB; }
};

class TEE_Publish : public TEE_Persist {
    QUILL_OBJECT(TEE_Publish, TEE_Persist)
public:
    using TEE_Persist::TEE_Persist;
    TEOSocket mKind() const override { return nmPublish; }
    void mCallAll(TObject* ySender) override;
    // Publishes from the top-most ready publisher above this one downwards.
    void mStartPublication(TObject* ySender);
    void mPublishDown(TObject* ySender, bool yForced);
};

// The plug's links to the plugs above it: the primary parent and, rarely, more.
class TEE_PlugParents {
public:
    std::span<TEE_Plug* const> mView() const {
        if (FMore) return {FMore->data(), FMore->size()};
        return FOne ? std::span<TEE_Plug* const>(&FOne, 1) : std::span<TEE_Plug* const>();
    }
    void mAdd(TEE_Plug* yPlug);
    void mRemove(TEE_Plug* yPlug);

private:
    TEE_Plug* FOne = nullptr;                // the only parent
    std::unique_ptr<TEE_Plug_List> FMore;    // every parent, when there are two or more
};

class TEE_Plug {
public:
    TEE_Plug(TObject* yParent, TPlugLocation yPlugLocation, TSetOfTEOSocket ySocket);
    // Unlinks itself from every plug still linked to it.
    ~TEE_Plug();
    TEE_Plug(const TEE_Plug&) = delete;
    TEE_Plug& operator=(const TEE_Plug&) = delete;

    TObject* pParent() const { return fpParent; }
    // The event objects, made on first request; nil for a kind the plug does not carry.
    TEE_Publish* pEE_Publish() const { return mEvent<TEE_Publish, nmPublish>(); }
    TEE_Persist* pEE_PersistPrimary() const { return mEvent<TEE_Persist, nmPersistA>(); }
    TEE_PersistSecondary* pEE_PersistSecondary() const {
        return mEvent<TEE_PersistSecondary, nmPersistB>();
    }
    TEE_Change* pEE_Change() const { return mEvent<TEE_Change, nmChanged>(); }
    TEE_Validate* pEE_Validate() const { return mEvent<TEE_Validate, nmValidate>(); }
    // Replacing an event object frees the one held before; the new one starts ready.
    void set_pEE_Publish(std::unique_ptr<TEE_Publish> y) { mSetEvent(nmPublish, std::move(y)); }
    void set_pEE_PersistPrimary(std::unique_ptr<TEE_Persist> y) { mSetEvent(nmPersistA, std::move(y)); }
    void set_pEE_PersistSecondary(std::unique_ptr<TEE_PersistSecondary> y) {
        mSetEvent(nmPersistB, std::move(y));
    }
    void set_pEE_Change(std::unique_ptr<TEE_Change> y) { mSetEvent(nmChanged, std::move(y)); }
    void set_pEE_Validate(std::unique_ptr<TEE_Validate> y) { mSetEvent(nmValidate, std::move(y)); }

    // The event kinds carried and their ready flags, without making event objects.
    bool mHasEvent(TEOSocket yKind) const { return (FpPresent >> yKind) & 1u; }
    bool mIsReady(TEOSocket yKind) const { return mHasEvent(yKind) && ((FpReady >> yKind) & 1u); }
    // Sets a ready flag with the kind's propagation (nothing without that kind).
    void mSetReady(TEOSocket yKind, bool yValue);
    // Readies the validate (change) flag and runs the handlers up the graph.
    bool mCallValidate(TObject* ySender, TObject* yChildObject, int ySourcePosition,
                       int yDestinationPosition);
    void mCallChange(TObject* ySender, TObject* yChildObject, int ySourcePosition,
                     int yDestinationPosition);
    // Publication from the top-most ready publisher above this plug downwards.
    void mStartPublication(TObject* ySender);
    void mPublishDown(TObject* ySender, bool yForced);

    // Entries of plugs not made yet are marked: mMadeChild reads an entry.
    std::span<TEE_Plug* const> pChildList() const;
    // The plug of a child-list entry; nil for a plug not made yet.
    static TEE_Plug* mMadeChild(TEE_Plug* yEntry);
    std::span<TEE_Plug* const> pParentList() const { return FpParentList.mView(); }
    TEE_Plug* pPrimaryParentPlug() const { return FpPrimaryParentPlug; }
    void set_pPrimaryParentPlug(TEE_Plug* yPlug);
    TSetOfTEOSocket pSocket() const { return TSetOfTEOSocket::FromBits(FpSocket); }
    TPlugLocation pPlugLocation() const { return TPlugLocation(FpPlugLocation & kLocationBits); }
    void set_pPlugLocation(TPlugLocation y) {
        FpPlugLocation = std::uint8_t((FpPlugLocation & ~kLocationBits) | std::uint8_t(y));
    }
    // The owner's class gives this plug handlers of kind yKind, nmChanged or nmPublish
    // (framework/objects/class_handlers.h); yOfProperty: the plug is a property's, whose owner is
    // its generic parent.
    void mUseClassHandlers(TEOSocket yKind, bool yOfProperty);
    bool mHasClassHandlers(TEOSocket yKind) const {
        return FpPlugLocation & (yKind == nmChanged ? kClassChange : yKind == nmPublish ? kClassPublish : 0);
    }
    bool mIsClassHandledProperty() const { return FpPlugLocation & kClassProperty; }
    int pSequenceNumber() const { return FpSequenceNumber; }
    void set_pSequenceNumber(int y) { FpSequenceNumber = y; }

    void mConnectToParent(TEE_Plug* yParentPlug);
    void mDisconnectFromParent(TEE_Plug* yParentPlug);
    void mAddParentPlug(TEE_Plug* yPlug);
    void mAddChildPlug(TEE_Plug* yPlug);
    void mRemoveParentPlug(TEE_Plug* yPlug);
    void mRemoveChildPlug(TEE_Plug* yPlug);

    void mAddToValidate(const TEE_NotifyEventForValidate& yMethod);
    void mAddToChange(const TEE_NotifyEventForChange& yMethod);
    void mAddToPublish(const TEE_NotifyEvent& yMethod);
    void mRemoveFromValidate(const TEE_NotifyEventForValidate& yMethod);
    void mRemoveFromChange(const TEE_NotifyEventForChange& yMethod);
    void mRemoveFromPublish(const TEE_NotifyEvent& yMethod);

    void mResetPersistReady(bool yBooleanValue);
    bool mSavePrimary() const;
    bool mSaveSecondary() const;
    void mPublishAll();
    bool mHasAtLeastOneChild() const { return FpChildList && FpChildList->fSize > 0; }
    bool mIsContainedByXInPrimaryPath(const TEE_Plug* yPossiblePrimaryParent) const;
    TEE_Plug* mFindSequenceNumber(int) const { return nullptr; }

    // Serial numbers of the document files, in one walk: numbers the entities below this
    // plug depth-first from 1 (collection tops pass through, properties are never
    // numbered; a changed number readies the primary flag), then every pointer-data plug
    // below takes its target's serial number, 0 without target.
    void mInitializeSequenceNumbersAndPointerIndexes();
    // When the element has the attribute: its integer (0 when not one) becomes the serial
    // number, and the owner is registered under it when a sequence is given.
    void mLoadSequenceNumber(const xml::TXMLNode& yXMLNode, TLoadingSequence* yLoadingSequence,
                             const QString& yName);
    void mSnapShot(QString& ySB, int yIndent) const;

    // A plug not made yet, kept in vSlot: its entry leaves the child list of yOldParent
    // and joins that of yNewParent (nil: none), as mConnectToParent would.
    static void mLinkLate(TEE_PlugSlot& vSlot, TEE_Plug* yOldParent, TEE_Plug* yNewParent);
    // Makes the plug of vSlot for yOwner, with its flags, in its entry's place under
    // yParent (the plug its entry stands under, nil when unlinked).
    static TEE_Plug* mMakeLate(TObject* yOwner, TEE_PlugSlot& vSlot, TEE_Plug* yParent);
    // Validation and change started at a plug not made yet: what the plug's own call
    // would do (it has no handlers), then the call of the plug above it.
    static bool mCallValidateLate(TEE_PlugSlot& vSlot, TEE_Plug* yParent, TObject* ySender,
                                  TObject* yChildObject, int ySourcePosition, int yDestinationPosition);
    static void mCallChangeLate(TEE_PlugSlot& vSlot, TEE_Plug* yParent, TObject* ySender,
                                TObject* yChildObject, int ySourcePosition, int yDestinationPosition);
    // The publish handlers of the owner's class for a property whose plug is not made yet
    // (framework/objects/class_handlers.h): the plug made later keeps the mark.
    static void mUseClassHandlersLate(TEE_PlugSlot& vSlot);

private:
    friend class TReadyObjectBase;
    friend class TEE_Validate;
    friend class TEE_Change;
    friend class TEE_Custom_EE_NotifyEvent;
    friend class TEE_Publish;
    // The plugs below, and which of them became ready to publish since the last
    // publication through this plug: up to two noted, or, with fScanAll, possibly more
    // (a publication then walks every child). One block: the entries follow the header.
    struct TChildren {
        TEE_Plug* fReady[2] = {nullptr, nullptr};
        std::uint32_t fSize = 0;
        std::uint32_t fCapacity = 0;
        bool fScanAll = false;
        std::span<TEE_Plug*> mPlugs() { return {reinterpret_cast<TEE_Plug**>(this + 1), fSize}; }
        void mForgetReady(bool yScanAll) {
            fReady[0] = fReady[1] = nullptr;
            fScanAll = yScanAll;
        }
    };
    struct TChildrenFree {
        void operator()(TChildren* yChildren) const;
    };
    // Pushes the children a publication must visit, in reverse child-list order.
    struct TPublishStep {
        TEE_Plug* fEntry;
        TEE_Plug* fParent; // the plug whose child list holds the entry
    };
    void mPushChildrenToPublish(std::vector<TPublishStep>& vStack, bool yForced);
    // A publication meets a plug not made yet: its class's handlers run when it is ready.
    static void mRunLatePublishHandlers(TEE_PlugSlot& vSlot, TEE_Plug* yParent);
    void mNoteReadyChild(TEE_Plug* yChild);
    template <class E, TEOSocket K> E* mEvent() const {
        if (!mHasEvent(K)) return nullptr;
        if (TReadyObjectBase* made = mMadeEvent(K)) return static_cast<E*>(made);
        auto event = std::make_unique<E>(const_cast<TEE_Plug*>(this));
        E* made = event.get();
        event->fNext = std::move(FpEvents);
        FpEvents = std::move(event);
        return made;
    }
    // The event object of a kind when it was made, else nil.
    TReadyObjectBase* mMadeEvent(TEOSocket yKind) const {
        for (TReadyObjectBase* e = FpEvents.get(); e; e = e->fNext.get())
            if (e->mKind() == yKind) return e;
        return nullptr;
    }
    void mSetEvent(TEOSocket yKind, std::unique_ptr<TReadyObjectBase> yEvent);
    void mSetReadyLocal(TEOSocket yKind, bool yValue) {
        FpReady = std::uint8_t(yValue ? FpReady | (1u << yKind) : FpReady & ~(1u << yKind));
    }
    // Runs a ready publisher's handlers (when it has any) and clears its flag.
    void mRunPublishHandlers();

    // FpPlugLocation holds the location and the class handler marks.
    static constexpr std::uint8_t kLocationBits = 7, kClassChange = 8, kClassPublish = 16, kClassProperty = 32;

    TObject* fpParent;
    // The event objects made, one per kind, in a chain.
    mutable std::unique_ptr<TReadyObjectBase> FpEvents;
    std::unique_ptr<TChildren, TChildrenFree> FpChildList;
    TEE_PlugParents FpParentList;
    TEE_Plug* FpPrimaryParentPlug = nullptr;
    int FpSequenceNumber = 0;
    std::uint8_t FpSocket;
    std::uint8_t FpPresent;
    std::uint8_t FpReady;
    std::uint8_t FpPlugLocation;
};

// Holds the publications back while it lives: a publication a transaction starts waits,
// its plugs staying ready, and runs when the outermost hold ends. Each transaction still
// commits or rolls back on its own; a run of them on one branch marks each path once and
// runs each ready plug's handlers once, so n keys added one below the other cost O(n),
// not O(n * depth).
class TPublicationHold {
public:
    TPublicationHold();
    // Ends the hold when mEnd was not called (an exception passing): a publication that
    // fails then is dropped.
    ~TPublicationHold();
    TPublicationHold(const TPublicationHold&) = delete;
    TPublicationHold& operator=(const TPublicationHold&) = delete;
    // Ends the hold; the outermost runs the waiting publications in the order they began.
    void mEnd();

private:
    bool fEnded = false;
};

// Extra parent links (pointer properties hang their target under their data plug).
void mConnectPlugToParent(TEE_Plug* yChild, TEE_Plug* yParent);
void mDisconnectPlugFromParent(TEE_Plug* yChild, TEE_Plug* yParent);

// Two blanks per level.
QString mSnapShotIndent(int yIndent);

} // namespace quill
