// The picture reader: JPEGs decoded as Qt's own reader decodes them, the other formats
// through Qt, and the caps that refuse a file before any pixel memory is taken.

#include "platform/picture/picture_reader.h"
#include "tests/support/hostile_pictures.h"
#include "tests/support/jpeg_samples.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>
#include <sys/stat.h>
#include <zlib.h>

namespace quill::picture {
namespace {

using testing::EncodeJpeg;
using testing::SamplePicture;
using testing::TJpegKind;

QImage QtDecoded(const QByteArray& yBytes, const char* yFormat) {
    QBuffer buffer;
    buffer.setData(yBytes);
    QImageReader reader(&buffer, yFormat);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// The largest difference of a colour channel between two pictures of one size.
int LargestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

class JpegKinds : public ::testing::TestWithParam<TJpegKind> {};

TEST_P(JpegKinds, DecodeAsQtsReaderDoes) {
    const QByteArray bytes = EncodeJpeg(SamplePicture(203, 117), GetParam());
    const TPictureResult read = ReadPictureBytes(bytes);
    ASSERT_TRUE(read.Error.isEmpty()) << read.Error.toStdString();
    const QImage expected = QtDecoded(bytes, "jpeg");
    ASSERT_EQ(read.Image.size(), expected.size());
    EXPECT_EQ(read.Image.format(), QImage::Format_RGB32);
    EXPECT_EQ(LargestDifference(read.Image, expected), 0);
    EXPECT_EQ(read.AllocatedPixelBytes, read.Image.sizeInBytes());
}

INSTANTIATE_TEST_SUITE_P(Picture, JpegKinds,
                         ::testing::Values(TJpegKind::Baseline, TJpegKind::Progressive, TJpegKind::Grey, TJpegKind::Cmyk));

// The formats read through Qt come back as they were written.
class QtFormats : public ::testing::TestWithParam<const char*> {};

TEST_P(QtFormats, ReadBackWhatWasWritten) {
    const QImage picture = SamplePicture(48, 32);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, GetParam());
    ASSERT_TRUE(writer.write(picture)) << writer.errorString().toStdString();
    const TPictureResult read = ReadPictureBytes(buffer.data());
    ASSERT_TRUE(read.Error.isEmpty()) << read.Error.toStdString();
    EXPECT_EQ(read.Image.size(), picture.size());
    EXPECT_EQ(LargestDifference(read.Image.convertToFormat(QImage::Format_RGB32),
                                QtDecoded(buffer.data(), GetParam())), 0);
}

INSTANTIATE_TEST_SUITE_P(Picture, QtFormats, ::testing::Values("png", "bmp", "tiff", "ico"));

TEST(PictureReader, GifGivesItsFirstFrame) {
    // Two frames of 2 x 1: black then white (Qt writes no GIF).
    const QByteArray gif = QByteArray::fromHex(
        "47494638396102000100f0000000000000000021f904000000000021ff0b4e45545343415045322e3003010000002c"
        "0000000002000100000202040a0021f90400000000002c000000000200010080ffffff0000000202040a003b");
    const TPictureResult read = ReadPictureBytes(gif);
    ASSERT_TRUE(read.Error.isEmpty()) << read.Error.toStdString();
    EXPECT_EQ(read.Image.size(), QSize(2, 1));
    EXPECT_EQ(read.Image.convertToFormat(QImage::Format_RGB32).pixel(0, 0), qRgb(0, 0, 0));
}

TEST(PictureReader, MetafilesAndOtherBytesAreUnreadable) {
    QByteArray emf(88, '\0');
    emf[0] = 1; // EMR_HEADER
    emf.replace(40, 4, " EMF");
    const QByteArray wmf = QByteArray::fromHex("d7cdc69a0000");
    for (const QByteArray& bytes : {emf, wmf, QByteArray("not a picture"), QByteArray(), QByteArray("\xFF\xD8\xFF")}) {
        const TPictureResult read = ReadPictureBytes(bytes);
        EXPECT_FALSE(read.Error.isEmpty());
        EXPECT_TRUE(read.Image.isNull());
        EXPECT_EQ(read.AllocatedPixelBytes, 0);
    }
}

// The SOF0 frame header of a baseline JPEG made to claim another size.
QByteArray WithJpegSize(QByteArray yBytes, int yWidth, int yHeight) {
    const qsizetype sof = yBytes.indexOf(QByteArray("\xFF\xC0", 2));
    qToBigEndian<quint16>(quint16(yHeight), yBytes.data() + sof + 5);
    qToBigEndian<quint16>(quint16(yWidth), yBytes.data() + sof + 7);
    return yBytes;
}

// A PNG whose header claims another size (its check sum made right).
QByteArray WithPngSize(QByteArray yBytes, quint32 yWidth, quint32 yHeight) {
    char* ihdr = yBytes.data() + 12;
    qToBigEndian(yWidth, ihdr + 4);
    qToBigEndian(yHeight, ihdr + 8);
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(ihdr), 17));
    qToBigEndian(crc, ihdr + 17);
    return yBytes;
}

