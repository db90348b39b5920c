// The document files of every model: its element tree written and read by walking the
// model along its layout (framework/links/harness_layout.h), with the save and load algorithms
// of every document pair. No harness is built for a file: the layout says everything a
// file holds, and the walk visits each object once, by a list of steps, not by recursion.

#include "framework/links/harnesses.h"

#include "framework/objects/framework_texts.h"
#include "framework/objects/loading_sequence.h"
#include "framework/objects/manager.h"
#include "framework/persistence/document_files.h"
#include "framework/persistence/xml_documents.h"
#include "platform/core/format.h"
#include "platform/core/trim.h"
#include "platform/xml/xml_document.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <new>
#include <optional>
#include <type_traits>
#include <unordered_set>

namespace quill {

namespace {

const QString& SerialNumberName() {
    static const QString sName = QString::fromLatin1(texts::kSerialNumber);
    return sName;
}

const QString& TheListName() {
    static const QString sName = QString::fromLatin1(texts::kTheList);
    return sName;
}

// The layout of a collection's items; raises when a collection holding items has none.
const TFamilyLayout& ItemLayout(const TFamilyLayout& yLayout) {
    const TLayoutRef item = yLayout.pItemLayout();
    if (!item) throw Exception(QStringLiteral("No item layout for ") + yLayout.pClassName());
    return item();
}

TEC_BaseWithList* AsList(TEC_Base* yModel) { return dynamic_cast<TEC_BaseWithList*>(yModel); }

// A damaged secondary file: the view state read from it goes again.
void DropSecondaryViewState(TEX_Foundation* yModel) {
    std::vector<TEX_Foundation*> stack{yModel};
    while (!stack.empty()) {
        TEX_Foundation* f = stack.back();
        stack.pop_back();
        if (THarnessExportList* list = f->pHarnessExportList()) list->mRemoveFile(pmSecondary);
        for (TEX_Foundation* child : f->pGenericChildList()) stack.push_back(child);
    }
}

// A primary document whose element under the envelope is another model's: never read
// as an empty document of this kind.
QString WrongRootElementText(const xml::TXMLNode& yDocNode, const QString& yExpected) {
    const xml::TXMLNode found = *yDocNode.ChildNodes().begin();
    if (!found) return Format(QString::fromUtf8(texts::kNoRootElement), {yExpected});
    return Format(QString::fromUtf8(texts::kWrongRootElement), {found.NodeName(), yExpected});
}

// ---- writing ----------------------------------------------------------------------------

// One element still to write: the object with its layout, the element to add it to and
// its files; or (fList set) the "TheList" of the object's element. Node is an element of a
// document tree (xml::TXMLNode) or of a document being streamed (xml::TXMLStreamNode).
template <class Node> struct TWriteStep {
    TEC_Base* fModel;
    const TFamilyLayout* fLayout;
    Node fParent;
    TSetOfTPersistMode fFiles;
    const QString* fName;
    bool fList = false;
};

// A serial number as the text IntToText gives, held in a buffer of its own, so that
// writing it allocates nothing.
class TSerialNumberText {
public:
    explicit TSerialNumberText(int yNumber) {
        char digits[std::numeric_limits<int>::digits10 + 2];
        const char* const end = std::to_chars(std::begin(digits), std::end(digits), yNumber).ptr;
        const qsizetype size = end - digits;
        std::copy(static_cast<const char*>(digits), end, FText);
        FString = QString::fromRawData(reinterpret_cast<const QChar*>(FText), size);
    }
    TSerialNumberText(const TSerialNumberText&) = delete;
    TSerialNumberText& operator=(const TSerialNumberText&) = delete;
    const QString& Text() const { return FString; }

private:
    char16_t FText[std::numeric_limits<int>::digits10 + 2];
    QString FString; // refers to FText
};

template <class Node> void WriteViewState(Node yElement, const TEC_Base* yModel, TPersistMode yPersistMode) {
    if (const THarnessExportList* list = yModel->pHarnessExportList()) list->mExport(yElement, yPersistMode);
}

// An attribute, when the file holds it: a pointer as its target's serial number (primary
// file only), any other property as its text.
template <class Node>
void WriteAttribute(Node yElement, const TLayoutAttribute& yAttribute, const TEP_Base& yProperty,
                    TPersistMode yPersistMode) {
    if (const TEE_Plug* data = yProperty.pPlugForPointerData()) {
        if (yPersistMode == pmPrimary) yElement.SetAttribute(yAttribute.fName, IntToText(data->pSequenceNumber()));
    } else if (yAttribute.fFiles.Contains(yPersistMode)) {
        yElement.SetAttribute(yAttribute.fName, yProperty.AsString());
    }
}

// Writes the step's element without what hangs below it, which goes onto vSteps. Each
// element is added to its parent when its step comes, and the steps of one parent come
// in order, so the children stand in order however deep the tree below them (and a
// stream receives the elements in document order).
template <class Node>
void WriteElement(const TWriteStep<Node>& yStep, TPersistMode yPersistMode, std::vector<TWriteStep<Node>>& vSteps) {
    if (!yStep.fFiles.Contains(yPersistMode)) return;
    TEC_Base* model = yStep.fModel;
    const TFamilyLayout& layout = *yStep.fLayout;
    Node parent = yStep.fParent;
    Node element = parent.AddChild(*yStep.fName);
    element.SetAttribute(SerialNumberName(), TSerialNumberText(model->pPlug()->pSequenceNumber()).Text());
    if (!layout.pViewStateLast()) WriteViewState(element, model, yPersistMode);
    for (const TLayoutAttribute& attribute : layout.pAttributes()) {
        // Pointers go to the primary file only, so another file holds just its own attributes.
        if (yPersistMode != pmPrimary && !attribute.fFiles.Contains(yPersistMode)) continue;
        if (const TEP_Base* property = attribute.fProperty(model))
            WriteAttribute(element, attribute, *property, yPersistMode);
    }
    if (layout.pViewStateLast()) WriteViewState(element, model, yPersistMode);
    // Taken from the back: what is pushed last is written first.
    const bool isList = AsList(model) != nullptr;
    const bool listFirst = layout.pListBeforeChildren();
    if (isList && !listFirst) vSteps.push_back({model, &layout, element, layout.pListFiles(), nullptr, true});
    const auto& children = layout.pChildren();
    for (std::size_t i = children.size(); i-- > 0;)
        if (TEC_Base* child = children[i].fChild(model))
            vSteps.push_back({child, &children[i].fLayout(), element, children[i].fFiles, &children[i].fElementName});
    if (isList && listFirst) vSteps.push_back({model, &layout, element, layout.pListFiles(), nullptr, true});
}

// "TheList" with the items' steps.
template <class Node>
void WriteList(const TWriteStep<Node>& yStep, TPersistMode yPersistMode, std::vector<TWriteStep<Node>>& vSteps) {
    const auto* list = static_cast<const TEC_BaseWithList*>(yStep.fModel);
    if (!yStep.fFiles.Contains(yPersistMode)) return;
    Node parent = yStep.fParent;
    Node element = parent.AddChild(TheListName());
    if (list->Count() == 0) return;
    const TFamilyLayout& itemLayout = ItemLayout(*yStep.fLayout);
    const QString& itemName = yStep.fLayout->pItemElementName();
    for (int i = list->Count(); i-- > 0;)
        vSteps.push_back({list->mObjectAtPosition(i), &itemLayout, element, yStep.fFiles, &itemName});
}

// The envelope and the model under yDocument.
template <class Document>
void WriteModel(Document& yDocument, TEC_Base* yRoot, const TFamilyLayout& yLayout, TPersistMode yPersistMode,
                const QDateTime& yStamp) {
    const auto docNode = mAddDocNode(yDocument, yPersistMode, yStamp, yRoot->pGuid());
    using TStep = TWriteStep<std::remove_const_t<decltype(docNode)>>;
    std::vector<TStep> steps{{yRoot, &yLayout, docNode, kBothFiles, &yLayout.pElementName()}};
    while (!steps.empty()) {
        const TStep step = steps.back();
        steps.pop_back();
        if (step.fList) WriteList(step, yPersistMode, steps);
        else WriteElement(step, yPersistMode, steps);
    }
}

std::unique_ptr<xml::TXMLDocument> BuildDocument(TEC_Base* yRoot, const TFamilyLayout& yLayout,
                                                 TPersistMode yPersistMode, bool yIndent,
                                                 const QDateTime& yStamp) {
    std::unique_ptr<xml::TXMLDocument> doc = TVRNManager::mBuildNewXMLDoc(yIndent);
    WriteModel(*doc, yRoot, yLayout, yPersistMode, yStamp);
    return doc;
}

// The same document's file content, written straight into the text (and the compressor).
QByteArray StreamDocument(TEC_Base* yRoot, const TFamilyLayout& yLayout, TPersistMode yPersistMode, bool yIndent,
                          bool yCompress, const QDateTime& yStamp) {
    return TVRNManager::mStreamXMLDoc(yIndent, yCompress, [&](xml::TXMLStreamNode yDocument) {
        WriteModel(yDocument, yRoot, yLayout, yPersistMode, yStamp);
    });
}

// The save algorithm: the error text, empty when all went well. Raises inside a
// transaction.
QString SaveAsXML(TEC_Base* yRoot, const TFamilyLayout& yLayout, bool yCompress, bool yTwoStep,
                  bool yIndent, const QString& yExportFileNamePrimary,
                  const QString& yExportFileNameSecondary, bool yUseReadyFlag, QString* wSecondaryError) {
    if (gVRNManager->mIsWithinTransaction())
        throw Exception(QString::fromLatin1(texts::kSaveWithinTransaction));
    TEE_Plug* root = yRoot->pPlug();
    root->mInitializeSequenceNumbersAndPointerIndexes();

    const bool neverSaved = yRoot->pGuid().isNull();
    bool writePrimary = !yUseReadyFlag || neverSaved || root->mSavePrimary();
    bool writeSecondary = !yUseReadyFlag || neverSaved;
    if (!writeSecondary && root->mHasEvent(nmPersistB)) {
        if (writePrimary) root->mSetReady(nmPersistB, true);
        writeSecondary = root->mIsReady(nmPersistB);
    }
    if (!writePrimary && !writeSecondary) return QString();

    const QDateTime stamp = QDateTime::currentDateTime();
    if (writePrimary) yRoot->set_pGuid(QUuid::createUuid());
    // Both documents stand before the primary file replaces the old one, so that only
    // the secondary's writing lies between the two files on the disk. The secondary, view
    // state alone, goes straight into its file's content.
    std::unique_ptr<xml::TXMLDocument> primary =
        writePrimary ? BuildDocument(yRoot, yLayout, pmPrimary, yIndent, stamp) : nullptr;
    const std::optional<QByteArray> secondary =
        writeSecondary && !Trim(yExportFileNameSecondary).isEmpty()
            ? std::optional(StreamDocument(yRoot, yLayout, pmSecondary, yIndent, yCompress, stamp))
            : std::nullopt;
    QString error;
    if (primary) {
        error = TVRNManager::mSaveXMLWithOptionsB(*primary, yExportFileNamePrimary, yCompress, yTwoStep);
        primary.reset();
        if (yUseReadyFlag && error.isEmpty()) root->mSetReady(nmPersistA, false);
    }
    // The secondary file is written as the primary is, but a link in its place is
    // replaced, never followed: it holds only view state.
    if (secondary && error.isEmpty()) {
        const QString secondaryError =
            TVRNManager::mSaveXMLTextWithOptions(*secondary, yExportFileNameSecondary, yTwoStep, false);
        if (yUseReadyFlag && secondaryError.isEmpty()) root->mSetReady(nmPersistB, false);
        if (wSecondaryError) *wSecondaryError = secondaryError;
        else error = secondaryError;
    }
    return error;
}

// ---- reading ----------------------------------------------------------------------------

// One element still to read, or (fList set) the rest of a "TheList" to read: the object
// with its layout and its element.
struct TReadStep {
    TEC_Base* fModel;
    const TFamilyLayout* fLayout;
    xml::TXMLNode fElement;
    bool fList = false;
    int fHint = 0;
};

// One load of a document pair into a model: the objects that stood before it (everything
// else was made by this load), and the pointers whose target number was read.
class TReader {
public:
    TReader(TEC_Base* yRoot, const TFamilyLayout& yLayout) : FpRoot(yRoot), FpLayout(&yLayout) {
        mWalk([this](TEC_Base* yModel, const TFamilyLayout&) { FStoodBefore.push_back(yModel); });
        std::sort(FStoodBefore.begin(), FStoodBefore.end());
    }

