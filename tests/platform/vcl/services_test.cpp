#include "platform/core/exceptions.h"
#include "platform/vcl/application.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/font_dialog.h"
#include "platform/vcl/font_names.h"
#include "tests/support/modal_player.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QDialog>
#include <QTest>
#include <QFontDatabase>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::vcl;
using quill::testing::TModalPlayer;

TEST(DialogsTest, ScriptedAnswersAreGivenInOrderAndQuestionsRecorded) {
    TScriptedDialogService dialogs;
    EXPECT_EQ(&Dialogs(), &dialogs);
    dialogs.mAnswers = {IDYES, mrNo};
    EXPECT_EQ(Dialogs().MessageBox("Delete?", "Confirm", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), IDYES);
    EXPECT_EQ(Dialogs().MessageDlg("Continue?", mtConfirmation, {mbYes, mbNo}), mrNo);
    // Unanswered questions are cancelled; a lone OK is pressed.
    EXPECT_EQ(Dialogs().MessageBox("Again?", "Confirm", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(Dialogs().MessageDlg("Saved.", mtInformation, {mbOK}), mrOk);
    ShowMessage("Hello");
    ASSERT_EQ(dialogs.mAsked.size(), 5u);
    EXPECT_EQ(dialogs.mAsked[0].Caption, "Confirm");
    EXPECT_EQ(dialogs.mAsked[0].Flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_EQ(dialogs.mAsked[1].Type, mtConfirmation);
    EXPECT_EQ(dialogs.mAsked[4].Text, "Hello");

    TFileDialogRequest save;
    save.DefaultExt = "tqOutline";
    dialogs.mFiles = {"/tmp/notes", ""};
    EXPECT_TRUE(Dialogs().SaveFile(save));
    EXPECT_EQ(save.FileName, "/tmp/notes.tqOutline");
    EXPECT_FALSE(Dialogs().OpenFile(save));
    EXPECT_EQ(save.FileName, "/tmp/notes.tqOutline"); // a cancelled dialog changes nothing
    QString value = "old";
    EXPECT_FALSE(Dialogs().InputQuery("Title", "Prompt", value));
    EXPECT_EQ(value, "old");
}

namespace {

// The outline save dialog's request, in yFolder.
TFileDialogRequest OutlineSaveRequest(const QString& yFolder) {
    TFileDialogRequest request;
    request.InitialDir = yFolder;
    request.DefaultExt = "tqOutline";
    request.SecondaryExt = ".tqOutlineEx";
    request.Filter = "Quillmar Outline (*.tqOutline)|*.tqOutline";
    return request;
}

// A step that accepts or rejects the file dialog.
std::function<void(QWidget*)> FileDialogStep(const char* ySlot) {
    return [ySlot](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr) << w->metaObject()->className();
        QMetaObject::invokeMethod(dialog, ySlot, Qt::QueuedConnection);
    };
}

// A step that answers a message box with yButton; wAsked gets its text.
std::function<void(QWidget*)> Answer(QMessageBox::StandardButton yButton, QString& wAsked) {
    return [&wAsked, yButton](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr) << w->metaObject()->className();
        wAsked = box->text();
        box->button(yButton)->click();
    };
}

QByteArray Bytes(const QString& yFile) {
    QFile f(yFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The Qt save dialog itself: the name comes without its extension, the dialog adds it and
// asks about the existing file under that final name; No goes back to the dialog.
TEST(DialogsTest, TheSaveDialogAsksBeforeReplacingTheFileWithItsExtension) {
    ASSERT_EQ(SetDialogService(nullptr), nullptr); // the Qt dialogs
    QTemporaryDir dir;
    const QString existing = dir.filePath("notes.tqOutline");
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old bytes");
    }
    TFileDialogRequest request = OutlineSaveRequest(dir.path());
    request.FileName = "notes";
    QString asked;
    const auto accept = FileDialogStep("accept");
    const auto answer = [&asked](QMessageBox::StandardButton yButton) { return Answer(yButton, asked); };
    const auto cancel = FileDialogStep("reject");
    {
        TModalPlayer player({accept, answer(QMessageBox::No), cancel});
        EXPECT_FALSE(Dialogs().SaveFile(request));
        EXPECT_EQ(player.pDone(), 3u);
    }
    EXPECT_TRUE(asked.contains("notes.tqOutline")) << asked.toStdString();
    EXPECT_EQ(request.FileName, "notes");
    EXPECT_EQ(Bytes(existing), "old bytes");
    asked.clear();
    {
        TModalPlayer player({accept, answer(QMessageBox::Yes)});
        EXPECT_TRUE(Dialogs().SaveFile(request));
    }
    EXPECT_EQ(QDir::cleanPath(request.FileName), QDir::cleanPath(existing));
    EXPECT_FALSE(asked.isEmpty());
    // A new name asks nothing and gets the extension.
    request.FileName = "fresh";
    asked.clear();
    {
        TModalPlayer player({accept});
        EXPECT_TRUE(Dialogs().SaveFile(request));
    }
    EXPECT_EQ(QDir::cleanPath(request.FileName), QDir::cleanPath(dir.filePath("fresh.tqOutline")));
    EXPECT_TRUE(asked.isEmpty());
}

// The Qt save dialog with a name whose suffix is not the extension ("Notes v2.0"): the
// extension is appended and the question is about that name; a file of the name as typed
// is not asked about. A pair's secondary name stands for its primary name.
TEST(DialogsTest, TheSaveDialogAppendsTheExtensionToANameWithADotAndAsksAboutThatName) {
    ASSERT_EQ(SetDialogService(nullptr), nullptr); // the Qt dialogs
    QTemporaryDir dir;
    for (const char* name : {"Notes v2.0.tqOutline", "Notes v2.1"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TFileDialogRequest request = OutlineSaveRequest(dir.path());
    QString asked;
    const auto accept = FileDialogStep("accept");
    const auto no = Answer(QMessageBox::No, asked);
    const auto cancel = FileDialogStep("reject");
    const struct {
        const char* fTyped;
        const char* fWritten; // nullptr: cancelled after No
        std::vector<std::function<void(QWidget*)>> fSteps;
    } cases[] = {
        {"Notes v2.0", nullptr, {accept, no, cancel}},
        {"Notes v2.1", "Notes v2.1.tqOutline", {accept}},
        {"Notes v2.2.tqOutlineEx", "Notes v2.2.tqOutline", {accept}},
        {"Notes v2.3.TQOUTLINE", "Notes v2.3.TQOUTLINE", {accept}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fTyped);
        asked.clear();
        request.FileName = c.fTyped;
        bool saved = false;
        {
            TModalPlayer player(c.fSteps);
            saved = Dialogs().SaveFile(request);
            EXPECT_EQ(player.pDone(), c.fSteps.size());
        }
        EXPECT_EQ(saved, c.fWritten != nullptr);
        if (c.fWritten) {
            EXPECT_EQ(QDir::cleanPath(request.FileName), QDir::cleanPath(dir.filePath(c.fWritten)));
            EXPECT_TRUE(asked.isEmpty()) << asked.toStdString();
        } else {
            EXPECT_TRUE(asked.contains("Notes v2.0.tqOutline")) << asked.toStdString();
        }
    }
}

// The Qt font dialog keeps the colour: it starts at the given font and colour, and OK
// hands back family, size, styles and the colour chosen through the colour dialog.
TEST(DialogsTest, TheFontDialogChoosesColourWithTheFont) {
    ASSERT_EQ(SetDialogService(nullptr), nullptr);
    QFont font(QApplication::font().family(), 11);
    font.setBold(true);
    QColor color(Qt::blue);
    const auto fontStep = [](QWidget* w) {
        auto* dialog = dynamic_cast<TFontColorDialog*>(w);
        ASSERT_NE(dialog, nullptr) << w->metaObject()->className();
        EXPECT_EQ(dialog->SizeBox()->value(), 11);
        EXPECT_TRUE(dialog->StyleBox(0)->isChecked());
        EXPECT_EQ(dialog->mColor(), QColor(Qt::blue));
        dialog->SizeBox()->setValue(14);
        dialog->StyleBox(0)->setChecked(false);
        dialog->StyleBox(3)->setChecked(true);
        QMetaObject::invokeMethod(dialog->ColorButton(), "click", Qt::QueuedConnection);
    };
    const auto colorStep = [](QWidget* w) {
        auto* dialog = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(dialog, nullptr) << w->metaObject()->className();
        dialog->setCurrentColor(QColor(200, 10, 20));
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    };
    const auto accept = [](QWidget* w) { QMetaObject::invokeMethod(w, "accept", Qt::QueuedConnection); };
    {
        TModalPlayer player({fontStep, colorStep, accept});
        EXPECT_TRUE(Dialogs().ChooseFont(font, color));
        EXPECT_EQ(player.pDone(), 3u);
    }
    EXPECT_EQ(font.pointSize(), 14);
    EXPECT_FALSE(font.bold());
    EXPECT_TRUE(font.strikeOut());
    EXPECT_EQ(color, QColor(200, 10, 20));
    // Cancel changes nothing.
    {
        TModalPlayer player({[](QWidget* w) { QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection); }});
        EXPECT_FALSE(Dialogs().ChooseFont(font, color));
    }
    EXPECT_EQ(font.pointSize(), 14);
}

// The Qt font dialog lists families as a person knows them, without the foundry the font
// database adds ("Nimbus Roman [urw]"), and hands back the one typed to in the list; a family
// that is not installed ("Times New Roman" of a document) comes back as it is, not as the
// font shown in its place.
TEST(DialogsTest, TheFontDialogGivesTheFamilyAsChosenAndKeepsOneNotInstalled) {
    ASSERT_EQ(SetDialogService(nullptr), nullptr);
    QString withFoundry;
    for (const QString& family : QFontDatabase::families())
        if (family.endsWith(']')) withFoundry = family;
    const QString chosen = withFoundry.isEmpty() ? InstalledFontNames().value(0) : FamilyName(withFoundry);
    ASSERT_FALSE(chosen.isEmpty());
    const QString missing = IsInstalledFont("Times New Roman") ? "No Such Family 56" : "Times New Roman";
    const struct {
        QString fGiven;
        QString fTyped; // into the family list; empty: OK at once
        QString fBack;
    } cases[] = {{missing, "", missing}, {"Serif", chosen, chosen}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fGiven.toStdString());
        QFont font(c.fGiven, 12);
        QColor color(Qt::black);
        QStringList listed;
        const auto step = [&](QWidget* w) {
            auto* dialog = dynamic_cast<TFontColorDialog*>(w);
            ASSERT_NE(dialog, nullptr) << w->metaObject()->className();
            QComboBox* box = dialog->FamilyBox();
            for (int i = 0; i < box->count(); ++i) listed << box->itemText(i);
            EXPECT_EQ(box->currentText(), c.fGiven);
            if (!c.fTyped.isEmpty()) {
                box->setFocus();
                QTest::keyClicks(box, c.fTyped);
            }
            QMetaObject::invokeMethod(w, "accept", Qt::QueuedConnection);
        };
        {
            TModalPlayer player({step});
            EXPECT_TRUE(Dialogs().ChooseFont(font, color));
            EXPECT_EQ(player.pDone(), 1u);
        }
        EXPECT_EQ(font.family(), c.fBack);
        for (const QString& family : listed) EXPECT_FALSE(family.endsWith(']')) << family.toStdString();
    }
}

// The scripted font dialog answers from its queue and records what each started with.
TEST(DialogsTest, ScriptedFontAnswersComeFromTheQueue) {
    TScriptedDialogService dialogs;
    QFont font("Serif", 9);
    QColor color(Qt::black);
    dialogs.mFonts.push_back({QFont("Sans", 12), QColor(Qt::red)});
    dialogs.mFonts.push_back({std::nullopt, QColor()});
    EXPECT_TRUE(Dialogs().ChooseFont(font, color));
    EXPECT_EQ(font.family(), "Sans");
    EXPECT_EQ(color, QColor(Qt::red));
    EXPECT_FALSE(Dialogs().ChooseFont(font, color));
    EXPECT_FALSE(Dialogs().ChooseFont(font, color)); // queue empty: cancelled
    EXPECT_EQ(font.family(), "Sans");
    ASSERT_EQ(dialogs.mFontsAsked.size(), 3u);
    EXPECT_EQ(dialogs.mFontsAsked[0].first.pointSize(), 9);
    EXPECT_EQ(dialogs.mFontsAsked[1].second, QColor(Qt::red));
}

TEST(DialogsTest, ServicesNestAndTheErrorBoxShowsTheMessage) {
    TScriptedDialogService outer;
    {
        TScriptedDialogService inner;
        EXPECT_EQ(&Dialogs(), &inner);
        Application().HandleException(Exception("Disk full"));
        Application().HandleException(EAbort());
        ASSERT_EQ(inner.mAsked.size(), 1u);
        EXPECT_EQ(inner.mAsked[0].Text, "Disk full");
        EXPECT_EQ(inner.mAsked[0].Type, mtError);
    }
    EXPECT_EQ(&Dialogs(), &outer);
}

namespace {

// What the platform's dialog showed: looked at once it is up, then closed.
struct TShownDialog {
    QString fTitle;
    QWidget* fOwner = nullptr;
    Qt::WindowFlags fFlags;
    QRect fFrame;
    QStringList fFilters;
};

// Opens a dialog and closes the first modal one that shows; yAsItCloses runs as it goes.
TShownDialog NextModal(const std::function<void()>& yOpen, const std::function<void()>& yAsItCloses = {}) {
    TShownDialog shown;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        timer.stop();
        shown = {dialog->windowTitle(), dialog->parentWidget(), dialog->windowFlags(), dialog->frameGeometry(), {}};
        if (auto* files = qobject_cast<QFileDialog*>(dialog)) shown.fFilters = files->nameFilters();
        dialog->done(QDialog::Rejected);
        if (yAsItCloses) yAsItCloses();
    });
    timer.start();
    yOpen();
    return shown;
}

} // namespace

TEST(QtDialogsTest, BoxesTakeTheProgramsNameStandOnTheirOwnerAndAboveTheSplash) {
    Application().set_Title("Quillmar Outline");
    QWidget owner;
    owner.setGeometry(300, 200, 400, 300);
    owner.show();
    QApplication::setActiveWindow(&owner);
    TShownDialog box = NextModal([] { ShowMessage("Hello"); });
    EXPECT_EQ(box.fTitle, "Quillmar Outline");
    EXPECT_EQ(box.fOwner, &owner);
    EXPECT_LE((box.fFrame.center() - owner.frameGeometry().center()).manhattanLength(), 4);
    EXPECT_FALSE(box.fFlags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    box = NextModal([] { Dialogs().MessageBox("Discard changes?", QString(), MB_YESNO | MB_ICONQUESTION); });
    EXPECT_EQ(box.fTitle.trimmed(), ""); // an empty caption shows blank, not the program's name

    // A message at start-up, while the splash shows, stands above it, owned by no window.
    auto splash = std::make_unique<QWidget>(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint |
                                                         Qt::WindowStaysOnTopHint);
    splash->resize(279, 97);
    splash->show();
    box = NextModal([] { Dialogs().MessageDlg("Not an outline", mtError, {mbOK}); });
    EXPECT_EQ(box.fTitle, "Error");
    EXPECT_EQ(box.fOwner, nullptr);
    EXPECT_TRUE(box.fFlags & Qt::WindowStaysOnTopHint);
    // The splash ends on its timer while the box is open: the box stays until answered.
    QTimer::singleShot(0, [&] { splash.reset(); });
    bool stayed = false;
    NextModal([&] {
        Dialogs().MessageDlg("Not an outline", mtError, {mbOK});
        stayed = !splash;
    });
    EXPECT_TRUE(stayed);

    // Each filter once, whether its name shows its patterns and however they are spaced.
    TFileDialogRequest open;
    for (const char* filter : {"Quillmar Outline (*.tqOutline)|*.tqOutline|Text|*.txt;*.text",
                               "Quillmar Outline (*.tqOutline) | *.tqOutline|Text | *.txt; *.text"}) {
        open.Filter = filter;
        const TShownDialog files = NextModal([&] { Dialogs().OpenFile(open); });
        EXPECT_EQ(files.fFilters, (QStringList{"Quillmar Outline (*.tqOutline)", "Text (*.txt *.text)"})) << filter;
    }
    Application().set_Title(QString());
}

TEST(QtDialogsTest, TheWindowThatOpenedADialogIsActiveAgainWhenItCloses) {
    QWidget opener, elsewhere;
    opener.setGeometry(100, 100, 300, 200);
    elsewhere.setGeometry(500, 100, 200, 200);
    elsewhere.show();
    opener.show();
    TFileDialogRequest file;
    QFont font;
    QColor color;
    QStringList customColors;
    QString text;
    const std::pair<const char*, std::function<void()>> dialogs[] = {
        {"message box", [] { Dialogs().MessageBox("Replace it?", "Confirm", MB_YESNO | MB_ICONQUESTION); }},
        {"message dialog", [] { Dialogs().MessageDlg("Not an outline", mtError, {mbOK}); }},
        {"open", [&] { Dialogs().OpenFile(file); }},
        {"save", [&] { Dialogs().SaveFile(file); }},
        {"font", [&] { Dialogs().ChooseFont(font, color); }},
        {"colour", [&] { Dialogs().ChooseColor(color, customColors); }},
        {"folder", [&] { Dialogs().SelectDirectory("Folder", text); }},
        {"input", [&] { Dialogs().InputQuery("Name", "New name:", text); }},
    };
    for (const auto& [name, open] : dialogs) {
        SCOPED_TRACE(name);
        opener.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));
        // As the dialog goes, the window manager hands the focus to another window.
        NextModal(open, [&] { elsewhere.activateWindow(); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &opener; }, 1000));
    }
}

