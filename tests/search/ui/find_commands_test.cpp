/*
 * Drives the find dialog and the find commands over a small outline and checks what the user would
 * see: box items, fonts, messages, menu captions and the place of the match. Dialog tests build a
 * form over fList with mDialog; command tests open a tree, set selection and focus, and call
 * fCommands. Entry 0 of fList is the dialog's default active search and entry 1 receives reference
 * commands, so SetUp normalises the list first and named searches follow from index 2. Replies to
 * prompts are queued before the call that needs them.
 */
#include "tests/search/ui/search_fixture.h"

#include "framework/helpers/version.h"
#include "framework/objects/manager.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/menus.h"
#include "search/ui/find_commands.h"
#include "search/ui/find_dialog.h"

#include <QDialog>
#include "tests/support/qt_printers.h"
#include "tests/framework/ui/tree_text.h"
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::testing;
using TOneSearch = TgSavedSearches::TOneSearch;

namespace {

// A search that always stands in one place: a new one takes the place of a deleted one.
alignas(std::max_align_t) unsigned char gSearchSlot[2048];

// Each object of this class is built in gSearchSlot, and deleting one runs its destructor but
// releases nothing. Just one may be alive at a time, because a second would be built on top of the
// first.
class TSearchInOnePlace : public TOneSearch {
    QUILL_CREATABLE_OBJECT(TSearchInOnePlace, TOneSearch)
public:
    static void* operator new(std::size_t) { return gSearchSlot; }
    static void operator delete(void*) {}
};
// operator new ignores the size it is asked for, so this check is what keeps a class that has
// grown from writing past the slot.
static_assert(sizeof(TSearchInOnePlace) <= sizeof(gSearchSlot));

class FindTest : public SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        fList = std::make_unique<TgSavedSearches>();
        TVersionInformationController version(true, 0, 0, 0, 0);
        // Creates the ad hoc search at index 0 and the reference search at index 1. The tests
        // address both by number.
        fList->mNormalize(version);
        fMenu = std::make_unique<vcl::TMenuItem>();
        // These are items 0 to 3. The nine quick searches follow at 4 to 12 and a separator at 13,
        // and Search1Click puts named searches from 14 on. The tests count on these positions, so
        // one more caption here would shift them.
        const char* captions[] = {"Find ...", "Find Next", "Find Previous", "-"};
        for (const char* c : captions) fMenu->Add(std::make_unique<vcl::TMenuItem>())->set_Caption(c);
        for (int n = 0; n < 9; ++n) {
            fQuick[size_t(n)] = std::make_unique<vcl::TAction>();
            fQuick[size_t(n)]->mLink(fMenu->Add(std::make_unique<vcl::TMenuItem>()));
        }
        fMenu->Add(std::make_unique<vcl::TMenuItem>())->set_Caption("-");
        // The commands get plain pointers to the menu and the actions, so fMenu and fQuick have to
        // outlive fCommands.
        std::array<vcl::TAction*, 9> quick;
        for (int n = 0; n < 9; ++n) quick[size_t(n)] = fQuick[size_t(n)].get();
        fCommands = std::make_unique<TFindCommands>(this, fMenu.get(), nullptr, nullptr, quick);
    }
    void TearDown() override {
        // The commands go first, while the menu and the actions they point to still exist. The
        // base fixture comes last because it was set up first.
        fCommands.reset();
        fMenu.reset();
        for (auto& a : fQuick) a.reset();
        SearchFixture::TearDown();
    }
    // Appends a search and returns it. The list keeps ownership, so the pointer ends with the
    // entry. An empty yText leaves the history empty instead of adding an empty line, and yMark 0
    // means no quick search number.
    TOneSearch* mNamed(const char* yName, const char* yText = "", int yMark = 0) {
        TOneSearch* s = nullptr;
        mInTransaction([&] {
            s = fList->mAddItem();
            s->pName->set_pValue(yName);
            if (*yText) s->pSearchHistory->mAddItem()->pSearchText->set_pValue(yText);
            s->pShortcutCode->set_pValue(yMark);
        });
        return s;
    }
    // A dialog over the saved searches, as the find command fills it.
    std::unique_ptr<TqKNodeFindForm> mDialog(const QString& yAtCursor = QString(), int yActive = 0) {
        // The box is filled in list order with each search attached to its item, so a box index is
        // also a list index. The items are in place before set_pOneSearch names the active one.
        auto form = std::make_unique<TqKNodeFindForm>();
        form->set_pSearchList(fList.get());
        form->set_pTextAtCursor(yAtCursor);
        for (int i = 0; i < fList->Count(); ++i)
            form->qSearchNameComboBox->Items().AddObject(TqKNodeFindForm::mSearchComboBoxName(fList->GetpItem(i), true),
                                                         fList->GetpItem(i));
        form->set_pOneSearch(fList->GetpItem(yActive));
        return form;
    }
    static QStringList mItems(vcl::TComboBox* yBox) {
        QStringList items;
        for (int i = 0; i < yBox->Items().Count(); ++i) items << yBox->Items().Strings(i);
        return items;
    }
    QStringList mNames() const {
        QStringList names;
        for (int i = 0; i < fList->Count(); ++i) names << fList->GetpItem(i)->pName->pValue();
        return names;
    }

    std::unique_ptr<vcl::TMenuItem> fMenu;
    std::array<std::unique_ptr<vcl::TAction>, 9> fQuick;
    std::unique_ptr<TFindCommands> fCommands;
};

