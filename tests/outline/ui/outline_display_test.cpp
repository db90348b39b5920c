// The outline shown through "MainDisplay": the golden pair's nodes, texts, hints, fields
// and view state; typing into a field; the tree following the model.

#include "tests/outline/ui/shown_outline_fixture.h"
#include "tests/support/files.h"
#include "tests/support/qt_printers.h"

#include "framework/objects/manager.h"
#include "framework/ui/control_links.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quill::testing {
namespace {

using namespace vcl;

// Path without extension: mLoad appends ".tqOutline" and ".tqOutlineEx" to reach the two files of
// the pair.
const QString kGolden = QStringLiteral(QUILL_TEST_DATA "/outline/golden_plain");
// In this notation * marks the selected node, + an expanded one, and parentheses hold the children
// in order. The markup, bars and quotes in the titles must come through unaltered.
const QString kGoldenShown = "+Golden Outline |Second part(+Top Outline Node("
                             "+*Fish & Chips <b>|second \"part\"(Grandchild),Second child))";

class OutlineDisplayTest : public ShownOutlineFixture {
protected:
    // Takes the place of mNewOutline for tests that start from files. It must return void, since
    // gtest's ASSERT macros leave the function with a plain return.
    void mLoad(const QString& yPair) {
        // The harness was created over the old root by pointer, so it goes before that root is
        // replaced. mShow also makes a new harness only when there is none.
        fHarness.reset();
        fRoot = TKTRoot_Load::mXMLQuickLoad(yPair + ".tqOutline", yPair + ".tqOutlineEx", true);
        ASSERT_NE(fRoot, nullptr);
    }
    // Goes through mNode, so the first node in tree order with this text wins; the titles within a
    // test have to differ for the link to be the one meant.
    TEC_DLink* mLink(const QString& yText) const { return TEC_DLink::mGetDLinkFromTreeNodeC(mNode(yText)); }
};

// Compares two links of one loaded outline: the root's, which allows neither adding through the
// tree nor moving, and that of the selected node, which allows both.
TEST_F(OutlineDisplayTest, GoldenPairShowsItsNodesTextsAndViewState) {
    mLoad(kGolden);
    TEC_DLink* top = mShow();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(fHarness->ClassName(), "TKTRoot_Display");
    EXPECT_EQ(TreeText(fTree), kGoldenShown);
    EXPECT_EQ(top->pNodeHint(), "Outline Root");
    EXPECT_FALSE(top->pCanAddInsertDeleteViaTreeView());
    EXPECT_FALSE(top->pCanBeMoved());
    // Nothing in the test selects a node, so this selection is the one that loading and showing
    // brought back.
    TEC_DLink* fish = TEC_DLink::mGetDLinkFromTreeNodeC(fTree->Selected());
    EXPECT_EQ(fish->pNodeHint(), "Line one\r\nLine two");
    EXPECT_TRUE(fish->pCanAddInsertDeleteViaTreeView());
    EXPECT_TRUE(fish->pCanBeMoved());
    EXPECT_EQ(fish->pdTabControlName(), "qOutlineNodeTabSheet");
    EXPECT_EQ(fish->p1stColor(), 0);
    EXPECT_EQ(fish->p2ndColor(), 0);
    EXPECT_EQ(fish->p2ndStyle(), TFontStyles{fsBold});
    // The second style is bold, yet none of the four flags may be set: a style in force is not by
    // itself a custom one.
    EXPECT_FALSE(fish->p1stColorCustom() || fish->p2ndColorCustom() || fish->p1stStyleCustom() ||
                 fish->p2ndStyleCustom());
    EXPECT_EQ(fish->pNodeColorStyleOverride(), 2) << "the override mode of the primary file";
}

// Controls are looked up by name again after each change of selection, so the test holds whether
// the pages reuse their controls or make new ones.
TEST_F(OutlineDisplayTest, FieldsAreBoundByNameToTheSelectedNode) {
    mLoad(kGolden);
    mShow();
    EXPECT_EQ(mControl<TEdit>("qOutlineNodeTitleEdit")->Text(), "Fish & Chips <b>|second \"part\"");
    EXPECT_EQ(mControl<TEdit>("qOutlineNodeExternalReferenceEdit")->Text(), "https://example.org/a?b=1&c=2");
    EXPECT_EQ(mControl<TEdit>("qOutlineNodeKeyWordsEdit")->Text(), "sum=5");
    EXPECT_EQ(mControl<TMemo>("qOutlineNodeSummaryMemo")->Text(), "Line one\r\nLine two");
    // Trimmed because only the words matter here, not the white space or line end a rich edit may
    // add around them.
    EXPECT_EQ(mControl<TRichEdit>("qOutlineNodeNotesRichEdit")->Text().trimmed(), "First child notes");
    EXPECT_TRUE(mControl<TCheckBox>("qNodeActiveCheckBox")->Checked());
    // The label is reached through a second control, whose name mRecordName derives from the
    // edit's name.
    const auto* record = mControl<TEP_CustomEdit>(TEP_CustomEdit::mRecordName("qOutlineNodeTitleEdit"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->pNewLabel()->Caption(), "Node Title:");
    fTree->set_Selected(mNode("Grandchild"));
    EXPECT_EQ(mControl<TEdit>("qOutlineNodeTitleEdit")->Text(), "Grandchild");
    EXPECT_FALSE(mControl<TCheckBox>("qNodeActiveCheckBox")->Checked());
    // The root node has fields under names of its own, so its title is read from qRootTitleEdit
    // and not from the node title edit.
    fTree->set_Selected(fTree->Items().GetFirstNode());
    EXPECT_EQ(mControl<TEdit>("qRootTitleEdit")->Text(), "Golden Outline |Second part");
    EXPECT_EQ(mControl<TRichEdit>("qOutlineNotesRichEdit")->Text().trimmed(), "Outline notes");
}

TEST_F(OutlineDisplayTest, ATypedTitleReachesTheModelAndTheTree) {
    mNewOutline({"a", "b"});
    mShow();
    fTree->set_Selected(mNode("b"));
    TEdit* title = mControl<TEdit>("qOutlineNodeTitleEdit");
    // Selecting everything first makes the typed keys replace "b"; otherwise they would be added
    // to it.
    title->Editor()->selectAll();
    // Keys go to the inner editor and the test never sets the value itself, so the title can reach
    // the model only through the bound control.
    QTest::keyClicks(title->Editor(), "<i>x|y</i>");
    EXPECT_EQ(mTop()->GetpItem(1)->pTitle->pValue(), "<i>x|y</i>");
    EXPECT_NE(mNode("<i>x|y</i>"), nullptr) << "the node shows the title as it stands";
    EXPECT_TRUE(fRoot->pPlug()->mIsReady(nmPersistA));
}

// Changes the expansion and the selection, saves, drops everything in memory and loads the saved
// pair: the tree text must be the same before and after.
TEST_F(OutlineDisplayTest, ViewStateIsSavedBackAndShownAgain) {
    mLoad(kGolden);
    mShow();
    mNode("Fish & Chips <b>|second \"part\"")->set_Expanded(false);
    // "Second child" is a sibling of the collapsed node, not a descendant, so selecting it gives
    // no cause to expand that node again.
    fTree->set_Selected(mNode("Second child"));
    const QString shown = TreeText(fTree);
    // These steps come before the save and while the harness still exists, because the changes
    // above were made in the tree and not in the model.
    fHarness->mScrollBarPositionsProcess(false);
    fRoot->mPrepareForHarnessExport();
    fHarness->mStartFillHarnessExport();
    QTemporaryDir dir;
    const QString pair = dir.filePath("saved");
    ASSERT_EQ(TKTRoot_Save::mXMLQuickSave(fRoot.get(), true, true, false, pair + ".tqOutline",
                                          pair + ".tqOutlineEx", false),
              "");
    // With both gone, what shows next can come only from the saved files. The harness goes first
    // because it was created from a pointer to the root.
    fHarness.reset();
    fRoot.reset();
    fRoot = TKTRoot_Load::mXMLQuickLoad(pair + ".tqOutline", pair + ".tqOutlineEx", true);
    ASSERT_NE(fRoot, nullptr);
    mShow();
    EXPECT_EQ(TreeText(fTree), shown);
    EXPECT_EQ(mControl<TEdit>("qOutlineNodeTitleEdit")->Text(), "Second child");
}

// Changes are made in the model alone, and the tree is read after each: an insertion, a summary, a
// title and the root's title.
TEST_F(OutlineDisplayTest, TheTreeFollowsTheModel) {
    mNewOutline({"a", "b"});
    mShow();
    fTree->set_Selected(mNode("a"));
    // Inserting at index 1 puts the new item between "a" and "b", so "b" moves to index 2, where
    // the lines below address it.
    mInTransaction([&] { mTop()->mInsertItem(1, true)->pTitle->set_pValue("new"); });
    EXPECT_EQ(TreeText(fTree), "+Root(+top(*a,new,b))");
    mTop()->GetpItem(0)->pSummary->set_pValue("about a");
    EXPECT_EQ(mLink("a")->pNodeHint(), "about a");
    // Key words are no part of the tree text; the node must still take the title change that
    // follows them.
    mTop()->GetpItem(2)->pKeyWords->set_pValue("k");
    mTop()->GetpItem(2)->pTitle->set_pValue("renamed");
    EXPECT_EQ(TreeText(fTree), "+Root(+top(*a,new,renamed))");
    fRoot->pRootTitle->set_pValue("Outline");
    // The lookup by the new text must end at the first tree node, which shows that the root node
    // itself was renamed.
    EXPECT_EQ(mLink("Outline"), TEC_DLink::mGetDLinkFromTreeNodeC(fTree->Items().GetFirstNode()));
}

// Needs no tree view: the harness is created directly and the list's display method is called by
// hand.
TEST_F(OutlineDisplayTest, KeyListTextCountsTheChildKeys) {
    mNewOutline({"a", "b", "c"});
    fHarness = TKTRoot_Display::Create(fRoot.get());
    auto* key = dynamic_cast<TEC_HarnessWithList*>(fHarness->mFindHarnessForPrimary(mTop()->pPlug()));
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(key->pBracketForList()->pDNAList()->Count(), 1);
    auto* recipe = dynamic_cast<THLinkDNAForDisplay*>(key->pBracketForList()->pDNAList()->Items(0));
    ASSERT_NE(recipe, nullptr);
    EXPECT_FALSE(recipe->pDNAUseListNode());
    EXPECT_TRUE(recipe->pDNACanAddInsertDeleteViaTreeView());
    TNodeDisplay display;
    // The recipe hands out a delegate, which is called at once to fill the display record. Three
    // children give "List: count = |3".
    recipe->pNodeDisplayChangedMethod()(display);
    EXPECT_EQ(display.wNodeText, "List: count = |3");
    EXPECT_EQ(display.wNodeHint, "List: count = |3");
    EXPECT_EQ(display.wTabLabel, "Key List");
}

// The names of a link's children: a field link's edit control, a node link's text.
QStringList ChildNames(const TEC_DLink* yLink) {
    QStringList names;
    // Names are gathered in child order, so the lists compared against it check the order of the
    // links as well as their presence.
    for (int i = 0; i < yLink->mChildCount(); ++i) {
        const TEC_DLink* child = AsDLink(yLink->mChild(i));
        names << (child->mIsObjectNode() ? child->pNodeDisplayName() : child->pdEditControlName());
    }
    return names;
}

// Follows when field links come into being: none while the root is selected, then for a key that
// is selected or takes part in a move.
TEST_F(OutlineDisplayTest, AKeysFieldLinksAreMadeWhenItsFieldsAreNeeded) {
    mNewOutline({"a", "b"});
    mShow();
    const QStringList fields{"qOutlineNodeTitleEdit",    "qOutlineNodeExternalReferenceEdit",
                             "qOutlineNodeKeyWordsEdit", "qOutlineNodeSummaryMemo",
                             "qOutlineNodeNotesRichEdit", "qNodeActiveCheckBox"};
    EXPECT_EQ(ChildNames(mLink("top")), QStringList({"a", "b"})) << "the root is selected: no key's fields";
    fTree->set_Selected(mNode("b"));
    EXPECT_EQ(ChildNames(mLink("b")), fields);
    EXPECT_EQ(mControl<TEdit>("qOutlineNodeTitleEdit")->Text(), "b");
    // "a" has neither been selected nor given children, so it has no links at all yet.
    EXPECT_EQ(ChildNames(mLink("a")), QStringList());
    // A move between keys with and without their fields: both sides make them, before the items.
    mLink("b")->mAttemptToMoveANodeWithAnArrowKey(VK_RIGHT, mNode("b"));
    // The right arrow made "b" a child of "a", the sibling before it, and kept it selected.
    EXPECT_EQ(TreeText(fTree), "+Root(+top(+a(*b)))");
    // Field links stand before item links. "a" and "top" were never selected; the move alone made
    // their fields.
    EXPECT_EQ(ChildNames(mLink("a")), fields + QStringList({"b"}));
    EXPECT_EQ(ChildNames(mLink("top")), fields + QStringList({"a"}));
    mLink("b")->mAttemptToMoveANodeWithAnArrowKey(VK_LEFT, mNode("b"));
    // The left arrow takes "b" out again, to the place right after its former parent "a".
    EXPECT_EQ(TreeText(fTree), "+Root(+top(a,*b))");
    EXPECT_EQ(ChildNames(mLink("top")), fields + QStringList({"a", "b"}));
    fTree->set_Selected(mNode("a"));
    EXPECT_EQ(mControl<TEdit>("qOutlineNodeTitleEdit")->Text(), "a");
    EXPECT_EQ(ChildNames(mLink("b")), fields) << "made once, kept";
}

TEST_F(OutlineDisplayTest, AMirroringThatFindsNoParentRaisesAndRollsBack) {
    mNewOutline({"a"});
    mShow();
    auto* key = dynamic_cast<TEC_HarnessWithList*>(fHarness->mFindHarnessForPrimary(mTop()->pPlug()));
    ASSERT_NE(key, nullptr);
    // Position 0 is the top key's harness itself, which hangs under no key harness.
    try {
        // The exception has to pass out through mInTransaction, so the rollback is tested along
        // with the message. A plain EXPECT_THROW could not compare the text.
        mInTransaction([&] { key->mAlterCollection(pcRelocate, nullptr, 0, 1, 0); });
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Internal Error:  Failed extraction in Alter Collection.");
    }
    // The same picture as when first shown: root selected, nothing expanded, "a" still under
    // "top".
    EXPECT_EQ(TreeText(fTree), "*Root(top(a))");
}

} // namespace
} // namespace quill::testing
