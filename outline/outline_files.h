#pragma once
// The outline file pair: the primary ".tqOutline" file with the data, custom node colours,
// override modes and layout, and the secondary ".tqOutlineEx" file with the view state.

#include "framework/links/harnesses.h"
#include "outline/outline_model.h"

#include <QString>
#include <memory>

namespace quill {

// Element and attribute layouts of the outline's classes.
const TFamilyLayout& KTRootLayout();
const TFamilyLayout& OVersionLayout();
const TFamilyLayout& oReFontLayout();
const TFamilyLayout& KeyLayout();

// The writer: mXMLQuickSave(root, compress, two-step, indent, primary, secondary,
// use ready flag) gives the error text, empty on success.
using TKTRoot_Save = TSaveFamily<TKTRoot, KTRootLayout>;

// The reader.
class TKTRoot_Load : public TLoadFamily<TKTRoot, KTRootLayout> {
public:
    // The loaded outline; nil when the primary file cannot be opened or loading raised
    // (a damaged outline is never taken for an empty one); wError then holds the reason
    // when there is one to tell, such as a document too large to be read.
    static std::unique_ptr<TKTRoot> mXMLQuickLoad(const QString& yExportFileNamePrimary,
                                                  const QString& yExportFileNameSecondary,
                                                  bool yUseReadyFlag, QString* wError = nullptr) {
        return mXMLQuickLoadDocument(yExportFileNamePrimary, yExportFileNameSecondary, yUseReadyFlag, wError);
    }
};

} // namespace quill
