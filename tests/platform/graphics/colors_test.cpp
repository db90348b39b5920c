/*
 * Checks colours as numbers, as text and as Qt colours, and font styles as integers and on a
 * QFont. A plain TColor holds blue, green and red from high to low byte, the reverse of the usual
 * web order, so many expected values look swapped. System colours carry FF in the top byte and a
 * code in the low one; they get their real colour from a palette only when painted.
 */
#include "platform/graphics/colors.h"
#include "platform/graphics/font_styles.h"

#include <QFont>
#include <QPalette>
#include <gtest/gtest.h>

using namespace quill;

namespace {

// One row of the table: a value and the exact text it must convert to and from.
struct TNamedColor {
    TColor fColor;
    const char* fText;
};

class ColorNameTest : public ::testing::TestWithParam<TNamedColor> {};

// Both ways: the value gives the text, the text gives the value back.
TEST_P(ColorNameTest, RoundTrips) {
    const auto& p = GetParam();
    EXPECT_EQ(ColorToString(p.fColor), QString::fromLatin1(p.fText));
    EXPECT_EQ(StringToColor(QString::fromLatin1(p.fText)), p.fColor);
}

// Values from 0xFF000000 up need the cast, as they do not fit a signed 32-bit number without it. A
// value without a name becomes "$" and eight hex digits; this holds for system code 0x19 too.
INSTANTIATE_TEST_SUITE_P(
    Table, ColorNameTest,
    ::testing::Values(TNamedColor{clBlack, "clBlack"}, TNamedColor{0x0000FF, "clRed"},
                      TNamedColor{0x800000, "clNavy"}, TNamedColor{0xC0C0C0, "clSilver"},
                      TNamedColor{0xFFFFFF, "clWhite"}, TNamedColor{0xC0DCC0, "clMoneyGreen"},
                      TNamedColor{0xF0CAA6, "clSkyBlue"}, TNamedColor{0xF0FBFF, "clCream"},
                      TNamedColor{0xA4A0A0, "clMedGray"},
                      TNamedColor{TColor(0xFF00000F), "clBtnFace"},
                      TNamedColor{TColor(0xFF000005), "clWindow"},
                      TNamedColor{TColor(0xFF00001E), "clMenuBar"},
                      TNamedColor{TColor(0xFF000015), "cl3DDkShadow"},
                      TNamedColor{0x1FFFFFFF, "clNone"}, TNamedColor{0x20000000, "clDefault"},
                      TNamedColor{0x808040, "$00808040"}, TNamedColor{0x4E4E4E, "$004E4E4E"},
                      TNamedColor{TColor(0xFF000019), "$FF000019"}, TNamedColor{-1, "$FFFFFFFF"}));

TEST(ColorText, ReadsOtherForms) {
    // Names are read in any case, though they are written in only one.
    EXPECT_EQ(StringToColor("CLRED"), clRed);
    EXPECT_EQ(StringToColor("clbtnface"), clBtnFace);
    EXPECT_EQ(StringToColor("$00808040"), 0x808040);
    EXPECT_EQ(StringToColor("$ff"), 0xFF);
    EXPECT_EQ(StringToColor("0x00FF00"), clLime);
    // Decimal text works as well: 15780518 is 0xF0CAA6, and -16777201 is the signed form of
    // 0xFF00000F.
    EXPECT_EQ(StringToColor("15780518"), clSkyBlue);
    EXPECT_EQ(StringToColor("-16777201"), clBtnFace);
    EXPECT_EQ(StringToColor("-2147483648"), INT32_MIN);
    EXPECT_EQ(StringToColor("+255"), 255);
}

TEST(ColorText, RejectsWhatIsNoColor) {
    // The numeric limits are tried one step outside: 2147483648 and -2147483649 do not fit 32
    // bits, and "$123456789" has nine hex digits. Blanks are not trimmed, and no sign may follow
    // "$".
    for (const char* text :
         {"", "$", "0x", "red", "cl", "clRedd", " clRed", "12 ", "$123456789", "2147483648",
          "-2147483649", "99999999999", "$-1", "$+1", "1e3", "--1", "$GG"})
        EXPECT_FALSE(StringToColor(QString::fromLatin1(text)).has_value()) << text;
}

TEST(ColorPainting, MapsToQColor) {
    QPalette palette;
    // Three distinct colours, so a mix-up of palette roles shows. clWindow is expected from Base,
    // not from the role named Window.
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::Base, QColor(4, 5, 6));
    palette.setColor(QPalette::Active, QPalette::Button, QColor(7, 8, 9));
    EXPECT_EQ(ColorToQColor(clHighlight, palette), QColor(1, 2, 3));
    EXPECT_EQ(ColorToQColor(clWindow, palette), QColor(4, 5, 6));
    EXPECT_EQ(ColorToQColor(clBtnFace, palette), QColor(7, 8, 9));
    // 0x008CFF splits into red FF (255), green 8C (140) and blue 0.
    EXPECT_EQ(ColorToQColor(0x008CFF, palette), QColor(255, 140, 0));
    // clNone paints as fully transparent, whereas clDefault gives an invalid QColor, which a
    // caller can tell apart.
    EXPECT_EQ(ColorToQColor(clNone, palette).alpha(), 0);
    EXPECT_FALSE(ColorToQColor(clDefault, palette).isValid());
    // A system code without a colour of its own paints black rather than garbage.
    EXPECT_EQ(ColorToQColor(SystemColor(25), palette), QColor(Qt::black));
    EXPECT_EQ(QColorToColor(QColor(255, 140, 0)), 0x008CFF);
    EXPECT_FALSE(SystemColorRole(clRed).has_value());
    EXPECT_EQ(SystemColorRole(clGrayText)->fGroup, QPalette::Disabled);
}

