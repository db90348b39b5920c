/*
 * Checks how TVRNManager builds, saves and opens XML documents, working on real files in temporary
 * folders. Sample documents carry a fixed time stamp and GUID, so a file can be compared byte for
 * byte with a freshly built copy. A save returns an empty string on success and otherwise the
 * error text, which the tests compare in full. The two-step save writes beside the destination
 * under the name plus "Temp" and then renames, so many tests also check that no such file is left.
 * For failures that are hard to provoke on a real disk, a subclass of TDocumentFiles is installed
 * through TDocumentFilesScope before the save.
 */
#include "tests/support/files.h"
#include "framework/persistence/document_files.h"
#include "framework/objects/framework_texts.h"
#include "framework/objects/manager.h"
#include "framework/persistence/xml_documents.h"
#include "platform/core/format.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_texts.h"
#include "platform/xml/zlib_streams.h"
#include "tests/support/xml_structure.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quill;

using quill::testing::kDeclaration;
using quill::testing::ReadFile;
using quill::testing::WriteFile;

namespace {

// Fixed, so that two documents built with the same title serialize to the same bytes. The hour 21
// lets the envelope test see the twelve-hour form, "9:18:48.405 PM".
const QDateTime kStamp(QDate(2012, 5, 7), QTime(21, 18, 48, 405));
// Given in lower case on purpose: the envelope test expects it in upper case.
const QUuid kGuid("{01234567-89ab-cdef-0123-456789abcdef}");

// A file that cannot be opened yields a marker text instead of a null dereference, so a failed
// open shows up as a plain mismatch of titles.
QString TitleIn(const QString& yFileName) {
    auto doc = TVRNManager::mOpenXMLDoc(yFileName);
    return doc ? doc->DocumentElement().FindNode("KTRoot").Attribute("Title") : "<unreadable>";
}

std::unique_ptr<xml::TXMLDocument> EnvelopeOnly(TPersistMode yMode, bool yIndent = false) {
    auto doc = TVRNManager::mBuildNewXMLDoc(yIndent);
    mAddDocNode(*doc, yMode, kStamp, kGuid);
    return doc;
}

// Builds the document that most tests save. The flag false on ViewOnly must keep that attribute
// out of the text. Notes holds a line break because an XML parser turns raw line breaks in
// attribute values into spaces, so the value comes back intact only if the writer escapes it.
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
    // A failed assertion here keeps the test body from running without a folder. The default
    // locale is pinned so that text depending on it does not vary with the machine's settings.
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // The default locale belongs to the whole process, so it is put back for tests that run later.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    QString Path(const QString& yName) const { return FDir.filePath(yName); }

    // Each test gets a new fixture and thus a folder of its own, which is removed with its
    // contents when the fixture is destroyed.
    QTemporaryDir FDir;
};

} // namespace

TEST_F(XMLDocumentsTest, EnvelopeIsPinned) {
    // %1 stands for the mode and is replaced in a copy for each check. An envelope without
    // children is one self-closing element, followed by CR LF.
    const QByteArray envelope = "<DocNode PersistMode=\"%1\" TimeStamp=\"Monday, May 7, 2012 "
                                "9:18:48.405 PM\" GUID=\"{01234567-89AB-CDEF-0123-456789ABCDEF}\"/>\r\n";
    EXPECT_EQ(EnvelopeOnly(pmPrimary)->SaveToXML(),
              kDeclaration + QByteArray(envelope).replace("%1", "Primary"));
    // Asking for indentation changes nothing here, since a lone element has no children to indent.
    EXPECT_EQ(EnvelopeOnly(pmSecondary, true)->SaveToXML(),
              kDeclaration + QByteArray(envelope).replace("%1", "Secondary"));
}

