// Any picture size, any limits a Reference can hold and any room: the fitted size is a real
// size, in the room when there is one.

#include "images/image_size_limits.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* yData, std::size_t ySize) {
    using namespace quill;
    std::int32_t v[8] = {};
    std::memcpy(v, yData, std::min(ySize, sizeof v));
    // The picture readers give sides of 1 and more; the room is a screen's.
    const QSize picture(int(std::uint32_t(v[0]) % 0x7fffffffu) + 1, int(std::uint32_t(v[1]) % 0x7fffffffu) + 1);
    const TImageSizeLimits limits{v[2], v[3], v[4], v[5]};
    const QSize room = v[6] < 0 ? QSize() : QSize(1 + v[6] % 32768, 1 + std::abs(v[7] % 32768));
    const QSize shown = FittedImageSize(picture, limits, room);
    if (shown.width() < 0 || shown.height() < 0) std::abort();
    if (room.isValid() && (shown.width() > room.width() || shown.height() > room.height())) std::abort();
    return 0;
}
