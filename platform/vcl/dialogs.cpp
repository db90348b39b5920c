/*
 * Runs the program's message, file, font, colour, folder and input dialogs through one replaceable
 * IDialogService. Dialogs() hands out the Qt service unless SetDialogService has put another in
 * its place, and ShowMessage, ShowError and SelectDirectoryCreating go through it, so they work
 * with either. The Qt service fits its boxes to the screen and gives the focus back to the opener.
 * The scripted service opens no window: it takes its results from queues and records what message
 * boxes and font dialogs were asked. Both share SaveName and ConfirmReplace, so a saved file gets
 * the same name either way.
 */
#include "platform/vcl/dialogs.h"

#include "platform/vcl/application.h"
#include "platform/vcl/font_dialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QInputDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QPointer>

namespace quill::vcl {

namespace {

// "Text files|*.txt;*.text|All|*.*" -> "Text files (*.txt *.text);;All (*.*)"; a name that
// shows its patterns already ("Outline (*.tqOutline) | *.tqOutline") keeps them once. Blanks
// around names and patterns do not count.
QString QtFilter(const QString& yFilter) {
    const QStringList parts = yFilter.split(QLatin1Char('|'));
    QStringList out;
    // Names and patterns come in pairs; a last name without its pattern is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString name = parts[i].trimmed();
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) p = p.trimmed();
        // Blank patterns go after trimming, since SkipEmptyParts keeps a part made of spaces.
        patterns.removeAll(QString());
        const QString shown = QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' ')));
        out << (name.endsWith(shown) ? name : QStringLiteral("%1 %2").arg(name, shown));
    }
    return out.join(QStringLiteral(";;"));
}

// The save dialog's question about an existing file ("%1": the file).
constexpr const char* kConfirmReplaceFile = "%1 already exists.\nDo you want to replace it?";

// Lets an extension be given as ".txt" or "txt"; only one leading dot is taken off.
QString Bare(const QString& yExt) { return yExt.startsWith('.') ? yExt.mid(1) : yExt; }

// Compares only what follows the last dot, regardless of case: "a.tar.GZ" has the suffix "gz" but
// not "tar.gz". An empty extension never matches.
bool HasSuffix(const QString& yName, const QString& yExt) {
    return !yExt.isEmpty() && QFileInfo(yName).suffix().compare(yExt, Qt::CaseInsensitive) == 0;
}

// The question bears the save dialog's title.
bool ConfirmReplace(IDialogService& yService, const QString& yName, const QString& yTitle) {
    // The service is passed in, so the question goes to the one that is saving: a window for the
    // Qt service, a recorded question for the scripted one. No is the default button, so a hasty
    // Enter does not replace the file.
    const QString caption = yTitle.isEmpty() ? QStringLiteral("Save As") : yTitle;
    return yService.MessageBox(QString::fromUtf8(kConfirmReplaceFile).arg(QDir::toNativeSeparators(yName)), caption,
                               MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

// The splash window while it shows.
QWidget* ShowingSplash() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowType() == Qt::SplashScreen && w->isVisible()) return w;
    return nullptr;
}

// The window a message box belongs to: the active window or the main window; none centres
// it on the screen. While the splash shows, none: the box stands above it on its own, as
// the splash closes on its timer and would take a box it owned with it.
QWidget* MessageOwner() {
    // A modal window comes before the active one, so that a box opened during a dialog belongs to
    // that dialog.
    if (ShowingSplash()) return nullptr;
    if (QWidget* active = QApplication::activeModalWidget()) return active;
    if (QWidget* active = QApplication::activeWindow()) return active;
    QWidget* main = Application().MainWindow();
    return main && main->isVisible() ? main : nullptr;
}

