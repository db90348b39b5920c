/*
 * Supplies the wording of the report settings as compile-time constants, with small tables that
 * tie the wording to numbers used elsewhere. The central number is the level-set kind: 0 prefixes,
 * 1 colours, 2 styles, 3 sizes, 4 font names. kLevelRows and kLevelsMenuModes translate a row or a
 * menu position into that kind, and the kind then picks the words for the list editor. Parallel
 * arrays are matched by position alone, so an entry added, removed or moved in one has to be
 * changed in its partner too. Texts containing %s or %d are formats that need their argument
 * filled in before display.
 */
#pragma once
// The fixed texts of the report settings: the level-set list editor, the field options
// and the settings panel.

namespace quill::texts {

inline constexpr char kEditListsDesignCaption[] = "Quillmar Reports:  Edit Level Lists";
inline constexpr char kAreYouSure[] = "Are you sure?";
inline constexpr char kSetNameCaption[] = "set name:";
inline constexpr char kCloseCaption[] = "Close";
inline constexpr char kCloseHint[] = "Press this to close this dialog and return to the Reports Dialog.";
inline constexpr char kDeleteSetHint[] = "Press this to delete the selected set.";
inline constexpr char kDeleteLevelHint[] = "This will deleted the selected level in the set.";
inline constexpr char kPrefixComboHint[] =
    "Use this to choose the particular bullet or numbering for the selected level.";
inline constexpr char kDecorComboHint[] = "Use this to choose the decoration for the selected bullet or numbering.";
inline constexpr char kEditColorHint[] = "Press this to select a custom color for this level.";
inline constexpr char kSizeTrackBarHint[] = "Slide this to change the custom size.";
inline constexpr char kFontComboHint[] = "Use this to choose the custom font name.";
inline constexpr const char* kStyleBoxCaptions[] = {"bold", "italic", "underline", "strikeout"};
// Matched by position with kStyleBoxCaptions, and kStyleWords further down keeps the same order:
// bold, italic, underline, strikeout.
inline constexpr const char* kStyleBoxHints[] = {
    "Check to include Bold in the custom font styles.", "Check to include Italics in the custom font styles.",
    "Check to include Underline in the custom font styles.",
    "Check to include Strikeout in the custom font styles."};
// The default-or-custom groups of kinds 1 to 4: caption and hint.
inline constexpr const char* kChoiceCaptions[] = {"color", "styles", "sizes", "font"};
// Entry 0 belongs to kind 1, so the index is the kind minus 1: sizes are kind 3 and sit at entry
// 2. kKindWords and kNewSetNames differ, as they are indexed by the kind itself.
inline constexpr const char* kChoiceHints[] = {
    "to choose between the default color or a custom color",
    "to choose between the default style and a custom style",
    "to choose between the default size or a custom size",
    "to choose between the default font name or a custom font name"};
inline constexpr const char* kChoiceItems[] = {"default", "custom"};

// Actions: name, caption at design time.
inline constexpr char kAddLevelActionCaption[] = "Add a New Level Element";
inline constexpr char kDeleteLevelActionCaption[] = "Delete the Selected Element";
inline constexpr char kAddSetActionCaption[] = "Add a New Bullet and Numbering Set";
inline constexpr char kDeleteSetActionCaption[] = " Delete the Selected Set";
inline constexpr char kEditColorActionCaption[] = "Select Custom Color";

// The texts of one kind: the fixed ones of kind 0 and, for kinds 1 to 4, a format in
// which "%s" stands for the kind word.
struct TEditListsKindTexts {
    // Both tables below fill these members by position, and all ten have the same type, so the
    // compiler accepts two swapped texts without complaint. Reorder or insert a member only
    // together with the entries of kPrefixKindTexts and kOtherKindTexts.
    const char* fCaption;
    const char* fListsLabel;
    const char* fValuesLabel;
    const char* fAddSetCaption;
    const char* fAddSetHint;
    const char* fSetListHint;
    const char* fSetNameHint;
    const char* fAddLevelCaption;
    const char* fAddLevelHint;
    const char* fLevelListHint;
};
inline constexpr TEditListsKindTexts kPrefixKindTexts{
    "Quillmar Reports:  Edit Bullet and Number Level Set List",
    "Master List of Bullet and Numbering Level Sets",
    "Values for the Selected Bullet and Numbering Level Set",
    "Add a new set of Bullet and Numbering levels",
    "Press this to add a new set of bullet and numbering levels.",
    "All the sets of Bullets and Numbering for the outline nodes",
    "the name of the selected set of Bullet and Numbering levels",
    "Add a new Bullet and Numbering level",
    "This will add a new level to the bullet and numbering set.",
    "This is the Bullet and Numbering values for all the levels of this set."};
// Each of these ten texts holds exactly one %s, so one kind word completes any of them. With kind
// 3 the word is "Font Sizes" and the second text becomes "Master List of Font Sizes Level Sets".
inline constexpr TEditListsKindTexts kOtherKindTexts{
    "Quillmar Reports:  Edit %s Level Set List",
    "Master List of %s Level Sets",
    "Values for the Selected %s Level Set",
    "Add a new set of %s levels",
    "Press this to add a new set of %s levels.",
    "all the sets of %s levels",
    "the name of the selected set of %s levels",
    "Add a new %s level",
    "This will add a new level to the %s set.",
    "This is the %s values for all the levels of this set."};
// The kind words of kinds 1 to 4, and the names of new sets of kinds 0 to 4.
inline constexpr const char* kKindWords[] = {"", "Font Color", "Font Styles", "Font Sizes", "Font Names"};
// Unlike kKindWords, whose entry 0 is only an empty filler that keeps the index equal to the kind,
// this table has real text for kind 0 as well.
inline constexpr const char* kNewSetNames[] = {"<New Prefix Set> ...", "<New Color Set> ...",
                                               "<New Styles Set> ...", "<New Sizes Set> ...",
                                               "<New Font Names Set> ..."};

// Entry texts of the levels.
inline constexpr char kDefaultEntry[] = "default";
inline constexpr char kDefaultColorEntry[] = "default color";
inline constexpr char kCustomColorPrefix[] = "custom: ";
inline constexpr char kNormalStyleEntry[] = "normal";
// Each word ends in a blank, so words can be joined without a separator: bold and italic give
// "bold italic ", with one blank left at the end.
inline constexpr const char* kStyleWords[] = {"bold ", "italic ", "underline ", "strikeout "};
inline constexpr char kDefaultSizeEntry[] = "100 % (default)";
// The doubled percent sign prints as one, so 120 gives "120 %". That is the same layout as the
// fixed entry for 100 above.
inline constexpr char kSizeEntry[] = "%d %%";
// This is a font family name and not mere wording, so it has to stay spelled as the font system
// knows it.
inline constexpr char kNewLevelFontName[] = "Times New Roman";


// ---- field options

// The list's groups and rows: group, caption, the field's name.
struct TFieldRowText {
    // Index into kFieldGroups: 0 is "Root Node", 1 is "Main Nodes".
    int fGroup;
    const char* fCaption;
    // An identifier, not display text. It can differ from the caption, as "Reference" does from
    // qOutlineNodeExternalReferenceEdit, so rewording a caption must leave it alone.
    const char* fFieldName;
};
inline constexpr const char* kFieldGroups[] = {"Root Node", "Main Nodes"};
// Rows of one group stand together, in the order of kFieldGroups.
inline constexpr TFieldRowText kFieldRows[] = {
    {0, "Outline Title", "qRootTitleEdit"},
    {0, "Outline Notes", "qOutlineNotesRichEdit"},
    {1, "Title", "qOutlineNodeTitleEdit"},
    {1, "Reference", "qOutlineNodeExternalReferenceEdit"},
    {1, "Key Words", "qOutlineNodeKeyWordsEdit"},
    {1, "Summary", "qOutlineNodeSummaryMemo"},
    {1, "Notes", "qOutlineNodeNotesRichEdit"}};
inline constexpr char kShowLabelCaption[] = "Show Label";
inline constexpr char kPlaceBelowCaption[] = "Place Value BELOW Label";
inline constexpr char kFieldLabelCaption[] = "Field Label:";
inline constexpr char kHideIfEmptyCaption[] = "Hide if field is EMPTY";
inline constexpr char kBlankAboveCaption[] = "Blank line ABOVE field";
inline constexpr char kBlankBelowCaption[] = "Blank line BELOW field";
inline constexpr char kBlankAboveHint[] = "Check this to make sure that a blank line exists above the field.";
inline constexpr char kBlankBelowHint[] = "Check this to make sure a blank line exists below the field.";
inline constexpr char kPrimaryCaption[] = "primary:";
inline constexpr char kSecondaryCaption[] = "secondary:";
inline constexpr char kParagraphCaption[] = "paragraph:";
inline constexpr char kLabelFontCaption[] = "label font";
inline constexpr char kValueFontCaption[] = "value font";
inline constexpr char kLabelFontCommand[] = "choose field label font";
inline constexpr char kValueFontCommand[] = "choose field value font";
inline constexpr char kDiffering[] = "----";
// The text argument comes first, then a whole number: "Times New Roman" and 12 give "Times New
// Roman  12".
inline constexpr char kFontExample[] = "%s  %d";
inline constexpr char kIndentValue[] = "%d";

// ---- the settings panel

inline constexpr char kForInformationOnly[] = "for information only";
inline constexpr char kSelectCaption[] = "Select";
inline constexpr char kEditListCaption[] = "Edit List";
inline constexpr char kSequenceCaption[] = "sequence:";
// The same words as kPrimaryCaption in the field options, but a separate constant, so changing one
// leaves the other as it is.
inline constexpr char kNodePrimaryCaption[] = "primary:";
inline constexpr char kNodeParagraphCaption[] = "paragraph:";
inline constexpr char kUseColorsCaption[] = "Use Colors ...";
inline constexpr char kUseStylesCaption[] = "Use Styles ...";
// The outline choice comes first: mColorSource and mStyleSource return button 0 for true, from the
// outline, and button 1 for false.
inline constexpr char kFromOutline[] = "from outline";
inline constexpr char kFromReport[] = "from report";
inline constexpr char kLevelModeCaption[] = "Font Characteristics for Each Node Level";
inline constexpr const char* kLevelModeItems[] = {"default", "single font for each level",
                                                  "multiple fonts for each level"};
inline constexpr char kSimpleTab[] = "font characteristics for all the text, including bullets and numbers";
inline constexpr const char* kAdvancedTabs[] = {"bullets and numbers", "primary text", "secondary text"};
// The four level rows: caption, drop-down lines, editor mode.
struct TLevelRowText {
    const char* fCaption;
    int fDropDownCount;
    // The kind number that mEditTheMasterList takes, which is not the row's own position.
    int fMode;
};
// The rows must follow TLevelRow: lrSizes, lrStyles, lrColors, lrFonts. Row lrSizes is position 0
// but carries mode 3, the sizes kind.
inline constexpr TLevelRowText kLevelRows[] = {
    {"sizes:", 12, 3}, {"styles:", 12, 2}, {"colors:", 20, 1}, {"fonts:", 12, 4}};
inline constexpr char kWrapLinesCaption[] = "Wrap Lines";
// Takes a whole percentage. The zoom factor is 1.2 to the power (position - 3), so position 3
// reads "100 %" and position 4 reads "120 %".
inline constexpr char kZoomText[] = "%d %%";
inline constexpr char kZoomHint[] =
    "This slider increases or decreases the size of the font for all text except that from the Notes field.  "
    "(That field contains its own font attributes.)";
inline constexpr char kReportFontExample[] = "%s  %d";

// Category captions: the own one, then the one while disabled by the node/field filter.
inline constexpr char kFieldOptionsDisabled[] = "Field Options:  DISABLED by Global Node/Field Filter";
// The three entries follow cBullets, cLayout and cLevels, so the index is the category minus
// cBullets. kNodePanelDisabled must keep the same order.
inline constexpr const char* kNodePanelCaptions[] = {"Outline Node Bullet and Numbering Options",
                                                     "Outline Node Layout Options",
                                                     "Outline Node Formatting Options for the Outline Levels"};
inline constexpr const char* kNodePanelDisabled[] = {
    "Outline Node Bullet Options:  DISABLED by Global Node/Field Filter",
    "Outline Node Layout Options:  DISABLED by Global Node/Field Filter",
    "Outline Node Level Options:  DISABLED by Global Node/Field Filter"};

// Menus and commands.
inline constexpr char kLevelsMenu[] = "Levels";
inline constexpr const char* kLevelsMenuItems[] = {"Edit Level Bullets and Numbers", "Edit Level Sizes",
                                                   "Edit Level Font Names", "Edit Level Colors",
                                                   "Edit Level Styles"};
// Gives the editor mode for the item at the same position in kLevelsMenuItems, because the menu
// order differs from the kind order. Item 1, "Edit Level Sizes", gives 3, and item 3, "Edit Level
// Colors", gives 1.
inline constexpr int kLevelsMenuModes[] = {0, 3, 4, 1, 2};
inline constexpr char kFontsMenu[] = "Fonts";
inline constexpr char kChooseDefaultFont[] = "choose default font";
inline constexpr char kExportMenu[] = "Export";
// This caption and the next two stand in the order of FExportActions, entries 0 to 2: open, open
// using zoom, copy.
inline constexpr char kOpenInWordProcessor[] = "Open in word processor";
inline constexpr char kOpenUsingZoom[] = "Open in word processor using zoom factor";
inline constexpr char kCopyToClipboard[] = "Copy to clipboard";
inline constexpr char kOptionsMenu[] = "Options";
inline constexpr char kSaveAsWarningOption[] = "Show  \"Save As\" warning when opening in word processor";

} // namespace quill::texts