    // Reads one document; the secondary file only when it belongs to the primary read.
    void mReadFile(const xml::TXMLDocument& yXMLDoc) {
        const xml::TXMLNode docNode = yXMLDoc.DocumentElement();
        const QUuid guid = TEC_Base::mRetrieveGUID(docNode);
        if (mPrimary()) FpRoot->set_pGuid(guid);
        else if (guid.isNull() || guid != FpRoot->pGuid()) return;
        const xml::TXMLNode element = docNode.FindNode(FpLayout->pElementName());
        if (!element && mPrimary()) throw Exception(WrongRootElementText(docNode, FpLayout->pElementName()));
        if (!element) return;
        std::vector<TReadStep> steps{{FpRoot, FpLayout, element}};
        while (!steps.empty()) {
            const TReadStep step = steps.back();
            if (!step.fList) {
                steps.pop_back();
                mReadElement(step, steps);
            } else if (!mReadNextItem(steps.back(), steps)) {
                steps.pop_back(); // the list is done; else it waits below the item it handed out
            }
        }
    }

    // The pointers read take their targets, in the order of the model's tree.
    void mConnectObjects() {
        if (FPointers.empty()) return;
        mWalk([this](TEC_Base* yModel, const TFamilyLayout& yLayout) {
            for (const TLayoutAttribute& attribute : yLayout.pAttributes())
                if (TEP_Base* property = attribute.fProperty(yModel); property && FPointers.count(property))
                    mConnect(property);
        });
    }

