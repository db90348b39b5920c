#include "platform/vcl/clipboard.h"

#include "platform/core/exceptions.h"
#include "platform/picture/picture_reader.h"
#include "platform/vcl/application.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace quill::vcl {

namespace {
QClipboard* Board() { return QGuiApplication::clipboard(); }
const QMimeData* Data() { return Board()->mimeData(); }
const char* const kAltRtfMimeType = "application/rtf";

// The picture formats taken from the clipboard, in order of preference (the content
// decides how their bytes are read, not the name).
const char* const kPictureMimeTypes[] = {"image/png",  "image/bmp",  "image/x-bmp", "image/x-icon",
                                         "image/vnd.microsoft.icon", "image/gif", "image/jpeg", "image/tiff"};
const char* const kPictureRefused = "The picture on the clipboard was not taken: %s";

[[noreturn]] void Refuse(const QString& yReason) { throw Exception(QString::fromUtf8(kPictureRefused), {yReason}); }
} // namespace

QImage PictureFromMimeData(const QMimeData& yData) {
    const QStringList formats = yData.formats();
    QString refused;
    for (const char* mime : kPictureMimeTypes) {
        if (!formats.contains(QLatin1String(mime))) continue;
        const QByteArray bytes = yData.data(QLatin1String(mime));
        if (bytes.isEmpty()) continue;
        picture::TPictureResult read = picture::ReadPictureBytes(bytes);
        if (!read.Image.isNull()) return std::move(read.Image);
        if (!read.NotAPicture && refused.isEmpty()) refused = read.Error;
    }
    if (!refused.isEmpty()) Refuse(refused);
    // A picture this process put there, held as a picture (another program's data would be
    // decoded from its bytes without the caps).
    if (yData.inherits("QInternalMimeData") || !yData.hasImage()) return {};
    QImage image = qvariant_cast<QImage>(yData.imageData());
    if (!image.isNull() && !picture::PictureSizeIsAllowed(image.width(), image.height()))
        Refuse(picture::PictureSizeRefusal(image.width(), image.height()));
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
