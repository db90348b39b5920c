/*
 * Covers how a report's formatting choices become the parameters an export runs on. Two static
 * steps first fill the report: one adds the built-in level sets to lists that are empty, the other
 * adds the standard fields that are absent. A list object then turns its active report into a
 * fresh TExportParameters. That build can also write to the report, since an empty choice of level
 * set is replaced by the first set of its list.
 */
#include "reports/report_display_list.h"

#include "tests/reports/report_fixture.h"

#include <gtest/gtest.h>

namespace quill::testing {
namespace {

using TOneField = TQOReport::TFieldList::TOneField;
using ReportDisplayListTest = ReportFixture;

TEST_F(ReportDisplayListTest, BuiltInSetsFillOnlyTheEmptyKinds) {
    TQOReport r;
    // One set of the user's own is enough to keep the built-in colour sets out, and the colour
    // choice then stays null as well. The other four kinds are empty and get both their sets and a
    // choice.
    r.pLevelColorList->mAddItem()->pName->set_pValue("Mine");
    TQORReportDisplayListCore::mBuildTheLevelListsAsNecessary(&r);
    EXPECT_EQ(r.pLevelPrefixList->Count(), 4);
    EXPECT_EQ(r.pLevelColorList->Count(), 1) << "a list that holds a set stays as it is";
    EXPECT_EQ(r.pLevelColor->pValue(), nullptr);
    EXPECT_EQ(r.pLevelFontNameList->Count(), 5);
    EXPECT_EQ(r.pLevelStylesList->Count(), 12);
    EXPECT_EQ(r.pLevelPercentSizeList->Count(), 12);

    auto* mla = r.pLevelPrefixList->GetpItem(1);
    EXPECT_EQ(mla->pName->pValue(), "MLA Outline I. A. 1. a. (1) (a) + bullets ...");
    ASSERT_EQ(mla->Count(), 7);
    EXPECT_EQ(mla->GetpItem(4)->pPrefixSurroundMode->pValue(), psParentheses);
    EXPECT_EQ(mla->GetpItem(6)->pPrefix->pValue(), TQORePrefixes::TEnum::BulletNormal);
    EXPECT_EQ(r.pLevelPrefix->pValue(), r.pLevelPrefixList->GetpItem(0));
    auto* defaultStyles = r.pLevelStylesList->GetpItem(0);
    EXPECT_EQ(defaultStyles->pName->pValue(), "Default Font Styles");
    EXPECT_TRUE(defaultStyles->GetpItem(0)->pUseDefault->pValue());
    // The general, prefix, first and second part choices all start at the same set, the first in
    // the list.
    for (auto* pointer : {r.pLevelFontStyles(), r.pLevelFontStylesPrefix(), r.pLevelFontStylesFirst(),
                          r.pLevelFontStylesSecond()})
        EXPECT_EQ(pointer->pValue(), defaultStyles);
    auto* variety2 = r.pLevelStylesList->GetpItem(2);
    EXPECT_EQ(variety2->GetpItem(0)->pFontStyles->pValue(),
              (TQOFontStyles::TSetOf{TQOFontStyles::ofsBold, TQOFontStyles::ofsUnderline}));
    EXPECT_EQ(r.pLevelPercentSizeList->GetpItem(2)->Count(), 6);
    EXPECT_EQ(r.pLevelFontNameList->GetpItem(0)->GetpItem(0)->pTheFontName->pValue(), "default font");
    EXPECT_EQ(r.pLevelPercentSizeList->GetpItem(0)->pName->pValue(), "Default size");

    TQOReport colours;
    TQORReportDisplayListCore::mBuildTheLevelListsAsNecessary(&colours);
    ASSERT_EQ(colours.pLevelColorList->Count(), 12);
    auto* variety4 = colours.pLevelColorList->GetpItem(4);
    EXPECT_EQ(variety4->pName->pValue(), "Variety 4:  Bright to Dark - red green blue ... black");
    // The set's name runs red, green, blue, so index 2 is blue. Colours are held as 0xBBGGRR, the
    // VCL order, which puts blue in the high byte.
    EXPECT_EQ(variety4->GetpItem(2)->pTheColor->pValue(), 0xFF0000);
    EXPECT_TRUE(colours.pLevelColorList->GetpItem(0)->GetpItem(0)->pUseDefault->pValue());
    EXPECT_EQ(colours.pLevelColorSecond->pValue(), colours.pLevelColorList->GetpItem(0));
}

TEST_F(ReportDisplayListTest, StandardFieldsAreAddedBesideCaseVariants) {
    TQOReport r;
    TOneField* mine = r.pFieldList->mAddItem();
    mine->pName->set_pValue("qOutlineNodeNotesRichEdit");
    mine->pLabelString->set_pValue("Mine");
    // This name differs from a standard one just in case. Field names are matched with case, so it
    // does not count as the standard title field, and a second one is added beside it.
    r.pFieldList->mAddItem()->pName->set_pValue("QOUTLINENODETITLEEDIT");
    TQORReportDisplayListCore::mInitializeTheFieldsAsNecessary(&r);
    // Two fields were there already and six are added, after them in the list. That is why
    // qRootTitleEdit is found at index 2 further down.
    ASSERT_EQ(r.pFieldList->Count(), 8);
    EXPECT_EQ(mine->pLabelString->pValue(), "Mine") << "an existing field is left alone";
    EXPECT_EQ(TQORReportDisplayListCore::mFindOneField(r.pFieldList(), "qOutlineNodeNotesRichEdit"), mine);
    TOneField* title = TQORReportDisplayListCore::mFindOneField(r.pFieldList(), "qOutlineNodeTitleEdit");
    ASSERT_TRUE(title);
    EXPECT_NE(title, r.pFieldList->GetpItem(1));
    EXPECT_FALSE(title->pActive->pValue());
    // The label holds a backslash and the letter t as two characters, not a tab.
    EXPECT_EQ(title->pLabelString->pValue(), "Title:\\t");
    EXPECT_EQ(title->pSecondaryIndent->pValue(), 36);
    EXPECT_TRUE(title->pLabelFontStyles->pValue().IsEmpty());
    TOneField* notes = TQORReportDisplayListCore::mFindOneField(r.pFieldList(), "qOutlineNotesRichEdit");
    ASSERT_TRUE(notes);
    EXPECT_TRUE(notes->pActive->pValue() && notes->pIsARichEditField->pValue());
    EXPECT_EQ(r.pFieldList->GetpItem(2), TQORReportDisplayListCore::mFindOneField(r.pFieldList(), "qRootTitleEdit"));
}

TEST_F(ReportDisplayListTest, ParametersFollowTheReport) {
    TQORReportDisplayListCore list;
    // Without an active report there is nothing to build from, and the caller gets null.
    EXPECT_EQ(list.mBuildExportParameters(1.0), nullptr);
    TQOReport r;
    TQORReportDisplayListCore::mBuildTheLevelListsAsNecessary(&r);
    TQORReportDisplayListCore::mInitializeTheFieldsAsNecessary(&r);
    r.pPrefixMode->set_pValue(TQORPrefixMode::DotChain);
    r.pUseTitleMode->set_pValue(TQOReTitleOnOrOff::ostLeftTitle);
    r.pNodeFilter->set_pValue(TQORNodeFilter::Visible);
    r.pNodeFieldExport->set_pValue(TQORReportNodeFieldExport::OnlyFields);
    r.pReportFontStyles->set_pValue({TQOFontStyles::ofsItalic});
    r.pReportFontSize->set_pValue(12);
    r.pLevelPrefix->set_pValue(nullptr);
    TOneField* keyWords = TQORReportDisplayListCore::mFindOneField(r.pFieldList(), "qOutlineNodeKeyWordsEdit");
    // The label's colour and size are set but its custom flag is not, so neither may reach the
    // export. The value part has its flag set, and its size 9 must get through.
    keyWords->pLabelColor->set_pValue(255);
    keyWords->pLabelSize->set_pValue(20);
    keyWords->pValueFontAttributesIsCustom->set_pValue(true);
    keyWords->pValueSize->set_pValue(9);
    list.set_pActiveReport(&r);

    // Clears the changed flags after the setup, so that a set flag after the build can come from
    // the build alone.
    r.pPlug()->mResetPersistReady(false);
    std::unique_ptr<TExportParameters> p = list.mBuildExportParameters(1.5);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pZoomFactor(), 1.5);
    EXPECT_EQ(p->pDefaultFontName(), "Times New Roman");
    EXPECT_EQ(p->pDefaultFontSize(), 12);
    EXPECT_EQ(p->pDefaultFontStyles(), TFontStyles{fsItalic});
    EXPECT_EQ(p->pKQPrefixMode(), pmDotChain);
    EXPECT_EQ(p->pKQTitleMode(), tmLeftJustified);
    EXPECT_EQ(p->pExportNodeFilter(), nfVisibleBranch);
    EXPECT_EQ(p->pKQNodeAndOrFieldMode(), nfFieldOnly);
    EXPECT_TRUE(p->pExportExcludeInactiveChildNodesFilter());
    // The divider arrives with a real tab, while the field labels below keep the two characters of
    // their escape.
    EXPECT_EQ(p->pTextOfDivider(), " \t");
    EXPECT_EQ(p->pNodeIndent(), 36);
    // The empty prefix choice takes the first set, and the report counts as changed.
    EXPECT_EQ(r.pLevelPrefix->pValue(), r.pLevelPrefixList->GetpItem(0));
    EXPECT_TRUE(r.pPlug()->mSavePrimary());
    // The prefix list is filled even though no level mode has been chosen; the mode governs the
    // colour, size, style and font lists.
    ASSERT_EQ(p->pPrefixList()->Count(), 1);
    EXPECT_EQ(p->pPrefixList()->mGetTheType(0)->pNodeSymbolType(), TNodeSymbolType::ArabicNumbers);
    // fmNone: empty level lists.
    EXPECT_EQ(p->pNodeTextColorList()->Count(), 0);
    EXPECT_FALSE(p->pNodeTextColorList()->pUseTreeViewColors());
    // Only active fields, fonts only where custom.
    ASSERT_EQ(p->pFieldDisplayDataList()->Count(), 5);
    EXPECT_FALSE(p->pFieldDisplayDataList()->mFieldNameExists("qRootTitleEdit"));
    TFieldDisplayData* kw = p->pFieldDisplayDataList()->mFindDisplayData("qOutlineNodeKeyWordsEdit");
    ASSERT_TRUE(kw);
    // clDefault, -1 and the full style set are the marks for "not customised". The value part
    // below is custom, so its empty style set means plain text and is passed on as it is.
    EXPECT_EQ(kw->pDPP()->pDPL()->pFontColor(), clDefault);
    EXPECT_EQ(kw->pDPP()->pDPL()->pFontSize(), -1);
    EXPECT_EQ(kw->pDPP()->pDPL()->pFontStyles(), kAllFontStyles);
    EXPECT_EQ(kw->pDPP()->pDPV()->pFontSize(), 9);
    EXPECT_TRUE(kw->pDPP()->pDPV()->pFontStyles().IsEmpty());
    EXPECT_EQ(kw->pExportLabel(), "Key Words:\\t");
    EXPECT_EQ(kw->pSecondary(), 36);

