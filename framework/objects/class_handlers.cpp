/*
 * Collects the handlers that a plug's owner has in its class table. For a plug that exists, Gather
 * finds the owner, filters the table with IsFor and lets each matching entry make its handler for
 * that owner. For a plug not made yet, the slot that will hold it identifies the property instead.
 * Only as many places of the caller's array are filled as the returned count says.
 */
#include "framework/objects/class_handlers.h"

#include "framework/objects/entities.h"

namespace quill {

namespace {

// The entity whose class gives yPlug its handlers.
TEC_Base* OwnerOf(const TEE_Plug* yPlug) {
    // Marked plugs belong to an entity or to one of its properties.
    auto* object = static_cast<TEX_Foundation*>(yPlug->pParent());
    // A property's plug has the property as its parent, so the owner is one step further up. The
    // casts are unchecked and rely on the plug being a marked one.
    return static_cast<TEC_Base*>(yPlug->mIsClassHandledProperty() ? object->pGenericParent() : object);
}

bool IsFor(const TClassHandler& yHandler, const TEE_Plug* yPlug, TEC_Base* yOwner) {
    switch (yHandler.fPlug.fPlace) {
    case chOwnPlug:
        return yOwner->pPlugIfMade() == yPlug;
    case chStructurePlug:
        return yPlug->pParent() == yOwner && yPlug->pPlugLocation() == plCollectionStructure;
    case chPropertyPlug:
        return yPlug->mIsClassHandledProperty() &&
               static_cast<TObject*>(yHandler.fPlug.fProperty(yOwner)) == yPlug->pParent();
    // After-create entries also carry the kind nmPublish; refusing them here keeps them out of a
    // plug's publication.
    case chAfterCreate:
        return false;
    }
    return false;
}

template <class M, class Make>
int Gather(const TEE_Plug* yPlug, TEOSocket yKind, M (&wHandlers)[kMaxClassHandlers], Make&& yMake) {
    TEC_Base* owner = OwnerOf(yPlug);
    const TClassHandlers* table = owner ? owner->pClassHandlers() : nullptr;
    if (!table) return 0;
    int count = 0;
    for (const TClassHandler& handler : table->fItems)
        if (handler.fKind == yKind && count < kMaxClassHandlers && IsFor(handler, yPlug, owner))
            wHandlers[count++] = yMake(handler, owner);
    return count;
}

} // namespace

int mClassNotifyHandlers(const TEE_Plug* yPlug, TEOSocket yKind, TEE_NotifyEvent (&wHandlers)[kMaxClassHandlers]) {
    return Gather(yPlug, yKind, wHandlers,
                  [](const TClassHandler& yHandler, TEC_Base* yOwner) { return yHandler.fNotify(yOwner); });
}

int mClassChangeHandlers(const TEE_Plug* yPlug, TEE_NotifyEventForChange (&wHandlers)[kMaxClassHandlers]) {
    // The kind is fixed because OnChange entries are the ones that fill fChange; OnPublish and
    // OnAfterCreate leave it null.
    return Gather(yPlug, nmChanged, wHandlers,
                  [](const TClassHandler& yHandler, TEC_Base* yOwner) { return yHandler.fChange(yOwner); });
}

int mClassNotifyHandlersOfLate(const TEE_PlugSlot* ySlot, const TEE_Plug* yParent,
                               TEE_NotifyEvent (&wHandlers)[kMaxClassHandlers], TObject*& wSender) {
    auto* owner = static_cast<TEC_Base*>(yParent->pParent());
    const TClassHandlers* table = owner ? owner->pClassHandlers() : nullptr;
    if (!table) return 0;
    int count = 0;
    for (const TClassHandler& handler : table->fItems) {
        if (handler.fKind != nmPublish || handler.fPlug.fPlace != chPropertyPlug || count == kMaxClassHandlers)
            continue;
        TEP_Base* property = handler.fPlug.fProperty(owner);
        if (!property->mKeepsPlugIn(ySlot)) continue;
        // Written on a match only, so the caller may use wSender just when the count is above 0.
        wSender = property;
        wHandlers[count++] = handler.fNotify(owner);
    }
    return count;
}

} // namespace quill
