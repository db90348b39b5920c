// Clipboard picture capture in the shown main window: arming and its two messages, the
// pictures saved with their child nodes, what is ignored, and the armed key let go.

#include "tests/mainwindow/main_window_fixture.h"

#include "mainwindow/commands/capture_texts.h"
#include "platform/picture/picture_reader.h"
#include "platform/vcl/clipboard.h"
#include "tests/support/jpeg_samples.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace quill::testing {
namespace {

// 2026-03-04 05:06:07.089 local time, and seconds after it.
int gSecondsLater = 0;
// Reads gSecondsLater at each call, so a test moves the clock by assigning that variable, without
// handing the form a new function.
TDateTime FrozenNow() {
    return QDateTimeToDateTime(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 89)).addSecs(gSecondsLater));
}
// Year, month, day, hour, minute, second and a three-digit millisecond, zero-padded and run
// together: 2026 03 04 05 06 07 089. It holds while gSecondsLater is 0.
const QString kFrozenName = "20260304050607089";

// Arming stores a key in the tab list, Copy puts a picture on the clipboard, and the form's watch
// saves a file in shots and adds a child to the armed key. The tests look at files, children and
// recorded dialogs straight after Copy, without running the event loop, so the capture has to be
// finished when the clipboard call returns.
class ClipboardCaptureTest : public MainWindowFixture {
protected:
    // The base fixture goes first because the steps after it use its form. gSecondsLater is a
    // global and would otherwise keep the 60 that one test sets. The text put on the clipboard
    // last replaces whatever it held, so a test starts with no picture there.
    void SetUp() override {
        MainWindowFixture::SetUp();
        gSecondsLater = 0;
        form->FpClock = &FrozenNow;
        tab = mOpen("a");
        ASSERT_TRUE(mShowActive());
        tree = tab->pTreeView();
        tree->Items().GetFirstNode()->Expand(true);
        shots = mPath("shots");
        QDir().mkpath(shots);
        vcl::TClipboard().set_AsText("nothing yet");
    }
    // mKey and mNode take the same index for the same outline entry. The tree has one level more
    // than the keys: its first node stands for the root, Item(0) below it for the root's key, and
    // the entries hang under that.
    TKTRoot::TKey* mKey(int i) const { return tab->pRoot()->pKey()->GetpItem(i); }
    vcl::TTreeNode* mNode(int i) const { return tree->Items().GetFirstNode()->Item(0)->Item(i); }
    void mSelect(int i) {
        tree->set_Selected(mNode(i));
        QApplication::processEvents();
    }
    void mArmCommand() { mAction("qAcceptClipboardImagesAction")->Execute(); }
    // Developer mode on, the first node's reference set, the node selected, the command given.
    void mArm(const QString& yReference) {
        // The command toggles, so calling this while key 0 is already armed switches capture off.
        // Tests that arm again disarm first.
        form->FpHasBeenUnlocked = true;
        mKey(0)->pExternalReference->set_pValue(yReference);
        mSelect(0);
        mArmCommand();
    }
    // Null means that capture is off.
    TKTRoot::TKey* mArmed() const { return form->pTabList()->pActiveClipboardImageCaptureKey(); }
    // The caption is the user's visible sign of the state: "about" in lower case while armed,
    // "About" otherwise.
    QString mAbout() const { return mAction("qHelpAboutAction")->Caption(); }
    // One solid colour, so two calls with the same arguments give equal pictures and a different
    // size is enough to make a different one. The tests on repeated copies depend on both.
    static QImage Picture(int yWidth = 40, int yHeight = 30, QImage::Format yFormat = QImage::Format_RGB32) {
        QImage image(yWidth, yHeight, yFormat);
        image.fill(QColor(20, 120, 220));
        return image;
    }
    static void Copy(const QImage& yImage) { vcl::TClipboard().set_Image(yImage); }
    // Sorted by name, not by time of capture; mChildTitles gives the order in which the pictures
    // were added.
    QStringList mFiles() const { return QDir(shots).entryList(QDir::Files, QDir::Name); }
    std::vector<QString> mChildTitles() const {
        std::vector<QString> titles;
        for (int i = 0; i < mKey(0)->Count(); ++i) titles.push_back(mKey(0)->GetpItem(i)->pTitle->pValue());
        return titles;
    }

