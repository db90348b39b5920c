#include "platform/xml/zlib_streams.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <new>

namespace quill::xml {

QByteArray Deflate(QByteArrayView yData, int yLevel) {
    QByteArray out(qsizetype(compressBound(uLong(yData.size()))), Qt::Uninitialized);
    uLongf size = uLongf(out.size());
    const int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                             reinterpret_cast<const Bytef*>(yData.data()), uLong(yData.size()),
                             yLevel);
    if (rc != Z_OK) throw std::bad_alloc();
    out.truncate(qsizetype(size));
    return out;
}

std::optional<QByteArray> Inflate(QByteArrayView yData, qsizetype yMaxSize) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    QByteArray out;
    // One byte beyond the cap tells a stream of exactly yMaxSize bytes from a longer one.
    const qsizetype room = yMaxSize + 1;
    out.resize(std::min(room, std::max<qsizetype>(yData.size() * 8, 1 << 16)));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(yData.data()));
    qsizetype inLeft = yData.size();
    qsizetype produced = 0;
    int rc = Z_OK;
    while (rc == Z_OK) {
        if (produced == out.size()) {
            if (out.size() >= room) break; // beyond the cap
            out.resize(std::min(room, out.size() * 2));
        }
        if (z.avail_in == 0) {
            z.avail_in = uInt(std::min<qsizetype>(inLeft, UINT_MAX));
            inLeft -= z.avail_in;
        }
        z.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        z.avail_out = uInt(std::min<qsizetype>(out.size() - produced, UINT_MAX));
        const uInt before = z.avail_out;
        rc = inflate(&z, Z_NO_FLUSH);
        produced += before - z.avail_out;
        if (rc == Z_BUF_ERROR && z.avail_out == 0) rc = Z_OK; // only needs more room
        if (rc == Z_OK && z.avail_in == 0 && inLeft == 0 && z.avail_out != 0) break; // truncated
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END || produced > yMaxSize) return std::nullopt;
    out.truncate(produced);
    out.squeeze();
    return out;
}

bool IsPlainXMLText(QByteArrayView yData) {
    return yData.size() >= 5 && qstrnicmp(yData.data(), 5, "<?xml", 5) == 0;
}

std::optional<QByteArray> XMLTextOf(QByteArray yContent, qsizetype yMaxSize) {
    if (IsPlainXMLText(yContent)) {
        if (yContent.size() > yMaxSize) return std::nullopt;
        return yContent;
    }
    return Inflate(yContent, yMaxSize);
}

} // namespace quill::xml