TEST(ApplicationTest, IdleHandlerRuns) {
    struct TIdle {
        int fCalls = 0;
        void mIdle(TObject*, bool& done) {
            ++fCalls;
            done = true;
        }
    } idle;
    Application().set_OnIdle(Method<&TIdle::mIdle>(&idle));
    Application().DoIdle();
    EXPECT_EQ(idle.fCalls, 1);
    Application().set_OnIdle({});
    Application().DoIdle();
    EXPECT_EQ(idle.fCalls, 1);
}

TEST(ClipboardTest, TextRichTextAndImagesRoundTripAndChangesAreSeen) {
    TClipboard clipboard;
    struct TViewer {
        int fChanges = 0;
        void mChanged(TObject*) { ++fChanges; }
    } viewer;
    clipboard.set_OnChange(Method<&TViewer::mChanged>(&viewer));
    clipboard.set_AsText("plain");
    EXPECT_TRUE(clipboard.HasText());
    EXPECT_FALSE(clipboard.HasRichText());
    EXPECT_EQ(clipboard.AsText(), "plain");
    clipboard.SetRichText("{\\rtf1 bold}", "bold");
    EXPECT_TRUE(clipboard.HasRichText());
    EXPECT_EQ(clipboard.RichText(), "{\\rtf1 bold}");
    EXPECT_EQ(clipboard.AsText(), "bold");
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    clipboard.set_Image(image);
    EXPECT_TRUE(clipboard.HasImage());
    EXPECT_EQ(clipboard.Image().size(), QSize(4, 3));
    EXPECT_GE(viewer.fChanges, 3);
    clipboard.Clear();
    EXPECT_FALSE(clipboard.HasText());
}