// ---- the dialog -----------------------------------------------------------------------------

TEST_F(FindTest, TheWordAtTheCursorComesFirstAndTheListIsCut) {
    // The history is h0 to h39 with w where h5 would be. As the word at the cursor, w moves to the
    // front and is not repeated. Behind it come h0 to h4 and h6 to h33, 5 + 28 = 33 texts, which
    // makes 34 items.
    mInTransaction([&] {
        for (int i = 0; i < 40; ++i)
            fList->GetpItem(0)->pSearchHistory->mAddItem()->pSearchText->set_pValue(i == 5 ? "w" : QString("h%1").arg(i));
    });
    auto form = mDialog("w");
    const QStringList items = mItems(form->qSearchTextComboBox);
    ASSERT_EQ(items.size(), 34);
    EXPECT_EQ(items.mid(0, 3), QStringList({"w", "h0", "h1"}));
    EXPECT_EQ(items.count("w"), 1);
    EXPECT_EQ(items.last(), "h33");
    EXPECT_EQ(form->qSearchTextComboBox->Text(), "w");
    EXPECT_EQ(form->qActiveSearchValueLabel->Caption(), " ad hoc search");
}

TEST_F(FindTest, StoringKeepsTheTextAndThirtyThreeMore) {
    auto form = mDialog();
    for (int i = 0; i < 40; ++i) form->qSearchTextComboBox->Items().Add(QString("t%1").arg(i));
    form->qSearchTextComboBox->set_Text("t2");
    form->qMatchCaseCheckBox->set_Checked(true);
    form->qSearchScopeRadioGroup->set_ItemIndex(1);
    form->qNotesCheckBox->set_Checked(false);
    // The typed text goes first and is skipped at its old place: t2, t0, t1, t3 and so on to t32.
    // That makes 33 stored texts with t2 included, and t33 to t39 are dropped.
    form->mSaveToActiveSearch(fList->GetpItem(0));
    const QStringList texts = fList->GetpItem(0)->pSearchHistory->mTexts();
    ASSERT_EQ(texts.size(), 33);
    EXPECT_EQ(texts.mid(0, 4), QStringList({"t2", "t0", "t1", "t3"}));
    EXPECT_EQ(texts.last(), "t32");
    EXPECT_TRUE(fList->GetpItem(0)->pMatchCase->pValue());
    // The index of the scope radio group equals the ordinal of the scope, so 1 is scopeNode.
    EXPECT_EQ(fList->GetpItem(0)->pSearchScope->pValue(), scopeNode);
    // All five fields are 31; without Notes, 16, there remain 15.
    EXPECT_EQ(fList->GetpItem(0)->pFieldSelection->pValue().Bits(), 15u);
}