// A text taller than the screen can show in a box, or with a word wider than the box, scrolls
// inside a box that fits, wrapped: the buttons stay on the screen.
void FitLongText(QMessageBox* yBox) {
    const QScreen* screen = yBox->screen();
    auto* grid = qobject_cast<QGridLayout*>(yBox->layout());
    // The label is found by the object name Qt gives it inside QMessageBox. If the label, the grid
    // or the screen is not found, the box stays as Qt made it.
    auto* label = yBox->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!screen || !grid || !label) return;
    const QRect room = screen->availableGeometry();
    // On a screen with 1920 by 1080 available, a text may take 960 by 720 pixels.
    const int width = room.width() / 2, height = room.height() * 2 / 3;
    const QFontMetrics metrics(label->font());
    const QStringList lines = yBox->text().split(QLatin1Char('\n'));
    int widestLine = 0, widestWord = 0, rows = 0;
    for (const QString& line : lines) {
        const int advance = metrics.horizontalAdvance(line);
        widestLine = std::max(widestLine, advance);
        // Rounds up to whole wrapped rows: at a width of 960, a line of 1000 pixels counts (1000 +
        // 959) / 960 = 2 rows. An empty line still counts as one.
        rows += std::max(1, (advance + width - 1) / width);
        for (const QString& word : line.split(QLatin1Char(' ')))
            widestWord = std::max(widestWord, metrics.horizontalAdvance(word));
    }
    if (widestWord <= width && rows * metrics.lineSpacing() <= height) return;
    auto* text = new QPlainTextEdit(yBox->text());
    text->setReadOnly(true);
    // Breaks inside a word where it must, as a long path without blanks would otherwise run out of
    // the box.
    text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const int margins = 40; // the frame, the document's margins and a scroll bar
    // One row more than counted is allowed for, since wrapping at words can need more rows than
    // the division gives; beyond the height limit the text scrolls.
    text->setFixedSize(std::min(widestLine, width) + margins, std::min((rows + 1) * metrics.lineSpacing() + margins / 2, height));
    // The text box takes over the label's grid cell and span, so icon and buttons keep their
    // places. The label is hidden, not deleted, as QMessageBox still holds it.
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
    label->hide();
    grid->addWidget(text, row, column, rowSpan, columnSpan);
}

// The width a window manager's title bar needs for the dialog's caption: the caption in the
// bold face of the dialog's font beside the window's icon and three buttons (Qt's own dialogs
// leave less room than that). Never more than half the screen.
int TitleWidth(const QWidget* yDialog) {
    QFont bold = yDialog->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int button = metrics.height() + 10;
    // Four button widths: one for the icon and three for the buttons, plus 24 pixels of spacing.
    const int need = metrics.horizontalAdvance(yDialog->windowTitle().trimmed()) + 4 * button + 24;
    const QScreen* screen = yDialog->screen();
    return screen ? std::min(need, screen->availableGeometry().width() / 2) : need;
}