    // fmSimple: the three parts share one set; fmAdvanced: each part its own.
    r.pNodeLevelMode->set_pValue(fmSimple);
    r.pUseTreeViewColors->set_pValue(true);
    r.pLevelPercentSize->set_pValue(r.pLevelPercentSizeList->GetpItem(3));
    auto* hues = r.pLevelColorList->GetpItem(5);
    r.pLevelColor->set_pValue(hues);
    p = list.mBuildExportParameters(1.0);
    // The size set is chosen once, in pLevelPercentSize, yet both the prefix list and the
    // second-part list take their numbers from it.
    EXPECT_EQ(p->pNodePrefixSizeList()->mGetTheSize(0), 200);
    EXPECT_EQ(p->pNodeTextSecondSizeList()->mGetTheSize(9), 100);
    EXPECT_EQ(p->pNodeTextColorList()->mGetTheColor(1), 0xFF0000);
    EXPECT_TRUE(p->pNodeTextSecondColorList()->pUseTreeViewColors());
    EXPECT_EQ(p->pNodePrefixStylesList()->mGetTheStyles(0), kAllFontStyles) << "the default set";
    r.pNodeLevelMode->set_pValue(fmAdvanced);
    // The second part's choice is emptied to show that advanced mode repairs each part separately;
    // the build puts the first colour set back.
    r.pLevelColorSecond->set_pValue(nullptr);
    r.pLevelColorFirst->set_pValue(hues);
    p = list.mBuildExportParameters(1.0);
    // The first-part choice now supplies the text colours, so level 0 has the 0x800000 of the
    // chosen set. The prefix part still points at the default set and yields clDefault.
    EXPECT_EQ(p->pNodeTextColorList()->mGetTheColor(0), 0x800000);
    EXPECT_EQ(p->pNodePrefixColorList()->mGetTheColor(0), clDefault);
    EXPECT_EQ(r.pLevelColorSecond->pValue(), r.pLevelColorList->GetpItem(0));

