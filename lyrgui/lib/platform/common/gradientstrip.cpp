/*
 * Sorts the stops by position, then moves through pixels and stops together in one forward pass,
 * blending straight colours and premultiplying each result last.
 */
#include "lyrgui/lib/platform/common/gradientstrip.h"

#include <algorithm>
#include <cmath>

namespace LYRGUI {

namespace {

// NaN is caught first because clamp would return it unchanged.
double unit(double v) { return std::isnan(v) ? 0. : std::clamp(v, 0., 1.); }

uint32_t byte(double v) { return static_cast<uint32_t>(std::lround(unit(v) * 255.)); }

uint32_t premultiplied(double r, double g, double b, double a)
{
    // Clamped before it scales the colours, so no channel exceeds alpha: red 1 at alpha 0.5 gives
    // 128 for both.
    a = unit(a);
    return byte(a) << 24 | byte(unit(r) * a) << 16 | byte(unit(g) * a) << 8 | byte(unit(b) * a);
}

} // namespace

std::vector<uint32_t> makeGradientStrip(std::vector<GradientStripStop> stops, uint32_t count)
{
    std::vector<uint32_t> pixels(count, 0u);
    std::erase_if(stops, [](const GradientStripStop& s) { return !std::isfinite(s.position); });
    if (stops.empty())
        return pixels;
    // Stops sharing a position keep their given order, which makes a hard edge between the first
    // and last of them.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const GradientStripStop& a, const GradientStripStop& b) { return a.position < b.position; });
    size_t next = 0; // the first stop past t
    for (uint32_t i = 0; i < count; ++i) {
        const double t = (i + 0.5) / count;
        while (next < stops.size() && stops[next].position <= t)
            ++next;
        if (next == 0 || next == stops.size()) {
            const GradientStripStop& s = stops[next == 0 ? 0 : stops.size() - 1];
            pixels[i] = premultiplied(s.red, s.green, s.blue, s.alpha);
            continue;
        }
        const GradientStripStop& a = stops[next - 1];
        const GradientStripStop& b = stops[next];
        // The loop above leaves a.position <= t < b.position, so the divisor is above zero; stops
        // at 0.25 and 0.75 with t 0.375 give 0.25.
        const double f = (t - a.position) / (b.position - a.position);
        auto mix = [f](double x, double y) { return x + (y - x) * f; };
        pixels[i] = premultiplied(mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue), mix(a.alpha, b.alpha));
    }
    return pixels;
}

} // namespace LYRGUI
