/*
 * Checks the zlib packing of document text and the step that turns stored content, plain or
 * compressed, back into XML text. One generated sample goes through Deflate or TDeflater and
 * returns through Inflate or XMLTextOf, which must give the same bytes. Damaged, oversized and
 * wrongly encoded input must be refused, and for XMLTextOf the error text must name the matching
 * reason.
 */
#include "platform/xml/zlib_streams.h"

#include "platform/core/format.h"
#include "platform/xml/xml_texts.h"

#include <gtest/gtest.h>

using namespace quill::xml;

namespace {

// About 89,000 bytes of near-identical elements, so the text packs far below a quarter of its
// size.
QByteArray Sample() {
    QByteArray text = "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<DocNode>";
    for (int i = 0; i < 5000; ++i) text += "<KTKey SN=\"" + QByteArray::number(i) + "\"/>";
    return text + "</DocNode>\r\n";
}

} // namespace

TEST(ZlibStreamsTest, DeflatesAtLevelNineWithTheZlibHeader) {
    const QByteArray packed = Deflate(Sample());
    // A zlib stream has a 2-byte header and a 4-byte checksum, so 6 is the least possible size;
    // stopping here also keeps the indexing below in range.
    ASSERT_GE(packed.size(), 6);
    // The cast matters where char is signed: 218 would otherwise read as -38.
    EXPECT_EQ(quint8(packed[0]), 120);
    EXPECT_EQ(quint8(packed[1]), 218);
    EXPECT_LT(packed.size(), Sample().size() / 4);
    EXPECT_EQ(Inflate(packed), Sample());
    EXPECT_EQ(Inflate(Deflate("")), QByteArray(""));
    TDeflater pieces;
    // The last piece is shorter than 1000 bytes, as mid stops at the end. The stream is complete
    // after Finish.
    for (qsizetype at = 0; at < Sample().size(); at += 1000) pieces.Write(Sample().mid(at, 1000));
    EXPECT_EQ(Inflate(pieces.Finish()), Sample());
}

TEST(ZlibStreamsTest, RefusesDamagedTruncatedAndOversizedStreams) {
    const QByteArray packed = Deflate(Sample());
    QByteArray flipped = packed;
    flipped[packed.size() / 2] = char(flipped[packed.size() / 2] ^ 0x55);
    QByteArray badChecksum = packed;
    badChecksum[packed.size() - 1] = char(badChecksum[packed.size() - 1] ^ 1);
    // Cutting 5 bytes removes the 4-byte checksum and the last byte of packed data; left(2) leaves
    // the header alone. In badChecksum the packed data is intact and the mismatch shows at the
    // very end.
    for (const QByteArray& bad : {QByteArray(), QByteArray("not zlib"), packed.left(packed.size() - 5),
                                  packed.left(2), flipped, badChecksum})
        EXPECT_FALSE(Inflate(bad));
    // The cap: exactly the content's size is accepted, one byte less is not.
    EXPECT_TRUE(Inflate(packed, Sample().size()));
    EXPECT_FALSE(Inflate(packed, Sample().size() - 1));
    // 8 MiB of one letter pack very small, so the cap of 1 MiB must apply to the output, not the
    // input.
    const QByteArray bomb = Deflate(QByteArray(8 << 20, 'x'));
    EXPECT_FALSE(Inflate(bomb, 1 << 20));
}

TEST(ZlibStreamsTest, TellsPlainXMLFromCompressedWithoutRegardToCase) {
    struct {
        const char* fStart;
        bool fPlain;
    } const cases[] = {{"<?xml version", true}, {"<?XML version", true}, {"<?xMl", true},
                       {"<?xm", false},         {" <?xml", false},       {"\x78\xDA", false},
                       {"", false}};
    for (const auto& c : cases) EXPECT_EQ(IsPlainXMLText(c.fStart), c.fPlain) << c.fStart;
    EXPECT_EQ(XMLTextOf(Sample()), Sample());
    EXPECT_EQ(XMLTextOf(Deflate(Sample())), Sample());
    EXPECT_FALSE(XMLTextOf("garbage"));
    EXPECT_FALSE(XMLTextOf(Sample(), 10)); // the cap holds for plain text too
}

// A UTF-8 byte-order mark before the declaration is dropped; any other encoding, and
// whatever is no document, is refused with the reason.
TEST(ZlibStreamsTest, XMLTextOfTakesAUtf8MarkAndTellsWhyItRefuses) {
    const QByteArray bom = "\xEF\xBB\xBF";
    for (const QByteArray& content : {bom + Sample(), Deflate(bom + Sample())}) {
        // A success must leave the caller's error string as it was.
        QString error = "untouched";
        EXPECT_EQ(XMLTextOf(content, kMaxInflatedSize, &error), Sample());
        EXPECT_EQ(error, "untouched");
    }
    // The lengths are given because the texts contain NUL bytes, at which a plain literal would
    // end.
    const QByteArray utf16le = QByteArray("<\0?\0x\0m\0l\0", 10);
    const QByteArray utf16be = QByteArray("\0<\0?\0x\0m\0l", 10);
    const QByteArray utf32le = QByteArray("<\0\0\0?\0\0\0", 8);
    const QByteArray utf32be = QByteArray("\0\0\0<\0\0\0?", 8);
    const QString utf16 = quill::Format(texts::kWrongEncoding, {"UTF-16"});
    const QString utf32 = quill::Format(texts::kWrongEncoding, {"UTF-32"});
    const QString tooLarge = quill::Format(texts::kInflatesTooLarge, {0});
    // The UTF-32 little-endian mark begins with the UTF-16 one, FF FE, so the longer mark has to
    // be recognised first. Content with a zlib header that fails to inflate counts as damaged,
    // other unknown content as no document. A cap of 10 bytes appears as 0 in the message.
    struct {
        QByteArray fContent;
        QString fError;
        qsizetype fMaxSize = kMaxInflatedSize;
    } const cases[] = {
        {QByteArray("\xFF\xFE", 2) + utf16le, utf16},
        {QByteArray("\xFE\xFF", 2) + utf16be, utf16},
        {utf16le, utf16},
        {utf16be, utf16},
        {Deflate(QByteArray("\xFF\xFE", 2) + utf16le), utf16},
        {QByteArray("\xFF\xFE\0\0", 4) + utf32le, utf32},
        {QByteArray("\0\0\xFE\xFF", 4) + utf32be, utf32},
        {utf32le, utf32},
        {utf32be, utf32},
        {"", texts::kNotADocument},
        {"garbage", texts::kNotADocument},
        {bom + "garbage", texts::kNotADocument},
        {Deflate(Sample()).left(40), texts::kDamagedStream},
        {"\x78\xDA garbage", texts::kDamagedStream},
        {Sample(), tooLarge, 10},
        {Deflate(Sample()), tooLarge, 10},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(XMLTextOf(c.fContent, c.fMaxSize, &error)) << c.fContent.toHex().constData();
        EXPECT_EQ(error, c.fError) << c.fContent.toHex().constData();
    }
}