TEST_F(XMLDocumentsTest, TimeStampUsesTheTwelveHourClock) {
    struct {
        QTime fTime;
        // Covers both ends of the twelve-hour clock: hour 0 is written as 12 AM and hour 12 as 12
        // PM. The hour has no leading zero, while milliseconds keep three digits, so 7 becomes
        // "007".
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
    // The order counts too: attributes come back in the order they were added, with ViewOnly left
    // out.
    EXPECT_EQ(names, QStringList({"SN", "Title", "Notes"}));
}

TEST_F(XMLDocumentsTest, SavedDocumentsOpenAgainCompressedOrPlain) {
    for (bool compress : {true, false}) {
        for (bool twoStep : {true, false}) {
            // Gives each of the four combinations its own file, for example "doc-1-0" for a
            // compressed one-step save, so that no round finds the file of another.
            const QString name = Path(QString("doc-%1-%2").arg(compress).arg(twoStep));
            // Markup characters, a tab and U+000B must all survive the round trip. XML 1.0 does
            // not allow U+000B even as a character reference, so plain escaping would not be
            // enough for it.
            const QString title = QString("x&y\t") + QChar(0x0B) + "\"end\"";
            ASSERT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument(title), name, compress,
                                                        twoStep),
                      QString());
            const QByteArray bytes = ReadFile(name);
            if (compress) {
                // These two bytes are a zlib header. Read as one big-endian number they give 120 *
                // 256 + 218 = 30938 = 31 * 998, a multiple of 31 as the zlib format requires.
                EXPECT_EQ(quint8(bytes[0]), 120);
                EXPECT_EQ(quint8(bytes[1]), 218);
                EXPECT_EQ(xml::Inflate(bytes), SampleDocument(title)->SaveToXML());
            } else {
                EXPECT_TRUE(bytes.startsWith(kDeclaration));
            }
            EXPECT_FALSE(QFile::exists(name + "Temp"));
            auto back = TVRNManager::mOpenXMLDoc(name);
            ASSERT_TRUE(back);
            EXPECT_EQ(back->DocumentElement().Attribute("GUID"),
                      "{01234567-89AB-CDEF-0123-456789ABCDEF}");
            xml::TXMLNode root = back->DocumentElement().FindNode("KTRoot");
            EXPECT_EQ(root.Attribute("Title"), title);
            EXPECT_EQ(root.Attribute("Notes"), "a\r\nb");
            // An absent attribute reads as an empty string. Qt treats null and empty strings as
            // equal, so this line alone could not tell absent from empty; the attribute list is
            // checked in the test above.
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
    // XML is case-sensitive, so this is not a proper declaration by the standard, yet the open
    // must accept it and still reach the element after it.
    WriteFile(Path("upper"), "<?XML VERSION=\"1.0\"?><DocNode GUID=\"g\"/>");
    for (const char* name : {"lower", "upper"}) {
        auto doc = TVRNManager::mOpenXMLDoc(Path(name));
        ASSERT_TRUE(doc) << name;
        EXPECT_EQ(doc->DocumentElement().Attribute("GUID"), "g");
    }
}

TEST_F(XMLDocumentsTest, OpenGivesNothingForWhatCannotBeReadAndSaysWhy) {
    const QByteArray packed = xml::Deflate(SampleDocument("t")->SaveToXML());
    WriteFile(Path("empty"), "");
    WriteFile(Path("garbage"), "this is no document");
    // Half a stream still starts with the header of a compressed one, so it must be reported as
    // damaged and not as something that is no document.
    WriteFile(Path("truncated"), packed.left(packed.size() / 2));
    // Inflates without trouble and fails only in the parser, which separates damage to the XML
    // from damage to the stream.
    WriteFile(Path("unparsable"), xml::Deflate("<DocNode><unclosed></DocNode>"));
    WriteFile(Path("noElement"), "<?xml version=\"1.0\"?>");
    QDir(FDir.path()).mkdir("folder");
    // Opening a pipe for reading normally waits for a writer, and there is none here. The kind of
    // file must be found out first, or the test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe")).constData(), 0600), 0);
    // Opening follows the link: the error names the link's path but the kind of its target, "a
    // named pipe".
    ASSERT_TRUE(QFile::link(Path("pipe"), Path("linkToPipe")));
    const auto notRegular = [&](const char* yName, const char* yKind) {
        return Format(texts::kNotARegularFile, {Path(yName), yKind});
    };
    struct {
        const char* fName;
        QString fError; // "*": a text of the parser
    } const cases[] = {
        {"missing", Format(texts::kCannotOpenFile, {Path("missing"), QString(std::strerror(ENOENT))})},
        {"empty", xml::texts::kNotADocument},
        {"garbage", xml::texts::kNotADocument},
        {"truncated", xml::texts::kDamagedStream},
        {"unparsable", "*"},
        {"noElement", "*"},
        {"folder", notRegular("folder", "a folder")},
        {"pipe", notRegular("pipe", "a named pipe")},
        {"linkToPipe", notRegular("linkToPipe", "a named pipe")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fName);
        QString error;
        EXPECT_FALSE(TVRNManager::mOpenXMLDoc(Path(c.fName), &error));
        // The parser's own wording is not pinned, only the prefix put before it.
        if (c.fError == "*") EXPECT_TRUE(error.startsWith("Its XML text is damaged: ")) << error.toStdString();
        else EXPECT_EQ(error, c.fError);
    }
    // Reading this device to its end would not finish, so it has to be refused by its kind.
    // Systems without it skip the check.
    if (QFile::exists("/dev/zero")) {
        QString error;
        EXPECT_FALSE(TVRNManager::mOpenXMLDoc("/dev/zero", &error));
        EXPECT_EQ(error, Format(texts::kNotARegularFile, {"/dev/zero", "a device"}));
    }
}

// A byte-order mark of UTF-8 is taken, of plain and compressed documents alike.
TEST_F(XMLDocumentsTest, OpenTakesAUtf8ByteOrderMark) {
    const QByteArray text = "\xEF\xBB\xBF" + SampleDocument("marked")->SaveToXML();
    WriteFile(Path("plain"), text);
    // Here the mark lies inside the compressed stream and shows up only after inflating, so it has
    // to be skipped at that point as well.
    WriteFile(Path("packed"), xml::Deflate(text));
    EXPECT_EQ(TitleIn(Path("plain")), "marked");
    EXPECT_EQ(TitleIn(Path("packed")), "marked");
}

TEST_F(XMLDocumentsTest, DecompressRewindsTheStream) {
    const QByteArray text = SampleDocument("t")->SaveToXML();
    for (const QByteArray& content : {text, xml::Deflate(text)}) {
        QBuffer buffer;
        buffer.setData(content);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        // Leaves the stream at its end, where a plain read would yield nothing. The full text can
        // come back only if the function returns to the start first, for plain and compressed
        // content alike.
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
    // A missing file does not count as read-only, so the check does not stand in the way of a save
    // under a new name.
    EXPECT_FALSE(TVRNManager::mCheckForReadOnlyB(Path("missing")));
    EXPECT_FALSE(TVRNManager::mCheckForReadOnlyB(Path("rw")));
    EXPECT_TRUE(TVRNManager::mCheckForReadOnlyB(Path("ro")));
}

TEST_F(XMLDocumentsTest, TwoStepWriteRefusesAReadOnlyFileAndKeepsIt) {
    const QString name = Path("outline");
    WriteFile(name, "old content");
    QFile::setPermissions(name, QFile::ReadOwner);
    // On POSIX systems a rename needs write permission on the folder, not on the file it replaces.
    // The rename alone would therefore succeed, and the refusal has to come from an explicit check
    // of the old file.
    EXPECT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument("new"), name, true, true),
              Format(texts::kCouldNotBeDeleted, {name}));
    EXPECT_EQ(ReadFile(name), "old content");
    EXPECT_FALSE(QFile::exists(name + "Temp")); // no failure leaves a file behind
}

