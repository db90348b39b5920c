/*
 * Tests saving a report to a pair of XML files and loading it back. The primary file carries the
 * report's data and the secondary some view state such as the tab index, and the two belong
 * together when they carry the same GUID. Stored golden files fix the format, while the other
 * tests save to a temporary folder, alter or swap files there, and load again. The report's
 * changed flags decide which of the two files a save writes, unless the caller turns that off or
 * the report has no GUID yet.
 */
#include "reports/report_files.h"

#include "platform/xml/zlib_streams.h"
#include "tests/reports/report_fixture.h"
#include "tests/support/files.h"
#include "tests/support/qt_printers.h"
#include "tests/support/xml_structure.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quill::testing {
namespace {

using TPrefix = TQORePrefixes::TEnum;

// QUILL_TEST_DATA is a string literal supplied by the build; the compiler joins it to the folder
// name.
const QString kGoldenFolder = QStringLiteral(QUILL_TEST_DATA "/report/");
const QUuid kGoldenGuid = QUuid::fromString(QStringLiteral("{8C2E4A1B-3D5F-4E6A-9B7C-0D1E2F3A4B5C}"));

// Returns the XML text of a file whether it was saved plain or compressed. Bytes that do not
// inflate give a marker text, so a search in the result fails visibly instead of crashing the
// test.
QByteArray PlainText(const QString& yFileName) {
    const QByteArray bytes = ReadFile(yFileName);
    if (xml::IsPlainXMLText(bytes)) return bytes;
    return xml::Inflate(bytes).value_or(QByteArray("<damaged>"));
}

// Every harness registration on the report's lists is gone.
bool NoHarnessesRegistered(const TQOReport& yReport) {
    // Loading and writing may register harnesses on these lists; one left behind would still be
    // attached after the operation has ended. The five kinds of level list and the field list are
    // checked, and below them the single sets of prefixes and colours.
    std::vector<const TEC_BaseWithList*> lists{yReport.pFieldList(), yReport.pLevelPrefixList(),
                                               yReport.pLevelColorList(), yReport.pLevelStylesList(),
                                               yReport.pLevelPercentSizeList(), yReport.pLevelFontNameList()};
    for (int i = 0; i < yReport.pLevelPrefixList->Count(); ++i) lists.push_back(yReport.pLevelPrefixList->GetpItem(i));
    for (int i = 0; i < yReport.pLevelColorList->Count(); ++i) lists.push_back(yReport.pLevelColorList->GetpItem(i));
    // A list without an alteration list at all counts as having nothing registered, just like one
    // whose alteration list is empty.
    for (const TEC_BaseWithList* list : lists)
        if (list->pHarnessAlterationList() && !list->pHarnessAlterationList()->IsEmpty()) return false;
    return true;
}

// Line by line, so that a difference shows where it is.
void ExpectSameStructure(const QString& yWritten, const QString& yGolden) {
    // The sizes are compared without stopping, and the loop runs to the shorter length, so a
    // missing line still shows where the two begin to differ.
    const QStringList written = Structure(yWritten), golden = Structure(yGolden);
    EXPECT_EQ(written.size(), golden.size());
    for (qsizetype i = 0; i < std::min(written.size(), golden.size()); ++i)
        EXPECT_EQ(written[i], golden[i]) << "line " << i;
}

// Gives each test its own temporary folder and short names for the file pair of a base name. The
// loaders return null when a file cannot be opened as a report, and mSave returns an error text
// that is empty on success, so callers assert on both.
class ReportFilesTest : public ReportFixture {
protected:
    QTemporaryDir dir;
    QString mPath(const QString& yName) const { return dir.filePath(yName); }
    QString mPrimary(const QString& yBase) const { return mPath(yBase + ".tqReport"); }
    QString mSecondary(const QString& yBase) const { return mPath(yBase + ".tqReportEx"); }
    std::unique_ptr<TQOReport> mLoad(const QString& yBase) {
        return TQOReport_Load::mXMLQuickLoad(mPrimary(yBase), mSecondary(yBase), true);
    }
    std::unique_ptr<TQOReport> mLoadGolden(const QString& yBase) {
        return TQOReport_Load::mXMLQuickLoad(kGoldenFolder + yBase + ".tqReport",
                                             kGoldenFolder + yBase + ".tqReportEx", true);
    }
    // Saves compressed. With yUseReadyFlag on, the report's changed flags decide what is written;
    // with it off, both files are written regardless. Leaving out the secondary passes an empty
    // name.
    QString mSave(TQOReport& yReport, const QString& yBase, bool yUseReadyFlag = true,
                  bool yWithSecondary = true) {
        return TQOReport_Save::mXMLQuickSave(&yReport, true, true, false, mPrimary(yBase),
                                             yWithSecondary ? mSecondary(yBase) : QString(), yUseReadyFlag);
    }
    // The plain golden pair copied under yBase with one replacement in the primary text.
    void mGoldenWith(const QString& yBase, const QByteArray& yFrom, const QByteArray& yTo) {
        // The plain form is used because a text replacement cannot be made in compressed bytes.
        // The secondary is copied untouched and keeps its GUID, so the pair still matches after
        // the edit.
        QByteArray primary = ReadFile(kGoldenFolder + "golden_plain.tqReport");
        // Stops if the text to replace is not there, as the test would otherwise run on an
        // unedited file and could pass for the wrong reason. The assertion leaves this helper, not
        // the calling test.
        ASSERT_TRUE(primary.contains(yFrom)) << yFrom.toStdString();
        primary.replace(yFrom, yTo);
        WriteFile(mPrimary(yBase), primary);
        WriteFile(mSecondary(yBase), ReadFile(kGoldenFolder + "golden_plain.tqReportEx"));
    }
};

TEST_F(ReportFilesTest, GoldenPairOpensWithEveryValue) {
    // Both forms of the same report must give the same values; the trace names the one that
    // failed.
    for (const char* base : {"golden", "golden_plain"}) {
        SCOPED_TRACE(base);
        std::unique_ptr<TQOReport> r = mLoadGolden(base);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->pGuid(), kGoldenGuid);
        EXPECT_EQ(r->pQOReportName->pValue(), "Golden Report");
        // The line break comes back as CR LF; an XML reader would turn an unescaped pair into a
        // single LF.
        EXPECT_EQ(r->pQORNotes->pValue(), "first line\r\nsecond line");
        EXPECT_EQ(r->pReportFontSize->pValue(), 12);
        EXPECT_EQ(r->pReportFontName->pValue(), "DejaVu Serif");
        EXPECT_EQ(r->pReportFontColor->pValue(), 255);
        EXPECT_EQ(r->pReportFontStyles->pValue(),
                  (TQOFontStyles::TSetOf{TQOFontStyles::ofsBold, TQOFontStyles::ofsUnderline}));
        EXPECT_EQ(r->pNodeFilter->pValue(), TQORNodeFilter::Visible);
        EXPECT_FALSE(r->pNodeActiveInactiveFilter->pValue());
        EXPECT_EQ(r->pNodeFieldExport->pValue(), TQORReportNodeFieldExport::OnlyNodes);
        EXPECT_EQ(r->pUseTitleMode->pValue(), TQOReTitleOnOrOff::ostLeftTitle);
        EXPECT_EQ(r->pNodeIndent->pValue(), 24);
        EXPECT_EQ(r->pNodeLeftIndent->pValue(), 18);
        EXPECT_EQ(r->pPrefixMode->pValue(), TQORPrefixMode::DotChain);
        // The divider stays in its escaped form in the report, a space followed by a backslash and
        // a t.
        EXPECT_EQ(r->pPrefixTextDivider->pValue(), " \\t");
        EXPECT_TRUE(r->pUseTreeViewColors->pValue());
        EXPECT_FALSE(r->pUseTreeViewStyles->pValue());
        EXPECT_TRUE(r->pBlankLineAboveNode->pValue());
        EXPECT_FALSE(r->pBlankLineBelowNode->pValue());
        EXPECT_EQ(r->pNodeLevelMode->pValue(), fmAdvanced);
        EXPECT_EQ(r->pIndexOfTabControl->pValue(), 2);
        EXPECT_EQ(r->pRVersion->pRMinorVersion->pValue(), 2);
        EXPECT_EQ(r->pRVersion->pRBuildNumber->pValue(), 4070);

        ASSERT_EQ(r->pFieldList->Count(), 7);
        auto* keyWords = r->pFieldList->GetpItem(4);
        EXPECT_EQ(keyWords->pName->pValue(), "qOutlineNodeKeyWordsEdit");
        EXPECT_TRUE(keyWords->pLabelFontAttributesIsCustom->pValue());
        EXPECT_EQ(keyWords->pLabelColor->pValue(), 255);
        EXPECT_EQ(keyWords->pLabelSize->pValue(), 14);
        EXPECT_EQ(keyWords->pLabelFontStyles->pValue(), TQOFontStyles::TSetOf{TQOFontStyles::ofsItalic});
        EXPECT_EQ(keyWords->pLabelFontName->pValue(), "DejaVu Sans");
        auto* notes = r->pFieldList->GetpItem(6);
        EXPECT_TRUE(notes->pIsARichEditField->pValue());
        // An empty style set is a stored value of its own and must not be replaced by a default on
        // loading.
        EXPECT_TRUE(notes->pValueFontStyles->pValue().IsEmpty());
        EXPECT_EQ(notes->pPrimaryIndent->pValue(), 12);
        EXPECT_EQ(notes->pSecondaryIndent->pValue(), 24);
        EXPECT_EQ(notes->pParagraphIndent->pValue(), 6);
        EXPECT_FALSE(r->pFieldList->GetpItem(5)->pShowLabel->pValue());
        EXPECT_TRUE(r->pFieldList->GetpItem(1)->pPlaceValueOnLineBelowLabel->pValue());
        EXPECT_TRUE(r->pFieldList->GetpItem(2)->pBlankLineAboveField->pValue());
        EXPECT_FALSE(r->pFieldList->GetpItem(3)->pHideIfFieldIsEmpty->pValue());

        ASSERT_EQ(r->pLevelPrefixList->Count(), 2);
        auto* bullets = r->pLevelPrefixList->GetpItem(1);
        EXPECT_EQ(bullets->pName->pValue(), "Square bullets");
        EXPECT_TRUE(bullets->pCustomOrderedSet->pValue());
        EXPECT_EQ(bullets->GetpItem(0)->pPrefix->pValue(), TPrefix::BulletSquareBlack);
        EXPECT_EQ(r->pLevelPrefixList->GetpItem(0)->GetpItem(1)->pPrefixSurroundMode->pValue(), psParentheses);
        auto* colors = r->pLevelColorList->GetpItem(0);
        ASSERT_EQ(colors->Count(), 2);
        EXPECT_EQ(colors->GetpItem(1)->pTheColor->pValue(), 65280);
        EXPECT_TRUE(colors->GetpItem(1)->pUseDefault->pValue());
        EXPECT_EQ(r->pLevelStylesList->GetpItem(0)->GetpItem(0)->pFontStyles->pValue(),
                  TQOFontStyles::TSetOf{TQOFontStyles::ofsBold});
        ASSERT_EQ(r->pLevelPercentSizeList->Count(), 2);
        EXPECT_EQ(r->pLevelPercentSizeList->GetpItem(0)->GetpItem(0)->pPercentSize->pValue(), 200);
        // A set without levels is kept as a member of its list, and the report's size choice below
        // points at this very set.
        EXPECT_EQ(r->pLevelPercentSizeList->GetpItem(1)->Count(), 0);
        EXPECT_EQ(r->pLevelFontNameList->GetpItem(0)->GetpItem(0)->pTheFontName->pValue(), "DejaVu Sans");

        // The chosen sets are stored as serial numbers and must come back as pointers to the
        // loaded objects themselves, not to equal copies. A choice stored as none stays null, as
        // the prefix colour shows.
        EXPECT_EQ(r->pLevelPrefix->pValue(), bullets);
        EXPECT_EQ(r->pLevelColor->pValue(), colors);
        EXPECT_EQ(r->pLevelColorFirst->pValue(), colors);
        EXPECT_EQ(r->pLevelColorPrefix->pValue(), nullptr);
        EXPECT_EQ(r->pLevelFontStyles->pValue(), r->pLevelStylesList->GetpItem(0));
        EXPECT_EQ(r->pLevelPercentSize->pValue(), r->pLevelPercentSizeList->GetpItem(1));
        EXPECT_EQ(r->pLevelPercentSizePrefix->pValue(), r->pLevelPercentSizeList->GetpItem(0));
        EXPECT_EQ(r->pLevelFontNameSecond->pValue(), r->pLevelFontNameList->GetpItem(0));
        // Each set knows the pointers aimed at it. LevelColor and LevelColorFirst both chose this
        // one, which makes two.
        EXPECT_EQ(colors->pEPPointer()->Count(), 2);

        // The view entries come from both files: when the secondary is damaged, a later test finds
        // just the first of these left.
        EXPECT_EQ(ViewItems(r.get()),
                  "TPOI--MainView-=top 150 -1 -1 -1 A, SBPV--MainView-=12 B, DE-MainView-=true B, "
                  "SEL-DE-MainView-=true B");
        // Loading sets a great many properties, yet it must end with both changed flags clear, or
        // merely opening a report would lead to a save.
        EXPECT_FALSE(r->pPlug()->mSavePrimary() || r->pPlug()->mSaveSecondary()) << "opened unchanged";
        EXPECT_TRUE(NoHarnessesRegistered(*r));
    }
}

