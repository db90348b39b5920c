#pragma once
// The saved searches: one small document of the persistence scheme. Entry 0 is the ad hoc
// search the find dialog opens on, entry 1 the reference search, the entries from 2 on the
// named searches (the one used last first). Each search keeps its options, its quick-search
// mark (1 to 9) and the texts searched with it, newest first; the list keeps the version of
// the program that last stamped it.

#include "framework/links/search_scope.h"
#include "framework/objects/entities.h"
#include "framework/objects/enumerations.h"
#include "framework/objects/model_parts.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace quill {

class TVersionInformationController;

// The five searchable fields; the bit of each in a set is 1 << ordinal.
enum TFieldSelectionMember { field_NodeTitle, field_Summary, field_KeyWords, field_ExternalReference, field_Notes };
inline constexpr const char* kFieldSelectionNames[] = {"field_NodeTitle", "field_Summary", "field_KeyWords",
                                                       "field_ExternalReference", "field_Notes"};
using TFieldSelectionEnum = TEnumConverter<TFieldSelectionMember, kFieldSelectionNames>;

enum TSearchScopeMember { scopeControl, scopeNode, scopeFile, scopeAllOpen };
inline constexpr const char* kSearchScopeNames[] = {"scopeControl", "scopeNode", "scopeFile", "scopeAllOpen"};
using TSearchScopeEnum = TEnumConverter<TSearchScopeMember, kSearchScopeNames>;

// The edit control that shows a field in the main window.
const char* mFieldEditControlName(TFieldSelectionMember yField);

class TgSavedSearches : public TEC_BaseWithList {
    QUILL_CREATABLE_OBJECT(TgSavedSearches, TEC_BaseWithList)
public:
    // A part of the saved searches that knows the object it belongs to.
    template <class Owner, class Base> class TPart : public Base {
    public:
        using Base::Base;
        Owner* pParent() const { return FpParent; }
        void set_pParent(Owner* y) { FpParent = y; }
        virtual void mSetClassReferences() {}

    private:
        Owner* FpParent = nullptr;
    };

    // Typed list operations over items of class Item.
    template <class Self, class Owner, class Item> class TListOf : public TPart<Owner, TEC_BaseWithList> {
    public:
        TListOf();
        TClassOf<Item> pClassOfItem;
        Item* GetpItem(int yIndex) const { return static_cast<Item*>(this->mObjectAtPosition(yIndex)); }
        Item* mInsertItem(int yIndex, bool yBuildOverlays);
        void mInsert(int yIndex) override { mInsertItem(yIndex, true); }
        int Add() override;
        int mAddNewObject() { return Add(); }
        Item* mAddItem();
        // Takes the item out (the transaction frees it); nil when it is not an item here.
        Item* mExtractItem(Item* yItem);
        void mClear() {
            if (this->Count() > 0) TEC_BaseWithList::mClear();
        }
        void mSetClassReferences() override { pClassOfItem.set(&Item::StaticClass()); }

    protected:
        void mSetTypedParent(TEC_Base* yItem, TEC_BaseWithList* yParent) override {
            static_cast<Item*>(yItem)->set_pParent(yParent ? static_cast<Self*>(this) : nullptr);
        }
    };

    class TSearchHistory;

    class TTextOfTheSearch : public TPart<TSearchHistory, TEC_Base> {
        QUILL_CREATABLE_OBJECT(TTextOfTheSearch, TEC_Base)
    public:
        TTextOfTheSearch();
        ~TTextOfTheSearch() override;
        TOwned<TEP_string> pSearchText;
    };

    class TOneSearch;
    // The texts searched with one search, newest first.
    class TSearchHistory : public TListOf<TSearchHistory, TOneSearch, TTextOfTheSearch> {
        QUILL_CREATABLE_OBJECT(TSearchHistory, TEC_BaseWithList)
    public:
        using TTextOfTheSearch = TgSavedSearches::TTextOfTheSearch;
        TSearchHistory();
        TClassOf<TTextOfTheSearch>& pClassOfTTextOfTheSearch() { return pClassOfItem; }
        // The texts in order.
        QStringList mTexts() const;
    };

