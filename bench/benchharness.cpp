/*
 * Takes a processor through its host life cycle around a timed loop: create, initialize, agree
 * buses and setup, activate, process, then undo those steps in reverse. Failure at any checked
 * step skips the case before the loop is reached.
 */
#include "bench/benchharness.h"

#include "framework/base/interfaceids.h"
#include "framework/base/interfaceptr.h"
#include "framework/interfaces/iaudioprocessor.h"
#include "framework/interfaces/icomponent.h"
#include "tools/benchhost/rig.h"
#include "tools/hostobjects/hostcontext.h"

namespace Bench {

void runProcessor(benchmark::State& state, Create create, const Workload& workload, int32_t symbolicSampleSize,
                  int32_t channels, int32_t block)
{
    // Declared before the processor's pointers, so this reference to the context is let go after
    // theirs.
    auto context = LYR3::Host::HostContext::make();
    auto object = LYR3::InterfacePtr<LYR3::FUnknown>::adopt(create(nullptr));
    auto component = LYR3::InterfacePtr<LYR3::IComponent>::query(object.get());
    auto audio = LYR3::InterfacePtr<LYR3::IAudioProcessor>::query(object.get());
    // One bit per channel: 2 channels give (1 << 2) - 1 = 3. The count must stay below 64, the
    // width of the shifted value.
    LYR3::SpeakerArrangement in = (uint64_t{1} << channels) - 1, out = in;
    LYR3::ProcessSetup setup{LYR3::kRealtime, symbolicSampleSize, block, kRate};
    if (!component || !audio || component->initialize(context.get()) != LYR3::kResultOk) {
        state.SkipWithError("the processor does not start");
        return;
    }
    if (audio->acceptBusArrangements(&in, 1, &out, 1) != LYR3::kResultOk ||
        audio->configureProcessing(&setup) != LYR3::kResultOk ||
        component->setComponentActive(true) != LYR3::kResultOk) {
        // Initialize has succeeded by here, so terminate must balance it, unlike in the return
        // above.
        state.SkipWithError("the processor does not start");
        component->terminate();
        return;
    }
    audio->setProcessingState(true);
    {
        // Built and started ahead of the loop, so its preparation is not timed.
        Rig rig(workload, symbolicSampleSize, channels, block);
        rig.start(*audio);
        for (auto _ : state) {
            rig.process(*audio);
            benchmark::DoNotOptimize(rig.output());
            benchmark::ClobberMemory();
        }
    }
    // Inverted rate, hence seconds per channel sample: 256 x 2 = 512 per iteration, so 2.56 us a
    // block gives 5n.
    state.counters["ns_per_channel_sample"] =
        benchmark::Counter(static_cast<double>(block * channels),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    audio->setProcessingState(false);
    component->setComponentActive(false);
    component->terminate();
}

} // namespace Bench
