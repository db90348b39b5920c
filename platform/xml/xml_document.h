#pragma once
// A small XML document object model: elements with attributes kept in insertion order.
// Attribute texts are kept in their escaped form and decoded when read, so that every
// QString value, control characters and lone surrogates included, reads back as written.
// Handles (TXMLNode, TXMLAttribute) stay valid while their document lives.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>

namespace pugi {
struct xml_node_struct;
struct xml_attribute_struct;
class xml_document;
} // namespace pugi

namespace quill::xml {

// No document holds more elements than this; a text with more is refused before any
// tree is built, so what a document costs is bounded by it.
inline constexpr qsizetype kMaxElements = 4000000;

// Range over handles that know their successor (Next()); the end is the null handle.
template <class H> class THandleRange {
public:
    class TIterator {
    public:
        explicit TIterator(H yHandle) : FHandle(yHandle) {}
        H operator*() const { return FHandle; }
        TIterator& operator++() {
            FHandle = FHandle.Next();
            return *this;
        }
        bool operator==(const TIterator& y) const { return FHandle == y.FHandle; }

    private:
        H FHandle;
    };
    explicit THandleRange(H yFirst) : FFirst(yFirst) {}
    TIterator begin() const { return TIterator(FFirst); }
    TIterator end() const { return TIterator(H()); }

private:
    H FFirst;
};

class TXMLAttribute {
public:
    TXMLAttribute() = default;
    explicit operator bool() const { return FAttribute != nullptr; }
    bool operator==(const TXMLAttribute&) const = default;

    QString Name() const;
    // The name as the document holds it, UTF-8; valid while the document lives.
    QByteArrayView Utf8Name() const;
    QString Value() const;
    TXMLAttribute Next() const;

private:
    friend class TXMLNode;
    explicit TXMLAttribute(pugi::xml_attribute_struct* y) : FAttribute(y) {}
    pugi::xml_attribute_struct* FAttribute = nullptr;
};

class TXMLNode {
public:
    TXMLNode() = default;
    explicit operator bool() const { return FNode != nullptr; }
    bool operator==(const TXMLNode&) const = default;

    QString NodeName() const;

    bool HasAttribute(const QString& yName) const;
    // The attribute's text; empty when the element has no such attribute.
    QString Attribute(const QString& yName) const;
    // Replaces the value of an existing attribute in place, else appends the attribute.
    void SetAttribute(const QString& yName, const QString& yValue);
    THandleRange<TXMLAttribute> AttributeNodes() const;
    int AttributeCount() const;

    // Child elements only; text, comments and instructions are not part of the model.
    THandleRange<TXMLNode> ChildNodes() const;
    // The first child element of that name (names compare exactly).
    TXMLNode FindNode(const QString& yName) const;
    TXMLNode AddChild(const QString& yName);
    TXMLNode ParentNode() const;
    // The next sibling element.
    TXMLNode Next() const;

private:
    friend class TXMLDocument;
    explicit TXMLNode(pugi::xml_node_struct* y) : FNode(y) {}
    pugi::xml_node_struct* FNode = nullptr;
};

class TXMLDocument {
public:
    TXMLDocument();
    ~TXMLDocument();
    TXMLDocument(const TXMLDocument&) = delete;
    TXMLDocument& operator=(const TXMLDocument&) = delete;

    // Written in the declaration; an empty standalone text leaves it out.
    QString pVersion() const { return FVersion; }
    void set_pVersion(const QString& y) { FVersion = y; }
    QString pStandalone() const { return FStandalone; }
    void set_pStandalone(const QString& y) { FStandalone = y; }
    // With indentation every element starts on a new line, two blanks per level.
    bool pIndent() const { return FIndent; }
    void set_pIndent(bool y) { FIndent = y; }

    TXMLNode DocumentElement() const;
    // Adds the document element; a document has one, so an existing one is replaced.
    TXMLNode AddChild(const QString& yName);

