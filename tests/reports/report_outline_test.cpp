// Reports over a real outline shown through "MainDisplay": the standard fields, their
// emptiness and trimming, and what reaches the RTF.

#include "reports/ui/report_form.h"

#include "platform/rtf/rtf_reader.h"
#include "tests/outline/ui/shown_outline_fixture.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <map>
#include <set>

namespace quill::testing {
namespace {

using TOneField = TQOReport::TFieldList::TOneField;

// Gives each test a report with its level lists and fields filled in, and a form that renders the
// branch of "a" with it. The form gets the report as a raw pointer; since fReport is declared
// first, the form is destroyed before it.
class ReportOutlineTest : public ShownOutlineFixture {
protected:
    void SetUp() override {
        ShownOutlineFixture::SetUp();
        fReport = std::make_unique<TQOReport>();
        TQORReportDisplayList::mBuildTheLevelListsAsNecessary(fReport.get());
        TQORReportDisplayList::mInitializeTheFieldsAsNecessary(fReport.get());
        fForm.pQORTabList()->set_pActiveReport(fReport.get());
        mNewOutline({"a"});
    }
    void TearDown() override {
        // The active link belongs to a node of the shown outline, so the form lets go of it, and
        // of the report, before the base fixture takes the outline down.
        fForm.set_pActiveDLink(nullptr);
        fForm.pQORTabList()->set_pActiveReport(nullptr);
        ShownOutlineFixture::TearDown();
    }
    TKey* mKeyA() const { return mTop()->GetpItem(0); }
    // The RTF of node "a"'s branch.
    QByteArray mRender() {
        // The outline is shown at the first render only, so a test can still edit it beforehand,
        // and later renders reuse the display.
        if (!fHarness) mShow();
        fForm.set_pActiveDLink(TEC_DLink::mGetDLinkFromTreeNodeC(mNode("a")));
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(fForm.mUpdateRichEditExamples(false, true));
        return fForm.pOutput().Rtf();
    }
    QString mText() { return rtf::PlainTextOfRtf(mRender()); }

