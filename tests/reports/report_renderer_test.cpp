/*
 * Renders branches of a small test tree through the report form and checks the numbered lines, the
 * preview, the clipboard and the exported files. The fixture ties one report, its title field and
 * a set of fake main window folders to the form; a test then changes report settings, picks a tree
 * link and asks for a rendering or an export. Rendered output is read back from RTF into
 * paragraphs, so expectations are written as plain lines with their tabs. Export tests put a
 * scripted dialog service and a recorder of opened files in place first, and judge the result by
 * the files on disk, the boxes asked and the files opened.
 */
#include "reports/ui/report_form.h"

#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/text_document_bridge.h"
#include "platform/shell/shell_open.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/dialogs.h"
#include "reports/export_files.h"
#include "reports/report_window_hooks.h"
#include "reports/ui/preview_refresh.h"
#include "reports/ui/report_main_window_hooks.h"
#include "reports/ui/report_settings_panel.h"
#include "tests/framework/ui/display_fixture.h"
#include "tests/support/files.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quill::testing {
namespace {

using TOneField = TQOReport::TFieldList::TOneField;

// The main window's folders, as the report window reads them.
struct TFolders : TReportMainWindowHooks {
    // Both start empty, which gives an empty export folder until a test fills them in. The form
    // asks for them again at each use, so a test can change them between two exports.
    QString fBase, fExports;
    QString mReportBasePath() const override { return fBase; }
    QString mReportExportFilesPath() const override { return fExports; }
};

// The test model shown in a tree (root, top, A with A1, B; each node with its "payload"
// child and a title field "TTestNodeText"), rendered through one report.
class ReportRendererTest : public DisplayLinksTest {
protected:
    // The level lists are built before anything renders because the numbering styles are picked
    // from them by index. The title field belongs to the report's field list; fTitle just points
    // into it.
    void SetUp() override {
        DisplayLinksTest::SetUp();
        fReport = std::make_unique<TQOReport>();
        TQORReportDisplayList::mBuildTheLevelListsAsNecessary(fReport.get());
        fTitle = fReport->pFieldList->mAddItem();
        fTitle->pName->set_pValue("TTestNodeText");
        fForm.pQORTabList()->set_pActiveReport(fReport.get());
        fTop = mShow();
        // GetNext also steps into children, so expanding while walking reaches the nested nodes
        // too, not just the top row.
        for (vcl::TTreeNode* n = fTree->Items().GetFirstNode(); n; n = n->GetNext()) n->set_Expanded(true);
        SetReportMainWindow(&fFolders);
    }
    // The order matters: the form lets go of the link and the report before the report is freed
    // and the base class takes the tree down. The hooks pointer is cleared first, since it points
    // at a member of this fixture.
    void TearDown() override {
        SetReportMainWindow(nullptr);
        fForm.set_pActiveDLink(nullptr);
        fForm.pQORTabList()->set_pActiveReport(nullptr);
        fReport.reset();
        DisplayLinksTest::TearDown();
    }
    // The link of the tree node showing yText.
    TEC_DLink* mLink(const QString& yText) const { return TEC_DLink::mGetDLinkFromTreeNodeC(mNode(yText)); }
    // Renders the branch of yText; the output's paragraphs as read back.
    rtf::TRichDocument mRender(const QString& yText) {
        fForm.set_pActiveDLink(mLink(yText));
        EXPECT_TRUE(fForm.mUpdateRichEditExamples(false, true));
        return rtf::ReadRtf(QByteArrayView(fForm.pOutput().Rtf()));
    }
    // One string per paragraph, so an index into the result is also an index into fParagraphs.
    // Empty paragraphs at the end are dropped, while empty ones at the start or in the middle stay
    // and would fail a comparison.
    static QStringList Lines(const rtf::TRichDocument& yDocument) {
        QStringList lines;
        for (const auto& p : yDocument.fParagraphs) lines << p.fText;
        while (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        return lines;
    }

    std::unique_ptr<TQOReport> fReport;
    TOneField* fTitle = nullptr;
    TqQOReportForm fForm;
    TFolders fFolders;
    TEC_DLink* fTop = nullptr;
};

// With a title the selected node takes no number and its children start the first level. Under
// "top" the payload is I, A is II and B is III; below A the second level starts afresh with A for
// the payload and B for A1, and A1's payload gets 1 from the third level.
TEST_F(ReportRendererTest, TitleRootNumberedChildrenIndentsAndAlignment) {
    fReport->pUseTitleMode->set_pValue(TQOReTitleOnOrOff::ostShowTitle);
    fReport->pLevelPrefix->set_pValue(fReport->pLevelPrefixList->GetpItem(2)); // 8 levels
    const rtf::TRichDocument doc = mRender("top");
    EXPECT_EQ(Lines(doc), (QStringList{"top", "I. \tpayload", "II. \tA", "A. \tpayload", "B. \tA1",
                                       "1. \tpayload", "III. \tB", "A. \tpayload"}));
    EXPECT_EQ(doc.fParagraphs[0].fFormat.fAlignment, rtf::TAlignment::Center);
    EXPECT_EQ(doc.fParagraphs[1].fFormat.fAlignment, rtf::TAlignment::Left);
    // The title's children stand at its indent; theirs 36 points further; wrapped lines 36.
    EXPECT_EQ(doc.fParagraphs[2].fFormat.fLeftIndent, (0 + 36) * 20);
    // The first line hangs back by the same 36 points the paragraph is indented, so the number of
    // "II. A" starts at 0 and its text, after the tab, at 720 twips (36 * 20). Wrapped lines then
    // align with the text.
    EXPECT_EQ(doc.fParagraphs[2].fFormat.fFirstIndent, -36 * 20);
    // Paragraph 4 is A1, one level below A: its number stands at 36 points and its text at 72,
    // which is 1440 twips.
    EXPECT_EQ(doc.fParagraphs[4].fFormat.fLeftIndent, (36 + 36) * 20);
    EXPECT_EQ(doc.fParagraphs[0].fSpans.front().fFormat.fFontName, "Times New Roman");
    EXPECT_EQ(doc.fParagraphs[0].fSpans.front().fFormat.fSize, 20);
}

// Each row names a change to a report in its default state, the node to render from and the lines
// expected. A new row needs no clean-up of its own as long as the loop below puts back what it
// touches.
TEST_F(ReportRendererTest, ModesScopesAndFields) {
    const struct {
        const char* fName;
        std::function<void(TQOReport&, TOneField&)> fSetUp;
        const char* fFrom;
        QStringList fLines;
    } cases[] = {
        {"no title: the root is numbered",
         [](TQOReport& r, TOneField&) { r.pLevelPrefix->set_pValue(r.pLevelPrefixList->GetpItem(1)); },
         "A",
         {"I. \tA", "A. \tpayload", "B. \tA1", "1. \tpayload"}},
        {"dot chain under a title",
         [](TQOReport& r, TOneField&) {
             r.pUseTitleMode->set_pValue(TQOReTitleOnOrOff::ostLeftTitle);
             // The chain joins the numbers of the ancestors below the title: A is 2, A1 is the
             // second child of A and so 2.2, and its payload is 2.2.1. The title itself adds no
             // number.
             r.pPrefixMode->set_pValue(TQORPrefixMode::DotChain);
             // Replaces the tab that otherwise follows the number, hence "1. payload" here and "1.
             // \tA" in the rows that leave the divider alone.
             r.pPrefixTextDivider->set_pValue(" ");
         },
         "top",
         {"top", "1. payload", "2. A", "2.1. payload", "2.2. A1", "2.2.1. payload", "3. B", "3.1. payload"}},
        {"only the selected node, fields active",
         [](TQOReport& r, TOneField& f) {
             // The payload and A1 below A must vanish, and switching the field on must not add a
             // second line for A.
             r.pNodeFilter->set_pValue(TQORNodeFilter::Single);
             f.pActive->set_pValue(true);
         },
         "A",
         {"1. \tA"}},
        {"fields only, labels, no prefix",
         [](TQOReport& r, TOneField& f) {
             // Nodes lose their own lines and leave just the field's text after its label. The
             // payload children yield no line at all, so A and A1 are what remains.
             r.pNodeFieldExport->set_pValue(TQORReportNodeFieldExport::OnlyFields);
             f.pActive->set_pValue(true);
             // The label is stored as a backslash and a t, not as a tab character; rendering turns
             // the pair into the tab seen in "T:\tA".
             f.pLabelString->set_pValue("T:\\t");
         },
         "A",
         {"T:\tA", "T:\tA1"}},
        {"an inactive child is skipped and not counted",
         [this](TQOReport&, TOneField&) { fA->set_pIsActive(false); },
         "top",
         {"1. \ttop", "1. \tpayload", "2. \tB", "1. \tpayload"}},
        {"no prefix",
         [](TQOReport& r, TOneField&) { r.pPrefixMode->set_pValue(TQORPrefixMode::NoPrefix); },
         "A",
         {"A", "payload", "A1", "payload"}},
        {"blank lines above and below make one between lines",
         [](TQOReport& r, TOneField&) {
             // With a single node there is no neighbour to be separated from. A blank paragraph
             // above B would show up as a leading empty string, because Lines() strips just the
             // trailing ones.
             r.pNodeFilter->set_pValue(TQORNodeFilter::Single);
             r.pBlankLineAboveNode->set_pValue(true);
             r.pBlankLineBelowNode->set_pValue(true);
         },
         "B",
         {"1. \tB"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fName);
        // One row switches A off, and the nodes outlive the row, so A is switched on again before
        // every row.
        fA->set_pIsActive(true);
        TQOReport fresh;
        fForm.pQORTabList()->set_pActiveReport(fReport.get());
        // Copying a fresh report into fReport resets the settings of the previous row while the
        // form keeps pointing at the same object. The level lists must then be built again, before
        // item 0 is taken from them; that list numbers the nested levels 1., 2. and so on, as the
        // rows without a list of their own expect.
        fReport->mClone(&fresh, false);
        TQORReportDisplayList::mBuildTheLevelListsAsNecessary(fReport.get());
        fReport->pLevelPrefix->set_pValue(fReport->pLevelPrefixList->GetpItem(0));
        // Resets the field the same way. The temporary field lives until the end of this
        // statement, long enough for the copy, and the name has to be set again because the reset
        // takes it away too.
        fTitle->mClone(&*std::make_unique<TOneField>(), false);
        fTitle->pName->set_pValue("TTestNodeText");
        c.fSetUp(*fReport, *fTitle);
        EXPECT_EQ(Lines(mRender(c.fFrom)), c.fLines);
    }
}

// The preview is loaded from the rendered document without its RTF, and shows what loading
// that RTF shows.
TEST_F(ReportRendererTest, ThePreviewShowsWhatTheRenderedRtfLoadsAs) {
    // RTF ends a name in its font table with a semicolon, so a font name that contains one, or has
    // blanks around it, cannot come back from RTF as it went in. The preview has to show the same
    // altered result, although it is not loaded from the RTF.
    const struct {
        const char* fName;
        std::function<void(TQOReport&, TOneField&)> fSetUp;
    } cases[] = {
        {"as made", [](TQOReport&, TOneField&) {}},
        {"a centred title, a divider, blank lines",
         [](TQOReport& r, TOneField&) {
             r.pUseTitleMode->set_pValue(TQOReTitleOnOrOff::ostShowTitle);
             r.pPrefixTextDivider->set_pValue(" - ");
             r.pBlankLineAboveNode->set_pValue(true);
         }},
        {"a report font",
         [](TQOReport& r, TOneField&) {
             r.pReportFontName->set_pValue("Courier New");
             r.pReportFontSize->set_pValue(14);
             r.pReportFontColor->set_pValue(0x0000FF);
         }},
        {"a font name RTF cannot hold",
         [](TQOReport& r, TOneField&) { r.pReportFontName->set_pValue(" Padded;Name "); }},
        {"a field with a label in its own font",
         [](TQOReport&, TOneField& f) {
             f.pActive->set_pValue(true);
             f.pLabelString->set_pValue("T:\\t");
             f.pLabelFontAttributesIsCustom->set_pValue(true);
             f.pLabelFontName->set_pValue("Arial");
             f.pLabelColor->set_pValue(0x00FF00);
         }},
    };
    fForm.set_pIsShowing(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fName);
        // The report is not reset between rows, so settings pile up: the report font is tried with
        // the centred title and the " - " divider still set, and the field label with all of
        // these. The order of the rows is therefore part of the test.
        c.fSetUp(*fReport, *fTitle);
        fForm.set_pActiveDLink(mLink("top"));
        ASSERT_TRUE(fForm.mUpdateRichEditExamples(false, false));
        QTextDocument expected;
        // Latin-1 maps each byte to the character with the same code, so the RTF reaches the
        // reader unchanged.
        rtf::ReadIntoTextDocument(QString::fromLatin1(fForm.pOutput().Rtf()), expected);
        const QTextDocument& shown = *fForm.qQORGeneralExampleRichEdit->Editor()->document();
        EXPECT_EQ(shown.toHtml(), expected.toHtml());
        EXPECT_EQ(rtf::FromTextDocument(shown), rtf::FromTextDocument(expected));
    }
    fForm.set_pIsShowing(false);
}

// The same rule where the file system keeps user attributes and where it keeps none (FAT,
// exFAT): an untouched export is reused, a changed, locked or foreign file kept.
TEST_F(ReportRendererTest, ExportFilesNumberedReusedOrKept) {
    for (const bool attributes : {true, false}) {
        SCOPED_TRACE(attributes ? "user attributes" : "no user attributes");
        SetUserAttributesMissingForTesting(!attributes);
        QTemporaryDir dir;
        // The folder does not exist yet and ends in a slash. The first export has to make it, and
        // the file names compared below are built without that slash.
        const QString folder = dir.filePath("Exports/");
        vcl::TScriptedDialogService dialogs;
        shell::TRecordedOpens opens;
        fFolders.fExports = folder;
        // Without the routine warning, a box recorded in mAsked is one the export itself had
        // reason to show.
        fForm.set_pShowTheSaveAsWarningOnExport(false);
        fForm.set_pActiveDLink(mLink("A"));

        fForm.mSaveAsFileAndOpenInWordProcessor(false, false);
        const QString first = mExportFileName(dir.filePath("Exports"), 1);
        ASSERT_TRUE(QFileInfo::exists(first));
        ASSERT_EQ(opens.mUrls.size(), 1u);
        EXPECT_EQ(opens.mUrls[0], QUrl::fromLocalFile(first));
        EXPECT_TRUE(dialogs.mAsked.empty()) << "no box for the first export";
        EXPECT_TRUE(rtf::PlainTextOfRtf(ReadFile(first)).contains("A1"));

        // Forty is more than the 30 files at which a box about the filling folder appears, so the
        // run would be noticed if each export took a new number.
        for (int i = 0; i < 40; ++i) fForm.mSaveAsFileAndOpenInWordProcessor(false, false);
        EXPECT_TRUE(mExportFileIsReusable(first));
        EXPECT_EQ(opens.mUrls.back(), QUrl::fromLocalFile(first));
        EXPECT_TRUE(dialogs.mAsked.empty()) << "number 1 again and again: the folder never fills";
        // Other content makes number 1 the user's file. It must stay as it is, and the next export
        // moves on to number 2.
        WriteFile(first, "changed by the user");
        EXPECT_FALSE(mExportFileIsReusable(first));
        fForm.mSaveAsFileAndOpenInWordProcessor(false, false);
        const QString second = mExportFileName(dir.filePath("Exports"), 2);
        EXPECT_EQ(opens.mUrls.back(), QUrl::fromLocalFile(second));
        // LibreOffice marks an open document with a file of this name beside it. Number 2 is still
        // exactly as exported, so the lock alone makes it unusable.
        WriteFile(dir.filePath("Exports/.~lock.QuillmarExport2.rtf#"), "lock");
        EXPECT_FALSE(mExportFileIsReusable(second));
        // Number 3 was not written by the form in this round, so nothing marks it as an export and
        // it counts as foreign.
        WriteFile(mExportFileName(dir.filePath("Exports"), 3), "the user's own");
        EXPECT_FALSE(mExportFileIsReusable(mExportFileName(dir.filePath("Exports"), 3)));
    }
    // The last round leaves the switch on, and it lives outside the fixture, so it is turned off
    // for the tests that follow.
    SetUserAttributesMissingForTesting(false);
}

// Off 100 %, "Open in word processor" renders at 100 % and puts the slider back without
// a new preview; "using zoom factor" exports the preview as it stands.
TEST_F(ReportRendererTest, AnExportOffTheZoomRendersAtOneHundredAndPutsTheSliderBack) {
    QTemporaryDir dir;
    vcl::TScriptedDialogService dialogs;
    shell::TRecordedOpens opens;
    fFolders.fExports = dir.path();
    fForm.set_pShowTheSaveAsWarningOnExport(false);
    fForm.set_pActiveDLink(mLink("A"));
    const QString file = mExportFileName(dir.path(), 1);
    fForm.mSaveAsFileAndOpenInWordProcessor(false, false);
    // The reference for the whole test: the bytes of an export made while the slider still stands
    // at 100 %.
    const QByteArray atHundred = ReadFile(file);

    fForm.set_pIsShowing(true);
    fForm.qReportSettings->mMoveZoom(5);
    // mElapse fires the timer by hand instead of waiting, and its result tells whether the timer
    // was running. After it the output holds the rendering at position 5.
    ASSERT_TRUE(fForm.qPreviewRefresh->qRefreshTimer()->mElapse()) << "the slider restarted the preview";
    const QByteArray zoomedPreview = fForm.pOutput().Rtf();
    EXPECT_NE(zoomedPreview, atHundred);
    fForm.mSaveAsFileAndOpenInWordProcessor(true, true);
    // The same file name serves all three exports, because an export nobody touched is reused. Its
    // bytes must equal the preview, so nothing was rendered anew for it.
    EXPECT_EQ(ReadFile(file), zoomedPreview);
    EXPECT_EQ(fForm.mZoomPosition(), 5) << "the zoomed export leaves the slider";
    fForm.mSaveAsFileAndOpenInWordProcessor(false, true);
    EXPECT_EQ(ReadFile(file), atHundred);
    // Position 3 is 100 %. Slider, label, zoom factor and timer are checked separately, since the
    // reset has to move the first three together and still leave the timer stopped.
    EXPECT_EQ(fForm.mZoomPosition(), 3);
    EXPECT_EQ(fForm.qReportSettings->qZoomLabel()->Caption(), "100 %");
    EXPECT_DOUBLE_EQ(fForm.pQORTabList()->pZoomFactor(), 1.0);
    EXPECT_FALSE(fForm.qPreviewRefresh->qRefreshTimer()->Enabled()) << "no new preview for the reset";
    fForm.set_pIsShowing(false);
}

// No program takes the exported file: the box says where it was written.
TEST_F(ReportRendererTest, AnExportNoProgramOpensSaysWhereTheFileIs) {
    QTemporaryDir dir;
    vcl::TScriptedDialogService dialogs;
    shell::TRecordedOpens opens;
    // The recorder now reports that opening failed, as when no program is registered for the file
    // type.
    opens.mAnswer = false;
    fFolders.fExports = dir.path();
    fForm.set_pShowTheSaveAsWarningOnExport(false);
    fForm.set_pActiveDLink(mLink("A"));
    fForm.qReportSettings->qOpenInWordProcessorAction()->Execute();
    const QString file = mExportFileName(dir.path(), 1);
    EXPECT_TRUE(QFileInfo::exists(file));
    ASSERT_EQ(dialogs.mAsked.size(), 1u);
    EXPECT_EQ(dialogs.mAsked[0].Type, vcl::mtError);
    EXPECT_TRUE(dialogs.mAsked[0].Text.contains("\"" + file + "\""));
    // The second run reuses the same file and opens it, so the count of boxes stays at the one
    // from the failed run.
    opens.mAnswer = true;
    fForm.qReportSettings->qOpenInWordProcessorAction()->Execute();
    EXPECT_EQ(dialogs.mAsked.size(), 1u) << "an opened file needs no word";
}

// Here the routine warning stays switched on, so it is the first box of every export that goes
// ahead; a second box is the one about the folder filling up.
TEST_F(ReportRendererTest, BoxesWhenTheFolderFillsAndNothingWhenFull) {
    QTemporaryDir dir;
    vcl::TScriptedDialogService dialogs;
    shell::TRecordedOpens opens;
    fFolders.fExports = dir.path();
    fForm.set_pActiveDLink(mLink("B"));
    // Fills the gaps from 1 to yUpTo with files the form did not write. Existing numbers are left
    // alone, so the calls can build on each other with growing counts.
    auto keep = [&](int yUpTo) {
        for (int n = 1; n <= yUpTo; ++n)
            if (!QFileInfo::exists(mExportFileName(dir.path(), n))) WriteFile(mExportFileName(dir.path(), n), "kept");
    };
    // The export lands on the number after fKept. The extra box is expected at 30, 53 and 99 and
    // not at 31 or 34, so it comes at certain numbers and not at each one past a limit.
    const struct {
        int fKept;
        bool fFull;
    } cases[] = {{29, true}, {30, false}, {33, false}, {52, true}, {98, true}};
    for (const auto& c : cases) {
        keep(c.fKept);
        dialogs.mAsked.clear();
        fForm.mSaveAsFileAndOpenInWordProcessor(false, false);
        ASSERT_FALSE(dialogs.mAsked.empty());
        EXPECT_EQ(dialogs.mAsked[0].Caption, "Warning ...");
        EXPECT_TRUE(dialogs.mAsked[0].Text.startsWith("The exported file will be opened"));
        EXPECT_EQ(dialogs.mAsked.size(), c.fFull ? 2u : 1u) << "number " << c.fKept + 1;
        // Changing the new export stops the next round from reusing it. After the first row
        // numbers 1 to 30 are taken, so keep(30) adds nothing and the second row exports number
        // 31.
        WriteFile(mExportFileName(dir.path(), c.fKept + 1), "kept now");
    }
    // All 99 kept: the "already full" box, nothing opened.
    const std::size_t opened = opens.mUrls.size();
    dialogs.mAsked.clear();
    fForm.mSaveAsFileAndOpenInWordProcessor(false, false);
    // A single box means that the full folder is noticed before the routine warning is shown: the
    // user is not warned about an export that cannot happen.
    ASSERT_EQ(dialogs.mAsked.size(), 1u);
    EXPECT_EQ(dialogs.mAsked[0].Caption, "Error ...");
    EXPECT_TRUE(dialogs.mAsked[0].Text.contains("already full"));
    EXPECT_EQ(opens.mUrls.size(), opened);

    // A folder that cannot be made: the error box, no file.
    WriteFile(dir.filePath("plain file"), "x");
    // The parent in this path is a regular file, so creating the folder fails whatever rights the
    // test runs with.
    fFolders.fExports = dir.filePath("plain file/Exports");
    dialogs.mAsked.clear();
    fForm.mSaveAsFileAndOpenInWordProcessor(false, false);
    ASSERT_EQ(dialogs.mAsked.size(), 1u);
    EXPECT_TRUE(dialogs.mAsked[0].Text.startsWith("Error: Unable to create the needed directory - \""));
    EXPECT_EQ(opens.mUrls.size(), opened);
}

// The main window's export folder made absolute against its base folder, and made when
// missing; without a main window there is none.
TEST_F(ReportRendererTest, TheExportFolderIsTheMainWindowsMadeAbsoluteAndCreated) {
    // An absolute export folder wins over the base and loses its trailing slash, an empty one
    // gives the base itself, and two empty ones give an empty string, which callers have to treat
    // as no folder.
    const struct {
        const char* fBase;
        const char* fExports;
        const char* fFolder;
    } cases[] = {{"/base", "Exports", "/base/Exports"},
                 {"/base/", "/elsewhere/Exports/", "/elsewhere/Exports"},
                 {"/base", "", "/base"},
                 {"", "", ""}};
    for (const auto& c : cases) {
        fFolders.fBase = c.fBase;
        fFolders.fExports = c.fExports;
        EXPECT_EQ(fForm.pExportFolder(), c.fFolder) << c.fBase << " " << c.fExports;
    }
    QTemporaryDir dir;
    vcl::TScriptedDialogService dialogs;
    shell::TRecordedOpens opens;
    fFolders.fBase = dir.path();
    fFolders.fExports = "Exports";
    fForm.set_pShowTheSaveAsWarningOnExport(false);
    fForm.set_pActiveDLink(mLink("A"));
    fForm.mSaveAsFileAndOpenInWordProcessor(false, false);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("Exports/QuillmarExport1.rtf")));
    EXPECT_TRUE(dialogs.mAsked.empty());
}

