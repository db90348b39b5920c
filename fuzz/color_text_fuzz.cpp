// Colour texts as they arrive from view-state attributes: whatever parses must print
// back to a text that parses to the same colour.
#include "platform/graphics/colors.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* yData, std::size_t ySize) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(yData), qsizetype(ySize));
    const auto color = quill::StringToColor(text);
    if (color && quill::StringToColor(quill::ColorToString(*color)) != color) std::abort();
    return 0;
}
