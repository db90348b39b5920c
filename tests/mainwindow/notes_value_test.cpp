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
#include "platform/vcl/clipboard.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/std_controls.h"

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
        switch (mPick(14)) {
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

    std::mt19937 FRandom{20261218};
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
