/*
 * Reads, changes and writes XML on top of pugixml. The parser is told to leave escapes alone, so
 * the tree holds attribute values in escaped form: reading a value decodes it, setting one encodes
 * it, and saving can mostly copy the stored bytes. Node and attribute handles are bare pointers
 * into the tree and must not outlast it. Saving a tree and streaming without one share a single
 * writer, which keeps a stack of open elements and closes them when a later element or the end of
 * the text calls for it.
 */
#include "platform/xml/xml_document.h"

#include "platform/core/format.h"
#include "platform/xml/xml_texts.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace quill::xml {

namespace {

// A null pointer gives a null pugixml handle, which answers calls with empty results, so the
// TXMLNode methods need no null check of their own.
pugi::xml_node Node(pugi::xml_node_struct* y) { return pugi::xml_node(y); }

// A name as UTF-8 for a lookup; short ASCII names, the usual ones, need no allocation.
class TUtf8Name {
public:
    explicit TUtf8Name(const QString& yName) {
        const qsizetype n = yName.size();
        if (n < qsizetype(sizeof(FShort))) {
            const char16_t* s = reinterpret_cast<const char16_t*>(yName.constData());
            qsizetype i = 0;
            for (; i < n && s[i] < 0x80; ++i) FShort[i] = char(s[i]);
            // The loop stops early at the first character beyond ASCII; the partly filled FShort
            // is then ignored and the whole name converted.
            if (i == n) {
                FShort[n] = 0;
                FText = FShort;
                return;
            }
        }
        FLong = yName.toUtf8();
        FText = FLong.constData();
    }
    const char* c_str() const { return FText; }

private:
    char FShort[64];
    QByteArray FLong;
    // Points into this object's own FShort or FLong, so a copy could point into the buffer of its
    // source. Keep it a local or a temporary.
    const char* FText;
};

// A value in its escaped form; short values of plain ASCII, the usual ones, need no
// allocation.
class TEncodedValue {
public:
    explicit TEncodedValue(const QString& yValue);
    QByteArrayView View() const { return FView; }

private:
    // Filled without a terminating zero: the value must be used through FView and its size, not as
    // a C string.
    char FShort[64];
    QByteArray FLong;
    QByteArrayView FView;
};

// The search starts with yFrom itself and passes over text and other nodes that are not elements;
// the result is null when no element is left.
pugi::xml_node_struct* FirstElement(pugi::xml_node yFrom) {
    while (yFrom && yFrom.type() != pugi::node_element) yFrom = yFrom.next_sibling();
    return yFrom.internal_object();
}

void AppendHexReference(QByteArray& yOut, unsigned yValue) {
    char digits[8];
    int n = 0;
    // Digits come out lowest first and are appended in reverse: 0x1F yields F, then 1, and is
    // written as "&#x1F;". The loop runs at least once, so that 0 still gets a digit.
    do {
        digits[n++] = "0123456789ABCDEF"[yValue & 0xF];
        yValue >>= 4;
    } while (yValue);
    yOut.append("&#x");
    while (n) yOut.append(digits[--n]);
    yOut.append(';');
}

// Code units written other than as their UTF-8 sequence: the markup characters, and
// what XML 1.0 cannot carry literally in an attribute (controls, surrogates, which are
// written as UTF-8 only when paired, U+FFFE and U+FFFF).
bool IsSpecial(char16_t u) {
    // Tab and line breaks fall under 0x20 and must be escaped, since DecodeAttributeText reads
    // literal ones as blanks. The apostrophe is not listed because the writer puts values between
    // double quotes.
    return u < 0x20 || u == '&' || u == '<' || u == '>' || u == '"' ||
           (u >= 0xD800 && u <= 0xDFFF) || u >= 0xFFFE;
}

// The code point of "&#...;" at yText (yLength bytes from '&'), or -1.
long CharacterReference(const char* yText, qsizetype yLength, qsizetype& wUsed) {
    // Starts after "&#", which the caller has checked. For "&#x41;" the digits 4 and 1 give 4 * 16
    // + 1 = 65, and wUsed becomes 6.
    qsizetype i = 2;
    const bool hex = i < yLength && yText[i] == 'x';
    if (hex) ++i;
    const qsizetype start = i;
    long value = 0;
    for (; i < yLength && yText[i] != ';'; ++i) {
        const char c = yText[i];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return -1;
        value = value * (hex ? 16 : 10) + digit;
        // Checked after each digit, so that a long row of digits cannot overflow the value.
        if (value > 0x10FFFF) return -1;
    }
    // Refuses a reference without digits, such as "&#;", and one whose semicolon does not come
    // before the end of the text.
    if (i == start || i >= yLength) return -1;
    wUsed = i + 1;
    return value;
}

// Decodes the entity or reference at yText; false when it is none we know.
bool DecodeEntity(const char* yText, qsizetype yLength, QString& wOut, qsizetype& wUsed) {
    if (yLength > 1 && yText[1] == '#') {
        const long code = CharacterReference(yText, yLength, wUsed);
        if (code < 0) return false;
        // Beyond U+FFFF a character takes two code units: 0x1F600 becomes 0xD83D and 0xDE00.
        if (code > 0xFFFF) {
            wOut.append(QChar(QChar::highSurrogate(char32_t(code))));
            wOut.append(QChar(QChar::lowSurrogate(char32_t(code))));
        } else {
            // The number of a single surrogate passes as it is, so the reference that
            // EncodeAttributeText writes for a lone one reads back unchanged.
            wOut.append(QChar(char16_t(code)));
        }
        return true;
    }
    static const struct {
        const char* fName;
        char fChar;
    } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (const auto& e : kEntities) {
        const qsizetype n = qsizetype(std::strlen(e.fName));
        if (yLength >= n && std::memcmp(yText, e.fName, size_t(n)) == 0) {
            wOut.append(QLatin1Char(e.fChar));
            // Set on a match only: DecodeAttributeText relies on its initial 1 staying in place
            // when nothing is recognised.
            wUsed = n;
            return true;
        }
    }
    return false;
}

} // namespace

