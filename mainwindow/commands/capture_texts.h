#pragma once
// The fixed texts of clipboard picture capture.

namespace quill::texts {

inline constexpr const char* kCaptureReferenceIsEmpty = "Reference must contain a valid path.  It is empty.";
inline constexpr const char* kCaptureReferencePathMissing = "Reference path of this node does not exist. \"%s\"";
// The About command's caption while a node is armed, and while none is.
inline constexpr const char* kAboutWhileCapturing = "about";
inline constexpr const char* kAboutCaption = "About";
// The captured file's name: the capture time, then ".jpg".
inline constexpr const char* kCaptureTimeFormat = "yyyymmddhhnnsszzz";
// A captured picture's reference: the armed node's folder, then the file's name.
inline constexpr const char* kCaptureReferencePrefix = "<~>/";

} // namespace quill::texts