TEST_F(ReportFilesTest, WriterWritesTheGoldenStructure) {
    std::unique_ptr<TQOReport> r = mLoadGolden("golden");
    ASSERT_TRUE(r);
    // The report was just loaded and is unchanged, so the ready flag has to be off for anything to
    // be written. The first flag is false here, for plain text.
    ASSERT_EQ(TQOReport_Save::mXMLQuickSave(r.get(), false, true, false, mPrimary("again"),
                                            mSecondary("again"), false),
              QString());
    // Structures are compared rather than bytes, since a full save gives the pair a new GUID.
    ExpectSameStructure(mPrimary("again"), kGoldenFolder + "golden_plain.tqReport");
    ExpectSameStructure(mSecondary("again"), kGoldenFolder + "golden_plain.tqReportEx");
    EXPECT_TRUE(NoHarnessesRegistered(*r));
    // Compressed at the highest level, one GUID on both files.
    ASSERT_EQ(mSave(*r, "packed", false), QString());
    const QByteArray packed = ReadFile(mPrimary("packed"));
    ASSERT_GE(packed.size(), 2);
    // 120 and 218 are 0x78 and 0xDA, the two header bytes zlib writes at level 9.
    EXPECT_EQ(quint8(packed[0]), 120);
    EXPECT_EQ(quint8(packed[1]), 218);
    ExpectSameStructure(mPrimary("packed"), kGoldenFolder + "golden.tqReport");
    // The GUID is written in braces and upper case. It is read from the report after the save,
    // because the save has just changed it.
    EXPECT_TRUE(PlainText(mSecondary("packed")).contains(r->pGuid().toString(QUuid::WithBraces).toUpper().toUtf8()));
}

