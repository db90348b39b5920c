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

// Built once and kept, because the name is needed for every element written and every list item
// read.
const QString& SerialNumberName() {
    static const QString sName = QString::fromLatin1(texts::kSerialNumber);
    return sName;
}

const QString& TheListName() {
    static const QString sName = QString::fromLatin1(texts::kTheList);
    return sName;
}

// A damaged secondary file: the view state read from it goes again.
void DropSecondaryViewState(TEX_Foundation* yModel) {
    // The order of the walk does not matter, since each object clears only its own list. An object
    // without a list is passed over, but its children are still visited.
    std::vector<TEX_Foundation*> stack{yModel};
    while (!stack.empty()) {
        TEX_Foundation* f = stack.back();
        stack.pop_back();
        if (THarnessExportList* list = f->pHarnessExportList()) list->mRemoveFile(pmSecondary);
        for (TEX_Foundation* child : f->pGenericChildList()) stack.push_back(child);
    }
}

// A plain property's attribute, when the file holds it.
void ExportAttribute(xml::TXMLNode yXMLNode, const TLayoutAttribute& yAttribute, const TEP_Base& yProperty,
                     TPersistMode yPersistMode) {
    if (yAttribute.fFiles.Contains(yPersistMode))
        TVRNManager::mAddXMLPropertyNameValue(yXMLNode, yAttribute.fName, yProperty.AsString());
}

// Reads it (values only). yIsNew: the owner was made by this load, so a value needs no
// change record (a rollback frees the owner anyway).
void ImportAttribute(xml::TXMLNode yXMLNode, const TLayoutAttribute& yAttribute, TEP_Base& vProperty,
                     TPersistMode yPersistMode, bool yIsNew) {
    if (!yAttribute.fFiles.Contains(yPersistMode)) return;
    // A new owner whose element lacks the attribute still goes through mLoadProperty, so a missing
    // attribute takes the same path for new and old owners.
    if (yIsNew && yXMLNode.HasAttribute(yAttribute.fName))
        vProperty.mLoadNewValue(yXMLNode.Attribute(yAttribute.fName));
    else
        vProperty.mLoadProperty(yXMLNode, yAttribute.fName);
}

} // namespace

// ---- property harnesses -----------------------------------------------------------------

void TEP_Harness::mExportToXML(xml::TXMLNode yXMLNode, TSetOfTPersistMode, TPersistMode yPersistMode,
                               const QString&) {
    // The set passed in is ignored: the attribute's own fFiles decides which file holds the value.
    ExportAttribute(yXMLNode, *FpAttribute, *FpProperty, yPersistMode);
}

void TEP_Harness::mImportFromXML(xml::TXMLNode yXMLNode, TLoadingSequence& yLoadingSequence,
                                 TLoadingMode yLoadingMode) {
    // A plain value has nothing to connect, so the second pass ends here.
    if (yLoadingMode != lmFromXML || !FpAttribute->fFiles.Contains(yLoadingSequence.pPersistMode()))
        return;
    // A parent that is not an entity harness counts as not new, and the value then takes the
    // mLoadProperty path.
    auto* owner = dynamic_cast<const TEC_Harness*>(pGenericParent());
    ImportAttribute(yXMLNode, *FpAttribute, *FpProperty, yLoadingSequence.pPersistMode(),
                    owner && owner->mIsNewInThisLoad());
}

void TEP_PointerHarness::mExportToXML(xml::TXMLNode yXMLNode, TSetOfTPersistMode,
                                      TPersistMode yPersistMode, const QString&) {
    // A pointer is stored as the sequence number of its target. mSaveAsXML must therefore have
    // numbered the tree before any element is exported.
    TVRNManager::mAddXMLPropertyNameValuePM(
        yXMLNode, pAttribute().fName, yPersistMode == pmPrimary,
        IntToText(pProperty()->pPlugForPointerData()->pSequenceNumber()));
}

