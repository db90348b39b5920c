#pragma once
// What model constructors and destructors share: making a property with its first value,
// creating a child through its class reference, freeing properties in order, replacing
// an owned child with its events.

#include "framework/entities.h"

#include <memory>

namespace quill {

// A new property object with its socket and first value (no change record).
template <class P, class V>
void Make(TEX_Foundation* yOwner, TOwned<P>& vProperty, TSetOfTEOSocket ySocket, V yValue) {
    vProperty.reset(yOwner, std::make_unique<P>(ySocket, typename P::TValue(yValue)));
}

// An object of the class reference, or of T itself when the reference makes none.
template <class T> std::unique_ptr<T> CreateThrough(const TClass* yClass) {
    std::unique_ptr<TObject> created = yClass ? yClass->Create() : nullptr;
    if (!dynamic_cast<T*>(created.get())) return std::make_unique<T>();
    return std::unique_ptr<T>(static_cast<T*>(created.release()));
}

// Frees the held objects in the order given.
template <class... P> void Free(TOwned<P>&... vHolders) { (vHolders.reset(nullptr, nullptr), ...); }

// Replaces yOwner's child: the old one's before-destroy event fires and it is freed, the
// new one is linked under yOwner, learns its parent and its after-create event fires.
template <class O, class T> void ReplaceChild(O* yOwner, TOwned<T>& vHolder, std::unique_ptr<T> yNew) {
    if (yNew && yNew.get() == vHolder.get()) return;
    if (T* old = vHolder.get()) {
        old->pACBD()->pOnBeforeDestroyEventHolder()->mCallAll(yOwner);
        old->set_pParent(nullptr);
    }
    vHolder.reset(yOwner, std::move(yNew));
    if (T* now = vHolder.get()) {
        now->set_pParent(yOwner);
        now->pACBD()->pOnAfterCreateEventHolder()->mCallAll(yOwner);
    }
}

} // namespace quill
