/*
 * Describes how the outline's classes map to named elements and attributes, as one set of layouts
 * that the reader and the writer share. Each function builds its layout on the first call and
 * returns the same object from then on. The root's layout names the layout functions of its
 * children, so the description follows the ownership tree of the model.
 */
#include "outline/outline_files.h"

#include "outline/outline_texts.h"

namespace quill {

using TKey = TKTRoot::TKey;
using TOVersion = TKTRoot::TOVersion;
using ToReFont = TKTRoot::ToReFont;

const TFamilyLayout& KTRootLayout() {
    using namespace texts;
    // The kPrimaryFile argument keeps the font out of the view-state file. It agrees with
    // kFontSocket in the model, which lacks nmPersistB, while the version and key sockets have it;
    // change the two together.
    static const TFamilyLayout sLayout =
        TLayoutOf<TKTRoot>("TKTRoot", kKTRoot)
            .Property(kRootTitle, &TKTRoot::pRootTitle)
            .Property(kOutlineCreationTimeStamp, &TKTRoot::pOutlineCreationTimeStamp)
            .Property(kOutlineLastSavedTimestamp, &TKTRoot::pOutlineLastSavedTimestamp)
            .Property(kOutlineNotes, &TKTRoot::pOutlineNotes)
            .Property(kColorSchemeName, &TKTRoot::pColorSchemeName)
            .Child(kOVersion, &TKTRoot::pOVersion, OVersionLayout)
            .Child(koReFont, &TKTRoot::poReFont, oReFontLayout, kPrimaryFile)
            .Child(kKey, &TKTRoot::pKey, KeyLayout);
    return sLayout;
}

const TFamilyLayout& OVersionLayout() {
    using namespace texts;
    // A further stored field needs its line here as well as its creation, release and cloning in
    // the model class.
    static const TFamilyLayout sLayout = TLayoutOf<TOVersion>("TOVersion")
                                             .Property(kOMajorVersion, &TOVersion::pOMajorVersion)
                                             .Property(kOMinorVersion, &TOVersion::pOMinorVersion)
                                             .Property(kOReleaseNumber, &TOVersion::pOReleaseNumber)
                                             .Property(kOBuildNumber, &TOVersion::pOBuildNumber)
                                             .ViewStateLast();
    return sLayout;
}

const TFamilyLayout& oReFontLayout() {
    using namespace texts;
    static const TFamilyLayout sLayout =
        TLayoutOf<ToReFont>("ToReFont")
            .Property(kReCustomFontSize, &ToReFont::pReCustomFontSize)
            .Property(kReCustomFontName, &ToReFont::pReCustomFontName)
            .Property(kReUseCustomFontName, &ToReFont::pReUseCustomFontName)
            .ViewStateLast();
    return sLayout;
}

const TFamilyLayout& KeyLayout() {
    using namespace texts;
    // KeyLayout is handed over as a function, not called: a call here would re-enter the
    // initialisation of sLayout, which C++ leaves undefined. Through this self-reference one
    // layout serves keys at every depth.
    static const TFamilyLayout sLayout = TLayoutOf<TKey>("TKey")
                                             .Property(kCreationDate, &TKey::pCreationDate)
                                             .Property(kModifiedDate, &TKey::pModifiedDate)
                                             .Property(kTitle, &TKey::pTitle)
                                             .Property(kExternalReference, &TKey::pExternalReference)
                                             .Property(kKeyWords, &TKey::pKeyWords)
                                             .Property(kSummary, &TKey::pSummary)
                                             .Property(kNotes, &TKey::pNotes)
                                             .Property(kNodeIsActive, &TKey::pNodeIsActive)
                                             .Items(kKey, KeyLayout)
                                             .ViewStateLast();
    return sLayout;
}

} // namespace quill
