#pragma once
// The default-folders dialog: the base folder and the four user folders (exports,
// outlines, colour schemes, report formats), one row each with its value, an Edit button
// (the folder picker) and an Open button (the folder in the file manager). The caller
// assigns the five paths, shows the dialog modally and reads them back after OK; closing
// otherwise after a change asks "Discard changes?".

#include "platform/vcl/actions.h"
#include "platform/vcl/forms.h"

#include <array>

namespace quill {

namespace vcl {
class TButton;
class TLabel;
class TStatusBar;
} // namespace vcl

class TqDefaultPathsForm : public vcl::TForm {
    QUILL_OBJECT(TqDefaultPathsForm, vcl::TForm)
public:
    // The rows, top to bottom.
    enum TPathRow { prBase, prExport, prOutline, prColorScheme, prReportFormat, prCount };

    TqDefaultPathsForm();
    ~TqDefaultPathsForm() override;

    const QString& pBasePath() const { return FPaths[prBase]; }
    void set_pBasePath(const QString& yPath) { mSetPath(prBase, yPath); }
    const QString& pExportPath() const { return FPaths[prExport]; }
    void set_pExportPath(const QString& yPath) { mSetPath(prExport, yPath); }
    const QString& pOutlinePath() const { return FPaths[prOutline]; }
    void set_pOutlinePath(const QString& yPath) { mSetPath(prOutline, yPath); }
    const QString& pColorSchemePath() const { return FPaths[prColorScheme]; }
    void set_pColorSchemePath(const QString& yPath) { mSetPath(prColorScheme, yPath); }
    const QString& pReportFormatPath() const { return FPaths[prReportFormat]; }
    void set_pReportFormatPath(const QString& yPath) { mSetPath(prReportFormat, yPath); }

    // A path changed since the dialog was shown.
    bool FpWasChanged = false;

    vcl::TActionList* qDefaultDirectoriesActionList() const { return FActionList; }
    vcl::TAction* qEditAction(TPathRow yRow) const { return FEditActions[yRow]; }
    vcl::TAction* qOpenAction(TPathRow yRow) const { return FOpenActions[yRow]; }
    vcl::TLabel* qValueLabel(TPathRow yRow) const { return FValueLabels[yRow]; }
    vcl::TButton* qDefaultDirectoriesOKButton() const { return FOkButton; }
    vcl::TButton* qCancelButton() const { return FCancelButton; }
    vcl::TStatusBar* qDefaultDirectoriesStatusBar() const { return FStatusBar; }

private:
    // Stores a changed path, shows it in its row (the four folders relative to the base
    // where they lie inside it) and marks the change.
    void mSetPath(TPathRow yRow, const QString& yPath);
    void mBuildRow(TPathRow yRow, int yTop);
    void mEditPathExecute(TObject* Sender);
    void mOpenPathExecute(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);

    std::array<QString, prCount> FPaths;
    std::array<vcl::TLabel*, prCount> FValueLabels{};
    std::array<vcl::TAction*, prCount> FEditActions{};
    std::array<vcl::TAction*, prCount> FOpenActions{};
    vcl::TActionList* FActionList;
    vcl::TButton* FOkButton = nullptr;
    vcl::TButton* FCancelButton = nullptr;
    vcl::TStatusBar* FStatusBar = nullptr;
};

} // namespace quill
