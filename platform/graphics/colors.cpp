/*
 * Converts colour values to names, numbers, palette roles and QColor, and back. Two constant
 * tables drive it: one pairs each named colour with its text and palette role, the other holds the
 * web names. Lookups scan a table from the front, and a value without a name falls back to
 * hexadecimal text. ColorToString and StringToColor are the two directions of the stored form,
 * while ColorDisplayText is for showing only. Painting goes through ColorToQColor, which sorts out
 * the special values before it reads the channels.
 */
#include "platform/graphics/colors.h"

#include "platform/core/format.h"

#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace quill {

namespace {

// One named colour. Plain colours, clNone and clDefault leave the role at NoRole; only the system
// colours give a group and a role, which SystemColorRole hands out.
struct TColorEntry {
    TColor fValue;
    const char* fName;
    QPalette::ColorGroup fGroup = QPalette::Active;
    QPalette::ColorRole fRole = QPalette::NoRole;
};

// Expands to the constant and its own spelling, so that a value and its name cannot drift apart in
// the table.
#define QUILL_NAMED(c) c, #c
using P = QPalette;

// Every named colour, standard and extended first; system colours with their roles.
constexpr std::array kColorTable{
    TColorEntry{QUILL_NAMED(clBlack)},
    TColorEntry{QUILL_NAMED(clMaroon)},
    TColorEntry{QUILL_NAMED(clGreen)},
    TColorEntry{QUILL_NAMED(clOlive)},
    TColorEntry{QUILL_NAMED(clNavy)},
    TColorEntry{QUILL_NAMED(clPurple)},
    TColorEntry{QUILL_NAMED(clTeal)},
    TColorEntry{QUILL_NAMED(clGray)},
    TColorEntry{QUILL_NAMED(clSilver)},
    TColorEntry{QUILL_NAMED(clRed)},
    TColorEntry{QUILL_NAMED(clLime)},
    TColorEntry{QUILL_NAMED(clYellow)},
    TColorEntry{QUILL_NAMED(clBlue)},
    TColorEntry{QUILL_NAMED(clFuchsia)},
    TColorEntry{QUILL_NAMED(clAqua)},
    TColorEntry{QUILL_NAMED(clWhite)},
    TColorEntry{QUILL_NAMED(clMoneyGreen)},
    TColorEntry{QUILL_NAMED(clSkyBlue)},
    TColorEntry{QUILL_NAMED(clCream)},
    TColorEntry{QUILL_NAMED(clMedGray)},
    TColorEntry{QUILL_NAMED(clActiveBorder), P::Active, P::Window},
    TColorEntry{QUILL_NAMED(clActiveCaption), P::Active, P::Highlight},
    TColorEntry{QUILL_NAMED(clAppWorkSpace), P::Active, P::Dark},
    TColorEntry{QUILL_NAMED(clBackground), P::Active, P::Window},
    TColorEntry{QUILL_NAMED(clBtnFace), P::Active, P::Button},
    TColorEntry{QUILL_NAMED(clBtnHighlight), P::Active, P::Light},
    TColorEntry{QUILL_NAMED(clBtnShadow), P::Active, P::Dark},
    TColorEntry{QUILL_NAMED(clBtnText), P::Active, P::ButtonText},
    TColorEntry{QUILL_NAMED(clCaptionText), P::Active, P::HighlightedText},
    TColorEntry{QUILL_NAMED(clGradientActiveCaption), P::Active, P::Highlight},
    TColorEntry{QUILL_NAMED(clGradientInactiveCaption), P::Active, P::Midlight},
    TColorEntry{QUILL_NAMED(clGrayText), P::Disabled, P::Text},
    TColorEntry{QUILL_NAMED(clHighlight), P::Active, P::Highlight},
    TColorEntry{QUILL_NAMED(clHighlightText), P::Active, P::HighlightedText},
    TColorEntry{QUILL_NAMED(clHotLight), P::Active, P::Link},
    TColorEntry{QUILL_NAMED(clInactiveBorder), P::Inactive, P::Window},
    TColorEntry{QUILL_NAMED(clInactiveCaption), P::Active, P::Mid},
    TColorEntry{QUILL_NAMED(clInactiveCaptionText), P::Disabled, P::WindowText},
    TColorEntry{QUILL_NAMED(clInfoBk), P::Active, P::ToolTipBase},
    TColorEntry{QUILL_NAMED(clInfoText), P::Active, P::ToolTipText},
    TColorEntry{QUILL_NAMED(clMenu), P::Active, P::Window},
    TColorEntry{QUILL_NAMED(clMenuBar), P::Active, P::Window},
    TColorEntry{QUILL_NAMED(clMenuHighlight), P::Active, P::Highlight},
    TColorEntry{QUILL_NAMED(clMenuText), P::Active, P::WindowText},
    TColorEntry{QUILL_NAMED(clScrollBar), P::Active, P::Button},
    TColorEntry{QUILL_NAMED(cl3DDkShadow), P::Active, P::Shadow},
    TColorEntry{QUILL_NAMED(cl3DLight), P::Active, P::Midlight},
    TColorEntry{QUILL_NAMED(clWindow), P::Active, P::Base},
    TColorEntry{QUILL_NAMED(clWindowFrame), P::Active, P::Shadow},
    TColorEntry{QUILL_NAMED(clWindowText), P::Active, P::Text},
    TColorEntry{QUILL_NAMED(clNone)},
    TColorEntry{QUILL_NAMED(clDefault)},
};

#undef QUILL_NAMED

// A web name with red in the high byte, the reverse of TColor, where red is the low byte;
// ColorToWebColorName swaps the two before it compares.
struct TWebColorEntry {
    const char* fName;
    std::uint32_t fRgb; // 0xRRGGBB
};

// The named web colours, in alphabetical order.
constexpr TWebColorEntry kWebColorTable[] = {
    {"aliceblue", 0xF0F8FF},
    {"antiquewhite", 0xFAEBD7},
    {"aqua", 0x00FFFF},
    {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF},
    {"beige", 0xF5F5DC},
    {"bisque", 0xFFE4C4},
    {"black", 0x000000},
    {"blanchedalmond", 0xFFEBCD},
    {"blue", 0x0000FF},
    {"blueviolet", 0x8A2BE2},
    {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887},
    {"cadetblue", 0x5F9EA0},
    {"chartreuse", 0x7FFF00},
    {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50},
    {"cornflowerblue", 0x6495ED},
    {"cornsilk", 0xFFF8DC},
    {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF},
    {"darkblue", 0x00008B},
    {"darkcyan", 0x008B8B},
    {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9},
    {"darkgreen", 0x006400},
    {"darkkhaki", 0xBDB76B},
    {"darkmagenta", 0x8B008B},
    {"darkolivegreen", 0x556B2F},
    {"darkorange", 0xFF8C00},
    {"darkorchid", 0x9932CC},
    {"darkred", 0x8B0000},
    {"darksalmon", 0xE9967A},
    {"darkseagreen", 0x8FBC8F},
    {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F},
    {"darkturquoise", 0x00CED1},
    {"darkviolet", 0x9400D3},
    {"deeppink", 0xFF1493},
    {"deepskyblue", 0x00BFFF},
    {"dimgray", 0x696969},
    {"dodgerblue", 0x1E90FF},
    {"firebrick", 0xB22222},
    {"floralwhite", 0xFFFAF0},
    {"forestgreen", 0x228B22},
    {"fuchsia", 0xFF00FF},
    {"gainsboro", 0xDCDCDC},
    {"ghostwhite", 0xF8F8FF},
    {"gold", 0xFFD700},
    {"goldenrod", 0xDAA520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xADFF2F},
    {"honeydew", 0xF0FFF0},
    {"hotpink", 0xFF69B4},
    {"indianred", 0xCD5C5C},
    {"indigo", 0x4B0082},
    {"ivory", 0xFFFFF0},
    {"khaki", 0xF0E68C},
    {"lavender", 0xE6E6FA},
    {"lavenderblush", 0xFFF0F5},
    {"lawngreen", 0x7CFC00},
    {"lemonchiffon", 0xFFFACD},
    {"lightblue", 0xADD8E6},
    {"lightcoral", 0xF08080},
    {"lightcyan", 0xE0FFFF},
    {"lightgoldenrodyellow", 0xFAFAD2},
    {"lightgray", 0xD3D3D3},
    {"lightgreen", 0x90EE90},
    {"lightpink", 0xFFB6C1},
    {"lightsalmon", 0xFFA07A},
    {"lightseagreen", 0x20B2AA},
    {"lightskyblue", 0x87CEFA},
    {"lightslategray", 0x778899},
    {"lightsteelblue", 0xB0C4DE},
    {"lightyellow", 0xFFFFE0},
    {"lime", 0x00FF00},
    {"limegreen", 0x32CD32},
    {"linen", 0xFAF0E6},
    {"magenta", 0xFF00FF},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66CDAA},
    {"mediumblue", 0x0000CD},
    {"mediumorchid", 0xBA55D3},
    {"mediumpurple", 0x9370DB},
    {"mediumseagreen", 0x3CB371},
    {"mediumslateblue", 0x7B68EE},
    {"mediumspringgreen", 0x00FA9A},
    {"mediumturquoise", 0x48D1CC},
    {"mediumvioletred", 0xC71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xF5FFFA},
    {"mistyrose", 0xFFE4E1},
    {"moccasin", 0xFFE4B5},
    {"navajowhite", 0xFFDEAD},
    {"navy", 0x000080},
    {"oldlace", 0xFDF5E6},
    {"olive", 0x808000},
    {"olivedrab", 0x6B8E23},
    {"orange", 0xFFA500},
    {"orangered", 0xFF4500},
    {"orchid", 0xDA70D6},
    {"palegoldenrod", 0xEEE8AA},
    {"palegreen", 0x98FB98},
    {"paleturquoise", 0xAFEEEE},
    {"palevioletred", 0xDB7093},
    {"papayawhip", 0xFFEFD5},
    {"peachpuff", 0xFFDAB9},
    {"peru", 0xCD853F},
    {"pink", 0xFFC0CB},
    {"plum", 0xDDA0DD},
    {"powderblue", 0xB0E0E6},
    {"purple", 0x800080},
    {"red", 0xFF0000},
    {"rosybrown", 0xBC8F8F},
    {"royalblue", 0x4169E1},
    {"saddlebrown", 0x8B4513},
    {"salmon", 0xFA8072},
    {"sandybrown", 0xF4A460},
    {"seagreen", 0x2E8B57},
    {"seashell", 0xFFF5EE},
    {"sienna", 0xA0522D},
    {"silver", 0xC0C0C0},
    {"skyblue", 0x87CEEB},
    {"slateblue", 0x6A5ACD},
    {"slategray", 0x708090},
    {"snow", 0xFFFAFA},
    {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4},
    {"tan", 0xD2B48C},
    {"teal", 0x008080},
    {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347},
    {"turquoise", 0x40E0D0},
    {"violet", 0xEE82EE},
    {"wheat", 0xF5DEB3},
    {"white", 0xFFFFFF},
    {"whitesmoke", 0xF5F5F5},
    {"yellow", 0xFFFF00},
    {"yellowgreen", 0x9ACD32},
};

