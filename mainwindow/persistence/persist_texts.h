#pragma once
// The fixed texts of the start-up application and the saving of the settings.

namespace quill::texts {

inline constexpr const char* kHelpVersionMismatch =
    "Error: zCurrentVersionString <> cHelpOutlineVersion - \"%s\" <> \"%s\"";
inline constexpr const char* kRunningVersionFormat = "%d.%d.%d";
inline constexpr const char* kSettingsNotSavedInThisRun =
    "The settings are not saved in this run: start-up did not complete.";
inline constexpr const char* kCouldNotBeSaved = "\"%s\" could not be saved.\n\nError:  %s";
inline constexpr const char* kNoSettingsObject = "The settings were not loaded.";

// The built-in files opened on the first run and after a change of release.
inline constexpr const char* kBuiltInReports[] = {"Reports/MLA.tqReport", "Reports/Only the Notes.tqReport"};
inline constexpr const char* kHelpOutlinePrefix = "/Quillmar Help ";
inline constexpr const char* kReportExtensionExact = ".tqReport";
inline constexpr const char* kOutlineExtensionExact = ".tqOutline";

// The schemes imported first when the settings hold none; the second is the default.
inline constexpr const char* kFirstSchemes[] = {"000_The_Original_Color_Scheme", "100_Black_on_White"};

} // namespace quill::texts
