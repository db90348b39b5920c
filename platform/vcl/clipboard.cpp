#include "platform/vcl/clipboard.h"

#include "platform/core/exceptions.h"
#include "platform/picture/picture_reader.h"
#include "platform/vcl/application.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>

namespace quill::vcl {

namespace {
QClipboard* Board() { return QGuiApplication::clipboard(); }
const QMimeData* Data() { return Board()->mimeData(); }
const char* const kAltRtfMimeType = "application/rtf";

// The picture formats taken from the clipboard, in order of preference, and the decoders
// their bytes may reach (the content decides, not the name).
const char* const kPictureMimeTypes[] = {"image/png",  "image/bmp",  "image/x-bmp", "image/x-icon",
                                         "image/vnd.microsoft.icon", "image/gif", "image/jpeg", "image/tiff"};
const char* const kPictureDecoders[] = {"png", "bmp", "ico", "gif", "jpeg", "jpg", "tiff", "tif"};
const char* const kPictureTooLarge =
    "The picture on the clipboard is too large (%d x %d pixels): at most %d pixels a side and %d million "
    "pixels in all are taken.";

void CheckPictureSize(const QSize& ySize) {
    const qint64 width = ySize.width(), height = ySize.height();
    if (width <= kMaxClipboardPictureSide && height <= kMaxClipboardPictureSide &&
        width * height <= kMaxClipboardPicturePixels)
        return;
    throw Exception(QString::fromUtf8(kPictureTooLarge),
                    {ySize.width(), ySize.height(), kMaxClipboardPictureSide, int(kMaxClipboardPicturePixels / 1'000'000)});
}

bool IsPictureDecoder(const QByteArray& yFormat) {
    for (const char* name : kPictureDecoders)
        if (yFormat == name) return true;
    return false;
}

// The picture in the bytes; its size from the header is checked before it is decoded.
QImage DecodedPicture(const QByteArray& yBytes) {
    QBuffer buffer;
    buffer.setData(yBytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!IsPictureDecoder(reader.format().toLower()) || !picture::PngChunksFit(yBytes)) return {};
    const QSize size = reader.size();
    if (size.isValid()) CheckPictureSize(size);
    QImage image;
    if (!reader.read(&image)) return {};
    CheckPictureSize(image.size());
    return image;
}
} // namespace

QImage PictureFromMimeData(const QMimeData& yData) {
    const QStringList formats = yData.formats();
    for (const char* mime : kPictureMimeTypes) {
        if (!formats.contains(QLatin1String(mime))) continue;
        const QByteArray bytes = yData.data(QLatin1String(mime));
        if (bytes.isEmpty()) continue;
        QImage image = DecodedPicture(bytes);
        if (!image.isNull()) return image;
    }
    // A picture this process put there, held as a picture (another program's data would be
    // decoded from its bytes without the caps).
    if (yData.inherits("QInternalMimeData") || !yData.hasImage()) return {};
    QImage image = qvariant_cast<QImage>(yData.imageData());
    if (!image.isNull()) CheckPictureSize(image.size());
    return image;
}

TClipboard::TClipboard() {
    FConnection = QObject::connect(Board(), &QClipboard::dataChanged, [this] { Fire(FOnChange, this); });
}

TClipboard::~TClipboard() { QObject::disconnect(FConnection); }

bool TClipboard::HasText() const { return Data() && Data()->hasText(); }
QString TClipboard::AsText() const { return Board()->text(); }
void TClipboard::set_AsText(const QString& yText) { Board()->setText(yText); }

bool TClipboard::HasRichText() const {
    const QMimeData* d = Data();
    return d && (d->hasFormat(kRtfMimeType) || d->hasFormat(kAltRtfMimeType));
}

QString TClipboard::RichText() const {
    const QMimeData* d = Data();
    if (!d) return {};
    const QByteArray bytes = d->hasFormat(kRtfMimeType) ? d->data(kRtfMimeType) : d->data(kAltRtfMimeType);
    // RTF is 7-bit text; anything else in it is taken as Latin-1, as the control would.
    return QString::fromLatin1(bytes);
}

void TClipboard::SetRichText(const QString& yRtf, const QString& yPlainText) {
    auto* d = new QMimeData;
    d->setData(kRtfMimeType, yRtf.toLatin1());
    d->setText(yPlainText);
    Board()->setMimeData(d);
}

bool TClipboard::HasImage() const { return Data() && Data()->hasImage(); }
QImage TClipboard::Image() const { return Board()->image(); }
QImage TClipboard::Picture() const { return Data() ? PictureFromMimeData(*Data()) : QImage(); }
void TClipboard::set_Image(const QImage& yImage) { Board()->setImage(yImage); }
void TClipboard::Clear() { Board()->clear(); }

} // namespace quill::vcl
