#pragma once
// Harness families: trees of small objects that mirror a model object for object and
// property for property, built from the model's layout (framework/links/harness_layout.h); a
// display family shows the model through them. A harness over a collection keeps one
// item harness per item and follows every change of the collection, taking part in the
// running transaction.
//
// A family is a THarnessFamily: the suffix of its harness names and the factories of
// its harnesses (a display family substitutes its own harness classes). The entry
// operations of the document files are TSaveFamily<M, Layout> and TLoadFamily<M, Layout>:
// they walk the model along the same layout and build no harness.

#include "framework/links/harness_layout.h"
#include "framework/links/links.h"
#include "framework/objects/owning_list.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

namespace quill {

class THarnessFamily;
class TEC_Harness;
class TEC_HarnessWithList;
class TEP_Harness;

// The add operation of a link step: builds the children's links under the new link.
using TAddChildLinkType =
    TDelegate<void(TEC_Link* yParentHLink, TClassOfTEC_Link yClassOfHLink, const QString& yFamilyName)>;

class TEX_Harness : public TEX_Foundation {
    QUILL_OBJECT(TEX_Harness, TEX_Foundation)
public:
    // A foundation over the plug of its model object or property, not owned.
    TEX_Harness(TEE_Plug* yPlug, const THarnessFamily& yFamily);

    const THarnessFamily& pFamily() const { return *FpFamily; }
    // The links this harness contributes, over the same plug; made on first request, so
    // families without links carry none. Replacing the bracket frees the old one's links.
    TEC_Bracket* poBracket() const;
    void set_poBracket(std::unique_ptr<TEC_Bracket> yBracket) { FpoBracket = std::move(yBracket); }
    // The bracket when it was made, else nil.
    TEC_Bracket* mMadeBracket() const { return FpoBracket.get(); }
    // The model object or property the harness is built over (the plug's owner).
    TEX_Foundation* mDataObject() const;

    // Builds the display links of the harness's children under a parent link.
    virtual void mAddChildHLinks(TEC_Link* yParentHLink, TClassOfTEC_Link yClassOfHLink,
                                 const QString& yFamilyName) {}
    // Gathers the harness's view-state items.
    virtual void mFillThisOne() {}
    // With yExport: adds the scroll and layout items; without: records the positions.
    virtual void mScrollBarPositionsProcess(bool yExport) {}
    // The view-state items of the display links of yBracket that stand for tree nodes,
    // into the export list of yPlug's owner: expanded, selected, "CS-", "OM-".
    static void mFillThisOneInside(const TEC_Bracket* yBracket, const TEE_Plug* yPlug,
                                   const QString& yPrefix);
    // The same for one link.
    static void mFillLinkInside(const TEC_Link* yLink, const TEE_Plug* yPlug, const QString& yPrefix);
    // mScrollBarPositionsProcess(true), then mFillThisOne here and everywhere below.
    void mStartFillHarnessExport();
    void mFillHarnessExport();

    // One link step: the recipe of the link class and family in yBracket; a display
    // recipe makes its link under yParentHLink at yDestinationPosition (-1: the end),
    // which becomes the parent for yAddMethod. Nil without a new link; without a recipe
    // yAddMethod is not called either.
    static TEC_Link* mBuildANewHarnessLink(TEX_Foundation* yParent, TEC_Bracket* yBracket,
                                           bool yIsObjectNode, bool yIsListNode, bool yIsPointerNode,
                                           TEC_Link* yParentHLink, TClassOfTEC_Link yClassOfHLink,
                                           const QString& yFamilyName,
                                           const TAddChildLinkType& yAddMethod,
                                           int yDestinationPosition);

    // An add operation still to run on the link it was given.
    struct TAddStep {
        TAddChildLinkType fAddMethod;
        TEC_Link* fParentHLink;
        TClassOfTEC_Link fClassOfHLink;
        QString fFamilyName;
    };

private:
    static void mRunAddStep(TAddStep yStep);

