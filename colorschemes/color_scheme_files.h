#pragma once
// The colour-scheme file: one scheme per ".tqColorScheme" document, a primary file only.

#include "colorschemes/color_scheme_model.h"
#include "framework/links/harnesses.h"

#include <QString>
#include <memory>

namespace quill {

// Element and attribute layouts of the scheme's classes.
const TFamilyLayout& KqColorSchemeLayout();
const TFamilyLayout& CsColorSetListLayout();
const TFamilyLayout& CsOneColorSetLayout();

// The writer: mXMLQuickSave(scheme, compress, two-step, indent, primary, secondary, use
// ready flag) gives the error text, empty on success.
using TKqColorScheme_Save = TSaveFamily<TKqColorScheme, KqColorSchemeLayout>;

// The reader.
class TKqColorScheme_Load : public TLoadFamily<TKqColorScheme, KqColorSchemeLayout> {
public:
    // The scheme read; nil when the file cannot be opened or parsed, holds no scheme
    // element, or a value does not convert.
    static std::unique_ptr<TKqColorScheme> mXMLQuickLoad(const QString& yExportFileNamePrimary,
                                                         const QString& yExportFileNameSecondary,
                                                         bool yUseReadyFlag) {
        return mXMLQuickLoadDocument(yExportFileNamePrimary, yExportFileNameSecondary, yUseReadyFlag);
    }
};

} // namespace quill
