/*
 * Converts colour schemes between the run-time list and the settings' copy, field by field in both
 * directions. The reader takes a set's role from its position in the stored list: 0 is the default
 * set, 1 inactive, 2 shadow, and overrides follow from 3, so both directions must keep the same
 * order. When reading, a scheme's default set is built first because its other sets are
 * constructed with a pointer to it.
 */
#include "settings/settings_schemes.h"

#include <QRegularExpression>

namespace quill {

namespace {

using TIni = TKTreeIni;

// Default, inactive, shadow and eleven override sets.
constexpr int kSetsPerScheme = 14;

// Keep the field list in step with SetFromSettings; a field handled in only one of them does not
// survive the round trip. Font styles are converted because the settings have an enumeration of
// their own.
void CopySetToSettings(const TOneColorSet& ySet, TIni::TOneColorSet& vCopy) {
    vCopy.pColorSetName->set_pValue(ySet.pName());
    vCopy.pFirstColor->set_pValue(ySet.pNodeColor1st());
    vCopy.pFirstColorCustom->set_pValue(ySet.pNodeColor1stCustom());
    vCopy.pFirstFontStyles->set_pValue(TIniFontStyles::mFromFontStyles(ySet.pNodeStyle1st()));
    vCopy.pFirstFontStylesCustom->set_pValue(ySet.pNodeStyle1stCustom());
    vCopy.pUseCustomSecondaryColor->set_pValue(ySet.pNodeUseCustomColor());
    vCopy.pSecondColor->set_pValue(ySet.pNodeColor2nd());
    vCopy.pSecondColorCustom->set_pValue(ySet.pNodeColor2ndCustom());
    vCopy.pUseCustomSecondaryStyles->set_pValue(ySet.pNodeUseCustomStyles());
    vCopy.pSecondFontStyles->set_pValue(TIniFontStyles::mFromFontStyles(ySet.pNodeStyle2nd()));
    vCopy.pSecondFontStylesCustom->set_pValue(ySet.pNodeStyle2ndCustom());
}

// yDefault is null for the default set itself. The constructor takes six flags in a row, ordered
// differently from CopySetToSettings, so two swapped arguments would still compile.
std::unique_ptr<TOneColorSet> SetFromSettings(const TIni::TOneColorSet& yCopy, TOneColorSet* yDefault) {
    return std::make_unique<TOneColorSet>(
        yCopy.pColorSetName->pValue(), yDefault, yCopy.pFirstColor->pValue(),
        yCopy.pSecondColor->pValue(), yCopy.pUseCustomSecondaryColor->pValue(),
        yCopy.pUseCustomSecondaryStyles->pValue(), yCopy.pFirstColorCustom->pValue(),
        yCopy.pSecondColorCustom->pValue(), yCopy.pFirstFontStylesCustom->pValue(),
        yCopy.pSecondFontStylesCustom->pValue(),
        TIniFontStyles::mToFontStyles(yCopy.pFirstFontStyles->pValue()),
        TIniFontStyles::mToFontStyles(yCopy.pSecondFontStyles->pValue()));
}

// A set of a short scheme: every value from the default set.
std::unique_ptr<TOneColorSet> InheritingSet(TOneColorSet* yDefault) {
    // The empty name and zero colours are mere fillers, as all six flags are false.
    return std::make_unique<TOneColorSet>(QString(), yDefault, 0, 0, false, false, false, false,
                                          false, false, TFontStyles{}, TFontStyles{});
}

std::unique_ptr<TOneColorScheme> SchemeFromSettings(const TIni::TOneColorScheme& yCopy,
                                                    TColorSchemeList* yList) {
    // Needs at least one stored set, since item 0 is read without a check;
    // mCopySchemesFromSettings skips schemes that have none.
    const TIni::TColorSetList& sets = *yCopy.pColorSetList();
    const int count = std::min(sets.Count(), kSetsPerScheme);
    auto scheme = std::make_unique<TOneColorScheme>(yList);
    scheme->set_pColorSchemeName(yCopy.pName->pValue());
    scheme->set_pColorSchemeNotes(yCopy.pNotes->pValue());
    scheme->set_pBackgroundColor(yCopy.pBackgroundColor->pValue());
    const TColor tab = yCopy.pActiveTabColor->pValue();
    scheme->set_pActiveTabColor(tab == -1 ? clSkyBlue : tab);
    scheme->set_pSchemeDefaultColorSet(SetFromSettings(*sets.GetpItem(0), nullptr));
    TOneColorSet* d = scheme->pSchemeDefaultColorSet();
    const auto setAt = [&](int yPosition) {
        // With two stored sets, position 1 is copied and position 2 gets an inheriting set.
        return yPosition < count ? SetFromSettings(*sets.GetpItem(yPosition), d) : InheritingSet(d);
    };
    scheme->set_pInactiveNodeColorSet(setAt(1));
    scheme->set_pInactiveParentNodeColorSet(setAt(2));
    // Overrides are not padded: two stored sets give none, while sixteen are cut to fourteen and
    // give eleven, from positions 3 to 13.
    for (int i = 3; i < count; ++i) scheme->pOverrideModeList()->Add(setAt(i));
    return scheme;
}

} // namespace

void mCopySchemesToSettings(TColorSchemeList& yRunTime, TIni::TColorSchemeList& vCopy) {
    mInTransaction([&] {
        vCopy.mClear();
        vCopy.pDefaultIndex->set_pValue(yRunTime.pDefaultIndex());
        QString colors;
        // Each line gets a trailing break, so "a" and "b" become "a\r\nb\r\n", and a final empty
        // line can be told from no line.
        for (const QString& line : yRunTime.pBackgroundStrings()) colors += line + QStringLiteral("\r\n");
        vCopy.pBackgroundCustomColors->set_pValue(colors);
        for (int i = 0; i < yRunTime.Count(); ++i) {
            const TOneColorScheme& scheme = *yRunTime.Items(i);
            TIni::TOneColorScheme* copy = vCopy.mAddItem();
            copy->pName->set_pValue(scheme.pColorSchemeName());
            copy->pNotes->set_pValue(scheme.pColorSchemeNotes());
            copy->pBackgroundColor->set_pValue(scheme.pBackgroundColor());
            copy->pActiveTabColor->set_pValue(scheme.pActiveTabColor());
            for (int p = 0; p < scheme.mColorSetCount(); ++p)
                if (const TOneColorSet* set = scheme.mColorSetAt(p))
                    CopySetToSettings(*set, *copy->pColorSetList->mAddItem());
        }
    });
}

bool mCopySchemesFromSettings(const TIni::TColorSchemeList& yCopy, const TFullVersion& yReadVersion,
                              TColorSchemeList& vRunTime) {
    // Cleared before the checks, so a false result leaves the run-time list empty.
    vRunTime.Clear();
    if (yCopy.Count() == 0 || TVersionInformationController::mIsPreviousTo(yReadVersion, cMarkerVersion))
        return false;
    for (int i = 0; i < yCopy.Count(); ++i) {
        const TIni::TOneColorScheme& scheme = *yCopy.GetpItem(i);
        if (scheme.pColorSetList->Count() > 0) vRunTime.Add(SchemeFromSettings(scheme, &vRunTime));
    }
    vRunTime.set_pDefaultIndex(yCopy.pDefaultIndex->pValue());
    // The pair comes first in the pattern so that "\r\n" counts as one break, not two.
    static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = yCopy.pBackgroundCustomColors->pValue().split(kLineBreak);
    // Drops the empty piece after the last break; an empty text splits into one empty piece and so
    // gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    vRunTime.pBackgroundStrings() = lines;
    // Still false when every stored scheme was skipped for having no sets.
    return vRunTime.Count() > 0;
}

TFullVersion mStoredVersion(const TKTreeIni& yIni) {
    const TIni::TVersionInformation& v = *yIni.pVersionInformation();
    return TVersionInformationController::mBuildFullVersion(
        v.pMajorVersion->pValue(), v.pMinorVersion->pValue(), v.pReleaseNumber->pValue(),
        v.pBuildNumber->pValue());
}

} // namespace quill
