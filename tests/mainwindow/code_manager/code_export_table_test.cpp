// Generated branches of every kind of note, exported under a table of options in both
// languages: the shadow files' bytes and the notes written back hash as pinned. The notes
// mix dividers with tokens and GUIDs, comments beside and on top, regions, class paths,
// blank lines, closing braces, long comments, text outside ASCII and inactive children.

#include "mainwindow/code_manager/code_export.h"

#include "framework/objects/manager.h"
#include "tests/mainwindow/code_manager/code_manager_fixture.h"
#include "tests/support/files.h"
#include "tests/support/qt_printers.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quill::testing {
namespace {

// Builds outlines from a seed and checks that exporting them still gives the pinned hashes.
// TPicker is the one source of chance: Generate() hands it through NoteText() and Divider() to the
// line makers, and each draw moves its state on. The order and number of draws therefore shape the
// notes, so a draw added, dropped or moved changes what follows it and with it the hashes. mHash()
// sets the GUID counter back, generates a branch, exports it twice and hashes the shadow file and
// the notes, so a seed, options and file name give the same text in each run.
class TPicker {
public:
    explicit TPicker(quint32 ySeed) : FSeed(ySeed) {}
    quint32 operator()(quint32 yBelow) { return ((FSeed = FSeed * 1103515245u + 12345u) >> 16) % yBelow; }
    template <size_t N>
    const char* operator()(const char* const (&yTexts)[N]) { return yTexts[(*this)(N)]; }

private:
    quint32 FSeed;
};

QString CodeLine(TPicker& yPick) {
    static const char* const kLines[] = {
        "x = y;",      "  if (a) {",       "  }",          "}",
        "",            "   ",              "{",            "void <Class Name>.Run() {",
        "call(<class name>.x);", "int a;  ", "\tlast();", "/// not a comment here",
        "string s = \"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\";", "a<b> c;", "  return z;"};
    return QString::fromUtf8(yPick(kLines));
}

// One line in eight is wider than the 120 columns of a comment box, so wrapping is exercised; the
// others come from the short list, which holds an empty line and a triple-bar one.
QString CommentLine(TPicker& yPick) {
    static const char* const kLines[] = {"a comment", "/// doc line", "", "  indented note  ", "x",
                                         ("w\xC3\xBC" "rde")};
    if (yPick(8) == 0) {
        // Whole pieces of 9 or 12 characters are added until 150 is reached, so the line ends
        // between 150 and 161 characters and can break at blanks and hyphens.
        QString line;
        while (line.size() < 150) line += QString::fromLatin1(yPick(5) == 0 ? "half-way " : "wordy words ");
        // The other half of the long lines is one word of 135 characters, which offers no place to
        // break. The wordy line is built first either way, so its draws are used up in both cases.
        return yPick(2) ? line : QString(135, u'w');
    }
    return QString::fromUtf8(yPick(kLines));
}

// A divider: blanks, tokens, maybe a GUID token of its own, then the marker.
QString Divider(TPicker& yPick, const char* const (&yTokens)[6], const char* yMarker) {
    static const char* const kIndents[] = {"", "", "  ", "    ", " \t"};
    const char* token = yPick(yTokens); // picked first: the hashes were pinned in this order
    QString divider = QString::fromLatin1(yPick(kIndents)) + QString::fromLatin1(token);
    if (yPick(6) == 0) divider += QStringLiteral("[{x}]");
    // The numbers 900 to 949 lie far above the 1 at which the counter for new GUIDs starts. With
    // only 50 to choose from, a branch can hold the same GUID twice.
    if (yPick(5) == 0) divider += u'[' + GuidText(int(900 + yPick(50))) + u']';
    return divider + QString::fromLatin1(yMarker);
}

// Builds up to three main sections, each with up to three minor ones. Notes and summaries share
// the divider tokens and differ only in their lines, so a code note can carry a comment's side
// token and the other way round.
QString NoteText(TPicker& yPick, bool yComments) {
    static const char* const kMain[] = {"", "", "[class Foo] ", "[region  Tools] ", "[notes] ", "[class Bar][region R]"};
    static const char* const kMinor[] = {"", "", "[>]", "[^]", "  ", ""};
    QString text;
    const auto lines = [&](quint32 yMax) {
        // The count is drawn once, before the first line, and lies below yMax: lines(5) adds 0 to
        // 4 lines.
        for (quint32 n = yPick(yMax); n > 0; --n) text += (yComments ? CommentLine(yPick) : CodeLine(yPick)) + "\r\n";
    };
    if (yPick(4) == 0) lines(3); // before the first main divider
    for (quint32 main = yPick(4); main > 0; --main) {
        text += Divider(yPick, kMain, "===") + "\r\n";
        lines(5);
        for (quint32 minor = yPick(4); minor > 0; --minor) {
            text += Divider(yPick, kMinor, "....") + "\r\n";
            lines(5);
        }
    }
    if (yPick(10) == 0) text += QStringLiteral("no line break");
    // A line feed without its carriage return, which may directly follow the unfinished line
    // above.
    if (yPick(12) == 0) text += QStringLiteral("\nlone feed\r\n");
    return text;
}

// yKeys keys below yTop: each new one below the last, beside it or further up.
void Generate(TKTRoot::TKey* yTop, quint32 ySeed, int yKeys) {
    TPicker pick(ySeed * 7919u + 17u);
    // The chain from yTop to the node that takes the next key. It is not popped below one entry,
    // so back() is valid throughout.
    std::vector<TKTRoot::TKey*> path{yTop};
    mInTransaction([&] {
        yTop->pNotes->set_pValue(NoteText(pick, false));
        yTop->pSummary->set_pValue(NoteText(pick, true));
        for (int i = 0; i < yKeys; ++i) {
            // Draws 0 to 3 go down into the last child, 8 and 9 go up, and the rest, or a move
            // that is not possible, stay. Draws 5, 2, 9 give a first key below yTop, a second
            // below the first and a third beside the first.
            const quint32 r = pick(10);
            if (r < 4 && path.back()->Count() > 0) path.push_back(path.back()->GetpItem(path.back()->Count() - 1));
            else if (r > 7 && path.size() > 1) path.pop_back();
            TKTRoot::TKey* key = path.back()->mAddItem();
            key->pNotes->set_pValue(NoteText(pick, false));
            key->pSummary->set_pValue(NoteText(pick, true));
            if (pick(20) == 0) key->pNodeIsActive->set_pValue(false);
        }
    });
}

// Feeds the notes to the hash in outline order, inactive nodes included, with a stack of its own
// instead of recursion.
void AddNotes(QCryptographicHash& vHash, TKTRoot::TKey* yTop) {
    std::vector<TKTRoot::TKey*> stack{yTop};
    while (!stack.empty()) {
        TKTRoot::TKey* key = stack.back();
        stack.pop_back();
        vHash.addData(key->pNotes->pValue().toUtf8());
        // Pushed last to first, so the first child is popped next and its whole branch comes
        // before its sibling.
        for (int i = key->Count() - 1; i >= 0; --i) stack.push_back(key->GetpItem(i));
    }
}

class CodeExportTableTest : public CodeOutlineFixture {
protected:
    QTemporaryDir dir;
    // The shadow after a first and a second export (its folder as "DIR"), and the notes after each.
    QString mHash(quint32 ySeed, const char* yOptions, const char* yFile) {
        // New GUIDs are counted from here. Without the reset a hash would depend on how many cases
        // ran before it.
        gNextTestGuid = 1;
        TKTRoot::TKey* k = top->mAddItem();
        Generate(k, ySeed, 60);
        TCodeManagerCommand command = mParseCodeManagerCommand(QStringLiteral("[CodeManager:%1:%2]")
                                                                   .arg(QLatin1String(yOptions), dir.filePath(yFile)));
        EXPECT_TRUE(mResolveCodeFile(command));
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // The second pass starts from the notes the first one wrote back, so the hash also pins
        // what a repeated export does to them.
        for (int pass = 0; pass < 2; ++pass) {
            mExportTheCodeBranch(k, command, nullptr);
            // The temporary folder has another name in each run, and its path can stand in the
            // shadow's header line; unreplaced, it would change the hash.
            hash.addData(ReadFile(mShadowFileName(command)).replace(dir.path().toUtf8(), "DIR"));
            AddNotes(hash, k);
        }
        return QString::fromLatin1(hash.result().toHex().left(16));
    }
};

TEST_F(CodeExportTableTest, ShadowFilesAndNotesAreAsPinned) {
    struct Case {
        const char* fOptions;
        const char* fFile;
        const char* fHashes[4]; // seeds 1 to 4
    };
    // Equal hashes in a column are genuine: for seed 3 the eight Main.cs rows that have neither
    // GUIDs nor code notes share one result. No row uses &, so passing no questions to the export
    // is enough.
    const Case cases[] = {
        {"----", "Main.cs", {"9a22631de2ed6723", "4b356008a3cc6527", "601e9b4e31e6e6b4", "19c2814253564880"}},
        {"#-^-", "Main.cs", {"72d3bd0a1799ed9f", "4343f819aecb26d0", "10d670a94b505d65", "6f170de0c8af9388"}},
        {"#---", "Main.cs", {"dc1ee884e4aec531", "7e939eb33e57ec50", "10d670a94b505d65", "2dd83f19105c2611"}},
        {"--+-", "Main.cs", {"d1d8c83dd4311cab", "aad8279f161a52b0", "601e9b4e31e6e6b4", "4ce297b2f22f55b9"}},
        {"-++-", "Main.cs", {"c551d57f5c8194ee", "37dc9f69466151fb", "601e9b4e31e6e6b4", "13960154bb47e5f1"}},
        {"--u-", "Main.cs", {"4e4bc19a8b71a831", "b3662478af00cd32", "601e9b4e31e6e6b4", "9587813de95e3676"}},
        {"--r-", "Main.cs", {"3554bbfd32288d26", "aad8279f161a52b0", "601e9b4e31e6e6b4", "4ce297b2f22f55b9"}},
        {"-+--", "Main.cs", {"1531657d5c31632e", "b89afc94ec6a1bf7", "601e9b4e31e6e6b4", "53cb11ace0c78326"}},
        {"+---", "Main.cs", {"8b4a9a963fd88e91", "1b691c9c97998d68", "601e9b4e31e6e6b4", "67ede7897d29bf4f"}},
        {"+++-", "Main.cs", {"b818acd64326a2e6", "af8e9f4296bfd14c", "601e9b4e31e6e6b4", "b30c5f542fdda192"}},
        {"#+r+", "Main.cs", {"8c003cf30d26a2f6", "eb0de824a791d10d", "bc2e700a758be778", "7993a8a6be7af557"}},
        {"!-^-", "Main.cs", {"569189025d10511c", "bb2c16c9aeb1f0d1", "147ea8194dcc0fa7", "46768762efdfb134"}},
        {"---+", "Main.cs", {"f1f96647e78bd749", "a6e78fe8cedda2a5", "eb667ea1f74a83a5", "062cfd627ad13236"}},
        {"----", "U.pas", {"66f10ee22123d596", "54845330dc004fb1", "c5c7e1f0221fa07c", "937ea8e11a853588"}},
        {"#-^-", "U.pas", {"afd77fcb2b17b3d5", "1bc85d69bb6b0e37", "9760044a16867daa", "e1ef97b74aa71611"}},
        {"++++", "U.pas", {"581ed2e729539a1f", "ea88d62365736d74", "4307efe53f8a2cac", "cfcdfcd365e96728"}},
        {"#+u+", "U.pas", {"7047021e57265ec9", "701c456fade362dc", "a868c3922143779d", "9fd8e6a0ce876074"}},
        {"--r-", "U.pas", {"37e261ed29118cd7", "d61835f0b0aa49c3", "36ace3035d9c73a0", "25dd572a4333a07b"}},
    };
    for (const Case& c : cases)
        for (quint32 seed = 1; seed <= 4; ++seed)
            EXPECT_EQ(mHash(seed, c.fOptions, c.fFile), c.fHashes[seed - 1]) << c.fOptions << " " << c.fFile << " " << seed;
}

} // namespace
} // namespace quill::testing
