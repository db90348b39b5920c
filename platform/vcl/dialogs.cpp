#include "platform/vcl/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace quill::vcl {

namespace {

// "Text files|*.txt;*.text|All|*.*" -> "Text files (*.txt *.text);;All (*.*)".
QString QtFilter(const QString& yFilter) {
    const QStringList parts = yFilter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(';', ' '));
    return out.join(QStringLiteral(";;"));
}

QString WithDefaultExt(QString yName, const QString& yExt) {
    if (!yName.isEmpty() && !yExt.isEmpty() && QFileInfo(yName).suffix().isEmpty())
        yName += QLatin1Char('.') + (yExt.startsWith('.') ? yExt.mid(1) : yExt);
    return yName;
}

class TQtDialogService : public IDialogService {
public:
    int MessageBox(const QString& yText, const QString& yCaption, int yFlags) override {
        QMessageBox box(mIcon(yFlags & 0xF0), yCaption, yText, QMessageBox::NoButton,
                        QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        std::vector<std::pair<QMessageBox::StandardButton, int>> buttons;
        switch (yFlags & 0xF) {
        case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
        case MB_YESNOCANCEL:
            buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
            break;
        case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
        default: buttons = {{QMessageBox::Ok, IDOK}};
        }
        for (auto [b, id] : buttons) box.addButton(b);
        const size_t def = (yFlags & MB_DEFBUTTON3) ? 2 : (yFlags & MB_DEFBUTTON2) ? 1 : 0;
        if (def < buttons.size()) box.setDefaultButton(buttons[def].first);
        const int pressed = box.exec();
        for (auto [b, id] : buttons)
            if (b == pressed) return id;
        return buttons.size() == 1 ? IDOK : IDCANCEL;
    }

    TModalResult MessageDlg(const QString& yText, TMsgDlgType yType,
                            TMsgDlgButtons yButtons) override {
        static const int kIcons[] = {MB_ICONWARNING, MB_ICONERROR, MB_ICONINFORMATION,
                                     MB_ICONQUESTION, 0};
        static const char* kCaptions[] = {"Warning", "Error", "Information", "Confirm", ""};
        int flags = kIcons[yType];
        if (yButtons.Contains(mbYes) && yButtons.Contains(mbCancel))
            flags |= MB_YESNOCANCEL;
        else if (yButtons.Contains(mbYes))
            flags |= MB_YESNO;
        else if (yButtons.Contains(mbCancel))
            flags |= MB_OKCANCEL;
        const QString caption = yType == mtCustom ? QApplication::applicationDisplayName()
                                                  : QString::fromLatin1(kCaptions[yType]);
        return MessageBox(yText, caption, flags); // the answers share their numbers
    }

    bool OpenFile(TFileDialogRequest& w) override {
        QStringList files;
        if (w.AllowMultiSelect)
            files = QFileDialog::getOpenFileNames(QApplication::activeWindow(), w.Title,
                                                  mStart(w), QtFilter(w.Filter));
        else if (QString f = QFileDialog::getOpenFileName(QApplication::activeWindow(), w.Title,
                                                          mStart(w), QtFilter(w.Filter));
                 !f.isEmpty())
            files << f;
        if (files.isEmpty()) return false;
        w.Files = files;
        w.FileName = files.first();
        return true;
    }

    bool SaveFile(TFileDialogRequest& w) override {
        const QString f = QFileDialog::getSaveFileName(QApplication::activeWindow(), w.Title,
                                                       mStart(w), QtFilter(w.Filter));
        if (f.isEmpty()) return false;
        w.FileName = WithDefaultExt(f, w.DefaultExt);
        w.Files = {w.FileName};
        return true;
    }

    bool ChooseFont(QFont& wFont, QColor& wColor) override {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, wFont, QApplication::activeWindow());
        if (ok) wFont = f;
        return ok;
    }

    bool ChooseColor(QColor& wColor, QStringList& wCustomColors) override {
        for (int i = 0; i < wCustomColors.size() && i < QColorDialog::customCount(); ++i)
            QColorDialog::setCustomColor(i, QColor(wCustomColors[i]));
        const QColor c = QColorDialog::getColor(wColor, QApplication::activeWindow());
        if (!c.isValid()) return false;
        wColor = c;
        wCustomColors.clear();
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            wCustomColors << QColorDialog::customColor(i).name();
        return true;
    }

    bool SelectDirectory(const QString& yCaption, QString& wDirectory) override {
        const QString d =
            QFileDialog::getExistingDirectory(QApplication::activeWindow(), yCaption, wDirectory);
        if (d.isEmpty()) return false;
        wDirectory = d;
        return true;
    }

