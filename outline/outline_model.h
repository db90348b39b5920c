#pragma once
// The outline model: a root with the outline-wide data, its version stamp, its notes font
// and the top key, whose ordered child keys form the outline tree.

#include "framework/objects/entities.h"

#include <QString>
#include <limits>
#include <memory>

namespace quill {

// The kind of the last change of any key's child list: 1 insertion, 4 deletion, 2 a move or
// exchange of a child that has a parent key, 3 any other; read and reset by the main window.
extern int gStructureChangeKind;

class TKTRoot : public TEC_Base {
    QUILL_CREATABLE_OBJECT(TKTRoot, TEC_Base)
public:
    // What the root owns beside its top key: it knows its root.
    class TKTRootPart : public TEC_Base {
        QUILL_OBJECT(TKTRootPart, TEC_Base)
    public:
        using TEC_Base::TEC_Base;
        TKTRoot* pParent() const { return FpParent; }
        void set_pParent(TKTRoot* y) { FpParent = y; }
        virtual void mSetClassReferences() {}

    private:
        TKTRoot* FpParent = nullptr;
    };

    // The version of the program that last saved changed data.
    class TOVersion : public TKTRootPart {
        QUILL_CREATABLE_OBJECT(TOVersion, TKTRootPart)
    public:
        TOVersion();
        ~TOVersion() override;
        TOwned<TEP_Int32> pOMajorVersion;
        TOwned<TEP_Int32> pOMinorVersion;
        TOwned<TEP_Int32> pOReleaseNumber;
        TOwned<TEP_Int32> pOBuildNumber;
        void mClone(TObject* yObject, bool yIncludeChildren) override;
    };

    // The font of the outline's rich-text fields (primary file only).
    class ToReFont : public TKTRootPart {
        QUILL_CREATABLE_OBJECT(ToReFont, TKTRootPart)
    public:
        ToReFont();
        ~ToReFont() override;
        TOwned<TEP_Int32> pReCustomFontSize;
        TOwned<TEP_string> pReCustomFontName;
        TOwned<TEP_boolean> pReUseCustomFontName;
        void mClone(TObject* yObject, bool yIncludeChildren) override;
    };

    // One node of the outline.
    class TKey : public TEC_BaseWithRecursiveList {
        QUILL_CREATABLE_OBJECT(TKey, TEC_BaseWithRecursiveList)
    public:
        TKey();
        ~TKey() override;
        TOwned<TEP_TDateTime> pCreationDate;
        TOwned<TEP_TDateTime> pModifiedDate;
        TOwned<TEP_string> pTitle;
        TOwned<TEP_string> pExternalReference;
        TOwned<TEP_string> pKeyWords;
        TOwned<TEP_memo> pSummary;
        TOwned<TEP_richedit> pNotes;
        TOwned<TEP_boolean> pNodeIsActive;

        // The owning root: set on the top key only.
        TKTRoot* pParent() const { return FpRarelyUsed ? FpRarelyUsed->fParent : nullptr; }
        void set_pParent(TKTRoot* y);
        // The parent key; nil on the top key.
        TKey* pRecursiveParent() const { return FpRecursiveParent; }
        const TClass* pClassOfTKey() const;
        // Run-time node sums, neither stored nor transactional (+infinity: no sum).
        double pNodeSumValue() const { return FpNodeSumValue; }
        void set_pNodeSumValue(double y) { FpNodeSumValue = y; }
        const QString& pNodeSumFormat() const;
        void set_pNodeSumFormat(const QString& y);

        virtual void mSetClassReferences();
        void mClone(TObject* yObject, bool yIncludeChildren) override;

        // The child list.
        using TEC_BaseWithList::mInsertItem;
        TKey* GetpItem(int yIndex) const { return static_cast<TKey*>(mObjectAtPosition(yIndex)); }
        // New children are made through pClassOfTKey.
        int Add() override { return mAddNewObject(); }
        void mInsert(int yIndex) override { mInsertItem(yIndex, true); }
        TKey* mInsertItem(int yIndex, bool yBuildOverlays);
        int mAddNewObject();
        TKey* mAddItem();
        // Takes the child out without freeing it (the change record keeps it); nil when
        // yKey is not a child.
        TKey* mExtractItem(TKey* yKey);
        void mClear();
        TKey* mRecursiveRoot();
        bool mHasAsAncestor(const TKey* yObject) const;

