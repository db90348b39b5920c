/*
 * Turns the state of a node's link, or of a whole tree, into named export items appended to the
 * caller's list. Each item has its own condition, so state that meets none adds nothing.
 * Expansion, selection and scroll offsets go out as pmSecondary; colours, styles, override mode
 * and layout go out as pmPrimary.
 */
#include "framework/links/view_state.h"

#include "framework/objects/text_forms.h"
#include "platform/core/format.h"

#include <QStringList>

namespace quill {

namespace {

// One bit per flag: custom node and custom description together give 3, all three flags give 7.
int CustomFlags(const TNodeCustomValue& yValue) {
    return (yValue.fUseCustomNode ? 1 : 0) | (yValue.fUseCustomDesc ? 2 : 0) |
           (yValue.fUseNodeForDesc ? 4 : 0);
}

// Aspects alternate between colour (0 and 2) and style (1 and 3), which decides how their values
// are written.
bool IsColorAspect(int yIndex) { return yIndex % 2 == 0; }

} // namespace

QString mViewStateKey(const QString& yPrefix, const QString& yFamilyName, const QString& yLabel) {
    return Format("%s-%s-%s", {yPrefix, yFamilyName, yLabel});
}

QString mColorsAndStylesText(const TNodeCustomValue (&yCustom)[4]) {
    QStringList fields;
    // Each aspect adds its node value, description value and flags, in that order.
    for (int i = 0; i < 4; ++i) {
        const TNodeCustomValue& value = yCustom[i];
        auto text = [&](std::int32_t v) { return IsColorAspect(i) ? ColorToString(v) : IntToText(v); };
        fields << text(value.fNodeValue) << text(value.fDescValue) << IntToText(CustomFlags(value));
    }
    return fields.join(QLatin1Char(' '));
}

void mAddLinkViewStateItems(THarnessExportList& vList, const QString& yKey,
                            const TLinkViewState& yState) {
    const QString kTrue = QStringLiteral("true");
    if (yState.fExpanded) vList.Add({yKey, kTrue, pmSecondary});
    if (yState.fSelected) vList.Add({QStringLiteral("SEL-") + yKey, kTrue, pmSecondary});
    bool custom = false;
    // Only the flags count here: a value stored without a flag does not bring about the item. Once
    // one aspect has a flag, all four are written, so the field positions stay fixed.
    for (const TNodeCustomValue& value : yState.fCustom) custom = custom || CustomFlags(value) != 0;
    if (custom) vList.Add({QStringLiteral("CS-") + yKey, mColorsAndStylesText(yState.fCustom), pmPrimary});
    if (yState.fOverrideMode != 0)
        vList.Add({QStringLiteral("OM-") + yKey, IntToText(yState.fOverrideMode), pmPrimary});
}

void mAddTreeViewStateItems(THarnessExportList& vList, const QString& yFamilyName,
                            const QString& yLabel, const TTreeViewState& yState) {
    const QString tail = QStringLiteral("--") + yFamilyName + QLatin1Char('-') + yLabel;
    if (yState.fHorizontalOffset > 0)
        vList.Add({QStringLiteral("SBPH") + tail, IntToText(yState.fHorizontalOffset), pmSecondary});
    if (yState.fVerticalOffset > 0)
        vList.Add({QStringLiteral("SBPV") + tail, IntToText(yState.fVerticalOffset), pmSecondary});
    if (!yState.fLayout.mIsDefault())
        vList.Add({QStringLiteral("TPOI") + tail, yState.fLayout.mViewStateText(), pmPrimary});
}

} // namespace quill
