#include "framework/objects/transactions.h"

#include <algorithm>
#include <exception>

namespace quill {

namespace {
TOnePartialChange* gFinishing = nullptr;
}

void TOnePartialChange::mFinish(TEP_FinishTransactionMode yMode) {
    if (!FpFinishChange) return;
    TOnePartialChange* outer = gFinishing;
    gFinishing = this;
    try {
        FpFinishChange(yMode, FpTypeOfAlteration, FpAlteredObject, FpSourcePos, FpDestinationPos);
    } catch (...) {
        gFinishing = outer;
        throw;
    }
    gFinishing = outer;
}

TOnePartialChange* TOnePartialChange::pFinishing() { return gFinishing; }

void TPartialChangeList::set_pTransactionCounter(int yValue) {
    if (yValue == fTransactionCounter) return;
    if (fTransactionCounter == 0) {
        fOKToCommit = true;
        ++fTransactionSerial;
    }
    fTransactionCounter = yValue;
    if (yValue == 0) mFinishTransaction();
}

TOnePartialChange* TPartialChangeList::Add(std::unique_ptr<TOnePartialChange> yRecord) {
    FList.push_back(std::move(yRecord));
    return FList.back().get();
}

bool TPartialChangeList::mContains(const TObject* yHoldingObject) const {
    return std::any_of(FList.begin(), FList.end(), [&](const auto& r) {
        return r->pTypeOfAlteration() == pcAssignment && r->pHoldingObject() == yHoldingObject;
    });
}

void TPartialChangeList::mForget(const void* yObject) {
    for (auto& r : FList)
        if (r->pFinishThings().Object() == yObject) r->mCancel();
}

// The records are taken off the list first: a handler that changes data while they are
// finished opens a transaction of its own, and no record is finished twice. A finish
// method that raises does not stop the others; the first exception continues afterwards.
void TPartialChangeList::mFinishTransaction() {
    std::vector<std::unique_ptr<TOnePartialChange>> records;
    records.swap(FList);
    const bool commit = fOKToCommit;
    fOKToCommit = true;
    std::exception_ptr first;
    auto run = [&](TOnePartialChange& r, TEP_FinishTransactionMode yMode) {
        try {
            r.mFinish(yMode);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    };
    if (commit) {
        for (auto mode : {ftPrepare, ftPublish, ftCommit})
            for (const auto& r : records) run(*r, mode);
    } else {
        for (auto it = records.rbegin(); it != records.rend(); ++it) run(**it, ftRollBack);
    }
    records.clear();
    fOKToCommit = true;
    if (first) std::rethrow_exception(first);
}

} // namespace quill