TEST(PictureReader, OversizedHeadersAreRefusedBeforePixelMemory) {
    const QByteArray jpeg = EncodeJpeg(SamplePicture(64, 64), TJpegKind::Baseline);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    QImageWriter(&png, "png").write(SamplePicture(64, 64));
    const QByteArray cases[] = {WithJpegSize(jpeg, 20000, 20000), WithJpegSize(jpeg, 40000, 8),
                                WithPngSize(png.data(), 20000, 20000), WithPngSize(png.data(), 8, 40000)};
    for (const QByteArray& bytes : cases) {
        const TPictureResult read = ReadPictureBytes(bytes);
        EXPECT_TRUE(read.Error.contains("megapixels")) << read.Error.toStdString();
        EXPECT_EQ(read.AllocatedPixelBytes, 0);
    }
    EXPECT_TRUE(PictureSizeIsAllowed(10000, 10000));
    EXPECT_FALSE(PictureSizeIsAllowed(10000, 10001));
    EXPECT_TRUE(PictureSizeIsAllowed(32768, 3000));
    EXPECT_FALSE(PictureSizeIsAllowed(32769, 10));
}

// A PNG chunk (length, type, data, check sum) that states yLength bytes of data.
QByteArray PngChunk(const char* yType, const QByteArray& yData, quint32 yLength) {
    QByteArray chunk(8, '\0');
    qToBigEndian(yLength, chunk.data());
    chunk.replace(4, 4, yType);
    chunk += yData;
    const QByteArray crc_of = chunk.mid(4);
    QByteArray crc(4, '\0');
    qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef*>(crc_of.constData()), uInt(crc_of.size()))),
                 crc.data());
    return chunk + crc;
}

TEST(PictureReader, PngChunksThatOverrunTheBytesAreRefused) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(SamplePicture(8, 8));
    const QByteArray png = buffer.data();
    const qsizetype iend = png.size() - 12;
    const QByteArray date("date\0" "2026", 9);
    const QByteArray text = PngChunk("tEXt", date, 9);
    const QByteArray withText = png.left(iend) + text + png.mid(iend);
    ASSERT_TRUE(ReadPictureBytes(withText).Error.isEmpty());
    // A text chunk after the pixels that states 800 MB in a file of a few hundred bytes.
    const QByteArray huge = png.left(iend) + PngChunk("tEXt", date, 800'000'000) + png.mid(iend);
    for (const QByteArray& bytes : {huge, png.left(png.size() / 2), png.left(iend)}) {
        const TPictureResult read = ReadPictureBytes(bytes);
        EXPECT_TRUE(read.Error.contains("ends before")) << read.Error.toStdString();
        EXPECT_EQ(read.AllocatedPixelBytes, 0);
    }
}

TEST(PictureReader, JpegScansAreCapped) {
    const TPictureResult many = ReadPictureBytes(testing::JpegWithScans(kMaxJpegScans + 1));
    EXPECT_TRUE(many.Error.contains("500 scans")) << many.Error.toStdString();
    const TPictureResult capped = ReadPictureBytes(testing::JpegWithScans(kMaxJpegScans));
    EXPECT_TRUE(capped.Error.isEmpty()) << capped.Error.toStdString();
    EXPECT_EQ(capped.Image.size(), QSize(32, 32));
}

