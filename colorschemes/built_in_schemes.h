#pragma once
// The seventeen scheme files the program carries: resource, file name (without the
// extension) and scheme name. Each file name is the number, "_" and the scheme's default
// name (its name made file-safe).

namespace quill {

struct TBuiltInColorSchemeFile {
    const char* fResource;
    const char* fFileName;
    const char* fSchemeName;
};

inline constexpr TBuiltInColorSchemeFile kBuiltInColorSchemeFiles[] = {
    {"CS000", "000_The_Original_Color_Scheme", "The Original Color Scheme"},
    {"CS100", "100_Black_on_White", "Black on White"},
    {"CS110", "110_Navy_on_White", "Navy on White"},
    {"CS120", "120_Maroon_on_White", "Maroon on White"},
    {"CS130", "130_Dark_Green_on_White", "Dark Green on White"},
    {"CS210", "210_Black_on_Pale_Blue", "Black on Pale Blue"},
    {"CS220", "220_Black_on_Pale_Pink", "Black on Pale Pink"},
    {"CS230", "230_Black_on_Pale_Green", "Black on Pale Green"},
    {"CS300", "300_White_on_Black", "White on Black"},
    {"CS310", "310_Yellow_on_Black", "Yellow on Black"},
    {"CS320", "320_Lime_on_Black", "Lime on Black"},
    {"CS330", "330_Aqua_on_Black", "Aqua on Black"},
    {"CS340", "340_Red_on_Black", "Red on Black"},
    {"CS410", "410_White_on_Navy", "White on Navy"},
    {"CS420", "420_White_on_Dark_Green", "White on Dark Green"},
    {"CS430", "430_White_on_Maroon", "White on Maroon"},
    {"CS440", "440_White_on_Rust", "White on Rust"}};

// The two imported first when the schemes come from the scheme folder.
inline constexpr const char* kFirstImportedColorSchemeFiles[] = {"000_The_Original_Color_Scheme",
                                                                  "100_Black_on_White"};

} // namespace quill
