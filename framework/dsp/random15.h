#pragma once
// A pseudo-random source of integers 0 to 32767, owned by the kernel that draws from it.
// The C runtime's rand() is wider on some platforms and shares its state with everything
// on the thread; this one is the same everywhere and reproducible from its seed. Tests
// replace the sequence with a draw function of their own.
#include <cstdint>

namespace Corvane::Lyr::DSP {

class Random15 {
public:
    static constexpr uint32_t kMax = 32767;
    // A draw function answers the next value; only its low 15 bits are used.
    using DrawFunction = uint32_t (*)(void* context);

    constexpr explicit Random15(uint32_t seed = 1) : state(seed) {}

    // The classic linear congruential step, 15 bits of its high half.
    uint32_t next()
    {
        if (draw)
            return draw(context) & kMax;
        state = state * 1103515245u + 12345u;
        return (state >> 16) & kMax;
    }

    void seed(uint32_t value) { state = value; }
    // Null restores the built-in sequence.
    void inject(DrawFunction function, void* functionContext)
    {
        draw = function;
        context = functionContext;
    }

private:
    uint32_t state;
    DrawFunction draw = nullptr;
    void* context = nullptr;
};

} // namespace Corvane::Lyr::DSP
