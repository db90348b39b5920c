/*
 * Checks the outline model, a root that owns a tree of nested keys, without showing it on a
 * screen. A test edits fields or child lists, directly or inside mInTransaction, and then reads
 * the model back or compares the calls that reached the recording window. That window, the manager
 * and gStructureChangeKind are state shared with the model, so earlier calls have to be taken away
 * before an edit whose calls are to be compared. Several tests depend on what a transaction does
 * when it fails: fields, child lists and parent pointers must return together.
 */
#include "outline/outline_model.h"

#include "tests/outline/outline_window_fake.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>

using namespace quill;
using namespace quill::testing;
using TKey = TKTRoot::TKey;
using Calls = std::vector<QString>;

namespace {

// The base set-up has to run first, because it installs the window before a root exists. The
// closing mTake leaves each test with an empty call list, whatever building the root may have
// reported.
struct OutlineModelTest : OutlineFixture {
    std::unique_ptr<TKTRoot> root;
    TKey* top = nullptr;
    void SetUp() override {
        OutlineFixture::SetUp();
        root = std::make_unique<TKTRoot>();
        top = root->pKey();
        window.mTake();
    }
    // The root goes while the manager and the window are still installed; the base class takes
    // both away afterwards.
    void TearDown() override {
        root.reset();
        OutlineFixture::TearDown();
    }
    // Children a, b, c under the top key, b with b1; then everything counts as saved.
    void mBuildTree() {
        // After this, top holds a, b and c at indexes 0 to 2, and b1 is the single child of b.
        // Tests address the keys by these indexes.
        for (const char* title : {"a", "b", "c"}) top->mAddItem()->pTitle->set_pValue(title);
        top->GetpItem(1)->mAddItem()->pTitle->set_pValue("b1");
        root->pPlug()->mResetPersistReady(false);
        window.mTake();
        window.fKindsSeen.clear();
    }
    // Joins the titles of the direct children without a separator and does not descend: for the
    // tree of mBuildTree, top gives "abc" and b gives "b1".
    QString mTitles(TKey* yKey) {
        QString out;
        for (int i = 0; i < yKey->Count(); ++i) out += yKey->GetpItem(i)->pTitle->pValue();
        return out;
    }
};

TEST_F(OutlineModelTest, NewRootHasItsStartValues) {
    // One second earlier, as a date counts in days and a day has 86400 seconds. The margin keeps
    // the creation stamps below from failing on rounding.
    const TDateTime before = Now() - 1.0 / 86400;
    TKTRoot fresh;
    EXPECT_EQ(fresh.pRootTitle->pValue(), "Quillmar Outline Title Node");
    EXPECT_GE(fresh.pOutlineCreationTimeStamp->pValue(), before);
    EXPECT_EQ(fresh.pOutlineLastSavedTimestamp->pValue(), 0.0);
    EXPECT_EQ(fresh.pOutlineNotes->pValue(), "");
    EXPECT_EQ(fresh.pColorSchemeName->pValue(), "");
    EXPECT_TRUE(fresh.pGuid().isNull());
    EXPECT_EQ(fresh.pParent(), nullptr);
    const auto* v = fresh.pOVersion();
    EXPECT_EQ(v->pOMajorVersion->pValue() + v->pOMinorVersion->pValue() + v->pOReleaseNumber->pValue() +
                  v->pOBuildNumber->pValue(),
              0);
    EXPECT_EQ(v->pParent(), &fresh);
    EXPECT_EQ(fresh.poReFont()->pReCustomFontSize->pValue(), 10);
    EXPECT_EQ(fresh.poReFont()->pReCustomFontName->pValue(), "");
    EXPECT_FALSE(fresh.poReFont()->pReUseCustomFontName->pValue());
    EXPECT_EQ(fresh.poReFont()->pParent(), &fresh);

    TKey* key = fresh.pKey();
    EXPECT_EQ(key->pParent(), &fresh);
    EXPECT_EQ(key->pRecursiveParent(), nullptr);
    EXPECT_EQ(key->Count(), 0);
    EXPECT_EQ(key->pTitle->pValue(), "");
    EXPECT_TRUE(key->pNodeIsActive->pValue());
    EXPECT_TRUE(key->pIsActive());
    EXPECT_GE(key->pCreationDate->pValue(), before);
    EXPECT_EQ(key->pModifiedDate->pValue(), key->pCreationDate->pValue());
    // Positive infinity is the start value of the sum, so a sum that was really computed as 0 can
    // be told from it.
    EXPECT_TRUE(std::isinf(key->pNodeSumValue()) && key->pNodeSumValue() > 0);
    EXPECT_EQ(key->pNodeSumFormat(), "");
    EXPECT_EQ(key->pClassOfTEC_Base(), &TKey::StaticClass());
    EXPECT_EQ(key->ClassName(), "TKey");
    EXPECT_EQ(fresh.ClassName(), "TKTRoot");
    // SetUp emptied the list, so this shows that building a whole root and reading its values
    // reports nothing to the window.
    EXPECT_EQ(window.mTake(), Calls{});
}

// What each edit calls on the main window, outside and inside loading.
struct THookCase {
    const char* fName;
    std::function<void(TKTRoot&)> fEdit;
    // The calls expected outside loading, in the order they are made. The test derives the stamp
    // expectation from the positions in this list, so the order matters twice.
    Calls fCalls;
};

TEST_F(OutlineModelTest, EditsCallTheirHooksAndLoadingSilencesThem) {
    const std::vector<THookCase> cases = {
        {"title", [](TKTRoot& r) { r.pKey()->pTitle->set_pValue("x"); }, {"created/modified"}},
        {"summary", [](TKTRoot& r) { r.pKey()->pSummary->set_pValue("x"); }, {"created/modified"}},
        {"notes", [](TKTRoot& r) { r.pKey()->pNotes->set_pValue("x"); }, {"created/modified"}},
        {"reference", [](TKTRoot& r) { r.pKey()->pExternalReference->set_pValue("x"); },
         {"image", "created/modified"}},
        {"key words", [](TKTRoot& r) { r.pKey()->pKeyWords->set_pValue("x"); },
         {"sum", "created/modified"}},
        {"active", [](TKTRoot& r) { r.pKey()->pNodeIsActive->set_pValue(false); },
         {"sum children", "created/modified", "active"}},
        {"last saved", [](TKTRoot& r) { r.pOutlineLastSavedTimestamp->set_pValue(5); }, {"root stamps"}},
        {"root title", [](TKTRoot& r) { r.pRootTitle->set_pValue("x"); }, {}},
        {"creation date", [](TKTRoot& r) { r.pKey()->pCreationDate->set_pValue(5); }, {}},
        // A new key publishes as a whole: its own child list and active flag too.
        {"insert", [](TKTRoot& r) { r.pKey()->mAddItem(); }, {"reset sums", "reset sums", "active"}},
    };
    for (const auto& c : cases) {
        for (bool loading : {false, true}) {
            SCOPED_TRACE(std::string(c.fName) + (loading ? " loading" : ""));
            TKTRoot fresh;
            // An early date that a new stamp is sure to exceed. The mTake after it drops whatever
            // setting up this case has reported.
            fresh.pKey()->pModifiedDate->set_pValue(1);
            window.mTake();
            {
                // The inner block ends the loading state before the calls are compared, so a call
                // that was merely put off until the end of loading would be noticed too.
                std::unique_ptr<TLoadingBracket> bracket;
                if (loading) bracket = std::make_unique<TLoadingBracket>();
                c.fEdit(fresh);
            }
            EXPECT_EQ(window.mTake(), loading ? Calls{} : c.fCalls);
            // Finds out whether the case should renew the modified date. With one expected call it
            // looks at the first, otherwise at the second: "reference" has "created/modified" at
            // index 1 and is stamped, "insert" has "reset sums" there and is not. A new case must
            // keep that call in one of these places.
            const bool stamped = !loading && c.fCalls.size() > 0 && c.fCalls[c.fCalls.size() > 1 ? 1 : 0] == "created/modified";
            EXPECT_EQ(fresh.pKey()->pModifiedDate->pValue() > 1, stamped);
        }
    }
}

// pNodeIsActive is the stored field and pIsActive the flag that follows it. Unlike the window
// calls, this link must keep working during loading, or a loaded inactive key would still count as
// active.
TEST_F(OutlineModelTest, EntityActiveFlagFollowsAlsoWhileLoadingAndOnRollback) {
    {
        TLoadingBracket loading;
        top->pNodeIsActive->set_pValue(false);
    }
    EXPECT_FALSE(top->pIsActive());
    top->pNodeIsActive->set_pValue(true);
    EXPECT_TRUE(top->pIsActive());
    EXPECT_THROW(mInTransaction([&] {
                     top->pNodeIsActive->set_pValue(false);
                     // Read inside the transaction to show that the flag follows at once and not
                     // at commit. Abort then raises EAbort, and both values have to come back as
                     // true.
                     EXPECT_FALSE(top->pIsActive());
                     Abort();
                 }),
                 EAbort);
    EXPECT_TRUE(top->pNodeIsActive->pValue());
    EXPECT_TRUE(top->pIsActive());
}

TEST_F(OutlineModelTest, AChangeStampsOnlyTheKeyItBelongsTo) {
    mBuildTree();
    TKey* b = top->GetpItem(1);
    TKey* b1 = b->GetpItem(0);
    // All three dates get the same early value, so whichever key is stamped afterwards stands out.
    for (TKey* k : {top, b, b1}) k->pModifiedDate->set_pValue(1);
    b1->pTitle->set_pValue("changed");
    EXPECT_GT(b1->pModifiedDate->pValue(), 1);
    EXPECT_EQ(b->pModifiedDate->pValue(), 1);
    // The child list of b goes from b1 to b1 and a new key, then the new key and b1, and Delete(1)
    // removes b1. None of this stamps b, since changes to a child list are not changes to the
    // fields of its owner. The pointer b1 must not be used after this.
    b->mAddItem();
    b->Move(0, 1);
    b->Delete(1);
    EXPECT_EQ(b->pModifiedDate->pValue(), 1);
    EXPECT_EQ(top->pModifiedDate->pValue(), 1);
    // mBuildTree had marked everything as saved, so this true comes from edits made below the root
    // since then.
    EXPECT_TRUE(root->pPlug()->mSavePrimary());
}

TEST_F(OutlineModelTest, StructureChangesRecordTheirKind) {
    mBuildTree();
    struct TCase {
        const char* fName;
        std::function<void()> fEdit;
        int fKind;
    };
    // The cases run one after another on the same tree, so their order counts. Insert and delete
    // at 0 cancel out and leave a, b, c; the move gives b, c, a and the exchange c, b, a. Relocate
    // therefore picks its two keys by position, and its local names don't match the titles.
    const std::vector<TCase> cases = {
        {"insert", [&] { top->mInsert(0); }, 1},
        {"delete", [&] { top->Delete(0); }, 4},
        {"move", [&] { top->Move(0, 2); }, 2},
        {"exchange", [&] { top->Exchange(0, 1); }, 2},
        {"relocate",
         [&] {
             TKey* a = top->GetpItem(0);
             TKey* c = top->GetpItem(2);
             top->mRearrange(a, c, top->mFindIndex(a), top->mFindIndex(c), 0);
         },
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fName);
        window.fKindsSeen.clear();
        mInTransaction(c.fEdit);
        ASSERT_FALSE(window.fKindsSeen.empty());
        // Only the first entry is compared, because the fake sets the global back to 0 on each
        // call, and a later call from the same edit can then see 0.
        EXPECT_EQ(window.fKindsSeen.front(), c.fKind);
        EXPECT_EQ(gStructureChangeKind, 0);
    }
    // During loading mResetAllSums is not called, so nothing would set the global back. It can be
    // 0 here only if adding a key leaves it alone.
    TLoadingBracket loading;
    top->mAddItem();
    EXPECT_EQ(gStructureChangeKind, 0);
}

TEST_F(OutlineModelTest, ListOperations) {
    mBuildTree();
    TKey* b = top->GetpItem(1);
    EXPECT_EQ(b->GetpItem(0)->pRecursiveParent(), b);
    EXPECT_EQ(b->GetpItem(0)->mRecursiveRoot(), top);
    EXPECT_TRUE(b->GetpItem(0)->mHasAsAncestor(top));
    EXPECT_FALSE(b->mHasAsAncestor(b->GetpItem(0)));
    // The result is the index of the new key, 3 after a, b and c. mInsertItem returns the key
    // itself.
    EXPECT_EQ(top->mAddNewObject(), 3);
    EXPECT_EQ(top->mInsertItem(0, false)->pRecursiveParent(), top);
    EXPECT_EQ(top->Count(), 5);

    TKey stranger;
    // The three calls that follow have nothing to do: two name a key that is not in the list, one
    // clears a key without children. An unchanged serial shows that they don't even start a
    // transaction.
    const auto serial = gVRNManager->pPartialChangeList()->pTransactionSerial();
    EXPECT_EQ(top->mExtractItem(&stranger), nullptr);
    EXPECT_LT(top->Remove(&stranger), 0);
    b->GetpItem(0)->mClear();
    EXPECT_EQ(gVRNManager->pPartialChangeList()->pTransactionSerial(), serial);

    // An extracted key is held by the change record until the transaction ends.
    mInTransaction([&] {
        TKey* taken = top->mExtractItem(b);
        EXPECT_EQ(taken, b);
        EXPECT_EQ(b->pRecursiveParent(), nullptr);
        EXPECT_EQ(b->GetpItem(0)->pTitle->pValue(), "b1");
    });
    EXPECT_EQ(top->Count(), 4);

    // The positions handed over are one higher than the GetpItem indexes, item 3 with 4 and item 0
    // with 1. The key at 0 had no children, so the child found on the next line is the relocated
    // one, with its parent pointer set to the new owner.
    top->mRearrange(top->GetpItem(3), top->GetpItem(0), 4, 1, 0);
    EXPECT_EQ(top->GetpItem(0)->GetpItem(0)->pRecursiveParent(), top->GetpItem(0));
    top->mClear();
    EXPECT_EQ(top->Count(), 0);
}

// A key class that substitutes itself for the children it creates.
class TTaggedKey : public TKey {
    QUILL_CREATABLE_OBJECT(TTaggedKey, TKey)
public:
    TTaggedKey() { mSetClassReferences(); }
    // The constructor calls this for its own class, so every TTaggedKey names itself as the class
    // of its children, and the substitution carries on from level to level.
    void mSetClassReferences() override { set_pClassOfTKey(&TTaggedKey::StaticClass()); }
};

TEST_F(OutlineModelTest, ChildrenAreMadeThroughTheKeysClassReference) {
    root->set_pKey(std::make_unique<TTaggedKey>());
    // The root now owns another key, so the pointer taken in SetUp is out of date and has to be
    // read again.
    top = root->pKey();
    ASSERT_EQ(top->pClassOfTKey(), &TTaggedKey::StaticClass());
    // Five ways to create a child, each of which must consult the class reference. A way that
    // built a plain TKey would fail the casts below.
    EXPECT_EQ(top->Add(), 0);
    top->mInsert(0);
    top->mAddItem();
    top->mAddNewObject();
    top->mInsertItem(1, true);
    top->GetpItem(0)->Add(); // and so on down the tree
    ASSERT_EQ(top->Count(), 5);
    for (int i = 0; i < top->Count(); ++i)
        EXPECT_TRUE(dynamic_cast<TTaggedKey*>(top->GetpItem(i))) << i;
    EXPECT_TRUE(dynamic_cast<TTaggedKey*>(top->GetpItem(0)->GetpItem(0)));
}

TEST_F(OutlineModelTest, FailedTransactionRollsEverythingBack) {
    mBuildTree();
    TKey* b = top->GetpItem(1);
    const TDateTime modified = b->pModifiedDate->pValue();
    // The edits overlap on purpose: b gets a new title, has its child rearranged and is then
    // removed itself by mClear. Undoing them in the wrong order would leave a wrong list or
    // parent.
    EXPECT_THROW(mInTransaction([&] {
                     b->pTitle->set_pValue("changed");
                     top->mAddItem()->pTitle->set_pValue("new");
                     top->Delete(0);
                     b->mRearrange(b->GetpItem(0), b, 1, 0, 0);
                     top->mClear();
                     throw Exception("stop");
                 }),
                 Exception);
    EXPECT_EQ(mTitles(top), "abc");
    // The same pointer is still good, because the removed key was kept by the change record and
    // put back, not built anew.
    EXPECT_EQ(b->pTitle->pValue(), "b");
    EXPECT_EQ(b->pModifiedDate->pValue(), modified);
    EXPECT_EQ(mTitles(b), "b1");
    EXPECT_EQ(b->GetpItem(0)->pRecursiveParent(), b);
    // No transaction may stay open after the exception, or the next edit would join it instead of
    // standing alone.
    EXPECT_EQ(gVRNManager->pPartialChangeList()->pTransactionCounter(), 0);
}

TEST_F(OutlineModelTest, CloningCopiesValuesAndOptionallyChildren) {
    mBuildTree();
    TKey* b = top->GetpItem(1);
    b->pNotes->set_pValue("n");
    b->pNodeIsActive->set_pValue(false);
    TKey alone;
    // With false, the key's fields are copied but its children are not. The inactive field must
    // also reach pIsActive of the copy.
    alone.mClone(b, false);
    EXPECT_EQ(alone.pTitle->pValue(), "b");
    EXPECT_EQ(alone.pNotes->pValue(), "n");
    EXPECT_FALSE(alone.pNodeIsActive->pValue());
    EXPECT_FALSE(alone.pIsActive());
    EXPECT_EQ(alone.pCreationDate->pValue(), b->pCreationDate->pValue());
    EXPECT_EQ(alone.Count(), 0);

    root->pRootTitle->set_pValue("R");
    root->pOVersion()->pOBuildNumber->set_pValue(7);
    root->poReFont()->pReCustomFontSize->set_pValue(14);
    TKTRoot copy;
    // For a root the same false still brings the whole tree along, together with the version and
    // the font object.
    copy.mClone(root.get(), false);
    EXPECT_EQ(copy.pRootTitle->pValue(), "R");
    EXPECT_EQ(copy.pOVersion()->pOBuildNumber->pValue(), 7);
    EXPECT_EQ(copy.poReFont()->pReCustomFontSize->pValue(), 14);
    EXPECT_EQ(mTitles(copy.pKey()), "abc");
    EXPECT_EQ(mTitles(copy.pKey()->GetpItem(1)), "b1");
    // The parent of a copied key has to lie in the copy; a pointer copied as it stood would lead
    // into the source tree.
    EXPECT_EQ(copy.pKey()->GetpItem(1)->GetpItem(0)->pRecursiveParent(), copy.pKey()->GetpItem(1));
}

TEST_F(OutlineModelTest, ReplacingTheTopKeyFiresItsEvents) {
    top->set_pNodeSumValue(3);
    auto replacement = std::make_unique<TKey>();
    replacement->set_pNodeSumValue(5);
    // Kept before the move, since the root owns the key afterwards and the unique_ptr is empty.
    TKey* fresh = replacement.get();
    root->set_pKey(std::move(replacement));
    EXPECT_EQ(root->pKey(), fresh);
    EXPECT_EQ(fresh->pParent(), root.get());
    EXPECT_EQ(fresh->pGenericParent(), root.get());
    // The 5 set above is gone: taking a key into the root puts its sum back to the start value.
    EXPECT_TRUE(std::isinf(fresh->pNodeSumValue()));
    fresh->pTitle->set_pValue("x");
    EXPECT_TRUE(root->pPlug()->mSavePrimary());
}

TEST_F(OutlineModelTest, NodeTextAndHint) {
    top->pTitle->set_pValue("  Title |second ");
    top->pSummary->set_pValue("the hint");
    // The outer blanks go and the one before the bar stays. The "42 " in front is added by the
    // fake window, which shows that the text is asked from the window.
    EXPECT_EQ(top->mNodeTextOut(), "42 Title |second");
    EXPECT_EQ(top->mHintForKey(), "the hint");
    // Without a window the key must still give its trimmed title and not rely on the hook.
    SetOutlineWindow(nullptr);
    EXPECT_EQ(top->mNodeTextOut(), "Title |second");
}

} // namespace