    // An empty master list gives an empty level list and leaves the pointer empty.
    TQOReport bare;
    // This report was not put through the fill steps, so its lists hold no sets. There is no first
    // set to fall back on, and the build must cope with that.
    bare.pNodeLevelMode->set_pValue(fmSimple);
    list.set_pActiveReport(&bare);
    p = list.mBuildExportParameters(1.0);
    EXPECT_EQ(p->pPrefixList()->Count(), 0);
    EXPECT_EQ(p->pNodeTextSizeList()->Count(), 0);
    EXPECT_EQ(bare.pLevelPercentSize->pValue(), nullptr);
}

TEST(ReportStyles, MapBitForBit) {
    // Both directions are checked with different members, so a swapped pair in either mapping
    // would show.
    EXPECT_EQ(TQORReportDisplayListCore::mReportStylesToFontStyles(
                  {TQOFontStyles::ofsBold, TQOFontStyles::ofsStrikeOut}),
              (TFontStyles{fsBold, fsStrikeOut}));
    EXPECT_EQ(TQORReportDisplayListCore::mFontStylesToReportStyles({fsItalic, fsUnderline}),
              (TQOFontStyles::TSetOf{TQOFontStyles::ofsItalic, TQOFontStyles::ofsUnderline}));
}

} // namespace
} // namespace quill::testing