    const THarnessFamily* FpFamily;
    mutable std::unique_ptr<TEC_Bracket> FpoBracket;
};

// The harness of one property.
class TEP_Harness : public TEX_Harness {
    QUILL_OBJECT(TEP_Harness, TEX_Harness)
public:
    TEP_Harness(const THarnessFamily& yFamily, TEP_Base* yProperty, const TLayoutAttribute& yAttribute);

    TEP_Base* pProperty() const { return FpProperty; }
    const TLayoutAttribute& pAttribute() const { return *FpAttribute; }
    QString ClassName() const override;
    TElementType mElementType() const override { return FpProperty->mElementType(); }
    void mAddChildHLinks(TEC_Link* yParentHLink, TClassOfTEC_Link yClassOfHLink,
                         const QString& yFamilyName) override {
        mManagePropertyHLink(yParentHLink, yClassOfHLink, yFamilyName);
    }
    // The property's link in the own bracket, at yDestinationPosition (-1: the end),
    // without further steps; nil when none was built.
    TEC_Link* mManagePropertyHLink(TEC_Link* yParentHLink, TClassOfTEC_Link yClassOfHLink,
                                   const QString& yFamilyName, int yDestinationPosition = -1);
    // The same as a pointer node (empty), at yDestinationPosition (-1: the end).
    TEC_Link* mManagePropertyPointerHLink(TEC_Link* yParentHLink, TClassOfTEC_Link yClassOfHLink,
                                          const QString& yFamilyName, int yDestinationPosition = -1);

private:
    TEP_Base* FpProperty;
    const TLayoutAttribute* FpAttribute;
};

// The harness of a pointer property. In a display family its link is a pointer node with
// the target's links below it.
class TEP_PointerHarness : public TEP_Harness, public ILinkHarness {
    QUILL_OBJECT(TEP_PointerHarness, TEP_Harness)
public:
    TEP_PointerHarness(const THarnessFamily& yFamily, TEP_Base* yProperty,
                       const TLayoutAttribute& yAttribute);
    ~TEP_PointerHarness() override;

    TEC_Bracket* poBracket() const override { return TEX_Harness::poBracket(); }
    // The pointer's link under yParentHLink at yDestinationPosition, filled.
    TEC_Link* mBuildTheHLinks(TEC_Link* yParentHLink, TClassOfTEC_Link yClassOfHLink,
                              const QString& yFamilyName, int yDestinationPosition) override;
    // Under one of its own pointer links: fills that link. Under any other link: builds
    // the pointer's link there, filled.
    void mAddChildHLinks(TEC_Link* yParentHLink, TClassOfTEC_Link yClassOfHLink,
                         const QString& yFamilyName) override;
    // Builds the target harness's links below one of this harness's pointer links, when
    // the pointer has a target.
    void mFillPointerLink(TEC_Link* yPointerLink, TClassOfTEC_Link yClassOfHLink,
                          const QString& yFamilyName);
    // Publish handler on the pointer's structure plug (families that follow pointers):
    // the links below the pointer's links follow the new target.
    virtual void mOnPublish(TObject* ySender);
    // The target's entity harness in this harness tree; nil without target.
    TEC_Harness* mTargetHarness() const;
    // The pointer links' view state, into the export list of the object each one is
    // shown under (where the link looks it up when it is built).
    void mFillThisOne() override;

private:
    bool mIsOwnPointerLink(const TEC_Link* yLink) const;
};

// The harness of an entity: builds and owns the harnesses of its children and properties.
class TEC_Harness : public TEX_Harness, public ILinkHarness {
    QUILL_OBJECT(TEC_Harness, TEX_Harness)
public:
    TEC_Harness(const THarnessFamily& yFamily, TEC_Base* yModel, const TFamilyLayout& yLayout);
    ~TEC_Harness() override;

    TEC_Base* pModel() const { return FpModel; }
    const TFamilyLayout& pLayout() const { return *FpLayout; }
    TEC_OnAfterAndBefore* pACBD() { return &FpACBD; }
    QString ClassName() const override;
    TElementType mElementType() const override { return etSimpleObject; }
    void mFillThisOne() override;
    void mScrollBarPositionsProcess(bool yExport) override;

