#pragma once
// A linear gradient sampled into one row of premultiplied BGRA pixels. Stretched along
// the gradient's axis and filtered linearly, the row gives back the gradient: pixel i
// holds the colour at (i + 0.5) / count, colours blend between neighbouring stops in
// their stored (not linear-light) values, and before the first stop and after the last
// the end colours hold. Used where a renderer's own gradients cost more than a bitmap.
#include <cstdint>
#include <vector>

namespace LYRGUI {

struct GradientStripStop {
    double position;
    // A straight (not premultiplied) colour, each channel from 0 to 1.
    double red, green, blue, alpha;
};

// Stops in any order; none gives a transparent row. Pixels are 0xAARRGGBB.
std::vector<uint32_t> makeGradientStrip(std::vector<GradientStripStop> stops, uint32_t count);

} // namespace LYRGUI
