// Harness links over the test model, built by small stand-in harnesses: the link tree,
// lookups, selection with its passes, bracket mirroring of collection changes and the
// finish methods of link view settings.

#include "framework/links/links.h"
#include "tests/support/manager_fixture.h"
#include "tests/support/test_model.h"

#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace quill::testing {
namespace {

// Borrowed from the running fixture and null outside a test, when Log drops its lines. TearDown
// clears it before the links are freed.
std::vector<QString>* gLog = nullptr;
void Log(const QString& yLine) {
    if (gLog) gLog->push_back(yLine);
}

// Gives a link a readable name from its current object, so a renamed node is found under its new
// title from then on. Links without a name of their own are named after the parent link,
// recursively, as in A1.payload.TEP_string.
QString NameOf(const TEC_Link* yLink) {
    const QString owner = yLink->pHLinkParent() ? NameOf(yLink->pHLinkParent()) : QString();
    TObject* object = yLink->mFindPrimaryObject();
    // Asked before the object is looked at: a list node stands for the same list as the link above
    // it and would otherwise be called items as well.
    if (yLink->mIsListNode()) return owner + "[]";
    if (auto* node = dynamic_cast<TTestNode*>(object)) return node->pTitle()->pValue();
    // An item without a parent is not held by a list; in this model that is a node's payload.
    if (auto* item = dynamic_cast<TTestItem*>(object))
        return item->pParent ? item->pName()->pValue() : owner + ".payload";
    if (dynamic_cast<TTestRoot*>(object)) return QStringLiteral("root");
    if (dynamic_cast<TTestList*>(object)) return QStringLiteral("items");
    return owner + "." + (object ? object->ClassName() : QStringLiteral("?"));
}

// A stand-in display link: it keeps its tree node's children in a list, as the view
// would, and logs activations and publications.
class TTestLink : public TEC_Link {
    QUILL_OBJECT(TTestLink, TEC_Link)
public:
    using TEC_Link::TEC_Link;
    // Parent and child nodes may be destroyed in either order, so both directions are unhooked:
    // the parent forgets this node, and the children no longer point to it.
    ~TTestLink() override {
        if (fNodeParent) std::erase(fNodeParent->fNodes, this);
        for (TTestLink* node : fNodes) node->fNodeParent = nullptr;
    }

    bool fSelected = false;
    // A view setting for the tests to change; mChangeViewSetting receives the field itself and can
    // put the old value back on rollback.
    int fSetting = 0;
    // Runs when a selection fires this link, not on a publication; a test can use it to start
    // another selection in the middle of the firing.
    std::function<void()> fOnFire;
    // Borrowed pointers that must agree: a node is in fNodes of its fNodeParent. They are kept
    // apart from the link children because property links have no tree node.
    TTestLink* fNodeParent = nullptr;
    std::vector<TTestLink*> fNodes;

    bool mIsDisplayLink() const override { return true; }
    void mOnActivePublish(TObject* ySender) override {
        // A null sender means the selection fired the link; otherwise its plug published a change.
        Log((ySender ? "publish " : "fire ") + NameOf(this));
        if (!ySender && fOnFire) fOnFire();
    }
    void mRefreshDisplay(TObject*) override { Log("refresh " + NameOf(this)); }
    void mMarkSelected(bool yIsSelected) override { fSelected = yIsSelected; }
    void mSBExpand(QString& ySB, const QString& yHeading) const override {
        ySB += Format("%sNode Name: %s", {yHeading, NameOf(this)});
    }

    // The tree node of this link and of its descendants below the parent link's node.
    void mShowAsNewChild(int yPosition) override {
        // The parent link must be set by now, since its node receives this one.
        mPlaceNode(static_cast<TTestLink*>(pHLinkParent()), yPosition);
    }
    void mMoveChildTreeNode(TEC_Link* yMoved, TEC_Link* yTarget, bool yForward) override {
        // The moved node is taken out before the target is looked up, so the position found is
        // already the right one. Moving A to the place of C in A, B, C leaves B, C, and going
        // forward A lands after C; going backward a node lands before its target.
        std::erase(fNodes, yMoved);
        auto at = std::find(fNodes.begin(), fNodes.end(), yTarget);
        fNodes.insert(yForward ? at + 1 : at, static_cast<TTestLink*>(yMoved));
    }
    void mRelocateChildTreeNode(TEC_Link* yMoved, TEC_Link* yBefore) override {
        auto* moved = static_cast<TTestLink*>(yMoved);
        if (moved->fNodeParent) std::erase(moved->fNodeParent->fNodes, moved);
        moved->fNodeParent = this;
        // A null yBefore is not found in the list, so the search ends at end() and the node is
        // appended.
        fNodes.insert(std::find(fNodes.begin(), fNodes.end(), yBefore), moved);
    }
    void mPlaceNode(TTestLink* yParentNode, int yPosition) {
        // A property link gets no node, and the walk does not go below it.
        if (!mIsObjectOrPointerNode()) return;
        if (yParentNode) {
            auto& nodes = yParentNode->fNodes;
            // -1 and positions past the end mean append.
            if (yPosition < 0 || yPosition > int(nodes.size())) yPosition = int(nodes.size());
            nodes.insert(nodes.begin() + yPosition, this);
        }
        fNodeParent = yParentNode;
        // Children are appended in link order, so the nodes come out in the order of the links,
        // without the properties.
        for (int i = 0; i < mChildCount(); ++i) static_cast<TTestLink*>(mChild(i))->mPlaceNode(this, -1);
    }
    QStringList mNodeNames() const {
        QStringList names;
        for (TTestLink* node : fNodes) names << NameOf(node);
        return names;
    }
};

// A stand-in harness over any model object: one harness per property, child entity and
// collection item; collections follow their changes through the alteration handler.
class TTestHarness : public TEX_Foundation, public ILinkHarness {
    QUILL_OBJECT(TTestHarness, TEX_Foundation)
public:
    // Builds the whole harness tree below yObject by recursion, but no links yet; those come from
    // mBuildTheHLinks. The model must outlive the harness, because the destructor goes back to it.
    TTestHarness(TEX_Foundation* yObject, TTestHarness* yOwner = nullptr)
        : TEX_Foundation(yObject->pPlug()), fObject(yObject), fOwner(yOwner),
          fBracket(std::make_unique<TEC_Bracket>(yObject->pPlug())) {
        // The generic children include the items of a list. They are left out here and get their
        // harnesses in fItems, so that no item has two.
        for (TEX_Foundation* child : yObject->pGenericChildList())
            if (!mList() || mList()->IndexOf(child) < 0)
                fParts.push_back(std::make_unique<TTestHarness>(child, this));
        if (TEC_BaseWithList* list = mList()) {
            fListBracket = std::make_unique<TEC_Bracket>(list->pPlug());
            for (int i = 0; i < list->Count(); ++i)
                fItems.push_back(std::make_unique<TTestHarness>(list->mObjectAtPosition(i), this));
            // Registered once the existing items have their harnesses; from here on mAlter keeps
            // fItems in step with the list.
            list->mAddHarnessAlterationMethod(Method<&TTestHarness::mAlter>(this));
        }
    }
    // Without this the list would go on calling a destroyed harness.
    ~TTestHarness() override {
        if (TEC_BaseWithList* list = mList())
            list->mRemoveHarnessAlterationMethod(Method<&TTestHarness::mAlter>(this));
    }

