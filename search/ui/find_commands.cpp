/*
 * Runs the main window's searches and holds the request that Find Next and Find Previous go on
 * with. The dialog, a quick search, a named search and a reference command all end in a
 * TMultiSearchPattern, which is stored as the current request and then stepped by mStep. The
 * second argument of mStep tells a fresh search (false) from going on past the present hit (true).
 * The saved-search list is addressed by position: entry 0 is the one the dialog opens with, and
 * entry 1 receives the settings of a reference command. Searching needs an active outline with a
 * tree view, so the entry points check mCanSearch before they step.
 */
#include "search/ui/find_commands.h"

#include "framework/objects/properties.h"
#include "platform/core/format.h"
#include "platform/core/trim.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/std_controls.h"
#include "search/search_texts.h"
#include "search/ui/find_dialog.h"

#include <QApplication>
#include <QPointer>
#include <cctype>

namespace quill {

using namespace texts::search;

namespace {


// Longer names are cut to 35 characters and get "..." after them, so a 40-character name shows as
// 38.
constexpr int kQuickCaptionLength = 35;

// The hyphen and the underscore count as part of a word, so "read-only" is picked up whole at the
// cursor.
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'); }

// The focused edit control under yContainer; nil for none.
vcl::TCustomEdit* FocusedEdit(vcl::TWinControl* yContainer) {
    // A missing container, or one whose widget does not exist yet, counts as no focus.
    QWidget* focus = yContainer && yContainer->Widget() ? mFocusInWindowOf(yContainer->Widget()) : nullptr;
    if (!focus || !yContainer->Widget()->isAncestorOf(focus)) return nullptr;
    // The focused widget may be an inner Qt widget of a control, so the walk goes up to the first
    // one that belongs to a TControl. That one decides: if it is no edit control the answer is
    // nil, and outer controls are not tried. With the focus on the container itself the loop does
    // not run.
    for (QWidget* w = focus; w && w != yContainer->Widget(); w = w->parentWidget())
        if (vcl::TControl* control = vcl::TControl::FromWidget(w)) return dynamic_cast<vcl::TCustomEdit*>(control);
    return nullptr;
}

} // namespace

TFindCommands::TFindCommands(TSearchWindowHooks* yParentForm, vcl::TMenuItem* ySearchMenu, vcl::TAction* yFindNext,
                             vcl::TAction* yFindPrev, std::array<vcl::TAction*, 9> yQuickActions)
    : FpParentForm(yParentForm), FSearchMenu(ySearchMenu), FFindNext(yFindNext), FFindPrev(yFindPrev),
      FQuickActions(yQuickActions) {}

// The multi-outline request goes first. Left to the members' own order, the simple one would be
// destroyed before it.
TFindCommands::~TFindCommands() {
    FpMultiSearchPattern.reset();
    FpSimpleSearchPattern.reset();
}

// Takes ownership and frees the former request, so pointers got earlier from pMultiSearchPattern
// become invalid. Passing null drops the request, after which Find Next and Find Previous do
// nothing.
void TFindCommands::set_pMultiSearchPattern(std::unique_ptr<TMultiSearchPattern> y) {
    if (y.get() != FpMultiSearchPattern.get()) FpMultiSearchPattern = std::move(y);
}

void TFindCommands::set_pSimpleSearchPattern(std::unique_ptr<TSearchPattern> y) {
    if (y.get() != FpSimpleSearchPattern.get()) FpSimpleSearchPattern = std::move(y);
}

// Looked up anew at each call, so a step works on the outline that is active at that moment and
// not on the one where the search began.
vcl::TTreeView* TFindCommands::mActiveTreeView() const {
    TObject* active = FpParentForm->mActiveOutline();
    return active ? FpParentForm->mOutlineTreeView(active) : nullptr;
}

bool TFindCommands::mCanSearch() const { return mActiveTreeView() != nullptr; }

// Hands the request the tree and field controls of the window as they are now. It does not test
// the tree for null; callers check mCanSearch first.
void TFindCommands::mStep(TSearchPattern& yRequest, bool yCheckCurrentLocation, bool yReverse) {
    yRequest.mFindTheNextOccurance(yCheckCurrentLocation, FpParentForm->mHiddenRichEditForComparison(),
                                   mActiveTreeView(), FpParentForm->mFieldPageControl(), yReverse);
}

// Does nothing until some search has stored a request. The present location is checked, so that
// the search moves on from the current hit.
void TFindCommands::mContinue(bool yReverse) {
    if (FpMultiSearchPattern && mCanSearch()) mStep(*FpMultiSearchPattern, true, yReverse);
}

QString TFindCommands::mTextAtCursor() const {
    vcl::TCustomEdit* edit = FocusedEdit(FpParentForm->mFieldPageControl());
    if (!edit) return QString();
    const QString control = edit->Text();
    // Selection offsets count the control's own text, while the result is cut from a copy with
    // "\n" line ends. Both ends are converted first; otherwise each "\r\n" before the cursor would
    // shift the cut by one.
    const int start = mControlToLfOffset(control, edit->SelStart());
    const int end = mControlToLfOffset(control, edit->SelStart() + edit->SelLength());
    QString text = control;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (end > start) return text.mid(start, end - start);
    // With no selection the word grows from the cursor in both directions. In "foo-bar baz" a
    // cursor at 4, or at 7 just behind the word, gives "foo-bar". A cursor with no word character
    // on either side gives an empty string.
    int from = start, to = start;
    while (from > 0 && IsWordChar(text[from - 1])) --from;
    while (to < text.size() && IsWordChar(text[to])) ++to;
    return text.mid(from, to - from);
}

void TFindCommands::mFindWithTheFindDialog() {
    TgSavedSearches* list = FpParentForm->mSavedSearches();
    if (!mCanSearch() || !list || list->Count() == 0) return;
    // Read before the form exists, because the text depends on which field has the focus.
    const QString atCursor = mTextAtCursor();
    TqKNodeFindForm form;
    // The list and the cursor text must be set before set_pOneSearch, which uses both to choose
    // the row and to fill the text box.
    form.set_pSearchList(list);
    form.set_pTextAtCursor(atCursor);
    // One row for each search, in list order. The dialog relies on a row's index being the
    // search's index in the list.
    for (int i = 0; i < list->Count(); ++i)
        form.qSearchNameComboBox->Items().AddObject(TqKNodeFindForm::mSearchComboBoxName(list->GetpItem(i), true),
                                                    list->GetpItem(i));
    form.set_pOneSearch(list->GetpItem(0));
    // The dialog takes the focus; the search starts where it was.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    // On OK the dialog's FormCloseQuery has already written the controls into the search, so the
    // request below is built from the saved settings.
    const int result = mShowFindDialog ? mShowFindDialog(form) : form.ShowModal();
    if (focus && focus->isVisible()) focus->setFocus(Qt::OtherFocusReason);
    if (result == vcl::mrOk) {
        if (form.qSearchTextComboBox->Text().isEmpty() || !form.pOneSearch()) {
            vcl::Dialogs().MessageDlg(Text(kSearchStringBlank), vcl::mtCustom, {vcl::mbOK});
            return;
        }
        set_pMultiSearchPattern(TMultiSearchPattern::Create(FpParentForm, form.pOneSearch(), mActiveTreeView(),
                                                            FpParentForm->mFieldPageControl(), false));
        mStep(*FpMultiSearchPattern, false, false);
    } else if (result == TqKNodeFindForm::kReferenceSearchResult) {
        // The dialog has put the command on the clipboard; this result means that no search is to
        // start.
        mAfterReferenceCommandBuilt();
    }
}

// Puts the command from the clipboard into the active node's reference if that is empty. A filled
// reference is left alone, and without one the user is told that the command is on the clipboard.
// In each case the clipboard keeps the command.
void TFindCommands::mAfterReferenceCommandBuilt() {
    vcl::TClipboard clipboard;
    const QString command = clipboard.AsText();
    TEP_string* reference = FpParentForm->mActiveNodeExternalReference();
    if (!reference) {
        vcl::Dialogs().MessageDlg(Format(Text(kReferenceInClipboard), {command}), vcl::mtInformation, {vcl::mbOK});
        return;
    }
    if (!reference->pValue().isEmpty()) {
        vcl::Dialogs().MessageDlg(Format(Text(kReferenceNotPasted), {command}), vcl::mtWarning, {vcl::mbOK});
        return;
    }
    mInTransaction([&] { reference->set_pValue(command); });
    vcl::TCustomEdit* edit = FocusedEdit(FpParentForm->mFieldPageControl());
    if (edit && edit->Name().compare(Text(kReferenceEditName), Qt::CaseInsensitive) == 0) {
        // Puts the cursor behind the pasted command. The length is read after the transaction, so
        // it counts what the control shows by then.
        edit->set_SelStart(int(edit->Text().size()));
        edit->set_SelLength(0);
    }
    vcl::Dialogs().MessageDlg(Text(kReferencePasted), vcl::mtCustom, {vcl::mbOK});
}

void TFindCommands::mPerformTheSearch(TOneSearch* ySearch) {
    if (!ySearch || ySearch->pSearchHistory->Count() == 0 || !mCanSearch()) return;
    // Running the same search again goes on to the next hit instead of starting over, so a quick
    // key can be pressed repeatedly.
    if (FpMultiSearchPattern && FpMultiSearchPattern->mIsBuiltFrom(ySearch)) {
        mStep(*FpMultiSearchPattern, true, false);
        return;
    }
    set_pMultiSearchPattern(
        TMultiSearchPattern::Create(FpParentForm, ySearch, mActiveTreeView(), FpParentForm->mFieldPageControl(), false));
    mStep(*FpMultiSearchPattern, false, false);
}

void TFindCommands::mPerformTheQuickSearch(int yQuickMode) {
    // A mark without a search gives null, which mPerformTheSearch ignores.
    if (TgSavedSearches* list = FpParentForm->mSavedSearches()) mPerformTheSearch(list->mFindQuicksearch(yQuickMode));
}

void TFindCommands::mPeformTheSavedSearchByName(TObject* Sender) {
    auto* item = dynamic_cast<vcl::TMenuItem*>(Sender);
    TgSavedSearches* list = FpParentForm->mSavedSearches();
    if (!item || !list) return;
    const std::intptr_t index = item->Tag();
    // The Tag was set when the menu last opened. The range check covers a list that has become
    // shorter since.
    if (index >= 0 && index < list->Count()) mPerformTheSearch(list->GetpItem(int(index)));
}

// yQuickMode must be 1 to 9, since it indexes FQuickActions. The caption goes to the action, but
// the enabled state to the menu item alone; an action run by its key for an unusable search ends
// in mPerformTheSearch without effect.
void TFindCommands::mQuickSearchMenuItemCaption(int yQuickMode, vcl::TMenuItem* yMenuItem) {
    QString caption = Format(Text(kQuickSearchCaption), {yQuickMode});
    TgSavedSearches* list = FpParentForm->mSavedSearches();
    TOneSearch* search = list ? list->mFindQuicksearch(yQuickMode) : nullptr;
    const bool usable = search && search->pSearchHistory->Count() > 0;
    if (usable) {
        caption = Trim(search->pName->pValue());
        if (caption.size() > kQuickCaptionLength) caption = caption.left(kQuickCaptionLength) + QStringLiteral("...");
    }
    FQuickActions[size_t(yQuickMode - 1)]->set_Caption(caption);
    if (yMenuItem) yMenuItem->set_Enabled(usable);
}

void TFindCommands::Search1Click(TObject* Sender) {
    if (!FSearchMenu) return;
    // The items: Find, Find Next, Find Previous, a line, the nine quick finds, N14, the named searches.
    constexpr int kFirstQuick = 4, kN14 = 13;
    // The fixed part fills indexes 0 to 13, and quick find n sits at 3 + n. A menu without all of
    // them is left untouched.
    if (FSearchMenu->Count() <= kN14) return;
    FSearchMenu->Items(1)->set_Enabled(FpMultiSearchPattern != nullptr);
    FSearchMenu->Items(2)->set_Enabled(FpMultiSearchPattern != nullptr);
    for (int n = 1; n <= 9; ++n) mQuickSearchMenuItemCaption(n, FSearchMenu->Items(kFirstQuick + n - 1));
    int position = kN14 + 1;
    if (TgSavedSearches* list = FpParentForm->mSavedSearches()) {
        // Entry 0 is not offered, and searches with a quick mark already have their place above.
        // Existing items are reused from index 14 on, and the surplus is deleted at the end. With
        // five searches, entry 2 being marked, items 14, 15 and 16 get the Tags 1, 3 and 4.
        for (int i = 1; i < list->Count(); ++i) {
            TOneSearch* search = list->GetpItem(i);
            if (search->pShortcutCode->pValue() != 0) continue;
            vcl::TMenuItem* item = position < FSearchMenu->Count() ? FSearchMenu->Items(position)
                                                                   : FSearchMenu->Add(std::make_unique<vcl::TMenuItem>());
            const QString caption = Trim(search->pName->pValue());
            if (item->Caption() != caption) item->set_Caption(caption);
            item->set_OnClick(Method<&TFindCommands::mPeformTheSavedSearchByName>(this));
            // The Tag is the index in the list, not the position in the menu; skipped searches
            // make the two differ.
            item->set_Tag(i);
            ++position;
        }
    }
    while (FSearchMenu->Count() > position) FSearchMenu->Delete(FSearchMenu->Count() - 1);
}

// Copies the command's settings into saved search 1 and runs it. They are stored even when no
// outline can be searched.
void TFindCommands::mPerformTheReferenceSearch(const QString& yCommand) {
    TgSavedSearches* list = FpParentForm->mSavedSearches();
    if (!list || list->Count() < 2) return;
    // Four flag digits stand at 8 to 11, the second colon at 12 and the text from 13 up to the
    // closing bracket. At least 15 characters means at least one character of text.
    if (yCommand.size() < 15 || yCommand[12] != QLatin1Char(':')) return;
    if (!yCommand.endsWith(QLatin1Char(']'))) {
        vcl::Dialogs().MessageDlg(Text(kReferenceMustEnd), vcl::mtCustom, {vcl::mbOK});
        return;
    }
    const QString word = yCommand.mid(8, 4);
    for (QChar c : word)
        if (!isxdigit(c.toLatin1()) || c.unicode() > 127) return;
    const int flags = word.toInt(nullptr, 16);
    const QString text = yCommand.mid(13, yCommand.size() - 14);
    TOneSearch* search = list->GetpItem(1);
    bool changed = false;
    mInTransaction([&] {
        const auto set = [&](auto& yProperty, auto yValue) {
            // Writing just the values that differ lets changed tell whether this command altered
            // the search at all.
            if (yProperty->pValue() == yValue) return;
            yProperty->set_pValue(yValue);
            changed = true;
        };
        const auto bit = [&](int yBit) { return (flags >> yBit & 1) != 0; };
        set(search->pWholeWord, bit(0));
        set(search->pMatchCase, bit(1));
        set(search->pWrapAround, !bit(2));
        set(search->pSearchDirectionIsDown, !bit(3));
        set(search->pSearchModeIsRegularExpressions, bit(4));
        set(search->pNodeRangeIsOnlyVisible, bit(5));
        set(search->pFieldRangeIsOnlySelected, bit(6));
        // Bits 7 to 11 exclude a field when set, so a zero word selects all five. The order must
        // match the one in TqKNodeFindForm::mReferenceFlags.
        TFieldSelectionEnum::TSetOf fields = search->pFieldSelection->pValue();
        const TFieldSelectionMember order[] = {field_NodeTitle, field_Summary, field_KeyWords, field_ExternalReference,
                                               field_Notes};
        for (int f = 0; f < 5; ++f) {
            if (bit(7 + f)) fields.Exclude(order[f]);
            else fields.Include(order[f]);
        }
        set(search->pFieldSelection, fields);
        set(search->pSearchScope, TSearchScopeMember(3 - ((flags >> 12) & 3)));
        // The command's text replaces the newest history entry instead of adding one, so an entry
        // must exist first.
        if (search->pSearchHistory->Count() == 0) {
            search->pSearchHistory->mAddItem();
            changed = true;
        }
        set(search->pSearchHistory->GetpItem(0)->pSearchText, text);
    });
    if (yCommand != FLastReferenceSearchString) {
        FLastReferenceSearchString = yCommand;
        changed = true;
    }
    if (!mCanSearch()) return;
    set_pMultiSearchPattern(
        TMultiSearchPattern::Create(FpParentForm, search, mActiveTreeView(), FpParentForm->mFieldPageControl(), true));
    // The same command given again with nothing altered goes on from the present hit; a changed
    // one starts afresh.
    mStep(*FpMultiSearchPattern, !changed, false);
}

} // namespace quill
