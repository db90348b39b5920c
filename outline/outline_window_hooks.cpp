#include "outline/outline_window_hooks.h"

#include "platform/core/trim.h"

namespace quill {

namespace {
TOutlineWindowHooks* gInstalled = nullptr;
}

QString TOutlineWindowHooks::mTheNodeTitleValue(const TKTRoot::TKey* yKey) {
    return yKey ? Trim(yKey->pTitle()->pValue()) : QString();
}

TOutlineWindowHooks& OutlineWindow() {
    static TOutlineWindowHooks sNothing;
    return gInstalled ? *gInstalled : sNothing;
}

void SetOutlineWindow(TOutlineWindowHooks* yHooks) { gInstalled = yHooks; }

} // namespace quill
