#pragma once
// Small pictures that lie about themselves, made from generated ones: sizes their data
// cannot fill, scans cut short, corrupt data inside a scan; and odd JPEGs that lose no pixel,
// as cameras and tools write them. Kept as fuzz seeds too.

#include "tests/support/jpeg_samples.h"

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <vector>

namespace quill::testing {

// The bytes of a JPEG's frame header (baseline or progressive, Huffman or arithmetic
// coding) made to claim another size.
inline QByteArray WithJpegFrameSize(QByteArray yBytes, int yWidth, int yHeight) {
    qsizetype sof = -1;
    for (const char* marker : {"\xFF\xC0", "\xFF\xC2", "\xFF\xC9", "\xFF\xCA"})
        if (sof < 0) sof = yBytes.indexOf(QByteArray(marker, 2));
    qToBigEndian<quint16>(quint16(yHeight), yBytes.data() + sof + 5);
    qToBigEndian<quint16>(quint16(yWidth), yBytes.data() + sof + 7);
    return yBytes;
}

// The first scan's header; then the end marker at once, with no entropy data at all.
inline QByteArray WithoutEntropyData(const QByteArray& yBytes) {
    const qsizetype sos = yBytes.indexOf(QByteArray("\xFF\xDA", 2));
    const qsizetype length = qFromBigEndian<quint16>(yBytes.constData() + sos + 2);
    return yBytes.left(sos + 2 + length) + QByteArray("\xFF\xD9", 2);
}

// A JPEG of a few hundred bytes that claims 10000 x 10000 pixels.
inline QByteArray LyingJpeg(TJpegKind yKind) {
    return WithJpegFrameSize(WithoutEntropyData(EncodeJpeg(SamplePicture(16, 16), yKind)), 10000, 10000);
}

// A JPEG whose only scan is cut in the middle: its end marker comes inside the scan.
inline QByteArray JpegCutMidScan() {
    const QByteArray bytes = EncodeJpeg(SamplePicture(160, 120), TJpegKind::Baseline);
    const qsizetype sos = bytes.indexOf(QByteArray("\xFF\xDA", 2));
    return bytes.left(sos + (bytes.size() - sos) / 2) + QByteArray("\xFF\xD9", 2);
}

// A whole JPEG with yCount bytes yByte between its last scan and its end marker.
inline QByteArray JpegWithBytesBeforeItsEnd(int yCount = 8, char yByte = '\x5A') {
    const QByteArray bytes = EncodeJpeg(SamplePicture(64, 48), TJpegKind::Baseline);
    return bytes.left(bytes.size() - 2) + QByteArray(yCount, yByte) + QByteArray("\xFF\xD9", 2);
}

// A JPEG with restart markers and a byte of zero before the first of them.
inline QByteArray JpegWithAByteBeforeARestart() {
    QByteArray bytes = EncodeJpeg(SamplePicture(64, 48), TJpegKind::Restarts);
    const qsizetype sos = bytes.indexOf(QByteArray("\xFF\xDA", 2));
    return bytes.insert(bytes.indexOf(QByteArray("\xFF\xD0", 2), sos), '\0');
}

// A JPEG with application segments no reader knows (APP7, APP12 and APP15) and a comment
// after its start marker.
inline QByteArray JpegWithUnknownSegments(TJpegKind yKind = TJpegKind::Baseline) {
    QByteArray segments;
    for (const char marker : {'\xE7', '\xEC', '\xEF', '\xFE'}) {
        const QByteArray data = "Maker " + QByteArray(1, marker).toHex() + QByteArray(40, '\x01');
        segments += '\xFF';
        segments += marker;
        segments += char((data.size() + 2) >> 8);
        segments += char((data.size() + 2) & 0xFF);
        segments += data;
    }
    return EncodeJpeg(SamplePicture(80, 60), yKind).insert(2, segments);
}

// A whole JPEG whose end marker is missing.
inline QByteArray JpegWithoutItsEnd(TJpegKind yKind) {
    const QByteArray bytes = EncodeJpeg(SamplePicture(72, 56), yKind);
    return bytes.left(bytes.size() - 2);
}

// A progressive JPEG that ends after its first scans, with no end marker.
inline QByteArray ProgressiveJpegEndingAfterAScan() {
    const QByteArray bytes = EncodeJpeg(SamplePicture(72, 56), TJpegKind::Progressive);
    qsizetype sos = 0;
    for (int scan = 0; scan < 3; ++scan) sos = bytes.indexOf(QByteArray("\xFF\xDA", 2), sos + 2);
    return bytes.left(sos);
}

// A GIF of 35 bytes that claims 10000 x 10000 pixels.
inline QByteArray LyingGif() {
    return QByteArray::fromHex("474946383961" "10271027800000" "000000ffffff" "2c000000001027102700"
                               "02" "02440100" "3b");
}

// A run-length BMP of about 1 KB that claims 10000 x 10000 pixels.
inline QByteArray LyingRleBmp() {
    QByteArray data;
    for (int i = 0; i < 475; ++i) data += QByteArray("\xFF\x01", 2); // runs of 255 pixels
    data += QByteArray("\x00\x01", 2);                                // the end of the picture
    QByteArray bmp(62, '\0');
    char* b = bmp.data();
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian<quint32>(quint32(62 + data.size()), b + 2);
    qToLittleEndian<quint32>(62, b + 10);
    qToLittleEndian<quint32>(40, b + 14);
    qToLittleEndian<qint32>(10000, b + 18);
    qToLittleEndian<qint32>(10000, b + 22);
    qToLittleEndian<quint16>(1, b + 26);
    qToLittleEndian<quint16>(8, b + 28);
    qToLittleEndian<quint32>(1, b + 30); // BI_RLE8
    qToLittleEndian<quint32>(quint32(data.size()), b + 34);
    qToLittleEndian<quint32>(2, b + 46); // two palette entries: black, white
    b[58] = b[59] = b[60] = '\xFF';
    return bmp + data;
}

// A sound progressive grey JPEG of yScans scans (2 to 684): the DC scan, then AC
// coefficients alone in a first scan and its refinements, one bit a scan, and the rest of
// them in one last scan.
inline QByteArray JpegWithScans(int yScans) {
    constexpr int kBits = 10;
    std::vector<jpeg_scan_info> scans{{1, {0}, 0, 0, 0, 0}};
    int k = 1;
    for (; int(scans.size()) < yScans - 1 && k < 63; ++k) {
        const int bits = std::min(kBits, yScans - 2 - int(scans.size())); // leaves a scan for the rest
        scans.push_back({1, {0}, k, k, 0, bits});
        for (int bit = bits; bit > 0; --bit) scans.push_back({1, {0}, k, k, bit, bit - 1});
    }
    scans.push_back({1, {0}, k, 63, 0, 0});
    return EncodeJpeg(SamplePicture(32, 32), TJpegKind::Grey, 85, &scans);
}

} // namespace quill::testing
