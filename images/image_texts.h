#pragma once
// The fixed texts of the image window, its limits token and its limits dialog.

namespace quill::texts::image {

// The limits token in a Reference part.
inline constexpr const char* kTokenFormat = "[ImageSizeLimits:%s]";
inline constexpr const char* kTokenPrefix = "[ImageSizeLimits:";
inline constexpr const char* kTokenPrefixShort = "[ImageSizeLimit:";
// Parts of a Reference joined again.
inline constexpr const char* kThreeParts = "%s | %s | %s";
inline constexpr const char* kTwoParts = "%s | %s";

// The caption of the limits command, rebuilt before the popup menu opens.
inline constexpr const char* kLimitsCaptionStart = "Edit Image Size Bounds - MAXIMUM Width = ";
inline constexpr const char* kLimitsCaptionHeight = " Height = ";
inline constexpr const char* kLimitsCaptionMinWidth = " minimum width = ";
inline constexpr const char* kLimitsCaptionMinHeight = " height = ";
inline constexpr const char* kNotSet = "not set";

// The popup menu: action name, caption; "-" is a separator.
inline constexpr const char* kHelpAction = "qImageSizeBounds_Help_Action";
inline constexpr const char* kHelpCaption = "Help for Image Size Limits";
inline constexpr const char* kHelpPage = "2.3:  Image Size Limits";
inline constexpr const char* kMainFormFocusAction = "qGiveTheMainFormFocus_Action";
inline constexpr const char* kMainFormFocusCaption = "Give Focus to the Main Form";
inline constexpr const char* kOnTopAction = "qKeepImageWindowOnTop_Action";
inline constexpr const char* kOnTopCaption = "Keep Image Window on Top";
inline constexpr const char* kPreviousAction = "qMoveToPreviousNode_Action";
inline constexpr const char* kPreviousCaption = "Move to Previous Node";
inline constexpr const char* kNextAction = "qMoveToNextNode_Action";
inline constexpr const char* kNextCaption = "Move to Next Node";
inline constexpr const char* kSaveMaximumAction = "qSaveAsMaximumSize_Action";
inline constexpr const char* kSaveMaximumCaption = "Save Window Dimensions as MAXIMUM size limit";
inline constexpr const char* kSaveMinimumAction = "qSaveAsMinimumSize_Action";
inline constexpr const char* kSaveMinimumCaption = "Save Window Dimensions as minimum size limit";
inline constexpr const char* kLimitsAction = "qCurrentImageSizeLimitsAction";

// The limits dialog.
inline constexpr const char* kEditCaption = "Edit Image Size Limits";
inline constexpr const char* kWidthHead = "Width";
inline constexpr const char* kHeightHead = "Height";
inline constexpr const char* kMaximumRow = "MAXIMUM:";
inline constexpr const char* kMinimumRow = "minimum:";
inline constexpr const char* kClearMaximum = "clear Maximum limits";
inline constexpr const char* kClearMinimum = "clear minimum limits";
inline constexpr const char* kSaveAndClose = "Save and Close";
inline constexpr const char* kCancel = "Cancel";
inline constexpr const char* kInconsistentCaption = "Error! Please fix or cancel ...";
inline constexpr const char* kWidthInconsistent = "Minimum Width is Greater Than Maximim Width!";
inline constexpr const char* kHeightInconsistent = "Minimum Height is Greater Than Maximim Height!";
inline constexpr const char* kDiscardChanges = "Discard changes?";

// Our own: a picture that cannot be read, and limits with nowhere to go.
inline constexpr const char* kUnreadablePicture = "The picture \"%s\" could not be shown.\n\n%s";
inline constexpr const char* kNoFreePart =
    "The image size limits were not saved: the first three parts of this node's Reference are all in use.";

} // namespace quill::texts::image
