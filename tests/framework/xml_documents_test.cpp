/*
 * Checks how documents are written to files and read back: the exact text of the envelope, the
 * compressed and plain forms, and the outcome when a step fails. SampleDocument builds a known
 * document, which is saved through TVRNManager and then reopened or inflated for comparison. The
 * save functions return an error text that is empty on success, and mOpenXMLDoc gives nothing for
 * what it cannot read. A two-step write first fills a file with "Temp" added to the name and then
 * puts it in the old one's place. The fault tests replace the file operations for a scope to break
 * single steps of that.
 */
#include "tests/support/files.h"
#include "framework/document_files.h"
#include "framework/framework_texts.h"
#include "framework/manager.h"
#include "framework/xml_documents.h"
#include "platform/core/format.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/zlib_streams.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using namespace quill;

using quill::testing::ReadFile;
using quill::testing::WriteFile;

namespace {

// A fixed time and GUID make the written bytes the same on each run, so whole documents can be
// compared.
const QDateTime kStamp(QDate(2012, 5, 7), QTime(21, 18, 48, 405));
// Given in lower case, but expected in upper case in the envelope.
const QUuid kGuid("{01234567-89ab-cdef-0123-456789abcdef}");
const QByteArray kDeclaration = "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n";

// The fallback text differs from the titles used here, so a file that does not open fails the
// comparison instead of crashing the test.
QString TitleIn(const QString& yFileName) {
    auto doc = TVRNManager::mOpenXMLDoc(yFileName);
    return doc ? doc->DocumentElement().FindNode("KTRoot").Attribute("Title") : "<unreadable>";
}

std::unique_ptr<xml::TXMLDocument> EnvelopeOnly(TPersistMode yMode, bool yIndent = false) {
    auto doc = TVRNManager::mBuildNewXMLDoc(yIndent);
    mAddDocNode(*doc, yMode, kStamp, kGuid);
    return doc;
}

// Equal titles give equal documents, so a second call can serve as the expected value for a saved
// one. The bool tells whether the attribute is written at all: "ViewOnly" is passed with false and
// must be missing later.
std::unique_ptr<xml::TXMLDocument> SampleDocument(const QString& yTitle) {
    auto doc = EnvelopeOnly(pmPrimary);
    xml::TXMLNode root = doc->DocumentElement().AddChild("KTRoot");
    TVRNManager::mAddXMLPropertyNameValuePM(root, "SN", true, "1");
    TVRNManager::mAddXMLPropertyNameValuePM(root, "Title", true, yTitle);
    TVRNManager::mAddXMLPropertyNameValuePM(root, "ViewOnly", false, "never written");
    TVRNManager::mAddXMLPropertyNameValue(root, "Notes", "a\r\nb");
    return doc;
}

class XMLDocumentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        // The default locale is shared by the whole process. Fixing it keeps the day and month
        // names and the number forms from varying with the machine; TearDown puts the system's
        // locale back.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    QString Path(const QString& yName) const { return FDir.filePath(yName); }

    QTemporaryDir FDir;
};

} // namespace

TEST_F(XMLDocumentsTest, EnvelopeIsPinned) {
    const QByteArray envelope = "<DocNode PersistMode=\"%1\" TimeStamp=\"Monday, May 7, 2012 "
                                "9:18:48.405 PM\" GUID=\"{01234567-89AB-CDEF-0123-456789ABCDEF}\"/>\r\n";
    EXPECT_EQ(EnvelopeOnly(pmPrimary)->SaveToXML(),
              kDeclaration + QByteArray(envelope).replace("%1", "Primary"));
    // Indentation changes nothing here, as a single element without children has nothing to
    // indent.
    EXPECT_EQ(EnvelopeOnly(pmSecondary, true)->SaveToXML(),
              kDeclaration + QByteArray(envelope).replace("%1", "Secondary"));
}

