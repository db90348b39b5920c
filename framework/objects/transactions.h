#pragma once
// Change records and the list that finishes them when the outermost bracket closes.

#include "framework/objects/plugs.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace quill {

enum TEP_FinishTransactionMode { ftRollBack, ftPrepare, ftPublish, ftCommit };

using TEP_FinishChange =
    TDelegate<void(TEP_FinishTransactionMode yMode, TTypeOfPartialChange yAlterationType,
                   TObject* yObject, int ySource, int yDestination)>;

class TOnePartialChange {
public:
    TOnePartialChange(TObject* yHoldingObject, TEP_FinishChange yFinishMethod,
                      TTypeOfPartialChange yTypeOfAlteration, TObject* yAlteredObject = nullptr,
                      int ySource = -1, int yDest = -1, int yNewIndex = -1)
        : FpAlteredObject(yAlteredObject), FpSourcePos(ySource), FpDestinationPos(yDest),
          FpTypeOfAlteration(yTypeOfAlteration), FpFinishChange(yFinishMethod),
          FpHoldingObject(yHoldingObject), FpNewIndex(yNewIndex) {}
    virtual ~TOnePartialChange() = default;

    TObject* pAlteredObject() const { return FpAlteredObject; }
    int pSourcePos() const { return FpSourcePos; }
    int pDestinationPos() const { return FpDestinationPos; }
    TTypeOfPartialChange pTypeOfAlteration() const { return FpTypeOfAlteration; }
    const TEP_FinishChange& pFinishThings() const { return FpFinishChange; }
    TObject* pHoldingObject() const { return FpHoldingObject; }
    int pNewIndex() const { return FpNewIndex; }

    // Keeps an item taken out of its collection alive until the record is finished.
    void mTakeOwnership(std::unique_ptr<TObject> yObject) { FpOwnedObject = std::move(yObject); }
    std::unique_ptr<TObject> mReleaseOwnership() { return std::move(FpOwnedObject); }
    TObject* pOwnedObject() const { return FpOwnedObject.get(); }

    // Runs the finish method; while it runs, pFinishing() is this record.
    void mFinish(TEP_FinishTransactionMode yMode);
    // The record whose finish method is running (nil outside a finish).
    static TOnePartialChange* pFinishing();
    // Makes the record do nothing when finished (its finish object is going away).
    void mCancel() { FpFinishChange = TEP_FinishChange(); }

private:
    TObject* FpAlteredObject;
    int FpSourcePos;
    int FpDestinationPos;
    TTypeOfPartialChange FpTypeOfAlteration;
    TEP_FinishChange FpFinishChange;
    TObject* FpHoldingObject;
    int FpNewIndex;
    std::unique_ptr<TObject> FpOwnedObject;
};

class TPartialChangeList {
public:
    bool pOKToCommit() const { return fOKToCommit; }
    void set_pOKToCommit(bool y) { fOKToCommit = y; }
    int pTransactionCounter() const { return fTransactionCounter; }
    void set_pTransactionCounter(int yValue);
    void mIncreaseTransactionCounter() { set_pTransactionCounter(fTransactionCounter + 1); }
    void mDecreaseTransactionCounter() { set_pTransactionCounter(fTransactionCounter - 1); }

    TOnePartialChange* Add(std::unique_ptr<TOnePartialChange> yRecord);
    bool mContains(const TObject* yHoldingObject) const;
    // Cancels every record whose finish method belongs to yObject.
    void mForget(const void* yObject);
    // Counts the transactions begun so far: a value tells one transaction from the next.
    std::uint64_t pTransactionSerial() const { return fTransactionSerial; }
    int Count() const { return int(FList.size()); }
    TOnePartialChange* Items(int yIndex) const { return FList[yIndex].get(); }

private:
    void mFinishTransaction();

    std::vector<std::unique_ptr<TOnePartialChange>> FList;
    bool fOKToCommit = true;
    int fTransactionCounter = 0;
    std::uint64_t fTransactionSerial = 0;
};

} // namespace quill
