/*
 * Pins down how integers, floating-point numbers, booleans and typed property values are read from
 * text and written to it. Two tables each feed one parameterized body, so a new case is one more
 * row; plain tests cover the two decimal separators, refused input, rounding and exception
 * messages. The property classes come last and are held to the same number formats. The decimal
 * separator is a setting shared by all callers, so the test that changes it must put it back.
 */
#include "framework/objects/properties.h"
#include "framework/objects/text_forms.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace quill;

namespace {

// fValue counts only in rows with fOk true; refused rows carry 0 as a filler.
struct TIntCase {
    const char* fText;
    bool fOk;
    int fValue;
};

class IntegerText : public ::testing::TestWithParam<TIntCase> {};

TEST_P(IntegerText, ParsesLikeTheClassLibrary) {
    const TIntCase& c = GetParam();
    // No row expects 12345, so a call that reports success without storing a result fails the
    // comparison below.
    int value = 12345;
    // Read as UTF-8 because the last row holds bytes outside ASCII.
    EXPECT_EQ(TryTextToInt(QString::fromUtf8(c.fText), value), c.fOk) << c.fText;
    if (c.fOk) {
        EXPECT_EQ(value, c.fValue) << c.fText;
    }
}

// Hexadecimal input is taken as a 32-bit pattern, so $FFFFFFFF gives -1, while decimal 2147483648
// is refused for exceeding the signed range. $100000000 needs a 33rd bit and is refused too.
// Blanks are accepted in front but not behind.
INSTANTIATE_TEST_SUITE_P(
    Table, IntegerText,
    ::testing::Values(TIntCase{"0", true, 0}, TIntCase{"42", true, 42}, TIntCase{"  42", true, 42},
                      TIntCase{"-17", true, -17}, TIntCase{"+5", true, 5},
                      TIntCase{"$FF", true, 255}, TIntCase{"$ff", true, 255},
                      TIntCase{"0x10", true, 16}, TIntCase{"-$10", true, -16},
                      TIntCase{"$FFFFFFFF", true, -1}, TIntCase{"2147483647", true, 2147483647},
                      TIntCase{"-2147483648", true, std::numeric_limits<int>::min()},
                      TIntCase{"2147483648", false, 0}, TIntCase{"$100000000", false, 0},
                      TIntCase{"12 ", false, 0}, TIntCase{"1.5", false, 0}, TIntCase{"", false, 0},
                      TIntCase{"-", false, 0}, TIntCase{"$", false, 0}, TIntCase{"1e3", false, 0},
                      TIntCase{"\xd9\xa3", false, 0}));

// fText is both the expected output and the input for reading back.
struct TFloatCase {
    double fValue;
    const char* fText;
};

class FloatText : public ::testing::TestWithParam<TFloatCase> {};

TEST_P(FloatText, WritesFifteenDigitsAndReadsBack) {
    const TFloatCase& c = GetParam();
    EXPECT_EQ(FloatToText(c.fValue), QString::fromLatin1(c.fText));
    double back = 0;
    ASSERT_TRUE(TryTextToFloat(QString::fromLatin1(c.fText), back)) << c.fText;
    // Fifteen digits may lose the end of a double, so the tolerance is relative: 1/3 comes back
    // about 3.3e-16 off, with 3.3e-15 allowed. For 0 the tolerance is 0.
    EXPECT_NEAR(back, c.fValue, std::fabs(c.fValue) * 1e-14);
}

// The rows mark where the exponent form starts: 0.0001 stays plain and 0.000015 does not;
// 123456789012345 has 15 digits and stays plain, while 1e15 would need 16.
INSTANTIATE_TEST_SUITE_P(
    Table, FloatText,
    ::testing::Values(TFloatCase{0, "0"}, TFloatCase{1, "1"}, TFloatCase{-2.5, "-2.5"},
                      TFloatCase{0.1, "0.1"}, TFloatCase{1.0 / 3, "0.333333333333333"},
                      TFloatCase{0.0001, "0.0001"}, TFloatCase{0.000015, "1.5E-5"},
                      TFloatCase{1e20, "1E20"}, TFloatCase{1e15, "1E15"},
                      TFloatCase{123456789012345.0, "123456789012345"},
                      TFloatCase{41220.5, "41220.5"}, TFloatCase{-1.25e-7, "-1.25E-7"},
                      TFloatCase{100, "100"}));

TEST(FloatTextTest, SeparatorIsWrittenAsGivenAndReadEitherWay) {
    EXPECT_EQ(FloatToText(41220.75, QLatin1Char(',')), QStringLiteral("41220,75"));
    EXPECT_EQ(FloatToText(1.5e-5, QLatin1Char(',')), QStringLiteral("1,5E-5"));
    // Blanks on both sides are accepted here, unlike in the integer reader, which refuses "12 ".
    for (const char* text : {"41220.75", "41220,75", " 41220.75 ", "4.122075E4", "4,122075e+4"}) {
        double value = 0;
        EXPECT_TRUE(TryTextToFloat(QString::fromLatin1(text), value)) << text;
        EXPECT_DOUBLE_EQ(value, 41220.75) << text;
    }
    for (const char* text :
         {"", "abc", "1.2.3", "1,2.3", "1e", "e5", "--1", "1 000", "inf", "nan", "0x10", "1e999"}) {
        // The 7 must survive: a refused text leaves the caller's variable untouched, even for
        // 1e999, which overflows a double.
        double value = 7;
        EXPECT_FALSE(TryTextToFloat(QString::fromLatin1(text), value)) << text;
        EXPECT_EQ(value, 7) << text;
    }
}

TEST(FloatTextTest, RoundsToFifteenSignificantDigits) {
    // The sum is stored as about 0.30000000000000004; the stray digit lies beyond the fifteenth
    // and is rounded away.
    EXPECT_EQ(FloatToText(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(FloatToText(9.9999999999999999e14), QStringLiteral("1E15"));
    EXPECT_EQ(FloatToText(std::numeric_limits<double>::infinity()), QStringLiteral("INF"));
}

TEST(BooleanTextTest, OnlyTrueInAnyCaseIsTrue) {
    EXPECT_EQ(BoolToText(true), QStringLiteral("true"));
    EXPECT_EQ(BoolToText(false), QStringLiteral("false"));
    for (const char* text : {"true", "TRUE", "True"})
        EXPECT_TRUE(TextToBool(QString::fromLatin1(text)));
    // There is no error result: whatever is not the bare word gives false, and the blank in "
    // true" is not trimmed.
    for (const char* text : {"yes", "", "1", " true", "false"})
        EXPECT_FALSE(TextToBool(QString::fromLatin1(text))) << text;
}

// The text forms of the typed properties, with their messages.
TEST(PropertyTextForms, ConvertAndRaiseThePropertyMessages) {
    EXPECT_EQ(TEP_Int32::mConvertFromString(QStringLiteral(" -12")), -12);
    try {
        // A try block is used instead of EXPECT_THROW so that the message can be compared,
        // including the trailing blank it quotes.
        TEP_Int32::mConvertFromString(QStringLiteral("12 "));
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("\"12 \" does not contain an Int32 (Integer) value."));
    }
    try {
        TEP_TDateTime::mConvertFromString(QStringLiteral("today"));
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(
            e.Message(),
            QStringLiteral("\"today\" does not contain a \"TDateString\" floating point value."));
    }
    int value = 0;
    EXPECT_FALSE(TEP_Int32::mTryConvertFromString(QStringLiteral("x"), value));
    EXPECT_EQ(TEP_Int32::mConvertFromStringDefault(QStringLiteral("x"), 9), 9);
    // The default 9 must not win here, since "$A" is readable as 10.
    EXPECT_EQ(TEP_Int32::mConvertFromStringDefault(QStringLiteral("$A"), 9), 10);
    // A lone line feed gains a carriage return, an existing pair is not doubled, and a lone
    // carriage return stays as it is.
    EXPECT_EQ(TEP_memo::mConvertFromString(QStringLiteral("a\nb\r\nc\rd")),
              QStringLiteral("a\r\nb\r\nc\rd"));
    EXPECT_EQ(TEP_richedit::mConvertFromString(QStringLiteral("{\\rtf1\n}")),
              QStringLiteral("{\\rtf1\r\n}"));
    EXPECT_EQ(TEP_string::mConvertFromString(QStringLiteral("a\nb")), QStringLiteral("a\nb"));
}

TEST(PropertyTextForms, DateTimeUsesTheUserSeparator) {
    // Restored in the last line. EXPECT failures let the test run on to it; an ASSERT in between
    // would leave the changed separator to later tests.
    const QChar saved = DecimalSeparator();
    SetDecimalSeparator(QLatin1Char(','));
    EXPECT_EQ(TEP_TDateTime::mConvertToString(45000.25), QStringLiteral("45000,25"));
    SetDecimalSeparator(QLatin1Char('.'));
    EXPECT_EQ(TEP_TDateTime::mConvertToString(45000.25), QStringLiteral("45000.25"));
    // The comma is read although the point is now set. 45000.25 is exact in binary, so plain
    // equality is enough.
    EXPECT_EQ(TEP_TDateTime::mConvertFromString(QStringLiteral("45000,25")), 45000.25);
    EXPECT_EQ(TEP_TDateTime::mConvertFromString(QStringLiteral("45000.25")), 45000.25);
    SetDecimalSeparator(saved);
}

} // namespace
