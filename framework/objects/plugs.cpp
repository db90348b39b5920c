/*
 * Spreads readiness flags and event calls through a graph of plugs linked as parents and children,
 * five event kinds to a plug. Validation and change first ready the ancestors, then climb again,
 * clearing flags and running handlers; publication climbs to the topmost ready plugs and runs
 * handlers on the way down. A child list can hold, in place of a plug, the tagged address of a
 * slot whose plug is not made yet, so entries go through Resolve before use. Parents note which
 * children became ready, which spares publication a scan of long lists. Holds counted in gHeld
 * delay publications until the last hold ends.
 */
#include "framework/objects/plugs.h"

#include "framework/objects/class_handlers.h"
#include "framework/objects/foundation.h"

#include "platform/core/format.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <unordered_map>
#include <utility>

namespace quill {

namespace {


// A child-list entry of a plug not made yet: its slot's address with the lowest bit set.
bool IsSlotEntry(const TEE_Plug* yEntry) { return reinterpret_cast<std::uintptr_t>(yEntry) & 1u; }
// Relies on the alignment of slots, which leaves the lowest bit of their address free: a slot at
// 0x1000 gives the entry 0x1001. A slot must stay at its address while its entry stands in a child
// list.
TEE_Plug* EntryOf(TEE_PlugSlot* ySlot) {
    return reinterpret_cast<TEE_Plug*>(reinterpret_cast<std::uintptr_t>(ySlot) | 1u);
}
// The plug of an entry, or nil with the slot of a plug not made yet in vLate (an entry
// still met after its plug was made reads that plug).
TEE_Plug* Resolve(TEE_Plug* yEntry, TEE_PlugSlot*& vLate) {
    // Cleared first, so that for an entry that is not nil exactly one of the result and vLate is
    // set, and callers can test vLate alone.
    vLate = nullptr;
    if (!IsSlotEntry(yEntry)) return yEntry;
    auto* slot = reinterpret_cast<TEE_PlugSlot*>(reinterpret_cast<std::uintptr_t>(yEntry) &
                                                 ~std::uintptr_t(1));
    if (slot->fPlug) return slot->fPlug;
    vLate = slot;
    return nullptr;
}
bool LateHas(const TEE_PlugSlot& ySlot, TEOSocket yKind) { return (ySlot.fLateSocket >> yKind) & 1u; }
// A ready bit counts only together with the kind's own bit in fLateSocket.
bool LateReady(const TEE_PlugSlot& ySlot, TEOSocket yKind) {
    return LateHas(ySlot, yKind) && ((ySlot.fLateReady >> yKind) & 1u);
}
void SetLateLocal(TEE_PlugSlot& vSlot, TEOSocket yKind, bool yValue) {
    // Sets or clears one bit and keeps the others: with ready bits 00101, clearing kind 2 leaves
    // 00001.
    vSlot.fLateReady = std::uint8_t(yValue ? vSlot.fLateReady | (1u << yKind)
                                           : vSlot.fLateReady & ~(1u << yKind));
}
bool EntryHas(TEE_Plug* yEntry, TEOSocket yKind) {
    TEE_PlugSlot* late;
    TEE_Plug* plug = Resolve(yEntry, late);
    return plug ? plug->mHasEvent(yKind) : LateHas(*late, yKind);
}

// Searches from the back: the newest links go first (items leaving a long list from its
// end, owners freeing their newest parts first) at no cost per link.
void RemoveFrom(std::unique_ptr<TEE_Plug_List>& vList, TEE_Plug* yPlug) {
    if (!yPlug || !vList) return;
    // Only the last occurrence goes, so a plug linked twice needs two removals.
    auto it = std::find(vList->rbegin(), vList->rend(), yPlug);
    // base() of a reverse iterator points one past its element, hence the step: for b in {a, b,
    // c}, it.base() is at c and std::next(it).base() is at b.
    if (it != vList->rend()) vList->erase(std::next(it).base());
    // An emptied list is freed, so a nil pointer stands for no links.
    if (vList->empty()) vList.reset();
}

// Where a walk that sets a flag may stop: never, where the flag already holds the value,
// or (climbing) at a plug that is already ready below parents that are all ready, which
// the walk would only set again.
enum TStop { stNever, stWhenEqual, stWhenReadyBelowReady };

// Parents without the kind do not count, and a plug with no parents answers true, so a climb may
// end at a ready root.
bool ParentsReady(const TEE_Plug* yPlug, TEOSocket yKind) {
    for (const TEE_Plug* parent : yPlug->pParentList())
        if (parent->mHasEvent(yKind) && !parent->mIsReady(yKind)) return false;
    return true;
}

// Sets the flag of kind yKind on yStart and walks on: true climbs to the parents, false
// (for the persist kinds) descends to the children; yStop says where the walk may end; a
// plug without that kind stops it on its branch. Iterative, so deep trees cannot exhaust
// the stack, and a change deep in a tree costs no climb to the root once its path is set.
void Propagate(TEE_Plug* yStart, TEOSocket yKind, bool yValue, TStop yStop,
               bool yDescendOnFalse, void (*ySetLocal)(TEE_Plug*, TEOSocket, bool)) {
    std::vector<TEE_Plug*> stack{yStart};
    // The start plug is exempt from the stop test: its flag is set and its parents or children are
    // looked at even when the flag already holds the value.
    bool first = true;
    while (!stack.empty()) {
        TEE_PlugSlot* late;
        TEE_Plug* plug = Resolve(stack.back(), late);
        stack.pop_back();
        // A slot has no children of its own, so its branch ends with its flag.
        if (late) {
            if (LateHas(*late, yKind)) SetLateLocal(*late, yKind, yValue);
            continue;
        }
        if (!plug->mHasEvent(yKind)) continue;
        // With stWhenReadyBelowReady, take a ready plug Q below an unready R below a ready root T:
        // the climb passes Q because R is not ready, sets R, and stops at T, which has no parents
        // left to set.
        if (!first && yStop != stNever && plug->mIsReady(yKind) == yValue &&
            (yStop == stWhenEqual || ParentsReady(plug, yKind)))
            continue;
        first = false;
        ySetLocal(plug, yKind, yValue);
        if (yValue) {
            // Pushed in reverse, so the first parent is popped and walked first.
            const auto parents = plug->pParentList();
            for (auto it = parents.rbegin(); it != parents.rend(); ++it) stack.push_back(*it);
        } else if (yDescendOnFalse) {
            const auto& children = plug->pChildList();
            for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
        }
    }
}

// The publications a hold keeps waiting, in the order they began; a plug freed meanwhile
// leaves a gap.
struct THeldPublications {
    // Holds can nest; publications wait while this is above zero.
    int fHolds = 0;
    // Set while mRun works, so that a hold ending inside a handler leaves its publications to that
    // run instead of starting a second one.
    bool fRunning = false;
    std::vector<TEE_Plug*> fStarts;
    // The position in fStarts of each waiting plug, which lets mForget find it without a search.
    std::unordered_map<const TEE_Plug*, std::size_t> fIndex;

