// Reads any bytes as a picture on the clipboard (the first byte picks the format it is
// offered as): nothing may crash, a picture taken stays within the caps, a refusal is the
// error the user sees, and a picture taken encodes as JPEG.

#include "platform/core/exceptions.h"
#include "platform/picture/jpeg_writer.h"
#include "platform/vcl/clipboard.h"

#include <QGuiApplication>
#include <QMimeData>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* yData, std::size_t ySize) {
    static const char* const kOffered[] = {"image/png", "image/bmp", "image/x-icon", "image/gif", "image/jpeg", "image/tiff"};
    if (ySize == 0) return 0;
    QMimeData data;
    data.setData(QLatin1String(kOffered[yData[0] % std::size(kOffered)]),
                 QByteArray(reinterpret_cast<const char*>(yData + 1), qsizetype(ySize - 1)));
    try {
        const QImage picture = quill::vcl::PictureFromMimeData(data);
        if (picture.isNull()) return 0;
        if (picture.width() > quill::vcl::kMaxClipboardPictureSide || picture.height() > quill::vcl::kMaxClipboardPictureSide ||
            qint64(picture.width()) * picture.height() > quill::vcl::kMaxClipboardPicturePixels)
            std::abort();
        if (qint64(picture.width()) * picture.height() <= 1 << 20 && quill::picture::EncodeJpeg(picture).isEmpty())
            std::abort();
    } catch (const quill::Exception&) {
    }
    return 0;
}
