/*
 * Drives a TTreeView and compares it with the QTreeView behind it. The tests build nodes through
 * Items(), change them by calls or by mouse and key events, and then check the node tree, the
 * order of the handler calls and Qt's own selection, expansion and painting. The fixture keeps one
 * view together with a model tester that stops the run when the model announces a change wrongly.
 * Build has to run before the node pointers are used, and recorders are hooked up after the
 * preparation, so that their logs hold just the step under test.
 */
#include "platform/core/exceptions.h"
#include "platform/vcl/tree_view.h"
#include "tests/support/reported_errors.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QPaintEvent>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

using namespace quill;
using quill::testing::TReportedErrors;
using namespace quill::vcl;

namespace {

// A shown tree view whose item model is checked after every change.
class TreeViewTest : public ::testing::Test {
protected:
    // The tester connects to the model while it is still empty, so all later inserts, moves and
    // removals pass under its checks. In Fatal mode the first inconsistency ends the program.
    TreeViewTest() {
        fView.SetBounds(0, 0, 300, 400);
        fTester = std::make_unique<QAbstractItemModelTester>(
            Qt()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    QTreeView* Qt() { return static_cast<QTreeView*>(fView.Widget()); }
    // Resolves the parents first by recursion: for a21 that is a at row 0, then a2 at row 1, then
    // a21 at row 0. A null node gives the invalid index, which is Qt's root and ends the
    // recursion. The index is worked out anew on each call, so it is right after a move too.
    QModelIndex IndexOf(TTreeNode* yNode) {
        if (!yNode) return {};
        return Qt()->model()->index(yNode->Index(), 0, IndexOf(yNode->Parent()));
    }
    // Mouse positions taken from visualRect and painted rows need a window that is really up, so
    // tests that use them call this first.
    void Show() {
        fView.Widget()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fView.Widget()));
    }
    // "a(b c(d)) e": the nodes' texts, children in brackets; checks parents and indexes.
    std::string Dump(TTreeNode* yParent = nullptr) {
        std::string out;
        // The top level has no node of its own, so a null parent reads its children from Items().
        const int n = yParent ? yParent->Count() : fView.Items().TopLevelCount();
        for (int i = 0; i < n; ++i) {
            TTreeNode* c = yParent ? yParent->Item(i) : fView.Items().TopLevelItem(i);
            EXPECT_EQ(c->Index(), i);
            EXPECT_EQ(c->Parent(), yParent);
            out += (i ? " " : "") + c->Text().toStdString();
            if (c->HasChildren()) out += "(" + Dump(c) + ")";
        }
        return out;
    }
    // Top-level a, b, c; a has a1 a2 with a21 under a2.
    void Build() {
        auto& items = fView.Items();
        fA = items.Add(nullptr, "a");
        fB = items.Add(nullptr, "b");
        fC = items.Add(nullptr, "c");
        fA1 = items.AddChild(fA, "a1");
        fA2 = items.AddChild(fA, "a2");
        fA21 = items.AddChild(fA2, "a21");
    }

    TTreeView fView;
    // Declared after fView and therefore destroyed before it, while the model it watches still
    // exists.
    std::unique_ptr<QAbstractItemModelTester> fTester;
    // Set by Build. After Items().Clear() they point to removed nodes until Build runs again.
    TTreeNode *fA = nullptr, *fB = nullptr, *fC = nullptr, *fA1 = nullptr, *fA2 = nullptr, *fA21 = nullptr;
};

// Writes the calls of five different events into one log, so a test can compare their order across
// events and not just their number. fAllow is the answer given to OnChanging: false refuses the
// new selection.
struct TRecorder {
    std::vector<std::string> fLog;
    bool fAllow = true;
    // The text is copied at the time of the call, because a node being deleted cannot be asked for
    // it later. "nil" stands for no node, as when the selection is lost.
    static std::string Name(TTreeNode* n) { return n ? n->Text().toStdString() : "nil"; }
    void mChanging(TObject*, TTreeNode* n, bool& allow) {
        fLog.push_back("changing " + Name(n));
        allow = fAllow;
    }
    void mChange(TObject*, TTreeNode* n) { fLog.push_back("change " + Name(n)); }
    void mExpanded(TObject*, TTreeNode* n) { fLog.push_back("expanded " + Name(n)); }
    void mCollapsed(TObject*, TTreeNode* n) { fLog.push_back("collapsed " + Name(n)); }
    void mDeletion(TObject*, TTreeNode* n) { fLog.push_back("deletion " + Name(n)); }
    void Hook(TTreeView& v) {
        v.set_OnChanging(Method<&TRecorder::mChanging>(this));
        v.set_OnChange(Method<&TRecorder::mChange>(this));
        v.set_OnExpanded(Method<&TRecorder::mExpanded>(this));
        v.set_OnCollapsed(Method<&TRecorder::mCollapsed>(this));
        v.set_OnDeletion(Method<&TRecorder::mDeletion>(this));
    }
};

} // namespace