    // mKey reads through this pointer, so a test that closes the outline must assign it again
    // before it asks for a key.
    TKTreeOneTree* tab = nullptr;
    vcl::TTreeView* tree = nullptr;
    QString shots;
};

TEST_F(ClipboardCaptureTest, ArmingTakesTheFolderOfTheReferenceOrSaysWhyNot) {
    const QString missing = mPath("gone");
    const struct {
        QString reference;
        bool armed;
        QString message;
    } cases[] = {
        {shots, true, ""},
        {shots + " | -p | /elsewhere", true, ""},   // only the main reference counts
        {"<b>/shots", true, ""},                      // a path token, resolved
        {"<b>\\shots", true, ""},
        {"", false, texts::kCaptureReferenceIsEmpty},
        {"  |  -p", false, texts::kCaptureReferenceIsEmpty},
        {missing, false, "Reference path of this node does not exist. \"" + missing + "\""},
        {mPath("a.tqOutline"), false, "Reference path of this node does not exist. \"" + mPath("a.tqOutline") + "\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference.toStdString());
        dialogs->mAsked.clear();
        // Without this, key 0 would still be armed from the case before, and the command in mArm
        // would turn capture off instead of arming it.
        form->pTabList()->set_pActiveClipboardImageCaptureKey(nullptr);
        mArm(c.reference);
        // The stored key, the caption and the clipboard watch have to change together; a refused
        // reference leaves all three off.
        EXPECT_EQ(mArmed(), c.armed ? mKey(0) : nullptr);
        EXPECT_EQ(mAbout(), c.armed ? "about" : "About");
        EXPECT_EQ(form->mIsClipboardViewer(), c.armed);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs->mAsked.empty());
        } else {
            ASSERT_EQ(dialogs->mAsked.size(), 1u);
            EXPECT_EQ(dialogs->mAsked[0].Text, c.message);
        }
    }
}

TEST_F(ClipboardCaptureTest, TheCommandTogglesAndMovesAndDoesNothingOutsideDeveloperMode) {
    mKey(0)->pExternalReference->set_pValue(shots);
    mKey(1)->pExternalReference->set_pValue(shots);
    mSelect(0);
    mArmCommand();
    EXPECT_EQ(mArmed(), nullptr) << "developer mode is off";
    EXPECT_EQ(mAbout(), "About");
    EXPECT_TRUE(dialogs->mAsked.empty());

    // The selection and the reference are as they were for the refused command, so the developer
    // mode flag alone makes the difference.
    form->FpHasBeenUnlocked = true;
    mArmCommand();
    EXPECT_EQ(mArmed(), mKey(0));
    mSelect(1);
    mArmCommand();
    EXPECT_EQ(mArmed(), mKey(1)) << "moved to the other node, still on";
    EXPECT_EQ(mAbout(), "about");
    mArmCommand();
    EXPECT_EQ(mArmed(), nullptr) << "given again on the armed node";
    EXPECT_EQ(mAbout(), "About");
    EXPECT_FALSE(form->mIsClipboardViewer());

    // The top node of the tree shows the root, which has no key: off.
    mSelect(1);
    // Capture was off, so this arms key 1 first. The null after the next command then shows that
    // the top node switches capture off, not that nothing was armed.
    mArmCommand();
    tree->set_Selected(tree->Items().GetFirstNode());
    mArmCommand();
    EXPECT_EQ(mArmed(), nullptr);
}

