/*
 * Stamps an outline before a save and works out what a tab needs when a root is attached. The four
 * version numbers written by the save step are the ones the scheme choice later compares with the
 * marker version, so both ends must treat them alike.
 */
#include "outline/outline_attachment.h"

#include "framework/helpers/class_methods.h"

namespace quill {

void mStampOutlineBeforeSave(TKTRoot& yRoot, bool yReadyToBeSaved, TDateTime yNow,
                             const TFullVersion& yVersion) {
    if (!yReadyToBeSaved) return;
    TKTRoot::TOVersion* version = yRoot.pOVersion();
    mInTransaction([&] {
        yRoot.pOutlineLastSavedTimestamp->set_pValue(yNow);
        version->pOMajorVersion->set_pValue(yVersion.rMajor);
        version->pOMinorVersion->set_pValue(yVersion.rMinor);
        version->pOReleaseNumber->set_pValue(yVersion.rRelease);
        version->pOBuildNumber->set_pValue(yVersion.rBuild);
    });
}

void mStampOutlineBeforeSave(TKTRoot& yRoot, bool yReadyToBeSaved) {
    TFullVersion version;
    TVersionInformationController::mGetVersionInfoB(version.rMajor, version.rMinor, version.rRelease,
                                                    version.rBuild);
    mStampOutlineBeforeSave(yRoot, yReadyToBeSaved, Now(), version);
}

int mOutlineNotesFontSize(const TKTRoot& yRoot) {
    // The limit applies to the result only: a stored 72 gives 36 and a stored 4 gives 8, while the
    // property keeps its own value.
    return TKQClassMethods::mKeepWithinLimits(yRoot.poReFont()->pReCustomFontSize->pValue(),
                                              cMinNotesFontSize, cMaxNotesFontSize);
}

TOneColorScheme* mOutlineColorScheme(TKTRoot& yRoot, TColorSchemeList& yList) {
    const TKTRoot::TOVersion* v = yRoot.pOVersion();
    const TFullVersion stamped = TVersionInformationController::mBuildFullVersion(
        v->pOMajorVersion->pValue(), v->pOMinorVersion->pValue(), v->pOReleaseNumber->pValue(),
        v->pOBuildNumber->pValue());
    TOneColorScheme* scheme = nullptr;
    if (TVersionInformationController::mIsPreviousTo(stamped, cMarkerVersion)) {
        scheme = yList.mRetrieveTheColorSchemeByIndex(0);
    } else {
        scheme = yList.mRetrieveTheColorSchemeByName(yRoot.pColorSchemeName->pValue());
        if (scheme) return scheme;
        // Reached when the list has no scheme of the stored name; -1 asks for the default scheme
        // and is not a position.
        scheme = yList.mRetrieveTheColorSchemeByIndex(-1);
    }
    // Both fallbacks meet here, while a match by name has already returned. The result is used
    // without a null test, so the list must yield a scheme for index 0 and for -1.
    yRoot.pColorSchemeName->set_pValue(scheme->pColorSchemeName());
    return scheme;
}

} // namespace quill