TEncodedValue::TEncodedValue(const QString& yValue) {
    const char16_t* s = reinterpret_cast<const char16_t*>(yValue.constData());
    const qsizetype n = yValue.size();
    if (n < qsizetype(sizeof(FShort))) {
        qsizetype i = 0;
        for (; i < n && s[i] < 0x80 && !IsSpecial(s[i]); ++i) FShort[i] = char(s[i]);
        if (i == n) {
            FView = QByteArrayView(FShort, n);
            return;
        }
    }
    // The member keeps the encoded bytes alive for as long as FView points at them.
    FLong = EncodeAttributeText(yValue);
    FView = FLong;
}

QByteArray EncodeAttributeText(const QString& yValue) {
    const char16_t* s = reinterpret_cast<const char16_t*>(yValue.constData());
    const qsizetype n = yValue.size();
    qsizetype i = 0;
    while (i < n && !IsSpecial(s[i])) ++i;
    if (i == n) return yValue.toUtf8();
    QByteArray out = QStringView(s, i).toUtf8();
    out.reserve(yValue.size() + 16);
    // Each pass copies a run of ordinary characters, then one special one. For "a<b" the "a" is
    // already in out, so the first run here is empty, "<" becomes "&lt;", and the second run "b"
    // ends the loop.
    while (i < n) {
        qsizetype run = i;
        while (run < n && !IsSpecial(s[run])) ++run;
        out.append(QStringView(s + i, run - i).toUtf8());
        if (run == n) break;
        const char16_t u = s[run];
        i = run + 1;
        // Both halves of a pair count as special, so the run has stopped at the high one. They
        // must be converted together to give one UTF-8 sequence, and the low half is then skipped.
        if (QChar::isHighSurrogate(u) && i < n && QChar::isLowSurrogate(s[i])) {
            out.append(QStringView(s + run, 2).toUtf8());
            ++i;
        } else if (u == '&') out.append("&amp;");
        else if (u == '<') out.append("&lt;");
        else if (u == '>') out.append("&gt;");
        else if (u == '"') out.append("&quot;");
        else AppendHexReference(out, u); // controls, lone surrogates, U+FFFE, U+FFFF
    }
    return out;
}

namespace {

// UTF-8 to UTF-16 keeping every leading U+FEFF: QString::fromUtf8 takes the first for a
// byte-order mark and drops it (only that one), so it is given back.
QString FromUtf8(const char* yText, qsizetype yLength) {
    if (yLength >= 3 && std::memcmp(yText, "\xEF\xBB\xBF", 3) == 0)
        return QChar(char16_t(0xFEFF)) + QString::fromUtf8(yText, yLength);
    return QString::fromUtf8(yText, yLength);
}

} // namespace

