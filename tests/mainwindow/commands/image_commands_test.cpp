// The main window's image operations: the picture of a node or of its nearest ancestor
// with one, hidden for inactive nodes and missing files, the key remembered only while it
// lives, and the limits stored into the selected node's Reference.

#include "images/image_texts.h"
#include "images/ui/image_form.h"
#include "tests/mainwindow/main_window_fixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>
#include <sys/stat.h>

namespace quill::testing {
namespace {

class ImageCommandsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        image = std::make_unique<TqImageForm>();
        MainWindowFixture::SetUp();
        tab = mOpen("a");
        ASSERT_TRUE(mShowActive());
        tree = tab->pTreeView();
        // top: the picture folder; "first": <a>/tree.png; its child "leaf" has no reference.
        mTop()->pExternalReference->set_pValue(folder.path());
        mFirst()->pExternalReference->set_pValue("<a>/tree.png");
        mLeaf()->pTitle->set_pValue("leaf");
        mPicture("tree.png", {300, 200});
        tree->Items().GetFirstNode()->Expand(true);
    }
    void TearDown() override {
        MainWindowFixture::TearDown();
        image.reset();
    }
    TKTRoot::TKey* mTop() const { return tab->pRoot()->pKey(); }
    TKTRoot::TKey* mFirst() const { return mTop()->GetpItem(0); }
    TKTRoot::TKey* mLeaf() const { return mFirst()->Count() ? mFirst()->GetpItem(0) : mFirst()->mAddItem(); }
    void mPicture(const char* yName, QSize ySize) {
        QImage picture(ySize, QImage::Format_RGB32);
        picture.fill(Qt::green);
        picture.save(mPath(yName));
    }
    void mSelect(TKTRoot::TKey* yKey) {
        for (vcl::TTreeNode* node = tree->Items().GetFirstNode(); node; node = node->GetNext())
            if (TqKTreeForm::mKeyOfTreeNode(node) == yKey) {
                tree->set_Selected(node);
                QApplication::processEvents();
                return;
            }
        FAIL() << "no tree node";
    }
    bool mShown() const { return image->mIsShown(); }

    std::unique_ptr<TqImageForm> image;
    TKTreeOneTree* tab = nullptr;
    vcl::TTreeView* tree = nullptr;
};

TEST_F(ImageCommandsTest, ANodeShowsItsParentsPictureCaptionedWithTheParentsTitle) {
    mSelect(mLeaf());
    ASSERT_TRUE(mShown());
    EXPECT_EQ(QFileInfo(image->pImageFileName()).canonicalFilePath(), QFileInfo(mPath("tree.png")).canonicalFilePath());
    EXPECT_EQ(image->Caption(), "first");
    EXPECT_EQ(form->FpImageKey, mFirst());
    EXPECT_EQ(image->pMainForm(), form.get());
    EXPECT_TRUE(form->mImageWindowIsVisible());
    mSelect(mTop()->GetpItem(1)); // "second": no picture up its line
    EXPECT_FALSE(mShown());
    EXPECT_FALSE(form->mImageWindowIsVisible());
}

TEST_F(ImageCommandsTest, InactiveNodesAndMissingFilesHideTheWindow) {
    mSelect(mLeaf());
    ASSERT_TRUE(mShown());
    mLeaf()->pNodeIsActive->set_pValue(false);
    EXPECT_FALSE(mShown());
    mLeaf()->pNodeIsActive->set_pValue(true);
    mSelect(mTop()->GetpItem(1));
    mSelect(mLeaf());
    ASSERT_TRUE(mShown());
    mFirst()->pNodeIsActive->set_pValue(false); // an inactive ancestor
    form->mShowTheNodeImage(mLeaf());
    EXPECT_FALSE(mShown());
    mFirst()->pNodeIsActive->set_pValue(true);
    mFirst()->pExternalReference->set_pValue("<a>/none.png");
    form->mShowTheNodeImage(mLeaf());
    EXPECT_FALSE(mShown());
}

