/*
 * Builds a 560 by 566 dialog for choosing a font name and three font sizes. The constructor turns
 * the layout tables below into one name choice and three size choices, stacked from top to bottom
 * above an OK button and a hint bar. The form's font properties forward straight to those choices,
 * so the values live in the controls and not in the form.
 */
#include "settings/ui/tree_view_font_dialog.h"

#include "settings/ui/dialog_layout.h"
#include "settings/ui/settings_dialog_texts.h"

namespace quill {

using namespace vcl;
using namespace quill::texts;

namespace {

const TFontNameChoice::TLayout kTreeFontName = {"qTreeviewFontExampleLabel", kTreeFontNameBoxHint,
                                        kTreeDefaultFontHint, kTreeCustomFontHint, "", ""};
const TFontSizeChoice::TLayout kOutline = {
    "qOutlineFontSizeGroupBox", "qOutlineFontSizeTrackBar", "qOutlineFontSizeExampleLabel",
    kOutlineFontSizeBox, kOutlineSizeBoxHint, kOutlineSizeBarHint, kOutlineSizeExampleHint, 8, 72};
const TFontSizeChoice::TLayout kField = {"qFieldFontSizeGroupBox", "qFieldFontTrackBar",
                                         "qFieldFontSizeExampleLabel", kFieldFontSizeBox,
                                         kFieldSizeBoxHint, "", "", 8, 14};
const TFontSizeChoice::TLayout kTab = {"qTabFontSizeGroupBox", "qTabFontTrackBar",
                                       "qTabFontSizeExampleLabel", kTabFontSizeBox,
                                       kTabSizeBoxHint, "", "", 8, 14};
constexpr int kTreeFormWidth = 560;
// Leaves a margin of 8 on both sides: 560 - 16 = 544, matching the left edge of 8 the boxes use.
constexpr int kTreeBoxWidth = kTreeFormWidth - 16;

} // namespace

TqDefaultTreeviewForm::TqDefaultTreeviewForm() {
    set_Name(QStringLiteral("qDefaultTreeviewForm"));
    set_Caption(QString::fromLatin1(kTreeViewFontCaption));
    set_BorderStyle(TFormBorderStyle::bsDialog);
    set_CloseOnEscape(true);
    SetBounds(0, 0, kTreeFormWidth, 566);
    FName = std::make_unique<TFontNameChoice>(this, kTreeFontName, QRect(8, 8, kTreeBoxWidth, 92),
                                              QString::fromLatin1(kTreeViewFontPlaceholder));
    // Tops follow from the box above plus a gap of 8: 108 + 190 + 8 = 306, then 306 + 100 + 8 =
    // 414. Changing a height means moving what stands below it.
    FOutline = std::make_unique<TFontSizeChoice>(this, kOutline, QRect(8, 108, kTreeBoxWidth, 190));
    FField = std::make_unique<TFontSizeChoice>(this, kField, QRect(8, 306, kTreeBoxWidth, 100));
    FTab = std::make_unique<TFontSizeChoice>(this, kTab, QRect(8, 414, kTreeBoxWidth, 100));
    FOkButton = PlaceButton(this, "qDOkButton", QRect((kTreeFormWidth - 90) / 2, 526, 90, 30), kOk,
                            mrOk, kTreeOkHint);
    FOkButton->set_Default(true);
    FStatusBar = PlaceHintStatusBar(this, "qDStatusBar");
}

} // namespace quill
