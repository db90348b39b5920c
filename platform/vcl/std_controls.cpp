#include "platform/vcl/std_controls.h"

#include "platform/rtf/large_values.h"
#include "platform/rtf/rich_document.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/text_document_bridge.h"
#include "platform/core/format.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/focus_frame.h"
#include "platform/vcl/vcl_texts.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <array>
#include <optional>

namespace quill::vcl {

namespace {
QString WithCrLf(QString yText) {
    yText.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    yText.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return yText.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}
QString WithLf(QString yText) {
    yText.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return yText.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}
} // namespace

// ---- TLabel

TLabel::TLabel() : TControl(new QLabel), FLabel(static_cast<QLabel*>(Widget())) {
    FLabel->setTextFormat(Qt::PlainText);
}

QString TLabel::Caption() const { return FLabel->text(); }

void TLabel::set_Caption(const QString& yCaption) {
    FLabel->setText(yCaption);
    mFit();
}

void TLabel::set_AutoSize(bool yAutoSize) {
    FAutoSize = yAutoSize;
    mFit();
}

bool TLabel::mHandleEvent(QObject* yWatched, QEvent* yEvent) {
    if (yWatched == FLabel && yEvent->type() == QEvent::FontChange) mFit();
    return TControl::mHandleEvent(yWatched, yEvent);
}

void TLabel::mFit() {
    if (!FAutoSize) return;
    const QSize s = FLabel->sizeHint();
    SetBounds(Left(), Top(), s.width(), s.height());
}

// ---- TCustomEdit

// The text an edit or memo already shows is not written again: the value that follows
// every typed key leaves the cursor, the selection and the undo steps where they are.
void TCustomEdit::set_Text(const QString& yText) {
    if (auto* line = qobject_cast<QLineEdit*>(Widget()); line && line->text() == yText) return;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(Widget()); plain && plain->toPlainText() == WithLf(yText)) return;
    TWriting writing(*this);
    mSetText(yText);
}

namespace {
// A character typed with Alt or Meta held, which the class library's edits ignore (Qt types
// none with Ctrl or Ctrl+Shift, and the edits' own keys, Ctrl+Y and the like, must reach
// them). A character of another keyboard level still types: AltGr comes as the group switch,
// as no modifier or, on some systems and layouts, as Ctrl+Alt.
bool IsChordCharacter(const QKeyEvent& yEvent) {
    const QString text = yEvent.text();
    if (text.isEmpty() || !text.front().isPrint()) return false;
    const Qt::KeyboardModifiers held = yEvent.modifiers();
    if (held & Qt::GroupSwitchModifier) return false;
    if ((held & Qt::ControlModifier) && (held & Qt::AltModifier) && !(held & Qt::MetaModifier)) return false;
    return held & (Qt::AltModifier | Qt::MetaModifier);
}

// The next (or previous) control that Tab reaches from yFrom in its window.
QWidget* TabStopAfter(QWidget* yFrom, bool yForward) {
    QWidget* window = yFrom->window();
    for (QWidget* w = yFrom;;) {
        w = yForward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == yFrom) return nullptr;
        if (w->window() == window && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() &&
            w->isVisibleTo(window) && w->isEnabled())
            return w;
    }
}

// Ctrl+Tab and Shift+Ctrl+Tab leave an edit, one that takes Tab as well, as Tab and
// Shift+Tab do elsewhere.
bool LeftByControlTab(QWidget* yEdit, const QKeyEvent& yEvent) {
    const bool tab = yEvent.key() == Qt::Key_Tab || yEvent.key() == Qt::Key_Backtab;
    const Qt::KeyboardModifiers held = yEvent.modifiers();
    if (!tab || !(held & Qt::ControlModifier) || (held & (Qt::AltModifier | Qt::MetaModifier))) return false;
    const bool forward = yEvent.key() == Qt::Key_Tab && !(held & Qt::ShiftModifier);
    if (QWidget* next = TabStopAfter(yEdit, forward))
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
} // namespace