// Five radio indexes are the input; four visibilities and three bold flags are the expected
// result. The node range has no bold flag because it is bold just when its index is 1.
struct TLookCase {
    int fScope, fFieldRange, fMode, fDirection, fNodeRange;
    bool fNodes, fFields, fBoxes, fWholeWord;
    bool fBoldScope, fBoldMode, fBoldDirection;
};

TEST_F(FindTest, VisibilityAndEmphasis) {
    // The rows go from the widest scope to the narrowest. The node range shows at scopes 3 and 2,
    // the field range down to scope 1. The field boxes need a visible field range and index 1, so
    // row four has none in spite of its 1. Whole word disappears in mode 1. Bold marks a departure
    // from the default, such as scope 2 instead of 3.
    const TLookCase cases[] = {
        {3, 0, 0, 1, 0, true, true, false, true, false, false, false},
        {2, 1, 1, 0, 1, true, true, true, false, true, true, true},
        {1, 1, 0, 1, 0, false, true, true, true, true, false, false},
        {0, 1, 0, 1, 0, false, false, false, true, true, false, false},
    };
    auto form = mDialog();
    for (const TLookCase& c : cases) {
        SCOPED_TRACE(c.fScope);
        form->qSearchScopeRadioGroup->set_ItemIndex(c.fScope);
        form->qFieldRangeRadioGroup->set_ItemIndex(c.fFieldRange);
        form->qSearchModeRadioGroup->set_ItemIndex(c.fMode);
        form->qSearchDirectionRadioGroup->set_ItemIndex(c.fDirection);
        form->qNodeRangeRadioGroup->set_ItemIndex(c.fNodeRange);
        // Called directly, so the check does not depend on whether setting an index in code
        // triggers an update.
        form->mUpdateTheControls();
        EXPECT_EQ(form->qNodeRangeRadioGroup->Visible(), c.fNodes);
        EXPECT_EQ(form->qFieldRangeRadioGroup->Visible(), c.fFields);
        EXPECT_EQ(form->qSelectedFieldsGroupBox->Visible(), c.fBoxes);
        EXPECT_EQ(form->qMatchWholeWordCheckBox->Visible(), c.fWholeWord);
        EXPECT_EQ(form->qSearchScopeRadioGroup->Font().bold(), c.fBoldScope);
        EXPECT_EQ(form->qSearchModeRadioGroup->Font().bold(), c.fBoldMode);
        EXPECT_EQ(form->qSearchDirectionRadioGroup->Font().bold(), c.fBoldDirection);
        EXPECT_EQ(form->qNodeRangeRadioGroup->Font().bold(), c.fNodeRange == 1);
    }
    // Without a search text there is nothing to find, so OK must be disabled.
    form->qSearchTextComboBox->set_Text(QString());
    form->mUpdateTheControls();
    EXPECT_FALSE(form->qFindBoxOKButton->Enabled());
    EXPECT_FALSE(form->qDeleteSearchAction->Enabled());
    EXPECT_FALSE(form->qActiveSearchValueLabel->Font().bold());
}

