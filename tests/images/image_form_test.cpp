// The image window offscreen: showing and hiding by file name, an unreadable picture, the
// same file not loaded again, the picture's drawing, the popup's commands and the dialog.

#include "images/image_texts.h"
#include "images/ui/image_form.h"
#include "images/ui/image_size_edit_form.h"
#include "images/ui/picture_control.h"
#include "platform/vcl/dialog_controls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/spin_edit.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace quill {
namespace {

namespace t = texts::image;

// Each test drives one real form through its public setters, menu actions and key events, then
// reads back the window geometry, the file names and two records: the questions put to the
// scripted dialog service and the sizes handed to the update callback. GoogleTest builds a new
// fixture for every test, so neither record carries over. Most tests write a picture to the
// temporary folder, give its path to the form and check the client size that results. Clearing the
// file name first matters wherever the same path has to be loaded and fitted again.
class ImageFormTest : public ::testing::Test {
protected:
    void SetUp() override { form.set_pUpdateFunction(Method<&ImageFormTest::mUpdate>(this)); }
    // Writes a picture of one colour and returns its full path; Qt picks the file format from the
    // suffix of the name. A second call with the same name replaces the file, which the test for
    // loading the same file twice depends on.
    QString mPicture(const char* yName, QSize ySize, QColor yColor = Qt::red) {
        QImage image(ySize, QImage::Format_RGB32);
        image.fill(yColor);
        const QString path = dir.filePath(QString::fromLatin1(yName));
        image.save(path);
        return path;
    }
    void mUpdate(bool yIsMaxSize, int yWidth, int yHeight) { updates.push_back({yIsMaxSize, yWidth, yHeight}); }
    std::vector<QString> mAsked() const {
        std::vector<QString> texts;
        for (const auto& q : dialogs.mAsked) texts.push_back(q.Text);
        return texts;
    }

