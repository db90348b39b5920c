/*
 * Gives the wording and the sample figures of the format dialog as constants. They are inline, so
 * the source files that include the header share one definition of each.
 */
#pragma once
// Fixed texts of the "Summary Format Builder".

namespace quill::texts {

inline constexpr const char* kSummaryFormatCaption = "Summary Format Builder";
inline constexpr const char* kSummaryValueFormat = "summary value format";
inline constexpr const char* kStyleNumbers = "numbers";
inline constexpr const char* kStyleTime = "time intervals";
inline constexpr const char* kStyleNone = "empty (no format)";
inline constexpr const char* kForNumbers = "for numbers";
inline constexpr const char* kForTime = "for time intervals";
// Same order as qNumberRadioButtons in the form, and kTimeStyles below as qTimeRadioButtons: an
// entry moved or added here needs the same change there.
inline constexpr const char* kNumberStyles[] = {"fixed", "general", "number", "scientific", "currency"};
inline constexpr const char* kTimeStyles[] = {"hours", "hours : minutes", "hours : minutes : seconds"};
inline constexpr const char* kPrefixLabel = "prefix:";
inline constexpr const char* kSuffix = "suffix:";
inline constexpr const char* kMinimumWidth = "minimum width:";
inline constexpr const char* kDecimalPlaces = "number of decimal places:";
inline constexpr const char* kIncludeParentValues = "include parent node values";
inline constexpr const char* kInternalValue = "internal value";
inline constexpr const char* kDisplayedValue = "displayed value";
inline constexpr const char* kExampleNames[] = {"example A\"", "example B\"", "example C\"", "example D\""};
// Runs parallel to kExampleNames: index 1 is example B with 2.25. The set includes a value below
// one and a negative one. A fifth value would need a fifth name and a fifth row in the form's
// label arrays.
inline constexpr double kExampleValues[] = {24.56, 2.25, 0.4, -8.5};
inline constexpr const char* kDiscardSumChanges = "Discard changes?";
inline constexpr const char* kTokenCannotCarry =
    "The prefix and the suffix cannot hold a double quote (\") or end with a backslash (\\).";

} // namespace quill::texts
