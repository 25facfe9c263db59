#pragma once

// The waveshaper's coefficients and lookup tables, one set per kernel.

namespace Corvane::Lyr::Pemmet {

inline constexpr int kShaperTableSize = 4096;
inline constexpr int kShaperCurveSize = 2048;
inline constexpr double kShaperPointStep = 0.00048828125; // 1 / 2048

struct ShaperState
{
    double drive;       // Drive + 0.5, from 0.5 to 1.5
    double outputGain;  // 2 * Output
    double wetGain;
    double dryGain;
    double mix;         // kept for the bypass gains
    // Entry i covers the folded values y with (y + 1) * 2048 in [i, i + 1).
    double transferTable[kShaperTableSize];
    double negativeCurve[kShaperCurveSize];  // hard saturation of the negative half
    double positiveCurve[kShaperCurveSize];  // softer saturation of the positive half
};

// Neutral gains, drive 0.5, both curves and the matching table. Uses libm: call only
// when a kernel is made.
void initShaperCurves(ShaperState& shaper);

// Rebuilds the whole table from drive and the curves.
void computeShaperTable(ShaperState& shaper);

// The straight part that the drive adds to point k of both halves, per point: negative
// above drive 1, where the table overshoots.
inline double shaperSlope(double drive)
{
    return (1.0 - drive) * kShaperPointStep;
}

} // namespace Corvane::Lyr::Pemmet
