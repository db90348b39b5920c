// The RTF kept with a text document: after every kind of change (typing, deleting across
// paragraphs, formats, lists, pictures, undo, clearing, loading) it is what a write of the
// whole document gives, also when asked from the document's own change signal.

#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/rtf/text_document_bridge.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace quill::rtf;

namespace {

// Holds one document and one random source that all the edits draw from. The picture is registered
// as "img" up front, so that inserting it by that name finds an image of 4 x 3 pixels.
class KeptRtfTest : public ::testing::Test {
protected:
    KeptRtfTest() {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::blue);
        fDocument.addResource(QTextDocument::ImageResource, QUrl("img"), image);
    }
    // The character count includes the final paragraph separator, so the last valid cursor
    // position is one less. An empty document counts 1 and gives position 0.
    int mAt() { return std::uniform_int_distribution<int>(0, fDocument.characterCount() - 1)(fRandom); }
    int mUpTo(int yMost) { return std::uniform_int_distribution<int>(0, yMost)(fRandom); }
    // A cursor over a stretch of up to yMost characters.
    QTextCursor mStretch(int yMost) {
        QTextCursor cursor(&fDocument);
        const int from = mAt();
        cursor.setPosition(from);
        // The end is held to the last valid position. With 10 characters counted, a start at 7 and
        // a length of 30 select from 7 to 9. The length can also be 0, so edits run on empty
        // selections too.
        cursor.setPosition(std::min(from + mUpTo(yMost), fDocument.characterCount() - 1), QTextCursor::KeepAnchor);
        return cursor;
    }

    QTextDocument fDocument;
    // The seed is fixed, so a failure reported at some step comes back at the same step on the
    // next run.
    std::mt19937 fRandom{20261217};
};

// Applies 1500 random edits to one growing and shrinking document and compares after each one, so
// a stale paragraph shows up at the edit that left it behind, not at the end.
TEST_F(KeptRtfTest, EveryChangeGivesTheWholeWrite) {
    TTextDocumentRtf kept(fDocument);
    // What the editor's change handler reads, after every change.
    QString seenOnChange;
    // Reading from inside the signal asks for the RTF while the edit is still being reported, a
    // moment when kept state could lag behind the document.
    QObject::connect(&fDocument, &QTextDocument::contentsChanged, [&] { seenOnChange = kept.mRtf(); });

    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"type", [&] { QTextCursor c(&fDocument); c.setPosition(mAt()); c.insertText(u"ab c\u00e9"_qs); }},
        {"line break", [&] { QTextCursor c(&fDocument); c.setPosition(mAt()); c.insertText(u"x\u2028y"_qs); }},
        {"paragraphs", [&] { QTextCursor c(&fDocument); c.setPosition(mAt()); c.insertText("one\ntwo\nthree"); }},
        {"new paragraph", [&] { QTextCursor c(&fDocument); c.setPosition(mAt()); c.insertBlock(); }},
        {"delete", [&] { mStretch(40).removeSelectedText(); }},
        {"bold", [&] {
             QTextCharFormat f;
             f.setFontWeight(QFont::Bold);
             mStretch(30).mergeCharFormat(f);
         }},
        {"font and colour", [&] {
             QTextCharFormat f;
             f.setFontFamilies({mUpTo(1) ? "Courier New" : "Arial"});
             f.setForeground(QColor(mUpTo(1) ? Qt::red : Qt::darkGreen));
             f.setFontPointSize(8 + mUpTo(10));
             mStretch(30).mergeCharFormat(f);
         }},
        {"alignment and indent", [&] {
             QTextBlockFormat f;
             f.setAlignment(mUpTo(1) ? Qt::AlignHCenter : Qt::AlignRight);
             f.setLeftMargin(mUpTo(40));
             mStretch(60).mergeBlockFormat(f);
         }},
        {"list", [&] {
             // A stretch that already lies in a list loses only the cursor's own paragraph from
             // it, which splits or shortens lists as well as making them.
             QTextCursor c = mStretch(60);
             if (QTextList* list = c.currentList())
                 list->remove(c.block());
             else
                 c.createList(mUpTo(1) ? QTextListFormat::ListDisc : QTextListFormat::ListDecimal);
         }},
        {"picture", [&] { QTextCursor c(&fDocument); c.setPosition(mAt()); c.insertImage("img"); }},
        {"undo", [&] { fDocument.undo(); }},
        {"redo", [&] { fDocument.redo(); }},
    };
    // Loading after the connection fills seenOnChange before the first step. An undo or redo with
    // nothing to do then still compares against a valid earlier reading.
    ReadIntoTextDocument(QStringLiteral("{\\rtf1\\ansi {\\b first} paragraph\\par second\\par}"), fDocument);
    for (int step = 0; step < 1500; ++step) {
        const auto& [name, edit] = edits[size_t(mUpTo(int(edits.size()) - 1))];
        edit();
        // The reference is written afresh from the document at each step and shares nothing with
        // the kept text.
        const QString whole = WriteFromTextDocument(fDocument);
        ASSERT_EQ(kept.mRtf().toStdString(), whole.toStdString()) << "after " << name << " at step " << step;
        ASSERT_EQ(seenOnChange.toStdString(), whole.toStdString()) << "the change signal's reading after " << name << " at step " << step;
    }
    // A document cleared and loaded again.
    fDocument.clear();
    EXPECT_EQ(kept.mRtf(), WriteFromTextDocument(fDocument));
    ReadIntoTextDocument(QStringLiteral("{\\rtf1 loaded\\par again}"), fDocument);
    EXPECT_EQ(kept.mRtf(), WriteFromTextDocument(fDocument));
}