TEST(PictureReader, OnlyRegularFilesWithinTheCapAreRead) {
    QTemporaryDir dir;
    const QString jpeg = dir.filePath("a.jpg");
    QFile file(jpeg);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(EncodeJpeg(SamplePicture(40, 30), TJpegKind::Baseline));
    file.close();
    const TPictureResult read = ReadPictureFile(jpeg);
    EXPECT_TRUE(read.Error.isEmpty());
    EXPECT_EQ(read.Image.size(), QSize(40, 30));

    const QString fifo = dir.filePath("pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_TRUE(ReadPictureFile(fifo).Error.contains("regular")); // and it returns: no reader waits
    EXPECT_TRUE(ReadPictureFile(dir.path()).Error.contains("regular"));
    EXPECT_FALSE(ReadPictureFile(dir.filePath("missing.png")).Error.isEmpty());

    const QString huge = dir.filePath("huge.png");
    QFile big(huge);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(kMaxPictureFileBytes + 1)); // sparse: nothing is written
    big.close();
    EXPECT_TRUE(ReadPictureFile(huge).Error.contains("256 MiB"));
}

// Each would take 400 MB and seconds of decoding for a picture made up almost wholly by the
// decoder; a solid picture, as dense as sound encoders make them, is still read.
TEST(PictureReader, PicturesWhoseDataAreFarTooFewForTheirSizeAreRefused) {
    const struct {
        const char* what;
        QByteArray bytes;
    } lying[] = {
        {"baseline JPEG", testing::LyingJpeg(TJpegKind::Baseline)},
        {"progressive JPEG", testing::LyingJpeg(TJpegKind::Progressive)},
        {"GIF", testing::LyingGif()},
        {"RLE BMP", testing::LyingRleBmp()},
    };
    for (const auto& c : lying) {
        SCOPED_TRACE(c.what);
        ASSERT_LT(c.bytes.size(), 1100);
        const TPictureResult read = ReadPictureBytes(c.bytes);
        EXPECT_TRUE(read.Error.contains("far too few for 10000 x 10000 pixels")) << read.Error.toStdString();
        EXPECT_TRUE(read.Image.isNull());
        EXPECT_EQ(read.AllocatedPixelBytes, 0);
    }
    QImage solid(2400, 2000, QImage::Format_RGB32);
    solid.fill(Qt::white);
    for (TJpegKind kind : {TJpegKind::Baseline, TJpegKind::Progressive}) {
        const TPictureResult read = ReadPictureBytes(EncodeJpeg(solid, kind));
        EXPECT_TRUE(read.Error.isEmpty()) << read.Error.toStdString();
        EXPECT_EQ(read.Image.size(), solid.size());
    }
}

// A sequential JPEG that carries each of its three components in a scan of its own.
QByteArray OneScanAComponent() {
    const std::vector<jpeg_scan_info> scans{{1, {0}, 0, 63, 0, 0}, {1, {1}, 0, 63, 0, 0}, {1, {2}, 0, 63, 0, 0}};
    return EncodeJpeg(SamplePicture(72, 56), TJpegKind::Baseline, 85, &scans);
}

// yBytes cut before their yScan-th scan from the end (1: the last), with an end marker.
QByteArray WithoutLastScans(const QByteArray& yBytes, int yScans) {
    qsizetype sos = yBytes.size();
    for (int scan = 0; scan < yScans; ++scan) sos = yBytes.lastIndexOf(QByteArray("\xFF\xDA", 2), sos - 1);
    return yBytes.left(sos) + QByteArray("\xFF\xD9", 2);
}

// A JPEG with restart markers whose data end, with an end marker, after its third interval.
QByteArray RestartsCutAfterAnInterval() {
    const QByteArray bytes = EncodeJpeg(SamplePicture(120, 90), TJpegKind::Restarts);
    const qsizetype third = bytes.indexOf(QByteArray("\xFF\xD2", 2), bytes.indexOf(QByteArray("\xFF\xDA", 2)));
    return bytes.left(third) + QByteArray("\xFF\xD9", 2);
}

