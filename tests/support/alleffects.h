#pragma once
// Every effect of the bundle by name, with its processor and controller creation
// functions and what a test may expect of its sound, for tests that hold all nine to one
// rule.
#include <cstdint>
#include <vector>

#include "source/classlist.h"
#include "tests/support/effecthost.h"

namespace LYR3::Testing {

struct EffectClass {
    const char* name;
    CreateFunction processor;
    CreateFunction controller;
    bool soundsOnSilence; // renders crackle and noise from silent input
    // The loudest the effect can sensibly be over its input, from its gains, resonances
    // and feedback; far below anything a diverging recurrence reaches.
    double largestGainDb;
};

inline const std::vector<EffectClass>& effectClasses()
{
    namespace L = Corvane::Lyr;
    static const std::vector<EffectClass> classes = {
        // Mix and Output at most 1; the quantiser overshoots by a step at most.
        {"Quarnel", L::Quarnel::createProcessorObject, L::Quarnel::createControllerObject, false, 6.0},
        // Depth up to 2 on levels up to 1.
        {"Dravik", L::Dravik::createProcessorObject, L::Dravik::createControllerObject, false, 12.0},
        // An output gain of 2 on the shaped signal and the input.
        {"Pemmet", L::Pemmet::createProcessorObject, L::Pemmet::createControllerObject, false, 12.0},
        // A band-pass of Q 10, Distort up to 3, crackle, noise and hum on top.
        {"Sulvadra", L::Sulvadra::createProcessorObject, L::Sulvadra::createControllerObject, true, 40.0},
        // A resonant band-pass into a comb of feedback 0.9 (20 dB); at 8 kHz the sweep
        // reaches the filter's largest stable coefficient, where it rings near Nyquist.
        {"Fennoch", L::Fennoch::createProcessorObject, L::Fennoch::createControllerObject, false, 48.0},
        // A gate: never above the input.
        {"Tarrow", L::Tarrow::createProcessorObject, L::Tarrow::createControllerObject, false, 6.0},
        // The oscillator times 1.6 on the input.
        {"Halvix", L::Halvix::createProcessorObject, L::Halvix::createControllerObject, false, 12.0},
        // Band-pass cascades of gain 4 (legacy) and the resonant modern filter with make-up.
        {"Brisano", L::Brisano::createProcessorObject, L::Brisano::createControllerObject, false, 24.0},
        // A ring modulator with levels up to 1.
        {"Wexmoor", L::Wexmoor::createProcessorObject, L::Wexmoor::createControllerObject, false, 12.0},
    };
    return classes;
}

// White noise from a fixed seed, so every run hears the same signal.
inline Signal whiteNoise(int32_t channels, int32_t samples, uint32_t seed = 12345, double level = 0.5)
{
    Signal s(channels, std::vector<double>(samples));
    uint32_t x = seed ? seed : 1;
    for (auto& channel : s)
        for (double& v : channel) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            v = level * (double(x) / 2147483648.0 - 1.0);
        }
    return s;
}

} // namespace LYR3::Testing
