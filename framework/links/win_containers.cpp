/*
 * Keeps one record list per container, made on first request and dropped when its last record is
 * forgotten.
 */
#include "framework/links/win_containers.h"

#include <algorithm>

namespace quill {

TWinContainerList* gWinContainerList = nullptr;

bool TWinContainer::mRemove(const TEP_CustomEdit* yRecord) {
    return std::erase(FList, yRecord) > 0;
}

TWinContainer* TWinContainerList::mFindWinControl(const vcl::TWinControl* yWinControl) const {
    for (const auto& container : FList)
        if (container->pWinControl() == yWinControl) return container.get();
    return nullptr;
}

TWinContainer* TWinContainerList::mFindOrAddWinControl(vcl::TWinControl* yWinControl) {
    if (TWinContainer* found = mFindWinControl(yWinControl)) return found;
    FList.push_back(std::make_unique<TWinContainer>(yWinControl));
    return FList.back().get();
}

void TWinContainerList::mForgetRecord(const TEP_CustomEdit* yRecord) {
    // The removal comes first in the test, so only a list emptied by this very call is dropped;
    // one that has had no record yet stays. Pointers to a dropped container are no longer valid.
    std::erase_if(FList, [&](const auto& c) { return c->mRemove(yRecord) && c->Count() == 0; });
}

} // namespace quill
