#include "platform/xml/zlib_streams.h"

#include "platform/core/format.h"
#include "platform/xml/xml_texts.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <new>

namespace quill::xml {

TDeflater::TDeflater(int yLevel) : FStream(std::make_unique<z_stream_s>()) {
    *FStream = z_stream{};
    if (deflateInit(FStream.get(), yLevel) != Z_OK) throw std::bad_alloc();
}

TDeflater::~TDeflater() { deflateEnd(FStream.get()); }

void TDeflater::Run(QByteArrayView yData, int yFlush) {
    z_stream& z = *FStream;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(yData.data()));
    qsizetype inLeft = yData.size();
    for (;;) {
        if (z.avail_in == 0 && inLeft > 0) {
            z.avail_in = uInt(std::min<qsizetype>(inLeft, 1 << 30));
            inLeft -= z.avail_in;
        }
        const bool last = inLeft == 0;
        if (FOut.capacity() - FOut.size() < (1 << 16)) FOut.reserve(FOut.size() * 2 + (1 << 16));
        const qsizetype produced = FOut.size();
        FOut.resize(FOut.capacity());
        z.next_out = reinterpret_cast<Bytef*>(FOut.data() + produced);
        z.avail_out = uInt(std::min<qsizetype>(FOut.size() - produced, UINT_MAX));
        const uInt room = z.avail_out;
        const int rc = deflate(&z, last ? yFlush : Z_NO_FLUSH);
        FOut.resize(produced + (room - z.avail_out));
        if (rc == Z_STREAM_ERROR) throw std::bad_alloc();
        if (last && (yFlush == Z_FINISH ? rc == Z_STREAM_END : z.avail_out != 0 && z.avail_in == 0))
            return;
    }
}

void TDeflater::Write(QByteArrayView yData) { Run(yData, Z_NO_FLUSH); }

QByteArray TDeflater::Finish() {
    Run(QByteArrayView(), Z_FINISH);
    FOut.squeeze();
    return std::move(FOut);
}

QByteArray Deflate(QByteArrayView yData, int yLevel) {
    TDeflater deflater(yLevel);
    deflater.Write(yData);
    return deflater.Finish();
}

namespace {

// The room for an inflated text when yProduced bytes came from yConsumed of yTotal packed
// bytes: the whole stream at the ratio seen so far and an eighth more, at least half as
// much again as yNow and at most 32 times as much.
qsizetype NextRoom(qsizetype yNow, qsizetype yProduced, qsizetype yConsumed, qsizetype yTotal) {
    const double ratio = yConsumed > 0 ? double(yProduced) / double(yConsumed) : 8.0;
    const double whole = ratio * double(yTotal) * 1.125 + double(1 << 16);
    return qsizetype(std::clamp(whole, double(yNow) * 1.5, double(yNow) * 32));
}

} // namespace

std::optional<QByteArray> Inflate(QByteArrayView yData, qsizetype yMaxSize, bool* wBeyondCap) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    QByteArray out;
    // One byte beyond the cap tells a stream of exactly yMaxSize bytes from a longer one.
    const qsizetype room = yMaxSize + 1;
    // A small first part shows how well the stream packs; the room then grows once to what
    // that ratio gives for the whole stream, so the text is rarely copied as it grows.
    out.resize(std::min(room, std::max<qsizetype>(yData.size() * 2, 1 << 16)));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(yData.data()));
    qsizetype inLeft = yData.size();
    qsizetype produced = 0;
    int rc = Z_OK;
    while (rc == Z_OK) {
        if (produced == out.size()) {
            if (out.size() >= room) break; // beyond the cap
            const qsizetype consumed = yData.size() - inLeft - qsizetype(z.avail_in);
            out.resize(std::min(room, NextRoom(out.size(), produced, consumed, yData.size())));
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
    if (wBeyondCap) *wBeyondCap = produced > yMaxSize;
    if (rc != Z_STREAM_END || produced > yMaxSize) return std::nullopt;
    out.truncate(produced);
    out.squeeze();
    return out;
}

namespace {

constexpr QByteArrayView kUtf8Mark("\xEF\xBB\xBF");

QByteArrayView WithoutUtf8Mark(QByteArrayView yData) {
    return yData.startsWith(kUtf8Mark) ? yData.sliced(kUtf8Mark.size()) : yData;
}

// "UTF-16" or "UTF-32" when the text starts as one of them does (a byte-order mark, or
// the "<" of the declaration with its zero bytes), else nil.
const char* WideEncodingOf(QByteArrayView yText) {
    static const struct {
        QByteArrayView fStart;
        const char* fName;
    } kStarts[] = {{QByteArrayView("\0\0\xFE\xFF", 4), "UTF-32"}, {QByteArrayView("\xFF\xFE\0\0", 4), "UTF-32"},
                   {QByteArrayView("\0\0\0<", 4), "UTF-32"},     {QByteArrayView("<\0\0\0", 4), "UTF-32"},
                   {QByteArrayView("\xFE\xFF", 2), "UTF-16"},     {QByteArrayView("\xFF\xFE", 2), "UTF-16"},
                   {QByteArrayView("\0<", 2), "UTF-16"},           {QByteArrayView("<\0", 2), "UTF-16"}};
    for (const auto& s : kStarts)
        if (yText.startsWith(s.fStart)) return s.fName;
    return nullptr;
}

// A zlib stream's two header bytes: deflate, and a check sum that divides by 31.
bool HasZlibHeader(QByteArrayView yData) {
    return yData.size() >= 2 && (quint8(yData[0]) & 0x0F) == 8 &&
           ((quint8(yData[0]) << 8) | quint8(yData[1])) % 31 == 0;
}

std::optional<QByteArray> Refused(QString* wError, const QString& yReason) {
    if (wError) *wError = yReason;
    return std::nullopt;
}

} // namespace

bool IsPlainXMLText(QByteArrayView yData) {
    yData = WithoutUtf8Mark(yData);
    return yData.size() >= 5 && qstrnicmp(yData.data(), 5, "<?xml", 5) == 0;
}

std::optional<QByteArray> XMLTextOf(QByteArray yContent, qsizetype yMaxSize, QString* wError) {
    const QString tooLarge = Format(QString::fromUtf8(texts::kInflatesTooLarge), {yMaxSize >> 20});
    std::optional<QByteArray> text;
    if (IsPlainXMLText(yContent)) {
        if (yContent.size() > yMaxSize) return Refused(wError, tooLarge);
        text = std::move(yContent);
    } else if (const char* encoding = WideEncodingOf(yContent)) {
        return Refused(wError, Format(QString::fromUtf8(texts::kWrongEncoding), {encoding}));
    } else if (!HasZlibHeader(yContent)) {
        return Refused(wError, QString::fromUtf8(texts::kNotADocument));
    } else {
        bool beyondCap = false;
        text = Inflate(yContent, yMaxSize, &beyondCap);
        if (!text) return Refused(wError, beyondCap ? tooLarge : QString::fromUtf8(texts::kDamagedStream));
        if (const char* encoding = WideEncodingOf(*text))
            return Refused(wError, Format(QString::fromUtf8(texts::kWrongEncoding), {encoding}));
    }
    if (text->startsWith(kUtf8Mark)) text->remove(0, kUtf8Mark.size());
    return text;
}

} // namespace quill::xml