TEST_F(FindTest, SaveAsRenameAndDelete) {
    mNamed("old one", "x");
    auto form = mDialog();
    form->qSearchTextComboBox->set_Text("typed");
    // Each prompt takes the next reply. " OLD ONE " clashes with "old one" because blanks and case
    // do not count, and the message quotes the reply as typed, which explains the two blanks after
    // its comma.
    fDialogs->mTexts = {" OLD ONE ", "fresh"};
    form->qSaveSearchAsActionExecute(nullptr);
    EXPECT_EQ(mMessages(), QStringList({"The name,  OLD ONE , is already in use."}));
    form->qSaveSearchAsActionExecute(nullptr);
    // The new search is inserted at index 2, right behind the two fixed ones, and becomes the
    // active one. "old one" moves on to index 3.
    EXPECT_EQ(mNames(), QStringList({"ad hoc search", "reference search", "fresh", "old one"}));
    EXPECT_EQ(form->pOneSearch(), fList->GetpItem(2));
    EXPECT_EQ(fList->GetpItem(2)->mSearchText(), "typed");
    // The three blanks fill the place of a quick number such as "3: ".
    EXPECT_EQ(mItems(form->qSearchNameComboBox).at(2), "   fresh");
    EXPECT_TRUE(form->qRenameSearchAction->Enabled());

    // The search's own name counts as taken as well: "FRESH" differs from "fresh" in case alone
    // and is refused.
    fDialogs->mTexts = {"FRESH", "renamed"};
    form->qRenameSearchActionExecute(nullptr);
    EXPECT_EQ(mMessages(), QStringList({"The name, FRESH, is already in use."}));
    form->qRenameSearchActionExecute(nullptr);
    EXPECT_EQ(fList->GetpItem(2)->pName->pValue(), "renamed");
    EXPECT_EQ(mItems(form->qSearchNameComboBox).at(2), "   renamed");

    // The first answer leaves all four searches in place, the second deletes the active one.
    fDialogs->mAnswers = {vcl::IDNO, vcl::IDYES};
    form->qDeleteSearchActionExecute(nullptr);
    EXPECT_EQ(fList->Count(), 4);
    form->qDeleteSearchActionExecute(nullptr);
    ASSERT_EQ(fDialogs->mAsked.size(), 2u);
    EXPECT_EQ(fDialogs->mAsked[0].Text, "Do you want to delete this search: \"renamed\"?");
    EXPECT_EQ(fDialogs->mAsked[0].Caption, "Confirm");
    // MB_DEFBUTTON2 makes No the default button, so pressing Enter at once deletes nothing.
    EXPECT_EQ(fDialogs->mAsked[0].Flags, vcl::MB_YESNO | vcl::MB_ICONQUESTION | vcl::MB_DEFBUTTON2);
    EXPECT_EQ(mNames(), QStringList({"ad hoc search", "reference search", "old one"}));
    // The dialog falls back to the ad hoc search, so that it does not go on pointing at the
    // deleted object.
    EXPECT_EQ(form->pOneSearch(), fList->GetpItem(0));
    EXPECT_EQ(mItems(form->qSearchNameComboBox).size(), 3);
}

TEST_F(FindTest, QuickMarksMoveAndClear) {
    TOneSearch* a = mNamed("a", "x", 3);
    TOneSearch* b = mNamed("b", "y");
    // b at index 3 is active while a holds mark 3. The toggle acts on the active search, and
    // giving b the number takes it from a, so the number keeps one owner. The same toggle again
    // clears it.
    auto form = mDialog(QString(), 3);
    form->mToggleQuickSearchMark(3);
    EXPECT_EQ(b->pShortcutCode->pValue(), 3);
    EXPECT_EQ(a->pShortcutCode->pValue(), 0);
    // The items of both searches are rewritten, the loser's as well as the winner's, and the
    // selection must stay on b.
    EXPECT_EQ(mItems(form->qSearchNameComboBox).mid(2), QStringList({"   a", "3: b"}));
    EXPECT_EQ(form->qSearchNameComboBox->ItemIndex(), 3);
    form->mToggleQuickSearchMark(3);
    EXPECT_EQ(b->pShortcutCode->pValue(), 0);
    EXPECT_EQ(form->qActiveSearchValueLabel->Caption(), " b");
}

TEST_F(FindTest, OkMovesTheNamedSearchUsedLastToTheFront) {
    for (const char* n : {"n2", "n3", "n4", "n5"}) mNamed(n, "t");
    // n5 at index 5 is the active search. OK moves it to index 2, behind the two fixed entries,
    // and the other named searches keep their order.
    auto form = mDialog(QString(), 5);
    form->qSearchTextComboBox->set_Text("t");
    // The script must exist before ShowModal, which does not return until the dialog closes. Its
    // step works on the shown form.
    vcl::TModalScript script;
    script.mSteps.push_back([](vcl::TForm& f) { static_cast<TqKNodeFindForm&>(f).qFindBoxOKButton->Click(); });
    EXPECT_EQ(form->ShowModal(), vcl::mrOk);
    EXPECT_EQ(mNames(), QStringList({"ad hoc search", "reference search", "n5", "n2", "n3", "n4"}));
}