TEST_F(ReportFilesTest, EarlierReleaseFileOpensAndIsRewrittenWhole) {
    const QString earlier = kGoldenFolder + "earlier.tqReport";
    // This file has no partner, so the secondary name is empty and everything comes from the one
    // file.
    std::unique_ptr<TQOReport> r = TQOReport_Load::mXMLQuickLoad(earlier, QString(), true);
    ASSERT_TRUE(r);
    // The file carries no GUID, and that absence is what makes the later save write both files.
    EXPECT_TRUE(r->pGuid().isNull());
    EXPECT_TRUE(r->pNodeActiveInactiveFilter->pValue()) << "missing: the default";
    EXPECT_EQ(r->pQOReportName->pValue(), "an outline in MLA format - with level colors and sizes");
    EXPECT_EQ(r->pUseTitleMode->pValue(), TQOReTitleOnOrOff::ostShowTitle);
    EXPECT_EQ(r->pNodeLevelMode->pValue(), fmSimple);
    ASSERT_EQ(r->pLevelPrefixList->Count(), 1);
    EXPECT_EQ(r->pLevelPrefix->pValue(), r->pLevelPrefixList->GetpItem(0));
    EXPECT_EQ(r->pLevelColor->pValue(), r->pLevelColorList->GetpItem(0));
    EXPECT_EQ(r->pLevelColorList->GetpItem(0)->pName->pValue(),
              "Variety 4:  Bright to Dark - red green blue ... black");
    EXPECT_EQ(ViewItems(r.get()), "SEL-DE-MainView-=true A") << "the unset layout is dropped";

    // Never saved under a GUID: the next save writes both files, whatever the flags say.
    EXPECT_FALSE(r->pPlug()->mSavePrimary());
    // The changed flags are clear at this point and mSave honours them, so an existing GUID would
    // have meant that nothing is written.
    ASSERT_EQ(mSave(*r, "mla"), QString());
    EXPECT_FALSE(r->pGuid().isNull());
    EXPECT_TRUE(QFile::exists(mSecondary("mla")));
    const QByteArray primary = PlainText(mPrimary("mla"));
    // The view entry dropped on loading must not return to the file, while the attribute the old
    // file lacked is now written out with its default.
    EXPECT_FALSE(primary.contains("TPOI--"));
    EXPECT_TRUE(primary.contains("NodeActiveInactiveFilter=\"true\""));
}

