#pragma once
// Fixed texts of the framework.

namespace quill::texts {

inline constexpr const char* kSaveWithinTransaction =
    "mSaveAsXML cannot be called with within a transaction.";
inline constexpr const char* kLoadWithinTransaction =
    "mLoadFromXML cannot be called with within a transaction.";
inline constexpr const char* kListIndexError = "List index out of bounds (%d)";

// Manager utilities and class-method helpers.
inline constexpr const char* kTodayAt = "today at %s";
inline constexpr const char* kYesterdayAt = "yesterday at %s";
inline constexpr const char* kTempSuffix = "Temp";
inline constexpr const char* kBasePrefix = "<base>";
inline constexpr const char* kUnableToCreateDirectory =
    "Error: Unable to create the needed directory - \"%s\"";
inline constexpr const char* kNoMyDocumentsFolder = "Could not find \"My Documents\" folder location.";
inline constexpr const char* kNoPublicDocumentsFolder =
    "Could not find the public documents folder location.";
inline constexpr const char* kNoDesktopFolder = "Could not find Desktop folder location.";
inline constexpr const char* kNoVersionInformation =
    "Version information for the executable must exist!";
inline constexpr const char* kDuplicateName = "String list does not allow duplicates";

} // namespace quill::texts
