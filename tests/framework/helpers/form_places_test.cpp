/*
 * Tests the keeper that stores a window's place, applies it and follows later moves, and with it
 * the search for free file names and the shell folder lookups. A fake window holds bounds, state
 * and monitor rectangles in public fields, so a test can act as the user and as the window system.
 * The usual order is to give the keeper stored values, apply them, change the window, report the
 * change and read the keeper's properties. Places that lie outside the monitors are moved or
 * shrunk to fit. The shell folder test swaps a global lookup and resets it at the end.
 */
#include "framework/helpers/form_places.h"
#include "platform/core/exceptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quill;

namespace {

// A window as the place keeper sees it: normal bounds, state, two monitors side by side.
class TFakeWindow : public TFormPlace {
public:
    QRect fBounds{100, 100, 640, 480}; // the designed bounds
    TWindowState fState = wsNormal;
    bool fVisible = true;
    // Together they cover x from 0 to 3199. The second monitor is lower, ending at y 1023 instead
    // of 1079, which matters for the expected positions below.
    QList<QRect> fMonitors{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};

    QRect BoundsRect() const override { return fBounds; }
    void SetBounds(int l, int t, int w, int h) override { fBounds = QRect(l, t, w, h); }
    TWindowState WindowState() const override { return fState; }
    void set_WindowState(TWindowState y) override { fState = y; }
    bool Visible() const override { return fVisible; }
    QList<QRect> MonitorRects() const override { return fMonitors; }
};

class FormPlacesTest : public ::testing::Test {
protected:
    // Must stay in front of fKeeper: the keeper gets this window's address, and members are built
    // in order of declaration and destroyed in reverse.
    TFakeWindow fWindow;
    TKQInitializeForm fKeeper{&fWindow, QStringLiteral("Main Form for Quillmar Outline")};
};

} // namespace

TEST_F(FormPlacesTest, UnknownPlaceKeepsTheDesignedBounds) {
    // -1 stands for a place not yet known.
    EXPECT_EQ(fKeeper.pLeft(), -1);
    EXPECT_EQ(fKeeper.pFormName(), "Main Form for Quillmar Outline");
    fKeeper.mRecordChanges(); // not yet applied: nothing recorded
    EXPECT_EQ(fKeeper.pWidth(), -1);
    fKeeper.mApplyValuesToForm();
    EXPECT_EQ(fWindow.fBounds, QRect(100, 100, 640, 480));
    EXPECT_EQ(fWindow.fState, wsNormal);
    EXPECT_TRUE(fKeeper.pHasBeenAppliedToAVisibleForm());
}

TEST_F(FormPlacesTest, StoredMaximisedWindowRestoresToItsNormalBounds) {
    // QRect built from two corner points includes both, so 50 to 849 is 800 wide and 60 to 659 is
    // 600 high.
    fKeeper.mInitializeValues(QRect(QPoint(50, 60), QPoint(849, 659)), true);
    EXPECT_EQ(fKeeper.pWidth(), 800);
    EXPECT_EQ(fKeeper.pHeight(), 600);
    fKeeper.mApplyValuesToForm();
    EXPECT_EQ(fWindow.fState, wsMaximized);
    EXPECT_EQ(fKeeper.pWindowState(), wsMaximized);
    // The normal bounds are set although the window ends up maximised, so that there is a place to
    // return to.
    EXPECT_EQ(fWindow.fBounds, QRect(50, 60, 800, 600));

    fWindow.fState = wsNormal; // the user restores the window
    // Tells the keeper about the new state. It is read from the window, so fState has to be
    // changed first.
    fKeeper.mFormCanResizeWasCalled();
    EXPECT_FALSE(fKeeper.pIsMaximized());
    fWindow.fBounds.moveTo(70, 80);
    // Recorded this time, because the values have been applied and the window is in its normal
    // state.
    fKeeper.mRecordChanges();
    EXPECT_EQ(QRect(fKeeper.pLeft(), fKeeper.pTop(), fKeeper.pWidth(), fKeeper.pHeight()), QRect(70, 80, 800, 600));
}

TEST_F(FormPlacesTest, MaximisingKeepsTheLastNormalBounds) {
    fKeeper.mInitializeValues(10, 20, 700, 500, false);
    fKeeper.mApplyValuesToForm();
    fWindow.fBounds = QRect(30, 40, 720, 520); // moved by the user
    fWindow.fState = wsMaximized;
    // At this moment the state is already maximised but the bounds are still the user's 30, 40,
    // 720, 520, and the keeper saves those. Calling it after the bounds have grown to the whole
    // monitor would come too late.
    fKeeper.mFormCanResizeWasCalled();
    EXPECT_TRUE(fKeeper.pIsMaximized());
    fWindow.fBounds = QRect(0, 0, 1920, 1080);
    fKeeper.mRecordChanges(); // not normal: ignored
    EXPECT_EQ(QRect(fKeeper.pLeft(), fKeeper.pTop(), fKeeper.pWidth(), fKeeper.pHeight()), QRect(30, 40, 720, 520));
    EXPECT_TRUE(fKeeper.pIsVisible());
}

