// The help outline the program installs: what it says of moves, sums and reports, and
// every key and menu path it names is a command of the main window.

#include "outline/outline_files.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/vcl/main_form.h"
#include "resources/built_in_resources.h"
#include "tests/mainwindow/main_window_fixture.h"

#include <QFile>
#include <QKeySequence>
#include <QRegularExpression>

namespace quill::testing {
namespace {

// Loads the help outline from the built-in resources and holds its text against the main window.
// SetUp writes the resource to a file, loads that into fHelp and lets mCollect flatten the tree of
// keys into fPages, from which the tests of the wording and the commands read plain text. The font
// test goes back to fHelp, because plain text has lost its fonts. Shortcuts are looked up in the
// form's action list and menu paths in its main menu.
class HelpOutlineTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        const std::optional<QByteArray> packed = BuiltInResource(QStringLiteral("OutlineHelp"));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use fHelp
        // without checking it for null.
        ASSERT_TRUE(packed);
        QFile file(mPath("Help.tqOutline"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*packed);
        // Closed before loading, so that buffered bytes are in the file when it is read by name.
        file.close();
        fHelp = TKTRoot_Load::mXMLQuickLoad(file.fileName(), QString(), true);
        ASSERT_TRUE(fHelp);
        mCollect(fHelp->pKey());
    }
    void mCollect(const TKTRoot::TKey* yKey) {
        // The title is the map's key: of two pages with the same title only the one visited later
        // would be kept and checked.
        fPages[yKey->pTitle->pValue()] = rtf::PlainText(yKey->pNotes->pValue());
        for (int i = 0; i < yKey->Count(); ++i) mCollect(yKey->GetpItem(i));
    }
    // The longest caption among the items below yMenu that the text starts with.
    static vcl::TMenuItem* mItemAtStart(vcl::TMenuItem* yMenu, QStringView yText, qsizetype& wLength) {
        vcl::TMenuItem* found = nullptr;
        wLength = 0;
        for (int i = 0; i < yMenu->Count(); ++i) {
            // The ampersand marks the access key in a caption and does not appear in the help's
            // text.
            const QString caption = QString(yMenu->Items(i)->Caption()).remove(QLatin1Char('&'));
            // With "Save" and "Save As" in one menu, text starting "Save As" matches both, and the
            // length of 7 wins over 4. Among equal lengths the first item stays.
            if (!caption.isEmpty() && caption.size() > wLength && yText.startsWith(caption)) {
                found = yMenu->Items(i);
                wLength = caption.size();
            }
        }
        return found;
    }
    bool mHasShortCut(const QKeySequence& yKeys) const {
        for (int i = 0; i < form->qActionList->ActionCount(); ++i)
            if (form->qActionList->Actions(i)->ShortCut() == yKeys) return true;
        return false;
    }

