/*
 * Checks the report model without a form: starting values, preview notifications, the links
 * between a report's level pointers and the sets they choose, and cloning. A chosen set counts the
 * pointers aimed at it, and the tests follow that link from both ends as sets are edited, deleted,
 * extracted or freed. Rollback is provoked by throwing out of mInTransaction. A new report already
 * counts as unsaved, so tests that look at the save flags reset them before the change they
 * examine.
 */
#include "reports/report_model.h"

#include "tests/reports/report_fixture.h"

#include <gtest/gtest.h>

namespace quill::testing {
namespace {

using TPrefix = TQORePrefixes::TEnum;
using TOneField = TQOReport::TFieldList::TOneField;
using TColorSet = TQOReport::TLevelColorList::TOneLevelColorOrderSet;

using ReportModelTest = ReportFixture;

TEST_F(ReportModelTest, NewReportFieldAndLevelsHaveTheirDefaults) {
    TQOReport r;
    EXPECT_EQ(r.pQOReportName->pValue(), "");
    EXPECT_EQ(r.pQORNotes->pValue(), "");
    EXPECT_EQ(r.pReportFontName->pValue(), "Times New Roman");
    EXPECT_EQ(r.pReportFontSize->pValue(), 10);
    EXPECT_EQ(r.pReportFontColor->pValue(), 0);
    EXPECT_TRUE(r.pReportFontStyles->pValue().IsEmpty());
    EXPECT_EQ(r.pNodeFilter->pValue(), TQORNodeFilter::All);
    EXPECT_TRUE(r.pNodeActiveInactiveFilter->pValue());
    EXPECT_EQ(r.pNodeFieldExport->pValue(), TQORReportNodeFieldExport::BothNodesAndFields);
    EXPECT_EQ(r.pUseTitleMode->pValue(), TQOReTitleOnOrOff::ostOnlyOutline);
    EXPECT_EQ(r.pNodeIndent->pValue(), 36);
    EXPECT_EQ(r.pNodeLeftIndent->pValue(), 36);
    EXPECT_EQ(r.pPrefixMode->pValue(), TQORPrefixMode::ShortPrefix);
    // The literal is a space, a backslash and the letter t; the stored text holds no tab
    // character.
    EXPECT_EQ(r.pPrefixTextDivider->pValue(), " \\t");
    EXPECT_FALSE(r.pUseTreeViewColors->pValue() || r.pUseTreeViewStyles->pValue() ||
                 r.pBlankLineAboveNode->pValue() || r.pBlankLineBelowNode->pValue());
    for (TEP_Base* pointer : r.mLevelSetPointers()) EXPECT_EQ(pointer->mPointerTarget(), nullptr);
    // The loop above would pass on an empty list too, so the size is pinned. Adding or dropping a
    // level pointer means changing this number.
    EXPECT_EQ(r.mLevelSetPointers().size(), 17u);
    EXPECT_EQ(r.pNodeLevelMode->pValue(), fmNone);
    EXPECT_EQ(r.pIndexOfTabControl->pValue(), 0);
    EXPECT_EQ(r.pRVersion->pRBuildNumber->pValue(), 0);
    // Counts cannot be negative, so a sum of 0 shows that each of these lists is empty.
    EXPECT_EQ(r.pFieldList->Count() + r.pLevelPrefixList->Count() + r.pLevelColorList->Count() +
                  r.pLevelStylesList->Count() + r.pLevelPercentSizeList->Count() +
                  r.pLevelFontNameList->Count(),
              0);
    EXPECT_EQ(r.pRVersion->pParent(), &r);
    EXPECT_EQ(r.pFieldList->pParent(), &r);
    EXPECT_TRUE(r.pPlug()->mSavePrimary()) << "a new report is unsaved";
    EXPECT_TRUE(window.mTake().empty()) << "construction publishes nothing";

    TOneField* f = r.pFieldList->mAddItem();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->pParent(), r.pFieldList());
    EXPECT_FALSE(f->pActive->pValue() || f->pIsARichEditField->pValue());
    EXPECT_EQ(f->pLabelString->pValue(), "Field Label:\\t");
    EXPECT_TRUE(f->pShowLabel->pValue() && f->pHideIfFieldIsEmpty->pValue());
    EXPECT_FALSE(f->pPlaceValueOnLineBelowLabel->pValue() || f->pBlankLineAboveField->pValue() ||
                 f->pBlankLineBelowField->pValue());
    EXPECT_EQ(f->pPrimaryIndent->pValue() + f->pSecondaryIndent->pValue() + f->pParagraphIndent->pValue(), 0);
    EXPECT_FALSE(f->pLabelFontAttributesIsCustom->pValue() || f->pValueFontAttributesIsCustom->pValue());
    EXPECT_EQ(f->pLabelColor->pValue(), 0x20000000);
    EXPECT_EQ(f->pValueColor->pValue(), 0x20000000);
    EXPECT_EQ(f->pLabelSize->pValue(), -1);
    EXPECT_EQ(f->pValueSize->pValue(), -1);
    EXPECT_EQ(f->pLabelFontStyles->pValue(), TQOFontStyles::kAll);
    EXPECT_EQ(f->pValueFontStyles->pValue(), TQOFontStyles::kAll);
    // The joined text is empty only if both names are.
    EXPECT_EQ(f->pLabelFontName->pValue() + f->pValueFontName->pValue(), "");

