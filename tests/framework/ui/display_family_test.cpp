// A display family over the test model shown in an offscreen tree view: the nodes and
// fields its table gives, replacing the shown link tree, the tree following the model
// through the collection harnesses, and the view state carried through the files.

#include "tests/framework/ui/test_display_family.h"
#include "tests/support/files.h"
#include "tests/framework/ui/shown_tree_fixture.h"
#include "tests/framework/ui/tree_text.h"
#include "tests/support/qt_printers.h"

#include "framework/objects/manager.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace quill::testing {
namespace {

using namespace vcl;

// In this notation the children of a node stand in parentheses after its text, * marks the
// selected node and + an expanded one. A freshly shown tree therefore starts with *Title and has
// no + at all. The |2 in the list's text is its item count.
const QString kShown = "*Title(Items(List: count = |2(a,b)),top(payload,A(payload,A1(payload)),B(payload)))";

// The tree of the fixture, with two items in the root's list.
class DisplayFamilyTest : public ShownTreeFixture {
protected:
    void SetUp() override {
        ShownTreeFixture::SetUp();
        fSplitter = Create<TSplitter>(fForm.get());
        fSplitter->set_Parent(fForm.get());
        fScheme = std::make_unique<TOneColorScheme>(gColorSchemeList);
        fRoot->pItems()->mAddTestItem("a");
        fRoot->pItems()->mAddTestItem("b");
    }
    void TearDown() override {
        // The harness goes first, while the color scheme and whatever the base fixture takes down
        // are still there for its links.
        fHarness.reset();
        fScheme.reset();
        ShownTreeFixture::TearDown();
    }
    // Shows the model as the main window does; the harness is made once.
    TEC_DLink* mShow() {
        // fCreate is read only here, on the first call, so a derived SetUp can still swap the
        // factory. A later call keeps the harness and adds the tree view to it again, which
        // replaces the link tree.
        if (!fHarness) fHarness = fCreate(fRoot.get());
        return mAddTreeView(*fHarness, kMainDisplay, fTree, fPages, fSplitter, fForm.get(), fScheme.get());
    }
    TEC_Bracket* mBracketOf(TEX_Foundation* yObject) const {
        // The search starts at the root's harness and goes by the object's plug. The result is
        // used without a check, so mShow must have run and the object must be part of the display.
        return fHarness->mFindHarnessForPrimary(yObject->pPlug())->poBracket();
    }

    // Runs the change in a transaction that rolls back, then in one that commits; the
    // tree follows each.
    void mExpectChangeAndRollback(const std::function<void(TTestRoot&)>& yChange, const QString& yBefore,
                                  const QString& yAfter) {
        mShow();
        ASSERT_EQ(TreeText(fTree), yBefore);
        // yChange runs twice on the same fixture, so it must find its nodes afresh from the root
        // each time. Clearing pOKToCommit inside the transaction, after the change, turns its end
        // into a rollback.
        mInTransaction([&] {
            yChange(*fRoot);
            gVRNManager->set_pOKToCommit(false);
        });
        EXPECT_EQ(TreeText(fTree), yBefore) << "rolled back";
        // The harnesses are back in step: the same change still mirrors.
        mInTransaction([&] { yChange(*fRoot); });
        EXPECT_EQ(TreeText(fTree), yAfter);
        // Selecting B checks that the surviving links still fill the page's edits, so a change
        // must leave a node titled B.
        fTree->set_Selected(mNode("B"));
        EXPECT_EQ(mEdit("qNodeTitleEdit")->Text(), "B");
    }

