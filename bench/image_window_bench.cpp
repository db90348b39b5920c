// Showing a 24-megapixel JPEG (6000 x 4000) in the image window, offscreen: the file read
// and decoded, the window fitted to a 1200 x 800 maximum and its first paint (the smooth
// scaled copy drawn). The baseline in the same run is libjpeg-turbo decoding the same bytes
// into 32-bit pixels of a buffer of its own, new each time as a shown picture's is.
// "x_libjpeg" is their ratio (the target is 1.5 or less). "libjpeg_warm_ms" decodes into a
// buffer used before: the part of the time that is the system handing out fresh memory.
// The argument is the photo's EXIF orientation: 1 as it is stored, 6 turned a quarter, as
// phones store an upright photo (the baseline decodes it as it is stored).

#include "images/ui/image_form.h"
#include "images/ui/picture_control.h"
#include "tests/support/jpeg_samples.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <jpeglib.h>
#include <memory>
#include <vector>

using namespace quill;

namespace {

// libjpeg-turbo alone: the bytes into BGRX rows (a new buffer when yFresh).
void LibjpegDecode(const QByteArray& yBytes, std::vector<unsigned char>& wPixels, bool yFresh) {
    jpeg_decompress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(yBytes.constData()), (unsigned long)yBytes.size());
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    const size_t stride = size_t(info.output_width) * 4;
    std::unique_ptr<unsigned char[]> fresh;
    unsigned char* pixels = nullptr;
    if (yFresh) {
        fresh.reset(new unsigned char[stride * info.output_height]); // left unwritten, as a new picture's
        pixels = fresh.get();
    } else {
        wPixels.resize(stride * info.output_height);
        pixels = wPixels.data();
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    benchmark::DoNotOptimize(pixels[stride * info.output_height / 2]);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
}

void BM_ShowAgainstLibjpeg(benchmark::State& state) {
    QTemporaryDir dir;
    const int orientation = int(state.range(0));
    QByteArray bytes = testing::EncodeJpeg(testing::SamplePicture(6000, 4000), testing::TJpegKind::Baseline);
    if (orientation != 1) bytes = testing::WithExif(bytes, testing::ExifOrientationTiff(orientation, false));
    const QString path = dir.filePath("big.jpg");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) std::abort();
    file.close();
    TqImageForm form;
    form.mSetLimits({1200, 800, 0, 0});
    std::vector<unsigned char> pixels;
    double showMs = 0, libjpegMs = 0, warmMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        form.set_pImageFileName(path);
        const QImage painted = form.qImage->Widget()->grab().toImage();
        showMs += double(clock.nsecsElapsed()) / 1e6;
        // The screen may bound the window below the maximum; the turn shows in its shape.
        if (!form.mIsShown() || (painted.width() > painted.height()) != (orientation < 5)) std::abort();
        clock.restart();
        LibjpegDecode(bytes, pixels, true);
        libjpegMs += double(clock.nsecsElapsed()) / 1e6;
        clock.restart();
        LibjpegDecode(bytes, pixels, false);
        warmMs += double(clock.nsecsElapsed()) / 1e6;
        form.set_pImageFileName(QString());
    }
    state.counters["show_ms"] = showMs / double(state.iterations());
    state.counters["libjpeg_ms"] = libjpegMs / double(state.iterations());
    state.counters["libjpeg_warm_ms"] = warmMs / double(state.iterations());
    state.counters["x_libjpeg"] = showMs / libjpegMs;
}

} // namespace

BENCHMARK(BM_ShowAgainstLibjpeg)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(8);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
