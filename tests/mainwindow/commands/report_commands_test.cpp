// The Reports menu of the shown main window with the report window made after it, as the
// program entry does: F4 opens the report window on the selected node, F5 and Shift+F5
// export the active report, the report items choose the active report, and the Save As
// warning option is one option in both windows.

#include "tests/mainwindow/main_window_fixture.h"
#include "tests/mainwindow/saved_reports.h"

#include "outline/outline_files.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/shell/shell_open.h"
#include "platform/vcl/application.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/main_form.h"
#include "reports/export_files.h"
#include "reports/report_files.h"
#include "reports/report_texts.h"
#include "reports/ui/report_form.h"
#include "reports/ui/report_settings_panel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace quill::testing {
namespace {

class ReportCommandsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        reports = std::make_unique<TqQOReportForm>();
        InstallReportForm(reports.get());
        tab = mOpen("a");
        tab->pRoot()->pKey()->GetpItem(0)->pTitle->set_pValue("exported title");
        tab->pRoot()->pPlug()->mResetPersistReady(false);
        ASSERT_TRUE(mShowActive());
        tab->pTreeView()->Items().GetFirstNode()->Expand(true);
        QApplication::processEvents();
    }
    void TearDown() override {
        reports.reset();
        MainWindowFixture::TearDown();
    }
    // The first outline node ("exported title") selected, the tree focused.
    vcl::TTreeNode* mSelectFirstKey() {
        vcl::TTreeNode* node = tab->pTreeView()->Items().GetFirstNode()->Item(0);
        tab->pTreeView()->set_Selected(node);
        tab->pTreeView()->SetFocus();
        QApplication::processEvents();
        return node;
    }
    // A real key press on the focused control.
    static void mKey(Qt::Key yKey, Qt::KeyboardModifiers yMods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), yKey, yMods);
        QApplication::processEvents();
    }
    // A saved report pair with the standard fields, opened in the report window.
    void mOpenReport(const QString& yName) { OpenSavedReport(reports.get(), mPath("Reports"), yName); }
    QStringList mExportFiles() const {
        return QDir(reports->pExportFolder()).entryList({"*.rtf"}, QDir::Files);
    }
    vcl::TMenuItem* mReportsMenu() const { return form->qReportsMenu; }
    // The item of the report window's File menu with that caption.
    QAction* mFileItem(const QString& yCaption) const {
        for (int i = 0; i < reports->qFileMenu->Count(); ++i)
            if (reports->qFileMenu->Items(i)->Caption() == yCaption) return reports->qFileMenu->Items(i)->Action();
        ADD_FAILURE() << "no item " << yCaption.toStdString();
        return nullptr;
    }

    std::unique_ptr<TqQOReportForm> reports;
    TKTreeOneTree* tab = nullptr;
};

// Each command without a selected node, and F5 and Shift+F5 without an active report: the
// message and nothing else (no window, no file, the clipboard kept).
TEST_F(ReportCommandsTest, CommandsWithoutANodeOrAReportGiveTheirMessageOnly) {
    struct TCase {
        Qt::Key fKey;
        Qt::KeyboardModifiers fMods;
        bool fSelected;
        const char* fMessage;
    };
    for (const TCase c : {TCase{Qt::Key_F4, Qt::NoModifier, false, "No tree node is active."},
                          TCase{Qt::Key_F5, Qt::NoModifier, false, "No tree node is selected."},
                          TCase{Qt::Key_F5, Qt::ShiftModifier, false, "No tree node is selected."},
                          TCase{Qt::Key_F5, Qt::NoModifier, true, "No report is active."},
                          TCase{Qt::Key_F5, Qt::ShiftModifier, true, "No report is active."}}) {
        SCOPED_TRACE(c.fMessage);
        if (c.fSelected) {
            mSelectFirstKey();
        } else {
            tab->pTreeView()->set_Selected(nullptr);
            tab->pTreeView()->SetFocus();
        }
        dialogs->mAsked.clear();
        vcl::TClipboard().set_AsText("kept");
        shell::TRecordedOpens opens;
        vcl::TModalScript script;
        mKey(c.fKey, c.fMods);
        EXPECT_EQ(mQuestions(), std::vector<QString>{QString::fromUtf8(c.fMessage)});
        EXPECT_EQ(script.mShown, 0);
        EXPECT_TRUE(mExportFiles().isEmpty());
        EXPECT_TRUE(opens.mUrls.empty());
        EXPECT_EQ(vcl::TClipboard().AsText(), "kept");
    }
}

