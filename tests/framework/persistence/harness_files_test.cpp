// The saving and loading families over the test model: the format of both files, round
// trips, which files a save writes, and what a load accepts from damaged files.

#include "tests/support/files.h"
#include "framework/persistence/document_files.h"
#include "framework/objects/framework_texts.h"
#include "framework/links/harnesses.h"
#include "platform/core/format.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_texts.h"
#include "platform/xml/zlib_streams.h"
#include "tests/support/manager_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/test_model_families.h"
#include "tests/support/xml_structure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quill;
using namespace quill::testing;

using quill::testing::ReadFile;
using quill::testing::WriteFile;

namespace {

// The file's text with the time stamp blanked out.
QByteArray Stable(QByteArray yText) {
    // The stamp depends on the time of saving and would make a comparison of whole files fail.
    static const QRegularExpression kStamp(QStringLiteral("TimeStamp=\"[^\"]*\""));
    return QString::fromUtf8(yText).replace(kStamp, QStringLiteral("TimeStamp=\"*\"")).toUtf8();
}

// Takes the first GUID in the text and returns an empty array if there is none, so two texts
// without a GUID compare as equal.
QByteArray GuidOf(const QByteArray& yText) {
    static const QRegularExpression kGuid(QStringLiteral("GUID=\"([^\"]*)\""));
    return kGuid.match(QString::fromUtf8(yText)).captured(1).toUtf8();
}

// Each test gets its own temporary directory. Save and Load use the same two file names in it, so
// calling one after the other makes a round trip, and a test can swap or damage a file in between.
class HarnessFilesTest : public ManagerFixture {
protected:
    QString Primary() const { return FDir.filePath("doc.qo"); }
    QString Secondary() const { return FDir.filePath("doc.qos"); }

    // Root "Doc" with items A (3) and B, a top node "T" with child "C1" pointing at B, and
    // the favourite A.
    std::unique_ptr<TTestRoot> Sample() {
        auto root = std::make_unique<TTestRoot>();
        root->pTitle()->set_pValue("Doc");
        TTestItem* a = root->pItems()->mAddTestItem("A");
        a->pCount()->set_pValue(3);
        TTestItem* b = root->pItems()->mAddTestItem("B");
        root->pTop()->pTitle()->set_pValue("T");
        // The link needs an existing target, so B is created before the node that points at it.
        root->pTop()->mAddNode("C1")->pLink()->set_pValue(b);
        root->pFavourite()->set_pValue(a);
        return root;
    }

    // Returns an empty string on success and the error text otherwise. With yUseReadyFlag true a
    // save skips what is not marked as changed; false writes regardless of the marks.
    QString Save(TTestRoot* yRoot, bool yUseReadyFlag = true, bool yCompress = false) {
        return TTestRoot_Save::mXMLQuickSave(yRoot, yCompress, true, false, Primary(), Secondary(),
                                             yUseReadyFlag);
    }
    // Returns null when the load fails. A missing primary file is not a failure here: it gives a
    // model with default values, and wPrimaryRead tells the two outcomes apart.
    std::unique_ptr<TTestRoot> Load(bool* wPrimaryRead = nullptr) {
        return TTestRoot_Load::mXMLQuickLoad(Primary(), Secondary(), true, wPrimaryRead);
    }