// Needs an exact match of all 32 bits, so a colour with a stray top byte has no name. The pointer
// leads into the constant table and stays valid; null means no name.
const TColorEntry* FindByValue(TColor yColor) {
    for (const auto& e : kColorTable)
        if (e.fValue == yColor) return &e;
    return nullptr;
}

// Ignores case but not blanks: "CLRED" finds clRed, " clRed" finds nothing.
const TColorEntry* FindByName(const QString& yName) {
    for (const auto& e : kColorTable)
        if (yName.compare(QLatin1String(e.fName), Qt::CaseInsensitive) == 0) return &e;
    return nullptr;
}

// Digits of one base, all of the text, into an unsigned 32-bit value.
std::optional<std::uint32_t> ParseUnsigned(QStringView yDigits, int yBase) {
    // Ten characters are enough for the largest 32-bit value, 4294967295. Longer text is refused
    // even when the extra digits are leading zeros.
    if (yDigits.isEmpty() || yDigits.size() > 10) return std::nullopt;
    // Characters outside Latin-1 turn into a question mark here, which is no digit, so the parse
    // below refuses them.
    const QByteArray bytes = yDigits.toLatin1();
    std::uint32_t value = 0;
    // For an unsigned type from_chars takes no sign, no blanks and no "0x" prefix; callers remove
    // a prefix or sign first.
    const auto [end, error] =
        std::from_chars(bytes.data(), bytes.data() + bytes.size(), value, yBase);
    // A value above 32 bits sets the error, and a stop before the end means trailing text such as
    // "12x"; both give nothing.
    if (error != std::errc() || end != bytes.data() + bytes.size()) return std::nullopt;
    return value;
}

} // namespace