// Clicked in the tree: a node whose picture cannot be read shows the error and no window,
// never the picture before under its own title.
TEST_F(ImageCommandsTest, AnUnreadablePictureLeavesNoOldPictureUnderTheNewTitle) {
    QFile bad(mPath("bad.png"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("\x89PNG not really");
    bad.close();
    TKTRoot::TKey* second = mTop()->GetpItem(1);
    second->pExternalReference->set_pValue("<a>/bad.png");
    form->Window()->show();
    auto* view = qobject_cast<QAbstractItemView*>(tree->Widget());
    ASSERT_TRUE(view);
    const auto click = [&](TKTRoot::TKey* yKey) {
        vcl::Application().DoIdle(); // as the event loop does between clicks
        for (vcl::TTreeNode* node = tree->Items().GetFirstNode(); node; node = node->GetNext())
            if (TqKTreeForm::mKeyOfTreeNode(node) == yKey)
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, node->DisplayRect(true).center());
        QApplication::processEvents();

    };
    click(mFirst());
    ASSERT_TRUE(mShown());
    const std::size_t asked = dialogs->mAsked.size();
    click(second);
    EXPECT_EQ(TqKTreeForm::mKeyOfTreeNode(tree->Selected()), second);
    EXPECT_EQ(dialogs->mAsked.size(), asked + 1) << "the reader's error is shown";
    EXPECT_FALSE(mShown());
    EXPECT_TRUE(image->mPicture().isNull());
    click(mFirst());
    EXPECT_TRUE(mShown());
}

// A named pipe under a picture's name is found as the picture and refused as no regular
// file, at once: nothing waits for a writer.
TEST_F(ImageCommandsTest, APipeNamedAsThePictureSaysItIsNoRegularFile) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(mPath("pipe.png")).constData(), 0600), 0);
    mFirst()->pExternalReference->set_pValue("<a>/pipe.png");
    dialogs->mAsked.clear();
    mSelect(mLeaf());
    ASSERT_EQ(dialogs->mAsked.size(), 1u);
    EXPECT_EQ(dialogs->mAsked[0].Type, vcl::mtError);
    EXPECT_TRUE(dialogs->mAsked[0].Text.contains("pipe.png")) << dialogs->mAsked[0].Text.toStdString();
    EXPECT_TRUE(dialogs->mAsked[0].Text.contains("It is not a regular file.")) << dialogs->mAsked[0].Text.toStdString();
}

TEST_F(ImageCommandsTest, TheLimitsComeFromTheNodeOrItsNearestAncestorWithAToken) {
    mFirst()->pExternalReference->set_pValue("<a>/tree.png | [ImageSizeLimits:W=150]");
    mSelect(mLeaf());
    EXPECT_EQ(image->mLimits(), (TImageSizeLimits{150, 0, 0, 0}));
    EXPECT_EQ(image->Window()->centralWidget()->size(), QSize(150, 100));
    EXPECT_EQ(TqKTreeForm::mFindTheImageSizeLimits(mTop()), TImageSizeLimits{});
    mLeaf()->pExternalReference->set_pValue("| | [ImageSizeLimits:h=70]");
    EXPECT_EQ(TqKTreeForm::mFindTheImageSizeLimits(mLeaf()), (TImageSizeLimits{0, 0, 0, 70}));
}

TEST_F(ImageCommandsTest, TheRememberedKeyIsForgottenWhenItIsFreed) {
    mSelect(mLeaf());
    ASSERT_EQ(form->FpImageKey, mFirst());
    mSelect(mTop()->GetpItem(1));
    mInTransaction([&] { mTop()->Delete(0); });
    EXPECT_EQ(form->FpImageKey, nullptr);
    form->mResetImageSize(); // with the image window hidden: nothing
    mSelect(mTop()->GetpItem(0));
    mTop()->GetpItem(0)->pExternalReference->set_pValue(mPath("tree.png"));
    form->mShowTheNodeImage(nullptr);
    ASSERT_TRUE(mShown());
    ASSERT_EQ(form->FpImageKey, mTop()->GetpItem(0));
    dialogs->mAnswers = {vcl::IDNO}; // not saved
    form->pTabList()->mCloseActiveTab();
    EXPECT_EQ(form->FpImageKey, nullptr);
    form->mResetImageSize();
}

