// Harness trees over the test model: construction, names, following every list change
// committed and rolled back, and the view state gathered from display links.

#include "framework/links/harnesses.h"
#include "framework/links/view_state.h"
#include "platform/xml/xml_document.h"
#include "tests/support/manager_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/test_model_families.h"

#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::testing;

namespace {

// The harness tree stands exactly as the model: same objects, same order, same parents.
void ExpectMirrors(const TEC_Harness* yHarness, const TEC_Base* yModel) {
    // Walks model and harness together. An ASSERT leaves just the current call, so after a
    // mismatch the callers still compare the siblings.
    ASSERT_TRUE(yHarness);
    ASSERT_EQ(yHarness->pModel(), yModel);
    const auto& children = yHarness->pLayout().pChildren();
    // Child harness i must stand over what accessor i of the layout returns for this object; the
    // accessor takes a non-const object, hence the cast.
    for (std::size_t i = 0; i < children.size(); ++i)
        ExpectMirrors(yHarness->mChildHarness(int(i)),
                      children[i].fChild(const_cast<TEC_Base*>(yModel)));
    auto* list = dynamic_cast<const TEC_BaseWithList*>(yModel);
    auto* listHarness = dynamic_cast<const TEC_HarnessWithList*>(yHarness);
    ASSERT_EQ(list != nullptr, listHarness != nullptr);
    if (!list) return;
    ASSERT_EQ(listHarness->Count(), list->Count());
    for (int i = 0; i < list->Count(); ++i) {
        EXPECT_EQ(listHarness->Items(i)->pGenericParent(), listHarness);
        ExpectMirrors(listHarness->Items(i), list->mObjectAtPosition(i));
    }
}

// Titles below yNode in pre-order, with one dot per level; yNode's own title is left out. The
// fixture's tree gives n1, .n11, n2.
QStringList NodeTitles(const TTestNode* yNode) {
    QStringList titles;
    std::function<void(const TTestNode*, int)> walk = [&](const TTestNode* n, int level) {
        for (int i = 0; i < n->Count(); ++i) {
            titles << QString(level, '.') + n->GetpItem(i)->pTitle()->pValue();
            walk(n->GetpItem(i), level + 1);
        }
    };
    walk(yNode, 0);
    return titles;
}

QStringList ItemNames(const TTestList* yList) {
    QStringList names;
    for (int i = 0; i < yList->Count(); ++i) names << yList->GetpItem(i)->pName()->pValue();
    return names;
}

// Model shared by the tests: items a, b, c and a node tree whose pre-order numbers are top 0, n1
// 1, n11 2, n2 3. Harnesses are locals of the tests and so are destroyed before FRoot.
class HarnessesTest : public ManagerFixture {
protected:
    // Also called by the loops over Changes() to start each change on a fresh model. The harnesses
    // of one round are locals of the loop body, so they are gone before FRoot is replaced.
    void SetUp() override {
        ManagerFixture::SetUp();
        FRoot = std::make_unique<TTestRoot>();
        for (const char* name : {"a", "b", "c"}) FRoot->pItems()->mAddTestItem(name);
        TTestNode* n1 = FRoot->pTop()->mAddNode("n1");
        n1->mAddNode("n11");
        FRoot->pTop()->mAddNode("n2");
    }
    std::unique_ptr<TEC_Harness> Harness(const THarnessFamily& yFamily) {
        return yFamily.mCreateHarness(FRoot.get(), TestRootLayout());
    }
    std::unique_ptr<TTestRoot> FRoot;
};

TEST_F(HarnessesTest, TreeIsBuiltAndNamedFromTheLayout) {
    auto save = Harness(THarnessFamily::Save());
    ExpectMirrors(save.get(), FRoot.get());
    EXPECT_EQ(save->ClassName(), "TTestRoot_Save");
    // In the layout, child 0 is the item list and child 1 the node tree; property 0 is the title
    // and property 1 the pointer.
    EXPECT_EQ(save->mChildHarness(1)->ClassName(), "TTestNode_Save");
    EXPECT_EQ(save->mPropertyHarness(0)->ClassName(), "TTitle_Save");
    EXPECT_EQ(save->mPropertyHarness(1)->ClassName(), "TFavourite_Save");
    EXPECT_TRUE(dynamic_cast<TEP_PointerHarness*>(save->mPropertyHarness(1)));
    // SetUp gives the favourite no target, so the pointer harness reports the empty type.
    EXPECT_EQ(save->mPropertyHarness(1)->mElementType(), etPointerPropertyEmpty);
    auto* top = dynamic_cast<TEC_HarnessWithRecursiveList*>(save->mChildHarness(1));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->mElementType(), etRecursive);
    // Pre-order number 2 is n11. The four harnesses are numbered 0 to 3, which makes 4 the first
    // number without one.
    EXPECT_EQ(top->mByIndex(2)->pModel(), FRoot->pTop()->GetpItem(0)->GetpItem(0));
    EXPECT_EQ(top->mByIndex(4), nullptr);
    const TEC_Harness* deep = top->mByIndex(2);
    // The search starts deep in the node tree and still reaches item c in another branch. The
    // title's plug belongs to a property and finds nothing.
    EXPECT_EQ(deep->mFindHarnessForPrimary(FRoot->pItems()->GetpItem(2)->pPlug())->pModel(),
              FRoot->pItems()->GetpItem(2));
    EXPECT_EQ(deep->mFindHarnessForPrimary(FRoot->pTitle()->pPlug()), nullptr);
    EXPECT_EQ(Harness(THarnessFamily::Load())->ClassName(), "TTestRoot_Load");
}

