/*
 * Builds the size part and the name part of the font dialogs and keeps their controls in step with
 * the stored values. User input arrives in the small handlers, which call the same setters as the
 * program does. A setter stores its value first and updates the controls afterwards; a control
 * that reports the change back then meets an equal value, and the call ends there. The name part
 * sends changes of both name and flag through mResetFontName.
 */
#include "settings/ui/font_choice.h"

#include "platform/core/format.h"
#include "platform/vcl/font_names.h"
#include "platform/vcl/forms.h"
#include "settings/ui/dialog_layout.h"
#include "settings/ui/settings_dialog_texts.h"

#include <QComboBox>

namespace quill {

using namespace vcl;


// ---- TFontSizeChoice

TFontSizeChoice::TFontSizeChoice(TForm* yForm, const TLayout& yLayout, QRect yBox) {
    // Leaves 12 on either side: a box 504 wide gives a bar and an example of 480.
    const int w = yBox.width() - 24;
    fBox = Place<TGroupBox>(yForm, yForm, yLayout.fBoxName, yBox, yLayout.fBoxHint);
    fBox->set_Caption(QString::fromLatin1(yLayout.fCaption));
    fBar = Place<TTrackBar>(yForm, fBox, yLayout.fBarName, QRect(12, 22, w, 34), yLayout.fBarHint);
    fBar->set_Min(yLayout.fMin);
    fBar->set_Max(yLayout.fMax);
    fBar->set_PageSize(1);
    fBar->set_OnChange(Method<&TFontSizeChoice::mBarChange>(this));
    fExample = PlaceFixedLabel(yForm, fBox, yLayout.fExampleName, QRect(12, 58, w, yBox.height() - 64),
                            yLayout.fExampleHint);
}

void TFontSizeChoice::set_pSize(int ySize) {
    if (ySize == FSize) return;
    // Must be stored before the bar moves, since the bar's change handler calls this setter again.
    FSize = ySize;
    fBar->set_Position(ySize);
    fExample->set_Caption(Format(QString::fromLatin1(texts::kPointsExample), {ySize}));
    QFont f = fExample->Font();
    // QFont accepts only point sizes above zero, so for other values the example keeps its font
    // size and just the caption shows the number.
    if (ySize > 0) f.setPointSize(ySize);
    fExample->set_Font(f);
}

void TFontSizeChoice::mBarChange(TObject*) { set_pSize(fBar->Position()); }

// ---- TFontNameChoice

TFontNameChoice::TFontNameChoice(TForm* yForm, const TLayout& yLayout, QRect yBox,
                                 const QString& yPlaceholder) {
    // The right column starts at 150 and ends 12 before the box's edge: 504 - 162 = 342 wide, up
    // to 492.
    const int right = yBox.width() - 162;
    fBox = Place<TGroupBox>(yForm, yForm, "qFontNameGroupBox", yBox, yLayout.fBoxHint);
    fBox->set_Caption(QString::fromLatin1(texts::kFontNameBox));
    fDefaultRadio = Place<TRadioButton>(yForm, fBox, "qDefaultFontRadioButton", QRect(12, 24, 130, 24),
                                        yLayout.fDefaultHint);
    fDefaultRadio->set_Caption(QString::fromLatin1(texts::kDefaultFontRadio));
    fCustomRadio = Place<TRadioButton>(yForm, fBox, "qCustomFontRadioButton", QRect(12, 54, 130, 24),
                                       yLayout.fCustomHint);
    fCustomRadio->set_Caption(QString::fromLatin1(texts::kCustomFontRadio));
    fExample = PlaceFixedLabel(yForm, fBox, yLayout.fExampleName, QRect(150, 22, right, 28),
                            yLayout.fExampleHint);
    fList = Place<TComboBox>(yForm, fBox, "qFontNamesComboBox", QRect(150, 54, right, 28),
                             yLayout.fListHint);
    fList->set_Style(csDropDownList);
    fList->set_DropDownCount(16);
    fList->set_OnChange(Method<&TFontNameChoice::mListChange>(this));
    fDefaultRadio->set_OnClick(Method<&TFontNameChoice::mRadioClick>(this));
    fCustomRadio->set_OnClick(Method<&TFontNameChoice::mRadioClick>(this));
    set_pCustomFontName(yPlaceholder);
    // The flag starts as false, so this call runs mResetFontName whatever the placeholder is, and
    // brings the radio buttons and the list in line.
    set_pUseCustomFontName(true);
}

void TFontNameChoice::set_pCustomFontName(const QString& yName) {
    if (yName == FCustomFontName) return;
    FCustomFontName = yName;
    mResetFontName();
}

void TFontNameChoice::set_pUseCustomFontName(bool yUse) {
    if (yUse == FUseCustomFontName) return;
    FUseCustomFontName = yUse;
    mResetFontName();
}

QString TFontNameChoice::mFontName() const {
    return FUseCustomFontName ? FCustomFontName : fDefaultFontName;
}

// Has to be called after fDefaultFontName is assigned, if the example is to show the new default
// at once, because that field has no setter here.
void TFontNameChoice::mResetFontName() {
    QFont f(mFontName());
    // The example takes the list's point size, so it varies in family but not in size.
    f.setPointSizeF(fList->Font().pointSizeF());
    fExample->set_Font(f);
    fExample->set_Caption(FUseCustomFontName
                              ? FCustomFontName
                              : Format(QString::fromLatin1(texts::kDefaultFontExample), {fDefaultFontName}));
    fList->set_Visible(FUseCustomFontName);
    (FUseCustomFontName ? fCustomRadio : fDefaultRadio)->set_Checked(true);
}

void TFontNameChoice::mFillFontNames() {
    fList->Items().Clear();
    for (const QString& family : InstalledFontNames()) fList->Items().Add(family);
    // A name kept with the font database's foundry is the family's own name.
    const QString family = FamilyName(FCustomFontName);
    // With "Arial" as the default and a custom name that is not in the list, IndexOf gives -1 and
    // the custom name becomes "Arial". The custom flag is not touched.
    set_pCustomFontName(fList->Items().IndexOf(family) < 0 ? fDefaultFontName : family);
    // Looks up FCustomFontName rather than family, as the line above may have replaced it.
    fList->set_ItemIndex(fList->Items().IndexOf(FCustomFontName));
}

void TFontNameChoice::mListChange(TObject*) {
    // An index of -1 means that nothing is selected; the stored name is then kept.
    if (fList->ItemIndex() >= 0) set_pCustomFontName(fList->Text());
}

void TFontNameChoice::mRadioClick(TObject* Sender) { set_pUseCustomFontName(Sender == fCustomRadio); }

// ---- TFontNameForm

TFontNameForm::~TFontNameForm() { mDestroyChildren(); }

} // namespace quill
