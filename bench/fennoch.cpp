// Fennoch's kernel: 48 kHz stereo, 256-sample blocks with a playing transport at 120 BPM
// that jumps now and then, the sweep synced or free, and Sharpness, Mix and Tone gliding
// (sub-blocks of 8) or steady (one render per block).
#include "bench/benchharness.h"
#include "source/fennoch/fennocheffect.h"

namespace {

using namespace Corvane::Lyr::Fennoch;

template <class T>
void runFennoch(benchmark::State& state, bool moving, bool sync)
{
    Bench::KernelDriver<Effect, T> driver(
        [sync](Bench::KernelDriver<Effect, T>::Ramps& ramps) {
            ramps.setDefault(kSyncId, sync ? 1.0 : 0.0);
            ramps.setDefault(kSpeedId, sync ? 4.0 / 17.0 : 0.1);
        },
        Bench::sine(330.0, 0.5));
    driver.block().play(120.0);
    // The new targets glide over 8 to 480 samples.
    driver.run(
        state,
        moving ? driver.sweeping({{kMixId, 0.6, 0.3, 1.0}, {kSharpnessId, 0.5, 0.4, 1.3}, {kToneId, 0.5, 0.4, 0.7}})
               : nullptr,
        [&](int64_t block) {
            if (block % 64 == 63) { // a loop back to the start now and then
                driver.block().context().projectTimeSamples = 0;
                driver.block().context().projectTimeMusic = 0.0;
            }
        });
}

void BM_FennochSyncedParametersMoving(benchmark::State& s) { runFennoch<float>(s, true, true); }
void BM_FennochSyncedParametersSteady(benchmark::State& s) { runFennoch<float>(s, false, true); }
void BM_FennochFreeParametersMoving(benchmark::State& s) { runFennoch<float>(s, true, false); }
void BM_FennochSyncedParametersMoving64(benchmark::State& s) { runFennoch<double>(s, true, true); }

} // namespace

BENCHMARK(BM_FennochSyncedParametersMoving);
BENCHMARK(BM_FennochSyncedParametersSteady);
BENCHMARK(BM_FennochFreeParametersMoving);
BENCHMARK(BM_FennochSyncedParametersMoving64);
