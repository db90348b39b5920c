#pragma once
// The class library's colour value: $00BBGGRR (red in the low byte), system colours
// $FF0000nn, clNone and clDefault. One table (colors.cpp) maps every named colour to its
// name and back, and every system colour to a palette role.

#include <QColor>
#include <QPalette>
#include <QString>
#include <cstdint>
#include <optional>

namespace quill {

using TColor = std::int32_t;

constexpr TColor RGBColor(int yRed, int yGreen, int yBlue) {
    return TColor((unsigned(yBlue & 0xFF) << 16) | (unsigned(yGreen & 0xFF) << 8) |
                  unsigned(yRed & 0xFF));
}
constexpr TColor SystemColor(int yIndex) {
    return TColor(0xFF000000u | unsigned(yIndex & 0xFF));
}
constexpr bool IsSystemColor(TColor yColor) {
    return (std::uint32_t(yColor) & 0xFF000000u) == 0xFF000000u;
}

// Standard colours.
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
// Extended colours.
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clMedGray = 0xA4A0A0;
// No colour, and "use the default colour".
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
// System colours.
inline constexpr TColor clScrollBar = SystemColor(0);
inline constexpr TColor clBackground = SystemColor(1);
inline constexpr TColor clActiveCaption = SystemColor(2);
inline constexpr TColor clInactiveCaption = SystemColor(3);
inline constexpr TColor clMenu = SystemColor(4);
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowFrame = SystemColor(6);
inline constexpr TColor clMenuText = SystemColor(7);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clCaptionText = SystemColor(9);
inline constexpr TColor clActiveBorder = SystemColor(10);
inline constexpr TColor clInactiveBorder = SystemColor(11);
inline constexpr TColor clAppWorkSpace = SystemColor(12);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clHighlightText = SystemColor(14);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clGrayText = SystemColor(17);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clInactiveCaptionText = SystemColor(19);
inline constexpr TColor clBtnHighlight = SystemColor(20);
inline constexpr TColor cl3DDkShadow = SystemColor(21);
inline constexpr TColor cl3DLight = SystemColor(22);
inline constexpr TColor clInfoText = SystemColor(23);
inline constexpr TColor clInfoBk = SystemColor(24);
inline constexpr TColor clHotLight = SystemColor(26);
inline constexpr TColor clGradientActiveCaption = SystemColor(27);
inline constexpr TColor clGradientInactiveCaption = SystemColor(28);
inline constexpr TColor clMenuHighlight = SystemColor(29);
inline constexpr TColor clMenuBar = SystemColor(30);

// The colour's name ("clRed", "clBtnFace") when it has one, else "$%.8X" ("$00808040").
QString ColorToString(TColor yColor);
// A colour name (any case), "$" or "0x" and up to eight hexadecimal digits, or a signed
// decimal number in the 32-bit range; nothing for any other text.
std::optional<TColor> StringToColor(const QString& yText);
// The name alone, empty for a colour without one.
QString ColorName(TColor yColor);
// The web colour name of an RGB colour ("aliceblue"), else "#RRGGBB" in upper-case
// hexadecimal; the first of two names for one value ("aqua" before "cyan") wins.
QString ColorToWebColorName(TColor yColor);
// A colour as the level lists show it: its name, or its web name when it has none, with
// a leading "cl" removed ("Red", "aliceblue", "#408080").
QString ColorDisplayText(TColor yColor);

struct TPaletteRole {
    QPalette::ColorGroup fGroup;
    QPalette::ColorRole fRole;
};
// The palette role that stands for a system colour; nothing for any other value.
std::optional<TPaletteRole> SystemColorRole(TColor yColor);

// The colour as painted: system colours through the palette's role, clNone transparent,
// clDefault an invalid QColor (the caller substitutes its default).
QColor ColorToQColor(TColor yColor, const QPalette& yPalette);
QColor ColorToQColor(TColor yColor); // with the application's palette
TColor QColorToColor(const QColor& yColor);
// How far apart two colours are for the eye: the ratio of their relative luminances
// (lighter + 0.05) / (darker + 0.05), from 1 (the same) to 21 (black and white).
double ContrastRatio(const QColor& yA, const QColor& yB);

} // namespace quill