    class TOneSearch : public TPart<TgSavedSearches, TEC_Base> {
        QUILL_CREATABLE_OBJECT(TOneSearch, TEC_Base)
    public:
        using TSearchHistory = TgSavedSearches::TSearchHistory;
        TOneSearch();
        ~TOneSearch() override;
        TOwned<TSearchHistory> pSearchHistory;
        TOwned<TEP_string> pName;
        TOwned<TEP_boolean> pWholeWord;
        TOwned<TEP_boolean> pMatchCase;
        TOwned<TEP_boolean> pWrapAround;
        TOwned<TEP_boolean> pSearchDirectionIsDown;
        TOwned<TEP_boolean> pSearchModeIsRegularExpressions;
        TOwned<TEP_boolean> pNodeRangeIsOnlyVisible;
        TOwned<TEP_boolean> pFieldRangeIsOnlySelected;
        TOwned<TSearchScopeEnum::TEP_TEnum> pSearchScope;
        TOwned<TFieldSelectionEnum::TEP_TSetOf> pFieldSelection;
        TOwned<TEP_Int32> pShortcutCode;
        TClassOf<TSearchHistory> pClassOfTSearchHistory;
        void set_pSearchHistory(std::unique_ptr<TSearchHistory> y) {
            ReplaceOwnedChild(this, pSearchHistory, std::move(y));
        }
        void mSetClassReferences() override { pClassOfTSearchHistory.set(&TSearchHistory::StaticClass()); }
        // Every property and the whole history of another search.
        void mClone(TObject* yObject, bool yIncludeChildren) override;
        // The text searched for (history entry 0); empty without a history.
        QString mSearchText() const;
        // A number no other search of this run carries, even one made where a deleted
        // search stood.
        std::uint64_t pIdentity() const { return FIdentity; }

    private:
        std::uint64_t FIdentity;
    };

    class TSVersion : public TPart<TgSavedSearches, TEC_Base> {
        QUILL_CREATABLE_OBJECT(TSVersion, TEC_Base)
    public:
        TSVersion();
        ~TSVersion() override;
        TOwned<TEP_Int32> pSMajorVersion;
        TOwned<TEP_Int32> pSMinorVersion;
        TOwned<TEP_Int32> pSReleaseNumber;
        TOwned<TEP_Int32> pSBuildNumber;
    };

    TgSavedSearches();
    ~TgSavedSearches() override;

    TObject* pParent() const { return FpParent; }
    void set_pParent(TObject* y) { FpParent = y; }
    TOwned<TSVersion> pSVersion;
    TClassOf<TOneSearch> pClassOfTOneSearch;
    TClassOf<TSVersion> pClassOfTSVersion;
    void set_pSVersion(std::unique_ptr<TSVersion> y) { ReplaceOwnedChild(this, pSVersion, std::move(y)); }
    virtual void mSetClassReferences();

    TOneSearch* GetpItem(int yIndex) const { return static_cast<TOneSearch*>(mObjectAtPosition(yIndex)); }
    TOneSearch* mInsertItem(int yIndex, bool yBuildOverlays);
    void mInsert(int yIndex) override { mInsertItem(yIndex, true); }
    int Add() override;
    int mAddNewObject() { return Add(); }
    TOneSearch* mAddItem();
    TOneSearch* mExtractItem(TOneSearch* yItem);
    void mClear() {
        if (Count() > 0) TEC_BaseWithList::mClear();
    }
    // The version stamp and, with yIncludeChildren, clones of the other list's searches.
    void mClone(TObject* yObject, bool yIncludeChildren) override;

    // The first search carrying quick-search mark yQuickMode; nil when none does.
    TOneSearch* mFindQuicksearch(int yQuickMode) const;
    // The first search whose trimmed name equals the trimmed yName, ignoring case.
    TOneSearch* mFindSearchByName(const QString& yName) const;
    // The start-up shape: stamped with the running version when it changed, entry 0 the
    // ad hoc search, entry 1 the only "reference search" (mark -2).
    void mNormalize(const TVersionInformationController& yVersion);

protected:
    void mSetTypedParent(TEC_Base* yItem, TEC_BaseWithList* yParent) override {
        static_cast<TOneSearch*>(yItem)->set_pParent(yParent ? this : nullptr);
    }

private:
    TObject* FpParent = nullptr;
};

} // namespace quill