TEST_F(TreeViewTest, AddInsertAndWalkInOrder) {
    Build();
    auto& items = fView.Items();
    // Insert places the new node before the given one, so "ab" lands between a and b; with null,
    // further down, it appends at the end of the top level. AddFirst takes a as a sibling, not as
    // the parent, so "first" comes before a.
    items.Insert(fB, "ab");
    items.AddChildFirst(fA, "a0");
    items.AddFirst(fA, "first");
    items.Insert(nullptr, "last");
    EXPECT_EQ(Dump(), "first a(a0 a1 a2(a21)) ab b c last");
    // Six nodes from Build and four added here, counted over all levels.
    EXPECT_EQ(items.Count(), 10);
    std::string walk;
    // GetNext walks depth first: from a it goes down to a0, and from a21, the last node of its
    // branch, it climbs back to ab.
    for (TTreeNode* n = items.GetFirstNode(); n; n = n->GetNext()) walk += n->Text().toStdString() + " ";
    EXPECT_EQ(walk, "first a a0 a1 a2 a21 ab b c last ");
    EXPECT_EQ(fA21->Level(), 2);
    EXPECT_TRUE(fA21->HasAsParent(fA));
    EXPECT_FALSE(fA->HasAsParent(fA21));
    EXPECT_EQ(fA1->getNextSibling(), fA2);
    EXPECT_EQ(fA2->getPrevSibling(), fA1);
    // The Qt model has to agree with the nodes: a now holds a0, a1 and a2.
    EXPECT_EQ(Qt()->model()->rowCount(IndexOf(fA)), 3);
}

// The destination c acts as a sibling for naAdd, naAddFirst and naInsert and as the parent for the
// two child modes. As c has no children, both child modes give the same tree here.
TEST_F(TreeViewTest, MoveToFollowsEachAttachMode) {
    struct TCase {
        const char* fName;
        TNodeAttachMode fMode;
        std::string fExpected;
    };
    // Moving a2 (with a21) relative to c.
    const TCase cases[] = {
        {"add", naAdd, "a(a1) b c a2(a21)"},
        {"add first", naAddFirst, "a2(a21) a(a1) b c"},
        {"add child", naAddChild, "a(a1) b c(a2(a21))"},
        {"add child first", naAddChildFirst, "a(a1) b c(a2(a21))"},
        {"insert", naInsert, "a(a1) b a2(a21) c"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.fName);
        fView.Items().Clear();
        Build();
        fA2->MoveTo(fC, c.fMode);
        EXPECT_EQ(Dump(), c.fExpected);
        // The branch moves as a whole: a21 goes along with a2 and nothing is copied or lost, so
        // the count stays at six.
        EXPECT_EQ(fView.Items().Count(), 6);
    }
    // Within one parent, both directions; and a destination inside the branch moves nothing.
    fView.Items().Clear();
    Build();
    // Moving down inside one parent shifts the target: a leaves row 0, c slides from row 2 to row
    // 1, and a ends up at row 1. The next move goes up, from row 2 to row 0, where nothing shifts
    // before the target.
    fA->MoveTo(fC, naInsert);
    EXPECT_EQ(Dump(), "b a(a1 a2(a21)) c");
    fC->MoveTo(fB, naInsert);
    EXPECT_EQ(Dump(), "c b a(a1 a2(a21))");
    // Both destinations lie inside a's own branch. Following either would make a its own ancestor,
    // so the tree has to stay as it was.
    fA->MoveTo(fA21, naAddChild);
    fA->MoveTo(fA2, naInsert);
    EXPECT_EQ(Dump(), "c b a(a1 a2(a21))");
    // With a null destination naAddChild means the end of the top level.
    fA2->MoveTo(nullptr, naAddChild);
    EXPECT_EQ(Dump(), "c b a(a1) a2(a21)");
}

