// The Help menu: its entries in order ("Help" never shows), each page command opening its
// page by title, the two web pages through the shell, and Donate's wait.

#include "tests/mainwindow/main_window_fixture.h"

#include "mainwindow/help/help_windows.h"
#include "platform/shell/shell_open.h"

#include <QAction>

namespace quill::testing {
namespace {

// Records the pages asked for instead of showing them.
class TRecordedPages : public THelpDisplay {
public:
    // Registers itself for as long as it lives. The destructor sets the display to null and does
    // not restore an earlier one, so two of these must not overlap.
    TRecordedPages() { SetHelpDisplay(this); }
    ~TRecordedPages() override { SetHelpDisplay(nullptr); }
    void mDisplayHelpPage(TOneHelpWindow* yPage) override { mTitles << yPage->pTitle(); }
    void mHideHelpPages() override { ++mHidden; }
    QStringList mTitles;
    int mHidden = 0;
};

class HelpCommandsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // Static members outlive each test, so they are reset before they are used again.
        sWaits.clear();
        sOpenedBeforeWait = false;
        form->FpSleep = [](int yMilliseconds) {
            sWaits.push_back(yMilliseconds);
            // Looks at the recorded opens at the moment of the wait; it becomes true only if the
            // page had been requested by then.
            sOpenedBeforeWait = sOpens && sOpens->mUrls.size() == 1;
        };
        sOpens = &opens;
    }
    void TearDown() override {
        // opens is destroyed together with the test object, so the static pointer must not be left
        // pointing at it.
        sOpens = nullptr;
        MainWindowFixture::TearDown();
    }
    // The visible entries of a menu, a submenu as "Caption[...]".
    static QStringList mShape(const vcl::TMenuItem* yMenu) {
        QStringList entries;
        for (int i = 0; i < yMenu->Count(); ++i) {
            const vcl::TMenuItem* item = yMenu->Items(i);
            if (!item->Visible()) continue;
            // Recurses into submenus: an entry A with the visible children B and C gives "A[B,
            // C]". Hidden entries were skipped above and leave no trace.
            entries << (item->Count() ? item->Caption() + "[" + mShape(item).join(", ") + "]" : item->Caption());
        }
        return entries;
    }
    static void mClickAll(vcl::TMenuItem* yMenu) {
        for (int i = 0; i < yMenu->Count(); ++i) {
            vcl::TMenuItem* item = yMenu->Items(i);
            // An entry with children is only walked through; the leaves are triggered, in menu
            // order. Separators, the two web pages and About are left out, as they open no help
            // page.
            if (item->Count()) mClickAll(item);
            else if (item->Caption() != "-" && item->Caption() != "Quillmar Outline Website" &&
                     item->Caption() != "Donate" && item->Caption() != "About")
                item->Action()->trigger();
        }
    }

    inline static std::vector<int> sWaits;
    inline static bool sOpenedBeforeWait = false;
    inline static shell::TRecordedOpens* sOpens = nullptr;
    shell::TRecordedOpens opens;
};

TEST_F(HelpCommandsTest, TheHelpMenuHoldsItsEntriesInOrderWithoutHelp) {
    EXPECT_EQ(mShape(form->mMenuItem("Help1")),
              (QStringList{"Instructions and Explanations ...[Using the Help Dialogs, Images ...[Overview, "
                           "Details ...[Displaying One Image, Display Many Images ... One at a Time, "
                           "Image Size Limits, the Image Form Popup Menu]]]",
                           "-", "Quillmar Outline Website", "Donate", "About"}));
    // The action exists but is hidden and disabled, which is why mShape shows no entry for it.
    EXPECT_FALSE(mAction("qGoToHelpAction")->Visible());
    EXPECT_FALSE(mAction("qGoToHelpAction")->Enabled());
    EXPECT_EQ(mAction("qGoToWebsiteAAction")->Hint(), "Opens the home page of Tolvek's Quillmar website");
    EXPECT_EQ(mAction("qDonateToTolvekSoftwareAction")->Hint(),
              "Opens the \"donate\" page at the Tolvek's Quillmar website");
}

TEST_F(HelpCommandsTest, EachPageCommandOpensItsPageByTitle) {
    TRecordedPages pages;
    mClickAll(form->mMenuItem("Help1")); // no list yet: nothing is asked for
    EXPECT_TRUE(pages.mTitles.isEmpty());
    // The page commands find this list without being handed it; it is held here so that it lives
    // through the clicks below.
    const std::unique_ptr<THelpWindowList> list = THelpWindowList::mCreateTheProgramList();
    mClickAll(form->mMenuItem("Help1"));
    EXPECT_EQ(pages.mTitles, (QStringList{"1:  Using These Help Dialogs", "2:  Displaying Images",
                                          "2.1:  Displaying One Image", "2.2:  Displaying Many Images",
                                          "2.3:  Image Size Limits", "2.4:  The Image Window Popup Menu"}));
}

// A page the desktop cannot open is told, naming its address.
TEST_F(HelpCommandsTest, TheWebPagesOpenThroughTheShellAndAFailureIsTold) {
    opens.mAnswer = false;
    const std::pair<const char*, QString> pages[] = {{"qGoToWebsiteAAction", TqKTreeForm::mHomePageAddress()},
                                                     {"qDonateToTolvekSoftwareAction", TqKTreeForm::mDonatePageAddress()}};
    for (const auto& [action, address] : pages) {
        SCOPED_TRACE(action);
        // Each address is checked on its own, so the requests and boxes of the previous page are
        // dropped first.
        opens.mUrls.clear();
        dialogs->mAsked.clear();
        // Execute reports that the command ran, not that the page opened: it is true although the
        // opener fails.
        EXPECT_TRUE(mAction(action)->Execute());
        EXPECT_EQ(opens.mUrls, std::vector<QUrl>{QUrl(address)});
        EXPECT_TRUE(opens.mUrls[0].isValid());
        EXPECT_EQ(mQuestions(), std::vector<QString>{shell::OpenFailedText(QUrl(address))});
    }
}

TEST_F(HelpCommandsTest, DonateTellsTheUsageCentreOpensThePageThenWaitsFiveSeconds) {
    TUsageAndDonationCenter* center = form->pPersist()->pUsageAndDonationCenter();
    ASSERT_TRUE(center);
    EXPECT_FALSE(center->pJustWentToDonateWebsite());
    EXPECT_TRUE(mAction("qDonateToTolvekSoftwareAction")->Execute());
    EXPECT_TRUE(center->pJustWentToDonateWebsite());
    ASSERT_EQ(opens.mUrls.size(), 1u);
    EXPECT_EQ(opens.mUrls[0], QUrl(TqKTreeForm::mDonatePageAddress()));
    // Guards against both addresses being the same, which the comparison above would not notice.
    EXPECT_NE(opens.mUrls[0], QUrl(TqKTreeForm::mHomePageAddress()));
    // One wait of 5000 milliseconds, which is five seconds; it is recorded, not spent.
    EXPECT_EQ(sWaits, std::vector<int>{5000});
    EXPECT_TRUE(sOpenedBeforeWait);
    EXPECT_TRUE(dialogs->mAsked.empty());
}

TEST_F(HelpCommandsTest, AnAcceptedCloseOfTheMainWindowHidesTheHelpWindow) {
    TRecordedPages pages;
    // Starts as false, so the true below must come from the handler.
    bool canClose = false;
    form->FormCloseQuery(form.get(), canClose);
    EXPECT_TRUE(canClose);
    // Exactly one request to hide the pages for one accepted close.
    EXPECT_EQ(pages.mHidden, 1);
}

} // namespace
} // namespace quill::testing