QString DecodeAttributeText(const char* yText, qsizetype yLength) {
    qsizetype i = 0;
    auto special = [](char c) { return c == '&' || c == '\t' || c == '\n' || c == '\r'; };
    while (i < yLength && !special(yText[i])) ++i;
    if (i == yLength) return FromUtf8(yText, yLength);
    QString out;
    out.reserve(yLength);
    // Runs of ASCII, the usual case, are widened in place; others go through UTF-8.
    auto appendRun = [&out](const char* yRun, qsizetype yCount) {
        const bool ascii = std::all_of(yRun, yRun + yCount, [](char c) { return uchar(c) < 0x80; });
        if (ascii) out.append(QLatin1StringView(yRun, yCount));
        else out.append(FromUtf8(yRun, yCount));
    };
    qsizetype start = 0;
    // At the top of the loop, start to i is the plain run before a special character at i. For
    // "A&amp;B" the run "A" is copied, the entity adds "&" and uses 5 bytes, and "B" is left for
    // the call after the loop.
    while (i < yLength) {
        appendRun(yText + start, i - start);
        const char c = yText[i];
        qsizetype used = 1;
        if (c == '&') {
            // An unknown or unfinished entity keeps its "&" as text; used is still 1, so the
            // characters after it are read as an ordinary run.
            if (!DecodeEntity(yText + i, yLength - i, out, used)) out.append(QLatin1Char('&'));
        } else {
            // Literal white space reads as a blank; CR LF counts as one line break.
            out.append(QLatin1Char(' '));
            // Skips the line feed as well: "x", CR, LF, "y" gives "x y" with a single blank.
            if (c == '\r' && i + 1 < yLength && yText[i + 1] == '\n') used = 2;
        }
        i += used;
        start = i;
        while (i < yLength && !special(yText[i])) ++i;
    }
    appendRun(yText + start, yLength - start);
    return out;
}

// --- TXMLAttribute

QString TXMLAttribute::Name() const {
    return FAttribute ? QString::fromUtf8(pugi::xml_attribute(FAttribute).name()) : QString();
}

// The view shows pugixml's own text without a copy, so it is good only while the document and the
// attribute exist.
QByteArrayView TXMLAttribute::Utf8Name() const {
    return FAttribute ? QByteArrayView(pugi::xml_attribute(FAttribute).name()) : QByteArrayView();
}

QString TXMLAttribute::Value() const {
    if (!FAttribute) return QString();
    const char* v = pugi::xml_attribute(FAttribute).value();
    // Finds the first character that needs decoding, or the end. If there is one, the length is
    // completed from that point, which saves scanning the first part again.
    const size_t plain = std::strcspn(v, "&\t\n\r");
    QString value = v[plain] == 0 ? FromUtf8(v, qsizetype(plain))
                                  : DecodeAttributeText(v, qsizetype(plain + std::strlen(v + plain)));
    // Entities and multi-byte characters read shorter than they are written: a value that
    // a model keeps holds no room it will not use.
    value.squeeze();
    return value;
}

TXMLAttribute TXMLAttribute::Next() const {
    return TXMLAttribute(pugi::xml_attribute(FAttribute).next_attribute().internal_object());
}

// --- TXMLNode

QString TXMLNode::NodeName() const { return QString::fromUtf8(Node(FNode).name()); }

bool TXMLNode::HasAttribute(const QString& yName) const {
    return bool(Node(FNode).attribute(TUtf8Name(yName).c_str()));
}

// A missing attribute gives an empty string, just as an empty value does; HasAttribute tells the
// two apart.
QString TXMLNode::Attribute(const QString& yName) const {
    return TXMLAttribute(Node(FNode).attribute(TUtf8Name(yName).c_str()).internal_object())
        .Value();
}

void TXMLNode::SetAttribute(const QString& yName, const QString& yValue) {
    pugi::xml_node node = Node(FNode);
    const TUtf8Name name(yName);
    pugi::xml_attribute a = node.attribute(name.c_str());
    // An existing attribute keeps its place and gets the new value; a new one goes to the end, so
    // setting a name twice makes no duplicate.
    if (!a) a = node.append_attribute(name.c_str());
    const TEncodedValue value(yValue);
    // The value goes in already escaped, as the rest of the tree expects. The size must be passed
    // because a short value has no terminating zero.
    a.set_value(value.View().data(), size_t(value.View().size()));
}

THandleRange<TXMLAttribute> TXMLNode::AttributeNodes() const {
    return THandleRange<TXMLAttribute>(
        TXMLAttribute(Node(FNode).first_attribute().internal_object()));
}

