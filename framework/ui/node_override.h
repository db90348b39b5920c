#pragma once
// The display link's override-mode setter: stores and records a new mode, then repaints
// the tree view and, for the document's root node, the manager's grouping page control,
// whose tab shows the root's colours.

#include "framework/links/view_settings.h"

namespace quill::vcl {
class TTreeView;
}

namespace quill {

// yRecorder's holding object is the link; true when the mode changed.
bool mAssignNodeColorStyleOverride(int& vMode, int yValue, const TViewSettingRecorder& yRecorder,
                                   vcl::TTreeView* yTreeView);

} // namespace quill
