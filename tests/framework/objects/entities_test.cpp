/*
 * Drives a small tree of model objects through inserting, deleting, moving, cloning and pointing
 * at one another, and checks what is left after a commit and after a rollback. Work runs in
 * transactions that keep a list of change records; a failure undoes them from the newest back, so
 * links, positions and pointer values return to those at the start. A journal collects the calls
 * of handlers, which makes their order testable. The fixtures build on each other: a root with the
 * items a, b and c, then nodes under its top node, then pointers to items. Set-up ends by clearing
 * the save marks, so marks seen later come from the test itself.
 */
#include "framework/objects/entities.h"

#include "tests/support/journal.h"
#include "tests/support/manager_fixture.h"
#include "tests/support/test_model.h"

#include <gtest/gtest.h>

using namespace quill;
using namespace quill::testing;

namespace {

// Journals an item's after-create and before-destroy, and the harness alterations of a
// collection, appending a record of its own for each (as a harness list does).
struct TWatcher : TObject {
    TJournal& fJournal;
    explicit TWatcher(TJournal& yJournal) : fJournal(yJournal) {}
    // Must be called before the insertion if the after-create call is to be journaled; called
    // later, it catches the destruction only.
    void mWatchItem(TEC_Base* yItem, const QString& yName) {
        fJournal.mName(yItem, yName);
        yItem->pACBD()->pOnAfterCreateEventHolder()->mAdd(Method<&TWatcher::mAfterCreate>(this));
        yItem->pACBD()->pOnBeforeDestroyEventHolder()->mAdd(
            Method<&TWatcher::mBeforeDestroy>(this));
    }
    // The expected lines read "in list" although the item has a name of its own: the sender handed
    // over here is the collection, not the item created.
    void mAfterCreate(TObject* ySender) {
        fJournal.mAdd("after-create in " + fJournal.mNameOf(ySender));
    }
    void mBeforeDestroy(TObject* ySender) {
        fJournal.mAdd("before-destroy in " + fJournal.mNameOf(ySender));
    }
    // Positions tell the kind of alteration apart: an insertion at 1 is journaled as "6 -1 1",
    // with no source, and a removal from 1 as "2 1 -1", with no destination.
    void mAlteration(TTypeOfPartialChange yKind, TObject*, int ySource, int yDestination, int) {
        fJournal.mAdd(Format("harness %d %d %d", {int(yKind), ySource, yDestination}));
        // The record joins the open transaction behind the list's own, so a rollback calls
        // mHarnessFinish before the list takes its alteration back.
        gVRNManager->pPartialChangeList()->Add(
            std::make_unique<TOnePartialChange>(nullptr, Method<&TWatcher::mHarnessFinish>(this),
                                                yKind, nullptr, ySource, yDestination));
    }
    void mHarnessFinish(TEP_FinishTransactionMode yMode, TTypeOfPartialChange yKind, TObject*, int,
                        int) {
        // A commit leaves no line, so a journal without "harness rollback" shows that the record
        // was not undone.
        if (yMode == ftRollBack) fJournal.mAdd(Format("harness rollback %d", {int(yKind)}));
    }
};

struct EntityTest : ManagerFixture {
    std::unique_ptr<TTestRoot> root;
    TTestList* list = nullptr;
    TJournal journal;
    std::unique_ptr<TWatcher> watcher;