    std::unique_ptr<TKTRoot> fHelp;
    std::map<QString, QString> fPages; // title -> plain notes
};

TEST_F(HelpOutlineTest, SaysWhatTheProgramDoes) {
    for (const auto& [title, notes] : fPages) // moves are not undone
        EXPECT_FALSE(notes.contains("taken back with Undo")) << title.toStdString();
    // Indexing a missing title adds an empty page, so the checks below fail instead of crashing.
    // The reference stays valid when the next lookup inserts, as std::map does not move its
    // elements.
    const QString& sums = fPages["Node sums"];
    EXPECT_TRUE(sums.contains("Ctrl+K"));
    EXPECT_TRUE(sums.contains("[sum...]"));
    const QString& reports = fPages["Reports"];
    EXPECT_TRUE(reports.contains("F4"));
    EXPECT_TRUE(reports.contains("Options > Reports"));
}

// Keys with a modifier or function keys, and paths "Menu > Item" from a top menu.
TEST_F(HelpOutlineTest, EveryCommandItNamesIsInTheCommandTable) {
    // The lookahead refuses a key that runs on into a word or another plus, so "Ctrl+Shift" alone
    // is not read as Ctrl+S. In "Ctrl+F4" the first branch takes the whole text, and F4 is not
    // counted again.
    static const QRegularExpression kKeys(
        QStringLiteral(R"(\b(?:(?:Shift|Ctrl|Alt)\+)+(?:F\d{1,2}|Enter|Return|Tab|Ins|Del|Esc|Up|Down|Left|Right|)"
                       R"(Home|End|[A-Z0-9=-])(?![\w+])|\bF\d{1,2}\b)"));
    vcl::TMenuItem* top = form->qMainMenu->Items();
    int named = 0;
    for (const auto& [title, notes] : fPages) {
        SCOPED_TRACE(title.toStdString());
        for (const QRegularExpressionMatch& m : kKeys.globalMatch(notes)) {
            ++named;
            QString keys = m.captured();
            // Qt has separate keys for Return and the keypad's Enter, so "Ctrl+Enter" in the help
            // is looked up as Ctrl+Return.
            keys.replace(QStringLiteral("Enter"), QStringLiteral("Return"));
            EXPECT_TRUE(mHasShortCut(QKeySequence(keys))) << keys.toStdString();
        }
        for (qsizetype at = notes.indexOf(" > "); at >= 0; at = notes.indexOf(" > ", at + 3)) {
            // The path starts with the top menu just before the first " > " of a run.
            const qsizetype start = notes.lastIndexOf(QLatin1Char(' '), at - 1) + 1;
            // In "File > Export > Text" the second separator finds "Export" with a separator
            // before it. That path was already walked from "File", so it is skipped.
            if (start > 2 && notes.mid(start - 3, 3) == " > ") continue;
            ++named;
            vcl::TMenuItem* menu = top;
            qsizetype pos = start, length = 0;
            QString path;
            for (;;) {
                // The call sets length, which moves pos on. For "Options > Reports" at the start
                // of a note, pos goes from 0 to 7, past the separator to 10, and ends at 17.
                vcl::TMenuItem* item = mItemAtStart(menu, QStringView(notes).mid(pos), length);
                if (!item) {
                    // Records the failure without leaving the test, so the break gives up this
                    // path only.
                    ADD_FAILURE() << "no menu item at \"" << notes.mid(pos, 40).toStdString() << "\" after \""
                                  << path.toStdString() << "\"";
                    break;
                }
                path += item->Caption() + QStringLiteral(" > ");
                pos += length;
                if (!QStringView(notes).mid(pos).startsWith(QStringLiteral(" > "))) break;
                pos += 3;
                menu = item;
            }
        }
    }
    // Guards against an empty pass: if the pattern and the separator search found next to nothing,
    // the loops above would have little to fail on.
    EXPECT_GT(named, 5) << "the help names commands";
}

// Every note is in the outline's notes font and size, as a note typed into it would be.
TEST_F(HelpOutlineTest, TheNotesAreInTheOutlinesNotesFont) {
    const auto* font = fHelp->poReFont();
    EXPECT_TRUE(font->pReUseCustomFontName->pValue());
    const QString name = font->pReCustomFontName->pValue();
    EXPECT_FALSE(name.isEmpty());
    // The outline's own notes are held apart from those of the keys, so they are put in first; the
    // stack below then adds the notes of the top key and everything under it.
    std::vector<QString> notes{fHelp->pOutlineNotes->pValue()};
    std::vector<const TKTRoot::TKey*> keys{fHelp->pKey()};
    while (!keys.empty()) {
        const TKTRoot::TKey* key = keys.back();
        keys.pop_back();
        notes.push_back(key->pNotes->pValue());
        for (int i = 0; i < key->Count(); ++i) keys.push_back(key->GetpItem(i));
    }
    int spans = 0;
    for (const QString& value : notes)
        for (const rtf::TParagraph& paragraph : rtf::ReadRtf(value).fParagraphs)
            for (const rtf::TSpan& span : paragraph.fSpans) {
                ++spans;
                EXPECT_EQ(span.fFormat.fFontName, name) << paragraph.fText.toStdString();
                // The reader gives half-points and the outline stores points, so a size of 10 is
                // expected as 20.
                EXPECT_EQ(span.fFormat.fSize, 2 * font->pReCustomFontSize->pValue());
            }
    // Notes without text may yield no spans to compare, so at least 21 must have been checked.
    EXPECT_GT(spans, 20);
}

} // namespace
} // namespace quill::testing
