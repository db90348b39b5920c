#include "tests/settings/settings_fixture.h"

#include "framework/helpers/form_places.h"
#include "settings/report_window_view.h"
#include "tests/support/qt_printers.h"

#include <QDir>
#include <cmath>
#include <QFile>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::testing;
using TIni = TKTreeIni;
using TStyles = TIniFontStyles::TSetOf;

namespace {
using SettingsModelTest = SettingsFixture;
}

TEST_F(SettingsModelTest, AFreshObjectHoldsTheDefaults) {
    // Read before the object is made, so its first-used date can't be earlier.
    const TDateTime before = Now();
    TIni ini;
    EXPECT_TRUE(ini.pIsANewlyCreatedIniObject->pValue());
    const auto& v = *ini.pVisual_Parameters();
    EXPECT_EQ(v.pLocation->mPositionRect(), QRect(-1, -1, -1, -1));
    EXPECT_EQ(QList<int>({v.pFontSizeForTreeViewPlus->pValue(), v.pFontSizeForFields->pValue(),
                          v.pFontSizeForTabs->pValue(), v.pDefaultREFieldsFontSize->pValue()}),
              QList<int>({8, 8, 8, 10}));
    EXPECT_TRUE(v.pSubTitleIsVisible->pValue() && v.pEnableTreeViewTabToMoveNodes->pValue());
    EXPECT_EQ(ini.pImageFormLocation->mPositionRect(), QRect(-1, -1, -1, -1));
    const auto& u = *ini.pUsageInformation();
    EXPECT_GE(u.pDateFirstUsed->pValue(), before);
    // Exact equality holds only if both dates come from one reading of the clock.
    EXPECT_EQ(u.pDateOfLastActivity->pValue(), u.pDateFirstUsed->pValue());
    // The day alone, without the time: 45200.375 would give 45200.
    EXPECT_EQ(u.pdaMD->pValue(), std::trunc(u.pDateFirstUsed->pValue()));
    EXPECT_EQ(u.pNumberOfDaysUsed->pValue(), 1);
    EXPECT_EQ(u.pdaDUam->pValue(), -1);
    EXPECT_TRUE(ini.pCustomPaths->pCustomBasePath->pValue().isEmpty());
    EXPECT_EQ(ini.pOpenReportList->pReportLocationAndSize->pExampleZoomPosition->pValue(), -1);
    EXPECT_EQ(ini.pColorSchemeList->Count(), 0);
    // Sections and nested sections know the object that holds them.
    EXPECT_EQ(ini.pOpenFileList->pParent(), &ini);
    EXPECT_EQ(ini.pVisual_Parameters->pLocation->pParent(), ini.pVisual_Parameters());

    TIni::TOneColorSet set;
    EXPECT_EQ(set.pFirstColor->pValue(), 0);
    EXPECT_TRUE(set.pFirstColorCustom->pValue() && set.pSecondColorCustom->pValue());
    EXPECT_EQ(set.pFirstFontStyles->AsString(), "[]");
    // The two style sets differ by default: the second starts with bold, the first is empty.
    EXPECT_EQ(set.pSecondFontStyles->AsString(), "[gifsBold 0]");
    EXPECT_FALSE(set.pFirstFontStylesCustom->pValue() || set.pSecondFontStylesCustom->pValue());
}

