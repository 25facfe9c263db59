// Dravik's kernel: 48 kHz stereo, 256-sample blocks with a playing transport at 120 BPM,
// the LFO synced or free, and the levels gliding (sub-blocks of 8) or steady (one render
// per block).
#include "bench/benchharness.h"
#include "source/dravik/dravikeffect.h"

namespace {

using namespace Corvane::Lyr::Dravik;

template <class T>
void runDravik(benchmark::State& state, bool moving, bool sync)
{
    Bench::KernelDriver<Effect, T> driver([sync](Bench::KernelDriver<Effect, T>::Ramps& ramps) {
        ramps.setDefault(kWaveformId, 0.0);
        ramps.setDefault(kSyncId, sync ? 1.0 : 0.0);
        ramps.setDefault(kSpeedId, sync ? 3.0 / 17.0 : 0.1);
    });
    driver.block().play(120.0);
    // Each new target glides over 10 ms.
    driver.run(state, moving ? driver.sweeping({{kMixId, 0.5, 0.4, 1.0}, {kInputLevelId, 0.5, 0.3, 1.3},
                                                {kDepthId, 0.5, 0.5, 0.7}})
                             : nullptr);
}

void BM_DravikSyncedParametersMoving(benchmark::State& s) { runDravik<float>(s, true, true); }
void BM_DravikSyncedParametersSteady(benchmark::State& s) { runDravik<float>(s, false, true); }
void BM_DravikFreeParametersMoving(benchmark::State& s) { runDravik<float>(s, true, false); }
void BM_DravikFreeParametersMoving64(benchmark::State& s) { runDravik<double>(s, true, false); }

} // namespace

BENCHMARK(BM_DravikSyncedParametersMoving);
BENCHMARK(BM_DravikSyncedParametersSteady);
BENCHMARK(BM_DravikFreeParametersMoving);
BENCHMARK(BM_DravikFreeParametersMoving64);
