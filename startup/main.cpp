// The program entry: creates the framework's globals in order, then the windows.

#include "framework/manager.h"

#include <QApplication>
#include <QMainWindow>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    auto manager = std::make_unique<quill::TVRNManager>();
    quill::gVRNManager = manager.get();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quillmar Outline"));
    window.resize(900, 600);
    window.show();
    const int result = app.exec();
    quill::gVRNManager = nullptr;
    return result;
}