    // The defaulted comparison lets a test check the whole list at once, so the order and the
    // number of the callbacks count as well as their values.
    struct TUpdate {
        bool IsMaxSize;
        int Width, Height;
        bool operator==(const TUpdate&) const = default;
    };
    // Members are built in this order and destroyed in reverse, so the folder and the dialog
    // service exist before the form and outlive it.
    QTemporaryDir dir;
    vcl::TScriptedDialogService dialogs;
    TqImageForm form;
    std::vector<TUpdate> updates;
};

TEST_F(ImageFormTest, AFileShowsTheWindowFittedAndAnythingElseHidesIt) {
    EXPECT_EQ(qImageForm, &form);
    EXPECT_FALSE(form.Window()->testAttribute(Qt::WA_QuitOnClose));
    // The four limits are maximum width, maximum height, minimum width and minimum height, with 0
    // for not set. A 1000 x 500 picture under a maximum width of 400 is scaled by 0.4, which gives
    // the 400 x 200 checked below.
    form.mSetLimits({400, 0, 0, 0});
    const QString wide = mPicture("wide.png", {1000, 500});
    form.set_pImageFileName(wide);
    EXPECT_TRUE(form.mIsShown());
    EXPECT_EQ(form.pImageFileName(), wide);
    EXPECT_EQ(form.pLastLoadedImage(), wide);
    // The loaded picture keeps its own size; the limits shape only the client area.
    EXPECT_EQ(form.mPicture().size(), QSize(1000, 500));
    EXPECT_EQ(form.Window()->centralWidget()->size(), QSize(400, 200));

    form.set_pImageFileName(dir.filePath("missing.png"));
    EXPECT_FALSE(form.mIsShown());
    EXPECT_TRUE(form.pImageFileName().isEmpty());
    EXPECT_TRUE(form.pLastLoadedImage().isEmpty());
    form.set_pImageFileName(wide);
    EXPECT_TRUE(form.mIsShown());
    form.set_pImageFileName(dir.path()); // a folder is no picture file
    EXPECT_FALSE(form.mIsShown());
    EXPECT_TRUE(dialogs.mAsked.empty());
}

TEST_F(ImageFormTest, APictureLargerThanTheScreenOpensInsideItInItsRatio) {
    form.set_pImageFileName(mPicture("photo.png", {3000, 2000}));
    // Frame geometry can be relied on only once the window is on screen and the pending events are
    // handled, so both waits come before any measuring.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Window()));
    QApplication::processEvents();
    const QRect area = form.mAvailableArea();
    const QRect frame = form.Window()->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                      << frame.height() << " in " << area.width() << "x" << area.height();
    const QSize client = form.Window()->centralWidget()->size();
    // For a 3:2 picture, twice the width equals three times the height. Rounding the height by one
    // pixel shifts the difference by 3, hence the tolerance.
    EXPECT_LE(std::abs(client.width() * 2 - client.height() * 3), 3) << client.width() << "x" << client.height();
    // The frame's borders are taken off the screen area first; at least one side of the client
    // must then fill what is left, so a window that is merely small enough does not pass.
    EXPECT_TRUE(client.width() == area.width() - (frame.width() - client.width()) ||
                client.height() == area.height() - (frame.height() - client.height()))
        << "as large as the screen allows";
    // A small one opens in the bottom right corner, and the next ones too, a small one after a
    // large one included, until the user moves the window: then they keep the user's place.
    form.set_pImageFileName(QString());
    // A second form starts without any placement left by the large picture shown above.
    TqImageForm second;
    const auto framed = [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(second.Window()));
        QApplication::processEvents();
        return second.Window()->frameGeometry();
    };
    second.set_pImageFileName(mPicture("small.png", {120, 90}));
    EXPECT_EQ(framed().bottomRight(), area.bottomRight());
    second.set_pImageFileName(mPicture("large.png", {3000, 2000}));
    const QPoint pushed = framed().topLeft();
    second.set_pImageFileName(mPicture("other.png", {100, 80}));
    EXPECT_EQ(framed().bottomRight(), area.bottomRight()) << "not at the large one's place";
    EXPECT_NE(framed().topLeft(), pushed);
    EXPECT_EQ(second.Window()->centralWidget()->size(), QSize(100, 80));
    const QPoint moved = area.topLeft() + QPoint(40, 30);
    second.Window()->move(moved); // as the window manager moves it for the user
    EXPECT_EQ(framed().topLeft(), moved);
    // The large picture may need another place to fit the screen, but that must not replace the
    // one the user chose: the small picture after it returns there.
    second.set_pImageFileName(mPicture("large2.png", {3000, 2000}));
    second.set_pImageFileName(mPicture("fourth.png", {110, 70}));
    EXPECT_EQ(framed().topLeft(), moved);
}

TEST_F(ImageFormTest, AnUnreadablePictureIsReportedAndHidesTheWindow) {
    const QString good = mPicture("good.png", {120, 90});
    form.set_pImageFileName(good);
    const QString bad = dir.filePath("bad.png");
    QFile file(bad);
    // The file exists and has content, so the failure comes from reading the picture and not from
    // a missing path, which hides the window without a message.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG not really");
    file.close();
    form.set_pImageFileName(bad);
    ASSERT_EQ(mAsked().size(), 1u);
    EXPECT_TRUE(mAsked()[0].contains(bad));
    EXPECT_EQ(dialogs.mAsked[0].Type, vcl::mtError);
    // The old picture is not left under the new node's caption.
    EXPECT_FALSE(form.mIsShown());
    EXPECT_TRUE(form.mPicture().isNull());
    EXPECT_TRUE(form.pImageFileName().isEmpty());
    EXPECT_TRUE(form.pLastLoadedImage().isEmpty());
    form.set_pImageFileName(good); // the good one is loaded again
    EXPECT_TRUE(form.mIsShown());
    EXPECT_EQ(form.mPicture().size(), QSize(120, 90));
}

