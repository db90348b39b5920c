/*
 * Turns bytes written in a numbered code page into UTF-16. The listed pages are built together on
 * the first lookup and shared from then on, so a caller gets a reference that stays good while the
 * program runs. Single-byte pages answer from a 256-entry table, double-byte pages run a Qt
 * decoder over the whole sequence. A charset number is first mapped to a page number, and a page
 * number that is not listed gets the Windows-1252 page.
 */
#include "platform/rtf/code_pages.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace quill::rtf {

namespace {

struct TPageEntry {
    int fCodePage;
    const char* fName;
    bool fMultiByte;
};

constexpr std::array kPages{
    TPageEntry{1252, "windows-1252", false}, // first: the fallback
    TPageEntry{1250, "windows-1250", false}, TPageEntry{1251, "windows-1251", false},
    TPageEntry{1253, "windows-1253", false}, TPageEntry{1254, "windows-1254", false},
    TPageEntry{1255, "windows-1255", false}, TPageEntry{1256, "windows-1256", false},
    TPageEntry{1257, "windows-1257", false}, TPageEntry{1258, "windows-1258", false},
    TPageEntry{874, "windows-874", false},   TPageEntry{437, "IBM437", false},
    TPageEntry{10000, "macintosh", false},   TPageEntry{932, "windows-932", true},
    TPageEntry{936, "windows-936", true},    TPageEntry{949, "windows-949", true},
    TPageEntry{950, "windows-950", true},
};

struct TCharsetEntry {
    int fCharset;
    int fCodePage;
};

constexpr std::array kCharsets{
    TCharsetEntry{77, 10000}, TCharsetEntry{128, 932},  TCharsetEntry{129, 949},
    TCharsetEntry{134, 936},  TCharsetEntry{136, 950},  TCharsetEntry{161, 1253},
    TCharsetEntry{162, 1254}, TCharsetEntry{163, 1258}, TCharsetEntry{177, 1255},
    TCharsetEntry{178, 1256}, TCharsetEntry{186, 1257}, TCharsetEntry{204, 1251},
    TCharsetEntry{222, 874},  TCharsetEntry{238, 1250}, TCharsetEntry{255, 437},
};

// Windows-1252 where it differs from Latin-1, for a Qt without the Windows decoders.
constexpr char16_t k1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Holds the pages in the order of kPages, since mGet uses an index found there to pick from
// fPages.
struct TAllPages {
    std::vector<TCodePage> fPages;
    TAllPages() {
        fPages.reserve(kPages.size());
        for (const TPageEntry& e : kPages)
            fPages.emplace_back(e.fName, e.fMultiByte);
    }
};

} // namespace

TCodePage::TCodePage(const char* yDecoderName, bool yMultiByte) {
    // Start from Latin-1 with the Windows-1252 range 0x80 to 0x9F laid over it, so that a page
    // whose decoder Qt lacks still decodes as Windows-1252.
    for (int i = 0; i < 256; ++i)
        fTable[i] = char16_t(i);
    std::copy(std::begin(k1252High), std::end(k1252High), fTable + 0x80);
    QStringDecoder decoder(yDecoderName, QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return;
    if (yMultiByte) {
        // Only the pointer is kept, so the name must outlive the page; the literals in kPages do.
        fDecoderName = yDecoderName;
        return;
    }
    for (int i = 0x80; i < 256; ++i) {
        const char byte = char(i);
        const QString one = decoder.decode(QByteArrayView(&byte, 1));
        // A byte that does not decode to exactly one UTF-16 unit keeps its Windows-1252 value.
        if (one.size() == 1)
            fTable[i] = one.at(0).unicode();
    }
}

const TCodePage& TCodePage::mGet(int yCodePage) {
    static const TAllPages all;
    for (size_t i = 0; i < kPages.size(); ++i)
        if (kPages[i].fCodePage == yCodePage)
            return all.fPages[i];
    return all.fPages[0];
}

void TCodePage::mDecode(const QByteArray& yBytes, QString& wText) const {
    if (!fDecoderName) {
        for (char c : yBytes)
            wText.append(QChar(fTable[static_cast<unsigned char>(c)]));
        return;
    }
    QStringDecoder decoder(fDecoderName, QStringConverter::Flag::Stateless);
    wText.append(decoder.decode(yBytes));
}

int CodePageOfCharset(int yCharset) {
    for (const TCharsetEntry& e : kCharsets)
        if (e.fCharset == yCharset)
            return e.fCodePage;
    return 0;
}

} // namespace quill::rtf
