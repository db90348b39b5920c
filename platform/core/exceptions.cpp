/*
 * Stores an exception's message in both encodings and throws the silent abort.
 */
#include "platform/core/exceptions.h"

namespace quill {

// FUtf8 reads the member because yMessage is already moved from, so FMessage must stay declared
// first.
Exception::Exception(QString yMessage) : FMessage(std::move(yMessage)), FUtf8(FMessage.toUtf8()) {}

void Abort() { throw EAbort(); }

} // namespace quill
