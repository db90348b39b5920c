#pragma once
// The clipboard: plain text, rich text (RTF) and images; OnChange stands in for the
// clipboard-viewer chain and fires whenever the clipboard's contents change.

#include "platform/vcl/vcl_types.h"

#include <QImage>
#include <QMetaObject>

class QMimeData;

namespace quill::vcl {

class TClipboard : public TObject {
public:
    TClipboard();
    ~TClipboard() override;

    bool HasText() const;
    QString AsText() const;
    void set_AsText(const QString& yText);
    bool HasRichText() const;
    QString RichText() const;
    // RTF together with its plain text, as a rich-text control copies.
    void SetRichText(const QString& yRtf, const QString& yPlainText);
    bool HasImage() const;
    QImage Image() const;
    void set_Image(const QImage& yImage);
    // The clipboard's picture under the picture caps (PictureFromMimeData).
    QImage Picture() const;
    void Clear();

    TNotifyEvent OnChange() const { return FOnChange; }
    void set_OnChange(TNotifyEvent yEvent) { FOnChange = yEvent; }

private:
    QMetaObject::Connection FConnection;
    TNotifyEvent FOnChange;
};

// Pictures larger than this are refused: at most kMaxClipboardPicturePixels in all and
// kMaxClipboardPictureSide a side.
inline constexpr qint64 kMaxClipboardPicturePixels = 100'000'000;
inline constexpr int kMaxClipboardPictureSide = 32768;

// The picture in clipboard data: the bytes of its first picture format (PNG first; BMP,
// ICO, GIF, JPEG, TIFF) decoded, or a picture this process put there. A null picture for
// data without one, or with one that does not decode. Throws Exception for a picture over
// the caps; for bytes the size is read from their header before any pixel memory is taken.
QImage PictureFromMimeData(const QMimeData& yData);

// The MIME type rich text travels as.
inline constexpr char kRtfMimeType[] = "text/rtf";

} // namespace quill::vcl
