#include "colorschemes/ui/color_scheme_dialog.h"

#include "platform/vcl/dialogs.h"

namespace quill {

bool TqColorSchemeDialog::mExportOneColorScheme(const TOneColorScheme* yScheme, const QString& yFileName) {
    const QString error = TColorSchemeTransfer::mExportOneColorScheme(yScheme, yFileName);
    if (error.isEmpty()) return true;
    vcl::Dialogs().MessageDlg(TColorSchemeTransfer::mExportErrorText(yFileName, error), vcl::mtError,
                              {vcl::mbOK});
    return false;
}

} // namespace quill