TEST_F(ReportFilesTest, WhatASaveWritesFollowsTheFlags) {
    TQOReport r;
    // A new report has no GUID, so its first save writes both files and gives it one.
    ASSERT_EQ(mSave(r, "flags"), QString());
    const QUuid first = r.pGuid();
    EXPECT_FALSE(first.isNull());

    // Unchanged: nothing is written.
    WriteFile(mSecondary("flags"), "marker");
    ASSERT_EQ(mSave(r, "flags"), QString());
    // The marker is not valid report data; finding it intact proves that the save did not touch
    // the file.
    EXPECT_EQ(ReadFile(mSecondary("flags")), "marker");

    // The tab index alone: only the secondary file, paired with the existing primary.
    const QByteArray primaryBefore = ReadFile(mPrimary("flags"));
    r.pIndexOfTabControl->set_pValue(1);
    // The primary is not rewritten, so the secondary has to be saved under the GUID already in
    // use. A new one would break the pair, and the tab index 1 would be lost on loading.
    ASSERT_EQ(mSave(r, "flags"), QString());
    EXPECT_EQ(ReadFile(mPrimary("flags")), primaryBefore);
    EXPECT_EQ(r.pGuid(), first);
    std::unique_ptr<TQOReport> back = mLoad("flags");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pIndexOfTabControl->pValue(), 1);

    // Without the ready flag both files are written every time.
    WriteFile(mSecondary("flags"), "marker");
    ASSERT_EQ(mSave(r, "flags", false), QString());
    EXPECT_NE(ReadFile(mSecondary("flags")), "marker");
    // Writing both files draws a new GUID, so the new pair cannot be confused with files from an
    // earlier save.
    EXPECT_NE(r.pGuid(), first);

    // A blank secondary name writes the primary alone; the old secondary no longer pairs.
    r.pNodeIndent->set_pValue(20);
    // A name of two spaces counts as blank. The indent changed, so the primary is written under a
    // new GUID while the old secondary stays on disk with the previous one.
    ASSERT_EQ(TQOReport_Save::mXMLQuickSave(&r, true, true, false, mPrimary("flags"), "  ", true), QString());
    back = mLoad("flags");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pNodeIndent->pValue(), 20);
    // The file on disk still says 1, but its GUID no longer matches, so the default 0 stands.
    EXPECT_EQ(back->pIndexOfTabControl->pValue(), 0) << "a stale secondary file is ignored";
}

