/*
 * Operates the report settings panel through its controls and checks what reaches the report, the
 * zoom and the preview timer. The fixture builds plain host controls, hands them to the panel as
 * its places and replaces rendering with a counter. A change runs from a control's handler into
 * the report and from there to the refresh object, which starts a timer; tests fire that timer by
 * hand and read the counter. Many checks are about what must not happen, such as a rendering
 * started merely by showing a report.
 */
#include "reports/ui/report_settings_panel.h"

#include "platform/vcl/category_panels.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/dialog_controls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/font_names.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/std_controls.h"
#include "reports/report_display_list.h"
#include "reports/ui/field_options_editor.h"
#include "reports/ui/level_lists_form.h"
#include "reports/ui/preview_refresh.h"
#include "tests/support/manager_fixture.h"
#include "tests/support/modal_player.h"

#include <QTabBar>
#include <gtest/gtest.h>

namespace quill::testing {
namespace {

using namespace vcl;
using TSettings = TQORReportSettings;

// Takes the place of the report window: it answers that it is showing, so a refresh is not held
// back for that reason, and counts the renderings asked for.
struct TRendering {
    int fCount = 0;
    bool mShowing() { return true; }
    void mRender(TObject*) { ++fCount; }
};

// The panel works on the list, the refresh object and the host's controls, so settings is declared
// last and released first. The raw control pointers belong to host and end with it.
class ReportSettingsTest : public ManagerFixture {
protected:
    std::unique_ptr<TQOReport> report;
    TQORReportDisplayListCore list;
    TRendering rendering;
    std::unique_ptr<TQORPreviewRefresh> refresh;
    std::unique_ptr<TPanel> host;
    std::array<TCategoryPanel*, TSettings::cCount> categories{};
    TComboBox *scope = nullptr, *nodeField = nullptr, *prefixMode = nullptr;
    TEdit* divider = nullptr;
    TRichEdit* preview = nullptr;
    std::unique_ptr<TSettings> settings;

