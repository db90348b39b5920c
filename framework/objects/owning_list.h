#pragma once
// An ordered list that owns its items: the class library's object list with ownership.
// Positions outside the list raise the list's range error.

#include "framework/objects/framework_texts.h"
#include "platform/core/exceptions.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace quill {

template <class T> class TOwningList {
public:
    TOwningList() = default;
    TOwningList(const TOwningList&) = delete;
    TOwningList& operator=(const TOwningList&) = delete;

    int Count() const { return int(FItems.size()); }
    T* Items(int yIndex) const { return FItems[mChecked(yIndex)].get(); }
    // The item at yIndex, or nil when yIndex lies outside the list.
    T* mItemOrNil(int yIndex) const {
        return yIndex >= 0 && yIndex < Count() ? FItems[yIndex].get() : nullptr;
    }
    int IndexOf(const T* yItem) const {
        for (int i = 0; i < Count(); ++i)
            if (FItems[i].get() == yItem) return i;
        return -1;
    }
    int Add(std::unique_ptr<T> yItem) {
        FItems.push_back(std::move(yItem));
        return Count() - 1;
    }
    void Insert(int yIndex, std::unique_ptr<T> yItem) {
        if (yIndex != Count()) mChecked(yIndex);
        FItems.insert(FItems.begin() + yIndex, std::move(yItem));
    }
    // Frees the item held at yIndex and stores yItem there.
    void SetItem(int yIndex, std::unique_ptr<T> yItem) {
        FItems[mChecked(yIndex)] = std::move(yItem);
    }
    void Move(int yCurrentIndex, int yNewIndex) {
        if (yCurrentIndex == yNewIndex) return;
        mChecked(yNewIndex);
        auto item = Extract(yCurrentIndex);
        FItems.insert(FItems.begin() + yNewIndex, std::move(item));
    }
    // Takes the item out of the list without freeing it.
    std::unique_ptr<T> Extract(int yIndex) {
        auto item = std::move(FItems[mChecked(yIndex)]);
        FItems.erase(FItems.begin() + yIndex);
        return item;
    }
    void Delete(int yIndex) { Extract(yIndex); }
    void Clear() { FItems.clear(); }

private:
    int mChecked(int yIndex) const {
        if (yIndex < 0 || yIndex >= Count()) throw Exception(texts::kListIndexError, {yIndex});
        return yIndex;
    }
    std::vector<std::unique_ptr<T>> FItems;
};

} // namespace quill
