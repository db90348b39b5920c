// The saving and loading families: the element tree of a model in its document files and
// the save and load algorithms of every document pair.

#include "framework/harnesses.h"

#include "framework/framework_texts.h"
#include "framework/manager.h"
#include "framework/xml_documents.h"
#include "platform/core/trim.h"
#include "platform/xml/xml_document.h"

#include <new>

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

// Nesting beyond this is not a document we wrote; reading it would cost the stack.
constexpr int kMaxElementDepth = 2000;

class TDepthGuard {
public:
    explicit TDepthGuard(TLoadingSequence& ySequence) : FSequence(ySequence) {
        if (FSequence.pDepth() >= kMaxElementDepth)
            throw Exception(QString::fromLatin1(texts::kTooDeeplyNested));
        FSequence.set_pDepth(FSequence.pDepth() + 1);
    }
    ~TDepthGuard() { FSequence.set_pDepth(FSequence.pDepth() - 1); }

private:
    TLoadingSequence& FSequence;
};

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

} // namespace

// ---- property harnesses -----------------------------------------------------------------

void TEP_Harness::mExportToXML(xml::TXMLNode yXMLNode, TSetOfTPersistMode, TPersistMode yPersistMode,
                               const QString&) {
    TVRNManager::mAddXMLPropertyNameValuePM(yXMLNode, FpAttribute->fName,
                                            FpAttribute->fFiles.Contains(yPersistMode),
                                            FpProperty->AsString());
}

void TEP_Harness::mImportFromXML(xml::TXMLNode yXMLNode, TLoadingSequence& yLoadingSequence,
                                 TLoadingMode yLoadingMode) {
    if (yLoadingMode != lmFromXML || !FpAttribute->fFiles.Contains(yLoadingSequence.pPersistMode()))
        return;
    // A new item's values need no change records: a rollback frees the item anyway.
    auto* owner = dynamic_cast<const TEC_Harness*>(pGenericParent());
    if (owner && owner->mIsNewInThisLoad() && yXMLNode.HasAttribute(FpAttribute->fName))
        FpProperty->mLoadNewValue(yXMLNode.Attribute(FpAttribute->fName));
    else
        FpProperty->mLoadProperty(yXMLNode, FpAttribute->fName);
}

void TEP_PointerHarness::mExportToXML(xml::TXMLNode yXMLNode, TSetOfTPersistMode,
                                      TPersistMode yPersistMode, const QString&) {
    TVRNManager::mAddXMLPropertyNameValuePM(
        yXMLNode, pAttribute().fName, yPersistMode == pmPrimary,
        IntToText(pProperty()->pPlugForPointerData()->pSequenceNumber()));
}

void TEP_PointerHarness::mImportFromXML(xml::TXMLNode yXMLNode, TLoadingSequence& yLoadingSequence,
                                        TLoadingMode yLoadingMode) {
    TEE_Plug* plug = pProperty()->pPlug();
    if (yLoadingMode == lmConnectObjects) {
        if (!FNumberWasRead) return;
        // A number beyond every element read names nothing this file could hold.
        const int number = plug->pSequenceNumber();
        if (number < 0 || (number > 0 && number >= yLoadingSequence.Count()))
            throw Exception(QString::fromLatin1(texts::kPointerOutOfRange), {number});
        pProperty()->mAttachObject(yLoadingSequence.mRetrieve(number));
        return;
    }
    if (yLoadingSequence.pPersistMode() != pmPrimary || !yXMLNode.HasAttribute(pAttribute().fName))
        return;
    int number = 0;
    if (!TryTextToInt(yXMLNode.Attribute(pAttribute().fName), number)) number = 0;
    plug->set_pSequenceNumber(number);
    FNumberWasRead = true;
}

// ---- entity harnesses -------------------------------------------------------------------

bool TEC_Harness::mIsNewInThisLoad() const {
    for (const TEX_Foundation* f = this; f; f = f->pGenericParent())
        if (auto* harness = dynamic_cast<const TEC_Harness*>(f); harness && harness->FpNewInThisLoad)
            return true;
    return false;
}

