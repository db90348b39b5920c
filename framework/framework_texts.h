#pragma once
// Fixed texts of the framework.

namespace quill::texts {

inline constexpr const char* kSaveWithinTransaction =
    "mSaveAsXML cannot be called with within a transaction.";
inline constexpr const char* kLoadWithinTransaction =
    "mLoadFromXML cannot be called with within a transaction.";
inline constexpr const char* kListIndexError = "List index out of bounds (%d)";

} // namespace quill::texts
