#pragma once
// The base of every model object, property and harness: a plug, a generic parent with
// its generic children (ownership walks, debug dumps, view-state export), and the holder
// through which owners keep their properties and child entities.

#include "framework/objects/harness_export.h"
#include "framework/objects/plugs.h"

#include <QString>
#include <memory>
#include <span>
#include <vector>

namespace quill {

enum TElementType {
    etUnknown,
    etSimpleObject,
    etCollectionHead,
    etRecursive,
    etNormalProperty,
    etPointerPropertyEmpty,
    etPointerPropertyFilled
};
enum TRelationshipToParent { rpRoot, rpSingle, rpMultiple };

class TEX_Foundation;
class THarnessAlterationList;
using TEX_Foundation_List = std::span<TEX_Foundation* const>;

class TEX_Foundation : public TObject {
    QUILL_OBJECT(TEX_Foundation, TObject)
public:
    // A foundation over a borrowed plug (harnesses), or over none yet.
    explicit TEX_Foundation(TEE_Plug* yPlug = nullptr, bool yOwnsPlug = false);
    ~TEX_Foundation() override;

    TEX_Foundation* pGenericParent() const { return FpGenericParent; }
    void set_pGenericParent(TEX_Foundation* yParent);
    TEX_Foundation_List pGenericChildList() const;

    // The plug; one made on first use is made here.
    TEE_Plug* pPlug() const {
        return FpPlugSlot.fPlug || !FpPlugSlot.mIsLate() ? FpPlugSlot.fPlug : mMakeLatePlug();
    }
    // The plug when it is made, else nil.
    TEE_Plug* pPlugIfMade() const { return FpPlugSlot.fPlug; }
    // Frees the plug held before when it is owned.
    void set_pPlug(TEE_Plug* yPlug);
    bool pOwnsPlug() const { return FpPlugSlot.fOwnsPlug; }
    bool mKeepsPlugIn(const TEE_PlugSlot* ySlot) const { return ySlot == &FpPlugSlot; }
    // The owner's class gives this object's plug handlers of kind yKind (nmChanged or
    // nmPublish; framework/objects/class_handlers.h); a publish handler leaves a late plug late.
    void mUseClassHandlersOfOwner(TEOSocket yKind);
    void set_pOwnsPlug(bool y) { FpPlugSlot.fOwnsPlug = y; }

    THarnessExportList* pHarnessExportList() const {
        return FpExtras ? FpExtras->fHarnessExportList.get() : nullptr;
    }
    THarnessExportList& mHarnessExportList();

    // Debug description of this object.
    virtual void mSnapShot(QString& ySB, int yIndent) const;
    virtual TElementType mElementType() const { return etUnknown; }
    // Makes this object a copy of yObject.
    virtual void mClone(TObject* yObject, bool yIncludeChildren) {}

    TRelationshipToParent mAboveRelationship() const;
    // Where the object stands in its model tree (for debug descriptions).
    int mAbsoluteLevel() const;
    int mOrderInCollection() const;
    QString mARS() const;
    void mTakeAShapShot(QString& ySB, int yIndent) const;
    bool mClickTheShutter(const QString& yFileName) const;
    // Empties the export lists of this object and of everything below it (lists are
    // created when the first item is added, not here).
    void mPrepareForHarnessExport();
    // Keeps every view-state attribute of the element ("DE-", "SEL-DE-", "CS-LE-",
    // "TPOI--", ...; prefixes without regard to case) as an item of the file read.
    void mLoadHarnessData(const xml::TXMLNode& yXMLNode, TPersistMode yPersistMode);

protected:
    // Creates the plug this object owns, with the object as the plug's owner.
    void mCreateOwnPlug(TPlugLocation yPlugLocation, TSetOfTEOSocket ySocket);
    // The same plug, made on first use (pPlug); until then it takes part in its owner's
    // walks through the slot, as a plug without handlers would.
    void mCreateOwnPlugOnFirstUse(TPlugLocation yPlugLocation, TSetOfTEOSocket ySocket);
    // The slot of a plug not made yet and the plug its entry stands under (nil: none).
    TEE_PlugSlot* mLatePlugSlot() { return FpPlugSlot.mIsLate() ? &FpPlugSlot : nullptr; }
    TEE_Plug* mLateParentPlug() const;
    // Forgets every generic child at once (their parent becomes nil).
    void mDropGenericChildren();
    // A collection's handlers that mirror its changes into its harnesses, kept with the
    // rarely used lists: nil until the first is added.
    THarnessAlterationList* pHarnessAlterationSlot() const {
        return FpExtras ? FpExtras->fHarnessAlterationList.get() : nullptr;
    }
    THarnessAlterationList& mHarnessAlterationSlot();
    void mFreeHarnessAlterationSlot();

private:
    friend void mLinkToOwner(TEX_Foundation* yObject, TEX_Foundation* yOwner);
    TEE_Plug* mMakeLatePlug() const;
    // Takes the entry of a plug not made yet out of its parent's child list.
    void mUnlinkLatePlug();

    // What most objects (properties) never have, in one block made when first needed and
    // freed when empty again: the two lists, then the generic children, whose entries
    // follow the header.
    struct TExtras {
        std::unique_ptr<THarnessExportList> fHarnessExportList;
        std::unique_ptr<THarnessAlterationList> fHarnessAlterationList;
        std::uint32_t fSize = 0;
        std::uint32_t fCapacity = 0;
        std::span<TEX_Foundation*> mChildren() { return {reinterpret_cast<TEX_Foundation**>(this + 1), fSize}; }
    };
    struct TExtrasFree {
        void operator()(TExtras* yExtras) const;
    };
    // The block with room for one more generic child.
    void mGrowExtras();
    TExtras& mExtras();
    void mFreeExtrasWhenEmpty();

    TEX_Foundation* FpGenericParent = nullptr;
    std::unique_ptr<TExtras, TExtrasFree> FpExtras;
    mutable TEE_PlugSlot FpPlugSlot;
};

// Links an owned object under its owner (generic parent and primary parent plug), or
// unlinks it (yOwner nil).
void mLinkToOwner(TEX_Foundation* yObject, TEX_Foundation* yOwner);

// An owned property or child entity. Replacing it unlinks and frees the old object and
// links the new one under the owner:
//   TOwned<TEP_string> pTitle{this, {nmChanged, nmPublish, nmPersistA}, ""};
// reads as key.pTitle()->pValue().
template <class T> class TOwned {
public:
    TOwned() = default;
    template <class... A> explicit TOwned(TEX_Foundation* yOwner, A&&... yArgs) {
        reset(yOwner, std::make_unique<T>(std::forward<A>(yArgs)...));
    }
    ~TOwned() { reset(nullptr, nullptr); }
    TOwned(const TOwned&) = delete;
    TOwned& operator=(const TOwned&) = delete;

    T* operator()() const { return FObject.get(); }
    T* get() const { return FObject.get(); }
    T* operator->() const { return FObject.get(); }

    // Nothing when unchanged; else the old object is unlinked and freed.
    void reset(TEX_Foundation* yOwner, std::unique_ptr<T> yObject) {
        if (yObject && yObject.get() == FObject.get()) return;
        if (FObject) {
            mLinkToOwner(FObject.get(), nullptr);
            FObject.reset();
        }
        FObject = std::move(yObject);
        if (FObject) mLinkToOwner(FObject.get(), yOwner);
    }

private:
    std::unique_ptr<T> FObject;
};

} // namespace quill
