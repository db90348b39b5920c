#pragma once
// The controls' own messages.

namespace quill::texts {

// A paste or drop refused: the note's length with the text, the most a note is edited with.
inline constexpr const char* kTextTooLargeForTheNote =
    "This text is not inserted: with it the note would hold %s characters, and a note holds at most %s "
    "characters to be shown and edited here. The note is unchanged.";

} // namespace quill::texts
