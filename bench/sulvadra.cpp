// Sulvadra: the defaults (every stage on, hum included) with Crackle, EQ, AC and Mix
// getting new values in every block (sub-blocks of 8) or with nothing moving (one piece
// per block).
#include <cmath>

#include "bench/benchharness.h"
#include "source/classlist.h"
#include "source/sulvadra/sulvadraparameters.h"

namespace {

using namespace Corvane::Lyr::Sulvadra;

double wave(int channel, size_t i) { return 0.8 * std::sin(0.013 * static_cast<double>(i) + channel); }

template <class T>
void processSulvadra(benchmark::State& state, bool moving)
{
    Bench::Workload w{.effect = "Sulvadra", .signal = wave};
    if (moving) // the ramps keep gliding and every stage stays on
        w.sweeps = {{kCrackleId, 0.45, 0.25, 1.5}, {kEqId, 0.5, 0.4, 1.9}, {kAcId, 0.35, 0.25, 1.0},
                    {kMixId, 0.75, 0.25, 1.2}};
    Bench::runProcessor<T>(state, createProcessorObject, w);
}

void BM_Sulvadra_Moving_32(benchmark::State& s) { processSulvadra<float>(s, true); }
void BM_Sulvadra_Moving_64(benchmark::State& s) { processSulvadra<double>(s, true); }
void BM_Sulvadra_Steady_32(benchmark::State& s) { processSulvadra<float>(s, false); }
void BM_Sulvadra_Steady_64(benchmark::State& s) { processSulvadra<double>(s, false); }

BENCHMARK(BM_Sulvadra_Moving_32);
BENCHMARK(BM_Sulvadra_Moving_64);
BENCHMARK(BM_Sulvadra_Steady_32);
BENCHMARK(BM_Sulvadra_Steady_64);

} // namespace
