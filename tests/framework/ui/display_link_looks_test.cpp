// What shown links look like: node colours resolved through the link tree and the
// document's scheme, drawn into the view; custom colours and override modes kept as view
// state and rolled back with their transaction; the top link's layout; the popup menu
// rebuilt at idle time after a menu command.

#include "tests/framework/ui/display_fixture.h"

#include "framework/colors/color_schemes.h"
#include "framework/objects/manager.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/menus.h"

#include <QAbstractScrollArea>
#include <gtest/gtest.h>

namespace quill::testing {
namespace {

using namespace vcl;

// Checks how links look by setting colours, modes and layout on the model or its links and reading
// back what links, view and menu then show. mShow builds the links, and the helpers reach one by
// its node's text and take expected colours from the scheme itself, so no colour value of the
// scheme is written into a test. State given as export items must be added before mShow, because
// it is read while the links are built. The popup tests depend on the global gIsInsideMenuEvent,
// which outlives a test and is therefore set at the start.
class DisplayLinkLooksTest : public DisplayLinksTest {
protected:
    TEC_DLink* mLink(const QString& yText) const { return TEC_DLink::mGetDLinkFromTreeNodeC(mNode(yText)); }
    static TOneColorScheme* mScheme() { return gColorSchemeList->mRetrieveTheColorSchemeByIndex(-1); }
    // Turns a mode number into its position in the list and dereferences the item found there, so
    // the mode must be one that the list holds.
    static const TOneColorSet& mOverrideSet(int yMode) {
        const TOverrideModeList* list = mScheme()->pOverrideModeList();
        return *list->mItemOrNil(list->mGetPosition(yMode));
    }
    static void mAdd(TEX_Foundation* yObject, const QString& yName, const QString& yValue) {
        yObject->mHarnessExportList().Add({yName, yValue, pmSecondary});
    }
};

TEST_F(DisplayLinkLooksTest, ColoursFollowTheTreeAndTheTopLinksScheme) {
    TEC_DLink* top = mShow();
    EXPECT_EQ(top->pActiveColorScheme(), mScheme()); // the default scheme, stored
    const TColor set3 = mOverrideSet(3).mNodeColor1st();
    const TColor plain = top->m1stNodeColor();
    ASSERT_NE(set3, plain);

    // A negative mode covers the node and its branch: A1 has no mode of its own and takes the
    // colour of mode 3 from A, while its uncle-level neighbour B keeps the plain colour.
    mLink("A")->set_pNodeColorStyleOverride(-3); // A and its branch
    EXPECT_EQ(mLink("A")->m1stNodeColor(), set3);
    EXPECT_EQ(mLink("A1")->m1stNodeColor(), set3);
    EXPECT_EQ(mLink("A")->mGetDescOverridePositionFromAboveA(1), 2);
    EXPECT_EQ(mLink("B")->m1stNodeColor(), plain);

    // A1's own custom colour wins over the mode it gets from A. The colour counts only with
    // pUseCustomNode set, so both are written in one transaction.
    mInTransaction([&] {
        mLink("A1")->p1stCustomColors()->set_pNodeColor(clLime);
        mLink("A1")->p1stCustomColors()->set_pUseCustomNode(true);
    });
    EXPECT_EQ(mLink("A1")->m1stNodeColor(), clLime);

    // Inactivity wins over both the override on A and the custom colour on A1. A takes the colour
    // set for inactive nodes, and A1, itself still active, the one for nodes under an inactive
    // parent.
    fA->set_pIsActive(false);
    EXPECT_EQ(mLink("A")->m1stNodeColor(), mScheme()->pInactiveNodeColorSet()->mNodeColor1st());
    EXPECT_EQ(mLink("A1")->m1stNodeColor(), mScheme()->pInactiveParentNodeColorSet()->mNodeColor1st());
    EXPECT_EQ(mLink("A")->mActiveBackgroundColor(), mScheme()->pBackgroundColor());
}

TEST_F(DisplayLinkLooksTest, TheHookedViewDrawsNodesInTheirColours) {
    mShow();
    mLink("B")->set_pNodeColorStyleOverride(5);
    const TColor wanted = mOverrideSet(5).mNodeColor1st();
    // Another node is selected so that B's row is drawn in its own colours and not as the
    // selection.
    fTree->set_Selected(mNode("A"));
    fForm->SetBounds(0, 0, 400, 300);
    fTree->SetBounds(0, 0, 300, 200);
    fForm->Widget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fForm->Widget()));
    const QImage image = fTree->Widget()->grab().toImage();
    // DisplayRect counts from the viewport, but the grabbed image covers the whole widget with its
    // frame, so the row is moved by the viewport's position before pixels are read.
    const QPoint offset = static_cast<QAbstractScrollArea*>(fTree->Widget())->viewport()->geometry().topLeft();
    const QRect row = mNode("B")->DisplayRect(true).translated(offset);
    int hits = 0;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right() && x < image.width(); ++x)
            hits += image.pixel(x, y) == ColorToQColor(wanted).rgb();
    // One pixel of exactly the wanted colour is enough, because the number of such pixels depends
    // on the font and its smoothing.
    EXPECT_GT(hits, 0);
}

