/*
 * Checks that a combo box bound to an enumeration property of a report follows the property and
 * writes the user's choice back. Each test builds a link through mBind, acts on the Qt combo box
 * under it, and compares the property with the box's index. The links hang on a bracket attached
 * to the report, so the bracket has to go before the report does.
 */
#include "reports/ui/report_combo_links.h"

#include "framework/ui/display_links.h"
#include "platform/vcl/containers.h"
#include "tests/reports/report_fixture.h"

#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

namespace quill::testing {
namespace {

using namespace vcl;

// One report property shown on a panel through one combo-box link.
class ReportComboLinksTest : public ReportFixture {
protected:
    // L is the link class expected for the property type P. The recipe creates it as a general
    // link, hence the cast, and the edit control must exist before the link is selected. Selecting
    // it inside a transaction is what fills the box from the property.
    template <class L, class P> L* mBind(P& yProperty) {
        fBracket = std::make_unique<TEC_Bracket>(yProperty.pPlug());
        THLinkDNAForDisplay recipe(&TEC_DLink::StaticClass(), {}, "MainView", true, false, false, false,
                                   true, 0, 0, DisplayClassOf<L>(), &yProperty);
        auto* link = static_cast<L*>(
            recipe.mBuildLink(&yProperty, fBracket.get(), false, false, false, nullptr, -1));
        link->mBuildEditControl(gWinContainerList, &fPanel, "qCombo", "Label", "Hint", true, false, 0, 0);
        mInTransaction([&] { link->mSelectThisObject(true); });
        return link;
    }
    // The user picks an item (or clears the choice with -1).
    static void mChoose(TComboBox* yBox, int yIndex) {
        // Qt emits activated for user actions and not for setCurrentIndex, so the signal is sent
        // by hand to make the change look like a pick.
        yBox->Editor()->setCurrentIndex(yIndex);
        emit yBox->Editor()->activated(yIndex);
    }
    void SetUp() override {
        ReportFixture::SetUp();
        fReport = std::make_unique<TQOReport>();
    }
    // The links go before the report they show.
    void TearDown() override {
        fBracket.reset();
        fReport.reset();
        ReportFixture::TearDown();
    }
    TPanel fPanel;
    std::unique_ptr<TQOReport> fReport;
    std::unique_ptr<TEC_Bracket> fBracket;
};

TEST_F(ReportComboLinksTest, ItemsAreTheCaptionsAndTheChoiceSetsTheMember) {
    TQOReport& r = *fReport;
    auto* link = mBind<TEC_DLink_TComboBox_TQORNodeFilter>(*r.pNodeFilter());
    TComboBox* box = link->pComboBox();
    ASSERT_TRUE(box);
    ASSERT_EQ(box->Items().Count(), 3);
    EXPECT_EQ(box->Items().Strings(1), "only visible nodes in branch");
    EXPECT_EQ(box->ItemIndex(), 0);

    mChoose(box, 2);
    EXPECT_EQ(r.pNodeFilter->pValue(), TQORNodeFilter::Single);
    r.pNodeFilter->set_pValue(TQORNodeFilter::Visible);
    EXPECT_EQ(box->ItemIndex(), 1) << "the publication moves the box";

    // The item already chosen changes nothing; no selection sets the first member.
    r.pPlug()->mResetPersistReady(false);
    // The property is already Visible, index 1. With the changed flags cleared just before, a
    // needless write would show up in mSavePrimary.
    mChoose(box, 1);
    EXPECT_FALSE(r.pPlug()->mSavePrimary());
    mChoose(box, -1);
    EXPECT_EQ(r.pNodeFilter->pValue(), TQORNodeFilter::All);
}

// Keys on the box choose as its list does; the choice written back keeps the box there.
TEST_F(ReportComboLinksTest, KeysOnTheBoxChooseTheFollowingMembers) {
    TQOReport& r = *fReport;
    TComboBox* box = mBind<TEC_DLink_TComboBox_TQORNodeFilter>(*r.pNodeFilter())->pComboBox();
    // The value starts at All, so one Down gives Visible and the next gives Single, each written
    // to the property at once.
    QTest::keyClick(box->Editor(), Qt::Key_Down);
    EXPECT_EQ(r.pNodeFilter->pValue(), TQORNodeFilter::Visible);
    QTest::keyClick(box->Editor(), Qt::Key_Down);
    EXPECT_EQ(r.pNodeFilter->pValue(), TQORNodeFilter::Single);
    EXPECT_EQ(box->ItemIndex(), 2);
}

TEST_F(ReportComboLinksTest, EachLinkShowsItsOwnTable) {
    TQOReport& r = *fReport;
    // Set before binding, so the box has to take its first index, 1, from the property and not
    // from a later publication.
    r.pUseTitleMode->set_pValue(TQOReTitleOnOrOff::ostLeftTitle);
    auto* title = mBind<TQOReTitleOnOrOff::TEC_DLink_TComboBox_TENum>(*r.pUseTitleMode());
    EXPECT_EQ(title->ClassName(), "TEC_DLink_TComboBox_TENum");
    EXPECT_EQ(title->pComboBox()->Items().Strings(0), "Centered Title");
    EXPECT_EQ(title->pComboBox()->ItemIndex(), 1);
    mChoose(title->pComboBox(), 2);
    EXPECT_EQ(r.pUseTitleMode->pValue(), TQOReTitleOnOrOff::ostOnlyOutline);
    // mBind constructs the new bracket before the assignment destroys the old one. Resetting here
    // removes the first link before the next is built.
    fBracket.reset();

    auto* mode = mBind<TEC_DLink_TComboBox_TQORPrefixMode>(*r.pPrefixMode());
    EXPECT_EQ(mode->pComboBox()->Items().Strings(2), "a dot chain ");
    EXPECT_EQ(mode->pComboBox()->ItemIndex(), 1);
    fBracket.reset();

    auto* fields = mBind<TEC_DLink_TComboBox_TQORReportNodeFieldExport>(*r.pNodeFieldExport());
    mChoose(fields->pComboBox(), 2);
    EXPECT_EQ(r.pNodeFieldExport->pValue(), TQORReportNodeFieldExport::OnlyFields);
}

} // namespace
} // namespace quill::testing