    // A harness still to be filled by the family's factory; with fSender set, one whose
    // subtree is complete and whose after-create holder fires with fSender.
    struct TBuildStep {
        TEC_Harness* fHarness;
        TEC_HarnessWithList* fSender = nullptr;
    };
    // Second phase of construction (the family's factory calls it): the child harnesses
    // through the family, entities and items first, then properties in layout order. The
    // new harnesses go onto vPending to be filled in turn, so deep trees need no stack.
    virtual void mInitialize(std::vector<TBuildStep>& vPending);
    int mChildHarnessCount() const { return int(FChildren.size()); }
    TEC_Harness* mChildHarness(int yIndex) const { return FChildren[yIndex].get(); }
    int mPropertyHarnessCount() const { return int(FProperties.size()); }
    TEP_Harness* mPropertyHarness(int yIndex) const { return FProperties[yIndex].get(); }
    // Frees an entity child (not an item) that has nothing left below it.
    void mFreeChild(TEC_Harness* yChild);

    // From the top of the generic parent chain, depth-first: the entity harness built
    // over yPlug; nil when none.
    TEC_Harness* mFindHarnessForPrimary(const TEE_Plug* yPlug) const;

    TEC_Bracket* poBracket() const override { return TEX_Harness::poBracket(); }
    // The own link as an object node, with mAddChildHLinks as the next step.
    TEC_Link* mBuildTheHLinks(TEC_Link* yParentHLink, TClassOfTEC_Link yClassOfHLink,
                              const QString& yFamilyName, int yDestinationPosition) override;
    // The links of the child and property harnesses, in that order.
    void mAddChildHLinks(TEC_Link* yParentHLink, TClassOfTEC_Link yClassOfHLink,
                         const QString& yFamilyName) override;

protected:
    virtual void mBuildItemHarnesses(std::vector<TBuildStep>& vPending) {}

private:
    TEC_Base* FpModel;
    const TFamilyLayout* FpLayout;
    TEC_OnAfterAndBefore FpACBD;
    std::vector<std::unique_ptr<TEC_Harness>> FChildren;
    std::vector<std::unique_ptr<TEP_Harness>> FProperties;
};

// The harness of a collection: one item harness per item, in the collection's order.
class TEC_HarnessWithList : public TEC_Harness {
    QUILL_OBJECT(TEC_HarnessWithList, TEC_Harness)
public:
    TEC_HarnessWithList(const THarnessFamily& yFamily, TEC_BaseWithList* yModel,
                        const TFamilyLayout& yLayout);
    ~TEC_HarnessWithList() override;

    TEC_BaseWithList* pList() const { return FpList; }
    TEE_Plug* pPlugListTopB() const { return FpList->pPlugListTop(); }
    TEE_Plug* pPlugListStructureB() const { return FpList->pPlugListStructure(); }
    TElementType mElementType() const override { return etCollectionHead; }
    void mFillThisOne() override;
    TEC_Bracket* pBracketForList() const override;
    TEC_Bracket* mMadeBracketForList() const { return FpBracketForList.get(); }
    // The link of the collection's own node, with mAddListChildHLinks as the next step.
    TEC_Link* mBuildTheListHLinks(TEC_Link* yParentHLink, TClassOfTEC_Link yClassOfHLink,
                                  const QString& yFamilyName);
    // The entity's links, then the collection's own link with the items' links below it.
    void mAddChildHLinks(TEC_Link* yParentHLink, TClassOfTEC_Link yClassOfHLink,
                         const QString& yFamilyName) override;
    // Builds the item harnesses' links under the collection's link, in list order.
    virtual void mAddListChildHLinks(TEC_Link* yParentHLink, TClassOfTEC_Link yClassOfHLink,
                                     const QString& yFamilyName);

