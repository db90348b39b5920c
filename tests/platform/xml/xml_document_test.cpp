/*
 * Checks that element trees and streamed elements turn into the expected XML bytes, and that such
 * bytes parse back to the same names, order and attribute values. The usual path builds a document
 * through NewDocument and node handles, saves it with SaveToXML and loads the result with
 * LoadFromXML, so writer and parser are held against one another. Literal expected texts pin the
 * format itself, since a mistake shared by both halves would survive a round trip. Further cases
 * feed the parser foreign, malformed, very deep and oversized texts and look at its error message.
 */
#include "platform/xml/xml_document.h"

#include "platform/core/format.h"
#include "platform/xml/xml_texts.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace quill::xml;

namespace {

// The start of what a document from NewDocument saves, so its version and standalone values must
// match the ones set there. It ends in CRLF with and without indenting.
const char* const kDeclaration = "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n";

std::unique_ptr<TXMLDocument> NewDocument(bool yIndent) {
    auto doc = std::make_unique<TXMLDocument>();
    doc->set_pVersion("1.0");
    doc->set_pStandalone("yes");
    doc->set_pIndent(yIndent);
    return doc;
}

// DocNode > KTRoot > (Font, TheList > KTKey > TheList > KTKey)
void BuildSample(TXMLDocument& yDoc) {
    // The handles are plain values that refer into yDoc: changes made through docNode, root or a
    // temporary such as the one returned for Font show up in the document the caller saves.
    TXMLNode docNode = yDoc.AddChild("DocNode");
    docNode.SetAttribute("PersistMode", "Primary");
    docNode.SetAttribute("GUID", "{0}");
    TXMLNode root = docNode.AddChild("KTRoot");
    root.SetAttribute("SN", "1");
    root.AddChild("Font").SetAttribute("SN", "2");
    TXMLNode key = root.AddChild("TheList").AddChild("KTKey");
    key.SetAttribute("SN", "3");
    key.AddChild("TheList").AddChild("KTKey").SetAttribute("SN", "4");
}

// Sends one value through writer and parser as an attribute of a lone element. If the text does
// not load, the check here records the failure, and the placeholder result keeps a null document
// from being read.
QString RoundTrip(const QString& yValue) {
    auto doc = NewDocument(false);
    doc->AddChild("a").SetAttribute("v", yValue);
    auto back = TXMLDocument::LoadFromXML(doc->SaveToXML());
    EXPECT_TRUE(back);
    return back ? back->DocumentElement().Attribute("v") : QString("<unreadable>");
}

} // namespace

TEST(XMLDocumentTest, WritesTheBodyOnOneLine) {
    auto doc = NewDocument(false);
    BuildSample(*doc);
    // An element without children closes itself, as Font does, and after the declaration the one
    // line break comes behind the root's closing tag. Attributes stand in the order they were set.
    EXPECT_EQ(doc->SaveToXML(),
              QByteArray(kDeclaration) +
                  "<DocNode PersistMode=\"Primary\" GUID=\"{0}\"><KTRoot SN=\"1\"><Font SN=\"2\"/>"
                  "<TheList><KTKey SN=\"3\"><TheList><KTKey SN=\"4\"/></TheList></KTKey></TheList>"
                  "</KTRoot></DocNode>\r\n");
}

TEST(XMLDocumentTest, IndentsByTwoBlanksPerLevelWithCRLF) {
    auto doc = NewDocument(true);
    BuildSample(*doc);
    // Depth counts from the root element, which has no indent, so the innermost KTKey, five levels
    // down, stands behind ten blanks.
    EXPECT_EQ(doc->SaveToXML(), QByteArray(kDeclaration) +
                                    "<DocNode PersistMode=\"Primary\" GUID=\"{0}\">\r\n"
                                    "  <KTRoot SN=\"1\">\r\n"
                                    "    <Font SN=\"2\"/>\r\n"
                                    "    <TheList>\r\n"
                                    "      <KTKey SN=\"3\">\r\n"
                                    "        <TheList>\r\n"
                                    "          <KTKey SN=\"4\"/>\r\n"
                                    "        </TheList>\r\n"
                                    "      </KTKey>\r\n"
                                    "    </TheList>\r\n"
                                    "  </KTRoot>\r\n"
                                    "</DocNode>\r\n");
}

