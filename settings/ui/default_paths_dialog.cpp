/*
 * Builds a form with one row per folder from the kRows table, and edits or opens a folder through
 * two action handlers shared by the rows. The row number links the parts: it indexes kRows, FPaths
 * and the control arrays, and travels in an action's Tag to its handler. Changes from the picker
 * and from the property setters both go through mSetPath, which updates the row's label and raises
 * FpWasChanged. FormShow clears that flag after the caller has assigned the paths, and
 * FormCloseQuery reads it to decide whether to ask before closing. The base path should be
 * assigned first, because the other captions are computed from it.
 */
#include "settings/ui/default_paths_dialog.h"

#include "framework/helpers/class_methods.h"
#include "framework/objects/framework_texts.h"
#include "platform/core/exceptions.h"
#include "platform/core/format.h"
#include "platform/shell/shell_open.h"
#include "settings/ui/dialog_layout.h"
#include "settings/ui/settings_dialog_texts.h"

#include <QDir>
#include <QLabel>

namespace quill {

using namespace vcl;
using namespace quill::texts;

namespace {

// One row: the value label, the two actions and the buttons' names.
struct TPathRowLayout {
    const char* fValueLabel;
    const char* fEditAction;
    const char* fEditCaption;
    const char* fEditHint;
    const char* fOpenAction;
    const char* fOpenCaption;
    // In kRows one of the two Open hints has text and the other is empty: the first four rows fill
    // this one, the last row the button's.
    const char* fOpenHint;       // the action's
    const char* fOpenButtonHint; // the button's own
    const char* fEditButton;
    const char* fOpenButton;
};

// The entries must stand in the order of TPathRow, since mBuildRow picks one by row number. An
// enumerator added before prCount without an entry here still compiles, but leaves that row with
// null strings, which mBuildRow dereferences.
const TPathRowLayout kRows[TqDefaultPathsForm::prCount] = {
    {"qBasePathValueLabel", "qEditBasePathAction", "Edit the Base Path",
     "Press this to EDIT the base path location.", "qOpenBasePathAction", "Open the Base Path",
     "Press this to OPEN the base directory.", "", "qBasePathEditButton", "qBasePathOpenButton"},
    {"qExportPathValueLabel", "qEditExportPathAction", "Edit the Exports Path",
     "Press this to EDIT the default location for new export files.", "qOpenExportPathAction",
     "Open the Exports Path", "Press this to OPEN the default directory for new exported files.", "",
     "qExportPathEditButton", "qExportPathOpenButton"},
    {"qOutlineFilesPathValueLabel", "qEditOutlineFilesPathAction", "Edit the Outlines Path",
     "Press this to EDIT the default location for new outline files.",
     "qOpenOutlineFilesPathAction", "Open the Outlines Path",
     "Press this to OPEN the default directory for new outline files.", "",
     "qOutlineFilesPathEditButton", "qOutlineFilesPathOpenButton"},
    {"qColorSchemeFilesPathValueLabel", "qEditColorSchemeFilesPathAction",
     "Edit the Color Schemes Path",
     "Press this to EDIT the default location for new color scheme files.",
     "qOpenColorSchemeFilesPathAction", "Open the Color Schemes Path",
     "Press this to OPEN the default directory for new color scheme files.", "",
     "qColorSchemeFilesPathEditButton", "qColorSchemeFilesPathOpenButton"},
    {"qReportFormatFilesPathValueLabel", "qEditReportFormatFilesPathAction",
     "Edit the Reports Path", "Press this to EDIT the default location for new report format files.",
     "qOpenReportFormatFilesPathAction", "Open the Reports Path", "",
     "Press this to OPEN the default directory for new report format files.",
     "qReportFormatFilesPathEditButton", "qReportFormatFilesPathOpenButton"},
};

// The row geometry in mBuildRow is worked out from these three values. Controls are 30 high, so a
// row pitch of 40 leaves 10 between rows.
constexpr int kWidth = 860;
constexpr int kRowHeight = 40;
constexpr int kButtonWidth = 200;

// The list owns the action. The Tag holds the row number, which is how the shared execute handlers
// tell the rows apart.
TAction* MakeAction(TActionList* yList, const char* yName, const char* yCaption, const char* yHint,
                    int yRow) {
    auto* action = Create<TAction>(yList);
    action->set_Name(QString::fromLatin1(yName));
    action->set_Caption(QString::fromLatin1(yCaption));
    action->set_Hint(QString::fromLatin1(yHint));
    action->set_Tag(yRow);
    return action;
}

} // namespace

TqDefaultPathsForm::TqDefaultPathsForm() {
    set_Name(QStringLiteral("qDefaultPathsForm"));
    set_Caption(QString::fromLatin1(kDefaultPathsCaption));
    // With five rows this is 12 + 5 * 40 + 8 = 220, so the form is 264 high before the status bar
    // adds its own height.
    const int buttonsTop = 12 + prCount * kRowHeight + 8;
    SetBounds(0, 0, kWidth, buttonsTop + 44);
    // The list must exist before the rows are built, because mBuildRow passes it to MakeAction as
    // the owner.
    FActionList = Create<TActionList>(this);
    FActionList->set_Name(QStringLiteral("qDefaultDirectoriesActionList"));
    for (int row = 0; row < prCount; ++row) mBuildRow(TPathRow(row), 12 + row * kRowHeight);
    FOkButton = PlaceButton(this, "qDefaultDirectoriesOKButton",
                            QRect(kWidth / 2 - 100, buttonsTop, 90, 30), kOk, mrOk, kPathsOkHint);
    FCancelButton = PlaceButton(this, "qCancelButton", QRect(kWidth / 2 + 10, buttonsTop, 90, 30),
                                kCancel, mrCancel);
    FOkButton->set_Default(true);
    FCancelButton->set_Cancel(true);
    FStatusBar = PlaceHintStatusBar(this, "qDefaultDirectoriesStatusBar");
    // Goes through mSetPath so that the labels have text before the caller assigns paths. The base
    // is row 0 and so is set before the rows that are shown relative to it.
    for (int row = 0; row < prCount; ++row) mSetPath(TPathRow(row), QString::fromLatin1(kPathPlaceholder));
    // The placeholders above raised the flag through mSetPath, so it is lowered again here.
    FpWasChanged = false;
    set_OnShow(Method<&TqDefaultPathsForm::FormShow>(this));
    set_OnCloseQuery(Method<&TqDefaultPathsForm::FormCloseQuery>(this));
}

// Runs in this destructor's body, while FPaths and the control arrays still exist; they are
// destroyed only after it returns.
TqDefaultPathsForm::~TqDefaultPathsForm() { mDestroyChildren(); }

void TqDefaultPathsForm::mBuildRow(TPathRow yRow, int yTop) {
    const TPathRowLayout& r = kRows[yRow];
    // The columns are laid out from the right edge: Open starts at 860 - 8 - 200 = 652 and Edit at
    // 652 - 8 - 200 = 444. The label is 444 - 16 = 428 wide from 8, so it ends at 436, 8 short of
    // the Edit button.
    const int openLeft = kWidth - 8 - kButtonWidth;
    const int editLeft = openLeft - 8 - kButtonWidth;
    TLabel* value = PlaceFixedLabel(this, this, r.fValueLabel, QRect(8, yTop, editLeft - 16, 30));
    // The cast is unchecked and relies on the label's widget being a QLabel.
    static_cast<QLabel*>(value->Widget())->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The label takes up a change of the form's width, while the buttons, anchored on the right
    // only, keep their size.
    value->set_Anchors({akLeft, akTop, akRight});
    FValueLabels[yRow] = value;

    FEditActions[yRow] = MakeAction(FActionList, r.fEditAction, r.fEditCaption, r.fEditHint, yRow);
    FEditActions[yRow]->set_OnExecute(Method<&TqDefaultPathsForm::mEditPathExecute>(this));
    FOpenActions[yRow] = MakeAction(FActionList, r.fOpenAction, r.fOpenCaption, r.fOpenHint, yRow);
    FOpenActions[yRow]->set_OnExecute(Method<&TqDefaultPathsForm::mOpenPathExecute>(this));
    const std::pair<TAction*, QRect> buttons[] = {
        {FEditActions[yRow], QRect(editLeft, yTop, kButtonWidth, 30)},
        {FOpenActions[yRow], QRect(openLeft, yTop, kButtonWidth, 30)}};
    const char* names[] = {r.fEditButton, r.fOpenButton};
    TButton* button = nullptr;
    for (int i = 0; i < 2; ++i) {
        button = Place<TButton>(this, this, names[i], buttons[i].second);
        button->set_Action(buttons[i].first);
        button->set_Anchors({akTop, akRight});
    }
    // After the loop, button is the one placed last, the Open button. An empty string leaves its
    // hint as it was after set_Action.
    if (*r.fOpenButtonHint) button->set_Hint(QString::fromLatin1(r.fOpenButtonHint));
}

void TqDefaultPathsForm::mSetPath(TPathRow yRow, const QString& yPath) {
    // The comparison is exact, so assigning the same text again neither touches the label nor
    // raises FpWasChanged.
    if (yPath == FPaths[yRow]) return;
    FPaths[yRow] = yPath;
    FValueLabels[yRow]->set_Caption(
        yRow == prBase ? yPath : TKQClassMethods::mCustomPathWithBasePrefix(FPaths[prBase], yPath));
    FpWasChanged = true;
}

void TqDefaultPathsForm::mEditPathExecute(TObject* Sender) {
    auto* action = static_cast<TAction*>(Sender);
    const auto row = TPathRow(action->Tag());
    // A copy is handed to the picker, so FPaths keeps the old value for the comparison below and
    // stays untouched on cancel or failure.
    QString folder = FPaths[row];
    // Only the base row tries to create its folder before the picker opens; the result is ignored
    // and the picker opens either way.
    if (row == prBase) TKQClassMethods::mTryToCreatePath(folder, true);
    QString failed;
    switch (SelectDirectoryCreating(action->Caption(), folder, &failed)) {
    case sdSelected:
        // The same folder, however spelled, is no change.
        if (QDir::cleanPath(folder) != QDir::cleanPath(FPaths[row])) mSetPath(row, folder);
        break;
    // The message is filled with the path that the picker reported in failed.
    case sdNotCreated: throw Exception(QString::fromLatin1(kUnableToCreateDirectory), {failed});
    case sdCancelled: break;
    }
}

void TqDefaultPathsForm::mOpenPathExecute(TObject* Sender) {
    // The Tag is used directly as the index, so only actions made by MakeAction with a valid row
    // may be bound to this handler.
    const QString& folder = FPaths[static_cast<TAction*>(Sender)->Tag()];
    if (TKQClassMethods::mTryToCreatePath(folder, false))
        shell::OpenPath(folder, ShowError);
    else
        Dialogs().MessageDlg(Format(QString::fromLatin1(kPathNotCreated), {folder}), mtError, {mbOK});
}

// OK, the default button, has the focus first, so it is drawn as the default.
void TqDefaultPathsForm::FormShow(TObject*) {
    // The caller's assignments before showing raised the flag; from here on it stands for edits
    // made by the user.
    FpWasChanged = false;
    FOkButton->Widget()->setFocus(Qt::OtherFocusReason);
}

void TqDefaultPathsForm::FormCloseQuery(TObject*, bool& CanClose) {
    // Leaves CanClose as it came in: OK keeps the changes, and without a change there is nothing
    // to ask about. Any other result after a change, Cancel included, gets the question.
    if (ModalResult() == mrOk || !FpWasChanged) return;
    // MB_DEFBUTTON2 makes No the default answer, so a hasty Enter keeps the dialog open and the
    // edits in it.
    CanClose = Dialogs().MessageBox(QString::fromLatin1(kDiscardChanges), QString(),
                                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

} // namespace quill
