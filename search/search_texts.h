/*
 * Supplies the constants that the saved-search code shares, as inline constexpr so that several
 * source files can include them without clashing definitions. The element and attribute names are
 * used by the layouts for both writing and reading, so changing one cuts off the data saved under
 * the old name. The message texts are printf-style patterns, so a reworded one must keep the
 * number, kind and order of its placeholders. The ad hoc and reference names are also data, which
 * mNormalize writes into the searches.
 */
#pragma once
// Fixed texts of the saved searches: names, the file's extension, element and attribute
// names.

namespace quill::texts::search {

inline constexpr const char* kSavedSearchExtension = ".tqSearch";
inline constexpr const char* kAdHocSearch = "ad hoc search";
// mNormalize recognises the reference search by this exact text. If it changed, an entry saved
// under the old name would count as an ordinary search and a new reference search would be
// inserted before it.
inline constexpr const char* kReferenceSearch = "reference search";
// Being negative, it cannot coincide with a quick-search mark or with the 0 of a new search.
inline constexpr int kReferenceShortcutCode = -2;

inline constexpr const char* kSavedSearchesSetAside =
    "The saved searches in \"%s\" could not be read.\r\nThe file was kept as \"%s\"; the saved searches start "
    "anew.";
inline constexpr const char* kCouldNotBeSaved = "\"%s\" could not be saved.\n\nError:  %s";

// The find step's messages.
inline constexpr const char* kSearchCompleted = "Search completed. No more occurances of \"%s\".";
inline constexpr const char* kCannotFind = "Cannot find: \"%s\"";

// The find dialog.
inline constexpr const char* kFindCaption = "Search ...";
inline constexpr const char* kEmptySearch = "empty";
inline constexpr const char* kAtLeastOneField = "At least one field must be selected.";
inline constexpr const char* kNameInUse = "The name, %s, is already in use.";
inline constexpr const char* kSaveSearchAsCaption = "Save Search as ...";
inline constexpr const char* kSaveSearchAsPrompt = "Search Name:";
inline constexpr const char* kRenameCaption = "Rename Search As ...";
inline constexpr const char* kRenamePrompt = "New Search Name:";
inline constexpr const char* kConfirmCaption = "Confirm";
inline constexpr const char* kConfirmDelete = "Do you want to delete this search: \"%s\"?";
inline constexpr const char* kWrongParentIndex = "Internal Error: Wrong Parent Index.";
inline constexpr const char* kBuildReferenceHint = "Builds to the clipboard a reference field search command.";
// The number is written as at least four lower-case hexadecimal digits: 26 with the text abc gives
// "[Search:001a:abc]".
inline constexpr const char* kReferenceCommand = "[Search:%.4x:%s]";

// The find commands of the main window.
inline constexpr const char* kSearchStringBlank = "Search string cannot be blank.";
inline constexpr const char* kReferenceNotPasted =
    "The Reference Search command \"%s\" is in the clipboard.\r\nAs the reference field contained information, it "
    "was NOT pasted there.";
inline constexpr const char* kReferencePasted = "The Reference Search command has been pasted into the Reference field.";
inline constexpr const char* kReferenceInClipboard =
    "The Reference Search command \"%s\" has been placed in the clipboard.\r\nYou must paste it in the reference "
    "field of your choice.";
inline constexpr const char* kReferenceMustEnd =
    "The Reference Search must end with a \"]\".  You can add notes after a pipe \"|\".";
inline constexpr const char* kQuickSearchCaption = "quick search %d";
// Equals the first eight characters of kReferenceCommand; the two have to change together.
inline constexpr const char* kSearchPrefix = "[Search:";

// Elements.
inline constexpr const char* kgSavedSearches = "gSavedSearches";
// One such element stands for each search; it holds one SearchHistory, which holds a
// TextOfTheSearch for each text.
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
// The four version attributes belong to the SVersion element, and mNormalize rewrites them
// together when the build has changed.
inline constexpr const char* kSMajorVersion = "SMajorVersion";
inline constexpr const char* kSMinorVersion = "SMinorVersion";
inline constexpr const char* kSReleaseNumber = "SReleaseNumber";
inline constexpr const char* kSBuildNumber = "SBuildNumber";

} // namespace quill::texts::search
