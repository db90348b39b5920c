// Writes the application icon as hicolor/<size>x<size>/apps/quillmar.png under the folder
// given, one file per size given, for the installed desktop entry.
// Usage: write_icons <folder> <size>...

#include "startup/program_look.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: write_icons <folder> <size>...\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(size);
        const QString file = folder + QStringLiteral("/quillmar.png");
        if (size <= 0 || !QDir().mkpath(folder) || !quill::mApplicationIconPixmap(size).save(file, "PNG")) {
            std::fprintf(stderr, "write_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
