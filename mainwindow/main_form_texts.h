/*
 * Holds the caption, font name, messages, menu texts and file extensions of the main window as
 * compile-time constants. Several strings are format patterns, so whoever fills one has to pass
 * arguments that match its %s and %d marks in number, type and order. Being inline constexpr, the
 * constants can be included in many source files without clashing at link time.
 */
#pragma once
// The main window's fixed texts.

namespace quill::texts {

inline constexpr const char* kMainFormCaption = "Quillmar Outline";
inline constexpr const char* kMainFormFont = "Tahoma";
inline constexpr const char* kReleaseModeMessage = "Build Configuration:  Release Mode";
inline constexpr const char* kProtectedRaiseInFormCloseQuery = "protected Raise in FormCloseQuery";
inline constexpr const char* kProtectedRaiseInFormDestroy = "protected Raise in FormDestroy";

inline constexpr const char* kConfirm = "Confirm";
inline constexpr const char* kConfirmSave = "Confirm -abc";
inline constexpr const char* kSaveNewFile = "Save new file \"%s\" ?";
inline constexpr const char* kSaveFile = "Save \"%s\"?";
// Takes one argument, shown inside the quotes; the blank line sets the advice apart from the
// statement.
inline constexpr const char* kReadOnlyPrimary = "\"%s\" is read-only.\n\nTo save it, use the \"Save as ...\" command.";
inline constexpr const char* kReadOnlySecondary =
    "Display information cannot be saved as file is read-only.\n\n%s";
inline constexpr const char* kErrorWhileSaving = "Error while attempting to save: %s";
inline constexpr const char* kOutlineKind = "outline";
// The one pattern here that takes a number: %d needs an integer, where the other patterns take
// text.
inline constexpr const char* kCloseAllCounted = "Are you sure you want to ALL %d outlines?";
inline constexpr const char* kCloseAllPlain = "Are you sure you want to ALL the outlines?";
inline constexpr const char* kCloseAllButActive = "Are you sure you want to close ALL BUT the displayed outline?";
inline constexpr const char* kTabHint = "%s:  %s";
inline constexpr const char* kMenuCaption = "%s:  %s";
inline constexpr int kMenuCaptionLimit = 70;
inline constexpr const char* kMenuCaptionCut = " ...";

inline constexpr const char* kNoTreeNodeIsSelected = "No tree node is selected.";
inline constexpr const char* kNoTreeNodeIsActive = "No tree node is active.";
inline constexpr const char* kNoReportIsActive = "No report is active.";

// This is also the beginning of the secondary extension: "a.tqOutlineEx" contains ".tqOutline". A
// test must therefore compare the whole extension, not search for this text within the name.
inline constexpr const char* kPrimaryExtension = ".tqOutline";
inline constexpr const char* kSecondaryExtension = ".tqOutlineEx";
inline constexpr const char* kSavedSearchExtension = ".tqSearch";

} // namespace quill::texts