TEST_F(TreeViewTest, MovesKeepExpansionAndSelectionOfTheBranch) {
    TRecorder r;
    for (bool bracketed : {false, true}) {
        SCOPED_TRACE(bracketed ? "inside an update bracket" : "row by row");
        // In the second round the other handlers of the first are still attached. What they log
        // while the tree is rebuilt is dropped by the clear before the moves.
        fView.set_OnChange({});
        fView.Items().Clear();
        Build();
        fA->Expand(true);
        fView.set_Selected(fA21);
        r.fLog.clear();
        r.Hook(fView);
        if (bracketed) fView.Items().BeginUpdate();
        // First a2 takes a21 under c, giving a(a1) b c(a2(a21)); then a goes before c. Without a
        // bracket the view follows each move by itself, with one it follows inside the bracket,
        // and both must end alike.
        fA2->MoveTo(fC, naAddChild);
        fA->MoveTo(fC, naInsert);
        if (bracketed) fView.Items().EndUpdate();
        EXPECT_EQ(Dump(), "b a(a1) c(a2(a21))");
        EXPECT_TRUE(r.fLog.empty()); // a move is neither a selection nor an expansion
        EXPECT_EQ(fView.Selected(), fA21);
        EXPECT_EQ(Qt()->selectionModel()->currentIndex(), IndexOf(fA21));
        EXPECT_TRUE(fA2->Expanded());
        EXPECT_TRUE(Qt()->isExpanded(IndexOf(fA2)));
        EXPECT_TRUE(Qt()->isExpanded(IndexOf(fA)));
        // Gaining a child does not open c. The selection therefore stays on a21 even though its
        // row is now hidden.
        EXPECT_FALSE(Qt()->isExpanded(IndexOf(fC)));
    }
}

