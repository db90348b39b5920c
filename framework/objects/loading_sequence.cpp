/*
 * Registers objects by serial number in a table, with a map for numbers too far beyond what the
 * table holds. Lookups try the table first and then the map, so a number may stay in the map after
 * the table has grown past it.
 */
#include "framework/objects/loading_sequence.h"

#include "framework/objects/framework_texts.h"
#include "platform/core/exceptions.h"

#include <algorithm>
#include <climits>

namespace quill {

void TLoadingSequence::mAddNewObject(int ySequence, TObject* yObject) {
    if (ySequence <= 0) return;
    const auto number = std::size_t(ySequence);
    // The table grows only to about twice what it holds, so its size follows the count
    // of objects, not the numbers.
    if (number >= FTable.size() && number <= 2 * std::size_t(FInTable) + 1024)
        FTable.resize(std::max(number + 1, 2 * FTable.size()));
    if (number < FTable.size()) {
        // Counts filled slots, so replacing an object does not raise the growth limit.
        if (!FTable[number] && yObject) ++FInTable;
        FTable[number] = yObject;
        // Drops an entry made while the table was still too short; otherwise a nil stored now
        // would let the old object show through.
        if (!FObjects.empty()) FObjects.erase(ySequence);
    } else {
        FObjects[ySequence] = yObject;
    }
    // Adding 1 to INT_MAX would overflow, so the count stops there.
    FCount = std::max(FCount, ySequence == INT_MAX ? INT_MAX : ySequence + 1);
}

TObject* TLoadingSequence::mRetrieve(int ySequence) const {
    if (ySequence > 0 && std::size_t(ySequence) < FTable.size() && FTable[std::size_t(ySequence)])
        return FTable[std::size_t(ySequence)];
    if (FObjects.empty()) return nullptr;
    const auto it = FObjects.find(ySequence);
    return it == FObjects.end() ? nullptr : it->second;
}

TObject* TLoadingSequence::Items(int yIndex) const {
    if (yIndex < 0 || yIndex >= FCount)
        throw Exception(QString::fromUtf8(texts::kListIndexError), {yIndex});
    return mRetrieve(yIndex);
}

} // namespace quill