// F4 shows the report window modally on the selected node; a report made there (Ctrl+N)
// is an item of the main window's Reports menu once the window has closed.
TEST_F(ReportCommandsTest, F4ShowsTheReportWindowOnTheSelectedNodeAndTheMenuFollows) {
    vcl::TTreeNode* node = mSelectFirstKey();
    vcl::TModalScript script;
    TEC_DLink* seen = nullptr;
    script.mWindowSteps.push_back([&](vcl::TMainForm&) {
        seen = reports->pActiveDLink();
        reports->mAction(QStringLiteral("qQORFileNewAction"))->Execute();
    });
    mKey(Qt::Key_F4);
    EXPECT_EQ(script.mShown, 1);
    EXPECT_EQ(seen, TEC_DLink::mGetDLinkFromTreeNodeC(node));
    ASSERT_EQ(mReportsMenu()->Count(), 3 + 2);
    EXPECT_TRUE(mReportsMenu()->Items(3)->IsLine());
    EXPECT_EQ(mReportsMenu()->Items(4)->Caption(), "Report1:  Report1") << "file name and report name";
    EXPECT_TRUE(mReportsMenu()->Items(4)->Checked());
}

// F5 writes the node's branch into an export file and opens it, with the Save As warning
// while the option is on; Shift+F5 puts the same report onto the clipboard.
TEST_F(ReportCommandsTest, F5ExportsTheSelectedBranchAndShiftF5CopiesIt) {
    mOpenReport("A");
    mSelectFirstKey();
    for (const bool warn : {true, false}) {
        SCOPED_TRACE(warn ? "warning" : "no warning");
        form->set_pShowTheSaveAsWarningOnExport(warn);
        dialogs->mAsked.clear();
        shell::TRecordedOpens opens;
        mKey(Qt::Key_F5);
        ASSERT_EQ(opens.mUrls.size(), 1u);
        QFile file(opens.mUrls[0].toLocalFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(rtf::PlainTextOfRtf(file.readAll()).contains("exported title"));
        const std::vector<QString> expected = warn ? std::vector<QString>{QString::fromUtf8(texts::kSaveAsWarning)}
                                                   : std::vector<QString>{};
        EXPECT_EQ(mQuestions(), expected);
    }
    // A desktop that opens nothing: the message names the export file that was written.
    {
        dialogs->mAsked.clear();
        shell::TRecordedOpens opens;
        opens.mAnswer = false;
        mKey(Qt::Key_F5);
        ASSERT_EQ(opens.mUrls.size(), 1u);
        const QString written = opens.mUrls[0].toLocalFile();
        EXPECT_TRUE(QFileInfo::exists(written));
        EXPECT_EQ(mQuestions(), std::vector<QString>{"The export file \"" + written +
                                                     "\" was written, but the desktop could not open it: no "
                                                     "program for RTF files could be started."});
    }
    vcl::TClipboard().set_AsText("kept");
    mKey(Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_TRUE(vcl::TClipboard().AsText().contains("exported title"));
}

// A note that ends in bold, then another node's empty notes typed into: the typed text is
// plain, and it is saved and exported so, in the font the notes are shown in.
TEST_F(ReportCommandsTest, NotesTypedAfterABoldNoteAreSavedAndExportedPlainInTheNotesFont) {
    mOpenReport("A");
    vcl::TTreeView* tree = tab->pTreeView();
    auto* view = static_cast<QAbstractItemView*>(tree->Widget());
    const auto click = [&](vcl::TTreeNode* yNode) {
        vcl::Application().DoIdle(); // as between a person's clicks
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, yNode->DisplayRect(true).center());
        QApplication::processEvents();
    };
    vcl::TRichEdit* notes = form->qOutlineNodeNotesRichEdit;
    const auto typeIntoNotes = [&](const char* yText) {
        notes->SetFocus();
        QApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), yText);
    };
    const auto key = [&](int yIndex) { return tree->Items().GetFirstNode()->Item(0)->Item(yIndex); };
    click(key(0));
    typeIntoNotes("plain ");
    mKey(Qt::Key_B, Qt::ControlModifier);
    typeIntoNotes("bold");
    click(key(1));
    typeIntoNotes("typed after");
    click(key(0)); // the typed notes go into the model as the node is left
    TKTRoot::TKey* second = tab->pRoot()->pKey()->GetpItem(1);
    ASSERT_EQ(rtf::PlainText(second->pNotes->pValue()), "typed after");
    ASSERT_TRUE(tab->pRoot()->pKey()->GetpItem(0)->pNotes->pValue().contains("\\b"));

    tree->SetFocus();
    mKey(Qt::Key_S, Qt::ControlModifier);
    std::unique_ptr<TKTRoot> saved =
        TKTRoot_Load::mXMLQuickLoad(tab->pPrimaryFullFileName(), tab->pSecondaryFullFileName(), true);
    ASSERT_NE(saved, nullptr);
    const QString rtf = saved->pKey()->GetpItem(1)->pNotes->pValue();
    const QString family = notes->Font().family();
    EXPECT_FALSE(rtf.contains("\\b")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\fcharset0 " + family + ";")) << rtf.toStdString();

    click(key(1));
    tree->SetFocus();
    shell::TRecordedOpens opens;
    mKey(Qt::Key_F5);
    ASSERT_EQ(opens.mUrls.size(), 1u);
    QFile file(opens.mUrls[0].toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray exported = file.readAll();
    const rtf::TRichDocument document = rtf::ReadRtf(QString::fromLatin1(exported));
    bool found = false;
    for (const rtf::TParagraph& p : document.fParagraphs)
        for (const rtf::TSpan& s : p.fSpans)
            if (p.fText.mid(s.fStart, s.fLength).contains("typed")) {
                found = true;
                EXPECT_FALSE(s.fFormat.fBold);
                EXPECT_EQ(s.fFormat.fFontName, family);
            }
    EXPECT_TRUE(found) << exported.toStdString();
}

// Notes pasted as nodes by Ctrl+E are exported as the same notes typed are: in the notes
// font and size, with no empty paragraph after them.
TEST_F(ReportCommandsTest, NotesPastedAsNodesAreExportedAsTypedNotes) {
    mOpenReport("A");
    vcl::TTreeView* tree = tab->pTreeView();
    auto* view = static_cast<QAbstractItemView*>(tree->Widget());
    const auto click = [&](vcl::TTreeNode* yNode) {
        vcl::Application().DoIdle();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, yNode->DisplayRect(true).center());
        QApplication::processEvents();
    };
    const auto key = [&](int yIndex) { return tree->Items().GetFirstNode()->Item(0)->Item(yIndex); };
    // The notes of the branch's export, after its title line.
    const auto exportedNotes = [&](vcl::TTreeNode* yNode) {
        click(yNode);
        tree->SetFocus();
        shell::TRecordedOpens opens;
        mKey(Qt::Key_F5);
        EXPECT_EQ(opens.mUrls.size(), 1u);
        QFile file(opens.mUrls.empty() ? QString() : opens.mUrls.back().toLocalFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        std::vector<rtf::TParagraph> paragraphs = rtf::ReadRtf(QString::fromLatin1(file.readAll())).fParagraphs;
        if (!paragraphs.empty()) paragraphs.erase(paragraphs.begin());
        return paragraphs;
    };
    click(key(1));
    form->qOutlineNodeNotesRichEdit->SetFocus();
    QApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), "Hello");
    mKey(Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "World");
    click(key(0));
    tree->SetFocus();
    vcl::TClipboard().set_AsText("pasted\r\n{+qOutlineNodeNotesRichEdit+}\r\nHello\r\nWorld\r\n"
                                 "{-qOutlineNodeNotesRichEdit-}\r\n");
    mKey(Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(tab->pRoot()->pKey()->GetpItem(0)->Count(), 1);

    const std::vector<rtf::TParagraph> typed = exportedNotes(key(1));
    ASSERT_GE(typed.size(), 2u);
    EXPECT_EQ(typed[0].fText, "Notes:\tHello"); // the report's label, then the note
    EXPECT_EQ(typed[0].fSpans.back().fFormat.fFontName, form->qOutlineNodeNotesRichEdit->Font().family());
    EXPECT_TRUE(exportedNotes(key(0)->Item(0)) == typed);
}

