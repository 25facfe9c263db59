// Pemmet: the parameters gliding (a new table for every sub-block while Drive moves) or
// steady, the meter reporting to the host.
#include "bench/benchharness.h"
#include "source/classlist.h"
#include "source/pemmet/pemmetparameters.h"

namespace {

using namespace Corvane::Lyr::Pemmet;

void runPemmet(benchmark::State& state, bool moving)
{
    Bench::Workload w{.effect = "Pemmet", .signal = Bench::tone};
    if (moving) // each new target glides over 10 ms
        w.sweeps = {{kDriveId, 0.5, 0.5, 1.5}, {kMixId, 0.5, 0.4, 1.9}, {kOutputId, 0.5, 0.3, 1.0}};
    Bench::runProcessor<float>(state, createProcessorObject, w);
}

void BM_Pemmet_Moving_32(benchmark::State& state) { runPemmet(state, true); }
void BM_Pemmet_Steady_32(benchmark::State& state) { runPemmet(state, false); }

} // namespace

BENCHMARK(BM_Pemmet_Moving_32);
BENCHMARK(BM_Pemmet_Steady_32);