    QTemporaryDir FDir;
};


TEST_F(HarnessFilesTest, BothFilesPinTheFormat) {
    auto root = Sample();
    // The persist mode of an entry picks its file: this one must turn up in the secondary file,
    // the colours of item A in the primary.
    root->mHarnessExportList().Add({"DE-MainDisplay-", "true", pmSecondary});
    root->pItems()->GetpItem(0)->mHarnessExportList().Add(
        {"CS-DE-MainDisplay-", "clRed clBlack 1 1 0 1 clGreen clBlack 1 1 0 1", pmPrimary});
    ASSERT_EQ(Save(root.get()), QString());
    // The GUID differs from run to run, so it is taken from the file, checked against the model
    // and then put into the expected texts.
    const QByteArray guid = GuidOf(ReadFile(Primary()));
    EXPECT_EQ(guid, root->pGuid().toString(QUuid::WithBraces).toUpper().toUtf8());

    // Pointers are written as the SN of their target: Favourite 3 is item A, Link 4 is item B and
    // Link 0 is a null pointer. Child nodes are numbered before the payload, though the payload is
    // written first: under Top the node gets 6, its payload 7 and Top's own payload 8.
    EXPECT_EQ(Stable(ReadFile(Primary())),
              kDeclaration +
                  "<DocNode PersistMode=\"Primary\" TimeStamp=\"*\" GUID=\"" + guid + "\">"
                  "<TestRoot SN=\"1\" Title=\"Doc\" Favourite=\"3\">"
                  "<Items SN=\"2\"><TheList>"
                  "<Item SN=\"3\" CS-DE-MainDisplay-=\"clRed clBlack 1 1 0 1 clGreen clBlack 1 1 0 1\" "
                  "Name=\"A\" Count=\"3\"/>"
                  "<Item SN=\"4\" Name=\"B\" Count=\"0\"/>"
                  "</TheList></Items>"
                  "<Top SN=\"5\" Title=\"T\" Link=\"0\">"
                  "<Payload SN=\"8\" Name=\"\" Count=\"0\"/>"
                  "<TheList><Node SN=\"6\" Title=\"C1\" Link=\"4\">"
                  "<Payload SN=\"7\" Name=\"\" Count=\"0\"/><TheList/></Node></TheList>"
                  "</Top></TestRoot></DocNode>\r\n");
    // Carries the same GUID and the same SN values as the primary, which is how a load matches the
    // two. Data attributes are left out, and so are the two items, which have no secondary view
    // state.
    EXPECT_EQ(Stable(ReadFile(Secondary())),
              kDeclaration +
                  "<DocNode PersistMode=\"Secondary\" TimeStamp=\"*\" GUID=\"" + guid + "\">"
                  "<TestRoot SN=\"1\" DE-MainDisplay-=\"true\"><Items SN=\"2\"/>"
                  "<Top SN=\"5\"><TheList><Node SN=\"6\"><TheList/></Node></TheList></Top>"
                  "</TestRoot></DocNode>\r\n");
}

TEST_F(HarnessFilesTest, CompressedFilesStartWithTheZlibHeaderAndReadBack) {
    auto root = Sample();
    ASSERT_EQ(Save(root.get(), true, true), QString());
    const QByteArray bytes = ReadFile(Primary());
    // Stops the test before the indexing below if the file is too short.
    ASSERT_GE(bytes.size(), 2);
    // 120 and 218 are 0x78 and 0xDA, the two bytes at the start of a zlib stream. Load is called
    // just as for plain files, so it has to recognise the compression by itself.
    EXPECT_EQ(quint8(bytes[0]), 120);
    EXPECT_EQ(quint8(bytes[1]), 218);
    auto loaded = Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->pTitle()->pValue(), "Doc");
}

