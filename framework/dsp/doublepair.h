#pragma once
// Two doubles in one 16-byte vector and its lane masks: every operation on a pair is the
// same double operation lane by lane, so a pair computes what two scalar steps do.
#include <emmintrin.h>

namespace Corvane::Lyr::DSP {

using DoublePair = double __attribute__((vector_size(16)));
using DoublePairMask = long long __attribute__((vector_size(16)));

// Lane by lane: a where m is set, else b.
inline DoublePair pick(DoublePairMask m, DoublePair a, DoublePair b)
{
    return (DoublePair)(((DoublePairMask)a & m) | ((DoublePairMask)b & ~m));
}

inline DoublePair bothLanes(double v) { return DoublePair{v, v}; }

inline DoublePair magnitude(DoublePair v)
{
    return (DoublePair)((DoublePairMask)v & DoublePairMask{0x7fffffffffffffffll, 0x7fffffffffffffffll});
}

// Each lane rounded to T (float or double) and widened again, as storing it in T does.
template <class T>
inline DoublePair roundTo(DoublePair v)
{
    static_assert(sizeof(T) == 4 || sizeof(T) == 8);
    if constexpr (sizeof(T) == 4)
        return _mm_cvtps_pd(_mm_cvtpd_ps(v));
    else
        return v;
}

} // namespace Corvane::Lyr::DSP