TEST_F(XMLDocumentsTest, AFolderInTheWayLeavesNoFileBehind) {
    const QString name = Path("folder");
    ASSERT_TRUE(QDir().mkdir(name));
    // A file cannot be renamed over a folder, so this failure comes at the rename, when the
    // temporary is already written. The save must then remove it, as the last check of the test
    // shows.
    EXPECT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument("new"), name, true, true),
              Format(texts::kCouldNotBeRenamed, {name + "Temp", name}));
    EXPECT_TRUE(QFileInfo(name).isDir());
    EXPECT_FALSE(QFile::exists(name + "Temp"));
}

TEST_F(XMLDocumentsTest, TwoStepWriteKeepsTheOldFilesPermissions) {
    const QString name = Path("private");
    WriteFile(name, "old");
    const auto mode = QFile::ReadOwner | QFile::WriteOwner;
    QFile::setPermissions(name, mode);
    ASSERT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument("new"), name, true, true),
              QString());
    // The file is replaced by a newly made one, so the old permissions must be carried over. In
    // Qt's flags the mode is 0x4000 + 0x2000 = 0x6000. The mask drops the digit 0x0700, which
    // repeats the rights of the current user and would spoil the comparison.
    EXPECT_EQ(QFile::permissions(name) & 0x7077, mode); // owner, group, others
}

