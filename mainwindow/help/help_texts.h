#pragma once
// Fixed texts of the help pages: their titles (also the keys they are opened by), headings
// and text files, the font and colours of their layout.

namespace quill::texts::help {

struct TPageText {
    const char* fTitle;
    const char* fHeading;
    const char* fFile;      // under the resources' help pages
    bool fNumberedNotes;
};

// In list order.
inline constexpr TPageText kPages[] = {
    {"1:  Using These Help Dialogs", "Using These Help Dialogs", "page1.txt", false},
    {"2:  Displaying Images", "Displaying Images", "page2.txt", true},
    {"2.1:  Displaying One Image", "Displaying One Image", "page3.txt", false},
    {"2.2:  Displaying Many Images", "Displaying Many Images", "page4.txt", false},
    {"2.3:  Image Size Limits", "Image Size Limits", "page5.txt", false},
    {"2.4:  The Image Window Popup Menu", "The Image Window Popup Menu", "page6.txt", false},
};

inline constexpr const char* kProgramName = "Quillmar Outline";
inline constexpr const char* kFontName = "DejaVu Sans";
inline constexpr const char* kNote = "Note";
inline constexpr const char* kNumberedNote = "Note %d";

// The window.
inline constexpr const char* kPreviousCaption = "<--  %s";
inline constexpr const char* kNextCaption = "%s  -->";
inline constexpr const char* kKeepOnTop = "Keep on Top";

} // namespace quill::texts::help
