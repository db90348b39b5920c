/*
 * Carries notifications and save marks through a graph of plugs in which a plug can have several
 * parents. Raising a flag climbs to the ancestors; a validate, change or publish walk then runs
 * the handlers of ready plugs and clears their flags, so they must be raised again before the next
 * round. Validate and change walk up the parents, while publishing climbs to find where to begin
 * and then runs down the children. The save flags outlast such walks, and lowering one clears the
 * subtree below it.
 */
#include "framework/plugs.h"

#include "platform/core/format.h"

#include <algorithm>

namespace quill {

namespace {

// One shared empty list lets pChildList and pParentList return a reference even for a plug without
// links.
const TEE_Plug_List& EmptyPlugList() {
    static const TEE_Plug_List sEmpty;
    return sEmpty;
}

// Duplicates are kept: linking the same plug twice stores it twice, and RemoveFrom takes out one
// entry per call.
void AddTo(std::unique_ptr<TEE_Plug_List>& vList, TEE_Plug* yPlug) {
    if (!yPlug) return;
    if (!vList) vList = std::make_unique<TEE_Plug_List>();
    vList->push_back(yPlug);
}

// Searches from the back: the newest links go first (items leaving a long list from its
// end, owners freeing their newest parts first) at no cost per link.
void RemoveFrom(std::unique_ptr<TEE_Plug_List>& vList, TEE_Plug* yPlug) {
    if (!yPlug || !vList) return;
    auto it = std::find(vList->rbegin(), vList->rend(), yPlug);
    // Turns the reverse iterator into a forward one on the same element, as erase needs. With
    // three entries and a match on the last, it equals rbegin() and std::next(it).base() points to
    // index 2.
    if (it != vList->rend()) vList->erase(std::next(it).base());
    // An emptied list is freed, so a null pointer means no links; the loops in ~TEE_Plug end on
    // that.
    if (vList->empty()) vList.reset();
}

// Sets the flag of event kind Get on yStart and walks on: true climbs to the parents,
// false (for the persist kinds) descends to the children. With yStopWhenEqual the walk
// stops where the flag already holds the value. Iterative, so deep trees cannot
// exhaust the stack.
template <class Ev, Ev* (TEE_Plug::*Get)() const, class SetLocal>
void Propagate(TEE_Plug* yStart, bool yValue, bool yStopWhenEqual, bool yDescendOnFalse,
               SetLocal&& ySetLocal) {
    // Visited plugs are not recorded. Without yStopWhenEqual a plug reached by two paths is set
    // twice, and the walk ends only if the parent links form no cycle.
    std::vector<TEE_Plug*> stack{yStart};
    bool first = true;
    while (!stack.empty()) {
        TEE_Plug* plug = stack.back();
        stack.pop_back();
        Ev* ev = (plug->*Get)();
        // A plug without this event ends its branch: nothing beyond it is reached that way.
        if (!ev) continue;
        if (yStopWhenEqual && ev->pReady() == yValue && !first) continue;
        first = false;
        ySetLocal(ev, yValue);
        const TEE_Plug_List* next = nullptr;
        if (yValue)
            next = &plug->pParentList();
        else if (yDescendOnFalse)
            next = &plug->pChildList();
        // Pushed in reverse, so the first link in the list is popped and handled first.
        if (next)
            for (auto it = next->rbegin(); it != next->rend(); ++it) stack.push_back(*it);
    }
}

} // namespace

QString PlugLocationName(TPlugLocation yLocation) {
    static const char* const kNames[] = {"plMainObject",       "plCollectionTop",
                                         "plCollectionStructure", "plPropertyValue",
                                         "plPropertyPointer",  "plPointerStructure",
                                         "plPointerData"};
    // The enumerator's value is the index, unchecked: plPropertyPointer is 4 and reads the fifth
    // name.
    return QString::fromLatin1(kNames[int(yLocation)]);
}

QString mSnapShotIndent(int yIndent) { return QString(2 * std::max(0, yIndent), QLatin1Char(' ')); }

// ---- event objects ---------------------------------------------------------------

void TReadyObjectBase::mSnapShot(QString& ySB, int yIndent) const {
    ySB += QLatin1Char('\n') + Format("%s%s  pReady = %s", {mSnapShotIndent(yIndent), ClassName(),
                                                          FpReady ? "True" : "False"});
}

void TEE_Validate::set_pReady(bool yValue) {
    if (!yValue) {
        FpReady = false;
        return;
    }
    // Lowering a flag touches one object only, so a ready plug can stand below unready parents.
    // The climb therefore goes on past flags that are already up.
    Propagate<TEE_Validate, &TEE_Plug::pEE_Validate>(
        fpParent, true, false, false, [](TEE_Validate* e, bool v) { e->FpReady = v; });
}

void TEE_Change::set_pReady(bool yValue) {
    if (!yValue) {
        FpReady = false;
        return;
    }
    Propagate<TEE_Change, &TEE_Plug::pEE_Change>(fpParent, true, false, false,
                                                 [](TEE_Change* e, bool v) { e->FpReady = v; });
}

void TEE_Persist::set_pReady(bool yValue) {
    // Asking for the value already held visits no relatives. Otherwise true marks the ancestors on
    // each path up to one already marked, and false clears the descendants down to one already
    // clear.
    if (FpReady == yValue) return;
    Propagate<TEE_Persist, &TEE_Plug::pEE_PersistPrimary>(
        fpParent, yValue, true, true, [](TEE_Persist* e, bool v) { e->FpReady = v; });
}

void TEE_PersistSecondary::set_pReady(bool yValue) {
    if (FpReady == yValue) return;
    Propagate<TEE_PersistSecondary, &TEE_Plug::pEE_PersistSecondary>(
        fpParent, yValue, true, true, [](TEE_PersistSecondary* e, bool v) { e->FpReady = v; });
}

void TEE_Publish::set_pReady(bool yValue) {
    if (!yValue) {
        FpReady = false;
        return;
    }
    Propagate<TEE_Publish, &TEE_Plug::pEE_Publish>(fpParent, true, false, false,
                                                   [](TEE_Publish* e, bool v) { e->FpReady = v; });
}

bool TEE_Validate::mCallOwnHandlers(TObject* ySender, TObject* yChildObject, int ySourcePosition,
                                    int yDestinationPosition) {
    bool result = true;
    // Handlers get the plug's owner as ySender and the caller's ySender as
    // yPropertyThatHasChanged. Their verdict comes back through vIsGood, bound to result, which
    // the condition reads too.
    FpEE_ActionMethodList.mCallWhile([&] { return result; }, fpParent->pParent(), ySender,
                                     yChildObject, ySourcePosition, yDestinationPosition, result);
    return result;
}

// Depth-first over the parents, as a recursion through mReceiveNotification would go,
// with an explicit stack.
bool TEE_Validate::mCallAll(TObject* ySender, TObject* yChildObject, int ySourcePosition,
                            int yDestinationPosition) {
    std::vector<TEE_Validate*> stack{this};
    while (!stack.empty()) {
        TEE_Validate* v = stack.back();
        stack.pop_back();
        // An unready plug also bars the way to its parents. Called on an unready object, the
        // method runs no handler and returns true.
        if (!v->FpReady) continue;
        // Cleared before the handlers run, so a handler that notifies this plug again, or a second
        // path to it, finds it unready unless the flag was raised anew.
        v->FpReady = false;
        // A refusal ends the whole walk: the plugs visited so far stay cleared, and those still on
        // the stack are left as they are.
        if (!v->mCallOwnHandlers(ySender, yChildObject, ySourcePosition, yDestinationPosition))
            return false;
        const auto& parents = v->fpParent->pParentList();
        for (auto it = parents.rbegin(); it != parents.rend(); ++it)
            if (TEE_Validate* pv = (*it)->pEE_Validate()) stack.push_back(pv);
    }
    return true;
}

// Climbs like the validate walk, but no handler can stop it. If D has parents A and B, both under
// R, and all are ready, the order is D, A, R, B: R is popped again after B, but its flag is
// already down.
void TEE_Change::mCallAll(TObject* ySender, TObject* yChildObject, int ySourcePosition,
                          int yDestinationPosition) {
    std::vector<TEE_Change*> stack{this};
    while (!stack.empty()) {
        TEE_Change* c = stack.back();
        stack.pop_back();
        if (!c->FpReady) continue;
        c->FpReady = false;
        c->FpEE_ActionMethodList.mCallAll(c->fpParent->pParent(), ySender, yChildObject,
                                          ySourcePosition, yDestinationPosition);
        // Read after the handlers have run, so parent links they added or dropped count.
        const auto& parents = c->fpParent->pParentList();
        for (auto it = parents.rbegin(); it != parents.rend(); ++it)
            if (TEE_Change* pc = (*it)->pEE_Change()) stack.push_back(pc);
    }
}

void TEE_Custom_EE_NotifyEvent::mCallAll(TObject*) {
    if (FpReady && FpEE_ActionMethodList.mHasMethods())
        FpEE_ActionMethodList.mCallAll(fpParent->pParent());
}

void TEE_Publish::mCallAll(TObject* ySender) {
    TEE_Custom_EE_NotifyEvent::mCallAll(ySender);
    // Lowered after the handlers, so they still see the flag up, unlike those of validate and
    // change.
    FpReady = false;
}

// A publisher with a ready parent leaves the work to that parent; one without publishes downwards
// itself. With C under P under R, and only R unready, C finds P ready, P finds no ready parent,
// and P publishes, reaching C as its child.
void TEE_Publish::mStartPublication(TObject* ySender) {
    // Emulates the recursion over ready parents; each parent's readiness is read only
    // after the publications started by the parents before it have run.
    struct TFrame {
        TEE_Publish* fPublisher;
        // A copy, so links changed by handlers during the climb do not upset fNext, the index of
        // the next parent to look at.
        TEE_Plug_List fParents;
        std::size_t fNext;
        bool fFound;
    };
    std::vector<TFrame> stack;
    stack.push_back({this, fpParent->pParentList(), 0, false});
    while (!stack.empty()) {
        TFrame& f = stack.back();
        if (f.fNext < f.fParents.size()) {
            TEE_Publish* p = f.fParents[f.fNext++]->pEE_Publish();
            if (p && p->FpReady) {
                // Must come before the push_back, which can move the frames and leave f dangling.
                f.fFound = true;
                TEE_Plug_List grand = p->fpParent->pParentList();
                stack.push_back({p, std::move(grand), 0, false});
            }
            continue;
        }
        // Copied out because pop_back destroys the frame f refers to.
        TEE_Publish* done = f.fPublisher;
        bool found = f.fFound;
        stack.pop_back();
        if (!found) done->mPublishDown(ySender, false);
    }
}

void TEE_Publish::mPublishDown(TObject* ySender, bool yForced) {
    std::vector<TEE_Publish*> stack{this};
    while (!stack.empty()) {
        TEE_Publish* p = stack.back();
        stack.pop_back();
        // Without yForced an unready publisher cuts off its whole subtree. With it the walk goes
        // on through unready ones, but their handlers stay silent, since the inherited mCallAll
        // tests the flag itself.
        if (!yForced && !p->FpReady) continue;
        p->mCallAll(ySender);
        const TEE_Plug_List children = p->fpParent->pChildList();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (TEE_Publish* cp = (*it)->pEE_Publish()) stack.push_back(cp);
    }
}

// ---- the plug ----------------------------------------------------------------------

TEE_Plug::TEE_Plug(TObject* yParent, TPlugLocation yPlugLocation, TSetOfTEOSocket ySocket)
    : fpParent(yParent), FpSocket(ySocket), FpPlugLocation(yPlugLocation) {
    if (ySocket.Contains(nmValidate)) FpEE_Validate = std::make_unique<TEE_Validate>(this);
    if (ySocket.Contains(nmChanged)) FpEE_Change = std::make_unique<TEE_Change>(this);
    if (ySocket.Contains(nmPublish)) FpEE_Publish = std::make_unique<TEE_Publish>(this);
    if (ySocket.Contains(nmPersistA)) FpEE_PersistPrimary = std::make_unique<TEE_Persist>(this);
    if (ySocket.Contains(nmPersistB))
        FpEE_PersistSecondary = std::make_unique<TEE_PersistSecondary>(this);
}

TEE_Plug::~TEE_Plug() {
    // Each turn removes one entry on both sides. Taking the back entry means RemoveFrom finds it
    // in this plug's own list at once.
    while (FpParentList) {
        TEE_Plug* parent = FpParentList->back();
        RemoveFrom(FpParentList, parent);
        RemoveFrom(parent->FpChildList, this);
    }
    while (FpChildList) {
        TEE_Plug* child = FpChildList->back();
        RemoveFrom(FpChildList, child);
        RemoveFrom(child->FpParentList, this);
        // Without this the child would keep a pointer to a destroyed plug and later try to
        // disconnect from it.
        if (child->FpPrimaryParentPlug == this) child->FpPrimaryParentPlug = nullptr;
    }
}

const TEE_Plug_List& TEE_Plug::pChildList() const {
    return FpChildList ? *FpChildList : EmptyPlugList();
}
const TEE_Plug_List& TEE_Plug::pParentList() const {
    return FpParentList ? *FpParentList : EmptyPlugList();
}

void TEE_Plug::set_pPrimaryParentPlug(TEE_Plug* yPlug) {
    // Setting the same parent again must not add a second link. Null only detaches, and extra
    // parent links stay.
    if (yPlug == FpPrimaryParentPlug) return;
    if (FpPrimaryParentPlug) mDisconnectFromParent(FpPrimaryParentPlug);
    FpPrimaryParentPlug = yPlug;
    if (yPlug) mConnectToParent(yPlug);
}

void TEE_Plug::mConnectToParent(TEE_Plug* yParentPlug) {
    if (!yParentPlug) return;
    mAddParentPlug(yParentPlug);
    yParentPlug->mAddChildPlug(this);
}

void TEE_Plug::mDisconnectFromParent(TEE_Plug* yParentPlug) {
    if (!yParentPlug) return;
    mRemoveParentPlug(yParentPlug);
    yParentPlug->mRemoveChildPlug(this);
}

void TEE_Plug::mAddParentPlug(TEE_Plug* yPlug) { AddTo(FpParentList, yPlug); }
void TEE_Plug::mAddChildPlug(TEE_Plug* yPlug) { AddTo(FpChildList, yPlug); }
void TEE_Plug::mRemoveParentPlug(TEE_Plug* yPlug) { RemoveFrom(FpParentList, yPlug); }
void TEE_Plug::mRemoveChildPlug(TEE_Plug* yPlug) { RemoveFrom(FpChildList, yPlug); }

void TEE_Plug::mAddToValidate(const TEE_NotifyEventForValidate& yMethod) {
    if (FpEE_Validate) FpEE_Validate->mAddMethod(yMethod);
}
void TEE_Plug::mAddToChange(const TEE_NotifyEventForChange& yMethod) {
    if (FpEE_Change) FpEE_Change->mAddMethod(yMethod);
}
void TEE_Plug::mAddToPublish(const TEE_NotifyEvent& yMethod) {
    if (FpEE_Publish) FpEE_Publish->mAddMethod(yMethod);
}
void TEE_Plug::mRemoveFromValidate(const TEE_NotifyEventForValidate& yMethod) {
    if (FpEE_Validate) FpEE_Validate->mRemoveMethod(yMethod);
}
void TEE_Plug::mRemoveFromChange(const TEE_NotifyEventForChange& yMethod) {
    if (FpEE_Change) FpEE_Change->mRemoveMethod(yMethod);
}
void TEE_Plug::mRemoveFromPublish(const TEE_NotifyEvent& yMethod) {
    if (FpEE_Publish) FpEE_Publish->mRemoveMethod(yMethod);
}

void TEE_Plug::mResetPersistReady(bool yBooleanValue) {
    if (FpEE_PersistPrimary) FpEE_PersistPrimary->set_pReady(yBooleanValue);
    if (FpEE_PersistSecondary) FpEE_PersistSecondary->set_pReady(yBooleanValue);
}

bool TEE_Plug::mSavePrimary() const { return FpEE_PersistPrimary && FpEE_PersistPrimary->pReady(); }

bool TEE_Plug::mSaveSecondary() const {
    // The secondary file is due only where a primary event exists too, though that one's flag need
    // not be up.
    return FpEE_PersistPrimary && FpEE_PersistSecondary && FpEE_PersistSecondary->pReady();
}

void TEE_Plug::mPublishAll() {
    if (FpEE_Publish) FpEE_Publish->mPublishDown(fpParent, true);
}

bool TEE_Plug::mIsContainedByXInPrimaryPath(const TEE_Plug* yPossiblePrimaryParent) const {
    // The plug counts as contained by itself, and a null argument gives false. Extra parents are
    // not followed.
    for (const TEE_Plug* p = this; p; p = p->FpPrimaryParentPlug)
        if (p == yPossiblePrimaryParent) return true;
    return false;
}

void TEE_Plug::mSnapShot(QString& ySB, int yIndent) const {
    auto line = [&](int yLevel, const QString& yText) {
        ySB += QLatin1Char('\n') + mSnapShotIndent(yLevel) + yText;
    };
    auto position = [](const TObject* yObject) -> QString {
        // Gives " 2:5" for level 2 and order 5, and nothing for an object without a position or a
        // null one.
        auto* pos = dynamic_cast<const IPositionInTree*>(yObject);
        return pos ? Format(" %d:%d", {pos->mAbsoluteLevel(), pos->mOrderInCollection()})
                   : QString();
    };
    line(yIndent, Format("Plug = %s", {PlugLocationName(FpPlugLocation)}) +
                      Format("  %d", {int(pChildList().size())}));
    if (FpPrimaryParentPlug) {
        TObject* owner = FpPrimaryParentPlug->pParent();
        QString text = Format("PrimaryParent = %s", {owner ? owner->ClassName() : QString()});
        // The owner's position is added only when this plug's own object has one as well.
        if (dynamic_cast<const IPositionInTree*>(fpParent)) text += position(owner);
        line(yIndent + 1, text);
        line(yIndent + 1, Format("PrimaryParentPlug = %s",
                                 {PlugLocationName(FpPrimaryParentPlug->pPlugLocation())}));
    }
    if (fpParent)
        line(yIndent + 1, Format("Parent = %s", {fpParent->ClassName()}) + position(fpParent));
    const TReadyObjectBase* events[] = {FpEE_Validate.get(), FpEE_Change.get(), FpEE_Publish.get(),
                                        FpEE_PersistPrimary.get(), FpEE_PersistSecondary.get()};
    for (const TReadyObjectBase* e : events)
        if (e) e->mSnapShot(ySB, yIndent + 1);
}

void mConnectPlugToParent(TEE_Plug* yChild, TEE_Plug* yParent) {
    if (yChild) yChild->mConnectToParent(yParent);
}

void mDisconnectPlugFromParent(TEE_Plug* yChild, TEE_Plug* yParent) {
    if (yChild) yChild->mDisconnectFromParent(yParent);
}

} // namespace quill