// A one-step write goes into a regular file only, never through a link; the two-step
// temporary never follows a link either.
TEST_F(XMLDocumentsTest, OneStepWritesNoLinkAndATemporaryLinkIsNotFollowed) {
    if (!QFile::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const QString full = Path("full");
    // Writes to this device fail for lack of space, so a save that went through the link would
    // return a different error from the one expected.
    ASSERT_TRUE(QFile::link("/dev/full", full));
    EXPECT_EQ(TVRNManager::mSaveAndCompress(*SampleDocument("new"), full),
              Format(texts::kNotARegularFile, {full, "a symbolic link"}));

    const QString name = Path("outline");
    WriteFile(name, "old content");
    // The save can succeed only if this link is removed before the temporary is written; following
    // it would end in a write error.
    ASSERT_TRUE(QFile::link("/dev/full", name + "Temp"));
    EXPECT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument("new"), name, true, true), "");
    EXPECT_EQ(TitleIn(name), "new");
    EXPECT_FALSE(QFileInfo(name).isSymLink());
}

// A named pipe, a device or a socket under the name is refused at once, by either write;
// a reader holds the pipe open, so that a write into it would not wait.
TEST_F(XMLDocumentsTest, WritesRefuseWhatIsNoRegularFileWithoutWaiting) {
    const QString pipe = Path("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // With O_NONBLOCK the open for reading returns at once although no writer exists yet.
    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const QString refused = Format(texts::kNotARegularFile, {pipe, "a named pipe"});
    EXPECT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument("new"), pipe, true, true), refused);
    // The last argument false tells the save not to follow links; what is no regular file is
    // refused all the same.
    EXPECT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument("new"), pipe, true, true, false), refused);
    EXPECT_EQ(TVRNManager::mSaveAndCompress(*SampleDocument("new"), pipe), refused);
    char byte;
    // On an empty non-blocking pipe read gives 0 without a writer, or -1 if one still holds it
    // open. A result of 1 would mean that a save had put data into it.
    EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing was written into the pipe";
    ::close(reader);
    EXPECT_TRUE(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
    EXPECT_FALSE(QFile::exists(pipe + "Temp"));
}

// A link to the file: the link stays, and its target (through a chain of links, relative
// or absolute) is replaced by a file written beside it. Told not to follow, the save
// replaces the link and leaves what it points at alone.
TEST_F(XMLDocumentsTest, ALinkToTheFileKeepsTheLinkAndReplacesItsTarget) {
    ASSERT_TRUE(QDir(FDir.path()).mkdir("real"));
    const QString target = Path("real/outline");
    ASSERT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument("old"), target, true, true), "");
    // A relative target is resolved against the folder of the link, not the working directory of
    // the process, so the save has to do the same.
    ASSERT_EQ(::symlink("real/outline", QFile::encodeName(Path("relative")).constData()), 0);
    ASSERT_TRUE(QFile::link(Path("relative"), Path("chain")));
    for (const char* link : {"relative", "chain"}) {
        SCOPED_TRACE(link);
        // The link's own name serves as the title, so the second round cannot pass on what the
        // first one wrote.
        EXPECT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument(link), Path(link), true, true), "");
        EXPECT_TRUE(QFileInfo(Path(link)).isSymLink());
        EXPECT_EQ(TitleIn(target), link);
        // The temporary belongs beside the target, where the rename stays within one folder.
        // Neither that place nor the link's own may keep one.
        EXPECT_FALSE(QFile::exists(target + "Temp"));
        EXPECT_FALSE(QFile::exists(Path(link) + "Temp"));
    }

    const QString victim = Path("victim");
    WriteFile(victim, "keep me");
    ASSERT_TRUE(QFile::link(victim, Path("view")));
    EXPECT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument("view"), Path("view"), true, true, false), "");
    EXPECT_FALSE(QFileInfo(Path("view")).isSymLink());
    EXPECT_EQ(TitleIn(Path("view")), "view");
    EXPECT_EQ(ReadFile(victim), "keep me");
}

