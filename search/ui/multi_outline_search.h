#pragma once
// The main window's searches: a request built from a saved search that knows the main
// window (TMultiSearchPattern) and places that know their open outline
// (TMultiOutlineLocation). The walk of scope ssAllOpenFiles goes on into the next or
// previous outline; a hit's outline is made the active one before the hit is shown; a
// reference search starts inside the node's Reference field.

#include "search/saved_searches.h"
#include "search/ui/search_engine.h"
#include "search/ui/search_window_hooks.h"

namespace quill {

// The Reference field's edit, where a reference search starts.
inline constexpr const char* kReferenceEditName = "qOutlineNodeExternalReferenceEdit";

class TMultiOutlineLocation : public TOutlineLocation {
public:
    TMultiOutlineLocation(TSearchWindowHooks* yParentForm, TObject* yTab, TSearchPattern* yParent, TLocationMode yMode,
                          vcl::TTreeNode* yTreeNode, TEC_DLink* yDLink, const QString& yText, int yOffset,
                          int ySelWidth);
    TObject* pTab() const { return FpTab; }
    TSearchWindowHooks* pParentForm() const { return FpParentForm; }

    bool mNextLocationToSearch(bool yIsForwardSearch, bool ySearchHiddenNodes, bool yWrapAround,
                               TSearchScope ySearchScope, vcl::TRichEdit* yRichEditForConversion,
                               const TOutlineLocation* yAnchor) override;
    void mPutTheCursorOnTheFoundText() override;
    bool mIsTheSameX(const TOutlineLocation* yL) const override;
    std::unique_ptr<TOutlineLocation> mCreateClone() const override;
    bool mStillExists() const override;

protected:
    vcl::TTreeView* mTreeViewOfPlace() const override;
    vcl::TPageControl* mPageControlOfPlace() const override;

private:
    TObject* FpTab;
    TSearchWindowHooks* FpParentForm;
};

class TMultiSearchPattern : public TSearchPattern {
public:
    using TOneSearch = TgSavedSearches::TOneSearch;
    static std::unique_ptr<TMultiSearchPattern> Create(TSearchWindowHooks* yParentForm, TOneSearch* ySearch,
                                                       const QString& yTargetText, bool yForward, bool yWholeWord,
                                                       bool yMatchCase, bool ySearchHiddenNodes, bool yWrapAround,
                                                       bool yRegularExpressions, TSearchScope ySearchScope,
                                                       std::unique_ptr<QStringList> yControlNameList,
                                                       vcl::TTreeView* yActiveTreeView,
                                                       vcl::TPageControl* yActivePageControl, bool yIsReferenceSearch);
    // A request from a saved search (its history must not be empty).
    static std::unique_ptr<TMultiSearchPattern> Create(TSearchWindowHooks* yParentForm, TOneSearch* ySearch,
                                                       vcl::TTreeView* yActiveTreeView,
                                                       vcl::TPageControl* yActivePageControl, bool yIsReferenceSearch);
    // The edit-control names of the search's selected fields; nil when it searches all fields.
    static std::unique_ptr<QStringList> mSearchControlNameList(const TOneSearch* ySearch);

    TSearchWindowHooks* pParentForm() const { return FpParentForm; }
    // Never followed: the search may be gone.
    const TOneSearch* pSearch() const { return FpSearch; }
    // The request was built from this search (by its identity: a search made where a
    // deleted one stood is another search).
    bool mIsBuiltFrom(const TOneSearch* ySearch) const {
        return ySearch && FpSearch && ySearch->pIdentity() == FSearchIdentity;
    }

    std::unique_ptr<TOutlineLocation> mBuildCurrentLocation(bool yIsReferenceSearch) override;

protected:
    int mNodesInScope() const override;

private:
    TMultiSearchPattern(TSearchWindowHooks* yParentForm, TOneSearch* ySearch, const QString& yTargetText,
                        bool yForward, bool yWholeWord, bool yMatchCase, bool ySearchHiddenNodes, bool yWrapAround,
                        bool yRegularExpressions, TSearchScope ySearchScope,
                        std::unique_ptr<QStringList> yControlNameList, vcl::TTreeView* yActiveTreeView,
                        vcl::TPageControl* yActivePageControl);
    TSearchWindowHooks* FpParentForm;
    TOneSearch* FpSearch;
    std::uint64_t FSearchIdentity;
};

} // namespace quill
