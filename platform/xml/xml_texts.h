#pragma once
// Fixed texts of the document streams: why a text could not be taken as a document.

namespace quill::xml::texts {

inline constexpr const char* kNotADocument = "It is neither an XML text nor a compressed document.";
inline constexpr const char* kDamagedStream = "Its compressed content is damaged or cut short.";
inline constexpr const char* kInflatesTooLarge = "It is too large: its text holds more than %d MiB.";
inline constexpr const char* kWrongEncoding = "It is written in %s; documents are read in UTF-8 only.";
inline constexpr const char* kDamagedText = "Its XML text is damaged: %s (at byte %d).";
inline constexpr const char* kDocumentTooLarge =
    "The document is too large: it holds more than %d elements.";

} // namespace quill::xml::texts