// Limits a document holds may be any number: the window never outgrows its screen's room.
TEST_F(ImageFormTest, HugeLimitsFitTheWindowToTheScreen) {
    const QString small = mPicture("small.jpg", {160, 120});
    // The room depends on the screen the test runs on, so the sizes are checked against it and not
    // against fixed numbers.
    const QSize room = form.mClientRoom();
    ASSERT_TRUE(room.isValid());
    for (const TImageSizeLimits limits : {TImageSizeLimits{0, 0, 2000000000, 0}, TImageSizeLimits{0, 0, 0, 2000000000},
                                          TImageSizeLimits{2000000000, 2000000000, 2000000000, 2000000000}}) {
        // Without this the second and third rounds would set a name the form already holds, and
        // the new limits would not be applied.
        form.set_pImageFileName(QString());
        form.mSetLimits(limits);
        form.set_pImageFileName(small);
        const QSize client = form.Window()->centralWidget()->size();
        EXPECT_LE(client.width(), room.width());
        EXPECT_LE(client.height(), room.height());
        // The tolerance covers rounding to whole pixels: 1026 x 770, for instance, has a ratio of
        // 1.3325 instead of 1.3333.
        EXPECT_NEAR(double(client.width()) / client.height(), 160.0 / 120, 0.02) << "in the picture's ratio";
    }
}

TEST_F(ImageFormTest, TheSameFileIsNotLoadedAgain) {
    const QString path = mPicture("a.png", {100, 100});
    form.set_pImageFileName(path);
    // Both the file and the limits change under an unchanged name, and neither shows until the
    // name is cleared. After that the 200 x 80 picture is read and its width raised to the minimum
    // of 300, a factor of 1.5, giving 300 x 120.
    mPicture("a.png", {200, 80});
    form.mSetLimits({0, 0, 300, 0});
    form.set_pImageFileName(path);
    EXPECT_EQ(form.mPicture().size(), QSize(100, 100));
    EXPECT_EQ(form.Window()->centralWidget()->size(), QSize(100, 100));
    form.set_pImageFileName(QString());
    form.set_pImageFileName(path);
    EXPECT_EQ(form.mPicture().size(), QSize(200, 80));
    EXPECT_EQ(form.Window()->centralWidget()->size(), QSize(300, 120));
}

TEST_F(ImageFormTest, ThePictureIsDrawnCentredAndProportional) {
    form.set_pImageFileName(mPicture("square.png", {100, 100}, Qt::blue));
    // The client is three times as wide as the square picture, which therefore covers x from 100
    // to 199. The pixel at 150 lies inside it and the one at 20 in the left margin.
    form.set_ClientSize(300, 100);
    const QImage shot = form.qImage->Widget()->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(300, 100));
    EXPECT_EQ(QColor(shot.pixel(150, 50)), QColor(Qt::blue));
    EXPECT_NE(QColor(shot.pixel(20, 50)), QColor(Qt::blue));
    EXPECT_EQ(TPictureControl::mTargetRect({100, 100}, {300, 100}), QRect(100, 0, 100, 100));
    // Here the width binds: 200 x 100 is halved to 100 x 50, and the 50 rows left over are split
    // into 25 above and 25 below.
    EXPECT_EQ(TPictureControl::mTargetRect({200, 100}, {100, 100}), QRect(0, 25, 100, 50));
    EXPECT_EQ(form.qImage->mScaledCopy({40, 40}).size(), QSize(40, 40));
}

