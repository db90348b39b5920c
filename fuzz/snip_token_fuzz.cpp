// Cuts reference-field texts part by part: every cut must shorten the text, so a walk
// over any input ends.

#include "framework/objects/manager.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* yData, std::size_t ySize) {
    QString input = QString::fromUtf8(reinterpret_cast<const char*>(yData), qsizetype(ySize));
    while (!input.isEmpty()) {
        const qsizetype before = input.size();
        const QString part = quill::TVRNManager::mSnipTokenB(input);
        if (input.size() >= before || part.size() > before) std::abort();
    }
    return 0;
}