TEST_F(ImageCommandsTest, AReferenceChangeShowsThePictureAgain) {
    mSelect(mLeaf());
    mPicture("other.png", {90, 90});
    mFirst()->pExternalReference->set_pValue("<a>/other.png");
    EXPECT_TRUE(image->pImageFileName().endsWith("other.png"));
    EXPECT_EQ(image->mPicture().size(), QSize(90, 90));
}

TEST_F(ImageCommandsTest, SavedLimitsGoIntoTheSelectedNodesReference) {
    mSelect(mFirst());
    ASSERT_TRUE(mShown());
    image->set_ClientSize(240, 160);
    QApplication::processEvents();
    image->mCommand(texts::image::kSaveMaximumAction)->Action()->trigger();
    EXPECT_EQ(mFirst()->pExternalReference->pValue(), "<a>/tree.png | [ImageSizeLimits:W=240;H=160]");
    mLeaf()->pExternalReference->set_pValue("x | y | z");
    mSelect(mLeaf());
    form->mUpdateImageSizeBounds(false, 100, 100);
    EXPECT_EQ(mLeaf()->pExternalReference->pValue(), "x | y | z");
    ASSERT_FALSE(dialogs->mAsked.empty());
    EXPECT_EQ(dialogs->mAsked.back().Text, texts::image::kNoFreePart);
}

TEST_F(ImageCommandsTest, AltIMovesTheFocusOnlyWhileThePictureShows) {
    vcl::TAction* focus = mAction("qSetFocusToImageWindows_Action");
    EXPECT_EQ(focus->ShortCut(), QKeySequence(QStringLiteral("Alt+I")));
    // The Navigation menu opened and closed by the user while no picture shows.
    QMenuBar* bar = form->Menu()->Bar();
    QAction* navigation = form->mMenuItem("Navigation1")->Action();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(navigation).center());
    ASSERT_TRUE(navigation->menu()->isVisible());
    EXPECT_FALSE(focus->Enabled());
    QTest::keyClick(navigation->menu(), Qt::Key_Escape);
    QTest::keyClick(navigation->menu(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(form->Window()->isActiveWindow()) << "no picture: the focus stays";
    // A picture shows: the key moves the focus at once.
    mSelect(mLeaf());
    ASSERT_TRUE(mShown());
    form->Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitForWindowActive(image->Window()));
}

// Where the screen leaves room for the picture at half its size beside the main window, the
// picture opens there, clear of the whole main window.
TEST_F(ImageCommandsTest, ThePictureOpensOnTheScreenBesideTheMainWindowAndComesBackOnIt) {
    const auto frame = [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(image->Window()));
        QApplication::processEvents();
        return image->Window()->frameGeometry();
    };
    const auto atLeastHalf = [&] {
        const QSize client = image->Window()->centralWidget()->size();
        EXPECT_GE(client.width(), 150);
        EXPECT_GE(client.height(), 100);
        EXPECT_LE(std::abs(client.width() * 2 - client.height() * 3), 3) << "in the picture's ratio";
    };
    const QRect area = image->mAvailableArea();
    const QRect main = form->Window()->frameGeometry();
    mSelect(mLeaf());
    ASSERT_TRUE(mShown());
    EXPECT_TRUE(area.contains(frame()));
    EXPECT_FALSE(frame().intersects(main));
    atLeastHalf();
    // Hidden, its place kept; a kept place off the screen brings it back onto it.
    mSelect(mTop()->GetpItem(1));
    ASSERT_FALSE(mShown());
    form->pPersist()->pImageInitializeForm()->mInitializeValues(area.right() + 400, area.top() - 300, 300, 200, false);
    mSelect(mLeaf());
    ASSERT_TRUE(mShown());
    EXPECT_TRUE(area.contains(frame()));
    atLeastHalf();
}