    // A plug held again while it waits keeps its first place and publishes once.
    void mHold(TEE_Plug* yPlug) {
        if (fIndex.emplace(yPlug, fStarts.size()).second) fStarts.push_back(yPlug);
    }
    void mForget(const TEE_Plug* yPlug) {
        const auto it = fIndex.find(yPlug);
        if (it == fIndex.end()) return;
        // The entry is emptied, not erased, because erasing would shift the positions fIndex keeps
        // for the plugs behind it.
        fStarts[it->second] = nullptr;
        fIndex.erase(it);
    }
    // Publications held by handlers meanwhile join the end of the run.
    void mRun() {
        fRunning = true;
        // Resets the state even when a handler throws; the publications still waiting are then
        // dropped.
        struct TDone {
            THeldPublications& fHeld;
            ~TDone() {
                fHeld.fStarts.clear();
                fHeld.fIndex.clear();
                fHeld.fRunning = false;
            }
        } done{*this};
        // The size is read anew in each round because handlers can append.
        for (std::size_t i = 0; i < fStarts.size(); ++i)
            if (TEE_Plug* plug = std::exchange(fStarts[i], nullptr)) {
                // Taken out before it starts, so its own handlers can hold it again: {A, B}
                // becomes {nil, B, A} when A is held anew during its run.
                fIndex.erase(plug);
                plug->mStartPublication(nullptr);
            }
    }
};
// Shared by all plugs: TPublicationHold counts in it, mStartPublication adds to it and the plug
// destructor removes from it.
THeldPublications gHeld;

// Indexed by event kind, so the order must follow TEOSocket; mSnapShot uses these names for events
// whose object is not made.
const char* const kEventClassNames[] = {"TEE_Validate", "TEE_Change", "TEE_Publish", "TEE_Persist",
                                        "TEE_PersistSecondary"};

} // namespace

// The location's number is the index, so the names must keep the order of TPlugLocation.
QString PlugLocationName(TPlugLocation yLocation) {
    static const char* const kNames[] = {"plMainObject",       "plCollectionTop",
                                         "plCollectionStructure", "plPropertyValue",
                                         "plPropertyPointer",  "plPointerStructure",
                                         "plPointerData"};
    return QString::fromLatin1(kNames[int(yLocation)]);
}

// Two spaces for each level: 3 gives six spaces, and a negative indent gives none.
QString mSnapShotIndent(int yIndent) { return QString(2 * std::max(0, yIndent), QLatin1Char(' ')); }

// ---- event objects ---------------------------------------------------------------

bool TReadyObjectBase::pReady() const { return fpParent->mIsReady(mKind()); }

// Goes through the plug's mSetReady, so a true value also readies parents and a false persist
// value reaches children.
void TReadyObjectBase::set_pReady(bool yValue) { fpParent->mSetReady(mKind(), yValue); }

void TReadyObjectBase::mSnapShot(QString& ySB, int yIndent) const {
    ySB += QLatin1Char('\n') + Format("%s%s  pReady = %s", {mSnapShotIndent(yIndent), ClassName(),
                                                          pReady() ? "True" : "False"});
}

namespace {

// Depth-first over the parents, as a recursion through mReceiveNotification would go: each
// ready plug of the kind is cleared and handed to yRun, until yRun answers false.
template <class F> bool WalkUpReady(TEE_Plug* yStart, TEOSocket yKind, F&& yRun) {
    // Readiness is tested when a plug is popped. Where C has parents A and B, both below R, the
    // order is C, A, R, B; the second visit to R finds its flag cleared and skips it.
    std::vector<TEE_Plug*> stack{yStart};
    while (!stack.empty()) {
        TEE_Plug* plug = stack.back();
        stack.pop_back();
        if (!plug->mIsReady(yKind)) continue;
        // Ends the whole walk, not just this branch: ancestors not reached yet stay ready.
        if (!yRun(plug)) return false;
        // Read after yRun, so the climb follows the parents as the handlers left them.
        const auto parents = plug->pParentList();
        for (auto it = parents.rbegin(); it != parents.rend(); ++it)
            if ((*it)->mHasEvent(yKind)) stack.push_back(*it);
    }
    return true;
}

} // namespace

// Answers false as soon as one plug on the way up refuses; a plug without a made event object
// agrees.
bool TEE_Validate::mCallAll(TObject* ySender, TObject* yChildObject, int ySourcePosition,
                            int yDestinationPosition) {
    return WalkUpReady(fpParent, nmValidate, [&](TEE_Plug* yPlug) {
        // Cleared before the handlers run, so a flag they raise again survives this step.
        yPlug->mSetReadyLocal(nmValidate, false);
        bool result = true;
        if (auto* v = static_cast<TEE_Validate*>(yPlug->mMadeEvent(nmValidate)))
            v->FpEE_ActionMethodList.mCallWhile([&] { return result; }, yPlug->pParent(), ySender,
                                                yChildObject, ySourcePosition, yDestinationPosition,
                                                result);
        return result;
    });
}

void TEE_Change::mCallAll(TObject* ySender, TObject* yChildObject, int ySourcePosition,
                          int yDestinationPosition) {
    WalkUpReady(fpParent, nmChanged, [&](TEE_Plug* yPlug) {
        yPlug->mSetReadyLocal(nmChanged, false);
        auto* c = static_cast<TEE_Change*>(yPlug->mMadeEvent(nmChanged));
        // With nobody to call here the climb still goes on to the parents.
        if (!c && !yPlug->mHasClassHandlers(nmChanged)) return true;
        // Room for the handlers that the owner's class supplies, which are passed ahead of the
        // methods registered on the event object.
        TEE_NotifyEventForChange first[kMaxClassHandlers];
        const int count = yPlug->mHasClassHandlers(nmChanged) ? mClassChangeHandlers(yPlug, first) : 0;
        CallFirstThenAll(std::span<const TEE_NotifyEventForChange>(first, std::size_t(count)),
                         c ? &c->FpEE_ActionMethodList : nullptr, yPlug->pParent(), ySender,
                         yChildObject, ySourcePosition, yDestinationPosition);
        return true;
    });
}

// Reads the ready flag but leaves it as it is.
void TEE_Custom_EE_NotifyEvent::mCallAll(TObject*) {
    if (pReady() && FpEE_ActionMethodList.mHasMethods())
        FpEE_ActionMethodList.mCallAll(fpParent->pParent());
}

// The work lies in the plug, because a plug can publish through class handlers without having a
// TEE_Publish object.
void TEE_Publish::mCallAll(TObject*) { fpParent->mRunPublishHandlers(); }

void TEE_Publish::mStartPublication(TObject* ySender) { fpParent->mStartPublication(ySender); }

void TEE_Publish::mPublishDown(TObject* ySender, bool yForced) { fpParent->mPublishDown(ySender, yForced); }

// ---- links ---------------------------------------------------------------------------

void TEE_PlugParents::mAdd(TEE_Plug* yPlug) {
    // A single parent is kept in FOne without a list; FMore takes over from the second parent on,
    // and the two are not in use together. Nothing checks for duplicates.
    if (!yPlug) return;
    if (FMore) {
        FMore->push_back(yPlug);
    } else if (FOne) {
        FMore = std::make_unique<TEE_Plug_List>(TEE_Plug_List{FOne, yPlug});
        FOne = nullptr;
    } else {
        FOne = yPlug;
    }
}

void TEE_PlugParents::mRemove(TEE_Plug* yPlug) {
    if (!yPlug) return;
    if (!FMore) {
        if (FOne == yPlug) FOne = nullptr;
        return;
    }
    RemoveFrom(FMore, yPlug);
    // Back to the single form: removing A from {A, B} leaves B in FOne and no list. RemoveFrom can
    // free an emptied list, hence the test of FMore.
    if (FMore && FMore->size() == 1) {
        FOne = FMore->front();
        FMore.reset();
    }
}

// ---- the plug ----------------------------------------------------------------------

TEE_Plug::TEE_Plug(TObject* yParent, TPlugLocation yPlugLocation, TSetOfTEOSocket ySocket)
    : fpParent(yParent), FpSocket(std::uint8_t(ySocket.Bits() & 31u)), FpPresent(FpSocket),
      FpReady(FpSocket), FpPlugLocation(std::uint8_t(yPlugLocation)) {}

// Unlinks the plug on both sides and from the waiting publications, so none of them keeps a
// pointer to it. Children are unlinked, not freed.
TEE_Plug::~TEE_Plug() {
    if (!gHeld.fIndex.empty()) gHeld.mForget(this);
    while (!pParentList().empty()) mDisconnectFromParent(pParentList().back());
    // Ends because mRemoveChildPlug frees the child list with its last entry.
    while (FpChildList) {
        TEE_Plug* entry = FpChildList->mPlugs().back();
        mRemoveChildPlug(entry);
        TEE_PlugSlot* late;
        TEE_Plug* child = Resolve(entry, late);
        if (late) {
            // The slot outlives this parent, and mMakeLate must not take it for linked.
            late->fLateLinked = false;
            continue;
        }
        // This plug's side is already undone, so only the child's side is left to remove.
        child->FpParentList.mRemove(this);
        if (child->FpPrimaryParentPlug == this) child->FpPrimaryParentPlug = nullptr;
    }
}

// Replaces the event of yKind, or removes that kind when yEvent is nil. The event's own mKind must
// be yKind, since the search goes by mKind and the flags by yKind.
void TEE_Plug::mSetEvent(TEOSocket yKind, std::unique_ptr<TReadyObjectBase> yEvent) {
    const bool present = yEvent != nullptr;
    for (std::unique_ptr<TReadyObjectBase>* link = &FpEvents; *link; link = &(*link)->fNext)
        if ((*link)->mKind() == yKind) {
            // The old event is held here while its successor takes its place in the chain, and is
            // freed at the end of this block.
            std::unique_ptr<TReadyObjectBase> replaced = std::move(*link);
            *link = std::move(replaced->fNext);
            break;
        }
    if (yEvent) {
        yEvent->fNext = std::move(FpEvents);
        FpEvents = std::move(yEvent);
    }
    FpPresent = std::uint8_t(present ? FpPresent | (1u << yKind) : FpPresent & ~(1u << yKind));
    // A new event starts out ready.
    mSetReadyLocal(yKind, present);
    // Parents visit only noted children when they publish, so a plug that has just become ready
    // must be reported to them.
    if (present && yKind == nmPublish)
        for (TEE_Plug* parent : pParentList()) parent->mNoteReadyChild(this);
}

// Validate, change and publish clear only their own flag but climb when set. The persist kinds
// work both ways: true marks the ancestors, false clears the descendants. A kind the plug lacks is
// ignored.
void TEE_Plug::mSetReady(TEOSocket yKind, bool yValue) {
    if (!mHasEvent(yKind)) return;
    auto local = [](TEE_Plug* p, TEOSocket k, bool v) { p->mSetReadyLocal(k, v); };
    switch (yKind) {
    case nmValidate:
    case nmChanged:
        if (!yValue) mSetReadyLocal(yKind, false);
        else Propagate(this, yKind, true, stNever, false, local);
        break;
    case nmPublish:
        if (!yValue) mSetReadyLocal(yKind, false);
        else Propagate(this, yKind, true, stWhenReadyBelowReady, false, [](TEE_Plug* p, TEOSocket k, bool v) {
            // Each plug set on the climb is noted by its parents, or their next mPublishDown would
            // pass it by.
            p->mSetReadyLocal(k, v);
            for (TEE_Plug* parent : p->pParentList()) parent->mNoteReadyChild(p);
        });
        break;
    case nmPersistA:
    case nmPersistB:
        // A start plug that already holds the value ends the call, unlike the kinds above.
        if (mIsReady(yKind) != yValue) Propagate(this, yKind, yValue, stWhenEqual, true, local);
        break;
    }
}

bool TEE_Plug::mCallValidate(TObject* ySender, TObject* yChildObject, int ySourcePosition,
                             int yDestinationPosition) {
    if (!mHasEvent(nmValidate)) return true;
    // Readies this plug and its ancestors that have the kind, because the walk that follows stops
    // at plugs that are not ready.
    mSetReady(nmValidate, true);
    // The temporary only starts the walk at this plug; the methods called are those of the event
    // objects each plug has made.
    return TEE_Validate(this).mCallAll(ySender, yChildObject, ySourcePosition, yDestinationPosition);
}

void TEE_Plug::mCallChange(TObject* ySender, TObject* yChildObject, int ySourcePosition,
                           int yDestinationPosition) {
    if (!mHasEvent(nmChanged)) return;
    mSetReady(nmChanged, true);
    TEE_Change(this).mCallAll(ySender, yChildObject, ySourcePosition, yDestinationPosition);
}

// The flag stays up while the handlers run and is cleared after them, so a ready flag they set on
// this same plug does not last. A plug that is not ready runs nothing.
void TEE_Plug::mRunPublishHandlers() {
    if (mIsReady(nmPublish)) {
        auto* p = static_cast<TEE_Publish*>(mMadeEvent(nmPublish));
        TEE_NotifyEvent first[kMaxClassHandlers];
        const int count = mHasClassHandlers(nmPublish) ? mClassNotifyHandlers(this, nmPublish, first) : 0;
        if (count > 0 || (p && p->pActionMethodList().mHasMethods()))
            CallFirstThenAll(std::span<const TEE_NotifyEvent>(first, std::size_t(count)),
                             p ? &p->pActionMethodList() : nullptr, fpParent);
    }
    mSetReadyLocal(nmPublish, false);
}

// The bits share a byte with the plug's location and are only added here. For the other kinds only
// the property bit can be set.
void TEE_Plug::mUseClassHandlers(TEOSocket yKind, bool yOfProperty) {
    if (yKind == nmChanged) FpPlugLocation |= kClassChange;
    if (yKind == nmPublish) FpPlugLocation |= kClassPublish;
    if (yOfProperty) FpPlugLocation |= kClassProperty;
}

void TEE_Plug::mStartPublication(TObject* ySender) {
    if (!mHasEvent(nmPublish)) return;
    // Only the plug is remembered, not ySender: the held publication later starts with a nil
    // sender.
    if (gHeld.fHolds > 0) return gHeld.mHold(this);
    // Emulates the recursion over ready parents; each parent's readiness is read only
    // after the publications started by the parents before it have run.
    // Each frame keeps a copy of its plug's parents (handlers may relink plugs). A plug
    // whose only parent is ready has nothing left to do once that parent's frame ends, so
    // a chain of them is climbed without frames: a deep outline takes a frame per plug of
    // several parents, not per level.
    struct TFrame {
        // With an item below a list below a main object, each upper one ready and the sole parent,
        // one frame results, with the main object in fPlug.
        explicit TFrame(TEE_Plug* yPlug) {
            while (yPlug->pParentList().size() == 1 && yPlug->pParentList()[0]->mIsReady(nmPublish))
                yPlug = yPlug->pParentList()[0];
            fPlug = yPlug;
            const auto parents = yPlug->pParentList();
            // A sole parent needs no vector; here it was not ready yet, and the loop below asks it
            // again.
            if (parents.size() == 1) fOne = parents[0];
            else fMany.assign(parents.begin(), parents.end());
        }
        std::size_t mCount() const { return fOne ? 1 : fMany.size(); }
        TEE_Plug* mAt(std::size_t i) const { return fOne ? fOne : fMany[i]; }
        TEE_Plug* fPlug; // the top of the climbed chain
        TEE_Plug* fOne = nullptr;
        TEE_Plug_List fMany;
        std::size_t fNext = 0;
        // Whether a parent was ready; this plug is then left to that parent's descent.
        bool fFound = false;
    };
    std::vector<TFrame> stack;
    stack.emplace_back(this);
    while (!stack.empty()) {
        TFrame& f = stack.back();
        if (f.fNext < f.mCount()) {
            TEE_Plug* p = f.mAt(f.fNext++);
            if (p->mIsReady(nmPublish)) {
                // Must come before emplace_back, which can move the frames and leave f dangling.
                f.fFound = true;
                stack.emplace_back(p);
            }
            continue;
        }
        TEE_Plug* done = f.fPlug;
        const bool found = f.fFound;
        stack.pop_back();
        // Only a plug that found no ready parent publishes, so each descent begins at the top of a
        // ready path and reaches the starting plug from there.
        if (!found) done->mPublishDown(ySender, false);
    }
}

TPublicationHold::TPublicationHold() { ++gHeld.fHolds; }

TPublicationHold::~TPublicationHold() {
    // An exception leaving a destructor would end the program, so errors of handlers are dropped
    // here; a caller who wants to see them calls mEnd itself.
    try {
        mEnd();
    } catch (...) {
    }
}

void TPublicationHold::mEnd() {
    // An explicit mEnd followed by the destructor must lower the count only once.
    if (fEnded) return;
    fEnded = true;
    // Of two nested holds the inner takes the count from 2 to 1 and runs nothing; the outer
    // reaches 0 and starts the run.
    if (--gHeld.fHolds == 0 && !gHeld.fRunning) gHeld.mRun();
}

// Goes depth-first from this plug, each parent before its children. Every step carries the parent
// it was met under, which a slot without a plug needs to find its class handlers.
void TEE_Plug::mPublishDown(TObject* ySender, bool yForced) {
    if (!mHasEvent(nmPublish)) return;
    std::vector<TPublishStep> stack{{this, nullptr}};
    while (!stack.empty()) {
        const TPublishStep step = stack.back();
        stack.pop_back();
        TEE_PlugSlot* late;
        TEE_Plug* p = Resolve(step.fEntry, late);
        if (late) {
            mRunLatePublishHandlers(*late, step.fParent);
            continue;
        }
        // Tested when popped, so a plug below two parents is not run again after its first visit
        // cleared it. Force carries the walk through plugs that are not ready, though
        // mRunPublishHandlers still calls no handlers for them.
        if (!yForced && !p->mIsReady(nmPublish)) continue;
        p->mRunPublishHandlers();
        // Children are gathered after the handlers, so those added or readied by them take part.
        p->mPushChildrenToPublish(stack, yForced);
    }
}

void TEE_Plug::mRunLatePublishHandlers(TEE_PlugSlot& vSlot, TEE_Plug* yParent) {
    // Only the owner's class can have handlers for a plug not made yet.
    if (LateReady(vSlot, nmPublish) && (vSlot.fLateLocation & kClassPublish) && yParent) {
        TEE_NotifyEvent first[kMaxClassHandlers];
        TObject* sender = nullptr;
        const int count = mClassNotifyHandlersOfLate(&vSlot, yParent, first, sender);
        CallFirstThenAll<TEE_NotifyEvent>({first, std::size_t(count)}, nullptr, sender);
    }
    // A handler may have made the plug meanwhile: its flag is cleared after them.
    if (vSlot.mIsLate()) SetLateLocal(vSlot, nmPublish, false);
    else vSlot.fPlug->mSetReadyLocal(nmPublish, false);
}

void TEE_Plug::mUseClassHandlersLate(TEE_PlugSlot& vSlot) {
    // mMakeLate copies this byte to the plug, so the marks survive its making.
    vSlot.fLateLocation |= kClassPublish | kClassProperty;
}

// Entries can be tagged slot addresses: pass them through mMadeChild before using them as plugs.
std::span<TEE_Plug* const> TEE_Plug::pChildList() const {
    return FpChildList ? FpChildList->mPlugs() : std::span<TEE_Plug* const>();
}

void TEE_Plug::TChildrenFree::operator()(TChildren* yChildren) const {
    // Header and entries share one raw block from mAddChildPlug, so the destructor is called by
    // hand and the block returned to operator delete.
    yChildren->~TChildren();
    ::operator delete(yChildren);
}

// The primary parent is also an ordinary entry of the parent list, so changing it unlinks the old
// one on both sides before linking the new one.
void TEE_Plug::set_pPrimaryParentPlug(TEE_Plug* yPlug) {
    if (yPlug == FpPrimaryParentPlug) return;
    if (FpPrimaryParentPlug) mDisconnectFromParent(FpPrimaryParentPlug);
    FpPrimaryParentPlug = yPlug;
    if (yPlug) mConnectToParent(yPlug);
}

void TEE_Plug::mConnectToParent(TEE_Plug* yParentPlug) {
    if (!yParentPlug) return;
    mAddParentPlug(yParentPlug);
    yParentPlug->mAddChildPlug(this);
    // Comes after the linking, since mNoteReadyChild does nothing while the parent has no child
    // list.
    if (mIsReady(nmPublish)) yParentPlug->mNoteReadyChild(this);
}

void TEE_Plug::mDisconnectFromParent(TEE_Plug* yParentPlug) {
    if (!yParentPlug) return;
    mRemoveParentPlug(yParentPlug);
    yParentPlug->mRemoveChildPlug(this);
}

void TEE_Plug::mAddParentPlug(TEE_Plug* yPlug) { FpParentList.mAdd(yPlug); }
void TEE_Plug::mAddChildPlug(TEE_Plug* yPlug) {
    if (!yPlug) return;
    TChildren* below = FpChildList.get();
    if (!below || below->fSize == below->fCapacity) {
        const auto grown = std::uint32_t(GentleGrowth(below ? below->fCapacity : 0));
        // One allocation holds the header and, behind it, room for the grown number of entries.
        auto* block = new (::operator new(sizeof(TChildren) + grown * sizeof(TEE_Plug*))) TChildren;
        if (below) {
            *block = *below;
            // The copied header already gives the new block the old size, so both spans have the
            // same length.
            std::copy(below->mPlugs().begin(), below->mPlugs().end(), block->mPlugs().begin());
        }
        // Set after the header copy, which brought the old capacity along.
        block->fCapacity = grown;
        FpChildList.reset(block);
        below = block;
    }
    // Raised first, so that back() is the new place.
    ++below->fSize;
    below->mPlugs().back() = yPlug;
}
void TEE_Plug::mRemoveParentPlug(TEE_Plug* yPlug) { FpParentList.mRemove(yPlug); }
void TEE_Plug::mRemoveChildPlug(TEE_Plug* yPlug) {
    if (!yPlug || !FpChildList) return;
    const std::span<TEE_Plug*> plugs = FpChildList->mPlugs();
    auto it = std::find(plugs.rbegin(), plugs.rend(), yPlug);
    if (it != plugs.rend()) {
        // Closes the gap by moving later entries down: removing B from {A, B, C, D} copies C and D
        // one place forward, and the size drops to 3.
        std::copy(it.base(), plugs.end(), std::next(it).base());
        --FpChildList->fSize;
    }
    // An emptied list is freed. Otherwise existing notes, which may name the removed child, are
    // dropped in favour of a full scan at the next publication.
    if (FpChildList->fSize == 0) FpChildList.reset();
    else if (FpChildList->fReady[0] || FpChildList->fReady[1]) FpChildList->mForgetReady(true);
}

// Keeps up to two ready children and ignores one already noted. With A and B noted, a third child
// C gives up the notes for a full scan.
void TEE_Plug::mNoteReadyChild(TEE_Plug* yChild) {
    if (!FpChildList || !mHasEvent(nmPublish) || FpChildList->fScanAll) return;
    TEE_Plug** ready = FpChildList->fReady;
    if (ready[0] == yChild || ready[1] == yChild) return;
    if (!ready[0]) ready[0] = yChild;
    else if (!ready[1]) ready[1] = yChild;
    else FpChildList->mForgetReady(true);
}

namespace {
// The position of a child, searched from both ends at once: new items stand at the end,
// the structure plug of a collection at the front.
std::size_t PositionOf(std::span<TEE_Plug* const> yPlugs, const TEE_Plug* yPlug) {
    // In a list of 1000 the last entry is found in the first round. The size itself as the result
    // means the plug is not there.
    const std::size_t n = yPlugs.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (yPlugs[i] == yPlug) return i;
        if (yPlugs[n - 1 - i] == yPlug) return n - 1 - i;
    }
    return n;
}
} // namespace

