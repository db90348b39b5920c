#pragma once
// The global font dialog: outline, field and tab font sizes and the outline font name.
// The caller assigns the properties (pDefaultFontName first), calls mFillFontNames,
// shows the dialog modally and reads the properties back after OK. The close box and
// Escape end it without OK.

#include "settings/ui/font_choice.h"

#include <memory>

namespace quill {

class TqDefaultTreeviewForm : public TFontNameForm {
    QUILL_OBJECT(TqDefaultTreeviewForm, TFontNameForm)
public:
    TqDefaultTreeviewForm();

    int pDTreeViewFontSize() const { return FOutline->pSize(); }
    void set_pDTreeViewFontSize(int ySize) { FOutline->set_pSize(ySize); }
    int pDFieldFontSize() const { return FField->pSize(); }
    void set_pDFieldFontSize(int ySize) { FField->set_pSize(ySize); }
    int pDTabFontSize() const { return FTab->pSize(); }
    void set_pDTabFontSize(int ySize) { FTab->set_pSize(ySize); }
    const QString& pDFontName() const { return FName->pCustomFontName(); }
    void set_pDFontName(const QString& yName) { FName->set_pCustomFontName(yName); }
    bool pIsCustomFontName() const { return FName->pUseCustomFontName(); }
    void set_pIsCustomFontName(bool yCustom) { FName->set_pUseCustomFontName(yCustom); }

    TFontSizeChoice& qOutlineFontSize() const { return *FOutline; }
    TFontSizeChoice& qFieldFontSize() const { return *FField; }
    TFontSizeChoice& qTabFontSize() const { return *FTab; }
    vcl::TButton* qDOkButton() const { return FOkButton; }
    vcl::TStatusBar* qDStatusBar() const { return FStatusBar; }

private:
    std::unique_ptr<TFontSizeChoice> FOutline, FField, FTab;
    vcl::TButton* FOkButton;
    vcl::TStatusBar* FStatusBar;
};

} // namespace quill
