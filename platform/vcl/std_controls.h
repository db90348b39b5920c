#pragma once
// Label, edit, memo, rich edit, check box and combo box. Writing a value into a control
// (Text, Rtf, Checked, ItemIndex) never fires its change event: only the user's own
// edits do.

#include "platform/vcl/controls.h"

#include <QStringList>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QTextDocument;
class QCheckBox;
class QComboBox;

namespace quill::rtf {
struct TRichDocument;
}

namespace quill::vcl {

class TLabel : public TControl {
    QUILL_OBJECT(TLabel, TControl)
public:
    TLabel();
    QString Caption() const;
    // Shown as plain text; the label takes the caption's size while AutoSize holds, in the
    // font it has now (a font from its parent included).
    void set_Caption(const QString& yCaption);
    bool AutoSize() const { return FAutoSize; }
    void set_AutoSize(bool yAutoSize);

protected:
    bool mHandleEvent(QObject* yWatched, QEvent* yEvent) override;

private:
    void mFit();
    QLabel* FLabel;
    bool FAutoSize = true;
};

// What edit, memo and rich edit share. Text positions count a line break as CR LF.
class TCustomEdit : public TWinControl {
    QUILL_OBJECT(TCustomEdit, TWinControl)
public:
    virtual QString Text() const = 0;
    void set_Text(const QString& yText);
    void Clear() { set_Text(QString()); }
    virtual bool ReadOnly() const = 0;
    virtual void set_ReadOnly(bool yReadOnly) = 0;
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void set_BorderStyle(TBorderStyle yStyle);

    int SelStart() const;
    int SelLength() const;
    void set_SelStart(int yStart);
    void set_SelLength(int yLength);
    QString SelText() const { return Text().mid(SelStart(), SelLength()); }
    // Whether anything is selected, and whether there is no text: asked of the widget, at a
    // cost that does not grow with the text (SelStart and SelLength count line breaks).
    bool HasSelection() const {
        const auto [anchor, position] = mSelection();
        return anchor != position;
    }
    virtual bool IsEmpty() const { return Text().isEmpty(); }
    // Replaces the selection as typing would, so OnChange fires.
    void set_SelText(const QString& yText);
    virtual void SelectAll() = 0;
    virtual void CopyToClipboard() = 0;
    virtual void CutToClipboard() = 0;
    virtual void PasteFromClipboard() = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual bool CanUndo() const = 0;

    TNotifyEvent OnChange() const { return FOnChange; }
    void set_OnChange(TNotifyEvent yEvent) { FOnChange = yEvent; }

protected:
    explicit TCustomEdit(QWidget* yWidget) : TWinControl(yWidget) {}
    QPalette::ColorRole mBackgroundRole() const override { return QPalette::Base; }
    QPalette::ColorRole mTextRole() const override { return QPalette::Text; }
    // A key pressed with Alt, Ctrl or Meta that no shortcut took types nothing; Ctrl+Y redoes,
    // beside the platform's own redo key.
    bool mHandleEvent(QObject* yWatched, QEvent* yEvent) override;
    // A change of the contents: fires OnChange unless the program is writing.
    void mContentsChanged();
    virtual void mSetText(const QString& yText) = 0;
    virtual void mApplyBorder(bool ySingle) = 0;
    // The selection in the widget's own positions (a line break counts one).
    virtual std::pair<int, int> mSelection() const = 0;
    virtual void mSelect(int yAnchor, int yPosition) = 0;
    virtual void mReplaceSelection(const QString& yText) = 0;
    bool mIsWriting() const { return FWriting > 0; }
    // A bracket in which contents changes are the program's own.
    struct TWriting {
        explicit TWriting(TCustomEdit& e) : FEdit(e) { ++FEdit.FWriting; }
        ~TWriting() { --FEdit.FWriting; }
        TCustomEdit& FEdit;
    };

private:
    int mToText(int yPosition) const;
    int mFromText(int yIndex) const;
    TNotifyEvent FOnChange;
    TBorderStyle FBorderStyle = bsSingle;
    int FWriting = 0;
};

class TEdit : public TCustomEdit {
    QUILL_OBJECT(TEdit, TCustomEdit)
public:
    TEdit();
    QString Text() const override;
    bool ReadOnly() const override;
    void set_ReadOnly(bool yReadOnly) override;
    void SelectAll() override;
    void CopyToClipboard() override;
    void CutToClipboard() override;
    void PasteFromClipboard() override;
    void Undo() override;
    void Redo() override;
    bool CanUndo() const override;
    QLineEdit* Editor() const { return FEdit; }

protected:
    void mSetText(const QString& yText) override;
    void mApplyBorder(bool ySingle) override;
    std::pair<int, int> mSelection() const override;
    void mSelect(int yAnchor, int yPosition) override;
    void mReplaceSelection(const QString& yText) override;

private:
    QLineEdit* FEdit;
};

// Shared by memo and rich edit: scroll bars, tabs, word wrap.
class TCustomMemo : public TCustomEdit {
    QUILL_OBJECT(TCustomMemo, TCustomEdit)
public:
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void set_ScrollBars(TScrollStyle yStyle);
    bool WantTabs() const { return FWantTabs; }
    void set_WantTabs(bool yWantTabs);
    bool WordWrap() const { return FWordWrap; }
    void set_WordWrap(bool yWordWrap);
    void SelectAll() override;
    void CopyToClipboard() override;
    void CutToClipboard() override;
    void PasteFromClipboard() override;
    void Undo() override;
    void Redo() override;
    bool CanUndo() const override;
    bool IsEmpty() const override;
    QTextDocument* Document() const;

protected:
    explicit TCustomMemo(QWidget* yWidget);
    void mApplyBorder(bool ySingle) override;
    std::pair<int, int> mSelection() const override;
    void mSelect(int yAnchor, int yPosition) override;
    void mReplaceSelection(const QString& yText) override;

private:
    TScrollStyle FScrollBars = ssNone;
    bool FWantTabs = false;
    bool FWordWrap = true;
};

class TMemo : public TCustomMemo {
    QUILL_OBJECT(TMemo, TCustomMemo)
public:
    TMemo();
    // Lines end with CR LF.
    QString Text() const override;
    bool ReadOnly() const override;
    void set_ReadOnly(bool yReadOnly) override;
    QPlainTextEdit* Editor() const { return FEdit; }

protected:
    void mSetText(const QString& yText) override;

private:
    QPlainTextEdit* FEdit;
};

// The rich-text control; RTF goes in and out through the rich-text layer.
class TRichEdit : public TCustomMemo {
    QUILL_OBJECT(TRichEdit, TCustomMemo)
public:
    TRichEdit();
    ~TRichEdit() override;
    // The plain text as the control shows it, paragraphs ending with CR LF.
    QString Text() const override;
    bool ReadOnly() const override;
    void set_ReadOnly(bool yReadOnly) override;
    // The contents as RTF, written whole; and loading RTF (an empty value clears the control).
    QString Rtf() const;
    // No text but blanks and line breaks, and no picture: what is stored as the empty value.
    bool IsBlank() const;
    // The value the contents are stored as: their RTF, or the empty text when blank.
    QString Value() const { return IsBlank() ? QString() : Rtf(); }
    void set_Rtf(const QString& yRtf);
    // The control shows yRtf as it was loaded, unedited since: no write needed to tell.
    bool ShowsLoaded(const QString& yRtf) const { return FLoaded && *FLoaded == yRtf; }
    // Loads a rich document as set_Rtf loads its RTF.
    void LoadDocument(const rtf::TRichDocument& yDocument);
    // Puts RTF at the insertion point, replacing the selection, without the clipboard.
    void InsertRtf(const QString& yRtf);
    // Copy puts the selection on the clipboard exactly (its last paragraph mark when selected,
    // no paragraph of its own for a part of one); cut then removes it with its paragraph
    // marks, and a paste inserts what a copy put there in place of the selection.
    void CutToClipboard() override;
    QTextEdit* Editor() const { return FEdit; }

