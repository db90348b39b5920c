#include "framework/colors/node_colors.h"

#include "framework/colors/color_schemes.h"

namespace quill {

namespace {

bool IsColor(TColorAspect yAspect) {
    return yAspect == caFirstColor || yAspect == caSecondColor;
}

// A set's effective value for one aspect; a missing set has no custom values.
std::int32_t SetValue(const TOneColorSet* ySet, TColorAspect yAspect) {
    static const TOneColorSet kEmpty;
    const TOneColorSet& s = ySet ? *ySet : kEmpty;
    switch (yAspect) {
    case caFirstColor:
        return s.mNodeColor1st();
    case caFirstStyle:
        return FontStylesToInt(s.mNodeStyle1st());
    case caSecondColor:
        return s.mNodeColor2nd();
    case caSecondStyle:
        return FontStylesToInt(s.mNodeStyle2nd());
    }
    return 0;
}

// The value at the top of the tree: the default set's when it is its own, else black,
// plain for the first part and bold for the second.
std::int32_t TopValue(const TOneColorScheme& yScheme, TColorAspect yAspect) {
    const TOneColorSet* d = yScheme.pSchemeDefaultColorSet();
    switch (yAspect) {
    case caFirstColor:
        return d && d->mNodeColor1stCustom() ? d->mNodeColor1st() : clBlack;
    case caFirstStyle:
        return d && d->mNodeStyle1stCustom() ? FontStylesToInt(d->mNodeStyle1st()) : 0;
    case caSecondColor:
        return d && d->mNodeColor2ndCustom() ? d->mNodeColor2nd() : clBlack;
    case caSecondStyle:
        return FontStylesToInt(d && d->mNodeStyle2ndCustom() ? d->mNodeStyle2nd()
                                                             : TFontStyles{fsBold});
    }
    return 0;
}

// An override mode out of range counts as no override.
const TOneColorSet* OverrideSet(const TOneColorScheme& yScheme, int yMode) {
    const TOverrideModeList* list = yScheme.pOverrideModeList();
    return list ? list->mItemOrNil(list->mGetPosition(yMode)) : nullptr;
}

bool HandsDownOwnValue(const TNodeCustomValue& c) {
    return (c.fUseCustomNode && c.fUseNodeForDesc) || c.fUseCustomDesc;
}

} // namespace

int mGetDescOverridePositionFromAboveA(const TNodeColorSource& yNode,
                                       const TOneColorScheme& yScheme, TColorAspect yAspect) {
    const TOverrideModeList* list = yScheme.pOverrideModeList();
    for (const TNodeColorSource* p = &yNode; p; p = p->mColorParent()) {
        const int mode = p->mColorOverrideMode();
        if (mode < 0 && list && list->mIsValid(mode)) return list->mGetPosition(mode);
        if (!p->mColorParent() || HandsDownOwnValue(p->mColorCustom(yAspect))) return -1;
    }
    return -1;
}

namespace {

// The value a node hands down of its own: its subtree override, or a custom value it
// passes on; none when it passes on what it received.
std::optional<std::int32_t> OwnDescValue(const TNodeColorSource& yNode, const TOneColorScheme& yScheme,
                                         TColorAspect yAspect) {
    const int mode = yNode.mColorOverrideMode();
    if (mode < 0)
        if (const TOneColorSet* set = OverrideSet(yScheme, mode)) return SetValue(set, yAspect);
    const TNodeCustomValue c = yNode.mColorCustom(yAspect);
    if (c.fUseCustomNode && c.fUseNodeForDesc) return c.fNodeValue;
    if (c.fUseCustomDesc) return c.fDescValue;
    return std::nullopt;
}

// The node's value; yAllActive and yHandedDown are asked only when needed.
template <class AllActive, class HandedDown>
std::int32_t NodeValue(const TNodeColorSource& yNode, const TOneColorScheme& yScheme, TColorAspect yAspect,
                       AllActive&& yAllActive, HandedDown&& yHandedDown) {
    if (IsColor(yAspect) && !yAllActive()) {
        const TOneColorSet* set = yNode.mColorObjectIsActive(false) ? yScheme.pInactiveParentNodeColorSet()
                                                                    : yScheme.pInactiveNodeColorSet();
        return SetValue(set, yAspect);
    }
    if (const TOneColorSet* set = OverrideSet(yScheme, yNode.mColorOverrideMode())) return SetValue(set, yAspect);
    const TNodeCustomValue c = yNode.mColorCustom(yAspect);
    if (c.fUseCustomNode) return c.fNodeValue;
    if (const auto v = yNode.mColorDisplayValue(yAspect)) return *v;
    return yHandedDown();
}

} // namespace

std::int32_t mDescAspectValue(const TNodeColorSource& yNode, const TOneColorScheme& yScheme,
                              TColorAspect yAspect) {
    // A node that neither overrides its subtree nor hands down a value of its own hands
    // down what it received.
    for (const TNodeColorSource* p = &yNode; p; p = p->mColorParent())
        if (const auto v = OwnDescValue(*p, yScheme, yAspect)) return *v;
    return TopValue(yScheme, yAspect);
}

std::int32_t mDescAspectValueGiven(const TNodeColorSource& yNode, const TOneColorScheme& yScheme,
                                   TColorAspect yAspect, std::int32_t yHandedDown) {
    return OwnDescValue(yNode, yScheme, yAspect).value_or(yHandedDown);
}

std::int32_t mHandedDownAspectValue(const TNodeColorSource& yNode, const TOneColorScheme& yScheme,
                                    TColorAspect yAspect) {
    const TNodeColorSource* parent = yNode.mColorParent();
    return parent ? mDescAspectValue(*parent, yScheme, yAspect) : TopValue(yScheme, yAspect);
}

std::int32_t mNodeAspectValue(const TNodeColorSource& yNode, const TOneColorScheme& yScheme,
                              TColorAspect yAspect) {
    return NodeValue(
        yNode, yScheme, yAspect, [&] { return yNode.mColorObjectIsActive(true); },
        [&] { return mHandedDownAspectValue(yNode, yScheme, yAspect); });
}

std::int32_t mNodeAspectValueGiven(const TNodeColorSource& yNode, const TOneColorScheme& yScheme,
                                   TColorAspect yAspect, bool yAllActive, std::int32_t yHandedDown) {
    return NodeValue(
        yNode, yScheme, yAspect, [&] { return yAllActive; }, [&] { return yHandedDown; });
}

TOneColorScheme* mActiveSchemeOrDefault(TOneColorScheme*& vStored) {
    if (vStored && vStored->mIsActive()) return vStored;
    if (gColorSchemeList) vStored = gColorSchemeList->mRetrieveTheColorSchemeByIndex(-1);
    return vStored && vStored->mIsActive() ? vStored : nullptr;
}

int mNextOverrideMode(int yCurrent, int yMode, int ySetCount) {
    if (yMode <= 0 || yMode > ySetCount) return 0;
    if (yCurrent == yMode) return -yMode;
    if (yCurrent == -yMode) return 0;
    return yMode;
}

} // namespace quill