void TEE_Plug::mPushChildrenToPublish(std::vector<TPublishStep>& vStack, bool yForced) {
    TChildren* below = FpChildList.get();
    if (!below) return;
    // The notes are taken and reset before any child runs, so what the children's handlers note
    // counts for the next publication.
    TEE_Plug* first = below->fReady[0];
    TEE_Plug* second = below->fReady[1];
    const bool scanAll = yForced || below->fScanAll;
    below->mForgetReady(false);
    if (scanAll) {
        const TEE_Plug_List children(below->mPlugs().begin(), below->mPlugs().end());
        // Pushed in reverse to be popped in list order. Readiness is not tested here; mPublishDown
        // does that for each entry.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (EntryHas(*it, nmPublish)) vStack.push_back({*it, this});
        return;
    }
    // Only the noted children can be ready; they are visited in child-list order.
    if (first && second && PositionOf(below->mPlugs(), second) < PositionOf(below->mPlugs(), first))
        std::swap(first, second);
    // The later child goes in first, so the earlier one is popped before it.
    if (second) vStack.push_back({second, this});
    if (first) vStack.push_back({first, this});
}

// Answers nil for a child whose plug is not made yet.
TEE_Plug* TEE_Plug::mMadeChild(TEE_Plug* yEntry) {
    TEE_PlugSlot* late;
    return Resolve(yEntry, late);
}

