/*
 * Stores the mode first and repaints only after a real change; the first tree node's data is
 * compared with the holding object to spot the root.
 */
#include "framework/ui/node_override.h"

#include "framework/objects/manager.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/tree_view.h"

namespace quill {

bool mAssignNodeColorStyleOverride(int& vMode, int yValue, const TViewSettingRecorder& yRecorder,
                                   vcl::TTreeView* yTreeView) {
    if (!mAssignViewSetting(vMode, yValue, yRecorder)) return false;
    // The mode is already stored, so the change is reported without a view too.
    if (!yTreeView) return true;
    yTreeView->Invalidate();
    const vcl::TTreeNode* root = yTreeView->Items().GetFirstNode();
    if (root && root->Data() == yRecorder.fHoldingObject && gVRNManager)
        if (vcl::TPageControl* pages = gVRNManager->pGroupingPageControl()) pages->Invalidate();
    return true;
}

} // namespace quill
