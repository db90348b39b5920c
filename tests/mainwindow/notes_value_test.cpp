// The notes' value against what they show, through what a person does in the main window:
// after every edit (keys, the format commands, paste, undo and redo, Select All) the value the
// notes save is a whole write of the shown document and reads back as its text, paragraphs
// and formats; so it stays after a node switch and a file round trip. Undo works across a
// note made blank, and the notes never make Qt warn.

#include "tests/mainwindow/main_window_fixture.h"

#include "outline/outline_files.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/rtf/text_document_bridge.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/std_controls.h"
#include "platform/vcl/tool_bars.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>

#include <cstdlib>
#include <optional>
#include <random>

namespace quill::testing {
namespace {

// The warnings Qt gives while a test runs; the notes give none.
class TQtWarnings {
public:
    TQtWarnings() : FPrevious(qInstallMessageHandler(&Collect)) { sSeen.clear(); }
    ~TQtWarnings() { qInstallMessageHandler(FPrevious); }
    static QString mSeen() { return sSeen.join(u'\n'); }

private:
    static void Collect(QtMsgType yType, const QMessageLogContext&, const QString& yText) {
        if (yType != QtDebugMsg && yType != QtInfoMsg) sSeen << yText;
    }
    static inline QStringList sSeen;
    QtMessageHandler FPrevious;
};

// A paragraph as the notes show it, or as a value reads back: its text, whether it is in a
// list, its alignment, and per character 1 bold, 2 italic, 4 underline.
struct TShownParagraph {
    QString fText;
    bool fList = false;
    int fAlignment = 0; // 0 left, 1 centre, 2 right
    std::vector<int> fStyles;
    bool operator==(const TShownParagraph&) const = default;
};
using TShown = std::vector<TShownParagraph>;

std::ostream& operator<<(std::ostream& yOut, const TShownParagraph& y) {
    yOut << (y.fList ? "• " : "") << '"' << y.fText.toStdString() << "\" align " << y.fAlignment << " styles ";
    for (int s : y.fStyles) yOut << s;
    return yOut;
}

int Styles(bool yBold, bool yItalic, bool yUnderline) { return (yBold ? 1 : 0) | (yItalic ? 2 : 0) | (yUnderline ? 4 : 0); }

// The shown document's paragraphs; its empty last block is where the insertion point rests.
TShown Shown(const QTextDocument& yDocument) {
    TShown shown;
    for (QTextBlock block = yDocument.begin(); block.isValid(); block = block.next()) {
        TShownParagraph& p = shown.emplace_back();
        p.fText = block.text().replace(QChar::LineSeparator, u'\n');
        p.fList = block.textList() != nullptr;
        const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        p.fAlignment = a & Qt::AlignHCenter ? 1 : a & (Qt::AlignRight | Qt::AlignTrailing) ? 2 : 0;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            p.fStyles.insert(p.fStyles.end(), size_t(it.fragment().length()),
                             Styles(f.fontWeight() > QFont::Medium, f.fontItalic(), f.fontUnderline()));
        }
    }
    if (!shown.empty() && shown.back().fText.isEmpty()) shown.pop_back();
    return shown;
}

// A stored value's paragraphs, as the RTF reader reads them (an empty last one stands for
// the empty paragraph before the insertion point's block).
TShown ReadBack(const QString& yValue) {
    TShown shown;
    for (const rtf::TParagraph& paragraph : rtf::ReadRtf(QStringView(yValue)).fParagraphs) {
        TShownParagraph& p = shown.emplace_back();
        p.fText = paragraph.fText;
        p.fList = paragraph.fFormat.fList.fKind != rtf::TListKind::None;
        p.fAlignment = paragraph.fFormat.fAlignment == rtf::TAlignment::Center  ? 1
                       : paragraph.fFormat.fAlignment == rtf::TAlignment::Right ? 2
                                                                                : 0;
        for (const rtf::TSpan& s : paragraph.fSpans)
            p.fStyles.insert(p.fStyles.end(), size_t(s.fLength),
                             Styles(s.fFormat.fBold, s.fFormat.fItalic, s.fFormat.fUnderline));
    }
    return shown;
}

// Paragraphs of plain text; a text of its own paragraph begins with "• " when bulleted.
QString NoteRtf(std::initializer_list<const char*> yParagraphs) {
    rtf::TRichDocument document;
    for (const char* text : yParagraphs) {
        rtf::TParagraph& p = document.fParagraphs.emplace_back();
        QString t = QString::fromUtf8(text);
        if (t.startsWith(u"• ")) {
            p.fFormat.fList.fKind = rtf::TListKind::Bullet;
            t = t.mid(2);
        }
        p.mAppendText(t, rtf::TCharFormat{});
    }
    return QString::fromLatin1(rtf::WriteRtf(document));
}

class NotesValueTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        FTab = mOpen("notes");
        ASSERT_TRUE(mShowActive());
        mClickNode(0);
    }

    TKTRoot::TKey* mKey(int yIndex) const { return FTab->pRoot()->pKey()->GetpItem(yIndex); }
    vcl::TRichEdit* mNotes() const { return form->qOutlineNodeNotesRichEdit; }
    QTextDocument* mDocument() const { return mNotes()->Editor()->document(); }
    QString mSaved() const { return mKey(0)->pNotes->pValue(); }

    void mClickNode(int yIndex) {
        vcl::TTreeView* tree = FTab->pTreeView();
        auto* view = static_cast<QAbstractItemView*>(tree->Widget());
        vcl::TTreeNode* top = tree->Items().GetFirstNode()->Item(0);
        tree->Items().GetFirstNode()->Expand(false);
        top->Expand(false);
        vcl::Application().DoIdle();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, top->Item(yIndex)->DisplayRect(true).center());
        QApplication::processEvents();
    }
    // The node's notes hold yValue (as read from a file), shown with the focus at their start.
    void mShowNote(const QString& yValue) {
        mClickNode(1);
        mKey(0)->pNotes->set_pValue(yValue);
        mClickNode(0);
        mClickNotes(0);
    }
    // A click into the notes at the document position.
    void mClickNotes(int yPosition) {
        QTextEdit* editor = mNotes()->Editor();
        QTextCursor at(editor->document());
        at.setPosition(yPosition);
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, editor->cursorRect(at).center());
        QApplication::processEvents();
    }
    void mKeys(int yKey, Qt::KeyboardModifiers yModifiers = {}, int yTimes = 1) {
        for (int i = 0; i < yTimes; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key(yKey), yModifiers);
    }
    // Characters beyond ASCII as a keyboard gives them: a key with its text.
    void mType(const QString& yText) {
        for (const QChar c : yText)
            if (c.unicode() < 128) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            else QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), {});
    }
    // The notes popup's item of that caption (without its '&'), chosen.
    void mChoose(const QString& yCaption) {
        vcl::TMenuItem* item = mFindItem(form->qRichEditscNotesPopupMenu->Items(), yCaption);
        ASSERT_TRUE(item) << yCaption.toStdString();
        item->Action()->trigger();
        QApplication::processEvents();
    }
    static vcl::TMenuItem* mFindItem(vcl::TMenuItem* yMenu, const QString& yCaption) {
        for (int i = 0; i < yMenu->Count(); ++i) {
            vcl::TMenuItem* item = yMenu->Items(i);
            if (QString(item->Caption()).remove(u'&') == yCaption) return item;
            if (vcl::TMenuItem* found = mFindItem(item, yCaption)) return found;
        }
        return nullptr;
    }

    // The saved value reads back as what is shown; after an edit it is the whole write of
    // it (until then the stored bytes stand).
    void mCheck(const std::string& yStep) {
        const QString saved = mSaved();
        const QString whole = mNotes()->IsBlank() ? QString() : rtf::WriteFromTextDocument(*mDocument());
        if (!mNotes()->ShowsLoaded(saved)) {
            ASSERT_EQ(saved.toStdString(), whole.toStdString()) << yStep;
        }
        if (saved.isEmpty()) return;
        ASSERT_EQ(ReadBack(saved), Shown(*mDocument())) << yStep;
    }
    // After a node switch the notes show what they showed before, and a saved file holds it.
    void mCheckSwitchAndFile(const std::string& yStep, bool yFile) {
        const TShown before = Shown(*mDocument());
        const bool blank = mNotes()->IsBlank();
        mClickNode(1);
        mClickNode(0);
        if (blank) ASSERT_TRUE(mNotes()->IsBlank()) << yStep;
        else ASSERT_EQ(Shown(*mDocument()), before) << yStep << " (after a node switch)";
        mCheck(yStep + " (after a node switch)");
        if (!yFile) return;
        ASSERT_TRUE(FTab->mSaveTheKTree(false, false)) << yStep;
        const auto root = TKTRoot_Load::mXMLQuickLoad(FTab->pPrimaryFullFileName(), QString(), true);
        ASSERT_TRUE(root) << yStep;
        const QString read = root->pKey()->GetpItem(0)->pNotes->pValue();
        if (blank) ASSERT_TRUE(rtf::IsBlank(read)) << yStep;
        else ASSERT_EQ(ReadBack(read), before) << yStep << " (read from the file)";
    }

    TKTreeOneTree* FTab = nullptr;
    TQtWarnings FWarnings;
};