// The viewport's repainted area from the first event to the last, collected.
struct TPaintRecorder : QObject {
    QRegion fPainted;
    // Returning false lets the event go on to the viewport, which still has to paint; the filter
    // just notes the region.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) fPainted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

// Repainted in part or in whole, the shown rows after a move are those a fresh drawing of
// the view shows: every pixel that differs lies in the repainted area.
TEST_F(TreeViewTest, MovesRepaintEveryRowTheyChange) {
    // fScroll is the scroll position before the move, counted in rows. fBracketed puts the move
    // between BeginUpdate and EndUpdate.
    struct TCase {
        const char* fName;
        int fScroll;
        bool fBracketed;
        std::function<void(TTreeView&)> fMove;
        std::string fExpected;
        bool fTwoRows = false; // repaints little more than the two rows
    };
    // n0 .. n9 top level; n2 holds x0 .. x4 (x1 holds y0, y1), n5 holds z0; all open.
    auto top = [](TTreeView& v, int i) { return v.Items().TopLevelItem(i); };
    const TCase cases[] = {
        {"a leaf past a leaf", 0, false, [&](TTreeView& v) { top(v, 0)->MoveTo(top(v, 2), naInsert); },
         "n1 n0 n2(x0 x1(y0 y1) x2 x3 x4) n3 n4 n5(z0) n6 n7 n8 n9", true},
        {"a leaf past an open branch and back", 0, false,
         [&](TTreeView& v) {
             // The rows are looked up again for each move: after n1 has gone before n3 the order
             // is n0 n2 n1 n3, so row 2 is n1 and row 1 is n2, and the second move restores the
             // start.
             top(v, 1)->MoveTo(top(v, 3), naInsert);
             top(v, 2)->MoveTo(top(v, 1), naInsert);
         },
         "n0 n1 n2(x0 x1(y0 y1) x2 x3 x4) n3 n4 n5(z0) n6 n7 n8 n9"},
        {"an open branch up past a leaf", 0, false, [&](TTreeView& v) { top(v, 2)->MoveTo(top(v, 1), naInsert); },
         "n0 n2(x0 x1(y0 y1) x2 x3 x4) n1 n3 n4 n5(z0) n6 n7 n8 n9"},
        {"a child branch to the last place", 0, true,
         [&](TTreeView& v) { top(v, 2)->Item(1)->MoveTo(top(v, 2)->Item(4), naAdd); },
         "n0 n1 n2(x0 x2 x3 x4 x1(y0 y1)) n3 n4 n5(z0) n6 n7 n8 n9"},
        {"moves under two parents in one bracket", 0, true,
         [&](TTreeView& v) {
             // One move is among the children of n2 and the other at the top level, so a single
             // bracket has to bring two separate stretches of rows up to date.
             top(v, 2)->Item(4)->MoveTo(top(v, 2)->Item(0), naAddFirst);
             top(v, 9)->MoveTo(top(v, 6), naInsert);
         },
         "n0 n1 n2(x4 x0 x1(y0 y1) x2 x3) n3 n4 n5(z0) n9 n6 n7 n8"},
        {"the view scrolled into the moved branch", 4, false,
         [&](TTreeView& v) { top(v, 2)->MoveTo(top(v, 0), naInsert); },
         "n2(x0 x1(y0 y1) x2 x3 x4) n0 n1 n3 n4 n5(z0) n6 n7 n8 n9"},
        {"rows under a closed node", 0, false,
         [&](TTreeView& v) {
             // x1 is closed and the events are run first, so that y0 and y1 change places under a
             // node whose rows are already gone from the view.
             top(v, 2)->Item(1)->Collapse(false);
             QApplication::processEvents();
             top(v, 2)->Item(1)->Item(1)->MoveTo(top(v, 2)->Item(1)->Item(0), naInsert);
         },
         "n0 n1 n2(x0 x1(y1 y0) x2 x3 x4) n3 n4 n5(z0) n6 n7 n8 n9"},
        {"a branch to another parent", 0, false,
         [&](TTreeView& v) { top(v, 5)->MoveTo(top(v, 2)->Item(2), naAddChild); },
         "n0 n1 n2(x0 x1(y0 y1) x2(n5(z0)) x3 x4) n3 n4 n6 n7 n8 n9"},
    };
    // Room for twelve rows of font height plus 3 pixels, while the open tree has 18 rows: ten n,
    // five x, two y and one z. That leaves something to scroll.
    fView.SetBounds(0, 0, 200, 12 * (Qt()->fontMetrics().height() + 3));
    // Keeps the highlight of the selected row visible without the focus, so it is part of the
    // pixels compared.
    fView.set_HideSelection(false);
    Show();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.fName);
        auto& items = fView.Items();
        items.Clear();
        for (int i = 0; i < 10; ++i) items.Add(nullptr, "n" + QString::number(i));
        for (int i = 0; i < 5; ++i) items.AddChild(items.TopLevelItem(2), "x" + QString::number(i));
        items.AddChild(items.TopLevelItem(2)->Item(1), "y0");
        items.AddChild(items.TopLevelItem(2)->Item(1), "y1");
        items.AddChild(items.TopLevelItem(5), "z0");
        // Opening with true reaches the nodes below as well, so x1 shows y0 and y1.
        for (int i = 0; i < items.TopLevelCount(); ++i) items.TopLevelItem(i)->Expand(true);
        TTreeNode* branch = items.TopLevelItem(2);
        TTreeNode* selected = branch->Item(1);
        fView.set_Selected(selected);
        fView.set_VertScrollPos(c.fScroll);
        // Layout and repaints still pending from the rebuild must be finished here, or they would
        // be counted as work of the move. Several rounds are run because handling one event can
        // post another.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        const QImage before = Qt()->viewport()->grab().toImage();
        TPaintRecorder painted;
        Qt()->viewport()->installEventFilter(&painted);
        if (c.fBracketed) items.BeginUpdate();
        c.fMove(fView);
        if (c.fBracketed) items.EndUpdate();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        // The filter is on only between the two pictures. A grab sends paint events for the whole
        // viewport, and if these were recorded, the painted area would cover everything and no
        // stale pixel could be found.
        Qt()->viewport()->removeEventFilter(&painted);
        EXPECT_EQ(Dump(), c.fExpected);
        EXPECT_EQ(fView.Selected(), selected);
        EXPECT_EQ(Qt()->selectionModel()->currentIndex(), IndexOf(selected));
        EXPECT_TRUE(Qt()->isExpanded(IndexOf(branch)));
        // Compared with the node's own state and not with true, because one case closes x1 during
        // the move.
        EXPECT_EQ(Qt()->isExpanded(IndexOf(selected)), selected->Expanded());
        EXPECT_TRUE(Qt()->updatesEnabled());
        const QImage after = Qt()->viewport()->grab().toImage();
        ASSERT_EQ(before.size(), after.size());
        // Counts the pixels that changed but lie outside the repainted area: on the screen they
        // would still show the old row.
        int stale = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (before.pixel(x, y) != after.pixel(x, y) && !painted.fPainted.contains(QPoint(x, y))) ++stale;
        EXPECT_EQ(stale, 0);
        // Swapping n0 and n1 changes two rows out of about twelve. The limit of half the viewport
        // leaves slack for some extra repainting but fails when all rows are redrawn.
        if (c.fTwoRows) {
            EXPECT_LT(painted.fPainted.boundingRect().height(), Qt()->viewport()->height() / 2);
        }
    }
}

