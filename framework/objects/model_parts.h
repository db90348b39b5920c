#pragma once
// What the constructors, destructors and clones of model classes share: properties made
// with their socket and default, children made through class references (so a subclass
// can substitute its own child classes), owned children replaced with their events, and
// values copied property by property.
//
//   TOVersion::TOVersion() : TEC_Base(kSocket) {
//       mInTransaction([&] {
//           mSetClassReferences();
//           MakeProperty(this, pMajor, kValueSocket, 0);
//           ReplaceOwnedChild(this, pFont, pClassOfToFont.mCreate());
//       });
//   }
//   TOVersion::~TOVersion() { FreeAll(pMajor); ReplaceOwnedChild(this, pFont, nullptr); }

#include "framework/objects/entities.h"

#include <memory>
#include <utility>

namespace quill {

template <class P, class V>
void MakeProperty(TEX_Foundation* yOwner, TOwned<P>& vProperty, TSetOfTEOSocket ySocket, V yValue) {
    vProperty.reset(yOwner, std::make_unique<P>(ySocket, typename P::TValue(yValue)));
}

template <class... P> void FreeAll(TOwned<P>&... vHolders) { (vHolders.reset(nullptr, nullptr), ...); }

// An object of yClass when it is a T, else a plain T.
template <class T> std::unique_ptr<T> CreateThrough(const TClass* yClass) {
    std::unique_ptr<TObject> created = yClass ? yClass->Create() : nullptr;
    if (!dynamic_cast<T*>(created.get())) return std::make_unique<T>();
    return std::unique_ptr<T>(static_cast<T*>(created.release()));
}

// A class reference for children of class T: T itself until mSetClassReferences says else.
template <class T> class TClassOf {
public:
    const TClass* operator()() const { return FClass; }
    void set(const TClass* yClass) { FClass = yClass; }
    std::unique_ptr<T> mCreate() const { return CreateThrough<T>(FClass); }

private:
    const TClass* FClass = &T::StaticClass();
};

template <class P> void CloneValue(const TOwned<P>& vMine, const TOwned<P>& yTheirs) {
    vMine->mPropertyClone(yTheirs.get());
}

// Runs yCopy(other) in one transaction when yObject is another object of yMine's class.
template <class T, class F> void CloneFrom(T* yMine, TObject* yObject, F&& yCopy) {
    auto* other = dynamic_cast<T*>(yObject);
    if (!other || other == yMine) return;
    mInTransaction([&] { yCopy(*other); });
}

// Replaces an owned child entity: the old one fires its before-destroy event, loses its
// parents and is freed; the new one is linked under yOwner, gets yOwner as pParent and
// fires its after-create event. Nothing when yNew is the child already held.
template <class Owner, class T> void ReplaceOwnedChild(Owner* yOwner, TOwned<T>& vHolder, std::unique_ptr<T> yNew) {
    if (yNew && yNew.get() == vHolder.get()) {
        (void)yNew.release();
        return;
    }
    if (T* old = vHolder.get()) {
        old->mCallBeforeDestroy(yOwner);
        old->set_pParent(nullptr);
    }
    vHolder.reset(yOwner, std::move(yNew));
    if (T* now = vHolder.get()) {
        now->set_pParent(yOwner);
        now->mCallAfterCreate(yOwner);
    }
}

} // namespace quill
