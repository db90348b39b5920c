/*
 * Holds the strings that identify outline data on disk, which the layouts in outline_files.cpp use
 * for reading and writing alike. Changing an element or attribute name changes the file format:
 * files saved under the old name would no longer match the layout.
 */
#pragma once
// Fixed texts of the outline files: element and attribute names, extensions.

namespace quill::texts {

inline constexpr const char* kOutlineExtension = ".tqOutline";
// Begins with the whole primary extension, so a test for ".tqOutline" anywhere in a file name also
// matches the view-state file.
inline constexpr const char* kOutlineViewExtension = ".tqOutlineEx";

inline constexpr const char* kKTRoot = "KTRoot";
inline constexpr const char* kOVersion = "OVersion";
inline constexpr const char* koReFont = "oReFont";
// Names the root's top key and the child keys inside each key, so every level of the tree uses the
// same element.
inline constexpr const char* kKey = "Key";

inline constexpr const char* kRootTitle = "RootTitle";
inline constexpr const char* kOutlineCreationTimeStamp = "OutlineCreationTimeStamp";
inline constexpr const char* kOutlineLastSavedTimestamp = "OutlineLastSavedTimestamp";
inline constexpr const char* kOutlineNotes = "OutlineNotes";
inline constexpr const char* kColorSchemeName = "ColorSchemeName";

inline constexpr const char* kOMajorVersion = "OMajorVersion";
inline constexpr const char* kOMinorVersion = "OMinorVersion";
inline constexpr const char* kOReleaseNumber = "OReleaseNumber";
inline constexpr const char* kOBuildNumber = "OBuildNumber";

inline constexpr const char* kReCustomFontSize = "ReCustomFontSize";
inline constexpr const char* kReCustomFontName = "ReCustomFontName";
inline constexpr const char* kReUseCustomFontName = "ReUseCustomFontName";

inline constexpr const char* kCreationDate = "CreationDate";
inline constexpr const char* kModifiedDate = "ModifiedDate";
inline constexpr const char* kTitle = "Title";
inline constexpr const char* kExternalReference = "ExternalReference";
inline constexpr const char* kKeyWords = "KeyWords";
inline constexpr const char* kSummary = "Summary";
inline constexpr const char* kNotes = "Notes";
inline constexpr const char* kNodeIsActive = "NodeIsActive";

// A text for a title, not an element or attribute name.
inline constexpr const char* kOutlineTopKeyTitle = "Top Outline Node";

} // namespace quill::texts