struct TChange {
    const char* fName;
    std::function<void(TTestRoot&)> fApply;
};

// Built once and shared by the commit and the rollback tests. Each function finds its nodes from
// the root it is given, because every round has a new model.
const std::vector<TChange>& Changes() {
    static const std::vector<TChange> sChanges{
        {"insert first", [](TTestRoot& r) { r.pItems()->mInsert(0); }},
        {"append deep", [](TTestRoot& r) { r.pTop()->GetpItem(0)->GetpItem(0)->mAddNode("x"); }},
        {"delete first", [](TTestRoot& r) { r.pItems()->Delete(0); }},
        {"delete branch", [](TTestRoot& r) { r.pTop()->Delete(0); }},
        {"move back", [](TTestRoot& r) { r.pItems()->Move(2, 0); }},
        {"move forward", [](TTestRoot& r) { r.pItems()->Move(0, 2); }},
        {"exchange", [](TTestRoot& r) { r.pItems()->Exchange(0, 2); }},
        {"clear", [](TTestRoot& r) { r.pItems()->mClear(); }},
        {"relocate into sibling",
         [](TTestRoot& r) {
             TTestNode* top = r.pTop();
             // n2, number 3, goes under n11, number 2, at position 0. The numbers are the
             // pre-order positions of the two nodes before the move.
             top->mRearrange(top->GetpItem(1), top->GetpItem(0)->GetpItem(0), 3, 2, 0);
         }},
        {"relocate to top",
         [](TTestRoot& r) {
             TTestNode* top = r.pTop();
             top->mRearrange(top->GetpItem(0)->GetpItem(0), top, 2, 0, 0);
         }},
        {"several in one",
         [](TTestRoot& r) {
             // The items go from a, b, c to a, new, b, c, then new, b, c, a, then new, b, a. Each
             // index counts on the steps before it.
             r.pItems()->mInsert(1);
             r.pItems()->Move(0, 3);
             r.pItems()->Delete(2);
             r.pTop()->GetpItem(1)->mAddNode("y");
         }},
    };
    return sChanges;
}

TEST_F(HarnessesTest, EveryFamilyAliveFollowsCommittedChanges) {
    for (const TChange& change : Changes()) {
        SCOPED_TRACE(change.fName);
        SetUp();
        // Two families stand over the same model at once, and each has to follow the one edit.
        auto save = Harness(THarnessFamily::Save());
        auto load = Harness(THarnessFamily::Load());
        mInTransaction([&] { change.fApply(*FRoot); });
        ExpectMirrors(save.get(), FRoot.get());
        ExpectMirrors(load.get(), FRoot.get());
        // A commit must leave no change record waiting for the next transaction.
        EXPECT_EQ(gVRNManager->pPartialChangeList()->Count(), 0);
    }
}

TEST_F(HarnessesTest, RolledBackChangesLeaveTheHarnessTreeAsBefore) {
    for (const TChange& change : Changes()) {
        SCOPED_TRACE(change.fName);
        SetUp();
        auto save = Harness(THarnessFamily::Save());
        const QStringList items = ItemNames(FRoot->pItems()), nodes = NodeTitles(FRoot->pTop());
        // The harness objects themselves are remembered: after a rollback the same pointers must
        // stand in the same order, not equal harnesses built anew.
        std::vector<const TEC_Harness*> before;
        auto* list = static_cast<TEC_HarnessWithList*>(save->mChildHarness(0));
        for (int i = 0; i < list->Count(); ++i) before.push_back(list->Items(i));
        // The exception leaves the edit unfinished, which makes mInTransaction undo it and pass
        // the exception on.
        EXPECT_THROW(mInTransaction([&] {
                         change.fApply(*FRoot);
                         throw Exception(QStringLiteral("undo"));
                     }),
                     Exception);
        EXPECT_EQ(ItemNames(FRoot->pItems()), items);
        EXPECT_EQ(NodeTitles(FRoot->pTop()), nodes);
        ExpectMirrors(save.get(), FRoot.get());
        for (int i = 0; i < list->Count(); ++i) EXPECT_EQ(list->Items(i), before[i]);
    }
}

