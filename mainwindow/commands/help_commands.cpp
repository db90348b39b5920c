// The Help menu: the help pages by title, the home and donation pages through the shell.

#include "mainwindow/help/help_texts.h"
#include "mainwindow/help/help_windows.h"
#include "mainwindow/ktree_form.h"
#include "platform/shell/shell_open.h"
#include "platform/vcl/dialogs.h"

#include <QUrl>

namespace quill {

namespace {

// The commands that open a help page (an action, or the menu item without one) and the
// page each opens, by its place in the list.
struct THelpPageCommand {
    const char* fName;
    // An index into texts::help::kPages that mShowHelpPage uses without a range check, so it must
    // stay below the number of pages there.
    int fPage;
};
// Names are matched exactly, both when the handlers are attached and when a command runs. Each
// must belong to an action or a menu item, because the menu item is dereferenced when no action
// has the name.
constexpr THelpPageCommand kHelpPageCommands[] = {
    {"UsingtheHelpDialogs1", 0},       {"qImages_Action", 1},
    {"qImages_Display_One_Action", 2}, {"qImages_Display_Many_Action", 3},
    {"qHelp_Image_Bounds_Action", 4},  {"qHelp_ImageFormPopUpMenu_Action", 5},
};
constexpr int kDonateWait = 5000; // milliseconds

} // namespace

// QStringLiteral needs a string literal, so the build must define the macro as a quoted string.
QString TqKTreeForm::mHomePageAddress() { return QStringLiteral(QUILL_HOME_PAGE); }
QString TqKTreeForm::mDonatePageAddress() { return QStringLiteral(QUILL_DONATE_PAGE); }

void TqKTreeForm::mConnectHelpCommands() {
    for (const THelpPageCommand& c : kHelpPageCommands) {
        // All entries share one handler, which tells the commands apart by the name of the sender.
        const vcl::TNotifyEvent show = Method<&TqKTreeForm::mShowHelpPage>(this);
        if (vcl::TAction* action = mAction(QString::fromUtf8(c.fName)))
            action->set_OnExecute(show);
        else
            mMenuItem(QString::fromUtf8(c.fName))->set_OnClick(show);
    }
    mOn<&TqKTreeForm::qGoToWebsiteAActionExecute>("qGoToWebsiteAAction");
    mOn<&TqKTreeForm::qDonateToTolvekSoftwareActionExecute>("qDonateToTolvekSoftwareAction");
}

void TqKTreeForm::mShowHelpPage(TObject* Sender) {
    const auto* component = dynamic_cast<const vcl::TComponent*>(Sender);
    if (!component || !gHelpWindowList) return;
    // An unlisted name opens nothing. For example, a sender named qImages_Display_One_Action
    // matches the entry with page 2, so the title of kPages[2] is passed on.
    for (const THelpPageCommand& c : kHelpPageCommands)
        if (component->Name() == QLatin1String(c.fName))
            return gHelpWindowList->mDisplayThisHelpDialog(QString::fromUtf8(texts::help::kPages[c.fPage].fTitle));
}

void TqKTreeForm::mImageWindowHelp(const QString& yPageTitle) {
    if (gHelpWindowList) gHelpWindowList->mDisplayThisHelpDialog(yPageTitle);
}

void TqKTreeForm::qGoToWebsiteAActionExecute(TObject* Sender) {
    shell::OpenUrl(QUrl(mHomePageAddress()), vcl::ShowError);
}

void TqKTreeForm::qDonateToTolvekSoftwareActionExecute(TObject* Sender) {
    // The mark is set before the browser is asked for the page. Without a store or a center the
    // mark is skipped, but the page is still opened.
    if (FpPersist)
        if (TUsageAndDonationCenter* center = FpPersist->pUsageAndDonationCenter())
            center->set_pJustWentToDonateWebsite(true);
    shell::OpenUrl(QUrl(mDonatePageAddress()), vcl::ShowError);
    FpSleep(kDonateWait);
}

} // namespace quill