TEST_F(TreeViewTest, ProgrammaticSelectionAndExpansionFireTheirEvents) {
    Build();
    TRecorder r;
    r.Hook(fView);
    fView.set_Selected(fA21); // its parents open first
    EXPECT_EQ(r.fLog, (std::vector<std::string>{"expanded a", "expanded a2", "changing a21", "change a21"}));
    EXPECT_TRUE(fA21->Selected());
    r.fLog.clear();
    // OnChanging now says no, so b must not become selected. Qt's current index is checked too,
    // since it could have moved on although the node selection did not.
    r.fAllow = false;
    fB->set_Selected(true);
    EXPECT_EQ(fView.Selected(), fA21);
    EXPECT_EQ(Qt()->selectionModel()->currentIndex(), IndexOf(fA21));
    // Allowed again before the collapse below, because moving the selection to the collapsed node
    // also asks OnChanging.
    r.fAllow = true;
    r.fLog.clear();
    fA2->set_Expanded(true); // no change, no event
    fA->Collapse(false);     // the selection inside goes to the collapsed node
    EXPECT_EQ(r.fLog, (std::vector<std::string>{"collapsed a", "changing a", "change a"}));
    // Collapse(false) closes a alone and a2 keeps its open state. That is why the following
    // Collapse(true) reports just a2: a is closed already.
    EXPECT_TRUE(fA2->Expanded());
    r.fLog.clear();
    fA->Collapse(true);
    EXPECT_EQ(r.fLog, (std::vector<std::string>{"collapsed a2"}));
}

TEST_F(TreeViewTest, DeletingAnnouncesEveryNodeAndDropsTheSelection) {
    Build();
    fView.set_Selected(fA21);
    TRecorder r;
    r.Hook(fView);
    fA2->Delete();
    // The parent is announced before its child, and the loss of the selection comes last. There is
    // no "changing" before "change nil", so a handler gets no chance to refuse it.
    EXPECT_EQ(r.fLog, (std::vector<std::string>{"deletion a2", "deletion a21", "change nil"}));
    EXPECT_EQ(fView.Selected(), nullptr);
    EXPECT_FALSE(Qt()->selectionModel()->currentIndex().isValid());
    EXPECT_EQ(Dump(), "a(a1) b c");
    EXPECT_EQ(fView.Items().Count(), 4);
    r.fLog.clear();
    fView.set_Selected(fB);
    // The selection is on b, outside the deleted children, so no "change" follows the deletion of
    // a1.
    fA->DeleteChildren();
    EXPECT_EQ(r.fLog, (std::vector<std::string>{"changing b", "change b", "deletion a1"}));
    r.fLog.clear();
    fView.Items().Clear();
    // a has lost its children by now, so three nodes are left to announce, followed by the lost
    // selection of b.
    EXPECT_EQ(r.fLog, (std::vector<std::string>{"deletion a", "deletion b", "deletion c", "change nil"}));
    EXPECT_EQ(fView.Items().Count(), 0);
}

TEST_F(TreeViewTest, UpdateBracketHoldsRepaintsWhileTheViewFollows) {
    Build();
    fA->Expand(true);
    fView.set_Selected(fA1);
    TRecorder r;
    r.Hook(fView);
    fView.Items().BeginUpdate();
    // A second, nested bracket: the first EndUpdate must leave the repaints off, and the one that
    // closes the outer bracket turns them on again.
    fView.Items().BeginUpdate();
    for (int i = 0; i < 50; ++i) fView.Items().AddChild(fC, QString::number(i));
    fC->Expand(false);
    // c was opened just before, so selecting its child has no parent to open and adds no further
    // "expanded" to the log.
    fView.set_Selected(fC->Item(7));
    // The selection has already left a's branch, so closing it logs no selection change. The inner
    // node closes first: a2, then a.
    fA->Collapse(true);
    fView.Items().EndUpdate();
    EXPECT_FALSE(fView.Widget()->updatesEnabled());
    fView.Items().EndUpdate();
    EXPECT_TRUE(fView.Widget()->updatesEnabled());
    EXPECT_FALSE(Qt()->isExpanded(IndexOf(fA2)));
    EXPECT_TRUE(Qt()->isExpanded(IndexOf(fC)));
    EXPECT_EQ(Qt()->selectionModel()->currentIndex(), IndexOf(fC->Item(7)));
    // Handlers are called while the bracket is still open, in the order of the calls, and are not
    // repeated when it ends.
    EXPECT_EQ(r.fLog, (std::vector<std::string>{"expanded c", "changing 7", "change 7", "collapsed a2",
                                                "collapsed a"}));
}

