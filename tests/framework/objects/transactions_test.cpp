/*
 * Exercises the transaction counter and the partial change list of gVRNManager with a small value
 * class that journals each finish step it receives. A setter opens a bracket, records its object
 * in the list and assigns; when the outermost bracket ends, the manager calls the recorded finish
 * methods for prepare, publish and commit, or for rollback after an exception. The tests compare
 * the journal with the expected order and then look at the values, the ready flags and the
 * manager's state. Plugs link values to their owners and carry both publication and the need to
 * save.
 */
#include "framework/objects/framework_texts.h"
#include "framework/objects/manager.h"
#include "platform/core/exceptions.h"
#include "tests/support/manager_fixture.h"

#include <gtest/gtest.h>
#include <vector>

using namespace quill;

namespace {

// A minimal transactional value, following the setter order of the framework.
struct TIntValue : TObject {
    TIntValue(std::vector<QString>& yJournal, QString yName, TEE_Plug* yParentPlug)
        : fJournal(yJournal), fName(std::move(yName)) {
        fPlug.set_pPrimaryParentPlug(yParentPlug);
        // Readiness is cleared at the start, so that a flag found set later comes from a change
        // the test made.
        fPlug.mResetPersistReady(false);
        fPlug.pEE_Publish()->set_pReady(false);
    }
    // The link to the parent is undone while both plugs still exist; in the root test the value
    // goes away before its owner.
    ~TIntValue() override { fPlug.set_pPrimaryParentPlug(nullptr); }

    void set(int yValue, bool yFail = false) {
        mInTransaction([&] {
            // The record is added before the assignment, so a setter that fails afterwards can
            // still be rolled back. A second call in the same transaction finds the record and
            // adds none.
            auto* list = gVRNManager->pPartialChangeList();
            if (!list->mContains(this))
                list->Add(std::make_unique<TOnePartialChange>(
                    this, Method<&TIntValue::mFinish>(this), pcAssignment));
            fValue = yValue;
            // Thrown after the assignment, so only a rollback can bring the old value back.
            if (yFail) throw Exception("refused");
        });
    }
    void mFinish(TEP_FinishTransactionMode yMode, TTypeOfPartialChange, TObject*, int, int) {
        // Indexed by yMode, so the names must stay in the order of the enum's values.
        static const char* kModes[] = {"rollback", "prepare", "publish", "commit"};
        fJournal.push_back(QString(kModes[yMode]) + " " + fName);
        switch (yMode) {
        case ftPrepare:
            // Compared with the last committed value: setting 5 and then the old value again in
            // one transaction marks nothing for saving or publishing.
            if (fValue != fStart) {
                fPlug.pEE_PersistPrimary()->set_pReady(true);
                fPlug.pEE_Publish()->set_pReady(true);
            }
            break;
        case ftPublish:
            fPlug.pEE_Publish()->mStartPublication(this);
            break;
        case ftCommit:
            fStart = fValue;
            break;
        case ftRollBack:
            fValue = fStart;
            break;
        }
        // Raised after the step has been journalled and carried out, so a failing step still shows
        // up in the journal.
        if (fRaiseOn == int(yMode)) throw Exception("finish failed");
    }

    std::vector<QString>& fJournal;
    QString fName;
    // fStart is the last committed value; commit moves it forward and rollback returns to it.
    int fValue = 0, fStart = 0;
    // -1 equals no mode, so nothing is raised unless a test asks for it.
    int fRaiseOn = -1;
    TEE_Plug fPlug{this, plPropertyValue, {nmPublish, nmPersistA, nmPersistB}};
};

struct TransactionTest : quill::testing::ManagerFixture {
    // Belongs to the fixture and so outlives the values in the test bodies, which hold a reference
    // to it.
    std::vector<QString> journal;
    TPartialChangeList& list() { return *gVRNManager->pPartialChangeList(); }
};

} // namespace

