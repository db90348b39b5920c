/*
 * Keeps the wording of the report window apart from the code that shows it, so a text can be
 * changed in one place. The constants are compile-time values and hold no state. Texts with %s are
 * format patterns: the number and order of the placeholders are a contract with the code that
 * fills them, and a new wording must keep both. Quotation marks around a name are part of the
 * pattern.
 */
#pragma once
// The fixed texts of the report window: caption, questions, messages, menu texts, hints.

namespace quill::texts {

inline constexpr const char* kReportFormCaption = "Quillmar Reports";
inline constexpr const char* kConfirmCaption = "Confirm";
inline constexpr const char* kSaveNewReport = "Save new file \"%s\" ?";
inline constexpr const char* kSaveReport = "Save \"%s\"?";
inline constexpr const char* kReportReadOnly = "\"%s\" is read-only.\n\nTo save it, use the \"Save as ...\" command.";
inline constexpr const char* kReportDisplayReadOnly = "Display information cannot be saved as file is read-only.\n\n%s";
inline constexpr const char* kReportSaveError = "Error while attempting to save: %s";
inline constexpr const char* kReportKind = "report";
inline constexpr const char* kReportNotReadAgain =
    "The following report\r\n%s\r\ncould not be read again; your changes are kept.";
inline constexpr const char* kReportCouldNotBeOpened = "The following report\r\n%s\r\ncould not be opened.";
// Joins two texts with an empty line between them, the first placeholder above and the second
// below.
inline constexpr const char* kReportBecause = "%s\r\n\r\n%s";
inline constexpr const char* kReportIsMissing = "The following report\r\n%s\r\nis missing.";
inline constexpr const char* kReportOpenInAnotherTab = "\"%s\" is open in another tab.";
inline constexpr const char* kNoFreeReportName = "No free file name for a new report was found.";
inline constexpr const char* kDeleteReportQuestion = "Are you sure you want to delete \"%s\"?";
inline constexpr const char* kReportNotMovedToTrash = "\"%s\" could not be moved to the trash.  The report stays open.";
inline constexpr const char* kOldReportNotDeleted = "The report was renamed, but \"%s\" could not be deleted.\n\n%s";
inline constexpr const char* kReportMenuCaption = "%s:  %s";
inline constexpr const char* kMenuCut = " ...";
inline constexpr int kMainMenuCut = 50;
// Passed to ReportMenuCaption for the items of the report window's own Reports menu.
inline constexpr int kWindowMenuCut = 70;
inline constexpr const char* kNewReportPrefix = "Report";

// The text before the bar is what the user reads, and the part after it is the pattern that
// selects the files. The pattern and kReportDefaultExt must name the same extension.
inline constexpr const char* kReportOpenFilter = "Quillmar Report (*.tqReport) | *.tqReport";
inline constexpr const char* kReportSaveFilter = "Quillmar Reports (*.tqReport)|*.tqReport";
// Written without the dot, unlike the patterns in the filters.
inline constexpr const char* kReportDefaultExt = "tqReport";

inline constexpr const char* kRecentReports = "Recent Reports";
// Like the other hints, a short title and a long description with a bar between them.
inline constexpr const char* kRecentReportHint = "A Recent Report | A Report that has been recently closed.";
inline constexpr const char* kMissingRecentReportHint =
    "A Recent Report (missing) | A Report that has been recently closed but that no longer exists in its original "
    "location.";
inline constexpr const char* kRemoveMissingReports = "Remove the missing report files from the list";
inline constexpr const char* kRemoveMissingReportsHint =
    "Remove Missing Reports | This removes the closed reports that no longer can be found.";
inline constexpr const char* kEmptyReportList = "Empty the list";
inline constexpr const char* kEmptyReportListHint =
    "Clear History List | This clears all the reports from the Report History List.";

// The six category panels of the settings panel.
inline constexpr const char* kReportInformationCaption = "Report Name and Notes";
inline constexpr const char* kGlobalOptionsCaption = "Global Report Options";
inline constexpr const char* kNodeBulletCaption = "Outline Node Bullet and Numbering Options";
inline constexpr const char* kNodeLayoutCaption = "Outline Node Layout Options";
inline constexpr const char* kNodeLevelCaption = "Outline Node Formatting Options for the Outline Levels";
inline constexpr const char* kFieldOptionsCaption = "Field Options";

} // namespace quill::texts