// Moves the slot's entry from one child list to another; with a nil new parent the slot ends up
// unlinked.
void TEE_Plug::mLinkLate(TEE_PlugSlot& vSlot, TEE_Plug* yOldParent, TEE_Plug* yNewParent) {
    if (vSlot.fLateLinked && yOldParent == yNewParent) return;
    TEE_Plug* entry = EntryOf(&vSlot);
    if (vSlot.fLateLinked && yOldParent) yOldParent->mRemoveChildPlug(entry);
    vSlot.fLateLinked = false;
    if (!yNewParent) return;
    yNewParent->mAddChildPlug(entry);
    vSlot.fLateLinked = true;
    // Noted under its entry, which mMakeLate later swaps for the plug.
    if (LateReady(vSlot, nmPublish)) yNewParent->mNoteReadyChild(entry);
}

// Makes the slot's plug, which takes over the slot's kinds, flags and place among the parent's
// children. The caller receives a plug that the slot already points to.
TEE_Plug* TEE_Plug::mMakeLate(TObject* yOwner, TEE_PlugSlot& vSlot, TEE_Plug* yParent) {
    auto* plug = new TEE_Plug(yOwner, TPlugLocation(vSlot.fLateLocation & kLocationBits),
                              TSetOfTEOSocket::FromBits(vSlot.fLateSocket));
    // The constructor made all its kinds ready; the slot's own flags replace that.
    plug->FpReady = vSlot.fLateReady;
    // The whole byte, with the class handler bits that the constructor call masked out.
    plug->FpPlugLocation = vSlot.fLateLocation;
    TEE_Plug* const entry = EntryOf(&vSlot);
    // Read before the next line overwrites the slot.
    const bool linked = vSlot.fLateLinked;
    vSlot = TEE_PlugSlot{plug, true};
    if (!linked || !yParent) return plug;
    TChildren* below = yParent->FpChildList.get();
    const std::size_t at = below ? PositionOf(below->mPlugs(), entry) : 0;
    // The entry is not in this parent's list, so the plug is linked the ordinary way, at the end.
    if (!below || at == below->fSize) {
        plug->set_pPrimaryParentPlug(yParent);
        return plug;
    }
    // Written over the entry, so the child keeps its position and with it its turn in publication.
    below->mPlugs()[at] = plug;
    for (TEE_Plug*& noted : below->fReady)
        if (noted == entry) noted = plug;
    // The parent's side is done by the replacement above; connecting in the usual way would list
    // the child twice.
    plug->FpParentList.mAdd(yParent);
    plug->FpPrimaryParentPlug = yParent;
    return plug;
}

