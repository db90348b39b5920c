// Any text as a Reference: the limits read from it, and limits stored into it, which must
// read back from the stored Reference.

#include "images/image_size_limits.h"

#include <QString>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* yData, std::size_t ySize) {
    using namespace quill;
    if (ySize < 4) return 0;
    const int width = yData[0] * 20, height = yData[1] * 20;
    const bool isMax = yData[2] & 1;
    const QString reference = QString::fromUtf8(reinterpret_cast<const char*>(yData + 3), qsizetype(ySize - 3));
    (void)ImageSizeLimitsOfReference(reference);
    (void)ParseImageSizeLimits(reference);
    const TStoredImageSizeLimits stored = StoreImageSizeLimits(reference, isMax, width, height);
    if (stored.Outcome != TStoredImageSizeLimits::soChanged) return 0;
    const std::optional<TImageSizeLimits> back = ImageSizeLimitsOfReference(stored.Reference);
    const int w = isMax ? width : 0, h = isMax ? height : 0;
    // The stored maximum must read back, unless it became an empty token (all limits 0).
    if (isMax && (w > 0 || h > 0) && (!back || back->MaxWidth != w || back->MaxHeight != h)) std::abort();
    return 0;
}