TEST_F(ImageFormTest, PopupCommandsInOrderWithTheirKeys) {
    const vcl::TMenuItem* items = form.qImageFormMain_PopupMenu->Items();
    const char* names[] = {t::kHelpAction, "", t::kMainFormFocusAction, t::kOnTopAction, "", t::kPreviousAction,
                           t::kNextAction, "", t::kSaveMaximumAction, t::kSaveMinimumAction, "", t::kLimitsAction};
    // The loop below indexes the names by menu position, so a different count has to end the test
    // here.
    ASSERT_EQ(items->Count(), int(std::size(names)));
    for (int i = 0; i < items->Count(); ++i) EXPECT_EQ(items->Items(i)->Name(), QString::fromLatin1(names[i]));
    EXPECT_EQ(form.mCommand(t::kMainFormFocusAction)->ShortCut(), QKeySequence(QStringLiteral("Alt+I")));
    EXPECT_EQ(form.mCommand(t::kPreviousAction)->ShortCut(), QKeySequence(Qt::Key_Up));
    EXPECT_EQ(form.mCommand(t::kNextAction)->ShortCut(), QKeySequence(Qt::Key_Down));
    // Kept on top: owned by the main window, above it only, never above every window.
    vcl::TMainForm main;
    // The main window is shown first so that it has a native window handle for the owner to be
    // compared with.
    main.Show();
    form.set_pMainForm(&main);
    form.set_pImageFileName(mPicture("a.png", {80, 60}));
    // Read anew at each check, because the owner changes with every switch of the command.
    const auto owner = [&] { return form.Window()->windowHandle()->transientParent(); };
    EXPECT_TRUE(form.pKeepOnTop());
    EXPECT_EQ(form.Window()->windowType(), Qt::Tool);
    EXPECT_EQ(owner(), main.Window()->windowHandle());
    // Chosen from the popup: unticked, a window of its own; then ticked again. The frame stays
    // where the user put it.
    form.Window()->move(form.Window()->pos() - QPoint(41, 29)); // as the window manager moves it for the user
    QApplication::processEvents();
    const QPoint place = form.Window()->frameGeometry().topLeft();
    QAction* onTop = form.mCommand(t::kOnTopAction)->Action();
    onTop->trigger();
    EXPECT_EQ(form.Window()->frameGeometry().topLeft(), place);
    EXPECT_FALSE(form.pKeepOnTop());
    EXPECT_FALSE(onTop->isChecked());
    EXPECT_EQ(form.Window()->windowType(), Qt::Window);
    EXPECT_EQ(owner(), nullptr);
    // Changing a widget's window flags in Qt hides it, so the form has to be visible again after
    // the switch.
    EXPECT_TRUE(form.mIsShown());
    onTop->trigger();
    EXPECT_TRUE(form.pKeepOnTop());
    EXPECT_TRUE(onTop->isChecked());
    EXPECT_EQ(form.Window()->windowType(), Qt::Tool);
    EXPECT_EQ(owner(), main.Window()->windowHandle());
    EXPECT_FALSE(form.Window()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(form.mIsShown());
    EXPECT_EQ(form.Window()->frameGeometry().topLeft(), place);
    // The main form is local to this test and is destroyed before the fixture's form, which must
    // not keep a pointer to it.
    form.set_pMainForm(nullptr);

    // A limit counts from 60 upwards, so 60 appears in the caption while 59 reads as not set. The
    // popup handler is called directly to refresh the caption without opening a menu.
    form.mSetLimits({400, 0, 60, 59});
    form.qImageFormMain_PopupMenuPopup(nullptr);
    EXPECT_EQ(form.mCommand(t::kLimitsAction)->Caption(),
              "Edit Image Size Bounds - MAXIMUM Width = 400; Height = not set; minimum width = 60; height = not set;");
}

TEST_F(ImageFormTest, SavingTheSizeCallsBackWithTheClientSize) {
    form.set_pImageFileName(mPicture("a.png", {250, 150}));
    form.mCommand(t::kSaveMaximumAction)->Action()->trigger();
    form.mCommand(t::kSaveMinimumAction)->Action()->trigger();
    EXPECT_EQ(updates, (std::vector<TUpdate>{{true, 250, 150}, {false, 250, 150}}));
    form.set_pUpdateFunction({});
    form.mCommand(t::kSaveMaximumAction)->Action()->trigger(); // no callback: nothing
    EXPECT_EQ(updates.size(), 2u);
}

TEST_F(ImageFormTest, TheDialogStoresConsistentLimitsOnly) {
    form.mSetLimits({400, 300, 0, 0});
    vcl::TModalScript script;
    // The step is queued before the command is triggered, since it acts on the dialog while that
    // is open. A minimum width of 500 against a maximum of 400 is refused and the dialog stays
    // modal; once the maximum is cleared, 500 and 120 are accepted.
    script.mSteps.push_back([](vcl::TForm& f) {
        auto& d = static_cast<TImageSizeEditForm&>(f);
        EXPECT_EQ(d.mLimits(), (TImageSizeLimits{400, 300, 0, 0}));
        EXPECT_EQ(d.qMaxWidthSpinEdit->SpinBox()->maximum(), 5000);
        EXPECT_EQ(d.qMaxWidthSpinEdit->SpinBox()->singleStep(), 20);
        d.qMinWidthSpinEdit->SpinBox()->setValue(500); // as the user types
        d.qSaveAndCloseButton->Click();                // refused: minimum above maximum
        EXPECT_TRUE(d.Modal());
        d.qClearMaximumButton->Click();
        d.qMinHeightSpinEdit->SpinBox()->setValue(120);
        d.qSaveAndCloseButton->Click();
    });
    form.mCommand(t::kLimitsAction)->Action()->trigger();
    ASSERT_EQ(dialogs.mAsked.size(), 1u);
    EXPECT_EQ(dialogs.mAsked[0].Text, t::kWidthInconsistent);
    EXPECT_EQ(dialogs.mAsked[0].Caption, t::kInconsistentCaption);
    EXPECT_EQ(form.mLimits(), (TImageSizeLimits{0, 0, 500, 120}));
    // One save calls back twice, the maximum pair first; the cleared maximum is passed on as
    // zeros. The refused attempt adds no entry.
    EXPECT_EQ(updates, (std::vector<TUpdate>{{true, 0, 0}, {false, 500, 120}}));
}

TEST_F(ImageFormTest, ClosingTheDialogAfterAnEditAsksToDiscard) {
    TImageSizeEditForm dialog;
    // Limits set from code do not count as an edit, so the first close query leaves the flag true
    // and asks nothing.
    dialog.mSetLimits({100, 100, 0, 0});
    bool closed = true;
    dialog.FormCloseQuery(nullptr, closed); // nothing edited: closes without a question
    EXPECT_TRUE(closed);
    dialog.qMaxHeightSpinEdit->SpinBox()->setValue(50);
    // The answers are used up in order: the first query is told No and keeps the dialog open, the
    // second is told Yes and lets it close.
    dialogs.mAnswers = {vcl::IDNO, vcl::IDYES};
    dialog.FormCloseQuery(nullptr, closed);
    EXPECT_FALSE(closed);
    dialog.FormCloseQuery(nullptr, closed);
    EXPECT_TRUE(closed);
    ASSERT_EQ(dialogs.mAsked.size(), 2u);
    EXPECT_EQ(dialogs.mAsked[0].Text, t::kDiscardChanges);
    EXPECT_TRUE(dialogs.mAsked[0].Flags & vcl::MB_DEFBUTTON2);
}

// The close button and Escape in the window close it alike.
TEST_F(ImageFormTest, ClosingTheWindowOrEscapeForgetsTheFile) {
    const QString path = mPicture("a.png", {80, 80});
    form.set_pImageFileName(path);
    form.Close();
    EXPECT_FALSE(form.mIsShown());
    EXPECT_TRUE(form.pImageFileName().isEmpty());
    form.set_pImageFileName(path);
    EXPECT_TRUE(form.mIsShown());
    // The window has to be active before the key is sent. Escape goes to the picture control, not
    // to the window itself, so this also covers the key reaching the form from its child.
    form.mTakeTheFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window()));
    QTest::keyClick(form.qImage->Widget(), Qt::Key_Escape);
    EXPECT_FALSE(form.mIsShown());
    EXPECT_TRUE(form.pImageFileName().isEmpty());
    // With the last loaded name forgotten too, setting the same path once more opens the window
    // again instead of being taken as unchanged.
    EXPECT_TRUE(form.pLastLoadedImage().isEmpty());
    form.set_pImageFileName(path);
    EXPECT_TRUE(form.mIsShown());
}

} // namespace
} // namespace quill
