/*
 * Holds constant strings only, with nothing to run. Caption tables are read by the ordinal of an
 * enumeration member, so the order of their entries is part of their meaning. Element and
 * attribute names mirror the classes and properties of the model without the leading T or p, as
 * with TOneField and OneField or pNodeIndent and NodeIndent. The model defaults feed the
 * constructors in report_model.cpp. The remaining texts serve the export and use two different
 * kinds of placeholder.
 */
#pragma once
// Fixed texts of the report formats: captions, element and attribute names, extensions,
// the built-in names.

namespace quill::texts {

// The dot is included. This text is also the beginning of the next extension, so a test must look
// at the end of a file name: one that ends in .tqReportEx contains .tqReport but does not end in
// it.
inline constexpr const char* kReportExtension = ".tqReport";
inline constexpr const char* kReportViewExtension = ".tqReportEx";

// ---- captions, one per member in ordinal order ---------------------------------------------

inline constexpr const char* kNodeFilterCaptions[] = {"all nodes in branch", "only visible nodes in branch",
                                                      "just the selected node"};
// Three entries, index 0 to 2. An enumeration member that is added or moved needs the same change
// here, or captions shift to the wrong members and an ordinal of 3 reads past the end.
inline constexpr const char* kNodeFieldExportCaptions[] = {"nodes and fields", "only the nodes",
                                                           "only the fields"};
// The blank at the end of the third caption is part of the text, so a comparison by caption has to
// include it.
inline constexpr const char* kPrefixModeCaptions[] = {"none", "just one", "a dot chain "};
// The last caption goes with ostOnlyOutline, the mode a new report starts with.
inline constexpr const char* kTitleOnOrOffCaptions[] = {"Centered Title", "Left-justified Title",
                                                        "Only Outline"};
// Thirteen entries, index 0 to 12: five kinds of numbering, each with a sample of its first item,
// then eight bullets. The first entry goes with RomanNumeralsUpperCase, the default of a new
// prefix level.
inline constexpr const char* kPrefixesCaptions[] = {"Roman Numerals - capitals:  I",
                                                    "Capital Letters:  A",
                                                    "Arabic Numbers: 1",
                                                    "Small Letters: a",
                                                    "Roman Numerals - lower case: i",
                                                    "Simple Bullet",
                                                    "Triangle Bullet",
                                                    "Circle Bullet",
                                                    "Bullet Operator",
                                                    "Fisheye Bullet",
                                                    "Square with Shadow Bullet",
                                                    "Square White Bullet",
                                                    "Square Black Bullet"};
// Nine entries, index 0 to 8. The # stands for the prefix: with capital letters, index 1 describes
// A. and index 3 describes (A).
inline constexpr const char* kPrefixSurroundModeCaptions[] = {
    "Nothing Before or After:  #", "Period After:  #.", "Parenthesis After:  #)",
    "Parentheses:  (#)",           "Angles:  <#>",      "Brackets:  {#}",
    "Square Brackets:  [#]",       "Dashes:  -#-",      "Underscore:  _#_"};

// ---- the file pair ---------------------------------------------------------------------------

inline constexpr const char* kQOReport = "QOReport";
// The element names follow the nesting of the model: the report holds RVersion, FieldList and the
// five lists, a list holds its sets and a set its levels. Changing a text here changes the name
// used in the files, not just a label.
inline constexpr const char* kRVersion = "RVersion";
inline constexpr const char* kFieldList = "FieldList";
inline constexpr const char* kOneField = "OneField";
inline constexpr const char* kLevelPrefixList = "LevelPrefixList";
inline constexpr const char* kLevelColorList = "LevelColorList";
inline constexpr const char* kLevelStylesList = "LevelStylesList";
inline constexpr const char* kLevelPercentSizeList = "LevelPercentSizeList";
inline constexpr const char* kLevelFontNameList = "LevelFontNameList";
// Spelled Leve, exactly as in the class TOneLevePrefixOrderedSet. As an element name the text must
// keep this spelling to match existing files.
inline constexpr const char* kOneLevePrefixOrderedSet = "OneLevePrefixOrderedSet";
inline constexpr const char* kOneLevelColorOrderSet = "OneLevelColorOrderSet";
inline constexpr const char* kOneLevelStylesOrderedSet = "OneLevelStylesOrderedSet";
inline constexpr const char* kOneLevelPercentSizeOrderedSet = "OneLevelPercentSizeOrderedSet";
// The five set names follow no common pattern, so the name of a set cannot be built from the name
// of its list; use the constants.
inline constexpr const char* kLevelFontNameSet = "LevelFontNameSet";
inline constexpr const char* kOneLevelPrefix = "OneLevelPrefix";
inline constexpr const char* kOneLevelColor = "OneLevelColor";
// The level element of a styles set, matching the class TStyles.
inline constexpr const char* kStyles = "Styles";
inline constexpr const char* kOneLevelPercentSize = "OneLevelPercentSize";
inline constexpr const char* kOneLevelFontName = "OneLevelFontName";

// Attributes of "QOReport".
inline constexpr const char* kQOReportName = "QOReportName";
// The attributes stand in the order in which TQOReport declares its properties, and each constant
// is the property name with k in place of p. That makes a missing one easy to find.
inline constexpr const char* kQORNotes = "QORNotes";
inline constexpr const char* kReportFontSize = "ReportFontSize";
inline constexpr const char* kReportFontName = "ReportFontName";
inline constexpr const char* kReportFontColor = "ReportFontColor";
inline constexpr const char* kReportFontStyles = "ReportFontStyles";
inline constexpr const char* kNodeFilter = "NodeFilter";
inline constexpr const char* kNodeActiveInactiveFilter = "NodeActiveInactiveFilter";
inline constexpr const char* kNodeFieldExport = "NodeFieldExport";
inline constexpr const char* kUseTitleMode = "UseTitleMode";
inline constexpr const char* kNodeIndent = "NodeIndent";
inline constexpr const char* kNodeLeftIndent = "NodeLeftIndent";
inline constexpr const char* kPrefixMode = "PrefixMode";
inline constexpr const char* kPrefixTextDivider = "PrefixTextDivider";
inline constexpr const char* kUseTreeViewColors = "UseTreeViewColors";
inline constexpr const char* kUseTreeViewStyles = "UseTreeViewStyles";
inline constexpr const char* kBlankLineAboveNode = "BlankLineAboveNode";
inline constexpr const char* kBlankLineBelowNode = "BlankLineBelowNode";
// Three similar names must be kept apart: LevelPrefix is the report's choice of a set,
// LevelPrefixList the element that holds the sets, and OneLevelPrefix a single level within a set.
inline constexpr const char* kLevelPrefix = "LevelPrefix";
inline constexpr const char* kLevelColor = "LevelColor";
// The Prefix, First and Second variants recur for styles, size and font name. From kLevelPrefix to
// kLevelFontNameSecond there are 17 constants, as many as mLevelSetPointers returns.
inline constexpr const char* kLevelColorPrefix = "LevelColorPrefix";
inline constexpr const char* kLevelColorFirst = "LevelColorFirst";
inline constexpr const char* kLevelColorSecond = "LevelColorSecond";
inline constexpr const char* kLevelFontStyles = "LevelFontStyles";
inline constexpr const char* kLevelFontStylesPrefix = "LevelFontStylesPrefix";
inline constexpr const char* kLevelFontStylesFirst = "LevelFontStylesFirst";
inline constexpr const char* kLevelFontStylesSecond = "LevelFontStylesSecond";
inline constexpr const char* kLevelPercentSize = "LevelPercentSize";
inline constexpr const char* kLevelPercentSizePrefix = "LevelPercentSizePrefix";
inline constexpr const char* kLevelPercentSizeFirst = "LevelPercentSizeFirst";
inline constexpr const char* kLevelPercentSizeSecond = "LevelPercentSizeSecond";
inline constexpr const char* kLevelFontName = "LevelFontName";
inline constexpr const char* kLevelFontNamePrefix = "LevelFontNamePrefix";
inline constexpr const char* kLevelFontNameFirst = "LevelFontNameFirst";
inline constexpr const char* kLevelFontNameSecond = "LevelFontNameSecond";
inline constexpr const char* kNodeLevelMode = "NodeLevelMode";
// In the model this value has a socket with nmPersistB alone, while the report attributes above
// belong to properties with nmPersistA.
inline constexpr const char* kIndexOfTabControl = "IndexOfTabControl";

// The version is kept as four separate numbers and not as one joined text, so each can be read as
// an integer without splitting.
inline constexpr const char* kRMajorVersion = "RMajorVersion";
inline constexpr const char* kRMinorVersion = "RMinorVersion";
inline constexpr const char* kRReleaseNumber = "RReleaseNumber";
inline constexpr const char* kRBuildNumber = "RBuildNumber";

// Attributes of "OneField".
inline constexpr const char* kName = "Name";
// Up to kValueFontName the constants follow the properties of TOneField in their order, 22 in all
// with kName.
inline constexpr const char* kActive = "Active";
inline constexpr const char* kIsARichEditField = "IsARichEditField";
inline constexpr const char* kLabelString = "LabelString";
inline constexpr const char* kShowLabel = "ShowLabel";
inline constexpr const char* kPlaceValueOnLineBelowLabel = "PlaceValueOnLineBelowLabel";
inline constexpr const char* kBlankLineAboveField = "BlankLineAboveField";
inline constexpr const char* kBlankLineBelowField = "BlankLineBelowField";
inline constexpr const char* kHideIfFieldIsEmpty = "HideIfFieldIsEmpty";
inline constexpr const char* kPrimaryIndent = "PrimaryIndent";
inline constexpr const char* kSecondaryIndent = "SecondaryIndent";
inline constexpr const char* kParagraphIndent = "ParagraphIndent";
inline constexpr const char* kLabelFontAttributesIsCustom = "LabelFontAttributesIsCustom";
inline constexpr const char* kValueFontAttributesIsCustom = "ValueFontAttributesIsCustom";
inline constexpr const char* kLabelColor = "LabelColor";
inline constexpr const char* kValueColor = "ValueColor";
// A new field holds -1 for both sizes, so code that reads these two attributes must accept a
// negative number.
inline constexpr const char* kLabelSize = "LabelSize";
inline constexpr const char* kValueSize = "ValueSize";
inline constexpr const char* kLabelFontStyles = "LabelFontStyles";
inline constexpr const char* kValueFontStyles = "ValueFontStyles";
inline constexpr const char* kLabelFontName = "LabelFontName";
inline constexpr const char* kValueFontName = "ValueFontName";

// Attributes of sets and levels.
inline constexpr const char* kCustomOrderedSet = "CustomOrderedSet";
// An attribute of a single prefix level, not to be confused with the report's LevelPrefix.
inline constexpr const char* kPrefix = "Prefix";
inline constexpr const char* kPrefixSurroundMode = "PrefixSurroundMode";
inline constexpr const char* kTheColor = "TheColor";
// Shared by the colour, styles, size and font-name levels. A prefix level has no such property.
inline constexpr const char* kUseDefault = "UseDefault";
inline constexpr const char* kFontStyles = "FontStyles";
inline constexpr const char* kPercentSize = "PercentSize";
inline constexpr const char* kTheFontName = "TheFontName";

// ---- model defaults ---------------------------------------------------------------------------

inline constexpr const char* kDefaultReportFontName = "Times New Roman";
// A blank, a backslash and t: the divider between a node's prefix and its text.
inline constexpr const char* kDefaultPrefixTextDivider = " \\t";
// As in the divider above, the doubled backslash puts a backslash and a t into the text; a single
// one would make the compiler store a tab.
inline constexpr const char* kDefaultFieldLabel = "Field Label:\\t";

// ---- export files and their boxes -----------------------------------------------------------

inline constexpr const char* kExportFileName = "QuillmarExport%1.rtf";
// The marks of the export files where the file system keeps no user attributes.
inline constexpr const char* kExportMarksFileName = ".QuillmarExport.marks";
inline constexpr const char* kWarningCaption = "Warning ...";
inline constexpr const char* kErrorCaption = "Error ...";
// Neighbouring literals are joined with nothing between them, so each piece must end in its own
// blank where a word follows. The two line breaks in a row set the hint about the menu apart as a
// paragraph.
inline constexpr const char* kSaveAsWarning =
    "The exported file will be opened by your default word processor.  If you intend to save this "
    "exported file for future reference, please save it with a new name (using \"Save As ...\" in your "
    "word processor).  Otherwise, it will be overwritten the next time you perform an export from "
    "Quillmar Outline.\r\n\r\n(You can disable this message from within the \"Options\" menu.)";
// The ## is plain text for the user and not a placeholder. Real file names come from
// kExportFileName, where QString::arg puts the number in place of %1, so 7 gives a name that ends
// in 7.rtf.
inline constexpr const char* kGettingFull =
    "The path where the export files are saved is getting full of files of the form "
    "\"QuillmarExport##.rtf\".  \r\n\r\nYou should ...\r\n   - delete the files you no longer need, "
    "and/or\r\n   - rename the files you would like to keep, and/or\r\n   - change the default path for "
    "these files using the \"Options\" menu of the main window.";
// From You should onwards the advice is the same as in kGettingFull; only the first sentence
// differs, an early notice there and a failed export here. A change to the advice belongs in both.
// The Options menu is also named in kSaveAsWarning, so renaming it touches three texts.
inline constexpr const char* kAlreadyFull =
    "The file could not be exported because default directory is already full of files of the form "
    "\"QuillmarExport##.rtf\".  \r\n\r\nYou should ...\r\n   - delete the files you no longer need, "
    "and/or\r\n   - rename the files you would like to keep, and/or\r\n   - change the default path for "
    "these files using the \"Options\" menu of the main window.";
// Takes the file name through %s, the printf form, which QString::arg would leave as it stands;
// the %1 in kExportFileName works the other way round. The text tells the user that the file was
// written, so it fits only a failure that comes after writing.
inline constexpr const char* kExportNotOpened =
    "The export file \"%s\" was written, but the desktop could not open it: no program for RTF files could be "
    "started.";

} // namespace quill::texts
