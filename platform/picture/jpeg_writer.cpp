/*
 * Encodes an image as JPEG in memory and writes it to a file whose name was still free. EncodeJpeg
 * brings the pixels to a 32-bit layout, fills a TJpegJob and calls Compress, which sets the error
 * jump before CompressRows feeds the rows to libjpeg. Transparent pixels are laid onto white, as
 * JPEG has no alpha. Library errors become a false result with a message in the job, and only
 * EncodeJpeg turns that into an exception.
 */
#include "platform/picture/jpeg_writer.h"

#include "platform/core/exceptions.h"
#include "platform/core/format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRgb>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace quill::picture {

namespace {

const char* const kNoPicture = "There is no picture to save.";
const char* const kEncodeFailed = "The picture could not be encoded as JPEG: %s";
const char* const kCannotCreate = "Could not create the file \"%s\": %s";
const char* const kCannotWrite = "Could not write the file \"%s\": %s";
const char* const kEveryNameTaken = "every name up to \"%s\" is taken";
constexpr int kMaxNameTries = 1000;
// Sizes both the row pointer array in CompressRows and the conversion buffer in EncodeJpeg.
constexpr int kRowsPerCall = 16;

// The 32-bit pixels of RGB32 and ARGB32 in memory order, the fourth byte ignored.
constexpr J_COLOR_SPACE kPixelLayout = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

enum TOntoWhite { owNone, owPremultiplied, owStraight };

// fManager must stay the first member: libjpeg knows only its address, and ExitOnError casts that
// back to the whole struct.
struct TJpegError {
    jpeg_error_mgr fManager;
    std::jmp_buf fJump;
    char* fMessage;
};

// What the encoding function works on, in plain data: nothing here has a destructor, and
// the encoder's jump back on an error passes over no C++ object.
struct TJpegJob {
    jpeg_compress_struct fInfo;
    TJpegError fError;
    const unsigned char* fPixels;
    qsizetype fStride;
    int fWidth;
    int fHeight;
    int fQuality;
    TOntoWhite fOntoWhite;
    unsigned char* fRows;          // kRowsPerCall converted rows when laid onto white
    unsigned char* fOut;           // the encoder's buffer (malloc)
    unsigned long fSize;
    char fMessage[JMSG_LENGTH_MAX];
};

void ExitOnError(j_common_ptr yInfo) {
    auto* error = reinterpret_cast<TJpegError*>(yInfo->err);
    (*yInfo->err->format_message)(yInfo, error->fMessage);
    // libjpeg requires that error_exit does not return, so control goes back to the setjmp in
    // Compress.
    std::longjmp(error->fJump, 1);
}

// Replaces the default output, which prints to stderr.
void NoWarnings(j_common_ptr) {}

// One row laid onto white: a premultiplied pixel gains 255 - alpha in every channel (which
// cannot carry, as no channel exceeds alpha); a straight one is premultiplied first.
void OntoWhite(TOntoWhite yMode, const unsigned char* yIn, unsigned char* yOut, int yWidth) {
    const auto* in = reinterpret_cast<const QRgb*>(yIn);
    auto* out = reinterpret_cast<QRgb*>(yOut);
    for (int i = 0; i < yWidth; ++i) {
        QRgb pixel = in[i];
        const quint32 alpha = qAlpha(pixel);
        if (alpha != 255) {
            if (yMode == owStraight) pixel = qPremultiply(pixel);
            // Adds the same amount to all four bytes. With alpha 128 and a premultiplied red of
            // 100, 127 is added: red becomes 227 and alpha 255.
            pixel += (255 - alpha) * 0x01010101u;
        }
        out[i] = pixel;
    }
}

// Sets the encoder up and feeds it every row; an error jumps back to Compress.
void CompressRows(TJpegJob* yJob) {
    jpeg_compress_struct* info = &yJob->fInfo;
    jpeg_create_compress(info);
    // With a null buffer and size 0 the library allocates the output itself and reports it through
    // these two fields.
    jpeg_mem_dest(info, &yJob->fOut, &yJob->fSize);
    info->image_width = JDIMENSION(yJob->fWidth);
    info->image_height = JDIMENSION(yJob->fHeight);
    info->input_components = 4;
    info->in_color_space = kPixelLayout;
    // Derives its settings from in_color_space, so that must be set before; the quality comes
    // after, or the defaults would replace it.
    jpeg_set_defaults(info);
    jpeg_set_quality(info, yJob->fQuality, TRUE);
    jpeg_start_compress(info, TRUE);
    JSAMPROW rows[kRowsPerCall];
    while (info->next_scanline < info->image_height) {
        const JDIMENSION first = info->next_scanline;
        // The last block may be shorter: a height of 40 goes in as 16, 16 and 8 rows.
        const int count = int(std::min<JDIMENSION>(kRowsPerCall, info->image_height - first));
        for (int r = 0; r < count; ++r) {
            // Steps by the stride, not by width times 4, because image rows can carry padding.
            const unsigned char* row = yJob->fPixels + qsizetype(first + JDIMENSION(r)) * yJob->fStride;
            if (yJob->fOntoWhite != owNone) {
                unsigned char* converted = yJob->fRows + qsizetype(r) * yJob->fWidth * 4;
                OntoWhite(yJob->fOntoWhite, row, converted, yJob->fWidth);
                row = converted;
            }
            // The cast only satisfies libjpeg's parameter type; the encoder reads the rows.
            rows[r] = const_cast<JSAMPROW>(row);
        }
        jpeg_write_scanlines(info, rows, JDIMENSION(count));
    }
    jpeg_finish_compress(info);
    jpeg_destroy_compress(info);
}

// The one frame the encoder's error jump returns into; C-style, with nothing to unwind.
bool Compress(TJpegJob* yJob) {
    // The error manager has to be in place before jpeg_create_compress, which can already report
    // an error.
    yJob->fInfo.err = jpeg_std_error(&yJob->fError.fManager);
    yJob->fError.fManager.error_exit = ExitOnError;
    yJob->fError.fManager.output_message = NoWarnings;
    yJob->fError.fMessage = yJob->fMessage;
    // setjmp gives 0 on the first pass and 1 when ExitOnError jumps back here.
    if (setjmp(yJob->fError.fJump)) {
        jpeg_destroy_compress(&yJob->fInfo);
        return false;
    }
    CompressRows(yJob);
    return true;
}


} // namespace

