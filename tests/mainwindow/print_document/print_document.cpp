// Prints a document file (settings, outline, scheme, report; compressed or not) as its
// XML text, so that scripts can look into what the program wrote.
// Usage: print_document <file>

#include "platform/xml/zlib_streams.h"

#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: print_document <file>\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "print_document: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::optional<QByteArray> text = quill::xml::XMLTextOf(file.readAll());
    if (!text) {
        std::fprintf(stderr, "print_document: %s holds no document\n", argv[1]);
        return 1;
    }
    std::fwrite(text->constData(), 1, size_t(text->size()), stdout);
    std::fputc('\n', stdout);
    return 0;
}