    TEC_BaseWithList* mList() const { return dynamic_cast<TEC_BaseWithList*>(fObject); }
    TElementType mElementType() const override { return fObject->mElementType(); }
    TEC_Bracket* poBracket() const override { return fBracket.get(); }
    // Null unless the object holds a list. It contains links just when fUseListNode was set.
    TEC_Bracket* pBracketForList() const override { return fListBracket.get(); }
    TTestHarness* mItem(int yIndex) const { return fItems.at(yIndex).get(); }
    // For the root harness the parts are 0 the title, 1 the item list, 2 the node tree and 3 the
    // item pointer.
    TTestHarness* mPart(int yIndex) const { return fParts.at(yIndex).get(); }
    // The first link, or null if none is built. An object shown in several places has more links
    // in its bracket.
    TTestLink* mLink() const { return fBracket->Count() ? static_cast<TTestLink*>(fBracket->Items(0)) : nullptr; }

    // Builds this harness's link, then those of the parts, then those of the items. That order
    // puts the items behind the parts, which the offset checks and the position arithmetic rely
    // on. The position counts for the top link of the call; everything below is appended.
    TEC_Link* mBuildTheHLinks(TEC_Link* yParentHLink, TClassOfTEC_Link, const QString& yFamilyName,
                              int yDestinationPosition) override {
        const bool object = !dynamic_cast<TEP_Base*>(fObject);
        TEC_Link* link = mNewLink(fBracket.get(), yParentHLink, object, false, yFamilyName,
                                  yDestinationPosition);
        for (auto& part : fParts) part->mBuildTheHLinks(link, nullptr, yFamilyName, -1);
        if (!mList()) return link;
        TEC_Link* itemsParent = link;
        // With a list node the items hang under an extra link kept in fListBracket; without one
        // they follow the parts directly.
        if (fUseListNode)
            itemsParent = mNewLink(fListBracket.get(), link, true, true, yFamilyName, -1);
        for (auto& item : fItems) item->mBuildTheHLinks(itemsParent, nullptr, yFamilyName, -1);
        return link;
    }
    // Pre-order position among the recursive item harnesses (this one is 0).
    TTestHarness* mByIndex(int yIndex) {
        // An explicit stack replaces recursion. Items are pushed in reverse so that the first is
        // popped first: top 0, A 1, A1 2, B 3. A negative or too large number empties the stack
        // and gives null.
        std::vector<TTestHarness*> stack{this};
        while (!stack.empty()) {
            TTestHarness* h = stack.back();
            stack.pop_back();
            if (yIndex-- == 0) return h;
            for (auto it = h->fItems.rbegin(); it != h->fItems.rend(); ++it) stack.push_back(it->get());
        }
        return nullptr;
    }

    // Read while links are built, so it has to be set before mBuildTheHLinks. Harnesses of items
    // inserted later take it over from their list.
    bool fUseListNode = false;

private:
    // The bracket owns the new link; the parent link just lists it as a child. A null parent makes
    // it the root of a link tree.
    TEC_Link* mNewLink(TEC_Bracket* yBracket, TEC_Link* yParent, bool yObject, bool yList,
                       const QString& yFamily, int yPosition) {
        TEC_Link* link = yBracket->Add(std::make_unique<TTestLink>(this, yBracket, fObject->pPlug(),
                                                                   yObject, yList, false, yFamily));
        if (yParent) {
            link->set_pHLinkParent(yParent);
            yParent->mInsertChild(link, yPosition);
        }
        return link;
    }

    // Follows a change of the list in two steps: first the item harnesses are put in order, then
    // the bracket is told to bring its links and tree nodes into line. The indices are list
    // positions, except for pcRelocate, which uses pre-order numbers.
    void mAlter(TTypeOfPartialChange yKind, TObject* yChild, int ySource, int yDestination, int yNewIndex) {
        switch (yKind) {
        case pcNewObjectInsertion: {
            auto harness = std::make_unique<TTestHarness>(static_cast<TEX_Foundation*>(yChild), this);
            harness->fUseListNode = fUseListNode;
            // The plain pointer is kept because the owning one is moved into fItems before the
            // links are added.
            TTestHarness* item = harness.get();
            fItems.insert(fItems.begin() + yDestination, std::move(harness));
            fBracket->mAddLinksWithAndWithoutListNode(fListBracket.get(), item, yDestination);
            break;
        }
        case pcMove: {
            // yDestination counts in the list without the moved item, which is why the erase comes
            // before the insert.
            auto harness = std::move(fItems[ySource]);
            fItems.erase(fItems.begin() + ySource);
            fItems.insert(fItems.begin() + yDestination, std::move(harness));
            fBracket->mMoveTreeNodesAsNecessaryB(fListBracket.get(), ySource, yDestination);
            break;
        }
        case pcDeletion:
            // Destroying the harness destroys its brackets and the links in them.
            fItems.erase(fItems.begin() + ySource);
            break;
        case pcRelocate: {
            // Both numbers refer to the tree before the move, so both harnesses are found before
            // anything is taken out. For B into A in the fixture's tree they are 3 and 1.
            TTestHarness* moved = mByIndex(ySource);
            TTestHarness* destination = mByIndex(yDestination);
            TTestHarness* oldParent = moved->fOwner;
            auto it = std::find_if(oldParent->fItems.begin(), oldParent->fItems.end(),
                                   [&](auto& h) { return h.get() == moved; });
            auto harness = std::move(*it);
            oldParent->fItems.erase(it);
            // Counted after the removal, so a move within one parent sees the shortened list. With
            // two items left, index 0 inserts in front, while -1 or 2 appends.
            const int count = int(destination->fItems.size());
            const int at = yNewIndex >= 0 && yNewIndex < count ? yNewIndex : count;
            // The harness that will follow the moved one, or null at the end; it is read before
            // the insert shifts the positions.
            TTestHarness* before = at < count ? destination->fItems[at].get() : nullptr;
            destination->fItems.insert(destination->fItems.begin() + at, std::move(harness));
            // The next relocation finds the old parent through fOwner, so it must follow the move.
            moved->fOwner = destination;
            // The old parent's bracket does the work, since the links are still below its links.
            oldParent->fBracket->mRearrangeTreeNodesAsNecessary(oldParent->fListBracket.get(), moved,
                                                                destination, before);
            break;
        }
        default:
            break;
        }
    }

