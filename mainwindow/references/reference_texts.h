#pragma once
// Fixed texts of the Reference field's commands.

namespace quill::texts {

inline constexpr const char* kReferenceButtonHint =
    "If this \"Reference\" field contains a command, pushing this button will execute it.";

inline constexpr const char* kReferenceMustBeSelected = "The \"Reference\" field must be selected for this command.";
inline constexpr const char* kAbovePathInsert = "<above path>/";
inline constexpr const char* kCopyFieldMustBeSelected =
    "The \"Reference\" field must be selected before the \"copy to clipboard\" command can be created.";
inline constexpr const char* kClipboardHoldsNoText =
    "Cannot create a \"copy to clipboard\" command because the clipboard does not contain text.";
inline constexpr const char* kReferenceMustBeEmpty =
    "The \"Reference\" field must be empty to receive the \"copy to clipboard\" command.";
inline constexpr const char* kCopyCommandPrefix = "^copy:  ";
inline constexpr const char* kOnlyOneDrop = "One and only one file or path should be dropped.";
inline constexpr const char* kOverwriteReference = "Do you want to OVERWRITE existing text?";
inline constexpr const char* kAboveDrop = "<a>%s";
inline constexpr const char* kOutlineSecondaryExtension = ".tqOutlineEx";

// The error box of a command: the message, then each part that is not empty.
inline constexpr const char* kErrorMainReference = "%s\n\nMain Reference: %s";
inline constexpr const char* kErrorParameters = "%s\n\nParameters: %s";
inline constexpr const char* kErrorDirectory = "%s\n\nDirectory: %s";
inline constexpr const char* kNothingToOpen = "There is no file, folder or web address to open.";
inline constexpr const char* kNoSuchProgram =
    "There is no file of this name here and no program of this name on the search path: name a program by its "
    "full path.";
// The question before a program starts: its full path (and where its links lead), then its
// arguments when it has any.
inline constexpr const char* kStartProgram = "Start this program?\n\n%s";
inline constexpr const char* kLinkTo = "%s, a link to %s";
// The question before an address of a scheme other than the web's, mail's and ftp's opens.
inline constexpr const char* kOpenAddress = "Open this address with the program the desktop names for it?\n\n%s";
inline constexpr const char* kStartProgramArguments = "%s\n\nArguments: %s";

} // namespace quill::texts