TEST_F(SettingsModelTest, FontStyleTexts) {
    const struct {
        TStyles fSet;
        const char* fText;
    } kWritten[] = {{{}, "[]"},
                    {{gifsBold, gifsUnderline}, "[gifsBold 0, gifsUnderline 2]"},
                    {{gifsBold, gifsItalic, gifsUnderline, gifsStrikeout},
                     "[gifsBold 0, gifsItalic 1, gifsUnderline 2, gifsStrikeout 3]"}};
    for (const auto& c : kWritten) {
        // Each row is checked both ways, so writing and reading can't drift apart.
        EXPECT_EQ(TIniFontStyles::TSetOfForm::ToString(c.fSet), c.fText);
        EXPECT_EQ(TIniFontStyles::TSetOfForm::FromString(c.fText), c.fSet);
    }
    // A number without a name is enough to read a style.
    EXPECT_EQ(TIniFontStyles::TSetOfForm::FromString("[1]"), TStyles{gifsItalic});
    // Where name and number disagree, the name counts: 7 is ignored.
    EXPECT_EQ(TIniFontStyles::TSetOfForm::FromString("[gifsBold 7]"), TStyles{gifsBold});
    try {
        TIniFontStyles::TSetOfForm::FromString("gifsBold");
        // Reached only if nothing was thrown. The exception is caught by hand because its message
        // is checked too.
        ADD_FAILURE() << "no error";
    } catch (const TIniFontStyles::EEnumConvertError& e) {
        EXPECT_EQ(e.Message(), "Invalid string value (gifsBold) for TSetOf.");
    }
    EXPECT_EQ(TIniFontStyles::mToFontStyles(TStyles{gifsItalic, gifsStrikeout}),
              (TFontStyles{fsItalic, fsStrikeOut}));
    EXPECT_EQ(TIniFontStyles::mFromFontStyles(TFontStyles{fsBold}), TStyles{gifsBold});
}

TEST_F(SettingsModelTest, DeletingTheActiveItemEmptiesThePointer) {
    TIni ini;
    auto& list = *ini.pOpenFileList();
    auto* a = list.mAddItem();
    auto* b = list.mAddItem();
    list.pActiveFile->set_pValue(b);
    // Removes a, so b moves from index 1 to 0. The pointer follows the item and not its position.
    list.Delete(0);
    EXPECT_EQ(list.pActiveFile->pValue(), b);
    // Removing the item the pointer refers to must set it to null, or it would point at a
    // destroyed object.
    list.Remove(b);
    EXPECT_EQ(list.pActiveFile->pValue(), nullptr);
    EXPECT_EQ(list.Count(), 0);
    (void)a;

    TIni other;
    auto* foreign = other.pOpenFileList->mAddItem();
    // An item of another list is not found: the result is -1 and the other list keeps it.
    EXPECT_EQ(list.Remove(foreign), -1);
    EXPECT_EQ(other.pOpenFileList->Count(), 1);

    // The edits above have raised the change flags. They are reset so that the check shows the
    // effect of mClear alone: emptying an empty list is no change.
    ini.pPlug()->mResetPersistReady(false);
    list.mClear();
    EXPECT_FALSE(ini.pPlug()->mSavePrimary());
}

TEST_F(SettingsModelTest, HistoryKeepsOneEntryPerFileNewestFirstAtMostThirty) {
    TIni ini;
    auto& list = *ini.pOutlineHistoryList();
    // The two names differ only in case and must count as two files.
    const QString upper = dir.filePath("Notes.tqOutline");
    const QString lower = dir.filePath("notes.tqOutline");
    mAddToOutlineHistory(list, upper, upper + "Ex");
    mAddToOutlineHistory(list, lower, lower + "Ex");
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetpItem(0)->pOHIPrimaryFile()->pValue(), lower);

    // One file reached by two paths.
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    QFile real(dir.filePath("real/a.tqOutline"));
    ASSERT_TRUE(real.open(QIODevice::WriteOnly));
    real.close();
    // The link makes alias/a.tqOutline and real/a.tqOutline one file. The file is created first,
    // so that both paths can be resolved on disk.
    ASSERT_TRUE(QFile::link(dir.filePath("real"), dir.filePath("alias")));
    mAddToOutlineHistory(list, dir.filePath("real/a.tqOutline"), "");
    mAddToOutlineHistory(list, dir.filePath("alias/./a.tqOutline"), "");
    // Two entries from before plus one for the linked file, whose second path replaced the first.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetpItem(0)->pOHIPrimaryFile()->pValue(), dir.filePath("alias/./a.tqOutline"));

    // Adds /r/0 to /r/30, one more than the list holds. The oldest, /r/0, falls out, so index 0
    // has /r/30 and index 29 has /r/1.
    for (int i = 0; i < 31; ++i) mAddToReportHistory(*ini.pReportHistoryList(), QString("/r/%1").arg(i), "");
    // An ASSERT, because index 29 is read below.
    ASSERT_EQ(ini.pReportHistoryList->Count(), kHistoryLimit);
    EXPECT_EQ(ini.pReportHistoryList->GetpItem(0)->pRHIPrimaryFile()->pValue(), "/r/30");
    EXPECT_EQ(ini.pReportHistoryList->GetpItem(29)->pRHIPrimaryFile()->pValue(), "/r/1");
}