bool TCustomEdit::mHandleEvent(QObject* yWatched, QEvent* yEvent) {
    if (TWinControl::mHandleEvent(yWatched, yEvent)) return true;
    if (yEvent->type() != QEvent::KeyPress || yWatched != Widget()) return false;
    const auto& key = *static_cast<QKeyEvent*>(yEvent);
    if (key.key() == Qt::Key_Y && key.modifiers() == Qt::ControlModifier) {
        if (!ReadOnly()) Redo();
        return true;
    }
    return IsChordCharacter(key) || LeftByControlTab(Widget(), key);
}

void TCustomEdit::mContentsChanged() {
    if (FWriting == 0) Fire(FOnChange, this);
}

void TCustomEdit::set_SelText(const QString& yText) { mReplaceSelection(yText); }

void TCustomEdit::set_BorderStyle(TBorderStyle yStyle) {
    FBorderStyle = yStyle;
    mApplyBorder(yStyle == bsSingle);
}

int TCustomEdit::mToText(int yPosition) const {
    // The text before the position, in the widget's terms, has one character per break.
    const QString text = Text();
    const qsizetype size = text.size();
    int index = 0;
    for (int p = 0; p < yPosition && index < size; ++p)
        index += text[index] == u'\r' && index + 1 < size && text[index + 1] == u'\n' ? 2 : 1;
    return index;
}

int TCustomEdit::mFromText(int yIndex) const {
    const QString text = Text().left(yIndex);
    return int(text.size() - text.count(QLatin1String("\r\n")));
}

int TCustomEdit::SelStart() const {
    auto [a, b] = mSelection();
    return mToText(std::min(a, b));
}

int TCustomEdit::SelLength() const {
    auto [a, b] = mSelection();
    return mToText(std::max(a, b)) - mToText(std::min(a, b));
}

void TCustomEdit::set_SelStart(int yStart) {
    const int p = mFromText(yStart);
    mSelect(p, p);
}

void TCustomEdit::set_SelLength(int yLength) {
    const int start = SelStart();
    mSelect(mFromText(start), mFromText(start + std::max(0, yLength)));
}

// ---- TEdit

namespace {
// An edit that takes the focus from a key or a command selects its whole text, as the class
// library's edits do; a click places the cursor, and a window or popup handing the focus
// back leaves the selection as it was.
class TSelectAllOnEntry : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* yWatched, QEvent* yEvent) override {
        if (yEvent->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(yEvent)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason)
                static_cast<QLineEdit*>(yWatched)->selectAll();
        }
        return false;
    }
};
} // namespace

TEdit::TEdit() : TCustomEdit(new QLineEdit), FEdit(static_cast<QLineEdit*>(Widget())) {
    mConnect(FEdit, &QLineEdit::textEdited, [this] { mContentsChanged(); });
    FEdit->installEventFilter(new TSelectAllOnEntry(FEdit));
}

QString TEdit::Text() const { return FEdit->text(); }
void TEdit::mSetText(const QString& yText) { FEdit->setText(yText); }
bool TEdit::ReadOnly() const { return FEdit->isReadOnly(); }
void TEdit::set_ReadOnly(bool yReadOnly) { FEdit->setReadOnly(yReadOnly); }
void TEdit::SelectAll() { FEdit->selectAll(); }
void TEdit::CopyToClipboard() { FEdit->copy(); }
void TEdit::CutToClipboard() { FEdit->cut(); }
void TEdit::PasteFromClipboard() { FEdit->paste(); }
void TEdit::Undo() { FEdit->undo(); }
void TEdit::Redo() { FEdit->redo(); }
bool TEdit::CanUndo() const { return FEdit->isUndoAvailable(); }
void TEdit::mApplyBorder(bool ySingle) { FEdit->setFrame(ySingle); }

std::pair<int, int> TEdit::mSelection() const {
    if (!FEdit->hasSelectedText()) return {FEdit->cursorPosition(), FEdit->cursorPosition()};
    return {FEdit->selectionStart(), FEdit->selectionEnd()};
}

void TEdit::mSelect(int yAnchor, int yPosition) { FEdit->setSelection(yAnchor, yPosition - yAnchor); }

void TEdit::mReplaceSelection(const QString& yText) { FEdit->insert(yText); } // reported as an edit

// ---- TCustomMemo: QPlainTextEdit and QTextEdit share their base only in part.

