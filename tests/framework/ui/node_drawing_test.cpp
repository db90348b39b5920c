/*
 * Checks that a tree node is painted in two parts, the first by the tree view's default drawing
 * and the second written after it, each in its own colour and style. The fixture tests hang data
 * objects on real nodes, grab the shown widget as an image and search it for exact colours with
 * SpanOf. The NodeDrawingStages tests call mPrePaintNode and then mPostPaintNode on a bare canvas
 * and read back its font, brush and right-most mark. The last test covers the setter of a node's
 * style override, which commits through a link's recorder.
 */
#include "framework/colors/color_schemes.h"
#include "framework/objects/manager.h"
#include "framework/ui/node_drawing.h"
#include "framework/ui/node_override.h"
#include "platform/core/exceptions.h"
#include "platform/vcl/application.h"
#include "platform/vcl/containers.h"
#include "tests/framework/ui/fake_link.h"
#include "tests/support/qt_printers.h"
#include "tests/support/manager_fixture.h"
#include "tests/support/reported_errors.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace quill;
using quill::testing::TReportedErrors;
using vcl::Application;
using vcl::TCanvas;
using vcl::TPageControl;
using vcl::TTreeNode;
using vcl::TTreeView;
using vcl::bsClear;
using vcl::bsSolid;

namespace {

// Node data with settable text, colours and failure. A bar in fText divides the first part from
// the second. The fields are read while painting, so a test sets them before Paint().
struct TFakeSource : TObject, TNodeDrawSource {
    QString fText;
    // Makes mDisplayName throw, for a node whose text cannot be had.
    bool fFail = false;
    TColor f1st = clRed, f2nd = clBlue;
    QString mDisplayName() const override {
        if (fFail) throw Exception("no title");
        return fText;
    }
    TColor m1stNodeColor() const override { return f1st; }
    TFontStyles m1stNodeStyle() const override { return {fsBold}; }
    TColor m2ndNodeColor() const override { return f2nd; }
    TFontStyles m2ndNodeStyle() const override { return {fsBold}; }
    TColor mActiveBackgroundColor() const override { return clWhite; }
};

// Where a colour shows in an image: the leftmost and rightmost column, -1 when nowhere.
struct TSpan {
    // SpanOf sets both ends at the first match, so fLeft alone tells whether there was one.
    int fLeft = -1, fRight = -1;
    bool mFound() const { return fLeft >= 0; }
};

// Compares whole pixel values. The blended edge pixels of smoothed text do not count, so a span
// can be a little narrower than the glyphs. yArea must lie inside the image, because QImage::pixel
// is undefined outside it.
TSpan SpanOf(const QImage& yImage, const QRect& yArea, TColor yColor) {
    const QRgb wanted = ColorToQColor(yColor).rgb();
    TSpan span;
    for (int y = yArea.top(); y <= yArea.bottom(); ++y)
        for (int x = yArea.left(); x <= yArea.right(); ++x)
            if (yImage.pixel(x, y) == wanted) {
                // A lower row may begin further left than the first match, hence the comparison.
                // Matches at column 12, then at 7 and 20 in the next row, give 7 to 20.
                if (!span.mFound() || x < span.fLeft) span.fLeft = x;
                span.fRight = std::max(span.fRight, x);
            }
    return span;
}

class NodeDrawingTest : public quill::testing::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        fView.SetBounds(0, 0, 300, 120);
        // Without this handler the view would paint the stored text by its default drawing alone,
        // with no parts and no colours of their own.
        fView.set_OnAdvancedCustomDrawItem(mNodeDrawingHandler());
        QFont big = fView.Font();
        // SpanOf needs pixels of the pure colour, which larger bold strokes are more likely to
        // contain.
        big.setPixelSize(16);
        fView.set_Font(big);
    }
    // The stored text is "stale" so that a later Text() equal to the first part shows that
    // painting has replaced it.
    TTreeNode* Add(TObject* yData) { return fView.Items().AddObject(nullptr, "stale", yData); }
    // Shows the widget on first use and waits for its exposure. grab() renders at once, so the
    // nodes have been drawn and their texts replaced when this returns.
    QImage Paint() {
        if (!fView.Widget()->isVisible()) {
            fView.Widget()->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(fView.Widget()));
        }
        return fView.Widget()->grab().toImage();
    }

    TTreeView fView;
};

