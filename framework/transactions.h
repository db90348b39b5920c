/*
 * Keeps the changes made inside nested transactions so that they can be finished together. Each
 * record pairs one alteration (objects, positions, kind) with the delegate to call for it, and the
 * list owns the records. The counter holds the nesting depth, and the commit flag travels with the
 * list, not with a record.
 */
#pragma once
// Change records and the list that finishes them when the outermost bracket closes.

#include "framework/plugs.h"

#include <memory>
#include <vector>

namespace quill {

enum TEP_FinishTransactionMode { ftRollBack, ftPrepare, ftPublish, ftCommit };

using TEP_FinishChange =
    TDelegate<void(TEP_FinishTransactionMode yMode, TTypeOfPartialChange yAlterationType,
                   TObject* yObject, int ySource, int yDestination)>;

class TOnePartialChange {
public:
    // Positions left out stay -1, which is not a valid index.
    TOnePartialChange(TObject* yHoldingObject, TEP_FinishChange yFinishMethod,
                      TTypeOfPartialChange yTypeOfAlteration, TObject* yAlteredObject = nullptr,
                      int ySource = -1, int yDest = -1, int yNewIndex = -1)
        : FpAlteredObject(yAlteredObject), FpSourcePos(ySource), FpDestinationPos(yDest),
          FpTypeOfAlteration(yTypeOfAlteration), FpFinishChange(yFinishMethod),
          FpHoldingObject(yHoldingObject), FpNewIndex(yNewIndex) {}
    // Virtual because the list destroys records through pointers to this class.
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
    // Moving out leaves the member null, so pOwnedObject() and a second release give null and the
    // record no longer destroys the object.
    std::unique_ptr<TObject> mReleaseOwnership() { return std::move(FpOwnedObject); }
    TObject* pOwnedObject() const { return FpOwnedObject.get(); }

    void mFinish(TEP_FinishTransactionMode yMode) const;

private:
    // Not owned, like FpHoldingObject; FpOwnedObject alone keeps an object alive.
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
    // Both counter steps pass through this setter; writing the field directly would bypass
    // whatever it does on a change of depth.
    void set_pTransactionCounter(int yValue);
    void mIncreaseTransactionCounter() { set_pTransactionCounter(fTransactionCounter + 1); }
    void mDecreaseTransactionCounter() { set_pTransactionCounter(fTransactionCounter - 1); }

    TOnePartialChange* Add(std::unique_ptr<TOnePartialChange> yRecord);
    bool mContains(const TObject* yHoldingObject) const;
    int Count() const { return int(FList.size()); }
    // There is no range check: yIndex must lie between 0 and Count() - 1. The list stays the
    // owner.
    TOnePartialChange* Items(int yIndex) const { return FList[yIndex].get(); }

private:
    void mFinishTransaction();

    std::vector<std::unique_ptr<TOnePartialChange>> FList;
    bool fOKToCommit = true;
    int fTransactionCounter = 0;
};

} // namespace quill
