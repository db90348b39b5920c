/*
 * Describes how a scheme document maps to XML: which element stands for which class, and which
 * attribute for which property. The three layouts nest, the scheme's naming the set list's and the
 * set list's naming the single set's, so the save and load classes reach a whole document from
 * KqColorSchemeLayout. Each layout is a function-local static, built on the first call and then
 * shared by reference.
 */
#include "colorschemes/color_scheme_files.h"

#include "colorschemes/color_scheme_texts.h"

namespace quill {

using TCsColorSetList = TKqColorScheme::TCsColorSetList;
using TCsOneColorSet = TCsColorSetList::TCsOneColorSet;

// The names taken from texts are the file format itself: change one and values stored under it in
// existing files are no longer matched.
const TFamilyLayout& KqColorSchemeLayout() {
    using namespace texts;
    static const TFamilyLayout sLayout =
        TLayoutOf<TKqColorScheme>("TKqColorScheme", kKqColorScheme)
            .Property(kCsName, &TKqColorScheme::pCsName)
            .Property(kCsNotes, &TKqColorScheme::pCsNotes)
            .Property(kCsBackgroundColor, &TKqColorScheme::pCsBackgroundColor)
            .Property(kCsActiveTabColor, &TKqColorScheme::pCsActiveTabColor)
            .Child(kCsColorSetList, &TKqColorScheme::pCsColorSetList, CsColorSetListLayout,
                   kPrimaryFile);
    return sLayout;
}

const TFamilyLayout& CsColorSetListLayout() {
    // Items go by number because a set's position says what it is: 0 the default, 1 the inactive,
    // 2 the shadow, 3 and up the overrides.
    static const TFamilyLayout sLayout = TLayoutOf<TCsColorSetList>("TCsColorSetList")
                                             .Items(texts::kCsOneColorSet, CsOneColorSetLayout,
                                                    kPrimaryFile)
                                             .MergeItemsByNumber();
    return sLayout;
}

const TFamilyLayout& CsOneColorSetLayout() {
    using namespace texts;
    using S = TCsOneColorSet;
    static const TFamilyLayout sLayout =
        TLayoutOf<S>("TCsOneColorSet")
            .Property(kCsColorSetName, &S::pCsColorSetName)
            .Property(kCsFirstColor, &S::pCsFirstColor)
            .Property(kCsFirstColorCustom, &S::pCsFirstColorCustom)
            .Property(kCsFirstFontStyles, &S::pCsFirstFontStyles)
            .Property(kCsFirstFontStylesCustom, &S::pCsFirstFontStylesCustom)
            .Property(kCsUseCustomSecondaryColor, &S::pCsUseCustomSecondaryColor)
            .Property(kCsSecondColor, &S::pCsSecondColor)
            .Property(kCsSecondColorCustom, &S::pCsSecondColorCustom)
            .Property(kCsUseCustomSecondaryStyles, &S::pCsUseCustomSecondaryStyles)
            .Property(kCsSecondFontStyles, &S::pCsSecondFontStyles)
            .Property(kCsSecondFontStylesCustom, &S::pCsSecondFontStylesCustom)
            .ViewStateLast();
    return sLayout;
}

} // namespace quill