void TEP_PointerHarness::mImportFromXML(xml::TXMLNode yXMLNode, TLoadingSequence& yLoadingSequence,
                                        TLoadingMode yLoadingMode) {
    // Pointers load in two passes. The first only notes the number in the plug, because the target
    // may stand later in the file; the second, lmConnectObjects, looks it up in the loading
    // sequence and attaches the object.
    TEE_Plug* plug = pProperty()->pPlug();
    if (yLoadingMode == lmConnectObjects) {
        if (!FNumberWasRead) return;
        // A number that no element of the file can carry: the file is damaged.
        const int number = plug->pSequenceNumber();
        // With a Count() of 5, the numbers 1 to 4 pass, while 5 and -3 throw. 0 passes even when
        // the sequence is empty.
        if (number < 0 || (number > 0 && number >= yLoadingSequence.Count()))
            throw Exception(QString::fromUtf8(texts::kPointerOutOfRange), {number});
        pProperty()->mAttachObject(yLoadingSequence.mRetrieve(number));
        return;
    }
    // The secondary file never touches pointers. Without the attribute FNumberWasRead stays as it
    // was, so a pointer that was not read is left alone by the connecting pass.
    if (yLoadingSequence.pPersistMode() != pmPrimary || !yXMLNode.HasAttribute(pAttribute().fName))
        return;
    int number = 0;
    // An unreadable number becomes 0, which the range test of the second pass lets through.
    if (!TryTextToInt(yXMLNode.Attribute(pAttribute().fName), number)) number = 0;
    plug->set_pSequenceNumber(number);
    FNumberWasRead = true;
}

// ---- entity harnesses -------------------------------------------------------------------

bool TEC_Harness::mIsNewInThisLoad() const {
    // The mark may sit on this harness or on any harness above it: mImportNextItem marks only the
    // new list item, and everything below inherits the answer through this walk. Parents that are
    // not entity harnesses are stepped over.
    for (const TEX_Foundation* f = this; f; f = f->pGenericParent())
        if (auto* harness = dynamic_cast<const TEC_Harness*>(f); harness && harness->FpNewInThisLoad)
            return true;
    return false;
}

// The element tree is written from a list of elements still to write, not by recursion:
// documents may nest as deeply as their users like.
void TEC_Harness::mExportToXML(xml::TXMLNode yXMLNode, TSetOfTPersistMode yPersistSet,
                               TPersistMode yPersistMode, const QString& yName) {
    // A step keeps the address of its name, not a copy. That holds here because the run ends
    // before yName goes away; the names pushed later belong to the layouts.
    std::vector<TExportStep> steps{{this, yXMLNode, yPersistSet, &yName}};
    mRunExport(steps, yPersistMode);
}

void TEC_Harness::mRunExport(std::vector<TExportStep>& vSteps, TPersistMode yPersistMode) {
    while (!vSteps.empty()) {
        // The step is copied out before it is popped, since the calls below push onto the same
        // vector and could move its storage.
        const TExportStep step = vSteps.back();
        vSteps.pop_back();
        if (step.fList) step.fHarness->mExportList(step.fParent, yPersistMode, vSteps);
        else step.fHarness->mExportElement(step.fParent, step.fPersistSet, yPersistMode, *step.fName, vSteps);
    }
}

