/*
 * Exercises the text helpers and the enum and set converters on a small enum whose names stand in
 * a parallel array. Texts go through a validate call and then a convert call with the same flag,
 * so the two must agree: what validation rejects, conversion throws on, or answers with the
 * caller's default. The last test carries the same text forms through two properties, which write
 * name and ordinal together but read shorter forms as well.
 */
#include "framework/objects/enumerations.h"

#include "tests/support/manager_fixture.h"

#include <gtest/gtest.h>

using namespace quill;

namespace {

// Ordinals run from 0 for tsBold to 3 for tsStrikeOut; the expected numbers in the tables below
// rest on this order.
enum TTestStyle { tsBold, tsItalic, tsUnderline, tsStrikeOut };
// Entry i must hold the name of the value with ordinal i, because the converter gets its names
// from this array. Reordering the enum without the array breaks the name cases.
inline constexpr const char* kTestStyleNames[] = {"tsBold", "tsItalic", "tsUnderline",
                                                  "tsStrikeOut"};
using TTestStyles = TEnumConverter<TTestStyle, kTestStyleNames>;
using TStyleSet = TTestStyles::TSetOf;

TEST(TKQUtilTest, SplitsNamePartIntegerPartAndCommas) {
    EXPECT_EQ(TKQUtil::mStringPart(QStringLiteral("  csBold 0 ")), QStringLiteral("csBold"));
    EXPECT_EQ(TKQUtil::mStringPart(QStringLiteral("csBold")), QStringLiteral("csBold"));
    EXPECT_EQ(TKQUtil::mIntegerPart(QStringLiteral(" csBold  3 ")), 3);
    // A missing number and one that cannot be read both give -1, so -1 stands for no usable
    // ordinal.
    EXPECT_EQ(TKQUtil::mIntegerPart(QStringLiteral("csBold")), -1);
    EXPECT_EQ(TKQUtil::mIntegerPart(QStringLiteral("csBold x")), -1);
    QString text = QStringLiteral(" a ,b,c");
    // A piece before a comma keeps its blanks, while the last piece, with no comma behind it,
    // comes back trimmed: " c " gives "c". The text is then empty, so a loop over the pieces can
    // stop on that.
    EXPECT_EQ(TKQUtil::mCutAtComma(text), QStringLiteral(" a "));
    EXPECT_EQ(text, QStringLiteral("b,c"));
    text = QStringLiteral(" c ");
    EXPECT_EQ(TKQUtil::mCutAtComma(text), QStringLiteral("c"));
    EXPECT_TRUE(text.isEmpty());
}

struct TEnumCase {
    const char* fText;
    // When true, an unknown name may be rescued by the number behind it, as "gone 3" becomes 3;
    // when false the same text is invalid.
    bool fUseOrd;
    int fExpected; // -1: invalid
};

class EnumText : public ::testing::TestWithParam<TEnumCase> {};

TEST_P(EnumText, ValidatesAndConverts) {
    const TEnumCase& c = GetParam();
    const QString text = QString::fromLatin1(c.fText);
    EXPECT_EQ(TTestStyles::mValidate(text, c.fUseOrd), c.fExpected >= 0) << c.fText;
    if (c.fExpected >= 0) {
        EXPECT_EQ(TTestStyles::mConvert(text, c.fUseOrd), TTestStyle(c.fExpected)) << c.fText;
    } else {
        try {
            TTestStyles::mConvert(text, c.fUseOrd);
            ADD_FAILURE() << c.fText;
        } catch (const EEnumConvertError& e) {
            EXPECT_EQ(e.Message(), "Invalid string value (" + text + ") for TEnum.");
        }
        // The overload with a default swallows the failure: for each invalid row it must answer
        // tsStrikeOut instead of throwing.
        EXPECT_EQ(TTestStyles::mConvert(text, tsStrikeOut, c.fUseOrd), tsStrikeOut);
    }
}

// A known name wins over the number behind it, so "tsItalic 3" is 1 and not 3 even with the flag
// on. A bare number is read as an ordinal even with the flag off. "9" and "gone 7" fail because
// the highest ordinal is 3.
INSTANTIATE_TEST_SUITE_P(
    Table, EnumText,
    ::testing::Values(TEnumCase{"tsItalic", false, 1}, TEnumCase{"TSITALIC", false, 1},
                      TEnumCase{"tsItalic 1", false, 1}, TEnumCase{"tsItalic 3", true, 1},
                      TEnumCase{"2", false, 2}, TEnumCase{" 2", false, 2}, TEnumCase{"9", true, -1},
                      TEnumCase{"gone 3", true, 3}, TEnumCase{"gone 3", false, -1},
                      TEnumCase{"gone 7", true, -1}, TEnumCase{"", true, -1},
                      TEnumCase{"-1", true, -1}));

TEST(EnumConverterTest, OrdinalsAndTextForms) {
    EXPECT_TRUE(TTestStyles::mValidate(3));
    EXPECT_FALSE(TTestStyles::mValidate(4));
    EXPECT_FALSE(TTestStyles::mValidate(-1));
    EXPECT_EQ(TTestStyles::mConvert(2), tsUnderline);
    // 8 lies beyond the last ordinal, so the given default comes back; the call without a default
    // throws for the same number.
    EXPECT_EQ(TTestStyles::mConvert(8, tsBold), tsBold);
    try {
        TTestStyles::mConvert(8);
        FAIL();
    } catch (const EEnumConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid ordinal value (8) for TEnum."));
    }
    EXPECT_EQ(TTestStyles::mConvert(tsItalic, esNameOnly), QStringLiteral("tsItalic"));
    EXPECT_EQ(TTestStyles::mConvert(tsItalic, esOrdinalValueOnly), QStringLiteral("1"));
    EXPECT_EQ(TTestStyles::mConvert(tsItalic, esBothNameAndOrdinalValue),
              QStringLiteral("tsItalic 1"));
    EXPECT_EQ(TTestStyles::mConvert(tsItalic, TEnumToStrConversionType(7)), QString());
}

TEST(SetConverterTest, TextFormsBothWays) {
    const TStyleSet both{tsBold, tsItalic};
    EXPECT_EQ(TTestStyles::mSetOfConvert(both, esBothNameAndOrdinalValue),
              QStringLiteral("[tsBold 0, tsItalic 1]"));
    EXPECT_EQ(TTestStyles::mSetOfConvert(both, esNameOnly), QStringLiteral("[tsBold, tsItalic]"));
    EXPECT_EQ(TTestStyles::mSetOfConvert(both, esOrdinalValueOnly), QStringLiteral("[0, 1]"));
    EXPECT_EQ(TTestStyles::mSetOfConvert(TStyleSet(), esNameOnly), QStringLiteral("[]"));

    struct TCase {
        const char* fText;
        bool fUseOrd;
        bool fValid;
        TStyleSet fValue;
    };
    // Order and blanks do not matter, and names and bare ordinals may be mixed, so " [ tsBold , 1
    // ] " equals both. Brackets are required at both ends and an empty element between two commas
    // is refused, but nothing at all between the brackets is the empty set.
    const TCase cases[] = {
        {"[tsItalic 1,tsBold 0]", true, true, both},
        {" [ tsBold , 1 ] ", false, true, both},
        {"[]", false, true, TStyleSet()},
        {"[ ]", false, true, TStyleSet()},
        {"[gone 3]", true, true, TStyleSet{tsStrikeOut}},
        {"[gone 3]", false, false, {}},
        {"[tsBold 0", true, false, {}},
        {"tsBold 0]", true, false, {}},
        {"[tsBold,,tsItalic]", true, false, {}},
        {"[", true, false, {}},
    };
    for (const TCase& c : cases) {
        const QString text = QString::fromLatin1(c.fText);
        EXPECT_EQ(TTestStyles::mSetOfValidate(text, c.fUseOrd), c.fValid) << c.fText;
        if (c.fValid) {
            EXPECT_EQ(TTestStyles::mSetOfConvert(text, c.fUseOrd), c.fValue) << c.fText;
            continue;
        }
        try {
            TTestStyles::mSetOfConvert(text, c.fUseOrd);
            ADD_FAILURE() << c.fText;
        } catch (const EEnumConvertError& e) {
            // The message quotes the whole text and names the set, even when a single element such
            // as gone 3 is the cause.
            EXPECT_EQ(e.Message(), "Invalid string value (" + text + ") for TSetOf.");
        }
        EXPECT_EQ(TTestStyles::mSetOfConvert(text, both, c.fUseOrd), both);
    }
}

using EnumPropertyTest = quill::testing::ManagerFixture;

TEST_F(EnumPropertyTest, PropertiesStoreTheLongForm) {
    TTestStyles::TEP_TEnum style({nmPersistA}, tsItalic);
    TTestStyles::TEP_TSetOf styles({nmPersistA}, TStyleSet{tsBold});
    EXPECT_EQ(style.AsString(), QStringLiteral("tsItalic 1"));
    EXPECT_EQ(styles.AsString(), QStringLiteral("[tsBold 0]"));
    EXPECT_EQ(style.ClassName(), QStringLiteral("TEP_TEnum"));
    style.set_AsString(QStringLiteral("3"));
    EXPECT_EQ(style.pValue(), tsStrikeOut);
    // Reading a property allows the fallback to ordinals: gone is unknown, so its 1 gives
    // tsItalic.
    styles.set_AsString(QStringLiteral("[tsUnderline, gone 1]"));
    EXPECT_EQ(styles.pValue(), (TStyleSet{tsItalic, tsUnderline}));
    EXPECT_THROW(style.set_AsString(QStringLiteral("nothing")), EEnumConvertError);
    // The text is refused before the stored value changes, so the value set from "3" is still
    // there.
    EXPECT_EQ(style.pValue(), tsStrikeOut);
}

} // namespace
