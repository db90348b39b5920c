/*
 * Drives a report preview's delayed rendering against a window struct that counts its renders. A
 * changed report property starts the refresh object's timer if the window says it is showing, and
 * when the interval passes the window's render handler runs. The tests let time pass by calling
 * mElapse, so nothing waits on a real clock.
 */
#include "reports/ui/preview_refresh.h"

#include "reports/report_model.h"
#include "tests/support/manager_fixture.h"

#include <gtest/gtest.h>

namespace quill::testing {
namespace {

struct TWindowState {
    bool fShowing = true;
    int fRendered = 0;
    bool mIsShowing() { return fShowing; }
    void mRender(TObject*) { ++fRendered; }
};

class PreviewRefreshTest : public ManagerFixture {
protected:
    TWindowState window;
    std::unique_ptr<TQORPreviewRefresh> refresh;
    std::unique_ptr<TQOReport> report;
    void SetUp() override {
        ManagerFixture::SetUp();
        report = std::make_unique<TQOReport>();
        refresh = std::make_unique<TQORPreviewRefresh>();
        refresh->set_OnIsShowing(TQueryEvent::Of<&TWindowState::mIsShowing>(&window));
        refresh->set_OnRefresh(Method<&TWindowState::mRender>(&window));
        SetReportWindow(refresh.get());
    }
    // Both objects are released before the base fixture shuts down; left to the destructor, they
    // would outlive that call.
    void TearDown() override {
        report.reset();
        refresh.reset();
        ManagerFixture::TearDown();
    }
    // The timer's interval passes.
    void mElapse() { refresh->qRefreshTimer()->mElapse(); }
};

TEST_F(PreviewRefreshTest, NameAndNotesRenderNothingOtherChangesRenderOnce) {
    report->pQOReportName->set_pValue("A name");
    report->pQORNotes->set_pValue("notes");
    EXPECT_FALSE(refresh->qRefreshTimer()->Enabled());
    mElapse();
    EXPECT_EQ(window.fRendered, 0);
    // Three changes in a row leave one pending run: the first mElapse renders and the second finds
    // nothing to do, so the count ends at 1.
    for (const char* divider : {" ", " -", " - "}) report->pPrefixTextDivider->set_pValue(divider);
    EXPECT_TRUE(refresh->qRefreshTimer()->Enabled());
    EXPECT_EQ(refresh->qRefreshTimer()->Interval(), 400);
    mElapse();
    mElapse();
    EXPECT_EQ(window.fRendered, 1);
}

TEST_F(PreviewRefreshTest, NothingRestartsWhileHiddenOrWhileTheEditorIsOpen) {
    window.fShowing = false;
    report->pNodeIndent->set_pValue(12);
    EXPECT_FALSE(refresh->qRefreshTimer()->Enabled());
    window.fShowing = true;
    refresh->set_pListEditorIsOpen(true);
    report->pNodeIndent->set_pValue(24);
    report->pNodeLeftIndent->set_pValue(6);
    mElapse();
    EXPECT_EQ(window.fRendered, 0);
    // Two indent changes were held back while the editor was open. Clearing the flag renders right
    // away, without mElapse, and leaves no run pending.
    refresh->set_pListEditorIsOpen(false);
    EXPECT_EQ(window.fRendered, 1) << "closing the editor renders once";
    mElapse();
    EXPECT_EQ(window.fRendered, 1);
}

} // namespace
} // namespace quill::testing
