// Dravik: a playing transport at 120 BPM, the LFO synced or free, and the levels gliding
// (sub-blocks of 8) or steady (one render per block).
#include "bench/benchharness.h"
#include "source/classlist.h"
#include "source/dravik/dravikparameters.h"

namespace {

using namespace Corvane::Lyr::Dravik;

template <class T>
void runDravik(benchmark::State& state, bool moving, bool sync)
{
    Bench::Workload w{.effect = "Dravik",
                      .settings = {{kWaveformId, 0.0}, {kSyncId, sync ? 1.0 : 0.0}, {kSpeedId, sync ? 3.0 / 17.0 : 0.1}},
                      .tempo = 120.0};
    if (moving) // each new target glides over 10 ms
        w.sweeps = {{kMixId, 0.5, 0.4, 1.5}, {kInputLevelId, 0.5, 0.3, 1.9}, {kDepthId, 0.5, 0.5, 1.0}};
    Bench::runProcessor<T>(state, createProcessorObject, w);
}

void BM_Dravik_SyncedMoving_32(benchmark::State& s) { runDravik<float>(s, true, true); }
void BM_Dravik_SyncedSteady_32(benchmark::State& s) { runDravik<float>(s, false, true); }
void BM_Dravik_FreeMoving_32(benchmark::State& s) { runDravik<float>(s, true, false); }
void BM_Dravik_FreeMoving_64(benchmark::State& s) { runDravik<double>(s, true, false); }

} // namespace

BENCHMARK(BM_Dravik_SyncedMoving_32);
BENCHMARK(BM_Dravik_SyncedSteady_32);
BENCHMARK(BM_Dravik_FreeMoving_32);
BENCHMARK(BM_Dravik_FreeMoving_64);
