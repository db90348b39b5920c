/*
 * Builds a modal dialog of four location rows, each a radio button with a path label, and reports
 * the path of the checked row. The constructor makes the controls; mSetCaptions and mSetLocations
 * must fill them before the dialog is shown, as the paths and the preselection come from there.
 * The label captions serve as the data: choosing a button copies its label's caption into
 * FpSelectedLocationForUserFiles, which is read after OK.
 */
#include "startup/first_run_form.h"

#include "platform/vcl/status_hints.h"
#include "startup/startup_texts.h"
#include "platform/core/format.h"

namespace quill {

using namespace vcl;

namespace {

namespace st = texts::start;


// The bounds are relative to yParent, while yOwner is what the control is created with. The row
// controls have the group box as parent and the form as owner.
template <class T> T* Place(TWinControl* yParent, TComponent* yOwner, int yLeft, int yTop, int yWidth,
                           int yHeight, const char* yHint = nullptr) {
    T* control = Create<T>(yOwner);
    control->set_Parent(yParent);
    control->SetBounds(yLeft, yTop, yWidth, yHeight);
    if (yHint) control->set_Hint(Text(yHint));
    return control;
}

// mSetLocations expects a fresh form, as nothing here takes a mark off again.
void Mark(TRadioButton* yButton, TLabel* yLabel) {
    QFont font = yButton->Font();
    font.setBold(true);
    yButton->set_Font(font);
    yLabel->set_FontColor(Qt::red);
}

} // namespace

TQoInstallForm_1::TQoInstallForm_1() {
    set_Caption(Text(st::kInstallCaption));
    set_BorderStyle(TFormBorderStyle::bsDialog);
    SetBounds(0, 0, 760, 420);
    qSituationLabel = Place<TLabel>(this, this, 16, 12, 728, 18);
    qInitFilePathNameLabel = Place<TLabel>(this, this, 16, 34, 728, 18);
    qUserFilesLocationGroupBox = Place<TGroupBox>(this, this, 16, 64, 728, 264);
    qUserFilesLocationGroupBox->set_Caption(Text(st::kLocationGroup));
    TGroupBox* box = qUserFilesLocationGroupBox;
    // The button and label pointers are taken by reference, so each call fills two of the form's
    // fields. The label stands 24 below its button: the row at 80 has its label at 104. It ends at
    // 36 + 560 = 596, just short of the directory button at 600.
    const auto row = [&](TRadioButton*& wButton, TLabel*& wLabel, int yTop, const char* yCaption,
                         const char* yButtonHint, const char* yLabelHint) {
        wButton = Place<TRadioButton>(box, this, 12, yTop, 704, 22, yButtonHint);
        wButton->set_Caption(Text(yCaption));
        wButton->set_OnClick(Method<&TQoInstallForm_1::qGeneralRadioButtonClick>(this));
        wLabel = Place<TLabel>(box, this, 36, yTop + 24, 560, 18, yLabelHint);
    };
    row(qPrivateDefaultSpaceRadioButton, qPrivateLocationLabel, 24, st::kPrivateButton, st::kPrivateButtonHint,
        st::kPrivateLabelHint);
    row(qPublicDefaultSpaceRadioButton, qPublicLocationLabel, 80, st::kPublicButton, st::kPublicButtonHint,
        st::kPublicLabelHint);
    row(qExeDefaultSpaceRadioButton, qExecutableLocationLabel, 136, st::kExeButton, st::kExeButtonHint,
        st::kExeLabelHint);
    row(qCustomSpaceRadioButton, qCustomPathLabel, 192, st::kCustomButton, st::kCustomButtonHint,
        st::kCustomLabelHint);
    qSelectADirectoryButton = Place<TButton>(box, this, 600, 212, 110, 26, st::kSelectPathHint);
    qSelectADirectoryButton->set_Caption(Text(st::kSelectPath));
    qSelectADirectoryButton->set_OnClick(Method<&TQoInstallForm_1::qSelectADirectoryButtonClick>(this));
    qOKButton = Place<TButton>(this, this, 552, 340, 90, 28);
    qOKButton->set_Caption(Text(st::kOK));
    qOKButton->set_ModalResult(mrOk);
    qOKButton->set_Default(true);
    qCancelButton = Place<TButton>(this, this, 654, 340, 90, 28);
    qCancelButton->set_Caption(Text(st::kCancel));
    qCancelButton->set_ModalResult(mrCancel);
    qCancelButton->set_Cancel(true);
    StatusBar1 = Create<TStatusBar>(this);
    StatusBar1->set_Parent(this);
    Create<TStatusBarHints>(this, this, StatusBar1);
    // FormCreate: the custom row's controls wait for the custom choice.
    qSelectADirectoryButton->Hide();
    qCustomPathLabel->Hide();
}

void TQoInstallForm_1::mSetCaptions(const QString& yTopCaption, const QString& ySecondCaption) {
    qSituationLabel->set_Caption(yTopCaption);
    qInitFilePathNameLabel->set_Caption(ySecondCaption);
}

void TQoInstallForm_1::mSetLocations(const TLocation& yPrivate, const TLocation& yPublic, const TLocation& yExe,
                                     bool yIncludeExe, bool yExeIsRemovable) {
    qPrivateLocationLabel->set_Caption(yPrivate.fPath);
    qPublicLocationLabel->set_Caption(yPublic.fPath);
    qExecutableLocationLabel->set_Caption(yExe.fPath);
    // The custom row starts with the private path, so that choosing it without opening the folder
    // dialog still gives a folder.
    qCustomPathLabel->set_Caption(yPrivate.fPath);
    FpSelectedCustomPath = yPrivate.fPath;
    if (yPrivate.fHasUserFiles) Mark(qPrivateDefaultSpaceRadioButton, qPrivateLocationLabel);
    if (yPublic.fHasUserFiles) Mark(qPublicDefaultSpaceRadioButton, qPublicLocationLabel);
    if (yExe.fHasUserFiles) Mark(qExeDefaultSpaceRadioButton, qExecutableLocationLabel);
    qExeDefaultSpaceRadioButton->set_Visible(yIncludeExe);
    qExecutableLocationLabel->set_Visible(yIncludeExe);
    // User files beside the program mark that row but do not preselect it: if only that folder has
    // them and the medium is fixed, the private row is chosen. The yIncludeExe test keeps a hidden
    // button from being preselected.
    TRadioButton* preselected = qPrivateDefaultSpaceRadioButton;
    if (yPrivate.fHasUserFiles) preselected = qPrivateDefaultSpaceRadioButton;
    else if (yPublic.fHasUserFiles) preselected = qPublicDefaultSpaceRadioButton;
    else if (yIncludeExe && yExeIsRemovable) preselected = qExeDefaultSpaceRadioButton;
    mChoose(preselected);
}

TLabel* TQoInstallForm_1::mLabelOf(const TRadioButton* yButton) const {
    if (yButton == qPublicDefaultSpaceRadioButton) return qPublicLocationLabel;
    if (yButton == qExeDefaultSpaceRadioButton) return qExecutableLocationLabel;
    if (yButton == qCustomSpaceRadioButton) return qCustomPathLabel;
    return qPrivateLocationLabel;
}

// The handler is called directly, so the selected path is set even if setting Checked raises no
// click. Without a path here, OK pressed at once could return an empty one.
void TQoInstallForm_1::mChoose(TRadioButton* yButton) {
    yButton->set_Checked(true);
    qGeneralRadioButtonClick(yButton);
}

// The sender is ignored and the state read from the buttons, which lets all four share this
// handler and mChoose call it.
void TQoInstallForm_1::qGeneralRadioButtonClick(TObject* xSender) {
    FpCustomLocationIsActive = qCustomSpaceRadioButton->Checked();
    qSelectADirectoryButton->set_Visible(FpCustomLocationIsActive);
    qCustomPathLabel->set_Visible(FpCustomLocationIsActive);
    for (TRadioButton* button : {qPrivateDefaultSpaceRadioButton, qPublicDefaultSpaceRadioButton,
                                 qExeDefaultSpaceRadioButton, qCustomSpaceRadioButton})
        if (button->Checked()) FpSelectedLocationForUserFiles = mLabelOf(button)->Caption();
}

void TQoInstallForm_1::qSelectADirectoryButtonClick(TObject*) {
    // The folder goes in as the dialog's starting value and comes back as the chosen one.
    QString folder = qCustomPathLabel->Caption();
    switch (SelectDirectoryCreating(Text(st::kSelectPath), folder)) {
    case sdNotCreated:
        Dialogs().MessageDlg(Text(st::kFolderNotCreated), mtError, {mbOK});
        return;
    case sdCancelled:
        return;
    case sdSelected:
        break;
    }
    // Nothing to update: the button shows only while the custom row is active, so the selected
    // location already equals this path.
    if (folder == FpSelectedCustomPath) return;
    FpSelectedCustomPath = folder;
    // A new label caption does not run the click handler, so the result is set here too; otherwise
    // OK would return the previous folder.
    FpSelectedLocationForUserFiles = folder;
    qCustomPathLabel->set_Caption(folder);
}

} // namespace quill
