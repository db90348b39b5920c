#pragma once
// The clipboard: plain text, rich text (RTF) and images; OnChange stands in for the
// clipboard-viewer chain and fires whenever the clipboard's contents change.

#include "platform/vcl/vcl_types.h"

#include <QImage>
#include <QMetaObject>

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
    void Clear();

    TNotifyEvent OnChange() const { return FOnChange; }
    void set_OnChange(TNotifyEvent yEvent) { FOnChange = yEvent; }

private:
    QMetaObject::Connection FConnection;
    TNotifyEvent FOnChange;
};

// The MIME type rich text travels as.
inline constexpr char kRtfMimeType[] = "text/rtf";

} // namespace quill::vcl
