/*
 * Keeps objects by their loading sequence number, with a count that runs one past the highest
 * number added.
 */
#include "framework/loading_sequence.h"

#include "framework/framework_texts.h"
#include "platform/core/exceptions.h"

#include <algorithm>
#include <climits>

namespace quill {

void TLoadingSequence::mAddNewObject(int ySequence, TObject* yObject) {
    if (ySequence <= 0) return;
    FObjects[ySequence] = yObject;
    // Number 7 gives count 8, so index 7 passes the check in Items. INT_MAX stays, as one more
    // would overflow.
    FCount = std::max(FCount, ySequence == INT_MAX ? INT_MAX : ySequence + 1);
}

TObject* TLoadingSequence::mRetrieve(int ySequence) const {
    const auto it = FObjects.find(ySequence);
    return it == FObjects.end() ? nullptr : it->second;
}

TObject* TLoadingSequence::Items(int yIndex) const {
    if (yIndex < 0 || yIndex >= FCount)
        throw Exception(QString::fromUtf8(texts::kListIndexError), {yIndex});
    // A gap within the range gives null, not an exception.
    return mRetrieve(yIndex);
}

} // namespace quill