// Each element is added to its parent when its step comes, and the steps of one parent
// come in order, so the children stand in order however deep the tree below them.
void TEC_Harness::mExportElement(xml::TXMLNode yXMLNode, TSetOfTPersistMode yPersistSet,
                                 TPersistMode yPersistMode, const QString& yName,
                                 std::vector<TExportStep>& vSteps) {
    // An element left out of this file takes its whole subtree with it, because its children are
    // never pushed.
    if (!yPersistSet.Contains(yPersistMode)) return;
    xml::TXMLNode element = yXMLNode.AddChild(yName);
    TVRNManager::mAddXMLPropertyNameValuePM(element, SerialNumberName(), true,
                                            IntToText(pPlug()->pSequenceNumber()));
    // The layout decides whether the view state is written before or after the attributes.
    const bool viewStateLast = FpLayout->pViewStateLast();
    if (!viewStateLast) mExportHarnessDataToXML(element, yPersistMode, yPersistSet);
    const auto& attributes = FpLayout->pAttributes();
    // A property harness goes first when there is one; otherwise the plain property is written
    // directly, and a place with neither is skipped.
    for (std::size_t i = 0; i < attributes.size(); ++i)
        if (TEP_Harness* harness = mPropertyHarnessAt(i))
            harness->mExportToXML(element, yPersistSet, yPersistMode, QString());
        else if (const TEP_Base* property = mPlainProperty(i))
            ExportAttribute(element, attributes[i], *property, yPersistMode);
    if (viewStateLast) mExportHarnessDataToXML(element, yPersistMode, yPersistSet);
    // Taken from the back: what is pushed last is written first.
    const bool listFirst = FpLayout->pListBeforeChildren();
    // For children A and B with the list last, the pushes are list, B, A, so A is written first,
    // then B, then the list. With the list first they are B, A, list, and the list's items, pushed
    // on top in their turn, are all written before A.
    if (!listFirst) mPushExportList(element, vSteps);
    const auto& children = FpLayout->pChildren();
    for (std::size_t i = FChildren.size(); i-- > 0;)
        if (FChildren[i])
            vSteps.push_back({FChildren[i].get(), element, children[i].fFiles, &children[i].fElementName});
    if (listFirst) mPushExportList(element, vSteps);
}

// Read from a list of elements still to read, not by recursion, in the order a recursive
// reader would take: an element, then its children, then its list, item after item.
void TEC_Harness::mImportFromXML(xml::TXMLNode yXMLNode, TLoadingSequence& yLoadingSequence,
                                 TLoadingMode yLoadingMode) {
    // Both passes start here. When objects are connected the element is empty and the harness tree
    // alone guides the walk.
    std::vector<TImportStep> steps{{this, yXMLNode}};
    mRunImport(steps, yLoadingSequence, yLoadingMode);
}

void TEC_Harness::mRunImport(std::vector<TImportStep>& vSteps, TLoadingSequence& yLoadingSequence,
                             TLoadingMode yLoadingMode) {
    while (!vSteps.empty()) {
        // An element's step is popped before its own steps go on top. A list's step stays and is
        // changed in place, so it is taken up again only when the item above it has been read with
        // everything below that item.
        const TImportStep step = vSteps.back();
        if (!step.fList) {
            vSteps.pop_back();
            step.fHarness->mImportElement(step.fElement, yLoadingSequence, yLoadingMode, vSteps);
        } else if (!step.fHarness->mImportNextItem(vSteps.back(), yLoadingSequence, vSteps)) {
            vSteps.pop_back(); // the list is done; else it waits below the item it handed out
        }
    }
}

void TEC_Harness::mImportElement(xml::TXMLNode yXMLNode, TLoadingSequence& yLoadingSequence,
                                 TLoadingMode yLoadingMode, std::vector<TImportStep>& vSteps) {
    const bool fromXML = yLoadingMode == lmFromXML;
    // An element missing from the file leaves its part of the model unchanged, children included.
    // The connecting pass has no elements at all, so the test is for reading only.
    if (fromXML && !yXMLNode) return;
    const bool primary = yLoadingSequence.pPersistMode() == pmPrimary;
    if (fromXML) {
        // The secondary file registers nothing: its numbers only find what the primary made.
        if (primary) pPlug()->mLoadSequenceNumber(yXMLNode, &yLoadingSequence, SerialNumberName());
        // View state is read from either file under that file's mode, which lets
        // DropSecondaryViewState remove the secondary's items alone.
        FpModel->mLoadHarnessData(yXMLNode, yLoadingSequence.pPersistMode());
    }
    const auto& attributes = FpLayout->pAttributes();
    int isNew = -1; // asked once, for the first plain property read
    for (std::size_t i = 0; i < attributes.size(); ++i)
        if (TEP_Harness* harness = mPropertyHarnessAt(i))
            harness->mImportFromXML(yXMLNode, yLoadingSequence, yLoadingMode);
        else if (TEP_Base* property = fromXML ? mPlainProperty(i) : nullptr) {
            // -1 means not asked yet. The answer needs a walk up to the top harness, so it is kept
            // for the element's remaining properties.
            if (isNew < 0) isNew = mIsNewInThisLoad() ? 1 : 0;
            ImportAttribute(yXMLNode, attributes[i], *property, yLoadingSequence.pPersistMode(), isNew == 1);
        }
    // The list's step goes below the children's, so the list is read after them whatever order the
    // layout wrote. This works because child elements and the list are found by name, not by
    // place.
    mPushImportItems(yXMLNode, yLoadingMode, vSteps);
    const auto& children = FpLayout->pChildren();
    // A child whose element is not in the file still gets a step, with an empty element, and
    // mImportElement returns from it at once.
    for (std::size_t i = FChildren.size(); i-- > 0;)
        if (FChildren[i])
            vSteps.push_back({FChildren[i].get(),
                              fromXML ? yXMLNode.FindNode(children[i].fElementName) : xml::TXMLNode()});
}

