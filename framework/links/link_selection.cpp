// Selection and activation of links, and the finish methods of their view settings.

#include "framework/links/links.h"
#include "framework/objects/manager.h"

#include <algorithm>
#include <unordered_map>

namespace quill {

namespace {

bool IsFinal(THLinkSelectedModeB yMode) {
    return yMode == ssFinalSelected || yMode == ssFinalActive || yMode == ssFinalInactive;
}

// Keeps the old value of a view setting for a rollback.
class TViewSettingRestore : public TObject {
public:
    explicit TViewSettingRestore(std::function<void()> yRestore) : FRestore(std::move(yRestore)) {}
    void mRestore() const {
        if (FRestore) FRestore();
    }

private:
    std::function<void()> FRestore;
};

} // namespace

QString TEC_Link::mObjectClassName() const {
    TObject* object = mFindPrimaryObject();
    return object ? object->ClassName() : QString();
}

namespace {

// What the last selection of a link tree left behind. A new selection redoes only the
// links whose mode can differ from it: the old and the new path, the links new or moved
// since, and the links below a link whose mode changed. Every other link would go
// through the passes and come out as it was, with no activation changing.
struct TLastSelection {
    // Raw pointers, to be followed only while fLinksDestroyed equals gLinksDestroyed.
    std::vector<TEC_Link*> fPath;
    std::vector<QString> fNames;
    bool fCanActivate = false;
    quint64 fLinksDestroyed = 0;
};

quint64 gLinksDestroyed = 0;

// One entry per top link; FpIsSelectionTop on a link says that it has one.
std::unordered_map<const TEC_Link*, TLastSelection>& LastSelections() {
    static std::unordered_map<const TEC_Link*, TLastSelection> sSelections;
    return sSelections;
}

THLinkSelectedModeB FinalOf(THLinkSelectedModeB yDownMode) {
    switch (yDownMode) {
    case ssDownSelected: return ssFinalSelected;
    case ssDownActive: return ssFinalActive;
    case ssDownInactive: return ssFinalInactive;
    default: return yDownMode;
    }
}

} // namespace

void TEC_Link::mForgetSelectionTop() {
    if (!FpIsSelectionTop) return;
    FpIsSelectionTop = false;
    LastSelections().erase(this);
}

// Raising the counter makes the stored path of each tree stale, not only this one's, so the next
// selection in any tree walks all its links.
void TEC_Link::mForgetSelection() {
    ++gLinksDestroyed;
    mForgetSelectionTop();
}

// The walk up gives the path Up modes, pass 1 turns these into Down modes and spreads them to the
// children, and pass 2 turns Down into Final. Deactivation can happen at ssDownInactive already,
// while activation waits for a Final mode.
void TEC_Link::mSelectThisObject(bool yCanActivate) {
    std::vector<QString> names; // sorted
    auto known = [&names](const QString& yName) { return std::binary_search(names.begin(), names.end(), yName); };
    std::vector<TEC_Link*> path;
    for (TEC_Link* link = this; link; link = link->FpHLinkParent) {
        const QString name = link->mObjectClassName();
        const bool isKnown = known(name);
        // A class name met again further up makes that link inactive: from bottom to top, the
        // names A, B, A give ssUpSelected, ssUpActive, ssUpInactive.
        link->mSetMode(link == this ? ssUpSelected : isKnown ? ssUpInactive : ssUpActive, yCanActivate);
        // Inserting at upper_bound keeps names sorted, which the binary search in known needs. A
        // list node doesn't add its name.
        if (!isKnown && !link->FpIsListNode) names.insert(std::upper_bound(names.begin(), names.end(), name), name);
        path.push_back(link);
    }
    TEC_Link* top = path.back();

    // The old path is marked only while no link was freed since: its links are alive then.
    // Each mark goes when its link is visited.
    bool all = true;
    if (top->FpIsSelectionTop) {
        const TLastSelection& last = LastSelections()[top];
        // Names and yCanActivate bear on each link of the tree, so a change in either calls for
        // the full walk.
        all = last.fLinksDestroyed != gLinksDestroyed || last.fCanActivate != yCanActivate || last.fNames != names;
        if (!all)
            for (TEC_Link* link : last.fPath) link->FpOnSelectionPath = true;
    }

    auto knownLink = [&known](const TEC_Link* yLink) { return known(yLink->mObjectClassName()); };
    auto parentMode = [](const TEC_Link* yLink) {
        return yLink->FpHLinkParent ? yLink->FpHLinkParent->FpHarnessLinkSelectedModeB : ssDownActive;
    };
    // Pass 1, depth first from the top over the links that can change.
    std::vector<TEC_Link*> visited;
    // A parent is handled before its children, so parentMode reads its new mode. Children are
    // pushed last to first, so that the first comes off the stack first.
    std::vector<TEC_Link*> pending{top};
    while (!pending.empty()) {
        TEC_Link* link = pending.back();
        pending.pop_back();
        const THLinkSelectedModeB before = link->FpHarnessLinkSelectedModeB;
        THLinkSelectedModeB mode;
        switch (before) {
        case ssUpSelected: mode = ssDownSelected; break;
        case ssUpActive: mode = ssDownActive; break;
        case ssUpInactive: mode = ssDownInactive; break;
        default: {
            const THLinkSelectedModeB parent = parentMode(link);
            // Below an active parent a collection item becomes inactive, other links active.
            // Inactivity then passes down, so a field link under that item is inactive too.
            if (knownLink(link)) mode = ssDownInactive;
            else if (parent == ssDownSelected || parent == ssDownActive)
                mode = link->mIsContainedInTheCollectionSetOfACollectionObject() ? ssDownInactive : ssDownActive;
            else if (parent == ssDownInactive) mode = ssDownInactive;
            else mode = ssNoSelection;
        }
        }
        link->mSetMode(mode, yCanActivate);
        visited.push_back(link);
        // A link off the path that was ssFinalActive and now gets ssDownActive will end as
        // ssFinalActive again, so its children can be left out. Links of the new path hold an Up
        // mode in before, which never equals a Final one, so their children are always visited.
        const bool below = all || link->FpOnSelectionPath || link->FpSelectionPending || FinalOf(mode) != before;
        link->FpSelectionPending = false;
        link->FpOnSelectionPath = false;
        if (below)
            for (int i = link->mChildCount() - 1; i >= 0; --i) pending.push_back(link->mChild(i));
    }

    // Pass 2 over the same links in the same order.
    for (TEC_Link* link : visited) {
        THLinkSelectedModeB mode = FinalOf(link->FpHarnessLinkSelectedModeB);
        if (!IsFinal(mode)) {
            const THLinkSelectedModeB parent = parentMode(link);
            mode = knownLink(link) ? ssDownInactive : IsFinal(parent) ? parent : ssNoSelection;
        }
        link->mSetMode(mode, yCanActivate);
        link->mMarkSelected(mode == ssFinalSelected);
    }

    // names may be moved only now, as knownLink reads it through both passes.
    LastSelections()[top] = TLastSelection{std::move(path), std::move(names), yCanActivate, gLinksDestroyed};
    top->FpIsSelectionTop = true;
    // Comes last, so a handler that selects another link finds this selection stored.
    if (gSelectedFireList) gSelectedFireList->mFireAll();
}

void TEC_Link::mSetMode(THLinkSelectedModeB yMode, bool yCanActivate) {
    if (yMode == FpHarnessLinkSelectedModeB && yCanActivate == FpCanActivate) return;
    FpHarnessLinkSelectedModeB = yMode;
    FpCanActivate = yCanActivate;
    // A false yCanActivate outweighs the mode. Modes not named here leave the activation as it is,
    // so a link going from ssFinalActive through ssDownActive and back isn't switched off and on.
    if (!yCanActivate) mSetActivated(false);
    else if (yMode == ssFinalSelected || yMode == ssFinalActive) mSetActivated(true);
    else if (yMode == ssDownInactive) mSetActivated(false);
}

void TEC_Link::mSetActivated(bool yActivate) {
    // Only a real change reaches mActivate, so the handler isn't added twice.
    if (yActivate == FpIsActivated) return;
    FpIsActivated = yActivate;
    mActivate(yActivate);
}

void TEC_Link::mActivate(bool yActivate) {
    mActivateControls(yActivate);
    const TEE_NotifyEvent handler = Method<&TEC_Link::mOnActivePublish>(this);
    if (yActivate) {
        if (FpPlug) FpPlug->mAddToPublish(handler);
        if (gSelectedFireList) gSelectedFireList->Add(handler);
    } else {
        if (FpPlug) FpPlug->mRemoveFromPublish(handler);
        if (gSelectedFireList) gSelectedFireList->mRemove(handler);
    }
}

// ---- the list of handlers to fire ------------------------------------------------------

void TSelectedFireList::mRemove(const TEE_NotifyEvent& yMethod) {
    std::erase(FList, yMethod);
    // Entries in a running batch are blanked, not erased, because mFireAll goes through it by
    // index. A link deactivated by an earlier handler is then no longer called.
    for (auto* batch : FFiring)
        for (auto& method : *batch)
            if (method == yMethod) method = TEE_NotifyEvent();
}

void TSelectedFireList::mFireAll() {
    std::vector<TEE_NotifyEvent> batch;
    // The swap empties FList, so a handler added during the firing waits for the next mFireAll.
    batch.swap(FList);
    // FFiring is a stack, since a handler may call mFireAll again. The batch is a local, so its
    // pointer must also go when a handler throws.
    FFiring.push_back(&batch);
    try {
        for (std::size_t i = 0; i < batch.size(); ++i)
            if (TEE_NotifyEvent method = batch[i]) method(nullptr);
    } catch (...) {
        FFiring.pop_back();
        throw;
    }
    FFiring.pop_back();
}

// ---- finish methods of view settings ----------------------------------------------------

void TEC_Link::mRecordViewSetting(TPersistMode yFile, std::function<void()> yRestore) {
    FpHasViewRecords = true;
    const TEP_FinishChange finish = yFile == pmPrimary
                                        ? Method<&TEC_Link::mFinishMethod_Link>(this)
                                        : Method<&TEC_Link::mFinishMethod_Link_Secondary>(this);
    auto restore = std::make_unique<TViewSettingRestore>(std::move(yRestore));
    // The record gets the raw pointer first and then the ownership, which keeps the object alive
    // for the finish method. Moving the unique_ptr doesn't change the object's address.
    auto record = std::make_unique<TOnePartialChange>(this, finish, pcAssignment, restore.get());
    record->mTakeOwnership(std::move(restore));
    mInTransaction([&] { gVRNManager->pPartialChangeList()->Add(std::move(record)); });
}

void TEC_Link::mFinishLink(TEP_FinishTransactionMode yMode, TObject* yObject, bool yPrimary) {
    switch (yMode) {
    case ftPrepare:
        if (!FpPlug) return;
        // Only a setting recorded with pmPrimary sets nmPersistA ready; the other two are set for
        // both kinds.
        if (yPrimary) FpPlug->mSetReady(nmPersistA, true);
        FpPlug->mSetReady(nmPersistB, true);
        FpPlug->mSetReady(nmPublish, true);
        break;
    case ftPublish:
        if (FpPlug) FpPlug->mStartPublication(this);
        break;
    case ftRollBack:
        // A null or foreign object fails the cast, and nothing is restored.
        if (auto* restore = dynamic_cast<TViewSettingRestore*>(yObject)) restore->mRestore();
        break;
    case ftCommit:
        break;
    }
}

void TEC_Link::mFinishMethod_Link(TEP_FinishTransactionMode yMode, TTypeOfPartialChange,
                                  TObject* yObject, int, int) {
    mFinishLink(yMode, yObject, true);
}

void TEC_Link::mFinishMethod_Link_Secondary(TEP_FinishTransactionMode yMode, TTypeOfPartialChange,
                                            TObject* yObject, int, int) {
    mFinishLink(yMode, yObject, false);
}

} // namespace quill