TEST_F(TransactionTest, NestedBracketsFinishOnceAtTheOutermostEnd) {
    TIntValue a(journal, "a", nullptr);
    mInTransaction([&] {
        mInTransaction([&] {
            mInTransaction([&] { a.set(5); });
            // The setter's bracket and the innermost one have closed, but two are still open, so
            // no finish step may have run.
            EXPECT_TRUE(journal.empty());
            EXPECT_TRUE(gVRNManager->mIsWithinTransaction());
        });
        EXPECT_TRUE(journal.empty());
    });
    EXPECT_EQ(journal, (std::vector<QString>{"prepare a", "publish a", "commit a"}));
    EXPECT_EQ(list().Count(), 0);
    // Prepare saw 5 against 0 and set the flag; committing does not clear it.
    EXPECT_TRUE(a.fPlug.mSavePrimary());
}

TEST_F(TransactionTest, OneRecordPerPropertyAndRollbackToFirstValue) {
    TIntValue a(journal, "a", nullptr);
    // Assigned directly, without a record, so that the rollback has to arrive at 1 and not at the
    // intermediate 2.
    a.fStart = a.fValue = 1;
    EXPECT_THROW(mInTransaction([&] {
                     a.set(2);
                     a.set(3);
                     EXPECT_EQ(list().Count(), 1);
                     throw Exception("later failure");
                 }),
                 Exception);
    EXPECT_EQ(a.fValue, 1);
    EXPECT_EQ(journal, (std::vector<QString>{"rollback a"}));
    EXPECT_TRUE(gVRNManager->pOKToCommit());
}

TEST_F(TransactionTest, FailingSecondSetterRollsBothBackInReverseOrder) {
    TIntValue a(journal, "a", nullptr), b(journal, "b", nullptr);
    EXPECT_THROW(mInTransaction([&] {
                     a.set(1);
                     b.set(2, /*yFail=*/true);
                 }),
                 Exception);
    // Undone last change first. Prepare never ran, which is why no save flag is set below.
    EXPECT_EQ(journal, (std::vector<QString>{"rollback b", "rollback a"}));
    EXPECT_EQ(a.fValue, 0);
    EXPECT_EQ(b.fValue, 0);
    EXPECT_TRUE(gVRNManager->pOKToCommit());
    EXPECT_FALSE(a.fPlug.mSavePrimary());
}

TEST_F(TransactionTest, EmptyTransactionCallsNothing) {
    mInTransaction([] {});
    EXPECT_TRUE(gVRNManager->pOKToCommit());
    EXPECT_FALSE(gVRNManager->mIsWithinTransaction());
}

TEST_F(TransactionTest, FinishRaisingStillFinishesTheRest) {
    TIntValue a(journal, "a", nullptr), b(journal, "b", nullptr);
    a.fRaiseOn = ftPrepare;
    EXPECT_THROW(mInTransaction([&] {
                     a.set(1);
                     b.set(2);
                 }),
                 Exception);
    // The exception from a's prepare is held back until both values have passed all three steps,
    // so the caller sees an exception although the changes are committed.
    EXPECT_EQ(journal, (std::vector<QString>{"prepare a", "prepare b", "publish a", "publish b",
                                             "commit a", "commit b"}));
    EXPECT_EQ(list().Count(), 0);
    EXPECT_TRUE(gVRNManager->pOKToCommit());
    EXPECT_EQ(b.fStart, 2);
}

namespace {
// Changes another value while being published: that change runs as a transaction of its own.
struct TEcho : TObject {
    TIntValue* fSource = nullptr;
    TIntValue* fTarget = nullptr;
    // Starts as true, so the false expected later proves that the handler ran.
    bool fSawTransaction = true;
    void mOnPublish(TObject*) {
        fSawTransaction = gVRNManager->mIsWithinTransaction();
        fTarget->set(fSource->fValue * 10);
    }
};
} // namespace