    // The declaration, CR LF, the document element and a closing CR LF; UTF-8 without BOM.
    QByteArray SaveToXML() const;
    // The same text handed to yWrite in pieces, so that it need not be held whole.
    void SaveToXML(const std::function<void(QByteArrayView)>& yWrite) const;
    // Parses without DTD or entity processing; nothing when the text is not well formed,
    // has no document element or holds more than kMaxElements elements, and then wError,
    // when given, receives the reason.
    static std::unique_ptr<TXMLDocument> LoadFromXML(QByteArray yText, QString* wError = nullptr);

private:
    std::unique_ptr<pugi::xml_document> FDocument;
    QByteArray FBuffer; // parsed in place: the tree points into it
    QString FVersion;
    QString FStandalone;
    bool FIndent = false;
};

// Writes a document element by element as it is described, in the form SaveToXML gives a
// tree of the same elements and attributes, without building the tree; the text goes to
// yWrite in pieces of about 1 MB. Elements are added in document order: each under an
// element still open (by its depth; the document is 0), which closes every element
// opened below that one since.
//
//   TXMLStreamWriter writer("1.0", "yes", false, write);
//   TXMLStreamNode top = writer.Document().AddChild("DocNode");
//   top.SetAttribute("PersistMode", "Secondary");
//   top.AddChild("TheList");
//   writer.Finish();
class TXMLStreamWriter;

// An element being written, read as a TXMLNode is by code that builds documents: its
// attributes are set before anything is added below it.
class TXMLStreamNode {
public:
    TXMLStreamNode AddChild(const QString& yName) const;
    // Replaces the value of an attribute already set, else appends the attribute.
    void SetAttribute(const QString& yName, const QString& yValue) const;

private:
    friend class TXMLStreamWriter;
    TXMLStreamNode(TXMLStreamWriter* yWriter, int yDepth) : FWriter(yWriter), FDepth(yDepth) {}
    TXMLStreamWriter* FWriter;
    int FDepth;
};

class TXMLStreamWriter {
public:
    TXMLStreamWriter(const QString& yVersion, const QString& yStandalone, bool yIndent,
                     std::function<void(QByteArrayView)> yWrite);
    ~TXMLStreamWriter();
    TXMLStreamWriter(const TXMLStreamWriter&) = delete;
    TXMLStreamWriter& operator=(const TXMLStreamWriter&) = delete;

    TXMLStreamNode Document() { return TXMLStreamNode(this, 0); }
    // A new element as the last child of the open element at yParentDepth; its depth.
    int mAddChild(int yParentDepth, QByteArrayView yName);
    // An attribute of the element added last (at yDepth), its value in the escaped form.
    void mSetAttribute(int yDepth, QByteArrayView yName, QByteArrayView yEscapedValue);
    // Adds the attribute even where the tag already has one of that name, as a parsed
    // document may hold (copying a tree must keep every attribute it read).
    void mAppendAttribute(int yDepth, QByteArrayView yName, QByteArrayView yEscapedValue);
    // Closes every element and hands on the rest of the text; without yWrite, the whole
    // text is the result.
    QByteArray Finish();

private:
    struct TState;
    void mCloseLast();
    void mEndStartTag(const char* yEnd);
    std::unique_ptr<TState> F;
};

// The escaped form in which attribute texts are stored and written: "&", "<", ">" and
// the double quote as entities, tab, line feed and carriage return as character references,
// and every other code unit that XML 1.0 cannot carry literally (C0 controls, lone
// surrogates, U+FFFE, U+FFFF) as a hexadecimal reference to the code unit, which
// DecodeAttributeText takes back. Ordinary text is written as it stands.
QByteArray EncodeAttributeText(const QString& yValue);
// Reverses EncodeAttributeText and reads what other writers produce: decimal and
// hexadecimal references, the five entities, literal white space normalised to blanks.
// Unknown entities and references out of range are kept as they stand.
QString DecodeAttributeText(const char* yText, qsizetype yLength);

} // namespace quill::xml
