/*
 * Computes the tables behind the drawn LFO curves: waveformIndexOf picks a shape from a parameter
 * value, waveformShape fills one cycle of it, and SinePhase steps through a table column by
 * column.
 */
#include "framework/editor/curveshapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Corvane::Lyr {

void fillSineCycle(float* table, int32_t n)
{
    const float twoPi = 2.f * std::numbers::pi_v<float>;
    for (int32_t i = 0; i < n; ++i)
        table[i] = std::sin(float(i) * twoPi / float(n));
}

int32_t waveformIndexOf(double normalized)
{
    // Written as a negation so that NaN also gives 0.
    if (!(normalized > 0.))
        return 0;
    // 0.5 gives 2 and 0.99 gives 3; index 4 is reached only at 1.
    return static_cast<int32_t>(std::min(normalized, 1.) * 4.);
}

std::vector<float> waveformShape(int32_t w, int32_t n)
{
    std::vector<float> q(size_t(std::max(n, 0)), 0.f);
    if (n <= 0)
        return q;
    const float fn = float(n);
    switch (std::clamp(w, 0, 4)) {
    case 0:
        fillSineCycle(q.data(), n);
        break;
    case 1:
        // With an odd count the low half is longer: 5 entries give two of 1 and three of -1.
        for (int32_t i = 0; i < n; ++i)
            q[size_t(i)] = i < n / 2 ? 1.f : -1.f;
        break;
    case 2:
        for (int32_t i = 0; i < n; ++i)
            q[size_t(i)] = float(i) * 2.f / fn - 1.f;
        break;
    case 3:
        for (int32_t i = 0; i < n; ++i)
            q[size_t(i)] = 1.f - float(i) * 2.f / fn;
        break;
    default: {
        // For n = 8 the entries become 0, 0.5, 1, 0.5, 0, -0.5, -1, -0.5.
        const int32_t quarter = n / 4;
        const int32_t half = n / 2;
        for (int32_t i = 0; i < quarter; ++i)
            q[size_t(i)] = float(i) * 4.f / fn;
        for (int32_t i = quarter; i <= half && i < n; ++i)
            q[size_t(i)] = 2.f - float(i) * 4.f / fn;
        // The falling half mirrors the rising one; an odd count leaves the last entry 0.
        int32_t out = half + 1;
        for (int32_t k = half - 1; k >= 1 && out < n; --k, ++out)
            q[size_t(out)] = -q[size_t(k)];
        break;
    }
    }
    return q;
}

SinePhase::SinePhase(int32_t n, float step) : n(float(n)), step(std::isfinite(step) ? std::max(1.f, step) : 1.f) {}

float SinePhase::next(const std::vector<float>& table)
{
    // The table needs at least one entry, since size() - 1 wraps around for an empty one.
    const size_t i = std::min(size_t(p), table.size() - 1);
    const float v = std::fabs(table[i]);
    p += step;
    // fmod also handles steps longer than the table: with n = 4 and step 10, p goes from 0 to 2.
    if (p >= n)
        p = std::fmod(p, n);
    return v;
}

} // namespace Corvane::Lyr