// ---- collection harnesses ---------------------------------------------------------------

void TEC_HarnessWithList::mPushExportList(xml::TXMLNode yXMLNode, std::vector<TExportStep>& vSteps) {
    // The last value marks a list step, which mRunExport sends to mExportList. No name is needed,
    // as the list's element has a fixed one.
    vSteps.push_back({this, yXMLNode, pLayout().pListFiles(), nullptr, true});
}

void TEC_HarnessWithList::mExportList(xml::TXMLNode yXMLNode, TPersistMode yPersistMode,
                                      std::vector<TExportStep>& vSteps) {
    const TSetOfTPersistMode files = pLayout().pListFiles();
    // When the list does not belong to this file, not even its element is added; an empty list
    // that does belong still gets one.
    if (!files.Contains(yPersistMode)) return;
    xml::TXMLNode list = yXMLNode.AddChild(TheListName());
    const QString& itemName = pLayout().pItemElementName();
    // Three items are pushed as 2, 1, 0 and so written as 0, 1, 2. They carry the list's files,
    // not a set of their own.
    for (int i = Count(); i-- > 0;) vSteps.push_back({Items(i), list, files, &itemName});
}

void TEC_HarnessWithList::mExportTheListToXML(xml::TXMLNode yXMLNode, TSetOfTPersistMode yPersistSet,
                                              TPersistMode yPersistMode, const QString& yName) {
    // Here the caller chooses the element's name and the files, in place of the layout's. The
    // steps are run to their end before the call returns.
    if (!yPersistSet.Contains(yPersistMode)) return;
    xml::TXMLNode list = yXMLNode.AddChild(yName);
    const QString& itemName = pLayout().pItemElementName();
    std::vector<TExportStep> steps;
    for (int i = Count(); i-- > 0;) steps.push_back({Items(i), list, yPersistSet, &itemName});
    mRunExport(steps, yPersistMode);
}

void TEC_HarnessWithList::mPushImportItems(xml::TXMLNode yXMLNode, TLoadingMode yLoadingMode,
                                           std::vector<TImportStep>& vSteps) {
    // The connecting pass visits each item now in the list, those just added included. With no
    // elements to match, the items get ordinary element steps and no list step.
    if (yLoadingMode == lmConnectObjects) {
        for (int i = Count(); i-- > 0;) vSteps.push_back({Items(i), xml::TXMLNode()});
        return;
    }
    const xml::TXMLNode list = yXMLNode.FindNode(TheListName());
    // A missing or empty list pushes nothing, and items already in the model stay.
    const xml::TXMLNode first = list ? *list.ChildNodes().begin() : xml::TXMLNode();
    if (first) vSteps.push_back({this, first, true});
}