TEST_F(ReportFilesTest, FailingPrimaryLeavesSecondaryAndFlags) {
    TQOReport r;
    ASSERT_EQ(mSave(r, "fail"), QString());
    r.pNodeIndent->set_pValue(5);
    WriteFile(mSecondary("fail"), "marker");
    const QString blocked = mPath("blocked");
    // A folder bearing the file's name makes writing the primary fail on any platform.
    ASSERT_TRUE(QDir().mkpath(blocked + "/Not a file.tqReport"));
    const QString error = TQOReport_Save::mXMLQuickSave(&r, true, true, false, blocked + "/Not a file.tqReport",
                                                        mSecondary("fail"), true);
    EXPECT_FALSE(error.isEmpty());
    // The primary goes first. Had the secondary been written before the failure, it would no
    // longer match the primary that is still on disk.
    EXPECT_EQ(ReadFile(mSecondary("fail")), "marker");
    // The flag stays set after the failure, so the next save, to a usable path, still knows there
    // is something to write and clears both flags.
    EXPECT_TRUE(r.pPlug()->mSavePrimary());
    ASSERT_EQ(mSave(r, "fail"), QString());
    EXPECT_NE(ReadFile(mSecondary("fail")), "marker");
    EXPECT_FALSE(r.pPlug()->mSavePrimary() || r.pPlug()->mSaveSecondary());

    // Inside a transaction the save refuses, with its text.
    mInTransaction([&] {
        // The ready flag is off, so the save has work to do and the text can only be its refusal.
        EXPECT_EQ(mSave(r, "fail", false), "mSaveAsXML cannot be called with within a transaction.");
    });
}

