/*
 * Checks the plugs that link model objects into a graph of parents and children and carry changes,
 * validation, publication and the two saving flags through it. A probe object holds one plug and
 * writes its handler calls into a journal, so the tests compare the order of visits as a list of
 * strings. Change and validation climb from the starting plug to its ancestors, while publication
 * runs from the top down to the plugs marked ready. Probes keep a reference to the journal, which
 * must therefore outlive them.
 */
#include "framework/objects/plugs.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <vector>

using namespace quill;

namespace {

// Probes take this set unless a test passes a smaller one. An event left out of the set leaves the
// plug without that event object.
const TSetOfTEOSocket kAllSockets{nmValidate, nmChanged, nmPublish, nmPersistA, nmPersistB};

// A model object with a plug that records every handler call into a shared journal.
struct TProbe : TObject {
    // Handlers are added for all three events whatever the socket holds, since adding to an event
    // the plug does not have does nothing. A probe with only nmPublish can thus be built the same
    // way.
    TProbe(std::vector<QString>& yJournal, QString yName, TSetOfTEOSocket ySocket = kAllSockets)
        : fJournal(yJournal), fName(std::move(yName)), fPlug(this, plMainObject, ySocket) {
        fPlug.mAddToPublish(Method<&TProbe::mOnPublish>(this));
        fPlug.mAddToChange(Method<&TProbe::mOnChange>(this));
        fPlug.mAddToValidate(Method<&TProbe::mOnValidate>(this));
    }
    void mOnPublish(TObject*) { fJournal.push_back("publish " + fName); }
    void mOnChange(TObject*, TObject*, TObject*, int, int) { fJournal.push_back("change " + fName); }
    void mOnValidate(TObject*, TObject*, TObject*, int, int, bool& vIsGood) {
        fJournal.push_back("validate " + fName);
        // The verdict goes back through the reference; false ends the climb, so ancestors further
        // up are not asked.
        vIsGood = fAccept;
    }
    // All probes of a test share one list, which is what makes the order between different objects
    // visible.
    std::vector<QString>& fJournal;
    QString fName;
    bool fAccept = true;
    // As the last member the plug is destroyed first, and so unlinks itself while the rest of the
    // probe still exists.
    TEE_Plug fPlug;
};

// root <- owner <- property, all flags cleared.
struct PlugTest : ::testing::Test {
    // Declared before the probes, which bind a reference to it as they are built and are destroyed
    // before it.
    std::vector<QString> journal;
    TProbe root{journal, "root"}, owner{journal, "owner"}, property{journal, "property"};
    void SetUp() override {
        // Linking comes before clearing, because new probes start with flags already set. Without
        // the clearing, the tests could not tell a flag they set themselves from one left over
        // from construction.
        owner.fPlug.set_pPrimaryParentPlug(&root.fPlug);
        property.fPlug.set_pPrimaryParentPlug(&owner.fPlug);
        for (TProbe* p : {&root, &owner, &property}) {
            p->fPlug.mResetPersistReady(false);
            p->fPlug.pEE_Publish()->set_pReady(false);
            p->fPlug.pEE_Change()->set_pReady(false);
            p->fPlug.pEE_Validate()->set_pReady(false);
        }
    }
    // The order is root, owner, property, so an expected list reads from the top down.
    std::vector<bool> primaryFlags() const {
        return {root.fPlug.mSavePrimary(), owner.fPlug.mSavePrimary(), property.fPlug.mSavePrimary()};
    }
};

} // namespace

