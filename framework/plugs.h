/*
 * Ties plugs to their owner objects and to each other, so that a notice given at one object can
 * travel to those above or below it. A plug owns its event objects, and each of them finds its
 * relatives through the plug it points back to. The ready flag decides whether an event acts:
 * validate, change and publish use it up as they run, while the persist flags stand until they are
 * set otherwise. A flag therefore has to be raised before a notification can pass.
 */
#pragma once
// Event plugs: the graph of notification points that mirrors every model. A plug holds
// up to five event objects (validate, change, publish, primary and secondary persist),
// each with its handlers and a ready flag that climbs or descends the graph by kind.

#include "framework/handler_list.h"
#include "platform/core/delegate.h"
#include "platform/core/object.h"
#include "platform/core/set_of.h"

#include <QString>
#include <memory>
#include <vector>

namespace quill {

// Selects the event objects that the TEE_Plug constructor creates: nmPersistA gives the primary
// persist event and nmPersistB the secondary one. For a kind left out the getter returns null.
enum TEOSocket { nmValidate, nmChanged, nmPublish, nmPersistA, nmPersistB };
using TSetOfTEOSocket = TSetOf<TEOSocket>;

// The values index the name table in PlugLocationName, so a new one needs its name at the same
// position there.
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

// Objects that know where they stand in their model tree (for debug descriptions).
class IPositionInTree {
public:
    virtual ~IPositionInTree() = default;
    virtual int mAbsoluteLevel() const = 0;
    virtual int mOrderInCollection() const = 0;
};

class TEE_Plug;
using TEE_Plug_List = std::vector<TEE_Plug*>;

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
    // The base class depends on M, so its members are found only through this->.
    void mAdd(const M& yActionMethod) { this->mAddActionMethod(yActionMethod); }
    void mRemove(const M& yActionMethod) { this->mRemoveActionMethod(yActionMethod); }
};

// Plain notify handlers without a flag (after-create and before-destroy holders).
class TEE_EventHolder : public TEE_EventGroup<TEE_NotifyEvent> {
    QUILL_OBJECT(TEE_EventHolder, TObject)
public:
    // Passes the caller's ySender on, whereas the events of a plug send the plug's owner.
    void mCallAll(TObject* ySender) { FpEE_ActionMethodList.mCallAll(ySender); }
};