TEST_F(HarnessFilesTest, RoundTripRestoresValuesPointersAndViewState) {
    auto root = Sample();
    // Collects what an XML attribute does not carry unaided: line breaks and tabs, which a parser
    // turns into blanks unless they are escaped, markup characters, and a control character and
    // half a surrogate pair, which XML 1.0 does not allow at all.
    const QString awkward = QString("line\r\nbreak\ttab \"q\" <&> ") + QChar(1) + QChar(0xD800) + "é";
    root->pItems()->GetpItem(1)->pName()->set_pValue(awkward);
    // One entry for each file, on different nodes, so that a mix-up of persist modes shows below.
    root->pTop()->GetpItem(0)->mHarnessExportList().Add({"DE-MainDisplay-", "true", pmSecondary});
    root->pTop()->mHarnessExportList().Add({"TPOI--MainDisplay-", "top 1 2 3 4", pmPrimary});
    ASSERT_EQ(Save(root.get()), QString());

    bool primaryRead = false;
    auto loaded = Load(&primaryRead);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(primaryRead);
    EXPECT_EQ(loaded->pGuid(), root->pGuid());
    EXPECT_EQ(loaded->pTitle()->pValue(), "Doc");
    ASSERT_EQ(loaded->pItems()->Count(), 2);
    TTestItem* a = loaded->pItems()->GetpItem(0);
    EXPECT_EQ(a->pCount()->pValue(), 3);
    EXPECT_EQ(loaded->pItems()->GetpItem(1)->pName()->pValue(), awkward);
    // Compares addresses: the stored number has to lead to the newly loaded object, not to an
    // equal copy.
    EXPECT_EQ(loaded->pFavourite()->pValue(), a);
    ASSERT_EQ(loaded->pTop()->Count(), 1);
    EXPECT_EQ(loaded->pTop()->GetpItem(0)->pLink()->pValue(), loaded->pItems()->GetpItem(1));
    EXPECT_EQ(loaded->pTop()->pLink()->pValue(), nullptr); // "0"

    // Each view-state item keeps the file it came from.
    const THarnessExportList* node = loaded->pTop()->GetpItem(0)->pHarnessExportList();
    // The list pointer can be null for an object without view state, so it is checked before use.
    ASSERT_TRUE(node);
    ASSERT_EQ(node->Count(), 1);
    EXPECT_EQ(node->Items(0).pPersistMode, pmSecondary);
    const THarnessExportList* top = loaded->pTop()->pHarnessExportList();
    ASSERT_TRUE(top);
    ASSERT_EQ(top->Count(), 1);
    EXPECT_EQ(top->Items(0).pPersistMode, pmPrimary);

    // A load leaves the model unchanged; a save without display writes layout where it was.
    EXPECT_FALSE(loaded->pPlug()->mSavePrimary());
    EXPECT_FALSE(loaded->pPlug()->mSaveSecondary());
    // Both flags were just found clear, and a save that heeded them would write neither file;
    // hence false.
    ASSERT_EQ(Save(loaded.get(), false), QString());
    EXPECT_TRUE(ReadFile(Primary()).contains("TPOI--MainDisplay-=\"top 1 2 3 4\""));
    EXPECT_FALSE(ReadFile(Secondary()).contains("TPOI--"));
}

// Follows the ready flags through three saves: with none set, with only the view state's set, and
// with changed data. The GUID ties the two files together, so it may change only when the primary
// is written as well.
TEST_F(HarnessFilesTest, WhatASaveWritesFollowsTheFlags) {
    auto root = Sample();
    ASSERT_EQ(Save(root.get()), QString());
    const QUuid first = root->pGuid();

    // Nothing changed: nothing is written.
    WriteFile(Secondary(), "marker");
    ASSERT_EQ(Save(root.get()), QString());
    EXPECT_EQ(ReadFile(Secondary()), "marker");

    // View state only: the secondary file alone, with the GUID of the existing primary.
    const QByteArray primaryBefore = ReadFile(Primary());
    // nmPersistB is the flag behind the secondary file; setting it alone stands for a change of
    // layout without a change of data.
    root->pPlug()->mSetReady(nmPersistB, true);
    ASSERT_EQ(Save(root.get()), QString());
    EXPECT_EQ(ReadFile(Primary()), primaryBefore);
    EXPECT_EQ(root->pGuid(), first);
    // A new GUID here would no longer match the untouched primary, and the next load would drop
    // the view state.
    EXPECT_EQ(GuidOf(ReadFile(Secondary())), GuidOf(primaryBefore));

    // Data changed: both files, with one new GUID.
    root->pTitle()->set_pValue("Changed");
    // The title lives only in the primary, but its new GUID forces the secondary to be written
    // again too.
    ASSERT_EQ(Save(root.get()), QString());
    EXPECT_NE(root->pGuid(), first);
    EXPECT_EQ(GuidOf(ReadFile(Primary())), GuidOf(ReadFile(Secondary())));
    EXPECT_FALSE(root->pPlug()->mSavePrimary());
    EXPECT_FALSE(root->pPlug()->mSaveSecondary());
}

