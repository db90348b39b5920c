// The six help pages: their order, titles and links, and the layout of their RTF.

#include "mainwindow/help/help_builder.h"
#include "mainwindow/help/help_texts.h"
#include "mainwindow/help/help_windows.h"
#include "platform/rtf/rtf_reader.h"

#include "tests/support/qt_printers.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace quill::testing {
namespace {

// Checks the help pages both as a linked list of page objects and as RTF read back into paragraphs
// and spans. The fixture builds the list for each test, and the page tests take a page from it by
// index and pass its RTF string through ReadRtf. The last test goes round the list and hands
// markup straight to THelpBuilder. The colours are written 0xRRGGBB, as the reader reports them,
// so \red128\green0\blue0 in a colour table is 0x800000 here.
constexpr uint32_t kNavy = 0x000080, kBlack = 0x000000, kDarkRed = 0x800000;

class HelpPagesTest : public ::testing::Test {
protected:
    // A new fixture object is made for each test, so a test may destroy its list without touching
    // the others.
    std::unique_ptr<THelpWindowList> list = THelpWindowList::mCreateTheProgramList();
};

TEST_F(HelpPagesTest, TheSixPagesStandInOrderLinkedToTheirNeighbours) {
    EXPECT_EQ(gHelpWindowList, list.get());
    const char* titles[] = {"1:  Using These Help Dialogs",  "2:  Displaying Images",
                            "2.1:  Displaying One Image",    "2.2:  Displaying Many Images",
                            "2.3:  Image Size Limits",       "2.4:  The Image Window Popup Menu"};
    // Fatal on purpose of the loop below, which takes six items by index.
    ASSERT_EQ(list->Count(), 6);
    for (int i = 0; i < 6; ++i) {
        TOneHelpWindow* page = list->Items(i);
        EXPECT_EQ(page->pTitle(), titles[i]);
        // The ends have no neighbour: page 0 expects a null previous page and page 5 a null next
        // one.
        EXPECT_EQ(page->pPreviousWindow(), i > 0 ? list->Items(i - 1) : nullptr) << i;
        EXPECT_EQ(page->pNextWindow(), i < 5 ? list->Items(i + 1) : nullptr) << i;
        EXPECT_EQ(list->mFind(titles[i]), page);
    }
    // Titles are compared exactly: one blank after the colon, or another case, finds nothing.
    EXPECT_EQ(list->mFind("2: Displaying Images"), nullptr);
    EXPECT_EQ(list->mFind("2:  displaying images"), nullptr);
    // Destroying the list also clears the global pointer. This stays last, since list is null from
    // here on.
    list.reset();
    EXPECT_EQ(gHelpWindowList, nullptr);
}

// Every page: the font table holds our family alone; navy, black and (from page 2 on)
// dark red are colours 1 to 3; the heading is centred, navy, 20 points; the body is
// 10 points in black, key words in bold navy, the program's name in bold dark red.
TEST_F(HelpPagesTest, EveryPageFollowsTheLayout) {
    for (int i = 0; i < list->Count(); ++i) {
        SCOPED_TRACE(i);
        const QString rtf = list->Items(i)->pRtfString();
        // The empty entry before the first semicolon is index 0, the default colour, so navy
        // becomes 1. The closing brace belongs to the text searched for, so a table with an extra
        // colour fails.
        const QString colours = i == 0 ? R"({\colortbl ;\red0\green0\blue128;\red0\green0\blue0;})"
                                       : R"({\colortbl ;\red0\green0\blue128;\red0\green0\blue0;\red128\green0\blue0;})";
        EXPECT_TRUE(rtf.contains(colours)) << rtf.left(300).toStdString();
        EXPECT_EQ(rtf.count(QStringLiteral("\\fnil")), 1) << rtf.left(300).toStdString();
        EXPECT_TRUE(rtf.contains(texts::help::kFontName));
        const rtf::TRichDocument doc = rtf::ReadRtf(QStringView(rtf));
        ASSERT_GT(doc.fParagraphs.size(), 3u);
        const rtf::TParagraph& heading = doc.fParagraphs.front();
        EXPECT_EQ(heading.fText, texts::help::kPages[i].fHeading);
        EXPECT_EQ(heading.fFormat.fAlignment, rtf::TAlignment::Center);
        // RTF counts font sizes in half-points: 40 is 20 points, and the 20 expected of the body
        // is 10 points.
        EXPECT_EQ(heading.fSpans.front().fFormat.fSize, 40);
        EXPECT_EQ(heading.fSpans.front().fFormat.fColor, kNavy);
        // The two flags record that a navy and a dark red span were really met; without them a
        // page all in black would pass the loop.
        bool keyWord = false, name = false;
        for (size_t p = 1; p < doc.fParagraphs.size(); ++p)
            for (const rtf::TSpan& span : doc.fParagraphs[p].fSpans) {
                const rtf::TCharFormat& f = span.fFormat;
                EXPECT_EQ(f.fFontName, texts::help::kFontName);
                EXPECT_EQ(f.fSize, 20);
                const QString text = doc.fParagraphs[p].fText.mid(span.fStart, span.fLength);
                if (f.fColor == kNavy) {
                    keyWord = true;
                    EXPECT_TRUE(f.fBold) << text.toStdString();
                } else if (f.fColor == kDarkRed) {
                    name = true;
                    // The name has to be a span by itself: a blank or full stop coloured with it
                    // would fail.
                    EXPECT_EQ(text, "Quillmar Outline");
                    EXPECT_TRUE(f.fBold);
                } else {
                    EXPECT_EQ(f.fColor, kBlack) << text.toStdString();
                }
            }
        EXPECT_TRUE(keyWord);
        // Works both ways: page 0 must have no dark red span, and each later page at least one.
        EXPECT_EQ(name, i > 0);
    }
}

TEST_F(HelpPagesTest, NotesBeginWithABoldNoteNumberedOnThePageOnImages) {
    // Returns the label of each paragraph starting with "Note", cut where its first span ends. The
    // checks inside are EXPECT, since an ASSERT returns without a value and would not compile in a
    // lambda that returns a list.
    const auto notes = [&](int yPage) {
        QStringList labels;
        for (const rtf::TParagraph& p : rtf::ReadRtf(QStringView(list->Items(yPage)->pRtfString())).fParagraphs)
            if (p.fText.startsWith("Note")) {
                EXPECT_TRUE(p.fSpans.front().fFormat.fBold);
                labels << p.fText.left(p.fSpans.front().fLength);
            }
        return labels;
    };
    EXPECT_EQ(notes(1), QStringList({"Note 1", "Note 2", "Note 3"}));
    EXPECT_EQ(notes(0), QStringList({"Note"}));
    // Two notes on a page and still no numbers, so the count of notes does not decide the
    // numbering.
    EXPECT_EQ(notes(4), QStringList({"Note", "Note"}));
}

TEST(HelpBuilderTest, ReadsItsMarkup) {
    const QByteArray rtf = THelpBuilder::mBuildPage(
        "Head", "# a comment\n\n- a *key* item\r\nNote: see *this*\nQuillmar Outline and Quillmar Outline.\n", true);
    const rtf::TRichDocument doc = rtf::ReadRtf(QByteArrayView(rtf));
    // The heading, the item, the note and the line of names make four; the comment and the blank
    // line give no paragraph.
    ASSERT_EQ(doc.fParagraphs.size(), 4u);
    const rtf::TParagraph& item = doc.fParagraphs[1];
    EXPECT_EQ(item.fText, "a key item");
    EXPECT_EQ(item.fFormat.fList.fKind, rtf::TListKind::Bullet);
    // The spans are "a ", "key" and " item".
    ASSERT_EQ(item.fSpans.size(), 3u);
    EXPECT_EQ(item.fSpans[1].fFormat.fColor, kNavy);
    EXPECT_EQ(doc.fParagraphs[2].fText, "Note 1: see this");
    EXPECT_EQ(doc.fParagraphs[2].fSpans.size(), 3u);
    const rtf::TParagraph& names = doc.fParagraphs[3];
    EXPECT_EQ(names.fText, "Quillmar Outline and Quillmar Outline.");
    // The two names, the " and " between them and the final full stop, whose length of 1 is
    // checked below.
    ASSERT_EQ(names.fSpans.size(), 4u);
    EXPECT_EQ(names.fSpans[0].fFormat.fColor, kDarkRed);
    EXPECT_EQ(names.fSpans[2].fFormat.fColor, kDarkRed);
    EXPECT_EQ(names.fSpans[3].fLength, 1);
}

} // namespace
} // namespace quill::testing