// Walks the whole attribute list at each call, so keep the result rather than calling it in a loop
// condition.
int TXMLNode::AttributeCount() const {
    int n = 0;
    for (pugi::xml_attribute a = Node(FNode).first_attribute(); a; a = a.next_attribute()) ++n;
    return n;
}

THandleRange<TXMLNode> TXMLNode::ChildNodes() const {
    return THandleRange<TXMLNode>(TXMLNode(FirstElement(Node(FNode).first_child())));
}

// Looks at direct children only and returns the first with that name, or a null node.
TXMLNode TXMLNode::FindNode(const QString& yName) const {
    return TXMLNode(Node(FNode).child(TUtf8Name(yName).c_str()).internal_object());
}

TXMLNode TXMLNode::AddChild(const QString& yName) {
    return TXMLNode(Node(FNode).append_child(TUtf8Name(yName).c_str()).internal_object());
}

TXMLNode TXMLNode::ParentNode() const {
    pugi::xml_node p = Node(FNode).parent();
    // Above the document element stands pugixml's document node, which is no element; it is
    // reported as null, so a climb ends at the document element.
    return TXMLNode(p.type() == pugi::node_element ? p.internal_object() : nullptr);
}

TXMLNode TXMLNode::Next() const { return TXMLNode(FirstElement(Node(FNode).next_sibling())); }

// --- TXMLDocument

TXMLDocument::TXMLDocument() : FDocument(std::make_unique<pugi::xml_document>()) {}

TXMLDocument::~TXMLDocument() = default;

TXMLNode TXMLDocument::DocumentElement() const {
    return TXMLNode(FirstElement(FDocument->first_child()));
}

TXMLNode TXMLDocument::AddChild(const QString& yName) {
    // A document has one root element: an earlier one is removed with its whole branch, and
    // handles into that branch must no longer be used.
    if (pugi::xml_node old = pugi::xml_node(DocumentElement().FNode)) FDocument->remove_child(old);
    return TXMLNode(FDocument->append_child(TUtf8Name(yName).c_str()).internal_object());
}

namespace {

// The text being written; with a writer it is handed on in pieces of about 1 MB.
struct TOutput {
    QByteArray fText;
    const std::function<void(QByteArrayView)>* fWrite = nullptr;

    // Without a writer, or with an empty function, nothing is handed on and the text gathers until
    // Finish returns it. Emptying the text makes stored attribute offsets useless, so call this
    // only when no start tag is open.
    void Pass(bool yAll) {
        if (fWrite && *fWrite && (yAll || fText.size() >= (1 << 20))) {
            (*fWrite)(fText);
            fText.resize(0);
        }
    }
};

void LineBreak(TOutput& yOut, bool yIndent, int yDepth) {
    if (!yIndent) return;
    yOut.fText.append("\r\n");
    yOut.fText.append(QByteArray(2 * yDepth, ' '));
}

// Writes the element tree without recursion, so that depth costs no stack. Stored texts
// are in escaped form; only a parsed one that was quoted with apostrophes can hold a
// double quote (or a stray "<"), and is escaped again.
void WriteTree(TXMLStreamWriter& yWriter, pugi::xml_node yRoot) {
    pugi::xml_node node = yRoot;
    int parentDepth = 0;
    for (;;) {
        // The writer closes finished elements itself, so the walk only has to give the right
        // parent depth. With b and d under a, and c under b, the climb from c brings parentDepth
        // back to 1, and adding d there closes c and b first.
        const int depth = yWriter.mAddChild(parentDepth, node.name());
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            const char* value = a.value();
            if (!std::strpbrk(value, "\"<")) yWriter.mAppendAttribute(depth, a.name(), value);
            else
                yWriter.mAppendAttribute(depth, a.name(),
                                         EncodeAttributeText(DecodeAttributeText(value, qsizetype(std::strlen(value)))));
        }
        if (pugi::xml_node child = pugi::xml_node(FirstElement(node.first_child()))) {
            node = child;
            parentDepth = depth;
            continue;
        }
        for (;;) {
            // Tested before looking for a sibling, so the walk does not leave the branch of yRoot.
            if (node == yRoot) return;
            if (pugi::xml_node next = pugi::xml_node(FirstElement(node.next_sibling()))) {
                node = next;
                break;
            }
            node = node.parent();
            --parentDepth;
        }
    }
}

} // namespace

// ---- TXMLStreamWriter

