/*
 * Arranges a tree view, a splitter and the field pages inside a holding control, following a
 * stored orientation and one stored size for each side. A changed setting is recorded and leads to
 * mResetOrientation, which does nothing until the layout is live and then either docks the tree at
 * a side or lets it fill the control. Splitter drags come back through the moved handler into the
 * same size setter, so a drag and a set property take one path. That setter can re-enter the
 * layout, so the order of steps below matters.
 */
#include "framework/ui/tree_view_layout.h"

#include "platform/vcl/containers.h"
#include "platform/vcl/tree_view.h"

#include <algorithm>

namespace quill {

namespace {

vcl::TAlign AlignOf(TLayoutSide ySide) {
    switch (ySide) {
    case lsTop: return vcl::alTop;
    case lsLeft: return vcl::alLeft;
    case lsBottom: return vcl::alBottom;
    case lsRight: return vcl::alRight;
    }
    return vcl::alNone;
}

int ExtentOf(const vcl::TControl& yControl, TLayoutSide ySide) {
    return mIsVerticalSide(ySide) ? yControl.Height() : yControl.Width();
}

// Within the holding control's client area whatever the stored size.
void SetExtent(vcl::TControl& vControl, TLayoutSide ySide, int ySize, int yRoom) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow:
    // size 500 in room 300 gives 300, and a room of -5 gives 0.
    const int size = std::clamp(ySize, 0, std::max(0, yRoom));
    if (ExtentOf(vControl, ySide) == size) return;
    if (mIsVerticalSide(ySide)) vControl.set_Height(size);
    else vControl.set_Width(size);
}

// Puts the splitter just beyond the tree, so the aligned controls stack tree, splitter, fields.
void PlaceBeyond(vcl::TSplitter& vSplitter, const vcl::TControl& yTree, TLayoutSide ySide) {
    // A tree 200 high at the top puts the splitter at 210; a bottom tree whose Top is 400 puts it
    // at 390.
    switch (ySide) {
    case lsTop: vSplitter.set_Top(yTree.Height() + 10); break;
    case lsLeft: vSplitter.set_Left(yTree.Width() + 10); break;
    case lsBottom: vSplitter.set_Top(yTree.Top() - 10); break;
    case lsRight: vSplitter.set_Left(yTree.Left() - 10); break;
    }
}

} // namespace

TTreeViewLayout::TTreeViewLayout(TTreeLayoutHost& yHost, TViewSettingRecorder yRecorder)
    : FHost(yHost), FRecorder(std::move(yRecorder)) {}

TTreeViewLayout::~TTreeViewLayout() { set_pSplitter(nullptr); }

void TTreeViewLayout::set_pTreeViewToPageControlOrientation(TTreeViewToPageControlOrientation y) {
    if (mAssignViewSetting(FSettings.fOrientation, y, FRecorder)) mResetOrientation();
}

void TTreeViewLayout::set_pSize(TLayoutSide ySide, int y) {
    if (mAssignViewSetting(FSettings.fSizes[ySide], y, FRecorder)) mResetOrientation();
}

vcl::TSplitter* TTreeViewLayout::pSplitter() const {
    // FpSplitter would dangle once the widget is destroyed, so the other methods reach the
    // splitter through this check.
    return FSplitterWidget ? FpSplitter : nullptr;
}

void TTreeViewLayout::set_pSplitter(vcl::TSplitter* y) {
    if (y == pSplitter()) return;
    if (vcl::TSplitter* old = pSplitter()) old->set_OnMoved(FpOriginal_SplitterOnMoved);
    FpOriginal_SplitterOnMoved = {};
    FpSplitter = y;
    FSplitterWidget = y ? y->Widget() : nullptr;
    if (!y) return;
    // Saved before the replacement below; read afterwards, it would be this object's own handler,
    // which would then call itself.
    FpOriginal_SplitterOnMoved = y->OnMoved();
    y->set_OnMoved(Method<&TTreeViewLayout::mSplitterOnMoved>(this));
}

void TTreeViewLayout::mResetOrientationOffsets(int yTopOffset, int yLeftOffset, int yBottomOffset,
                                               int yRightOffset) {
    FOffsets = {yTopOffset, yLeftOffset, yBottomOffset, yRightOffset};
    mResetOrientation();
}

vcl::TControl* TTreeViewLayout::mFieldsParent() const {
    vcl::TPageControl* pages = FHost.mLayoutPageControl();
    return pages ? pages->Parent() : nullptr;
}

// Settings changed before this holds are only stored. Setting the showing flag does not lay
// anything out, so mResetOrientation has to follow it.
bool TTreeViewLayout::mIsLive() const {
    return FpIsShowing && FHost.mLayoutTreeView() && pSplitter() && FpHoldingControl &&
           FHost.mLayoutPageControl();
}

