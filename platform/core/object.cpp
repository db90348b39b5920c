/*
 * Answers inheritance questions by walking parent pointers, and creates objects through a class's
 * factory.
 */
#include "platform/core/object.h"

namespace quill {

bool TClass::InheritsFrom(const TClass& yOther) const {
    // The walk starts at the class itself, so a class inherits from itself.
    for (const TClass* c = this; c; c = c->FParent)
        if (c == &yOther) return true;
    return false;
}

std::unique_ptr<TObject> TClass::Create() const {
    return FFactory ? FFactory() : nullptr;
}

const TClass& TObject::StaticClass() {
    static const TClass sClass("TObject", nullptr);
    return sClass;
}

} // namespace quill
