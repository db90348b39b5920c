// The program entry: creates the framework's globals in order, then the windows.

#include "colorschemes/ui/color_dialog_openers.h"
#include "framework/color_schemes.h"
#include "framework/links.h"
#include "framework/manager.h"
#include "framework/win_containers.h"

#include <QApplication>
#include <QMainWindow>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quillmar Outline"));
    window.resize(900, 600);
    window.show();
    const int result = app.exec();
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
