// Formatting the notes from the main window: paste as text and its twin, the indent
// arithmetic, the font-colour button, the notes re-font walk, and the font and folder
// dialogs opened from the View and Options menus.

#include "tests/mainwindow/main_window_fixture.h"

#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/forms.h"
#include "reports/ui/report_form.h"
#include "settings/ui/default_paths_dialog.h"
#include "settings/ui/rich_edit_font_dialog.h"
#include "settings/ui/tree_view_font_dialog.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMainWindow>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>

#include <functional>

namespace quill::testing {
namespace {

// Drives the two notes editors of the main window through key dispatch, actions, mouse clicks and
// scripted dialogs, then checks the control, the stored note value or the form's settings. Test
// notes start as RTF built by mNote; mRuns and mBoldText decode the result, so the checks compare
// fonts, sizes and text instead of RTF bytes. Keys and rich-edit commands act on the focused
// field, so tests of them call mFocus first. Dialog tests queue a step in a modal script before
// they execute the action that opens the dialog.
class NotesFormattingTest : public MainWindowFixture {
protected:
    // Hands the key straight to the form's dispatcher and returns its answer, without going
    // through Qt's event delivery. yFocus just names the target widget; it does not move the
    // focus, so the caller has to do that beforehand.
    bool mPress(vcl::TControl* yFocus, int yKey, Qt::KeyboardModifiers yMods) {
        QKeyEvent e(QEvent::KeyPress, yKey, yMods);
        return form->mDispatchKey(&e, yFocus->Widget(), true);
    }
    // The window shown and active, an outline open, the focus in yField.
    void mFocus(vcl::TWinControl* yField) {
        // A test that has already opened "a" to keep its tab pointer goes on with that same tab; a
        // second outline is not opened over it.
        if (!form->pTabList()->pActiveTab()) mOpen("a");
        form->Show();
        form->Window()->activateWindow();
        // A widget becomes the application's focus widget only in an active window, so the wait
        // has to come before SetFocus. A failed assertion here leaves this helper but not the test
        // that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
        yField->SetFocus();
        QApplication::processEvents();
    }
    // A document of one paragraph whose spans have these fonts and half-point sizes.
    static QString mNote(std::initializer_list<std::pair<const char*, int>> yRuns) {
        // Every pair adds the same text, "run ", to one paragraph, so character positions are easy
        // to work out: two pairs give "run run ", with the second run at 4 to 8. Sizes are
        // half-points, so 40 means 20 pt.
        rtf::TRichDocument d;
        d.fParagraphs.emplace_back();
        for (const auto& [font, size] : yRuns) {
            rtf::TCharFormat f;
            f.fFontName = QString::fromUtf8(font);
            f.fSize = size;
            d.fParagraphs.back().mAppendText(u"run ", f);
        }
        return QString::fromLatin1(rtf::WriteRtf(d));
    }
    // The text of the bold spans of a note.
    static QString mBoldText(const QString& yRtf) {
        // Bold pieces are joined with nothing between them, even across paragraphs. A span's start
        // counts from the beginning of its own paragraph, which is why the text is cut from
        // p.fText.
        QString bold;
        for (const rtf::TParagraph& p : rtf::ReadRtf(yRtf).fParagraphs)
            for (const rtf::TSpan& s : p.fSpans)
                if (s.fFormat.fBold) bold += p.fText.mid(s.fStart, s.fLength);
        return bold;
    }
    // Lists font name and half-point size span by span in document order, with the paragraphs run
    // together. Neighbouring runs that share one format come back as a single span, so the count
    // can be lower than the number of runs written.
    static std::vector<std::pair<QString, int>> mRuns(const QString& yRtf) {
        std::vector<std::pair<QString, int>> runs;
        for (const rtf::TParagraph& p : rtf::ReadRtf(yRtf).fParagraphs)
            for (const rtf::TSpan& s : p.fSpans) runs.emplace_back(s.fFormat.fFontName, s.fFormat.fSize);
        return runs;
    }
};

TEST_F(NotesFormattingTest, ShiftCtrlVPastesPlainTextIntoNotesOnlyAndTheKeyMovesBetweenTheTwins) {
    vcl::TAction* visible = mAction("qEditPasteAsTextAction");
    vcl::TAction* hidden = mAction("qEditPasteAsTextHiddenAction");
    const QKeySequence key("Shift+Ctrl+V");
    // The shortcut belongs to one twin at a time. While the visible action is disabled the hidden
    // one holds the key; enabling the visible action takes it over and leaves the hidden one with
    // an empty shortcut.
    EXPECT_FALSE(visible->Enabled());
    EXPECT_EQ(hidden->ShortCut(), key);
    form->set_pEditPasteAsTextIsEnabled(true);
    EXPECT_EQ(visible->ShortCut(), key);
    EXPECT_TRUE(hidden->ShortCut().isEmpty());
    form->set_pEditPasteAsTextIsEnabled(false);
    EXPECT_EQ(hidden->ShortCut(), key);

    vcl::TClipboard clipboard;
    // The rich and plain forms carry different words on purpose: "run " in Courier New against
    // "plain words". The text that arrives therefore shows which form was pasted.
    clipboard.SetRichText(mNote({{"Courier New", 40}}), "plain words");
    mFocus(form->qOutlineNodeSummaryMemo);
    form->qOutlineNodeSummaryMemo->set_Text("summary");
    // The summary is a plain memo, so the key must leave its text alone even though the clipboard
    // holds text it could take.
    mPress(form->qOutlineNodeSummaryMemo, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->qOutlineNodeSummaryMemo->Text(), "summary");
    vcl::TRichEdit* notes = form->qOutlineNodeNotesRichEdit;
    notes->SetFocus();
    QApplication::processEvents();
    notes->Clear();
    EXPECT_TRUE(mPress(notes, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_EQ(notes->Text(), "plain words");
    for (const auto& [font, size] : mRuns(notes->Rtf())) EXPECT_NE(font, "Courier New");
}

TEST_F(NotesFormattingTest, PasteReadsRtfThroughTheRichTextLayerAndNeverHtml) {
    vcl::TRichEdit* notes = form->qOutlineNotesRichEdit;
    mFocus(notes);
    vcl::TClipboard().SetRichText(mNote({{"Courier New", 40}}), "plain");
    notes->PasteFromClipboard();
    EXPECT_EQ(notes->Text(), "run \r\n"); // the paragraph with its mark
    EXPECT_EQ(mRuns(notes->Rtf()).at(0), std::make_pair(QString("Courier New"), 40));
    // The clipboard takes ownership of this object in setMimeData, so the test must not delete it.
    // It offers HTML and plain text but no RTF, which leaves the plain text as the form to be
    // pasted.
    auto* html = new QMimeData;
    html->setHtml("<b>bold</b>");
    html->setText("bold");
    QGuiApplication::clipboard()->setMimeData(html);
    notes->Clear();
    notes->PasteFromClipboard();
    EXPECT_EQ(notes->Text(), "bold");
    EXPECT_EQ(notes->Editor()->document()->firstBlock().charFormat().fontWeight(), QFont::Normal);
    // The block's character format does not describe the characters inside it, so the inserted
    // text is checked as well. A cursor at position 2 reports the format of the character before
    // it, the "o" of "bold".
    QTextCursor at(notes->Editor()->document());
    at.setPosition(2);
    EXPECT_LE(at.charFormat().fontWeight(), QFont::Normal);
}

// A copy inside the notes puts the rich form (RTF through the rich-text layer, and HTML) with
// the plain text; a paste into other notes takes the rich form, bold, fonts and sizes with it.
TEST_F(NotesFormattingTest, CopyPutsTheRichFormAndAPasteInOtherNotesKeepsIt) {
    vcl::TRichEdit* from = form->qOutlineNodeNotesRichEdit;
    mFocus(from);
    from->set_Rtf(mNote({{"Courier New", 40}, {"Courier New", 40}}));
    QTextCursor bold(from->Editor()->document());
    // Positions 4 to 8 cover the second "run " of "run run ". Both runs start with the same
    // format, so after the merge bold is the one thing that tells them apart.
    bold.setPosition(4);
    bold.setPosition(8, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    bold.mergeCharFormat(format);
    mAction("qEditSelectAll")->Execute();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    // The clipboard owns this object and may drop it when its contents change, so everything
    // needed from it is read before the next copy.
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied->hasFormat(vcl::kRtfMimeType)) << copied->formats().join(' ').toStdString();
    EXPECT_TRUE(copied->hasHtml());
    EXPECT_EQ(copied->text(), "run run ");
    const QString rtf = QString::fromLatin1(copied->data(vcl::kRtfMimeType));
    EXPECT_EQ(mBoldText(rtf), "run ");

    vcl::TRichEdit* to = form->qOutlineNotesRichEdit;
    mFocus(to);
    to->Clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    // The copied text ends without a paragraph mark and the paste adds none, unlike the whole note
    // pasted in the test above, which reads back as "run \r\n".
    EXPECT_EQ(to->Text(), "run run ");
    EXPECT_EQ(mBoldText(to->Rtf()), "run ");
    EXPECT_EQ(mRuns(to->Rtf()).at(0), std::make_pair(QString("Courier New"), 40));
}

// The style commands are ticked by the format of the selected text, or at the cursor, as a
// word processor's are: on the notes popup's font-style items and on the tool buttons. Words
// are picked by a double click.
TEST_F(NotesFormattingTest, StyleCommandsAreTickedByTheFormatOfTheSelectedWord) {
    TKTreeOneTree* tab = mOpen("a");
    tab->pTreeView()->set_Selected(tab->pTreeView()->Items().GetFirstNode()->Item(0));
    vcl::TRichEdit* notes = form->qOutlineNodeNotesRichEdit;
    mFocus(notes);
    rtf::TRichDocument d;
    rtf::TParagraph& p = d.fParagraphs.emplace_back();
    rtf::TCharFormat plain, bold, italic, underline;
    // Each of the three formats gets one flag of its own, so a tick on the wrong command cannot be
    // hidden by a word that carries two styles.
    bold.fBold = italic.fItalic = underline.fUnderline = true;
    italic.fBold = underline.fBold = false;
    p.mAppendText(u"plain ", plain);
    p.mAppendText(u"bold", bold);
    p.mAppendText(u" ", plain);
    p.mAppendText(u"italic", italic);
    p.mAppendText(u" ", plain);
    p.mAppendText(u"under", underline);
    notes->set_Rtf(QString::fromLatin1(rtf::WriteRtf(d)));
    // Searches the "font style" submenu by its raw caption, ampersand included. When nothing
    // matches it records a failure and returns the menu's root item, so that callers can still
    // dereference the result.
    const auto popupItem = [&](const char* yCaption) {
        vcl::TMenuItem* items = form->qRichEditscNotesPopupMenu->Items();
        for (int i = 0; i < items->Count(); ++i)
            if (items->Items(i)->Caption() == "font style")
                for (int j = 0; j < items->Items(i)->Count(); ++j)
                    if (items->Items(i)->Items(j)->Caption() == QString::fromUtf8(yCaption)) return items->Items(i)->Items(j);
        ADD_FAILURE() << yCaption;
        return items;
    };
    const auto button = [&](const char* yAction) -> vcl::TToolButton* {
        for (int i = 0; i < form->qEditToolBar->ButtonCount(); ++i)
            if (form->qEditToolBar->Buttons(i)->Action() == mAction(yAction)) return form->qEditToolBar->Buttons(i);
        return nullptr;
    };
    struct TWord {
        int fAt;
        bool fBold, fItalic, fUnderline;
    };
    // The text is "plain bold italic under": bold covers 6 to 10, italic 11 to 17 and under 18 to
    // 23, so 8, 2, 13 and 20 each fall inside a different word. Going from bold to plain, and back
    // to bold at the end, checks that ticks are cleared as well as set.
    for (const TWord w : {TWord{8, true, false, false}, TWord{2, false, false, false}, TWord{13, false, true, false},
                          TWord{20, false, false, true}, TWord{9, true, false, false}}) {
        SCOPED_TRACE(w.fAt);
        QTextCursor at(notes->Editor()->document());
        at.setPosition(w.fAt);
        // The caret rectangle is in viewport coordinates, so the viewport has to receive the
        // double click. That selects the word around the position, and the ticks are then judged
        // by a real selection.
        QTest::mouseDClick(notes->Editor()->viewport(), Qt::LeftButton, {}, notes->Editor()->cursorRect(at).center());
        emit QAbstractEventDispatcher::instance()->aboutToBlock(); // the program goes idle
        ASSERT_TRUE(notes->HasSelection());
        const std::pair<const char*, const char*> styles[] = {
            {"qRichEditBold", "&Bold"}, {"qRichEditItalic", "&Italic"}, {"qRichEditUnderline", "&Underline"}};
        const bool expected[] = {w.fBold, w.fItalic, w.fUnderline};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(popupItem(styles[i].second)->Action()->isChecked(), expected[i]) << styles[i].first;
            ASSERT_TRUE(button(styles[i].first));
            EXPECT_EQ(button(styles[i].first)->Button()->isChecked(), expected[i]) << styles[i].first;
        }
    }
}

TEST_F(NotesFormattingTest, IndentCommandsStepByIndentsOfTheRichEdit) {
    // first, left (relative to first), right indents before and after, in points
    struct TCase {
        const char* fAction;
        qreal fFirst, fLeft, fRight;
        qreal fFirstAfter, fLeftAfter, fRightAfter;
    };
    // A step is 16 points and an indent stops at zero, so 10 decreases to 0. First-indent commands
    // keep the relative left indent, moving the whole paragraph: 40, -8 becomes 24, -8.
    // Left-indent commands move the first line and change the relative value the opposite way, so
    // the other lines stay put: 32, -16 becomes 16, 0, and both sums are 16.
    const TCase cases[] = {
        {"qRichEditFirstIndentIncreaseAction", 0, 0, 0, 16, 0, 0},
        {"qRichEditFirstIndentDecreaseAction", 10, 0, 0, 0, 0, 0},
        {"qRichEditFirstIndentDecreaseAction", 40, -8, 0, 24, -8, 0},
        {"qRichEditLeftIndentIncreaseAction", 0, 0, 0, 16, -16, 0},
        {"qRichEditLeftIndentDecreaseAction", 10, 0, 0, 0, 10, 0},
        {"qRichEditLeftIndentDecreaseAction", 32, -16, 0, 16, 0, 0},
        {"qRichEditRightIndentIncreaseAction", 0, 0, 4, 0, 0, 20},
        {"qRichEditRightIndentDecreaseAction", 0, 0, 10, 0, 0, 0},
        {"qRichEditMarginsResetAllAction", 30, 12, 8, 0, 0, 0},
    };
    vcl::TRichEdit* notes = form->qOutlineNotesRichEdit;
    mFocus(notes);
    for (const TCase& c : cases) {
        notes->set_Text("one paragraph");
        QTextCursor cursor(notes->Editor()->document());
        QTextBlockFormat format;
        // Qt stores the margin of the following lines and the first line's offset from it, so the
        // table's values are converted. First 40 and left -8 give margin 32 and text indent 8,
        // which puts the first line at 40 again.
        format.setLeftMargin(c.fFirst + c.fLeft);
        format.setTextIndent(-c.fLeft);
        format.setRightMargin(c.fRight);
        cursor.setBlockFormat(format);
        cursor.createList(QTextListFormat::ListDisc);
        // The cursor built above is separate from the editor's own. Commands work on the editor's
        // cursor, so it has to be put into the prepared paragraph.
        notes->Editor()->setTextCursor(cursor);
        ASSERT_TRUE(mAction(c.fAction)->Execute()) << c.fAction;
        const QTextBlock block = notes->Editor()->document()->firstBlock();
        const QTextBlockFormat after = block.blockFormat();
        EXPECT_EQ(after.leftMargin() + after.textIndent(), c.fFirstAfter) << c.fAction << " " << c.fFirst;
        EXPECT_EQ(-after.textIndent(), c.fLeftAfter) << c.fAction << " " << c.fFirst;
        EXPECT_EQ(after.rightMargin(), c.fRightAfter) << c.fAction;
        // The paragraph starts as a bullet in every case. The indent steps must leave it in its
        // list, while the reset takes it out along with the margins.
        EXPECT_EQ(block.textList() == nullptr, QLatin1String(c.fAction) == "qRichEditMarginsResetAllAction");
    }
    form->qOutlineNodeTitleEdit->SetFocus(); // not a rich edit: nothing happens
    QApplication::processEvents();
    EXPECT_FALSE(mAction("qRichEditFirstIndentIncreaseAction")->Execute());
}

// A click on a button of the edit tool bar over a selected word: the notes keep the focus,
// and the button's command acts on them.
TEST_F(NotesFormattingTest, EditToolBarClicksActOnTheNotesThatKeepTheFocus) {
    TKTreeOneTree* tab = mOpen("a");
    tab->pTreeView()->set_Selected(tab->pTreeView()->Items().GetFirstNode()->Item(0));
    TKTRoot::TKey* key = tab->pRoot()->pKey();
    vcl::TRichEdit* notes = form->qOutlineNodeNotesRichEdit;
    struct TCase {
        const char* fAction;
        std::function<bool()> fDone;
    };
    // The bold check reads the note stored in the outline, which proves that the change got beyond
    // the control. The bullet and cut checks look at the editor, and the cut also at the
    // clipboard.
    const TCase cases[] = {
        {"qRichEditBold", [&] { return mBoldText(key->pNotes->pValue()) == "two"; }},
        {"qRichEditBullets", [&] { return notes->Editor()->textCursor().currentList() != nullptr; }},
        {"qEditCutAction", [&] { return notes->Text() == "one " && vcl::TClipboard().AsText() == "two"; }},
    };
    mFocus(notes);
    ASSERT_EQ(QApplication::focusWidget(), notes->Widget());
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.fAction);
        // Starting from an empty note keeps the bold or bullet of the previous case out of this
        // one. In "one two", start 4 and length 3 select "two", so a cut leaves "one " with its
        // space.
        notes->set_Rtf(QString());
        QTest::keyClicks(notes->Editor(), "one two");
        notes->set_SelStart(4);
        notes->set_SelLength(3);
        vcl::TToolButton* button = nullptr;
        for (int i = 0; i < form->qEditToolBar->ButtonCount(); ++i)
            if (form->qEditToolBar->Buttons(i)->Action() == mAction(c.fAction)) button = form->qEditToolBar->Buttons(i);
        ASSERT_NE(button, nullptr);
        form->qActionList->UpdateActions(); // as when the program goes idle
        // A click on a disabled button does nothing, so this separates a command that was not
        // available from one that was clicked and failed.
        ASSERT_TRUE(button->Button()->isEnabled());
        QTest::mouseClick(button->Button(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), notes->Widget());
        EXPECT_TRUE(c.fDone());
    }
}

TEST_F(NotesFormattingTest, TheFontColourButtonShowsTheColourAndGreyWhenDisabled) {
    form->set_pFontColor(clRed);
    const QIcon icon = form->qRichEditFontColorToolButton->Button()->icon();
    const QImage normal = icon.pixmap(QSize(24, 24), QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(24, 24), QIcon::Disabled).toImage();
    // The pixel positions below are valid for a 24 by 24 image only, and an icon may hand back a
    // pixmap of another size than the one requested.
    ASSERT_EQ(normal.size(), QSize(24, 24));
    // These points lie at the left, right and middle of the colour bar. The two transparent points
    // checked after the loop, x 4 and y 21, lie just outside it, so the bar can neither shift nor
    // spill over unnoticed.
    for (const QPoint p : {QPoint(5, 17), QPoint(16, 19), QPoint(10, 18)}) {
        EXPECT_EQ(normal.pixelColor(p), QColor(Qt::red)) << p.x() << "," << p.y();
        EXPECT_EQ(disabled.pixelColor(p), ColorToQColor(clGrayText)) << p.x() << "," << p.y();
    }
    EXPECT_EQ(normal.pixelColor(4, 18).alpha(), 0);
    EXPECT_EQ(normal.pixelColor(10, 21).alpha(), 0);
    int letter = 0; // the "A" above the bar
    // Counts pixels that are not fully transparent above the bar, whose first sampled row is 17. A
    // low threshold is enough to show that a letter is drawn, whatever font draws it.
    for (int y = 4; y < 17; ++y)
        for (int x = 7; x < 20; ++x) letter += normal.pixelColor(x, y).alpha() > 0;
    EXPECT_GT(letter, 5);

    vcl::TRichEdit* notes = form->qOutlineNotesRichEdit;
    mFocus(notes);
    notes->set_Text("coloured");
    notes->SelectAll();
    // With text selected, setting the colour also formats the selection, beyond changing what the
    // button shows.
    form->set_pFontColor(clBlue);
    EXPECT_EQ(notes->Editor()->textCursor().charFormat().foreground().color(), QColor(Qt::blue));
}

TEST_F(NotesFormattingTest, TheReFontWalkChangesOnlyTheOutlinesFontAndRunsWithoutOne) {
    using F = TqKTreeForm;
    EXPECT_EQ(F::mReFontNote("", "Arial", "Verdana", 0, 0), "");
    // Replacing the run's text leaves a note that holds nothing but a space. It still counts as
    // rich text and gets the new font, whereas the empty string above stays empty.
    const QString blank = F::mReFontNote(mNote({{"Arial", 16}}).replace("run ", " "), "Arial", "Verdana", 0, 0);
    EXPECT_TRUE(rtf::IsRtf(blank));
    EXPECT_EQ(mRuns(blank).at(0).first, "Verdana");
    const QString right = mNote({{"Verdana", 16}});
    // A note already in the target font has to come back exactly as it was, so the whole strings
    // are compared and not just the decoded runs.
    EXPECT_EQ(F::mReFontNote(right, "Arial", "Verdana", 0, 0), right);
    EXPECT_EQ(F::mReFontNote("not rtf at all", "Arial", "Verdana", 0, 0), "not rtf at all");
    // A run without a font name counts as being in the outline's font and follows the change from
    // Arial to Verdana. Courier New was chosen for its run and stays.
    const auto runs = mRuns(F::mReFontNote(mNote({{"Arial", 16}, {"", 16}, {"Courier New", 16}}), "Arial",
                                           "Verdana", 0, 0));
    ASSERT_EQ(runs.size(), 2u); // the first two runs now share one format
    EXPECT_EQ(runs[0].first, "Verdana");
    EXPECT_EQ(runs[1].first, "Courier New");
    // Sizes are passed in points but stored in half-points: 8 to 11 turns 16 into 22. The run of
    // 24 has the default size of RTF and becomes 22 too, so the two merge, while 40 is a size of
    // its own and stays.
    const auto sized = mRuns(F::mReFontNote(mNote({{"Arial", 16}, {"Arial", 24}, {"Arial", 40}}), {}, {}, 8, 11));
    ASSERT_EQ(sized.size(), 2u); // a run without a size reads as the default and follows
    EXPECT_EQ(sized[0].second, 22);
    EXPECT_EQ(sized[1].second, 40);

    TKTreeOneTree* tab = mOpen("a");
    TKTRoot* root = tab->pRoot();
    root->pOutlineNotes->set_pValue(mNote({{"Arial", 16}}));
    // A new node below the second child puts a note deeper than the top level, so the walk has to
    // descend to reach it.
    TKTRoot::TKey* deep = root->pKey()->GetpItem(1)->mAddItem();
    deep->pNotes->set_pValue(mNote({{"Arial", 16}}));
    F::mApplyNotesFontNameToOutline(root, "Arial", "Verdana", 10);
    EXPECT_EQ(mRuns(root->pOutlineNotes->pValue()).at(0).first, "Verdana");
    EXPECT_EQ(mRuns(deep->pNotes->pValue()).at(0).first, "Verdana");
    EXPECT_EQ(root->pKey()->GetpItem(0)->pNotes->pValue(), "");
}

// Through the tab's setters: the top node is re-fonted too, and a plain-text note becomes
// rich text in the outline's notes font; an empty one stays empty.
TEST_F(NotesFormattingTest, TheReFontWalkReachesTheTopNodeAndConvertsPlainNotes) {
    TKTreeOneTree* tab = mOpen("a");
    TKTRoot* root = tab->pRoot();
    TKTRoot::TKey* top = root->pKey();
    TKTRoot::TKey* first = top->GetpItem(0);
    TKTRoot::TKey* second = top->GetpItem(1);
    const int size = tab->pRECustomFontSize();
    // The note is written at the outline's present size, doubled to half-points, so the walk takes
    // it for text in the outline's font and not for a size chosen by hand.
    top->pNotes->set_pValue(mNote({{"", size * 2}}));
    first->pNotes->set_pValue("plain\r\nsecond line");
    root->pOutlineNotes->set_pValue("outline words");
    // The setter re-fonts the notes that exist when it is called, so all the notes have to be
    // stored before this line.
    tab->set_pRECustomFontSize(size + 3);
    EXPECT_EQ(mRuns(top->pNotes->pValue()).at(0).second, (size + 3) * 2);
    ASSERT_TRUE(rtf::IsRtf(first->pNotes->pValue()));
    EXPECT_EQ(rtf::PlainText(first->pNotes->pValue()), "plain\r\nsecond line");
    for (const auto& [font, halfPoints] : mRuns(first->pNotes->pValue())) {
        EXPECT_EQ(font, tab->pREFontName());
        EXPECT_EQ(halfPoints, (size + 3) * 2);
    }
    EXPECT_EQ(mRuns(root->pOutlineNotes->pValue()).at(0).second, (size + 3) * 2);
    EXPECT_EQ(second->pNotes->pValue(), "");

    second->pNotes->set_pValue("also plain");
    // Picks whichever of the two names is not in use, so that the setter always has a real change
    // to carry out.
    const QString name = tab->pREFontName() == "Verdana" ? "Arial" : "Verdana";
    tab->set_pREFontName(name);
    for (TKTRoot::TKey* key : {top, first, second})
        for (const auto& [font, halfPoints] : mRuns(key->pNotes->pValue())) {
            EXPECT_EQ(font, name);
            // Changing the name must keep the size set earlier. The second note was plain text
            // until now, so it takes both the new name and that size when it is converted.
            EXPECT_EQ(halfPoints, (size + 3) * 2);
        }
}

TEST_F(NotesFormattingTest, TheGlobalFontsDialogSetsSizesAndName) {
    mOpen("a");
    form->set_pIsShowing(true);
    vcl::TModalScript script;
    // The step runs while the dialog is open, and Execute returns only once it has closed, so the
    // step is queued first. The cast is unchecked and relies on the action opening exactly this
    // kind of form.
    script.mSteps.push_back([](vcl::TForm& f) {
        auto& d = static_cast<TqDefaultTreeviewForm&>(f);
        EXPECT_EQ(d.Caption(), "Global Font Names and Sizes");
        EXPECT_EQ(d.pDTreeViewFontSize(), 8);
        d.set_pDTreeViewFontSize(20);
        d.set_pDFieldFontSize(12);
        d.set_pDTabFontSize(10);
        d.set_ModalResult(vcl::mrOk);
    });
    mAction("qSettingsTreeviewFontAction")->Execute();
    EXPECT_EQ(form->pTreeViewFontSize(), 20);
    EXPECT_EQ(form->pFontSizeFields(), 12);
    EXPECT_EQ(form->pOutlineTabFontSize(), 10);
    EXPECT_EQ(form->pTabList()->pActiveTab()->pTreeView()->Font().pointSize(), 20);
    // This step changes the size but sets no modal result, so the dialog ends as cancelled and its
    // 30 must not reach the form.
    script.mSteps.push_back([](vcl::TForm& f) { static_cast<TqDefaultTreeviewForm&>(f).set_pDTreeViewFontSize(30); });
    mAction("qSettingsTreeviewFontAction")->Execute(); // cancelled
    EXPECT_EQ(form->pTreeViewFontSize(), 20);
}

TEST_F(NotesFormattingTest, TheNotesFontDialogsSetTheOutlineOrTheDefaults) {
    TKTreeOneTree* tab = mOpen("a");
    TKTRoot::TKey* key = tab->pRoot()->pKey()->GetpItem(0);
    // Written at the outline's current size, this note follows the change made in the dialog: 17
    // pt reads back as 34 half-points.
    key->pNotes->set_pValue(mNote({{"", tab->pRECustomFontSize() * 2}}));
    vcl::TModalScript script;
    script.mSteps.push_back([](vcl::TForm& f) {
        auto& d = static_cast<TqRichEditFontDialog&>(f);
        EXPECT_EQ(d.Caption(), "Edit Notes Field Fonts for CURRENT Outline");
        d.set_pCFontSize(17);
        d.set_ModalResult(vcl::mrOk);
    });
    mAction("qSettingsRichEditFieldFontDialogAction")->Execute();
    EXPECT_EQ(tab->pRECustomFontSize(), 17);
    EXPECT_EQ(mRuns(key->pNotes->pValue()).at(0).second, 34);
    script.mSteps.push_back([](vcl::TForm& f) {
        auto& d = static_cast<TqRichEditFontDialog&>(f);
        EXPECT_EQ(d.Caption(), "Edit Notes Field Fonts Defaults for NEW Outlines");
        d.set_pCFontSize(40);
        d.set_ModalResult(vcl::mrOk);
    });
    mAction("qSettingsDefaultREFontNameAction")->Execute();
    // The default size is limited to 36, so the 40 entered in the dialog is stored as 36. The open
    // outline keeps its 17, as the defaults are meant for new outlines.
    EXPECT_EQ(form->pDefaultREFieldsFontSize(), 40 > 36 ? 36 : 40);
    EXPECT_EQ(tab->pRECustomFontSize(), 17);
}

TEST_F(NotesFormattingTest, TheFoldersDialogAssignsAndCreatesOrChangesNothingWhenCancelled) {
    const QString base = mPath("base");
    form->set_pCustomBasePathForm(base);
    // A relative folder is kept as entered and resolved against the base path for display, so the
    // dialog shows the base followed by "/Exports".
    form->set_pCustomExportFilesPath("Exports");
    vcl::TModalScript script;
    script.mSteps.push_back([&](vcl::TForm& f) {
        auto& d = static_cast<TqDefaultPathsForm&>(f);
        EXPECT_EQ(d.pExportPath(), base + "/Exports");
        d.set_pExportPath(mPath("elsewhere/ex"));
    }); // left open: cancelled
    mAction("qSettingsEditDefaultDirectoriesAction")->Execute();
    EXPECT_EQ(form->pCustomExportFilesPath(), "Exports");
    // Neither storing the base path nor opening and cancelling the dialog may create a folder on
    // disk.
    EXPECT_FALSE(QFileInfo::exists(base));

    const QString reports = form->pCustomReportFormatFilesPath();
    // An ordinary file with this name makes it impossible to create "blocker/schemes" as a folder,
    // which gives the error path a dependable trigger.
    QFile blocker(mPath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    script.mSteps.push_back([&](vcl::TForm& f) {
        auto& d = static_cast<TqDefaultPathsForm&>(f);
        d.set_pExportPath(mPath("ex"));
        // An empty entry falls back to the default name "Outlines", which is then created below
        // the base path.
        d.set_pOutlinePath("");
        d.set_pColorSchemePath(mPath("blocker/schemes"));
        d.set_ModalResult(vcl::mrOk);
    });
    mAction("qSettingsEditDefaultDirectoriesAction")->Execute();
    EXPECT_TRUE(QFileInfo(base).isDir());
    EXPECT_EQ(form->pCustomExportFilesPath(), mPath("ex"));
    EXPECT_TRUE(QFileInfo(mPath("ex")).isDir());
    EXPECT_EQ(TqQOReportForm().pExportFolder(), mPath("ex")) << "where the reports go";
    EXPECT_EQ(form->pCustomOutlineFilesPath(), "Outlines");
    EXPECT_TRUE(QFileInfo(base + "/Outlines").isDir());
    // The path is assigned even though its folder could not be created. The error then ends the
    // sequence, so the export and outline folders, handled before it, are in place.
    EXPECT_EQ(form->pCustomColorSchemeFilesPath(), mPath("blocker/schemes"));
    ASSERT_FALSE(dialogs->mAsked.empty());
    EXPECT_TRUE(dialogs->mAsked.back().Text.startsWith("Error: Unable to create the needed directory - "));
    EXPECT_EQ(form->pCustomReportFormatFilesPath(), reports); // never reached
}

} // namespace
} // namespace quill::testing
