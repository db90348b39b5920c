/*
 * Builds and tears down the object tree that a scheme file is written from and read into. A scheme
 * owns its properties and one set list, and the list owns its colour sets. The scheme and set
 * constructors fill their property holders with default values inside a transaction, so a fresh
 * object has its properties in place. Child objects are created through a class reference, with
 * the plain class as the fallback.
 */
#include "colorschemes/color_scheme_model.h"

namespace quill {

namespace {

const TSetOfTEOSocket kStored{nmPersistA};
const TSetOfTEOSocket kStoredAndPublished{nmPublish, nmPersistA};
const TSetOfTEOSocket kListSocket{nmPublish, nmPersistA, nmPersistB};

// The cast to TValue lets callers pass plain literals such as 0 or false.
template <class P, class V>
void Make(TEX_Foundation* yOwner, TOwned<P>& vProperty, TSetOfTEOSocket ySocket, V yValue) {
    vProperty.reset(yOwner, std::make_unique<P>(ySocket, typename P::TValue(yValue)));
}

template <class... P> void Free(TOwned<P>&... vHolders) { (vHolders.reset(nullptr, nullptr), ...); }

// Gives a T in every case: a null class, a null product or an object of another type ends in a
// plain T. Ownership is released only after the check, so a rejected object is still freed by
// created.
template <class T> std::unique_ptr<T> CreateThrough(const TClass* yClass) {
    std::unique_ptr<TObject> created = yClass ? yClass->Create() : nullptr;
    if (!dynamic_cast<T*>(created.get())) return std::make_unique<T>();
    return std::unique_ptr<T>(static_cast<T*>(created.release()));
}

} // namespace

using TCsColorSetList = TKqColorScheme::TCsColorSetList;
using TCsOneColorSet = TCsColorSetList::TCsOneColorSet;

TCsOneColorSet::TCsOneColorSet() : TEC_Base(kStored) {
    // Export writes a set that the run-time scheme lacks with exactly these values, so a changed
    // default here changes exported files: colours 0 and marked custom, no first styles, bold as
    // the second style.
    mInTransaction([&] {
        Make(this, pCsColorSetName, kStored, QString());
        Make(this, pCsFirstColor, kStored, 0);
        Make(this, pCsFirstColorCustom, kStored, true);
        Make(this, pCsFirstFontStyles, kStored, TCsFontStyles::TSetOf{});
        Make(this, pCsFirstFontStylesCustom, kStoredAndPublished, false);
        Make(this, pCsUseCustomSecondaryColor, kStoredAndPublished, false);
        Make(this, pCsSecondColor, kStored, 0);
        Make(this, pCsSecondColorCustom, kStored, true);
        Make(this, pCsUseCustomSecondaryStyles, kStored, false);
        Make(this, pCsSecondFontStyles, kStored, TCsFontStyles::TSetOf{csBold});
        Make(this, pCsSecondFontStylesCustom, kStored, false);
    });
}

TCsOneColorSet::~TCsOneColorSet() {
    Free(pCsColorSetName, pCsFirstColor, pCsFirstColorCustom, pCsFirstFontStyles,
         pCsFirstFontStylesCustom, pCsUseCustomSecondaryColor, pCsSecondColor, pCsSecondColorCustom,
         pCsUseCustomSecondaryStyles, pCsSecondFontStyles, pCsSecondFontStylesCustom);
}

TCsColorSetList::TCsColorSetList() : TEC_BaseWithList(kStored, kListSocket, kListSocket, kListSocket) {
    // mInsertItem creates its items from this class reference; the static_cast in GetpItem relies
    // on the items being TCsOneColorSet objects.
    mInTransaction([&] { set_pClassOfTEC_Base(&TCsOneColorSet::StaticClass()); });
}

TCsOneColorSet* TCsColorSetList::mInsertItem(int yIndex) {
    return static_cast<TCsOneColorSet*>(
        TEC_BaseWithList::mInsertItem(yIndex, CreateThrough<TCsOneColorSet>(pClassOfTEC_Base())));
}

int TCsColorSetList::mAddNewObject() {
    const int index = Count();
    mInsertItem(index);
    return index;
}

TCsOneColorSet* TCsColorSetList::mAddItem() { return mInsertItem(Count()); }

void TCsColorSetList::mClear() {
    if (Count() > 0) TEC_BaseWithList::mClear();
}

TKqColorScheme::TKqColorScheme() : TEC_Base(kStored) {
    mInTransaction([&] {
        // Must come before the list is created below, because CreateThrough is given the reference
        // set here.
        mSetClassReferences();
        Make(this, pCsName, kStored, QString());
        Make(this, pCsNotes, kStored, QString());
        Make(this, pCsBackgroundColor, kStored, 0);
        Make(this, pCsActiveTabColor, kStoredAndPublished, 0);
        set_pCsColorSetList(CreateThrough<TCsColorSetList>(FpClassOfTCsColorSetList));
    });
}

TKqColorScheme::~TKqColorScheme() {
    pCsColorSetList.reset(nullptr, nullptr);
    Free(pCsName, pCsNotes, pCsBackgroundColor, pCsActiveTabColor);
}

void TKqColorScheme::set_pCsColorSetList(std::unique_ptr<TCsColorSetList> y) {
    pCsColorSetList.reset(this, std::move(y));
}

void TKqColorScheme::mSetClassReferences() { FpClassOfTCsColorSetList = &TCsColorSetList::StaticClass(); }

void TKqColorScheme::mClone(TObject* yObject, bool yIncludeChildren) {
    auto* other = dynamic_cast<TKqColorScheme*>(yObject);
    if (!other || other == this) return;
    mInTransaction([&] {
        TEC_Base::mClone(other, yIncludeChildren);
        // The list is an object of its own and needs its own call, made in the same transaction as
        // the scheme's properties.
        pCsColorSetList->mClone(other->pCsColorSetList(), yIncludeChildren);
    });
}

} // namespace quill