TEST_F(DisplayLinkLooksTest, ViewStateIsReadAtBuildAndGivenBack) {
    // The value holds two groups of six fields, the first for the 1st node colours and the second
    // for the 2nd. Here they give A a bold red and a green.
    mAdd(fA, "CS-DE-MainDisplay-", "clRed clBlack 1 1 0 1 clGreen clBlack 1 1 0 1");
    mAdd(fB, "CS-DE-MainDisplay-", "clRed notacolour 1 1 0 1 clGreen clBlack 1 1 0 1");
    mAdd(fB, "OM-DE-MainDisplay-", "-4");
    mAdd(fRoot.get(), "TPOI--MainDisplay-", "alltop 250 -1 -1 -1");
    TEC_DLink* top = mShow();
    EXPECT_EQ(mLink("A")->m1stNodeColor(), clRed);
    EXPECT_EQ(mLink("A")->m1stNodeStyle(), TFontStyles{fsBold});
    EXPECT_EQ(mLink("A")->m2ndNodeColor(), clGreen);
    // A damaged value leaves the defaults and the rest of the node's state.
    EXPECT_FALSE(mLink("B")->p1stCustomColors()->pUseCustomNode());
    EXPECT_EQ(mLink("B")->pNodeColorStyleOverride(), -4);
    EXPECT_EQ(top->pTreeViewToPageControlOrientation(), tpoAllT);
    EXPECT_EQ(top->pTopHeight(), 250);

    // Writing the state out must give the text that was read. B has no colour item, since its
    // damaged value left the colours at their defaults, but its mode of -4 is still written.
    THarnessExportList list;
    mAddLinkViewStateItems(list, "k", mLink("A")->mLinkViewState());
    mAddLinkViewStateItems(list, "m", mLink("B")->mLinkViewState());
    mAddTreeViewStateItems(list, kFamily, top->mViewStateLabel(), top->mTreeViewState());
    QString value;
    ASSERT_TRUE(list.mTargetExists("CS-k", value));
    EXPECT_EQ(value, "clRed clBlack 1 1 0 1 clGreen clBlack 1 1 0 1");
    EXPECT_FALSE(list.mTargetExists("CS-m", value));
    ASSERT_TRUE(list.mTargetExists("OM-m", value));
    EXPECT_EQ(value, "-4");
    ASSERT_TRUE(list.mTargetExists("TPOI--MainDisplay-", value));
    EXPECT_EQ(value, "alltop 250 -1 -1 -1");
}

TEST_F(DisplayLinkLooksTest, ColourSettingsRollBackWithTheirTransaction) {
    mShow();
    TEC_DLink* a = mLink("A");
    a->set_pNodeColorStyleOverride(2);
    // The flag is cleared first, so that finding it set at the end can only come from the changes
    // made after this line.
    fRoot->pPlug()->mSetReady(nmPersistA, false);
    // The exception leaves mInTransaction after both changes were made, so the old mode 2 and the
    // empty style can only come from the rollback.
    EXPECT_THROW(mInTransaction([&] {
                     a->mNodeColorStyleOverride_<2>(nullptr);
                     a->p2ndCustomStyles()->set_pNodeStyle({fsItalic});
                     throw Exception("stop");
                 }),
                 Exception);
    EXPECT_EQ(a->pNodeColorStyleOverride(), 2);
    EXPECT_EQ(a->p2ndCustomStyles()->pNodeStyle(), TFontStyles{});
    // Applied to a node that already has mode 2, the command for mode 2 switches to the branch
    // form, -2.
    mInTransaction([&] { a->mNodeColorStyleOverride_<2>(nullptr); });
    EXPECT_EQ(a->pNodeColorStyleOverride(), -2);
    EXPECT_TRUE(fRoot->pPlug()->mIsReady(nmPersistA)); // a change of the primary file
    EXPECT_EQ(a->mNewNodeColorStyleOverride(12), 0);
}