    bool InputQuery(const QString& yCaption, const QString& yPrompt, QString& wValue) override {
        bool ok = false;
        const QString v = QInputDialog::getText(QApplication::activeWindow(), yCaption, yPrompt,
                                                QLineEdit::Normal, wValue, &ok);
        if (ok) wValue = v;
        return ok;
    }

private:
    static QMessageBox::Icon mIcon(int yIconFlag) {
        switch (yIconFlag) {
        case MB_ICONERROR: return QMessageBox::Critical;
        case MB_ICONQUESTION: return QMessageBox::Question;
        case MB_ICONWARNING: return QMessageBox::Warning;
        case MB_ICONINFORMATION: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
        }
    }
    static QString mStart(const TFileDialogRequest& w) {
        if (w.FileName.isEmpty()) return w.InitialDir;
        return QDir(w.InitialDir).filePath(w.FileName);
    }
};

IDialogService* gDialogService = nullptr;

} // namespace

IDialogService& Dialogs() {
    static TQtDialogService sQt;
    return gDialogService ? *gDialogService : sQt;
}

IDialogService* SetDialogService(IDialogService* yService) {
    IDialogService* old = gDialogService;
    gDialogService = yService;
    return old;
}

void ShowMessage(const QString& yText) { Dialogs().MessageDlg(yText, mtCustom, {mbOK}); }

const char* const kConfirmCreateDirectory = "The specified directory does not exist. Create it?";

TSelectDirectoryResult SelectDirectoryCreating(const QString& yCaption, QString& wDirectory,
                                               QString* wNotCreated) {
    QString start = wDirectory;
    for (;;) {
        QString chosen = start;
        if (!Dialogs().SelectDirectory(yCaption, chosen)) return sdCancelled;
        chosen = QDir::cleanPath(QFileInfo(chosen).absoluteFilePath());
        if (!QFileInfo(chosen).isDir()) {
            const QString question =
                QString::fromLatin1(kConfirmCreateDirectory) + QStringLiteral("\r\n\r\n") + chosen;
            if (Dialogs().MessageDlg(question, mtConfirmation, {mbYes, mbNo}) != mrYes) {
                start = chosen;
                continue;
            }
            if (!QDir().mkpath(chosen)) {
                if (wNotCreated) *wNotCreated = chosen;
                return sdNotCreated;
            }
        }
        wDirectory = chosen;
        return sdSelected;
    }
}

TScriptedDialogService::TScriptedDialogService() : FPrevious(SetDialogService(this)) {}
TScriptedDialogService::~TScriptedDialogService() { SetDialogService(FPrevious); }

int TScriptedDialogService::mNextAnswer(int yCancel) {
    if (mAnswers.empty()) return yCancel;
    const int a = mAnswers.front();
    mAnswers.pop_front();
    return a;
}

bool TScriptedDialogService::mNextText(std::deque<QString>& yQueue, QString& wValue) {
    if (yQueue.empty()) return false;
    const QString v = yQueue.front();
    yQueue.pop_front();
    if (v.isEmpty()) return false;
    wValue = v;
    return true;
}

int TScriptedDialogService::MessageBox(const QString& yText, const QString& yCaption,
                                       int yFlags) {
    mAsked.push_back({yText, yCaption, yFlags, mtCustom, {}});
    return mNextAnswer((yFlags & 0xF) == MB_OK ? IDOK : IDCANCEL);
}

TModalResult TScriptedDialogService::MessageDlg(const QString& yText, TMsgDlgType yType,
                                                TMsgDlgButtons yButtons) {
    mAsked.push_back({yText, QString(), 0, yType, yButtons});
    return mNextAnswer(yButtons == TMsgDlgButtons{mbOK} ? mrOk : mrCancel);
}

bool TScriptedDialogService::OpenFile(TFileDialogRequest& w) {
    if (!mNextText(mFiles, w.FileName)) return false;
    w.Files = {w.FileName};
    return true;
}

bool TScriptedDialogService::SaveFile(TFileDialogRequest& w) {
    if (!mNextText(mFiles, w.FileName)) return false;
    w.FileName = WithDefaultExt(w.FileName, w.DefaultExt);
    w.Files = {w.FileName};
    return true;
}

bool TScriptedDialogService::ChooseFont(QFont&, QColor&) { return false; }

bool TScriptedDialogService::ChooseColor(QColor& wColor, QStringList&) {
    if (mColors.empty()) return false;
    wColor = mColors.front();
    mColors.pop_front();
    return true;
}

bool TScriptedDialogService::SelectDirectory(const QString&, QString& wDirectory) {
    return mNextText(mTexts, wDirectory);
}

bool TScriptedDialogService::InputQuery(const QString&, const QString&, QString& wValue) {
    return mNextText(mTexts, wValue);
}

} // namespace quill::vcl
