// Bytes of a document file -> inflate (unless plain XML) -> parse -> read every element
// and attribute. Whatever parses must also survive writing: the written text parses
// back to the same names and values.

#include "framework/objects/manager.h"
#include "platform/xml/xml_document.h"

#include <QBuffer>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

using namespace quill;

namespace {

// Every element as "<name", its attributes as "name=value", and ">" when it closes;
// without recursion, as documents may nest deeply.
QStringList Flatten(const xml::TXMLDocument& yDoc) {
    QStringList out;
    const xml::TXMLNode root = yDoc.DocumentElement();
    xml::TXMLNode node = root;
    while (node) {
        out << "<" + node.NodeName();
        for (xml::TXMLAttribute a : node.AttributeNodes()) out << a.Name() + "=" + a.Value();
        if (xml::TXMLNode child = *node.ChildNodes().begin()) {
            node = child;
            continue;
        }
        for (;;) {
            out << ">";
            if (node == root) return out;
            if (xml::TXMLNode next = node.Next()) {
                node = next;
                break;
            }
            node = node.ParentNode();
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* yData, size_t ySize) {
    QBuffer stream;
    stream.setData(reinterpret_cast<const char*>(yData), qsizetype(ySize));
    if (!stream.open(QIODevice::ReadOnly)) return 0;
    std::optional<QByteArray> text = TVRNManager::mDecompressStreamToMemoryStream(stream);
    if (!text) return 0;
    std::unique_ptr<xml::TXMLDocument> doc = xml::TXMLDocument::LoadFromXML(std::move(*text));
    if (!doc) return 0;
    const QStringList first = Flatten(*doc);
    doc->set_pVersion("1.0");
    std::unique_ptr<xml::TXMLDocument> again = xml::TXMLDocument::LoadFromXML(doc->SaveToXML());
    if (!again || Flatten(*again) != first) std::abort();
    return 0;
}