TEST_F(HarnessesTest, LoadingThroughAFamilyAliveAddsItsItemHarnesses) {
    QTemporaryDir dir;
    const QString primary = dir.filePath("p"), secondary = dir.filePath("s");
    ASSERT_EQ(TTestRoot_Save::mXMLQuickSave(FRoot.get(), false, true, false, primary, secondary, true),
              QString());
    auto loaded = TTestRoot_Load::mXMLQuickLoad(primary, secondary, true);
    ASSERT_TRUE(loaded);
    FRoot = std::move(loaded);
    ExpectMirrors(Harness(THarnessFamily::Save()).get(), FRoot.get());
    EXPECT_EQ(NodeTitles(FRoot->pTop()), QStringList({"n1", ".n11", "n2"}));
}

// ---- view state ----------------------------------------------------------------------

// A display link that stands for a tree node and reports a fixed view state.
class TViewLink : public TEC_Link, public IViewStateLink {
public:
    TViewLink(TEX_Foundation* yParent, TEC_Bracket* yBracket, const QString& yFamily)
        : TEC_Link(yParent, yBracket, yBracket->pPlug(), true, false, false, yFamily) {}
    bool mIsDisplayLink() const override { return true; }
    bool mIsAssociatedWithTreeNode() const override { return true; }
    QString mViewStateLabel() const override { return QString(); }
    TLinkViewState mLinkViewState() const override { return fState; }
    TTreeViewState mTreeViewState() const override { return fTree; }
    // A fixed offset that reaches the export if the gathering asks the link for its scroll
    // position; it comes back as 40 from the loaded file.
    void mRecordScrollPositions() override { fTree.fVerticalOffset = 40; }
    TLinkViewState fState;
    TTreeViewState fTree;
};

// The bracket takes ownership, so the returned pointer is good as long as the link stays in it.
TViewLink* AddViewLink(TEC_Harness* yHarness) {
    TEC_Bracket* bracket = yHarness->poBracket();
    return static_cast<TViewLink*>(
        bracket->Add(std::make_unique<TViewLink>(yHarness, bracket, QStringLiteral("MainDisplay"))));
}

TEST_F(HarnessesTest, GatheredViewStateGoesToItsFileAndComesBack) {
    auto display = Harness(THarnessFamily::Save());
    TViewLink* rootLink = AddViewLink(display.get());
    rootLink->fState.fExpanded = true;
    rootLink->fTree.fLayout.fOrientation = tpoTop;
    auto* top = static_cast<TEC_HarnessWithList*>(display->mChildHarness(1));
    TViewLink* nodeLink = AddViewLink(top->Items(1));
    nodeLink->fState.fSelected = true;
    nodeLink->fState.fOverrideMode = -3;
    // Written as clRed clBlack 1 0 0 0: colours first, flags after them. The group that follows in
    // the text keeps its defaults.
    nodeLink->fState.fCustom[0] = {true, false, false, clRed, clBlack};

    // Order matters: the links record their scroll offsets, the model's export lists are prepared,
    // and then the harnesses fill them. Without the first step the offset would keep its default,
    // and defaults are not written.
    display->mScrollBarPositionsProcess(false);
    FRoot->mPrepareForHarnessExport();
    display->mStartFillHarnessExport();
    const THarnessExportList* rootItems = FRoot->pHarnessExportList();
    ASSERT_TRUE(rootItems);
    ASSERT_EQ(rootItems->Count(), 3);
    EXPECT_EQ(rootItems->Items(0).pName, "SBPV--MainDisplay-");
    EXPECT_EQ(rootItems->Items(1).pName, "TPOI--MainDisplay-");
    // One layout item holds the orientation and four sizes; -1 is a size that was not set.
    EXPECT_EQ(rootItems->Items(1).pValue, "top -1 -1 -1 -1");
    EXPECT_EQ(rootItems->Items(2).pName, "DE-MainDisplay-");

    QTemporaryDir dir;
    const QString primary = dir.filePath("p"), secondary = dir.filePath("s");
    ASSERT_EQ(TTestRoot_Save::mXMLQuickSave(FRoot.get(), false, true, false, primary, secondary, true),
              QString());
    auto loaded = TTestRoot_Load::mXMLQuickLoad(primary, secondary, true);
    ASSERT_TRUE(loaded);
    QString value;
    const THarnessExportList* node = loaded->pTop()->GetpItem(1)->pHarnessExportList();
    ASSERT_TRUE(node);
    // Names are looked up without regard to case.
    ASSERT_TRUE(node->mTargetExists("sel-de-maindisplay-", value));
    EXPECT_EQ(value, "true");
    ASSERT_TRUE(node->mTargetExists("CS-DE-MainDisplay-", value));
    EXPECT_EQ(value, "clRed clBlack 1 0 0 0 clBlack clBlack 0 0 0 0");
    ASSERT_TRUE(node->mTargetExists("OM-DE-MainDisplay-", value));
    EXPECT_EQ(value, "-3");
    // After loading, an item carries the mode of the file it belongs to: the selection is
    // secondary, the colours and the override mode are primary.
    for (int i = 0; i < node->Count(); ++i)
        EXPECT_EQ(node->Items(i).pPersistMode,
                  node->Items(i).pName.startsWith("SEL-") ? pmSecondary : pmPrimary);
    ASSERT_TRUE(loaded->pHarnessExportList());
    ASSERT_TRUE(loaded->pHarnessExportList()->mTargetExists("SBPV--MainDisplay-", value));
    EXPECT_EQ(value, "40");
}

