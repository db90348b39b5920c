#pragma once
// The outline's display family "MainDisplay": the root and every key get a tree node, the
// root title and outline notes bind to the root page's controls, the six edited key
// properties to the node page's; the two root times, the two key dates, the scheme name,
// the version stamp and the notes font have no control (the main window shows and uses
// them itself).
//
//   auto harness = TKTRoot_Display::Create(root);
//   mAddTreeView(*harness, "MainDisplay", tree, pages, splitter, tabSheet, scheme);
//
// The harness follows the model until it is freed, which must happen before the root.

#include "framework/ui/display_family.h"
#include "outline/outline_files.h"

namespace quill {

namespace texts {
inline constexpr const char* kMainDisplay = "MainDisplay";
inline constexpr const char* kOutlineRootHint = "Outline Root";
inline constexpr const char* kKeyListText = "List: count = |%d";
} // namespace texts

// The family's table.
const TDisplayFamily& KTRootDisplay();

using TKTRoot_Display = TDisplayOf<TKTRoot, KTRootLayout, KTRootDisplay>;

} // namespace quill