    int Count() const { return FpTheList.Count(); }
    TEC_Harness* Items(int yIndex) const { return FpTheList.Items(yIndex); }
    int IndexOf(const TEC_Harness* yItem) const { return FpTheList.IndexOf(yItem); }
    // Add and Insert make this harness the item's generic parent; Extract clears it.
    int Add(std::unique_ptr<TEC_Harness> yItem);
    void Insert(int yIndex, std::unique_ptr<TEC_Harness> yItem);
    // Takes the item harness out without freeing it (nil when it is not here).
    std::unique_ptr<TEC_Harness> Extract(TEC_Harness* yItem);
    void Exchange(int yFirstPos, int ySecondPos);
    virtual void Move(int yCurrentIndex, int yNewIndex);
    void Clear();

    // The collection's alteration handler: mirrors the change and records it.
    virtual void mAlterCollection(TTypeOfPartialChange yTypeOfPartialChange, TObject* yChildObject,
                                  int ySourcePosition, int yDestinationPosition, int yNewIndex);
    void mFinishMethod_HarnessList(TEP_FinishTransactionMode yMode, TTypeOfPartialChange yKind,
                                   TObject* yItemHarness, int ySource, int yDestination);

protected:
    void mBuildItemHarnesses(std::vector<TBuildStep>& vPending) override;
    // The item harness for a new item, made by the family, linked under this one.
    std::unique_ptr<TEC_Harness> mCreateItemHarness(TEC_Base* yItem);
    // An item of a recursive collection moved to another parent.
    virtual void mRelocate(int ySourcePosition, int yDestinationPosition, int yNewIndex) {}
    // Moves yItem from its parent harness into yDestination at yIndex (the end when out
    // of range), with its links and tree nodes.
    static void mMoveItemHarness(TEC_Harness* yItem, TEC_HarnessWithList* yDestination, int yIndex);
    TOnePartialChange* mRecord(TTypeOfPartialChange yKind, TObject* yItemHarness, int ySource,
                               int yDestination, int yNewIndex);

private:
    std::unique_ptr<TEC_Harness> mExtractAt(int yIndex);
    // Frees every harness below this one, deepest and newest first, so that no
    // destructor has anything left to free below it.
    void mFreeBelow();

    TEC_BaseWithList* FpList;
    TOwningList<TEC_Harness> FpTheList;
    mutable std::unique_ptr<TEC_Bracket> FpBracketForList;
};

// The harness of a recursive collection (outline nodes).
class TEC_HarnessWithRecursiveList : public TEC_HarnessWithList {
    QUILL_OBJECT(TEC_HarnessWithRecursiveList, TEC_HarnessWithList)
public:
    using TEC_HarnessWithList::TEC_HarnessWithList;
    TElementType mElementType() const override { return etRecursive; }
    // The item harness at that pre-order position (this harness is 0); nil beyond.
    TEC_HarnessWithRecursiveList* mByIndex(int yIndex) const;

protected:
    void mRelocate(int ySourcePosition, int yDestinationPosition, int yNewIndex) override;
};

// A family of harnesses: the suffix of its harness names and the factories of its
// harnesses. Families that show the model override the factories.
class THarnessFamily {
public:
    explicit THarnessFamily(const char* ySuffix) : FpSuffix(QString::fromUtf8(ySuffix)) {}
    virtual ~THarnessFamily() = default;
    THarnessFamily(const THarnessFamily&) = delete;
    THarnessFamily& operator=(const THarnessFamily&) = delete;

    const QString& pSuffix() const { return FpSuffix; }
    // The harness of an entity, of a collection or of a recursive collection, built
    // with everything below it.
    std::unique_ptr<TEC_Harness> mCreateHarness(TEC_Base* yModel, const TFamilyLayout& yLayout) const;
    std::unique_ptr<TEP_Harness> mCreatePropertyHarness(TEP_Base* yProperty,
                                                        const TLayoutAttribute& yAttribute) const;
    // Pointer harnesses follow the publication of their pointer (display families).
    virtual bool mFollowsPointers() const { return false; }
    // The bracket of a property harness that holds its recipes, for a link under
    // yParentHLink; nil when the property builds no link there. A display family makes
    // it, recipes and all, when the first link needs it.
    virtual TEC_Bracket* mPropertyBracket(const TEP_Harness& yHarness, const TEC_Link* yParentHLink) const {
        return yHarness.mMadeBracket();
    }