TEC_Harness* TEC_HarnessWithList::mMatchItem(TObject* yObject, int& vHint) const {
    // The looked-up object may be nil or of another type; the cast turns both into no match.
    auto* item = dynamic_cast<TEC_Base*>(yObject);
    // A number can lead to an object elsewhere in the model, so the parent must be this very list.
    if (!item || item->pGenericParent() != FpList) return nullptr;
    // Items are usually read in list order: try the place after the last match first.
    if (vHint < Count() && Items(vHint)->pModel() == item) return Items(vHint++);
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->pModel() == item) {
            // A match at place 4 sets the hint to 5, so the next item in order is found by one
            // comparison without the scan.
            vHint = i + 1;
            return Items(i);
        }
    return nullptr;
}

void TEC_HarnessWithList::mImportTheListFromXML(xml::TXMLNode yXMLNode,
                                                TLoadingSequence& yLoadingSequence,
                                                TLoadingMode yLoadingMode) {
    // Does for a given list element what mPushImportItems does for the layout's own, with steps of
    // its own that are run to the end here.
    std::vector<TImportStep> steps;
    if (yLoadingMode == lmConnectObjects)
        for (int i = Count(); i-- > 0;) steps.push_back({Items(i), xml::TXMLNode()});
    else if (yXMLNode && *yXMLNode.ChildNodes().begin())
        steps.push_back({this, *yXMLNode.ChildNodes().begin(), true});
    mRunImport(steps, yLoadingSequence, yLoadingMode);
}

// Hands out the item of the step's element and moves the step on to the next element.
bool TEC_HarnessWithList::mImportNextItem(TImportStep& vStep, TLoadingSequence& yLoadingSequence,
                                          std::vector<TImportStep>& vSteps) {
    const bool primary = yLoadingSequence.pPersistMode() == pmPrimary;
    // Only an element of the secondary file without a matching item keeps the loop going;
    // otherwise the first element is handed out and the call returns.
    for (; vStep.fElement; vStep.fElement = vStep.fElement.Next()) {
        const xml::TXMLNode element = vStep.fElement;
        int number = 0;
        if (!TryTextToInt(element.Attribute(SerialNumberName()), number)) number = 0;
        // In the primary file every element is a new item, also under a repeated number,
        // unless the layout merges them; only an item of this list is ever matched.
        const bool match = !primary || pLayout().pMergeItemsByNumber();
        TEC_Harness* harness =
            match ? mMatchItem(yLoadingSequence.mRetrieve(number), vStep.fHint) : nullptr;
        if (!harness) {
            if (!primary) continue; // the secondary file adds no items
            // The harness for the new item must have joined this list by the time mAddItem
            // returns. Without the count test, the last harness could belong to an older item,
            // which would then be overwritten.
            const int before = Count();
            FpList->mAddItem();
            if (Count() != before + 1) throw Exception(QStringLiteral("The item harness is missing."));
            harness = Items(Count() - 1);
            // The mark makes values of this item and of everything below it load without change
            // records.
            harness->set_pNewInThisLoad(true);
            vStep.fHint = Count();
        }
        // vStep refers into vSteps, and the push may move the vector's storage, so the step has to
        // be moved on first.
        vStep.fElement = element.Next();
        vSteps.push_back({harness, element});
        return true;
    }
    // No element is left, and mRunImport takes the list's step off.
    return false;
}

// ---- the save algorithm -----------------------------------------------------------------

std::unique_ptr<xml::TXMLDocument> TEC_Harness::mBuildDocument(TPersistMode yPersistMode, bool yIndent,
                                                               const QDateTime& yStamp) const {
    std::unique_ptr<xml::TXMLDocument> doc = TVRNManager::mBuildNewXMLDoc(yIndent);
    // Both documents of a save carry the model's identifier, by which mLoadOneFile recognises a
    // secondary file that belongs to the primary.
    xml::TXMLNode docNode = mAddDocNode(*doc, yPersistMode, yStamp, FpModel->pGuid());
    // Exporting is not const, hence the cast. The root element is allowed in both files, and the
    // layouts below it decide what each one holds.
    const_cast<TEC_Harness*>(this)->mExportToXML(docNode, kBothFiles, yPersistMode,
                                                 FpLayout->pElementName());
    return doc;
}

