#pragma once
// What the outline model tells the main window. The main window installs its own
// implementation at start-up; until then (and in tests without one) nothing happens.

#include "outline/outline_model.h"

#include <QString>

namespace quill {

class TOutlineWindowHooks {
public:
    virtual ~TOutlineWindowHooks() = default;
    // Status-bar time stamps of the selected key.
    virtual void mPublishCreatedAndModifiedTimeStamp() {}
    // Creation and last-saved labels of the selected root.
    virtual void mPublishOutlineCreationAndLastSavedTimeStamp() {}
    virtual void mNodeIsActiveWasChanged() {}
    // The key's key words (yUpdateChildren false) or active flag (true) changed.
    virtual void mSumValuePotentiallyChanged(TKTRoot::TKey* yKey, bool yUpdateChildren) {}
    // yParent's child list changed; yArrived is the key that came into it (nil for a removal).
    virtual void mNodeSumStructureChanged(TKTRoot::TKey* yParent, TKTRoot::TKey* yArrived) {}
    // After a child list's change is published: reads and resets gStructureChangeKind.
    virtual void mResetAllSums() {}
    virtual void mResetImageSize() {}
    // The key is being freed (deleted for good, or its outline closed).
    virtual void mKeyIsGoing(const TKTRoot::TKey* yKey) {}
    // The text of a key's tree node; without a main window, the trimmed title.
    virtual QString mTheNodeTitleValue(const TKTRoot::TKey* yKey);
};

// The installed main window, or a do-nothing stand-in.
TOutlineWindowHooks& OutlineWindow();
// Installs the main window's hooks (nil: back to the stand-in); the caller keeps ownership.
void SetOutlineWindow(TOutlineWindowHooks* yHooks);

} // namespace quill