QString ColorName(TColor yColor) {
    const TColorEntry* e = FindByValue(yColor);
    return e ? QString::fromLatin1(e->fName) : QString();
}

QString ColorToWebColorName(TColor yColor) {
    const auto v = std::uint32_t(yColor);
    // Swaps the red and blue bytes, keeps green in place and drops the top byte: $00FFF8F0 becomes
    // 0xF0F8FF, which the table knows as "aliceblue".
    const std::uint32_t rgb = ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
    for (const auto& e : kWebColorTable)
        if (e.fRgb == rgb) return QString::fromLatin1(e.fName);
    // Six digits with leading zeros, so that a dark colour such as 0x00000A still gives "#00000A".
    return Format("#%.6X", {unsigned(rgb)});
}

QString ColorDisplayText(TColor yColor) {
    QString text = ColorToString(yColor);
    // A leading "$" is the sign that ColorToString found no name; only then is the web name tried,
    // so clRed shows as "Red" and not "red".
    if (text.startsWith(u'$')) text = ColorToWebColorName(yColor);
    // No web name in the table begins with "cl", so this shortens the library's own names only.
    if (text.startsWith(QLatin1String("cl"))) text.remove(0, 2);
    return text;
}

QString ColorToString(TColor yColor) {
    const TColorEntry* e = FindByValue(yColor);
    if (e) return QString::fromLatin1(e->fName);
    // The cast to unsigned gives the plain bit pattern for negative values too, always with eight
    // digits.
    return Format("$%.8X", {unsigned(std::uint32_t(yColor))});
}

