#pragma once
// The view state a display link carries between a shown document and its files: which
// tree nodes are expanded and selected, custom node colours and styles, override modes,
// scroll positions and the layout of tree and fields. The harnesses gather it as export
// items with these attribute names and texts.

#include "framework/colors/node_colors.h"
#include "framework/links/tree_layout.h"
#include "framework/objects/harness_export.h"

#include <QString>
#include <optional>

namespace quill {

// What one tree node's link keeps.
struct TLinkViewState {
    bool fExpanded = false;
    bool fSelected = false;
    // By aspect: first colour, first style, second colour, second style.
    TNodeCustomValue fCustom[4];
    int fOverrideMode = 0;
};

// What the top link of a shown tree keeps.
struct TTreeViewState {
    int fHorizontalOffset = 0;
    int fVerticalOffset = 0;
    TTreeLayoutSettings fLayout;
};

// What the harnesses ask of a display link.
class IViewStateLink {
public:
    virtual ~IViewStateLink() = default;
    // The link stands for a tree node.
    virtual bool mIsAssociatedWithTreeNode() const = 0;
    // The label of the link's key (empty for links not below a pointer link).
    virtual QString mViewStateLabel() const = 0;
    virtual TLinkViewState mLinkViewState() const = 0;
    virtual TTreeViewState mTreeViewState() const = 0;
    // Takes the tree view's current scroll positions into the link.
    virtual void mRecordScrollPositions() = 0;
};

// "%s-%s-%s" of prefix ("DE", "LE", "PE"), family and label.
QString mViewStateKey(const QString& yPrefix, const QString& yFamilyName, const QString& yLabel);
// The twelve blank-separated fields of a "CS-" value.
QString mColorsAndStylesText(const TNodeCustomValue (&yCustom)[4]);

// In this order, each under its condition: the key ("true", expanded), "SEL-" key
// (selected), "CS-" key (any custom colour or style), "OM-" key (mode not 0).
void mAddLinkViewStateItems(THarnessExportList& vList, const QString& yKey,
                            const TLinkViewState& yState);
// "SBPH--family-label" and "SBPV--family-label" (offsets above 0), then
// "TPOI--family-label" unless the layout is "left" with every size unset.
void mAddTreeViewStateItems(THarnessExportList& vList, const QString& yFamilyName,
                            const QString& yLabel, const TTreeViewState& yState);

} // namespace quill
