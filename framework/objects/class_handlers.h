#pragma once
// Handlers a model class gives every object of its own, declared once as a table instead of
// registered on each object. Each names the plug it belongs to (the object's own, its
// collection structure's, one of its properties') or the after-create event:
//   constexpr TClassHandler kKeyHandlerList[] = {
//       OnChange<&TKey::mOnChange>(),
//       OnPublish<&TKey::mUseAsDeepActive>(PropertyPlug<&TKey::pNodeIsActive>()),
//       OnAfterCreate<&TKey::mInitializeTheKey>(),
//       OnPublish<&TKey::mStructureOnPublishForNodeSum>(chStructurePlug)};
//   constexpr TClassHandlers kKeyHandlers{kKeyHandlerList};
// and the constructor calls mUseClassHandlers(&kKeyHandlers) where it would have registered
// them. They run before the handlers registered on the plug or holder, as handlers
// registered by the constructor would, and cannot be removed.

#include "framework/objects/plugs.h"

#include <span>

namespace quill {

class TEC_Base;
class TEP_Base;

enum TClassHandlerPlace { chOwnPlug, chStructurePlug, chPropertyPlug, chAfterCreate };

struct TClassHandlerPlug {
    TClassHandlerPlace fPlace;
    TEP_Base* (*fProperty)(TEC_Base* yOwner); // chPropertyPlug: the property
};

struct TClassHandler {
    TEOSocket fKind; // nmChanged or nmPublish (the after-create event: nmPublish)
    TClassHandlerPlug fPlug;
    TEE_NotifyEvent (*fNotify)(TEC_Base* yOwner);
    TEE_NotifyEventForChange (*fChange)(TEC_Base* yOwner);
};

struct TClassHandlers {
    std::span<const TClassHandler> fItems;
};

namespace detail {
template <class T> struct TMemberOwner;
template <class C, class T> struct TMemberOwner<T C::*> {
    using Class = C;
};
template <auto M> using TClassOfMethod = typename TMemberTraits<decltype(M)>::Class;
template <auto M> TEE_NotifyEvent NotifyOf(TEC_Base* yOwner) {
    return Method<M>(static_cast<TClassOfMethod<M>*>(yOwner));
}
template <auto M> TEE_NotifyEventForChange ChangeOf(TEC_Base* yOwner) {
    return Method<M>(static_cast<TClassOfMethod<M>*>(yOwner));
}
} // namespace detail

// The plug of a property held by a TOwned member of the owner's class.
template <auto P> constexpr TClassHandlerPlug PropertyPlug() {
    return {chPropertyPlug, [](TEC_Base* yOwner) -> TEP_Base* {
                using C = typename detail::TMemberOwner<decltype(P)>::Class;
                return (static_cast<C*>(yOwner)->*P).get();
            }};
}

template <auto M> constexpr TClassHandler OnChange(TClassHandlerPlug yPlug = {chOwnPlug, nullptr}) {
    return {nmChanged, yPlug, nullptr, &detail::ChangeOf<M>};
}
template <auto M> constexpr TClassHandler OnPublish(TClassHandlerPlug yPlug = {chOwnPlug, nullptr}) {
    return {nmPublish, yPlug, &detail::NotifyOf<M>, nullptr};
}
template <auto M> constexpr TClassHandler OnAfterCreate() {
    return {nmPublish, {chAfterCreate, nullptr}, &detail::NotifyOf<M>, nullptr};
}

// The class handlers of yPlug's owner for that plug and kind, in table order (at most
// kMaxClassHandlers); the count.
inline constexpr int kMaxClassHandlers = 4;
int mClassNotifyHandlers(const TEE_Plug* yPlug, TEOSocket yKind, TEE_NotifyEvent (&wHandlers)[kMaxClassHandlers]);
int mClassChangeHandlers(const TEE_Plug* yPlug, TEE_NotifyEventForChange (&wHandlers)[kMaxClassHandlers]);
// The same for the publication of a property whose plug is not made yet, kept in ySlot,
// its entry in the child list of yParent (its owner's plug); wSender: the property.
int mClassNotifyHandlersOfLate(const TEE_PlugSlot* ySlot, const TEE_Plug* yParent,
                               TEE_NotifyEvent (&wHandlers)[kMaxClassHandlers], TObject*& wSender);

} // namespace quill
