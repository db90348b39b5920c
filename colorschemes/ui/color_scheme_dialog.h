#pragma once
// The "Edit Color Schemes" dialog and the scheme-file operations it offers to start-up
// and the main window.

#include "colorschemes/scheme_transfer.h"

#include <QString>

namespace quill {

class TqColorSchemeDialog {
public:
    static TColorSchemeImportResult mImportOneColorScheme(TColorSchemeList* yColorSchemeList,
                                                          const QString& yColorSchemeFileName,
                                                          bool yAlwaysAdd) {
        return TColorSchemeTransfer::mImportOneColorScheme(yColorSchemeList, yColorSchemeFileName,
                                                           yAlwaysAdd);
    }
    static TFontStyles mCsFontStylesToFontStyles(TCsFontStyles::TSetOf ySetOfTCsFontStyles) {
        return TColorSchemeTransfer::mCsFontStylesToFontStyles(ySetOfTCsFontStyles);
    }
    // Writes the scheme; a failed write is shown in an error box. True when written.
    static bool mExportOneColorScheme(const TOneColorScheme* yScheme, const QString& yFileName);
};

} // namespace quill
