/*
 * Holds the framework's constant texts as inline pointers shared by the including code: error
 * messages, some with places for values, and the names used inside document files.
 */
#pragma once
// Fixed texts of the framework.

namespace quill::texts {

inline constexpr const char* kSaveWithinTransaction =
    "mSaveAsXML cannot be called with within a transaction.";
inline constexpr const char* kLoadWithinTransaction =
    "mLoadFromXML cannot be called with within a transaction.";

} // namespace quill::texts

// Document files.
namespace quill::texts {

inline constexpr const char* kDocNode = "DocNode";
inline constexpr const char* kPersistMode = "PersistMode";
inline constexpr const char* kTimeStamp = "TimeStamp";
inline constexpr const char* kGUID = "GUID";
inline constexpr const char* kPrimary = "Primary";
inline constexpr const char* kSecondary = "Secondary";
// Carries each element's number when saving and is looked up again when loading, so changing it
// would leave the numbers in existing files unread.
inline constexpr const char* kSerialNumber = "SN";
inline constexpr const char* kTheList = "TheList";
inline constexpr const char* kTemporarySuffix = "Temp";

inline constexpr const char* kCouldNotBeDeleted = "\"%s\" could not be deleted.";
inline constexpr const char* kCouldNotBeRenamed = "\"%s\" could not be renamed to \"%s\".";
// The first place takes the file name and the second the system's reason, in the order ErrorText
// passes them.
inline constexpr const char* kCannotCreateFile = "Cannot create file \"%s\". %s";
inline constexpr const char* kCannotWriteFile = "Cannot write file \"%s\". %s";
inline constexpr const char* kOutOfMemory = "Out of memory";
inline constexpr const char* kListIndexOutOfBounds = "List index out of bounds (%d)";

} // namespace quill::texts