        // Texts of the key's tree node and hint.
        QString mNodeTextOut() const;
        QString mHintForKey() const { return pSummary()->pValue(); }

        // Hooks. mOnChange, the key's change handler, runs the change hook of the changed
        // field, then OnChangeForModified.
        void mOnChange(TObject* ySender, TObject* yProperty, TObject* yChild, int ySource,
                       int yDestination);
        void OnChangeForModified(TObject* ySender, TObject* yProperty, TObject* yChild, int ySource,
                                 int yDestination);
        void mUseAsDeepActive(TObject* ySender);
        void mInitializeTheKey(TObject* ySender);
        void mActiveWasChanged(TObject* ySender, TObject* yProperty, TObject* yChild, int ySource,
                               int yDestination);
        void mKeyWordsOnChanged(TObject* ySender, TObject* yProperty, TObject* yChild, int ySource,
                                int yDestination);
        void mStructureOnPublishForNodeSum(TObject* ySender);
        void omStructrureOnChangedForNodeSum(TObject* ySender, TObject* yList, TObject* yChild,
                                             int ySource, int yDestination);
        void omReferenceOnChange(TObject* ySender, TObject* yProperty, TObject* yChild, int ySource,
                                 int yDestination);

    protected:
        void mSetTypedParent(TEC_Base* yItem, TEC_BaseWithList* yParent) override;
        // For key classes that substitute the class of their children.
        void set_pClassOfTKey(const TClass* y);

    private:
        // A rolled-back active-flag change takes the entity flag back with it.
        void mActiveFlagFinish(TEP_FinishTransactionMode yMode, TTypeOfPartialChange, TObject*, int,
                               int);

        // What few keys have (the top key's root, a substituted child class, a sum
        // format), made when first set to something else than nothing.
        struct TRarelyUsed {
            TKTRoot* fParent = nullptr;
            const TClass* fClassOfTKey = nullptr; // nil: TKey
            QString fNodeSumFormat;
        };
        TRarelyUsed& mRarelyUsed();

        TKey* FpRecursiveParent = nullptr;
        double FpNodeSumValue = std::numeric_limits<double>::infinity();
        std::unique_ptr<TRarelyUsed> FpRarelyUsed;
    };

    TKTRoot();
    ~TKTRoot() override;

    TOwned<TEP_string> pRootTitle;
    TOwned<TEP_TDateTime> pOutlineCreationTimeStamp;
    TOwned<TEP_TDateTime> pOutlineLastSavedTimestamp;
    TOwned<TEP_richedit> pOutlineNotes;
    TOwned<TEP_string> pColorSchemeName;

    // The three children; replace them through the setters below.
    TOwned<TOVersion> pOVersion;
    TOwned<ToReFont> poReFont;
    TOwned<TKey> pKey;
    // Replacing a child fires the old one's before-destroy event and frees it, links the
    // new one under the root and fires its after-create event.
    void set_pOVersion(std::unique_ptr<TOVersion> y);
    void set_poReFont(std::unique_ptr<ToReFont> y);
    void set_pKey(std::unique_ptr<TKey> y);

    TObject* pParent() const { return FpParent; }
    const TClass* pClassOfTOVersion() const { return FpClassOfTOVersion; }
    const TClass* pClassOfToReFont() const { return FpClassOfToReFont; }
    const TClass* pClassOfTKey() const { return FpClassOfTKey; }

    virtual void mSetClassReferences();
    void mClone(TObject* yObject, bool yIncludeChildren) override;

    // Publish hook of the last-saved time.
    void mLastSavedOn(TObject* ySender);

private:
    TObject* FpParent = nullptr;
    const TClass* FpClassOfTOVersion = nullptr;
    const TClass* FpClassOfToReFont = nullptr;
    const TClass* FpClassOfTKey = nullptr;
};

} // namespace quill