QByteArray EncodeJpeg(const QImage& yImage, int yQuality) {
    if (yImage.isNull()) throw Exception(Text(kNoPicture));
    TOntoWhite mode = owNone;
    QImage pixels = yImage;
    switch (yImage.format()) {
    case QImage::Format_RGB32: break;
    case QImage::Format_ARGB32: mode = owStraight; break;
    case QImage::Format_ARGB32_Premultiplied: mode = owPremultiplied; break;
    default:
        // Other formats are converted: with alpha to premultiplied, without to RGB32.
        mode = yImage.hasAlphaChannel() ? owPremultiplied : owNone;
        pixels = yImage.convertToFormat(mode == owNone ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        break;
    }
    // Room for one block of converted rows, for a width of 100 that is 6400 bytes; it stays empty
    // when no blending is needed. It and pixels must outlive Compress, as the job holds bare
    // pointers to them.
    std::vector<unsigned char> rows(mode == owNone ? 0 : std::size_t(pixels.width()) * 4 * kRowsPerCall);
    auto job = std::make_unique<TJpegJob>();
    // constBits leaves the pixels shared with yImage, where bits would make a deep copy.
    job->fPixels = pixels.constBits();
    job->fStride = pixels.bytesPerLine();
    job->fWidth = pixels.width();
    job->fHeight = pixels.height();
    job->fQuality = yQuality;
    job->fOntoWhite = mode;
    job->fRows = rows.data();
    job->fOut = nullptr;
    job->fSize = 0;
    job->fMessage[0] = 0;
    const bool done = Compress(job.get());
    QByteArray bytes;
    // Copies the data, so the result does not depend on the encoder's buffer.
    if (done) bytes = QByteArray(reinterpret_cast<const char*>(job->fOut), qsizetype(job->fSize));
    std::free(job->fOut);
    if (!done) throw Exception(Text(kEncodeFailed), {QString::fromLocal8Bit(job->fMessage)});
    return bytes;
}

QString WriteNewFile(const QString& yFolder, const QString& yStem, const QString& yExtension,
                     const QByteArray& yBytes) {
    const QDir folder(yFolder);
    QString name;
    // Tries the plain name, then "-1" to "-999" after the stem.
    for (int n = 0; n < kMaxNameTries; ++n) {
        name = folder.filePath(n == 0 ? yStem + yExtension : yStem + u'-' + QString::number(n) + yExtension);
        QFile file(name);
        // NewOnly creates exclusively: a file or link of that name is left alone.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const QFileInfo info(name);
            // A dangling link does not count as existing, hence the second test. Only a taken name
            // leads to the next number; other failures, such as a missing folder, end the search
            // at once.
            if (info.exists() || info.isSymLink()) continue;
            throw Exception(Text(kCannotCreate), {name, file.errorString()});
        }
        // The flush brings out errors of the buffered data, for instance a full disk, while they
        // can still be reported.
        if (file.write(yBytes) != yBytes.size() || !file.flush()) {
            // Taken before close and remove, which can replace the error text.
            const QString why = file.errorString();
            file.close();
            // Removes the incomplete file, which this call itself created.
            file.remove();
            throw Exception(Text(kCannotWrite), {name, why});
        }
        file.close();
        return name;
    }
    // Here name holds the last one tried.
    throw Exception(Text(kCannotCreate), {folder.filePath(yStem + yExtension), Format(Text(kEveryNameTaken), {name})});
}

QString SaveAsNewJpegFile(const QImage& yImage, const QString& yFolder, const QString& yStem, int yQuality) {
    // Encoding comes first, so a picture that cannot be encoded leaves no file behind.
    const QByteArray bytes = EncodeJpeg(yImage, yQuality);
    return WriteNewFile(yFolder, yStem, QStringLiteral(".jpg"), bytes);
}

} // namespace quill::picture
