// The plug, property and entity operations of the document files: serial numbers,
// pointer indexes, loading values and view-state attributes.

#include "framework/objects/entities.h"
#include "framework/objects/framework_texts.h"
#include "framework/objects/loading_sequence.h"
#include "framework/objects/plugs.h"
#include "framework/objects/properties.h"
#include "platform/xml/xml_document.h"

#include <algorithm>
#include <array>

namespace quill {

namespace {

bool HasPersist(const TEE_Plug* yPlug) {
    return yPlug->pSocket().Contains(nmPersistA) || yPlug->pSocket().Contains(nmPersistB);
}

// Stricter than CarriesPointers: a property pointer or pointer data may be walked but takes no
// part in numbering.
bool IsNumbered(const TEE_Plug* yPlug) {
    const TPlugLocation at = yPlug->pPlugLocation();
    return (at == plMainObject || at == plCollectionTop) && HasPersist(yPlug);
}

// Decides which plugs the walk enters. Property pointers are let through although they get no
// number, since the pointer data below them would otherwise not be reached.
bool CarriesPointers(const TEE_Plug* yPlug) {
    switch (yPlug->pPlugLocation()) {
    case plMainObject:
    case plCollectionTop:
    case plPropertyPointer:
    case plPointerData:
        return HasPersist(yPlug);
    default:
        return false;
    }
}

} // namespace

// Pre-order, children in list order; a plug is numbered when it and every plug above it
// are numbered. Plugs not made yet are properties': never numbered, never pointing.
void TEE_Plug::mInitializeSequenceNumbersAndPointerIndexes() {
    if (!CarriesPointers(this)) return;
    int number = 0;
    std::vector<TEE_Plug*> pointers;
    // The flag beside a plug says that it and the plugs above it, up to the plug the call started
    // on, are numbered. What lies above the starting plug is not looked at.
    std::vector<std::pair<TEE_Plug*, bool>> stack{{this, IsNumbered(this)}};
    while (!stack.empty()) {
        const auto [plug, numbered] = stack.back();
        stack.pop_back();
        if (plug->pPlugLocation() == plPointerData) {
            pointers.push_back(plug);
            continue;
        }
        // The counter moves just for numbered main objects, because the tests before ++number stop
        // the others. A collection top passes the flag on but uses up no number: a main object
        // with a collection of two items gives 1 for itself, then 2 and 3. A plug that already has
        // its number is left alone, so nmPersistA is set ready only where the number changed.
        if (numbered && plug->pPlugLocation() == plMainObject && plug->FpSequenceNumber != ++number) {
            plug->FpSequenceNumber = number;
            plug->mSetReady(nmPersistA, true);
        }
        // The stack hands back the last plug pushed, so children go on in reverse to come off in
        // list order.
        const auto children = plug->pChildList();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (TEE_Plug* child = TEE_Plug::mMadeChild(*it); child && CarriesPointers(child))
                stack.push_back({child, numbered && IsNumbered(child)});
    }
    // Pointers wait until the walk is over because the plug they refer to may come later in the
    // order and have no final number yet. The index is the number of the first child, or 0 for a
    // pointer without children.
    for (TEE_Plug* plug : pointers)
        plug->FpSequenceNumber = plug->mHasAtLeastOneChild() ? plug->pChildList().front()->FpSequenceNumber : 0;
}

void TEE_Plug::mLoadSequenceNumber(const xml::TXMLNode& yXMLNode, TLoadingSequence* yLoadingSequence,
                                   const QString& yName) {
    // Without the attribute the old number stays and the parent is not entered in the loading
    // sequence.
    if (!yXMLNode.HasAttribute(yName)) return;
    int number = 0;
    // Unreadable text counts as 0, and the object is still entered, under that number.
    if (!TryTextToInt(yXMLNode.Attribute(yName), number)) number = 0;
    FpSequenceNumber = number;
    if (yLoadingSequence) yLoadingSequence->mAddNewObject(number, fpParent);
}

void TEP_Base::mLoadProperty(const xml::TXMLNode& yXMLNode, const QString& yName) {
    // A missing attribute keeps the property's present value, whereas an empty one is assigned
    // like other text.
    if (yXMLNode.HasAttribute(yName)) set_AsString(yXMLNode.Attribute(yName));
}

QUuid TEC_Base::mRetrieveGUID(const xml::TXMLNode& yXMLNode) {
    return mGUIDFromText(yXMLNode.Attribute(QString::fromLatin1(texts::kGUID)));
}

namespace {

// The compound prefixes need entries of their own, since the test looks at the start of the name:
// "CS-DE-" does not begin with "DE-".
constexpr std::array<QLatin1String, 15> kViewStatePrefixes{
    QLatin1String("DE-"),     QLatin1String("LE-"),     QLatin1String("PE-"),
    QLatin1String("CS-DE-"),  QLatin1String("CS-LE-"),  QLatin1String("CS-PE-"),
    QLatin1String("OM-DE-"),  QLatin1String("OM-LE-"),  QLatin1String("OM-PE-"),
    QLatin1String("SBPH--"),  QLatin1String("SBPV--"),  QLatin1String("TPOI--"),
    QLatin1String("SEL-DE-"), QLatin1String("SEL-LE-"), QLatin1String("SEL-PE-")};

bool IsAscii(QByteArrayView yText) {
    // The cast matters where char is signed: a byte such as 0xC3 would be negative there and pass
    // as below 0x80.
    return std::all_of(yText.begin(), yText.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether a view-state prefix starts the name, without regard to case.
template <class Text> bool HasViewStatePrefix(const Text& yName) {
    return std::any_of(kViewStatePrefixes.begin(), kViewStatePrefixes.end(),
                       [&](QLatin1String yPrefix) { return yName.startsWith(yPrefix, Qt::CaseInsensitive); });
}

} // namespace

// An ASCII name is read in place (its case folding is ASCII's); any other as text.
void TEX_Foundation::mLoadHarnessData(const xml::TXMLNode& yXMLNode, TPersistMode yPersistMode) {
    for (const xml::TXMLAttribute attribute : yXMLNode.AttributeNodes()) {
        const QByteArrayView raw = attribute.Utf8Name();
        const bool ascii = IsAscii(raw);
        const QLatin1String latin(raw.data(), raw.size());
        const QString name = ascii ? QString() : attribute.Name();
        // For ASCII bytes Latin-1 and UTF-8 agree, so the view can be compared directly and a
        // string is built only for a name that matches. Other attributes are passed over.
        if (ascii ? HasViewStatePrefix(latin) : HasViewStatePrefix(name))
            mHarnessExportList().Add({ascii ? QString(latin) : name, attribute.Value(), yPersistMode});
    }
}

} // namespace quill