    // The first mAddItem adds a set to the list and the second adds a level to that set; the other
    // four level lists are built the same way below.
    auto* prefix = r.pLevelPrefixList->mAddItem()->mAddItem();
    EXPECT_EQ(prefix->pPrefix->pValue(), TPrefix::RomanNumeralsUpperCase);
    EXPECT_EQ(prefix->pPrefixSurroundMode->pValue(), psPeriod);
    auto* color = r.pLevelColorList->mAddItem()->mAddItem();
    EXPECT_EQ(color->pTheColor->pValue(), 0);
    auto* styles = r.pLevelStylesList->mAddItem()->mAddItem();
    EXPECT_EQ(styles->pFontStyles->pValue(), TQOFontStyles::kAll);
    auto* size = r.pLevelPercentSizeList->mAddItem()->mAddItem();
    EXPECT_EQ(size->pPercentSize->pValue(), 100);
    auto* font = r.pLevelFontNameList->mAddItem()->mAddItem();
    EXPECT_EQ(font->pTheFontName->pValue(), "");
    EXPECT_FALSE(color->pUseDefault->pValue() || styles->pUseDefault->pValue() ||
                 size->pUseDefault->pValue() || font->pUseDefault->pValue());
    // The parent chain runs from level to set to list, so a level's direct parent is its set and
    // not the list.
    EXPECT_EQ(font->pParent(), r.pLevelFontNameList->GetpItem(0));
    EXPECT_EQ(font->pParent()->pParent(), r.pLevelFontNameList());
    EXPECT_EQ(font->ClassName(), "TOneLevelFontName");
    EXPECT_EQ(r.pLevelColorList->GetpItem(0)->ClassName(), "TOneLevelColorOrderSet");
    EXPECT_EQ(r.pLevelPrefix->ClassName(), "TEP_TOneLevePrefixOrderedSet");
}

TEST_F(ReportModelTest, PreviewHooksFollowWhatChanged) {
    TQOReport r;
    // The first publication reaches every part of a new report.
    r.pNodeIndent->set_pValue(1);
    // Drops the calls of that first publication, so the next check sees the name change alone.
    window.mTake();
    r.pQOReportName->set_pValue("Name");
    EXPECT_EQ(window.mTake(), (std::vector<QString>{"start", "stop"}));
    r.pQORNotes->set_pValue("Notes");
    EXPECT_EQ(window.mTake(), (std::vector<QString>{"start", "stop"}));
    // The indent alone logs only "start", as the change to 14 further down shows, so a closing
    // "stop" must come from the name. Only the last call is checked; how many calls one
    // transaction makes is left open.
    mInTransaction([&] {
        r.pNodeIndent->set_pValue(12);
        r.pQOReportName->set_pValue("Other");
    });
    std::vector<QString> calls = window.mTake();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "stop") << "the name's handler runs after the report's";
    r.pNodeIndent->set_pValue(14);
    EXPECT_EQ(window.mTake(), (std::vector<QString>{"start"}));
    // Adding the set, adding the level and setting the colour are three changes outside a common
    // transaction, so only the last call is looked at.
    r.pLevelColorList->mAddItem()->mAddItem()->pTheColor->set_pValue(255);
    EXPECT_EQ(window.mTake().back(), "start");

