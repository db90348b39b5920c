#pragma once
// The notes font dialog, for the active outline's notes or for the defaults of new
// outlines (the caller sets the caption). The caller assigns the properties
// (pDefaultFontName first), calls mFillFontNames, shows the dialog modally and reads the
// properties back after OK. The close box and Escape end it without OK.

#include "settings/ui/font_choice.h"

#include <memory>

namespace quill {

class TqRichEditFontDialog : public TFontNameForm {
    QUILL_OBJECT(TqRichEditFontDialog, TFontNameForm)
public:
    TqRichEditFontDialog();

    int pCFontSize() const { return FSize->pSize(); }
    void set_pCFontSize(int ySize) { FSize->set_pSize(ySize); }
    const QString& pCustomFontName() const { return FName->pCustomFontName(); }
    void set_pCustomFontName(const QString& yName) { FName->set_pCustomFontName(yName); }
    bool pUseCustomFontName() const { return FName->pUseCustomFontName(); }
    void set_pUseCustomFontName(bool yUse) { FName->set_pUseCustomFontName(yUse); }

    TFontSizeChoice& qLocalREFontSize() const { return *FSize; }
    vcl::TButton* qLocalREOkButton() const { return FOkButton; }
    vcl::TStatusBar* qRichEditFieldsFontStatusBar() const { return FStatusBar; }

private:
    std::unique_ptr<TFontSizeChoice> FSize;
    vcl::TButton* FOkButton;
    vcl::TStatusBar* FStatusBar;
};

} // namespace quill
