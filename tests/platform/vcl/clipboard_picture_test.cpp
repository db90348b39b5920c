// The clipboard's picture under the caps: which data holds one, which format wins, and
// pictures over the caps refused from their header, before their pixels are decoded.

#include "platform/vcl/clipboard.h"

#include "platform/core/exceptions.h"
#include "tests/support/hostile_pictures.h"

#include <QBuffer>
#include <QMimeData>
#include <QtEndian>
#include <gtest/gtest.h>
#include <optional>

namespace quill::vcl {
namespace {

// JPEG does not keep pixels exactly, so the tests compare sizes and not contents.
QByteArray Encoded(const QImage& yImage, const char* yFormat) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    yImage.save(&buffer, yFormat);
    return bytes;
}

QImage Filled(int yWidth, int yHeight) {
    QImage image(yWidth, yHeight, QImage::Format_RGB32);
    image.fill(Qt::blue);
    return image;
}

// The checksum PNG chunks carry, worked out bit by bit. 0u - (crc & 1u) is all ones when the
// lowest bit is set and zero otherwise, so the polynomial is applied without a branch. The cast to
// quint8 matters where char is signed: a byte from 0x80 up would otherwise extend its sign over
// the upper bits. Empty input gives 0.
quint32 Crc32(const QByteArray& yBytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (char c : yBytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The length counts the data alone, while the checksum covers type and data but not the length.
QByteArray PngChunk(const QByteArray& yType, const QByteArray& yData) {
    char length[4], crc[4];
    qToBigEndian(quint32(yData.size()), length);
    qToBigEndian(Crc32(yType + yData), crc);
    return QByteArray(length, 4) + yType + yData + QByteArray(crc, 4);
}

// A PNG with a valid header claiming that size, and a few bytes of pixel data.
QByteArray PngHeader(quint32 yWidth, quint32 yHeight) {
    char numbers[8];
    qToBigEndian(yWidth, numbers);
    qToBigEndian(yHeight, numbers + 4);
    // Eight bytes of size and five more make the 13 that a PNG header holds. The explicit lengths
    // are needed because the literal contains zero bytes, at which a plain conversion would stop.
    const QByteArray header = QByteArray(numbers, 8) + QByteArray("\x08\x02\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", "\x78\x9c\x01") +
           PngChunk("IEND", "");
}

// Returned by pointer because a QMimeData is a QObject and cannot be copied.
std::unique_ptr<QMimeData> Data(std::initializer_list<std::pair<const char*, QByteArray>> yFormats) {
    auto data = std::make_unique<QMimeData>();
    for (const auto& [mime, bytes] : yFormats) data->setData(mime, bytes);
    return data;
}

// Where two formats are offered, their pictures differ in size, so the size tells which one was
// taken. In "png before bmp" the BMP is added first and the PNG still wins, so the order of adding
// does not decide.
TEST(ClipboardPictureTest, TheFirstPictureFormatThatDecodesIsTaken) {
    const struct {
        const char* what;
        std::unique_ptr<QMimeData> data;
        std::optional<QSize> size; // none: no picture
    } cases[] = {
        {"text", Data({{"text/plain", "words"}}), std::nullopt},
        {"png", Data({{"image/png", Encoded(Filled(5, 4), "PNG")}}), QSize(5, 4)},
        {"bmp", Data({{"image/bmp", Encoded(Filled(6, 2), "BMP")}}), QSize(6, 2)},
        {"jpeg", Data({{"image/jpeg", Encoded(Filled(9, 3), "JPEG")}}), QSize(9, 3)},
        {"png before bmp", Data({{"image/bmp", Encoded(Filled(7, 7), "BMP")}, {"image/png", Encoded(Filled(3, 3), "PNG")}}),
         QSize(3, 3)},
        {"broken png, good bmp", Data({{"image/png", "not a png"}, {"image/bmp", Encoded(Filled(2, 8), "BMP")}}), QSize(2, 8)},
        {"garbage", Data({{"image/png", QByteArray(300, '\x01')}}), std::nullopt},
        {"content decides: a PNG named bmp", Data({{"image/bmp", Encoded(Filled(4, 4), "PNG")}}), QSize(4, 4)},
        {"a format we do not take", Data({{"image/png", "/* XPM */\nstatic char* x[] = {\"1 1 1 1\", \"a c #000000\", \"a\"};"}}),
         std::nullopt},
        {"empty bytes", Data({{"image/png", ""}}), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage picture = PictureFromMimeData(*c.data);
        // No picture means a null image and not an exception, which would fail the test here.
        EXPECT_EQ(picture.isNull(), !c.size);
        if (c.size) {
            EXPECT_EQ(picture.size(), *c.size);
        }
    }
}

// Two cases have one very long side and two a large area: 10001 x 10000 is 100,010,000 pixels. The
// chunks carry correct checksums, so the claimed size is what gets them refused.
TEST(ClipboardPictureTest, PicturesOverTheCapsAreRefusedFromTheirHeader) {
    // Each would take gigabytes; the header alone says so.
    for (const auto& [width, height] : {std::pair{32769u, 1u}, std::pair{1u, 40000u}, std::pair{20000u, 20000u},
                                         std::pair{10001u, 10000u}}) {
        SCOPED_TRACE(width);
        const auto data = Data({{"image/png", PngHeader(width, height)}});
        try {
            PictureFromMimeData(*data);
            ADD_FAILURE() << "taken";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith("The picture on the clipboard was not taken: ")) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains("megapixels")) << e.Message().toStdString();
        }
    }
}

// One reader for the clipboard and for files: a picture is taken exactly when its file
// would be read, and a refusal gives the reason the image window gives for the file.
TEST(ClipboardPictureTest, APictureIsTakenOrRefusedAsItsFileIs) {
    using namespace quill::testing;
    const QByteArray jpeg = EncodeJpeg(SamplePicture(120, 90), TJpegKind::Baseline);
    // 36 million pixels at four bytes each take 144,000,000 bytes once decoded.
    QImage large(6000, 6000, QImage::Format_RGB32); // beyond what Qt's own readers take by default
    large.fill(QColor(30, 90, 150));
    // The rows hold no expected result. ReadPictureBytes gives it for the same bytes, so the two
    // paths are held to each other and not to a fixed list.
    const struct {
        const char* what;
        const char* mime;
        QByteArray bytes;
    } cases[] = {
        {"a truncated JPEG", "image/jpeg", jpeg.left(jpeg.size() * 2 / 3)},
        {"a JPEG cut inside its scan", "image/jpeg", JpegCutMidScan()},
        {"a JPEG of too many scans", "image/jpeg", JpegWithScans(picture::kMaxJpegScans + 1)},
        {"a GIF that lies about its size", "image/gif", LyingGif()},
        {"a PNG header alone", "image/png", PngHeader(32768, 1)},
        {"a JPEG of 36 megapixels", "image/jpeg", EncodeJpeg(large, TJpegKind::Baseline)},
        {"a JPEG offered as a PNG", "image/png", jpeg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const picture::TPictureResult file = picture::ReadPictureBytes(c.bytes);
        const auto data = Data({{c.mime, c.bytes}});
        if (file.Error.isEmpty()) {
            // Reached without a throw, so a picture whose file can be read must also be taken from
            // the clipboard, at the same size.
            EXPECT_EQ(PictureFromMimeData(*data).size(), file.Image.size());
            continue;
        }
        try {
            PictureFromMimeData(*data);
            ADD_FAILURE() << "taken";
        } catch (const Exception& e) {
            // The whole message is compared, so the reason must match the file reader's word for
            // word.
            EXPECT_EQ(e.Message(), "The picture on the clipboard was not taken: " + file.Error);
        }
    }
}

TEST(ClipboardPictureTest, APictureThisProcessPutThereIsTakenUnderTheSameCaps) {
    QMimeData data;
    // The image is handed over as an object, with no encoded header to read. The cap includes its
    // own value: a side of exactly the maximum is taken, and one pixel more throws.
    data.setImageData(Filled(kMaxClipboardPictureSide, 2));
    EXPECT_EQ(PictureFromMimeData(data).size(), QSize(kMaxClipboardPictureSide, 2));
    data.setImageData(Filled(kMaxClipboardPictureSide + 1, 1));
    EXPECT_THROW(PictureFromMimeData(data), Exception);

    TClipboard clipboard;
    // Text goes on first, so the null picture is the answer to a clipboard that holds something
    // else, not to an empty one.
    clipboard.set_AsText("text");
    EXPECT_TRUE(clipboard.Picture().isNull());
    clipboard.set_Image(Filled(3, 2));
    EXPECT_EQ(clipboard.Picture().size(), QSize(3, 2));
}

} // namespace
} // namespace quill::vcl
