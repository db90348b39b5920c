/*
 * Checks how a TTreeViewLayout arranges a tree view, a splitter and a fields panel, and which size
 * it stores for each side. The fixture is the layout's host and hands it the tree view and the
 * page control, while a TFakeLink counts the committed changes. Setters store and commit even
 * before the layout is live; Show() makes it live, and from then on a change of orientation or
 * size moves the controls. The tests compare the controls' bounds with the stored sizes, the
 * commit count and the state text.
 */
#include "framework/ui/tree_view_layout.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/tree_view.h"
#include "tests/framework/ui/fake_link.h"
#include "tests/support/qt_printers.h"
#include "tests/support/manager_fixture.h"

#include <gtest/gtest.h>

using namespace quill;
using namespace quill::vcl;

namespace {

// A 600 x 400 holding panel with the tree view, the splitter and the fields panel that
// holds the page control, as a document's tab lays them out.
class TreeViewLayoutTest : public quill::testing::ManagerFixture, public TTreeLayoutHost {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        fForm.SetBounds(0, 0, 600, 400);
        fTree = Create<TTreeView>(&fForm);
        fSplitter = Create<TSplitter>(&fForm);
        fFields = Create<TPanel>(&fForm);
        fPages = Create<TPageControl>(&fForm);
        fTree->set_Parent(&fForm);
        fSplitter->set_Parent(&fForm);
        fFields->set_Parent(&fForm);
        fFields->set_Align(alClient);
        fPages->set_Parent(fFields);
        fPages->set_Align(alClient);
        // The fixture itself is the host, so fTree and fPages must be set before the layout can
        // ask for them.
        fLayout = std::make_unique<TTreeViewLayout>(*this, fLink.mRecorder());
        fLayout->set_pSplitter(fSplitter);
        fLayout->set_pHoldingControl(&fForm);
    }
    void TearDown() override {
        // The layout goes while the manager, the link and the controls are still there.
        fLayout.reset();
        ManagerFixture::TearDown();
    }
    TTreeView* mLayoutTreeView() const override { return fTree; }
    TPageControl* mLayoutPageControl() const override { return fPages; }
    // What the main window does when it first shows an outline.
    void Show() {
        fLayout->set_pIsShowingDL(true);
        // The offsets are added to half the panel: a top or bottom tree gets 400 / 2 - 11 = 189, a
        // left or right one 600 / 2 + 0 = 300.
        fLayout->mResetOrientationOffsets(-11, 0, -11, 0);
    }

    TPanel fForm;
    TTreeView* fTree = nullptr;
    TSplitter* fSplitter = nullptr;
    TPanel* fFields = nullptr;
    TPageControl* fPages = nullptr;
    quill::testing::TFakeLink fLink;
    std::unique_ptr<TTreeViewLayout> fLayout;
};

TEST_F(TreeViewLayoutTest, NothingIsLaidOutBeforeTheLayoutIsLive) {
    fLayout->set_pLeftWidth(250);
    fLayout->set_pTreeViewToPageControlOrientation(tpoTop);
    EXPECT_EQ(fLink.fCommits, 2); // stored and recorded all the same
    EXPECT_EQ(fTree->Align(), alNone);
    fLayout->set_pSplitter(nullptr);
    Show(); // live, but without a splitter
    EXPECT_EQ(fTree->Align(), alNone);
    // No size was computed either; -1 means that none has been set.
    EXPECT_EQ(fLayout->pTopHeight(), -1);
}