    std::unique_ptr<TEC_Harness> (*fCreate)(TTestRoot*) = &TTestRoot_Display::Create;
    TSplitter* fSplitter = nullptr;
    std::unique_ptr<TOneColorScheme> fScheme;
    std::unique_ptr<TEC_Harness> fHarness;
};

// The pointers shown as well: the root's favourite points at a, A1's link at b.
template <class Base> class WithPointers : public Base {
protected:
    void SetUp() override {
        // Base::SetUp has to come first because it creates the root and the two items used here.
        // The this-> is needed since Base is a template parameter and its members are not found by
        // plain name.
        Base::SetUp();
        this->fCreate = &TTestRoot_PointerDisplay::Create;
        this->fRoot->pFavourite()->set_pValue(this->fRoot->pItems()->GetpItem(0));
        this->fA1->pLink()->set_pValue(this->fRoot->pItems()->GetpItem(1));
    }
};

TEST_F(DisplayFamilyTest, ShowsEveryEntityAsANodeWithTheTextsOfItsDisplay) {
    TEC_DLink* top = mShow();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(fHarness->ClassName(), "TTestRoot_Display");
    EXPECT_EQ(TreeText(fTree), kShown);
    EXPECT_EQ(TEC_DLink::mGetDLinkFromTreeNodeC(mNode("A"))->pNodeHint(), "About A");
    EXPECT_TRUE(TEC_DLink::mGetDLinkFromTreeNodeC(mNode("A"))->pCanBeMoved());
    EXPECT_FALSE(TEC_DLink::mGetDLinkFromTreeNodeC(mNode("a"))->pCanBeMoved());
    EXPECT_EQ(top->pTreeView(), fTree);
    EXPECT_EQ(top->pPageControl(), fPages);
    EXPECT_EQ(top->pSplitter(), fSplitter);
    EXPECT_EQ(top->pHoldingControl(), fForm.get());
    EXPECT_EQ(top->pActiveColorScheme(), fScheme.get());
    // The fields of the table, bound to the selected node of their kind.
    EXPECT_EQ(mEdit("qRootTitleEdit")->Text(), "Title");
    fTree->set_Selected(mNode("A1"));
    EXPECT_EQ(mEdit("qNodeTitleEdit")->Text(), "A1");
    fTree->set_Selected(mNode("b"));
    EXPECT_EQ(mEdit("qItemNameEdit")->Text(), "b");
    // Set directly, outside mInTransaction, so the new node text has to come from the publication.
    fA1->pTitle()->set_pValue("renamed");
    EXPECT_NE(mNode("renamed"), nullptr) << "a publication refreshes the node text";
}

TEST_F(DisplayFamilyTest, ShowingSelectsTheFirstNodeAndChangesNoFile) {
    TEE_Plug* plug = fRoot->pPlug();
    // A loaded override mode is taken over as a change of the link's primary setting.
    fA->mHarnessExportList().Add({"OM-DE-MainDisplay-", "3", pmSecondary});
    // The first pass clears both flags and the second sets both. Showing must leave nmPersistA as
    // it was, false and then true, while nmPersistB ends false even in the pass that set it. The
    // second pass also shows over an existing link tree, so the override has to survive the
    // replacement.
    for (bool changedBefore : {false, true}) {
        SCOPED_TRACE(changedBefore);
        plug->mSetReady(nmPersistA, changedBefore);
        plug->mSetReady(nmPersistB, changedBefore);
        mShow();
        EXPECT_EQ(fTree->Selected(), fTree->Items().GetFirstNode());
        EXPECT_EQ(TEC_DLink::mGetDLinkFromTreeNodeC(mNode("A"))->pNodeColorStyleOverride(), 3);
        EXPECT_EQ(plug->mIsReady(nmPersistA), changedBefore) << "only a change of the data counts";
        EXPECT_FALSE(plug->mIsReady(nmPersistB));
    }
}

TEST_F(DisplayFamilyTest, ASecondTreeViewReplacesTheFirstLinkTree) {
    TEC_DLink* first = mShow();
    // This gives the first link tree a view state of its own. Had it been carried over, the text
    // below would show +top and *B instead of only *Title.
    fTree->set_Selected(mNode("B"));
    mNode("top")->set_Expanded(true);
    TEC_DLink* second = mShow();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(TreeText(fTree), kShown) << "new links with their own view state";
    TEC_Bracket* bracket = fHarness->poBracket();
    ASSERT_EQ(bracket->Count(), 1);
    EXPECT_EQ(bracket->Items(0), second);
    EXPECT_EQ(bracket->mGetFamilyCount(kMainDisplay), 1);
    EXPECT_EQ(mBracketOf(fA)->Count(), 1) << "the links below the first top link are gone";
    EXPECT_EQ(mBracketOf(fRoot->pItems())->Count(), 1);
    (void)first;
    fTree->set_Selected(mNode("A"));
    EXPECT_EQ(mEdit("qNodeTitleEdit")->Text(), "A");
}

// ---- view state through the files ---------------------------------------------------------

class DisplayFamilyFilesTest : public DisplayFamilyTest {
protected:
    QString mSave() {
        return TTestRoot_Save::mXMLQuickSave(fRoot.get(), false, false, false, fPrimary, fSecondary, false);
    }
    // Members are initialised in the order they are declared, so fDir has to stand before the two
    // paths made from it.
    QTemporaryDir fDir;
    const QString fPrimary = fDir.filePath("shown.xml");
    const QString fSecondary = fDir.filePath("shown.xmlEx");
};

TEST_F(DisplayFamilyFilesTest, ExpandedAndSelectedNodesComeBackFromTheFiles) {
    mShow();
    for (const char* text : {"Title", "Items", "List: count = |2", "top", "A"}) mNode(text)->set_Expanded(true);
    fTree->set_Selected(mNode("A1"));
    const QString shown = TreeText(fTree);
    // Checked before saving, so that the comparison after loading is about a real view state: five
    // expanded nodes and A1 selected.
    ASSERT_EQ(shown, "+Title(+Items(+List: count = |2(a,b)),+top(payload,+A(payload,*A1(payload)),B(payload)))");
    // The caller's order before a save.
    fHarness->mScrollBarPositionsProcess(false);
    fRoot->mPrepareForHarnessExport();
    fHarness->mStartFillHarnessExport();
    ASSERT_EQ(mSave(), "");
    EXPECT_TRUE(ReadFile(fSecondary).contains("LE-MainDisplay-=\"true\""));
    EXPECT_TRUE(ReadFile(fSecondary).contains("SEL-DE-MainDisplay-=\"true\""));
    // The harness refers to the old root and must go before the assignment below frees it. With
    // fHarness empty, mShow also makes a new harness for the loaded root; otherwise it would reuse
    // the old one.
    fHarness.reset();
    fRoot = TTestRoot_Load::mXMLQuickLoad(fPrimary, fSecondary, false);
    ASSERT_NE(fRoot, nullptr);
    mShow();
    EXPECT_EQ(TreeText(fTree), shown);
    EXPECT_EQ(mEdit("qNodeTitleEdit")->Text(), "A1");
}

TEST_F(DisplayFamilyFilesTest, ADocumentNeverShownSavesNoViewState) {
    ASSERT_EQ(mSave(), "");
    for (const QString& file : {fPrimary, fSecondary}) {
        const QByteArray text = ReadFile(file);
        // Makes sure that the file was really written, since an empty one would pass the next
        // check as well.
        EXPECT_TRUE(text.contains("<TestRoot")) << file.toStdString();
        EXPECT_FALSE(text.contains("MainDisplay")) << file.toStdString();
    }
}

// ---- the tree following the model -------------------------------------------------------

struct TModelChange {
    const char* fName;
    // Gets the root as an argument because the tables are filled before any fixture exists.
    std::function<void(TTestRoot& yRoot)> fChange;
    QString fShown;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by its name instead of
// dumping the bytes of the struct.
void PrintTo(const TModelChange& yChange, std::ostream* os) { *os << yChange.fName; }

// A child of top by its current position: at the start of a case 0 is A and 1 is B.
TTestNode* Node(TTestRoot& yRoot, int yIndex) { return yRoot.pTop()->GetpItem(yIndex); }

// The expected texts keep *Title because the selection stays on the first node. Move(0, 1) and
// Exchange(1, 0) end in the same text, since top has just the two nodes A and B. A list change
// also alters the list's own text: inserting c at 0 turns |2(a,b) into |3(c,a,b).
const TModelChange kModelChanges[] = {
    {"InsertNode",
     [](TTestRoot& r) { static_cast<TTestNode*>(r.pTop()->mInsertItem(1))->pTitle()->set_pValue("N"); },
     "*Title(Items(List: count = |2(a,b)),top(payload,A(payload,A1(payload)),N(payload),B(payload)))"},
    {"DeleteNodeWithChild", [](TTestRoot& r) { r.pTop()->Remove(Node(r, 0)); },
     "*Title(Items(List: count = |2(a,b)),top(payload,B(payload)))"},
    {"MoveNode", [](TTestRoot& r) { r.pTop()->Move(0, 1); },
     "*Title(Items(List: count = |2(a,b)),top(payload,B(payload),A(payload,A1(payload))))"},
    {"ExchangeNodes", [](TTestRoot& r) { r.pTop()->Exchange(1, 0); },
     "*Title(Items(List: count = |2(a,b)),top(payload,B(payload),A(payload,A1(payload))))"},
    {"RelocateNode",
     [](TTestRoot& r) {
         TTestNode* top = r.pTop();
         // The last argument is the place among the new parent's children: B goes to 0 and so
         // stands ahead of A1. Both indexes are counted from top, the node the call is made on,
         // before anything moves.
         top->mRearrange(Node(r, 1), Node(r, 0), top->mFindIndex(Node(r, 1)), top->mFindIndex(Node(r, 0)), 0);
     },
     "*Title(Items(List: count = |2(a,b)),top(payload,A(payload,B(payload),A1(payload))))"},
    {"RelocateTheOnlyChild",
     [](TTestRoot& r) {
         TTestNode* top = r.pTop();
         TTestNode* a1 = Node(r, 0)->GetpItem(0);
         top->mRearrange(a1, Node(r, 1), top->mFindIndex(a1), top->mFindIndex(Node(r, 1)), 0);
     },
     "*Title(Items(List: count = |2(a,b)),top(payload,A(payload),B(payload,A1(payload))))"},
    {"InsertItem",
     [](TTestRoot& r) { static_cast<TTestItem*>(r.pItems()->mInsertItem(0))->pName()->set_pValue("c"); },
     "*Title(Items(List: count = |3(c,a,b)),top(payload,A(payload,A1(payload)),B(payload)))"},
    {"DeleteItem", [](TTestRoot& r) { r.pItems()->Remove(r.pItems()->GetpItem(0)); },
     "*Title(Items(List: count = |1(b)),top(payload,A(payload,A1(payload)),B(payload)))"},
};

class DisplayFamilyChangeTest : public DisplayFamilyTest,
                                public ::testing::WithParamInterface<TModelChange> {};

TEST_P(DisplayFamilyChangeTest, TreeFollowsTheChangeAndItsRollback) {
    mExpectChangeAndRollback(GetParam().fChange, kShown, GetParam().fShown);
}

// fName becomes part of the test name, so it must be unique within its table and keep to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Changes, DisplayFamilyChangeTest, ::testing::ValuesIn(kModelChanges),
                         [](const auto& yInfo) { return std::string(yInfo.param.fName); });

// ---- pointers ----------------------------------------------------------------------------

using PointerDisplayTest = WithPointers<DisplayFamilyTest>;

// A pointer node stands after its entity's other nodes and before the collection items.
const QString kPointersShown = "*Title(Items(List: count = |2(a,b)),"
                               "top(payload,Link -,A(payload,Link -,A1(payload,Link b(b))),B(payload,Link -)),"
                               "Fav a(a))";

TTestItem* Item(TTestRoot& yRoot, int yIndex) { return yRoot.pItems()->GetpItem(yIndex); }

TEST_F(PointerDisplayTest, APointerShowsItsTargetBelowItsOwnNode) {
    mShow();
    EXPECT_EQ(TreeText(fTree), kPointersShown) << "a nil pointer shows its node alone";
    TEC_DLink* favourite = TEC_DLink::mGetDLinkFromTreeNodeC(mNode("Fav a"));
    ASSERT_NE(favourite, nullptr);
    EXPECT_TRUE(favourite->mIsPointerNode());
    EXPECT_EQ(favourite->pEP_Primary(), fRoot->pFavourite());
    EXPECT_EQ(mBracketOf(Item(*fRoot, 0))->Count(), 2) << "the target's links in the list and below the pointer";
    // The target below the pointer binds the target's fields.
    fTree->set_Selected(mNode("Fav a")->Item(0));
    EXPECT_EQ(mEdit("qItemNameEdit")->Text(), "a");
    // The selection made above opened Title and the pointer's node, which is why the expected text
    // has + on both and * on the target. One renaming must change three nodes: the item in the
    // list, the pointer's node and the target below it.
    mInTransaction([&] { Item(*fRoot, 0)->pName()->set_pValue("z"); });
    EXPECT_EQ(TreeText(fTree), QString(kPointersShown).replace("(a,b)", "(z,b)").replace("*Title", "+Title")
                                   .replace("Fav a(a)", "+Fav z(*z)"))
        << "the pointer's node and its target's follow the target";
}

TEST_F(PointerDisplayTest, AnEmptyPointerLinkIsFilledWithItsTargetsNodes) {
    TEC_DLink* top = mShow();
    TEC_DLink* favourite = TEC_DLink::mGetDLinkFromTreeNodeC(mNode("Fav a"));
    favourite->mRemoveChildren();
    ASSERT_EQ(TreeText(fTree), QString(kPointersShown).replace("Fav a(a)", "Fav a"));
    // Called on the top link, so the other pointers are passed over too. Link b already has its
    // target and must not get it twice, and the nil pointers must stay alone.
    top->mAddTreeNodesForPointerItems(&TEC_DLink::StaticClass(), kMainDisplay);
    EXPECT_EQ(TreeText(fTree), kPointersShown) << "filled once; full pointer links and nil pointers stay";
    EXPECT_EQ(mBracketOf(Item(*fRoot, 0))->Count(), 2);
}

// The texts are derived from kPointersShown, which must be defined earlier in this file, as
// objects at namespace scope are initialised in order of definition. DeleteTheTarget changes two
// places, the list from |2(a,b) to |1(b) and the favourite from Fav a(a) to Fav -, while A1's link
// to b stays.
const TModelChange kPointerChanges[] = {
    {"PointAtAnother", [](TTestRoot& r) { r.pFavourite()->set_pValue(Item(r, 1)); },
     QString(kPointersShown).replace("Fav a(a)", "Fav b(b)")},
    {"PointAtNothing", [](TTestRoot& r) { r.pFavourite()->set_pValue(nullptr); },
     QString(kPointersShown).replace("Fav a(a)", "Fav -")},
    {"DeleteTheTarget", [](TTestRoot& r) { r.pItems()->Remove(Item(r, 0)); },
     QString(kPointersShown).replace("|2(a,b)", "|1(b)").replace("Fav a(a)", "Fav -")},
    {"InsertANodeThatPoints",
     [](TTestRoot& r) {
         auto* node = static_cast<TTestNode*>(r.pTop()->mInsertItem(1));
         node->pTitle()->set_pValue("N");
         // The pointer is set after the insertion but in the same transaction, so the target's
         // node has to appear below a link that was itself only just added.
         node->pLink()->set_pValue(Item(r, 0));
     },
     QString(kPointersShown).replace("B(payload", "N(payload,Link a(a)),B(payload")},
    {"MoveANodeThatPoints", [](TTestRoot& r) { r.pTop()->Move(0, 1); },
     "*Title(Items(List: count = |2(a,b)),"
     "top(payload,Link -,B(payload,Link -),A(payload,Link -,A1(payload,Link b(b)))),Fav a(a))"},
    {"RelocateANodeThatPoints",
     [](TTestRoot& r) {
         TTestNode* top = r.pTop();
         TTestNode* a1 = Node(r, 0)->GetpItem(0);
         // A1 moves together with its pointer node and the target below it, so Link b(b) turns up
         // whole under B.
         top->mRearrange(a1, Node(r, 1), top->mFindIndex(a1), top->mFindIndex(Node(r, 1)), 0);
     },
     "*Title(Items(List: count = |2(a,b)),"
     "top(payload,Link -,A(payload,Link -),B(payload,Link -,A1(payload,Link b(b)))),Fav a(a))"},
};

class PointerChangeTest : public PointerDisplayTest, public ::testing::WithParamInterface<TModelChange> {};

TEST_P(PointerChangeTest, PointerNodesFollowTheChangeAndItsRollback) {
    mExpectChangeAndRollback(GetParam().fChange, kPointersShown, GetParam().fShown);
}

INSTANTIATE_TEST_SUITE_P(Changes, PointerChangeTest, ::testing::ValuesIn(kPointerChanges),
                         [](const auto& yInfo) { return std::string(yInfo.param.fName); });

using PointerFilesTest = WithPointers<DisplayFamilyFilesTest>;

TEST_F(PointerFilesTest, PointerNodesAndTheirTargetsKeepTheirViewStateThroughTheFiles) {
    mShow();
    for (const char* text : {"Fav a", "top", "A", "A1", "Link b"}) mNode(text)->set_Expanded(true);
    fTree->set_Selected(mNode("Link b"));
    // The target's link below a pointer keeps settings of its own (the items are written
    // in the primary file only, so only their primary settings come back).
    auto belowLinkB = [this] { return TEC_DLink::mGetDLinkFromTreeNodeC(mNode("Link b")->Item(0)); };
    mInTransaction([&] { belowLinkB()->set_pNodeColorStyleOverride(3); });
    const QString shown = TreeText(fTree);
    ASSERT_EQ(shown, "+Title(Items(List: count = |2(a,b)),"
                     "+top(payload,Link -,+A(payload,Link -,+A1(payload,+*Link b(b))),B(payload,Link -)),"
                     "+Fav a(a))");
    fHarness->mScrollBarPositionsProcess(false);
    fRoot->mPrepareForHarnessExport();
    fHarness->mStartFillHarnessExport();
    ASSERT_EQ(mSave(), "");
    const QByteArray secondary = ReadFile(fSecondary);
    for (const char* item : {"PE-MainDisplay-TFavourite_Display-=\"true\"", "PE-MainDisplay-TLink_Display-=\"true\"",
                             "SEL-PE-MainDisplay-TLink_Display-=\"true\""})
        EXPECT_TRUE(secondary.contains(item)) << item;
    const QByteArray primary = ReadFile(fPrimary);
    EXPECT_FALSE(primary.contains("PE-MainDisplay")) << "expansion and selection stay out of the data file";
    EXPECT_TRUE(primary.contains("OM-DE-MainDisplay-TLink_Display-=\"3\""));
    fHarness.reset();
    fRoot = TTestRoot_Load::mXMLQuickLoad(fPrimary, fSecondary, false);
    ASSERT_NE(fRoot, nullptr);
    mShow();
    EXPECT_EQ(TreeText(fTree), shown);
    EXPECT_EQ(belowLinkB()->pNodeColorStyleOverride(), 3);
    // Item b also has a link in the list. Its 0 shows that the override belongs to the one link
    // below the pointer and not to the item.
    EXPECT_EQ(TEC_DLink::mGetDLinkFromTreeNodeC(mNode("b"))->pNodeColorStyleOverride(), 0) << "b in the list";
}

} // namespace
} // namespace quill::testing
