// The shadow-file export of a branch: hand-written shadow files for both languages, the
// notes written back, the read-back and its questions, the command and the file errors.

#include "mainwindow/code_manager/code_export.h"

#include "framework/objects/manager.h"
#include "framework/persistence/document_files.h"
#include "mainwindow/code_manager/code_manager_texts.h"
#include "platform/core/exceptions.h"
#include "platform/rtf/rich_document.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "tests/mainwindow/code_manager/code_manager_fixture.h"
#include "tests/support/files.h"
#include "tests/support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace quill::testing {
namespace {

// Exports small hand-written outlines and compares the shadow text, the notes and the questions
// asked with the values spelled out here. Tests of the text set the notes of k and call mShadow(),
// which parses and resolves a command and returns the text; tests of files, imports and errors run
// mExportTheCodeBranch() and read the result from the temporary folder. Both ways can change the
// notes, because with GUIDs on a divider without one is given a token, so the order of calls
// matters. An import relies on an earlier export, whose markers tie the code in the source file to
// the dividers.
QString Blanks(qsizetype n) { return QString(n, u' '); }
// A line of the given text with the marker of GUID n in the fixed column.
QString Tagged(const QString& yLine, int n, bool yPascal = false) {
    // The marker starts at column 122 counted from zero. A longer line gets no blanks, and its
    // marker follows at once; the header line with its folder path can be that long.
    return yLine + Blanks(std::max<qsizetype>(0, 122 - yLine.size())) + (yPascal ? "(*~" : "/*~") + GuidText(n) +
           (yPascal ? "~*)" : "~*/") + "\r\n";
}

// Gives each test an empty node k below the fixture's top node, a temporary folder for its files
// and short ways to a command, the shadow text and a node's notes.
class CodeExportTest : public CodeOutlineFixture {
protected:
    QTemporaryDir dir;
    // Points into the outline, which holds the node; the fixture does not delete it.
    TKTRoot::TKey* k = nullptr;
    // The base class goes first, since the new node is added below the top node it provides.
    void SetUp() override {
        CodeOutlineFixture::SetUp();
        k = mAdd(top, {});
    }
    // Joins the options and a path in the temporary folder into a reference and resolves it.
    // Resolving has to come before the export, as it fills in the language, folder and names. A
    // parse error is reported but does not stop the test.
    TCodeManagerCommand mCommand(const char* yOptions, const QString& yFile = "Main.cs") {
        TCodeManagerCommand command =
            mParseCodeManagerCommand("[CodeManager:" + QString::fromLatin1(yOptions) + ":" + dir.filePath(yFile) + "]");
        EXPECT_EQ(command.fErrors, "");
        EXPECT_TRUE(mResolveCodeFile(command));
        return command;
    }
    // No questions are passed, so this suits options without an import. With # the call also
    // writes new GUIDs into the notes, and a second call starts from those.
    QString mShadow(const char* yOptions, const QString& yFile = "Main.cs") {
        return mShadowText(k, mCommand(yOptions, yFile), nullptr);
    }
    QString mNotes(TKTRoot::TKey* yKey) const { return yKey->pNotes->pValue(); }
};

TEST_F(CodeExportTest, CodeLinesTakeTheDividersOffsetAndLoseTrailingBlanks) {
    // The line before the first divider belongs to no section and is dropped. The divider stands
    // four blanks in, so a line with two blanks of its own ends up at six, and the line of blanks
    // becomes empty.
    k->pNotes->set_pValue(Lines({"skipped", "    ===", "  int a;  ", "   ", "b();"}));
    EXPECT_EQ(mShadow("----"), Lines({"      int a;", "", "    b();"}));
}

TEST_F(CodeExportTest, CharactersBeyondAsciiAreWrittenAtEveryPlaceOfALine) {
    // Lines are narrowed several characters at a time while they are ASCII: each length
    // and place of the first other character crosses those steps.
    for (const QString& other : {QStringLiteral("\u00E9"), QStringLiteral("\u20AC"), QStringLiteral("\U0001F600")}) {
        // Lengths 1 to 20 with each place in them make 210 lines for each character.
        for (int length = 1; length <= 20; ++length) {
            for (int at = 0; at < length; ++at) {
                QString line = QString(length, u'a');
                // The third character takes two UTF-16 units, so its line is one unit longer than
                // the length says.
                line.replace(at, 1, other);
                k->pNotes->set_pValue(Lines({"===", line}));
                EXPECT_EQ(mShadow("----"), Lines({line})) << line.toStdString();
            }
        }
    }
}

TEST_F(CodeExportTest, ChildrenFollowTheirMinorSectionsAndInactiveBranchesAreLeftOut) {
    // Two sections meet three active children: c0 follows A, c1 follows B, and c2, with no section
    // left to follow, comes after c1. The child of the inactive node goes with its parent.
    k->pNotes->set_pValue(Lines({"===", "A", "....", "B"}));
    mAdd(k, Lines({"===", "c0"}));
    TKTRoot::TKey* off = mAdd(k, Lines({"===", "off"}));
    mAdd(off, Lines({"===", "under off"}));
    off->pNodeIsActive->set_pValue(false);
    mAdd(k, Lines({"===", "c1"}));
    mAdd(k, Lines({"===", "c2"}));
    EXPECT_EQ(mShadow("----"), Lines({"A", "c0", "B", "c1", "c2"}));
    k->pNodeIsActive->set_pValue(false); // the selected node counts whatever its flag
    EXPECT_EQ(mShadow("----"), Lines({"A", "c0", "B", "c1", "c2"}));
}

TEST_F(CodeExportTest, ClassPathsFillTheClassNamePlaceholder) {
    k->pNotes->set_pValue(Lines({"[class Outer] ===", "class Outer {", "}"}));
    // The class path is joined from the parent's and the child's tokens. The placeholder matches
    // in upper or lower case, but not straight after a letter, so x<class name>.y stays. The blank
    // line between the braces is dropped.
    TKTRoot::TKey* child = mAdd(k, Lines({"  [class Inner]===", "void <CLASS NAME>.Run() {", "", "}",
                                          "x<class name>.y", "<Class Name>. z <class name>.w"}));
    // A divider without a class token takes over the path of the node above, here Outer.Inner.
    mAdd(child, Lines({"===", "deep <Class Name>.x"}));
    EXPECT_EQ(mShadow("----"), Lines({"class Outer {", "}", "  void Outer.Inner.Run() {", "  }", "  x<class name>.y",
                                      "  Outer.Inner. z Outer.Inner.w", "deep Outer.Inner.x"}));
}

TEST_F(CodeExportTest, NotesSectionsAreWrittenOnlyWithCodeNotes) {
    k->pNotes->set_pValue(Lines({"[notes] ===", "N"}));
    mAdd(k, Lines({"===", "c0"}));
    mAdd(k, Lines({"===", "c1"}));
    // The left-out section takes c0, the child that follows it, along. c1 has no section of its
    // own and is still written.
    EXPECT_EQ(mShadow("----"), Lines({"c1"}));
    EXPECT_EQ(mShadow("---+"), Lines({"N", "c0", "c1"}));
}

// Shows how the third option and a token in the summary's divider decide the side: + and ^ are
// defaults that a token overrides, while r keeps the comment beside the code even against [^].
TEST_F(CodeExportTest, CommentsBesideAndOnTop) {
    k->pNotes->set_pValue(Lines({"===", "l1", "line2", "l3", "l4"}));
    k->pSummary->set_pValue(Lines({"===", "c one", "c2"}));
    // The dashes line up the bars: l1 is three characters shorter than line2 and gets three. The
    // text is padded to the widest comment line, and a section with a comment ends in an extra
    // blank line.
    const QString beside = Lines({"l1 /*---| c one |*/", "line2 /*| c2    |*/", "l3", "l4", ""});
    EXPECT_EQ(mShadow("--+-"), beside);
    EXPECT_EQ(mShadow("--r-"), beside);
    const QString top = Lines({"/*| c one |*/", "/*| c2    |*/", "l1", "line2", "l3", "l4", ""});
    EXPECT_EQ(mShadow("--u-"), top);
    EXPECT_EQ(mShadow("--^-"), top);
    k->pSummary->set_pValue(Lines({"[>]===", "c one", "c2"}));
    EXPECT_EQ(mShadow("--^-"), beside);
    k->pSummary->set_pValue(Lines({"[^]===", "c one", "c2"}));
    EXPECT_EQ(mShadow("--+-"), top);
    EXPECT_EQ(mShadow("--r-"), beside);
    // Without comments the extra blank line goes too.
    EXPECT_EQ(mShadow("----"), Lines({"l1", "line2", "l3", "l4"}));
}

TEST_F(CodeExportTest, ACommentLongerThanTheCodeGoesOnTopAndTripleBarsStandAbove) {
    k->pNotes->set_pValue(Lines({"  ===", "x", "y"}));
    // Three plain comment lines do not fit beside two code lines, so the box moves on top although
    // + prefers the side. The triple-bar line stands between box and code, and both keep the
    // summary's offset of one blank while the code keeps its two.
    k->pSummary->set_pValue(Lines({" ===", "/// doc", "a", "b", "c"}));
    EXPECT_EQ(mShadow("-++-"), Lines({" /*| a |*/", " /*| b |*/", " /*| c |*/", " /// doc", "  x", "  y", ""}));
    // One plain line fits beside the code again. The second option governs the triple-bar line and
    // the third the box, each without the other.
    k->pSummary->set_pValue(Lines({" ===", "/// doc", "a"}));
    EXPECT_EQ(mShadow("-++-"), Lines({" /// doc", "  x /*| a |*/", "  y", ""}));
    EXPECT_EQ(mShadow("--+-"), Lines({"  x /*| a |*/", "  y", ""}));
    EXPECT_EQ(mShadow("-+--"), Lines({" /// doc", "  x", "  y", ""}));
}

TEST_F(CodeExportTest, CommentsWiderThanTheBoxWrapAtBlanksAndHyphens) {
    const QString word = QString(130, u'w');
    k->pNotes->set_pValue(Lines({"===", "x"}));
    // The first line is 135 characters long. Up to and including the hyphen it has 104, and the
    // next 20 would pass 120, so it breaks there and is padded with 16 blanks. The remainder of
    // 20, a blank and 10 makes 31.
    k->pSummary->set_pValue("===\r\n" + QString(100, u'a') + " bb-" + QString(20, u'c') + " " + QString(10, u'd') +
                            "\r\n" + word + "\r\n");
    const QStringList lines = mShadow("--u-").split("\r\n");
    // Three comment lines, the code line, the blank line after a commented section and the empty
    // piece that split() leaves after the last line break.
    ASSERT_EQ(lines.size(), 6) << lines.join("|").toStdString();
    EXPECT_EQ(lines[0], "/*| " + QString(100, u'a') + " bb-" + Blanks(16) + " |*/");
    EXPECT_EQ(lines[1], "/*| " + QString(20, u'c') + " " + QString(10, u'd') + Blanks(120 - 31) + " |*/");
    EXPECT_EQ(lines[2], "/*| " + word + " |*/"); // a longer word stays whole
    EXPECT_EQ(lines[3], "x");
}

TEST_F(CodeExportTest, RegionsWrapASectionAtItsIndent) {
    // The two blanks inside the token do not become part of the name. Region lines are expected at
    // five blanks and the code at four, with an empty line inside each end of the region.
    k->pNotes->set_pValue(Lines({"  [region  Tools] ===", "  x"}));
    EXPECT_EQ(mShadow("+---"), Lines({"     #region Tools", "", "    x", "", "     #endregion"}));
    EXPECT_EQ(mShadow("+---", "U.pas"), Lines({"     {$region 'Tools'}", "", "    x", "", "     {$endregion}"}));
    EXPECT_EQ(mShadow("----"), Lines({"    x"}));
}

TEST_F(CodeExportTest, GuidsTagEverySectionAndASecondExportChangesNothing) {
    k->pNotes->set_pValue(Lines({"===", "A", "....", "B"}));
    TKTRoot::TKey* c0 = mAdd(k, Lines({"===", "c0"}));
    const QString header = "/* " + dir.path() + "/Main.shadow.cs */";
    // A marker stands at the end of the line before the section it names. The first section has no
    // such line, which is why the header carries its marker. k's two dividers are numbered before
    // its child's, so A's line ends in 3 for c0, and c0's line in 2 for B.
    const QString expected = Tagged(header, 1) + Tagged("A", 3) + Tagged("c0", 2) + "B\r\n";
    EXPECT_EQ(mShadow("#---"), expected);
    EXPECT_EQ(mNotes(k), Lines({"[" + GuidText(1) + "]===", "A", "[" + GuidText(2) + "]....", "B"}));
    EXPECT_EQ(mNotes(c0), "[" + GuidText(3) + "]===\r\nc0\r\n");
    // Set back before the second export, so that mSavePrimary() below tells of that export alone.
    root->pPlug()->mResetPersistReady(false);
    EXPECT_EQ(mShadow("#---"), expected);
    EXPECT_EQ(mNotes(c0), "[" + GuidText(3) + "]===\r\nc0\r\n");
    EXPECT_FALSE(root->pPlug()->mSavePrimary()); // the notes were not written again
    // Read back, the file gives each GUID its code.
    TGuidCodeList list;
    list.mLoadFromStringList(mSplitSourceLines(expected));
    ASSERT_EQ(list.mCount(), 3);
    // The code of a GUID runs from the line after its marker to the next marked line, that line
    // included, or to the end of the file.
    EXPECT_EQ(list.mLocate(QUuid::fromString(GuidText(2)))->pCodeString(), "B\r\n");
    EXPECT_EQ(list.mLocate(QUuid::fromString(GuidText(3)))->pCodeString(), "c0\r\n");
}

TEST_F(CodeExportTest, AMarkerOnALineOfItsOwnMovesToTheLineBefore) {
    k->pNotes->set_pValue(Lines({"===", "A"}));
    // The child's first section is empty, so the marker of its second one would have no code line
    // before it. Both markers end up on A's line, 2 before 3.
    mAdd(k, Lines({"===", "....", "x"}));
    const QString shadow = mShadow("#---");
    EXPECT_EQ(shadow.split("\r\n")[1], Tagged("A", 2).chopped(2) + "/*~" + GuidText(3) + "~*/");
}

TEST_F(CodeExportTest, PascalJoinsThreePassesAndDropsBlankLinesAtKeywords) {
    // Each pass takes one main section from every node, so the child's first section comes before
    // k's second. The blank lines after type, before private and before END; go, in whatever case
    // the keyword is written; the two before x become one, and the one before type stays.
    k->pNotes->set_pValue(Lines({"===", "unit U;", "", "type", "", "  TFoo = class", "", "  private", "", "",
                                 "    x: Integer;", "", "  END;", "===", "implementation", "===", "end."}));
    mAdd(k, Lines({"===", "  procedure Run;", "===", "procedure <Class Name>.Run;", "===", "// three"}));
    // The placeholder stays as it is here, since no divider names a class.
    EXPECT_EQ(mShadow("----", "U.pas"),
              Lines({"unit U;", "", "type", "  TFoo = class", "  private", "", "    x: Integer;", "  END;",
                     "  procedure Run;", "implementation", "procedure <Class Name>.Run;", "end.", "// three"}));
    k->pNotes->set_pValue(Lines({"===", "a"}));
    // The header uses Pascal comment signs, and the shadow's extension is in lower case although
    // the command says U.Pas.
    EXPECT_EQ(mShadow("#---", "U.Pas").split("\r\n")[0],
              Tagged("(* " + dir.path() + "/U.shadow.pas *)", 1, true).chopped(2));
}

TEST_F(CodeExportTest, ImportsAreOfferedFromTheSourceFileTheCommandNames) {
    k->pNotes->set_pValue(Lines({"  ===", "  A", "  ....", "  B"}));
    mAdd(k, Lines({"===", "c0"}));
    EXPECT_NO_THROW(mExportTheCodeBranch(k, mCommand("#---"), nullptr));
    const QString shadow = QString::fromUtf8(ReadFile(dir.filePath("Main.shadow.cs")));
    // The source as edited: B changed, c0 changed.
    QString source = shadow;
    source.replace("    B\r\n", "    B2\r\n").replace("c0", "c0 new");
    // The file begins with a UTF-8 byte order mark, as an editor may leave one, and the header
    // line after it must still be read.
    WriteFile(dir.filePath("Main.cs"), "\xEF\xBB\xBF" + source.toUtf8());
    ScriptedImportQuestions questions;
    // Questions follow the order of the dividers in the outline, not of the lines in the file: k's
    // own section B is asked about before its child, though c0 stands above it in the source. So
    // B2 is taken and the change to c0 declined.
    questions.fAnswers = {true, false};
    mExportTheCodeBranch(k, mCommand("&---"), &questions);
    ASSERT_EQ(questions.fAsked.size(), 2);
    EXPECT_TRUE(questions.fAsked[0].startsWith("  B2\r\n___"));
    // The divider's offset is taken off again: four blanks in the source are two in the note.
    EXPECT_EQ(mNotes(k), Lines({"  [" + GuidText(1) + "]===", "  A", "  [" + GuidText(2) + "]....",
                                "  B2"}));
    EXPECT_EQ(mNotes(k->GetpItem(0)), "[" + GuidText(3) + "]===\r\nc0\r\n");
    // The shadow is written after the import, so it already holds the accepted line.
    EXPECT_TRUE(QString::fromUtf8(ReadFile(dir.filePath("Main.shadow.cs"))).contains("    B2\r\n"));
    // A Pascal export reads the .pas file it names.
    EXPECT_THROW(mExportTheCodeBranch(k, mCommand("&---", "Main.pas"), &questions), Exception);
}

// A rich-text note written back (a GUID given to a divider, an imported line) keeps its
// paragraphs and formats: only the changed lines change, in the formats around them.
TEST_F(CodeExportTest, ARichNoteWrittenBackKeepsItsFormats) {
    rtf::TCharFormat font;
    font.fFontName = "Notes Sans";
    font.fSize = 20;
    rtf::TCharFormat bold = font;
    bold.fBold = true;
    rtf::TRichDocument document;
    const auto paragraph = [&](std::initializer_list<std::pair<QString, rtf::TCharFormat>> yRuns, rtf::TAlignment yAlign) {
        rtf::TParagraph p;
        p.fFormat.fAlignment = yAlign;
        for (const auto& [text, format] : yRuns) p.mAppendText(text, format);
        document.fParagraphs.push_back(p);
    };
    // The divider changes format in the middle, just where the GUID token will go in.
    paragraph({{"[class Foo] ", font}, {"===", bold}}, rtf::TAlignment::Center);
    paragraph({{"int ", bold}, {"a;", font}}, rtf::TAlignment::Left);
    paragraph({{"int b;", font}}, rtf::TAlignment::Right);
    k->pNotes->set_pValue(QString::fromLatin1(rtf::WriteRtf(document)));
    mExportTheCodeBranch(k, mCommand("#---"), nullptr);
    const rtf::TRichDocument guids = rtf::ReadRtf(QStringView(mNotes(k)));
    rtf::TRichDocument expected = document;
    expected.fParagraphs[0] = {document.fParagraphs[0].fFormat, {}, {}};
    // The token takes the plain format of the text before it, and the marker stays bold.
    expected.fParagraphs[0].mAppendText(QString("[class Foo] [" + GuidText(1) + "]"), font);
    expected.fParagraphs[0].mAppendText(u"===", bold);
    EXPECT_EQ(guids, expected);
    // Yes to an edited line and a line added after the last
    const QString shadow = QString::fromUtf8(ReadFile(dir.filePath("Main.shadow.cs")));
    // The replacements work on a copy, because QString::replace() changes the string it is called
    // on.
    WriteFile(dir.filePath("Main.cs"), QString(shadow).replace("int a;", "int a2;").replace("int b;", "int b;\r\nint c;").toUtf8());
    ScriptedImportQuestions questions;
    questions.fAnswers = {true};
    mExportTheCodeBranch(k, mCommand("&---"), &questions);
    // Both edits lie in one section and are covered by one question.
    ASSERT_EQ(questions.fAsked.size(), 1);
    expected.fParagraphs[1] = {document.fParagraphs[1].fFormat, {}, {}};
    expected.fParagraphs[1].mAppendText(u"int ", bold);
    // The changed part keeps the format of the text it replaces; the added line below takes its
    // paragraph and character format from the last line.
    expected.fParagraphs[1].mAppendText(u"a2;", font);
    expected.fParagraphs.push_back({document.fParagraphs[2].fFormat, {}, {}});
    expected.fParagraphs.back().mAppendText(u"int c;", font);
    EXPECT_EQ(rtf::ReadRtf(QStringView(mNotes(k))), expected);
}

// An export, a read-back of the shadow as it stands and another: nothing is asked, no note
// changes and the shadow stays, with comments boxed above the code, beside it or not at all,
// triple bars on and off, plain notes and rich-text ones, in both languages.
TEST_F(CodeExportTest, AReadBackWithoutEditsAsksNothingAndChangesNothing) {
    // Each of the 20 combinations gets a branch of its own below top, so GUIDs and notes of an
    // earlier one do not reach it.
    for (const bool rich : {false, true}) {
        for (const char* file : {"Main.cs", "Main.pas"}) {
            for (const char* comments : {"--", "-+", "+^", "-u", "+r"}) {
                const std::string trace = std::string(comments) + " " + file + (rich ? " rich" : " plain");
                SCOPED_TRACE(trace);
                TKTRoot::TKey* key = mAdd(top, Lines({"  ===", "  int a;", "  ....", "  b();"}),
                                          Lines({"===", "a comment", "/// doc", "....", "second comment"}));
                // An empty last section in plain notes; in rich text a last line never divides.
                TKTRoot::TKey* one = mAdd(key, Lines({"===", "one();", "x();", "...."}) + (rich ? "z();\r\n" : ""),
                                          Lines({"[>]===", "beside"}));
                mAdd(one, Lines({"    ===", "deep();"}), Lines({"===", "/// deep doc", "deep comment"}));
                mAdd(key, Lines({"===", "two();"}), Lines({"===", "a comment longer than the code", "and more"}));
                const QByteArray options = QByteArray(comments) + "-"; // triple bars, comments, no notes
                mExportTheCodeBranch(key, mCommand("#" + options, file), nullptr);
                // Turned into rich text only after the first export, so these notes already carry
                // the GUIDs that the file's markers name.
                if (rich)
                    for (TKTRoot::TKey* node : {key, one, one->GetpItem(0), key->GetpItem(1)})
                        node->pNotes->set_pValue(Rtf(node->pNotes->pValue()));
                const QString shadow = dir.filePath(QString::fromLatin1(file).replace(".", ".shadow."));
                // QFile::copy() does not overwrite, and the source of the round before has the
                // same name.
                QFile::remove(dir.filePath(file));
                ASSERT_TRUE(QFile::copy(shadow, dir.filePath(file)));
                const std::vector<QString> notes = AllNotes(key);
                const QByteArray written = ReadFile(shadow);
                // The second pass meets the notes and the shadow as the first one left them, which
                // shows a change that appears only on repetition.
                for (int pass = 0; pass < 2; ++pass) {
                    ScriptedImportQuestions questions;
                    mExportTheCodeBranch(key, mCommand("&" + options, file), &questions);
                    EXPECT_EQ(questions.fAsked, QStringList());
                    EXPECT_EQ(questions.fUnplaced, QStringList());
                    EXPECT_EQ(AllNotes(key), notes);
                    EXPECT_EQ(ReadFile(shadow), written);
                }
            }
        }
    }
}

// A damaged marker keeps the next section's code out of the question before it; it and a
// GUID that matches no divider are named. A token that holds no GUID names its node.
TEST_F(CodeExportTest, MarkersThatCannotBePlacedAreNamedAndABadTokenNamesItsNode) {
    k->pNotes->set_pValue(Lines({"===", "A", "....", "B"}));
    mExportTheCodeBranch(k, mCommand("#---"), nullptr);
    QString source = QString::fromUtf8(ReadFile(dir.filePath("Main.shadow.cs")));
    // The Z is no hexadecimal digit, so the marker keeps its shape but holds no GUID. It is the
    // one on A's line that leads to B.
    source.replace("/*~" + GuidText(2), "/*~{0000000Z-0000-0000-0000-000000000002}");
    source += "C();" + Blanks(118) + "/*~" + GuidText(77) + "~*/\r\nforeign();\r\n";
    WriteFile(dir.filePath("Main.cs"), source.toUtf8());
    ScriptedImportQuestions questions;
    mExportTheCodeBranch(k, mCommand("&---"), &questions);
    // If the damaged marker were passed over as plain text, A's section would seem to have grown
    // by B and a question would follow.
    EXPECT_EQ(questions.fAsked, QStringList());
    ASSERT_EQ(questions.fUnplaced.size(), 1);
    EXPECT_EQ(questions.fUnplaced[0], "These markers of \"" + dir.filePath("Main.cs") +
                                          "\" could not be placed:\r\nline 2: a damaged marker\r\nline 4: " +
                                          GuidText(77) + " matches no divider\r\n");
    k->pTitle->set_pValue("The top code");
    mAdd(k, "[{0000000Z-0000-0000-0000-000000000001}]===\r\nbad\r\n")->pTitle->set_pValue("Bad child");
    // Caught by hand because the message is checked too: it must name the child with the bad token
    // and not the exported node.
    try {
        mExportTheCodeBranch(k, mCommand("#---"), nullptr);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "'{0000000Z-0000-0000-0000-000000000001}' is not a valid GUID value (in the node \"Bad child\")");
    }
}