TEST_F(FormPlacesTest, PlacesOffEveryScreenComeBackFully) {
    // A place is pulled back to the edge of the monitor it overlaps most, or the nearest one. At x
    // 1500 it shares 420 pixels of width with the first and 380 with the second, so x becomes 1920
    // - 800 = 1120. For 2500, 3000 the second monitor gives 3200 - 800 = 2400 and 1024 - 600 =
    // 424. A negative stored value drops the whole place, size included.
    const struct {
        QRect stored;
        QRect shown;
    } cases[] = {
        {{2000, 100, 800, 600}, {2000, 100, 800, 600}},  // fully on the second monitor
        {{-3000, 50, 800, 600}, {100, 100, 640, 480}},    // a negative value: designed bounds
        {{5000, 100, 800, 600}, {2400, 100, 800, 600}},   // far right: the second monitor
        {{100, 2000, 800, 600}, {100, 480, 800, 600}},    // below
        {{1500, 100, 800, 600}, {1120, 100, 800, 600}},   // mostly on the first monitor
        {{1700, 100, 800, 600}, {1920, 100, 800, 600}},   // mostly on the second monitor
        {{2500, 3000, 800, 600}, {2400, 424, 800, 600}},  // below and right: the nearer monitor
        {{10, 10, 3000, 2000}, {0, 0, 1920, 1080}},       // larger than any monitor: made to fit
    };
    for (const auto& c : cases) {
        // A new window for each row, so that the designed bounds are not those left by the row
        // before.
        TFakeWindow window;
        TKQInitializeForm keeper(&window, QStringLiteral("Image Form for Quillmar Outline"));
        keeper.mInitializeValues(c.stored, false);
        keeper.mApplyValuesToForm();
        EXPECT_EQ(window.fBounds, c.shown) << c.stored.x() << ',' << c.stored.y();
    }
}

TEST_F(FormPlacesTest, AStateChangeBringsBackAWindowLostOffScreen) {
    fKeeper.mApplyValuesToForm();
    fWindow.fBounds = QRect(200, 100, 640, 480);
    fWindow.fState = wsMinimized;
    fKeeper.mFormCanResizeWasCalled();
    EXPECT_EQ(fWindow.fBounds, QRect(200, 100, 640, 480)); // on a monitor: left alone
    // With a width of 640 the window ends left of x 0, on no monitor. Unlike a negative stored
    // value, this keeps the size and moves the window to x 0.
    fWindow.fBounds = QRect(-900, 100, 640, 480);
    fWindow.fState = wsNormal;
    fKeeper.mFormCanResizeWasCalled();
    EXPECT_EQ(fWindow.fBounds, QRect(0, 100, 640, 480));
}

TEST_F(FormPlacesTest, FreeNumberedNamesSkipFilesAndNamesHandedOut) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // One primary and one secondary file. A number is free only if neither name is taken, so 1 and
    // 2 both drop out.
    for (const char* name : {"Outline1.tqOutline", "Outline2.tqOutlineEx"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString prefix = dir.filePath(QStringLiteral("Outline"));
    const QString outline = QStringLiteral(".tqOutline"), outlineEx = QStringLiteral(".tqOutlineEx");
    // Filled in advance to show that the search overwrites both names.
    QString primary = QStringLiteral("x"), secondary = QStringLiteral("y");
    fKeeper.mFindOpenName(primary, secondary, prefix, outline, outlineEx, 1, 1000);
    EXPECT_EQ(primary, prefix + "3.tqOutline");
    EXPECT_EQ(secondary, prefix + "3.tqOutlineEx");
    // No file was created for 3, yet it is skipped because it was handed out before. An upper
    // limit of 0 does not stop the search. The calls depend on each other, so their order matters.
    fKeeper.mFindOpenName(primary, secondary, prefix, outline, outlineEx, 1, 0);
    EXPECT_EQ(primary, prefix + "4.tqOutline");
    fKeeper.mFindOpenName(primary, secondary, prefix, outline, outlineEx, 1, 4);
    EXPECT_TRUE(primary.isEmpty() && secondary.isEmpty()) << "numbers 1 to 4 are all taken";
    fKeeper.mFindOpenName(primary, secondary, prefix, outline, outlineEx, -7, 5);
    EXPECT_EQ(primary, prefix + "5.tqOutline") << "a negative start counts from 1";
}

TEST(ShellFoldersTest, MissingFoldersFailWithTheirOwnMessages) {
    // An empty path from the lookup stands for a folder that cannot be found.
    shell::SetShellFolderLookup([](shell::TShellFolder) { return QString(); });
    const struct {
        QString (*lookup)();
        const char* message;
    } cases[] = {
        {&TKQInitializeForm::mGetMyDocumentsPath, "Could not find \"My Documents\" folder location."},
        {&TKQInitializeForm::mGetPublicDocumentsPath, "Could not find the public documents folder location."},
        {&TKQInitializeForm::mGetDesktopPath, "Could not find Desktop folder location."},
    };
    for (const auto& c : cases) {
        try {
            c.lookup();
            ADD_FAILURE() << c.message;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    // This lookup returns the empty path instead of throwing.
    EXPECT_EQ(TKQInitializeForm::mLocalAppDataPath(), "");
    shell::SetShellFolderLookup([](shell::TShellFolder y) {
        return y == shell::TShellFolder::UserDocuments ? QStringLiteral("/home/u/Documents/") : QStringLiteral("/d");
    });
    // The trailing slash from the lookup is removed.
    EXPECT_EQ(TKQInitializeForm::mGetMyDocumentsPath(), "/home/u/Documents");
    // The lookup is shared by the process; null takes the test's function out again before other
    // tests run.
    shell::SetShellFolderLookup(nullptr);
}
