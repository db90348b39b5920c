#pragma once
// The settings' copy of the colour schemes and the run-time schemes the tree is drawn
// with: copied into the settings before every save, back at start-up.

#include "framework/colors/color_schemes.h"
#include "framework/helpers/version.h"
#include "settings/settings_model.h"

namespace quill {

// Empties the copy and fills it from the run-time list: per scheme its default,
// inactive and shadow sets, then its override sets, each with its own stored fields.
void mCopySchemesToSettings(TColorSchemeList& yRunTime, TKTreeIni::TColorSchemeList& vCopy);

// Empties the run-time list and, unless the copy is empty or the settings were written
// by a version before cMarkerVersion (yReadVersion: as the file held it), fills it from
// the copy. A tab colour of -1 becomes clSkyBlue. A stored scheme without sets is
// skipped; one without inactive or shadow set gets one that inherits everything from
// its default set; sets past the fourteenth are ignored. True when any scheme came back.
bool mCopySchemesFromSettings(const TKTreeIni::TColorSchemeList& yCopy,
                              const TFullVersion& yReadVersion, TColorSchemeList& vRunTime);

// The settings' version as read, for the rule above.
TFullVersion mStoredVersion(const TKTreeIni& yIni);

} // namespace quill
