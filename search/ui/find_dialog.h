#pragma once
// The modal dialog "Search ...": shows one saved search at a time (the active search),
// lets the user change its text and options and manages the named searches (save as,
// rename, delete, quick-search marks 1 to 9). It ends with OK (a search is to run with the
// active search), Cancel, or kReferenceSearchResult (a reference-search command is on the
// clipboard).

#include "platform/vcl/actions.h"
#include "platform/vcl/dialog_controls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/std_controls.h"
#include "search/saved_searches.h"

#include <array>
#include <memory>

namespace quill {

namespace vcl {
class TStatusBarHints;
}

class TqKNodeFindForm : public vcl::TForm {
    QUILL_OBJECT(TqKNodeFindForm, vcl::TForm)
public:
    using TOneSearch = TgSavedSearches::TOneSearch;
    static constexpr vcl::TModalResult kReferenceSearchResult = 9;

    TqKNodeFindForm();
    ~TqKNodeFindForm() override;

    TOneSearch* pOneSearch() const { return FpOneSearch; }
    // A new active search: its index chosen in the name list and its values shown; nil shows
    // the defaults. Then mUpdateTheControls.
    void set_pOneSearch(TOneSearch* yOneSearch);
    TgSavedSearches* pSearchList() const { return FpSearchList; }
    void set_pSearchList(TgSavedSearches* y) { FpSearchList = y; }
    const QString& pTextAtCursor() const { return FpTextAtCursor; }
    void set_pTextAtCursor(const QString& y) { FpTextAtCursor = y; }

    // "<mark>: name" for a quick search, else the name after two blanks (yAddFiller) or none.
    static QString mSearchComboBoxName(const TOneSearch* yOneSearch, bool yAddFiller);
    // The reference-search command of the controls: "[Search:<flags>:<text with | doubled>]".
    QString mBuildReferenceSearchString() const;
    // The flag word of the controls.
    int mReferenceFlags() const;
    // "|" doubled outside double-quoted stretches.
    static QString mDoubleTheBars(const QString& yText);

    void mLoadFromActiveSearch(TOneSearch* ySearch);
    void mSaveToActiveSearch(TOneSearch* ySearch);
    void mUpdateTheControls();
    void mToggleQuickSearchMark(int yMark);

    // Handlers (the user's actions only).
    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void qSearchNameComboBoxChange(TObject* Sender);
    void qUpdateTheControlsClick(TObject* Sender);
    void qKeyWordsCheckBoxClick(TObject* Sender);
    void qSaveSearchAsActionExecute(TObject* Sender);
    void qRenameSearchActionExecute(TObject* Sender);
    void qDeleteSearchActionExecute(TObject* Sender);
    template <int N> void qShortcutActionExecute(TObject* Sender) { mToggleQuickSearchMark(N); }
    void qBuildReferenceSearchStringActionExecute(TObject* Sender);

    // ---- the controls
    vcl::TComboBox* qSearchTextComboBox = nullptr;
    vcl::TLabel* qActiveSearchValueLabel = nullptr;
    vcl::TCheckBox* qMatchWholeWordCheckBox = nullptr;
    vcl::TCheckBox* qMatchCaseCheckBox = nullptr;
    vcl::TCheckBox* qWrapAroundInSearchCheckBox = nullptr;
    vcl::TRadioGroup* qSearchDirectionRadioGroup = nullptr;
    vcl::TRadioGroup* qSearchModeRadioGroup = nullptr;
    vcl::TRadioGroup* qNodeRangeRadioGroup = nullptr;
    vcl::TRadioGroup* qFieldRangeRadioGroup = nullptr;
    vcl::TRadioGroup* qSearchScopeRadioGroup = nullptr;
    vcl::TGroupBox* qSelectedFieldsGroupBox = nullptr;
    vcl::TCheckBox* qNodeTitleCheckBox = nullptr;
    vcl::TCheckBox* qReferenceCheckBox = nullptr;
    vcl::TCheckBox* qKeyWordsCheckBox = nullptr;
    vcl::TCheckBox* qSummaryCheckBox = nullptr;
    vcl::TCheckBox* qNotesCheckBox = nullptr;
    vcl::TButton* qFindBoxOKButton = nullptr;
    vcl::TComboBox* qSearchNameComboBox = nullptr;
    vcl::TActionList* qActionList = nullptr;
    vcl::TAction* qSaveSearchAsAction = nullptr;
    vcl::TAction* qRenameSearchAction = nullptr;
    vcl::TAction* qDeleteSearchAction = nullptr;
    std::array<vcl::TAction*, 9> qShortcutActions{};
    std::array<vcl::TButton*, 9> qShortcutButtons{};
    vcl::TLabel* qQuickMarkLabel = nullptr;
    vcl::TAction* qBuildReferenceSearchStringAction = nullptr;
    vcl::TButton* qBuildReferenceSearchStringButton = nullptr;
    vcl::TStatusBar* qFindDialogBoxStatusBar = nullptr;

private:
    class TKeyPreview;
    void mBuildControls();
    // The field boxes in the order of their bits (Title, Summary, Key Words, Reference, Notes).
    std::array<vcl::TCheckBox*, 5> mFieldBoxes() const;
    bool mNoFieldIsSelected() const;
    // The name list's item of a search shows its display name.
    void mRefreshNameItem(const TOneSearch* ySearch);

    TOneSearch* FpOneSearch = nullptr;
    TgSavedSearches* FpSearchList = nullptr;
    QString FpTextAtCursor;
    std::unique_ptr<vcl::TStatusBarHints> FHints;
    std::unique_ptr<TKeyPreview> FKeyPreview;
};

} // namespace quill