TEST_F(TreeViewTest, HoverReportsViewPositionsAndLeaving) {
    Build();
    Show();
    struct THover {
        TTreeView* fView;
        std::vector<std::string> fLog;
        void mMove(TObject*, TShiftState, int x, int y) {
            // Looking up the node from the reported position tests the coordinates: if they were
            // relative to something other than the viewport, another name would be logged.
            TTreeNode* n = fView->GetNodeAt(x, y);
            fLog.push_back(n ? n->Text().toStdString() : "nil");
        }
        void mLeave(TObject*) { fLog.push_back("left"); }
    } hover{&fView, {}};
    fView.set_OnMouseMove(Method<&THover::mMove>(&hover));
    fView.set_OnMouseLeave(Method<&THover::mLeave>(&hover));
    QTest::mouseMove(Qt()->viewport(), Qt()->visualRect(IndexOf(fB)).center());
    // a is closed, so there are three rows, and y = 390 lies far below them in a view 400 high: no
    // node is there.
    QTest::mouseMove(Qt()->viewport(), QPoint(5, 390));
    // Sent directly, so that the test does not depend on where the real pointer is.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Qt()->viewport(), &leave);
    EXPECT_EQ(hover.fLog, (std::vector<std::string>{"b", "nil", "left"}));
    const QPoint p(10, 10);
    EXPECT_EQ(fView.ScreenToClient(fView.ClientToScreen(p)), p);
    // The round trip above would also hold if both conversions were off by the same amount;
    // comparing with Qt's own mapping rules that out.
    EXPECT_EQ(fView.ClientToScreen(p), Qt()->viewport()->mapToGlobal(p));
}

TEST_F(TreeViewTest, UserClicksSelectAndTheMouseDownHandlerHasTheLastWord) {
    Build();
    Show();
    TRecorder r;
    r.Hook(fView);
    // In a Qt scroll area the viewport gets the mouse events, so they are sent there and not to
    // the tree view itself.
    QWidget* port = Qt()->viewport();
    const QPoint onB = Qt()->visualRect(IndexOf(fB)).center();
    QTest::mouseClick(port, Qt::LeftButton, {}, onB);
    EXPECT_EQ(fView.Selected(), fB);
    EXPECT_EQ(r.fLog, (std::vector<std::string>{"changing b", "change b"}));
    // A right click does not select.
    QTest::mouseClick(port, Qt::RightButton, {}, Qt()->visualRect(IndexOf(fC)).center());
    EXPECT_EQ(fView.Selected(), fB);

    struct TPicker {
        TTreeView* fView;
        TTreeNode* fPick;
        void mDown(TObject*, TMouseButton, TShiftState, int x, int y) {
            EXPECT_EQ(fView->GetNodeAt(x, y)->Text(), "c");
            fView->set_Selected(fPick);
        }
    } picker{&fView, fA};
    // The click on c would select c by itself, but the handler selects a during the mouse down.
    // That choice has to survive the rest of the click.
    fView.set_OnMouseDown(Method<&TPicker::mDown>(&picker));
    QTest::mouseClick(port, Qt::LeftButton, {}, Qt()->visualRect(IndexOf(fC)).center());
    EXPECT_EQ(fView.Selected(), fA);
}

TEST_F(TreeViewTest, UserExpandingReachesTheNode) {
    Build();
    Show();
    fView.set_Selected(fA);
    TRecorder r;
    r.Hook(fView);
    // The keys go to the Qt view, which opens and closes the row on its own. The node's Expanded
    // state and the events have to follow without any call on the node.
    Qt()->setFocus();
    QTest::keyClick(Qt(), Qt::Key_Right);
    EXPECT_TRUE(fA->Expanded());
    QTest::keyClick(Qt(), Qt::Key_Left);
    EXPECT_FALSE(fA->Expanded());
    EXPECT_EQ(r.fLog, (std::vector<std::string>{"expanded a", "collapsed a"}));
}