TEST_F(TransactionTest, PublishHandlerChangingDataOpensItsOwnTransaction) {
    TIntValue a(journal, "a", nullptr), b(journal, "b", nullptr);
    TEcho echo;
    echo.fSource = &a;
    echo.fTarget = &b;
    a.fPlug.mAddToPublish(Method<&TEcho::mOnPublish>(&echo));
    a.set(4);
    EXPECT_FALSE(echo.fSawTransaction);
    EXPECT_EQ(b.fValue, 40);
    EXPECT_EQ(b.fStart, 40);
    // b's whole transaction runs inside a's publish step, so a is committed last.
    EXPECT_EQ(journal, (std::vector<QString>{"prepare a", "publish a", "prepare b", "publish b",
                                             "commit b", "commit a"}));
}

TEST_F(TransactionTest, CommittedChangePublishesFromTheRoot) {
    std::vector<QString> order;
    struct TNamed : TObject {
        std::vector<QString>* fOrder;
        QString fName;
        TEE_Plug fPlug{this, plMainObject, {nmPublish, nmPersistA, nmPersistB}};
        void mOnPublish(TObject*) { fOrder->push_back(fName); }
    } root, owner;
    root.fOrder = owner.fOrder = &order;
    root.fName = "root";
    owner.fName = "owner";
    // Builds the chain root, owner, title; a change at the bottom is published from the top down.
    owner.fPlug.set_pPrimaryParentPlug(&root.fPlug);
    for (auto* n : {&root, &owner}) {
        n->fPlug.mAddToPublish(Method<&TNamed::mOnPublish>(n));
        n->fPlug.mResetPersistReady(false);
        n->fPlug.pEE_Publish()->set_pReady(false);
    }
    {
        TIntValue title(journal, "title", &owner.fPlug);
        title.set(7);
        EXPECT_EQ(order, (std::vector<QString>{"root", "owner"}));
        EXPECT_TRUE(root.fPlug.mSavePrimary());
        EXPECT_FALSE(root.fPlug.mSaveSecondary());
    }
    // TNamed has no destructor to undo the link, so it is done by hand.
    owner.fPlug.set_pPrimaryParentPlug(nullptr);
}

TEST_F(TransactionTest, SimpleFinishMethodIsRecordedAsAssignment) {
    TIntValue a(journal, "a", nullptr);
    mInTransaction([&] {
        gVRNManager->mPrepareForSimpleFinishMethodPrimary(&a, Method<&TIntValue::mFinish>(&a));
        EXPECT_TRUE(list().mContains(&a));
        EXPECT_EQ(list().Items(0)->pSourcePos(), -1);
    });
    // No value changed, yet the record alone brings all three finish calls.
    EXPECT_EQ(journal.size(), 3u);
}

// Below 0 a bracket finishes nothing: its records wait until the counter is back at 0,
// which the next increase does, and that finishes them as one committed transaction.
TEST_F(TransactionTest, UnbalancedDecreaseLeavesCounterNegative) {
    // Set to false so that the true found after the decrease can only come from the decrease
    // itself.
    gVRNManager->set_pOKToCommit(false);
    gVRNManager->mDecreaseTransactionCounter();
    EXPECT_TRUE(gVRNManager->pOKToCommit());
    EXPECT_TRUE(gVRNManager->mIsLocked());
    EXPECT_FALSE(gVRNManager->mIsWithinTransaction());
    TIntValue a(journal, "a", nullptr);
    // The setter's own bracket goes from -1 to 0 and back to -1, and the record is added in
    // between, so it stays in the list.
    a.set(5);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(list().Count(), 1);
    EXPECT_TRUE(gVRNManager->mIsLocked());
    gVRNManager->mIncreaseTransactionCounter();
    EXPECT_TRUE(gVRNManager->mIsNotLocked());
    EXPECT_EQ(journal, (std::vector<QString>{"prepare a", "publish a", "commit a"}));
    EXPECT_EQ(list().Count(), 0);
    EXPECT_EQ(a.fStart, 5);
}

TEST_F(TransactionTest, LoadingBracketRaisesCounter) {
    {
        TLoadingBracket loading;
        EXPECT_TRUE(gVRNManager->mIsCurrentlyLoading());
    }
    EXPECT_FALSE(gVRNManager->mIsCurrentlyLoading());
}