    TLoadingSequence& pSequence() { return FSequence; }

private:
    bool mPrimary() const { return FSequence.pPersistMode() == pmPrimary; }
    bool mStoodBefore(const TEC_Base* yModel) const {
        return std::binary_search(FStoodBefore.begin(), FStoodBefore.end(), yModel);
    }

    // Every object of the model along the layout: an object, its child entities, then its
    // items, as the element tree holds them.
    template <class F> void mWalk(F&& yVisit) {
        std::vector<std::pair<TEC_Base*, const TFamilyLayout*>> stack{{FpRoot, FpLayout}};
        while (!stack.empty()) {
            const auto [model, layout] = stack.back();
            stack.pop_back();
            yVisit(model, *layout);
            if (TEC_BaseWithList* list = AsList(model); list && list->Count() > 0) {
                const TFamilyLayout& itemLayout = ItemLayout(*layout);
                for (int i = list->Count(); i-- > 0;) stack.push_back({list->mObjectAtPosition(i), &itemLayout});
            }
            const auto& children = layout->pChildren();
            for (std::size_t i = children.size(); i-- > 0;)
                if (TEC_Base* child = children[i].fChild(model)) stack.push_back({child, &children[i].fLayout()});
        }
    }

    // Reads the step's element without what hangs below it, which goes onto vSteps.
    void mReadElement(const TReadStep& yStep, std::vector<TReadStep>& vSteps) {
        const xml::TXMLNode element = yStep.fElement;
        if (!element) return;
        TEC_Base* model = yStep.fModel;
        const TFamilyLayout& layout = *yStep.fLayout;
        const TPersistMode mode = FSequence.pPersistMode();
        // The secondary file registers nothing: its numbers only find what the primary made.
        if (mPrimary()) model->pPlug()->mLoadSequenceNumber(element, &FSequence, SerialNumberName());
        model->mLoadHarnessData(element, mode);
        int isNew = -1; // asked once, for the first value read
        for (const TLayoutAttribute& attribute : layout.pAttributes()) {
            TEP_Base* property = attribute.fProperty(model);
            if (!property) continue;
            if (property->pPlugForPointerData()) {
                mReadPointer(element, attribute, *property);
                continue;
            }
            if (!attribute.fFiles.Contains(mode)) continue;
            if (isNew < 0) isNew = mStoodBefore(model) ? 0 : 1;
            // An object made by this load needs no change record for a value (a rollback
            // frees it anyway).
            if (isNew == 1 && element.HasAttribute(attribute.fName))
                property->mLoadNewValue(element.Attribute(attribute.fName));
            else
                property->mLoadProperty(element, attribute.fName);
        }
        // Children first, then the list, item after item, as a recursive reader would take them.
        if (AsList(model)) {
            const xml::TXMLNode list = element.FindNode(TheListName());
            const xml::TXMLNode first = list ? *list.ChildNodes().begin() : xml::TXMLNode();
            if (first) vSteps.push_back({model, &layout, first, true});
        }
        const auto& children = layout.pChildren();
        for (std::size_t i = children.size(); i-- > 0;)
            if (TEC_Base* child = children[i].fChild(model))
                vSteps.push_back({child, &children[i].fLayout(), element.FindNode(children[i].fElementName)});
    }

