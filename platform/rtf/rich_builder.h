#pragma once
// A rich document built the way text is typed into a rich edit: the text added next takes
// the insertion attributes, a line break opens a paragraph with the current paragraph's
// format, and a document pasted at the end merges as a paste would.
//
//   TRichBuilder b;
//   b.set_DefAttributes(font);          // the insertion attributes become the default too
//   b.SelAttributes().fBold = true;
//   b.set_FirstIndent(36);              // points, as a rich edit's paragraph attributes
//   b.Add(u"Title\r\n");
//   QByteArray rtf = b.Rtf();

#include "platform/rtf/rich_document.h"

#include <QByteArray>
#include <QString>

namespace quill::rtf {

class TRichBuilder {
public:
    TRichBuilder();

    const TRichDocument& Document() const { return FDocument; }
    TRichDocument TakeDocument();

    // The default character format; setting it resets the insertion format as well.
    const TCharFormat& DefAttributes() const { return FDefault; }
    void set_DefAttributes(const TCharFormat& yFormat);
    // What the next text gets.
    TCharFormat& SelAttributes() { return FInsertion; }

    // The current (last) paragraph's attributes: the first line's indent from the margin
    // and the further indent of the other lines, in points; \li = (First + Left) x 20 and
    // \fi = -Left x 20.
    int FirstIndent() const { return FFirstIndent; }
    int LeftIndent() const { return FLeftIndent; }
    void set_FirstIndent(int yPoints);
    void set_LeftIndent(int yPoints);
    void set_Alignment(TAlignment yAlignment);
    TAlignment Alignment() const { return mParagraph().fFormat.fAlignment; }

    // Appends text in the insertion format; CR LF, CR and LF each open a new paragraph.
    void Add(QStringView yText);
    // Pastes a document at the end; the insertion point ends in a new empty paragraph with
    // the current paragraph's former format.
    void Append(const TRichDocument& yDocument);
    // The text as a rich edit shows it (paragraphs joined by CR LF).
    QString Text() const;
    QByteArray Rtf() const;

private:
    TParagraph& mParagraph() { return FDocument.fParagraphs.back(); }
    const TParagraph& mParagraph() const { return FDocument.fParagraphs.back(); }
    void mApplyIndents();
    void mNewParagraph();

    TRichDocument FDocument;
    TCharFormat FDefault;
    TCharFormat FInsertion;
    int FFirstIndent = 0;
    int FLeftIndent = 0;
};

} // namespace quill::rtf
