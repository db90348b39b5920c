#include "platform/picture/picture_reader.h"
#include "platform/core/format.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quill::picture {

namespace {

namespace texts {
constexpr const char* kNotARegularFile = "It is not a regular file.";
constexpr const char* kCannotOpen = "It could not be opened.";
constexpr const char* kTooLargeFile = "It is larger than %1 MiB.";
constexpr const char* kTooManyPixels = "Its size of %1 x %2 pixels is beyond %3 megapixels or %4 pixels a side.";
constexpr const char* kTooFewBytes = "Its %1 bytes of picture data are far too few for %2 x %3 pixels.";
constexpr const char* kUnknownFormat = "It is not a picture of a kind this program reads (BMP, ICO, GIF, PNG, JPEG, TIFF).";
constexpr const char* kNoHeader = "Its header could not be read.";
constexpr const char* kTruncated = "The file ends before the picture does.";
constexpr const char* kTooManyScans = "It has more than %d scans.";
constexpr const char* kNoMemory = "There is not enough memory for it.";
constexpr const char* kArithmetic = "It is an arithmetic-coded JPEG, a kind this program does not read.";
constexpr const char* kScansMissing = "Some of its scans are missing: only a rough picture could be shown.";
constexpr const char* kDataEndEarly = "Its picture data end before the picture does.";
constexpr const char* kDataDamaged = "Its picture data are damaged.";
constexpr const char* kScansOutOfOrder = "Its scans do not fit together.";
constexpr const char* kUnsupportedJpeg = "It is a kind of JPEG this program does not read.";
constexpr const char* kStructureDamaged = "Its JPEG structure is damaged.";
constexpr const char* kDecoderWords = "%1 (The JPEG decoder says: %2.)";
} // namespace texts


QString FilePictureSizeRefusal(const TPictureLimits& yLimits) { return Text(texts::kTooLargeFile).arg(yLimits.MaxFileBytes >> 20); }

TPictureResult Failure(const QString& yError, qint64 yAllocated = 0) {
    TPictureResult result;
    result.Error = yError;
    result.AllocatedPixelBytes = yAllocated;
    return result;
}


// The most pixels a byte of picture data gives in a picture made by a sound encoder, with a
// margin: a Huffman-coded JPEG needs at least a bit for each 8 x 8 block of a component in a
// sequential or DC scan, whose blocks are at most 16 times fewer than the picture's (8192
// pixels a byte; arithmetic coding, which needs less, is not read); an LZW code of
// 12 bits stands for at most about 4000 GIF pixels; a run-length BMP writes 255 pixels in two
// bytes. A picture whose data are far fewer would be made up by the decoder, at the full cost
// of its size.
struct TDataDensity {
    const char* Format;
    qint64 MostPixelsPerByte;
};
constexpr TDataDensity kDataDensities[] = {{"jpeg", 16384}, {"gif", 4096}, {"bmp", 4096}};

// Whether yDataBytes are far too few for a picture of that size and format.
bool HasTooFewBytes(const char* yFormat, qint64 yDataBytes, qint64 yWidth, qint64 yHeight) {
    for (const TDataDensity& density : kDataDensities)
        if (std::strcmp(density.Format, yFormat) == 0)
            return yWidth * yHeight > std::max<qint64>(yDataBytes, 1) * density.MostPixelsPerByte;
    return false;
}

QString TooFewBytesError(qint64 yDataBytes, qint64 yWidth, qint64 yHeight) {
    return Text(texts::kTooFewBytes).arg(yDataBytes).arg(yWidth).arg(yHeight);
}

// ---- libjpeg-turbo. Everything between setjmp and longjmp is plain C data; the one C++
// step (the pixel buffer) runs inside a callback that has returned before any longjmp.

enum TJpegOutcome { joDone, joFailed, joTooLarge, joArithmetic, joTooFewBytes, joTruncated, joScansMissing, joNoMemory };

struct TJpegContext {
    jpeg_decompress_struct Info;
    jpeg_error_mgr Err;
    jpeg_progress_mgr Progress;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
    int MessageCode;         // libjpeg's code for Message; -1 for a message of this program
    const TPictureLimits* Limits;
    unsigned long DataBytes; // the bytes from the first scan on
    bool EndMissing;         // the data ended with no end marker
    unsigned ScannedComponents; // a bit for each component a scan has carried
    // Returns the first row of a buffer of yWidth x yHeight 32-bit pixels, rows yStride
    // bytes apart; nil when there is no memory.
    unsigned char* (*Allocate)(void* yOwner, int yWidth, int yHeight, long* wStride);
    void* Owner;
    int Width;
    int Height;
};

TJpegContext* ContextOf(j_common_ptr yInfo) { return static_cast<TJpegContext*>(yInfo->client_data); }

[[noreturn]] void JpegErrorExit(j_common_ptr yInfo) {
    TJpegContext* c = ContextOf(yInfo);
    (*yInfo->err->format_message)(yInfo, c->Message);
    c->MessageCode = yInfo->err->msg_code;
    std::longjmp(c->Jump, 1);
}

[[noreturn]] void JpegOwnFailure(TJpegContext* c, const char* yFormat, int yNumber = 0) {
    std::snprintf(c->Message, sizeof c->Message, yFormat, yNumber);
    c->MessageCode = -1;
    std::longjmp(c->Jump, 1);
}

// The warnings after which every pixel is still the picture's own: bytes skipped between
// segments, an unknown version, colour transform or colour profile, odd scan parameters the
// decoder ignores. Every other warning is a failure: the decoder would fill in what it could
// not read (a marker or the end of the data inside a scan, a bad code, a lost restart
// interval, a refinement out of order). The end of the data with no end marker is noted:
// whether the picture was whole by then is told once it is decoded.
void JpegEmitMessage(j_common_ptr yInfo, int yLevel) {
    if (yLevel >= 0) return; // trace messages
    TJpegContext* c = ContextOf(yInfo);
    switch (yInfo->err->msg_code) {
    case JWRN_EXTRANEOUS_DATA:
    case JWRN_JFIF_MAJOR:
    case JWRN_ADOBE_XFORM:
    case JWRN_BOGUS_ICC:
    case JWRN_NOT_SEQUENTIAL: return;
    case JWRN_JPEG_EOF: c->EndMissing = true; return;
    default: break;
    }
    JpegErrorExit(yInfo);
}

// Whether the scans read gave every coefficient all its bits: always for one scan (its data
// cut short warns); for a progressive picture when no coefficient waits for a bit; for a
// sequential one when every component had its scan.
bool ScansAreComplete(j_decompress_ptr yInfo, unsigned yScannedComponents) {
    if (!jpeg_has_multiple_scans(yInfo)) return true;
    if (!yInfo->progressive_mode) return yScannedComponents == (1u << yInfo->num_components) - 1;
    if (!yInfo->coef_bits) return false;
    for (int component = 0; component < yInfo->num_components; ++component)
        for (int k = 0; k < DCTSIZE2; ++k)
            if (yInfo->coef_bits[component][k] != 0) return false;
    return true;
}

// Called before each row of blocks a scan reads and before each row put out.
void JpegProgress(j_common_ptr yInfo) {
    if (!yInfo->is_decompressor) return;
    auto* info = reinterpret_cast<j_decompress_ptr>(yInfo);
    TJpegContext* c = ContextOf(yInfo);
    if (info->input_scan_number > c->Limits->MaxJpegScans) JpegOwnFailure(c, texts::kTooManyScans, c->Limits->MaxJpegScans);
    for (int i = 0; i < info->comps_in_scan; ++i) c->ScannedComponents |= 1u << info->cur_comp_info[i]->component_index;
}

// The orientation (1 to 8) an EXIF segment's first directory gives; 1 when there is none.
int ExifOrientation(jpeg_saved_marker_ptr yMarkers) {
    for (jpeg_saved_marker_ptr m = yMarkers; m; m = m->next) {
        if (m->marker != JPEG_APP0 + 1 || m->data_length < 6 || std::memcmp(m->data, "Exif\0\0", 6) != 0) continue;
        const unsigned char* tiff = m->data + 6;
        const size_t size = m->data_length - 6;
        if (size < 8 || (std::memcmp(tiff, "II", 2) != 0 && std::memcmp(tiff, "MM", 2) != 0)) return 1;
        const bool big = tiff[0] == 'M';
        const auto u16 = [&](size_t at) { return big ? unsigned(tiff[at] << 8 | tiff[at + 1]) : unsigned(tiff[at + 1] << 8 | tiff[at]); };
        const size_t directory = size_t(u16(big ? 4 : 6)) << 16 | u16(big ? 6 : 4);
        if (directory > size - 2) return 1;
        const size_t entries = u16(directory);
        for (size_t e = 0, at = directory + 2; e < entries && at + 12 <= size; ++e, at += 12) {
            if (u16(at) != 0x0112) continue;
            const unsigned value = u16(at + 8);
            return u16(at + 2) == 3 && value >= 1 && value <= 8 ? int(value) : 1; // a SHORT
        }
        return 1;
    }
    return 1;
}

// Adobe's CMYK JPEGs store the inks inverted. In place: yOut may be yIn.
void CmykRowToRgb32(const unsigned char* yIn, unsigned char* yOut, int yWidth) {
    for (int x = 0; x < yWidth; ++x, yIn += 4, yOut += 4) {
        const unsigned k = yIn[3];
        const quint32 pixel = 0xFF000000u | ((yIn[0] * k / 255) << 16) | ((yIn[1] * k / 255) << 8) | (yIn[2] * k / 255);
        std::memcpy(yOut, &pixel, 4);
    }
}

// Rows decoded at a time when they are placed: long runs in a turned picture's rows.
constexpr int kStripRows = 128;

// Where the decoder's pixel (x, y) goes in the picture shown: Origin + x * StepX + y * StepY,
// counted in pixels.
struct TPlacement {
    long Origin, StepX, StepY;
};

// For EXIF orientations 1 to 8 of a picture stored as yWidth x yHeight, shown in rows of
// yStride pixels: 2 mirrored, 3 turned half, 4 flipped, 5 mirrored along its diagonal, 6 turned
// a quarter clockwise, 7 mirrored along the other diagonal, 8 turned a quarter anticlockwise.
TPlacement PlacementFor(int yOrientation, long yWidth, long yHeight, long yStride) {
    const long right = yWidth - 1, bottom = yHeight - 1;
    switch (yOrientation) {
    case 2: return {right, -1, yStride};
    case 3: return {bottom * yStride + right, -1, -yStride};
    case 4: return {bottom * yStride, 1, -yStride};
    case 5: return {0, yStride, 1};
    case 6: return {bottom, yStride, -1};
    case 7: return {right * yStride + bottom, -yStride, -1};
    case 8: return {right * yStride, -yStride, 1};
    default: return {0, 1, yStride};
    }
}

// yCount decoded rows of 32-bit pixels from row yFirst on into their places in yTarget; a
// column at a time when a row of them becomes a column, so each written run is contiguous.
void PlaceRows(JSAMPARRAY yRows, int yCount, long yFirst, long yWidth, quint32* yTarget, const TPlacement& yPlace) {
    const auto pixel = [&](int r, long x) {
        quint32 p;
        std::memcpy(&p, yRows[r] + 4 * x, 4);
        return p;
    };
    if (yPlace.StepX == 1 || yPlace.StepX == -1) {
        for (int r = 0; r < yCount; ++r) {
            quint32* out = yTarget + yPlace.Origin + (yFirst + r) * yPlace.StepY;
            for (long x = 0; x < yWidth; ++x, out += yPlace.StepX) *out = pixel(r, x);
        }
        return;
    }
    for (long x = 0; x < yWidth; ++x) {
        quint32* out = yTarget + yPlace.Origin + x * yPlace.StepX + yFirst * yPlace.StepY;
        for (int r = 0; r < yCount; ++r, out += yPlace.StepY) *out = pixel(r, x);
    }
}

// The steps of a decode; any libjpeg error jumps back to DecodeJpeg from inside them.
TJpegOutcome DecodeJpegSteps(const unsigned char* yData, unsigned long ySize, TJpegContext* c) {
    j_decompress_ptr info = &c->Info;
    jpeg_create_decompress(info);
    info->client_data = c;
    info->progress = &c->Progress;
    info->mem->max_memory_to_use = 1L << 30;
    jpeg_mem_src(info, yData, ySize);
    jpeg_save_markers(info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(info, TRUE);
    c->Width = int(info->image_width);
    c->Height = int(info->image_height);
    if (!PictureSizeIsAllowed(info->image_width, info->image_height, *c->Limits)) return joTooLarge;
    if (info->arith_code) return joArithmetic;
    c->DataBytes = (unsigned long)info->src->bytes_in_buffer;
    if (HasTooFewBytes("jpeg", qint64(c->DataBytes), c->Width, c->Height)) return joTooFewBytes;
    const int orientation = ExifOrientation(info->marker_list);
    const bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    info->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
#else
    info->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_XRGB;
#endif
    jpeg_start_decompress(info); // reads every scan of a picture of many
    if (!ScansAreComplete(info, c->ScannedComponents)) return c->EndMissing ? joTruncated : joScansMissing;
    const long width = long(info->output_width), height = long(info->output_height);
    const bool turned = orientation >= 5;
    long stride = 0;
    unsigned char* bits = c->Allocate(c->Owner, int(turned ? height : width), int(turned ? width : height), &stride);
    if (!bits) return joNoMemory;
    if (orientation == 1 && !cmyk) { // straight into the picture
        while (info->output_scanline < info->output_height) {
            JSAMPROW rows[1] = {bits + long(info->output_scanline) * stride};
            jpeg_read_scanlines(info, rows, 1);
        }
    } else { // a strip of rows at a time, then placed
        const TPlacement placement = PlacementFor(orientation, width, height, stride / 4);
        JSAMPARRAY strip = (*info->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE,
                                                      JDIMENSION(width * 4), kStripRows);
        while (info->output_scanline < info->output_height) {
            const long first = long(info->output_scanline);
            int count = 0;
            while (count < kStripRows && info->output_scanline < info->output_height)
                count += int(jpeg_read_scanlines(info, strip + count, JDIMENSION(kStripRows - count)));
            if (cmyk)
                for (int r = 0; r < count; ++r) CmykRowToRgb32(strip[r], strip[r], int(width));
            PlaceRows(strip, count, first, width, reinterpret_cast<quint32*>(bits), placement);
        }
    }
    jpeg_finish_decompress(info);
    return joDone;
}

// The C-style decoder: the one setjmp, with no object with a destructor in any frame a
// longjmp crosses. The decompressor is freed on every road.
TJpegOutcome DecodeJpeg(const unsigned char* yData, unsigned long ySize, TJpegContext* c) {
    c->Info.err = jpeg_std_error(&c->Err);
    c->Err.error_exit = JpegErrorExit;
    c->Err.emit_message = JpegEmitMessage;
    c->Progress.progress_monitor = JpegProgress;
    c->Info.client_data = c;
    if (setjmp(c->Jump)) {
        jpeg_destroy_decompress(&c->Info);
        return joFailed;
    }
    const TJpegOutcome outcome = DecodeJpegSteps(yData, ySize, c);
    jpeg_destroy_decompress(&c->Info);
    return outcome;
}

struct TJpegTarget {
    QImage Image;
};

unsigned char* AllocateRgb32(void* yOwner, int yWidth, int yHeight, long* wStride) {
    auto* target = static_cast<TJpegTarget*>(yOwner);
    target->Image = QImage(yWidth, yHeight, QImage::Format_RGB32);
    if (target->Image.isNull()) return nullptr;
    *wStride = long(target->Image.bytesPerLine());
    return target->Image.bits();
}

// What is wrong, in plain words, for a message of libjpeg's.
const char* JpegFailureSentence(int yCode) {
    static constexpr struct {
        int Code;
        const char* Sentence;
    } kSentences[] = {
        {JWRN_HIT_MARKER, texts::kDataEndEarly},        {JWRN_HUFF_BAD_CODE, texts::kDataDamaged},
        {JWRN_ARITH_BAD_CODE, texts::kDataDamaged},     {JWRN_MUST_RESYNC, texts::kDataDamaged},
        {JERR_BAD_DCT_COEF, texts::kDataDamaged},       {JWRN_BOGUS_PROGRESSION, texts::kScansOutOfOrder},
        {JERR_BAD_PROGRESSION, texts::kScansOutOfOrder}, {JERR_OUT_OF_MEMORY, texts::kNoMemory},
        {JERR_BAD_PRECISION, texts::kUnsupportedJpeg},  {JERR_SOF_UNSUPPORTED, texts::kUnsupportedJpeg},
        {JERR_NOT_COMPILED, texts::kUnsupportedJpeg},   {JERR_NOTIMPL, texts::kUnsupportedJpeg},
        {JERR_CONVERSION_NOTIMPL, texts::kUnsupportedJpeg}, {JERR_EMPTY_IMAGE, texts::kUnsupportedJpeg},
        {JERR_IMAGE_TOO_BIG, texts::kUnsupportedJpeg},  {JERR_WIDTH_OVERFLOW, texts::kUnsupportedJpeg},
        {JERR_NO_BACKING_STORE, texts::kNoMemory},
    };
    for (const auto& s : kSentences)
        if (s.Code == yCode) return s.Sentence;
    return texts::kStructureDamaged;
}

QString JpegFailureText(const TJpegContext& yContext) {
    if (yContext.MessageCode < 0) return Text(yContext.Message);
    const char* sentence = yContext.EndMissing ? texts::kTruncated : JpegFailureSentence(yContext.MessageCode);
    return Text(texts::kDecoderWords).arg(Text(sentence), QString::fromLocal8Bit(yContext.Message));
}

// ---- QImageReader

bool IsReaderFormat(const QByteArray& yFormat) {
    for (const char* format : {"bmp", "ico", "gif", "png", "tiff"})
        if (yFormat == format) return true;
    return false;
}

bool IsJpeg(const QByteArray& yBytes) {
    return yBytes.size() >= 3 && uchar(yBytes[0]) == 0xFF && uchar(yBytes[1]) == 0xD8 && uchar(yBytes[2]) == 0xFF;
}

// The bytes that carry a GIF's first picture: the LZW data of its first image; 0 when it
// has none.
qint64 GifDataBytes(const QByteArray& yBytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(yBytes.constData());
    const qint64 size = yBytes.size();
    const auto tableBytes = [](unsigned char yFlags) { return (yFlags & 0x80) ? qint64(3) << ((yFlags & 7) + 1) : 0; };
    // Sums the sub-blocks from vAt on and steps past their end.
    const auto subBlocks = [&](qint64& vAt) {
        qint64 sum = 0;
        while (vAt < size) {
            const int length = b[vAt++];
            if (length == 0) break;
            sum += std::min<qint64>(length, size - vAt); // what is there of it
            vAt += length;
        }
        return sum;
    };
    if (size < 13) return 0;
    qint64 at = 13 + tableBytes(b[10]);
    while (at < size) {
        if (b[at] == 0x21) { // an extension: label, then sub-blocks
            at += 2;
            subBlocks(at);
        } else if (b[at] == 0x2C) { // an image: descriptor, local table, code size, data
            if (at + 10 >= size) return 0;
            at += 10 + tableBytes(b[at + 9]) + 1;
            return subBlocks(at);
        } else {
            return 0;
        }
    }
    return 0;
}

// The bytes that carry a BMP's pixels: those from the offset its file header gives.
qint64 BmpDataBytes(const QByteArray& yBytes) {
    if (yBytes.size() < 14) return 0;
    const qint64 offset = qFromLittleEndian<quint32>(yBytes.constData() + 10);
    return std::max<qint64>(yBytes.size() - offset, 0);
}

// The pixel memory, in MiB rounded up, of the largest picture allowed in the decoder's
// format (never less than 32-bit pixels, which the picture is shown in).
int AllocationLimitMiB(QImage::Format yFormat, const TPictureLimits& yLimits) {
    const qint64 bits = std::max<qint64>(QImage::toPixelFormat(yFormat).bitsPerPixel(), 32);
    return int((yLimits.MaxPixels * bits / 8 + (1 << 20) - 1) >> 20);
}

TPictureResult ReadWithQt(const QByteArray& yBytes, const TPictureLimits& yLimits) {
    QByteArray bytes = yBytes; // shared, not copied
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (!IsReaderFormat(format)) {
        TPictureResult result = Failure(Text(texts::kUnknownFormat));
        result.NotAPicture = true;
        return result;
    }
    if (format == "png" && !PngChunksFit(yBytes)) return Failure(Text(texts::kTruncated));
    buffer.seek(0);
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(true); // a TIFF's orientation
    const QSize header = reader.size();
    // A BMP whose rows run from the top states a negative height.
    const qint64 width = header.width();
    const qint64 height = format == "bmp" ? std::abs(qint64(header.height())) : header.height();
    if (width <= 0 || height <= 0) return Failure(Text(texts::kNoHeader));
    if (!PictureSizeIsAllowed(width, height, yLimits)) return Failure(PictureSizeRefusal(width, height, yLimits));
    const qint64 dataBytes = format == "gif" ? GifDataBytes(yBytes) : format == "bmp" ? BmpDataBytes(yBytes) : 0;
    if (HasTooFewBytes(format.constData(), dataBytes, width, height))
        return Failure(TooFewBytesError(dataBytes, width, height));
    // The limit is the library's own, shared by every reader: set for this read.
    QImageReader::setAllocationLimit(AllocationLimitMiB(reader.imageFormat(), yLimits));
    TPictureResult result;
    if (!reader.read(&result.Image) || result.Image.isNull()) return Failure(reader.errorString());
    if (!PictureSizeIsAllowed(result.Image.width(), result.Image.height(), yLimits))
        return Failure(PictureSizeRefusal(result.Image.width(), result.Image.height(), yLimits), result.Image.sizeInBytes());
    const QImage::Format shown =
        result.Image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (result.Image.format() != shown) result.Image.convertTo(shown);
    result.AllocatedPixelBytes = result.Image.sizeInBytes();
    return result;
}

} // namespace

bool PngChunksFit(const QByteArray& yBytes) {
    if (!yBytes.startsWith("\x89PNG\r\n\x1a\n")) return true;
    const auto* data = reinterpret_cast<const unsigned char*>(yBytes.constData());
    const qint64 size = yBytes.size();
    qint64 at = 8;
    while (at + 8 <= size) {
        const qint64 length = (qint64(data[at]) << 24) | (data[at + 1] << 16) | (data[at + 2] << 8) | data[at + 3];
        const qint64 end = at + 8 + length + 4; // length, type, data, CRC
        if (end > size) return false;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
        at = end;
    }
    return false;
}

bool PictureSizeIsAllowed(qint64 yWidth, qint64 yHeight, const TPictureLimits& yLimits) {
    return yWidth > 0 && yHeight > 0 && yWidth <= yLimits.MaxSide && yHeight <= yLimits.MaxSide &&
           yWidth * yHeight <= yLimits.MaxPixels;
}

QString PictureSizeRefusal(qint64 yWidth, qint64 yHeight, const TPictureLimits& yLimits) {
    return Text(texts::kTooManyPixels).arg(yWidth).arg(yHeight).arg(yLimits.MaxPixels / 1'000'000).arg(yLimits.MaxSide);
}

TPictureResult ReadJpegBytes(const QByteArray& yBytes, const TPictureLimits& yLimits) {
    TJpegTarget target;
    TJpegContext context;
    std::memset(&context, 0, sizeof context);
    context.Limits = &yLimits;
    context.Allocate = AllocateRgb32;
    context.Owner = &target;
    const TJpegOutcome outcome =
        DecodeJpeg(reinterpret_cast<const unsigned char*>(yBytes.constData()), (unsigned long)yBytes.size(), &context);
    const qint64 allocated = target.Image.sizeInBytes();
    switch (outcome) {
    case joDone: break;
    case joFailed: return Failure(JpegFailureText(context), allocated);
    case joTooLarge: return Failure(PictureSizeRefusal(context.Width, context.Height, yLimits));
    case joArithmetic: return Failure(Text(texts::kArithmetic));
    case joTooFewBytes: return Failure(TooFewBytesError(qint64(context.DataBytes), context.Width, context.Height));
    case joTruncated: return Failure(Text(texts::kTruncated));
    case joScansMissing: return Failure(Text(texts::kScansMissing));
    case joNoMemory: return Failure(Text(texts::kNoMemory));
    }
    TPictureResult result;
    result.Image = std::move(target.Image);
    result.AllocatedPixelBytes = allocated;
    return result;
}

TPictureResult ReadPictureBytes(const QByteArray& yBytes, const TPictureLimits& yLimits) {
    if (yBytes.size() > yLimits.MaxFileBytes) return Failure(FilePictureSizeRefusal(yLimits));
    if (IsJpeg(yBytes)) return ReadJpegBytes(yBytes, yLimits);
    return ReadWithQt(yBytes, yLimits);
}

TPictureResult ReadPictureFile(const QString& yFileName, const TPictureLimits& yLimits) {
    QByteArray bytes;
#ifdef Q_OS_UNIX
    // Opened without blocking, so that a FIFO or a device is told apart before any read.
    const int fd = ::open(QFile::encodeName(yFileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Failure(Text(texts::kCannotOpen));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Failure(Text(texts::kNotARegularFile));
    }
    if (st.st_size > yLimits.MaxFileBytes) {
        ::close(fd);
        return Failure(FilePictureSizeRefusal(yLimits));
    }
    bytes.resize(qsizetype(st.st_size));
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += n;
    }
    ::close(fd);
    bytes.truncate(got);
#else
    const QFileInfo info(yFileName);
    if (!info.isFile()) return Failure(Text(texts::kNotARegularFile));
    if (info.size() > yLimits.MaxFileBytes) return Failure(FilePictureSizeRefusal(yLimits));
    QFile file(yFileName);
    if (!file.open(QIODevice::ReadOnly)) return Failure(Text(texts::kCannotOpen));
    bytes = file.read(yLimits.MaxFileBytes + 1);
#endif
    return ReadPictureBytes(bytes, yLimits);
}

} // namespace quill::picture
