#pragma once
// JPEG bytes made by libjpeg-turbo from a generated picture, for tests and benchmarks.

#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <jpeglib.h>

namespace quill::testing {

// Restarts: baseline with a restart marker after every two MCUs. The arithmetic kinds are
// baseline and progressive with arithmetic coding in place of Huffman's; Cmyk is baseline of
// four components, the picture's red, green, blue and their mean as the inks.
enum class TJpegKind { Baseline, Progressive, Grey, Restarts, Arithmetic, ArithmeticProgressive, Cmyk };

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
    const bool grey = yKind == TJpegKind::Grey, cmyk = yKind == TJpegKind::Cmyk;
    info.image_width = JDIMENSION(yImage.width());
    info.image_height = JDIMENSION(yImage.height());
    info.input_components = grey ? 1 : cmyk ? 4 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, yQuality, TRUE);
    if (yKind == TJpegKind::Progressive || yKind == TJpegKind::ArithmeticProgressive) jpeg_simple_progression(&info);
    if (yKind == TJpegKind::Restarts) info.restart_interval = 2;
    info.arith_code = yKind == TJpegKind::Arithmetic || yKind == TJpegKind::ArithmeticProgressive;
    if (yScans) {
        info.scan_info = yScans->data();
        info.num_scans = int(yScans->size());
    }
    jpeg_start_compress(&info, TRUE);
    const QImage source = yImage.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    std::vector<unsigned char> inks(size_t(yImage.width()) * 4);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(source.constScanLine(int(info.next_scanline)));
        if (cmyk) {
            for (int x = 0; x < yImage.width(); ++x) {
                const unsigned char* rgb = row + 3 * x;
                unsigned char* ink = inks.data() + 4 * x;
                std::copy(rgb, rgb + 3, ink);
                ink[3] = (rgb[0] + rgb[1] + rgb[2]) / 3;
            }
            row = inks.data();
        }
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

// The TIFF body of an EXIF segment that holds one orientation tag (1 to 8 are the
// orientations; a camera writes it as a SHORT), in either byte order.
inline QByteArray ExifOrientationTiff(int yOrientation, bool yBigEndian) {
    const auto u16 = [&](int v) {
        const char high = char(v >> 8), low = char(v & 0xFF);
        return QByteArray(1, yBigEndian ? high : low) + (yBigEndian ? low : high);
    };
    const auto u32 = [&](int v) { return yBigEndian ? u16(0) + u16(v) : u16(v) + u16(0); };
    return QByteArray(yBigEndian ? "MM" : "II") + u16(42) + u32(8) // header, the first directory at 8
           + u16(1) + u16(0x0112) + u16(3) + u32(1) + u16(yOrientation) + u16(0) // one entry
           + u32(0);                                                            // no next directory
}

// yJpeg with an APP1 EXIF segment of that TIFF body after its start marker.
inline QByteArray WithExif(const QByteArray& yJpeg, const QByteArray& yTiff) {
    const QByteArray data = QByteArray("Exif\0\0", 6) + yTiff;
    const int length = int(data.size()) + 2;
    return QByteArray(yJpeg).insert(2, QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + data);
}

} // namespace quill::testing