TEST_F(FindTest, AWrongParentIndexKeepsTheDialogOpen) {
    mNamed("n2", "t");
    auto form = mDialog(QString(), 2);
    form->qSearchTextComboBox->set_Text("t");
    // The box now says entry 0, while mDialog made entry 2 the active search. OK must not accept
    // this mismatch: the form is still visible after the click, and the run ends with mrCancel.
    form->qSearchNameComboBox->set_ItemIndex(0);
    vcl::TModalScript script;
    script.mSteps.push_back([&](vcl::TForm& f) {
        static_cast<TqKNodeFindForm&>(f).qFindBoxOKButton->Click();
        EXPECT_TRUE(f.Dialog()->isVisible());
    });
    EXPECT_EQ(form->ShowModal(), vcl::mrCancel);
}

TEST_F(FindTest, FlagWordsAndTheCommand) {
    auto form = mDialog();
    form->qSearchTextComboBox->set_Text("a|b");
    // The four digits are the flags in hexadecimal, 0000 when the controls are at their defaults.
    // A pipe in the text is doubled, because a single one starts the notes in the reference field.
    EXPECT_EQ(form->mBuildReferenceSearchString(), "[Search:0000:a||b]");
    form->qMatchCaseCheckBox->set_Checked(true);
    form->qSearchScopeRadioGroup->set_ItemIndex(2);
    // Match case contributes 2. The scope starts at bit 12 and is 0 for the default index 3, so
    // index 2 gives 1 << 12 and the sum is 0x1002.
    EXPECT_EQ(form->mReferenceFlags(), 0x1002);
    // Match case and scope go back to their defaults, so that expected can start at 0.
    form->qMatchCaseCheckBox->set_Checked(false);
    form->qSearchScopeRadioGroup->set_ItemIndex(3);
    // Each change moves one control off its default and none is undone, so the flags grow to
    // 0x3FFD; bit 1, match case, was checked above. A bit stays set even where mUpdateTheControls
    // would hide its control, as with whole word in mode 1. The order of the rows therefore does
    // not affect the sum.
    const std::vector<std::pair<std::function<void()>, int>> bits = {
        {[&] { form->qMatchWholeWordCheckBox->set_Checked(true); }, 1 << 0},
        {[&] { form->qWrapAroundInSearchCheckBox->set_Checked(false); }, 1 << 2},
        {[&] { form->qSearchDirectionRadioGroup->set_ItemIndex(0); }, 1 << 3},
        {[&] { form->qSearchModeRadioGroup->set_ItemIndex(1); }, 1 << 4},
        {[&] { form->qNodeRangeRadioGroup->set_ItemIndex(1); }, 1 << 5},
        {[&] { form->qFieldRangeRadioGroup->set_ItemIndex(1); }, 1 << 6},
        {[&] { form->qNodeTitleCheckBox->set_Checked(false); }, 1 << 7},
        {[&] { form->qSummaryCheckBox->set_Checked(false); }, 1 << 8},
        {[&] { form->qKeyWordsCheckBox->set_Checked(false); }, 1 << 9},
        {[&] { form->qReferenceCheckBox->set_Checked(false); }, 1 << 10},
        {[&] { form->qNotesCheckBox->set_Checked(false); }, 1 << 11},
        {[&] { form->qSearchScopeRadioGroup->set_ItemIndex(0); }, 3 << 12},
    };
    int expected = 0;
    for (const auto& [change, bit] : bits) {
        change();
        expected |= bit;
        EXPECT_EQ(form->mReferenceFlags(), expected);
    }
}

