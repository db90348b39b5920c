// Any bytes as a picture: the reader returns a picture or an error, within its caps.

#include "platform/picture/picture_reader.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* yData, std::size_t ySize) {
    static int argc = 1;
    static char name[] = "picture_reader_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv); // the image plugins need one
    (void)app;
    using namespace quill::picture;
    const TPictureResult read = ReadPictureBytes(QByteArray(reinterpret_cast<const char*>(yData), qsizetype(ySize)));
    if (read.Error.isEmpty() == read.Image.isNull()) std::abort();
    if (!read.Image.isNull() && !PictureSizeIsAllowed(read.Image.width(), read.Image.height())) std::abort();
    return 0;
}
