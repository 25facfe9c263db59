// Brisano: the steps moving with a playing transport (1/16 at 120 bpm), each filter model
// with its parameters gliding (sub-blocks) or steady (whole blocks).
#include "bench/benchharness.h"
#include "source/brisano/brisanoparameters.h"
#include "source/classlist.h"

namespace {

using namespace Corvane::Lyr::Brisano;

void runBrisano(benchmark::State& state, double filterMode, bool moving)
{
    Bench::Workload w{.effect = "Brisano",
                      .settings = {{kFilterModeId, filterMode}, {kSyncRateId, 4.0 / 17.0}, {kCutoffRandomnessId, 0.3}},
                      .tempo = 120.0};
    if (moving) // each new target glides over 10 ms: the ramps never settle
        w.sweeps = {{kFilterTypeId, 0.5, 0.5, 1.5}, {kOutputId, 0.7, 0.3, 1.9}, {kHardClipId, 0.5, 0.4, 1.0}};
    Bench::runProcessor<float>(state, createProcessorObject, w);
}

void BM_Brisano_LegacySteady_32(benchmark::State& state) { runBrisano(state, 0.0, false); }
void BM_Brisano_LegacyMoving_32(benchmark::State& state) { runBrisano(state, 0.0, true); }
void BM_Brisano_ModernSteady_32(benchmark::State& state) { runBrisano(state, 1.0, false); }
void BM_Brisano_ModernMoving_32(benchmark::State& state) { runBrisano(state, 1.0, true); }

} // namespace

BENCHMARK(BM_Brisano_LegacySteady_32);
BENCHMARK(BM_Brisano_LegacyMoving_32);
BENCHMARK(BM_Brisano_ModernSteady_32);
BENCHMARK(BM_Brisano_ModernMoving_32);