    // Not owned. fObject is the model object and fOwner the harness above, null for the root.
    TEX_Foundation* fObject;
    TTestHarness* fOwner;
    std::vector<std::unique_ptr<TTestHarness>> fParts;
    std::vector<std::unique_ptr<TTestHarness>> fItems;
    // Members are destroyed in reverse order, so the links of this harness go before the harnesses
    // of its items and parts.
    std::unique_ptr<TEC_Bracket> fListBracket;
    std::unique_ptr<TEC_Bracket> fBracket;
};

QStringList ChildNames(const TEC_Link* yLink) {
    QStringList names;
    for (int i = 0; i < yLink->mChildCount(); ++i) names << NameOf(yLink->mChild(i));
    return names;
}

// root ─ top ─ A ─ A1
//            └ B
class LinksTest : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        fRoot = std::make_unique<TTestRoot>();
        fRoot->pTop()->pTitle()->set_pValue("top");
        fA = fRoot->pTop()->mAddNode("A");
        fA1 = fA->mAddNode("A1");
        fB = fRoot->pTop()->mAddNode("B");
        fRoot->pItems()->mAddTestItem("i0");
        fRoot->pItems()->mAddTestItem("i1");
        // Building the model raises the persist flags; they are lowered so that the view setting
        // tests see their own changes alone.
        fRoot->pPlug()->mResetPersistReady(false);
        gLog = &fLines;
    }
    // The harnesses go before the model because their destructors take the handlers off the
    // model's lists. The log is cut first, while fLines still exists and nothing more should be
    // written to it.
    void TearDown() override {
        gLog = nullptr;
        fHarness.reset();
        fRoot.reset();
        ManagerFixture::TearDown();
    }
    TTestLink* mBuild(bool yListNodeForItems = false) {
        fHarness = std::make_unique<TTestHarness>(fRoot.get());
        // Has to come before the links are built, as the flag decides where the item links go.
        fHarness->mPart(1)->fUseListNode = yListNodeForItems; // the item list
        fTop = static_cast<TTestLink*>(fHarness->mBuildTheHLinks(nullptr, nullptr, "MainDisplay", -1));
        // Tree nodes are placed in one pass over the finished link tree. The root link has no
        // parent node.
        fTop->mPlaceNode(nullptr, -1);
        fLines.clear();
        return fTop;
    }
    TTestHarness* mTopHarness() const { return fHarness->mPart(2); }
    // The first link in depth-first order whose current name fits, or null. Names follow the
    // model, so ask again after a rename, a move or a deletion.
    TTestLink* mLinkOf(const QString& yName) {
        return static_cast<TTestLink*>(
            fTop->mFindDepthFirst([&](TEC_Link* yLink, int) { return NameOf(yLink) == yName; }));
    }
    QStringList mActive() {
        QStringList names;
        // The callback returns false throughout, so the search never stops early and visits the
        // whole tree.
        fTop->mFindDepthFirst([&](TEC_Link* yLink, int) {
            if (yLink->mIsActivated()) names << NameOf(yLink);
            return false;
        });
        return names;
    }
    // Empties the log, so the next check sees just what happened after this call.
    std::vector<QString> mTake() { return std::exchange(fLines, {}); }

    std::unique_ptr<TTestRoot> fRoot;
    // Owned by the model. After a test deletes A, fA and fA1 must no longer be used.
    TTestNode* fA = nullptr;
    TTestNode* fA1 = nullptr;
    TTestNode* fB = nullptr;
    std::unique_ptr<TTestHarness> fHarness;
    TTestLink* fTop = nullptr;
    std::vector<QString> fLines;
};

TEST_F(LinksTest, LinkTreeMirrorsTheModelInDisplayOrder) {
    mBuild();
    EXPECT_EQ(ChildNames(fTop), QStringList({"root.TEP_string", "items", "top", "root.TTestItemPointer"}));
    TEC_Link* top = mLinkOf("top");
    // Three part links come first, so item i of a node is its child 3 + i.
    EXPECT_EQ(ChildNames(top), QStringList({"top.TEP_string", "top.payload", "top.TTestItemPointer", "A", "B"}));
    // Three steps up: A, top, root.
    EXPECT_EQ(mLinkOf("A1")->mFindLevel(), 3);
    EXPECT_EQ(mLinkOf("A1")->mFindRootLink(), fTop);
    EXPECT_EQ(fTop->mFindLevel(), 0);
    EXPECT_TRUE(mLinkOf("A")->mIsContainedInTheCollectionSetOfACollectionObject());
    EXPECT_FALSE(mLinkOf("top.payload")->mIsContainedInTheCollectionSetOfACollectionObject());
    EXPECT_FALSE(fTop->mIsContainedInTheCollectionSetOfACollectionObject());
    EXPECT_TRUE(top->mIsListHead());
    EXPECT_FALSE(mLinkOf("top.payload")->mIsListHead());
    // Tree nodes count the payload alone before the items, giving 1; links also count the title
    // and the pointer, giving 3.
    EXPECT_EQ(top->mOffsetOfFirstCollectionObjectForTreeNode(), 1);
    EXPECT_EQ(top->mOffsetOfFirstCollectionInstanceForDLink(), 3);
    EXPECT_EQ(mLinkOf("A1")->mOffsetOfFirstCollectionInstanceForDLink(), 3) << "no items: all children";
    EXPECT_EQ(mLinkOf("A1.TEP_string")->mOffsetOfFirstCollectionObjectForTreeNode(), 0);
    EXPECT_EQ(top->mElementType(), etRecursive);
    EXPECT_EQ(mLinkOf("top.TEP_string")->mElementType(), etNormalProperty);
}

