/*
 * Carries a property's value into its edit control and the user's edits back. TKind holds what
 * differs between control classes, TControlDLink finds or creates the control and manages its
 * change handler, and the leaves move the value. A build has to come first, since mControl() is
 * null until then. A publish without a sender then hooks the handler and mActivateControls unhooks
 * it, so edits reach the property only in between.
 */
#include "framework/ui/control_links.h"

#include "framework/objects/manager.h"
#include "framework/objects/properties.h"
#include "platform/rtf/rtf.h"
#include "platform/vcl/menus.h"

namespace quill {

using namespace vcl;

namespace {

// What the control kinds do differently.
template <class C> struct TKind;

// Edit, memo and rich edit share their change event and their edit states.
template <class C> struct TEditKind {
    static TNotifyEvent Change(C* c) { return c->OnChange(); }
    static void SetChange(C* c, TNotifyEvent e) { c->set_OnChange(e); }
    // Moves the control to make up for the border it gains or loses. If the shift were 2, a
    // control at 10, 10 would go to 8, 8 with the border and back to 10, 10 without it. The early
    // return keeps a repeated state from moving it again.
    static void Border(C* c, bool ySingle) {
        if (ySingle == (c->BorderStyle() == bsSingle)) return;
        c->set_BorderStyle(ySingle ? bsSingle : bsNone);
        const int d = ySingle ? -kBorderShift : kBorderShift;
        c->SetBounds(c->Left() + d, c->Top() + d, c->Width(), c->Height());
    }
    // esDisabled and esReadOnly give the same result here: the control stays enabled but
    // read-only, so its text can still be selected, and it takes the parent's colour.
    static void ApplyState(C* c, TEditControlDisplayState yState) {
        const bool enabled = yState == esEnabled;
        c->set_ReadOnly(!enabled);
        c->set_Enabled(true);
        c->set_ParentColor(!enabled);
        if (enabled) c->set_Color(ColorToQColor(clWindow));
        Border(c, enabled);
        if (enabled && c->CanFocus()) c->SetFocus();
    }
};

template <> struct TKind<TEdit> : TEditKind<TEdit> {
    // Lets a build reuse the control already in the record before it searches by name.
    static constexpr bool kTakesRecordControl = true;
    // When false, a new control is created with height 0 in place of the requested edit height.
    static constexpr bool kUsesHeight = false;
    static void NewControl(TEdit*) {}
};
template <> struct TKind<TMemo> : TEditKind<TMemo> {
    static constexpr bool kTakesRecordControl = false;
    static constexpr bool kUsesHeight = true;
    static void NewControl(TMemo*) {}
};
template <> struct TKind<TRichEdit> : TEditKind<TRichEdit> {
    static constexpr bool kTakesRecordControl = false;
    static constexpr bool kUsesHeight = true;
    static void NewControl(TRichEdit* c) { c->set_ScrollBars(ssVertical); }
};
template <> struct TKind<TCheckBox> {
    static constexpr bool kTakesRecordControl = true;
    static constexpr bool kUsesHeight = false;
    static TNotifyEvent Change(TCheckBox* c) { return c->OnClick(); }
    static void SetChange(TCheckBox* c, TNotifyEvent e) { c->set_OnClick(e); }
    static void NewControl(TCheckBox* c) {
        c->set_Caption(QString());
        c->set_Width(17);
    }
    // A check box has no read-only mode here, so every state but esEnabled disables it.
    static void ApplyState(TCheckBox* c, TEditControlDisplayState yState) {
        c->set_Enabled(yState == esEnabled);
        if (yState == esEnabled && c->CanFocus()) c->SetFocus();
    }
};
template <> struct TKind<TComboBox> {
    static constexpr bool kTakesRecordControl = true;
    static constexpr bool kUsesHeight = false;
    static TNotifyEvent Change(TComboBox* c) { return c->OnChange(); }
    static void SetChange(TComboBox* c, TNotifyEvent e) { c->set_OnChange(e); }
    static void NewControl(TComboBox* c) {
        c->set_Style(csDropDownList);
        c->set_DropDownCount(20);
    }
    // Unlike the check box, the combo box stays enabled in esReadOnly; there only the parent's
    // colour sets it apart from esEnabled.
    static void ApplyState(TComboBox* c, TEditControlDisplayState yState) {
        c->set_Enabled(yState != esDisabled);
        c->set_ParentColor(yState != esEnabled);
        if (yState == esEnabled) {
            c->set_Color(ColorToQColor(clWindow));
            if (c->CanFocus()) c->SetFocus();
        }
    }
};

// The property when it is of class P.
template <class P> P* PropertyOf(const TEC_DLink* yLink) { return dynamic_cast<P*>(yLink->pEP_Primary()); }

} // namespace

// ---- control kinds ---------------------------------------------------------------------

template <class C> TControlDLink<C>::~TControlDLink() {
    // The handler is removed only if it is still this link's own; one that another link has set
    // since must stay.
    if (C* c = mControl())
        if (TKind<C>::Change(c) == Method<&TEC_DLink::mControlOnChange>(static_cast<TEC_DLink*>(this)))
            TKind<C>::SetChange(c, {});
    // The guard watches the edit control's widget, and the lock box is left alone too once that
    // widget is gone.
    if (TCheckBox* lockBox = FGuard && pEP_CustomEdit() ? pEP_CustomEdit()->pLockBox() : nullptr)
        if (lockBox->OnClick() == Method<&TEC_DLink::mLockBoxOnClick>(static_cast<TEC_DLink*>(this)))
            lockBox->set_OnClick({});
}

// Only a publish without a sender hooks the handler. The leaves call this before they write the
// value, so their write can already raise the change event.
template <class C> void TControlDLink<C>::mOnActivePublish(TObject* ySender) {
    TEC_DLink::mOnActivePublish(ySender);
    if (!ySender && pEP_CustomEdit())
        if (C* c = mControl())
            TKind<C>::SetChange(c, Method<&TEC_DLink::mControlOnChange>(static_cast<TEC_DLink*>(this)));
}

// The handler comes off for both values of yActivate; the next publish without a sender puts it
// back. Without a control even the base call is skipped.
template <class C> void TControlDLink<C>::mActivateControls(bool yActivate) {
    if (!mControl()) return;
    TEC_DLink::mActivateControls(yActivate);
    TKind<C>::SetChange(mControl(), {});
}

template <class C>
void TControlDLink<C>::mBuildEditControl(TWinContainerList* yWinContainerList,
                                         TWinControl* yParentContainer, const QString& yEditControlName,
                                         const QString& yLabelCaption, const QString& yHint,
                                         bool yCanEdit, bool yCanLock, int yEditWidth, int yEditHeight) {
    TEC_DLink::mBuildEditControl(yWinContainerList, yParentContainer, yEditControlName, yLabelCaption,
                                 yHint, yCanEdit, yCanLock, yEditWidth, yEditHeight);
    TEP_CustomEdit* record = pEP_CustomEdit();
    // A repeated build keeps the control it has, and without a record there is nowhere to store
    // one.
    if (mControl() || !record) return;
    C* control = nullptr;
    if constexpr (TKind<C>::kTakesRecordControl) control = dynamic_cast<C*>(record->pControl());
    if (!control)
        control = dynamic_cast<C*>(mFindControlDepthFirst(yParentContainer, [&](TControl* c) {
            return dynamic_cast<C*>(c) && c->Name().compare(yEditControlName, Qt::CaseInsensitive) == 0;
        }));
    if (!control) {
        // A lock is asked for only when the link may also be edited.
        control = mCreateLabeledControl<C>(yWinContainerList, yParentContainer, record, yEditControlName,
                                           yLabelCaption, yHint, pCanLock() && pCanEdit(), yEditWidth,
                                           TKind<C>::kUsesHeight ? yEditHeight : 0);
        TKind<C>::NewControl(control);
    } else if (control->Tag() == 0) {
        // Tag 0 marks a control not yet taken over. Setting the tag makes this happen once, so a
        // later build cannot overwrite the saved original handler with a link's own.
        control->set_Tag(kTakenOverTag);
        record->FpOriginalOnChange = TKind<C>::Change(control);
        TKind<C>::SetChange(control, {});
    }
    // Makes the Tab key insert a tab in the memo kinds instead of moving the focus.
    if constexpr (std::is_base_of_v<TCustomMemo, C>) control->set_WantTabs(true);
    // A found control keeps a hint of its own, and a rich edit likewise keeps its own popup menu.
    if (control->Hint().isEmpty()) control->set_Hint(yHint);
    if constexpr (std::is_same_v<C, TRichEdit>)
        if (!control->PopupMenu() && gVRNManager) control->set_PopupMenu(gVRNManager->pRichEditPopupMenu());
    record->set_pControl(control);
    // Both fields must be set before mControlReady(), which works through mControl() and would get
    // null while the guard is empty.
    FControl = control;
    FGuard = control->Widget();
    if (yWinContainerList) yWinContainerList->mAdjustAllOffsets();
    mControlReady(); // the edit state's border shift after the alignment
}

template <class C> void TControlDLink<C>::mApplyEditState() {
    if (C* c = mControl()) TKind<C>::ApplyState(c, pEditState());
}

// The member bodies live in this source file, so a further control class needs a TKind
// specialisation and an instantiation here.
template class TControlDLink<TRichEdit>;
template class TControlDLink<TMemo>;
template class TControlDLink<TEdit>;
template class TControlDLink<TCheckBox>;
template class TControlDLink<TComboBox>;

namespace {
// The edit state the recipe asks for.
TEditControlDisplayState InitialState(const TEC_DLink& yLink) {
    // Not being editable wins: without edit rights the state is esReadOnly even if locking is
    // allowed. With both rights the control starts as esDisabled, with edit rights alone as
    // esEnabled.
    if (!yLink.pCanEdit()) return esReadOnly;
    return yLink.pCanLock() ? esDisabled : esEnabled;
}
} // namespace

void TEC_DLink_Memo::mControlReady() { mControl()->set_ScrollBars(ssVertical); }
void TEC_DLink_TEdit::mControlReady() { SetpEditState(InitialState(*this)); }
void TEC_DLink_TCheckbox::mControlReady() { SetpEditState(InitialState(*this)); }
void TEC_DLink_TComboBox::mControlReady() {
    // The call is virtual, so a leaf's override has filled the items before the state is applied.
    mFillComboBoxItems();
    SetpEditState(InitialState(*this));
}
void TEC_DLink_TComboBox::mFillComboBoxItems() {
    if (TComboBox* box = mControl()) box->Items().Clear();
}

// ---- leaves ----------------------------------------------------------------------------

void TEC_DLink_TEdit_String::mOnActivePublish(TObject* ySender) {
    TEC_DLink_TEdit::mOnActivePublish(ySender);
    // A property of another class gives null, and the control is left as it is.
    if (auto* p = PropertyOf<TEP_string>(this))
        if (TEdit* c = mControl()) c->set_Text(p->AsString());
}

void TEC_DLink_TEdit_String::mControlOnChange(TObject* ySender) {
    TEC_DLink::mControlOnChange(ySender);
    auto* p = PropertyOf<TEP_string>(this);
    TEdit* c = mControl();
    // The comparison ends the loop between control and property: a change event raised by the
    // publish finds equal texts and sets nothing.
    if (p && c && ySender == c && c->Text() != p->pValue()) p->set_pValue(c->Text());
}

void TEC_DLink_TMemo_Memo::mOnActivePublish(TObject* ySender) {
    TEC_DLink_Memo::mOnActivePublish(ySender);
    if (auto* p = PropertyOf<TEP_memo>(this))
        if (TMemo* c = mControl()) c->set_Text(p->pValue());
}

void TEC_DLink_TMemo_Memo::mControlOnChange(TObject* ySender) {
    TEC_DLink::mControlOnChange(ySender);
    auto* p = PropertyOf<TEP_memo>(this);
    TMemo* c = mControl();
    if (p && c && ySender == c && c->Text() != p->pValue()) p->set_pValue(c->Text());
}

// Has to happen here, while the control and the editor part of this object still exist; the
// property would otherwise keep a link that is gone.
TEC_DLink_TRichEdit_RichEdit::~TEC_DLink_TRichEdit_RichEdit() { mLetGo(); }

void TEC_DLink_TRichEdit_RichEdit::mOnActivePublish(TObject* ySender) {
    TEC_DLink_RichEdit::mOnActivePublish(ySender);
    // The check asks about this link only, so another link showing the same property still
    // reloads.
    if (auto* p = PropertyOf<TEP_richedit>(this))
        if (TRichEdit* c = mControl(); c && !p->mIsEditedIn(this)) mLoadRichEdit(c, p->AsString());
}

void TEC_DLink_TRichEdit_RichEdit::mControlOnChange(TObject* ySender) {
    TEC_DLink::mControlOnChange(ySender);
    auto* p = PropertyOf<TEP_richedit>(this);
    // No comparison as in the other leaves, since that would need the whole document at every key;
    // the property only learns who is editing.
    if (p && mControl() && ySender == mControl()) p->mEditedIn(this);
}

void TEC_DLink_TRichEdit_RichEdit::mActivateControls(bool yActivate) {
    // The property lets go of this editor before the base call changes the controls.
    if (!yActivate) mLetGo();
    TEC_DLink_RichEdit::mActivateControls(yActivate);
}

// A document without text or pictures is stored as the empty text.
bool TEC_DLink_TRichEdit_RichEdit::mWriteValue(QString& wValue) const {
    // With the control gone, wValue stays untouched and false says that nothing was written.
    TRichEdit* c = mControl();
    if (c) wValue = c->Value();
    return c != nullptr;
}

void TEC_DLink_TRichEdit_RichEdit::mLetGo() {
    if (auto* p = PropertyOf<TEP_richedit>(this)) p->mLetGo(this);
}

void TEC_DLink_TCheckbox_Boolean::mOnActivePublish(TObject* ySender) {
    TEC_DLink_TCheckbox::mOnActivePublish(ySender);
    if (auto* p = PropertyOf<TEP_boolean>(this))
        if (TCheckBox* c = mControl()) c->set_Checked(p->pValue());
}

void TEC_DLink_TCheckbox_Boolean::mControlOnChange(TObject* ySender) {
    TEC_DLink::mControlOnChange(ySender);
    auto* p = PropertyOf<TEP_boolean>(this);
    TCheckBox* c = mControl();
    if (p && c && ySender == c && c->Checked() != p->pValue()) p->set_pValue(c->Checked());
}

// ---- rich text -------------------------------------------------------------------------

QString TEC_DLink_RichEdit::mRichEditText(TRichEdit* yRichEdit, const QString& yRichEditString) {
    // The control's former content is lost and the new document stays in it. A failure keeps its
    // text behind the prefix: "bad" becomes "In mREText: bad".
    try {
        yRichEdit->Clear();
        yRichEdit->set_Rtf(yRichEditString);
        return yRichEdit->Text();
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("In mREText: ") + QString::fromUtf8(e.what()));
    }
}

QString TEC_DLink_RichEdit::mRichEditFixedText(TRichEdit* yRichEdit, const QString& yRichEditString) {
    return TVRNManager::mChangeEndOfLineMarker(mRichEditText(yRichEdit, yRichEditString));
}

void mCopyRichEditViaClipboard(TRichEdit* ySource, TCustomEdit* yDestination) {
    if (!ySource || !yDestination) return;
    // The runtime class decides, so a rich edit passed as a plain TCustomEdit still receives the
    // formatting.
    if (auto* rich = dynamic_cast<TRichEdit*>(yDestination)) rich->InsertRtf(ySource->Rtf());
    else yDestination->set_SelText(ySource->Text());
}

} // namespace quill
