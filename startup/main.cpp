// The program entry: creates the framework's globals in order, then the windows.

#include "colorschemes/ui/color_dialog_openers.h"
#include "framework/color_schemes.h"
#include "framework/links.h"
#include "framework/manager.h"
#include "framework/win_containers.h"
#include "platform/vcl/application.h"
#include "startup/about_box.h"
#include "startup/install.h"
#include "startup/program_look.h"
#include "startup/splash_form.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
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

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setWindowIcon(quill::mApplicationIcon());
    auto manager = std::make_unique<quill::TVRNManager>();
    quill::gVRNManager = manager.get();
    auto colorSchemes = std::make_unique<quill::TColorSchemeList>();
    quill::gColorSchemeList = colorSchemes.get();
    auto selectedFireList = std::make_unique<quill::TSelectedFireList>();
    quill::gSelectedFireList = selectedFireList.get();
    auto winContainers = std::make_unique<quill::TWinContainerList>();
    quill::gWinContainerList = winContainers.get();
    quill::TColorDialogOpeners colorDialogs;
    quill::SetNodeDialogHooks(&colorDialogs);
    auto install = std::make_unique<quill::TQoInstall>();
    quill::gQoInstall = install.get();
    int result = 1;
    if (Install(*install)) {
        install->mBuildSpashForm();
        QMainWindow window;
        window.setWindowTitle(QStringLiteral("Quillmar Outline"));
        window.resize(900, 600);
        // Until the main window's Help menu: About from here.
        quill::TUsageFiguresFromSettings usage(*install->pInitObject()->pUsageInformation());
        window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"), [&] {
            quill::vcl::CallSafely([&] { quill::mShowAboutBox(usage); });
        });
        window.show();
        install->set_pSplashForm(nullptr);
        result = app.exec();
    }
    quill::gQoInstall = nullptr;
    install.reset();
    quill::SetNodeDialogHooks(nullptr);
    quill::gWinContainerList = nullptr;
    winContainers.reset();
    quill::gSelectedFireList = nullptr;
    selectedFireList.reset();
    quill::gColorSchemeList = nullptr;
    colorSchemes.reset();
    quill::gVRNManager = nullptr;
    return result;
}