TEST_F(XMLDocumentsTest, TimeStampUsesTheTwelveHourClock) {
    // Hour 0 is 12 AM and hour 12 is 12 PM. The hour has no leading zero, but the milliseconds are
    // padded to three digits, so 7 gives ".007".
    struct {
        QTime fTime;
        const char* fText;
    } const cases[] = {{QTime(0, 5, 0, 7), "12:05:00.007 AM"},
                       {QTime(9, 18, 48, 405), "9:18:48.405 AM"},
                       {QTime(12, 0, 0), "12:00:00.000 PM"},
                       {QTime(23, 59, 59, 999), "11:59:59.999 PM"}};
    for (const auto& c : cases)
        EXPECT_EQ(mDocumentTimeStamp(QDateTime(QDate(2012, 5, 7), c.fTime)),
                  QString("Monday, May 7, 2012 ") + c.fText);
}

TEST_F(XMLDocumentsTest, PropertyAttributesAreWrittenOnlyWhenAsked) {
    auto doc = SampleDocument("T");
    xml::TXMLNode root = doc->DocumentElement().FindNode("KTRoot");
    QStringList names;
    for (xml::TXMLAttribute a : root.AttributeNodes()) names << a.Name();
    // The attributes keep the order in which they were added.
    EXPECT_EQ(names, QStringList({"SN", "Title", "Notes"}));
}

TEST_F(XMLDocumentsTest, SavedDocumentsOpenAgainCompressedOrPlain) {
    // All four combinations of compression and two-step writing must give a file that opens with
    // the same content.
    for (bool compress : {true, false}) {
        for (bool twoStep : {true, false}) {
            const QString name = Path(QString("doc-%1-%2").arg(compress).arg(twoStep));
            // The title holds characters that need escaping, a tab and 0x0B, a control character
            // that XML 1.0 does not allow even as a reference. It must come back unchanged all the
            // same.
            const QString title = QString("x&y\t") + QChar(0x0B) + "\"end\"";
            ASSERT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument(title), name, compress,
                                                        twoStep),
                      QString());
            const QByteArray bytes = ReadFile(name);
            if (compress) {
                // These are the two header bytes of a zlib stream at its highest compression
                // level, 0x78 and 0xDA. The cast is needed because char may be signed, and 218
                // would then read as -38.
                EXPECT_EQ(quint8(bytes[0]), 120);
                EXPECT_EQ(quint8(bytes[1]), 218);
                EXPECT_EQ(xml::Inflate(bytes), SampleDocument(title)->SaveToXML());
            } else {
                EXPECT_TRUE(bytes.startsWith(kDeclaration));
            }
            // The temporary name must be free again after either way of writing.
            EXPECT_FALSE(QFile::exists(name + "Temp"));
            auto back = TVRNManager::mOpenXMLDoc(name);
            ASSERT_TRUE(back);
            EXPECT_EQ(back->DocumentElement().Attribute("GUID"),
                      "{01234567-89AB-CDEF-0123-456789ABCDEF}");
            xml::TXMLNode root = back->DocumentElement().FindNode("KTRoot");
            EXPECT_EQ(root.Attribute("Title"), title);
            // A parser turns raw line ends in an attribute into spaces, so these come back only if
            // they were written as character references.
            EXPECT_EQ(root.Attribute("Notes"), "a\r\nb");
            EXPECT_EQ(root.Attribute("ViewOnly"), QString());
        }
    }
}

TEST_F(XMLDocumentsTest, SaveAndCompressWritesAZlibStream) {
    const QString name = Path("compressed");
    ASSERT_EQ(TVRNManager::mSaveAndCompress(*SampleDocument("t"), name), QString());
    EXPECT_EQ(xml::Inflate(ReadFile(name)), SampleDocument("t")->SaveToXML());
}

