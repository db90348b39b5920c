// Reads any text as the "CS-", "OM-" and "TPOI--" view-state values of a display link. A
// value that is read must be written back in a form that reads again to the same value.

#include "framework/links/color_override.h"
#include "framework/links/custom_colors.h"
#include "framework/links/node_text.h"
#include "framework/links/tree_layout.h"

#include <QString>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool yCondition) {
    if (!yCondition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* yData, std::size_t ySize) {
    using namespace quill;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(yData), qsizetype(ySize));
    // Without a framework manager the setters record nothing.
    TNodeCustomColorsStyles custom(TViewSettingRecorder{});
    if (custom.mReadViewStateText(text)) {
        TNodeCustomColorsStyles back(TViewSettingRecorder{});
        Check(back.mReadViewStateText(custom.mViewStateText()));
        Check(back.mViewStateText() == custom.mViewStateText());
    } else {
        Check(custom.mIsDefault());
    }
    const int mode = mReadOverrideModeText(text);
    Check(mReadOverrideModeText(mOverrideModeText(mode)) == mode);
    const TTreeLayoutSettings layout = TTreeLayoutSettings::mFromViewStateText(text);
    Check(TTreeLayoutSettings::mFromViewStateText(layout.mViewStateText()) == layout);
    Check(mDividerSize(layout.fSizes[0], layout.fSizes[1], layout.fSizes[2], 180) >= INT_MIN);
    QString second;
    const QString first = mCutNodeTextB(text, second);
    Check(first.size() + second.size() <= text.size());
    return 0;
}
