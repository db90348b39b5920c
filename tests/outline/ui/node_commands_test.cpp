// The node commands and the popup menu on a shown outline, offscreen with scripted
// questions: deleting, adding, duplicating, moving by keys and drags, replication, the
// menu per kind of node, and a deep outline.

#include "tests/outline/ui/shown_outline_fixture.h"
#include "tests/support/qt_printers.h"

#include "framework/objects/manager.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/menus.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTreeView>
#include <gtest/gtest.h>

namespace quill::testing {
namespace {

using namespace vcl;

// Works on a shown outline through its links, its tree and its popup menu. The globals reset here
// outlive a test, so a node grabbed or chosen earlier would otherwise point into a tree that is
// gone.
class NodeCommandsTest : public ShownOutlineFixture {
protected:
    void SetUp() override {
        ShownOutlineFixture::SetUp();
        gNodeSelectedForReplication = nullptr;
        gGrabbedNodePointer = nullptr;
        gIsInsideMenuEvent = false;
    }
    void TearDown() override {
        // The tests bind these callbacks to local objects, which no longer exist by now.
        gOnNewChildNodeSelected = {};
        gOnNewSiblingNodeSelected = {};
        ShownOutlineFixture::TearDown();
    }
    // "top" with a, b (b1, b2) and c, shown, everything expanded.
    void mShowABC() {
        mNewOutline({"a", "b", "c"});
        mInTransaction([&] {
            mTop()->GetpItem(1)->mAddItem()->pTitle->set_pValue("b1");
            mTop()->GetpItem(1)->mAddItem()->pTitle->set_pValue("b2");
        });
        // The model is complete before it is shown. The idle call at the end carries out popup
        // work that showing and expanding may have left pending.
        mShow();
        fTree->Items().GetFirstNode()->Expand(true);
        mIdle();
    }
    // The link of the node itself, for commands on its children, its moves and its choice for
    // replication.
    TEC_DLink* mLink(const QString& yText) const { return TEC_DLink::mGetDLinkFromTreeNodeC(mNode(yText)); }
    // The link of the parent, for commands that change the list the node stands in: delete,
    // insert, add a sibling, duplicate. "a" and "c" give the same link here, so such a command
    // learns its node from the selection, and mSelect has to come first.
    TEC_DLink* mParentLink(const QString& yText) const { return AsDLink(mLink(yText)->pHLinkParent()); }
    void mSelect(const QString& yText) { fTree->set_Selected(mNode(yText)); }
    // The tree below the root without the expansion marks.
    QString mShown() const { return TreeText(fTree).remove('+'); }
    // The top-level captions of the popup menu ("-" for separators, "(off)" when disabled).
    QStringList mMenu() const {
        QStringList captions;
        TMenuItem* items = fTree->PopupMenu()->Items();
        for (int i = 0; i < items->Count(); ++i)
            captions << items->Items(i)->Caption() + (items->Items(i)->Enabled() ? "" : "(off)");
        return captions;
    }
    // Looks at the top level of the menu only and returns null for an unknown caption. Fetch the
    // item again after mIdle, which may have rebuilt the menu.
    TMenuItem* mItem(const QString& yCaption) const {
        TMenuItem* items = fTree->PopupMenu()->Items();
        for (int i = 0; i < items->Count(); ++i)
            if (items->Items(i)->Caption() == yCaption) return items->Items(i);
        return nullptr;
    }
    // Runs the idle handler by hand, so a test decides when the menu is rebuilt and can look at
    // the state before it.
    static void mIdle() {
        bool done = true;
        TEC_DLink::mOnIdleBuildPopup(nullptr, done);
    }