TEST(CodeManagerCommand, ParametersAsATable) {
    struct Case {
        const char* fReference;
        bool fIsCommand;
        const char* fErrors;
        TCodeManagerPSet fOptions;
        const char* fFile;
    };
    // The rows cover the four positions: GUIDs, import or regions; triple bars; comments; code
    // notes. The command's name and the option letters match in either case, and blanks around the
    // file name go. Each wrong position adds its own line to the errors, and without a file name
    // the text is no command at all.
    const Case cases[] = {
        {"[CodeManager:#-+-:/Src/Main.cs]", true, "", {ExportGuids, GeneralComments}, "/Src/Main.cs"},
        {"[codemanager:&+^+: /a b/x.CS ]", true, "",
         {ExportGuids, ImportChangesUsingGuids, TripleBar, GeneralComments, TopDefaultForGeneralComments, CodeNotes}, "/a b/x.CS"},
        {"[CodeManager:!-u-:/x.pas]", true, "", {ExportGuids, ForceNewGuids, GeneralComments, AlwaysTop}, "/x.pas"},
        {"[CodeManager:+-R-:/x.pas]", true, "", {Regions, GeneralComments, AlwaysSide}, "/x.pas"},
        {"[CodeManager:x---:/a.cs]", true, "First position must be: -, +, #, &, !\r\n", {}, "/a.cs"},
        {"[CodeManager:-x?x;/a.cs]", true,
         "Second position must be: -, +\r\nThird position must be: -, +, ^, u, r\r\nFourth position must be: -, +\r\n"
         "A colon (:) must end the parameter section\r\n",
         {}, "/a.cs"},
        {"[CodeManager:----:]", false, "", {}, ""},
        {"[CodeManagers:----:/a.cs]", false, "", {}, ""},
    };
    for (const Case& c : cases) {
        const TCodeManagerCommand command = mParseCodeManagerCommand(QString::fromUtf8(c.fReference));
        EXPECT_EQ(command.fIsCommand, c.fIsCommand) << c.fReference;
        if (!c.fIsCommand) continue;
        EXPECT_EQ(command.fErrors, c.fErrors) << c.fReference;
        // The options are compared only for a command without errors; the file name below is
        // checked in both cases.
        if (command.fErrors.isEmpty()) {
            EXPECT_EQ(command.fOptions, c.fOptions) << c.fReference;
        }
        EXPECT_EQ(command.fFileName, c.fFile) << c.fReference;
    }
}

