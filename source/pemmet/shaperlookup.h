#pragma once

#include <cstdint>

#include "source/pemmet/shaperstate.h"

// Two ways to read transfer-table entry p, with the same value to the last bit: from
// the table, or computed from the curves as computeShaperTable stores it. The second
// serves while Drive glides, when a table rebuilt for every sub-block would cost more
// than all the samples it is read for.

namespace Corvane::Lyr::Pemmet {

struct ShaperTableLookup
{
    explicit ShaperTableLookup(const ShaperState& shaper) : table(shaper.transferTable) {}
    double operator()(int32_t p) const { return table[p]; }

    const double* table;
};

struct ShaperCurveLookup
{
    explicit ShaperCurveLookup(const ShaperState& shaper)
        : drive(shaper.drive), slope(shaperSlope(shaper.drive)), positive(shaper.positiveCurve),
          negative(shaper.negativeCurve)
    {
    }

    // Entry 2048 + k is point k of the positive curve, entry 2047 - k the negated point k
    // of the negative one.
    double operator()(int32_t p) const
    {
        const bool upper = p >= kShaperCurveSize;
        const int32_t k = upper ? p - kShaperCurveSize : kShaperCurveSize - 1 - p;
        const double* const curve = upper ? positive : negative;
        const double v = drive * curve[k] + static_cast<double>(k) * slope;
        return upper ? v : -v;
    }

    double drive;
    double slope;
    const double* positive;
    const double* negative;
};

} // namespace Corvane::Lyr::Pemmet
