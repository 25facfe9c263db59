#pragma once
// What every benchmark case shares: a processor made by its creation function (the class
// list's, as the factory hands out) and driven through its host interface as a host
// drives it, on a workload (tools/benchhost/workload.h): 48 kHz, a second of input made
// up front, host parameter points in every block for the moving parameters, notes and
// transport where the workload has them; 2 channels in 256-sample blocks unless a case
// says otherwise. One counter, ns_per_channel_sample (printed with its SI prefix: "5n"
// is 5 ns), so that the figures compare with each other and with lyrhost bench. Cases
// are named BM_<effect>_<what moves>_<sample bits>.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "framework/base/funknown.h"
#include "framework/interfaces/processdata.h"
#include "tools/benchhost/workload.h"

namespace Bench {

inline constexpr int32_t kBlock = 256;
inline constexpr int32_t kChannels = 2;

using Create = LYR3::FUnknown* (*)(void*);

template <class T>
constexpr int32_t sampleSizeOf()
{
    return sizeof(T) == 4 ? LYR3::kSample32 : LYR3::kSample64;
}

// The timed loop: the workload's settings before it, then one process call per iteration.
void runProcessor(benchmark::State& state, Create create, const Workload& workload, int32_t symbolicSampleSize,
                  int32_t channels = kChannels, int32_t block = kBlock);

template <class T>
void runProcessor(benchmark::State& state, Create create, const Workload& workload)
{
    runProcessor(state, create, workload, sampleSizeOf<T>());
}

} // namespace Bench
