/*
 * Pins down the text and ordinal conversions of the report's enumerations, which saved files
 * depend on. Each converter can validate, convert with an exception, or convert with a fallback
 * value, and the tests check that these agree on the same input. Sets of font styles have a
 * bracketed list form built on the same member texts. The last test goes through the properties,
 * which write name and ordinal together and read strictly.
 */
#include "reports/report_enumerations.h"

#include "tests/support/manager_fixture.h"

#include <gtest/gtest.h>

using namespace quill;

namespace {

using TPrefix = TQORePrefixes::TEnum;

// One row of the conversion table: the text, whether an ordinal after a name may decide, and the
// ordinal that should result.
struct TFilterCase {
    const char* fText;
    bool fUseOrd;
    int fExpected; // -1: invalid
};
// Names the case in test lists by its text, not by its bytes.
void PrintTo(const TFilterCase& c, std::ostream* os) { *os << c.fText << (c.fUseOrd ? " by ordinal" : ""); }

class NodeFilterText : public ::testing::TestWithParam<TFilterCase> {};

TEST_P(NodeFilterText, ReadsByNameFirstAndNamesItsTypeWhenItFails) {
    const TFilterCase& c = GetParam();
    const QString text = QString::fromLatin1(c.fText);
    // Validation must give the same verdict as conversion, so a caller can test first and then
    // convert without a handler.
    EXPECT_EQ(TQORNodeFilterConverter::mValidate(text, c.fUseOrd), c.fExpected >= 0);
    if (c.fExpected >= 0) {
        EXPECT_EQ(int(TQORNodeFilterConverter::mConvert(text, c.fUseOrd)), c.fExpected);
        return;
    }
    try {
        TQORNodeFilterConverter::mConvert(text, c.fUseOrd);
        ADD_FAILURE() << c.fText;
    } catch (const EQORNodeFilterConvertError& e) {
        EXPECT_EQ(e.Message(), "Invalid string value (" + text + ") for TQORNodeFilter.");
    }
    // The overload with a default returns that default for the same bad text instead of throwing.
    EXPECT_EQ(TQORNodeFilterConverter::mConvert(text, TQORNodeFilter::Visible, c.fUseOrd),
              TQORNodeFilter::Visible);
}

// The name is tried first and without regard to case: "ALL 5" gives 0 although 5 is out of range,
// because All is known. "Everything 1" has an unknown name, so the ordinal decides if it may,
// giving 1, and otherwise the text is invalid. A bare number such as "2" is read even with the
// flag off, and "3" fails because the members end at 2.
INSTANTIATE_TEST_SUITE_P(
    Table, NodeFilterText,
    ::testing::Values(TFilterCase{"All 0", true, 0}, TFilterCase{"all", false, 0},
                      TFilterCase{"ALL 5", true, 0}, TFilterCase{"Visible 0", true, 1},
                      TFilterCase{"2", false, 2}, TFilterCase{"3", true, -1},
                      TFilterCase{"Everything", true, -1}, TFilterCase{"Everything 1", true, 1},
                      TFilterCase{"Everything 1", false, -1}));

TEST(ReportEnumerations, OrdinalsRaiseTheirOwnClassWithTheirOwnName) {
    // The thirteen members run from 0 to 12, which makes 13 the first bad ordinal.
    EXPECT_TRUE(TQORePrefixes::mValidate(12));
    EXPECT_FALSE(TQORePrefixes::mValidate(13));
    EXPECT_EQ(TQORePrefixes::mConvert(13, TPrefix::Capitals), TPrefix::Capitals);
    try {
        TQORePrefixes::mConvert(13);
        ADD_FAILURE();
    } catch (const TQORePrefixes::EEnumConvertError& e) {
        EXPECT_EQ(e.Message(), "Invalid ordinal value (13) for TEnum.");
    }
    try {
        // The same number given as text is reported as a bad string, so the message shows which
        // overload was called.
        TQORePrefixes::mConvert(QStringLiteral("13"), true);
        ADD_FAILURE();
    } catch (const TQORePrefixes::EEnumConvertError& e) {
        EXPECT_EQ(e.Message(), "Invalid string value (13) for TEnum.");
    }
    // Each converter has an exception class of its own.
    EXPECT_THROW(TQOReTitleOnOrOff::mConvert(7), TQOReTitleOnOrOff::EEnumConvertError);
    // The handler for the other converter's class comes first and the common base second. If the
    // two classes were one type, or one derived from the other, the first handler would take the
    // exception and set the flag.
    bool caughtAsOther = false;
    try {
        TQOReTitleOnOrOff::mConvert(7);
    } catch (const TQORePrefixes::EEnumConvertError&) {
        caughtAsOther = true;
    } catch (const EEnumConvertError&) {
    }
    EXPECT_FALSE(caughtAsOther);
    try {
        TQONodeLevelFormattingModeConverter::mConvert(3);
        ADD_FAILURE();
    } catch (const EQONodeLevelFormattingModeConvertError& e) {
        EXPECT_EQ(e.Message(), "Invalid ordinal value (3) for TQONodeLevelFormattingMode.");
    }
    EXPECT_EQ(TQORPrefixSurroundModeConverter::mConvert(psUnderscore, esBothNameAndOrdinalValue),
              "psUnderscore 8");
    EXPECT_EQ(TQORReportNodeFieldExportConverter::mConvert(TQORReportNodeFieldExport::OnlyNodes,
                                                          esBothNameAndOrdinalValue),
              "OnlyNodes 1");
    EXPECT_EQ(TQORPrefixModeConverter::mConvert(TQORPrefixMode::DotChain, esNameOnly), "DotChain");
    EXPECT_EQ(TQORPrefixModeConverter::mConvert(TQORPrefixMode::DotChain, esOrdinalValueOnly), "2");
    // A conversion type outside the enumeration yields empty text rather than an exception.
    EXPECT_EQ(TQORPrefixModeConverter::mConvert(TQORPrefixMode::DotChain, TEnumToStrConversionType(7)),
              "");
}

TEST(ReportEnumerations, FontStyleSetTexts) {
    using S = TQOFontStyles::TSetOf;
    // The brackets are required, an empty entry is tolerated at the end but not at the start, and
    // a repeated member counts once. In "[ ofsbold , 2 ]" the spaces and the case are ignored and
    // the bare 2 stands for ofsUnderline, so it equals the long form in the first row.
    const struct {
        const char* fText;
        bool fValid;
        S fSet;
    } cases[] = {
        {"[ofsBold 0, ofsUnderline 2]", true, S{TQOFontStyles::ofsBold, TQOFontStyles::ofsUnderline}},
        {"[ ofsbold , 2 ]", true, S{TQOFontStyles::ofsBold, TQOFontStyles::ofsUnderline}},
        {"[ofsBold 0, ofsBold 0]", true, S{TQOFontStyles::ofsBold}},
        {"[ofsBold 0,]", true, S{TQOFontStyles::ofsBold}},
        {"[]", true, S{}},
        {"ofsBold 0", false, {}},
        {"[ofsBold 0", false, {}},
        {"[, ofsBold 0]", false, {}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.fText);
        EXPECT_EQ(TQOFontStyles::mSetOfValidate(text, true), c.fValid) << c.fText;
        if (c.fValid) {
            EXPECT_EQ(TQOFontStyles::mSetOfConvert(text, true), c.fSet) << c.fText;
        } else {
            try {
                // The message quotes the whole text, not the entry that failed, and names the set
                // type instead of the member type.
                TQOFontStyles::mSetOfConvert(text, true);
                ADD_FAILURE() << c.fText;
            } catch (const TQOFontStyles::EEnumConvertError& e) {
                EXPECT_EQ(e.Message(), "Invalid string value (" + text + ") for TSetOf.");
            }
        }
    }
    // Written out, the members come in ordinal order, separated by a comma and a space, and the
    // empty set keeps its brackets.
    EXPECT_EQ(TQOFontStyles::mSetOfConvert(TQOFontStyles::kAll, esBothNameAndOrdinalValue),
              "[ofsBold 0, ofsItalic 1, ofsUnderline 2, ofsStrikeOut 3]");
    EXPECT_EQ(TQOFontStyles::mSetOfConvert(S{}, esBothNameAndOrdinalValue), "[]");
}

TEST(ReportEnumerations, CaptionTablesHaveOneTextPerMember) {
    // The captions are looked up by ordinal, so the table sizes must match the member counts and
    // the order must match the ordinals.
    EXPECT_EQ(NodeFilterCaptions().size(), 3);
    // The trailing space is part of the caption, and the combo box tests expect it too.
    EXPECT_EQ(PrefixModeCaptions().at(2), "a dot chain ");
    EXPECT_EQ(TitleOnOrOffCaptions().at(1), "Left-justified Title");
    EXPECT_EQ(PrefixesCaptions().size(), 13);
    EXPECT_EQ(PrefixesCaptions().at(0), "Roman Numerals - capitals:  I");
    EXPECT_EQ(PrefixSurroundModeCaptions().size(), 9);
    EXPECT_EQ(PrefixSurroundModeCaptions().at(8), "Underscore:  _#_");
}

using ReportProperties = quill::testing::ManagerFixture;

// A property reads names more strictly than the fallback overload: unknown text raises the
// converter's exception and does not quietly become a default. Case is still ignored, so "visible"
// loads as Visible.
TEST_F(ReportProperties, WriteTheLongFormAndReadStrictly) {
    TEP_TQORNodeFilter filter(TSetOfTEOSocket{}, TQORNodeFilter::Single);
    EXPECT_EQ(filter.AsString(), "Single 2");
    EXPECT_EQ(filter.ClassName(), "TEP_TQORNodeFilter");
    EXPECT_THROW(filter.mLoadNewValue("Everything"), EQORNodeFilterConvertError);
    filter.mLoadNewValue("visible");
    EXPECT_EQ(filter.pValue(), TQORNodeFilter::Visible);
    TQOFontStyles::TEP_TSetOf styles(TSetOfTEOSocket{}, TQOFontStyles::TSetOf{TQOFontStyles::ofsItalic});
    EXPECT_EQ(styles.AsString(), "[ofsItalic 1]");
}

} // namespace