// A link that leads to nowhere (yet) is kept as other links are: the file it names is made,
// through a chain of links too. Where that file's folder is missing, the save fails with the
// file error and the link stays as it is.
TEST_F(XMLDocumentsTest, ADanglingLinkKeepsTheLinkAndItsTargetIsMade) {
    ASSERT_TRUE(QDir(FDir.path()).mkdir("real"));
    ASSERT_EQ(::symlink("real/outline", QFile::encodeName(Path("relative")).constData()), 0);
    ASSERT_TRUE(QFile::link(Path("relative"), Path("chain")));
    ASSERT_TRUE(QFile::link(Path("real/absolute"), Path("absolute")));
    const struct {
        const char* link;
        const char* target;
    } cases[] = {{"relative", "real/outline"}, {"absolute", "real/absolute"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument(c.link), Path(c.link), true, true), "");
        EXPECT_TRUE(QFileInfo(Path(c.link)).isSymLink());
        EXPECT_EQ(TitleIn(Path(c.target)), c.link);
        EXPECT_FALSE(QFile::exists(Path(c.target) + "Temp"));
    }
    // Makes both links dangling again, so the save through the chain has to create the file at its
    // far end.
    ASSERT_TRUE(QFile::remove(Path("real/outline")));
    EXPECT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument("chain"), Path("chain"), true, true), "");
    EXPECT_TRUE(QFileInfo(Path("chain")).isSymLink() && QFileInfo(Path("relative")).isSymLink());
    EXPECT_EQ(TitleIn(Path("real/outline")), "chain");

    const QString lost = Path("gone/outline");
    ASSERT_TRUE(QFile::link(lost, Path("lost")));
    // The error names the temporary beside the link's target, which shows that the link was
    // resolved before the write began.
    EXPECT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument("lost"), Path("lost"), true, true),
              Format(texts::kCannotCreateFile, {lost + "Temp", QString(std::strerror(ENOENT))}));
    EXPECT_EQ(QFileInfo(Path("lost")).symLinkTarget(), lost);
    // The save does not create missing folders.
    EXPECT_FALSE(QFile::exists(Path("gone")));
}

TEST_F(XMLDocumentsTest, WritingIntoAMissingFolderReturnsTheErrorText) {
    const QString name = Path("no/such/folder/outline");
    const QString expected =
        Format(texts::kCannotCreateFile, {name + "Temp", QString(std::strerror(ENOENT))});
    EXPECT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument("t"), name, true, true), expected);
    // The one-step write has no temporary, so its error names the file itself, without "Temp".
    EXPECT_EQ(TVRNManager::mSaveAndCompress(*SampleDocument("t"), name),
              Format(texts::kCannotCreateFile, {name, QString(std::strerror(ENOENT))}));
}

// Failures injected into the file operations: in each the old file stays as it was.
namespace {

// The values serve as indexes into kFaultNames, and the first three also into the expected texts
// of TwoStepFaultTest. A new or moved value needs the matching change there.
enum TFault { ftDiskFull, ftRenameFails, ftReadOnlyPrimary, ftFolderSyncFails };

// Passes each operation on to the real files except the one chosen by the fault, so the rest of a
// save runs as usual on the disk.
class TFaultyFiles : public TDocumentFiles {
public:
    explicit TFaultyFiles(TFault yFault) : FFault(yFault) {}
    bool IsReadOnly(const QString& yFileName) const override {
        // Only the destination appears read-only, not the temporary. Files that really are
        // read-only are still reported as such.
        return (FFault == ftReadOnlyPrimary && !yFileName.endsWith("Temp")) ||
               TDocumentFiles::IsReadOnly(yFileName);
    }
    QString WriteFile(const QString& yFileName, QByteArrayView yData, bool ySync,
                      bool yFresh) override {
        if (FFault != ftDiskFull) return TDocumentFiles::WriteFile(yFileName, yData, ySync, yFresh);
        // Half of the data is really written before the error is returned, for example 50 of 101
        // bytes. That leaves a partial temporary, which the save has to clear away.
        TDocumentFiles::WriteFile(yFileName, yData.first(yData.size() / 2), ySync, yFresh);
        return "disk full";
    }
    bool Rename(const QString& yFrom, const QString& yTo) override {
        // On the fault nothing is moved, so both files are still there when the save learns of the
        // failure.
        return FFault != ftRenameFails && TDocumentFiles::Rename(yFrom, yTo);
    }
    QString SyncFolder(const QString& yFolder) override {
        return FFault == ftFolderSyncFails ? QStringLiteral("sync failed") : TDocumentFiles::SyncFolder(yFolder);
    }

private:
    TFault FFault;
};

struct TFaultCase {
    TFault fFault;
};

// Indexed by TFault, so the order must match that of the enum.
const char* const kFaultNames[] = {"DiskFull", "RenameFails", "ReadOnlyPrimary", "FolderSyncFails"};

// Ends the test names with the fault, as in "/DiskFull", instead of a bare number. GoogleTest
// accepts only letters, digits and underscores here.
std::string FaultName(const ::testing::TestParamInfo<TFaultCase>& yInfo) {
    return kFaultNames[yInfo.param.fFault];
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TFaultCase. Without it a failure would print the raw bytes of the parameter.
void PrintTo(const TFaultCase& yCase, std::ostream* yOut) { *yOut << kFaultNames[yCase.fFault]; }

class TwoStepFaultTest : public ::testing::TestWithParam<TFaultCase> {};

} // namespace

TEST_P(TwoStepFaultTest, OldFileIsIntactAndTheErrorIsReturned) {
    QTemporaryDir dir;
    const QString name = dir.filePath("outline.tqOutline");
    const QString temporary = name + "Temp";
    // Saved with the real file operations, before the fault is installed, so that there is an
    // intact old file to protect.
    ASSERT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument("old"), name, true, true), "");
    const QByteArray old = ReadFile(name);

    TFaultyFiles files(GetParam().fFault);
    // Declared after the object it installs, so it is destroyed first and the faulty files outlive
    // their use.
    TDocumentFilesScope scope(files);
    // One text per fault, in the order of TFault. There is no entry for ftFolderSyncFails, so that
    // fault must not be added to this suite's values.
    const QString expected[] = {"disk full", Format(texts::kCouldNotBeRenamed, {temporary, name}),
                                Format(texts::kCouldNotBeDeleted, {name})};
    EXPECT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument("new"), name, true, true),
              expected[GetParam().fFault]);
    EXPECT_EQ(ReadFile(name), old);
    EXPECT_EQ(TitleIn(name), "old");
    EXPECT_FALSE(QFile::exists(temporary));
    // The check goes through the installed file operations as well: the file on the disk stays
    // writable, and just the simulated fault makes it read-only.
    EXPECT_EQ(TVRNManager::mCheckForReadOnlyB(name), GetParam().fFault == ftReadOnlyPrimary);
}