TEST_F(DisplayLinkLooksTest, TheTopLinkLaysOutTreeAndFieldsForEveryLink) {
    fForm->SetBounds(0, 0, 600, 400);
    // The page control sits in this panel, so hiding the fields can be seen on the panel's
    // Visible.
    auto* fields = Create<TPanel>(fForm.get());
    fields->set_Parent(fForm.get());
    fields->set_Align(alClient);
    fPages->set_Parent(fields);
    auto* splitter = Create<TSplitter>(fForm.get());
    splitter->set_Parent(fForm.get());
    TEC_DLink* top = mShow();
    top->set_pSplitter(splitter);
    top->set_pHoldingControl(fForm.get());
    top->set_pIsShowingDL(true);
    top->mResetOrientationOffsets(-11, 0, -11, 0);
    EXPECT_EQ(fTree->Align(), alLeft);
    // Half of the form's width of 600. The height of 189 further down is half of 400 less the 11
    // given as offset.
    EXPECT_EQ(top->pLeftWidth(), 300);

    // Cleared so that the check after the command proves that the command itself sets it.
    gIsInsideMenuEvent = false;
    // Commands called on A1 and B act on the layout that the top link holds, whichever link's menu
    // they come from.
    mLink("A1")->mTopBottomToLeftRightOrReverse(nullptr);
    EXPECT_TRUE(gIsInsideMenuEvent);
    EXPECT_EQ(top->pTreeViewToPageControlOrientation(), tpoTop);
    EXPECT_EQ(top->pTopHeight(), 189);
    mLink("B")->mToggleTreeviewFullsize(nullptr);
    EXPECT_FALSE(mLink("B")->mNodeFieldsAreVisible());
    EXPECT_FALSE(fields->Visible());
    EXPECT_EQ(mLink("B")->pSplitter(), nullptr); // only the top link holds one
}

// Outside a menu command the popup menu is rebuilt for the selected node at once; inside
// one it keeps its items until idle time, and a node deleted meanwhile gets none.
TEST_F(DisplayLinkLooksTest, InsideAMenuCommandThePopupWaitsForIdleTime) {
    gIsInsideMenuEvent = false; // an earlier command's idle time has passed
    mShow();
    TPopupMenu* menu = fTree->PopupMenu();
    ASSERT_NE(menu, nullptr);
    const auto captions = [&] {
        QStringList list;
        for (int i = 0; i < menu->Items()->Count(); ++i) list << menu->Items()->Items(i)->Caption();
        return list;
    };
    fTree->set_Selected(mNode("B"));
    const QStringList forItem = captions();
    fTree->set_Selected(mNode("Title"));
    const QStringList forRoot = captions();
    // The two menus must differ, or the later comparisons could not tell a rebuilt menu from an
    // old one.
    ASSERT_NE(forItem, forRoot);

    TEC_DLink::mCheckIfInsideMenuEvent();
    fTree->set_Selected(mNode("B"));
    EXPECT_EQ(gPendingPopupTreeNode, mNode("B"));
    EXPECT_EQ(captions(), forRoot) << "not rebuilt inside the command";
    // Expanding records the node in gLastExpandedTreeNode, which gives the idle step something to
    // clear.
    mNode("A")->set_Expanded(true);
    bool done = false;
    // Called directly in place of the application's idle loop. It builds the menu for the pending
    // node, then ends the command state and forgets the remembered node and link.
    TEC_DLink::mOnIdleBuildPopup(nullptr, done);
    EXPECT_EQ(captions(), forItem);
    EXPECT_FALSE(gIsInsideMenuEvent);
    EXPECT_EQ(gLastExpandedTreeNode, nullptr);
    EXPECT_EQ(gPendingPopupDLink, nullptr);

    // The command state has ended, so this selection rebuilds the menu at once and gives the later
    // comparison its known starting point.
    fTree->set_Selected(mNode("Title"));
    TEC_DLink::mCheckIfInsideMenuEvent();
    fTree->set_Selected(mNode("A1"));
    mInTransaction([&] { fA->Delete(0); }); // A1 and its node go
    EXPECT_EQ(gPendingPopupTreeNode, nullptr);
    // With no node pending nothing is built, yet the command state and the pending link must still
    // be cleared, or later selections would go on waiting.
    TEC_DLink::mOnIdleBuildPopup(nullptr, done);
    EXPECT_EQ(captions(), forRoot) << "nothing built for the node that went";
    EXPECT_FALSE(gIsInsideMenuEvent);
    EXPECT_EQ(gPendingPopupDLink, nullptr);
}

} // namespace
} // namespace quill::testing
