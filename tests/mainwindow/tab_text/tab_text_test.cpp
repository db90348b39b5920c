// The tab-indented text of a branch: the writer's lines for both forms, the reader's nodes
// for the shapes and blocks pasted text can have, and a round trip.

#include "mainwindow/tab_text/tab_text.h"

#include "platform/rtf/rtf.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace quill::testing {
namespace {

// Holds the writer and the reader of tab-indented outline text to exact results. mWriteTabText
// turns a flat list of nodes with levels into lines, and mReadTabText turns lines back into such a
// list; each has a table of cases, followed by tests of notes that look like RTF, of repeated
// round trips and of an extreme indent. These names, wrapped by Start and End, make the marker
// lines that enclose a field's text below its node line. Node builds the input, and Shape flattens
// a result into one string, so that a failure shows the whole list.
const char* const kRef = "qOutlineNodeExternalReferenceEdit";
const char* const kKeys = "qOutlineNodeKeyWordsEdit";
const char* const kSummary = "qOutlineNodeSummaryMemo";
const char* const kNotes = "qOutlineNodeNotesRichEdit";

QString Start(const char* yName) { return QStringLiteral("{+%1+}").arg(yName); }
QString End(const char* yName) { return QStringLiteral("{-%1-}").arg(yName); }

// Levels count from 0. A field not listed stays unassigned, which is not the same as one assigned
// an empty text.
TTabTextNode Node(const QString& yText, int yLevel, std::initializer_list<std::pair<int, QString>> yFields = {}) {
    TTabTextNode node{yText, yLevel, {}};
    for (const auto& [field, value] : yFields) node.fFields[field] = value;
    return node;
}

// "level:title" per node, each assigned field as " name=value" (line ends shown as |).
QString Shape(const std::vector<TTabTextNode>& yNodes) {
    QStringList parts;
    for (const TTabTextNode& node : yNodes) {
        QString part = QString::number(node.fLevel) + ":" + node.fText;
        // The fields print by index: 0 reference, 1 key words, 2 summary, 3 notes. An assigned but
        // empty field still prints, as " 2=", so a case can tell it from an unassigned one.
        for (int f = 0; f < kTabTextFieldCount; ++f)
            if (node.fFields[f])
                part += QStringLiteral(" %1=%2").arg(f).arg(QString(*node.fFields[f]).replace("\r\n", "|"));
        parts << part;
    }
    return parts.join(" ; ");
}

// fName becomes the last part of the test's name, so it must be unique in its table and hold only
// letters, digits and underscores.
struct TWriteCase {
    const char* fName;
    std::vector<TTabTextNode> fNodes;
    TTabTextForm fForm;
    QString fText;
};

class TabTextWriteTest : public ::testing::TestWithParam<TWriteCase> {};

TEST_P(TabTextWriteTest, GivesTheLines) {
    EXPECT_EQ(mWriteTabText(GetParam().fNodes, GetParam().fForm), GetParam().fText);
}

// Notes in RTF are written as their plain text: the bold is lost and only "Hello" stands in the
// block.
const QString kBoldHello = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\b Hello}\\par}");