TEST_F(TreeViewLayoutTest, ShowingWithoutSavedLayoutSplitsTheWidthInHalf) {
    Show();
    EXPECT_EQ(fTree->BoundsRect(), QRect(0, 0, 300, 400));
    EXPECT_TRUE(fSplitter->Visible());
    EXPECT_EQ(fSplitter->Align(), alLeft);
    EXPECT_EQ(fSplitter->Left(), 300);
    EXPECT_EQ(fFields->Left(), 300 + fSplitter->Width());
    EXPECT_EQ(fLayout->pLeftWidth(), 300);
    EXPECT_EQ(fLink.fCommits, 1); // the computed width is a change of the document
    EXPECT_FALSE(fLayout->mIsDefaultLayout());
    // The orientation comes first, then the top height, the left width and the sizes of the other
    // two sides, -1 where none is set.
    EXPECT_EQ(fLayout->mViewStateText(), "left -1 300 -1 -1");
}

struct TSideCase {
    TTreeViewToPageControlOrientation fOrientation;
    QRect fTree;
    // Not looked at for the full orientations, whose rows hold -1.
    int fSize;
};

TEST_F(TreeViewLayoutTest, EachOrientationStacksTreeSplitterAndFields) {
    // A bottom tree begins at 400 - 189 = 211 and a right one at 600 - 300 = 300. The full
    // orientations give the tree the whole panel and hide the splitter and the fields.
    const TSideCase cases[] = {
        {tpoTop, {0, 0, 600, 189}, 189},     {tpoLeft, {0, 0, 300, 400}, 300},
        {tpoBottom, {0, 211, 600, 189}, 189}, {tpoRight, {300, 0, 300, 400}, 300},
        {tpoAllT, {0, 0, 600, 400}, -1},     {tpoAllR, {0, 0, 600, 400}, -1},
    };
    Show();
    for (const auto& c : cases) {
        fLayout->set_pTreeViewToPageControlOrientation(c.fOrientation);
        const QString name = mOrientationName(c.fOrientation);
        EXPECT_EQ(fTree->BoundsRect(), c.fTree) << name.toStdString();
        const bool side = mIsSideOrientation(c.fOrientation);
        EXPECT_EQ(fSplitter->Visible(), side) << name.toStdString();
        EXPECT_EQ(fFields->Visible(), side) << name.toStdString();
        if (!side) continue;
        EXPECT_EQ(fLayout->pSize(mSideOf(c.fOrientation)), c.fSize);
        // The splitter touches the tree, and the fields take the rest.
        EXPECT_EQ(fSplitter->ResizeControl(), fTree) << name.toStdString();
        EXPECT_FALSE(fFields->BoundsRect().intersects(fTree->BoundsRect())) << name.toStdString();
        EXPECT_FALSE(fFields->BoundsRect().intersects(fSplitter->BoundsRect())) << name.toStdString();
        // The three areas must add up to the whole panel; a gap between them would make the sum
        // smaller.
        EXPECT_EQ(fFields->Width() * fFields->Height() + fTree->Width() * fTree->Height() +
                      fSplitter->Width() * fSplitter->Height(),
                  600 * 400);
    }
}

TEST_F(TreeViewLayoutTest, SavedSizesThatLeaveTooLittleRoomAreCentred) {
    fForm.set_Width(350);
    // The saved top height is 250 and the saved left width 300.
    fLayout->mReadViewStateText("left 250 300 -1 -1");
    const int before = fLink.fCommits;
    Show();
    // A side tree must leave 100 for the fields. It does not here, so half the width, 350 / 2 =
    // 175, replaces the saved 300 and is committed as one change.
    EXPECT_EQ(fTree->Width(), 175); // 350 < 300 + 100
    EXPECT_EQ(fLayout->pLeftWidth(), 175);
    EXPECT_EQ(fLink.fCommits, before + 1);

    fForm.set_Width(400);
    fLayout->set_pLeftWidth(250); // 400 is not below 350: stays
    EXPECT_EQ(fTree->Width(), 250);
    // The saved top height of 250 is judged only now that its side is shown. It would have to
    // leave 180, and 400 is less than 430, so 400 / 2 - 11 = 189 replaces it while the left width
    // stays.
    fLayout->set_pTreeViewToPageControlOrientation(tpoTop); // 400 < 250 + 180
    EXPECT_EQ(fTree->Height(), 189);
    EXPECT_EQ(fLayout->mViewStateText(), "top 189 250 -1 -1");
}