bool TEE_Plug::mCallValidateLate(TEE_PlugSlot& vSlot, TEE_Plug* yParent, TObject* ySender,
                                 TObject* yChildObject, int ySourcePosition, int yDestinationPosition) {
    if (!LateHas(vSlot, nmValidate)) return true;
    SetLateLocal(vSlot, nmValidate, false); // readied, then cleared by its own step
    // The slot has no registered methods to ask, so the question passes to the parent; without one
    // the answer is true.
    return !yParent || yParent->mCallValidate(ySender, yChildObject, ySourcePosition, yDestinationPosition);
}

void TEE_Plug::mCallChangeLate(TEE_PlugSlot& vSlot, TEE_Plug* yParent, TObject* ySender,
                               TObject* yChildObject, int ySourcePosition, int yDestinationPosition) {
    if (!LateHas(vSlot, nmChanged)) return;
    SetLateLocal(vSlot, nmChanged, false);
    if (yParent) yParent->mCallChange(ySender, yChildObject, ySourcePosition, yDestinationPosition);
}

void TEE_Plug::mAddToValidate(const TEE_NotifyEventForValidate& yMethod) {
    if (auto* e = pEE_Validate()) e->mAddMethod(yMethod);
}
void TEE_Plug::mAddToChange(const TEE_NotifyEventForChange& yMethod) {
    if (auto* e = pEE_Change()) e->mAddMethod(yMethod);
}
void TEE_Plug::mAddToPublish(const TEE_NotifyEvent& yMethod) {
    if (auto* e = pEE_Publish()) e->mAddMethod(yMethod);
}
// Looks only at an event object already made: without one no method is registered, and nothing
// needs removing.
void TEE_Plug::mRemoveFromValidate(const TEE_NotifyEventForValidate& yMethod) {
    if (auto* e = static_cast<TEE_Validate*>(mMadeEvent(nmValidate))) e->mRemoveMethod(yMethod);
}
void TEE_Plug::mRemoveFromChange(const TEE_NotifyEventForChange& yMethod) {
    if (auto* e = static_cast<TEE_Change*>(mMadeEvent(nmChanged))) e->mRemoveMethod(yMethod);
}
void TEE_Plug::mRemoveFromPublish(const TEE_NotifyEvent& yMethod) {
    if (auto* e = static_cast<TEE_Publish*>(mMadeEvent(nmPublish))) e->mRemoveMethod(yMethod);
}

