// Wexmoor's kernel: 48 kHz stereo, 256-sample blocks with the transport playing at
// 120 BPM and moving on, the LFO on, synced or free, and the levels and depth gliding
// (sub-blocks of 8) or steady (one render per block).
#include "bench/benchharness.h"
#include "source/wexmoor/wexmooreffect.h"

namespace {

using namespace Corvane::Lyr::Wexmoor;

template <class T>
void runWexmoor(benchmark::State& state, bool moving, bool sync)
{
    Bench::KernelDriver<Effect, T> driver([sync](Bench::KernelDriver<Effect, T>::Ramps& ramps) {
        ramps.setDefault(kPitchId, 0.05);
        ramps.setDefault(kDepthId, 0.3);
        ramps.setDefault(kWaveformId, 0.75);
        ramps.setDefault(kSyncId, sync ? 1.0 : 0.0);
        ramps.setDefault(kSpeedId, sync ? 3.0 / 17.0 : 0.3);
        ramps.setDefault(kMixId, 0.8);
    });
    driver.block().play(120.0);
    // The levels glide over 10 ms.
    driver.run(state, moving ? driver.sweeping({{kMixId, 0.5, 0.4, 1.0}, {kInputLevelId, 0.5, 0.3, 1.3},
                                                {kDepthId, 0.3, 0.2, 0.7}})
                             : nullptr);
}

void BM_WexmoorSyncedParametersMoving(benchmark::State& s) { runWexmoor<float>(s, true, true); }
void BM_WexmoorSyncedParametersSteady(benchmark::State& s) { runWexmoor<float>(s, false, true); }
void BM_WexmoorFreeParametersMoving(benchmark::State& s) { runWexmoor<float>(s, true, false); }
void BM_WexmoorSyncedParametersMoving64(benchmark::State& s) { runWexmoor<double>(s, true, true); }

} // namespace

BENCHMARK(BM_WexmoorSyncedParametersMoving);
BENCHMARK(BM_WexmoorSyncedParametersSteady);
BENCHMARK(BM_WexmoorFreeParametersMoving);
BENCHMARK(BM_WexmoorSyncedParametersMoving64);
