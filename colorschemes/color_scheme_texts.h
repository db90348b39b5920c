#pragma once
// Fixed texts of the colour-scheme files: extension, element and attribute names, the
// font-style texts and the messages of import and export.

namespace quill::texts {

inline constexpr const char* kProductName = "Quillmar Outline";
inline constexpr const char* kColorSchemeExtension = ".tqColorScheme";

inline constexpr const char* kKqColorScheme = "KqColorScheme";
inline constexpr const char* kCsColorSetList = "CsColorSetList";
inline constexpr const char* kCsOneColorSet = "CsOneColorSet";

inline constexpr const char* kCsName = "CsName";
inline constexpr const char* kCsNotes = "CsNotes";
inline constexpr const char* kCsBackgroundColor = "CsBackgroundColor";
inline constexpr const char* kCsActiveTabColor = "CsActiveTabColor";

inline constexpr const char* kCsColorSetName = "CsColorSetName";
inline constexpr const char* kCsFirstColor = "CsFirstColor";
inline constexpr const char* kCsFirstColorCustom = "CsFirstColorCustom";
inline constexpr const char* kCsFirstFontStyles = "CsFirstFontStyles";
inline constexpr const char* kCsFirstFontStylesCustom = "CsFirstFontStylesCustom";
inline constexpr const char* kCsUseCustomSecondaryColor = "CsUseCustomSecondaryColor";
inline constexpr const char* kCsSecondColor = "CsSecondColor";
inline constexpr const char* kCsSecondColorCustom = "CsSecondColorCustom";
inline constexpr const char* kCsUseCustomSecondaryStyles = "CsUseCustomSecondaryStyles";
inline constexpr const char* kCsSecondFontStyles = "CsSecondFontStyles";
inline constexpr const char* kCsSecondFontStylesCustom = "CsSecondFontStylesCustom";

// The display texts of the font styles, in ordinal order.
inline constexpr const char* kCsFontStyleTexts[] = {"Bold", "Italic", "Underline", "Strikeout"};

// Indexed by TColorSchemeImportResult; "%s" is the file's name without folder and extension.
inline constexpr const char* kColorSchemeImportMessages[] = {
    "The color scheme, \"%s\", was successfully imported.",
    "The color scheme, \"%s\", was successfully imported but with a new name because of a name "
    "conflict.",
    "The color scheme, \"%s\", was not found.",
    "The color scheme, \"%s\", was NOT imported because it already exists in the list of color "
    "schemes.",
    "The color scheme, \"%s\", was NOT imported because of an unexpected problem."};

// The error box of a failed export: the file name, then the write's error text.
inline constexpr const char* kColorSchemeNotSaved = "\"%s\" could not be saved.\n\nError:  %s";

} // namespace quill::texts
