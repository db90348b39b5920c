/*
 * Supplies the stamp patterns, refusal messages and popup menu texts used when a node's fields are
 * edited, together with the tags that identify two of the menu items. The code that fills the
 * tree's popup menu looks for these tags before it inserts an item, so they act as identities and
 * not just as labels.
 */
#pragma once
// The fixed texts of node editing in the main window.

namespace quill::texts {

inline constexpr const char* kCreatedStamp = "created: %s";
inline constexpr const char* kModifiedStamp = "modified: %s";
inline constexpr const char* kParentNodeIsInactive =
    "Because the parent node is inactive, this node's active status cannot be changed.";
inline constexpr const char* kNoOutlineSelected = "No Outline selected.";
inline constexpr const char* kNodeIsNotActive = "Node is not active and cannot be edited.";
inline constexpr const char* kCursorMustBeInAField = "The cursor must be in a field for the timestamp to be inserted.";
inline constexpr const char* kTimeStampFormat = "yyyy.mm.dd tt";
inline constexpr const char* kToggleTreeAndFieldsCaption = "Toggle the cursor between the tree view and the fields";
inline constexpr const char* kToggleTreeAndFieldsHint = "Moves the cursor from the tree view to the fields and back again.";
inline constexpr const char* kToggleActiveCaption = "Toggle the node between active and inactive";
inline constexpr const char* kToggleActiveHint = "Changes the status of the node between Active and Inactive.";
inline constexpr const char* kSummaryFormatItemCaption = "Build the format for the node value ...";
inline constexpr const char* kSummaryFormatItemHint =
    "This opens the dialog box that builds the node summary value display format.";
// The two tags must differ from each other and from the tags of other items in the same menu; an
// item already carrying the value would be taken for this one, and it would not be inserted.
inline constexpr int kToggleTreeAndFieldsTag = -123;
inline constexpr int kToggleActiveTag = -124;

} // namespace quill::texts