TEST(ColorPainting, ContrastRatioRunsFromTheSameToBlackAndWhite) {
    // The bounds leave room for rounding. Black and white give the largest ratio, 1.05 / 0.05 =
    // 21, and a colour against itself gives exactly 1.
    const struct {
        QColor fA, fB;
        double fLow, fHigh;
    } cases[] = {
        {Qt::white, Qt::black, 20.99, 21.01},
        {Qt::black, Qt::white, 20.99, 21.01},                       // either order
        {QColor(0x80, 0, 0), QColor(0x80, 0, 0), 1.0, 1.0},         // the same
        {Qt::white, QColor(0xEF, 0xEF, 0xEF), 1.0, 1.2},            // white on a light strip
        {QColor(0, 0, 0x80), QColor(0xEF, 0xEF, 0xEF), 12.0, 15.0}, // navy on it
        {Qt::white, QColor(0, 0, 0x80), 15.0, 17.0},                // white on navy
    };
    for (const auto& c : cases) {
        const double ratio = ContrastRatio(c.fA, c.fB);
        EXPECT_GE(ratio, c.fLow) << c.fA.name().toStdString() << " on " << c.fB.name().toStdString();
        EXPECT_LE(ratio, c.fHigh) << c.fA.name().toStdString() << " on " << c.fB.name().toStdString();
    }
}

TEST(FontStyles, IntegerFormAndFont) {
    EXPECT_EQ(FontStylesToInt({fsBold}), 1);
    // Italic is 2 and strike-out is 8, together 10.
    EXPECT_EQ(FontStylesToInt({fsItalic, fsStrikeOut}), 10);
    // 0xF5 has the low bits 0101, which are bold (1) and underline (4); the four high bits stand
    // for no style and are dropped.
    EXPECT_EQ(FontStylesFromInt(0xF5), (TFontStyles{fsBold, fsUnderline}));
    QFont font;
    ApplyFontStyles(font, {fsItalic, fsUnderline});
    EXPECT_FALSE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_EQ(FontStylesOf(font), (TFontStyles{fsItalic, fsUnderline}));
}

} // namespace

// The level lists' colour text: a name without "cl", else a web name, else "#RRGGBB".
TEST(ColorText, DisplayTextFallsBackToWebNames) {
    // Aqua keeps its capital because the name without "cl" is preferred to the web name "aqua";
    // aliceblue has only a web name. The last form is in red, green, blue order: #408080 is the
    // colour that ColorToString writes as "$00808040".
    const std::pair<TColor, const char*> cases[] = {
        {clRed, "Red"},
        {clBtnFace, "BtnFace"},
        {clMoneyGreen, "MoneyGreen"},
        {RGBColor(0xF0, 0xF8, 0xFF), "aliceblue"},
        {RGBColor(0x00, 0xFF, 0xFF), "Aqua"},
        {RGBColor(0xFF, 0x00, 0xFF), "Fuchsia"},
        {RGBColor(0x8A, 0x2B, 0xE2), "blueviolet"},
        {RGBColor(0x40, 0x80, 0x80), "#408080"},
        {RGBColor(0x01, 0x02, 0x03), "#010203"},
    };
    for (const auto& [color, text] : cases) EXPECT_EQ(ColorDisplayText(color), text) << text;
    EXPECT_EQ(ColorToWebColorName(RGBColor(0, 255, 255)), "aqua");
    EXPECT_EQ(ColorToWebColorName(clRed), "red");
}