// Both ways an undo beside a bulleted list left a paragraph no longer shown in the value.
TEST_F(NotesValueTest, UndoBesideABulletedListLeavesNoStaleParagraph) {
    const QString note = NoteRtf({"• one", "• two", "red", "", "three"});
    const std::vector<std::pair<const char*, std::function<void()>>> overSelection = {
        {"X", [&] { mType("X"); }},
        {"Backspace", [&] { mKeys(Qt::Key_Backspace); }},
        {"Delete", [&] { mKeys(Qt::Key_Delete); }},
        {"paste", [&] {
             vcl::TClipboard().set_AsText("pasted");
             mKeys(Qt::Key_V, Qt::ControlModifier);
         }},
    };
    for (const auto& [name, replace] : overSelection) {
        SCOPED_TRACE(name);
        mShowNote(note);
        mClickNotes(2); // after "on"
        mKeys(Qt::Key_Down, Qt::ShiftModifier, 3);
        replace();
        mCheck("replaced");
        mKeys(Qt::Key_Z, Qt::ControlModifier);
        mCheck("undone");
        EXPECT_EQ(rtf::PlainText(mSaved()), "one\r\ntwo\r\nred\r\n\r\nthree");
        mCheckSwitchAndFile("undone", true);
    }

    mShowNote(QString());
    mType("ab");
    mKeys(Qt::Key_Return);
    mType("cd");
    mKeys(Qt::Key_Return);
    mKeys(Qt::Key_Home, Qt::ControlModifier);
    mChoose("Bullets");
    mChoose("Select All");
    mType(")");
    mCheck("typed over all");
    mKeys(Qt::Key_Z, Qt::ControlModifier);
    mCheck("undone");
    EXPECT_EQ(ReadBack(mSaved()).at(0).fText, "ab");
    EXPECT_TRUE(ReadBack(mSaved()).at(0).fList);
    mCheckSwitchAndFile("undone", true);
    EXPECT_EQ(TQtWarnings::mSeen(), "");
}

