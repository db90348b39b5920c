#pragma once
// The display links that bind one property to one edit control: a control kind per
// control class (finding or creating the labelled control, taking it over, the edit
// states) and a leaf per property class (writing the value both ways).

#include "framework/objects/properties.h"
#include "framework/ui/display_links.h"

#include <QPointer>

namespace quill {

// The share of every control kind; C is the control class.
template <class C> class TControlDLink : public TEC_DLink {
public:
    using TEC_DLink::TEC_DLink;
    // Takes its change handler off the control.
    ~TControlDLink() override;

    // The control; nil before it is built or once it is gone.
    C* mControl() const { return FGuard ? FControl : nullptr; }

    void mOnActivePublish(TObject* ySender) override;
    void mActivateControls(bool yActivate) override;
    void mBuildEditControl(TWinContainerList* yWinContainerList, vcl::TWinControl* yParentContainer,
                           const QString& yEditControlName, const QString& yLabelCaption,
                           const QString& yHint, bool yCanEdit, bool yCanLock, int yEditWidth,
                           int yEditHeight) override;
    void mApplyEditState() override;

protected:
    // After the control was found or created, stored and aligned.
    virtual void mControlReady() {}

private:
    C* FControl = nullptr;
    QPointer<QWidget> FGuard;
};

class TEC_DLink_RichEdit : public TControlDLink<vcl::TRichEdit> {
    QUILL_OBJECT(TEC_DLink_RichEdit, TEC_DLink)
public:
    using TControlDLink::TControlDLink;
    vcl::TRichEdit* pRichEdit() const { return mControl(); }
    // Loads the RTF into yRichEdit and returns its plain text; a failure raises "In mREText".
    static QString mRichEditText(vcl::TRichEdit* yRichEdit, const QString& yRichEditString);
    // The same with every CR LF as LF.
    static QString mRichEditFixedText(vcl::TRichEdit* yRichEdit, const QString& yRichEditString);
};

// Puts all of ySource at yDestination's insertion point, replacing its selection, as a
// paste would: formatted into a rich edit, as plain text into any other edit. The copy goes
// through the rich-text layer; the user's clipboard is left alone.
void mCopyRichEditViaClipboard(vcl::TRichEdit* ySource, vcl::TCustomEdit* yDestination);

// The notes' value follows the control: the user's edits make the control the value's
// editor (written whole when the value is read, never on every key), and a value that
// comes back from the control's own edit never reloads it.
class TEC_DLink_TRichEdit_RichEdit : public TEC_DLink_RichEdit, private TRichTextEditor {
    QUILL_OBJECT(TEC_DLink_TRichEdit_RichEdit, TEC_DLink_RichEdit)
public:
    using TEC_DLink_RichEdit::TEC_DLink_RichEdit;
    ~TEC_DLink_TRichEdit_RichEdit() override;
    void mOnActivePublish(TObject* ySender) override;
    void mControlOnChange(TObject* ySender) override;
    void mActivateControls(bool yActivate) override;

private:
    bool mWriteValue(QString& wValue) const override;
    void mLetGo();
};

class TEC_DLink_Memo : public TControlDLink<vcl::TMemo> {
    QUILL_OBJECT(TEC_DLink_Memo, TEC_DLink)
public:
    using TControlDLink::TControlDLink;
    vcl::TMemo* pMemo() const { return mControl(); }

protected:
    void mControlReady() override;
};

class TEC_DLink_TMemo_Memo : public TEC_DLink_Memo {
    QUILL_OBJECT(TEC_DLink_TMemo_Memo, TEC_DLink_Memo)
public:
    using TEC_DLink_Memo::TEC_DLink_Memo;
    void mOnActivePublish(TObject* ySender) override;
    void mControlOnChange(TObject* ySender) override;
};

class TEC_DLink_TEdit : public TControlDLink<vcl::TEdit> {
    QUILL_OBJECT(TEC_DLink_TEdit, TEC_DLink)
public:
    using TControlDLink::TControlDLink;
    vcl::TEdit* pEdit() const { return mControl(); }

protected:
    void mControlReady() override;
};

class TEC_DLink_TEdit_String : public TEC_DLink_TEdit {
    QUILL_OBJECT(TEC_DLink_TEdit_String, TEC_DLink_TEdit)
public:
    using TEC_DLink_TEdit::TEC_DLink_TEdit;
    void mOnActivePublish(TObject* ySender) override;
    void mControlOnChange(TObject* ySender) override;
};

class TEC_DLink_TCheckbox : public TControlDLink<vcl::TCheckBox> {
    QUILL_OBJECT(TEC_DLink_TCheckbox, TEC_DLink)
public:
    using TControlDLink::TControlDLink;
    vcl::TCheckBox* pCheckbox() const { return mControl(); }

protected:
    void mControlReady() override;
};

class TEC_DLink_TCheckbox_Boolean : public TEC_DLink_TCheckbox {
    QUILL_OBJECT(TEC_DLink_TCheckbox_Boolean, TEC_DLink_TCheckbox)
public:
    using TEC_DLink_TCheckbox::TEC_DLink_TCheckbox;
    void mOnActivePublish(TObject* ySender) override;
    void mControlOnChange(TObject* ySender) override;
};

class TEC_DLink_TComboBox : public TControlDLink<vcl::TComboBox> {
    QUILL_OBJECT(TEC_DLink_TComboBox, TEC_DLink)
public:
    using TControlDLink::TControlDLink;
    vcl::TComboBox* pComboBox() const { return mControl(); }
    // Empties the items; the leaves fill them.
    virtual void mFillComboBoxItems();

protected:
    void mControlReady() override;
};

extern template class TControlDLink<vcl::TRichEdit>;
extern template class TControlDLink<vcl::TMemo>;
extern template class TControlDLink<vcl::TEdit>;
extern template class TControlDLink<vcl::TCheckBox>;
extern template class TControlDLink<vcl::TComboBox>;

} // namespace quill