// True marks both persist kinds up to the ancestors; false clears them down through the children.
void TEE_Plug::mResetPersistReady(bool yBooleanValue) {
    mSetReady(nmPersistA, yBooleanValue);
    mSetReady(nmPersistB, yBooleanValue);
}

bool TEE_Plug::mSavePrimary() const { return mIsReady(nmPersistA); }

// The first persist kind must be present but need not be ready.
bool TEE_Plug::mSaveSecondary() const { return mHasEvent(nmPersistA) && mIsReady(nmPersistB); }

void TEE_Plug::mPublishAll() { mPublishDown(fpParent, true); }

// Follows primary parents only, and a plug counts as contained by itself.
bool TEE_Plug::mIsContainedByXInPrimaryPath(const TEE_Plug* yPossiblePrimaryParent) const {
    for (const TEE_Plug* p = this; p; p = p->FpPrimaryParentPlug)
        if (p == yPossiblePrimaryParent) return true;
    return false;
}

void TEE_Plug::mSnapShot(QString& ySB, int yIndent) const {
    auto line = [&](int yLevel, const QString& yText) {
        ySB += QLatin1Char('\n') + mSnapShotIndent(yLevel) + yText;
    };
    // Only objects of the foundation class have a level and an order; others add no text.
    auto position = [](const TObject* yObject) -> QString {
        auto* pos = dynamic_cast<const TEX_Foundation*>(yObject);
        return pos ? Format(" %d:%d", {pos->mAbsoluteLevel(), pos->mOrderInCollection()})
                   : QString();
    };
    line(yIndent, Format("Plug = %s", {PlugLocationName(pPlugLocation())}) +
                      Format("  %d", {int(pChildList().size())}));
    if (FpPrimaryParentPlug) {
        TObject* owner = FpPrimaryParentPlug->pParent();
        QString text = Format("PrimaryParent = %s", {owner ? owner->ClassName() : QString()});
        if (dynamic_cast<const TEX_Foundation*>(fpParent)) text += position(owner);
        line(yIndent + 1, text);
        line(yIndent + 1, Format("PrimaryParentPlug = %s",
                                 {PlugLocationName(FpPrimaryParentPlug->pPlugLocation())}));
    }
    if (fpParent)
        line(yIndent + 1, Format("Parent = %s", {fpParent->ClassName()}) + position(fpParent));
    // Counts through the kinds, so their numbers must be consecutive from nmValidate to
    // nmPersistB.
    for (int kind = nmValidate; kind <= nmPersistB; ++kind) {
        const auto k = TEOSocket(kind);
        if (!mHasEvent(k)) continue;
        const TReadyObjectBase* made = mMadeEvent(k);
        line(yIndent + 1, Format("%s  pReady = %s", {made ? made->ClassName() : QString::fromLatin1(kEventClassNames[k]),
                                                    mIsReady(k) ? "True" : "False"}));
    }
}

// Lets callers pass a nil child; a nil parent is ignored by the method itself.
void mConnectPlugToParent(TEE_Plug* yChild, TEE_Plug* yParent) {
    if (yChild) yChild->mConnectToParent(yParent);
}

void mDisconnectPlugFromParent(TEE_Plug* yChild, TEE_Plug* yParent) {
    if (yChild) yChild->mDisconnectFromParent(yParent);
}

} // namespace quill
