// Pemmet's kernel: 48 kHz stereo, 256-sample blocks of 32-bit samples, with the
// parameters gliding (a new table for every sub-block while Drive moves) or steady.
#include "bench/benchharness.h"
#include "source/pemmet/pemmeteffect.h"

namespace {

using namespace Corvane::Lyr::Pemmet;

void runPemmet(benchmark::State& state, bool moving)
{
    Bench::KernelDriver<Effect, float> driver;
    // Each new target glides over 10 ms.
    driver.run(state, moving ? driver.sweeping({{kDriveId, 0.5, 0.5, 1.0}, {kMixId, 0.5, 0.4, 1.3},
                                                {kOutputId, 0.5, 0.3, 0.7}})
                             : nullptr);
}

void BM_PemmetParametersMoving(benchmark::State& state) { runPemmet(state, true); }
void BM_PemmetParametersSteady(benchmark::State& state) { runPemmet(state, false); }

} // namespace

BENCHMARK(BM_PemmetParametersMoving);
BENCHMARK(BM_PemmetParametersSteady);