TEST_F(LinksTest, ListNodeChildComesFirstGivesOffsetZero) {
    mBuild(true);
    TEC_Link* items = mLinkOf("items");
    EXPECT_EQ(ChildNames(items), QStringList({"items[]"}));
    EXPECT_EQ(ChildNames(mLinkOf("items[]")), QStringList({"i0", "i1"}));
    EXPECT_TRUE(mLinkOf("i0")->mIsContainedInTheCollectionSetOfACollectionObject());
    // An object child before the list node does not count either.
    TEC_Bracket extra(nullptr);
    // This link belongs to the test's own bracket, while items lists it as a child for the offset
    // checks.
    TEC_Link* before = extra.Add(std::make_unique<TTestLink>(nullptr, &extra, fRoot->pTop()->pPayload()->pPlug(),
                                                             true, false, false, "MainDisplay"));
    before->set_pHLinkParent(items);
    items->mInsertChild(before, 0);
    EXPECT_EQ(items->mOffsetOfFirstCollectionObjectForTreeNode(), 0);
    EXPECT_EQ(items->mOffsetOfFirstCollectionInstanceForDLink(), 0);
}

TEST_F(LinksTest, LookupsAlongTheTree) {
    mBuild();
    TEC_Link* a1 = mLinkOf("A1");
    // Climbs from A1 and keeps the last link that fits: A1, A and top are nodes, the root is not.
    EXPECT_EQ(a1->mFindTopLink(&TTestNode::StaticClass(), nullptr), mLinkOf("top"));
    EXPECT_EQ(a1->mFindTopLink(&TTestList::StaticClass(), a1), a1) << "none: the last good one";
    EXPECT_EQ(a1->mFindTopLink(&TEC_Base::StaticClass(), nullptr), fTop) << "derived classes count";
    EXPECT_EQ(TEC_Link::mTestLink(a1, &TTestNode::StaticClass(), false), a1);
    EXPECT_EQ(TEC_Link::mTestLink(a1, &TTestItem::StaticClass(), false), nullptr);
    EXPECT_EQ(TEC_Link::mTestLink(nullptr, &TTestItem::StaticClass(), false), nullptr);

    // Next node links: siblings after the previous one, then up the tree.
    TEC_Link* top = mLinkOf("top");
    EXPECT_EQ(top->mFindNextLink(nullptr, &TTestNode::StaticClass(), true), mLinkOf("A"));
    EXPECT_EQ(top->mFindNextLink(mLinkOf("A"), &TTestNode::StaticClass(), true), mLinkOf("B"));
    // A has no node after A1, so the search goes up and continues behind A, which gives B.
    EXPECT_EQ(mLinkOf("A")->mFindNextLink(a1, &TTestNode::StaticClass(), true), mLinkOf("B"));
    EXPECT_EQ(top->mFindNextLink(mLinkOf("B"), &TTestNode::StaticClass(), true), nullptr);

    EXPECT_EQ(a1->mFindPointerHarnessOfPlug(fA->pPlug()), mTopHarness()->mItem(0));
    EXPECT_EQ(a1->mFindPointerHarnessOfPlug(fRoot->pItems()->pPlugListTop()), nullptr);
    EXPECT_EQ(a1->mFindPrimaryObject(), fA1);
    EXPECT_EQ(fTop->mFindSelectedLink(), nullptr);
    EXPECT_EQ(fTop->mFindSelectedPrimaryObject(), nullptr);

    TEC_Bracket* bracket = mTopHarness()->poBracket();
    // Here a derived link class is accepted and the family ignores case, while mGetFamilyCount
    // below compares the family exactly.
    EXPECT_EQ(bracket->mFind_Link(&TEC_Link::StaticClass(), "maindisplay"), mLinkOf("top"));
    EXPECT_EQ(bracket->mFind_Link(&TTestLink::StaticClass(), "Other"), nullptr);
    EXPECT_EQ(bracket->mGetFamilyCount("MainDisplay"), 1);
    EXPECT_EQ(bracket->mGetFamilyCount("maindisplay"), 0);
    // Positions count items and skip the three parts, so 1 is B and 2 is past the end.
    EXPECT_EQ(TEC_Bracket::mGetLinkByPosition(top, 1), mLinkOf("B"));
    EXPECT_EQ(TEC_Bracket::mGetLinkByPosition(top, 2), nullptr);
    EXPECT_EQ(TEC_Bracket::mGetLinkByObject(top, mTopHarness()->mItem(1)), mLinkOf("B"));
    EXPECT_EQ(TEC_Bracket::mGetLinkByObject(top, mTopHarness()->mPart(1)), nullptr) << "the payload is no item";
    EXPECT_EQ(TEC_Bracket::mGetLinkByObject(top, nullptr), nullptr);
    EXPECT_FALSE(TEC_Bracket::mExistsInListBracket(nullptr, top));
}

TEST(LinkRecipes, FoundByExactClassAndFamilyWithoutRegardToCase) {
    THLinkListDNAList list;
    list.Add(std::make_unique<THLinkDNA>(&TEC_Link::StaticClass(), "MainDisplay"));
    list.Add(std::make_unique<THLinkDNA>(&TTestLink::StaticClass(), "MainDisplay"));
    list.Add(std::make_unique<THLinkDNA>(&TTestLink::StaticClass(), "MainView"));
    // The TEC_Link entry comes first in the list but is passed over, because a base class does not
    // count as a match.
    EXPECT_EQ(list.mFindDNA(&TTestLink::StaticClass(), "maindisplay"), list.Items(1));
    EXPECT_EQ(list.mFindDNA(&TTestLink::StaticClass(), "MAINVIEW"), list.Items(2));
    EXPECT_EQ(list.mFindDNA(&TObject::StaticClass(), "MainDisplay"), nullptr);
    EXPECT_EQ(list.mFindDNA(&TEC_Link::StaticClass(), "Other"), nullptr);

    TEC_Bracket bracket(nullptr);
    ASSERT_NE(bracket.pDNAList(), nullptr);
    EXPECT_EQ(bracket.pDNAList()->Count(), 0);
    auto replacement = std::make_unique<THLinkListDNAList>();
    replacement->Add(std::make_unique<THLinkDNA>(&TTestLink::StaticClass(), "MainDisplay"));
    // The bracket takes over the new list in place of the empty one it started with.
    bracket.set_pDNAList(std::move(replacement));
    EXPECT_EQ(bracket.pDNAList()->Count(), 1);
}

