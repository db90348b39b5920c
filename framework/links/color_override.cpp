/*
 * Works out a node's next override mode from its current mode, the chosen set and the number of
 * sets in its scheme, and passes it to the target's setter. The mode is also converted to and from
 * its file text.
 */
#include "framework/links/color_override.h"

#include "framework/colors/color_schemes.h"
#include "framework/colors/node_colors.h"
#include "framework/links/view_settings.h"
#include "framework/objects/text_forms.h"

namespace quill {

int mOverrideSetCount(const TOneColorScheme* yScheme) {
    const TOverrideModeList* list = yScheme ? yScheme->pOverrideModeList() : nullptr;
    return list ? list->Count() : 0;
}

int mNewNodeColorStyleOverride(const TNodeOverrideTarget& yTarget, int yMode) {
    return mNextOverrideMode(yTarget.pNodeColorStyleOverride(), yMode,
                             mOverrideSetCount(yTarget.mOverrideScheme()));
}

void mNodeColorStyleOverrideCommand(TNodeOverrideTarget& vTarget, int yMode) {
    // Marked before the setter runs, so the mark is already in place while the setter records and
    // repaints.
    vTarget.mMarkMenuEvent();
    vTarget.set_pNodeColorStyleOverride(mNewNodeColorStyleOverride(vTarget, yMode));
}

void mClearTheNodeColorStyleOverrideMode(TNodeOverrideTarget& vTarget) {
    vTarget.mMarkMenuEvent();
    vTarget.set_pNodeColorStyleOverride(0);
}

QString mOverrideModeText(int yMode) { return IntToText(yMode); }

int mReadOverrideModeText(const QString& yValue) { return mViewStateInt(yValue, 0); }

} // namespace quill
