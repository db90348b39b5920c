// What a display link shows beyond its texts: the colours and styles of its node, the
// override commands, the layout of tree and fields held by the top link, the view state it
// gives the harnesses, and the menu-event bookkeeping of the tree's popup menu.

#include "framework/colors/color_schemes.h"
#include "framework/ui/display_links.h"
#include "framework/ui/node_override.h"
#include "platform/vcl/tree_view.h"

#include <utility>

namespace quill {

// Works out how a display link's node looks and hands out snapshots of its view state. Custom
// values sit in an object made on first use, and mColorParent gives the shared colour functions
// the link above. The scheme and the tree's layout belong to the top link, so drawing and the
// divider commands climb there first. Setting changes go out through mPrimaryRecorder. The globals
// carry a popup request to the next idle call, which takes it and builds the menu.
bool gIsInsideMenuEvent = false;
TEC_DLink* gPendingPopupDLink = nullptr;
vcl::TTreeView* gPendingPopupTreeView = nullptr;
vcl::TTreeNode* gPendingPopupTreeNode = nullptr;

// ---- custom colours and override -------------------------------------------------------

TViewSettingRecorder TEC_DLink::mPrimaryRecorder() {
    return {this, Method<&TEC_Link::mFinishMethod_Link>(this),
            Method<&TEC_DLink::mRecordPrimarySetting>(this)};
}

TNodeCustomColorsStyles& TEC_DLink::mCustom() const {
    // Made on the first call only. Until then mColorCustom answers with an empty TNodeCustomValue,
    // so asking for a colour creates nothing.
    if (!FCustom)
        FCustom = std::make_unique<TNodeCustomColorsStyles>(const_cast<TEC_DLink*>(this)->mPrimaryRecorder());
    return *FCustom;
}

void TEC_DLink::set_pNodeColorStyleOverride(int y) {
    mAssignNodeColorStyleOverride(FpNodeColorStyleOverride, y, mPrimaryRecorder(), mTreeView());
}

// ---- node colours ----------------------------------------------------------------------

const TOneColorScheme& TEC_DLink::mDrawScheme() const {
    // The reference returned must outlive the call, so the fallback is a static scheme and callers
    // need no null check.
    static const TOneColorScheme sNoScheme(nullptr);
    const TEC_DLink* top = mTopDLink();
    // The top link's scheme counts for the whole tree; a link's own is read only when its root is
    // no TEC_DLink.
    const TOneColorScheme* scheme = (top ? top : this)->pActiveColorScheme();
    return scheme ? *scheme : sNoScheme;
}

const TNodeColorSource* TEC_DLink::mColorParent() const {
    return dynamic_cast<const TEC_DLink*>(pHLinkParent());
}

TNodeCustomValue TEC_DLink::mColorCustom(TColorAspect yAspect) const {
    return FCustom ? FCustom->mColorCustom(yAspect) : TNodeCustomValue{};
}

// An empty result means that no custom value is set for the aspect, which keeps that case apart
// from a value of 0, itself a colour.
std::optional<std::int32_t> TEC_DLink::mColorDisplayValue(TColorAspect yAspect) const {
    switch (yAspect) {
    case caFirstColor: return Fp1stColorCustom ? std::optional<std::int32_t>(Fp1stColor) : std::nullopt;
    case caFirstStyle:
        return Fp1stStyleCustom ? std::optional<std::int32_t>(FontStylesToInt(Fp1stStyle)) : std::nullopt;
    case caSecondColor: return Fp2ndColorCustom ? std::optional<std::int32_t>(Fp2ndColor) : std::nullopt;
    case caSecondStyle:
        return Fp2ndStyleCustom ? std::optional<std::int32_t>(FontStylesToInt(Fp2ndStyle)) : std::nullopt;
    }
    return std::nullopt;
}

TColor TEC_DLink::mActiveTabColor() const { return mDrawScheme().pActiveTabColor(); }
TColor TEC_DLink::mActiveBackgroundColor() const { return mDrawScheme().pBackgroundColor(); }

TColor TEC_DLink::m1stNodeColor() const { return quill::m1stNodeColor(*this, mDrawScheme()); }
TFontStyles TEC_DLink::m1stNodeStyle() const { return quill::m1stNodeStyle(*this, mDrawScheme()); }
TColor TEC_DLink::m2ndNodeColor() const { return quill::m2ndNodeColor(*this, mDrawScheme()); }
TFontStyles TEC_DLink::m2ndNodeStyle() const { return quill::m2ndNodeStyle(*this, mDrawScheme()); }

TColor TEC_DLink::m1stDescColor() const { return mDescAspectValue(*this, mDrawScheme(), caFirstColor); }
TFontStyles TEC_DLink::m1stDescStyle() const {
    return FontStylesFromInt(mDescAspectValue(*this, mDrawScheme(), caFirstStyle));
}
TColor TEC_DLink::m2ndDescColor() const { return mDescAspectValue(*this, mDrawScheme(), caSecondColor); }
TFontStyles TEC_DLink::m2ndDescStyle() const {
    return FontStylesFromInt(mDescAspectValue(*this, mDrawScheme(), caSecondStyle));
}

int TEC_DLink::mGetDescOverridePositionFromAboveA(int yMode) const {
    // The range is checked before the cast, so a number that is no aspect gives -1 and the call
    // below sees only real aspects.
    if (yMode < caFirstColor || yMode > caSecondStyle) return -1;
    return quill::mGetDescOverridePositionFromAboveA(*this, mDrawScheme(), TColorAspect(yMode));
}

// ---- layout ----------------------------------------------------------------------------

TTreeViewLayout& TEC_DLink::mLayout() {
    if (!FLayout) FLayout = std::make_unique<TTreeViewLayout>(*this, mPrimaryRecorder());
    return *FLayout;
}

bool TEC_DLink::mNodeFieldsAreVisible() const {
    mCheckIfInsideMenuEvent();
    const TEC_DLink* top = mTopDLink();
    return !top || mIsSideOrientation(top->pTreeViewToPageControlOrientation());
}

void TEC_DLink::mTopBottomToLeftRightOrReverse(TObject*) {
    mCheckIfInsideMenuEvent();
    if (TEC_DLink* top = mTopDLink()) top->mLayout().mTopBottomToLeftRightOrReverse();
}

void TEC_DLink::mToggleTreeviewFullsize(TObject*) {
    mCheckIfInsideMenuEvent();
    if (TEC_DLink* top = mTopDLink()) top->mLayout().mToggleTreeviewFullsize();
}

void TEC_DLink::mCenterTheDivider(TObject*) {
    mCheckIfInsideMenuEvent();
    if (TEC_DLink* top = mTopDLink()) top->mLayout().mCenterTheDivider();
}

// ---- view state ------------------------------------------------------------------------

TLinkViewState TEC_DLink::mLinkViewState() const {
    TLinkViewState state;
    state.fExpanded = pTreeNodeIsExpanded();
    state.fSelected = pTreeNodeIsSelected();
    // The aspects fill the array from a - 1, so the lowest must be 1 or more and the highest must
    // not exceed the array's length.
    for (TColorAspect a : {caFirstColor, caFirstStyle, caSecondColor, caSecondStyle})
        state.fCustom[a - 1] = mColorCustom(a);
    state.fOverrideMode = FpNodeColorStyleOverride;
    return state;
}

TTreeViewState TEC_DLink::mTreeViewState() const {
    TTreeViewState state;
    state.fHorizontalOffset = FpTreeViewHorizontalScrollBarOffset;
    state.fVerticalOffset = FpTreeViewVerticalScrollBarOffset;
    // Read only when a layout exists: mLayout() would create one, whereas this const method leaves
    // fLayout at its default.
    if (FLayout) state.fLayout = FLayout->mSettings();
    return state;
}

void TEC_DLink::mRecordScrollPositions() {
    vcl::TTreeView* view = mTreeView();
    if (!view) return;
    set_pTreeViewHorizontalScrollBarOffset(view->HorzScrollPos());
    set_pTreeViewVerticalScrollBarOffset(view->VertScrollPos());
}

// ---- menu events -----------------------------------------------------------------------

void TEC_DLink::mOnIdleBuildPopup(TObject*, bool&) {
    // By idle time the mouse press that belongs to an expansion is over, so the next press is
    // matched by its position again.
    gLastExpandedTreeNode = nullptr;
    // A modal dialog of a running menu command lets idle pass: its menu stays as it is.
    if (vcl::TMenuItem::mClickIsRunning()) return;
    gIsInsideMenuEvent = false;
    // All three are taken and cleared before the menu is built, so one request builds one menu and
    // a request made during the build waits for the next idle call. If the link, view or node went
    // meanwhile, its global is nil and the request lapses.
    TEC_DLink* link = std::exchange(gPendingPopupDLink, nullptr);
    vcl::TTreeView* view = std::exchange(gPendingPopupTreeView, nullptr);
    vcl::TTreeNode* node = std::exchange(gPendingPopupTreeNode, nullptr);
    if (link && view && node) link->mBuildThePopupMenu(view, node);
}

} // namespace quill