TEST(CodeManagerCommand, TheExtensionGivesTheLanguageAndTheNameMustBeAbsolute) {
    // Only the part after the last dot is the extension, so the name keeps .test and the shadow's
    // word goes between the two.
    TCodeManagerCommand command = mParseCodeManagerCommand("[CodeManager:#-+-:/Src/Main.test.cs]");
    ASSERT_TRUE(mResolveCodeFile(command));
    EXPECT_EQ(command.fLanguage, elCSharp);
    EXPECT_EQ(command.fFolder, "/Src");
    EXPECT_EQ(command.fName, "Main.test");
    EXPECT_EQ(command.fSourceFile, "/Src/Main.test.cs");
    EXPECT_EQ(mShadowFileName(command), "/Src/Main.test.shadow.cs");
    command = mParseCodeManagerCommand("[CodeManager:#-+-:/Src/U.PAS]");
    ASSERT_TRUE(mResolveCodeFile(command));
    EXPECT_EQ(command.fLanguage, elPascal);
    EXPECT_EQ(mShadowFileName(command), "/Src/U.shadow.pas");
    // The source keeps the spelling of the command, while the shadow above gets its extension in
    // lower case.
    EXPECT_EQ(command.fSourceFile, "/Src/U.PAS");
    command = mParseCodeManagerCommand("[CodeManager:#-+-:/Src/Main.txt]");
    EXPECT_FALSE(mResolveCodeFile(command));
    // An unknown extension gives false, but a name that is not absolute throws. A path with a
    // drive letter does not start at the root here and counts as relative.
    for (const char* relative : {"[CodeManager:#-+-:Main.cs]", "[CodeManager:#-+-:C:\\Src\\Main.cs]"}) {
        command = mParseCodeManagerCommand(relative);
        EXPECT_THROW(mResolveCodeFile(command), Exception) << relative;
    }
}