// An event object with a ready flag, owned by a plug.
class TReadyObjectBase : public TObject {
public:
    explicit TReadyObjectBase(TEE_Plug* yParent) : fpParent(yParent) {}
    TEE_Plug* pParent() const { return fpParent; }
    bool pReady() const { return FpReady; }
    // Stores the flag and propagates it by the kind's rule.
    virtual void set_pReady(bool yValue) = 0;
    void mSnapShot(QString& ySB, int yIndent) const;

protected:
    // The owning plug, not a parent in the graph; the model object is fpParent->pParent().
    TEE_Plug* fpParent;
    // Events are born ready, so a new plug with persist events counts as due for saving until its
    // flags are lowered.
    bool FpReady = true;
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

// Asks the handlers of this plug and then of its ancestors for consent. The first refusal makes
// mCallAll return false, and the remaining ancestors are not asked.
class TEE_Validate : public TReadyObject<TEE_NotifyEventForValidate> {
    QUILL_OBJECT(TEE_Validate, TObject)
public:
    using TReadyObject::TReadyObject;
    void set_pReady(bool yValue) override;
    bool mCallAll(TObject* ySender, TObject* yChildObject, int ySourcePosition,
                  int yDestinationPosition);
    bool mReceiveNotification(TObject* ySender, TObject* yChildObject, int ySourcePosition,
                              int yDestinationPosition) {
        return mCallAll(ySender, yChildObject, ySourcePosition, yDestinationPosition);
    }

private:
    bool mCallOwnHandlers(TObject* ySender, TObject* yChildObject, int ySourcePosition,
                          int yDestinationPosition);
};

// Reports a change to this plug and its ready ancestors, with no way for a handler to halt it.
// Each plug reached has its flag lowered, so set_pReady(true) has to come before the next report.
class TEE_Change : public TReadyObject<TEE_NotifyEventForChange> {
    QUILL_OBJECT(TEE_Change, TObject)
public:
    using TReadyObject::TReadyObject;
    void set_pReady(bool yValue) override;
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
    // Each kind decides what a notification does: for the persist kinds it raises the flag and
    // runs no handlers.
    virtual void mReceiveNotification(TObject* ySender) = 0;
};

// The primary-file flag: dirty climbs to the root, clean descends the subtree.
class TEE_Persist : public TEE_Custom_EE_NotifyEvent {
    QUILL_OBJECT(TEE_Persist, TObject)
public:
    using TEE_Custom_EE_NotifyEvent::TEE_Custom_EE_NotifyEvent;
    void set_pReady(bool yValue) override;
    // The call is virtual, so a secondary persist event or a publisher that inherits this raises
    // its own kind of flag.
    void mReceiveNotification(TObject*) override { set_pReady(true); }
};

// The secondary-file flag, with the same rule over the secondary objects.
class TEE_PersistSecondary : public TEE_Persist {
    QUILL_OBJECT(TEE_PersistSecondary, TEE_Persist)
public:
    using TEE_Persist::TEE_Persist;
    // The inherited setter walks the primary events, so without this override a secondary mark
    // would land on the primary flags. A plug that has no secondary event stops the walk.
    void set_pReady(bool yValue) override;
};

class TEE_Publish : public TEE_Persist {
    QUILL_OBJECT(TEE_Publish, TEE_Persist)
public:
    using TEE_Persist::TEE_Persist;
    // Replaces the persist rule: true climbs through all ancestors that have publishers, and false
    // lowers this flag alone without descending.
    void set_pReady(bool yValue) override;
    void mCallAll(TObject* ySender) override;
    // Publishes from the top-most ready publisher above this one downwards.
    void mStartPublication(TObject* ySender);
    // yForced holds for the whole subtree, not just for the start.
    void mPublishDown(TObject* ySender, bool yForced);
};

// A node of the graph. It owns its event objects but not its owner object or the plugs it is
// linked to, which it holds as bare pointers. Linking does not pass flags on: a dirty plug put
// under a clean parent leaves that parent clean.
class TEE_Plug {
public:
    TEE_Plug(TObject* yParent, TPlugLocation yPlugLocation, TSetOfTEOSocket ySocket);
    // Unlinks itself from every plug still linked to it.
    ~TEE_Plug();
    // Linked plugs and the event objects hold this plug's address, which a copy would not share.
    TEE_Plug(const TEE_Plug&) = delete;
    TEE_Plug& operator=(const TEE_Plug&) = delete;

    // The object this plug belongs to; parent plugs are in pParentList.
    TObject* pParent() const { return fpParent; }
    TEE_Publish* pEE_Publish() const { return FpEE_Publish.get(); }
    TEE_Persist* pEE_PersistPrimary() const { return FpEE_PersistPrimary.get(); }
    TEE_PersistSecondary* pEE_PersistSecondary() const { return FpEE_PersistSecondary.get(); }
    TEE_Change* pEE_Change() const { return FpEE_Change.get(); }
    TEE_Validate* pEE_Validate() const { return FpEE_Validate.get(); }
    // The old event goes with its handlers and flag. A new one must have been built with this plug
    // as its parent, since its walks start from there; null removes the kind. pSocket keeps its
    // value from the constructor. The same holds for the four setters below.
    void set_pEE_Publish(std::unique_ptr<TEE_Publish> y) { FpEE_Publish = std::move(y); }
    void set_pEE_PersistPrimary(std::unique_ptr<TEE_Persist> y) { FpEE_PersistPrimary = std::move(y); }
    void set_pEE_PersistSecondary(std::unique_ptr<TEE_PersistSecondary> y) {
        FpEE_PersistSecondary = std::move(y);
    }
    void set_pEE_Change(std::unique_ptr<TEE_Change> y) { FpEE_Change = std::move(y); }
    void set_pEE_Validate(std::unique_ptr<TEE_Validate> y) { FpEE_Validate = std::move(y); }