void TTreeViewLayout::mResetOrientation() {
    if (!mIsLive()) return;
    if (mIsSideOrientation(FSettings.fOrientation)) mLayOutSide(mSideOf(FSettings.fOrientation));
    else mFillWithTree();
    FHost.mLayoutTreeView()->Invalidate();
}

void TTreeViewLayout::mLayOutSide(TLayoutSide ySide) {
    vcl::TTreeView* tree = FHost.mLayoutTreeView();
    const vcl::TAlign align = AlignOf(ySide);
    if (tree->Align() != align) {
        // Aligned before mApplySize, whose setter may come back into this method: the nested call
        // then finds the alignment in place and skips this block.
        tree->set_Align(align);
        mApplySize(ySide);
        vcl::TSplitter* splitter = pSplitter();
        // The splitter keeps its thickness across the turn.
        const int thickness = std::max(1, std::min(splitter->Width(), splitter->Height()));
        // Taken out of alignment while its size changes: a left splitter 5 wide and 400 high
        // becomes 5 high for the top side.
        splitter->set_Align(vcl::alNone);
        if (mIsVerticalSide(ySide)) splitter->set_Height(thickness);
        else splitter->set_Width(thickness);
        splitter->set_Visible(true);
        splitter->set_Align(align);
        // Needs the tree's new extent, hence after mApplySize.
        PlaceBeyond(*splitter, *tree, ySide);
        if (vcl::TControl* fields = mFieldsParent()) fields->Show();
    }
    mApplySize(ySide);
}

void TTreeViewLayout::mFillWithTree() {
    vcl::TTreeView* tree = FHost.mLayoutTreeView();
    // Read before the alignment changes, so focus moves to the tree only on entering the full
    // layout, not on each later reset.
    const bool changed = tree->Align() != vcl::alClient;
    tree->set_Align(vcl::alClient);
    pSplitter()->Hide();
    if (vcl::TControl* fields = mFieldsParent()) fields->Hide();
    if (changed && tree->CanFocus()) tree->SetFocus();
}

void TTreeViewLayout::mApplySize(TLayoutSide ySide) {
    const int extent = mIsVerticalSide(ySide) ? FpHoldingControl->ClientHeight()
                                              : FpHoldingControl->ClientWidth();
    const int size = mDividerSize(extent, pSize(ySide), FOffsets[ySide], mDividerMargin(ySide));
    // A new size lays out again through the setter; that call finds the size in order.
    set_pSize(ySide, size);
    if (vcl::TTreeView* tree = FHost.mLayoutTreeView()) SetExtent(*tree, ySide, pSize(ySide), extent);
}

void TTreeViewLayout::mResetOrientationDivider() {
    const vcl::TControl* fields = mFieldsParent();
    if (!fields || !fields->Visible() || !mIsLive()) return;
    // The -1 is a passing value: the layout it triggers has mApplySize store a computed size in
    // its place. Without a live layout it would stay stored, hence the check above.
    if (mIsSideOrientation(FSettings.fOrientation)) set_pSize(mSideOf(FSettings.fOrientation), -1);
}

void TTreeViewLayout::mSplitterOnMoved(TObject* Sender) {
    if (mIsLive() && mIsSideOrientation(FSettings.fOrientation)) {
        const TLayoutSide side = mSideOf(FSettings.fOrientation);
        set_pSize(side, ExtentOf(*FHost.mLayoutTreeView(), side));
    }
    // The splitter's earlier handler runs even when the layout is not live, and after the new size
    // is stored.
    if (FpOriginal_SplitterOnMoved) FpOriginal_SplitterOnMoved(Sender);
}

void TTreeViewLayout::mTopBottomToLeftRightOrReverse() {
    set_pTreeViewToPageControlOrientation(mChangeOrientationCounterClockwise(FSettings.fOrientation));
}

void TTreeViewLayout::mToggleTreeviewFullsize() {
    set_pTreeViewToPageControlOrientation(mToggledFullsize(FSettings.fOrientation));
}

void TTreeViewLayout::mReadViewStateText(const QString& yValue) {
    const TTreeLayoutSettings s = TTreeLayoutSettings::mFromViewStateText(yValue);
    set_pTreeViewToPageControlOrientation(s.fOrientation);
    // Only the current side's size moves the divider; the others wait until the orientation turns
    // to them.
    for (TLayoutSide side : {lsTop, lsLeft, lsBottom, lsRight}) set_pSize(side, s.fSizes[side]);
}

} // namespace quill
