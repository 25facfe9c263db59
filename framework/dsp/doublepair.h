#pragma once
// Two doubles in one 16-byte vector and its lane masks: every operation on a pair is the
// same double operation lane by lane, so a pair computes what two scalar steps do.
namespace Corvane::Lyr::DSP {

using DoublePair = double __attribute__((vector_size(16)));
using DoublePairMask = long long __attribute__((vector_size(16)));

// Lane by lane: a where m is set, else b.
inline DoublePair pick(DoublePairMask m, DoublePair a, DoublePair b)
{
    return (DoublePair)(((DoublePairMask)a & m) | ((DoublePairMask)b & ~m));
}

} // namespace Corvane::Lyr::DSP
