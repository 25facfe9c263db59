// Halvix's kernel: 48 kHz stereo, 256-sample blocks of a tone, the LFO and both envelope
// followers driving the oscillators, with parameters gliding (sub-blocks of 8, their
// coefficients recomputed each time) or steady (one render per block).
#include <cmath>
#include <numbers>

#include "bench/benchharness.h"
#include "source/halvix/halvixeffect.h"

namespace {

using namespace Corvane::Lyr::Halvix;

// A tone whose level swells, so the envelope followers keep moving.
double swellingTone(int channel, size_t i)
{
    const double x = static_cast<double>(i);
    return 0.7 * std::sin(2 * std::numbers::pi * 330.0 * x / Bench::kRate + channel) * (0.6 + 0.4 * std::sin(x * 0.0005));
}

template <class T>
void runHalvix(benchmark::State& state, bool moving)
{
    Bench::KernelDriver<Effect, T> driver(
        [](Bench::KernelDriver<Effect, T>::Ramps& ramps) {
            // The LFO and the envelopes at work on both oscillators.
            ramps.setDefault(kLfoAmountId, 0.6);
            ramps.setDefault(kLfoEnvAmountId, 0.3);
            ramps.setDefault(kOscEnvAmountId, 0.7);
        },
        swellingTone);
    // Mix glides over 10 ms, the others over 8 samples each block.
    driver.run(state, moving ? driver.sweeping({{kMixId, 0.6, 0.3, 1.0}, {kFrequencyId, 0.5, 0.4, 1.3},
                                                {kSpeedId, 0.5, 0.4, 0.7}, {kAttackId, 0.5, 0.3, 0.9}})
                             : nullptr);
}

void BM_HalvixParametersMoving(benchmark::State& s) { runHalvix<float>(s, true); }
void BM_HalvixParametersSteady(benchmark::State& s) { runHalvix<float>(s, false); }
void BM_HalvixParametersMoving64(benchmark::State& s) { runHalvix<double>(s, true); }
void BM_HalvixParametersSteady64(benchmark::State& s) { runHalvix<double>(s, false); }

} // namespace

BENCHMARK(BM_HalvixParametersMoving);
BENCHMARK(BM_HalvixParametersSteady);
BENCHMARK(BM_HalvixParametersMoving64);
BENCHMARK(BM_HalvixParametersSteady64);
