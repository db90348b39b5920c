/*
 * Supplies the wording the framework shows or writes, as narrow strings. Most are formats whose %s
 * and %d are filled in by position, so an edit must keep the number, kind and order of the
 * placeholders. Callers convert them with fromLatin1 or fromUtf8, and plain ASCII is what makes
 * both give the same text. Some entries are fragments meant to be joined to, or put inside,
 * another entry, so their punctuation and leading spaces matter.
 */
#pragma once
// Fixed texts of the framework.

namespace quill::texts {

inline constexpr const char* kSaveWithinTransaction =
    "mSaveAsXML cannot be called with within a transaction.";
inline constexpr const char* kLoadWithinTransaction =
    "mLoadFromXML cannot be called with within a transaction.";
// TLoadingSequence::Items fills in the index it refused: with a Count() of 4, index 4 gives "List
// index out of bounds (4)".
inline constexpr const char* kListIndexError = "List index out of bounds (%d)";

// Manager utilities and class-method helpers.
inline constexpr const char* kTodayAt = "today at %s";
// mMyDateTimeFormat passes only the time of day here, as in "yesterday at 9:05 am".
inline constexpr const char* kYesterdayAt = "yesterday at %s";
// Goes after the whole file name, extension included: a two-step save of "a.xml" writes
// "a.xmlTemp" first.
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

// The quotes around the placeholder keep an empty or blank value visible in the message.
inline constexpr const char* kNoInt32Value = "\"%s\" does not contain an Int32 (Integer) value.";
inline constexpr const char* kNoDateTimeValue =
    "\"%s\" does not contain a \"TDateString\" floating point value.";
inline constexpr const char* kDefaultConvertFromString = "Default mConvertFromString cannot be called.";
// The ordinal comes first and the type second; the kinds differ, so the order cannot be swapped.
inline constexpr const char* kInvalidEnumOrdinal = "Invalid ordinal value (%d) for %s.";
// Both placeholders are text, so swapped arguments would still format and merely read wrongly: the
// value comes first, then the type.
inline constexpr const char* kInvalidEnumString = "Invalid string value (%s) for %s.";
inline constexpr const char* kInvalidSetString = "Invalid string value (%s) for TSetOf.";
inline constexpr const char* kNoItemClass = "%s has no class for new items.";
inline constexpr const char* kFailedExtraction = "Internal Error:  Failed extraction in Alter Collection.";
// Such a move would make the item its own ancestor and cut the subtree off from the rest of the
// tree.
inline constexpr const char* kRelocationIntoOwnSubtree =
    "An item cannot be moved into its own subtree.";

// A note shown in part (its size in MB, the characters shown).
inline constexpr const char* kNoteTooLargeToEdit =
    "This note is too large to be shown and edited here (%s MB). Its first %d characters are "
    "shown as plain text, read-only; the note is kept and saved as it is.";

// Harness links.
inline constexpr const char* kWrongOffsetPosition = "Internal Error: Wrong offset position.";
inline constexpr const char* kWrongObjectExtracted = "Internal Error: Wrong object was extracted.";

} // namespace quill::texts

// Document files.
namespace quill::texts {

// From here to kTheList these are names in document files rather than messages; a changed spelling
// would no longer match files saved before.
inline constexpr const char* kDocNode = "DocNode";
inline constexpr const char* kPersistMode = "PersistMode";
inline constexpr const char* kTimeStamp = "TimeStamp";
inline constexpr const char* kGUID = "GUID";
inline constexpr const char* kPrimary = "Primary";
inline constexpr const char* kSecondary = "Secondary";
inline constexpr const char* kSerialNumber = "SN";
inline constexpr const char* kTheList = "TheList";
// The name a single-file document is set aside under when it cannot be read.
inline constexpr const char* kUnreadableSuffix = ".unreadable";

inline constexpr const char* kCouldNotBeDeleted = "\"%s\" could not be deleted.";
// The old name comes first, then the new one.
inline constexpr const char* kCouldNotBeRenamed = "\"%s\" could not be renamed to \"%s\".";
// The full stop stands before the second placeholder, so the reason given there must read as a
// sentence of its own, as kFileNotFound does.
inline constexpr const char* kCannotCreateFile = "Cannot create file \"%s\". %s";
inline constexpr const char* kCannotWriteFile = "Cannot write file \"%s\". %s";
inline constexpr const char* kOutOfMemory = "Out of memory";
inline constexpr const char* kUnknownSaveError = "The document could not be written.";
inline constexpr const char* kCannotSyncFolder = "Cannot sync folder \"%s\". %s";
inline constexpr const char* kCannotOpenFile = "Cannot open file \"%s\". %s";
inline constexpr const char* kCannotReadFile = "Cannot read file \"%s\". %s";
// The number is the limit in MiB, not the size of the file.
inline constexpr const char* kFileTooLarge = "\"%s\" is too large: no document holds more than %d MiB.";
// The second placeholder takes one of the kinds below, as in "x" is not a regular file but a
// symbolic link.
inline constexpr const char* kNotARegularFile = "\"%s\" is not a regular file but %s.";
// The kinds carry their article and no full stop, because kNotARegularFile supplies the end of the
// sentence.
inline constexpr const char* kLinkKind = "a symbolic link";
inline constexpr const char* kFolderKind = "a folder";
inline constexpr const char* kNamedPipeKind = "a named pipe";
inline constexpr const char* kDeviceKind = "a device";
inline constexpr const char* kSocketKind = "a socket";
inline constexpr const char* kSpecialFileKind = "a special file";
inline constexpr const char* kFileNotFound = "The file does not exist.";
// A save whose view-state file could not be written: the document's file written or not
// (it had no changes), then why, and where what stands in the way is no regular file, what
// to do.
inline constexpr const char* kDataSavedViewStateNot =
    "The %s was saved in\n%s\nbut its display information (expanded and selected nodes, scroll positions) "
    "could not be saved";
// Ends without punctuation, like the text before it, so that either can be continued by one of the
// two endings that follow.
inline constexpr const char* kNothingSavedViewStateNot =
    "The %s in\n%s\nhad no changes and was not written, and its display information (expanded and selected "
    "nodes, scroll positions) could not be saved";
// Opens with a space to run on from "could not be saved"; takes the path, then the reason.
inline constexpr const char* kViewStateFileReason = " in\n%s\n\n%s";
// The other ending, which starts with a colon and takes only a path, since the advice replaces the
// reason.
inline constexpr const char* kViewStateNotARegularFile =
    ":\n%s\n\nRemove or rename it, and the next save writes the display information in its place.";
// The element found comes first, the expected one second.
inline constexpr const char* kWrongRootElement =
    "It is not a document of this kind: it holds \"%s\" where \"%s\" was expected.";
inline constexpr const char* kNoRootElement = "It is not a document of this kind: it holds no \"%s\" element.";
inline constexpr const char* kPointerOutOfRange = "The document refers to object %d, which it does not hold.";

// Node drawing.
inline constexpr const char* kWide = "Wide: %s";

} // namespace quill::texts
