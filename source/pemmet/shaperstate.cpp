#include "source/pemmet/shaperstate.h"

#include <array>
#include <cmath>

namespace Corvane::Lyr::Pemmet {

namespace {

// k as a double for k = 0 to 2047: read from memory, the table loops vectorise also in
// the mirrored half, where converting a falling integer index does not.
constexpr std::array<double, kShaperCurveSize> makePointIndices()
{
    std::array<double, kShaperCurveSize> indices{};
    for (int k = 0; k < kShaperCurveSize; ++k)
        indices[static_cast<size_t>(k)] = k;
    return indices;
}
constexpr std::array<double, kShaperCurveSize> kPointIndex = makePointIndices();

} // namespace

void initShaperCurves(ShaperState& shaper)
{
    shaper.drive = 0.5;
    shaper.outputGain = 1.0;
    shaper.wetGain = 0.5;
    shaper.dryGain = 0.5;
    shaper.mix = 1.0;
    for (int k = 0; k < kShaperCurveSize; ++k)
    {
        double b = (2048 - k) * kShaperPointStep;
        if (b < 0.001)
            b = 0.0;
        // 1 - b^(1 + ln 10), evaluated as power, times b, times 0.1; b = 0 gives log -inf,
        // power 0 and so exactly 1.
        const double c = 1.0 - std::pow(10.0, std::log(b) + 1.0) * b * 0.1;
        shaper.negativeCurve[k] = c;
        shaper.positiveCurve[k] = (k * kShaperPointStep) * 0.5 + c * 0.5;
    }
    computeShaperTable(shaper);
}

void computeShaperTable(ShaperState& shaper)
{
    const double a = shaper.drive;
    const double s = shaperSlope(a);
    double* const table = shaper.transferTable;
    const double* const positive = shaper.positiveCurve;
    const double* const negative = shaper.negativeCurve;
    const double* const index = kPointIndex.data();
    // Two forward loops over the table, so both halves vectorise; entry 2047 - k of the
    // negative half mirrors point k of its curve.
    for (int k = 0; k < kShaperCurveSize; ++k)
        table[kShaperCurveSize + k] = a * positive[k] + index[k] * s;
    for (int j = 0; j < kShaperCurveSize; ++j)
    {
        const int k = kShaperCurveSize - 1 - j;
        table[j] = -(a * negative[k] + index[k] * s);
    }
}

} // namespace Corvane::Lyr::Pemmet