TEST_F(TreeViewTest, KeyHandlerThatClearsTheKeyEatsIt) {
    Build();
    Show();
    fView.set_Selected(fA);
    struct TKeys {
        std::vector<TKeyCode> fSeen;
        void mKey(TObject*, TKeyCode& k, TShiftState s) {
            // Stored before it is cleared, so the log shows VK_RIGHT for the eaten key as well.
            fSeen.push_back(k);
            // The key is passed by reference: setting it to 0 keeps the tree from handling it.
            // Ctrl+Right therefore leaves a closed, and the plain Right after it opens a.
            if (k == VK_RIGHT && s.Contains(ssCtrl)) k = 0;
        }
    } keys;
    fView.set_OnKeyDown(Method<&TKeys::mKey>(&keys));
    QTest::keyClick(Qt(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_FALSE(fA->Expanded());
    QTest::keyClick(Qt(), Qt::Key_Right);
    EXPECT_TRUE(fA->Expanded());
    EXPECT_EQ(keys.fSeen, (std::vector<TKeyCode>{VK_RIGHT, VK_RIGHT}));
}

namespace {
// Draws an item in two stages. Before the item is painted it sets the text and a bold font;
// afterwards it measures the painted text and writes more beside it. With fThrow it fails before
// doing any of this.
struct TPainter {
    std::vector<std::string> fLog;
    QRect fTextRect;
    bool fThrow = false;
    void mDraw(TCustomTreeView* v, TTreeNode* n, TCustomDrawState s, TCustomDrawStage stage, bool&, bool&) {
        if (fThrow) throw Exception("cannot draw");
        const std::string name = n->Data() ? "linked" : "plain";
        if (stage == cdPrePaint) {
            n->set_Text("first");
            v->Canvas()->Font().set_Style({fsBold});
            fLog.push_back("pre " + name + (s.Contains(cdsSelected) ? " selected" : ""));
        } else {
            // Measured after the bold style was set, so the rectangle has to fit the bold text and
            // not the view's normal font.
            fTextRect = n->DisplayRect(true);
            // Starts near the right edge of the item's text and runs past it, which must push the
            // canvas's mRightMost beyond that edge.
            v->Canvas()->TextOut(fTextRect.right() - 2, fTextRect.top() + 1, "second");
            fLog.push_back("post " + name);
        }
    }
};
} // namespace

TEST_F(TreeViewTest, OwnerDrawRunsBothStagesOnTheCanvas) {
    // Serves just as a non-null Data value, which the painter logs as "linked".
    TObject link;
    TTreeNode* n = fView.Items().AddObject(nullptr, "", &link);
    fView.set_Selected(n);
    TPainter painter;
    fView.set_OnAdvancedCustomDrawItem(Method<&TPainter::mDraw>(&painter));
    // Set up before the first painting, so that a change signal caused by set_Text inside the
    // drawing handler would be counted.
    QSignalSpy changes(Qt()->model(), &QAbstractItemModel::dataChanged);
    Show();
    fView.Widget()->grab();
    // At least two, because showing and grabbing may paint more than once. The first two entries
    // are the two stages of the first painting.
    ASSERT_GE(painter.fLog.size(), 2u);
    EXPECT_EQ(painter.fLog[0], "pre linked selected");
    EXPECT_EQ(painter.fLog[1], "post linked");
    EXPECT_EQ(n->Text(), "first");
    EXPECT_EQ(changes.count(), 0); // text set while drawing repaints nothing
    QFont bold = fView.Widget()->font();
    bold.setBold(true);
    // The text rectangle is the advance width of "first" in bold plus 4 pixels.
    EXPECT_EQ(painter.fTextRect.width(), QFontMetrics(bold).horizontalAdvance("first") + 4);
    EXPECT_GT(fView.Canvas()->mRightMost(), painter.fTextRect.right());
}

TEST_F(TreeViewTest, DrawingFailureIsReportedOnceAfterPainting) {
    Build();
    TPainter painter;
    painter.fThrow = true;
    TReportedErrors errors;
    Application().set_OnException(Method<&TReportedErrors::mOnException>(&errors));
    fView.set_OnAdvancedCustomDrawItem(Method<&TPainter::mDraw>(&painter));
    Show();
    fView.Widget()->grab();
    // Nothing is reported during the painting itself; the message arrives with the next round of
    // events. It is expected once, although the tree has three rows to draw.
    EXPECT_TRUE(errors.fMessages.empty());
    QApplication::processEvents();
    EXPECT_EQ(errors.fMessages, (std::vector<std::string>{"cannot draw"}));
    // The handler belongs to the whole application and points to a local object, so it is removed
    // before that object goes away.
    Application().set_OnException({});
}

TEST_F(TreeViewTest, DragStartsAfterTheThresholdAndDropsWhereAccepted) {
    Build();
    Show();
    struct TDrag {
        TTreeView* fView;
        std::vector<std::string> fLog;
        void mDown(TObject*, TMouseButton b, TShiftState, int, int) {
            // Called with false, this does not start the drag yet; it starts when the pointer has
            // moved far enough with the button held.
            if (b == mbLeft) fView->BeginDrag(false);
        }
        void mOver(TObject* s, TObject* src, int x, int y, TDragState, bool& accept) {
            // Accepts only a drag from the view onto itself while the pointer is over c, the third
            // top-level node.
            accept = src == s && fView->GetNodeAt(x, y) == fView->Items().TopLevelItem(2);
            fLog.push_back(accept ? "over yes" : "over no");
        }
        void mDrop(TObject*, TObject*, int x, int y) {
            fLog.push_back("drop " + fView->GetNodeAt(x, y)->Text().toStdString());
        }
    } drag{&fView, {}};
    fView.set_OnMouseDown(Method<&TDrag::mDown>(&drag));
    fView.set_OnDragOver(Method<&TDrag::mOver>(&drag));
    fView.set_OnDragDrop(Method<&TDrag::mDrop>(&drag));
    QWidget* port = Qt()->viewport();
    const QPoint a = Qt()->visualRect(IndexOf(fA)).center();
    const QPoint c = Qt()->visualRect(IndexOf(fC)).center();
    QTest::mousePress(port, Qt::LeftButton, {}, a);
    // Built by hand so that the event carries the left button as held. One pixel is below the drag
    // threshold, so neither a drag nor an OnDragOver call may follow.
    QMouseEvent tiny(QEvent::MouseMove, a + QPoint(1, 0), port->mapToGlobal(a + QPoint(1, 0)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(port, &tiny);
    EXPECT_FALSE(fView.Dragging());
    QMouseEvent far(QEvent::MouseMove, c, port->mapToGlobal(c), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(port, &far);
    EXPECT_TRUE(fView.Dragging());
    QTest::mouseRelease(port, Qt::LeftButton, {}, c);
    EXPECT_FALSE(fView.Dragging());
    // The jump to c both starts the drag and gives the single "over yes"; the release then drops
    // at the same place.
    EXPECT_EQ(drag.fLog, (std::vector<std::string>{"over yes", "drop c"}));
    EXPECT_EQ(fView.Selected(), fA); // the drag did not move the selection along
}

TEST_F(TreeViewTest, ScrollingAndTopItem) {
    // 200 rows are far more than the 400 pixels of the view can show, so there is a range to
    // scroll.
    fView.Items().BeginUpdate();
    for (int i = 0; i < 200; ++i) fView.Items().Add(nullptr, QString::number(i));
    fView.Items().EndUpdate();
    Show();
    EXPECT_EQ(fView.TopItem(), fView.Items().TopLevelItem(0));
    fView.set_TopItem(fView.Items().TopLevelItem(50));
    EXPECT_EQ(fView.TopItem(), fView.Items().TopLevelItem(50));
    // The scroll position counts rows, not pixels: with item 50 on top it is 50.
    EXPECT_EQ(fView.VertScrollPos(), 50);
    fView.Items().TopLevelItem(199)->MakeVisible();
    EXPECT_GT(fView.VertScrollPos(), 50);
}

TEST_F(TreeViewTest, RowsAreAsWideAsTheirTextAndASavedOffsetWaitsForThem) {
    fView.Items().Add(nullptr, QString(300, QChar('w')));
    fView.set_HorzScrollPos(50); // applied once the rows have been drawn
    Show();
    // Even when the rows have not been measured yet, the column fills at least the viewport.
    EXPECT_GE(Qt()->header()->sectionSize(0), Qt()->viewport()->width());
    // Waits at most about a second, in steps of 10 ms, and goes on as soon as the saved offset has
    // been applied.
    for (int i = 0; i < 100 && fView.HorzScrollPos() != 50; ++i) QTest::qWait(10); // until drawn
    // The column must be wider than the bare text, as the row also has the space to the left of
    // it.
    EXPECT_GT(Qt()->header()->sectionSize(0), Qt()->fontMetrics().horizontalAdvance(QString(300, QChar('w'))));
    EXPECT_EQ(fView.HorzScrollPos(), 50);
}

TEST_F(TreeViewTest, ExpandArrowsTakeTheTextColourOnADarkBackground) {
    Build();
    fView.set_Color(QColor(0, 0, 0));
    fView.set_FontColor(QColor(255, 255, 255));
    Show();
    // The arrow of "a" lies left of its text, in the first row.
    const QRect row = Qt()->visualRect(IndexOf(fA));
    // Cut off at the left edge of the text, so the white letters cannot count as the arrow.
    const QImage shot = Qt()->viewport()->grab(QRect(0, row.top(), row.left(), row.height())).toImage();
    int brightest = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) brightest = std::max(brightest, qGray(shot.pixel(x, y)));
    // The background has grey value 0 and the text colour 255, so a pixel above 128 shows that the
    // arrow was drawn in a light colour.
    EXPECT_GT(brightest, 128);
}
