#include "platform/xml/zlib_streams.h"

#include <gtest/gtest.h>

using namespace quill::xml;

namespace {

QByteArray Sample() {
    QByteArray text = "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<DocNode>";
    for (int i = 0; i < 5000; ++i) text += "<KTKey SN=\"" + QByteArray::number(i) + "\"/>";
    return text + "</DocNode>\r\n";
}

} // namespace

TEST(ZlibStreamsTest, DeflatesAtLevelNineWithTheZlibHeader) {
    const QByteArray packed = Deflate(Sample());
    ASSERT_GE(packed.size(), 6);
    EXPECT_EQ(quint8(packed[0]), 120);
    EXPECT_EQ(quint8(packed[1]), 218);
    EXPECT_LT(packed.size(), Sample().size() / 4);
    EXPECT_EQ(Inflate(packed), Sample());
    EXPECT_EQ(Inflate(Deflate("")), QByteArray(""));
}

TEST(ZlibStreamsTest, RefusesDamagedTruncatedAndOversizedStreams) {
    const QByteArray packed = Deflate(Sample());
    QByteArray flipped = packed;
    flipped[packed.size() / 2] = char(flipped[packed.size() / 2] ^ 0x55);
    QByteArray badChecksum = packed;
    badChecksum[packed.size() - 1] = char(badChecksum[packed.size() - 1] ^ 1);
    for (const QByteArray& bad : {QByteArray(), QByteArray("not zlib"), packed.left(packed.size() - 5),
                                  packed.left(2), flipped, badChecksum})
        EXPECT_FALSE(Inflate(bad));
    // The cap: exactly the content's size is accepted, one byte less is not.
    EXPECT_TRUE(Inflate(packed, Sample().size()));
    EXPECT_FALSE(Inflate(packed, Sample().size() - 1));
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