TEST_F(HarnessFilesTest, DeletingTheFirstItemRenumbersAndWritesThePrimary) {
    // The temporary model lives until the end of this statement, which is long enough for the
    // save.
    ASSERT_EQ(Save(Sample().get()), QString());
    auto loaded = Load();
    ASSERT_TRUE(loaded);
    const QByteArray before = ReadFile(Primary());
    // Removes A, which is also the favourite, so both the numbering and a pointer are affected.
    loaded->pItems()->Delete(0);
    ASSERT_EQ(Save(loaded.get()), QString());
    const QByteArray after = ReadFile(Primary());
    EXPECT_NE(GuidOf(after), GuidOf(before));
    // Numbers are given out afresh by each save that writes: B moves from 4 to 3 and Top from 5 to
    // 4.
    EXPECT_TRUE(after.contains("<Item SN=\"3\" Name=\"B\""));
    EXPECT_TRUE(after.contains("<Top SN=\"4\""));
    // The pointer to the deleted item was cleared and is written as 0, rather than as 3, which now
    // belongs to B.
    EXPECT_TRUE(after.contains("Favourite=\"0\""));
    auto again = Load();
    ASSERT_TRUE(again);
    // The node's link was renumbered along with its target and still reaches B.
    EXPECT_EQ(again->pTop()->GetpItem(0)->pLink()->pValue(), again->pItems()->GetpItem(0));
}

TEST_F(HarnessFilesTest, StaleOrDamagedSecondaryLosesOnlyTheViewState) {
    auto root = Sample();
    root->pTop()->mHarnessExportList().Add({"DE-MainDisplay-", "true", pmSecondary});
    ASSERT_EQ(Save(root.get()), QString());
    // Kept with the GUID of the first save; the second save below gives the primary a new one,
    // which makes this copy stale.
    const QByteArray oldSecondary = ReadFile(Secondary());
    // Empties the collected view state, so the second secondary file holds none and whatever a
    // load brings back could only come from the stale copy.
    root->mPrepareForHarnessExport();
    root->pTitle()->set_pValue("Second");
    ASSERT_EQ(Save(root.get()), QString());
    ASSERT_FALSE(ReadFile(Secondary()).contains("DE-MainDisplay-"));

    // Two ways to be unusable: a well-formed file with the wrong GUID, and bytes that begin like a
    // zlib stream but do not continue as one.
    for (const QByteArray& secondary : {oldSecondary, QByteArray("\x78\xda garbage")}) {
        WriteFile(Secondary(), secondary);
        auto loaded = Load();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->pTitle()->pValue(), "Second");
        EXPECT_EQ(loaded->pTop()->GetpItem(0)->pTitle()->pValue(), "C1");
        // A null list and an empty one both count as no view state.
        EXPECT_FALSE(loaded->pTop()->pHarnessExportList() &&
                     loaded->pTop()->pHarnessExportList()->Count() > 0);
    }
}