    // The target's number, kept in the pointer's plug until the objects are connected.
    void mReadPointer(const xml::TXMLNode& yElement, const TLayoutAttribute& yAttribute, TEP_Base& vProperty) {
        if (!mPrimary() || !yElement.HasAttribute(yAttribute.fName)) return;
        int number = 0;
        if (!TryTextToInt(yElement.Attribute(yAttribute.fName), number)) number = 0;
        vProperty.pPlug()->set_pSequenceNumber(number);
        FPointers.insert(&vProperty);
    }

    void mConnect(TEP_Base* yProperty) {
        // A number that no element of the file can carry: the file is damaged.
        const int number = yProperty->pPlug()->pSequenceNumber();
        if (number < 0 || (number > 0 && number >= FSequence.Count()))
            throw Exception(QString::fromUtf8(texts::kPointerOutOfRange), {number});
        yProperty->mAttachObject(FSequence.mRetrieve(number));
    }

    // The item of this list an element names, trying the place after the last match first.
    static TEC_Base* mMatchItem(const TEC_BaseWithList* yList, TObject* yObject, int& vHint) {
        auto* item = dynamic_cast<TEC_Base*>(yObject);
        if (!item || item->pGenericParent() != yList) return nullptr;
        if (vHint < yList->Count() && yList->mObjectAtPosition(vHint) == item) {
            ++vHint;
            return item;
        }
        const int index = yList->IndexOf(item);
        if (index >= 0) vHint = index + 1;
        return index >= 0 ? item : nullptr;
    }