void TEC_Harness::mExportToXML(xml::TXMLNode yXMLNode, TSetOfTPersistMode yPersistSet,
                               TPersistMode yPersistMode, const QString& yName) {
    if (!yPersistSet.Contains(yPersistMode)) return;
    xml::TXMLNode element = yXMLNode.AddChild(yName);
    TVRNManager::mAddXMLPropertyNameValuePM(element, SerialNumberName(), true,
                                            IntToText(pPlug()->pSequenceNumber()));
    const bool viewStateLast = FpLayout->pViewStateLast();
    if (!viewStateLast) mExportHarnessDataToXML(element, yPersistMode, yPersistSet);
    for (const auto& property : FProperties)
        if (property) property->mExportToXML(element, yPersistSet, yPersistMode, QString());
    if (viewStateLast) mExportHarnessDataToXML(element, yPersistMode, yPersistSet);
    const auto& children = FpLayout->pChildren();
    for (std::size_t i = 0; i < FChildren.size(); ++i)
        if (FChildren[i])
            FChildren[i]->mExportToXML(element, children[i].fFiles, yPersistMode,
                                       children[i].fElementName);
    mExportItems(element, yPersistMode);
}

void TEC_Harness::mImportFromXML(xml::TXMLNode yXMLNode, TLoadingSequence& yLoadingSequence,
                                 TLoadingMode yLoadingMode) {
    const bool fromXML = yLoadingMode == lmFromXML;
    if (fromXML && !yXMLNode) return;
    TDepthGuard depth(yLoadingSequence);
    const bool primary = yLoadingSequence.pPersistMode() == pmPrimary;
    if (fromXML) {
        // The secondary file registers nothing: its numbers only find what the primary made.
        if (primary) pPlug()->mLoadSequenceNumber(yXMLNode, &yLoadingSequence, SerialNumberName());
        FpModel->mLoadHarnessData(yXMLNode, yLoadingSequence.pPersistMode());
    }
    for (const auto& property : FProperties)
        if (property) property->mImportFromXML(yXMLNode, yLoadingSequence, yLoadingMode);
    const auto& children = FpLayout->pChildren();
    for (std::size_t i = 0; i < FChildren.size(); ++i)
        if (FChildren[i])
            FChildren[i]->mImportFromXML(
                fromXML ? yXMLNode.FindNode(children[i].fElementName) : xml::TXMLNode(),
                yLoadingSequence, yLoadingMode);
    mImportItems(yXMLNode, yLoadingSequence, yLoadingMode);
}

// ---- collection harnesses ---------------------------------------------------------------

void TEC_HarnessWithList::mExportItems(xml::TXMLNode yXMLNode, TPersistMode yPersistMode) {
    mExportTheListToXML(yXMLNode, pLayout().pListFiles(), yPersistMode, TheListName());
}

void TEC_HarnessWithList::mImportItems(xml::TXMLNode yXMLNode, TLoadingSequence& yLoadingSequence,
                                       TLoadingMode yLoadingMode) {
    mImportTheListFromXML(yLoadingMode == lmFromXML ? yXMLNode.FindNode(TheListName()) : xml::TXMLNode(),
                          yLoadingSequence, yLoadingMode);
}

void TEC_HarnessWithList::mExportTheListToXML(xml::TXMLNode yXMLNode, TSetOfTPersistMode yPersistSet,
                                              TPersistMode yPersistMode, const QString& yName) {
    if (!yPersistSet.Contains(yPersistMode)) return;
    xml::TXMLNode list = yXMLNode.AddChild(yName);
    const QString& itemName = pLayout().pItemElementName();
    for (int i = 0; i < Count(); ++i) Items(i)->mExportToXML(list, yPersistSet, yPersistMode, itemName);
}

TEC_Harness* TEC_HarnessWithList::mMatchItem(TObject* yObject, int& vHint) const {
    auto* item = dynamic_cast<TEC_Base*>(yObject);
    if (!item || item->pGenericParent() != FpList) return nullptr;
    // Items are usually read in list order: try the place after the last match first.
    if (vHint < Count() && Items(vHint)->pModel() == item) return Items(vHint++);
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->pModel() == item) {
            vHint = i + 1;
            return Items(i);
        }
    return nullptr;
}

