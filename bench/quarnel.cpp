// Quarnel: Mode, Depth, Sample Divider and Mix getting new values in every block (so
// every sub-block recomputes coefficients and every mode takes its turn), or nothing
// moving.
#include <cmath>

#include "bench/benchharness.h"
#include "source/classlist.h"
#include "source/quarnel/quarnelparameters.h"

namespace {

using namespace Corvane::Lyr::Quarnel;

double wave(int channel, size_t i) { return 0.8 * std::sin(0.013 * static_cast<double>(i) + channel); }

template <class T>
void processQuarnel(benchmark::State& state, bool moving)
{
    Bench::Workload w{.effect = "Quarnel", .signal = wave};
    if (moving)
        w.sweeps = {{kModeId, 0.5, 0.5, 0.4}, {kDepthId, 0.5, 0.2, 1.5}, {kSampleDividerId, 0.25, 0.25, 1.9},
                    {kMixId, 0.75, 0.25, 1.0}};
    Bench::runProcessor<T>(state, createProcessorObject, w);
}

void BM_Quarnel_Moving_32(benchmark::State& s) { processQuarnel<float>(s, true); }
void BM_Quarnel_Moving_64(benchmark::State& s) { processQuarnel<double>(s, true); }
void BM_Quarnel_Steady_32(benchmark::State& s) { processQuarnel<float>(s, false); }

BENCHMARK(BM_Quarnel_Moving_32);
BENCHMARK(BM_Quarnel_Moving_64);
BENCHMARK(BM_Quarnel_Steady_32);

} // namespace
