/*
 * Assembles the notes font dialog from a size part and a name part, with OK as its only button.
 * Both parts must exist before the property accessors are used, since these dereference them.
 */
#include "settings/ui/rich_edit_font_dialog.h"

#include "settings/ui/dialog_layout.h"
#include "settings/ui/settings_dialog_texts.h"

namespace quill {

using namespace vcl;
using namespace quill::texts;

namespace {

// The range 8 to 36 is also written out in kNotesFontSizeBox; change both together.
const TFontSizeChoice::TLayout kSize = {
    "qLocalREFontSizeGroupBox", "qLocalREFontSizeTrackBar", "qLocalREFontSizeExampleLabel",
    kNotesFontSizeBox, "", kNotesSizeBarHint, "", 8, 36};
const TFontNameChoice::TLayout kName = {"qREFontExampleLabel", kNotesFontNameBoxHint,
                                        kNotesDefaultFontHint, kNotesCustomFontHint,
                                        kNotesFontExampleHint, kNotesFontListHint};
constexpr int kNotesFormWidth = 520;
// Leaves 8 on either side, so the boxes are 504 wide.
constexpr int kNotesBoxWidth = kNotesFormWidth - 16;

} // namespace

TqRichEditFontDialog::TqRichEditFontDialog() {
    set_Name(QStringLiteral("qRichEditFontDialog"));
    set_Caption(QString::fromLatin1(kRichEditFontCaption));
    set_BorderStyle(TFormBorderStyle::bsDialog);
    set_CloseOnEscape(true);
    SetBounds(0, 0, kNotesFormWidth, 290);
    FSize = std::make_unique<TFontSizeChoice>(this, kSize, QRect(8, 8, kNotesBoxWidth, 130));
    FName = std::make_unique<TFontNameChoice>(this, kName, QRect(8, 146, kNotesBoxWidth, 92),
                                              QString::fromLatin1(kRichEditFontPlaceholder));
    // A starting value until the caller assigns a size; being negative, it leaves the example's
    // font size alone.
    set_pCFontSize(-2);
    FOkButton = PlaceButton(this, "qLocalREOkButton", QRect((kNotesFormWidth - 90) / 2, 250, 90, 30), kOk,
                            mrOk);
    FStatusBar = PlaceHintStatusBar(this, "qRichEditFieldsFontStatusBar");
}

} // namespace quill
