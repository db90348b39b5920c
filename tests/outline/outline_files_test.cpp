/*
 * Saves outlines to real files in a temporary folder and loads them again, with hand-written
 * golden files as the reference for both directions. An outline is a pair: the primary file holds
 * the data, the secondary the view state, and a shared GUID ties them together. Most tests build
 * or load a root, save it through mSave(), then compare the file's structure or bytes, or the
 * values of a second root loaded from it. Others feed in damaged, foreign or mismatched files and
 * check how much still opens. Saves depend on the root's pending flags unless the caller turns
 * that off.
 */
#include "tests/support/files.h"
#include "outline/outline_files.h"

#include "framework/objects/text_forms.h"
#include "outline/outline_texts.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/zlib_streams.h"
#include "tests/outline/outline_window_fake.h"
#include "tests/support/qt_printers.h"
#include "tests/support/xml_structure.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::testing;
using TKey = TKTRoot::TKey;

using quill::testing::ReadFile;
using quill::testing::WriteFile;

namespace {

const QString kGoldenFolder = QStringLiteral(QUILL_TEST_DATA "/outline/");


// The decimal separator is shared state outside the fixture, so SetUp remembers it and TearDown
// puts it back. Tests may therefore change it freely; they start with '.', whatever the machine's
// locale.
struct OutlineFilesTest : OutlineFixture {
    QTemporaryDir dir;
    QChar separator;
    void SetUp() override {
        OutlineFixture::SetUp();
        separator = DecimalSeparator();
        SetDecimalSeparator('.');
    }
    void TearDown() override {
        SetDecimalSeparator(separator);
        OutlineFixture::TearDown();
    }
    QString mPath(const QString& yName) const { return dir.filePath(yName); }
    std::unique_ptr<TKTRoot> mLoad(const QString& yPrimary, const QString& ySecondary) {
        return TKTRoot_Load::mXMLQuickLoad(yPrimary, ySecondary, true);
    }
    std::unique_ptr<TKTRoot> mLoadGolden(const QString& yBase = "golden") {
        return mLoad(kGoldenFolder + yBase + ".tqOutline", kGoldenFolder + yBase + ".tqOutlineEx");
    }
    // Returns the error text, empty on success, so callers compare with "". With yUseReadyFlag on,
    // an outline already saved is written only as far as its pending flags ask; turned off, both
    // files are written even when nothing is pending. Without yWithSecondary an empty name is
    // passed and no secondary file is made.
    QString mSave(TKTRoot& yRoot, const QString& yBase, bool yUseReadyFlag = true, bool yCompress = true,
                  bool yIndent = false, bool yWithSecondary = true) {
        return TKTRoot_Save::mXMLQuickSave(&yRoot, yCompress, true, yIndent, mPath(yBase + ".tqOutline"),
                                           yWithSecondary ? mPath(yBase + ".tqOutlineEx") : QString(),
                                           yUseReadyFlag);
    }
    // A two-level outline built by hand: "a" with "a1", then "b".
    std::unique_ptr<TKTRoot> mSmallOutline() {
        // root->pKey() is the top node and stays untitled here. "a" and "b" are its items 0 and 1,
        // and "a1" is item 0 of "a", which gives four keys in all.
        auto root = std::make_unique<TKTRoot>();
        TKey* a = root->pKey()->mAddItem();
        a->pTitle->set_pValue("a");
        a->mAddItem()->pTitle->set_pValue("a1");
        root->pKey()->mAddItem()->pTitle->set_pValue("b");
        return root;
    }
};

TEST_F(OutlineFilesTest, GoldenPairOpensWithEveryValue) {
    // Both pairs must yield identical values, so the expectations are written once and run for
    // each.
    for (const char* base : {"golden", "golden_plain"}) {
        SCOPED_TRACE(base);
        std::unique_ptr<TKTRoot> root = mLoadGolden(base);
        ASSERT_TRUE(root);
        EXPECT_EQ(root->pGuid(), QUuid::fromString(QStringLiteral("{6F1D3C2A-9B4E-4C1D-8A2F-1E2D3C4B5A69}")));
        EXPECT_EQ(root->pRootTitle->pValue(), "Golden Outline |Second part");
        EXPECT_EQ(root->pOutlineCreationTimeStamp->pValue(), 42348.5);
        EXPECT_EQ(root->pOutlineLastSavedTimestamp->pValue(), 42348.8544599074);
        EXPECT_EQ(root->pOutlineNotes->pValue(), "{\\rtf1\\ansi Outline notes\\par\r\n}");
        EXPECT_EQ(root->pColorSchemeName->pValue(), "100_Black_on_White");
        const auto* v = root->pOVersion();
        EXPECT_EQ(QStringList({v->pOMajorVersion->AsString(), v->pOMinorVersion->AsString(),
                               v->pOReleaseNumber->AsString(), v->pOBuildNumber->AsString()})
                      .join('.'),
                  "3.2.0.4070");
        EXPECT_EQ(root->poReFont()->pReCustomFontSize->pValue(), 12);
        EXPECT_EQ(root->poReFont()->pReCustomFontName->pValue(), "DejaVu Sans");
        EXPECT_TRUE(root->poReFont()->pReUseCustomFontName->pValue());
        // The trailing letter is the persist mode: entries added as pmSecondary read back with B,
        // and they appear only when the secondary file was applied.
        EXPECT_EQ(ViewItems(root.get()),
                  "TPOI--MainDisplay-=top 120 -1 -1 -1 A, SBPH--MainDisplay-=3 B, "
                  "SBPV--MainDisplay-=24 B, DE-MainDisplay-=true B");

        TKey* top = root->pKey();
        EXPECT_EQ(top->pTitle->pValue(), "Top Outline Node");
        EXPECT_EQ(top->pCreationDate->pValue(), 42348.5);
        EXPECT_EQ(top->pModifiedDate->pValue(), 42348.75);
        EXPECT_EQ(ViewItems(top), "DE-MainDisplay-=true B");
        ASSERT_EQ(top->Count(), 2);
        TKey* first = top->GetpItem(0);
        EXPECT_EQ(first->pTitle->pValue(), "Fish & Chips <b>|second \"part\"");
        EXPECT_EQ(first->pExternalReference->pValue(), "https://example.org/a?b=1&c=2");
        EXPECT_EQ(first->pKeyWords->pValue(), "sum=5");
        EXPECT_EQ(first->pSummary->pValue(), "Line one\r\nLine two");
        EXPECT_EQ(first->pNotes->pValue(), "{\\rtf1\\ansi First child notes\\par\r\n}");
        EXPECT_EQ(first->pCreationDate->pValue(), 42348.625);
        EXPECT_EQ(first->pModifiedDate->pValue(), 42348.8125);
        EXPECT_EQ(ViewItems(first),
                  "CS-DE-MainDisplay-=clRed clBlack 1 1 0 1 clGreen clBlack 1 1 0 1 A, "
                  "OM-DE-MainDisplay-=2 A, DE-MainDisplay-=true B, SEL-DE-MainDisplay-=true B");
        ASSERT_EQ(first->Count(), 1);
        TKey* grandchild = first->GetpItem(0);
        EXPECT_EQ(grandchild->pTitle->pValue(), "Grandchild");
        EXPECT_FALSE(grandchild->pNodeIsActive->pValue());
        EXPECT_FALSE(grandchild->pIsActive());
        EXPECT_EQ(grandchild->pRecursiveParent(), first);
        TKey* second = top->GetpItem(1);
        EXPECT_EQ(second->pCreationDate->pValue(), 42349.25); // written with ","
        EXPECT_EQ(second->pModifiedDate->pValue(), 42349.5);
        EXPECT_EQ(second->Count(), 0);
        // Loading sets attributes too, but must not leave the outline marked as changed, or the
        // next save would write both files for nothing.
        EXPECT_FALSE(root->pPlug()->mSavePrimary());
        EXPECT_FALSE(root->pPlug()->mSaveSecondary());
    }
    EXPECT_EQ(window.mTake(), std::vector<QString>{}); // loading reaches no window
}

TEST_F(OutlineFilesTest, WriterWritesTheGoldenStructure) {
    std::unique_ptr<TKTRoot> root = mLoadGolden();
    ASSERT_TRUE(root);
    // A freshly loaded root has nothing pending, so the ready flag is turned off here; with it on,
    // this save would write no file to compare.
    ASSERT_EQ(mSave(*root, "again", false, false, true), "");
    EXPECT_EQ(Structure(mPath("again.tqOutline")), Structure(kGoldenFolder + "golden_plain.tqOutline"));
    EXPECT_EQ(Structure(mPath("again.tqOutlineEx")), Structure(kGoldenFolder + "golden_plain.tqOutlineEx"));
    const QByteArray plain = ReadFile(mPath("again.tqOutline"));
    EXPECT_TRUE(plain.startsWith("<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<DocNode PersistMode=\"Primary\""));

    ASSERT_EQ(mSave(*root, "packed", false, true, false), "");
    const QByteArray packed = ReadFile(mPath("packed.tqOutline"));
    ASSERT_GE(packed.size(), 2);
    // 120 and 218 are hex 78 DA, the two header bytes of a zlib stream packed at the highest
    // compression level.
    EXPECT_EQ(quint8(packed[0]), 120);
    EXPECT_EQ(quint8(packed[1]), 218);
    EXPECT_EQ(Structure(mPath("packed.tqOutline")), Structure(kGoldenFolder + "golden.tqOutline"));
}

TEST_F(OutlineFilesTest, NewOutlineWritesBothFilesNumberedInPreOrder) {
    std::unique_ptr<TKTRoot> root = mSmallOutline();
    // The flags are reset so that the edits made while building the outline cannot be the reason
    // for the write: an outline that has not been saved before is written in full even when the
    // ready flag is respected.
    root->pPlug()->mResetPersistReady(false);
    ASSERT_EQ(mSave(*root, "new"), "");
    EXPECT_FALSE(root->pGuid().isNull());
    const QStringList primary = Structure(mPath("new.tqOutline"));
    const QStringList secondary = Structure(mPath("new.tqOutlineEx"));
    // Takes the text between " SN=" and the next space, so a line with " SN=5 " adds "5". Lines
    // without a serial number are skipped, and file order is kept, which is what shows the
    // pre-order numbering.
    auto serials = [](const QStringList& yLines) {
        QStringList out;
        for (const QString& line : yLines)
            if (int at = line.indexOf(" SN="); at >= 0) out << line.mid(at + 4).section(' ', 0, 0);
        return out.join(',');
    };
    // Number 3 is missing from the secondary and the later numbers do not close up. An object thus
    // has the same number in both files, which lets the view state find its key on loading.
    EXPECT_EQ(serials(primary), "1,2,3,4,5,6,7");
    EXPECT_EQ(serials(secondary), "1,2,4,5,6,7");
    for (const QString& line : secondary) {
        EXPECT_FALSE(line.contains("oReFont")) << line.toStdString();
        EXPECT_FALSE(line.contains("Title=") || line.contains("OMajorVersion")) << line.toStdString();
    }
    // One list for each of the four keys: the top node, "a", "a1" and "b". Keys without children
    // write an empty one.
    EXPECT_EQ(secondary.filter(QRegularExpression("^ *TheList")).size(), 4);
    // Joins the two attributes of the document element that mark files of one save. Both must
    // agree across the pair, since a secondary with another GUID is ignored on loading.
    auto envelope = [&](const QString& yName) {
        auto doc = TVRNManager::mOpenXMLDoc(mPath(yName));
        return doc->DocumentElement().Attribute("TimeStamp") + doc->DocumentElement().Attribute("GUID");
    };
    EXPECT_EQ(envelope("new.tqOutline"), envelope("new.tqOutlineEx"));
    EXPECT_TRUE(envelope("new.tqOutline").contains(root->pGuid().toString(QUuid::WithBraces).toUpper()));

    std::unique_ptr<TKTRoot> back = mLoad(mPath("new.tqOutline"), mPath("new.tqOutlineEx"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pGuid(), root->pGuid());
    EXPECT_EQ(back->pKey()->GetpItem(0)->GetpItem(0)->pTitle->pValue(), "a1");
    EXPECT_EQ(back->pKey()->GetpItem(1)->pTitle->pValue(), "b");
    // Day numbers keep 15 digits: well below a millisecond.
    EXPECT_NEAR(back->pKey()->GetpItem(0)->pCreationDate->pValue(),
                root->pKey()->GetpItem(0)->pCreationDate->pValue(), 1e-8);
}

TEST_F(OutlineFilesTest, OnlyWhatChangedIsWritten) {
    std::unique_ptr<TKTRoot> root = mSmallOutline();
    ASSERT_EQ(mSave(*root, "o"), "");
    const QUuid saved = root->pGuid();
    const QByteArray primaryBytes = ReadFile(mPath("o.tqOutline"));
    // With the secondary file deleted, its mere existence after a later save proves that this save
    // wrote it.
    QFile::remove(mPath("o.tqOutlineEx"));

    EXPECT_EQ(mSave(*root, "o"), ""); // nothing changed: nothing written
    EXPECT_FALSE(QFile::exists(mPath("o.tqOutlineEx")));

    // View state alone: only the secondary file, with the GUID of the existing primary.
    root->pKey()->mHarnessExportList().Add({"DE-MainDisplay-", "true", pmSecondary});
    // nmPersistB is the flag that makes the secondary file due. It is raised directly, while the
    // data stays untouched, so the primary must not be written.
    root->pPlug()->mSetReady(nmPersistB, true);
    ASSERT_EQ(mSave(*root, "o"), "");
    // A new GUID here would cut the new secondary off from the primary on disk, which still
    // carries the old one.
    EXPECT_EQ(root->pGuid(), saved);
    EXPECT_EQ(ReadFile(mPath("o.tqOutline")), primaryBytes);
    std::unique_ptr<TKTRoot> back = mLoad(mPath("o.tqOutline"), mPath("o.tqOutlineEx"));
    ASSERT_TRUE(back);
    EXPECT_EQ(ViewItems(back->pKey()), "DE-MainDisplay-=true B");

    // Changed data with no secondary name: the primary only; the view flag stays.
    root->pKey()->pTitle->set_pValue("changed");
    QFile::remove(mPath("o.tqOutlineEx"));
    ASSERT_EQ(mSave(*root, "o", true, true, false, false), "");
    EXPECT_NE(root->pGuid(), saved);
    EXPECT_FALSE(QFile::exists(mPath("o.tqOutlineEx")));
    EXPECT_FALSE(root->pPlug()->mSavePrimary());
    // The view state has not reached a file yet. Were the flag dropped here, a later save with a
    // secondary name would see nothing to write, and the primary's new GUID would have no matching
    // view state.
    EXPECT_TRUE(root->pPlug()->mIsReady(nmPersistB));
}

// The view state goes straight into its file, without a document tree: byte for byte the
// hand-written file, but for the moment of the save and the new GUID.
TEST_F(OutlineFilesTest, ViewStateWrittenAsTheGoldenBytes) {
    std::unique_ptr<TKTRoot> root = mLoadGolden();
    ASSERT_TRUE(root);
    ASSERT_EQ(mSave(*root, "again", false, false, true), "");
    auto withoutEnvelope = [](const QByteArray& yText) {
        // Removes the two attributes only where they stand side by side in this order, so a change
        // in their order or spacing makes the comparison fail as well.
        static const QRegularExpression sStampAndGuid(QStringLiteral(" TimeStamp=\"[^\"]*\" GUID=\"[^\"]*\""));
        return QString::fromUtf8(yText).replace(sStampAndGuid, QString());
    };
    EXPECT_EQ(withoutEnvelope(ReadFile(mPath("again.tqOutlineEx"))),
              withoutEnvelope(ReadFile(kGoldenFolder + "golden_plain.tqOutlineEx")));
}

TEST_F(OutlineFilesTest, SecondaryFileOnlyWithItsOwnPrimary) {
    const QByteArray golden = ReadFile(kGoldenFolder + "golden_plain.tqOutline");
    const QByteArray goldenEx = ReadFile(kGoldenFolder + "golden_plain.tqOutlineEx");
    WriteFile(mPath("p.tqOutline"), golden);
    struct TCase {
        const char* fName;
        QByteArray fSecondary;
        bool fApplied;
    };
    // One changed digit is enough to make the secondary foreign. The replacement keeps the length,
    // so the file stays well formed and only the GUID check can reject it.
    QByteArray otherGuid = goldenEx;
    otherGuid.replace("6F1D3C2A", "0F1D3C2A");
    QByteArray noGuid = goldenEx;
    noGuid.replace("{6F1D3C2A-9B4E-4C1D-8A2F-1E2D3C4B5A69}", "");
    const TCase cases[] = {
        {"matching", goldenEx, true},
        {"other GUID", otherGuid, false},
        {"empty GUID", noGuid, false},
        {"damaged", goldenEx.left(goldenEx.size() / 2), false},
        {"garbage", QByteArray("\x78\xda garbage", 10), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fName);
        WriteFile(mPath("p.tqOutlineEx"), c.fSecondary);
        std::unique_ptr<TKTRoot> root = mLoad(mPath("p.tqOutline"), mPath("p.tqOutlineEx"));
        ASSERT_TRUE(root);
        EXPECT_EQ(root->pKey()->GetpItem(0)->pTitle->pValue(), "Fish & Chips <b>|second \"part\"");
        // The title comes from the primary and must be there in every case; the B entry comes from
        // the secondary and tells whether that file was applied. A rejected secondary costs the
        // view state, not the outline.
        EXPECT_EQ(ViewItems(root->pKey()).contains("DE-MainDisplay-=true B"), c.fApplied);
    }
    EXPECT_TRUE(mLoad(mPath("p.tqOutline"), mPath("missing.tqOutlineEx")));
}

TEST_F(OutlineFilesTest, UnreadablePrimaryOpensNothing) {
    WriteFile(mPath("text.tqOutline"), "not xml and not compressed");
    WriteFile(mPath("cut.tqOutline"), ReadFile(kGoldenFolder + "golden.tqOutline").left(200));
    QByteArray badValue = ReadFile(kGoldenFolder + "golden_plain.tqOutline");
    // Still well-formed XML, but a number that cannot be converted. The whole load is refused
    // instead of opening the outline with a default font size.
    badValue.replace("ReCustomFontSize=\"12\"", "ReCustomFontSize=\"twelve\"");
    WriteFile(mPath("value.tqOutline"), badValue);
    // A report format renamed, or any other document: never an empty outline.
    WriteFile(mPath("report.tqOutline"), "<?xml version=\"1.0\"?><DocNode GUID=\"{01234567-89AB-CDEF-0123-"
                                         "456789ABCDEF}\"><QOReport SN=\"1\"/></DocNode>");
    WriteFile(mPath("bare.tqOutline"), "<?xml version=\"1.0\"?><DocNode/>");
    for (const char* name : {"missing", "text", "cut", "value", "report", "bare"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(mLoad(mPath(QString(name) + ".tqOutline"), QString()));
        // A failed load has to close its transaction and clear the loading state. If the
        // transaction stayed open, later loads would fail too, because a load inside a transaction
        // returns nothing, as the last check of this test shows.
        EXPECT_EQ(gVRNManager->pPartialChangeList()->pTransactionCounter(), 0);
        EXPECT_FALSE(gVRNManager->mIsCurrentlyLoading());
    }
    mInTransaction([&] { EXPECT_FALSE(TKTRoot_Load::mXMLQuickLoad(kGoldenFolder + "golden.tqOutline", "", true)); });
}

// Serial numbers from damaged files: the secondary adds no keys, a repeated number in
// the primary keeps both keys.
TEST_F(OutlineFilesTest, SerialNumbersOfDamagedFiles) {
    QByteArray primary = ReadFile(kGoldenFolder + "golden_plain.tqOutline");
    // The second child now carries the first child's number, 5. No key in the primary is numbered
    // 7 any more, so the secondary's entry for 7 has no counterpart.
    primary.replace("<Key SN=\"7\"", "<Key SN=\"5\"");
    WriteFile(mPath("d.tqOutline"), primary);
    QByteArray secondary = ReadFile(kGoldenFolder + "golden_plain.tqOutlineEx");
    // Number 99 is unknown to the primary and holds a nested key numbered 0. If loading the view
    // state created keys for such entries, the counts below would grow.
    secondary.replace("<Key SN=\"6\">", "<Key SN=\"99\"><TheList><Key SN=\"0\"/></TheList></Key><Key SN=\"6\">");
    // Entries for 4, the top node, and 5 turn up a second time, out of place under another parent.
    // They must neither move nor duplicate a key.
    secondary.replace("<Key SN=\"7\">", "<Key SN=\"4\"><TheList/></Key><Key SN=\"5\"><TheList/></Key><Key SN=\"7\">");
    WriteFile(mPath("d.tqOutlineEx"), secondary);

    std::unique_ptr<TKTRoot> root = mLoad(mPath("d.tqOutline"), mPath("d.tqOutlineEx"));
    ASSERT_TRUE(root);
    TKey* top = root->pKey();
    ASSERT_EQ(top->Count(), 2);
    EXPECT_EQ(top->GetpItem(0)->pTitle->pValue(), "Fish & Chips <b>|second \"part\"");
    EXPECT_EQ(top->GetpItem(1)->pTitle->pValue(), "Second child");
    EXPECT_EQ(top->GetpItem(0)->Count(), 1);
    EXPECT_EQ(top->GetpItem(1)->Count(), 0);
}

TEST_F(OutlineFilesTest, DatesReadWithEitherSeparator) {
    std::unique_ptr<TKTRoot> root = mSmallOutline();
    root->pKey()->pCreationDate->set_pValue(42348.25);
    for (QChar writing : {QChar(','), QChar('.')}) {
        SetDecimalSeparator(writing);
        root->pKey()->pTitle->set_pValue(QString("written with ") + writing);
        ASSERT_EQ(mSave(*root, "s", false, false), "");
        EXPECT_TRUE(ReadFile(mPath("s.tqOutline")).contains((QString("42348") + writing + "25").toUtf8()));
        // The file is read under the opposite separator: 42348,25 while '.' is set, then 42348.25
        // while ',' is set. The fraction .25 is exact in binary, so the result can be compared for
        // equality.
        SetDecimalSeparator(writing == ',' ? '.' : ',');
        std::unique_ptr<TKTRoot> back = mLoad(mPath("s.tqOutline"), mPath("s.tqOutlineEx"));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->pKey()->pCreationDate->pValue(), 42348.25);
    }
}

TEST_F(OutlineFilesTest, SaveInsideATransactionIsRefused) {
    std::unique_ptr<TKTRoot> root = mSmallOutline();
    QString result;
    // The save must return its message rather than an empty text, and must do so before it creates
    // the primary file.
    mInTransaction([&] { result = mSave(*root, "t"); });
    EXPECT_EQ(result, texts::kSaveWithinTransaction);
    EXPECT_FALSE(QFile::exists(mPath("t.tqOutline")));
}

// A note that holds only a picture: stored, saved and read back; then cleared the same way.
TEST_F(OutlineFilesTest, PictureOnlyNoteIsSavedAndCleared) {
    const QString picture = "{\\rtf1 {\\pict\\pngblip\\picw1\\pich1 89504e47}\\par}";
    std::unique_ptr<TKTRoot> root = mSmallOutline();
    ASSERT_EQ(mSave(*root, "n"), "");
    root->pKey()->GetpItem(1)->pNotes->set_pValue(picture);
    // The outline was saved just before, so this save writes only because setting the note marked
    // the data as changed. If a note without visible text did not count as a change, the file
    // would keep the old one.
    ASSERT_EQ(mSave(*root, "n"), "");
    std::unique_ptr<TKTRoot> back = mLoad(mPath("n.tqOutline"), mPath("n.tqOutlineEx"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pKey()->GetpItem(1)->pNotes->pValue(), picture);

    // Clearing is checked on the reloaded outline, so the picture really came from the file. Null
    // and empty strings compare equal in Qt, so the final check accepts either.
    back->pKey()->GetpItem(1)->pNotes->set_pValue(QString());
    ASSERT_EQ(mSave(*back, "n"), "");
    back = mLoad(mPath("n.tqOutline"), mPath("n.tqOutlineEx"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pKey()->GetpItem(1)->pNotes->pValue(), QString());
}

// An outline nested 20,000 levels deep, as Tab makes it: saved without an error text,
// opened again with every key, and deleted; no pass may recurse per level.
TEST_F(OutlineFilesTest, TwentyThousandLevelsOpenAgain) {
    constexpr int kLevels = 20000;
    auto root = std::make_unique<TKTRoot>();
    // The whole chain is built in one transaction. It has to end before mSave(), which refuses to
    // run inside one.
    mInTransaction([&] {
        TKey* key = root->pKey();
        for (int i = 1; i <= kLevels; ++i) key = key->mAddItem();
        key->pTitle->set_pValue("bottom");
    });
    ASSERT_EQ(mSave(*root, "deep"), "");
    std::unique_ptr<TKTRoot> loaded = mLoad(mPath("deep.tqOutline"), mPath("deep.tqOutlineEx"));
    ASSERT_TRUE(loaded);
    TKey* key = loaded->pKey();
    int levels = 0;
    // Steps down while there is exactly one child and stops at the childless bottom key, so levels
    // ends at the number of keys below the top node. A lost key would end the walk early.
    for (; key->Count() == 1; ++levels) key = key->GetpItem(0);
    EXPECT_EQ(levels, kLevels);
    EXPECT_EQ(key->pTitle->pValue(), "bottom");
    // Clears the key two levels below the top, which removes the 19,998 levels under it in one
    // call. The rest of the chain goes when the roots are destroyed at the end of the test.
    mInTransaction([&] { loaded->pKey()->GetpItem(0)->GetpItem(0)->mClear(); });
    EXPECT_EQ(loaded->pKey()->GetpItem(0)->GetpItem(0)->Count(), 0);
}

} // namespace