TEST_F(FindTest, TheBuiltCommandComesBackThroughTheReferenceField) {
    // The pipes are the hard part: "||" becomes four of them, and "tail|" puts a pair directly
    // before the closing bracket. Neither may be taken for the start of the notes.
    const QString texts[] = {"a|b", "<b>", "say \"x|y\" now", "||", "tail|"};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        auto form = mDialog();
        form->qSearchTextComboBox->set_Text(text);
        QString field = form->mBuildReferenceSearchString() + " | a note";
        const QString command = TVRNManager::mSnipTokenB(field);
        EXPECT_TRUE(command.startsWith("[Search:0000:"));
        // "[Search:0000:" has 13 characters and the closing bracket is one more, hence 14. For
        // "a|b" the field holds a||b, and the token comes back with a single pipe and 17
        // characters, so 17 - 14 = 3 are compared.
        EXPECT_EQ(command.mid(13, command.size() - 14), text);
    }
}

// ---- the commands ---------------------------------------------------------------------------

TEST_F(FindTest, ReferenceCommandsMalformedAndRepeated) {
    TShown* s = mOpen({"one cat", "two cat"});
    mSelect(s, "top");
    s->fTree->SetFocus();
    // The faults are a missing text part, five digits, a digit that is not hexadecimal and a
    // missing bracket. Just the last brings a message; the others are dropped silently. None
    // starts a search, so the pattern stays null.
    for (const char* bad : {"[Search:0000]", "[Search:00000:x]", "[Search:00g0:xy]", "[Search:0000:cat"}) {
        fCommands->mPerformTheReferenceSearch(QString::fromUtf8(bad));
    }
    EXPECT_EQ(mMessages(),
              QStringList({"The Reference Search must end with a \"]\".  You can add notes after a pipe \"|\"."}));
    EXPECT_EQ(fCommands->pMultiSearchPattern(), nullptr);
    // The command is written into entry 1 before it runs, with 1000 giving scopeFile. The place
    // reads as node, field, start and length: "cat" starts at 4 in "one cat" and is 3 long.
    fCommands->mPerformTheReferenceSearch("[Search:1000:cat]");
    EXPECT_EQ(mWhere(), "one cat/qOutlineNodeTitleEdit@4+3");
    EXPECT_EQ(fList->GetpItem(1)->pSearchScope->pValue(), scopeFile);
    EXPECT_EQ(fList->GetpItem(1)->mSearchText(), "cat");
    // The identical command continues the running search instead of starting over, so it reaches
    // the second node.
    fCommands->mPerformTheReferenceSearch("[Search:1000:cat]");
    EXPECT_EQ(mWhere(), "two cat/qOutlineNodeTitleEdit@4+3");
    EXPECT_EQ(fCommands->FpLastReferenceSearchString(), "[Search:1000:cat]");
    // A different text is loaded into entry 1 in place of "cat".
    fCommands->mPerformTheReferenceSearch("[Search:1000:c]");
    EXPECT_EQ(fList->GetpItem(1)->mSearchText(), "c");
}