TEST(ViewStateItems, DefaultsWriteNothing) {
    THarnessExportList list;
    mAddLinkViewStateItems(list, "DE-MainDisplay-", TLinkViewState());
    mAddTreeViewStateItems(list, "MainDisplay", "", TTreeViewState());
    EXPECT_EQ(list.Count(), 0);
    TTreeViewState sized;
    // One size other than the default is enough for the whole layout item to be written; the left
    // size is second among the four.
    sized.fLayout.fSizes[lsLeft] = 200;
    mAddTreeViewStateItems(list, "MainDisplay", "L", sized);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0).pName, "TPOI--MainDisplay-L");
    EXPECT_EQ(list.Items(0).pValue, "left -1 200 -1 -1");
}

TEST(ViewStateItems, OnlyViewStatePrefixesAreKept) {
    // The fifteen names to be kept are numbered 1 to 15 in document order, so the final loop
    // checks choice and order at once. Near misses such as DEX, CS-XX- and the single dash of
    // SBPH-x are dropped, while le-x and cs-le- show that case is ignored.
    auto doc = xml::TXMLDocument::LoadFromXML(
        "<a SN=\"1\" DE-x=\"1\" le-x=\"2\" PE-=\"3\" CS-DE-x=\"4\" cs-le-=\"5\" CS-PE-=\"6\" OM-DE-=\"7\" "
        "OM-LE-=\"8\" OM-PE-=\"9\" SBPH--x=\"10\" SBPV--=\"11\" TPOI--=\"12\" SEL-DE-=\"13\" "
        "SEL-LE-=\"14\" sel-pe-=\"15\" Title=\"t\" DEX=\"no\" CS-XX-=\"no\" SBPH-x=\"no\" TPOI-=\"no\"/>");
    ASSERT_TRUE(doc);
    TEX_Foundation object;
    object.mLoadHarnessData(doc->DocumentElement(), pmPrimary);
    ASSERT_TRUE(object.pHarnessExportList());
    ASSERT_EQ(object.pHarnessExportList()->Count(), 15);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(object.pHarnessExportList()->Items(i).pValue, QString::number(i + 1));
}

// Names beyond ASCII go through the text's case folding: the long s folds to "s".
TEST(ViewStateItems, NamesBeyondAsciiKeepTheirPrefixRule) {
    // An accented letter after the prefix does no harm, but inside or before the prefix the name
    // no longer matches.
    auto doc = xml::TXMLDocument::LoadFromXML(QStringLiteral(
        "<a \u017FEL-DE-x=\"1\" DE-\u00e9=\"2\" D\u00c9-x=\"no\" \u00e9DE-=\"no\" de-x=\"3\"/>").toUtf8());
    ASSERT_TRUE(doc);
    TEX_Foundation object;
    object.mLoadHarnessData(doc->DocumentElement(), pmSecondary);
    ASSERT_TRUE(object.pHarnessExportList());
    const THarnessExportList& list = *object.pHarnessExportList();
    ASSERT_EQ(list.Count(), 3);
    // Folding serves the comparison; the stored name keeps its long s.
    EXPECT_EQ(list.Items(0).pName, QStringLiteral("\u017FEL-DE-x"));
    EXPECT_EQ(list.Items(1).pName, QStringLiteral("DE-\u00e9"));
    EXPECT_EQ(list.Items(2).pName, "de-x");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list.Items(i).pValue, QString::number(i + 1));
}

} // namespace