TEST(XMLDocumentTest, WrittenDocumentsParseBackToTheSameTree) {
    // Both layouts must give the same tree, which shows that the line breaks and blanks of the
    // indented form do not turn into child nodes.
    for (bool indent : {false, true}) {
        auto doc = NewDocument(indent);
        BuildSample(*doc);
        auto back = TXMLDocument::LoadFromXML(doc->SaveToXML());
        ASSERT_TRUE(back);
        TXMLNode root = back->DocumentElement().FindNode("KTRoot");
        EXPECT_EQ(root.Attribute("SN"), "1");
        QStringList names;
        for (TXMLNode child : root.ChildNodes()) names << child.NodeName();
        EXPECT_EQ(names, QStringList({"Font", "TheList"}));
        TXMLNode inner = root.FindNode("TheList").FindNode("KTKey").FindNode("TheList");
        EXPECT_EQ(inner.FindNode("KTKey").Attribute("SN"), "4");
        EXPECT_EQ(inner.ParentNode().NodeName(), "KTKey");
        EXPECT_EQ(back->SaveToXML().mid(0, 2), "<?"); // no byte-order mark
    }
}

TEST(XMLDocumentTest, WritesTheSameTextInPieces) {
    auto doc = NewDocument(true);
    TXMLNode list = doc->AddChild("TheList");
    // At about 26 bytes a line this makes roughly 1.5 MB of text, enough to be handed over in more
    // than one piece.
    for (int i = 0; i < 60000; ++i) list.AddChild("KTKey").SetAttribute("Title", QString::number(i));
    QByteArray joined;
    int pieces = 0;
    doc->SaveToXML([&](QByteArrayView yPiece) {
        // A piece is a view, so its bytes are copied into joined while the callback runs.
        joined += yPiece;
        ++pieces;
    });
    EXPECT_GT(pieces, 1);
    EXPECT_EQ(joined, doc->SaveToXML());
}

// A stream given the elements of a tree in document order writes the tree's text: nesting,
// empty elements, a value set twice, escapes and names beyond ASCII, plain and indented.
TEST(XMLDocumentTest, AStreamWritesWhatItsTreeWrites) {
    // A generic lambda, because it runs on a TXMLDocument and on a TXMLStreamNode, whose calls
    // have the same shape. The order of calls matters for the stream: an element's attributes come
    // before its children, and a child is finished before its next sibling starts.
    auto build = [](auto& yDocument) {
        auto docNode = yDocument.AddChild("DocNode");
        docNode.SetAttribute("PersistMode", "Primary");
        docNode.SetAttribute("GUID", "{0}");
        // The second value must replace the first in its place ahead of GUID, in the stream as in
        // the tree.
        docNode.SetAttribute("PersistMode", "Secondary");
        auto root = docNode.AddChild("KTRoot");
        root.SetAttribute("Title", "a \"b\" <c> & d\r\n\te" + QString(QChar(0x1F)) + QString::fromUtf8("\xC3\xA9"));
        root.AddChild("Font");
        auto list = root.AddChild("TheList");
        for (int i = 0; i < 3; ++i) {
            auto key = list.AddChild(QString::fromUtf8("K\xC3\xA9y"));
            key.SetAttribute("SN", QString::number(i));
            if (i == 1) key.AddChild("TheList").AddChild("KTKey").SetAttribute("SN", "9");
        }
        // Goes back up to docNode from deeper elements, so the stream has to close the last key,
        // TheList and KTRoot, in that order, before it writes Last.
        docNode.AddChild("Last");
    };
    for (bool indent : {false, true}) {
        auto doc = NewDocument(indent);
        build(*doc);
        TXMLStreamWriter writer("1.0", "yes", indent, {});
        TXMLStreamNode document = writer.Document();
        build(document);
        EXPECT_EQ(writer.Finish(), doc->SaveToXML()) << indent;
    }
    TXMLStreamWriter writer("1.0", "yes", false, {});
    TXMLStreamNode top = writer.Document().AddChild("a");
    top.AddChild("b");
    // Adding b has completed the start tag of a, so a later attribute has no place to go and the
    // stream throws.
    EXPECT_THROW(top.SetAttribute("late", "x"), std::logic_error);
}

