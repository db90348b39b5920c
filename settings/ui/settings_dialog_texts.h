/*
 * Holds the wording of the settings dialogs in one place, as constants that the dialogs pass to
 * their controls. The dialog code converts them with QString::fromLatin1, so a character outside
 * Latin-1 would come out garbled.
 */
#pragma once
// Fixed texts of the settings dialogs: captions, hints, messages and placeholders.

namespace quill::texts {

// Both font dialogs.
inline constexpr const char* kPointsExample = "%d points";
// Format puts the default font's name in place of %s, so the placeholder must stay.
inline constexpr const char* kDefaultFontExample = "%s (default)";
inline constexpr const char* kFontNameBox = "Font Name";
inline constexpr const char* kDefaultFontRadio = "Default Font";
inline constexpr const char* kCustomFontRadio = "Custom Font";
// Shared by the notes font and default folders dialogs; a change shows in both.
inline constexpr const char* kOk = "OK";

// The global font dialog.
inline constexpr const char* kTreeViewFontCaption = "Global Font Names and Sizes";
inline constexpr const char* kTreeViewFontPlaceholder = "1122m";
// The range is plain text and sets no limit itself; the bar's limits come from fMin and fMax of
// its layout.
inline constexpr const char* kOutlineFontSizeBox = "Outline Font Size: 8 - 72";
inline constexpr const char* kFieldFontSizeBox = "Field Font Size:  8 - 14";
inline constexpr const char* kTabFontSizeBox = "Tab Font Size:  8 - 14";
inline constexpr const char* kTreeFontNameBoxHint =
    "This box is used to choose the font for the outline and some fields.";
inline constexpr const char* kTreeDefaultFontHint = "Press this to use the default font of the program.";
inline constexpr const char* kTreeCustomFontHint = "Press this to select a custom font.";
inline constexpr const char* kOutlineSizeBoxHint = "Move the slider to change the font size for the outline.";
inline constexpr const char* kOutlineSizeBarHint = "Move this slider to change the outline font size.";
inline constexpr const char* kOutlineSizeExampleHint = "the example outline font size";
inline constexpr const char* kFieldSizeBoxHint =
    "Move the slider to change the font size for most of the fields.";
inline constexpr const char* kTabSizeBoxHint =
    "Move the slider to change the font size for the TABS of each outline.";
inline constexpr const char* kTreeOkHint = "Press this to close the dialog and use what was selected.";

// The notes font dialog.
inline constexpr const char* kRichEditFontCaption = "Edit Notes Field Fonts for Current Outline";
inline constexpr const char* kRichEditFontCaptionCurrent = "Edit Notes Field Fonts for CURRENT Outline";
inline constexpr const char* kRichEditFontCaptionNew = "Edit Notes Field Fonts Defaults for NEW Outlines";
// The first custom font name. If the caller assigns no other, mFillFontNames replaces it with the
// default name, unless a font of this name is installed.
inline constexpr const char* kRichEditFontPlaceholder = "021R2";
// Must agree with the 8 and 36 in the notes dialog's size layout.
inline constexpr const char* kNotesFontSizeBox = "Font Size: from 8 to 36 points";
inline constexpr const char* kNotesSizeBarHint = "Drag or use left/right arrows to change.";
inline constexpr const char* kNotesFontNameBoxHint = "This is for selecting the font name for the Notes field.";
inline constexpr const char* kNotesDefaultFontHint = "Choose this to use the default font of the program.";
inline constexpr const char* kNotesCustomFontHint = "Choose this to select a special font.";
inline constexpr const char* kNotesFontExampleHint = "This is an example of the selected font.";
inline constexpr const char* kNotesFontListHint = "Use this to select the font.";

// The default-folders dialog.
inline constexpr const char* kDefaultPathsCaption = "Default Directories";
// Stands in the rows until real paths are assigned. mSetPath ignores an equal value, so this must
// not be a text that could be a real path.
inline constexpr const char* kPathPlaceholder = "This string is random enough.";
inline constexpr const char* kCancel = "Cancel";
inline constexpr const char* kPathsOkHint = "Press this to close the dialog and save your changes.";
inline constexpr const char* kDiscardChanges = "Discard changes?";
// %s takes the folder's path, set off from the sentence by a blank line.
inline constexpr const char* kPathNotCreated =
    "The path does not exist and could not be created.\r\n\r\n%s";

} // namespace quill::texts
