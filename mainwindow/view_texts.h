/*
 * Gives the view, font, folder and colour commands their captions and folder names as shared
 * constants.
 */
#pragma once
// Fixed texts of the view, font, folder and colour commands.

namespace quill::texts {

inline constexpr const char* kGlobalFontsCaption = "Global Font Names and Sizes";
inline constexpr const char* kNotesFontCurrentCaption = "Edit Notes Field Fonts for CURRENT Outline";
inline constexpr const char* kNotesFontDefaultsCaption = "Edit Notes Field Fonts Defaults for NEW Outlines";
inline constexpr const char* kDefaultDirectoriesCaption = "Default Directories";
inline constexpr const char* kExportsFolder = "Exports";
// TKTreePersist::mInitializeIni spells this name out as its own literal, so a change here alone
// does not change the start-up folder.
inline constexpr const char* kOutlinesFolder = "Outlines";
inline constexpr const char* kColorSchemesFolder = "ColorSchemes";
inline constexpr const char* kReportsFolder = "Reports";
// The %s marks the place of the colour and must stay in a reworded text.
inline constexpr const char* kSetsTheNodeColorTo = "Sets the node color to %s";
inline constexpr const char* kFontColorGlyph = "A";

} // namespace quill::texts
