/*
 * Tests the conversion between the colour schemes the program works with and those held in the
 * settings. One test takes schemes through the settings and a file and back; the others build
 * stored schemes by hand, to show what becomes of too few or too many colour sets and of old
 * settings versions. A conversion back returns whether it brought any schemes.
 */
#include "tests/settings/settings_fixture.h"

#include "settings/settings_schemes.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace quill;
using namespace quill::testing;
using TIni = TKTreeIni;

namespace {

using SettingsSchemesTest = SettingsFixture;

// Stands for settings recent enough for their schemes to be taken over.
constexpr TFullVersion kCurrent{3, 3, 1, 4072};

// A stored scheme with yCount sets, set i coloured i + 1.
void AddStoredScheme(TIni::TColorSchemeList& vList, const QString& yName, int yCount, int yTab = -1) {
    // Colouring set i with i + 1 makes each set traceable: colour 14 can only come from set 13,
    // and no set has the default 0.
    TIni::TOneColorScheme* scheme = vList.mAddItem();
    scheme->pName->set_pValue(yName);
    scheme->pActiveTabColor->set_pValue(yTab);
    for (int i = 0; i < yCount; ++i) {
        TIni::TOneColorSet* set = scheme->pColorSetList->mAddItem();
        set->pColorSetName->set_pValue(QString("set %1").arg(i));
        set->pFirstColor->set_pValue(i + 1);
    }
}

} // namespace

TEST_F(SettingsSchemesTest, CodeDefinedSchemesRoundTripThroughSettingsAndFile) {
    TColorSchemeList original;
    original.mAddTheOriginalColorScheme();
    original.mAddThePrimaryBlackOnWhiteColorScheme();
    original.mAddThePrimaryWhiteOnBlackColorScheme();
    original.set_pDefaultIndex(2);
    original.pBackgroundStrings() = QStringList{"ColorA=FFFFFF", "ColorB=808080"};

    TIni ini;
    mCopySchemesToSettings(original, *ini.pColorSchemeList());
    ASSERT_EQ(ini.pColorSchemeList->Count(), 3);
    // Three basic sets, for default, inactive and inactive parent nodes, and eleven overrides.
    EXPECT_EQ(ini.pColorSchemeList->GetpItem(0)->pColorSetList->Count(), 14);
    // The last line gets its line end too.
    EXPECT_EQ(ini.pColorSchemeList->pBackgroundCustomColors->pValue(), "ColorA=FFFFFF\r\nColorB=808080\r\n");
    ASSERT_EQ(mSave(ini, mPath()), "");
    std::unique_ptr<TIni> read = mRead(mPath());
    ASSERT_TRUE(read);

    TColorSchemeList back;
    EXPECT_TRUE(mCopySchemesFromSettings(*read->pColorSchemeList(), kCurrent, back));
    EXPECT_TRUE(back.mIsTheSameAs(&original));
    TOneColorScheme* inactiveOf = back.Items(0);
    // Sets without colours of their own fall back on the scheme's default set, so this link must
    // exist again after reading. The default set ends the chain with null.
    EXPECT_EQ(inactiveOf->pInactiveNodeColorSet()->pDefaultColorSet(), inactiveOf->pSchemeDefaultColorSet());
    EXPECT_EQ(inactiveOf->pSchemeDefaultColorSet()->pDefaultColorSet(), nullptr);
}

TEST_F(SettingsSchemesTest, ShortAndLongSchemesAsDecided) {
    TIni ini;
    auto& stored = *ini.pColorSchemeList();
    AddStoredScheme(stored, "none", 0);
    AddStoredScheme(stored, "one", 1, 255);
    AddStoredScheme(stored, "two", 2);
    AddStoredScheme(stored, "twenty", 20);
    TColorSchemeList back;
    ASSERT_TRUE(mCopySchemesFromSettings(stored, kCurrent, back));
    // Four were stored, but the one without sets is left out, so "one" moves up to index 0.
    ASSERT_EQ(back.Count(), 3);

    TOneColorScheme* one = back.Items(0);
    EXPECT_EQ(one->pColorSchemeName(), "one");
    EXPECT_EQ(one->pActiveTabColor(), 255);
    EXPECT_EQ(one->pInactiveNodeColorSet()->mNodeColor1st(), 1); // inherits from the default set
    EXPECT_EQ(one->pInactiveParentNodeColorSet()->mNodeColor1st(), 1);
    EXPECT_EQ(one->pOverrideModeList()->Count(), 0);

    TOneColorScheme* two = back.Items(1);
    // The stored tab colour of -1 is replaced by a real colour.
    EXPECT_EQ(two->pActiveTabColor(), clSkyBlue);
    EXPECT_EQ(two->pInactiveNodeColorSet()->pName(), "set 1");
    // Only sets 0 and 1 exist, so the third kind takes its colour from the default set.
    EXPECT_EQ(two->pInactiveParentNodeColorSet()->mNodeColor1st(), 1);

    TOneColorScheme* twenty = back.Items(2);
    // Sets 0 to 2 are the basic ones, 3 to 13 become the eleven overrides, and 14 to 19 are
    // ignored. Override 10 is therefore set 13, with colour 14.
    EXPECT_EQ(twenty->pOverrideModeList()->Count(), 11);
    EXPECT_EQ(twenty->pOverrideModeList()->Items(10)->pNodeColor1st(), 14);
}

TEST_F(SettingsSchemesTest, SettingsOlderThanTheMarkerBringNoneBack) {
    TIni ini;
    AddStoredScheme(*ini.pColorSchemeList(), "old", 14);
    TColorSchemeList back;
    // Gives the target something to lose: even a refused conversion empties it.
    back.mAddTheOriginalColorScheme();
    EXPECT_FALSE(mCopySchemesFromSettings(*ini.pColorSchemeList(), TFullVersion{1, 4, 1, 3573}, back));
    EXPECT_EQ(back.Count(), 0);
    EXPECT_TRUE(mCopySchemesFromSettings(*ini.pColorSchemeList(), TFullVersion{1, 4, 1, 3574}, back));
    EXPECT_TRUE(mCopySchemesFromSettings(*ini.pColorSchemeList(), TFullVersion{1, 0, 0, 0}, back));
    // Two conversions in a row leave one scheme, as each replaces the content of the target.
    EXPECT_EQ(back.Count(), 1);
    // With no stored schemes the result is false even for a current version.
    EXPECT_FALSE(mCopySchemesFromSettings(*TIni().pColorSchemeList(), kCurrent, back));
}