TEST_F(NodeDrawingTest, BothPartsInTheirColoursSideBySide) {
    TFakeSource link;
    link.fText = "Title|detail";
    TOneColorSet set;
    // The colours of a set are given together with their custom flags and the overall switch, so
    // this node is expected in fuchsia and teal.
    set.set_pPrefix("Set|second");
    set.set_pNodeColor1st(clFuchsia);
    set.set_pNodeColor1stCustom(true);
    set.set_pNodeColor2nd(clTeal);
    set.set_pNodeColor2ndCustom(true);
    set.set_pNodeUseCustomColor(true);
    set.set_pNodeStyle2nd({fsBold});
    set.set_pNodeStyle2ndCustom(true);
    TFakeSource plain;
    plain.fText = "no bar at all";
    plain.f1st = clGreen;
    TTreeNode* a = Add(&link);
    TTreeNode* b = Add(&set);
    TTreeNode* c = Add(&plain);
    const QImage image = Paint();
    // Node rectangles are in the viewport's coordinates.
    const QPoint offset = static_cast<QAbstractScrollArea*>(fView.Widget())->viewport()->geometry().topLeft();
    // "Set|second" must leave "Set" as the node's text. The plain source keeps the default blue as
    // its second colour, so the absence of blue in its row shows that no second part was written.
    struct TProbe {
        TTreeNode* fNode;
        TColor fFirst, fSecond;
        QString fText;
    } probes[] = {{a, clRed, clBlue, "Title"}, {b, clFuchsia, clTeal, "Set"}, {c, clGreen, clBlue, "no bar at all"}};
    for (const auto& p : probes) {
        // The whole row is searched, not just the text's rectangle, because the second part is
        // written to the right of that rectangle.
        const QRect row = p.fNode->DisplayRect(false).translated(offset);
        const TSpan first = SpanOf(image, row, p.fFirst), second = SpanOf(image, row, p.fSecond);
        EXPECT_EQ(p.fNode->Text(), p.fText); // the default drawing painted the first part
        ASSERT_TRUE(first.mFound()) << p.fText.toStdString();
        if (p.fNode == c) {
            EXPECT_FALSE(second.mFound()); // nothing written after a text without a bar
            continue;
        }
        ASSERT_TRUE(second.mFound()) << p.fText.toStdString();
        EXPECT_LT(first.fRight, second.fLeft) << p.fText.toStdString();
    }
}

TEST_F(NodeDrawingTest, EmptyFirstPartLeavesOnlyTheSecond) {
    TFakeSource link;
    // Nothing stands before the bar, so the default drawing has no text to write, yet the second
    // part must still appear.
    link.fText = "|note";
    TTreeNode* n = Add(&link);
    const QImage image = Paint();
    EXPECT_EQ(n->Text(), "");
    EXPECT_FALSE(SpanOf(image, image.rect(), clRed).mFound());
    EXPECT_TRUE(SpanOf(image, image.rect(), clBlue).mFound());
}

