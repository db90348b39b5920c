/*
 * Extends the single-outline search engine across several open outlines. A place adds its outline
 * to the engine's node, field and offset; when the engine's walk runs out of that tree, the place
 * moves to the neighbouring outline and lets the engine walk on there. The request starts from the
 * window's active outline and works on option values copied out of a saved search. Both hold a raw
 * pointer to the window's hooks, which is tested for null before the outlines are asked for.
 */
#include "search/ui/multi_outline_search.h"

#include "framework/ui/display_links.h"
#include "platform/vcl/tree_view.h"

namespace quill {

namespace {
// An offset into the Reference field's text, applied when the text is longer than this: 14
// characters leave the cursor as found, 15 put it before the last one.
constexpr int kReferenceStart = 14;
} // namespace

TMultiOutlineLocation::TMultiOutlineLocation(TSearchWindowHooks* yParentForm, TObject* yTab, TSearchPattern* yParent,
                                             TLocationMode yMode, vcl::TTreeNode* yTreeNode, TEC_DLink* yDLink,
                                             const QString& yText, int yOffset, int ySelWidth)
    : TOutlineLocation(yParent, yMode, yTreeNode, yDLink, yText, yOffset, ySelWidth), FpTab(yTab),
      FpParentForm(yParentForm) {}

// Follows FpTab, so once the walk changes the outline, the base class's tree walks and existence
// test work on the new tree.
vcl::TTreeView* TMultiOutlineLocation::mTreeViewOfPlace() const {
    return FpParentForm ? FpParentForm->mOutlineTreeView(FpTab) : nullptr;
}

vcl::TPageControl* TMultiOutlineLocation::mPageControlOfPlace() const {
    return FpParentForm ? FpParentForm->mFieldPageControl() : nullptr;
}

// The base tries the rest of this outline first. It turns round inside a tree for ssJustTheFile
// alone, so for all open files it returns false at the tree's end and the loop here takes over.
bool TMultiOutlineLocation::mNextLocationToSearch(bool yIsForwardSearch, bool ySearchHiddenNodes, bool yWrapAround,
                                                  TSearchScope ySearchScope, vcl::TRichEdit* yRichEditForConversion,
                                                  const TOutlineLocation* yAnchor) {
    if (TOutlineLocation::mNextLocationToSearch(yIsForwardSearch, ySearchHiddenNodes, yWrapAround, ySearchScope,
                                                yRichEditForConversion, yAnchor))
        return true;
    if (ySearchScope < ssAllOpenFiles || !FpParentForm) return false;
    const int count = FpParentForm->mOutlineCount();
    // Bounded, so outlines without a searchable field cannot keep a wrapping walk going for ever.
    // With three outlines, a forward walk from index 1 tries 2, 0, 1 and 2 again.
    for (int i = 0; i <= count; ++i) {
        // Asked anew on each turn because FpTab changes below; a negative index means the outline
        // is no longer listed and has no neighbour.
        const int index = FpParentForm->mIndexOfOutline(FpTab);
        if (index < 0) return false;
        int next = yIsForwardSearch ? index + 1 : index - 1;
        if (next < 0 || next >= count) {
            if (!yWrapAround) return false;
            next = yIsForwardSearch ? 0 : count - 1;
        }
        FpTab = FpParentForm->mOutline(next);
        vcl::TTreeView* tree = mTreeViewOfPlace();
        vcl::TTreeNode* node = yIsForwardSearch ? mFirstTreeNode(tree) : mLastTreeNode(tree, ySearchHiddenNodes);
        if (!node) continue;
        // Must come before the base call, which continues from the place's present node: it tries
        // this node's fields first, then the nodes beyond it.
        mEnterNode(node, yAnchor);
        if (TOutlineLocation::mNextLocationToSearch(yIsForwardSearch, ySearchHiddenNodes, yWrapAround, ySearchScope,
                                                    yRichEditForConversion, yAnchor))
            return true;
    }
    return false;
}

void TMultiOutlineLocation::mPutTheCursorOnTheFoundText() {
    if (FpParentForm && FpParentForm->mActiveOutline() != FpTab) FpParentForm->mActivateOutline(FpTab);
    TOutlineLocation::mPutTheCursorOnTheFoundText();
}

// The outline counts too, and a place that is not a TMultiOutlineLocation is never the same.
bool TMultiOutlineLocation::mIsTheSameX(const TOutlineLocation* yL) const {
    auto* other = dynamic_cast<const TMultiOutlineLocation*>(yL);
    return other && TOutlineLocation::mIsTheSameX(yL) && other->FpTab == FpTab;
}

std::unique_ptr<TOutlineLocation> TMultiOutlineLocation::mCreateClone() const {
    auto clone = std::make_unique<TMultiOutlineLocation>(FpParentForm, FpTab, FpParent, FpMode, FpTreeNodeOL, FpDLink,
                                                         FpText, FpOffset, FpSelLength);
    mCopyInto(*clone);
    return clone;
}

bool TMultiOutlineLocation::mStillExists() const {
    // The outline is looked up first: the base fetches the tree through FpTab, which may be closed
    // by now.
    return FpParentForm && FpParentForm->mIndexOfOutline(FpTab) >= 0 && TOutlineLocation::mStillExists();
}

// ---- the request --------------------------------------------------------------------------

TMultiSearchPattern::TMultiSearchPattern(TSearchWindowHooks* yParentForm, TOneSearch* ySearch,
                                         const QString& yTargetText, bool yForward, bool yWholeWord, bool yMatchCase,
                                         bool ySearchHiddenNodes, bool yWrapAround, bool yRegularExpressions,
                                         TSearchScope ySearchScope, std::unique_ptr<QStringList> yControlNameList,
                                         vcl::TTreeView* yActiveTreeView, vcl::TPageControl* yActivePageControl)
    : TSearchPattern(yTargetText, yForward, yWholeWord, yMatchCase, ySearchHiddenNodes, yWrapAround,
                     yRegularExpressions, ySearchScope, std::move(yControlNameList), yActiveTreeView,
                     yActivePageControl),
      FpParentForm(yParentForm), FpSearch(ySearch), FSearchIdentity(ySearch ? ySearch->pIdentity() : 0) {}

std::unique_ptr<TMultiSearchPattern> TMultiSearchPattern::Create(
    TSearchWindowHooks* yParentForm, TOneSearch* ySearch, const QString& yTargetText, bool yForward, bool yWholeWord,
    bool yMatchCase, bool ySearchHiddenNodes, bool yWrapAround, bool yRegularExpressions, TSearchScope ySearchScope,
    std::unique_ptr<QStringList> yControlNameList, vcl::TTreeView* yActiveTreeView,
    vcl::TPageControl* yActivePageControl, bool yIsReferenceSearch) {
    std::unique_ptr<TMultiSearchPattern> pattern(new TMultiSearchPattern(
        yParentForm, ySearch, yTargetText, yForward, yWholeWord, yMatchCase, ySearchHiddenNodes, yWrapAround,
        yRegularExpressions, ySearchScope, std::move(yControlNameList), yActiveTreeView, yActivePageControl));
    // Called on the finished object, where virtual calls reach this class's overrides; from the
    // base constructor they would not.
    pattern->mInit(yIsReferenceSearch);
    return pattern;
}

std::unique_ptr<TMultiSearchPattern> TMultiSearchPattern::Create(TSearchWindowHooks* yParentForm, TOneSearch* ySearch,
                                                                 vcl::TTreeView* yActiveTreeView,
                                                                 vcl::TPageControl* yActivePageControl,
                                                                 bool yIsReferenceSearch) {
    // ySearch must not be null. The saved option means "only visible nodes" and the request's
    // "hidden nodes too", hence the negation.
    return Create(yParentForm, ySearch, ySearch->mSearchText(), ySearch->pSearchDirectionIsDown->pValue(),
                  ySearch->pWholeWord->pValue(), ySearch->pMatchCase->pValue(),
                  !ySearch->pNodeRangeIsOnlyVisible->pValue(), ySearch->pWrapAround->pValue(),
                  ySearch->pSearchModeIsRegularExpressions->pValue(), mToSearchScope(int(ySearch->pSearchScope->pValue())),
                  mSearchControlNameList(ySearch), yActiveTreeView, yActivePageControl, yIsReferenceSearch);
}

// Null and empty differ: null means no filter, while an empty list (selected fields only, none
// selected) shuts out each field whose edit control is found.
std::unique_ptr<QStringList> TMultiSearchPattern::mSearchControlNameList(const TOneSearch* ySearch) {
    if (!ySearch->pFieldRangeIsOnlySelected->pValue()) return nullptr;
    auto names = std::make_unique<QStringList>();
    const TFieldSelectionEnum::TSetOf fields = ySearch->pFieldSelection->pValue();
    for (int f = field_NodeTitle; f <= field_Notes; ++f)
        if (fields.Contains(TFieldSelectionMember(f)))
            names->append(QString::fromUtf8(mFieldEditControlName(TFieldSelectionMember(f))));
    names->sort(Qt::CaseInsensitive);
    return names;
}

std::unique_ptr<TOutlineLocation> TMultiSearchPattern::mBuildCurrentLocation(bool yIsReferenceSearch) {
    TObject* tab = FpParentForm ? FpParentForm->mActiveOutline() : nullptr;
    vcl::TTreeView* tree = FpParentForm ? FpParentForm->mOutlineTreeView(tab) : nullptr;
    vcl::TPageControl* pages = FpParentForm ? FpParentForm->mFieldPageControl() : nullptr;
    TFocusInfo f = mFocusInfo(tree, pages);
    // A reference search begun on the node moves the focus into the Reference field, then reads it
    // again, because the first reading describes the node. If a field already has the focus, the
    // place stays as first read.
    if (yIsReferenceSearch && f.fMode == lmNode && FpParentForm->mFocusFieldByName(QString::fromUtf8(kReferenceEditName))) {
        f = mFocusInfo(tree, pages);
        if (f.fMode == lmProperty && f.fText.size() > kReferenceStart) {
            f.fOffset = kReferenceStart;
            f.fSelLength = 0;
        }
    }
    return std::make_unique<TMultiOutlineLocation>(FpParentForm, tab, this, f.fMode, f.fNode, f.fLink, f.fText,
                                                   f.fOffset, f.fSelLength);
}

// Feeds the limits of mWalk, so all outlines must be counted: trees of 10 and 25 nodes give 35.
// The active tree's count alone could end the walk too early.
int TMultiSearchPattern::mNodesInScope() const {
    if (pSearchScope() < ssAllOpenFiles || !FpParentForm) return TSearchPattern::mNodesInScope();
    int nodes = 0;
    for (int i = 0; i < FpParentForm->mOutlineCount(); ++i)
        if (vcl::TTreeView* tree = FpParentForm->mOutlineTreeView(FpParentForm->mOutline(i))) nodes += tree->Items().Count();
    return nodes;
}

} // namespace quill