TEST_F(PlugTest, PersistFlagsClimbAndDescend) {
    property.fPlug.pEE_PersistPrimary()->set_pReady(true);
    EXPECT_EQ(primaryFlags(), (std::vector<bool>{true, true, true}));
    // The two saving flags are kept apart: marking the primary one leaves the secondary one clear
    // on the way up.
    EXPECT_FALSE(root.fPlug.mSaveSecondary());

    // clean descends through the whole subtree, secondary flags untouched
    property.fPlug.pEE_PersistSecondary()->set_pReady(true);
    root.fPlug.pEE_PersistPrimary()->set_pReady(false);
    EXPECT_EQ(primaryFlags(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(property.fPlug.mSaveSecondary());
    EXPECT_TRUE(root.fPlug.mSaveSecondary());
}

TEST_F(PlugTest, PersistWalkStopsWhereValueHolds) {
    // owner dirty while its (re-attached) parent is clean: a climb from below stops there
    owner.fPlug.set_pPrimaryParentPlug(nullptr);
    // There is no parent at this moment, so the mark cannot climb. Attaching the plug again does
    // not pass the flag up either, which leaves a marked owner under a clean root.
    owner.fPlug.pEE_PersistPrimary()->set_pReady(true);
    owner.fPlug.set_pPrimaryParentPlug(&root.fPlug);
    // Property gets its mark, then the walk meets owner, which is marked already, and ends there.
    // Root therefore stays false.
    property.fPlug.pEE_PersistPrimary()->set_pReady(true);
    EXPECT_EQ(primaryFlags(), (std::vector<bool>{false, true, true}));

    // a plug without a persist object stops the descent on its branch
    TProbe gap(journal, "gap", {nmPublish});
    // A new probe starts with its primary flag set, so a descent that got past gap would be seen
    // as a false here.
    TProbe below(journal, "below");
    gap.fPlug.set_pPrimaryParentPlug(&root.fPlug);
    below.fPlug.set_pPrimaryParentPlug(&gap.fPlug);
    // Root is still clean at this point, and clearing a clean plug would start no walk. It is set
    // first so that the next line really changes the value and descends.
    root.fPlug.pEE_PersistPrimary()->set_pReady(true);
    root.fPlug.pEE_PersistPrimary()->set_pReady(false);
    EXPECT_TRUE(below.fPlug.mSavePrimary());
    EXPECT_FALSE(owner.fPlug.mSavePrimary());
}

TEST_F(PlugTest, PublicationRunsRootFirstAndStopsAtCleanPublisher) {
    property.fPlug.pEE_Publish()->set_pReady(true);
    // The request is made at the lowest plug, but setting its flag has also marked owner and root,
    // and the run begins at the topmost one. Each plug is cleared as it is published.
    property.fPlug.pEE_Publish()->mStartPublication(&property);
    EXPECT_EQ(journal, (std::vector<QString>{"publish root", "publish owner", "publish property"}));
    EXPECT_FALSE(root.fPlug.pEE_Publish()->pReady());

    // a ready publisher below a clean one stays unpublished by a publication from above
    journal.clear();
    TProbe leaf(journal, "leaf");
    leaf.fPlug.set_pPrimaryParentPlug(&property.fPlug);
    // These flags are cleared after leaf is linked, so that leaf alone is still ready, from its
    // construction.
    property.fPlug.pEE_Publish()->set_pReady(false);
    owner.fPlug.pEE_Publish()->set_pReady(false);
    root.fPlug.pEE_Publish()->set_pReady(false);
    // With false the walk looks at the flags: root is clean, so it ends there and leaf is not
    // reached.
    root.fPlug.pEE_Publish()->mPublishDown(&root, false);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(leaf.fPlug.pEE_Publish()->pReady());
    // forced publication visits everything; only the ready one calls its handlers
    root.fPlug.mPublishAll();
    EXPECT_EQ(journal, (std::vector<QString>{"publish leaf"}));
    leaf.fPlug.set_pPrimaryParentPlug(nullptr);
}

// Publications started under a hold wait for its end and then run each ready plug once,
// root first; a plug freed meanwhile is passed over, and an inner hold waits for the outer.
TEST_F(PlugTest, HeldPublicationsRunOnceWhenTheHoldEnds) {
    // Held by pointer so that it can be freed in the middle of the hold.
    auto leaf = std::make_unique<TProbe>(journal, "leaf");
    leaf->fPlug.set_pPrimaryParentPlug(&owner.fPlug);
    leaf->fPlug.pEE_Publish()->set_pReady(false);
    journal.clear();
    {
        TPublicationHold hold;
        {
            TPublicationHold inner;
            property.fPlug.mSetReady(nmPublish, true);
            property.fPlug.mStartPublication(&property);
            leaf->fPlug.mSetReady(nmPublish, true);
            leaf->fPlug.mStartPublication(leaf.get());
            inner.mEnd();
        }
        EXPECT_TRUE(journal.empty());
        EXPECT_TRUE(root.fPlug.mIsReady(nmPublish));
        leaf.reset();
        // A second request for the same plug under one hold must not lead to a second run, so
        // property appears once in the journal.
        property.fPlug.mStartPublication(&property);
        hold.mEnd();
        EXPECT_EQ(journal, (std::vector<QString>{"publish root", "publish owner", "publish property"}));
    }
    EXPECT_FALSE(root.fPlug.mIsReady(nmPublish));
    // The hold was ended by hand and then destroyed at the end of the block; the destructor must
    // not publish again.
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(PlugTest, SharedAncestorOfTwoParentPlugRunsOnce) {
    // a pointer target: primary parent is the owner, extra parent the property
    TProbe target(journal, "target");
    target.fPlug.set_pPrimaryParentPlug(&owner.fPlug);
    // Target now has two ways up: through owner to root, and through property, whose own parent is
    // owner. Owner and root can be reached by both ways but may be called only once.
    mConnectPlugToParent(&target.fPlug, &property.fPlug);
    target.fPlug.pEE_Change()->set_pReady(true);
    // The primary path is followed to its end first, so owner and root come before property. When
    // property is reached, its parent owner has had its turn already and is not called again.
    target.fPlug.pEE_Change()->mCallAll(&target, nullptr, -1, -1);
    EXPECT_EQ(journal, (std::vector<QString>{"change target", "change owner", "change root",
                                             "change property"}));

    journal.clear();
    target.fPlug.pEE_Validate()->set_pReady(true);
    // Validation takes the same climb. All four handlers accept, so the result is true.
    EXPECT_TRUE(target.fPlug.pEE_Validate()->mCallAll(&target, nullptr, -1, -1));
    EXPECT_EQ(journal.size(), 4u);
    mDisconnectPlugFromParent(&target.fPlug, &property.fPlug);
}

TEST_F(PlugTest, RefusedValidationStopsTheClimb) {
    // Property accepts and owner refuses, so the answer is false and root leaves no entry in the
    // journal.
    owner.fAccept = false;
    property.fPlug.pEE_Validate()->set_pReady(true);
    EXPECT_FALSE(property.fPlug.pEE_Validate()->mCallAll(&property, nullptr, -1, -1));
    EXPECT_EQ(journal, (std::vector<QString>{"validate property", "validate owner"}));
}

TEST(PlugHandlers, NoDuplicatesAndListLifecycle) {
    std::vector<QString> journal;
    TProbe p(journal, "p");
    // Two handlers built from the same method and the same object count as equal. That is why this
    // one is recognised as a duplicate of the constructor's entry and can also be used to remove
    // it.
    auto h = Method<&TProbe::mOnPublish>(&p);
    p.fPlug.mAddToPublish(h); // already registered by the constructor
    EXPECT_EQ(p.fPlug.pEE_Publish()->pActionMethodList().mCount(), 1);
    p.fPlug.mRemoveFromPublish(h);
    // Removing the last handler gives up the list itself, not only its entry; the next add makes
    // it again.
    EXPECT_FALSE(p.fPlug.pEE_Publish()->pActionMethodList().mListExists());
    p.fPlug.mAddToPublish(h);
    EXPECT_TRUE(p.fPlug.pEE_Publish()->pActionMethodList().mListExists());
}

TEST(PlugHandlers, SocketDecidesEventObjects) {
    std::vector<QString> journal;
    // Only the primary saving flag exists here. It starts true, while the flag of an event the
    // plug lacks answers false.
    TProbe p(journal, "p", {nmPersistA});
    EXPECT_FALSE(p.fPlug.pEE_Publish());
    EXPECT_TRUE(p.fPlug.mSavePrimary());
    EXPECT_FALSE(p.fPlug.mSaveSecondary());
    p.fPlug.mAddToPublish(Method<&TProbe::mOnPublish>(&p)); // nothing happens
    p.fPlug.mPublishAll();
    EXPECT_TRUE(journal.empty());
}

namespace {
// Removes itself and a sibling handler while being called.
struct TSelfRemover : TObject {
    TEE_Plug fPlug{this, plMainObject, {nmPublish}};
    int fA = 0, fB = 0;
    void mA(TObject*) {
        ++fA;
        // Both removals happen while the list is being walked, the first one for the handler that
        // is running. The walk must cope with entries that vanish behind and ahead of it.
        fPlug.mRemoveFromPublish(Method<&TSelfRemover::mA>(this));
        fPlug.mRemoveFromPublish(Method<&TSelfRemover::mB>(this));
    }
    void mB(TObject*) { ++fB; }
};
} // namespace

TEST(PlugHandlers, HandlerMayRemoveHandlersWhileRunning) {
    TSelfRemover r;
    r.fPlug.mAddToPublish(Method<&TSelfRemover::mA>(&r));
    r.fPlug.mAddToPublish(Method<&TSelfRemover::mB>(&r));
    // A new plug starts ready; otherwise even this forced walk would visit it without calling its
    // handlers.
    r.fPlug.mPublishAll();
    EXPECT_EQ(r.fA, 1);
    EXPECT_EQ(r.fB, 0); // removed before its turn
    EXPECT_FALSE(r.fPlug.pEE_Publish()->pActionMethodList().mListExists());
}

namespace {
// Handlers that note their names; the first one adds a handler while it runs.
struct TNamedHandlers {
    std::vector<int> fCalls;
    TEE_ActionMethodList<TEE_NotifyEvent> fList;
    void m1(TObject*) {
        fCalls.push_back(1);
        // The addition happens in the middle of a round. The new handler is in the list from then
        // on, but gets its first call in the next round.
        fList.mAddActionMethod(Method<&TNamedHandlers::m4>(this));
    }
    void m2(TObject*) { fCalls.push_back(2); }
    void m3(TObject*) { fCalls.push_back(3); }
    void m4(TObject*) { fCalls.push_back(4); }
};
} // namespace

// One handler is kept in place, more in a list: the order survives growing and shrinking.
TEST(PlugHandlers, RegistrationOrderSurvivesGrowingAndShrinking) {
    TNamedHandlers h;
    auto& list = h.fList;
    // The list grows to two entries and shrinks to one, which leaves m3 in front. With m1 and m2
    // added behind it the order becomes 3, 1, 2.
    list.mAddActionMethod(Method<&TNamedHandlers::m2>(&h));
    list.mAddActionMethod(Method<&TNamedHandlers::m3>(&h));
    list.mRemoveActionMethod(Method<&TNamedHandlers::m2>(&h));
    EXPECT_EQ(list.mCount(), 1);
    list.mAddActionMethod(Method<&TNamedHandlers::m1>(&h));
    list.mAddActionMethod(Method<&TNamedHandlers::m2>(&h));
    // A handler that is already present is refused with false and keeps its old place.
    EXPECT_FALSE(list.mAddActionMethod(Method<&TNamedHandlers::m3>(&h)));
    list.mCallAll(nullptr);
    EXPECT_EQ(h.fCalls, (std::vector<int>{3, 1, 2})) << "a handler added by a call waits";
    h.fCalls.clear();
    // m1 added m4 during the first round, so one handler is left after these three removals, not
    // none.
    for (auto m : {Method<&TNamedHandlers::m3>(&h), Method<&TNamedHandlers::m1>(&h),
                   Method<&TNamedHandlers::m2>(&h)})
        list.mRemoveActionMethod(m);
    EXPECT_EQ(list.mCount(), 1);
    list.mCallAll(nullptr);
    EXPECT_EQ(h.fCalls, (std::vector<int>{4}));
    list.mRemoveActionMethod(Method<&TNamedHandlers::m4>(&h));
    EXPECT_FALSE(list.mHasMethods());
}

TEST(PlugLinks, DestroyedPlugUnlinksItself) {
    std::vector<QString> journal;
    TProbe parent(journal, "parent");
    auto child = std::make_unique<TProbe>(journal, "child");
    auto grandChild = std::make_unique<TProbe>(journal, "grandChild");
    child->fPlug.set_pPrimaryParentPlug(&parent.fPlug);
    grandChild->fPlug.set_pPrimaryParentPlug(&child->fPlug);
    // Freeing the middle plug cuts the links on both sides. The grandchild is left without a
    // parent; it is not handed on to the plug above.
    child.reset();
    EXPECT_FALSE(parent.fPlug.mHasAtLeastOneChild());
    EXPECT_EQ(grandChild->fPlug.pPrimaryParentPlug(), nullptr);
    EXPECT_TRUE(grandChild->fPlug.pParentList().empty());
}

TEST(PlugLinks, PrimaryPathAndSnapShot) {
    std::vector<QString> journal;
    TProbe a(journal, "a"), b(journal, "b", {nmPersistA});
    b.fPlug.set_pPrimaryParentPlug(&a.fPlug);
    // The question follows primary parents upwards and counts the plug itself as contained, but a
    // parent is not contained by its child.
    EXPECT_TRUE(b.fPlug.mIsContainedByXInPrimaryPath(&a.fPlug));
    EXPECT_TRUE(b.fPlug.mIsContainedByXInPrimaryPath(&b.fPlug));
    EXPECT_FALSE(a.fPlug.mIsContainedByXInPrimaryPath(&b.fPlug));
    QString text;
    // The parent appears as TObject because TProbe declares no class name of its own. The only
    // event line is the one for persist, the single event in this plug's socket.
    b.fPlug.mSnapShot(text, 1);
    EXPECT_EQ(text, "\n  Plug = plMainObject  0"
                    "\n    PrimaryParent = TObject"
                    "\n    PrimaryParentPlug = plMainObject"
                    "\n    Parent = TObject"
                    "\n    TEE_Persist  pReady = True");
}

// A publication visits only the children that became ready, and always in child-list
// order, however many there are and whichever became ready first.
TEST(PlugPublication, ReadyChildrenInListOrder) {
    std::vector<QString> journal;
    TProbe parent(journal, "parent");
    std::vector<std::unique_ptr<TProbe>> children;
    // The children are linked in number order, so the child list runs from 0 to 5 and each name
    // equals its position.
    for (int i = 0; i < 6; ++i) {
        children.push_back(std::make_unique<TProbe>(journal, QString::number(i)));
        children.back()->fPlug.set_pPrimaryParentPlug(&parent.fPlug);
    }
    // New probes start ready. Publishing everything once clears their flags, so that each case
    // below starts with no child marked.
    parent.fPlug.mPublishAll();
    journal.clear();
    const std::vector<std::vector<int>> cases = {{4}, {5, 0}, {3, 1}, {4, 2, 0}, {5, 4, 3, 2, 1, 0}};
    for (const auto& ready : cases) {
        // For {5, 0} child 5 is marked before child 0, yet the journal must read parent, 0, 5. The
        // marks also climb to the parent, which is why it is published in each case.
        for (int i : ready) children[i]->fPlug.mSetReady(nmPublish, true);
        parent.fPlug.mStartPublication(&parent);
        std::vector<QString> expected{"publish parent"};
        std::vector<int> sorted = ready;
        std::sort(sorted.begin(), sorted.end());
        for (int i : sorted) expected.push_back("publish " + QString::number(i));
        EXPECT_EQ(journal, expected);
        journal.clear();
    }
    // A noted child that leaves the list is never visited through it.
    children[3]->fPlug.mSetReady(nmPublish, true);
    // The slot stays in the vector as an empty pointer, so the indices of the other children still
    // match their names.
    children[3].reset();
    children[2]->fPlug.mSetReady(nmPublish, true);
    parent.fPlug.mStartPublication(&parent);
    EXPECT_EQ(journal, (std::vector<QString>{"publish parent", "publish 2"}));
}
