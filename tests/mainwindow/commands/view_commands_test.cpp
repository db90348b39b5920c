// The view, font and colour commands of the main window: setter ranges, the layout and
// size keys, word wrap, the summary hint, override keys, stepping through the schemes,
// the Colors menu and the scheme's colours on the tree and fields.

#include "tests/mainwindow/main_window_fixture.h"

#include "framework/colors/color_schemes.h"
#include "framework/objects/manager.h"
#include "framework/ui/display_links.h"
#include "framework/ui/node_dialog_hooks.h"

#include <functional>

#include "platform/vcl/containers.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace quill::testing {
namespace {

// Checks that a view option, the ticks of its actions and the controls it styles stay in step,
// whichever route changed it. A test changes state through a setter, a key event handed to the
// form's dispatcher or a named action, then reads back the option, the action and the controls.
// Tests of the tree, layout, node colours or schemes call mOpenSelected before running their
// command, since these act on the open outline's links. The scheme tests also work on the global
// gColorSchemeList and stop unless it holds three schemes.
class ViewCommandsTest : public MainWindowFixture {
protected:
    // The event goes straight to the form's dispatcher with yFocus's widget named as the focused
    // one, so no real keyboard focus or active window is needed. The result is the dispatcher's
    // own answer, which the tests expect to be true for a key it acted on.
    bool mPress(vcl::TControl* yFocus, int yKey, Qt::KeyboardModifiers yMods) {
        QKeyEvent e(QEvent::KeyPress, yKey, yMods);
        return form->mDispatchKey(&e, yFocus->Widget(), true);
    }
    // An outline shown in the active tab with its first key's node selected.
    TKTreeOneTree* mOpenSelected() {
        TKTreeOneTree* tab = mOpen("a");
        // The form is only marked as showing here, not shown. A test that measures real geometry
        // has to call Show itself first.
        form->set_pIsShowing(true);
        vcl::TTreeView* tree = tab->pTreeView();
        // The first tree node stands for the outline's root, so its first child is the first key.
        // The override commands change the link of this selected node.
        tree->set_Selected(tree->Items().GetFirstNode()->getFirstChild());
        return tab;
    }
    // Looks the link up from the selection at the time of the call, so it must follow the
    // selecting of a node.
    TEC_DLink* mSelected(TKTreeOneTree* yTab) const {
        return TEC_DLink::mGetDLinkFromTreeNodeC(yTab->pTreeView()->Selected());
    }
    // ASSERT_TRUE leaves this helper only: after a command that fails to execute the calling test
    // still goes on, and the streamed action name tells which one it was.
    void mRun(const char* yAction) { ASSERT_TRUE(mAction(yAction)->Execute()) << yAction; }
};

TEST_F(ViewCommandsTest, SettersClampOrIgnoreOutOfRangeSizes) {
    using F = TqKTreeForm;
    struct TCase {
        void (F::*fSet)(int);
        int (F::*fGet)() const;
        int fValue, fExpected;
    };
    // The rows run in order on one form, so an ignored value must leave what the row before it
    // set. For the field size, 20 is ignored and the starting 8 stays, 14 is taken, 15 is ignored
    // and leaves 14, and 3 is raised to 8. The other three sizes are clamped at both ends, for
    // example 100 to 72 and 3 to 8 for the tree.
    const TCase cases[] = {
        {&F::set_pTreeViewFontSize, &F::pTreeViewFontSize, 100, 72},
        {&F::set_pTreeViewFontSize, &F::pTreeViewFontSize, 3, 8},
        {&F::set_pTreeViewFontSize, &F::pTreeViewFontSize, 30, 30},
        {&F::set_pFontSizeFields, &F::pFontSizeFields, 20, 8}, // above 14: ignored
        {&F::set_pFontSizeFields, &F::pFontSizeFields, 14, 14},
        {&F::set_pFontSizeFields, &F::pFontSizeFields, 15, 14},
        {&F::set_pFontSizeFields, &F::pFontSizeFields, 3, 8},
        {&F::set_pOutlineTabFontSize, &F::pOutlineTabFontSize, 3, 8},
        {&F::set_pOutlineTabFontSize, &F::pOutlineTabFontSize, 20, 14},
        {&F::set_pDefaultREFieldsFontSize, &F::pDefaultREFieldsFontSize, 3, 8},
        {&F::set_pDefaultREFieldsFontSize, &F::pDefaultREFieldsFontSize, 40, 36},
        {&F::set_pDefaultREFieldsFontSize, &F::pDefaultREFieldsFontSize, 20, 20},
    };
    for (const TCase& c : cases) {
        (form.get()->*c.fSet)(c.fValue);
        EXPECT_EQ((form.get()->*c.fGet)(), c.fExpected) << c.fValue;
    }
    // The last field size set above was 3, raised to 8, so the controls must carry the corrected
    // size and not the one asked for.
    EXPECT_EQ(form->qOutlineNodeSummaryMemo->Font().pointSize(), 8);
    EXPECT_EQ(form->qRootModifiedOnValueLabel->Font().pointSize(), 8);
}

TEST_F(ViewCommandsTest, SizeKeysStepTheTreeFieldsAndTabsAndStopAtTheLimits) {
    TKTreeOneTree* tab = mOpenSelected();
    vcl::TTreeView* tree = tab->pTreeView();
    // 8 is the lowest tree size, so after Ctrl+Minus the size must read 8, and one step up from
    // there gives 9 in both the option and the tree's font.
    EXPECT_TRUE(mPress(tree, Qt::Key_Minus, Qt::ControlModifier));
    EXPECT_EQ(form->pTreeViewFontSize(), 8);
    EXPECT_TRUE(mPress(tree, Qt::Key_Equal, Qt::ControlModifier));
    EXPECT_EQ(form->pTreeViewFontSize(), 9);
    EXPECT_EQ(tree->Font().pointSize(), 9);
    // Starts at the upper limit, so that one more step up would ask for 73 and must leave 72.
    form->set_pTreeViewFontSize(72);
    mPress(tree, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(form->pTreeViewFontSize(), 72);
    EXPECT_TRUE(mPress(form->qOutlineNodeTitleEdit, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_EQ(form->pFontSizeFields(), 9);
    EXPECT_EQ(form->qOutlineNodeTitleEdit->Font().pointSize(), 9);
    // 14 is the highest field size. A step to 15 has to leave it, and the key is pressed from the
    // tree this time to show that the fields' size does not depend on which control has the focus.
    form->set_pFontSizeFields(14);
    mPress(tree, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->pFontSizeFields(), 14);
    // Alt with the same keys steps the outline tabs' size instead: 8 to 9 from the tree, then back
    // to 8 from the notes.
    EXPECT_TRUE(mPress(tree, Qt::Key_Equal, Qt::AltModifier));
    EXPECT_EQ(form->pOutlineTabFontSize(), 9);
    EXPECT_EQ(form->qPageControl->Font().pointSize(), 9);
    EXPECT_TRUE(mPress(form->qOutlineNodeNotesRichEdit, Qt::Key_Minus, Qt::AltModifier));
    EXPECT_EQ(form->pOutlineTabFontSize(), 8);
}

TEST_F(ViewCommandsTest, FontNamesMustBeInstalled) {
    const QString own = form->Font().family();
    // A family that is not installed is not kept: the getter then answers with the form's own
    // family, so a name saved on another machine cannot reach the controls.
    form->set_pOutlinePlusFontName("No Such Font Anywhere 7");
    EXPECT_EQ(form->pOutlinePlusFontName(), own);
    form->set_pDefaultREFieldsCustomFontName("No Such Font Anywhere 7");
    EXPECT_EQ(form->pDefaultREFieldsCustomFontName(), own);
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    const QString installed = families.last();
    form->set_pOutlinePlusFontName(installed);
    EXPECT_EQ(form->pOutlinePlusFontName(), installed);
    TKTreeOneTree* tab = mOpenSelected();
    // The name alone does not decide the font. With this flag on, the reset gives the chosen
    // family to the page controls, label, fields and tree; with it off, further down, the tree
    // returns to the form's own family.
    form->FpOutlinePlusFontNameIsCustom = true;
    form->mResetOutlinePlusFontName();
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             form->qPageControl, form->qMovingPageControl, form->qRootCreatedOnValueLabel,
             form->qOutlineNodeKeyWordsEdit, form->qOutlineNodeSummaryMemo, tab->pTreeView()})
        EXPECT_EQ(c->Font().family(), installed) << c->Name().toStdString();
    form->FpOutlinePlusFontNameIsCustom = false;
    form->mResetOutlinePlusFontName();
    EXPECT_EQ(tab->pTreeView()->Font().family(), own);
}

TEST_F(ViewCommandsTest, WordWrapTicksBothActionsAndSetsTheScrollBars) {
    mOpenSelected();
    // One option stands behind two actions and three memos, so each change is checked on all five.
    // Wrapped text needs no sideways scrolling, hence the vertical bar alone; unwrapped text needs
    // both bars.
    const auto expect = [&](bool yWrap) {
        EXPECT_EQ(mAction("qRichEditWordWrapAction")->Checked(), yWrap);
        EXPECT_EQ(mAction("qViewRichEditWordWrapAction")->Checked(), yWrap);
        for (vcl::TCustomMemo* m : std::initializer_list<vcl::TCustomMemo*>{
                 form->qOutlineNodeNotesRichEdit, form->qOutlineNotesRichEdit, form->qOutlineNodeSummaryMemo}) {
            EXPECT_EQ(m->WordWrap(), yWrap);
            EXPECT_EQ(m->ScrollBars(), yWrap ? vcl::ssVertical : vcl::ssBoth);
        }
    };
    expect(true);
    EXPECT_TRUE(mPress(form->qOutlineNodeTitleEdit, Qt::Key_F7, Qt::NoModifier));
    EXPECT_FALSE(form->pWrapRichEdit());
    expect(false);
    mRun("qRichEditWordWrapAction");
    expect(true);
}

TEST_F(ViewCommandsTest, SummaryHintTicksBothActionsAndReachesTheManager) {
    mOpenSelected();
    form->set_pShowSummaryAsPopupHint(false); // the new settings applied at start have it on
    EXPECT_FALSE(mAction("qShowOrHideSubTitlesAction")->Checked());
    // F6 flips the option, so it must be off before this press for the checks below to expect it
    // on.
    EXPECT_TRUE(mPress(form->qOutlineNodeTitleEdit, Qt::Key_F6, Qt::NoModifier));
    EXPECT_TRUE(form->pShowSummaryAsPopupHint());
    EXPECT_TRUE(gVRNManager->pShowSubTitles());
    EXPECT_TRUE(mAction("qShowOrHideSubTitlesAction")->Checked());
    // Runs one action and then looks at the tick of the other, which shows that both follow the
    // option and not just their own click.
    mRun("qShowOrHideSubTitlesAction");
    EXPECT_FALSE(gVRNManager->pShowSubTitles());
    EXPECT_FALSE(mAction("qViewSummaryAsPopupHintAction")->Checked());
}

TEST_F(ViewCommandsTest, LayoutKeysActOnTheOutlinesTopLink) {
    TKTreeOneTree* tab = mOpenSelected();
    TEC_DLink* root = tab->mRootDLink();
    ASSERT_EQ(root->pTreeViewToPageControlOrientation(), tpoLeft);
    mRun("qToggleFieldNodesVisibleHiddenAction");
    EXPECT_EQ(root->pTreeViewToPageControlOrientation(), tpoAllL);
    // Top or left is a toggle, yet from tpoAllL it first goes back to tpoLeft. Only the second
    // run, starting from tpoLeft, reaches tpoTop.
    mRun("qToggleTopOrLeftAction");
    EXPECT_EQ(root->pTreeViewToPageControlOrientation(), tpoLeft);
    mRun("qToggleTopOrLeftAction");
    EXPECT_EQ(root->pTreeViewToPageControlOrientation(), tpoTop);
}

TEST_F(ViewCommandsTest, OptionCommandsFlipTheirOptionAndTickItsState) {
    using F = TqKTreeForm;
    struct TCase {
        const char* fAction;
        bool (F::*fOption)() const;
    };
    for (const TCase c : {TCase{"qShowSaveAsWarningOnExportMainAction", &F::pShowTheSaveAsWarningOnExport},
                          TCase{"qEnableEnterKeyToAddSiblingAction", &F::pEnableTheEnterKeyForAddingSiblings},
                          TCase{"qEnableTabToMoveNodesAction", &F::pEnableTabToMoveNodes}}) {
        SCOPED_TRACE(c.fAction);
        EXPECT_EQ(mAction(c.fAction)->Checked(), (form.get()->*c.fOption)()); // as the settings gave it
        // Two runs cover both directions whatever the settings gave at the start, and leave the
        // option as it was found.
        for (int i = 0; i < 2; ++i) {
            const bool before = (form.get()->*c.fOption)();
            mRun(c.fAction);
            EXPECT_EQ((form.get()->*c.fOption)(), !before);
            EXPECT_EQ(mAction(c.fAction)->Checked(), !before);
        }
    }
}

// The scheme editor answered by choosing one scheme of the list.
class TChoosingSchemeEditor : public TNodeDialogHooks {
public:
    // Installs itself as the one global set of dialog hooks. The destructor sets null and does not
    // restore earlier hooks, so the object must live until the command has run, and two must not
    // overlap.
    explicit TChoosingSchemeEditor(int yIndex) : FIndex(yIndex) { SetNodeDialogHooks(this); }
    ~TChoosingSchemeEditor() override { SetNodeDialogHooks(nullptr); }
    void mSelectAndEditColorSchemes(TEC_DLink& yLink) override {
        // The choice is set on the top link whichever link the command passed in, because the
        // scheme belongs to the whole outline. FIndex is looked up at the call, so the list must
        // already hold that many schemes.
        yLink.mFindRootDLink()->set_pActiveColorScheme(gColorSchemeList->Items(FIndex));
    }

private:
    int FIndex;
};

TEST_F(ViewCommandsTest, TheSchemeEditorFromThePopupOrTheMenuAppliesAndMarksTheChoice) {
    const std::function<void(TEC_DLink*)> routes[] = {
        [](TEC_DLink* yLink) { yLink->mSelectAndEditColorSchemes(nullptr); }, // the popup's item
        [this](TEC_DLink*) { mRun("qEditColorSchemesAction"); },
    };
    for (const auto& route : routes) {
        TKTreeOneTree* tab = mOpenSelected();
        TColorSchemeList& list = *gColorSchemeList;
        list.mRetrieveTheColorSchemeByIndex(0);
        ASSERT_EQ(list.Count(), 3);
        tab->mRootDLink()->set_pActiveColorScheme(list.Items(0));
        tab->pRoot()->pColorSchemeName->set_pValue(list.Items(0)->pColorSchemeName());
        // Clears the marks left by opening the outline and setting scheme 0, so that
        // pReadyToBeSaved below can only be true because of the editor's choice.
        tab->pRoot()->pPlug()->mResetPersistReady(false);
        tab->set_pReadyToBeSaved(false);
        // Lives inside the loop, so the hooks are removed at the end of each round before the next
        // route installs its own.
        TChoosingSchemeEditor editor(2);
        route(mSelected(tab));
        EXPECT_EQ(tab->pRoot()->pColorSchemeName->pValue(), list.Items(2)->pColorSchemeName());
        EXPECT_TRUE(tab->pReadyToBeSaved());
        EXPECT_EQ(tab->pTreeView()->Color(), ColorToQColor(list.Items(2)->pBackgroundColor()));
        EXPECT_EQ(form->qOutlineNodeTitleEdit->Color(), ColorToQColor(list.Items(2)->pBackgroundColor()));
        // The active tab is let go before it is deleted, and the next route opens the outline
        // afresh.
        form->pTabList()->set_pActiveTab(nullptr);
        form->pTabList()->Delete(0);
    }
}

TEST_F(ViewCommandsTest, TheTreeAboveLayoutScrollsTheFieldsDownToTheNotes) {
    form->Show();
    mOpenSelected();
    mRun("qToggleTopOrLeftAction");
    // Lets the pending layout happen first; the heights read below would otherwise be those of the
    // old arrangement.
    QCoreApplication::processEvents();
    auto* box = dynamic_cast<vcl::TScrollBox*>(form->qFieldsTopPanel->Parent());
    ASSERT_NE(box, nullptr);
    // A precondition, not the result: with a taller viewport there would be nothing to scroll and
    // the checks below would prove nothing.
    ASSERT_LT(box->Area()->viewport()->height(), form->qFieldsTopPanel->Height() + 100); // too low for them all
    EXPECT_GE(form->qOutlineNodeNotesRichEdit->Height(), 80);
    QScrollBar* bar = box->Area()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum()); // scrolled down, the notes show whole
    const QWidget* notes = form->qOutlineNodeNotesRichEdit->Widget();
    // The notes' top left corner is mapped into the viewport's coordinates, so contains is true
    // only if the whole field, not just a part, lies in the visible area.
    const QRect shown(notes->mapTo(box->Area()->viewport(), QPoint()), notes->size());
    EXPECT_TRUE(box->Area()->viewport()->rect().contains(shown));
}

TEST_F(ViewCommandsTest, OverrideKeysCycleNodeBranchNoneAndJumpFromAnotherMode) {
    TKTreeOneTree* tab = mOpenSelected();
    TEC_DLink* link = mSelected(tab);
    ASSERT_NE(link, nullptr);
    // The same key is run three times: 3 colours the node alone, -3 its branch, and 0 takes the
    // override off.
    for (int expected : {3, -3, 0}) {
        mRun("qOffFocus_Ctrl_F03Action");
        EXPECT_EQ(link->pNodeColorStyleOverride(), expected);
    }
    EXPECT_TRUE(tab->pReadyToBeSaved());
    EXPECT_TRUE(mPress(form->qOutlineNodeTitleEdit, Qt::Key_F5, Qt::ControlModifier));
    EXPECT_EQ(link->pNodeColorStyleOverride(), 5);
    // From another mode, here 5, the key goes straight to 3 and does not continue the cycle with
    // -3 or 0.
    mRun("qOffFocus_Ctrl_F03Action");
    EXPECT_EQ(link->pNodeColorStyleOverride(), 3);
    mRun("qOffFocus_Ctrl_F12Action");
    EXPECT_EQ(link->pNodeColorStyleOverride(), 0);
}

TEST_F(ViewCommandsTest, SchemeKeysWrapAndTheSchemeColoursTheTreeAndFields) {
    TKTreeOneTree* tab = mOpenSelected();
    TColorSchemeList& list = *gColorSchemeList;
    list.mRetrieveTheColorSchemeByIndex(0);
    ASSERT_EQ(list.Count(), 3);
    TEC_DLink* root = tab->mRootDLink();
    // Starts on the last of three schemes, so forward must wrap from index 2 to 0, and the reverse
    // step then wraps from 0 back to 2.
    root->set_pActiveColorScheme(list.Items(2));
    mRun("qProgressThroughTheColorSchemesForwardAction");
    EXPECT_EQ(root->pActiveColorScheme(), list.Items(0));
    EXPECT_EQ(tab->pRoot()->pColorSchemeName->pValue(), list.Items(0)->pColorSchemeName());
    mRun("qProgressThroughTheColorSchemesInReverseAction");
    EXPECT_EQ(root->pActiveColorScheme(), list.Items(2));
    const QColor background = ColorToQColor(list.Items(2)->pBackgroundColor());
    const QColor text = ColorToQColor(list.Items(2)->pSchemeDefaultColorSet()->mNodeColor1st());
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             tab->pTreeView(), form->qRootTitleEdit, form->qOutlineNotesRichEdit, form->qOutlineNodeTitleEdit,
             form->qOutlineNodeSummaryMemo, form->qOutlineNodeKeyWordsEdit, form->qOutlineNodeExternalReferenceEdit,
             form->qOutlineNodeNotesRichEdit}) {
        EXPECT_EQ(c->Color(), background) << c->Name().toStdString();
        EXPECT_EQ(c->FontColor(), text) << c->Name().toStdString();
    }
    EXPECT_EQ(tab->pTreeView()->Widget()->palette().color(QPalette::Base), background); // the rows' area
    // A scheme taken out of the list counts as the default one.
    TOneColorScheme orphan(nullptr);
    // The orphan has no place in the list, so stepping counts from the default index 0: forward
    // gives 1, reverse wraps to 2. The second key also leaves the link on a listed scheme before
    // the local orphan is destroyed.
    root->set_pActiveColorScheme(&orphan);
    list.set_pDefaultIndex(0);
    EXPECT_TRUE(mPress(tab->pTreeView(), Qt::Key_F11, Qt::NoModifier));
    EXPECT_EQ(root->pActiveColorScheme(), list.Items(1));
    root->set_pActiveColorScheme(&orphan);
    mRun("qProgressThroughTheColorSchemesInReverseAction");
    EXPECT_EQ(root->pActiveColorScheme(), list.Items(2));
}

