/*
 * Checks how the settings document is read and saved, using a stored sample file, a table of small
 * documents and saves that are made to fail. A read reports an outcome and gives an object only on
 * success; a save returns an empty string or the text of its error. Since an empty string also
 * comes back when nothing was due, the tests look at the file itself or read it again. The change
 * flags behind the object's plug decide whether a normal save writes, so several tests reset or
 * bypass them first.
 */
#include "tests/settings/settings_fixture.h"

#include "framework/objects/framework_texts.h"
#include "framework/persistence/document_files.h"
#include "platform/core/format.h"
#include "settings/settings_schemes.h"
#include "settings/settings_texts.h"
#include "tests/support/files.h"
#include "tests/support/qt_printers.h"

#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::testing;
using TIni = TKTreeIni;

namespace {

// QUILL_TEST_DATA must be defined by the build as a string literal, because it is joined to the
// path at compile time.
const QString kGolden = QStringLiteral(QUILL_TEST_DATA "/settings/golden.tqInit");

// The bytes with the save's own values (time stamp, GUID) masked.
QByteArray Masked(QByteArray yBytes) {
    // Each pattern stops at the next quote, so only the value is lost: GUID="{3C9A...}" becomes
    // GUID="*" and the rest of the line is still compared.
    return QString::fromUtf8(yBytes)
        .replace(QRegularExpression(R"(TimeStamp="[^"]*")"), "TimeStamp=\"*\"")
        .replace(QRegularExpression(R"(GUID="[^"]*")"), "GUID=\"*\"")
        .toUtf8();
}

// Wraps a settings element in the outer node a reader expects. The GUID is fixed because the
// "OnlyTheRoot" case checks that it arrives in the object.
QByteArray Document(const QByteArray& yKTreeIni) {
    return "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<DocNode PersistMode=\"Primary\" "
           "GUID=\"{3C9A1E52-7B64-4F0D-9E21-5A8C7D6B4F13}\">" +
           yKTreeIni + "</DocNode>\r\n";
}

using SettingsFilesTest = SettingsFixture;

} // namespace

TEST_F(SettingsFilesTest, GoldenFileGivesEveryValue) {
    // Starts at a value other than the expected one, so droRead can only come from the reader.
    TDocumentReadOutcome outcome = droNoFile;
    std::unique_ptr<TIni> ini = mRead(kGolden, &outcome);
    ASSERT_EQ(outcome, droRead);
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->pGuid(), QUuid::fromString(QStringLiteral("{3C9A1E52-7B64-4F0D-9E21-5A8C7D6B4F13}")));
    EXPECT_FALSE(ini->pIsANewlyCreatedIniObject->pValue());
    const TFullVersion version = mStoredVersion(*ini);
    EXPECT_EQ(QList<int>({version.rMajor, version.rMinor, version.rRelease, version.rBuild}),
              QList<int>({3, 3, 1, 4072}));
    const auto& v = *ini->pVisual_Parameters();
    EXPECT_FALSE(v.pWrapRichEditLines->pValue());
    EXPECT_EQ(v.pFontSizeForTreeViewPlus->pValue(), 12);
    EXPECT_EQ(v.pFontSizeForTabs->pValue(), 10);
    EXPECT_EQ(v.pCustomFontName->pValue(), "DejaVu Sans");
    EXPECT_FALSE(v.pBuildNewSiblingNodeOnTitleEnterKeyPress->pValue());
    EXPECT_EQ(v.pLocation->mPositionRect(), QRect(100, 80, 900, 640));
    EXPECT_EQ(ini->pImageFormLocation->pLeft->pValue(), -1);
    const auto& u = *ini->pUsageInformation();
    // Dates are day numbers with the time of day as fraction: .375 of 24 hours is nine in the
    // morning.
    EXPECT_EQ(u.pDateFirstUsed->pValue(), 45200.375);
    EXPECT_EQ(u.pTotalAmountOfTimeUsed->pValue(), 1.25);
    EXPECT_EQ(u.pdaMP->pValue(), 1);
    EXPECT_EQ(u.pdaMD->pValue(), 45290);
    EXPECT_EQ(u.pdaDUam->pValue(), 12);
    EXPECT_EQ(ini->pCustomPaths->pCustomOutlinePath->pValue(), "/home/ann/Outlines & Notes");

    const auto& open = *ini->pOpenFileList();
    ASSERT_EQ(open.Count(), 2);
    EXPECT_EQ(open.GetpItem(0)->pPrimaryFile()->pValue(), "/home/ann/Outlines/Beta.tqOutline");
    // The active file comes back as a pointer to the list's own item, so identity is compared here
    // and not the path.
    EXPECT_EQ(open.pActiveFile->pValue(), open.GetpItem(1));
    ASSERT_EQ(ini->pOutlineHistoryList->Count(), 2);
    EXPECT_EQ(ini->pOutlineHistoryList->GetpItem(1)->pOHISecondaryFile()->pValue(),
              "/home/ann/Old/Gamma.tqOutlineEx");
    const auto& reports = *ini->pOpenReportList();
    ASSERT_EQ(reports.Count(), 1);
    EXPECT_EQ(reports.pActiveReport->pValue(), reports.GetpItem(0));
    EXPECT_EQ(reports.pReportLocationAndSize->pReportSectionWidth->pValue(), 260);
    EXPECT_TRUE(reports.pReportLocationAndSize->pExampleWrapLines->pValue());
    EXPECT_EQ(ini->pReportHistoryList->GetpItem(0)->pRHIPrimaryFile()->pValue(),
              "/home/ann/Reports/Plain.tqReport");

    const auto& schemes = *ini->pColorSchemeList();
    EXPECT_EQ(schemes.pDefaultIndex->pValue(), 1);
    EXPECT_EQ(schemes.pBackgroundCustomColors->pValue(), "ColorA=FFFFFF\r\nColorB=F0CAA6\r\n");
    ASSERT_EQ(schemes.Count(), 2);
    EXPECT_EQ(schemes.GetpItem(0)->pNotes->pValue(), "First line\r\nSecond line");
    EXPECT_EQ(schemes.GetpItem(1)->pActiveTabColor->pValue(), -1);
    const auto* navy = schemes.GetpItem(0)->pColorSetList->GetpItem(1);
    // The blue part sits in the high byte: 0x800000 is blue 128 without green or red.
    EXPECT_EQ(navy->pFirstColor->pValue(), 0x800000);
    EXPECT_EQ(navy->pFirstFontStyles->pValue(), (TIniFontStyles::TSetOf{gifsBold, gifsUnderline}));
    EXPECT_TRUE(navy->pUseCustomSecondaryColor->pValue());
    const auto* white = schemes.GetpItem(1)->pColorSetList->GetpItem(0);
    // A system colour keeps its constant through the file and is not turned into the RGB value of
    // the moment.
    EXPECT_EQ(white->pSecondColor->pValue(), int(clWindowText));
    EXPECT_EQ(white->pSecondFontStyles->pValue(), TIniFontStyles::TSetOf{gifsItalic});
    // Filling the object from a file must not count as a change, or each start would lead to a
    // needless save.
    EXPECT_FALSE(ini->pPlug()->mSavePrimary());
}

TEST_F(SettingsFilesTest, PlainOutputEqualsTheGoldenFile) {
    std::unique_ptr<TIni> ini = mRead(kGolden);
    ASSERT_TRUE(ini);
    // Both flags are off for a reason: the sample is plain text, and a freshly read object has
    // nothing due, so a save that obeys the ready flag would write no file.
    ASSERT_EQ(mSave(*ini, mPath(), false, false), "");
    // The GUID and time stamp differ with each save and are masked on both sides. Everything else,
    // line ends and attribute order included, must match byte for byte.
    EXPECT_EQ(QString(Masked(ReadFile(mPath()))), QString(Masked(ReadFile(kGolden))));
}

TEST_F(SettingsFilesTest, CompressedWritesCarryAFreshGuidEachTime) {
    TIni ini;
    ASSERT_EQ(mSave(ini, mPath(), false), "");
    const QByteArray packed = ReadFile(mPath());
    // Guards the two index reads below; plain text would begin with "<", which is 60.
    ASSERT_GE(packed.size(), 2);
    EXPECT_EQ(quint8(packed[0]), 120);
    EXPECT_EQ(quint8(packed[1]), 218);
    const QUuid first = ini.pGuid();
    // Nothing has changed since the first save, so this one writes only because the ready flag is
    // ignored.
    ASSERT_EQ(mSave(ini, mPath(), false), "");
    // The new GUID is put into the object as well as the file, and the two must agree.
    EXPECT_NE(ini.pGuid(), first);
    EXPECT_EQ(mRead(mPath())->pGuid(), ini.pGuid());
    // The save goes through a "Temp" file that is renamed at the end; neither that nor an "Ex"
    // file may remain.
    EXPECT_FALSE(QFile::exists(mPath() + "Temp"));
    EXPECT_FALSE(QFile::exists(mPath() + "Ex"));
}

TEST_F(SettingsFilesTest, DueRulesWriteOnlyWhatChanged) {
    TIni ini;
    // Clears the change flags, so that the next save can't owe its write to a pending change.
    ini.pPlug()->mResetPersistReady(false);
    ASSERT_EQ(mSave(ini, mPath()), ""); // a fresh object is written without flags
    ASSERT_TRUE(QFile::exists(mPath()));
    const QUuid guid = ini.pGuid();
    // With the file gone, any write would show by its return.
    QFile::remove(mPath());
    EXPECT_EQ(mSave(ini, mPath()), ""); // nothing changed: nothing written
    EXPECT_FALSE(QFile::exists(mPath()));
    EXPECT_EQ(ini.pGuid(), guid);

    // One changed property makes the document due again; reading the file back proves that the
    // value reached the disk.
    ini.pVisual_Parameters->pFontSizeForTabs->set_pValue(12);
    EXPECT_EQ(mSave(ini, mPath()), "");
    EXPECT_EQ(mRead(mPath())->pVisual_Parameters->pFontSizeForTabs->pValue(), 12);

    // Raising the counter imitates an open transaction, in which a save must refuse. The ready
    // flag is ignored here so that the refusal isn't hidden by there being nothing to write.
    gVRNManager->mIncreaseTransactionCounter();
    EXPECT_EQ(mSave(ini, mPath(), false), QString::fromLatin1(texts::kSaveWithinTransaction));
    // Reached even if the check above fails, since EXPECT goes on, so the manager is not left
    // inside a transaction.
    gVRNManager->mDecreaseTransactionCounter();
}

namespace {
// Only the rename fails. The other file operations work as usual, so a save gets as far as its
// last step.
class TRenameFails : public TDocumentFiles {
public:
    bool Rename(const QString&, const QString&) override { return false; }
};
} // namespace

TEST_F(SettingsFilesTest, AFailedRenameReturnsItsTextAndTheNextSaveWrites) {
    TIni ini;
    ASSERT_EQ(mSave(ini, mPath()), "");
    ini.pUsageInformation->pNumberOfActivities->set_pValue(5);
    {
        TRenameFails files;
        // The substitute is in force until the closing brace. The scope is declared after the
        // object it refers to and so ends before it.
        TDocumentFilesScope scope(files);
        EXPECT_EQ(mSave(ini, mPath()), Format(texts::kCouldNotBeRenamed, {mPath() + "Temp", mPath()}));
    }
    // The old file still stands with its 0, because the 5 got no further than the temporary file.
    EXPECT_EQ(mRead(mPath())->pUsageInformation->pNumberOfActivities->pValue(), 0);
    // This save obeys the ready flag, so it writes only if the failed one left the change marked
    // as unsaved.
    EXPECT_EQ(mSave(ini, mPath()), "");
    EXPECT_EQ(mRead(mPath())->pUsageInformation->pNumberOfActivities->pValue(), 5);
}

namespace {

// One document and what the reader should make of it. The name also serves as the file name, so it
// must be unique in the table. The check may be null and runs only when an object was returned.
struct TReadCase {
    const char* fName;
    QByteArray fBytes; // empty: no file
    TDocumentReadOutcome fOutcome;
    std::function<void(const TIni&)> fCheck;
};

// Takes numbers 3 and 4, following 1 for the root and 2 for the open file list. ActiveFile 4 thus
// names an existing object of the wrong kind and is read as null, while 5 names nothing and makes
// the document unusable.
const QByteArray kHistory = "<OutlineHistoryList SN=\"3\"><TheList><OutlineHistoryItem SN=\"4\"/></TheList></OutlineHistoryList>";

std::vector<TReadCase> ReadCases() {
    auto usage = [](const char* yDate) {
        return Document(QByteArray("<KTreeIni SN=\"1\"><UsageInformation SN=\"2\" DateFirstUsed=\"") + yDate +
                        "\"/></KTreeIni>");
    };
    QByteArray forty;
    // Numbers run from 3 to 42, since the root and the list take 1 and 2. Forty is above the limit
    // applied when entries are added, and reading must not cut the list.
    for (int i = 0; i < 40; ++i) forty += "<OutlineHistoryItem SN=\"" + QByteArray::number(i + 3) + "\"/>";
    return {
        {"Missing", {}, droNoFile, nullptr},
        {"NotXML", "this is no settings file", droUnusable, nullptr},
        {"NoKTreeIni", Document("<Other SN=\"1\"/>"), droUnusable, nullptr},
        {"IntegerThatIsNot", Document("<KTreeIni SN=\"1\"><Visual_Parameters SN=\"2\" FontSizeForTabs=\"abc\"/></KTreeIni>"),
         droUnusable, nullptr},
        {"OnlyTheRoot", Document("<KTreeIni SN=\"1\"/>"), droRead,
         [](const TIni& y) {
             EXPECT_EQ(y.pGuid(), QUuid::fromString(QStringLiteral("{3C9A1E52-7B64-4F0D-9E21-5A8C7D6B4F13}")));
             // Attributes missing from the file keep the values of a fresh object, this flag
             // included.
             EXPECT_TRUE(y.pIsANewlyCreatedIniObject->pValue());
             EXPECT_TRUE(y.pVisual_Parameters->pWrapRichEditLines->pValue());
             EXPECT_EQ(y.pVisual_Parameters->pDefaultREFieldsFontSize->pValue(), 10);
             EXPECT_EQ(y.pOpenFileList->Count(), 0);
             EXPECT_FALSE(y.pPlug()->mSavePrimary());
         }},
        {"DateWithComma", usage("45200,375"), droRead,
         [](const TIni& y) { EXPECT_EQ(y.pUsageInformation->pDateFirstUsed->pValue(), 45200.375); }},
        {"DateWithPoint", usage("45200.375"), droRead,
         [](const TIni& y) { EXPECT_EQ(y.pUsageInformation->pDateFirstUsed->pValue(), 45200.375); }},
        {"ActiveFileNamesAHistoryItem",
         Document("<KTreeIni SN=\"1\"><OpenFileList SN=\"2\" ActiveFile=\"4\"><TheList/></OpenFileList>" +
                  kHistory + "</KTreeIni>"),
         droRead, [](const TIni& y) { EXPECT_EQ(y.pOpenFileList->pActiveFile->pValue(), nullptr); }},
        {"ActiveFilePastEveryNumber",
         Document("<KTreeIni SN=\"1\"><OpenFileList SN=\"2\" ActiveFile=\"5\"><TheList/></OpenFileList>" +
                  kHistory + "</KTreeIni>"),
         droUnusable, nullptr},
        {"FortyHistoryItemsKept",
         Document("<KTreeIni SN=\"1\"><OutlineHistoryList SN=\"2\"><TheList>" + forty +
                  "</TheList></OutlineHistoryList></KTreeIni>"),
         droRead, [](const TIni& y) { EXPECT_EQ(y.pOutlineHistoryList->Count(), 40); }},
        {"OneNumberTwiceGivesTwoItems",
         Document("<KTreeIni SN=\"1\"><OpenFileList SN=\"2\" ActiveFile=\"3\"><TheList>"
                  "<OpenFile SN=\"3\" PrimaryFile=\"a\"/><OpenFile SN=\"3\" PrimaryFile=\"b\"/>"
                  "</TheList></OpenFileList></KTreeIni>"),
         droRead,
         [](const TIni& y) {
             // Both items carry number 3. Neither is dropped, and the reference to 3 leads to the
             // later one.
             ASSERT_EQ(y.pOpenFileList->Count(), 2);
             EXPECT_EQ(y.pOpenFileList->GetpItem(1)->pPrimaryFile()->pValue(), "b");
             EXPECT_EQ(y.pOpenFileList->pActiveFile->pValue(), y.pOpenFileList->GetpItem(1));
         }},
    };
}

} // namespace

TEST_F(SettingsFilesTest, ReaderTellsWhatItMet) {
    for (const TReadCase& c : ReadCases()) {
        SCOPED_TRACE(c.fName);
        const QString file = mPath(QString::fromLatin1(c.fName) + ".tqInit");
        // A case without bytes gets no file at all, which is how "Missing" is set up.
        if (!c.fBytes.isEmpty()) WriteFile(file, c.fBytes);
        TDocumentReadOutcome outcome = droRead;
        std::unique_ptr<TIni> ini = mRead(file, &outcome);
        EXPECT_EQ(outcome, c.fOutcome);
        EXPECT_EQ(bool(ini), c.fOutcome == droRead);
        if (ini && c.fCheck) c.fCheck(*ini);
        // A failed read must close its transaction and loading state just as a good one does, or
        // it would disturb the cases after it.
        EXPECT_FALSE(gVRNManager->mIsWithinTransaction());
        EXPECT_FALSE(gVRNManager->mIsCurrentlyLoading());
    }
}

TEST_F(SettingsFilesTest, SetAsideKeepsTheBytesAndNeverOverwritesAnEarlierOne) {
    const QString file = mPath();
    WriteFile(file, "first damage");
    EXPECT_EQ(mSetAsideUnreadable(file), file + ".unreadable");
    // The file is moved and not copied, so the path is free for a new one.
    EXPECT_FALSE(QFile::exists(file));
    WriteFile(file, "second damage");
    // The first name is taken, so a number is added, starting at 2; the checks below show both
    // contents intact.
    EXPECT_EQ(mSetAsideUnreadable(file), file + ".unreadable.2");
    EXPECT_EQ(ReadFile(file + ".unreadable"), "first damage");
    EXPECT_EQ(ReadFile(file + ".unreadable.2"), "second damage");
    // With no file to move there is no new name, and the result is empty.
    EXPECT_EQ(mSetAsideUnreadable(mPath("missing")), "");
}
