// Wexmoor: the transport playing at 120 BPM and moving on, the LFO on, synced or free,
// and the levels and depth gliding (sub-blocks of 8) or steady (one render per block).
#include "bench/benchharness.h"
#include "source/classlist.h"
#include "source/wexmoor/wexmoorparameters.h"

namespace {

using namespace Corvane::Lyr::Wexmoor;

template <class T>
void runWexmoor(benchmark::State& state, bool moving, bool sync)
{
    Bench::Workload w{.effect = "Wexmoor",
                      .signal = Bench::tone,
                      .settings = {{kPitchId, 0.05},
                                   {kDepthId, 0.3},
                                   {kWaveformId, 0.75},
                                   {kSyncId, sync ? 1.0 : 0.0},
                                   {kSpeedId, sync ? 3.0 / 17.0 : 0.3},
                                   {kMixId, 0.8}},
                      .tempo = 120.0};
    if (moving) // the levels glide over 10 ms
        w.sweeps = {{kMixId, 0.5, 0.4, 1.5}, {kInputLevelId, 0.5, 0.3, 1.9}, {kDepthId, 0.3, 0.2, 1.0}};
    Bench::runProcessor<T>(state, createProcessorObject, w);
}

void BM_Wexmoor_SyncedMoving_32(benchmark::State& s) { runWexmoor<float>(s, true, true); }
void BM_Wexmoor_SyncedSteady_32(benchmark::State& s) { runWexmoor<float>(s, false, true); }
void BM_Wexmoor_FreeMoving_32(benchmark::State& s) { runWexmoor<float>(s, true, false); }
void BM_Wexmoor_SyncedMoving_64(benchmark::State& s) { runWexmoor<double>(s, true, true); }

} // namespace

BENCHMARK(BM_Wexmoor_SyncedMoving_32);
BENCHMARK(BM_Wexmoor_SyncedSteady_32);
BENCHMARK(BM_Wexmoor_FreeMoving_32);
BENCHMARK(BM_Wexmoor_SyncedMoving_64);