// A picture larger than the screen takes no click meant for the main window: its window
// keeps clear of the title and menu bars, the tree and the focused field; a small picture after it opens at
// its own place, not at the large one's, whether the window stayed or was hidden between.
TEST_F(ImageCommandsTest, EachPictureKeepsClearOfTheMenuBarAndTheTree) {
    mPicture("photo.png", {3000, 2000});
    TKTRoot::TKey* photo = mTop()->GetpItem(1);
    photo->pExternalReference->set_pValue("<a>/photo.png");
    const auto frame = [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(image->Window()));
        QApplication::processEvents();
        return image->Window()->frameGeometry();
    };
    const QRect area = image->mAvailableArea();
    const QWidget* bar = form->Menu()->Bar();
    const QRect bars(form->Window()->frameGeometry().topLeft(), bar->mapToGlobal(QPoint(bar->width(), bar->height())));
    const QWidget* view = tree->Widget();
    const QRect treeRect(view->mapToGlobal(QPoint()), view->size());
    QWidget* field = form->qOutlineNodeExternalReferenceEdit->Widget();
    field->setFocus();
    const QRect fieldRect(field->mapToGlobal(QPoint()), field->size());
    const auto clear = [&](const char* yWhat) {
        const QRect shown = frame();
        EXPECT_TRUE(area.contains(shown)) << yWhat;
        EXPECT_FALSE(shown.intersects(bars)) << yWhat;
        EXPECT_FALSE(shown.intersects(treeRect)) << yWhat;
        EXPECT_FALSE(shown.intersects(fieldRect)) << yWhat << ": the focused field";
        return shown;
    };
    mSelect(mFirst());
    ASSERT_TRUE(mShown());
    const QRect small = clear("small");
    mSelect(photo);
    const QRect large = clear("large");
    EXPECT_GT(large.width(), small.width());
    EXPECT_NE(large.topLeft(), small.topLeft());
    // A click where the tree shows reaches the tree.
    EXPECT_EQ(QApplication::widgetAt(treeRect.center())->window(), form->Window());
    mSelect(mFirst());
    EXPECT_EQ(clear("small after large"), small);
    mSelect(photo);
    mLeaf()->pNodeIsActive->set_pValue(false);
    mSelect(mLeaf()); // inactive: hidden
    ASSERT_FALSE(mShown());
    mSelect(mFirst());
    EXPECT_EQ(clear("small after large, hidden between"), small);
}

// Kept on top, the window is owned by the main window, so the program's dialogs, which the
// main window owns, come above it; unticked, it is a window of its own.
TEST_F(ImageCommandsTest, KeptOnTopTheWindowIsOwnedByTheMainWindow) {
    mSelect(mLeaf());
    ASSERT_TRUE(mShown());
    const QWindow* main = form->Window()->windowHandle();
    EXPECT_EQ(image->Window()->windowType(), Qt::Tool);
    EXPECT_EQ(image->Window()->windowHandle()->transientParent(), main);
    EXPECT_FALSE(image->Window()->windowFlags() & Qt::WindowStaysOnTopHint);
    image->mCommand(texts::image::kOnTopAction)->Action()->trigger();
    EXPECT_EQ(image->Window()->windowType(), Qt::Window);
    EXPECT_EQ(image->Window()->windowHandle()->transientParent(), nullptr);
    EXPECT_TRUE(mShown());
    image->mCommand(texts::image::kOnTopAction)->Action()->trigger();
    EXPECT_EQ(image->Window()->windowHandle()->transientParent(), main);
}

TEST_F(ImageCommandsTest, TheImageWindowStepsTheTree) {
    mSelect(mLeaf());
    image->mCommand(texts::image::kPreviousAction)->Action()->trigger();
    EXPECT_EQ(TqKTreeForm::mKeyOfTreeNode(tree->Selected()), mFirst());
    image->mCommand(texts::image::kNextAction)->Action()->trigger();
    EXPECT_EQ(TqKTreeForm::mKeyOfTreeNode(tree->Selected()), mLeaf());
}

TEST_F(ImageCommandsTest, ClosingTheMainWindowHidesTheImageWindow) {
    mSelect(mLeaf());
    ASSERT_TRUE(mShown());
    dialogs->mAnswers = {vcl::IDNO}; // the changed outline is not saved
    form->Close();
    EXPECT_FALSE(mShown());
}

} // namespace
} // namespace quill::testing