    // A value whose text is longer than this is more than the control lays out safely and
    // in about a second (a paragraph takes some 0.5 s a megabyte, and from some 100 MB on the
    // text layout fails).
    static constexpr qsizetype kLargestLaidOutText = qsizetype(2) << 20;
    static bool IsTooLargeToLayOut(const QString& yValue);
    // Shows yText as plain text, read-only, and keeps yValue as the control's RTF, as it
    // stands, until the next value is loaded (it then ShowsLoaded yValue).
    void ShowValueAsText(const QString& yValue, const QString& yText);
    bool ShowsValueAsText() const { return FValueShownAsText.has_value(); }

protected:
    void mSetText(const QString& yText) override;
    // Nothing on a read-only control, and nothing that would take the note over the bound.
    void mReplaceSelection(const QString& yText) override;

private:
    void mFitPageToAlignment();
    void mLoadPlain(const QString& yText);
    void mForgetValueShownAsText();
    QTextEdit* FEdit;
    std::optional<QString> FLoaded; // what was loaded, until the contents change
    std::optional<QString> FValueShownAsText;
    bool FReadOnly = false; // as asked; a value shown as text is read-only whatever is asked
};

class TCheckBox : public TWinControl {
    QUILL_OBJECT(TCheckBox, TWinControl)
public:
    TCheckBox();
    bool Checked() const;
    void set_Checked(bool yChecked);
    QString Caption() const;
    void set_Caption(const QString& yCaption);

protected:
    bool mClickFromMouse() const override { return false; }

private:
    QCheckBox* FBox;
};

enum TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox : public TWinControl {
    QUILL_OBJECT(TComboBox, TWinControl)
public:
    // The list of the box: texts with an optional object each.
    class TItems {
    public:
        int Count() const;
        int Add(const QString& yText) { return AddObject(yText, nullptr); }
        int AddObject(const QString& yText, TObject* yObject);
        void Clear();
        QString Strings(int yIndex) const;
        TObject* Objects(int yIndex) const;
        int IndexOf(const QString& yText) const;

    private:
        friend class TComboBox;
        QComboBox* FBox = nullptr;
        TComboBox* FOwner = nullptr;
    };

    TComboBox();
    TItems& Items() { return FItems; }
    const TItems& Items() const { return FItems; }
    int ItemIndex() const;
    void set_ItemIndex(int yIndex);
    QString Text() const;
    void set_Text(const QString& yText);
    TComboBoxStyle Style() const { return FStyle; }
    void set_Style(TComboBoxStyle yStyle);
    int DropDownCount() const;
    void set_DropDownCount(int yCount);
    TNotifyEvent OnChange() const { return FOnChange; }
    void set_OnChange(TNotifyEvent yEvent) { FOnChange = yEvent; }
    QComboBox* Editor() const { return FBox; }

protected:
    QPalette::ColorRole mBackgroundRole() const override { return QPalette::Base; }
    // Focus from the keyboard or the program selects the whole text, so typing replaces it;
    // Enter after an inline completion keeps the completed text and reaches the dialog.
    bool mHandleEvent(QObject* yWatched, QEvent* yEvent) override;

private:
    QComboBox* FBox;
    TItems FItems;
    TComboBoxStyle FStyle = csDropDown;
    TNotifyEvent FOnChange;
};

} // namespace quill::vcl