TEST_F(XMLDocumentsTest, OpenTakesPlainTextByItsDeclarationInAnyCase) {
    WriteFile(Path("lower"), "<?xml version=\"1.0\"?><DocNode GUID=\"g\"/>");
    // XML is case-sensitive and this declaration is not well formed, yet such a file has to open
    // like the other.
    WriteFile(Path("upper"), "<?XML VERSION=\"1.0\"?><DocNode GUID=\"g\"/>");
    for (const char* name : {"lower", "upper"}) {
        auto doc = TVRNManager::mOpenXMLDoc(Path(name));
        ASSERT_TRUE(doc) << name;
        EXPECT_EQ(doc->DocumentElement().Attribute("GUID"), "g");
    }
}

TEST_F(XMLDocumentsTest, OpenGivesNothingForWhatCannotBeRead) {
    const QByteArray packed = xml::Deflate(SampleDocument("t")->SaveToXML());
    WriteFile(Path("empty"), "");
    WriteFile(Path("garbage"), "this is no document");
    // The stream starts properly but breaks off, so it must count as unreadable and not yield the
    // part that could be inflated.
    WriteFile(Path("truncated"), packed.left(packed.size() / 2));
    // This one inflates without error and fails only when its text is parsed.
    WriteFile(Path("unparsable"), xml::Deflate("<DocNode><unclosed></DocNode>"));
    WriteFile(Path("noElement"), "<?xml version=\"1.0\"?>");
    QDir(FDir.path()).mkdir("folder");
    // Opening a pipe for reading normally blocks until there is a writer. None comes here, so
    // mOpenXMLDoc has to give up on it without waiting.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe")).constData(), 0600), 0);
    for (const char* name :
         {"missing", "empty", "garbage", "truncated", "unparsable", "noElement", "folder", "pipe"})
        EXPECT_FALSE(TVRNManager::mOpenXMLDoc(Path(name))) << name;
}

TEST_F(XMLDocumentsTest, DecompressRewindsTheStream) {
    const QByteArray text = SampleDocument("t")->SaveToXML();
    // Plain text is returned as it is and a zlib stream is inflated, so both contents give the
    // same text.
    for (const QByteArray& content : {text, xml::Deflate(text)}) {
        QBuffer buffer;
        buffer.setData(content);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        // The stream stands at its end; without a rewind there would be nothing left to read.
        buffer.seek(content.size());
        EXPECT_EQ(TVRNManager::mDecompressStreamToMemoryStream(buffer), text);
    }
    QBuffer garbage;
    garbage.setData("not compressed");
    garbage.open(QIODevice::ReadOnly);
    EXPECT_FALSE(TVRNManager::mDecompressStreamToMemoryStream(garbage));
}

TEST_F(XMLDocumentsTest, ReadOnlyMeansNoWriteBits) {
    WriteFile(Path("rw"), "x");
    WriteFile(Path("ro"), "x");
    QFile::setPermissions(Path("ro"), QFile::ReadOwner | QFile::ReadGroup);
    // A file that does not exist is not read-only, so a first save under a new name is not
    // refused.
    EXPECT_FALSE(TVRNManager::mCheckForReadOnlyB(Path("missing")));
    EXPECT_FALSE(TVRNManager::mCheckForReadOnlyB(Path("rw")));
    EXPECT_TRUE(TVRNManager::mCheckForReadOnlyB(Path("ro")));
}

TEST_F(XMLDocumentsTest, TwoStepWriteRefusesAReadOnlyFileAndKeepsIt) {
    const QString name = Path("outline");
    WriteFile(name, "old content");
    // The folder stays writable, and on POSIX systems that is enough to delete or replace a file
    // in it. The refusal therefore has to come from a check of the file's own write bits.
    QFile::setPermissions(name, QFile::ReadOwner);
    EXPECT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument("new"), name, true, true),
              Format(texts::kCouldNotBeDeleted, {name}));
    EXPECT_EQ(ReadFile(name), "old content");
    EXPECT_TRUE(QFile::exists(name + "Temp")); // the complete new file stays for the user
}

