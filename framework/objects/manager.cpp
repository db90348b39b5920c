/*
 * Forwards the transaction calls to the change list, whose counter holds the state. Without a list
 * the counter calls do nothing and both queries answer false.
 */
#include "framework/objects/manager.h"

namespace quill {

TVRNManager* gVRNManager = nullptr;

TVRNManager::TVRNManager() : FpPartialChangeList(std::make_unique<TPartialChangeList>()) {}

TVRNManager::~TVRNManager() = default;

void TVRNManager::mIncreaseTransactionCounter() {
    if (FpPartialChangeList) FpPartialChangeList->mIncreaseTransactionCounter();
}

void TVRNManager::mDecreaseTransactionCounter() {
    if (FpPartialChangeList) FpPartialChangeList->mDecreaseTransactionCounter();
}

bool TVRNManager::mIsWithinTransaction() const {
    return FpPartialChangeList && FpPartialChangeList->pTransactionCounter() > 0;
}

// Differs from mIsWithinTransaction for a counter below zero: that is locked, yet not within a
// transaction.
bool TVRNManager::mIsLocked() const {
    return FpPartialChangeList && FpPartialChangeList->pTransactionCounter() != 0;
}

void TVRNManager::mPrepareForSimpleFinishMethodPrimary(TObject* yHoldingObject,
                                                       const TEP_FinishChange& yFinishMethod) {
    // The bracket makes the recorded change a transaction of its own, or part of one already open.
    mInTransaction([&] {
        FpPartialChangeList->Add(
            std::make_unique<TOnePartialChange>(yHoldingObject, yFinishMethod, pcAssignment));
    });
}

} // namespace quill
