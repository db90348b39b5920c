// Writes the program's twenty-two built-in documents into one folder, named by their
// resource names, at build time: the seventeen colour schemes through the scheme writer,
// the help outline pair through the outline writer (from a tab-indented text), and the
// two report formats compressed from their XML text.
//
//   make_builtin_files <output folder> <resources source folder>

#include "colorschemes/built_in_schemes.h"
#include "colorschemes/scheme_transfer.h"
#include "framework/objects/manager.h"
#include "outline/outline_files.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/xml/zlib_streams.h"
#include "resources/built_in_scheme_table.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

using namespace quill;

namespace {

[[noreturn]] void Fail(const QString& yWhy) {
    std::fprintf(stderr, "make_builtin_files: %s\n", qPrintable(yWhy));
    std::exit(1);
}

QByteArray ReadAll(const QString& yName) {
    QFile file(yName);
    if (!file.open(QIODevice::ReadOnly)) Fail(QStringLiteral("cannot read ") + yName);
    return file.readAll();
}

void WriteAll(const QString& yName, const QByteArray& yData) {
    QFile file(yName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(yData) != yData.size())
        Fail(QStringLiteral("cannot write ") + yName);
}

// ---- colour schemes ----

void WriteScheme(const TOneColorScheme& yScheme, const QString& yFile) {
    const QString error = TColorSchemeTransfer::mExportOneColorScheme(&yScheme, yFile);
    if (!error.isEmpty()) Fail(error);
}

void WriteSchemes(const QString& yFolder) {
    TColorSchemeList list;
    list.mAddTheOriginalColorScheme();
    list.mAddThePrimaryBlackOnWhiteColorScheme();
    list.mAddThePrimaryWhiteOnBlackColorScheme();
    WriteScheme(*list.Items(0), yFolder + "/CS000");
    WriteScheme(*list.Items(1), yFolder + "/CS100");
    WriteScheme(*list.Items(2), yFolder + "/CS300");
    for (const TAuthoredScheme& authored : kAuthoredSchemes) {
        std::unique_ptr<TOneColorScheme> scheme = mBuildAuthoredScheme(authored, &list);
        WriteScheme(*scheme, yFolder + "/" + QString::fromLatin1(authored.fResource));
    }
}

// ---- the help outline ----

// The outline's notes font, given to its notes as typed notes get it: the main window's
// font, in its size.
constexpr const char* kNotesFont = "Tahoma";
constexpr int kNotesPoints = 10;

QString NotesRtf(const QStringList& yParagraphs) {
    rtf::TRichDocument document;
    rtf::TCharFormat format;
    format.fFontName = QString::fromLatin1(kNotesFont);
    format.fSize = kNotesPoints * 2;
    for (const QString& text : yParagraphs) {
        rtf::TParagraph paragraph;
        paragraph.fFormat.fSpaceAfter = 60;
        paragraph.mAppendText(text, format);
        document.fParagraphs.push_back(std::move(paragraph));
    }
    return QString::fromLatin1(rtf::WriteRtf(document));
}

// The text: one node per line, its depth the number of leading tabs; a line whose text
// begins with "> " is a paragraph of the notes of the node above it (of the outline
// before the first node); lines beginning with "#" and empty lines are skipped.
std::unique_ptr<TKTRoot> HelpOutline(const QString& yTextFile) {
    auto root = std::make_unique<TKTRoot>();
    root->pRootTitle->set_pValue(QStringLiteral("Quillmar Outline |Introduction and Help"));
    root->pColorSchemeName->set_pValue(QStringLiteral("100_Black_on_White"));
    root->poReFont()->pReCustomFontSize->set_pValue(kNotesPoints);
    root->poReFont()->pReCustomFontName->set_pValue(QString::fromLatin1(kNotesFont));
    root->poReFont()->pReUseCustomFontName->set_pValue(true);
    auto* version = root->pOVersion();
    version->pOMajorVersion->set_pValue(3);
    version->pOMinorVersion->set_pValue(2);
    version->pOReleaseNumber->set_pValue(0);
    version->pOBuildNumber->set_pValue(4070);
    root->pKey->pTitle->set_pValue(QStringLiteral("Quillmar Outline"));
    root->pKey->mHarnessExportList().Add({QStringLiteral("DE-MainDisplay-"), QStringLiteral("true"), pmSecondary});
    // The layout an outline keeps once shown: the tree on the left, half the main window's
    // first width (a showing without a kept layout would record one, a change to save).
    root->mHarnessExportList().Add({QStringLiteral("TPOI--MainDisplay-"), QStringLiteral("left -1 340 -1 -1"), pmPrimary});

    std::vector<TKTRoot::TKey*> path{root->pKey()};
    std::vector<std::pair<TKTRoot::TKey*, QStringList>> notes;
    QStringList outlineNotes;
    QString text = QString::fromUtf8(ReadAll(yTextFile));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        QString body = line;
        body.remove(QLatin1Char('\r'));
        int depth = 0;
        while (depth < body.size() && body[depth] == QLatin1Char('\t')) ++depth;
        body = body.mid(depth);
        if (body.isEmpty() || body.startsWith(QLatin1Char('#'))) continue;
        if (body.startsWith(QStringLiteral("> "))) {
            if (path.size() == 1) outlineNotes << body.mid(2);
            else notes.back().second << body.mid(2);
            continue;
        }
        if (depth + 1 > int(path.size())) Fail(QStringLiteral("a node too deep: ") + body);
        path.resize(std::size_t(depth) + 1);
        TKTRoot::TKey* key = path.back()->mAddItem();
        key->pTitle->set_pValue(body);
        path.push_back(key);
        notes.push_back({key, {}});
    }
    root->pOutlineNotes->set_pValue(NotesRtf(outlineNotes));
    for (auto& [key, paragraphs] : notes)
        if (!paragraphs.isEmpty()) key->pNotes->set_pValue(NotesRtf(paragraphs));
    // The first level open, the first node selected.
    for (int i = 0; i < root->pKey->Count(); ++i)
        if (root->pKey->GetpItem(i)->Count() > 0)
            root->pKey->GetpItem(i)->mHarnessExportList().Add(
                {QStringLiteral("DE-MainDisplay-"), QStringLiteral("true"), pmSecondary});
    if (root->pKey->Count() > 0)
        root->pKey->GetpItem(0)->mHarnessExportList().Add(
            {QStringLiteral("SEL-DE-MainDisplay-"), QStringLiteral("true"), pmSecondary});
    return root;
}

