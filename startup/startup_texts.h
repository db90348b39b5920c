/*
 * Holds constants only, each an inline constexpr text with one definition shared by the files that
 * include it. Texts with %s or %d are patterns: the values put in must match the placeholders in
 * number, order and kind. The splash window reads its texts as Latin-1, so a character outside
 * that set would come out wrong there.
 */
#pragma once
// Fixed texts of start-up: option prefixes, folder names, messages, and the texts of the
// first-run dialog, the splash window and the About box.

namespace quill::texts::start {

// The heading of the splash window. The first frame's title and the box for lost parameters spell
// the same name out themselves, as do several messages below, so a new name has to be entered in
// those places too.
inline constexpr const char* kProgramName = "Quillmar Outline";
// The splash window puts this at 58 pixels from the left in a panel 279 wide, which leaves 221
// pixels; a longer line is cut off at the edge.
inline constexpr const char* kCopyright = "Copyright (c) 2026 Tolvek";
// Two folder levels in one text, so creating the folder means creating its parent as well.
inline constexpr const char* kMakerFolder = "Tolvek/Quillmar";
inline constexpr const char* kVersionCaption = "version %s   %s";

// Three spellings of one option. The colon is part of each, so none is the beginning of another:
// "-p:" does not match "-Path:" even when case is ignored, and the order of the entries does not
// affect a prefix test.
inline constexpr const char* kPathPrefixes[] = {"-p:", "-Path:", "-PersistPath:"};
// "-PersistName:" and "-PersistPath:" agree in their first eight characters, so only a comparison
// of the whole prefix tells the two options apart.
inline constexpr const char* kNamePrefixes[] = {"-n:", "-Name:", "-PersistName:"};

// This and the next three are single folder names without a separator; the code that joins them to
// a path has to supply it.
inline constexpr const char* kColorSchemes = "ColorSchemes";
inline constexpr const char* kReports = "Reports";
inline constexpr const char* kOutlines = "Outlines";
inline constexpr const char* kExports = "Exports";

// Messages of the start-up driver.
inline constexpr const char* kProgramIsTerminating = "Program is terminating ...";
inline constexpr const char* kFileNameIsEmpty = "File name is empty.";
// The limit is put in as text, not as a number, because the placeholder is %s.
inline constexpr const char* kFileNameTooLong = "Too Long: Must be less than %s characters.";
inline constexpr const char* kInvalidFileNameCharacters =
    "Contains invalid file name character(s) in ...\r\n\r\n\"%s\"";
inline constexpr const char* kBadPathCharacters = "Bad Path Characters in:  %s";
inline constexpr const char* kCancelledByUser = "Quillmar Outline cancelled by user.";
inline constexpr const char* kCommandLineFileNotFound =
    "The init file specified in the command line was not found.";
// The extension is already in the text, so the value put in is the bare name: "Home" reads as
// "Home.tqInit," while a full file name would show the extension twice.
inline constexpr const char* kInitFileNotFound =
    "The initialization file, \"%s.tqInit,\" does not exist or could not be located.  A new one "
    "will be built.";
inline constexpr const char* kChooseLocation =
    "This new file needs to know where you want the user files kept.  Please choose that location.";
// The unreadable file comes first and the name it was kept under second; exchanged values would
// send the user to the wrong file.
inline constexpr const char* kSettingsSetAside =
    "The settings file \"%s\" could not be read. It has been kept as \"%s\", and the program "
    "starts with new settings.";
// Takes one value where kSettingsSetAside takes two, since there is no kept copy to name.
inline constexpr const char* kSettingsNotSetAside =
    "The settings file \"%s\" could not be read, and it could not be kept under another name. The "
    "program starts with new settings, which replace the file when they are saved.";

// The first-run dialog.
inline constexpr const char* kInstallCaption = "Select Location of the User Files";
inline constexpr const char* kLocationGroup = "Location of User Files";
// Each of the four locations has a button text, a button hint and a label hint. They describe the
// same choice, so a change to one usually calls for the others.
inline constexpr const char* kPrivateButton = "in the default PRIVATE location: Normally recommended.";
inline constexpr const char* kPrivateButtonHint =
    "This is the default location within your private documents folder.  Use this to restrict "
    "access to just this user.";
inline constexpr const char* kPrivateLabelHint = "the default location for PRIVATE Quillmar Outline files";
inline constexpr const char* kPublicButton =
    "in the default PUBLIC location: Recommended if multiple users need access to the same files.";
inline constexpr const char* kPublicButtonHint =
    "This is location is accessable to all users.  Use it if you want other users to be able to "
    "see and edit these files.";
inline constexpr const char* kPublicLabelHint = "the default location for PUBLIC Quillmar Outline files";
inline constexpr const char* kExeButton =
    "near the location of the program executable: Recommended if the program is on a flash drive.";
inline constexpr const char* kExeButtonHint =
    "This is the location of the program executable file.  This is useful when you want "
    "everything on a flash drive.";
inline constexpr const char* kExeLabelHint =
    "the default location for Quillmar Outline files in the path of the program file";
inline constexpr const char* kCustomButton = "in a custom location";
inline constexpr const char* kCustomButtonHint = "This allows you to select a custom location for the user files.";
inline constexpr const char* kSelectPath = "select path";
inline constexpr const char* kSelectPathHint = "Press this to select the custom location for the user files.";
inline constexpr const char* kCustomLabelHint = "the custom path you have chosen";
inline constexpr const char* kOK = "OK";
inline constexpr const char* kCancel = "Cancel";
inline constexpr const char* kFolderNotCreated = "The chosen folder could not be created.";

// The About box.
inline constexpr const char* kAboutCaption = "About Quillmar Outline";
inline constexpr const char* kUsageStatistics = "Usage Statistics";
// The spaces before the tab widen a short caption, so that its value can start at the same tab
// stop as those of longer captions.
inline constexpr const char* kFirstUsed = "First used:  \t%s";
inline constexpr const char* kLastActivity = "Last activity:\t%s";
inline constexpr const char* kStartupCount = "Startup count:\t%d";
inline constexpr const char* kActivityCount = "Activity count:\t%d";
inline constexpr const char* kDaysUsed = "Days used:\t%d";
// Takes three integers, while the total is held as a fraction of days and has to be split first:
// 0.0625 of a day is 1 hour, 30 minutes, 0 seconds.
inline constexpr const char* kTimeUsed = "Time used:  \t%d hours,  %d minutes,  %d seconds";
inline constexpr const char* kDonationStatistics = "Donation Statistics";
inline constexpr const char* kDonationCount = "Donation Count:  \t%d";
inline constexpr const char* kFirstDonation = "First Donation:\t\t%s";
inline constexpr const char* kLastDonation = "Last Donation:\t\t%s";
// One number, then two texts; a text with nothing to say has to be passed empty, not left out.
inline constexpr const char* kMilePostStatus = "Mile Post Status:\t%d  %s  %s";
inline constexpr const char* kMilePostDate = "Mile Post Date:  \t\t%s  (%d days ago)";
inline constexpr const char* kDaysUsedAtMilePost = "Days Used at Mile Post:  \t%d  (%d days of use)";
inline constexpr const char* kInactive = "(inactive)";
// The same names in the same order as the list in MilePostText, where the TMilePost value picks
// the entry; new wording belongs in both.
inline constexpr const char* gMilePostNames[] = {"start", "request", "donation"};

} // namespace quill::texts::start