// A name or value that only refers to characters held elsewhere (QString::fromRawData,
// as a serial number written from a buffer) writes those characters and no more, in the
// tree and in the stream alike.
TEST(XMLDocumentTest, TextsOverForeignCharactersWriteOnlyTheirOwn) {
    // fromRawData copies nothing, and no terminator follows the given length here: the name is the
    // 2 characters SN out of SNxyz, the value the 11 characters of -2147483648. Code that reads up
    // to a NUL would write the rest as well. The arrays must outlive the strings, which static
    // storage ensures.
    static const char16_t kName[] = u"SNxyz";
    static const char16_t kValue[] = u"-2147483648 and more";
    const QString name = QString::fromRawData(reinterpret_cast<const QChar*>(kName), 2);
    const QString value = QString::fromRawData(reinterpret_cast<const QChar*>(kValue), 11);
    auto doc = NewDocument(false);
    doc->AddChild("Key").SetAttribute(name, value);
    TXMLStreamWriter writer("1.0", "yes", false, {});
    writer.Document().AddChild("Key").SetAttribute(name, value);
    const QByteArray text = doc->SaveToXML();
    EXPECT_TRUE(text.contains("<Key SN=\"-2147483648\"/>")) << text.constData();
    EXPECT_EQ(writer.Finish(), text);
}

TEST(XMLDocumentTest, AttributesKeepInsertionOrderAndMissingReadsEmpty) {
    auto doc = NewDocument(false);
    TXMLNode e = doc->AddChild("e");
    // The names are not in alphabetical order, so a container that sorts them would show up in the
    // order read back.
    e.SetAttribute("z", "1");
    e.SetAttribute("a", "2");
    e.SetAttribute("m", "3");
    e.SetAttribute("a", "changed"); // keeps its place
    QStringList seen;
    for (TXMLAttribute a : e.AttributeNodes()) seen << a.Name() + "=" + a.Value();
    EXPECT_EQ(seen, QStringList({"z=1", "a=changed", "m=3"}));
    EXPECT_EQ(e.AttributeCount(), 3);
    EXPECT_TRUE(e.HasAttribute("m"));
    EXPECT_FALSE(e.HasAttribute("M"));
    // A null and an empty QString compare equal, so this holds for either.
    EXPECT_EQ(e.Attribute("missing"), QString());
    EXPECT_FALSE(e.FindNode("none"));
    EXPECT_EQ(e.FindNode("none").Attribute("x"), QString()); // null handles read empty
}

TEST(XMLDocumentTest, EveryValueRoundTrips) {
    // U+0000 to U+001F in one string. Except for tab, LF and CR these are not legal XML 1.0
    // characters, even as references, so the round trip depends on the parser accepting what the
    // writer escapes.
    QString allControls;
    for (char16_t c = 0; c < 0x20; ++c) allControls.append(QChar(c));
    const QString values[] = {
        "",
        "plain text",
        "a&b<c>d\"e'f",
        "line 1\r\nline 2\nline 3\rend",
        "\ttabbed\t",
        "  blanks around  ",
        allControls,
        QString(QChar(0)) + "after NUL",
        QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80"),
        QString(QChar(0xD800)) + "lone high, lone low" + QChar(0xDC00),
        QString(QChar(0xDC00)) + QChar(0xD800), // reversed pair
        QString(QChar(0xFFFE)) + QChar(0xFFFF) + QChar(0xFFFD),
        "&amp; stays literal &#x41;",
        "]]> and <!-- -->",
    };
    for (const QString& v : values) EXPECT_EQ(RoundTrip(v), v) << v.toStdString();
}