std::optional<TColor> StringToColor(const QString& yText) {
    // Names come first; they include clNone and clDefault, which therefore read back from their
    // names.
    if (const TColorEntry* e = FindByName(yText)) return e->fValue;
    QStringView text(yText);
    if (text.startsWith(u'$')) {
        // The size counts the "$", so 9 allows eight digits. ParseUnsigned alone would let ten
        // through. "$FF00000F" is above the signed range, and the conversion keeps its bits,
        // giving the negative value of clBtnFace.
        if (auto v = ParseUnsigned(text.mid(1), 16); v && text.size() <= 9) return TColor(*v);
        return std::nullopt;
    }
    if (text.startsWith(u"0x", Qt::CaseInsensitive)) {
        // The same limit of eight digits, here with two prefix characters: 2 + 8 = 10.
        if (auto v = ParseUnsigned(text.mid(2), 16); v && text.size() <= 10) return TColor(*v);
        return std::nullopt;
    }
    const bool negative = text.startsWith(u'-');
    // The sign is cut off because ParseUnsigned takes digits alone; a second sign, as in "+-5",
    // then fails there.
    if (negative || text.startsWith(u'+')) text = text.mid(1);
    const auto v = ParseUnsigned(text, 10);
    if (!v) return std::nullopt;
    // 64 bits hold both the negated value and numbers above INT32_MAX, so the range can be checked
    // before narrowing. "-16777201" passes and is clBtnFace again; "4294967295" parses but is
    // refused, although "$FFFFFFFF" is accepted.
    const std::int64_t signedValue = negative ? -std::int64_t(*v) : std::int64_t(*v);
    if (signedValue < INT32_MIN || signedValue > INT32_MAX) return std::nullopt;
    return TColor(signedValue);
}

std::optional<TPaletteRole> SystemColorRole(TColor yColor) {
    // Without this test a plain colour such as clRed would be found in the table and returned with
    // NoRole.
    if (!IsSystemColor(yColor)) return std::nullopt;
    const TColorEntry* e = FindByValue(yColor);
    // A value can have the system prefix and still no entry: index 25, for example, is not in the
    // table.
    if (!e) return std::nullopt;
    return TPaletteRole{e->fGroup, e->fRole};
}

QColor ColorToQColor(TColor yColor, const QPalette& yPalette) {
    // clNone and clDefault have top bytes 0x1F and 0x20, so IsSystemColor does not catch them.
    // Without these two tests they would reach the channel code below and come out as white and
    // black.
    if (yColor == clNone) return QColor(Qt::transparent);
    if (yColor == clDefault) return QColor();
    if (IsSystemColor(yColor)) {
        const auto role = SystemColorRole(yColor);
        // A system value without a table entry is painted black.
        return role ? yPalette.color(role->fGroup, role->fRole) : QColor(Qt::black);
    }
    const auto v = std::uint32_t(yColor);
    // Red is the low byte: clMaroon, 0x000080, gives red 128 with green and blue 0. The top byte
    // is ignored.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QColor ColorToQColor(TColor yColor) {
    // Reads the palette at each call, so a changed application palette counts from the next call
    // on.
    return ColorToQColor(yColor, QGuiApplication::palette());
}

TColor QColorToColor(const QColor& yColor) {
    // Brings colours given as HSV or CMYK to RGB first. Alpha is lost, so the transparent colour
    // made from clNone comes back as clBlack, not as clNone.
    const QColor rgb = yColor.toRgb();
    return RGBColor(rgb.red(), rgb.green(), rgb.blue());
}

namespace {
// The weighted sum of the channels after undoing the sRGB curve. The weights add up to 1, so black
// gives 0 and white gives 1; alpha plays no part.
double Luminance(const QColor& yColor) {
    // Near black the curve is a straight line, above the threshold a power; redF and its fellows
    // deliver the 0 to 1 range it expects.
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor c = yColor.toRgb();
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
} // namespace

double ContrastRatio(const QColor& yA, const QColor& yB) {
    const double a = Luminance(yA), b = Luminance(yB);
    // Taking the larger value on top makes the order of the arguments irrelevant. The 0.05 keeps
    // the divisor above zero: white on black is 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace quill