// In titles a single bar is dropped and a doubled one becomes one bar, so "Plan|B" gives "PlanB"
// and "a||b" gives "a|b"; a title with nothing left gives "<blank>". The simple form leaves out
// the fields and indents by one tab less than the level, never below none. Fields that are empty,
// or key words of blanks alone, get no block, and marker lines are not indented even under an
// indented node. The title with a NUL inside needs its explicit length of 5, or the string would
// end there.
INSTANTIATE_TEST_SUITE_P(
    Cases, TabTextWriteTest,
    ::testing::Values(
        TWriteCase{"FieldBlocksAfterTheNodeLine",
                   {Node("Plan|B", 0, {{tfKeyWords, "x"}, {tfNotes, kBoldHello}, {tfSummary, ""}, {tfExternalReference, ""}})},
                   ttFull,
                   "PlanB\r\n" + Start(kKeys) + "\r\nx\r\n" + End(kKeys) + "\r\n" + Start(kNotes) + "\r\nHello\r\n" +
                       End(kNotes) + "\r\n"},
        TWriteCase{"BarsOfTheTitle", {Node("a||b", 0), Node("|", 1)}, ttFull, "a|b\r\n\t<blank>\r\n"},
        TWriteCase{"TitleOfBlanksAlone", {Node(QStringView(u"| \t\0|", 5).toString(), 0)}, ttFull, "<blank>\r\n"},
        TWriteCase{"SimpleFormStartsTwoLevelsWithoutTab",
                   {Node("A", 0, {{tfKeyWords, "k"}}), Node("B", 1), Node("C", 2), Node("D", 1)},
                   ttSimple,
                   "A\r\nB\r\n\tC\r\nD\r\n"},
        TWriteCase{"FullFormIndentsByDepth", {Node("A", 0), Node("B", 1), Node("C", 2)}, ttFull, "A\r\n\tB\r\n\t\tC\r\n"},
        TWriteCase{"ReferenceAndKeyWordsLoseTrailingBlanksSummaryKeepsItsLines",
                   {Node("N", 0, {{tfExternalReference, " ref \t "}, {tfKeyWords, "   "}, {tfSummary, "s1\r\ns2 "}})},
                   ttFull,
                   "N\r\n" + Start(kRef) + "\r\n ref\r\n" + End(kRef) + "\r\n" + Start(kSummary) + "\r\ns1\r\ns2 \r\n" +
                       End(kSummary) + "\r\n"},
        TWriteCase{"PlainNotesAsTheyStand", {Node("N", 1, {{tfNotes, "one\r\ntwo"}})}, ttFull,
                   "\tN\r\n" + Start(kNotes) + "\r\none\r\ntwo\r\n" + End(kNotes) + "\r\n"}),
    [](const auto& yInfo) { return std::string(yInfo.param.fName); });

// fShape is written in the notation of Shape, so blanks at the end of a value stand before the " ;
// " and count.
struct TReadCase {
    const char* fName;
    QString fText;
    QString fShape;
};

class TabTextReadTest : public ::testing::TestWithParam<TReadCase> {};

TEST_P(TabTextReadTest, GivesTheNodes) { EXPECT_EQ(Shape(mReadTabText(GetParam().fText)), GetParam().fShape); }

// A level follows from the open lines above, not from the number of tabs: B with three tabs and C
// with two both land on level 1 under A, because no line between them in depth is open. Within a
// block the lines keep their tabs and blanks and are joined by line ends, so "  " and an empty
// line give "  |". Key words take the first line only: "y" is dropped. An empty reference block
// assigns nothing, while an empty summary block assigns an empty text. "\x01" is split from "b"
// because b is a hex digit and would join the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, TabTextReadTest,
    ::testing::Values(
        TReadCase{"TwoTabsGoUnderTheNodeAbove", "X\r\n\t\tY", "0:X ; 1:Y"},
        TReadCase{"TheFirstLineLosesItsTabs", "\tZ\r\n\tW\r\n\t\tV", "0:Z ; 1:W ; 2:V"},
        TReadCase{"ShallowerLinesCloseTheDeeperLevels", "A\n\t\t\tB\n\t\tC\n\tD\n\t\tE\nF", "0:A ; 1:B ; 1:C ; 1:D ; 2:E ; 0:F"},
        TReadCase{"EveryLineBreak", "A\rB\nC\r\nD\n\rE", "0:A ; 0:B ; 0:C ; 0:D ; 0:E"},
        TReadCase{"BlankLinesBetweenNodesAndNoText", "A\r\n \t \r\n\r\nB", "0:A ; 0:B"},
        TReadCase{"OnlyBlanks", " \t\r\n \r ", ""},
        TReadCase{"TitlesTrimmedControlCharactersKept", "  a\x01" "b \x02", "0:a\x01" "b"},
        TReadCase{"AnyEndLineEndsTheBlock",
                  "N\r\n" + Start(kSummary) + "\r\nl1\r\n\tl2 \r\n" + End(kKeys) + "  \r\nM",
                  "0:N 2=l1|\tl2  ; 0:M"},
        TReadCase{"StartLinesWithoutRegardToCaseNotIndented",
                  "N\n" + QString(Start(kKeys)).toUpper() + " \nx  \ny\n" + End(kKeys) + "\n\t" + Start(kRef),
                  "0:N 1=x   ; 1:" + Start(kRef)},
        TReadCase{"BlankLinesInsideABlockAreItsText",
                  "N\n" + Start(kNotes) + "\n  \n\n" + End(kNotes), "0:N 3=  |"},
        TReadCase{"AStartLineWithoutEndCollectsToTheEnd",
                  "N\n" + Start(kSummary) + "\nn1\n\tB\n" + Start(kKeys), "0:N 2=n1|\tB|" + Start(kKeys)},
        TReadCase{"EmptyBlocks",
                  "N\n" + Start(kRef) + "\n" + End(kRef) + "\n" + Start(kSummary) + "\n" + End(kSummary), "0:N 2="},
        TReadCase{"ABlockOnlyDirectlyAfterItsNodeLine", "N\n\n" + Start(kKeys) + "\nx", "0:N ; 0:" + Start(kKeys) + " ; 0:x"},
        TReadCase{"ABlockBeforeAnyNodeIsANode", Start(kKeys) + "\nx\n" + End(kKeys),
                  "0:" + Start(kKeys) + " ; 0:x ; 0:" + End(kKeys)}),
    [](const auto& yInfo) { return std::string(yInfo.param.fName); });

