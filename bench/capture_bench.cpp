// One clipboard capture of a 3840x2160 screen picture: the capture's JPEG file (encoding at
// the default quality, the name from the time, the file created exclusively and written)
// against libjpeg-turbo alone compressing the same pixels at the same quality into memory
// and writing the bytes to a file (the baseline). "x_baseline" is the ratio of the two;
// "opaque" is an RGB32 picture as screenshots are, "transparent" an ARGB32 one laid onto
// white row by row. Both run in the same process, alternately, each file removed untimed.

#include "bench/baselines.h"
#include "mainwindow/displayed_trees.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

using namespace quill;

namespace {

constexpr int kWidth = 3840, kHeight = 2160;

// A screen-like picture: flat panels, gradients and fine detail.
QImage Screen(QImage::Format yFormat) {
    QImage image(kWidth, kHeight, yFormat);
    quint32 seed = 12345;
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const bool panel = (x / 480 + y / 270) % 3 == 0;
            const bool text = (y % 18) < 12 && (x % 9) < 6 && ((seed >> 24) & 3) == 0;
            int r = panel ? 240 : (x * 255) / kWidth, g = panel ? 240 : (y * 255) / kHeight, b = panel ? 245 : 128;
            if (text) r = g = b = 20;
            line[x] = qRgba(r, g, b, yFormat == QImage::Format_RGB32 ? 255 : (x < kWidth / 2 ? 255 : 160));
        }
    }
    return image;
}

// libjpeg-turbo alone: the same pixels, the same quality, into memory, then into a file.
void Baseline(const QImage& yImage, const QString& yFile) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(yImage.width());
    info.image_height = JDIMENSION(yImage.height());
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 75, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPROW> rows(size_t(yImage.height()));
    for (int y = 0; y < yImage.height(); ++y) rows[size_t(y)] = const_cast<JSAMPROW>(yImage.constScanLine(y));
    jpeg_write_scanlines(&info, rows.data(), JDIMENSION(rows.size()));
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::FILE* file = std::fopen(QFile::encodeName(yFile).constData(), "wb");
    std::fwrite(out, 1, size, file);
    std::fclose(file);
    std::free(out);
}

void BM_Capture(benchmark::State& yState, QImage::Format yFormat) {
    const QImage picture = Screen(yFormat);
    const QImage opaque = Screen(QImage::Format_RGB32);
    QTemporaryDir folder;
    const QString baselineFile = QDir(folder.path()).filePath("baseline.jpg");
    const TDateTime time = 46085.25;
    double mine = 0, baseline = 0;
    int runs = 0;
    qint64 bytes = 0;
    for (auto _ : yState) {
        QString file;
        mine += bench::Ms([&] { file = TKTreeListOfDisplayedTrees::mSaveAsJPeg(picture, folder.path(), time); });
        baseline += bench::Ms([&] { Baseline(opaque, baselineFile); });
        yState.PauseTiming();
        bytes = QFileInfo(file).size();
        QFile::remove(file);
        QFile::remove(baselineFile);
        ++runs;
        yState.ResumeTiming();
    }
    bench::Report(yState, mine, baseline, runs);
    yState.counters["capture_ms"] = mine / runs;
    yState.counters["file_KB"] = double(bytes) / 1024;
}

} // namespace

BENCHMARK_CAPTURE(BM_Capture, opaque, QImage::Format_RGB32)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK_CAPTURE(BM_Capture, transparent, QImage::Format_ARGB32)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK_MAIN();
