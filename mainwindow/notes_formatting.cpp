// Formatting the notes: indents, the font dialog, the font colour and its button, paste
// as text and the notes popup menu. Every command acts on the rich edit that has the focus
// and does nothing without one or when it is read-only; bold, italic, alignment and bullets
// are the standard rich-edit actions of the command table.

#include "mainwindow/ktree_form.h"

#include "mainwindow/view_texts.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/dialogs.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>

#include <algorithm>

namespace quill {

namespace {
// Added in full when an indent grows; when one shrinks the step may be smaller, so that it stops
// at zero.
constexpr int kIndentStep = 16;
constexpr int kGlyphSize = 24;

enum TIndent { inFirst, inLeft, inRight };

// A paragraph's indents as the rich edit's paragraph attributes give them (points): the
// first line's indent, the other lines' indent relative to it, the right indent.
struct TIndents {
    // The other lines start at fFirst + fLeft, so a change of fFirst alone moves the whole
    // paragraph.
    qreal fFirst, fLeft, fRight;
};

// Qt keeps the left margin for the paragraph and the first line's offset from it, the opposite
// base. A margin of 40 with a text indent of -16 gives fFirst 24 and fLeft 16.
TIndents IndentsOf(const QTextBlockFormat& y) {
    return {y.leftMargin() + y.textIndent(), -y.textIndent(), y.rightMargin()};
}

// The exact inverse of IndentsOf: fFirst 24 and fLeft 16 give back the text indent -16 and the
// margin 24 + 16 = 40. Change the two functions together.
void SetIndents(QTextBlockFormat& w, const TIndents& y) {
    w.setTextIndent(-y.fLeft);
    w.setLeftMargin(y.fFirst + y.fLeft);
    w.setRightMargin(y.fRight);
}

void StepIndents(TIndents& w, TIndent yWhich, int yDirection) {
    const qreal step = kIndentStep;
    switch (yWhich) {
    // fLeft is relative and stays as it is, so all lines shift together. On the way back an fFirst
    // of 10 loses only 10, not 16.
    case inFirst: w.fFirst += yDirection > 0 ? step : -std::min(step, w.fFirst); break;
    case inLeft:
        // Opposite changes keep fFirst + fLeft constant, so the other lines stay and only the
        // first one moves. From margin 40 and text indent 0, an increase gives fFirst 56 and fLeft
        // -16, which is written back as margin 40 and text indent 16.
        if (yDirection > 0) {
            w.fFirst += step;
            w.fLeft -= step;
        } else {
            // The same amount must be used for both fields, otherwise the other lines would move
            // as well when less than a full step is left.
            const qreal d = std::min(step, w.fFirst);
            w.fLeft += d;
            w.fFirst -= d;
        }
        break;
    case inRight: w.fRight += yDirection > 0 ? step : -std::min(step, w.fRight); break;
    }
}

// Calls yChange on the format of every paragraph the selection touches, as one undo step.
template <class F> void ForEachSelectedBlock(vcl::TRichEdit* yEdit, F&& yChange) {
    QTextCursor cursor = yEdit->Editor()->textCursor();
    QTextDocument* document = yEdit->Editor()->document();
    // Without a selection the start and end are both the cursor position, so just the paragraph
    // holding the cursor is changed.
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    QTextCursor edit(document);
    // The edit block belongs to the document, so it also gathers the changes made through the
    // separate cursors in the loop.
    edit.beginEditBlock();
    for (QTextBlock b = document->findBlock(cursor.selectionStart()); b.isValid(); b = b.next()) {
        QTextCursor at(b);
        // This is a copy taken before yChange runs. What yChange does to the document itself is
        // overwritten by the setBlockFormat below wherever the copy says otherwise.
        QTextBlockFormat format = b.blockFormat();
        yChange(at, format);
        at.setBlockFormat(format);
        if (b == last) break;
    }
    edit.endEditBlock();
}

QPixmap GlyphPixmap(const QColor& yColor, const QFont& yFont) {
    QPixmap pixmap(kGlyphSize, kGlyphSize);
    // A new pixmap has undefined contents, so it is cleared before the glyph is drawn on it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setFont(yFont);
    TqKTreeForm::mDrawFontColorGlyph(painter, QRect(0, 0, kGlyphSize, kGlyphSize), yColor);
    return pixmap;
}
} // namespace

// The cast gives null both for no focused control and for one of another kind, so callers have a
// single null test to make.
vcl::TRichEdit* TqKTreeForm::mFocusedRichEdit() const {
    auto* edit = dynamic_cast<vcl::TRichEdit*>(vcl::FocusedControl());
    return edit && !edit->ReadOnly() ? edit : nullptr;
}

// One body serves six commands; Which is a TIndent passed as an int, and Direction is 1 or -1.
// Each paragraph is stepped from its own indents, so differences between the selected paragraphs
// are kept, except where a decrease reaches zero.
template <int Which, int Direction> void TqKTreeForm::mIndentCommand(TObject*) {
    vcl::TRichEdit* edit = mFocusedRichEdit();
    if (!edit) return;
    ForEachSelectedBlock(edit, [](QTextCursor&, QTextBlockFormat& wFormat) {
        TIndents indents = IndentsOf(wFormat);
        StepIndents(indents, TIndent(Which), Direction);
        SetIndents(wFormat, indents);
    });
}

void TqKTreeForm::qRichEditMarginsResetAllActionExecute(TObject* Sender) {
    vcl::TRichEdit* edit = mFocusedRichEdit();
    if (!edit) return;
    ForEachSelectedBlock(edit, [](QTextCursor& yAt, QTextBlockFormat& wFormat) {
        // The paragraph leaves its list in the document, but wFormat was copied earlier and still
        // names that list. Without the object index of -1 set below, writing the copy back would
        // put the paragraph into the list again.
        if (QTextList* list = yAt.currentList()) list->remove(yAt.block());
        wFormat.setIndent(0);
        wFormat.setObjectIndex(-1);
        SetIndents(wFormat, {0, 0, 0});
    });
}

void TqKTreeForm::qRichEditFontDialogActionExecute(TObject* Sender) {
    vcl::TRichEdit* edit = mFocusedRichEdit();
    if (!edit) return;
    QTextCursor cursor = edit->Editor()->textCursor();
    const QTextCharFormat current = cursor.charFormat();
    QFont font = current.font();
    // Text without a colour of its own is shown in the editor's palette colour, so the dialog
    // starts with that one.
    QColor color = current.hasProperty(QTextFormat::ForegroundBrush) ? current.foreground().color()
                                                                      : edit->Editor()->palette().text().color();
    if (!vcl::Dialogs().ChooseFont(font, color)) return;
    QTextCharFormat format;
    // Takes over just the properties that are set explicitly in the font, so the merge leaves the
    // others in the text as they were. The colour is written in every case, even when it was
    // merely the palette's.
    format.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
    format.setForeground(color);
    // textCursor returned a copy, and merging through it changes the selected text. The editor's
    // current format is merged as well, so that text typed next gets the same look.
    cursor.mergeCharFormat(format);
    edit->Editor()->mergeCurrentCharFormat(format);
}

void TqKTreeForm::set_pFontColor(TColor y) {
    if (y == FpFontColor) return;
    // Stored first, because both the button's painting and the apply command read FpFontColor.
    // Without a writable rich edit in focus the new colour is still kept and shown on the button,
    // and no text changes.
    FpFontColor = y;
    mPaintFontColorButton();
    mAction(QStringLiteral("qRichEditApplyColorAction"))->Execute();
}

void TqKTreeForm::mPaintFontColorButton() {
    const QFont font = qRichEditFontColorToolButton->Font();
    QIcon icon;
    // Both states are drawn by the same routine, so the disabled button differs in colour alone.
    icon.addPixmap(GlyphPixmap(ColorToQColor(FpFontColor), font), QIcon::Normal);
    icon.addPixmap(GlyphPixmap(ColorToQColor(clGrayText), font), QIcon::Disabled);
    QToolButton* button = qRichEditFontColorToolButton->Button();
    button->setIcon(icon);
    button->setIconSize(QSize(kGlyphSize, kGlyphSize));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    qEditToolBar->Invalidate();
}

void TqKTreeForm::mDrawFontColorGlyph(QPainter& yCanvas, const QRect& yRect, const QColor& yColor) {
    yCanvas.save();
    yCanvas.setPen(yColor);
    yCanvas.setBrush(Qt::NoBrush);
    // The letter's box covers rows 4 to 16 and the colour bar starts at row 17, so they do not
    // overlap. The offsets are fixed and fit the 24 pixel glyph; they do not scale with yRect.
    const QRect text(yRect.left() + 7, yRect.top() + 4, yRect.width() - 7, 13);
    yCanvas.drawText(text, Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(texts::kFontColorGlyph));
    // A QRect made from two points includes both corners, so the bar is 12 pixels wide and 3 high.
    yCanvas.fillRect(QRect(QPoint(yRect.left() + 5, yRect.top() + 17), QPoint(yRect.left() + 16, yRect.top() + 19)),
                     yColor);
    yCanvas.restore();
}

void TqKTreeForm::qRichEditApplyColorActionExecute(TObject* Sender) {
    vcl::TRichEdit* edit = mFocusedRichEdit();
    if (!edit) return;
    QTextCharFormat format;
    // The format holds nothing but the foreground, so the merge leaves font, size and style of the
    // text alone.
    format.setForeground(ColorToQColor(FpFontColor));
    QTextCursor cursor = edit->Editor()->textCursor();
    cursor.mergeCharFormat(format);
    edit->Editor()->mergeCurrentCharFormat(format);
}

void TqKTreeForm::qRichEditSelectFontColorActionExecute(TObject* Sender) {
    QColor color = ColorToQColor(FpFontColor);
    QStringList custom;
    if (vcl::Dialogs().ChooseColor(color, custom)) set_pFontColor(QColorToColor(color));
}

// ---- paste as text

void TqKTreeForm::qEditPasteAsTextActionExecute(TObject* Sender) {
    vcl::TRichEdit* edit = mFocusedRichEdit();
    // Other rich edits can have the focus too, but this command is limited to the two notes
    // editors.
    if (!edit || (edit != qOutlineNodeNotesRichEdit && edit != qOutlineNotesRichEdit)) return;
    const vcl::TClipboard clipboard;
    if (!clipboard.HasText()) return;
    edit->set_SelText(clipboard.AsText());
}

void TqKTreeForm::qEditPasteAsTextHiddenActionExecute(TObject* Sender) {
    vcl::TAction* paste = mAction(QStringLiteral("qEditPaste"));
    vcl::TAction* asText = mAction(QStringLiteral("qEditPasteAsTextAction"));
    // The enabled state of paste is brought up to date before it is read, as it may date from an
    // earlier focus.
    paste->Update();
    // The popup handler may have left the action disabled when the menu last opened, so it is
    // enabled again here. It is not disabled in the other case; the handler called below tests
    // focus and clipboard for itself.
    if (paste->Enabled() && vcl::TClipboard().HasText()) asText->set_Enabled(true);
    if (asText->Enabled()) qEditPasteAsTextActionExecute(asText);
}

void TqKTreeForm::qRichEditscNotesPopupMenuPopup(TObject* Sender) {
    vcl::TAction* paste = mAction(QStringLiteral("qEditPaste"));
    paste->Update();
    mAction(QStringLiteral("qEditPasteAsTextAction"))->set_Enabled(paste->Enabled() && vcl::TClipboard().HasText());
}

void TqKTreeForm::mConnectNotesCommands() {
    using F = TqKTreeForm;
    // The template arguments must agree with the action's name, since nothing else ties a command
    // to its indent and direction.
    mOn<&F::mIndentCommand<inFirst, 1>>("qRichEditFirstIndentIncreaseAction");
    mOn<&F::mIndentCommand<inFirst, -1>>("qRichEditFirstIndentDecreaseAction");
    mOn<&F::mIndentCommand<inLeft, 1>>("qRichEditLeftIndentIncreaseAction");
    mOn<&F::mIndentCommand<inLeft, -1>>("qRichEditLeftIndentDecreaseAction");
    mOn<&F::mIndentCommand<inRight, 1>>("qRichEditRightIndentIncreaseAction");
    mOn<&F::mIndentCommand<inRight, -1>>("qRichEditRightIndentDecreaseAction");
    mOn<&F::qRichEditMarginsResetAllActionExecute>("qRichEditMarginsResetAllAction");
    mOn<&F::qRichEditFontDialogActionExecute>("qRichEditFontDialogAction");
    mOn<&F::qRichEditApplyColorActionExecute>("qRichEditApplyColorAction");
    mOn<&F::qRichEditSelectFontColorActionExecute>("qRichEditSelectFontColorAction");
    mOn<&F::qEditPasteAsTextActionExecute>("qEditPasteAsTextAction");
    mOn<&F::qEditPasteAsTextHiddenActionExecute>("qEditPasteAsTextHiddenAction");
    qRichEditscNotesPopupMenu->set_OnPopup(Method<&F::qRichEditscNotesPopupMenuPopup>(this));
    qRichEditFontColorToolButton->set_Caption(QString());
    // set_pFontColor paints the button only when the colour changes, so the first icon has to be
    // made here.
    mPaintFontColorButton();
}

} // namespace quill
