#pragma once
// Pictures named by documents or copied to the clipboard, read under one set of limits:
// regular files only, at most MaxFileBytes, and a size read from the header first, so that a
// picture over MaxPixels or MaxSide a side, or whose data are far too few for its size, is
// refused before any pixel memory is taken. JPEG goes through libjpeg-turbo (Huffman coding
// only, at most MaxJpegScans scans; refused when the decoder would make up pixels, as for a
// file that ends inside the picture or lacks some scans, shown after a warning that loses
// none, as for bytes before a marker or a missing end marker after complete scans; turned as
// its EXIF orientation says); BMP, ICO, GIF (first frame), PNG and TIFF (first page, turned
// as it says) through QImageReader; metafiles and any other format are unreadable. A JPEG
// refusal names what is wrong, then gives libjpeg's own words.
//
//   TPictureResult r = ReadPictureFile(path);
//   if (!r.Error.isEmpty()) ...   // r.Image stays null

#include <QByteArray>
#include <QImage>
#include <QString>

namespace quill::picture {

inline constexpr qint64 kMaxPictureFileBytes = qint64(256) << 20;
inline constexpr qint64 kMaxPicturePixels = 100'000'000;
inline constexpr int kMaxPictureSide = 32768;
inline constexpr int kMaxJpegScans = 500;

// What one read takes at most.
struct TPictureLimits {
    qint64 MaxFileBytes = kMaxPictureFileBytes;
    qint64 MaxPixels = kMaxPicturePixels;
    int MaxSide = kMaxPictureSide;
    int MaxJpegScans = kMaxJpegScans;
};

struct TPictureResult {
    QImage Image;   // RGB32 or ARGB32 (premultiplied or not), null on failure
    QString Error;  // why the picture could not be read; empty on success
    qint64 AllocatedPixelBytes = 0; // pixel memory taken by the decoder (0 when refused early)
    bool NotAPicture = false;       // the bytes are of no picture kind this reader knows
};

// The picture in a file.
TPictureResult ReadPictureFile(const QString& yFileName, const TPictureLimits& yLimits = {});
// The picture in bytes (the format told by the content).
TPictureResult ReadPictureBytes(const QByteArray& yBytes, const TPictureLimits& yLimits = {});
// A JPEG through libjpeg-turbo alone.
TPictureResult ReadJpegBytes(const QByteArray& yBytes, const TPictureLimits& yLimits = {});
// Whether a picture of that size stays within the pixel limits.
bool PictureSizeIsAllowed(qint64 yWidth, qint64 yHeight, const TPictureLimits& yLimits = {});
// Why a picture of that size is refused.
QString PictureSizeRefusal(qint64 yWidth, qint64 yHeight, const TPictureLimits& yLimits = {});
// False for a PNG that states a chunk longer than the bytes after it: the PNG decoder takes
// a chunk's memory from its stated length before reading it, so a few bytes that state
// gigabytes would make it ask for them. True for what is no PNG.
bool PngChunksFit(const QByteArray& yBytes);

} // namespace quill::picture
