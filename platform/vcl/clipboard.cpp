#include "platform/vcl/clipboard.h"

#include "platform/vcl/application.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace quill::vcl {

namespace {
QClipboard* Board() { return QGuiApplication::clipboard(); }
const QMimeData* Data() { return Board()->mimeData(); }
const char* const kAltRtfMimeType = "application/rtf";
} // namespace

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
void TClipboard::set_Image(const QImage& yImage) { Board()->setImage(yImage); }
void TClipboard::Clear() { Board()->clear(); }

} // namespace quill::vcl
