/*
 * Checks the files the program carries as resources and the step that installs them. A packed
 * resource goes through TUG to a file on disk and is then read back with the program's own
 * readers, so a fault in packing, installing or reading shows up here. The report files are also
 * checked in their source form. Later tests cover names already taken, writes that fail half way,
 * and the small rules for paths and words. Each install is run into folders under the fixture's
 * own path.
 */
#include "tests/startup/startup_fixture.h"

#include "colorschemes/built_in_schemes.h"
#include "colorschemes/scheme_transfer.h"
#include "outline/outline_files.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/zlib_streams.h"
#include "resources/built_in_resources.h"
#include "startup/built_in_files.h"
#include "tests/support/files.h"
#include "tests/support/qt_printers.h"

#include <QRegularExpression>
#include <cmath>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <sys/resource.h>

using namespace quill;
using namespace quill::testing;

namespace {

using BuiltInFilesTest = StartupFixture;

// QUILL_TEST_DATA has to be a string literal, since it is joined to the rest at compile time. The
// closing slash is needed because file names are appended directly.
const QString kReportSource = QStringLiteral(QUILL_TEST_DATA "/../../resources/reports/");

// Relative luminance of an sRGB colour, from 0 for black to 1 for white. Each channel is made
// linear and then weighted. Red sits in the lowest byte of a TColor, so 0x0000FF is pure red and
// gives 0.2126; with the bytes swapped the weights would hit the wrong channels.
double Luminance(TColor yColor) {
    const auto channel = [](int y) {
        const double c = y / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(yColor & 0xFF) + 0.7152 * channel((yColor >> 8) & 0xFF) +
           0.0722 * channel((yColor >> 16) & 0xFF);
}

// Runs from 1 for equal colours to 21 for black on white: (1 + 0.05) / (0 + 0.05). Taking the
// larger value on top makes the order of the arguments irrelevant, and the 0.05 keeps black from
// dividing by zero.
double Contrast(TColor a, TColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Sorted so that results can be compared with a fixed list. Folders and links without a target are
// left out, and a missing folder gives an empty list.
QStringList InstalledNames(const QString& yFolder) {
    QStringList names = QDir(yFolder).entryList(QDir::Files);
    names.sort();
    return names;
}

} // namespace

TEST_F(BuiltInFilesTest, EveryResourceOpensWithOurReaders) {
    // Relative folder names are placed under the base.
    TUG::mMakeDirectoriesAndInstallFilesAsNecessary(mPath("base"), "ColorSchemes", "Reports", "Outlines",
                                                    "Exports", kHelpVersion);
    TColorSchemeList schemes;
    for (const TBuiltInColorSchemeFile& file : kBuiltInColorSchemeFiles) {
        SCOPED_TRACE(file.fResource);
        const QString name = mPath("base/ColorSchemes/") + file.fFileName;
        ASSERT_EQ(TColorSchemeTransfer::mImportOneColorScheme(&schemes, name, true), csiAllOK);
        // All schemes go into one list, and the one just imported is the last.
        const TOneColorScheme* scheme = schemes.Items(schemes.Count() - 1);
        EXPECT_EQ(scheme->pColorSchemeName(), file.fSchemeName);
        ASSERT_EQ(scheme->mColorSetCount(), 14);
        // These three skip the contrast check but must still import, carry their name and hold 14
        // sets.
        const bool codeDefined = QByteArray(file.fResource) == "CS000" || QByteArray(file.fResource) == "CS100" ||
                                 QByteArray(file.fResource) == "CS300";
        for (int i = 0; i < 14 && !codeDefined; ++i) {
            const TOneColorSet* set = scheme->mColorSetAt(i);
            // On a white background 3.0 allows a luminance of 0.30 at most, as 1.05 / 0.35 is 3.
            EXPECT_GE(Contrast(set->mNodeColor1st(), scheme->pBackgroundColor()), 3.0) << i;
            EXPECT_GE(Contrast(set->mNodeColor2nd(), scheme->pBackgroundColor()), 3.0) << i;
        }
    }

    const QString help = mPath("base/Outlines/Quillmar Help 3.3.1.tqOutline");
    // The outline and its view file are loaded as a pair; the second name is the first with "Ex"
    // added.
    std::unique_ptr<TKTRoot> root = TKTRoot_Load::mXMLQuickLoad(help, help + "Ex", true);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->pRootTitle->pValue(), "Quillmar Outline |Introduction and Help");
    const auto* v = root->pOVersion();
    // The version stored inside the file, which is not the 3.3.1 in its name.
    EXPECT_EQ(QList<int>({v->pOMajorVersion->pValue(), v->pOMinorVersion->pValue(), v->pOReleaseNumber->pValue(),
                          v->pOBuildNumber->pValue()}),
              QList<int>({3, 2, 0, 4070}));
    EXPECT_GT(root->pKey->Count(), 2);
    EXPECT_FALSE(root->pKey->GetpItem(0)->pNotes->pValue().isEmpty());
    const auto guidOf = [](const QString& yFile) {
        return TVRNManager::mOpenXMLDoc(yFile)->DocumentElement().Attribute("GUID");
    };
    EXPECT_EQ(guidOf(help), guidOf(help + "Ex"));
    // Text that cannot be unpacked becomes empty, so the checks below fail instead of reading a
    // missing value.
    const QString view = QString::fromUtf8(xml::XMLTextOf(ReadFile(help + "Ex")).value_or(QByteArray()));
    EXPECT_TRUE(view.contains("SEL-DE-MainDisplay-=\"true\""));
    EXPECT_TRUE(view.contains("DE-MainDisplay-=\"true\""));

    // Compares the whole folder, so a file too many fails as well as one too few.
    EXPECT_EQ(InstalledNames(mPath("base/Reports")),
              QStringList({"MLA.tqReport", "Only the Notes.tqReport", "Only the Notes.tqReportEx"}));
    EXPECT_TRUE(QFileInfo(mPath("base/Exports")).isDir());
    EXPECT_FALSE(BuiltInResource("NoSuchResource"));
}

// Until the report reader exists: the supplied form of the two report files.
TEST_F(BuiltInFilesTest, ReportFilesKeepTheSuppliedForm) {
    for (const char* name : {"RPMLA", "RPNotes", "RPNotesEx"}) {
        SCOPED_TRACE(name);
        const QByteArray text = ReadFile(kReportSource + name + ".xml");
        EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<DocNode "));
        // Equal counts mean that each line feed belongs to a CR LF pair; a single bare one would
        // make them differ.
        EXPECT_FALSE(text.contains("\n") && text.count("\n") != text.count("\r\n"));
        EXPECT_FALSE(text.contains("NodeActiveInactiveFilter"));
        const std::optional<QByteArray> packed = BuiltInResource(name);
        ASSERT_TRUE(packed);
        EXPECT_EQ(xml::XMLTextOf(*packed).value_or(QByteArray()), text); // the generator only compresses
        std::unique_ptr<xml::TXMLDocument> doc = xml::TXMLDocument::LoadFromXML(QByteArray(text));
        ASSERT_TRUE(doc);
        // Serial numbers: 1 up, depth-first, in document order; pointers name sets of their list.
        std::vector<xml::TXMLNode> stack{doc->DocumentElement().FindNode("QOReport")};
        std::map<int, QString> kinds;
        int expected = 1;
        while (!stack.empty()) {
            xml::TXMLNode node = stack.back();
            stack.pop_back();
            // TheList nodes carry no serial number and do not move the count on, but their
            // children are still visited.
            if (node.NodeName() != "TheList") {
                EXPECT_EQ(node.Attribute("SN"), QString::number(expected)) << node.NodeName().toStdString();
                // Remembers which kind of node each number belongs to, for the pointer check
                // below.
                kinds[expected++] = node.NodeName();
            }
            std::vector<xml::TXMLNode> children;
            for (const xml::TXMLNode child : node.ChildNodes()) children.push_back(child);
            for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
        }
        const xml::TXMLNode report = doc->DocumentElement().FindNode("QOReport");
        // The view file has its numbering checked but holds none of the pointers.
        if (QByteArray(name) == "RPNotesEx") {
            EXPECT_EQ(report.Attribute("SEL-DE-MainView-"), "true");
            continue;
        }
        EXPECT_EQ(report.Attribute("TPOI--MainView-"), "left -1 -1 -1 -1");
        const std::pair<const char*, const char*> pointers[] = {
            {"LevelPrefix", "OneLevePrefixOrderedSet"},         {"LevelColor", "OneLevelColorOrderSet"},
            {"LevelColorSecond", "OneLevelColorOrderSet"},      {"LevelFontStyles", "OneLevelStylesOrderedSet"},
            {"LevelPercentSize", "OneLevelPercentSizeOrderedSet"}, {"LevelFontNameFirst", "LevelFontNameSet"}};
        // Each attribute holds a serial number. A missing one converts to 0, which no node has as
        // numbering starts at 1, so the lookup gives an empty kind and the check fails.
        for (const auto& [attribute, kind] : pointers)
            EXPECT_EQ(kinds[report.Attribute(attribute).toInt()], kind) << attribute;
    }
    const auto guid = [](const char* yName) {
        auto doc = xml::TXMLDocument::LoadFromXML(ReadFile(kReportSource + yName + ".xml"));
        return doc->DocumentElement().Attribute("GUID");
    };
    EXPECT_EQ(guid("RPMLA"), "");
    EXPECT_FALSE(guid("RPNotes").isEmpty());
    // The shared GUID ties a report to its view file, as it does for the help outline.
    EXPECT_EQ(guid("RPNotes"), guid("RPNotesEx"));
}

TEST_F(BuiltInFilesTest, InstallLeavesEveryNameThatIsTakenAndBringsBackWhatIsMissing) {
    const QString base = mPath("base");
    const QString schemes = mPath("elsewhere/Schemes"); // an absolute folder stands for itself
    TUG::mMakeDirectoriesAndInstallFilesAsNecessary(base, schemes, "Reports", "Outlines", "Exports", kHelpVersion);
    EXPECT_EQ(InstalledNames(schemes).size(), 17);
    EXPECT_FALSE(QFileInfo(base + "/ColorSchemes").exists());

    const QString notes = base + "/Reports/Only the Notes.tqReport";
    const QString notesEx = notes + "Ex";
    // Three cases for the second install: a file the user changed, a file that is gone, and a name
    // held by a link to nowhere.
    WriteFile(notes, "edited by the user");
    QFile::remove(notesEx);
    QFile::remove(base + "/Reports/MLA.tqReport");
    ASSERT_TRUE(QFile::link(base + "/nowhere", base + "/Reports/MLA.tqReport")); // dangling
    TUG::mMakeDirectoriesAndInstallFilesAsNecessary(base, schemes, "Reports", "Outlines", "Exports", kHelpVersion);
    EXPECT_EQ(ReadFile(notes), "edited by the user");
    // The installed file holds the packed bytes just as the resource has them.
    EXPECT_EQ(ReadFile(notesEx), *BuiltInResource("RPNotesEx"));
    EXPECT_TRUE(QFileInfo(base + "/Reports/MLA.tqReport").isSymLink());
    // An existence test that follows links would call the name free, and the write would then go
    // through the link and create this file.
    EXPECT_FALSE(QFileInfo::exists(base + "/nowhere"));
    EXPECT_EQ(InstalledNames(base + "/Reports").size(), 2); // the link is no file
    const QFileInfo installed(notesEx);
    EXPECT_FALSE(installed.permissions() & QFileDevice::WriteOther);
    EXPECT_TRUE(installed.permissions() & QFileDevice::WriteOwner);
}

TEST_F(BuiltInFilesTest, AFailedWriteLeavesNothingUnderTheName) {
    mMakeFolder("out");
    const QString name = mPath("out/CS000.tqColorScheme");
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered; the hard one stays, so the old value can be set again
    // without special rights.
    struct rlimit small = old;
    small.rlim_cur = 16;
    // Going over the limit raises SIGXFSZ, which would end the test process by default. Ignored,
    // it lets the write fail with an error that the code can turn into an exception.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(TUG::mSaveResourceAsFile("CS000", name), Exception);
    // Limit and handler belong to the whole process, so they are put back before anything else is
    // written. EXPECT_THROW, unlike an ASSERT, goes on to this line even when the check fails.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, handler);
    // Neither a cut-off file nor a temporary one may remain, or the next install would take the
    // name as used.
    EXPECT_TRUE(QDir(mPath("out")).isEmpty());
    mTouch("out/blocker");
    // A folder below a plain file cannot be created, and the install has to throw rather than
    // carry on without its base.
    EXPECT_THROW(TUG::mMakeDirectoriesAndInstallFilesAsNecessary(mPath("out/blocker/base"), "a", "b", "c", "d",
                                                                 kHelpVersion),
                 Exception);
}

TEST(BuiltInFilesRules, LocationsAndWords) {
    // A location counts when it is the base or lies below it. The match must end at a separator,
    // so "/programs" is not inside "/prog"; extra slashes are ignored, letter case is not, and a
    // parent of the base does not count.
    const struct {
        const char* fBase;
        const char* fLocation;
        bool fContains;
    } kLocations[] = {{"/prog", "/programs", false}, {"/prog", "/prog/data", true}, {"/prog", "/prog", true},
                      {"/prog/", "/prog//data/", true}, {"/Prog", "/prog/data", false}, {"", "/prog", false},
                      {"/prog/data", "/prog", false}};
    for (const auto& c : kLocations)
        EXPECT_EQ(TUG::mLocationContainsBase(c.fBase, c.fLocation), c.fContains) << c.fBase << " " << c.fLocation;
    // The part before the separator is trimmed and compared without regard to case, so " Open "
    // matches "OPEN". With nothing before the separator, or no separator at all, there is no
    // match.
    EXPECT_TRUE(TUG::mMatchStartsWith(" Open : x", ":", {"run", "OPEN"}));
    EXPECT_FALSE(TUG::mMatchStartsWith(":open", ":", {"open"}));
    EXPECT_FALSE(TUG::mMatchStartsWith("open", ":", {"open"}));
    EXPECT_EQ(TUG::mDoubleAnySingleQuotes("it's 'x'"), "it''s ''x''");
}