TEST_F(XMLDocumentsTest, TwoStepWriteKeepsTheOldFilesPermissions) {
    const QString name = Path("private");
    WriteFile(name, "old");
    // The temporary is a new file, so it must take over the old file's permissions, or the rename
    // could open a private document to others.
    const auto mode = QFile::ReadOwner | QFile::WriteOwner;
    QFile::setPermissions(name, mode);
    ASSERT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument("new"), name, true, true),
              QString());
    // QFile also reports the current user's rights in the 0x0700 bits, which mode does not have.
    // The mask drops them: 0x6600 & 0x7077 = 0x6000, owner read and write.
    EXPECT_EQ(QFile::permissions(name) & 0x7077, mode); // owner, group, others
}

// A one-step write goes where the name leads; the two-step temporary never follows a link.
TEST_F(XMLDocumentsTest, DiskFullIsReportedAndATemporaryLinkIsNotFollowed) {
    // Each write to this Linux device fails with ENOSPC, which gives a full disk without filling
    // one.
    if (!QFile::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const QString full = Path("full");
    ASSERT_TRUE(QFile::link("/dev/full", full));
    EXPECT_EQ(TVRNManager::mSaveAndCompress(*SampleDocument("new"), full),
              Format(texts::kCannotWriteFile, {full, QString(std::strerror(ENOSPC))}));

    const QString name = Path("outline");
    WriteFile(name, "old content");
    // Had the two-step write followed this link, it would have failed like the one above. Its
    // success shows that the link was replaced by a real file.
    ASSERT_TRUE(QFile::link("/dev/full", name + "Temp"));
    EXPECT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument("new"), name, true, true), "");
    EXPECT_EQ(TitleIn(name), "new");
    // A rename moves the directory entry itself, so a link left under the temporary name would now
    // stand in the document's place.
    EXPECT_FALSE(QFileInfo(name).isSymLink());
}

TEST_F(XMLDocumentsTest, WritingIntoAMissingFolderReturnsTheErrorText) {
    const QString name = Path("no/such/folder/outline");
    // The two-step write fails on the temporary name and the direct one below on the document's
    // own name. The reason is taken from strerror, so the expected text follows the C library's
    // wording.
    const QString expected =
        Format(texts::kCannotCreateFile, {name + "Temp", QString(std::strerror(ENOENT))});
    EXPECT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument("t"), name, true, true), expected);
    EXPECT_EQ(TVRNManager::mSaveAndCompress(*SampleDocument("t"), name),
              Format(texts::kCannotCreateFile, {name, QString(std::strerror(ENOENT))}));
}

// Failures injected into the file operations: in each the old file stays as it was.
namespace {

// The values serve as indexes into kFaultNames and into the expected messages of the test, so the
// three must keep the same order.
enum TFault { ftDiskFull, ftRenameFails, ftReadOnlyPrimary };

// Breaks the one step chosen by the fault and passes the rest on to the real file operations.
class TFaultyFiles : public TDocumentFiles {
public:
    explicit TFaultyFiles(TFault yFault) : FFault(yFault) {}
    bool IsReadOnly(const QString& yFileName) const override {
        // Names ending in "Temp" are left out, so the new file can be written in full before the
        // old one turns out to be read-only.
        return (FFault == ftReadOnlyPrimary && !yFileName.endsWith("Temp")) ||
               TDocumentFiles::IsReadOnly(yFileName);
    }
    QString WriteFile(const QString& yFileName, QByteArrayView yData, bool ySync,
                      bool yFresh) override {
        if (FFault != ftDiskFull) return TDocumentFiles::WriteFile(yFileName, yData, ySync, yFresh);
        // Really writes half of the data before reporting the error, as a disk that fills up
        // would, so there is a broken temporary file to clean up.
        TDocumentFiles::WriteFile(yFileName, yData.first(yData.size() / 2), ySync, yFresh);
        return "disk full";
    }
    bool Rename(const QString& yFrom, const QString& yTo) override {
        // With ftRenameFails the real rename is not tried, so both files stay under their names.
        return FFault != ftRenameFails && TDocumentFiles::Rename(yFrom, yTo);
    }

private:
    TFault FFault;
};

struct TFaultCase {
    TFault fFault;
    // A complete temporary file is kept; one whose writing broke off is removed.
    bool fTemporaryFileStays;
};

const char* const kFaultNames[] = {"DiskFull", "RenameFails", "ReadOnlyPrimary"};

// The result becomes part of the test's name, where gtest takes only letters, digits and
// underscores.
std::string FaultName(const ::testing::TestParamInfo<TFaultCase>& yInfo) {
    return kFaultNames[yInfo.param.fFault];
}

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of TFaultCase.
// Failures then show the fault's name.
void PrintTo(const TFaultCase& yCase, std::ostream* yOut) { *yOut << kFaultNames[yCase.fFault]; }

class TwoStepFaultTest : public ::testing::TestWithParam<TFaultCase> {};

} // namespace

