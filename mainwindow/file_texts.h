#pragma once
// The fixed texts of the file commands.

#include "reports/report_texts.h"

namespace quill::texts {

inline constexpr const char* kTopOutlineNode = "Top Outline Node";
inline constexpr const char* kNoFreeName = "No free file name for a new outline was found.";
inline constexpr const char* kCouldNotBeOpened = "The following Quillmar outline file\r\n%s\r\ncould not be opened.";
// The reason a document did not open, after the box's own text.
inline constexpr const char* kBecause = "%s\r\n\r\n%s";
// A file named on the command line or handed over that is neither an outline nor a report.
inline constexpr const char* kFileCouldNotBeOpened = "The following file\r\n%s\r\ncould not be opened.";
// The one box of a batch of files that could not be opened: the count, then each name with
// its reason (two lines), as many as a screen holds, and how many more.
inline constexpr const char* kBatchCouldNotBeOpened = "%d files could not be opened:\r\n\r\n";
inline constexpr const char* kBatchEntry = "%s\r\n    %s";
inline constexpr int kBatchShown = 10;
inline constexpr const char* kIsMissing = "The following Quillmar outline file\r\n%s\r\nis missing.";
inline constexpr const char* kOpenInAnotherTab = "\"%s\" is open in another tab.";
inline constexpr const char* kDeleteQuestion = "Are you sure you want to delete \"%s\"?";
inline constexpr const char* kNotMovedToTrash = "\"%s\" could not be moved to the trash.  The outline stays open.";
inline constexpr const char* kEmergencyExitQuestion =
    "Do you want to close the program WITHOUT SAVING ANY CHANGES?\r\n\r\nThis includes any changes to ...\r\n"
    "  - the information or structure of any open outline,\r\n  - the selected node of each outline,\r\n"
    "  - the nodes that have been expanded or collapsed,\r\n"
    "  - the location and size of the Quillmar Outline window,\r\n"
    "  - the history of any searches done since the last save,\r\n  - the set of open outlines.";
inline constexpr const char* kOutlineFilter = "Quillmar Outline (*.tqOutline)|*.tqOutline";
inline constexpr const char* kOutlineDefaultExt = "tqOutline";
inline constexpr const char* kReportSecondaryExtension = ".tqReportEx";
inline constexpr const char* kEmptyTheList = "Empty the list";
inline constexpr const char* kRemoveMissing = "Remove the missing outline files from the list";

} // namespace quill::texts
