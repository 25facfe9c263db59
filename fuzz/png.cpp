// PNG files from arbitrary bytes: a decoded image has the pixels its header promises,
// and its alpha bounds every premultiplied colour.
#include <cstddef>
#include <cstdint>

#include "lyrgui/lib/platform/common/pngdecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto image = LYRGUI::PNG::decode(data, size);
    if (!image)
        return 0;
    if (image->width == 0 || image->height == 0 ||
        uint64_t(image->width) * image->height > LYRGUI::PNG::kMaxPixels ||
        image->pixels.size() != size_t(image->width) * image->height * 4)
        __builtin_trap();
    for (size_t i = 0; i < image->pixels.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (image->pixels[i + c] > image->pixels[i + 3])
                __builtin_trap();
    return 0;
}
