// Every checked item of every menu of the program's windows, chosen as a person chooses
// it (QAction::trigger()): an option's tick follows its option both ways, and a list of
// outlines or reports ticks the chosen one only. A checked item that has no line here
// fails the test, so a new one is one more line.

#include "tests/mainwindow/main_window_fixture.h"
#include "tests/mainwindow/saved_reports.h"

#include "images/ui/image_form.h"
#include "mainwindow/help/ui/help_dialog.h"
#include "platform/vcl/main_form.h"
#include "platform/vcl/menus.h"
#include "reports/ui/report_form.h"
#include "tests/support/qt_printers.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <map>

namespace quill::testing {
namespace {

enum TCheckKind { kToggles, kChooses };
struct TCheckedLine {
    // "<window>: <menu> > <item>", the menu bar's menus by caption, a popup by its name; a
    // path ending in "> *" stands for every checked item of that menu.
    const char* fPath;
    TCheckKind fKind;
};

const TCheckedLine kCheckedItems[] = {
    {"main: View > View Summary Field in Popup Hint", kToggles},
    {"main: View > Word Wrap for Notes field", kToggles},
    {"main: Options > Show  \"Save As\" warning when opening in word processor", kToggles},
    {"main: Options > Allow the Enter key in the Node Title field to add a new node", kToggles},
    {"main: Options > Enable Tab and Shift-Tab for moving nodes.", kToggles},
    {"main: Outlines > *", kChooses},
    {"main: Options > Reports > *", kChooses},
    {"main: qRichEditscNotesPopupMenu > Word Wrap for Notes field", kToggles},
    {"reports: Options > Show  \"Save As\" warning when opening in word processor", kToggles},
    {"reports: Reports > *", kChooses},
    {"image: qImageFormMain_PopupMenu > Keep Image Window on Top", kToggles},
    {"help: qHelpPopupMenu > Keep on Top", kToggles},
};

bool Covers(const TCheckedLine& yLine, const QString& yPath) {
    const QString path = QString::fromUtf8(yLine.fPath);
    return path.endsWith("> *") ? yPath.startsWith(path.chopped(1)) && !yPath.mid(path.size() - 1).contains(" > ")
                                : yPath == path;
}

class CheckedItemsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        image = std::make_unique<TqImageForm>();
        MainWindowFixture::SetUp();
        reports = std::make_unique<TqQOReportForm>();
        InstallReportForm(reports.get());
        help = std::make_unique<THelpDialog>(form->Window());
        mOpen("a");
        mOpen("b");
        OpenSavedReport(reports.get(), mPath("Reports"), "A");
        OpenSavedReport(reports.get(), mPath("Reports"), "B");
        ASSERT_TRUE(mShowActive());
    }
    void TearDown() override {
        help.reset();
        reports.reset();
        MainWindowFixture::TearDown();
        image.reset();
    }
    // The checked items of every window's menus by path (found anew: commands rebuild menus;
    // the Outlines menu makes its items as it opens).
    std::map<QString, vcl::TMenuItem*> mCheckedItems() const {
        Q_EMIT form->qWindowOnMainMenu->SubMenu()->aboutToShow();
        std::map<QString, vcl::TMenuItem*> items;
        const std::pair<const char*, vcl::TComponent*> windows[] = {
            {"main", form.get()}, {"reports", reports.get()}, {"image", image.get()}, {"help", help.get()}};
        for (const auto& [name, window] : windows) mCollect(window, QString::fromUtf8(name) + ": ", items);
        return items;
    }
    static void mCollect(vcl::TComponent* yOwner, const QString& yWindow, std::map<QString, vcl::TMenuItem*>& yItems) {
        for (int i = 0; i < yOwner->ComponentCount(); ++i) {
            vcl::TComponent* c = yOwner->Components(i);
            if (auto* bar = dynamic_cast<vcl::TMainMenu*>(c)) mCollectItems(bar->Items(), yWindow, yItems);
            if (auto* popup = dynamic_cast<vcl::TPopupMenu*>(c))
                mCollectItems(popup->Items(), yWindow + c->Name() + " > ", yItems);
            mCollect(c, yWindow, yItems);
        }
    }
    static void mCollectItems(vcl::TMenuItem* yMenu, const QString& yPath, std::map<QString, vcl::TMenuItem*>& yItems) {
        for (int i = 0; i < yMenu->Count(); ++i) {
            vcl::TMenuItem* item = yMenu->Items(i);
            const QString path = yPath + item->Caption();
            if (item->Action()->isCheckable()) yItems[path] = item;
            mCollectItems(item, path + " > ", yItems);
        }
    }
    // The tick of the item at the path, as the program holds it; its mark must show the same.
    bool mTicked(const QString& yPath) const {
        const auto items = mCheckedItems();
        const auto found = items.find(yPath);
        if (found == items.end()) {
            ADD_FAILURE() << "gone: " << yPath.toStdString();
            return false;
        }
        EXPECT_EQ(found->second->Action()->isChecked(), found->second->Checked()) << yPath.toStdString();
        return found->second->Checked();
    }
    void mChoose(const QString& yPath) {
        mCheckedItems().at(yPath)->Action()->trigger();
        QApplication::processEvents();
    }

    std::unique_ptr<TqImageForm> image;
    std::unique_ptr<TqQOReportForm> reports;
    std::unique_ptr<THelpDialog> help;
};

TEST_F(CheckedItemsTest, EveryCheckedItemTicksAsItsCommandSays) {
    const auto items = mCheckedItems();
    for (const auto& entry : items) {
        const QString& path = entry.first;
        EXPECT_TRUE(std::any_of(std::begin(kCheckedItems), std::end(kCheckedItems),
                                [&](const TCheckedLine& l) { return Covers(l, path); }))
            << "a checked item without its line: " << path.toStdString();
    }
    for (const TCheckedLine& line : kCheckedItems) {
        SCOPED_TRACE(line.fPath);
        QStringList paths;
        for (const auto& [path, item] : items)
            if (Covers(line, path)) paths << path;
        ASSERT_GE(paths.size(), line.fKind == kChooses ? 2 : 1);
        if (line.fKind == kToggles) {
            const bool before = mTicked(paths[0]);
            mChoose(paths[0]);
            EXPECT_EQ(mTicked(paths[0]), !before);
            mChoose(paths[0]);
            EXPECT_EQ(mTicked(paths[0]), before);
            continue;
        }
        for (const QString& chosen : paths + QStringList{paths.back()}) { // the ticked one again stays
            mChoose(chosen);
            for (const QString& other : paths) EXPECT_EQ(mTicked(other), other == chosen) << other.toStdString();
        }
    }
}

} // namespace
} // namespace quill::testing