TEST_F(FindTest, QuickSearchesContinueAndTheMenuShowsThem) {
    TShown* s = mOpen({"qa", "qb"});
    TOneSearch* longName = mNamed("a name that is longer than thirty-five characters", "q", 3);
    mNamed("plain", "q");
    mNamed("no text");
    mSelect(s, "top");
    s->fTree->SetFocus();
    fCommands->mPerformTheQuickSearch(3);
    EXPECT_EQ(mWhere(), "qa/qOutlineNodeTitleEdit@0+1");
    // The same number again goes on from the last match, as with a repeated reference command.
    fCommands->mPerformTheQuickSearch(3);
    EXPECT_EQ(mWhere(), "qb/qOutlineNodeTitleEdit@0+1");
    EXPECT_EQ(fCommands->pMultiSearchPattern()->pSearch(), longName);
    fCommands->mPerformTheQuickSearch(4); // no search carries 4
    EXPECT_EQ(mWhere(), "qb/qOutlineNodeTitleEdit@0+1");

    // The menu is brought up to date here, when it is opened, and not when a search changes. That
    // is why the test calls this again after setting a new number.
    fCommands->Search1Click(nullptr);
    // The caption keeps 35 characters and adds three dots. Number 3 has the item 4 + 2, since the
    // quick items start at 4.
    EXPECT_EQ(fMenu->Items(4 + 2)->Caption(), "a name that is longer than thirty-f...");
    EXPECT_TRUE(fMenu->Items(4 + 2)->Enabled());
    // A number that no search carries shows a general caption and cannot be chosen.
    EXPECT_EQ(fMenu->Items(4)->Caption(), "quick search 1");
    EXPECT_FALSE(fMenu->Items(4)->Enabled());
    EXPECT_TRUE(fMenu->Items(1)->Enabled());
    // 14 fixed items and two named searches. The long name is not among them because its number
    // already gives it a quick item, while a search without text is still listed.
    ASSERT_EQ(fMenu->Count(), 16);
    EXPECT_EQ(fMenu->Items(14)->Caption(), "plain");
    EXPECT_EQ(fMenu->Items(15)->Caption(), "no text");
    vcl::TMenuItem* reused = fMenu->Items(14);
    // With number 5, "plain" leaves the named searches at the end of the menu. The item at 14
    // stays the same object and takes over "no text". Its Tag is the index in the list, 4, not the
    // position in the menu.
    mInTransaction([&] { fList->GetpItem(3)->pShortcutCode->set_pValue(5); });
    fCommands->Search1Click(nullptr);
    ASSERT_EQ(fMenu->Count(), 15);
    EXPECT_EQ(fMenu->Items(14), reused);
    EXPECT_EQ(fMenu->Items(14)->Caption(), "no text");
    EXPECT_EQ(fMenu->Items(14)->Tag(), 4);
}

TEST_F(FindTest, BeginSearchStartsAtTheCursorOfTheField) {
    TShown* s = mOpen({"dog dog dog"});
    mSelect(s, "dog dog dog");
    // Position 5 lies within the second dog, which starts at 4. The search starts at the cursor
    // and not at the beginning of that word, so the match is the third one, at 8.
    mFocus(s, "qOutlineNodeTitleEdit", 5);
    vcl::TModalScript script;
    script.mSteps.push_back([](vcl::TForm& f) { static_cast<TqKNodeFindForm&>(f).qFindBoxOKButton->Click(); });
    fCommands->mFindWithTheFindDialog();
    EXPECT_EQ(script.mShown, 1);
    EXPECT_EQ(mWhere(), "dog dog dog/qOutlineNodeTitleEdit@8+3");
}

TEST_F(FindTest, ASearchMadeWhereADeletedOneStoodStartsAnew) {
    TShown* s = mOpen({"dog", "cat dog"});
    // This has to come before mNamed, so that the list creates the new entries in the slot. The
    // two fixed entries were made in SetUp and stay outside it.
    fList->pClassOfTOneSearch.set(&TSearchInOnePlace::StaticClass());
    TOneSearch* old = mNamed("old", "dog");
    mSelect(s, "top");
    s->fTree->SetFocus();
    fCommands->mPerformTheSearch(old);
    ASSERT_EQ(mWhere(), "dog/qOutlineNodeTitleEdit@0+3");
    // Index 2 is the old search. It must be gone before the next mNamed, which builds its object
    // in the same slot.
    mInTransaction([&] { fList->Delete(2); });
    TOneSearch* fresh = mNamed("new", "cat");
    // The test has a meaning only if both addresses are equal. A search may not count as repeated
    // because its pointer matches the last one, or the second run would go on looking for "dog".
    ASSERT_EQ(static_cast<void*>(fresh), static_cast<void*>(old));
    fCommands->mPerformTheSearch(fresh);
    EXPECT_EQ(mWhere(), "cat dog/qOutlineNodeTitleEdit@0+3");
    // This is a real repeat: the search continues behind the one "cat" and reports that there are
    // no more.
    fCommands->mPerformTheSearch(fresh);
    EXPECT_EQ(mMessages(), QStringList({"Search completed. No more occurances of \"cat\"."}));
}