// Typed text that happens to start like RTF would later be taken for markup, so the reader wraps
// it in real RTF whose plain text is the typed one, braces included. Ordinary notes stay as they
// are.
TEST(TabText, NotesThatReadAsRtfAreStoredAsRtfOfThatText) {
    const auto nodes = mReadTabText("N\n" + Start(kNotes) + "\n{\\rtf1 x}\n  {\\b y}\n" + End(kNotes) + "\nM\n" +
                                    Start(kNotes) + "\nplain\n" + End(kNotes));
    // Stops the test here on a wrong count, since the lines below index both nodes.
    ASSERT_EQ(nodes.size(), 2u);
    const QString rtf = *nodes[0].fFields[tfNotes];
    EXPECT_TRUE(rtf::IsRtf(rtf));
    EXPECT_EQ(rtf::PlainText(rtf), "{\\rtf1 x}\r\n  {\\b y}");
    EXPECT_EQ(*nodes[1].fFields[tfNotes], "plain"); // the last line end ends the block
}

// Written and read three times, every field comes back as it was: the line end before a
// block's end line is the block's, not the value's.
TEST(TabText, AFullTextReadsBackItsBranchAnyNumberOfTimes) {
    // The summaries that begin or end with line ends are the hard ones. "x\r\ny\r\n" is written
    // with one more line end before its end line, and the reader must take off exactly that one.
    std::vector<TTabTextNode> branch{
        Node("Top|sum", 0,
             {{tfExternalReference, "ref"}, {tfKeyWords, "k1 k2"}, {tfSummary, "s"}, {tfNotes, "n1\r\n\r\nn3"}}),
        Node("a", 1, {{tfSummary, "x\r\ny\r\n"}}), Node("deep", 2, {{tfSummary, "\r\n\r\nz \t"}}),
        Node("back", 1, {{tfSummary, "  \r\n"}, {tfNotes, "one\r\n  two  "}})};
    // The bar in "Top|sum" is lost on the first trip and there is none to lose later, so one
    // expected shape serves all three trips.
    const QString shape = "0:Topsum 0=ref 1=k1 k2 2=s 3=n1||n3 ; 1:a 2=x|y| ; 2:deep 2=||z \t ; 1:back 2=  | 3=one|  two  ";
    for (int trip = 0; trip < 3; ++trip) {
        // Each trip starts from the result of the one before, so a line end gained or lost would
        // add up. Only the full form will do, as the simple one drops the fields.
        branch = mReadTabText(mWriteTabText(branch, ttFull));
        EXPECT_EQ(Shape(branch), shape) << trip;
    }
}

TEST(TabText, ALineOfAMillionTabsCostsNoRecursion) {
    // C has one tab fewer than B but far more than A, so it closes B's level and goes under A
    // beside it, both on level 1. Code that went one call deeper for each tab would run out of
    // stack here.
    const QString wide = "A\n" + QString(1'000'000, u'\t') + "B\n" + QString(999'999, u'\t') + "C";
    EXPECT_EQ(Shape(mReadTabText(wide)), "0:A ; 1:B ; 1:C");
}

} // namespace
} // namespace quill::testing