// Odd files as cameras and tools write them: libjpeg warns of some, but loses no pixel, and
// they are shown as Qt's own reader shows them.
TEST(PictureReader, OddJpegsThatLoseNoPixelAreShownAsQtsReaderShowsThem) {
    const struct {
        const char* what;
        QByteArray bytes;
    } odd[] = {
        {"one zero byte before the end marker", testing::JpegWithBytesBeforeItsEnd(1, '\0')},
        {"bytes before the end marker", testing::JpegWithBytesBeforeItsEnd()},
        {"unknown application segments", testing::JpegWithUnknownSegments()},
        {"unknown segments, progressive", testing::JpegWithUnknownSegments(TJpegKind::Progressive)},
        {"restart markers", EncodeJpeg(SamplePicture(64, 48), TJpegKind::Restarts)},
        {"a byte before a restart marker", testing::JpegWithAByteBeforeARestart()},
        {"no end marker after the scan", testing::JpegWithoutItsEnd(TJpegKind::Baseline)},
        {"no end marker after the last scan", testing::JpegWithoutItsEnd(TJpegKind::Progressive)},
        {"one scan a component", OneScanAComponent()},
        {"one scan a component, no end marker", OneScanAComponent().chopped(2)},
    };
    for (const auto& c : odd) {
        SCOPED_TRACE(c.what);
        const TPictureResult read = ReadPictureBytes(c.bytes);
        ASSERT_TRUE(read.Error.isEmpty()) << read.Error.toStdString();
        const QImage expected = QtDecoded(c.bytes, "jpeg");
        ASSERT_EQ(read.Image.size(), expected.size());
        EXPECT_EQ(LargestDifference(read.Image, expected), 0);
    }
}

// A picture whose data lie about its size, end inside it or lack some of its scans would be
// made up by the decoder (grey or coarse where the data are missing): refused with the
// reason; a picture of many scans before its pixel memory is taken.
TEST(PictureReader, JpegsThatLieOrEndInsideThePictureAreRefused) {
    const QByteArray baseline = EncodeJpeg(SamplePicture(120, 90), TJpegKind::Baseline);
    const QByteArray progressive = EncodeJpeg(SamplePicture(120, 90), TJpegKind::Progressive);
    constexpr const char* kEnds = "The file ends before the picture does.";
    constexpr const char* kMissing = "Some of its scans are missing";
    const struct {
        const char* what;
        QByteArray bytes;
        const char* error;
        bool beforePixels;
    } lying[] = {
        {"far too few bytes", testing::LyingJpeg(TJpegKind::Baseline), "far too few", true},
        {"a marker inside the scan", testing::JpegCutMidScan(), "Its picture data end before the picture does.", false},
        {"the end inside the scan", baseline.left(baseline.size() / 2), kEnds, false},
        {"the end inside a scan, progressive", progressive.left(progressive.size() / 2), kEnds, true},
        {"the end after a scan, progressive", testing::ProgressiveJpegEndingAfterAScan(), kEnds, true},
        {"the end inside the header", baseline.left(20), kEnds, true},
        {"the end after a restart interval", RestartsCutAfterAnInterval(), "Its picture data", false},
        {"the last refinement scan missing", WithoutLastScans(progressive, 1), kMissing, true},
        {"the first scans only", testing::ProgressiveJpegEndingAfterAScan() + "\xFF\xD9", kMissing, true},
        {"a component's scan missing", WithoutLastScans(OneScanAComponent(), 1), kMissing, true},
    };
    for (const auto& c : lying) {
        SCOPED_TRACE(c.what);
        const TPictureResult read = ReadPictureBytes(c.bytes);
        EXPECT_TRUE(read.Error.contains(c.error)) << read.Error.toStdString();
        EXPECT_TRUE(read.Image.isNull());
        if (c.beforePixels) {
            EXPECT_EQ(read.AllocatedPixelBytes, 0);
        }
    }
}