    // The families of the document files.
    static const THarnessFamily& Save();
    static const THarnessFamily& Load();

protected:
    friend class TEC_Harness;
    friend class TEC_HarnessWithList;
    virtual std::unique_ptr<TEC_Harness> mNewHarness(TEC_Base* yModel,
                                                     const TFamilyLayout& yLayout) const;
    virtual std::unique_ptr<TEP_Harness> mNewPropertyHarness(TEP_Base* yProperty,
                                                             const TLayoutAttribute& yAttribute) const;

private:
    QString FpSuffix;
};

// The entry operations behind the families' templates. With wSecondaryError a failure
// of the secondary file alone goes there, and the result tells only about the rest.
QString mXMLQuickSaveOf(TEC_Base* yRoot, const TFamilyLayout& yLayout, bool yCompress,
                        bool yTwoStep, bool yIndent, const QString& yExportFileNamePrimary,
                        const QString& yExportFileNameSecondary, bool yUseReadyFlag,
                        QString* wSecondaryError = nullptr);
// Loads into yRoot; nothing (yRoot freed) when loading raises, and then wError, when
// given, receives the reason. wPrimaryRead tells whether a primary document was read.
std::unique_ptr<TEC_Base> mXMLQuickLoadOf(std::unique_ptr<TEC_Base> yRoot,
                                          const TFamilyLayout& yLayout,
                                          const QString& yExportFileNamePrimary,
                                          const QString& yExportFileNameSecondary,
                                          bool yUseReadyFlag, bool* wPrimaryRead,
                                          QString* wError = nullptr);

// The reason given for a document whose primary file does not exist.
QString mFileNotFoundText();

// The saving family of model root M.
template <class M, TLayoutRef Layout> class TSaveFamily {
public:
    // Builds the harness tree, saves, frees the tree. Raises nothing: the error text,
    // empty on success. With wSecondaryError, a secondary file that could not be written
    // after the primary was (the data is saved, only the view state is not) gives its
    // text there instead.
    static QString mXMLQuickSave(M* yRoot, bool yCompress, bool yTwoStep, bool yIndent,
                                 const QString& yExportFileNamePrimary,
                                 const QString& yExportFileNameSecondary, bool yUseReadyFlag,
                                 QString* wSecondaryError = nullptr) {
        return mXMLQuickSaveOf(yRoot, Layout(), yCompress, yTwoStep, yIndent, yExportFileNamePrimary,
                               yExportFileNameSecondary, yUseReadyFlag, wSecondaryError);
    }
};

// The loading family of model root M.
template <class M, TLayoutRef Layout> class TLoadFamily {
public:
    // A new root with its defaults, loaded from the files; nothing when loading raised
    // (wError: why, such as a document too large to be read).
    static std::unique_ptr<M> mXMLQuickLoad(const QString& yExportFileNamePrimary,
                                            const QString& yExportFileNameSecondary,
                                            bool yUseReadyFlag, bool* wPrimaryRead = nullptr,
                                            QString* wError = nullptr) {
        std::unique_ptr<TEC_Base> root =
            mXMLQuickLoadOf(std::make_unique<M>(), Layout(), yExportFileNamePrimary,
                            yExportFileNameSecondary, yUseReadyFlag, wPrimaryRead, wError);
        return std::unique_ptr<M>(static_cast<M*>(root.release()));
    }
    // The same, but nothing also when no primary document could be read: a damaged
    // document is never taken for an empty one.
    static std::unique_ptr<M> mXMLQuickLoadDocument(const QString& yExportFileNamePrimary,
                                                    const QString& yExportFileNameSecondary,
                                                    bool yUseReadyFlag, QString* wError = nullptr) {
        bool primaryRead = false;
        std::unique_ptr<M> root = mXMLQuickLoad(yExportFileNamePrimary, yExportFileNameSecondary,
                                                yUseReadyFlag, &primaryRead, wError);
        if (root && !primaryRead && wError) *wError = mFileNotFoundText();
        return primaryRead ? std::move(root) : nullptr;
    }
};

} // namespace quill