TEST_F(ClipboardCaptureTest, APictureBecomesAJpegFileAndAChildPointingAtIt) {
    mArm(shots + " | ignored");
    ASSERT_EQ(mArmed(), mKey(0));
    QImage picture = Picture(64, 48, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // The left half, x below 32, becomes opaque red; the right half stays fully transparent.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 32; ++x) picture.setPixelColor(x, y, QColor(200, 30, 40));
    Copy(picture);

    // An assertion, because the checks below open this file and take the first child.
    ASSERT_EQ(mFiles(), QStringList{kFrozenName + ".jpg"});
    ASSERT_EQ(mKey(0)->Count(), 1);
    TKTRoot::TKey* child = mKey(0)->GetpItem(0);
    EXPECT_EQ(child->pTitle->pValue(), kFrozenName + ".jpg");
    EXPECT_EQ(child->pExternalReference->pValue(), "<~>/" + kFrozenName + ".jpg");
    EXPECT_TRUE(tab->pReadyToBeSaved()) << "the outline is changed";
    EXPECT_EQ(mNode(0)->Count(), 1) << "the new node is shown";
    // The child's reference leads back to the file.
    QString main, parameters, directory;
    // The child stores a path with a token, not an absolute one, so it is resolved as the form
    // would resolve it. Canonical paths are compared since the two spellings may differ; they
    // would both be empty for a missing file, but the listing above has already shown that it
    // exists.
    TqKTreeForm::mSplitTheNodeReference(child, form->mActiveOutlineFolder(), form->pCustomBasePathForm(),
                                        form->mSettingsFileFolder(), main, parameters, directory);
    EXPECT_EQ(QFileInfo(TqKTreeForm::mReferenceAsPath(main)).canonicalFilePath(),
              QFileInfo(QDir(shots).filePath(kFrozenName + ".jpg")).canonicalFilePath());

    QImageReader reader(QDir(shots).filePath(kFrozenName + ".jpg"));
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage back = reader.read();
    ASSERT_EQ(back.size(), QSize(64, 48));
    // One sample from the middle of each half, 24 pixels from the border at x = 32, so that JPEG
    // smearing along the edge cannot reach them. The tolerance of 12 allows for the lossy coding.
    const QColor painted = back.pixelColor(8, 24), clear = back.pixelColor(56, 24);
    EXPECT_NEAR(painted.red(), 200, 12);
    EXPECT_NEAR(painted.green(), 30, 12);
    EXPECT_GT(clear.lightness(), 245) << "transparency laid onto white";
    EXPECT_TRUE(dialogs->mAsked.empty());
}

// The clock stands still, so all three captures want the same name, and the later ones get -1 and
// -2. The sizes differ to keep the rule about a repeated picture out of play. In the file list "-"
// sorts before ".", which puts the unnumbered name last, while the child titles keep the order of
// capture.
TEST_F(ClipboardCaptureTest, TwoPicturesInOneMillisecondAreBothKept) {
    mArm(shots);
    Copy(Picture());
    Copy(Picture(10, 10));
    Copy(Picture(12, 10));
    EXPECT_EQ(mFiles(), (QStringList{kFrozenName + "-1.jpg", kFrozenName + "-2.jpg", kFrozenName + ".jpg"}));
    EXPECT_EQ(mChildTitles(), (std::vector<QString>{kFrozenName + ".jpg", kFrozenName + "-1.jpg", kFrozenName + "-2.jpg"}));
    EXPECT_EQ(QImageReader(QDir(shots).filePath(kFrozenName + "-1.jpg")).size(), QSize(10, 10));
}

// One copy can reach the watch twice at once (the clipboard's old owner gone as the new one
// takes over): that second notice is skipped, and only it. The same picture is captured
// again after another one, after a text, when copied again later, at a third notice, and
// after capture was armed anew.
TEST_F(ClipboardCaptureTest, OnePictureThatArrivesTwiceIsCapturedOnce) {
    mArm(shots);
    Copy(Picture());
    Copy(Picture());
    EXPECT_EQ(mFiles().size(), 1);
    EXPECT_EQ(mKey(0)->Count(), 1);
    // A different picture in between ends the pair: it and the repeated first one are both saved,
    // 1 + 2 = 3 files.
    Copy(Picture(10, 10));
    Copy(Picture());
    EXPECT_EQ(mFiles().size(), 3);
    vcl::TClipboard().set_AsText("between");
    Copy(Picture());
    EXPECT_EQ(mFiles().size(), 4);
    // Nothing but the clock changes before the next copy of the same picture, so the elapsed time
    // alone makes it count as new.
    gSecondsLater = 60;
    Copy(Picture());
    EXPECT_EQ(mFiles().size(), 5) << "copied again a minute later";
    Copy(Picture());
    EXPECT_EQ(mFiles().size(), 5) << "the second notice of that copy";
    // The skipped notice used up the pair, so this one is taken although the clock has not moved
    // since.
    Copy(Picture());
    EXPECT_EQ(mFiles().size(), 6) << "a third notice is a new copy";
    // The picture and the time stay the same from here on; switching off and arming again has to
    // forget the last capture, which brings the seventh file.
    mArmCommand(); // off
    mArm(shots);
    Copy(Picture());
    EXPECT_EQ(mFiles().size(), 7);
    EXPECT_EQ(mKey(0)->Count(), 7);
}

TEST_F(ClipboardCaptureTest, WhatIsNoPictureIsIgnored) {
    mArm(shots);
    vcl::TClipboard().set_AsText("some text");
    vcl::TClipboard().SetRichText("{\\rtf1 text}", "text");
    // The type promises a PNG but the bytes are none, so the watch must not go by the format name
    // alone. The Qt clipboard takes ownership of the object, hence no delete.
    auto* bytes = new QMimeData;
    bytes->setData("image/png", "not a picture at all");
    QGuiApplication::clipboard()->setMimeData(bytes);
    vcl::TClipboard().Clear();
    EXPECT_TRUE(mFiles().isEmpty());
    EXPECT_EQ(mKey(0)->Count(), 0);
    EXPECT_TRUE(dialogs->mAsked.empty());
    EXPECT_EQ(mArmed(), mKey(0)) << "capture stays on";
}

// A picture the reader refuses gives the error box with the reason the image window gives
// for the same file, and no file, no child.
TEST_F(ClipboardCaptureTest, ARefusedPictureGivesTheErrorBoxWithItsReasonAndNoChild) {
    mArm(shots);
    const QByteArray jpeg = EncodeJpeg(SamplePicture(120, 90), TJpegKind::Baseline);
    const QByteArray truncated = jpeg.left(jpeg.size() * 2 / 3);
    const struct {
        const char* what;
        std::function<void()> copy;
        QString reason;
    } cases[] = {
        {"too wide", [] { Copy(Picture(vcl::kMaxClipboardPictureSide + 1, 1)); },
         "Its size of 32769 x 1 pixels is beyond 100 megapixels or 32768 pixels a side."},
        {"a truncated JPEG",
         [&] {
             auto* data = new QMimeData;
             data->setData("image/jpeg", truncated);
             data->setImageData(Picture(2, 2)); // an X clipboard with a picture format says it holds one
             QGuiApplication::clipboard()->setMimeData(data);
         },
         picture::ReadPictureBytes(truncated).Error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs->mAsked.clear();
        c.copy();
        ASSERT_EQ(dialogs->mAsked.size(), 1u);
        EXPECT_EQ(dialogs->mAsked[0].Type, vcl::mtError);
        EXPECT_EQ(dialogs->mAsked[0].Text, "The picture on the clipboard was not taken: " + c.reason);
        EXPECT_TRUE(mFiles().isEmpty());
        EXPECT_EQ(mKey(0)->Count(), 0);
    }
    // The expected reason comes from the reader itself; were it empty, the comparison in the loop
    // would pass without any reason being shown.
    EXPECT_FALSE(picture::ReadPictureBytes(truncated).Error.isEmpty());
    // The limit is inclusive: 32768 pixels on a side still pass.
    Copy(Picture(vcl::kMaxClipboardPictureSide, 1));
    EXPECT_EQ(mFiles().size(), 1) << "a picture at the cap is taken";
}

TEST_F(ClipboardCaptureTest, AFolderThatIsGoneSavesNothingAndCaptureStaysOn) {
    mArm(shots);
    ASSERT_TRUE(QDir(shots).removeRecursively());
    Copy(Picture());
    EXPECT_EQ(mKey(0)->Count(), 0);
    EXPECT_EQ(mArmed(), mKey(0));
    EXPECT_TRUE(dialogs->mAsked.empty());
    QDir().mkpath(shots);
    // The same picture at the same frozen time as the copy that was lost. It must be taken, so a
    // copy that saved nothing may not count as the first notice of a pair.
    Copy(Picture());
    EXPECT_EQ(mKey(0)->Count(), 1) << "back once the folder is";
}

TEST_F(ClipboardCaptureTest, AWriteFailureReachesTheErrorBoxAndAddsNoChild) {
    mArm(shots);
    // The file-size limit cuts the write short: the part written is removed.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process. Just the soft limit is lowered, since an ordinary process could not raise the hard
    // one again.
    rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Copy(Picture());
    // Restored before any check, because the limit holds for the whole process and a failing
    // assertion would leave the test with it still in force.
    setrlimit(RLIMIT_FSIZE, &old);
    ASSERT_EQ(dialogs->mAsked.size(), 1u);
    EXPECT_EQ(dialogs->mAsked[0].Type, vcl::mtError);
    EXPECT_TRUE(dialogs->mAsked[0].Text.startsWith("Could not write the file")) << dialogs->mAsked[0].Text.toStdString();
    EXPECT_EQ(mKey(0)->Count(), 0);
    EXPECT_TRUE(mFiles().isEmpty());
}

TEST_F(ClipboardCaptureTest, ClosingTheOutlineOrDeletingTheNodeLetsTheKeyGo) {
    // The armed key freed with its parent: capture goes off at once, the caption with it.
    mKey(1)->mAddItem()->pExternalReference->set_pValue(shots);
    tree->Items().GetFirstNode()->Item(0)->Item(1)->Expand(false);
    form->FpHasBeenUnlocked = true;
    tree->set_Selected(mNode(1)->Item(0));
    mArmCommand();
    ASSERT_EQ(mArmed(), mKey(1)->GetpItem(0));
    // Deletes the armed key through its parent, without the command or the tab list being
    // involved.
    mKey(1)->Delete(0);
    EXPECT_EQ(mArmed(), nullptr);
    EXPECT_EQ(mAbout(), "About");

    // An outline closed while armed, and another opened in its place (new keys may take the
    // freed addresses): a picture then saves nothing.
    mArm(shots);
    ASSERT_EQ(mArmed(), mKey(0));
    dialogs->mAnswers.push_back(vcl::IDNO); // not saved
    form->pTabList()->mCloseActiveTab();
    EXPECT_EQ(form->pTabList()->Count(), 0);
    EXPECT_EQ(mArmed(), nullptr);
    EXPECT_EQ(mAbout(), "About");
    EXPECT_FALSE(form->mIsClipboardViewer());
    // The closed outline took its keys with it, so tab must point to the new one before mKey is
    // used.
    tab = mOpen("b");
    mKey(0)->pExternalReference->set_pValue(shots);
    Copy(Picture());
    EXPECT_TRUE(mFiles().isEmpty());
    EXPECT_EQ(mKey(0)->Count(), 0);
}

TEST_F(ClipboardCaptureTest, AKeyInNoOpenOutlineSwitchesCaptureOff) {
    // A key of an outline that no tab shows.
    auto loose = std::make_unique<TKTRoot>();
    TKTRoot::TKey* key = loose->pKey()->mAddItem();
    key->pExternalReference->set_pValue(shots);
    // Set directly, past the command and its checks, as the command works on a selected node and
    // this key has none. The setter by itself already changes the caption.
    form->pTabList()->set_pActiveClipboardImageCaptureKey(key);
    ASSERT_EQ(mAbout(), "about");
    Copy(Picture());
    // The arriving picture is what reveals that no open outline holds the key. Capture has to let
    // it go here, as the key is freed with its root at the end of the test.
    EXPECT_EQ(mArmed(), nullptr);
    EXPECT_EQ(mAbout(), "About");
    EXPECT_TRUE(mFiles().isEmpty());
    EXPECT_EQ(key->Count(), 0);
}

} // namespace
} // namespace quill::testing
