#pragma once
// Windows code pages that RTF text is written in: \ansicpgN, \cpgN and \fcharsetN.

#include <QByteArray>
#include <QString>

namespace quill::rtf {

// The code page a font's \fcharset stands for; 0 when it means the document's own.
int CodePageOfCharset(int yCharset);

// A code page to decode bytes with. Single-byte pages decode through a table; the
// double-byte pages of East Asia need whole byte sequences (mDecode). Unknown pages
// decode as Windows-1252.
class TCodePage {
public:
    static const TCodePage& mGet(int yCodePage);

    bool mIsSingleByte() const { return fDecoderName == nullptr; }
    char16_t mChar(unsigned char yByte) const { return fTable[yByte]; }
    void mDecode(const QByteArray& yBytes, QString& wText) const;

    TCodePage(const char* yDecoderName, bool yMultiByte);

private:
    const char* fDecoderName = nullptr; // set for double-byte pages only
    char16_t fTable[256];
};

} // namespace quill::rtf