TEST_F(HarnessFilesTest, HandWrittenFilesReadAsTheRulesSay) {
    // Capital declaration, plain text; an item numbered like the root is a new item; the
    // secondary file adds nothing and changes no data.
    const QByteArray guid = "{01234567-89AB-CDEF-0123-456789ABCDEF}";
    // The element name inside a list does not matter, so Whatever becomes an item, and the numbers
    // -4 and x do not keep theirs from being read. No element has number 3, which leaves the
    // node's link without a target.
    WriteFile(Primary(),
              "<?XML version=\"1.0\"?><DocNode GUID=\"" + guid + "\">"
              "<TestRoot SN=\"1\" Title=\"Hand\" Favourite=\"0\" Unknown=\"x\">"
              "<Items SN=\"2\"><TheList><Whatever SN=\"1\" Name=\"first\"/>"
              "<Item SN=\"-4\" Name=\"second\"/><Item SN=\"x\" Name=\"third\"/></TheList></Items>"
              "<Top SN=\"9\"><TheList><Node SN=\"10\" Title=\"n\" Link=\"3\"/></TheList></Top>"
              "</TestRoot></DocNode>");
    // Only SN 1 and the node with SN 10 find a counterpart here. Item 77 and node 11 are unknown,
    // and node 2 has the number of the item list, which is not a node, so none of the three may be
    // added.
    WriteFile(Secondary(),
              "<?xml version=\"1.0\"?><DocNode GUID=\"" + guid + "\">"
              "<TestRoot SN=\"1\" Title=\"changed\" de-MainDisplay-=\"true\">"
              "<Items SN=\"2\"><TheList><Item SN=\"77\" Name=\"added\"/></TheList></Items>"
              "<Top SN=\"9\"><TheList><Node SN=\"2\"/><Node SN=\"10\" SEL-DE-MainDisplay-=\"true\"/>"
              "<Node SN=\"11\"/></TheList></Top></TestRoot></DocNode>");
    auto loaded = Load();
    ASSERT_TRUE(loaded);
    // The secondary file's title is ignored although it matched the root: data comes from the
    // primary alone.
    EXPECT_EQ(loaded->pTitle()->pValue(), "Hand");
    ASSERT_EQ(loaded->pItems()->Count(), 3);
    EXPECT_EQ(loaded->pItems()->GetpItem(0)->pName()->pValue(), "first");
    EXPECT_EQ(loaded->pFavourite()->pValue(), nullptr);
    ASSERT_EQ(loaded->pTop()->Count(), 1);
    EXPECT_EQ(loaded->pTop()->GetpItem(0)->pLink()->pValue(), nullptr); // 3 is not registered
    ASSERT_TRUE(loaded->pHarnessExportList());
    ASSERT_EQ(loaded->pHarnessExportList()->Count(), 1);
    // The name keeps its lower-case spelling, so the prefix is recognised in either case and
    // stored as it was read.
    EXPECT_EQ(loaded->pHarnessExportList()->Items(0).pName, "de-MainDisplay-");
    ASSERT_TRUE(loaded->pTop()->GetpItem(0)->pHarnessExportList());
    EXPECT_EQ(loaded->pTop()->GetpItem(0)->pHarnessExportList()->Count(), 1);
}

TEST_F(HarnessFilesTest, LoadFailuresGiveNothingOrDefaults) {
    // Starts as true, so the false below must have been stored by the load.
    bool primaryRead = true;
    auto missing = Load(&primaryRead);
    ASSERT_TRUE(missing);
    EXPECT_FALSE(primaryRead);
    EXPECT_EQ(missing->pTitle()->pValue(), "Title");

    // The text "many" is no number and fails the whole load. The unchanged count shows that the
    // half-built model and its items were destroyed.
    const int liveBefore = TTestItem::sLive;
    WriteFile(Primary(), "<?xml version=\"1.0\"?><DocNode><TestRoot SN=\"1\"><Items SN=\"2\">"
                         "<TheList><Item SN=\"3\" Count=\"many\"/></TheList></Items></TestRoot></DocNode>");
    EXPECT_FALSE(Load());
    EXPECT_EQ(TTestItem::sLive, liveBefore);

    // The failed load must also have closed its loading bracket and its transaction, or later
    // changes would wait for an end that never comes.
    EXPECT_EQ(gVRNManager->mIsCurrentlyLoading(), false);
    EXPECT_FALSE(gVRNManager->mIsWithinTransaction());

    // Too many elements: nothing, with the reason; as the secondary file, only the view
    // state is lost.
    const QByteArray tooMany = QByteArray("<a/>").repeated(xml::kMaxElements);
    WriteFile(Primary(), "<?xml version=\"1.0\"?><DocNode><TestRoot SN=\"1\" Title=\"Big\"><Items SN=\"2\">"
                         "<TheList>" + tooMany + "</TheList></Items></TestRoot></DocNode>");
    QString error;
    EXPECT_FALSE(TTestRoot_Load::mXMLQuickLoad(Primary(), Secondary(), true, nullptr, &error));
    EXPECT_EQ(error, Format(xml::texts::kDocumentTooLarge, {int(xml::kMaxElements)}));
    // Saving a good model replaces the oversized primary, so only the secondary is too large in
    // the second half.
    auto root = Sample();
    ASSERT_EQ(Save(root.get()), "");
    WriteFile(Secondary(), "<?xml version=\"1.0\"?><DocNode>" + tooMany + "</DocNode>");
    auto loaded = Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->pTitle()->pValue(), root->pTitle()->pValue());
    EXPECT_FALSE(gVRNManager->mIsWithinTransaction());
}