void WriteHelp(const QString& yFolder, const QString& yTextFile) {
    std::unique_ptr<TKTRoot> root = HelpOutline(yTextFile);
    const QString error = TKTRoot_Save::mXMLQuickSave(root.get(), true, true, false, yFolder + "/OutlineHelp",
                                                      yFolder + "/OutlineHelpEx", false);
    if (!error.isEmpty()) Fail(error);
}

// ---- report formats ----

void WriteReports(const QString& yFolder, const QString& ySource) {
    for (const char* name : {"RPMLA", "RPNotes", "RPNotesEx"}) {
        xml::TDeflater deflater(9);
        deflater.Write(ReadAll(ySource + "/reports/" + name + ".xml"));
        WriteAll(yFolder + "/" + name, deflater.Finish());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) Fail(QStringLiteral("usage: make_builtin_files <output folder> <source folder>"));
    QGuiApplication app(argc, argv);
    TVRNManager manager;
    gVRNManager = &manager;
    TColorSchemeList schemes;
    gColorSchemeList = &schemes;
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString source = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(out)) Fail(QStringLiteral("cannot make ") + out);
    WriteSchemes(out);
    WriteHelp(out, source + "/help/help_outline.txt");
    WriteReports(out, source);
    gColorSchemeList = nullptr;
    gVRNManager = nullptr;
    return 0;
}
