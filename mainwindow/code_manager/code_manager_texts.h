#pragma once
// Fixed texts of the code manager: dividers, tokens, the shadow file's elements, messages.

#include <QLatin1String>

namespace quill::texts {

inline constexpr const char* kMainDivider = "===";
inline constexpr const char* kMinorDivider = "....";
inline constexpr const char* kCodeLineBreak = "\r\n";

// Divider tokens (looked for in the lower-cased divider).
inline constexpr const char* kClassToken = "[class ";
inline constexpr const char* kRegionToken = "[region ";
inline constexpr const char* kNotesToken = "[notes]";
inline constexpr const char* kOnTopToken = "[^]";
inline constexpr const char* kBesideToken = "[>]";
// The GUID token inserted into a divider.
inline constexpr const char* kGuidToken = "[%s]";
inline constexpr const char* kZeroGuid = "{00000000-0000-0000-0000-000000000000}";

// The shadow file and the source file read back, with folder and name.
inline constexpr const char* kShadowPascal = "%s/%s.shadow.pas";
inline constexpr const char* kShadowCSharp = "%s/%s.shadow.cs";
inline constexpr const char* kSourceFile = "%s/%s%s";
inline constexpr const char* kPascalExtension = ".pas";
inline constexpr const char* kCSharpExtension = ".cs";

// Elements of the shadow file, per language (Pascal, C#).
inline constexpr const char* kHeaderPascal = "(* %s *)";
inline constexpr const char* kHeaderCSharp = "/* %s */";
inline constexpr const char* kMarkerPascal = "%s(*~%s~*)";
inline constexpr const char* kMarkerCSharp = "%s/*~%s~*/";
inline constexpr const char* kBoxPascal = "%s{ %s }";
inline constexpr const char* kBoxCSharp = "%s/*| %s |*/";
inline constexpr const char* kRegionStartPascal = "%s{$region '%s'}\r\n";
inline constexpr const char* kRegionStartCSharp = "%s#region %s\r\n";
inline constexpr const char* kRegionEndPascal = "%s{$endregion}";
inline constexpr const char* kRegionEndCSharp = "%s#endregion";

// The command.
inline constexpr const char* kCodeManagerCommand = "[CodeManager:";
inline constexpr const char* kFirstPositionError = "First position must be: -, +, #, &, !\r\n";
inline constexpr const char* kSecondPositionError = "Second position must be: -, +\r\n";
inline constexpr const char* kThirdPositionError = "Third position must be: -, +, ^, u, r\r\n";
inline constexpr const char* kFourthPositionError = "Fourth position must be: -, +\r\n";
inline constexpr const char* kColonError = "A colon (:) must end the parameter section\r\n";
inline constexpr const char* kForceNewGuidsQuestion = "This will force new GUIDs.  Is that OK?";
inline constexpr const char* kCodeConfirmCaption = "Confirm";
inline constexpr const char* kCouldNotCreateGuid = "Could Not create a new GUID";
inline constexpr const char* kNotAValidGuid = "'%s' is not a valid GUID value";
inline constexpr const char* kNotAnAbsoluteName = "The code file name \"%s\" is not a full path name.";
inline constexpr const char* kCannotReadSource = "The source file \"%s\" could not be read: %s";
inline constexpr const char* kCannotWriteShadow = "The shadow file \"%s\" could not be written: %s";
inline constexpr const char* kShadowIsReadOnly = "the file is read-only.";
inline constexpr const char* kInTheNode = "%s (in the node \"%s\")";

// The import question.
inline constexpr const char* kImportRule = "_____________________________________\r\n";
inline constexpr const char* kCopyChanges = "Copy changes?";
inline constexpr const char* kImportChangesCaption = "Import Changes";
// The markers of the source file that the read-back could not place.
inline constexpr const char* kUnplacedMarkers = "These markers of \"%s\" could not be placed:\r\n%s";
inline constexpr const char* kDamagedMarker = "line %s: a damaged marker\r\n";
inline constexpr const char* kUnmatchedMarker = "line %s: %s matches no divider\r\n";

// The editing commands.
inline constexpr const char* kCodePlaceholder = "[  ] ........................................";
inline constexpr const char* kNoMethodRecognized = "No Pascal method was recognized in the selected code.";

} // namespace quill::texts

namespace quill {
inline constexpr QLatin1String kCrLf(texts::kCodeLineBreak);
} // namespace quill