TEST_F(ReportRendererTest, WithoutAnExportFolderNothingIsWritten) {
    SetReportMainWindow(nullptr);
    vcl::TScriptedDialogService dialogs;
    shell::TRecordedOpens opens;
    fForm.set_pShowTheSaveAsWarningOnExport(false);
    fForm.set_pActiveDLink(mLink("A"));
    fForm.mSaveAsFileAndOpenInWordProcessor(false, false);
    // Joining an empty folder and the file name with a slash would give a path in the root of the
    // file system, so that is the place to check.
    EXPECT_FALSE(QFileInfo::exists("/QuillmarExport1.rtf"));
    ASSERT_EQ(dialogs.mAsked.size(), 1u);
    EXPECT_TRUE(dialogs.mAsked[0].Text.startsWith("Error: Unable to create the needed directory - \""));
    EXPECT_TRUE(opens.mUrls.empty());
}

// A chain deeper than the stack would take with a call per level, rendered whole. The
// test's own display harness takes a call per level when shown, and the sanitizers' frames
// are many times larger: there the chain is shorter.
#if defined(__SANITIZE_ADDRESS__)
#define QUILL_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILL_TEST_SANITIZED 1
#endif
#endif
TEST_F(ReportRendererTest, ADeepChainRendersWithoutRecursion) {
#ifdef QUILL_TEST_SANITIZED
    constexpr int kLevels = 2000;
#else
    constexpr int kLevels = 30000;
#endif
    // The display made in SetUp goes before the chain is added, and mShow builds a new one
    // afterwards. mRender looks its link up by text in that new tree.
    fHarness.reset();
    TTestNode* node = fA1;
    mInTransaction([&] {
        for (int i = 1; i <= kLevels; ++i) node = node->mAddNode(i == kLevels ? "bottom" : "n");
    });
    mShow();
    const rtf::TRichDocument doc = mRender("A");
    const QStringList lines = Lines(doc);
    // A, A1 and the added nodes are the minimum; the payload lines come on top.
    ASSERT_GE(lines.size(), kLevels + 2);
    // Each node's payload comes first among its children: the chain is numbered 2.
    const qsizetype bottom = lines.indexOf("2. \tbottom");
    ASSERT_GE(bottom, 0);
    // Each level 36 points further in, up to five inches (level 10): the levels below keep
    // that indent, as a word processor's page holds it.
    const int32_t deepest = (360 + 36) * 20;
    for (std::size_t i = 0; i < doc.fParagraphs.size(); ++i)
        ASSERT_LE(doc.fParagraphs[i].fFormat.fLeftIndent, deepest) << "line " << i;
    EXPECT_EQ(doc.fParagraphs[std::size_t(bottom)].fFormat.fLeftIndent, deepest);
    // Payload and node lines alternate, so 100 lines up is about 50 levels up, still far below
    // level 10 where the indent stops growing.
    EXPECT_EQ(doc.fParagraphs[std::size_t(bottom) - 100].fFormat.fLeftIndent, deepest);
    // The last node added is called "bottom", which leaves one fewer than kLevels with the name
    // "n".
    EXPECT_EQ(lines.count("2. \tn"), kLevels - 1);
}