TEST_F(FindTest, TheDialogRunsTheSearchOrBuildsTheCommand) {
    TShown* s = mOpen({"dog", "empty"});
    mSelect(s, "dog");
    mFocus(s, "qOutlineNodeTitleEdit", 1);
    QString seenAtCursor;
    // OK stores the controls into the active search.
    fCommands->mShowFindDialog = [&](TqKNodeFindForm& f) {
        // The command has filled the form by now, so the box already shows the word at the cursor.
        seenAtCursor = f.qSearchTextComboBox->Text();
        f.mSaveToActiveSearch(f.pOneSearch());
        return int(vcl::mrOk);
    };
    fCommands->mFindWithTheFindDialog();
    EXPECT_EQ(seenAtCursor, "dog");
    EXPECT_EQ(mWhere(), "dog/qOutlineNodeTitleEdit@0+3");

    // fNode is the selected node. fReference and fAfter are the contents of the reference field of
    // "empty" before and after the command is built.
    struct TCase {
        const char* fNode;
        const char* fReference;
        QString fMessage;
        const char* fAfter;
    };
    // An empty reference field in the selected node receives the command. A filled one is left as
    // it is, and with Root selected nothing is pasted; in these two cases the message sends the
    // user to the clipboard.
    const TCase cases[] = {
        {"empty", "", "The Reference Search command has been pasted into the Reference field.", "[Search:0000:dog]"},
        {"empty", "taken", "The Reference Search command \"[Search:0000:dog]\" is in the clipboard.\r\nAs the reference "
                           "field contained information, it was NOT pasted there.", "taken"},
        {"Root", "", "The Reference Search command \"[Search:0000:dog]\" has been placed in the clipboard.\r\nYou must "
                     "paste it in the reference field of your choice.", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.fNode);
        // This is the node "empty" in each case, even while Root is selected, so the last case
        // also shows that no unselected node is written to.
        mInTransaction([&] { mKey(s, 1)->pExternalReference->set_pValue(c.fReference); });
        mSelect(s, c.fNode);
        s->fTree->SetFocus();
        // Throws away what earlier steps reported, since the comparison below expects exactly one
        // message.
        mMessages();
        fCommands->mShowFindDialog = [&](TqKNodeFindForm& f) {
            f.qSearchTextComboBox->set_Text("dog");
            f.qBuildReferenceSearchStringActionExecute(nullptr);
            // The action runs without ShowModal here. If it leaves no modal result,
            // kReferenceSearchResult is returned in its place, because mrNone would not tell the
            // command what was chosen.
            return int(f.ModalResult() == vcl::mrNone ? TqKNodeFindForm::kReferenceSearchResult : f.ModalResult());
        };
        fCommands->mFindWithTheFindDialog();
        EXPECT_EQ(mMessages(), QStringList({c.fMessage}));
        // The command is in the clipboard in all three cases, also when it was pasted into the
        // field.
        EXPECT_EQ(vcl::TClipboard().AsText(), "[Search:0000:dog]");
        EXPECT_EQ(mKey(s, 1)->pExternalReference->pValue(), c.fAfter);
    }
}

TEST_F(FindTest, TextAtCursorIsTheSelectionOrTheWord) {
    TShown* s = mOpen({"alpha beta-gamma_1 z"});
    mSelect(s, "alpha beta-gamma_1 z");
    // Position 8 lies inside "beta". Hyphen, underscore and digit belong to the word, so it runs
    // from 6 to 17.
    mFocus(s, "qOutlineNodeTitleEdit", 8);
    EXPECT_EQ(fCommands->mTextAtCursor(), "beta-gamma_1");
    // A selection wins over the word and is taken as it is, even if it covers just part of one.
    mFocus(s, "qOutlineNodeTitleEdit", 0, 3);
    EXPECT_EQ(fCommands->mTextAtCursor(), "alp");
    // With the focus in the tree there is no field to read from, so the result is empty.
    s->fTree->SetFocus();
    EXPECT_EQ(fCommands->mTextAtCursor(), "");
}

} // namespace