namespace {
template <class F> auto OnEditor(QWidget* yWidget, F&& yCall) {
    if (auto* p = qobject_cast<QPlainTextEdit*>(yWidget)) return yCall(p);
    return yCall(static_cast<QTextEdit*>(yWidget));
}

// Wrapping at word boundaries, or anywhere in a word longer than the line, lays out a run
// without a line-break opportunity in time that grows with its square (each line searches
// the rest of the run for a break): a text that holds a run this long wraps anywhere. Runs
// end where the line breaker may break, not at every blank: words joined by no-break
// spaces are one run.
constexpr int kLongestWrappedWord = 2000;

bool HasLongRun(QStringView yText) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, yText);
    qsizetype runStart = 0;
    for (qsizetype at = finder.toNextBoundary(); at >= 0; at = finder.toNextBoundary()) {
        if (at - runStart >= kLongestWrappedWord) return true;
        runStart = at;
    }
    return false;
}

// A new text is looked at whole, block by block; an edit only as far around it as a long
// run could reach. An edit that removes the long run leaves the text wrapping anywhere until
// the next new text.
template <class E> void FitWrapToWords(E* yEdit, int yFrom, int yAdded) {
    QTextDocument* document = yEdit->document();
    const int end = document->characterCount() - 1;
    const bool whole = yFrom == 0 && yAdded >= end;
    if (!whole && yEdit->wordWrapMode() == QTextOption::WrapAnywhere) return;
    bool anywhere = false;
    if (whole) {
        for (QTextBlock block = document->firstBlock(); block.isValid() && !anywhere; block = block.next())
            anywhere = HasLongRun(block.text());
    } else {
        QTextCursor around(document);
        around.setPosition(std::clamp(yFrom - kLongestWrappedWord, 0, end));
        around.setPosition(std::clamp(yFrom + yAdded + kLongestWrappedWord, 0, end), QTextCursor::KeepAnchor);
        anywhere = HasLongRun(around.selectedText());
    }
    const auto mode = anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (yEdit->wordWrapMode() != mode) yEdit->setWordWrapMode(mode);
}
} // namespace

TCustomMemo::TCustomMemo(QWidget* yWidget) : TCustomEdit(yWidget) {
    OnEditor(yWidget, [&](auto* e) {
        e->setTabChangesFocus(true);
        mConnect(e->document(), &QTextDocument::contentsChange,
                 [e](int yFrom, int, int yAdded) { FitWrapToWords(e, yFrom, yAdded); });
        mConnect(e->document(), &QTextDocument::contentsChanged, [this] { mContentsChanged(); });
        mWatch(e->viewport());
    });
}

QTextDocument* TCustomMemo::Document() const {
    return OnEditor(Widget(), [](auto* e) { return e->document(); });
}

void TCustomMemo::set_ScrollBars(TScrollStyle yStyle) {
    FScrollBars = yStyle;
    OnEditor(Widget(), [&](auto* e) {
        const bool v = yStyle == ssVertical || yStyle == ssBoth;
        const bool h = yStyle == ssHorizontal || yStyle == ssBoth;
        e->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
        e->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    });
}

void TCustomMemo::set_WantTabs(bool yWantTabs) {
    FWantTabs = yWantTabs;
    OnEditor(Widget(), [&](auto* e) { e->setTabChangesFocus(!yWantTabs); });
}

