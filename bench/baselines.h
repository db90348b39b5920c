/*
 * Supplies reference work built on pugixml and zlib alone, and the helpers that time a piece of
 * work and report its ratio to such a reference. Opening is modelled by inflating and parsing in
 * one call; saving is split, so that reading the source file falls in the constructor and only
 * building, writing and deflating fall in Run().
 */
#pragma once
// The baselines the document benchmarks measure against: pugixml's own text and zlib at level 9.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <benchmark/benchmark.h>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include <pugixml.hpp>
#include <zlib.h>

namespace quill::bench {

inline QByteArray PugiText(const pugi::xml_document& yDoc) {
    struct TWriter : pugi::xml_writer {
        QByteArray fOut;
        void write(const void* yData, size_t ySize) override {
            fOut.append(static_cast<const char*>(yData), qsizetype(ySize));
        }
    } writer;
    // The empty indent and format_raw give text without added indentation or line breaks.
    yDoc.save(writer, "", pugi::format_raw);
    return writer.fOut;
}

// compressBound gives the worst-case length, so one call is enough. The size variable goes in as
// the room available and comes back as the bytes written, to which the result is cut.
inline QByteArray Deflate9(const QByteArray& yText) {
    QByteArray out(qsizetype(compressBound(uLong(yText.size()))), Qt::Uninitialized);
    uLongf size = uLongf(out.size());
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(yText.constData()), uLong(yText.size()), 9);
    out.truncate(qsizetype(size));
    return out;
}

// Baseline of opening: inflate each file and parse it with pugixml.
inline void InflateParse(const QByteArray& yPacked) {
    std::vector<char> out(std::size_t(yPacked.size()) * 8);
    z_stream z{};
    inflateInit(&z);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(yPacked.data()));
    z.avail_in = uInt(yPacked.size());
    std::size_t used = 0;
    for (;;) {
        // The buffer grows only when full: 1,000 packed bytes start with room for 8,000, then
        // 16,000. Resizing may move the data, so next_out is worked out again from the offset each
        // round.
        if (used == out.size()) out.resize(out.size() * 2);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        z.avail_out = uInt(out.size() - used);
        const int rc = inflate(&z, Z_NO_FLUSH);
        used = out.size() - z.avail_out;
        // Z_STREAM_END is the normal way out; an error also ends the loop, and what was inflated
        // so far is parsed.
        if (rc != Z_OK) break;
    }
    inflateEnd(&z);
    pugi::xml_document doc;
    // The parser works inside this buffer and the document keeps pointing into it, so the buffer
    // is declared first and outlives the document.
    doc.load_buffer_inplace(out.data(), used);
    benchmark::DoNotOptimize(doc.first_child());
}

// Baseline of saving: the same element tree built with pugixml from a parsed copy, then
// written as text and deflated at level 9.
struct TBuildBaseline {
    pugi::xml_document fSource;
    explicit TBuildBaseline(const QString& yFile) {
        QFile file(yFile);
        QByteArray packed = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        std::vector<char> text;
        uLongf size = 0;
        for (uLongf room = uLongf(packed.size()) * 12; ; room *= 2) { // until the whole text fits
            text.resize(room);
            // uncompress overwrites the size with the length produced, so each try must set it to
            // the full room again.
            size = room;
            if (uncompress(reinterpret_cast<Bytef*>(text.data()), &size,
                           reinterpret_cast<const Bytef*>(packed.data()), uLong(packed.size())) != Z_BUF_ERROR)
                break;
        }
        fSource.load_buffer(text.data(), size);
    }
    void Run() const {
        pugi::xml_document doc;
        std::vector<std::pair<pugi::xml_node, pugi::xml_node>> stack{{fSource.document_element(), doc}};
        while (!stack.empty()) {
            auto [from, into] = stack.back();
            stack.pop_back();
            pugi::xml_node made = into.append_child(from.name());
            for (pugi::xml_attribute a : from.attributes()) made.append_attribute(a.name()).set_value(a.value());
            // Children are pushed last to first, so they are popped and appended in document
            // order: a, b, c go on as c, b, a, and a comes off first.
            for (pugi::xml_node c = from.last_child(); c; c = c.previous_sibling()) stack.push_back({c, made});
        }
        struct TWriter : pugi::xml_writer {
            std::string fText;
            void write(const void* d, size_t n) override { fText.append(static_cast<const char*>(d), n); }
        } writer;
        doc.save(writer, "", pugi::format_raw);
        uLongf size = compressBound(uLong(writer.fText.size()));
        std::vector<Bytef> packed(size);
        compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(writer.fText.data()),
                  uLong(writer.fText.size()), 9);
        benchmark::DoNotOptimize(packed.data());
    }
};

// Milliseconds yWork takes.
inline double Ms(const std::function<void()>& yWork) {
    QElapsedTimer t;
    t.start();
    yWork();
    return double(t.nsecsElapsed()) / 1e6;
}

// The mean baseline time and the ratio of the measured time to it.
inline void Report(benchmark::State& yState, double yMine, double yBaseline, int yRuns) {
    // Both times are totals over the same number of runs, which must not be zero. Totals of 60 and
    // 20 ms over 10 runs give a baseline of 2 ms and a ratio of 3.
    yState.counters["baseline_ms"] = yBaseline / yRuns;
    yState.counters["x_baseline"] = yMine / yBaseline;
}

} // namespace quill::bench