// The paragraphs themselves: a replaced paragraph whose end state changes (a list begun)
// writes the ones after it again, and new fonts renumber the table.
TEST(ParagraphsRtfTest, ReplacingParagraphsWritesWhatAWholeWriteWrites) {
    TRichDocument document;
    for (const char* text : {"a", "b", "c", "d"}) {
        TParagraph paragraph;
        paragraph.mAppendText(QString::fromLatin1(text), TCharFormat());
        document.fParagraphs.push_back(paragraph);
    }
    TParagraphsRtf kept;
    // The arguments are the first paragraph, how many to take out, and those to put in. Here 0 and
    // 0 insert all four into an empty store.
    kept.mReplace(0, 0, document.fParagraphs);
    EXPECT_EQ(kept.mRtf(4), QString::fromLatin1(WriteRtf(document)));

    TParagraph listed = document.fParagraphs[1];
    listed.fFormat.fList = {TListKind::Decimal, 0, 1};
    document.fParagraphs[1] = listed;
    document.fParagraphs[2].fFormat.fList = {TListKind::Decimal, 0, 1};
    // Paragraphs 1 and 2 become list items, while "d" after them is not passed in. It must still
    // come out right, although the paragraph before it now ends in a list.
    kept.mReplace(1, 2, {listed, document.fParagraphs[2]});
    EXPECT_EQ(kept.mRtf(4), QString::fromLatin1(WriteRtf(document)));

    TParagraph courier;
    TCharFormat format;
    format.fFontName = QStringLiteral("Courier New");
    courier.mAppendText(u"first in its own font", format);
    document.fParagraphs.insert(document.fParagraphs.begin(), courier);
    // Inserting at the front brings in a font ahead of the paragraphs already kept, so their text
    // must follow the new table though none of them was replaced.
    kept.mReplace(0, 0, {courier});
    EXPECT_EQ(kept.mRtf(5), QString::fromLatin1(WriteRtf(document)));

    document.fParagraphs.erase(document.fParagraphs.begin() + 2, document.fParagraphs.end());
    // Of the five paragraphs, the last three go, both list items among them. An empty replacement
    // is a pure removal, and the fonts and lists left must match a fresh write of the remaining
    // two.
    kept.mReplace(2, 3, {});
    EXPECT_EQ(kept.mRtf(kept.mCount()), QString::fromLatin1(WriteRtf(document)));
}

} // namespace
