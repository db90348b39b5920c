#pragma once
// The objects of one document being read, by serial number. Sparse: a damaged file
// with a huge number costs one entry, and numbers of 0 or less register nothing. The
// numbers of a sound file (1, 2, 3, ...) stand in a table, the others in a map.

#include "framework/objects/harness_export.h"

#include <unordered_map>
#include <vector>

namespace quill {

class TObject;

class TLoadingSequence {
public:
    // Registers yObject under the number, replacing what stood there.
    void mAddNewObject(int ySequence, TObject* yObject);
    // The object registered under the number; nil when there is none.
    TObject* mRetrieve(int ySequence) const;
    // One beyond the highest number registered.
    int Count() const { return FCount; }
    // Indexed access: raises outside 0 to Count - 1; nil for a number not registered.
    TObject* Items(int yIndex) const;

    // The file being read: the secondary file adds no items and changes no data.
    TPersistMode pPersistMode() const { return FpPersistMode; }
    void set_pPersistMode(TPersistMode y) { FpPersistMode = y; }

private:
    std::vector<TObject*> FTable;
    int FInTable = 0;
    std::unordered_map<int, TObject*> FObjects;
    int FCount = 0;
    TPersistMode FpPersistMode = pmPrimary;
};

} // namespace quill