    std::unique_ptr<TQOReport> fReport;
    TqQOReportForm fForm;
};

// Holds a picture and no text, so a test of the plain text alone would take this note for empty.
constexpr char kPicture[] = "{\\rtf1\\ansi{\\pict\\pngblip\\picw1\\pich1 89504e470d0a1a0a}\\par}";

// Hidden when empty: a note's emptiness is the rich-text layer's blank test (a picture is
// content), a text field's is the program's Trim (codes up to 32, nothing else).
TEST_F(ReportOutlineTest, EmptyFieldsAreHiddenAndOnlyThose) {
    // Each row fills one field of "a" and names the label whose presence shows whether the field
    // was printed. The label is searched for because a picture or blanks leave no text to find.
    // For key words, codes 1, 31 and 32 are all trimmed away, while a no-break space, code 160,
    // counts as content.
    const struct {
        const char* fName;
        std::function<void(TKey&)> fSet;
        const char* fLabel;
        bool fShown;
    } cases[] = {
        {"a note of only a picture", [](TKey& k) { k.pNotes->set_pValue(kPicture); }, "Notes:\t", true},
        {"a note of blanks and control characters",
         [](TKey& k) { k.pNotes->set_pValue("{\\rtf1\\ansi \\tab  \\'01\\par\\par}"); }, "Notes:\t", false},
        {"a note of no-break spaces",
         [](TKey& k) { k.pNotes->set_pValue("{\\rtf1\\ansi \\u160?\\u160?\\par}"); }, "Notes:\t", true},
        {"a plain-text note", [](TKey& k) { k.pNotes->set_pValue("plain words"); }, "Notes:\t", true},
        {"key words of control characters", [](TKey& k) { k.pKeyWords->set_pValue("\x01\x1f "); }, "Key Words:\t",
         false},
        {"a reference of a no-break space", [](TKey& k) { k.pExternalReference->set_pValue(u8"\u00a0"); },
         "Reference:\t", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fName);
        mInTransaction([&] { c.fSet(*mKeyA()); });
        EXPECT_EQ(mText().contains(QString::fromUtf8(c.fLabel)), c.fShown);
        // Empties all three fields, or a label shown for one row would still be there in the next.
        mInTransaction([&] {
            mKeyA()->pNotes->set_pValue("");
            mKeyA()->pKeyWords->set_pValue("");
            mKeyA()->pExternalReference->set_pValue("");
        });
    }
}

TEST_F(ReportOutlineTest, APictureNoteReachesTheRtfAndTextFieldsAreTrimmedByTheProgramsRule) {
    mInTransaction([&] {
        mKeyA()->pNotes->set_pValue(kPicture);
        // Codes 1 and 32 in front and code 2 behind are trimmed, leaving "words".
        mKeyA()->pKeyWords->set_pValue("\x01 words\x02");
    });
    const QByteArray rtf = mRender();
    EXPECT_TRUE(rtf.contains("{\\pict\\pngblip\\picw1\\pich1 89504e470d0a1a0a}")) << rtf.toStdString();
    const QString text = rtf::PlainTextOfRtf(rtf);
    // The line break directly after "words" shows that nothing is left behind it.
    EXPECT_TRUE(text.contains("Key Words:\twords\r\n")) << text.toStdString();
}

// Out-of-range numbers, as a report file may hold them: each is brought into its control's
// range where it is used (level sizes 50 to 400 %, font sizes up to the font dialog's 512,
// node indents 0 to 200, field indents 0 to 200 and -100 to 200), the stored value kept.
TEST_F(ReportOutlineTest, NumbersBeyondTheirControlsAreBoundedWhereUsedAndKeptAsRead) {
    mInTransaction([&] {
        mKeyA()->mAddItem()->pTitle->set_pValue("b");
        mKeyA()->GetpItem(0)->pKeyWords->set_pValue("kw");
    });
    TQOReport& r = *fReport;
    // Item 1 is the second set of the list; within it, level 0 applies to "a" and level 1 to its
    // child "b".
    auto* sizes = r.pLevelPercentSizeList->GetpItem(1);
    TOneField* keyWords = TQORReportDisplayList::mFindOneField(r.pFieldList.get(), "qOutlineNodeKeyWordsEdit");
    mInTransaction([&] {
        r.pNodeLevelMode->set_pValue(fmSimple);
        r.pLevelPercentSize->set_pValue(sizes);
        sizes->GetpItem(0)->pPercentSize->set_pValue(28201308);
        sizes->GetpItem(1)->pPercentSize->set_pValue(-50);
        r.pNodeIndent->set_pValue(100000);
        r.pNodeLeftIndent->set_pValue(-5000);
        keyWords->pLabelFontAttributesIsCustom->set_pValue(true);
        keyWords->pLabelSize->set_pValue(100000);
        keyWords->pPrimaryIndent->set_pValue(100000);
        keyWords->pParagraphIndent->set_pValue(-5000);
    });
    // Returns a copy of the first paragraph that starts with the text. If there is none it records
    // a failure and returns an empty paragraph.
    const auto paragraph = [](const rtf::TRichDocument& yDoc, const QString& yStart) {
        for (const rtf::TParagraph& p : yDoc.fParagraphs)
            if (p.fText.startsWith(yStart)) return p;
        ADD_FAILURE() << yStart.toStdString();
        return rtf::TParagraph();
    };
    rtf::TRichDocument doc = rtf::ReadRtf(QByteArrayView(mRender()));
    // RTF counts font sizes in half-points, hence the factor 2. The 28201308 % is cut to 400 %, so
    // 10 points become 40, written as 80.
    EXPECT_EQ(paragraph(doc, "1.").fSpans.at(0).fFormat.fSize, 2 * 10 * 400 / 100);
    const rtf::TParagraph child = doc.fParagraphs.at(1);
    EXPECT_TRUE(child.fText.endsWith("b")) << child.fText.toStdString();
    // The -50 % is raised to 50 %, so 10 points become 5, written as 10.
    EXPECT_EQ(child.fSpans.at(0).fFormat.fSize, 2 * 10 * 50 / 100);
    // Indents are in twips, 20 to a point: the 100000 is cut to 200 points, 4000 twips, and the
    // -5000 for wrapped lines is raised to 0.
    EXPECT_EQ(child.fFormat.fLeftIndent, 200 * 20) << "first indent 200, wrapped lines 0 further";
    EXPECT_EQ(child.fFormat.fFirstIndent, 0);
    const rtf::TParagraph field = paragraph(doc, "Key Words:");
    // The label's 100000 is cut to 512 points, written as 1024; the level's 50 % is not applied to
    // it.
    EXPECT_EQ(field.fSpans.at(0).fFormat.fSize, 2 * 512);
    // b's children would stand at 400 points, beyond the five inches a page holds: they keep
    // b's 200, and its field stands there too.
    EXPECT_EQ(field.fFormat.fLeftIndent, (200 + 200 - 100) * 20);
    // The paragraph indent, bounded to -100, pulls only the wrapped lines back to 300 points. The
    // first line stays at 200 + 200 = 400, which is 100 points, or 2000 twips, to their right.
    EXPECT_EQ(field.fFormat.fFirstIndent, 100 * 20);

    mInTransaction([&] { r.pReportFontSize->set_pValue(100000); });
    doc = rtf::ReadRtf(QByteArrayView(mRender()));
    // The report's size is bounded before the percentage is applied: 100000 becomes 512 points,
    // and 50 % of that is 256, written as 512. In the other order, 50000 would be cut to 512
    // points, written as 1024.
    EXPECT_EQ(doc.fParagraphs.at(1).fSpans.at(0).fFormat.fSize, 2 * 512 * 50 / 100);

    // Two renders have used these numbers by now; bounding must not write back into the report.
    EXPECT_EQ(sizes->GetpItem(0)->pPercentSize->pValue(), 28201308);
    EXPECT_EQ(sizes->GetpItem(1)->pPercentSize->pValue(), -50);
    EXPECT_EQ(r.pNodeIndent->pValue(), 100000);
    EXPECT_EQ(r.pNodeLeftIndent->pValue(), -5000);
    EXPECT_EQ(keyWords->pLabelSize->pValue(), 100000);
    EXPECT_EQ(keyWords->pParagraphIndent->pValue(), -5000);
}

// A note's paragraphs move with the field's indent; indents of their own far beyond any page
// (as a received outline may hold them) are written bounded by the widest page, never
// wrapped round.
TEST_F(ReportOutlineTest, ANotesOwnIndentsAreWrittenWithinAPage) {
    // Renders the note and returns each paragraph's format, keyed by the text after its last tab.
    // A note's first paragraph follows the label, so "Notes:" and a tab before "plain" is found
    // under "plain".
    const auto rendered = [&](const char* yNote) {
        mInTransaction([&] { mKeyA()->pNotes->set_pValue(QString::fromLatin1(yNote)); });
        std::map<QString, rtf::TParagraphFormat> formats;
        for (const rtf::TParagraph& p : rtf::ReadRtf(QByteArrayView(mRender())).fParagraphs)
            formats[p.fText.section('\t', -1)] = p.fFormat;
        return formats;
    };
    // Measures what the field adds to a paragraph with no indent of its own, so the check on
    // "ordinary" need not assume a number.
    const int32_t moved = rendered("{\\rtf1 plain\\par}")["plain"].fLeftIndent;
    // 2147483647 is the largest 32-bit value, so adding the field's indent to it, or a left indent
    // of 100, would overflow in 32 bits. Each \\pard resets the paragraph format, so no indent
    // carries over to the next one.
    auto formats = rendered("{\\rtf1\\pard\\li720 ordinary\\par\\pard\\li2147483647\\fi-2147483647 huge\\par"
                            "\\pard\\li-2147483647 negative\\par\\pard\\li100\\fi2147483647 hanging\\par}");
    EXPECT_EQ(formats["ordinary"].fLeftIndent, moved + 720);
    for (const char* name : {"huge", "negative", "hanging"}) {
        const rtf::TParagraphFormat& f = formats[QString::fromLatin1(name)];
        EXPECT_LE(std::abs(int64_t(f.fLeftIndent)), 31680) << name;
        // The first-line indent counts from the left indent, so their sum is where the first line
        // begins, and that must stay on the page too. The sum is taken in 64 bits so that the
        // check itself cannot overflow.
        EXPECT_LE(std::abs(int64_t(f.fLeftIndent) + f.fFirstIndent), 31680) << name;
    }
    // 31680 twips are 22 inches. Too large an indent stops exactly at the bound, with its sign
    // kept.
    EXPECT_EQ(formats["huge"].fLeftIndent, 31680);
    EXPECT_EQ(formats["negative"].fLeftIndent, -31680);
}

// Taking the tree's colours and styles, each node line is drawn as the tree draws the node:
// override modes, inactive keys and keys below them.
TEST_F(ReportOutlineTest, TreeColoursAndStylesAreTheTreesOwn) {
    mInTransaction([&] {
        TKey* b = mKeyA()->mAddItem();
        // The bar divides a title into two parts, each drawn in its own colour and style.
        b->pTitle->set_pValue("b|second");
        b->pNodeIsActive->set_pValue(false);
        b->mAddItem()->pTitle->set_pValue("c|second");
        mKeyA()->mAddItem()->pTitle->set_pValue("d|second");
        mKeyA()->pTitle->set_pValue("a|second");
    });
    mShow();
    // GetNext also goes down into children, so the walk opens the whole tree and not just its top
    // level.
    for (vcl::TTreeNode* n = fTree->Items().GetFirstNode(); n; n = n->GetNext()) n->set_Expanded(true);
    mInTransaction([&] {
        // The override belongs to a tree node's link, so it can be set only once the outline is
        // shown.
        TEC_DLink::mGetDLinkFromTreeNodeC(mNode("a|second"))->set_pNodeColorStyleOverride(-2);
        TEC_DLink::mGetDLinkFromTreeNodeC(mNode("d|second"))->set_pNodeColorStyleOverride(3);
    });
    mInTransaction([&] {
        fReport->pUseTreeViewColors->set_pValue(true);
        fReport->pUseTreeViewStyles->set_pValue(true);
        // Turned off so that the inactive "b", and "c" below it, are in the report; the count of
        // four lines depends on it.
        fReport->pNodeActiveInactiveFilter->set_pValue(false);
    });
    // Done by hand because mRender looks for a node called "a", and the title is now "a|second".
    fForm.set_pActiveDLink(TEC_DLink::mGetDLinkFromTreeNodeC(mNode("a|second")));
    ASSERT_TRUE(fForm.mUpdateRichEditExamples(false, true));
    const rtf::TRichDocument doc = rtf::ReadRtf(QByteArrayView(fForm.pOutput().Rtf()));
    std::set<std::uint32_t> colours;
    int lines = 0;
    for (const rtf::TParagraph& p : doc.fParagraphs) {
        const qsizetype tab = p.fText.indexOf('\t');
        // In a node line a tab separates the prefix from the title; a paragraph without one is
        // passed over.
        if (tab < 0) continue;
        const QString title = p.fText.mid(tab + 1);
        // The four titles differ in their first letter, which is enough to find the tree node
        // again.
        const TEC_DLink* link = TEC_DLink::mGetDLinkFromTreeNodeC(mNode(title.left(1) + "|second"));
        ASSERT_NE(link, nullptr) << title.toStdString();
        ++lines;
        // Finds the format of the span that covers a character, or a default format if none does.
        const auto at = [&](qsizetype yOffset) {
            for (const rtf::TSpan& span : p.fSpans)
                if (yOffset >= span.fStart && yOffset < span.fStart + span.fLength) return span.fFormat;
            return rtf::TCharFormat();
        };
        // The title's first character lies in its first part and the line's last character in its
        // second, so one sample of each is enough.
        const rtf::TCharFormat first = at(tab + 1), second = at(p.fText.size() - 1);
        SCOPED_TRACE(title.toStdString());
        // The expected values are read from the node's link and not written out here, so the test
        // holds for whatever colours the outline is set to.
        EXPECT_EQ(first.fColor, RtfColorOf(link->m1stNodeColor()));
        EXPECT_EQ(first.fBold, link->m1stNodeStyle().Contains(fsBold));
        EXPECT_EQ(first.fItalic, link->m1stNodeStyle().Contains(fsItalic));
        EXPECT_EQ(second.fColor, RtfColorOf(link->m2ndNodeColor()));
        EXPECT_EQ(second.fBold, link->m2ndNodeStyle().Contains(fsBold));
        colours.insert(first.fColor);
    }
    // One line each for a, b, c and d. Without this count, a report with no node lines would skip
    // every check in the loop and pass.
    EXPECT_EQ(lines, 4);
    EXPECT_GE(colours.size(), 2u) << "the fixture draws its nodes in more than one colour";
}

} // namespace
} // namespace quill::testing