// Why a primary file did not open reaches the caller; a secondary file of any kind
// costs only the view state.
TEST_F(HarnessFilesTest, APrimaryThatDoesNotOpenSaysWhy) {
    // DocNode is left open, and each case appends its own ending. The last case compresses the
    // text and keeps 12 bytes, so that the stream breaks off early.
    const QByteArray envelope = "<?xml version=\"1.0\"?><DocNode GUID=\"{01234567-89AB-CDEF-0123-456789ABCDEF}\">";
    struct {
        const char* fName;
        QByteArray fBytes;
        QString fError;
    } const cases[] = {
        {"other kind", envelope + "<KTRoot SN=\"1\"/></DocNode>",
         Format(texts::kWrongRootElement, {"KTRoot", "TestRoot"})},
        {"bare envelope", envelope + "</DocNode>", Format(texts::kNoRootElement, {"TestRoot"})},
        {"garbage", "garbage", xml::texts::kNotADocument},
        {"damaged stream", xml::Deflate(envelope).left(12), xml::texts::kDamagedStream},
    };
    for (const auto& c : cases) {
        // Adds the case name to failure messages, since the checks are the same for all cases.
        SCOPED_TRACE(c.fName);
        WriteFile(Primary(), c.fBytes);
        QString error;
        EXPECT_FALSE(TTestRoot_Load::mXMLQuickLoad(Primary(), Secondary(), true, nullptr, &error));
        EXPECT_EQ(error, c.fError);
        // Cleared so that the second way of loading has to report the reason itself.
        error.clear();
        EXPECT_FALSE(TTestRoot_Load::mXMLQuickLoadDocument(Primary(), Secondary(), true, &error));
        EXPECT_EQ(error, c.fError);
    }
    QString error;
    // Unlike mXMLQuickLoad, which gives a default model for a missing file, this call returns null
    // and says that the file was not found.
    EXPECT_FALSE(TTestRoot_Load::mXMLQuickLoadDocument(FDir.filePath("missing"), Secondary(), true, &error));
    EXPECT_EQ(error, texts::kFileNotFound);

    auto root = Sample();
    ASSERT_EQ(Save(root.get()), "");
    WriteFile(Secondary(), envelope + "<KTRoot SN=\"1\"/></DocNode>");
    auto loaded = Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->pTitle()->pValue(), "Doc");
}

// The primary's link is followed to its target; a link in place of the secondary is
// replaced by the saved file, and what it pointed at stays as it was.
TEST_F(HarnessFilesTest, APrimaryLinkIsFollowedAndASecondaryLinkReplaced) {
    // The link targets live in a directory of their own, so a file left behind there would show in
    // the listing near the end.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("doc.qo"), victim = elsewhere.filePath("victim");
    WriteFile(target, "");
    WriteFile(victim, "keep me");
    // The target is removed first, so the primary link points at nothing until the next line
    // creates the file. The test stops here if the links cannot be made, as the rest would mean
    // nothing.
    ASSERT_TRUE(QFile::remove(target) && QFile::link(target, Primary()) && QFile::link(victim, Secondary()));
    WriteFile(target, "old");
    auto root = Sample();
    root->pTop()->mHarnessExportList().Add({"DE-MainDisplay-", "true", pmSecondary});
    ASSERT_EQ(Save(root.get()), "");
    // Had the link itself been replaced, the target would still read "old".
    EXPECT_TRUE(QFileInfo(Primary()).isSymLink());
    EXPECT_TRUE(ReadFile(target).contains("Title=\"Doc\""));
    EXPECT_FALSE(QFileInfo(Secondary()).isSymLink());
    EXPECT_TRUE(ReadFile(Secondary()).contains("DE-MainDisplay-"));
    // Writing through the secondary link would have overwritten this file.
    EXPECT_EQ(ReadFile(victim), "keep me");
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList({"doc.qo", "victim"}));
    auto loaded = Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->pTop()->pHarnessExportList()->Count(), 1);
}

