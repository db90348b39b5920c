/*
 * Loads color scheme files into a TKqColorScheme model, writes them out again, and checks the text
 * form of font style sets. The golden files are compared value by value after loading, and by XML
 * structure after saving. Small files built by mWriteList show how the reader treats repeated,
 * missing or malformed numbers and values; a file that cannot be read gives a null model. The last
 * tests leave files aside and run font style texts through the parser, the writer and the throwing
 * conversions.
 */
#include "colorschemes/color_scheme_files.h"

#include "colorschemes/color_scheme_texts.h"
#include "tests/support/files.h"
#include "tests/support/manager_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/xml_structure.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::testing;
using TCsOneColorSet = TKqColorScheme::TCsOneColorSet;

namespace {

// The path ends in a slash, so a file name can be appended directly.
const QString kGolden = QStringLiteral(QUILL_TEST_DATA "/colorschemes/");

// A set's eleven values in attribute order, as the file writes them.
QString SetValues(const TCsOneColorSet* ySet) {
    // The expected strings in the tests rely on this order. "Shadow | 12632256 | false | [] |
    // false | true | 255 | ..." reads as name, first color and its custom flag, first styles and
    // their custom flag, then whether a secondary color is used, that color and its flag, and the
    // same three values for the styles.
    return QStringList{ySet->pCsColorSetName->AsString(),       ySet->pCsFirstColor->AsString(),
                       ySet->pCsFirstColorCustom->AsString(),   ySet->pCsFirstFontStyles->AsString(),
                       ySet->pCsFirstFontStylesCustom->AsString(),
                       ySet->pCsUseCustomSecondaryColor->AsString(),
                       ySet->pCsSecondColor->AsString(),        ySet->pCsSecondColorCustom->AsString(),
                       ySet->pCsUseCustomSecondaryStyles->AsString(),
                       ySet->pCsSecondFontStyles->AsString(),   ySet->pCsSecondFontStylesCustom->AsString()}
        .join(" | ");
}

// Each test gets its own fixture and so its own directory, which is removed with its files at the
// end; equal file names in different tests cannot clash.
struct ColorSchemeFilesTest : ManagerFixture {
    QTemporaryDir dir;
    QString mPath(const QString& yName) const { return dir.filePath(yName); }
    // Gives null when the file cannot be read, so callers assert the pointer before they use it.
    // The caller owns the model.
    std::unique_ptr<TKqColorScheme> mLoad(const QString& yFileName) {
        return TKqColorScheme_Load::mXMLQuickLoad(yFileName, QString(), true);
    }
    // A scheme file whose "TheList" holds the elements given.
    QString mWriteList(const QString& yItems, const QString& yName = "list.tqColorScheme") {
        // The wrapper itself uses SN 1 for the scheme and SN 2 for the list, which is why ordinary
        // items start at 3. yItems goes in unescaped and has to be well-formed XML.
        WriteFile(mPath(yName),
                  ("<?xml version=\"1.0\"?><DocNode PersistMode=\"Primary\"><KqColorScheme SN=\"1\" "
                   "CsName=\"L\"><CsColorSetList SN=\"2\"><TheList>" +
                   yItems + "</TheList></CsColorSetList></KqColorScheme></DocNode>")
                      .toUtf8());
        return mPath(yName);
    }
};

TEST_F(ColorSchemeFilesTest, FreshModelHasNoSetsAndNewSetsTheDefaults) {
    TKqColorScheme scheme;
    EXPECT_EQ(scheme.pCsColorSetList->Count(), 0);
    EXPECT_EQ(scheme.pCsName->pValue(), "");
    EXPECT_EQ(scheme.pCsBackgroundColor->pValue(), 0);
    TCsOneColorSet* set = scheme.pCsColorSetList->mAddItem();
    // The text starts with the separator because the name is empty. Both colors count as custom by
    // default, both style sets do not, and the second style set is bold.
    EXPECT_EQ(SetValues(set), " | 0 | true | [] | false | false | 0 | true | false | [csBold 0] | false");
    // The result is the index of the new set, not the count: with one set present it is 1, and the
    // count becomes 2.
    EXPECT_EQ(scheme.pCsColorSetList->mAddNewObject(), 1);
    EXPECT_EQ(scheme.pCsColorSetList->Count(), 2);
}

TEST_F(ColorSchemeFilesTest, HandWrittenFileOpensWithEveryValue) {
    // Both files hold the same scheme, so one list of expectations serves the two. They are also
    // the models for the packed and the plain save in the next test.
    for (const char* name : {"hand.tqColorScheme", "hand_plain.tqColorScheme"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<TKqColorScheme> scheme = mLoad(kGolden + name);
        ASSERT_TRUE(scheme);
        EXPECT_EQ(scheme->pGuid(), QUuid::fromString(QStringLiteral("{3C2B1A09-8F7E-4D6C-9B5A-0F1E2D3C4B5A}")));
        EXPECT_EQ(scheme->pCsName->pValue(), "Hand & \"Written\"");
        // Both characters of the line break have to survive, although XML line end handling alone
        // would turn a raw CR LF into a single LF.
        EXPECT_EQ(scheme->pCsNotes->pValue(), "First line\r\nSecond line");
        // Colors stand in the file as decimal numbers: 15794175 is 0xF0FFFF, and 8454143 below is
        // 0x80FFFF.
        EXPECT_EQ(scheme->pCsBackgroundColor->pValue(), 15794175);
        EXPECT_EQ(scheme->pCsActiveTabColor->pValue(), 8454143);
        const auto& sets = *scheme->pCsColorSetList();
        ASSERT_EQ(sets.Count(), 14);
        EXPECT_EQ(SetValues(sets.GetpItem(0)),
                  "Default black | 0 | true | [] | false | false | 0 | true | false | [csBold 0] | false");
        EXPECT_EQ(SetValues(sets.GetpItem(2)), "Shadow | 12632256 | false | [] | false | true | 255 | true | "
                                               "true | [csBold 0, csItalic 1] | true");
        // The numbered modes start at index 3, so mode n is at n + 2: Mode 4 at 6 and Mode 11 at
        // 13, the last of the 14 sets.
        EXPECT_EQ(SetValues(sets.GetpItem(3)), "Mode 1 | 66051 | true | [csUnderline 2] | true | false | "
                                               "32768 | true | false | [csBold 0] | false");
        EXPECT_EQ(SetValues(sets.GetpItem(6)), "Mode 4 | 264204 | true | [] | false | false | 32771 | true | "
                                               "false | [csBold 0, csStrikeout 3] | true");
        EXPECT_EQ(sets.GetpItem(13)->pCsColorSetName->pValue(), "Mode 11");
    }
}

TEST_F(ColorSchemeFilesTest, WriterFollowsTheHandWrittenFile) {
    std::unique_ptr<TKqColorScheme> scheme = mLoad(kGolden + "hand_plain.tqColorScheme");
    ASSERT_TRUE(scheme);
    // Copied before the saves, because saving changes the GUID in the model itself and not just in
    // the file.
    const QUuid before = scheme->pGuid();
    // An empty result means success; otherwise the text is the error. The two saves differ in
    // their second and fourth arguments: false and true give a file that starts with an XML
    // declaration, true and false give one that does not.
    ASSERT_EQ(TKqColorScheme_Save::mXMLQuickSave(scheme.get(), false, true, true, mPath("plain.tqColorScheme"),
                                                 QString(), false),
              "");
    ASSERT_EQ(TKqColorScheme_Save::mXMLQuickSave(scheme.get(), true, true, false, mPath("packed.tqColorScheme"),
                                                 QString(), false),
              "");
    // A comparison byte by byte could not hold, since the GUID differs after each of these saves.
    EXPECT_EQ(Structure(mPath("plain.tqColorScheme")), Structure(kGolden + "hand_plain.tqColorScheme"));
    EXPECT_EQ(Structure(mPath("packed.tqColorScheme")), Structure(kGolden + "hand.tqColorScheme"));
    EXPECT_FALSE(ReadFile(mPath("packed.tqColorScheme")).startsWith("<?xml"));
    EXPECT_TRUE(ReadFile(mPath("plain.tqColorScheme")).startsWith("<?xml"));
    // Each primary write takes a fresh GUID, in registry form; the stamp has the long form.
    EXPECT_NE(scheme->pGuid(), before);
    std::unique_ptr<xml::TXMLDocument> doc = TVRNManager::mOpenXMLDoc(mPath("packed.tqColorScheme"));
    ASSERT_TRUE(doc);
    // Registry form means braces around upper-case hex digits in groups of 8, 4, 4, 4 and 12.
    EXPECT_TRUE(QRegularExpression("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$")
                    .match(doc->DocumentElement().Attribute("GUID"))
                    .hasMatch());
    // A time such as "9:05:07.042 PM" passes: the hour has one or two digits, the milliseconds
    // have three. Of the date before it, only a non-blank first character is required.
    EXPECT_TRUE(QRegularExpression("^\\S.* \\d{1,2}:\\d\\d:\\d\\d\\.\\d{3} (AM|PM)$")
                    .match(doc->DocumentElement().Attribute("TimeStamp"))
                    .hasMatch());
}

TEST_F(ColorSchemeFilesTest, ReaderMergesRepeatedNumbersAndReadsAnyElementAsASet) {
    // Seven elements give six sets. The second SN 3 is read into the set the first one made, so
    // "first" turns into "again". SN 1 and SN 2 belong to the scheme and the list, yet these
    // elements still become sets of their own, as do those with no number or one that is not
    // numeric. The element name "Other" makes no difference.
    const QString file = mWriteList(
        "<CsOneColorSet SN=\"3\" CsColorSetName=\"first\" CsFirstColor=\"5\"/>"
        "<Other SN=\"4\" CsColorSetName=\"other name\"/>"
        "<CsOneColorSet SN=\"3\" CsColorSetName=\"again\"/>"
        "<CsOneColorSet SN=\"1\" CsColorSetName=\"names the scheme\"/>"
        "<CsOneColorSet SN=\"2\" CsColorSetName=\"names the list\"/>"
        "<CsOneColorSet CsColorSetName=\"no number\" CsFirstColorCustom=\"false\"/>"
        "<CsOneColorSet SN=\"x\" CsColorSetName=\"not a number\"/>");
    std::unique_ptr<TKqColorScheme> scheme = mLoad(file);
    ASSERT_TRUE(scheme);
    const auto& sets = *scheme->pCsColorSetList();
    QStringList names;
    for (int i = 0; i < sets.Count(); ++i) names << sets.GetpItem(i)->pCsColorSetName->pValue();
    EXPECT_EQ(names, QStringList({"again", "other name", "names the scheme", "names the list", "no number",
                                  "not a number"}));
    // The merged set keeps what the second element did not say; missing attributes default.
    EXPECT_EQ(sets.GetpItem(0)->pCsFirstColor->pValue(), 5);
    EXPECT_TRUE(sets.GetpItem(1)->pCsFirstColorCustom->pValue());
    EXPECT_FALSE(sets.GetpItem(4)->pCsFirstColorCustom->pValue());
    EXPECT_EQ(sets.GetpItem(1)->pCsSecondFontStyles->AsString(), "[csBold 0]");
}

TEST_F(ColorSchemeFilesTest, HarnessDataIsKeptWhenRead) {
    const QString file = mWriteList("<CsOneColorSet SN=\"3\" CsColorSetName=\"a\" DE-MainDisplay-=\"true\"/>");
    std::unique_ptr<TKqColorScheme> scheme = mLoad(file);
    ASSERT_TRUE(scheme);
    // The attribute matches none of the set's own values; it is kept by name in this list instead
    // of being dropped or failing the load.
    const THarnessExportList* kept = scheme->pCsColorSetList->GetpItem(0)->pHarnessExportList();
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->Count(), 1);
    EXPECT_EQ(kept->Items(0).pName, "DE-MainDisplay-");
}

TEST_F(ColorSchemeFilesTest, DamagedFilesReadAsNothing) {
    WriteFile(mPath("empty"), "");
    WriteFile(mPath("garbage"), "\x01\x02 not xml at all");
    WriteFile(mPath("truncated"), ReadFile(kGolden + "hand.tqColorScheme").left(100));
    // The "style" and "colour" files are well-formed XML with one bad value each. A single such
    // value makes the whole load fail; no half-filled model comes back. The last two entries are a
    // file that does not exist and a directory.
    const QStringList files{mPath("empty"), mPath("garbage"), mPath("truncated"),
                            mWriteList("<CsOneColorSet SN=\"3\" CsFirstFontStyles=\"[bold]\"/>", "style"),
                            mWriteList("<CsOneColorSet SN=\"3\" CsFirstColor=\"red\"/>", "colour"),
                            mPath("missing"), dir.path()};
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_FALSE(mLoad(file));
    }
    // A document of another kind is no scheme without sets: it reads as nothing.
    WriteFile(mPath("other"), "<?xml version=\"1.0\"?><DocNode><KTRoot SN=\"1\"/></DocNode>");
    EXPECT_FALSE(mLoad(mPath("other")));
}

