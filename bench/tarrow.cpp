// Tarrow: a note-on and a note-off every four blocks (so attack, hold, release and the
// shut gate all take their turn), with the envelope parameters moving every block.
#include "bench/benchharness.h"
#include "source/classlist.h"
#include "source/tarrow/tarrowparameters.h"

namespace {

using namespace Corvane::Lyr::Tarrow;

template <class T>
void runTarrow(benchmark::State& state)
{
    // Attack 5 to 50 ms, release 5 to 100 ms, level and pitch tracking.
    const Bench::Workload w{.effect = "Tarrow",
                            .signal = Bench::tone,
                            .sweeps = {{kAttackId, 0.055, 0.045, 1.5},
                                       {kReleaseId, 0.0167, 0.015, 1.9},
                                       {kVelocityToVcaId, 0.5, 0.4, 1.0},
                                       {kNoteToAttackId, 0.05, 0.05, 0.5}},
                            .notes = {.period = 4 * Bench::kBlock, .onFrame = 17, .holdFrames = 2 * Bench::kBlock - 17 + 200}};
    Bench::runProcessor<T>(state, createProcessorObject, w);
}

void BM_Tarrow_NotesMoving_32(benchmark::State& state) { runTarrow<float>(state); }
void BM_Tarrow_NotesMoving_64(benchmark::State& state) { runTarrow<double>(state); }

} // namespace

BENCHMARK(BM_Tarrow_NotesMoving_32);
BENCHMARK(BM_Tarrow_NotesMoving_64);