QString TEC_Harness::mSaveAsXML(bool yCompress, bool yTwoStep, bool yIndent,
                                const QString& yExportFileNamePrimary,
                                const QString& yExportFileNameSecondary, bool yUseReadyFlag) {
    if (gVRNManager->mIsWithinTransaction())
        throw Exception(QString::fromLatin1(texts::kSaveWithinTransaction));
    TEE_Plug* root = pPlug();
    // The tree is numbered afresh once, before either document is built. Both files thus share one
    // numbering, and the secondary's numbers find the objects the primary made.
    root->mInitializeSequenceNumber(0);
    root->mInitializePointerIndexes();

    // A model without an identifier has never been saved, so its ready flags are not asked and
    // both files are due.
    const bool neverSaved = FpModel->pGuid().isNull();
    bool writePrimary = !yUseReadyFlag || neverSaved || root->mSavePrimary();
    bool writeSecondary = !yUseReadyFlag || neverSaved;
    if (!writeSecondary && root->mHasEvent(nmPersistB)) {
        // Writing the primary gives the model a new identifier, which the old secondary file would
        // no longer match, so the secondary is marked as due as well before its flag is read.
        if (writePrimary) root->mSetReady(nmPersistB, true);
        writeSecondary = root->mIsReady(nmPersistB);
    }
    // Nothing is due, which counts as success: the empty text.
    if (!writePrimary && !writeSecondary) return QString();

    const QDateTime stamp = QDateTime::currentDateTime();
    // The identifier is set before the documents are built, so that both carry it. A save of the
    // secondary alone keeps the old one and still matches the primary file on the disk.
    if (writePrimary) FpModel->set_pGuid(QUuid::createUuid());
    // Both documents stand before the primary file replaces the old one, so that only
    // the secondary's writing lies between the two files on the disk.
    std::unique_ptr<xml::TXMLDocument> primary =
        writePrimary ? mBuildDocument(pmPrimary, yIndent, stamp) : nullptr;
    // A blank name means no secondary file; its ready flag is then not cleared.
    std::unique_ptr<xml::TXMLDocument> secondary =
        writeSecondary && !Trim(yExportFileNameSecondary).isEmpty()
            ? mBuildDocument(pmSecondary, yIndent, stamp)
            : nullptr;
    QString error;
    if (primary) {
        // Only the primary follows yTwoStep; the secondary is always written with false.
        error = TVRNManager::mSaveXMLWithOptionsB(*primary, yExportFileNamePrimary, yCompress, yTwoStep);
        // The primary's tree is freed before the secondary is written, to hold less memory at
        // once.
        primary.reset();
        // The flag is cleared only after the file was written, so a failed save leaves it set.
        if (yUseReadyFlag && error.isEmpty()) root->mSetReady(nmPersistA, false);
    }
    // After a failed primary the secondary is not written either: it carries the new identifier
    // and would not match the primary file still on the disk.
    if (secondary && error.isEmpty()) {
        error = TVRNManager::mSaveXMLWithOptionsB(*secondary, yExportFileNameSecondary, yCompress, false);
        if (yUseReadyFlag && error.isEmpty()) root->mSetReady(nmPersistB, false);
    }
    return error;
}

// ---- the load algorithm -----------------------------------------------------------------

