#pragma once
// Message boxes and common dialogs behind one interface: the program uses the Qt
// implementation, tests install a scripted one that answers without a window.

#include "platform/core/set_of.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace quill::vcl {

// The system message box: flags and answers.
enum : int {
    MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
    MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// The class library's message dialog: kinds, buttons, modal results.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel };
using TMsgDlgButtons = TSetOf<TMsgDlgBtn>;
using TModalResult = int;
enum : TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// An open or save dialog: filter in the class library's form "Text|*.txt|All|*.*".
struct TFileDialogRequest {
    QString Title;
    QString InitialDir;
    QString Filter;
    QString DefaultExt;
    // The extension of a pair's secondary file: a save name with it names its pair.
    QString SecondaryExt;
    QString FileName;
    bool AllowMultiSelect = false;
    QStringList Files;
};

class IDialogService {
public:
    virtual ~IDialogService() = default;
    virtual int MessageBox(const QString& yText, const QString& yCaption, int yFlags) = 0;
    virtual TModalResult MessageDlg(const QString& yText, TMsgDlgType yType,
                                    TMsgDlgButtons yButtons) = 0;
    // Each returns false when the user cancels; the in-out values change only on OK.
    virtual bool OpenFile(TFileDialogRequest& wRequest) = 0;
    virtual bool SaveFile(TFileDialogRequest& wRequest) = 0;
    virtual bool ChooseFont(QFont& wFont, QColor& wColor) = 0;
    virtual bool ChooseColor(QColor& wColor, QStringList& wCustomColors) = 0;
    virtual bool SelectDirectory(const QString& yCaption, QString& wDirectory) = 0;
    virtual bool InputQuery(const QString& yCaption, const QString& yPrompt, QString& wValue) = 0;
};

// The name a save dialog's choice is written under: one whose extension is not DefaultExt
// gets it appended ("Notes v2.0" -> "Notes v2.0.tqOutline"); a pair's secondary name stands
// for the primary one. Extensions are compared without regard to case.
QString SaveName(const QString& yChosen, const TFileDialogRequest& yRequest);

// The service in use: the installed one, else the Qt dialogs.
IDialogService& Dialogs();
// Installs a service (nullptr: back to the Qt dialogs); returns the one it replaces.
IDialogService* SetDialogService(IDialogService* yService);

// The class library's plain message (OK button).
void ShowMessage(const QString& yText);
// An error box (OK button), as a failed open is told.
void ShowError(const QString& yText);

// The folder picker that offers to create a chosen folder that does not exist: the
// service's SelectDirectory opens at wDirectory; a missing choice brings the question
// kConfirmCreateDirectory (Yes/No): Yes creates it with every missing level (the user's
// umask), No opens the picker again. wDirectory changes only on sdSelected; on
// sdNotCreated wNotCreated (when given) names the folder that could not be made.
enum TSelectDirectoryResult { sdCancelled, sdSelected, sdNotCreated };
extern const char* const kConfirmCreateDirectory;
TSelectDirectoryResult SelectDirectoryCreating(const QString& yCaption, QString& wDirectory,
                                               QString* wNotCreated = nullptr);

// Answers from queues and records every question; an unanswered question is cancelled
// (IDCANCEL, mrCancel, false). A save entry is the name the person confirmed in the dialog;
// when it is written under another name (SaveName) that exists, the replace question is asked
// here, and No takes the next entry.
class TScriptedDialogService : public IDialogService {
public:
    struct TQuestion {
        QString Text;
        QString Caption;
        int Flags = 0;
        TMsgDlgType Type = mtCustom;
        TMsgDlgButtons Buttons;
    };

    TScriptedDialogService();
    ~TScriptedDialogService() override;

    std::deque<int> mAnswers;      // message boxes and message dialogs
    std::deque<QString> mFiles;    // open and save dialogs; an empty entry cancels
    std::deque<QString> mTexts;    // input queries and folder choices
    std::deque<QColor> mColors;    // colour dialogs
    // Font dialogs: each answer a font and colour, or nothing for Cancel; every font and
    // colour a dialog started with, in order.
    struct TFontAnswer {
        std::optional<QFont> fFont;
        QColor fColor;
    };
    std::deque<TFontAnswer> mFonts;
    std::vector<std::pair<QFont, QColor>> mFontsAsked;
    std::vector<TQuestion> mAsked; // every message, in order

    int MessageBox(const QString& yText, const QString& yCaption, int yFlags) override;
    TModalResult MessageDlg(const QString& yText, TMsgDlgType yType,
                            TMsgDlgButtons yButtons) override;
    bool OpenFile(TFileDialogRequest& wRequest) override;
    bool SaveFile(TFileDialogRequest& wRequest) override;
    bool ChooseFont(QFont& wFont, QColor& wColor) override;
    bool ChooseColor(QColor& wColor, QStringList& wCustomColors) override;
    bool SelectDirectory(const QString& yCaption, QString& wDirectory) override;
    bool InputQuery(const QString& yCaption, const QString& yPrompt, QString& wValue) override;

private:
    int mNextAnswer(int yCancel);
    bool mNextText(std::deque<QString>& yQueue, QString& wValue);
    IDialogService* FPrevious;
};

} // namespace quill::vcl
