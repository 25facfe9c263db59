// Halvix: a tone whose level swells, the LFO and both envelope followers driving the
// oscillators, with parameters gliding (sub-blocks of 8, their coefficients recomputed
// each time) or steady (one render per block).
#include <cmath>
#include <numbers>

#include "bench/benchharness.h"
#include "source/classlist.h"
#include "source/halvix/halvixparameters.h"

namespace {

using namespace Corvane::Lyr::Halvix;

// The swell keeps the envelope followers moving.
double swellingTone(int channel, size_t i)
{
    const double x = static_cast<double>(i);
    return 0.7 * std::sin(2 * std::numbers::pi * 330.0 * x / Bench::kRate + channel) * (0.6 + 0.4 * std::sin(x * 0.0005));
}

template <class T>
void runHalvix(benchmark::State& state, bool moving)
{
    Bench::Workload w{.effect = "Halvix",
                      .signal = swellingTone,
                      .settings = {{kLfoAmountId, 0.6}, {kLfoEnvAmountId, 0.3}, {kOscEnvAmountId, 0.7}}};
    if (moving) // Mix glides over 10 ms, the others over 8 samples
        w.sweeps = {{kMixId, 0.6, 0.3, 1.5}, {kFrequencyId, 0.5, 0.4, 1.9}, {kSpeedId, 0.5, 0.4, 1.0},
                    {kAttackId, 0.5, 0.3, 1.3}};
    Bench::runProcessor<T>(state, createProcessorObject, w);
}

void BM_Halvix_Moving_32(benchmark::State& s) { runHalvix<float>(s, true); }
void BM_Halvix_Steady_32(benchmark::State& s) { runHalvix<float>(s, false); }
void BM_Halvix_Moving_64(benchmark::State& s) { runHalvix<double>(s, true); }
void BM_Halvix_Steady_64(benchmark::State& s) { runHalvix<double>(s, false); }

} // namespace

BENCHMARK(BM_Halvix_Moving_32);
BENCHMARK(BM_Halvix_Steady_32);
BENCHMARK(BM_Halvix_Moving_64);
BENCHMARK(BM_Halvix_Steady_64);