// Qt's dialogs size themselves from their layouts: a row as wide as the title needs.
void FitTitle(QDialog* yDialog) {
    // A spacer of no height and fixed width, in a new last row across all columns, widens the
    // layout without moving what is in it.
    auto* row = new QSpacerItem(TitleWidth(yDialog), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    if (auto* grid = qobject_cast<QGridLayout*>(yDialog->layout()))
        grid->addItem(row, grid->rowCount(), 0, 1, grid->columnCount());
    else if (yDialog->layout())
        yDialog->layout()->addItem(row);
    else
        delete row;
}

// Runs a dialog, after which the window that was active when it opened is active again: a
// window manager may hand the focus to another window, or to none, as a dialog goes.
template <class F> auto BackToTheOpener(F&& yDialog) {
    // The opener is noted before the dialog runs, and the destructor brings it back once the
    // result is made, also when the dialog leaves by an exception. The QPointer turns null if the
    // opener is destroyed meanwhile.
    struct TBack {
        QPointer<QWidget> fOpener = QApplication::activeWindow();
        ~TBack() {
            if (fOpener && fOpener->isVisible()) fOpener->activateWindow();
        }
    } back;
    return yDialog();
}

class TQtDialogService : public IDialogService {
public:
    int MessageBox(const QString& yText, const QString& yCaption, int yFlags) override {
        // On the heap: an owner that goes while the box is open takes the box with it. An
        // empty caption is shown as a blank one: the window system puts the program's name
        // into an empty title bar.
        const QString caption = yCaption.isEmpty() ? QStringLiteral(" ") : yCaption;
        // The flags are packed by digit: 0xF0 holds the icon and 0xF the set of buttons.
        QPointer<QMessageBox> box = new QMessageBox(mIcon(yFlags & 0xF0), caption, yText, QMessageBox::NoButton,
                                                    MessageOwner());
        // Without an owner to keep it in front, the box must stay on top or the splash could cover
        // it.
        if (ShowingSplash()) box->setWindowFlag(Qt::WindowStaysOnTopHint);
        // Keeps markup in a message from being interpreted: "<b>" shows as typed.
        box->setTextFormat(Qt::PlainText);
        FitLongText(box);
        FitTitle(box);
        std::vector<std::pair<QMessageBox::StandardButton, int>> buttons;
        switch (yFlags & 0xF) {
        case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
        case MB_YESNOCANCEL:
            buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
            break;
        case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
        default: buttons = {{QMessageBox::Ok, IDOK}};
        }
        for (auto [b, id] : buttons) box->addButton(b);
        const size_t def = (yFlags & MB_DEFBUTTON3) ? 2 : (yFlags & MB_DEFBUTTON2) ? 1 : 0;
        // A default beyond the buttons there are is ignored and the choice is left to Qt.
        if (def < buttons.size()) box->setDefaultButton(buttons[def].first);
        const int pressed = BackToTheOpener([&] { return box->exec(); });
        // If the owner took the box with it, the pointer is null by now and the delete does
        // nothing.
        delete box.data();
        for (auto [b, id] : buttons)
            if (b == pressed) return id;
        // No listed button was pressed, as when the box was destroyed while open: a box with OK
        // alone answers IDOK, all others IDCANCEL, even one that shows no Cancel button.
        return buttons.size() == 1 ? IDOK : IDCANCEL;
    }

    TModalResult MessageDlg(const QString& yText, TMsgDlgType yType,
                            TMsgDlgButtons yButtons) override {
        // Both tables are indexed by yType, so their order has to follow that of TMsgDlgType.
        static const int kIcons[] = {MB_ICONWARNING, MB_ICONERROR, MB_ICONINFORMATION,
                                     MB_ICONQUESTION, 0};
        static const char* kCaptions[] = {"Warning", "Error", "Information", "Confirm", ""};
        int flags = kIcons[yType];
        // Buttons are reduced to the four sets MessageBox knows, the widest tested first: {mbYes,
        // mbNo, mbCancel} gives MB_YESNOCANCEL, {mbYes, mbNo} gives MB_YESNO, and {mbOK} adds no
        // flag and ends as a single OK.
        if (yButtons.Contains(mbYes) && yButtons.Contains(mbCancel))
            flags |= MB_YESNOCANCEL;
        else if (yButtons.Contains(mbYes))
            flags |= MB_YESNO;
        else if (yButtons.Contains(mbCancel))
            flags |= MB_OKCANCEL;
        const QString caption = yType == mtCustom ? Application().Title() : QString::fromLatin1(kCaptions[yType]);
        return MessageBox(yText, caption, flags); // the answers share their numbers
    }

    // A cancelled dialog leaves the request untouched. Otherwise Files holds the whole choice and
    // FileName its first entry, also with multiple selection.
    bool OpenFile(TFileDialogRequest& w) override {
        QStringList files;
        BackToTheOpener([&] {
            if (w.AllowMultiSelect)
                files = QFileDialog::getOpenFileNames(QApplication::activeWindow(), w.Title, mStart(w),
                                                      QtFilter(w.Filter));
            else if (QString f = QFileDialog::getOpenFileName(QApplication::activeWindow(), w.Title, mStart(w),
                                                              QtFilter(w.Filter));
                     !f.isEmpty())
                files << f;
        });
        if (files.isEmpty()) return false;
        w.Files = files;
        w.FileName = files.first();
        return true;
    }

    // The question about an existing file is asked here, for the name that is written.
    bool SaveFile(TFileDialogRequest& w) override {
        QFileDialog dialog(QApplication::activeWindow(), w.Title, mStart(w), QtFilter(w.Filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Qt would ask about the name as typed. With "notes" typed and "txt" as the default
        // extension, it is "notes.txt" that gets written and has to be asked about.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        for (;;) {
            if (BackToTheOpener([&] { return dialog.exec(); }) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                return false;
            const QString name = SaveName(dialog.selectedFiles().first(), w);
            if (QFileInfo::exists(name) && !ConfirmReplace(*this, name, w.Title)) {
                // After a No the same dialog opens again with the refused name filled in, so the
                // user can alter it instead of starting over.
                dialog.selectFile(name);
                continue;
            }
            w.FileName = name;
            w.Files = {name};
            return true;
        }
    }

    // Font and colour carry the present choice in and the new one out; both stay as they were on a
    // cancel.
    bool ChooseFont(QFont& wFont, QColor& wColor) override {
        TFontColorDialog dialog(QApplication::activeWindow());
        dialog.mSetChoice(wFont, wColor);
        if (BackToTheOpener([&] { return dialog.exec(); }) != QDialog::Accepted) return false;
        wFont = dialog.mFont();
        wColor = dialog.mColor();
        return true;
    }

    bool ChooseColor(QColor& wColor, QStringList& wCustomColors) override {
        // Qt keeps its custom colours for the whole program, so the caller's list is loaded before
        // the dialog and read back after it. Entries beyond customCount() are not loaded. On a
        // cancel the caller's list stays as it was.
        for (int i = 0; i < wCustomColors.size() && i < QColorDialog::customCount(); ++i)
            QColorDialog::setCustomColor(i, QColor(wCustomColors[i]));
        const QColor c = BackToTheOpener([&] { return QColorDialog::getColor(wColor, QApplication::activeWindow()); });
        if (!c.isValid()) return false;
        wColor = c;
        wCustomColors.clear();
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            wCustomColors << QColorDialog::customColor(i).name();
        return true;
    }

    bool SelectDirectory(const QString& yCaption, QString& wDirectory) override {
        const QString d = BackToTheOpener(
            [&] { return QFileDialog::getExistingDirectory(QApplication::activeWindow(), yCaption, wDirectory); });
        if (d.isEmpty()) return false;
        wDirectory = d;
        return true;
    }

    bool InputQuery(const QString& yCaption, const QString& yPrompt, QString& wValue) override {
        // On the heap for the same reason as the message box: the owner may destroy it while it is
        // open. The pointer is therefore tested after exec, before the text is read.
        QPointer<QInputDialog> dialog = new QInputDialog(QApplication::activeWindow());
        dialog->setWindowTitle(yCaption);
        dialog->setLabelText(yPrompt);
        dialog->setTextValue(wValue);
        dialog->sizeHint(); // makes its layout
        FitTitle(dialog);
        const bool ok = BackToTheOpener([&] { return dialog->exec(); }) == QDialog::Accepted && dialog;
        if (ok) wValue = dialog->textValue();
        delete dialog.data();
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
    // A name already given is preselected in the initial folder; QDir::filePath returns an
    // absolute name unchanged, so such a name overrides InitialDir.
    static QString mStart(const TFileDialogRequest& w) {
        if (w.FileName.isEmpty()) return w.InitialDir;
        return QDir(w.InitialDir).filePath(w.FileName);
    }
};

// Null stands for the Qt service. The pointer does not own what it points to, so a service has to
// be taken out before it is destroyed.
IDialogService* gDialogService = nullptr;

} // namespace

// With DefaultExt "txt" and SecondaryExt "text", "a.TXT" stays as it is, "a.text" becomes "a.txt"
// and "a.b" becomes "a.b.txt". Without a default extension the name is kept as chosen.
QString SaveName(const QString& yChosen, const TFileDialogRequest& yRequest) {
    const QString ext = Bare(yRequest.DefaultExt);
    if (yChosen.isEmpty() || ext.isEmpty() || HasSuffix(yChosen, ext)) return yChosen;
    if (const QString secondary = Bare(yRequest.SecondaryExt); HasSuffix(yChosen, secondary))
        return yChosen.left(yChosen.size() - secondary.size()) + ext;
    return yChosen + QLatin1Char('.') + ext;
}

IDialogService& Dialogs() {
    static TQtDialogService sQt;
    return gDialogService ? *gDialogService : sQt;
}

// Returns the service set before, null for the Qt one, so that the caller can put it back.
IDialogService* SetDialogService(IDialogService* yService) {
    IDialogService* old = gDialogService;
    gDialogService = yService;
    return old;
}

void ShowMessage(const QString& yText) { Dialogs().MessageDlg(yText, mtCustom, {mbOK}); }

void ShowError(const QString& yText) { Dialogs().MessageDlg(yText, mtError, {mbOK}); }

const char* const kConfirmCreateDirectory = "The specified directory does not exist. Create it?";

// Asks until a folder is chosen or the user cancels. wDirectory changes only with sdSelected; on
// sdNotCreated the path that failed goes to wNotCreated, if given.
TSelectDirectoryResult SelectDirectoryCreating(const QString& yCaption, QString& wDirectory,
                                               QString* wNotCreated) {
    QString start = wDirectory;
    for (;;) {
        QString chosen = start;
        if (!Dialogs().SelectDirectory(yCaption, chosen)) return sdCancelled;
        // Made absolute and free of "." and ".." parts, so that the question and the result name
        // the full path.
        chosen = QDir::cleanPath(QFileInfo(chosen).absoluteFilePath());
        if (!QFileInfo(chosen).isDir()) {
            const QString question =
                QString::fromLatin1(kConfirmCreateDirectory) + QStringLiteral("\r\n\r\n") + chosen;
            if (Dialogs().MessageDlg(question, mtConfirmation, {mbYes, mbNo}) != mrYes) {
                // Refusing to create the folder opens the choice again, starting from the refused
                // path.
                start = chosen;
                continue;
            }
            // Creates missing parent folders too.
            if (!QDir().mkpath(chosen)) {
                if (wNotCreated) *wNotCreated = chosen;
                return sdNotCreated;
            }
        }
        wDirectory = chosen;
        return sdSelected;
    }
}

// Takes the place of the current service for as long as the object lives. Nested ones have to go
// in reverse order, as each puts back the service it found.
TScriptedDialogService::TScriptedDialogService() : FPrevious(SetDialogService(this)) {}
TScriptedDialogService::~TScriptedDialogService() { SetDialogService(FPrevious); }

// Answers are used up in the order queued, by message boxes and message dialogs alike; with none
// left, the caller's yCancel is the answer.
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
    // A queued empty text plays a cancelled dialog: it is used up, but wValue keeps its value.
    if (v.isEmpty()) return false;
    wValue = v;
    return true;
}

int TScriptedDialogService::MessageBox(const QString& yText, const QString& yCaption,
                                       int yFlags) {
    // The question is recorded before it is answered, so it can be inspected even when no answer
    // was queued.
    mAsked.push_back({yText, yCaption, yFlags, mtCustom, {}});
    // With no answer left, a box that has only OK counts as confirmed and any other as cancelled.
    return mNextAnswer((yFlags & 0xF) == MB_OK ? IDOK : IDCANCEL);
}

TModalResult TScriptedDialogService::MessageDlg(const QString& yText, TMsgDlgType yType,
                                                TMsgDlgButtons yButtons) {
    mAsked.push_back({yText, QString(), 0, yType, yButtons});
    return mNextAnswer(yButtons == TMsgDlgButtons{mbOK} ? mrOk : mrCancel);
}

bool TScriptedDialogService::OpenFile(TFileDialogRequest& w) {
    if (!mNextText(mFiles, w.FileName)) return false;
    // One queued name makes one file, even when the request allows several.
    w.Files = {w.FileName};
    return true;
}

bool TScriptedDialogService::SaveFile(TFileDialogRequest& w) {
    for (QString chosen; mNextText(mFiles, chosen);) {
        const QString name = SaveName(chosen, w);
        // Only a name that SaveName altered is asked about; a name queued in its final form is
        // taken as it stands. The question uses up a queued answer, and anything but IDYES moves
        // on to the next queued file, until none is left and the save counts as cancelled.
        if (name != chosen && QFileInfo::exists(name) && !ConfirmReplace(*this, name, w.Title)) continue;
        w.FileName = name;
        w.Files = {name};
        return true;
    }
    return false;
}

bool TScriptedDialogService::ChooseFont(QFont& wFont, QColor& wColor) {
    // Keeps the font and colour the dialog was opened with, also when no answer follows.
    mFontsAsked.push_back({wFont, wColor});
    if (mFonts.empty()) return false;
    const TFontAnswer answer = mFonts.front();
    mFonts.pop_front();
    // An answer without a font plays a cancelled dialog, and its colour is not used.
    if (!answer.fFont) return false;
    wFont = *answer.fFont;
    wColor = answer.fColor;
    return true;
}

// The list of custom colours is left alone; an empty queue counts as a cancel.
bool TScriptedDialogService::ChooseColor(QColor& wColor, QStringList&) {
    if (mColors.empty()) return false;
    wColor = mColors.front();
    mColors.pop_front();
    return true;
}

bool TScriptedDialogService::SelectDirectory(const QString&, QString& wDirectory) {
    // Folders and input values come from the same queue, so they have to be queued in the order
    // the program asks for them.
    return mNextText(mTexts, wDirectory);
}

bool TScriptedDialogService::InputQuery(const QString&, const QString&, QString& wValue) {
    return mNextText(mTexts, wValue);
}

} // namespace quill::vcl
