#pragma once
// The two parts the font dialogs are made of, each placed on a form by one call:
//
//   TFontSizeChoice: a group box with a track bar and an example label that reads
//   "%d points" in that size; the bar's moves go to the size setter.
//   TFontNameChoice: the "Font Name" box with the radio buttons "Default Font" and
//   "Custom Font", an example label in the chosen font and the pick-only list of the
//   screen's fonts, visible only for a custom font.
//
//   FOutline = std::make_unique<TFontSizeChoice>(this, kOutlineSizeNames, QRect(8, 8, 504, 180));
//   FName = std::make_unique<TFontNameChoice>(this, kTreeNameNames, QRect(...), "1122m");
//
// Every setter does nothing for an unchanged value, so that the echo of a control the
// setter itself moved changes nothing.

#include "platform/vcl/dialog_controls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/std_controls.h"

#include <QRect>
#include <memory>

namespace quill {

class TFontSizeChoice : public TObject {
public:
    // Control names, caption, hints (empty: none) and the bar's range.
    struct TLayout {
        const char* fBoxName;
        const char* fBarName;
        const char* fExampleName;
        const char* fCaption;
        const char* fBoxHint;
        const char* fBarHint;
        const char* fExampleHint;
        int fMin, fMax;
    };

    TFontSizeChoice(vcl::TForm* yForm, const TLayout& yLayout, QRect yBox);

    int pSize() const { return FSize; }
    // Stores the size, moves the bar and shows "%d points" in that size.
    void set_pSize(int ySize);

    vcl::TGroupBox* fBox;
    vcl::TTrackBar* fBar;
    vcl::TLabel* fExample;

private:
    void mBarChange(TObject* Sender);
    int FSize = 0;
};

class TFontNameChoice : public TObject {
public:
    struct TLayout {
        const char* fExampleName;
        const char* fBoxHint;
        const char* fDefaultHint;
        const char* fCustomHint;
        const char* fExampleHint;
        const char* fListHint;
    };

    TFontNameChoice(vcl::TForm* yForm, const TLayout& yLayout, QRect yBox, const QString& yPlaceholder);

    // The program's own font name; a plain field with no side effect.
    QString fDefaultFontName;

    const QString& pCustomFontName() const { return FCustomFontName; }
    void set_pCustomFontName(const QString& yName);
    bool pUseCustomFontName() const { return FUseCustomFontName; }
    void set_pUseCustomFontName(bool yUse);

    // Fills the list with the screen's fonts and selects the custom name, which first
    // becomes the default name when it is not installed; nothing selected when neither is.
    void mFillFontNames();
    // The custom name with the custom flag, else the default name.
    QString mFontName() const;
    // Example label, list visibility and radio buttons after a change of name or flag.
    void mResetFontName();

    vcl::TGroupBox* fBox;
    vcl::TRadioButton* fDefaultRadio;
    vcl::TRadioButton* fCustomRadio;
    vcl::TLabel* fExample;
    vcl::TComboBox* fList;

private:
    void mListChange(TObject* Sender);
    void mRadioClick(TObject* Sender);
    QString FCustomFontName;
    bool FUseCustomFontName = false;
};

// What the two font dialogs share: the name part and its operations. The derived dialog
// places the part (FName) in its constructor.
class TFontNameForm : public vcl::TForm {
    QUILL_OBJECT(TFontNameForm, vcl::TForm)
public:
    ~TFontNameForm() override;

    // The font used without a custom one: a plain field, no side effect.
    const QString& pDefaultFontName() const { return FName->fDefaultFontName; }
    void set_pDefaultFontName(const QString& yName) { FName->fDefaultFontName = yName; }

    void mFillFontNames() { FName->mFillFontNames(); }
    QString mFontName() const { return FName->mFontName(); }
    void mResetFontName() { FName->mResetFontName(); }
    TFontNameChoice& qFontName() const { return *FName; }

protected:
    std::unique_ptr<TFontNameChoice> FName;
};

} // namespace quill