// A note made blank keeps its undo and redo: the blank value that comes back from the
// control's own edit does not reload the control.
TEST_F(NotesValueTest, ANoteMadeBlankKeepsItsUndo) {
    mShowNote(NoteRtf({"hello world"}));
    mChoose("Select All");
    mKeys(Qt::Key_Delete);
    EXPECT_EQ(mSaved(), "");
    mKeys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(mNotes()->Text(), "hello world");
    mCheck("undone");

    mShowNote(QString());
    mKeys(Qt::Key_Return);
    mType("3");
    mKeys(Qt::Key_Z, Qt::ControlModifier);
    mCheck("3 undone");
    EXPECT_EQ(mDocument()->blockCount(), 2);
    mKeys(Qt::Key_Z, Qt::ControlModifier);
    mCheck("Enter undone");
    EXPECT_EQ(mDocument()->blockCount(), 1);
    mKeys(Qt::Key_Y, Qt::ControlModifier, 2);
    mCheck("both redone");
    EXPECT_EQ(mNotes()->Text(), "\r\n3");
    EXPECT_EQ(TQtWarnings::mSeen(), "");
}

// A node added from the title field after typing into the notes shows its own empty notes,
// and the typed notes stay with their node.
TEST_F(NotesValueTest, ANewNodeShowsItsOwnNotes) {
    mShowNote(QString());
    mType("typed");
    mKeys(Qt::Key_F2);
    mKeys(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(mNotes()->Text(), "");
    EXPECT_EQ(rtf::PlainText(mSaved()), "typed");
    mType("x");
    EXPECT_EQ(rtf::PlainText(mSaved()), "typed");
}

// A note the model stores as plain text (the code manager's export writes notes back so), while
// another node is shown or while this one is shown and edited, and an RTF note: two Returns
// typed at its end are two paragraph breaks, and what is typed after them is in the font of
// the text before.
TEST_F(NotesValueTest, TwoReturnsAreTwoParagraphsInTheFontBefore) {
    const struct {
        const char* fName;
        QString fValue;
        bool fWhileShown;
    } cases[] = {{"plain, stored while another node is shown", "int a;\r\nint b;", false},
                 {"plain, stored while shown and edited", "int a;\r\nint b;", true},
                 {"rtf", NoteRtf({"int a;", "int b;"}), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fName);
        if (c.fWhileShown) {
            mShowNote(NoteRtf({"typed before"}));
            mType("x");
            mKeys(Qt::Key_Return);
            mKey(0)->pNotes->set_pValue(c.fValue);
            QApplication::processEvents();
        } else {
            mShowNote(c.fValue);
        }
        ASSERT_EQ(mNotes()->Text(), "int a;\r\nint b;");
        mClickNotes(0);
        mKeys(Qt::Key_End, Qt::ControlModifier);
        mKeys(Qt::Key_Return, {}, 2);
        mType("c");
        mCheck("typed");
        EXPECT_EQ(rtf::PlainText(mSaved()), "int a;\r\nint b;\r\n\r\nc");
        const QFont before = mDocument()->begin().begin().fragment().charFormat().font();
        const QFont typed = mDocument()->lastBlock().begin().fragment().charFormat().font();
        EXPECT_EQ(typed.family(), before.family());
        EXPECT_EQ(typed.pointSizeF(), before.pointSizeF());
        mCheckSwitchAndFile("typed", true);
        EXPECT_EQ(mNotes()->Text(), "int a;\r\nint b;\r\n\r\nc");
        const rtf::TRichDocument read = rtf::ReadRtf(QStringView(mSaved()));
        ASSERT_EQ(read.fParagraphs.size(), 4u);
        EXPECT_EQ(read.fParagraphs[3].fSpans.at(0).fFormat, read.fParagraphs[0].fSpans.at(0).fFormat);
    }
    EXPECT_EQ(TQtWarnings::mSeen(), "");
}

// What a copy or cut puts on the clipboard is exactly the selection: a paragraph mark at its
// end included, a part of one paragraph without a paragraph of its own. Pasted back over the
// same selection, or at the same place after a cut, the note is as it was.
TEST_F(NotesValueTest, CopyCutAndPasteCarryExactlyTheSelection) {
    const struct {
        const char* fName;
        std::initializer_list<const char*> fNote;
        int fFrom, fTo;
        bool fCut;
        int fPasteAt; // -1: over the selection, or where it was cut
        std::vector<const char*> fShown;
    } cases[] = {
        {"a line cut and pasted back", {"one", "two", "three"}, 0, 4, true, -1, {"one", "two", "three"}},
        {"a line cut and pasted below the next", {"one", "two", "three"}, 0, 4, true, 4, {"two", "one", "three"}},
        {"middle to a paragraph start, pasted over", {"four five", "six", "seven"}, 5, 14, false, -1,
         {"four five", "six", "seven"}},
        {"middle to middle, cut and pasted back", {"• one", "plain", "• three"}, 1, 6, true, -1,
         {"• one", "plain", "• three"}},
        {"a word of a bullet pasted at the end of another", {"• one", "• two"}, 1, 3, false, 7,
         {"• one", "• twone"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fName);
        mShowNote(NoteRtf(c.fNote));
        mClickNotes(c.fFrom);
        mKeys(Qt::Key_Right, Qt::ShiftModifier, c.fTo - c.fFrom);
        mKeys(c.fCut ? Qt::Key_X : Qt::Key_C, Qt::ControlModifier);
        if (c.fPasteAt >= 0) mClickNotes(c.fPasteAt);
        mKeys(Qt::Key_V, Qt::ControlModifier);
        TShown expected;
        for (const char* text : c.fShown) {
            QString t = QString::fromUtf8(text);
            TShownParagraph& p = expected.emplace_back();
            p.fList = t.startsWith(u"• ");
            p.fText = p.fList ? t.mid(2) : t;
            p.fStyles.assign(size_t(p.fText.size()), 0);
        }
        EXPECT_EQ(Shown(*mDocument()), expected);
        mCheck("pasted");
    }
}

// Return over a selection replaces it by one paragraph break, whichever way it was made: the
// text before keeps its paragraph's format, the text after its own, and the formats typed in.
TEST_F(NotesValueTest, ReturnOverASelectionReplacesItByAParagraphBreak) {
    rtf::TRichDocument note;
    rtf::TParagraph& p = note.fParagraphs.emplace_back();
    p.fFormat.fAlignment = rtf::TAlignment::Center;
    rtf::TCharFormat bold;
    bold.fBold = true;
    bold.fSize = 32;
    p.mAppendText(u"bold", bold);
    mShowNote(QString::fromLatin1(rtf::WriteRtf(note)));
    mKeys(Qt::Key_End, Qt::ControlModifier);
    mKeys(Qt::Key_Return, {}, 2);
    mChoose("Select All");
    mKeys(Qt::Key_Return);
    EXPECT_FALSE(mNotes()->HasSelection());
    ASSERT_EQ(mDocument()->blockCount(), 2);
    mType("x");
    const QTextBlock typed = mDocument()->lastBlock();
    EXPECT_EQ(typed.text(), "x");
    EXPECT_EQ(typed.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(mDocument()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(typed.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(typed.begin().fragment().charFormat().fontPointSize(), 16);
    mCheck("typed");

    mShowNote(NoteRtf({"• one", "• two", "plain"}));
    mClickNotes(10); // after "pl"
    mKeys(Qt::Key_Left, Qt::ShiftModifier, 9); // back to after "o"
    mKeys(Qt::Key_Return);
    const TShown shown = Shown(*mDocument());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], (TShownParagraph{"o", true, 0, {0}}));
    EXPECT_EQ(shown[1], (TShownParagraph{"ain", false, 0, {0, 0, 0}}));
    mCheck("broken");
}

// An inactive node's notes are read-only: every command that would change their text or
// format is disabled there, and chosen all the same it changes neither the notes, nor the
// value, nor the outline's changed flag.
TEST_F(NotesValueTest, ReadOnlyNotesTakeNoCommand) {
    mShowNote(NoteRtf({"one", "two"}));
    FTab->pTreeView()->SetFocus();
    mKeys(Qt::Key_F12);
    ASSERT_FALSE(mKey(0)->pNodeIsActive->pValue());
    ASSERT_TRUE(mNotes()->ReadOnly());
    FTab->pRoot()->pPlug()->mResetPersistReady(false);
    FTab->set_pReadyToBeSaved(false);
    mClickNotes(1);
    mChoose("Select All");
    const QString saved = mSaved();
    const TShown shown = Shown(*mDocument());
    vcl::TClipboard().set_AsText("pasted");
    emit QAbstractEventDispatcher::instance()->aboutToBlock(); // the program goes idle
    for (const char* action :
         {"qRichEditBold", "qRichEditBullets", "qRichEditAlignCenter", "qRichEditFontDialogAction",
          "qRichEditFirstIndentIncreaseAction", "qRichEditFirstIndentDecreaseAction",
          "qRichEditLeftIndentIncreaseAction", "qRichEditLeftIndentDecreaseAction",
          "qRichEditRightIndentIncreaseAction", "qRichEditRightIndentDecreaseAction", "qRichEditMarginsResetAllAction",
          "qRichEditApplyColorAction", "qRichEditSelectFontColorAction", "qEditCutAction", "qEditPaste",
          "qEditPasteAsTextAction", "qEditDelete", "qEditUndo"}) {
        SCOPED_TRACE(action);
        EXPECT_FALSE(mAction(action)->Enabled());
        dialogs->mFonts.push_back({QFont("Courier New", 30), Qt::red});
        dialogs->mColors.push_back(Qt::blue);
        mAction(action)->Execute();
        EXPECT_EQ(Shown(*mDocument()), shown);
        EXPECT_EQ(mSaved(), saved);
        EXPECT_FALSE(FTab->pReadyToBeSaved());
    }
    EXPECT_FALSE(form->qRichEditFontColorToolButton->Enabled());
    mKeys(Qt::Key_Return);
    mKeys(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Shown(*mDocument()), shown);
    EXPECT_EQ(mSaved(), saved);
}

// Ctrl+Y redoes in the notes, the memo and the single-line fields, beside Ctrl+Shift+Z; Undo
// is enabled only when there is something to undo, never just after a node switch.
TEST_F(NotesValueTest, CtrlYRedoesInEveryFieldAndUndoWaitsForAnEdit) {
    const std::pair<const char*, vcl::TCustomEdit*> fields[] = {
        {"notes", mNotes()}, {"summary", form->qOutlineNodeSummaryMemo}, {"title", form->qOutlineNodeTitleEdit},
        {"key words", form->qOutlineNodeKeyWordsEdit}};
    for (const auto& [name, field] : fields) {
        SCOPED_TRACE(name);
        mClickNode(1);
        mClickNode(0);
        field->SetFocus();
        QApplication::processEvents();
        emit QAbstractEventDispatcher::instance()->aboutToBlock();
        EXPECT_FALSE(mAction("qEditUndo")->Enabled());
        const QString before = field->Text();
        mKeys(Qt::Key_End, Qt::ControlModifier);
        mType("ab");
        const QString typed = field->Text();
        ASSERT_NE(typed, before);
        emit QAbstractEventDispatcher::instance()->aboutToBlock();
        EXPECT_TRUE(mAction("qEditUndo")->Enabled());
        mKeys(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(field->Text(), before);
        mKeys(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(field->Text(), typed);
        mKeys(Qt::Key_Z, Qt::ControlModifier);
        mKeys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(field->Text(), typed);
    }
}

// Seeded random edits as a person makes them, from a few starting notes; after every edit the
// value is checked, and after each sequence a node switch (and now and then a file round
// trip). The sanitizer build, two to three times slower here, runs half as many.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSequences = 1000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kSequences = 1000;
#else
constexpr int kSequences = 2000;
#endif
#else
constexpr int kSequences = 2000;
#endif
constexpr int kEditsPerSequence = 8;

class NotesRandomEditsTest : public NotesValueTest {
protected:
    int mPick(int yCount) { return std::uniform_int_distribution<int>(0, yCount - 1)(FRandom); }
    // One edit; what it was, for the trail of a failure.
    std::string mRandomEdit() {
        static const char* const kWords[] = {"ab", "c d", "\u00e9", "xyz "};
        static const std::pair<int, Qt::KeyboardModifiers> kMoves[] = {
            {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Home, {}},
            {Qt::Key_End, {}}, {Qt::Key_Left, {}}, {Qt::Key_Right, {}}, {Qt::Key_Up, {}}, {Qt::Key_Down, {}}};
        static const int kArrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
        switch (mPick(18)) {
        case 0: {
            const auto& [key, modifiers] = kMoves[mPick(8)];
            mKeys(key, modifiers, 1 + mPick(4));
            return "move";
        }
        case 1: {
            const char* word = kWords[mPick(4)];
            mType(QString::fromUtf8(word));
            return std::string("type ") + word;
        }
        case 2: {
            // Enter without a selection breaks the paragraph, but on an empty bullet ends the list.
            const QTextCursor at = mNotes()->Editor()->textCursor();
            const bool selection = at.hasSelection() || (at.currentList() && at.block().text().isEmpty());
            const int blocks = mDocument()->blockCount();
            mKeys(Qt::Key_Return);
            if (!selection) {
                EXPECT_EQ(mDocument()->blockCount(), blocks + 1);
            }
            return "Enter";
        }
        case 3: mKeys(Qt::Key_Backspace); return "Backspace";
        case 4: mKeys(Qt::Key_Delete); return "Delete";
        case 5: {
            mKeys(kArrows[mPick(4)], Qt::ShiftModifier, 1 + mPick(3));
            return "select, " + mReplace();
        }
        case 6: {
            static const int kStyles[] = {Qt::Key_B, Qt::Key_I, Qt::Key_U};
            if (mPick(2)) mKeys(kArrows[mPick(4)], Qt::ShiftModifier, 1 + mPick(3));
            mKeys(kStyles[mPick(3)], Qt::ControlModifier);
            return "style";
        }
        case 7: mChoose("Bullets"); return "Bullets";
        case 8: {
            static const char* const kAlignments[] = {"Align Left", "Center", "Align Right"};
            const char* alignment = kAlignments[mPick(3)];
            mChoose(QString::fromUtf8(alignment));
            return alignment;
        }
        case 9: return mPaste(true);
        case 10: return mPaste(false);
        case 11: mKeys(Qt::Key_Z, Qt::ControlModifier, 1 + mPick(3)); return "undo";
        case 12: mKeys(Qt::Key_Y, Qt::ControlModifier, 1 + mPick(2)); return "redo";
        case 13: return mPasteBack(false);
        case 14: return mPasteBack(true);
        case 15: return mReturnOverSelection();
        case 16: return mFormatReadOnly();
        default:
            mChoose("Select All");
            return "Select All, " + mReplace();
        }
    }
    // What replaces a selection.
    std::string mReplace() {
        switch (mPick(5)) {
        case 0: mType("Q"); return "type";
        case 1: mKeys(Qt::Key_Backspace); return "Backspace";
        case 2: mKeys(Qt::Key_Delete); return "Delete";
        default: return mPaste(mPick(2) != 0);
        }
    }
    // Several paragraphs pasted: rich (bold, a bullet, centred italic) or plain.
    std::string mPaste(bool yRich) {
        if (yRich) {
            static const QString rich = [] {
                rtf::TRichDocument d;
                rtf::TCharFormat bold, italic;
                bold.fBold = true;
                italic.fItalic = true;
                d.fParagraphs.emplace_back().mAppendText(u"rich one", bold);
                rtf::TParagraph& bullet = d.fParagraphs.emplace_back();
                bullet.fFormat.fList.fKind = rtf::TListKind::Bullet;
                bullet.mAppendText(u"two", rtf::TCharFormat{});
                rtf::TParagraph& centred = d.fParagraphs.emplace_back();
                centred.fFormat.fAlignment = rtf::TAlignment::Center;
                centred.mAppendText(u"three", italic);
                return QString::fromLatin1(rtf::WriteRtf(d));
            }();
            vcl::TClipboard().SetRichText(rich, "rich one\r\ntwo\r\nthree");
        } else {
            vcl::TClipboard().set_AsText("plain\none\n\ntwo");
        }
        mKeys(Qt::Key_V, Qt::ControlModifier);
        return yRich ? "paste rich" : "paste plain";
    }

    // A selection made forward or backward by the keyboard, or Select All.
    std::string mSelect() {
        static const int kArrows[] = {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up};
        if (mPick(6) == 0) {
            mChoose("Select All");
            return "Select All";
        }
        const int arrow = mPick(4);
        mKeys(kArrows[arrow], Qt::ShiftModifier, 1 + mPick(6));
        return arrow < 2 ? "select forward" : "select backward";
    }
    // The document as the notes show it, paragraph by paragraph.
    rtf::TRichDocument mWhole() const {
        const QFont shown = mDocument()->defaultFont();
        return rtf::FromTextDocument(*mDocument(), &shown);
    }
    // Copy and paste over the same selection, or cut and paste at the same place: the
    // document is as it was.
    std::string mPasteBack(bool yCut) {
        const std::string selected = mSelect();
        if (!mNotes()->HasSelection()) return selected + ", nothing selected";
        const rtf::TRichDocument before = mWhole();
        mKeys(yCut ? Qt::Key_X : Qt::Key_C, Qt::ControlModifier);
        mKeys(Qt::Key_V, Qt::ControlModifier);
        FExpected = before;
        return selected + (yCut ? ", cut, paste" : ", copy, paste over it");
    }
    // Return over a selection: the text before it keeps its paragraph's format, the text after
    // it its own, one paragraph break between them.
    std::string mReturnOverSelection() {
        const std::string selected = mSelect();
        const QTextCursor at = mNotes()->Editor()->textCursor();
        if (!at.hasSelection()) return selected + ", nothing selected";
        const QFont shown = mDocument()->defaultFont();
        const QTextBlock first = mDocument()->findBlock(at.selectionStart());
        const QTextBlock last = mDocument()->findBlock(at.selectionEnd());
        rtf::TRichDocument expected;
        for (QTextBlock b = mDocument()->begin(); b != first; b = b.next())
            expected.fParagraphs.push_back(rtf::FromTextBlock(b, &shown));
        expected.fParagraphs.push_back(Part(rtf::FromTextBlock(first, &shown), 0, at.selectionStart() - first.position()));
        expected.fParagraphs.push_back(
            Part(rtf::FromTextBlock(last, &shown), at.selectionEnd() - last.position(), last.length() - 1));
        for (QTextBlock b = last.next(); b.isValid(); b = b.next())
            expected.fParagraphs.push_back(rtf::FromTextBlock(b, &shown));
        if (expected.fParagraphs.back().fText.isEmpty()) expected.fParagraphs.pop_back();
        mKeys(Qt::Key_Return);
        FExpected = expected;
        return selected + ", Return";
    }
    // A format or edit command, chosen on the notes popup or the edit tool bar while the node
    // is inactive (its notes read-only), changes neither what the notes show nor their value.
    std::string mFormatReadOnly() {
        static const char* const kCommands[] = {
            "Bold", "Italic", "Underline", "Strikeout", "Center", "Align Right", "Bullets", "Font Dialog",
            "left margin/Increase", "left margin/Decrease", "right margin/Increase", "first line only/Increase",
            "first line only/Decrease", "Reset All", "Paste", "Cut", "Paste as Text", "colour button",
            "Choose Color"};
        const char* command = kCommands[mPick(std::size(kCommands))];
        mKeys(Qt::Key_F12);
        EXPECT_TRUE(mNotes()->ReadOnly());
        const std::string selected = mPick(2) ? mSelect() : "no selection";
        const QString saved = mSaved();
        FExpected = mWhole();
        dialogs->mFonts.push_back({QFont("Courier New", 30), Qt::red});
        dialogs->mColors.push_back(Qt::blue);
        vcl::TClipboard().set_AsText("pasted");
        mTrigger(command);
        EXPECT_EQ(mSaved(), saved) << command;
        dialogs->mFonts.clear();
        dialogs->mColors.clear();
        mKeys(Qt::Key_F12);
        return "read-only, " + selected + ", " + command;
    }
    // The command chosen where a person finds it: the notes popup's item (a path below the
    // popup's submenus), the font-colour button or its drop-down's item.
    void mTrigger(const QString& yCommand) {
        if (yCommand == "colour button") form->qRichEditFontColorToolButton->Button()->click();
        else if (yCommand == "Choose Color") form->qRichEditSelectFontColorMenuItem->Action()->trigger();
        else mChoosePath(form->qRichEditscNotesPopupMenu->Items(), yCommand.split(u'/'));
        QApplication::processEvents();
    }
    void mChoosePath(vcl::TMenuItem* yMenu, const QStringList& yPath) {
        vcl::TMenuItem* item = yPath.size() > 1 ? mFindItem(yMenu, yPath.front()) : yMenu;
        ASSERT_TRUE(item) << yPath.join(u'/').toStdString();
        if (yPath.size() > 1) return mChoosePath(item, yPath.mid(1));
        item = mFindItem(yMenu, yPath.front());
        ASSERT_TRUE(item) << yPath.join(u'/').toStdString();
        item->Action()->trigger();
    }
    // The characters [yFrom, yTo) of a paragraph, in its format.
    static rtf::TParagraph Part(const rtf::TParagraph& yParagraph, int yFrom, int yTo) {
        rtf::TParagraph part;
        part.fFormat = yParagraph.fFormat;
        for (const rtf::TSpan& s : yParagraph.fSpans) {
            const int from = std::max(yFrom, s.fStart), to = std::min(yTo, s.fStart + s.fLength);
            if (from >= to) continue;
            if (s.fObject) part.mAppendObject(s.fObject, s.fFormat);
            else part.mAppendText(QStringView(yParagraph.fText).mid(from, to - from), s.fFormat);
        }
        return part;
    }

    std::mt19937 FRandom{20261218};
    std::optional<rtf::TRichDocument> FExpected; // what the last edit must have shown
};

TEST_F(NotesRandomEditsTest, TheValueIsTheShownDocumentAfterEveryEdit) {
    const QString starts[] = {QString(), NoteRtf({"• one", "• two", "red", "", "three"}),
                              NoteRtf({"first line", "• a", "• b", "", "last"}), "plain\r\ntext",
                              "int a;\r\n\r\nint b;"};
    for (int s = 0; s < kSequences; ++s) {
        mShowNote(starts[mPick(std::size(starts))]);
        mClickNotes(mPick(mDocument()->characterCount()));
        std::string trail = "sequence " + std::to_string(s) + ":";
        for (int e = 0; e < kEditsPerSequence; ++e) {
            trail += " " + mRandomEdit() + ";";
            if (FExpected) {
                ASSERT_EQ(QString::fromLatin1(rtf::WriteRtf(mWhole())).toStdString(),
                          QString::fromLatin1(rtf::WriteRtf(*FExpected)).toStdString())
                    << trail;
                FExpected.reset();
            }
            mCheck(trail);
            if (HasFatalFailure()) return;
        }
        mCheckSwitchAndFile(trail, s % 50 == 0);
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(TQtWarnings::mSeen(), "");
}

} // namespace
} // namespace quill::testing
