#pragma once
// How a tree node's two text parts get their colours and styles: from the node's active
// state, its override mode, its own custom values, what its ancestors hand down and the
// document's colour scheme. The display link supplies the node's facts through
// TNodeColorSource; every value is resolved against the scheme of the top link.

#include "platform/graphics/colors.h"
#include "platform/graphics/font_styles.h"

#include <cstdint>
#include <optional>

namespace quill {

class TOneColorScheme;

// The four values of a node text: colour and style of the first and the second part.
enum TColorAspect { caFirstColor = 1, caFirstStyle = 2, caSecondColor = 3, caSecondStyle = 4 };

// A node's custom colours or styles for one aspect; values are colours or style bits.
struct TNodeCustomValue {
    bool fUseCustomNode = false;  // the node uses fNodeValue
    bool fUseNodeForDesc = false; // with fUseCustomNode: fNodeValue is handed down too
    bool fUseCustomDesc = false;  // fDescValue is handed down
    std::int32_t fNodeValue = 0;
    std::int32_t fDescValue = 0;
};

class TNodeColorSource {
public:
    virtual ~TNodeColorSource() = default;
    // The parent node's source; nil at the top.
    virtual const TNodeColorSource* mColorParent() const = 0;
    // The node's object is active; with yCheckAncestors every ancestor must be too.
    virtual bool mColorObjectIsActive(bool yCheckAncestors) const = 0;
    virtual int mColorOverrideMode() const = 0;
    virtual TNodeCustomValue mColorCustom(TColorAspect yAspect) const = 0;
    // The value the node's display method gave, when it marked it custom.
    virtual std::optional<std::int32_t> mColorDisplayValue(TColorAspect yAspect) const = 0;
};

// The value a node draws with, and the value it hands down to its children.
std::int32_t mNodeAspectValue(const TNodeColorSource& yNode, const TOneColorScheme& yScheme,
                              TColorAspect yAspect);
std::int32_t mDescAspectValue(const TNodeColorSource& yNode, const TOneColorScheme& yScheme,
                              TColorAspect yAspect);
// The same two, given what a walk from the top already knows: whether the node and all its
// ancestors are active (read for colours only) and what its parent hands down (the scheme's
// top value at the top). Each is then a constant-time step.
std::int32_t mNodeAspectValueGiven(const TNodeColorSource& yNode, const TOneColorScheme& yScheme,
                                   TColorAspect yAspect, bool yAllActive, std::int32_t yHandedDown);
std::int32_t mDescAspectValueGiven(const TNodeColorSource& yNode, const TOneColorScheme& yScheme,
                                   TColorAspect yAspect, std::int32_t yHandedDown);
// What yNode's parent hands down to it.
std::int32_t mHandedDownAspectValue(const TNodeColorSource& yNode, const TOneColorScheme& yScheme,
                                    TColorAspect yAspect);
// The position of the override set that reaches the node's children, -1 for none.
int mGetDescOverridePositionFromAboveA(const TNodeColorSource& yNode,
                                       const TOneColorScheme& yScheme, TColorAspect yAspect);

inline TColor m1stNodeColor(const TNodeColorSource& n, const TOneColorScheme& s) {
    return mNodeAspectValue(n, s, caFirstColor);
}
inline TFontStyles m1stNodeStyle(const TNodeColorSource& n, const TOneColorScheme& s) {
    return FontStylesFromInt(mNodeAspectValue(n, s, caFirstStyle));
}
inline TColor m2ndNodeColor(const TNodeColorSource& n, const TOneColorScheme& s) {
    return mNodeAspectValue(n, s, caSecondColor);
}
inline TFontStyles m2ndNodeStyle(const TNodeColorSource& n, const TOneColorScheme& s) {
    return FontStylesFromInt(mNodeAspectValue(n, s, caSecondStyle));
}

// The document's scheme for drawing: the stored one while it is still in its list, else
// the global list's default scheme, which is then stored (nil without a global list).
TOneColorScheme* mActiveSchemeOrDefault(TOneColorScheme*& vStored);

// The override mode after choosing set yMode (1..ySetCount) on a node whose mode is
// yCurrent: the node alone, then the node and its subtree, then no override.
int mNextOverrideMode(int yCurrent, int yMode, int ySetCount);

} // namespace quill