TEST(XMLDocumentTest, EscapesOnlyWhatXMLNeeds) {
    // Values are written between double quotes, so an apostrophe can stay as it is. Tab, CR and LF
    // become references because a parser turns literal ones into blanks. A lone surrogate has no
    // UTF-8 form and is written as a reference, while a proper pair becomes its four UTF-8 bytes.
    struct {
        QString fValue;
        const char* fWritten;
    } const cases[] = {
        {"plain 'quoted' text", "plain 'quoted' text"},
        {"a&b<c>d\"e", "a&amp;b&lt;c&gt;d&quot;e"},
        {"a\r\nb\tc", "a&#xD;&#xA;b&#x9;c"},
        {QString(QChar(0)) + QChar(0x1B) + QChar(0xFFFE), "&#x0;&#x1B;&#xFFFE;"},
        {QString(QChar(0xD800)) + "x", "&#xD800;x"},
        {QString::fromUtf8("\xC3\xA9\xF0\x9F\x98\x80"), "\xC3\xA9\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(EncodeAttributeText(c.fValue), QByteArray(c.fWritten));
}

TEST(XMLDocumentTest, ReadsWhatOtherWritersProduce) {
    // A literal CRLF counts as one line break and gives one blank. References that cannot be
    // resolved stay in the value as written: an unknown name, no digits, a number above U+10FFFF,
    // or a missing semicolon. Some literals are split before the letter a because a hexadecimal
    // escape would otherwise take it in as a further digit.
    struct {
        const char* fAttribute;
        QString fValue;
    } const cases[] = {
        {"a&#13;&#10;b", "a\r\nb"},          // decimal references
        {"a&#xd;&#xa;b", "a\r\nb"},          // lower-case hexadecimal
        {"a\r\nb\tc\rd\ne", "a b c d e"},    // literal white space is normalised
        {"it&apos;s", "it's"},
        {"&#x1F600;", QString::fromUtf8("\xF0\x9F\x98\x80")},
        {"&unknown; & &#; &#x110000; &#12", "&unknown; & &#; &#x110000; &#12"},
        // U+FEFF is a character here, never a byte-order mark to drop
        {"\xEF\xBB\xBF" "a", QString(QChar(0xFEFF)) + "a"},
        {"&#x11;\xEF\xBB\xBF\xC3\xA9", QString(QChar(0x11)) + QChar(0xFEFF) + QChar(0xE9)},
        {"\xEF\xBB\xBF\xEF\xBB\xBF" "a", QString(QChar(0xFEFF)) + QChar(0xFEFF) + "a"},
        {"&#x10;\xEF\xBB\xBF\xEF\xBB\xBF", QString(QChar(0x10)) + QChar(0xFEFF) + QChar(0xFEFF)},
    };
    for (const auto& c : cases) {
        auto doc = TXMLDocument::LoadFromXML(QByteArray("<a v=\"") + c.fAttribute + "\"/>");
        ASSERT_TRUE(doc) << c.fAttribute;
        const QString value = doc->DocumentElement().Attribute("v");
        EXPECT_EQ(value, c.fValue) << c.fAttribute;
        // Decoding shortens most of these texts, so a buffer sized for the raw text would keep
        // spare capacity; the value must be allocated at its final length.
        EXPECT_EQ(value.capacity(), value.size()) << c.fAttribute; // no room left over
    }
}

TEST(XMLDocumentTest, ParsedDocumentsWriteBackWellFormed) {
    // Single quotes allow bare double quotes inside b, which the writer must escape since it uses
    // double quotes itself. The literal tab in c is already a blank after the first load, so it
    // comes back as one.
    auto doc = TXMLDocument::LoadFromXML("<a b='say \"hi\" <x>' c=\"1 &amp; 2\tx\"/>");
    ASSERT_TRUE(doc);
    doc->set_pVersion("1.0");
    auto back = TXMLDocument::LoadFromXML(doc->SaveToXML());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->DocumentElement().Attribute("b"), "say \"hi\" <x>");
    EXPECT_EQ(back->DocumentElement().Attribute("c"), "1 & 2 x");
}

TEST(XMLDocumentTest, AParsedTreeWritesBackEveryAttributeEvenTwiceNamed) {
    // XML forbids two attributes of one name, yet the parser keeps both and the writer repeats
    // them in order. A lookup by name stops at the first, so the second is reached through
    // AttributeNodes.
    auto doc = TXMLDocument::LoadFromXML("<a t=\"first\" u=\"1\" t='la\"st'/>");
    ASSERT_TRUE(doc);
    doc->set_pVersion("1.0");
    auto back = TXMLDocument::LoadFromXML(doc->SaveToXML());
    ASSERT_TRUE(back);
    QStringList read;
    for (TXMLAttribute a : back->DocumentElement().AttributeNodes()) read << a.Name() + "=" + a.Value();
    EXPECT_EQ(read, QStringList({"t=first", "u=1", "t=la\"st"}));
    EXPECT_EQ(back->DocumentElement().Attribute("t"), "first"); // the first one is the one read
}

TEST(XMLDocumentTest, ParsesDeclarationsCommentsAndTextAsNoise) {
    // The byte-order mark, the upper-case declaration, both comments and the text around the
    // elements must neither stop the parser nor appear among the child nodes.
    auto doc = TXMLDocument::LoadFromXML(
        "\xEF\xBB\xBF<?XML version=\"1.0\"?>\r\n<!-- c --><r>text<a/><!-- c --><b/>tail</r>");
    ASSERT_TRUE(doc);
    QStringList names;
    for (TXMLNode child : doc->DocumentElement().ChildNodes()) names << child.NodeName();
    EXPECT_EQ(names, QStringList({"a", "b"}));
}

TEST(XMLDocumentTest, RejectsMalformedTextAndExpandsNoEntities) {
    // The last text is a declaration with no element after it, which is refused like the empty
    // one.
    for (const char* bad : {"", "garbage", "<a>", "<a></b>", "<a x=\"1></a>", "<?xml?>"})
        EXPECT_FALSE(TXMLDocument::LoadFromXML(bad)) << bad;
    // The document type is accepted, but its entities are not looked up: both references stay in
    // the values letter by letter, and no file is read for the SYSTEM one.
    auto doc = TXMLDocument::LoadFromXML(
        "<!DOCTYPE r [<!ENTITY e \"expanded\"><!ENTITY f SYSTEM \"/etc/passwd\">]>"
        "<r a=\"&e;\" b=\"&f;\"/>");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->DocumentElement().Attribute("a"), "&e;");
    EXPECT_EQ(doc->DocumentElement().Attribute("b"), "&f;");
}

