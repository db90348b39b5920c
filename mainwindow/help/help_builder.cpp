/*
 * Turns plain page texts into RTF help pages and puts them in the help list. mFillInAll walks the
 * page table and sends each text through mBuildPage, which makes one paragraph of each line that
 * is neither empty nor a comment and lays it out by how the line starts. The words of a line pass
 * through AppendMarked, which takes out the key words, and the stretches between them through
 * AppendBody, which colours the program's name. Nothing is kept from page to page: the note
 * counter and the colour list start afresh in each mBuildPage call.
 */
#include "mainwindow/help/help_builder.h"

#include "mainwindow/help/help_texts.h"
#include "mainwindow/help/help_windows.h"
#include "platform/core/format.h"
#include "platform/rtf/rtf_writer.h"
#include "resources/built_in_resources.h"

#include <QStringList>

namespace quill {

namespace {

namespace ht = texts::help;
using rtf::TCharFormat;
using rtf::TParagraph;

constexpr uint32_t kNavy = 0x000080;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kDarkRed = 0x800000;
constexpr int kHeadingSize = 40; // half points
constexpr int kBodySize = 20;


TCharFormat Chars(int ySize, uint32_t yColor, bool yBold = false) {
    TCharFormat f;
    f.fFontName = Text(ht::kFontName);
    f.fSize = ySize;
    f.fColor = yColor;
    f.fBold = yBold;
    return f;
}

// Body text: the program's name in bold dark red wherever it stands.
void AppendBody(TParagraph& wParagraph, QStringView yText) {
    const QString name = Text(ht::kProgramName);
    qsizetype from = 0;
    // from stands just behind the last name found, so each round writes the black text before the
    // next one. The tail, or the whole text when the name is not in it, is written after the loop.
    for (qsizetype at; (at = yText.indexOf(name, from)) >= 0; from = at + name.size()) {
        wParagraph.mAppendText(yText.mid(from, at - from), Chars(kBodySize, kBlack));
        wParagraph.mAppendText(name, Chars(kBodySize, kDarkRed, true));
    }
    wParagraph.mAppendText(yText.mid(from), Chars(kBodySize, kBlack));
}

// Text with *key words*: every other stretch between asterisks is a key word.
void AppendMarked(TParagraph& wParagraph, const QString& yLine) {
    // "Press *Left* now" splits into "Press ", "Left" and " now", so the odd parts are the key
    // words. Empty parts are kept, and a line that begins with an asterisk still has its first key
    // word at index 1.
    const QStringList parts = yLine.split(QLatin1Char('*'));
    for (qsizetype i = 0; i < parts.size(); ++i)
        if (i % 2)
            wParagraph.mAppendText(parts[i], Chars(kBodySize, kNavy, true));
        else
            AppendBody(wParagraph, parts[i]);
}

TParagraph BodyParagraph() {
    TParagraph p;
    p.fFormat.fSpaceAfter = 100;
    return p;
}

} // namespace

QByteArray THelpBuilder::mBuildPage(const QString& yHeading, const QString& yText, bool yNumberedNotes) {
    rtf::TRichDocument document;
    TParagraph heading;
    heading.fFormat.fAlignment = rtf::TAlignment::Center;
    heading.fFormat.fSpaceAfter = 240;
    heading.mAppendText(yHeading, Chars(kHeadingSize, kNavy));
    document.fParagraphs.push_back(std::move(heading));
    const QString bullet = QStringLiteral("- ");
    const QString note = Text(ht::kNote) + QLatin1Char(':');
    int notes = 0;
    for (const QString& raw : yText.split(QLatin1Char('\n'))) {
        // Trimmed before the tests, so an indented line is still known by its first character and
        // a carriage return at its end is gone.
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        TParagraph p = BodyParagraph();
        if (line.startsWith(bullet)) {
            p.fFormat.fList.fKind = rtf::TListKind::Bullet;
            p.fFormat.fLeftIndent = 360;
            // The first line starts 360 to the left of the others, back at 0, so wrapped lines
            // hang to the right of the dash's place.
            p.fFormat.fFirstIndent = -360;
            p.fFormat.fSpaceAfter = 40;
            AppendMarked(p, line.mid(bullet.size()));
        } else if (line.startsWith(note)) {
            const QString label = yNumberedNotes ? Format(Text(ht::kNumberedNote), {++notes}) : Text(ht::kNote);
            p.mAppendText(label, Chars(kBodySize, kBlack, true));
            // note is "Note:", five characters long. Cutting at 4 keeps the colon, which follows
            // the bold label as body text.
            AppendMarked(p, line.mid(note.size() - 1));
        } else {
            AppendMarked(p, line);
        }
        document.fParagraphs.push_back(std::move(p));
    }
    // Navy, black and dark red are colours 1 to 3 whatever the text uses first; a page
    // without the program's name has no dark red.
    std::vector<uint32_t> colours{kNavy, kBlack};
    if (yText.contains(Text(ht::kProgramName))) colours.push_back(kDarkRed);
    return rtf::WriteRtf(document, std::move(colours));
}

void THelpBuilder::mFillInAll(THelpWindowList& yList) {
    for (const ht::TPageText& page : ht::kPages) {
        // A page whose text is not found is still added, with its heading alone, so the order and
        // the neighbours of the other pages stay as they are.
        const QString text = BuiltInHelpPage(Text(page.fFile)).value_or(QString());
        const QByteArray rtf = mBuildPage(Text(page.fHeading), text, page.fNumberedNotes);
        yList.mAdd(std::make_unique<TOneHelpWindow>(Text(page.fTitle), QString::fromLatin1(rtf)));
    }
}

} // namespace quill