// ---- selection ---------------------------------------------------------------------------

TEST_F(LinksTest, SelectingANodeActivatesOneLinkPerClassAlongThePath) {
    mBuild();
    mLinkOf("A1")->mSelectThisObject(true);
    EXPECT_EQ(mLinkOf("A1")->pHarnessLinkSelectedModeB(), ssFinalSelected);
    EXPECT_EQ(mLinkOf("A")->pHarnessLinkSelectedModeB(), ssFinalInactive) << "same class as A1";
    EXPECT_EQ(mLinkOf("top")->pHarnessLinkSelectedModeB(), ssFinalInactive);
    EXPECT_EQ(fTop->pHarnessLinkSelectedModeB(), ssFinalActive);
    EXPECT_EQ(mLinkOf("B")->pHarnessLinkSelectedModeB(), ssFinalInactive);
    EXPECT_EQ(mLinkOf("i0")->pHarnessLinkSelectedModeB(), ssFinalInactive) << "items below the root";
    // Listed in tree order. Of the nodes on the path only A1 is active, as top and A have its
    // class; root and items have classes of their own. Properties share the state of the object
    // that holds them.
    const QStringList active({"root", "root.TEP_string", "items", "A1", "A1.TEP_string",
                              "A1.payload", "A1.payload.TEP_string", "A1.payload.TEP_Int32",
                              "A1.TTestItemPointer", "root.TTestItemPointer"});
    EXPECT_EQ(mActive(), active);
    // Each activated link fired once with a nil sender, in activation order.
    QStringList fired;
    for (const QString& line : mTake()) fired << line;
    QStringList expected;
    for (const QString& name : active) expected << "fire " + name;
    EXPECT_EQ(fired, expected);
    // Nothing may stay queued, or the next selection would fire it again.
    EXPECT_EQ(gSelectedFireList->Count(), 0);
    EXPECT_EQ(fTop->mFindSelectedLink(), mLinkOf("A1"));
    EXPECT_EQ(fTop->mFindSelectedPrimaryObject(), fA1);
    EXPECT_TRUE(mLinkOf("A1")->fSelected);
    EXPECT_FALSE(mLinkOf("A")->fSelected);

    // Only active links hear publications of their plug through the active handler.
    fA->pTitle()->set_pValue("A'");
    // The title is already changed when the line is logged, so the names carry the new text. A is
    // not active: its title link refreshes but does not publish. A1'.TEP_string does not begin
    // with A', so it stays out of the last count.
    fA1->pTitle()->set_pValue("A1'");
    const std::vector<QString> lines = mTake();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "publish A1'.TEP_string"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "refresh A'.TEP_string"), 1);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("publish A'"); }), 0);
}

TEST_F(LinksTest, SelectingAgainChangesAndFiresNothing) {
    mBuild();
    mLinkOf("A1")->mSelectThisObject(true);
    const QStringList active = mActive();
    mTake();
    mLinkOf("A1")->mSelectThisObject(true);
    EXPECT_TRUE(mTake().empty());
    EXPECT_EQ(mActive(), active);

    // Another node: only the newly activated links fire.
    mLinkOf("B")->mSelectThisObject(true);
    // The root, its properties and items stay active through the change and are not fired again.
    EXPECT_EQ(mTake(), std::vector<QString>({"fire B", "fire B.TEP_string", "fire B.payload",
                                              "fire B.payload.TEP_string", "fire B.payload.TEP_Int32",
                                              "fire B.TTestItemPointer"}));
    EXPECT_FALSE(mLinkOf("A1")->mIsActivated());
    EXPECT_FALSE(mLinkOf("A1")->fSelected);
    EXPECT_TRUE(mLinkOf("B")->fSelected);
}

TEST_F(LinksTest, SelectingWithoutPermissionDeactivatesEverything) {
    mBuild();
    mLinkOf("A1")->mSelectThisObject(true);
    mTake();
    mLinkOf("A1")->mSelectThisObject(false);
    // The modes are still worked out without permission; what falls away is activation, and with
    // it the firing.
    EXPECT_TRUE(mActive().isEmpty());
    EXPECT_TRUE(mTake().empty());
    EXPECT_EQ(gSelectedFireList->Count(), 0);
    EXPECT_EQ(mLinkOf("A1")->pHarnessLinkSelectedModeB(), ssFinalSelected) << "modes still computed";
    EXPECT_EQ(mLinkOf("A")->pHarnessLinkSelectedModeB(), ssFinalInactive);
    // Permission back: the same selection activates again.
    mLinkOf("A1")->mSelectThisObject(true);
    EXPECT_FALSE(mTake().empty());
    EXPECT_TRUE(mLinkOf("A1")->mIsActivated());
}

TEST_F(LinksTest, AHandlerMayStartAnotherSelection) {
    mBuild();
    // When A1 fires, the user's code selects B: the links of A1 that are deactivated by
    // then never fire.
    mLinkOf("A1")->fOnFire = [this] { mLinkOf("B")->mSelectThisObject(true); };
    mLinkOf("A1")->mSelectThisObject(true);
    // root.TEP_string comes before A1 in the firing order and has run by the time the handler
    // acts. A1.TEP_string comes after A1, and the inner selection has switched it off before its
    // turn.
    const std::vector<QString> lines = mTake();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "fire A1"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "fire A1.TEP_string"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "fire B.TEP_string"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "fire root.TEP_string"), 1);
    EXPECT_TRUE(mLinkOf("B")->mIsActivated());
    EXPECT_FALSE(mLinkOf("A1")->mIsActivated());
    EXPECT_EQ(gSelectedFireList->Count(), 0);
}

