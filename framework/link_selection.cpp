// Selection and activation of links, and the finish methods of their view settings.

#include "framework/links.h"
#include "framework/manager.h"

#include <set>

namespace quill {

namespace {

bool IsFinal(THLinkSelectedModeB yMode) {
    return yMode == ssFinalSelected || yMode == ssFinalActive || yMode == ssFinalInactive;
}

// Keeps the old value of a view setting for a rollback.
class TViewSettingRestore : public TObject {
public:
    // An empty yRestore is allowed: mRestore tests it first, because calling an empty
    // std::function throws.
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

// Works in three walks: up from this link to the top, then twice down the whole tree, first
// turning the ssUp modes into ssDown modes and then those into ssFinal modes. Both walks down read
// the parent's new mode, so a parent must be visited before its children.
void TEC_Link::mSelectThisObject(bool yCanActivate) {
    std::set<QString> names;
    TEC_Link* top = this;
    for (TEC_Link* link = this; link; link = link->FpHLinkParent) {
        const QString name = link->mObjectClassName();
        const bool known = names.count(name) > 0;
        link->mSetMode(link == this ? ssUpSelected : known ? ssUpInactive : ssUpActive, yCanActivate);
        // The nearest link of a class claims its name, so an ancestor of the same class further up
        // becomes inactive. List nodes claim none. With a Key selected inside a Key under a Root,
        // the outer Key gets ssUpInactive and the Root ssUpActive.
        if (!known && !link->FpIsListNode) names.insert(name);
        top = link;
    }
    auto known = [&names](const TEC_Link* yLink) { return names.count(yLink->mObjectClassName()) > 0; };
    auto parentMode = [](const TEC_Link* yLink) {
        return yLink->FpHLinkParent ? yLink->FpHLinkParent->FpHarnessLinkSelectedModeB : ssDownActive;
    };
    top->mFindDepthFirst([&](TEC_Link* yLink, int) {
        THLinkSelectedModeB mode;
        switch (yLink->FpHarnessLinkSelectedModeB) {
        case ssUpSelected: mode = ssDownSelected; break;
        case ssUpActive: mode = ssDownActive; break;
        case ssUpInactive: mode = ssDownInactive; break;
        default: {
            const THLinkSelectedModeB parent = parentMode(yLink);
            // Off the path, a class already claimed there is inactive. A sibling of a selected Key
            // thus ends as ssFinalInactive, since its class name is in the set.
            if (known(yLink)) mode = ssDownInactive;
            else if (parent == ssDownSelected || parent == ssDownActive)
                mode = yLink->mIsContainedInTheCollectionSetOfACollectionObject() ? ssDownInactive
                                                                                  : ssDownActive;
            else if (parent == ssDownInactive) mode = ssDownInactive;
            else mode = ssNoSelection;
        }
        }
        yLink->mSetMode(mode, yCanActivate);
        return false;
    });
    top->mFindDepthFirst([&](TEC_Link* yLink, int) {
        THLinkSelectedModeB mode;
        switch (yLink->FpHarnessLinkSelectedModeB) {
        case ssDownSelected: mode = ssFinalSelected; break;
        case ssDownActive: mode = ssFinalActive; break;
        case ssDownInactive: mode = ssFinalInactive; break;
        default: {
            const THLinkSelectedModeB parent = parentMode(yLink);
            mode = known(yLink) ? ssDownInactive : IsFinal(parent) ? parent : ssNoSelection;
        }
        }
        yLink->mSetMode(mode, yCanActivate);
        // Each visited link gets this call, so a link selected earlier in the same tree receives
        // false.
        yLink->mMarkSelected(mode == ssFinalSelected);
        return false;
    });
    // Fired only after the last mode is set, so the handlers meet the finished selection.
    if (gSelectedFireList) gSelectedFireList->mFireAll();
}

// ssDownInactive is the mode that switches a link off; ssFinalInactive needs no branch because the
// link passed through ssDownInactive before. A link going from ssFinalActive through ssDownActive
// back to ssFinalActive stays activated throughout, so its handler is not queued again. With
// yCanActivate false, a change in either argument switches the link off in whatever mode.
void TEC_Link::mSetMode(THLinkSelectedModeB yMode, bool yCanActivate) {
    if (yMode == FpHarnessLinkSelectedModeB && yCanActivate == FpCanActivate) return;
    FpHarnessLinkSelectedModeB = yMode;
    FpCanActivate = yCanActivate;
    if (!yCanActivate) mSetActivated(false);
    else if (yMode == ssFinalSelected || yMode == ssFinalActive) mSetActivated(true);
    else if (yMode == ssDownInactive) mSetActivated(false);
}

void TEC_Link::mSetActivated(bool yActivate) {
    // Keeps adding and removing the handler in pairs; a second true would enter it twice in the
    // fire list.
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
    // Batches being fired are blanked, not erased, so the index loop in mFireAll keeps its place
    // and skips the removed handler.
    for (auto* batch : FFiring)
        for (auto& method : *batch)
            if (method == yMethod) method = TEE_NotifyEvent();
}

void TSelectedFireList::mFireAll() {
    std::vector<TEE_NotifyEvent> batch;
    // Swapping empties FList, so handlers added while this batch fires wait for the next mFireAll
    // and the batch never grows under the loop.
    batch.swap(FList);
    FFiring.push_back(&batch);
    try {
        for (std::size_t i = 0; i < batch.size(); ++i)
            if (TEE_NotifyEvent method = batch[i]) method(nullptr);
    } catch (...) {
        // The batch is a local vector, so its pointer must leave FFiring before the exception
        // does. Nested calls end in reverse order, which makes the last entry this call's own.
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
    auto record = std::make_unique<TOnePartialChange>(this, finish, pcAssignment, restore.get());
    // The record was built with the raw pointer and now takes the object itself, so the restore
    // object lives as long as the record that hands it to the finish method.
    record->mTakeOwnership(std::move(restore));
    mInTransaction([&] { gVRNManager->pPartialChangeList()->Add(std::move(record)); });
}

void TEC_Link::mFinishLink(TEP_FinishTransactionMode yMode, TObject* yObject, bool yPrimary) {
    switch (yMode) {
    case ftPrepare:
        if (!FpPlug) return;
        // Only a setting of the primary file makes nmPersistA ready; nmPersistB and nmPublish
        // become ready for both kinds.
        if (yPrimary) FpPlug->mSetReady(nmPersistA, true);
        FpPlug->mSetReady(nmPersistB, true);
        FpPlug->mSetReady(nmPublish, true);
        break;
    case ftPublish:
        if (FpPlug) FpPlug->mStartPublication(this);
        break;
    case ftRollBack:
        // The cast gives null for an object of another type, and then nothing is restored.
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