TEST_P(TwoStepFaultTest, OldFileIsIntactAndTheErrorIsReturned) {
    QTemporaryDir dir;
    const QString name = dir.filePath("outline.tqOutline");
    const QString temporary = name + "Temp";
    ASSERT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument("old"), name, true, true), "");
    const QByteArray old = ReadFile(name);

    // The old file was saved above with the real operations, and the fault applies only from here.
    // The scope is declared after the object it is given, so it ends first.
    TFaultyFiles files(GetParam().fFault);
    TDocumentFilesScope scope(files);
    // Indexed by the fault. The rename message names both files, the delete message only the old
    // one.
    const QString expected[] = {"disk full", Format(texts::kCouldNotBeRenamed, {temporary, name}),
                                Format(texts::kCouldNotBeDeleted, {name})};
    EXPECT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument("new"), name, true, true),
              expected[GetParam().fFault]);
    EXPECT_EQ(ReadFile(name), old);
    EXPECT_EQ(TitleIn(name), "old");
    EXPECT_EQ(QFile::exists(temporary), GetParam().fTemporaryFileStays);
    if (GetParam().fTemporaryFileStays) { // complete: the user can recover it
        EXPECT_EQ(TitleIn(temporary), "new");
    }
    // The file has ordinary permissions, so true can come only from the replaced IsReadOnly. This
    // also shows that the check goes through the replaceable file operations.
    EXPECT_EQ(TVRNManager::mCheckForReadOnlyB(name), GetParam().fFault == ftReadOnlyPrimary);
}

INSTANTIATE_TEST_SUITE_P(Faults, TwoStepFaultTest,
                         ::testing::Values(TFaultCase{ftDiskFull, false},
                                           TFaultCase{ftRenameFails, true},
                                           TFaultCase{ftReadOnlyPrimary, true}),
                         FaultName);

TEST(TwoStepTemporaryTest, ALinkOrFileUnderTheTemporaryNameIsReplacedNeverFollowed) {
    QTemporaryDir dir;
    const QString name = dir.filePath("outline.tqOutline");
    const QString victim = dir.filePath("victim");
    WriteFile(victim, "keep me");
    // Writing through this link would overwrite the victim, whose content is compared after the
    // save.
    ASSERT_TRUE(QFile::link(victim, name + "Temp"));
    EXPECT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument("new"), name, true, true), "");
    EXPECT_EQ(ReadFile(victim), "keep me");
    EXPECT_EQ(TitleIn(name), "new");
    EXPECT_FALSE(QFileInfo(name).isSymLink());

    // A plain file left over from an earlier save must neither stop the next one nor mix with its
    // content, and the name must be free afterwards.
    WriteFile(name + "Temp", "stale");
    EXPECT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument("newer"), name, true, true), "");
    EXPECT_EQ(TitleIn(name), "newer");
    EXPECT_FALSE(QFile::exists(name + "Temp"));
}