// File operations that fail at one step.
class FailingFiles : public TDocumentFiles {
public:
    // Chooses the step that fails: the write when set, otherwise the rename, which fails in any
    // case.
    bool fFailWrite = false;
    QString WriteFile(const QString& yFileName, QByteArrayView yData, bool ySync, bool yFresh) override {
        if (fFailWrite) {
            // Three bytes really reach the disk, so there is a partial file to clear away. The
            // data must be at least that long; the test's text has five bytes.
            TDocumentFiles::WriteFile(yFileName, yData.first(3), ySync, yFresh); // a part written
            return QStringLiteral("disk full");
        }
        return TDocumentFiles::WriteFile(yFileName, yData, ySync, yFresh);
    }
    bool Rename(const QString&, const QString&) override { return false; }
};

// Starts each test with a shadow file that already holds "old", so that a test can tell whether it
// was replaced or left alone.
class ShadowFileTest : public CodeExportTest {
protected:
    QString mShadowName() const { return dir.filePath("Main.shadow.cs"); }
    // Returns the message of the failed export, or an empty string when it succeeds. Other kinds
    // of exception pass through and fail the test.
    QString mError(const TCodeManagerCommand& yCommand) {
        try {
            mExportTheCodeBranch(k, yCommand, nullptr);
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    }
    void SetUp() override {
        CodeExportTest::SetUp();
        k->pNotes->set_pValue(Lines({"===", "new"}));
        WriteFile(mShadowName(), "old");
        // The group may read and others may not, a mix that a newly created file is unlikely to
        // have by chance.
        QFile::setPermissions(mShadowName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    }
};

// The shadow is replaced as an outline's file is: its permissions kept, a read-only one
// refused and left as it was, a link in its place kept and the file it leads to replaced.
TEST_F(ShadowFileTest, AReadOnlyShadowIsRefusedAndALinkKeepsLeadingToTheFileReplaced) {
    EXPECT_EQ(mError(mCommand("----")), "");
    EXPECT_EQ(ReadFile(mShadowName()), "new\r\n");
    // QFile::permissions() also reports what the current user may do; the mask leaves only the
    // owner, group and other bits to compare.
    const QFile::Permissions bits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                    QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(mShadowName()) & bits, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    k->pNotes->set_pValue(Lines({"===", "newer"}));
    // Replacing a file by a rename needs rights on the folder only, so the refusal has to come
    // from a look at the file's own permissions.
    QFile::setPermissions(mShadowName(), QFile::ReadOwner | QFile::ReadGroup);
    EXPECT_EQ(mError(mCommand("----")), "The shadow file \"" + mShadowName() + "\" could not be written: the file is read-only.");
    EXPECT_EQ(ReadFile(mShadowName()), "new\r\n");
    EXPECT_FALSE(QFile::exists(mShadowName() + "Temp"));
    const QString target = dir.filePath("elsewhere.cs");
    WriteFile(target, "old");
    // A link cannot be made under a name that exists.
    QFile::remove(mShadowName());
    ASSERT_TRUE(QFile::link(target, mShadowName()));
    EXPECT_EQ(mError(mCommand("----")), "");
    EXPECT_TRUE(QFileInfo(mShadowName()).isSymLink());
    EXPECT_EQ(ReadFile(target), "newer\r\n");
    EXPECT_FALSE(QFile::exists(target + "Temp"));
}

TEST_F(ShadowFileTest, AFailedWriteKeepsTheOldShadowAndLeavesNoTemporary) {
    // First the write stops partway, then the write succeeds and the rename fails. Either way the
    // old file must stay and the temporary one must go.
    for (bool failWrite : {true, false}) {
        FailingFiles files;
        files.fFailWrite = failWrite;
        // Declared after files, so the scope ends before the object it was given is destroyed.
        TDocumentFilesScope scope(files);
        const QString error = mError(mCommand("----"));
        EXPECT_TRUE(error.startsWith("The shadow file \"" + mShadowName())) << error.toStdString();
        EXPECT_EQ(ReadFile(mShadowName()), "old");
        EXPECT_FALSE(QFile::exists(mShadowName() + "Temp"));
    }
}

TEST_F(ShadowFileTest, AMissingFolderOrSourceIsAFileError) {
    EXPECT_TRUE(mError(mCommand("----", "no/Main.cs")).contains(dir.filePath("no/Main.shadow.cs")));
    const QString missing = mError(mCommand("&---"));
    EXPECT_TRUE(missing.startsWith("The source file \"" + dir.filePath("Main.cs"))) << missing.toStdString();
    EXPECT_EQ(ReadFile(mShadowName()), "old");
    // Skipping ends the test here; the checks above have already run.
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into a read-only folder";
    // The folder can be listed but takes no new file, while the old shadow itself stays writable.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_NE(mError(mCommand("----")), "");
    // Given back so that the temporary folder can be removed at the end.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ReadFile(mShadowName()), "old");
}

TEST_F(CodeExportTest, ADeepBranchExportsWithoutRecursion) {
    const int depth = 5000;
    mInTransaction([&] {
        TKTRoot::TKey* key = k;
        // Each step fills one node and adds the next, so 5000 nodes have a line of code and the
        // last one stays empty. With the header line that makes depth + 1 line feeds.
        for (int i = 0; i < depth; ++i) {
            key->pNotes->set_pValue(Lines({"===", "x"}));
            key = key->mAddItem();
        }
    });
    EXPECT_EQ(mShadow("#+^-").count(u'\n'), depth + 1);
}

// A branch larger than the text waits for at once: written in the order of the outline,
// and a bad token late in it stops the export with the notes before it written back.
TEST_F(CodeExportTest, ALargeBranchIsWrittenInOrderAndABadTokenInItStopsTheExport) {
    QString expected;
    std::vector<TKTRoot::TKey*> children;
    mInTransaction([&] {
        // 40 children with 20 each make 840 nodes below k, which has no notes of its own.
        for (int c = 0; c < 40; ++c) {
            children.push_back(mAdd(k, Lines({"===", QString("c%1").arg(c)})));
            expected += QString("c%1\r\n").arg(c);
            for (int g = 0; g < 20; ++g) {
                mAdd(children.back(), Lines({"===", QString("g%1.%2").arg(c).arg(g)}));
                expected += QString("g%1.%2\r\n").arg(c).arg(g);
            }
        }
    });
    EXPECT_EQ(mShadow("----"), expected);
    // Puts a good shadow on disk, which the failing exports below are compared with.
    mExportTheCodeBranch(k, mCommand("----"), nullptr);
    const QString shadow = dir.filePath("Main.shadow.cs");
    const QString bad = "[{0000000Z-0000-0000-0000-000000000001}]===\r\nbad\r\n";
    const auto stops = [&](TKTRoot::TKey* yCutBefore, TKTRoot::TKey* yLeft) {
        EXPECT_THROW(mExportTheCodeBranch(k, mCommand("#---"), nullptr), Exception);
        EXPECT_EQ(QString::fromUtf8(ReadFile(shadow)), expected); // the old shadow stays
        EXPECT_TRUE(mNotes(yCutBefore).startsWith("[{"));          // cut before the bad token: written back
        EXPECT_FALSE(mNotes(yLeft).startsWith("[{"));              // after it: no GUID
    };
    // The token is bad in the summary, although this export writes no comments. The node's notes
    // are cut before its summary, so they have their GUID by then.
    children[30]->pSummary->set_pValue(bad);
    stops(children[30], children[31]);
    // Cleared, or the next export would stop at this node again.
    children[30]->pSummary->set_pValue(QString());
    // Now the bad node is the last child of children[35], whose own notes come before it. The
    // first run stopped earlier, so neither 35 nor 36 has a GUID yet.
    mAdd(children[35], bad);
    stops(children[35], children[36]);
}

} // namespace
} // namespace quill::testing
