#pragma once
// The node commands' doors to the colour dialogs. The colour dialogs install their
// implementation at start-up; until then (and in tests without one) nothing happens.

namespace quill {

class TEC_DLink;

class TNodeDialogHooks {
public:
    virtual ~TNodeDialogHooks() = default;
    // The node's own colours and styles.
    virtual void mChangeColorsAndStyles(TEC_DLink& yLink) {}
    // The scheme list, then the top link's scheme.
    virtual void mSelectAndEditColorSchemes(TEC_DLink& yLink) {}
};

// The installed dialogs, or a do-nothing stand-in.
TNodeDialogHooks& NodeDialogHooks();
// Installs the dialogs' hooks (nil: back to the stand-in); the caller keeps ownership.
void SetNodeDialogHooks(TNodeDialogHooks* yHooks);

} // namespace quill