    void SetUp() override {
        ManagerFixture::SetUp();
        report = std::make_unique<TQOReport>();
        // Fields and level lists have to exist before the report is made active, because the panel
        // fills its combo boxes from them.
        TQORReportDisplayListCore::mInitializeTheFieldsAsNecessary(report.get());
        TQORReportDisplayListCore::mBuildTheLevelListsAsNecessary(report.get());
        list.set_pActiveReport(report.get());
        refresh = std::make_unique<TQORPreviewRefresh>();
        refresh->set_OnIsShowing(TQueryEvent::Of<&TRendering::mShowing>(&rendering));
        refresh->set_OnRefresh(Method<&TRendering::mRender>(&rendering));
        SetReportWindow(refresh.get());
        host = std::make_unique<TPanel>();
        TSettings::TPlaces places;
        for (int c = 0; c < TSettings::cCount; ++c) {
            categories[size_t(c)] = Create<TCategoryPanel>(host.get());
            categories[size_t(c)]->set_Parent(host.get());
            places.fCategories[size_t(c)] = categories[size_t(c)];
        }
        // The items go in caption order with the first one chosen, so tests can address a choice
        // by its index.
        const auto combo = [&](const QStringList& yItems) {
            auto* box = Create<TComboBox>(host.get());
            box->set_Parent(host.get());
            box->set_Style(csDropDownList);
            for (const QString& item : yItems) box->Items().Add(item);
            box->set_ItemIndex(0);
            return box;
        };
        scope = places.fScopeCombo = combo(NodeFilterCaptions());
        nodeField = places.fNodeFieldCombo = combo(NodeFieldExportCaptions());
        prefixMode = places.fPrefixModeCombo = combo(PrefixModeCaptions());
        divider = Create<TEdit>(host.get());
        divider->set_Parent(host.get());
        places.fDividerEdit = divider;
        preview = Create<TRichEdit>(host.get());
        preview->set_Parent(host.get());
        places.fPreview = preview;
        places.fBelowPreview = host.get();
        settings = std::make_unique<TSettings>(list, *refresh, places);
        settings->mShowTheActiveReport();
        // Building the panel and showing the report may already have rendered; each test counts
        // from zero.
        rendering.fCount = 0;
    }
    void TearDown() override {
        settings.reset();
        host.reset();
        report.reset();
        refresh.reset();
        ManagerFixture::TearDown();
    }
    // The handler is called directly with the button as sender, since the panel acts in its event
    // handlers and setting a property from code is not the user's click.
    static void mClickRadio(TRadioButton* yButton) {
        yButton->set_Checked(true);
        yButton->OnClick()(yButton);
    }
    // The text has to match an item exactly: IndexOf gives -1 for an unknown one, which would
    // clear the choice instead of making it.
    static void mChoose(TComboBox* yCombo, const QString& yText) {
        yCombo->set_ItemIndex(yCombo->Items().IndexOf(yText));
        yCombo->OnChange()(yCombo);
    }
    void mElapse() { refresh->qRefreshTimer()->mElapse(); }
};

TEST_F(ReportSettingsTest, AdvancedModeOnTheSecondaryTabSetsOnlyTheSecondStyles) {
    mClickRadio(settings->mStyleSource(false));
    mClickRadio(settings->mLevelMode(fmAdvanced));
    EXPECT_EQ(report->pNodeLevelMode->pValue(), fmAdvanced);
    // Advanced mode offers three tabs: 0 for the prefix, 1 for the first line style and 2 for the
    // second. The level combo boxes write to the set of whichever tab is chosen.
    ASSERT_EQ(settings->mTabBar()->count(), 3);
    settings->mTabBar()->setCurrentIndex(2); // as the user's click
    EXPECT_EQ(report->pIndexOfTabControl->pValue(), 2);
    // The pointers are taken before the choice, so the comparison shows that the other three style
    // sets were not swapped for another, even one that looks alike.
    auto* before = report->pLevelFontStyles->pValue();
    auto* first = report->pLevelFontStylesFirst->pValue();
    auto* prefix = report->pLevelFontStylesPrefix->pValue();
    mChoose(settings->mLevelCombo(TSettings::lrStyles), "All Bold");
    EXPECT_EQ(report->pLevelFontStylesSecond->pValue()->pName->pValue(), "All Bold");
    EXPECT_EQ(report->pLevelFontStyles->pValue(), before);
    EXPECT_EQ(report->pLevelFontStylesFirst->pValue(), first);
    EXPECT_EQ(report->pLevelFontStylesPrefix->pValue(), prefix);

    // With "default" the combos keep their items and choosing changes nothing.
    mClickRadio(settings->mLevelMode(fmNone));
    EXPECT_FALSE(settings->qFontLevelTabControl()->Visible());
    // Still the "All Bold" set chosen above; a handler that wrote in this mode would replace it.
    auto* second = report->pLevelFontStylesSecond->pValue();
    mChoose(settings->mLevelCombo(TSettings::lrStyles), "Default Font Styles");
    EXPECT_EQ(report->pLevelFontStylesSecond->pValue(), second);
}

TEST_F(ReportSettingsTest, AChosenSetThatIsGoneGivesTheFirst) {
    mClickRadio(settings->mLevelMode(fmAdvanced));
    settings->mTabBar()->setCurrentIndex(1);
    auto* chosen = report->pLevelColorList->GetpItem(3);
    report->pLevelColorFirst->set_pValue(chosen);
    report->pLevelColorList->Remove(chosen);
    // Removing a set from its list also clears the report's reference to it. Filling the combo
    // boxes then repairs the empty reference with the first set, in the report as well as on
    // screen.
    EXPECT_EQ(report->pLevelColorFirst->pValue(), nullptr);
    settings->mFillTheLevelComboBoxes();
    EXPECT_EQ(report->pLevelColorFirst->pValue(), report->pLevelColorList->GetpItem(0));
    EXPECT_EQ(settings->mLevelCombo(TSettings::lrColors)->ItemIndex(), 0);
}

TEST_F(ReportSettingsTest, VisibilityRules) {
    // Each column follows one control: scope 2 hides the primary indent, a prefix mode above 0
    // shows the sequence controls, filter 1 disables the field options and filter 2 the three node
    // categories. The last row has no prefix mode chosen (-1) and must behave like mode 0.
    const struct {
        int fScope, fFilter, fPrefixMode;
        bool fPrimaryIndent, fSequence, fFieldsEnabled, fNodesEnabled;
    } cases[] = {
        {0, 0, 0, true, false, true, true},  {2, 0, 1, false, true, true, true},
        {0, 1, 2, true, true, false, true},  {1, 2, 1, true, true, true, false},
        {0, 0, -1, true, false, true, true},
    };
    for (const auto& c : cases) {
        scope->set_ItemIndex(c.fScope);
        nodeField->set_ItemIndex(c.fFilter);
        prefixMode->set_ItemIndex(c.fPrefixMode);
        settings->mAdjustVisibility();
        EXPECT_EQ(settings->qPrimaryNodeIndentTrackBar()->Visible(), c.fPrimaryIndent) << c.fScope;
        EXPECT_EQ(settings->qPrefixLevelComboBox()->Visible(), c.fSequence) << c.fPrefixMode;
        EXPECT_EQ(divider->Visible(), c.fSequence);
        EXPECT_EQ(categories[TSettings::cFields]->Enabled(), c.fFieldsEnabled) << c.fFilter;
        for (auto k : {TSettings::cBullets, TSettings::cLayout, TSettings::cLevels})
            EXPECT_EQ(categories[k]->Enabled(), c.fNodesEnabled) << c.fFilter;
    }
    nodeField->set_ItemIndex(2);
    settings->mAdjustVisibility();
    EXPECT_EQ(categories[TSettings::cLayout]->Caption(),
              "Outline Node Layout Options:  DISABLED by Global Node/Field Filter");
    // Opened by hand while disabled, to show that enabling the category again collapses it
    // whatever its state was.
    categories[TSettings::cLayout]->set_Collapsed(false);
    nodeField->set_ItemIndex(0);
    settings->mAdjustVisibility();
    EXPECT_EQ(categories[TSettings::cLayout]->Caption(), "Outline Node Layout Options");
    EXPECT_TRUE(categories[TSettings::cLayout]->Collapsed()) << "restored collapsed";

    // "none" numbering, multiple fonts, the bullets tab: the level rows grey.
    prefixMode->set_ItemIndex(0);
    mClickRadio(settings->mLevelMode(fmAdvanced));
    settings->mTabBar()->setCurrentIndex(0);
    settings->mAdjustVisibility();
    EXPECT_FALSE(settings->mLevelCombo(TSettings::lrSizes)->Enabled());
    settings->mTabBar()->setCurrentIndex(1);
    settings->mAdjustVisibility();
    // Only the tab differs from the check before: without numbering there is no prefix to style,
    // but the text of the nodes still has its level sizes.
    EXPECT_TRUE(settings->mLevelCombo(TSettings::lrSizes)->Enabled());
}

TEST_F(ReportSettingsTest, ZoomPositionsGiveTheFactorsAndTheZoomedCommand) {
    // The table fits a factor of 1.2 per step, counted from position 3: position 5 gives 1.2 * 1.2
    // = 1.44, so 144 %, and position 0 gives 1 / 1.728, rounded to 58 %. The label is rounded,
    // while the list gets the exact factor.
    const int percents[] = {58, 69, 83, 100, 120, 144, 173, 207, 249, 299, 358};
    for (int p = 0; p <= 10; ++p) {
        settings->mMoveZoom(p);
        EXPECT_EQ(settings->qZoomLabel()->Caption(), QString("%1 %").arg(percents[p]));
        EXPECT_DOUBLE_EQ(list.pZoomFactor(), TSettings::mZoomFactorOf(p));
        // At position 3 the zoomed command would do the same as the ordinary one, so it is hidden
        // there.
        EXPECT_EQ(settings->qOpenInWordProcessorUsingZoomAction()->Visible(), p != 3);
    }
    settings->mMoveZoom(0);
    EXPECT_EQ(settings->qZoomLabel()->Caption(), "58 %");
    EXPECT_TRUE(settings->qOpenInWordProcessorUsingZoomAction()->Enabled());
    mElapse();
    // Twelve slider moves end in one rendering, because a move restarts the waiting time and does
    // not queue a refresh of its own.
    EXPECT_EQ(rendering.fCount, 1) << "the slider restarts the preview";
    // While this flag is set, moving the slider updates label and zoom but leaves the timer alone.
    // The timer had just run out, so finding it disabled shows that this move did not start it.
    settings->FpIsCopyingToClipboard = true;
    settings->mMoveZoom(3);
    settings->FpIsCopyingToClipboard = false;
    EXPECT_FALSE(refresh->qRefreshTimer()->Enabled());
    EXPECT_EQ(settings->qZoomLabel()->Caption(), "100 %");
}

TEST_F(ReportSettingsTest, StoredValuesOutsideTheControlsStayAsStored) {
    report->pNodeIndent->set_pValue(250);
    report->pNodeLeftIndent->set_pValue(-5);
    report->pQOReportName->set_pValue("a\\tname");
    // Uses up a refresh that the three writes above may have started; otherwise the timer check
    // below could not tell them from the showing.
    mElapse();
    rendering.fCount = 0;
    settings->mShowTheActiveReport();
    // A track bar can hold just the values within its range. If showing the report let the bar's
    // position flow back, 250 and -5 would be overwritten with the nearest limit.
    EXPECT_EQ(report->pNodeIndent->pValue(), 250);
    EXPECT_EQ(report->pNodeLeftIndent->pValue(), -5);
    EXPECT_EQ(settings->qPrimaryIndentValueLabel()->Caption(), "250");
    EXPECT_EQ(settings->qWrapNodeIndentValueLabel()->Caption(), "-5");
    EXPECT_EQ(settings->qReportNameEdit()->Text(), "a\\tname");
    EXPECT_FALSE(refresh->qRefreshTimer()->Enabled()) << "showing writes nothing";
    // Typing a name renders nothing; a node indent renders once.
    settings->qReportNameEdit()->set_Text("x");
    settings->qReportNameEditChange(nullptr);
    mElapse();
    EXPECT_EQ(rendering.fCount, 0);
    settings->qPrimaryNodeIndentTrackBar()->set_Position(40);
    settings->qNodeIndentTrackBarChange(settings->qPrimaryNodeIndentTrackBar());
    EXPECT_EQ(report->pNodeIndent->pValue(), 40);
    mElapse();
    EXPECT_EQ(rendering.fCount, 1);
}

TEST_F(ReportSettingsTest, TheListEditorRestartsNothingAndItsClosingRendersOnce) {
    // An empty list in place of the built-in sets, so the editor opens with nothing to choose
    // from.
    report->set_pLevelPercentSizeList(std::make_unique<TQOReport::TLevelPercentSizeList>());
    EXPECT_EQ(report->pLevelPercentSizeList->Count(), 0);
    TModalScript script;
    // The step runs while the editor is open as a modal form, which is the one moment to see that
    // a change to the report does not start the timer.
    script.mSteps.push_back([&](TForm& f) {
        auto& editor = static_cast<TqQOReportEditListsForm&>(f);
        report->pNodeIndent->set_pValue(17); // a change while the editor is open
        EXPECT_FALSE(refresh->qRefreshTimer()->Enabled());
        EXPECT_EQ(editor.qMasterListBox()->Items().Count(), 0);
        editor.set_ModalResult(mrOk);
    });
    rendering.fCount = 0;
    const int chosen = settings->mEditTheMasterList(3, 2);
    EXPECT_EQ(chosen, -1) << "no set to choose";
    // Closing the editor renders at once, without waiting for the timer. The elapse at the end
    // shows that no second rendering was left pending for the change made inside.
    EXPECT_EQ(rendering.fCount, 1);
    EXPECT_EQ(report->pLevelPercentSizeList->Count(), 12) << "the built-in sets are back";
    mElapse();
    EXPECT_EQ(rendering.fCount, 1);
}

TEST_F(ReportSettingsTest, TheDefaultFontGoesIntoTheReportAndTheExample) {
    TScriptedDialogService dialogs;
    QFont font("Serif", 14);
    font.setBold(true);
    // The scripted service answers the font dialog with this entry, so no window appears.
    dialogs.mFonts.push_back({font, QColor(0, 0, 255)});
    settings->qChooseDefaultFontAction()->Execute();
    EXPECT_EQ(report->pReportFontName->pValue(), "Serif");
    EXPECT_EQ(report->pReportFontSize->pValue(), 14);
    EXPECT_EQ(report->pReportFontColor->pValue(), clBlue);
    EXPECT_EQ(report->pReportFontStyles->pValue(), TQOFontStyles::TSetOf{TQOFontStyles::ofsBold});
    // The example shows name and size with two blanks between them; style and colour are not part
    // of the text.
    EXPECT_EQ(settings->qReportFontExampleLabel()->Caption(), "Serif  14");
    EXPECT_TRUE(refresh->qRefreshTimer()->Enabled());
}

// The built-in reports' "Times New Roman", not installed here: OK in the font dialog keeps
// that name in the report and the example, not the font shown in its place.
TEST_F(ReportSettingsTest, ADefaultFontThatIsNotInstalledKeepsItsName) {
    // Picks a name that is missing on the machine at hand: where Times New Roman is installed, an
    // invented family takes its place.
    const QString family = IsInstalledFont("Times New Roman") ? "No Such Family 56" : "Times New Roman";
    list.set_pReportFont(TReportFont{family, clBlack, 12, {}});
    // Removes any scripted service so that the real dialog opens; the null result confirms that no
    // other service was in place.
    ASSERT_EQ(SetDialogService(nullptr), nullptr); // the Qt dialog
    {
        // The accept is queued because it has to run inside the dialog's own event loop, after
        // this step has returned.
        TModalPlayer player({[](QWidget* w) { QMetaObject::invokeMethod(w, "accept", Qt::QueuedConnection); }});
        settings->qChooseDefaultFontAction()->Execute();
        EXPECT_EQ(player.pDone(), 1u);
    }
    EXPECT_EQ(report->pReportFontName->pValue(), family);
    EXPECT_EQ(list.pReportFont().fName, family);
    EXPECT_EQ(settings->qReportFontExampleLabel()->Caption(), family + "  12");
}

TEST_F(ReportSettingsTest, WrapLinesFollowsTheBoxAndStaysOffTheModel) {
    EXPECT_TRUE(settings->qWrapLinesCheckBox()->Checked());
    settings->qWrapLinesCheckBox()->set_Checked(false);
    settings->qWrapLinesCheckBoxClick(nullptr);
    EXPECT_FALSE(settings->pExampleWordWrap());
    EXPECT_FALSE(preview->WordWrap());
    EXPECT_EQ(preview->ScrollBars(), ssBoth);
    // Wrapping concerns the view alone: the preview changes its wrapping and scroll bars at once,
    // and the report does not have to be rendered again.
    EXPECT_FALSE(refresh->qRefreshTimer()->Enabled());
}

TEST_F(ReportSettingsTest, TheStoredViewTakesWrapAlwaysAndZoomFromZeroOn) {
    // A negative zoom means that none is stored, so the slider stays at position 3, while the wrap
    // value is taken over in either case.
    settings->mApplyStoredView(false, -1);
    EXPECT_FALSE(settings->qWrapLinesCheckBox()->Checked()) << "a new settings file's false too";
    EXPECT_EQ(settings->pZoomPosition(), 3);
    settings->mApplyStoredView(true, 5);
    EXPECT_TRUE(settings->pExampleWordWrap());
    EXPECT_EQ(settings->qZoomLabel()->Caption(), "144 %");
}

} // namespace
} // namespace quill::testing
