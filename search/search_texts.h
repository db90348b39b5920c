#pragma once
// Fixed texts of the saved searches: names, the file's extension, element and attribute
// names.

namespace quill::texts::search {

inline constexpr const char* kSavedSearchExtension = ".tqSearch";
inline constexpr const char* kAdHocSearch = "ad hoc search";
inline constexpr const char* kReferenceSearch = "reference search";
inline constexpr int kReferenceShortcutCode = -2;

inline constexpr const char* kSavedSearchesSetAside =
    "The saved searches in \"%s\" could not be read.\r\nThe file was kept as \"%s\"; the saved searches start "
    "anew.";
inline constexpr const char* kCouldNotBeSaved = "\"%s\" could not be saved.\n\nError:  %s";

// Elements.
inline constexpr const char* kgSavedSearches = "gSavedSearches";
inline constexpr const char* kOneSearch = "OneSearch";
inline constexpr const char* kSearchHistory = "SearchHistory";
inline constexpr const char* kTextOfTheSearch = "TextOfTheSearch";
inline constexpr const char* kSVersion = "SVersion";

// Attributes.
inline constexpr const char* kName = "Name";
inline constexpr const char* kWholeWord = "WholeWord";
inline constexpr const char* kMatchCase = "MatchCase";
inline constexpr const char* kWrapAround = "WrapAround";
inline constexpr const char* kSearchDirectionIsDown = "SearchDirectionIsDown";
inline constexpr const char* kSearchModeIsRegularExpressions = "SearchModeIsRegularExpressions";
inline constexpr const char* kNodeRangeIsOnlyVisible = "NodeRangeIsOnlyVisible";
inline constexpr const char* kFieldRangeIsOnlySelected = "FieldRangeIsOnlySelected";
inline constexpr const char* kSearchScope = "SearchScope";
inline constexpr const char* kFieldSelection = "FieldSelection";
inline constexpr const char* kShortcutCode = "ShortcutCode";
inline constexpr const char* kSearchText = "SearchText";
inline constexpr const char* kSMajorVersion = "SMajorVersion";
inline constexpr const char* kSMinorVersion = "SMinorVersion";
inline constexpr const char* kSReleaseNumber = "SReleaseNumber";
inline constexpr const char* kSBuildNumber = "SBuildNumber";

} // namespace quill::texts::search