// libjpeg's own words come after the program's, for the curious.
TEST(PictureReader, JpegRefusalsSayWhatIsWrongBeforeTheDecodersWords) {
    const QByteArray baseline = EncodeJpeg(SamplePicture(64, 48), TJpegKind::Baseline);
    QByteArray badLength = baseline;
    const qsizetype sof = badLength.indexOf(QByteArray("\xFF\xC0", 2));
    badLength[sof + 3] = char(badLength[sof + 3] + 1);
    // The last scan repeated: libjpeg reads every copy as a bogus refinement.
    const QByteArray progressive = EncodeJpeg(SamplePicture(32, 32), TJpegKind::Progressive);
    const qsizetype last = progressive.lastIndexOf(QByteArray("\xFF\xDA", 2));
    const QByteArray scan = progressive.mid(last, progressive.size() - 2 - last);
    const QByteArray repeated = progressive.chopped(2) + scan + scan + QByteArray("\xFF\xD9", 2);
    const struct {
        const char* what;
        QByteArray bytes;
        const char* ours;
        const char* libjpegs;
    } refused[] = {
        {"a bad segment length", badLength, "Its JPEG structure is damaged.", "Bogus marker length"},
        {"a scan repeated", repeated, "Its scans do not fit together.", "Inconsistent progression sequence"},
        {"a height beyond the data", testing::WithJpegFrameSize(baseline, 64, 96),
         "Its picture data end before the picture does.", "premature end of data segment"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        const QString error = ReadPictureBytes(c.bytes).Error;
        EXPECT_TRUE(error.startsWith(c.ours)) << error.toStdString();
        EXPECT_GT(error.indexOf(c.libjpegs), error.indexOf(c.ours)) << error.toStdString();
    }
}

// Zero data after the end of an arithmetic-coded scan are legal, so the decoder cannot tell
// a file cut short from a whole one and would make the rest up: such JPEGs, which cameras do
// not write, are refused from their header, whatever their size.
TEST(PictureReader, ArithmeticCodedJpegsAreRefusedBeforePixelMemory) {
    const QByteArray dense = EncodeJpeg(SamplePicture(400, 300), TJpegKind::Arithmetic);
    // Enough bytes for the density bound, yet far too few for the size the header gives.
    ASSERT_GT(dense.size() * 16384LL, 10000LL * 10000);
    const struct {
        const char* what;
        QByteArray bytes;
    } arithmetic[] = {
        {"sequential", EncodeJpeg(SamplePicture(64, 48), TJpegKind::Arithmetic)},
        {"progressive", EncodeJpeg(SamplePicture(64, 48), TJpegKind::ArithmeticProgressive)},
        {"no data", testing::LyingJpeg(TJpegKind::Arithmetic)},
        {"no data, progressive", testing::LyingJpeg(TJpegKind::ArithmeticProgressive)},
        {"a height beyond the data", testing::WithJpegFrameSize(dense, 10000, 10000)},
    };
    for (const auto& c : arithmetic) {
        SCOPED_TRACE(c.what);
        const TPictureResult read = ReadPictureBytes(c.bytes);
        EXPECT_TRUE(read.Error.contains("arithmetic")) << read.Error.toStdString();
        EXPECT_TRUE(read.Image.isNull());
        EXPECT_EQ(read.AllocatedPixelBytes, 0);
    }
}

// Qt's reader with its transformation applied, as viewers show a picture.
QImage QtOriented(const QByteArray& yBytes, const char* yFormat) {
    QBuffer buffer;
    buffer.setData(yBytes);
    QImageReader reader(&buffer, yFormat);
    reader.setAutoTransform(true);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// A phone's photo stands as it was taken: its EXIF orientation is applied; an orientation
// that cannot be read leaves the picture as it is stored.
TEST(PictureReader, JpegsAreShownInTheirExifOrientation) {
    const QByteArray jpeg = EncodeJpeg(SamplePicture(150, 260), TJpegKind::Baseline);
    using testing::ExifOrientationTiff;
    QByteArray farDirectory = ExifOrientationTiff(6, false);
    qToLittleEndian<quint32>(0xFFFFFFF0u, farDirectory.data() + 4);
    QByteArray manyEntries = ExifOrientationTiff(6, true);
    qToBigEndian<quint16>(0xFFFF, manyEntries.data() + 8);
    const struct {
        QString what;
        QByteArray tiff;
        QSize size;
    } rows[] = {
        {"orientation 0", ExifOrientationTiff(0, false), {150, 260}},
        {"orientation 9", ExifOrientationTiff(9, true), {150, 260}},
        {"a directory past the segment", farDirectory, {150, 260}},
        {"more entries stated than there are", manyEntries, {260, 150}},
        {"the entry cut", ExifOrientationTiff(6, false).left(16), {150, 260}},
        {"no byte order", "XX" + ExifOrientationTiff(6, false).mid(2), {150, 260}},
    };
    std::vector<std::decay_t<decltype(rows[0])>> cases(std::begin(rows), std::end(rows));
    for (int orientation = 1; orientation <= 8; ++orientation)
        for (bool bigEndian : {false, true})
            cases.push_back({QString("orientation %1, %2").arg(orientation).arg(bigEndian ? "MM" : "II"),
                             ExifOrientationTiff(orientation, bigEndian),
                             orientation >= 5 ? QSize(260, 150) : QSize(150, 260)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        const QByteArray bytes = testing::WithExif(jpeg, c.tiff);
        const TPictureResult read = ReadPictureBytes(bytes);
        ASSERT_TRUE(read.Error.isEmpty()) << read.Error.toStdString();
        ASSERT_EQ(read.Image.size(), c.size);
        const QImage expected = QtOriented(bytes, "jpeg");
        ASSERT_EQ(expected.size(), c.size);
        EXPECT_EQ(LargestDifference(read.Image, expected), 0);
        EXPECT_EQ(read.Image.format(), QImage::Format_RGB32);
    }
    // The inks of a CMYK photo are turned into colours before the rows are placed.
    const QByteArray cmyk = testing::WithExif(EncodeJpeg(SamplePicture(150, 260), TJpegKind::Cmyk), ExifOrientationTiff(8, true));
    const TPictureResult read = ReadPictureBytes(cmyk);
    ASSERT_EQ(read.Image.size(), QSize(260, 150));
    EXPECT_EQ(LargestDifference(read.Image, QtOriented(cmyk, "jpeg")), 0);
}

// A TIFF's own orientation tag is applied too.
TEST(PictureReader, TiffsAreShownInTheirOrientation) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "tiff");
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(SamplePicture(40, 24)));
    const TPictureResult read = ReadPictureBytes(buffer.data());
    ASSERT_TRUE(read.Error.isEmpty()) << read.Error.toStdString();
    ASSERT_EQ(read.Image.size(), QSize(24, 40));
    EXPECT_EQ(LargestDifference(read.Image.convertToFormat(QImage::Format_RGB32), QtOriented(buffer.data(), "tiff")), 0);
}

