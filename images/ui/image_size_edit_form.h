#pragma once
// "Edit Image Size Limits": the four limits in number fields (0 to 5000, steps of 20).
// "Save and Close" ends with OK only for consistent limits; closing otherwise after an edit
// asks whether to discard the changes.

#include "images/image_size_limits.h"
#include "platform/vcl/forms.h"

#include <array>

namespace quill {

namespace vcl {
class TButton;
class TSpinEdit;
} // namespace vcl

class TImageSizeEditForm : public vcl::TForm {
    QUILL_OBJECT(TImageSizeEditForm, vcl::TForm)
public:
    TImageSizeEditForm();
    ~TImageSizeEditForm() override;

    // The fields' values; setting them counts as no edit.
    TImageSizeLimits mLimits() const;
    void mSetLimits(const TImageSizeLimits& yLimits);
    bool pChanged() const { return FChanged; }

    // ---- controls
    vcl::TSpinEdit* qMaxWidthSpinEdit = nullptr;
    vcl::TSpinEdit* qMaxHeightSpinEdit = nullptr;
    vcl::TSpinEdit* qMinWidthSpinEdit = nullptr;
    vcl::TSpinEdit* qMinHeightSpinEdit = nullptr;
    vcl::TButton* qClearMaximumButton = nullptr;
    vcl::TButton* qClearMinimumButton = nullptr;
    vcl::TButton* qSaveAndCloseButton = nullptr;

    void qClearMaximumButtonClick(TObject* Sender);
    void qClearMinimumButtonClick(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);

private:
    void mFieldChanged(TObject* Sender);
    bool FChanged = false;
};

} // namespace quill
