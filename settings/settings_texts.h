/*
 * Gives the names in the settings file a single place, so that code using them shares one
 * spelling. The names mostly follow the properties of TKTreeIni without their leading p, and one
 * attribute name can serve several elements. The spelling is part of the file format: after a
 * change to a string, files saved earlier still carry the old name. Renaming only the constant
 * leaves the format alone.
 */
#pragma once
// Fixed texts of the settings file: extension, element and attribute names, messages.

namespace quill::texts::ini {

// The dot is part of the text, so append it to a bare base name.
inline constexpr const char* kSettingsExtension = ".tqInit";
// The two placeholders are filled in order: the quoted one first, then the error text on its own
// paragraph after the blank line.
inline constexpr const char* kSettingsCouldNotBeSaved = "\"%s\" could not be saved.\n\nError:  %s";

// Elements.
inline constexpr const char* kKTreeIni = "KTreeIni";
// From here to the colour schemes, the names follow the order in which TKTreeIni declares its
// sections, with child elements listed after their parent.
inline constexpr const char* kVersionInformation = "VersionInformation";
inline constexpr const char* kVisual_Parameters = "Visual_Parameters";
// Belongs inside Visual_Parameters; the image window and the report window have differently named
// elements for their places.
inline constexpr const char* kLocation = "Location";
inline constexpr const char* kImageFormLocation = "ImageFormLocation";
inline constexpr const char* kUsageInformation = "UsageInformation";
inline constexpr const char* kCustomPaths = "CustomPaths";
inline constexpr const char* kOpenFileList = "OpenFileList";
// The singular name is for one item and the List name for its container; the two differ by a
// suffix only and are easily mixed up.
inline constexpr const char* kOpenFile = "OpenFile";
inline constexpr const char* kOutlineHistoryList = "OutlineHistoryList";
inline constexpr const char* kOutlineHistoryItem = "OutlineHistoryItem";
inline constexpr const char* kOpenReportList = "OpenReportList";
inline constexpr const char* kOpenReport = "OpenReport";
inline constexpr const char* kReportLocationAndSize = "ReportLocationAndSize";
inline constexpr const char* kReportHistoryList = "ReportHistoryList";
inline constexpr const char* kReportHistoryItem = "ReportHistoryItem";
inline constexpr const char* kColorSchemeList = "ColorSchemeList";
inline constexpr const char* kOneColorScheme = "OneColorScheme";
// One list per colour scheme, not one for the whole file. The order of its items matters, because
// sets are read back by position.
inline constexpr const char* kColorSetList = "ColorSetList";
inline constexpr const char* kOneColorSet = "OneColorSet";

// Attributes.
inline constexpr const char* kIsANewlyCreatedIniObject = "IsANewlyCreatedIniObject";
// The four numbers are combined by mStoredVersion, whose result decides whether the stored colour
// schemes are used, so a number that is not read back can affect that decision.
inline constexpr const char* kMajorVersion = "MajorVersion";
inline constexpr const char* kMinorVersion = "MinorVersion";
inline constexpr const char* kReleaseNumber = "ReleaseNumber";
inline constexpr const char* kBuildNumber = "BuildNumber";
inline constexpr const char* kSubTitleIsVisible = "SubTitleIsVisible";
inline constexpr const char* kWrapRichEditLines = "WrapRichEditLines";
inline constexpr const char* kFontSizeForTreeViewPlus = "FontSizeForTreeViewPlus";
inline constexpr const char* kFontSizeForFields = "FontSizeForFields";
inline constexpr const char* kFontSizeForTabs = "FontSizeForTabs";
// The font name and the flag for using it are separate values, so a name can stay stored while the
// flag is off. The DefaultREFields names below repeat this pairing.
inline constexpr const char* kCustomFontName = "CustomFontName";
inline constexpr const char* kFontNameIsCustom = "FontNameIsCustom";
inline constexpr const char* kDefaultREFieldsFontSize = "DefaultREFieldsFontSize";
inline constexpr const char* kDefaultREFieldsCustomFontName = "DefaultREFieldsCustomFontName";
inline constexpr const char* kDefaultREFieldsUseCustomFontName = "DefaultREFieldsUseCustomFontName";
inline constexpr const char* kShowTheSaveAsWarningOnExport = "ShowTheSaveAsWarningOnExport";
inline constexpr const char* kBuildNewSiblingNodeOnTitleEnterKeyPress =
    "BuildNewSiblingNodeOnTitleEnterKeyPress";
inline constexpr const char* kEnableTreeViewTabToMoveNodes = "EnableTreeViewTabToMoveNodes";
// Left to IsMaximized are shared by the three window places, Location, ImageFormLocation and
// ReportLocationAndSize; changing one string affects all three.
inline constexpr const char* kLeft = "Left";
inline constexpr const char* kTop = "Top";
inline constexpr const char* kWidth = "Width";
inline constexpr const char* kHeight = "Height";
inline constexpr const char* kIsMaximized = "IsMaximized";
// Of the three window places, only ImageFormLocation has this value.
inline constexpr const char* kIsVisible = "IsVisible";
inline constexpr const char* kDateFirstUsed = "DateFirstUsed";
inline constexpr const char* kDateOfLastActivity = "DateOfLastActivity";
inline constexpr const char* kNumberOfTimesStarted = "NumberOfTimesStarted";
inline constexpr const char* kNumberOfActivities = "NumberOfActivities";
inline constexpr const char* kNumberOfDaysUsed = "NumberOfDaysUsed";
// Held in the model as a TEP_TDateTime, like the dates, and not as an integer like the counters.
inline constexpr const char* kTotalAmountOfTimeUsed = "TotalAmountOfTimeUsed";
inline constexpr const char* kdaActive = "daActive";
inline constexpr const char* kdaDCount = "daDCount";
inline constexpr const char* kdaID = "daID";
inline constexpr const char* kdaRD = "daRD";
inline constexpr const char* kdaMP = "daMP";
inline constexpr const char* kdaMD = "daMD";
inline constexpr const char* kdaDUam = "daDUam";
inline constexpr const char* kCustomBasePath = "CustomBasePath";
inline constexpr const char* kCustomExportPath = "CustomExportPath";
inline constexpr const char* kCustomOutlinePath = "CustomOutlinePath";
inline constexpr const char* kCustomColorSchemePath = "CustomColorSchemePath";
inline constexpr const char* kCustomReportFormatPath = "CustomReportFormatPath";
inline constexpr const char* kActiveFile = "ActiveFile";
// The constants end in FileName but the strings in File; the strings are what counts for the file.
inline constexpr const char* kPrimaryFileName = "PrimaryFile";
inline constexpr const char* kSecondaryFileName = "SecondaryFile";
// All four kinds of file pair keep their names in the same two fields of TFilePair, yet each kind
// has its own attribute names, so these are not interchangeable with PrimaryFile and
// SecondaryFile.
inline constexpr const char* kOHIPrimaryFile = "OHIPrimaryFile";
inline constexpr const char* kOHISecondaryFile = "OHISecondaryFile";
inline constexpr const char* kActiveReport = "ActiveReport";
inline constexpr const char* kReportPrimaryFile = "ReportPrimaryFile";
inline constexpr const char* kReportSecondaryFile = "ReportSecondaryFile";
// A view value of the report window, stored beside the window's own Width.
inline constexpr const char* kReportSectionWidth = "ReportSectionWidth";
inline constexpr const char* kExampleWrapLines = "ExampleWrapLines";
inline constexpr const char* kExampleZoomPosition = "ExampleZoomPosition";
inline constexpr const char* kRHIPrimaryFile = "RHIPrimaryFile";
inline constexpr const char* kRHISecondaryFile = "RHISecondaryFile";
inline constexpr const char* kDefaultIndex = "DefaultIndex";
// One attribute holds the whole list of lines, joined with line breaks by mCopySchemesToSettings.
inline constexpr const char* kBackgroundCustomColors = "BackgroundCustomColors";
inline constexpr const char* kName = "Name";
inline constexpr const char* kNotes = "Notes";
inline constexpr const char* kBackgroundColor = "BackgroundColor";
inline constexpr const char* kActiveTabColor = "ActiveTabColor";
// A set uses this name, whereas a scheme uses plain Name.
inline constexpr const char* kColorSetName = "ColorSetName";
inline constexpr const char* kFirstColor = "FirstColor";
inline constexpr const char* kFirstColorCustom = "FirstColorCustom";
inline constexpr const char* kFirstFontStyles = "FirstFontStyles";
inline constexpr const char* kFirstFontStylesCustom = "FirstFontStylesCustom";
// Not the same flag as SecondColorCustom: a set stores both, and SetFromSettings passes them on
// separately. The styles have the same two flags.
inline constexpr const char* kUseCustomSecondaryColor = "UseCustomSecondaryColor";
inline constexpr const char* kSecondColor = "SecondColor";
inline constexpr const char* kSecondColorCustom = "SecondColorCustom";
inline constexpr const char* kUseCustomSecondaryStyles = "UseCustomSecondaryStyles";
inline constexpr const char* kSecondFontStyles = "SecondFontStyles";
inline constexpr const char* kSecondFontStylesCustom = "SecondFontStylesCustom";

} // namespace quill::texts::ini