void TEC_HarnessWithList::mImportTheListFromXML(xml::TXMLNode yXMLNode,
                                                TLoadingSequence& yLoadingSequence,
                                                TLoadingMode yLoadingMode) {
    if (yLoadingMode == lmConnectObjects) {
        for (int i = 0; i < Count(); ++i) Items(i)->mImportFromXML(xml::TXMLNode(), yLoadingSequence, yLoadingMode);
        return;
    }
    if (!yXMLNode) return;
    const bool primary = yLoadingSequence.pPersistMode() == pmPrimary;
    int hint = 0;
    for (const xml::TXMLNode element : yXMLNode.ChildNodes()) {
        int number = 0;
        if (!TryTextToInt(element.Attribute(SerialNumberName()), number)) number = 0;
        // In the primary file every element is a new item, also under a repeated number,
        // unless the layout merges them; only an item of this list is ever matched.
        const bool match = !primary || pLayout().pMergeItemsByNumber();
        TEC_Harness* harness = match ? mMatchItem(yLoadingSequence.mRetrieve(number), hint) : nullptr;
        if (!harness) {
            if (!primary) continue; // the secondary file adds no items
            const int before = Count();
            FpList->mAddItem();
            if (Count() != before + 1) throw Exception(QStringLiteral("The item harness is missing."));
            harness = Items(Count() - 1);
            harness->set_pNewInThisLoad(true);
            hint = Count();
        }
        harness->mImportFromXML(element, yLoadingSequence, lmFromXML);
    }
}

// ---- the save algorithm -----------------------------------------------------------------

std::unique_ptr<xml::TXMLDocument> TEC_Harness::mBuildDocument(TPersistMode yPersistMode, bool yIndent,
                                                               const QDateTime& yStamp) const {
    std::unique_ptr<xml::TXMLDocument> doc = TVRNManager::mBuildNewXMLDoc(yIndent);
    xml::TXMLNode docNode = mAddDocNode(*doc, yPersistMode, yStamp, FpModel->pGuid());
    const_cast<TEC_Harness*>(this)->mExportToXML(docNode, kBothFiles, yPersistMode,
                                                 FpLayout->pElementName());
    return doc;
}

QString TEC_Harness::mSaveOneFile(TPersistMode yPersistMode, bool yIndent, const QDateTime& yStamp,
                                  const QString& yFileName, bool yCompress, bool yTwoStep) {
    std::unique_ptr<xml::TXMLDocument> doc = mBuildDocument(yPersistMode, yIndent, yStamp);
    return TVRNManager::mSaveXMLWithOptionsB(*doc, yFileName, yCompress, yTwoStep);
}

QString TEC_Harness::mSaveAsXML(bool yCompress, bool yTwoStep, bool yIndent,
                                const QString& yExportFileNamePrimary,
                                const QString& yExportFileNameSecondary, bool yUseReadyFlag) {
    if (gVRNManager->mIsWithinTransaction())
        throw Exception(QString::fromLatin1(texts::kSaveWithinTransaction));
    TEE_Plug* root = pPlug();
    root->mInitializeSequenceNumber(0);
    root->mInitializePointerIndexes();

    const bool neverSaved = FpModel->pGuid().isNull();
    bool writePrimary = !yUseReadyFlag || neverSaved || root->mSavePrimary();
    bool writeSecondary = !yUseReadyFlag || neverSaved;
    if (!writeSecondary && root->mHasEvent(nmPersistB)) {
        if (writePrimary) root->mSetReady(nmPersistB, true);
        writeSecondary = root->mIsReady(nmPersistB);
    }
    if (!writePrimary && !writeSecondary) return QString();

    const QDateTime stamp = QDateTime::currentDateTime();
    QString error;
    if (writePrimary) {
        FpModel->set_pGuid(QUuid::createUuid());
        error = mSaveOneFile(pmPrimary, yIndent, stamp, yExportFileNamePrimary, yCompress, yTwoStep);
        if (yUseReadyFlag && error.isEmpty()) root->mSetReady(nmPersistA, false);
    }
    if (writeSecondary && error.isEmpty() && !Trim(yExportFileNameSecondary).isEmpty()) {
        error = mSaveOneFile(pmSecondary, yIndent, stamp, yExportFileNameSecondary, yCompress, false);
        if (yUseReadyFlag && error.isEmpty()) root->mSetReady(nmPersistB, false);
    }
    return error;
}