struct TXMLStreamWriter::TState {
    // Where an attribute of the open start tag stands in the text.
    struct TSpan {
        // Offsets rather than pointers, since the text may move in memory as it grows.
        qsizetype fName, fNameSize, fValue, fValueSize;
    };
    TOutput fOut;
    std::function<void(QByteArrayView)> fWrite;
    bool fIndent = false;
    // The names of the open elements, the document element first, one after the other
    // in one text (no allocation per element), and where each starts.
    QByteArray fOpenNames;
    // Its size is the current depth, the document element being at 1. With "a" and "bc" open,
    // fOpenNames is "abc" and the starts are 0 and 1.
    std::vector<qsizetype> fOpenStarts;
    bool fTagOpen = false;         // the last element's start tag still takes attributes
    std::vector<TSpan> fAttributes;
    // Stays set once the document element is closed, so that a second one is refused.
    bool fHasElement = false;
};

TXMLStreamWriter::TXMLStreamWriter(const QString& yVersion, const QString& yStandalone, bool yIndent,
                                   std::function<void(QByteArrayView)> yWrite)
    : F(std::make_unique<TState>()) {
    F->fWrite = std::move(yWrite);
    // TState lives on the heap, so this pointer to its member stays valid as long as the state
    // does.
    F->fOut.fWrite = &F->fWrite;
    F->fIndent = yIndent;
    QByteArray& out = F->fOut.fText;
    out.append("<?xml version=\"").append(yVersion.toUtf8()).append('"');
    if (!yStandalone.isEmpty()) out.append(" standalone=\"").append(yStandalone.toUtf8()).append('"');
    out.append("?>\r\n");
}

TXMLStreamWriter::~TXMLStreamWriter() = default;

void TXMLStreamWriter::mEndStartTag(const char* yEnd) {
    F->fOut.fText.append(yEnd);
    F->fTagOpen = false;
    // Must come before Pass, which may empty the text the offsets refer to.
    F->fAttributes.clear();
    F->fOut.Pass(false);
}

void TXMLStreamWriter::mCloseLast() {
    // A start tag still open means that no child was added, so the element ends in the short form.
    // Otherwise the end tag goes on a line of its own, indented like its start tag.
    if (F->fTagOpen) {
        mEndStartTag("/>");
    } else {
        LineBreak(F->fOut, F->fIndent, int(F->fOpenStarts.size()) - 1);
        F->fOut.fText.append("</").append(QByteArrayView(F->fOpenNames).sliced(F->fOpenStarts.back())).append('>');
    }
    // Only after the end tag is written, which reads the name from here.
    F->fOpenNames.truncate(F->fOpenStarts.back());
    F->fOpenStarts.pop_back();
}

int TXMLStreamWriter::mAddChild(int yParentDepth, QByteArrayView yName) {
    // Depth 0 stands for the document itself and takes one element; a depth greater than the
    // number of open elements has no parent to offer.
    if (yParentDepth < 0 || yParentDepth > int(F->fOpenStarts.size()) || (yParentDepth == 0 && F->fHasElement))
        throw std::logic_error("XML stream: no open element at that depth");
    while (int(F->fOpenStarts.size()) > yParentDepth) mCloseLast();
    // After the loop the parent is the last open element, so a start tag still open here is the
    // parent's and now ends for good: it takes no more attributes.
    if (F->fTagOpen) mEndStartTag(">");
    const int depth = yParentDepth + 1;
    // The document element needs no break, because the declaration already ends with one.
    if (depth > 1) LineBreak(F->fOut, F->fIndent, depth - 1);
    F->fOut.fText.append('<').append(yName);
    F->fOpenStarts.push_back(F->fOpenNames.size());
    F->fOpenNames.append(yName);
    F->fTagOpen = true;
    F->fHasElement = true;
    return depth;
}

void TXMLStreamWriter::mSetAttribute(int yDepth, QByteArrayView yName, QByteArrayView yEscapedValue) {
    QByteArray& out = F->fOut.fText;
    auto& spans = F->fAttributes;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        TState::TSpan& span = spans[i];
        if (QByteArrayView(out.constData() + span.fName, span.fNameSize) != yName) continue;
        out.replace(span.fValue, span.fValueSize, yEscapedValue);
        // Later attributes move by the change in length. In a="1" b="2", setting a to 100 gives a
        // shift of 2, so both offsets of b grow by 2.
        const qsizetype shift = yEscapedValue.size() - span.fValueSize;
        span.fValueSize = yEscapedValue.size();
        for (std::size_t j = i + 1; j < spans.size(); ++j) {
            spans[j].fName += shift;
            spans[j].fValue += shift;
        }
        return;
    }
    mAppendAttribute(yDepth, yName, yEscapedValue);
}