TEST_F(TreeViewLayoutTest, CommandsFlipHideAndCentre) {
    Show();
    fLayout->mTopBottomToLeftRightOrReverse();
    EXPECT_EQ(fLayout->pTreeViewToPageControlOrientation(), tpoTop);
    fLayout->mTopBottomToLeftRightOrReverse();
    EXPECT_EQ(fLayout->pTreeViewToPageControlOrientation(), tpoLeft);

    fSplitter->MoveBy(40); // dragging stores the new width of this side only
    EXPECT_EQ(fLayout->pLeftWidth(), 340);
    EXPECT_EQ(fLayout->pTopHeight(), 189);
    // The full orientation remembers its side: left becomes tpoAllL, so the second toggle finds
    // its way back to left and to the stored 340.
    fLayout->mToggleTreeviewFullsize();
    EXPECT_EQ(fLayout->pTreeViewToPageControlOrientation(), tpoAllL);
    EXPECT_FALSE(fLayout->mNodeFieldsAreVisible());
    fLayout->mCenterTheDivider(); // nothing in a full orientation
    EXPECT_EQ(fLayout->pLeftWidth(), 340);
    fLayout->mToggleTreeviewFullsize();
    EXPECT_EQ(fTree->BoundsRect(), QRect(0, 0, 340, 400)); // same side, same size
    EXPECT_TRUE(fFields->Visible());
    fLayout->mCenterTheDivider();
    EXPECT_EQ(fTree->Width(), 300);
    EXPECT_EQ(fLayout->pLeftWidth(), 300);
}

TEST_F(TreeViewLayoutTest, SplitterGetsItsOwnHandlerBack) {
    struct TCount {
        int fCalls = 0;
        void mMoved(TObject*) { ++fCalls; }
    } own;
    TSplitter other;
    other.set_OnMoved(Method<&TCount::mMoved>(&own));
    fLayout->set_pSplitter(&other);
    // The layout has put its own handler in place of the splitter's and must keep the old one, to
    // call it and to give it back.
    EXPECT_NE(other.OnMoved(), Method<&TCount::mMoved>(&own));
    other.MoveBy(1); // the layout's handler calls the splitter's own
    EXPECT_EQ(own.fCalls, 1);
    // Both the splitter and its handler's object are locals, so the layout has to release them
    // before the test ends.
    fLayout->set_pSplitter(nullptr);
    EXPECT_EQ(other.OnMoved(), Method<&TCount::mMoved>(&own));
    EXPECT_FALSE(fSplitter->OnMoved()); // the first splitter had none
}

TEST_F(TreeViewLayoutTest, DamagedStoredSizesAreSafe) {
    // Stored sizes can be any int, so sums with them must not overflow.
    fLayout->mReadViewStateText("bottom 2147483647 -2147483648 2147483647 2147483647");
    fLayout->mResetOrientationOffsets(INT_MIN, INT_MAX, INT_MIN, INT_MAX);
    fLayout->set_pIsShowingDL(true);
    fLayout->mResetOrientation();
    // Half of 400 is added to the offset, and INT_MIN + 200 still fits an int.
    EXPECT_EQ(fLayout->pBottomHeight(), INT_MIN + 200);
    EXPECT_EQ(fTree->Height(), 0); // a control never gets a negative size
    fLayout->set_pTreeViewToPageControlOrientation(tpoRight);
    // Half of 600 plus INT_MAX does not fit, so the width stays at INT_MAX instead of wrapping to
    // a negative number. The tree itself gets no more than the panel's 600.
    EXPECT_EQ(fLayout->pRightWidth(), INT_MAX);
    EXPECT_EQ(fTree->Width(), 600);
}

} // namespace
