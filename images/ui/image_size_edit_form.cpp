/*
 * Builds a dialog for a maximum and a minimum width and height, and guards how it closes. The
 * constructor places the controls and binds their events; mSetLimits and mLimits carry the values
 * in and out. Field changes and the clear buttons set one shared flag. The close query reads that
 * flag, except when the dialog ends with OK: then it compares the limits instead.
 */
#include "images/ui/image_size_edit_form.h"

#include "images/image_texts.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/spin_edit.h"
#include "settings/ui/dialog_layout.h"
#include "platform/core/format.h"

namespace quill {

using namespace vcl;

namespace {

namespace t = texts::image;


} // namespace

TImageSizeEditForm::TImageSizeEditForm() {
    set_Name(QStringLiteral("qImageSizeEditForm"));
    set_Caption(Text(t::kEditCaption));
    set_BorderStyle(TFormBorderStyle::bsDialog);
    set_CloseOnEscape(true);
    SetBounds(0, 0, 330, 176);
    PlaceFixedLabel(this, this, "qWidthLabel", QRect(100, 8, 100, 20))->set_Caption(Text(t::kWidthHead));
    PlaceFixedLabel(this, this, "qHeightLabel", QRect(210, 8, 100, 20))->set_Caption(Text(t::kHeightHead));
    PlaceFixedLabel(this, this, "qMaximumLabel", QRect(8, 32, 88, 24))->set_Caption(Text(t::kMaximumRow));
    PlaceFixedLabel(this, this, "qMinimumLabel", QRect(8, 64, 88, 24))->set_Caption(Text(t::kMinimumRow));
    const TNotifyEvent changed = Method<&TImageSizeEditForm::mFieldChanged>(this);
    // Gives the four fields the same range, step and change handler. The range has to include 0,
    // which the clear buttons write and the close query takes as "no maximum".
    const auto field = [&](const char* yName, int yLeft, int yTop) {
        auto* edit = Place<TSpinEdit>(this, this, yName, QRect(yLeft, yTop, 100, 24));
        edit->set_Range(0, 5000);
        edit->set_Increment(20);
        edit->set_OnChange(changed);
        return edit;
    };
    qMaxWidthSpinEdit = field("qMaxWidthSpinEdit", 100, 32);
    qMaxHeightSpinEdit = field("qMaxHeightSpinEdit", 210, 32);
    qMinWidthSpinEdit = field("qMinWidthSpinEdit", 100, 64);
    qMinHeightSpinEdit = field("qMinHeightSpinEdit", 210, 64);
    // With mrNone these two buttons leave the dialog open; only qSaveAndCloseButton carries mrOk,
    // the result that FormCloseQuery tests for.
    qClearMaximumButton = PlaceButton(this, "qClearMaximumButton", QRect(8, 100, 150, 28), t::kClearMaximum, mrNone);
    qClearMinimumButton = PlaceButton(this, "qClearMinimumButton", QRect(170, 100, 150, 28), t::kClearMinimum, mrNone);
    qClearMaximumButton->set_OnClick(Method<&TImageSizeEditForm::qClearMaximumButtonClick>(this));
    qClearMinimumButton->set_OnClick(Method<&TImageSizeEditForm::qClearMinimumButtonClick>(this));
    qSaveAndCloseButton = PlaceButton(this, "qSaveAndCloseButton", QRect(100, 140, 130, 28), t::kSaveAndClose, mrOk);
    qSaveAndCloseButton->set_Default(true);
    set_OnCloseQuery(Method<&TImageSizeEditForm::FormCloseQuery>(this));
}

// The children go while this class's members, which their handlers write to, still exist; in the
// base destructor they would be gone.
TImageSizeEditForm::~TImageSizeEditForm() { mDestroyChildren(); }

TImageSizeLimits TImageSizeEditForm::mLimits() const {
    return {qMaxWidthSpinEdit->Value(), qMaxHeightSpinEdit->Value(), qMinWidthSpinEdit->Value(),
            qMinHeightSpinEdit->Value()};
}

void TImageSizeEditForm::mSetLimits(const TImageSizeLimits& yLimits) {
    qMaxWidthSpinEdit->set_Value(yLimits.MaxWidth);
    qMaxHeightSpinEdit->set_Value(yLimits.MaxHeight);
    qMinWidthSpinEdit->set_Value(yLimits.MinWidth);
    qMinHeightSpinEdit->set_Value(yLimits.MinHeight);
}

void TImageSizeEditForm::mFieldChanged(TObject* Sender) { FChanged = true; }

void TImageSizeEditForm::qClearMaximumButtonClick(TObject* Sender) {
    qMaxWidthSpinEdit->set_Value(0);
    qMaxHeightSpinEdit->set_Value(0);
    // Set here as well, so that clearing counts as an edit even when both fields already held 0.
    FChanged = true;
}

void TImageSizeEditForm::qClearMinimumButtonClick(TObject* Sender) {
    qMinWidthSpinEdit->set_Value(0);
    qMinHeightSpinEdit->set_Value(0);
    FChanged = true;
}

void TImageSizeEditForm::FormCloseQuery(TObject* Sender, bool& CanClose) {
    if (ModalResult() == mrOk) {
        const TImageSizeLimits l = mLimits();
        // Maximum 400 with minimum 420 is a fault; equal values pass, and so does maximum 0 with
        // minimum 420. Width is tested first, so when both pairs are wrong only its message shows.
        const char* fault = l.MaxWidth > 0 && l.MaxWidth < l.MinWidth     ? t::kWidthInconsistent
                            : l.MaxHeight > 0 && l.MaxHeight < l.MinHeight ? t::kHeightInconsistent
                                                                           : nullptr;
        CanClose = !fault;
        if (fault) Dialogs().MessageBox(Text(fault), Text(t::kInconsistentCaption), MB_OK | MB_ICONWARNING);
        return;
    }
    // MB_DEFBUTTON2 preselects No, so pressing Enter at once keeps the dialog open with its edits.
    CanClose = !FChanged || Dialogs().MessageBox(Text(t::kDiscardChanges), QString(),
                                                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

} // namespace quill