// Set texts: what reads, and the text written back; "!" where reading fails.
struct SetTextCase {
    const char* fText;
    const char* fWritten;
};

class CsFontStylesText : public ::testing::TestWithParam<SetTextCase> {};

TEST_P(CsFontStylesText, ReadsAndWritesBack) {
    const SetTextCase c = GetParam();
    TCsFontStyles::TSetOf value;
    // The try form reports a bad text by returning false, while mSetOfConvert throws for the same
    // text; a failing row has to show both.
    if (!TCsFontStyles::TEP_TSetOf::mTryConvertFromString(c.fText, value)) {
        EXPECT_STREQ(c.fWritten, "!");
        EXPECT_THROW(TCsFontStyles::mSetOfConvert(QString(c.fText), true), EEnumConvertError);
        return;
    }
    // A row marked "!" whose text reads after all fails here, because no set is written as "!".
    EXPECT_EQ(TCsFontStyles::TEP_TSetOf::mConvertToString(value), c.fWritten);
}

// Output is in ordinal order whatever the input order. Items may be a name, a number or both; case
// and outer blanks are ignored. With both, a known name wins over the number, so "[csBold 3]" is
// bold, and an unknown name falls back on it, so "[xx 1]" is italic. Brackets are required, "[]"
// is the valid empty set, and "[99]" fails because no style has that number.
INSTANTIATE_TEST_SUITE_P(
    Table, CsFontStylesText,
    ::testing::Values(SetTextCase{"[csItalic 1, csBold 0]", "[csBold 0, csItalic 1]"},
                      SetTextCase{"[bold]", "!"}, SetTextCase{"[CSBOLD]", "[csBold 0]"},
                      SetTextCase{"[0, 3]", "[csBold 0, csStrikeout 3]"}, SetTextCase{"[]", "[]"},
                      SetTextCase{"  [ csUnderline 2 ]  ", "[csUnderline 2]"},
                      SetTextCase{"[csBold 3]", "[csBold 0]"}, SetTextCase{"[xx 1]", "[csItalic 1]"},
                      SetTextCase{"csBold 0", "!"}, SetTextCase{"[csBold 0", "!"}, SetTextCase{"", "!"},
                      SetTextCase{"   ", "!"}, SetTextCase{"[99]", "!"}, SetTextCase{"[,]", "!"}));

TEST(CsFontStyles, ErrorTexts) {
    try {
        TCsFontStyles::mSetOfConvert(QString("[bold]"), true);
        // Reached only when nothing was thrown, which would otherwise pass unnoticed.
        FAIL();
    } catch (const EEnumConvertError& e) {
        EXPECT_EQ(e.Message(), "Invalid string value ([bold]) for TSetOf.");
    }
    try {
        TCsFontStyles::mConvert(QString("bold"), true);
        FAIL();
    } catch (const EEnumConvertError& e) {
        EXPECT_EQ(e.Message(), "Invalid string value (bold) for TEnum.");
    }
    try {
        // The styles run from 0 to 3, so 4 is the first ordinal out of range.
        TCsFontStyles::mConvert(4);
        FAIL();
    } catch (const EEnumConvertError& e) {
        EXPECT_EQ(e.Message(), "Invalid ordinal value (4) for TEnum.");
    }
    EXPECT_EQ(TCsFontStyles::mConvert(csStrikeout, esBothNameAndOrdinalValue), "csStrikeout 3");
    // The table is indexed by the enum value, so its entries have to stay in enum order.
    EXPECT_STREQ(texts::kCsFontStyleTexts[csStrikeout], "Strikeout");
}

} // namespace