    // Answers questions from mAnswers in order and keeps what was asked in mAsked.
    TScriptedDialogService fDialogs;
};

// ---- deleting -----------------------------------------------------------------------------

struct TDeletion {
    const char* fNode;
    const char* fShownAfter;
};

class NodeDeletionTest : public NodeCommandsTest, public ::testing::WithParamInterface<TDeletion> {};

TEST_P(NodeDeletionTest, TheNextNodeIsTheRuleOfDeletion) {
    mShowABC();
    mSelect(GetParam().fNode);
    fDialogs.mAnswers = {IDYES};
    mParentLink(GetParam().fNode)->mDeleteNode(nullptr);
    // Stops here if no question came, since the lines below read the first entry.
    ASSERT_EQ(fDialogs.mAsked.size(), 1u);
    EXPECT_EQ(fDialogs.mAsked[0].Text, QString("Do you want to delete ...\r\n\r\n\"%1\"?").arg(GetParam().fNode));
    EXPECT_EQ(fDialogs.mAsked[0].Caption, "Confirm");
    EXPECT_EQ(fDialogs.mAsked[0].Flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_EQ(mShown(), GetParam().fShownAfter);
}

INSTANTIATE_TEST_SUITE_P(Rule, NodeDeletionTest,
                         ::testing::Values(TDeletion{"a", "Root(top(*b(b1,b2),c))"},       // first: the next
                                           TDeletion{"c", "Root(top(a,*b(b1,b2)))"},       // other: the previous
                                           TDeletion{"b2", "Root(top(a,b(*b1),c))"},       // other: the previous
                                           TDeletion{"b", "Root(top(*a,c))"}));            // with its branch

// One node, two runs: after the first answer both model and tree must still hold a1. After the
// second, no sibling is left to take the selection, so it goes up to a.
TEST_F(NodeCommandsTest, DeletingTheOnlyChildSelectsTheParentAndNoChangesNothing) {
    mNewOutline({"a"});
    mInTransaction([&] { mTop()->GetpItem(0)->mAddItem()->pTitle->set_pValue("a1"); });
    mShow();
    fTree->Items().GetFirstNode()->Expand(true);
    mSelect("a1");
    fDialogs.mAnswers = {IDNO};
    mParentLink("a1")->mDeleteNode(nullptr);
    EXPECT_EQ(mShown(), "Root(top(a(*a1)))");
    EXPECT_EQ(mTop()->GetpItem(0)->Count(), 1);
    fDialogs.mAnswers = {IDYES};
    mParentLink("a1")->mDeleteNode(nullptr);
    EXPECT_EQ(mShown(), "Root(top(*a))");
}

// Refuses every change of a child list.
struct TRefuser {
    // Clearing vIsGood turns the change down, and the edit then ends in EAbort.
    void mNo(TObject*, TObject*, TObject*, int, int, bool& vIsGood) { vIsGood = false; }
};

TEST_F(NodeCommandsTest, ARefusedDeletionKeepsModelAndTreeInStep) {
    mShowABC();
    TRefuser refuser;
    TEE_Plug* structure = mTop()->pPlugListStructure();
    // The plug needs its validate event before a handler can be added to it.
    structure->set_pEE_Validate(std::make_unique<TEE_Validate>(structure));
    structure->mAddToValidate(Method<&TRefuser::mNo>(&refuser));
    mSelect("b");
    fDialogs.mAnswers = {IDYES};
    EXPECT_THROW(mParentLink("b")->mDeleteNode(nullptr), EAbort) << "silent: no box";
    EXPECT_EQ(mTop()->Count(), 3);
    // The tree must not have dropped the node before the model agreed, so b is still there,
    // selected and with both children.
    EXPECT_EQ(mShown(), "Root(top(a,*b(b1,b2),c))");
    // Lets the second deletion through, and also ends the link to a local object. That deletion
    // would go wrong if the refused one had left tree and model a step apart.
    structure->mRemoveFromValidate(Method<&TRefuser::mNo>(&refuser));
    fDialogs.mAnswers = {IDYES};
    mParentLink("b")->mDeleteNode(nullptr);
    EXPECT_EQ(mShown(), "Root(top(*a,c))") << "the harnesses are still in step";
}

TEST_F(NodeCommandsTest, DeletingTheChildNodesAsksFirst) {
    mShowABC();
    mSelect("b");
    // One answer for each of the two calls. The first leaves the tree as it was, the second
    // empties b but keeps b itself selected.
    fDialogs.mAnswers = {mrNo, mrYes};
    mLink("b")->mDeleteChildNodes(nullptr);
    EXPECT_EQ(mShown(), "Root(top(a,*b(b1,b2),c))");
    mLink("b")->mDeleteChildNodes(nullptr);
    EXPECT_EQ(mShown(), "Root(top(a,*b,c))");
    ASSERT_EQ(fDialogs.mAsked.size(), 2u);
    EXPECT_EQ(fDialogs.mAsked[1].Text, "This will delete all the child nodes.  Do you want to continue?");
    EXPECT_EQ(fDialogs.mAsked[1].Type, mtConfirmation);
    EXPECT_EQ(gPendingPopupTreeNode, mNode("b")) << "the menu follows at idle time";
}

// ---- adding and duplicating ------------------------------------------------------------

struct TNewNodes {
    // Two lists, so that a node announced through the wrong callback shows up.
    std::vector<TTreeNode*> fChild, fSibling;
    void mChild(TTreeNode* yNode) { fChild.push_back(yNode); }
    void mSibling(TTreeNode* yNode) { fSibling.push_back(yNode); }
};

TEST_F(NodeCommandsTest, NewNodesAreSelectedAndAnnounced) {
    mShowABC();
    TNewNodes told;
    gOnNewChildNodeSelected = Method<&TNewNodes::mChild>(&told);
    gOnNewSiblingNodeSelected = Method<&TNewNodes::mSibling>(&told);
    mSelect("b");
    mLink("b")->mAddANewChildItemAndSelectIt(nullptr);
    // New nodes have an empty caption, so a bare asterisk in the text is the new, selected node;
    // here it is the last child of b.
    EXPECT_EQ(mShown(), "Root(top(a,b(b1,b2,*),c))");
    EXPECT_EQ(told.fChild, std::vector<TTreeNode*>{fTree->Selected()});
    mSelect("a");
    mParentLink("a")->mInsertANewItemAndSelectIt(nullptr);
    // Insert puts the node before the selected one, at index 0 in front of a. The add command
    // further down puts it after c.
    EXPECT_EQ(mShown(), "Root(top(*,a,b(b1,b2,),c))");
    EXPECT_EQ(fTree->Selected()->Index(), 0);
    mSelect("c");
    mParentLink("c")->mAddANewSiblingItemAndSelectIt(nullptr);
    EXPECT_EQ(mShown(), "Root(top(,a,b(b1,b2,),c,*))");
    // Both the insert and the add count as siblings. The node added under b does not, nor is it
    // part of the five keys counted in top.
    EXPECT_EQ(told.fSibling.size(), 2u);
    EXPECT_EQ(told.fSibling.back(), fTree->Selected());
    EXPECT_EQ(mTop()->Count(), 5);
}

TEST_F(NodeCommandsTest, ADuplicatedBranchFollowsItsSourceAndGoesBackAsOne) {
    mShowABC();
    mSelect("b");
    mParentLink("b")->mReplicateSelectedNode(nullptr);
    EXPECT_EQ(mShown(), "Root(top(a,b(b1,b2),*b(b1,b2),c))");
    EXPECT_TRUE(fTree->Selected()->IsVisible());
    // The copy stands right behind its source at index 2, and its own second child shows that the
    // branch was copied in the model, not just drawn.
    EXPECT_EQ(mTop()->GetpItem(2)->GetpItem(1)->pTitle->pValue(), "b2");
    // Inside a transaction that fails, the copy goes with its insertion.
    mSelect("c");
    // Turning off pOKToCommit makes the transaction roll back at its end without an exception. The
    // count is 5 inside and 4 again after it, so the insertion and the copied branch go together.
    mInTransaction([&] {
        mParentLink("c")->mReplicateSelectedNode(nullptr);
        EXPECT_EQ(mTop()->Count(), 5);
        gVRNManager->set_pOKToCommit(false);
    });
    EXPECT_EQ(mTop()->Count(), 4);
    // The asterisk is removed because the test leaves open which node is selected after the
    // rollback.
    EXPECT_EQ(mShown().remove('*'), "Root(top(a,b(b1,b2),b(b1,b2),c))");
}

// ---- moves --------------------------------------------------------------------------------

struct TKeyMove {
    const char* fName;
    const char* fNode;
    // The key alone, without Ctrl, as the test calls the move command directly and not through the
    // keyboard.
    TKeyCode fKey;
    const char* fShownAfter;
};

// GoogleTest finds this by the namespace of the type and prints the name; without it a failing
// case would be shown as raw bytes.
void PrintTo(const TKeyMove& yMove, std::ostream* os) { *os << yMove.fName; }

class KeyMoveTest : public NodeCommandsTest, public ::testing::WithParamInterface<TKeyMove> {};

TEST_P(KeyMoveTest, MovesByKeys) {
    mShowABC();
    mSelect(GetParam().fNode);
    TEC_DLink* link = mLink(GetParam().fNode);
    link->mAttemptToMoveANodeWithAnArrowKey(GetParam().fKey, fTree->Selected());
    EXPECT_EQ(mShown(), GetParam().fShownAfter);
    // Looked up by its caption after the move, since a node may have been taken out and put in
    // again at its new place.
    EXPECT_EQ(mNode(GetParam().fNode), fTree->Selected()) << "the moved node stays selected";
}

// Four cases leave the tree unchanged: up from the first place, down from the last, left from
// directly below top, and right without a previous sibling. Otherwise, right makes c the last
// child of b, and left puts b1 directly behind b, its former parent.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMoveTest,
    ::testing::Values(TKeyMove{"FirstUp", "a", VK_UP, "Root(top(*a,b(b1,b2),c))"},
                      TKeyMove{"LastDown", "c", VK_DOWN, "Root(top(a,b(b1,b2),*c))"},
                      TKeyMove{"Up", "c", VK_UP, "Root(top(a,*c,b(b1,b2)))"},
                      TKeyMove{"Down", "b1", VK_DOWN, "Root(top(a,b(b2,*b1),c))"},
                      TKeyMove{"TopLevelLeft", "a", VK_LEFT, "Root(top(*a,b(b1,b2),c))"},
                      TKeyMove{"FirstRight", "a", VK_RIGHT, "Root(top(*a,b(b1,b2),c))"},
                      TKeyMove{"RightUnderThePrevious", "c", VK_RIGHT, "Root(top(a,b(b1,b2,*c)))"},
                      TKeyMove{"LeftAfterTheParent", "b1", VK_LEFT, "Root(top(a,b(b2),*b1,c))"}),
    [](const auto& yInfo) { return std::string(yInfo.param.fName); });

TEST_F(NodeCommandsTest, CtrlUpInTheTreeMovesOnceAndNoMore) {
    mShowABC();
    // Real key events need a shown form and a focused tree, unlike the direct calls in
    // KeyMoveTest.
    fForm->Show();
    mSelect("b");
    fTree->SetFocus();
    QTest::keyClick(fTree->Widget(), Qt::Key_Up, Qt::ControlModifier);
    // Lets the menu catch up with the move; the check of "Move Up" further down would otherwise
    // read the items built for the old position.
    mIdle();
    EXPECT_EQ(mShown(), "Root(top(*b(b1,b2),a,c))");
    // b is first by now, so this press must neither move it nor carry the selection to another
    // row.
    QTest::keyClick(fTree->Widget(), Qt::Key_Up, Qt::ControlModifier);
    mIdle();
    EXPECT_EQ(mShown(), "Root(top(*b(b1,b2),a,c))");
    EXPECT_EQ(mItem("Move Up")->Enabled(), false);
    QTest::keyClick(fTree->Widget(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(mShown(), "Root(top(*b(b1,b2),a,c))") << "no previous sibling";
}

struct TDrag {
    const char* fName;
    const char* fFrom;
    const char* fOnto;
    // Without Ctrl a drop reorders siblings, with Ctrl it moves the node below the target.
    bool fCtrl;
    const char* fShownAfter;
};

void PrintTo(const TDrag& yDrag, std::ostream* os) { *os << yDrag.fName; }

class DragTest : public NodeCommandsTest, public ::testing::WithParamInterface<TDrag> {};

TEST_P(DragTest, DropsMoveOrAreRefused) {
    mShowABC();
    fForm->Show();
    // Gives the view a chance to lay out its rows before their rectangles are read.
    QApplication::processEvents();
    // Item views receive the mouse on their viewport, so events sent to the tree widget itself
    // would miss the drag code.
    auto* port = static_cast<QTreeView*>(fTree->Widget())->viewport();
    const QPoint from = mNode(GetParam().fFrom)->DisplayRect(false).center();
    const QPoint onto = mNode(GetParam().fOnto)->DisplayRect(false).center();
    // Makes sure that the computed point hits the intended row; otherwise a drag that never
    // started would pass for a refused one.
    ASSERT_EQ(fTree->GetNodeAt(from.x(), from.y()), mNode(GetParam().fFrom));
    const Qt::KeyboardModifiers mods = GetParam().fCtrl ? Qt::ControlModifier : Qt::NoModifier;
    QTest::mouseClick(port, Qt::LeftButton, {}, from); // selected first, as a user does
    QTest::mousePress(port, Qt::LeftButton, mods, from);
    // Built by hand because the move must carry the held left button and the modifiers, which
    // QTest::mouseMove can't be given.
    QMouseEvent move(QEvent::MouseMove, onto, port->mapToGlobal(onto), Qt::NoButton, Qt::LeftButton, mods);
    QApplication::sendEvent(port, &move);
    QTest::mouseRelease(port, Qt::LeftButton, mods, onto);
    EXPECT_EQ(mShown(), GetParam().fShownAfter);
    // The view paints the selection where the tree has it, and on no other row.
    QApplication::processEvents();
    QItemSelectionModel* selection = static_cast<QTreeView*>(fTree->Widget())->selectionModel();
    // The view has its own selection and current index beside the tree's Selected. A move that
    // updated just one side would leave a second row marked or the wrong one current.
    std::vector<const vcl::TTreeNode*> painted;
    for (const QModelIndex& index : selection->selectedIndexes())
        painted.push_back(static_cast<const vcl::TTreeNode*>(index.internalPointer()));
    EXPECT_EQ(painted, std::vector<const vcl::TTreeNode*>{fTree->Selected()});
    EXPECT_EQ(static_cast<vcl::TTreeNode*>(selection->currentIndex().internalPointer()), fTree->Selected());
}

// Reorder takes a from index 0 to the place of c, index 2. With Ctrl, c becomes the first child of
// b, ahead of b1 and b2. Refused are a drop on the node's own descendant, a drop on the parent it
// already has, and a reorder between different parents. The root can be selected by the click but
// not dragged.
INSTANTIATE_TEST_SUITE_P(
    Drops, DragTest,
    ::testing::Values(TDrag{"Reorder", "a", "c", false, "Root(top(b(b1,b2),c,*a))"},
                      TDrag{"CtrlRelocatesAsFirstChild", "c", "b", true, "Root(top(a,b(*c,b1,b2)))"},
                      TDrag{"OnItsOwnDescendant", "b", "b1", true, "Root(top(a,*b(b1,b2),c))"},
                      TDrag{"CtrlOnItsParent", "b1", "b", true, "Root(top(a,b(*b1,b2),c))"},
                      TDrag{"ReorderAcrossParents", "b1", "c", false, "Root(top(a,b(*b1,b2),c))"},
                      TDrag{"TheRootStartsNoDrag", "Root", "top", false, "*Root(top(a,b(b1,b2),c))"}),
    [](const auto& yInfo) { return std::string(yInfo.param.fName); });

// ---- the popup menu -----------------------------------------------------------------------

const QStringList kTail{"-", "Select Node for Replication", "Append Selected Node(off)",
                        "Overwrite with Selected Node(off)", "-", "Colors and Styles", "-",
                        "Show or hide the node fields",
                        "Center the divider between the outline nodes and the edit fields",
                        "Move the outline nodes above or to the left of the edit fields"};

struct TMenuCase {
    const char* fNode;
    QStringList fHead;
};

class PopupMenuTest : public NodeCommandsTest, public ::testing::WithParamInterface<TMenuCase> {};

TEST_P(PopupMenuTest, HoldsTheCommandsOfTheNode) {
    mShowABC();
    mSelect(GetParam().fNode);
    // Selecting a node builds its menu at once, so no idle call is needed here. Both replication
    // items are off in kTail because SetUp cleared the chosen node.
    QStringList expected = GetParam().fHead + kTail;
    // The root's menu leaves this item out altogether, where other nodes show it disabled.
    if (QString(GetParam().fNode) == "Root") expected.removeAll("Append Selected Node(off)");
    EXPECT_EQ(mMenu(), expected);
}

// The commands shared by the nodes below top. A node with children gets "Delete Child Nodes" right
// after them.
const QStringList kItemHead{"Add Child Node", "Insert Sibling After", "Insert Sibling", "Delete Node"};

// The states follow from the position. For a, the first child of top, only down is possible. For
// b2, the last child of b, down is off, right is on because b1 precedes it, and left is on because
// its parent is not top. Nodes with children also get the two items for collapsing and expanding.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PopupMenuTest,
    ::testing::Values(TMenuCase{"Root", {"-", "Collapse All", "Expand All"}},
                      TMenuCase{"top", {"Add Child Node", "Delete Child Nodes", "-", "Collapse All", "Expand All"}},
                      TMenuCase{"a", kItemHead + QStringList{"-", "Move Up(off)", "Move Down", "Move Left(off)",
                                                             "Move Right(off)", "-", "Duplicate the Selected Node"}},
                      TMenuCase{"b", kItemHead + QStringList{"Delete Child Nodes", "-", "Move Up", "Move Down",
                                                             "Move Left(off)", "Move Right", "-", "Collapse All",
                                                             "Expand All", "-", "Duplicate the Selected Node"}},
                      TMenuCase{"b2", kItemHead + QStringList{"-", "Move Up", "Move Down(off)", "Move Left",
                                                              "Move Right", "-", "Duplicate the Selected Node"}}));

TEST_F(NodeCommandsTest, PopupItemsCarryShortcutsHintsAndTags) {
    mShowABC();
    mSelect("b");
    TMenuItem* add = mItem("Add Child Node");
    EXPECT_EQ(add->ShortCut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Return));
    EXPECT_EQ(add->Action()->statusTip(), "Adds a new child node after the last child node");
    EXPECT_EQ(mItem("Move Right")->ShortCut(), QKeySequence(Qt::CTRL | Qt::Key_Right));
    EXPECT_EQ(mItem("Duplicate the Selected Node")->ShortCut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    EXPECT_EQ(mItem("Append Selected Node")->Tag(), cReplicationMenuTag);
    // The tag is stored in the item and again as data of its action, so code that holds only one
    // of them can recognise a replication item.
    EXPECT_EQ(mItem("Append Selected Node")->Action()->data().toInt(), cReplicationMenuTag);
    TMenuItem* colors = mItem("Colors and Styles");
    // The fixed entries stand at the end and are counted from there, so with fewer than four the
    // index n - 4 would be negative.
    ASSERT_GE(colors->Count(), 4);
    const int n = colors->Count();
    EXPECT_EQ(colors->Items(n - 1)->Caption(), "edit color schemes ...");
    EXPECT_EQ(colors->Items(n - 2)->ShortCut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
    EXPECT_EQ(colors->Items(n - 4)->Caption(), "default");
    EXPECT_LE(n - 4, 12) << "at most eleven override sets and a separator";
    // Whatever precedes "default" varies. With 7 entries, for example, 3 come before it and the
    // first of them must have the shortcut; with exactly 4 there is nothing to check.
    if (n > 4) {
        EXPECT_EQ(colors->Items(0)->ShortCut(), QKeySequence(Qt::CTRL | Qt::Key_F1));
    }
}

TEST_F(NodeCommandsTest, ReplicationItemsFollowTheSelectedNode) {
    mShowABC();
    mSelect("b");
    mLink("b")->mSelectNodeForReplication(nullptr);
    // b can't be appended to or overwritten with itself, so both items stay off while it is both
    // chosen and selected.
    EXPECT_FALSE(mItem("Append Selected Node")->Enabled());
    EXPECT_FALSE(mItem("Overwrite with Selected Node")->Enabled());
    mIdle();
    mSelect("a");
    // a lies outside the branch of b and is not above it, so both commands make sense here.
    EXPECT_TRUE(mItem("Append Selected Node")->Enabled());
    EXPECT_TRUE(mItem("Overwrite with Selected Node")->Enabled());
    mSelect("b1");
    EXPECT_FALSE(mItem("Append Selected Node")->Enabled()) << "into its own branch";
    EXPECT_FALSE(mItem("Overwrite with Selected Node")->Enabled()) << "with its ancestor";
    mSelect("top");
    EXPECT_FALSE(mItem("Overwrite with Selected Node")->Enabled()) << "with its ancestor";
    mSelect("a");
    mLink("a")->mAppendSelectedNode(nullptr);
    // The copy becomes the selected child of a and the source stays where it was. The choice is
    // used up by this, so a second append needs a new one.
    EXPECT_EQ(mShown(), "Root(top(a(*b(b1,b2)),b(b1,b2),c))");
    EXPECT_EQ(gNodeSelectedForReplication, nullptr);
}

struct TOverwrite {
    const char* fName;
    // Answers in the order of the questions: whether to overwrite at all, whether to clear the
    // present children, whether to add those of the source.
    std::deque<int> fAnswers;
    const char* fShownAfter;
};

void PrintTo(const TOverwrite& yCase, std::ostream* os) { *os << yCase.fName; }

class OverwriteTest : public NodeCommandsTest, public ::testing::WithParamInterface<TOverwrite> {};

// b (b1, b2) overwrites c, which has a child of its own.
TEST_P(OverwriteTest, AsksAboutTheChildren) {
    mShowABC();
    mInTransaction([&] { mTop()->GetpItem(2)->mAddItem()->pTitle->set_pValue("c1"); });
    mSelect("b");
    mLink("b")->mSelectNodeForReplication(nullptr);
    mIdle();
    mSelect("c");
    // Set just before the command that asks. A list shorter than three means that the command must
    // stop asking at that point.
    fDialogs.mAnswers = GetParam().fAnswers;
    mLink("c")->mOverwriteWithSelectedNode(nullptr);
    EXPECT_EQ(mShown(), GetParam().fShownAfter);
}

// The third case shows that a yes to clearing is not final, as c1 is still there after the cancel
// that follows. With "KeepAndAdd" the node takes over the title b, keeps c1 and gets b1 and b2
// behind it. "ClearOnly" takes over the title alone and ends without children.
INSTANTIATE_TEST_SUITE_P(
    Answers, OverwriteTest,
    ::testing::Values(TOverwrite{"No", {mrNo}, "Root(top(a,b(b1,b2),*c(c1)))"},
                      TOverwrite{"CancelAtClear", {mrYes, mrCancel}, "Root(top(a,b(b1,b2),*c(c1)))"},
                      TOverwrite{"CancelAtAdd", {mrYes, mrYes, mrCancel}, "Root(top(a,b(b1,b2),*c(c1)))"},
                      TOverwrite{"KeepAndAdd", {mrYes, mrNo, mrYes}, "Root(top(a,b(b1,b2),*b(c1,b1,b2)))"},
                      TOverwrite{"ClearAndAdd", {mrYes, mrYes, mrYes}, "Root(top(a,b(b1,b2),*b(b1,b2)))"},
                      TOverwrite{"ClearOnly", {mrYes, mrYes, mrNo}, "Root(top(a,b(b1,b2),*b))"}),
    [](const auto& yInfo) { return std::string(yInfo.param.fName); });

TEST_F(NodeCommandsTest, APopupActionChangesTheTreeAndTheMenuFollowsAtIdle) {
    mShowABC();
    mSelect("a");
    TMenuItem* down = mItem("Move Down");
    ASSERT_NE(down, nullptr);
    // Goes through the action as a click in the menu would, so the flag for a running menu event
    // is set as well.
    down->Action()->trigger();
    EXPECT_EQ(mShown(), "Root(top(b(b1,b2),*a,c))");
    // Stays set after the handler has returned and is cleared by the next idle call, which also
    // rebuilds the menu. The pointer down is not to be used after that.
    EXPECT_TRUE(gIsInsideMenuEvent);
    mIdle();
    EXPECT_FALSE(gIsInsideMenuEvent);
    EXPECT_TRUE(mItem("Move Up")->Enabled()) << "rebuilt for the moved node";
    fDialogs.mAnswers = {IDYES};
    // The order is b, a, c at this point, so deleting a selects b, the previous node. As the first
    // child b can't move up.
    mItem("Delete Node")->Action()->trigger();
    mIdle();
    EXPECT_EQ(mShown(), "Root(top(*b(b1,b2),c))");
    EXPECT_FALSE(mItem("Move Up")->Enabled());
}

// The idle moment that a question of a running command lets pass leaves its menu alone.
TEST_F(NodeCommandsTest, NoMenuItemGoesWhileItsHandlerRuns) {
    mShowABC();
    mSelect("b");
    // Runs the idle handler in the middle of the question and then answers as usual. At that
    // moment the handler of "Delete Node" is still running, so removing its item would destroy the
    // action being triggered.
    struct TIdleDuringQuestion : TScriptedDialogService {
        int MessageBox(const QString& yText, const QString& yCaption, int yFlags) override {
            bool done = true;
            TEC_DLink::mOnIdleBuildPopup(nullptr, done);
            return TScriptedDialogService::MessageBox(yText, yCaption, yFlags);
        }
    } dialogs;
    dialogs.mAnswers = {IDYES};
    QAction* action = mItem("Delete Node")->Action();
    action->trigger();
    EXPECT_EQ(mShown(), "Root(top(*a,c))");
    // The handler has returned, so the menu may be rebuilt now, this time for a.
    mIdle();
    EXPECT_EQ(mMenu().first(), "Add Child Node");
}

TEST_F(NodeCommandsTest, ExpandAllAndCollapseAllTakeTheWholeBranch) {
    mShowABC();
    // Starts from a fully collapsed tree, so each plus sign in the first text comes from
    // mExpandAll.
    fTree->Items().GetFirstNode()->Collapse(true);
    mSelect("Root");
    mLink("Root")->mExpandAll(nullptr);
    // Uses TreeText because mShown strips the plus signs that are being checked. Nodes without
    // children carry none.
    EXPECT_EQ(TreeText(fTree), "+*Root(+top(a,+b(b1,b2),c))");
    mLink("Root")->mCollapseAll(nullptr);
    EXPECT_EQ(TreeText(fTree), "*Root(top(a,b(b1,b2),c))");
}

// ---- a deep outline -----------------------------------------------------------------------

TEST_F(NodeCommandsTest, ADeepOutlineIsShownExpandedDuplicatedAndDeleted) {
    // Deep enough to show trouble in code that calls itself once per level.
    constexpr int kLevels = 2000;
    mNewOutline({"first"});
    mInTransaction([&] {
        TKey* key = mTop()->GetpItem(0);
        // Each new key becomes the parent of the next, which gives a chain and not 2000 siblings.
        for (int i = 0; i < kLevels; ++i) key = key->mAddItem();
    });
    mShow();
    mSelect("top");
    mLink("top")->mExpandAll(nullptr);
    EXPECT_TRUE(fTree->Items().GetFirstNode()->Expanded());
    mSelect("first");
    mParentLink("first")->mReplicateSelectedNode(nullptr);
    // A branch has "first" and 2000 keys below it, 2001 nodes. Two branches make 4002, and Root
    // and top bring the count to 4004.
    EXPECT_EQ(fTree->Items().Count(), 2 * (kLevels + 1) + 2);
    fDialogs.mAnswers = {IDYES, IDYES};
    // Duplicating left the copy selected, so the copy goes first. The original has the same
    // caption and is selected by name for the second deletion.
    mParentLink("first")->mDeleteNode(nullptr);
    mSelect("first");
    mParentLink("first")->mDeleteNode(nullptr);
    EXPECT_EQ(mShown(), "Root(*top)");
}

} // namespace
} // namespace quill::testing
