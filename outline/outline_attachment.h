#pragma once
// What the main window does with an outline around a save and when it attaches a root
// to a tab.

#include "framework/colors/color_schemes.h"
#include "framework/helpers/version.h"
#include "outline/outline_model.h"

namespace quill {

// Limits of the notes font size a tab applies.
inline constexpr int cMinNotesFontSize = 8;
inline constexpr int cMaxNotesFontSize = 36;

// Before the writer runs: only an outline whose data changed (or a new one) gets the save
// time as its last-saved time and yVersion as its version stamp, in one transaction.
void mStampOutlineBeforeSave(TKTRoot& yRoot, bool yReadyToBeSaved, TDateTime yNow,
                             const TFullVersion& yVersion);
// The same with the current time and the running program's version.
void mStampOutlineBeforeSave(TKTRoot& yRoot, bool yReadyToBeSaved);

// The tab's notes font size: the stored size within 8..36.
int mOutlineNotesFontSize(const TKTRoot& yRoot);

// The scheme an attached outline is drawn with. An outline stamped before the marker
// version takes scheme 0; any other the scheme of its stored name, else the default
// scheme. The name of a scheme taken in place of the stored one is written back
// (the caller clears the persist flags after attaching).
TOneColorScheme* mOutlineColorScheme(TKTRoot& yRoot, TColorSchemeList& yList);

} // namespace quill
