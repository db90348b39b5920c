// The node commands' colour dialogs on a shown test model: what OK writes back, in one
// transaction, and which scheme the outline takes.

#include "colorschemes/ui/color_dialog_openers.h"
#include "colorschemes/ui/color_scheme_dialog.h"
#include "colorschemes/ui/node_styles_dialog.h"
#include "platform/vcl/dialogs.h"
#include "tests/framework/ui/display_fixture.h"

#include <gtest/gtest.h>

namespace quill::testing {
namespace {

class ColorDialogOpenersTest : public DisplayLinksTest {
protected:
    TColorDialogOpeners openers;
    vcl::TScriptedDialogService dialogs;
    vcl::TModalScript script;
    template <class D, class F> void mAnswer(F yAct, vcl::TModalResult yResult = vcl::mrOk) {
        script.mSteps.push_back([yAct, yResult](vcl::TForm& yForm) {
            yAct(dynamic_cast<D&>(yForm));
            yForm.set_ModalResult(yResult);
        });
    }
    TEC_DLink* mLink(const QString& yText) const { return TEC_DLink::mGetDLinkFromTreeNodeC(mNode(yText)); }
    bool mDocumentChanged() const { return fRoot->pPlug()->mSavePrimary(); }
};

TEST_F(ColorDialogOpenersTest, NodeDialogWritesTwentyValuesInOneTransaction) {
    mShow();
    fRoot->pPlug()->mResetPersistReady(false);
    TEC_DLink* a = mLink("A");
    a->p2ndCustomStyles()->set_pDescStyle({fsItalic});
    fRoot->pPlug()->mResetPersistReady(false);
    TqVRNColorStylesDialog* seen = nullptr;
    mAnswer<TqVRNColorStylesDialog>([&](TqVRNColorStylesDialog& d) { seen = &d; });
    openers.mChangeColorsAndStyles(*a);
    ASSERT_TRUE(seen);
    EXPECT_FALSE(mDocumentChanged()); // nothing differed: nothing written

    mAnswer<TqVRNColorStylesDialog>([&](TqVRNColorStylesDialog& d) {
        EXPECT_EQ(d.p2ndDescStyle(), TFontStyles{fsItalic});
        d.set_p1stNodeColor(clRed);
        d.set_p1stUseCustomNodeColor(true);
        d.set_p2ndUseNodeStyleForDesc(true);
    });
    // One transaction: a rollback of the outer one takes every value back.
    mInTransaction([&] {
        openers.mChangeColorsAndStyles(*a);
        EXPECT_EQ(a->p1stCustomColors()->pNodeColor(), clRed);
        gVRNManager->set_pOKToCommit(false);
    });
    EXPECT_EQ(a->p1stCustomColors()->pNodeColor(), 0);
    EXPECT_FALSE(a->p1stCustomColors()->pUseCustomNode());
    mAnswer<TqVRNColorStylesDialog>([&](TqVRNColorStylesDialog& d) {
        d.set_p1stNodeColor(clRed);
        d.set_p1stUseCustomNodeColor(true);
        d.set_p2ndUseNodeStyleForDesc(true);
    });
    openers.mChangeColorsAndStyles(*a);
    EXPECT_TRUE(mDocumentChanged());
    EXPECT_EQ(a->m1stNodeColor(), clRed);
    EXPECT_TRUE(a->p2ndCustomStyles()->pUseNodeForDesc());
    EXPECT_EQ(a->p2ndCustomStyles()->pDescStyle(), TFontStyles{fsItalic});

    // Closed any other way: nothing changes.
    mAnswer<TqVRNColorStylesDialog>([](TqVRNColorStylesDialog& d) { d.set_p1stNodeColor(clBlue); },
                                    vcl::mrCancel);
    openers.mChangeColorsAndStyles(*a);
    EXPECT_EQ(a->p1stCustomColors()->pNodeColor(), clRed);
}

TEST_F(ColorDialogOpenersTest, SchemeDialogCopiesBackAndTheOutlineTakesTheChosenScheme) {
    TEC_DLink* top = mShow();
    TOneColorScheme* before = top->pActiveColorScheme();
    ASSERT_EQ(gColorSchemeList->IndexOf(before), 1);
    TColorSchemeList* shown = nullptr;
    // Cancel leaves the global list.
    mAnswer<TqColorSchemeDialog>(
        [&](TqColorSchemeDialog& d) {
            shown = d.pSchemeList();
            EXPECT_EQ(d.pActiveScheme()->pShadow(), before);
            d.pActiveScheme()->set_pColorSchemeName("renamed");
        },
        vcl::mrCancel);
    openers.mSelectAndEditColorSchemes(*mLink("A"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(before->pColorSchemeName(), "Black on White");

    // A rename and a clone chosen: copied back, the new scheme taken by position.
    mAnswer<TqColorSchemeDialog>([&](TqColorSchemeDialog& d) {
        d.pActiveScheme()->set_pColorSchemeName("renamed");
        d.qCloneSelectedColorScheme();
    });
    openers.mSelectAndEditColorSchemes(*mLink("A"));
    EXPECT_EQ(before->pColorSchemeName(), "renamed");
    ASSERT_EQ(gColorSchemeList->Count(), 4);
    EXPECT_EQ(top->pActiveColorScheme(), gColorSchemeList->Items(2));
    EXPECT_EQ(gColorSchemeList->Items(2)->pColorSchemeName(), "renamed (2)");

    // The outline's scheme deleted: it goes to the bin and the outline takes the default.
    dialogs.mAnswers = {vcl::IDYES};
    mAnswer<TqColorSchemeDialog>([&](TqColorSchemeDialog& d) {
        d.qDeleteSelectedColorScheme();
        d.set_pActiveScheme(nullptr);
    });
    TOneColorScheme* clone = gColorSchemeList->Items(2);
    openers.mSelectAndEditColorSchemes(*top);
    EXPECT_EQ(gColorSchemeList->Count(), 3);
    EXPECT_FALSE(clone->mIsActive());
    EXPECT_EQ(gColorSchemeList->pGarbageBinForDeletedSchemes()->IndexOf(clone), 0);
    EXPECT_EQ(top->pActiveColorScheme(), gColorSchemeList->mRetrieveTheColorSchemeByIndex(-1));

    // OK with nothing selected keeps a scheme that is still in the list.
    top->set_pActiveColorScheme(gColorSchemeList->Items(0));
    mAnswer<TqColorSchemeDialog>([&](TqColorSchemeDialog& d) {
        d.set_pActiveScheme(nullptr);
    });
    openers.mSelectAndEditColorSchemes(*top);
    EXPECT_EQ(top->pActiveColorScheme(), gColorSchemeList->Items(0));
}

} // namespace
} // namespace quill::testing
