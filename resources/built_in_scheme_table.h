/*
 * Describes colour schemes as constant rows and turns a row into a live scheme on request.
 * mBuildAuthoredScheme copies the row's texts and colours into a new TOneColorScheme and has
 * mBuildAuthoredSet make each colour set. The default set has to come first, because the inactive
 * sets and the overrides are built with a pointer to it. The tables are shared and never change,
 * while each call gives a separate scheme that the caller owns.
 */
#pragma once
// The fourteen built-in colour schemes that are not defined in code, as one table: name,
// notes, background and tab colour, the default colour, the grey of the inactive and
// shadow sets, and one of two override palettes (dark colours for light backgrounds,
// light colours for dark ones). Every set keeps at least 3:1 contrast to its background.
// Colours are $00BBGGRR.

#include "framework/colors/color_schemes.h"

#include <memory>

namespace quill {

struct TNamedColor {
    const char* fName;
    // Blue is in the high byte and red in the low one: 0x143C96 is blue 0x14, green 0x3C and red
    // 0x96, the reverse of the usual web order.
    TColor fColor;
};

using TOverridePalette = TNamedColor[11];

// Eleven entries, as TOverridePalette demands. A longer list does not compile, and a shorter one
// would be filled up with null names.
inline constexpr TOverridePalette kDarkOnLight = {
    {"black", 0x000000},  {"navy", 0x800000},       {"blue", 0xCC0000},   {"maroon", 0x000080},
    {"red", 0x0000C0},    {"purple", 0x800080},     {"dark green", 0x004000}, {"green", 0x007000},
    {"brown", 0x004080},  {"olive", 0x006060},      {"slate", 0x505050}};

inline constexpr TOverridePalette kLightOnDark = {
    {"white", 0xFFFFFF},       {"yellow", 0x00FFFF},      {"lime", 0x00FF00},
    {"aqua", 0xFFFF00},        {"pink", 0xC8AAFF},        {"light blue", 0xFFC896},
    {"light green", 0xA0FFA0}, {"orange", 0x50B4FF},      {"silver", 0xC0C0C0},
    {"lavender", 0xFFBED2},    {"cream", 0xC8F0FF}};

// Holds only numbers and pointers to literals and constant palettes, so a row can be a
// compile-time constant and needs no clean-up.
struct TAuthoredScheme {
    // mBuildAuthoredScheme does not read this name; of the row's texts, the scheme gets fName and
    // fNotes.
    const char* fResource;
    const char* fName;
    const char* fNotes;
    TColor fBackground;
    TColor fActiveTab;
    TNamedColor fDefault;
    TNamedColor fInactive; // also the shadow set
    // Must point at a palette, since the builder goes through it without a null check.
    const TOverridePalette* fOverrides;
};

inline constexpr TNamedColor kGreyOnLight{"inactive gray", 0x808080};
inline constexpr TNamedColor kGreyOnDark{"inactive gray", 0xB4B4B4};

// Grey and palette go with the brightness of the background: white and pale colours take
// kGreyOnLight and kDarkOnLight, black and deep colours take kGreyOnDark and kLightOnDark. A new
// row has to pair them the same way to stay readable.
inline constexpr TAuthoredScheme kAuthoredSchemes[] = {
    {"CS110", "Navy on White", "Navy text on a white background, with dark override colours.",
     0xFFFFFF, clSkyBlue, {"default navy", 0x800000}, kGreyOnLight, &kDarkOnLight},
    {"CS120", "Maroon on White", "Maroon text on a white background, with dark override colours.",
     0xFFFFFF, clSkyBlue, {"default maroon", 0x000080}, kGreyOnLight, &kDarkOnLight},
    {"CS130", "Dark Green on White",
     "Dark green text on a white background, with dark override colours.", 0xFFFFFF, clSkyBlue,
     {"default dark green", 0x004000}, kGreyOnLight, &kDarkOnLight},
    {"CS210", "Black on Pale Blue", "Black text on a pale blue background, easy on the eyes.",
     0xFFEBDC, clSkyBlue, {"default black", 0x000000}, kGreyOnLight, &kDarkOnLight},
    {"CS220", "Black on Pale Pink", "Black text on a pale pink background, easy on the eyes.",
     0xEBE4FF, clSkyBlue, {"default black", 0x000000}, kGreyOnLight, &kDarkOnLight},
    {"CS230", "Black on Pale Green", "Black text on a pale green background, easy on the eyes.",
     0xE1F5E1, clSkyBlue, {"default black", 0x000000}, kGreyOnLight, &kDarkOnLight},
    {"CS310", "Yellow on Black", "Yellow text on a black background, with light override colours.",
     0x000000, 0x808080, {"default yellow", 0x00FFFF}, kGreyOnDark, &kLightOnDark},
    {"CS320", "Lime on Black", "Lime text on a black background, with light override colours.",
     0x000000, 0x808080, {"default lime", 0x00FF00}, kGreyOnDark, &kLightOnDark},
    {"CS330", "Aqua on Black", "Aqua text on a black background, with light override colours.",
     0x000000, 0x808080, {"default aqua", 0xFFFF00}, kGreyOnDark, &kLightOnDark},
    {"CS340", "Red on Black", "Red text on a black background, with light override colours.",
     0x000000, 0x808080, {"default red", 0x0000FF}, kGreyOnDark, &kLightOnDark},
    {"CS410", "White on Navy", "White text on a navy background, with light override colours.",
     0x800000, 0x808080, {"default white", 0xFFFFFF}, kGreyOnDark, &kLightOnDark},
    {"CS420", "White on Dark Green",
     "White text on a dark green background, with light override colours.", 0x006400, 0x808080,
     {"default white", 0xFFFFFF}, kGreyOnDark, &kLightOnDark},
    {"CS430", "White on Maroon", "White text on a maroon background, with light override colours.",
     0x000080, 0x808080, {"default white", 0xFFFFFF}, kGreyOnDark, &kLightOnDark},
    {"CS440", "White on Rust", "White text on a rust background, with light override colours.",
     0x143C96, 0x808080, {"default white", 0xFFFFFF}, kGreyOnDark, &kLightOnDark},
};

// A set as the code-defined schemes make theirs: both colours its own, a plain first part
// and a bold second part, styles inherited.
inline std::unique_ptr<TOneColorSet> mBuildAuthoredSet(const TNamedColor& yColor, TOneColorSet* yDefault) {
    // yDefault is the scheme's default set, and null when that default set itself is being made.
    return std::make_unique<TOneColorSet>(QString::fromLatin1(yColor.fName), yDefault, yColor.fColor,
                                          yColor.fColor, false, false, true, true, false, false,
                                          TFontStyles{}, TFontStyles{fsBold});
}

inline std::unique_ptr<TOneColorScheme> mBuildAuthoredScheme(const TAuthoredScheme& yScheme,
                                                            TColorSchemeList* yList) {
    auto scheme = std::make_unique<TOneColorScheme>(yList);
    scheme->set_pColorSchemeName(QString::fromLatin1(yScheme.fName));
    scheme->set_pColorSchemeNotes(QString::fromLatin1(yScheme.fNotes));
    scheme->set_pBackgroundColor(yScheme.fBackground);
    scheme->set_pActiveTabColor(yScheme.fActiveTab);
    scheme->set_pSchemeDefaultColorSet(mBuildAuthoredSet(yScheme.fDefault, nullptr));
    // The set now belongs to the scheme, so this is a borrowed pointer, valid as long as the
    // scheme keeps that set.
    TOneColorSet* d = scheme->pSchemeDefaultColorSet();
    scheme->set_pInactiveNodeColorSet(mBuildAuthoredSet(yScheme.fInactive, d));
    // A second object with the same grey, because each setter is given a set of its own and one
    // unique_ptr cannot serve two owners.
    scheme->set_pInactiveParentNodeColorSet(mBuildAuthoredSet(yScheme.fInactive, d));
    for (const TNamedColor& color : *yScheme.fOverrides)
        scheme->pOverrideModeList()->Add(mBuildAuthoredSet(color, d));
    return scheme;
}

} // namespace quill
