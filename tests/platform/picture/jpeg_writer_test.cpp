// The JPEG writer: what the encoder makes of each pixel layout (transparency onto white),
// and the new files it writes: taken names, links never followed, nothing left of a failure.

#include "platform/picture/jpeg_writer.h"

#include "platform/core/exceptions.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>

namespace quill::picture {
namespace {

// Lets the reader find the format from the bytes themselves. A failed read gives a null image.
// EXPECT is used because ASSERT cannot stand in a function that returns a value.
QImage Decoded(const QByteArray& yBytes) {
    QBuffer buffer;
    buffer.setData(yBytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), "jpeg");
    return reader.read();
}

// A file that cannot be opened reads as empty, so compare the result only with contents that are
// not empty.
QByteArray ReadAll(const QString& yName) {
    QFile file(yName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// JPEG is lossy, so channels are compared within a tolerance; alpha is left out, as a decoded JPEG
// has none.
void ExpectNear(const QColor& yGot, const QColor& yWanted, int yTolerance = 10) {
    EXPECT_NEAR(yGot.red(), yWanted.red(), yTolerance);
    EXPECT_NEAR(yGot.green(), yWanted.green(), yTolerance);
    EXPECT_NEAR(yGot.blue(), yWanted.blue(), yTolerance);
}

TEST(JpegWriterTest, EveryPixelLayoutEncodesWithTransparencyOntoWhite) {
    // Left half the colour, right half transparent or, without alpha, the colour too.
    const QColor colour(30, 90, 200);
    const QImage::Format formats[] = {QImage::Format_RGB32,  QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
                                      QImage::Format_RGB888, QImage::Format_RGBA8888, QImage::Format_Grayscale8,
                                      QImage::Format_Indexed8, QImage::Format_RGBA64};
    for (QImage::Format format : formats) {
        SCOPED_TRACE(int(format));
        QImage source(48, 40, QImage::Format_ARGB32);
        source.fill(Qt::transparent);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 24; ++x) source.setPixelColor(x, y, colour);
        // Threshold dithering takes the nearest palette colour for each pixel, which keeps flat
        // areas flat; a dither pattern would blur the sampled colours.
        const QImage image = format == QImage::Format_Indexed8 ? source.convertToFormat(format, Qt::ThresholdDither)
                                                               : source.convertToFormat(format);
        const QImage back = Decoded(EncodeJpeg(image));
        ASSERT_EQ(back.size(), QSize(48, 40));
        // The wanted colour is read from the converted image, since the conversion may already
        // change it: Grayscale8 keeps only a grey. Both sample points lie well away from the edge
        // at x = 24, where compression mixes the halves.
        const QColor left = image.pixelColor(8, 20);
        ExpectNear(back.pixelColor(8, 20), QColor(left.red(), left.green(), left.blue()));
        const QColor right = image.pixelColor(40, 20);
        // A layout without alpha has nothing to blend, so there the pixel's own colour is
        // expected.
        ExpectNear(back.pixelColor(40, 20), right.alpha() == 0 ? QColor(Qt::white) : QColor(right.rgb()));
    }
}

TEST(JpegWriterTest, HalfTransparencyMixesWithWhiteTheSameInBothAlphaForms) {
    QImage straight(16, 16, QImage::Format_ARGB32);
    // Alpha 128 leaves 127/255 of the white: green and blue become 127, and red stays 255.
    straight.fill(QColor(255, 0, 0, 128));
    // Here red is stored already scaled, as 128. Scaling it a second time would give about 64 +
    // 127 = 191, far outside the tolerance of 6.
    const QImage premultiplied = straight.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (const QImage& image : {straight, premultiplied}) {
        const QImage back = Decoded(EncodeJpeg(image));
        ExpectNear(back.pixelColor(8, 8), QColor(255, 127, 127), 6);
    }
}

TEST(JpegWriterTest, TheDefaultIsQualitySeventyFiveAndANullPictureIsRefused) {
    QImage image(64, 64, QImage::Format_RGB32);
    // A picture full of detail, so that quality has an effect on the size. The largest channel
    // value is 63 * 4 = 252, which fits a byte.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) image.setPixel(x, y, qRgb(x * 4, y * 4, (x ^ y) * 4));
    EXPECT_EQ(EncodeJpeg(image), EncodeJpeg(image, 75));
    EXPECT_GT(EncodeJpeg(image, 95).size(), EncodeJpeg(image).size());
    EXPECT_THROW(EncodeJpeg(QImage()), Exception);
}

TEST(JpegWriterTest, ATakenNameGetsANumberAndNoLinkIsFollowed) {
    QTemporaryDir folder, elsewhere;
    const QString target = QDir(elsewhere.path()).filePath("target");
    // Opening for writing is enough to create the empty target; the temporary QFile closes it at
    // once.
    QFile(target).open(QIODevice::WriteOnly);
    // The first two numbered names are taken by links, one to an existing file and one to a
    // missing file.
    ASSERT_TRUE(QFile::link(target, QDir(folder.path()).filePath("shot-1.jpg")));
    ASSERT_TRUE(QFile::link(QDir(elsewhere.path()).filePath("missing"), QDir(folder.path()).filePath("shot-2.jpg")));
    // A braced list is evaluated from left to right, so "one" gets the free name shot.jpg. "two"
    // then passes over shot.jpg and both links and ends at shot-3.jpg.
    const QStringList names = {WriteNewFile(folder.path(), "shot", ".jpg", "one"),
                               WriteNewFile(folder.path(), "shot", ".jpg", "two")};
    EXPECT_EQ(names, (QStringList{QDir(folder.path()).filePath("shot.jpg"), QDir(folder.path()).filePath("shot-3.jpg")}));
    EXPECT_EQ(ReadAll(names[0]), "one");
    EXPECT_EQ(ReadAll(names[1]), "two");
    EXPECT_EQ(QFileInfo(target).size(), 0) << "the link's target is untouched";
    EXPECT_FALSE(QFileInfo::exists(QDir(elsewhere.path()).filePath("missing"))) << "a dangling link makes no file";
}

TEST(JpegWriterTest, AFailureThrowsAndLeavesNoFile) {
    QTemporaryDir folder;
    // A missing folder is an error and is not created on the way.
    EXPECT_THROW(WriteNewFile(QDir(folder.path()).filePath("gone"), "shot", ".jpg", "bytes"), Exception);
    EXPECT_FALSE(QFileInfo::exists(QDir(folder.path()).filePath("gone")));

    // A write cut short by the file-size limit: the part written is removed.
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write beyond the limit returns an error; by default the signal would
    // end the test process.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered, so the process may raise it again afterwards without special
    // rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    try {
        // 100000 bytes against a limit of 4096: the file can be created, but its contents cannot
        // be written in full.
        WriteNewFile(folder.path(), "shot", ".jpg", QByteArray(100000, 'x'));
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith("Could not write the file")) << e.Message().toStdString();
    }
    // The limit holds for the whole process, so it is put back before anything else writes a file.
    // The catch above lets the test reach this line after the expected exception.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST(JpegWriterTest, SaveAsNewJpegFileWritesTheEncodedPicture) {
    QTemporaryDir folder;
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString name = SaveAsNewJpegFile(image, folder.path(), "20260304050607089");
    EXPECT_EQ(QFileInfo(name).fileName(), "20260304050607089.jpg");
    // Compared byte for byte: the file must hold just what EncodeJpeg gives at its default
    // quality.
    EXPECT_EQ(ReadAll(name), EncodeJpeg(image));
}

} // namespace
} // namespace quill::picture