    // The tab index lives in the secondary file and does not publish.
    r.pPlug()->mResetPersistReady(false);
    r.pIndexOfTabControl->set_pValue(2);
    EXPECT_TRUE(window.mTake().empty());
    // The flags were cleared just before the tab index changed, so what they show now comes from
    // that change alone.
    EXPECT_FALSE(r.pPlug()->mSavePrimary());
    EXPECT_TRUE(r.pPlug()->mSaveSecondary());
    // Neither does the version stamp.
    r.pRVersion->pRMajorVersion->set_pValue(3);
    EXPECT_TRUE(window.mTake().empty());
}

TEST_F(ReportModelTest, DeletingAChosenSetEmptiesEveryPointerAndRollbackRestoresThem) {
    TQOReport r;
    TColorSet* set = r.pLevelColorList->mAddItem();
    r.pLevelColor->set_pValue(set);
    r.pLevelColorFirst->set_pValue(set);
    // The set keeps a registry of the pointers aimed at it; the two choices above make its count
    // 2.
    EXPECT_EQ(set->pEPPointer()->Count(), 2);

    // Setting the same target records nothing.
    r.pPlug()->mResetPersistReady(false);
    r.pLevelColor->set_pValue(set);
    EXPECT_FALSE(r.pPlug()->mSavePrimary());

    // Rolled back: both aim at the set again and are registered.
    try {
        mInTransaction([&] {
            r.pLevelColorList->Delete(0);
            // The pointers are already empty inside the transaction, before anything is committed.
            EXPECT_EQ(r.pLevelColor->pValue(), nullptr);
            EXPECT_EQ(r.pLevelColorFirst->pValue(), nullptr);
            // Leaving by an exception makes mInTransaction roll back. It passes the exception on,
            // and the empty catch keeps it from failing the test.
            throw Exception(QStringLiteral("undo"));
        });
    } catch (const Exception&) {
    }
    ASSERT_EQ(r.pLevelColorList->Count(), 1);
    // The same object returns, not a copy, so an address taken before the deletion still matches
    // after the rollback.
    EXPECT_EQ(r.pLevelColorList->GetpItem(0), set);
    EXPECT_EQ(r.pLevelColor->pValue(), set);
    EXPECT_EQ(r.pLevelColorFirst->pValue(), set);
    EXPECT_EQ(set->pEPPointer()->Count(), 2);

    // Committed: both empty, the set is gone.
    EXPECT_EQ(r.pLevelColorList->mExtractItem(set), set);
    EXPECT_EQ(r.pLevelColorList->Count(), 0);
    EXPECT_EQ(r.pLevelColor->pValue(), nullptr);
    EXPECT_EQ(r.pLevelColorFirst->pValue(), nullptr);
    // The set left the list at the first extraction, so the second finds nothing and returns null.
    EXPECT_EQ(r.pLevelColorList->mExtractItem(set), nullptr);
}

TEST_F(ReportModelTest, AChangeInsideAChosenSetMarksTheReportThroughThePointer) {
    TQOReport r;
    TColorSet* set = r.pLevelColorList->mAddItem();
    auto* level = set->mAddItem();
    r.pLevelColor->set_pValue(set);
    r.pPlug()->mResetPersistReady(false);
    // The list has a plug of its own, with flags that adding the set and level may have raised, so
    // it is reset as well as the report's.
    r.pLevelColorList->pPlug()->mResetPersistReady(false);
    level->pTheColor->set_pValue(255);
    EXPECT_TRUE(r.pPlug()->mSavePrimary());
    // pPlugForPointerData is the pointer's side for changes within its target. Its flag shows that
    // the edit arrived through the pointer, which the report's own flag could not tell, as the set
    // also lies in the report's list.
    EXPECT_TRUE(r.pLevelColor->pPlugForPointerData()->mSavePrimary());
    // A change of the choice marks the pointer's structure side.
    r.pPlug()->mResetPersistReady(false);
    r.pLevelColor->set_pValue(nullptr);
    EXPECT_TRUE(r.pPlug()->mSavePrimary());
}