TEST_F(ReportRendererTest, ClipboardHoldsBothForms) {
    fForm.set_pActiveDLink(mLink("A"));
    fForm.mCopyTheCurrentReportToTheWindowsClipboard();
    vcl::TClipboard clipboard;
    EXPECT_TRUE(clipboard.HasRichText());
    EXPECT_TRUE(clipboard.RichText().startsWith("{\\rtf"));
    EXPECT_TRUE(clipboard.AsText().startsWith("1. \tA\r\n")) << clipboard.AsText().toStdString();
    // The link going clears the form's reference.
    fHarness.reset();
    // The form must not keep a pointer to a link that died with the display. With no link there is
    // nothing to render, and the copy below has to leave the clipboard's text alone.
    EXPECT_EQ(fForm.pActiveDLink(), nullptr);
    clipboard.set_AsText("kept");
    fForm.mCopyTheCurrentReportToTheWindowsClipboard();
    EXPECT_EQ(clipboard.AsText(), "kept") << "nothing rendered, nothing copied";
}

// A word processor reads the export: the text holds the node lines in order.
TEST_F(ReportRendererTest, WordProcessorReadsTheExport) {
    const QString soffice = QStandardPaths::findExecutable("soffice");
    // A machine without LibreOffice skips the test instead of failing it.
    if (soffice.isEmpty()) GTEST_SKIP() << "soffice (libreoffice-writer-nogui) is not installed";
    QTemporaryDir dir;
    vcl::TScriptedDialogService dialogs;
    shell::TRecordedOpens opens;
    fFolders.fExports = dir.path();
    fForm.set_pShowTheSaveAsWarningOnExport(false);
    fForm.set_pActiveDLink(mLink("top"));
    fForm.mSaveAsFileAndOpenInWordProcessor(false, false);
    QProcess process;
    // A profile of its own in the temporary folder keeps the run apart from the user's settings
    // and from an office that is already open, which would otherwise take over the request.
    process.start(soffice, {"-env:UserInstallation=" + QUrl::fromLocalFile(dir.filePath("profile")).toString(),
                            "--headless", "--convert-to", "txt:Text", "--outdir", dir.filePath("out"),
                            mExportFileName(dir.path(), 1)});
    ASSERT_TRUE(process.waitForFinished(120000)) << "soffice did not finish";
    const QString text = QString::fromUtf8(ReadFile(dir.filePath("out/QuillmarExport1.txt")));
    qsizetype at = 0;
    // The search goes on from just behind the last hit, which checks the order and makes the four
    // equal payload lines match four different places. After a miss the position stays, so the
    // remaining lines are still looked for.
    for (const char* line : {"1. \ttop", "1. \tpayload", "2. \tA", "1. \tpayload", "2. \tA1", "1. \tpayload",
                             "3. \tB", "1. \tpayload"}) {
        const qsizetype found = text.indexOf(QString::fromUtf8(line), at);
        EXPECT_GE(found, 0) << line << " in " << text.toStdString();
        if (found >= 0) at = found + 1;
    }
}

} // namespace
} // namespace quill::testing
