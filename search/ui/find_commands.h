#pragma once
// The find commands of the main window: the find dialog, Find Next and Find Previous, the
// quick searches 1 to 9, the named searches of the Search menu and the reference search.
// The main window owns one TFindCommands, which keeps the current request.

#include "search/ui/multi_outline_search.h"

#include <array>
#include <memory>

namespace quill {

namespace vcl {
class TAction;
class TMenuItem;
} // namespace vcl

class TFindCommands {
public:
    using TOneSearch = TgSavedSearches::TOneSearch;
    // yQuickActions: qQuickFind1Action to qQuickFind9Action; ySearchMenu holds their items,
    // then the separator N14 and the named searches.
    TFindCommands(TSearchWindowHooks* yParentForm, vcl::TMenuItem* ySearchMenu, vcl::TAction* yFindNext,
                  vcl::TAction* yFindPrev, std::array<vcl::TAction*, 9> yQuickActions);
    ~TFindCommands();

    TMultiSearchPattern* pMultiSearchPattern() const { return FpMultiSearchPattern.get(); }
    void set_pMultiSearchPattern(std::unique_ptr<TMultiSearchPattern> y);
    TSearchPattern* pSimpleSearchPattern() const { return FpSimpleSearchPattern.get(); }
    void set_pSimpleSearchPattern(std::unique_ptr<TSearchPattern> y);
    const QString& FpLastReferenceSearchString() const { return FLastReferenceSearchString; }

    // The actions' handlers.
    void qFindDialogActionExecute(TObject* Sender) { mFindWithTheFindDialog(); }
    void qFindNextActionExecute(TObject* Sender) { mContinue(false); }
    void qFindPrevActionExecute(TObject* Sender) { mContinue(true); }
    template <int N> void qQuickFindActionExecute(TObject* Sender) { mPerformTheQuickSearch(N); }
    // A named-search item: its Tag is the search's index.
    void mPeformTheSavedSearchByName(TObject* Sender);
    // The Search menu opens.
    void Search1Click(TObject* Sender);

    void mFindWithTheFindDialog();
    void mPerformTheQuickSearch(int yQuickMode);
    void mPerformTheSearch(TOneSearch* ySearch);
    void mQuickSearchMenuItemCaption(int yQuickMode, vcl::TMenuItem* yMenuItem);
    // A command "[Search:<flags>:<text>]" of a node's Reference field.
    void mPerformTheReferenceSearch(const QString& yCommand);
    // The selected text, else the word at the cursor, of the focused field control.
    QString mTextAtCursor() const;
    vcl::TTreeView* mActiveTreeView() const;
    static std::unique_ptr<QStringList> mSearchControlNameList(const TOneSearch* ySearch) {
        return TMultiSearchPattern::mSearchControlNameList(ySearch);
    }
    // How the dialog runs (tests answer it): shown modally by default.
    std::function<int(class TqKNodeFindForm&)> mShowFindDialog;

private:
    bool mCanSearch() const;
    void mStep(TSearchPattern& yRequest, bool yCheckCurrentLocation, bool yReverse);
    void mContinue(bool yReverse);
    void mAfterReferenceCommandBuilt();

    TSearchWindowHooks* FpParentForm;
    vcl::TMenuItem* FSearchMenu;
    vcl::TAction* FFindNext;
    vcl::TAction* FFindPrev;
    std::array<vcl::TAction*, 9> FQuickActions;
    std::unique_ptr<TMultiSearchPattern> FpMultiSearchPattern;
    std::unique_ptr<TSearchPattern> FpSimpleSearchPattern;
    QString FLastReferenceSearchString;
};

} // namespace quill
