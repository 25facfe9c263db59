// Fennoch: a playing transport at 120 BPM that loops back now and then, the sweep synced
// or free, and Sharpness, Mix and Tone gliding (sub-blocks of 8) or steady (one render
// per block).
#include <cmath>
#include <numbers>

#include "bench/benchharness.h"
#include "source/classlist.h"
#include "source/fennoch/fennochparameters.h"

namespace {

using namespace Corvane::Lyr::Fennoch;

double tone330(int channel, size_t i)
{
    return 0.5 * std::sin(2 * std::numbers::pi * 330.0 * static_cast<double>(i) / Bench::kRate + channel);
}

template <class T>
void runFennoch(benchmark::State& state, bool moving, bool sync)
{
    Bench::Workload w{.effect = "Fennoch",
                      .signal = tone330,
                      .settings = {{kSyncId, sync ? 1.0 : 0.0}, {kSpeedId, sync ? 4.0 / 17.0 : 0.1}},
                      .tempo = 120.0,
                      .loopFrames = 64 * Bench::kBlock};
    if (moving) // the new targets glide over 8 to 480 samples
        w.sweeps = {{kMixId, 0.6, 0.3, 1.5}, {kSharpnessId, 0.5, 0.4, 1.9}, {kToneId, 0.5, 0.4, 1.0}};
    Bench::runProcessor<T>(state, createProcessorObject, w);
}

void BM_Fennoch_SyncedMoving_32(benchmark::State& s) { runFennoch<float>(s, true, true); }
void BM_Fennoch_SyncedSteady_32(benchmark::State& s) { runFennoch<float>(s, false, true); }
void BM_Fennoch_FreeMoving_32(benchmark::State& s) { runFennoch<float>(s, true, false); }
void BM_Fennoch_SyncedMoving_64(benchmark::State& s) { runFennoch<double>(s, true, true); }

} // namespace

BENCHMARK(BM_Fennoch_SyncedMoving_32);
BENCHMARK(BM_Fennoch_SyncedSteady_32);
BENCHMARK(BM_Fennoch_FreeMoving_32);
BENCHMARK(BM_Fennoch_SyncedMoving_64);