TEST(SelectedFireList, TakesTheHandlersOffBeforeTheyRun) {
    TSelectedFireList list;
    struct TTarget : TObject {
        TSelectedFireList* fList = nullptr;
        std::vector<int> fCalls;
        // Runs with second still waiting. Removing second and adding third must leave a count of
        // 1, which shows that first was taken off before it was called.
        void mFirst(TObject*) {
            fCalls.push_back(1);
            fList->mRemove(Method<&TTarget::mSecond>(this));
            fList->Add(Method<&TTarget::mThird>(this));
            EXPECT_EQ(fList->Count(), 1);
        }
        void mSecond(TObject*) { fCalls.push_back(2); }
        void mThird(TObject*) { fCalls.push_back(3); }
    } target;
    target.fList = &list;
    list.Add(Method<&TTarget::mFirst>(&target));
    list.Add(Method<&TTarget::mSecond>(&target));
    list.mFireAll();
    EXPECT_EQ(target.fCalls, std::vector<int>({1}));
    EXPECT_EQ(list.Count(), 1) << "added while firing: left for the next firing";
    // Second was removed before its turn and never runs; third, added during the first round, runs
    // now.
    list.mFireAll();
    EXPECT_EQ(target.fCalls, std::vector<int>({1, 3}));
}

// ---- mirroring ---------------------------------------------------------------------------

// A selection redoes only the links whose mode can change; whatever the tree went through
// since the last one, the outcome must be what a walk over every link gives.
TEST_F(LinksTest, EachSelectionEndsAsAWalkOverEveryLinkWould) {
    mBuild(true);
    // Records mode, activation and selection mark of each link in tree order, so two outcomes can
    // be compared as text.
    auto state = [this] {
        QStringList lines;
        fTop->mFindDepthFirst([&](TEC_Link* yLink, int) {
            lines << Format("%s %d %d %d", {NameOf(yLink), int(yLink->pHarnessLinkSelectedModeB()),
                                            int(yLink->mIsActivated()),
                                            int(static_cast<TTestLink*>(yLink)->fSelected)});
            return false;
        });
        return lines;
    };
    // Selects once with whatever shortcuts apply, then again after a full walk has been forced.
    // State and log must show that the second pass had nothing to correct.
    auto selectAndCompare = [&](const QString& yName, bool yCanActivate, const char* yStep) {
        mLinkOf(yName)->mSelectThisObject(yCanActivate);
        const QStringList selected = state();
        { TTestLink destroyed(nullptr, nullptr, nullptr, false, false, false, "x"); } // forces the full walk
        mTake();
        mLinkOf(yName)->mSelectThisObject(yCanActivate);
        EXPECT_EQ(selected, state()) << yStep;
        EXPECT_TRUE(mTake().empty()) << yStep;
    };
    selectAndCompare("A1", true, "first selection");
    selectAndCompare("B", true, "to a sibling's branch");
    selectAndCompare("i0", true, "to an item under a list node");
    TTestNode* top = fRoot->pTop();
    // The new node needs a title before mLinkOf can find it as N. The children of top are now A,
    // N, B.
    static_cast<TTestNode*>(top->mInsertItem(1))->pTitle()->set_pValue("N");
    selectAndCompare("i0", true, "a node added off the path");
    selectAndCompare("N", true, "the added node");
    // The numbers are looked up afresh for each move, as every earlier change shifts them.
    // Afterwards A holds B and A1, and top holds A and N.
    top->mRearrange(fB, fA, top->mFindIndex(fB), top->mFindIndex(fA), 0);
    selectAndCompare("A1", true, "a node moved under the path");
    // Destination number 0 is top itself, and -1 appends: top now holds A, N, A1.
    top->mRearrange(fA1, top, top->mFindIndex(fA1), 0, -1);
    selectAndCompare("B", true, "the selected node moved away");
    fRoot->pItems()->Move(1, 0);
    selectAndCompare("i1", true, "items reordered");
    selectAndCompare("i1", false, "without permission");
    selectAndCompare("A", true, "permission back");
    top->Delete(0); // A, with B below it
    selectAndCompare("N", true, "after a deletion");
}

struct TInsertCase {
    // fPosition is the place among the items. fLinks holds the expected item links without the
    // parts, and fNodes the expected tree nodes including the payload.
    int fPosition;
    QStringList fLinks;
    QStringList fNodes;
};

class LinksInsertTest : public LinksTest, public ::testing::WithParamInterface<TInsertCase> {};

TEST_P(LinksInsertTest, NewItemGetsItsLinksAndTreeNodeAtItsPosition) {
    mBuild();
    auto* added = static_cast<TTestNode*>(fRoot->pTop()->mInsertItem(GetParam().fPosition));
    added->pTitle()->set_pValue("N");
    TTestLink* top = mLinkOf("top");
    // Inserting at item position 1 means link child 4, behind three parts, but tree node 2, behind
    // the payload alone. The two lists need different offsets.
    EXPECT_EQ(ChildNames(top), QStringList({"top.TEP_string", "top.payload", "top.TTestItemPointer"}) + GetParam().fLinks);
    EXPECT_EQ(top->mNodeNames(), GetParam().fNodes);
    EXPECT_EQ(ChildNames(mLinkOf("N")), QStringList({"N.TEP_string", "N.payload", "N.TTestItemPointer"}));
    EXPECT_EQ(mLinkOf("N")->mNodeNames(), QStringList({"N.payload"}));
}

INSTANTIATE_TEST_SUITE_P(
    Positions, LinksInsertTest,
    ::testing::Values(TInsertCase{0, {"N", "A", "B"}, {"top.payload", "N", "A", "B"}},
                      TInsertCase{1, {"A", "N", "B"}, {"top.payload", "A", "N", "B"}},
                      TInsertCase{2, {"A", "B", "N"}, {"top.payload", "A", "B", "N"}}));

TEST_F(LinksTest, NewItemOfACollectionWithAListNodeGoesUnderTheListNode) {
    mBuild(true);
    fRoot->pItems()->mInsertItem(1);
    static_cast<TTestItem*>(fRoot->pItems()->mObjectAtPosition(1))->pName()->set_pValue("new");
    EXPECT_EQ(ChildNames(mLinkOf("items")), QStringList({"items[]"}));
    // Under a list node there are no parts in front, so item position and child position are the
    // same.
    EXPECT_EQ(ChildNames(mLinkOf("items[]")), QStringList({"i0", "new", "i1"}));
    EXPECT_EQ(mLinkOf("items[]")->mNodeNames(), QStringList({"i0", "new", "i1"}));
}