TEST(XMLDocumentTest, DeepNestingNeedsNoStack) {
    // Parsing, writing or freeing the tree with one call per level would risk exhausting the stack
    // at this depth.
    const int depth = 200000;
    QByteArray text;
    for (int i = 0; i < depth; ++i) text += "<n>";
    for (int i = 0; i < depth; ++i) text += "</n>";
    auto doc = TXMLDocument::LoadFromXML(text);
    ASSERT_TRUE(doc);
    doc->set_pVersion("1.0");
    const QByteArray written = doc->SaveToXML();
    // The innermost element has no children and closes itself, which leaves depth - 1 closing
    // tags, here 199999, before the final line break.
    EXPECT_TRUE(written.endsWith("<n/>" + QByteArray("</n>").repeated(depth - 1) + "\r\n"));
}

// One element beyond the limit is refused before any tree is built; closing tags,
// declarations and comments are not elements. (The texts at the limit start with a stray
// closing tag, so that the parser gives up at once.)
TEST(XMLDocumentTest, ElementsBeyondTheLimitAreRefused) {
    const QByteArray atTheLimit = "<?xml version=\"1.0\"?><!-- x --></x>" + QByteArray("<a/>").repeated(kMaxElements);
    const QString tooLarge = quill::Format(texts::kDocumentTooLarge, {int(kMaxElements)});
    QString error;
    EXPECT_FALSE(TXMLDocument::LoadFromXML(atTheLimit, &error));
    // At the limit the load still fails, but over the stray closing tag, so the message must
    // differ from the one about size.
    EXPECT_NE(error, tooLarge);
    EXPECT_FALSE(TXMLDocument::LoadFromXML(atTheLimit + "<b/>", &error));
    EXPECT_EQ(error, tooLarge);
    error.clear();
    // The commented <c> is not an element, and a successful load leaves the error empty.
    EXPECT_TRUE(TXMLDocument::LoadFromXML("<?xml version=\"1.0\"?><!-- <c> --><r><a/></r>", &error));
    EXPECT_EQ(error, "");
}

// A text that does not parse says what and where.
TEST(XMLDocumentTest, AMalformedTextTellsWhereItBreaks) {
    struct {
        const char* fText;
        int fOffset;
    } const cases[] = {{"<?xml version=\"1.0\"?><a><b></a>", 29}, {"<?xml version=\"1.0\"?>", 20}};
    // Offsets count bytes from 0. The declaration takes bytes 0 to 20, so in the first text </a>
    // starts at 27 and its mismatched name at 29; the second text has no element and breaks at its
    // last byte, 20. The wording between prefix and offset is left open.
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(TXMLDocument::LoadFromXML(c.fText, &error));
        EXPECT_TRUE(error.startsWith("Its XML text is damaged: ")) << error.toStdString();
        EXPECT_TRUE(error.endsWith(quill::Format(" (at byte %d).", {c.fOffset}))) << qPrintable(error);
    }
}