TEST_F(ReportModelTest, DeletedFieldComesBackAtItsPlaceOnRollback) {
    TQOReport r;
    for (const char* name : {"a", "b", "c"}) r.pFieldList->mAddItem()->pName->set_pValue(name);
    TOneField* b = r.pFieldList->GetpItem(1);
    try {
        mInTransaction([&] {
            // Remove returns the index the item had, here 1 for the middle one of three, or -1 if
            // the list does not hold it.
            EXPECT_EQ(r.pFieldList->Remove(b), 1);
            EXPECT_EQ(r.pFieldList->Count(), 2);
            throw Exception(QStringLiteral("undo"));
        });
    } catch (const Exception&) {
    }
    ASSERT_EQ(r.pFieldList->Count(), 3);
    // An item put back at the end would give a, c, b and still pass the count, so its position is
    // checked as well.
    EXPECT_EQ(r.pFieldList->GetpItem(1), b);
    EXPECT_EQ(b->pParent(), r.pFieldList());
    r.pFieldList->mClear();
    EXPECT_EQ(r.pFieldList->Count(), 0);
    // Null is accepted even on an empty list and is answered as an item not found.
    EXPECT_EQ(r.pFieldList->Remove(nullptr), -1);
}

TEST_F(ReportModelTest, CloneCopiesValuesItemsAndTargets) {
    TQOReport source;
    source.pQOReportName->set_pValue("Source");
    source.pNodeLevelMode->set_pValue(fmAdvanced);
    auto* set = source.pLevelPrefixList->mAddItem();
    set->pName->set_pValue("Bullets");
    set->mAddItem()->pPrefix->set_pValue(TPrefix::BulletFisheye);
    source.pLevelPrefix->set_pValue(set);
    source.pFieldList->mAddItem()->pLabelString->set_pValue("Notes:\\t");

    TQOReport copy;
    // Items are rebuilt as new objects in the copy's own lists, but a pointer's target is carried
    // over as it is. The copy's prefix choice therefore aims at the source's set, not at the
    // copied "Bullets" set.
    copy.mClone(&source, true);
    EXPECT_EQ(copy.pQOReportName->pValue(), "Source");
    EXPECT_EQ(copy.pNodeLevelMode->pValue(), fmAdvanced);
    ASSERT_EQ(copy.pLevelPrefixList->Count(), 1);
    EXPECT_EQ(copy.pLevelPrefixList->GetpItem(0)->pName->pValue(), "Bullets");
    EXPECT_EQ(copy.pLevelPrefixList->GetpItem(0)->GetpItem(0)->pPrefix->pValue(), TPrefix::BulletFisheye);
    // The source's set has a pointer aimed at it, while nothing has chosen its copy, so a count
    // other than 0 would name pointers that aim elsewhere.
    EXPECT_EQ(copy.pLevelPrefixList->GetpItem(0)->pEPPointer()->Count(), 0) << "no registry copied";
    EXPECT_EQ(copy.pFieldList->GetpItem(0)->pLabelString->pValue(), "Notes:\\t");
    EXPECT_EQ(copy.pLevelPrefix->pValue(), set) << "the source's target";
    // Ends the tie to the source's set, which the copy does not own.
    copy.mDisconnectAllPointers();
    EXPECT_EQ(copy.pLevelPrefix->pValue(), nullptr);
}

TEST_F(ReportModelTest, DisconnectAllPointersEmptiesEveryChoice) {
    // Held on the heap so that the test can free it while the other report is still alive.
    auto r = std::make_unique<TQOReport>();
    auto* colors = r->pLevelColorList->mAddItem();
    auto* sizes = r->pLevelPercentSizeList->mAddItem();
    r->pLevelColorSecond->set_pValue(colors);
    r->pLevelPercentSizePrefix->set_pValue(sizes);
    // Another report pointing into this one's sets lets go as well.
    TQOReport other;
    other.pLevelColor->set_pValue(colors);
    // Works in both directions: this report's own choices are emptied, and so are pointers in
    // other reports that aim at its sets.
    r->mDisconnectAllPointers();
    EXPECT_EQ(r->pLevelColorSecond->pValue(), nullptr);
    EXPECT_EQ(r->pLevelPercentSizePrefix->pValue(), nullptr);
    EXPECT_EQ(other.pLevelColor->pValue(), nullptr);
    EXPECT_EQ(colors->pEPPointer()->Count(), 0);
    // A freed report leaves no pointer dangling.
    other.pLevelColor->set_pValue(colors);
    // Freeing the report frees its sets too, so colors must not be used from here on. The other
    // report's pointer was aimed at it again just before, and no explicit disconnect precedes the
    // reset.
    r.reset();
    EXPECT_EQ(other.pLevelColor->pValue(), nullptr);
}

} // namespace
} // namespace quill::testing
