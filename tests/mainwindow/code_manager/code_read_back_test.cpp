// Reading an edited source back into the notes: the source's code of each section is
// compared with what the export wrote there, line by line, and only an edit is offered.

#include "mainwindow/code_manager/code_export.h"

#include "tests/mainwindow/code_manager/code_manager_fixture.h"
#include "tests/support/files.h"
#include "tests/support/qt_printers.h"

#include "platform/rtf/rtf.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quill::testing {
namespace {

// One node of a branch: its parent (an earlier node; -1 for the branch's top), notes, summary.
struct TNode {
    int fParent;
    QStringList fNotes;
    QStringList fSummary;
};

QString Joined(const QStringList& yLines) {
    QString text;
    for (const QString& line : yLines) text += line + "\r\n";
    return text;
}

class CodeReadBackTest : public CodeOutlineFixture {
protected:
    QTemporaryDir dir;
    TCodeManagerCommand mCommand(const QString& yOptions, const QString& yFile) {
        TCodeManagerCommand command = mParseCodeManagerCommand("[CodeManager:" + yOptions + ":" + dir.filePath(yFile) + "]");
        EXPECT_EQ(command.fErrors, "");
        EXPECT_TRUE(mResolveCodeFile(command));
        return command;
    }
    std::vector<TKTRoot::TKey*> mBranch(const std::vector<TNode>& yNodes) {
        std::vector<TKTRoot::TKey*> keys;
        for (const TNode& node : yNodes)
            keys.push_back(mAdd(node.fParent < 0 ? top : keys[size_t(node.fParent)], Joined(node.fNotes), Joined(node.fSummary)));
        return keys;
    }
    // An export with GUIDs, its shadow copied as the source.
    void mExportAsSource(TKTRoot::TKey* yKey, const QString& yOptions, const QString& yFile) {
        mExportTheCodeBranch(yKey, mCommand("#" + yOptions, yFile), nullptr);
        mSetSource(QString::fromUtf8(ReadFile(mShadowName(yFile))), yFile);
    }
    QString mShadowName(const QString& yFile) const { return dir.filePath(QString(yFile).replace(".", ".shadow.")); }
    QString mSource(const QString& yFile) const { return QString::fromUtf8(ReadFile(dir.filePath(yFile))); }
    void mSetSource(const QString& yText, const QString& yFile) { WriteFile(dir.filePath(yFile), yText.toUtf8()); }
    // A read-back: the questions asked, each answered as yAnswers says (No beyond them).
    ScriptedImportQuestions mReadBack(TKTRoot::TKey* yKey, const QString& yOptions, const QString& yFile,
                                      std::vector<bool> yAnswers = {}) {
        ScriptedImportQuestions questions;
        questions.fAnswers = std::move(yAnswers);
        mExportTheCodeBranch(yKey, mCommand("&" + yOptions, yFile), &questions);
        return questions;
    }
    static QString mPlainNotes(TKTRoot::TKey* yKey) {
        QString all;
        for (const QString& notes : AllNotes(yKey)) all += rtf::PlainText(notes) + "\n|\n";
        return all;
    }
};

// Branches that hold what an export changes or leaves out, each with one edit of the
// source: a text that stands once in the source and once in the notes.
struct TCase {
    const char* fName;
    std::vector<TNode> fNodes;
    const char* fFrom;
    const char* fTo;
};

const TCase kCases[] = {
    {"a code line that reads as the summary's triple-bar line",
     {{-1, {"[class Foo] ===", "public class Foo {", "....", "    /// doc line", "    void Bar() {}", "}"}, {"===", "/// doc line"}}},
     "Bar()", "Baz()"},
    {"code that holds the summary's comment",
     {{-1, {"===", "{ TODO }", "y := 2; { TODO }", "z := 3;"}, {"===", "TODO"}}},
     "z := 3", "z := 4"},
    {"an empty line before the next section and before a child",
     {{-1, {"===", "int a;", "", "....", "int b;", ""}, {"===", "a comment"}},
      {0, {"===", "child();", ""}, {}},
      {0, {"===", "other();"}, {}}},
     "int a;", "int a2;"},
    {"trailing blanks and an empty line before a closing brace",
     {{-1, {"===", "void F() {   ", "  x();", "", "}", "int tail;  "}, {"===", "one", "two"}}},
     "x();", "y();"},
    {"a method filed under its declaration, with the class name to fill in",
     {{-1, {"[class TFoo] ===", "TFoo = class", "end;"}, {}},
      {0, {"    ===", "procedure Run;", "===", "procedure <Class Name>.Run;", "begin", "  go;", "end;"}, {"===", "runs"}}},
     "procedure Run;", "procedure Run(x: Integer);"},
    {"children with offsets under minor sections, comments beside",
     {{-1, {"  ===", "  a();", "  ....", "  b();"}, {"===", "first comment", "....", "second"}},
      {0, {"    ===", "  deep();", "  more();"}, {"[>]===", "beside"}},
      {1, {"      ===", "last();"}, {"===", "/// grand doc"}}},
     "deep();", "deeper();"},
    {"blank lines that a Pascal shadow drops at keywords",
     {{-1, {"===", "type", "", "  TFoo = class", "  private", "", "    x: Integer;", "", "  end;"}, {"===", "a type"}}},
     "x: Integer", "x: Int64"},
};

// With each option for comments, in both languages, with plain and rich notes: a read-back
// of the shadow as it stands asks nothing and changes nothing; an edit of one line is asked
// about once and Yes changes exactly that line in the notes; then the same source asks
// nothing more.
TEST_F(CodeReadBackTest, AnEditAndOnlyAnEditIsOfferedAndYesChangesExactlyThatLine) {
    for (const TCase& c : kCases) {
        for (const char* file : {"Main.cs", "Main.pas"}) {
            for (const char* comments : {"--", "+-", "-+", "++", "-u", "+r", "+^"}) {
                for (const bool rich : {false, true}) {
                    SCOPED_TRACE(std::string(c.fName) + ", " + file + ", " + comments + (rich ? ", rich" : ", plain"));
                    const std::vector<TKTRoot::TKey*> keys = mBranch(c.fNodes);
                    const QString options = QString::fromLatin1(comments) + "-";
                    mExportAsSource(keys[0], options, file);
                    if (rich)
                        for (TKTRoot::TKey* key : keys) key->pNotes->set_pValue(Rtf(key->pNotes->pValue()));
                    const std::vector<QString> notes = AllNotes(keys[0]);
                    const QByteArray shadow = ReadFile(mShadowName(file));
                    for (int round = 0; round < 2; ++round) {
                        const ScriptedImportQuestions asked = mReadBack(keys[0], options, file, {true});
                        EXPECT_EQ(asked.fAsked, QStringList());
                        EXPECT_EQ(asked.fUnplaced, QStringList());
                        EXPECT_EQ(AllNotes(keys[0]), notes);
                        EXPECT_EQ(ReadFile(mShadowName(file)), shadow);
                    }
                    QString source = mSource(file);
                    const QString plain = mPlainNotes(keys[0]);
                    ASSERT_EQ(source.count(QLatin1String(c.fFrom)), 1) << source.toStdString();
                    ASSERT_EQ(plain.count(QLatin1String(c.fFrom)), 1);
                    mSetSource(source.replace(QLatin1String(c.fFrom), QLatin1String(c.fTo)), file);
                    EXPECT_EQ(mReadBack(keys[0], options, file, {true}).fAsked.size(), 1);
                    EXPECT_EQ(mPlainNotes(keys[0]), QString(plain).replace(QLatin1String(c.fFrom), QLatin1String(c.fTo)));
                    const std::vector<QString> edited = AllNotes(keys[0]);
                    EXPECT_EQ(mReadBack(keys[0], options, file, {true}).fAsked, QStringList());
                    EXPECT_EQ(AllNotes(keys[0]), edited);
                }
            }
        }
    }
}

// The question shows the source's code, then the notes', each on lines of its own (the plain
// text of a rich-text note has no final line break); lines typed in the source lose the
// prefix the export put before the section's lines. No keeps the notes, Yes takes the code.
TEST_F(CodeReadBackTest, TheQuestionShowsBothAndNoKeepsTheNotes) {
    for (const bool rich : {false, true}) {
        SCOPED_TRACE(rich ? "rich" : "plain");
        TKTRoot::TKey* key = mBranch({{-1, {"    ===", "old", "kept  "}, {}}})[0];
        mExportAsSource(key, "---", "Main.cs");
        if (rich) key->pNotes->set_pValue(Rtf(key->pNotes->pValue()));
        mSetSource(mSource("Main.cs").replace("    old\r\n", "    new a\r\n    b\r\n  short\r\n"), "Main.cs");
        const QString notes = key->pNotes->pValue();
        const ScriptedImportQuestions no = mReadBack(key, "---", "Main.cs", {false});
        ASSERT_EQ(no.fAsked.size(), 1);
        EXPECT_EQ(no.fAsked[0], "new a\r\nb\r\n  short\r\nkept  \r\n_____________________________________\r\nold\r\nkept  \r\n"
                                "_____________________________________\r\nCopy changes?");
        EXPECT_EQ(key->pNotes->pValue(), notes);
        const QString plain = rtf::PlainText(notes);
        EXPECT_EQ(mReadBack(key, "---", "Main.cs", {true}).fAsked.size(), 1);
        EXPECT_EQ(rtf::PlainText(key->pNotes->pValue()), QString(plain).replace("old\r\n", "new a\r\nb\r\n  short\r\n"));
    }
}

TEST_F(CodeReadBackTest, ALongQuestionGoesToAPlainBoxFirst) {
    TKTRoot::TKey* key = mBranch({{-1, {"===", "x"}, {}}})[0];
    mExportAsSource(key, "---", "Main.cs");
    const QString source = mSource("Main.cs");
    for (const int added : {36, 37}) { // with the two lines of x and the two rules: 40 line feeds, then 41
        mSetSource(QString(source).replace("x\r\n", "x\r\n" + QString("line\r\n").repeated(added)), "Main.cs");
        const ScriptedImportQuestions asked = mReadBack(key, "---", "Main.cs");
        ASSERT_EQ(asked.fAsked.size(), 1);
        EXPECT_EQ(asked.fLong.size(), added == 36 ? 0 : 1);
        EXPECT_EQ(asked.fAsked[0] == "Copy changes?", added == 37);
        if (added == 37) {
            EXPECT_TRUE(asked.fLong[0].endsWith("\r\nCopy changes?"));
        }
    }
}

// An empty line of the notes that the export leaves out (before a marker, before a "}") is
// no change where the source has it; one typed in its place is taken in once.
TEST_F(CodeReadBackTest, EmptyLinesTheExportLeavesOutAreNoChangeWhereTheSourceHasThem) {
    TKTRoot::TKey* key = mBranch({{-1, {"===", "int a;", "", "....", "void F() {", "  x();", "}"}, {}}})[0];
    mExportAsSource(key, "---", "Main.cs");
    QString source = mSource("Main.cs");
    const qsizetype marker = source.indexOf("int a;") + 6;
    mSetSource(source.insert(marker, "\r\n\r\n"), "Main.cs"); // the marker on a line of its own below an empty one
    const QString notes = key->pNotes->pValue();
    EXPECT_EQ(mReadBack(key, "---", "Main.cs").fAsked, QStringList());
    mSetSource(source.replace("  x();\r\n", "  x();\r\n\r\n"), "Main.cs");
    EXPECT_EQ(mReadBack(key, "---", "Main.cs", {true}).fAsked.size(), 1);
    EXPECT_EQ(key->pNotes->pValue(), QString(notes).replace("  x();\r\n", "  x();\r\n\r\n"));
    EXPECT_EQ(mReadBack(key, "---", "Main.cs", {true}).fAsked, QStringList());
    EXPECT_EQ(key->pNotes->pValue(), QString(notes).replace("  x();\r\n", "  x();\r\n\r\n"));
}

// A node made inactive after an export is left out of the next one; the markers of its
// dividers still have their divider and are not named.
TEST_F(CodeReadBackTest, TheMarkersOfAnInactiveNodeAreNotNamed) {
    const std::vector<TKTRoot::TKey*> keys =
        mBranch({{-1, {"===", "top();"}, {}}, {0, {"===", "off();", "....", "more();"}, {}}, {1, {"===", "under();"}, {}}});
    mExportAsSource(keys[0], "---", "Main.cs");
    keys[1]->pNodeIsActive->set_pValue(false);
    const ScriptedImportQuestions asked = mReadBack(keys[0], "---", "Main.cs");
    EXPECT_EQ(asked.fAsked, QStringList());
    EXPECT_EQ(asked.fUnplaced, QStringList());
}

// Two dividers that share a GUID (a node copied): the source's code of that GUID is offered
// to the section the export wrote it for, never to the other.
TEST_F(CodeReadBackTest, ASharedGuidIsOfferedToTheSectionItWasWrittenFor) {
    const std::vector<TKTRoot::TKey*> keys = mBranch({{-1, {"===", "top();"}, {}}, {0, {"===", "first();"}, {}}});
    mExportAsSource(keys[0], "---", "Main.cs");
    TKTRoot::TKey* copy = mAdd(keys[0], QString(keys[1]->pNotes->pValue()).replace("first", "second"));
    mExportAsSource(keys[0], "---", "Main.cs");
    mSetSource(mSource("Main.cs").replace("first();", "first(1);"), "Main.cs");
    const ScriptedImportQuestions asked = mReadBack(keys[0], "---", "Main.cs", {true, true});
    EXPECT_EQ(asked.fAsked.size(), 1);
    EXPECT_TRUE(keys[1]->pNotes->pValue().endsWith("===\r\nfirst(1);\r\n"));
    EXPECT_TRUE(copy->pNotes->pValue().endsWith("===\r\nsecond();\r\n"));
}

// The export's own lines edited or moved in the source are no code: in both languages, with
// comments beside and above, triple bars on and off.
class CodeReadBackCommentsTest : public CodeReadBackTest, public ::testing::WithParamInterface<std::tuple<const char*, const char*>> {
protected:
    const QString file = QString::fromLatin1(std::get<0>(GetParam()));
    const QString options = QString::fromLatin1(std::get<1>(GetParam())) + "-";
    bool mTripleBar() const { return options[0] == u'+'; }
    TKTRoot::TKey* mExported(const QStringList& yNotes, const QStringList& ySummary) {
        TKTRoot::TKey* key = mBranch({{-1, yNotes, ySummary}})[0];
        mExportAsSource(key, options, file);
        return key;
    }
};

TEST_P(CodeReadBackCommentsTest, AnEditedCommentIsNoCode) {
    TKTRoot::TKey* key = mExported({"[class Foo] ===", "int a;", "int b;", "int c;"}, {"===", "first comment", "second one", "/// doc line"});
    const QString notes = key->pNotes->pValue();
    QString source = mSource(file);
    ASSERT_EQ(source.count("first comment"), 1) << source.toStdString();
    ASSERT_EQ(source.count("doc line"), mTripleBar() ? 1 : 0);
    source.replace("first comment", "first remark").replace("doc line", "doc text");
    mSetSource(source, file);
    EXPECT_EQ(mReadBack(key, options, file, {true}).fAsked, QStringList()) << source.toStdString();
    EXPECT_EQ(key->pNotes->pValue(), notes);
    // With a code line edited too, only the code is offered and written.
    mSetSource(source.replace("int b;", "int b2;").replace("second one", "second two"), file);
    const ScriptedImportQuestions asked = mReadBack(key, options, file, {true});
    ASSERT_EQ(asked.fAsked.size(), 1) << source.toStdString();
    EXPECT_TRUE(asked.fAsked[0].startsWith("int a;\r\nint b2;\r\nint c;\r\n___")) << asked.fAsked[0].toStdString();
    EXPECT_EQ(key->pNotes->pValue(), QString(notes).replace("int b;", "int b2;"));
    EXPECT_EQ(mReadBack(key, options, file, {true}).fAsked, QStringList());
}

// A marker with trailing blanks and tabs is a marker: an edit after it is offered.
TEST_P(CodeReadBackCommentsTest, AMarkerWithTrailingBlanksIsAMarker) {
    TKTRoot::TKey* key = mExported({"===", "int a;", "....", "int b;"}, {"===", "first comment", "....", "/// doc line"});
    QString source = mSource(file);
    for (const char* close : {"~*/\r\n", "~*)\r\n"}) source.replace(close, QString(close).insert(3, " \t "));
    mSetSource(source.replace("int b;", "int b2;"), file);
    const ScriptedImportQuestions asked = mReadBack(key, options, file, {true});
    EXPECT_EQ(asked.fUnplaced, QStringList());
    ASSERT_EQ(asked.fAsked.size(), 1) << source.toStdString();
    EXPECT_TRUE(key->pNotes->pValue().endsWith("....\r\nint b2;\r\n")) << key->pNotes->pValue().toStdString();
}

// A section of 5,000 lines of which 3,000 are edited: the comments are no code.
TEST_P(CodeReadBackCommentsTest, ALargeSectionKeepsItsMatching) {
    QStringList notes{"==="}, summary{"===", "first comment", "second one", "/// doc line"};
    for (int i = 0; i < 5000; ++i) notes.append(QStringLiteral("int v%1;").arg(i));
    TKTRoot::TKey* key = mExported(notes, summary);
    QString source = mSource(file);
    QString expected = key->pNotes->pValue();
    for (int i = 0; i < 5000; i += 5)
        for (int j = i; j < i + 3; ++j)
            for (QString* text : {&source, &expected})
                for (const char* end : {" ", "\r\n"})
                    text->replace(QStringLiteral("int v%1;").arg(j) + end, QStringLiteral("long w%1;").arg(j) + end);
    mSetSource(source, file);
    ASSERT_EQ(mReadBack(key, options, file, {true}).fAsked.size(), 1);
    EXPECT_EQ(key->pNotes->pValue(), expected);
    EXPECT_EQ(mReadBack(key, options, file, {true}).fAsked, QStringList());
}

INSTANTIATE_TEST_SUITE_P(, CodeReadBackCommentsTest,
                         ::testing::Combine(::testing::Values("Main.cs", "Main.pas"), ::testing::Values("-r", "+r", "-u", "+u")));

// The place of a comment follows the number of code lines: after a Yes that changes it, the
// same source asks nothing more.
TEST_F(CodeReadBackTest, ACommentThatMovedAfterAYesIsNoCode) {
    for (const char* file : {"Main.cs", "Main.pas"}) {
        SCOPED_TRACE(file);
        const QStringList summary{"===", "first comment", "second one"};
        // beside two lines, above the one left
        TKTRoot::TKey* key = mBranch({{-1, {"===", "int a;", "int b;"}, summary}})[0];
        mExportAsSource(key, "++-", file);
        QString source = mSource(file);
        const qsizetype b = source.indexOf("int b;");
        mSetSource(source.remove(b, source.indexOf("\n", b) + 1 - b), file);
        ASSERT_EQ(mReadBack(key, "++-", file, {true}).fAsked.size(), 1) << source.toStdString();
        EXPECT_TRUE(key->pNotes->pValue().endsWith("]===\r\nint a;\r\n"));
        EXPECT_EQ(mReadBack(key, "++-", file, {true}).fAsked, QStringList()) << source.toStdString();
        // above one line, beside the two lines
        key = mBranch({{-1, {"===", "int a;"}, summary}})[0];
        mExportAsSource(key, "++-", file);
        source = mSource(file);
        mSetSource(source.replace("int a;\r\n", "int a;\r\nint b;\r\n"), file);
        ASSERT_EQ(mReadBack(key, "++-", file, {true}).fAsked.size(), 1) << source.toStdString();
        EXPECT_TRUE(key->pNotes->pValue().endsWith("]===\r\nint a;\r\nint b;\r\n"));
        EXPECT_EQ(mReadBack(key, "++-", file, {true}).fAsked, QStringList()) << source.toStdString();
    }
}

} // namespace
} // namespace quill::testing