TEST_F(ReportFilesTest, PairingLiesInTheGuidNotInTheNames) {
    TQOReport r;
    r.pIndexOfTabControl->set_pValue(2);
    ASSERT_EQ(mSave(r, "one"), QString());
    // Both files are renamed behind the report's back; the pair still matches because the names
    // play no part in it.
    ASSERT_TRUE(QFile::rename(mPrimary("one"), mPrimary("two")));
    ASSERT_TRUE(QFile::rename(mSecondary("one"), mSecondary("two")));
    std::unique_ptr<TQOReport> back = mLoad("two");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pIndexOfTabControl->pValue(), 2);
    // The secondary of another save does not pair.
    TQOReport other;
    ASSERT_EQ(mSave(other, "three"), QString());
    // QFile::copy does not overwrite an existing file, so the old secondary is removed first.
    ASSERT_TRUE(QFile::remove(mSecondary("three")));
    ASSERT_TRUE(QFile::copy(mSecondary("two"), mSecondary("three")));
    back = mLoad("three");
    ASSERT_TRUE(back);
    // The copied file holds tab index 2. Reading 0 shows that its value was rejected because of
    // the GUID, although its name fits.
    EXPECT_EQ(back->pIndexOfTabControl->pValue(), 0);
    // A missing secondary leaves the secondary values at their defaults.
    back = TQOReport_Load::mXMLQuickLoad(mPrimary("two"), mPath("none.tqReportEx"), true);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pIndexOfTabControl->pValue(), 0);
}