INSTANTIATE_TEST_SUITE_P(Faults, TwoStepFaultTest,
                         ::testing::Values(TFaultCase{ftDiskFull}, TFaultCase{ftRenameFails},
                                           TFaultCase{ftReadOnlyPrimary}),
                         FaultName);

// The folder sync comes after the rename: the new file is in place, but the save reports
// that it may not be on the disk yet.
TEST(TwoStepFolderSyncTest, AFailedFolderSyncIsTheWritesError) {
    QTemporaryDir dir;
    const QString name = dir.filePath("outline.tqOutline");
    // The real sync is tried before the scope replaces it, on a folder that exists and on one that
    // does not.
    EXPECT_EQ(DocumentFiles().SyncFolder(dir.path()), "");
    EXPECT_EQ(DocumentFiles().SyncFolder(dir.filePath("missing")),
              Format(texts::kCannotSyncFolder, {dir.filePath("missing"), QString(std::strerror(ENOENT))}));
    TFaultyFiles files(ftFolderSyncFails);
    TDocumentFilesScope scope(files);
    EXPECT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument("new"), name, true, true), "sync failed");
    // An error from this save does not mean that the old content is still there: the new document
    // can already be read under the name.
    EXPECT_EQ(TitleIn(name), "new");
    EXPECT_FALSE(QFile::exists(name + "Temp"));
}

TEST(TwoStepTemporaryTest, ALinkOrFileUnderTheTemporaryNameIsReplacedNeverFollowed) {
    QTemporaryDir dir;
    const QString name = dir.filePath("outline.tqOutline");
    const QString victim = dir.filePath("victim");
    WriteFile(victim, "keep me");
    // Takes the temporary's name in advance with a link to another file. A write that followed it
    // would overwrite the victim, and renaming the link into place would leave the document's name
    // a link.
    ASSERT_TRUE(QFile::link(victim, name + "Temp"));
    EXPECT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument("new"), name, true, true), "");
    EXPECT_EQ(ReadFile(victim), "keep me");
    EXPECT_EQ(TitleIn(name), "new");
    EXPECT_FALSE(QFileInfo(name).isSymLink());

    // The same name taken by an ordinary leftover file must not block the save, nor may its
    // content end up in the result.
    WriteFile(name + "Temp", "stale");
    EXPECT_EQ(TVRNManager::mSaveXMLWithOptionsB(*SampleDocument("newer"), name, true, true), "");
    EXPECT_EQ(TitleIn(name), "newer");
    EXPECT_FALSE(QFile::exists(name + "Temp"));
}
