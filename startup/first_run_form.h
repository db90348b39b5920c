#pragma once
// The first-run dialog "Select Location of the User Files": where the user files go
// (private documents, public documents, beside the program, or a folder of the user's
// choosing). Locations where user files are kept already are marked bold and red.

#include "platform/vcl/dialog_controls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/std_controls.h"

#include <QString>

namespace quill {

class TQoInstallForm_1 : public vcl::TForm {
    QUILL_OBJECT(TQoInstallForm_1, vcl::TForm)
public:
    struct TLocation {
        QString fPath;
        bool fHasUserFiles = false;
    };

    TQoInstallForm_1();

    void mSetCaptions(const QString& yTopCaption, const QString& ySecondCaption);
    // Fills the rows, marks the ones with user files and preselects one: private with
    // user files, else public with user files, else the program's folder when offered
    // and on a removable medium, else private.
    void mSetLocations(const TLocation& yPrivate, const TLocation& yPublic, const TLocation& yExe,
                       bool yIncludeExe, bool yExeIsRemovable);
    const QString& pSelectedLocationForUserFiles() const { return FpSelectedLocationForUserFiles; }

    void qGeneralRadioButtonClick(TObject* xSender);
    void qSelectADirectoryButtonClick(TObject* xSender);

    vcl::TLabel* qSituationLabel;
    vcl::TLabel* qInitFilePathNameLabel;
    vcl::TGroupBox* qUserFilesLocationGroupBox;
    vcl::TRadioButton* qPrivateDefaultSpaceRadioButton;
    vcl::TLabel* qPrivateLocationLabel;
    vcl::TRadioButton* qPublicDefaultSpaceRadioButton;
    vcl::TLabel* qPublicLocationLabel;
    vcl::TRadioButton* qExeDefaultSpaceRadioButton;
    vcl::TLabel* qExecutableLocationLabel;
    vcl::TRadioButton* qCustomSpaceRadioButton;
    vcl::TButton* qSelectADirectoryButton;
    vcl::TLabel* qCustomPathLabel;
    vcl::TButton* qOKButton;
    vcl::TButton* qCancelButton;
    vcl::TStatusBar* StatusBar1;

private:
    void mChoose(vcl::TRadioButton* yButton);
    vcl::TLabel* mLabelOf(const vcl::TRadioButton* yButton) const;

    bool FpCustomLocationIsActive = false;
    QString FpSelectedCustomPath;
    QString FpSelectedLocationForUserFiles;
};

} // namespace quill
