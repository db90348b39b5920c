/*
 * Moves single color schemes between a TColorSchemeList and files, and checks the results,
 * messages and dialogs that come out of it. The fixture fills a list with two schemes, a default
 * index, a background string and one binned scheme, so that a side effect of an import shows up in
 * the text made by ListState. Files are mostly made by the program's own save or export code, then
 * imported and compared with what went in. Failed writes are produced by a replaced file service
 * and by a folder that does not exist.
 */
#include "colorschemes/scheme_transfer.h"

#include "colorschemes/built_in_schemes.h"
#include "colorschemes/color_scheme_files.h"
#include "colorschemes/ui/color_scheme_dialog.h"
#include "framework/persistence/document_files.h"
#include "platform/vcl/dialogs.h"
#include "tests/support/files.h"
#include "tests/support/manager_fixture.h"
#include "tests/support/qt_printers.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::testing;

namespace {

// What an import must leave alone, and the names of the schemes.
QString ListState(TColorSchemeList& yList) {
    QStringList names;
    // The brackets make empty names and outer blanks visible: an empty name shows as "[]".
    for (int i = 0; i < yList.Count(); ++i) names << "[" + yList.Items(i)->pColorSchemeName() + "]";
    // The names are joined outside the arg calls, so a percent sign in a name is not taken for a
    // placeholder. The import test cuts this text at " default" to insert an added name.
    return names.join(" ") + QString(" default %1 bin %2 strings ").arg(yList.pDefaultIndex())
               .arg(yList.pGarbageBinForDeletedSchemes()->Count()) +
           yList.pBackgroundStrings().join(",");
}

struct SchemeTransferTest : ManagerFixture {
    QTemporaryDir dir;
    TColorSchemeList list;
    void SetUp() override {
        // This override hides the base version, which therefore has to be called explicitly.
        ManagerFixture::SetUp();
        list.mAddTheOriginalColorScheme();
        list.mAddThePrimaryBlackOnWhiteColorScheme();
        // Points at the second scheme and not at 0, so that an import that reset the index would
        // be noticed.
        list.set_pDefaultIndex(1);
        list.pBackgroundStrings() << "#102030";
        auto gone = std::make_unique<TOneColorScheme>(nullptr);
        list.pGarbageBinForDeletedSchemes()->Add(std::move(gone));
    }
    QString mPath(const QString& yName) const { return dir.filePath(yName); }
    // A scheme file named yScheme with yCount sets (copies of the original's).
    QString mWriteScheme(const QString& yFile, const QString& yScheme, int yCount = 14) {
        TOneColorScheme scheme(nullptr);
        scheme.mBuildTheOriginalColorScheme();
        // Set after the build, so that the name wanted here is the one that goes into the file.
        scheme.set_pColorSchemeName(yScheme);
        std::unique_ptr<TKqColorScheme> model = TColorSchemeTransfer::mBuildFileModel(scheme);
        // Sets are removed or added at the end only, so those that remain keep their positions.
        auto& sets = *model->pCsColorSetList();
        while (sets.Count() > yCount) sets.Delete(sets.Count() - 1);
        while (sets.Count() < yCount) sets.mAddItem()->pCsColorSetName->set_pValue("extra");
        // EXPECT and not ASSERT, because the ASSERT macros need a function that returns void.
        EXPECT_EQ(TKqColorScheme_Save::mXMLQuickSave(model.get(), true, true, false, mPath(yFile), QString(),
                                                     true),
                  "");
        return mPath(yFile);
    }
    TColorSchemeImportResult mImport(const QString& yName, bool yAlwaysAdd) {
        return TColorSchemeTransfer::mImportOneColorScheme(&list, yName, yAlwaysAdd);
    }
};

TEST_F(SchemeTransferTest, ImportResultsAndTheListAfterwards) {
    // The names inside the files matter as well as the file names. "Case" and "Blank" hold the
    // name of the list's second scheme with other capitals or outer blanks, and "Short" and "Long"
    // have one set fewer and one more than 14.
    mWriteScheme("Ocean.tqColorScheme", "Ocean");
    mWriteScheme("Caps.TQCOLORSCHEME", "Caps");
    mWriteScheme("Odd.txt.tqColorScheme", "Odd");
    mWriteScheme("Short.tqColorScheme", "Short", 13);
    mWriteScheme("Long.tqColorScheme", "Long", 15);
    mWriteScheme("Case.tqColorScheme", "black ON white");
    mWriteScheme("Blank.tqColorScheme", "  Black on White ");
    mWriteScheme("Empty.tqColorScheme", "");
    WriteFile(mPath("Garbage.tqColorScheme"), "garbage");
    // A directory with the right extension is found but cannot be read, so the result is
    // csiUnknownException and not csiFileNotFound.
    QDir(dir.path()).mkdir("Folder.tqColorScheme");
    // The extension is appended unless the name already ends in it, in capitals or not: "Odd.txt"
    // opens "Odd.txt.tqColorScheme", while "Ocean.txt" finds nothing. Thirteen sets are refused;
    // of fifteen, fourteen are kept.
    const struct {
        const char* fFile;
        // Matters when the name is taken: false refuses the import, true adds the scheme under a
        // numbered name. The blanks of the stored name stay, so "  Black on White " plus " (2)"
        // has two blanks before the bracket.
        bool fAlwaysAdd;
        TColorSchemeImportResult fResult;
        const char* fAdded; // nil: nothing added
    } kCases[] = {
        {"Missing", false, csiFileNotFound, nullptr},
        {"Ocean.txt", false, csiFileNotFound, nullptr},
        {"Ocean", false, csiAllOK, "Ocean"},
        {"Ocean.tqColorScheme", true, csiAllOK, "Ocean"},
        {"Caps.TQCOLORSCHEME", false, csiAllOK, "Caps"},
        {"Odd.txt", false, csiAllOK, "Odd"},
        {"Garbage", true, csiUnknownException, nullptr},
        {"Folder", true, csiUnknownException, nullptr},
        {"Short", true, csiUnknownException, nullptr},
        {"Long", false, csiAllOK, "Long"},
        {"Case", false, csiColorSchemeAlreadyExists, nullptr},
        {"Case", true, csiColorSchemeRenamed, "black ON white (2)"},
        {"Blank", false, csiColorSchemeAlreadyExists, nullptr},
        {"Blank", true, csiColorSchemeRenamed, "  Black on White  (2)"},
        {"Empty", false, csiAllOK, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.fFile);
        const QString before = ListState(list);
        const int count = list.Count();
        EXPECT_EQ(mImport(mPath(c.fFile), c.fAlwaysAdd), c.fResult);
        // A refused or failed import has to leave names, default index, bin and background strings
        // as they were.
        if (!c.fAdded) {
            EXPECT_EQ(ListState(list), before);
            continue;
        }
        // Stops the test here if nothing was added, since the next line reads the item at index
        // count.
        ASSERT_EQ(list.Count(), count + 1);
        const TOneColorScheme* added = list.Items(count);
        EXPECT_EQ(added->pColorSchemeName(), c.fAdded);
        EXPECT_EQ(added->pParent(), &list);
        EXPECT_EQ(added->mColorSetCount(), 14);
        // Puts the new name between the old names and " default", as in "[A] [B] [Ocean] default 1
        // ...". The equality then also proves that the default index, the bin and the strings did
        // not change.
        EXPECT_EQ(ListState(list), before.left(before.indexOf(" default")) + " [" + c.fAdded + "]" +
                                       before.mid(before.indexOf(" default")));
        // Each row has to start from the same two schemes; otherwise the second "Ocean" row would
        // meet the first one and be renamed.
        list.Delete(count);
    }
}

TEST_F(SchemeTransferTest, OneFileThreeTimesTakesNumberedNames) {
    const QString file = mWriteScheme("Ocean.tqColorScheme", "Ocean");
    // Asking for the scheme to be added in any case does not rename it while its name is still
    // free.
    EXPECT_EQ(mImport(file, true), csiAllOK);
    EXPECT_EQ(mImport(file, true), csiColorSchemeRenamed);
    EXPECT_EQ(mImport(file, true), csiColorSchemeRenamed);
    EXPECT_EQ(list.Items(2)->pColorSchemeName(), "Ocean");
    EXPECT_EQ(list.Items(3)->pColorSchemeName(), "Ocean (2)");
    EXPECT_EQ(list.Items(4)->pColorSchemeName(), "Ocean (3)");
    // Without yAlwaysAdd the taken name is refused, and the count stays at the two initial schemes
    // plus three.
    EXPECT_EQ(mImport(file, false), csiColorSchemeAlreadyExists);
    EXPECT_EQ(list.Count(), 5);
}

TEST_F(SchemeTransferTest, ImportedSetsInheritFromTheNewDefaultSet) {
    TOneColorScheme scheme(nullptr);
    scheme.mBuildTheOriginalColorScheme();
    scheme.set_pColorSchemeName("Mixed");
    // The two flags get opposite values, so that mixing them up on the way through the file would
    // show.
    scheme.pInactiveNodeColorSet()->set_pNodeUseCustomColor(true);
    scheme.pInactiveNodeColorSet()->set_pNodeUseCustomStyles(false);
    ASSERT_EQ(TColorSchemeTransfer::mExportOneColorScheme(&scheme, mPath("Mixed.tqColorScheme")), "");
    ASSERT_EQ(mImport(mPath("Mixed"), false), csiAllOK);
    const TOneColorScheme* got = list.Items(2);
    const TOneColorSet* d = got->pSchemeDefaultColorSet();
    EXPECT_EQ(d->pDefaultColorSet(), nullptr);
    EXPECT_TRUE(got->pInactiveNodeColorSet()->pNodeUseCustomColor());
    EXPECT_FALSE(got->pInactiveNodeColorSet()->pNodeUseCustomStyles());
    // Starts at 1 because index 0 is the default set itself, which has no fallback. The others
    // have to point at the default set of the imported scheme, since they read their inherited
    // values through it.
    for (int i = 1; i < got->mColorSetCount(); ++i) {
        EXPECT_EQ(got->mColorSetAt(i)->pDefaultColorSet(), d) << i;
        EXPECT_EQ(got->mColorSetAt(i)->pPrefix(), "") << i;
    }
}

TEST_F(SchemeTransferTest, ExportThenImportGivesTheSameScheme) {
    TOneColorScheme scheme(nullptr);
    scheme.mBuildTheOriginalColorScheme();
    // The "%s" checks that a name is never used as a format string.
    scheme.set_pColorSchemeName("Round trip %s");
    scheme.set_pColorSchemeNotes("Line one\r\nLine two");
    // Black goes from the first to the last place, which line-up is checked at the end. The second
    // move then takes red from 3 to 1, giving green, red, navy, fuchsia and so on.
    scheme.pOverrideModeList()->Move(0, 10);
    scheme.pOverrideModeList()->Move(3, 1);
    // Stored values that the effective ones hide, and every style bit.
    TOneColorSet* inactive = scheme.pInactiveNodeColorSet();
    inactive->set_pNodeColor1stCustom(false);
    inactive->set_pNodeColor1st(0x123456);
    inactive->set_pNodeStyle2nd(kAllFontStyles);
    inactive->set_pNodeStyle2ndCustom(false);
    scheme.pOverrideModeList()->Items(4)->set_pNodeStyle1st({fsItalic, fsStrikeOut});
    // If the stored and the effective color were equal, the comparison after the import could not
    // tell whether the file kept the stored one.
    ASSERT_NE(inactive->mNodeColor1st(), 0x123456);

    const QString file = mPath("round.tqColorScheme");
    ASSERT_EQ(TColorSchemeTransfer::mExportOneColorScheme(&scheme, file), "");
    TColorSchemeList other;
    ASSERT_EQ(TColorSchemeTransfer::mImportOneColorScheme(&other, file, false), csiAllOK);
    EXPECT_TRUE(other.Items(0)->mIsExactlyTheSameAs(&scheme));
    EXPECT_EQ(other.Items(0)->pOverrideModeList()->Items(10)->pName(), "black");
    EXPECT_FALSE(ReadFile(file).startsWith("<?xml")); // compressed
}

// Stands in for the file service: it writes nothing and returns an error text, which callers take
// as failure because it is not empty.
class TFailingWrites : public TDocumentFiles {
public:
    QString WriteFile(const QString&, QByteArrayView, bool, bool) override { return "disk full"; }
};

TEST_F(SchemeTransferTest, FailedExportShowsTheErrorAndKeepsTheOldFile) {
    // Dialogs shown while this object exists are recorded in mAsked, so the test can read their
    // type and text.
    vcl::TScriptedDialogService dialogs;
    TOneColorScheme* scheme = list.Items(0);
    const QString file = mPath("kept %s.tqColorScheme");
    WriteFile(file, "old");
    {
        // Declared before the scope that refers to it, so it is destroyed after that scope. Beyond
        // the closing brace files are written normally again.
        TFailingWrites failing;
        TDocumentFilesScope scope(failing);
        EXPECT_FALSE(TqColorSchemeDialog::mExportOneColorScheme(scheme, file));
    }
    EXPECT_EQ(ReadFile(file), "old");
    ASSERT_EQ(dialogs.mAsked.size(), 1u);
    EXPECT_EQ(dialogs.mAsked[0].Type, vcl::mtError);
    EXPECT_EQ(dialogs.mAsked[0].Text, "\"" + file + "\" could not be saved.\n\nError:  disk full");

    const QString nowhere = mPath("no/such/folder/x.tqColorScheme");
    // TColorSchemeTransfer only returns the error; the dialog's method of the same name is the one
    // that shows it. That is why two failed dialog exports leave two messages, although three
    // exports have failed by then.
    const QString error = TColorSchemeTransfer::mExportOneColorScheme(scheme, nowhere);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(TqColorSchemeDialog::mExportOneColorScheme(scheme, nowhere));
    ASSERT_EQ(dialogs.mAsked.size(), 2u);
    EXPECT_EQ(dialogs.mAsked[1].Text, TColorSchemeTransfer::mExportErrorText(nowhere, error));
    EXPECT_EQ(list.Count(), 2);
    // A successful export shows no dialog, so the count stays at 2.
    EXPECT_TRUE(TqColorSchemeDialog::mExportOneColorScheme(scheme, mPath("fine.tqColorScheme")));
    EXPECT_EQ(dialogs.mAsked.size(), 2u);
}

TEST(SchemeImportTexts, MessagesAndFontStyleBits) {
    // The message uses the file name without folder and extension, and a "%s" in it comes through
    // unchanged.
    EXPECT_EQ(TColorSchemeTransfer::mImportMessage(csiAllOK, "/a/b/Ocean %s.tqColorScheme"),
              "The color scheme, \"Ocean %s\", was successfully imported.");
    EXPECT_EQ(TColorSchemeTransfer::mImportMessage(csiColorSchemeAlreadyExists, "Sea"),
              "The color scheme, \"Sea\", was NOT imported because it already exists in the list of "
              "color schemes.");
    EXPECT_STREQ(gColorSchemeImportMessages[csiUnknownException],
                 "The color scheme, \"%s\", was NOT imported because of an unexpected problem.");
    // Four styles give 16 combinations. The bits have to be equal in both enums, so bold with
    // strikeout is 1 + 8 = 9 on either side; reordering one enum alone would break this.
    for (std::uint64_t bits = 0; bits < 16; ++bits) {
        const auto cs = TCsFontStyles::TSetOf::FromBits(bits);
        EXPECT_EQ(TqColorSchemeDialog::mCsFontStylesToFontStyles(cs).Bits(), bits);
        EXPECT_EQ(TColorSchemeTransfer::mFontStylesToCsFontStyles(TFontStyles::FromBits(bits)), cs);
    }
    EXPECT_EQ(TColorSchemeTransfer::mCsFontStylesToFontStyles(TCsFontStyles::TSetOf{csBold, csStrikeout}),
              (TFontStyles{fsBold, fsStrikeOut}));
}

TEST(BuiltInSchemeFiles, NamesAreNumberAndDefaultName) {
    EXPECT_EQ(std::size(kBuiltInColorSchemeFiles), 17u);
    for (const auto& file : kBuiltInColorSchemeFiles) {
        // Needed only for mBuildDefaultName, which turns a name like "Black on White" into
        // "Black_on_White".
        TOneColorScheme scheme(nullptr);
        scheme.set_pColorSchemeName(file.fSchemeName);
        // The expected name is the resource name without its first two characters, an underscore,
        // and the default file name.
        EXPECT_EQ(QString(file.fFileName), QString(file.fResource).mid(2) + "_" + scheme.mBuildDefaultName());
    }
    EXPECT_STREQ(kFirstImportedColorSchemeFiles[1], kBuiltInColorSchemeFiles[1].fFileName);
}

} // namespace
