#pragma once
// Flush-to-zero and denormals-are-zero for the length of one process call; the host's
// floating-point mode is restored afterwards.
#include <cstdint>

#if defined(__SSE__) || defined(__x86_64__) || defined(_M_X64)
#include <xmmintrin.h>
#define LYR3_HAS_MXCSR 1
#endif

namespace LYR3::Processor {

constexpr uint32_t kFlushToZeroBits = 0x8040; // FTZ (bit 15) and DAZ (bit 6)

class ScopedFlushToZero {
public:
#ifdef LYR3_HAS_MXCSR
    // Writing the control register stalls the floating-point pipeline, so a host that
    // already runs with both bits set pays only the read.
    ScopedFlushToZero() : saved(_mm_getcsr()), changed((saved & kFlushToZeroBits) != kFlushToZeroBits)
    {
        if (changed)
            _mm_setcsr(saved | kFlushToZeroBits);
    }
    ~ScopedFlushToZero()
    {
        if (changed)
            _mm_setcsr(saved);
    }

private:
    uint32_t saved;
    bool changed;
#else
    ScopedFlushToZero() = default;
#endif

public:
    ScopedFlushToZero(const ScopedFlushToZero&) = delete;
    ScopedFlushToZero& operator=(const ScopedFlushToZero&) = delete;
};

} // namespace LYR3::Processor