TEST_F(ViewCommandsTest, TheColorsMenuShowsTheSchemesSetNamesAndTheActionsKeepTheirs) {
    vcl::TMenuItem* menu = form->mMenuItem("Colors1");
    form->Colors1Click(menu); // nothing selected: the captions stay
    EXPECT_EQ(menu->Items(2)->Caption(), "navy");
    EXPECT_EQ(menu->Items(2)->Hint(), "Sets the node color to navy");
    TKTreeOneTree* tab = mOpenSelected();
    TOneColorScheme* scheme = tab->mRootDLink()->pActiveColorScheme();
    ASSERT_NE(scheme, nullptr);
    // Renames a mode in the scheme only; the menu is expected to show the new name after the next
    // Colors1Click, which pairs menu items and modes by index.
    scheme->pOverrideModeList()->Items(2)->set_pName("deep sea");
    form->Colors1Click(menu);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(menu->Items(i)->Caption(), scheme->pOverrideModeList()->Items(i)->pName());
    EXPECT_EQ(menu->Items(2)->Hint(), "Sets the node color to deep sea");
    // The action keeps its own caption although its menu item now shows the scheme's name. The two
    // differ from here on, which is what the change of the enabled state below puts to the test.
    EXPECT_EQ(mAction("qOffFocus_Ctrl_F03Action")->Caption(), "navy");
    mAction("qOffFocus_Ctrl_F03Action")->set_Enabled(false); // a later push keeps the labels
    EXPECT_EQ(menu->Items(2)->Caption(), "deep sea");
    EXPECT_EQ(menu->Items(2)->Hint(), "Sets the node color to deep sea");
}

} // namespace
} // namespace quill::testing
