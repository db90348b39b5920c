/*
 * Builds the saved-search objects with their default values and gives the lists their insert, add,
 * extract, clone and lookup operations. The constructors with content go through Construct, which
 * sets the class references before the properties and children are made. The list functions are
 * thin typed wrappers around shared helpers, and adding runs from mAddItem through Add to
 * mInsertItem inside one transaction. mNormalize brings a list into its fixed shape, with the ad
 * hoc search made first when the list is empty and the reference search at 1.
 */
#include "search/saved_searches.h"

#include "framework/helpers/version.h"
#include "framework/objects/manager.h"
#include "platform/core/trim.h"
#include "search/search_texts.h"

namespace quill {

namespace {

using TSS = TgSavedSearches;

const TSetOfTEOSocket kValueSocket{nmPublish, nmPersistA};
const TSetOfTEOSocket kStoredOnly{nmPersistA};
const TSetOfTEOSocket kListPlugs{nmPublish, nmPersistA, nmPersistB};

template <class T, class F> void Construct(T* yThis, F&& yMake) {
    mInTransaction([&] {
        // The references come first because yMake calls mCreate on them. During construction the
        // virtual call reaches the override of the class being built, not that of a class derived
        // from it.
        yThis->mSetClassReferences();
        yMake();
    });
}

// The list operations the saved searches and a history share.
template <class Item> Item* InsertItem(TEC_BaseWithList* yList, int yIndex, const TClassOf<Item>& yClass) {
    return static_cast<Item*>(yList->TEC_BaseWithList::mInsertItem(yIndex, yClass.mCreate()));
}

template <class Item, class L> Item* AddItem(L* yList) {
    // The index stays -1 unless Add assigns it, and the caller then gets nullptr instead of a
    // lookup at a bad position.
    int index = -1;
    mInTransaction([&] { index = yList->Add(); });
    return index < 0 ? nullptr : yList->GetpItem(index);
}

template <class Item> Item* ExtractItem(TEC_BaseWithList* yList, Item* yItem) {
    const int index = yList->IndexOf(yItem);
    if (index < 0) return nullptr;
    yList->Delete(index);
    return yItem;
}

} // namespace

const char* mFieldEditControlName(TFieldSelectionMember yField) {
    static const char* const kNames[] = {"qOutlineNodeTitleEdit", "qOutlineNodeSummaryMemo",
                                         "qOutlineNodeKeyWordsEdit", "qOutlineNodeExternalReferenceEdit",
                                         "qOutlineNodeNotesRichEdit"};
    // The ordinal is the index, so kNames must keep the order of the enumeration: field_KeyWords
    // is 2 and gives "qOutlineNodeKeyWordsEdit". yField must be one of the five members.
    return kNames[int(yField)];
}

// ---- the list template -------------------------------------------------------------------

template <class Self, class Owner, class Item>
TSS::TListOf<Self, Owner, Item>::TListOf() : TPart<Owner, TEC_BaseWithList>(kValueSocket, kListPlugs, kListPlugs, kListPlugs) {}

template <class Self, class Owner, class Item>
Item* TSS::TListOf<Self, Owner, Item>::mInsertItem(int yIndex, bool) {
    return InsertItem(this, yIndex, pClassOfItem);
}

template <class Self, class Owner, class Item> int TSS::TListOf<Self, Owner, Item>::Add() {
    const int index = this->Count();
    mInsertItem(index, true);
    return index;
}

template <class Self, class Owner, class Item> Item* TSS::TListOf<Self, Owner, Item>::mAddItem() {
    return AddItem<Item>(this);
}

template <class Self, class Owner, class Item>
Item* TSS::TListOf<Self, Owner, Item>::mExtractItem(Item* yItem) {
    return ExtractItem(this, yItem);
}

// The template's member functions are defined in this source file, so a combination used elsewhere
// has to be instantiated here; another list type needs a line of its own.
template class TSS::TListOf<TSS::TSearchHistory, TSS::TOneSearch, TSS::TTextOfTheSearch>;

// ---- the classes -------------------------------------------------------------------------

TSS::TTextOfTheSearch::TTextOfTheSearch() : TPart(kValueSocket) {
    Construct(this, [&] { MakeProperty(this, pSearchText, kValueSocket, QString()); });
}

TSS::TTextOfTheSearch::~TTextOfTheSearch() { FreeAll(pSearchText); }

TSS::TSearchHistory::TSearchHistory() {
    Construct(this, [&] { set_pClassOfTEC_Base(pClassOfItem()); });
}

QStringList TSS::TSearchHistory::mTexts() const {
    QStringList texts;
    for (int i = 0; i < Count(); ++i) texts << GetpItem(i)->pSearchText->pValue();
    return texts;
}

namespace {
std::uint64_t NextSearchIdentity() {
    static std::uint64_t sLast = 0;
    return ++sLast;
}
} // namespace

TSS::TOneSearch::TOneSearch() : TPart(kValueSocket), FIdentity(NextSearchIdentity()) {
    Construct(this, [&] {
        MakeProperty(this, pName, kValueSocket, QString());
        MakeProperty(this, pWholeWord, kValueSocket, false);
        MakeProperty(this, pMatchCase, kValueSocket, false);
        MakeProperty(this, pWrapAround, kValueSocket, true);
        MakeProperty(this, pSearchDirectionIsDown, kValueSocket, true);
        MakeProperty(this, pSearchModeIsRegularExpressions, kValueSocket, false);
        MakeProperty(this, pNodeRangeIsOnlyVisible, kValueSocket, false);
        MakeProperty(this, pFieldRangeIsOnlySelected, kValueSocket, false);
        MakeProperty(this, pSearchScope, kValueSocket, scopeAllOpen);
        // A new search looks in all five fields, which as bits is 1 + 2 + 4 + 8 + 16 = 31.
        MakeProperty(this, pFieldSelection, kValueSocket,
                     TFieldSelectionEnum::TSetOf{field_NodeTitle, field_Summary, field_KeyWords,
                                                 field_ExternalReference, field_Notes});
        // 0 stands for no mark: it lies outside the quick-search marks 1 to 9 and differs from the
        // reference search's -2.
        MakeProperty(this, pShortcutCode, kValueSocket, 0);
        set_pSearchHistory(pClassOfTSearchHistory.mCreate());
    });
}

TSS::TOneSearch::~TOneSearch() {
    FreeAll(pName, pWholeWord, pMatchCase, pWrapAround, pSearchDirectionIsDown, pSearchModeIsRegularExpressions,
            pNodeRangeIsOnlyVisible, pFieldRangeIsOnlySelected, pSearchScope, pFieldSelection, pShortcutCode);
    set_pSearchHistory(nullptr);
}

// The target keeps its own FIdentity, so it remains distinguishable from its source. Its history
// is cleared first, so none of its old texts remain beside the copied ones, and is copied whatever
// the flag says.
void TSS::TOneSearch::mClone(TObject* yObject, bool) {
    CloneFrom(this, yObject, [&](TOneSearch& other) {
        TEC_Base::mClone(&other, true);
        pSearchHistory->mClear();
        pSearchHistory->mClone(other.pSearchHistory(), true);
    });
}

QString TSS::TOneSearch::mSearchText() const {
    return pSearchHistory->Count() > 0 ? pSearchHistory->GetpItem(0)->pSearchText->pValue() : QString();
}

TSS::TSVersion::TSVersion() : TPart(kStoredOnly) {
    Construct(this, [&] {
        MakeProperty(this, pSMajorVersion, kStoredOnly, 0);
        MakeProperty(this, pSMinorVersion, kStoredOnly, 0);
        MakeProperty(this, pSReleaseNumber, kStoredOnly, 0);
        MakeProperty(this, pSBuildNumber, kStoredOnly, 0);
    });
}

TSS::TSVersion::~TSVersion() { FreeAll(pSMajorVersion, pSMinorVersion, pSReleaseNumber, pSBuildNumber); }

// ---- the list ----------------------------------------------------------------------------

TgSavedSearches::TgSavedSearches() : TEC_BaseWithList(kValueSocket, kListPlugs, kListPlugs, kListPlugs) {
    Construct(this, [&] {
        set_pClassOfTEC_Base(pClassOfTOneSearch());
        set_pSVersion(pClassOfTSVersion.mCreate());
    });
}

TgSavedSearches::~TgSavedSearches() { set_pSVersion(nullptr); }

void TgSavedSearches::mSetClassReferences() {
    pClassOfTOneSearch.set(&TOneSearch::StaticClass());
    pClassOfTSVersion.set(&TSVersion::StaticClass());
}

TSS::TOneSearch* TgSavedSearches::mInsertItem(int yIndex, bool) { return InsertItem(this, yIndex, pClassOfTOneSearch); }

int TgSavedSearches::Add() {
    const int index = Count();
    mInsertItem(index, true);
    return index;
}

TSS::TOneSearch* TgSavedSearches::mAddItem() { return AddItem<TOneSearch>(this); }

TSS::TOneSearch* TgSavedSearches::mExtractItem(TOneSearch* yItem) { return ExtractItem(this, yItem); }

void TgSavedSearches::mClone(TObject* yObject, bool yIncludeChildren) {
    CloneFrom(this, yObject, [&](TgSavedSearches& other) {
        pSVersion->mClone(other.pSVersion(), true);
        // This body adds the searches at the end without clearing the list, so a caller that wants
        // matching positions starts from an empty one.
        if (yIncludeChildren)
            for (int i = 0; i < other.Count(); ++i) mAddItem()->mClone(other.GetpItem(i), true);
    });
}

// Asking for 0 finds the first unmarked search, if there is one, as 0 is the default code; -2
// finds the reference search.
TSS::TOneSearch* TgSavedSearches::mFindQuicksearch(int yQuickMode) const {
    for (int i = 0; i < Count(); ++i)
        if (GetpItem(i)->pShortcutCode->pValue() == yQuickMode) return GetpItem(i);
    return nullptr;
}

TSS::TOneSearch* TgSavedSearches::mFindSearchByName(const QString& yName) const {
    // " Invoices " matches "invoices", and a blank yName matches a search whose name is blank.
    const QString name = Trim(yName);
    for (int i = 0; i < Count(); ++i)
        if (Trim(GetpItem(i)->pName->pValue()).compare(name, Qt::CaseInsensitive) == 0) return GetpItem(i);
    return nullptr;
}

void TgSavedSearches::mNormalize(const TVersionInformationController& yVersion) {
    using namespace texts::search;
    const QString reference = QString::fromUtf8(kReferenceSearch);
    TLoadingBracket loading;
    mInTransaction([&] {
        if (yVersion.mBuildChange()) {
            pSVersion->pSMajorVersion->set_pValue(yVersion.pMajor());
            pSVersion->pSMinorVersion->set_pValue(yVersion.pMinor());
            pSVersion->pSReleaseNumber->set_pValue(yVersion.pRelease());
            pSVersion->pSBuildNumber->set_pValue(yVersion.pBuild());
        }
        // An empty list gets the ad hoc search here and the reference search just below; from then
        // on Count is at least 2, which the accesses to item 1 need.
        if (Count() == 0) mAddItem()->pName->set_pValue(QString::fromUtf8(kAdHocSearch));
        auto makeReference = [&](TOneSearch* ySearch) {
            ySearch->pName->set_pValue(reference);
            ySearch->pShortcutCode->set_pValue(kReferenceShortcutCode);
        };
        if (Count() < 2) makeReference(mAddItem());
        if (GetpItem(1)->pName->pValue() != reference) makeReference(mInsertItem(1, true));
        if (GetpItem(1)->pShortcutCode->pValue() != kReferenceShortcutCode)
            GetpItem(1)->pShortcutCode->set_pValue(kReferenceShortcutCode);
        // Running from the end keeps the positions still to visit unaffected by each Delete, and
        // stopping at 2 spares the entry settled at 1. The comparison is exact, so a search named
        // "Reference Search" stays.
        for (int i = Count() - 1; i >= 2; --i)
            if (GetpItem(i)->pName->pValue() == reference) Delete(i);
    });
}

} // namespace quill