TEST_F(NodeDrawingTest, SelectedUnfocusedNodeIsOnSilverWithItsOwnColour) {
    // The silver and navy backgrounds belong to the unthemed look; in a themed view the brush is
    // left alone, as the table of states below shows.
    fView.set_Themed(false);
    TFakeSource link;
    link.fText = "Chosen|more";
    fView.set_Selected(Add(&link));
    // Keeps the view from taking the focus when its window is shown, which would turn the node
    // navy.
    fView.Widget()->setFocusPolicy(Qt::NoFocus);
    const QImage image = Paint();
    ASSERT_FALSE(fView.Widget()->hasFocus());
    const TSpan silver = SpanOf(image, image.rect(), clSilver);
    const TSpan red = SpanOf(image, image.rect(), clRed);
    ASSERT_TRUE(silver.mFound());
    ASSERT_TRUE(red.mFound());
    EXPECT_LE(silver.fLeft, red.fLeft);
    // The second part: window-text colour on a clear brush.
    EXPECT_FALSE(SpanOf(image, image.rect(), clBlue).mFound());

    // Focused: navy, with both parts in the highlight-text colour.
    fView.Widget()->setFocusPolicy(Qt::StrongFocus);
    // The first Paint() has already shown the window; a hidden widget would not report the focus.
    fView.SetFocus();
    ASSERT_TRUE(fView.Widget()->hasFocus());
    const QImage focused = Paint();
    EXPECT_TRUE(SpanOf(focused, focused.rect(), clNavy).mFound());
    EXPECT_FALSE(SpanOf(focused, focused.rect(), clRed).mFound());
    EXPECT_TRUE(SpanOf(focused, focused.rect(), clHighlightText).mFound());
}

// Two nodes fail with the same message in one painting, but one report arrives, and only once the
// event loop runs. The good node after them is still drawn.
TEST_F(NodeDrawingTest, NodesWhoseTextFailsAreDrawnEmptyAndReportedOnceAfterPainting) {
    TReportedErrors errors;
    Application().set_OnException(Method<&TReportedErrors::mOnException>(&errors));
    TFakeSource bad, worse, good;
    bad.fFail = worse.fFail = true;
    good.fText = "fine";
    TTreeNode* a = Add(&bad);
    Add(&worse);
    TTreeNode* c = Add(&good);
    Paint();
    EXPECT_TRUE(errors.fMessages.empty());
    QApplication::processEvents();
    EXPECT_EQ(errors.fMessages, (std::vector<std::string>{"Wide: no title"}));
    EXPECT_EQ(a->Text(), "");
    EXPECT_EQ(c->Text(), "fine");
    // The handler is bound to a local object and has to go before that object does. The checks
    // above are EXPECTs, so a failed one still gets here.
    Application().set_OnException({});
}

struct TStateCase {
    TNodeDrawState fState;
    bool fThemed;
    QColor fBrush;       // invalid: the view's brush is kept
    TColor fFirstFont;
    // Whether the first part is drawn in its own style, italic in this test.
    bool fFirstStyled;
    TColor fSecondFont;
};

TEST(NodeDrawingStages, FontAndBrushPerStateOnACanvas) {
    // Unthemed, both focused states use highlight text on navy, and a merely selected node keeps
    // its first colour on silver but loses its style. The normal state and the themed ones leave
    // the brush alone and use the look's own colours and styles.
    const TStateCase cases[] = {
        {ndsSelectedFocused, false, ColorToQColor(clNavy), clHighlightText, false, clHighlightText},
        {ndsFocused, false, ColorToQColor(clNavy), clHighlightText, false, clHighlightText},
        {ndsSelected, false, ColorToQColor(clSilver), clMaroon, false, clWindowText},
        {ndsNormal, false, {}, clMaroon, true, clOlive},
        {ndsSelectedFocused, true, {}, clMaroon, true, clOlive},
        {ndsSelected, true, {}, clMaroon, true, clOlive},
    };
    TNodeLook look;
    look.f1stPart = "one ";
    look.f2ndPart = " two";
    look.f1stColor = clMaroon;
    look.f1stStyle = {fsItalic};
    look.f2ndColor = clOlive;
    look.f2ndStyle = {fsUnderline};
    QImage image(200, 40, QImage::Format_ARGB32);
    for (const auto& c : cases) {
        image.fill(Qt::white);
        QPainter painter(&image);
        TCanvas canvas;
        canvas.mBegin(&painter, QFont(), Qt::black, Qt::yellow);
        // Starting from a clear brush tells the outcomes apart: solid afterwards means that
        // mPrePaintNode has set it, clear that it was kept.
        canvas.Brush().set_Style(bsClear);
        EXPECT_EQ(mPrePaintNode(canvas, look, c.fState, c.fThemed), "one ");
        if (c.fBrush.isValid()) {
            EXPECT_EQ(canvas.Brush().Style(), bsSolid) << c.fState;
            EXPECT_EQ(canvas.Brush().Color(), c.fBrush) << c.fState;
        } else {
            EXPECT_EQ(canvas.Brush().Style(), bsClear) << c.fState;
        }
        EXPECT_EQ(canvas.Font().Color(), ColorToQColor(c.fFirstFont)) << c.fState;
        EXPECT_EQ(canvas.Font().Style().Contains(fsItalic), c.fFirstStyled) << c.fState;
        mPostPaintNode(canvas, look, c.fState, c.fThemed, QRect(10, 5, 40, 20));
        EXPECT_EQ(canvas.Font().Color(), ColorToQColor(c.fSecondFont)) << c.fState;
        EXPECT_EQ(canvas.Font().Style(), TFontStyles{fsUnderline}) << c.fState;
        // The second part is written on a clear brush even where the first one had a solid
        // background.
        EXPECT_EQ(canvas.Brush().Style(), bsClear) << c.fState;
        // The text rectangle is 40 wide from column 10. The second part starts two columns before
        // its end, at 10 + 40 - 2 = 48, and the mark moves on by the width of " two".
        EXPECT_EQ(canvas.mRightMost(), 48 + canvas.TextWidth(" two")) << c.fState;
        canvas.mEnd();
    }
}