struct TMoveCase {
    // fTo is the position in the list after the item was taken out: 0 to 2 turns A, B, C into B,
    // C, A. Both directions are covered because the node goes after its target when moving forward
    // and before it when moving back.
    int fFrom;
    int fTo;
    QStringList fOrder;
};

class LinksMoveTest : public LinksTest, public ::testing::WithParamInterface<TMoveCase> {};

TEST_P(LinksMoveTest, MovedItemTakesItsLinkAndTreeNodeAlong) {
    mBuild();
    // Added after the links were built, so C itself arrives through mAlter.
    fRoot->pTop()->mAddNode("C");
    fRoot->pTop()->Move(GetParam().fFrom, GetParam().fTo);
    TTestLink* top = mLinkOf("top");
    EXPECT_EQ(ChildNames(top), QStringList({"top.TEP_string", "top.payload", "top.TTestItemPointer"}) + GetParam().fOrder);
    EXPECT_EQ(top->mNodeNames(), QStringList({"top.payload"}) + GetParam().fOrder);
}

INSTANTIATE_TEST_SUITE_P(Moves, LinksMoveTest,
                         ::testing::Values(TMoveCase{2, 0, {"C", "A", "B"}},
                                           TMoveCase{0, 2, {"B", "C", "A"}},
                                           TMoveCase{0, 1, {"B", "A", "C"}},
                                           TMoveCase{1, 0, {"B", "A", "C"}}));

TEST_F(LinksTest, MoveInsideAListNodeCollection) {
    mBuild(true);
    fRoot->pItems()->mAddTestItem("i2");
    fRoot->pItems()->Move(2, 0);
    EXPECT_EQ(ChildNames(mLinkOf("items[]")), QStringList({"i2", "i0", "i1"}));
    EXPECT_EQ(mLinkOf("items[]")->mNodeNames(), QStringList({"i2", "i0", "i1"}));
}

TEST_F(LinksTest, AddLinksBuildsAHarnessesLinksUnderEveryDisplayLink) {
    mBuild();
    // As a pointer harness does when its target is set: the target's links under its own.
    TTestHarness* pointer = fHarness->mPart(3);
    TTestHarness* target = fHarness->mPart(1)->mItem(1);
    // Builds the target's links below the links in the pointer's bracket. Those new links belong
    // to the target's harness and lie in its bracket, not in the pointer's.
    pointer->poBracket()->mAddLinks(target, -1);
    TTestLink* pointerLink = pointer->mLink();
    ASSERT_EQ(pointerLink->mChildCount(), 1);
    EXPECT_EQ(pointerLink->mChild(0)->pParent(), target);
    EXPECT_EQ(&pointerLink->mChild(0)->ClassType(), &TTestLink::StaticClass());
    EXPECT_EQ(ChildNames(pointerLink->mChild(0)), QStringList({"i1.TEP_string", "i1.TEP_Int32"}));
    EXPECT_EQ(target->poBracket()->Count(), 2) << "one link per place the target is shown";
    EXPECT_EQ(pointerLink->mNodeNames(), QStringList({"i1"}));
    // Takes away the copy under the pointer; the link of i1 in the item list stays.
    pointer->poBracket()->mRemoveChildLinks();
    EXPECT_EQ(target->poBracket()->Count(), 1);
}

TEST_F(LinksTest, RelocatedNodeMovesUnderItsNewParent) {
    mBuild();
    TTestNode* top = fRoot->pTop();
    // B (pre-order 4) into A (1), before A1.
    top->mRearrange(fB, fA, top->mFindIndex(fB), top->mFindIndex(fA), 0);
    // The first three children are the part links and are skipped.
    EXPECT_EQ(ChildNames(mLinkOf("top")).mid(3), QStringList({"A"}));
    EXPECT_EQ(ChildNames(mLinkOf("A")).mid(3), QStringList({"B", "A1"}));
    EXPECT_EQ(mLinkOf("A")->mNodeNames(), QStringList({"A.payload", "B", "A1"}));
    EXPECT_EQ(mLinkOf("top")->mNodeNames(), QStringList({"top.payload", "A"}));
    EXPECT_EQ(mLinkOf("B")->pHLinkParent(), mLinkOf("A"));
    EXPECT_TRUE(mLinkOf("B")->mIsContainedInTheCollectionSetOfACollectionObject());
    // A1 up to the end of top's children.
    top->mRearrange(fA1, top, top->mFindIndex(fA1), 0, -1);
    EXPECT_EQ(ChildNames(mLinkOf("top")).mid(3), QStringList({"A", "A1"}));
    EXPECT_EQ(mLinkOf("top")->mNodeNames(), QStringList({"top.payload", "A", "A1"}));
    EXPECT_EQ(mLinkOf("A")->mNodeNames(), QStringList({"A.payload", "B"}));
}

