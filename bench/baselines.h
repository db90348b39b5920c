#pragma once
// The baselines the document benchmarks measure against: pugixml's own text and zlib at level 9.

#include <QByteArray>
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
    yDoc.save(writer, "", pugi::format_raw);
    return writer.fOut;
}

inline QByteArray Deflate9(const QByteArray& yText) {
    QByteArray out(qsizetype(compressBound(uLong(yText.size()))), Qt::Uninitialized);
    uLongf size = uLongf(out.size());
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(yText.constData()), uLong(yText.size()), 9);
    out.truncate(qsizetype(size));
    return out;
}

} // namespace quill::bench
