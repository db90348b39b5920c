#pragma once
// Import of one scheme file into a run-time scheme list and export of one run-time scheme
// into a file. Start-up, the command line and the scheme dialog share them.

#include "colorschemes/color_scheme_model.h"
#include "colorschemes/color_scheme_texts.h"
#include "framework/colors/color_schemes.h"
#include "platform/graphics/font_styles.h"

#include <QString>

namespace quill {

enum TColorSchemeImportResult {
    csiAllOK,
    csiColorSchemeRenamed,
    csiFileNotFound,
    csiColorSchemeAlreadyExists,
    csiUnknownException
};

// The message of each result, a format whose "%s" is the file's name without folder and
// extension.
inline constexpr const auto& gColorSchemeImportMessages = texts::kColorSchemeImportMessages;

class TColorSchemeTransfer {
public:
    // Appends at most one scheme, at the end of yColorSchemeList; a failed import leaves
    // the list exactly as it was. Never raises.
    static TColorSchemeImportResult mImportOneColorScheme(TColorSchemeList* yColorSchemeList,
                                                          const QString& yColorSchemeFileName,
                                                          bool yAlwaysAdd);
    // The import message of a result for the file named.
    static QString mImportMessage(TColorSchemeImportResult yResult, const QString& yFileName);
    // The file an import reads: the name with ".tqColorScheme" appended unless it has
    // that extension (in any case).
    static QString mImportFileName(const QString& yColorSchemeFileName);

    static TFontStyles mCsFontStylesToFontStyles(TCsFontStyles::TSetOf ySetOfTCsFontStyles);
    static TCsFontStyles::TSetOf mFontStylesToCsFontStyles(TFontStyles yFontStyles);

    // The file model of a run-time scheme: its stored (not effective) values, fourteen
    // sets in the fixed order, the override sets in list order.
    static std::unique_ptr<TKqColorScheme> mBuildFileModel(const TOneColorScheme& yScheme);
    // Writes the scheme into the file (compressed, two-step); the error text, empty on
    // success.
    static QString mExportOneColorScheme(const TOneColorScheme* yScheme, const QString& yFileName);
    // The error box text of a failed export.
    static QString mExportErrorText(const QString& yFileName, const QString& yError);
};

} // namespace quill
