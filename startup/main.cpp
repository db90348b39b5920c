// The program entry: creates the framework's globals in order, installs, then the windows.

#include "colorschemes/ui/color_dialog_openers.h"
#include "framework/framework_globals.h"
#include "mainwindow/ktree_form.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/application.h"
#include "startup/about_box.h"
#include "startup/install.h"
#include "startup/program_look.h"
#include "startup/splash_form.h"

#include <QApplication>
#include <memory>

namespace {

// The settings file found or made, the user files installed; false when start-up stops
// (its reason shown).
bool Install(quill::TQoInstall& yInstall) {
    try {
        return yInstall.mInstall2AsNecessary();
    } catch (const std::exception& e) {
        quill::vcl::Application().ShowException(e);
        return false;
    }
}

// Help > About, with the usage figures of the settings.
class TAboutCommand {
public:
    explicit TAboutCommand(quill::TQoInstall& yInstall) : FUsage(*yInstall.pInitObject()->pUsageInformation()) {}
    void mExecute(quill::TObject*) { quill::mShowAboutBox(FUsage); }

private:
    quill::TUsageFiguresFromSettings FUsage;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setWindowIcon(quill::mApplicationIcon());
    quill::TFrameworkGlobals globals;
    quill::TColorDialogOpeners colorDialogs;
    quill::SetNodeDialogHooks(&colorDialogs);
    auto install = std::make_unique<quill::TQoInstall>();
    quill::gQoInstall = install.get();
    int result = 1;
    if (Install(*install)) {
        install->mBuildSpashForm();
        auto mainForm = std::make_unique<quill::TqKTreeForm>();
        TAboutCommand about(*install);
        mainForm->mAction(QStringLiteral("qHelpAboutAction"))->set_OnExecute(quill::Method<&TAboutCommand::mExecute>(&about));
        mainForm->Show();
        install->set_pSplashForm(nullptr);
        result = app.exec();
        mainForm.reset();
    }
    quill::gQoInstall = nullptr;
    install.reset();
    quill::SetNodeDialogHooks(nullptr);
    return result;
}