// A secondary file that cannot be written after the primary was: asked for, its failure
// comes apart from the result, the primary's flag is cleared and the secondary's kept.
TEST_F(HarnessFilesTest, AFailedSecondaryCanBeToldApartFromTheSave) {
    auto root = Sample();
    // A directory under the secondary's name blocks the last step of writing it: the text goes to
    // a file with "Temp" added to its name, and that cannot be renamed onto a directory.
    ASSERT_TRUE(QDir(FDir.path()).mkdir("doc.qos"));
    const QString refused = Format(texts::kCouldNotBeRenamed, {Secondary() + "Temp", Secondary()});
    EXPECT_EQ(Save(root.get()), refused); // not asked: the last error, as ever
    // A new change, so that the primary has something to write once more.
    root->pTitle()->set_pValue("Second");
    // Filled in beforehand to show that the call sets it; the later success has to reset it to
    // empty as well.
    QString secondaryError = "stale";
    EXPECT_EQ(TTestRoot_Save::mXMLQuickSave(root.get(), false, true, false, Primary(), Secondary(), true,
                                            &secondaryError),
              "");
    EXPECT_EQ(secondaryError, refused);
    EXPECT_FALSE(root->pPlug()->mSavePrimary());
    // The flag that stays set is what makes the next save try the secondary again.
    EXPECT_TRUE(root->pPlug()->mIsReady(nmPersistB));
    EXPECT_TRUE(ReadFile(Primary()).contains("Title=\"Second\""));
    // With the obstacle gone, the next save needs no further change to the model.
    ASSERT_TRUE(QDir(FDir.path()).rmdir("doc.qos"));
    EXPECT_EQ(TTestRoot_Save::mXMLQuickSave(root.get(), false, true, false, Primary(), Secondary(), true,
                                            &secondaryError),
              "");
    EXPECT_EQ(secondaryError, "");
    // The late secondary takes over the GUID of the primary already on disk, so the two load as a
    // pair.
    EXPECT_EQ(GuidOf(ReadFile(Secondary())), GuidOf(ReadFile(Primary())));
}

TEST_F(HarnessFilesTest, SavingNeverRaises) {
    auto root = Sample();
    QString inside;
    // Inside a transaction the values may still be rolled back, so the save refuses and returns a
    // message instead of throwing.
    mInTransaction([&] { inside = Save(root.get()); });
    EXPECT_EQ(inside, QString::fromLatin1(texts::kSaveWithinTransaction));
    const QString error = TTestRoot_Save::mXMLQuickSave(root.get(), false, true, false,
                                                        FDir.filePath("no/such/dir/x"), "", true);
    EXPECT_FALSE(error.isEmpty());
    bool loaded = false;
    // The save above was refused, so no primary exists. Outside a transaction that would give a
    // default model; null shows that the load itself was refused.
    mInTransaction([&] {
        EXPECT_FALSE(TTestRoot_Load::mXMLQuickLoad(Primary(), Secondary(), true, &loaded));
    });
}

TEST_F(HarnessFilesTest, NoSecondaryNameWritesThePrimaryOnly) {
    auto root = Sample();
    // A secondary name made only of blanks counts as none.
    ASSERT_EQ(TTestRoot_Save::mXMLQuickSave(root.get(), false, false, true, Primary(), "  ", true),
              QString());
    EXPECT_FALSE(QFile::exists(Secondary()));
    // With these arguments the output is indented by two blanks a level and its lines end in CR
    // LF.
    EXPECT_TRUE(ReadFile(Primary()).contains("\r\n  <TestRoot SN=\"1\""));
}

} // namespace
