#pragma once
// JPEG bytes made by libjpeg-turbo from a generated picture, for tests and benchmarks.

#include <QByteArray>
#include <QImage>

#include <cstdio>
#include <vector>
#include <jpeglib.h>

namespace quill::testing {

// Restarts: baseline with a restart marker after every two MCUs.
enum class TJpegKind { Baseline, Progressive, Grey, Restarts };

// A smooth picture with edges: gradients and a checker, so every scan carries data.
inline QImage SamplePicture(int yWidth, int yHeight) {
    QImage image(yWidth, yHeight, QImage::Format_RGB32);
    for (int y = 0; y < yHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < yWidth; ++x) {
            const int checker = ((x / 16 + y / 16) & 1) ? 60 : 0;
            row[x] = qRgb((x * 255 / yWidth + checker) & 255, (y * 255 / yHeight) & 255, ((x + y) * 3 + checker) & 255);
        }
    }
    return image;
}

// With yScans, the scans of that script (the kind's own otherwise).
inline QByteArray EncodeJpeg(const QImage& yImage, TJpegKind yKind, int yQuality = 85,
                             const std::vector<jpeg_scan_info>* yScans = nullptr) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    const bool grey = yKind == TJpegKind::Grey;
    info.image_width = JDIMENSION(yImage.width());
    info.image_height = JDIMENSION(yImage.height());
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, yQuality, TRUE);
    if (yKind == TJpegKind::Progressive) jpeg_simple_progression(&info);
    if (yKind == TJpegKind::Restarts) info.restart_interval = 2;
    if (yScans) {
        info.scan_info = yScans->data();
        info.num_scans = int(yScans->size());
    }
    jpeg_start_compress(&info, TRUE);
    const QImage source = yImage.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(source.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

} // namespace quill::testing