TEST_F(ReportFilesTest, PointersNamingOtherKindsOrNothing) {
    // Each case edits one attribute of the golden primary. Number 15 is the second prefix set; 18,
    // 13 and 1 exist but are objects of another kind, and "x" is no number at all. Those cost just
    // the pointer. A number outside the file's range, 31 or -1, and a value that does not convert
    // make the whole file fail to open.
    const struct {
        const char* fName;
        QByteArray fFrom, fTo;
        bool fOpens;
    } cases[] = {
        {"colour set as prefix set", "LevelPrefix=\"15\"", "LevelPrefix=\"18\"", true},
        {"a level", "LevelPrefix=\"15\"", "LevelPrefix=\"13\"", true},
        {"the report", "LevelPrefix=\"15\"", "LevelPrefix=\"1\"", true},
        {"no number", "LevelPrefix=\"15\"", "LevelPrefix=\"x\"", true},
        {"beyond the file", "LevelPrefix=\"15\"", "LevelPrefix=\"31\"", false},
        {"negative", "LevelPrefix=\"15\"", "LevelPrefix=\"-1\"", false},
        {"a value that does not convert", "NodeFilter=\"Visible 1\"", "NodeFilter=\"Everything\"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fName);
        mGoldenWith("edited", c.fFrom, c.fTo);
        std::unique_ptr<TQOReport> r = mLoad("edited");
        EXPECT_EQ(bool(r), c.fOpens);
        if (!r) continue;
        // The bad reference becomes null and does not fall back to the first set of the list.
        EXPECT_EQ(r->pLevelPrefix->pValue(), nullptr);
        EXPECT_EQ(r->pLevelColor->pValue(), r->pLevelColorList->GetpItem(0));
        // The colour choices next to it are resolved as before, and their back references still
        // number two.
        EXPECT_EQ(r->pLevelColorList->GetpItem(0)->pEPPointer()->Count(), 2);
    }
}

TEST_F(ReportFilesTest, SerialNumbersOfDamagedFiles) {
    // Two members with one number stay two; a number of another list makes a new member.
    mGoldenWith("twins", "<OneField SN=\"5\"", "<OneField SN=\"4\"");
    // Two fields now share number 4. Merging them would leave six, and one field's values would
    // overwrite the other's.
    std::unique_ptr<TQOReport> r = mLoad("twins");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->pFieldList->Count(), 7);
    EXPECT_EQ(r->pFieldList->GetpItem(1)->pName->pValue(), "qOutlineNotesRichEdit");
    // Number 13 already belongs to a level of a prefix set. Taking that object for the colour
    // level would move it between lists, so both sets must still count two.
    mGoldenWith("stranger", "<OneLevelColor SN=\"19\"", "<OneLevelColor SN=\"13\"");
    r = mLoad("stranger");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->pLevelColorList->GetpItem(0)->Count(), 2);
    EXPECT_EQ(r->pLevelPrefixList->GetpItem(0)->Count(), 2);

    // The secondary file adds no members; a damaged one costs only its own values.
    QByteArray secondary = ReadFile(kGoldenFolder + "golden_plain.tqReportEx");
    // Adds a field with a number that the primary does not have. The secondary only supplies
    // values for objects the primary created, so the entry is passed over and the rest of the file
    // still counts.
    secondary.replace("<OneField SN=\"10\"/>", "<OneField SN=\"10\"/><OneField SN=\"77\"/>");
    WriteFile(mSecondary("twins"), secondary);
    r = mLoad("twins");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->pFieldList->Count(), 7);
    EXPECT_EQ(r->pIndexOfTabControl->pValue(), 2);
    // "two" does not convert to a number. The secondary is then given up as a whole: the tab index
    // returns to 0 and its view entries vanish, while those of the primary remain.
    WriteFile(mSecondary("twins"), ReadFile(kGoldenFolder + "golden_plain.tqReportEx").replace(
                                       "IndexOfTabControl=\"2\"", "IndexOfTabControl=\"two\""));
    r = mLoad("twins");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->pIndexOfTabControl->pValue(), 0);
    EXPECT_EQ(ViewItems(r.get()), "TPOI--MainView-=top 150 -1 -1 -1 A");
    EXPECT_EQ(r->pNodeIndent->pValue(), 24) << "the primary's data stays";

    // A damaged primary opens nothing, nor does an outline renamed ".tqReport".
    WriteFile(mPrimary("garbage"), "x\x9c garbage");
    EXPECT_FALSE(mLoad("garbage"));
    EXPECT_FALSE(mLoad("missing"));
    // This is well-formed XML with a different root object, so it must be turned down for its
    // content and not for its syntax.
    WriteFile(mPrimary("outline"), "<?xml version=\"1.0\"?><DocNode><KTRoot SN=\"1\"/></DocNode>");
    EXPECT_FALSE(mLoad("outline"));
}

TEST_F(ReportFilesTest, NoChosenSetsAndEmptyListsRoundTrip) {
    TQOReport r;
    // One named set without any levels, which must come back as a set with zero levels and not
    // disappear.
    r.pLevelColorList->mAddItem()->pName->set_pValue("empty");
    ASSERT_EQ(mSave(r, "empty"), QString());
    const QByteArray primary = PlainText(mPrimary("empty"));
    // An unset choice is written as 0 instead of being left out, so the attribute is always
    // present for these pointers.
    for (const char* name : {"LevelPrefix", "LevelColorSecond", "LevelFontNameSecond"})
        EXPECT_TRUE(primary.contains(QByteArray(" ") + name + "=\"0\"")) << name;
    // An empty list still writes its element with a serial number and an empty TheList inside.
    EXPECT_TRUE(primary.contains("<LevelStylesList SN=\"7\"><TheList/></LevelStylesList>"))
        << primary.toStdString();
    std::unique_ptr<TQOReport> back = mLoad("empty");
    ASSERT_TRUE(back);
    // The colour list has a member that could have been chosen, yet loading leaves every choice
    // null; filling in a first set belongs to building the export parameters.
    for (TEP_Base* pointer : back->mLevelSetPointers()) EXPECT_EQ(pointer->mPointerTarget(), nullptr);
    ASSERT_EQ(back->pLevelColorList->Count(), 1);
    EXPECT_EQ(back->pLevelColorList->GetpItem(0)->Count(), 0);
    EXPECT_EQ(back->pLevelStylesList->Count(), 0);
}

} // namespace
} // namespace quill::testing