void TCustomMemo::set_WordWrap(bool yWordWrap) {
    FWordWrap = yWordWrap;
    if (auto* p = qobject_cast<QPlainTextEdit*>(Widget()))
        p->setLineWrapMode(yWordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    else
        static_cast<QTextEdit*>(Widget())->setLineWrapMode(yWordWrap ? QTextEdit::WidgetWidth
                                                                     : QTextEdit::NoWrap);
}

void TCustomMemo::SelectAll() { OnEditor(Widget(), [](auto* e) { e->selectAll(); }); }
void TCustomMemo::CopyToClipboard() { OnEditor(Widget(), [](auto* e) { e->copy(); }); }
void TCustomMemo::CutToClipboard() { OnEditor(Widget(), [](auto* e) { e->cut(); }); }
void TCustomMemo::PasteFromClipboard() { OnEditor(Widget(), [](auto* e) { e->paste(); }); }
void TCustomMemo::Undo() { OnEditor(Widget(), [](auto* e) { e->undo(); }); }
void TCustomMemo::Redo() { OnEditor(Widget(), [](auto* e) { e->redo(); }); }
bool TCustomMemo::CanUndo() const { return Document()->isUndoAvailable(); }
bool TCustomMemo::IsEmpty() const { return Document()->isEmpty(); }

void TCustomMemo::mApplyBorder(bool ySingle) {
    static_cast<QFrame*>(Widget())->setFrameShape(ySingle ? QFrame::StyledPanel : QFrame::NoFrame);
}

std::pair<int, int> TCustomMemo::mSelection() const {
    return OnEditor(Widget(), [](auto* e) {
        const QTextCursor c = e->textCursor();
        return std::pair<int, int>(c.anchor(), c.position());
    });
}

void TCustomMemo::mSelect(int yAnchor, int yPosition) {
    OnEditor(Widget(), [&](auto* e) {
        QTextCursor c = e->textCursor();
        const int end = e->document()->characterCount() - 1;
        c.setPosition(std::clamp(yAnchor, 0, end));
        c.setPosition(std::clamp(yPosition, 0, end), QTextCursor::KeepAnchor);
        e->setTextCursor(c);
    });
}

void TCustomMemo::mReplaceSelection(const QString& yText) {
    OnEditor(Widget(), [&](auto* e) { e->textCursor().insertText(WithLf(yText)); });
}

// ---- TMemo

TMemo::TMemo() : TCustomMemo(new QPlainTextEdit), FEdit(static_cast<QPlainTextEdit*>(Widget())) {}

QString TMemo::Text() const { return WithCrLf(FEdit->toPlainText()); }
void TMemo::mSetText(const QString& yText) { FEdit->setPlainText(WithLf(yText)); }
bool TMemo::ReadOnly() const { return FEdit->isReadOnly(); }
void TMemo::set_ReadOnly(bool yReadOnly) { FEdit->setReadOnly(yReadOnly); }

// ---- TRichEdit

namespace {
// The text layout asks its paint device for the resolution at every block it passes, and a
// widget deep in a window answers by walking up to the window each time: with thousands of
// blocks after the cursor, a typed character cost several times what it costs in an edit
// of its own. The viewport keeps the resolution until its screen may have changed.
class TViewport : public QWidget {
protected:
    int metric(PaintDeviceMetric yMetric) const override {
        switch (yMetric) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
        case PdmDevicePixelRatio:
        case PdmDevicePixelRatioScaled: {
            std::optional<int>& kept = FKept.at(size_t(yMetric));
            if (!kept) kept = QWidget::metric(yMetric);
            return *kept;
        }
        default: return QWidget::metric(yMetric);
        }
    }
    bool event(QEvent* yEvent) override {
        switch (yEvent->type()) {
        case QEvent::ScreenChangeInternal:
        case QEvent::ParentChange:
        case QEvent::Show:
        case QEvent::Paint: FKept = {}; break;
        default: break;
        }
        return QWidget::event(yEvent);
    }

private:
    mutable std::array<std::optional<int>, QPaintDevice::PdmDevicePixelRatioScaled + 1> FKept;
};

// Whether the editor can take yInserted characters in place of its selection without the
// note passing the largest text it lays out; when not, the user is told so.
bool TakesText(const QTextEdit* yEdit, qsizetype yInserted) {
    const QTextCursor cursor = yEdit->textCursor();
    const qsizetype length = yEdit->document()->characterCount() - 1 - (cursor.selectionEnd() - cursor.selectionStart());
    if (length + yInserted <= TRichEdit::kLargestLaidOutText) return true;
    ShowMessage(Format(Text(texts::kTextTooLargeForTheNote),
                       {QString::number(length + yInserted), QString::number(TRichEdit::kLargestLaidOutText)}));
    return false;
}

// Pasted or dropped rich text comes in through the rich-text layer's reader (bounded);
// anything else as plain text, never through the toolkit's own HTML import. Copy, cut and
// paste carry exactly the selection (rtf::TRichFragment).
class TRichTextEditor : public QTextEdit {
public:
    // The viewport takes over what the edit and its scroll area gave the one it replaces.
    TRichTextEditor() {
        const QWidget* given = viewport();
        auto* kept = new TViewport;
        kept->setObjectName(given->objectName());
        kept->setBackgroundRole(given->backgroundRole());
        kept->setAutoFillBackground(given->autoFillBackground());
        kept->setMouseTracking(given->hasMouseTracking());
        kept->setAcceptDrops(given->acceptDrops());
        kept->setCursor(given->cursor());
        setViewport(kept);
        document()->documentLayout()->setPaintDevice(kept);
    }

protected:
    static const char* mRtfType(const QMimeData* y) {
        for (const char* type : {kRtfMimeType, "application/rtf"})
            if (y->hasFormat(QLatin1String(type))) return type;
        return nullptr;
    }
    bool canInsertFromMimeData(const QMimeData* y) const override { return mRtfType(y) || y->hasText(); }
    // A copy carries the rich form, RTF written by the rich-text layer and HTML, with the
    // plain text; text without a font of its own is written in the font it is shown in.
    QMimeData* createMimeDataFromSelection() const override {
        const QTextCursor cursor = textCursor();
        const QFont shown = document()->defaultFont();
        auto* data = new QMimeData;
        data->setData(QLatin1String(kRtfMimeType), rtf::WriteRtf(rtf::FragmentOfSelection(cursor, &shown)));
        const QTextDocumentFragment selection = cursor.selection();
        data->setHtml(selection.toHtml());
        data->setText(selection.toPlainText());
        return data;
    }
    // Whether the data's text fits in place of the selection (TakesText).
    bool mTakes(const QMimeData* y) const {
        if (const char* type = mRtfType(y)) return TakesText(this, rtf::TextExtent(QString::fromLatin1(y->data(QLatin1String(type)))));
        return TakesText(this, y->text().size());
    }
    // A drop refused for its size leaves even the editor's undo steps as they were.
    void dropEvent(QDropEvent* y) override {
        if (!isReadOnly() && canInsertFromMimeData(y->mimeData()) && !mTakes(y->mimeData())) {
            y->ignore();
            return;
        }
        QTextEdit::dropEvent(y);
    }
    void insertFromMimeData(const QMimeData* y) override {
        if (!mTakes(y)) return;
        QTextCursor cursor = textCursor();
        if (const char* type = mRtfType(y)) {
            rtf::InsertFragment(cursor, rtf::ReadRtfFragment(y->data(QLatin1String(type))));
        } else if (y->hasText()) {
            const QString text = y->text();
            cursor.beginEditBlock();
            rtf::RemoveSelection(cursor);
            cursor.insertText(text);
            cursor.endEditBlock();
        }
        setTextCursor(cursor);
        ensureCursorVisible();
    }

public:
    void mCut() {
        QTextCursor cursor = textCursor();
        if (isReadOnly() || !cursor.hasSelection()) return;
        copy();
        rtf::RemoveSelection(cursor);
        setTextCursor(cursor);
    }

protected:
    // Return over a selection replaces it by one paragraph break; without one it always
    // breaks the paragraph, in the paragraph's and the insertion point's format. The editor's
    // own Return on an empty paragraph outside a list resets both formats (over a selection,
    // every selected paragraph's) and breaks nothing when the paragraph's format differs from
    // its default, as every loaded note's does. Cut is the control's own.
    void keyPressEvent(QKeyEvent* y) override {
        QTextCursor cursor = textCursor();
        if (isReadOnly()) {
            QTextEdit::keyPressEvent(y);
        } else if (y == QKeySequence::Cut) {
            mCut();
            y->accept();
        } else if (y == QKeySequence::InsertParagraphSeparator &&
                   (cursor.hasSelection() || (cursor.block().text().isEmpty() && !cursor.currentList()))) {
            rtf::BreakParagraph(cursor);
            setTextCursor(cursor);
            ensureCursorVisible();
            y->accept();
        } else {
            QTextEdit::keyPressEvent(y);
        }
    }
};
} // namespace