// ---- the load algorithm -----------------------------------------------------------------

void TEC_Harness::mLoadOneFile(const xml::TXMLDocument& yXMLDoc, TLoadingSequence& yLoadingSequence) {
    const xml::TXMLNode docNode = yXMLDoc.DocumentElement();
    const QUuid guid = TEC_Base::mRetrieveGUID(docNode);
    if (yLoadingSequence.pPersistMode() == pmPrimary) FpModel->set_pGuid(guid);
    else if (guid.isNull() || guid != FpModel->pGuid()) return;
    mImportFromXML(docNode.FindNode(FpLayout->pElementName()), yLoadingSequence, lmFromXML);
}

bool TEC_Harness::mLoadFromXML(const QString& yXMLFileNamePrimary,
                               const QString& yXMLFileNameSecondary, bool yResetReady) {
    if (gVRNManager->mIsWithinTransaction())
        throw Exception(QString::fromLatin1(texts::kLoadWithinTransaction));
    bool primaryRead = false;
    {
        TLoadingBracket loading;
        mInTransaction([&] {
            TLoadingSequence sequence;
            std::unique_ptr<xml::TXMLDocument> primary = TVRNManager::mOpenXMLDoc(yXMLFileNamePrimary);
            if (!primary) return;
            primaryRead = true;
            mLoadOneFile(*primary, sequence);
            primary.reset();
            if (!Trim(yXMLFileNameSecondary).isEmpty())
                if (auto secondary = TVRNManager::mOpenXMLDoc(yXMLFileNameSecondary)) {
                    // Only view state comes from here; its failure costs nothing else.
                    sequence.set_pPersistMode(pmSecondary);
                    sequence.set_pDepth(0);
                    const bool okToCommit = gVRNManager->pOKToCommit();
                    try {
                        mLoadOneFile(*secondary, sequence);
                    } catch (...) {
                        gVRNManager->set_pOKToCommit(okToCommit);
                        DropSecondaryViewState(FpModel);
                    }
                    sequence.set_pPersistMode(pmPrimary);
                }
            mImportFromXML(xml::TXMLNode(), sequence, lmConnectObjects);
        });
    }
    if (yResetReady && primaryRead) pPlug()->mResetPersistReady(false);
    return primaryRead;
}

// ---- entry operations -------------------------------------------------------------------

namespace {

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

QString mXMLQuickSaveOf(TEC_Base* yRoot, const TFamilyLayout& yLayout, bool yCompress,
                        bool yTwoStep, bool yIndent, const QString& yExportFileNamePrimary,
                        const QString& yExportFileNameSecondary, bool yUseReadyFlag) {
    try {
        std::unique_ptr<TEC_Harness> harness = THarnessFamily::Save().mCreateHarness(yRoot, yLayout);
        return harness->mSaveAsXML(yCompress, yTwoStep, yIndent, yExportFileNamePrimary,
                                   yExportFileNameSecondary, yUseReadyFlag);
    } catch (...) {
        return ErrorTextOfCurrentException();
    }
}

std::unique_ptr<TEC_Base> mXMLQuickLoadOf(std::unique_ptr<TEC_Base> yRoot,
                                          const TFamilyLayout& yLayout,
                                          const QString& yExportFileNamePrimary,
                                          const QString& yExportFileNameSecondary,
                                          bool yUseReadyFlag, bool* wPrimaryRead) {
    if (wPrimaryRead) *wPrimaryRead = false;
    try {
        std::unique_ptr<TEC_Harness> harness = THarnessFamily::Load().mCreateHarness(yRoot.get(), yLayout);
        const bool primaryRead =
            harness->mLoadFromXML(yExportFileNamePrimary, yExportFileNameSecondary, yUseReadyFlag);
        if (wPrimaryRead) *wPrimaryRead = primaryRead;
        return yRoot;
    } catch (...) {
        return nullptr;
    }
}

} // namespace quill