TEST(NodeDrawingStages, BlankPartsAndFarTextRectsDrawNothing) {
    TNodeLook look;
    look.f1stPart = " \t";
    look.f2ndPart = "x";
    TCanvas canvas;
    EXPECT_EQ(mPrePaintNode(canvas, look, ndsNormal, false), "");
    // A text rectangle that starts left of 0, or as far out as 10000, makes the second stage skip
    // its text, so the mark stays at the 0 it was reset to.
    for (int left : {-1, 10000}) {
        canvas.mResetRightMost();
        mPostPaintNode(canvas, look, ndsNormal, false, QRect(left, 0, 10, 10));
        EXPECT_EQ(canvas.mRightMost(), 0) << left;
    }
    look.f2ndPart = "  ";
    // This rectangle is within range, so the blank second part is the only reason for writing
    // nothing.
    mPostPaintNode(canvas, look, ndsNormal, false, QRect(0, 0, 10, 10));
    EXPECT_EQ(canvas.mRightMost(), 0);
    // Anything that is neither a link nor a colour set has empty parts.
    TObject other;
    const TNodeLook none = mNodeLook(&other);
    EXPECT_TRUE(none.f1stPart.isEmpty() && none.f2ndPart.isEmpty());
    EXPECT_EQ(none.f1stColor, clRed);
}

TEST_F(NodeDrawingTest, OverrideSetterRecordsAndRepaints) {
    quill::testing::TFakeLink link, other;
    TPageControl grouping;
    gVRNManager->set_pGroupingPageControl(&grouping);
    fView.Items().AddObject(nullptr, "root", &link);
    // The value goes from 0 to -3, to -3 again and then to 2. Only a real change returns true and
    // commits a transaction.
    int mode = 0;
    EXPECT_TRUE(mAssignNodeColorStyleOverride(mode, -3, link.mRecorder(), &fView));
    EXPECT_EQ(mode, -3);
    EXPECT_EQ(link.fCommits, 1);
    EXPECT_FALSE(mAssignNodeColorStyleOverride(mode, -3, link.mRecorder(), &fView));
    EXPECT_EQ(link.fCommits, 1);
    // A null tree view is accepted: the change still returns true and is committed.
    EXPECT_TRUE(mAssignNodeColorStyleOverride(mode, 2, other.mRecorder(), nullptr));
    EXPECT_EQ(other.fCommits, 1);
    // The page control is a local, so the manager must let go of it before the test ends.
    gVRNManager->set_pGroupingPageControl(nullptr);
}

} // namespace