TRichEdit::TRichEdit() : TCustomMemo(new TRichTextEditor), FEdit(static_cast<QTextEdit*>(Widget())) {
    FEdit->setAcceptRichText(true);
    mConnect(FEdit->document(), &QTextDocument::contentsChanged, [this] {
        if (!mIsWriting()) FLoaded.reset();
    });
}

TRichEdit::~TRichEdit() = default;

QString TRichEdit::Text() const { return WithCrLf(FEdit->toPlainText()); }
void TRichEdit::mSetText(const QString& yText) {
    mLoadPlain(WithLf(yText));
    FLoaded.reset();
}
bool TRichEdit::ReadOnly() const { return FEdit->isReadOnly(); }

void TRichEdit::set_ReadOnly(bool yReadOnly) {
    FReadOnly = yReadOnly;
    FEdit->setReadOnly(yReadOnly || FValueShownAsText);
}

QString TRichEdit::Rtf() const {
    if (FValueShownAsText) return *FValueShownAsText;
    return rtf::WriteFromTextDocument(*FEdit->document());
}

bool TRichEdit::IsTooLargeToLayOut(const QString& yValue) {
    return yValue.size() > kLargestLaidOutText && rtf::TextExtent(yValue) > kLargestLaidOutText;
}

void TRichEdit::ShowValueAsText(const QString& yValue, const QString& yText) {
    {
        TWriting writing(*this);
        mLoadPlain(yText);
        FEdit->document()->clearUndoRedoStacks();
    }
    FValueShownAsText = yValue;
    FLoaded = yValue;
    FEdit->setReadOnly(true);
}