    // Refers to the live list, which is freed when its last link goes, so do not keep the
    // reference across link changes.
    const TEE_Plug_List& pChildList() const;
    const TEE_Plug_List& pParentList() const;
    TEE_Plug* pPrimaryParentPlug() const { return FpPrimaryParentPlug; }
    void set_pPrimaryParentPlug(TEE_Plug* yPlug);
    TSetOfTEOSocket pSocket() const { return FpSocket; }
    TPlugLocation pPlugLocation() const { return FpPlugLocation; }
    void set_pPlugLocation(TPlugLocation y) { FpPlugLocation = y; }
    // Stays 0 until set. TSingleFileLoadFamily takes 0 or less on the root as an unusable file.
    int pSequenceNumber() const { return FpSequenceNumber; }
    void set_pSequenceNumber(int y) { FpSequenceNumber = y; }

    void mConnectToParent(TEE_Plug* yParentPlug);
    void mDisconnectFromParent(TEE_Plug* yParentPlug);
    // These four change one side of a link only and must be used in pairs, as mConnectToParent
    // does. The destructor finds the other side through this plug's own lists.
    void mAddParentPlug(TEE_Plug* yPlug);
    void mAddChildPlug(TEE_Plug* yPlug);
    void mRemoveParentPlug(TEE_Plug* yPlug);
    void mRemoveChildPlug(TEE_Plug* yPlug);

    // A handler for an event this plug does not have is dropped without notice.
    void mAddToValidate(const TEE_NotifyEventForValidate& yMethod);
    void mAddToChange(const TEE_NotifyEventForChange& yMethod);
    void mAddToPublish(const TEE_NotifyEvent& yMethod);
    void mRemoveFromValidate(const TEE_NotifyEventForValidate& yMethod);
    void mRemoveFromChange(const TEE_NotifyEventForChange& yMethod);
    void mRemoveFromPublish(const TEE_NotifyEvent& yMethod);

    // Acts on both files and travels: true marks the ancestors as well, and false clears the
    // subtree.
    void mResetPersistReady(bool yBooleanValue);
    bool mSavePrimary() const;
    bool mSaveSecondary() const;
    void mPublishAll();
    bool mHasAtLeastOneChild() const { return FpChildList && !FpChildList->empty(); }
    bool mIsContainedByXInPrimaryPath(const TEE_Plug* yPossiblePrimaryParent) const;
    TEE_Plug* mFindSequenceNumber(int) const { return nullptr; }
    void mSnapShot(QString& ySB, int yIndent) const;

private:
    TObject* fpParent;
    std::unique_ptr<TEE_Publish> FpEE_Publish;
    std::unique_ptr<TEE_Persist> FpEE_PersistPrimary;
    std::unique_ptr<TEE_Change> FpEE_Change;
    std::unique_ptr<TEE_Validate> FpEE_Validate;
    // Null while there are no links; an empty list is not kept.
    std::unique_ptr<TEE_Plug_List> FpChildList;
    std::unique_ptr<TEE_Plug_List> FpParentList;
    std::unique_ptr<TEE_PersistSecondary> FpEE_PersistSecondary;
    // Also stands in FpParentList. Change it through set_pPrimaryParentPlug, because
    // mDisconnectFromParent removes the link but leaves this pointer as it was.
    TEE_Plug* FpPrimaryParentPlug = nullptr;
    TSetOfTEOSocket FpSocket;
    TPlugLocation FpPlugLocation;
    int FpSequenceNumber = 0;
};

// Extra parent links (pointer properties hang their target under their data plug).
void mConnectPlugToParent(TEE_Plug* yChild, TEE_Plug* yParent);
// Drops one such link. A null on either side does nothing, and the primary parent pointer is not
// touched.
void mDisconnectPlugFromParent(TEE_Plug* yChild, TEE_Plug* yParent);

// Two blanks per level.
QString mSnapShotIndent(int yIndent);

} // namespace quill
