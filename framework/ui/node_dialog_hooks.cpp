/*
 * Keeps one pointer it does not own and falls back to a function-local static, so callers need no
 * nil test.
 */
#include "framework/ui/node_dialog_hooks.h"

namespace quill {

namespace {
TNodeDialogHooks* gInstalled = nullptr;
}

TNodeDialogHooks& NodeDialogHooks() {
    static TNodeDialogHooks sNothing;
    return gInstalled ? *gInstalled : sNothing;
}

void SetNodeDialogHooks(TNodeDialogHooks* yHooks) { gInstalled = yHooks; }

} // namespace quill