TEST_F(SettingsModelTest, CloneCopiesEverySectionWithItsChildren) {
    TIni source;
    // The values set here differ from a fresh object's, for example false against true and a width
    // of 700 against -1, so a section that was not copied shows up.
    source.pIsANewlyCreatedIniObject->set_pValue(false);
    source.pVisual_Parameters->pLocation->pWidth->set_pValue(700);
    auto* open = source.pOpenFileList->mAddItem();
    open->pPrimaryFile()->set_pValue("a.tqOutline");
    source.pOpenReportList->pReportLocationAndSize->pExampleZoomPosition->set_pValue(4);
    auto* scheme = source.pColorSchemeList->mAddItem();
    scheme->pName->set_pValue("S");
    // A list inside an item of a list, which a copy of the outer level alone would miss.
    scheme->pColorSetList->mAddItem()->pFirstColor->set_pValue(255);

    TIni copy;
    copy.mClone(&source, false);
    EXPECT_FALSE(copy.pIsANewlyCreatedIniObject->pValue());
    EXPECT_EQ(copy.pVisual_Parameters->pLocation->pWidth->pValue(), 700);
    ASSERT_EQ(copy.pOpenFileList->Count(), 1);
    EXPECT_EQ(copy.pOpenFileList->GetpItem(0)->pPrimaryFile()->pValue(), "a.tqOutline");
    EXPECT_EQ(copy.pOpenReportList->pReportLocationAndSize->pExampleZoomPosition->pValue(), 4);
    ASSERT_EQ(copy.pColorSchemeList->Count(), 1);
    EXPECT_EQ(copy.pColorSchemeList->GetpItem(0)->pColorSetList->GetpItem(0)->pFirstColor->pValue(), 255);
}

namespace {
// A form that reports fixed bounds and a maximized state, and ignores attempts to change them.
class TPlace : public TFormPlace {
public:
    QRect BoundsRect() const override { return QRect(10, 20, 300, 200); }
    void SetBounds(int, int, int, int) override {}
    TWindowState WindowState() const override { return wsMaximized; }
    void set_WindowState(TWindowState) override {}
    bool Visible() const override { return true; }
};
// A report window with fixed values: section width 240, wrapped lines, zoom position 6.
class TReportView : public TReportWindowView {
public:
    std::optional<TReportViewValues> mViewValues() const override { return TReportViewValues{240, true, 6}; }
};
} // namespace

TEST_F(SettingsModelTest, PlacesComeFromTheKeeperAndTheReportWindow) {
    TPlace place;
    // The keeper is given the address of place, which is declared first and so outlives it.
    TKQInitializeForm keeper(&place, "qQOReportForm");
    keeper.mInitializeValues(10, 20, 300, 200, true);
    TIni ini;
    auto& report = *ini.pOpenReportList->pReportLocationAndSize();
    report.mSaveLocationsFrom(keeper);
    EXPECT_EQ(report.mPositionRect(), QRect(10, 20, 300, 200));
    EXPECT_TRUE(report.pIsMaximized->pValue());
    // Without a registered view the position is still saved, and the values of the report window
    // keep their defaults.
    EXPECT_EQ(report.pReportSectionWidth->pValue(), -1); // no report window yet

    TReportView view;
    SetReportWindowView(&view);
    report.mSaveLocationsFrom(keeper);
    // The view is registered by address and is local to this test, so it must be taken out before
    // it goes out of scope.
    SetReportWindowView(nullptr);
    EXPECT_EQ(report.pReportSectionWidth->pValue(), 240);
    EXPECT_TRUE(report.pExampleWrapLines->pValue());
    EXPECT_EQ(report.pExampleZoomPosition->pValue(), 6);

    // Saving the place must leave this flag as it was set and change only where the form stands.
    ini.pImageFormLocation->pIsVisible->set_pValue(true);
    ini.pImageFormLocation->mSaveLocationsFrom(keeper);
    EXPECT_TRUE(ini.pImageFormLocation->pIsVisible->pValue());
    EXPECT_EQ(ini.pImageFormLocation->mPositionRect(), QRect(10, 20, 300, 200));
}