TEST_F(LinksTest, RelocationMismatchRaises) {
    mBuild();
    TTestHarness* a = mTopHarness()->mItem(0);
    TTestHarness* b = mTopHarness()->mItem(1);
    // B's link gets one more child before its items than top's link has.
    TEC_Bracket extra(nullptr);
    // Puts a fourth child in front of B's items, so their offset becomes 4 against 3 under top.
    // The bracket is expected to refuse the move rather than put the link in a wrong place.
    TEC_Link* odd = extra.Add(std::make_unique<TTestLink>(nullptr, &extra, nullptr, false, false, false, "MainDisplay"));
    odd->set_pHLinkParent(mLinkOf("B"));
    mLinkOf("B")->mInsertChild(odd, 0);
    TEC_Bracket* bracket = mTopHarness()->poBracket();
    try {
        bracket->mRearrangeTreeNodesAsNecessary(mTopHarness()->pBracketForList(), a, b, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Internal Error: Wrong offset position.");
    }
    // Restores equal offsets, so that the second call gets past that check, and unhooks the link
    // before its bracket is destroyed.
    mLinkOf("B")->mExtractChild(odd);
    odd->set_pHLinkParent(nullptr);
    try {
        // The root's title harness is no item of top, so the link taken out cannot belong to it.
        bracket->mRearrangeTreeNodesAsNecessary(mTopHarness()->pBracketForList(), fHarness->mPart(0), b,
                                                nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Internal Error: Wrong object was extracted.");
    }
}

TEST_F(LinksTest, DeletedItemTakesItsLinksAlong) {
    mBuild();
    // A1 is selected so that the deletion also removes the currently selected link.
    mLinkOf("A1")->mSelectThisObject(true);
    fRoot->pTop()->Delete(0);
    EXPECT_EQ(ChildNames(mLinkOf("top")).mid(3), QStringList({"B"}));
    EXPECT_EQ(mLinkOf("top")->mNodeNames(), QStringList({"top.payload", "B"}));
    EXPECT_EQ(mLinkOf("A1"), nullptr);
    mTake();
    // A publication after the deletion must reach the remaining links without touching the freed
    // ones.
    fRoot->pTitle()->set_pValue("changed");
    EXPECT_FALSE(mTake().empty());
}

TEST_F(LinksTest, RemovingChildLinksFreesDescendantsInEveryBracket) {
    mBuild();
    // A bracket two levels down, whose harness stays alive: its count falls to 0 although the call
    // goes to the bracket of top.
    TEC_Bracket* a1Bracket = mTopHarness()->mItem(0)->mItem(0)->poBracket();
    ASSERT_EQ(a1Bracket->Count(), 1);
    mTopHarness()->poBracket()->mRemoveChildLinks();
    EXPECT_EQ(mLinkOf("top")->mChildCount(), 0);
    EXPECT_EQ(a1Bracket->Count(), 0);
    EXPECT_EQ(mTopHarness()->poBracket()->Count(), 1) << "the bracket's own links stay";
    // The nodes vanish because each destroyed link takes itself out of its parent's fNodes.
    EXPECT_TRUE(mLinkOf("top")->fNodes.empty());
}

TEST_F(LinksTest, DiagnosticDumps) {
    mBuild();
    TEC_Link* a1 = mLinkOf("A1");
    QString line;
    a1->mSnapShot(line, 2);
    // Depth 2 gives four spaces, followed by the numbers of parent link, link and bracket.
    EXPECT_EQ(line, Format("    %d:%d:%d  TTestHarness", {a1->pHLinkParent()->mObjectNumber(), a1->mObjectNumber(),
                                              a1->pHoldingBracket()->mObjectNumber()}));
    QString bracket;
    a1->pHoldingBracket()->mSnapShot(bracket, 0);
    EXPECT_EQ(bracket, Format("  (BracketCnt = 1  {MainDisplay:%d.%d})",
                              {a1->pHLinkParent()->mObjectNumber(), a1->mObjectNumber()}));
    QString expand;
    EXPECT_EQ(a1->pHoldingBracket()->mSBExpand(expand, "> "), "> Node Name: A1");

    QTemporaryDir dir;
    const QString file = dir.filePath("links.txt");
    ASSERT_TRUE(mLinkOf("A")->mExportLinkStart(file));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(in.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 12) << "A and A1, each with three children and two below the payload";
    EXPECT_TRUE(lines[0].startsWith(Format("%d:", {mLinkOf("top")->mObjectNumber()})));
    EXPECT_TRUE(lines[6].startsWith(Format("  %d:", {mLinkOf("A")->mObjectNumber()})));
    EXPECT_TRUE(lines[7].startsWith(Format("    %d:", {a1->mObjectNumber()})));
}

// ---- view settings -----------------------------------------------------------------------

TEST_F(LinksTest, ViewSettingReachesTheFilesFlagsAndPublishesOnCommit) {
    mBuild();
    TTestLink* a1 = mLinkOf("A1");
    a1->mChangeViewSetting(a1->fSetting, 5, pmPrimary);
    EXPECT_EQ(a1->fSetting, 5);
    EXPECT_TRUE(fRoot->pPlug()->mIsReady(nmPersistA)) << "the primary flag climbs to the root";
    // A primary change raises both flags, while the secondary change further down raises
    // nmPersistB alone.
    EXPECT_TRUE(fRoot->pPlug()->mIsReady(nmPersistB));
    const std::vector<QString> lines = mTake();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "refresh A1"), lines.end());

    fRoot->pPlug()->mResetPersistReady(false);
    EXPECT_FALSE(a1->mChangeViewSetting(a1->fSetting, 5, pmSecondary)) << "unchanged";
    a1->mChangeViewSetting(a1->fSetting, 6, pmSecondary);
    EXPECT_FALSE(fRoot->pPlug()->mIsReady(nmPersistA));
    EXPECT_TRUE(fRoot->pPlug()->mIsReady(nmPersistB));
}

TEST_F(LinksTest, ViewSettingsReturnOnRollback) {
    mBuild();
    TTestLink* a1 = mLinkOf("A1");
    EXPECT_THROW(mInTransaction([&] {
                     a1->mChangeViewSetting(a1->fSetting, 1, pmPrimary);
                     a1->mChangeViewSetting(a1->fSetting, 2, pmSecondary);
                     throw Exception(QStringLiteral("stop"));
                 }),
                 Exception);
    // Both changes are undone, back to the value before the first and not just to 1.
    EXPECT_EQ(a1->fSetting, 0);
    EXPECT_FALSE(fRoot->pPlug()->mIsReady(nmPersistA));
    EXPECT_FALSE(fRoot->pPlug()->mIsReady(nmPersistB));
}

TEST_F(LinksTest, LinkFreedInsideTheTransactionLeavesNoRecordBehind) {
    mBuild();
    mInTransaction([&] {
        TTestLink* a1 = mLinkOf("A1");
        // The change record refers to a field inside the link, and the link is freed before the
        // transaction ends. The record has to go with it, or commit would work on freed memory.
        a1->mChangeViewSetting(a1->fSetting, 3, pmPrimary);
        fRoot->pTop()->Delete(0); // frees A and A1 with their links at once (stand-in)
    });
    EXPECT_EQ(mLinkOf("A1"), nullptr);
    EXPECT_EQ(gVRNManager->pPartialChangeList()->Count(), 0);
}

TEST(SearchScope, StoredNumbers) {
    // Numbers outside 0 to 3, such as -1, 4 and 7, fall back to all open files.
    const std::pair<int, TSearchScope> cases[] = {{-1, ssAllOpenFiles}, {0, ssJustTheControl},
                                                  {1, ssJustTheNode},   {2, ssJustTheFile},
                                                  {3, ssAllOpenFiles},  {4, ssAllOpenFiles},
                                                  {7, ssAllOpenFiles}};
    for (auto [number, scope] : cases) EXPECT_EQ(mToSearchScope(number), scope) << number;
}

} // namespace
} // namespace quill::testing