void TRichEdit::mForgetValueShownAsText() {
    if (!FValueShownAsText) return;
    FValueShownAsText.reset();
    FEdit->setReadOnly(FReadOnly);
}

bool TRichEdit::IsBlank() const {
    if (FValueShownAsText) return false;
    for (QTextBlock block = FEdit->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            for (const QChar c : it.fragment().text())
                if (c.unicode() > 32 && c != QChar::LineSeparator) return false;
    return true;
}

// A plain or empty value keeps nothing of the value before: it and what is typed next are in
// the control's own font, without style, in plain paragraphs (the editor carries the format
// at its insertion point over into a plain text).
void TRichEdit::mLoadPlain(const QString& yText) {
    mForgetValueShownAsText();
    FEdit->setCurrentCharFormat(QTextCharFormat());
    FEdit->setPlainText(yText);
}

void TRichEdit::set_Rtf(const QString& yRtf) {
    mForgetValueShownAsText();
    TWriting writing(*this);
    if (yRtf.isEmpty())
        mLoadPlain(QString());
    else
        rtf::ReadIntoTextDocument(yRtf, *FEdit->document());
    FEdit->document()->clearUndoRedoStacks(); // undo cannot take the loaded value away
    mFitPageToAlignment();
    FLoaded = yRtf;
}

void TRichEdit::LoadDocument(const rtf::TRichDocument& yDocument) {
    mForgetValueShownAsText();
    TWriting writing(*this);
    if (yDocument.fParagraphs.empty())
        mLoadPlain(QString());
    else
        rtf::ReadIntoTextDocument(yDocument, *FEdit->document());
    FEdit->document()->clearUndoRedoStacks();
    mFitPageToAlignment();
    FLoaded.reset();
}

// Without word wrap the editor gives a text the viewport's width only when the text laid out
// before had a paragraph not aligned left; until its next relayout a centred paragraph of a
// new text would stand at the left. The page gets the width the relayout would give it.
void TRichEdit::mFitPageToAlignment() {
    if (FEdit->lineWrapMode() != QTextEdit::NoWrap) return;
    QTextDocument* document = FEdit->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        if (block.blockFormat().alignment() & (Qt::AlignHorizontal_Mask & ~(Qt::AlignLeft | Qt::AlignLeading))) {
            document->setPageSize(QSizeF(FEdit->viewport()->width(), -1));
            return;
        }
}

void TRichEdit::CutToClipboard() { static_cast<TRichTextEditor*>(FEdit)->mCut(); }

void TRichEdit::mReplaceSelection(const QString& yText) {
    if (!ReadOnly() && TakesText(FEdit, yText.size())) TCustomMemo::mReplaceSelection(yText);
}

void TRichEdit::InsertRtf(const QString& yRtf) {
    QTextDocument fragment;
    rtf::ReadIntoTextDocument(yRtf, fragment);
    TWriting writing(*this);
    FEdit->textCursor().insertFragment(QTextDocumentFragment(&fragment));
    FLoaded.reset();
}

// ---- TCheckBox

TCheckBox::TCheckBox() : TWinControl(new QCheckBox), FBox(static_cast<QCheckBox*>(Widget())) {
    DrawFocusFrame(FBox);
    mConnect(FBox, &QCheckBox::clicked, [this] { Fire(OnClick(), this); });
}

bool TCheckBox::Checked() const { return FBox->isChecked(); }
void TCheckBox::set_Checked(bool yChecked) { FBox->setChecked(yChecked); }
QString TCheckBox::Caption() const { return FBox->text(); }
void TCheckBox::set_Caption(const QString& yCaption) { FBox->setText(yCaption); }

// ---- TComboBox

int TComboBox::TItems::Count() const { return FBox->count(); }

int TComboBox::TItems::AddObject(const QString& yText, TObject* yObject) {
    FBox->addItem(yText, QVariant::fromValue<quintptr>(quintptr(yObject)));
    return FBox->count() - 1;
}

void TComboBox::TItems::Clear() {
    const QString text = FOwner->Style() == csDropDown ? FBox->currentText() : QString();
    FBox->clear();
    if (FOwner->Style() == csDropDown) FBox->setEditText(text);
}

QString TComboBox::TItems::Strings(int yIndex) const { return FBox->itemText(yIndex); }

TObject* TComboBox::TItems::Objects(int yIndex) const {
    return reinterpret_cast<TObject*>(FBox->itemData(yIndex).value<quintptr>());
}

int TComboBox::TItems::IndexOf(const QString& yText) const {
    for (int i = 0; i < FBox->count(); ++i)
        if (FBox->itemText(i).compare(yText, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

TComboBox::TComboBox() : TWinControl(new QComboBox), FBox(static_cast<QComboBox*>(Widget())) {
    FItems.FBox = FBox;
    FItems.FOwner = this;
    FBox->setInsertPolicy(QComboBox::NoInsert);
    // The box keeps the width it is given; its list shows the items whole.
    FBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FBox->setMinimumContentsLength(4);
    mConnect(FBox, &QComboBox::activated, [this] { Fire(FOnChange, this); });
    set_Style(csDropDown);
}

void TComboBox::set_Style(TComboBoxStyle yStyle) {
    FStyle = yStyle;
    FBox->setEditable(yStyle == csDropDown);
    if (QLineEdit* e = FBox->lineEdit())
        mConnect(e, &QLineEdit::textEdited, [this] { Fire(FOnChange, this); });
}

bool TComboBox::mHandleEvent(QObject* yWatched, QEvent* yEvent) {
    QLineEdit* line = FBox->lineEdit();
    if (yWatched != FBox || !line) return TWinControl::mHandleEvent(yWatched, yEvent);
    if (yEvent->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(yEvent)->reason();
        if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason) line->selectAll();
    } else if (yEvent->type() == QEvent::KeyPress) {
        // Enter takes the completed text as it stands and goes on to the default button
        // (the line edit would eat the first Enter to accept its inline completion).
        const int key = static_cast<QKeyEvent*>(yEvent)->key();
        const QCompleter* completer = line->completer();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && completer &&
            completer->completionMode() == QCompleter::InlineCompletion && line->hasSelectedText() &&
            line->selectionEnd() == line->text().size())
            line->setCursorPosition(line->text().size());
    }
    return TWinControl::mHandleEvent(yWatched, yEvent);
}

int TComboBox::ItemIndex() const { return FBox->currentIndex(); }
void TComboBox::set_ItemIndex(int yIndex) { FBox->setCurrentIndex(yIndex); }
QString TComboBox::Text() const { return FBox->currentText(); }

void TComboBox::set_Text(const QString& yText) {
    if (FStyle == csDropDown)
        FBox->setEditText(yText);
    else
        FBox->setCurrentIndex(FBox->findText(yText));
}

int TComboBox::DropDownCount() const { return FBox->maxVisibleItems(); }
void TComboBox::set_DropDownCount(int yCount) { FBox->setMaxVisibleItems(yCount); }

} // namespace quill::vcl