// The second report item makes the second report active.
TEST_F(ReportCommandsTest, AReportItemChoosesItsReport) {
    mOpenReport("A");
    mOpenReport("B");
    TQORReportDisplayList& list = *reports->pQORTabList();
    list.set_pActiveTab(list.Items(0));
    ASSERT_EQ(mReportsMenu()->Count(), 3 + 1 + 2);
    EXPECT_EQ(mReportsMenu()->Items(5)->OnClick(), Method<&TqKTreeForm::mSelectThisReport>(form.get()))
        << "the main window's handler";
    mReportsMenu()->Items(5)->Action()->trigger();
    EXPECT_EQ(list.pActiveTab(), list.Items(1));
    EXPECT_EQ(list.pActiveReport(), list.Items(1)->pRoot());
    EXPECT_TRUE(mReportsMenu()->Items(5)->Checked());
}

// A report closed in the report window (Close, or the window's close answered No for a new
// report) hands the active place to its right neighbour, else its left one: F5 exports with
// it, the Reports menu checks it and the settings note it as the active report.
TEST_F(ReportCommandsTest, AfterAReportClosesItsNeighbourIsTheActiveReport) {
    struct TCase {
        const char* fName;
        int fActive;      // of A, B, C
        bool fNew;        // a new report made after them, the active one, answered No
        bool fByCloseCommand;
        const char* fThen;
    };
    for (const TCase c : {TCase{"Close of the middle one", 1, false, true, "C"},
                          TCase{"Close of the last one", 2, false, true, "B"},
                          TCase{"Close of a new one answered No", 0, true, true, "C"},
                          TCase{"the window's close answered No for a new one", 0, true, false, "C"}}) {
        SCOPED_TRACE(c.fName);
        reports = std::make_unique<TqQOReportForm>();
        InstallReportForm(reports.get());
        for (const char* name : {"A", "B", "C"}) mOpenReport(name);
        TQORReportDisplayList& list = *reports->pQORTabList();
        ASSERT_TRUE(mShowActive());
        mSelectFirstKey();
        vcl::TModalScript script;
        script.mWindowSteps.push_back([&](vcl::TMainForm& f) {
            if (c.fNew)
                mFileItem("&New")->trigger();
            else
                list.set_pActiveTab(list.Items(c.fActive));
            dialogs->mAnswers = {vcl::IDNO};
            if (c.fByCloseCommand) mFileItem("Close")->trigger();
            QTest::keyClick(f.Window(), Qt::Key_Escape);
        });
        mKey(Qt::Key_F4);
        ASSERT_EQ(list.Count(), c.fNew ? 3 : 2);
        ASSERT_TRUE(list.pActiveTab());
        EXPECT_EQ(list.pActiveTab()->pTabSheet()->Caption(), c.fThen);

        dialogs->mAsked.clear();
        shell::TRecordedOpens opens;
        mSelectFirstKey();
        mKey(Qt::Key_F5);
        EXPECT_EQ(opens.mUrls.size(), 1u) << "F5 exported with the active report";
        std::vector<QString> checked;
        for (int i = 3; i < mReportsMenu()->Count(); ++i)
            if (mReportsMenu()->Items(i)->Checked()) checked.push_back(mReportsMenu()->Items(i)->Caption());
        EXPECT_EQ(checked, std::vector<QString>{c.fThen});
        ASSERT_TRUE(form->pPersist()->mSaveTheFiles());
        const TKTreeIni::TOpenReportList& stored = *install->pInitObject()->pOpenReportList();
        ASSERT_TRUE(stored.pActiveReport->pValue());
        EXPECT_EQ(QFileInfo(stored.pActiveReport->pValue()->pReportPrimaryFile()->pValue()).completeBaseName(),
                  c.fThen);
        reports.reset();
    }
}

// The option toggled in the main window is the report window's option at its next show,
// and toggled there it is the main window's.
TEST_F(ReportCommandsTest, TheSaveAsWarningOptionIsOneInBothWindows) {
    mSelectFirstKey();
    const bool before = form->pShowTheSaveAsWarningOnExport();
    mAction("qShowSaveAsWarningOnExportMainAction")->Execute();
    vcl::TModalScript script;
    bool shown = before;
    script.mWindowSteps.push_back([&](vcl::TMainForm&) {
        vcl::TAction* own = reports->qReportSettings->qShowSaveAsWarningOnExportAction();
        shown = own->Checked();
        own->Execute();
    });
    mAction("qEditQOReportsAction")->Execute();
    EXPECT_EQ(shown, !before);
    EXPECT_EQ(form->pShowTheSaveAsWarningOnExport(), before);
    EXPECT_EQ(mAction("qShowSaveAsWarningOnExportMainAction")->Checked(), before);
}

} // namespace
} // namespace quill::testing