    // Hands out the item of the step's element and moves the step on to the next element.
    bool mReadNextItem(TReadStep& vStep, std::vector<TReadStep>& vSteps) {
        auto* list = static_cast<TEC_BaseWithList*>(vStep.fModel);
        for (; vStep.fElement; vStep.fElement = vStep.fElement.Next()) {
            const xml::TXMLNode element = vStep.fElement;
            int number = 0;
            if (!TryTextToInt(element.Attribute(SerialNumberName()), number)) number = 0;
            // In the primary file every element is a new item, also under a repeated
            // number, unless the layout merges them; only an item of this list is matched.
            const bool match = !mPrimary() || vStep.fLayout->pMergeItemsByNumber();
            TEC_Base* item = match ? mMatchItem(list, FSequence.mRetrieve(number), vStep.fHint) : nullptr;
            if (!item) {
                if (!mPrimary()) continue; // the secondary file adds no items
                item = list->mAddItem();
                vStep.fHint = list->Count();
            }
            vStep.fElement = element.Next();
            vSteps.push_back({item, &ItemLayout(*vStep.fLayout), element});
            return true;
        }
        return false;
    }

    TEC_Base* FpRoot;
    const TFamilyLayout* FpLayout;
    TLoadingSequence FSequence;
    std::vector<const TEC_Base*> FStoodBefore;
    std::unordered_set<TEP_Base*> FPointers;
};

// The load algorithm: true when a primary document was read. Raises inside a transaction
// and when a value does not convert.
bool LoadFromXML(TEC_Base* yRoot, const TFamilyLayout& yLayout, const QString& yXMLFileNamePrimary,
                 const QString& yXMLFileNameSecondary, bool yResetReady) {
    TReader reader(yRoot, yLayout);
    if (gVRNManager->mIsWithinTransaction())
        throw Exception(QString::fromLatin1(texts::kLoadWithinTransaction));
    bool primaryRead = false;
    {
        TLoadingBracket loading;
        TLocalOffsetBracket clock;
        mInTransaction([&] {
            // A missing primary file leaves the model as created; one that is there but
            // cannot be read fails the load with the reason.
            QString reason;
            std::unique_ptr<xml::TXMLDocument> primary = TVRNManager::mOpenXMLDoc(yXMLFileNamePrimary, &reason);
            if (!primary && DocumentFiles().IsMissing(yXMLFileNamePrimary)) return;
            if (!primary) throw Exception(reason);
            primaryRead = true;
            reader.mReadFile(*primary);
            primary.reset();
            if (!Trim(yXMLFileNameSecondary).isEmpty()) {
                // Only view state comes from here; its failure (a document too large
                // included) costs nothing else.
                reader.pSequence().set_pPersistMode(pmSecondary);
                const bool okToCommit = gVRNManager->pOKToCommit();
                try {
                    if (auto secondary = TVRNManager::mOpenXMLDoc(yXMLFileNameSecondary))
                        reader.mReadFile(*secondary);
                } catch (...) {
                    gVRNManager->set_pOKToCommit(okToCommit);
                    DropSecondaryViewState(yRoot);
                }
                reader.pSequence().set_pPersistMode(pmPrimary);
            }
            reader.mConnectObjects();
        });
    }
    if (yResetReady && primaryRead) yRoot->pPlug()->mResetPersistReady(false);
    return primaryRead;
}

QString ErrorTextOfCurrentException() {
    try {
        throw;
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::bad_alloc&) {
        return QString::fromLatin1(texts::kOutOfMemory);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QString::fromLatin1(texts::kUnknownSaveError);
    }
}

} // namespace

// ---- entry operations -------------------------------------------------------------------

QString mFileNotFoundText() { return QString::fromUtf8(texts::kFileNotFound); }

QString mXMLQuickSaveOf(TEC_Base* yRoot, const TFamilyLayout& yLayout, bool yCompress,
                        bool yTwoStep, bool yIndent, const QString& yExportFileNamePrimary,
                        const QString& yExportFileNameSecondary, bool yUseReadyFlag,
                        QString* wSecondaryError) {
    if (wSecondaryError) wSecondaryError->clear();
    try {
        return SaveAsXML(yRoot, yLayout, yCompress, yTwoStep, yIndent, yExportFileNamePrimary,
                         yExportFileNameSecondary, yUseReadyFlag, wSecondaryError);
    } catch (...) {
        return ErrorTextOfCurrentException();
    }
}

std::unique_ptr<TEC_Base> mXMLQuickLoadOf(std::unique_ptr<TEC_Base> yRoot,
                                          const TFamilyLayout& yLayout,
                                          const QString& yExportFileNamePrimary,
                                          const QString& yExportFileNameSecondary,
                                          bool yUseReadyFlag, bool* wPrimaryRead, QString* wError) {
    if (wPrimaryRead) *wPrimaryRead = false;
    try {
        const bool primaryRead =
            LoadFromXML(yRoot.get(), yLayout, yExportFileNamePrimary, yExportFileNameSecondary, yUseReadyFlag);
        if (wPrimaryRead) *wPrimaryRead = primaryRead;
        return yRoot;
    } catch (...) {
        if (wError) *wError = ErrorTextOfCurrentException();
        return nullptr;
    }
}

} // namespace quill