    // The base fixture goes first. The watches are added after mClean, which keeps the publishing
    // caused by the set-up itself out of the journal.
    void SetUp() override {
        ManagerFixture::SetUp();
        watcher = std::make_unique<TWatcher>(journal);
        root = std::make_unique<TTestRoot>();
        list = root->pItems();
        for (const char* name : {"a", "b", "c"})
            list->mAddTestItem(QString::fromLatin1(name));
        mClean();
        journal.mName(list, "list");
        journal.mWatchPublish(root.get(), "root");
        journal.mWatchPublish(list, "list", list->pPlugListStructure());
    }
    // The root is freed before the base fixture is taken down. The live count must then be zero:
    // it is static, so an item left over here would also upset the absolute counts that later
    // tests expect. A test may have freed the root already, since resetting an empty pointer does
    // nothing.
    void TearDown() override {
        root.reset();
        EXPECT_EQ(TTestItem::sLive, 0);
        ManagerFixture::TearDown();
    }
    // Pending publications are delivered before the marks are dropped. Without this call
    // structureDirty could report what the set-up did.
    void mClean() {
        root->pPlug()->mPublishAll();
        root->pPlug()->mResetPersistReady(false);
    }
    QString names() const {
        QString text;
        for (int i = 0; i < list->Count(); ++i)
            text += list->GetpItem(i)->pName()->pValue();
        return text;
    }
    // Runs the work in a transaction and then throws, so the whole of it is rolled back.
    // Expectations inside yWork see the altered state, those after the call the restored one. The
    // manager must be ready to commit again afterwards, or the next transaction of the test could
    // not succeed.
    void mFailAfter(const std::function<void()>& yWork) {
        EXPECT_THROW(mInTransaction([&] {
                         yWork();
                         throw Exception("second operation failed");
                     }),
                     Exception);
        EXPECT_TRUE(gVRNManager->pOKToCommit());
    }
    bool structureDirty() const {
        return list->pPlugListStructure()->mSavePrimary() &&
               list->pPlugListStructure()->mSaveSecondary();
    }
    // An item is tied to its list three times: by its typed parent, by its generic parent and by
    // its plug's place in the plug tree. All three have to change together, on insertion, deletion
    // and rollback.
    static bool linked(TTestItem* yItem, TTestList* yList) {
        return yItem->pParent == yList && yItem->pGenericParent() == yList &&
               yItem->pPlug()->pPrimaryParentPlug() == yList->pPlugListTop();
    }
};

// A collection of its own kind whose handlers come from its class's table (ClassWide), or
// which registers the same handlers on itself in its constructor. Each journals; the first
// change also registers a handler of the object's own, which waits for the next call as
// one registered by a running handler does.
template <bool ClassWide> class THandled : public TEC_BaseWithList {
    QUILL_CREATABLE_OBJECT(THandled, TEC_BaseWithList)
public:
    static inline TJournal* sJournal = nullptr;
    THandled() : TEC_BaseWithList(kObjectSocket, kTopSocket, kObjectSocket, kTopSocket) {
        // Makes mAddItem create objects of this same class; the cast in HandledJournal relies on
        // it.
        set_pClassOfTEC_Base(&StaticClass());
        if (ClassWide) {
            mUseClassHandlers(&kHandlers);
        } else {
            // These five registrations stand in the same order as the entries of kList. The two
            // journals are compared line by line, so a change to one list must be made in the
            // other.
            pPlug()->mAddToChange(Method<&THandled::mOnChange>(this));
            pFlag->pPlug()->mAddToPublish(Method<&THandled::mOnFlag>(this));
            pACBD()->pOnAfterCreateEventHolder()->mAdd(Method<&THandled::mOnCreate>(this));
            pPlugListStructure()->mAddToPublish(Method<&THandled::mOnStructure>(this));
            pPlugListStructure()->mAddToChange(Method<&THandled::mOnStructureChange>(this));
        }
        // Registered in both variants and after the shared handlers, which is why "own
        // after-create" follows "after-create".
        pACBD()->pOnAfterCreateEventHolder()->mAdd(Method<&THandled::mOwnCreate>(this));
    }
    TOwned<TEP_boolean> pFlag{this, kValueSocket, false};
    void mOnChange(TObject*, TObject*, TObject*, int, int) {
        sJournal->mAdd("change");
        pPlug()->mAddToChange(Method<&THandled::mOwnChange>(this));
    }
    void mOwnChange(TObject*, TObject*, TObject*, int, int) { sJournal->mAdd("own change"); }
    void mOnFlag(TObject*) { sJournal->mAdd("publish flag"); }
    void mOnCreate(TObject*) { sJournal->mAdd("after-create"); }
    void mOwnCreate(TObject*) { sJournal->mAdd("own after-create"); }
    void mOnStructure(TObject*) { sJournal->mAdd("publish structure"); }
    void mOnStructureChange(TObject*, TObject*, TObject*, int, int) { sJournal->mAdd("structure change"); }

private:
    static const TClassHandler kList[5];
    static const TClassHandlers kHandlers;
};
// The table takes addresses of the class's members, so it is defined here, where the class is
// complete, and not in its body.
template <bool W>
constexpr TClassHandler THandled<W>::kList[5] = {
    OnChange<&THandled::mOnChange>(), OnPublish<&THandled::mOnFlag>(PropertyPlug<&THandled::pFlag>()),
    OnAfterCreate<&THandled::mOnCreate>(), OnPublish<&THandled::mOnStructure>({chStructurePlug, nullptr}),
    OnChange<&THandled::mOnStructureChange>({chStructurePlug, nullptr})};
template <bool W> constexpr TClassHandlers THandled<W>::kHandlers{THandled<W>::kList};

template <bool ClassWide> std::vector<QString> HandledJournal(TJournal& vJournal) {
    using T = THandled<ClassWide>;
    // Each of the two instantiations has its own sJournal. It must be set before any handler runs.
    // It is cleared before outer is destroyed, so no journaling handler may run during that
    // destruction.
    T::sJournal = &vJournal;
    T outer;
    // These watches are added after the constructor has run, so they report after the object's own
    // handlers. One change of outer's flag therefore gives "publish flag" twice, first from
    // mOnFlag and then from the watch.
    vJournal.mWatchPublish(outer.pFlag(), "flag");
    vJournal.mWatchPublish(&outer, "outer", outer.pPlugListStructure());
    outer.pFlag->set_pValue(true);
    outer.pFlag->set_pValue(false);
    // The new inner object has no watch on it, so its flag is journaled once, by the class's
    // handler alone.
    auto* inner = static_cast<T*>(outer.mAddItem());
    vJournal.mAdd("inner added");
    // The flag is changed and its owner deleted in one transaction, so that both variants must
    // also agree on what is still called for an object on its way out.
    mInTransaction([&] {
        inner->pFlag->set_pValue(true);
        outer.Delete(0);
    });
    outer.mAddItem()->pPlug()->mPublishAll();
    T::sJournal = nullptr;
    return vJournal.mTake();
}

// Handlers from the class's table run where handlers registered by the constructor would:
// first, from the same snapshot as those registered later on their plug or event. The
// inner object's flag has made no plug when its insertion is published: its class's
// publish handler runs from the plug's place all the same.
TEST_F(EntityTest, ClassHandlersRunAsTheConstructorsOwnWould) {
    journal.mTake();
    const std::vector<QString> registered = HandledJournal<false>(journal);
    EXPECT_EQ(HandledJournal<true>(journal), registered);
    // The own change handler registered by the first change runs from the second on; the
    // class's after-create handler runs before the one the constructor registers.
    const std::vector<QString> untilAdded{
        "change", "publish structure", "publish outer", "publish flag", "publish flag",
        "change", "own change", "publish flag", "publish flag",
        "after-create", "own after-create", "structure change", "publish structure", "publish outer",
        "publish structure", "publish flag", "inner added"};
    // Stops the test here if the journal is too short; the range taken below would otherwise run
    // past its end.
    ASSERT_GT(registered.size(), untilAdded.size());
    EXPECT_EQ(std::vector<QString>(registered.begin(), registered.begin() + untilAdded.size()), untilAdded);
}

TEST_F(EntityTest, InsertCommittedLinksFiresAndPublishes) {
    list->mAddHarnessAlterationMethod(Method<&TWatcher::mAlteration>(watcher.get()));
    TTestItem* fresh = nullptr;
    mInTransaction([&] {
        fresh = static_cast<TTestItem*>(list->mInsertItem(1));
        // The item is watched only once mInsertItem has returned, so its after-create call is
        // already over and does not appear in the expected lines.
        watcher->mWatchItem(fresh, "fresh");
    });
    EXPECT_EQ(list->GetpItem(1), fresh);
    EXPECT_TRUE(linked(fresh, list));
    EXPECT_TRUE(structureDirty());
    EXPECT_TRUE(root->pPlug()->mSavePrimary());
    // The harness hears of the insertion while the transaction is open; the root and the list are
    // published afterwards, one line each.
    EXPECT_EQ(journal.mTake(),
              (std::vector<QString>{"harness 6 -1 1", "publish root", "publish list"}));
}

TEST_F(EntityTest, AfterCreateRunsBeforeHarnessesAndItsChangesRollBackFirst) {
    list->mAddHarnessAlterationMethod(Method<&TWatcher::mAlteration>(watcher.get()));
    auto item = std::make_unique<TTestItem>();
    // The list takes ownership with the move below, so the plain pointer is kept for use inside
    // the transaction. The rollback frees the item, after which raw must not be used.
    TTestItem* raw = item.get();
    watcher->mWatchItem(raw, "new");
    mFailAfter([&] {
        list->mInsertItem(0, std::move(item));
        raw->pName()->set_pValue(QStringLiteral("named")); // recorded after the insertion
        EXPECT_EQ(list->Count(), 4);
    });
    // After-create comes ahead of the harness on the way in. On the way back the rename is undone
    // first, then the harness record, and last the insertion itself, which destroys the item.
    EXPECT_EQ(journal.mTake(),
              (std::vector<QString>{"after-create in list", "harness 6 -1 0", "harness rollback 6",
                                    "before-destroy in list"}));
    EXPECT_EQ(names(), QStringLiteral("abc"));
    EXPECT_EQ(TTestItem::sLive, 4); // three items and the top node's payload
}

TEST_F(EntityTest, DeleteKeepsTheItemAliveUntilCommit) {
    TTestItem* b = list->GetpItem(1);
    watcher->mWatchItem(b, "b");
    const int live = TTestItem::sLive;
    mInTransaction([&] {
        list->Delete(1);
        EXPECT_EQ(names(), QStringLiteral("ac"));
        EXPECT_EQ(TTestItem::sLive, live);
        // Deletion cuts all three links at once but frees nothing: the open transaction still
        // holds the item in case it has to go back. Nothing is published or destroyed until the
        // commit, hence the empty journal.
        EXPECT_EQ(b->pParent, nullptr);
        EXPECT_EQ(b->pGenericParent(), nullptr);
        EXPECT_EQ(b->pPlug()->pPrimaryParentPlug(), nullptr);
        EXPECT_TRUE(journal.fLines.empty());
    });
    EXPECT_EQ(TTestItem::sLive, live - 1);
    // The item is destroyed after the publishing, so publish handlers run while it still exists.
    // From here on b points to freed memory.
    EXPECT_EQ(journal.mTake(),
              (std::vector<QString>{"publish root", "publish list", "before-destroy in list"}));
    EXPECT_TRUE(structureDirty());
}

TEST_F(EntityTest, DeleteRolledBackRestoresPositionAndLinks) {
    list->mAddHarnessAlterationMethod(Method<&TWatcher::mAlteration>(watcher.get()));
    TTestItem* b = list->GetpItem(1);
    watcher->mWatchItem(b, "b");
    // A record added after the removal and the harness's own is the first to be undone. It finds
    // two items in the list, which shows that the removal has not been taken back at that moment.
    struct TProbe : TObject {
        TTestList* fList;
        TJournal* fJournal;
        void mFinish(TEP_FinishTransactionMode yMode, TTypeOfPartialChange, TObject*, int, int) {
            if (yMode == ftRollBack)
                fJournal->mAdd(Format("count at harness rollback %d", {fList->Count()}));
        }
    } probe;
    probe.fList = list;
    probe.fJournal = &journal;
    mFailAfter([&] {
        list->Remove(b);
        gVRNManager->pPartialChangeList()->Add(
            std::make_unique<TOnePartialChange>(nullptr, Method<&TProbe::mFinish>(&probe), pcNull));
    });
    EXPECT_EQ(list->GetpItem(1), b);
    EXPECT_TRUE(linked(b, list));
    EXPECT_EQ(journal.mTake(),
              (std::vector<QString>{"harness 2 1 -1", "count at harness rollback 2",
                                    "harness rollback 2"}));
    // Removing null reports -1 and alters nothing. The check after it covers both this call and
    // the rollback: neither may leave the structure marked for saving.
    EXPECT_EQ(list->Remove(nullptr), -1);
    EXPECT_FALSE(structureDirty());
}

TEST_F(EntityTest, MoveAndExchangeCommitAndRollBack) {
    // The second argument is the position in the finished list: a leaves place 0 and ends at place
    // 2, giving bca. With no transaction opened here, the move still takes effect and marks the
    // structure.
    list->Move(0, 2);
    EXPECT_EQ(names(), QStringLiteral("bca"));
    EXPECT_TRUE(structureDirty());
    mFailAfter([&] { list->Move(0, 2); });
    EXPECT_EQ(names(), QStringLiteral("bca"));
    list->Exchange(0, 2);
    EXPECT_EQ(names(), QStringLiteral("acb"));
    // From acb, exchanging 1 and 2 gives abc, and moving the last item to the front gives cab.
    // Undoing must go in reverse order to reach acb again.
    mFailAfter([&] {
        list->Exchange(1, 2);
        list->Move(2, 0);
        EXPECT_EQ(names(), QStringLiteral("cab"));
    });
    EXPECT_EQ(names(), QStringLiteral("acb"));
}

TEST_F(EntityTest, ChangeMadeAndUndoneStillMarksTheStructure) {
    // abc becomes bac and then abc again. The marks follow the operations carried out, not a
    // comparison of the order before and after.
    mInTransaction([&] {
        list->Move(0, 1);
        list->Move(1, 0);
    });
    EXPECT_EQ(names(), QStringLiteral("abc"));
    EXPECT_TRUE(structureDirty());
}

TEST_F(EntityTest, PositionsOutOfRangeRaiseAndRollBack) {
    const std::function<void()> bad[] = {[&] { list->Move(0, 3); },     [&] { list->Move(-1, 0); },
                                         [&] { list->Exchange(0, 5); }, [&] { list->Delete(3); },
                                         [&] { list->mInsert(4); },     [&] { list->mInsert(-1); }};
    for (const auto& op : bad) {
        EXPECT_THROW(mInTransaction([&] {
                         // A valid move comes first, so the failing call has something to roll
                         // back: bac must turn into abc again.
                         list->Move(0, 1);
                         op();
                     }),
                     Exception);
        EXPECT_EQ(names(), QStringLiteral("abc"));
        EXPECT_TRUE(gVRNManager->pOKToCommit());
    }
    // Looking up a position outside the list gives null, whereas altering there raises.
    EXPECT_EQ(list->mObjectAtPosition(3), nullptr);
    EXPECT_EQ(list->mObjectAtPosition(-1), nullptr);
}

TEST_F(EntityTest, ClearDeletesAllAndRollsBack) {
    mFailAfter([&] {
        list->mClear();
        EXPECT_EQ(list->Count(), 0);
    });
    EXPECT_EQ(names(), QStringLiteral("abc"));
    // Outside mFailAfter the same call is final, and the three items are freed by the time it
    // returns.
    list->mClear();
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(TTestItem::sLive, 1); // the top node's payload remains
}

TEST_F(EntityTest, CloneCopiesValuesAndChildren) {
    TTestNode* top = root->pTop();
    TTestNode* a = top->mAddNode("a");
    a->mAddNode("a1")->mAddNode("a11");
    a->mAddNode("a2");
    TTestNode* copy = top->mAddNode("copy");
    // With true the children are copied to full depth; the copies get the new node as parent, not
    // the source. With false the node's own values are copied and no child is made. In both cases
    // the title given on creation is overwritten.
    copy->mClone(a, true);
    EXPECT_EQ(copy->pTitle()->pValue(), QStringLiteral("a"));
    ASSERT_EQ(copy->Count(), 2);
    EXPECT_EQ(copy->GetpItem(0)->pTitle()->pValue(), QStringLiteral("a1"));
    EXPECT_EQ(copy->GetpItem(0)->GetpItem(0)->pTitle()->pValue(), QStringLiteral("a11"));
    EXPECT_EQ(copy->GetpItem(1)->pRecursiveParent, copy);
    TTestNode* flat = top->mAddNode("flat");
    flat->mClone(a, false);
    EXPECT_EQ(flat->Count(), 0);
    EXPECT_EQ(flat->pTitle()->pValue(), QStringLiteral("a"));
}

TEST_F(EntityTest, ActiveAncestorsAndRelationships) {
    TTestNode* a = root->pTop()->mAddNode("a");
    TTestNode* a1 = a->mAddNode("a1");
    EXPECT_TRUE(a1->mAllAncestorsAreActive());
    // The root has no ancestor that could be inactive, so the answer is true.
    EXPECT_TRUE(root->mAllAncestorsAreActive());
    root->set_pIsActive(false);
    EXPECT_FALSE(a1->mAllAncestorsAreActive());
    root->set_pIsActive(true);
    a->set_pIsActive(false);
    EXPECT_FALSE(a1->mAllAncestorsAreActive());
    // The node's own state does not count: a is inactive here, yet everything above it is active.
    EXPECT_TRUE(a->mAllAncestorsAreActive());
    EXPECT_EQ(root->mAboveRelationship(), rpRoot);
    EXPECT_EQ(root->pTop()->mAboveRelationship(), rpSingle);
    EXPECT_EQ(a->mAboveRelationship(), rpMultiple);
    EXPECT_EQ(a1->mARS(), QStringLiteral(" m"));
    // Levels count from 1 at the root: root, top node, a, a1.
    EXPECT_EQ(a1->mAbsoluteLevel(), 4);
    EXPECT_TRUE(a1->mIsContainedByThisObject(root->pTop()));
    EXPECT_FALSE(a->mIsContainedByThisObject(a1));
    EXPECT_EQ(list->mElementType(), etCollectionHead);
    EXPECT_EQ(a->mElementType(), etRecursive);
    EXPECT_EQ(root->mElementType(), etSimpleObject);
}

TEST(GuidText, RegistryFormOnly) {
    const QUuid id =
        TEC_Base::mGUIDFromText(QStringLiteral("{0F8FAD5B-D9CB-469F-A165-70867728950E}"));
    // QUuid writes its digits in lower case, so the text is raised before comparing.
    EXPECT_EQ(id.toString(QUuid::WithBraces).toUpper(),
              QStringLiteral("{0F8FAD5B-D9CB-469F-A165-70867728950E}"));
    // Besides the empty text, each sample breaks one rule: no braces, a letter beyond F, a plus
    // sign where a dash belongs. All give a null id and raise nothing.
    for (const char* bad :
         {"", "0F8FAD5B-D9CB-469F-A165-70867728950E", "{0F8FAD5B-D9CB-469F-A165-70867728950G}",
          "{0F8FAD5B+D9CB-469F-A165-70867728950E}"})
        EXPECT_TRUE(TEC_Base::mGUIDFromText(QString::fromLatin1(bad)).isNull()) << bad;
}

// ---- recursive lists -----------------------------------------------------------------

struct TreeTest : EntityTest {
    TTestNode *top = nullptr, *a = nullptr, *a1 = nullptr, *a2 = nullptr, *b = nullptr;
    // Builds top with a (holding a1 and a2) and b. In pre-order that is top 0, a 1, a1 2, a2 3, b
    // 4, the numbers used by the tests below.
    void SetUp() override {
        EntityTest::SetUp();
        top = root->pTop();
        a = top->mAddNode("a");
        a1 = a->mAddNode("a1");
        a2 = a->mAddNode("a2");
        b = top->mAddNode("b");
        mClean();
    }
    QString order() const {
        QString text;
        // Starts at 1 because index 0 is the top node itself, and stops at the null returned past
        // the last node.
        for (int i = 1; TTestNode* n = static_cast<TTestNode*>(top->mByIndex(i)); ++i)
            text += n->pTitle()->pValue() + " ";
        return text.trimmed();
    }
    // mRearrange wants the current positions along with the nodes and raises if they disagree, so
    // both are looked up right before the call.
    void relocate(TTestNode* yItem, TTestNode* yDestination, int yNewIndex) {
        top->mRearrange(yItem, yDestination, top->mFindIndex(yItem), top->mFindIndex(yDestination),
                        yNewIndex);
    }
    static bool linkedNode(TTestNode* yItem, TTestNode* yParent) {
        return yItem->pRecursiveParent == yParent && yItem->pGenericParent() == yParent &&
               yItem->pPlug()->pPrimaryParentPlug() == yParent->pPlugListTop();
    }
};

TEST_F(TreeTest, PreOrderIndexing) {
    EXPECT_EQ(top->mByIndex(0), top);
    EXPECT_EQ(top->mByIndex(2), a1);
    EXPECT_EQ(top->mByIndex(4), b);
    EXPECT_EQ(top->mByIndex(5), nullptr);
    EXPECT_EQ(top->mByIndex(-1), nullptr);
    EXPECT_EQ(top->mFindIndex(a2), 3);
    // Indexes are relative to the node asked: under a, a1 is 1 and a2 is 2. A node outside that
    // subtree gives -1.
    EXPECT_EQ(a->mFindIndex(a2), 2);
    EXPECT_EQ(a->mFindIndex(b), -1);
    EXPECT_EQ(a2->mFindRoot(), top);
    // Indexes follow a reordering at once. An exchange of siblings carries whole subtrees along:
    // swapping a and b moves a1 from 3 to 4.
    a->Move(1, 0);
    EXPECT_EQ(order(), QStringLiteral("a a2 a1 b"));
    EXPECT_EQ(top->mFindIndex(a1), 3);
    top->Exchange(0, 1);
    EXPECT_EQ(order(), QStringLiteral("b a a2 a1"));
    EXPECT_EQ(top->mFindIndex(a1), 4);
}

TEST_F(TreeTest, RelocateCommitted) {
    relocate(a1, b, 0);
    EXPECT_EQ(order(), QStringLiteral("a a2 b a1"));
    EXPECT_TRUE(linkedNode(a1, b));
    // Three nodes have to be saved after a relocation: the old parent, the new parent and the node
    // on which mRearrange was called.
    EXPECT_TRUE(a->pPlugListTop()->mSavePrimary());
    EXPECT_TRUE(b->pPlugListStructure()->mSavePrimary());
    EXPECT_TRUE(top->pPlugListStructure()->mSavePrimary());
    // b takes its child a1 along. The pre-order text comes out the same as before the move, so
    // only the link and position checks below show that b now belongs to a.
    relocate(b, a, 99); // past the end: appended
    EXPECT_EQ(order(), QStringLiteral("a a2 b a1"));
    EXPECT_TRUE(linkedNode(b, a));
    EXPECT_EQ(a->GetpItem(1), b);
}

TEST_F(TreeTest, RelocateRolledBackRestoresParentPositionAndPlug) {
    mFailAfter([&] {
        // Both nodes go to place 0 of b, so a2 ends up before a1. The rollback has to send them
        // back in reverse order to give each its old place under a.
        relocate(a1, b, 0);
        relocate(a2, b, 0);
        EXPECT_EQ(order(), QStringLiteral("a b a2 a1"));
    });
    EXPECT_EQ(order(), QStringLiteral("a a1 a2 b"));
    EXPECT_TRUE(linkedNode(a1, a));
    EXPECT_TRUE(linkedNode(a2, a));
    EXPECT_EQ(a->GetpItem(0), a1);
    EXPECT_EQ(b->Count(), 0);
    // Here a2 goes to another level and comes back to index 1, not to the end or the front by
    // chance of insertion.
    mFailAfter([&] { relocate(a2, top, 0); });
    EXPECT_EQ(order(), QStringLiteral("a a1 a2 b"));
    EXPECT_EQ(a->GetpItem(1), a2);
}

TEST_F(TreeTest, RelocateIntoOwnSubtreeIsRefused) {
    // A node placed inside its own subtree would cut that branch off from the root, so the move is
    // refused, as is a node made its own child.
    EXPECT_THROW(relocate(a, a1, 0), Exception);
    EXPECT_THROW(relocate(a, a, 0), Exception);
    // a stands at 1, not 2; b's position 4 is right. One wrong position is enough for a refusal.
    EXPECT_THROW(top->mRearrange(a, b, 2, 4, 0), Exception); // positions do not match
    EXPECT_EQ(order(), QStringLiteral("a a1 a2 b"));
    EXPECT_TRUE(gVRNManager->pOKToCommit());
    EXPECT_TRUE(linkedNode(a1, a));
}

// ---- pointers ----------------------------------------------------------------------------

struct PointerTest : TreeTest {
    TTestItemPointer* favourite() const { return root->pFavourite(); }
    // A target's plug is listed among the children of the pointer's data plug, besides its place
    // under its owner. This link carries the target's changes to the pointer, so it must come and
    // go with the pointer's value.
    static bool hangsUnder(TTestItem* yTarget, TEP_Base* yPointer) {
        const auto& children = yPointer->pPlugForPointerData()->pChildList();
        return std::find(children.begin(), children.end(), yTarget->pPlug()) != children.end();
    }
};

TEST_F(PointerTest, AttachDetachAndPlugLinks) {
    TTestItem* c = list->GetpItem(2);
    favourite()->set_pValue(c);
    EXPECT_TRUE(hangsUnder(c, favourite()));
    EXPECT_EQ(favourite()->mElementType(), etPointerPropertyFilled);
    // The target keeps a list of the pointers aimed at it, which has to match the pointers' values
    // at all times.
    EXPECT_EQ(c->pEPPointer()->Count(), 1);
    EXPECT_EQ(favourite()->pPlug()->pPlugLocation(), plPropertyPointer);
    // The target's changes climb into the pointer's owner too.
    mClean();
    c->pName()->set_pValue(QStringLiteral("c!"));
    EXPECT_TRUE(favourite()->pPlugForPointerData()->mSavePrimary());
    // An object of the wrong class is ignored: nothing is raised and the old target stays.
    favourite()->mAttachObject(list); // not of the target class
    EXPECT_EQ(favourite()->pValue(), c);
    favourite()->mDetach();
    EXPECT_EQ(favourite()->pValue(), nullptr);
    EXPECT_FALSE(hangsUnder(c, favourite()));
    EXPECT_EQ(c->pEPPointer()->Count(), 0);
    EXPECT_EQ(favourite()->mElementType(), etPointerPropertyEmpty);
    favourite()->mAttachObject(c);
    EXPECT_EQ(favourite()->pValue(), c);
    EXPECT_TRUE(favourite()->mCanAttachObject(c));
    EXPECT_FALSE(favourite()->mCanAttachObject(list));
}

TEST_F(PointerTest, RollbackRestoresThePointer) {
    TTestItem* a = list->GetpItem(0);
    TTestItem* c = list->GetpItem(2);
    favourite()->set_pValue(a);
    // Two changes in one transaction return to a, the value at its start, and not to c, the one in
    // between. Registrations and plug links follow.
    mFailAfter([&] {
        favourite()->set_pValue(c);
        favourite()->set_pValue(nullptr);
    });
    EXPECT_EQ(favourite()->pValue(), a);
    EXPECT_TRUE(hangsUnder(a, favourite()));
    EXPECT_FALSE(hangsUnder(c, favourite()));
    EXPECT_EQ(a->pEPPointer()->Count(), 1);
    EXPECT_EQ(c->pEPPointer()->Count(), 0);
}

TEST_F(PointerTest, DeletedTargetClearsPointerAndRollbackRestoresIt) {
    TTestItem* b = list->GetpItem(1);
    favourite()->set_pValue(b);
    a1->pLink()->set_pValue(b);
    mFailAfter([&] {
        list->Delete(1);
        // Both pointers are empty as soon as the target is deleted, while the transaction is still
        // open and the item still exists.
        EXPECT_EQ(favourite()->pValue(), nullptr);
        EXPECT_EQ(a1->pLink()->pValue(), nullptr);
    });
    EXPECT_EQ(favourite()->pValue(), b);
    EXPECT_EQ(a1->pLink()->pValue(), b);
    EXPECT_TRUE(hangsUnder(b, favourite()));
    list->Delete(1);
    EXPECT_EQ(favourite()->pValue(), nullptr);
    EXPECT_EQ(a1->pLink()->pValue(), nullptr);
    EXPECT_FALSE(favourite()->pPlugForPointerData()->mHasAtLeastOneChild());
}

TEST_F(PointerTest, DeletedAncestorClearsPointersIntoItsSubtree) {
    // The target is the payload of a1, two levels below the node deleted next. Deleting an
    // ancestor must empty the pointer as well.
    favourite()->set_pValue(a1->pPayload());
    mFailAfter([&] {
        top->Delete(0);
        EXPECT_EQ(favourite()->pValue(), nullptr);
    });
    EXPECT_EQ(favourite()->pValue(), a1->pPayload());
    top->Delete(0);
    EXPECT_EQ(favourite()->pValue(), nullptr);
    EXPECT_FALSE(favourite()->pPlugForPointerData()->mHasAtLeastOneChild());
}

TEST_F(PointerTest, ReplacedOwnerOrFreedRootLeavesNothingBehind) {
    favourite()->set_pValue(list->GetpItem(0));
    mFailAfter([&] {
        favourite()->set_pValue(list->GetpItem(1)); // start value: item 0
        // Replacing the list frees both the current target and the start value while a change of
        // the pointer is still pending.
        root->pItems.reset(root.get(), std::make_unique<TTestList>());
    });
    EXPECT_EQ(favourite()->pValue(), nullptr); // rollback cannot bring back a freed target
    EXPECT_FALSE(favourite()->pPlugForPointerData()->mHasAtLeastOneChild());

    auto other = std::make_unique<TTestRoot>();
    other->pFavourite()->set_pValue(b->pPayload());
    // The pointer lives in one root and its target in another, so freeing the target's root has to
    // empty a pointer it does not own.
    root.reset();
    EXPECT_EQ(other->pFavourite()->pValue(), nullptr);
    EXPECT_FALSE(other->pFavourite()->pPlugForPointerData()->mHasAtLeastOneChild());
    // The surviving pointer must still take a new target and commit it after all this.
    mInTransaction([&] { other->pFavourite()->set_pValue(other->pTop()->pPayload()); });
}

TEST_F(PointerTest, FreedPointerUnregistersFromItsTargets) {
    TTestItem* c = list->GetpItem(2);
    auto pointer = std::make_unique<TTestItemPointer>(kValueSocket);
    pointer->set_pValue(c);
    mInTransaction([&] {
        // In an open transaction the pointer is registered with its start value, for a possible
        // rollback, and with its current value. Item 1 is merely passed through, so it is released
        // at once.
        pointer->set_pValue(list->GetpItem(1));
        pointer->set_pValue(list->GetpItem(0));
        EXPECT_EQ(list->GetpItem(1)->pEPPointer()->Count(), 0);
        EXPECT_EQ(c->pEPPointer()->Count(), 1); // still the start value's target
        // Freed before the commit, the pointer has to withdraw from both c and item 0, and the
        // commit must then get by without it.
        pointer.reset();
    });
    EXPECT_EQ(c->pEPPointer()->Count(), 0);
    EXPECT_EQ(list->GetpItem(0)->pEPPointer()->Count(), 0);
    // An empty pointer reads as 0; a filled one gives the sequence number of its target.
    EXPECT_EQ(favourite()->AsString(), QStringLiteral("0"));
    favourite()->set_pValue(c);
    c->pPlug()->set_pSequenceNumber(7);
    EXPECT_EQ(favourite()->AsString(), QStringLiteral("7"));
}

// A publish handler that points the pointer elsewhere runs a transaction of its own,
// committed or failed; afterwards only the pointer's value holds it registered, whatever
// its start value was, so the pointer may go before its targets.
TEST_F(PointerTest, PublishHandlerRetargetingKeepsRegistrationsInStep) {
    struct TRetarget : TObject {
        TTestItemPointer* fPointer = nullptr;
        TTestItem* fTarget = nullptr;
        bool fFail = false;
        int fRuns = 0;
        void mOnPublish(TObject*) {
            // Only the first call retargets. Its own committed change publishes again and comes
            // back here, which the count lets pass without another change.
            if (fRuns++ > 0) return;
            try {
                mInTransaction([&] {
                    fPointer->set_pValue(fTarget);
                    if (fFail) throw Exception("refused");
                });
            } catch (const Exception&) {
            }
        }
    };
    for (const bool withStart : {false, true})
        for (const bool fail : {false, true}) {
            SCOPED_TRACE(Format("start %d, fail %d", {int(withStart), int(fail)}).toStdString());
            auto owner = std::make_unique<TTestRoot>();
            TTestItem* start = owner->pItems()->mAddTestItem("start");
            TTestItem* first = owner->pItems()->mAddTestItem("first");
            TTestItem* second = owner->pItems()->mAddTestItem("second");
            auto pointer = std::make_unique<TTestItemPointer>(kValueSocket);
            pointer->set_pValue(withStart ? start : nullptr);
            TRetarget retarget;
            retarget.fPointer = pointer.get();
            retarget.fTarget = second;
            retarget.fFail = fail;
            pointer->pPlugForPointerStructure()->mAddToPublish(Method<&TRetarget::mOnPublish>(&retarget));
            pointer->set_pValue(first);

            TTestItem* const expected = fail ? first : second;
            // A refused change is rolled back and not published, so the handler runs once; an
            // accepted one brings it in a second time.
            EXPECT_EQ(retarget.fRuns, fail ? 1 : 2);
            EXPECT_EQ(pointer->pValue(), expected);
            // The start value must have moved on with the committed value. If it stayed behind,
            // the old target would remain registered and fail the counts below.
            EXPECT_EQ(pointer->mOriginalValue(), expected);
            for (TTestItem* target : {start, first, second})
                EXPECT_EQ(target->pEPPointer()->Count(), target == expected ? 1 : 0)
                    << target->pName()->pValue().toStdString();
            EXPECT_TRUE(hangsUnder(expected, pointer.get()));
            EXPECT_EQ(pointer->pPlugForPointerData()->pChildList().size(), 1u);
            pointer.reset(); // the pointer goes first: no target may still know it
            owner.reset();
        }
}

// Two pointers whose publish handlers set each other to their own target: the cycle ends
// once both agree, and every transaction finishes its records once.
TEST_F(PointerTest, PublishHandlersPointingAtEachOtherEnd) {
    struct TMirror : TObject {
        TTestItemPointer* fFrom = nullptr;
        TTestItemPointer* fTo = nullptr;
        int fRuns = 0;
        // Once both pointers agree, setting the same value again must cause no further
        // publication; that is what ends the cycle.
        void mOnPublish(TObject*) {
            ++fRuns;
            fTo->set_pValue(fFrom->pValue());
        }
    };
    TTestItemPointer* other = a1->pLink();
    TMirror there, back;
    there.fFrom = back.fTo = favourite();
    there.fTo = back.fFrom = other;
    // Kept in variables because the same two handlers have to be removed at the end.
    const TEE_NotifyEvent toOther = Method<&TMirror::mOnPublish>(&there);
    const TEE_NotifyEvent toFavourite = Method<&TMirror::mOnPublish>(&back);
    favourite()->pPlugForPointerStructure()->mAddToPublish(toOther);
    other->pPlugForPointerStructure()->mAddToPublish(toFavourite);
    for (TTestItem* target : {list->GetpItem(0), list->GetpItem(1), static_cast<TTestItem*>(nullptr)}) {
        favourite()->set_pValue(target);
        EXPECT_EQ(other->pValue(), target);
        EXPECT_EQ(favourite()->pValue(), target);
        EXPECT_EQ(gVRNManager->pPartialChangeList()->Count(), 0);
    }
    // Three assignments with at most one run of each mirror make six.
    EXPECT_LE(there.fRuns + back.fRuns, 6);
    for (int i = 0; i < list->Count(); ++i) EXPECT_EQ(list->GetpItem(i)->pEPPointer()->Count(), 0);
    // The mirrors are locals while both pointers live until the root is freed, so the handlers
    // have to go before this scope ends.
    favourite()->pPlugForPointerStructure()->mRemoveFromPublish(toOther);
    other->pPlugForPointerStructure()->mRemoveFromPublish(toFavourite);
}

TEST_F(EntityTest, SelectedNodeGlobalsAreClearedByDestructors) {
    TTestItem* b = list->GetpItem(1);
    gNodeSelectedForReplication = b;
    gGrabbedNodePointer = b;
    // With no transaction left open the item is destroyed by the time Delete returns, and both
    // globals that pointed to it are null.
    list->Delete(1);
    EXPECT_EQ(gNodeSelectedForReplication, nullptr);
    EXPECT_EQ(gGrabbedNodePointer, nullptr);
    gNodeSelectedForReplication = root->pTop();
    // Replacing the top node with nothing frees it too, so the global is cleared for an owned
    // member as it is for a list item.
    root->pTop.reset(root.get(), nullptr);
    EXPECT_EQ(gNodeSelectedForReplication, nullptr);
}

} // namespace