void TXMLStreamWriter::mAppendAttribute(int yDepth, QByteArrayView yName, QByteArrayView yEscapedValue) {
    // Attributes go only to the last opened element, and only before its first child. The name is
    // not compared with earlier ones here; mSetAttribute does that before it calls.
    if (!F->fTagOpen || yDepth != int(F->fOpenStarts.size()))
        throw std::logic_error("XML stream: an attribute after the element's children");
    QByteArray& out = F->fOut.fText;
    auto& spans = F->fAttributes;
    out.append(' ');
    const qsizetype name = out.size();
    out.append(yName).append("=\"");
    const qsizetype value = out.size();
    out.append(yEscapedValue).append('"');
    spans.push_back({name, yName.size(), value, yEscapedValue.size()});
}

QByteArray TXMLStreamWriter::Finish() {
    while (!F->fOpenStarts.empty()) mCloseLast();
    if (F->fHasElement) F->fOut.fText.append("\r\n");
    // Hands on what is left below the 1 MB mark. With a writer the returned text is therefore
    // empty; without one it is the whole document.
    F->fOut.Pass(true);
    return std::move(F->fOut.fText);
}

TXMLStreamNode TXMLStreamNode::AddChild(const QString& yName) const {
    // A child is known by its depth, so finish with one before adding its sibling, which takes
    // over the same depth.
    return TXMLStreamNode(FWriter, FWriter->mAddChild(FDepth, TUtf8Name(yName).c_str()));
}

void TXMLStreamNode::SetAttribute(const QString& yName, const QString& yValue) const {
    // Both temporaries last until the call returns, which is enough since the writer copies their
    // bytes into its text.
    FWriter->mSetAttribute(FDepth, TUtf8Name(yName).c_str(), TEncodedValue(yValue).View());
}

// ---- saving a tree

QByteArray TXMLDocument::SaveToXML() const {
    TXMLStreamWriter writer(FVersion, FStandalone, FIndent, {});
    if (pugi::xml_node root = pugi::xml_node(DocumentElement().FNode)) WriteTree(writer, root);
    return writer.Finish();
}

void TXMLDocument::SaveToXML(const std::function<void(QByteArrayView)>& yWrite) const {
    TXMLStreamWriter writer(FVersion, FStandalone, FIndent, yWrite);
    if (pugi::xml_node root = pugi::xml_node(DocumentElement().FNode)) WriteTree(writer, root);
    writer.Finish();
}

namespace {

// The start tags of a text: every "<" not followed by "/", "!" or "?" (a "<" inside a
// comment or CDATA counts too, which only errs towards refusing). Stops beyond yLimit.
qsizetype StartTags(QByteArrayView yText, qsizetype yLimit) {
    qsizetype count = 0;
    const char* p = yText.data();
    const char* const end = p + yText.size();
    // Stops once the count passes the limit, so the result is at most yLimit + 1. "<a><b/></a>"
    // counts 2.
    while (count <= yLimit && (p = static_cast<const char*>(std::memchr(p, '<', size_t(end - p))))) {
        if (++p < end && *p != '/' && *p != '!' && *p != '?') ++count;
    }
    return count;
}

} // namespace

std::unique_ptr<TXMLDocument> TXMLDocument::LoadFromXML(QByteArray yText, QString* wError) {
    // Counted before parsing, so that a text over the limit is refused before a tree is built for
    // it.
    if (StartTags(yText, kMaxElements) > kMaxElements) {
        if (wError) *wError = Format(QString::fromUtf8(texts::kDocumentTooLarge), {int(kMaxElements)});
        return nullptr;
    }
    auto doc = std::make_unique<TXMLDocument>();
    // The text is parsed in place and nodes may point into it, so the document must own the
    // buffer. The non-const data() below detaches it from any copy the caller still holds.
    doc->FBuffer = std::move(yText);
    // No escapes (attribute texts are decoded when read), no DTD, no entities.
    const pugi::xml_parse_result result = doc->FDocument->load_buffer_inplace(
        doc->FBuffer.data(), size_t(doc->FBuffer.size()), pugi::parse_minimal,
        pugi::encoding_auto);
    // Parsing without an error is not enough: a document is returned only if it has an element at
    // its top.
    if (result && doc->DocumentElement()) return doc;
    if (wError)
        *wError = Format(QString::fromUtf8(texts::kDamagedText),
                         {QString::fromUtf8(result ? "No document element found" : result.description()),
                          qint64(result.offset)});
    return nullptr;
}

} // namespace quill::xml