// A BMP whose rows run from the top (a negative height) is a valid BMP.
TEST(PictureReader, ATopDownBmpIsRead) {
    const QImage picture = SamplePicture(6, 4);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImageWriter(&buffer, "bmp").write(picture));
    QByteArray bmp = buffer.data();
    const qsizetype offset = qFromLittleEndian<quint32>(bmp.constData() + 10);
    ASSERT_EQ(qFromLittleEndian<quint16>(bmp.constData() + 28), 24);
    const qsizetype stride = (6 * 3 + 3) & ~3;
    QByteArray rows;
    for (int row = 3; row >= 0; --row) rows += bmp.mid(offset + row * stride, stride);
    bmp.replace(offset, rows.size(), rows);
    qToLittleEndian<qint32>(-4, bmp.data() + 22);
    const TPictureResult read = ReadPictureBytes(bmp);
    ASSERT_TRUE(read.Error.isEmpty()) << read.Error.toStdString();
    ASSERT_EQ(read.Image.size(), QSize(6, 4));
    EXPECT_EQ(LargestDifference(read.Image, picture), 0);
}

// A 16-bit PNG takes 8 bytes a pixel in the decoder: it is read up to the limit of pixels,
// not refused at half of it.
TEST(PictureReader, SixteenBitPngsAreReadUpToTheLimitOfPixels) {
    TPictureLimits limits;
    limits.MaxPixels = 1'000'000;
    for (QImage::Format format : {QImage::Format_RGBA64, QImage::Format_RGBX64}) {
        QImage deep(1000, 1000, format);
        deep.fill(QColor(10, 200, 30));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(QImageWriter(&buffer, "png").write(deep));
        ASSERT_EQ(uchar(buffer.data()[24]), 16) << "a 16-bit PNG";
        const TPictureResult read = ReadPictureBytes(buffer.data(), limits);
        ASSERT_TRUE(read.Error.isEmpty()) << read.Error.toStdString();
        EXPECT_EQ(read.Image.size(), QSize(1000, 1000));
        EXPECT_EQ(read.Image.pixelColor(500, 500), QColor(10, 200, 30));
        limits.MaxPixels = 999'999;
        EXPECT_TRUE(ReadPictureBytes(buffer.data(), limits).Error.contains("megapixels"));
        limits.MaxPixels = 1'000'000;
    }
}

} // namespace
} // namespace quill::picture