void TEC_Harness::mLoadOneFile(const xml::TXMLDocument& yXMLDoc, TLoadingSequence& yLoadingSequence) {
    const xml::TXMLNode docNode = yXMLDoc.DocumentElement();
    const QUuid guid = TEC_Base::mRetrieveGUID(docNode);
    // The primary file gives the model its identifier, and the secondary must carry the same one.
    // A secondary without an identifier is passed over even when the model has none, and no error
    // is raised.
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
        // The bracket stands outside the transaction and inside its own block, so it spans the
        // whole transaction, its end included, and is over before the ready flags are reset.
        TLoadingBracket loading;
        mInTransaction([&] {
            // One sequence serves the whole load: the primary file fills it, the secondary looks
            // its items up in it, and the connecting pass finds the pointers' targets there.
            TLoadingSequence sequence;
            std::unique_ptr<xml::TXMLDocument> primary = TVRNManager::mOpenXMLDoc(yXMLFileNamePrimary);
            // A primary file that cannot be opened leaves the model untouched, and the method
            // returns false.
            if (!primary) return;
            primaryRead = true;
            mLoadOneFile(*primary, sequence);
            primary.reset();
            if (!Trim(yXMLFileNameSecondary).isEmpty()) {
                // Only view state comes from here; its failure (a document too large
                // included) costs nothing else.
                sequence.set_pPersistMode(pmSecondary);
                // The transaction's commit state is remembered, so that a failure while reading
                // the secondary cannot keep the primary's content from being committed.
                const bool okToCommit = gVRNManager->pOKToCommit();
                try {
                    if (auto secondary = TVRNManager::mOpenXMLDoc(yXMLFileNameSecondary))
                        mLoadOneFile(*secondary, sequence);
                } catch (...) {
                    gVRNManager->set_pOKToCommit(okToCommit);
                    DropSecondaryViewState(FpModel);
                }
                sequence.set_pPersistMode(pmPrimary);
            }
            // Connecting comes last because a pointer may name an element read after it. An
            // impossible number throws here, inside the transaction.
            mImportFromXML(xml::TXMLNode(), sequence, lmConnectObjects);
        });
    }
    // The flags are reset only when the primary was read; otherwise they stay as they are.
    if (yResetReady && primaryRead) pPlug()->mResetPersistReady(false);
    return primaryRead;
}

// ---- entry operations -------------------------------------------------------------------

namespace {

// May be called only from within a catch block, as it rethrows the current exception to learn its
// type. The memory error must be caught before std::exception, its base, or its own text would
// never be used.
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

namespace {

// The families of the file operations: the save and load families without harnesses for
// plain properties, which the entity harnesses read and write themselves.
const THarnessFamily& Writing() {
    static const THarnessFamily sFamily("_Save", false);
    return sFamily;
}

const THarnessFamily& Reading() {
    static const THarnessFamily sFamily("_Load", false);
    return sFamily;
}

} // namespace

QString mXMLQuickSaveOf(TEC_Base* yRoot, const TFamilyLayout& yLayout, bool yCompress,
                        bool yTwoStep, bool yIndent, const QString& yExportFileNamePrimary,
                        const QString& yExportFileNameSecondary, bool yUseReadyFlag) {
    // No exception leaves this function: the caller gets the error text, empty on success. The
    // harness tree lives only for this one save.
    try {
        std::unique_ptr<TEC_Harness> harness = Writing().mCreateHarness(yRoot, yLayout);
        return harness->mSaveAsXML(yCompress, yTwoStep, yIndent, yExportFileNamePrimary,
                                   yExportFileNameSecondary, yUseReadyFlag);
    } catch (...) {
        return ErrorTextOfCurrentException();
    }
}

// Takes over yRoot and gives it back only when loading ended without an exception; otherwise the
// half-loaded model is freed and nil returned. A primary file that was not read is no error: the
// root comes back, wPrimaryRead says false and wError is not touched.
std::unique_ptr<TEC_Base> mXMLQuickLoadOf(std::unique_ptr<TEC_Base> yRoot,
                                          const TFamilyLayout& yLayout,
                                          const QString& yExportFileNamePrimary,
                                          const QString& yExportFileNameSecondary,
                                          bool yUseReadyFlag, bool* wPrimaryRead, QString* wError) {
    // Set first, so that it is false also when an exception ends the load.
    if (wPrimaryRead) *wPrimaryRead = false;
    try {
        std::unique_ptr<TEC_Harness> harness = Reading().mCreateHarness(yRoot.get(), yLayout);
        const bool primaryRead =
            harness->mLoadFromXML(yExportFileNamePrimary, yExportFileNameSecondary, yUseReadyFlag);
        if (wPrimaryRead) *wPrimaryRead = primaryRead;
        return yRoot;
    } catch (...) {
        if (wError) *wError = ErrorTextOfCurrentException();
        return nullptr;
    }
}

} // namespace quill
